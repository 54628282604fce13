#include "freight/reports/frmConVQNdf.h"
#include "freight/reports/FiltrosFreteCTe.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>

namespace frete {

using namespace core;
using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

enum Par { ParEmpresa, ParUnidade, ParNota, ParEmissaoNf, ParEmissaoCte, ParDespesa };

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

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQNdf"), u("Despesas de Frete de NF-e por CT-e"), QStringLiteral("391"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQNdf");
    d.filtros = paresFreteCTe(false);
    d.colunas = std::vector<ColunaGrade>(kColunasFreteCTe);
    d.linhasCabecalho = 3;
    d.minimoLinhasExportacao = 4;
    d.colunaElastica = 6;
    d.elasticaSoAlarga = true;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = u("Iniciar a impressão");
    d.dicaGrade = kDicaDetalhada;
    d.linhasCabecalhoRelatorio = 12;
    d.reservaLinhas = 3;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

ColunaGrade coluna(QStringList titulos, plat::Alinhamento a, Medida m = Medida::Texto, const char* amostra = nullptr) {
    ColunaGrade c;
    c.titulos = std::move(titulos);
    c.alinhamento = a;
    c.medida = m;
    c.sentido = SentidoOrdem::Nenhum;
    if (amostra)
        c.amostra = QString::fromLatin1(amostra);
    return c;
}

// The columns and their heading rows in a layout.
std::vector<ColunaGrade> colunasDe(int modo) {
    const auto t = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* x : l)
            r << u(x);
        return r;
    };
    const auto M = Medida::AparadoDireita;
    if (modo == Detalhado)
        return {coluna(t({"Emp", "", ""}), AlinhaEsquerdaCentro),
                coluna(t({"Unidade", "", ""}), AlinhaEsquerdaCentro, M),
                coluna(t({"Nº NF", "Nº Cte", ""}), AlinhaEsquerdaCentro),
                coluna(t({"Emissão", "Emissão", ""}), AlinhaCentro, Medida::Texto, "99/99/9999"),
                coluna(t({"", "", ""}), AlinhaCentro),
                coluna(t({"", "", ""}), AlinhaEsquerdaCentro),
                coluna(t({"Cliente", "Transportadora", ""}), AlinhaEsquerdaCentro, M),
                coluna(t({"", "Nat. Operação", "Despesa"}), AlinhaEsquerdaCentro, M),
                coluna(t({"", "Valor Frete", "Valor Despesa"}), AlinhaDireitaCentro)};
    QStringList c2, c6;
    const char* amostra2 = nullptr;
    plat::Alinhamento a2 = AlinhaEsquerdaCentro;
    switch (modo) {
    case ResumoNota: c2 = t({"Nº NF", ""}); c6 = t({"Cliente", ""}); break;
    case ResumoTransportadora:
    case ResumoGrupoTransp: c2 = t({"CNPJ", ""}); c6 = t({"Transportadora", ""}); break;
    case ResumoNatureza: c2 = t({"", ""}); c6 = t({"Nat. Operação", ""}); break;
    default:
        c2 = t({modo == ResumoMesNota ? "Emissão NF-e" : "Emissão CT-e", ""});
        c6 = t({"", ""});
        amostra2 = "99/9999";
        a2 = AlinhaCentro;
        break;
    }
    const bool nota = modo == ResumoNota;
    return {coluna(t({"Emp", ""}), AlinhaEsquerdaCentro),
            coluna(t({"Unidade", ""}), AlinhaEsquerdaCentro, M),
            coluna(c2, a2, Medida::Texto, amostra2),
            coluna(nota ? t({"Emissão", ""}) : t({"", ""}), AlinhaCentro, Medida::Texto, nota ? "99/99/9999" : nullptr),
            coluna(t({"", ""}), AlinhaCentro),
            coluna(t({"", ""}), AlinhaEsquerdaCentro),
            coluna(c6, AlinhaEsquerdaCentro, M),
            coluna(t({"N° de CT-e", "Despesa"}), AlinhaDireitaCentro, M),
            coluna(t({"Total Frete", "Valor Despesa"}), AlinhaDireitaCentro)};
}

} // namespace

