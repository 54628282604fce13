// Sending invoices' NF-e XML to the carriers, from menu item 2.9: which
// invoices are candidates, the shared selection, the queued messages column
// by column and byte for byte, and the printout.

#include "core/aplicacao/Registro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "delivery/CaixaSaida.h"
#include "delivery/frmMovVQNfEt.h"
#include "delivery/Registro.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QLineEdit>
#include <QPushButton>

using namespace teste;

namespace {

// Invoice numbers as the grids show them, zero-padded to 10 digits.
const QString n1 = "0000000001", n2 = "0000000002", n7 = "0000000007";

// Fixture for menu item 2.9. The user ADMIN has a mail address and SEMEMAIL a blank one; both are
// granted company 01 only. Six invoices cover each reason for being a candidate or not. The
// screens are registered at the end so abre can open the screen through the main window.
class EnvioNFe : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // E-mail addresses are padded to their stored width of 50, and registrations to 15.
        executa("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES ('" + pad("ADMIN", 15) +
                "', 'Ana Expedição', '" + pad("ana@dist.com.br", 50) + "'), ('" + pad("SEMEMAIL", 15) + "', 'Sem Endereço', '" +
                pad("", 50) + "')");
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "'), ('01', '" +
                pad("SEMEMAIL", 15) + "')");
        // The doubled apostrophe stores one apostrophe. The assertions show this legal name in the
        // message subject as "D'Oeste".
        executa("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV) VALUES ('01', 'MATRIZ  ', "
                "'Distribuidora D''Oeste Ltda.', 'MATRIZ'), ('02', 'FILIAL  ', 'Outra Ltda.', 'FILIAL')");
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_CIDADE, AEMPR_ESTADO) VALUES "
                "('T', '00001', 'RAPIDO', 'Rápido Transportes Ltda.', 'SAO PAULO', 'SP'), "
                "('T', '00002', 'DUPLO', 'Duplo Cargas Ltda.', 'SAO PAULO', 'SP'), "
                "('T', '00003', 'NEGADO', 'Negado Ltda.', 'SAO PAULO', 'SP'), "
                "('C', '00001', 'MERCADO D''OESTE', 'Mercado D''Oeste Ltda.', 'SANTA BARBARA D''OESTE', 'SP')");
        // Only addresses identified as NFE-ENVIO01 with access S count. Carrier 00001's COBRANCA
        // address is never listed. Carrier 00002 has two valid addresses, so its invoice appears
        // twice, and carrier 00003's only address has access N.
        executa("INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_IDENTIFICA, AMAIL_ACESSO, AMAIL_E_MAIL_WWW) VALUES "
                "('T', '00001', '" + pad("NFE-ENVIO01", 20) + "', 'S', 'nfe@rapido.com.br'), "
                "('T', '00001', '" + pad("COBRANCA", 20) + "', 'S', 'cobra@rapido.com.br'), "
                "('T', '00002', '" + pad("NFE-ENVIO01", 20) + "', 'S', 'a@duplo.com.br'), "
                "('T', '00002', '" + pad("NFE-ENVIO01", 20) + "', 'S', 'b@duplo.com.br'), "
                "('T', '00003', '" + pad("NFE-ENVIO01", 20) + "', 'N', 'x@negado.com.br')");
        // Item weights: A weighs 1.5 and B weighs 2. With 10 of A and 1000 of B per invoice, each
        // invoice weighs 15 + 2000 = 2015, which shows as "2.015,000".
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_PESO) VALUES ('" + pad("A", 16) + "', 1.5), ('" + pad("B", 16) + "', 2)");
        // 1 and 2 qualify (2 through two addresses); 3 has its address out of
        // use, 4 no XML, 5 no authorisation, 6 a company the user may not see.
        const struct {
            const char* empresa;
            int nota;
            const char* transp;
            const char* auto_;
            bool xml;
        } notas[] = {{"01", 1, "00001", "20240105", true},  {"01", 2, "00002", "20240106", true},
                     {"01", 3, "00003", "20240106", true},  {"01", 4, "00001", "20240106", false},
                     {"01", 5, "00001", "00000000", true},  {"02", 6, "00001", "20240106", true}};
        // Each invoice gets a header, two lines and, when xml is set, an attachment row pointing
        // at its NF-e file.
        for (const auto& n : notas) {
            const QString nf = QStringLiteral("%1").arg(n.nota, 10, 10, QLatin1Char('0'));
            // Company 02 lives in unit FILIAL; the rest lives in MATRIZ. Units are padded to 8.
            const QString unidade = QString::fromLatin1(n.empresa) == "01" ? "MATRIZ  " : "FILIAL  ";
            // The emission day is the invoice number modulo 10, so invoice 1 is emitted on
            // 20240101. Authorisation "00000000" marks invoice 5 as not authorised.
            executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                                   "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                                   "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('%1', '%2', 'S', '%3', '2024010%4', '%5', '00000000', 'K', "
                                   "'C', '00001', '00', 'T', '%6')")
                        .arg(n.empresa, unidade, nf)
                        .arg(n.nota % 10)
                        .arg(n.auto_, n.transp));
            // Item codes are padded to 16 to match ENGAITCD.
            for (const auto& [linha, item, qtd] : {std::tuple{"001", "A", 10}, std::tuple{"002", "B", 1000}})
                executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                       "ANFLN_PRODUTO, ANFLN_QTD_ENTR) VALUES ('%1', '%2', 'S', '%3', '%4', '%5', %6)")
                            .arg(n.empresa, unidade, nf, linha, pad(item, 16))
                            .arg(qtd));
            if (n.xml)
                executa(QStringLiteral("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF) "
                                       "VALUES ('%1', '%2', 'S', '%3', '%4', '%5')")
                            .arg(n.empresa, unidade, nf, pad("/nfe/" + nf + "-procNFe.xml", 100), pad("ARQUIVO DA NFE DE RETORNO", 55)));
        }
        core::registraTelas();
        entrega::registraTelas();
    }
    void abre() {
        // Opens the screen by its menu item and stops the test if nothing opened.
        tela = abrePelaPrincipal<entrega::frmMovVQNfEt>(principal, QStringLiteral("mnuMovVqNfEt"));
        ASSERT_NE(tela, nullptr);
    }
    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }
    // Column 2 of a grid holds the invoice number.
    QStringList notas(plat::Grade* g) const { return coluna(g, 2); }
    // AuxEnvioENF is the selection table shared between stations; one row per selected invoice.
    int selecionadas() { return conta("SELECT COUNT(*) FROM AuxEnvioENF"); }

    std::unique_ptr<core::mdiMain> principal;
    entrega::frmMovVQNfEt* tela = nullptr;
};

