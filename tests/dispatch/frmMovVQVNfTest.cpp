// The invoice verification from menu 4, typed as a checker and a scanner do:
// the input checks, number and access key, external-code and bar-code
// readings with their colours and the excess warning, clearing a line, the
// totals, the sort, hostile text, and the printout's pages.

#include "core/aplicacao/Registro.h"
#include "dispatch/frmMovVQVNf.h"
#include "dispatch/Registro.h"
#include "platform/Erro.h"
#include "platform/Observador.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>

using namespace teste;

namespace {

// Access key of invoice 123, stored padded to 44 in its header.
const QString kChave = "35241101234567000199550010000001231123456780";
// Column 8's colours: red while the informed quantity is below the invoice's and green once above
// it. An equal quantity takes tela->corNormal().
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 255, 0);

// Fixture seeding a parameter row, companies 01 (units MATRIZ and CDCAMPIN), 03 and 04,
// permissions and statuses, one customer, one carrier, five items and invoices 123 to 125 plus two
// elsewhere. It then opens the verification screen through menu item mnuMovVqVNf; g is its grid.
class VerificaNotaTela : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'PARAM-SIS      ', 'Distribuidora', 'PARAM 01MATRIZ  ')");
        empresa("01", "MATRIZ", "Matriz");
        // CDCAMPIN sorts before MATRIZ, which matters when a company choice replaces the unit by
        // its lowest.
        empresa("01", "CDCAMPIN", "Matriz");
        empresa("03", "MATRIZ", "Sem acesso");
        empresa("04", "MATRIZ", "Sem status");
        // Only 01 and 04 are permitted to ADMIN, so company 3 fails on permission.
        for (const char* e : {"01", "04"})
            executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('%1', '%2')").arg(e, pad("ADMIN", 15)));
        // Status K is allowed for CONNF at 01/MATRIZ only. Company 04's row is for ROMNF, so its
        // invoices count as none.
        executa("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
                "('01', 'MATRIZ  ', 'NFS', 'CONNF', 'K'), ('04', 'MATRIZ  ', 'NFS', 'ROMNF', 'K')");
        // The customer appears by full name and the carrier by short name in the screen's labels.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL) VALUES "
                "('C', '00001', 'MERCADO', 'Mercado Central Ltda.'), ('T', '00009', 'RAPIDO', 'Rápido Transportes Ltda.')");
        // 123 is the invoice checked; 124 is cancelled; 125 lists nothing;
        // the other unit and company have invoices in no permitted status.
        nota("01", "MATRIZ", 123, "K", kChave);
        nota("01", "MATRIZ", 124, "C", "");
        nota("01", "MATRIZ", 125, "K", "");
        nota("01", "CDCAMPIN", 7, "K", "");
        nota("04", "MATRIZ", 1, "K", "");
        // Listed by description: Arroz, Biscoito, Café, Ervilha. E's bar code
        // is A's external code; D has no master record.
        item("ITA", "Arroz", 1.5, 0.01, "EXTA", "BARA", "6");
        // Arguments: code, description, weight, volume, external code, bar code, package size. B's
        // empty size and C's "X" are not numbers.
        item("ITB", "Biscoito", 0.2, 0.004, "EXTB", "BARB", "");
        item("ITC", "Café", 0.3, 0.02, "EXTC", "BARC", "X");
        item("ITE", "Ervilha", 0.25, 0.005, "EXTE", "EXTA", "2");
        // D gets no description and so no ENGAITCD row.
        item("ITD", nullptr, 1, 1, "EXTD", "BARD", "1");
        // Item A appears twice, 4 + 6, and is listed as one row of 10. D's 3 units are not listed,
        // so the invoice total is 10 + 3 + 1 + 4 = 18, with B's 2.5 shown as 3.
        linha(123, 1, "ITA", 4);
        linha(123, 2, "ITB", 2.5);
        linha(123, 3, "ITA", 6);
        linha(123, 4, "ITC", 1);
        linha(123, 5, "ITE", 4);
        linha(123, 6, "ITD", 3);
        // Invoice 125's only line is item D.
        linha(125, 1, "ITD", 3);

        core::registraTelas();
        despacho::registraTelas();
        tela = abrePelaPrincipal<despacho::frmMovVQVNf>(principal, QStringLiteral("mnuMovVqVNf"));
        ASSERT_NE(tela, nullptr);
        g = tela->grdconsulta;
    }
    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }

    // Inserts an invoice header for customer C-00001 and carrier T-00009, with the given status
    // flag. The unit is padded to 8, the number to 10 digits and the key to 44.
    void nota(const char* empresa, const char* unidade, int numero, const char* status, const QString& chave) {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_CHAVE_NFE) "
                               "VALUES ('%1', '%2', 'S', '%3', '20241105', '%4', 'C', '00001', 'T', '00009', '%5')")
                    .arg(empresa, pad(unidade, 8), nf(numero), status, pad(chave, 44)));
    }
    // Codes are padded to 16. Without a description no ENGAITCD row is written, so the item has no
    // master record. The package size is stored as given.
    void item(const char* codigo, const char* descricao, double peso, double volume, const char* externo, const char* barras,
              const char* embalagem) {
        const QString c = pad(codigo, 16);
        if (descricao)
            executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME, "
                                   "AITCD_AREA) VALUES ('%1', '%2', 'UN ', %3, %4, 0)")
                        .arg(c, QString::fromUtf8(descricao))
                        .arg(peso)
                        .arg(volume));
        executa(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_COD_BARRAS, ADFIT_COD_EXTERNO) VALUES ('%1', '%2', '%3')")
                    .arg(c, pad(barras, 16), pad(externo, 16)));
        executa(QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM, AVITM_ESPECIE) "
                               "VALUES ('01', 'MATRIZ  ', '%1', '%2', 'CX        ')")
                    .arg(c, embalagem));
    }
    // Adds line l of an invoice of 01/MATRIZ, numbered with three digits: 1 becomes "001".
    void linha(int numero, int l, const char* produto, double qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                               "ANFLN_PRODUTO, ANFLN_QTD_ENTR) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%3', %4)")
                    .arg(nf(numero), QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), pad(produto, 16))
                    .arg(qtd));
    }
    // 123 becomes "0000000123".
    static QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

    // The invoice 123 confirmed by the keyboard.
    void abreNota() {
        // Each box is confirmed in turn; the invoice counts as open once the focus reaches the
        // product box.
        informa(tela->txtEmpresa, "1");
        informa(tela->txtUnidade, "MATRIZ");
        informa(tela->txtNFF, "123");
        ASSERT_TRUE(esperaAte([&] { return tela->txtProduto->hasFocus(); }));
        ASSERT_TRUE(mensagens().isEmpty());
    }
    void le(const QString& codigo) { informa(tela->txtProduto, codigo); }
    // Row 0 is the heading, so the search starts at 1; it returns -1 when the item has no row.
    int linhaDe(const char* item) const {
        for (int l = 1; l < g->Rows(); ++l)
            if (g->TextMatrix(l, 0).trimmed() == QLatin1String(item))
                return l;
        return -1;
    }
    // Column 8 is the informed quantity.
    QString informada(const char* item) const { return g->TextMatrix(linhaDe(item), 8); }
    // Selects the item's cell in column 8 and reads its fore colour.
    QColor cor(const char* item) {
        g->setRow(linhaDe(item));
        g->setCol(8);
        return g->CellForeColor();
    }
    // Invoice quantity, weight and volume, then the informed ones, joined with '|'.
    QString totais() const {
        QStringList t;
        for (QLineEdit* c : {tela->txtTotalQtd, tela->txtTotalPeso, tela->txtTotalVolume, tela->txtTotalQtdInfo, tela->txtTotalPesoInfo,
                             tela->txtTotalVolumeInfo})
            t << c->text();
        return t.join('|');
    }

    std::unique_ptr<core::mdiMain> principal;
    despacho::frmMovVQVNf* tela = nullptr;
    plat::Grade* g = nullptr;
};

