#pragma once
// The frame of the lookup dialogs (code lookup, partner search, postal-code
// search): a modal window over the screen that opened it, the filled grid of
// declared columns, heading clicks that sort, a double-click that hands the
// chosen row back to that screen followed by an Enter key stroke, "&Cancelar"
// and Esc that leave without a choice, and F2 on the grid that copies its
// selection. A lookup gives its filter boxes, its statement and what a chosen
// row writes.

#include "core/frames/TelaBase.h"
#include "core/grade/PreencheGrade.h"

#include <QPointer>
#include <QRect>
#include <vector>

class QPushButton;

namespace plat { class Grade; }

namespace core {

class FrameBusca : public TelaBase {
    Q_OBJECT
public:
    struct Declaracao {
        std::vector<ColunaGrade> colunas;
        // Places in twips; a null consultar: no such button.
        QRect grade, consultar, fim;
        QString dicaGrade;
        PreencheGrade::Inicio inicio;
        PreencheGrade::Conclusao conclusao;
        QString mensagemCapacidade = kMsgCapacidadeDelimite;
        bool cedeAoConsultar = true;    // the display catches up before the statement runs
        bool gradeOcultaAteConsultar = true;
    };

    // `chamador`: the screen whose fields receive the choice (by default the
    // active screen).
    FrameBusca(const Definicao& d, QWidget* chamador, QWidget* parent);

    plat::Grade* grdconsulta = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdFim = nullptr;

    // Runs the statement and fills the grid.
    void cmdConsultar_Click();
    void grdconsulta_Click(int linha, int coluna);
    void grdconsulta_DblClick(int linha);

    // The statement of a search with the filters as they stand.
    virtual QString MontaConsulta() = 0;

protected:
    // Called at the end of the lookup's constructor, after its filter boxes:
    // the buttons and the grid come after them in the focus order.
    void montaBusca(Declaracao d);
    // Writes the row's choice into the caller's fields; false when the row
    // holds nothing to choose.
    virtual bool Escolhe(int linha) = 0;
    // Estica again (the window may have grown to the display after the fill).
    void esticaGrade();

    QPointer<QWidget> chamador_;

private:
    Declaracao declaracao_;
};

} // namespace core
