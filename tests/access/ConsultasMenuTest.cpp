/*
 * Checks that three menu items of the main window each open a query screen. For each item, the
 * widget returned must have the expected object name and be a FrameConsulta, and the item must
 * become checked. A second request for the same item must return the same widget.
 */
#include "access/Registro.h"
#include "access/frmConTabCon.h"
#include "access/frmGridConFun.h"
#include "access/frmTabVQConPer.h"
#include "core/aplicacao/mdiMain.h"
#include "support/TelaTeste.h"

#include <QPushButton>
#include <QAction>

using namespace teste;

namespace {

class ConsultasMenuTest : public teste::TelaTeste {
protected:
    ConsultasMenuTest() : TelaTeste({.nomeEmpresa = QStringLiteral("Distribuidora Ação Ltda")}) {}
};

TEST_F(ConsultasMenuTest, TheMenuItemsOpenTheQueries) {
    // Registers the access screens so that AbreTela can find them by item name.
    acesso::registraTelas();
    core::mdiMain principal(true);
    struct Caso {
        const char* item;
        const char* tela;
    };
    for (const Caso& c : {Caso{"mnuTabVQConPer", "frmTabVQConPer"}, Caso{"mnuConTabCon", "frmConTabCon"},
                          Caso{"mnuGridConFun", "frmGridConFun"}}) {
        // Failures inside the loop are labelled with the item being tested.
        SCOPED_TRACE(c.item);
        QWidget* t = principal.AbreTela(QString::fromLatin1(c.item));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->objectName(), QString::fromLatin1(c.tela));
        EXPECT_NE(qobject_cast<core::FrameConsulta*>(t), nullptr);
        EXPECT_TRUE(principal.item(QString::fromLatin1(c.item))->isChecked());
        EXPECT_EQ(principal.AbreTela(QString::fromLatin1(c.item)), t) << "one instance per screen";
    }
}

} // namespace
