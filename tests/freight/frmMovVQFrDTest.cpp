// The invoice freight screen on real rows: the key checks and the three
// outcomes of the CT-e key, loading a CT-e by its key and from the list with
// the carrier as registered, the steps across companies and units, the
// clearing, both grids, the attachment box and the opener.

#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Sessao.h"
#include "freight/TelaFrete.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace teste;
using frete::frmMovVQFrD;

namespace {

class FreteNF : public TelaFreteTeste {};

TEST_F(FreteNF, KeyChecksRefuseWithTheirMessagesAndPadTheKey) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Despesas de Frete - ADMIN ("));
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* mensagem;
        const char* fica;
    } casos[] = {
        {t.txtEmpresa, " ", "Código de Empresa inválido. Corrija e tente novamente.", " "},
        {t.txtEmpresa, "03", "Não existem registros de despesas de frete de Notas Fiscais na Empresa informada, verifique e corrija", "03"},
        // Eight typed characters, cut to two by the check.
        {t.txtEmpresa, "0177'XYZ", "", "01"},
        {t.txtUnidade, "", "Código de Unidade inválido. Corrija e tente novamente.", ""},
        {t.txtUnidade, "CURITIBA", "Não existem registros de despesas de frete de Notas Fiscais na Empresa/Unidade informada, verifique e corrija",
         "CURITIBA"},
        {t.txtUnidade, "MATRIZ", "", "MATRIZ  "},
        {t.txtNF, "", "Nota Fiscal inválida. Corrija e tente novamente.", ""},
        {t.txtNF, "20001", "Não existe registro de despesas de frete para a Empresa/Unidade/Nota Fiscal informada, verifique e corrija",
         "0000020001"},
        {t.txtNF, "10001", "", "0000010001"},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(c.caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(dialogos.textos(), c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << c.digitado;
        if (!dialogos.mensagens.empty()) {
            EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation) << c.digitado;
        }
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.fica)) << c.digitado;
        EXPECT_EQ(c.caixa->hasFocus(), c.mensagem[0] != 0) << c.digitado;
    }
    EXPECT_TRUE(vermelho(t.lblEmpresa) && vermelho(t.lblUnidade) && vermelho(t.lblNF));
    EXPECT_TRUE(t.txtChaveDoc->hasFocus());
    // The invoice's description runs the year into "Cliente: ".
    EXPECT_EQ(t.lblDescNFF->text(), "Emissão: 10/03/2024Cliente: C-00002 MERCADO SJ");
    EXPECT_EQ(coluna(t.grdconsultaT, 0), QStringList({chaveCTe(1), chaveCTe(2)}));

    // Taking a key box again disarms the buttons and puts its label and
    // the later ones back, not the earlier ones.
    informa(t.txtChaveDoc, chaveCTe(2));
    EXPECT_EQ(acoes(t), "-AE-");
    t.txtUnidade->setFocus();
    esperaAte([&] { return t.txtUnidade->hasFocus(); });
    EXPECT_EQ(acoes(t), "----");
    EXPECT_TRUE(vermelho(t.lblEmpresa));
    EXPECT_FALSE(vermelho(t.lblUnidade) || vermelho(t.lblNF) || vermelho(t.lblChaveDoc));
}

