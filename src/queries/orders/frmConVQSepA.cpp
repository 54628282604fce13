/*
 * Builds the authorised-invoice separation query on the grouped-documents base. The declaration
 * drops the customer range, the column set limits the pick lists to authorised outgoing invoices,
 * and the constructor adds the batch checkbox and the load box. A load number is checked on Enter
 * and again by ValidaParametros. Once accepted, the box text narrows both the main statement and
 * the batch detail statement through condicaoCarga. MontaConsulta copies the checkbox into lotes_
 * before the base fills the grid, so the header's overrides follow the grid on display rather than
 * a later click.
 */
#include "queries/orders/frmConVQSepA.h"

#include "queries/orders/CargaSeparacao.h"
#include "queries/orders/ConsultaPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"

#include "core/servicos/ModMoeda.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace ordens {

using namespace core;

namespace {

// An authorised invoice that was not cancelled.
const QString kAutorizada = QStringLiteral(" AND  VNDANFCD.ANFCD_FLAG_NOTA <> 'C' "
                                           " AND  VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = declaracaoDocumentos("frmConVQSepA", "Separação de NFF Autorizadas", "333", "Transportadoras em Notas Fiscais",
                                               parDocumento("Nota Fiscal", "NF", "Notas Fiscais"), "Notas Fiscais autorizadas");
    // This query has no customer range.
    std::erase_if(d.filtros, [](const ParFiltro& p) {
        // Each filter pair is matched by the name of its initial box, so removing these two
        // entries removes both the customer-type range and the customer-code range.
        return p.inicial == QLatin1String("txtTipoEmpresaInicial") || p.inicial == QStringLiteral("txtCódigoEmpresaInicial");
    });
    return d;
}

// The lists offer the authorised invoices of any status.
ColunasDocumento colunasNotas() {
    ColunasDocumento c = colunasNotaSaida(QStringLiteral("LOTE"));
    // The pick lists use the same authorised, not cancelled, outgoing-invoice condition that
    // SqlPrincipal applies, so they offer only documents this query can return.
    c.condicaoListas = kAutorizada + QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
    c.semDetalhe = QStringLiteral("SEM MATERIAL CONFIRMADO");
    return c;
}

} // namespace

frmConVQSepA::frmConVQSepA(QWidget* parent)
    : DocumentosAgrupados(declaracao(),
                          valoresNotaSaida("Lote", "SEPARAÇÃO DE NOTAS FISCAIS AUTORIZADAS", "Erro obtendo lotes do produto para: ",
                                           "Notas Autorizadas"),
                          colunasNotas(), parent) {
    // chkGrupo's geometry is in pixels, while marca takes twips. For example, a right edge at
    // pixel 199 places the new box at 200 × kTwipsPorPixel + 300, which is just right of chkGrupo
    // on the same top and height.
    const QRect g = chkGrupo->geometry();
    chkTodos = marca("chkTodos", QStringLiteral("Detalhado por Lotes"), (g.right() + 1) * plat::kTwipsPorPixel + 300,
                     g.top() * plat::kTwipsPorPixel, 2600, g.height() * plat::kTwipsPorPixel, QString());
    // Checked to match the initial value of lotes_, so the first query shows batches.
    chkTodos->setChecked(true);
    // lotes_ only changes in MontaConsulta, so a click affects the grid only when the query runs
    // again.
    connect(chkTodos, &QCheckBox::clicked, this, [this] { reconsultaOuFoca(); });
    // Runs after the base constructor has built the filter boxes, which montaCarga looks up by
    // name.
    montaCarga();
}

void frmConVQSepA::montaCarga() {
    // The load box stands after the invoice pair, outside the Enter chain.
    QLineEdit* nfFinal = filtro(QStringLiteral("txtNFFinal"));
    QLineEdit* nfInicial = filtro(QStringLiteral("txtNFInicial"));
    const QRect r = nfInicial->geometry();
    // The load box takes txtNFInicial's width and top and stands 300 twips to its right. Its label
    // sits 285 twips above it.
    const int x = (r.right() + 1) * plat::kTwipsPorPixel + 300;
    const int y = r.top() * plat::kTwipsPorPixel;
    const int l = r.width() * plat::kTwipsPorPixel;
    lblNroCarga = rotulo(QStringLiteral("Nº da Carga"), x, y - 285, l + 300, 240);
    lblNroCarga->setObjectName(QStringLiteral("lblNroCarga"));
    // The label's text takes the palette's button-text colour.
    QPalette p = lblNroCarga->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::ButtonText));
    lblNroCarga->setPalette(p);
    txtNroCarga = caixa("txtNroCarga", x, y, l, r.height() * plat::kTwipsPorPixel,
                        QStringLiteral("Informe o número da carga. F2- Consulta cargas em processo. F3- Consulta cargas "
                                       "de transportadora "),
                        kTamanhoCarga);
    // Tab from the last invoice box reaches the load box. Enter there does not, since
    // cadeiaFaixa-style chaining is not applied to it.
    setTabOrder(nfFinal, txtNroCarga);
    aoEnter(txtNroCarga, [this](const QString& modo) {
        // In check-only mode Enter does nothing. Otherwise it validates the load and may run the
        // query.
        if (modo != kModoVerifica)
            aoEnterCarga();
        return true;
    });
    // F2 lists the loads that sqlCargas returns.
    consultaF2(txtNroCarga, QStringLiteral("Selecione um Nº de carga"), [] { return sqlCargas(); });
    // F3 has no list here: a carrier's loads are not defined for this query.
    aoF3(txtNroCarga, [] {});
}

