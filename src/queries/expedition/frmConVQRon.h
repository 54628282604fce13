#pragma once
// How many invoices were shipped and cancelled in each month of a range of up
// to ten years, one column per month with total and average, grouped by the
// delivery state, state and sales zone, state and city, carrier or route,
// with the month totals of both sections in a second grid beneath.

#include "core/frames/FrameConsulta.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace consultaexp {

class frmConVQRon : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQRon(QWidget* parent = nullptr);

    enum Resumo { PorUf = 0, PorZona, PorMunicipio, PorTransportadora, PorRota };
    static constexpr int kMaximoMeses = 120;

    // The statement of a section: the expedited one (status permission) or
    // the cancelled one (flag 'C').
    QString SqlSecao(bool canceladas) const;
    // The months of the basis pair, in calendar order ("YYYYMM"); empty when
    // the pair is not filled.
    QStringList meses() const;

    std::array<QRadioButton*, 2> optValor{};
    std::array<QRadioButton*, 5> optResumo{};
    plat::Grade* grdConsultaT = nullptr;
    int TipoResumo = PorRota;

protected:
    bool ValidaParametros() override;
    void MontaConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;
    void CorpoRelatorio(core::RelatorioFrame& r) override;

private:
    // The month totals of both sections in grdConsultaT: hidden while a
    // query runs and by Limpar, filled and shown beneath the result when the
    // fill ends.
    struct GradeTotais : core::ParteConsulta {
        frmConVQRon& tela;
        explicit GradeTotais(frmConVQRon& t) : tela(t) {}
        void reinicia() override { limpa(); }
        void mostra() override;
        void limpa() override;
    };
    void opcaoClicada();
    // A section's rows; its month counts into `totais`. False when it had no record.
    bool preencheSecao(bool canceladas, std::vector<long long>& totais, long long& total);
    void preencheTotais();
    QString lit(const char* caixa) const;
    // A count into the grid, its column widened only by a form of number not
    // met before in that column.
    void escreveContagem(int linha, int coluna, long long valor);
    QStringList mesesConsulta_;
    // Each month's place in mesesConsulta_, by its "YYYYMM".
    QHash<QString, int> indiceMes_;
    // Per column, the forms of number met: bit `formaContagem` of a count.
    std::vector<std::uint64_t> formas_;
    QHash<QString, QString> rotulos_;
    std::vector<long long> expedidas_, canceladas_;
    long long totalExpedidas_ = 0, totalCanceladas_ = 0;
    bool verificando_ = false;
    GradeTotais gradeTotais_{*this};
};

} // namespace consultaexp
