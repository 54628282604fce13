/*
 * Lists outgoing invoices that have no exit date and no send record, grouped by carrier, and
 * prints them one page per carrier. The declaration fixes the filters, the 25 grid columns and two
 * header rows. MontaConsulta walks SqlConsulta's rows in carrier order and writes a header row,
 * the accepted invoice rows and a total row for each carrier, each with a text key in ColOrdem.
 * AposConsulta then sorts the grid on that key once. CorpoRelatorio reads the sorted grid back,
 * telling the row kinds apart by which cells are empty. It loads customer observations into
 * observacoes_ before printing, and BuscaObsEntrega reads from that cache first.
 */
#include "queries/expedition/frmConVQRom.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/FiltroEndereco.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Volumes.h"
#include "platform/Database.h"

namespace consultaexp {

using namespace core;

namespace {

// Positions of the filter pairs in declaracao's d.filtros, in the same order, so ParEmissao (4) is
// the emission date range that faixaDataSql and resumoFiltro read. Reordering either list breaks
// the other.
enum Par { ParEmpresa, ParUnidade, ParTipo, ParTransp, ParEmissao, ParUf, ParMunicipio, ParNota };

// The total row's key closes its carrier: above every address and customer.
const QString kFimTransportadora =
    QStringLiteral("99999999") + QString(61, QLatin1Char('Z')) + QStringLiteral("99999");

// Second header row of the value column: "Valor (" plus the default currency with trailing blanks
// removed, then ")".
QString tituloValor() { return QStringLiteral("Valor (") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')'); }

// The 17 visible columns, listed in Coluna order from ColEmpresa (0) to ColValor (16). Columns
// given a field name through lidaDe are tied to that recordset field. CEP, UF, city and bairro
// have none, because MontaConsulta takes them from the address filter.
std::vector<ColunaGrade> colunas() {
    using plat::AlinhaCentro;
    using plat::AlinhaDireitaCentro;
    using plat::AlinhaEsquerdaCentro;
    using C = frmConVQRom;
    // The figures write their hidden keys (the export carries them).
    const auto numero = [](const char* titulo, int decimais, int chave) {
        ColunaGrade c = coluna("", titulo, AlinhaDireitaCentro);
        c.formato = Formato::Numero;
        c.decimais = decimais;
        // Sorting on a figure uses its hidden key column, not the formatted text.
        c.chaveOrdem = chave;
        return c;
    };
    ColunaGrade emissao = coluna("", "Emissão", AlinhaCentro);
    emissao.amostra = QStringLiteral("99/99/9999");
    emissao.formato = Formato::Data;
    // Dates sort on the hidden ColDataChave.
    emissao.chaveOrdem = frmConVQRom::ColDataChave;
    std::vector<ColunaGrade> c = {
        lidaDe(coluna("", "Emp", AlinhaEsquerdaCentro), "EMPRESA"),
        lidaDe(coluna("", "Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita), "UNIDADE"),
        lidaDe(coluna("", "Número NFF", AlinhaEsquerdaCentro), "NUM_NOTA"),
        lidaDe(emissao, "DATA_EMISSAO"),
        lidaDe(coluna("", "", AlinhaCentro), "TIPO_CLIENTE"),
        lidaDe(coluna("", "", AlinhaEsquerdaCentro), "CLIENTE"),
        lidaDe(coluna("", "Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita), "NOME_CLIENTE"),
        lidaDe(coluna("", "Rota", AlinhaEsquerdaCentro, Medida::AparadoDireita), "ROTA_ENTREGA"),
        coluna("", "CEP", AlinhaEsquerdaCentro),
        coluna("", "UF", AlinhaCentro),
        coluna("", "Municipio", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("", "Bairro", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        numero("Qtde", 0, C::ColQtdeChave),
        numero("Volumes", 0, C::ColVolumesChave),
        numero("Peso Bruto", 3, C::ColPesoChave),
        numero("Cubagem", 3, C::ColCubagemChave),
        numero("", 2, C::ColValorChave),
    };
    // Header row 0 names the group above the customer: the same column holds the carrier's name on
    // header and total rows.
    c[frmConVQRom::ColNome].titulos[0] = QStringLiteral("Transportadora");
    c[frmConVQRom::ColValor].titulos[1] = tituloValor();
    // Pads the list out to NumColunas (25) with hidden columns ColDataChave through ColOrdem,
    // under two header rows.
    return completaComOcultas(std::move(c), frmConVQRom::NumColunas, 2);
}

DefinicaoConsulta declaracao() {
    // The two trailing numbers and "34" are passed through as given.
    DefinicaoConsulta d = definicaoListagem({QStringLiteral("frmConVQRom"), QStringLiteral("Romaneio de Carga de NFF por Transportadora"),
                                              QStringLiteral("34"), 15240, 9000},
                                             QStringLiteral("mnuConVQRom"));

    // F2 on the carrier type box lists carriers.
    ParFiltro tipo = parTipoTransportadora();
    tipo.buscaParceiro = BuscaTransportadoras;
    ParFiltro nota = parNotaSaida("Consulta Ordens de Expedição");
    // F2 on the invoice boxes runs sqlConsultaNotas on this form.
    nota.sqlConsulta = [](const frmConVQRom& f) { return f.sqlConsultaNotas(); };

    d.filtros = {parEmpresa(),
                 parUnidade(),
                 tipo,
                 parTransportadora(),
                 parDatas("Emissão", "txtInicial", "txtFinal",
                          "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO"),
                 parUF(),
                 parMunicipio(),
                 nota};
    // colunasFixas 7 keeps ColEmpresa through ColNome (0 to 6) in place while scrolling sideways.
    d.colunas = colunas();
    d.linhasCabecalho = 2;
    d.colunasFixas = 7;
    d.minimoLinhasExportacao = 3;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão do Romaneio");
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. F2-Copia seleção");
    d.reservaLinhas = 10;
    return d;
}

// The carriers of the list's rows, in their order; the rows left where they were.
std::vector<std::pair<QString, QString>> transportadorasDaLista(plat::Recordset& rs) {
    // Consecutive repeats collapse into one entry. Because SqlConsulta orders by carrier first,
    // each carrier appears once: rows 12, 12, 40 give (T,12), (T,40). The recordset is put back on
    // its starting row, so MontaConsulta can still walk it from the top.
    const int inicio = rs.row();
    std::vector<std::pair<QString, QString>> t;
    for (; !rs.eof(); rs.moveNext())
        if (const QString c = rs.text(QStringLiteral("TRANSPORTADORA")); t.empty() || t.back().second != c)
            t.emplace_back(QStringLiteral("T"), c);
    rs.setRow(inicio);
    return t;
}

// The 0x1f separator keeps the type/code boundary unambiguous: "A"+"BC" and "AB"+"C" give
// different keys.
QString chaveCliente(const QString& tipo, const QString& codigo) { return tipo + QChar(0x1f) + codigo; }

// "##,###,##0.000" and its hidden key "#######0.000".
QString formato(double v, int decimais) { return formataNumero(v, decimais); }
// The hidden sort key is the same formatted text with every '.' taken out.
QString chave(double v, int decimais) { return formataNumero(v, decimais).remove(QLatin1Char('.')); }

} // namespace

frmConVQRom::frmConVQRom(QWidget* parent) : ListaNotas(declaracao(), ColUf, ColQtde, parent) {}

// Aliases CODIGO and NOME are the two columns the F2 dialog shows. Newest emission comes first,
// then the lowest number.
QString frmConVQRom::sqlConsultaNotas() const {
    return QStringLiteral("SELECT ANFCD_NUM_NOTA AS CODIGO, ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("VNDANFCD.ANFCD_")) +
           QStringLiteral("   AND  VNDANFCD.ANFCD_TIPO_NOTA = 'S'   AND ") +
           existeStatusPermitido(kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                 QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
           QStringLiteral("  AND  ") + condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// One row per invoice, from the GROUP BY: NUMITENS counts distinct products and VALORMERC sums the
// line values. ORDER BY 1 keeps each carrier's invoices together, which MontaConsulta's inner loop
// depends on.
QString frmConVQRom::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT       VNDANFCD.ANFCD_TRANSP             AS TRANSPORTADORA, "
        "VNDANFCD.ANFCD_EMPRESA            AS EMPRESA, "
        "VNDANFCD.ANFCD_UNIDADE            AS UNIDADE, "
        "VNDANFCD.ANFCD_NUM_NOTA           AS NUM_NOTA, "
        "VNDANFCD.ANFCD_DATA_EMISSAO       AS DATA_EMISSAO, "
        "VNDANFCD.ANFCD_TIPO_EMPR          AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE            AS CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV         AS NOME_CLIENTE, "
        "VNDAEMDF.AEMDF_ROTA_ENTREGA       AS ROTA_ENTREGA, "
        "VNDANFCD.ANFCD_END_ENTR           AS END_ENTR,"
        "COUNT(DISTINCT VNDANFLN.ANFLN_PRODUTO) AS NUMITENS, "
        "SUM(VNDANFLN.ANFLN_VALOR_LINHA)   As VALORMERC "
        " FROM VNDANFCD, VNDANFLN, SUPAEMPR, VNDAEMDF, PERMISSAOVQ ");
    // The number, carrier type and carrier code bounds come from the filter boxes. Only invoices
    // whose exit date is still '00000000' qualify.
    s += QStringLiteral("WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("VNDANFCD.ANFCD_")) +
         QStringLiteral("  AND  VNDANFCD.ANFCD_TIPO_NOTA    = 'S' "
                        " AND  VNDANFCD.ANFCD_NUM_NOTA    >= ") +
         literal("txtNFFInicial") + QStringLiteral("  AND  VNDANFCD.ANFCD_NUM_NOTA    <= ") + literal("txtNFFFinal") +
         QStringLiteral("  AND  VNDANFCD.ANFCD_TIPO_TRANSP >= ") + literal("txtTipoEmpresaInicial") +
         QStringLiteral("  AND  VNDANFCD.ANFCD_TRANSP      >= ") + literal("txtCódigoEmpresaInicial") +
         QStringLiteral("  AND  VNDANFCD.ANFCD_TIPO_TRANSP <= ") + literal("txtTipoEmpresaFinal") +
         QStringLiteral("  AND  VNDANFCD.ANFCD_TRANSP      <= ") + literal("txtCódigoEmpresaFinal") +
         QStringLiteral("  AND  VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' ");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += QStringLiteral("  AND ") +
         existeStatusPermitido(kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                               QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
    s += QStringLiteral(" AND  VNDANFCD.ANFCD_TIPO_EMPR    = SUPAEMPR.AEMPR_TIPO "
                        " AND  VNDANFCD.ANFCD_CLIENTE      = SUPAEMPR.AEMPR_CODIGO "
                        " AND  VNDANFCD.ANFCD_TIPO_EMPR    = VNDAEMDF.AEMDF_TIPO "
                        " AND  VNDANFCD.ANFCD_CLIENTE      = VNDAEMDF.AEMDF_CODIGO "
                        " AND  VNDANFCD.ANFCD_EMPRESA      = VNDANFLN.ANFLN_EMPRESA "
                        " AND  VNDANFCD.ANFCD_UNIDADE      = VNDANFLN.ANFLN_UNIDADE "
                        " AND  VNDANFCD.ANFCD_TIPO_NOTA    = VNDANFLN.ANFLN_TIPO_NOTA "
                        " AND  VNDANFCD.ANFCD_NUM_NOTA     = VNDANFLN.ANFLN_NUM_NOTA "
                        " AND  ");
    s += condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"));
    // Leaves out invoices that already have a row in InfoEnvioNF.
    s += QStringLiteral(" AND NOT EXISTS (SELECT * FROM InfoEnvioNF "
                        " WHERE InfoEnvioNF.EMPRESA   = VNDANFCD.ANFCD_EMPRESA "
                        "  AND  InfoEnvioNF.UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                        "  AND  InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                        "  AND  InfoEnvioNF.NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA) "
                        " GROUP BY VNDANFCD.ANFCD_TRANSP, VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, "
                        "VNDANFCD.ANFCD_NUM_NOTA,  "
                        "          VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, "
                        "          SUPAEMPR.AEMPR_NOME_ABREV, VNDAEMDF.AEMDF_ROTA_ENTREGA, VNDANFCD.ANFCD_END_ENTR "
                        " ORDER BY 1,5,2,3,4 ");
    return s;
}

// Each carrier yields a header row (code and name, no invoice, no figures), one row per accepted
// invoice, and a total row (figures, no invoice). CorpoRelatorio relies on exactly these
// empty-cell patterns.
void frmConVQRom::MontaConsulta() {
    IniciaGrade();
    // Row 0 names the groups: the carrier stands above the customers.
    FiltroEndereco filtro = filtroEndereco();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    int notas = 0;
    // Built from the open recordset before the walk, then looked up per row with de(rs).
    const VolumesDasNotas volumesDasNotas(rs);
    ParceirosLidos parceiros;
    // All carrier names are read in one go before the loop rather than one query per carrier.
    parceiros.leNomes(transportadorasDaLista(rs), QStringLiteral("A"));
    while (!rs.eof()) {
        const QString transp = rs.text(QStringLiteral("TRANSPORTADORA"));
        const QString nome = aparaDireita(parceiros.nome(QStringLiteral("T"), transp, QStringLiteral("A")));
        const int cabecalho = NovaLinha();
        Escreve(cabecalho, ColCodigo, transp, Negrito, -1, QStringLiteral("     ") + transp);
        Escreve(cabecalho, ColNome, nome, Negrito, -1, QStringLiteral("     ") + nome);
        // The bare carrier code is a prefix of every invoice key of that carrier, so it sorts
        // first. For carrier "000123", the header key "000123" comes before "000123" plus CEP,
        // bairro, etc.
        Escreve(cabecalho, ColOrdem, transp);
        int doTransp = 0;
        double volumes = 0, peso = 0, cubagem = 0, valorTotal = 0;
        // The continue below still runs moveNext, so rejected rows are skipped, not repeated.
        for (; !rs.eof() && rs.text(QStringLiteral("TRANSPORTADORA")) == transp; rs.moveNext()) {
            const QString tipo = rs.text(QStringLiteral("TIPO_CLIENTE"));
            const QString cliente = rs.text(QStringLiteral("CLIENTE"));
            // aceita checks the delivery address against the UF and city ranges. The filter's
            // cep(), bairro() and cidade() then describe this row, so they are read only after it.
            if (!filtro.aceita(tipo, cliente, rs.text(QStringLiteral("END_ENTR"))))
                continue;
            const VolumesNota v = volumesDasNotas.de(rs);
            const double valorNota = numeroDe(ConverteNumero(rs.field(QStringLiteral("VALORMERC")).toDouble()));
            volumes += v.volumes;
            peso += v.pesoBruto;
            cubagem += v.cubagem;
            valorTotal += valorNota;
            // doTransp counts this carrier's written rows, notas all of them.
            ++doTransp;
            ++notas;
            const QString cep = filtro.cep();
            const int l = NovaLinha();
            EscreveCampos(l, rs);
            Escreve(l, ColCep, FormataCep(cep));
            escreveNota(l, filtro, v);
            EscreveValor(l, ColValor, valorNota);
            Escreve(l, ColCepChave, cep);
            // Byte for byte as read: the grid sorts on it once the fill ends.
            Escreve(l, ColOrdem, transp + cep + filtro.bairro() + filtro.cidade() + tipo + cliente);
        }
        // The rows were already consumed, so continue moves straight on to the next carrier and
        // writes no total row.
        if (doTransp == 0) {
            // Every invoice of the carrier lay outside the UF and city ranges.
            grdconsulta->RemoveItem(cabecalho);
            continue;
        }
        // The total key, carrier plus kFimTransportadora, sorts after all of that carrier's
        // invoice keys and before the next carrier's header.
        const int t = NovaLinha();
        Escreve(t, ColCodigo, transp, Negrito, -1, QStringLiteral("     ") + transp);
        Escreve(t, ColNome, nome, Negrito, -1, QStringLiteral("     ") + nome);
        const auto soma = [&](int coluna, const QString& texto) {
            Escreve(t, coluna, texto, Negrito, -1, QStringLiteral("999") + texto);
        };
        // The displayed totals use the same decimals as the columns: 0 for volumes, 3 for weight
        // and cubage, 2 for value.
        soma(ColVolumes, formato(volumes, 0));
        soma(ColPeso, formato(peso, 3));
        soma(ColCubagem, formato(cubagem, 3));
        soma(ColValor, formato(valorTotal, 2));
        Escreve(t, ColVolumesChave, chave(volumes, 0));
        Escreve(t, ColPesoChave, chave(peso, 3));
        Escreve(t, ColCubagemChave, chave(cubagem, 3));
        Escreve(t, ColValorChave, chave(valorTotal, 2));
        Escreve(t, ColOrdem, transp + kFimTransportadora);
    }
    // With no invoice at all, a blank row keeps the grid non-empty and temDados reports nothing to
    // print or export.
    if (notas == 0)
        LinhaEmBranco();
    temDados(notas > 0);
}

// More than two rows under two fixed rows means at least one data row exists. After sorting, the
// cursor goes to the first data row, column 0.
void frmConVQRom::AposConsulta() {
    // Once, at the end: within a carrier the invoices follow their delivery
    // address, then their customer.
    if (grdconsulta->Rows() > 2 && grdconsulta->FixedRows() == 2) {
        grdconsulta->ordena(ColOrdem, false, plat::TipoOrdem::Texto);
        grdconsulta->setRow(2);
        grdconsulta->setCol(0);
    }
}

// --- The printout ------------------------------------------------------------------------

void frmConVQRom::leObservacoes(const std::vector<std::pair<QString, QString>>& clientes) {
    // The cache is refilled for each printout and cleared again at the end of CorpoRelatorio.
    observacoes_.clear();
    // The customers are queried in blocks per type. lista is the condition text that follows
    // AEMDF_CODIGO.
    parceirosEmBlocos(clientes, [this](const QString& tipo, const QString& lista) {
        // Of a customer with several, the first in order, as one read alone gives.
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMDF_CODIGO AS CODIGO, AEMDF_OBS_ENTR AS OBSERVACAO FROM VNDAEMDF WHERE AEMDF_TIPO = ") +
            literalTexto(tipo) + QStringLiteral(" AND AEMDF_CODIGO ") + lista + QStringLiteral(" ORDER BY 2 "));
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = chaveCliente(tipo, rs.text(QStringLiteral("CODIGO")));
            // ORDER BY 2 sorts by observation text, so the first one seen is kept. For
            // observations "B" and "A" of one code, "A" stays.
            if (!observacoes_.contains(k))
                observacoes_.insert(k, rs.text(QStringLiteral("OBSERVACAO")));
        }
    });
}

// A cache hit, even an empty observation, returns without a query. A customer missing from the
// cache costs one query on every call.
QString frmConVQRom::BuscaObsEntrega(const QString& tipo, const QString& codigo) {
    if (const auto it = observacoes_.constFind(chaveCliente(tipo, codigo)); it != observacoes_.constEnd())
        return it.value();
    try {
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMDF_OBS_ENTR AS OBSERVACAO FROM  VNDAEMDF WHERE VNDAEMDF.AEMDF_TIPO   = ") +
            literalTexto(tipo) + QStringLiteral("  AND  VNDAEMDF.AEMDF_CODIGO = ") + literalTexto(codigo) +
            QStringLiteral("  ORDER BY 1 "));
        if (!rs.eof())
            return rs.text(QStringLiteral("OBSERVACAO"));
    } catch (const std::exception&) {
        // The observation only adds to the printout: without it the list goes on.
    }
    return QString();
}

// The carrier text in filtros[0][0] is only a placeholder: CorpoRelatorio rewrites it for each
// carrier. The numbers are print column offsets.
CabecalhoRelatorio frmConVQRom::CabecalhoImpressao() {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("ROMANEIO DE CARGA DE NFF POR TRANSPORTADORA");
    c.filtros = {
        {{1, QStringLiteral("TRANSPORTADORA: ")}, {89, resumoFiltro(ParEmissao)}},
        {{23, resumoFiltro(ParEmpresa)}, {50, resumoFiltro(ParUnidade)}, {89, resumoFiltro(ParNota)}},
        {{23, FiltroFaixa(QStringLiteral("MUNICÍPIO"), v("txtMunicipioInicial"), v("txtMunicipioFinal"))},
         {108, FiltroFaixa(QStringLiteral("UF"), v("txtUFInicial"), v("txtUFFinal"))}},
    };
    // Right-aligned into 17 characters to sit over the value column, which prints at offset 140
    // with width 16.
    const QString valorTitulo = QStringLiteral("VALOR (") + aparaDireita(BuscaMoedaPadrao()) + QLatin1Char(')');
    c.titulosColunas = {
        {{1, completaBrancos(QStringLiteral("CLIENTE                      ROTA ENTR. CEP       UF CIDADE                         BAIRRO"),
                             155)}},
        {{1, QStringLiteral("                                        EMPRESA              NOTA FISCAL EMISSÃO        "
                            "UNIDADES       VOLUMES    PESO BRUTO       CUBAGEM") +
                 AlinhaDireita(valorTitulo, 17)}},
    };
    return c;
}

// Two passes over the grid rows below the two header rows. The first collects carriers and
// customers so their names and observations are read ahead; the second prints.
void frmConVQRom::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    const auto celula = [&g](int l, int c) { return g.TextMatrix(l, c); };
    const auto aparado = [&g](int l, int c) { return g.TextMatrix(l, c).trimmed(); };
    // Weights and cubage print whole: the grid's text read in the locale.
    const auto inteiro = [](const QString& texto) {
        double v = 0;
        try {
            // Text that cannot be read prints as 0, not aborting the printout.
            v = numeroLocale(texto);
        } catch (const std::exception&) {
        }
        return formataNumero(v, 0);
    };
    // What the rows print of their carriers, customers and companies, each read once.
    std::vector<std::pair<QString, QString>> transportadoras, clientes;
    for (int l = 2; l < g.Rows(); ++l) {
        // Skips the blank row MontaConsulta writes when nothing was found.
        if (aparado(l, ColCodigo).isEmpty())
            continue;
        // Header and total rows have no invoice number. Both count as carrier rows, while invoice
        // rows supply the customer's type and code.
        if (aparado(l, ColNota).isEmpty())
            transportadoras.emplace_back(QStringLiteral("T"), celula(l, ColCodigo));
        else
            clientes.emplace_back(celula(l, ColTipoCliente), celula(l, ColCodigo));
    }
    ParceirosLidos parceiros;
    parceiros.leNomes(transportadoras, QStringLiteral("R"));
    leObservacoes(clientes);
    QHash<QString, QString> empresas;
    QString transpAtual;
    QString ultimoCliente;
    for (int l = 2; l < g.Rows(); ++l) {
        r.Passo([&] {
            const bool semNota = aparado(l, ColNota).isEmpty();
            const bool temCodigo = !aparado(l, ColCodigo).isEmpty();
            const bool temVolumes = !aparado(l, ColVolumes).isEmpty();
            const bool cabecalho = temCodigo && semNota && !temVolumes;
            const bool total = temCodigo && temVolumes && semNota;
            // Only a header row for a new carrier starts a page. Its name is written into the page
            // header's first filter line before the page changes, so the new page shows it.
            if (cabecalho && celula(l, ColCodigo) != transpAtual) {
                transpAtual = celula(l, ColCodigo);
                // Every carrier's list opens with its first customer's line.
                ultimoCliente.clear();
                const QString nome = parceiros.nome(QStringLiteral("T"), transpAtual, QStringLiteral("R"));
                r.cabecalho().filtros[0][0].texto = QStringLiteral("TRANSPORTADORA: ") + transpAtual + QLatin1Char('-') + nome;
                if (r.contador() == 9999)
                    r.QuebraPagina(0);
                else
                    r.NovaPagina();
            }
            // Runs for header rows too, before they return without printing.
            r.QuebraPagina(10);
            if (cabecalho)
                return;
            // Weight and cubage print whole; volumes and value print as the grid shows them.
            if (total) {
                r.ImprimeLinha({{23, QStringLiteral("TOTAL")},
                                {98, AlinhaDireita(celula(l, ColVolumes), 13)},
                                {112, AlinhaDireita(inteiro(celula(l, ColPeso)), 13)},
                                {126, AlinhaDireita(inteiro(celula(l, ColCubagem)), 13)},
                                {140, AlinhaDireita(celula(l, ColValor), 16)}});
                return;
            }
            const QString tipo = celula(l, ColTipoCliente);
            const QString codigo = celula(l, ColCodigo);
            // A customer's second delivery address gets its own line.
            const QString cliente = tipo + codigo + celula(l, ColCepChave) + celula(l, ColBairro) + celula(l, ColCidade);
            if (cliente != ultimoCliente) {
                ultimoCliente = cliente;
                r.ImprimeLinha({{1, tipo + QLatin1Char('-') + codigo},
                                {9, celula(l, ColNome)},
                                {30, celula(l, ColRota)},
                                {41, celula(l, ColCep)},
                                {51, celula(l, ColUf)},
                                {54, celula(l, ColCidade)},
                                {85, celula(l, ColBairro)}});
                // When there is no observation, one line is still counted, so every customer block
                // counts two lines.
                const QString obs = aparaDireita(BuscaObsEntrega(tipo, codigo));
                if (!obs.trimmed().isEmpty())
                    r.ImprimeLinha({{7, QStringLiteral("OBSERVAÇÃO DO CLIENTE: ") + obs}});
                else
                    r.ContaLinhas(1);
            }
            const QString empresa = celula(l, ColEmpresa);
            // Each company's name is looked up once per printout and then served from empresas.
            r.ImprimeLinha({{41, lidoUmaVez(empresas, empresa, [&] { return BuscaNomeEmpresa(QString(), empresa); })},
                            {62, celula(l, ColNota)},
                            {73, celula(l, ColEmissao)},
                            {84, AlinhaDireita(celula(l, ColQtde), 13)},
                            {98, AlinhaDireita(celula(l, ColVolumes), 13)},
                            {112, AlinhaDireita(inteiro(celula(l, ColPeso)), 13)},
                            {126, AlinhaDireita(inteiro(celula(l, ColCubagem)), 13)},
                            {140, AlinhaDireita(celula(l, ColValor), 16)}});
            // The receipt block under every invoice: two blank lines, a 91-character signature
            // rule, its caption and two more blank lines.
            r.ImprimeLinha();
            r.ImprimeLinha();
            r.ImprimeLinha({{65, QString(91, QLatin1Char('_'))}});
            r.ImprimeLinha({{71, QStringLiteral("DATA/HORA RECEBIMENTO                                    ASSINATURA")}});
            r.ImprimeLinha();
            r.ImprimeLinha();
        });
    }
    // Clearing the cache means later BuscaObsEntrega calls go to the database again.
    observacoes_.clear();
}

} // namespace consultaexp
