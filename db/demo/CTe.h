#pragma once
// Outgoing invoices of the demo company and the authorised CT-e texts that
// carriers send for them. The texts are what the CT-e import reads: each is a
// cteProc (the CT-e and its authorisation block), normal or complementary,
// naming one to hundreds of invoices, with several freight components and an
// issuer with a CNPJ or a CPF. Tests, the fuzz test and the benchmarks build
// their texts here.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace plat { class Database; }

namespace db {

struct ComponenteDemo {
    QString nome;
    QString valor; // as written in the text, "." as decimal mark
};

// One CT-e as the generator writes it. Empty texts leave their tag out where
// the tag is optional (observation, values, issuer's CPF or CNPJ).
struct CTeDemo {
    QString chave;  // 44 digits
    QString numero; // nCT
    QString natOp = QStringLiteral("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE");
    QString observacao;
    QString tomador = QStringLiteral("0"); // "0" sender, "3" recipient
    bool tomadorEmToma4 = false;           // the taker given in <toma4> instead
    QString emitCNPJ;                      // the issuer has a CNPJ ...
    QString emitCPF;                       // ... or a CPF
    QString emitNome;
    QString remCNPJ;
    QString remNome;
    QString destCNPJ; // or destCPF, for a customer who is a person
    QString destCPF;
    QString destNome;
    QString vTPrest;
    QString vRec;
    std::vector<ComponenteDemo> componentes;
    QStringList notas;      // NF-e keys of a normal CT-e
    QString complementada;  // key of the CT-e a complementary CT-e complements
    QDateTime emissao;
    QDateTime recebimento;  // of the authorisation block
    bool autorizado = true; // with its authorisation block
};

// One cteProc, without an XML declaration.
QString xmlCTe(const CTeDemo& cte);
// A file's bytes: the UTF-8 declaration and each CT-e in turn.
QByteArray arquivoCTe(const std::vector<CTeDemo>& ctes);

// An access key (model 55 NF-e, 57 CT-e) with its check digit.
QString chaveAcesso(int uf, const QDate& data, const QString& cnpj14, int modelo, int serie, int numero, int codigo);

// What the CT-e of a company are written from: its units, their invoices
// and the carriers.
struct BaseCTe {
    struct Participante {
        QString cnpj; // 14 digits, or empty for a person
        QString cpf;  // 11 digits
        QString nome;
    };
    struct Nota {
        int unidade = 0; // index into `unidades`
        QString chave;
        Participante cliente;
        QDate emissao;
    };
    std::vector<Participante> unidades;
    std::vector<Nota> notas;
    std::vector<Participante> transportadoras;
};

struct EscalaCTe {
    int ctes = 60;
    int maxNotas = 6;         // invoices named by one CT-e: 1 to this
    int porCentoComplementares = 8;
    int porCentoCPF = 6;      // issuers that are a person
    bool acentos = true;      // names and texts with their accents (UTF-8)
    std::uint64_t semente = 20240315;
};

// The base of the demo database: its units, outgoing invoices and carriers.
BaseCTe baseCTe(plat::Database& banco);
// A base made up on the spot, with `notas` invoices of two units.
BaseCTe baseCTeSintetica(int notas, std::uint64_t semente = 7);
// CT-e for the base's invoices, each invoice named once; a complementary
// CT-e complements one written before it.
std::vector<CTeDemo> ctesDemo(const BaseCTe& base, const EscalaCTe& escala);

// The demo's authorised outgoing invoices, numbered from 0000010001 in each
// unit, over the last `dias` days.
struct EscalaNotas {
    int notas = 240;
    int dias = 90;
};
void geraNotasSaida(plat::Database& banco, const EscalaNotas& escala);

} // namespace db
