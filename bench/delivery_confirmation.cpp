// "Seleciona Todos" on the delivery confirmation screen: 2,000 candidates
// among 50,000 outgoing invoices (the others emitted before the date filter).
// Measured: the insert loop as the screen runs it (one transaction per
// statement, a locked row told and skipped) against the same 2,000
// statements run bare through the ODBC layer on a connection of its own, in
// pairs; and the refill of both grids once the 2,000 are confirmed (each row
// costs a carrier-name and an address lookup).
//
// Targets: the loop at most 1.3 times the bare statements (median of the
// pairs' ratios); the refill under 2 s (median).

#include "core/frames/FrameSelecao.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "delivery/ConfirmacaoEntrega.h"
#include "delivery/frmMovVQNft.h"
#include "platform/Database.h"

#include "Alvo.h"
#include "Pares.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <memory>

namespace {

// Of the kNotas invoices, the last kCandidatos get a date inside the screen's filter.
constexpr int kNotas = 50000;
constexpr int kCandidatos = 2000;

// A largura of -1, the default, is passed through to db::literalDemo unchanged.
QString lit(const QString& t, int largura = -1) { return db::literalDemo(t, largura); }

// Writes all rows in one transaction and gathers statistics after the commit: the ADMIN
// permission, 5 carriers, 500 clients, three item weights, and two lines for each invoice.
void geraDados(plat::Database& b) {
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV) VALUES ('01', 'MATRIZ  ', 'Matriz', 'Matriz')"));
    b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', %1)").arg(lit(QStringLiteral("ADMIN"), 15)));
    b.execute(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                             "VALUES ('01', 'MATRIZ  ', 'NFS', 'ROMNF', 'K')"));
    {
        // The block ends p's lifetime before the invoice inserters are created.
        db::Insercao p(b, QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                                         "AEMPR_STATUS, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_BAIRRO_DIST)"));
        for (int i = 1; i <= 5; ++i)
            p.linha({QStringLiteral("'T'"), lit(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))), lit(QStringLiteral("TRANSP %1").arg(i)),
                     lit(QStringLiteral("Transportes %1 Ltda.").arg(i)), QStringLiteral("'A'"), QStringLiteral("'01001000'"),
                     QStringLiteral("'SAO PAULO'"), QStringLiteral("'SP'"), QStringLiteral("'SE'")});
        for (int i = 1; i <= 500; ++i)
            p.linha({QStringLiteral("'C'"), lit(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))), lit(QStringLiteral("CLIENTE %1").arg(i)),
                     lit(QStringLiteral("Cliente %1 Ltda.").arg(i)), QStringLiteral("'A'"), QStringLiteral("'80010000'"),
                     QStringLiteral("'CURITIBA'"), QStringLiteral("'PR'"), QStringLiteral("'CENTRO'")});
    }
    b.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_PESO) VALUES ('A', 0.5), ('B', 2), ('C', 1.25)"));
    db::Insercao nf(b, QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                      "ANFCD_DATA_EMISSAO, ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, "
                                      "ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP)"));
    db::Insercao ln(b, QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                                      "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA)"));
    // Client and carrier rotate with i: i = 49,999 gives client 1 + 499 = '00500' and carrier 1 +
    // 4 = '00005'. Only i from 48,001 to 50,000 gets the 20240601 dates.
    for (int i = 1; i <= kNotas; ++i) {
        const QString num = lit(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
        // The last 2,000 fall inside the date filter.
        const QString emissao = i > kNotas - kCandidatos ? QStringLiteral("'20240601'") : QStringLiteral("'20230101'");
        nf.linha({QStringLiteral("'01'"), QStringLiteral("'MATRIZ  '"), QStringLiteral("'S'"), num, emissao, emissao,
                  QStringLiteral("'00000000'"), QStringLiteral("'K'"), QStringLiteral("'C'"),
                  lit(QStringLiteral("%1").arg(1 + i % 500, 5, 10, QLatin1Char('0'))), QStringLiteral("'00'"), QStringLiteral("'T'"),
                  lit(QStringLiteral("%1").arg(1 + i % 5, 5, 10, QLatin1Char('0')))});
        for (int l = 1; l <= 2; ++l)
            ln.linha({QStringLiteral("'01'"), QStringLiteral("'MATRIZ  '"), QStringLiteral("'S'"), num,
                      lit(QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'))), l == 1 ? QStringLiteral("'A'") : QStringLiteral("'B'"),
                      QString::number(1 + i % 40), QStringLiteral("10")});
    }
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

// The statements run bare: one autocommitted execution each, on a connection
// of its own.
struct OdbcNua {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    // Unlike OdbcPiso, a failed connection isn't reported here; the statements would then simply
    // fail.
    explicit OdbcNua(const QString& conexao) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        QByteArray cs = conexao.toUtf8();
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    }
    ~OdbcNua() {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // A statement handle per command, its result ignored; under the connection's default
    // autocommit each statement is committed by itself.
    void executa(const QStringList& comandos) {
        for (const QString& c : comandos) {
            SQLHSTMT st;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
            QByteArray sql = c.toUtf8();
            SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
        }
    }
    // The same, each inside the ODBC layer's own begin and commit, as the
    // program's writes run: what the transaction calls cost by themselves.
    void executaEmTransacao(const QStringList& comandos) {
        for (const QString& c : comandos) {
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
            SQLHSTMT st;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
            QByteArray sql = c.toUtf8();
            SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gResAjustada = QStringLiteral("N");
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
    const QString conexao = db::stringConexaoSqlite(pasta.filePath(QStringLiteral("entrega.db")));
    plat::Database& b = core::gBancoDados();
    b.open(conexao);
    db::criaEsquema(b);
    geraDados(b);

    entrega::frmMovVQNft tela;
    // The start date that leaves the 2,000 invoices emitted on 20240601 as the candidates, while
    // the others are dated 20230101.
    tela.txtInicial->setText(QStringLiteral("01062024"));
    tela.cmdConsultar->click();
    const std::vector<entrega::NotaEntrega> candidatos = tela.candidatos();
    std::printf("candidates listed: %zu\n", candidatos.size());
    // One timestamp for every statement, so both sides run the same text each time.
    const QDateTime agora = core::ObtemDataHoraServidor();
    QStringList comandos;
    for (const entrega::NotaEntrega& n : candidatos)
        comandos << entrega::sqlConfirma(n, agora);

    // A connection of its own to the same file that the screen's database uses.
    OdbcNua nua(conexao);
    // Five pairs. Before every measure the confirmations are deleted, so each run inserts the same
    // 2,000 rows into an empty InfoEnvioNF.
    const Pares p = mede(
        5, [&] { nua.executa(comandos); }, [&] { core::FrameSelecao::executaCadaUm(comandos); },
        [&] { b.execute(QStringLiteral("DELETE FROM InfoEnvioNF")); });
    std::printf("insert loop: bare %.3f s, screen %.3f s (medians)\n", Pares::mediana(p.piso), Pares::mediana(p.nosso));
    // Not a target: how much of the difference the ODBC transaction calls
    // make by themselves, outside the program.
    const Pares t = mede(
        3, [&] { nua.executa(comandos); }, [&] { nua.executaEmTransacao(comandos); },
        [&] { b.execute(QStringLiteral("DELETE FROM InfoEnvioNF")); });
    std::printf("bare statements in ODBC transactions / bare autocommitted: %.3f\n", t.razao());

    // The 2,000 are confirmed once, untimed, so each refill lists all of them.
    b.execute(QStringLiteral("DELETE FROM InfoEnvioNF"));
    core::FrameSelecao::executaCadaUm(comandos);
    std::vector<double> recargas;
    // Three refills timed by themselves; the target takes the median of the three.
    for (int i = 0; i < 3; ++i)
        recargas.push_back(segundos([&] { tela.MontaGrades(); }));
    // One less than Rows(), the count without the grid's first row.
    std::printf("confirmed rows listed: %d\n", tela.grdconsultaT->Rows() - 1);

    // The median of the pairs' screen-to-bare ratios against 1.3, and the median refill time
    // against 2 s.
    alvo("nft_confirm_vs_bare", p.razao(), 1.3);
    alvo("nft_refill_s", Pares::mediana(recargas), 2);
    b.close();
    return 0;
}
