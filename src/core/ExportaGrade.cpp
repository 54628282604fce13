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
    QByteArray saida;
    const QByteArray delimitador = plat::para1252(o.delimitador);
    if (o.delimitado && arquivo.toUpper().contains(QStringLiteral(".CSV")))
        saida += "sep=" + delimitador + "\r\n";
    const int linhas = g.Rows(), colunas = g.Cols();
    struct Coluna {
        int indice, w, alinha1;
    };
    std::vector<Coluna> visiveis;
    for (int c = 0; c < colunas; ++c)
        if (g.ColWidth(c) > 0)
            visiveis.push_back({c, g.ColWidth(c) / 100 + 4, linhas > 1 ? g.alinhamentoDe(1, c) : 0});
    saida.reserve(saida.size() + qsizetype(linhas) * 64);
    QString semAcento;
    for (int l = 0; l < linhas; ++l) {
        for (const Coluna& col : visiveis) {
            const int w = col.w;
            const Classe k = classe(l, col.indice, g.alinhamentoDe(l, col.indice), col.alinha1);
            QString t = g.TextMatrix(l, col.indice);
            if (o.semAcentos && k != Classe::ComoEsta)
                RemoveAcentos(t);
            QStringView v(t);
            if (o.delimitado) {
                if (k == Classe::Esquerda)
                    saida += ' ';
                plat::acrescenta1252(saida, v);
                saida += delimitador;
            } else if (k == Classe::Direita) {
                if (v.size() > w)
                    v = v.right(w);
                saida.append(w - v.size(), ' ');
                plat::acrescenta1252(saida, v);
            } else {
                if (k == Classe::Esquerda)
                    saida += ' ';
                if (v.size() > w)
                    v = v.left(w);
                plat::acrescenta1252(saida, v);
                saida.append(w - v.size(), ' ');
            }
        }
        saida += "\r\n";
        // A long grid must not freeze the window.
        if ((l & 0x3FFF) == 0x3FFF)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return saida;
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
