// The e-mail query over 50,000 outbox rows stored at full width, 5,000 of
// them the user's (sent and received, delivered and waiting), with both kinds
// ticked and no pattern. Measured: the fill from Consultar until the grid is
// shown against the same statement read by a plain ODBC loop on a connection
// of its own (outside our code), alternately with the order rotated, the
// median of the pairs' ratios.
//
// Targets: the fill within 1.5 times the plain read, the whole query under
// 2 s (an absolute time: the floor above is its ratio's).

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "email/Correio.h"
#include "email/frmConEMLGer.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

namespace {

const QString kEmail = QStringLiteral("ana@dist.com.br");
const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

QString abre(const QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("email.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(kCache);
    db::criaEsquema(b);
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES ('ADMIN          ', 'Ana', "
                             "printf('%-50s', '%1'))")
                  .arg(kEmail));
    // Every tenth row concerns the user: alternately sent by her and addressed
    // to her (in To, Cc or Bcc); a third of the rows still wait.
    b.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO GRLAEVML SELECT "
        "printf('%-50s', CASE WHEN i % 20 = 0 THEN '%1' ELSE 'outro' || (i % 300) || '@dist.com.br' END), "
        "printf('%-40s', 'Remetente ' || (i % 300)), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 0 THEN '%1' ELSE 'dest' || (i % 500) || '@cliente.com.br;outro@x.com' END), "
        "printf('%-40s', ''), "
        "strftime('%Y-%m-%d %H:%M:00', '2026-01-01', '+' || (i * 7) || ' minutes'), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 1 THEN 'x@y.com;%1' ELSE '' END), "
        "printf('%-250s', CASE WHEN i % 20 = 10 AND i % 3 = 2 THEN '%1' ELSE 'copia' || (i % 50) || '@dist.com.br' END), "
        "printf('%-80s', 'Assunto da mensagem ' || i), "
        "printf('%-2000s', 'Corpo da mensagem ' || i), "
        "printf('%-150s', CASE WHEN i % 4 = 0 THEN '/srv/anexos/arquivo' || i || '.pdf' ELSE '' END), "
        "printf('%-150s', ''), printf('%-10s', ''), printf('%-10s', ''), "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE strftime('%Y-%m-%d %H:%M:%S', '2026-01-01', '+' || (i * 7 + 3) || ' minutes') END "
        "FROM n")
                  .arg(kEmail));
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    return conexao;
}

} // namespace

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString conexao = abre(pasta);
    const Pares p = medeTela<correio::frmConEMLGer>("email_query", conexao, kCache, 5, [](correio::frmConEMLGer& t) {
        return QStringList{correio::SqlConsultaEmails(t.filtros(), kEmail.leftJustified(50))};
    });
    alvo("eml_fill_vs_fetch", p.razao(), 1.5);
    alvo("eml_query_s", Pares::mediana(p.nosso), 2);
    core::gBancoDados().close();
    return 0;
}
