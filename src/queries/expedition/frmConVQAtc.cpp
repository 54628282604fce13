/*
 * Builds the customer punctuality query. declaracao sets its filters, 16 visible columns and 14
 * hidden sort keys. SqlConsulta joins the confirmed deliveries to invoices, invoice lines, order
 * parcels and orders. MontaConsulta reads the result once to fetch customer names, then writes per
 * customer a bold heading row, a row per delivery with its OTD, an average row when there are two
 * or more, and an empty closing row. Every row's keys begin with the customer, so a header-click
 * sort keeps each group together. LinhasImpressas walks the grid and recomputes lateness from the
 * dates shown, resetting mediaImpressa_ at each heading row.
 */
#include "queries/expedition/frmConVQAtc.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "queries/expedition/Pontualidade.h"

#include <QLineEdit>

namespace consultaexp {

using namespace core;

namespace {

// The order matches the filter pairs in declaracao, and each value is used as a pair's index by
// the SQL and the printout.
enum Par { ParEmpresa, ParUnidade, ParTipoCliente, ParCliente, ParPedido, ParTipoTransp, ParTransp, ParEmissao, ParSaida,
           ParRecebimento };

using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

constexpr int kChave = 14; // a visible column's hidden key stands 14 columns to its right

std::vector<ColunaGrade> colunas() {
    // Every column starts unsortable; the loop below opens columns 2 to 15.
    const auto col = [](const char* t0, const char* t1, plat::Alinhamento a, Medida m = Medida::Texto) {
        ColunaGrade c;
        c.titulos = {QString::fromUtf8(t0), QString::fromUtf8(t1)};
        c.alinhamento = a;
        c.medida = m;
        c.sentido = SentidoOrdem::Nenhum;
        return c;
    };
    // The dates widen to "99/99/9999", a longer heading to its own width.
    const auto data = [&col](const char* t1) {
        ColunaGrade c = col("", t1, AlinhaCentro);
        c.amostra = QStringLiteral("99/99/9999");
        c.formato = Formato::Data;
        return c;
    };
    // Columns 0 and 1 carry no field and are filled only on heading rows. ColNome is titled
    // "Cliente" over "Transportadora" because heading rows put the customer name there and
    // delivery rows the carrier's.
    std::vector<ColunaGrade> c = {
        col("", "", AlinhaCentro),
        col("", "", AlinhaEsquerdaCentro),
        lidaDe(col("", "Emp", AlinhaEsquerdaCentro), "CODIGOEMPRESA"),
        lidaDe(col("", "Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita), "CODIGOUNIDADE"),
        lidaDe(col("", "", AlinhaCentro), "TIPO_TRANS"),
        lidaDe(col("", "", AlinhaEsquerdaCentro), "TRANSPORTADORA"),
        lidaDe(col("Cliente", "Transportadora", AlinhaEsquerdaCentro), "NOME_TRANSP"),
        lidaDe(col("", "Pedido", AlinhaEsquerdaCentro), "PEDIDO"),
        lidaDe(col("", "NF", AlinhaEsquerdaCentro), "NUM_NOTA"),
        lidaDe(data("Emissão PV"), "DATA_EMISSAOPV"),
        lidaDe(data("Entrega Prev."), "DATA_PREV"),
        lidaDe(data("Emissão NF"), "DATA_EMISSAONF"),
        lidaDe(data("Autorização"), "DATA_AUTO"),
        lidaDe(data("Saída"), "DATA_SAIDA"),
        data("Recebimento"),
        col("", "OTD", AlinhaDireitaCentro),
    };
    // Columns 2 to 15 sort, always ascending, on their keys: each key starts
    // with the customer, so the groups stay whole.
    for (int k = frmConVQAtc::ColEmpresa; k < frmConVQAtc::NumVisiveis; ++k) {
        // Column k's key is column k+14: Pedido (7) at 21, Recebimento (14) at 28, OTD (15) at 29.
        // These are the columns chaves fills in MontaConsulta.
        c[size_t(k)].chaveOrdem = k + kChave;
        c[size_t(k)].sentido = SentidoOrdem::Ascendente;
    }
    // Pads to the 30 columns; columns 16 to 29 are the keys set above.
    return completaComOcultas(std::move(c), frmConVQAtc::NumColunas, 2);
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = definicaoListagem({QStringLiteral("frmConVQAtc"), QStringLiteral("Performance do Atendimento a Cliente"),
                                              QStringLiteral("37"), 15240, 9000},
                                             QStringLiteral("mnuConVQAtc"));
    ParFiltro pedido = declaraPar("Pedido de Venda", "txtPedidoInicial", "txtPedidoFinal", 10, Preenchimento::Zeros, "",
                                  "9999999999", "Pedido inicial deve ser menor ou igual a final.", true,
                                  "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas",
                                  "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas", "PEDIDO DE VENDAS");
    pedido.tituloConsulta = QStringLiteral("Selecione um Nº de Pedido de Vendas");
    // The F2 lookups build their SQL from the form as it stands when opened, so they follow the
    // company and unit range in force at that moment.
    pedido.sqlConsulta = [](const frmConVQAtc& f) { return f.sqlConsultaPedidos(); };
    ParFiltro transp = parTranspNota("Transportadoras com Confirmações");
    transp.sqlConsulta = [](const frmConVQAtc& f) { return f.sqlConsultaTransportadoras(); };
    // Listed in the order of the Par enum, whose values index these pairs, so a new pair goes in
    // both lists at the same place.
    d.filtros = {parEmpresa(), parUnidade(), parTipoCliente(), parCliente(), pedido, parTipoTranspNota(), transp,
                 parDatas("Emissão NF", "txtEmissaoInicial", "txtEmissaoFinal",
                          "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO NF",
                          "Data de emissão final deve ser maior ou igual a data inicial"),
                 parDatas("Saída NF", "txtInicial", "txtFinal", "Informe a data de saída inicial. F2 - Consulta Calendário.",
                          "Informe a data de saída final. F2 - Consulta Calendário.", "SAÍDA NF",
                          "Data de saída final deve ser maior ou igual a data inicial"),
                 parDatas("Recebimento", "txtEntregaInicial", "txtEntregaFinal",
                          "Informe a data de Recebimento inicial. F2 - Consulta Calendário.",
                          "Informe a data de Recebimento final. F2 - Consulta Calendário.", "RECEBIMENTO",
                          "Data de Recebimento Final deve ser maior ou igual a data de entrega inicial")};
    d.colunas = colunas();
    d.linhasCabecalho = 2;
    // ColNome takes the spare width, as it holds both customer and carrier names.
    d.colunaElastica = frmConVQAtc::ColNome;
    d.reservaLinhas = 2;
    d.dicaGrade = QStringLiteral("Consultando Clientes conforme parâmetros solicitados. Selecione a coluna para ordenação. "
                                 "F2-Copia seleção");
    return d;
}

} // namespace

frmConVQAtc::frmConVQAtc(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // A header click sorts through OrdenaGrade, which limits it to the keyed columns.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmConVQAtc::OrdenaGrade);
}

void frmConVQAtc::OrdenaGrade(int coluna) {
    // Clicks on columns 0 and 1 are ignored: they have no key and hold values only on heading
    // rows.
    if (coluna >= ColEmpresa && coluna < NumVisiveis)
        ordenaPelaColuna(*grdconsulta, consulta().colunas, coluna);
}

QString frmConVQAtc::faixaCliente() const {
    return faixaParceiroSql(QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR"), QStringLiteral("VNDANFCD.ANFCD_CLIENTE"), ParTipoCliente,
                            ParCliente);
}

QString frmConVQAtc::faixaRecebimento() const {
    return faixaDataHoraSql(QStringLiteral("INFOENVIONF.DATA_ENTREGA"), ParRecebimento);
}

// DISTINCT on order and product, so an order with three products appears three times in the
// lookup. Blank and all-zero order numbers are left out.
QString frmConVQAtc::sqlConsultaPedidos() const {
    return QStringLiteral("SELECT DISTINCT VNDANFLN.ANFLN_PEDIDO AS CODIGO, VNDANFLN.ANFLN_PRODUTO AS NOME "
                          "FROM VNDANFLN, PERMISSAOVQ WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("VNDANFLN.ANFLN_")) +
           QStringLiteral(" AND VNDANFLN.ANFLN_PEDIDO <> ' ' AND VNDANFLN.ANFLN_PEDIDO <> '0000000000' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFLN.ANFLN_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

// Only carriers of type 'T' with confirmed deliveries, named from SUPAEMPR by matching type and
// code.
QString frmConVQAtc::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT InfoEnvioNF.TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM InfoEnvioNF, SUPAEMPR, PERMISSAOVQ WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("InfoEnvioNF.")) +
           QStringLiteral(" AND InfoEnvioNF.TIPO_TRANSP = 'T' AND InfoEnvioNF.TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          " AND InfoEnvioNF.TRANSP = SUPAEMPR.AEMPR_CODIGO AND ") +
           condicaoAcessoEmpresa(QStringLiteral("InfoEnvioNF.EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

// Invoice lines lead to their order parcel through order, line and parcel number, so an invoice
// yields one row per promised date it delivers. The order range is applied to VNDAPECD.
QString frmConVQAtc::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
        "INFOENVIONF.EMPRESA AS CODIGOEMPRESA, INFOENVIONF.UNIDADE AS CODIGOUNIDADE, INFOENVIONF.NUM_NOTA AS NUM_NOTA, "
        "INFOENVIONF.TIPO_TRANSP AS TIPO_TRANS, INFOENVIONF.TRANSP AS TRANSPORTADORA, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_TRANSP, INFOENVIONF.DATA_ENTREGA AS RECEBIMENTO, "
        "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAONF, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_SAIDA, "
        "VNDANFCD.ANFCD_DATA_AUTO AS DATA_AUTO, VNDANFLN.ANFLN_PEDIDO AS PEDIDO, "
        "VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAOPV, VNDAPEPC.APEPC_DATA_PREV AS DATA_PREV "
        " FROM VNDANFLN, VNDANFCD, VNDAPEPC, VNDAPECD, INFOENVIONF, SUPAEMPR, PERMISSAOVQ ");
    // The carrier type and code are bounded each on its own, unlike faixaCliente, which joins type
    // and code into one key.
    s += QStringLiteral("WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("INFOENVIONF.")) +
         QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP >= ") + literal("txtTipoTranspInicial") +
         QStringLiteral(" AND INFOENVIONF.TRANSP >= ") + literal("txtCódigoTranspInicial") +
         QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP <= ") + literal("txtTipoTranspFinal") +
         QStringLiteral(" AND INFOENVIONF.TRANSP <= ") + literal("txtCódigoTranspFinal");
    s += faixaRecebimento();
    s += QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO AND INFOENVIONF.TRANSP = SUPAEMPR.AEMPR_CODIGO "
                        " AND INFOENVIONF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND INFOENVIONF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                        " AND INFOENVIONF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND INFOENVIONF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), ParSaida);
    s += faixaCliente();
    s += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFCD.ANFCD_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDANFCD.ANFCD_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND VNDANFCD.ANFCD_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA "
                        " AND VNDAPEPC.APEPC_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDAPEPC.APEPC_PEDIDO = VNDANFLN.ANFLN_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDANFLN.ANFLN_LINHA_PED "
                        " AND VNDAPEPC.APEPC_PARCELA = VNDANFLN.ANFLN_ENTRE_PED "
                        " AND VNDAPECD.APECD_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPECD.APECD_UNIDADE = VNDAPEPC.APEPC_UNIDADE "
                        " AND VNDAPECD.APECD_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPECD.APECD_PEDIDO >= ") +
         literal("txtPedidoInicial") + QStringLiteral(" AND VNDAPECD.APECD_PEDIDO <= ") + literal("txtPedidoFinal") +
         QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("INFOENVIONF.EMPRESA"));
    // Grouping on every selected column folds invoice lines that share all fifteen values, such as
    // one order's lines with the same promise, into one row. The order 1, 2 keeps each customer's
    // rows adjacent, which MontaConsulta needs to split groups; then come company, unit, order
    // (13) and invoice (5).
    s += QStringLiteral(" GROUP BY VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, INFOENVIONF.EMPRESA, INFOENVIONF.UNIDADE, "
                        "INFOENVIONF.NUM_NOTA, INFOENVIONF.TIPO_TRANSP, INFOENVIONF.TRANSP, SUPAEMPR.AEMPR_NOME_ABREV, "
                        "INFOENVIONF.DATA_ENTREGA, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, "
                        "VNDANFCD.ANFCD_DATA_AUTO, VNDANFLN.ANFLN_PEDIDO, VNDAPECD.APECD_DATA_EMISSAO, VNDAPEPC.APEPC_DATA_PREV "
                        " ORDER BY 1, 2, 3, 4, 13, 5 ");
    return s;
}

void frmConVQAtc::MontaConsulta() {
    IniciaGrade();
    // Today, once: an undelivered receipt counts against the server's date,
    // in the grid and in its printout.
    hoje_ = ObtemDataHoraServidor().date();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    // No rows gives one blank row, and temDados(true) is not reached.
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    // Writes the customer followed by sufixos[k] into hidden column 16+k, the key of visible
    // column 2+k.
    const auto chaves = [this](int l, const QString& cliente, const QStringList& sufixos) {
        for (int k = 0; k < sufixos.size(); ++k)
            Escreve(l, ColEmpresa + kChave + k, cliente + sufixos[k]);
    };
    // A customer's keys of its heading and closing rows: blanks and highs as
    // wide as the values, so that the customer's rows stay between them.
    static constexpr int kLarguras[] = {2, 8, 1, 5, 20, 10, 10, 8, 8, 8, 8, 8, 8, 8};
    QStringList brancas, altas;
    for (int k = 0; k < int(std::size(kLarguras)); ++k) {
        brancas << QString(kLarguras[k], QLatin1Char(' '));
        // Zs go to the seven text keys, company to invoice, and 9s to the seven date and OTD keys;
        // width 8 gives "ZZZZZZZZ" or "99999999".
        altas << QString(kLarguras[k], QLatin1Char(k < 7 ? 'Z' : '9'));
    }
    // Every customer's name, a few hundred a statement.
    ParceirosLidos parceiros;
    // First pass gathers distinct customers in reading order. Adjacent rows share a customer by
    // the ORDER BY, so comparing with the last entry is enough to drop repeats.
    std::vector<std::pair<QString, QString>> clientes;
    for (; !rs.eof(); rs.moveNext()) {
        std::pair<QString, QString> c{rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE"))};
        if (clientes.empty() || clientes.back() != c)
            clientes.push_back(std::move(c));
    }
    // Back to the first row after the name pass, for the fill.
    rs.moveFirst();
    parceiros.leNomes(clientes, QStringLiteral("A"));
    // One customer per pass of this loop. The inner loop advances rs past that customer's rows, so
    // the next pass starts on the next customer.
    while (!rs.eof()) {
        const QString tipo = rs.text(QStringLiteral("TIPO_CLIENTE"));
        const QString codigo = rs.text(QStringLiteral("CLIENTE"));
        const QString cliente = tipo + codigo;
        const QString nome = aparaDireita(parceiros.nome(tipo, codigo, QStringLiteral("A")));
        int l = NovaLinha();
        Escreve(l, ColTipoCliente, tipo, Negrito);
        Escreve(l, ColCliente, codigo, Negrito, -1, codigo + QStringLiteral("999"));
        Escreve(l, ColNome, nome, Negrito, -1, nome + QString(10, QLatin1Char(' ')));
        chaves(l, cliente, brancas);
        MediaPontualidade media;
        // Type and code are compared joined, the same way `cliente` was built.
        for (; !rs.eof() && rs.text(QStringLiteral("TIPO_CLIENTE")) + rs.text(QStringLiteral("CLIENTE")) == cliente;
             rs.moveNext()) {
            const QString prevista = rs.text(QStringLiteral("DATA_PREV"));
            const QString recebimento = rs.text(QStringLiteral("RECEBIMENTO"));
            const QString recebido = formataDataBanco(recebimento, QStringLiteral("yyyyMMdd"));
            // An empty formatted receipt means none is recorded, and the delivery then counts
            // against today.
            const QDate dataRecebida = recebido.isEmpty() ? hoje_ : QDate::fromString(recebido, QStringLiteral("yyyyMMdd"));
            // A promise that is no date gives no count, and the fill goes on.
            const Pontualidade p = pontualidade(QDate::fromString(prevista.trimmed(), QStringLiteral("yyyyMMdd")), dataRecebida);
            l = NovaLinha();
            EscreveCampos(l, rs);
            if (recebido.isEmpty())
                Escreve(l, ColRecebimento, QString(10, QLatin1Char(' ')));
            else
                EscreveValor(l, ColRecebimento, recebido);
            // The OTD shows the count without its sign, so -3 becomes "3" in red. Lateness shows
            // only in the colour here and in parentheses in print. The cell stays empty when the
            // promise is no date.
            if (p.valida)
                Escreve(l, ColOtd, formataNumero(double(std::abs(p.dias)), 0), p.atrasada() ? Vermelho : Normal);
            // The keys of the row: the customer, then the value read or shown.
            QStringList valores;
            // The keys for columns 2 to 13 are the raw text of the field each column reads (its
            // campo), not the formatted cell.
            for (int c = ColEmpresa; c < ColRecebimento; ++c)
                valores << rs.text(consulta().colunas[size_t(c)].campo);
            // Recebimento's key is the yyyyMMdd receipt, or eight zeros when there is none. OTD's
            // key is the signed day count as text, or empty when the promise is no date.
            chaves(l, cliente,
                   valores << (recebido.isEmpty() ? QStringLiteral("00000000") : recebido)
                           << (p.valida ? QString::number(p.dias) : QString()));
            // Promises that are no date are ignored by soma and leave the average untouched.
            media.soma(p);
        }
        // Shown only for two or more promises that are dates. The row takes the high keys, so a
        // sort keeps it after the customer's delivery rows.
        if (media.mostra()) {
            l = NovaLinha();
            // Counts -2 and 5 average 1.5, shown unsigned with two decimals and not red; a
            // negative average is shown red.
            Escreve(l, ColOtd, formataNumero(std::abs(media.media()), 2), media.atrasada() ? Vermelho : Normal);
            chaves(l, cliente, altas);
        }
        // Closing row: empty except for its high keys. LinhasImpressas prints it as a blank line.
        l = NovaLinha();
        chaves(l, cliente, altas);
    }
    // Reached whenever the statement returned rows.
    temDados(true);
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQAtc::CabecalhoImpressao() {
    // Three lines of filter summaries.
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PERFORMANCE DE ATENDIMENTO AO CLIENTE");
    c.filtros = {
        {{1, resumoFiltro(ParEmpresa)},
         {25, resumoFiltro(ParUnidade)},
         {67, resumoParceiro(QStringLiteral("CLIENTE: "), ParTipoCliente, ParCliente)},
         {109, resumoFiltro(ParPedido)}},
        {{25, resumoFiltro(ParTransp)}, {67, resumoFiltro(ParEmissao, true)}},
        {{25, resumoFiltro(ParSaida, true)}, {67, resumoFiltro(ParRecebimento, true)}},
    };
    // The second title line is laid out so its headings start where LinhasImpressas prints: EM at
    // 11, UNIDADE at 14, TRANSPORTADORA at 23.
    c.titulosColunas = {
        {{1, completaBrancos(QStringLiteral("CLIENTE"), 155)}},
        {{1, QStringLiteral("          EM UNIDADE  TRANSPORTADORA                 PEDIDO     NOTA FISCAL EMISSÃO PV  "
                            "PREVISTA    EMISSÃO NF  AUTORIZAÇÃO  SAÍDA    RECEBIMENTO       OTD")}},
    };
    return c;
}

LinhasImpressao frmConVQAtc::LinhasImpressas(int l) {
    plat::Grade& g = *grdconsulta;
    const auto cel = [&g](int l, int c) { return g.TextMatrix(l, c); };
    const auto vazia = [&cel](int l, int c) { return cel(l, c).trimmed().isEmpty(); };
    // Cells are read back as dd/MM/yyyy. A blank or other text gives an invalid date, which
    // pontualidade treats as no promise.
    const auto data = [&cel](int l, int c) { return QDate::fromString(cel(l, c), QStringLiteral("dd/MM/yyyy")); };
    // The rule again on each row's own dates, as the grid stands after any
    // sort (a customer's rows stay together, its average after them).
    if (!vazia(l, ColCliente) && vazia(l, ColEmpresa)) {
        // Heading row: the customer is filled and the company is empty. It resets the average that
        // the following rows feed.
        mediaImpressa_ = MediaPontualidade();
        return {{{1, cel(l, ColTipoCliente) + QLatin1Char('-') + cel(l, ColCliente) + QStringLiteral(" - ") + cel(l, ColNome)}}};
    }
    // Closing row: no company and no OTD, printed as one blank line.
    if (vazia(l, ColEmpresa) && vazia(l, ColOtd))
        return {{}};
    bool atrasada = false;
    if (vazia(l, ColEmpresa)) {
        // Average row: its lateness comes from the dates printed since the heading, not from the
        // grid's colour.
        atrasada = mediaImpressa_.atrasada();
    } else {
        // A blank receipt counts against hoje_, the same date the grid used, so print and grid
        // agree.
        const Pontualidade p = pontualidade(data(l, ColPrevista), vazia(l, ColRecebimento) ? hoje_ : data(l, ColRecebimento));
        mediaImpressa_.soma(p);
        atrasada = p.atrasada();
    }
    // On a delivery row ColNome holds the carrier's name, so this reads type-code - carrier;
    // average rows print none.
    const QString transp = vazia(l, ColEmpresa) ? QString()
                                                : cel(l, ColTipoTransp) + QLatin1Char('-') + cel(l, ColTransp) +
                                                      QStringLiteral(" - ") + cel(l, ColNome);
    // Columns match the second title line. The OTD is right-aligned in 10 from column 146,
    // parentheses included, as in "(3)".
    return {{{11, cel(l, ColEmpresa)},
             {14, cel(l, ColUnidade)},
             {23, transp},
             {54, cel(l, ColPedido)},
             {65, cel(l, ColNota)},
             {77, cel(l, ColEmissaoPv)},
             {89, cel(l, ColPrevista)},
             {101, cel(l, ColEmissaoNf)},
             {113, cel(l, ColAutorizacao)},
             {124, cel(l, ColSaida)},
             {135, cel(l, ColRecebimento)},
             {146, AlinhaDireita(otdImpresso(cel(l, ColOtd), atrasada), 10)}}};
}

} // namespace consultaexp
