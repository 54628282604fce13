/*
 * Builds the query screen of one carrier's freight expenses. The carrier is chosen by the leading
 * digits of its CNPJ, and the expenses are grouped by invoice, state, state and city, or delivery
 * route. The declaration sets the filter pairs, and the constructor moves them below the carrier
 * box and the grouping options, with a totals strip under the grid. VerificaTransportadora must
 * accept the carrier before Consultar is enabled. MontaConsulta then writes a heading row for each
 * group, with its CT-e count and freight, followed by one row per expense, and keeps running
 * totals that the labels and the printout read afterwards.
 */
#include "freight/frmConVQNdft.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "freight/FretePorTransportadora.h"
#include "freight/ConsultasFrete.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace frete {

using namespace core;

namespace {

// Indices of the filter pairs, in the same order as `d.filtros` below; `resumoFiltro(ParEmissao,
// …)` in the printout relies on that order.
enum Par { ParTransportadora, ParEmissao, ParUF, ParMunicipio, ParRota, ParEmpresa, ParUnidade, ParNota };

// The screen's width and height, in twips.
constexpr int kLargura = 15240;
constexpr int kAltura = 9000;
// The strips below are also in twips; `twips()` converts them to pixels where widgets are moved.
constexpr int kFaixaTransportadora = 780; // the carrier and the groupings above the pairs
constexpr int kFaixaTotais = 420;         // the totals under the grid
// Twelve columns in use plus seven hidden ones; AposConsulta tests this count to recognise a grid
// that MontaConsulta has rebuilt.
constexpr int kColunas = 19;

// Decodes literals as UTF-8 so that accented titles and messages keep their characters.
QString u(const char* t) { return QString::fromUtf8(t); }

// The fixed part of the screen: its name, title, function code, size, menu item, filter pairs and
// grid defaults.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = definicaoListagem(
        {QStringLiteral("frmConVQNdft"), QStringLiteral("Despesas de Frete por Transportadora"), QStringLiteral("392"), kLargura, kAltura},
        QStringLiteral("mnuConVQNdft"));

    // The carrier box is no pair: its check runs in the pairs' turn, after
    // the boxes were rewritten and before the dates.
    ParFiltro transp;
    transp.inicial = QStringLiteral("txtTransportadoraConferida");
    transp.final = QStringLiteral("txtTransportadoraConferidaFinal");
    transp.visivel = false;
    // Check mode, so an accepted carrier leaves the focus where the pairs' check put it.
    transp.valida = [](FrameConsulta& f) { return static_cast<frmConVQNdft&>(f).VerificaTransportadora(kModoVerifica); };

    ParFiltro empresa = parEmpresa();
    empresa.rotulo = QStringLiteral("Emp.");
    // Ten digits, padded with zeros, with a top bound of all nines and an F2 list of invoices that
    // have a CT-e.
    ParFiltro nota = declaraPar("Nº Nota Fiscal", "txtNFFInicial", "txtNFFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                                "Nota Fiscal inicial deve ser menor ou igual a final.", true,
                                "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Nota Fiscal com CT-e",
                                "Informe o Nº da Nota Fiscal Final. F2 - Consulta Nota Fiscal com CT-e", "NOTA FISCAL");
    nota.tituloConsulta = QStringLiteral("Selecione um Nº de Nota Fiscal");
    // The boxes as they stand, without the carrier.
    nota.sqlConsulta = [](const FrameConsulta& f) {
        const auto v = [&f](const char* n) { return literalTexto(f.valor(u(n))); };
        return QStringLiteral("SELECT InfoDadosNFCTE.NUM_NOTA AS CODIGO, InfoDadosNFCTE.NOMETRANSP AS NOME FROM InfoDadosNFCTE, PERMISSAOVQ "
                              "WHERE InfoDadosNFCTE.EMPRESA >= ") +
               v("txtEmpresaInicial") + QStringLiteral(" AND InfoDadosNFCTE.EMPRESA <= ") + v("txtEmpresaFinal") +
               QStringLiteral(" AND InfoDadosNFCTE.UNIDADE >= ") + v("txtUnidadeInicial") +
               QStringLiteral(" AND InfoDadosNFCTE.UNIDADE <= ") + v("txtUnidadeFinal") +
               QStringLiteral(" AND InfoDadosNFCTE.TIPO_NOTA = 'S' AND InfoDadosNFCTE.EMPRESA = PERMISSAOVQ.CODIGOEMP "
                              " AND PERMISSAOVQ.MATRICULA = ") +
               literalUsuario() + QStringLiteral(" ORDER BY 1 DESC ");
    };
    // This order must match `enum Par`, because pairs are looked up by those indices.
    d.filtros = {transp,
                 parDatas("Emissão CT-e", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO"),
                 parUF(),
                 parMunicipio(),
                 parRota(),
                 empresa,
                 parUnidade(),
                 nota};
    // Empty columns only; MontaConsulta replaces them through `colunasDe` before each fill.
    d.colunas = std::vector<ColunaGrade>(kColunas);
    // Each column has two heading lines: the grouping's titles above, and the expense titles under
    // columns 10 and 11.
    d.linhasCabecalho = 2;
    d.minimoLinhasExportacao = 3;
    // The spare width goes to the grouping's column once the fill ends (AposConsulta).
    d.colunaElastica = -1;
    d.focoAposLimpar = QStringLiteral("txtCódigoEmpresa");
    d.dicaGrade = QStringLiteral("Consultando Despesas de Frete conforme parâmetros solicitados. F2-Copia seleção");
    d.reservaLinhas = 3;
    return d;
}

