// The NF-e carrier change screen from menu 2.2.2: the candidates and their
// flags, select one and all, remove, cancel with both answers, "&Alterar"
// with an invoice it must skip, "&Fim", the printout and hostile text.

#include "core/aplicacao/Registro.h"
#include "core/servicos/Sql.h"
#include "dispatch/frmMovVQAxl.h"
#include "dispatch/Registro.h"
#include "platform/CaixaMascarada.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace teste;

namespace {

// Pads an invoice number with leading zeros to the ten digits the invoice tables store. For
// example, nf(6) gives "0000000006", and nf(1) + "-procNFe.xml" is the file name that the
// attachment rows and the grid's last column hold.
QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

// Each test starts from the same data. It has one company, the user's access, and status 'K' for
// the ROMNF function. It also has carrier 00009, client 00001, and six outgoing invoices with
// their NF-e files and attachment rows. The screen is then opened through the main window's menu
// entry.
class AlteraNFe : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        // The user's code is padded to fifteen characters, and the selection table later records
        // this same padded value as MATR_SELECAO.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        executa("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES ('01', 'MATRIZ  ', 'NFS', 'ROMNF', 'K')");
        // The carrier's CNPJ is stored as fifteen digits with a leading zero, while invoice 1's
        // XML carries fourteen. Invoice 1 is still expected with flag S, so the comparison gets
        // past that zero.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_CIDADE, AEMPR_ESTADO) "
                "VALUES ('T', '00009', 'NOVA', 'Nova Transportes Ltda.', '012345678000199', 'SAO PAULO', 'SP'), "
                "('C', '00001', 'MERCADO', 'Mercado Ltda.', '', 'CAMPINAS', 'SP')");
        pastaNFe = pasta.filePath("nfe");
        QDir().mkpath(pastaNFe);
        // 1 names the header's carrier, 2 another, 3's file is gone, 4's
        // does not parse, 5 was changed before, 6's carrier has no record.
        const struct {
            int n;
            const char* transp;
            const char* xml; // null: no file on disk
        } notas[] = {
            {1, "00009", "<transp><transporta><CNPJ>12345678000199</CNPJ></transporta></transp>"},
            {2, "00009", "<transp><transporta><CNPJ>99999999000199</CNPJ></transporta></transp>"},
            {3, "00009", nullptr},
            {4, "00009", "<transp><transporta>"},
            {5, "00009", "<transp><transporta><CNPJ>12345678000199</CNPJ></transporta></transp>"},
            {6, "00077", "<transp/>"},
        };
        // Each invoice's issue day is its own number, so invoice n is issued on day n of the
        // month. The date test relies on this to bound the list by days. All six carry flag 'K',
        // the status the permission row allows.
        for (const auto& n : notas) {
            executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                                   "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                                   "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('01', 'MATRIZ  ', 'S', '%1', '2024010%2', '20240101', '00000000', "
                                   "'K', 'C', '00001', '00', 'T', '%3')")
                        .arg(nf(n.n))
                        .arg(n.n)
                        .arg(n.transp));
            // The path is built even when no file is written. So invoice 3's attachment names a
            // file that does not exist, and invoice 3 never becomes a candidate.
            const QString caminho = QDir(pastaNFe).filePath(nf(n.n) + "-procNFe.xml");
            if (n.xml) {
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>") + n.xml +
                        "</infNFe></NFe></nfeProc>");
            }
            // Every invoice gets its return-NFe attachment row, including the ones whose file is
            // missing or does not parse.
            anexo(n.n, caminho, "ARQUIVO DA NFE DE RETORNO");
        }
        // A second attachment, of the carrier-change type, on invoice 5 is what the screen shows
        // as flag A.
        anexo(5, QDir(pastaNFe).filePath(nf(5) + "-trannfe.xml"), "ALTERACAO TRANSPORTADORA DA NFE");
        core::registraTelas();
        despacho::registraTelas();
        // Opens the screen from its menu item name; principal keeps the main window alive for the
        // whole test.
        tela = abrePelaPrincipal<despacho::frmMovVQAxl>(principal, QStringLiteral("mnuMovVqAxl"));
        ASSERT_NE(tela, nullptr);
    }
    void TearDown() override {
        // The main window goes first, before the base class takes down what it set up.
        principal.reset();
        TelaTeste::TearDown();
    }
    // Writes one attachment row for invoice n. The path goes through core::literalCaminho at width
    // 100, and the description is padded to 55 characters.
    void anexo(int n, const QString& caminho, const char* tipo) {
        executa("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF) VALUES ('01', 'MATRIZ  ', "
                "'S', '" + nf(n) + "', " + core::literalCaminho(caminho, 100) + ", '" + pad(tipo, 55) + "')");
    }
    // Column 2 of either grid holds the invoice number.
    QStringList notas(plat::Grade* g) const { return coluna(g, 2); }
    // Reads the selection table in number order. SkipEmptyParts turns an empty table into an empty
    // list instead of a list with one empty string.
    QStringList selecionadas() { return valor("SELECT GROUP_CONCAT(NUM_NOTA) FROM (SELECT NUM_NOTA FROM AuxGeraXmlNF ORDER BY 1)").split(',', Qt::SkipEmptyParts); }

    QString pastaNFe;
    std::unique_ptr<core::mdiMain> principal;
    despacho::frmMovVQAxl* tela = nullptr;
};

