// What the first carriers serve: delivery routes, each with its route's
// description as the observation, and ranges of postal codes (some beginning
// with 0); one carrier kept inactive so that its warning shows.

#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>

namespace db {

void geraDemoTransportadoras(plat::Database& b) {
    const QDate hoje = QDate::currentDate();
    const auto dia = [&](int atras) {
        return QLatin1Char('\'') + hoje.addDays(-atras).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
    };
    b.execute(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_STATUS = '02' WHERE AEMPR_TIPO = 'T' AND AEMPR_CODIGO = '00006'"));

    struct Rota {
        const char* transp;
        const char* rota;
        int atras;
        const char* usuario;
    };
    const Rota rotas[] = {
        {"00001", "SPCAP-N", 40, "ADMIN"},    {"00001", "SPCAP-S", 40, "ADMIN"},     {"00001", "SPCAP-L", 38, "ADMIN"},
        {"00001", "SPCAP-O", 38, "ADMIN"},    {"00001", "SPGRANDE", 12, "SUPERVISOR"}, {"00002", "SPINT-CAMP", 90, "ADMIN"},
        {"00002", "SPINT-RP", 90, "ADMIN"},   {"00002", "SPLITORAL", 7, "SUPERVISOR"}, {"00003", "RJ", 150, "ADMIN"},
        {"00003", "MG", 150, "ADMIN"},        {"00004", "SUL", 20, "SUPERVISOR"},    {"00005", "NORDESTE", 65, "ADMIN"},
        {"00005", "NORTE", 65, "ADMIN"},      {"00005", "CENTROESTE", 2, "SUPERVISOR"}, {"00006", "SPGRANDE", 300, "ADMIN"},
    };
    for (const Rota& r : rotas)
        b.execute(QStringLiteral("INSERT INTO TranspRotaVQ SELECT 'T', %1, AROTA_CODIGO, AROTA_DESCRICAO, %2, %3 FROM GRLAROTA "
                                 " WHERE AROTA_CODIGO = %4")
                      .arg(literalDemo(QString::fromLatin1(r.transp), 5), literalDemo(QString::fromLatin1(r.usuario), 15),
                           dia(r.atras), literalDemo(QString::fromLatin1(r.rota), 10)));

    // Postal codes: the capital's low codes to carrier 1, Campinas to 2, a
    // few of Rio to 3, each with its address as a range screen writes it.
    struct Faixa {
        const char* transp;
        int de, ate, atras;
    };
    const Faixa faixas[] = {{"00001", 1000000, 5999999, 30}, {"00002", 13000000, 13139999, 10}, {"00003", 20000000, 20099999, 4}};
    for (const Faixa& f : faixas)
        b.execute(QStringLiteral("INSERT INTO TranspCEPVQ SELECT 'T', %1, CEP, "
                                 "SUBSTR(TRIM(Endereco) || ' ' || TRIM(Bairro) || ' ' || TRIM(Cidade) || ' ' || UF, 1, 80), "
                                 "'ADMIN', %2 FROM CEP WHERE CEP BETWEEN %3 AND %4 AND CEP % 7 = 0")
                      .arg(literalDemo(QString::fromLatin1(f.transp), 5), dia(f.atras))
                      .arg(f.de)
                      .arg(f.ate));
}

} // namespace db
