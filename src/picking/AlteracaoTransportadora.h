#pragma once
// What the carrier and delivery-date change screens of the picking share: the
// one check of a typed carrier code, and the writes that go on past a row
// another station holds.

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QWidget;

namespace separacao {

// The carrier check of Enter in a carrier box: a number, zero-filled to five
// (written back), a partner of the type in `tipo`; its legal name into
// `nome`; an inactive carrier is only a warning. False (its message shown,
// the box focused) when the code is refused.
bool ValidaTransportadora(QLineEdit* codigo, QLineEdit* tipo, QLabel* nome);

// The change statements, each in a transaction of its own. A row another
// station holds is told and the next statement follows; a refusal by related
// rows is told as a write failure and the next follows; no current record is
// nothing; any other error shows the error box and closes the program
// (false: stop).
bool GravaAlteracoes(const QStringList& comandos);

// The warning of a change refused by related rows.
inline const QString kMsgGravacaoRecusada = QStringLiteral("Impossível gravar dados, há registros associados a ele.");

} // namespace separacao