frmConVQNdf::frmConVQNdf(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The options below the filters, the totals below the grid.
    const QRect g = grdconsulta->geometry();
    const int x0 = g.x() * plat::kTwipsPorPixel;
    const int y0 = g.y() * plat::kTwipsPorPixel;
    const int largura = g.width() * plat::kTwipsPorPixel;
    constexpr int kAltoOpcoes = 600, kAltoTotais = 720;
    auto* quadro = new QGroupBox(u("Resumo das despesas"), this);
    quadro->setGeometry(twips(x0), twips(y0), twips(largura), twips(kAltoOpcoes - 60));
    auto* grupo = new QButtonGroup(this);
    // Tab order 0, 1, 6, 2, 3, 4, 5: the carrier group beside the carrier.
    const int ordem[NumModos] = {0, 1, 6, 2, 3, 4, 5};
    // Each option as wide as its caption needs, in tab order.
    const int larguras[NumModos] = {1400, 1000, 1800, 1900, 1900, 2800, 2800};
    int x = x0 + 150;
    for (int k = 0; k < NumModos; ++k) {
        const int i = ordem[k];
        const QByteArray nome = QStringLiteral("optResumo(%1)").arg(i).toLatin1();
        optResumo[size_t(i)] = opcao(nome.constData(), u(kLegendas[i]), x, y0 + 240, larguras[k] - 60, 255, u(kDicas[i]));
        x += larguras[k];
        grupo->addButton(optResumo[size_t(i)], i);
        connect(optResumo[size_t(i)], &QRadioButton::clicked, this, [this, i] { opcaoClicada(i); });
        aoEnter(optResumo[size_t(i)], [this, i](const QString&) {
            optResumo[size_t(i)]->click();
            return true;
        });
    }
    optResumo[Detalhado]->setChecked(true);
    QWidget* anterior = filtro(QStringLiteral("txtTipoDespesaFinal"));
    for (int k = 0; k < NumModos; ++k) {
        QWidget::setTabOrder(anterior, optResumo[size_t(ordem[k])]);
        anterior = optResumo[size_t(ordem[k])];
    }
    QWidget::setTabOrder(anterior, cmdImprimir);

    const int altoGrade = g.height() * plat::kTwipsPorPixel - kAltoOpcoes - kAltoTotais;
    grdconsulta->setGeometry(twips(x0), twips(y0 + kAltoOpcoes), twips(largura), twips(altoGrade));
    const int yTotais = y0 + kAltoOpcoes + altoGrade + 30;
    auto* total = new QGroupBox(QStringLiteral("Total"), this);
    total->setGeometry(twips(x0 + largura - 6900), twips(yTotais), twips(6900), twips(kAltoTotais - 60));
    const auto par = [&](const char* legenda, const char* nome, int x, int l) {
        QLabel* r = rotulo(u(legenda), x, yTotais + 150, l, 225);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* v = rotulo(QString(), x, yTotais + 375, l, 285);
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        return v;
    };
    const int xt = x0 + largura - 6900 + 120;
    lblTotalCTE = par("N° de CT-e", "lblTotalCTE", xt, 1500);
    lblTotalFrete = par("Frete", "lblTotalFrete", xt + 1620, 2400);
    lblTotalDespFrete = par("Despesa de Frete", "lblTotalDespFrete", xt + 4140, 2520);

    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { duploClique(linha); });
    // The grid's hint depends on the layout on screen; the frame's own filter
    // writes the detailed one first.
    class DicaGrade : public QObject {
    public:
        explicit DicaGrade(frmConVQNdf* t) : QObject(t), t_(t) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn)
                QTimer::singleShot(0, t_, [t = t_] {
                    if (t->grdconsulta->hasFocus())
                        t->lblComentario->setText(t->dicaGrade());
                });
            return false;
        }

    private:
        frmConVQNdf* t_;
    };
    grdconsulta->installEventFilter(new DicaGrade(this));
}

QString frmConVQNdf::dicaGrade() const { return modoConsulta_ == Detalhado ? kDicaDetalhada : kDicaResumo; }

FiltrosFrete frmConVQNdf::filtros() const { return filtrosFrete(*this); }

