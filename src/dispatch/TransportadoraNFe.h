#pragma once
// The carrier of an authorised NF-e changed after authorisation: a copy of
// its XML beside the original ("-procNFe" becomes "-trannfe" in the file's
// name) gets the carrier now on the invoice header in its `transporta` block
// and is registered as an attachment of the invoice. The original is never
// touched; a second change rewrites the same copy and drops the DANFE PDF,
// which no longer matches.

#include <QString>

#include <optional>

class QDomDocument;

namespace despacho {

// Kinds of invoice attachment as the suite stores them (padded to 55).
inline const QString kAnexoXmlNFe = QStringLiteral("ARQUIVO DA NFE DE RETORNO");
inline const QString kAnexoPdfDanfe = QStringLiteral("PDF DO DANFE");
inline const QString kAnexoAlteracao = QStringLiteral("ALTERACAO TRANSPORTADORA DA NFE");

// The paths found by the last BuscaAnexoNF of each kind.
struct AnexosNF {
    QString nfe;
    QString pdf;
    QString alteracao;
};

// The attachment of the kind given by `codigo` ("NFE", "PDF", any other: the
// changed copy). True when a row exists with a non-blank path, which is kept
// in `anexos`. "PDF": every DANFE row of the invoice is deleted once one is
// found. Database errors are told here and answer false.
bool BuscaAnexoNF(const QString& empresa, const QString& unidade, const QString& nota, const QString& codigo, AnexosNF& anexos);
// Registers the changed copy unless the invoice already has a row with that
// path. True only when a row was inserted.
bool RegistraAnexoAlteracao(const QString& empresa, const QString& unidade, const QString& nota, const QString& caminho);

// The copy's path: the first "-PROCNFE" of the file's name, in any case,
// becomes "-trannfe"; empty when the name has none.
QString CaminhoCopiaNFe(const QString& caminho);

// The carrier as the XML names it.
struct DadosTransportadora {
    QString cnpj, cpf, nome, ie, endereco, cidade, uf;
};
std::optional<DadosTransportadora> LeTransportadora(const QString& tipo, const QString& codigo);
// Characters 2 to 15 of the carrier's stored CNPJ ("CNPJ") or its CPF
// trimmed (any other kind); empty when there is none or it cannot be read.
QString BuscaDocumentoTransportadora(const QString& tipo, const QString& codigo, const QString& tipoDocumento);

// An NF-e file read without namespace processing (elements by the names as
// written), whitespace-only text dropped; a document with a DTD is refused,
// so no entity it declares is ever read.
bool CarregaXmlNFe(const QString& caminho, QDomDocument& doc);
// What the rewrite found: a) children rewritten, b) an empty block filled,
// c) a block created under `transp`, d) no `transp`: nothing changed.
enum class CasoTransporta { Reescrito, Preenchido, Criado, SemTransp };
CasoTransporta ReescreveTransporta(QDomDocument& doc, const DadosTransportadora& t);
// "S" when the first child of the first `transporta` is a CNPJ equal to
// `cnpj`, else "N".
QString MesmaTransportadora(const QDomDocument& doc, const QString& cnpj);

// MesmaTransportadora of the file as CarregaXmlNFe loads it, read in one
// pass without building the document; empty when CarregaXmlNFe would not
// load it.
QString MesmaTransportadoraNoArquivo(const QString& caminho, const QString& cnpj);

// One row of the selection listing.
struct NotaAlteracao {
    QString empresa, unidade, nota;
    QString tipoTransp, transp; // the invoice header's carrier
    QString anexo, anexoArq;    // the authorised XML and its file name
};
// The change of one invoice. False when it was skipped (no carrier record,
// no "-PROCNFE" in the file's name, no copy, an XML that does not load):
// nothing of it was registered. A failed copy, save or delete throws.
bool AlteraTransportadoraNFe(const NotaAlteracao& n, AnexosNF& anexos);

} // namespace despacho
