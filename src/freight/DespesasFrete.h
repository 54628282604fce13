#pragma once
// The invoice freight screens' own logic, without widgets: the statements of
// a CT-e of an outgoing invoice and of its components, the step from invoice
// to invoice, what a key check arms, and the texts the screens show. Every
// typed value reaches the statements through the Sql module's literals.

#include <QString>
#include <QStringList>

namespace frete {

// One CT-e of an outgoing invoice, as the key boxes hold it; `manual` is "S"
// for a typed CT-e, "N" for an imported one.
struct NotaCte {
    QString empresa, unidade, nf, manual, chave;
};

// " WHERE ... " of the CT-e's freight row (or of its components), its column
// names prefixed with `prefixo` ("Tabela." in a join).
QString condicaoCte(const NotaCte& n, const QString& prefixo = QString());
// The freight rows of the company (`partes` 1), of its unit (2) or of the
// invoice (3).
QString sqlFretesDaNota(const NotaCte& n, int partes);
// The CT-e list of the invoice with its description (emission, customer),
// in key order.
QString sqlCtesDaNota(const NotaCte& n);
// The components of the CT-e: type name (DescDesp) and value (Despesas).
QString sqlComponentes(const NotaCte& n);

// A CT-e as the screen writes it: the values already as SQL literals where
// the screen checked them (values, date).
struct CteGravado {
    NotaCte nota;
    QString numero, documentoTransportadora, nomeTransportadora, natureza, observacao;
    QString literalValor, literalValorFaturado, literalData, literalAnexo;
    QString literalUsuario, literalHoje;
};
QString sqlIncluiCte(const CteGravado& c);
QString sqlAlteraCte(const CteGravado& c);

// The carrier registered with this CNPJ (its start) or CPF (11 characters):
// CODIGO.
QString sqlTransportadoraDoDocumento(const QString& documento);
// The document a CT-e stores for a carrier: its CPF, or its CNPJ when the CPF
// is blank or zeros.
QString documentoTransportadora(const QString& cpf, const QString& cnpj);

// The next (previous) invoice with freight rows after `chave`; from either
// end (an incomplete key) the step starts again at the boundary.
QString sqlNavegacaoNotas(bool anterior, const QStringList& chave);

// What a CT-e key check arms: a new key Incluir, a typed row Alterar and
// Excluir, an imported row only the deletion of an imported CT-e.
enum class EstadoCte { Novo, Digitado, Importado };
EstadoCte estadoCte(bool existe, const QString& manual);

// "Emissão: DD/MM/AAAACliente: T-CODIGO NOME" of the invoice.
QString descricaoNota(const QString& emissaoAAAAMMDD, const QString& tipoCliente, const QString& cliente, const QString& nome);

// A free text as it is kept: apostrophes made blanks, blank-padded and cut.
QString textoGravado(QString texto, int largura);
// The folder part of a path, with its trailing "/"; empty without one.
QString pastaDe(const QString& caminho);

} // namespace frete
