/*
 * Tests the report-printing frame and its text helpers by running reports against a scripted
 * printer and scripted message boxes, then reading back the captured pages, message texts and the
 * order of screen callbacks. The fixture sets gNomeEmpresa to a fixed accented name and restores
 * it afterwards. It builds one report definition with two filter lines and two title lines, and a
 * TelaImpressao whose callbacks append tags to eventos. Tests that loop over cases on the same
 * fixture clear eventos, the message script and the captured documents at the top of each pass, so
 * one case cannot answer or fill in for the next.
 */
#include "core/servicos/Sessao.h"
#include "core/frames/ModImpressao.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Impressora.h"
#include "support/QtGTest.h"

#include <QCloseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using core::LinhasImpressao;
using core::RelatorioFrame;

// The line a printout ends with when a close stops it and linhaInterrupcao is set.
const QString kInterrupcao = QStringLiteral("RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL");

class ImpressaoTest : public ::testing::Test {
protected:
    // gNomeEmpresa is global state: saving it here and restoring it in TearDown keeps the name
    // that the header checks expect from leaking into other tests.
    void SetUp() override {
        nomeAnterior_ = core::gNomeEmpresa;
        core::gNomeEmpresa = QStringLiteral("AÇÃO COMÉRCIO LTDA");
    }
    void TearDown() override { core::gNomeEmpresa = nomeAnterior_; }

    // The report of the grants query, as the screen declares it.
    static core::DefinicaoRelatorio definicao() {
        // cabecalho.linhas = 11 is the value the line counter restarts from after each page break,
        // as NovaPaginaAntesDoBlocoQueAlcancaAsLinhasDaPagina checks with 11 + k.
        core::DefinicaoRelatorio d;
        d.legendaMenu = QStringLiteral("1.1.4-. Consulta Permissões a Funções");
        d.cabecalho.titulo = QStringLiteral("Relação de autorizações por matrícula/empresa");
        // Each inner list is one printed line of {column, text} pairs: EMPRESA at column 1 and
        // MATRÍCULA at 25 on the first line, the emission date alone on the second.
        d.cabecalho.filtros = {{{1, core::FiltroFaixa(QStringLiteral("EMPRESA"), QStringLiteral("00"), QStringLiteral("99"))},
                                {25, core::FiltroFaixa(QStringLiteral("MATRÍCULA"), QString(), QStringLiteral("ZZZ"))}},
                               {{1, core::FiltroData(QStringLiteral("EMISSÃO"), QString(), QString())}}};
        d.cabecalho.titulosColunas = {{{1, QStringLiteral("MATR./EMPRESA")}, {17, QStringLiteral("FUNÇÃO")}},
                                      {{26, QStringLiteral("OBSERVAÇÃO")}}};
        d.cabecalho.linhas = 11;
        return d;
    }

    // Every call the frame makes to the screen, in order.
    core::TelaImpressao tela() {
        // Each callback only logs a tag. defineImprimindo formats its bool with arg, which gives
        // "imprimindo:1" and "imprimindo:0", the exact strings the expected sequences use.
        core::TelaImpressao t;
        t.desabilitaBotoesPadrao = [this] { eventos << QStringLiteral("desabilitaBotoesPadrao"); };
        t.habilitaBotoesPadrao = [this] { eventos << QStringLiteral("habilitaBotoesPadrao"); };
        t.desabilitaAcoes = [this] { eventos << QStringLiteral("desabilitaAcoes"); };
        t.habilitaAcoes = [this] { eventos << QStringLiteral("habilitaAcoes"); };
        t.defineDica = [this](const QString& d) { eventos << QStringLiteral("dica:") + d; };
        t.defineImprimindo = [this](bool b) { eventos << QStringLiteral("imprimindo:%1").arg(b); };
        t.fechaPrincipal = [this] { eventos << QStringLiteral("fechaPrincipal"); };
        return t;
    }

    // `n` rows of one line each.
    static std::function<bool(LinhasImpressao&)> linhas(int n) {
        // Mutable, so each copy keeps its own i. It yields rows "LINHA 1".."LINHA n" with
        // "descrição" at column 40, then returns false to end the report.
        return [n, i = 0](LinhasImpressao& l) mutable {
            if (i >= n)
                return false;
            l.push_back({{1, QStringLiteral("LINHA %1").arg(++i)}, {40, QStringLiteral("descrição")}});
            return true;
        };
    }

