/*
 * Builds the screen that lists each CT-e with the invoices it covers and their expense components.
 * declaracao gives the ConsultaFreteCTe base its definition, columns and print header size;
 * MontaConsulta reads the expense rows for the current filters and lets montaLinhasDespesasCTe
 * write them into the grid through two callbacks, summing into totals_. A double-click works only
 * from the grid's text: a row with columns 1 and 2 filled opens that CT-e's observation, and an
 * invoice row opens the attachment of the nearest CT-e row above it. The printout reads each row
 * back from the same grid cells.
 */
#include "freight/reports/frmConVQNdfC.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "platform/Database.h"

namespace frete {

using namespace core;

namespace {

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = ConsultaFreteCTe::definicao({QStringLiteral("frmConVQNdfC"), u("Despesas de Frete de CT-e por NF-e"),
                                                      QStringLiteral("393"), 15240, 9000},
                                                     QStringLiteral("mnuConVQNdfC"), true);
    d.colunas = colunasDespesasCTe();
    d.colunaElastica = 7;
    d.dicaGrade = u("Consultando Despesas de Frete conforme parâmetros solicitados. Selecione a NF-e para consultar o anexo "
                    "do CT-e. Selecione o CT-e para consultar a observação. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 14;
    return d;
}

} // namespace

frmConVQNdfC::frmConVQNdfC(QWidget* parent) : ConsultaFreteCTe(declaracao(), parent) { colocaTotais(0); }

void frmConVQNdfC::MontaConsulta() {
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(sqlDespesasCTe(filtros()));
    SaidaDespesas saida;
    // Ignores the row type and copies all kColunasDespesasCTe cells into a new row; the returned
    // row number is what freteCTe later receives.
    saida.linha = [this](TipoLinhaDespesa, const CelulasDespesas& c) {
        const int l = NovaLinha();
        for (int k = 0; k < kColunasDespesasCTe; ++k)
            celula(l, k, c[size_t(k)]);
        return l;
    };
    // Writes a CT-e's freight into column 9 of a row already added, found by its number.
    saida.freteCTe = [this](int linha, const QString& frete) { celula(linha, 9, frete); };
    montaLinhasDespesasCTe(rs, saida, totais_);
    if (!totais_.dados) {
        // The headings and one blank row; nothing to print or export.
        NovaLinha();
        return;
    }
    temDados(true);
}

void frmConVQNdfC::aoDuploClique(int l) {
    const plat::Grade& g = *grdconsulta;
    // A cell holding only spaces counts as empty.
    const auto cheia = [&g](int r, int c) { return !g.TextMatrix(r, c).trimmed().isEmpty(); };
    if (cheia(l, 1) && cheia(l, 2)) {
        mostraObservacao(condicaoCTe(g.TextMatrix(l, 0), g.TextMatrix(l, 1), std::nullopt, g.TextMatrix(l, 2)));
        return;
    }
    // A row with column 1 filled but column 2 empty, or with column 3 empty, opens nothing.
    if (cheia(l, 1) || !cheia(l, 3))
        return;
    // The CT-e the invoice stands under: the nearest CT-e row above it.
    int cte = l - 1;
    // Walks upward and stops at LinhasCabecalho (3), so heading rows never match: for an invoice
    // at row 7 under a CT-e at row 5, rows 6 and then 5 are tried.
    while (cte >= LinhasCabecalho && !(cheia(cte, 1) && cheia(cte, 2)))
        --cte;
    if (cte < LinhasCabecalho)
        return;
    // Its key too: an invoice under several CT-e opens this one's file.
    abreAnexo(condicaoCTe(g.TextMatrix(cte, 0), g.TextMatrix(cte, 1), g.TextMatrix(l, 3), g.TextMatrix(cte, 2)));
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNdfC::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("DESPESAS DE FRETE DETALHADO ");
    const FiltrosFrete f = filtros();
    // Three header lines of filters, holding four, two and one range; dates go through
    // DataMascaraDigitos.
    c.filtros = {{{1, FiltroFaixa(QStringLiteral("EMPRESA"), f.empresaIni, f.empresaFim)},
                  {27, FiltroFaixa(QStringLiteral("UNIDADE"), f.unidadeIni, f.unidadeFim)},
                  {65, FiltroFaixa(QStringLiteral("NOTA FISCAL"), f.notaIni, f.notaFim)},
                  {111, FiltroData(u("EMISSÃO NFF"), DataMascaraDigitos(f.emissaoNfIni), DataMascaraDigitos(f.emissaoNfFim))}},
                 {{1, FiltroData(u("EMISSÃO CTE"), DataMascaraDigitos(f.emissaoCteIni), DataMascaraDigitos(f.emissaoCteFim))},
                  {45, FiltroFaixa(QStringLiteral("CHAVE CTE"), f.chaveIni, f.chaveFim)}},
                 {{1, FiltroFaixa(QStringLiteral("DESPESA"), f.despesaIni, f.despesaFim)}}};
    c.titulosColunas = titulosDespesasCTe();
    return c;
}

LinhasImpressao frmConVQNdfC::LinhasImpressas(int linha) {
    // Reads the same number of cells per row that MontaConsulta wrote.
    return linhasImpressasDespesasCTe(celulasLinha<kColunasDespesasCTe>(linha));
}

} // namespace frete
