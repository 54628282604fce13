/*
 * Tests the loading list by carrier, frmConVQRom, opened as the clerk opens it: from the main
 * window's menu item mnuConVQRom. RomaneioTest writes permissions, partners, delivery addresses,
 * items and invoices straight into the tables, and its helpers pad each text to its column's
 * width. It registers the screens and keeps the main window in principal until TearDown. The tests
 * drive the filters, buttons, F2 lookups and partner search. They check the messages, focus, grid
 * headings, totals and hidden keys, the export file, and the printout read back as a page model, a
 * PDF and statement counts.
 */
#include "queries/expedition/Registro.h"
#include "queries/expedition/frmConVQRom.h"

#include "core/aplicacao/Registro.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sessao.h"
#include "platform/Database.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using consultaexp::frmConVQRom;
using namespace teste;

namespace {

using core::u;

// Three carriers. Customer 10 takes deliveries at its main address in
// Campinas and at its address 01 in Santos; customer 20 lives in Niterói (RJ);
// customer 30 in a city whose name begins with an accented capital; customer
// 40's delivery address 05 is missing, so its main address serves.
class RomaneioTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // Only company 01 is granted to ADMIN here, padded to 15 characters, while status K for
        // NFS/ROMNF is granted below to both units of both companies. Company 02's invoice 8 is
        // therefore the one left out by company.
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const char* emp : {"01", "02"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('%1', '%2', 'NFS', 'ROMNF', 'K')")
                            .arg(emp, pad(un, 8)));
        // The currency stored here is what the grid's value heading shows as Valor (R$).
        executa(QStringLiteral("INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA', 'Moeda', '%1')").arg(pad("R$", 5)));
        // Both units carry DISTRIB, which the printout shows in its EMPRESA column and the last
        // tests count.
        empresa("01", "MATRIZ", "DISTRIB");
        empresa("01", "FILIAL", "DISTRIB");
        parceiro("T", "00001", "RAPIDO", u("Rápido Transportes Ltda."), "11000000", "PORTO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Veloz Cargas S.A.", "20000000", "CENTRO", "Rio de Janeiro", "RJ");
        parceiro("T", "00003", "LENTO", "Lento Fretes", "20000000", "CENTRO", "Rio de Janeiro", "RJ");
        parceiro("C", "00010", "MERCADO A", "Mercado A Ltda.", "13000000", "CENTRO", "Campinas", "SP");
        endereco("C", "00010", "01", "11000000", "PRAIA", "Santos", "SP");
        parceiro("C", "00020", "MERCADO B", "Mercado B Ltda.", "24000000", u("ICARAÍ"), u("Niterói"), "RJ");
        // A 7-digit postal code, as the suite stores it in its CHAR(8): with a trailing blank.
        parceiro("C", "00030", u("ÁGUA BOA"), u("Água Boa Ltda."), "1394000 ", "ALTO", u("Águas de Lindóia"), "SP");
        parceiro("C", "00040", "MERCADO D", "Mercado D Ltda.", "13000000", "CENTRO", "Campinas", "SP");
        dadosEntrega("C", "00010", "ROTA 1", u("ENTREGAR PELA MANHÃ"));
        dadosEntrega("C", "00020", "ROTA 2", "");
        dadosEntrega("C", "00030", "ROTA 1", "");
        dadosEntrega("C", "00040", "ROTA 1", "");
        // A weighs 2 and measures 0.01 per unit, so invoice 1's ten units give 20,000 and 0,100.
        item("A", 0.01, 2);
        item("B", 0, -1); // no sales data: weighs nothing

        // Emission dates run against the postal codes on purpose, so the grid's order proves it
        // follows the address and not the date.
        nota("01", "MATRIZ", "0000000001", "20240305", "00010", "00", "00001");
        linha("01", "MATRIZ", "0000000001", "001", "A", 10, 100);
        nota("01", "MATRIZ", "0000000002", "20240301", "00010", "01", "00001");
        linha("01", "MATRIZ", "0000000002", "001", "A", 5, 50.5);
        nota("01", "MATRIZ", "0000000004", "20240303", "00030", "00", "00001");
        linha("01", "MATRIZ", "0000000004", "001", "A", 2, 20);
        nota("01", "FILIAL", "0000000003", "20240302", "00020", "00", "00002");
        linha("01", "FILIAL", "0000000003", "001", "A", 3, 30);
        linha("01", "FILIAL", "0000000003", "002", "B", 4, 40);
        // Invoice 3's volume row supplies its 4 volumes and 12,5 of weight. Its cubage stays 3 ×
        // 0.01 = 0,030 because B measures 0.
        executa("INSERT INTO VNDANFVO VALUES ('01', 'FILIAL  ', 'S', '0000000003', 4, 12.5)");
        nota("01", "MATRIZ", "0000000010", "20240304", "00020", "00", "00003");
        // A value past a million checks the thousands separators in the grid and the printout.
        linha("01", "MATRIZ", "0000000010", "001", "A", 1, 1234567.89);
        // Customer 40 has no address 05, so its main address in Campinas is listed.
        nota("01", "MATRIZ", "0000000011", "20240306", "00040", "05", "00002");
        linha("01", "MATRIZ", "0000000011", "001", "A", 1, 1);

        // Never listed: left, confirmed, a status not granted, a company not
        // granted, no lines.
        nota("01", "MATRIZ", "0000000005", "20240305", "00010", "00", "00001", "K", "20240310");
        linha("01", "MATRIZ", "0000000005", "001", "A", 1, 1);
        nota("01", "MATRIZ", "0000000006", "20240305", "00010", "00", "00001");
        linha("01", "MATRIZ", "0000000006", "001", "A", 1, 1);
        executa("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP) "
                "VALUES ('01', 'MATRIZ  ', 'S', '0000000006', 'T', '00001')");
        nota("01", "MATRIZ", "0000000007", "20240305", "00010", "00", "00001", "C");
        linha("01", "MATRIZ", "0000000007", "001", "A", 1, 1);
        nota("02", "MATRIZ", "0000000008", "20240305", "00010", "00", "00001");
        linha("02", "MATRIZ", "0000000008", "001", "A", 1, 1);
        nota("01", "MATRIZ", "0000000009", "20240305", "00010", "00", "00001");

