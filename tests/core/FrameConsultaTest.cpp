/*
 * Tests the query-screen frame FrameConsulta through two declared screens. TelaConsulta has three
 * filter pairs and fills the grid in MontaConsulta with groups, bold totals and a hidden date key,
 * printing through CabecalhoImpressao and LinhasImpressas. TelaLookups declares the F2 lookups.
 * Consultar checks the pairs in order, fills them and writes them back, then calls MontaConsulta;
 * printing asks for the heading, then each row's text. The fixture sets the session globals and
 * supplies three items in two groups. The tests cover date completion and checks, the Enter chain,
 * sorting, capacity and export limits, engine out-of-memory errors, Limpar, closing during a
 * printout and lookups.
 */
#include "core/frames/FrameConsulta.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmCalendar.h"
#include "core/dialogos/frmGridAll.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Impressora.h"
#include "support/BancoTeste.h"
#include "support/LeGrade.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using namespace core;
using teste::pad;

namespace {

// Texts the frame shows, compared literally against the dialogs recorded.
const QString kDataInvalida = QStringLiteral("Data inválida, formato incorreto");
const QString kOrdemDatas = QStringLiteral("Data Final deve ser maior ou igual a data inicial");
const QString kInterrupcao = QStringLiteral("RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL");

// One source row for MontaConsulta; data is the stored YYYYMMDD text.
struct Item {
    QString grupo;
    QString nome;
    QString data; // YYYYMMDD
    double valor;
};

// A query screen as the later subsystems declare one: a text pair filled with
// blanks, one filled with zeros, a date pair; groups with bold TOTAL rows, a
// date column sorted by a hidden key.
class TelaConsulta : public FrameConsulta {
public:
    // The chain's end and the interruption line vary per test; everything else is fixed.
    static DefinicaoConsulta declaracao(FimCadeia fim, bool interrupcao) {
        DefinicaoConsulta d;
        d.tela = {QStringLiteral("frmConTeste"), QStringLiteral("Consulta de Teste"), QStringLiteral("34"), 12000, 7000};
        d.itemMenu = QStringLiteral("mnuConVQRom");
        // Empresa is blank-filled ("5" becomes "5 ") with defaults 00 and 99, and its first box
        // refuses the focus while Consultar is disabled. Pedido is zero-filled ("123" becomes
        // "0000000123") with final default 9999999999. Emissão is a date pair with no defaults.
        d.filtros = {
            {.rotulo = QStringLiteral("Empresa"), .inicial = QStringLiteral("txtEmpresaInicial"),
             .final = QStringLiteral("txtEmpresaFinal"), .tamanho = 2, .largura = 2,
             .padraoInicial = QStringLiteral("00"), .padraoFinal = QStringLiteral("99"),
             .mensagem = QStringLiteral("Empresa inicial deve ser menor ou igual a final."), .focoNoInicial = true,
             .resumo = QStringLiteral("EMPRESA"), .recusaFocoOcupado = true},
            {.rotulo = QStringLiteral("Pedido de Venda"), .inicial = QStringLiteral("txtPedidoInicial"),
             .final = QStringLiteral("txtPedidoFinal"), .tamanho = 10, .largura = 10,
             .preenchimento = Preenchimento::Zeros, .padraoFinal = QStringLiteral("9999999999"),
             .mensagem = QStringLiteral("Pedido inicial deve ser menor ou igual a final."), .focoNoInicial = true,
             .resumo = QStringLiteral("PEDIDO DE VENDAS")},
            {.tipo = ParFiltro::Tipo::Data, .rotulo = QStringLiteral("Emissão"), .inicial = QStringLiteral("txtInicial"),
             .final = QStringLiteral("txtFinal"), .tamanho = 10, .mensagem = kOrdemDatas,
             .resumo = QStringLiteral("EMISSÃO")},
        };
        // The date column sorts by column 3, the hidden YYYYMMDD key, because dd/MM/yyyy text
        // would not sort by date; values sort as numbers.
        d.colunas = {
            {.titulos = {QStringLiteral("Item")}},
            {.titulos = {QStringLiteral("Data")}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 3},
            {.titulos = {QStringLiteral("Valor")}, .alinhamento = plat::AlinhaDireitaCentro,
             .tipoOrdem = plat::TipoOrdem::Numero},
            {.titulos = {QString()}, .oculta = true},
        };
        d.ordenaCabecalho = true;
        // With fewer than 3 grid rows the export is refused ("Dados insuficientes para gerar
        // arquivo").
        d.minimoLinhasExportacao = 3;
        d.fimCadeia = fim;
        // With FimCadeia::Consulta, the focus lands here after Enter runs the query; focoNaGrade
        // false keeps it off the grid after Consultar.
        d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
        d.focoNaGrade = false;
        // The capacity message carries these flags.
        d.flagsCapacidade = plat::vbInformation;
        // The interruption line and the printing notice are on only when printing can be
        // interrupted.
        d.linhaInterrupcao = interrupcao;
        d.mostraImprimindo = interrupcao;
        d.reservaLinhas = 2;
        return d;
    }

