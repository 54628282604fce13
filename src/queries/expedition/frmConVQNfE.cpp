/*
 * Lists outgoing invoices (type 'S', flag 'K') that have an exit date and no matching INFOENVIONF
 * row, on top of ListaNotas. declaracao() builds the filter pairs, columns and grid settings, and
 * hands them to the base constructor with the UF and quantity column indexes. The constructor then
 * places the totals under the grid. SqlConsulta builds the main query from the filter fields, two
 * lookup queries feed the F2 dialogs of the carrier and invoice pairs, and MontaConsulta fills the
 * grid through preencheNotas, writing each carrier's name as rows arrive. CabecalhoImpressao lays
 * the printed headings out at the same positions the columns print at.
 */
#include "queries/expedition/frmConVQNfE.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace consultaexp {

using namespace core;

namespace {

// Each value is the position of a pair in d.filtros, which lists the pairs in this same order:
// ParEmissao is 2, the emissao pair. Adding or moving a filter means changing both lists together,
// or faixaDataSql, faixaParceiroSql and resumoFiltro will read the wrong pair.
enum Par { ParEmpresa, ParUnidade, ParEmissao, ParSaida, ParTipoTransp, ParTransp, ParTipoCliente, ParCliente, ParUf,
           ParMunicipio, ParNota };

using plat::AlinhaCentro;
using plat::AlinhaEsquerdaCentro;

// Each invoice prints three lines and a blank one; a heading click sorts text
// columns in the grid's direction, dates and figures through their hidden keys
// the other way.
std::vector<ColunaGrade> colunas() {
    using C = frmConVQNfE;
    // The transport note holds the plate, its UF and an observation.
    const auto nota = [](const plat::Recordset& rs, int de, int n) { return rs.text(QStringLiteral("OBS_TRANSP")).mid(de, n); };
    // The entries follow frmConVQNfE::Coluna, indexes 0 to 13 (ColEmpresa to ColNomeCliente),
    // because those constants address grid columns elsewhere. MontaConsulta, for example, writes
    // ColNomeTransp, which is 7. Inserting an entry here shifts every later index.
    std::vector<ColunaGrade> c = {
        lidaDe(coluna("Emp"), "EMPRESA").imprime(1),
        lidaDe(coluna("Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita), "UNIDADE").imprime(4),
        lidaDe(coluna("Nº NF"), "NUM_NOTA").imprime(13),
        lidaDe(colunaData("Emissão", C::ColEmissaoChave), "DATA_EMISSAO").imprime(24),
        lidaDe(colunaData("Saída", C::ColSaidaChave), "DATA_ENTREGA").imprime(35),
        lidaDe(coluna("", AlinhaCentro), "TIPO_TRANSP"),
        lidaDe(coluna(""), "TRANSPORTADORA").imprime(24, 0, 1).depoisDe(C::ColTipoTransp),
        coluna("Transportadora").imprime(32, 0, 1), // written by the fill
        calculadaPor(coluna("Placa"), [nota](const plat::Recordset& rs) { return nota(rs, 0, 8); }).imprime(53, 0, 1),
        calculadaPor(coluna("UF"), [nota](const plat::Recordset& rs) { return nota(rs, 8, 2); }).imprime(62, 0, 1),
        calculadaPor(coluna("Observação"), [nota](const plat::Recordset& rs) { return aparaDireita(nota(rs, 10, 45)); })
            .imprime(65, 0, 1),
        lidaDe(coluna("", AlinhaCentro), "TIPO_CLIENTE"),
        lidaDe(coluna(""), "CLIENTE").imprime(24, 0, 2).depoisDe(C::ColTipoCliente),
        lidaDe(coluna("Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita), "NOME_CLIENTE").imprime(32, 0, 2),
    };
    // comEnderecoEVolumes adds the columns from ColUf onward. The 53 and 2 match the third heading
    // line, where UF stands at column 53 after CLIENTE.
    return comEnderecoEVolumes(std::move(c), 53, 2, C::ColQtdeChave, C::NumColunas);
}

// Runs before the form exists, so each lookup that needs the form takes it as a parameter (the
// sqlConsulta lambdas) instead of capturing this.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = definicaoListagem({QStringLiteral("frmConVQNfE"), QStringLiteral("Saída da Nota Fiscal"),
                                              QStringLiteral("35"), 15240, 9000},
                                             QStringLiteral("mnuConVQNfE"));

    // The exit pair below keeps the generic field names txtInicial and txtFinal. The field names
    // are what the pair is identified by, so they must stay as declared.
    ParFiltro emissao = parDatas("Emissão", "txtEmissaoInicial", "txtEmissaoFinal",
                                 "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                                 "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO");
    // The exit date, although the hints speak of the delivery.
    ParFiltro saida = parDatas("Saída", "txtInicial", "txtFinal", "Informe a data de entrega inicial. F2 - Consulta Calendário.",
                               "Informe a data de entrega final. F2 - Consulta Calendário.", "SAÍDA");
    ParFiltro transp = parTranspNota("Transportadoras em Notas Fiscais");
    // The carrier F2 list shows only type 'T' carriers on invoices still without confirmation, not
    // the whole partner table.
    transp.sqlConsulta = [](const frmConVQNfE& f) { return f.sqlConsultaTransportadoras(); };
    ParFiltro nota = parNotaSaida("Consulta Nota Fiscal");
    nota.sqlConsulta = [](const frmConVQNfE& f) { return f.sqlConsultaNotas(); };

    // The order here is the order of Par.
    d.filtros = {parEmpresa(), parUnidade(), emissao, saida, parTipoTranspNota(), transp, parTipoCliente(), parCliente(), parUF(),
                 parMunicipio(), nota};
    d.colunas = colunas();
    // The three frozen columns are Emp, Unidade and Nº NF, the key of an invoice.
    d.colunasFixas = 3;
    d.ordenaCabecalho = true;
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. F2-Copia seleção");
    // Four, to match the four printed lines of each invoice.
    d.reservaLinhas = 4;
    d.linhasRegistro = 4;
    return d;
}

} // namespace

// ColUf and ColQtde tell ListaNotas where the address and figure columns start. totais can only be
// placed once the base constructor has built the grid.
frmConVQNfE::frmConVQNfE(QWidget* parent) : ListaNotas(declaracao(), ColUf, ColQtde, parent) {
    totais.colocaSobGrade(*this);
}

// Unlike the carrier, which SqlConsulta compares field by field, the customer's type and code are
// passed to faixaParceiroSql together with their two pair positions.
QString frmConVQNfE::faixaCliente() const {
    return faixaParceiroSql(QStringLiteral("SUPAEMPR.AEMPR_TIPO"), QStringLiteral("SUPAEMPR.AEMPR_CODIGO"), ParTipoCliente,
                            ParCliente);
}

namespace {
// Starts with AND, so it can follow any condition. It keeps an invoice only while INFOENVIONF has
// no row with the same company, unit, type and number. The main query and both lookups append it,
// so F2 never offers an invoice the grid would leave out.
const QString kSemConfirmacao = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM INFOENVIONF WHERE INFOENVIONF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    " AND INFOENVIONF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND INFOENVIONF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    " AND INFOENVIONF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");
}

// The join with VNDANFLN keeps only invoices that have at least one line. It yields one row per
// line, and the GROUP BY below merges them back into one row per invoice.
QString frmConVQNfE::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_ENTREGA, "
        "VNDANFCD.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
        "VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
        "VNDANFCD.ANFCD_OBS_TRNS AS OBS_TRANSP "
        " FROM VNDANFCD, VNDANFLN, SUPAEMPR, PERMISSAOVQ ");
    // The '00000000' test drops invoices whose exit date was never filled in. The invoice number
    // range comes from txtNFFInicial and txtNFFFinal.
    s += QStringLiteral("WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("VNDANFCD.ANFCD_")) +
           QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_NUM_NOTA >= ") + literal("txtNFFInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_NUM_NOTA <= ") + literal("txtNFFFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND VNDANFCD.ANFCD_DATA_ENT_SAI <> '00000000' ");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), ParSaida);
    // Type and code are separate ranges, not one combined key. With types A to T and codes 00100
    // to 00200, code 00300 is excluded under every type, even though a combined key such as
    // A/00300 would sort between A/00100 and T/00200.
    s += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= ") + literal("txtTipoTranspInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP >= ") + literal("txtCódigoTranspInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP <= ") + literal("txtTipoTranspFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP <= ") + literal("txtCódigoTranspFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO ");
    s += faixaCliente();
    s += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = VNDANFLN.ANFLN_EMPRESA "
                        " AND VNDANFCD.ANFCD_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDANFCD.ANFCD_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA "
                        " AND VNDANFCD.ANFCD_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA AND ") +
         condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"));
    s += kSemConfirmacao;
    // Every selected column is listed, so grouping only removes the line duplicates and aggregates
    // nothing. ORDER BY 4,1,2,3 sorts by emission date, then company, unit and number.
    s += QStringLiteral(" GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, "
                        "VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, VNDANFCD.ANFCD_TIPO_TRANSP, "
                        "VNDANFCD.ANFCD_TRANSP, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, "
                        "SUPAEMPR.AEMPR_NOME_ABREV, VNDANFCD.ANFCD_END_ENTR, VNDANFCD.ANFCD_OBS_TRNS "
                        " ORDER BY 4,1,2,3 ");
    return s;
}