void frmConVQNdf::opcaoClicada(int indice) {
    if (indice < 0 || indice >= NumModos || !optResumo[size_t(indice)]->isChecked()) {
        optResumo[Detalhado]->setChecked(true);
        indice = Detalhado;
    }
    ModoResumo = indice;
    if (verificando_)
        return;
    consultaOuFocaConsultar();
}

bool frmConVQNdf::ValidaParametros() {
    if (!FrameConsulta::ValidaParametros())
        return false;
    bool algum = false;
    for (QRadioButton* o : optResumo)
        algum = algum || o->isChecked();
    if (!algum) {
        optResumo[Detalhado]->setChecked(true);
        ModoResumo = Detalhado;
    }
    return true;
}

void frmConVQNdf::IniciaConsulta() {
    for (QLabel* l : {lblTotalCTE, lblTotalFrete, lblTotalDespFrete})
        l->clear();
    modoConsulta_ = ModoResumo;
    LinhasCabecalho = modoConsulta_ == Detalhado ? 3 : 2;
    redefineGrade(colunasDe(modoConsulta_), LinhasCabecalho);
    defineMinimoExportacao(LinhasCabecalho + 1);
    origens_.clear();
    medidas_.assign(kColunasFreteCTe, {});
    totais_ = TotaisFrete{};
}

void frmConVQNdf::celula(int linha, int coluna, const QString& texto, int alinhamento) {
    if (texto.isEmpty())
        return;
    const ColunaGrade& col = consulta().colunas[size_t(coluna)];
    QString forma = col.amostra.isEmpty() ? texto : col.amostra;
    if (col.amostra.isEmpty() && col.medida == Medida::AparadoDireita)
        forma = aparaDireita(forma);
    for (QChar& c : forma)
        if (c.isDigit())
            c = QLatin1Char('9');
    QSet<QString>& vistas = medidas_[size_t(coluna)];
    if (vistas.contains(forma)) {
        plat::Grade& g = *grdconsulta;
        if (alinhamento != g.ColAlignment(coluna)) {
            g.setRow(linha);
            g.setCol(coluna);
            g.setCellAlignment(alinhamento);
        }
        g.setTextMatrix(linha, coluna, texto);
        return;
    }
    vistas.insert(forma);
    Escreve(linha, coluna, texto, Normal, alinhamento);
}

