/*
 * Totals the stock quantity of outgoing invoice movements per sales family, product, lot and
 * customer, and also per invoice and movement date while chkTodos is ticked. The box drives the
 * whole form. SqlConsulta adds the invoice fields to SELECT and GROUP BY, MontaConsulta rebuilds
 * the grid from colunas(detalhado) before each fill, OrdenaGrade ignores clicks on the blank
 * invoice columns, and CabecalhoImpressao picks the headings. The family, product and lot lookups
 * share consultaMovimentos, which limits them to movements in the chosen company and unit ranges.
 * verificando_ lets LimpaExtras tick the box again without starting a query.
 */
#include "queries/expedition/frmConVQNfP.h"

#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace consultaexp {

using namespace core;

namespace {

// Each value is a position in d.filtros, which lists the pairs in the same order. resumoFiltro and
// faixaDataSql are called with these values.
enum Par { ParEmpresa, ParUnidade, ParExpedicao, ParFamilia, ParProduto, ParLote };

using plat::AlinhaCentro;
using plat::AlinhaEsquerdaCentro;

// The columns of a fill and where they print: the invoice columns keep no
// heading and print nothing unless detailed, when the description prints
// on a line of its own under the product.
std::vector<ColunaGrade> colunas(bool detalhado) {
    using C = frmConVQNfP;
    // The invoice columns exist in both layouts, so the indexes 7 to 10 and everything after them
    // stay the same. They are bound to a field only when detailed, because the summary SELECT
    // returns no EMPRESA, UNIDADE, NUM_NOTA or DATAEXP.
    const auto nota = [detalhado](const char* titulo, const char* campo, plat::Alinhamento a, Medida m, int chave, int impressa) {
        ColunaGrade c = coluna(detalhado ? titulo : "", a, m).ordenaPor(chave).imprime(detalhado ? impressa : 0);
        return detalhado ? lidaDe(c, campo) : c;
    };
    // Picks a print column by layout. Lote prints at 80 in the summary and at 64 when detailed,
    // where the description has moved to its own line.
    const auto em = [detalhado](int resumida, int detalhada) { return detalhado ? detalhada : resumida; };
    // A hidden sort key: the fields joined in order.
    const auto chave = [](QStringList campos) {
        // The fields are joined as text: FAMILIA "F1", CODITEM "P7" and LOTE "L2" give "F1P7L2".
        // Sorting on the key equals sorting field by field only while each field has the same
        // width on every row.
        return calculadaPor(colunaOculta(), [campos](const plat::Recordset& rs) {
            QString k;
            for (const QString& c : campos)
                k += rs.text(c);
            return k;
        });
    };
    // Built apart from the list, because the date needs its sample and format set before it is
    // inserted at ColData.
    ColunaGrade data = nota("Expedição", "DATAEXP", AlinhaCentro, Medida::Texto, C::ColChaveData, 132);
    data.amostra = QStringLiteral("99/99/9999");
    data.formato = Formato::Data;
    const auto aparado = Medida::AparadoDireita;
    // The order is frmConVQNfP::Coluna. Entries 0 to 11 are visible, and the three chave() calls
    // are ColChaveFamilia, ColChaveProduto and ColChaveLote (12 to 14).
    std::vector<ColunaGrade> c = {
        lidaDe(coluna("Família", AlinhaEsquerdaCentro, aparado), "FAMILIA").ordenaPor(C::ColChaveFamilia).imprime(1),
        lidaDe(coluna("Produto", AlinhaEsquerdaCentro, aparado), "CODITEM").ordenaPor(C::ColChaveProduto).imprime(12),
        lidaDe(coluna("Descrição", AlinhaEsquerdaCentro, aparado), "DESCITEM").imprime(em(29, 12), 0, em(0, 1)),
        lidaDe(coluna("Lote", AlinhaEsquerdaCentro, aparado), "LOTE").ordenaPor(C::ColChaveLote).imprime(em(80, 64)),
        lidaDe(coluna("", AlinhaCentro), "TIPO_CLIENTE"),
        lidaDe(coluna(""), "CLIENTE").imprime(em(96, 80)).depoisDe(C::ColTipoCliente),
        lidaDe(coluna("Cliente", AlinhaEsquerdaCentro, aparado), "NOME_CLIENTE").imprime(em(104, 88)),
        nota("Emp", "EMPRESA", AlinhaEsquerdaCentro, Medida::Texto, C::ColChaveEmpresa, 109),
        nota("Unidade", "UNIDADE", AlinhaEsquerdaCentro, aparado, C::ColChaveUnidade, 112),
        nota("Nº NF", "NUM_NOTA", AlinhaEsquerdaCentro, Medida::Texto, C::ColChaveNota, 121),
        data,
        colunaNumero("Quantidade", 0, C::ColChaveQuantidade).imprime(143, 13),
        chave({"FAMILIA", "CODITEM", "LOTE"}),
        chave({"CODITEM", "LOTE"}),
        chave({"LOTE", "CODITEM", "FAMILIA"}),
    };
    // Index 15, ColChaveQuantidade: a plain hidden column that the Quantidade column names as its
    // sort key.
    c.push_back(colunaOculta());
    // Indexes 16 to 19 are the invoice keys, such as ColChaveUnidade from UNIDADE, EMPRESA and
    // NUM_NOTA. They need fields only the detailed query returns, so the summary skips them.
    if (detalhado)
        for (const QStringList& k : {QStringList{"EMPRESA", "UNIDADE", "NUM_NOTA"}, QStringList{"UNIDADE", "EMPRESA", "NUM_NOTA"},
                                     QStringList{"NUM_NOTA", "EMPRESA", "UNIDADE"},
                                     QStringList{"DATAEXP", "UNIDADE", "EMPRESA", "NUM_NOTA"}})
            c.push_back(chave(k));
    // Pads the summary list up to NumColunas (20), so both layouts have the same column count.
    return completaComOcultas(std::move(c), C::NumColunas);
}

// Describes the detailed layout, which is the box's state when the form opens.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = definicaoListagem({QStringLiteral("frmConVQNfP"), QStringLiteral("Produtos/Lotes Expedidos"),
                                              QStringLiteral("38"), 15240, 9000},
                                             QStringLiteral("mnuConVQNfP"));
    // The code is 10 wide, the start is empty and the default end is ten Z's. The product (16) and
    // lot (15) pairs follow the same pattern.
    ParFiltro familia = declaraPar("Família de Vendas", "txtFamiliaInicial", "txtFamiliaFinal", 10, Preenchimento::Brancos,
                                   "", "ZZZZZZZZZZ",
                                   "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                                   "Informe o Código da Família inicial. F2 - Consulta Famílias.",
                                   "Informe o Código da Família final. F2 - Consulta Famílias.", "FAMÍLIA");
    familia.tituloConsulta = QStringLiteral("Selecione uma Família");
    familia.sqlConsulta = [](const frmConVQNfP& f) { return f.sqlConsultaFamilias(); };
    ParFiltro produto = declaraPar("Produto", "txtProdutoInicial", "txtProdutoFinal", 16, Preenchimento::Brancos, "",
                                   "ZZZZZZZZZZZZZZZZ",
                                   "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                                   "Informe o Código do Produto inicial. F2 - Consulta Produtos.",
                                   "Informe o Código do Produto final. F2 - Consulta Produtos.", "PRODUTO");
    produto.tituloConsulta = QStringLiteral("Selecione um Produto");
    produto.sqlConsulta = [](const frmConVQNfP& f) { return f.sqlConsultaProdutos(); };
    ParFiltro lote = declaraPar("Lote", "txtLoteInicial", "txtLoteFinal", 15, Preenchimento::Brancos, "", "ZZZZZZZZZZZZZZZ",
                                "Lote inicial deve ser menor ou igual a final.", true,
                                "Informe o lote Inicial. F2 - Consulta lotes", "Informe o lote Final. F2 - Consulta lotes",
                                "LOTE");
    lote.tituloConsulta = QStringLiteral("Selecione um Lote");
    lote.sqlConsulta = [](const frmConVQNfP& f) { return f.sqlConsultaLotes(); };

    d.filtros = {parEmpresa(), parUnidade(),
                 parDatas("Expedição", "txtEmissaoInicial", "txtEmissaoFinal",
                          "Informe a data de expedição inicial. F2 - Consulta Calendário.",
                          "Informe a data de expedição final. F2 - Consulta Calendário.", "EXPEDIÇÃO"),
                 familia, produto, lote};
    d.colunas = colunas(true);
    // When columns are resized, the description takes up any spare width.
    d.colunaElastica = frmConVQNfP::ColDescricao;
    d.medeTituloVazio = false;
    d.dicaGrade = QStringLiteral("Consultando expedição conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. F2-Copia seleção");
    return d;
}

} // namespace

