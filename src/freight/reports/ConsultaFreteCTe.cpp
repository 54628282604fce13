/*
 * Serves as a FrameConsulta base for CT-e freight listings. definicao adds the freight filters and
 * three header rows to a listing definition, and the constructor sends double clicks on data rows
 * to aoDuploClique. IniciaConsulta clears the per-column caches that celula uses, so that only a
 * text form not seen before in the query is written through Escreve. colocaTotais carves a Total
 * box out of the grid's space. condicaoCTe builds the WHERE text that mostraObservacao and
 * abreAnexo run on InfoDadosNFCTE.
 */
#include "freight/reports/ConsultaFreteCTe.h"
#include "freight/reports/FiltrosFreteCTe.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QGroupBox>
#include <QLabel>

#include <stdexcept>

namespace frete {

using namespace core;

DefinicaoConsulta ConsultaFreteCTe::definicao(TelaBase::Definicao tela, const QString& itemMenu, bool comChaveCTe) {
    DefinicaoConsulta d = definicaoListagem(std::move(tela), itemMenu);
    d.filtros = paresFreteCTe(comChaveCTe);
    d.linhasCabecalho = 3;
    d.minimoLinhasExportacao = 4;
    d.reservaLinhas = 3;
    return d;
}

ConsultaFreteCTe::ConsultaFreteCTe(DefinicaoConsulta definicao, QWidget* parent) : FrameConsulta(std::move(definicao), parent) {
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) {
        plat::Grade& g = *grdconsulta;
        const int l = g.Row();
        // The row comes from the grid's current row, not from the clicked one; header rows, rows
        // past the end and a click reported on row 0 or below are ignored.
        if (linha <= 0 || l < consulta().linhasCabecalho || l >= g.Rows())
            return;
        try {
            aoDuploClique(l);
        } catch (const plat::Erro& e) {
            // A no-current-record error is dropped silently; any other error is shown.
            if (e.numero != plat::ErroSemRegistroCorrente)
                MostraErro(e, QString());
        }
    });
}

FiltrosFrete ConsultaFreteCTe::filtros() const { return filtrosFrete(*this); }

void ConsultaFreteCTe::colocaTotais(int acima) {
    constexpr int kAltoTotais = 720;
    const QRect g = grdconsulta->geometry();
    // The grid's geometry is in pixels, and the layout below works in twips.
    const int x0 = g.x() * plat::kTwipsPorPixel, y0 = g.y() * plat::kTwipsPorPixel, largura = g.width() * plat::kTwipsPorPixel;
    // For example, a grid 6000 twips high with acima 600 keeps 6000 - 600 - 720 = 4680; the Total
    // box, 660 high, starts 30 twips below it against the grid's right edge.
    const int altoGrade = g.height() * plat::kTwipsPorPixel - acima - kAltoTotais;
    grdconsulta->setGeometry(twips(x0), twips(y0 + acima), twips(largura), twips(altoGrade));
    const int yTotais = y0 + acima + altoGrade + 30;
    auto* total = new QGroupBox(QStringLiteral("Total"), this);
    total->setGeometry(twips(x0 + largura - 6900), twips(yTotais), twips(6900), twips(kAltoTotais - 60));
    // Each pair is a right-aligned legend with an empty value label 225 twips below it; the value
    // label is returned for the totals.
    const auto par = [&](const char* legenda, int x, int l) {
        rotulo(QString::fromUtf8(legenda), x, yTotais + 150, l, 225)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return rotulo(QString(), x, yTotais + 375, l, 285);
    };
    const int xt = x0 + largura - 6900 + 120;
    painel_.ctes = lblTotalCTE = par("N° de CT-e", xt, 1500);
    painel_.frete = lblTotalFrete = par("Frete", xt + 1620, 2400);
    painel_.despesa = lblTotalDespFrete = par("Despesa de Frete", xt + 4140, 2520);
    // The three labels are filled from totaisMostrados as a count and two cent amounts, in the
    // order ctes, frete, despesa.
    painel_.textos = [this] {
        const TotaisFrete t = totaisMostrados();
        return std::array{textoContagem(t.ctes), textoCentavos(t.freteCentavos), textoCentavos(t.despesasCentavos)};
    };
    painel_.prepara(*this);
}

