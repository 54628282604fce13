/*
 * Tests the freight-by-carrier report, frmConVQNdft. A carrier CNPJ root or full CNPJ is confirmed
 * in txtCodigoEmpresa, the filter boxes narrow the CT-e, and optResumo picks one of four
 * groupings: invoice, state, state and city, or delivery route. The grid has two fixed heading
 * rows and 19 columns, 12 of them visible, and its rows repeat as a group line, that group's
 * expense lines and a blank row. The tests check the grid, the total labels, column widths,
 * messages and focus, the carrier list and the SQL per dialect. They also check the printed page
 * lines and the export, and that one grouped FigurasPorGrupo statement gives each group the count
 * and freight that TotalizaCTeGrupo gives it alone.
 */
#include "freight/frmConVQNdft.h"

#include "core/dialogos/frmTabExpGrid.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "freight/FretePorTransportadora.h"
#include "freight/FreteVisoes.h"
#include "platform/Database.h"
#include "platform/Pagina.h"
#include "support/ConsultaF2.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using frete::frmConVQNdft;
using namespace teste;

namespace {

class NdftTest : public FreteVisoesTeste {
protected:
    // The twelve used cells of each row under the headings, right-trimmed.
    static QStringList grade(const frmConVQNdft& t) {
        QStringList r;
        const plat::Grade& g = *t.grdconsulta;
        for (int l = 2; l < g.Rows(); ++l) {
            QStringList c;
            for (int k = 0; k < 12; ++k)
                c << core::aparaDireita(g.TextMatrix(l, k));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // A confirmed carrier is seen as cmdConsultar becoming enabled. Typing a different carrier
    // disables it again.
    static void confirma(frmConVQNdft& t, const char* digitos) {
        informa(t.txtCodigoEmpresa, QLatin1String(digitos));
        ASSERT_TRUE(esperaAte([&] { return t.cmdConsultar->isEnabled(); }));
    }
    // An expense line leaves the first ten cells empty and puts the type in column 10 and the
    // value in column 11.
    static QString linhaDespesa(const char* tipo, const char* valor) {
        return QStringLiteral("||||||||||") + QLatin1String(tipo) + QLatin1Char('|') + QLatin1String(valor);
    }
    static const QString vazia;
};

// Twelve empty cells: the blank row that closes each group.
const QString NdftTest::vazia = QStringLiteral("|||||||||||");

// A printed line: each text from its column (1 = leftmost), the end trimmed.
QString em(std::initializer_list<std::pair<int, QString>> campos) {
    // Each text is placed at its 1-based column. The line so far is padded or cut to column − 1
    // characters, so a later field overwrites any overflow of an earlier one. For example,
    // {1,"01"},{4,"MATRIZ"} gives "01 MATRIZ".
    QString l;
    for (const auto& [coluna, texto] : campos)
        l = l.leftJustified(coluna - 1, QLatin1Char(' '), true) + texto;
    return core::aparaDireita(l);
}

TEST_F(NdftTest, EachGroupingGivesItsGroupsCountsAndExpenses) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    // The eight-digit root selects both establishments of the carrier, so the typed CT-e of the
    // second one counts too.
    confirma(t, "12345678");
    EXPECT_EQ(t.lblNomeEmpresa->text().left(7), QStringLiteral("TRANSP "));
    const QString n1 = u("01|MATRIZ|0000000001|C|00010|MERCADO A|SP|CAMPINAS|CENTRO|ROTA 1|2|130,00");
    const QString n2 = u("01|MATRIZ|0000000002|C|00020|MERCADO B|RJ|NITEROI|CENTRO|ROTA 2|1|30,00");
    const QString n3 = u("01|MATRIZ|0000000003|C|00030|LOJA D'OESTE|SP|SANTA BARBARA D'OESTE|CENTRO|ROTA 1|1|20,00");
    const struct {
        int modo;
        QStringList linhas;
        const char* ctes;
        // The column expected to take the spare width: 9 when grouping by invoice, 10 otherwise.
        int elastica;
    } casos[] = {
        // The typed CT-e of the second establishment carries more freight:
        // its expense comes first.
        {0,
         {n1, linhaDespesa("PEDAGIO", "80,00"), linhaDespesa("FRETE PESO", "40,00"), linhaDespesa("GRIS", "10,00"), vazia, n2,
          linhaDespesa("FRETE PESO", "24,00"), linhaDespesa("GRIS", "6,00"), vazia, n3, linhaDespesa("FRETE PESO", "16,00"), linhaDespesa("GRIS", "4,00"),
          vazia},
         "4", 9},
        // The CT-e over two states counts once in each; twice in SP's
        // invoices, once there.
        {1,
         {"01|MATRIZ|RJ||||||||1|30,00", linhaDespesa("FRETE PESO", "24,00"), linhaDespesa("GRIS", "6,00"), vazia,
          "01|MATRIZ|SP||||||||2|150,00", linhaDespesa("PEDAGIO", "80,00"), linhaDespesa("FRETE PESO", "56,00"), linhaDespesa("GRIS", "14,00"), vazia},
         "3", 10},
        // The city with an apostrophe gets its count and freight.
        {2,
         {"01|MATRIZ|RJ|NITEROI|||||||1|30,00", linhaDespesa("FRETE PESO", "24,00"), linhaDespesa("GRIS", "6,00"), vazia,
          "01|MATRIZ|SP|CAMPINAS|||||||2|130,00", linhaDespesa("PEDAGIO", "80,00"), linhaDespesa("FRETE PESO", "40,00"), linhaDespesa("GRIS", "10,00"),
          vazia, u("01|MATRIZ|SP|SANTA BARBARA D'OESTE|||||||1|20,00"), linhaDespesa("FRETE PESO", "16,00"), linhaDespesa("GRIS", "4,00"), vazia},
         "4", 10},
        {3,
         {"01|MATRIZ|ROTA 1||||||||2|150,00", linhaDespesa("PEDAGIO", "80,00"), linhaDespesa("FRETE PESO", "56,00"), linhaDespesa("GRIS", "14,00"),
          vazia, "01|MATRIZ|ROTA 2||||||||1|30,00", linhaDespesa("FRETE PESO", "24,00"), linhaDespesa("GRIS", "6,00"), vazia},
         "3", 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        // The first pass needs an explicit query. After that, switching the grouping while a
        // result is shown keeps Imprimir enabled, and the grid is expected to be regrouped
        // already.
        t.optResumo[size_t(c.modo)]->click();
        if (!t.cmdImprimir->isEnabled())
            t.cmdConsultar->click();
        EXPECT_EQ(grade(t), c.linhas);
        EXPECT_EQ(t.lblTotalCTE->text(), QLatin1String(c.ctes));
        // The freight and expense totals are 180,00 under every grouping. Only the CT-e count
        // changes (4, 3, 4, 3), since a CT-e is counted once in each group it falls in.
        EXPECT_EQ(t.lblTotalFrete->text(), QStringLiteral("180,00"));
        EXPECT_EQ(t.lblTotalDespFrete->text(), QStringLiteral("180,00"));
        EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
        EXPECT_EQ(t.grdconsulta->Cols(), 19);
        // Columns 12 to 18 are hidden keys and have width 0.
        for (int k = 12; k < 19; ++k)
            EXPECT_EQ(t.grdconsulta->ColWidth(k), 0) << k;
        // The spare width goes to the grouping's column.
        int soma = 0;
        for (int k = 0; k < 12; ++k)
            soma += t.grdconsulta->ColWidth(k);
        // Widths are in twips. The twelve visible ones add up to the grid's pixel width times
        // kTwipsPorPixel, less 400.
        EXPECT_EQ(soma, t.grdconsulta->width() * plat::kTwipsPorPixel - 400);
        // The elastic column must be wider than its neighbour: 8 when it is 9, and 9 when it is
        // 10.
        EXPECT_GT(t.grdconsulta->ColWidth(c.elastica), t.grdconsulta->ColWidth(c.elastica == 9 ? 8 : 9));
        EXPECT_TRUE(t.cmdImprimir->isEnabled());
        // After a query, focus returns to Consultar.
        EXPECT_TRUE(t.cmdConsultar->hasFocus());
        if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty()) {
            esperaOcioso(); // the grid shows its widths on the next turn of the event loop
            t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNdft-%1.png").arg(c.modo)));
        }
    }
}

TEST_F(NdftTest, TheFullCnpjAndTheFiltersNarrowTheReport) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    // One establishment: the typed CT-e of the other goes.
    confirma(t, "12345678000195");
    t.cmdConsultar->click();
    EXPECT_EQ(grade(t).first(), u("01|MATRIZ|0000000001|C|00010|MERCADO A|SP|CAMPINAS|CENTRO|ROTA 1|1|50,00"));
    EXPECT_EQ(t.lblTotalCTE->text(), QStringLiteral("3"));
    // A blank initial date and a final one: only the upper bound, and the
    // first day of a range counts.
    t.filtro("txtFinal")->setText(QStringLiteral("10032024"));
    t.cmdConsultar->click();
    EXPECT_EQ(t.lblTotalFrete->text(), QStringLiteral("100,00"));
    t.filtro("txtInicial")->setText(QStringLiteral("11032024"));
    t.filtro("txtFinal")->setText(QString());
    t.cmdConsultar->click();
    // Nothing: the headings and one blank row, zeros, no printout or export.
    EXPECT_EQ(grade(t), QStringList{vazia});
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.lblTotalCTE->text(), QStringLiteral("0"));
    EXPECT_EQ(t.lblTotalFrete->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t.lblTotalDespFrete->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    // A city range around the city with an apostrophe.
    t.filtro("txtInicial")->setText(QString());
    // "SANTA" up to "SANTA BARBARA E" brackets "SANTA BARBARA D'OESTE", since D sorts before E,
    // and keeps the other cities out.
    digita(t.filtro("txtMunicipioInicial"), "SANTA");
    digita(t.filtro("txtMunicipioFinal"), "SANTA BARBARA E");
    t.optResumo[2]->click();
    t.cmdConsultar->click();
    EXPECT_EQ(grade(t), (QStringList{u("01|MATRIZ|SP|SANTA BARBARA D'OESTE|||||||1|20,00"), linhaDespesa("FRETE PESO", "16,00"),
                                     linhaDespesa("GRIS", "4,00"), vazia}));
}

TEST_F(NdftTest, TheCarrierCheckAndTheValidationRefuseWithTheirMessageAndFocus) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    // An empty carrier is refused with its message, and focus stays on the box.
    informa(t.txtCodigoEmpresa, "");
    EXPECT_EQ(mensagens(), QStringList{u("Favor informar o CNPJ Base, não pode estar em branco.")});
    EXPECT_TRUE(esperaAte([&] { return t.txtCodigoEmpresa->hasFocus(); }));
    // A root with no CT-e is refused, and the carrier name label is emptied.
    informa(t.txtCodigoEmpresa, "9999");
    EXPECT_EQ(mensagens(), QStringList{u("Transportadora não possui registros de CT-e. Verifique e corrija")});
    EXPECT_TRUE(t.lblNomeEmpresa->text().isEmpty());
    // A known root is accepted silently, and focus moves on to the initial date.
    informa(t.txtCodigoEmpresa, "98765432");
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));

    const struct {
        const char* caixa;
        const char* valor;
        const char* outra;
        const char* outroValor;
        const char* mensagem;
        // Each case names its box, an optional second box and value, the expected message, and the
        // box that must get focus. For state and city, focus goes to the final box; otherwise it
        // goes to the initial box.
        const char* foco;
    } casos[] = {
        {"txtInicial", "32132024", "", "", "Data inválida, formato incorreto", "txtInicial"},
        {"txtFinal", "01012024", "", "", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtUFInicial", "SP", "txtUFFinal", "RJ", "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtUFFinal"},
        {"txtMunicipioInicial", "SAO PAULO", "txtMunicipioFinal", "CAMPINAS",
         "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija", "txtMunicipioFinal"},
        {"txtRotaInicial", "B", "txtRotaFinal", "A", "Rota de Entrega inicial deve ser menor ou igual a final.", "txtRotaInicial"},
        {"txtEmpresaInicial", "02", "txtEmpresaFinal", "01", "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {"txtUnidadeInicial", "Z", "txtUnidadeFinal", "A", "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {"txtNFFInicial", "5", "txtNFFFinal", "3", "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFFInicial"},
    };
    // Each case alone among valid boxes (an initial date, the defaults).
    const auto validos = [&t] {
        // The defaults span everything: finals are runs of Z or 9 of each field's width, and the
        // initial date is set so the date check has a value.
        const char* padrao[][2] = {{"txtInicial", "05012024"}, {"txtFinal", ""}, {"txtUFInicial", ""}, {"txtUFFinal", "ZZ"},
                                   {"txtMunicipioInicial", ""}, {"txtMunicipioFinal", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"},
                                   {"txtRotaInicial", ""}, {"txtRotaFinal", "ZZZZZZZZZZ"}, {"txtEmpresaInicial", "00"},
                                   {"txtEmpresaFinal", "99"}, {"txtUnidadeInicial", ""}, {"txtUnidadeFinal", "ZZZZZZZZ"},
                                   {"txtNFFInicial", ""}, {"txtNFFFinal", "9999999999"}};
        for (const auto& [caixa, valor] : padrao)
            t.filtro(QLatin1String(caixa))->setText(QLatin1String(valor));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        validos();
        t.filtro(u(c.caixa))->setText(QLatin1String(c.valor));
        // An empty second box name means the case changes only one box.
        if (*c.outra)
            t.filtro(u(c.outra))->setText(QLatin1String(c.outroValor));
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
        EXPECT_TRUE(esperaAte([&] { return t.filtro(u(c.foco))->hasFocus(); }));
        // A refused query leaves the grid hidden.
        EXPECT_FALSE(t.grdconsulta->isVisible());
    }
    validos();
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.grdconsulta->isVisible());
    // The boxes hold what the statements used.
    EXPECT_EQ(t.filtro("txtNFFInicial")->text(), QStringLiteral("0000000000"));
    EXPECT_EQ(t.filtro("txtUFInicial")->text(), QStringLiteral("  "));
}

TEST_F(NdftTest, AChangedCarrierDisablesTheActionsAndTheCompanyBoxesRefuseTheFocus) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    confirma(t, "12345678");
    t.cmdConsultar->click();
    ASSERT_TRUE(t.cmdImprimir->isEnabled());
    // Changing the carrier after a query disables Consultar, Imprimir and GeraArq until the
    // carrier is confirmed again.
    digita(t.txtCodigoEmpresa, "1234567");
    EXPECT_FALSE(t.cmdConsultar->isEnabled());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    // The company boxes refuse focus while the carrier is unconfirmed. esperaOcioso lets any
    // pending focus change run before the check.
    t.filtro("txtEmpresaInicial")->setFocus();
    esperaOcioso();
    EXPECT_FALSE(t.filtro("txtEmpresaInicial")->hasFocus());
    t.filtro("txtUFInicial")->setFocus();
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtUFInicial")->hasFocus(); }));
    // The end of the chain goes back to the carrier while it is unconfirmed.
    enter(t.filtro("txtNFFFinal"));
    EXPECT_TRUE(esperaAte([&] { return t.txtCodigoEmpresa->hasFocus(); }));
    enter(t.txtCodigoEmpresa);
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    t.filtro("txtEmpresaInicial")->setFocus();
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtEmpresaInicial")->hasFocus(); }));
    // Limpar: option 0 without a query.
    t.optResumo[3]->click();
    t.cmdLimpar->click();
    EXPECT_TRUE(t.optResumo[0]->isChecked());
    EXPECT_EQ(t.ModoResumo, 0);
    EXPECT_TRUE(t.txtCodigoEmpresa->text().isEmpty());
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    EXPECT_FALSE(t.grdconsulta->isVisible());
}

