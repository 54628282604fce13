/*
 * Starts one Xvfb with openbox per display size, shared by the whole test program, and for each
 * ProgramaReal object a fresh demo database and a fresh copy of the program on that display.
 * Questions go as one text line over a local socket to the program's probe, and each answer comes
 * back as one JSON line; windows, controls, focus and screenshots are read from those answers.
 * Input goes through xdotool and the X server. Close requests from the window manager are sent as
 * X client messages over a short xcb connection. Waits poll a condition every 25 ms until a
 * deadline, and they stop early once the program has exited.
 */
#include "ProgramaReal.h"

#include "db/Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace real {

namespace {

// The test's helper programs are looked up next to the test executable, not on PATH.
QString binario(const char* nome) { return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(nome)); }

QString ferramenta(const char* nome) {
    // Throws instead of returning empty, so a missing tool fails with an install hint rather than
    // with a process that quietly does not start.
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (exe.isEmpty())
        throw std::runtime_error(std::string(nome) + " is missing: run scripts/install-deps");
    return exe;
}

// Runs a short tool on a display to its end and gives its output.
QString executa(const QString& programa, const QStringList& args, const QString& x) {
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("DISPLAY"), x);
    p.setProcessEnvironment(amb);
    p.start(programa, args);
    // Blocks for at most 30 s. Only standard output is returned, and if the tool is still running
    // it holds whatever was written so far.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A test program killed on its time-out takes its X server, window manager
// and program along instead of leaving them running.
void morreComOTeste(QProcess& p) {
    // The modifier runs in the forked child before exec. PR_SET_PDEATHSIG has the kernel send
    // SIGKILL to the child when its parent dies.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Checks the condition before the clock is compared, so a condition that is already true succeeds
// even with ms 0. The deadline is tested only after a false result, so a slow condition can run
// past ms by its own duration.
bool ate(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(25);
    }
    return true;
}

// An Xvfb of one size with its window manager.
struct ServidorX {
    // Both processes are owned here. TearDown stops the window manager before its server.
    std::unique_ptr<QProcess> servidor, gerente;
    QString nome;
};

// Xvfb and the window manager, started once per display size for the whole
// test program.
class AmbienteX : public ::testing::Environment {
public:
    void SetUp() override {}
    // Each running process first gets SIGTERM, and SIGKILL only if it has not ended within 3 s.
    void TearDown() override {
        for (auto& [tamanho, x] : servidores_)
            for (QProcess* p : {x.gerente.get(), x.servidor.get()})
                if (p && p->state() != QProcess::NotRunning) {
                    p->terminate();
                    if (!p->waitForFinished(3000))
                        p->kill(), p->waitForFinished(3000);
                }
        servidores_.clear();
    }

    // Keyed by "WxH", for example "1280x1024". The first call for a size starts both processes and
    // later calls return the cached name. A start that throws leaves the entry without a name, so
    // a later call for that size tries again.
    QString display(const QSize& tamanho) {
        const QString chave = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
        ServidorX& x = servidores_[chave];
        if (!x.nome.isEmpty())
            return x.nome;
        const QString xvfb = ferramenta("Xvfb");
        const QString openbox = ferramenta("openbox");
        // Checked here although only other helpers run them, so a missing tool is reported when
        // the first display starts.
        ferramenta("xdotool");
        ferramenta("xprop");
        // Xvfb picks a free display and writes its number to the file.
        const QString arquivo = dir_.filePath(QStringLiteral("display-") + chave);
        x.servidor = std::make_unique<QProcess>();
        morreComOTeste(*x.servidor);
        // It reports every display number it finds taken on the way.
        x.servidor->setStandardErrorFile(QProcess::nullDevice());
        // In the shell, $0 is Xvfb, $1 the file and $2 the size. Redirecting fd 3 into the file
        // receives the display number, and exec makes the QProcess's own process Xvfb. For
        // example, 1280x1024 becomes -screen 0 1280x1024x24.
        x.servidor->start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), QStringLiteral("exec \"$0\" -displayfd 3 -screen 0 $2x24 -nolisten tcp 3>\"$1\""),
                           xvfb, arquivo, chave});
        if (!ate([&] {
                QFile f(arquivo);
                // The number and a line end once the server listens.
                return f.open(QIODevice::ReadOnly) && f.readAll().endsWith('\n');
            }, kEspera))
            throw std::runtime_error("Xvfb did not start");
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        // A file holding "99\n" gives ":99".
        const QString nome = QStringLiteral(":") + QString::fromLatin1(f.readAll().trimmed());
        // The window manager is up once it has marked the root window; one
        // that died on the way (a loaded machine) is started again.
        const QString registro = dir_.filePath(QStringLiteral("openbox.log"));
        // At most three attempts; each one creates a new QProcess and replaces the previous one.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            x.gerente = std::make_unique<QProcess>();
            morreComOTeste(*x.gerente);
            QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
            amb.insert(QStringLiteral("DISPLAY"), nome);
            x.gerente->setProcessEnvironment(amb);
            x.gerente->setStandardOutputFile(registro, QIODevice::Append);
            x.gerente->setStandardErrorFile(registro, QIODevice::Append);
            x.gerente->start(openbox, {QStringLiteral("--sm-disable")});
            // The condition also ends early when the manager has exited, so the second test tells
            // a marked root window apart from a dead manager. xprop prints "window id" only once
            // _NET_SUPPORTING_WM_CHECK is set.
            if (ate([&] {
                    return x.gerente->state() == QProcess::NotRunning ||
                           executa(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, nome)
                               .contains(QLatin1String("window id"));
                }, kEspera) &&
                x.gerente->state() != QProcess::NotRunning) {
                x.nome = nome;
                return x.nome;
            }
            // A manager that is hung or dead is killed before the next attempt, so two never run
            // on the same display.
            x.gerente->kill();
            x.gerente->waitForFinished(3000);
        }
        // The log has collected the output of all three attempts, because each one appends to it.
        QFile log(registro);
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error("the window manager did not start: " + log.readAll().toStdString());
    }

