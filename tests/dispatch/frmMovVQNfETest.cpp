// The invoice exit screen from its menu item: what the two grids list, every
// candidate of the last query set to today, the lower grid cleared after the
// question, the widths and sorts across refills, the blank row's double-click
// and hostile text.

#include "core/servicos/MostraErro.h"
#include "dispatch/BaseSaida.h"
#include "dispatch/frmMovVQNfE.h"
#include "support/ConsultaF2.h"

#include <QLineEdit>
#include <QPushButton>

using namespace teste;

namespace {

// Eight invoices, of which only 1, 2 and 3 should appear. Invoices 4 to 8 each fail one listing
// rule, and 1 and 6 also carry a line whose item is not registered.
class SaidaTela : public BaseSaida {
protected:
    void SetUp() override {
        BaseSaida::SetUp();
        nota({.numero = 1, .emissao = "20240302", .itemSemCadastro = "Z"});
        // A quantity of 20 shows in the lower grid as weight 10,000.
        nota({.numero = 2, .emissao = "20240301", .transp = "00002", .qtd = 20, .saida = "20240305", .obs = "ABC1234 SPFrágil",
              .cliente = "00002"});
        nota({.numero = 3, .emissao = "20240303", .qtd = 30});
        nota({.numero = 4, .status = "I"});                          // printed, not confirmed
        nota({.numero = 5, .empresa = "02"});                        // company not granted
        nota({.numero = 6, .qtd = 0, .itemSemCadastro = "Z"});       // no line with an item
        nota({.numero = 7});                                         // delivered
        nota({.numero = 8, .transp = "00005", .tipoTransp = "B"});   // another kind of partner
        confirmada(7);
        for (int n : {1, 7, 8})
            registro(n);
        // Register rows exist for 1, 7, 8 and 2. Invoices 3 and 9 have none, so the second part of
        // `saidas` stays empty for them.
        registro(2, "20240305");
        tela = abre<despacho::frmMovVQNfE>("mnuMovVqNfE");
        ASSERT_NE(tela, nullptr);
    }
    // Column 2 holds the invoice number, and an empty grid shows a single blank row.
    QStringList notas(plat::Grade* g) const { return coluna(g, 2); }
    void consulta() { tela->cmdConsultar->click(); }
    // Today in the stored yyyyMMdd form, so it compares directly with what `saidas` reads.
    QString hoje() const { return QDate::currentDate().toString("yyyyMMdd"); }

    despacho::frmMovVQNfE* tela = nullptr;
};

TEST_F(SaidaTela, GridsListConfirmedInvoicesWithItemsOfGrantedCompaniesByState) {
    EXPECT_EQ(tela->windowTitle().section(" - ", 0, 0), "Saída da Nota Fiscal");
    EXPECT_TRUE(tela->grdconsulta->isHidden());
    // Each grid reads a carrier's name and a customer's address once.
    const std::vector<int> leituras =
        contaInstrucoes({"AS NOME FROM SUPAEMPR", "AEMPR_CGC As CGC"}, [this] { consulta(); });
    EXPECT_EQ(leituras, (std::vector<int>{2, 2}));
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(3)}));
    // The unknown item's line counts for neither items nor weight.
    EXPECT_EQ(linhas(*tela->grdconsulta, 1).value(0),
              "01|MATRIZ  |" + nf(1) + "|02/03/2024|T|00001|RAPIDO|C|00001|MERCADO SUL|CURITIBA|PR|00/00/0000|        |  |" +
                  QString(45, ' ') + "|1|5,000|20240302|00000000|1|5,000|00");
    EXPECT_EQ(linhas(*tela->grdconsultaT, 1),
              QStringList{"01|MATRIZ  |" + nf(2) + "|01/03/2024|T|00002|LENTO|C|00002|EMPORIO|CAMPINAS|SP|05/03/2024|ABC1234 |SP|Frágil" +
                          QString(39, ' ') + "|1|10,000|20240301|20240305|1|10,000|00"});
    EXPECT_TRUE(tela->cmdTodos->isEnabled());
    EXPECT_TRUE(tela->cmdCancela->isEnabled());
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    EXPECT_EQ(tela->grdconsulta->FixedCols(), 3);

    // The carrier range compares type and code each on its own column.
    const struct {
        const char* tipoIni;
        const char* codIni;
        const char* tipoFim;
        const char* codFim;
        QStringList acima;
        QStringList abaixo;
    } faixas[] = {
        {"T", "2", "T", "2", {""}, {nf(2)}},
        {"A", "1", "T", "1", {nf(1), nf(3)}, {""}}, // B-00005 lies between A00001 and T00001 only as one text
        {"A", "5", "T", "5", {nf(8)}, {""}},
    };
    for (const auto& f : faixas) {
        tela->txtTipoEmpresaInicial->setText(f.tipoIni);
        tela->txtCodigoEmpresaInicial->setText(f.codIni);
        tela->txtTipoEmpresaFinal->setText(f.tipoFim);
        tela->txtCodigoEmpresaFinal->setText(f.codFim);
        consulta();
        EXPECT_EQ(notas(tela->grdconsulta), f.acima) << f.tipoIni << f.codIni;
        EXPECT_EQ(notas(tela->grdconsultaT), f.abaixo) << f.tipoIni << f.codIni;
    }
    // Filters that match nothing: blank rows, only Consultar armed, and a
    // double-click on a blank row says so.
    EXPECT_FALSE(tela->cmdCancela->isEnabled());
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há informações de saída da NF para alterar na seleção."});
    EXPECT_TRUE(tela->txtEmpresaInicial->hasFocus());
}

