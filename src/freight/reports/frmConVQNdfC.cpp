#include "freight/reports/frmConVQNdfC.h"
#include "freight/reports/FiltrosFreteCTe.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace frete {

using namespace core;
using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

ColunaGrade coluna(std::initializer_list<const char*> titulos, plat::Alinhamento a, Medida m = Medida::Texto,
                   const char* amostra = nullptr) {
    ColunaGrade c;
    for (const char* t : titulos)
        c.titulos << u(t);
    c.alinhamento = a;
    c.medida = m;
    c.sentido = SentidoOrdem::Nenhum;
    if (amostra)
        c.amostra = QString::fromLatin1(amostra);
    return c;
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQNdfC"), u("Despesas de Frete de CT-e por NF-e"), QStringLiteral("393"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQNdfC");
    d.filtros = paresFreteCTe(true);
    const auto M = Medida::AparadoDireita;
    d.colunas = {coluna({"Emp", "", ""}, AlinhaEsquerdaCentro),
                 coluna({"Unidade", "", ""}, AlinhaEsquerdaCentro, M),
                 coluna({"Chave CTE", "", ""}, AlinhaEsquerdaCentro),
                 coluna({"Nº Cte", "Nº NF-e", ""}, AlinhaEsquerdaCentro),
                 coluna({"Emissão", "Emissão", ""}, AlinhaCentro, Medida::Texto, "99/99/9999"),
                 coluna({"", "", ""}, AlinhaCentro),
                 coluna({"", "", ""}, AlinhaEsquerdaCentro),
                 coluna({"Transportadora", "Cliente", ""}, AlinhaEsquerdaCentro, M),
                 coluna({"Nat. Operação", "", "Despesa"}, AlinhaEsquerdaCentro, M),
                 coluna({"Valor Frete", "Valor Frete NF", "Valor Despesa"}, AlinhaDireitaCentro)};
    d.linhasCabecalho = 3;
    d.minimoLinhasExportacao = 4;
    d.colunaElastica = 7;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = u("Iniciar a impressão");
    d.dicaGrade = u("Consultando Despesas de Frete conforme parâmetros solicitados. Selecione a NF-e para consultar o anexo "
                    "do CT-e. Selecione o CT-e para consultar a observação. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 14;
    d.reservaLinhas = 3;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

} // namespace

frmConVQNdfC::frmConVQNdfC(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The totals below the grid.
    const QRect g = grdconsulta->geometry();
    const int x0 = g.x() * plat::kTwipsPorPixel, y0 = g.y() * plat::kTwipsPorPixel, largura = g.width() * plat::kTwipsPorPixel;
    constexpr int kAltoTotais = 720;
    const int altoGrade = g.height() * plat::kTwipsPorPixel - kAltoTotais;
    grdconsulta->setGeometry(twips(x0), twips(y0), twips(largura), twips(altoGrade));
    const int yTotais = y0 + altoGrade + 30;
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
}

FiltrosFrete frmConVQNdfC::filtros() const { return filtrosFrete(*this); }

void frmConVQNdfC::IniciaConsulta() {
    for (QLabel* l : {lblTotalCTE, lblTotalFrete, lblTotalDespFrete})
        l->clear();
    medidas_.assign(kColunasDespesasCTe, {});
    totais_ = TotaisFrete{};
}

void frmConVQNdfC::celula(int linha, int coluna, const QString& texto) {
    if (texto.isEmpty())
        return;
    // Only a form of text new to the column can widen it: digits are as wide
    // as one another.
    const ColunaGrade& col = consulta().colunas[size_t(coluna)];
    QString forma = col.amostra.isEmpty() ? texto : col.amostra;
    if (col.amostra.isEmpty() && col.medida == Medida::AparadoDireita)
        forma = aparaDireita(forma);
    for (QChar& c : forma)
        if (c.isDigit())
            c = QLatin1Char('9');
    if (medidas_[size_t(coluna)].contains(forma)) {
        grdconsulta->setTextMatrix(linha, coluna, texto);
        return;
    }
    medidas_[size_t(coluna)].insert(forma);
    Escreve(linha, coluna, texto);
}

void frmConVQNdfC::MontaConsulta() {
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(sqlDespesasCTe(filtros()));
    SaidaDespesas saida;
    saida.linha = [this](TipoLinhaDespesa, const CelulasDespesas& c) {
        const int l = NovaLinha();
        for (int k = 0; k < kColunasDespesasCTe; ++k)
            celula(l, k, c[size_t(k)]);
        return l;
    };
    saida.freteCTe = [this](int linha, const QString& frete) { celula(linha, 9, frete); };
    montaLinhasDespesasCTe(rs, saida, totais_);
    if (!totais_.dados) {
        // The headings and one blank row; nothing to print or export.
        NovaLinha();
        return;
    }
    temDados(true);
}