TEST_F(VerificaNotaTela, InputChecksWithTheirMessages) {
    // The defaults come from the parameter row: company 01 and unit MATRIZ padded to 8, with
    // Consultar off and no grid.
    EXPECT_EQ(tela->txtEmpresa->text(), "01");
    EXPECT_EQ(tela->txtUnidade->text(), "MATRIZ  ");
    EXPECT_FALSE(tela->cmdConsultar->isEnabled());
    EXPECT_FALSE(g->isVisible());
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* mensagem; // empty: accepted
        const char* fica;     // the box's text afterwards
    } casos[] = {
        {tela->txtEmpresa, "", "Código de Empresa inválido. Deve ser > 0 e < 99", ""},
        {tela->txtEmpresa, "x", "Código de Empresa inválido. Deve ser > 0 e < 99", "x"},
        {tela->txtEmpresa, "9", "Empresa não cadastrada. Verifique e corrija", "09"},
        {tela->txtEmpresa, "3", "Matrícula não possui permissão para a Empresa informada. Verifique e corrija", "03"},
        {tela->txtEmpresa, "4", "Não existem Notas Fiscais para a Empresa informada. Verifique e corrija", "04"},
        {tela->txtEmpresa, "01", "", "01"},
        {tela->txtUnidade, "  ", "Código de Unidade inválido. Verifique e corrija", "  "},
        {tela->txtUnidade, "FILIAL", "Empresa/Unidade não cadastrada. Verifique e corrija", "FILIAL  "},
        {tela->txtUnidade, "CDCAMPIN", "Não existem Notas Fiscais para a Empresa/Unidade informada. Verifique e corrija", "CDCAMPIN"},
        {tela->txtUnidade, "MATRIZ", "", "MATRIZ  "},
        {tela->txtNFF, "", "Número ou chave de acesso da Nota Fiscal inválido. Verifique e corrija", ""},
        {tela->txtNFF, "12A", "Número ou chave de acesso da Nota Fiscal inválido. Verifique e corrija", "12A"},
        {tela->txtNFF, "999", "Nota Fiscal não cadastrada ou status não permite consulta. Verifique e corrija", "0000000999"},
        {tela->txtNFF, "124", "Nota Fiscal não cadastrada ou status não permite consulta. Verifique e corrija", "0000000124"},
        {tela->txtNFF, "35241101234567", "Nota Fiscal não cadastrada ou status não permite consulta. Verifique e corrija",
         "35241101234567"},
    };
    for (const auto& c : casos) {
        // A refused entry raises one exclamation and keeps the focus. Codes come back padded: 9 as
        // 09, 999 as 0000000999.
        informa(c.caixa, QString::fromUtf8(c.digitado));
        if (*c.mensagem) {
            ASSERT_FALSE(dialogos.mensagens.empty()) << c.digitado;
            EXPECT_EQ(dialogos.mensagens.back().icone(), plat::vbExclamation);
            EXPECT_TRUE(c.caixa->hasFocus()) << c.digitado << " keeps the focus";
        }
        const QStringList esperadas = *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{};
        EXPECT_EQ(mensagens(), esperadas) << c.digitado;
        EXPECT_EQ(c.caixa->text().trimmed(), QString::fromUtf8(c.fica).trimmed()) << c.digitado;
    }
    // A partial key is padded to 44 and finds nothing.
    EXPECT_EQ(tela->txtNFF->text(), "35241101234567" + QString(30, ' '));
    // No invoice matched, so no real number is filled in.
    EXPECT_TRUE(tela->txtNFFReal->text().isEmpty());

    // The company replaces the unit by its lowest.
    informa(tela->txtEmpresa, "1");
    EXPECT_EQ(tela->txtEmpresa->text(), "01");
    // CDCAMPIN, the lowest unit of company 01, replaces MATRIZ, and Consultar turns on.
    EXPECT_EQ(tela->txtUnidade->text(), "CDCAMPIN");
    EXPECT_TRUE(esperaAte([&] { return tela->txtUnidade->hasFocus(); }));
    EXPECT_TRUE(tela->cmdConsultar->isEnabled());

    // The access key: the box keeps the key, the invoice is its number.
    informa(tela->txtUnidade, "MATRIZ");
    // A full 44-character key is accepted and resolved to invoice 123.
    informa(tela->txtNFF, kChave);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(tela->txtNFF->text(), kChave);
    EXPECT_EQ(tela->txtNFFReal->text(), nf(123));
    // The emission date is shown as dd/MM/yyyy.
    EXPECT_EQ(tela->lblDataEmissao->text(), "05/11/2024");
    EXPECT_EQ(tela->lblCliente->text(), "Cliente: C-00001 Mercado Central Ltda.");
    EXPECT_EQ(tela->lblTransportadora->text(), "Transportadora: T-00009 RAPIDO");
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    EXPECT_TRUE(esperaAte([&] { return tela->txtProduto->hasFocus(); }));

    // Typing disables Consultar; it checks the three boxes again and
    // leaves the unit alone.
    digita(tela->txtUnidade, "MATRIZ");
    EXPECT_FALSE(tela->cmdConsultar->isEnabled());
    // Confirming the unit again re-enables Consultar. The click re-checks company, unit and
    // invoice with no message, and the focus stays on the button.
    enter(tela->txtUnidade);
    tela->cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(tela->txtUnidade->text(), "MATRIZ  ");
    EXPECT_EQ(tela->txtNFFReal->text(), nf(123));
    EXPECT_TRUE(tela->cmdConsultar->hasFocus());
    // Invoice 125's only line is item D, which has no master record.
    informa(tela->txtNFF, "125");
    // Its lines have no listable item: one empty row, nothing to print.
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(linhas(*g), QStringList{""});
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    EXPECT_EQ(totais(), "0|0,000|0,000|0|0,000|0,000");
    // EXTD passes the lookups but matches no row.
    le("EXTD");
    EXPECT_TRUE(mensagens().isEmpty()) << "no line: the reading ends silently";
}

