#include "platform/ArquivoProtegido.h"

#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace plat {

namespace {

// The engine's files beside a database, named after it.
constexpr std::array<QLatin1String, 3> kCompanheiros{QLatin1String("-wal"), QLatin1String("-shm"),
                                                     QLatin1String("-journal")};

// As many links in a row as the system itself follows.
constexpr int kMaisLinks = 40;

// The name a write to `caminho` lands on: its symbolic links followed, a
// chain of them too, and a dangling one, whose target a write creates. A
// relative target is relative to its link's folder; the names are joined as
// they are, for the system to resolve a ".." after a linked folder as it
// does. Only lstat() and readlink(): nothing is opened.
QString destino(const QString& caminho) {
    QByteArray nome = QFile::encodeName(caminho);
    for (int i = 0; i < kMaisLinks; ++i) {
        struct stat s {};
        if (::lstat(nome.constData(), &s) != 0 || !S_ISLNK(s.st_mode))
            break;
        char alvo[PATH_MAX];
        const ssize_t n = ::readlink(nome.constData(), alvo, sizeof alvo);
        if (n <= 0 || size_t(n) == sizeof alvo)
            break;
        QByteArray proximo(alvo, n);
        if (!proximo.startsWith('/'))
            proximo.prepend(nome.left(nome.lastIndexOf('/') + 1));
        nome = proximo;
    }
    return QFile::decodeName(nome);
}

// Whether `caminho` is, by whatever name, the file of an embedded database
// this process has open or one of its companions: the same device and inode.
// The engine keeps the companions beside the database's real file, which a
// connection may name through a link. stat() follows a link and never opens
// the file.
bool deBancoAberto(const QString& caminho) {
    struct stat alvo {};
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &alvo) != 0 || !S_ISREG(alvo.st_mode))
        return false;
    for (const QString& banco : arquivosBancosAbertos()) {
        QStringList bases{banco};
        if (const QString real = QFileInfo(banco).canonicalFilePath(); !real.isEmpty() && real != banco)
            bases << real;
        QStringList nomes;
        for (const QString& base : bases) {
            nomes << base;
            for (const QLatin1String sufixo : kCompanheiros)
                nomes << base + sufixo;
        }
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
    const QString alvo = destino(caminho);
    bool doBanco = deBancoAberto(alvo);
    // A companion that is not there yet, by the name typed or where a link
    // leads.
    for (const QString& nome : {caminho, alvo})
        for (const QLatin1String sufixo : kCompanheiros)
            doBanco = doBanco || (nome.endsWith(sufixo) && deBancoAberto(nome.chopped(sufixo.size())));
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
