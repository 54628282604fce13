#pragma once
// "Ocorrência da Entrega da Nota Fiscal": dated and timed notes against a
// confirmed delivery (status, contact, subject, history, the user
// responsible, an attached document), written, changed and deleted by their
// full key, listed newest first, browsed from invoice to invoice. Opened from
// the menu, or by the delivery detail with its invoice fixed.

#include "core/frames/FrameCadastro.h"
#include "delivery/OcorrenciaEntrega.h"

class QLabel;
class QLineEdit;

namespace entrega {

class frmMovVQNftAco : public core::FrameCadastro {
    Q_OBJECT
public:
    frmMovVQNftAco();

    // The detail's opening: the invoice copied and locked, the screen at the
    // caller's top and left, the caller disabled until this one closes.
    static frmMovVQNftAco* abreComoFilha(core::TelaBase* chamador, const QString& empresa, const QString& unidade,
                                         const QString& numNota);
    static inline const QString kChamadaEntrega = QStringLiteral("Cadastro Entrega");
    bool modoFilha() const;

    QLineEdit* txtEmpresa;
    QLineEdit* txtUnidade;
    QLineEdit* txtNF;
    QLineEdit* txtDataIni;
    QLineEdit* txtInicio;
    QLineEdit* txtStatus;
    QLineEdit* txtResponsavel;
    QLineEdit* txtContato;
    QLineEdit* txtAssunto;
    QLineEdit* txtHistorico;
    QLineEdit* txtArqLog;
    QLineEdit* xChamada;
    QLabel* lblEmpresa;
    QLabel* lblUnidade;
    QLabel* lblNF;
    QLabel* lblDataIni;
    QLabel* lblHoraIni;
    QLabel* lblNomeStatus;

    // The folder in which the attachment dialog opens.
    const QString& pastaInicial() const { return pastaInicial_; }

    void CarregaGradeOcorrencias();
    void grdconsulta_DblClick(int linha, int coluna);
    void txtArqLog_DblClick();

protected:
    QString sqlChave() const override;
    QString sqlGrade() const override;
    QString sqlGravacao(Acao acao) const override;
    void IniciaChave(int parte) override;
    void CarregaRegistro(plat::Recordset& rs) override;
    bool ValidaRegistro() override;
    void ExecutaGravacao(Acao acao) override;
    void FocaAposChave() override;
    void AposGravar(Acao acao) override;
    QString sqlNavegacao(bool anterior, const QStringList& chave) const override;
    void AposNavegar() override;
    void LimpaTela() override;
    void aoAtivar() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ChaveOcorrencia chave() const;
    DadosOcorrencia dados() const;
    bool ChecaStatus(const QString& modo);
    bool ChecaResponsavel(const QString& modo);
    bool avisa(const QString& mensagem, QLineEdit* foco);
    void ordena(int coluna);
    void reordena();
    void defineAnexo(const QString& caminho);
    void abreAnexo(const QString& caminho);
    void navega(bool anterior);
    void focaHoraArmando(bool encontrado);

    QString pastaInicial_;
    QString horaDigitada_;
    // The grid's last heading sort: the column sorted (99 none), its kind and
    // whether it was descending.
    int colunaOrdem_ = 99;
    bool numerica_ = false;
    bool decrescente_ = false;
    bool gravou_ = false;
    // A dialog was opened: the activation its closing gives back is no
    // activation of the screen by the user.
    bool emConsulta_ = false;
    int alturaLinhaNormal_ = 0;
    // What a double-click armed, kept past the focus it moves to the hour
    // box (-1: nothing to keep).
    int armarAposFoco_ = -1;
};

} // namespace entrega