TEST_F(NdftTest, TheCarrierListAndTheStatementsSpeakEachDialect) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    // Opens the F2 list on the carrier box and returns its title and the codes in listed order.
    const Consulta c = consultaF2(t.txtCodigoEmpresa);
    EXPECT_EQ(c.titulo, QStringLiteral("Selecione uma Transportadora"));
    // By name: the two carriers named alike, then the second establishment.
    EXPECT_EQ(c.codigos, (QStringList{"12345678000195", "98765432000110", "12345678000276"}));
    for (const char* d : {core::kSqlServer, core::kSybaseSrv, core::kOracle}) {
        core::gServidorSQL = QLatin1String(d);
        // SQL Server and Sybase use SUBSTRING on the carrier CNPJ, and Oracle uses SUBSTR.
        const bool sub = QLatin1String(d) != QLatin1String(core::kOracle);
        EXPECT_EQ(frete::sqlListaTransportadoras().contains(QStringLiteral("SUBSTRING(InfoDadosNFCTE.CNPJTRANSP")), sub) << d;
        EXPECT_EQ(frete::sqlListaTransportadoras().contains(QStringLiteral("SUBSTR(InfoDadosNFCTE.CNPJTRANSP")), !sub) << d;
    }
    // Restoring SQLite keeps the later statements and tests on the fixture's dialect.
    core::gServidorSQL = QLatin1String(core::kSqlite);
    // Values read back from the grid keep their apostrophe, doubled.
    frete::FiltroFreteTransp f;
    f.modo = frete::PorMunicipio;
    f.cnpj = QStringLiteral("12345678");
    // The city goes into the statement padded to 30 (21 letters plus 9 spaces) with its apostrophe
    // doubled. The root is matched as LIKE with a leading 0 and a trailing %.
    const QString s = frete::sqlTotalizaCTeGrupo(f, "01", "MATRIZ", "", "SP", u("SANTA BARBARA D'OESTE"), "");
    EXPECT_TRUE(s.contains(u("'SANTA BARBARA D''OESTE         '"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("LIKE '012345678%'"))) << s.toStdString();
}