// Invoice 1 lists once. Invoice 2 lists once per address of its carrier. Invoices 3 to 6 are
// filtered out.
TEST_F(EnvioNFe, CandidatesSelectionAndTheSharedWorkTable) {
    abre();
    tela->cmdConsultar->click();
    // Invoice 2 once per address of its carrier; 3 to 6 never.
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2, n2}));
    // The row also carries hidden columns: the item count, the raw weight, the raw dates and the
    // delivery address code. Together these cover the 22 fields joined here.
    EXPECT_EQ(linhas(*tela->grdconsulta, 1).first(),
              "01|MATRIZ  |" + n1 + "|01/01/2024|00/00/0000|T|00001|RAPIDO|C|00001|MERCADO D'OESTE|SANTA BARBARA D'OESTE|SP|2|2.015,000|"
              "nfe@rapido.com.br|" + pad("/nfe/" + n1 + "-procNFe.xml", 100) + "|20240101|00000000|2|2015,000|00");
    // The selection grid starts with one blank row, and sending stays off until something is
    // selected.
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""});
    EXPECT_TRUE(tela->cmdTodos->isEnabled());
    EXPECT_FALSE(tela->cmdGeraEmail->isEnabled());

    // Double-clicking a candidate moves its invoice into the selection. The two grids keep the
    // same widths for columns 0 to 16.
    duploClique(tela->grdconsulta, 1);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n2, n2}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{n1});
    for (int c = 0; c <= 16; ++c)
        EXPECT_EQ(tela->grdconsulta->ColWidth(c), tela->grdconsultaT->ColWidth(c)) << c;
    EXPECT_TRUE(tela->cmdGeraEmail->isEnabled() && tela->cmdImprimir->isEnabled() && tela->cmdCancela->isEnabled());

    // Another station selects invoice 2 after this one listed it: "Seleciona
    // Todos" works on the listed rows and the table keeps one row per invoice.
    outraEstacao()->execute("INSERT INTO AuxEnvioENF VALUES ('01', 'MATRIZ  ', 'S', '" + n2 + "')");
    tela->txtNFInicial->setText("9");
    tela->cmdTodos->click();
    // The count of 2 shows the duplicate was not added: invoices 1 and 2, one row each.
    EXPECT_EQ(selecionadas(), 2);
    // The selection grid applies the same number range, so "9" onwards shows nothing though two
    // invoices are selected.
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""}) << "invoice 9 onwards";
    tela->txtNFInicial->setText("");
    tela->cmdConsultar->click();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{n1, n2, n2}));
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{""});
    EXPECT_FALSE(tela->cmdTodos->isEnabled());

    // The selection keeps only company, unit and number ranges.
    tela->txtCodigoEmpresaInicial->setText("00009");
    tela->txtCodigoEmpresaFinal->setText("00009");
    tela->cmdConsultar->click();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{n1, n2, n2}));

    // Removing one; the heading row only sorts (the invoice numbers
    // descending) and removes nothing.
    duploCliqueCabecalho(tela->grdconsultaT, 2);
    EXPECT_EQ(selecionadas(), 2);
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{n2, n2, n1}));
    // Removing row 1 (invoice 2) takes out both of its address rows.
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{n1});
    EXPECT_TRUE(mensagens().isEmpty());

    // Cancel asks nothing and empties what the grid lists.
    tela->cmdCancela->click();
    EXPECT_EQ(selecionadas(), 0);
    EXPECT_TRUE(mensagens().isEmpty());
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há NF a retirar da seleção."});

    // Limpar hides the candidate grid, resets the carrier code to "00000" and re-enables the
    // query.
    tela->cmdLimpar->click();
    EXPECT_TRUE(tela->grdconsulta->isHidden());
    EXPECT_EQ(tela->txtCodigoEmpresaInicial->text(), "00000");
    EXPECT_TRUE(tela->cmdConsultar->isEnabled());
}

