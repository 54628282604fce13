/*
 * Copies the source user's function grants to a range of users. Copia disables the standard
 * buttons and lets ValidaParametros complete both bounds and check their order. It then hands
 * escreveCopias to grava and finishes with conclui. escreveCopias reads the source from txtCodigo
 * and selects the active users whose number lies in the range, leaving the source itself out. With
 * chkSubstituir unticked, each target only gains the source's functions it lacks; ticked, each
 * target's grants in the login company are deleted and rewritten from the source in one
 * transaction per target.
 */
#include "core/servicos/MostraErro.h"
#include "access/frmTabVQPerCop.h"

#include "access/AcessoComum.h"
#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameCadastro.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoPerCop() {
    // Closing only enables the grants screen again.
    return filhaSimples(QStringLiteral("frmTabVQPerCop"), QStringLiteral("Copiar Autorizações"), 7440, 3420, false);
}

// Default upper bound of the range, put in the final box at construction and on every clear; its
// 15 characters match the width ValidaParametros completes both bounds to.
const QString kFinalPadrao = QStringLiteral("ZZZZZZZZZZZZZZZ");

} // namespace

frmTabVQPerCop::frmTabVQPerCop(const QString& matricula, const QString& nome) : ConcessaoFilha(definicaoPerCop()) {
    rotulo(QStringLiteral("Matrícula Origem"), 120, 150, 2000, 240);
    rotulo(QStringLiteral("Matrícula(s) Destino"), 120, 870, 3000, 240);
    rotulo(QStringLiteral("Inicial"), 120, 1170, 1000, 240);
    rotulo(QStringLiteral("Final"), 2400, 1170, 1000, 240);

    colocaUsuario(matricula, nome);
    txtMatriculaInicial = caixa("txtMatriculaInicial", 120, 1410, 2160, 285,
                                QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"), 15);
    txtMatriculaFinal = caixa("txtMatriculaFinal", 2400, 1410, 2160, 285,
                              QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"), 15);
    chkSubstituir = marca("chkSubstituir", QStringLiteral("Substitui as permissões na(s) Matrícula(s) destino"), 120, 1860,
                          7200, 285, QString());
    colocaBotoes(2400, QStringLiteral("Copiar permissões de acesso a funções do sistema."), 3000);
    txtMatriculaFinal->setText(kFinalPadrao);

    // Enter moves from the initial bound to the final one, and from there to the first enabled of
    // the copy and exit buttons.
    aoEnter(txtMatriculaInicial, [this](const QString&) {
        txtMatriculaFinal->setFocus();
        return true;
    });
    aoEnter(txtMatriculaFinal, [this](const QString&) {
        if (cmdIncluir->isEnabled())
            cmdIncluir->setFocus();
        else if (cmdFim->isEnabled())
            cmdFim->setFocus();
        return true;
    });
    // Both bounds share F2, a lookup over active users, and the same apostrophe handling: when
    // editing ends, a text holding an apostrophe is replaced by what TrocaApostrofos returns for
    // it.
    for (QLineEdit* c : {txtMatriculaInicial, txtMatriculaFinal}) {
        aoF2(c, [this] { AbreConsultaCodigo(QStringLiteral("Selecione uma Matrícula"), kSqlUsuariosAtivos, this); });
        connect(c, &QLineEdit::editingFinished, this, [c] {
            QString t = c->text();
            if (t.contains(QLatin1Char('\'')))
                c->setText(TrocaApostrofos(t));
        });
    }
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabVQPerCop::Copia);
}

// Restores the starting state: empty initial bound, the default final bound, replacement unticked
// and the focus on the initial bound. The copy button is off only while the boxes are reset.
void frmTabVQPerCop::LimpaTela() {
    cmdIncluir->setEnabled(false);
    txtMatriculaInicial->clear();
    txtMatriculaFinal->setText(kFinalPadrao);
    chkSubstituir->setChecked(false);
    cmdIncluir->setEnabled(true);
    txtMatriculaInicial->setFocus();
}

// The completed values are written back into the boxes, so the comparison below and the query in
// escreveCopias both use them. The order test is a plain QString comparison, character by
// character: initial MARIA against final JOAO fails at M > J, shows the message and returns false.
bool frmTabVQPerCop::ValidaParametros() {
    for (QLineEdit* c : {txtMatriculaInicial, txtMatriculaFinal}) {
        QString t = c->text();
        TrocaApostrofos(t);
        c->setText(completaBrancos(t, 15));
    }
    if (txtMatriculaInicial->text() > txtMatriculaFinal->text()) {
        plat::MsgBox(QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."), plat::vbExclamation);
        return false;
    }
    return true;
}

// Only a failed grava returns before conclui; a rejected range and a finished write both reach it.
void frmTabVQPerCop::Copia() {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (ValidaParametros() && !grava([this] { escreveCopias(); }))
        return;
    conclui();
}

void frmTabVQPerCop::escreveCopias() {
    const QString hoje = FrameCadastro::hojeSQL();
    const QString empresa = literalEmpresa();
    const QString origem = literalTexto(txtCodigo->text(), 15);
    const QString autor = literalUsuario();
    plat::Recordset alvos = gBancoDados().openRecordset(
        QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' AND AMATR_MATRICULA >= ") +
        literalTexto(txtMatriculaInicial->text(), 15) + QStringLiteral(" AND AMATR_MATRICULA <= ") +
        literalTexto(txtMatriculaFinal->text(), 15) + QStringLiteral(" AND AMATR_MATRICULA <> ") + origem +
        QStringLiteral(" ORDER BY 1"));
    // With no target in the range, the pointer is restored and a warning shown; the loop below
    // then makes no pass and nothing is written.
    if (alvos.eof()) {
        plat::restauraPonteiro();
        plat::MsgBox(QStringLiteral("Não existem usuários com permissão de acesso ao sistema no intervalo informado."),
                     plat::vbExclamation);
    }
    for (; !alvos.eof(); alvos.moveNext()) {
        const QString alvo = literalTexto(alvos.text(QStringLiteral("CODIGO")), 15);
        // Head of an INSERT ... SELECT without a column list, so its values land by position:
        // company, target, the source row's FUNCAO and DESCRICAO, today and the current user. Each
        // branch appends its own FROM and WHERE.
        const QString copia = QStringLiteral("INSERT INTO AUTORIZAMATVQ SELECT ") + empresa + QStringLiteral(", ") + alvo +
                              QStringLiteral(", FUNCAO, DESCRICAO, ") + hoje + QStringLiteral(", ") + autor;
        // Adding mode inserts the source rows, aliased NOVAMATR, only for functions the target has
        // no row for, so nothing of the target is removed. Example: source F1 and F2 with target
        // F2 and F3 leaves the target with F1, F2 and F3.
        if (!chkSubstituir->isChecked()) {
            gBancoDados().execute(copia + QStringLiteral(" FROM AUTORIZAMATVQ NOVAMATR WHERE CODIGOEMP = ") + empresa +
                                  QStringLiteral(" AND MATRICULA = ") + origem +
                                  QStringLiteral(" AND NOT EXISTS (SELECT * FROM AUTORIZAMATVQ WHERE "
                                                 "AUTORIZAMATVQ.CODIGOEMP = ") +
                                  empresa + QStringLiteral(" AND AUTORIZAMATVQ.MATRICULA = ") + alvo +
                                  QStringLiteral(" AND NOVAMATR.FUNCAO = AUTORIZAMATVQ.FUNCAO)"));
            continue;
        }
        // The target's grants and their replacement go together: a
        // target left without rows would see the whole menu.
        plat::Transacao transacao(gBancoDados());
        // After this delete and the full copy below, the target holds exactly the source's
        // functions of this company.
        gBancoDados().execute(QStringLiteral("DELETE FROM AUTORIZAMATVQ WHERE CODIGOEMP = ") + empresa +
                              QStringLiteral(" AND MATRICULA = ") + alvo);
        gBancoDados().execute(copia + QStringLiteral(" FROM AUTORIZAMATVQ WHERE CODIGOEMP = ") + empresa +
                              QStringLiteral(" AND MATRICULA = ") + origem);
        transacao.commit();
    }
}

} // namespace acesso
