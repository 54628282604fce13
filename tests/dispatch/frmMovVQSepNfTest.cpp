// The loads screen from its menu item: query, add one, add all, remove, clear,
// the width sharing and the sort that survive a refill, hostile text.

#include "core/aplicacao/Registro.h"
#include "dispatch/Carga.h"
#include "dispatch/frmMovVQSepNf.h"
#include "dispatch/Registro.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace teste;

namespace {

class SeparacaoNf : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        // Grants the ADMIN matrícula, padded to 15 characters as stored, permission on company 01.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        // Type 'T' rows are carriers and 'C' rows customers, so code 00001 names both Rápido and
        // Mercado Sul. The customers' 8-digit postal codes appear in the grid formatted, 80010000
        // as 80010-000.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CEP, "
                "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_BAIRRO_DIST) VALUES "
                "('T', '00001', 'RAPIDO', 'Rápido Transportes Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('T', '00002', 'LENTO', 'Lento Cargas Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('C', '00001', 'MERCADO SUL', 'Mercado Sul Ltda.', 'A', '80010000', 'CURITIBA', 'PR', 'CENTRO'), "
                "('C', '00002', 'EMPORIO', 'Empório Paulista Ltda.', 'A', '13010000', 'CAMPINAS', 'SP', 'CAMBUI')");
        // Each customer's delivery route, shown after the short name in the grid (SUL for invoice
        // 1).
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00001', 'SUL'), ('C', '00002', 'INTERIOR')");
        // Item A carries 0.5 of volume and 2 of gross weight per unit, so invoice 1's 10 units
        // show 5,000 and 20,000 in its row.
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_VOLUME) VALUES ('A', 0.5)");
        executa("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO) VALUES ('A', 2)");
        // Invoices 1 to 3 of carrier 1, 4 of carrier 2; the older the bigger.
        const struct {
            int nota;
            const char* emissao;
            const char* cliente;
            const char* transp;
            // Units delivered, also the line value at 10 each: 30 units give 300.
            int qtd;
        } notas[] = {{1, "20240103", "00001", "00001", 10}, {2, "20240102", "00002", "00001", 20},
                     {3, "20240101", "00002", "00001", 30}, {4, "20240101", "00001", "00002", 5}};
        for (const auto& n : notas) {
            // Zero-padded to 10 digits: 1 becomes "0000000001", the form n1 to n3 hold.
            const QString nf = QStringLiteral("%1").arg(n.nota, 10, 10, QLatin1Char('0'));
            // The unit is padded to 8 and the emission date doubles as the authorisation date. The
            // exit date stays '00000000' until a test sets a real one to freeze a load.
            executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                                   "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                                   "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%2', '00000000', 'K', "
                                   "'C', '%3', '00', 'T', '%4')")
                        .arg(nf, n.emissao, n.cliente, n.transp));
            // One line per invoice for item A, numbered '001', with value qty × 10.
            executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                   "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('01', 'MATRIZ  ', 'S', '%1', '001', 'A', %2, %3)")
                        .arg(nf).arg(n.qtd).arg(n.qtd * 10));
        }
        // Both modules register their screens before the menu item is looked up by name.
        core::registraTelas();
        despacho::registraTelas();
        // The screen is reached the way a user reaches it, through the main window kept in
        // principal; a null result stops the fixture.
        tela = abrePelaPrincipal<despacho::frmMovVQSepNf>(principal, QStringLiteral("mnuMovVqSepNF"));
        ASSERT_NE(tela, nullptr);
    }
    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }
    // Count, volume, weight and value boxes in that order. An empty load shows "0", "0,000",
    // "0,000", "0,00"; after Limpar all four are empty.
    QStringList totais() const {
        return {tela->txtTotalQ->text(), tela->txtTotalVol->text(), tela->txtTotalP->text(), tela->txtTotalValor->text()};
    }
    // Column 2 holds the invoice number in both grids.
    QStringList notas(plat::Grade* g) const { return coluna(g, 2); }
    // InfoSeparaNF is where each added invoice is written with its carrier and load number.
    int naCarga() { return conta("SELECT COUNT(*) FROM InfoSeparaNF"); }

    std::unique_ptr<core::mdiMain> principal;
    despacho::frmMovVQSepNf* tela = nullptr;
};

// Invoice numbers as stored and shown: 10 digits, zero-padded.
const QString n1 = "0000000001", n2 = "0000000002", n3 = "0000000003";

