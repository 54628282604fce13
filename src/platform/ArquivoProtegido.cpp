#include "platform/ArquivoProtegido.h"

#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <array>

namespace plat {

namespace {

// The engine's files beside a database, named after it.
constexpr std::array<QLatin1String, 3> kCompanheiros{QLatin1String("-wal"), QLatin1String("-shm"),
                                                     QLatin1String("-journal")};

// Whether `caminho` is, by whatever name, the file of an embedded database
// this process has open or one of its companions: the same device and inode.
// stat() follows a link and never opens the file.
bool deBancoAberto(const QString& caminho) {
    struct stat alvo {};
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &alvo) != 0 || !S_ISREG(alvo.st_mode))
        return false;
    for (const QString& banco : arquivosBancosAbertos()) {
        QStringList nomes{banco};
        for (const QLatin1String sufixo : kCompanheiros)
            nomes << banco + sufixo;
        for (const QString& nome : nomes) {
            struct stat s {};
            if (::stat(QFile::encodeName(nome).constData(), &s) == 0 && s.st_dev == alvo.st_dev && s.st_ino == alvo.st_ino)
                return true;
        }
    }
    return false;
}

} // namespace

bool arquivoDoBanco(const QString& caminho, QString* motivo) {
    bool doBanco = deBancoAberto(caminho);
    for (const QLatin1String sufixo : kCompanheiros)
        doBanco = doBanco || (caminho.endsWith(sufixo) && deBancoAberto(caminho.chopped(sufixo.size())));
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