        // Both registries are filled after the data and before any test opens a screen from the
        // menu.
        core::registraTelas();
        consultaexp::registraTelas();
    }

    // Texts are padded to their column widths: 20 for the short name, 55 for the legal name, 30
    // for district and city. The postal code goes in as given, a trailing blank included.
    void parceiro(const char* tipo, const char* codigo, const QString& abrev, const QString& razao, const char* cep,
                  const QString& bairro, const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                               "AEMPR_CEP, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('%1', '%2', '%3', '%4', "
                               "'%5', '%6', '%7', '%8')")
                    .arg(tipo, codigo, pad(abrev, 20), pad(razao, 55), cep, pad(bairro, 30), pad(cidade, 30), uf));
    }
    void endereco(const char* tipo, const char* codigo, const char* numero, const char* cep, const QString& bairro,
                  const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CEP, "
                               "AENDR_BAIRRO_DIST, AENDR_CIDADE, AENDR_ESTADO) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7')")
                    .arg(tipo, codigo, numero, cep, pad(bairro, 30), pad(cidade, 30), uf));
    }
    void dadosEntrega(const char* tipo, const char* codigo, const char* rota, const QString& obs) {
        // Route padded to 10 and observation to 80. Only customer 10's observation is non-blank,
        // and only that one is printed.
        executa(QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA, AEMDF_OBS_ENTR) "
                               "VALUES ('%1', '%2', '%3', '%4')")
                    .arg(tipo, codigo, pad(rota, 10), pad(obs, 80)));
    }
    void item(const char* codigo, double volume, double peso) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_VOLUME) VALUES ('%1', %2)")
                    .arg(pad(codigo, 16))
                    .arg(volume));
        // A negative weight writes no sales row, leaving the item with no weight, as item B.
        if (peso >= 0)
            executa(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO) VALUES ('%1', %2)")
                        .arg(pad(codigo, 16))
                        .arg(peso));
    }
    void nota(const char* emp, const char* un, const char* numero, const char* data, const char* cliente,
              const char* endEntr, const char* transp, const char* flag = "K", const char* saida = "00000000") {
        // Document type S, partner type C and carrier type T are fixed. Invoice 5 passes 20240310
        // as its departure in place of the default.
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                               "ANFCD_DATA_EMISSAO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, "
                               "ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('%1', '%2', 'S', '%3', '%4', '%5', "
                               "'%6', 'C', '%7', '%8', 'T', '%9')")
                    .arg(emp, pad(un, 8), numero, data, saida, flag, cliente, endEntr, transp));
    }
    void linha(const char* emp, const char* un, const char* numero, const char* l, const char* produto, double qtd,
               double valor) {
        // The quantity uses the default number format and the value a fixed two decimals. So
        // 1234567.89 is written whole instead of rounded to six significant digits.
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                               "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) "
                               "VALUES ('%1', '%2', 'S', '%3', '%4', '%5', %6, %7)")
                    .arg(emp, pad(un, 8), numero, l, pad(produto, 16))
                    .arg(qtd)
                    .arg(valor, 0, 'f', 2));
    }

    // The screen as the clerk opens it: from menu 3.4 of the main window.
    frmConVQRom* abre() {
        // Null when the screen does not open; every test asserts against that first.
        return abrePelaPrincipal<frmConVQRom>(principal, QStringLiteral("mnuConVQRom"));
    }
    void TearDown() override {
        // The main window is released before the base tear-down runs.
        principal.reset();
        TelaTeste::TearDown();
    }

    // Filled by abre, as the menu checks show. Tests that open the screen with ativaJanela leave
    // it empty.
    std::unique_ptr<core::mdiMain> principal;
};

// Codes of a lookup, leaving out the empty row of an empty list.
int preenchidos(const QStringList& codigos) {
    // A lookup of nothing still returns one empty code, so {""} counts 0 and a list of two units
    // counts 2.
    int n = 0;
    for (const QString& c : codigos)
        n += c.isEmpty() ? 0 : 1;
    return n;
}

// The visible columns of the data rows, and their sort keys.
QStringList visiveis(const plat::Grade& g) {
    // Reads from grid row 2, past the two heading rows, and keeps the 17 visible fields, sections
    // 0 to 16. Trailing empty fields are dropped, so a carrier heading reads |||||00001|RAPIDO.
    QStringList r;
    for (const QString& l : linhas(g, 2)) {
        QString v = l.section(QLatin1Char('|'), 0, 16);
        while (v.endsWith(QLatin1Char('|')))
            v.chop(1);
        r << v;
    }
    return r;
}

