// The freight expenses by CT-e report on 5,000 CT-e over 12,000 invoices with
// three expense components each, without a filter (36,000 records). Measured:
// the fill from Consultar to the shown grid against its statement read by a
// plain ODBC loop on a connection of its own (outside our code), alternately
// with the order rotated, the median of the pairs' ratios.
//
// Target: the fill at most twice the plain loop.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/FreteNotas.h"
#include "db/Esquema.h"
#include "freight/reports/DespesasCTe.h"
#include "freight/reports/frmConVQNdfC.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    core::gSeparadorDecimal = QStringLiteral(".");
    const QString cache = QStringLiteral("PRAGMA cache_size = -131072");
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("despesas.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(cache);
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    db::geraFreteNotas(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));

    const Pares p = medeTela<frete::frmConVQNdfC>("freight expenses by CT-e", conexao, cache, 5, [](frete::frmConVQNdfC& t) {
        return QStringList{frete::sqlDespesasCTe(t.filtros())};
    });
    alvo("freight_exp_cte_vs_fetch", p.razao(), 2);
    b.close();
    return 0;
}
