// Payable titles of imported CT-e, written on a real database: the rows of
// both takers column by column, the supplier search, the parameter sets and
// the latest title, and every way a title is refused.

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "freight/BaseImportacao.h"
#include "freight/CompromissoPagar.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <map>

using namespace teste;

namespace {

// The processing moment of every title. The first test expects it whole in CADASTRO and DATALOG
// (2024-03-15 08:30:05), and its date at midnight in CHEGADA, COMPETENCIA, VENCIMENTO and
// PROGRAMADA.
const QDateTime kProcessamento(QDate(2024, 3, 15), QTime(8, 30, 5));
// The path holds an apostrophe and spaces. The attachment row expects it exactly as written,
// padded to 150.
const QString kCaminho = QStringLiteral("/dados/cte/ok202403150830/CTE D'OESTE 4321.XML");
const QString kNomeTransp = QStringLiteral("Transportadora Rápido Sul Ltda.");
// The closing line logged after a refused title. %1 is the CT-e number as eight digits, or empty
// when the refusal comes from the supplier or parameter search.
const QString kFechamento = QStringLiteral("Erro: do Compromisso no Contas a Pagar: %1 não será considerado");

using Linha = std::map<QString, QString>;

// Fixture for the payable-title tests. Each test starts from the title base rows and a
// 15-character registration that later shows up in MATRCAD and LOGTITULO. It also owns the
// in-memory lookup and log that the reader and the title are given.
class Titulo : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Padded to 15 because the expected MATRCAD and LOGTITULO.CODIGOMATRICULA values compare
        // it as pad("SEPARADOR", 15).
        core::gMatricula = pad("SEPARADOR", 15);
        dadosBase();
    }

    void dadosBase() {
        for (const QString& c : comandosBaseTitulo())
            executa(c);
    }

    // The next case of a table starts from the same rows.
    void reinicia() {
        // Empties every base table and all six title tables, so each table case starts again from
        // comandosBaseTitulo alone.
        for (const char* t : {"GRLATABS", "GRLASTEM", "SUPAEMPR", "SUPAENDR", "Empresa", "UNIDADE", "PARAMPAGIXML", "CPAAEMDF",
                              "ContaPadrao", "DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
            executa(QStringLiteral("DELETE FROM ") + t);
        dadosBase();
        // The log lines and the pending message boxes are read and dropped, so a case checks only
        // what its own import produced.
        log.linhas.clear();
        mensagens();
    }

    // Reads the CT-e as the import does and asks for its title.
    bool gera(const db::CTeDemo& c, const QString& caminho = kCaminho) {
        // A file is built holding only this CT-e. Its first record must be read and accepted;
        // these are EXPECTs, so a rejection is reported but the title is still attempted.
        const QByteArray bytes = db::arquivoCTe({c});
        frete::LeitorCTe leitor(bytes, consulta, log.sink(), kPastaErro);
        frete::RegistroCTe r;
        EXPECT_TRUE(leitor.proximo(r));
        EXPECT_TRUE(r.aceito()) << qPrintable(r.rejeicao);
        // The reader's own lines are cleared here, so after the call the log holds only what
        // GeraCompromissoPagar wrote.
        log.linhas.clear();
        return frete::GeraCompromissoPagar(leitor.texto(), r, caminho, kProcessamento, log.sink());
    }

    // A CT-e taken by the recipient: the main unit is the recipient and a
    // customer sends.
    static db::CTeDemo recebida() {
        db::CTeDemo c = cteBase();
        // Taker "3" is the recipient. The first test shows it takes the second set of PARAMPAGIXML
        // (CTE, 4.1.05, 415), while taker "0" takes the third (CTES, 4.1.06, 416).
        c.tomador = "3";
        c.destCNPJ = kCnpjMatriz;
        c.destNome = "Distribuidora Paulista de Alimentos Ltda.";
        c.remCNPJ = kCnpjCliente;
        c.remNome = "Supermercado São Jorge Ltda.";
        return c;
    }

    // Returns every row of the table, ordered by its first nine columns so the order is stable.
    // Column names are upper-cased so expected maps can use one spelling. A null becomes the text
    // "NULL" so it is not confused with an empty string.
    std::vector<Linha> linhas(const QString& tabela) {
        std::vector<Linha> r;
        for (plat::Recordset rs = core::gBancoDados().openRecordset("SELECT * FROM " + tabela + " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
             !rs.eof(); rs.moveNext()) {
            Linha l;
            for (int i = 0; i < rs.fieldCount(); ++i)
                l[rs.fieldName(i).toUpper()] = rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).toString();
            r.push_back(l);
        }
        return r;
    }
    // Total row count over the six tables a title writes. 0 means nothing was written; 6 is one
    // whole title, one row per table.
    int titulos() {
        return conta("SELECT (SELECT COUNT(*) FROM DOCUMENTOP) + (SELECT COUNT(*) FROM DOCANEXOP) + (SELECT COUNT(*) FROM PARCELAP) + "
                     "(SELECT COUNT(*) FROM APLICACAOP) + (SELECT COUNT(*) FROM OBSERVACAOP) + (SELECT COUNT(*) FROM LOGTITULO)");
    }

    ConsultaMemoria consulta;
    LogMemoria log;
};

// Checks only the columns named in esperado; extra columns in the real row are ignored. That is
// why callers also compare the row's size. A missing column stops this call only, through
// ASSERT_NE.
void confere(const Linha& real, const Linha& esperado, const QString& onde) {
    for (const auto& [coluna, valor] : esperado) {
        const auto i = real.find(coluna.toUpper());
        ASSERT_NE(i, real.end()) << qPrintable(onde) << " " << qPrintable(coluna);
        EXPECT_EQ(i->second, valor) << qPrintable(onde) << " " << qPrintable(coluna);
    }
}

TEST_F(Titulo, BothTakersWriteEveryRowColumnByColumn) {
    struct Caso {
        const char* tomador;
        db::CTeDemo cte;
        const char *documento, *aplicacao, *categoria;
        QString historico;
    };
    // Both takers expect the same history, the customer's name. For the recipient taker that is
    // the sender set in recebida.
    const Caso casos[] = {
        {"0", cteBase(), "CTES", "4.1.06", "416", "Supermercado São Jorge Ltda."},
        {"3", recebida(), "CTE", "4.1.05", "415", "Supermercado São Jorge Ltda."},
    };
    for (const Caso& c : casos) {
        // The title tables are emptied between cases so each table holds exactly one row for the
        // case.
        for (const char* t : {"DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
            executa(QStringLiteral("DELETE FROM ") + t);
        ASSERT_TRUE(gera(c.cte)) << c.tomador;
        EXPECT_TRUE(log.linhas.isEmpty()) << qPrintable(log.linhas.join('\n'));
        // Key shared by all six rows: company 01, unit MATRIZ padded to 8, type T, supplier 00007,
        // the taker's document code, series "1" padded to 3, and number 4321 as 00004321.
        const QString chave[] = {"01", "MATRIZ  ", "T", "00007", c.documento, "1  ", "00004321"};
        // Builds an expected row from the seven key columns plus the given ones. Every call passes
        // true, matching the upper-cased names that linhas returns.
        const auto comChave = [&](std::initializer_list<std::pair<QString, QString>> resto, bool maiusculas) {
            const char* const nomes[] = {"CodigoEmp", "CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "CodigoDocumento", "Serie", "Numero"};
            Linha l;
            for (int i = 0; i < 7; ++i)
                l[maiusculas ? QString(nomes[i]).toUpper() : QString(nomes[i])] = chave[i];
            for (const auto& [k, v] : resto)
                l[k] = v;
            return l;
        };
        const auto documento = linhas("DOCUMENTOP");
        ASSERT_EQ(documento.size(), 1u) << c.tomador;
        // EMISSAO is the CT-e's emission date and VALORTOTAL its total of 150. MOEDA is the 'R$
        // ' of GRLATABS kept with its spaces. MATRCAD is the session registration, while
        // CODIGOMATRICULA, MATRMOV and MATREFE stay blank.
        confere(documento[0],
                comChave({{"EMISSAO", "2024-03-14 00:00:00"},
                          {"VALORTOTAL", "150"},
                          {"CODIGOMATRICULA", QString(15, ' ')},
                          {"MOEDA", "R$   "},
                          {"DOCREF", QString(10, ' ')},
                          {"NUMREF", QString(20, ' ')},
                          {"HISTORICO", pad(c.historico, 55)},
                          {"STATUS", "A "},
                          {"MATRMOV", QString(15, ' ')},
                          {"MATREFE", QString(15, ' ')},
                          {"MANUAL", "M"},
                          {"DOCUMENTOORIGEM", QString(10, ' ')},
                          {"CADASTRO", "2024-03-15 08:30:05"},
                          {"CHEGADA", "2024-03-15 00:00:00"},
                          {"COMPETENCIA", "2024-03-15 00:00:00"},
                          {"MATRCAD", pad("SEPARADOR", 15)},
                          {"AUTORIZACAO", "NULL"},
                          {"ULTALTERACAO", "NULL"},
                          {"ULTEFETIVACAO", "NULL"}},
                         true),
                QStringLiteral("DOCUMENTOP ") + c.tomador);
        // 7 key columns plus the 19 checked ones make 26. So every column of DOCUMENTOP is
        // compared and a new one would fail here.
        EXPECT_EQ(documento[0].size(), 26u);

        const auto anexo = linhas("DOCANEXOP");
        ASSERT_EQ(anexo.size(), 1u);
        // The attachment is sequence 00001 and holds the file's path padded to 150.
        confere(anexo[0], comChave({{"SEQUENCIA", "00001"}, {"DOCUMENTO", pad(kCaminho, 150)}}, true), "DOCANEXOP");

        const auto parcela = linhas("PARCELAP");
        ASSERT_EQ(parcela.size(), 1u);
        // Collection bank, agency, account and portfolio BO come from the CPAAEMDF row of T-00007.
        // The receiving bank comes from ContaPadrao (341), with the agency and account kept at
        // their stored widths of 10 and 12.
        Linha p = comChave({{"PARCELA", "01"},
                            {"EMISSAO", "2024-03-14 00:00:00"},
                            {"VENCIMENTO", "2024-03-15 00:00:00"},
                            {"BANCOCOBRANCA", "237"},
                            {"AGENCIACOBRANCA", "1234-5"},
                            {"CONTACOBRANCA", "0012345-6"},
                            {"VALOR", "150"},
                            {"IDBANCARIA", QString(20, ' ')},
                            {"REFBANCARIA", "0000000000"},
                            {"BANCORECEBIMENTO", "341"},
                            {"AGENCIARECEBIMENTO", "0912      "},
                            {"CONTARECEBIMENTO", "0034567-8   "},
                            {"RECEBIMENTO", "NULL"},
                            {"DOCTORECEBIMENTO", QString(10, ' ')},
                            {"NUMERORECEBIMENTO", QString(10, ' ')},
                            {"CODIGOCARTEIRA", "BO"},
                            {"CONTABILIZADO", "N"},
                            {"PROGRAMADA", "2024-03-15 00:00:00"}},
                           true);
        // These 19 amounts are all written as 0. With 7 key columns and 18 others they make up the
        // 44 columns checked below.
        for (const char* zero : {"PERCENTUALMULTAP", "VALORMULTAP", "PERCENTUALJUROSP", "PERCENTUALDESCTP", "VALORDESCONTOP",
                                 "VALORDESCONTO", "VALORMULTA", "VALORJUROS", "VALORIRRF", "VALORINSS", "VALORCSLL", "VALORCOFINS",
                                 "VALORPIS", "VALORISS", "VALORRURAL", "VALORRAT", "VALORSENAR", "VALOROUTROD", "VALOROUTROC"})
            p[zero] = "0";
        confere(parcela[0], p, "PARCELAP");
        EXPECT_EQ(parcela[0].size(), 44u);

        const auto aplicacao = linhas("APLICACAOP");
        ASSERT_EQ(aplicacao.size(), 1u);
        confere(aplicacao[0],
                comChave({{"PARCELA", "01"},
                          {"CODIGOAPLICACAO", c.aplicacao},
                          {"CODIGOCATEGORIA", c.categoria},
                          {"EMISSAO", "2024-03-14 00:00:00"},
                          {"VENCIMENTO", "2024-03-15 00:00:00"},
                          {"RECEBIMENTO", "NULL"},
                          {"VALOR", "150"},
                          {"VALORDESCONTO", "0"},
                          {"VALORACRESCIMO", "0"}},
                         true),
                "APLICACAOP");

        const auto observacao = linhas("OBSERVACAOP");
        ASSERT_EQ(observacao.size(), 1u);
        confere(observacao[0], comChave({{"PARCELA", "01"}, {"LINHA", "01"}, {"OBSERVACAO", c.historico}}, true), "OBSERVACAOP");

        const auto registro = linhas("LOGTITULO");
        ASSERT_EQ(registro.size(), 1u);
        // The log row uses sequence 00 and the processing moment. The operation text is padded to
        // 30, the original and new values are blank, and it carries the session registration.
        confere(registro[0],
                comChave({{"PARCELA", "01"},
                          {"DATALOG", "2024-03-15 08:30:05"},
                          {"SEQUENCIA", "00"},
                          {"OPERACAO", pad("IMPORTADO POR XML ORV\\VQ", 30)},
                          {"ORIGINAL", QString(30, ' ')},
                          {"NOVO", QString(30, ' ')},
                          {"CODIGOMATRICULA", pad("SEPARADOR", 15)}},
                         true),
                "LOGTITULO");
    }
}

// The supplier is the active carrier found by the payment address number of Empresa, or else by
// the CT-e's CNPJ, taking the lowest code. 00007 beats 00009, and customer C-00001 is not a
// carrier.
TEST_F(Titulo, SupplierIsTheActiveCarrierWithTheLowestCodeAtThePaymentAddress) {
    const QString enderecoFilial = "INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC) VALUES "
                                   "('T', '00011', '02', '012345678000195')";
    struct Caso {
        const char* caso;
        QStringList preparo;
        QString fornecedor;   // empty: no title
        QStringList esperado; // the log lines when refused
    };
    // The stored CGC 012345678000195 carries a leading zero. The log shows the CNPJ formatted,
    // followed by the name from the CT-e and not the one in SUPAEMPR.
    const QString naoCadastrado = "Emitente não cadastrado: CNPJ 12.345.678/0001-95 " + kNomeTransp;
    const Caso casos[] = {
        {"own CNPJ, lowest code among the carriers", {}, "00007", {}},
        {"payment address number found first",
         {"UPDATE Empresa SET ENDPAGAMENTO = '02'",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS, AEMPR_CGC) VALUES ('T', '00011', '01', '099999999000191')",
          enderecoFilial},
         "00011",
         {}},
        {"address number without such an address falls back to the own CNPJ", {"UPDATE Empresa SET ENDPAGAMENTO = '05'"}, "00007", {}},
        {"no company row reads as 00",
         {"DELETE FROM Empresa",
          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS, AEMPR_CGC) VALUES ('T', '00011', '01', '099999999000191')",
          enderecoFilial},
         "00007",
         {}},
        {"inactive carriers are not found",
         {"UPDATE SUPAEMPR SET AEMPR_STATUS = '02' WHERE AEMPR_TIPO = 'T'"},
         "",
         {naoCadastrado, kFechamento.arg("")}},
        {"a status without its row is not active",
         {"UPDATE SUPAEMPR SET AEMPR_STATUS = '77' WHERE AEMPR_TIPO = 'T'"},
         "",
         {naoCadastrado, kFechamento.arg("")}},
        {"unknown carrier", {"DELETE FROM SUPAEMPR WHERE AEMPR_TIPO = 'T'"}, "", {naoCadastrado, kFechamento.arg("")}},
    };
    // An empty expected supplier means the title is refused, and the empty code read from
    // DOCUMENTOP stands for no row at all.
    for (const Caso& c : casos) {
        reinicia();
        for (const QString& sql : c.preparo)
            executa(sql);
        EXPECT_EQ(gera(cteBase()), !c.fornecedor.isEmpty()) << c.caso;
        EXPECT_EQ(valor("SELECT CODIGOEMPRESA FROM DOCUMENTOP"), c.fornecedor) << c.caso;
        EXPECT_EQ(log.linhas, c.esperado) << c.caso;
    }
}

// With no CNPJ the emitter's CPF is searched. It is logged as 123456789-09 and matched against
// AEMPR_CPF of a carrier whose CGC is empty.
TEST_F(Titulo, CarrierWithACPFIsSearchedByItAndShownFormatted) {
    db::CTeDemo c = cteBase();
    c.emitCNPJ.clear();
    c.emitCPF = "12345678909";
    c.emitNome = "José Antônio";
    EXPECT_FALSE(gera(c));
    EXPECT_EQ(log.linhas, QStringList({"Emitente não cadastrado: CPF 123456789-09 José Antônio", kFechamento.arg("")}));
    executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF) VALUES ('T', '00030', '01', '', "
            "'12345678909')");
    EXPECT_TRUE(gera(c));
    // T-00030 has no CPAAEMDF row, so its payment data is missing and the collection columns and
    // portfolio are written empty.
    EXPECT_EQ(valor("SELECT CODIGOEMPRESA FROM PARCELAP"), "00030");
    // No payment data: the collection columns and the portfolio are empty.
    EXPECT_EQ(valor("SELECT BancoCobranca || '|' || AgenciaCobranca || '|' || ContaCobranca || '|' || CodigoCarteira FROM PARCELAP"), "|||");
}

// With no parameter row and no earlier title of T-00007, two lines name the unit and the supplier.
// The closing line has no number and nothing is written.
TEST_F(Titulo, MissingParametersGiveTheirTwoLinesAndNoTitle) {
    executa("DELETE FROM PARAMPAGIXML");
    EXPECT_FALSE(gera(cteBase()));
    EXPECT_EQ(log.linhas, QStringList({"Erro: Obtendo parâmetros de Documento/Aplicação/Categoria na Unidade: MATRIZ",
                                       "Emitente não possui titulos cadastrados: T-00007 " + kNomeTransp, kFechamento.arg("")}));
    EXPECT_EQ(titulos(), 0);
}

TEST_F(Titulo, LatestTitleOfTheSupplierGivesApplicationAndCategory) {
    // Writes an earlier title of T-00007 with its application. The category is "C-" plus the
    // application, so one name checks both columns.
    const auto anterior = [&](const char* unidade, const char* numero, const char* emissao, const char* valor, const char* aplicacao) {
        executa(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, "
                               "EMISSAO) VALUES ('01', '%1', 'T', '00007', 'CTES', '1', '%2', '%3')")
                    .arg(unidade, numero, emissao));
        executa(QStringLiteral("INSERT INTO APLICACAOP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, "
                               "Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', '%1', 'T', '00007', 'CTES', '1', '%2', "
                               "'01', '%3', 'C-%3', %4)")
                    .arg(unidade, numero, aplicacao, valor));
    };
    struct Caso {
        const char* caso;
        std::function<void()> preparo;
        QString aplicacao;
    };
    // First case: the only earlier title is of unit CDCAMPIN and is still used. Second case:
    // MATRIZ's latest emission (2024-02-20) beats CDCAMPIN's later 2024-03-10. Between its two
    // titles on that date, value 30 beats 90, giving MENOR.
    const Caso casos[] = {
        {"another unit's title when the unit has none", [&] { anterior("CDCAMPIN", "00000001", "2024-02-01 00:00:00", "10", "OUTRA"); },
         "OUTRA"},
        {"the unit's latest emission, then its smallest value",
         [&] {
             anterior("CDCAMPIN", "00000001", "2024-03-10 00:00:00", "10", "OUTRA");
             anterior("MATRIZ", "00000002", "2024-01-05 00:00:00", "10", "VELHA");
             anterior("MATRIZ", "00000003", "2024-02-20 00:00:00", "90", "MAIOR");
             anterior("MATRIZ", "00000004", "2024-02-20 00:00:00", "30", "MENOR");
         },
         "MENOR"},
    };
    for (const Caso& c : casos) {
        reinicia();
        c.preparo();
        ASSERT_TRUE(gera(cteBase())) << c.caso << qPrintable(log.linhas.join('\n'));
        // Restricted to number 00004321 because the earlier titles also have rows in these tables.
        EXPECT_EQ(valor("SELECT CodigoAplicacao || '/' || CodigoCategoria FROM APLICACAOP WHERE Numero = '00004321'"),
                  c.aplicacao + "/C-" + c.aplicacao)
            << c.caso;
        // The document code still comes from the taker's set.
        EXPECT_EQ(valor("SELECT CODIGODOCUMENTO FROM DOCUMENTOP WHERE NUMERO = '00004321'"), "CTES") << c.caso;
    }
}