// An empty box is accepted with no message and no load condition. Any other text must first yield
// a number through numeroCarga and then exist.
frmConVQSepA::Carga frmConVQSepA::verificaCarga() {
    const QString texto = txtNroCarga->text();
    if (texto.isEmpty())
        return Carga::Vazia;
    const auto recusa = [this](const QString& mensagem) {
        plat::MsgBox(mensagem, plat::vbExclamation);
        txtNroCarga->clear();
        setFocus(Qt::OtherFocusReason);
        txtNroCarga->setFocus(Qt::OtherFocusReason);
        return Carga::Recusada;
    };
    const QString numero = numeroCarga(texto);
    if (numero.isEmpty())
        return recusa(QStringLiteral("Número inválido. Verifique e corrija."));
    // The normalised number is written back before the existence check because SqlPrincipal and
    // SqlDetalhe read the box text, not the typed one.
    txtNroCarga->setText(numero);
    if (!cargaExiste(numero))
        return recusa(QStringLiteral("Número de carga não existe. Verifique e corrija."));
    return Carga::Existe;
}

// Enter runs the query only for an existing load. An empty or refused box leaves the screen as it
// is.
void frmConVQSepA::aoEnterCarga() {
    if (verificaCarga() != Carga::Existe)
        return;
    consultaAposCaixa(*this);
}

// The base filters are checked first, so a load message never shows for a query the base already
// refused.
bool frmConVQSepA::ValidaParametros() {
    if (!DocumentosAgrupados::ValidaParametros())
        return false;
    // A load that is not numeric or does not exist refuses the query: dropped
    // silently, it would list every load's invoices as if they were the one asked.
    return verificaCarga() != Carga::Recusada;
}

// Captured before the base fills the grid. The report header has 14 lines with batches and 13
// without.
void frmConVQSepA::MontaConsulta() {
    lotes_ = chkTodos->isChecked();
    defineLinhasCabecalhoRelatorio(lotes_ ? 14 : 13);
    DocumentosAgrupados::MontaConsulta();
}

// Clearing leaves the checkbox unchecked, unlike the checked state the constructor sets.
void frmConVQSepA::LimpaExtras() {
    DocumentosAgrupados::LimpaExtras();
    chkTodos->setChecked(false);
    txtNroCarga->clear();
}

// Product mode with batches gives 1 + 1 = 2 lines. The other modes give 2, or 3 with batches.
int frmConVQSepA::linhasCabecalhoModo(int modo) const {
    return (modo == PorProduto ? 1 : 2) + (lotes_ ? 1 : 0);
}

// Only the batch shows in the detail. The location argument is ignored.
QString frmConVQSepA::textoDetalhe(const QString&, const QString& lote) const { return aparaDireita(lote); }

// --- The statements ------------------------------------------------------------------------

QString frmConVQSepA::SqlPrincipal() {
    // The statement is built from the line selection, then company/unit, outgoing type, number
    // range and authorisation, then dates, carrier, access, the line join, the load, and finally
    // the ordering.
    QString s = selecaoLinhasNota();
    s += ondeEmpresaUnidade(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE")) +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") + faixaNumero() + kAutorizada;
    s += datas();
    s += faixaTransportadora();
    s += acessoEmpresa();
    s += juncaoLinhasNota();
    s += condicaoCarga(txtNroCarga->text());
    // Within a group the items come by description, then by code.
    return s + ordem(QStringLiteral("10,9"));
}

// The stock quantity is negated, so each batch shows with the opposite sign of the stored stock
// movement.
QString frmConVQSepA::SqlDetalhe(const std::vector<Item>& itens) {
    // Batches alone make the detail key. Only the batches of companies the
    // user may see, and with a load only those of its invoices, so that they
    // agree with the item rows above them.
    return sqlDetalhe(itens,
                      {QStringLiteral("VNDANFTR"), QString(), QStringLiteral("VNDANFTR.ANFTR_LOTE"),
                       QStringLiteral("(VNDANFTR.ANFTR_QTD_ESTOQUE * -1)"), QStringLiteral("VNDANFTR.ANFTR_EMPRESA"),
                       QStringLiteral("VNDANFTR.ANFTR_UNIDADE"), QStringLiteral("VNDANFTR.ANFTR_NUM_NOTA"),
                       QStringLiteral("VNDANFTR.ANFTR_COD_ITEM")},
                      juncaoNotaDetalhe(QStringLiteral("VNDANFTR.ANFTR_")) + kAutorizada + datas() + acessoEmpresa() +
                          condicaoCarga(txtNroCarga->text()));
}

// --- The printout ------------------------------------------------------------------------

LinhasImpressao frmConVQSepA::linhasFiltro() {
    // The invoice range prints at column 29, and the load is added at column 73 only when the box
    // is not blank.
    LinhaImpressao nota{filtroDocumento(29)};
    if (!txtNroCarga->text().trimmed().isEmpty())
        nota.push_back({73, QStringLiteral("NRO. DE CARGA DE SEPARAÇÃO: ") + txtNroCarga->text()});
    // Three filter lines are printed: the carrier, then state and municipality, then invoices with
    // any load.
    return {
        linhaFiltroTransportadora(),
        {{29, resumoPar(*this, "txtUFInicial")}, {69, resumoPar(*this, "txtMunicipioInicial")}},
        nota,
    };
}

} // namespace ordens