// The grid of a grouping: twelve used columns, seven empty ones of width 0.
std::vector<ColunaGrade> colunasDe(int modo) {
    using plat::Alinhamento;
    const Alinhamento E = plat::AlinhaEsquerdaCentro, C = plat::AlinhaCentro, D = plat::AlinhaDireitaCentro;
    const bool nota = modo == PorNota;
    struct Def {
        QString titulo;
        Alinhamento a;
    };
    const Def defs[12] = {
        {QStringLiteral("Emp"), E},
        {QStringLiteral("Unidade"), E},
        {nota ? u("Nº NF") : modo == PorRota ? QStringLiteral("Rota de Entrega") : QStringLiteral("UF"),
         nota || modo == PorRota ? E : C},
        {modo == PorMunicipio ? QStringLiteral("Municipio") : QString(), nota ? C : E},
        {QString(), E},
        {nota ? QStringLiteral("Cliente") : QString(), E},
        {nota ? QStringLiteral("UF") : QString(), C},
        {nota ? QStringLiteral("Municipio") : QString(), E},
        {nota ? QStringLiteral("Bairro") : QString(), E},
        {nota ? QStringLiteral("Rota de Entrega") : QString(), E},
        {u("N° de CT-e"), D},
        {QStringLiteral("Total Frete"), D},
    };
    std::vector<ColunaGrade> c(kColunas);
    for (int i = 0; i < 12; ++i) {
        c[size_t(i)].titulos = {defs[i].titulo, i == 10 ? QStringLiteral("Despesa") : i == 11 ? QStringLiteral("Valor Despesa") : QString()};
        c[size_t(i)].alinhamento = defs[i].a;
        c[size_t(i)].medida = Medida::AparadoDireita;
        c[size_t(i)].sentido = SentidoOrdem::Nenhum;
    }
    // The seven spare columns stay hidden and unsortable, so the column count stays at `kColunas`
    // for every grouping.
    for (int i = 12; i < kColunas; ++i) {
        c[size_t(i)].titulos = {QString(), QString()};
        c[size_t(i)].oculta = true;
        c[size_t(i)].sentido = SentidoOrdem::Nenhum;
    }
    return c;
}

} // namespace

