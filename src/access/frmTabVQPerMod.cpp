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

frmTabVQPerMod::frmTabVQPerMod(const QString& matricula, const QString& nome) : TelaBase(definicaoPerMod()) {
    rotulo(QStringLiteral("Matrícula"), 120, 150, 2000, 240);
    txtCodigo = caixa("txtCódigo", 120, 390, 2160, 285, QString(), 15);
    txtNome = caixa("txtNome", 2400, 390, 4920, 285, QString(), 50);
    for (QLineEdit* c : {txtCodigo, txtNome}) {
        c->setEnabled(false);
        c->setReadOnly(true);
    }
    molduraAcesso(*this, QStringLiteral("Selecione o Módulo para criação de permissões"), 120, 810, 7200, 1380);
    static const char* const nomes[] = {"", "OptCopia(1)", "OptCopia(2)", "OptCopia(3)", "OptCopia(4)"};
    static const char* const legendas[] = {"", "Tabelas (1.)", "Movimento (2.)", "Consultas (3.)", "Verifica Nota Fiscal (4.)"};
    for (int i = 1; i <= 4; ++i)
        OptCopia[i] = opcao(nomes[i], QString::fromUtf8(legendas[i]), 360 + ((i - 1) % 2) * 3480, 1140 + ((i - 1) / 2) * 450,
                            3240, 300, QString());
    OptCopia[1]->setChecked(true);

    molduraAcesso(*this, QString(), 120, 2280, 7200, 1080);
    QLabel* aviso1 = rotulo(QStringLiteral("Antes de criar as permissões por Módulo verifique se a tabela de funções esta atualizada. "),
                            240, 2340, 6960, 480);
    QLabel* aviso2 = rotulo(QStringLiteral("A manutenção de funções automática é efetuada por módulo na opção ?/Sobre - Incluir/Atualizar Funções"),
                            240, 2820, 6960, 480);
    for (QLabel* l : {aviso1, aviso2})
        l->setWordWrap(true);

    cmdIncluir = botao("cmdIncluir", QStringLiteral("&Incluir"), 2700, 3540, 1440, 450,
                       QStringLiteral("Criar permissões de acesso a funções do sistema por módulo."));
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 4260, 3540, 1440, 450, QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 5820, 3540, 1440, 450, QStringLiteral("Terminar a execução do programa"));
    lblComentario->setGeometry(twips(120), twips(4200), twips(7200), twips(285));

    txtCodigo->setText(matricula);
    txtNome->setText(nome);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabVQPerMod::Concede);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabVQPerMod::LimpaTela);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

void frmTabVQPerMod::LimpaTela() {
    cmdIncluir->setEnabled(false);
    OptCopia[1]->setChecked(true);
    cmdIncluir->setEnabled(true);
    OptCopia[1]->setFocus();
}

void frmTabVQPerMod::Concede() {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    int digito = 0;
    for (int i = 1; i <= 4; ++i)
        if (OptCopia[i]->isChecked())
            digito = i;
    if (digito == 0) {
        plat::MsgBox(QStringLiteral("Pelo menos uma opção deverá ser selecionada."), plat::vbExclamation);
    } else {
        const int resposta =
            plat::MsgBox(QStringLiteral("A criação de permissões por módulo substituira as \n\r previamente cadastradas para o módulo.\n\r"
                                        "Deseja prosseguir? "),
                         plat::vbYesNo | plat::vbExclamation, QStringLiteral("ATENÇÃO!!!"));
        if (resposta != plat::vbYes) {
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
            return;
        }
        cmdIncluir->setEnabled(false);
        try {
            plat::Ampulheta ampulheta;
            const QString hoje = FrameCadastro::hojeSQL();
            const QString empresa = literalEmpresa();
            const QString menu = literalTexto(QString::number(digito));
            const QString primeiro = sqlSubstring(QStringLiteral("Funcao"), 1, 1);
            // The menu's old grants and the new ones go together: a user left
            // without rows would see the whole menu.
            plat::Transacao transacao(gBancoDados());
            gBancoDados().execute(QStringLiteral("DELETE FROM AUTORIZAMATVQ WHERE CodigoEmp = ") + empresa +
                                  QStringLiteral(" AND Matricula = ") + literalTexto(txtCodigo->text(), 15) +
                                  QStringLiteral(" AND ") + primeiro + QStringLiteral(" = ") + menu);
            gBancoDados().execute(QStringLiteral("INSERT INTO AUTORIZAMATVQ SELECT ") + empresa + QStringLiteral(", ") +
                                  literalTexto(txtCodigo->text(), 15) + QStringLiteral(", ORVVQMENUSEL.Funcao, ") +
                                  literalTexto(QStringLiteral("Função incluída opção Módulo. "), 30) + QStringLiteral(", ") +
                                  hoje + QStringLiteral(", ") + literalUsuario() +
                                  QStringLiteral(" FROM ORVVQMENUSEL WHERE ") + primeiro + QStringLiteral(" = ") + menu);
            transacao.commit();
        } catch (const plat::Erro& e) {
            if (!TrataErroEscrita(e))
                return;
        }
        cmdIncluir->setEnabled(true);
    }
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

} // namespace acesso
