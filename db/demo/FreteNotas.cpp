/*
 * Fills a freight test set at a chosen scale: customers, carriers, outgoing invoices of the main
 * unit, the CT-e row that carries each invoice and the cost components of each such row. Every
 * statement draws its rows from a recursive series N(I) running from 1 to the count asked for. The
 * order of the statements matters: the CT-e insert joins the carriers and invoices made just
 * before it, and the components are read back from the CT-e rows.
 */
#include "db/demo/FreteNotas.h"

#include "platform/Database.h"

#include <QString>

namespace db {

// Each count in e sets the length of one series; a count of zero or less still yields one row,
// because the series starts at 1 before its limit is tested.
void geraFreteNotas(plat::Database& b, const EscalaFrete& e) {
    // The statements hold printf patterns: numbers go in by concatenation.
    const auto n = [](int v) { return QString::number(v); };
    // The series has no FROM of its own, so the INSERT … SELECT that follows it takes the rows.
    const auto serie = [&n](int ate) {
        return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ") + n(ate) + QStringLiteral(") ");
    };
    // Customer codes start at 80001; carriers reuse the same codes under type 'T'. The CGC is '0',
    // eight digits and '000191', 15 characters in all.
    b.execute(serie(e.clientes) +
              QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC) "
                             "SELECT 'C', printf('%05d', 80000 + I), printf('%-20s', 'CLIENTE ' || I), printf('%-55s', 'Cliente ' || I), "
                             "'01', '0' || printf('%08d', 30000000 + I) || '000191' FROM N"));
    // Carriers in pairs: head office and branch share the root and the name.
    b.execute(serie(e.transportadoras) +
              QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC) "
                             "SELECT 'T', printf('%05d', 80000 + I), printf('%-20s', 'TRANSP ' || ((I + 1) / 2)), "
                             "printf('%-55s', 'Transportes ' || ((I + 1) / 2)), '01', "
                             "'0' || printf('%08d', 20000000 + (I + 1) / 2) || printf('%04d', 1 + I % 2) || '91' FROM N"));
    // The month is 1 + I * 12 / (notas + 1) in integer division, so it stays between 1 and 12; the
    // day is 1 + I % 28, which is valid in every month. Customers wrap: with 3 customers, I = 1, 2
    // and 3 go to 80002, 80003 and 80001.
    b.execute(serie(e.notas) +
              QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                             "ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_TOT_PRODUT) "
                             "SELECT '01', 'MATRIZ  ', 'S', printf('%010d', 500000 + I), printf('2024%02d%02d', 1 + (I * 12 / (") +
              n(e.notas + 1) + QStringLiteral(")), 1 + I % 28), 'A', 'C', printf('%05d', 80001 + I % ") + n(e.clientes) +
              QStringLiteral("), 100 + I % 900 FROM N"));
    // Invoice I belongs to CT-e K = (I - 1) * ctes / notas + 1, of carrier K % transportadoras + 1.
    b.execute(serie(e.notas) +
              QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
                             "NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
                             "OBSERVACAO, ANEXO) "
                             "SELECT '01', 'MATRIZ  ', 'S', printf('%010d', 500000 + I), 'N', printf('3524019999999900019157001%019d', K), "
                             "printf('%-10d', K), T.AEMPR_CGC, printf('%-55s', 'Transportes ' || ((K % ") +
              n(e.transportadoras) +
              QStringLiteral(" + 2) / 2)), "
                             "printf('%-50s', CASE K % 3 WHEN 0 THEN 'PRESTACAO DE SERVICO' WHEN 1 THEN 'TRANSFERENCIA' ELSE 'REENTREGA' END), "
                             "(100 + I % 400) / 4.0, (100 + I % 400) / 4.0, "
                             "substr(V.ANFCD_DATA_EMISSAO, 1, 4) || '-' || substr(V.ANFCD_DATA_EMISSAO, 5, 2) || '-' || "
                             "substr(V.ANFCD_DATA_EMISSAO, 7, 2) || ' 10:00:00', printf('%-15s', 'ADMIN'), '2024-12-31 00:00:00', "
                             "printf('%-255s', 'Obs ' || K), printf('%-150s', '/anexos/cte' || K || '.xml') "
                             "FROM (SELECT I, (I - 1) * ") +
              n(e.ctes) + QStringLiteral(" / ") + n(e.notas) +
              QStringLiteral(" + 1 AS K FROM N) X, SUPAEMPR T, VNDANFCD V "
                             "WHERE T.AEMPR_TIPO = 'T' AND T.AEMPR_CODIGO = printf('%05d', 80001 + K % ") +
              n(e.transportadoras) +
              QStringLiteral(") AND V.ANFCD_EMPRESA = '01' AND V.ANFCD_UNIDADE = 'MATRIZ  ' AND V.ANFCD_TIPO_NOTA = 'S' "
                             "AND V.ANFCD_NUM_NOTA = printf('%010d', 500000 + I)"));
    // Each CT-e row is crossed with J = 1..componentes: J = 1 takes 80% of the freight, J = 2
    // takes 15%, and every higher J takes another 5% line. The NUM_NOTA bounds compare zero-padded
    // text, so with 1000 invoices the range runs up to '0000501000'.
    b.execute(QStringLiteral("WITH RECURSIVE C(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM C WHERE J < ") + n(e.componentes) +
              QStringLiteral(") INSERT INTO InfoDadosDespNFCTE SELECT EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, "
                             "printf('%-50s', CASE J WHEN 1 THEN 'FRETE PESO' WHEN 2 THEN 'GRIS' ELSE 'PEDAGIO' END), "
                             "round(CASE J WHEN 1 THEN VALOR_FRETE * 0.8 WHEN 2 THEN VALOR_FRETE * 0.15 ELSE VALOR_FRETE * 0.05 END, 2) "
                             "FROM InfoDadosNFCTE, C WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' AND NUM_NOTA > '0000500000' "
                             "AND NUM_NOTA <= '") +
              QStringLiteral("%1").arg(500000 + e.notas, 10, 10, QLatin1Char('0')) + QStringLiteral("'"));
}

} // namespace db
