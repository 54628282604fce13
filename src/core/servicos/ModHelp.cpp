/*
 * Finds help documents by topic and opens them, and sends synthetic keystrokes to whatever control
 * holds the focus after a modal dialog closes. EnviaTecla only records the modal dialog and its
 * parent window, then queues entrega. entrega polls until that dialog is hidden and then posts the
 * key event to the focused widget.
 */
#include "core/servicos/ModHelp.h"

#include "core/servicos/MostraErro.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace core {

QString arquivoAjuda(const QString& topico) {
    const QString t = topico.trimmed();
    if (t.isEmpty())
        return QString();
    const QDir pasta(QDir(plat::pastaPrograma()).filePath(QStringLiteral("HELP")));
    if (!pasta.exists())
        return QString();
    // Extensions are tried in this order, upper case before lower case for each one. So a topic
    // with both a .TXT and a .pdf file gets the .TXT file. A mixed-case extension is not among the
    // names tried.
    for (const char* ext : {".DOC", ".TXT", ".PDF", ".CHM"}) {
        for (const QString& e : {QString::fromLatin1(ext), QString::fromLatin1(ext).toLower()}) {
            const QString arq = pasta.filePath(t + e);
            if (QFileInfo(arq).isFile())
                return arq;
        }
    }
    return QString();
}

void MostraAjuda(const QString& topico) {
    const QString arq = arquivoAjuda(topico);
    if (arq.isEmpty())
        return;
    // A document that was found but could not be opened is reported as an installation error. A
    // topic with no document returns without a message.
    if (!plat::abreDocumento(arq))
        MostraErro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: ") + arq, QStringLiteral("expedicao"),
                   QStringLiteral("Erro na Instalação do Aplicativo"));
}

namespace {

void entrega(int tecla, bool pressionada, QPointer<QWidget> remetente, QPointer<QWidget> chamador, int tentativas) {
    // The window that sent the key is still on the way out: wait for it.
    if (remetente && remetente->isVisible() && tentativas < 200) {
        QTimer::singleShot(5, qApp, [=] { entrega(tecla, pressionada, remetente, chamador, tentativas + 1); });
        return;
    }
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo && chamador) {
        // No window system gave the focus back: the caller's window takes it.
        chamador->activateWindow();
        alvo = chamador->focusWidget();
        if (alvo)
            alvo->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (!alvo)
        return;
    // The Return code 13 becomes Qt::Key_Return with the text "\r". Any other code passes through
    // unchanged as the Qt key, with no text.
    const int chave = tecla == vbKeyReturn ? Qt::Key_Return : tecla;
    QKeyEvent* e = new QKeyEvent(pressionada ? QEvent::KeyPress : QEvent::KeyRelease, chave, Qt::NoModifier,
                                 tecla == vbKeyReturn ? QStringLiteral("\r") : QString());
    // postEvent takes ownership of the heap-allocated event, so the event is not deleted here.
    QCoreApplication::postEvent(alvo, e);
}

} // namespace

void EnviaTecla(int tecla, bool pressionada) {
    // Both widgets are held as QPointer, so a dialog destroyed before delivery reads as null
    // instead of dangling. With no modal dialog, both stay null and the key goes straight to the
    // focus widget.
    QPointer<QWidget> remetente = QApplication::activeModalWidget();
    QPointer<QWidget> chamador;
    if (remetente && remetente->parentWidget())
        chamador = remetente->parentWidget()->window();
    // Queued: the event must land after the sender has closed.
    QTimer::singleShot(0, qApp, [=] { entrega(tecla, pressionada, remetente, chamador, 0); });
}

} // namespace core