private:
    QTemporaryDir dir_;
    std::map<QString, ServidorX> servidores_;
};

// Registered during static initialisation, before any test runs. Google Test takes ownership of
// the object and calls TearDown after the last test.
AmbienteX* gAmbiente = static_cast<AmbienteX*>(::testing::AddGlobalTestEnvironment(new AmbienteX));

} // namespace

// The default QSize is invalid, so a call without a size uses 1280 x 1024.
QString display(const QSize& tamanho) { return gAmbiente->display(tamanho.isValid() ? tamanho : QSize(1280, 1024)); }

QString ProgramaReal::linhaComando(const QString& usuario) {
    // A negative field width left-aligns and pads with spaces: "DEMO.INI" to 20 columns, "01" to
    // 2, "ORV" to 8 and the user to 15. "ADMIN" therefore yields a 45-character line.
    return QStringLiteral("%1%2%3%4")
        .arg(QStringLiteral("DEMO.INI"), -20)
        .arg(QStringLiteral("01"), -2)
        .arg(QStringLiteral("ORV"), -8)
        .arg(usuario, -15);
}

// display_ is initialised first, so the X server and window manager are up before anything else
// starts.
ProgramaReal::ProgramaReal(const QString& linhaComando, const QSize& tela) : display_(display(tela)) {
    const QString& x = display_;
    QProcess demo;
    // The demo database must exist in pasta() before the program starts; up to 60 s are allowed
    // for it.
    demo.start(binario("expedicao-demo"), {pasta()});
    if (!demo.waitForFinished(60000) || demo.exitCode() != 0)
        throw std::runtime_error("the demo database was not created");

    const QString socket = QDir(pasta()).filePath(QStringLiteral("sonda"));
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("DISPLAY"), x);
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    amb.insert(QStringLiteral("EXPEDICAO_PASTA"), pasta());
    amb.insert(QStringLiteral("EXPEDICAO_SONDA"), socket);
    // The lock of the single running copy lives here: tests run side by side.
    amb.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta());
    processo_.setProcessEnvironment(amb);
    // The program's output and errors appear in the test's own output.
    processo_.setProcessChannelMode(QProcess::ForwardedChannels);
    morreComOTeste(processo_);
    QStringList args;
    if (!linhaComando.isEmpty())
        args << linhaComando;
    processo_.start(binario("expedicao-sonda"), args);
    if (!processo_.waitForStarted(kEspera))
        throw std::runtime_error("the program did not start");
    sonda_ = std::make_unique<QLocalSocket>();
    // The socket file may not exist yet, so the connection is retried. Each attempt waits up to
    // 500 ms, inside the overall kEspera.
    if (!ate([&] {
            sonda_->connectToServer(socket);
            return sonda_->waitForConnected(500);
        }, kEspera))
        throw std::runtime_error("the program's probe did not answer");
}