TEST_F(FreteNF, TheCteKeyHasThreeOutcomes) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);

    // A blank key is a key: 44 blanks, new.
    dialogos.limpa();
    informa(t.txtChaveDoc, "");
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_EQ(t.txtChaveDoc->text(), QString(44, ' '));
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_EQ(t.manual(), "S");
    EXPECT_TRUE(t.txtNumDoc->hasFocus());

    // A typed row is loaded and may be changed or deleted.
    informa(t.txtChaveDoc, chaveCTe(2));
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_EQ(acoes(t), "-AE-");
    EXPECT_EQ(t.manual(), "S");
    EXPECT_EQ(t.txtNumDoc->text().trimmed(), "77");
    EXPECT_EQ(t.txtDataIni->text(), "12/03/2024");
    EXPECT_EQ(t.txtValorFrete->text(), "1.000,00");
    EXPECT_EQ(t.txtValorFreteF->text(), "999,00");
    EXPECT_EQ(t.txtNatOper->text(), "PRESTACAO DE SERVICO");
    EXPECT_EQ(t.txtObservacao->toPlainText(), "Obs");
    // The carrier with that CPF, as registered.
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00008");
    EXPECT_EQ(t.lblNomeEmpresa->text().trimmed(), "Jose Autonomo");
    EXPECT_EQ(t.lblCNPJCPFTransp->text().trimmed(), "12345678901");
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"PEDAGIO|10,00|10,00"}));

    // An imported row: the warning, loaded, only its deletion.
    dialogos.limpa();
    informa(t.txtChaveDoc, chaveCTe(1));
    EXPECT_EQ(dialogos.textos(), QStringList({"Conhecimento de frete importados só permite exclusão para casos de cancelamento."}));
    EXPECT_EQ(acoes(t), "---X");
    EXPECT_EQ(t.manual(), "N");
    EXPECT_EQ(t.txtValorFrete->text(), "150,00");
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"FRETE PESO|100,00|100,00", "GRIS|50,00|50,00"}));

    // In the check-only mode a typed key loads nothing and an imported one
    // loads without its warning.
    t.txtChaveDoc->setText(chaveCTe(2));
    dialogos.limpa();
    EXPECT_TRUE(t.ValidaChave(3, core::kModoVerifica));
    EXPECT_EQ(t.txtValorFrete->text(), "150,00");
    EXPECT_EQ(acoes(t), "-AE-");
    t.txtChaveDoc->setText(chaveCTe(1));
    t.txtValorFrete->setText("5");
    EXPECT_TRUE(t.ValidaChave(3, core::kModoVerifica));
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_EQ(t.txtValorFrete->text(), "150,00");
    EXPECT_EQ(acoes(t), "---X");
}

TEST_F(FreteNF, LoadingReplacesTheCarrierOrSaysItIsMissing) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    informa(t.txtChaveDoc, chaveCTe(1));
    // The CNPJ stored with a leading zero finds the registered carrier.
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00007");
    EXPECT_EQ(t.lblNomeEmpresa->text().trimmed(), "Rapido Sul Transportes Ltda");

    // From the list: the row's cells, then the key check loads the row.
    dialogos.limpa();
    duploClique(t.grdconsultaT, 2, 1);
    EXPECT_EQ(t.txtChaveDoc->text(), chaveCTe(2));
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00008");
    EXPECT_EQ(acoes(t), "-AE-");
    EXPECT_TRUE(vermelho(t.lblChaveDoc));
    EXPECT_TRUE(t.txtNumDoc->hasFocus());

    // A CNPJ no carrier has: empty code, the carrier check's message, both
    // labels cleared and the focus on the carrier box.
    notaConfirmada(t, "02", "CURITIBA", "30001");
    dialogos.limpa();
    digita(t.txtChaveDoc, chaveCTe(5));
    enter(t.txtChaveDoc);
    EXPECT_EQ(dialogos.textos(), QStringList({"Conhecimento de frete importados só permite exclusão para casos de cancelamento.",
                                              "Código de Transportadora inválido. Deve ser > 0 e < 99999"}));
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "");
    EXPECT_EQ(t.lblNomeEmpresa->text(), "");
    EXPECT_EQ(t.lblCNPJCPFTransp->text(), "");
}

