#include "platform/ArquivosArmazenados.h"

#include "platform/Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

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

namespace {

// The folder and the name to look for in its listing; nothing when no file of
// any spelling is there, so that no listing is needed.
std::optional<std::pair<QString, QByteArray>> procurado(const QString& caminho) {
    const QString local = caminhoArmazenado(caminho);
    const QString nome = nomeArquivoArmazenado(local);
    if (nome.isEmpty())
        return std::nullopt;
    const QFileInfo info(local);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    const QString pasta = pastaArquivoArmazenado(local);
    return std::pair{pasta.isEmpty() ? QStringLiteral(".") : pasta, QFile::encodeName(nome)};
}

// The folder's own spelling of each name, without a look at each file: a
// folder of thousands of XML files is read in one pass. `cada` answers true
// to stop.
template <typename Cada>
void listaPasta(const QString& pasta, Cada cada) {
    DIR* d = ::opendir(QFile::encodeName(pasta).constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d))
        if (cada(e->d_name))
            break;
    ::closedir(d);
}

} // namespace

bool existeComNomeExato(const QString& caminho) {
    const auto p = procurado(caminho);
    bool achou = false;
    if (p)
        listaPasta(p->first, [&](const char* nome) { return achou = p->second == nome; });
    return achou;
}

bool PastasListadas::existeComNomeExato(const QString& caminho) {
    const auto p = procurado(caminho);
    if (!p)
        return false;
    auto nomes = nomes_.find(p->first);
    if (nomes == nomes_.end()) {
        nomes = nomes_.insert(p->first, {});
        listaPasta(p->first, [&](const char* nome) {
            nomes->insert(QByteArray(nome));
            return false;
        });
    }
    return nomes->contains(p->second);
}

void removeArquivoArmazenado(const QString& caminho) {
    QFile f(caminhoArmazenado(caminho));
    if (!f.remove())
        throw Erro(ErroCaminhoNaoEncontrado, f.errorString() + QStringLiteral(": ") + caminho, QStringLiteral("expedicao"));
}

} // namespace plat