TEST_F(NdftTest, ThePrintoutFollowsEachGroupingAndTheExportWritesTheGrid) {
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    confirma(t, "12345678");
    // On a printed line, the CT-e count is right-justified to 11 characters from column 130, and a
    // value to 14 characters from column 142.
    const auto n = [](const char* ctes) { return std::pair{130, QString::fromLatin1(ctes).rightJustified(11)}; };
    const auto v = [](const char* valor) { return std::pair{142, QString::fromLatin1(valor).rightJustified(14)}; };
    const struct {
        int modo;
        const char* titulo;
        QString grupo;
    } casos[] = {
        {0, "DESPESAS DE FRETE POR TRANSPORTADORA - AGRUPADO POR NF-e",
         em({{1, "01"}, {4, "MATRIZ"}, {13, "0000000001"}, {24, "C-00010"}, {32, "MERCADO A"}, {53, "SP"}, {56, "CAMPINAS"},
             {87, "CENTRO"}, {118, "ROTA 1"}, n("2"), v("130,00")})},
        {1, "DESPESAS DE FRETE POR TRANSPORTADORA - AGRUPADO POR UF", em({{1, "01"}, {4, "MATRIZ"}, {13, "RJ"}, n("1"), v("30,00")})},
        {2, "DESPESAS DE FRETE POR TRANSPORTADORA - AGRUPADO POR UF/MUNICÍPIO",
         em({{1, "01"}, {4, "MATRIZ"}, {13, "RJ"}, {16, "NITEROI"}, n("1"), v("30,00")})},
        {3, "DESPESAS DE FRETE POR TRANSPORTADORA - AGRUPADO POR ROTA DE ENTREGA",
         em({{1, "01"}, {4, "MATRIZ"}, {13, "ROTA 1"}, n("2"), v("150,00")})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        t.optResumo[size_t(c.modo)]->click();
        if (!t.cmdImprimir->isEnabled())
            t.cmdConsultar->click();
        t.cmdImprimir->click();
        const auto p = paginas();
        ASSERT_EQ(p.size(), 1u);
        const QStringList& l = p[0];
        qsizetype t0 = 0;
        // Skips any lines above the report title, which needs six more lines below it.
        while (t0 < l.size() && !l[t0].startsWith(QStringLiteral("DESPESAS DE FRETE POR TRANSPORTADORA")))
            ++t0;
        ASSERT_LT(t0 + 6, l.size()) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(l[t0].startsWith(u(c.titulo))) << l[t0].toStdString();
        // The header lines show the carrier, then the company, unit and invoice ranges, then the
        // state, route and city ranges. Each range prints the padded defaults, and EMISSÃO prints
        // TODAS when no date is given.
        EXPECT_EQ(l[t0 + 1], em({{1, u("TRANSPORTADORA: 12.345.678/    -   TRANSP 0001")}, {99, u("EMISSÃO: TODAS")}}));
        EXPECT_EQ(l[t0 + 2], em({{1, u("EMPRESA DE: 00 ATÉ 99")}, {25, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                                 {73, u("NOTA FISCAL DE: 0000000000 ATÉ 9999999999")}}));
        EXPECT_EQ(l[t0 + 3], em({{1, u("UF      DE:    ATÉ ZZ")}, {25, u("ROTA DE ENTREGA DE:            ATÉ ZZZZZZZZZZ")},
                                 {73, u("MUNICÍPIO DE: ") + QString(30, QLatin1Char(' ')) + u(" ATÉ ") + QString(30, QLatin1Char('Z'))}}));
        EXPECT_EQ(l[t0 + 4], frete::titulosColunasFreteTransp(c.modo)[0][0].texto);
        // The sixth line after the title is the first group line, laid out per grouping.
        EXPECT_EQ(l[t0 + 6], c.grupo);
        // The second-last line holds TOTAL GERAL with the label's CT-e count and the freight. The
        // last line holds the expense total alone.
        EXPECT_EQ(l[l.size() - 2], em({{91, u("TOTAL GERAL:")}, {130, t.lblTotalCTE->text().rightJustified(11)}, v("180,00")}));
        EXPECT_EQ(l.last(), em({v("180,00")}));
        // The page as the printer draws it, to look at.
        if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty() && c.modo == 0) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setPageOrientation(QPageLayout::Landscape);
            pdf.setOutputFileName(QDir(pasta).filePath(QStringLiteral("frmConVQNdft-impressao.pdf")));
            plat::RenderizadorPagina r(pdf);
            const auto& doc = *impressao.documentos.back();
            for (const plat::Pagina& pg : doc.paginas)
                r.desenha(pg, doc.fontes);
            r.encerra();
        }
    }
    // GeraArq opens the single export dialog, which writes the grid to the typed file. The test
    // closes and deletes the dialog itself.
    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("frete.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    for (const char* parte : {"ROTA 1", "PEDAGIO", "150,00"})
        EXPECT_TRUE(texto.contains(QLatin1String(parte))) << parte;
    e->close();
    delete e;
}

TEST_F(NdftTest, ThePageHoldsTheLinesPerPageLessFifteenRowsAndTheTotalsKeepTheirRoom) {
    // Enough invoices for several pages.
    for (int n = 10; n < 40; ++n) {
        nota("01", "MATRIZ", n, "00010");
        cte("01", "MATRIZ", n, "N", 100 + n, "900", kMatriz, 10, "2024-03-20 00:00:00");
        despesa("01", "MATRIZ", n, "N", 100 + n, "GRIS", 10);
    }
    frmConVQNdft t;
    ASSERT_TRUE(ativaJanela(&t));
    confirma(t, "12345678");
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_GE(p.size(), 3u);
    // Page by page, the grid rows of the page as printed lines (a blank row
    // prints an empty line, which the page model leaves out) under the seven
    // lines of text of the header; the totals on the last page.
    const plat::Grade& g = *t.grdconsulta;
    // Rows that fit on a page: the lines per page less 15.
    const int cabe = linhasPorPagina() - 15;
    int linha = 2;
    for (size_t i = 0; i < p.size(); ++i) {
        int escritas = 0;
        // A row counts as printed unless both its column 0 and column 10 are empty, as in the
        // blank rows between groups.
        for (const int ate = std::min(g.Rows(), linha + cabe); linha < ate; ++linha)
            escritas += !(g.TextMatrix(linha, 0).isEmpty() && g.TextMatrix(linha, 10).isEmpty());
        // The last page also carries the two total lines.
        if (i + 1 == p.size())
            escritas += 2;
        EXPECT_EQ(p[i].size(), 7 + escritas) << i;
    }
    // Every grid row must have been placed on some page.
    EXPECT_EQ(linha, g.Rows());
    // The expense total is the fixture's 180,00 plus 30 × 10, giving 480,00.
    EXPECT_TRUE(p.back().last().endsWith(QStringLiteral("480,00")));
}

// Each group of every grouping gets from the one grouped statement the CT-e
// count and freight its own statement gives it; returns the groups seen.
int comparaFigurasGrupos(frete::FiltroFreteTransp f) {
    // Takes the filter by value and sets each grouping in turn, from PorNota to PorRota. Keys a
    // grouping's statement lacks are read as empty strings, so the same busca and TotalizaCTeGrupo
    // calls serve all four.
    int grupos = 0;
    for (int m = frete::PorNota; m <= frete::PorRota; ++m) {
        SCOPED_TRACE(m);
        f.modo = m;
        plat::Database& b = core::gBancoDados();
        const frete::FigurasPorGrupo todas(b, f);
        for (plat::Recordset rs = b.openRecordset(frete::sqlGradeFreteTransp(f)); !rs.eof(); rs.moveNext(), ++grupos) {
            const auto tx = [&rs](const char* c) { return rs.hasField(QLatin1String(c)) ? rs.text(QLatin1String(c)) : QString(); };
            const QString e = tx("EMPRESA"), un = tx("UNIDADE"), nf = tx("NUM_NOTA"), uf = tx("UF"), c = tx("Cidade"), r = tx("Rota");
            SCOPED_TRACE((e + un + nf + uf + c + r).toStdString());
            const frete::FiguraGrupo a = todas.busca(e, un, nf, uf, c, r), p = frete::TotalizaCTeGrupo(b, f, e, un, nf, uf, c, r);
            EXPECT_EQ(a.qtde, p.qtde);
            EXPECT_EQ(a.frete, p.frete);
        }
    }
    return grupos;
}

// Besides the fixture's rows: customers without a city and with a blank city.
TEST_F(NdftTest, OneGroupedStatementGivesEachGroupTheFiguresOfItsOwn) {
    // Customers without a city and with a blank city test that such groups still match in both
    // statements.
    semCidade();
    frete::FiltroFreteTransp f;
    f.cnpj = QStringLiteral("12345678");
    f.empresaIni = QStringLiteral("00"), f.empresaFin = QStringLiteral("99");
    f.unidadeFin = f.rotaFin = QStringLiteral("ZZZZZZZZZZ");
    f.notaIni = QStringLiteral("0000000000"), f.notaFin = QStringLiteral("9999999999");
    f.ufFin = QStringLiteral("ZZ");
    f.cidadeFin = QString(30, QLatin1Char('Z'));
    // Across the four groupings, more than 12 groups must be compared, so the check is not passing
    // on an empty result.
    EXPECT_GT(comparaFigurasGrupos(f), 12);
    // One day's CT-e only, with the same ranges.
    f.dataIni = f.dataFin = QStringLiteral("14032024");
    comparaFigurasGrupos(f);
    f.dataIni = f.dataFin = QString();
    // A one-character root and the single state SP test a wide prefix match under a narrow state
    // range.
    f.cnpj = QStringLiteral("1");
    f.ufIni = f.ufFin = QStringLiteral("SP");
    comparaFigurasGrupos(f);
}

} // namespace