    const plat::DocumentoImpressao& impresso() {
        // Each test prints exactly one document, so a second one fails here.
        EXPECT_EQ(impressao.documentos.size(), 1u);
        return *impressao.documentos.back();
    }

    plat::DialogosRoteirizados dialogos;
    plat::ImpressaoRoteirizada impressao;
    QStringList eventos;

private:
    QString nomeAnterior_;
};

// The prefix is "VQ -", then the menu number up to the first '-', then "- ". For example, "1.1.4-.
// Consulta - Permissões" gives "VQ -1.1.4- ", so the later " - " is ignored. A caption with no
// number, or an empty one, gives "VQ - ".
TEST(MontaPrefixoRelatorioTest, ProgramaEOItemDoMenuAteOPrimeiroTraco) {
    struct Caso {
        const char* legenda;
        const char* prefixo;
    };
    for (const Caso& c : {Caso{"3.9.4-. Estatísticas de Despesas de Frete", "VQ -3.9.4- "},
                          Caso{"2.2.1-. Altera Transportadora em OE", "VQ -2.2.1- "},
                          Caso{"1.1.4-. Consulta - Permissões", "VQ -1.1.4- "},
                          Caso{"Consulta sem número", "VQ - "},
                          Caso{"", "VQ - "}}) {
        EXPECT_EQ(core::MontaPrefixoRelatorio(QString::fromUtf8(c.legenda)), QString::fromUtf8(c.prefixo)) << c.legenda;
    }
}

TEST(TextosDeRelatorioTest, CamposAlinhadosEResumoDosFiltros) {
    EXPECT_EQ(core::AlinhaDireita(QStringLiteral("1.234"), 8), QStringLiteral("   1.234"));
    // When the text is longer than the width, only the rightmost characters are kept: "123.456" at
    // width 5 gives "3.456".
    EXPECT_EQ(core::AlinhaDireita(QStringLiteral("123.456"), 5), QStringLiteral("3.456"));
    EXPECT_EQ(core::FiltroFaixa(QStringLiteral("EMPRESA"), QStringLiteral("00"), QStringLiteral("99")),
              QStringLiteral("EMPRESA DE: 00 ATÉ 99"));
    struct Caso {
        const char* inicial;
        const char* final;
        const char* texto;
    };
    // Blank-only dates count as empty. A blank final date gives "A PARTIR DE", a blank initial
    // date gives "ATÉ", and both blank give "TODAS " with its trailing space.
    for (const Caso& c : {Caso{"01/02/2024", "29/02/2024", "EMISSÃO DE: 01/02/2024 ATÉ 29/02/2024"},
                          Caso{"01/02/2024", "  ", "EMISSÃO A PARTIR DE: 01/02/2024"},
                          Caso{"", "29/02/2024", "EMISSÃO ATÉ: 29/02/2024"},
                          Caso{" ", "", "EMISSÃO: TODAS "}}) {
        EXPECT_EQ(core::FiltroData(QStringLiteral("EMISSÃO"), QString::fromUtf8(c.inicial), QString::fromUtf8(c.final)),
                  QString::fromUtf8(c.texto));
    }
}

TEST(LinhasFisicas, AFieldAtAPassedColumnGoesOnTheNextLine) {
    struct Caso {
        core::LinhaImpressao campos;
        std::vector<int> pedacos; // fields per printed line
    };
    // A field whose column comes before the end of the previous text starts a new physical line,
    // and the fields after it follow it there. "ABCDEFGHIJ" at column 1 ends at 10, so 11 is free
    // and the line stays whole: {3}. A field at 5 is already passed: {1, 2}. The 40-character text
    // at 24 ends at 63, so 55 is passed. No fields still give one empty line.
    const Caso casos[] = {
        {{{1, "ABCDEFGHIJ"}, {11, "xy"}, {14, "z"}}, {3}},          // the column right after a text is free
        {{{1, "ABCDEFGHIJ"}, {5, "xy"}, {8, "z"}}, {1, 2}},         // the rest of the line follows it there
        {{{24, "C-00001 - " + QString(30, 'N')}, {55, "SUL"}, {66, "CEP"}}, {1, 2}},
        {{}, {0}},
    };
    for (const Caso& c : casos) {
        const core::LinhasImpressao l = core::linhasFisicas(c.campos);
        std::vector<int> pedacos;
        for (const auto& p : l)
            pedacos.push_back(int(p.size()));
        EXPECT_EQ(pedacos, c.pedacos);
    }
}

