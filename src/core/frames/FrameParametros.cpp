/*
 * Runs a single-row parameter screen over one table. montaParametros records the table and its
 * column boxes, wires each box's Enter handling and reads the stored row through BuscaParametros.
 * The buttons from colocaBotoes send Incluir, Excluir and Alterar to GravaRegistro, which
 * validates, builds the statement with sqlGravacao and executes it. It then re-reads the row
 * through LimpaTela, or arms Incluir when an Alterar found no row. Reading the row arms the
 * buttons, so colocaBotoes must run before montaParametros.
 */
#include "core/frames/FrameParametros.h"

#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace core {

namespace {

// Column width of a folder value, in characters; literalPasta refuses any written form longer than
// this.
constexpr int kLarguraPasta = 80;

} // namespace

FrameParametros::FrameParametros(const Definicao& d, QWidget* parent) : TelaBase(d, parent) {}

QString FrameParametros::literalPasta(const QString& texto) {
    // The stored column is blank-padded, so trailing blanks are never part
    // of a folder's name.
    const QString t = aparaDireita(texto);
    // Counts the places the literal will take: where the dialect escapes with backslashes each one
    // is doubled, so C:\dados\x (10 characters, 2 backslashes) takes 12 of the 80.
    const qsizetype ocupa = t.size() + (dialeto().barraEscapa ? t.count(QLatin1Char('\\')) : 0);
    // An empty result is the refusal signal that both sqlGravacao and confereCaminho test for.
    if (ocupa > kLarguraPasta)
        return {};
    return literalCaminho(t, kLarguraPasta);
}