TEST_F(AlteraNFe, CandidatesSelectRemoveCancelChangeAndEnd) {
    tela->cmdConsultar->click();
    // Invoice 3, whose file is gone, and invoice 4, whose XML does not parse, are not candidates.
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(5), nf(6)}));
    // Column 12 is the carrier flag. It is S when the XML's CNPJ matches the header carrier
    // (invoice 1), N when it differs or is absent (2 and 6), and A when a change was recorded
    // before (5).
    EXPECT_EQ(coluna(tela->grdconsulta, 12), (QStringList{"S", "N", "A", "N"}));
    // A row joined with '|' holds, in order: the header fields, carrier T-00009 NOVA, and the
    // client with its city and state. Then come the flag, the raw issue date, the delivery
    // address, the file's full path and its bare name.
    EXPECT_EQ(linhas(*tela->grdconsulta, 1).first(), "01|MATRIZ  |" + nf(1) + "|01/01/2024|T|00009|NOVA|C|00001|MERCADO|CAMPINAS|SP|S|20240101|00|" +
                                                         QDir(pastaNFe).filePath(nf(1) + "-procNFe.xml") + "|" + nf(1) + "-procNFe.xml");

    // A double-click on a candidate moves it into the selection table, stamped with the file name,
    // the flag and the padded user code.
    duploClique(tela->grdconsulta, 1);
    EXPECT_EQ(selecionadas(), QStringList{nf(1)});
    EXPECT_EQ(valor("SELECT TRIM(ANEXO_ARQ) || '|' || TRANSP_IGUAL || '|' || MATR_SELECAO FROM AuxGeraXmlNF"),
              nf(1) + "-procNFe.xml|S|" + pad("ADMIN", 15));
    tela->cmdTodos->click();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(1), nf(2), nf(5), nf(6)}));
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{""});
    duploClique(tela->grdconsulta, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há Notas Fiscais para selecionar."});

    // Row 2 of the selection grid is invoice 2; removing it leaves 1, 5 and 6.
    duploClique(tela->grdconsultaT, 2);
    EXPECT_EQ(selecionadas(), (QStringList{nf(1), nf(5), nf(6)}));
    // The No answer keeps all three selected.
    dialogos.responde(plat::vbNo);
    tela->cmdCancela->click();
    EXPECT_EQ(selecionadas().size(), 3);
    EXPECT_EQ(dialogos.mensagens.back().texto, "As NFe selecionadas serão excluidas.\n\rDeseja prosseguir?");
    // Drains the confirmation text, so the next check of the message queue starts empty.
    mensagens();

    // 6 has no carrier record: it stays selected and is named; 1 and 5 change.
    tela->cmdAlterar->click();
    // The skipped invoices are reported in one message built by the screen's own mensagemPuladas.
    EXPECT_EQ(mensagens(), QStringList{despacho::frmMovVQAxl::mensagemPuladas({nf(6)})});
    EXPECT_EQ(selecionadas(), QStringList{nf(6)});
    // Each changed invoice gets its own -trannfe.xml file next to its NF-e file.
    EXPECT_TRUE(QFile::exists(QDir(pastaNFe).filePath(nf(1) + "-trannfe.xml")));
    EXPECT_TRUE(QFile::exists(QDir(pastaNFe).filePath(nf(5) + "-trannfe.xml")));
    // The candidate grid now holds 1, 2 and 5. Invoice 1 turned from S to A, invoice 2 stays N,
    // and invoice 6 is still in the selection.
    EXPECT_EQ(coluna(tela->grdconsulta, 12), (QStringList{"A", "N", "A"}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{nf(6)});

    dialogos.responde(plat::vbYes);
    tela->cmdTodos->click();
    tela->cmdCancela->click();
    EXPECT_TRUE(selecionadas().isEmpty());

    // There are four candidates again: 1, 2, 5 and 6.
    tela->cmdTodos->click();
    ASSERT_EQ(selecionadas().size(), 4);
    // "&Fim" empties the listed selection: here, the invoices from 2 on.
    tela->txtNFInicial->setText("2");
    tela->cmdConsultar->click();
    tela->cmdFim->click();
    // Only invoice 1, which lies outside the listed range, stays selected.
    EXPECT_EQ(selecionadas(), QStringList{nf(1)});
}

// Removing the one selected invoice leaves an empty selection while "&Alterar" stays enabled. A
// second removal then reports there is nothing to remove, and the button reports there is nothing
// to change.
TEST_F(AlteraNFe, ASelectionEmptiedByDoubleClicksHasNothingToChange) {
    tela->cmdConsultar->click();
    duploClique(tela->grdconsulta, 1);
    duploClique(tela->grdconsultaT, 1);
    EXPECT_TRUE(tela->cmdAlterar->isEnabled());
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há NF-e para excluir da seleção."});
    tela->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{"Não há Notas Fiscais para alterar."});
}