TEST_F(FreteNF, FieldChecks) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    const QString hoje = QDate::currentDate().toString("ddMMyyyy");
    const QString amanha = QDate::currentDate().addDays(1).toString("ddMMyyyy");
    const struct {
        QLineEdit* caixa;
        QString digitado;
        const char* mensagem;
        QString fica;
    } casos[] = {
        {t.txtDataIni, hoje, "", hoje},
        {t.txtDataIni, "140324", "", "14032024"},
        {t.txtDataIni, amanha, "Data futura. Corrija e tente novamente.", amanha},
        {t.txtDataIni, "31022024", "Data inválida. Corrija e tente novamente.", "31022024"},
        {t.txtDataIni, "", "Data inválida. Corrija e tente novamente.", ""},
        {t.txtCodigoEmpresa, "7", "", "00007"},
        {t.txtCodigoEmpresa, "x", "Código de Transportadora inválido. Deve ser > 0 e < 99999", "x"},
        {t.txtCodigoEmpresa, "123", "Transportadora não cadastrada. Verifique e corrija", "00123"},
        {t.txtCodigoEmpresa, "9", "Atenção, Transportadora Inativa.", "00009"},
        {t.txtValorFrete, "922337203685477", "", "922.337.203.685.477,00"},
        {t.txtValorFrete, "922337203685477,01", "Valor inválido, verifique e corrija", "922337203685477,01"},
        {t.txtValorFrete, "-0,01", "Valor inválido, verifique e corrija", "-0,01"},
        {t.txtValorFrete, "abc", "Valor inválido, verifique e corrija", "abc"},
        {t.txtValorFreteF, "0", "", "0,00"},
        {t.txtValorFreteF, "1234,5", "", "1.234,50"},
        // The database's point is a decimal point when it comes last.
        {t.txtValorFreteF, "12.5", "", "12,50"},
        {t.txtValorFreteF, "1.234,5", "", "1.234,50"},
    };
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(c.caixa, c.digitado);
        EXPECT_EQ(dialogos.textos(), c.mensagem[0] ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}) << qPrintable(c.digitado);
        if (!dialogos.mensagens.empty()) {
            EXPECT_EQ(dialogos.mensagens[0].icone(), c.caixa == t.txtValorFrete ? 0 : plat::vbExclamation) << qPrintable(c.digitado);
        }
        EXPECT_EQ(c.caixa->text(), c.fica) << qPrintable(c.digitado);
    }
    // The inactive carrier passes: its name and CNPJ (its CPF is zeros).
    informa(t.txtCodigoEmpresa, "9");
    EXPECT_EQ(t.lblNomeEmpresa->text().trimmed(), "Parado Cargas");
    EXPECT_EQ(t.lblCNPJCPFTransp->text().trimmed(), "098765432000110");
    EXPECT_TRUE(t.txtValorFrete->hasFocus());
}

TEST_F(FreteNF, StepsByInvoiceAcrossCompaniesAndUnitsAndWrapsAround) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    auto chave = [&] { return t.txtEmpresa->text() + "|" + t.txtUnidade->text().trimmed() + "|" + t.txtNF->text(); };
    notaConfirmada(t, "01", "CDCAMPIN", "20001");
    QStringList proximos, anteriores;
    for (int i = 0; i < 4; ++i) {
        t.cmdProximo->click();
        proximos << chave();
    }
    EXPECT_EQ(proximos, QStringList({"01|MATRIZ|0000010001", "01|MATRIZ|0000010002", "02|CURITIBA|0000030001", "01|CDCAMPIN|0000020001"}));
    for (int i = 0; i < 4; ++i) {
        t.cmdAnterior->click();
        anteriores << chave();
    }
    EXPECT_EQ(anteriores, QStringList({"02|CURITIBA|0000030001", "01|MATRIZ|0000010002", "01|MATRIZ|0000010001", "01|CDCAMPIN|0000020001"}));
    // The first row the server gives of the invoice, its list, its carrier,
    // and the key box to confirm it.
    t.cmdProximo->click();
    EXPECT_EQ(t.txtChaveDoc->text(), chaveCTe(1));
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00007");
    EXPECT_EQ(coluna(t.grdconsultaT, 0), QStringList({chaveCTe(1), chaveCTe(2)}));
    EXPECT_TRUE(t.txtChaveDoc->hasFocus());
    EXPECT_EQ(acoes(t), "----");
    EXPECT_TRUE(t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled());
    // A key typed without Enter steps as the key check pads it: company and
    // unit blank-filled, apostrophes made blanks, the invoice zero-filled.
    t.txtEmpresa->setText("1");
    t.txtUnidade->setText("MA'Z");
    t.txtNF->setText("77");
    EXPECT_EQ(contaInstrucoes({"'1 MA Z    S0000000077'"}, [&] { t.cmdProximo->click(); }), std::vector<int>{1});
}

