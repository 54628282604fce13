#pragma once
// "Altera Transportadora na Ordem de Empacotamento": the packing orders whose
// carrier may still change (new or printed), by Initial/Final pairs; prints
// the list, opens the carrier detail of a row (double-click) and the change
// over a carrier range for the orders of the last query.

#include "core/frames/FrameConsulta.h"
#include "platform/Database.h"

#include <memory>

class QPushButton;

namespace separacao {

class frmMovVQOeT : public core::FrameConsulta {
    Q_OBJECT
public:
    frmMovVQOeT();

    QPushButton* cmdAltTransp;

    void grdconsulta_DblClick();
    void cmdAltTransp_Click();
    // The records of the last query, one per packing order and item: what
    // the range change walks.
    const plat::Recordset& ultimaConsulta() const { return registros_; }

protected:
    bool ValidaParametros() override;
    void MontaConsulta() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;

private:
    plat::Recordset registros_;
    // The transfer button and the remembered heading sort, kept in step with each query.
    std::unique_ptr<core::ParteConsulta> acompanhamento_;
};

} // namespace separacao
