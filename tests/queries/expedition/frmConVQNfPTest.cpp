/*
 * Tests the screen that lists product lots shipped on invoices. With chkTodos ticked it shows one
 * row per invoice; unticked, it merges rows per family, product, lot and customer. LotesTest seeds
 * families, products, customers, four invoices and stock movements straight into the tables, with
 * negative quantities for exits. The tests cover grid contents and hidden sort keys, range filters
 * and refusals with focus, the shared heading sort flag, Limpar, the lookups, and both print
 * layouts with their paging. Re-ticking or unticking the box while a result is shown re-queries
 * the screen, and several tests depend on that.
 */
#include "queries/expedition/frmConVQNfP.h"

#include "core/servicos/Sessao.h"
#include "queries/expedition/Notas.h"
#include "support/ConsultaF2.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using consultaexp::frmConVQNfP;
using namespace teste;

namespace {

// Two families; product P1 left in lots L01 and L02 to two customers on
// three invoices (fractions, and a return on invoice 3), product P2 in lot
// L09; company 02's movement is not the user's.
class LotesTest : public NotasTeste {
protected:
    void SetUp() override {
        NotasTeste::SetUp();
        acesso();
        // Family codes are written padded to ten characters, the column width that the
        // product-family insert also pads to.
        executa("INSERT INTO GRLAFAVE (AFAVE_CODIGO, AFAVE_DESCRICAO) VALUES ('BEBIDAS   ', 'Bebidas')");
        executa("INSERT INTO GRLAFAVE (AFAVE_CODIGO, AFAVE_DESCRICAO) VALUES ('LIMPEZA   ', 'Limpeza')");
        parceiro("C", "00010", "MERCADO A", "Mercado A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Mercado B", "Santos", "SP");
        produto("P1", "AGUA MINERAL", "BEBIDAS");
        produto("P2", "SABAO", "LIMPEZA");
        nota({.numero = "0000000001"});
        nota({.numero = "0000000002", .cliente = "00020"});
        nota({.numero = "0000000003"});
        nota({.empresa = "02", .numero = "0000000004"});
        // Exits are negative. Invoice 3 also holds a return of 1 on L01, and company 02's movement
        // lies outside the user's access.
        movimento("01", "0000000001", "P1", "L01", "20240301", -10);
        movimento("01", "0000000001", "P1", "L02", "20240301", -2.4);
        movimento("01", "0000000002", "P1", "L01", "20240302", -12.6);
        movimento("01", "0000000003", "P1", "L01", "20240305", -5);
        movimento("01", "0000000003", "P1", "L01", "20240305", 1);
        movimento("01", "0000000003", "P2", "L09", "20240305", -3);
        movimento("02", "0000000004", "P1", "L01", "20240305", -100);
    }
    // Item codes are padded to 16, descriptions to 60 and families to 10, the fixed widths the
    // screen compares against.
    void produto(const char* codigo, const char* descricao, const char* familia) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('%1', '%2')")
                    .arg(pad(QLatin1String(codigo), 16), pad(QLatin1String(descricao), 60)));
        executa(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES ('%1', '%2')")
                    .arg(pad(QLatin1String(codigo), 16), pad(QLatin1String(familia), 10)));
    }
    // The insert lists no columns, so the values must follow the table's column order. Unit MATRIZ
    // and movement type 'S' are fixed for every row.
    void movimento(const char* empresa, const char* numero, const char* produto, const char* lote, const char* data,
                   double qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFTR VALUES ('%1', 'MATRIZ  ', 'S', '%2', '%3', '%4', '%5', %6)")
                    .arg(QLatin1String(empresa), QLatin1String(numero), pad(QLatin1String(produto), 16),
                         pad(QLatin1String(lote), 15), QLatin1String(data))
                    .arg(qtd));
    }
    // Family, product, lot, customer, invoice and quantity of each row, in
    // grid order.
    static QStringList resumo(const frmConVQNfP& t) {
        QStringList r;
        for (int l = 1; l < t.grdconsulta->Rows(); ++l) {
            QStringList c;
            for (int k : {frmConVQNfP::ColFamilia, frmConVQNfP::ColProduto, frmConVQNfP::ColLote, frmConVQNfP::ColCliente,
                          frmConVQNfP::ColNota, frmConVQNfP::ColData, frmConVQNfP::ColQuantidade})
                c << t.grdconsulta->TextMatrix(l, k).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    static QStringList ordenado(QStringList l) {
        // Sorting a copy lets a test compare contents without depending on grid order.
        l.sort();
        return l;
    }
};

TEST_F(LotesTest, QuantitiesPerInvoiceOrMergedByTheBox) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    // The screen opens in per-invoice mode.
    EXPECT_TRUE(t.chkTodos->isChecked());
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // Minus the summed movements, whole: 12.6 shows 13, the return reduces 5 to 4.
    EXPECT_EQ(ordenado(resumo(t)), QStringList({"BEBIDAS|P1|L01|00010|0000000001|01/03/2024|10",
                                                "BEBIDAS|P1|L01|00010|0000000003|05/03/2024|4",
                                                "BEBIDAS|P1|L01|00020|0000000002|02/03/2024|13",
                                                "BEBIDAS|P1|L02|00010|0000000001|01/03/2024|2",
                                                "LIMPEZA|P2|L09|00010|0000000003|05/03/2024|3"}));
    // The grid itself is ordered by family, product and lot, so BEBIDAS comes before LIMPEZA.
    EXPECT_EQ(resumo(t).first().left(7), "BEBIDAS") << "family, product and lot order";
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNfP.png")));
    // Finds invoice 3's BEBIDAS row in the dump that includes hidden columns.
    const int detalhe = linhas(*t.grdconsulta, 1).indexOf(QRegularExpression("^BEBIDAS.*0000000003"));
    ASSERT_GT(detalhe, -1);
    // From field 12 on, the hidden columns hold sort keys: family+product+lot, product+lot,
    // lot+product+family, the quantity, three orderings of company, unit and number, and
    // date+unit+company+number.
    EXPECT_EQ(linhas(*t.grdconsulta, 1)[detalhe].section('|', 12),
              pad("BEBIDAS", 10) + pad("P1", 16) + pad("L01", 15) + "|" + pad("P1", 16) + pad("L01", 15) + "|" + pad("L01", 15) +
                  pad("P1", 16) + pad("BEBIDAS", 10) + "|4|01MATRIZ  0000000003|MATRIZ  010000000003|000000000301MATRIZ  |" +
                  "20240305MATRIZ  010000000003");
    // Company, unit, invoice and date columns are visible only per invoice.
    for (int c = frmConVQNfP::ColEmpresa; c <= frmConVQNfP::ColData; ++c)
        EXPECT_GT(t.grdconsulta->ColWidth(c), 0) << c;
    EXPECT_EQ(t.grdconsulta->TextMatrix(0, frmConVQNfP::ColNota), u("Nº NF"));

    // Unticked while a result is shown: queried again at once, the invoices merged.
    t.chkTodos->setChecked(false);
    // Merged, L01 for customer 00010 adds invoice 1's 10 and invoice 3's 4, giving 14.
    EXPECT_EQ(ordenado(resumo(t)), QStringList({"BEBIDAS|P1|L01|00010|||14", "BEBIDAS|P1|L01|00020|||13",
                                                "BEBIDAS|P1|L02|00010|||2", "LIMPEZA|P2|L09|00010|||3"}));
    for (int c = frmConVQNfP::ColEmpresa; c <= frmConVQNfP::ColData; ++c) {
        EXPECT_EQ(t.grdconsulta->ColWidth(c), 0) << c;
        EXPECT_EQ(t.grdconsulta->TextMatrix(0, c), "") << c;
    }
    // Merged rows have no invoice, so their invoice sort keys are empty.
    EXPECT_EQ(linhas(*t.grdconsulta, 1)[0].section('|', 16), "") << "the invoice keys are empty";
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(LotesTest, RangesOnTheMovementDateFamilyProductAndLot) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    t.chkTodos->setChecked(false);
    const struct {
        const char* caixa;
        const char* texto;
        QStringList linhas;
    } casos[] = {
        {"txtEmissaoInicial", "05032024", {"BEBIDAS|P1|L01|00010|||4", "LIMPEZA|P2|L09|00010|||3"}},
        {"txtEmissaoFinal", "02032024", {"BEBIDAS|P1|L01|00010|||10", "BEBIDAS|P1|L01|00020|||13", "BEBIDAS|P1|L02|00010|||2"}},
        {"txtFamiliaInicial", "LIMPEZA", {"LIMPEZA|P2|L09|00010|||3"}},
        {"txtProdutoFinal", "P1", {"BEBIDAS|P1|L01|00010|||14", "BEBIDAS|P1|L01|00020|||13", "BEBIDAS|P1|L02|00010|||2"}},
        {"txtLoteInicial", "L02", {"BEBIDAS|P1|L02|00010|||2", "LIMPEZA|P2|L09|00010|||3"}},
    };
    // Each filter runs alone on a cleared screen.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        t.LimpaTela();
        // Clearing ticks the box again, so it is unticked before every query.
        t.chkTodos->setChecked(false);
        t.filtro(u(c.caixa))->setText(u(c.texto));
        t.cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(ordenado(resumo(t)), c.linhas);
    }
    const struct {
        const char* inicial;
        const char* final;
        const char* mensagem;
        const char* foco;
    } recusas[] = {
        {"txtFamiliaInicial", "txtFamiliaFinal", "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtFamiliaFinal"},
        {"txtProdutoInicial", "txtProdutoFinal", "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtProdutoFinal"},
        {"txtLoteInicial", "txtLoteFinal", "Lote inicial deve ser menor ou igual a final.", "txtLoteInicial"},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.inicial);
        t.LimpaTela();
        t.filtro(u(c.inicial))->setText("B");
        t.filtro(u(c.final))->setText("A");
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro(u(c.foco)); }));
    }
    // An apostrophe in a product code is a blank before the query.
    t.LimpaTela();
    t.filtro("txtProdutoInicial")->setText("P1' OR '1'='1");
    t.cmdConsultar->click();
    // Each apostrophe becomes a blank, and the box itself shows the changed code padded to 16.
    EXPECT_EQ(t.valor("txtProdutoInicial"), pad("P1  OR  1 = 1", 16));
    // Padded "P1" is below this code, because 'O' sorts after a space. Only P2 passes the range.
    EXPECT_EQ(resumo(t).size(), 1) << "only P2 sorts after it";
}

