/*
 * Builds the screen of outgoing invoices still to ship and prints it. `declaracao` fixes the
 * title, filter pairs and grid columns handed to the base class. `SqlPrincipal` joins outgoing
 * ('S') invoice headers to their lines, customers and items, bounded by the filter boxes, the
 * query's status permissions and company access. `MontaConsulta` walks that result in its sort
 * order to write date, invoice, line and total rows, so its grouping depends on the query's ORDER
 * BY. The print methods rebuild report lines from the grid, telling row kinds apart only by which
 * cells are filled.
 */
#include "queries/orders/frmConVQNdp.h"

#include "queries/orders/FiltrosAgrupados.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace ordens {

using namespace core;

namespace {

// Marker written into the first cell of every total row. `LinhasImpressas` compares trimmed cells
// with it to recognise totals, so the grid and the printout must agree on this text.
const QString kTotal = QStringLiteral("TOTAL");

// Admits only invoice flags permitted to the invoice query in each invoice's own company and unit.
// The leading " AND " lets it follow any condition. The F2 lookup and the main query both use it,
// so the lookup offers only invoices the main query can show.
QString condicaoStatus() {
    return QStringLiteral(" AND ") + existeStatusPermitido(kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                                           QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                                                           QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
           QLatin1Char(' ');
}

// Limits the invoices to the companies the session may access, again as an appended " AND "
// clause.
QString acessoEmpresa() {
    return QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + QLatin1Char(' ');
}

// The screen definition passed to the base constructor. Filters appear as company, unit, emission,
// carrier type, carrier, then invoice number, whose F2 lookup runs `sqlConsultaNotas`.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQNdp"), QStringLiteral("Notas Fiscais Pendentes de Expedição"), QStringLiteral("331"),
              15240, 10365};
    d.itemMenu = QStringLiteral("mnuConVQNDp");
    const ParesPedidos p = paresPedidos();
    const ParFiltro nota = parDocumento("Nota Fiscal", "Nota Fiscal", "Notas Fiscais",
                                        [](const frmConVQNdp& t) { return t.sqlConsultaNotas(); });
    d.filtros = {parEmpresa(), parUnidade(), parEmissao(), p.tipoTransp, p.transp, nota};
    // Thirteen entries, in the order of the `Coluna` enum. Each position is the grid column index
    // `MontaConsulta` writes to, and each has a first and a second heading row.
    d.colunas = {coluna("Emissão", ""),
                 coluna("Emp", ""),
                 coluna("Unidade", ""),
                 coluna("NF", "Ln"),
                 coluna("", "Item"),
                 coluna("", "U/M"),
                 coluna("", ""),
                 coluna("", "Quantidade", plat::AlinhaDireitaCentro),
                 coluna("", "Peso Est.", plat::AlinhaDireitaCentro),
                 // "Descrição" is written after the headings, unmeasured.
                 coluna("Cliente", ""),
                 coluna("", ""),
                 coluna("Município", ""),
                 coluna("UF", "")};
    d.linhasCabecalho = 2;
    // The stretching column, which holds customer names, item descriptions and the keys of total
    // rows.
    d.colunaElastica = frmConVQNdp::ColCliente;
    consultaNoEnter(d);
    acabaDeclaracao(d,
                    QStringLiteral("Consultando Notas Fiscais Pendentes de Expedição conforme parâmetros solicitados. F2-Copia seleção"),
                    12, 3);
    return d;
}

} // namespace

// All layout comes from `declaracao`; the screen keeps no state of its own.
frmConVQNdp::frmConVQNdp(QWidget* parent) : ConsultaPedidos(declaracao(), parent) {}

// Lists distinct invoice numbers with their emission date as NOME. Only the company and unit boxes
// bound it, not emission, carrier or invoice range. `ORDER BY 2 DESC, 1 ASC` puts the newest date
// first and sorts invoice numbers within a date.
QString frmConVQNdp::sqlConsultaNotas() const {
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME "
                          "FROM  VNDANFCD, PERMISSAOVQ "
                          "WHERE VNDANFCD.ANFCD_EMPRESA  >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND  VNDANFCD.ANFCD_EMPRESA  <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE  >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE  <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S' ") + condicaoStatus() + acessoEmpresa() +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// Selects one row per invoice line. PESOEST is the delivered quantity times the item's unit
