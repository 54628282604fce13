/*
 * Builds each row as INSERT text through QString::arg and runs it with executa, padding the keys
 * that need it. Several fixed columns are filled in by the helpers themselves: invoice type S,
 * customer type C, carrier type T and delivery address 00. Calls follow the foreign keys: partners
 * and items first, then invoices, their lines, and the reservations, stock exits and loads that
 * name a line or invoice.
 */
#pragma once
// Outgoing invoices for the invoice separation queries, written row by row:
// partners, items, invoices, their lines, reservations, stock movements and
// loads, every key padded to its width as the servers store it.

#include "support/TelaTeste.h"

namespace teste {

class NotasSaida : public TelaTeste {
protected:
    static QString u(const char* t) { return QString::fromUtf8(t); }

    // The existing currency row is deleted first, so repeated calls leave at most one; an empty
    // code leaves none.
    void moeda(const char* codigo) {
        executa("DELETE FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'MOEDA'");
        if (*codigo)
            executa(QStringLiteral("INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA', 'Moeda', '%1')").arg(pad(codigo, 5)));
    }
    // The city is padded to 30; type, code, name and UF go in exactly as passed.
    void parceiro(const char* tipo, const char* codigo, const char* nome, const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                               "VALUES ('%1', '%2', '%3', '%4', '%5')")
                    .arg(tipo, codigo, nome, pad(cidade, 30), uf));
    }
    // The code is padded to 16. Weight and volume are set by separate arg calls, because the
    // multi-argument overload takes only strings.
    void item(const char* codigo, const char* descricao, double peso, double volume) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES ('%1', '%2', 'UN', %3, %4)")
                    .arg(pad(codigo, 16), descricao)
                    .arg(peso)
                    .arg(volume));
    }
    // `autorizada`: the authorisation date, "00000000" when it has none.
    void nota(const char* emp, const char* un, const char* numero, const char* data, const char* flag,
              const char* cliente, const char* transp, const char* autorizada = "20240305") {
        // Only the unit is padded here, so number, date, customer and carrier must already come at
        // full width.
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                               "ANFCD_DATA_EMISSAO, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                               "ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_DATA_AUTO) VALUES ('%1', '%2', 'S', '%3', '%4', '%5', "
                               "'C', '%6', '00', 'T', '%7', '%8')")
                    .arg(emp, pad(un, 8), numero, data, flag, cliente, transp, autorizada));
    }
    void linha(const char* emp, const char* un, const char* numero, const char* l, const char* produto, double qtd,
               double valor) {
        // The first arg call fills markers %1 to %5. Each following double argument then replaces
        // the lowest marker left, %6 and then %7.
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                               "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) "
                               "VALUES ('%1', '%2', 'S', '%3', '%4', '%5', %6, %7)")
                    .arg(emp, pad(un, 8), numero, l, pad(produto, 16))
                    .arg(qtd)
                    .arg(valor));
    }
    void reserva(const char* emp, const char* un, const char* numero, const char* l, const char* produto,
                 const char* local, const char* lote, double qtd) {
        // VALUES without a column list depends on the table's column order; the location is padded
        // to 10 and the lot to 12.
        executa(QStringLiteral("INSERT INTO VNDANFRE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', '%7', %8)")
                    .arg(emp, pad(un, 8), numero, l, pad(produto, 16), pad(local, 10), pad(lote, 12))
                    .arg(qtd));
    }
    // Stock leaving for an invoice: `qtd` is stored negative.
    void saida(const char* emp, const char* un, const char* numero, const char* produto, const char* lote, double qtd) {
        // The lot is padded to 15 here, and the movement date is always 20240306.
        executa(QStringLiteral("INSERT INTO VNDANFTR (ANFTR_EMPRESA, ANFTR_UNIDADE, ANFTR_TIPO_NOTA, ANFTR_NUM_NOTA, "
                               "ANFTR_COD_ITEM, ANFTR_LOTE, ANFTR_DATA, ANFTR_QTD_ESTOQUE) "
                               "VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '20240306', %6)")
                    .arg(emp, pad(un, 8), numero, pad(produto, 16), pad(lote, 15))
                    .arg(-qtd));
    }
    void carga(const char* nro, const char* emp, const char* un, const char* numero, const char* transp) {
        // The carrier code goes in unpadded, and the load number is stored as given.
        executa(QStringLiteral("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA) "
                               "VALUES ('%1', '%2', 'S', '%3', 'T', '%4', '%5')")
                    .arg(emp, pad(un, 8), numero, transp, nro));
    }
};

} // namespace teste
