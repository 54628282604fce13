/*
 * Lists open sales orders grouped by carrier, with a currency box added to the shared order
 * filters so that each order's estimated value is shown in one chosen currency. The constructor
 * builds the screen from declaracao(), adds the currency box to the Enter chain and hooks the
 * double-click, and ValidaParametros checks that box before a fill. MontaConsulta walks the rows
 * of SqlPrincipal, which arrive sorted by carrier and then by order. It folds the currency rows of
 * each order and delivery address into one grid row, and each carrier's rows into a bold total.
 * LinhasImpressas reads the grid back to tell carrier, order, total and blank rows apart for
 * printing, and grdconsulta_DblClick hands an order row to the detail window.
 */
#include "queries/orders/frmConVQPtr.h"

#include "queries/orders/SqlPedidos.h"
#include "queries/orders/FiltrosAgrupados.h"
#include "queries/orders/frmConVQPtrDet.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace ordens {

using namespace core;

namespace {

// Width of a currency code: the box accepts at most this many characters, and ValidaMoeda cuts the
// typed code to this length before looking it up.
constexpr int kTamanhoMoeda = 5;

// Describes the screen for ConsultaPedidos: the filter boxes, and the grid columns, which must
// stay in the order of the Coluna enum because they are indexed by it here, in MontaConsulta and
// in LinhasImpressas.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQPtr"), QStringLiteral("Pedidos de Venda por Transportadora"), QStringLiteral("311"),
              15240, 10365};
    d.itemMenu = QStringLiteral("mnuConVQPTr");
    const ParesPedidos p = paresPedidos();
    d.filtros = {parEmpresa(), parUnidade(), parEmissao(), p.tipoTransp, p.transp, p.pedido, p.rota, p.entrega};
    d.colunas = {coluna("", "Emp"),
                 coluna("", "Unidade"),
                 coluna("", "Pedido"),
                 coluna("", "Emissão", plat::AlinhaCentro),
                 coluna("", "Rota Entr."),
                 coluna("", "", plat::AlinhaCentro),
                 coluna("", ""),
                 coluna("Transportadora", "Cliente"),
                 coluna("", "Município"),
                 coluna("", "UF"),
                 coluna("", "Nº de Itens", plat::AlinhaDireitaCentro),
                 coluna("", "Qtd.", plat::AlinhaDireitaCentro),
                 coluna("", "Peso Est.", plat::AlinhaDireitaCentro),
                 coluna("", "Volume Est.", plat::AlinhaDireitaCentro),
                 coluna("", "Valor Est.", plat::AlinhaDireitaCentro),
                 coluna("", "")};
    // The sample text sizes the emission column to fit a full dd/mm/yyyy date.
    d.colunas[frmConVQPtr::ColEmissao].amostra = QStringLiteral("99/99/9999");
    // The delivery address code is kept in a hidden column only so the double-click can pass it on
    // to the detail window.
    d.colunas[frmConVQPtr::ColEndereco].oculta = true;
    d.linhasCabecalho = 2;
    // The name column holds both carrier and client names and takes the spare width.
    d.colunaElastica = frmConVQPtr::ColNome;
    acabaDeclaracao(d, QStringLiteral("Selecione a coluna para consultar detalhes do pedido. F2-Copia seleção"), 12, 2);
    return d;
}

} // namespace

// montaMoeda must run after the base constructor has built the filter boxes, since it reads
// txtEntregaInicial's geometry and chains the filter boxes by name.
frmConVQPtr::frmConVQPtr(QWidget* parent) : ConsultaPedidos(declaracao(), parent) {
    montaMoeda();
    aoDuploClique(grdconsulta, [this] { grdconsulta_DblClick(); });
}