    explicit TelaConsulta(FimCadeia fim = FimCadeia::ConsultarOuFim, bool interrupcao = true)
        : FrameConsulta(declaracao(fim, interrupcao)) {}

    // The rows MontaConsulta writes, unless sql replaces them.
    std::vector<Item> itens;
    // When set, the items are this statement's rows (grupo, nome, data, valor).
    QString sql;
    // Counts MontaConsulta calls, so a test can see whether a refused Consultar queried anything.
    int consultas = 0;
    // Called with each grid row's index as it prints, before its text is read; the close test uses
    // it to close mid-print.
    std::function<void(int)> aoImprimirLinha;

    using FrameConsulta::avancaDe;

protected:
    // With itens() this writes: A, parafuso 10,50, porca 2,00, TOTAL 12,50, blank, B, arruela
    // 1.234,25, TOTAL 1.234,25, blank. Each detail row holds name, shown date, value and the raw
    // date in the hidden column.
    void MontaConsulta() override {
        ++consultas;
        IniciaGrade();
        if (!sql.isEmpty()) {
            itens.clear();
            // A failure of the engine while reading here reaches the clerk as the error box; the
            // memory test expects SQLite's out-of-memory code 7.
            for (plat::Recordset rs = gBancoDados().openRecordset(sql); !rs.eof(); rs.moveNext())
                itens.push_back({rs.text("GRUPO"), rs.text("NOME"), rs.text("DATA"), rs.field("VALOR").toDouble()});
        }
        QString grupo;
        double total = 0;
        // Writes the bold TOTAL row and a blank row and resets the sum. It runs on each group
        // change and once after the loop, only if a group was opened, so no items write no rows.
        const auto fechaGrupo = [&] {
            const int l = NovaLinha();
            Escreve(l, 0, QStringLiteral("TOTAL"), Negrito);
            Escreve(l, 2, formataNumero(total, 2), Negrito);
            LinhaEmBranco();
            total = 0;
        };
        for (const Item& i : itens) {
            if (i.grupo != grupo) {
                if (!grupo.isEmpty())
                    fechaGrupo();
                grupo = i.grupo;
                Escreve(NovaLinha(), 0, grupo, Negrito);
            }
            const int l = NovaLinha();
            Escreve(l, 0, i.nome);
            Escreve(l, 1, formataDataBanco(i.data, QStringLiteral("dd/MM/yyyy")));
            Escreve(l, 2, formataNumero(i.valor, 2));
            Escreve(l, 3, i.data);
            total += i.valor;
            temDados(true);
        }
        if (!grupo.isEmpty())
            fechaGrupo();
    }
    // Heading with the summaries of pair 0 at column 1 and pair 2 at column 40.
    CabecalhoRelatorio CabecalhoImpressao() override {
        CabecalhoRelatorio c;
        c.titulo = QStringLiteral("Relação de teste");
        c.filtros = {{{1, resumoFiltro(0)}, {40, resumoFiltro(2)}}};
        c.titulosColunas = {{{1, QStringLiteral("ITEM")}}};
        return c;
    }
    // The hook runs first, so closing the screen inside it happens before this row's text is
    // taken.
    LinhasImpressao LinhasImpressas(int linha) override {
        if (aoImprimirLinha)
            aoImprimirLinha(linha);
        return {{{1, grdconsulta->TextMatrix(linha, 0)}, {30, grdconsulta->TextMatrix(linha, 2)}}};
    }
};

// The lookups the pairs declare: a code lookup built from another box, the
// carrier pair of the partner search (its type boxes hidden), the calendar.
class TelaLookups : public FrameConsulta {
public:
    // Unidade builds its lookup statement only when F2 is pressed, reading the empresa box then,
    // and quoting it through literalTexto. The carrier type pair is hidden and fixed at "T"; the
    // carrier code pair is zero-filled; the delivery date pair opens the calendar.
    static DefinicaoConsulta declaracao() {
        DefinicaoConsulta d;
        d.tela = {QStringLiteral("frmConLookups"), QStringLiteral("Consulta com Lookups"), QString(), 12000, 6000};
        d.filtros = {
            {.rotulo = QStringLiteral("Empresa"), .inicial = QStringLiteral("txtEmpresaInicial"),
             .final = QStringLiteral("txtEmpresaFinal"), .tamanho = 2, .largura = 2,
             .padraoInicial = QStringLiteral("00"), .padraoFinal = QStringLiteral("99")},
            {.rotulo = QStringLiteral("Unidade"), .inicial = QStringLiteral("txtUnidadeInicial"),
             .final = QStringLiteral("txtUnidadeFinal"), .tamanho = 8, .largura = 8,
             .padraoFinal = QStringLiteral("ZZZZZZZZ"), .tituloConsulta = QStringLiteral("Selecione uma Unidade"),
             .sqlConsulta =
                 [](const FrameConsulta& t) {
                     // With "02" in the empresa box: "… WHERE EMPRESA >= '02' ORDER BY 1 ".
                     return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= ") +
                            literalTexto(t.valor("txtEmpresaInicial")) + QStringLiteral(" ORDER BY 1 ");
                 }},
            {.rotulo = QStringLiteral("Transportadora"), .inicial = QStringLiteral("txtTipoEmpresaInicial"),
             .final = QStringLiteral("txtTipoEmpresaFinal"), .tamanho = 1, .largura = 1,
             .padraoInicial = QStringLiteral("T"), .padraoFinal = QStringLiteral("T"),
             .buscaParceiro = BuscaTransportadoras, .visivel = false},
            {.rotulo = QStringLiteral("Transportadora"), .inicial = QStringLiteral("txtCódigoEmpresaInicial"),
             .final = QStringLiteral("txtCódigoEmpresaFinal"), .tamanho = 5, .largura = 5,
             .preenchimento = Preenchimento::Zeros, .padraoInicial = QStringLiteral("00000"),
             .padraoFinal = QStringLiteral("99999"), .buscaParceiro = BuscaTransportadoras},
            {.tipo = ParFiltro::Tipo::Data, .rotulo = QStringLiteral("Entrega"),
             .inicial = QStringLiteral("txtEntregaInicial"), .final = QStringLiteral("txtEntregaFinal"), .tamanho = 10},
        };
        d.colunas = {{.titulos = {QStringLiteral("Item")}}};
        return d;
    }
    TelaLookups() : FrameConsulta(declaracao()) {}

protected:
    // Only the lookups are tested, so the query just resets the grid.
    void MontaConsulta() override { IniciaGrade(); }
};

class FrameConsultaTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // Session globals read by the screens; the matrícula is padded to 15 as stored.
        gResAjustada = QStringLiteral("N");
        gMatricula = pad(QStringLiteral("ANA"), 15);
        gNomeEmpresa = QStringLiteral("Empresa Teste");
    }
    // Two items in group A and one in B; their dates are out of order, so the sort test sees a
    // change.
    static std::vector<Item> itens() {
        return {{"A", "parafuso", "20240310", 10.5},
                {"A", "porca", "20240105", 2},
                {"B", "arruela", "20240220", 1234.25}};
    }
    // Gathers the printouts; the close test reads their pages' lines.
    plat::ImpressaoRoteirizada impressao;
};

