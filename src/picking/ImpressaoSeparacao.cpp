// The five printouts of the pick preview: the pick list as shown, its short
// products, the walk by location and lot, one page per order with its
// bar-coded number and the items per carrier.

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Telas.h"
#include "core/servicos/Texto.h"
#include "picking/frmImpObsPV.h"
#include "picking/frmMovVQSepP.h"
#include "picking/frmMovVQSepPVer.h"
#include "picking/LeiturasImpressao.h"
#include "picking/SqlSeparacao.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <map>

namespace separacao {

namespace {

using core::AlinhaDireita;
using core::CampoImpressao;
using core::LinhaImpressao;

// The caption of the report frame, taken from the selection's menu item; it is empty when the item
// is not found.
QString legendaSeparacao() {
    const core::ItemMenu* i = core::itemMenu(QStringLiteral("mnuMovVqSepP"));
    return i ? QString::fromUtf8(i->legenda) : QString();
}

// Only trailing blanks are removed, so leading ones stay: " A  " gives " A".
QString apara(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

double numero(const plat::Recordset& rs, const QString& campo) {
    return core::numeroDe(core::ConverteNumero(rs.field(campo).toDouble()));
}

// The address lookup of the per-order page: errors are told with the
// partner and the printout goes on with what was read.
void enderecoParceiro(core::ParceirosLidos& parceiros, const QString& tipo, const QString& codigo, const QString& numero) {
    try {
        parceiros.endereco(tipo, codigo, numero);
    } catch (const std::exception& e) {
        core::MostraErro(e, QStringLiteral("Erro obtendo endereço da empresa: ") + tipo + QLatin1Char('-') + codigo);
    }
}

} // namespace

// --- The frame and the headers ---------------------------------------------------------------

bool frmMovVQSepPVer::imprime(bool imprimindo, core::CabecalhoRelatorio cabecalho,
                              const std::function<void(core::RelatorioFrame&)>& corpo) {
    // Each printout is in landscape and has no interruption line; `imprimindo` tells the frame
    // whether to show that it is printing.
    core::DefinicaoRelatorio d;
    d.legendaMenu = legendaSeparacao();
    d.cabecalho = std::move(cabecalho);
    d.orientacao = plat::kPaisagem;
    d.mostraImprimindo = imprimindo;
    d.linhaInterrupcao = false;
    // The callbacks may run while the report is executing. If the screen is destroyed meanwhile,
    // the QPointer turns null and each callback then does nothing.
    QPointer<frmMovVQSepPVer> eu(this);
    core::TelaImpressao t;
    t.tela = this;
    t.desabilitaBotoesPadrao = [eu] {
        if (eu)
            core::DesabilitaBotoesPadrao(eu, QStringLiteral("N"));
    };
    t.habilitaBotoesPadrao = [eu] {
        if (eu)
            core::HabilitaBotoesPadrao(eu, QStringLiteral("N"));
    };
    t.defineDica = [eu](const QString& dica) {
        if (eu)
            eu->lblComentario->setText(dica);
    };
    // Disabling the actions moves the focus onto the screen itself, away from its controls.
    t.desabilitaAcoes = [eu] {
        if (eu)
            eu->setFocus(Qt::OtherFocusReason);
    };
    core::RelatorioFrame r(std::move(d), std::move(t));
    return r.Executa(corpo);
}

// Type "L" gives the location/lot layout, with two rows of column titles and 10 header lines. Any
// other type gives the pick-list layout, with one row and 9 lines. `sufixo` is appended to the
// title.
core::CabecalhoRelatorio frmMovVQSepPVer::ImprimeCabecalho(const QString& tipo, const QString& sufixo) const {
    core::CabecalhoRelatorio c;
    const bool local = tipo == QLatin1String("L");
    c.titulo = (local ? QStringLiteral("SEPARAÇÃO DE MATERIAIS POR LOCALIZAÇÃO/LOTE ")
                      : QStringLiteral("SEPARAÇÃO DE MATERIAIS EM PEDIDOS DE VENDAS ")) +
               sufixo;
    // The filter line repeats the company and unit ranges from the selection screen's boxes.
    c.filtros = {{{1, QStringLiteral("EMPRESA DE: ") + caixaSelecao("txtEmpresaInicial") + QStringLiteral(" ATÉ ") +
                          caixaSelecao("txtEmpresaFinal") + QStringLiteral("   UNIDADE DE : ") + caixaSelecao("txtUnidadeInicial") +
                          QStringLiteral(" ATÉ ") + caixaSelecao("txtUnidadeFinal")}}};
    if (local) {
        // These column positions match the ones imprimeLocalLote prints at, and the others match
        // imprimeGrade.
        c.titulosColunas = {{{1, QStringLiteral("EM")}, {4, QStringLiteral("UNIDADE")}, {13, QStringLiteral("LOCALIZAÇÃO")}},
                            {{13, QStringLiteral("LOTE")},
                             {29, QStringLiteral("PRODUTO")},
                             {102, QStringLiteral("U/M")},
                             {106, QStringLiteral("TOTAL A TRANSFERIR")},
                             {125, QStringLiteral("TOTAL VOLUMES")},
                             {140, QStringLiteral("QTDE. LOCAL/LOTE")}}};
        c.linhas = 10;
    } else {
        c.titulosColunas = {{{1, QStringLiteral("EM")},
                             {4, QStringLiteral("UNIDADE")},
                             {13, QStringLiteral("PRODUTO")},
                             {74, QStringLiteral("U/M")},
                             {78, QStringLiteral("QTDE. A TRANSFERIR")},
                             {101, QStringLiteral("VOLUMES")},
                             {110, QStringLiteral("LOCALIZAÇÃO")},
                             {122, QStringLiteral("LOTE")},
                             {139, QStringLiteral("QTDE. LOCALIZAÇÃO")}}};
        c.linhas = 9;
    }
    return c;
}

core::CabecalhoRelatorio frmMovVQSepPVer::ImprimeCabecalhoTransportadora(const QString& transportadora) const {
    core::CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO");
    c.filtros = {{{1, QStringLiteral("TRANSPORTADORA: ") + transportadora}}};
    c.titulosColunas = {{{1, QStringLiteral("PRODUTO")},
                         {74, QStringLiteral("U/M")},
                         {90, QStringLiteral("QTDE. A TRANSFERIR")},
                         {114, QStringLiteral("VOLUMES")},
                         {126, QStringLiteral("PESO ESTIMADO")},
                         {139, AlinhaDireita(QStringLiteral("VALOR (") + caixaSelecao("txtMoeda").trimmed() + QLatin1Char(')'), 17)}}};
    c.linhas = 9;
    return c;
}

core::CabecalhoRelatorio frmMovVQSepPVer::ImprimeCabecalhoPedido(const QString& empresa, const QString& unidade,
                                                                const QString& pedido) const {
    core::CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO");
    plat::Fonte barras;
    barras.nome = codigoBarras_.fonte;
    barras.pontos = codigoBarras_.tamanho;
    barras.codigoBarras = true;
    c.filtros = {{{1, QStringLiteral("EMPRESA: ") + empresa + QStringLiteral("  UNIDADE: ") + unidade}},
                 {{1, QStringLiteral("PEDIDO: ") + pedido}, {50, textoCodigoBarras(codigoBarras_, pedido), barras}}};
    c.titulosColunas = {{{1, QStringLiteral("CLIENTE")},
                         {67, QStringLiteral("CNPJ/CPF")},
                         {87, QStringLiteral("MUNICÍPIO")},
                         {118, QStringLiteral("UF")},
                         {129, QStringLiteral("NRO. ITENS")},
                         {143, QStringLiteral("PESO ESTIMADO")}},
                        {{1, QStringLiteral("ROTA ENTR.")}, {12, QStringLiteral("ENDEREÇO DE ENTREGA")}},
                        {{12, QStringLiteral("PRODUTO")},
                         {29, QStringLiteral("DESCRIÇÃO")},
                         {85, QStringLiteral("COD. BARRAS")},
                         {102, QStringLiteral("COD. EXTERNO")},
                         {119, QStringLiteral("U/M")},
                         {129, QStringLiteral("QUANTIDADE")},
                         {146, QStringLiteral("PESO BRUTO")}}};
    // The header's height depends on the barcode font size, so codigoBarras_ must be read before
    // the first header is built.
    c.linhas = linhasCabecalhoPedido(codigoBarras_.tamanho);
    return c;
}

// --- The pick list and its short products ---------------------------------------------------------

void frmMovVQSepPVer::cmdImprimir_Click() { imprimeGrade(false); }
void frmMovVQSepPVer::cmdImprimirF_Click() { imprimeGrade(true); }

// Prints the preview grid from row 1 on. Each grid row gives two lines: its values, then the
// description from column 3 under the product column. `soFalta` keeps only the rows whose column 1
// is drawn in red.
void frmMovVQSepPVer::imprimeGrade(bool soFalta) {
    plat::Grade* g = grdconsulta;
    imprime(false, ImprimeCabecalho(QString(), soFalta ? QStringLiteral("- PRODUTOS EM FALTA") : QStringLiteral(" ")),
            [g, soFalta](core::RelatorioFrame& r) {
                QString ultimo;
                for (int l = 1; l < g->Rows(); ++l)
                    r.Passo([&] {
                        // Room for three lines: the blank separator and the row's two lines.
                        r.QuebraPagina(3);
                        if (soFalta) {
                            // Only the product rows of the short products
                            // carry a red unit.
                            g->setRow(l);
                            g->setCol(1);
                            if (g->CellForeColor() != QColor(255, 0, 0))
                                return;
                        }
                        // The key is columns 0 to 2. A row with a blank key prints without a blank
                        // line before it and leaves `ultimo` unchanged. A new non-blank key first
                        // prints a blank line.
                        const QString chave = g->TextMatrix(l, 0) + g->TextMatrix(l, 1) + g->TextMatrix(l, 2);
                        if (!chave.trimmed().isEmpty() && chave != ultimo)
                            r.ImprimeLinha();
                        r.ImprimeLinha({{1, g->TextMatrix(l, 0)},
                                        {4, g->TextMatrix(l, 1)},
                                        {13, g->TextMatrix(l, 2)},
                                        {74, g->TextMatrix(l, 4)},
                                        {80, AlinhaDireita(g->TextMatrix(l, 5), 15)},
                                        {97, AlinhaDireita(g->TextMatrix(l, 6), 11)},
                                        {110, g->TextMatrix(l, 7)},
                                        {122, g->TextMatrix(l, 8)},
                                        {141, AlinhaDireita(g->TextMatrix(l, 9), 15)}});
                        r.ImprimeLinha({{13, g->TextMatrix(l, 3)}});
                        if (!chave.trimmed().isEmpty())
                            ultimo = chave;
                    });
            });
}

// --- By location and lot ---------------------------------------------------------------------------

namespace {

// These ten columns are shared by both halves of the union. LOCALORIGEM and LOTE follow as columns
// 11 and 12, so "ORDER BY 1,2,11,12,3" sorts by company, unit, location, lot and then item.
const QString kColunasLocalLote = QStringLiteral(
    "SELECT AuxVOrvVQPed.EMPRESA, AuxVOrvVQPed.UNIDADE, AuxVOrvVQPed.COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
    "ENGAITCD.AITCD_UNID_MEDIDA, AuxVOrvVQPed.QUANTIDADE, AuxVOrvVQPed.VOLUMES, AuxVOrvVQPed.MATR_VER, AuxVOrvVQPed.DATA_VER, "
    "AuxVOrvVQPed.MENSAGEM, ");

// Without `falta`, the query gives the allocations of items with a blank message. With it, it
// gives the allocations of items with a message, plus those items that have no allocation row at
// all, shown as location 'SEM ESTOQUE' with an empty lot and quantity 0. The final ORDER BY sorts
// the whole union.
QString sqlLocalLote(bool falta) {
    const QString juncao = QStringLiteral(
        " AuxVOrvVQPed.EMPRESA = AuxVDOrvVQPed.EMPRESA AND AuxVOrvVQPed.UNIDADE = AuxVDOrvVQPed.UNIDADE "
        "AND AuxVOrvVQPed.COD_ITEM = AuxVDOrvVQPed.COD_ITEM AND AuxVOrvVQPed.COD_ITEM = ENGAITCD.AITCD_COD_ITEM ");
    QString sql = kColunasLocalLote +
                  QStringLiteral("AuxVDOrvVQPed.LOCALORIGEM AS LOCALORIGEM, AuxVDOrvVQPed.LOTE AS LOTE, "
                                 "AuxVDOrvVQPed.QTD_LOCAL_LOTE AS QTD_LOCAL_LOTE FROM AuxVOrvVQPed, AuxVDOrvVQPed, ENGAITCD WHERE ") +
                  juncao;
    if (!falta)
        return sql + QStringLiteral(" AND RTRIM(AuxVOrvVQPed.MENSAGEM)  = '' ORDER BY 1,2,11,12,3");
    return sql + QStringLiteral(" AND RTRIM(AuxVOrvVQPed.MENSAGEM) <> '' UNION ALL ") + kColunasLocalLote +
           QStringLiteral("'SEM ESTOQUE' AS LOCALORIGEM, '' AS LOTE, 0 AS QTD_LOCAL_LOTE FROM AuxVOrvVQPed, ENGAITCD "
                          "WHERE AuxVOrvVQPed.COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND RTRIM(AuxVOrvVQPed.MENSAGEM) <> '' "
                          "AND NOT EXISTS (SELECT * FROM AuxVDOrvVQPed WHERE AuxVDOrvVQPed.EMPRESA = AuxVOrvVQPed.EMPRESA "
                          "AND AuxVDOrvVQPed.UNIDADE = AuxVOrvVQPed.UNIDADE AND AuxVDOrvVQPed.COD_ITEM = AuxVOrvVQPed.COD_ITEM) "
                          "ORDER BY 1,2,11,12,3");
}

} // namespace

// Consecutive rows with the same company, unit and location form one block: a heading with the
// location's description, one line per row, and a closing blank line. This relies on the ORDER BY
// to bring a location's rows together.
void frmMovVQSepPVer::imprimeLocalLote(core::RelatorioFrame& r, const QString& sql, bool falta, QHash<QString, QString>& descricoes) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    if (falta) {
        // An empty shortages query returns before the header is switched, so no empty shortages
        // page is started.
        if (rs.eof())
            return;
        // The header is switched before the new page, so that page and those after it carry the
        // shortages title.
        r.cabecalho() = ImprimeCabecalho(QStringLiteral("L"), QStringLiteral("- PRODUTOS EM FALTA"));
        r.NovaPagina();
    }
    while (!rs.eof()) {
        const QString empresa = rs.text(QStringLiteral("EMPRESA"));
        const QString unidade = rs.text(QStringLiteral("UNIDADE"));
        const QString local = rs.text(QStringLiteral("LOCALORIGEM"));
        r.Passo([&] {
            r.QuebraPagina(1);
            const QString descricao =
                core::lidoUmaVez(descricoes, empresa + QChar(0x1f) + unidade + QChar(0x1f) + local,
                                 [&] { return core::BuscaDescricaoLocal(empresa, unidade, local); }, QString(80, QLatin1Char(' ')));
            r.ImprimeLinha({{1, empresa}, {4, unidade}, {13, local}, {29, descricao}});
        });
        while (!rs.eof() && rs.text(QStringLiteral("EMPRESA")) == empresa && rs.text(QStringLiteral("UNIDADE")) == unidade &&
               rs.text(QStringLiteral("LOCALORIGEM")) == local) {
            r.Passo([&] {
                // On the shortages pass each row also prints its message line, so two lines are
                // asked for.
                r.QuebraPagina(falta ? 2 : 1);
                r.ImprimeLinha({{13, rs.text(QStringLiteral("LOTE"))},
                                {29, rs.text(QStringLiteral("COD_ITEM"))},
                                {46, rs.text(QStringLiteral("AITCD_DESCRICAO"))},
                                {102, rs.text(QStringLiteral("AITCD_UNID_MEDIDA"))},
                                {109, AlinhaDireita(core::formataNumero(numero(rs, QStringLiteral("QUANTIDADE")), 3), 15)},
                                {127, AlinhaDireita(core::formataNumero(numero(rs, QStringLiteral("VOLUMES")), 0), 11)},
                                {141, AlinhaDireita(core::textoLocale(numero(rs, QStringLiteral("QTD_LOCAL_LOTE"))), 15)}});
                if (falta)
                    r.ImprimeLinha({{46, rs.text(QStringLiteral("MENSAGEM"))}});
            });
            rs.moveNext();
        }
        r.Passo([&] {
            r.QuebraPagina(1);
            r.ImprimeLinha();
        });
    }
}

void frmMovVQSepPVer::cmdImprimirL_Click() {
    imprime(true, ImprimeCabecalho(QStringLiteral("L"), QString()), [this](core::RelatorioFrame& r) {
        // A location with a short product comes again on the shortages' page.
        QHash<QString, QString> descricoes;
        imprimeLocalLote(r, sqlLocalLote(false), false, descricoes);
        imprimeLocalLote(r, sqlLocalLote(true), true, descricoes);
    });
}

// --- One page per order ------------------------------------------------------------------------------

void frmMovVQSepPVer::cmdImprimirPV_Click() {
    QPointer<frmMovVQSepPVer> eu(this);
    // The buttons are disabled before the dialog. Each return below that re-enables them does so
    // explicitly.
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // Cleared before the dialog, so the observations print only if the flag is set after this
    // point.
    gImprimeObservacao = false;
    if (auto* dialogo = qobject_cast<core::TelaBase*>(core::criaTela(QStringLiteral("frmImpObsPV")))) {
        // The dialog is gone once it has closed.
        dialogo->executaModal();
    }
    // The screen may be closed while the modal dialog runs; in that case nothing more is touched.
    if (!eu)
        return;
    try {
        // The barcode settings come from the first row of PARAMVQCB. With no row the clerk is
        // told, the buttons come back, and nothing prints.
        plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral("SELECT * FROM PARAMVQCB "));
        if (rs.eof()) {
            plat::MsgBox(QStringLiteral("Verifique parâmetros de impressão de código de barras"), plat::vbOKOnly);
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        codigoBarras_.fonte = apara(rs.text(QStringLiteral("FONTECB")));
        // A size that is not a number gives 0, because QString::toInt returns 0 on failure.
        codigoBarras_.tamanho = rs.text(QStringLiteral("TAMANHO")).trimmed().toInt();
        codigoBarras_.inicial = rs.text(QStringLiteral("DGINICIAL")).left(1);
        codigoBarras_.final = rs.text(QStringLiteral("DGFINAL")).left(1);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return;
    }
    frmMovVQSepP* sel = selecao();
    if (!sel) {
        core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    plat::Grade* g = sel->grdconsultaT;
    // The empty keys give the starting header; each order replaces it with its own.
    imprime(true, ImprimeCabecalhoPedido(QString(), QString(), QString()), [this, g](core::RelatorioFrame& r) {
        // All order keys are gathered first, so LeiturasPedidos is built once for the whole
        // selection before any page is printed.
        std::vector<ChavePedido> pedidos;
        for (int l = 1; l < g->Rows(); ++l)
            pedidos.push_back({g->TextMatrix(l, 0), g->TextMatrix(l, 1), g->TextMatrix(l, 2)});
        LeiturasPedidos leituras(std::move(pedidos));
        core::ParceirosLidos parceiros;
        for (int l = 1; l < g->Rows(); ++l)
            r.Passo([&] {
                const QString empresa = g->TextMatrix(l, 0), unidade = g->TextMatrix(l, 1), pedido = g->TextMatrix(l, 2);
                r.cabecalho() = ImprimeCabecalhoPedido(empresa, unidade, pedido);
                r.QuebraPagina(3);
                // The lookup with "00" fills the shared gCidade and gUf that the client line
                // prints. The second lookup, with the number in column 25, fills the globals the
                // delivery address line is built from.
                enderecoParceiro(parceiros, g->TextMatrix(l, 8), g->TextMatrix(l, 9), QStringLiteral("00"));
                const QString documento = parceiros.documento(g->TextMatrix(l, 8), g->TextMatrix(l, 9));
                r.ImprimeLinha({{1, g->TextMatrix(l, 8) + QLatin1Char('-') + g->TextMatrix(l, 9) + QStringLiteral(" - ") +
                                        g->TextMatrix(l, 10)},
                                {67, documento},
                                {87, core::gCidade},
                                {118, core::gUf},
                                {128, AlinhaDireita(g->TextMatrix(l, 14), 11)},
                                {141, AlinhaDireita(g->TextMatrix(l, 16), 15)}});
                enderecoParceiro(parceiros, g->TextMatrix(l, 8), g->TextMatrix(l, 9), g->TextMatrix(l, 25));
                // Street and district lose their trailing blanks and the city is trimmed, so the
                // address reads as "street,number/complement district-city-UF CEP:zip".
                r.ImprimeLinha({{1, g->TextMatrix(l, 4)},
                                {12, apara(core::gRua) + QLatin1Char(',') + core::gNumero + QLatin1Char('/') + core::gComplemento +
                                         QLatin1Char(' ') + apara(core::gBairro) + QLatin1Char('-') + core::gCidade.trimmed() +
                                         QLatin1Char('-') + core::gUf + QStringLiteral(" CEP:") + core::gCep}});
                r.ImprimeLinha({{1, QStringLiteral("TRANSPORTADORA: ") + g->TextMatrix(l, 5) + QLatin1Char('-') + g->TextMatrix(l, 6) +
                                        QStringLiteral(" - ") + g->TextMatrix(l, 7)}});
                // Each item once with its open quantity; its codes and gross
                // weight from its first sales-data row, if it has one.
                const ChavePedido chave{empresa, unidade, pedido};
                for (const ItemPedido& item : leituras.itens(chave)) {
                    // An item with no sales-data row prints its gross weight as 0, as
                    // `dados.existe` decides below.
                    const DadosVendaItem dados = leituras.dados(item.codigo);
                    r.Passo([&] {
                        r.QuebraPagina(1);
                        r.ImprimeLinha({{12, item.codigo},
                                        {29, item.descricao},
                                        {85, dados.codigoBarras},
                                        {102, dados.codigoExterno},
                                        {119, item.unidadeMedida},
                                        {128, AlinhaDireita(core::formataNumero(core::ConverteValor(item.quantidade), 0), 11)},
                                        {141, AlinhaDireita(core::formataNumero(dados.existe ? core::ConverteValor(dados.pesoBruto) : 0.0, 3),
                                                            15)}});
                    });
                }
                if (gImprimeObservacao) {
                    const QStringList obs = leituras.observacoes(chave);
                    if (!obs.isEmpty()) {
                        // Room for the blank line and the heading. Each observation line then
                        // checks for room on its own and prints at column 21.
                        r.QuebraPagina(2);
                        r.ImprimeLinha();
                        r.ImprimeLinha({{12, QStringLiteral("OBSERVAÇÃO DO PEDIDO:")}});
                        for (const QString& linha : obs) {
                            r.QuebraPagina(1);
                            r.ImprimeLinha({{21, linha}});
                        }
                    }
                }
                // The next order begins on a page of its own.
                r.defineContador(9998);
            });
    });
}

// --- Per carrier --------------------------------------------------------------------------------------

void frmMovVQSepPVer::cmdImprimirTransp_Click() {
    // The selection's grid is sorted by carrier code, so equal codes lie together, and each
    // distinct code gives one section. That section's rows come from its own query over the
    // selected orders of that carrier.
    frmMovVQSepP* sel = selecao();
    if (!sel)
        return;
    plat::Grade* g = sel->grdconsultaT;
    const QString ei = caixaSelecao("txtEmpresaInicial"), ef = caixaSelecao("txtEmpresaFinal");
    const QString ui = caixaSelecao("txtUnidadeInicial"), uf = caixaSelecao("txtUnidadeFinal");
    const QString moeda = caixaSelecao("txtMoeda");
    imprime(true, ImprimeCabecalhoTransportadora(QString()), [&, this](core::RelatorioFrame& r) {
        const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
        // One converter serves the whole printout, built for the chosen currency and the server's
        // date as yyyyMMdd; each row's value is converted from that row's currency.
        core::ConversorMoeda conversor(moeda, hoje);
        // Sorted by carrier code as text, and left so.
        g->ordena(6, false, plat::TipoOrdem::Texto);
        QString atual;
        bool primeira = true;
        for (int l = 1; l < g->Rows(); ++l) {
            const QString codigo = g->TextMatrix(l, 6);
            // Rows with a blank company are skipped. After the first printed row, a code equal to
            // the last one printed is skipped too. `primeira` lets the first row through even when
            // its code equals the empty `atual`.
            if (g->TextMatrix(l, 0).trimmed().isEmpty() || (!primeira && codigo == atual))
                continue;
            atual = codigo;
            r.Passo([&] {
                const QString texto = codigo + QStringLiteral(" - ") + core::BuscaNomeParceiro(QStringLiteral("T"), codigo, QStringLiteral("R"));
                r.cabecalho() = ImprimeCabecalhoTransportadora(texto);
                // Each carrier's header is set first, then a page is started: QuebraPagina(9999)
                // for the first carrier and NovaPagina for each one after it.
                if (primeira)
                    r.QuebraPagina(9999);
                else
                    r.NovaPagina();
                primeira = false;
                double totalVolumes = 0, totalPeso = 0, totalValor = 0;
                // Per item, company, unit and currency, the query sums the open quantity (ordered
                // less delivered), its weight from the item's unit weight, and its value at the
                // line's price less discount. It covers only the ranges, carrier type 'T', the
                // carrier's code as a literal, the company access rule and the selected orders.
                // The ORDER BY on description and then item keeps each item's rows consecutive.
                plat::Recordset rs = core::gBancoDados().openRecordset(
                    QStringLiteral("SELECT VNDAPEIT.APEIT_COD_ITEM, VNDAPEIT.APEIT_EMPRESA, VNDAPEIT.APEIT_UNIDADE, "
                                   "ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA, VNDAPEPC.APEPC_MOEDA, "
                                   "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS QUANTIDADE, "
                                   "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_PESO) AS PESO, "
                                   "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * "
                                   "(VNDAPEPC.APEPC_VALOR_ENC - VNDAPEPC.APEPC_VLR_DESCONTO)) AS VALOR "
                                   "FROM VNDAPECD, VNDAPEIT, VNDAPEPC, ENGAITCD, PERMISSAOVQ WHERE ") +
                    condicaoFaixa(QStringLiteral("VNDAPECD.APECD_EMPRESA"), ei, ef) + QStringLiteral(" AND ") +
                    condicaoFaixa(QStringLiteral("VNDAPECD.APECD_UNIDADE"), ui, uf) +
                    QStringLiteral(" AND VNDAPECD.APECD_TIPO_TRANS = 'T' AND VNDAPECD.APECD_TRANSP = %1 "
                                   "AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
                                   "AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA "
                                   "AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO "
                                   "AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ")
                            .arg(core::literalTexto(codigo)) +
                    condicaoAcessoEmpresa() + condicaoSelecionada(true) +
                    QStringLiteral(" GROUP BY VNDAPEIT.APEIT_COD_ITEM, VNDAPEIT.APEIT_EMPRESA, VNDAPEIT.APEIT_UNIDADE, "
                                   "ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA, VNDAPEPC.APEPC_MOEDA ORDER BY 4, 1, 2, 3"));
                // The carrier's rows first, so that the packages of all its
                // items are read together.
                struct Linha {
                    QString item, descricao, um, moeda, empresa, unidade;
                    double quantidade, peso, valor;
                };
                std::vector<Linha> linhas;
                std::vector<ChavePedido> chavesEmbalagem;
                for (; !rs.eof(); rs.moveNext()) {
                    linhas.push_back({rs.text(QStringLiteral("APEIT_COD_ITEM")), rs.text(QStringLiteral("AITCD_DESCRICAO")),
                                      rs.text(QStringLiteral("AITCD_UNID_MEDIDA")), rs.text(QStringLiteral("APEPC_MOEDA")),
                                      rs.text(QStringLiteral("APEIT_EMPRESA")), rs.text(QStringLiteral("APEIT_UNIDADE")),
                                      rs.field(QStringLiteral("QUANTIDADE")).toDouble(), rs.field(QStringLiteral("PESO")).toDouble(),
                                      rs.field(QStringLiteral("VALOR")).toDouble()});
                    chavesEmbalagem.push_back({linhas.back().empresa, linhas.back().unidade, linhas.back().item});
                }
                EmbalagensItens embalagens;
                embalagens.le(chavesEmbalagem);
                // `i` advances only in the inner loop, which takes every consecutive row of one
                // item. One printed line is made per item, whatever its companies, units and
                // currencies.
                for (std::size_t i = 0; i < linhas.size();) {
                    const QString item = linhas[i].item;
                    const QString descricao = linhas[i].descricao;
                    const QString um = linhas[i].um;
                    double quantidade = 0, peso = 0, valor = 0, volumes = 0;
                    // The open quantity of each company and unit, rounded up
                    // to whole packages once.
                    std::map<std::pair<QString, QString>, double> porUnidade;
                    for (; i < linhas.size() && linhas[i].item == item; ++i) {
                        const Linha& li = linhas[i];
                        const double q = core::ConverteValor(li.quantidade);
                        quantidade += q;
                        peso += core::ConverteValor(li.peso);
                        valor += conversor.converte(li.moeda, core::ConverteValor(li.valor));
                        // Rows of one company and unit are summed before rounding, since the
                        // package size is read per company, unit and item. Rows that differ only
                        // in currency therefore add together.
                        porUnidade[{li.empresa, li.unidade}] += q;
                    }
                    for (const auto& [chave, q] : porUnidade) {
                        const double tamanho = embalagens.de(chave.first, chave.second, item);
                        if (tamanho > 0) {
                            double arredondada = q;
                            // Any quantity up to the package size, zero included, counts as one
                            // whole package. Above it, the quantity is raised by what is missing
                            // from the last package: if CalculaRestoEmbalagem gives 6 for 30 over
                            // 12, the rounded quantity is 30 + 6 = 36, which is 3 packages.
                            if (q <= tamanho) {
                                arredondada = tamanho;
                            } else {
                                const double resto = core::CalculaRestoEmbalagem(q, tamanho);
                                if (resto != 0)
                                    arredondada = q + (tamanho - resto);
                            }
                            // Rounding to six decimals removes floating-point noise before the
                            // whole-number print: 0.3 / 0.1 gives 2.9999999999999996, which
                            // becomes 3.
                            volumes += std::round(arredondada / tamanho * 1e6) / 1e6;
                        } else {
                            // Without a package size, the open quantity itself counts as the
                            // volumes.
                            volumes += q;
                        }
                    }
                    r.Passo([&] {
                        r.QuebraPagina(1);
                        r.ImprimeLinha({{1, item},
                                        {18, descricao},
                                        {74, um},
                                        {93, AlinhaDireita(core::formataNumero(quantidade, 3), 15)},
                                        {110, AlinhaDireita(core::formataNumero(volumes, 0), 11)},
                                        {124, AlinhaDireita(core::formataNumero(peso, 3), 15)},
                                        {140, AlinhaDireita(core::formataNumero(valor, 2), 16)}});
                    });
                    totalVolumes += volumes;
                    totalPeso += peso;
                    totalValor += valor;
                }
                // Room for the blank line and the carrier's total line.
                r.QuebraPagina(2);
                r.ImprimeLinha();
                r.ImprimeLinha({{1, QStringLiteral("TOTAL PARA ") + texto},
                                {110, AlinhaDireita(core::formataNumero(totalVolumes, 0), 11)},
                                {124, AlinhaDireita(core::formataNumero(totalPeso, 3), 15)},
                                {140, AlinhaDireita(core::formataNumero(totalValor, 2), 16)}});
            });
        }
    });
}

} // namespace separacao