ProgramaReal::~ProgramaReal() {
    // The probe socket and the database are closed before the program is killed.
    sonda_.reset();
    banco_.reset();
    if (processo_.state() != QProcess::NotRunning) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

// One request and one reply line. An empty object comes back when there is no connection, after
// kEspera, on disconnection, or when the reply is not a JSON object.
QJsonObject ProgramaReal::pergunta(const QString& comando) {
    if (!sonda_ || sonda_->state() != QLocalSocket::ConnectedState)
        return {};
    sonda_->write(comando.toUtf8() + '\n');
    sonda_->flush();
    QElapsedTimer t;
    t.start();
    // Waits in slices of 1 s. A slice that sees no data only ends the call once the time is up or
    // the socket has disconnected.
    while (!sonda_->canReadLine()) {
        if (t.elapsed() > kEspera || !sonda_->waitForReadyRead(1000))
            if (t.elapsed() > kEspera || sonda_->state() != QLocalSocket::ConnectedState)
                return {};
    }
    return QJsonDocument::fromJson(sonda_->readLine()).object();
}

namespace {
// A top-level window as the probe lists it, by its name; empty when not shown.
QJsonObject janelaDe(const QJsonObject& janelas, const QString& nome) {
    for (const auto& v : janelas.value(QStringLiteral("janelas")).toArray())
        if (v.toObject().value(QStringLiteral("nome")).toString() == nome)
            return v.toObject();
    return {};
}
} // namespace

QRect ProgramaReal::moldura(const QString& janela) {
    // The probe gives geometria as [x, y, width, height]; any other length gives an empty QRect.
    const QJsonArray g = janelaDe(janelas(), janela).value(QStringLiteral("geometria")).toArray();
    if (g.size() != 4)
        return {};
    return QRect(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt());
}

void ProgramaReal::fechaPeloGerente(const QString& janela) {
    // The probe sends the X window id as a decimal string. toUInt gives 0 for a missing or
    // malformed id, and the send is then skipped.
    const quint32 id = janelaDe(janelas(), janela).value(QStringLiteral("id")).toString().toUInt();
    xcb_connection_t* c = xcb_connect(display_.toLocal8Bit().constData(), nullptr);
    if (id && !xcb_connection_has_error(c)) {
        const char nome[] = "_NET_CLOSE_WINDOW";
        // only_if_exists is 0, so the atom is created if it does not exist yet. The reply is freed
        // after the event has been sent.
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nome - 1, nome), nullptr);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = id;
        e.type = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        e.data.data32[0] = XCB_CURRENT_TIME;
        // The second data word is the source indication of the _NET_CLOSE_WINDOW client message.
        e.data.data32[1] = 2; // asked by the user, through a pager or tool
        // Checked, so that the server has taken the request before this
        // connection goes: a request sent just before the disconnection was
        // not always carried out on a loaded machine.
        std::free(xcb_request_check(
            c, xcb_send_event_checked(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                                      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                                      reinterpret_cast<const char*>(&e))));
        std::free(r);
    }
    // Runs on every path, including a connection that failed or an id of 0.
    xcb_disconnect(c);
}

int ProgramaReal::pedidosFecho(const QString& janela) {
    return janelaDe(janelas(), janela).value(QStringLiteral("pedidosFecho")).toInt();
}

QString ProgramaReal::filhaDaFrente() {
    const QJsonArray f = filhas();
    // The probe lists the children bottom first, so the last entry is the one in front.
    return f.isEmpty() ? QString() : f.last().toObject().value(QStringLiteral("nome")).toString();
}

QString ProgramaReal::filhaAtiva() {
    for (const auto& v : filhas())
        if (v.toObject().value(QStringLiteral("ativa")).toBool())
            return v.toObject().value(QStringLiteral("nome")).toString();
    return {};
}

QImage ProgramaReal::captura() {
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("captura.png"));
    // The old file is removed first, so a probe that writes nothing gives a null image rather than
    // a stale capture.
    QFile::remove(arquivo);
    pergunta(QStringLiteral("captura ") + arquivo);
    return QImage(arquivo);
}

