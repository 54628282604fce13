#pragma once
// The code lookup: codes and descriptions from the caller's statement
// (gSqlConsulta, with gTituloConsulta as the caption). A double-click hands the
// code back to the field F2 was pressed in; Enter and Esc leave without a choice.

#include "core/TelaBase.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace plat { class Grade; }

namespace core {

class frmGridAll : public TelaBase {
    Q_OBJECT
public:
    // `chamador`: the screen whose active control receives the code (by
    // default the active screen).
    explicit frmGridAll(QWidget* chamador = nullptr, QWidget* parent = nullptr);

    plat::Grade* grdconsulta;
    QLabel* lblMensagem;
    QPushButton* cmdFim;

    // Runs the statement and fills the grid; once, when the window shows.
    void cmdFim_GotFocus();
    void grdconsulta_Click(int linha, int coluna);
    void grdconsulta_DblClick(int linha);

protected:
    void showEvent(QShowEvent* e) override;
    void primeiraAtivacao() override;

private:
    void Preenche();
    // Narrow columns: the description takes the grid's width less 400 twips.
    void AjustaDescricao();

    QPointer<QWidget> chamador_;
    bool pendente_ = true;
};

} // namespace core