// The base constructor must have built the filter fields first, since the box is placed from
// txtLoteInicial's geometry.
frmConVQNfP::frmConVQNfP(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    QLineEdit* ultimo = filtro(QStringLiteral("txtLoteInicial"));
    const QRect u = ultimo->geometry();
    // The geometry is in pixels and the layout is in twips. The box sits 360 twips right of the
    // field's right edge, on the same top line, 2800 by 315.
    chkTodos = marca("chkTodos", QStringLiteral("Detalhado por Nota Fiscal"), (u.right() + 1) * plat::kTwipsPorPixel + 360,
                     u.y() * plat::kTwipsPorPixel, 2800, 315, QString());
    // Ticked before the toggled connection exists, so opening the form starts no query.
    chkTodos->setChecked(true);
    // Re-queries on every change, except while LimpaExtras sets the box.
    connect(chkTodos, &QCheckBox::toggled, this, [this] {
        if (verificando_)
            return;
        // A result on screen follows the box at once.
        consultaOuFocaConsultar();
    });
    // The definition sets no ordenaCabecalho; the form routes heading clicks itself so it can skip
    // the invoice columns.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmConVQNfP::OrdenaGrade);
}

// Columns 7 to 10 (ColEmpresa to ColData) are blank in the summary. A click on Nº NF (9) with the
// box unticked does nothing.
void frmConVQNfP::OrdenaGrade(int coluna) {
    // The invoice columns sort only while they are shown.
    if (coluna >= ColEmpresa && coluna <= ColData && !chkTodos->isChecked())
        return;
    ordenaPelaColuna(*grdconsulta, consulta().colunas, coluna);
}