TEST_F(RomaneioTest, OpensFromItsMenuItemWithEverythingOffButTheQuery) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    // The title carries the user ADMIN and the company name.
    EXPECT_TRUE(t->windowTitle().startsWith(u("Romaneio de Carga de NFF por Transportadora - ADMIN (") + core::gNomeEmpresa +
                                            QStringLiteral(") - ")));
    // The menu item stays ticked while the screen is open.
    EXPECT_TRUE(principal->item(QStringLiteral("mnuConVQRom"))->isChecked());
    EXPECT_FALSE(t->grdconsulta->isVisible());
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    EXPECT_FALSE(t->cmdGeraArq->isEnabled());
    EXPECT_TRUE(t->cmdConsultar->isEnabled());
    EXPECT_EQ(t->valor("txtTipoEmpresaInicial"), "T");
    EXPECT_FALSE(t->filtro("txtTipoEmpresaFinal")->isVisible());
    // The Enter chain skips the hidden type boxes and ends on Consultar.
    const char* cadeia[] = {"txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal",
                            "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtInicial", "txtFinal",
                            "txtUFInicial", "txtUFFinal", "txtMunicipioInicial", "txtMunicipioFinal",
                            "txtNFFInicial", "txtNFFFinal"};
    t->filtro("txtEmpresaInicial")->setFocus();
    // Starting from the first box, each Enter must land on the next name in cadeia. ASSERT stops
    // at the first box the chain misses.
    for (size_t i = 1; i < std::size(cadeia); ++i) {
        enter(QApplication::focusWidget());
        ASSERT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->filtro(u(cadeia[i])); })) << cadeia[i];
    }
    enter(QApplication::focusWidget());
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->cmdConsultar; }));
    // On Consultar, the hint label shows that button's description.
    EXPECT_EQ(t->lblComentario->text(), "Inicia a consulta com os parâmetros solicitados");
    // Closing takes the tick off the menu item.
    t->close();
    EXPECT_TRUE(esperaAte([&] { return !principal->item(QStringLiteral("mnuConVQRom"))->isChecked(); }));
}

TEST_F(RomaneioTest, EachCheckHasItsMessageAndFocus) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* caixa;
        const char* texto;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"txtEmpresaInicial", "A", "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {"txtUnidadeInicial", "a", "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {"txtTipoEmpresaInicial", "Z", "Tipo de transportadora inicial deve ser menor ou igual a final.",
         "txtCódigoEmpresaInicial"},
        {"txtCódigoEmpresaInicial", "99999", nullptr, nullptr},
        {"txtCódigoEmpresaFinal", "12", "Código de transportadora inicial deve ser menor ou igual a final.",
         "txtCódigoEmpresaInicial"},
        {"txtInicial", "31022024", "Data inválida, formato incorreto", "txtInicial"},
        {"txtInicial", "05032024", nullptr, nullptr},
        {"txtFinal", "040324", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtUFInicial", "SP", nullptr, nullptr},
        {"txtUFFinal", "RJ", "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija", "txtUFFinal"},
        {"txtMunicipioInicial", "S", nullptr, nullptr},
        {"txtMunicipioFinal", "R", "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtMunicipioFinal"},
        {"txtNFFInicial", "2", nullptr, nullptr},
        {"txtNFFFinal", "1", "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFFInicial"},
    };
    // Cases without a message only set a value a later check needs, such as initial code 99999
    // before final code 12. After each failure, LimpaTela restores the defaults and the earlier
    // valid values are typed again, so only the next bad value is present.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        t->filtro(u(c.caixa))->setText(u(c.texto));
        if (!c.mensagem)
            continue;
        t->cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
        // A bad type sits in a hidden box, so its focus goes to the initial code box instead.
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->filtro(u(c.foco)); }));
        EXPECT_FALSE(t->grdconsulta->isVisible());
        EXPECT_TRUE(t->cmdLimpar->isEnabled());
        // Put right, so the next check is reached.
        t->LimpaTela();
        for (const auto& d : casos) {
            if (&d == &c)
                break;
            if (!d.mensagem)
                t->filtro(u(d.caixa))->setText(u(d.texto));
        }
    }
    // All put right: the query runs, and the values were padded in place:
    // codes with zeros, texts with blanks.
    t->cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(t->valor("txtNFFInicial"), "0000000002");
    EXPECT_EQ(t->valor("txtUFInicial"), "SP");
    // The city box is padded with blanks to 30 characters; the invoice box with zeros to 10.
    EXPECT_EQ(t->valor("txtMunicipioInicial"), QStringLiteral("S") + QString(29, QLatin1Char(' ')));
}

TEST_F(RomaneioTest, DateBoxesCompareOnlyFromTheFinalBox) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    QLineEdit* ini = t->filtro("txtInicial");
    QLineEdit* fin = t->filtro("txtFinal");
    fin->setText("01032024");
    // The initial box completes 050324 to 2024 and passes the focus on, even though the final date
    // 01/03/2024 is earlier.
    informa(ini, "050324");
    // The initial box alone never compares: it completes its year and moves on.
    EXPECT_TRUE(mensagens().isEmpty());
    // The box shows slashes; removing them and trimming gives the bare digits.
    EXPECT_EQ(ini->text().remove('/').trimmed(), "05032024");
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == fin; }));
    enter(fin);
    EXPECT_EQ(mensagens(), QStringList{u("Data Final deve ser maior ou igual a data inicial")});
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == fin; }));
    // A bad initial date is reported once, from the final box's check, and
    // keeps the focus.
    ini->setText("32012024");
    enter(fin);
    EXPECT_EQ(mensagens(), QStringList{u("Data inválida, formato incorreto")});
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == ini; }));
}

