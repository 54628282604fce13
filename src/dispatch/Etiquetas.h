#pragma once
// Package labels without the screen: an invoice line cut into packages by
// its item's package size, and the label file that the label printer takes
// from the print folder: one copy of the folder's template per label, the
// placeholders filled, handed to the folder's batch.
//
// The template and the file are 8-bit text (Windows-1252) whose lines end in
// CR LF: the template's bytes pass unchanged, only the placeholders change.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTime>

#include <vector>

namespace despacho {

inline const QString kModeloEtiquetas = QStringLiteral("MODETIQE.TXT");
inline const QString kLoteEtiquetas = QStringLiteral("ORVVQCOPY.BAT");

// The labels of one invoice line: `volumes` labels, each holding `cheio`
// except the last, which holds `ultimo`.
struct DivisaoVolumes {
    long long volumes = 1;
    double cheio = 0;
    double ultimo = 0;
    double quantidade(long long i) const { return i + 1 < volumes ? cheio : ultimo; }
};

// A line of `quantidade` with packages of `embalagem` (0 or less: none known):
// no package or no more than one package is one label of the whole quantity;
// otherwise whole packages, and the rest, when there is one, on one more label.
// Counted in exact decimals, so 0.3 over 0.1 is three labels, not two.
DivisaoVolumes DivideEmVolumes(double quantidade, double embalagem);

// "#,###": no leading zeros, "." between thousands (1234 gives "1.234").
QString formataMilhares(long long n);

// ET, the day and the month of the server's date, the station's hour and
// minute, two digits each, and ".TXT".
QString NomeArquivoEtiquetas(int dia, int mes, const QTime& hora);

// A file of the print folder, whichever separator the folder was stored with.
QString arquivoNaPasta(const QString& pasta, const QString& nome);

// What one label shows, as the grid holds it.
struct DadosEtiqueta {
    QString empresa;
    QString unidade;    // as read, trailing blanks kept
    QString numeroNota;
    QString emissao;    // DD/MM/YYYY
    QString cliente;    // company name as read
    QString codigoItem; // 16 characters
    QString descricao;
    QString ean;
    long long numero = 0;
};

// The template's lines: CR LF, LF or CR end a line; a last line without an end
// counts too.
std::vector<QByteArray> LinhasModelo(const QByteArray& bytes);

// Writes the label file (replacing one of the same name): for each label in
// turn the whole template, filled. The template is read only when there is a
// label. Throws plat::Erro 53 when the template is missing (the file written
// so far stays) and 75 when either file cannot be read or written, or when
// `arquivo` is one of the open database's files (then nothing is written).
void GravaArquivoEtiquetas(const QString& arquivo, const QString& modelo, const std::vector<DadosEtiqueta>& etiquetas,
                           const QString& transportadora, long long total);

// Starts the batch, without waiting for it, with the label file's path as its
// one argument (never inside a command line: a folder with blanks works).
// Throws plat::Erro 53 when the batch is missing and 75 when it cannot start.
void IniciaLoteEtiquetas(const QString& lote, const QString& arquivo);

} // namespace despacho
