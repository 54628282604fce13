// The freight by CT-e report on 5,000 CT-e over 12,000 invoices with three
// expense components each (36,000 records in the detailed layout). Measured:
//  - the detailed fill, from Consultar to the shown grid, against its
//    statement read by a plain ODBC loop on a connection of its own (outside
//    our code), alternately with the order rotated, the median of the pairs'
//    ratios;
//  - the summary by invoice, 12,000 groups each with its CT-e count and
//    freight, as an absolute time: its floor would be the summary statement
//    and the totals statement together, which no single outside run gives,
//    so the target stays in seconds.
//
// Targets: the detailed fill at most twice the plain loop; the summary by
// invoice under 3 s.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/FreteNotas.h"
#include "db/Esquema.h"
#include "freight/reports/FreteCTe.h"
#include "freight/reports/frmConVQNdf.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

#include <cstdio>
#include <vector>

namespace {

const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

QString abre(const QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("frete.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(kCache);
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    db::geraFreteNotas(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    return conexao;
}

} // namespace

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    core::gSeparadorDecimal = QStringLiteral(".");
    const QString conexao = abre(pasta);

    const Pares detalhado = medeTela<frete::frmConVQNdf>("freight by CT-e, detailed", conexao, kCache, 5, [](frete::frmConVQNdf& t) {
        return QStringList{frete::sqlFreteCTe(t.filtros(), frete::Detalhado)};
    });

    std::vector<double> resumo;
    int linhas = 0;
    for (int i = 0; i < 3; ++i) {
        frete::frmConVQNdf t;
        t.show();
        t.optResumo[frete::ResumoNota]->click();
        QApplication::processEvents();
        resumo.push_back(segundos([&] {
            t.cmdConsultar->click();
            QApplication::processEvents();
        }));
        linhas = t.grdconsulta->Rows();
    }
    std::printf("freight by CT-e, by invoice: %d grid rows, %.3f s\n", linhas, Pares::mediana(resumo));
    alvo("freight_cte_detail_vs_fetch", detalhado.razao(), 2);
    alvo("freight_cte_by_invoice_s", Pares::mediana(resumo), 3);
    core::gBancoDados().close();
    return 0;
}
