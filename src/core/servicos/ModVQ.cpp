/*
 * Gathers one-shot lookups of names, addresses, descriptions and parameters from the suite's
 * shared tables. Most go through primeiro and differ only in what they return when there is no row
 * or an error: an empty text, blanks, or a message. BuscaEndereco and BuscaDiretorioImpressao fill
 * globals instead, clearing them first so a failed lookup never leaves earlier data behind.
 * DiaUtil alone lets database errors reach its caller.
 */
#include "core/servicos/ModVQ.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDate>
#include <optional>

namespace core {

namespace {

// The first row's value of `campo`; nothing when the statement finds no row.
// Database errors go to the caller.
std::optional<QString> primeiro(const QString& sql, const QString& campo) {
    // Only the first row is read and later rows are ignored, so an ORDER BY in the caller's
    // statement decides which row is returned.
    plat::Recordset rs = gBancoDados().openRecordset(sql);
    if (rs.eof())
        return std::nullopt;
    return rs.text(campo);
}

QString brancos(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

// Changes the argument in place and also returns a copy of it, so "&Tabelas" becomes "Tabelas" in
// both the variable and the result. Every ampersand is removed, a doubled one included.
QString RemoveEComercial(QString& texto) {
    texto.remove(QLatin1Char('&'));
    return texto;
}

QString BuscaNomeParceiro(const QString& tipo, const QString& codigo, const QString& tipoNome) {
    // Any tipoNome other than "R" selects the short name.
    const QString coluna = tipoNome == QLatin1String("R") ? QStringLiteral("AEMPR_RAZAO_SOCIAL") : QStringLiteral("AEMPR_NOME_ABREV");
    const QString sql = QStringLiteral("SELECT ") + coluna + QStringLiteral(" AS NOME FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
                        literalTexto(tipo) + QStringLiteral(" AND AEMPR_CODIGO = ") + literalTexto(codigo);
    try {
        // The name is trimmed, so no row and a blank name both give the same empty text.
        return primeiro(sql, QStringLiteral("NOME")).value_or(QString()).trimmed();
    } catch (const std::exception&) {
        // Callers show the name beside a code being typed: a failure just
        // leaves the name out.
        return QString();
    }
}

// Left-pads with zeros and keeps the last eight characters. For example, "1310100" gives
// "01310100", an empty text gives "00000000", and a longer text keeps only its last eight
// characters.
QString CepOitoDigitos(const QString& lido) { return (QStringLiteral("00000000") + lido.trimmed()).right(8); }

// Expects eight characters: "01310100" becomes "01310-100". A shorter text gives a shorter result
// rather than an error, for example "0131" gives "0131-".
QString FormataCep(const QString& oitoDigitos) { return oitoDigitos.left(5) + QLatin1Char('-') + oitoDigitos.mid(5, 3); }

bool BuscaEndereco(const QString& tipo, const QString& codigo, const QString& numeroEndereco) {
    // Every global is cleared before any query, so when no row is found or an error occurs, all of
    // them stay empty.
    for (QString* v : {&gCgc, &gCpf, &gRua, &gNumero, &gComplemento, &gBairro, &gCep, &gCidade, &gUf})
        v->clear();
    const QString chave = QStringLiteral(" WHERE AEMPR_TIPO = ") + literalTexto(tipo) + QStringLiteral(" AND AEMPR_CODIGO = ") +
                          literalTexto(codigo);
    const auto toma = [](const plat::Recordset& rs) {
        // Only the last 14 characters of the CGC are kept.
        gCgc = rs.text(QStringLiteral("CGC")).right(14);
        gCpf = rs.text(QStringLiteral("CPF"));
        gRua = rs.text(QStringLiteral("Rua"));
        gNumero = rs.text(QStringLiteral("Numero"));
        gComplemento = rs.text(QStringLiteral("Complemento"));
        gBairro = rs.text(QStringLiteral("Bairro"));
        gCep = CepOitoDigitos(rs.text(QStringLiteral("Cep")));
        gCidade = rs.text(QStringLiteral("Cidade"));
        gUf = rs.text(QStringLiteral("UF"));
    };
    try {
        // Address number "00" means the company's own record, so the SUPAENDR lookup is skipped.
        // Any other number that finds no address row also falls back to the company record below.
        if (numeroEndereco != QLatin1String("00")) {
            plat::Recordset rs = gBancoDados().openRecordset(
                QStringLiteral("SELECT AENDR_CGC As CGC, AENDR_CPF As CPF, AENDR_RUA_AV As Rua, AENDR_NRO As Numero, "
                               "AENDR_COMPL As Complemento, AENDR_BAIRRO_DIST As Bairro, AENDR_CEP As Cep, "
                               "AENDR_CIDADE As Cidade, AENDR_ESTADO As UF FROM SUPAEMPR, SUPAENDR") +
                chave +
                QStringLiteral(" AND AEMPR_TIPO = AENDR_TIPO_EMPR AND AEMPR_CODIGO = AENDR_CODIGO AND AENDR_NUM_ENDER = ") +
                literalTexto(numeroEndereco));
            if (!rs.eof()) {
                toma(rs);
                return true;
            }
        }
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_CGC As CGC, AEMPR_CPF As CPF, AEMPR_RUA_AV As Rua, AEMPR_NRO As Numero, "
                           "AEMPR_COMPL As Complemento, AEMPR_BAIRRO_DIST As Bairro, AEMPR_CEP As Cep, "
                           "AEMPR_CIDADE As Cidade, AEMPR_ESTADO As UF FROM SUPAEMPR") +
            chave);
        // Only a company that is missing altogether gives false.
        if (rs.eof())
            return false;
        toma(rs);
        return true;
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo endereço da empresa: ") + tipo + QLatin1Char('-') + codigo);
        return false;
    }
}

QString BuscaNomeEmpresa(const QString& tipoNome, const QString& empresa) {
    // Any tipoNome other than "R" selects the short name column of the view.
    const QString coluna = tipoNome == QLatin1String("R") ? QStringLiteral("NOME") : QStringLiteral("NOMEABREV");
    try {
        return primeiro(QStringLiteral("SELECT ") + coluna + QStringLiteral(" AS DESCEMPRESA FROM VIEWEMPUNIDS WHERE EMPRESA = ") +
                            literalTexto(empresa, 2),
                        QStringLiteral("DESCEMPRESA"))
            .value_or(QString());
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo nome da empresa: ") + empresa);
        return QString();
    }
}

QString BuscaUnidadePadrao() {
    std::optional<QString> unidade;
    try {
        // The unit is a part of the parameter row's short description, cut out by the server's
        // substring expression rather than in this code.
        unidade = primeiro(QStringLiteral("SELECT ") + sqlSubstring(QStringLiteral("GRLATABS.ATABS_DESC_ABREV"), 9, 8) +
                               QStringLiteral(" As UNIDADE FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' "
                                              "AND ATABS_CODIGO_ALFA = 'PARAM-SIS      '"),
                           QStringLiteral("UNIDADE"));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo a Unidade do aplicativo TARM"));
        return QString();
    }
    // A missing parameter row and a failed query both give an empty text, but each shows its own
    // message.
    if (!unidade) {
        plat::MsgBox(QStringLiteral("Verifique parâmetro de Unidade do aplicativo TARM"), plat::vbOKOnly);
        return QString();
    }
    return *unidade;
}

QString BuscaSiglaUF(const QString& uf) {
    try {
        // ORDER BY 1 means that, when a state name repeats, the lowest abbreviation wins.
        return primeiro(QStringLiteral("SELECT ABREVIADA_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ") + literalTexto(uf) +
                            QStringLiteral(" ORDER BY 1"),
                        QStringLiteral("ABREVIADA_UF"))
            .value_or(QString());
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo UF: ") + uf);
        return QString();
    }
}

QString BuscaDescricaoLocal(const QString& empresa, const QString& unidade, const QString& local) {
    try {
        // When no row is found or an error occurs, the result is 80 blanks.
        return primeiro(QStringLiteral("SELECT ALOCA_DESCRICAO FROM GRLALOCA WHERE ALOCA_EMPRESA = ") + literalTexto(empresa) +
                            QStringLiteral(" AND ALOCA_UNIDADE = ") + literalTexto(unidade) +
                            QStringLiteral(" AND ALOCA_LOCALIZACAO = ") + literalTexto(local),
                        QStringLiteral("ALOCA_DESCRICAO"))
            .value_or(brancos(80));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro verificando a Empresa/Unidade/Local: ") + empresa + QLatin1Char('/') + unidade +
                          QLatin1Char('/') + local);
        return brancos(80);
    }
}

QString BuscaDescricaoTabela(const QString& tabela, const QString& codigo, const QString& tipoNome) {
    // Any tipoNome other than "N" selects the abbreviated column.
    const bool nome = tipoNome == QLatin1String("N");
    QString sql;
    // ROTA reads the route table. Any other tabela is used as the ATABS_TABELA value of the shared
    // table.
    if (tabela == QLatin1String("ROTA"))
        sql = QStringLiteral("SELECT ") + (nome ? QStringLiteral("AROTA_DESCRICAO") : QStringLiteral("AROTA_ABREVIADA")) +
              QStringLiteral(" AS NOME FROM GRLAROTA WHERE AROTA_CODIGO = ") + literalTexto(codigo);
    else
        sql = QStringLiteral("SELECT ") + (nome ? QStringLiteral("ATABS_DESCRICAO") : QStringLiteral("ATABS_DESC_ABREV")) +
              QStringLiteral(" AS NOME FROM GRLATABS WHERE ATABS_TABELA = ") + literalTexto(tabela) +
              QStringLiteral(" AND ATABS_CODIGO_ALFA = ") + literalTexto(codigo, 15);
    try {
        // No row gives a single blank, while an error gives an empty text, so the two cases differ
        // in length.
        return primeiro(sql, QStringLiteral("NOME")).value_or(QStringLiteral(" "));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo informações para tabela: ") + tabela);
        return QString();
    }
}

bool VerificaMatricula(const QString& matricula) {
    try {
        // Only an active registration (AMATR_STS_ATIVA = 'S') counts; any matching row gives true.
        return primeiro(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ") + literalTexto(matricula, 15) +
                            QStringLiteral(" AND AMATR_STS_ATIVA = 'S'"),
                        QStringLiteral("AMATR_NOME"))
            .has_value();
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na verificação da matrícula do usuário"));
        return false;
    }
}

QString ObtemNomeUsuario(const QString& matricula) {
    try {
        return primeiro(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ") + literalTexto(matricula, 15),
                        QStringLiteral("AMATR_NOME"))
            .value_or(brancos(80));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro obtendo nome do usuário: ") + matricula);
        return brancos(80);
    }
}

bool VerificaEmpresaInativa(const QString& status) {
    try {
        // The optional is compared with a text. No row compares unequal, so an unknown status
        // gives false, the same result as an active one.
        return primeiro(QStringLiteral("SELECT ASTEM_INATIVO FROM GRLASTEM WHERE ASTEM_CODIGO = ") + literalTexto(status),
                        QStringLiteral("ASTEM_INATIVO")) == QStringLiteral("S");
    } catch (const std::exception& e) {
        // Unlike the other lookups here, an error goes through MostraErroFatal and not MostraErro.
        MostraErroFatal(e, QStringLiteral("Erro verificando o status da Empresa"));
        return false;
    }
}

// gDiretorioImpressao is cleared on entry and again on error, so a false result always leaves it
// empty.
bool BuscaDiretorioImpressao() {
    gDiretorioImpressao.clear();
    try {
        const std::optional<QString> pasta =
            primeiro(QStringLiteral("SELECT PARAMVQIMP.LOCALANEXO AS LOCALANEXO FROM PARAMVQIMP"), QStringLiteral("LOCALANEXO"));
        if (!pasta)
            return false;
        gDiretorioImpressao = caminhoLido(*pasta).trimmed();
        return true;
    } catch (const std::exception& e) {
        gDiretorioImpressao.clear();
        MostraErro(e, QStringLiteral("Erro obtendo diretorio padrão de impressão"));
        return false;
    }
}

// A day counts as working when its calendar row has a production or administrative sequence other
// than '000'; no row means it is not a working day. The date is sent as yyyyMMdd text. There is no
// try block, so database errors reach the caller.
bool DiaUtil(const QDate& dia) {
    return !gBancoDados()
                .openRecordset(QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = %1 AND (ACALE_SEQ_PROD <> '000' OR "
                                              "ACALE_SEQ_ADM <> '000')")
                                   .arg(literalTexto(dia.toString(QStringLiteral("yyyyMMdd")))))
                .eof();
}

} // namespace core
