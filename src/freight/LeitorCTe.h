#pragma once
// Reading of authorised CT-e texts. The text is not parsed as XML: literal
// tags are searched, and each CT-e of the text becomes one record with the
// own company and unit of its taker, the invoices it names (found among that
// unit's outgoing invoices), the carrier, the values and the components. A
// CT-e that cannot be used is rejected with one log line. No widget and no
// file: the caller gives the file's bytes, the three database questions and
// where the log lines go.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace plat { class Database; }

namespace frete {

struct ReferenciaNF {
    QString chave;    // 44 characters
    QString tipoNota; // empty while the invoice is not found
    QString numNota;
    double valor = 0; // product value of the invoice
};

struct ComponenteCTe {
    QString nome; // in capitals, apostrophes blanked
    double valor = 0;
};

struct RegistroCTe {
    QString tomador; // "3" recipient, "0" sender; empty when not given in <toma3>
    QString chaveCTe;
    bool complementar = false;
    QString empresa;
    QString unidade;
    QString cnpjTomador;
    QString cnpjTransp; // "00000000000000" when the issuer has a CPF
    QString cpfTransp;  // "00000000000" when the issuer has a CNPJ
    QString nomeTransp;
    QString natOper;
    QString numCTe;
    QString observacao;
    QString dataRecebto; // "DD/MM/YYYY"
    double total = 0;
    double receber = 0;
    // Every reference and component the CT-e lists: a consolidated CT-e may
    // name hundreds of invoices.
    std::vector<ReferenciaNF> referencias;
    std::vector<ComponenteCTe> componentes;
    bool encontrado = false;
    // Where the CT-e lies in the text: its "<infCte" and its "</infCte>"
    // (0 when missing), positions from 1.
    int inicio = 0;
    int fim = 0;
    // The rejection line (without its final stop); empty when accepted.
    QString rejeicao;

    bool aceito() const { return rejeicao.isEmpty(); }
    // The invoice number found for the first reference: the batch's lines
    // name the CT-e by it (empty when that reference was not found).
    QString notaPrincipal() const;
};

// The three questions the reader asks. Each answers false when nothing is
// found (or the lookup failed, which it reports itself). A failure of the
// database itself (plat::falhaDoBanco) is thrown on unshown, out of the
// reader too, for the caller to stop and tell it once.
class ConsultaCTe {
public:
    virtual ~ConsultaCTe() = default;
    // Own company and unit whose CNPJ is the taker's.
    virtual bool BuscaEmpresaUnidadeCNPJ(const QString& cnpj, QString& empresa, QString& unidade) = 0;
    // The unit's invoice with the NF-e key `ref.chave`: fills note type,
    // number and product value.
    virtual bool BuscaNotaFiscalCTe(const QString& empresa, const QString& unidade, ReferenciaNF& ref) = 0;
    // The imported row of the CT-e whose key is `ref.chave`, which a
    // complementary CT-e complements: fills note type and number.
    virtual bool BuscaCTeComplementado(const QString& empresa, const QString& unidade, ReferenciaNF& ref) = 0;
};

// The questions asked of a database (the program's connection by default).
class ConsultaCTeBanco : public ConsultaCTe {
public:
    ConsultaCTeBanco();
    explicit ConsultaCTeBanco(plat::Database& banco) : banco_(banco) {}
    bool BuscaEmpresaUnidadeCNPJ(const QString& cnpj, QString& empresa, QString& unidade) override;
    bool BuscaNotaFiscalCTe(const QString& empresa, const QString& unidade, ReferenciaNF& ref) override;
    bool BuscaCTeComplementado(const QString& empresa, const QString& unidade, ReferenciaNF& ref) override;

private:
    plat::Database& banco_;
};

// A file value cut or blank-padded to a column's width, never splitting a
// character that takes two UTF-16 units.
QString ajustaLargura(const QString& texto, int largura);

// Where log lines go; they come without their final full stop.
using RegistroLog = std::function<void(const QString&)>;

// The text of a CT-e file: in the encoding its XML declaration names (UTF-8
// when it names none, UTF-16 when its byte-order mark says so) when the bytes
// are valid in it; otherwise, and for a code page the program does not decode,
// byte by byte, each byte one Windows-1252 character. Every text gives one.
QString decodificaCTe(const QByteArray& bytes);

// Walks the CT-e of one file in order. The caller stores or refuses each
// record before asking for the next, so the log keeps the order of events.
class LeitorCTe {
public:
    // `pastaErro` is the folder the batch copies refused files to; the
    // rejection lines name it.
    LeitorCTe(const QByteArray& arquivo, ConsultaCTe& consulta, RegistroLog log, QString pastaErro);
    // The decoded text.
    const QString& texto() const { return texto_; }
    // The text holds a "<infCte" somewhere.
    bool possuiCTe() const;
    // The next CT-e of the text, accepted or rejected; false when there is
    // none to read. A CT-e after the first is read only when an "<infNFe"
    // follows the end of the one before it.
    bool proximo(RegistroCTe& registro);

private:
    void le(RegistroCTe& r, int s, int e, int fimAutorizacao);

    QString texto_;
    ConsultaCTe& consulta_;
    RegistroLog log_;
    QString pastaErro_;
    int inicio_ = 0; // position (from 1) of the next "<infCte", 0 when none
};

// Every CT-e of a text at once (tests, benchmarks).
std::vector<RegistroCTe> LeCTes(const QByteArray& arquivo, ConsultaCTe& consulta, const RegistroLog& log,
                                const QString& pastaErro);

} // namespace frete