void frmConVQPtr::montaMoeda() {
    // The currency box stands after the delivery pair and ends the Enter chain.
    QLineEdit* entrega = filtro(QStringLiteral("txtEntregaInicial"));
    const QRect r = entrega->geometry();
    // Geometry comes in pixels while rotulo and caixa take twips, hence the conversion; the box
    // starts 150 twips right of the delivery start box, and its label sits 285 twips above it.
    const int x = (r.right() + 1) * plat::kTwipsPorPixel + 150;
    const int y = r.top() * plat::kTwipsPorPixel;
    QLabel* l = rotulo(QStringLiteral("Moeda"), x, y - 285, 1000, 240);
    l->setObjectName(QStringLiteral("lblMoeda"));
    txtMoeda = caixa("txtMoeda", x, y, 1000, r.height() * plat::kTwipsPorPixel,
                     QStringLiteral("Informe o código da moeda para consulta, F2- Consulta Moedas"), kTamanhoMoeda);
    // Starting with the default currency lets a fill run without the clerk typing a code.
    txtMoeda->setText(BuscaMoedaPadrao());
    recusaFocoOcupado(txtMoeda);
    // The filter installed here refills the default when the clerk comes back into a blanked box.
    txtMoeda->installEventFilter(this);
    std::vector<QWidget*> cadeia;
    // These names must match the filter boxes the base builds; the chain follows this order, with
    // txtMoeda appended last.
    for (const char* nome : {"txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial",
                             "txtFinal", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtPedidoInicial",
                             "txtPedidoFinal", "txtRotaInicial", "txtRotaFinal", "txtEntregaInicial", "txtEntregaFinal"})
        cadeia.push_back(filtro(QString::fromUtf8(nome)));
    cadeia.push_back(txtMoeda);
    defineCadeia(cadeia);
    // Enter on the currency box validates it and, outside check mode, starts the query.
    aoEnter(txtMoeda, [this](const QString& modo) { return ValidaMoeda(modo); });
    // F2 on the box offers the currency list, code and name, ordered by code.
    consultaF2(txtMoeda, QStringLiteral("Selecione uma Moeda"), [] {
        return QStringLiteral("SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ");
    });
}

bool frmConVQPtr::eventFilter(QObject* o, QEvent* e) {
    // An empty currency box takes the default currency as it gets the focus.
    if (o == txtMoeda && e->type() == QEvent::FocusIn && cmdConsultar->isEnabled() && txtMoeda->text().trimmed().isEmpty())
        txtMoeda->setText(BuscaMoedaPadrao());
    return FrameConsulta::eventFilter(o, e);
}

