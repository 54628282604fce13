/*
 * Prints the orders in the picking selection screen's grid in one of three layouts: as shown, or
 * grouped by delivery route or by carrier with a subtotal per group. The dialog finds the open
 * selection screen once, when it is built. Confirm builds the report header from that screen's
 * filter boxes and the chosen layout's column titles, then runs the report frame with corpo as its
 * body. corpo prints two lines per order, and the order's observations when asked, while adding up
 * Somas. Each item count in a total comes from ContaItensSelecao's query, not from the grid. With
 * no selection screen, Confirm does nothing and every count is 0.
 */
#include "picking/frmSelImpSep.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModImpressao.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "picking/frmMovVQSepP.h"
#include "picking/SqlSeparacao.h"
#include "platform/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace separacao {

namespace {

using core::AlinhaDireita;
using core::LinhaImpressao;

// The picking screen that opened the dialog.
frmMovVQSepP* telaSelecao() {
    // The first top-level widget that is a picking screen, or holds one anywhere below it, wins.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<frmMovVQSepP*>(w))
            return t;
        if (auto* t = w->findChild<frmMovVQSepP*>())
            return t;
    }
    return nullptr;
}

// Turns a DDMMYYYY text into DD/MM/YYYY. A blank value gives an empty text rather than two stray
// slashes.
QString dataImpressa(const QString& ddmmyyyy) {
    if (ddmmyyyy.trimmed().isEmpty())
        return QString();
    return ddmmyyyy.left(2) + QLatin1Char('/') + ddmmyyyy.mid(2, 2) + QLatin1Char('/') + ddmmyyyy.mid(4);
}

// A blank cell, or one whose text core::numeroLocale rejects with a std::exception, counts as 0,
// so one bad cell does not stop the totals.
double numeroGrade(const QString& t) {
    try {
        return t.trimmed().isEmpty() ? 0 : core::numeroLocale(t);
    } catch (const std::exception&) {
        return 0;
    }
}

// Where each field of an order's two lines goes, per option: company, unit,
// order, issue date, the carrier or customer text of line 1, the route (0:
// not printed); line 2: customer text (0: none), district, city, state.
struct Disposicao {
    int empresa, unidade, pedido, emissao, texto1;
    bool texto1Cliente;
    int rota;
    int cliente2, bairro, municipio, uf;
};
constexpr Disposicao kDisposicao[3] = {
    {1, 4, 13, 24, 35, false, 66, 35, 66, 97, 128},
    {11, 14, 23, 34, 45, false, 0, 45, 76, 107, 138},
    {6, 9, 18, 29, 40, true, 71, 0, 50, 81, 112},
};

// Adds up the order count and grid columns 21 to 24 for a total line. The item count is not kept
// here, because distinct items need a query.
struct Somas {
    int pedidos = 0;
    double quantidade = 0, peso = 0, volume = 0, valor = 0;
    void soma(const plat::Grade* g, int l) {
        ++pedidos;
        quantidade += numeroGrade(g->TextMatrix(l, 21));
        peso += numeroGrade(g->TextMatrix(l, 22));
        volume += numeroGrade(g->TextMatrix(l, 23));
        valor += numeroGrade(g->TextMatrix(l, 24));
    }
};

// The numeric fields sit at the same positions (82 to 142) as the figures on each order's first
// line, under the shared "NRO. ITENS" to "VALOR ESTIMADO" titles.
LinhaImpressao linhaTotal(const Somas& s, int itens) {
    return {{1, QStringLiteral("TOTAL ") + AlinhaDireita(core::formataNumero(s.pedidos, 0), 10)},
            {82, AlinhaDireita(core::formataNumero(itens, 0), 11)},
            {94, AlinhaDireita(core::formataNumero(s.quantidade, 3), 15)},
            {110, AlinhaDireita(core::formataNumero(s.peso, 3), 15)},
            {126, AlinhaDireita(core::formataNumero(s.volume, 3), 15)},
            {142, AlinhaDireita(core::formataNumero(s.valor, 2), 14)}};
}

} // namespace

