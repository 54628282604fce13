#pragma once
// What the screens that select outgoing invoices share: the candidates'
// hint, the invoice row every one of their grids starts with, and the pieces
// of their statements.

#include <QString>
#include <QStringList>

namespace plat {
class Recordset;
}

namespace core {

inline const QString kDicaCandidatasNotas =
    QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para ordenação, duplo "
                   "click para selecionar. F2-Copia seleção");

// The invoice of a record (EMPRESA, UNIDADE, NUM_NOTA, DATA_EMISSAO,
// TIPO_TRANSP, TRANSPORTADORA, TIPO_CLIENTE, CLIENTE, NOME_CLIENTE,
// END_ENTR_PEDIDO), with the carrier's name and the client's delivery
// address looked up (the address also lands in gCidade, gUf, gBairro, gCep).
struct NotaLida {
    QString empresa, unidade, nota, emissao, tipoTransp, transp, nomeTransp, tipoCli, cliente, nomeCliente, endereco, cidade, uf;
};
NotaLida leNota(const plat::Recordset& rs);
// Its first cells: company, unit, number, issue date, carrier's type, code
// and name, client's type, code and name, town, state; the names without
// their trailing blanks (the carrier's as looked up when `aparaTransportadora`
// is false).
QStringList celulasNota(const NotaLida& n, bool aparaTransportadora = true);

// " WHERE ...": outgoing invoices of the company, unit and number ranges.
QString faixaNotasSql(const QString& empresaIni, const QString& empresaFim, const QString& unidadeIni, const QString& unidadeFim,
                      const QString& notaIni, const QString& notaFim);
// The same over a selection screen's shared boxes as they stand.
class FrameSelecao;
QString faixaNotasSql(const FrameSelecao& tela);
QString faixaTransportadoraSql(const FrameSelecao& tela);
// " AND NOT EXISTS (...)": the invoice has no delivery confirmation.
extern const QString kSemEntregaSql;
// The carrier range compared type and code each on its own column, every
// value quoted.
QString faixaTransportadoraSql(const QString& tipoIni, const QString& codIni, const QString& tipoFim, const QString& codFim);
// " AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND
// PERMISSAOVQ.MATRICULA = <user>": only the companies granted to the user.
QString empresaPermitidaSql();

} // namespace core