TEST_F(Titulo, TitlesThatCannotBeWritten) {
    struct Caso {
        const char* caso;
        std::function<void(db::CTeDemo&)> muda;
        QStringList esperado;
    };
    const QString gravacao = "Erro na gravação do Compromisso no Contas a Pagar: %1 não será considerado";
    // The first two cases lack a usable total ("15O.00" holds a letter O) and log the number. A
    // number of zeros is logged as 00000000. An empty emission date gives the date line.
    const Caso casos[] = {
        {"no total", [](db::CTeDemo& c) { c.vTPrest.clear(); },
         {"Nota Fiscal não possui duplicata: 00004321", gravacao.arg("00004321")}},
        {"a total that is not a number", [](db::CTeDemo& c) { c.vTPrest = "15O.00"; },
         {"Nota Fiscal não possui duplicata: 00004321", gravacao.arg("00004321")}},
        {"a CT-e number of zeros", [](db::CTeDemo& c) { c.numero = "0"; },
         {"Erro:Numero de Conhecimento de frete inválido", kFechamento.arg("00000000")}},
        {"an impossible emission date", [](db::CTeDemo& c) { c.emissao = QDateTime(); },
         {"Erro:Data de Emissão do Conhecimento de frete inválida -03:00", kFechamento.arg("00004321")}},
    };
    // No reinicia is needed: a refused case writes no row, which the count of 0 confirms each
    // time.
    for (const Caso& c : casos) {
        db::CTeDemo cte = cteBase();
        c.muda(cte);
        EXPECT_FALSE(gera(cte)) << c.caso;
        EXPECT_EQ(log.linhas, c.esperado) << c.caso;
        EXPECT_EQ(titulos(), 0) << c.caso;
    }

    // The same CT-e imported twice: the second is refused as already imported and the row count
    // stays as after the first.
    ASSERT_TRUE(gera(cteBase()));
    const int escritas = titulos();
    EXPECT_FALSE(gera(cteBase()));
    EXPECT_EQ(log.linhas, QStringList({"Nota Fiscal já foi importada: 00004321", gravacao.arg("00004321")}));
    EXPECT_EQ(titulos(), escritas);
}