TEST_F(SaidaTela, SetAllTakesTheLastQuerysCandidatesAfterTheFiltersChanged) {
    consulta();
    // Only invoice 1 matches the boxes now; the last query listed 1 and 3.
    tela->txtNFFinal->setText("1");
    tela->cmdTodos->click();
    EXPECT_EQ(tela->txtNFFinal->text(), nf(1));
    EXPECT_EQ(saidas(1), hoje() + "/" + hoje());
    // Invoice 3 has no register row, so only its invoice date is set; delivered invoice 7 is never
    // touched.
    EXPECT_EQ(saidas(3), hoje() + "/");
    EXPECT_EQ(saidas(7), "00000000/00000000");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{""});
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{nf(1)});
    EXPECT_FALSE(tela->cmdTodos->isEnabled());
    EXPECT_TRUE(tela->cmdLimpar->isEnabled());
    // With nothing left among the candidates, a forced second click only warns.
    tela->cmdTodos->setEnabled(true);
    tela->cmdTodos->click();
    EXPECT_EQ(mensagens(), QStringList{"Não há Notas Fiscais para selecionar."});
    EXPECT_TRUE(tela->txtEmpresaInicial->hasFocus());
}

TEST_F(SaidaTela, ClearAsksThenClearsTheLowerGridsInvoices) {
    // Invoice 9 has left but has no register row.
    nota({.numero = 9, .saida = "20240306"}); // left, no register row
    consulta();
    ASSERT_EQ(notas(tela->grdconsultaT), (QStringList{nf(2), nf(9)}));
    dialogos.responde(plat::vbNo);
    tela->cmdCancela->click();
    ASSERT_FALSE(dialogos.mensagens.empty());
    EXPECT_EQ(dialogos.mensagens.back().texto,
              "A data de saída das Notas Fiscais selecionadas séra excluida.\n\rDeseja prosseguir?");
    EXPECT_EQ(dialogos.mensagens.back().titulo, "ATENÇÃO!");
    EXPECT_EQ(dialogos.mensagens.back().padrao(), plat::vbDefaultButton2);
    EXPECT_EQ(saidas(2), "20240305/20240305");
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(2), nf(9)}));

    // Drains earlier messages, so the count below covers only the question.
    mensagens();
    dialogos.responde(plat::vbYes);
    tela->cmdCancela->click();
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(saidas(2), "00000000/00000000");
    // Both tables are cleared for invoice 2, and the lone invoice row of 9. All four invoices then
    // return to the upper grid in number order.
    EXPECT_EQ(saidas(9), "00000000/");
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(3), nf(9)}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""});
    EXPECT_FALSE(tela->cmdCancela->isEnabled());
}

