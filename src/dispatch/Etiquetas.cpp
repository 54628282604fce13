/*
 * Builds package labels. DivideEmVolumes splits an invoice line into labels by package size using
 * exact millionths. LinhasModelo splits the template into lines, and cortaLinha cuts each line
 * once at its placeholder. GravaArquivoEtiquetas then rebuilds the whole template for each label,
 * encoding each placeholder's value as Windows-1252 and cutting or padding it to the width in
 * kMarcadores. Output collects in a buffer of about one mebibyte that is written out as it fills.
 * Every failure is thrown as plat::Erro with the origin "expedicao".
 */
#include "dispatch/Etiquetas.h"

#include "core/servicos/Texto.h"
#include "core/frames/ModCMDFoc.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <iterator>

namespace despacho {

namespace {

constexpr int kErroAcessoArquivo = 75;
const QString kOrigem = QStringLiteral("expedicao");

// Quantities carry a few decimals at most: millionths count them exactly.
long long milionesimos(double v) { return std::llround(v * 1000000.0); }

// Cut or blank-padded to exactly `largura` characters; 0: as it is.
QString naLargura(const QString& texto, int largura) {
    // A width of zero or less leaves the value as it is, at any length.
    if (largura <= 0)
        return texto;
    // At width 4, "AB" becomes "AB  " and "ABCDEF" becomes "ABCD".
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// The placeholders in their order of precedence on a line, with the width
// their value is cut or padded to.
struct Marcador {
    // Searched as bytes in the template, so it must be written exactly like this there.
    const char* nome;
    // Zero means the value is written at its own length.
    int largura;
    // Computes the text for one label from the label, the carrier's name and the total number of
    // labels.
    QString (*valor)(const DadosEtiqueta&, const QString& transportadora, long long total);
};

// The order of this table is the precedence: when a line holds several placeholders, the one
// listed first here is the one replaced.
const Marcador kMarcadores[] = {
    {"%EMPUNINUMERO_NFF%", 0,
     [](const DadosEtiqueta& d, const QString&, long long) {
         // Only the unit is trimmed: company "01", unit "A  " and number "123" give "01/A/123".
         return d.empresa + QLatin1Char('/') + core::aparaDireita(d.unidade) + QLatin1Char('/') + d.numeroNota;
     }},
    {"%NUMERO_NFF%", 0, [](const DadosEtiqueta& d, const QString&, long long) { return d.numeroNota; }},
    {"%DATA_EMISSAO%", 0, [](const DadosEtiqueta& d, const QString&, long long) { return d.emissao; }},
    {"%DESCCLIENTE%", 26, [](const DadosEtiqueta& d, const QString&, long long) { return d.cliente; }},
    {"%DESCPRODUTO%", 55, [](const DadosEtiqueta& d, const QString&, long long) { return d.descricao; }},
    {"%EAN18PRODUTO%", 0, [](const DadosEtiqueta& d, const QString&, long long) { return d.ean; }},
    {"%DESCTRANSP%", 26, [](const DadosEtiqueta&, const QString& t, long long) { return t; }},
    {"%TOTALVOLUMES_RO%", 0,
     [](const DadosEtiqueta& d, const QString&, long long total) {
         // formataMilhares gives empty text for zero. Label 3 of 1200 shows "3/1.200".
         return formataMilhares(d.numero) + QLatin1Char('/') + formataMilhares(total);
     }},
    {"%COD_PRODUTO%", 16, [](const DadosEtiqueta& d, const QString&, long long) { return d.codigoItem; }},
};

} // namespace

// For 2.5 in packages of 1, with a rest of 0.5 from CalculaRestoEmbalagem: (2500000 − 500000) /
// 1000000 = 2 whole packages, so the result is {3, 1, 0.5}. With a zero rest, 0.3 over 0.1 gives
// 300000 / 100000 = 3, so {3, 0.1, 0.1}.
DivisaoVolumes DivideEmVolumes(double quantidade, double embalagem) {
    // A quantity equal to exactly one package is also a single label of the whole quantity.
    if (embalagem <= 0 || quantidade <= embalagem)
        return {1, quantidade, quantidade};
    const double resto = core::CalculaRestoEmbalagem(quantidade, embalagem);
    const long long inteiros = (milionesimos(quantidade) - milionesimos(resto)) / milionesimos(embalagem);
    if (milionesimos(resto) == 0)
        return {inteiros, embalagem, embalagem};
    return {inteiros + 1, embalagem, resto};
}

// Zero gives empty text. A dot goes before digit i whenever the digits left from i are a multiple
// of three: 1234567 has k = 7, so dots fall before i = 1 and i = 4, giving "1.234.567". The minus
// sign stays in front.
QString formataMilhares(long long n) {
    if (n == 0)
        return QString();
    const QString digitos = QString::number(n < 0 ? -n : n);
    QString r;
    r.reserve(digitos.size() + digitos.size() / 3 + 1);
    if (n < 0)
        r += QLatin1Char('-');
    const qsizetype k = digitos.size();
    for (qsizetype i = 0; i < k; ++i) {
        if (i > 0 && (k - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

// Each part is zero-filled to two digits, so day 5 appears as "05".
QString NomeArquivoEtiquetas(int dia, int mes, const QTime& hora) {
    const auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("ET") + dois(dia) + dois(mes) + dois(hora.hour()) + dois(hora.minute()) + QStringLiteral(".TXT");
}

QString arquivoNaPasta(const QString& pasta, const QString& nome) {
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')))
        return pasta + nome;
    return pasta + QLatin1Char('/') + nome;
}

namespace {

// A template line cut at its placeholder: the bytes before and after it, and
// which placeholder it is (-1: none, the line is written as it is). The first
// placeholder, in the order of precedence, that occurs anywhere in the line
// is the one replaced, at its first occurrence; any other stays as written.
struct LinhaCortada {
    // The template bytes before the placeholder, or the whole line when there is none.
    QByteArray antes;
    // The bytes after the placeholder, written as they are, other placeholders included.
    QByteArray depois;
    // An index into kMarcadores.
    int marcador = -1;
};

// Each placeholder is searched over the whole line in table order. The first one found wins, cut
// at its first occurrence.
LinhaCortada cortaLinha(QByteArrayView linha) {
    const int n = int(std::size(kMarcadores));
    for (int m = 0; m < n; ++m) {
        const QByteArrayView nome(kMarcadores[m].nome);
        const qsizetype pos = linha.indexOf(nome);
        if (pos >= 0)
            return {linha.first(pos).toByteArray(), linha.sliced(pos + nome.size()).toByteArray(), m};
    }
    return {linha.toByteArray(), QByteArray(), -1};
}

// The value is computed, cut or padded to its width, and appended as Windows-1252 bytes.
void acrescentaValor(QByteArray& saida, int marcador, const DadosEtiqueta& d, const QString& transportadora,
                     long long total) {
    const Marcador& m = kMarcadores[marcador];
    plat::acrescenta1252(saida, naLargura(m.valor(d, transportadora, total), m.largura));
}

} // namespace

// "a\r\nb\rc\n" gives "a", "b", "c". "a\n\nb" gives "a", "", "b". A final line end does not add an
// empty line, and empty input gives no lines.
std::vector<QByteArray> LinhasModelo(const QByteArray& bytes) {
    std::vector<QByteArray> linhas;
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        linhas.push_back(bytes.mid(inicio, i - inicio));
        // CR LF is taken as a single end; otherwise it would count as two and leave an empty line
        // between.
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.push_back(bytes.mid(inicio));
    return linhas;
}

void GravaArquivoEtiquetas(const QString& arquivo, const QString& modelo, const std::vector<DadosEtiqueta>& etiquetas,
                           const QString& transportadora, long long total) {
    // The database check comes before opening, so an open database file is never truncated.
    if (QString motivo; plat::arquivoDoBanco(arquivo, &motivo))
        throw plat::Erro(kErroAcessoArquivo, motivo, kOrigem);
    // The output is opened and truncated before the empty check, so a run without labels leaves an
    // empty file.
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw plat::Erro(kErroAcessoArquivo, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + arquivo, kOrigem);
    if (etiquetas.empty())
        return;

    // By the time the template is checked, the output has already been truncated, so a missing
    // template leaves that empty file behind.
    if (!QFileInfo(modelo).isFile())
        throw plat::Erro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: ") + modelo, kOrigem);
    QFile entrada(modelo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw plat::Erro(kErroAcessoArquivo, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + modelo, kOrigem);
    // The template is read and cut once, then reused for every label.
    std::vector<LinhaCortada> linhas;
    for (const QByteArray& l : LinhasModelo(entrada.readAll()))
        linhas.push_back(cortaLinha(l));
    entrada.close();

    QByteArray bloco;
    // The buffer is checked only after a whole label, so it can grow past this size by up to one
    // label; the reserve adds room for that.
    constexpr qsizetype kBloco = 1 << 20;
    bloco.reserve(kBloco + 4096);
    const auto descarrega = [&] {
        if (saida.write(bloco) != bloco.size())
            throw plat::Erro(kErroAcessoArquivo, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + arquivo, kOrigem);
        bloco.resize(0); // keeps its room
    };
    for (const DadosEtiqueta& d : etiquetas) {
        for (const LinhaCortada& l : linhas) {
            bloco.append(l.antes);
            // A line without a placeholder writes only its antes part, which holds the whole line.
            if (l.marcador >= 0) {
                acrescentaValor(bloco, l.marcador, d, transportadora, total);
                bloco.append(l.depois);
            }
            // Every line, the last one included, ends in CR LF, whatever end the template used.
            bloco.append("\r\n", 2);
        }
        if (bloco.size() >= kBloco)
            descarrega();
    }
    // Writes whatever is left, even when that is nothing.
    descarrega();
    // Catches a failure that shows up only when Qt's own buffer goes to disk.
    if (!saida.flush())
        throw plat::Erro(kErroAcessoArquivo, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + arquivo, kOrigem);
}

// The existence test gives the not-found error apart from the start failure. The file path goes as
// a separate argument, never spliced into a command line.
void IniciaLoteEtiquetas(const QString& lote, const QString& arquivo) {
    if (!QFileInfo(lote).isFile())
        throw plat::Erro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: ") + lote, kOrigem);
    if (!plat::iniciaPrograma(lote, {arquivo}))
        throw plat::Erro(kErroAcessoArquivo, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + lote, kOrigem);
}

} // namespace despacho
