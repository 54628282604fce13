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
        if (rs.eof())
            return completaBrancos(QString(), 5);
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
    const qlonglong n = data.trimmed().toLongLong(&ok);
    if (!ok)
        throw plat::erroConversao(data);
    return QString::number(n);
}

} // namespace

double BuscaCotacao(const QString& moeda, const QString& data) {
    try {
        const QString codigo = literalTexto(moeda);
        const QString dia = QLatin1Char('\'') + dataComoNumero(data) + QLatin1Char('\'');
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT ACOTA_MOEDA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ") +
            codigo +
            QStringLiteral(" AND ACOTA_DATA_COTA IN (SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ") + codigo +
            QStringLiteral(" AND ACOTA_DATA_COTA <= ") + dia +
            QStringLiteral(") GROUP BY ACOTA_MOEDA_COTA ORDER BY ACOTA_MOEDA_COTA"));
        if (rs.eof() || rs.field(QStringLiteral("COTACAO")).isNull())
            return 1.0;
        return ConverteValor(rs.field(QStringLiteral("COTACAO")).toDouble());
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na obtenção da cotação da moeda: ") + moeda);
        return 1.0;
    }
}

namespace {

double aplicaCotacoes(double valor, double taxaOrigem, double taxaDestino) {
    if (taxaDestino > 0 && taxaOrigem != taxaDestino)
        return ConverteValor(valor * taxaOrigem / taxaDestino);
    return valor;
}

} // namespace

double ConverteMoeda(const QString& destino, const QString& origem, double valor, const QString& data) {
    if (completaBrancos(destino, 5) == completaBrancos(origem, 5))
        return valor;
    try {
        return aplicaCotacoes(valor, BuscaCotacao(origem, data), BuscaCotacao(destino, data));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na conversão de Moeda: ") + origem + QStringLiteral(" para ") + destino);
        return valor;
    }
}

ConversorMoeda::ConversorMoeda(const QString& destino, const QString& data)
    : destino_(completaBrancos(destino, 5)), data_(data) {}

double ConversorMoeda::cotacao(const QString& moeda) {
    auto it = cotacoes_.constFind(moeda);
    if (it == cotacoes_.constEnd())
        it = cotacoes_.insert(moeda, BuscaCotacao(moeda, data_));
    return it.value();
}

double ConversorMoeda::converte(const QString& origem, double valor) {
    const QString de = completaBrancos(origem, 5);
    if (de == destino_)
        return valor;
    try {
        return aplicaCotacoes(valor, cotacao(de), cotacao(destino_));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na conversão de Moeda: ") + origem + QStringLiteral(" para ") + destino_);
        return valor;
    }
}

} // namespace core