frmSelImpSep::frmSelImpSep()
    : TelaBase(core::dialogoSimples(QStringLiteral("frmSelImpSep"), QStringLiteral("Opção de impressão"), 4800, 2700)),
      selecao_(telaSelecao()) {
    const char* const legendas[] = {"Conforme mostrado", "Agrupado por Rota de Entrega", "Agrupado por Transportadora"};
    const char* const nomes[] = {"optImp0", "optImp1", "optImp2"};
    for (int i = 0; i < 3; ++i)
        optImp[i] = opcao(nomes[i], QString::fromUtf8(legendas[i]), 360, 180 + i * 360, 4000, 300, QString());
    optImp[0]->setChecked(true);
    chkImpObsPV = marca("chkImpObsPV", QStringLiteral("Imprime Observação do PV"), 360, 1320, 4000, 300, QString());
    cmdConfirma = botao("cmdConfirma", QStringLiteral("&Confirma"), 1080, 1920, 1200, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 2400, 1920, 1200, 450, QString());
    lblComentario->hide();
    connect(cmdConfirma, &QPushButton::clicked, this, &frmSelImpSep::cmdConfirma_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // F2 is bound to an empty action on this dialog.
    aoF2(this, [] {});
    core::centraNaTela(this);
}

int frmSelImpSep::ContaItensSelecao(const QString& tipo, const QString& chave) const {
    if (!selecao_)
        return 0;
    const Caixas c = selecao_->caixas();
    QString sql =
        QStringLiteral("SELECT COUNT(DISTINCT VNDAPEIT.APEIT_COD_ITEM) AS ITENS FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, "
                       "ENGAITCD, PERMISSAOVQ WHERE ") +
        condicaoEmpresaUnidade(faixaDe(c), QStringLiteral("VNDAPECD.")) +
        QStringLiteral(" AND VNDAPECD.APECD_TIPO_CLI = SUPAEMPR.AEMPR_TIPO AND VNDAPECD.APECD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
                       "AND SUPAEMPR.AEMPR_TIPO = VNDAEMDF.AEMDF_TIPO AND SUPAEMPR.AEMPR_CODIGO = VNDAEMDF.AEMDF_CODIGO "
                       "AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
                       "AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA "
                       "AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO "
                       "AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
        condicaoLinhaAberta() + condicaoStatusPermitido() + condicaoAcessoEmpresa() + condicaoSelecionada(true);
    // "ROTA" filters by route. "TRANSPORTADORA" splits the key into a 1-character carrier type and
    // a 5-character code, the same form grupoDe builds from grid columns 5 and 6. Any other kind,
    // such as "TOTAL", adds no filter.
    if (tipo == QLatin1String("ROTA"))
        sql += QStringLiteral(" AND VNDAEMDF.AEMDF_ROTA_ENTREGA = %1").arg(core::literalTexto(chave));
    else if (tipo == QLatin1String("TRANSPORTADORA"))
        sql += QStringLiteral(" AND VNDAPECD.APECD_TIPO_TRANS = %1 AND VNDAPECD.APECD_TRANSP = %2")
                   .arg(core::literalTexto(chave.left(1)), core::literalTexto(chave.mid(1, 5)));
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(sql);
        // COUNT comes back as a numeric field, so it is read as a double and then cast.
        return rs.eof() ? 0 : static_cast<int>(rs.field(QStringLiteral("ITENS")).toDouble());
    } catch (const plat::Erro& e) {
        // A "no current record" error gives 0 without a box. Any other error is shown, and the
        // count is also 0.
        if (e.numero != plat::ErroSemRegistroCorrente)
            core::MostraErro(e, QString());
    } catch (const std::exception& e) {
        core::MostraErro(e, QString());
    }
    return 0;
}

void frmSelImpSep::cmdConfirma_Click() {
    if (!selecao_)
        return;
    // The radio buttons are exclusive, so at most one is checked. Option 0 stays the answer if
    // none is.
    int opcao = 0;
    for (int i = 0; i < 3; ++i)
        if (optImp[i]->isChecked())
            opcao = i;
    const Caixas c = selecao_->caixas();
    auto v = [&c](const char* nome) { return c.value(QString::fromUtf8(nome)); };

    core::DefinicaoRelatorio d;
    const core::ItemMenu* item = core::itemMenu(QStringLiteral("mnuMovVqSepP"));
    d.legendaMenu = item ? QString::fromUtf8(item->legenda) : QString();
    d.orientacao = plat::kPaisagem;
    d.mostraImprimindo = false;
    d.linhaInterrupcao = false;
    core::CabecalhoRelatorio& h = d.cabecalho;
    h.titulo = QStringLiteral("PEDIDOS DE VENDAS SELECIONADOS PARA SEPARAÇÃO EM ") + v("txtMoeda");
    // Three filter lines, each field placed at its column. The dates are reformatted by
    // dataImpressa.
    h.filtros = {{{1, core::FiltroFaixa(QStringLiteral("EMPRESA"), v("txtEmpresaInicial"), v("txtEmpresaFinal"))},
                  {24, core::FiltroFaixa(QStringLiteral("UNIDADE"), v("txtUnidadeInicial"), v("txtUnidadeFinal"))},
                  {60, core::FiltroFaixa(QStringLiteral("PEDIDO DE VENDAS"), v("txtPedidoInicial"), v("txtPedidoFinal"))},
                  {109, core::FiltroData(QStringLiteral("EMISSÃO"), dataImpressa(v("txtInicial")), dataImpressa(v("txtFinal")))}},
                 {{24, core::FiltroFaixa(QStringLiteral("TRANSPORTADORA"), v("txtCódigoEmpresaInicial"), v("txtCódigoEmpresaFinal"))},
                  {60, core::FiltroFaixa(QStringLiteral("ROTA DE ENTREGA"), v("txtRotaInicial"), v("txtRotaFinal"))},
                  {109, core::FiltroData(QStringLiteral("ENTREGA"), dataImpressa(v("txtEntregaInicial")), dataImpressa(v("txtEntregaFinal")))}},
                 {{24, core::FiltroFaixa(QStringLiteral("PRODUTO"), v("txtProdutoInicial"), v("txtProdutoFinal"))}}};
    const LinhaImpressao numeros = {{83, QStringLiteral("NRO. ITENS")},
                                    {99, QStringLiteral("QUANTIDADE")},
                                    {112, QStringLiteral("PESO ESTIMADO")},
                                    {126, QStringLiteral("VOLUME ESTIMADO")},
                                    {142, QStringLiteral("VALOR ESTIMADO")}};
    // Takes a copy of the layout's first title line and adds the five numeric titles, so every
    // layout shows them at the same positions.
    auto com = [&numeros](LinhaImpressao l) {
        l.insert(l.end(), numeros.begin(), numeros.end());
        return l;
    };
    if (opcao == 0) {
        h.titulosColunas = {com({{1, QStringLiteral("EM")},
                                 {4, QStringLiteral("UNIDADE")},
                                 {13, QStringLiteral("NRO.PEDIDO")},
                                 {24, QStringLiteral("EMISSÃO")},
                                 {35, QStringLiteral("TRANSPORTADORA")},
                                 {66, QStringLiteral("ROTA ENTR.")}}),
                            {{35, QStringLiteral("CLIENTE")},
                             {66, QStringLiteral("BAIRRO")},
                             {97, QStringLiteral("MUNICÍPIO")},
                             {128, QStringLiteral("UF")}}};
        // The grouped layouts set 13, one more than here, and they have three title lines instead
        // of two.
        h.linhas = 12;
    } else if (opcao == 1) {
        h.titulosColunas = {{{1, QStringLiteral("ROTA DE ENTREGA")}},
                            com({{11, QStringLiteral("EM")},
                                 {14, QStringLiteral("UNIDADE")},
                                 {23, QStringLiteral("NRO.PEDIDO")},
                                 {34, QStringLiteral("EMISSÃO")},
                                 {45, QStringLiteral("TRANSPORTADORA")}}),
                            {{45, QStringLiteral("CLIENTE")},
                             {76, QStringLiteral("BAIRRO")},
                             {107, QStringLiteral("MUNICÍPIO")},
                             {138, QStringLiteral("UF")}}};
        h.linhas = 13;
    } else {
        h.titulosColunas = {{{1, QStringLiteral("TRANSPORTADORA")}},
                            com({{6, QStringLiteral("EM")},
                                 {9, QStringLiteral("UNIDADE")},
                                 {18, QStringLiteral("NRO.PEDIDO")},
                                 {29, QStringLiteral("EMISSÃO")},
                                 {40, QStringLiteral("CLIENTE")},
                                 {71, QStringLiteral("ROTA ENTR.")}}),
                            {{50, QStringLiteral("BAIRRO")}, {81, QStringLiteral("MUNICÍPIO")}, {112, QStringLiteral("UF")}}};
        h.linhas = 13;
    }
    // The dialog may be destroyed while the report runs. The guarded pointer keeps both the focus
    // callback and the final close() from touching a dead widget.
    QPointer<frmSelImpSep> eu(this);
    core::TelaImpressao t;
    t.tela = this;
    t.desabilitaAcoes = [eu] {
        if (eu)
            eu->setFocus(Qt::OtherFocusReason);
    };
    core::RelatorioFrame r(std::move(d), std::move(t));
    // The dialog closes only when the report run reports success and the dialog still exists.
    if (r.Executa([this, opcao](core::RelatorioFrame& rf) { corpo(rf, opcao); }) && eu)
        close();
}

void frmSelImpSep::corpo(core::RelatorioFrame& r, int opcao) {
    // Reads the selection screen's grid directly; row 0 is skipped by every loop below. The caller
    // has already made sure selecao_ is set.
    plat::Grade* g = selecao_->grdconsultaT;
    const Disposicao& p = kDisposicao[opcao];
    const bool observacoes = chkImpObsPV->isChecked();
    auto textoTransp = [g](int l) {
        return g->TextMatrix(l, 5) + QLatin1Char('-') + g->TextMatrix(l, 6) + QStringLiteral(" - ") + g->TextMatrix(l, 7);
    };
    auto textoCliente = [g](int l) {
        return g->TextMatrix(l, 8) + QLatin1Char('-') + g->TextMatrix(l, 9) + QStringLiteral(" - ") + g->TextMatrix(l, 10);
    };
    // Prints the order's two lines. When observations are wanted, it then prints a heading and one
    // line per observation row, asking for room for one line before each.
    auto imprimePedido = [&](int l) {
        LinhaImpressao um = {{p.empresa, g->TextMatrix(l, 0)},
                             {p.unidade, g->TextMatrix(l, 1)},
                             {p.pedido, g->TextMatrix(l, 2)},
                             {p.emissao, g->TextMatrix(l, 3)},
                             {p.texto1, p.texto1Cliente ? textoCliente(l) : textoTransp(l)}};
        // Only layouts with a route position (0 and 2) print the route.
        if (p.rota)
            um.push_back({p.rota, g->TextMatrix(l, 4)});
        // The order's figures printed here come from grid columns 14 to 18, while the sums are
        // taken from columns 21 to 24.
        um.push_back({82, AlinhaDireita(g->TextMatrix(l, 14), 11)});
        um.push_back({94, AlinhaDireita(g->TextMatrix(l, 15), 15)});
        um.push_back({110, AlinhaDireita(g->TextMatrix(l, 16), 15)});
        um.push_back({126, AlinhaDireita(g->TextMatrix(l, 17), 15)});
        um.push_back({142, AlinhaDireita(g->TextMatrix(l, 18), 14)});
        LinhaImpressao dois;
        if (p.cliente2)
            dois.push_back({p.cliente2, textoCliente(l)});
        dois.push_back({p.bairro, g->TextMatrix(l, 11)});
        dois.push_back({p.municipio, g->TextMatrix(l, 12)});
        dois.push_back({p.uf, g->TextMatrix(l, 13)});
        r.ImprimeLinha(um);
        r.ImprimeLinha(dois);
        if (!observacoes)
            return;
        // Fetches the rows whose order-line field is two blanks, in their line order. An order
        // without such rows prints no heading at all.
        plat::Recordset obs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT APEOB_DESCRICAO FROM VNDAPEOB WHERE APEOB_EMPRESA = %1 AND APEOB_UNIDADE = %2 AND APEOB_PEDIDO = %3 "
                           "AND APEOB_LINHA_PED = '  ' ORDER BY APEOB_LINHA")
                .arg(core::literalTexto(g->TextMatrix(l, 0)), core::literalTexto(g->TextMatrix(l, 1)),
                     core::literalTexto(g->TextMatrix(l, 2))));
        if (obs.eof())
            return;
        r.QuebraPagina(1);
        r.ImprimeLinha({{12, QStringLiteral("OBSERVAÇÃO DO PEDIDO:")}});
        for (; !obs.eof(); obs.moveNext()) {
            r.QuebraPagina(1);
            r.ImprimeLinha({{21, obs.text(QStringLiteral("APEOB_DESCRICAO"))}});
        }
    };

    Somas total;
    if (opcao == 0) {
        for (int l = 1; l < g->Rows(); ++l)
            r.Passo([&] {
                // Asks for room for four lines: the order's two lines, the blank line after them,
                // and a spare.
                r.QuebraPagina(4);
                imprimePedido(l);
                r.ImprimeLinha();
                total.soma(g, l);
            });
        // The grand total's item count runs one query with no group filter.
        r.ImprimeLinha(linhaTotal(total, ContaItensSelecao(QStringLiteral("TOTAL"), QString())));
        return;
    }
    // Grouped: the grid is sorted by the group's hidden key, and stays so.
    g->ordena(opcao == 1 ? 26 : 27, false, plat::TipoOrdem::Texto);
    // The group key changes only between contiguous rows, which the sort above ensures. For
    // carriers, the key is type plus code, which ContaItensSelecao splits again.
    auto grupoDe = [&](int l) { return opcao == 1 ? g->TextMatrix(l, 4) : g->TextMatrix(l, 5) + g->TextMatrix(l, 6); };
    auto cabecalhoDe = [&](int l) { return opcao == 1 ? g->TextMatrix(l, 4) : textoTransp(l); };
    auto totalGrupo = [&](const QString& grupo, const Somas& s) {
        return linhaTotal(s, ContaItensSelecao(opcao == 1 ? QStringLiteral("ROTA") : QStringLiteral("TRANSPORTADORA"), grupo));
    };
    Somas somaGrupo;
    QString grupo;
    bool primeiro = true;
    // The first row opens a group with its header. Each later change of key closes the previous
    // group, printing its total and a blank line, resets the group sums, and prints the new
    // header.
    for (int l = 1; l < g->Rows(); ++l)
        r.Passo([&] {
            r.QuebraPagina(3);
            if (primeiro) {
                grupo = grupoDe(l);
                r.ImprimeLinha({{1, cabecalhoDe(l)}});
                primeiro = false;
            } else if (grupoDe(l) != grupo) {
                // Asks again for room before the total, so a group's total and the next header are
                // less likely to be split across pages.
                r.QuebraPagina(3);
                r.ImprimeLinha(totalGrupo(grupo, somaGrupo));
                somaGrupo = Somas{};
                r.ImprimeLinha();
                grupo = grupoDe(l);
                r.ImprimeLinha({{1, cabecalhoDe(l)}});
            }
            imprimePedido(l);
            somaGrupo.soma(g, l);
            total.soma(g, l);
        });
    // Closes the last group. When the grid has no order rows, this still prints a group total with
    // an empty key and zero sums.
    r.QuebraPagina(3);
    r.ImprimeLinha(totalGrupo(grupo, somaGrupo));
    r.ImprimeLinha();
    r.ImprimeLinha(linhaTotal(total, ContaItensSelecao(QStringLiteral("TOTAL"), QString())));
}

} // namespace separacao
