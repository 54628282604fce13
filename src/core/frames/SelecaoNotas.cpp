/*
 * Builds the pieces that the outgoing-invoice selection screens share: grid columns, the filter
 * list, the reading of a recordset row into a NotaLida and its grid cells, the printout of a grid
 * row, and the SQL fragments a screen joins into its statements. Data goes from a statement made
 * of faixaNotasSql, kColunasNotaSql and the join constants, through leNota and celulasNota into
 * the grid. It then leaves the grid by fixed column indices for mostraNota, notaImpressa and
 * clienteImpresso. Those indices 0 to 11 follow celulasNota's order, so moving a cell means
 * changing every one of these readers.
 */
#include "core/frames/SelecaoNotas.h"

#include "core/servicos/Texto.h"
#include "core/frames/FrameSelecao.h"
#include "core/frames/TelaNota.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/frames/ParesConsulta.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QLabel>
#include <QLineEdit>

namespace core {

std::vector<ColunaGrade> colunasNota(int chaveEmissao) {
    // Twelve columns in celulasNota's order. The untitled ones (4, 5, 7, 8) hold the partner type
    // and code that come before each titled name column, and the print functions read them back by
    // those positions.
    std::vector<ColunaGrade> c = {
        coluna(u("Emp")),
        coluna(u("Unidade"), plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna(u("Nº NF")),
        colunaDataNota(u("Emissão"), chaveEmissao),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(u("Transportadora")),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(u("Cliente")),
        coluna(u("Município")),
        coluna(u("UF")),
    };
    return c;
}

ColunaGrade colunaDataNota(const QString& titulo, int chave) {
    // The cell shows a slashed date, which would not sort in date order as text, so sorting goes
    // by the hidden numeric key instead.
    ColunaGrade c = coluna(titulo, plat::AlinhaCentro).ordenaPor(chave, plat::TipoOrdem::Numero);
    c.amostra = QStringLiteral("99/99/9999");
    return c;
}

std::vector<ColunaGrade> colunasItensPeso(int chave) {
    // The caller must reserve two consecutive hidden keys: `chave` for the item count and `chave`
    // + 1 for the weight.
    return {coluna(u("Nº de Itens"), plat::AlinhaDireitaCentro).ordenaPor(chave, plat::TipoOrdem::Numero),
            coluna(u("Peso Est."), plat::AlinhaDireitaCentro).ordenaPor(chave + 1, plat::TipoOrdem::Numero)};
}

std::vector<ParFiltro> filtrosNotas(const LargurasNotas& l, const ParFiltro& nota) {
    // The order must match the ParNota enum, because filtrosNotasImpressos looks up summaries by
    // kParEmpresa and the other enum values. The company box has a fixed 600 twips, and the hidden
    // carrier-type pair keeps its own width.
    return {comLargura(parEmpresa(), 600),
            comLargura(parUnidade(), l.unidade),
            comLargura(parEmissao(), l.emissao),
            parTipoTransportadora(),
            comLargura(parTransportadora(), l.transportadora),
            comLargura(nota, l.nota)};
}

NotaLida leNota(const plat::Recordset& rs, ParceirosLidos& parceiros) {
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    // The initializer is positional over NotaLida's thirteen members. The `{}` slots are
    // nomeTransp, cidade and uf, filled below. endereco starts as the record's END_ENTR_PEDIDO and
    // is passed to the address lookup.
    NotaLida n{campo("EMPRESA"),      campo("UNIDADE"), campo("NUM_NOTA"),     campo("DATA_EMISSAO"),   campo("TIPO_TRANSP"),
               campo("TRANSPORTADORA"), {},             campo("TIPO_CLIENTE"), campo("CLIENTE"),        campo("NOME_CLIENTE"),
               campo("END_ENTR_PEDIDO"), {},            {}};
    // The carrier's name comes from the partner lookup, not from the record.
    n.nomeTransp = parceiros.nome(n.tipoTransp, n.transp, QStringLiteral("A"));
    parceiros.endereco(n.tipoCli, n.cliente, n.endereco);
    // gCidade and gUf are read only after parceiros.endereco has run for this invoice. Reading
    // them earlier would give the town and state left by the previous row.
    n.cidade = gCidade;
    n.uf = gUf;
    return n;
}

QStringList celulasNota(const NotaLida& n, bool aparaTransportadora) {
    // The client's name is always trimmed and the carrier's only when asked. The issue date goes
    // through dataBarras, giving the slashed form that colunaDataNota's column shows.
    return {n.empresa,    n.unidade, n.nota,    dataBarras(n.emissao), n.tipoTransp, n.transp,
            aparaTransportadora ? core::aparaDireita(n.nomeTransp) : n.nomeTransp,
            n.tipoCli,    n.cliente, core::aparaDireita(n.nomeCliente), n.cidade, n.uf};
}

// Reads grid columns 0 to 6. The date cell holds the slashed form, so it passes through digitos
// before it reaches the detail box.
void mostraNota(TelaNota& d, const plat::Grade& g, int l) {
    d.txtEmpresa->setText(g.TextMatrix(l, 0));
    d.txtUnidade->setText(g.TextMatrix(l, 1));
    d.txtNF->setText(g.TextMatrix(l, 2));
    d.txtEmissao->setText(digitos(g.TextMatrix(l, 3)));
    d.txtTipoEmpresa->setText(g.TextMatrix(l, 4));
    d.txtCodigoEmpresa->setText(g.TextMatrix(l, 5));
    d.lblNomeEmpresa->setText(g.TextMatrix(l, 6));
}

namespace {

// `tipo` is the column of the partner type, with the code at `tipo` + 1 and the grid's name at
// `tipo` + 2. For example, `tipo` 4 reads columns 4, 5 and 6 (the carrier) and 7 reads 7, 8 and 9
// (the client). Given `razoes`, the name is looked up again instead of taken from column `tipo` +
// 2.
QString parceiroImpresso(const plat::Grade& g, int linha, int tipo, ParceirosLidos* razoes) {
    const QString t = g.TextMatrix(linha, tipo), c = g.TextMatrix(linha, tipo + 1);
    return t + QLatin1Char('-') + c + QStringLiteral(" - ") + (razoes ? razoes->nome(t, c, QStringLiteral("R")) : g.TextMatrix(linha, tipo + 2));
}

} // namespace

LinhaImpressao notaImpressa(const plat::Grade& g, int l, const LinhaImpressao& depois, ParceirosLidos* razoes) {
    // Each pair is a print column and its text. The issue date is printed exactly as the grid
    // shows it.
    LinhaImpressao r = {{1, g.TextMatrix(l, 0)}, {4, g.TextMatrix(l, 1)}, {13, g.TextMatrix(l, 2)}, {24, g.TextMatrix(l, 3)},
                        {35, parceiroImpresso(g, l, 4, razoes)}};
    // `depois` comes after the carrier text at column 35, so its items must sit further right, as
    // itensPesoImpressos does at 128 and 141.
    r.insert(r.end(), depois.begin(), depois.end());
    return r;
}

LinhaImpressao clienteImpresso(const plat::Grade& g, int l, ParceirosLidos* razoes) {
    return {{35, parceiroImpresso(g, l, 7, razoes)}, {101, g.TextMatrix(l, 10)}, {132, g.TextMatrix(l, 11)}};
}

LinhasImpressao titulosNotaImpressa(const LinhasImpressao& meio) {
    // Titles follow the order imprimeNota prints in: invoice line, then `meio`, then the client
    // line.
    LinhasImpressao t = {{{1, kTituloNotaImpressa}}};
    t.insert(t.end(), meio.begin(), meio.end());
    t.push_back({{1, kTituloClienteImpresso}});
    return t;
}

void imprimeNota(RelatorioFrame& r, const plat::Grade& g, int l, const NotaImpressa& n) {
    // The 3 counts the invoice line, the client line and the closing blank line. With two `meio`
    // lines, five lines are kept on one page. The `apos` block is not counted here; ImprimeBloco
    // places it on its own.
    r.QuebraPagina(int(n.meio.size()) + 3);
    r.ImprimeLinha(notaImpressa(g, l, n.depois, n.razoes));
    for (const LinhaImpressao& m : n.meio)
        r.ImprimeLinha(m);
    r.ImprimeLinha(clienteImpresso(g, l, n.razoes));
    // `apos` is called once per row, only after the row's own lines are printed. If it is unset or
    // returns an empty block, nothing is printed.
    if (n.apos)
        if (const LinhasImpressao apos = n.apos(); !apos.empty())
            r.ImprimeBloco(apos);
    r.ImprimeLinha();
}

LinhasImpressao filtrosNotasImpressos(const FiltrosDeclarados& f, const QString& emissao) {
    return {{{1, f.resumo(kParEmpresa)}, {25, f.resumo(kParUnidade)}, {65, emissao}},
            {{25, f.resumo(kParTransportadora)}, {65, f.resumo(kParNota)}}};
}

LinhaImpressao itensPesoImpressos(const QString& itens, const QString& peso, LinhaImpressao antes) {
    antes.push_back({128, AlinhaDireita(itens, 11)});
    antes.push_back({141, AlinhaDireita(peso, 15)});
    return antes;
}

QString faixaNotasSql(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni, const QString& unidadeFim,
                      const QString& notaIni, const QString& notaFim) {
    // Every bound goes through literalTexto, so all six are compared as quoted values. TIPO_NOTA =
    // 'S' keeps only outgoing invoices.
    return QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 ")
        .arg(literalTexto(empresaIni), literalTexto(empresaFim), literalTexto(unidadeIni), literalTexto(unidadeFim),
             literalTexto(notaIni), literalTexto(notaFim));
}

QString faixaNotasSql(const FrameSelecao& t) {
    // Takes the boxes as they stand, with no check that the initial bound is at most the final
    // one.
    return faixaNotasSql(t.txtEmpresaInicial->text(), t.txtEmpresaFinal->text(), t.txtUnidadeInicial->text(), t.txtUnidadeFinal->text(),
                         t.txtNFInicial->text(), t.txtNFFinal->text());
}

QString faixaTransportadoraSql(const FrameSelecao& t) {
    // The carrier bounds come from the boxes named txtTipoEmpresa and txtCodigoEmpresa, passed as
    // initial type, initial code, final type, final code.
    return faixaTransportadoraSql(t.txtTipoEmpresaInicial->text(), t.txtCodigoEmpresaInicial->text(), t.txtTipoEmpresaFinal->text(),
                                  t.txtCodigoEmpresaFinal->text());
}

// The aliases must match the names leNota reads with rs.text. Renaming one makes that field come
// back empty or fail in leNota.
const QString kColunasNotaSql = QStringLiteral(
    " VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
    " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
    " VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
    " VNDANFCD.ANFCD_END_ENTR AS END_ENTR_PEDIDO ");

// Must list the same non-aggregate columns as kColunasNotaSql. Otherwise a statement that adds
// kItensPesoSql cannot group its rows.
const QString kAgrupaNotaSql = QStringLiteral(
    " GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, "
    " VNDANFCD.ANFCD_TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, "
    " VNDANFCD.ANFCD_END_ENTR ");

// The leading comma lets it follow kColunasNotaSql directly. It counts distinct products and sums
// delivered quantity times item weight, so it needs kItensNotaSql's join and kAgrupaNotaSql's
// grouping.
const QString kItensPesoSql =
    QStringLiteral(", COUNT(DISTINCT VNDANFLN.ANFLN_PRODUTO) AS NUMITENS, SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO) AS PESOEST ");

// Like the other " AND" pieces, it goes after a WHERE such as faixaNotasSql's and needs its tables
// (here SUPAEMPR) in the FROM list.
const QString kClienteNotaSql =
    QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO ");

const QString kItensNotaSql = QStringLiteral(
    " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
    " AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");

// The subquery matches on the invoice's full key (company, unit, note type, number), so any
// InfoEnvioNF row for that invoice excludes it.
const QString kSemEntregaSql = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    " AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    " AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");

QString faixaTransportadoraSql(const QString& tipoIni, const QString& codIni, const QString& tipoFim, const QString& codFim) {
    // Type and code are bounded each on its own, not as one combined key. An invoice passes only
    // when its type is within the type bounds and its code is within the code bounds.
    return QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= %1 AND VNDANFCD.ANFCD_TRANSP >= %2 "
                          " AND VNDANFCD.ANFCD_TIPO_TRANSP <= %3 AND VNDANFCD.ANFCD_TRANSP <= %4 ")
        .arg(literalTexto(tipoIni), literalTexto(codIni), literalTexto(tipoFim), literalTexto(codFim));
}

QString empresaPermitidaSql() {
    // Needs PERMISSAOVQ in the FROM list. A user with no PERMISSAOVQ rows gets no invoices.
    return QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") + literalUsuario();
}

QString statusRomaneioSql() {
    // Wraps existeStatusPermitido with a leading AND and a trailing blank so it can be joined
    // between other pieces.
    return QStringLiteral(" AND ") +
           existeStatusPermitido(kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                                 QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
           QLatin1Char(' ');
}

QString sqlConsultaNotas(const FrameSelecao& t, const QString& condicoes) {
    // Only the company and unit boxes bound this lookup; the number boxes do not. The screen adds
    // its own limits through `condicoes`, and the result is ordered by the first column, the
    // invoice number, descending.
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 AND VNDANFCD.ANFCD_UNIDADE >= %3 "
                          " AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' ")
               .arg(literalTexto(t.txtEmpresaInicial->text()), literalTexto(t.txtEmpresaFinal->text()),
                    literalTexto(t.txtUnidadeInicial->text()), literalTexto(t.txtUnidadeFinal->text())) +
           condicoes + empresaPermitidaSql() + QStringLiteral(" ORDER BY 1 desc ");
}

} // namespace core
