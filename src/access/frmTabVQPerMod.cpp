/*
 * Grants one user all catalogue functions of a chosen top-level menu. Four radio options stand for
 * the menus, and an option's index is the first digit of that menu's function codes. Concede finds
 * the chosen digit, asks for confirmation and runs escreveConcessoes through grava, finishing with
 * conclui. In one transaction, escreveConcessoes deletes the user's grants in the login company
 * whose function starts with that digit. It then inserts one row per ORVVQMENUSEL function
 * starting with it.
 */
#include "core/servicos/MostraErro.h"
#include "access/frmTabVQPerMod.h"

#include "access/AcessoComum.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/FrameCadastro.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core;

namespace acesso {

namespace {

TelaBase::Definicao definicaoPerMod() {
    // Closing only enables the grants screen again.
    return filhaSimples(QStringLiteral("frmTabVQPerMod"), QStringLiteral("Autorizações por Módulo"), 7440, 4740, false);
}


} // namespace

frmTabVQPerMod::frmTabVQPerMod(const QString& matricula, const QString& nome) : ConcessaoFilha(definicaoPerMod()) {
    rotulo(QStringLiteral("Matrícula"), 120, 150, 2000, 240);
    colocaUsuario(matricula, nome);
    molduraAcesso(*this, QStringLiteral("Selecione o Módulo para criação de permissões"), 120, 810, 7200, 1380);
    // Slot 0 is empty so that the loop index, the option index and the menu digit are one number.
    static const char* const nomes[] = {"", "OptCopia(1)", "OptCopia(2)", "OptCopia(3)", "OptCopia(4)"};
    static const char* const legendas[] = {"", "Tabelas (1.)", "Movimento (2.)", "Consultas (3.)", "Verifica Nota Fiscal (4.)"};
    // Two options per row: i=1 at (360, 1140), i=2 at (3840, 1140), i=3 at (360, 1590) and i=4 at
    // (3840, 1590).
    for (int i = 1; i <= 4; ++i)
        OptCopia[i] = opcao(nomes[i], QString::fromUtf8(legendas[i]), 360 + ((i - 1) % 2) * 3480, 1140 + ((i - 1) / 2) * 450,
                            3240, 300, QString());
    OptCopia[1]->setChecked(true);

    // A second, untitled frame holds the two notes; word wrap lets each note fit its 480-high
    // label.
    molduraAcesso(*this, QString(), 120, 2280, 7200, 1080);
    QLabel* aviso1 = rotulo(QStringLiteral("Antes de criar as permissões por Módulo verifique se a tabela de funções esta atualizada. "),
                            240, 2340, 6960, 480);
    QLabel* aviso2 = rotulo(QStringLiteral("A manutenção de funções automática é efetuada por módulo na opção ?/Sobre - Incluir/Atualizar Funções"),
                            240, 2820, 6960, 480);
    for (QLabel* l : {aviso1, aviso2})
        l->setWordWrap(true);

    colocaBotoes(3540, QStringLiteral("Criar permissões de acesso a funções do sistema por módulo."), 4200);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabVQPerMod::Concede);
}

// Returns to the first option, the constructor's starting choice too, with the focus on it.
void frmTabVQPerMod::LimpaTela() {
    cmdIncluir->setEnabled(false);
    OptCopia[1]->setChecked(true);
    cmdIncluir->setEnabled(true);
    OptCopia[1]->setFocus();
}

void frmTabVQPerMod::Concede() {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // Ends as the last checked index, 1 to 4, or 0 when no option is checked.
    int digito = 0;
    for (int i = 1; i <= 4; ++i)
        if (OptCopia[i]->isChecked())
            digito = i;
    // With no option, the warning is shown and conclui still runs, with nothing written.
    if (digito == 0) {
        plat::MsgBox(QStringLiteral("Pelo menos uma opção deverá ser selecionada."), plat::vbExclamation);
    } else {
        const int resposta =
            plat::MsgBox(QStringLiteral("A criação de permissões por módulo substituira as \n\r previamente cadastradas para o módulo.\n\r"
                                        "Deseja prosseguir? "),
                         plat::vbYesNo | plat::vbExclamation, QStringLiteral("ATENÇÃO!!!"));
        // Answering No re-enables the standard buttons and leaves without conclui, so the dialog
        // stays as it was.
        if (resposta != plat::vbYes) {
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        if (!grava([this, digito] { escreveConcessoes(digito); }))
            return;
    }
    conclui();
}

void frmTabVQPerMod::escreveConcessoes(int digito) {
    const QString hoje = FrameCadastro::hojeSQL();
    const QString empresa = literalEmpresa();
    const QString menu = literalTexto(QString::number(digito));
    // SQL expression for the first character of Funcao, built by sqlSubstring; the delete and the
    // insert both filter on it.
    const QString primeiro = sqlSubstring(QStringLiteral("Funcao"), 1, 1);
    // The menu's old grants and the new ones go together: a user left
    // without rows would see the whole menu.
    plat::Transacao transacao(gBancoDados());
    // Only grants of the chosen menu go: with digit 2, a grant whose function starts with 1 stays.
    gBancoDados().execute(QStringLiteral("DELETE FROM AUTORIZAMATVQ WHERE CodigoEmp = ") + empresa +
                          QStringLiteral(" AND Matricula = ") + literalTexto(txtCodigo->text(), 15) +
                          QStringLiteral(" AND ") + primeiro + QStringLiteral(" = ") + menu);
    // Values go by position: company, user, the menu function, a fixed description as a 30-wide
    // literal, today and the current user.
    gBancoDados().execute(QStringLiteral("INSERT INTO AUTORIZAMATVQ SELECT ") + empresa + QStringLiteral(", ") +
                          literalTexto(txtCodigo->text(), 15) + QStringLiteral(", ORVVQMENUSEL.Funcao, ") +
                          literalTexto(QStringLiteral("Função incluída opção Módulo. "), 30) + QStringLiteral(", ") +
                          hoje + QStringLiteral(", ") + literalUsuario() +
                          QStringLiteral(" FROM ORVVQMENUSEL WHERE ") + primeiro + QStringLiteral(" = ") + menu);
    transacao.commit();
}

} // namespace acesso
