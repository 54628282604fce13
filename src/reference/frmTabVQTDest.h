#pragma once
// The origin and destination pairs each carrier serves, each side a state
// and a municipality, one pair at a time; and its range screen, which gives a
// carrier, for one origin, every destination of a range of states and
// municipalities, or takes them away.

#include "core/frames/FrameFaixa.h"
#include "reference/FrameTransportadora.h"

#include <QLineEdit>

namespace referencia {

// The state and municipality checks both screens share: the box padded
// (2 and 30 characters, apostrophes as blanks) and looked up; false after
// the warning. The municipality is looked up in the state of `uf`, padded
// but not checked again.
bool confereUF(QLineEdit* uf);
bool confereMunicipio(const QLineEdit* uf, QLineEdit* municipio);
extern const QString kMsgUFBranco;
extern const QString kMsgMunicipioBranco;

class frmTabVQTDest : public FrameTransportadora {
    Q_OBJECT
public:
    frmTabVQTDest();

    QLineEdit* txtUFOrigem;
    QLineEdit* txtMunicipioOrigem;
    QLineEdit* txtUFDestino;
    QLineEdit* txtMunicipioDestino;
    QLabel* lblUFOrigem;
    QLabel* lblMunicipioOrigem;
    QLabel* lblUFDestino;
    QLabel* lblMunicipioDestino;

protected:
    QString sqlGrade() const override;
    core::FrameFaixa* criaFaixa() override;
};

class frmTabVQTDestC : public core::FrameFaixa {
    Q_OBJECT
public:
    frmTabVQTDestC();

    QLineEdit* txtUFOrigem;
    QLineEdit* txtMunicipioOrigem;
    QLineEdit* txtUFDestinoIni;
    QLineEdit* txtMunicipioDestinoIni;
    QLineEdit* txtUFDestinoFin;
    QLineEdit* txtMunicipioDestinoFin;
    QLabel* lblUFOrigem;
    QLabel* lblMunicipioOrigem;

    bool ValidaParametros() override;
    // The origin's checks (Enter in its boxes); in the check-only mode they
    // move no focus on success.
    bool ValidaUFOrigem(const QString& modo = QString());
    bool ValidaMunicipioOrigem(const QString& modo = QString());

protected:
    QWidget* primeiraCaixa() const override { return txtUFOrigem; }
    void valoresIniciais() override;
    Copia copia() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool erroUF_ = false;
    bool erroMunicipio_ = false;
};

} // namespace referencia
