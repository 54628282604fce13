#pragma once
// The code lookup: codes and descriptions from the caller's statement (CODIGO
// and NOME). A double-click hands the code back to the field F2 was pressed
// in; Enter and Esc leave without a choice.

#include "core/frames/FrameBusca.h"

class QLabel;

namespace core {

class frmGridAll : public FrameBusca {
    Q_OBJECT
public:
    // `chamador`: the screen whose active control receives the code (by
    // default the active screen).
    frmGridAll(const QString& titulo, const QString& sql, QWidget* chamador = nullptr, QWidget* parent = nullptr);
    // With the caption and statement of gTituloConsulta and gSqlConsulta.
    explicit frmGridAll(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    QLabel* lblMensagem;

    // Runs the statement and fills the grid; once, when the window shows.
    void cmdFim_GotFocus();
    QString MontaConsulta() override { return sql_; }

protected:
    bool Escolhe(int linha) override;
    void showEvent(QShowEvent* e) override;
    void primeiraAtivacao() override;

private:
    QString sql_;
    bool pendente_ = true;
};

} // namespace core
