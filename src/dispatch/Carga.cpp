/*
 * Reads and writes the load rows in InfoSeparaNF through the shared database object, always
 * building SQL text with values quoted by literalTexto. Settling a load number (GeraNumeroCarga,
 * AceitaNumeroCarga) comes before the delivery tests and the writes that use that number. Writes
 * run one statement each and turn a caught plat::Erro into a result enum: TrataErroEscrita decides
 * between a refused write and a fatal one, and RetiraNota sorts its own error numbers. There is no
 * load table; a load is whatever rows share NRO_CARGA.
 */
#include "dispatch/Carga.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>

namespace despacho {

namespace {

using core::literalTexto;

// Prepends ten zeros and keeps the rightmost ten characters: "42" gives "0000000042". Text longer
// than ten keeps only its last ten characters.
QString dezDigitos(const QString& t) { return (QStringLiteral("0000000000") + t).right(10); }

// The key of an exit ('S') invoice by company, unit and number. It has blanks at both ends so it
// can be appended straight after a table name.
QString chaveNota(const NotaCarga& n) {
    return QStringLiteral(" WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3 ")
        .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.numNota));
}

// The rows of a load for which the invoice named by the three columns has a
// delivery confirmation or an exit date: both tests in one pair of
// parentheses.
QString linhasEntregues(const QString& nroCarga, const QString& empresa, const QString& unidade, const QString& nota) {
    // Only the load number is quoted here. The other three arguments go in raw, so a caller passes
    // either column names (the subqueries then refer to each row of the outer query) or literals
    // it has already quoted.
    return QStringLiteral(" SELECT * FROM InfoSeparaNF WHERE NRO_CARGA = %1 AND "
                          " (EXISTS (SELECT * FROM InfoEnvioNF E WHERE E.EMPRESA = %2 AND E.UNIDADE = %3 "
                          " AND E.TIPO_NOTA = 'S' AND E.NUM_NOTA = %4) "
                          " OR EXISTS (SELECT * FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE = %3 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA = %4 AND VNDANFCD.ANFCD_DATA_ENT_SAI <> '00000000')) ")
        .arg(literalTexto(nroCarga), empresa, unidade, nota);
}

// True when the query returns at least one row; the rows themselves are not read.
bool existe(const QString& sql) { return !core::gBancoDados().openRecordset(sql).eof(); }

// The rows of a load that name another carrier.
QString linhasOutraTransportadora(const QString& nroCarga, const QString& tipoTransp, const QString& transp) {
    // The alias O keeps these columns apart from the outer INSERT's when the query is embedded in
    // sqlAdicionaNota's NOT EXISTS.
    return QStringLiteral("SELECT * FROM InfoSeparaNF O WHERE O.NRO_CARGA = %1 "
                          " AND (O.TIPO_TRANSP <> %2 OR O.TRANSP <> %3)")
        .arg(literalTexto(nroCarga), literalTexto(tipoTransp), literalTexto(transp));
}

// A stored date as the driver gives it ("YYYY-MM-DD…") as DDMMYYYY.
QString dataLida(const QString& texto) {
    // Only the first ten characters are parsed, so a time part after the date is ignored. Text
    // that does not parse gives an empty string, not a partial date.
    const QDate d = QDate::fromString(texto.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

} // namespace

// The maximum is taken over every load of every carrier. An empty table or a NULL maximum starts
// at "0000000001". Otherwise, for example, "0000000041" is read as 41, becomes 42 and is padded
// back to "0000000042".
QString GeraNumeroCarga() {
    plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral(" SELECT    MAX(NRO_CARGA) AS RO FROM InfoSeparaNF "));
    if (rs.eof() || rs.field(QStringLiteral("RO")).isNull())
        return QStringLiteral("0000000001");
    return dezDigitos(QString::number(rs.field(QStringLiteral("RO")).toLongLong() + 1));
}

