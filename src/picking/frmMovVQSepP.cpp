/*
 * Selects sales orders for picking. Filter boxes are validated into validados_. The candidate grid
 * (grdconsulta) and the selection grid (grdconsultaT) are filled by MontaGrade from the same
 * column list, and the candidate fill keeps its record set in candidatos_. Selecting one row uses
 * the boxes as they stand, while selecting all walks candidatos_ with validados_. Removing the
 * selection uses the range of the current boxes and runs at opening, on LimpaCampos and on close.
 * The action buttons print the selection, compute the pick list, or open the carrier, delivery and
 * detail child screens.
 */
#include "picking/frmMovVQSepP.h"

#include "core/servicos/Texto.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Telas.h"
#include "picking/CalculoSeparacao.h"
#include "picking/LeiturasImpressao.h"
#include "picking/SelecaoSeparacao.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace separacao {

namespace {

using core::ColunaGrade;
using core::coluna;
using core::Medida;
using core::u;

// The grids' columns; the selection grid has the last two as well.
constexpr int kColunasCandidatos = 26;
// Columns 0 to 13 are text, 14 to 18 the shown figures, 19 the raw emission date, 20 to 24 the
// figures' sort keys and 25 the delivery address. Only the selection grid also has 26
// (route+carrier) and 27 (carrier+emission).
constexpr int kColunasSelecao = 28;

const std::vector<ColunaGrade>& colunasGrade() {
    // Built once. The 19 declared columns are padded by comOcultas up to the selection grid's
    // count, and the candidate grid takes a prefix of 26.
    static const std::vector<ColunaGrade> colunas = [] {
        // Each numeric column is right-aligned and sorts numerically on its hidden key column.
        const auto numero = [](const char* titulo, int chave) { return coluna(titulo, plat::AlinhaDireitaTopo).ordenaPor(chave, plat::TipoOrdem::Numero); };
        std::vector<ColunaGrade> c = {
            coluna("Emp"),
            coluna("Unidade", plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
            coluna("Pedido"),
            coluna("Emissão", plat::AlinhaCentro).ordenaPor(19, plat::TipoOrdem::Numero),
            coluna("Rota Entr.", plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
            coluna("", plat::AlinhaCentro),
            coluna(""),
            coluna("Transportadora"),
            coluna("", plat::AlinhaCentro),
            coluna(""),
            coluna("Cliente"),
            coluna("Bairro", plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
            coluna("Município", plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
            coluna("UF"),
            numero("Nº de Itens", 20),
            numero("Qtd.", 21),
            numero("Peso Est.", 22),
            numero("Volume Est.", 23),
            numero("Valor Est.", 24),
        };
        c[3].amostra = QStringLiteral("99/99/9999");
        return core::comOcultas(std::move(c), kColunasSelecao);
    }();
    return colunas;
}

// One grid row: an order and delivery address, summed over its records.
struct LinhaPedido {
    // These are the text fields of one order and delivery address, taken from the row's first
    // record.
    QString empresa, unidade, pedido, emissao, rota, tipoTransp, transp, tipoCli, cliente, nomeCliente, endereco;
    QString nomeTransp, bairro, cidade, uf;
    // These are summed over all the records that make up the row.
    double itens = 0, quantidade = 0, peso = 0, volume = 0, valor = 0;
};

// The declared filters with the lookups that read the screen's boxes.
std::vector<core::ParFiltro> filtrosDeclarados() {
    // The order and product lookups build their SQL from the boxes' text at the moment of the
    // lookup, not from validados_.
    std::vector<core::ParFiltro> f = filtrosSeparacao();
    f[kPedido].tituloConsulta = u("Selecione um Nº de Pedido de Vendas");
    f[kPedido].sqlConsulta = [](const frmMovVQSepP& t) { return sqlConsultaPedidos(t.caixas()); };
    f[kProduto].tituloConsulta = u("Selecione um Produto");
    f[kProduto].sqlConsulta = [](const frmMovVQSepP& t) { return sqlConsultaProdutos(t.caixas()); };
    return f;
}

} // namespace

frmMovVQSepP::frmMovVQSepP()
    : FrameSelecao(definicaoTela("frmMovVQSepP", QStringLiteral("Separação de Pedidos de Vendas"), "21"),
                   {u("Não há Pedidos de Vendas para selecionar.")}) {
    // The filters: nine columns, the label above the initial box and the
    // final box under it.
    const int x = colocaFiltros(filtrosDeclarados(), kMargem, {60, 300, 630, 100, 100});
    // Binds each member pointer to the filter box of that name, so the members are usable from
    // here on.
    associaFiltros({{&txtPedidoInicial, "txtPedidoInicial"},
                    {&txtPedidoFinal, "txtPedidoFinal"},
                    {&txtRotaInicial, "txtRotaInicial"},
                    {&txtRotaFinal, "txtRotaFinal"},
                    {&txtProdutoInicial, "txtProdutoInicial"},
                    {&txtProdutoFinal, "txtProdutoFinal"},
                    {&txtEntregaInicial, "txtEntregaInicial"},
                    {&txtEntregaFinal, "txtEntregaFinal"}});
    rotulo(QStringLiteral("Moeda"), x, 60, 700, 225);
    txtMoeda = caixa("txtMoeda", x, 300, 700, 300, QStringLiteral("Informe o código da moeda para consulta, F2- Consulta Moedas"), 5);

    // The selection's totals at the top right.
    colocaTotais({{"Na seleção: Quantidade ", "txtTotalQ", &txtTotalQ},
                  {"Peso Estimado", "txtTotalP", &txtTotalP},
                  {"Volume Estimado", "txtTotalVol", &txtTotalVol},
                  {"Valor Estimado", "txtTotalValor", &txtTotalValor}},
                 {kLarguraTela - kMargem - 1500 - 2100, 60, 2100, 2100, 1500, 240, 0, 255, false});

    colocaGrades(1080,
                 QStringLiteral("Consultando Pedidos de Vendas conforme parâmetros solicitados. Selecione a coluna para "
                                "ordenação, duplo click para selecionar um Pedido. F2-Copia seleção"),
                 core::kDicaDetalheSelecao, topoComentario(), 80);

    // The buttons, in their tab order.
    colocaBotoes({.antes = {{&cmdAltTransp, "cmdAltTransp", "&Transfere Transportadora", 2050, ""},
                            {&cmdAltEntrega, "cmdAltEntrega", "&Reprograma Entregas", 1800, ""},
                            {&cmdVerificar, "cmdVerificar", "Imprime &Separação", 1650, ""},
                            {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"}},
                  .dicaTodos = "Selecionar todos os Pedidos de Vendas",
                  .larguras = kBotoesLargos});
    // These buttons are the ones DesabilitaAcoes turns off.
    ligaAcoes({cmdVerificar, cmdImprimir, cmdCancela, cmdAltTransp, cmdAltEntrega});
    connect(cmdVerificar, &QPushButton::clicked, this, &frmMovVQSepP::cmdVerificar_Click);
    connect(cmdAltTransp, &QPushButton::clicked, this, &frmMovVQSepP::cmdAltTransp_Click);
    connect(cmdAltEntrega, &QPushButton::clicked, this, &frmMovVQSepP::cmdAltEntrega_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQSepP::cmdImprimir_Click);
    // A double-click on the selection grid opens that order's detail.
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    // The Enter chain through the filters to the currency, the checks of the
    // date and currency boxes, the currency's lookup.
    cadeiaFiltros({txtMoeda});
    // The emission and delivery date boxes share ChecaData, which tells final from initial by the
    // box itself.
    for (QLineEdit* d : {txtInicial, txtFinal, txtEntregaInicial, txtEntregaFinal})
        aoEnter(d, [this, d](const QString& modo) { return ChecaData(d, modo); });
    aoEnter(txtMoeda, [this](const QString& modo) { return ChecaMoeda(modo); });
    core::consultaCodigoF2(*this, txtMoeda, QStringLiteral("Selecione uma Moeda"),
                           QStringLiteral("SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO "));
    // The company and unit boxes keep out while an action runs, as their
    // declaration says; so does the currency box.
    txtMoeda->installEventFilter(this);

    // Opening: the design values in the boxes, the whole selection and both
    // pick tables emptied, whoever wrote them.
    escreveCaixas(filtrosPadrao(core::BuscaMoedaPadrao()));
    DesabilitaAcoes();
    RetiraSelecao();
    cmdConsultar->setEnabled(true);
}

frmMovVQSepP::~frmMovVQSepP() = default;

// --- Filters -------------------------------------------------------------------------

QLineEdit* frmMovVQSepP::caixaPorNome(const QString& nome) const { return nome == txtMoeda->objectName() ? txtMoeda : filtro(nome); }

// The key set is the one filtrosPadrao returns. A key whose box exists takes that box's text, and
// any other key keeps the value filtrosPadrao gave it.
Caixas frmMovVQSepP::caixas() const {
    Caixas c = filtrosPadrao(QString());
    for (auto it = c.begin(); it != c.end(); ++it)
        if (QLineEdit* caixa = caixaPorNome(it.key()))
            it.value() = caixa->text();
    return c;
}

// Boxes whose text already matches are left alone, and names with no box are skipped.
void frmMovVQSepP::escreveCaixas(const Caixas& c) {
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        if (QLineEdit* caixa = caixaPorNome(it.key()); caixa && caixa->text() != it.value())
            caixa->setText(it.value());
}

// An empty optional means the check passed. Otherwise the message is shown and focus goes to the
// frame and then to the box the failure names, if there is one.
bool frmMovVQSepP::mostraFalha(const std::optional<FalhaFiltro>& falha) {
    if (!falha)
        return true;
    plat::MsgBox(falha->mensagem, plat::vbExclamation);
    setFocus(Qt::OtherFocusReason);
    if (QLineEdit* c = caixaPorNome(falha->foco))
        c->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmMovVQSepP::ChecaData(QLineEdit* caixa, const QString& modo) {
    Caixas c = caixas();
    const bool final = caixa == txtFinal || caixa == txtEntregaFinal;
    // Whatever the check writes into c goes back to the boxes before any message is shown.
    const auto falha = final ? checaDataFinal(c, caixa->objectName()) : checaDataInicial(c, caixa->objectName());
    escreveCaixas(c);
    if (!mostraFalha(falha))
        return false;
    // Focus moves on only outside verify mode.
    if (modo != core::kModoVerifica)
        avanca(caixa);
    return true;
}

bool frmMovVQSepP::ChecaMoeda(const QString& modo) {
    Caixas c = caixas();
    // Same round trip as ChecaData. On success outside verify mode, control passes to
    // consultaDoFim with txtInicial.
    const auto falha = checaMoeda(c, core::VerificaMoeda);
    escreveCaixas(c);
    if (!mostraFalha(falha))
        return false;
    if (modo != core::kModoVerifica)
        consultaDoFim(txtInicial);
    return true;
}

bool frmMovVQSepP::ValidaParametros() {
    Caixas c = caixas();
    const auto falha = separacao::ValidaParametros(c, core::VerificaMoeda);
    escreveCaixas(c);
    if (!mostraFalha(falha))
        return false;
    // validados_ changes only on success, so a failed check keeps the previous snapshot for
    // SqlSelecionaTodos and the pick list.
    validados_ = c;
    return true;
}

bool frmMovVQSepP::eventFilter(QObject* o, QEvent* e) {
    const bool guardada = o == txtEmpresaInicial || o == txtEmpresaFinal || o == txtUnidadeInicial || o == txtUnidadeFinal ||
                          o == txtMoeda;
    if (e->type() == QEvent::FocusIn && guardada) {
        // While an action runs the company, unit and currency boxes keep out.
        if (!cmdConsultar->isEnabled()) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        // An empty currency box takes the default currency as it gains focus.
        if (o == txtMoeda && txtMoeda->text().trimmed().isEmpty())
            txtMoeda->setText(core::BuscaMoedaPadrao());
    }
    return FrameSelecao::eventFilter(o, e);
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQSepP::MontaGrade(bool selecao) {
    const int nColunas = selecao ? kColunasSelecao : kColunasCandidatos;
    // The candidate grid sees the first 26 columns and the selection grid all 28.
    const std::span<const ColunaGrade> colunas(colunasGrade().data(), size_t(nColunas));
    // The server's date (yyyyMMdd) is the date the currency conversion uses.
    const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
    // The filters in the boxes: as the validation just left them after a
    // query, as they stand after a double-click or a cancel.
    const Caixas c = caixas();
    const QString moeda = txtMoeda->text();
    double totais[4] = {0, 0, 0, 0};
    // Each carrier's name, customer's address and currency's rate read once.
    core::ConversorMoeda conversor(moeda, hoje);
    core::ParceirosLidos parceiros;
    // Consumes one or more records: it reads the row's text fields from the current record, then
    // advances rs past every following record with the same company, unit, order and address key.
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        LinhaPedido l;
        l.empresa = rs.text(QStringLiteral("CODIGOEMPRESA"));
        l.unidade = rs.text(QStringLiteral("CODIGOUNIDADE"));
        l.pedido = rs.text(QStringLiteral("PEDIDO"));
        l.emissao = rs.text(QStringLiteral("DATA_EMISSAO"));
        l.rota = rs.text(QStringLiteral("ROTA"));
        l.tipoTransp = rs.text(QStringLiteral("TIPO_TRANS"));
        l.transp = rs.text(QStringLiteral("TRANSPORTADORA"));
        l.tipoCli = rs.text(QStringLiteral("TIPO_CLIENTE"));
        l.cliente = rs.text(QStringLiteral("CLIENTE"));
        l.nomeCliente = rs.text(QStringLiteral("NOME_CLIENTE"));
        l.endereco = rs.text(QStringLiteral("END_ENTR_PEDIDO"));
        l.nomeTransp = core::aparaDireita(parceiros.nome(l.tipoTransp, l.transp, QStringLiteral("A")));
        // Fills the gBairro, gCidade and gUf globals, which must be read straight afterwards,
        // before the next lookup overwrites them.
        parceiros.endereco(l.tipoCli, l.cliente, l.endereco);
        l.bairro = core::gBairro;
        l.cidade = core::gCidade;
        l.uf = core::gUf;
        const QString chave = l.empresa + l.unidade + l.pedido + l.endereco;
        // The records of one order and address (one per currency) are
        // consecutive: they make one row.
        while (!rs.eof() && rs.text(QStringLiteral("CODIGOEMPRESA")) + rs.text(QStringLiteral("CODIGOUNIDADE")) +
                                    rs.text(QStringLiteral("PEDIDO")) + rs.text(QStringLiteral("END_ENTR_PEDIDO")) ==
                                chave) {
            l.itens += core::ConverteValor(rs.field(QStringLiteral("NUMITENS")).toDouble());
            l.quantidade += core::ConverteValor(rs.field(QStringLiteral("QTD")).toDouble());
            l.peso += core::ConverteValor(rs.field(QStringLiteral("PESOEST")).toDouble());
            l.volume += core::ConverteValor(rs.field(QStringLiteral("VOLUMEEST")).toDouble());
            // For example, two records of one order, one with value 100 in its own currency and
            // one with 20 in another, give one row whose value is 100 plus the converted 20. Each
            // record is converted from its own MOEDA.
            l.valor += conversor.converte(rs.text(QStringLiteral("MOEDA")),
                                          core::ConverteValor(rs.field(QStringLiteral("VALORPREV")).toDouble()));
            rs.moveNext();
        }
        const int r = p.novaLinha();
        const std::initializer_list<core::Figura> figuras = {
            {l.itens, 0}, {l.quantidade, 3}, {l.peso, 3}, {l.volume, 3}, {l.valor, 2}};
        const QStringList textos =
            QStringList{l.empresa, l.unidade, l.pedido,  core::dataBarras(l.emissao), l.rota, l.tipoTransp, l.transp,
                        l.nomeTransp, l.tipoCli, l.cliente, core::aparaDireita(l.nomeCliente), l.bairro, l.cidade, l.uf} +
            core::figurasMostradas(figuras) + QStringList{l.emissao} + core::figurasChaves(figuras) +
            QStringList{l.endereco, l.rota + l.tipoTransp + l.transp, l.tipoTransp + l.transp + l.emissao};
        // The candidate grid stops at column 25, the address. The selection grid also writes the
        // two compound keys.
        for (int col = 0; col < nColunas; ++col)
            p.escreve(r, col, textos[col]);
        // Only the selection grid's rows count towards the totals.
        if (selecao) {
            totais[0] += l.quantidade;
            totais[1] += l.peso;
            totais[2] += l.volume;
            totais[3] += l.valor;
        }
    };
    FimGrade fim{.ultimaColuna = 18, .colunas = 18, .armaNaCapacidade = false, .linhaAvanca = true};
    if (!selecao)
        fim.aberto = [this](plat::Recordset& rs) { candidatos_ = rs; };
    // The totals are written only after a successful selection fill.
    if (!preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados(c) : sqlCandidatos(c), linha, fim).ok ||
        !selecao)
        return;
    QLabel* rotulos[] = {txtTotalQ, txtTotalP, txtTotalVol, txtTotalValor};
    for (int i = 0; i < 4; ++i)
        rotulos[i]->setText(core::formataNumero(totais[i], 3));
}

// --- Selecting and cancelling ---------------------------------------------------------------

QStringList frmMovVQSepP::SqlSelecionaLinha(int linha) {
    // The filters in the boxes at this moment, whatever the last validation said.
    const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
    // Grid columns 0, 1, 2 and 25 hold company, unit, order and delivery address.
    const PedidoEndereco p{grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2),
                           grdconsulta->TextMatrix(linha, 25)};
    return {sqlSelecionaPedido(caixas(), p, hoje, true)};
}

QStringList frmMovVQSepP::SqlSelecionaTodos() {
    // The orders of the last candidates fill, with the filters just validated.
    QStringList comandos;
    // Returns no statements before any candidate fill or after LimpaCampos.
    if (candidatos_.recordCount() == 0)
        return comandos;
    const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
    // Gives one statement per record, so an order listed in several currencies yields several
    // statements.
    for (candidatos_.moveFirst(); !candidatos_.eof(); candidatos_.moveNext())
        comandos << sqlSelecionaPedido(validados_,
                                       {candidatos_.text(QStringLiteral("CODIGOEMPRESA")), candidatos_.text(QStringLiteral("CODIGOUNIDADE")),
                                        candidatos_.text(QStringLiteral("PEDIDO")), candidatos_.text(QStringLiteral("END_ENTR_PEDIDO"))},
                                       hoje, false);
    return comandos;
}

// Cancel returns the removal statements for the current boxes' range, while RetiraSelecao runs
// them straight away.
QStringList frmMovVQSepP::SqlCancelaSelecao() { return sqlRetiraSelecao(faixaDe(caixas())); }

void frmMovVQSepP::RetiraSelecao() { executaCadaUm(sqlRetiraSelecao(faixaDe(caixas()))); }

void frmMovVQSepP::LimpaCampos() {
    // The removal runs before the boxes are reset, so it uses the range as the boxes stood.
    RetiraSelecao();
    for (QLabel* t : {txtTotalQ, txtTotalP, txtTotalVol, txtTotalValor})
        t->clear();
    escreveCaixas(filtrosPadrao(core::BuscaMoedaPadrao()));
    // Clearing both snapshots means "select all" gives nothing until the next query.
    validados_.clear();
    candidatos_ = plat::Recordset();
}

void frmMovVQSepP::closeEvent(QCloseEvent* e) {
    // The removal is skipped when the database is closed.
    if (core::gBancoDados().isOpen())
        RetiraSelecao();
    FrameSelecao::closeEvent(e);
}

// --- The pick list and the children ------------------------------------------------------------

core::TelaBase* frmMovVQSepP::abreFilhaNomeada(const char* nome) {
    // Returns null, opening nothing, when the created screen is not a TelaBase.
    auto* filha = qobject_cast<core::TelaBase*>(core::criaTela(QString::fromLatin1(nome)));
    if (!filha)
        return nullptr;
    abreFilha(filha);
    return filha;
}

void frmMovVQSepP::cmdVerificar_Click() {
    // eu becomes null if this frame is destroyed while a message or child runs, and it is checked
    // before the frame is touched again.
    QPointer<frmMovVQSepP> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu)
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    DesabilitaAcoes();
    lblComentario->setText(QStringLiteral("Obtendo informação para impressão da separação"));
    try {
        // The pick list is computed over the validated range, not the boxes as they stand now.
        CalculaSeparacao(faixaDe(validados_), [this] { lblComentario->clear(); });
    } catch (const plat::Erro& e) {
        lblComentario->clear();
        if (e.numero != plat::ErroRegistroBloqueado) {
            core::MostraErroFatal(e);
            return;
        }
        // Another station kept the pick tables past the wait: nothing was
        // written, and the screen is back as after its query for another try.
        core::MostraRegistroBloqueado();
        // Re-running the query puts the screen back in its after-query state.
        if (eu)
            cmdConsultar_Click();
        return;
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        // A fatal error returns without re-enabling the buttons.
        return;
    }
    lblComentario->clear();
    cmdConsultar->setEnabled(true);
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
    // The preview of the pick list comes back through PChave ("VoltarVer").
    abreFilhaNomeada("frmMovVQSepPVer");
}

void frmMovVQSepP::grdconsultaT_DblClick() {
    // Rows with an empty company, unit or order get the message, and -1 ends here.
    const int linha = linhaComDados(grdconsultaT, QStringLiteral("Não há Pedidos para consultar ou excluir da seleção."), {0, 1, 2});
    if (linha < 0)
        return;
    core::TelaBase* filha = abreFilhaNomeada("frmMovVQSepPDet");
    if (!filha)
        return;
    const std::pair<const char*, int> campos[] = {{"txtEmpresa", 0},      {"txtUnidade", 1},       {"txtPedido", 2},
                                                   {"txtEmissão", 3},      {"txtTipoEmpresa", 5},   {"txtCódigoEmpresa", 6},
                                                   {"lblNomeEmpresa", 7},  {"txtParamEnd", 25}};
    // Each value goes to a line edit of that name, or else to a label of that name. Names the
    // child lacks are skipped.
    for (const auto& [nome, coluna] : campos) {
        const QString texto = grdconsultaT->TextMatrix(linha, coluna);
        if (auto* c = filha->findChild<QLineEdit*>(QString::fromUtf8(nome)))
            c->setText(texto);
        else if (auto* r = filha->findChild<QLabel*>(QString::fromUtf8(nome)))
            r->setText(texto);
    }
    // Missing buttons are skipped.
    for (const char* b : {"cmdAlterar", "cmdExcluir", "cmdLimpar"})
        if (auto* botao = filha->findChild<QPushButton*>(QString::fromLatin1(b)))
            botao->setEnabled(true);
}

void frmMovVQSepP::cmdAltTransp_Click() { abreFilhaNomeada("frmMovVQSepPTra"); }

void frmMovVQSepP::cmdAltEntrega_Click() { abreFilhaNomeada("frmMovVQSepPAje"); }

void frmMovVQSepP::cmdImprimir_Click() {
    QPointer<frmMovVQSepP> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // A failed check skips straight to re-enabling the standard buttons.
    if (ValidaParametros()) {
        setFocus(Qt::OtherFocusReason);
        DesabilitaAcoes();
        if (auto* dialogo = qobject_cast<core::TelaBase*>(core::criaTela(QStringLiteral("frmSelImpSep")))) {
            // The dialog is gone once it has closed.
            dialogo->executaModal();
        }
        if (!eu)
            return;
        // After the dialog, every action button and Consultar are turned back on.
        for (QPushButton* b : {cmdVerificar, cmdImprimir, cmdCancela, cmdAltTransp, cmdAltEntrega, cmdTodos, cmdConsultar})
            b->setEnabled(true);
    }
    if (!eu)
        return;
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

} // namespace separacao
