/*
 * Tests the screen that ties postal codes (CEP) to carriers in TranspCEPVQ, its range child screen
 * frmTabVQTCEPC, and the per-server SQL expressions they build. SetUp seeds an active status, two
 * carriers and five CEP rows with padded address columns. servido adds a served code, and servidos
 * reports every served code as "carrier:code,code;..." for comparison. On the main screen the
 * carrier is entered first and then the CEP, whose check formats the box, shows the address and
 * reloads the grid with that carrier's codes.
 */
#include "reference/frmTabVQTCEP.h"
#include "core/dialogos/frmBuscaCEP.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Grade.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using referencia::frmTabVQTCEP;
using referencia::frmTabVQTCEPC;
using namespace teste;

namespace {

class CEPTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // The carriers below carry status '01', which this row names as active.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')");
        for (const auto& [codigo, nome] : {std::pair{"00007", "Expresso Sete Ltda."}, {"00009", "Aviação Nove"}})
            executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES ('T', '%1', '%2', '01')")
                        .arg(codigo, pad(QString::fromUtf8(nome), 55)));
        const struct {
            int cep;
            const char* tipo;
            const char* rua;
            const char* complemento;
            const char* bairro;
            const char* cidade;
            const char* uf;
        } ceps[] = {
            {1001000, "Praça", "da Sé", "", "Sé", "São Paulo", "SP"},
            {1310100, "Avenida", "Paulista", "até 610 - lado par", "Bela Vista", "São Paulo", "SP"},
            {9999999, "Rua", "Noventa e Nove", "", "Centro", "Diadema", "SP"},
            {13052000, "Rodovia", "Anhanguera", "km 104", "Jardim Nova Mercedes", "Campinas", "SP"},
            {20040002, "Avenida", "Rio Branco", "", "Centro", "Rio de Janeiro", "RJ"},
        };
        // CEP is stored as a number, so 1001000 stands for the eight-digit 01001000.
        for (const auto& c : ceps)
            executa(QString("INSERT INTO CEP VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                        .arg(c.cep)
                        .arg(pad(QString::fromUtf8(c.rua), 80), pad(QString::fromUtf8(c.tipo), 20), pad(QString::fromUtf8(c.complemento), 60),
                             pad(QString::fromUtf8(c.bairro), 55), pad(QString::fromUtf8(c.cidade), 55), c.uf));
    }
    void servido(const char* transp, int cep, const char* obs = "", const char* data = "2026-01-10") {
        // The observation is padded to 80 and the user to 15, and the date gets a midnight time.
        executa(QString("INSERT INTO TranspCEPVQ VALUES ('T', '%1', %2, '%3', '%4', '%5 00:00:00')")
                    .arg(transp)
                    .arg(cep)
                    .arg(pad(QString::fromUtf8(obs), 80), pad("ADMIN", 15), data));
    }
    // Each carrier's codes: "00007:1001000,1310100;00009:20040002".
    QString servidos() {
        // The inner ORDER BY feeds rows sorted by carrier and code into group_concat, giving a
        // fixed string to compare.
        return valor("SELECT group_concat(t || ':' || c, ';') FROM (SELECT TRANSP AS t, group_concat(CEP, ',') AS c "
                     "FROM (SELECT * FROM TranspCEPVQ ORDER BY TRANSP, CEP) GROUP BY TRANSP ORDER BY TRANSP)");
    }
    static QString acoes(const frmTabVQTCEP& t) {
        return QString("%1%2%3%4").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                       t.cmdExcluir->isEnabled() ? "E" : "-", t.cmdCopia->isEnabled() ? "C" : "-");
    }
    static QString ceps(const plat::Grade& g) { return coluna(&g, 0).join("|"); }
};

