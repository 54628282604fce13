/*
 * Looks up currencies and their rates and converts values between currencies. leCotacao runs the
 * rate query and reports whether the read went through. BuscaCotacao discards that flag, while
 * ConversorMoeda uses it to decide what to cache. ConverteMoeda builds a throwaway ConversorMoeda,
 * so a single conversion and a batch follow one path and give the same figures.
 */
#include "core/servicos/ModMoeda.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace core {

QString BuscaMoedaPadrao() {
    try {
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT * FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'MOEDA          ' "
                           "ORDER BY ATABS_CODIGO_ALFA"));
        // No parameter row gives five blanks, the same width as a stored code.
        if (rs.eof())
            return completaBrancos(QString(), 5);
        // The description is cut to 5 characters and then passed through completaBrancos with
        // width 5.
        return completaBrancos(rs.text(QStringLiteral("ATABS_DESC_ABREV")).left(5), 5);
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo moeda padrão"));
        return completaBrancos(QString(), 5);
    }
}

bool VerificaMoeda(const QString& moeda) {
    try {
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT AMOED_CODIGO FROM GRLAMOED WHERE AMOED_CODIGO = ") +
                                                         literalTexto(moeda, 5));
        return !rs.eof();
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na verificação da Moeda: ") + moeda);
        return false;
    }
}

namespace {

// The date argument read as a whole number and written back as its digits; a
// text that is no number is a conversion error.
QString dataComoNumero(const QString& data) {
    bool ok = false;
    // Surrounding blanks are dropped before parsing, and leading zeros are lost, so " 0123 " gives
    // "123". Text with any non-digit character, such as a separator, throws instead.
    const qlonglong n = data.trimmed().toLongLong(&ok);
    if (!ok)
        throw plat::erroConversao(data);
    return QString::number(n);
}

} // namespace

namespace {

// BuscaCotacao, telling whether the rate was read (its error shown otherwise).
double leCotacao(const QString& moeda, const QString& data, bool& lida) {
    lida = false;
    try {
        const QString codigo = literalTexto(moeda);
        // The date is quoted by hand rather than through literalTexto; only the digits written by
        // QString::number reach it.
        const QString dia = QLatin1Char('\'') + dataComoNumero(data) + QLatin1Char('\'');
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT ACOTA_MOEDA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ") +
            codigo +
            QStringLiteral(" AND ACOTA_DATA_COTA IN (SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ") + codigo +
            QStringLiteral(" AND ACOTA_DATA_COTA <= ") + dia +
            QStringLiteral(") GROUP BY ACOTA_MOEDA_COTA ORDER BY ACOTA_MOEDA_COTA"));
        // Set only once the query has succeeded. An empty result is still a successful read, so
        // its 1.0 is cached like any other rate.
        lida = true;
        // The inner query finds the latest rate date on or before the day, and the outer query
        // takes the largest rate on that date. When no such date exists, there is either no row or
        // a null maximum, hence 1.0.
        if (rs.eof() || rs.field(QStringLiteral("COTACAO")).isNull())
            return 1.0;
        return ConverteValor(rs.field(QStringLiteral("COTACAO")).toDouble());
    } catch (const std::exception& e) {
        lida = false;
        MostraErro(e, QStringLiteral("Erro na obtenção da cotação da moeda: ") + moeda);
        return 1.0;
    }
}

} // namespace

double BuscaCotacao(const QString& moeda, const QString& data) {
    bool lida = false;
    return leCotacao(moeda, data, lida);
}

namespace {

double aplicaCotacoes(double valor, double taxaOrigem, double taxaDestino) {
    // Equal rates, or a target rate of zero or below, return the value untouched and unrounded.
    // Otherwise, for example, 100 at source rate 5 and target rate 4 gives ConverteValor(125).
    if (taxaDestino > 0 && taxaOrigem != taxaDestino)
        return ConverteValor(valor * taxaOrigem / taxaDestino);
    return valor;
}

} // namespace

double ConverteMoeda(const QString& destino, const QString& origem, double valor, const QString& data) {
    return ConversorMoeda(destino, data).converte(origem, valor);
}

ConversorMoeda::ConversorMoeda(const QString& destino, const QString& data) : destino_(destino), data_(data) {}

// Rates are keyed by the code exactly as passed, so "USD" and "USD  " are read and cached
// separately.
double ConversorMoeda::cotacao(const QString& moeda) {
    auto it = cotacoes_.constFind(moeda);
    if (it != cotacoes_.constEnd())
        return it.value();
    bool lida = false;
    const double c = leCotacao(moeda, data_, lida);
    // A read that failed is tried again, its error shown, when next asked.
    if (lida)
        cotacoes_.insert(moeda, c);
    return c;
}

double ConversorMoeda::converte(const QString& origem, double valor) {
    // Codes are compared after padding to 5 characters, so a short code equals its padded form and
    // no rate is read at all.
    if (completaBrancos(destino_, 5) == completaBrancos(origem, 5))
        return valor;
    try {
        // leCotacao catches and shows its own errors, so this handler only covers failures that
        // happen outside it.
        return aplicaCotacoes(valor, cotacao(origem), cotacao(destino_));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na conversão de Moeda: ") + origem + QStringLiteral(" para ") + destino_);
        return valor;
    }
}

} // namespace core