// The other connection updates every selection row inside an open transaction, so this station's
// delete meets a lock. It gets the lock message and keeps both rows. The screen stays usable, and
// the same removal succeeds after the rollback.
TEST_F(EnvioNFe, LockedRowWhileRemovingOneIsToldAndTheGridsRefill) {
    abre();
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    ASSERT_EQ(selecionadas(), 2);
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE AuxEnvioENF SET TIPO_NOTA = 'S'");
    duploClique(tela->grdconsultaT, 1);
    outra->rollback();
    EXPECT_EQ(mensagens(), QStringList{"Impossível gravar dados, Registro está bloqueado por outro usuário"});
    EXPECT_EQ(selecionadas(), 2);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(tela->cmdConsultar->isEnabled());
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(selecionadas(), 1);
}

// Column 15 is the e-mail address. The descending click fixes the order that the queued rows must
// follow.
TEST_F(EnvioNFe, SendingQueuesOneRowPerListedRowThenFreesTheInvoice) {
    abre();
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    cliqueCabecalho(tela->grdconsultaT, 15); // descending: nfe@, b@, a@
    // Three messages of one company to one customer: each legal name read once.
    const std::vector<int> leituras =
        contaInstrucoes({"FROM VIEWEMPUNIDS", "AEMPR_RAZAO_SOCIAL AS NOME"}, [this] { tela->cmdGeraEmail->click(); });
    EXPECT_EQ(leituras, (std::vector<int>{1, 1}));
    EXPECT_TRUE(mensagens().isEmpty());
    // Sending empties the selection and refills the candidates. The sent invoices are listed
    // again, and focus moves to cmdFim.
    EXPECT_EQ(selecionadas(), 0);
    // Sent invoices are candidates again.
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2, n2}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""});
    EXPECT_TRUE(tela->cmdFim->hasFocus());

    // One row per grid row, in the grid's order, one moment for all.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRIM(PARA), ',') FROM (SELECT PARA FROM GRLAEVML ORDER BY ROWID)"),
              "nfe@rapido.com.br,b@duplo.com.br,a@duplo.com.br");
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT DATAENVIO) FROM GRLAEVML"), 1);
    // Positions 18 and 19 of the stored moment are its seconds, stored as 00.
    EXPECT_EQ(valor("SELECT SUBSTR(DATAENVIO, 18, 2) FROM GRLAEVML"), "00");

    const QString onde = " FROM GRLAEVML WHERE PARA = 'nfe@rapido.com.br'";
    // Each column comes back padded to its width, for example 250 for PARA and 2000 for MENSAGEM.
    // The expected values are compared position by position.
    const QStringList larguras = {"DE", "DENOME", "PARA", "PARANOME", "COPIAESC", "COPIA", "ASSUNTO", "MENSAGEM", "ANEXO1", "ANEXO2",
                                  "DOCUMENTO", "NUMERO"};
    const QStringList esperado = {
        pad("ana@dist.com.br", 50),
        pad("Ana Expedição", 40),
        pad("nfe@rapido.com.br", 250),
        pad("RAPIDO", 40),
        pad("", 250),
        pad("", 250),
        pad("Distribuidora D'Oeste Ltda. NF-e: " + n1, 80),
        pad("\nEnviando em anexo o xml da NF-e: " + n1 +
                "\n\nDestinatario: Mercado D'Oeste Ltda. Município: SANTA BARBARA D'OESTE UF: SP\nData de Emissão: 01/01/2024\n"
                "Nro. de Itens:                 2\nPeso Estimado:         2.015,000 ",
            2000),
        pad("/nfe/" + n1 + "-procNFe.xml", 150),
        pad("", 150),
        pad("", 10),
        pad("", 10),
    };
    for (int i = 0; i < larguras.size(); ++i)
        EXPECT_EQ(valor("SELECT " + larguras[i] + onde), esperado[i]) << larguras[i].toStdString();
    // DATAEFE stays null on a newly queued row.
    EXPECT_EQ(valor("SELECT COUNT(*)" + onde + " AND DATAEFE IS NULL"), "1");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAEVML"), 3);
}