void frmConVQNdfC::AposConsulta() {
    lblTotalCTE->setText(textoContagem(totais_.ctes));
    lblTotalFrete->setText(textoCentavos(totais_.freteCentavos));
    lblTotalDespFrete->setText(textoCentavos(totais_.despesasCentavos));
}

void frmConVQNdfC::LimpaExtras() {
    for (QLabel* l : {lblTotalCTE, lblTotalFrete, lblTotalDespFrete})
        l->clear();
}

void frmConVQNdfC::duploClique(int linha) {
    plat::Grade& g = *grdconsulta;
    const int l = g.Row();
    if (linha <= 0 || l < LinhasCabecalho || l >= g.Rows())
        return;
    const auto cheia = [&g](int r, int c) { return !g.TextMatrix(r, c).trimmed().isEmpty(); };
    try {
        if (cheia(l, 1) && cheia(l, 2)) {
            MostraTexto(u("Consulte a Observação do CT-e da NF-e"),
                        QStringLiteral("SELECT OBSERVACAO FROM InfoDadosNFCTE WHERE EMPRESA = ") + literalExato(g.TextMatrix(l, 0), 2) +
                            QStringLiteral(" AND UNIDADE = ") + literalExato(g.TextMatrix(l, 1), 8) +
                            QStringLiteral(" AND TIPO_NOTA = 'S' AND CHAVE_CTE = ") + literalExato(g.TextMatrix(l, 2), 44) +
                            QStringLiteral(" ORDER BY 1"));
            return;
        }
        if (cheia(l, 1) || !cheia(l, 3))
            return;
        // The CT-e the invoice stands under: the nearest CT-e row above it.
        int cte = l - 1;
        while (cte >= LinhasCabecalho && !(cheia(cte, 1) && cheia(cte, 2)))
            --cte;
        if (cte < LinhasCabecalho)
            return;
        // Its key too: an invoice under several CT-e opens this one's file.
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT ANEXO FROM InfoDadosNFCTE WHERE EMPRESA = ") + literalExato(g.TextMatrix(cte, 0), 2) +
            QStringLiteral(" AND UNIDADE = ") + literalExato(g.TextMatrix(cte, 1), 8) +
            QStringLiteral(" AND TIPO_NOTA = 'S' AND NUM_NOTA = ") + literalExato(g.TextMatrix(l, 3), 10) +
            QStringLiteral(" AND CHAVE_CTE = ") + literalExato(g.TextMatrix(cte, 2), 44) + QStringLiteral(" ORDER BY 1"));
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

CabecalhoRelatorio frmConVQNdfC::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("DESPESAS DE FRETE DETALHADO ");
    const auto v = [this](const char* n) { return valor(QString::fromLatin1(n)); };
    const auto data = [this](const char* n) { return DataMascaraDigitos(digitosData(QString::fromLatin1(n))); };
    c.filtros = {{{1, FiltroFaixa(QStringLiteral("EMPRESA"), v("txtEmpresaInicial"), v("txtEmpresaFinal"))},
                  {27, FiltroFaixa(QStringLiteral("UNIDADE"), v("txtUnidadeInicial"), v("txtUnidadeFinal"))},
                  {65, FiltroFaixa(QStringLiteral("NOTA FISCAL"), v("txtNFFInicial"), v("txtNFFFinal"))},
                  {111, FiltroData(u("EMISSÃO NFF"), data("txtInicial"), data("txtFinal"))}},
                 {{1, FiltroData(u("EMISSÃO CTE"), data("txtEmissaoInicial"), data("txtEmissaoFinal"))},
                  {45, FiltroFaixa(QStringLiteral("CHAVE CTE"), v("txtChaveCTEInicial"), v("txtChaveCTEFinal"))}},
                 {{1, FiltroFaixa(QStringLiteral("DESPESA"), v("txtTipoDespesaInicial"), v("txtTipoDespesaFinal"))}}};
    c.titulosColunas = titulosDespesasCTe();
    return c;
}

void frmConVQNdfC::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    for (int l = LinhasCabecalho; l < g.Rows(); ++l)
        r.Passo([&] {
            CelulasDespesas c;
            for (int k = 0; k < kColunasDespesasCTe; ++k)
                c[size_t(k)] = g.TextMatrix(l, k);
            r.QuebraPagina(3);
            for (const LinhaImpressao& linha : linhasImpressasDespesasCTe(c))
                r.ImprimeLinha(linha);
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