TEST_F(RomaneioTest, TheListByCarrierOrderedByDeliveryAddress) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    t->cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t->grdconsulta->isVisible());
    // Two heading rows, and seven fixed columns: company through customer name.
    EXPECT_EQ(t->grdconsulta->FixedRows(), 2);
    EXPECT_EQ(t->grdconsulta->FixedCols(), 7);
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t->grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQRom.png")));
    // The first heading row holds Transportadora over the name column. The second names each
    // column and leaves the customer's type and code blank.
    EXPECT_EQ(linhas(*t->grdconsulta, 0).mid(0, 2),
              QStringList({"||||||Transportadora",
                           u("Emp|Unidade|Número NFF|Emissão|||Cliente|Rota|CEP|UF|Municipio|Bairro|Qtde|Volumes|Peso Bruto|"
                             "Cubagem|Valor (R$)")}));
    const QString campinas = pad("Campinas", 30), santos = pad("Santos", 30), aguas = pad(u("Águas de Lindóia"), 30);
    // Within a carrier the rows follow the postal code (a 7-digit one gets
    // its leading zero), whatever their dates; the delivery address missing
    // for customer 40 gives its main address.
    EXPECT_EQ(visiveis(*t->grdconsulta),
              QStringList({"|||||00001|RAPIDO",
                           "01|MATRIZ  |0000000004|03/03/2024|C|00030|" + pad(u("ÁGUA BOA"), 20) + "|" + pad("ROTA 1", 10) +
                               "|01394-000|SP|" + aguas + "|" + pad("ALTO", 30) + "|2|1|4,000|0,020|20,00",
                           "01|MATRIZ  |0000000002|01/03/2024|C|00010|" + pad("MERCADO A", 20) + "|" + pad("ROTA 1", 10) +
                               "|11000-000|SP|" + santos + "|" + pad("PRAIA", 30) + "|5|1|10,000|0,050|50,50",
                           "01|MATRIZ  |0000000001|05/03/2024|C|00010|" + pad("MERCADO A", 20) + "|" + pad("ROTA 1", 10) +
                               "|13000-000|SP|" + campinas + "|" + pad("CENTRO", 30) + "|10|1|20,000|0,100|100,00",
                           "|||||00001|RAPIDO|||||||3|34,000|0,170|170,50",
                           "|||||00002|VELOZ",
                           "01|MATRIZ  |0000000011|06/03/2024|C|00040|" + pad("MERCADO D", 20) + "|" + pad("ROTA 1", 10) +
                               "|13000-000|SP|" + campinas + "|" + pad("CENTRO", 30) + "|1|1|2,000|0,010|1,00",
                           "01|FILIAL  |0000000003|02/03/2024|C|00020|" + pad("MERCADO B", 20) + "|" + pad("ROTA 2", 10) +
                               "|24000-000|RJ|" + pad(u("Niterói"), 30) + "|" + pad(u("ICARAÍ"), 30) + "|7|4|12,500|0,030|70,00",
                           "|||||00002|VELOZ|||||||5|14,500|0,040|71,00",
                           "|||||00003|LENTO",
                           "01|MATRIZ  |0000000010|04/03/2024|C|00020|" + pad("MERCADO B", 20) + "|" + pad("ROTA 2", 10) +
                               "|24000-000|RJ|" + pad(u("Niterói"), 30) + "|" + pad(u("ICARAÍ"), 30) +
                               "|1|1|2,000|0,010|1.234.567,89",
                           "|||||00003|LENTO|||||||1|2,000|0,010|1.234.567,89"}));
    // The hidden keys: raw figures, the date as stored and the composite key.
    const QStringList l = linhas(*t->grdconsulta, 2);
    EXPECT_EQ(l[2].section('|', 17), "20240301|11000000|5|1|10,000|0,050|50,50|00001" + QStringLiteral("11000000") +
                                         pad("PRAIA", 30) + santos + "C00010");
    // A total row's key uses 99999999, then 61 Z's (30 + 30 + 1), then 99999, so it sorts after
    // every invoice of its carrier.
    EXPECT_EQ(l[4].section('|', 17), "|||3|34,000|0,170|170,50|00001" + QStringLiteral("99999999") +
                                         QString(61, QLatin1Char('Z')) + "99999");
    // The raw value carries no thousands separator.
    EXPECT_EQ(l[11].section('|', 17), "|||1|2,000|0,010|1234567,89|00003" + QStringLiteral("99999999") +
                                         QString(61, QLatin1Char('Z')) + "99999");
    // Grid row 2 is carrier 00001's heading and row 6 its total, both bold. Invoice rows, such as
    // row 3, are not bold.
    EXPECT_TRUE(t->celulaNegrito(2, frmConVQRom::ColNome));
    EXPECT_TRUE(t->celulaNegrito(6, frmConVQRom::ColValor));
    EXPECT_FALSE(t->celulaNegrito(3, frmConVQRom::ColValor));
    EXPECT_TRUE(t->cmdImprimir->isEnabled());
    EXPECT_TRUE(t->cmdGeraArq->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), t->cmdConsultar);
    // The hidden columns never take room; the date column fits its pattern.
    for (int c = frmConVQRom::ColDataChave; c < frmConVQRom::NumColunas; ++c)
        EXPECT_EQ(t->grdconsulta->ColWidth(c), 0) << c;
    EXPECT_GT(t->grdconsulta->ColWidth(frmConVQRom::ColEmissao), 0);

    // The export file holds the postal codes as the grid shows them.
    t->cmdGeraArq->click();
    // After the Gera Arq click, the export dialog is reached through instancia. Gera writes the
    // grid to the file named in txtArqLog.
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("romaneio.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("01394-000"))) << texto.toStdString();
    // The unpadded 7-digit code would read 13940-00 in the file.
    EXPECT_FALSE(texto.contains(QStringLiteral("13940-00"))) << texto.toStdString();
    e->close();
}

