/*
 * Wraps operating-system services behind free functions and small classes that hold a resource for
 * their lifetime: a per-user lock file for a single running copy, an advisory `flock` on a shared
 * file, the wait cursor, the program's folder, screen size, document opener, program launcher,
 * IPv4 list and heap tuning. Several services keep a file-scope override that their `define…`
 * function sets. The matching query uses that override and otherwise asks Qt or the system. The
 * cursor functions do nothing unless the application object is a `QApplication`, so console runs
 * and tests can call them.
 */
#include "platform/Sistema.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFont>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>

#include <malloc.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

CopiaUnica::CopiaUnica(const QString& nome) {
    // An empty runtime location falls back to the system's temporary folder.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    caminho_ = QDir(pasta).filePath(nome + QStringLiteral(".lock"));
}

CopiaUnica::~CopiaUnica() = default;

bool CopiaUnica::adquire() {
    // A second call while the lock is held reports success without building a new lock.
    if (trava_ && trava_->isLocked())
        return true;
    trava_ = std::make_unique<QLockFile>(caminho_);
    // A stale time of 0 means a lock held by a running copy never expires by age, however long
    // that copy runs.
    trava_->setStaleLockTime(0);
    if (trava_->tryLock(0))
        return true;
    // A lock left by a copy that died is not a running copy.
    if (trava_->error() == QLockFile::LockFailedError && trava_->removeStaleLockFile() && trava_->tryLock(0))
        return true;
    // On failure the lock object is dropped, so a later call starts from a fresh one.
    trava_.reset();
    return false;
}

ArquivoEmUso::ArquivoEmUso(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    // Close-on-exec keeps programs started later from inheriting the descriptor, and with it the
    // lock.
    fd_ = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // Only a missing file is reported as `Ausente`. Any other open failure leaves `Tomado`
        // with no lock held.
        if (errno == ENOENT)
            estado_ = Ausente;
        return;
    }
    // `LOCK_NB` makes a held lock fail at once instead of waiting. A failure other than
    // `EWOULDBLOCK`, such as a file system without these locks, leaves `Tomado`.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            estado_ = OutroUsa;
        return;
    }
    // Opened before the holder moved it away, taken once it let go: the
    // path names another file now, or none.
    struct stat aberto {}, agora {};
    // Compares device and inode of the open descriptor with what the path names now. A failing
    // `stat` also counts as absent. The descriptor stays open until destruction.
    if (::fstat(fd_, &aberto) != 0 || ::stat(nome.constData(), &agora) != 0 || aberto.st_dev != agora.st_dev ||
        aberto.st_ino != agora.st_ino)
        estado_ = Ausente;
}

ArquivoEmUso::~ArquivoEmUso() {
    // Closing the descriptor releases the `flock`.
    if (fd_ >= 0)
        ::close(fd_);
}

Ampulheta::Ampulheta() { mostraAmpulheta(); }
Ampulheta::~Ampulheta() {
    // Pops one override, matching the one pushed by the constructor, so nested hourglasses unwind
    // in order.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

void mostraAmpulheta() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void restauraPonteiro() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Unwinds the whole override stack, however many hourglasses were shown.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

namespace {
QString gPastaPrograma;
}

QString pastaPrograma() { return gPastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : gPastaPrograma; }
void definePastaPrograma(const QString& pasta) { gPastaPrograma = pasta; }

void defineFonteTelas() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Families are tried in this order on stations that lack the first.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(8);
    QApplication::setFont(f);
}

void traduzDialogosQt() {
    // Static because `installTranslator` keeps only a pointer, so the translator must outlive this
    // call. The first folder that loads wins. If none loads, the dialogs stay untranslated.
    static QTranslator tradutor;
    for (const QString& pasta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("/usr/share/qt6/translations")})
        if (tradutor.load(QStringLiteral("qtbase_pt_BR"), pasta)) {
            QCoreApplication::installTranslator(&tradutor);
            return;
        }
}

void defineLocalePrograma() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace plat

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace plat {

namespace {
QSize gTamanhoTela;
std::function<bool(const QString&)> gAbridor;
} // namespace

QSize tamanhoTela() {
    if (gTamanhoTela.isValid())
        return gTamanhoTela;
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen a fixed size is returned, so callers always get a valid size.
    return s ? s->size() : QSize(1024, 796);
}

void defineTamanhoTela(const QSize& t) { gTamanhoTela = t; }

bool abreDocumento(const QString& caminho) {
    if (gAbridor)
        return gAbridor(caminho);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void defineAbridorDocumentos(std::function<bool(const QString&)> abridor) { gAbridor = std::move(abridor); }

namespace {
qsizetype ultimaBarra(const QString& caminho) {
    // `lastIndexOf` gives -1 when a separator is absent, so the later of the two wins. With none,
    // -1 + 1 = 0 makes the folder empty and the name the whole text. For "C:\ANEXOS/a.pdf" the
    // slash at 9 beats the backslash at 2, giving folder "C:\ANEXOS/" and name "a.pdf".
    return std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
}
} // namespace

QString pastaDoCaminho(const QString& caminho) { return caminho.left(ultimaBarra(caminho) + 1); }

QString nomeDoCaminho(const QString& caminho) { return caminho.mid(ultimaBarra(caminho) + 1); }

} // namespace plat

#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <algorithm>

namespace plat {

namespace {
bool gTemEnderecos = false;
QStringList gEnderecos;
std::function<bool(const QString&, const QStringList&)> gIniciador;
} // namespace

QStringList enderecosIPv4() {
    if (gTemEnderecos)
        return gEnderecos;
    std::vector<quint32> ips;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            ips.push_back(a.toIPv4Address());
    std::sort(ips.begin(), ips.end());
    QStringList r;
    for (quint32 ip : ips)
        r << QHostAddress(ip).toString();
    return r;
}

void defineEnderecosIPv4(const QStringList* enderecos) {
    gTemEnderecos = enderecos != nullptr;
    // The list is copied, so the caller's pointer need not outlive the call.
    gEnderecos = enderecos ? *enderecos : QStringList();
}

bool iniciaPrograma(const QString& programa, const QStringList& argumentos) {
    if (gIniciador)
        return gIniciador(programa, argumentos);
    return QProcess::startDetached(programa, argumentos);
}

void defineIniciadorProgramas(std::function<bool(const QString&, const QStringList&)> iniciador) {
    gIniciador = std::move(iniciador);
}

QString configuracaoPrograma(const QString& chave, const QString& padrao) {
    // The settings file is reopened on each call, so it reflects edits made while the program
    // runs. A missing file or key yields `padrao`.
    QSettings s(QDir(pastaPrograma()).filePath(QStringLiteral("expedicao.conf")), QSettings::IniFormat);
    return s.value(chave, padrao).toString();
}

void guardaMemoriaLiberada() {
    // Blocks of 32 MiB or more are mapped separately. Free memory at the heap's top is given back
    // only past 256 MiB.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

} // namespace plat
