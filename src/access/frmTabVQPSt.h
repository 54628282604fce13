#pragma once
// Document-status permissions: for each document and screen function, the
// statuses its screens may show. Maintained on the login company and its
// default unit, then copied to every unit of every company the
// administrator works on.

#include "core/frames/FrameCadastro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace acesso {

class frmTabVQPSt : public core::FrameCadastro {
    Q_OBJECT
public:
    frmTabVQPSt();

    QGroupBox* fraDocumento;
    QRadioButton* optDocumento[3] = {};
    QLabel* lblFuncao;
    QComboBox* txtFuncao;
    QGroupBox* fraStatus;
    QCheckBox* chkStatus[4] = {};

    QString unidade() const { return unidade_; }
    QString documento() const { return documento_; }
    QString funcao() const { return funcao_; }

    // Click or Enter on a document option.
    bool DocumentoAlterado(const QString& modo = QString());
    // Copies the source pair's permissions to the other pairs.
    void ReplicaPermissoesStatus();

protected:
    QString sqlGrade() const override;
    void CarregaRegistro(plat::Recordset& rs) override;
    void CarregaLinha(int linha) override;
    bool ValidaRegistro() override;
    void FocaAposChave() override;
    QStringList chaveNavegacao() override;
    void defineChaveNavegacao(const QStringList& chave) override;
    void AposNavegar() override;
    void LimpaTela() override;
    void primeiraAtivacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool confereFuncao(const QString& modo);
    void preparaDocumento(int opcao);
    void gravaPermissoes(Acao acao);

    QString unidade_;
    QString documento_ = QStringLiteral("PED");
    QString funcao_;
    bool erroDocumento_ = false;
    bool montando_ = false;
};

} // namespace acesso