// Another connection holds an uncommitted update on the selection table while a removal is
// attempted. The removal is refused with the locked-record message, all four invoices stay
// selected, and the main window is still shown.
TEST_F(AlteraNFe, LockedRowWhileRemovingOne) {
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE AuxGeraXmlNF SET TIPO_NOTA = 'S'");
    duploClique(tela->grdconsultaT, 1);
    outra->rollback();
    EXPECT_EQ(mensagens(), QStringList{"Impossível gravar dados, Registro está bloqueado por outro usuário"});
    EXPECT_EQ(selecionadas().size(), 4);
    EXPECT_TRUE(principal->isVisible());
}

// Prints the whole selection sorted by issue date. The page holds six heading lines, then two
// lines per invoice.
TEST_F(AlteraNFe, PrintoutOfTheSelection) {
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    cliqueCabecalho(tela->grdconsultaT, 3); // newest first
    tela->cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    // The page model leaves blank lines out: two lines per invoice.
    ASSERT_EQ(l.size(), 6 + 2 * 4) << l.join("\n").toStdString();
    EXPECT_TRUE(l[1].startsWith("ALTERA TRANSPORTADORA DA NF-e")) << l[1].toStdString();
    // The filter echo shows the company range 00 to 99, and from column 64 "EMISSÃO: TODAS",
    // because both date boxes are empty.
    EXPECT_TRUE(l[2].startsWith("EMPRESA DE: 00 ATÉ 99")) << l[2].toStdString();
    EXPECT_EQ(l[2].mid(64).trimmed(), "EMISSÃO: TODAS");
    EXPECT_TRUE(l[4].startsWith("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA")) << l[4].toStdString();
    // The second heading line places CLIENTE at column 34 and MUNICÍPIO at column 100, matching
    // the detail lines below.
    EXPECT_EQ(l[5].indexOf("CLIENTE"), 34);
    EXPECT_EQ(l[5].indexOf("MUNICÍPIO"), 100);
    // Newest first puts invoice 6 on top. Carrier 00077 has no record, so "T-00077 -" is followed
    // by no name.
    EXPECT_EQ(l[6].trimmed(), "01 MATRIZ   " + nf(6) + " 06/01/2024 T-00077 -");
    // From column 34, "C-00001 - MERCADO" takes 17 characters. Then 100 - 34 - 17 = 49 blanks
    // bring CAMPINAS to column 100, and 131 - 100 - 8 = 23 more put the state at column 131.
    EXPECT_EQ(l[7].mid(34).trimmed(), "C-00001 - MERCADO" + QString(100 - 34 - 17, ' ') + "CAMPINAS" + QString(131 - 100 - 8, ' ') + "SP");
    // Invoice 5 follows on the next two lines.
    EXPECT_EQ(l[8].left(23).trimmed(), "01 MATRIZ   " + nf(5));
}

