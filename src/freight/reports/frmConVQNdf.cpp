/*
 * The freight-by-CT-e screen: option buttons above the grid pick one of the seven layouts, and
 * each query redefines the grid's columns and heading rows for that layout and fills it from the
 * records. ValidaParametros makes sure a layout is chosen. IniciaConsulta then fixes that layout
 * in modoConsulta_ for the fill, the hint, the double click and the printout. Beside each grid
 * row, origens_ keeps the invoice and CT-e it came from, so a double click on a detailed row can
 * open the CT-e's observation or its attachment.
 */
#include "freight/reports/frmConVQNdf.h"

#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace frete {

using namespace core;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

namespace {

enum Par { ParEmpresa, ParUnidade, ParNota, ParEmissaoNf, ParEmissaoCte, ParDespesa };

// Indexed by ModoResumo, like kDicas below; the constructor reads both through its display order.
const char* const kLegendas[NumModos] = {"Detalhado",     "NFF",
                                         "Transportadora", "Nat. Operação",
                                         "Emissão NF-e (Mês/Ano) ", "Emissão CT-e (Mês/Ano)",
                                         "Grupo Transp."};
const char* const kDicas[NumModos] = {"Despesas de Frete detalhadas por NF-e/CT-e.",
                                      "Despesas de Frete resumidas por NF-e.",
                                      "Despesas de Frete resumidas por Transportadora.",
                                      "Despesas de Frete resumidas por Natureza da Operação.",
                                      "Despesas de Frete resumidas Data de Emissão da NF-e.",
                                      "Despesas de Frete resumidas Data de Emissão do CT-e.",
                                      "Despesas de Frete resumidas por Transportadora."};

const QString kDicaDetalhada = u("Consultando Despesas de Frete conforme parâmetros solicitados. Selecione a NF-e para "
                                 "consultar a observação do CT-e. Selecione o CT-e para consultar o anexo (xml). F2-Copia seleção");
const QString kDicaResumo = u("Consultando Despesas de Frete conforme parâmetros solicitados. F2-Copia seleção");

// The nine columns are blank here because IniciaConsulta replaces them for the chosen layout.
// Column 6 takes the spare width but never shrinks below its own.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = ConsultaFreteCTe::definicao({QStringLiteral("frmConVQNdf"), u("Despesas de Frete de NF-e por CT-e"),
                                                      QStringLiteral("391"), 15240, 9000},
                                                     QStringLiteral("mnuConVQNdf"), false);
    d.colunas = std::vector<ColunaGrade>(kColunasFreteCTe);
    d.colunaElastica = 6;
    d.elasticaSoAlarga = true;
    d.dicaGrade = kDicaDetalhada;
    return d;
}

} // namespace