TEST_F(SaidaTela, AHeldRegisterIsToldAndTheOtherCandidatesAreSet) {
    consulta();
    travaRegistroAteAviso();
    tela->cmdTodos->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(saidas(1), "00000000/00000000");
    // The held register row stops invoice 1 only. Invoice 3, which has no register row, is still
    // set.
    EXPECT_EQ(saidas(3), hoje() + "/");
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{nf(1)});
}

TEST_F(SaidaTela, WidthsLineUpAndEachGridKeepsItsSortAcrossRefills) {
    nota({.numero = 9, .emissao = "20240110", .saida = "20240306"});
    consulta();
    for (int c = 0; c <= 17; ++c)
        EXPECT_EQ(tela->grdconsultaT->ColWidth(c), tela->grdconsulta->ColWidth(c)) << c;
    for (int c = 18; c <= 22; ++c)
        EXPECT_EQ(tela->grdconsulta->ColWidth(c), 0) << c;
    // The observation column is as wide as "Frágil", not its 45 stored places.
    EXPECT_LT(tela->grdconsultaT->ColWidth(15), tela->grdconsultaT->ColWidth(9) * 2);

    // Emission and exit by their hidden keys: the first click on each grid
    // sorts descending.
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(3), nf(1)}));
    cliqueCabecalho(tela->grdconsultaT, 12);
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(9), nf(2)}));
    consulta();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(3), nf(1)}));
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(9), nf(2)}));
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(3)}));
    // Limpar forgets the column, not the direction.
    tela->cmdLimpar->click();
    EXPECT_TRUE(tela->grdconsulta->isHidden());
    EXPECT_EQ(tela->txtCodigoEmpresaFinal->text(), "99999");
    consulta();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(2), nf(9)}));
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(3), nf(1)}));
}

TEST_F(SaidaTela, LookupsAndHostileTextChangeNothing) {
    const Consulta f2 = consultaF2(tela->txtNFInicial);
    EXPECT_EQ(f2.titulo, "Selecione um Nº de Nota Fiscal");
    // The F2 lookup lists invoices by number, descending. The F3 list from the final box also
    // leaves out invoice 2.
    EXPECT_EQ(f2.codigos, (QStringList{nf(8), nf(6), nf(3), nf(2), nf(1)}));
    EXPECT_EQ(consultaF2(tela->txtNFFinal, Qt::Key_F3).codigos, (QStringList{nf(8), nf(6), nf(3), nf(1)}));

    // Quotes and comment marks typed into any filter box stay plain text: the lookups return
    // nothing, and invoices 4 to 7 never show.
    const QStringList hostis = {"1' OR '1'='1", "\\'", ";--"};
    for (const QString& hostil : hostis) {
        tela->cmdLimpar->click();
        tela->txtEmpresaInicial->setText(hostil);
        EXPECT_TRUE(consultaF2(tela->txtNFInicial).codigos.join(QString()).isEmpty()) << hostil.toStdString();
        EXPECT_TRUE(consultaF2(tela->txtUnidadeInicial).codigos.join(QString()).isEmpty()) << hostil.toStdString();
        for (QLineEdit* c : {tela->txtEmpresaInicial, tela->txtEmpresaFinal, tela->txtUnidadeInicial, tela->txtUnidadeFinal, tela->txtInicial,
                             tela->txtFinal, tela->txtCodigoEmpresaInicial, tela->txtCodigoEmpresaFinal, tela->txtNFInicial,
                             tela->txtNFFinal}) {
            tela->cmdLimpar->click();
            c->setText(hostil);
            consulta();
            mensagens();
            for (plat::Grade* g : {tela->grdconsulta, tela->grdconsultaT})
                for (int n : {4, 5, 6, 7})
                    EXPECT_FALSE(notas(g).contains(nf(n))) << c->objectName().toStdString();
        }
    }
    tela->cmdLimpar->click();
    consulta();
    tela->txtNFInicial->setText(hostis[0]);
    tela->cmdTodos->click();
    mensagens();
    // Only the last query's candidates left.
    EXPECT_EQ(valor("SELECT group_concat(ANFCD_NUM_NOTA) FROM VNDANFCD WHERE ANFCD_DATA_ENT_SAI <> '00000000'"),
              nf(1) + "," + nf(2) + "," + nf(3));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD"), 8);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LVFARSHD"), 4);
}

} // namespace