// Two stations sending the same selection: an invoice another station sent
// since this grid was filled is not sent again; every address of the
// invoices left gets its message.
TEST_F(EnvioNFe, AnInvoiceAnotherStationSentMeanwhileIsNotSentAgain) {
    // The other station removes invoice 1 after this grid was filled. Sending queues only invoice
    // 2's two addresses and still empties the selection.
    abre();
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    ASSERT_EQ(notas(tela->grdconsultaT), (QStringList{n1, n2, n2}));
    outraEstacao()->execute("DELETE FROM AuxEnvioENF WHERE NUM_NOTA = '" + n1 + "'");
    tela->cmdGeraEmail->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRIM(PARA), ',') FROM (SELECT PARA FROM GRLAEVML ORDER BY PARA)"), "a@duplo.com.br,b@duplo.com.br");
    EXPECT_EQ(selecionadas(), 0);
}

TEST_F(EnvioNFe, AFailedInsertLeavesTheInvoiceSelected) {
    abre();
    tela->cmdConsultar->click();
    // The first double-click selects invoice 1. The second hits the new first row, invoice 2,
    // which selects both of its rows' invoice once.
    duploClique(tela->grdconsulta, 1);
    duploClique(tela->grdconsulta, 1);
    ASSERT_EQ(selecionadas(), 2);
    // The second message (invoice 2) fails: invoice 1 has gone, 2 stays.
    executa("CREATE TEMP TRIGGER FALHA BEFORE INSERT ON GRLAEVML WHEN NEW.PARA LIKE 'a@duplo%' BEGIN SELECT RAISE(ABORT, 'falha'); END");
    tela->cmdGeraEmail->click();
    // The failure shows one dialog. Invoice 2 stays selected, and none of its messages remains
    // queued.
    EXPECT_EQ(dialogos.textos().size(), 1) << dialogos.textos().join("/").toStdString();
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA) FROM AuxEnvioENF"), n2);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRIM(PARA)) FROM GRLAEVML"), "nfe@rapido.com.br");
}