frmConVQNdf::frmConVQNdf(QWidget* parent) : ConsultaFreteCTe(declaracao(), parent) {
    // The options above the grid, in tab order 0, 1, 6, 2, 3, 4, 5: the
    // carrier group beside the carrier; each as wide as its caption needs.
    const QRect g = grdconsulta->geometry();
    // The grid's pixel position is converted to twips, the unit all the option geometry below is
    // written in.
    const int x0 = g.x() * plat::kTwipsPorPixel;
    const int y0 = g.y() * plat::kTwipsPorPixel;
    constexpr int kAltoOpcoes = 600;
    auto* quadro = new QGroupBox(u("Resumo das despesas"), this);
    quadro->setGeometry(twips(x0), twips(y0), twips(g.width() * plat::kTwipsPorPixel), twips(kAltoOpcoes - 60));
    // Position k on screen shows mode ordem[k], so mode 6 (carrier group) comes third, beside the
    // carrier.
    const int ordem[NumModos] = {0, 1, 6, 2, 3, 4, 5};
    // Widths belong to positions, not modes. Each button is 60 narrower than its slot, which
    // leaves a gap. The first starts at x0+150 and is 1340 wide; the second starts at x0+1550.
    const int larguras[NumModos] = {1400, 1000, 1800, 1900, 1900, 2800, 2800};
    std::array<OpcoesResumo::Opcao, NumModos> opcoes;
    int x = x0 + 150;
    for (int k = 0; k < NumModos; ++k) {
        opcoes[size_t(k)] = {ordem[k], kLegendas[ordem[k]], kDicas[ordem[k]], x, larguras[k] - 60};
        x += larguras[k];
    }
    // Choosing an option calls consultaOuFocaConsultar.
    opcoes_.emplace(*this, optResumo, opcoes, y0 + 240, 255, ModoResumo, [this] { consultaOuFocaConsultar(); });
    // Tab order runs from the last filter through the options in display order, then to the print
    // button.
    QWidget* anterior = filtro(QStringLiteral("txtTipoDespesaFinal"));
    for (int k = 0; k < NumModos; ++k) {
        QWidget::setTabOrder(anterior, optResumo[size_t(ordem[k])]);
        anterior = optResumo[size_t(ordem[k])];
    }
    QWidget::setTabOrder(anterior, cmdImprimir);
    colocaTotais(kAltoOpcoes);

    // The grid's hint depends on the layout on screen; the frame's own filter
    // writes the detailed one first.
    class DicaGrade : public QObject {
    public:
        explicit DicaGrade(frmConVQNdf* t) : QObject(t), t_(t) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Deferred by a zero timer so it runs after the frame's own focus handling has written
            // the detailed hint. The focus is checked again in case it left the grid meanwhile.
            if (e->type() == QEvent::FocusIn)
                QTimer::singleShot(0, t_, [t = t_] {
                    if (t->grdconsulta->hasFocus())
                        t->lblComentario->setText(t->dicaGrade());
                });
            // Returning false lets the grid still receive the event.
            return false;
        }

    private:
        frmConVQNdf* t_;
    };
    grdconsulta->installEventFilter(new DicaGrade(this));
}

QString frmConVQNdf::dicaGrade() const { return modoConsulta_ == Detalhado ? kDicaDetalhada : kDicaResumo; }

bool frmConVQNdf::ValidaParametros() {
    // Only after the base checks pass is a layout option forced to be chosen.
    if (!FrameConsulta::ValidaParametros())
        return false;
    opcoes_->garanteEscolha();
    return true;
}

void frmConVQNdf::IniciaConsulta() {
    // The layout is captured once per query, so clicking another option later does not change the
    // rows, hint or printout already shown. The detailed layout has three heading rows and the
    // summaries have two.
    modoConsulta_ = ModoResumo;
    LinhasCabecalho = modoConsulta_ == Detalhado ? 3 : 2;
    redefineGrade(colunasFreteCTe(modoConsulta_), LinhasCabecalho);
    defineMinimoExportacao(LinhasCabecalho + 1);
    // Emptied so that origens_[k] matches grid row LinhasCabecalho + k.
    origens_.clear();
    ConsultaFreteCTe::IniciaConsulta();
}

void frmConVQNdf::escreveLinha(const LinhaFrete& l) {
    const int n = NovaLinha();
    // Pushed before the switch, blank rows included, so the alignment with grid rows holds.
    origens_.push_back({l.empresa, l.unidade, l.nota, l.chaveCte});
    const auto& c = l.celulas;
    switch (l.tipo) {
    case TipoLinhaFrete::Branco:
        return;
    // Expense rows fill only the expense and value columns.
    case TipoLinhaFrete::Despesa:
        celula(n, 7, c[7], AlinhaEsquerdaCentro);
        celula(n, 8, c[8], AlinhaDireitaCentro);
        return;
    default:
        for (int k = 0; k < kColunasFreteCTe; ++k) {
            int a = consulta().colunas[size_t(k)].alinhamento;
            // Column 7 is left-aligned except in group rows, which keep the column's own
            // alignment.
            if (k == 7 && l.tipo != TipoLinhaFrete::Grupo)
                a = AlinhaEsquerdaCentro;
            celula(n, k, c[size_t(k)], a);
        }
        return;
    }
}

