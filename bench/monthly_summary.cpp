// The monthly invoice summary over 120 months on 50,000 generated outgoing
// invoices (a tenth cancelled, a third to numbered delivery addresses; 2,000
// customers in 27 states and 1,000 cities, 100 routes, 20 carriers, 50
// representatives). Per grouping: the fill from Consultar until both grids
// are shown against its two statements read by a plain ODBC loop on a
// connection of its own (outside our code), alternately with the order
// rotated, the median of the pairs' ratios.
//
// Targets: every grouping's fill within 1.5 times its statements read plainly
// (the worst is reported); the slowest fill under 2 s (an absolute time: the
// floor above is its ratio's).

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/expedition/frmConVQRon.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

#include <algorithm>

namespace {

// A negative cache_size counts kibibytes in SQLite, so this is 131072 KiB (128 MiB). It runs on
// this connection right after opening and is also handed to medeTela with the connection string.
const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

// Builds and fills resumo.db inside pasta and returns its connection string, so another connection
// can open the same file; pasta must outlive every use of it.
QString abre(const QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("resumo.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(kCache);
    db::criaEsquema(b);
    // All generation runs in one transaction, committed before ANALYZE.
    b.beginTrans();
    // A recursive CTE yielding i = 1..%1 that prefixes each INSERT ... SELECT below, so each
    // table's rows come from one statement.
    const QString numeros = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', 'ADMIN          ')"));
    b.execute(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                             "VALUES ('01', 'MATRIZ  ', 'NFS', 'CONNF', 'K')"));
    // State codes are 'U' plus char(65..91): i = 1 gives 'UA' and i = 27 gives char(91). The
    // customer and address states at 53 and 57 use char(65 + x % 27), which is the same 27 codes,
    // so every state they name exists.
    b.execute(numeros.arg(27) + QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, ABREVIADA_UF) "
                                              "SELECT 'U' || char(64 + i), printf('ESTADO %d', i) FROM n"));
    // The route code keeps its two trailing spaces, and the same printf format at 59 produces it,
    // so the two match as text.
    b.execute(numeros.arg(100) + QStringLiteral("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_ABREVIADA) "
                                               "SELECT printf('ROTA %03d  ', i), printf('R%03d', i) FROM n"));
    // Customers 00001..02000 take city i % 1000, so each city holds two customers; for example i =
    // 1000 and i = 2000 both get CIDADE 0000.
    b.execute(numeros.arg(2000) + QStringLiteral(
                                      "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                                      "SELECT 'C', printf('%05d', i), printf('CLIENTE %d', i), printf('CIDADE %04d', i % 1000), "
                                      "'U' || char(65 + i % 27) FROM n"));
    // Address '01' of each customer lies in city (i * 7) % 1000, not its own. Invoices with i % 3
    // = 0 point their END_ENTR at it.
    b.execute(numeros.arg(2000) + QStringLiteral(
                                      "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) "
                                      "SELECT 'C', printf('%05d', i), '01', printf('CIDADE %04d', (i * 7) % 1000), "
                                      "'U' || char(65 + (i * 7) % 27) FROM n"));
    b.execute(numeros.arg(2000) + QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) "
                                                "SELECT 'C', printf('%05d', i), printf('ROTA %03d  ', 1 + i % 100) FROM n"));
    // Carriers share SUPAEMPR with customers and are told apart only by type 'T'.
    b.execute(numeros.arg(20) + QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) "
                                              "SELECT 'T', printf('%05d', i), printf('TRANSP %d', i) FROM n"));
    b.execute(numeros.arg(50) + QStringLiteral("INSERT INTO SUPADREP (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA) "
                                              "SELECT 'R', printf('%05d', i), printf('ZONA %d', i % 8) FROM n"));
    // Emission day is 2015-01-01 plus (i * 37) % 3652 days; 37 is coprime with 3652, so the
    // offsets spread evenly over 0..3651. For example, i = 100 gives 48 days, which is 20150218.
    // Every tenth i is flagged 'C'. Customer, carrier and representative cycle through 1 + i %
    // 2000, 20 and 50.
    b.execute(numeros.arg(50000) + QStringLiteral(
                                       "INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                       "ANFCD_DATA_EMISSAO, ANFCD_DATA_CAD, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, "
                                       "ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_TIPO_REPRE, ANFCD_REPRE) "
                                       "SELECT '01', 'MATRIZ  ', 'S', printf('%010d', i), "
                                       "strftime('%Y%m%d', '2015-01-01', '+' || (i * 37 % 3652) || ' days'), "
                                       "strftime('%Y%m%d', '2015-01-01', '+' || (i * 37 % 3652) || ' days'), '00000000', "
                                       "CASE WHEN i % 10 = 0 THEN 'C' ELSE 'K' END, 'C', printf('%05d', 1 + i % 2000), "
                                       "CASE WHEN i % 3 = 0 THEN '01' ELSE '00' END, 'T', printf('%05d', 1 + i % 20), 'R', "
                                       "printf('%05d', 1 + i % 50) FROM n"));
    b.commitTrans();
    // Gathers planner statistics after the commit so the measured statements are planned on the
    // filled tables.
    b.execute(QStringLiteral("ANALYZE"));
    return conexao;
}

} // namespace

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString conexao = abre(pasta);
    // The order matches the optResumo index and the TipoResumo value set at 96 and 97.
    static const char* const nomes[] = {"monthly summary by UF", "monthly summary by UF/Zona", "monthly summary by UF/Municipio",
                                        "monthly summary by Transportadora", "monthly summary by Rota"};
    double pior = 0, maisLento = 0;
    for (int resumo = 0; resumo < 5; ++resumo) {
        const Pares p = medeTela<consultaexp::frmConVQRon>(
            nomes[resumo], conexao, kCache, 5,
            [](consultaexp::frmConVQRon& t) { return QStringList{t.SqlSecao(false), t.SqlSecao(true)}; },
            [resumo](consultaexp::frmConVQRon& t) {
                // This range, 01012015 to 31122024, covers every generated emission date.
                t.filtro(QStringLiteral("txtInicial"))->setText(QStringLiteral("01012015"));
                t.filtro(QStringLiteral("txtFinal"))->setText(QStringLiteral("31122024"));
                // The radio button and TipoResumo are set together, to the same index.
                t.optResumo[size_t(resumo)]->setChecked(true);
                t.TipoResumo = resumo;
            });
        // Keeps the worst ratio and the slowest median fill across the five groupings.
        pior = std::max(pior, p.razao());
        maisLento = std::max(maisLento, Pares::mediana(p.nosso));
    }
    alvo("monthly_summary_vs_bare", pior, 1.5);
    alvo("monthly_summary_s", maisLento, 2);
    // Closes the connection abre opened, after all measuring.
    core::gBancoDados().close();
    return 0;
}