// The declaration builds the pairs and the grid; the constructor then makes room for the carrier
// strip above and the totals below.
frmConVQNdft::frmConVQNdft(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The pairs move down under the carrier and its groupings; the totals
    // stand under the grid.
    const int desce = twips(kFaixaTransportadora);
    // Only direct children above the grid are moved, excluding the grid and the comment label. The
    // grid's top moves down by the same amount, and its bottom moves up by the totals strip.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != grdconsulta && w != lblComentario && w->y() < grdconsulta->y())
            w->move(w->x(), w->y() + desce);
    const QRect g = grdconsulta->geometry();
    grdconsulta->setGeometry(g.adjusted(0, desce, 0, -twips(kFaixaTotais)));

    rotulo(QStringLiteral("Transportadora"), 120, 120, 2200, 255);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", 120, 400, 2200, 315,
                             QStringLiteral("Informe o CNPJ Base da Transportadora. F2- Consulta Empresa "), 14);
    // Fourteen digit places, none required; the blank shows an untyped place.
    txtCodigoEmpresa->setInputMask(QStringLiteral("00000000000000; "));
    lblNomeEmpresa = rotulo(QString(), 2440, 430, 5200, 255);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    // F2 on the carrier box lists carriers from `sqlListaTransportadoras()`.
    consultaF2(txtCodigoEmpresa, QStringLiteral("Selecione uma Transportadora"), [] { return sqlListaTransportadoras(); });
    // A carrier not confirmed since its change can neither query nor print.
    connect(txtCodigoEmpresa, &QLineEdit::textChanged, this, [this] { desabilitaAcoes(); });

    auto* quadro = new QGroupBox(this);
    // The options frame spans from x = 7900 twips to 120 twips short of the right edge.
    quadro->setGeometry(twips(7900), twips(60), twips(kLargura - 7900 - 120), twips(660));
    static constexpr OpcoesResumo::Opcao opcoes[] = {
        {0, "NF-e", "Despesas de Frete resumidas por NF-e.", 8100, 1200},
        {1, "UF", "Despesas de Frete resumidas por UF.", 9400, 1000},
        {2, "UF/Município", "Despesas de Frete resumidas por UF/Município.", 10500, 1700},
        {3, "Rota de Entrega", "Despesas de Frete resumidas por Rota de Entrega.", 12300, 2200}};
    // The four options write the chosen mode into `ModoResumo`. Choosing one either runs the query
    // or moves the focus to Consultar.
    opcoes_.emplace(*this, optResumo, opcoes, 270, 300, ModoResumo, [this] { consultaOuFocaConsultar(); });

    // The totals, under the grid at its right.
    const int yTotais = (grdconsulta->geometry().bottom() + 1) * plat::kTwipsPorPixel + 60;
    rotulo(QStringLiteral("Total"), 5500, yTotais, 700, 285);
    rotulo(u("N° de CT-e"), 6250, yTotais, 1000, 285);
    lblTotalCTE = rotulo(QString(), 7250, yTotais, 1300, 285);
    rotulo(QStringLiteral("Frete"), 8700, yTotais, 600, 285);
    lblTotalFrete = rotulo(QString(), 9300, yTotais, 1900, 285);
    rotulo(QStringLiteral("Despesa de Frete"), 11350, yTotais, 1700, 285);
    lblTotalDespFrete = rotulo(QString(), 13050, yTotais, 2000, 285);
    totais_.ctes = lblTotalCTE;
    totais_.frete = lblTotalFrete;
    totais_.despesa = lblTotalDespFrete;
    // The lambda reads the running totals each time it is called, so it shows correct figures only
    // after MontaConsulta has filled them.
    totais_.textos = [this] {
        return std::array{formataNumero(double(totalCTe_), 0), formataNumero(totalFrete_, 2), formataNumero(totalDespesa_, 2)};
    };
    totais_.prepara(*this);

    // The chain: the carrier, then the pairs; Enter on the carrier checks it.
    std::vector<QWidget*> cadeia{txtCodigoEmpresa};
    // Only pair boxes go in the chain after the carrier, dates first, so Enter walks them in that
    // order.
    for (const char* n : {"txtInicial", "txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal",
                          "txtRotaInicial", "txtRotaFinal", "txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial",
                          "txtUnidadeFinal", "txtNFFInicial", "txtNFFFinal"})
        cadeia.push_back(filtro(u(n)));
    defineCadeia(cadeia);
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return VerificaTransportadora(modo); });
    // Tab goes from the carrier through the four options and on to the first date.
    QWidget::setTabOrder(txtCodigoEmpresa, optResumo[0]);
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(optResumo[size_t(i)], optResumo[size_t(i + 1)]);
    QWidget::setTabOrder(optResumo[3], filtro(QStringLiteral("txtInicial")));
}

// Clears the flag and the name first, so a refusal never leaves the previous carrier's name on
// screen.
bool frmConVQNdft::VerificaTransportadora(const QString& modo) {
    ErroTransportadora = false;
    lblNomeEmpresa->clear();
    const QString digitos = txtCodigoEmpresa->text().trimmed();
    // Empty or any non-digit is refused; for example "12A4" fails, while "1234" goes on to the
    // lookup.
    bool numerico = !digitos.isEmpty();
    for (QChar c : digitos)
        numerico = numerico && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const auto recusa = [this](const QString& msg) {
        plat::MsgBox(msg, plat::vbExclamation);
        ErroTransportadora = true;
        setFocus(Qt::OtherFocusReason);
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!numerico)
        return recusa(QStringLiteral("Favor informar o CNPJ Base, não pode estar em branco."));
    QString nome;
    bool falhou = false;
    const bool achou = leRegistro(
        sqlVerificaTransportadora(digitos), [&nome](const plat::Recordset& rs) { nome = rs.text(QStringLiteral("NOME")); }, falhou);
    // Returns without a message of its own and without setting `ErroTransportadora`.
    if (falhou)
        return false;
    if (!achou)
        return recusa(QStringLiteral("Transportadora não possui registros de CT-e. Verifique e corrija"));
    lblNomeEmpresa->setText(aparaDireita(nome));
    // This is the only place shown that enables Consultar; any edit of the box disables it again
    // through `textChanged`.
    cmdConsultar->setEnabled(true);
    if (modo != kModoVerifica)
        filtro(QStringLiteral("txtInicial"))->setFocus(Qt::OtherFocusReason);
    return true;
}

