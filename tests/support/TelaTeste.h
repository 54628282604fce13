#pragma once
// A screen test: a fresh database, a logged-in user, the message boxes and a
// printer that keeps its page model. With it come the keyboard, the grid
// reader, the printed pages and the modal-dialog helpers.

#include "core/servicos/Sessao.h"
#include "platform/Impressora.h"
#include "support/BancoTeste.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/Paginas.h"
#include "support/Teclado.h"

namespace teste {

// What the login leaves behind for the screens.
struct Login {
    QString matricula = QStringLiteral("ADMIN");
    QString empresa = QStringLiteral("01");
    QString nomeEmpresa = QStringLiteral("Distribuidora Paulista de Alimentos Ltda.");
};

inline void entra(const Login& l) {
    core::gResAjustada = QStringLiteral("N");
    core::gMatricula = pad(l.matricula, 15);
    core::gCodigoEmpresa = l.empresa;
    core::gNomeEmpresa = l.nomeEmpresa;
}

class TelaTeste : public BancoTeste {
protected:
    explicit TelaTeste(Login l = {}) : login_(std::move(l)) {}

    void SetUp() override {
        BancoTeste::SetUp();
        entra(login_);
    }

    // A user of the access table and a company unit of the companies' view.
    void usuario(const char* matricula, const char* nome, const char* ativo = "S") {
        executa(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('%1', '%2', '%3')")
                    .arg(pad(QString::fromUtf8(matricula), 15), QString::fromUtf8(nome), QString::fromLatin1(ativo)));
    }
    void empresa(const char* codigo, const char* unidade, const char* abrev) {
        executa(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV) VALUES ('%1', '%2', '%3', '%3')")
                    .arg(pad(QString::fromLatin1(codigo), 2), pad(QString::fromLatin1(unidade), 8), QString::fromUtf8(abrev)));
    }

    std::vector<QStringList> paginas() const { return teste::paginas(impressao); }
    int linhasPorPagina() { return teste::linhasPorPagina(impressao); }

    plat::ImpressaoRoteirizada impressao;

private:
    Login login_;
};

} // namespace teste
