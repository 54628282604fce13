#pragma once
// The About box, which also loads the function catalogue from the menu.

#include "core/frames/TelaBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class frmSobre : public TelaBase {
    Q_OBJECT
public:
    frmSobre();
    QLabel* lblProduto;
    QLabel* lblVersao;
    QLabel* lblModulo;
    QLineEdit* txtDescricao;
    QLineEdit* txtPrograma;
    QPushButton* cmdCarga;
    QPushButton* cmdok;
};

// One catalogue row per gated menu item: inserted, or updated when its code
// exists. Returns false when the program must end.
bool CarregaFuncoes();

class frmTabAmb : public TelaBase {
    Q_OBJECT
public:
    frmTabAmb();
    class QCheckBox* chkAmbTelas;
    class QCheckBox* chkResAju;
    QPushButton* cmdAlterar;
    QPushButton* cmdFim;
    void BuscaParametros();
    void Alterar();
};

} // namespace core