// The pairs are checked first, the carrier included, through its hidden pair; only then is a
// grouping forced.
bool frmConVQNdft::ValidaParametros() {
    if (!FrameConsulta::ValidaParametros())
        return false;
    opcoes_->garanteEscolha();
    return true;
}

// Dates are passed as digits only; the other values are passed as `valor()` returns them.
FiltroFreteTransp frmConVQNdft::filtroAtual() const {
    FiltroFreteTransp f;
    f.cnpj = txtCodigoEmpresa->text().trimmed();
    f.modo = ModoResumo;
    const auto v = [this](const char* n) { return valor(u(n)); };
    f.empresaIni = v("txtEmpresaInicial");
    f.empresaFin = v("txtEmpresaFinal");
    f.unidadeIni = v("txtUnidadeInicial");
    f.unidadeFin = v("txtUnidadeFinal");
    f.notaIni = v("txtNFFInicial");
    f.notaFin = v("txtNFFFinal");
    f.ufIni = v("txtUFInicial");
    f.ufFin = v("txtUFFinal");
    f.cidadeIni = v("txtMunicipioInicial");
    f.cidadeFin = v("txtMunicipioFinal");
    f.rotaIni = v("txtRotaInicial");
    f.rotaFin = v("txtRotaFinal");
    f.dataIni = digitosData(QStringLiteral("txtInicial"));
    f.dataFin = digitosData(QStringLiteral("txtFinal"));
    return f;
}

// Column 9 stretches for PorNota and column 10 for the other groupings; AposConsulta reads the
// choice.
void frmConVQNdft::MontaConsulta() {
    const int modo = ModoResumo;
    totalCTe_ = 0;
    totalFrete_ = totalDespesa_ = 0;
    redefineGrade(colunasDe(modo), 2);
    elastica_ = modo == PorNota ? 9 : 10;
    IniciaGrade();

    const FiltroFreteTransp f = filtroAtual();
    plat::Database& banco = gBancoDados();
    plat::Recordset rs = banco.openRecordset(sqlGradeFreteTransp(f));
    // With no rows, a single blank row is written and `temDados` is not called.
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    const auto t = [&rs](const char* campo) { return rs.text(QString::fromLatin1(campo)); };
    // Every group's CT-e count and freight in one statement.
    const FigurasPorGrupo figuras(banco, f);
    QString grupoAtual;
    bool aberto = false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString empresa = t("EMPRESA"), unidade = t("UNIDADE");
        const QString numNota = modo == PorNota ? t("NUM_NOTA") : QString();
        const QString uf = modo != PorRota ? t("UF") : QString();
        const QString cidade = modo == PorNota || modo == PorMunicipio ? t("Cidade") : QString();
        const QString rota = modo == PorNota || modo == PorRota ? t("Rota") : QString();
        // Groups are recognised by a change of key between consecutive rows. For example, in PorUF
        // the states SP, SP, RJ give a SP heading with two expense rows, a blank row, then a RJ
        // heading with one row. A key that comes back after another key opens a new heading and
        // adds its figures again.
        const QString chave = chaveGrupo(modo, empresa, unidade, numNota, uf, cidade, rota);
        if (aberto && chave != grupoAtual)
            LinhaEmBranco();
        if (!aberto || chave != grupoAtual) {
            aberto = true;
            grupoAtual = chave;
            const int l = NovaLinha();
            Escreve(l, 0, empresa);
            Escreve(l, 1, unidade);
            switch (modo) {
            case PorNota:
                Escreve(l, 2, numNota);
                Escreve(l, 3, t("TIPO_CLIENTE"));
                Escreve(l, 4, t("CLIENTE"));
                Escreve(l, 5, t("NOME_CLIENTE"));
                Escreve(l, 6, uf);
                Escreve(l, 7, cidade);
                Escreve(l, 8, t("Bairro"));
                Escreve(l, 9, rota);
                break;
            case PorUF:
                Escreve(l, 2, uf);
                break;
            case PorMunicipio:
                Escreve(l, 2, uf);
                Escreve(l, 3, cidade);
                break;
            default:
                // The route is centred, although column 2 is left-aligned for PorRota.
                Escreve(l, 2, rota, Normal, plat::AlinhaCentro);
                break;
            }
            const FiguraGrupo g = figuras.busca(empresa, unidade, numNota, uf, cidade, rota);
            Escreve(l, 10, formataNumero(g.qtde, 0));
            Escreve(l, 11, formataNumero(g.frete, 2));
            totalCTe_ += g.qtde;
            totalFrete_ += g.frete;
        }
        // Each expense row adds its own value, unlike the CT-e count and freight, which are added
        // once per heading.
        const double despesa = ConverteValor(rs.field(QStringLiteral("VALOR_DESPESA")).toDouble());
        const int l = NovaLinha();
        Escreve(l, 10, t("TIPO_DESPESA"), Normal, plat::AlinhaEsquerdaCentro);
        Escreve(l, 11, formataNumero(despesa, 2));
        totalDespesa_ += despesa;
    }
    // A closing blank row follows the last group, matching the blank row written before each new
    // heading.
    LinhaEmBranco();
    temDados(true);
}

