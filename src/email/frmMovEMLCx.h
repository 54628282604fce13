#pragma once
// "Catalogo de Endereços": the users of the suite with an address, from which
// the three address lists of a message are built; closing the book puts the
// lists into the compose screen.

#include "core/frames/TelaBase.h"
#include "platform/Grade.h"

#include <QPointer>

class QLineEdit;
namespace core { class PreencheGrade; }
class QPushButton;

namespace correio {

class frmMovEMLEn;

class frmMovEMLCx : public core::TelaBase {
    Q_OBJECT
public:
    explicit frmMovEMLCx(frmMovEMLEn* composicao, QWidget* parent = nullptr);

    plat::Grade* grdconsulta;
    QPushButton* cmdPara;
    QPushButton* cmdCC;
    QPushButton* cmdCCo;
    QLineEdit* txtPara;
    QLineEdit* txtCC;
    QLineEdit* txtCCo;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim; // "&Voltar"

    void MontaConsulta();
    // The address of the row where the selection ends, appended to `caixa`.
    void Acrescenta(QLineEdit* caixa);

protected:
    bool podeFechar() override;
    void primeiraAtivacao() override;

private:
    void DesabilitaAcoes();
    void SemContatos(core::PreencheGrade& p);

    QPointer<frmMovEMLEn> composicao_;
};

} // namespace correio
