#pragma once
// What the screens that select outgoing invoices share: the candidates'
// hint, the invoice row every one of their grids starts with, and the pieces
// of their statements.

#include "core/frames/Filtros.h"
#include "core/frames/ModImpressao.h"
#include "core/grade/PreencheGrade.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace plat {
class Grade;
class Recordset;
}

namespace core {

class ParceirosLidos;

inline const QString kDicaCandidatasNotas =
    QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para ordenação, duplo "
                   "click para selecionar. F2-Copia seleção");
inline const QString kNadaASelecionarNotas = QStringLiteral("Não há Notas Fiscais para selecionar.");

// The columns of the invoice row every grid of these screens starts with
// (celulasNota): company, unit, number, issue date (sorted as a number by
// its hidden key `chaveEmissao`), the carrier's type, code and name, the
// client's type, code and name, town and state.
std::vector<ColunaGrade> colunasNota(int chaveEmissao);
// A suite date shown "DD/MM/YYYY", centred, sorted as a number by its hidden
// key `chave`.
ColunaGrade colunaDataNota(const QString& titulo, int chave);
// "Nº de Itens" and "Peso Est.", right-aligned, sorted as numbers by the
// hidden keys `chave` and `chave` + 1.
std::vector<ColunaGrade> colunasItensPeso(int chave);

// The filters of an invoice selection, in their order: company, unit, issue
// dates, the carrier's hidden type and its code, and the invoice numbers
// `nota` (parNotaFiscal with the screen's hints and F2 statement); the boxes
// as wide as given.
enum ParNota { kParEmpresa, kParUnidade, kParEmissao, kParTipoTransportadora, kParTransportadora, kParNota };
struct LargurasNotas {
    int unidade, emissao, transportadora, nota;
};
std::vector<ParFiltro> filtrosNotas(const LargurasNotas& larguras, const ParFiltro& nota);

// The invoice of a record (EMPRESA, UNIDADE, NUM_NOTA, DATA_EMISSAO,
// TIPO_TRANSP, TRANSPORTADORA, TIPO_CLIENTE, CLIENTE, NOME_CLIENTE,
// END_ENTR_PEDIDO), with the carrier's name and the client's delivery
// address looked up (the address also lands in gCidade, gUf, gBairro, gCep),
// through `parceiros`: one per fill.
struct NotaLida {
    QString empresa, unidade, nota, emissao, tipoTransp, transp, nomeTransp, tipoCli, cliente, nomeCliente, endereco, cidade, uf;
};
NotaLida leNota(const plat::Recordset& rs, ParceirosLidos& parceiros);
// Its first cells: company, unit, number, issue date, carrier's type, code
// and name, client's type, code and name, town, state; the names without
// their trailing blanks (the carrier's as looked up when `aparaTransportadora`
// is false).
QStringList celulasNota(const NotaLida& n, bool aparaTransportadora = true);

// A grid row's invoice, its cells in celulasNota's order, shown in a detail
// screen: company, unit, number, the issue date's digits, the carrier's
// type, code and name.
class TelaNota;
void mostraNota(TelaNota& detalhe, const plat::Grade& g, int linha);

// A grid row printed, its cells in celulasNota's order: the invoice line
// (company at 1, unit at 4, number at 13, issue date at 24, the carrier as
// "type-code - name" at 35, then `depois`) and the client's line ("type-code
// - name" at 35, town at 101, state at 132). The names as the grid shows
// them, or, given `razoes`, the partners' registered legal names read
// through it (one per printout).
LinhaImpressao notaImpressa(const plat::Grade& g, int linha, const LinhaImpressao& depois = {}, ParceirosLidos* razoes = nullptr);
LinhaImpressao clienteImpresso(const plat::Grade& g, int linha, ParceirosLidos* razoes = nullptr);
// The column titles of those two lines, the invoice's with the items and
// weight figures.
inline const QString kTituloNotaImpressa = QStringLiteral(
    "EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA                                                                                NRO. ITENS    PESO ESTIMADO");
inline const QString kTituloClienteImpresso = QStringLiteral(
    "                                  CLIENTE                                                           MUNICÍPIO                      UF                      ");
// The header's column titles of a printout of such rows: the invoice's,
// `meio`, the client's.
LinhasImpressao titulosNotaImpressa(const LinhasImpressao& meio = {});
// A grid row printed as an invoice: the invoice line with `depois`, the lines
// `meio` and the client's line kept on one page with the blank line that
// ends the row; before that blank line the block `apos` gives once those
// lines are out, kept together on a page of its own when it does not fit
// (nothing when empty).
struct NotaImpressa {
    LinhaImpressao depois;
    LinhasImpressao meio;
    std::function<LinhasImpressao()> apos;
    ParceirosLidos* razoes = nullptr;
};
void imprimeNota(RelatorioFrame& r, const plat::Grade& g, int linha, const NotaImpressa& n);
// The printed summary of the filters (filtrosNotas): company at 1, unit at
// 25 and the issue dates `emissao` at 65; the carrier at 25 and the invoice
// numbers at 65.
LinhasImpressao filtrosNotasImpressos(const FiltrosDeclarados& filtros, const QString& emissao);
// `antes`, then the items and weight figures right-aligned to end at 138
// and 155.
LinhaImpressao itensPesoImpressos(const QString& itens, const QString& peso, LinhaImpressao antes = {});

// " WHERE ...": outgoing invoices of the company, unit and number ranges.
QString faixaNotasSql(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni, const QString& unidadeFim,
                      const QString& notaIni, const QString& notaFim);
// The same over a selection screen's shared boxes as they stand.
class FrameSelecao;
QString faixaNotasSql(const FrameSelecao& tela);
QString faixaTransportadoraSql(const FrameSelecao& tela);
// The invoice row's select list as leNota reads it: its key, issue date,
// carrier, client (SUPAEMPR) and delivery address; and the GROUP BY of the
// same columns, for statements that sum the invoice's lines.
extern const QString kColunasNotaSql;
extern const QString kAgrupaNotaSql;
// ", COUNT(...) AS NUMITENS, SUM(...) AS PESOEST": the items and estimated
// weight of the invoice's lines.
extern const QString kItensPesoSql;
// " AND ...": the client's row of SUPAEMPR; the invoice's lines (VNDANFLN)
// and their items (ENGAITCD).
extern const QString kClienteNotaSql;
extern const QString kItensNotaSql;
// " AND NOT EXISTS (...)": the invoice has no delivery confirmation.
extern const QString kSemEntregaSql;
// The carrier range compared type and code each on its own column, every
// value quoted.
QString faixaTransportadoraSql(const QString& tipoIni, const QString& codIni, const QString& tipoFim, const QString& codFim);
// " AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND
// PERMISSAOVQ.MATRICULA = <user>": only the companies granted to the user.
QString empresaPermitidaSql();
// " AND EXISTS (...)": the invoice's status is one the load function may
// handle in its company and unit.
QString statusRomaneioSql();
// The invoice numbers and issue dates of an F2 or F3 lookup: the outgoing
// invoices of the company and unit boxes as they stand, of the companies
// granted to the user, that meet `condicoes` (" AND ..."), the newest first.
QString sqlConsultaNotas(const FrameSelecao& tela, const QString& condicoes);

} // namespace core
