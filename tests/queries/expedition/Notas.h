/*
 * Builds a fixture on TelaTeste whose helpers insert expedition rows directly with executa,
 * widening fixed-size text fields with pad before they are stored. An invoice's lines and delivery
 * confirmation repeat its company, unit and number, with the unit widened to 8 in every helper, so
 * the rows agree on those keys. Two free functions build the expected text of a printed line.
 */
#pragma once
// Rows the expedition query tests share: partners with their main address,
// items, outgoing invoices with their lines and delivery confirmations.

#include "support/TelaTeste.h"

namespace teste {

class NotasTeste : public TelaTeste {
protected:
    // Turns UTF-8 literals, such as accented expected texts, into QString.
    static QString u(const char* t) { return QString::fromUtf8(t); }

    // Grants user ADMIN, widened to 15, access to the given company.
    void acesso(const char* empresa = "01") {
        executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('%1', '%2')")
                    .arg(QLatin1String(empresa), pad("ADMIN", 15)));
    }
    // The postal code is fixed; the short name is widened to 20, the legal name to 55, district
    // and city to 30.
    void parceiro(const char* tipo, const char* codigo, const QString& abrev, const QString& razao, const QString& cidade,
                  const char* uf, const QString& bairro = QStringLiteral("CENTRO"), const char* status = "01") {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                               "AEMPR_STATUS, AEMPR_CEP, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('%1', '%2', "
                               "'%3', '%4', '%5', '13000000', '%6', '%7', '%8')")
                    .arg(QLatin1String(tipo), QLatin1String(codigo), pad(abrev, 20), pad(razao, 55), QLatin1String(status),
                         pad(bairro, 30), pad(cidade, 30), QLatin1String(uf)));
    }
    // An item takes two rows: volume in ENGAITCD, gross weight in VNDADFIT, both keyed by the code
    // widened to 16.
    void item(const char* codigo, double volume, double peso) {
        // The first arg fills %1 and %2 with strings; the second fills %3 with the number, which
        // goes unquoted into the SQL.
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_VOLUME) VALUES ('%1', '%2', %3)")
                    .arg(pad(QLatin1String(codigo), 16), QStringLiteral("ITEM ") + QLatin1String(codigo))
                    .arg(volume));
        executa(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO) VALUES ('%1', %2)")
                    .arg(pad(QLatin1String(codigo), 16))
                    .arg(peso));
    }
    // Defaults describe invoice 0000000001 of company 01, unit MATRIZ, issued 20240301 with an
    // all-zero exit date, for customer C 00010 and carrier 00001; tests override fields with
    // designated initializers.
    struct Nota {
        const char* empresa = "01";
        const char* unidade = "MATRIZ";
        const char* numero = "0000000001";
        const char* emissao = "20240301";
        const char* saida = "00000000";
        const char* flag = "K";
        const char* tipoCliente = "C";
        const char* cliente = "00010";
        const char* transp = "00001";
        QString obsTransp;
        const char* endEntr = "00";
        const char* repre = "00001";
        const char* cadastro = nullptr; // the emission date when not given
    };
    // Invoice type is always 'S', carrier type 'T' and representative type 'R'; the carrier note
    // goes in without widening.
    void nota(const Nota& n) {
        // The multi-argument arg takes at most nine strings and fills the lowest markers, so the
        // first call fills %1 to %9 and the second fills %10 to %13.
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                               "ANFCD_DATA_EMISSAO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, "
                               "ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_OBS_TRNS, ANFCD_TIPO_REPRE, ANFCD_REPRE, "
                               "ANFCD_DATA_CAD) VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', '%7', '%8', '%9', 'T', "
                               "'%10', '%11', 'R', '%12', '%13')")
                    .arg(QLatin1String(n.empresa), pad(QLatin1String(n.unidade), 8), QLatin1String(n.numero),
                         QLatin1String(n.emissao), QLatin1String(n.saida), QLatin1String(n.flag),
                         QLatin1String(n.tipoCliente), QLatin1String(n.cliente), QLatin1String(n.endEntr))
                    .arg(QLatin1String(n.transp), n.obsTransp, QLatin1String(n.repre),
                         QLatin1String(n.cadastro ? n.cadastro : n.emissao)));
    }
    // Every line is valued 1; its number is written with three zero-filled digits, so 1 becomes
    // "001".
    void linha(const char* empresa, const char* unidade, const char* numero, int l, const char* produto, double qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                               "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) "
                               "VALUES ('%1', '%2', 'S', '%3', '%4', '%5', %6, 1)")
                    .arg(QLatin1String(empresa), pad(QLatin1String(unidade), 8), QLatin1String(numero),
                         QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), pad(QLatin1String(produto), 16))
                    .arg(qtd));
    }
    // A delivery confirmation; an empty moment stores none.
    void confirmacao(const char* empresa, const char* unidade, const char* numero, const char* transp,
                     const QString& entrega, const QString& obs = QString()) {
        // The delivery moment is quoted when given and written as bare NULL when empty; the note
        // is widened to 255.
        executa(QStringLiteral("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, "
                               "DATA_ENTREGA, OBSERVACAO) VALUES ('%1', '%2', 'S', '%3', 'T', '%4', %5, '%6')")
                    .arg(QLatin1String(empresa), pad(QLatin1String(unidade), 8), QLatin1String(numero),
                         QLatin1String(transp),
                         entrega.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + entrega + QLatin1Char('\''),
                         pad(obs, 255)));
    }
};

// A printed line: each text from its column, the end right-trimmed.
inline QString impressa(std::initializer_list<std::pair<int, QString>> campos) {
    // Columns are 1-based: each text starts at column-1 characters, padding with spaces when the
    // line is shorter.
    QString l;
    for (const auto& [coluna, texto] : campos) {
        if (l.size() < coluna - 1)
            l += QString(coluna - 1 - l.size(), QLatin1Char(' '));
        // left cuts anything already past the column, so a later field overwrites an earlier one
        // that ran long; {1,"AB"},{5,"C"} gives "AB  C".
        l = l.left(coluna - 1) + texto;
    }
    // Trailing spaces are dropped to match the printed page's text, which ends at its last
    // character.
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// Right-aligns in n characters: ("2", 10) gives nine spaces and "2".
inline QString direita(const QString& t, int n) { return QString(n - t.size(), QLatin1Char(' ')) + t; }

} // namespace teste