// Returns false with a message and the focus back in the box when the code is blank or not
// registered. A seven-character entry such as ABCDEFG is cut to ABCDE. In check mode
// (kModoVerifica, as ValidaParametros calls it) a valid code just returns true; any other mode
// also starts the query through consultaAposCaixa. erroMoeda_ is cleared on entry and set only on
// failure, so it reflects the last check.
bool frmConVQPtr::ValidaMoeda(const QString& modo) {
    erroMoeda_ = false;
    QString texto = txtMoeda->text();
    QString mensagem;
    if (texto.trimmed().isEmpty()) {
        mensagem = QStringLiteral("Moeda inválida, não pode estar em branco");
    } else {
        TrocaApostrofos(texto);
        texto = completaBrancos(texto, kTamanhoMoeda).left(kTamanhoMoeda);
        // The normalised code is written back, so the box, the printed title and the converter in
        // MontaConsulta all use the same text.
        txtMoeda->setText(texto);
        if (!VerificaMoeda(texto))
            mensagem = QStringLiteral("Moeda não cadastrada. Verifique e corrija");
    }
    if (!mensagem.isEmpty()) {
        plat::MsgBox(mensagem, plat::vbExclamation);
        setFocus(Qt::OtherFocusReason);
        erroMoeda_ = true;
        txtMoeda->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (modo == kModoVerifica)
        return true;
    consultaAposCaixa(*this);
    return true;
}

// The base filter checks run first; the currency is checked only if they pass, and in check mode,
// so validation never starts a second query.
bool frmConVQPtr::ValidaParametros() {
    if (!FrameConsulta::ValidaParametros())
        return false;
    return ValidaMoeda(kModoVerifica) && !erroMoeda_;
}

// Clearing the filters restores the default currency rather than leaving the box blank.
void frmConVQPtr::LimpaExtras() { txtMoeda->setText(BuscaMoedaPadrao()); }

// --- The fill ------------------------------------------------------------------------

QString frmConVQPtr::SqlPrincipal() const {
    // Returns one row per carrier, order, delivery address and currency, with the open balance
    // (ordered minus delivered) of the matching lines summed as a quantity and multiplied by the
    // item's weight, volume and net value (value less discount). NUMITENS counts distinct items,
    // and the value stays in the order's currency until MontaConsulta converts it. Example: a line
    // with 10 ordered, 4 delivered and a weight of 2.5 adds 6 to QTD and 15 to PESOEST.
    QString s = QStringLiteral(
        "SELECT VNDAPECD.APECD_TIPO_TRANS AS TIPO_TRANS, VNDAPECD.APECD_TRANSP AS TRANSPORTADORA, "
        "VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA, "
        "VNDAPECD.APECD_EMPRESA AS CODIGOEMPRESA, VNDAPECD.APECD_UNIDADE AS CODIGOUNIDADE, VNDAPECD.APECD_PEDIDO AS PEDIDO, "
        "VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, VNDAPECD.APECD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
        "VNDAPEPC.APEPC_LOC_ENTREGA AS END_ENTR_PEDIDO, VNDAPEPC.APEPC_MOEDA AS MOEDA, "
        "COUNT(DISTINCT VNDAPEIT.APEIT_COD_ITEM) AS NUMITENS, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE)) AS QTD, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_PESO) AS PESOEST, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * ENGAITCD.AITCD_VOLUME) AS VOLUMEEST, "
        "SUM((VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) * "
        "(VNDAPEPC.APEPC_VALOR_ENC - VNDAPEPC.APEPC_VLR_DESCONTO)) AS VALORPREV "
        " FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");
    s += ondePedidos(2);
    s += QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDAPECD.APECD_EMPRESA")) + QLatin1Char(' ');
    s += kJuncaoLinhasPedido;
    // Lines are restricted by their planned delivery date, APEPC_DATA_PREV.
    s += faixaDataSql(QStringLiteral("VNDAPEPC.APEPC_DATA_PREV"), 7) + QLatin1Char(' ');
    s += parcelasAbertasPermitidas();
    // MontaConsulta relies on this sort. Columns 1 and 2 (carrier type and code) keep each
    // carrier's rows together, and 11 and 12 (delivery address and currency) keep the currency
    // rows of one order and address adjacent.
    s += QStringLiteral(
        " GROUP BY VNDAPECD.APECD_TIPO_TRANS, VNDAPECD.APECD_TRANSP, VNDAPECD.APECD_DATA_EMISSAO, "
        "VNDAEMDF.AEMDF_ROTA_ENTREGA, VNDAPECD.APECD_EMPRESA, VNDAPECD.APECD_UNIDADE, VNDAPECD.APECD_PEDIDO, "
        "VNDAPECD.APECD_TIPO_CLI, VNDAPECD.APECD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDAPEPC.APEPC_LOC_ENTREGA, "
        "VNDAPEPC.APEPC_MOEDA "
        " ORDER BY 1, 2, 3, 4, 5, 6, 7, 11, 12 ");
    return s;
}

// Fills the grid in one pass using three nested loops that share atual, the key of the row under
// the cursor. The outer loop takes a carrier, the middle loop an order and address, and the inner
// loop its currency rows; each loop ends when the key changes or the recordset runs out.
void frmConVQPtr::MontaConsulta() {
    // The rates of the server's today, read afresh at every fill.
    const QString hoje = ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
    // The converter is built from the validated box text, so every value lands in that one
    // currency at the server's current rates.
    ConversorMoeda conversor(txtMoeda->text(), hoje);
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlPrincipal());
    // An empty result leaves one blank row and returns without calling temDados(true).
    if (rs.eof()) {
        NovaLinha();
        return;
    }
    DestinosClientes destinos;
    // Carrier names are cached under the type and code joined by '|', and trailing blanks are
    // trimmed.
    QHash<QString, QString> nomes;
    const auto nomeTransportadora = [&nomes](const QString& tipo, const QString& codigo) {
        const QString chave = tipo + QLatin1Char('|') + codigo;
        auto it = nomes.constFind(chave);
        if (it == nomes.constEnd())
            it = nomes.insert(chave, aparaDireita(BuscaNomeParceiro(tipo, codigo, QStringLiteral("A"))));
        return it.value();
    };
    // The measure argument is the text the column width is sized to, which may be longer than the
    // text shown, for example the name plus kFolgaLonga.
    const auto negrito = [this](int l, int c, const QString& t, const QString& medida, int alinhamento = -1) {
        Escreve(l, c, t, Negrito, alinhamento, medida);
    };
    const auto texto = [this](int l, int c, const QString& t, const QString& medida) { Escreve(l, c, t, Normal, -1, medida); };

    // The keys of the row read last: carrier, then order and delivery address.
    struct Chave {
        QString tipoTransp, transp, empresa, unidade, pedido, endereco;
        bool mesmaTransportadora(const Chave& o) const { return tipoTransp == o.tipoTransp && transp == o.transp; }
        bool mesmoPedido(const Chave& o) const {
            return mesmaTransportadora(o) && empresa == o.empresa && unidade == o.unidade && pedido == o.pedido &&
                   endereco == o.endereco;
        }
    };
    const auto leChave = [&rs] {
        return Chave{rs.text(QStringLiteral("TIPO_TRANS")),    rs.text(QStringLiteral("TRANSPORTADORA")),
                     rs.text(QStringLiteral("CODIGOEMPRESA")), rs.text(QStringLiteral("CODIGOUNIDADE")),
                     rs.text(QStringLiteral("PEDIDO")),        rs.text(QStringLiteral("END_ENTR_PEDIDO"))};
    };
    // The first key is read before the loops. After that it is refreshed only after moveNext and
    // only when a row remains, so at the end atual keeps the last key and the loops stop on eof
    // alone.
    Chave atual = leChave();
    while (!rs.eof()) {
        // A carrier.
        const Chave transportadora = atual;
        const QString nome = nomeTransportadora(transportadora.tipoTransp, transportadora.transp);
        // This is the carrier header row, in bold: the type is centred in the company column, the
        // code goes in the unit column and the name in the name column. LinhasImpressas recognises
        // it by a filled unit cell and an empty order cell.
        int l = NovaLinha();
        negrito(l, ColEmpresa, transportadora.tipoTransp, transportadora.tipoTransp, plat::AlinhaCentro);
        negrito(l, ColUnidade, transportadora.transp, transportadora.transp);
        negrito(l, ColNome, nome, nome + kFolgaLonga);
        Decimal tItens = 0, tQtd = 0, tPeso = 0, tVolume = 0, tValor = 0;
        int pedidos = 0;
        while (!rs.eof() && atual.mesmaTransportadora(transportadora)) {
            // An order and delivery address: its currency groups summed.
            const Chave pedido = atual;
            // Emission, route and client come from the group's first row; the further currency
            // rows of the same order and address only add to the sums.
            const QString emissao = core::dataBarrasLida(rs.text(QStringLiteral("DATA_EMISSAO")));
            const QString rota = rs.text(QStringLiteral("ROTA"));
            const QString tipoCliente = rs.text(QStringLiteral("TIPO_CLIENTE"));
            const QString cliente = rs.text(QStringLiteral("CLIENTE"));
            const QString nomeCliente = aparaDireita(rs.text(QStringLiteral("NOME_CLIENTE")));
            const DestinosClientes::Destino destino = destinos.destino(tipoCliente, cliente, pedido.endereco);
            Decimal itens = 0, qtd = 0, peso = 0, volume = 0, valor = 0;
            // Example: order P1 at address 01 with one BRL row and one USD row, followed by P1 at
            // address 02, gives two order rows under the carrier. The first row adds both
            // converted values, and pedidos ends at 2.
            while (!rs.eof() && atual.mesmoPedido(pedido)) {
                itens += decimal(rs.field(QStringLiteral("NUMITENS")).toDouble());
                qtd += decimal(rs.field(QStringLiteral("QTD")).toDouble());
                peso += decimal(rs.field(QStringLiteral("PESOEST")).toDouble());
                volume += decimal(rs.field(QStringLiteral("VOLUMEEST")).toDouble());
                // ConverteValor is applied to the raw value before it is converted from the row's
                // currency into the chosen one.
                valor += decimal(conversor.converte(rs.text(QStringLiteral("MOEDA")),
                                                    ConverteValor(rs.field(QStringLiteral("VALORPREV")).toDouble())));
                rs.moveNext();
                if (!rs.eof())
                    atual = leChave();
            }
            // pedidos counts order-and-address groups, not distinct orders.
            ++pedidos;
            tItens += itens;
            tQtd += qtd;
            tPeso += peso;
            tVolume += volume;
            tValor += valor;
            l = NovaLinha();
            texto(l, ColEmpresa, pedido.empresa, pedido.empresa);
            texto(l, ColUnidade, pedido.unidade, pedido.unidade);
            texto(l, ColPedido, pedido.pedido, pedido.pedido);
            texto(l, ColEmissao, emissao, QStringLiteral("99/99/9999"));
            texto(l, ColRota, rota, aparaDireita(rota));
            texto(l, ColTipoCliente, tipoCliente, tipoCliente);
            texto(l, ColCliente, cliente, cliente);
            texto(l, ColNome, nomeCliente, nomeCliente);
            texto(l, ColMunicipio, destino.cidade, destino.cidade);
            texto(l, ColUF, destino.uf, destino.uf);
            const QString numeros[] = {formata(itens, 0), formata(qtd, 3), formata(peso, 3), formata(volume, 3),
                                       formata(valor, 2)};
            // The five number columns from ColItens to ColValor are consecutive in the enum, so c
            // - ColItens indexes numeros. Items have no decimals; quantity, weight and volume have
            // three; value has two.
            for (int c = ColItens; c <= ColValor; ++c)
                texto(l, c, numeros[c - ColItens], numeros[c - ColItens]);
            // The hidden address cell is what the double-click sends to the detail window.
            Escreve(l, ColEndereco, pedido.endereco);
        }
        // The total row puts TOTAL in the unit column and the group count in the order column, and
        // LinhasImpressas recognises it by that word; a blank row follows each carrier.
        l = NovaLinha();
        negrito(l, ColUnidade, QStringLiteral("TOTAL"), QStringLiteral("TOTAL") + kFolgaTexto);
        const QString contagem = formataNumero(pedidos, 0);
        negrito(l, ColPedido, contagem, contagem + kFolgaNumero, plat::AlinhaDireitaCentro);
        negrito(l, ColNome, nome, nome + kFolgaLonga);
        const QString somas[] = {formata(tItens, 0), formata(tQtd, 3), formata(tPeso, 3), formata(tVolume, 3),
                                 formata(tValor, 2)};
        for (int c = ColItens; c <= ColValor; ++c)
            negrito(l, c, somas[c - ColItens], somas[c - ColItens] + kFolgaNumero);
        NovaLinha();
    }
    temDados(true);
}

