#pragma once
// Names, addresses and descriptions that live in the suite's master tables,
// read one row at a time, and the two filters every screen applies to typed
// text. A missing row is never an error: each lookup has its own fallback,
// and a database error shows the error box with the lookup's context.

#include "core/servicos/Sql.h" // TrocaApostrofos, the other text filter

#include <QString>

class QDate;

namespace core {

// The last address read by BuscaEndereco, emptied at each call.
inline QString gCgc;         // last 14 characters of the stored CNPJ
inline QString gCpf;
inline QString gRua;
inline QString gNumero;
inline QString gComplemento;
inline QString gBairro;
inline QString gCep;         // 8 digits, zero-padded on the left
inline QString gCidade;
inline QString gUf;
// Folder of print and label files, set by BuscaDiretorioImpressao.
inline QString gDiretorioImpressao;

// Every "&" cut out (menu captions become function descriptions); the
// caller's variable changes too.
QString RemoveEComercial(QString& texto);

// Kind "R": the company name; any other kind (callers pass "A"): the short
// name. Trimmed; an empty text when there is none, and never a message.
QString BuscaNomeParceiro(const QString& tipo, const QString& codigo, const QString& tipoNome);
// A postal code as the suite stores it, in a CHAR(8) where a 7-digit code
// keeps a trailing blank: its digits zero-filled on the left to 8.
QString CepOitoDigitos(const QString& lido);
// Eight digits shown as five, "-", three.
QString FormataCep(const QString& oitoDigitos);

// The numbered delivery address, else the main one. False (address block
// empty) when the partner does not exist.
bool BuscaEndereco(const QString& tipo, const QString& codigo, const QString& numeroEndereco);
// Kind "R": the legal name; any other kind: the short name. Not trimmed.
QString BuscaNomeEmpresa(const QString& tipoNome, const QString& empresa);
// Characters 9 to 16 of the system parameter row; empty (after a warning)
// when the row is missing.
QString BuscaUnidadePadrao();
QString BuscaSiglaUF(const QString& uf);
// 80 blanks when there is none.
QString BuscaDescricaoLocal(const QString& empresa, const QString& unidade, const QString& local);
// Table "ROTA": the routes; any other: the generic code table. Kind "N": the
// description, any other kind the short one. One blank when there is none.
QString BuscaDescricaoTabela(const QString& tabela, const QString& codigo, const QString& tipoNome);
bool VerificaMatricula(const QString& matricula);
// 80 blanks when there is none.
QString ObtemNomeUsuario(const QString& matricula);
// True for a status marked inactive. A database error ends the program.
bool VerificaEmpresaInativa(const QString& status);
bool BuscaDiretorioImpressao();

// A working day: the calendar has the day with production or administration.
bool DiaUtil(const QDate& dia);

} // namespace core
