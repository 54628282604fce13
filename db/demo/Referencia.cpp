// The freight expense types (two of them blocked) and the delivery-occurrence
// statuses (one inactive), with a few occurrences of invoices of the main
// unit: statuses in use and statuses no occurrence carries.

#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>

namespace db {

// All dates written here count back from the day the database is built, so the rows age together
// and stay consistent with one another.
void geraDemoReferencia(plat::Database& b) {
    const QDate hoje = QDate::currentDate();
    // Builds a quoted timestamp at midnight, atras days before today; dia(0) gives today at
    // 00:00:00.
    const auto dia = [&](int atras) {
        return QLatin1Char('\'') + hoje.addDays(-atras).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
    };

    // One freight expense type: inativa "S" blocks it, atras dates its last change and usuario is
    // the registration that made it.
    struct Despesa {
        const char* codigo;
        const char* nome;
        const char* inativa;
        int atras;
        const char* usuario;
    };
    // Types 06 and 07 carry "S" and are the blocked ones; the oldest change is 200 days back (05)
    // and the newest yesterday (08).
    const Despesa despesas[] = {
        {"01", "PEDAGIO", "N", 120, "ADMIN"},
        {"02", "TAXA DE DESCARGA", "N", 95, "ADMIN"},
        {"03", "GRIS - GERENCIAMENTO DE RISCO", "N", 60, "SUPERVISOR"},
        {"04", "TDE - TAXA DE DIFICULDADE DE ENTREGA", "N", 30, "SUPERVISOR"},
        {"05", "SEGURO AD VALOREM", "N", 200, "ADMIN"},
        {"06", "TAXA DE AGENDAMENTO", "S", 15, "SUPERVISOR"},
        {"07", "ESTADIA DE VEICULO", "S", 3, "ADMIN"},
        {"08", "REENTREGA", "N", 1, "SUPERVISOR"},
    };
    for (const Despesa& d : despesas)
        b.execute(QStringLiteral("INSERT INTO DespesasVQ (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) VALUES (%1, %2, %3, %4, %5)")
                      .arg(literalDemo(QString::fromLatin1(d.codigo), 2), literalDemo(QString::fromLatin1(d.nome), 50),
                           literalDemo(QString::fromLatin1(d.inativa), 1), dia(d.atras),
                           literalDemo(QString::fromLatin1(d.usuario), 15)));

    // Code, description and active flag; GR and XX carry "N" in the active flag, the others "S".
    const char* const status[][3] = {
        {"EN", "ENTREGUE", "S"},
        {"AU", "CLIENTE AUSENTE", "S"},
        {"EI", "ENDERECO NAO LOCALIZADO", "S"},
        {"RC", "RECUSADA PELO CLIENTE", "S"},
        {"AV", "MERCADORIA AVARIADA", "S"},
        {"FE", "ESTABELECIMENTO FECHADO", "S"},
        {"GR", "GREVE", "N"},
        {"XX", "", "N"},
    };
    // Descriptions are read as UTF-8 and codes and flags as Latin-1; every text here is plain
    // ASCII, so both read the same.
    for (const auto& s : status)
        b.execute(QStringLiteral("INSERT INTO StatusEnv (Codigo, Descricao, ATIVO) VALUES (%1, %2, %3)")
                      .arg(literalDemo(QString::fromLatin1(s[0]), 2), literalDemo(QString::fromUtf8(s[1]), 30),
                           literalDemo(QString::fromLatin1(s[2]), 1)));

    // Occurrences of the main unit's first invoices: EN, AU, EI and RC are in
    // use, the others are not.
    struct Ocorrencia {
        // Written zero-padded to ten digits, so 10001 becomes 0000010001.
        int nota;
        int atras;
        // Time as four characters, hours then minutes.
        const char* hora;
        const char* status;
        const char* contato;
        const char* assunto;
    };
    // Invoices 10001 and 10002 have a failed attempt (AU, EI) on an earlier day before the EN
    // delivery; 10003 is only refused and 10004 only delivered.
    const Ocorrencia ocorrencias[] = {
        {10001, 5, "0930", "AU", "PORTARIA", "Tentativa de entrega sem sucesso"},
        {10001, 4, "1415", "EN", "MARIA (RECEBIMENTO)", "Entrega realizada"},
        {10002, 4, "1050", "EI", "MOTORISTA", "Numero inexistente na rua"},
        {10002, 2, "1600", "EN", "JOSE (ALMOXARIFADO)", "Entrega realizada apos contato"},
        {10003, 3, "0815", "RC", "COMPRADOR", "Pedido em duplicidade"},
        {10004, 1, "1130", "EN", "RECEPCAO", "Entrega realizada"},
    };
    // REGISTRO and DATACAD share the day in %2, MATRICULA and MATRCAD share %9, and assunto fills
    // both ASSUNTO and HISTORICO.
    for (const Ocorrencia& o : ocorrencias)
        b.execute(QStringLiteral("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS, CONTATO, "
                                 "ASSUNTO, HISTORICO, DOCUMENTO, MATRICULA, MATRCAD, DATACAD) "
                                 "VALUES ('01', 'MATRIZ  ', 'S', %1, %2, %3, %4, %5, %6, %7, %8, %9, %9, %2)")
                      .arg(literalDemo(QStringLiteral("%1").arg(o.nota, 10, 10, QLatin1Char('0')), 10), dia(o.atras),
                           literalDemo(QString::fromLatin1(o.hora), 4), literalDemo(QString::fromLatin1(o.status), 2),
                           literalDemo(QString::fromLatin1(o.contato), 55), literalDemo(QString::fromLatin1(o.assunto), 55),
                           literalDemo(QString::fromLatin1(o.assunto), 250), literalDemo(QString(), 80),
                           literalDemo(QStringLiteral("ADMIN"), 15)));
}

} // namespace db