TEST_F(LotesTest, HeadingClicksFollowTheSortMap) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    const auto notas = [&t] { return coluna(t.grdconsulta, frmConVQNfP::ColNota); };
    const auto qtdes = [&t] { return coluna(t.grdconsulta, frmConVQNfP::ColQuantidade); };
    // The flag is shared with all later heading clicks in this test.
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColFamilia); // a new screen sorts text descending
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNfP::ColFamilia).first().trimmed(), "LIMPEZA");
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColQuantidade); // the shared flag: numbers descending now
    EXPECT_EQ(qtdes(), QStringList({"13", "10", "4", "3", "2"}));
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColData); // text descending on its key: date, unit, company, number
    // Invoice 3's two rows are dated 05/03 and come first descending.
    EXPECT_EQ(notas(), QStringList({"0000000003", "0000000003", "0000000002", "0000000001", "0000000001"}));
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColNota);
    // The next click toggles the flag to ascending.
    EXPECT_EQ(notas(), QStringList({"0000000001", "0000000001", "0000000002", "0000000003", "0000000003"}));
    // Unticked, the invoice headings sort nothing and leave the flag alone.
    t.chkTodos->setChecked(false);
    const QStringList antes = resumo(t);
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColNota);
    EXPECT_EQ(resumo(t), antes);
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColQuantidade); // four sorts so far: ascending
    EXPECT_EQ(qtdes(), QStringList({"2", "3", "13", "14"}));
}

