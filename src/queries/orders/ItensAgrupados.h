#pragma once
// The grouped item queries: the item lines of shipping documents summarised
// by carrier, by document or by product, optionally split by company and
// unit, kept only when the delivery address lies within the UF and
// municipality ranges, each item followed by its detail lines (the stock it
// holds by location and lot). A screen gives its values, its statements and
// its printed filter block; the grid, the control break, the row builders and
// the printed rows are here once.

#include "core/frames/FrameConsulta.h"
#include "core/servicos/FiltroEndereco.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace plat { class Recordset; }

namespace ordens {

enum ModoResumo : int { PorTransportadora = 0, PorDocumento = 1, PorProduto = 2 };

// The columns of the grid.
enum ColunaItens : int { ColEmpresa, ColUnidade, ColCodigo, ColDescricao, ColUM, ColQuantidade, ColPeso, ColVolume, ColExtra };

// What the screens differ in.
struct ValoresAgrupados {
    QString palavraDocumento;   // caption of the document option
    QString tituloDocumento;    // the document column's heading in the document summary
    QString tituloQuantidade;
    QString tituloPeso;
    QString tituloExtra;        // heading of the last column
    QString tituloDetalhe;
    QString tituloRelatorio;    // the printout's title before the summary's suffix
    QString sufixoDocumento;    // ... the document summary's suffix
    QString campoDocumento;     // the document number in the main statement
    // Part of the item key besides the product (and shown in the last column);
    // empty: none, and the last column shows the summed value.
    QString campoDiscriminador;
    QString campoValor;         // the summed value when there is no discriminator
    QString contextoDetalhe;    // error box of a failed detail, before the product code
    std::array<QString, 3> dicasResumo;
    QString dicaGrupo;
};

class ItensAgrupados : public core::FrameConsulta {
    Q_OBJECT
public:
    ItensAgrupados(core::DefinicaoConsulta definicao, ValoresAgrupados valores, QWidget* parent = nullptr);
    ~ItensAgrupados() override;

    QGroupBox* fraResumo = nullptr;
    std::array<QRadioButton*, 3> optResumo{};
    QCheckBox* chkGrupo = nullptr;

    // The summary chosen now (PorTransportadora when none is).
    int modoResumo() const { return modo_; }
    const ValoresAgrupados& valores() const { return v_; }

    // The pending item of the control break.
    struct Item {
        QString empresa, unidade;   // the split key; empty texts without the split
        QString empresaDoc, unidadeDoc; // the document's own company and unit
        QString grupo;              // carrier or document number; empty by product
        QString produto, descricao, unidadeMedida, discriminador;
        double quantidade = 0, peso = 0, volume = 0, valor = 0;
    };

protected:
    // The main statement with the ORDER BY of the summary and split.
    virtual QString SqlPrincipal() = 0;
    // The detail statement of one item (its own), or of several: then each
    // row also carries its item's key in DET_EMPRESA, DET_UNIDADE, DET_GRUPO
    // and DET_PRODUTO, as chaveDetalhe gives it.
    virtual QString SqlDetalhe(const std::vector<Item>& itens) = 0;
    // The key an item's rows carry in a statement of several items; empty:
    // the item is only read by its own statement.
    virtual QString chaveDetalhe(const Item& item) const { return {}; }
    // The key of the parts as they are compared (trailing blanks aside).
    static QString chaveDasPartes(const QString& empresa, const QString& unidade, const QString& grupo,
                                const QString& produto);
    // Whether an item gets detail lines.
    virtual bool temDetalhe(const Item& item) const { return true; }
    // Heading rows of the grid in a summary (the page reserve of the printout too).
    virtual int linhasCabecalhoModo(int modo) const { return modo == PorProduto ? 2 : 3; }
    // Whether the grid has a heading row for the detail lines (the last one).
    virtual bool tituloDetalhe() const { return true; }
    // Item rows bold and measured with room to spare; plain and measured as
    // written otherwise.
    virtual bool itemNegrito() const { return true; }
    // Whether the printout prints a row with neither code nor text as an empty
    // line; otherwise it prints nothing for it (TOTAL rows always print).
    virtual bool imprimeBrancas() const { return true; }
    // A blank row after each item of the product summary.
    virtual bool brancoAposItem() const { return true; }
    // Whether the last group closes with its TOTAL row: in the carrier and
    // document summaries. By product a TOTAL row only separates one company
    // and unit from the next, so none follows the last.
    virtual bool totalAposUltimo() const { return modoGrade_ != PorProduto; }
    // The line written, plain, when an item's detail query finds nothing
    // (its stock gone since the main query read it); empty: none.
    virtual QString textoSemDetalhe() const { return {}; }
    // The text of a detail line.
    virtual QString textoDetalhe(const QString& local, const QString& lote) const;
    // The screen's filter lines and column-title lines of the printout.
    virtual core::LinhasImpressao linhasFiltro() = 0;
    virtual core::LinhasImpressao titulosColunasImpressao() = 0;