void frmConVQNdf::escreveLinha(const LinhaFrete& l) {
    const int n = NovaLinha();
    origens_.push_back({l.empresa, l.unidade, l.nota, l.chaveCte});
    const auto& c = l.celulas;
    switch (l.tipo) {
    case TipoLinhaFrete::Branco:
        return;
    case TipoLinhaFrete::Despesa:
        celula(n, 7, c[7], AlinhaEsquerdaCentro);
        celula(n, 8, c[8], AlinhaDireitaCentro);
        return;
    default:
        for (int k = 0; k < kColunasFreteCTe; ++k) {
            int a = consulta().colunas[size_t(k)].alinhamento;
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
    if (!totais_.dados) {
        // The headings and one blank row; nothing to print or export.
        NovaLinha();
        origens_.push_back({});
        return;
    }
    temDados(true);
}

void frmConVQNdf::AposConsulta() {
    // A fill cut short by the grid's capacity still counts the whole
    // detailed report.
    if (modoConsulta_ == Detalhado && totais_.dados && totais_.ctes == 0 && totais_.freteCentavos == 0) {
        const TotalGrupo g = TotalizaCTeGrupo(filtros(), Detalhado, GrupoFrete{});
        totais_.ctes = g.ctes;
        totais_.freteCentavos = g.freteCentavos;
    }
    lblTotalCTE->setText(textoContagem(totais_.ctes));
    lblTotalFrete->setText(textoCentavos(totais_.freteCentavos));
    lblTotalDespFrete->setText(textoCentavos(totais_.despesasCentavos));
}

void frmConVQNdf::LimpaExtras() {
    verificando_ = true;
    optResumo[Detalhado]->setChecked(true);
    ModoResumo = Detalhado;
    verificando_ = false;
    for (QLabel* l : {lblTotalCTE, lblTotalFrete, lblTotalDespFrete})
        l->clear();
}

void frmConVQNdf::duploClique(int linha) {
    plat::Grade& g = *grdconsulta;
    if (modoConsulta_ != Detalhado || linha <= 0 || g.Row() < LinhasCabecalho || g.Row() >= g.Rows())
        return;
    const int l = g.Row();
    const size_t i = size_t(l - LinhasCabecalho);
    if (i >= origens_.size())
        return;
    const Origem& o = origens_[i];
    const auto cheia = [&](int c) { return !g.TextMatrix(l, c).trimmed().isEmpty(); };
    const QString chaveNota = QStringLiteral("EMPRESA = ") + literalExato(o.empresa, 2) + QStringLiteral(" AND UNIDADE = ") +
                              literalExato(o.unidade, 8) + QStringLiteral(" AND TIPO_NOTA = 'S' AND NUM_NOTA = ") +
                              literalExato(o.nota, 10);
    try {
        if (cheia(1) && cheia(2) && cheia(6)) {
            MostraTexto(u("Consulte a Observação do CT-e da NF-e"),
                        QStringLiteral("SELECT OBSERVACAO FROM InfoDadosNFCTE WHERE ") + chaveNota + QStringLiteral(" ORDER BY 1"));
            return;
        }
        if (cheia(1) || !cheia(3) || !cheia(6) || !cheia(7) || !cheia(8))
            return;
        // The very CT-e of the row: its invoice and key kept beside the grid.
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT ANEXO FROM InfoDadosNFCTE WHERE ") + chaveNota +
                                                         QStringLiteral(" AND CHAVE_CTE = ") + literalExato(o.chaveCte, 44) +
                                                         QStringLiteral(" ORDER BY 1"));
        if (rs.eof())
            return;
        const QString caminho = caminhoLido(rs.text(QStringLiteral("ANEXO"))).trimmed();
        if (caminho.isEmpty())
            return;
        if (!plat::abreDocumento(caminho))
            MostraErro(std::runtime_error(caminho.toStdString()), u("Erro na Instalação do Aplicativo"));
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente)
            MostraErro(e, QString());
    }
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNdf::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("DESPESAS DE FRETE") + sufixoTituloFreteCTe(modoConsulta_);
    c.tituloComoEscrito = true;
    const auto v = [this](const char* n) { return valor(QString::fromLatin1(n)); };
    const auto data = [this](const char* n) { return DataMascaraDigitos(digitosData(QString::fromLatin1(n))); };
    c.filtros = {{{1, FiltroFaixa(QStringLiteral("EMPRESA"), v("txtEmpresaInicial"), v("txtEmpresaFinal"))},
                  {25, FiltroFaixa(QStringLiteral("UNIDADE    "), v("txtUnidadeInicial"), v("txtUnidadeFinal"))},
                  {68, FiltroFaixa(QStringLiteral("NOTA FISCAL"), v("txtNFFInicial"), v("txtNFFFinal"))},
                  {112, QStringLiteral("DESPESA DE: ") + completaBrancos(v("txtTipoDespesaInicial"), 32)}},
                 {{25, FiltroData(u("EMISSÃO NFF"), data("txtInicial"), data("txtFinal"))},
                  {68, FiltroData(u("EMISSÃO CTE"), data("txtEmissaoInicial"), data("txtEmissaoFinal"))},
                  {112, u("      ATÉ   ") + completaBrancos(v("txtTipoDespesaFinal"), 32)}}};
    c.titulosColunas = titulosFreteCTe(modoConsulta_);
    return c;
}

void frmConVQNdf::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    for (int l = LinhasCabecalho; l < g.Rows(); ++l)
        r.Passo([&] {
            std::array<QString, kColunasFreteCTe> c;
            for (int k = 0; k < kColunasFreteCTe; ++k)
                c[size_t(k)] = g.TextMatrix(l, k);
            r.QuebraPagina(3);
            r.ImprimeLinha(linhaImpressaFreteCTe(c, modoConsulta_));
        });
    r.Passo([&] {
        r.QuebraPagina(3);
        r.ImprimeLinha();
        r.ImprimeLinha({{91, QStringLiteral("TOTAL GERAL:")},
                        {130, AlinhaDireita(lblTotalCTE->text(), 11)},
                        {142, AlinhaDireita(lblTotalFrete->text(), 14)}});
        r.ImprimeLinha({{142, AlinhaDireita(lblTotalDespFrete->text(), 14)}});
    });
}

} // namespace frete
