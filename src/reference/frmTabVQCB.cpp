/*
 * Single-row parameter screen for bar-code printing, kept in PARAMVQCB: a font name, a two-digit
 * size, and optional start and end characters. The constructor lays out the boxes and buttons,
 * then montaParametros binds each box to its column, with checks attached to the font and the
 * size. ValidaRegistro swaps apostrophes out of the one-character boxes and then defers to the
 * base validation.
 */
#include "reference/frmTabVQCB.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/Sql.h"
#include "platform/Dialogos.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>

namespace referencia {

using core::twips;

frmTabVQCB::frmTabVQCB(QWidget* parent)
    : FrameParametros({QStringLiteral("frmTabVQCB"), QStringLiteral("Parâmetros para Impressão de Código de Barras"),
                       QStringLiteral("13"), 9555, 3285},
                      parent) {
    rotulo(QStringLiteral("Nome da Fonte para Impressão de Código de Barras"), 120, 120, 5895, 240);
    txtFonteCB = caixa("txtFonteCB", 120, 360, 5895, 288,
                       QStringLiteral("Informe o nome da fonte de código de barras a utilizar para impressão."), 80);
    txtTamanho = caixa("txtTamanho", 240, 842, 435, 285,
                       QStringLiteral("Informe o tamanho da fonte a ser usado na impressão do Código de Barras."), 2);
    rotulo(QStringLiteral("Tamanho da fonte a ser impressa"), 840, 885, 5000, 240);
    txtCaraterIni = caixa("txtCaraterIni", 240, 1321, 435, 285,
                          QStringLiteral("Informe o caracter a ser impresso no início do Código de Barras, se necessário."), 1);
    rotulo(QStringLiteral("Caracter inicial a ser impresso (se necessário)"), 840, 1365, 5000, 240);
    txtCaraterFin = caixa("txtCaraterFin", 240, 1800, 435, 285,
                          QStringLiteral("Informe o caracter a ser impresso no final do Código de Barras, se necessário."), 1);
    rotulo(QStringLiteral("Caracter final a ser impresso (se necessário)"), 840, 1845, 5000, 240);
    // The three short boxes are aligned to the right, beside their captions.
    for (QLineEdit* c : {txtTamanho, txtCaraterIni, txtCaraterFin})
        c->setAlignment(Qt::AlignRight);
    lblComentario->setGeometry(twips(120), twips(2280), twips(9375), twips(285));
    colocaBotoes(2730, {3960, 5070, 6180, 7290, 8400},
                 QStringLiteral("Incluir parâmetros de impressão de código de barras."),
                 QStringLiteral("Excluir parâmetros de impressão de código de barras."),
                 QStringLiteral("Alterar parâmetros de impressão de código de barras."));
    // The font and the size carry checks that are called with a mode; kModoVerifica leaves the
    // focus where it is.
    montaParametros(QStringLiteral("PARAMVQCB"),
                    {{.caixa = txtFonteCB,
                      .coluna = "FONTECB",
                      .largura = 80,
                      .semApostrofos = true,
                      .confere = [this](const QString& modo) { return confereFonte(modo); }},
                     {.caixa = txtTamanho,
                      .coluna = "TAMANHO",
                      .largura = 2,
                      .confere = [this](const QString& modo) { return confereTamanho(modo); }},
                     {.caixa = txtCaraterIni, .coluna = "DGINICIAL", .largura = 1},
                     {.caixa = txtCaraterFin, .coluna = "DGFINAL", .largura = 1}});
}

bool frmTabVQCB::confereFonte(const QString& modo) {
    if (txtFonteCB->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Nome da fonte deverá ser informado"));
        txtFonteCB->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString t = txtFonteCB->text();
    core::TrocaApostrofos(t);
    // Only trailing spaces are removed, leading ones are kept. The box is rewritten so the stored
    // name is exactly the one tested against the installed families.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    txtFonteCB->setText(t);
    // The name must be, letter for letter, a family the station has
    // installed: a near name would print in a substitute font, not bars.
    if (!QFontDatabase::families().contains(t, Qt::CaseSensitive)) {
        plat::MsgBox(QStringLiteral("Nome de fonte inválido"));
        txtFonteCB->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (modo != core::kModoVerifica)
        txtTamanho->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmTabVQCB::confereTamanho(const QString& modo) {
    // After trimming, one or two digits are accepted. For example, "5" is padded to "05" and "12"
    // stays "12", while "", "123" or "-1" are refused with the message.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,2}$"));
    const QString t = txtTamanho->text().trimmed();
    if (!digitos.match(t).hasMatch()) {
        plat::MsgBox(QStringLiteral("Número inválido. Corrija e tente novamente."), plat::vbExclamation);
        activateWindow();
        txtTamanho->setFocus(Qt::OtherFocusReason);
        return false;
    }
    txtTamanho->setText((QStringLiteral("00") + t).right(2));
    if (modo != core::kModoVerifica)
        txtCaraterIni->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmTabVQCB::ValidaRegistro() {
    // Only a box that contains an apostrophe is rewritten, with the swapped text.
    for (QLineEdit* c : {txtCaraterIni, txtCaraterFin}) {
        QString t = c->text();
        if (t.contains(QLatin1Char('\'')))
            c->setText(core::TrocaApostrofos(t));
    }
    return FrameParametros::ValidaRegistro();
}

} // namespace referencia
