/*
 * Declares a password-change screen built on TelaBase. It holds its edit boxes and buttons, the
 * checks for the old and new passwords, and a guarded pointer to the MDIMainLog window passed in.
 */
#pragma once
// The password change, opened from the login window.

#include "core/frames/TelaBase.h"

class QLineEdit;
class QPushButton;

namespace core {

class MDIMainLog;

class frmAltSen : public TelaBase {
    Q_OBJECT
public:
    explicit frmAltSen(MDIMainLog* login);

    QLineEdit* txtSenhaAnterior;
    QLineEdit* txtSenhaAtual;
    QPushButton* cmdVerSN;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;

    bool senhaAnterior(const QString& modo);
    bool senhaNova(const QString& modo);
    void ValidaRegistro();
    void Fim();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString matricula() const;
    // QPointer becomes null if that window is destroyed first, so every use must test it.
    QPointer<MDIMainLog> login_;
    bool devolvida_ = false;
    bool centrada_ = false;
};

} // namespace core