// Empty and zero are refused as non-numeric. "12345678" passes that test and is shown as
// "12345-678", but it is not in CEP. A known code is shown zero-filled to eight digits with a
// dash, so 1310100 becomes "01310-100". Its address joins type with street, then complement,
// district, city and state with ", ", so an empty complement leaves ", ,". Focus goes to the
// observation on success and stays on the CEP otherwise.
TEST_F(CEPTest, ThePostalCodeCheckPadsShowsTheAddressAndReloadsTheGrid) {
    frmTabVQTCEP t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(linhas(*t.grdconsulta, 0), QStringList({"CEP||Observação|Ult. Atual.", ""}));
    informa(t.txtCodigoEmpresa, "7");
    ASSERT_TRUE(t.txtCEP->hasFocus());

    const struct {
        const char* digitado;
        QString mensagem;
        const char* caixa;
        const char* endereco;
    } casos[] = {
        {"", "Código inválido, deve ser numérico", "", ""},
        {"0", "Código inválido, deve ser numérico", "", ""},
        {"12345678", "CEP não cadastrado, verifique e corrija", "12345-678", ""},
        {"1310100", "", "01310-100", "Avenida Paulista, até 610 - lado par, Bela Vista, São Paulo, SP"},
        {"20040002", "", "20040-002", "Avenida Rio Branco, , Centro, Rio de Janeiro, RJ"},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCEP, c.digitado);
        EXPECT_EQ(dialogos.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList({c.mensagem})) << c.digitado;
        if (*c.caixa) {
            EXPECT_EQ(t.txtCEP->text(), c.caixa) << c.digitado;
        }
        EXPECT_EQ(t.lblDescCEP->text(), QString::fromUtf8(c.endereco)) << c.digitado;
        EXPECT_EQ(c.mensagem.isEmpty() ? t.txtObservacao->hasFocus() : t.txtCEP->hasFocus(), true) << c.digitado;
    }
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_EQ(referencia::digitosCEP(t.txtCEP), "20040002");

    // Each Enter past the number test shows the carrier's codes as they are now.
    servido("00007", 1310100, "de outra estação");
    informa(t.txtCEP, "1310100");
    EXPECT_EQ(ceps(*t.grdconsulta), "01310-100");
    EXPECT_EQ(acoes(t), "-AEC");
    EXPECT_EQ(t.txtObservacao->text(), "de outra estação");
}

TEST_F(CEPTest, AddChangeDeleteAndStepsInNumericOrder) {
    servido("00007", 13052000, "campinas");
    servido("00007", 1001000, "sé");
    servido("00009", 20040002, "rio");
    frmTabVQTCEP t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    informa(t.txtCEP, "9999999");
    ASSERT_EQ(acoes(t), "I---");
    digita(t.txtObservacao, "Diadema");
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    // The comparison yields 1 when DATAATUAL is today at midnight, so the date is checked without
    // fixing it in the test.
    EXPECT_EQ(valor("SELECT CEP || '|' || OBSERVACAO || '|' || (DATAATUAL = date('now', 'localtime') || ' 00:00:00') "
                    "FROM TranspCEPVQ WHERE CEP = 9999999"),
              "9999999|" + pad("Diadema", 80) + "|1");
    // The code is written as an integer value, not as text.
    EXPECT_EQ(valor("SELECT typeof(CEP) FROM TranspCEPVQ WHERE CEP = 9999999"), "integer");
    EXPECT_EQ(acoes(t), "-AEC");
    EXPECT_TRUE(t.txtObservacao->hasFocus());
    EXPECT_EQ(ceps(*t.grdconsulta), "01001-000|09999-999|13052-000") << "the check reloads the grid";

    digita(t.txtObservacao, "Diadema centro");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspCEPVQ WHERE CEP = 9999999"), pad("Diadema centro", 80));
    t.cmdExcluir->click();
    EXPECT_EQ(conta("SELECT count(*) FROM TranspCEPVQ WHERE CEP = 9999999"), 0);
    // After Excluir the CEP box keeps the deleted code and only Incluir is offered.
    EXPECT_EQ(t.txtCEP->text(), "09999-999");
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_EQ(ceps(*t.grdconsulta), "01001-000|13052-000");

    // Steps follow carrier and code as numbers: 01001000 < 01310100 < 09999999 < 13052000.
    servido("00007", 9999999);
    servido("00007", 1310100);
    // Next from carrier 7's last code 13052000 crosses to carrier 9's first code. Next from
    // carrier 9's last code wraps to carrier 7's first, and previous from the first wraps to the
    // last.
    const struct {
        const char* transp;
        const char* cep;
        bool anterior;
        const char* para;
    } passos[] = {
        {"7", "1001000", false, "00007 01310-100"}, {"7", "1310100", false, "00007 09999-999"},
        {"7", "9999999", false, "00007 13052-000"}, {"7", "13052000", false, "00009 20040-002"},
        {"9", "20040002", false, "00007 01001-000"}, {"7", "1001000", true, "00009 20040-002"},
        {"9", "20040002", true, "00007 13052-000"}, {"7", "13052000", true, "00007 09999-999"},
    };
    for (const auto& p : passos) {
        t.txtCodigoEmpresa->setText(p.transp);
        t.txtCEP->setText(p.cep);
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigoEmpresa->text() + " " + t.txtCEP->text(), p.para) << p.transp << " " << p.cep;
        EXPECT_EQ(acoes(t), "-AEC") << p.cep;
    }

    // Heading clicks: the code sorts by its hidden number, ascending first.
    informa(t.txtCodigoEmpresa, "7");
    t.txtCodigoEmpresa->setFocus();
    // The first click sorts ascending and the second descending.
    cliqueCabecalho(t.grdconsulta, 0);
    EXPECT_EQ(ceps(*t.grdconsulta), "01001-000|01310-100|09999-999|13052-000");
    cliqueCabecalho(t.grdconsulta, 0);
    EXPECT_EQ(ceps(*t.grdconsulta), "13052-000|09999-999|01310-100|01001-000");
    // A double-click puts the stored number into the box and checks it.
    duploClique(t.grdconsulta, 2);
    EXPECT_EQ(t.txtCEP->text(), "09999-999");
    EXPECT_EQ(t.lblDescCEP->text(), "Rua Noventa e Nove, , Centro, Diadema, SP");
    EXPECT_EQ(acoes(t), "-AEC");

    // F3: the codes any carrier serves, by state.
    const Consulta f3 = consultaF2(t.txtCEP, Qt::Key_F3);
    EXPECT_EQ(f3.titulo, "Selecione um CEP");
    QStringList sp = f3.codigos.mid(1);
    sp.sort();
    EXPECT_EQ(f3.codigos.value(0), "20040002") << "RJ before SP";
    EXPECT_EQ(sp, QStringList({"1001000", "13052000", "1310100", "9999999"}));
}

