#include "core/ExportaGrade.h"

#include "core/Texto.h"
#include "platform/Grade.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace core {

namespace {

enum class Classe { ComoEsta, Direita, Esquerda };

Classe classe(int linha, int coluna, int a, int a1) {
    if ((linha == 0 && coluna == 0) || (coluna == 0 && a <= 5) || (linha == 0 && a == 0))
        return Classe::ComoEsta;
    if (a >= 6 || (a == 0 && a1 >= 6))
        return Classe::Direita;
    return Classe::Esquerda;
}

} // namespace

QByteArray conteudoExportacao(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo) {
    QString saida;
    const QString fim = QStringLiteral("\r\n");
    if (o.delimitado && arquivo.toUpper().contains(QStringLiteral(".CSV")))
        saida += QStringLiteral("sep=") + o.delimitador + fim;
    const int linhas = g.Rows(), colunas = g.Cols();
    std::vector<int> larguras(static_cast<size_t>(colunas));
    std::vector<int> alinha1(static_cast<size_t>(colunas), 0);
    for (int c = 0; c < colunas; ++c) {
        larguras[size_t(c)] = g.ColWidth(c);
        if (linhas > 1)
            alinha1[size_t(c)] = g.alinhamentoDe(1, c);
    }
    for (int l = 0; l < linhas; ++l) {
        for (int c = 0; c < colunas; ++c) {
            const int larguraTwips = larguras[size_t(c)];
            if (larguraTwips <= 0)
                continue;
            const int w = larguraTwips / 100 + 4;
            const Classe k = classe(l, c, g.alinhamentoDe(l, c), alinha1[size_t(c)]);
            QString t = g.TextMatrix(l, c);
            if (o.semAcentos && k != Classe::ComoEsta)
                RemoveAcentos(t);
            if (o.delimitado) {
                if (k == Classe::Esquerda)
                    saida += QLatin1Char(' ');
                saida += t + o.delimitador;
            } else if (k == Classe::Direita) {
                saida += t.size() > w ? t.right(w) : t.rightJustified(w, QLatin1Char(' '));
            } else {
                if (k == Classe::Esquerda)
                    saida += QLatin1Char(' ');
                saida += t.leftJustified(w, QLatin1Char(' '), true);
            }
        }
        saida += fim;
        // A long grid must not freeze the window.
        if ((l & 0x3FFF) == 0x3FFF)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return plat::para1252(saida);
}

bool exportaGrade(const plat::Grade& g, const OpcoesExportacao& o, const QString& arquivo, QString* erro) {
    const QByteArray bytes = conteudoExportacao(g, o, arquivo);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

} // namespace core