TEST_F(FrameConsultaTest, DateBoxesCompleteCheckAndCompareTheirDates) {
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    QLineEdit* ini = t.filtro("txtInicial");
    QLineEdit* fin = t.filtro("txtFinal");
    // Date boxes carry the property "data" set to true.
    EXPECT_TRUE(ini->property("data").toBool());

    // Six digits get their century when the box is left.
    for (const auto& [digitado, completo] : {std::pair{"010224", "01022024"}, std::pair{"010295", "01021995"}}) {
        // Six digits gain a century when the focus leaves: "010224" becomes "01022024", "010295"
        // becomes "01021995".
        ini->setFocus();
        ini->setText(digitado);
        fin->setFocus();
        EXPECT_EQ(ini->text(), completo);
    }

    struct Caso {
        const char* inicial;
        const char* final;
        const char* caixa; // the box Enter is pressed in
        QString mensagem;  // empty: accepted, the focus moves on
        const char* foco;
    };
    // 31/02 is refused in the box Enter was pressed in. Enter on the initial box alone does not
    // compare the pair, Enter on the final box does. An invalid initial date sends the focus back
    // to it. An accepted pair moves the focus to Consultar.
    for (const Caso& c : {
             Caso{"31022024", "", "txtInicial", kDataInvalida, "txtInicial"},
             Caso{"", "1a022024", "txtFinal", kDataInvalida, "txtFinal"},
             Caso{"01032024", "01022024", "txtInicial", {}, "txtFinal"}, // the initial box alone does not compare
             Caso{"01032024", "01022024", "txtFinal", kOrdemDatas, "txtFinal"},
             Caso{"31022024", "01022024", "txtFinal", kDataInvalida, "txtInicial"},
             Caso{"1022024", "01/03/2024", "txtFinal", {}, "cmdConsultar"}, // read as a number; slashes ignored
             Caso{"", "", "txtFinal", {}, "cmdConsultar"},
         }) {
        SCOPED_TRACE(testing::Message() << c.inicial << " " << c.final << " " << c.caixa);
        ini->setText(c.inicial);
        fin->setText(c.final);
        QLineEdit* caixa = t.filtro(c.caixa);
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Return);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(mensagens().isEmpty());
        } else {
            ASSERT_EQ(dialogos.mensagens.size(), 1u);
            EXPECT_EQ(dialogos.mensagens[0].texto, c.mensagem);
            EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
            dialogos.limpa();
        }
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString(c.foco));
    }
    EXPECT_EQ(ini->text(), "");

    // Consultar checks the dates the same way and queries nothing.
    t.itens = itens();
    ini->setText("01032024");
    fin->setText("01022024");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList({kOrdemDatas}));
    // The dates were refused before MontaConsulta.
    EXPECT_EQ(t.consultas, 0);

    // The bounds given reach the SQL and the printed summary.
    struct Resumo {
        const char* inicial;
        const char* final;
        QString sql;
        QString texto;
    };
    // Bounds in ddMMyyyy reach the SQL as stored YYYYMMDD, each side only when given; the summary
    // wording depends on which sides are set.
    for (const Resumo& r : {Resumo{"01022024", "29022024", " AND D >= '20240201' AND D <= '20240229'",
                                   QStringLiteral("EMISSÃO DE: 01/02/2024 ATÉ 29/02/2024")},
                            Resumo{"01022024", "", " AND D >= '20240201'", QStringLiteral("EMISSÃO A PARTIR DE: 01/02/2024")},
                            Resumo{"", "29022024", " AND D <= '20240229'", QStringLiteral("EMISSÃO ATÉ: 29/02/2024")},
                            Resumo{"", "", "", QStringLiteral("EMISSÃO: TODAS ")}}) {
        ini->setText(r.inicial);
        fin->setText(r.final);
        EXPECT_EQ(t.faixaDataSql("D", 2), r.sql);
        EXPECT_EQ(t.resumoFiltro(2), r.texto);
    }
}

