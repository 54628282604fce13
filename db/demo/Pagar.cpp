// What the payable module holds for the CT-e import's titles in the demo:
// the units with their CNPJ, the parameters of each unit, the default payable
// account of company 01 (company 02 has none), payment data of some carriers,
// a carrier that company 02 pays at a numbered address, and earlier titles of
// one carrier whose application and category the next title takes.

#include "db/demo/Cadastros.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

namespace db {

namespace {

QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }

} // namespace

void geraDemoPagar(plat::Database& b) {
    // The units of the payable module carry the CNPJ of their own partner row.
    b.execute(QStringLiteral("INSERT INTO UNIDADE (CODIGOEMP, CODIGO, CGC) "
                             "SELECT v.EMPRESA, v.UNIDADE, SUBSTR(p.AEMPR_CGC, 2, 14) FROM VIEWEMPUNIDS v, SUPAEMPR p "
                             "WHERE p.AEMPR_TIPO = v.TIPOEMPRESA AND p.AEMPR_CODIGO = v.CODIGOEMPRESA"));
    b.execute(QStringLiteral("INSERT INTO Empresa (Codigo, ENDPAGAMENTO) VALUES ('01', '00'), ('02', '01')"));

    // Set 1 for the CT-e the recipient takes, set 2 for those the company
    // itself takes as sender.
    const char* const parametros[][2] = {{"01", "MATRIZ"}, {"01", "CDCAMPIN"}, {"02", "CURITIBA"}};
    for (const auto& p : parametros)
        b.execute(QStringLiteral("INSERT INTO PARAMPAGIXML (CODIGOEMP, CODIGOUNIDADE, CodigoDocumento, CodigoAplicacao, CodigoCategoria, "
                                 "CodigoDocumento1, CodigoAplicacao1, CodigoCategoria1, CodigoDocumento2, CodigoAplicacao2, "
                                 "CodigoCategoria2, CodigoDocumento3, CodigoAplicacao3, CodigoCategoria3, CodigoDocumento4, "
                                 "CodigoAplicacao4, CodigoCategoria4) VALUES (%1, %2, 'NF', '4.1.01', '410', 'CTE', '4.1.05', '415', "
                                 "'CTES', '4.1.06', '416', 'NFS', '4.1.02', '412', 'REC', '4.1.03', '413')")
                      .arg(lit(QString::fromLatin1(p[0]), 2), lit(QString::fromLatin1(p[1]), 8)));

    b.execute(QStringLiteral("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia, CodigoConta) "
                             "VALUES ('01', 'CP', '341', '0912      ', '0034567-8   ')"));

    // Payment data of the first six carriers in the main unit and Campinas.
    const char* const pagamento[][5] = {
        {"00001", "237", "1234-5", "0012345-6", "BO"}, {"00002", "001", "3210-0", "0078901-2", "DP"},
        {"00003", "341", "0912", "0045678-1", "BO"},   {"00004", "033", "4455", "0013000-9", "DP"},
        {"00005", "104", "2201", "0000987-3", "BO"},   {"00006", "237", "0330-1", "0101010-0", "BO"},
    };
    for (const char* unidade : {"MATRIZ", "CDCAMPIN"})
        for (const auto& p : pagamento)
            b.execute(QStringLiteral("INSERT INTO CPAAEMDF VALUES ('01', %1, 'T', %2, %3, %4, %5, %6)")
                          .arg(lit(QString::fromLatin1(unidade), 8), lit(QString::fromLatin1(p[0]), 5), lit(QString::fromLatin1(p[1]), 3),
                               lit(QString::fromLatin1(p[2]), 10), lit(QString::fromLatin1(p[3]), 12), lit(QString::fromLatin1(p[4]), 2)));
    b.execute(QStringLiteral("INSERT INTO CPAAEMDF VALUES ('02', 'CURITIBA', 'T', '00005', '748', '0101      ', '0045566-7   ', 'BO')"));

    // Company 02 pays its carriers at address 01: the Curitiba branch of
    // carrier 00005 bills under its own CNPJ.
    const QString doze = QStringLiteral("651288440002");
    b.execute(QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, AENDR_CGC_CPF, "
                             "AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, AENDR_ESTADO) "
                             "VALUES ('T', '00005', '01', %1, %2, 'J', %3, '850   ', %4, %5, '81450000', %6, 'PR')")
                  .arg(lit(QLatin1Char('0') + doze + digitosCNPJ(doze), 15), lit(QString(), 11),
                       lit(QStringLiteral("Rod. BR-116, km 98"), 40), lit(QString(), 20), lit(QStringLiteral("Cidade Industrial"), 30),
                       lit(QStringLiteral("Curitiba"), 30)));

    // Earlier titles of carrier 00001: its latest one decides the application
    // and category of the next.
    const QDate hoje = QDate::currentDate();
    const struct {
        const char* numero;
        int diasAtras;
        const char* valor;
        const char* aplicacao;
        const char* categoria;
    } titulos[] = {{"00000871", 75, "1830.40", "4.1.05", "415"}, {"00000902", 40, "912.75", "4.2.10", "421"}};
    for (const auto& t : titulos) {
        const QString dia = QLatin1Char('\'') + hoje.addDays(-t.diasAtras).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
        const QString chave = QStringLiteral("'01', 'MATRIZ  ', 'T', '00001', 'CTES', '1  ', '%1'").arg(QString::fromLatin1(t.numero));
        b.execute(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, "
                                 "EMISSAO, VALORTOTAL, MOEDA, HISTORICO, STATUS, MANUAL, CADASTRO, CHEGADA, COMPETENCIA, MATRCAD) "
                                 "VALUES (%1, %2, %3, 'R$   ', 'Supermercado Sao Jorge Ltda.', 'A ', 'M', %2, %2, %2, 'ADMIN          ')")
                      .arg(chave, dia, QString::fromLatin1(t.valor)));
        b.execute(QStringLiteral("INSERT INTO PARCELAP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
                                 "Parcela, Emissao, Vencimento, Valor, Contabilizado, Programada) VALUES (%1, '01', %2, %2, %3, 'N', %2)")
                      .arg(chave, dia, QString::fromLatin1(t.valor)));
        b.execute(QStringLiteral("INSERT INTO APLICACAOP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
                                 "Numero, Parcela, CodigoAplicacao, CodigoCategoria, Emissao, Vencimento, Valor, ValorDesconto, "
                                 "ValorAcrescimo) VALUES (%1, '01', %2, %3, %4, %4, %5, 0, 0)")
                      .arg(chave, lit(QString::fromLatin1(t.aplicacao)), lit(QString::fromLatin1(t.categoria)), dia,
                           QString::fromLatin1(t.valor)));
    }
}

} // namespace db
