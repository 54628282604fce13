// The load list on generated outgoing invoices waiting to leave (about four
// lines each, 2,000 customers, about a fifth of them with a numbered delivery
// address, 20 carriers), every invoice listed by the default filters.
// Measured at 5,000 and 50,000 invoices: the fill from Consultar to the
// sorted grid against every statement it ran (the list, the invoices'
// figures, the addresses and carrier names) read by a plain ODBC loop on a
// connection of its own (outside our code), alternately with the order
// rotated, the median of the pairs' ratios.
//
// Targets (at 50,000): the fill within 1.3 times its statements read plainly,
// and under 0.5 ms per invoice (an absolute time: the ratio above is its floor).

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/CTe.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Observador.h"
#include "queries/expedition/frmConVQRom.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

#include <map>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gPasta;
const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

QString conexao(int notas) {
    return db::stringConexaoSqlite(gPasta->filePath(QStringLiteral("romaneio%1.db").arg(notas))) +
           QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
}

void abre(int notas) {
    plat::Database& b = core::gBancoDados();
    if (b.isOpen())
        b.close();
    b.open(conexao(notas));
    b.execute(kCache);
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    // 2,000 customers: copies of the 320 generated ones under new codes, with
    // their delivery addresses.
    for (int k = 1; k <= 6; ++k) {
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAEMPR SELECT AEMPR_TIPO, printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + %1), "
                      "AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, "
                      "AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, "
                      "AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO FROM SUPAEMPR "
                      "WHERE AEMPR_TIPO = 'C' AND CAST(AEMPR_CODIGO AS INTEGER) <= 320 "
                      "AND CAST(AEMPR_CODIGO AS INTEGER) + %1 <= 2000")
                      .arg(320 * k));
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAENDR SELECT AENDR_TIPO_EMPR, printf('%05d', CAST(AENDR_CODIGO AS INTEGER) + %1), "
                      "AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, "
                      "AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C' "
                      "AND CAST(AENDR_CODIGO AS INTEGER) <= 320 AND CAST(AENDR_CODIGO AS INTEGER) + %1 <= 2000")
                      .arg(320 * k));
    }
    db::geraDemoAcesso(b);
    db::geraDemoSeparacao(b);
    // Shipping data for every customer.
    b.execute(QStringLiteral("INSERT OR IGNORE INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA, AEMDF_OBS_ENTR) "
                             "SELECT AEMPR_TIPO, AEMPR_CODIGO, 'ROTA 1    ', '' FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    db::geraNotasSaida(b, db::EscalaNotas{notas, 90});
    // Every invoice waits to leave and may be loaded.
    b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '00000000', ANFCD_FLAG_NOTA = 'K'"));
    // Four lines an invoice over the items; four in five items have sales
    // data; a quarter of the invoices declare their packages.
    b.execute(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_FAM_VENDA) "
                             "SELECT AITCD_COD_ITEM, AITCD_PESO * 1.05, 'GERAL' FROM ENGAITCD WHERE rowid % 5 <> 0"));
    b.execute(QStringLiteral("CREATE TEMP TABLE itens AS SELECT (ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM)) - 1 AS n, "
                             "AITCD_COD_ITEM AS item FROM ENGAITCD"));
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
        "ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) WITH k(l) AS (VALUES (1), (2), (3), (4)) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, printf('%03d', l), i.item, l * 3, l * 10.5 "
        "FROM VNDANFCD, k, itens i WHERE i.n = (CAST(ANFCD_NUM_NOTA AS INTEGER) * 7 + l) % (SELECT COUNT(*) FROM itens)"));
    b.execute(QStringLiteral("INSERT INTO VNDANFVO SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, 2, 31.5 "
                             "FROM VNDANFCD WHERE CAST(ANFCD_NUM_NOTA AS INTEGER) % 4 = 0"));
    db::geraDemoExpedicao(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

// The statements a fill runs, as the connection is asked to run them.
QStringList gInstrucoes;

} // namespace

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    gPasta = std::make_unique<QTemporaryDir>();
    std::map<int, Pares> medidas;
    for (const int notas : {5000, 50000}) {
        abre(notas);
        // Five pairs where the targets are read: of three, one fill slowed by
        // another program's burst could decide the median alone.
        medidas[notas] = medeTela<consultaexp::frmConVQRom>(
            notas == 5000 ? "load list, 5,000 invoices" : "load list, 50,000 invoices", conexao(notas), kCache,
            notas == 5000 ? 3 : 5,
            [](consultaexp::frmConVQRom&) {
                plat::observaInstrucoes({});
                return gInstrucoes;
            },
            [](consultaexp::frmConVQRom& t) {
                t.grdconsulta->setLimiteCelulas(100'000'000);
                // Only the first fill's statements, not the screen's own
                // start-up reads.
                gInstrucoes.clear();
                plat::observaInstrucoes([](const QString& sql) { gInstrucoes << sql; });
            });
        std::printf("load list %d invoices: %lld statements\n", notas, static_cast<long long>(gInstrucoes.size()));
    }
    const Pares& g = medidas[50000];
    alvo("load_list_vs_fetch", g.razao(), 1.3);
    alvo("load_list_ms_per_invoice", Pares::mediana(g.nosso) * 1000.0 / 50000.0, 0.5);
    core::gBancoDados().close();
    return 0;
}
