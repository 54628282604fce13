#pragma once
// The filter pairs that several query and selection screens share word for
// word: company, unit, emission dates, UF and municipality, carrier, and the
// hidden partner-type pair that the partner search fills. A screen takes them
// and adds its own.

#include "core/frames/FrameConsulta.h"

namespace core {

// A text pair of `tamanho` characters, filled to that width.
ParFiltro declaraPar(const char* rotulo, const char* inicial, const char* final, int tamanho, Preenchimento p,
                     const char* padraoInicial, const char* padraoFinal, const char* mensagem, bool focoNoInicial,
                     const char* dicaInicial, const char* dicaFinal, const char* resumo);

// Company "00"-"99" and unit ""-"ZZZZZZZZ", with their code lookups; both
// refuse the focus while a query or printout runs.
ParFiltro parEmpresa();
ParFiltro parUnidade();
// A date pair (calendar on F2) with its order message.
ParFiltro parDatas(const char* rotulo, const char* inicial, const char* final, const char* dicaInicial,
                   const char* dicaFinal, const char* resumo,
                   const char* mensagem = "Data Final deve ser maior ou igual a data inicial");
// The delivery address's UF and municipality, refused on the final box.
ParFiltro parUF();
ParFiltro parMunicipio();
// A partner's hidden type pair (both "T" for carriers, "C" for customers),
// refused on `focoRecusa`.
ParFiltro parTipoOculto(const char* inicial, const char* final, const char* padrao, const char* mensagem,
                        const char* focoRecusa);

// The carrier of a document: its hidden partner type (always "T") and its
// code, compared together, with the partner search on F2; both refused on
// the initial code box.
ParFiltro parTipoTransportadora();
ParFiltro parTransportadora();
// A customer as the outgoing invoices name it: its type ("C" unless typed
// otherwise) and code pairs, compared together, with the partner search on F2.
ParFiltro parTipoCliente();
ParFiltro parCliente();
// The carrier of an outgoing invoice (txtTipoTranspInicial, hidden, always
// "T"; txtCódigoTranspInicial) whose lookup the screen gives: its hints end
// in "F2 - Consulta " and `consulta`.
ParFiltro parTipoTranspNota();
ParFiltro parTranspNota(const char* consulta);
// An outgoing invoice number range (txtNFFInicial, txtNFFFinal), the hints
// ending in "F2 - " and `consulta`; the screen gives the lookup's statement.
ParFiltro parNotaSaida(const char* consulta);
// The delivery route (txtRotaInicial, txtRotaFinal) with the routes' lookup.
ParFiltro parRota();
// An invoice number range (txtNFInicial, txtNFFinal) with its code lookup.
ParFiltro parNotaFiscal(const char* dicaInicial, const char* dicaFinal, const char* tituloConsulta);
// The emission dates of the selection screens.
ParFiltro parEmissao();
// The same pair with its boxes `larguraCaixa` twips wide.
ParFiltro comLargura(ParFiltro p, int larguraCaixa);

// The state and city lists of the UF and municipality pairs.
QString sqlConsultaUFs();
QString sqlConsultaMunicipios();

} // namespace core