    bool ValidaParametros() override;
    void MontaConsulta() override;
    void LimpaExtras() override;
    bool gradeMostravel() const override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    core::LinhasImpressao LinhasImpressas(int linha) override;

    // The summary and split of the grid on display (the last fill).
    int modoGrade() const { return modoGrade_; }
    bool separadoGrade() const { return separadoGrade_; }
    // The printout's title: base, the summary's suffix, the split's.
    QString tituloImpresso() const;
    // Column titles printed by the frame for every screen: the group line
    // (carrier and document summaries) and the item line, "EM UNIDADE" at
    // column 1 where the split shows it.
    static constexpr int kColunaEmUnidade = 1;

    // Row builders.
    // An option of the screen's own: the rule of the summary options and the split.
    void reconsultaOuFoca();
    void DetalhaReservas();
    void AdicionaLinhaGrupo();
    void AdicionaLinhaReserva();
    void AdicionaLinhaTotal();
    void AdicionaLinhaBranco();

    Item item_;

private:
    void montaResumo();
    void aoClicarResumo(int indice);
    void cabecalhosGrade();
    QString nomeTransportadora(const QString& codigo);
    void leDetalhe();

    // A detail row as read.
    struct LinhaDetalhe {
        QString tipoCliente, cliente, enderecoEntrega, local, lote;
        double quantidade = 0, peso = 0, volume = 0;
    };
    // An item of the fill as the main read left it.
    struct ItemLido {
        Item item;
        bool abreGrupo = false;   // its group's line comes before it ...
        QString rotulo, data;     // ... with this label and date
        bool fechaGrupo = false;  // its group ends after it
        enum { NaoLido, Agrupado, Sozinho } detalhe = NaoLido;
    };
    static LinhaDetalhe linhaDetalhe(const plat::Recordset& rs);
    void escreveItens();
    void leDetalhesAPartirDe(std::size_t primeiro);
    template <class Fonte>
    void escreveDetalhe(Fonte& fonte);

    ValoresAgrupados v_;
    QButtonGroup* grupoOpcoes_ = nullptr;
    int modo_ = PorTransportadora;
    int modoGrade_ = PorTransportadora;
    bool separadoGrade_ = true;
    bool verificando_ = false; // Limpar's check-only mode: options and split run nothing

    // State of one fill.
    std::unique_ptr<core::FiltroEndereco> filtro_;
    QHash<QString, QString> nomes_;
    QString rotuloGrupo_, dataGrupo_;
    double totalPeso_ = 0, totalVolume_ = 0, totalValor_ = 0;
    std::vector<ItemLido> itens_;
    std::size_t itemAtual_ = 0;
    // The rows of the items read together, by key.
    QHash<QString, std::vector<LinhaDetalhe>> detalhes_;
    QString detalheLocal_, detalheLote_;
    double detQtd_ = 0, detPeso_ = 0, detVolume_ = 0;
};

} // namespace ordens
