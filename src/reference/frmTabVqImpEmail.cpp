/*
 * Builds a parameter frame for two default attachment folders: two labelled text boxes, a group of
 * blue reminders, the comment label and a row of buttons, all placed in twips through twips(). The
 * base class gets the frame's name, caption, a code and its size before any child is made. The
 * last step, montaParametros, ties each box to its column of PARAMVQIMPEMAIL with the folder flag
 * set, so it must run after both boxes exist.
 */
#include "reference/frmTabVqImpEmail.h"

#include "core/frames/ModCMDFoc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace referencia {

using core::twips;

frmTabVqImpEmail::frmTabVqImpEmail(QWidget* parent)
    : FrameParametros({QStringLiteral("frmTabVqImpEmail"), QStringLiteral("Parâmetros para anexos de Emails"),
                       QStringLiteral("16"), 8595, 3810},
                      parent) {
    // The same hint text goes to both boxes.
    const QString dica = QStringLiteral("Informe o caminho 'default' onde deverá ser guardado o anexo do email.");
    rotulo(QStringLiteral("Diretório padrão para primeira opção de Anexo"), 120, 240, 5895, 240);
    txtLocalEmails = caixa("txtLocalEmails", 120, 480, 5895, 288, dica);
    rotulo(QStringLiteral("Diretório padrão para segunda opção de Anexo"), 120, 960, 5895, 240);
    txtLocalAnexos = caixa("txtLocalAnexos", 120, 1200, 5895, 288, dica);

    fraLembretes = new QGroupBox(QStringLiteral("Lembretes"), this);
    fraLembretes->setGeometry(twips(120), twips(1680), twips(8415), twips(975));
    const char* lembretes[] = {
        "A utilização dos diretórios para anexos é um facilitador para utilização do envio de Email fora da rede da "
        "Empresa.",
        "O aplicativo de envio deverá ter acesso de leitura nos diretórios para efetuar o envio do email.",
    };
    // The bound 2 matches the two entries of lembretes. Adding a reminder means changing this
    // bound and the y choice below.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QLabel(QString::fromUtf8(lembretes[i]), fraLembretes);
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        r->setPalette(p);
        // The width is 8415 - 180 = 8235 twips, the group's width less 180, so the label stays
        // inside the group. The y is 360 for the first reminder and 615 for the second.
        r->setGeometry(twips(120), twips(i == 0 ? 360 : 615), twips(8415 - 180), twips(255));
        // The screen font is wider than the one the frame was drawn for: the
        // reminder is read whole, in a smaller size if need be.
        QFont f = r->font();
        // The font shrinks in 0.5-point steps until the text fits the label's width. It stops at 6
        // points, so very long text can still be wider than the label.
        while (QFontMetrics(f).horizontalAdvance(r->text()) > r->width() && f.pointSizeF() > 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        r->setFont(f);
    }

    // This sits below the group, which ends at 1680 + 975 = 2655 twips.
    lblComentario->setGeometry(twips(120), twips(2760), twips(8355), twips(285));
    // The buttons go in one row at y 3240, one for each of the five x positions, with the texts
    // for including, deleting and changing.
    colocaBotoes(3240, {2880, 3990, 5100, 6210, 7320}, QStringLiteral("Incluir os Diretórios padrão para anexos de Emails"),
                 QStringLiteral("Excluir os Diretórios padrão para anexos de Emails"),
                 QStringLiteral("Alterar o Diretório padrão para anexos de Emails"));
    montaParametros(QStringLiteral("PARAMVQIMPEMAIL"), {{.caixa = txtLocalEmails, .coluna = "LOCALEMAIL", .pasta = true},
                                                         {.caixa = txtLocalAnexos, .coluna = "LOCALANEXO", .pasta = true}});
}

} // namespace referencia