TEST_F(Titulo, TitleFieldsTakenFromTheText) {
    struct Caso {
        const char* caso;
        QString nCT;
        QString serie; // empty: the tag is left out
        QString numero, serieGravada;
    };
    // The number is padded to 8, or keeps its last eight digits. The series is cut to three and
    // padded, or left blank when absent. An apostrophe from the file becomes a space: "12'4" is
    // written as "000012 4".
    const Caso casos[] = {
        {"three digits", "123", "1", "00000123", "1  "},
        {"more than eight digits keep the last eight", "1234567890", "12", "34567890", "12 "},
        {"series cut to three", "77", "1234", "00000077", "123"},
        {"series absent is blank", "55", "", "00000055", "   "},
        {"values from the file are quoted", "12'4", "';-", "000012 4", " ;-"},
    };
    for (const Caso& c : casos) {
        reinicia();
        db::CTeDemo cte = cteBase();
        cte.numero = c.nCT;
        QByteArray bytes = db::arquivoCTe({cte});
        // Edits the generated XML after arquivoCTe, which is why gera, building its own bytes, is
        // not used here. An empty series removes the tag.
        bytes.replace("<serie>1</serie>", c.serie.isEmpty() ? QByteArray() : ("<serie>" + c.serie.toUtf8() + "</serie>"));
        frete::LeitorCTe leitor(bytes, consulta, log.sink(), kPastaErro);
        frete::RegistroCTe r;
        ASSERT_TRUE(leitor.proximo(r));
        ASSERT_TRUE(frete::GeraCompromissoPagar(leitor.texto(), r, kCaminho, kProcessamento, log.sink())) << c.caso << qPrintable(log.linhas.join('\n'));
        EXPECT_EQ(valor("SELECT NUMERO || '|' || SERIE FROM DOCUMENTOP"), c.numero + "|" + c.serieGravada) << c.caso;
        // The log row carries the same cut number as the document, found exactly once.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM LOGTITULO WHERE NUMERO = '" + c.numero + "'"), 1) << c.caso;
    }
}

