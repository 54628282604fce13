#pragma once
// Small services of the operating system: one running copy per user session,
// the mouse pointer, the program's folder, the number and date formats.

#include <QString>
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

} // namespace plat

#include <QSize>

namespace plat {

// The primary display's size in pixels; tests set another.
QSize tamanhoTela();
void defineTamanhoTela(const QSize& tamanho);

// Opens a document with the desktop's default application, the path passed as
// one argument. Tests replace the opener.
bool abreDocumento(const QString& caminho);
void defineAbridorDocumentos(std::function<bool(const QString&)> abridor);

} // namespace plat