void FrameParametros::colocaBotoes(int y, const std::array<int, 5>& x, const QString& dicaIncluir,
                                   const QString& dicaExcluir, const QString& dicaAlterar) {
    cmdIncluir = botao("cmdIncluir", QStringLiteral("&Incluir"), x[0], y, 950, 450, dicaIncluir);
    cmdExcluir = botao("cmdExcluir", QStringLiteral("&Excluir"), x[1], y, 950, 450, dicaExcluir);
    cmdAlterar = botao("cmdAlterar", QStringLiteral("&Alterar"), x[2], y, 950, 450, dicaAlterar);
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), x[3], y, 950, 450,
                      QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), x[4], y, 950, 450, QStringLiteral("Terminar a execução do programa"));
    // The three writes stay off until the stored row is read and armaAcoes picks the ones that
    // apply.
    for (QPushButton* b : {cmdIncluir.data(), cmdExcluir.data(), cmdAlterar.data()})
        b->setEnabled(false);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { GravaRegistro(Incluir); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { GravaRegistro(Excluir); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { GravaRegistro(Alterar); });
    // Limpar writes nothing: it drops the typed values by reading the stored row again.
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { LimpaTela(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

void FrameParametros::montaParametros(const QString& tabela, std::vector<CampoParametro> campos) {
    tabela_ = tabela;
    // The field list is taken by value and moved in; every later read, check and write walks
    // campos_ in this order.
    campos_ = std::move(campos);
    std::vector<QWidget*> entradas;
    // For each box: apostrophe cleaning on focus loss for folders and flagged texts, then one
    // Enter handler chosen in this priority: the field's own check, the folder check, or a plain
    // move on.
    for (size_t i = 0; i < campos_.size(); ++i) {
        const CampoParametro& c = campos_[i];
        entradas.push_back(c.caixa);
        if (limpaApostrofos(c))
            c.caixa->installEventFilter(this);
        // The last box has no successor, and a null proximo sends the focus to the first enabled
        // action.
        QLineEdit* proximo = i + 1 < campos_.size() ? campos_[i + 1].caixa : nullptr;
        if (c.confere)
            aoEnter(c.caixa, c.confere);
        else if (c.pasta)
            aoEnter(c.caixa, [this, caixa = c.caixa, proximo](const QString& modo) {
                return confereCaminho(caixa, modo, proximo);
            });
        else
            aoEnter(c.caixa, [this, proximo](const QString& modo) {
                segue(modo, proximo);
                return true;
            });
    }
    cadeia(entradas);
    // Arms the buttons through armaAcoes, which dereferences them, so they must already exist.
    BuscaParametros();
}

void FrameParametros::primeiraAtivacao() {
    if (!campos_.empty())
        campos_.front().caixa->setFocus(Qt::OtherFocusReason);
}

bool FrameParametros::eventFilter(QObject* o, QEvent* e) {
    // Only the box being left is cleaned; the event always goes on to TelaBase so its own
    // filtering still runs.
    if (e->type() == QEvent::FocusOut)
        for (const CampoParametro& c : campos_)
            if (o == c.caixa && limpaApostrofos(c) && c.caixa->text().contains(QLatin1Char('\''))) {
                QString t = c.caixa->text();
                c.caixa->setText(TrocaApostrofos(t));
            }
    return TelaBase::eventFilter(o, e);
}

// No WHERE clause: the first row the recordset yields is the one shown.
QString FrameParametros::sqlLeitura() const { return QStringLiteral("SELECT * FROM ") + tabela_ + QLatin1Char(' '); }

QString FrameParametros::sqlGravacao(Acao acao) const {
    // Excluir needs no values and removes every row of the table.
    if (acao == Excluir)
        return QStringLiteral("DELETE FROM ") + tabela_ + QLatin1Char(' ');
    QStringList colunas, valores;
    for (const CampoParametro& c : campos_) {
        const QString v = c.pasta ? literalPasta(c.caixa->text()) : literalTexto(c.caixa->text(), c.largura);
        // One empty literal aborts the whole statement with an empty string, which GravaRegistro
        // treats as nothing to run.
        if (v.isEmpty())
            return {};
        colunas << QString::fromLatin1(c.coluna);
        valores << v;
    }
    // With columns A and B this gives INSERT INTO t ( A, B ) VALUES ( va, vb ).
    if (acao == Incluir)
        return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( %3 ) ")
            .arg(tabela_, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    // Alterar pairs each column with its value as A = va, unconditioned, so every row of the table
    // is updated.
    QStringList atribuicoes;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        atribuicoes << colunas[i] + QStringLiteral(" = ") + valores[i];
    return QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", ")) +
           QLatin1Char(' ');
}

void FrameParametros::CarregaRegistro(plat::Recordset& rs) {
    for (const CampoParametro& c : campos_) {
        const QString lido = rs.text(QString::fromLatin1(c.coluna));
        c.caixa->setText(c.pasta ? caminhoLido(lido) : lido);
    }
}

bool FrameParametros::ValidaRegistro() {
    // Stops at the first box that fails, leaving the later boxes unchecked.
    for (const CampoParametro& c : campos_)
        if (!verifica(c.caixa))
            return false;
    return true;
}

void FrameParametros::armaAcoes(bool registro) {
    // Incluir and the pair Alterar/Excluir are never on together: they follow whether a row is
    // stored.
    cmdIncluir->setEnabled(!registro);
    cmdAlterar->setEnabled(registro);
    cmdExcluir->setEnabled(registro);
}

void FrameParametros::BuscaParametros() {
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlLeitura());
        // eof right after opening means the table is empty.
        const bool registro = !rs.eof();
        if (registro) {
            CarregaRegistro(rs);
        } else {
            for (const CampoParametro& c : campos_)
                c.caixa->clear();
        }
        armaAcoes(registro);
    } catch (const plat::Erro& e) {
        // A no-current-record error is swallowed without a message; armaAcoes is then not reached,
        // so the buttons keep their previous state.
        if (e.numero != plat::ErroSemRegistroCorrente)
            MostraErroFatal(e);
    } catch (const std::exception& e) {
        MostraErroFatal(e);
    }
}

