#pragma once
// The record screens whose key starts with a carrier: the carrier typed as a
// partner code, checked against the partner table with its name shown and an
// inactive one warned about; the rest of the key checked by the screen; the
// grid listing the carrier's rows; Anterior and Próximo running over the
// whole table from one carrier to the next; after a write or a step the
// record stays on the screen. The screens with a range screen give
// `cmdCopia`, which opens it for the carrier shown.
//
// A screen builds, in tab order: colocaTransportadora, its own key boxes,
// colocaObservacao, the button row and the grid (colocaBotoesEGrade, or its
// own row with cmdCopia as a button of its own), or all of it at once with
// colocaCodigo when its key is the carrier and one code; and last
// montaTransportadora with its declaration, whose first key part is
// parteTransportadora().

#include "core/frames/FrameCadastro.h"

#include <QHash>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core { class FrameFaixa; }

namespace referencia {

class FrameTransportadora : public core::FrameCadastro {
    Q_OBJECT
public:
    explicit FrameTransportadora(const Definicao& d, QWidget* parent = nullptr);

    QLineEdit* txtTipoEmpresa = nullptr;
    QLineEdit* txtCodigoEmpresa = nullptr;
    QLabel* lblTransportadora = nullptr;
    QLabel* lblNomeEmpresa = nullptr;
    QLineEdit* txtObservacao = nullptr;
    QLabel* lblObservacao = nullptr;
    QPushButton* cmdCopia = nullptr;

    // The range screen of the carrier shown, opened as cmdCopia does;
    // nullptr when the screen has none.
    core::FrameFaixa* AbreTelaFilha();


protected:
    void colocaTransportadora(int x, int y, const QString& dica);
    void colocaObservacao(int x, int y, int largura);
    // The button row (Incluir and Excluir hinted for `registro`, then
    // Alterar, Limpar, Fim, cmdCopia, Anterior and Próximo), the grid from
    // `yGrade` on, `alturaGrade` high, between them, and the comment line below.
    void colocaBotoesEGrade(const QString& registro, int yGrade, int alturaGrade);
    // The screens keyed by a carrier and one code: the carrier at the top
    // (F3 on it lists the carriers with rows), the code's caption over the
    // box `cria` makes at (120, 960), its description beside it (shown by
    // the code's check, key part 1), then the observation, the button row
    // (Incluir and Excluir hinted for the caption) and the grid.
    struct CodigoChave {
        QString legenda;
        const char* nomeRotulo;
        int larguraRotulo;
        const char* nomeDescricao;
        int xDescricao;
        int larguraDescricao;
    };
    void colocaCodigo(const CodigoChave& c, const std::function<QLineEdit*(int x, int y)>& cria, QLabel*& rotulo,
                      QLineEdit*& caixa, QLabel*& descricao);
    // The carrier's key part: zero-filled to 5, wraps at "99999"/"00000".
    ParteChave parteTransportadora();
    CampoDados campoObservacao() const;
    // A label that shows what the check of key part `parte` found; emptied
    // when that check starts and by Limpar.
    void descricao(int parte, QLabel* rotulo);

    // Adds the carrier type column, the audit columns and the messages the
    // carrier screens share; `tabelaF3` lists the carriers with rows in it on
    // F3 (empty: no F3 on the carrier box).
    void montaTransportadora(Declaracao d, const QString& tabelaF3);

    // The range screen cmdCopia opens.
    virtual core::FrameFaixa* criaFaixa() { return nullptr; }
    // After a write the last key box's check runs again; false when that
    // check reloads the grid itself.
    virtual bool recarregaAposGravar() const { return true; }
    // The inputs as Limpar leaves them (empty by default).
    virtual void limpaEntradas();

    void IniciaChave(int parte) override;
    void DesabilitaAcoes() override;
    void ArmaAcoes(bool encontrado) override;
    void AposGravar(Acao acao) override;
    void AposNavegar() override;
    void LimpaTela() override;
    void aoFecharFilha() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Literals of the carrier pair as the boxes hold them.
    QString literalTipo() const;
    QString literalCodigo() const;

private:
    bool confereTransportadora();
    QHash<int, QLabel*> descricoes_;
};

} // namespace referencia