TEST_F(CEPTest, TheRangeScreenAddsOnlyTheMissingCodesWithTheirAddress) {
    servido("00007", 1310100, "já servido");
    servido("00009", 1001000);
    frmTabVQTCEP t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    informa(t.txtCEP, "1310100");
    // QPointer becomes null if the child screen is deleted.
    QPointer<frmTabVQTCEPC> c = static_cast<frmTabVQTCEPC*>(t.AbreTelaFilha());
    ASSERT_TRUE(ativaJanela(c));
    EXPECT_EQ(c->windowTitle(), "Associar CEP a Transportadora por faixa");
    EXPECT_TRUE(c->txtCEPInicial->hasFocus());

    // Both boxes empty: the range 0 to 0 holds no code.
    c->cmdIncluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Não existe informação para a faixa informada."}));
    c->cmdLimpar->click();

    // A reversed range is refused and changes nothing. For 1000000 to 9999999, carrier 7 gains
    // only the CEP codes it lacks, 1001000 and 9999999, while its own 1310100 and carrier 9's
    // 1001000 are untouched. Focus lands on cmdFim either way.
    const struct {
        const char* inicial;
        const char* final;
        QString mensagem;
        const char* depois;
    } faixas[] = {
        {"13052000", "1001000", "CEP inicial deverá ser menor ou igual a final. Verifique e corrija.", "00007:1310100;00009:1001000"},
        {"1000000", "9999999", "", "00007:1001000,1310100,9999999;00009:1001000"},
    };
    for (const auto& f : faixas) {
        dialogos.limpa();
        c->txtCEPInicial->setText(f.inicial);
        c->txtCEPFinal->setText(f.final);
        c->cmdIncluir->click();
        EXPECT_EQ(dialogos.textos(), f.mensagem.isEmpty() ? QStringList() : QStringList({f.mensagem})) << f.inicial;
        EXPECT_EQ(servidos(), f.depois) << f.inicial;
        EXPECT_TRUE(c->cmdFim->hasFocus());
    }
    EXPECT_EQ(c->txtCEPInicial->text(), "01000-000");
    // New rows get an observation of street, district, city and state joined by blanks and cut to
    // 80; this one is shorter and is stored unpadded.
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspCEPVQ WHERE TRANSP = '00007' AND CEP = 1001000"), "da Sé Sé São Paulo SP");
    // The code that was already served keeps its own observation.
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspCEPVQ WHERE CEP = 1310100"), pad("já servido", 80));

    // F2 in the final box: the chosen code comes back there and its Enter moves on.
    c->txtCEPFinal->setFocus();
    bool abriu = false;
    // Scripts the search dialog for when it opens: it searches for 20040002 and double-clicks that
    // row to pick it.
    quandoAbrir<core::frmBuscaCEP>([](core::frmBuscaCEP* d) {
        d->txtCEP->setText("20040002");
        d->cmdConsultar->click();
        duploClique(d->grdconsulta, 1);
    }, &abriu);
    QTest::keyClick(c->txtCEPFinal, Qt::Key_F2);
    EXPECT_TRUE(abriu);
    // Waits until focus reaches Incluir, the move that Enter in the final box makes.
    EXPECT_TRUE(esperaAte([&] { return c->cmdIncluir->hasFocus(); }));
    EXPECT_EQ(referencia::digitosCEP(c->txtCEPFinal), "20040002");
    EXPECT_EQ(c->txtCEPInicial->text(), "01000-000");

    // Excluir: asks with the count and removes this carrier's codes only.
    dialogos.limpa();
    // Sets the answer to the confirmation before the box appears.
    dialogos.responde(plat::vbYes);
    c->cmdExcluir->click();
    // The range 01000-000 to 20040-002 covers carrier 7's three codes 1001000, 1310100 and
    // 9999999, hence 3.
    EXPECT_EQ(dialogos.textos().value(0),
              "Existem 3 registros para os parâmetros informados.\n\rDeseja prosseguir com a exclusão?");
    EXPECT_EQ(servidos(), "00009:1001000");
    c->close();
}