TEST_F(EnvioNFe, ASenderWithoutAddressQueuesNothing) {
    // entra logs in as SEMEMAIL, whose address is blank. Sending refuses with a message, queues
    // nothing and keeps the selection.
    entra({.matricula = "SEMEMAIL"});
    abre();
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    tela->cmdGeraEmail->click();
    EXPECT_EQ(mensagens(), QStringList{"Usuário não possui email cadastrado, verifique e corrija"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAEVML"), 0);
    EXPECT_EQ(selecionadas(), 2);
    EXPECT_TRUE(tela->cmdLimpar->isEnabled());
}

// Each case starts from Limpar, fills some boxes and expects one message with the grid hidden.
// Carrier codes compare as numbers: 00123 is above 100, though as text "00123" sorts first.
TEST_F(EnvioNFe, FilterChecksAndSortByHiddenKeys) {
    abre();
    const struct {
        std::vector<std::pair<QLineEdit*, QString>> caixas;
        QString mensagem;
    } casos[] = {
        {{{tela->txtEmpresaInicial, "9z"}}, "Empresa inicial deve ser menor ou igual a final."},
        {{{tela->txtNFInicial, "200"}, {tela->txtNFFinal, "100"}}, "Nota Fiscal inicial deve ser menor ou igual a final."},
        {{{tela->txtCodigoEmpresaInicial, "00123"}, {tela->txtCodigoEmpresaFinal, "100"}},
         "Código de transportadora inicial deve ser menor ou igual a final."},
        {{{tela->txtInicial, "31022024"}}, "Data inválida, formato incorreto"},
        {{{tela->txtSaidaInicial, "02012024"}, {tela->txtSaidaFinal, "01012024"}}, "Data Final deve ser maior ou igual a data inicial"},
    };
    for (const auto& c : casos) {
        tela->cmdLimpar->click();
        for (const auto& [caixa, texto] : c.caixas)
            caixa->setText(texto);
        tela->cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.mensagem.toStdString();
        EXPECT_TRUE(tela->grdconsulta->isHidden());
    }
    tela->cmdLimpar->click();
    // informa types with Enter, which pads the number: "1" becomes n1.
    informa(tela->txtNFInicial, "1");
    tela->cmdConsultar->click();
    EXPECT_EQ(tela->txtNFInicial->text(), n1);

    // Dates and figures sort by their hidden keys, newest first on the first
    // click; the order survives a refill.
    executa("UPDATE VNDANFCD SET ANFCD_DATA_EMISSAO = '20231231' WHERE ANFCD_NUM_NOTA = '" + n2 + "'");
    tela->cmdConsultar->click();
    // The first click sorts newest first, putting invoice 1 of 20240101 on top. The second click
    // sorts oldest first, and a refill keeps that order.
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2, n2}));
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n2, n2, n1}));
    tela->cmdConsultar->click();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n2, n2, n1}));
}