TEST_F(LotesTest, LimparTicksTheBoxWithoutAQuery) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    // Without a result the box only sends the clerk to Consultar.
    t.chkTodos->setChecked(false);
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.cmdConsultar; }));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    t.cmdConsultar->click();
    // Limpar after a query ticks the box, hides the grid and disables printing.
    t.cmdLimpar->click();
    EXPECT_TRUE(t.chkTodos->isChecked());
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    // No rows: the heading and one empty row, nothing to print.
    t.filtro("txtLoteInicial")->setText("Z");
    t.cmdConsultar->click();
    EXPECT_EQ(t.grdconsulta->Rows(), 2);
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
}

TEST_F(LotesTest, LookupsOfTheMovementsQuoteTheBoxes) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    // Families, products and lots are listed from what was moved, in code order.
    EXPECT_EQ(consultaF2(t.filtro("txtFamiliaFinal")).codigos, QStringList({"BEBIDAS", "LIMPEZA"}));
    EXPECT_EQ(consultaF2(t.filtro("txtProdutoInicial")).codigos, QStringList({"P1", "P2"}));
    const Consulta lotes = consultaF2(t.filtro("txtLoteFinal"));
    EXPECT_EQ(lotes.titulo, "Selecione um Lote");
    EXPECT_EQ(lotes.codigos, QStringList({"L01", "L02", "L09"}));
    // Quotes in the unit box must leave the lot lookup's result and its recorded SQL unchanged.
    t.filtro("txtUnidadeFinal")->setText("Z' OR '1'='1");
    EXPECT_EQ(consultaF2(t.filtro("txtLoteFinal")).codigos, QStringList({"L01", "L02", "L09"}));
    EXPECT_FALSE(core::gSqlConsulta.contains("'1'='1"));
}