TEST_F(VerificaNotaTela, GridColoursReadingsTotalsAndClearing) {
    abreNota();
    // The grid has 19 columns: item code in 0, informed quantity in 8.
    ASSERT_EQ(g->Cols(), 19);
    QStringList itens;
    for (const QString& c : coluna(g, 0))
        itens << c.trimmed();
    EXPECT_EQ(itens, (QStringList{"ITA", "ITB", "ITC", "ITE"}));
    // Item A's row after the code: external code, unit, bar code, species, package 6, description,
    // invoice quantity 10, informed 0, weight 10 × 1,5, volume 10 × 0,01, further columns, and the
    // unit weight and volume last.
    EXPECT_EQ(linhas(*g, 1).value(0).section('|', 1),
              "EXTA            |UN|BARA            |CX|6|Arroz|10|0|15,000|0,100|6|10|0|15,000|0,000|0,100|1,500|0,010");
    // 2,5 is shown and compared as 3.
    EXPECT_EQ(g->TextMatrix(linhaDe("ITB"), 7), "3");
    // Column 5 is the package size; B's empty one shows as 0.
    EXPECT_EQ(g->TextMatrix(linhaDe("ITB"), 5), "0") << "an empty package size";
    // 18 units. Weight is 15 + 2,5 × 0,2 + 0,3 + 4 × 0,25 = 16,800; volume is 0,1 + 0,01 + 0,02 +
    // 0,02 = 0,150. Nothing is informed yet.
    EXPECT_EQ(totais(), "18|16,800|0,150|0|0,000|0,000");
    for (const char* i : {"ITA", "ITB", "ITC", "ITE"})
        EXPECT_EQ(cor(i), kVermelho) << i;
    // Columns 7 to 10 share one width.
    for (int c = 7; c <= 10; ++c)
        EXPECT_EQ(g->ColWidth(c), g->ColWidth(7));

    const struct {
        const char* codigo;
        const char* item;        // the line that changes
        const char* informada;   // its column 8 afterwards
        const char* mensagem;    // empty: none
        QColor cor;
        // The totals after the reading, in totais()'s order.
        const char* totais;
    } leituras[] = {
        // An external code adds one; E's bar code "EXTA" counts as A's external code.
        {"EXTA", "ITA", "1", "", kVermelho, "18|16,800|0,150|1|1,500|0,010"},
        // A bar code adds a package.
        {"BARA", "ITA", "7", "", kVermelho, "18|16,800|0,150|7|10,500|0,070"},
        {"EXTA", "ITA", "8", "", kVermelho, "18|16,800|0,150|8|12,000|0,080"},
        {"EXTA", "ITA", "9", "", kVermelho, "18|16,800|0,150|9|13,500|0,090"},
        {"EXTA", "ITA", "10", "", QColor(), "18|16,800|0,150|10|15,000|0,100"},
        {"EXTA", "ITA", "11", "Quantidade excede a informada na Nota Fiscal", kVerde, "18|16,800|0,150|11|16,500|0,110"},
        // An empty package size adds nothing.
        {"BARB", "ITB", "0", "", kVermelho, "18|16,800|0,150|11|16,500|0,110"},
        {"EXTB", "ITB", "1", "", kVermelho, "18|16,800|0,150|12|16,700|0,114"},
        {"EXTB", "ITB", "2", "", kVermelho, "18|16,800|0,150|13|16,900|0,118"},
        {"EXTB", "ITB", "3", "", QColor(), "18|16,800|0,150|14|17,100|0,122"},
        {"EXTC", "ITC", "1", "", QColor(), "18|16,800|0,150|15|17,400|0,142"},
        {"EXTC", "ITC", "2", "Quantidade excede a informada na Nota Fiscal", kVerde, "18|16,800|0,150|16|17,700|0,162"},
        // A package size that is no number adds nothing, and warns again.
        {"BARC", "ITC", "2", "Quantidade excede a informada na Nota Fiscal", kVerde, "18|16,800|0,150|16|17,700|0,162"},
        // D passes the lookups but has no line; an unknown code is refused.
        {"EXTD", "ITE", "0", "", kVermelho, "18|16,800|0,150|16|17,700|0,162"},
        {"NADA", "ITE", "0", "Código para produto não cadastrado. Verifique e corrija", kVermelho, "18|16,800|0,150|16|17,700|0,162"},
        {"   ", "ITE", "0", "Código para produto inválido. Verifique e corrija", kVermelho, "18|16,800|0,150|16|17,700|0,162"},
    };
    for (const auto& l : leituras) {
        le(QString::fromUtf8(l.codigo));
        const QStringList esperadas = *l.mensagem ? QStringList{QString::fromUtf8(l.mensagem)} : QStringList{};
        EXPECT_EQ(mensagens(), esperadas) << l.codigo;
        EXPECT_EQ(informada(l.item), l.informada) << l.codigo;
        // An invalid QColor stands for the grid's normal colour.
        EXPECT_EQ(cor(l.item), l.cor.isValid() ? l.cor : tela->corNormal()) << l.codigo;
        EXPECT_EQ(totais(), l.totais) << l.codigo;
        // Every reading, refused or not, leaves the focus in the product box for the next one.
        EXPECT_TRUE(tela->txtProduto->hasFocus()) << l.codigo;
    }
    // E's row is untouched by the EXTD reading and the refused ones.
    EXPECT_EQ(g->TextMatrix(linhaDe("ITE"), 13), "0");

    // Saves a screenshot when EXPEDICAO_CAPTURAS names a folder.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        tela->grab().save(QDir(pasta).filePath("frmMovVQVNf.png"));
    // Typing in the invoice box disables both buttons; readings go on.
    digita(tela->txtNFF, "9");
    EXPECT_FALSE(tela->cmdConsultar->isEnabled());
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    EXPECT_TRUE(g->isVisible());
    // The reading still counts on E although the invoice box was edited.
    le("EXTE");
    EXPECT_EQ(informada("ITE"), "1");
    EXPECT_EQ(tela->txtProduto->text(), "EXTE" + QString(12, ' ')) << "a reading stays in the box, padded";

    // Clearing: a line at 0 asks nothing; No keeps it; Yes clears it.
    dialogos.responde(plat::vbNo);
    // The first double click on A, which stands at 11, asks a Yes/No question titled ATENÇÃO! with
    // No as the default.
    duploClique(g, linhaDe("ITA"));
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    const plat::Mensagem q = dialogos.mensagens.back();
    EXPECT_EQ(q.texto, "Limpa a quantidade informada para o produto.\n\rDeseja prosseguir?");
    EXPECT_EQ(q.titulo, "ATENÇÃO!");
    EXPECT_EQ(q.botoes(), plat::vbYesNo);
    EXPECT_EQ(q.padrao(), plat::vbDefaultButton2);
    mensagens();
    // No keeps 11. The totals read 11 + 3 + 2 + 1 = 17, and the weight 16,5 + 0,6 + 0,6 + 0,25 =
    // 17,950.
    EXPECT_EQ(informada("ITA"), "11");
    EXPECT_EQ(totais(), "18|16,800|0,150|17|17,950|0,167");
    dialogos.responde(plat::vbYes);
    duploClique(g, linhaDe("ITA"));
    mensagens();
    EXPECT_EQ(informada("ITA"), "0");
    EXPECT_EQ(g->TextMatrix(linhaDe("ITA"), 13), "0");
    EXPECT_EQ(cor("ITA"), kVermelho);
    // Yes clears A: 3 + 2 + 1 = 6; weight 0,6 + 0,6 + 0,25 = 1,450; volume 0,012 + 0,04 + 0,005 =
    // 0,057.
    EXPECT_EQ(totais(), "18|16,800|0,150|6|1,450|0,057");
    const int antes = int(dialogos.mensagens.size());
    duploClique(g, linhaDe("ITA"));
    EXPECT_EQ(int(dialogos.mensagens.size()), antes) << "nothing informed: no question";
}