void frmConVQNdf::MontaConsulta() {
    IniciaGrade();
    const FiltrosFrete f = filtros();
    plat::Recordset rs = gBancoDados().openRecordset(sqlFreteCTe(f, modoConsulta_));
    montaLinhasFreteCTe(rs, f, modoConsulta_, [this](const LinhaFrete& l) { escreveLinha(l); }, totais_);
    // No records at all: the grid gets one blank row, and the matching empty origin keeps the
    // indexes aligned.
    if (!totais_.dados) {
        // The headings and one blank row; nothing to print or export.
        NovaLinha();
        origens_.push_back({});
        return;
    }
    temDados(true);
}

TotaisFrete frmConVQNdf::totaisMostrados() const {
    // A fill cut short by the grid's capacity still counts the whole
    // detailed report.
    TotaisFrete t = totais_;
    // Zero CT-es and zero freight with records present marks a cut-short detailed fill. The
    // figures are then recounted over the whole filter, with a blank group.
    if (modoConsulta_ == Detalhado && t.dados && t.ctes == 0 && t.freteCentavos == 0) {
        const TotalGrupo g = TotalizaCTeGrupo(filtros(), Detalhado, GrupoFrete{});
        t.ctes = g.ctes;
        t.freteCentavos = g.freteCentavos;
    }
    return t;
}

void frmConVQNdf::LimpaExtras() {
    opcoes_->reinicia();
}

void frmConVQNdf::aoDuploClique(int l) {
    // A click on a heading row gives a negative difference, which wraps to a huge size_t. For
    // example, l=1 with 3 heading rows is rejected by the size check below.
    const size_t i = size_t(l - LinhasCabecalho);
    if (modoConsulta_ != Detalhado || i >= origens_.size())
        return;
    const Origem& o = origens_[i];
    const auto cheia = [this, l](int c) { return !grdconsulta->TextMatrix(l, c).trimmed().isEmpty(); };
    // Columns 1, 2 and 6 filled mark an invoice row; it shows the observation of its CT-e, matched
    // without a key.
    if (cheia(1) && cheia(2) && cheia(6)) {
        mostraObservacao(condicaoCTe(o.empresa, o.unidade, o.nota, std::nullopt));
        return;
    }
    // Only a CT-e row (column 1 blank; 3, 6, 7 and 8 filled) goes on. Expense rows, which fill
    // just 7 and 8, stop here.
    if (cheia(1) || !cheia(3) || !cheia(6) || !cheia(7) || !cheia(8))
        return;
    // The very CT-e of the row: its invoice and key kept beside the grid.
    abreAnexo(condicaoCTe(o.empresa, o.unidade, o.nota, o.chaveCte));
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNdf::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("DESPESAS DE FRETE") + sufixoTituloFreteCTe(modoConsulta_);
    c.tituloComoEscrito = true;
    const FiltrosFrete f = filtros();
    // Two filter lines, placed at print columns 1, 25, 68 and 112. The expense range is split,
    // with its start on the first line and its end under it.
    c.filtros = {{{1, FiltroFaixa(QStringLiteral("EMPRESA"), f.empresaIni, f.empresaFim)},
                  {25, FiltroFaixa(QStringLiteral("UNIDADE    "), f.unidadeIni, f.unidadeFim)},
                  {68, FiltroFaixa(QStringLiteral("NOTA FISCAL"), f.notaIni, f.notaFim)},
                  {112, QStringLiteral("DESPESA DE: ") + completaBrancos(f.despesaIni, 32)}},
                 {{25, FiltroData(u("EMISSÃO NFF"), DataMascaraDigitos(f.emissaoNfIni), DataMascaraDigitos(f.emissaoNfFim))},
                  {68, FiltroData(u("EMISSÃO CTE"), DataMascaraDigitos(f.emissaoCteIni), DataMascaraDigitos(f.emissaoCteFim))},
                  {112, u("      ATÉ   ") + completaBrancos(f.despesaFim, 32)}}};
    c.titulosColunas = titulosFreteCTe(modoConsulta_);
    return c;
}

LinhasImpressao frmConVQNdf::LinhasImpressas(int linha) {
    // The printed line is rebuilt from that grid row's cells, so it follows whatever the layout
    // wrote into them.
    return {linhaImpressaFreteCTe(celulasLinha<kColunasFreteCTe>(linha), modoConsulta_)};
}

} // namespace frete