TEST_F(LotesTest, BothPrintoutLayouts) {
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtEmissaoInicial")->setText("01032024");
    t.cmdConsultar->click();
    // Ascending quantity puts L02's quantity of 2 first, as the first printed row shows.
    cliqueCabecalho(t.grdconsulta, frmConVQNfP::ColQuantidade); // ascending: the printout follows
    t.cmdImprimir->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0][1].startsWith("PRODUTOS/LOTES EXPEDIDOS"));
    EXPECT_EQ(p[0][2], impressa({{1, u("EMPRESA DE: 00 ATÉ 99")}, {24, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                                 {60, u("EXPEDIÇÃO A PARTIR DE: 1/03/2024")},
                                 {111, u("FAMÍLIA DE:            ATÉ ZZZZZZZZZZ")}}));
    EXPECT_EQ(p[0][3], impressa({{60, u("PRODUTO DE:                  ATÉ ZZZZZZZZZZZZZZZZ")},
                                 {111, u("LOTE DE:                 ATÉ ZZZZZZZZZZZZZZZ")}}));
    EXPECT_EQ(p[0][5], u("           DESCRIÇÃO"));
    // Per invoice: two lines (and a blank) per row, the quantity ending at 155.
    EXPECT_EQ(p[0].mid(6, 2),
              QStringList({impressa({{1, "BEBIDAS"}, {12, "P1"}, {64, "L02"}, {80, "C-00010"}, {88, "MERCADO A"},
                                     {109, "01"}, {112, "MATRIZ"}, {121, "0000000001"}, {132, "01/03/2024"},
                                     {143, direita("2", 13)}}),
                           impressa({{12, "AGUA MINERAL"}})}));
    // Six header lines, then two lines for each of the five rows.
    EXPECT_EQ(p[0].size(), 6 + 2 * 5);

    // Unticking queries again, so the print that follows uses the merged layout.
    t.chkTodos->setChecked(false);
    t.cmdImprimir->click();
    p = paginas();
    EXPECT_EQ(p[0][4], u("FAMÍLIA    PRODUTO          DESCRIÇÃO                                          LOTE            "
                         "CLIENTE                                           QUANTIDADE"));
    // Five header lines and one line for each of the four merged rows.
    EXPECT_EQ(p[0].size(), 5 + 4);
    EXPECT_TRUE(p[0].contains(impressa({{1, "LIMPEZA"}, {12, "P2"}, {29, "SABAO"}, {80, "L09"}, {96, "C-00010"},
                                        {104, "MERCADO A"}, {143, direita("3", 13)}})));
}

TEST_F(LotesTest, PagesHoldWholeRowsOfEitherLayout) {
    // Seventy invoices, each with one unit of P2 on a lot of its own, so merged mode cannot fold
    // them together and both layouts print 70 rows or more.
    for (int n = 10; n < 80; ++n) {
        const QByteArray nf = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toLatin1();
        nota({.numero = nf.constData()});
        movimento("01", nf.constData(), "P2", QStringLiteral("X%1").arg(n).toLatin1().constData(), "20240310", -1);
    }
    frmConVQNfP t;
    ASSERT_TRUE(ativaJanela(&t));
    const int n = linhasPorPagina();
    for (const bool detalhado : {true, false}) {
        SCOPED_TRACE(detalhado);
        t.chkTodos->setChecked(detalhado);
        t.cmdConsultar->click();
        const int linhas = t.grdconsulta->Rows() - 1;
        t.cmdImprimir->click();
        // A per-invoice row takes three print lines (two plus a blank); a merged row takes one.
        const int porLinha = detalhado ? 3 : 1;
        // The counter starts high so the first row always opens a page. After each break, 12
        // header lines are counted before rows.
        int contador = 9999, paginas_ = 0;
        for (int i = 0; i < linhas; ++i) {
            if (contador + porLinha >= n) {
                ++paginas_;
                contador = 12;
            }
            contador += porLinha;
        }
        EXPECT_EQ(int(paginas().size()), paginas_);
    }
}

} // namespace
