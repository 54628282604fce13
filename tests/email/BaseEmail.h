#pragma once
// Three users (two with an address, one without) and the messages of the
// outbox that concern the first of them in every state: sent and delivered,
// sent and waiting, received and delivered, received as a blind copy and
// waiting, sent to himself, one between two other users, and one queued by
// another program with an apostrophe in its subject.

#include "core/aplicacao/Registro.h"
#include "email/Registro.h"
#include "support/JanelaPrincipal.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

namespace teste {

class BaseEmail : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES ('" + pad("ADMIN", 15) +
                "', 'Ana Expedição  ', '" + pad("ana@dist.com.br", 50) + "'), ('" + pad("BRUNO", 15) + "', 'Bruno Sá', '" +
                pad("bruno@dist.com.br", 50) + "'), ('" + pad("SEMEMAIL", 15) + "', 'Sem Endereço', '" + pad("", 50) + "')");
        // No folder set for the attachment dialogs.
        executa("INSERT INTO PARAMVQIMPEMAIL VALUES ('" + pad("", 80) + "', '" + pad("", 80) + "')");
    }

    // A row as the outbox holds it; `entrega` empty: still waiting.
    void mensagem(const QString& de, const QString& para, const QString& copia, const QString& copiaEsc, const QString& assunto,
                  const QString& envio, const QString& entrega, const QString& corpo = QStringLiteral("corpo"),
                  const QString& anexo1 = QString(), const QString& anexo2 = QString(), const QString& deNome = QStringLiteral("Nome")) {
        const auto q = [](const QString& t, int l) { return "'" + pad(t, l).replace("'", "''") + "'"; };
        executa("INSERT INTO GRLAEVML VALUES (" + q(de, 50) + ", " + q(deNome, 40) + ", " + q(para, 250) + ", " + q("", 40) + ", '" +
                envio + "', " + q(copiaEsc, 250) + ", " + q(copia, 250) + ", " + q(assunto, 80) + ", " + q(corpo, 2000) + ", " +
                q(anexo1, 150) + ", " + q(anexo2, 150) + ", " + q("", 10) + ", " + q("", 10) + ", " +
                (entrega.isEmpty() ? QStringLiteral("NULL") : "'" + entrega + "'") + ")");
    }

    void caixaDeAna() {
        mensagem("ana@dist.com.br", "bruno@dist.com.br", "dora@x.com", "", "entregue", "2026-12-01 09:00:00", "2026-12-01 09:05:30",
                 "corpo entregue");
        mensagem("ana@dist.com.br", "bruno@dist.com.br", "carla@x.com", "", "pendente", "2026-12-02 10:00:00", "", "corpo pendente");
        mensagem("bruno@dist.com.br", "ana@dist.com.br", "", "", "recebida", "2026-12-03 08:00:00", "2026-12-03 08:01:00",
                 "corpo recebido", "/nao/existe/a.txt", "", "Bruno Sá");
        mensagem("carla@x.com", "x@y.com", "", "ANA@DIST.COM.BR", "oculta", "2026-12-04 07:00:00", "");
        mensagem("ana@dist.com.br", "ana@dist.com.br", "", "", "a mim", "2026-12-05 06:00:00", "2026-12-05 06:00:10");
        mensagem("bruno@dist.com.br", "carla@x.com", "", "", "alheia", "2026-12-06 06:00:00", "2026-12-06 06:00:10");
        mensagem("faturamento@dist.com.br", "ana@dist.com.br", "", "", "NF-e Mercado D'Oeste", "2026-11-30 10:00:00",
                 "2026-11-30 10:07:17", "Nota do Mercado D'Oeste autorizada.");
    }

    // The main window with the e-mail screens, and one opened from its menu item.
    template <typename T>
    T* abre(const char* item) {
        core::registraTelas();
        correio::registraTelas();
        return abrePelaPrincipal<T>(principal, QString::fromLatin1(item));
    }

    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }

    std::unique_ptr<core::mdiMain> principal;
};

} // namespace teste