// --- The order detail --------------------------------------------------------------------

void frmConVQPtr::grdconsulta_DblClick() {
    const int linha = grdconsulta->RowSel();
    // Row 0 and selections outside the grid are ignored.
    if (linha <= 0 || linha >= grdconsulta->Rows())
        return;
    // Only a cell holding exactly ten characters after trimming opens the detail; carrier and
    // blank rows have an empty order cell, and total rows hold the count there.
    if (grdconsulta->TextMatrix(linha, ColPedido).trimmed().size() != 10)
        return;
    // The detail window reads its key boxes when its button first gets focus, so every box is
    // written here before abreFilha shows the window.
    auto* detalhe = new frmConVQPtrDet;
    const auto cel = [&](int c) { return grdconsulta->TextMatrix(linha, c); };
    detalhe->txtEmpresa->setText(cel(ColEmpresa));
    detalhe->txtUnidade->setText(cel(ColUnidade));
    detalhe->txtPedido->setText(cel(ColPedido));
    detalhe->txtEmissao->setText(cel(ColEmissao));
    detalhe->txtTipoEmpresa->setText(cel(ColTipoCliente));
    detalhe->txtCodigoEmpresa->setText(cel(ColCliente));
    detalhe->lblNomeEmpresa->setText(cel(ColNome));
    detalhe->txtParamEnd->setText(cel(ColEndereco));
    // The delivery bounds as the boxes stand now, checked or not.
    detalhe->txtEntregaInicial->setText(digitosData(QStringLiteral("txtEntregaInicial")));
    detalhe->txtEntregaFinal->setText(digitosData(QStringLiteral("txtEntregaFinal")));
    abreFilha(detalhe);
    // After the window opens, the main area's subwindows are cascaded if the main window instance
    // exists.
    if (Principal* principal = Principal::instancia())
        principal->area()->cascadeSubWindows();
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQPtr::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    // The title names the chosen currency code exactly as it stands in the box.
    c.titulo = QStringLiteral("PEDIDOS DE VENDAS POR TRANSPORTADORA EM ") + txtMoeda->text();
    c.filtros = linhasFiltroPedidos(2, 7);
    // There are three heading lines at fixed character positions: a carrier line, an order line,
    // and a third line for city and state that matches the second print line of each order row.
    c.titulosColunas = {
        {{1, QStringLiteral("TRANSPORTADORA")}},
        {{6, QStringLiteral("EM")},
         {9, QStringLiteral("UNIDADE")},
         {18, QStringLiteral("NRO.PEDIDO")},
         {29, QStringLiteral("EMISSÃO")},
         {40, QStringLiteral("CLIENTE")},
         {71, QStringLiteral("ROTA ENTR.")},
         {83, QStringLiteral("NRO. ITENS")},
         {99, QStringLiteral("QUANTIDADE")},
         {112, QStringLiteral("PESO ESTIMADO")},
         {126, QStringLiteral("VOLUME ESTIMADO")},
         {142, QStringLiteral("VALOR ESTIMADO")}},
        {{50, QStringLiteral("MUNICÍPIO")}, {81, QStringLiteral("UF")}},
    };
    return c;
}