// Compares the control's own rendering, pixel by pixel, with the screenshot at the control's
// geometria origin. Example: in a 100x20 control with 500 differing pixels, 1500 of 2000 match,
// giving 0.75. Screen pixels that fall outside the capture are not counted. The result is 0 when
// either image or the geometry is missing.
double ProgramaReal::fracaoVisivel(const QString& nome) {
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("controle.png"));
    QFile::remove(arquivo);
    pergunta(QStringLiteral("imagem ") + nome + QLatin1Char(' ') + arquivo);
    const QImage proprio = QImage(arquivo).convertToFormat(QImage::Format_RGB32);
    const QImage tela = captura().convertToFormat(QImage::Format_RGB32);
    const QJsonArray g = controle(nome).value(QStringLiteral("geometria")).toArray();
    if (proprio.isNull() || tela.isNull() || g.size() != 4)
        return 0;
    const QPoint origem(g[0].toInt(), g[1].toInt());
    qint64 iguais = 0, total = 0;
    for (int y = 0; y < proprio.height(); ++y)
        for (int x = 0; x < proprio.width(); ++x) {
            const QPoint q = origem + QPoint(x, y);
            if (!tela.rect().contains(q))
                continue;
            ++total;
            iguais += proprio.pixel(x, y) == tela.pixel(q);
        }
    return total ? double(iguais) / double(total) : 0;
}

bool ProgramaReal::temJanelaX(const QString& classe) {
    // --onlyvisible finds only mapped windows; xdotool prints one window id per line.
    return !executa(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), classe},
                    display_)
                .trimmed()
                .isEmpty();
}

void ProgramaReal::fechaJanelasX(const QString& classe) {
    // Without --onlyvisible, unmapped windows of the class are killed too.
    executa(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), classe, QStringLiteral("windowkill")},
            display_);
}

void ProgramaReal::tecla(const QString& teclas) {
    // Each space-separated name is a separate key, sent 40 ms apart; "alt+e" is a single chord.
    executa(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
                                           teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts),
            display_);
}

void ProgramaReal::digita(const QString& texto) {
    executa(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto}, display_);
}

void ProgramaReal::clica(int x, int y) {
    executa(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                        QStringLiteral("click"), QStringLiteral("1")},
            display_);
}

void ProgramaReal::duploClica(int x, int y) {
    // Two button-1 clicks 80 ms apart at the same point.
    executa(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                                        QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                                        QStringLiteral("1")},
            display_);
}

bool ProgramaReal::espera(const std::function<bool()>& condicao, int ms) {
    // Once the program has exited, the condition is no longer evaluated and the result is false.
    return ate([&] {
        if (terminou())
            return true;
        return condicao();
    }, ms) && !terminou();
}

bool ProgramaReal::esperaFim(int ms) {
    // False on time-out, on a crash, or on a nonzero exit code.
    return processo_.waitForFinished(ms) && processo_.exitStatus() == QProcess::NormalExit && processo_.exitCode() == 0;
}

bool ProgramaReal::esperaFoco(const QString& controle, int ms) {
    const bool ok = espera([&] {
        const QJsonObject f = foco();
        // Kept as "tela.nome" so a failed wait can report where the focus actually was.
        ultimo_ = f.value(QStringLiteral("tela")).toString() + QLatin1Char('.') + f.value(QStringLiteral("nome")).toString();
        return f.value(QStringLiteral("nome")).toString() == controle;
    }, ms);
    return ok;
}

bool ProgramaReal::esperaJanelaAtiva(const QString& nome, int ms) {
    return espera([&] {
        ultimo_ = janelaAtiva();
        return ultimo_ == nome;
    }, ms);
}

bool ProgramaReal::esperaMensagem(QString* texto, int ms) {
    return espera([&] {
        const QJsonObject f = foco();
        ultimo_ = f.value(QStringLiteral("classeJanela")).toString();
        // Keys go to the box only once it holds the keyboard.
        if (ultimo_ != QLatin1String("QMessageBox") ||
            janelas().value(QStringLiteral("classeModal")).toString() != QLatin1String("QMessageBox"))
            return false;
        if (texto)
            *texto = this->texto(QStringLiteral("qt_msgbox_label"));
        return true;
    }, ms);
}

plat::Database& ProgramaReal::banco() {
    // The connection is opened on first use against demo.db in the test's folder and is then
    // reused.
    if (!banco_) {
        banco_ = std::make_unique<plat::Database>();
        banco_->open(db::stringConexaoSqlite(QDir(pasta()).filePath(QStringLiteral("demo.db"))));
    }
    return *banco_;
}

} // namespace real
