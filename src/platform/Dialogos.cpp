/*
 * Routes message boxes and file requests through a replaceable dialog service. `dialogos()`
 * returns the current scripted service if one is installed, otherwise the Qt one. The Qt service
 * turns the message flags into a QMessageBox icon, standard buttons and default button, then maps
 * the clicked button back to its answer code. `DialogosRoteirizados` installs itself when built
 * and puts back the service before it when destroyed. It records every request and answers from
 * queued replies, or with the default button once the queue is empty.
 */
#include "platform/Dialogos.h"

#include "platform/VistaArquivos.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace plat {

namespace {

QString gTituloPadrao;

QString paraTela(QString t) {
    // Boxes are built with a lone carriage return ending each line, or with
    // the pair in either order.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    // Lone carriage returns are replaced last, so both pairs have already become a single line
    // break: "a\r\nb" gives "a\nb", not "a\n\nb".
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

class DialogosQt : public ServicoDialogos {
public:
    int mensagem(const Mensagem& m) override {
        QMessageBox box(QApplication::activeWindow());
        // Callers that build a Mensagem themselves may leave the title empty; `MsgBox` has already
        // filled it.
        box.setWindowTitle(m.titulo.isEmpty() ? gTituloPadrao : m.titulo);
        box.setText(paraTela(m.texto));
        switch (m.icone()) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B { QMessageBox::StandardButton b; int r; };
        std::vector<B> bs;
        switch (m.botoes()) {
        case vbOKCancel: bs = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore: bs = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}; break;
        case vbYesNoCancel: bs = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbYesNo: bs = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: bs = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: bs = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons todos;
        for (const auto& b : bs)
            todos |= b.b;
        box.setStandardButtons(todos);
        // The default-button flags count in steps of 256. The index is clamped to the last button,
        // so 512 / 256 = 2 on an OK/Cancel box falls back to Cancel.
        const size_t iPadrao = static_cast<size_t>(m.padrao() / 256);
        box.setDefaultButton(bs[std::min(iPadrao, bs.size() - 1)].b);
        box.exec();
        const auto clicado = box.standardButton(box.clickedButton());
        for (const auto& b : bs)
            if (b.b == clicado)
                return b.r;
        // Closed by Esc or the window's box: the cancel-like answer.
        for (const auto& b : bs)
            if (b.r == vbCancel || b.r == vbNo)
                return b.r;
        return bs.front().r;
    }

    QString arquivo(const PedidoArquivo& p) override {
        const auto dialogo = dialogoArquivos(QApplication::activeWindow(), p);
        if (dialogo->exec() != QDialog::Accepted)
            return QString();
        // An accepted dialog with no selection yields an empty string, the same as a cancel.
        return dialogo->selectedFiles().value(0);
    }
};

DialogosQt gQt;
ServicoDialogos* gAtual = nullptr;

} // namespace

ServicoDialogos& dialogos() { return gAtual ? *gAtual : gQt; }
void defineTituloPadrao(const QString& t) { gTituloPadrao = t; }

int MsgBox(const QString& texto, int flags, const QString& titulo) {
    Mensagem m;
    m.texto = texto;
    m.flags = flags;
    m.titulo = titulo.isEmpty() ? gTituloPadrao : titulo;
    return dialogos().mensagem(m);
}

DialogosRoteirizados::DialogosRoteirizados() : anterior_(gAtual) { gAtual = this; }
// The previous service is put back only while this one is still current, so a service installed
// later stays in place if the scopes end out of order.
DialogosRoteirizados::~DialogosRoteirizados() { if (gAtual == this) gAtual = anterior_; }

int DialogosRoteirizados::mensagem(const Mensagem& m) {
    mensagens.push_back(m);
    // Queued replies are used in order, one per message.
    if (!respostas.empty()) {
        int r = respostas.front();
        respostas.pop_front();
        return r;
    }
    // Rows are chosen by the button group clamped to 5 and columns by the default index clamped to
    // 2. Shorter groups repeat their last answer, so every index stays in range.
    static const int primeiros[][3] = {{vbOK, vbOK, vbOK}, {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
                                       {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo}, {vbRetry, vbCancel, vbCancel}};
    const int b = std::min(m.botoes(), 5);
    return primeiros[b][std::min(m.padrao() / 256, 2)];
}

QString DialogosRoteirizados::arquivo(const PedidoArquivo& p) {
    pedidos.push_back(p);
    // An empty queue answers like a cancelled file dialog.
    if (arquivos.empty())
        return QString();
    QString a = arquivos.front();
    arquivos.pop_front();
    return a;
}

QStringList DialogosRoteirizados::textos() const {
    QStringList l;
    for (const auto& m : mensagens)
        l << m.texto;
    return l;
}

} // namespace plat