TEST_F(FrameConsultaTest, PairsAreFilledWrittenBackAndCheckedInOrder) {
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    t.itens = itens();
    t.filtro("txtPedidoInicial")->setText("123");
    t.filtro("txtEmpresaFinal")->setText("5");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // The empty initial empresa took its default "00", as the summary below shows.
    EXPECT_EQ(t.valor("txtPedidoInicial"), "0000000123");
    EXPECT_EQ(t.valor("txtEmpresaFinal"), "5 ");
    EXPECT_EQ(t.faixaSql("P", 1), "P >= '0000000123' AND P <= '9999999999'");
    EXPECT_EQ(t.resumoFiltro(0), QStringLiteral("EMPRESA DE: 00 ATÉ 5 "));

    // Out of order: the pair's message, the focus on its initial box; the
    // grid of the last query stays.
    t.filtro("txtEmpresaInicial")->setText("05");
    t.filtro("txtEmpresaFinal")->setText("03");
    t.filtro("txtPedidoInicial")->setText("9");
    t.filtro("txtPedidoFinal")->setText("1");
    // Both pairs are out of order; only the empresa pair's message comes, with its initial box
    // focused.
    t.cmdConsultar->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, "Empresa inicial deve ser menor ou igual a final.");
    EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
    dialogos.limpa();
    EXPECT_TRUE(t.filtro("txtEmpresaInicial")->hasFocus());
    // The refused Consultar ran no query; the grid and Imprimir from the first one stay.
    EXPECT_EQ(t.consultas, 1);
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    // Hostile text is only ever a quoted value (the box takes 10 characters;
    // the refused query had filled the final one already).
    t.filtro("txtPedidoInicial")->setText("1' OR '1'='1");
    // The 12 typed characters are cut to 10, "1' OR '1'=", and each quote becomes a blank, giving
    // "1  OR  1 =".
    EXPECT_EQ(t.faixaSql("P", 1), "P >= '1  OR  1 =' AND P <= '0000000001'");
}

