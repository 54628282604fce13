// Grants made on the grants screen reach the main window's menu gate: at the
// next activation for a user who held grants at login, at the next login for
// one who had none.

#include "access/frmTabVQPer.h"
#include "access/frmTabVQPerCop.h"
#include "access/Registro.h"
#include "core/aplicacao/Inicio.h"
#include "core/aplicacao/mdiMain.h"
#include "core/servicos/Menu.h"
#include "core/servicos/Sessao.h"
#include "support/TelaTeste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace core;
using acesso::frmTabVQPer;
using namespace teste;

namespace {

class PortaoMenu : public teste::TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // The system parameter row that the login needs for the company.
        executa("INSERT INTO GRLATABS VALUES ('PDRA', '" + pad("PARAM-SIS", 15) + "', 'Distribuidora', 'PARAM 01MATRIZ  ')");
        usuario("ADMIN", "Administrador");
        usuario("CLERK", "Balconista");
    }
    // The clerk logs in: the login values, then the main window.
    void entraBalconista() {
        // Matriculas are padded to 15 characters, as they are stored.
        gMatricula = pad("CLERK", 15);
        ASSERT_EQ(CarregaParametrosSessao(gMatricula), ResultadoCarga::Carregado);
    }
    // The administrator's grants screen, at another station.
    void concede(std::initializer_list<const char*> codigos) {
        // The caller's login is saved so that the clerk's session comes back after the grants are
        // made as the administrator.
        const QString eu = gMatricula;
        gMatricula = pad("ADMIN", 15);
        // The grants screen is a local object, so it is destroyed when concede returns.
        frmTabVQPer t;
        EXPECT_TRUE(ativaJanela(&t));
        informa(t.txtMatricula, "CLERK");
        for (const char* c : codigos) {
            informa(t.txtFuncao, c);
            // Each code is typed with Enter and then included, one grant per click.
            t.cmdIncluir->click();
        }
        gMatricula = eu;
    }
    // Returns the codes of the visible controlled items, in catalogue order.
    QStringList visiveis(mdiMain& w) {
        QStringList l;
        for (const auto& it : itensMenuControlados())
            if (w.item(QString::fromLatin1(it.controle))->isVisible())
                l << QString::fromLatin1(it.codigo);
        return l;
    }
};

// The clerk starts with grant "4", so is restricted at login. After three more grants, Ativa alone
// re-reads them, and the list keeps catalogue order.
TEST_F(PortaoMenu, UserWithGrantsSeesNewGrantsAtTheNextActivation) {
    executa("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('01', '" + pad("CLERK", 15) + "', '" +
            pad("4", 8) + "')");
    entraBalconista();
    EXPECT_TRUE(gAcessoRestrito);
    mdiMain w(true);
    EXPECT_EQ(visiveis(w), QStringList({"4"}));
    concede({"3", "31", "311"});
    w.Ativa();
    EXPECT_EQ(visiveis(w), QStringList({"3", "31", "311", "4"}));
}

// A clerk with no grants is unrestricted and sees all 54 items. New grants only take effect after
// a new login followed by Ativa.
TEST_F(PortaoMenu, UserWithoutGrantsKeepsTheWholeMenuUntilTheNextLogin) {
    entraBalconista();
    EXPECT_FALSE(gAcessoRestrito);
    mdiMain w(true);
    EXPECT_EQ(visiveis(w).size(), 54);
    concede({"2", "21"});
    w.Ativa();
    EXPECT_EQ(visiveis(w).size(), 54) << "the flag comes from the login";
    // The fresh login sets the restriction flag, and Ativa then shows just the two granted items.
    entraBalconista();
    w.Ativa();
    EXPECT_EQ(visiveis(w), QStringList({"2", "21"}));

    // The last grant deleted: the whole menu again at the next login.
    executa("DELETE FROM AUTORIZAMATVQ");
    // With no grants left, the login clears the flag and all 54 items come back.
    entraBalconista();
    w.Ativa();
    EXPECT_EQ(visiveis(w).size(), 54);
}

// Each record menu item must open a FrameCadastro, check its item and keep a single instance. The
// copy screen must open as a sibling subwindow.
TEST_F(PortaoMenu, MenuItemsOpenTheRecordScreensAndTheCopyOpensBesideThem) {
    acesso::registraTelas();
    mdiMain w(true);
    ASSERT_TRUE(ativaJanela(&w));
    const struct {
        const char* item;
        const char* tela;
    } casos[] = {{"mnuTabVQFun", "frmTabVQFun"}, {"mnuTabVQPer", "frmTabVQPer"}, {"mnuTabVQPerEmp", "frmTabVQPerEmp"},
                 {"mnuTabVQPSt", "frmTabVQPSt"}};
    for (const auto& c : casos) {
        QWidget* t = w.AbreTela(QString::fromLatin1(c.item));
        ASSERT_NE(t, nullptr) << c.item;
        EXPECT_EQ(t->objectName(), c.tela);
        EXPECT_NE(qobject_cast<FrameCadastro*>(t), nullptr);
        EXPECT_TRUE(w.item(QString::fromLatin1(c.item))->isChecked());
        EXPECT_EQ(w.AbreTela(QString::fromLatin1(c.item)), t) << "one instance per screen";
    }

    // A grant gives the clerk something to copy, which the test expects to enable cmdCopia.
    executa("INSERT INTO AUTORIZAMATVQ (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('01', '" + pad("CLERK", 15) + "', '" +
            pad("4", 8) + "')");
    auto* per = qobject_cast<frmTabVQPer*>(w.AbreTela("mnuTabVQPer"));
    // The test waits until the grants screen is the active subwindow before typing into it.
    ASSERT_TRUE(esperaAte([&] { return w.area()->activeSubWindow() && w.area()->activeSubWindow()->widget() == per; }));
    informa(per->txtMatricula, "CLERK");
    ASSERT_TRUE(per->cmdCopia->isEnabled());
    per->cmdCopia->click();
    acesso::frmTabVQPerCop* copia = nullptr;
    // The copy screen is found among the main window's subwindows. If there is more than one, the
    // last one wins.
    for (QMdiSubWindow* j : w.area()->subWindowList())
        if (auto* c = qobject_cast<acesso::frmTabVQPerCop*>(j->widget()))
            copia = c;
    ASSERT_NE(copia, nullptr) << "a child window of the main window";
    EXPECT_EQ(copia->txtCodigo->text(), pad("CLERK", 15));
    // The grants screen stays disabled while the copy is open, and closing the copy enables it
    // again.
    EXPECT_FALSE(per->isEnabled());
    EXPECT_TRUE(w.item("mnuTabVQPer")->isEnabled()) << "the menu item stays enabled";
    copia->cmdFim->click();
    EXPECT_TRUE(per->isEnabled());
}

} // namespace