// Rebuilds print lines from the grid cells by classifying each row on its unit and order cells. A
// filled unit with no order is a carrier header, printed as one line in the form type-code - name.
// A unit of TOTAL is a carrier total, a row with neither prints as an empty line, and any other
// row is an order printed as two lines.
LinhasImpressao frmConVQPtr::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    const auto cel = [&](int c) { return g.TextMatrix(linha, c); };
    // The five numbers are right-aligned in fixed widths; for example, the item count is padded to
    // 11 characters starting at position 82.
    const auto numeros = [&](LinhaImpressao& l) {
        l.push_back({82, AlinhaDireita(cel(ColItens), 11)});
        l.push_back({94, AlinhaDireita(cel(ColQtd), 15)});
        l.push_back({110, AlinhaDireita(cel(ColPeso), 15)});
        l.push_back({126, AlinhaDireita(cel(ColVolume), 15)});
        l.push_back({142, AlinhaDireita(cel(ColValor), 14)});
    };
    const QString unidade = cel(ColUnidade).trimmed();
    const bool semPedido = cel(ColPedido).trimmed().isEmpty();
    if (!unidade.isEmpty() && semPedido && unidade != QLatin1String("TOTAL"))
        return {{{1, cel(ColEmpresa) + QLatin1Char('-') + cel(ColUnidade) + QStringLiteral(" - ") + cel(ColNome)}}};
    if (unidade == QLatin1String("TOTAL")) {
        // The order count is right-aligned in 10 characters starting at position 11, under the
        // order heading.
        LinhaImpressao l{{3, cel(ColUnidade)}, {11, AlinhaDireita(cel(ColPedido), 10)}};
        numeros(l);
        return {l};
    }
    if (semPedido)
        return {LinhaImpressao{}};
    LinhaImpressao l{{6, cel(ColEmpresa)},
                     {9, cel(ColUnidade)},
                     {18, cel(ColPedido)},
                     {29, cel(ColEmissao)},
                     {40, cel(ColTipoCliente) + QLatin1Char('-') + cel(ColCliente) + QStringLiteral(" - ") + cel(ColNome)},
                     {71, cel(ColRota)}};
    numeros(l);
    return {l, {{50, cel(ColMunicipio)}, {81, cel(ColUF)}}};
}

} // namespace ordens
