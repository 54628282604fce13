#pragma once
// Freight statistics over a CT-e period and ranges of companies and units:
// the overall totals, each carrier group (CNPJ root), each client with its
// average cubage per invoice, each expense type, and each delivery route with
// its state and city. A click on a grid's heading or first row sorts it.

#include "core/frames/FrameConsulta.h"

#include <array>
#include <functional>
#include <utility>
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
        // Its texts, then its figures, each sorting as a number by its hidden
        // key: the keys from column `primeiraChave` on, hidden columns from the
        // last figure to the last key.
        void declara(plat::Grade* g, std::vector<core::ColunaGrade> textos, std::initializer_list<const char*> figuras, int primeiraChave,
                     int elastica, int fixasAEsquerda);
    };
    enum { GradeN, GradeG, GradeT, GradeD, GradeR };
    void montaTotais(const FiltroEstatFrete& f);
    void montaGrupos(const FiltroEstatFrete& f);
    void montaClientes(const FiltroEstatFrete& f);
    void montaTipos(const FiltroEstatFrete& f);
    void montaRotas(const FiltroEstatFrete& f);
    // The clients' and the routes' grids: a key and a name in bold, the state
    // and city, then the figures, the average cubage per invoice after the
    // invoices; each row's cubage and expenses from one grouped statement.
    struct GradeComCubagem {
        QString sql, sqlCubagem, sqlDespesas;
        std::vector<const char*> chave; // the key columns, in the grouped statements' order
        // The first column's text and the measure of its width.
        std::function<std::pair<QString, QString>(const QStringList& chave)> primeira;
        const char* nome;
        QString folgaNome;              // added to the name's measure
        std::vector<const char*> antes; // the counts before the invoices
    };
    void montaComCubagem(GradeEstat& e, const GradeComCubagem& g);
    void conclui(GradeEstat& g, int& larguraNumeros);
    void clique(GradeEstat& g, int linha, int coluna);
    std::array<GradeEstat, 5> grades_;
};

} // namespace frete
