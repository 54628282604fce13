#pragma once
// The occurrences of a confirmed delivery (InfoEnvioNFh): at most one per
// invoice, day and minute, written only for an invoice whose delivery is
// confirmed. The statements of the occurrence screen, the browsing between
// invoices, and the attachment path as it is written and read back. Every
// typed value reaches the SQL through the quoting helper; the attachment
// path through the path literal, which keeps it exactly as chosen.

#include <QDateTime>
#include <QString>

namespace entrega {

// One occurrence's key as the boxes hold it after their checks: company (2),
// unit (8), invoice (10), day DDMMYYYY, hour HHMM.
struct ChaveOcorrencia {
    QString empresa;
    QString unidade;
    QString numNota;
    QString data;
    QString hora;
};

struct DadosOcorrencia {
    QString status;
    QString contato;
    QString assunto;
    QString historico;
    QString documento; // the attachment path as chosen; blank: none
    QString responsavel;
};

inline const QString kTipoNotaSaida = QStringLiteral("S");

// The three checks of the key: a confirmation in the company, in its unit,
// of the invoice.
QString sqlConfirmadaEmpresa(const QString& empresa);
QString sqlConfirmadaUnidade(const QString& empresa, const QString& unidade);
QString sqlConfirmadaNota(const QString& empresa, const QString& unidade, const QString& numNota);
// An active status.
QString sqlStatusAtivo(const QString& status);
QString sqlOcorrencia(const ChaveOcorrencia& chave);
// `agora`: the server's moment of the registration.
QString sqlIncluiOcorrencia(const ChaveOcorrencia& chave, const DadosOcorrencia& dados, const QDateTime& agora);
// The registration (user and moment) is never changed.
QString sqlAlteraOcorrencia(const ChaveOcorrencia& chave, const DadosOcorrencia& dados);
QString sqlExcluiOcorrencia(const ChaveOcorrencia& chave);
// The invoice's occurrences with their status's description, newest first.
QString sqlGradeOcorrencias(const QString& empresa, const QString& unidade, const QString& numNota);
// The nearest occurrence of a lower (higher) invoice key whose delivery is
// still confirmed: its latest (earliest) one first.
QString sqlNavegaOcorrencia(bool anterior, const QString& empresa, const QString& unidade, const QString& numNota);

// True when the statement finds a row; throws the database's error.
bool existe(const QString& sql);

// The folder in which the attachment dialog opens, remembered per user:
// used only when it is an existing absolute folder.
QString pastaAnexosLembrada();
// Remembers the folder of an accepted attachment (nothing when it has none).
void lembraPastaAnexo(const QString& caminho);

} // namespace entrega