// The report option: the passed column opens a further printed line, which the
// counter does not count; without it the field prints over the line.
TEST_F(ImpressaoTest, ColunaJaPassadaSoQuebraALinhaComAOpcao) {
    // The text runs to column 20, so X at 10 is passed and Y at 30 is not.
    const core::LinhaImpressao linha = {{1, QStringLiteral("ABCDEFGHIJKLMNOPQRST")}, {10, QStringLiteral("X")}, {30, QStringLiteral("Y")}};
    for (const bool opcao : {false, true}) {
        SCOPED_TRACE(opcao);
        core::DefinicaoRelatorio d = definicao();
        d.quebraColunaPassada = opcao;
        RelatorioFrame r(d, tela());
        ASSERT_TRUE(r.Executa([&](RelatorioFrame& f) {
            f.QuebraPagina(2);
            const int antes = f.contador();
            f.ImprimeLinha(linha);
            f.ImprimeLinha({{1, QStringLiteral("seguinte")}});
            // The counter grows by 2 with or without the option: the extra physical line the
            // option adds is not counted.
            EXPECT_EQ(f.contador(), antes + 2);
        }));
        const QStringList l = impressao.documentos.back()->paginas.at(0).linhas();
        const qsizetype i = l.indexOf(QRegularExpression(QStringLiteral("^ABCDEFGHI.*")));
        ASSERT_GE(i, 0) << l.join('\n').toStdString();
        // With the option, X and Y move together to a second line. Without it, X overwrites the J
        // at column 10 and Y lands at column 30 on the same line.
        const QStringList esperadas =
            opcao ? QStringList{QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("         X                   Y"),
                                QStringLiteral("seguinte")}
                  : QStringList{QStringLiteral("ABCDEFGHIXKLMNOPQRST         Y"), QStringLiteral("seguinte")};
        EXPECT_EQ(l.mid(i, esperadas.size()), esperadas);
    }
}

TEST_F(ImpressaoTest, PreparaImpressaoPerguntaQuandoAOrientacaoDifere) {
    // The question has Yes/No buttons, the exclamation icon and No as the default.
    const int perguntaFlags = plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2;
    const QString necessario = QStringLiteral(
        "A impressora esta configurada para imprimir no modo retrato.\n\r"
        "No entanto é necessário imprimir este relatorio no modo paisagem.\n\rDeseja prosseguir?");
    const QString possivel = QStringLiteral(
        "A impressora esta configurada para imprimir no modo paisagem.\n\r"
        "No entanto é possível imprimir este relatorio no modo retrato.\n\rDeseja prosseguir?");
    struct Caso {
        int impressora;
        int pedida;
        int resposta;
        QString pergunta; // empty: no question
        bool resultado;
    };
    // A question appears only when the printer's orientation differs from the requested one, and
    // the answer decides the result. Where the orientations match, no answer is scripted, and the
    // message list must stay empty.
    for (const Caso& c : {Caso{plat::kPaisagem, plat::kPaisagem, 0, {}, true},
                          Caso{plat::kRetrato, plat::kRetrato, 0, {}, true},
                          Caso{plat::kRetrato, plat::kPaisagem, plat::vbYes, necessario, true},
                          Caso{plat::kRetrato, plat::kPaisagem, plat::vbNo, necessario, false},
                          Caso{plat::kPaisagem, plat::kRetrato, plat::vbYes, possivel, true},
                          Caso{plat::kPaisagem, plat::kRetrato, plat::vbNo, possivel, false}}) {
        SCOPED_TRACE(testing::Message() << c.impressora << " -> " << c.pedida);
        dialogos.limpa();
        if (c.resposta)
            dialogos.responde(c.resposta);
        plat::defineOrientacao(impressao.impressora(), c.impressora);
        EXPECT_EQ(core::PreparaImpressao(c.pedida), c.resultado);
        if (c.pergunta.isEmpty()) {
            EXPECT_TRUE(dialogos.mensagens.empty());
            continue;
        }
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        EXPECT_EQ(dialogos.mensagens[0].texto, c.pergunta);
        EXPECT_EQ(dialogos.mensagens[0].flags, perguntaFlags);
        EXPECT_EQ(dialogos.mensagens[0].titulo, QStringLiteral("ATENÇÃO!"));
    }
}

