// Every screen opened from the menu waits with a control focused, so that a
// clerk can type at once.

#include "access/Registro.h"
#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/Registro.h"
#include "picking/Registro.h"
#include "support/TelaTeste.h"

#include <QApplication>

namespace {

// The fixture adds nothing to TelaTeste; its helpers ativaJanela and esperaAte do the window and
// waiting work.
class PrimeiroFocoTest : public teste::TelaTeste {};

TEST_F(PrimeiroFocoTest, EachScreenOpensWithItsFirstControlFocused) {
    // All three registrations run before the main window is created; each case below opens its
    // screen by menu item name through AbreTela.
    core::registraTelas();
    acesso::registraTelas();
    separacao::registraTelas();
    core::mdiMain principal(true);
    principal.resize(1200, 900);
    // The main window must be active before any focus can be checked.
    ASSERT_TRUE(ativaJanela(&principal));
    const struct {
        const char* item;
        const char* foco;
    } casos[] = {
        {"mnuTabVQFun", "txtCódigo"},          {"mnuTabVQPer", "txtMatricula"},      {"mnuTabVQPerEmp", "txtMatricula"},
        {"mnuTabVQConPer", "txtEmpresaInicial"}, {"mnuConTabCon", "txtMatriculaInicial"}, {"mnuTabVQPSt", "optDocumento(0)"},
        {"mnuGridConFun", "txtFuncaoInicial"},  {"mnuTabAmb", "chkAmbTelas"},         {"mnuMovVqSepP", "txtEmpresaInicial"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        QWidget* t = principal.AbreTela(QString::fromLatin1(c.item));
        ASSERT_NE(t, nullptr);
        // Focus may land only after the screen opens, so this waits until the focus widget lies
        // inside the opened screen and has the expected object name. On failure it prints the
        // focused name, or "nothing".
        EXPECT_TRUE(esperaAte([&] {
            QWidget* f = QApplication::focusWidget();
            return f && t->isAncestorOf(f) && f->objectName() == QString::fromUtf8(c.foco);
        })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

} // namespace