// Runs only when the grid has all 19 columns and at least one row beyond the two heading rows.
void frmConVQNdft::AposConsulta() {
    // The twelve used columns fill the grid less the room of its scroll bar;
    // only one column, the grouping's, takes what they leave.
    plat::Grade& g = *grdconsulta;
    if (g.Cols() == kColunas && g.Rows() > 2) {
        int soma = 0;
        for (int k = 0; k < 12; ++k)
            soma += g.ColWidth(k);
        // 400 twips are left for the vertical scroll bar. For example, columns adding up to 12000
        // in a 14000-twip usable width give the stretching column 2000 more; a sum at or above the
        // usable width changes nothing.
        const int util = g.width() * plat::kTwipsPorPixel - 400;
        if (soma < util)
            g.setColWidth(elastica_, g.ColWidth(elastica_) + util - soma);
    }
}

// Clears what the pairs' own clearing does not reach: the carrier, its name, the grouping choice
// and the error flag.
void frmConVQNdft::LimpaExtras() {
    txtCodigoEmpresa->clear();
    lblNomeEmpresa->clear();
    opcoes_->reinicia();
    ErroTransportadora = false;
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNdft::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = tituloFreteTransp(ModoResumo);
    c.tituloComoEscrito = true;
    const auto v = [this](const char* n) { return valor(u(n)); };
    const auto faixa = [&v](const char* rotulo, const char* ini, const char* fin) {
        return u(rotulo) + v(ini) + u(" ATÉ ") + v(fin);
    };
    // Each entry pairs a print column with its text; each inner list is one heading line of the
    // report. The CNPJ is taken from `displayText()`, which shows the input mask's blanks.
    c.filtros = {{{1, QStringLiteral("TRANSPORTADORA: ") + cnpjImpresso(txtCodigoEmpresa->displayText()) + QLatin1Char(' ') +
                          lblNomeEmpresa->text()},
                  {99, resumoFiltro(ParEmissao, true)}},
                 {{1, faixa("EMPRESA DE: ", "txtEmpresaInicial", "txtEmpresaFinal")},
                  {25, faixa("UNIDADE DE: ", "txtUnidadeInicial", "txtUnidadeFinal")},
                  {73, faixa("NOTA FISCAL DE: ", "txtNFFInicial", "txtNFFFinal")}},
                 {{1, faixa("UF      DE: ", "txtUFInicial", "txtUFFinal")},
                  {25, faixa("ROTA DE ENTREGA DE: ", "txtRotaInicial", "txtRotaFinal")},
                  {73, faixa("MUNICÍPIO DE: ", "txtMunicipioInicial", "txtMunicipioFinal")}}};
    c.titulosColunas = titulosColunasFreteTransp(ModoResumo);
    return c;
}

// Only the twelve used columns are printed; the hidden ones never reach the report.
LinhasImpressao frmConVQNdft::LinhasImpressas(int linha) {
    QStringList celulas;
    for (int c = 0; c < 12; ++c)
        celulas << grdconsulta->TextMatrix(linha, c);
    return {linhaFreteTransp(ModoResumo, celulas)};
}

} // namespace frete
