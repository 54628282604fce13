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
class QLineEdit;
class QPushButton;

namespace plat { class Ampulheta; }

namespace separacao {

// Lets the window draw what changed before the screen goes on reading or writing.
void cede();
// The title in red, bold and italic over a red rule, at the top.
QLabel* tituloVermelho(core::TelaBase& t, const QString& texto, int x, int largura, int altura);
// The foot of a child screen: its row of buttons 120 twips over the bottom
// edge, the comment line just over the buttons across the whole width.
int topoBotoes(const core::TelaBase& t);
int topoComentario(const core::TelaBase& t);
void colocaComentario(core::TelaBase& t);

// The order or packing order a child screen is opened on, shown only:
// company, unit, the document's number (`rotuloNumero`, box `caixaNumero`)
// and emission; then the hidden carrier type "T" and the carrier's name
// beside the carrier box.
void colocaDocumento(core::TelaBase& t, const QString& rotuloNumero, const char* caixaNumero, QLineEdit*& empresa,
                     QLineEdit*& unidade, QLineEdit*& numero, QLineEdit*& emissao, QLineEdit*& tipoEmpresa, QLabel*& nomeEmpresa);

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
    QLabel* titulo(const QString& texto, int x, int largura, int altura) { return tituloVermelho(*this, texto, x, largura, altura); }
    // The grid from `topo` down to the comment line, hidden and disabled
    // until its first fill.
    void colocaGrade(int topo);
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