// The suite keeps a 7-digit postal code in its CHAR(8) with a trailing blank.
TEST_F(SeparacaoNf, ASevenDigitPostalCodeShowsItsLeadingZero) {
    // Customer 1's code becomes 7 digits and a blank; the grid must pad it back to eight and
    // format it, 8001000 giving 08001-000.
    executa("UPDATE SUPAEMPR SET AEMPR_CEP = '8001000 ' WHERE AEMPR_TIPO = 'C' AND AEMPR_CODIGO = '00001'");
    // A typed "1" is padded to carrier code 00001 before the query.
    informa(tela->txtCodigoEmpresa, "1");
    tela->cmdConsultar->click();
    const QStringList l = linhas(*tela->grdconsulta, 1);
    ASSERT_FALSE(l.isEmpty());
    // Field 2 is the invoice number and field 8 the formatted postal code.
    EXPECT_EQ(l.first().section('|', 2, 2), n1);
    EXPECT_EQ(l.first().section('|', 8, 8), "08001-000");
}

TEST_F(SeparacaoNf, QueryAddOneAddAllRemoveAndClear) {
    informa(tela->txtCodigoEmpresa, "1");
    EXPECT_EQ(tela->txtCodigoEmpresa->text(), "00001");
    EXPECT_EQ(tela->lblNomeEmpresa->text(), "Rápido Transportes Ltda.");
    // Three invoices of two customers: an address read for each customer.
    EXPECT_EQ(contaInstrucoes({"AEMPR_CGC As CGC"}, [this] { tela->cmdConsultar->click(); }), std::vector<int>{2});
    // No load exists for carrier 00001 yet, so the query proposes number n1.
    EXPECT_EQ(tela->txtNroCarga->text(), n1);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2, n3}));
    // Invoice 1's first 17 fields: company, unit, number, date as dd/MM/yyyy, customer type and
    // code, short name, route, postal code, state, city, district, 10 units, a 1, then weight
    // 10×2, volume 10×0.5 and value 10×10.
    EXPECT_EQ(linhas(*tela->grdconsulta, 1).first().section('|', 0, 16),
              "01|MATRIZ  |" + n1 + "|03/01/2024|C|00001|MERCADO SUL|SUL|80010-000|PR|CURITIBA|CENTRO|10|1|20,000|5,000|100,00");
    // An empty load: one empty row, zero totals, nothing to remove or print.
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""});
    EXPECT_EQ(totais(), (QStringList{"0", "0,000", "0,000", "0,00"}));
    EXPECT_FALSE(tela->cmdCancela->isEnabled());
    EXPECT_TRUE(tela->cmdTodos->isEnabled());

    // Row 2 is invoice 2; the double click moves it from the query grid to the load grid.
    tela->grdconsulta->setRow(2);
    duploClique(tela->grdconsulta, 2);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n3}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{n2});
    // Invoice 2 alone: 20 units × 2 gives 40,000 of weight, and 20 × 10 gives 200,00 of value.
    EXPECT_EQ(totais(), (QStringList{"1", "1,000", "40,000", "200,00"}));
    // The stored row joins carrier 00001 with load n1.
    EXPECT_EQ(valor("SELECT TRANSP || NRO_CARGA FROM InfoSeparaNF"), "00001" + n1);
    // Both grids list something: every shared column takes the wider width.
    for (int c = 0; c <= 17; ++c)
        EXPECT_EQ(tela->grdconsulta->ColWidth(c), tela->grdconsultaT->ColWidth(c)) << c;

    tela->cmdTodos->click();
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{""});
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{n1, n2, n3}));
    // 10 + 20 + 30 units give 120,000 of weight and 600,00 of value.
    EXPECT_EQ(totais(), (QStringList{"3", "3,000", "120,000", "600,00"}));

    // A confirmed invoice keeps its row; No changes nothing.
    executa("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) VALUES ('01', 'MATRIZ  ', 'S', '" + n3 + "')");
    // The queued answer goes to the next question; No leaves all three rows in the load.
    dialogos.responde(plat::vbNo);
    tela->cmdCancela->click();
    EXPECT_EQ(naCarga(), 3);
    // Yes removes invoices 1 and 2 from the load and lists them again. Invoice 3, confirmed in
    // InfoEnvioNF, stays.
    dialogos.responde(plat::vbYes);
    tela->cmdCancela->click();
    EXPECT_EQ(valor("SELECT NUM_NOTA FROM InfoSeparaNF"), n3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{n3});
    ASSERT_FALSE(dialogos.mensagens.empty());
    EXPECT_EQ(dialogos.mensagens.back().texto,
              QStringLiteral("As Notas Fiscais selecionadas serão excluídas da carga.\n\rDeseja prosseguir?"));
    EXPECT_EQ(dialogos.mensagens.back().icone(), plat::vbExclamation);
    EXPECT_EQ(mensagens().size(), 2);

    // Limpar empties the company and load boxes, hides the query grid and blanks the four totals.
    tela->cmdLimpar->click();
    EXPECT_EQ(tela->txtCodigoEmpresa->text(), "");
    EXPECT_EQ(tela->txtNroCarga->text(), "");
    EXPECT_TRUE(tela->grdconsulta->isHidden());
    EXPECT_EQ(totais(), (QStringList{"", "", "", ""}));
}

