#pragma once
// What the order queries share beyond their filter pairs: the settings of
// their declarations and the two small readings of the filter boxes their
// statements are written from.

#include "core/frames/FrameConsulta.h"
#include "core/servicos/FiltroEndereco.h"

#include <QHash>
#include <QSet>

namespace plat { class Recordset; }

namespace ordens {

// What a bold cell is measured with beyond its text, so that it keeps room
// to spare: after a text, after a long text, after a number.
inline const QString kFolgaTexto = QStringLiteral("     ");
inline const QString kFolgaLonga = QStringLiteral("          ");
inline const QString kFolgaNumero = QStringLiteral("999");

// Figures in ten-thousandths, as ConverteValor reads them: their sums are exact.
using Decimal = qint64;
Decimal decimal(double v);
QString formata(Decimal v, int casas);

// The customers of a fill and the city and UF of their delivery addresses,
// each address read once (any address: the ranges' full span).
class DestinosClientes {
public:
    struct Destino {
        QString cliente; // "type-code name"
        QString cidade, uf;
    };
    // The city and UF of the customer's address `endereco`, right-trimmed.
    Destino destino(const QString& tipo, const QString& cliente, const QString& endereco);
    // The customer (TIPO_CLIENTE, CLIENTE, NOME_CLIENTE) of the record's row
    // and its address in the field `campoEndereco`.
    Destino destino(const plat::Recordset& rs, const QString& campoEndereco);
    // The addresses of every row of `rs` (as `destino(rs, campoEndereco)`
    // asks for them) read ahead, a few hundred customers a statement, found
    // as the lookup of one finds it: the numbered address, else the main
    // one. The record pointer is left on the first row. A customer whose
    // statement failed, or whose code the quoting would change, is looked up
    // alone when asked.
    void leAntes(plat::Recordset& rs, const QString& campoEndereco);

private:
    struct Lido {
        QString cidade, uf;
    };
    core::FiltroEndereco enderecos_{QString(), QStringLiteral("ZZ"), QString(), QString(30, QLatin1Char('Z'))};
    // Read ahead, by type and code without trailing blanks (and the address
    // number likewise): the main and the numbered addresses found, and the
    // customers whose statements read to the end.
    QHash<QString, Lido> principais_, numerados_;
    QSet<QString> principaisLidos_, numeradosLidos_;
};

// No focus in the grid after a query, the print hint, the printout's
// progress box and interruption line, its header lines and the lines kept
// free at a page's foot.
void acabaDeclaracao(core::DefinicaoConsulta& d, const QString& dicaGrade, int linhasRelatorio, int reserva);
// Enter in the last filter box runs the query, then focuses the initial date.
void consultaNoEnter(core::DefinicaoConsulta& d);
// Enter in a box of the screen's own after the pairs, once it checked: the
// same, or back to the first box while Consultar is disabled.
void consultaAposCaixa(core::FrameConsulta& f);

// The index of the screen's pair whose initial box is `inicial`; -1 when none is.
int indicePar(const core::FrameConsulta& f, const char* inicial);
// That pair's printed summary.
QString resumoPar(const core::FrameConsulta& f, const char* inicial);

class ConsultaPedidos : public core::FrameConsulta {
public:
    using core::FrameConsulta::FrameConsulta;

protected:
    // A filter box's text as an SQL literal.
    QString lit(const char* caixa) const;
    int par(const char* inicial) const { return indicePar(*this, inicial); }
    // "WHERE" and the ranges of company, unit, order, emission (the date pair
    // `emissao`), carrier and delivery route over the order header, with the
    // customer and its delivery route joined (SUPAEMPR and VNDAEMDF).
    QString ondePedidos(int emissao) const;
    // The printed filter lines of company, unit, the date pair `primeira` and
    // the order range, then carrier, the date pair `segunda` and the route.
    core::LinhasImpressao linhasFiltroPedidos(int primeira, int segunda) const;
};

} // namespace ordens
