#include "db/Esquema.h"

#include "core/servicos/Menu.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace db {

namespace {

QString t(const char* texto, int largura) { return core::literalTexto(QString::fromUtf8(texto), largura); }

const char* const kData = "'2026-11-01 00:00:00'";

} // namespace

void geraDemoAcesso(plat::Database& b) {
    // The function catalogue as the About box loads it from the menu.
    for (const core::ItemMenu& it : core::itensMenuControlados())
        b.execute(QStringLiteral("INSERT INTO ORVVQMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (%1, %2, %3, %4)")
                      .arg(t(it.codigo, 8), t(it.legenda, 80), t(it.controle, 80),
                           core::literalTexto(core::tituloPrograma(), 80)));

    // The supervisor was given the movement and query menus whole, and the
    // carrier tables; the clerk's grants come with the users themselves.
    const char* const supervisor[] = {"1", "15", "151", "152", "153", "154", "155", "17"};
    for (const char* f : supervisor)
        b.execute(QStringLiteral("INSERT INTO AUTORIZAMATVQ VALUES ('01', %1, %2, %3, %4, %5)")
                      .arg(t("SUPERVISOR", 15), t(f, 8), t("Tabelas de transporte", 30), QString::fromLatin1(kData),
                           t("ADMIN", 15)));
    for (const char* menu : {"2", "3", "4"})
        b.execute(QStringLiteral("INSERT INTO AUTORIZAMATVQ SELECT '01', %1, FUNCAO, %2, %3, %4 FROM ORVVQMENUSEL WHERE "
                                 "SUBSTR(FUNCAO, 1, 1) = '%5'")
                      .arg(t("SUPERVISOR", 15), t("Função incluída opção Módulo. ", 30), QString::fromLatin1(kData),
                           t("ADMIN", 15), QString::fromLatin1(menu)));

    // Companies: the clerk works on the head office's company only.
    const struct {
        const char* empresa;
        const char* matricula;
    } acessos[] = {{"01", "ADMIN"}, {"02", "ADMIN"}, {"01", "SUPERVISOR"}, {"02", "SUPERVISOR"}, {"01", "SEPARADOR"},
                   {"01", "NOVO"}};
    for (const auto& a : acessos)
        b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ VALUES (%1, %2, %3, %4)")
                      .arg(t(a.empresa, 2), t(a.matricula, 15), QString::fromLatin1(kData), t("ADMIN", 15)));

    // Statuses, the same in every unit: suspended orders are not picked and
    // confirmed invoices leave the load screens.
    const struct {
        const char* documento;
        const char* funcao;
        const char* status;
    } permitidos[] = {
        {"PED", "SEPPV", " "}, {"PED", "SEPPV", "L"}, {"PED", "CONPV", " "}, {"PED", "CONPV", "L"}, {"PED", "CONPV", "S"},
        {"NFS", "ROMNF", "I"}, {"NFS", "CONNF", "I"}, {"NFS", "CONNF", "K"}, {"OE ", "CONOE", " "}, {"OE ", "CONOE", "I"},
        {"OE ", "CONOE", "L"}, {"OE ", "CONOE", "F"},
    };
    const struct {
        const char* empresa;
        const char* unidade;
    } unidades[] = {{"01", "MATRIZ"}, {"01", "CDCAMPIN"}, {"02", "CURITIBA"}};
    for (const auto& u : unidades)
        for (const auto& p : permitidos)
            b.execute(QStringLiteral("INSERT INTO PermStatusVQ VALUES (%1, %2, %3, %4, %5, %6, %7)")
                          .arg(t(u.empresa, 2), t(u.unidade, 8), t(p.documento, 3), t(p.funcao, 5), t(p.status, 1),
                               QString::fromLatin1(kData), t("ADMIN", 15)));
}

} // namespace db
