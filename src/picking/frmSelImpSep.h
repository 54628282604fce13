#pragma once
// "Opção de impressão": prints the orders of the picking selection as shown,
// grouped by delivery route or grouped by carrier, with subtotals per group,
// a grand total and, on request, each order's observations.

#include "core/frames/TelaBase.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace core { class RelatorioFrame; }

namespace separacao {

class frmMovVQSepP;

class frmSelImpSep : public core::TelaBase {
    Q_OBJECT
public:
    frmSelImpSep();

    QRadioButton* optImp[3];
    QCheckBox* chkImpObsPV;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;

    void cmdConfirma_Click();
    // Distinct items of the selection: kind "TOTAL" (all), "ROTA" (the key is
    // the route) or "TRANSPORTADORA" (carrier type and code).
    int ContaItensSelecao(const QString& tipo, const QString& chave) const;

private:
    void corpo(core::RelatorioFrame& r, int opcao);
    frmMovVQSepP* selecao_;
};

} // namespace separacao