TEST_F(EnvioNFe, PrintoutOfTheSelection) {
    abre();
    tela->cmdConsultar->click();
    // Printing reads the selection and the filter boxes. Here the emission start is 01/01/2024,
    // and the exit dates are left open.
    tela->cmdTodos->click();
    tela->txtInicial->setText("01012024");
    tela->cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    // The page model leaves blank lines out.
    ASSERT_EQ(l.size(), 7 + 9) << l.join("\n").toStdString();
    EXPECT_TRUE(l[0].startsWith("VQ -2.9- Distribuidora Paulista de Alimentos Ltda.")) << l[0].toStdString();
    EXPECT_TRUE(l[1].startsWith("NOTAS FISCAIS SELECIONADAS PARA ENVIO A TRANSPORTADORA")) << l[1].toStdString();
    // The expected text is 30 characters, followed by 112 − 65 − 30 = 17 blanks. That puts "SAÍDA"
    // at column 112 when the emission text starts at 65.
    EXPECT_EQ(l[2].mid(64).trimmed(), "EMISSÃO A PARTIR DE: 1/01/2024" + QString(112 - 65 - 30, ' ') + "SAÍDA: TODAS");
    EXPECT_EQ(l[3].mid(24, 40).trimmed(), "TRANSPORTADORA DE: 00000 ATÉ 99999");
    EXPECT_TRUE(l[4].startsWith("EM UNIDADE  NRO.NF     EMISSÃO    SAÍDA      TRANSPORTADORA")) << l[4].toStdString();
    EXPECT_EQ(l[6].indexOf("MUNICÍPIO"), 111);
    // r is the first detail line, right after the seven heading lines.
    const int r = 7;
    EXPECT_EQ(l[r].left(76).trimmed(), "01 MATRIZ   " + n1 + " 01/01/2024 00/00/0000 T-00001 - RAPIDO");
    // From column 127 come the item count and the weight.
    EXPECT_EQ(l[r].mid(127).trimmed(), "2        2.015,000");
    EXPECT_EQ(l[r + 1].trimmed(), "/nfe/" + n1 + "-procNFe.xml");
    EXPECT_EQ(l[r + 2].mid(45, 60).trimmed(), "C-00001 - MERCADO D'OESTE");
    EXPECT_EQ(l[r + 2].mid(111).trimmed(), "SANTA BARBARA D'OESTE          SP");
    // Printing leaves the selection in place, so sending stays enabled.
    EXPECT_TRUE(tela->cmdGeraEmail->isEnabled());
}

// An address running past the item count's column: the figures go on the next
// line at their columns, and the block's other lines follow it.
TEST_F(EnvioNFe, AnAddressPastTheFiguresPushesThemOntoTheNextLine) {
    const QString endereco = QStringLiteral("expedicao.notas.fiscais.eletronicas@rapido-transportes.com.br");
    // The address starts at column 76. Its length pushes it past column 128, so it overlaps the
    // figures' columns.
    ASSERT_GT(77 + endereco.size(), 128);
    executa("UPDATE SUPAMAIL SET AMAIL_E_MAIL_WWW = '" + endereco + "' WHERE AMAIL_CODIGO = '00001' AND AMAIL_ACESSO = 'S' "
            "AND AMAIL_IDENTIFICA = '" + pad("NFE-ENVIO01", 20) + "'");
    abre();
    tela->cmdConsultar->click();
    duploClique(tela->grdconsulta, 1);
    ASSERT_EQ(notas(tela->grdconsultaT), QStringList{n1});
    tela->cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    // One invoice now takes four lines, because its figures get a line of their own.
    ASSERT_EQ(l.size(), 7 + 4) << l.join("\n").toStdString();
    const int r = 7;
    EXPECT_EQ(l[r].left(76).trimmed(), "01 MATRIZ   " + n1 + " 01/01/2024 00/00/0000 T-00001 - RAPIDO");
    EXPECT_EQ(l[r].mid(76), endereco) << "the address prints whole";
    EXPECT_TRUE(l[r + 1].left(127).trimmed().isEmpty()) << l[r + 1].toStdString();
    EXPECT_EQ(l[r + 1].mid(127).trimmed(), "2        2.015,000");
    EXPECT_EQ(l[r + 2].trimmed(), "/nfe/" + n1 + "-procNFe.xml");
    EXPECT_EQ(l[r + 3].mid(45, 60).trimmed(), "C-00001 - MERCADO D'OESTE");
}