// weight; for example, 12 units of an item weighing 2.5 give 30.
QString frmConVQNdp::SqlPrincipal() const {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_EMPRESA AS EMPRESA, "
        "VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
        "VNDANFCD.ANFCD_END_ENTR AS END_ENTR_NUM_NOTA, VNDANFLN.ANFLN_LINHA_NOTA AS LINITEM, "
        "VNDANFLN.ANFLN_PRODUTO AS CODITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
        "VNDANFLN.ANFLN_QTD_ENTR AS QTDPEDIDA, (VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO) AS PESOEST "
        " FROM VNDANFCD, VNDANFLN, SUPAEMPR, ENGAITCD, PERMISSAOVQ ");
    // Company and unit ranges bound the header; only outgoing invoices qualify.
    s += QStringLiteral("WHERE VNDANFCD.ANFCD_EMPRESA >= ") + lit("txtEmpresaInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_NOTA  = 'S' ");
    // Pending is what the status permissions of this query admit, nothing else.
    s += condicaoStatus();
    // Invoice number range from the invoice filter pair.
    s += QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA  >= ") + lit("txtNFInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_NUM_NOTA  <= ") + lit("txtNFFinal") + QLatin1Char(' ');
    // Emission range built from the pair whose initial box is txtInicial.
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), par("txtInicial")) + QLatin1Char(' ');
    // Type and code are each checked against their own bounds, not as one composite key. A carrier
    // inside the type range but with a code above the final code is left out even when its type
    // lies strictly inside the range.
    s += QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP >= ") + lit("txtTipoEmpresaInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TRANSP      >= ") + lit("txtCódigoEmpresaInicial") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_TRANSP <= ") + lit("txtTipoEmpresaFinal") +
         QStringLiteral(" AND  VNDANFCD.ANFCD_TRANSP      <= ") + lit("txtCódigoEmpresaFinal") + QLatin1Char(' ');
    s += acessoEmpresa();
    // The ORDER BY on date, company, unit, invoice and line matches the four `Chave` fields.
    // `MontaConsulta` groups consecutive rows by these fields, so reordering would split one
    // invoice or date into several blocks.
    s += QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_EMPR   = SUPAEMPR.AEMPR_TIPO "
                        " AND  VNDANFCD.ANFCD_CLIENTE     = SUPAEMPR.AEMPR_CODIGO "
                        " AND  VNDANFLN.ANFLN_EMPRESA     = VNDANFCD.ANFCD_EMPRESA "
                        " AND  VNDANFLN.ANFLN_UNIDADE     = VNDANFCD.ANFCD_UNIDADE "
                        " AND  VNDANFLN.ANFLN_TIPO_NOTA   = VNDANFCD.ANFCD_TIPO_NOTA "
                        " AND  VNDANFLN.ANFLN_NUM_NOTA    = VNDANFCD.ANFCD_NUM_NOTA "
                        " AND  VNDANFLN.ANFLN_PRODUTO     = ENGAITCD.AITCD_COD_ITEM "
                        " ORDER BY 1,2,3,4,9 ");
    return s;
}

