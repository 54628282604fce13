/*
 * Seeds the test database with one company, an ADMIN permission row, a currency label, a carrier
 * and two customers with delivery routes, two items, three invoices with their lines, and puts all
 * three invoices into load 5 of carrier 1. The helpers item, nota, naCarga and observacao each
 * write straight SQL, so a test can change or add rows before it opens the screen. abre registers
 * the screens, opens the loads screen through the main window's menu item, then types company 1
 * and load 5. notasCarga and candidatas read column 2 of the load grid and of the candidate grid.
 */
#pragma once
// The loads screen opened from its menu item over load 5 of carrier 1, whose
// three invoices belong to two customers: invoice 1 to MERCADO SUL
// (Curitiba), invoices 2 and 3 to EMPORIO (Campinas).

#include "core/aplicacao/Registro.h"
#include "dispatch/frmMovVQSepNf.h"
#include "dispatch/Registro.h"
#include "support/JanelaPrincipal.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace teste {

// Pads to ten digits with zeros, the width of invoice and load numbers: nf(7) gives "0000000007".
inline QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }
inline const QString kCarga = QStringLiteral("0000000005");

class CargaTela : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        // The matrícula is padded to 15 characters, the same width naCarga uses for JOAO.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        executa("INSERT INTO GRLATABS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) VALUES ('PDRA', 'MOEDA', 'R$')");
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CEP, "
                "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_BAIRRO_DIST) VALUES "
                "('T', '00001', 'RAPIDO', 'Rápido Transportes Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('C', '00001', 'MERCADO SUL', 'Mercado Sul Ltda.', 'A', '80010000', 'CURITIBA', 'PR', 'CENTRO'), "
                "('C', '00002', 'EMPORIO', 'Empório Paulista Ltda.', 'A', '13010000', 'CAMPINAS', 'SP', 'CAMBUI')");
        // The routes SUL and INTERIOR are keyed by customer type and code, so each customer shows
        // one route.
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00001', 'SUL'), ('C', '00002', 'INTERIOR')");
        item("A", "PARAFUSO SEXTAVADO", 2.4, 0.5);
        item("B", "PORCA", 0.26, 0.01);
        // Only item A gets a gross-weight row; B has none, so the two items take different paths
        // wherever that table is read.
        executa("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO) VALUES ('" + pad("A", 16) + "', 2)");
        // Issue dates run opposite to invoice numbers: invoice 1 is the newest (07/03) and invoice
        // 3 the oldest (05/03).
        nota(1, "20240307", "00001", {{"A", 10, 100}});
        nota(2, "20240306", "00002", {{"A", 20, 200}, {"B", 3, 1.5}, {"B", 4, 2}});
        nota(3, "20240305", "00002", {{"B", 100, 50}});
        for (int n : {1, 2, 3})
            naCarga(n);
    }
    void TearDown() override {
        // The main window is released before the base teardown runs; tela must not be used after
        // this.
        principal.reset();
        TelaTeste::TearDown();
    }

    void item(const QString& codigo, const QString& descricao, double peso, double volume) {
        // Code and description are padded to 16 and 60 characters; arg(double) writes 2.4 as
        // "2.4", a valid SQL literal.
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME) "
                               "VALUES ('%1', '%2', 'UN ', %3, %4)")
                    .arg(pad(codigo, 16), pad(descricao, 60))
                    .arg(peso)
                    .arg(volume));
    }
    // One invoice line: item code, delivered quantity and line value.
    struct Linha {
        QString item;
        double qtd;
        double valor;
    };
    void nota(int n, const QString& emissao, const QString& cliente, const std::vector<Linha>& linhas) {
        // Every invoice is outbound ('S'), flagged 'K', not yet left ('00000000'), sent to address
        // '00' and carried by T/00001; the issue date doubles as the authorization date.
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                               "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%2', '00000000', 'K', "
                               "'C', '%3', '00', 'T', '00001')")
                    .arg(nf(n), emissao, cliente));
        // Line numbers start at 001 because i is pre-incremented before formatting to three
        // digits.
        int i = 0;
        for (const Linha& l : linhas)
            executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                   "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%3', %4, %5)")
                        .arg(nf(n), QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0')), pad(l.item, 16))
                        .arg(l.qtd)
                        .arg(l.valor));
    }
    void naCarga(int n, const QString& observacao = QString()) {
        // Every load row is confirmed by JOAO on 08/03/2024; an empty observation is stored as 255
        // blanks.
        executa(QStringLiteral("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, NRO_CARGA, "
                               "MATR_CONFIRMACAO, DATA_CONFIRMACAO, OBSERVACAO) VALUES ('01', 'MATRIZ  ', 'S', '%1', 'T', '00001', '%2', "
                               "'%3', '2024-03-08 00:00:00', '%4')")
                    .arg(nf(n), kCarga, pad("JOAO", 15), pad(observacao, 255)));
    }
    void observacao(int n, const QString& texto) {
        // Matches by invoice number alone, so it changes that invoice's row in whichever load it
        // is.
        executa("UPDATE InfoSeparaNF SET OBSERVACAO = '" + pad(texto, 255) + "' WHERE NUM_NOTA = '" + nf(n) + "'");
    }

    // Opens the screen and lists load 5 of carrier 1.
    void abre() {
        // Both registries must be filled before the menu item can open the screen.
        core::registraTelas();
        despacho::registraTelas();
        tela = abrePelaPrincipal<despacho::frmMovVQSepNf>(principal, QStringLiteral("mnuMovVqSepNF"));
        ASSERT_NE(tela, nullptr);
        informa(tela->txtCodigoEmpresa, "1");
        informa(tela->txtNroCarga, "5");
        // Typing "5" must come back zero-padded, proving the field formatted the number before the
        // grids are read.
        ASSERT_EQ(tela->txtNroCarga->text(), kCarga);
    }
    QStringList notasCarga() const { return coluna(tela->grdconsultaT, 2); }
    QStringList candidatas() const { return coluna(tela->grdconsulta, 2); }

    // Owns the main window; tela only points to the screen opened from it.
    std::unique_ptr<core::mdiMain> principal;
    despacho::frmMovVQSepNf* tela = nullptr;
};

} // namespace teste
