/*
 * Test fixture that seeds the database for the freight screen tests and offers helpers to add rows
 * and read the screen's state. SetUp calls the base SetUp before any insert, then adds status
 * codes, carriers and a customer, four invoices and five CT-e rows, two of them with components.
 * nota, cte and componente build INSERT statements in which pad sets each text to a fixed width
 * and the invoice number is zero-filled to ten digits, so 10001 becomes 0000010001. acoes and
 * vermelho turn button and label state into values that tests compare; notaConfirmada fills the
 * company, unit and invoice fields in that order.
 */
#pragma once
// The invoice freight screen's rows on a real database: carriers (one with a
// CNPJ, one with a CPF, one inactive), a customer, invoices of two companies
// and three units, and their CT-e rows, imported and typed, with components.

#include "freight/frmMovVQFrD.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace teste {

// A 44-character CT-e key ending in `n`.
inline QString chaveCTe(int n) { return QStringLiteral("3524031234567800019557001%1").arg(n, 19, 10, QLatin1Char('0')); }

class TelaFreteTeste : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // AEMPR_STATUS below refers to these codes; the third carrier uses '02'.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')");
        // Carriers have type 'T'. The customer is type 'C', code 00002, which nota writes as every
        // invoice's customer.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF) VALUES "
                "('T', '00007', 'RAPIDO', 'Rapido Sul Transportes Ltda', '01', '012345678000195', ''), "
                "('T', '00008', 'JOSE', 'Jose Autonomo', '01', '', '12345678901'), "
                "('T', '00009', 'PARADO', 'Parado Cargas', '02', '098765432000110', '00000000000'), "
                "('C', '00002', 'MERCADO SJ   ', 'Mercado Sao Jorge', '01', '011222333000181', '')");
        nota("01", "MATRIZ", 10001, "20240310");
        nota("01", "MATRIZ", 10002, "20240311");
        nota("01", "CDCAMPIN", 20001, "20240312");
        nota("02", "CURITIBA", 30001, "20240313");
        // Invoice 10001 gets two CT-e rows, key 1 with flag 'N' and key 2 with 'S'. The components
        // of key 1, 100 + 50, add up to its value of 150. The last row's CNPJ matches none of the
        // carriers inserted above.
        cte("01", "MATRIZ", 10001, "N", chaveCTe(1), "4321", "012345678000195", "Nome gravado na importacao", "150.00", "120.00",
            "2024-03-14 09:15:22");
        componente("01", "MATRIZ", 10001, "N", chaveCTe(1), "FRETE PESO", "100.00");
        componente("01", "MATRIZ", 10001, "N", chaveCTe(1), "GRIS", "50.00");
        cte("01", "MATRIZ", 10001, "S", chaveCTe(2), "77", "12345678901", "Jose", "1000.00", "999.00", "2024-03-12 00:00:00");
        componente("01", "MATRIZ", 10001, "S", chaveCTe(2), "PEDAGIO", "10.00");
        cte("01", "MATRIZ", 10002, "N", chaveCTe(3), "4400", "012345678000195", "Rapido", "999.00", "999.00", "2024-03-15 10:00:00");
        cte("01", "CDCAMPIN", 20001, "N", chaveCTe(4), "4500", "012345678000195", "Rapido", "80.00", "80.00", "2024-03-16 10:00:00");
        cte("02", "CURITIBA", 30001, "N", chaveCTe(5), "4600", "099999999000199", "Sem cadastro", "70.00", "70.00",
            "2024-03-17 10:00:00");
    }

    // Every invoice has type S, customer C 00002 and a product total of 100.
    void nota(const char* emp, const char* un, int nf, const char* emissao) {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_TOT_PRODUT) VALUES ('%1', '%2', 'S', '%3', '%4', 'C', '00002', 100)")
                    .arg(pad(emp, 2), pad(un, 8), QStringLiteral("%1").arg(nf, 10, 10, QLatin1Char('0')), QLatin1String(emissao)));
    }
    // The insert lists no columns, so the values must follow the table's column order. The
    // statement is built in two parts because one arg call here takes at most nine strings. data
    // fills two date columns, and the value and billed amount go in unquoted as numbers.
    void cte(const char* emp, const char* un, int nf, const char* manual, const QString& chave, const char* numero, const char* cnpj,
             const char* nome, const char* valor, const char* faturado, const char* data, const QString& anexo = QString()) {
        executa(QStringLiteral("INSERT INTO InfoDadosNFCTE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', '%7', '%8', '%9', ")
                    .arg(pad(emp, 2), pad(un, 8), QStringLiteral("%1").arg(nf, 10, 10, QLatin1Char('0')), QLatin1String(manual), chave,
                         pad(numero, 10), pad(cnpj, 15), pad(nome, 55), pad("PRESTACAO DE SERVICO", 50)) +
                QStringLiteral("%1, %2, '%3', '%4', '%5', '%6', '%7')")
                    .arg(QLatin1String(valor), QLatin1String(faturado), QLatin1String(data), pad("IMPORTADOR", 15),
                         QLatin1String(data), pad("Obs", 255), pad(anexo, 150)));
    }
    // A component is tied to its CT-e by repeating the same company, unit, type S, number, flag
    // and key as the cte row.
    void componente(const char* emp, const char* un, int nf, const char* manual, const QString& chave, const char* tipo,
                    const char* valor) {
        executa(QStringLiteral("INSERT INTO InfoDadosDespNFCTE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', %7)")
                    .arg(pad(emp, 2), pad(un, 8), QStringLiteral("%1").arg(nf, 10, 10, QLatin1Char('0')), QLatin1String(manual), chave,
                         pad(tipo, 50), QLatin1String(valor)));
    }

    // Incluir, Alterar, Excluir, Excluir importado: a letter when enabled.
    static QString acoes(const frete::frmMovVQFrD& t) {
        // For example, with only Incluir and Excluir enabled this gives "I-E-".
        return QStringLiteral("%1%2%3%4")
            .arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-", t.cmdExcluir->isEnabled() ? "E" : "-",
                 t.cmdExcluirImp->isEnabled() ? "X" : "-");
    }
    // Compares with pure red exactly, so any other shade reads as false.
    static bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

    // The invoice 01 MATRIZ 10001 confirmed, ready for a CT-e key.
    void notaConfirmada(frete::frmMovVQFrD& t, const char* empresa = "01", const char* unidade = "MATRIZ", const char* nf = "10001") {
        informa(t.txtEmpresa, QString::fromLatin1(empresa));
        informa(t.txtUnidade, QString::fromLatin1(unidade));
        informa(t.txtNF, QString::fromLatin1(nf));
    }
};

} // namespace teste