TEST_F(FreteNF, ClearingEmptiesTheBoxesAndBothGrids) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    informa(t.txtChaveDoc, chaveCTe(2));
    t.cmdLimpar->click();
    for (QLineEdit* c : {t.txtEmpresa, t.txtUnidade, t.txtNF, t.txtChaveDoc, t.txtNumDoc, t.txtDataIni, t.txtNatOper, t.txtArqLog})
        EXPECT_EQ(c->text(), "") << qPrintable(c->objectName());
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00000");
    EXPECT_EQ(t.txtValorFrete->text(), "0.00");
    EXPECT_EQ(t.txtValorFreteF->text(), "0.00");
    EXPECT_EQ(t.txtObservacao->toPlainText(), "");
    EXPECT_EQ(t.lblDescNFF->text() + t.lblNomeEmpresa->text() + t.lblCNPJCPFTransp->text(), "");
    EXPECT_EQ(t.manual(), "");
    EXPECT_FALSE(vermelho(t.lblEmpresa) || vermelho(t.lblChaveDoc));
    EXPECT_EQ(acoes(t), "----");
    for (plat::Grade* g : {t.grdconsulta, t.grdconsultaT}) {
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(linhas(*g).join("").remove('|'), "");
    }
    EXPECT_EQ(t.grdconsultaT->TextMatrix(0, 5), "Transportadora");
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, 0), "Tipo de Despesa");
    EXPECT_TRUE(t.txtEmpresa->hasFocus());
}

TEST_F(FreteNF, BothGridsFillMeasureAndShareOneSortToggle) {
    cte("01", "MATRIZ", 10001, "S", chaveCTe(6), "78", "012345678000195", "rapido minusculas", "999.00", "999.00",
        "2024-03-13 00:00:00");
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    plat::Grade& g = *t.grdconsultaT;
    EXPECT_EQ(linhas(g).replaceInStrings(QRegularExpression(" +\\|"), "|"), QStringList({
                             chaveCTe(1) + "|4321|14/03/2024|T|00007|Nome gravado na importacao|150,00|120,00|PRESTACAO DE SERVICO||20240314|150,00|120,00",
                             chaveCTe(2) + "|77|12/03/2024|T|00008|Jose|1.000,00|999,00|PRESTACAO DE SERVICO||20240312|1000,00|999,00",
                             chaveCTe(6) + "|78|13/03/2024|T|00007|rapido minusculas|999,00|999,00|PRESTACAO DE SERVICO||20240313|999,00|999,00",
                         }));
    EXPECT_EQ(g.FixedCols(), 1);
    // Column 5 takes what the others leave of the width less 400 twips; the
    // hidden keys have none.
    int soma = 0;
    for (int c = 0; c < 13; ++c)
        soma += g.ColWidth(c);
    EXPECT_EQ(soma, g.width() * plat::kTwipsPorPixel - 400);
    EXPECT_EQ(g.ColWidth(10) + g.ColWidth(11) + g.ColWidth(12), 0);

    // Numbers ascend first (1.000,00 after 999,00), then the toggle flips.
    cliqueCabecalho(&g, 6);
    EXPECT_EQ(coluna(&g, 6), QStringList({"150,00", "999,00", "1.000,00"}));
    cliqueCabecalho(&g, 6);
    EXPECT_EQ(coluna(&g, 6), QStringList({"1.000,00", "999,00", "150,00"}));
    // Text descends first, case-sensitive: lower case after upper case.
    cliqueCabecalho(&g, 5);
    EXPECT_EQ(coluna(&g, 5).replaceInStrings(QRegularExpression(" +$"), ""),
              QStringList({"rapido minusculas", "Nome gravado na importacao", "Jose"}));
    // The date after three sorts: descending.
    cliqueCabecalho(&g, 2);
    EXPECT_EQ(coluna(&g, 2), QStringList({"14/03/2024", "13/03/2024", "12/03/2024"}));
    // The components grid shares the toggle: after four sorts its value
    // column ascends, and then its text ascends too.
    informa(t.txtChaveDoc, chaveCTe(1));
    cliqueCabecalho(t.grdconsulta, 1);
    EXPECT_EQ(coluna(t.grdconsulta, 1), QStringList({"50,00", "100,00"}));
    cliqueCabecalho(t.grdconsulta, 0);
    EXPECT_EQ(coluna(t.grdconsulta, 0), QStringList({"FRETE PESO", "GRIS"}));
    // Its first column takes the width less 400 twips and the value column.
    EXPECT_EQ(t.grdconsulta->ColWidth(0) + t.grdconsulta->ColWidth(1), t.grdconsulta->width() * plat::kTwipsPorPixel - 400);
    EXPECT_EQ(t.grdconsulta->ColWidth(2), 0);

    // An invoice whose customer is missing lists nothing and keeps its label.
    executa("DELETE FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'");
    t.CarregaGradeCTe();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
    EXPECT_EQ(t.lblDescNFF->text(), "Emissão: 10/03/2024Cliente: C-00002 MERCADO SJ");
}

