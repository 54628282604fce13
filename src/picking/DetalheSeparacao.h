#pragma once
// What the picking's child screens over one grid share: the red title, the
// grid built each time the clerk moves onto Limpar (coming back to the
// window after a message or a dialog is no move), and the end of its fill,
// which shows the grid with its first row current or keeps it hidden.

#include "core/frames/TelaBase.h"
#include "core/grade/PreencheGrade.h"
#include "platform/Grade.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace plat { class Ampulheta; }

namespace separacao {

class DetalheSeparacao : public core::TelaBase {
    Q_OBJECT
public:
    using TelaBase::TelaBase;

    plat::Grade* grdconsulta = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    virtual void MontaConsulta() = 0;

protected:
    // The title in red, bold and italic over a red rule.
    QLabel* titulo(const QString& texto, int x, int largura, int altura);
    // Runs the read of a fill; false after the error box (the hourglass gone
    // first). No current record is an empty read; a full grid is told and the
    // rows so far stay.
    bool le(std::unique_ptr<plat::Ampulheta>& ampulheta, const std::function<void()>& leitura);
    // The fill's end: with rows the grid is shown, enabled, focused on its
    // first row (and first column when asked); without them hidden unless
    // `mostraVazia`; the grid's column `estica` takes the spare width.
    void conclui(core::PreencheGrade& p, int estica, bool mostraVazia, bool primeiraColuna);

    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace separacao
