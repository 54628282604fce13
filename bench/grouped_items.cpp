// The items in packing orders, carrier summary split by company and unit, on
// 20,000 packing-order lines over 2,000 products, 500 customers (about a fifth
// with a numbered delivery address), 50 carriers and 40,000 reservation rows;
// and the invoice lines with material reservations, carrier summary split by
// company and unit, on 20,000 reserved lines of 4,000 authorised invoices over
// 2,000 products and the same customers and carriers.
// Measured: each fill from Consultar to the shown grid against the main and
// detail statements it ran, read by a plain ODBC loop on a connection of its
// own (outside our code), alternately with the order rotated, the median of
// the pairs' ratios.
//
// Targets: each fill at most twice its statements read plainly; the packing
// orders' fill under 5 s (an absolute time: the floor above is its ratio's).

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/demo/Ordens.h"
#include "db/demo/Separacao.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/orders/frmConVQSepN.h"
#include "queries/orders/frmConVQSepOE.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

#include <memory>

namespace {

const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

// A screen keeping the detail statements its fill ran.
template <class Tela>
class Medida : public Tela {
public:
    QStringList detalhes;
    QString SqlDetalhe(const std::vector<typename Tela::Item>& itens) override {
        const QString s = Tela::SqlDetalhe(itens);
        detalhes << s;
        return s;
    }
};

// 4,000 invoices of five lines over the units granted 'NFS'/'CONNF', each
// line with one reservation.
void geraNotasReservadas(plat::Database& b) {
    b.execute(QStringLiteral("CREATE TEMP TABLE ITENS_BENCH AS SELECT ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM) - 1 AS K, "
                             "AITCD_COD_ITEM AS C FROM ENGAITCD ORDER BY AITCD_COD_ITEM LIMIT 2000"));
    b.execute(QStringLiteral("CREATE TEMP TABLE UNIDADES_BENCH AS SELECT ROW_NUMBER() OVER (ORDER BY CODIGOEMP, CODIGOUNIDADE) - 1 "
                             "AS K, CODIGOEMP AS E, CODIGOUNIDADE AS U FROM (SELECT DISTINCT CODIGOEMP, CODIGOUNIDADE FROM "
                             "PermStatusVQ WHERE DOCUMENTO = 'NFS' AND FUNCAO = 'CONNF' AND STATUS = 'K')"));
    b.execute(QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 4000) "
        "INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
        "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
        "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) "
        "SELECT E, U, 'S', printf('%010d', 900000 + I), '20240301', '20240301', '00000000', 'K', 'C', "
        "printf('%05d', 1 + I % 500), '00', 'T', printf('%05d', 1 + I % 50) "
        "FROM N, UNIDADES_BENCH WHERE UNIDADES_BENCH.K = I % (SELECT COUNT(*) FROM UNIDADES_BENCH)"));
    b.execute(QStringLiteral(
        "WITH RECURSIVE L(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM L WHERE J < 5) "
        "INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
        "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) "
        "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, 'S', ANFCD_NUM_NOTA, printf('%03d', J), C, 1 + J, 10.5 * J "
        "FROM VNDANFCD, L, ITENS_BENCH WHERE ANFCD_NUM_NOTA >= '0000900001' "
        "AND ITENS_BENCH.K = (CAST(ANFCD_NUM_NOTA AS INTEGER) * 5 + J) % 2000"));
    b.execute(QStringLiteral(
        "INSERT INTO VNDANFRE SELECT ANFLN_EMPRESA, ANFLN_UNIDADE, 'S', ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, "
        "'A01', 'L' || (CAST(ANFLN_NUM_NOTA AS INTEGER) % 12), ANFLN_QTD_ENTR FROM VNDANFLN "
        "WHERE ANFLN_NUM_NOTA >= '0000900001'"));
}

QString abre(const QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("ordens.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(kCache);
    db::criaEsquema(b);
    b.beginTrans();
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    // 500 customers and 50 carriers: copies of the generated ones under new codes.
    b.execute(QStringLiteral(
        "INSERT INTO SUPAEMPR SELECT AEMPR_TIPO, printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + 320), AEMPR_NOME_ABREV, "
        "AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, "
        "AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, "
        "AEMPR_CIDADE, AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = 'C' AND CAST(AEMPR_CODIGO AS INTEGER) <= 180"));
    b.execute(QStringLiteral(
        "INSERT INTO SUPAENDR SELECT AENDR_TIPO_EMPR, printf('%05d', CAST(AENDR_CODIGO AS INTEGER) + 320), AENDR_NUM_ENDER, "
        "AENDR_CGC, AENDR_CPF, AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, "
        "AENDR_ESTADO FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C' AND CAST(AENDR_CODIGO AS INTEGER) <= 180"));
    for (int k = 1; k <= 2; ++k)
        b.execute(QStringLiteral(
                      "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                      "SELECT 'T', printf('%05d', CAST(AEMPR_CODIGO AS INTEGER) + %1), AEMPR_NOME_ABREV, AEMPR_CIDADE, "
                      "AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND CAST(AEMPR_CODIGO AS INTEGER) <= 15")
                      .arg(20 + (k - 1) * 15));
    db::geraDemoAcesso(b);
    db::geraSeparacao(b, {2000, 8000, 8000});
    db::geraOrdens(b, {20000, 40000, 50});
    geraNotasReservadas(b);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
    return conexao;
}

// The main statement and the details the last fill ran.
template <class Tela>
QStringList instrucoes(Medida<Tela>& t) {
    QStringList sqls{t.SqlPrincipal()};
    sqls += t.detalhes;
    t.detalhes.clear();
    return sqls;
}

} // namespace

int main(int argc, char** argv) {
    preparaMedida();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString conexao = abre(pasta);
    const Pares sepoe = medeTela<Medida<ordens::frmConVQSepOE>>("packing-order items by carrier", conexao, kCache, 5,
                                                               instrucoes<ordens::frmConVQSepOE>);
    const Pares sepn = medeTela<Medida<ordens::frmConVQSepN>>("reserved invoice items by carrier", conexao, kCache, 5,
                                                             instrucoes<ordens::frmConVQSepN>);
    alvo("sepoe_fill_vs_sql", sepoe.razao(), 2);
    alvo("sepoe_fill_s", Pares::mediana(sepoe.nosso), 5);
    alvo("sepn_fill_vs_sql", sepn.razao(), 2);
    core::gBancoDados().close();
    return 0;
}
