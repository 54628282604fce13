// The open sales orders by carrier on 100,000 open schedule lines in 20,000
// orders of 2,000 customers and 50 carriers, a fifth of the lines in a second
// currency, into the default currency. Measured: the fill from Consultar to
// the shown grid against its statement read by a plain ODBC loop on a
// connection of its own (outside our code), alternately with the order
// rotated, the median of the pairs' ratios.
//
// Target: the fill at most twice the plain loop.

#include "core/servicos/BancoDados.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "queries/orders/frmConVQPtr.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "TelaPiso.h"

namespace {

// Same 128 MiB page cache as the other benchmarks, applied here and passed on to medeTela.
const QString kCache = QStringLiteral("PRAGMA cache_size = -131072");

QString abre(const QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    const QString conexao =
        db::stringConexaoSqlite(pasta.filePath(QStringLiteral("pedidos.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL");
    b.open(conexao);
    b.execute(kCache);
    db::criaEsquema(b);
    b.beginTrans();
    // The demo rows go into the same transaction as the generated rows below.
    db::geraDemoNucleo(b);
    db::geraDemoCadastros(b);
    db::geraDemoAcesso(b);
    const auto executa = [&b](const char* sql) { b.execute(QString::fromUtf8(sql)); };
    // Customers 20001..22000 rotate SP/RJ/PR by I % 3, and their city is padded to 30 characters
    // from 90 names.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000) "
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
            "SELECT 'C', printf('%05d', 20000 + I), 'CLIENTE ' || I, printf('%-30s', 'CIDADE ' || (I % 90)), "
            "CASE I % 3 WHEN 0 THEN 'SP' WHEN 1 THEN 'RJ' ELSE 'PR' END FROM N");
    // One route per customer, padded to 10 characters, drawn from 40 values.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 2000) "
            "INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) "
            "SELECT 'C', printf('%05d', 20000 + I), printf('%-10s', 'R' || (I % 40)) FROM N");
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50) "
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
            "SELECT 'T', printf('%05d', 30000 + I), 'TRANSP ' || I, printf('%-30s', 'SANTOS'), 'SP' FROM N");
    // Item codes are 'BX' plus the number left-justified to 14, so they are 16 characters; the
    // same format at 289 makes the codes match.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME) "
            "SELECT printf('BX%-14d', I), 'ITEM ' || I, 'UN', 0.25 + (I % 7), 0.001 * (I % 11) FROM N");
    // Orders 0005000001..0005020000 fall on day 1 + I % 28 of March 2024, with carriers 30001 + I
    // % 50 covering all 50.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000) "
            "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO, APECD_TIPO_TRANS, "
            "APECD_TRANSP, APECD_TIPO_CLI, APECD_CLIENTE) "
            "SELECT '01', 'MATRIZ  ', printf('%010d', 5000000 + I), printf('202403%02d', 1 + I % 28), 'T', "
            "printf('%05d', 30001 + I % 50), 'C', printf('%05d', 20001 + I % 2000) FROM N");
    // The cross join with L gives five lines per order, 100,000 in all. The item is 1 + (order * 5
    // + J) % 500; for example, order 5000001 with J = 1 gives 25000006 % 500 = 6, so BX7. The
    // WHERE keeps only generated orders, none numbered below 0005000001.
    executa("WITH RECURSIVE L(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM L WHERE J < 5) "
            "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM) "
            "SELECT APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, printf('%03d', J), "
            "printf('BX%-14d', 1 + (CAST(APECD_PEDIDO AS INTEGER) * 5 + J) % 500) FROM VNDAPECD, L "
            "WHERE APECD_PEDIDO >= '0005000001'");
    // One schedule line per order line, with 10 ordered and 2 delivered. Status is blank for even
    // orders. Line '005' (one in five) is in US$. Lines '004' and '005' of orders divisible by 10
    // deliver to '01'. The text comparison with '003' works because lines are zero-padded.
    executa("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_QTD_PEDIDA, "
            "APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, APEPC_LOC_ENTREGA, APEPC_MOEDA, APEPC_VALOR_ENC, "
            "APEPC_VLR_DESCONTO) "
            "SELECT APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, '01', 10, 2, "
            "CASE WHEN CAST(APEIT_PEDIDO AS INTEGER) % 2 = 0 THEN ' ' ELSE 'L' END, '20240410', "
            "CASE WHEN CAST(APEIT_PEDIDO AS INTEGER) % 10 = 0 AND APEIT_LINHA > '003' THEN '01' ELSE '00' END, "
            "CASE WHEN APEIT_LINHA = '005' THEN 'US$  ' ELSE 'R$   ' END, 12.5, 0.75 FROM VNDAPEIT "
            "WHERE APEIT_PEDIDO >= '0005000001'");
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
    // The floor here is the single statement from SqlPrincipal.
    const Pares p = medeTela<ordens::frmConVQPtr>("orders by carrier", conexao, kCache, 5,
                                                  [](ordens::frmConVQPtr& t) { return QStringList{t.SqlPrincipal()}; });
    alvo("ptr_fill_vs_sql", p.razao(), 2);
    core::gBancoDados().close();
    return 0;
}
