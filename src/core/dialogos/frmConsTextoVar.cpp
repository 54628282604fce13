/*
 * Builds both memo viewers from one base. Each derived class only passes a Medidas of sizes; the
 * base lays out a read-only fixed-pitch text box and a Voltar button, centres the window and then
 * loads the text. Carrega runs the statement in gSqlConsulta and shows the first field of the
 * first row.
 */
#include "core/dialogos/frmConsTextoVar.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace core {

namespace {

TelaBase::Definicao definicaoTela(const ConsultaTextoBase::Medidas& m) {
    // gTituloConsulta is read here, when the viewer is built.
    return dialogoSimples(QString::fromLatin1(m.nome), gTituloConsulta, m.largura, m.altura, false);
}

} // namespace

ConsultaTextoBase::ConsultaTextoBase(const Medidas& m, QWidget* parent) : TelaBase(definicaoTela(m), parent) {
    plat::Ampulheta ampulheta;
    // The window has a title bar but no close buttons, so it is left through Voltar or Enter.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    txtObservacoes = new QPlainTextEdit;
    coloca(txtObservacoes, "txtObservações", 0, 0, m.larguraTexto, m.alturaTexto, QStringLiteral(" "));
    txtObservacoes->setReadOnly(true);
    txtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(8.25);
    txtObservacoes->setFont(f);
    cmdFim = botao("cmdFim", QStringLiteral("&Voltar"), m.xBotao, m.yBotao, 950, 450, QString());
    lblComentario->setGeometry(twips(240), twips(m.yComentario), twips(3765), twips(285));

    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // "&Voltar" is the default button: Enter anywhere closes the viewer.
    aoEnter(cmdFim, [this](const QString&) { close(); return true; });
    aoEnter(txtObservacoes, [this](const QString&) { close(); return true; });

    centraNaTela(this);
    Carrega(m.umaLinha);
}

// The box is cleared first, so an empty result or one with no columns leaves it blank.
void ConsultaTextoBase::Carrega(bool umaLinha) {
    plat::Ampulheta ampulheta;
    txtObservacoes->clear();
    try {
        plat::Recordset rs = gBancoDados().openRecordset(gSqlConsulta);
        if (rs.eof() || rs.fieldCount() == 0)
            return;
        QString texto = rs.field(0).toString(); // a null text shows as an empty box
        if (umaLinha)
            LimpaQuebrasLinha(texto);
        txtObservacoes->setPlainText(texto);
    } catch (const std::exception& e) {
        // The viewer opens empty, and says why.
        plat::restauraPonteiro();
        MostraErro(e);
    }
}

frmConsTextoVar::frmConsTextoVar(QWidget* parent)
    : ConsultaTextoBase({"frmConsTextoVar", 5985, 2685, 5940, 2085, 4800, 2180, 4920, false}, parent) {}

} // namespace core