// The issue-date boxes are masked: empty, a box shows the mask and sets no
// limit; typed digits fill it and bound the candidates; a wrong date is refused.
TEST_F(AlteraNFe, DateBoxesShowTheMaskAndTypedDigitsFillIt) {
    // An empty masked box still shows its slashes and blanks, and it sets no limit on the first
    // query.
    for (QLineEdit* c : {tela->txtInicial, tela->txtFinal})
        EXPECT_EQ(plat::textoExibido(c), "  /  /    ") << c->objectName().toStdString();
    tela->cmdConsultar->click();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(5), nf(6)}));

    // informa confirms the box, and six digits get the year completed.
    informa(tela->txtInicial, "020124");
    EXPECT_EQ(plat::textoExibido(tela->txtInicial), "02/01/2024") << "the year completed";
    // digita types without confirming: four digits fill the day and month and leave the year's
    // mask showing.
    digita(tela->txtFinal, "0501");
    EXPECT_EQ(plat::textoExibido(tela->txtFinal), "05/01/    ");
    digita(tela->txtFinal, "05012024");
    EXPECT_EQ(plat::textoExibido(tela->txtFinal), "05/01/2024");
    // The box's text holds only the digits; the slashes exist only in what is displayed.
    EXPECT_EQ(tela->txtFinal->text(), "05012024");
    tela->cmdConsultar->click();
    // Days 2 to 5 keep invoices 2 and 5; invoices 3 and 4 are not candidates anyway.
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(2), nf(5)}));

    // February has no 31st, so the box is refused, and esperaAte waits for the focus to come back
    // to it.
    informa(tela->txtFinal, "31022024");
    EXPECT_EQ(mensagens(), QStringList{"Data inválida, formato incorreto"});
    EXPECT_TRUE(esperaAte([this] { return tela->txtFinal->hasFocus(); }));
}

TEST_F(AlteraNFe, HostileTextInEveryBoxChangesNothing) {
    tela->cmdConsultar->click();
    duploClique(tela->grdconsulta, 1);
    for (QLineEdit* c : tela->findChildren<QLineEdit*>())
        if (c->isVisible())
            c->setText("1' OR '1'='1");
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    tela->cmdAlterar->click();
    mensagens();
    EXPECT_EQ(selecionadas(), QStringList{nf(1)});
    EXPECT_FALSE(QFile::exists(QDir(pastaNFe).filePath(nf(1) + "-trannfe.xml")));
    EXPECT_TRUE(principal->isVisible());
    // With the company range starting at quoted text, the F2 invoice lookup finds no code.
    tela->txtEmpresaInicial->setText("9' OR '1'='1");
    tela->txtEmpresaFinal->setText("99");
    tela->txtUnidadeInicial->setText("");
    tela->txtUnidadeFinal->setText("ZZZZZZZZ");
    EXPECT_TRUE(consultaF2(tela->txtNFInicial).codigos.join(QString()).isEmpty());
    tela->txtEmpresaInicial->setText("00");
    // With the company range starting at 00, the lookup lists all six invoices, including 3 and 4
    // that the query leaves out. F3 lists five, because invoice 1 is selected.
    EXPECT_EQ(consultaF2(tela->txtNFInicial).codigos.size(), 6);
    EXPECT_EQ(consultaF2(tela->txtNFInicial, Qt::Key_F3).codigos.size(), 5) << "without the selected invoice";
}

} // namespace
