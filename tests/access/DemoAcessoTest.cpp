// The demo's users are visibly different: the administrator has the whole
// menu and both companies, the clerk a few items and one company.

#include "core/aplicacao/Inicio.h"
#include "core/aplicacao/mdiMain.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "support/TelaTeste.h"

#include <QAction>

using namespace core;
using namespace teste;

namespace {

class DemoAcesso : public teste::TelaTeste {};

TEST_F(DemoAcesso, ClerkIsRestrictedAdministratorIsNot) {
    // Fills the global database with the demo data, including the menu catalogue that is counted
    // next.
    db::geraDemo(gBancoDados());
    EXPECT_EQ(conta("SELECT count(*) FROM ORVVQMENUSEL"), int(itensMenuControlados().size()));

    const struct {
        const char* matricula;
        bool restrito;
        int itens;
        const char* empresas;
    } casos[] = {{"ADMIN", false, 54, "01,02"}, {"SEPARADOR", true, 10, "01"}, {"SUPERVISOR", true, -1, "01,02"}};
    for (const auto& c : casos) {
        gMatricula = pad(c.matricula, 15);
        // The login values are loaded before each window is built, because the restriction flag
        // comes from the login.
        ASSERT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Carregado);
        EXPECT_EQ(gAcessoRestrito, c.restrito) << c.matricula;
        mdiMain w(true);
        int visiveis = 0;
        // Each bool is added as 0 or 1, which gives the number of visible items.
        for (const auto& it : itensMenuControlados())
            visiveis += w.item(QString::fromLatin1(it.controle))->isVisible();
        if (c.itens >= 0)
            EXPECT_EQ(visiveis, c.itens) << c.matricula;
        else
            EXPECT_TRUE(visiveis > 10 && visiveis < 54) << c.matricula << " " << visiveis;
        // group_concat over the ordered subquery gives the sorted company codes joined by commas,
        // such as "01,02".
        EXPECT_EQ(valor("SELECT group_concat(CODIGOEMP, ',') FROM (SELECT CODIGOEMP FROM PERMISSAOVQ WHERE MATRICULA = '" +
                        gMatricula + "' ORDER BY 1)"),
                  c.empresas)
            << c.matricula;
    }
    // Every unit holds the same status permissions.
    EXPECT_EQ(conta("SELECT count(DISTINCT CODIGOEMP || CODIGOUNIDADE) FROM PermStatusVQ"), 3);
    // No unit grants status S to function SEPPV.
    EXPECT_EQ(conta("SELECT count(*) FROM PermStatusVQ WHERE FUNCAO = 'SEPPV' AND STATUS = 'S'"), 0);
}

} // namespace
