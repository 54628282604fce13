/*
 * Seeds the core rows the demo logs in with: licensee and currency parameters, five users whose
 * passwords are stored encoded, notices for SEPARADOR, the screen functions granted to SEPARADOR
 * and one PARAMVQAMB row for SUPERVISOR. Each row is its own INSERT with no reads, so the tables
 * are expected empty of these keys.
 */
#include "db/Esquema.h"

#include "core/servicos/Senha.h"

#include <QDate>
#include "platform/Database.h"

namespace db {

namespace {

// Every value goes through literalDemo, with the column width where one is given.
QString q(const QString& t, int largura = -1) { return literalDemo(t, largura); }

} // namespace

void geraDemoNucleo(plat::Database& b) {
    // Licensee, company 01 in characters 7-8 and the default unit after them.
    b.execute(QStringLiteral("INSERT INTO GRLATABS VALUES ('PDRA', %1, %2, %3)")
                  .arg(q(QStringLiteral("PARAM-SIS"), 15), q(QStringLiteral("Distribuidora Paulista de Alimentos Ltda.")),
                       q(QStringLiteral("PARAM 01MATRIZ  "))));
    b.execute(QStringLiteral("INSERT INTO GRLATABS VALUES ('PDRA', %1, %2, %3)")
                  .arg(q(QStringLiteral("MOEDA"), 15), q(QStringLiteral("Moeda padrão")), q(QStringLiteral("R$   "))));

    // Passwords are stored encoded, as the suite's other programs read them;
    // NOVO must change its password before the first login.
    struct Usuario {
        const char* matricula;
        const char* nome;
        const char* ativo;
        const char* senha;
        // True writes today's date into AMATR_RENOVA, false writes '00000000'.
        bool renovada;
        const char* email;
    };
    // INATIVO is written with status 'N' and no email.
    const Usuario usuarios[] = {
        {"ADMIN", "Administrador do Sistema", "S", "ADMIN123", true, "admin@distpaulista.com.br"},
        {"SEPARADOR", "João Carlos Conceição", "S", "SEPARA01", true, "joao.conceicao@distpaulista.com.br"},
        {"SUPERVISOR", "Márcia Regina Antunes", "S", "SUPERV01", true, "marcia.antunes@distpaulista.com.br"},
        {"NOVO", "Luíza Fernandes Gonçalves", "S", "TROCAR12", false, "luiza.goncalves@distpaulista.com.br"},
        {"INATIVO", "Antônio Inácio Pereira", "N", "INATIV01", true, ""},
    };
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    for (const auto& u : usuarios)
        b.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA, AMATR_SENHA, "
                                 "AMATR_RENOVA, AMATR_EMAIL) VALUES (%1, %2, %3, %4, %5, %6)")
                      .arg(q(QString::fromUtf8(u.matricula), 15), q(QString::fromUtf8(u.nome)),
                           q(QString::fromLatin1(u.ativo)),
                           q(core::CodificaSenha(QString::fromLatin1(u.senha), QStringLiteral("1")), 8),
                           q(u.renovada ? hoje : QStringLiteral("00000000")), q(QString::fromLatin1(u.email), 50)));
    const char* const avisos[] = {
        "Inventário geral do depósito no sábado: separações até sexta às 16h.",
        "Transportadora Rápido Sul sem coleta na segunda-feira (feriado municipal).",
    };
    // Both notices go to SEPARADOR.
    for (const char* a : avisos)
        b.execute(QStringLiteral("INSERT INTO NOTIFICACOES VALUES (%1, %2)")
                      .arg(q(QStringLiteral("SEPARADOR"), 15), q(QString::fromUtf8(a))));

    // The clerk works on picking and the order queries; the grant of 2.8.1
    // alone shows nothing without 2.8.
    const char* const funcoesSeparador[] = {"2", "21", "22", "221", "3", "31", "311", "312", "34", "4", "281"};
    // Each grant has the same fixed date, an empty 30-character field and ADMIN as the granting
    // user.
    for (const char* f : funcoesSeparador)
        b.execute(QStringLiteral("INSERT INTO AUTORIZAMATVQ VALUES ('01', %1, %2, %3, '2026-11-01 00:00:00', %4)")
                      .arg(q(QStringLiteral("SEPARADOR"), 15), q(QString::fromLatin1(f), 8), q(QString(), 30),
                           q(QStringLiteral("ADMIN"), 15)));
    b.execute(QStringLiteral("INSERT INTO PARAMVQAMB VALUES (%1, 'N', 'S')").arg(q(QStringLiteral("SUPERVISOR"), 15)));
}

} // namespace db