QString AceitaNumeroCarga(const QString& digitado, const QString& tipoTransp, const QString& transp, bool silencioso) {
    // Every warning passes through here, so silencioso silences all three of them at once.
    auto avisa = [silencioso](const QString& m) {
        if (!silencioso)
            plat::MsgBox(m, plat::vbExclamation);
    };
    const QString t = digitado.trimmed();
    if (!t.isEmpty()) {
        bool numerico = true;
        // numeroLocale serves only as a test: it throws on text that is not a number, and its
        // value is discarded.
        try {
            core::numeroLocale(t);
        } catch (const std::exception&) {
            numerico = false;
        }
        if (!numerico) {
            avisa(kMsgNumeroInvalido);
        } else {
            // The number is padded before the lookup, so a typed "42" matches the stored
            // "0000000042".
            const QString numero = dezDigitos(t);
            plat::Recordset rs = core::gBancoDados().openRecordset(
                QStringLiteral("SELECT * FROM InfoSeparaNF WHERE NRO_CARGA = ") + literalTexto(numero) + QLatin1Char(' '));
            if (rs.eof())
                avisa(kMsgCargaNaoExiste);
            else if (rs.text(QStringLiteral("TIPO_TRANSP")) + rs.text(QStringLiteral("TRANSP")) != tipoTransp + transp)
                avisa(kMsgOutraTransportadora);
            else
                return numero;
        }
    }
    // Reached on empty input, non-numeric input, a load that does not exist or a load of another
    // carrier: each of them gets a fresh number.
    return GeraNumeroCarga();
}

// Column names, not literals, go to linhasEntregues, so the test holds when any invoice of the
// load has left or is confirmed.
bool VerificaCargaEntregue(const QString& nroCarga) {
    return existe(linhasEntregues(nroCarga, QStringLiteral("InfoSeparaNF.EMPRESA"), QStringLiteral("InfoSeparaNF.UNIDADE"),
                                  QStringLiteral("InfoSeparaNF.NUM_NOTA")));
}

// Quoted literals restrict the same test to one invoice, still only among the rows of this load.
bool VerificaNotaEntregue(const QString& nroCarga, const QString& empresa, const QString& unidade, const QString& numNota) {
    return existe(linhasEntregues(nroCarga, literalTexto(empresa), literalTexto(unidade), literalTexto(numNota)));
}