TEST_F(Titulo, LongHistoryIsCutIntoLinesOf55) {
    db::CTeDemo c = cteBase();
    c.destNome = "Supermercado d'Oeste " + QString(34, 'x') + "ABCDE";
    ASSERT_TRUE(gera(c));
    const QString limpo = "Supermercado d Oeste " + QString(34, 'x') + "ABCDE";
    EXPECT_EQ(valor("SELECT HISTORICO FROM DOCUMENTOP"), limpo.left(55));
    QStringList obs;
    for (const Linha& l : linhas("OBSERVACAOP"))
        obs << l.at("LINHA") + "=" + l.at("OBSERVACAO");
    EXPECT_EQ(obs, QStringList({"01=" + limpo.left(55), "02=ABCDE"}));
}

TEST_F(Titulo, CompanyWithoutDefaultAccountTakesTheSuppliersBank) {
    executa("DELETE FROM ContaPadrao");
    ASSERT_TRUE(gera(cteBase()));
    // With no default account the receiving bank is the supplier's collection bank 237. Agency and
    // account are blanks of 10 and 12.
    EXPECT_EQ(valor("SELECT BancoRecebimento || '|' || AgenciaRecebimento || '|' || ContaRecebimento FROM PARCELAP"),
              "237|" + QString(10, ' ') + "|" + QString(12, ' '));
}

