#pragma once
// The grouped item queries over one document header (an outgoing invoice or a
// packing order): the header's columns named once, and from them the ranges,
// the detail's conditions, the carrier and document lookups and the printed
// filter and column lines these queries share. A screen gives its statements'
// own tables and conditions and what it prints beyond the common lines.

#include "queries/orders/ItensAgrupados.h"

#include "core/frames/ModImpressao.h"
#include "core/servicos/Permissoes.h"

#include <functional>
#include <optional>

namespace ordens {

// The rows of an item's detail: their table, location (empty: lots alone),
// lot, quantity, company, unit, document number and item columns.
struct LinhasDetalhe {
    QString tabela, local, lote, quantidade;
    QString empresa, unidade, numero, produto;
};
// The reservations of a document's lines by location and lot: the table and
// its columns' prefix ("VNDANFRE.ANFRE_"), and the document number's column.
LinhasDetalhe linhasReserva(const QString& tabela, const QString& prefixo, const QString& numero);

// The statements of a query that reads its headers through every shared
// range. The main one: `selecao` (SELECT ... FROM), the company and unit
// ranges, the header's own `condicao`, then status, document, dates, carrier,
// customer and company access, `juncao` (its lines joined, and grouped) and
// the summary's order ending in `ordemItens`. An item's detail: the rows
// `detalhe` joined to the header by `juncaoDetalhe`, within the customer,
// dates, status and company access.
struct LeituraDocumentos {
    QString selecao, condicao, juncao, ordemItens;
    LinhasDetalhe detalhe;
    QString juncaoDetalhe;
};

// The header table and its columns, each qualified by the table; what the
// query admits of the headers; the titles the printout gives the columns.
struct ColunasDocumento {
    QString tabela;
    QString empresa, unidade, numero, emissao;
    QString tipoTransp, transp;
    QString tipoCliente, cliente, endereco;
    // The status column, which must hold a status `funcaoStatus` may show in
    // the document's company and unit (empty: any status).
    QString status;
    core::FuncaoStatus funcaoStatus{};
    // What else the F2 lists of carriers and documents ask of the headers,
    // before the status.
    QString condicaoListas;
    // The printed column titles: the document, the weight, the last column
    // (none: the value in the default currency) and the detail lines' title.
    QString tituloDocumento;
    core::CampoImpressao tituloPeso;
    std::optional<core::CampoImpressao> tituloUltimo;
    QString tituloDetalhe;
    // What an item whose detail finds nothing shows instead (empty: nothing).
    QString semDetalhe;
    // The statements when the query reads through every shared range; a
    // query of other ranges writes its own SqlPrincipal and SqlDetalhe.
    LeituraDocumentos leitura;
};

// The outgoing invoice's header, titled in the printout with its value and
// the detail lines' `tituloDetalhe`.
ColunasDocumento colunasNotaSaida(const QString& tituloDetalhe);
// The declaration of a grouped document query: its window with the menu item
// of its name, the shared pairs (`transportadoras`: what the carrier boxes'
// F2 lists) and its `documento` pair listing the query's documents on F2,
// the description taking the spare width, three heading rows, Enter in the
// last box querying, and the grid's hint naming what it consults.
core::DefinicaoConsulta declaracaoDocumentos(const char* nome, const char* titulo, const char* funcao,
                                             const char* transportadoras, core::ParFiltro documento,
                                             const char* consultando);
// The summary options' hints: `assunto` by carrier, by `documento`, by product.
std::array<QString, 3> dicasResumo(const char* assunto, const char* documento);
// The invoice's words, titles and fields in the grid and the printout, with
// the query's detail heading, printout title, detail error context and the
// subject of its summary hints.
ValoresAgrupados valoresNotaSaida(const char* tituloDetalhe, const char* tituloRelatorio, const char* contextoDetalhe,
                                  const char* assunto);
// The lines of outgoing invoices with their item, weight, volume and value,
// and the conditions that join them.
QString selecaoLinhasNota();
QString juncaoLinhasNota();
// The outgoing invoices' rows of a detail (columns `prefixo` + field) joined
// to their header.
QString juncaoNotaDetalhe(const QString& prefixo);

class DocumentosAgrupados : public ItensAgrupados {
    Q_OBJECT
public:
    DocumentosAgrupados(core::DefinicaoConsulta definicao, ValoresAgrupados valores, ColunasDocumento colunas,
                        QWidget* parent = nullptr);

    // The statements of the columns' `leitura`.
    QString SqlPrincipal() override;
    QString SqlDetalhe(const std::vector<Item>& itens) override;

    // The F2 lists of the carrier and document boxes: the headers of the
    // typed company and unit ranges the query admits.
    QString sqlConsultaTransportadoras() const;
    QString sqlConsultaDocumentos() const;
    // The same of a query screen, as the pairs' lookups take them.
    static QString listaTransportadoras(const core::FrameConsulta& f);
    static QString listaDocumentos(const core::FrameConsulta& f);

protected:
    // A filter box's text as an SQL literal.
    QString lit(const char* caixa) const;
    // "WHERE" and the typed company and unit ranges over the two columns.
    QString ondeEmpresaUnidade(const QString& empresa, const QString& unidade) const;
    QString faixaNumero() const;
    QString faixaTransportadora() const;
    QString faixaCliente() const;
    QString datas() const;
    QString acessoEmpresa() const;
    // The status condition of the header (empty when any status goes).
    QString status() const;
    // The parts of a detail statement that name its items. For one item its
    // own: the item's company and unit with the split or by document (else
    // the typed ranges), its carrier when by carrier and its document (over
    // `numero`) when by document (else the typed ranges), and its product.
    // For several, the same over the lists of their values, and the key
    // columns each row carries, grouped by.
    struct DetalheItens {
        QString colunas;      // after the last column selected
        QString onde;         // "WHERE" and the company and unit
        QString transportadora, documento, produto;
        QString agrupamento;  // after the last GROUP BY column
    };
    DetalheItens detalheItens(const std::vector<Item>& itens, const QString& empresa, const QString& unidade,
                              const QString& numero, const QString& produto) const;
    QString chaveDetalhe(const Item& item) const override;
    // The detail statement of the items: their rows `l` meeting `condicoes`,
    // summed by location, lot and the header's customer and delivery
    // address (and by item when there are several).
    QString sqlDetalhe(const std::vector<Item>& itens, const LinhasDetalhe& l, const QString& condicoes) const;
    // The ORDER BY of the summary chosen; `itens` orders the items of a group.
    QString ordem(const QString& itens) const;

    // The first printed filter line: the three leading pairs and the carrier.
    core::LinhaImpressao linhaFiltroTransportadora() const;
    // The printed filter line of the document pair.
    core::CampoImpressao filtroDocumento(int coluna) const;
    // By default the filter lines of a query with the customer range, and the
    // column titles: the group line, the item line and, when the grid titles
    // the detail lines, their titles.
    core::LinhasImpressao linhasFiltro() override;
    core::LinhasImpressao titulosColunasImpressao() override;
    QString textoSemDetalhe() const override { return c_.semDetalhe; }

private:
    ColunasDocumento c_;
};

} // namespace ordens