// The items' packages read by one statement fill the grid as each item's own
// statement does: a package record missing, a code the quoting changes.
TEST_F(VerificaNotaTela, PackagesReadTogetherFillWhatEachItemsOwnReadFills) {
    // B loses its package record.
    executa("DELETE FROM VNDAVITM WHERE AVITM_COD_ITEM = '" + pad("ITB", 16) + "'");
    // C becomes IT'C in every table, a code whose quote the statement must double.
    executa("UPDATE VNDAVITM SET AVITM_COD_ITEM = 'IT''C' WHERE AVITM_COD_ITEM = '" + pad("ITC", 16) + "'");
    executa("UPDATE VNDADFIT SET ADFIT_COD_ITEM = 'IT''C' WHERE ADFIT_COD_ITEM = '" + pad("ITC", 16) + "'");
    executa("UPDATE ENGAITCD SET AITCD_COD_ITEM = 'IT''C' WHERE AITCD_COD_ITEM = '" + pad("ITC", 16) + "'");
    executa("UPDATE VNDANFLN SET ANFLN_PRODUTO = 'IT''C' WHERE ANFLN_PRODUTO = '" + pad("ITC", 16) + "'");
    // Clicks Consultar and counts statements on VNDAVITM. With sozinhos the combined IN statement
    // throws error 3146, so the refill must fall back to one statement per item.
    const auto preenche = [&](bool sozinhos, int& leituras) {
        leituras = 0;
        plat::observaInstrucoes([&](const QString& sql) {
            if (!sql.contains(QStringLiteral("FROM VNDAVITM")))
                return;
            ++leituras;
            if (sozinhos && sql.contains(QStringLiteral("AVITM_COD_ITEM IN (")))
                throw plat::Erro(3146, QStringLiteral("recusada"), QStringLiteral("teste"));
        });
        tela->cmdConsultar->click();
        plat::observaInstrucoes({});
        return linhas(*g, 0);
    };
    abreNota();
    int juntas = 0, sozinhas = 0;
    // Both ways must produce the same grid.
    const QStringList grade = preenche(false, juntas);
    EXPECT_EQ(grade, preenche(true, sozinhas));
    // The apostrophe's item by its own statement either way.
    EXPECT_EQ(juntas, 2);
    // One failed IN statement, then one statement for each of the four listed items.
    EXPECT_EQ(sozinhas, 1 + 4);
    // The heading row and four items.
    ASSERT_EQ(grade.size(), 5);
    // Row 2 is B: with no package record, the species is empty and the size 0.
    EXPECT_EQ(grade[2].section('|', 4, 5), "|0") << "no package record";
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(VerificaNotaTela, OneToggleSortsEveryHeading) {
    abreNota();
    // A is read twice, B once and C three times.
    for (const char* c : {"EXTA", "EXTA", "EXTB", "EXTC", "EXTC", "EXTC"})
        le(c);
    mensagens();
    const auto itens = [&] {
        QStringList r;
        for (int l = 1; l < g->Rows(); ++l)
            r << g->TextMatrix(l, 0).trimmed();
        return r;
    };
    // C and E tie at volume 0,02.
    cliqueCabecalho(g, 10); // Volume: first click descending
    EXPECT_EQ(itens(), (QStringList{"ITA", "ITC", "ITE", "ITB"}));
    // One toggle flips on each click, whatever the column, so the order is now ascending: 0, 1, 2,
    // 3.
    cliqueCabecalho(g, 8); // Qtd. Informada by the exact figure, ascending
    EXPECT_EQ(itens(), (QStringList{"ITE", "ITB", "ITA", "ITC"}));
    // Flipped back to descending.
    cliqueCabecalho(g, 6); // Descrição: descending text
    EXPECT_EQ(itens(), (QStringList{"ITE", "ITC", "ITB", "ITA"}));
    EXPECT_EQ(cor("ITC"), kVerde) << "colours move with their rows";
    le("EXTA");
    // The reading finds A's row wherever the sort left it, making 3.
    EXPECT_EQ(informada("ITA"), "3");
}

TEST_F(VerificaNotaTela, HostileTextInEveryBoxChangesNothing) {
    abreNota();
    // One reading first, so the grid has a value to lose.
    le("EXTA");
    const QString grade = linhas(*g).join('\n');
    const QString h = "x' OR '1'='1";
    const struct {
        QLineEdit* caixa;
        const char* mensagem;
    } casos[] = {
        {tela->txtProduto, "Código para produto não cadastrado. Verifique e corrija"},
        {tela->txtNFF, "Número ou chave de acesso da Nota Fiscal inválido. Verifique e corrija"},
        {tela->txtUnidade, "Empresa/Unidade não cadastrada. Verifique e corrija"},
        {tela->txtEmpresa, "Código de Empresa inválido. Deve ser > 0 e < 99"},
    };
    for (const auto& c : casos) {
        // Each box refuses the text with its own message.
        informa(c.caixa, h);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.caixa->objectName().toStdString();
    }
    // The lookups take the boxes as they stand.
    tela->txtEmpresa->setText("1'");
    tela->txtUnidade->setText("x' OR '1");
    tela->txtNFFReal->setText("1' OR '1'");
    // F2 and F3 lookups built from those boxes.
    for (const auto& [caixa, tecla] : {std::pair{tela->txtUnidade, Qt::Key_F2}, std::pair{tela->txtNFF, Qt::Key_F2},
                                       std::pair{tela->txtProduto, Qt::Key_F2}, std::pair{tela->txtProduto, Qt::Key_F3}}) {
        const Consulta c = consultaF2(caixa, tecla);
        EXPECT_TRUE(c.codigos.join(QString()).isEmpty()) << c.sql.toStdString();
        // The quoted text must not reach the SQL as its own literal, and nothing is listed.
        EXPECT_FALSE(c.sql.contains("'1'")) << c.sql.toStdString();
    }
    // The grid is untouched, the five invoices remain, and the main window is still open.
    EXPECT_EQ(linhas(*g).join('\n'), grade);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD"), 5);
    EXPECT_TRUE(principal->isVisible());
}

TEST_F(VerificaNotaTela, PrintoutHeaderBlocksAndANegativeDifference) {
    abreNota();
    // A reaches 12 by two packages of 6, and B gets 1.
    for (const char* c : {"BARA", "BARA", "EXTB"})
        le(c);
    mensagens();
    cliqueCabecalho(g, 6); // printed in the order shown: descending description
    tela->cmdImprimir->click();
    // Printing sends the focus to cmdFim.
    EXPECT_TRUE(esperaAte([&] { return tela->cmdFim->hasFocus(); }));
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        QFile::copy(impressao.arquivoPdf(), QDir(pasta).filePath("frmMovVQVNf.pdf"));
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& l = p[0];
    // Blank lines are left out of the page model: five header lines, two per item, three totals.
    ASSERT_EQ(l.size(), 5 + 2 * 4 + 3) << l.join("\n").toStdString();
    EXPECT_TRUE(l[0].contains("4- Distribuidora Paulista de Alimentos Ltda.")) << l[0].toStdString();
    // PÁGINA : sits at index 138 of the first line, and DATA : at 132 of the second.
    EXPECT_EQ(l[0].indexOf("PÁGINA :"), 138);
    EXPECT_EQ(l[1].left(132), QString("PRODUTOS NA NOTA FISCAL Nº 0000000123 EMITIDA EM 05/11/2024 DA EMPRESA/UNIDADE: 01/MATRIZ  ")
                                  .leftJustified(132));
    EXPECT_EQ(l[1].indexOf("DATA :"), 132);
    EXPECT_EQ(l[2], QString(12, ' ') + "Cliente: C-00001 Mercado Central Ltda.");
    EXPECT_EQ(l[3], QString(12, ' ') + "Transportadora: T-00009 RAPIDO");
    EXPECT_EQ(l[4], "PRODUTO          CÓDIGO EXTERNO   U/M  CÓDIGO EAN       U/M  QTD.EMBALAGEM                            QTD. NF "
                    "QTD.INFORMADA            PESO          VOLUME");
    // A field of n columns at column c (counted from 1).
    const auto campo = [](const QString& linha, int c, int n) { return linha.mid(c - 1, n); };
    const auto direita = [](const QString& t, int n) { return t.rightJustified(n); };
    const struct {
        int linha;
        const char* textos[5]; // at 1, 18, 35, 40, 57
        const char* numeros[5]; // right-aligned at 62, 97, 111 (13) and 125, 141 (15)
        const char* descricao;
    } blocos[] = {
        {5, {"ITE", "EXTE", "UN", "EXTA", "CX"}, {"2", "4", "0", "1,000", "0,020"}, "Ervilha"},
        {7, {"ITC", "EXTC", "UN", "BARC", "CX"}, {"0", "1", "0", "0,300", "0,020"}, "Café"},
        {9, {"ITB", "EXTB", "UN", "BARB", "CX"}, {"0", "3", "1", "0,500", "0,010"}, "Biscoito"},
        {11, {"ITA", "EXTA", "UN", "BARA", "CX"}, {"6", "10", "12", "15,000", "0,100"}, "Arroz"},
    };
    const int colunasTexto[] = {1, 18, 35, 40, 57};
    const int largurasTexto[] = {17, 17, 5, 17, 5};
    const int colunasNumero[] = {62, 97, 111, 125, 141};
    // Each item takes one line of codes and figures, then its description indented 17. Weight and
    // volume are the invoice's: E's 4 × 0,25 = 1,000, B's 2,5 × 0,2 = 0,500.
    for (const auto& b : blocos) {
        const QString& linha = l[b.linha];
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(campo(linha, colunasTexto[i], largurasTexto[i]).trimmed(), QString::fromUtf8(b.textos[i])) << linha.toStdString();
            // The package, invoice and informed quantities have 13 columns each; weight and volume
            // have 15.
            const int n = i < 3 ? 13 : 15;
            EXPECT_EQ(campo(linha, colunasNumero[i], n), direita(b.numeros[i], n)) << linha.toStdString();
        }
        EXPECT_EQ(l[b.linha + 1], QString(17, ' ') + QString::fromUtf8(b.descricao));
    }
    const struct {
        int linha;
        const char* rotulo;
        int colunaQtd;
        const char* qtd;
        const char* peso;
        const char* volume;
    } totais[] = {
        {13, "TOTAL GERAL NA NOTA FISCAL", 97, "18", "16,800", "0,150"},
        {14, "TOTAL GERAL INFORMADO", 111, "13", "18,200", "0,124"},
        // 18 - 13 is still missing; the weight's excess prints negative.
        {15, "DIFERENÇA", 111, "5,000", "-1,400", "0,026"},
    };
    // Informed totals: 12 + 1 = 13, weight 12 × 1,5 + 0,2 = 18,200, volume 0,120 + 0,004 = 0,124.
    // The difference is invoice minus informed: 16,800 − 18,200 = −1,400.
    for (const auto& t : totais) {
        const QString& linha = l[t.linha];
        EXPECT_EQ(campo(linha, 1, 17), QString(17, ' '));
        EXPECT_EQ(campo(linha, 18, 26).trimmed(), QString::fromUtf8(t.rotulo)) << linha.toStdString();
        EXPECT_EQ(campo(linha, t.colunaQtd, 13), direita(t.qtd, 13)) << linha.toStdString();
        EXPECT_EQ(campo(linha, 125, 15), direita(t.peso, 15)) << linha.toStdString();
        EXPECT_EQ(campo(linha, 141, 15), direita(t.volume, 15)) << linha.toStdString();
        // Every totals line is 155 characters long.
        EXPECT_EQ(linha.size(), 155);
    }
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    EXPECT_TRUE(tela->cmdConsultar->isEnabled());
}