TEST_F(RomaneioTest, StateAndCityRangesDropInvoicesAndEmptyCarriers) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* ufIni;
        const char* ufFim;
        const char* munIni;
        const char* munFim;
        QStringList notas; // column 2 of the data rows
        bool dados;
    } casos[] = {
        // The defaults keep the city that begins with an accented capital.
        {"", "ZZ", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
         {"", "0000000004", "0000000002", "0000000001", "", "", "0000000011", "0000000003", "", "", "0000000010", ""}, true},
        // Carrier 00003 delivers only to RJ: neither its heading nor its total stays.
        {"SP", "SP", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
         {"", "0000000004", "0000000002", "0000000001", "", "", "0000000011", ""}, true},
        // A typed final bound is a bound: Águas sorts after it.
        {"SP", "SP", "A", "Z", {"", "0000000002", "0000000001", "", "", "0000000011", ""}, true},
        {"SP", "SP", "Campinas", "Campinas", {"", "0000000001", "", "", "0000000011", ""}, true},
        {"MG", "MG", "", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", {""}, false},
    };
    // An empty string is a heading or total row: each carrier kept adds one of each around its
    // invoices.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ufIni);
        t->filtro("txtUFInicial")->setText(c.ufIni);
        t->filtro("txtUFFinal")->setText(c.ufFim);
        t->filtro("txtMunicipioInicial")->setText(c.munIni);
        t->filtro("txtMunicipioFinal")->setText(u(c.munFim));
        t->cmdConsultar->click();
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(t->grdconsulta->isVisible());
        EXPECT_EQ(coluna(t->grdconsulta, frmConVQRom::ColNota), c.notas);
        EXPECT_EQ(t->cmdImprimir->isEnabled(), c.dados);
        EXPECT_EQ(t->cmdGeraArq->isEnabled(), c.dados);
    }
    // No invoice at all: the titles and one empty row.
    t->LimpaTela();
    t->filtro("txtNFFInicial")->setText("500");
    t->cmdConsultar->click();
    // Three rows: the two headings and one empty row.
    EXPECT_EQ(t->grdconsulta->Rows(), 3);
    EXPECT_EQ(linhas(*t->grdconsulta, 2), QStringList{""});
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    // The export refuses a grid with its titles alone: three rows or more.
    t->grdconsulta->setRows(2);
    t->cmdGeraArq->setEnabled(true);
    t->cmdGeraArq->click();
    EXPECT_EQ(mensagens(), QStringList{"Dados insuficientes para gerar arquivo"});
    // Limpar hides the grid and puts every default back.
    t->cmdLimpar->click();
    EXPECT_FALSE(t->grdconsulta->isVisible());
    EXPECT_FALSE(t->cmdGeraArq->isEnabled());
    EXPECT_EQ(t->valor("txtNFFFinal"), "9999999999");
    EXPECT_EQ(t->valor("txtNFFInicial"), "");
    EXPECT_EQ(QApplication::focusWidget(), t->filtro("txtEmpresaInicial"));
}

TEST_F(RomaneioTest, HostileTextChangesNoStatementAndNoList) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    // Once validated, each quote comes back as a blank and the box's width cuts the rest. The unit
    // box keeps 8 characters, the invoice box 10 and the city box 30, as in x  OR  1 = 1; the
    // company box keeps x.
    const QString hostil = QStringLiteral("x' OR '1'='1");
    const struct {
        const char* caixa;
        int unidades; // in the unit lookup
        int notas;    // in the invoice lookup
        const char* mensagem;
        const char* depois; // the box once validated
    } casos[] = {
        {"txtEmpresaInicial", 0, 0, "Empresa inicial deve ser menor ou igual a final.", "x"},
        {"txtUnidadeFinal", 2, 9, nullptr, "x  OR  1"},
        {"txtMunicipioInicial", 2, 9,
         "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija", "x  OR  1 = 1"},
        {"txtNFFFinal", 2, 9, nullptr, "x  OR  1 ="},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        t->LimpaTela();
        t->filtro(u(c.caixa))->setText(hostil);
        // The lookups take the boxes as typed, quoted.
        EXPECT_EQ(preenchidos(consultaF2(t->filtro("txtUnidadeInicial")).codigos), c.unidades);
        EXPECT_EQ(preenchidos(consultaF2(t->filtro("txtNFFInicial")).codigos), c.notas);
        t->cmdConsultar->click();
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{u(c.mensagem)} : QStringList{});
        EXPECT_EQ(t->valor(u(c.caixa)).trimmed(), u(c.depois));
        EXPECT_FALSE(t->SqlConsulta().contains(hostil));
        if (!c.mensagem) {
            // The cleaned value, as a bound, still admits everything: two headings plus the twelve
            // rows of the unfiltered list.
            EXPECT_EQ(t->grdconsulta->Rows(), 14);
        }
    }
}

TEST_F(RomaneioTest, LookupsAndThePartnerSearchGoBackAlongTheChain) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    const Consulta empresas = consultaF2(t->filtro("txtEmpresaFinal"));
    EXPECT_EQ(empresas.titulo, u("Selecione um código de Empresa"));
    EXPECT_EQ(empresas.codigos, QStringList{"01"});
    EXPECT_EQ(consultaF2(t->filtro("txtUFInicial")).codigos, QStringList({"RJ", "SP"}));
    EXPECT_EQ(consultaF2(t->filtro("txtMunicipioFinal")).titulo, u("Selecione um Município"));
    // Every granted invoice of the ranges, left ones too, newest first; not
    // company 02's nor the cancelled one.
    const Consulta notas = consultaF2(t->filtro("txtNFFInicial"));
    EXPECT_EQ(notas.titulo, u("Selecione um Nº de Nota Fiscal"));
    EXPECT_EQ(notas.codigos, QStringList({"0000000011", "0000000001", "0000000005", "0000000006", "0000000009",
                                          "0000000010", "0000000004", "0000000003", "0000000002"}));

    // The partner search writes the chosen partner's type into the hidden
    // box of its side; a type before the initial one is refused.
    bool abriu = false;
    // The handler runs inside the F2 press. It changes the type choices, queries, and
    // double-clicks the first data row, which picks customer 00010.
    quandoAbrir<core::frmBuscaCFT>(
        [](core::frmBuscaCFT* d) {
            d->CheckTipo[3]->setChecked(false);
            d->CheckTipo[2]->setChecked(true);
            d->cmdConsultar->click();
            duploClique(d->grdconsulta, d->grdconsulta->FixedRows());
        },
        &abriu);
    QLineEdit* fin = t->filtro(u("txtCódigoEmpresaFinal"));
    fin->setFocus();
    QTest::keyClick(fin, Qt::Key_F2);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(t->valor("txtTipoEmpresaFinal"), "C");
    EXPECT_EQ(fin->text(), "00010");
    // The dialog's Enter moved on from the code box.
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->filtro("txtInicial"); }));
    t->cmdConsultar->click();
    // The initial type is still T, which sorts after the chosen C. The check fails and sends the
    // focus to the initial code box.
    EXPECT_EQ(mensagens(), QStringList{"Tipo de transportadora inicial deve ser menor ou igual a final."});
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->filtro(u("txtCódigoEmpresaInicial")); }));
}

