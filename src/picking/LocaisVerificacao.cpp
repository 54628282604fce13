/*
 * Loads every location and lot row of the AuxVDOrvVQPed work table in one statement at
 * construction and groups the rows by right-trimmed company, unit and item, so de answers from
 * memory.
 */
#include "picking/LocaisVerificacao.h"

#include "core/frames/FrameConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace separacao {

namespace {

// The key columns compare blank-padded.
QString chave(const QString& empresa, const QString& unidade, const QString& item) {
    return core::aparaDireita(empresa) + QChar(0x1f) + core::aparaDireita(unidade) + QChar(0x1f) + core::aparaDireita(item);
}

} // namespace

LocaisVerificacao::LocaisVerificacao() {
    // Ordering by key and then by location and lot leaves each item's vector in location-then-lot
    // order as rows are appended.
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT EMPRESA, UNIDADE, COD_ITEM, LOCALORIGEM, LOTE, QTD_LOCAL_LOTE FROM AuxVDOrvVQPed ORDER BY 1,2,3,4,5"));
    for (; !rs.eof(); rs.moveNext())
        porItem_[chave(rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")), rs.text(QStringLiteral("COD_ITEM")))]
            .push_back({rs.text(QStringLiteral("LOCALORIGEM")), rs.text(QStringLiteral("LOTE")),
                        core::numeroDe(core::ConverteNumero(rs.field(QStringLiteral("QTD_LOCAL_LOTE")).toDouble()))});
}

const std::vector<LocalLote>& LocaisVerificacao::de(const QString& empresa, const QString& unidade, const QString& item) const {
    // Unknown items get a reference to one shared empty vector; references stay valid while the
    // object lives, since porItem_ changes only in the constructor.
    static const std::vector<LocalLote> kNenhum;
    const auto it = porItem_.constFind(chave(empresa, unidade, item));
    return it == porItem_.constEnd() ? kNenhum : it.value();
}

} // namespace separacao
