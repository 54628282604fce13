#include "platform/ArquivosArmazenados.h"

#include "platform/Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dirent.h>

namespace plat {

namespace {

qsizetype ultimoSeparador(const QString& c) { return std::max(c.lastIndexOf(QLatin1Char('\\')), c.lastIndexOf(QLatin1Char('/'))); }

} // namespace

QString caminhoArmazenado(const QString& armazenado) {
    QString t = armazenado;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString nomeArquivoArmazenado(const QString& caminho) { return caminho.mid(ultimoSeparador(caminho) + 1); }

QString pastaArquivoArmazenado(const QString& caminho) { return caminho.left(ultimoSeparador(caminho) + 1); }

bool existeComNomeExato(const QString& caminho) {
    const QString local = caminhoArmazenado(caminho);
    const QString nome = nomeArquivoArmazenado(local);
    if (nome.isEmpty())
        return false;
    // Nothing under any spelling: no listing needed.
    const QFileInfo info(local);
    if (!info.exists() || info.isDir())
        return false;
    // The folder's own spelling of each name, without a look at each file:
    // a folder of thousands of XML files is read in one pass.
    const QString pasta = pastaArquivoArmazenado(local);
    const QByteArray caminhoPasta = QFile::encodeName(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const QByteArray procurado = QFile::encodeName(nome);
    DIR* d = ::opendir(caminhoPasta.constData());
    if (!d)
        return false;
    bool achou = false;
    while (const dirent* e = ::readdir(d)) {
        if (procurado == e->d_name) {
            achou = true;
            break;
        }
    }
    ::closedir(d);
    return achou;
}

void removeArquivoArmazenado(const QString& caminho) {
    QFile f(caminhoArmazenado(caminho));
    if (!f.remove())
        throw Erro(ErroCaminhoNaoEncontrado, f.errorString() + QStringLiteral(": ") + caminho, QStringLiteral("expedicao"));
}

} // namespace plat
