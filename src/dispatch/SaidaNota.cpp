/*
 * Builds the exit-date statements for an outgoing invoice by joining a fixed head, one of two
 * WHERE keys and, on the bulk paths, a guard against delivered invoices. DefineSaida, RetiraSaida
 * and GravaSaida each run the header statement, then the register one, inside a single
 * core::emTransacao call, and the bulk loops feed them one invoice at a time. The rest reads an
 * invoice's load carrier and packs or unpacks the transport note.
 */
#include "dispatch/SaidaNota.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

#include <functional>

namespace despacho {

namespace {

using core::literalTexto;

// Ends with a space so sqlLeFiscal can append ORDER BY directly, and with a complete condition so
// the delivery guard can follow with AND.
QString chaveCabecalho(const NotaSaida& n) {
    return QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          "AND VNDANFCD.ANFCD_NUM_NOTA = %3 ")
        .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.numNota));
}

// The register row is also keyed by fiscal type and series, so the caller must fill tipoNf and
// serieNf; RetiraSaida reads them from the header first.
QString chaveRegistro(const NotaSaida& n) {
    return QStringLiteral(" WHERE ARSHD_EMPRESA = %1 AND ARSHD_UNIDADE = %2 AND ARSHD_TIPO_NF = %3 AND ARSHD_SERIE_NF = %4 "
                          "AND ARSHD_NUM_NF = %5 ")
        .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.tipoNf), literalTexto(n.serieNf),
             literalTexto(n.numNota));
}

// A delivery confirmed meanwhile freezes the exit date.
const QString kSemEntregaCabecalho = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    "AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    "AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)");
const QString kSemEntregaRegistro = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = ARSHD_EMPRESA "
    "AND InfoEnvioNF.UNIDADE = ARSHD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = 'S' AND InfoEnvioNF.NUM_NOTA = ARSHD_NUM_NF)");

// A date that reaches the statements is eight digits or none.
QString dataSegura(const QString& data) {
    // Any value whose digits are not exactly eight, a blank box included, becomes kSemSaida, so a
    // malformed date clears the column instead of reaching it.
    const QString d = core::digitos(data);
    return d.size() == 8 ? d : kSemSaida;
}

// Strips trailing whitespace only; leading blanks stay, and an all-blank part comes back empty.
QString semFinal(QString t) {
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

} // namespace

QString sqlSaidaCabecalho(const NotaSaida& n, const QString& data) {
    return QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = ") + literalTexto(dataSegura(data)) + chaveCabecalho(n) +
           kSemEntregaCabecalho;
}

QString sqlSaidaRegistro(const NotaSaida& n, const QString& data) {
    return QStringLiteral("UPDATE LVFARSHD SET ARSHD_DATA_SAI = ") + literalTexto(dataSegura(data)) + chaveRegistro(n) +
           kSemEntregaRegistro;
}

QString sqlLeFiscal(const NotaSaida& n) {
    return QStringLiteral("SELECT ANFCD_TIPO_NF AS TIPO_NF, ANFCD_SERIE_NF AS SERIE_NF FROM VNDANFCD") + chaveCabecalho(n) +
           QStringLiteral("ORDER BY 1");
}

QString sqlGravaCabecalho(const NotaSaida& n, const QString& transp, const QString& data, const QString& notaTransporte) {
    return QStringLiteral("UPDATE VNDANFCD SET ANFCD_TRANSP = %1, ANFCD_DATA_ENT_SAI = %2, ANFCD_OBS_TRNS = %3")
               .arg(literalTexto(transp, 5), literalTexto(dataSegura(data)), literalTexto(notaTransporte, 55)) +
           chaveCabecalho(n);
}

QString sqlGravaRegistro(const NotaSaida& n, const QString& data) {
    return QStringLiteral("UPDATE LVFARSHD SET ARSHD_DATA_SAI = ") + literalTexto(dataSegura(data)) + chaveRegistro(n);
}

Escrita DefineSaida(const NotaSaida& n, const QString& data) {
    return core::emTransacao([&](plat::Database& b) {
        b.execute(sqlSaidaCabecalho(n, data));
        b.execute(sqlSaidaRegistro(n, data));
    });
}

Escrita RetiraSaida(const NotaSaida& n) {
    return core::emTransacao([&](plat::Database& b) {
        b.execute(sqlSaidaCabecalho(n, kSemSaida));
        // The header is cleared before the read, and the read keys on the invoice number alone, so
        // the register row is found by the type and series stored in the header, not by those
        // passed in.
        NotaSaida lida = n;
        {
            plat::Recordset rs = b.openRecordset(sqlLeFiscal(n));
            // With no header row the lambda returns after the header update and the register is
            // left untouched.
            if (rs.eof())
                return;
            lida.tipoNf = rs.text(QStringLiteral("TIPO_NF"));
            lida.serieNf = rs.text(QStringLiteral("SERIE_NF"));
        }
        b.execute(sqlSaidaRegistro(lida, kSemSaida));
    });
}

Escrita GravaSaida(const NotaSaida& n, const QString& transp, const QString& data, const QString& notaTransporte) {
    return core::emTransacao([&](plat::Database& b) {
        b.execute(sqlGravaCabecalho(n, transp, data, notaTransporte));
        b.execute(sqlGravaRegistro(n, data));
    });
}

// Stops at the first invoice whose write reports Escrita::Falhou; any other result moves on, and
// each earlier invoice keeps its own transaction's result.
bool DefineSaidas(const std::vector<NotaSaida>& notas, const QString& data) {
    for (const NotaSaida& n : notas)
        if (DefineSaida(n, data) == Escrita::Falhou)
            return false;
    return true;
}

bool RetiraSaidas(const std::vector<NotaSaida>& notas) {
    for (const NotaSaida& n : notas)
        if (RetiraSaida(n) == Escrita::Falhou)
            return false;
    return true;
}

std::optional<TransportadoraCarga> CargaDaNota(const NotaSaida& n) {
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT * FROM InfoSeparaNF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3")
            .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.numNota)));
    // Only the first load row is read; no row means the invoice is in no load.
    if (rs.eof())
        return std::nullopt;
    return TransportadoraCarga{rs.text(QStringLiteral("TIPO_TRANSP")), rs.text(QStringLiteral("TRANSP"))};
}

QString mensagemCarga(const TransportadoraCarga& c) {
    return QStringLiteral("Nota Fiscal em separação por carga para a transportadora ") + c.tipo + QLatin1Char('-') + c.codigo +
           QStringLiteral(".\rNão permite alteração de transportadora. Verifique e corrija");
}

QString notaTransporteGravada(const NotaTransporte& nota) {
    QString placa = nota.placa, uf = nota.uf, texto = nota.texto;
    core::TrocaApostrofos(placa);
    core::TrocaApostrofos(uf);
    core::LimpaQuebrasLinha(texto);
    core::TrocaApostrofos(texto);
    // Packs plate, UF and text at offsets 0, 8 and 10, 55 characters in all, the layout
    // notaTransporteLida slices.
    return core::completaBrancos(placa, 8) + core::completaBrancos(uf, 2) + core::completaBrancos(texto, 45);
}

NotaTransporte notaTransporteLida(const QString& armazenada) {
    // Padded to 55 first so every slice has its full width: a stored 10-character value gives its
    // first 8 as plate, the next 2 as UF, and an all-blank text that trims to empty.
    const QString n = core::completaBrancos(armazenada, 55);
    return {semFinal(n.left(8)), n.mid(8, 2), semFinal(n.mid(10, 45))};
}

} // namespace despacho
