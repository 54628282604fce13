// What the screens look like, read from their pixels.

#include "core/aplicacao/frmSobre.h"
#include "core/aplicacao/Icone.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/TelaBase.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

class AparenciaTest : public teste::TelaTeste {};

// A button disabled after it had the focus (its text dark blue, then black
// again) draws exactly as one that was never focused: greyed.
TEST_F(AparenciaTest, AButtonDisabledAfterTheFocusDrawsGreyed) {
    core::TelaBase tela({QStringLiteral("frmTeste"), QStringLiteral("Teste")});
    QPushButton* focado = tela.botao("cmdIncluir", QStringLiteral("&Incluir"), 120, 120, 1200, 400, QStringLiteral("Incluir"));
    QPushButton* nunca = tela.botao("cmdAlterar", QStringLiteral("&Incluir"), 120, 720, 1200, 400, QStringLiteral("Incluir"));
    QLineEdit* caixa = tela.caixa("txtCodigo", 120, 1320, 1200, 300, QString());
    ASSERT_TRUE(ativaJanela(&tela));
    focado->setFocus();
    ASSERT_TRUE(esperaAte([&] { return focado->hasFocus(); }));
    ASSERT_EQ(focado->palette().color(QPalette::Active, QPalette::ButtonText), core::kCorFoco);
    caixa->setFocus();
    ASSERT_TRUE(esperaAte([&] { return caixa->hasFocus(); }));
    focado->setEnabled(false);
    nunca->setEnabled(false);
    const QImage a = focado->grab().toImage(), b = nunca->grab().toImage();
    EXPECT_EQ(a, b);
    // And greyed differs from enabled: the comparison means something.
    nunca->setEnabled(true);
    EXPECT_NE(a, nunca->grab().toImage());
}

// The program's own icon on its windows and in the About box: a drawing, not
// a plain square.
TEST_F(AparenciaTest, TheProgramIconIsOursInTheAboutBox) {
    const QImage icone = core::iconePrograma().pixmap(64, 64).toImage();
    ASSERT_FALSE(icone.isNull());
    QSet<QRgb> cores;
    for (int y = 0; y < icone.height(); y += 2)
        for (int x = 0; x < icone.width(); x += 2)
            cores.insert(icone.pixel(x, y));
    EXPECT_GE(cores.size(), 5);
    auto* sobre = new core::frmSobre;
    auto* figura = sobre->findChild<QLabel*>(QStringLiteral("picIcone"));
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              icone.convertToFormat(QImage::Format_ARGB32));
    delete sobre;
}

} // namespace
