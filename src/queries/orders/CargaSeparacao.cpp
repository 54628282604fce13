/*
 * Normalises the separation load number, checks that it exists in InfoSeparaNF, builds the EXISTS
 * condition that keeps only one load's VNDANFCD invoices, and builds the F2 list of loads.
 */
#include "queries/orders/CargaSeparacao.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <algorithm>

namespace ordens {

using namespace core;

QString numeroCarga(const QString& texto) {
    const QString numero = texto.trimmed();
    // Example: " 123 " gives "0000000123"; "12.5", "-1" or blank give empty. A number longer than
    // kTamanhoCarga is returned neither padded nor cut.
    if (numero.isEmpty() || !std::all_of(numero.cbegin(), numero.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    return numero.rightJustified(kTamanhoCarga, QLatin1Char('0'));
}

bool cargaExiste(const QString& numero) {
    // True when at least one InfoSeparaNF row carries the number.
    return !gBancoDados()
                .openRecordset(QStringLiteral("SELECT * FROM InfoSeparaNF WHERE NRO_CARGA = ") + literalTexto(numero, kTamanhoCarga))
                .eof();
}

QString condicaoCarga(const QString& carga) {
    if (carga.trimmed().isEmpty())
        return {};
    // Matches company, unit, note type and number, so the calling statement must have VNDANFCD in
    // its FROM.
    return QStringLiteral(" AND EXISTS (SELECT * FROM InfoSeparaNF "
                          " WHERE InfoSeparaNF.EMPRESA   = VNDANFCD.ANFCD_EMPRESA "
                          "  AND  InfoSeparaNF.UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                          "  AND  InfoSeparaNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          "  AND  InfoSeparaNF.NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA "
                          "  AND  InfoSeparaNF.NRO_CARGA = ") +
           literalTexto(carga, kTamanhoCarga) + QStringLiteral(") ");
}

QString sqlCargas() {
    // Each load once, named "type-carrier" from its carrier fields, limited to companies that
    // PERMISSAOVQ lists for the user.
    return QStringLiteral("SELECT DISTINCT InfoSeparaNF.NRO_CARGA AS CODIGO, ") +
           sqlConcatena(sqlConcatena(QStringLiteral("InfoSeparaNF.TIPO_TRANSP"), QStringLiteral("'-'")),
                        QStringLiteral("InfoSeparaNF.TRANSP")) +
           QStringLiteral(" AS NOME FROM  InfoSeparaNF, PERMISSAOVQ "
                          "WHERE InfoSeparaNF.EMPRESA = PERMISSAOVQ.CODIGOEMP "
                          " AND  PERMISSAOVQ.MATRICULA = ") +
           literalUsuario() + QStringLiteral(" ORDER BY 1 DESC ");
}

} // namespace ordens