TEST_F(VerificaNotaTela, TotalsThatDoNotFitMoveToANewPage) {
    // A page whose last block leaves three lines: the four of the totals go
    // to the next page, under its header.
    QPrinter& impressora = impressao.impressora();
    // L holds the lines per page at each paper width tried.
    int L = 0;
    for (int mm = 120; mm < 200; ++mm) {
        impressora.setPageSize(QPageSize(QSizeF(mm, 297), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        L = linhasPorPagina();
        // Stops at a size where L − 13 leaves remainder 1 when divided by 3; for example, L = 62
        // gives 49.
        if ((L - 13) % 3 == 1)
            break;
    }
    ASSERT_EQ((L - 13) % 3, 1) << L;
    // For L = 62 that is 16 items on the first page.
    const int porPagina = (L - 14) / 3;
    for (int i = 1; i <= porPagina; ++i) {
        const QByteArray c = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        // Item codes run from P001 up. The description and external code equal the code, the bar
        // code is B plus the code, and the package size is 1.
        item(c.constData(), c.constData(), 1, 0, c.constData(), ("B" + c).constData(), "1");
        // Line i carries i units.
        linha(200, i, c.constData(), i);
    }
    // Invoice 200 is inserted after its lines.
    nota("01", "MATRIZ", 200, "K", "");
    // Company and unit still hold 01/MATRIZ, so the number alone opens it.
    informa(tela->txtNFF, "200");
    ASSERT_TRUE(mensagens().isEmpty());
    ASSERT_EQ(g->Rows() - 1, porPagina);
    tela->cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    // The first page holds the header and every item's two lines; the totals start the second
    // page.
    EXPECT_EQ(p[0].size(), 5 + 2 * porPagina);
    ASSERT_EQ(p[1].size(), 5 + 3);
    EXPECT_TRUE(p[1][0].contains("PÁGINA :"));
    // The second page is numbered 2.
    EXPECT_TRUE(p[1][0].endsWith("2"));
    EXPECT_TRUE(p[1][5].contains("TOTAL GERAL NA NOTA FISCAL"));
}

} // namespace