TEST_F(ImpressaoTest, CabecalhoDaPaginaNasColunasFixas) {
    RelatorioFrame r(definicao(), tela());
    ASSERT_TRUE(r.ExecutaLinhas(linhas(2)));
    const plat::Pagina& p = impresso().paginas.at(0);

    // Six header lines come before the two rows: the prefix with the page number, the title with
    // the date, two filter lines, and two column-title lines.
    const QStringList l = p.linhas();
    ASSERT_EQ(l.size(), 8);
    // The company sits left of column 139 and the page label starts at 0-based 138. The title is
    // printed in upper case.
    EXPECT_EQ(l[0].left(138).trimmed(), QStringLiteral("VQ -1.1.4- AÇÃO COMÉRCIO LTDA"));
    EXPECT_EQ(l[0].mid(138), QStringLiteral("PÁGINA :        1"));
    EXPECT_EQ(l[1].left(132).trimmed(), QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA"));
    EXPECT_EQ(l[1].mid(132, 7), QStringLiteral("DATA : "));
    // The date and time come from the clock, so only their dd/MM/yyyy hh:mm shape is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(l[1].mid(139)).hasMatch())
        << l[1].mid(139).toStdString();
    // "EMPRESA DE: 00 ATÉ 99" is 21 characters, so three spaces bring MATRÍCULA to column 25. The
    // empty initial value leaves two spaces after "DE:".
    EXPECT_EQ(l[2], QStringLiteral("EMPRESA DE: 00 ATÉ 99   MATRÍCULA DE:  ATÉ ZZZ"));
    EXPECT_EQ(l[3], QStringLiteral("EMISSÃO: TODAS "));
    EXPECT_EQ(l[6], QStringLiteral("LINHA 1                                descrição"));

    // A rule one line down, then a tenth lower the two lines, a blank line,
    // the filters, a blank line, the titles and the closing rule; the body
    // follows a tenth below that.
    auto linhaDe = [&p](const QString& texto) {
        // Returns the line of the first fragment with exactly this text, or -1 if none has it.
        for (const plat::TextoPagina& t : p.textos)
            if (t.texto == texto)
                return t.linha;
        return -1.0;
    };
    // The levels follow a fixed layout. The rule is at 1.0 and the first header line at 1.1. Date
    // at 2.1, a blank at 3.1, filters at 4.1 and 5.1, a blank at 6.1, titles at 7.1 and 8.1, the
    // closing rule at 9.1, and the body from 9.2.
    ASSERT_EQ(p.reguas.size(), 2u);
    EXPECT_DOUBLE_EQ(p.reguas[0].linha, 1.0);
    EXPECT_DOUBLE_EQ(linhaDe(QStringLiteral("PÁGINA :")), 1.1);
    EXPECT_DOUBLE_EQ(linhaDe(QStringLiteral("DATA :")), 2.1);
    EXPECT_DOUBLE_EQ(linhaDe(QStringLiteral("EMISSÃO: TODAS ")), 5.1);
    EXPECT_DOUBLE_EQ(linhaDe(QStringLiteral("OBSERVAÇÃO")), 8.1);
    EXPECT_DOUBLE_EQ(p.reguas[1].linha, 9.1);
    EXPECT_DOUBLE_EQ(linhaDe(QStringLiteral("LINHA 1")), 9.2);
}

TEST_F(ImpressaoTest, NumeroDaPaginaComMilharAlinhadoNaColuna151) {
    RelatorioFrame r(definicao(), tela());
    ASSERT_TRUE(r.Executa([](RelatorioFrame& f) {
        f.QuebraPagina(1);
        // Calls NovaPagina until the 1234th page has been started.
        while (f.pagina() < 1234)
            f.NovaPagina();
    }));
    const auto& paginas = impresso().paginas;
    ASSERT_EQ(paginas.size(), 1234u);
    struct Caso {
        size_t pagina;
        const char* numero;
    };
    // The number fills five characters from column 151 (0-based 150), with a dot as the thousands
    // separator: 1234 prints as "1.234".
    for (const Caso& c : {Caso{1, "    1"}, Caso{10, "   10"}, Caso{999, "  999"}, Caso{1234, "1.234"}})
        EXPECT_EQ(paginas[c.pagina - 1].linhas().at(0).mid(150), QString::fromLatin1(c.numero)) << c.pagina;
}

TEST_F(ImpressaoTest, NovaPaginaAntesDoBlocoQueAlcancaAsLinhasDaPagina) {
    RelatorioFrame r(definicao(), tela());
    // The block sizes cycle through these six values over 200 blocks, so blocks of several sizes
    // meet the page end at different counter values.
    const int blocos[] = {1, 3, 2, 5, 1, 4};
    int verificados = 0;
    ASSERT_TRUE(r.Executa([&](RelatorioFrame& f) {
        EXPECT_GT(f.linhasPorPagina(), 40);
        // The counter starts at 9999, so the first block always breaks and opens page 1 with its
        // header.
        EXPECT_EQ(f.contador(), 9999);
        for (int i = 0; i < 200; ++i) {
            const int k = blocos[i % 6];
            const int contador = f.contador();
            const int pagina = f.pagina();
            LinhasImpressao bloco(static_cast<size_t>(k), {{1, QStringLiteral("bloco %1").arg(i)}});
            f.ImprimeBloco(bloco);
            // A block breaks the page when contador + k reaches linhasPorPagina, and it moves
            // whole. With a limit of 50, a counter of 46 and k = 4, 50 ≥ 50 breaks, and the
            // counter becomes 11 + 4 = 15.
            const bool quebra = contador + k >= f.linhasPorPagina();
            ASSERT_EQ(f.pagina(), quebra ? pagina + 1 : pagina) << "bloco " << i << ", contador " << contador;
            ASSERT_EQ(f.contador(), (quebra ? 11 : contador) + k);
            ++verificados;
        }
    }));
    EXPECT_EQ(verificados, 200);
    // No page is ever cut short past the frame's lines nor left empty at the start.
    const auto& paginas = impresso().paginas;
    EXPECT_GT(paginas.size(), 5u);
    EXPECT_TRUE(paginas[0].linhas().at(0).startsWith(QStringLiteral("VQ -1.1.4- ")));
}

TEST_F(ImpressaoTest, PassosDaTelaAoImprimirEAoDesistir) {
    const QStringList inicio = {QStringLiteral("desabilitaBotoesPadrao")};
    const QStringList desiste = {QStringLiteral("desabilitaBotoesPadrao"), QStringLiteral("habilitaBotoesPadrao")};
    // A full printout disables the default buttons, shows the hint and the printing flag, disables
    // the actions, then undoes each of these in reverse order.
    const QStringList imprime = {
        QStringLiteral("desabilitaBotoesPadrao"), QStringLiteral("dica:Imprimindo..."), QStringLiteral("imprimindo:1"),
        QStringLiteral("desabilitaAcoes"),        QStringLiteral("dica:"),              QStringLiteral("imprimindo:0"),
        QStringLiteral("habilitaAcoes"),          QStringLiteral("habilitaBotoesPadrao")};
    struct Caso {
        const char* nome;
        bool parametrosValidos;
        plat::RespostaImpressao dialogo;
        int respostaPergunta; // 0: no question expected
        bool mostraImprimindo;
        bool imprimiu;
        QStringList eventos;
    };
    // A rejected dialog or a No to the orientation question gives only disable-then-enable of the
    // default buttons. When the parameters are invalid, no print dialog opens at all. An unset
    // orientation asks nothing.
    const Caso casos[] = {
        {"parâmetros inválidos", false, {}, 0, true, false, desiste},
        {"diálogo cancelado", true, {.cancela = true}, 0, true, false, desiste},
        {"retrato, não", true, {.orientacao = plat::kRetrato}, plat::vbNo, true, false, desiste},
        {"retrato, sim", true, {.orientacao = plat::kRetrato}, plat::vbYes, true, true, imprime},
        {"paisagem, três cópias", true, {.copias = 3}, 0, true, true, imprime},
        {"sem Imprimindo...", true, {}, 0, false, true,
         {QStringLiteral("desabilitaBotoesPadrao"), QStringLiteral("imprimindo:1"), QStringLiteral("desabilitaAcoes"),
          QStringLiteral("imprimindo:0"), QStringLiteral("habilitaAcoes"), QStringLiteral("habilitaBotoesPadrao")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventos.clear();
        dialogos.limpa();
        // The scripted printer lives in the fixture and is shared by every case, so its documents
        // and counters are reset each pass.
        impressao.documentos.clear();
        impressao.dialogosMostrados = 0;
        impressao.arquivosPedidos = 0;
        impressao.responde(c.dialogo);
        if (c.respostaPergunta)
            dialogos.responde(c.respostaPergunta);
        core::DefinicaoRelatorio d = definicao();
        d.mostraImprimindo = c.mostraImprimindo;
        core::TelaImpressao t = tela();
        // The lambda holds a reference to c, which outlives r within this pass.
        t.validaParametros = [&c] { return c.parametrosValidos; };
        RelatorioFrame r(d, t);

        EXPECT_EQ(r.ExecutaLinhas(linhas(3)), c.imprimiu);
        EXPECT_EQ(eventos, c.eventos);
        EXPECT_EQ(impressao.dialogosMostrados, c.parametrosValidos ? 1 : 0);
        EXPECT_EQ(dialogos.mensagens.size(), c.respostaPergunta ? 1u : 0u);
        // The file of a printer that writes one is asked for last: a No to
        // the orientation asks nothing.
        EXPECT_EQ(impressao.arquivosPedidos, c.imprimiu ? 1 : 0);
        EXPECT_EQ(impressao.documentos.size(), c.imprimiu ? 1u : 0u);
        // The job took its copies; the next dialog opens with one.
        EXPECT_EQ(impressao.impressora().copyCount(), 1);
        // Answers left unused by this case are dropped, so they cannot answer the next one.
        impressao.respostas.clear();
    }
}

// A screen whose closing, while it prints, interrupts the printout.
class TelaQueImprime : public QWidget {
public:
    // Set through defineImprimindo while the frame prints.
    bool imprimindo = false;
    bool fechouImprimindo = false;

protected:
    // Records whether printing was under way at the close, and stops the printout only in that
    // case.
    void closeEvent(QCloseEvent* e) override {
        fechouImprimindo = imprimindo;
        if (imprimindo)
            core::InterrompeImpressao();
        QWidget::closeEvent(e);
    }
};

TEST_F(ImpressaoTest, FecharATelaDuranteAImpressao) {
    // With the interruption line, the close stops the printout early and the report ends with
    // kInterrupcao. Without it, the close is still seen while printing, but all 20000 rows print
    // and the last row ends the report.
    for (const bool comLinha : {true, false}) {
        SCOPED_TRACE(comLinha);
        impressao.documentos.clear();
        TelaQueImprime w;
        w.show();
        core::DefinicaoRelatorio d = definicao();
        d.linhaInterrupcao = comLinha;
        core::TelaImpressao t = tela();
        t.defineImprimindo = [&w](bool b) { w.imprimindo = b; };
        RelatorioFrame r(d, t);
        // The click on the window's close box, seen when the printout lets
        // the window breathe.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        const int total = 20000;
        int impressas = 0;
        const bool terminou = r.Executa([&](RelatorioFrame& f) {
            for (; impressas < total; ++impressas)
                f.ImprimeBloco({{{1, QStringLiteral("LINHA %1").arg(impressas + 1)}}});
        });
        EXPECT_TRUE(w.fechouImprimindo);
        EXPECT_FALSE(w.imprimindo);
        // Whether stopped or not, re-enabling the default buttons is the last screen step.
        EXPECT_EQ(eventos.last(), QStringLiteral("habilitaBotoesPadrao"));
        const plat::Pagina& ultima = impresso().paginas.back();
        const plat::TextoPagina& fim = ultima.textos.back();
        if (comLinha) {
            EXPECT_FALSE(terminou);
            EXPECT_LT(impressas, total);
            EXPECT_EQ(fim.texto, kInterrupcao);
            EXPECT_EQ(fim.coluna, 1);
            // Right under the last row printed, and nothing after it.
            int linhasImpressas = 0;
            // Counts the rows printed on every page, to know which row was printed last.
            for (const plat::Pagina& p : impresso().paginas)
                for (const plat::TextoPagina& t : p.textos)
                    linhasImpressas += t.texto.startsWith(QStringLiteral("LINHA ")) ? 1 : 0;
            const plat::TextoPagina& antes = ultima.textos[ultima.textos.size() - 2];
            EXPECT_EQ(antes.texto, QStringLiteral("LINHA %1").arg(linhasImpressas));
            // The interruption text sits exactly one line below the last printed row.
            EXPECT_DOUBLE_EQ(fim.linha, antes.linha + 1);
        } else {
            EXPECT_TRUE(terminou);
            EXPECT_EQ(impressas, total);
            EXPECT_EQ(fim.texto, QStringLiteral("LINHA %1").arg(total));
        }
        eventos.clear();
    }
}

TEST_F(ImpressaoTest, ErrosDuranteAImpressao) {
    struct Caso {
        int numero;
        bool mostraErro;
    };
    // The first three error numbers end the printout silently. ErroChamadaInvalida also shows one
    // message box and calls fechaPrincipal.
    for (const Caso& c : {Caso{plat::ErroSemRegistroCorrente, false}, Caso{plat::ErroObjetoDesconectado, false},
                          Caso{plat::ErroDialogoImpressaoCancelado, false}, Caso{plat::ErroChamadaInvalida, true}}) {
        SCOPED_TRACE(c.numero);
        eventos.clear();
        dialogos.limpa();
        impressao.documentos.clear();
        RelatorioFrame r(definicao(), tela());
        // The body prints one block and then throws. The result is not checked; only the cleanup
        // is.
        r.Executa([&c](RelatorioFrame& f) {
            f.ImprimeBloco({{{1, QStringLiteral("antes do erro")}}});
            throw plat::Erro(c.numero, QStringLiteral("Falha na leitura"), QStringLiteral("teste"));
        });
        // What was printed reaches the printer; the screen is put back.
        EXPECT_EQ(impresso().paginas.at(0).linhas().last(), QStringLiteral("antes do erro"));
        EXPECT_TRUE(eventos.contains(QStringLiteral("imprimindo:0")));
        EXPECT_TRUE(eventos.contains(QStringLiteral("dica:")));
        ASSERT_EQ(dialogos.mensagens.size(), c.mostraErro ? 1u : 0u);
        EXPECT_EQ(eventos.contains(QStringLiteral("fechaPrincipal")), c.mostraErro);
        if (c.mostraErro) {
            EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(QStringLiteral("Error #  5\r    Falha na leitura\r")));
        }
    }
}

TEST_F(ImpressaoTest, UmaLinhaSemRegistroOuSemImpressoraEPuladaEAImpressaoSegue) {
    struct Caso {
        int numero;
        QStringList impressas;
        bool terminou;
    };
    // An error while reading row 2 skips that row for the first two numbers, and printing goes on
    // to LINHA 3. ErroChamadaInvalida stops after LINHA 1 with one message and returns false.
    for (const Caso& c : {Caso{plat::ErroSemRegistroCorrente, {"LINHA 1", "LINHA 3"}, true},
                          Caso{plat::ErroObjetoDesconectado, {"LINHA 1", "LINHA 3"}, true},
                          Caso{plat::ErroChamadaInvalida, {"LINHA 1"}, false}}) {
        SCOPED_TRACE(c.numero);
        dialogos.limpa();
        impressao.documentos.clear();
        int i = 0;
        const bool terminou = RelatorioFrame(definicao(), tela()).ExecutaLinhas([&](LinhasImpressao& l) {
            if (++i > 3)
                return false;
            if (i == 2)
                throw plat::Erro(c.numero, QStringLiteral("Falha na leitura"), QStringLiteral("teste"));
            l.push_back({{1, QStringLiteral("LINHA %1").arg(i)}});
            return true;
        });
        EXPECT_EQ(terminou, c.terminou);
        QStringList impressas;
        for (const QString& linha : impresso().paginas.at(0).linhas())
            if (linha.startsWith(QStringLiteral("LINHA ")))
                impressas << linha;
        EXPECT_EQ(impressas, c.impressas);
        EXPECT_EQ(dialogos.mensagens.size(), c.terminou ? 0u : 1u);
    }
}

TEST_F(ImpressaoTest, ImpressoraQueNaoAbreMostraOErroEFechaOPrograma) {
    {
        // The output path cannot be created, so opening the printer fails. The inner block removes
        // this printer before the checks below.
        plat::ImpressaoRoteirizada semSaida(QStringLiteral("/pasta/que/nao/existe/relatorio.pdf"));
        EXPECT_FALSE(RelatorioFrame(definicao(), tela()).ExecutaLinhas(linhas(2)));
    }
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith(QStringLiteral("Error #  482\r")));
    // After the failure, actions and default buttons are re-enabled, and only then is the main
    // window closed.
    EXPECT_EQ(eventos.mid(eventos.size() - 3),
              QStringList({QStringLiteral("habilitaAcoes"), QStringLiteral("habilitaBotoesPadrao"),
                           QStringLiteral("fechaPrincipal")}));
    // The failed job does not hold the printer.
    EXPECT_TRUE(RelatorioFrame(definicao()).ExecutaLinhas(linhas(1)));
}

TEST_F(ImpressaoTest, OutraImpressaoEsperaAQueEstaEmAndamento) {
    RelatorioFrame r(definicao(), tela());
    bool segunda = true;
    ASSERT_TRUE(r.Executa([&](RelatorioFrame& f) {
        f.ImprimeBloco({{{1, QStringLiteral("primeira")}}});
        // Started while the first printout is still running, the second frame returns false. It
        // opens no dialog and adds no document.
        RelatorioFrame outra(definicao());
        segunda = outra.ExecutaLinhas(linhas(1));
    }));
    EXPECT_FALSE(segunda);
    EXPECT_EQ(impressao.dialogosMostrados, 1);
    EXPECT_EQ(impressao.documentos.size(), 1u);
}

TEST_F(ImpressaoTest, PdfLidoDeVoltaTemOCabecalhoNasColunasEOsAcentos) {
    RelatorioFrame r(definicao(), tela());
    ASSERT_TRUE(r.ExecutaLinhas(linhas(3)));
    // The fixed 4.8 pitch makes pdftotext map the glyphs to character columns. The tool must be on
    // PATH.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("4.8"),
                                          impressao.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList linhasPdf;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linhasPdf << l;
    ASSERT_GE(linhasPdf.size(), 9);
    // Columns counted from where column 1 fell on the paper.
    const qsizetype margem = linhasPdf[0].indexOf(QStringLiteral("VQ -1.1.4- AÇÃO COMÉRCIO LTDA"));
    ASSERT_GE(margem, 0);
    auto coluna = [&](int linha, const QString& texto) {
        const qsizetype i = linhasPdf[linha].indexOf(texto);
        // Converts to a 1-based report column, or -1 when the text is missing from that line.
        return i < 0 ? -1 : static_cast<int>(i - margem) + 1;
    };
    EXPECT_EQ(coluna(0, QStringLiteral("PÁGINA :        1")), 139);
    EXPECT_EQ(coluna(1, QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA")), 1);
    EXPECT_EQ(coluna(1, QStringLiteral("DATA :")), 133);
    // The date starts at 140, right after the seven characters of "DATA : " at 133.
    EXPECT_EQ(coluna(1, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))), 140);
    EXPECT_EQ(coluna(2, QStringLiteral("EMPRESA DE: 00 ATÉ 99")), 1);
    EXPECT_EQ(coluna(2, QStringLiteral("MATRÍCULA DE:  ATÉ ZZZ")), 25);
    EXPECT_EQ(coluna(4, QStringLiteral("FUNÇÃO")), 17);
    EXPECT_EQ(coluna(5, QStringLiteral("OBSERVAÇÃO")), 26);
    EXPECT_EQ(coluna(6, QStringLiteral("LINHA 1")), 1);
    EXPECT_EQ(coluna(6, QStringLiteral("descrição")), 40);
}

} // namespace
