/*
 * Tests the partner search for clients, suppliers, carriers, representatives and others against
 * eight SUPAEMPR rows and two status rows in GRLASTEM. They cover filters, hostile text, grid
 * columns and sort keys, choosing into the type and code pair, rows and headings that choose
 * nothing, F2 copy, Esc, Enter navigation and the cell limit. abre shows and activates a dialog
 * parented to the fixture's TelaConsultas, and achados reads each data row as type plus code. The
 * F2 round-trip tests arm quandoAbrir before pressing F2 in one of the screen's fields.
 */
#include "TelaConsultas.h"

#include "core/dialogos/frmBuscaCFT.h"
#include "core/servicos/Sessao.h"
#include "support/BancoTeste.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>

using namespace core;
using teste::pad;
using teste::TelaConsultas;
using teste::quandoAbrir;

namespace {

class BuscaParceiro : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        gResAjustada = "N";
        // Statuses 01 and 02 have rows here, while the third carrier's status 99 has none. That
        // carrier therefore appears only when no status filter applies.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')");
        parceiro("T", "00012", "RAPIDO SUL", "Transportadora Rápido Sul Ltda.", "01", "012345678000195", "");
        parceiro("T", "00001", "EXP ARACATUBA", "Expresso Araçatuba Ltda.", "02", "098765432000110", "");
        parceiro("T", "00120", "VELOZ LOG", "Veloz Logística Ltda.", "99", "001234567000188", "");
        parceiro("C", "00012", "MERC SILVA", "Mercado Silva Ltda.", "01", "012345679000103", "");
        // This client has a blank CNPJ and only a CPF; everyone else has a CNPJ and a CPF padded
        // blank to 11 characters.
        parceiro("C", "00002", "JOSE SILVA", "José da Silva", "02", "               ", "12345678909");
        parceiro("F", "00003", "LATIC. MINAS", "Laticínios Minas S.A.", "01", "055555555000155", "");
        parceiro("R", "00004", "REPR SOUZA", "Souza Representações Ltda.", "01", "044444444000144", "");
        parceiro("O", "90001", "DIST PAULISTA", "Distribuidora Paulista Ltda.", "01", "043512876000133", "");
    }
    void parceiro(const char* tipo, const char* codigo, const char* abrev, const char* razao, const char* status, const char* cgc,
                  const char* cpf) {
        // Every partner gets the same contact name and phone, so these columns never tell rows
        // apart.
        executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                        "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_CGC, AEMPR_CPF) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', "
                        "'(11) 3456-7890  ', '%7', '%8')")
                    .arg(tipo, codigo, pad(QString::fromUtf8(abrev), 20), pad(QString::fromUtf8(razao), 55), status,
                         pad("Ana Lima", 30), cgc, pad(cpf, 11)));
    }
    frmBuscaCFT* abre() {
        auto* d = new frmBuscaCFT(&tela);
        EXPECT_TRUE(ativaJanela(d));
        return d;
    }
    // Type and code of each row found, as "T00012".
    static QStringList achados(frmBuscaCFT* d) {
        QStringList l;
        // Row 0 is the heading, so reading starts at row 1.
        for (int r = 1; r < d->grdconsulta->Rows(); ++r)
            l << d->grdconsulta->TextMatrix(r, 0) + d->grdconsulta->TextMatrix(r, 1);
        return l;
    }
    TelaConsultas tela;
};