// Each server builds the key as carrier plus the code zero-filled to eight digits, so '00007' and
// 1001000 give 0000701001000. The range screen's observation comes from trimmed address parts cut
// to 80. This plain TEST has no fixture teardown, so the dialect is set back to SQLITE by hand.
TEST(CEPNavegacao, TheCodeIsWrittenWithEightDigitsOnEveryServer) {
    const struct {
        const char* servidor;
        const char* expressao;
        const char* observacao;
    } casos[] = {
        {"SQLSERVER", "TRANSP + RIGHT(REPLICATE('0', 8) + CONVERT(VARCHAR(8), CEP), 8)",
         "SUBSTRING(RTrim(Endereco) + ' ' + RTrim(Bairro) + ' ' + RTrim(Cidade) + ' ' + UF,1,80)"},
        {"SYBASESRV", "TRANSP + RIGHT(REPLICATE('0', 8) + CONVERT(VARCHAR(8), CEP), 8)",
         "SUBSTRING(RTrim(Endereco) + ' ' + RTrim(Bairro) + ' ' + RTrim(Cidade) + ' ' + UF,1,80)"},
        {"ORACLE", "TRANSP || LPAD(TO_CHAR(CEP), 8, '0')",
         "SUBSTR(Trim(Endereco) || ' ' || Trim(Bairro) || ' ' || Trim(Cidade) || ' ' || UF,1,80)"},
        {"SYBASEANY", "TRANSP || RIGHT(REPEAT('0', 8) || CAST(CEP AS VARCHAR(8)), 8)",
         "SUBSTR(Trim(Endereco) || ' ' || Trim(Bairro) || ' ' || Trim(Cidade) || ' ' || UF,1,80)"},
        {"SQLITE", "TRANSP || printf('%08d', CEP)",
         "SUBSTR(Trim(Endereco) || ' ' || Trim(Bairro) || ' ' || Trim(Cidade) || ' ' || UF,1,80)"},
    };
    for (const auto& c : casos) {
        core::gServidorSQL = QString::fromLatin1(c.servidor);
        EXPECT_EQ(core::sqlConcatena("TRANSP", core::sqlZerosEsquerda("CEP", 8)), c.expressao) << c.servidor;
        EXPECT_EQ(frmTabVQTCEPC::expressaoObservacao(), c.observacao) << c.servidor;
    }
    core::gServidorSQL = "SQLITE";
}

} // namespace
