/*
 * Reads the items, item sales data, order observation lines and package sizes that printouts need
 * for many orders, using a few statements that each cover a block of keys, and answers later
 * requests from hashes. Every cache key is built by chave from right-trimmed parts, so a key read
 * back from the database matches the caller's blank-padded one. LeiturasPedidos loads a whole
 * company and unit on the first request for any of its orders, and itens then loads the sales data
 * of the items it found. EmbalagensItens::le must run before de for de to answer from memory. A
 * key not returned as read by the block helper falls back to the single-key statement built from
 * the same SQL text.
 */
#include "picking/LeiturasImpressao.h"

#include "core/frames/FrameConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "picking/SqlSeparacao.h"
#include "platform/Database.h"

#include <functional>
#include <initializer_list>

namespace separacao {

namespace {

// The key columns compare blank-padded.
QString chave(std::initializer_list<QString> partes) {
    // Each part is right-trimmed and followed by the 0x1f separator, so ("A ", "B") gives A, sep,
    // B, sep. The separator keeps ("AB", "C") apart from ("A", "BC"), and a two-part unit key
    // followed by a one-part item key equals the three-part key of the same values.
    QString c;
    for (const QString& p : partes)
        c += core::aparaDireita(p) + QChar(0x1f);
    return c;
}

// Each item once with its open quantity; `condicaoPedido` takes the orders,
// `porPedido` adds the order's number and sorts by it first.
QString sqlItens(const QString& empresa, const QString& unidade, const QString& condicaoPedido, bool porPedido) {
    // With porPedido, the order number becomes the fifth column and joins the GROUP BY, and ORDER
    // BY 5, 1 sorts rows by order, then by item code within each order, as the single-order
    // statement does. QUANTIDADE sums ordered minus delivered over the item's lines that pass the
    // open-line, status and selection conditions.
    return QStringLiteral("SELECT VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA, "
                          "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS QUANTIDADE%4 "
                          "FROM VNDAPEPC, VNDAPEIT, ENGAITCD WHERE VNDAPEIT.APEIT_EMPRESA = %1 AND VNDAPEIT.APEIT_UNIDADE = %2 "
                          "AND VNDAPEIT.APEIT_PEDIDO %3 AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA "
                          "AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO "
                          "AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ")
               .arg(core::literalTexto(empresa), core::literalTexto(unidade), condicaoPedido,
                    porPedido ? QStringLiteral(", VNDAPEIT.APEIT_PEDIDO AS PEDIDO") : QString()) +
           condicaoLinhaAberta() + condicaoStatusPermitido() + condicaoSelecionada(true) +
           QStringLiteral(" GROUP BY VNDAPEIT.APEIT_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA") +
           (porPedido ? QStringLiteral(", VNDAPEIT.APEIT_PEDIDO ORDER BY 5, 1") : QStringLiteral(" ORDER BY 1"));
}

// condicaoItem completes the ADFIT_COD_ITEM comparison, either as "= 'x'" from igual or as a block
// condition; comItem adds the code column so block rows can be matched back to their item.
QString sqlDados(const QString& condicaoItem, bool comItem) {
    return QStringLiteral("SELECT %1ADFIT_PESO_BRUTO, ADFIT_COD_BARRAS, ADFIT_COD_EXTERNO FROM VNDADFIT WHERE ADFIT_COD_ITEM ")
               .arg(comItem ? QStringLiteral("ADFIT_COD_ITEM, ") : QString()) +
           condicaoItem;
}

QString sqlObservacoes(const QString& empresa, const QString& unidade, const QString& condicaoPedido, bool porPedido) {
    // Only rows whose APEOB_LINHA_PED is two blanks are read; with porPedido, the order number is
    // both selected and placed before APEOB_LINHA in ORDER BY, so each order's lines keep the
    // sequence of its own statement.
    return QStringLiteral("SELECT %4APEOB_DESCRICAO FROM VNDAPEOB WHERE APEOB_EMPRESA = %1 AND APEOB_UNIDADE = %2 "
                          "AND APEOB_PEDIDO %3 AND APEOB_LINHA_PED = '  ' ORDER BY %5APEOB_LINHA")
        .arg(core::literalTexto(empresa), core::literalTexto(unidade), condicaoPedido,
             porPedido ? QStringLiteral("APEOB_PEDIDO, ") : QString(), porPedido ? QStringLiteral("APEOB_PEDIDO, ") : QString());
}

QString sqlEmbalagens(const QString& empresa, const QString& unidade, const QString& condicaoItem, bool comItem) {
    // comItem adds the item code as a selected column so block rows can be matched back; the ORDER
    // BY is the same for block and single-item reads.
    return QStringLiteral("SELECT %4AVITM_EMBALAGEM FROM VNDAVITM WHERE AVITM_EMPRESA = %1 AND AVITM_UNIDADE = %2 "
                          "AND AVITM_COD_ITEM %3 ORDER BY AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM")
        .arg(core::literalTexto(empresa), core::literalTexto(unidade), condicaoItem,
             comItem ? QStringLiteral("AVITM_COD_ITEM, ") : QString());
}

// Turns one value into the condition text that the builders append after their key column.
QString igual(const QString& valor) { return QStringLiteral("= ") + core::literalTexto(valor); }

ItemPedido leItem(const plat::Recordset& rs) {
    return {rs.text(QStringLiteral("APEIT_COD_ITEM")), rs.text(QStringLiteral("AITCD_DESCRICAO")),
            rs.text(QStringLiteral("AITCD_UNID_MEDIDA")), rs.field(QStringLiteral("QUANTIDADE")).toDouble()};
}

DadosVendaItem leDadosVenda(const plat::Recordset& rs) {
    // Any row found sets existe, so a default-constructed value is what marks an item without
    // sales data.
    return {true, rs.text(QStringLiteral("ADFIT_COD_BARRAS")), rs.text(QStringLiteral("ADFIT_COD_EXTERNO")),
            rs.field(QStringLiteral("ADFIT_PESO_BRUTO")).toDouble()};
}

double leEmbalagem(const plat::Recordset& rs) {
    return core::ConverteValor(rs.field(QStringLiteral("AVITM_EMBALAGEM")).toDouble());
}

// The statements each key had of its own.
QString sqlItensPedido(const ChavePedido& p) { return sqlItens(p.empresa, p.unidade, igual(p.pedido), false); }

// These single-key wrappers are the fallbacks used for keys whose block was not read.
QString sqlDadosVendaItem(const QString& item) { return sqlDados(igual(item), false); }

QString sqlObservacoesPedido(const ChavePedido& p) { return sqlObservacoes(p.empresa, p.unidade, igual(p.pedido), false); }

QString sqlEmbalagemItem(const QString& empresa, const QString& unidade, const QString& item) {
    return sqlEmbalagens(empresa, unidade, igual(item), false);
}

} // namespace

// --- Per order ------------------------------------------------------------------------------

LeiturasPedidos::LeiturasPedidos(std::vector<ChavePedido> pedidos) : pedidos_(std::move(pedidos)) {}

// Returns the order numbers, untrimmed and in constructor order, of the held orders whose trimmed
// company and unit match p; duplicates are kept.
QStringList LeiturasPedidos::pedidosDaUnidade(const ChavePedido& p) const {
    const QString u = chave({p.empresa, p.unidade});
    QStringList numeros;
    for (const ChavePedido& o : pedidos_)
        if (chave({o.empresa, o.unidade}) == u)
            numeros << o.pedido;
    return numeros;
}

std::vector<ItemPedido> LeiturasPedidos::itens(const ChavePedido& p) {
    const QString u = chave({p.empresa, p.unidade});
    // The unit is marked before reading, so it is block-read at most once even if some of its
    // blocks fail; orders left out of lidos then go through the per-order statement on every
    // request.
    if (!unidadesItens_.contains(u)) {
        unidadesItens_.insert(u);
        QStringList codigos;
        const QStringList lidos = core::emBlocos(pedidosDaUnidade(p), [&](const QString& lista) {
            plat::Recordset rs = core::gBancoDados().openRecordset(sqlItens(p.empresa, p.unidade, lista, true));
            for (; !rs.eof(); rs.moveNext()) {
                // Rows are filed under the unit key plus the order from the PEDIDO column, and
                // item codes are gathered for the sales-data read that follows.
                itens_[u + chave({rs.text(QStringLiteral("PEDIDO"))})].push_back(leItem(rs));
                codigos << rs.text(QStringLiteral("APEIT_COD_ITEM"));
            }
        });
        // Only orders returned by the block helper are marked read; an order read with no item
        // rows is marked too and gets an empty vector below.
        for (const QString& n : lidos)
            pedidosLidos_.insert(u + chave({n}));
        leDados(codigos);
    }
    const QString k = u + chave({p.pedido});
    // A marked order gets its cached vector; any other order, including one not in pedidos_, is
    // read by its own statement each time and the result is not cached.
    if (pedidosLidos_.contains(k))
        return itens_.value(k);
    std::vector<ItemPedido> itens;
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlItensPedido(p));
    for (; !rs.eof(); rs.moveNext())
        itens.push_back(leItem(rs));
    return itens;
}