TEST_F(SeparacaoNf, FrozenLoadAndAnotherCarriersNumberAddNothing) {
    informa(tela->txtCodigoEmpresa, "1");
    tela->cmdConsultar->click();
    // Invoice 1 starts load n1 for carrier 00001.
    duploClique(tela->grdconsulta, 1);
    ASSERT_EQ(naCarga(), 1);
    // The load froze: one addition is refused aloud, all of them silently.
    executa("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '20240110' WHERE ANFCD_NUM_NOTA = '" + n1 + "'");
    // Row 1 now holds invoice 2. Invoice 1 in the load has an exit date, so the addition is
    // refused with kMsgCargaEntregue.
    duploClique(tela->grdconsulta, 1);
    EXPECT_EQ(mensagens(), QStringList{despacho::kMsgCargaEntregue});
    tela->cmdTodos->click();
    EXPECT_EQ(naCarga(), 1);
    EXPECT_TRUE(mensagens().isEmpty());

    // Another station started number 2 for carrier 2 before this one added.
    tela->txtNroCarga->setText(n2);
    // A second connection takes number n2 for carrier 00002 while this screen's load box shows n2
    // unconfirmed.
    outraEstacao()->execute("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                            "VALUES ('01', 'MATRIZ  ', 'S', '" + QStringLiteral("0000000004") + "', 'T', '00002', '" + n2 + "')");
    // A carrier retyped without Enter never reaches the load either.
    tela->txtCodigoEmpresa->setText("00002");
    // Invoice 2 is added while the company box reads 00002 unconfirmed and the load box reads n2.
    duploClique(tela->grdconsulta, 1);
    // The row goes to the next number for the listed carrier.
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT TRANSP) FROM InfoSeparaNF WHERE NRO_CARGA = '" + n2 + "'"), 1);
    // n1 is frozen and n2 belongs to carrier 00002, so carrier 00001's new row gets n3, which the
    // load box then shows.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRANSP || NRO_CARGA) FROM InfoSeparaNF WHERE TRANSP = '00001'"),
              "00001" + n1 + ",00001" + n3);
    EXPECT_EQ(tela->txtNroCarga->text(), n3);
}

TEST_F(SeparacaoNf, SortByDateSurvivesARefillAndClearForgetsIt) {
    informa(tela->txtCodigoEmpresa, "1");
    tela->cmdConsultar->click();
    // Column 3 is the emission date; the first click sorts descending, so the newest invoice, 1,
    // comes first.
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n2, n3}));
    // The second click reverses the order, and invoice 3, the oldest, comes first.
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta).first(), n3);
    // Ascending stays after the refill of an addition.
    duploClique(tela->grdconsulta, 2);
    // Adding invoice 2 refills the grid and keeps the ascending order, so the newest, invoice 1,
    // is last.
    EXPECT_EQ(notas(tela->grdconsulta).last(), n1);
    // Column 12 is the quantity; descending puts invoice 3's 30 units before invoice 1's 10.
    cliqueCabecalho(tela->grdconsulta, 12);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n3, n1}));
    // Limpar drops the sort, so the fresh query lists invoices in number order.
    tela->cmdLimpar->click();
    informa(tela->txtCodigoEmpresa, "1");
    tela->cmdConsultar->click();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{n1, n3}));
}