TEST_F(FrameConsultaTest, TheChainEndsInConsultarOrRunsTheQuery) {
    {
        TelaConsulta t(FimCadeia::ConsultarOuFim);
        ASSERT_TRUE(ativaJanela(&t));
        t.filtro("txtEmpresaInicial")->setFocus();
        // With ConsultarOuFim, Enter walks the boxes in declared order and ends on Consultar.
        for (const char* proxima : {"txtEmpresaFinal", "txtPedidoInicial", "txtPedidoFinal", "txtInicial", "txtFinal",
                                    "cmdConsultar"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString(proxima));
        }
        t.cmdConsultar->setEnabled(false);
        // With Consultar disabled the chain ends on Fim instead.
        t.avancaDe(t.filtro("txtFinal"));
        EXPECT_TRUE(t.cmdFim->hasFocus());
    }
    {
        TelaConsulta t(FimCadeia::Consulta);
        ASSERT_TRUE(ativaJanela(&t));
        t.itens = itens();
        t.filtro("txtFinal")->setFocus();
        QTest::keyClick(t.filtro("txtFinal"), Qt::Key_Return);
        // Enter on the last box ran the query, and the focus went to focoAposConsultaCadeia.
        EXPECT_EQ(t.consultas, 1);
        EXPECT_TRUE(t.filtro("txtInicial")->hasFocus());
        // While Consultar is disabled the chain goes back to the first box,
        // which refuses the focus: the screen keeps it.
        t.cmdConsultar->setEnabled(false);
        t.filtro("txtFinal")->setFocus();
        QTest::keyClick(t.filtro("txtFinal"), Qt::Key_Return);
        EXPECT_EQ(t.consultas, 1);
        EXPECT_TRUE(t.hasFocus());
        EXPECT_FALSE(t.filtro("txtEmpresaInicial")->hasFocus());
    }
    {
        // With ConsultarOuPrimeiro the chain goes to Consultar when enabled, otherwise to the
        // first box.
        TelaConsulta t(FimCadeia::ConsultarOuPrimeiro);
        ASSERT_TRUE(ativaJanela(&t));
        t.filtro("txtFinal")->setFocus();
        t.cmdConsultar->setEnabled(false);
        t.avancaDe(t.filtro("txtFinal"));
        EXPECT_TRUE(t.hasFocus()) << "the first box refuses the focus while Consultar is disabled";
        t.cmdConsultar->setEnabled(true);
        t.avancaDe(t.filtro("txtFinal"));
        EXPECT_TRUE(t.cmdConsultar->hasFocus());
    }
}

