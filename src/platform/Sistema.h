#pragma once
// Small services of the operating system: one running copy per user session,
// the mouse pointer, the program's folder, the number and date formats.

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

namespace plat {

// Holds the lock that tells a second copy of the program, started by the same
// user, that one is running already.
class CopiaUnica {
public:
    explicit CopiaUnica(const QString& nome);
    ~CopiaUnica();
    // True when this is the only running copy (and now holds the lock).
    bool adquire();

private:
    QString caminho_;
    std::unique_ptr<QLockFile> trava_;
};

// A file that one process works on at a time, whichever station it runs on:
// taken when made, held while the object lives, and let go however the
// process ends. A file system that keeps no such locks takes every file.
class ArquivoEmUso {
public:
    enum Estado {
        Tomado,       // this process holds it (or it could not be opened: the
                      // caller's own open tells why)
        OutroUsa,     // another process holds it now
        Ausente,      // no longer at its path: gone, or moved away while
                      // another process held it
    };
    explicit ArquivoEmUso(const QString& caminho);
    ~ArquivoEmUso();
    ArquivoEmUso(const ArquivoEmUso&) = delete;
    ArquivoEmUso& operator=(const ArquivoEmUso&) = delete;
    Estado estado() const { return estado_; }

private:
    int fd_ = -1;
    Estado estado_ = Tomado;
};

// The hourglass while a long action runs; nests.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};
void mostraAmpulheta();
void restauraPonteiro();

QString pastaPrograma();
// Tests run the program's folder elsewhere; an empty text puts it back.
void definePastaPrograma(const QString& pasta);

// Day-first dates, "," decimal mark and "." thousands for the program itself;
// the machine's own settings are left alone.
void defineLocalePrograma();

// The screens are laid out for an 8-point sans-serif of the width of the
// suite's own; the desktop's default is wider and would cut captions.
void defineFonteTelas();

// A large read allocates and frees the driver's copy of its rows at once; the
// heap keeps what was freed (up to 256 MiB) for the next read instead of handing
// it back to the system, which would make every read fault it in again.
void guardaMemoriaLiberada();

// Qt's own dialogs (buttons of message boxes, the print and file dialogs) in
// Brazilian Portuguese, when the translations are installed.
void traduzDialogosQt();

// The primary display's size in pixels; tests set another.
QSize tamanhoTela();
void defineTamanhoTela(const QSize& tamanho);

// Opens a document with the desktop's default application, the path passed as
// one argument. Tests replace the opener.
bool abreDocumento(const QString& caminho);
void defineAbridorDocumentos(std::function<bool(const QString&)> abridor);

// The folder of a stored path, its last separator included. A path written by
// a Windows station (C:\ANEXOS\a.pdf, \\srv\x\a.pdf) and one of this station
// (/home/u/a.pdf) alike: a backslash and a slash both separate. A path with no
// separator has no folder (an empty text).
QString pastaDoCaminho(const QString& caminho);
// What follows that folder: the file's name.
QString nomeDoCaminho(const QString& caminho);

// The station's IPv4 addresses, dotted, in ascending numeric order.
QStringList enderecosIPv4();
// Tests give the station other addresses; an empty optional puts it back.
void defineEnderecosIPv4(const QStringList* enderecos);

// Starts a program without a shell, the arguments passed as they are.
bool iniciaPrograma(const QString& programa, const QStringList& argumentos);
void defineIniciadorProgramas(std::function<bool(const QString&, const QStringList&)> iniciador);

// The program's own settings file (not a connection file), in its folder.
QString configuracaoPrograma(const QString& chave, const QString& padrao);

} // namespace plat
