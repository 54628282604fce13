#pragma once
// "Envio de E-mails": the user writes a message to other people, with copies,
// blind copies, a subject, a body and up to two attached files, and queues it
// in the outbox in his own name. The address book fills the three address
// lists from the users of the suite.

#include "core/frames/TelaBase.h"
#include "delivery/CaixaSaida.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace correio {

class frmMovEMLEn : public core::TelaBase {
    Q_OBJECT
public:
    explicit frmMovEMLEn(QWidget* parent = nullptr);

    QLineEdit* txtPara;
    QLineEdit* txtCC;
    QLineEdit* txtCCo;
    QLineEdit* txtAssunto;
    QPlainTextEdit* txtMensagem;
    QLineEdit* txtAnexo;
    QLineEdit* txtAnexo1;
    QCheckBox* chkComCopia;
    QLineEdit* xUsuario;
    QPushButton* cmdAlterar; // "&Enviar"
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QPushButton* cmdPara;
    QPushButton* cmdCC;
    QPushButton* cmdCCo;

    // Reads the sender; false when the user cannot send.
    bool CarregaRemetente();
    void cmdAlterar_Click();
    void cmdLimpar_Click();
    void AbreCatalogo();
    // The attachment dialog of txtAnexo (tipo "1") or txtAnexo1 ("2").
    void EscolheAnexo(QLineEdit* caixa, const QString& tipo);
    void DesabilitaAcoes();

    const entrega::Remetente& remetente() const { return remetente_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void aoFecharFilha() override;

private:
    bool ValidaMensagem();
    void avisa(const QString& texto);

    entrega::Remetente remetente_;
    // The focus that comes back to "Para" from the sender's warning is no new
    // entry into the box.
    bool retornoDoAviso_ = false;
};

} // namespace correio
