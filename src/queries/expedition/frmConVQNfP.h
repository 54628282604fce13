#pragma once
// How much of each product and lot left on outgoing invoices: per sales
// family, product, lot and customer, and with "Detalhado por Nota Fiscal"
// per invoice and movement date too.

#include "core/frames/FrameConsulta.h"

class QCheckBox;

namespace consultaexp {

class frmConVQNfP : public core::FrameConsulta {
    Q_OBJECT
public:
    explicit frmConVQNfP(QWidget* parent = nullptr);

    enum Coluna {
        ColFamilia = 0, ColProduto, ColDescricao, ColLote, ColTipoCliente, ColCliente, ColNomeCliente, ColEmpresa,
        ColUnidade, ColNota, ColData, ColQuantidade, ColChaveFamilia, ColChaveProduto, ColChaveLote, ColChaveQuantidade,
        ColChaveEmpresa, ColChaveUnidade, ColChaveNota, ColChaveData, NumColunas
    };

    QString SqlConsulta() const;
    QString sqlConsultaFamilias() const;
    QString sqlConsultaProdutos() const;
    QString sqlConsultaLotes() const;

    QCheckBox* chkTodos = nullptr;

protected:
    void MontaConsulta() override;
    void LimpaExtras() override;
    core::CabecalhoRelatorio CabecalhoImpressao() override;

private:
    void OrdenaGrade(int coluna);
    QString filtroMovimentos() const;
    QString consultaMovimentos(const QString& campos, const QString& tabelas, const QString& juncao) const;
    bool verificando_ = false;
};

} // namespace consultaexp