TEST_F(BuscaParceiro, Filters) {
    const struct {
        const char* caso;
        std::function<void(frmBuscaCFT*)> filtra;
        QStringList esperado;
    } casos[] = {
        {"carriers of any status in code order", [](frmBuscaCFT* d) { d->CheckTipo[3]->setChecked(true); },
         {"T00001", "T00012", "T00120"}},
        {"no type ticked: all five", [](frmBuscaCFT*) {}, {"C00002", "C00012", "F00003", "O90001", "R00004", "T00001", "T00012", "T00120"}},
        {"two types", [](frmBuscaCFT* d) { d->CheckTipo[1]->setChecked(true); d->CheckTipo[4]->setChecked(true); },
         {"F00003", "R00004"}},
        {"code zero-filled on leaving: exact", [](frmBuscaCFT* d) {
             d->txtCodigo->setText("12");
             d->txtCodigo->setFocus();
             d->txtNome->setFocus();
             EXPECT_EQ(d->txtCodigo->text(), "00012");
         }, {"C00012", "T00012"}},
        {"code pattern", [](frmBuscaCFT* d) {
             d->txtCodigo->setText("1%");
             d->txtCodigo->setFocus();
             d->txtNome->setFocus();
             EXPECT_EQ(d->txtCodigo->text(), "0001%");
         }, {"C00012", "T00012"}},
        {"00000 means no code", [](frmBuscaCFT* d) {
             d->CheckTipo[2]->setChecked(true);
             d->txtCodigo->setText("00000");
         }, {"C00002", "C00012"}},
        {"one character is ignored", [](frmBuscaCFT* d) { d->txtNome->setText("%"); d->CheckTipo[2]->setChecked(true); },
         {"C00002", "C00012"}},
        {"short name pattern", [](frmBuscaCFT* d) { d->txtNome->setText("%SILVA%"); }, {"C00002", "C00012"}},
        {"company name pattern", [](frmBuscaCFT* d) { d->txtRazao->setText("Transportadora%"); }, {"T00012"}},
        {"CNPJ after its leading zero", [](frmBuscaCFT* d) { d->txtCGC->setText("12345678%"); }, {"T00012"}},
        {"CNPJ of a branch", [](frmBuscaCFT* d) { d->txtCGC->setText("1234567_0001%"); }, {"C00012", "T00012"}},
        {"CPF", [](frmBuscaCFT* d) { d->txtCPF->setText("123%"); }, {"C00002"}},
        {"only active", [](frmBuscaCFT* d) { d->CheckTipo[3]->setChecked(true); d->chkStatus[1]->setChecked(false); }, {"T00012"}},
        {"only inactive", [](frmBuscaCFT* d) { d->CheckTipo[3]->setChecked(true); d->chkStatus[0]->setChecked(false); }, {"T00001"}},
        {"neither status", [](frmBuscaCFT* d) {
             d->CheckTipo[3]->setChecked(true);
             d->chkStatus[0]->setChecked(false);
             d->chkStatus[1]->setChecked(false);
         }, {"T00001", "T00012", "T00120"}},
        {"nothing found: one empty row", [](frmBuscaCFT* d) { d->txtNome->setText("NINGUEM%"); }, {""}},
    };
    for (const auto& c : casos) {
        frmBuscaCFT* d = abre();
        c.filtra(d);
        d->cmdConsultar_Click();
        EXPECT_EQ(achados(d), c.esperado) << c.caso;
        d->close();
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(BuscaParceiro, HostileTextFindsNothingAndBreaksNothing) {
    const char* hostis[] = {"x' OR '1'='1", "\\'", ";--", "%' OR 1=1 --", "' OR ''='"};
    for (const char* h : hostis) {
        frmBuscaCFT* d = abre();
        for (QLineEdit* caixa : {d->txtNome, d->txtRazao, d->txtCGC, d->txtCPF})
            caixa->setText(h);
        // The code box gets only the first five characters. Each string must match nothing, show
        // no message, and leave all eight rows in place.
        d->txtCodigo->setText(QString(h).left(5));
        d->cmdConsultar_Click();
        EXPECT_EQ(achados(d), QStringList({""})) << h;
        d->close();
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SUPAEMPR"), 8);
}

TEST_F(BuscaParceiro, GridColumnsAndSorting) {
    frmBuscaCFT* d = abre();
    d->txtNome->setText("%SILVA%");
    d->CheckTipo[2]->setChecked(true);
    d->cmdConsultar_Click();
    plat::Grade* g = d->grdconsulta;
    // The grid has 13 columns but only 11 headings; the last two have zero width.
    ASSERT_EQ(g->Cols(), 13);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 3);
    const QStringList titulos = {"Tipo", "Código", "Nome Abreviado", "Razão Social", "Status", "Contato", "Telefone",
                                 "Celular", "FAX", "CNPJ", "CPF"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(g->TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g->ColWidth(11), 0);
    EXPECT_EQ(g->ColWidth(12), 0);
    // Column 9 shows the formatted CNPJ, column 10 the formatted CPF, and column 11 the first ten
    // characters of the stored CNPJ. A missing CNPJ reads as ten zeros there.
    EXPECT_EQ(g->TextMatrix(2, 9), "12.345.679/0001-03");
    EXPECT_EQ(g->TextMatrix(1, 10), "123456789-09");
    EXPECT_EQ(g->TextMatrix(2, 11), "0123456790");
    EXPECT_EQ(g->TextMatrix(1, 11), "0000000000") << "no CNPJ sorts as zero";
    EXPECT_EQ(g->TextMatrix(2, 3), pad("Mercado Silva Ltda.", 55)) << "cells hold the values as read";
    // After a search, focus moves to the grid.
    EXPECT_TRUE(esperaAte([g] { return g->hasFocus(); }));
    d->close();

    d = abre();
    d->CheckTipo[3]->setChecked(true);
    d->cmdConsultar_Click();
    g = d->grdconsulta;
    teste::cliqueCabecalho(g, 9);
    // Clicking the CNPJ heading orders the rows by the number: 001234567 first, then 012345678,
    // then 098765432.
    EXPECT_EQ(achados(d), QStringList({"T00120", "T00012", "T00001"})) << "CNPJ ascending by its number";
    teste::cliqueCabecalho(g, 9);
    EXPECT_EQ(achados(d), QStringList({"T00001", "T00012", "T00120"})) << "then descending";
    teste::cliqueCabecalho(g, 2);
    // A single direction flag is shared by every column, so after a descending sort, clicking
    // another heading sorts ascending.
    EXPECT_EQ(achados(d), QStringList({"T00001", "T00012", "T00120"})) << "one flag for every column: ascending again";
    d->close();
}

TEST_F(BuscaParceiro, ChoiceGoesIntoThePairOfTheFieldF2WasPressedIn) {
    ASSERT_TRUE(ativaJanela(&tela));
    const struct {
        QLineEdit* campo;
        QLineEdit* codigo;
        QLineEdit* tipo;
    } casos[] = {
        {tela.txtCodigoEmpresaFinal, tela.txtCodigoEmpresaFinal, tela.txtTipoEmpresaFinal},
        {tela.txtTipoEmpresaInicial, tela.txtCodigoEmpresaInicial, tela.txtTipoEmpresaInicial},
        {tela.txtTipoEmpresa, tela.txtCodigoEmpresa, tela.txtTipoEmpresa},
    };
    for (const auto& c : casos) {
        tela.enters.clear();
        c.campo->setFocus();
        bool aberta = false;
        quandoAbrir<frmBuscaCFT>(
            [](frmBuscaCFT* d) {
                EXPECT_EQ(d->windowTitle(), "Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante");
                EXPECT_TRUE(d->CheckTipo[3]->isChecked()) << "opened for carriers";
                EXPECT_TRUE(esperaAte([] { return gPrograma == "frmBuscaCFT"; })) << "the search takes over gPrograma";
                QTest::keyClick(d->cmdConsultar, Qt::Key_Return);
                // Among the three carriers in code order, row 2 is 00012.
                ASSERT_EQ(d->grdconsulta->TextMatrix(2, 1), "00012");
                teste::duploClique(d->grdconsulta, 2, 3);
            },
            &aberta);
        QTest::keyClick(c.campo, Qt::Key_F2);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(c.codigo->text(), "00012") << c.campo->objectName().toStdString();
        EXPECT_EQ(c.tipo->text(), "T");
        EXPECT_TRUE(esperaAte([&] { return !tela.enters.isEmpty(); }));
        EXPECT_TRUE(esperaOcioso());
        // Exactly one Enter reaches the field F2 was pressed in, carrying the field's new text.
        EXPECT_EQ(tela.enters, QStringList({c.campo->objectName() + "=" + c.campo->text()}));
    }
}

TEST_F(BuscaParceiro, HeadingOrEmptyRowChoosesNothingEscCloses) {
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtTipoEmpresa->setFocus();
    bool aberta = false;
    quandoAbrir<frmBuscaCFT>(
        [](frmBuscaCFT* d) {
            d->txtNome->setText("NINGUEM%");
            d->cmdConsultar_Click();
            // Neither the blank row of an empty result nor a heading chooses anything, so the
            // dialog stays open.
            teste::duploClique(d->grdconsulta, 1);
            teste::duploCliqueCabecalho(d->grdconsulta, 0);
            EXPECT_TRUE(d->isVisible());
            d->txtNome->clear();
            d->cmdConsultar_Click();
            d->grdconsulta->setFocus();
            d->grdconsulta->setRow(1);
            d->grdconsulta->setCol(2);
            QTest::keyClick(d->grdconsulta, Qt::Key_F2);
            // With the current cell at row 1, column 2, F2 copies that row through column 2. Each
            // cell keeps its padding and is followed by a tab, and the row ends with \r.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "T\t00001\tEXP ARACATUBA       \t\r") << "F2 copies the selection";
            EXPECT_EQ(d->lblComentario->text(),
                      "Consultando Empresas. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção");
            QTest::keyClick(d->grdconsulta, Qt::Key_Escape);
        },
        &aberta);
    QTest::keyClick(tela.txtTipoEmpresa, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(esperaOcioso());
    // Esc leaves the type field empty and sends no Enter.
    EXPECT_TRUE(tela.txtTipoEmpresa->text().isEmpty());
    EXPECT_TRUE(tela.enters.isEmpty());
}

TEST_F(BuscaParceiro, EnterMovesAlongTheFiltersToProcessar) {
    frmBuscaCFT* d = abre();
    d->txtCodigo->setFocus();
    EXPECT_EQ(d->lblComentario->text(), "Escolha o código que deseja consultar. Use % ou _ para definir filtros");
    // Enter moves from the code box through name, company name, CNPJ and CPF in turn, and from CPF
    // on to cmdConsultar.
    for (QLineEdit* proximo : {d->txtNome, d->txtRazao, d->txtCGC, d->txtCPF}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), proximo);
    }
    QTest::keyClick(d->txtCPF, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->cmdConsultar);
    // The code box was left empty, and leaving it zero-filled it to "00000", which means no code
    // filter.
    EXPECT_EQ(d->txtCodigo->text(), "00000");
    d->close();
}

TEST_F(BuscaParceiro, TooManyRowsShowsWhatWasLoaded) {
    frmBuscaCFT* d = abre();
    // 39 cells are 13 columns times 3 rows, so the heading plus two data rows load before the
    // warning.
    d->grdconsulta->setLimiteCelulas(13 * 3);
    d->cmdConsultar_Click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
    EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly);
    EXPECT_EQ(achados(d), QStringList({"C00002", "C00012"}));
    // After the warning, the partly loaded grid keeps its fixed columns and stays visible.
    EXPECT_EQ(d->grdconsulta->FixedCols(), 3);
    EXPECT_TRUE(d->grdconsulta->isVisible());
    d->close();
}

} // namespace
