#include "core/aplicacao/Icone.h"

#include <QPixmap>

// A resource of a static library is linked in only when something names it.
static void carregaRecursosCore() { Q_INIT_RESOURCE(recursos); }

namespace core {

QIcon iconePrograma() {
    static const QIcon icone = [] {
        carregaRecursosCore();
        return QIcon(QPixmap(QStringLiteral(":/core/expedicao.xpm")));
    }();
    return icone;
}

} // namespace core