void FrameParametros::focaPrimeiraAcao() {
    // Excluir is never picked, so a screen with a stored row lands on Alterar, an empty one on
    // Incluir, and Fim when both are off.
    for (QPushButton* b : {cmdIncluir.data(), cmdAlterar.data(), cmdFim.data()})
        if (b && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool FrameParametros::confereCaminho(QLineEdit* caixa, const QString& modo, QWidget* proximo) {
    const QString t = caixa->text();
    // Three refusals share one message: blank text, a path ExisteCaminho does not find once
    // trailing blanks are cut, or a path too long for the column.
    if (t.trimmed().isEmpty() || !ExisteCaminho(aparaDireita(t)) || literalPasta(t).isEmpty()) {
        plat::MsgBox(kMsgDiretorioInvalido);
        caixa->setFocus(Qt::OtherFocusReason);
        // Returning false keeps the Enter chain from moving on.
        return false;
    }
    segue(modo, proximo);
    return true;
}

void FrameParametros::segue(const QString& modo, QWidget* proximo) {
    // In kModoVerifica the box is only checked and the focus stays where it is.
    if (modo == kModoVerifica)
        return;
    if (proximo)
        proximo->setFocus(Qt::OtherFocusReason);
    else
        focaPrimeiraAcao();
}

void FrameParametros::GravaRegistro(Acao acao) {
    const QString bandeira = QStringLiteral("N");
    DesabilitaBotoesPadrao(this, bandeira);
    // Excluir skips validation, since the typed values are not written when deleting.
    if (acao != Excluir && !ValidaRegistro()) {
        HabilitaBotoesPadrao(this, bandeira);
        return;
    }
    // The non-fatal paths below turn these buttons back on through LimpaTela or armaAcoes.
    DesabilitaBotoesCadastro(this);
    bool gravou = false;
    bool excluido = false;
    try {
        plat::Ampulheta ampulheta;
        const QString sql = sqlGravacao(acao);
        if (!sql.isEmpty()) {
            // No row changed or deleted: another station deleted the row
            // since it was read.
            excluido = gBancoDados().execute(sql) == 0 && acao != Incluir;
            // An Incluir counts as written whatever execute returns.
            gravou = !excluido;
        }
    } catch (const plat::Erro& e) {
        plat::restauraPonteiro();
        // Locked rows and, on Excluir, related records are reported and the row is then re-read;
        // any other error is fatal and returns at once.
        if (e.numero == plat::ErroRegistroBloqueado) {
            plat::MsgBox(kMsgRegistroBloqueado, plat::vbExclamation);
        } else if (acao == Excluir &&
                   (e.numero == plat::ErroRegistrosRelacionados || e.numero == plat::ErroExclusaoRelacionados)) {
            plat::MsgBox(QStringLiteral("Registro não pode ser excluído, há registros associados a ele"), plat::vbExclamation);
        } else {
            MostraErroFatal(e);
            return;
        }
    } catch (const std::exception& e) {
        MostraErroFatal(e);
        return;
    }
    HabilitaBotoesPadrao(this, bandeira);
    // AposGravar runs before LimpaTela re-reads, so an override still sees the typed values.
    if (gravou)
        AposGravar(acao);
    if (excluido) {
        MostraRegistroExcluido();
        if (acao == Alterar) {
            // What the user typed stays, to be stored again by Incluir.
            armaAcoes(false);
            focaPrimeiraAcao();
            return;
        }
    }
    // Every other outcome, including a refused folder (empty SQL) and the reported errors, ends by
    // showing the stored row again.
    LimpaTela();
}

void FrameParametros::LimpaTela() {
    // Disabled first so the writes stay off when the read fails before armaAcoes.
    DesabilitaBotoesCadastro(this);
    BuscaParametros();
    if (!campos_.empty())
        campos_.front().caixa->setFocus(Qt::OtherFocusReason);
}

} // namespace core