TEST_F(FrameConsultaTest, GroupsDetailsBoldTotalsAndHeadingSortByTheHiddenKey) {
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    t.itens = itens();
    t.cmdConsultar->click();
    const plat::Grade& g = *t.grdconsulta;
    // Row 0 is the heading; the rows follow MontaConsulta's layout for itens().
    EXPECT_EQ(teste::coluna(&g, 0), QStringList({"A", "parafuso", "porca", "TOTAL", "", "B", "arruela", "TOTAL", ""}));
    EXPECT_EQ(teste::coluna(&g, 2), QStringList({"", "10,50", "2,00", "12,50", "", "", "1.234,25", "1.234,25", ""}));
    // Group row 1 is bold, detail row 2 is not, and row 4's TOTAL value is bold.
    EXPECT_TRUE(t.celulaNegrito(1, 0));
    EXPECT_FALSE(t.celulaNegrito(2, 0));
    EXPECT_TRUE(t.celulaNegrito(4, 2));
    EXPECT_EQ(g.ColWidth(3), 0) << "the hidden key keeps its width 0";
    // Row 2 is parafuso's detail row, with its raw date in the hidden column.
    EXPECT_EQ(g.TextMatrix(2, 3), "20240310");
    EXPECT_EQ(g.CellAlignment(), plat::AlinhaEsquerdaCentro);
    // focoNaGrade is false, so the focus stays on Consultar.
    EXPECT_TRUE(t.cmdConsultar->hasFocus());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());

    // A click on the date heading sorts by the hidden YYYYMMDD key, first
    // descending, then ascending.
    const auto datas = [&g] {
        QStringList r;
        for (int l = 1; l < g.Rows(); ++l)
            if (!g.TextMatrix(l, 3).isEmpty())
                r << g.TextMatrix(l, 1);
        return r;
    };
    Q_EMIT t.grdconsulta->cliqueCabecalho(1);
    EXPECT_EQ(datas(), QStringList({"10/03/2024", "20/02/2024", "05/01/2024"}));
    Q_EMIT t.grdconsulta->cliqueCabecalho(1);
    EXPECT_EQ(datas(), QStringList({"05/01/2024", "20/02/2024", "10/03/2024"}));

    // No rows: one empty row after the heading, nothing to print or export.
    t.itens.clear();
    t.cmdConsultar->click();
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    EXPECT_TRUE(t.cmdLimpar->isEnabled());
}

TEST_F(FrameConsultaTest, AFullGridKeepsWhatItLoadedAndTheExportNeedsItsRows) {
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    t.itens = itens();
    // 16 cells are 4 rows of the 4 columns, so the 9 rows of itens() do not fit.
    t.grdconsulta->setLimiteCelulas(4 * 4);
    t.cmdConsultar->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, QStringLiteral("Informação selecionada excede a capacidade da consulta, "
                                                          "delimite a seleção através dos parâmetros"));
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbInformation);
    dialogos.limpa();
    // The heading and the 3 rows that fit stay, and printing and export stay enabled.
    EXPECT_EQ(t.grdconsulta->Rows(), 4);
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
    EXPECT_TRUE(t.cmdLimpar->isEnabled());

    // This screen asks for three rows before it exports.
    t.grdconsulta->setRows(2);
    t.cmdGeraArq->click();
    EXPECT_EQ(mensagens(), QStringList({"Dados insuficientes para gerar arquivo"}));
}