void ConsultaFreteCTe::IniciaConsulta() {
    // Each column gets its own cache, emptied for each new query, and the totals start again at
    // zero.
    medidas_.assign(consulta().colunas.size(), {});
    ultimas_.assign(consulta().colunas.size(), QString());
    totais_ = TotaisFrete{};
}

void ConsultaFreteCTe::celula(int linha, int coluna, const QString& texto, int alinhamento) {
    // An empty text writes nothing, so the cell keeps what it held.
    if (texto.isEmpty())
        return;
    const ColunaGrade& col = consulta().colunas[size_t(coluna)];
    // The column's last text (its value repeats down the rows) was measured
    // or its form seen: no form to make again.
    QString& ultima = ultimas_[size_t(coluna)];
    const bool repetida = texto == ultima;
    ultima = texto;
    QString forma;
    if (!repetida) {
        // Every digit becomes '9', so "1.234,56" and "8.765,43" share the form "9.999,99"; a
        // column with an amostra has that one form for all its rows.
        forma = col.amostra.isEmpty() ? texto : col.amostra;
        if (col.amostra.isEmpty() && col.medida == Medida::AparadoDireita)
            forma = aparaDireita(forma);
        for (QChar& c : forma)
            if (c.isDigit())
                c = QLatin1Char('9');
    }
    QSet<QString>& vistas = medidas_[size_t(coluna)];
    // A repeated text or a known form is written straight into the grid, and the cell's alignment
    // is set only when it differs from the column's; only a new form goes through Escreve.
    if (repetida || vistas.contains(forma)) {
        plat::Grade& g = *grdconsulta;
        if (alinhamento >= 0 && alinhamento != g.ColAlignment(coluna)) {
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

QString ConsultaFreteCTe::condicaoCTe(const QString& empresa, const QString& unidade, const std::optional<QString>& nota,
                               const std::optional<QString>& chave) {
    // The note and the CT-e key are added only when given, each quoted at its fixed width, and
    // TIPO_NOTA is always 'S'.
    QString s = QStringLiteral("EMPRESA = ") + literalExato(empresa, 2) + QStringLiteral(" AND UNIDADE = ") + literalExato(unidade, 8) +
                QStringLiteral(" AND TIPO_NOTA = 'S'");
    if (nota)
        s += QStringLiteral(" AND NUM_NOTA = ") + literalExato(*nota, 10);
    if (chave)
        s += QStringLiteral(" AND CHAVE_CTE = ") + literalExato(*chave, 44);
    return s;
}

void ConsultaFreteCTe::mostraObservacao(const QString& condicao) {
    MostraTexto(QString::fromUtf8("Consulte a Observação do CT-e da NF-e"),
                QStringLiteral("SELECT OBSERVACAO FROM InfoDadosNFCTE WHERE ") + condicao + QStringLiteral(" ORDER BY 1"));
}

void ConsultaFreteCTe::abreAnexo(const QString& condicao) {
    plat::Recordset rs =
        gBancoDados().openRecordset(QStringLiteral("SELECT ANEXO FROM InfoDadosNFCTE WHERE ") + condicao + QStringLiteral(" ORDER BY 1"));
    // Only the first row's ANEXO is used; with no row or an empty path nothing happens.
    if (rs.eof())
        return;
    const QString caminho = caminhoLido(rs.text(QStringLiteral("ANEXO"))).trimmed();
    if (caminho.isEmpty())
        return;
    // When the file cannot be opened, the error shown carries its path.
    if (!plat::abreDocumento(caminho))
        MostraErro(std::runtime_error(caminho.toStdString()), QString::fromUtf8("Erro na Instalação do Aplicativo"));
}

} // namespace frete