// The default account's lookup failing with an error that ends the program
// (its table renamed by another connection): the box, and no title is
// written with the supplier's bank in its place.
TEST_F(Titulo, ADefaultAccountLookupThatEndsTheProgramWritesNoTitle) {
    // Another connection renames the table, so the title's lookup fails with "no such table".
    // Exactly one box reports it, and no title is written.
    outraEstacao()->execute("ALTER TABLE ContaPadrao RENAME TO ContaPadraoX");
    EXPECT_FALSE(gera(cteBase()));
    const QStringList caixas = mensagens();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains("no such table: ContaPadrao") && caixas[0].contains("Erro obtendo a Conta Bancária padrão da Empresa"))
        << qPrintable(caixas[0]);
    EXPECT_EQ(titulos(), 0);
}

TEST_F(Titulo, AFailurePartWayLeavesNoRowOfTheTitle) {
    // Each table written after DOCUMENTOP fails in turn. The refusal must roll back the rows
    // already inserted, leaving a count of 0.
    for (const char* tabela : {"DOCANEXOP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"}) {
        reinicia();
        auto trava = falhaAoInserir(tabela, "1");
        EXPECT_FALSE(gera(cteBase())) << tabela;
        EXPECT_EQ(titulos(), 0) << tabela;
        EXPECT_EQ(mensagens(), QStringList({core::kMsgRegistroBloqueado})) << tabela;
        EXPECT_EQ(log.linhas, QStringList({"Erro na gravação do Compromisso no Contas a Pagar: 00004321 não será considerado"})) << tabela;
        // The lock handle is released first, then the trigger FALHA and the attached database
        // trava are removed, so the next import runs without them.
        trava.reset();
        executa("DROP TRIGGER FALHA");
        executa("DETACH DATABASE trava");
        QFile::remove(pasta.filePath("trava.db"));
        // Once the lock is gone the same title goes in whole.
        EXPECT_TRUE(gera(cteBase())) << tabela;
        EXPECT_EQ(titulos(), 6) << tabela;
    }
}

