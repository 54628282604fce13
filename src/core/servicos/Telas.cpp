/*
 * Keeps one process-wide map from screen name to factory, filled by registraTela and read by
 * telaRegistrada and criaTela; registering a name again replaces the earlier factory.
 */
#include "core/servicos/Telas.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, FabricaTela>& registro() {
    static QHash<QString, FabricaTela> r;
    return r;
}
} // namespace

void registraTela(const QString& nome, FabricaTela fabrica) { registro().insert(nome, std::move(fabrica)); }

bool telaRegistrada(const QString& nome) { return registro().contains(nome); }

QWidget* criaTela(const QString& nome) {
    auto it = registro().constFind(nome);
    return it == registro().constEnd() ? nullptr : it.value()();
}

} // namespace core