// The engine itself short of memory while the query reads is a refusal of
// the database: the error box with the engine's code. Only the grid's own
// capacity tells the clerk to narrow the filters.
TEST_F(FrameConsultaTest, TheEnginesOutOfMemoryIsTheErrorBoxNotTheCapacityMessage) {
    executa("CREATE TABLE ITENS (GRUPO TEXT, NOME TEXT, DATA TEXT, VALOR NUMERIC)");
    // 4000 rows with 2000-character names, about 8 MB, so the read cannot stay under the limit set
    // below.
    executa("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 4000) "
            "INSERT INTO ITENS SELECT 'A', printf('%.*c', 2000, 'x'), '20240310', I FROM N");
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    t.sql = QStringLiteral("SELECT GRUPO, NOME, DATA, VALOR FROM ITENS ORDER BY VALOR");
    // The engine's hard heap limit holds only while it counts what it holds.
    ASSERT_GT(sqlite3_memory_used(), 0);
    {
        // The rows' 8 MB do not fit in what the engine may take on top of
        // what it holds now.
        struct LimiteMemoria {
            // The limit is current use plus 2,000,000 bytes. The previous limit is kept and
            // restored when the block ends, before the second Consultar.
            sqlite3_int64 antes = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 2'000'000);
            ~LimiteMemoria() { sqlite3_hard_heap_limit64(antes); }
        } limite;
        t.cmdConsultar->click();
    }
    const QStringList textos = mensagens();
    ASSERT_EQ(textos.size(), 1) << qPrintable(textos.join("|"));
    // The error box starts with the engine error number and carries SQLite's code 7, out of
    // memory, and not the capacity message.
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Error #  %1\r").arg(plat::ErroMotorBanco))) << qPrintable(textos[0]);
    EXPECT_TRUE(textos[0].contains("(7)\r")) << qPrintable(textos[0]);
    // The failed query leaves nothing to print.
    EXPECT_FALSE(t.cmdImprimir->isEnabled());

    // With the memory back the same query fills the grid.
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // Ordered by VALOR, row 2, after group A's row, is the item with value 1.
    EXPECT_EQ(t.grdconsulta->TextMatrix(2, 2), QStringLiteral("1,00"));
}

TEST_F(FrameConsultaTest, LimparAndTheChildsReturn) {
    TelaConsulta t;
    ASSERT_TRUE(ativaJanela(&t));
    t.itens = itens();
    t.filtro("txtPedidoFinal")->setText("5");
    t.filtro("txtInicial")->setText("01012024");
    t.cmdConsultar->click();
    t.cmdLimpar->click();
    // Limpar restores each box's default: the pedido final returns to 9999999999, the date to
    // empty.
    EXPECT_EQ(t.valor("txtPedidoFinal"), "9999999999");
    EXPECT_EQ(t.valor("txtInicial"), "");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    EXPECT_TRUE(t.filtro("txtEmpresaInicial")->hasFocus());

    // A child screen hands back "Voltar": Limpar's focus runs the query again.
    t.PChave->setText("Voltar");
    t.cmdLimpar->setFocus();
    EXPECT_EQ(t.consultas, 2);
    EXPECT_EQ(t.PChave->text(), "");
    EXPECT_TRUE(t.grdconsulta->isVisible());
}