// A lookup of the title that the database itself fails (here a table whose
// root page is overwritten) inside the import's transaction is thrown on
// without a box, for the import to end its batch once; the fatal box of the
// default account's lookup would end the program under the batch.
TEST_F(Titulo, ALookupTheDatabaseItselfFailsInsideTheImportIsThrownOnWithoutABox) {
    plat::Database& banco = core::gBancoDados();
    // The page size is read while the database is open; pages are numbered from 1. For example,
    // root page 3 at 4096 bytes starts at offset 8192.
    const int tamanho = conta("PRAGMA page_size");
    banco.close();
    const QString intacto = pasta.filePath("intacto.db");
    // An intact copy is kept so each table is damaged alone, starting from the same file.
    ASSERT_TRUE(QFile::copy(arquivo, intacto));
    // Each read by another lookup, in the order the title reads them.
    for (const char* tabela : {"UNIDADE", "Empresa", "PARAMPAGIXML", "ContaPadrao"}) {
        ASSERT_TRUE(QFile::remove(arquivo) && QFile::copy(intacto, arquivo));
        banco.open(conexao);
        // The root page is read with the database open, and the file is closed before it is
        // written over.
        const int raiz = conta(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabela));
        banco.close();
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(qint64(raiz - 1) * tamanho)) << tabela;
            ASSERT_EQ(f.write(QByteArray(tamanho, '\xa5')), tamanho) << tabela;
        }
        banco.open(conexao);
        banco.beginTrans();
        // Starts at Nenhuma, so an import that throws nothing fails the Danificada check.
        plat::FalhaBanco falha = plat::FalhaBanco::Nenhuma;
        try {
            gera(recebida());
        } catch (const plat::Erro& e) {
            falha = plat::falhaDoBanco(e);
        }
        EXPECT_EQ(falha, plat::FalhaBanco::Danificada) << tabela;
        // No box may appear, as the error is thrown on to the caller's transaction.
        EXPECT_EQ(mensagens(), QStringList()) << tabela;
        // The caller's transaction is rolled back and the damaged file closed before the next
        // table restores the copy.
        banco.rollback();
        banco.close();
    }
    // Leaves the database open and intact after the last damaged copy.
    ASSERT_TRUE(QFile::remove(arquivo) && QFile::copy(intacto, arquivo));
    banco.open(conexao);
}

} // namespace