TEST_F(RomaneioTest, BusyBoxesGiveTheFocusToTheScreen) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    // While a query or printout runs Consultar is off: the company and unit
    // boxes hand the focus to the screen and show no hint; the others take it.
    t->cmdConsultar->setEnabled(false);
    t->filtro("txtUnidadeFinal")->setFocus();
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t; }));
    EXPECT_FALSE(t->lblComentario->text().contains(u("Unidade Final")));
    t->filtro("txtNFFFinal")->setFocus();
    ASSERT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->filtro("txtNFFFinal"); }));
    // Enter in the last box goes to the first box, which refuses it too.
    enter(t->filtro("txtNFFFinal"));
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t; }));
}

// A printed line: each text from its column, the end right-trimmed.
QString impressa(std::initializer_list<std::pair<int, QString>> campos) {
    // Each field is placed at its 1-based column: the line is padded with blanks up to it, or cut
    // back to it, and the text appended, so a later field overwrites a longer earlier one. {{1,
    // "ABC"}, {2, "X"}} gives AX, and trailing blanks are removed last.
    QString l;
    for (const auto& [coluna, texto] : campos) {
        if (l.size() < coluna - 1)
            l += QString(coluna - 1 - l.size(), QLatin1Char(' '));
        l = l.left(coluna - 1) + texto;
    }
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// Pads t on the left with blanks to width n: direita("2", 13) is twelve blanks and 2.
QString direita(const QString& t, int n) { return QString(n - t.size(), QLatin1Char(' ')) + t; }

// The line position of the first text of a page that holds `texto`.
double posicao(const plat::Pagina& p, const QString& texto) {
    // Positions are in the page model's line units; -1 when no text matches.
    for (const plat::TextoPagina& t : p.textos)
        if (t.texto.contains(texto))
            return t.linha;
    return -1;
}

TEST_F(RomaneioTest, ThePrintoutPageModel) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    t->filtro("txtInicial")->setText("01032024");
    t->cmdConsultar->click();
    t->filtro("txtUFFinal")->setText("SP"); // changed after the query: the header shows it
    t->cmdImprimir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const auto p = paginas();
    ASSERT_EQ(p.size(), 3u) << "a page per carrier";
    // The page read as text leaves its blank lines out.
    const QStringList& a = p[0];
    // The heading shows menu 3.4, the company name, and the page number right-aligned in five
    // characters from column 151.
    EXPECT_EQ(a[0], impressa({{1, u("VQ -3.4- ") + core::gNomeEmpresa}, {139, u("PÁGINA :")}, {151, "    1"}}));
    EXPECT_TRUE(a[1].startsWith(u("ROMANEIO DE CARGA DE NFF POR TRANSPORTADORA")));
    EXPECT_EQ(a[2], impressa({{1, u("TRANSPORTADORA: 00001-Rápido Transportes Ltda.")},
                              {89, u("EMISSÃO A PARTIR DE: 01/03/2024")}}));
    // Untouched boxes print their defaults as the range.
    EXPECT_EQ(a[3], impressa({{23, u("EMPRESA DE: 00 ATÉ 99")},
                              {50, u("UNIDADE DE:          ATÉ ZZZZZZZZ")},
                              {89, u("NOTA FISCAL DE: 0000000000 ATÉ 9999999999")}}));
    EXPECT_EQ(a[4], impressa({{23, u("MUNICÍPIO DE: ") + QString(30, ' ') + u(" ATÉ ") + QString(30, 'Z')},
                              {108, u("UF DE:    ATÉ SP")}}));
    EXPECT_EQ(a[5], u("CLIENTE                      ROTA ENTR. CEP       UF CIDADE                         BAIRRO"));
    EXPECT_EQ(a[6], u("                                        EMPRESA              NOTA FISCAL EMISSÃO        UNIDADES       "
                      "VOLUMES    PESO BRUTO       CUBAGEM       VALOR (R$)"));
    // 155 characters, the printout's width.
    EXPECT_EQ(a[6].size(), 155);
    // Customer 10 at two addresses: two customer lines, the observation under each.
    const QStringList corpo = a.mid(7);
    // A customer line: code at 1, name padded to 20 at 9, route at 30, postal code at 41, state at
    // 51, city at 54 and district at 85.
    const auto cliente = [](const char* cod, const char* nome, const char* rota, const char* cep, const char* uf,
                            const QString& cidade, const QString& bairro) {
        return impressa({{1, u(cod)}, {9, pad(u(nome), 20)}, {30, pad(rota, 10)}, {41, u(cep)}, {51, u(uf)},
                         {54, pad(cidade, 30)}, {85, bairro}});
    };
    const QString recebimento = QString(70, ' ') + "DATA/HORA RECEBIMENTO" + QString(36, ' ') + "ASSINATURA";
    // Figures print whole here. Invoice 4 shows weight 4 and cubage 0 where the grid shows 4,000
    // and 0,020; the value keeps its decimals.
    EXPECT_EQ(corpo.mid(0, 14),
              QStringList({cliente("C-00030", u("ÁGUA BOA").toUtf8().constData(), "ROTA 1", "01394-000", "SP",
                                   u("Águas de Lindóia"), "ALTO"),
                           impressa({{41, "DISTRIB"}, {62, "0000000004"}, {73, "03/03/2024"}, {84, direita("2", 13)},
                                     {98, direita("1", 13)}, {112, direita("4", 13)}, {126, direita("0", 13)},
                                     {140, direita("20,00", 16)}}),
                           QString(64, ' ') + QString(91, '_'), recebimento,
                           cliente("C-00010", "MERCADO A", "ROTA 1", "11000-000", "SP", "Santos", "PRAIA"),
                           u("      OBSERVAÇÃO DO CLIENTE: ENTREGAR PELA MANHÃ"),
                           impressa({{41, "DISTRIB"}, {62, "0000000002"}, {73, "01/03/2024"}, {84, direita("5", 13)},
                                     {98, direita("1", 13)}, {112, direita("10", 13)}, {126, direita("0", 13)},
                                     {140, direita("50,50", 16)}}),
                           QString(64, ' ') + QString(91, '_'), recebimento,
                           cliente("C-00010", "MERCADO A", "ROTA 1", "13000-000", "SP", "Campinas", "CENTRO"),
                           u("      OBSERVAÇÃO DO CLIENTE: ENTREGAR PELA MANHÃ"),
                           impressa({{41, "DISTRIB"}, {62, "0000000001"}, {73, "05/03/2024"}, {84, direita("10", 13)},
                                     {98, direita("1", 13)}, {112, direita("20", 13)}, {126, direita("0", 13)},
                                     {140, direita("100,00", 16)}}),
                           QString(64, ' ') + QString(91, '_'), recebimento}));
    // The carrier total prints 3 volumes, weight 34, cubage 0 and value 170,50, whole as on each
    // invoice line.
    EXPECT_EQ(corpo.last(), impressa({{23, "TOTAL"}, {98, direita("3", 13)}, {112, direita("34", 13)},
                                      {126, direita("0", 13)}, {140, direita("170,50", 16)}}));
    // Line positions: the receipt block is two blank lines, the rule, its
    // caption and two blank lines; a customer line counts two lines, with or
    // without its observation.
    const plat::Pagina& pg = impressao.documentos.back()->paginas.at(0);
    const double nota4 = posicao(pg, "0000000004"), nota2 = posicao(pg, "0000000002"),
                 nota1 = posicao(pg, "0000000001");
    // The invoice line is at L, blanks at L+1 and L+2, the rule at L+3 and the caption at L+4.
    EXPECT_DOUBLE_EQ(posicao(pg, "DATA/HORA") - nota4, 4);
    // Two more blanks reach L+6, and the next customer line takes L+7 and L+8, so the next invoice
    // is 7 + 2 lines on.
    EXPECT_DOUBLE_EQ(nota2 - nota4, 7 + 2);
    EXPECT_DOUBLE_EQ(nota1 - nota2, 7 + 2);
    // The carrier with the large value: weights whole, the value as the grid shows it.
    EXPECT_TRUE(p[2][2].startsWith(u("TRANSPORTADORA: 00003-Lento Fretes")));
    EXPECT_TRUE(p[2].last().endsWith(QStringLiteral("1.234.567,89")));
    // The second page numbers itself 2, right-aligned.
    EXPECT_TRUE(p[1][0].endsWith(u("PÁGINA :        2")));
    // Every carrier opens with a customer line, also when its first customer
    // closed the carrier before.
    EXPECT_TRUE(p[2][7].startsWith(QStringLiteral("C-00020 MERCADO B")));
    EXPECT_TRUE(t->cmdLimpar->isEnabled());
    // After printing, the focus goes to Fim.
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t->cmdFim; }));
}

