#pragma once
// The real program on a real X server, driven from outside: the helpers every
// real-display test uses. One Xvfb with a light window manager per test
// program; per test a fresh demo database and a fresh copy of the program
// (with the probe that answers what has the focus). Keys reach the program as
// a user's do, through the X server (xdotool), so the window manager, window
// activation and the menu bar's shortcuts all take part.

#include "platform/Database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class QLocalSocket;
class QImage;
#include <memory>
#include <string>

namespace real {

// Long enough for a loaded two-core machine; a test never sleeps a fixed time.
inline constexpr int kEspera = 20000;

class ProgramaReal {
public:
    // `linhaComando` empty: the login window; else the fixed-column start of
    // another module (connection file, company, module, user). `tela`: the
    // display's size in pixels, when not the usual one.
    explicit ProgramaReal(const QString& linhaComando = QString(), const QSize& tela = QSize());
    ~ProgramaReal();

    static QString linhaComando(const QString& usuario);

    // --- what the process says (through its probe) ---
    QJsonObject pergunta(const QString& comando);
    QJsonObject foco() { return pergunta(QStringLiteral("foco")); }
    QString nomeFoco() { return foco().value(QStringLiteral("nome")).toString(); }
    // A control by name, or "tela.controle" to pick one screen's.
    QJsonObject controle(const QString& nome) { return pergunta(QStringLiteral("controle ") + nome); }
    QString texto(const QString& nome) { return controle(nome).value(QStringLiteral("texto")).toString(); }
    bool habilitado(const QString& nome) { return controle(nome).value(QStringLiteral("habilitado")).toBool(); }
    QJsonObject janelas() { return pergunta(QStringLiteral("janelas")); }
    // A top-level window's frame on the display (empty when not shown).
    QRect moldura(const QString& janela);
    QString janelaAtiva() { return janelas().value(QStringLiteral("ativa")).toString(); }
    QJsonObject menu(const QString& nome) { return pergunta(QStringLiteral("menu ") + nome); }
    // The child windows of the main window, bottom first.
    QJsonArray filhas() { return janelas().value(QStringLiteral("filhas")).toArray(); }
    // The child window in front (last in the stacking order), or empty.
    QString filhaDaFrente();
    QString filhaAtiva();
    // What the X server shows right now.
    QImage captura();
    // The share of a control's own pixels that the display shows where the
    // control stands (1: nothing covers it).
    double fracaoVisivel(const QString& controle);

    // The window manager asked to close the top-level window `janela` (by
    // its name), as its close button or `wmctrl -c` asks it.
    void fechaPeloGerente(const QString& janela);
    // How many of those requests reached the program for `janela`.
    int pedidosFecho(const QString& janela);

    // Windows of other programs on the display, by their X class ("XCalc").
    bool temJanelaX(const QString& classe);
    void fechaJanelasX(const QString& classe);

    // --- the user's hands ---
    // xdotool key names: "Return", "KP_Enter", "Tab", "alt+e", "F2".
    void tecla(const QString& teclas);
    void digita(const QString& texto);
    void clica(int x, int y);
    void duploClica(int x, int y);

    // --- waiting, always for a state, never for a time ---
    // False (with the last state in `ultimo()`) when the time runs out.
    bool espera(const std::function<bool()>& condicao, int ms = kEspera);
    bool esperaFoco(const QString& controle, int ms = kEspera);
    bool esperaJanelaAtiva(const QString& nome, int ms = kEspera);
    // A message box is in front; gives its text.
    bool esperaMensagem(QString* texto = nullptr, int ms = kEspera);
    std::string ultimo() const { return ultimo_.toStdString(); }
    // The program ends by itself, normally and with status 0.
    bool esperaFim(int ms = kEspera);

    // --- the database the program writes ---
    plat::Database& banco();
    QString pasta() const { return pasta_.path(); }
    bool terminou() const { return processo_.state() == QProcess::NotRunning; }

private:
    QString display_;
    QTemporaryDir pasta_;
    QProcess processo_;
    std::unique_ptr<QLocalSocket> sonda_;
    std::unique_ptr<plat::Database> banco_;
    QString ultimo_;
};

// The display the programs of this test run show on (":N"), one per size:
// 1280 x 1024 unless given.
QString display(const QSize& tamanho = QSize());

} // namespace real