// The server's clock, not the station's, gives the day. It is turned into DDMMYYYY first, then
// into the dialect's literal by FormataDataSQL.
QString dataServidorSQL() { return core::FormataDataSQL(core::ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyy"))); }

// An INSERT … SELECT of constants from a one-row source. The two NOT EXISTS conditions decide
// inside the same statement whether zero or one row goes in. The matricula is padded to 15 and the
// observation starts as a blank 255-character literal. The second arg call fills the %1–%3 left in
// the condition appended after the first.
QString sqlAdicionaNota(const NotaCarga& nota, const QString& tipoTransp, const QString& transp, const QString& nroCarga,
                        const QString& hoje) {
    return QStringLiteral("INSERT INTO INFOSEPARANF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, "
                          "NRO_CARGA, MATR_CONFIRMACAO, DATA_CONFIRMACAO, OBSERVACAO) "
                          " SELECT %1, %2, 'S', %3, %4, %5, %6, %7, %8, %9 ")
               .arg(literalTexto(nota.empresa), literalTexto(nota.unidade), literalTexto(nota.numNota), literalTexto(tipoTransp),
                    literalTexto(transp), literalTexto(nroCarga), literalTexto(core::gMatricula, 15), hoje,
                    literalTexto(QString(), 255)) +
           core::sqlDeUmaLinha() + QStringLiteral(" WHERE NOT EXISTS (") + linhasOutraTransportadora(nroCarga, tipoTransp, transp) +
           QStringLiteral(")  AND NOT EXISTS (SELECT * FROM InfoSeparaNF N WHERE N.EMPRESA = %1 AND N.UNIDADE = %2 "
                          " AND N.TIPO_NOTA = 'S' AND N.NUM_NOTA = %3) ")
               .arg(literalTexto(nota.empresa), literalTexto(nota.unidade), literalTexto(nota.numNota));
}

bool CargaDeOutraTransportadora(const QString& nroCarga, const QString& tipoTransp, const QString& transp) {
    return existe(linhasOutraTransportadora(nroCarga, tipoTransp, transp));
}

// The row count tells the outcome. If nothing was inserted, a second lookup tells the cases apart:
// a row for the invoice anywhere means it is already in a load; no row means the carrier condition
// blocked the insert.
Adicao AdicionaNota(const NotaCarga& nota, const QString& tipoTransp, const QString& transp, const QString& nroCarga) {
    try {
        const QString sql = sqlAdicionaNota(nota, tipoTransp, transp, nroCarga, dataServidorSQL());
        if (core::gBancoDados().execute(sql) > 0)
            return Adicao::Inserida;
        return existe(QStringLiteral(" SELECT * FROM INFOSEPARANF ") + chaveNota(nota)) ? Adicao::JaEmCarga : Adicao::OutraTransportadora;
    } catch (const plat::Erro& e) {
        // When TrataErroEscrita returns true the write counts as blocked (Bloqueada); when it
        // returns false it is Falhou.
        return core::TrataErroEscrita(e) ? Adicao::Bloqueada : Adicao::Falhou;
    }
}

// Each invoice is a separate DELETE. An invoice with an InfoEnvioNF row is skipped. An error that
// TrataErroEscrita accepts moves on to the next invoice; any other error returns false at once,
// and the deletions already made remain.
bool RetiraSelecao(const QList<NotaCarga>& notas) {
    for (const NotaCarga& n : notas) {
        try {
            if (existe(QStringLiteral(" SELECT * FROM InfoEnvioNF ") + chaveNota(n)))
                continue;
            core::gBancoDados().execute(QStringLiteral(" DELETE FROM INFOSEPARANF ") + chaveNota(n));
        } catch (const plat::Erro& e) {
            if (!core::TrataErroEscrita(e))
                return false;
        }
    }
    return true;
}

// With no row, the result keeps existe false and empty fields. Otherwise only the first row in
// column-one order is read.
LinhaCarga LeLinhaCarga(const NotaCarga& nota) {
    LinhaCarga l;
    plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral(" SELECT * FROM INFOSEPARANF ") + chaveNota(nota) +
                                                           QStringLiteral(" ORDER BY 1 "));
    if (rs.eof())
        return l;
    l.existe = true;
    l.dataConfirmacao = dataLida(rs.text(QStringLiteral("DATA_CONFIRMACAO")));
    l.matricula = rs.text(QStringLiteral("MATR_CONFIRMACAO"));
    l.observacao = rs.text(QStringLiteral("OBSERVACAO"));
    return l;
}

// Line breaks are cleared and apostrophes swapped before padding, so the padded result is exactly
// 255 characters.
QString observacaoGravada(const QString& digitada) {
    QString t = digitada;
    core::LimpaQuebrasLinha(t);
    core::TrocaApostrofos(t);
    return core::completaBrancos(t, 255);
}

// The observation is cleaned by observacaoGravada and then quoted at width 255.
QString sqlAlteraObservacao(const NotaCarga& nota, const QString& observacao) {
    return QStringLiteral(" UPDATE INFOSEPARANF SET OBSERVACAO = ") + literalTexto(observacaoGravada(observacao), 255) +
           QLatin1Char(' ') + chaveNota(nota);
}

QString sqlRetiraNota(const NotaCarga& nota) { return QStringLiteral("DELETE FROM INFOSEPARANF ") + chaveNota(nota); }

EscritaCarga AlteraObservacao(const NotaCarga& nota, const QString& observacao) {
    try {
        core::gBancoDados().execute(sqlAlteraObservacao(nota, observacao));
        return EscritaCarga::Feita;
    } catch (const plat::Erro& e) {
        return core::TrataErroEscrita(e) ? EscritaCarga::Recusada : EscritaCarga::Falhou;
    }
}

// Any error first restores the pointer, so messages appear with the normal cursor. The relation
// and lock errors give a message and Recusada; no current record and an invalid object give
// Recusada without a message; every other error is shown as fatal and gives Falhou.
EscritaCarga RetiraNota(const NotaCarga& nota) {
    try {
        core::gBancoDados().execute(sqlRetiraNota(nota));
        return EscritaCarga::Feita;
    } catch (const plat::Erro& e) {
        plat::restauraPonteiro();
        switch (e.numero) {
        case plat::ErroRegistrosRelacionados:
        case plat::ErroExclusaoRelacionados:
            plat::MsgBox(kMsgExclusaoRelacionados, plat::vbExclamation);
            return EscritaCarga::Recusada;
        case plat::ErroRegistroBloqueado:
            plat::MsgBox(core::kMsgRegistroBloqueado + QLatin1Char('.'), plat::vbExclamation);
            return EscritaCarga::Recusada;
        case plat::ErroSemRegistroCorrente:
        case plat::ErroObjetoInvalido:
            return EscritaCarga::Recusada;
        default:
            core::MostraErroFatal(e);
            return EscritaCarga::Falhou;
        }
    }
}

} // namespace despacho