TEST_F(RomaneioTest, PageBreaksRepeatTheCarriersHeader) {
    // One carrier with many invoices to one customer: one customer line, then
    // invoices of 7 lines each, a new page whenever the counter plus 10
    // reaches the page.
    for (int n = 20; n < 40; ++n) {
        // Ten-digit numbers with leading zeros, 0000000020 to 0000000039.
        const QByteArray nf = QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')).toLatin1();
        nota("01", "MATRIZ", nf.constData(), "20240310", "00020", "00", "00002");
        linha("01", "MATRIZ", nf.constData(), "001", "A", 1, 1);
    }
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    // Carrier 2 in RJ only: the 20 new invoices plus FILIAL's invoice 3 make 21. Carrier 2's
    // invoice 11 in SP is left out.
    t->filtro(u("txtCódigoEmpresaInicial"))->setText("2");
    t->filtro(u("txtCódigoEmpresaFinal"))->setText("2");
    t->filtro("txtUFInicial")->setText("RJ");
    t->filtro("txtUFFinal")->setText("RJ");
    t->cmdConsultar->click();
    t->cmdImprimir->click();
    const auto p = paginas();
    const int n = linhasPorPagina();
    // The model: header 12; before each row a new page when the counter
    // plus 10 reaches the page; the customer line 2, an invoice 7, the total 1.
    const int notas = 21;
    int contador = 12, paginasEsperadas = 1;
    // i runs to notas inclusive, so the last step adds the total line. The first invoice also adds
    // the customer line's 2.
    for (int i = 0; i <= notas; ++i) {
        if (contador + 10 >= n) {
            ++paginasEsperadas;
            contador = 12;
        }
        contador += i == notas ? 1 : (i == 0 ? 2 : 0) + 7;
    }
    ASSERT_EQ(int(p.size()), paginasEsperadas);
    for (const QStringList& pg : p) {
        EXPECT_TRUE(pg[2].startsWith(QStringLiteral("TRANSPORTADORA: 00002-Veloz Cargas S.A.")));
        // No page holds more text lines than a page's length.
        EXPECT_LE(pg.size(), n);
    }
    int invoices = 0;
    for (const QStringList& pg : p)
        invoices += pg.filter(QStringLiteral("DISTRIB")).size();
    EXPECT_EQ(invoices, notas);
    EXPECT_EQ(p[0].filter(QStringLiteral("C-00020")).size(), 1);
    EXPECT_EQ(p[1].filter(QStringLiteral("C-00020")).size(), 0) << "the customer line is not repeated on a new page";
}

