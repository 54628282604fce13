#include "support/Janelas.h"

namespace teste::detalhe {

namespace {

// A dialog a test waited for and never saw must not be taken for one that a
// later test of the same program opens.
class DescartaRelogios : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("teste::relogioDeDialogo"), Qt::FindDirectChildrenOnly))
            delete t;
    }
};

} // namespace

QTimer* relogioDeDialogo() {
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        ::testing::UnitTest::GetInstance()->listeners().Append(new DescartaRelogios);
    }
    auto* relogio = new QTimer(qApp);
    relogio->setObjectName(QStringLiteral("teste::relogioDeDialogo"));
    relogio->setInterval(5);
    return relogio;
}

} // namespace teste::detalhe
