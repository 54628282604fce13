#pragma once
// Freight statistics over a CT-e period and ranges of companies and units:
// the overall totals, each carrier group (CNPJ root), each client with its
// average cubage per invoice, each expense type, and each delivery route with
// its state and city. A click on a grid's heading or first row sorts it.

#include "core/frames/FrameConsulta.h"

#include <array>
#include <vector>

namespace frete {

struct FiltroEstatFrete;

class frmConVQFEst : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQFEst(QWidget* parent = nullptr);

    plat::Grade* grdconsultaN = nullptr;
    plat::Grade* grdconsultaT = nullptr;
    plat::Grade* grdconsultaD = nullptr;
    plat::Grade* grdconsultaR = nullptr;
    // One toggle for the whole screen: a sort on any grid turns the next.
    bool OrdemInvertida = false;

    FiltroEstatFrete filtroAtual() const;

protected:
    void IniciaConsulta() override;
    void MontaConsulta() override;
    void AposConsulta() override;
    void LimpaExtras() override;

private:
    struct GradeEstat {
        plat::Grade* grade = nullptr;
        std::vector<core::ColunaGrade> colunas;
        int primeiroNumero = 0, ultimoNumero = 0; // visible number columns
        int estica = 0;
        int fixas = 0;
        bool reconstruida = false;
    };
    enum { GradeN, GradeG, GradeT, GradeD, GradeR };
    void montaTotais(const FiltroEstatFrete& f);
    void montaGrupos(const FiltroEstatFrete& f);
    void montaClientes(const FiltroEstatFrete& f);
    void montaTipos(const FiltroEstatFrete& f);
    void montaRotas(const FiltroEstatFrete& f);
    void conclui(GradeEstat& g, int& larguraNumeros);
    void clique(GradeEstat& g, int linha, int coluna);
    std::array<GradeEstat, 5> grades_;
};

} // namespace frete