TEST_F(RomaneioTest, ARenderedPdfReadsBack) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    t->cmdConsultar->click();
    t->cmdImprimir->click();
    QFile pdf(impressao.arquivoPdf());
    ASSERT_TRUE(pdf.exists());
    // More than 1000 bytes, so the file holds more than an empty document.
    EXPECT_GT(pdf.size(), 1000);
    // The text check needs pdftotext; without it the test stops after the file checks.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), impressao.arquivoPdf(), QStringLiteral("-")});
    // Waits up to 20 seconds for the conversion.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u("ROMANEIO DE CARGA DE NFF POR TRANSPORTADORA")));
    EXPECT_TRUE(texto.contains(u("OBSERVAÇÃO DO CLIENTE: ENTREGAR PELA MANHÃ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DATA/HORA RECEBIMENTO")));
}

// The carriers' names, the companies' names and the customers' observations
// read together, in the list and in its printout. A carrier nobody registered
// is asked again alone; a customer served by two carriers keeps its
// observation on both pages.
TEST_F(RomaneioTest, NamesAndObservationsAreReadTogether) {
    // Invoice 12 goes to customer 10 through carrier 00009, which has no SUPAEMPR row.
    nota("01", "MATRIZ", "0000000012", "20240306", "00010", "00", "00009");
    linha("01", "MATRIZ", "0000000012", "001", "A", 1, 1);
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    const QStringList textos = {QStringLiteral("AEMPR_NOME_ABREV AS NOME FROM SUPAEMPR"),
                                QStringLiteral("AEMPR_RAZAO_SOCIAL AS NOME FROM SUPAEMPR"), QStringLiteral("FROM VIEWEMPUNIDS"),
                                QStringLiteral("AEMDF_OBS_ENTR")};
    // contaInstrucoes counts the statements that contain each text while the action runs. The
    // query reads short names twice, once for all carriers and once for 00009 alone, and nothing
    // else.
    EXPECT_EQ(contaInstrucoes(textos, [&] { t->cmdConsultar->click(); }), (std::vector<int>{2, 0, 0, 0}));
    // Printing reads legal names twice in the same way, and company names and observations once
    // each.
    EXPECT_EQ(contaInstrucoes(textos, [&] { t->cmdImprimir->click(); }), (std::vector<int>{0, 2, 1, 1}));
    EXPECT_TRUE(mensagens().isEmpty());
    const auto p = paginas();
    ASSERT_EQ(p.size(), 4u);
    QStringList carriers;
    int empresas = 0, observacoes = 0;
    for (const QStringList& pg : p) {
        carriers << pg[2].left(88).trimmed();
        for (const QString& l : pg) {
            empresas += l.mid(40, 8) == QLatin1String("DISTRIB ") ? 1 : 0;
            observacoes += l == u("      OBSERVAÇÃO DO CLIENTE: ENTREGAR PELA MANHÃ") ? 1 : 0;
        }
    }
    EXPECT_EQ(carriers, QStringList({u("TRANSPORTADORA: 00001-Rápido Transportes Ltda."), u("TRANSPORTADORA: 00002-Veloz Cargas S.A."),
                                     u("TRANSPORTADORA: 00003-Lento Fretes"), u("TRANSPORTADORA: 00009-")}));
    // The six invoices of the full list plus invoice 12.
    EXPECT_EQ(empresas, 7);
    // Customer 10's observation appears twice under carrier 00001, once per address, and once
    // under 00009.
    EXPECT_EQ(observacoes, 3);
    // The last row is carrier 00009's total; its name stays empty since the carrier is not
    // registered.
    EXPECT_EQ(t->grdconsulta->TextMatrix(t->grdconsulta->Rows() - 1, frmConVQRom::ColNome), QString());
}

// Closes itself while it looks up the second customer's observation.
class RomaneioFechado : public frmConVQRom {
public:
    // Counts every lookup and closes the screen on the second, then still does the lookup, so the
    // printout is closed in mid-job.
    QString BuscaObsEntrega(const QString& tipo, const QString& codigo) override {
        if (++chamadas == 2)
            close();
        return frmConVQRom::BuscaObsEntrega(tipo, codigo);
    }
    // Lookups made so far.
    int chamadas = 0;
};

TEST_F(RomaneioTest, ClosingWhilePrintingEndsTheJobWithTheInterruptionLine) {
    // The QPointer turns null once the screen is deleted, which WA_DeleteOnClose does after close.
    QPointer<RomaneioFechado> t = new RomaneioFechado;
    t->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(ativaJanela(t));
    t->cmdConsultar->click();
    t->cmdImprimir->click();
    // The printout stopped at once; the screen closes once it has returned.
    EXPECT_TRUE(esperaAte([&] { return t.isNull(); }));
    const auto p = paginas();
    // One page: the job stops within the first carrier, before its total line.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].last(), u("RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL"));
    EXPECT_EQ(p[0].filter(QStringLiteral("TOTAL")).size(), 0);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(RomaneioTest, ACancelledPrintDialogPrintsNothing) {
    frmConVQRom* t = abre();
    ASSERT_NE(t, nullptr);
    t->cmdConsultar->click();
    // The print dialog answers Cancel: no document is created, no message shows, and Limpar and
    // Fim come back on.
    impressao.responde({.cancela = true});
    t->cmdImprimir->click();
    EXPECT_TRUE(impressao.documentos.empty());
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t->cmdLimpar->isEnabled());
    EXPECT_TRUE(t->cmdFim->isEnabled());
}

} // namespace
