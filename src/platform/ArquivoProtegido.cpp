#include "platform/ArquivoProtegido.h"

#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <array>

namespace plat {

namespace {

// The engine's files beside a database, named after it.
constexpr std::array<QLatin1String, 3> kCompanheiros{QLatin1String("-wal"), QLatin1String("-shm"),
                                                     QLatin1String("-journal")};

// Whether this process holds `caminho`'s regular file open. stat() follows a
// link and never opens the file; the descriptors' entries lead to the files
// the engine holds, whatever name they were opened by.
bool abertoNoProcesso(const QString& caminho) {
    struct stat alvo {};
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &alvo) != 0 || !S_ISREG(alvo.st_mode))
        return false;
    DIR* descritores = ::opendir("/proc/self/fd");
    if (!descritores)
        return false;
    bool aberto = false;
    while (const dirent* e = ::readdir(descritores)) {
        struct stat s {};
        if (e->d_name[0] != '.' && ::fstatat(::dirfd(descritores), e->d_name, &s, 0) == 0 && S_ISREG(s.st_mode) &&
            s.st_dev == alvo.st_dev && s.st_ino == alvo.st_ino) {
            aberto = true;
            break;
        }
    }
    ::closedir(descritores);
    return aberto;
}

} // namespace

bool arquivoDoBanco(const QString& caminho, QString* motivo) {
    bool doBanco = abertoNoProcesso(caminho);
    for (const QLatin1String sufixo : kCompanheiros)
        doBanco = doBanco || (caminho.endsWith(sufixo) && abertoNoProcesso(caminho.chopped(sufixo.size())));
    if (doBanco && motivo)
        *motivo = QStringLiteral("O arquivo %1 pertence ao banco de dados em uso e não pode ser substituído.\rInforme "
                                 "outro nome de arquivo.")
                      .arg(QDir::toNativeSeparators(caminho));
    return doBanco;
}

bool recusaArquivoDoBanco(const QString& caminho) {
    QString motivo;
    if (!arquivoDoBanco(caminho, &motivo))
        return false;
    MsgBox(motivo, vbOKOnly | vbExclamation);
    return true;
}

} // namespace plat