TEST_F(FrameConsultaTest, ClosingWhilePrintingStopsOrWaitsForThePrintout) {
    // On a slow machine the printout lets the window breathe after the close,
    // and the closed screen is gone before the printout has ended.
    for (const auto& [interrupcao, lenta] : {std::pair{true, false}, std::pair{false, false}, std::pair{true, true},
                                             std::pair{false, true}}) {
        SCOPED_TRACE(testing::Message() << "interrupcao " << interrupcao << ", lenta " << lenta);
        impressao.documentos.clear();
        // Heap-allocated and watched through QPointer, because closing deletes the screen and the
        // test waits for the pointer to become null.
        QPointer<TelaConsulta> t = new TelaConsulta(FimCadeia::ConsultarOuFim, interrupcao);
        ASSERT_TRUE(ativaJanela(t));
        t->itens = itens();
        t->cmdConsultar->click();
        // The user closes the screen while its third row prints.
        t->aoImprimirLinha = [t, lenta](int linha) {
            if (linha == 3) {
                t->close();
                if (lenta)
                    QTest::qSleep(100);
            }
        };
        t->cmdImprimir->click();
        EXPECT_TRUE(esperaAte([&] { return t.isNull(); })) << "the screen closed in the end";
        ASSERT_EQ(impressao.documentos.size(), 1u);
        const QStringList l = impressao.documentos[0]->paginas.at(0).linhas();
        // With linhaInterrupcao the stopped printout ends with the interruption text; without it
        // the printout runs through every row.
        if (interrupcao) {
            EXPECT_EQ(l.last(), kInterrupcao);
            EXPECT_EQ(l.filter("TOTAL").size(), 0);
        } else {
            EXPECT_EQ(l.filter("TOTAL").size(), 2) << "the printout ran to its end";
            EXPECT_EQ(l.filter(kInterrupcao).size(), 0);
        }
        delete t.data();
    }
}

TEST_F(FrameConsultaTest, F2OpensTheLookupOfEachPair) {
    TelaLookups t;
    ASSERT_TRUE(ativaJanela(&t));
    // The hidden carrier type box keeps its fixed "T".
    EXPECT_FALSE(t.filtro("txtTipoEmpresaInicial")->isVisibleTo(&t));
    EXPECT_EQ(t.valor("txtTipoEmpresaFinal"), "T");

    // The code lookup's statement reads the other boxes when F2 is pressed.
    t.filtro("txtEmpresaInicial")->setText("02");
    QString titulo;
    // Runs when a frmGridAll opens: records the title and closes it so F2 returns.
    teste::quandoAbrir<frmGridAll>([&titulo](frmGridAll* d) {
        titulo = d->windowTitle();
        d->close();
    });
    QTest::keyClick(t.filtro("txtUnidadeFinal"), Qt::Key_F2);
    EXPECT_EQ(titulo, "Selecione uma Unidade");
    // gSqlConsulta holds the statement built from the empresa box at the time of F2.
    EXPECT_EQ(gSqlConsulta, "SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= '02' ORDER BY 1 ");

    // The carrier boxes open the partner search on carriers.
    bool transportadoras = false;
    teste::quandoAbrir<frmBuscaCFT>([&transportadoras](frmBuscaCFT* d) {
        // The partner search opens with the carrier kind checked.
        transportadoras = d->CheckTipo[BuscaTransportadoras]->isChecked();
        d->close();
    });
    t.filtro("txtCódigoEmpresaInicial")->setFocus();
    QTest::keyClick(t.filtro("txtCódigoEmpresaInicial"), Qt::Key_F2);
    EXPECT_TRUE(transportadoras);

    // An empty date box gets today's date, then the calendar opens on it.
    bool calendario = false;
    teste::quandoAbrir<frmCalendar>([&calendario](frmCalendar* d) {
        calendario = true;
        // Escape closes the calendar, leaving the box with the date it was opened on, today's.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    t.filtro("txtEntregaInicial")->setFocus();
    QTest::keyClick(t.filtro("txtEntregaInicial"), Qt::Key_F2);
    EXPECT_TRUE(calendario);
    EXPECT_EQ(t.digitosData("txtEntregaInicial"), QDate::currentDate().toString("ddMMyyyy"));
}

} // namespace
