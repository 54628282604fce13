#include "platform/ArquivosArmazenados.h"

#include "platform/Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    const QString pasta = pastaArquivoArmazenado(local);
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    // The listing filtered by the name itself: one entry to compare, not the
    // whole folder.
    const QStringList achados = dir.entryList({nome}, QDir::Files | QDir::Hidden | QDir::System);
    return achados.contains(nome);
}

void copiaArquivoArmazenado(const QString& de, const QString& para) {
    QFile f(caminhoArmazenado(de));
    if (!f.copy(caminhoArmazenado(para)))
        throw Erro(ErroArquivoNaoEncontrado, f.errorString() + QStringLiteral(": ") + para, QStringLiteral("expedicao"));
}

void removeArquivoArmazenado(const QString& caminho) {
    QFile f(caminhoArmazenado(caminho));
    if (!f.remove())
        throw Erro(ErroCaminhoNaoEncontrado, f.errorString() + QStringLiteral(": ") + caminho, QStringLiteral("expedicao"));
}

} // namespace plat
