#pragma once
// The accounts-payable title of an imported CT-e: the carrier that issued it
// becomes the supplier, the CT-e number the title number, and the CT-e's total
// one installment due on the processing date. The title is gathered from the
// CT-e's text and the database, then written into the payable module's tables
// as one transaction. Every outcome goes to the import's log.

#include "freight/LeitorCTe.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace plat { class Database; }

namespace frete {

struct ParcelaTitulo {
    QString vencimento; // "YYYY/MM/DD"; empty while the slot is unused
    double valor = 0;
};

struct TituloPagar {
    QString empresa;
    QString unidade;
    QString tipoFornecedor;
    QString codigoFornecedor;
    QString codigoDocumento;
    QString aplicacao;
    QString categoria;
    QString serie;   // 3 characters
    QString numero;  // 8 characters
    QString emissao; // "DD/MM/YYYY"
    double total = 0;
    QString historico;
    std::array<ParcelaTitulo, 99> parcelas;
    // IRRF, INSS, CSLL, COFINS, PIS and ISS: an imported title withholds none.
    std::array<double, 6> retencoes{};
    QDateTime processamento;
};

// What BuscaContaPadrao answers for a company without a default account.
inline const QString kSemContaPadrao = QStringLiteral("SEM CADASTRO DE CONTA PADRAO");

// The five parameter sets of a company and unit (set 0 to set 4).
struct ParametrosXML {
    std::array<QString, 5> documento, aplicacao, categoria;
};

// Writes the title. True when its installment was written; a title that
// exists, has no installment or fails to write is logged and gives false,
// and a failure leaves no row of it. Inside a transaction the caller holds,
// the rows go into that one, and a database error, once shown, is thrown on
// so that the caller rolls it back; a failure of the database itself
// (plat::falhaDoBanco) is thrown on unshown, for the caller to tell.
bool GravaCompromissoPagar(plat::Database& banco, const TituloPagar& titulo, const QString& caminho, const RegistroLog& log);

// The company's default account of `tipo`: bank, agency and account codes
// joined as stored, or kSemContaPadrao.
QString BuscaContaPadrao(plat::Database& banco, const QString& empresa, const QString& tipo);

// The unit of `empresa` whose CNPJ is `cnpj`; empty when none.
QString BuscaUnidadeCNPJ(plat::Database& banco, const QString& empresa, const QString& cnpj);

// False (and one log line) when the company and unit have no parameters.
bool CarregaParametrosXML(plat::Database& banco, const QString& empresa, const QString& unidade, ParametrosXML& parametros,
                          const RegistroLog& log);

// The active carrier that is the title's supplier (kind "2" by CNPJ, "1" by
// CPF), with the document code of the taker's parameter set and the
// application and category of the supplier's latest title (or of that set).
// False when no carrier is found (type and code empty) or the parameters are
// missing (type and code set).
bool BuscaFornecedorTitulo(plat::Database& banco, const QString& tipoBusca, const QString& documento, const QString& tomador,
                           TituloPagar& titulo, const RegistroLog& log);

// The title of one stored CT-e. `texto` is the decoded text the CT-e was read
// from, `cte` its record (its company and its place in the text); `caminho`
// the file's path as it was read. A database error of the title's writes
// inside the caller's transaction is thrown on (GravaCompromissoPagar).
bool GeraCompromissoPagar(const QString& texto, const RegistroCTe& cte, const QString& caminho, const QDateTime& processamento,
                          const RegistroLog& log);
bool GeraCompromissoPagar(plat::Database& banco, const QString& texto, const RegistroCTe& cte, const QString& caminho,
                          const QDateTime& processamento, const RegistroLog& log);

} // namespace frete