// Only codes not yet marked read are sent; the same code may arrive several times from different
// orders.
void LeiturasPedidos::leDados(const QStringList& itens) {
    QStringList novos;
    for (const QString& i : itens)
        if (!dadosLidos_.contains(chave({i})))
            novos << i;
    const QStringList lidos = core::emBlocos(novos, [this](const QString& lista) {
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlDados(lista, true));
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = chave({rs.text(QStringLiteral("ADFIT_COD_ITEM"))});
            // Only the first row per item is kept, as the single-item read below also takes just
            // the first row.
            if (!dados_.contains(k))
                dados_.insert(k, leDadosVenda(rs));
        }
    });
    // An item marked read but without a row makes dados return the default value with existe
    // false.
    for (const QString& i : lidos)
        dadosLidos_.insert(chave({i}));
}

DadosVendaItem LeiturasPedidos::dados(const QString& item) {
    if (dadosLidos_.contains(chave({item})))
        return dados_.value(chave({item}));
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlDadosVendaItem(item));
    // Not cached, so an unread item is queried again on each call.
    return rs.eof() ? DadosVendaItem{} : leDadosVenda(rs);
}

QStringList LeiturasPedidos::observacoes(const ChavePedido& p) {
    const QString u = chave({p.empresa, p.unidade});
    // Same scheme as itens: the unit is marked first and block-read once; orders whose block is
    // not returned fall back to their own statement.
    if (!unidadesObservacoes_.contains(u)) {
        unidadesObservacoes_.insert(u);
        const QStringList lidos = core::emBlocos(pedidosDaUnidade(p), [&](const QString& lista) {
            plat::Recordset rs = core::gBancoDados().openRecordset(sqlObservacoes(p.empresa, p.unidade, lista, true));
            for (; !rs.eof(); rs.moveNext())
                observacoes_[u + chave({rs.text(QStringLiteral("APEOB_PEDIDO"))})] << rs.text(QStringLiteral("APEOB_DESCRICAO"));
        });
        for (const QString& n : lidos)
            observacoesLidas_.insert(u + chave({n}));
    }
    // A marked order returns its lines, empty when it has none; others are read by their own
    // statement each time, uncached.
    const QString k = u + chave({p.pedido});
    if (observacoesLidas_.contains(k))
        return observacoes_.value(k);
    QStringList linhas;
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlObservacoesPedido(p));
    for (; !rs.eof(); rs.moveNext())
        linhas << rs.text(QStringLiteral("APEOB_DESCRICAO"));
    return linhas;
}

