#pragma once
// What the carrier and delivery-date change screens of the picking share: the
// one check of a typed carrier code, and the writes that go on past a row
// another station holds.

#include "core/frames/FrameFaixa.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace separacao {

// The carrier check of Enter in a carrier box: a number, zero-filled to five
// (written back), a partner of the type in `tipo`; its legal name into
// `nome`; an inactive carrier is only a warning. False (its message shown,
// the box focused) when the code is refused.
bool ValidaTransportadora(QLineEdit* codigo, QLineEdit* tipo, QLabel* nome);

// The answer of a check that reads the database: no current record reads
// as nothing (true); any other error shows the error box and ends the
// program (false).
bool leituraSegura(const std::function<bool()>& leitura);

// The change statements, each in a transaction of its own. A row another
// station holds is told and the next statement follows; a refusal by related
// rows is told as a write failure and the next follows; no current record is
// nothing; any other error shows the error box and closes the program
// (false: stop).
bool GravaAlteracoes(const QStringList& comandos);

// The range changes over the picking's lists: 9000 x 3300 twips, the
// buttons Alterar, Voltar and Limpar at the bottom right (`kBotoesX`,
// `kBotoesY`), and where the carrier range stands.
core::TelaBase::Definicao definicaoAlteracao(const QString& nome, const QString& titulo);
inline constexpr int kBotoesX = 9000 - 120 - 3 * 1200 - 2 * 60;
inline constexpr int kBotoesY = 3300 - 120 - 450;
core::FrameFaixa::LugaresTransportadoras lugaresFaixaTransportadora();

// The carrier change over a picking list: the carrier range and the new
// carrier with its check, Alterar, Voltar and Limpar; `dicaAlterar` tells
// what Alterar changes. The screen writes the change (`Grava`).
class TrocaTransportadora : public core::FrameFaixa {
public:
    TrocaTransportadora(const QString& nome, const QString& dicaAlterar);

protected:
    QString progresso() const override { return QStringLiteral("Alterando Códigos de Transportadoras"); }
};

// The warning of a change refused by related rows.
inline const QString kMsgGravacaoRecusada = QStringLiteral("Impossível gravar dados, há registros associados a ele.");

} // namespace separacao
