#pragma once
// Freight rows read through the freight views: customers in two states, one
// in a city with an apostrophe; one carrier root with two establishments and
// another carrier; a CT-e over three invoices of two states, with two expense
// types; an invoice covered by two CT-e (one typed); a CT-e without
// components; a company the user may not see.

#include "support/TelaTeste.h"

namespace teste {

class FreteVisoesTeste : public TelaTeste {
protected:
    static QString u(const char* t) { return QString::fromUtf8(t); }

    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        cliente("00010", "MERCADO A", "CAMPINAS", "SP", "ROTA 1");
        cliente("00020", "MERCADO B", "NITEROI", "RJ", "ROTA 2");
        cliente("00030", "LOJA D'OESTE", "SANTA BARBARA D'OESTE", "SP", "ROTA 1");
        nota("01", "MATRIZ", 1, "00010");
        nota("01", "MATRIZ", 2, "00020");
        nota("01", "MATRIZ", 3, "00030");
        nota("01", "MATRIZ", 4, "00010");
        nota("01", "FILIAL", 1, "00010");
        nota("02", "MATRIZ", 9, "00010");
        // CT-e 100 of the root's first establishment over invoices 1 to 3.
        const char* notas[] = {"MATRIZ", "MATRIZ", "MATRIZ"};
        const double fretes[] = {50, 30, 20};
        for (int i = 0; i < 3; ++i) {
            cte("01", notas[i], i + 1, "N", 1, "100", kMatriz, fretes[i], "2024-03-10 00:00:00");
            despesa("01", notas[i], i + 1, "N", 1, "FRETE PESO", fretes[i] * 0.8);
            despesa("01", notas[i], i + 1, "N", 1, "GRIS", fretes[i] * 0.2);
        }
        // A typed CT-e of the second establishment on invoice 1.
        cte("01", "MATRIZ", 1, "S", 2, "200", kFilial, 80, "2024-03-12 00:00:00");
        despesa("01", "MATRIZ", 1, "S", 2, "PEDAGIO", 80);
        // Another carrier.
        cte("01", "MATRIZ", 4, "N", 3, "300", kOutra, 60, "2024-03-11 00:00:00");
        despesa("01", "MATRIZ", 4, "N", 3, "FRETE PESO", 60);
        // No components.
        cte("01", "FILIAL", 1, "N", 4, "400", kMatriz, 15, "2024-03-15 00:00:00");
        // A company the user may not see.
        cte("02", "MATRIZ", 9, "N", 5, "500", kMatriz, 999, "2024-03-10 00:00:00");
        despesa("02", "MATRIZ", 9, "N", 5, "FRETE PESO", 999);
    }

    static constexpr const char* kMatriz = "012345678000195";
    static constexpr const char* kFilial = "012345678000276";
    static constexpr const char* kOutra = "098765432000110";

    static QString numero(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }
    static QString chave(int n) { return QStringLiteral("3524031234567800019557001%1").arg(n, 19, 10, QLatin1Char('0')); }

    void cliente(const char* codigo, const char* nome, const char* cidade, const char* uf, const char* rota) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_BAIRRO_DIST, "
                               "AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('C', '%1', %2, %2, '%3', %4, '%5')")
                    .arg(QLatin1String(codigo), lit(nome, 20), pad("CENTRO", 30), lit(cidade, 30), QLatin1String(uf)));
        if (rota)
            executa(QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '%1', '%2')")
                        .arg(QLatin1String(codigo), pad(rota, 10)));
    }
    void nota(const char* emp, const char* un, int nf, const char* cliente) {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_TIPO_EMPR, ANFCD_CLIENTE) VALUES ('%1', '%2', 'S', '%3', '20240301', 'C', '%4')")
                    .arg(QLatin1String(emp), pad(un, 8), numero(nf), QLatin1String(cliente)));
    }
    void cte(const char* emp, const char* un, int nf, const char* manual, int n, const char* num, const char* cnpj, double frete,
             const char* data) {
        executa(QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
                               "NOMETRANSP, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO) VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', "
                               "'%7', '%8', %9, %9, '%10')")
                    .arg(QLatin1String(emp), pad(un, 8), numero(nf), QLatin1String(manual), chave(n), pad(num, 10), pad(cnpj, 15),
                         pad(QStringLiteral("TRANSP ") + QLatin1String(cnpj).mid(9, 4), 55), QString::number(frete, 'f', 2))
                    .arg(QLatin1String(data)));
    }
    void despesa(const char* emp, const char* un, int nf, const char* manual, int n, const char* tipo, double valor) {
        executa(QStringLiteral("INSERT INTO InfoDadosDespNFCTE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', %7)")
                    .arg(QLatin1String(emp), pad(un, 8), numero(nf), QLatin1String(manual), chave(n), pad(tipo, 50),
                         QString::number(valor, 'f', 2)));
    }
    // Two more customers on route 3, one without a city and one with a blank
    // city, with invoices 7 and 8, each under a CT-e with one component: the
    // root's head office a month later, its branch on a day's last second.
    void semCidade() {
        cliente("00040", "SEM CIDADE", "X", "MG", "ROTA 3");
        executa("UPDATE SUPAEMPR SET AEMPR_CIDADE = NULL WHERE AEMPR_CODIGO = '00040'");
        cliente("00050", "EM BRANCO", "", "MG", "ROTA 3");
        nota("01", "MATRIZ", 7, "00040");
        nota("01", "MATRIZ", 8, "00050");
        cte("01", "MATRIZ", 7, "N", 8, "800", kMatriz, 12.35, "2024-04-01 00:00:00");
        despesa("01", "MATRIZ", 7, "N", 8, "GRIS", 2.35);
        cte("01", "MATRIZ", 8, "N", 9, "900", kFilial, 7.65, "2024-03-14 23:59:59");
        despesa("01", "MATRIZ", 8, "N", 9, "SEGURO", 7.65);
    }
    static QString lit(const char* t, int largura) {
        QString s = pad(u(t), largura);
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
};

} // namespace teste