TEST_F(EnvioNFe, HostileTextInEveryBoxChangesNothing) {
    abre();
    tela->cmdConsultar->click();
    duploClique(tela->grdconsulta, 1);
    const QString hostil = "1' OR '1'='1";
    // Every visible box except PChave receives the quoted text before querying and selecting all.
    for (QLineEdit* c : tela->findChildren<QLineEdit*>())
        if (c->isVisible() && c != tela->PChave)
            c->setText(hostil);
    tela->cmdConsultar->click();
    tela->cmdTodos->click();
    // Dismisses whatever messages the query produced. Afterwards, only the invoice selected
    // earlier may still be selected, and the main window must still be open.
    mensagens();
    EXPECT_EQ(selecionadas(), 1);
    EXPECT_TRUE(principal->isVisible());
    // The lookups take the boxes as they stand, quoted.
    tela->txtEmpresaInicial->setText("9' OR '1'='1");
    tela->txtEmpresaFinal->setText("99");
    tela->txtUnidadeInicial->setText("");
    tela->txtUnidadeFinal->setText("ZZZZZZZZ");
    // The F2 lookup of invoice numbers reads the company and unit boxes as given. A company range
    // starting with a quoted clause finds no code.
    EXPECT_TRUE(consultaF2(tela->txtNFInicial).codigos.join(QString()).isEmpty());
    tela->txtEmpresaInicial->setText("00");
    // With companies 00 to 99 and any unit, the lookup lists numbers descending. It includes
    // invoices 3 and 4 but not 5 or 6.
    EXPECT_EQ(consultaF2(tela->txtNFInicial).codigos, (QStringList{"0000000004", "0000000003", n2, n1}));
}

// Works without a fixture and sets the dialect global by hand. It clears the global at the end so
// later tests see no dialect.
TEST(CaixaSaida, StoredValuesGoBackExactlyOnEveryDialect) {
    entrega::MensagemSaida m;
    m.de = "a@b";
    m.deNome = "D'Avila   ";
    m.anexo1 = "C:\\NFE\\1-procNFe.xml";
    core::gServidorSQL = "SYBASEANY";
    // The moment is passed as ddMMyyyyHHmmss text.
    const QString sql = entrega::sqlEnfileira(m, "13122026143700");
    // On SYBASEANY the apostrophe is doubled inside the literal. The name is padded to 40 before
    // doubling, giving 41 characters between the quotes.
    EXPECT_TRUE(sql.contains("'" + pad("D''Avila", 40 + 1) + "'")) << sql.toStdString();
    // On SYBASEANY each backslash of the path is doubled; SQLSERVER keeps them single.
    EXPECT_TRUE(sql.contains("'C:\\\\NFE\\\\1-procNFe.xml")) << sql.toStdString();
    core::gServidorSQL = "SQLSERVER";
    EXPECT_TRUE(entrega::sqlEnfileira(m, "13122026143700").contains("'C:\\NFE\\1-procNFe.xml"));
    core::gServidorSQL.clear();
}

} // namespace
