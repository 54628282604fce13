/*
 * Checks that the CT-e freight report's SQL builders emit each database server's own grouping and
 * date expressions, and that filter values cannot change a statement's shape. One filter set
 * covering April 2024 feeds both tests. The first test sets the server name in core::gServidorSQL
 * from a table of expected fragments, and the second pins it to SQLite. Both set the global before
 * building, because the generated text depends on it.
 */
#include "freight/reports/FreteCTe.h"

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

using namespace frete;

namespace {

// Every range is left wide open, so only the CT-e emission dates narrow the query. The dates are
// DDMMYYYY, so "01042024" to "30042024" must become the bounds 2024/04/01 00:00:00 to 2024/04/30
// 23:59:59 in the limites column.
FiltrosFrete filtros() {
    FiltrosFrete f;
    f.empresaIni = "00";
    f.empresaFim = "99";
    f.unidadeFim = "ZZZZZZZZ";
    f.notaIni = "0000000000";
    f.notaFim = "9999999999";
    f.emissaoCteIni = "01042024";
    f.emissaoCteFim = "30042024";
    f.despesaFim = QString(50, QLatin1Char('Z'));
    return f;
}

// Holds one server's expected fragments. Each one is matched as a prefix or substring of the
// generated SQL, so its spacing and case must match the builder exactly.
struct Dialeto {
    const char* nome;
    const char* grupoTransp;  // the carrier group key
    const char* mesCTe;       // the CT-e month key
    // The Sybase rows expect the GROUP BY to name the alias DATA_EMISSAO, while the other servers
    // repeat the whole month expression.
    const char* grupoMesCTe;  // what the GROUP BY of that layout names
    const char* limites;      // the CT-e date bounds
};

const Dialeto kCasos[] = {
    {"SQLSERVER", "SUBSTRING(InfoDadosNFCTE.CNPJTRANSP, 1, 8)", "CONVERT(CHAR(6),InfoDadosNFCTE.DATA_RECEBTO,112)",
     "CONVERT(CHAR(6),InfoDadosNFCTE.DATA_RECEBTO,112)", ">= '2024/04/01 00:00:00' AND InfoDadosNFCTE.DATA_RECEBTO <= '2024/04/30 23:59:59'"},
    {"SYBASESRV", "SUBSTR(InfoDadosNFCTE.CNPJTRANSP, 1, 8)", "CAST(DATEFORMAT(InfoDadosNFCTE.DATA_RECEBTO,'YYYYMM') AS CHAR(6))",
     "DATA_EMISSAO", ">= '2024/04/01 00:00:00' AND InfoDadosNFCTE.DATA_RECEBTO <= '2024/04/30 23:59:59'"},
    {"SYBASEANY", "SUBSTR(InfoDadosNFCTE.CNPJTRANSP, 1, 8)", "CAST(DATEFORMAT(InfoDadosNFCTE.DATA_RECEBTO,'YYYYMM') AS CHAR(6))",
     "DATA_EMISSAO", ">= DATETIME ('2024/04/01 00:00:00') AND InfoDadosNFCTE.DATA_RECEBTO <= DATETIME ('2024/04/30 23:59:59')"},
    {"ORACLE", "SUBSTR(InfoDadosNFCTE.CNPJTRANSP, 1, 8)", "TO_CHAR(InfoDadosNFCTE.DATA_RECEBTO,'YYYYMM')",
     "TO_CHAR(InfoDadosNFCTE.DATA_RECEBTO,'YYYYMM')",
     ">= TO_DATE('01042024 000000','DDMMYYYY HH24MISS') AND InfoDadosNFCTE.DATA_RECEBTO <= TO_DATE('30042024 235959','DDMMYYYY HH24MISS')"},
    {"SQLITE", "SUBSTR(InfoDadosNFCTE.CNPJTRANSP, 1, 8)", "strftime('%Y%m',InfoDadosNFCTE.DATA_RECEBTO)",
     "strftime('%Y%m',InfoDadosNFCTE.DATA_RECEBTO)", ">= '2024-04-01 00:00:00' AND InfoDadosNFCTE.DATA_RECEBTO <= '2024-04-30 23:59:59'"},
};

TEST(FreteCTeSql, TheDialectsGroupAndBoundAsTheirServersDo) {
    const FiltrosFrete f = filtros();
    for (const Dialeto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        core::gServidorSQL = QString::fromLatin1(c.nome);
        const QString grupo = QString::fromLatin1(c.grupoTransp), mes = QString::fromLatin1(c.mesCTe);
        const QString transp = sqlFreteCTe(f, ResumoGrupoTransp);
        EXPECT_TRUE(transp.startsWith(QStringLiteral("SELECT InfoDadosNFCTE.EMPRESA AS EMPRESA, InfoDadosNFCTE.UNIDADE AS UNIDADE, ") +
                                      grupo + QStringLiteral(" AS CNPJTRANSP,")))
            << transp.toStdString();
        // The ORDER BY text is checked too, including the descending seventh column, so reordering
        // the select list breaks this match.
        EXPECT_TRUE(transp.contains(QStringLiteral("GROUP BY InfoDadosNFCTE.EMPRESA, InfoDadosNFCTE.UNIDADE, ") + grupo +
                                    QStringLiteral(", InfoDadosNFCTE.NOMETRANSP, InfoDadosDespNFCTE.TIPO_DESPESA ORDER BY 1,2,3,4,7 DESC, 6")));
        EXPECT_TRUE(transp.contains(QStringLiteral("InfoDadosNFCTE.DATA_RECEBTO ") + QString::fromLatin1(c.limites)));
        const QString meses = sqlFreteCTe(f, ResumoMesCTe);
        EXPECT_TRUE(meses.contains(mes + QStringLiteral(" AS DATA_EMISSAO"))) << meses.toStdString();
        EXPECT_TRUE(meses.contains(QStringLiteral("GROUP BY InfoDadosNFCTE.EMPRESA, InfoDadosNFCTE.UNIDADE, ") +
                                   QString::fromLatin1(c.grupoMesCTe) + QStringLiteral(", InfoDadosDespNFCTE.TIPO_DESPESA")))
            << meses.toStdString();
        // The group's total never names the alias, and takes the whole month.
        GrupoFrete g{QStringLiteral("01"), QStringLiteral("MATRIZ  ")};
        g.mes = QStringLiteral("202404");
        // With g.mes set, the total must test the month expression for equality instead of
        // repeating the report's date range.
        const QString total = sqlTotalizaCTeGrupo(f, ResumoMesCTe, g);
        EXPECT_TRUE(total.contains(QStringLiteral(" AND ") + mes + QStringLiteral(" = '202404'"))) << total.toStdString();
        EXPECT_FALSE(total.contains(QStringLiteral("DATA_RECEBTO >=")));
        g.cnpj = QStringLiteral("01234567");
        g.nome = QStringLiteral("Rapido Sul");
        EXPECT_TRUE(sqlTotalizaCTeGrupo(f, ResumoGrupoTransp, g).contains(grupo + QStringLiteral(" = '01234567' AND ")));
    }
    // Resets the server name so later tests do not inherit the last dialect from the table.
    core::gServidorSQL = QStringLiteral("SQLITE");
}

TEST(FreteCTeSql, ValuesReadBackGoInExactlyAndTypedOnesSafely) {
    core::gServidorSQL = QStringLiteral("SQLITE");
    FiltrosFrete f = filtros();
    f.despesaIni = QStringLiteral("x' OR '1'='1");
    GrupoFrete g{QStringLiteral("01"), QStringLiteral("MATRIZ  ")};
    // Values read back from rows keep their text. The quote is doubled, so the comparison matches
    // the stored nature exactly.
    g.natureza = QStringLiteral("D'AGUA");
    const QString s = sqlTotalizaCTeGrupo(f, ResumoNatureza, g);
    EXPECT_TRUE(s.contains(QStringLiteral("InfoDadosNFCTE.NAT_OPER = 'D''AGUA")));
    EXPECT_TRUE(s.contains(QStringLiteral("TIPO_DESPESA >= 'x  OR  1 = 1")));
    EXPECT_FALSE(sqlFreteCTe(f, Detalhado).contains(QStringLiteral("'1'='1")));
    // A CPF is looked up whole, a CNPJ by its start.
    EXPECT_TRUE(sqlTransportadoraDocumento(QStringLiteral("12345678901    ")).endsWith(QStringLiteral("AEMPR_CPF LIKE '12345678901'")));
    // The 15-character document is searched by prefix with a trailing %. The CPF above loses its
    // trailing blanks and is matched whole.
    EXPECT_TRUE(sqlTransportadoraDocumento(QStringLiteral("012345678000195")).endsWith(QStringLiteral("AEMPR_CGC LIKE '012345678000195%'")));
}

} // namespace
