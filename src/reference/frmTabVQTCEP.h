#pragma once
// The postal codes each carrier serves, one code at a time with its address
// shown, and its range screen, which gives a carrier or takes from it every
// code of a range at once.

#include "core/frames/FrameFaixa.h"
#include "reference/FrameTransportadora.h"

#include <QLineEdit>

namespace referencia {

// A postal-code box: eight digits shown with the separator after the fifth;
// its value is the digits alone.
QLineEdit* caixaCEP(core::TelaBase& tela, const char* nome, int x, int y, const QString& dica);
QString digitosCEP(const QLineEdit* caixa);
// The eight digits, zero-filled on the left ("" stays "", and "00000000" is zero).
QString oitoDigitos(const QString& digitos);

class frmTabVQTCEP : public FrameTransportadora {
    Q_OBJECT
public:
    frmTabVQTCEP();

    QLineEdit* txtCEP;
    QLabel* lblCEP;
    QLabel* lblDescCEP;

    // The address of a postal code as the screen shows it.
    static QString textoEndereco(const plat::Recordset& rs);

protected:
    QString sqlGrade() const override;
    QString sqlChave() const override;
    QString sqlGravacao(Acao acao) const override;
    QString sqlNavegacao(bool anterior, const QStringList& chave) const override;
    void CarregaRegistro(plat::Recordset& rs) override;
    core::FrameFaixa* criaFaixa() override;
    bool recarregaAposGravar() const override { return false; }

private:
    bool confereCEP(const QString& modo);
    QString cep() const;
};

class frmTabVQTCEPC : public core::FrameFaixa {
    Q_OBJECT
public:
    frmTabVQTCEPC();

    QLineEdit* txtCEPInicial;
    QLineEdit* txtCEPFinal;

    bool ValidaParametros() override;
    // The observation of an added row: street, district, city and state,
    // cut to 80.
    static QString expressaoObservacao();

protected:
    QWidget* primeiraCaixa() const override { return txtCEPInicial; }
    void valoresIniciais() override;
    Copia copia() const override;

private:
    QString inicial() const;
    QString final() const;
};

} // namespace referencia