// Fills the grid in three nested passes over one recordset: emission date, invoice, and invoice
// line. Weight totals are written after each invoice and each date.
void frmConVQNdp::MontaConsulta() {
    IniciaGrade();
    // Second heading row of the customer column, written after `IniciaGrade` so its width is not
    // measured.
    grdconsulta->setTextMatrix(1, ColCliente, QStringLiteral("Descrição"));
    plat::Recordset rs = gBancoDados().openRecordset(SqlPrincipal());
    // With no rows the grid gets a single blank row and `temDados(true)` is never called.
    if (rs.eof()) {
        NovaLinha();
        return;
    }
    DestinosClientes destinos;
    // The address helper is given the recordset and the invoice's delivery-address column before
    // the walk starts.
    destinos.leAntes(rs, QStringLiteral("END_ENTR_NUM_NOTA"));
    const auto texto = [this](int l, int c, const QString& t, const QString& m) { Escreve(l, c, t, Normal, -1, m); };
    const auto negrito = [this](int l, int c, const QString& t, const QString& medida, int alinhamento = -1) {
        Escreve(l, c, t, Negrito, alinhamento, medida);
    };
    // Fields found by name once, not per row.
    const auto indice = [&rs](const char* nome) { return rs.fieldIndex(QString::fromLatin1(nome)); };
    // Column positions are resolved by name once before the walk, so each row is read by index.
    const int cData = indice("DATA_EMISSAO"), cEmpresa = indice("EMPRESA"), cUnidade = indice("UNIDADE"), cNota = indice("NUM_NOTA"),
              cLinha = indice("LINITEM"), cItem = indice("CODITEM"), cMedida = indice("UNIDITEM"), cDescricao = indice("DESCITEM"),
              cQtd = indice("QTDPEDIDA"), cPeso = indice("PESOEST");
    const auto campo = [&rs](int c) { return rs.field(c).toString(); };
    // Writes a field's text, measuring its width without trailing blanks, so space-padded values
    // do not widen the column.
    const auto deCampo = [&](int l, int c, int campoLido) {
        const QString t = campo(campoLido);
        texto(l, c, t, aparaDireita(t));
    };

    // The sort keys of the current row. `mesmaNota` also compares the date, so invoice and date
    // boundaries close together.
    struct Chave {
        QString data, empresa, unidade, nota;
        bool mesmaNota(const Chave& o) const {
            return data == o.data && empresa == o.empresa && unidade == o.unidade && nota == o.nota;
        }
    };
    const auto leChave = [&] { return Chave{campo(cData), campo(cEmpresa), campo(cUnidade), campo(cNota)}; };
    // `atual` is refreshed only when `moveNext` leaves a row, so it still holds the last key at
    // end of file. Every loop tests `eof` first so that stale key is never used.
    Chave atual = leChave();
    while (!rs.eof()) {
        // An emission date.
        const QString dia = atual.data;
        const QString data = formataDataBanco(dia, QStringLiteral("dd/MM/yyyy"));
        int l = NovaLinha();
        negrito(l, ColEmissao, data, data + kFolgaTexto, plat::AlinhaCentro);
        // Sums every line weight under this date, across all its invoices.
        Decimal pesoData = 0;
        while (!rs.eof() && atual.data == dia) {
            // An invoice, its delivery address looked up once.
            const Chave nota = atual;
            // Called once per invoice on its first row; the customer, city and state returned
            // serve all its lines.
            const auto [cliente, cidade, uf] = destinos.destino(rs, QStringLiteral("END_ENTR_NUM_NOTA"));
            l = NovaLinha();
            texto(l, ColEmpresa, nota.empresa, nota.empresa);
            texto(l, ColUnidade, nota.unidade, nota.unidade);
            texto(l, ColNota, nota.nota, nota.nota);
            texto(l, ColCliente, cliente, cliente);
            texto(l, ColMunicipio, cidade, cidade);
            texto(l, ColUF, uf, uf);
            Decimal pesoNota = 0;
            while (!rs.eof() && atual.mesmaNota(nota)) {
                const Decimal peso = decimal(rs.field(cPeso).toDouble());
                pesoNota += peso;
                pesoData += peso;
                l = NovaLinha();
                // Quantity goes through `ConverteValor` and is shown with three decimals. The
                // weight is kept as `Decimal` so the totals add exact values.
                const QString qtd = formataNumero(ConverteValor(rs.field(cQtd).toDouble()), 3);
                const QString pesoTexto = formata(peso, 3);
                // The line number shares the invoice column. Line rows are told apart from invoice
                // rows by a filled item cell.
                deCampo(l, ColNota, cLinha);
                deCampo(l, ColItem, cItem);
                deCampo(l, ColMedida, cMedida);
                texto(l, ColQtd, qtd, qtd);
                texto(l, ColPeso, pesoTexto, pesoTexto);
                // On line rows the customer column holds the item description.
                deCampo(l, ColCliente, cDescricao);
                rs.moveNext();
                if (!rs.eof())
                    atual = leChave();
            }
            // The invoice's total; the quantities of different items are not summed.
            l = NovaLinha();
            // Key shown on the total row: company, unit without trailing blanks, and invoice. For
            // example, "01", "SP  ", "123" gives "01/SP/123".
            const QString chave = nota.empresa + QLatin1Char('/') + aparaDireita(nota.unidade) + QLatin1Char('/') + nota.nota;
            negrito(l, ColNota, kTotal, kTotal + kFolgaTexto);
            negrito(l, ColPeso, formata(pesoNota, 3), formata(pesoNota, 3) + kFolgaNumero);
            negrito(l, ColCliente, chave, chave + kFolgaTexto);
        }
        // Date total: TOTAL in the date column, the date's weight, and the date itself in the
        // customer column, followed by a blank separator row.
        l = NovaLinha();
        negrito(l, ColEmissao, kTotal, kTotal + kFolgaTexto);
        negrito(l, ColPeso, formata(pesoData, 3), formata(pesoData, 3) + kFolgaNumero);
        negrito(l, ColCliente, data, data + kFolgaLonga);
        NovaLinha();
    }
    // Reached only when at least one row was written.
    temDados(true);
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNdp::CabecalhoImpressao() {
    const auto resumo = [this](const char* inicial) { return resumoPar(*this, inicial); };
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("NOTAS FISCAIS PENDENTES DE EXPEDIÇÃO");
    // Two lines of filter summaries, each at a fixed print column: company, unit, emission and
    // carrier on the first, invoice range on the second.
    c.filtros = {
        {{1, resumo("txtEmpresaInicial")},
         {29, resumo("txtUnidadeInicial")},
         {69, resumo("txtInicial")},
         {113, resumo("txtCódigoEmpresaInicial")}},
        {{29, resumo("txtNFInicial")}},
    };
    // Three heading lines matching the three row layouts of `LinhasImpressas`: date at column 1,
    // invoice fields from 11, line fields from 23.
    c.titulosColunas = {
        {{1, QStringLiteral("EMISSÃO")}},
        {{11, QStringLiteral("EM")},
         {14, QStringLiteral("UNIDADE")},
         {23, QStringLiteral("NOTA FISCAL")},
         {35, QStringLiteral("CLIENTE")},
         {99, QStringLiteral("MUNICÍPIO")},
         {130, QStringLiteral("UF")}},
        {{23, QStringLiteral("LN")},
         {26, QStringLiteral("ITEM")},
         {43, QStringLiteral("U/M")},
         {127, QStringLiteral("QUANTIDADE")},
         {143, QStringLiteral("PESO ESTIMADO")}},
    };
    return c;
}

// Classifies a grid row by its cells. A filled date cell means a date heading or a date total.
// Otherwise a filled invoice cell with an empty item cell means an invoice row or an invoice
// total. Everything else, blank separators included, uses the line layout.
LinhasImpressao frmConVQNdp::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    const auto cel = [&](int c) { return g.TextMatrix(linha, c); };
    const QString emissao = cel(ColEmissao).trimmed();
    if (!emissao.isEmpty()) {
        if (emissao == kTotal)
            return {{{1, cel(ColEmissao) + QLatin1Char('-') + cel(ColCliente)}, {139, AlinhaDireita(cel(ColPeso), 17)}}};
        return {{{1, cel(ColEmissao)}}};
    }
    const QString nota = cel(ColNota).trimmed();
    if (!nota.isEmpty() && cel(ColItem).trimmed().isEmpty()) {
        if (nota == kTotal)
            return {{{11, cel(ColNota) + QLatin1Char('-') + cel(ColCliente)}, {139, AlinhaDireita(cel(ColPeso), 17)}}};
        return {{{11, cel(ColEmpresa)},
                 {14, cel(ColUnidade)},
                 {23, cel(ColNota)},
                 {35, cel(ColCliente)},
                 {99, cel(ColMunicipio)},
                 {130, cel(ColUF)}}};
    }
    return {{{23, cel(ColNota)},
             {26, cel(ColItem)},
             {43, cel(ColMedida)},
             {48, cel(ColCliente)},
             {120, AlinhaDireita(cel(ColQtd), 17)},
             {139, AlinhaDireita(cel(ColPeso), 17)}}};
}

} // namespace ordens
