/*
 * Implements the About box, the routine that copies the gated menu items into the function
 * catalogue table, and a screen that reads and saves the current user's two screen-arrangement
 * flags. frmSobre shows product, version and program details and runs CarregaFuncoes as its
 * default action. frmTabAmb loads the user's PARAMVQAMB row when built, creating it with both
 * flags "S" when absent. Its Alterar stores the checkboxes into the global settings and the row,
 * then closes.
 */
#include "core/aplicacao/frmSobre.h"

#include "core/aplicacao/Icone.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace core {

frmSobre::frmSobre()
    : TelaBase({QStringLiteral("frmSobre"), QStringLiteral("Sobre"), QString(), 7200, 4300, true, false}) {
    // Only "&OK" and Esc close the box: no control box on its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    plat::Ampulheta ampulheta;
    lblProduto = rotulo(nomeProduto(), 1600, 240, 5400, 400);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    QFont f = lblProduto->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblProduto->setFont(f);
    lblVersao = rotulo(QStringLiteral("Versão %1.%2 Rev. %3").arg(kVersaoMaior).arg(kVersaoMenor).arg(kVersaoRevisao),
                       1600, 700, 5400, 300);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    // The module line stays empty when the program title equals the product name, so the name
    // isn't shown twice.
    lblModulo = rotulo(tituloPrograma() != nomeProduto() ? tituloPrograma() : QString(), 1600, 1000, 5400, 300);
    lblModulo->setObjectName(QStringLiteral("lblModulo"));
    auto* figura = rotulo(QString(), 240, 240, 1100, 1100);
    figura->setObjectName(QStringLiteral("picIcone"));
    figura->setScaledContents(true);
    figura->setPixmap(iconePrograma().pixmap(64, 64));

    rotulo(QStringLiteral("Descrição :"), 240, 1600, 1300, 300);
    txtDescricao = caixa("txtDescrição", 1600, 1560, 5300, 345, QString());
    rotulo(QStringLiteral("Programa :"), 240, 2040, 1300, 300);
    txtPrograma = caixa("txtPrograma", 1600, 2000, 2500, 345, QString());
    txtDescricao->setReadOnly(true);
    txtPrograma->setReadOnly(true);
    txtDescricao->setText(gDescricaoPrograma);
    txtPrograma->setText(gPrograma);

    cmdCarga = botao("cmdCarga", QStringLiteral("Incluir/Atualizar &Funções"), 1600, 2800, 2700, 450, QString());
    cmdok = botao("cmdok", QStringLiteral("&OK"), 4500, 2800, 1500, 450, QString());
    cmdCarga->setDefault(true);
    // A successful load leaves the box open with focus on OK; when CarregaFuncoes returns false
    // the box closes.
    connect(cmdCarga, &QPushButton::clicked, this, [this] {
        if (CarregaFuncoes())
            cmdok->setFocus();
        else
            close();
    });
    connect(cmdok, &QPushButton::clicked, this, &QWidget::close);
    // The title carries the server's date and time, read once while the box is built.
    setWindowTitle(QStringLiteral("Sobre - ") + gMatricula.trimmed() + QStringLiteral(" (") + gNomeEmpresa +
                   QStringLiteral(") - ") + ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    // Enter anywhere presses the default button.
    aoEnter(txtDescricao, [this](const QString&) { cmdCarga->click(); return true; });
    aoEnter(txtPrograma, [this](const QString&) { cmdCarga->click(); return true; });
    aoEnter(cmdok, [this](const QString&) { cmdok->click(); return true; });
    aoEnter(cmdCarga, [this](const QString&) { cmdCarga->click(); return true; });
}

bool CarregaFuncoes() {
    // Every value goes through literalTexto before being joined into SQL: the code with 8, the
    // other texts trimmed and given 80.
    auto largura80 = [](const QString& t) { return literalTexto(t.trimmed(), 80); };
    for (const ItemMenu& it : itensMenuControlados()) {
        const QString codigo = literalTexto(QString::fromLatin1(it.codigo), 8);
        const QString legenda = largura80(QString::fromUtf8(it.legenda));
        const QString nome = largura80(QString::fromLatin1(it.controle));
        // The module column receives the current program title for every row.
        const QString modulo = largura80(tituloPrograma());
        try {
            plat::Recordset rs =
                gBancoDados().openRecordset(QStringLiteral("SELECT * FROM ORVVQMENUSEL WHERE FUNCAO = ") + codigo);
            // An existing code has its name, description and module updated and a missing one is
            // inserted, so running this again adds no duplicate rows.
            if (rs.eof())
                gBancoDados().execute(QStringLiteral("INSERT INTO ORVVQMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (") +
                                      codigo + QStringLiteral(", ") + legenda + QStringLiteral(", ") + nome +
                                      QStringLiteral(", ") + modulo + QStringLiteral(")"));
            else
                gBancoDados().execute(QStringLiteral("UPDATE ORVVQMENUSEL SET NOME = ") + nome +
                                      QStringLiteral(", DESCRICAO = ") + legenda + QStringLiteral(", MODULO = ") + modulo +
                                      QStringLiteral(" WHERE FUNCAO = ") + codigo);
        } catch (const plat::DbError& e) {
            // A database error goes to TrataErroEscrita. When it returns true, the loop moves on
            // to the next item; otherwise loading stops with false.
            if (!TrataErroEscrita(e))
                return false;
        }
    }
    return true;
}

frmTabAmb::frmTabAmb()
    : TelaBase({QStringLiteral("frmTabAmb"), QStringLiteral("Parâmetros para Telas"), QString(), 5600, 2700, false, true, 15}) {
    // Keeps a title bar but drops the window's control buttons.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    chkAmbTelas = marca("chkAmbTelas", QStringLiteral("Organiza telas automaticamente"), 360, 300, 4800, 345, QString());
    chkResAju = marca("chkResAju", QStringLiteral("Ajusta Resolução das telas"), 360, 750, 4800, 345, QString());
    cmdAlterar = botao("cmdAlterar", QStringLiteral("&Alterar"), 1000, 1500, 1500, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 2900, 1500, 1500, 450, QString());
    // Stays disabled until BuscaParametros has read or created the row.
    cmdAlterar->setEnabled(false);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabAmb::Alterar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    BuscaParametros();
}

void frmTabAmb::BuscaParametros() {
    try {
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM PARAMVQAMB WHERE USUARIO = ") +
                                                         literalTexto(gMatricula, 15));
        // A flag counts as checked only when its column holds exactly "S".
        if (!rs.eof()) {
            chkAmbTelas->setChecked(rs.text(QStringLiteral("AMBTELAS")) == QLatin1String("S"));
            chkResAju->setChecked(rs.text(QStringLiteral("RESAJUSTADA")) == QLatin1String("S"));
        } else {
            // A user without a row gets one with both flags "S", matching the boxes checked next.
            gBancoDados().execute(QStringLiteral("INSERT INTO PARAMVQAMB (Usuario, AmbTelas, ResAjustada) VALUES (") +
                                  literalTexto(gMatricula, 15) + QStringLiteral(", 'S', 'S')"));
            chkAmbTelas->setChecked(true);
            chkResAju->setChecked(true);
        }
        cmdAlterar->setEnabled(true);
    } catch (const plat::DbError& e) {
        // A no-current-record error is silent and leaves Alterar disabled, since the enabling step
        // was skipped; any other database error goes to MostraErroFatal.
        if (e.numero != plat::ErroSemRegistroCorrente)
            MostraErroFatal(e);
    }
}

void frmTabAmb::Alterar() {
    plat::Ampulheta ampulheta;
    // The globals change before the update runs, so they hold the new values even when the write
    // fails.
    gAmbTelas = chkAmbTelas->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    gResAjustada = chkResAju->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    try {
        gBancoDados().execute(QStringLiteral("UPDATE PARAMVQAMB SET AMBTELAS = ") + literalTexto(gAmbTelas) +
                              QStringLiteral(", RESAJUSTADA = ") + literalTexto(gResAjustada) +
                              QStringLiteral(" WHERE USUARIO = ") + literalTexto(gMatricula, 15));
    } catch (const plat::DbError& e) {
        if (e.numero == plat::ErroRegistroBloqueado)
            MostraRegistroBloqueado();
        else
            MostraErroFatal(e);
    }
    // Closes whether or not the update succeeded.
    close();
}

} // namespace core