// Begins the WHERE clause shared by the main query and every lookup: the company and unit ranges,
// and outgoing invoices only.
QString frmConVQNfP::filtroMovimentos() const {
    return QStringLiteral("WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("VNDANFTR.ANFTR_")) +
           QStringLiteral(" AND VNDANFTR.ANFTR_TIPO_NOTA = 'S' ");
}

// A lookup over the movements of the company and unit ranges.
QString frmConVQNfP::consultaMovimentos(const QString& campos, const QString& tabelas, const QString& juncao) const {
    // The callers put CODIGO first, so ORDER BY 1 sorts by code. DISTINCT covers both columns.
    return QStringLiteral("SELECT DISTINCT ") + campos + QStringLiteral(" FROM VNDANFTR, ") + tabelas +
           QStringLiteral(", PERMISSAOVQ ") + filtroMovimentos() + QStringLiteral(" AND ") + juncao + QStringLiteral(" AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

// The family comes through each moved item's VNDADFIT row, and its name from GRLAFAVE.
QString frmConVQNfP::sqlConsultaFamilias() const {
    return consultaMovimentos(QStringLiteral("VNDADFIT.ADFIT_FAM_VENDA AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME"),
                              QStringLiteral("VNDADFIT, GRLAFAVE"),
                              QStringLiteral("VNDANFTR.ANFTR_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM "
                                             " AND VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"));
}

QString frmConVQNfP::sqlConsultaProdutos() const {
    return consultaMovimentos(QStringLiteral("ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME"),
                              QStringLiteral("ENGAITCD"), QStringLiteral("VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
}

// A lot moved under two products appears twice, once with each product's description, because
// DISTINCT covers the pair.
QString frmConVQNfP::sqlConsultaLotes() const {
    return consultaMovimentos(QStringLiteral("VNDANFTR.ANFTR_LOTE AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME"),
                              QStringLiteral("ENGAITCD"), QStringLiteral("VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
}

// Reads the box again rather than taking a flag, so the query always matches the grid
// MontaConsulta has just rebuilt.
QString frmConVQNfP::SqlConsulta() const {
    const bool detalhado = chkTodos->isChecked();
    QString s = QStringLiteral(
        "SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, ENGAITCD.AITCD_COD_ITEM AS CODITEM, "
        "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, VNDANFTR.ANFTR_LOTE AS LOTE, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, ");
    // These four fields must also appear in the GROUP BY added at the end. Adding one here without
    // the other makes the query invalid.
    if (detalhado)
        s += QStringLiteral("VNDANFTR.ANFTR_EMPRESA AS EMPRESA, VNDANFTR.ANFTR_UNIDADE AS UNIDADE, "
                            "VNDANFTR.ANFTR_NUM_NOTA AS NUM_NOTA, VNDANFTR.ANFTR_DATA AS DATAEXP, ");
    // One sum per group: in the summary, every invoice of a family, product, lot and customer is
    // added together.
    s += QStringLiteral("SUM(ANFTR_QTD_ESTOQUE) AS QTDEXP "
                        " FROM VNDANFTR, VNDANFCD, VNDADFIT, ENGAITCD, SUPAEMPR, PERMISSAOVQ ");
    s += filtroMovimentos();
    s += faixaDataSql(QStringLiteral("VNDANFTR.ANFTR_DATA"), ParExpedicao);
    // The lot, product and family ranges use the values typed into their fields; the date range
    // above goes through its pair.
    s += QStringLiteral(" AND ") + faixaDigitadaSql(QStringLiteral("VNDANFTR.ANFTR_LOTE"), "txtLoteInicial", "txtLoteFinal") +
         QStringLiteral(" AND VNDANFTR.ANFTR_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                        " AND VNDANFTR.ANFTR_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                        " AND VNDANFTR.ANFTR_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                        " AND VNDANFTR.ANFTR_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
                        " AND VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ") +
         faixaDigitadaSql(QStringLiteral("ENGAITCD.AITCD_COD_ITEM"), "txtProdutoInicial", "txtProdutoFinal") +
         QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM AND ") +
         faixaDigitadaSql(QStringLiteral("VNDADFIT.ADFIT_FAM_VENDA"), "txtFamiliaInicial", "txtFamiliaFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO AND ") +
         condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA"));
    s += QStringLiteral(" GROUP BY VNDADFIT.ADFIT_FAM_VENDA, ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                        "VNDANFTR.ANFTR_LOTE, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV ");
    if (detalhado)
        s += QStringLiteral(" , VNDANFTR.ANFTR_EMPRESA, VNDANFTR.ANFTR_UNIDADE, VNDANFTR.ANFTR_NUM_NOTA, VNDANFTR.ANFTR_DATA ");
    // Sorts by family, product and lot, the first, second and fourth columns.
    s += QStringLiteral(" ORDER BY 1,2,4 ");
    return s;
}

// The steps run in order: the grid layout first, then the line settings, IniciaGrade and the fill.
// Each query can switch between the two layouts.
void frmConVQNfP::MontaConsulta() {
    const bool detalhado = chkTodos->isChecked();
    redefineGrade(colunas(detalhado), 1);
    defineReservaLinhas(detalhado ? 3 : 1);
    defineLinhasRegistro(detalhado ? 3 : 0);
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    // An empty result leaves one blank line and returns before temDados(true).
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int l = NovaLinha();
        // Writes every column bound to a field. Quantidade is written right after, with the sign
        // of the sum reversed: a sum of -12 shows as 12.
        EscreveCampos(l, rs);
        // Goods leaving are negative movements.
        EscreveValor(l, ColQuantidade, -numeroDe(ConverteNumero(rs.field(QStringLiteral("QTDEXP")).toDouble())));
    }
    // Reached only when at least one row was written.
    temDados(true);
}

void frmConVQNfP::LimpaExtras() {
    // Ticked without a query: its click is in check-only mode.
    verificando_ = true;
    // Toggles only if the box was unticked. The flag set just before makes the handler return
    // without querying.
    chkTodos->setChecked(true);
    verificando_ = false;
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNfP::CabecalhoImpressao() {
    // The filter summaries are printed the same way in both layouts; only the column headings
    // change.
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PRODUTOS/LOTES EXPEDIDOS");
    c.filtros = {{{1, resumoFiltro(ParEmpresa)},
                  {24, resumoFiltro(ParUnidade)},
                  {60, resumoFiltro(ParExpedicao, true)},
                  {111, resumoFiltro(ParFamilia)}},
                 {{60, resumoFiltro(ParProduto)}, {111, resumoFiltro(ParLote)}}};
    // Detailed headings take two lines, matching the description printed under the product. The
    // summary keeps everything on one line.
    if (chkTodos->isChecked())
        c.titulosColunas = {{{1, QStringLiteral("FAMÍLIA    PRODUTO                                             LOTE            "
                                                "CLIENTE                      EM UNIDADE  NRO.NF     EXPEDIÇÃO     QUANTIDADE")}},
                            {{1, QStringLiteral("           DESCRIÇÃO")}}};
    else
        c.titulosColunas = {{{1, QStringLiteral("FAMÍLIA    PRODUTO          DESCRIÇÃO                                          "
                                                "LOTE            CLIENTE                                           QUANTIDADE")}}};
    return c;
}

} // namespace consultaexp