TEST_F(SeparacaoNf, InvoiceAndLoadLookups) {
    // Invoice 3 in a load of carrier 1, invoice 4 confirmed.
    executa("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
            "VALUES ('01', 'MATRIZ  ', 'S', '0000000003', 'T', '00001', '0000000007')");
    // Invoice 4 is confirmed in InfoEnvioNF, and invoice 3 sits in load 0000000007.
    executa("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) VALUES ('01', 'MATRIZ  ', 'S', '0000000004')");

    // F2 on the start invoice lists invoices in descending number. Confirmed invoice 4 is left
    // out; invoice 3 is kept although it is in a load.
    const Consulta f2 = consultaF2(tela->txtNFInicial);
    EXPECT_EQ(f2.titulo, "Selecione um Nº de Nota Fiscal");
    EXPECT_EQ(f2.codigos, (QStringList{"0000000003", "0000000002", "0000000001"}));
    // F3 on the final invoice lists only invoice 3, the one in a load.
    EXPECT_EQ(consultaF2(tela->txtNFFinal, Qt::Key_F3).codigos, QStringList{"0000000003"});
    // F3 on the load number lists the loads in InfoSeparaNF, here only 0000000007.
    const Consulta cargas = consultaF2(tela->txtNroCarga, Qt::Key_F3);
    EXPECT_EQ(cargas.titulo, "Selecione um Nº de carga");
    EXPECT_EQ(cargas.codigos, QStringList{"0000000007"});

    // The range boxes as they stand, quoted: hostile text changes no list.
    tela->txtEmpresaInicial->setText("0' OR '1'='1");
    // The quotes enter the lookup as text, so the list matches the one taken before.
    EXPECT_EQ(consultaF2(tela->txtNFInicial).codigos, f2.codigos);
    // A range starting at company 02 leaves out every invoice, since all are of company 01.
    tela->txtEmpresaInicial->setText("02");
    EXPECT_TRUE(consultaF2(tela->txtNFInicial).codigos.join(QString()).isEmpty()) << "no invoice of company 01";
}

TEST_F(SeparacaoNf, HostileTextChangesNothing) {
    const QString hostil = "1' OR '1'='1";
    // Each visible box gets the quoted text, cut to its maximum length.
    for (QLineEdit* c : tela->findChildren<QLineEdit*>())
        if (c->isVisible())
            c->setText(hostil.left(c->maxLength()));
    // Company 1 and empty date boxes let the query run over the other boxes' text.
    tela->txtCodigoEmpresa->setText("1");
    tela->txtInicial->clear();
    tela->txtFinal->clear();
    tela->cmdConsultar->click();
    // Drops whatever messages the query raised.
    mensagens();
    tela->cmdTodos->click();
    // Nothing reaches the load and no invoice row is lost.
    EXPECT_EQ(naCarga(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD"), 4);
}

} // namespace

namespace {

// With several ranges wrong at once the dates and the address ranges are
// refused before the company, unit and invoice ranges.
TEST_F(SeparacaoNf, TheFirstWrongFilterInTheScreensOrderIsRefused) {
    // Carrier 1 is confirmed, and mensagens() drops anything it raised.
    informa(tela->txtCodigoEmpresa, "1");
    mensagens();
    const struct {
        // Boxes and the text set into them without confirming, before Consultar.
        std::vector<std::pair<QLineEdit*, const char*>> digitados;
        const char* mensagem;
        // The box expected to hold the focus after the refusal.
        QLineEdit* foco;
    } casos[] = {
        {{{tela->txtEmpresaInicial, "02"}, {tela->txtEmpresaFinal, "01"}, {tela->txtUFInicial, "SP"}, {tela->txtUFFinal, "PR"}},
         "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija", tela->txtUFFinal},
        {{{tela->txtUnidadeInicial, "Z"}, {tela->txtUnidadeFinal, "A"}, {tela->txtInicial, "10012024"}, {tela->txtFinal, "09012024"}},
         "Data Final deve ser maior ou igual a data inicial", tela->txtFinal},
        {{{tela->txtNFInicial, "9"}, {tela->txtNFFinal, "1"}, {tela->txtMunicipioInicial, "SAO PAULO"}, {tela->txtMunicipioFinal, "CAMPINAS"}},
         "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija", tela->txtMunicipioFinal},
    };
    for (const auto& c : casos) {
        // Each case starts from a cleared screen, so no range from an earlier case lingers.
        tela->cmdLimpar->click();
        informa(tela->txtCodigoEmpresa, "1");
        for (const auto& [caixa, texto] : c.digitados)
            caixa->setText(QString::fromUtf8(texto));
        mensagens();
        tela->cmdConsultar->click();
        // Only the first wrong range in the screen's order is reported: the UF range before the
        // companies, the dates before the units, the municipality before the invoices.
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(tela->focusWidget(), c.foco);
    }
}

} // namespace
