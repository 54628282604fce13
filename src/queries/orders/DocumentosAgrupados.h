#pragma once
// The grouped item queries over one document header (an outgoing invoice or a
// packing order): the header's columns named once, and from them the ranges,
// the detail's conditions, the carrier and document lookups and the printed
// filter and column lines these queries share. A screen gives its statements'
// own tables and conditions and what it prints beyond the common lines.

#include "queries/orders/ItensAgrupados.h"

#include "core/servicos/Permissoes.h"

#include <functional>

namespace ordens {

// The header table and its columns, each qualified by the table.
struct ColunasDocumento {
    QString tabela;
    QString empresa, unidade, numero, emissao;
    QString tipoTransp, transp;
    QString tipoCliente, cliente;
};

// The outgoing invoice's header.
ColunasDocumento colunasNotaSaida();
// The invoice number pair, its F2 listing what `sqlConsulta` selects.
core::ParFiltro parNotaFiscal(std::function<QString(const core::FrameConsulta&)> sqlConsulta);
// The invoice's words, titles and fields in the grid and the printout; the
// query adds its own titles, hints and detail.
ValoresAgrupados valoresNotaSaida();
// The lines of outgoing invoices with their item, weight, volume and value,
// and the conditions that join them.
QString selecaoLinhasNota();
QString juncaoLinhasNota();

class DocumentosAgrupados : public ItensAgrupados {
    Q_OBJECT
public:
    DocumentosAgrupados(core::DefinicaoConsulta definicao, ValoresAgrupados valores, ColunasDocumento colunas,
                        QWidget* parent = nullptr);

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
    QString condicaoStatus(core::FuncaoStatus funcao, const QString& status) const;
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
    // The ORDER BY of the summary chosen; `itens` orders the items of a group.
    QString ordem(const QString& itens) const;
    // The F2 lists of the carrier and document boxes, `condicao` limiting the headers.
    QString sqlTransportadoras(const QString& condicao) const;
    QString sqlDocumentos(const QString& condicao) const;

    // The first printed filter line: the three leading pairs and the carrier.
    core::LinhaImpressao linhaFiltroTransportadora() const;
    // The filter lines of a query with the customer range, `documento`
    // naming the document pair.
    core::LinhasImpressao linhasFiltroComCliente(const QString& documento) const;
    // The column titles: the group line (`documento` titles a document), the
    // item line ending in `ultimo`, and `detalhe` titling the detail lines
    // (none when empty).
    core::LinhasImpressao titulosColunas(const QString& documento, const core::CampoImpressao& peso,
                                         const core::CampoImpressao& ultimo, const QString& detalhe) const;
    // The value's title, ending at the last column of the page.
    static core::CampoImpressao tituloValor();

private:
    ColunasDocumento c_;
};

} // namespace ordens
