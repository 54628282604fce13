#pragma once
// The one registry through which the menu opens screens: each subsystem
// registers a factory per screen name, and an item whose screen is not
// registered opens nothing.

#include <QString>
#include <functional>

class QWidget;

namespace core {

using FabricaTela = std::function<QWidget*()>;

void registraTela(const QString& nome, FabricaTela fabrica);
bool telaRegistrada(const QString& nome);
// A new instance, or nullptr when no screen of that name is registered.
QWidget* criaTela(const QString& nome);

} // namespace core