TEST_F(FreteNF, ComponentsDoubleClickWithoutATypedCte) {
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t);
    informa(t.txtChaveDoc, chaveCTe(1));
    dialogos.limpa();
    duploClique(t.grdconsulta, 1);
    EXPECT_EQ(dialogos.textos(), QStringList({"Conhecimento de frete importado só permite exclusão por cancelamento."}));
    EXPECT_TRUE(t.txtChaveDoc->hasFocus());
    t.cmdLimpar->click();
    dialogos.limpa();
    duploClique(t.grdconsulta, 1);
    EXPECT_EQ(dialogos.textos(), QStringList({"Selecione o conhecimento de frete."}));
}

TEST_F(FreteNF, AttachmentBoxUsesTheDialogAndTheRememberedFolder) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.path() + "/conhecimento.pdf";
    QFile(arquivo).open(QIODevice::WriteOnly);
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoDespesasFrete, pasta.path() + "/");

    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(t.pastaLembrada(), pasta.path() + "/");
    notaConfirmada(t);
    informa(t.txtChaveDoc, chaveCTe(2));

    // A chosen file: its path, and the first enabled action takes the focus.
    dialogos.respondeArquivo(arquivo);
    QTest::mouseDClick(t.txtArqLog, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1u);
    EXPECT_EQ(dialogos.pedidos[0].pastaInicial, pasta.path() + "/");
    EXPECT_EQ(dialogos.pedidos[0].filtro, "Todos os Arquivos (*)");
    EXPECT_EQ(t.txtArqLog->text(), arquivo);
    EXPECT_TRUE(t.cmdAlterar->hasFocus());

    // A cancel leaves the box; Enter still moves on.
    t.txtArqLog->setFocus();
    dialogos.respondeArquivo(QString());
    enter(t.txtArqLog);
    EXPECT_EQ(dialogos.pedidos.size(), 2u);
    EXPECT_EQ(t.txtArqLog->text(), arquivo);
    EXPECT_TRUE(t.cmdAlterar->hasFocus());
    // Ctrl+K moves on without the dialog.
    t.txtArqLog->setFocus();
    QTest::keyClick(t.txtArqLog, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(dialogos.pedidos.size(), 2u);
    EXPECT_TRUE(t.cmdAlterar->hasFocus());
}

TEST_F(FreteNF, ARelativeRememberedFolderIsNotUsed) {
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoDespesasFrete, "servidor/anexos/");
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(t.pastaLembrada(), "");
}

TEST_F(FreteNF, TheOpenerGetsTheExactPathAndRunsNothingElse) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.path() + "/nota 'fiscal\" ;rm -rf x.pdf";
    ASSERT_TRUE(QFile(arquivo).open(QIODevice::WriteOnly));
    cte("01", "MATRIZ", 10002, "S", chaveCTe(7), "79", "012345678000195", "Rapido", "1.00", "1.00", "2024-03-13 00:00:00",
        QString(arquivo).replace("'", "''"));
    QStringList abertos;
    plat::defineAbridorDocumentos([&](const QString& c) {
        abertos << c;
        return true;
    });
    frmMovVQFrD t;
    ASSERT_TRUE(ativaJanela(&t));
    notaConfirmada(t, "01", "MATRIZ", "10002");
    ASSERT_EQ(t.grdconsultaT->TextMatrix(2, 0), chaveCTe(7));
    t.grdconsultaT->scrollTo(t.grdconsultaT->model()->index(1, 9));
    duploClique(t.grdconsultaT, 2, 9);
    EXPECT_EQ(abertos, QStringList({arquivo}));
    EXPECT_TRUE(t.txtNumDoc->hasFocus());
    // A row without attachment opens nothing and empties the box.
    t.txtArqLog->setText("x");
    duploClique(t.grdconsultaT, 1, 9);
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(t.txtArqLog->text(), "");
    // A path that is gone is told, not opened.
    QFile::remove(arquivo);
    dialogos.limpa();
    duploClique(t.grdconsultaT, 2, 9);
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(dialogos.textos(), QStringList({"Anexo do histórico se encontra em local inválido, verifique e corrija."}));
    plat::defineAbridorDocumentos({});
}

} // namespace