// DISTINCT gives one row per carrier code, however many invoices it serves.
QString frmConVQNfE::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE ") +
           faixaEmpresaUnidadeSql(QStringLiteral("VNDANFCD.ANFCD_")) +
           QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP = 'T' AND VNDANFCD.ANFCD_TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          " AND VNDANFCD.ANFCD_TRANSP = SUPAEMPR.AEMPR_CODIGO AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + kSemConfirmacao +
           QStringLiteral(" ORDER BY 1 ");
}

// NOME carries the exit date, so the F2 list shows the newest exits first and sorts ties by
// number.
QString frmConVQNfE::sqlConsultaNotas() const {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_ENT_SAI AS NOME "
                          "FROM VNDANFCD, PERMISSAOVQ WHERE ") +
           faixaEmpresaUnidadeSql(QStringLiteral("VNDANFCD.ANFCD_")) +
           QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + kSemConfirmacao +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

void frmConVQNfE::MontaConsulta() {
    // A few carriers serve many invoices: each name read once a query.
    ParceirosLidos parceiros;
    // The lambda runs once per record, with the grid line and the current row.
    preencheNotas(SqlConsulta(), totais, [&](int l, const plat::Recordset& rs) {
        // ColNomeTransp has no field of its own; this is the only place it is written.
        EscreveValor(l, ColNomeTransp,
                     aparaDireita(parceiros.nome(rs.text(QStringLiteral("TIPO_TRANSP")), rs.text(QStringLiteral("TRANSPORTADORA")),
                                                 QStringLiteral("A"))));
    });
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNfE::CabecalhoImpressao() {
    // Each filter row is a list of {print column, text} entries. The four columns 1, 38, 77 and
    // 120 keep the summaries aligned across rows.
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("SAÍDA DE NOTAS FISCAIS");
    c.filtros = {
        {{1, resumoFiltro(ParEmpresa)}, {38, resumoFiltro(ParUnidade)}, {77, resumoFiltro(ParEmissao, true)},
         {120, resumoFiltro(ParSaida, true)}},
        {{1, resumoFiltro(ParTransp)},
         {38, resumoParceiro(QStringLiteral("CLIENTE DE: "), ParTipoCliente, ParCliente)},
         {77, resumoFiltro(ParNota)},
         {120, resumoFiltro(ParUf)}},
        {{1, resumoFiltro(ParMunicipio)}},
    };
    // The headings sit where colunas() prints. EM at 1, UNIDADE at 4, NRO.NF at 13, EMISSÃO at 24
    // and SAÍDA at 35 match imprime(1), (4), (13), (24) and (35).
    c.titulosColunas = {
        {{1, QStringLiteral("EM UNIDADE  NRO.NF     EMISSÃO    SAÍDA                                                  "
                            "QTD. EM PRODUTOS       VOLUMES        PESO BRUTO           CUBAGEM")}},
        {{1, QStringLiteral("                       TRANSPORTADORA               PLACA    UF OBSERVAÇÃO")}},
        {{1, QStringLiteral("                       CLIENTE                      UF CIDADE                         BAIRRO")}},
    };
    return c;
}

} // namespace consultaexp
