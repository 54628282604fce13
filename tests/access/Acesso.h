#pragma once
// What the tests of the access administration share: the login of an
// administrator of company 01 and the keyboard of a user.

#include "core/Globais.h"
#include "db/Esquema.h"
#include "support/BancoTeste.h"

#include <QLineEdit>
#include <QTest>

namespace teste {

class AcessoTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gResAjustada = QStringLiteral("N");
        core::gMatricula = pad(QStringLiteral("ADMIN"), 15);
        core::gCodigoEmpresa = QStringLiteral("01");
        core::gNomeEmpresa = QStringLiteral("Distribuidora Paulista de Alimentos Ltda.");
    }

    void usuario(const char* matricula, const char* nome, const char* ativo = "S") {
        executa(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('%1', '%2', '%3')")
                    .arg(pad(QString::fromUtf8(matricula), 15), QString::fromUtf8(nome), QString::fromLatin1(ativo)));
    }
    void empresa(const char* codigo, const char* unidade, const char* abrev) {
        executa(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV) VALUES ('%1', '%2', '%3', '%3')")
                    .arg(pad(QString::fromLatin1(codigo), 2), pad(QString::fromLatin1(unidade), 8), QString::fromUtf8(abrev)));
    }

    // A failure part-way through a write, as a station holding a lock
    // causes it: every insert into `tabela` (whose new row meets `quando`)
    // also writes into a second file that another connection keeps locked,
    // so the insert fails with "row locked" after the statements before it
    // in the same transaction have run. SQLite takes that lock when the
    // insert starts, whatever `quando` says. The lock lasts as long as the
    // returned connection is open.
    std::unique_ptr<plat::Database> falhaAoInserir(const QString& tabela, const QString& quando) {
        const QString arquivo = pasta.filePath(QStringLiteral("trava.db"));
        executa(QStringLiteral("ATTACH DATABASE '%1' AS trava").arg(arquivo));
        executa(QStringLiteral("CREATE TABLE trava.TRAVA (X INTEGER)"));
        executa(QStringLiteral("CREATE TEMP TRIGGER FALHA AFTER INSERT ON %1 WHEN %2 BEGIN INSERT INTO TRAVA VALUES (1); END")
                    .arg(tabela, quando));
        auto outra = std::make_unique<plat::Database>();
        outra->open(db::stringConexaoSqlite(arquivo, 100));
        outra->beginTrans();
        outra->execute(QStringLiteral("INSERT INTO TRAVA VALUES (0)"));
        return outra;
    }

    // Types into a box as a user does: focus, whole text replaced.
    static void digita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        // The key table of the test library knows only ASCII keys.
        bool ascii = true;
        for (QChar c : texto)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(caixa, texto);
        else
            caixa->insert(texto);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // Typed and confirmed with Enter.
    static void informa(QLineEdit* caixa, const QString& texto) {
        digita(caixa, texto);
        enter(caixa);
    }
};

} // namespace teste