// --- Packages -------------------------------------------------------------------------------

void EmbalagensItens::le(const std::vector<ChavePedido>& chaves) {
    QStringList unidades;
    QHash<QString, QStringList> itens;
    QHash<QString, ChavePedido> primeira;
    // Keys already read are skipped; the rest are grouped by trimmed company and unit in
    // first-seen order, and each unit's first key supplies the untrimmed company and unit for its
    // statement.
    for (const ChavePedido& c : chaves) {
        const QString u = chave({c.empresa, c.unidade});
        if (lidas_.contains(u + chave({c.pedido})))
            continue;
        if (!itens.contains(u)) {
            unidades << u;
            primeira.insert(u, c);
        }
        itens[u] << c.pedido;
    }
    for (const QString& u : unidades) {
        const ChavePedido& c = primeira[u];
        // Here pedido holds the item code, so the block condition runs over items.
        const QStringList lidos = core::emBlocos(itens[u], [&](const QString& lista) {
            plat::Recordset rs = core::gBancoDados().openRecordset(sqlEmbalagens(c.empresa, c.unidade, lista, true));
            for (; !rs.eof(); rs.moveNext()) {
                const QString k = u + chave({rs.text(QStringLiteral("AVITM_COD_ITEM"))});
                // Only the first package row per item is kept, as in the single-item read.
                if (!embalagens_.contains(k))
                    embalagens_.insert(k, leEmbalagem(rs));
            }
        });
        // Read items are keyed as unit key plus item key, which equals the three-part key that de
        // builds.
        for (const QString& i : lidos)
            lidas_.insert(u + chave({i}));
    }
}

double EmbalagensItens::de(const QString& empresa, const QString& unidade, const QString& item) const {
    const QString k = chave({empresa, unidade, item});
    // A read item with no package row gives 0; an unread one is queried by its own statement on
    // every call, and nothing is cached because de is const.
    if (lidas_.contains(k))
        return embalagens_.value(k, 0);
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlEmbalagemItem(empresa, unidade, item));
    return rs.eof() ? 0 : leEmbalagem(rs);
}

} // namespace separacao
