/*
 * Tests the CEP search dialog against a CEP table seeded with six addresses. They cover the filter
 * rules, hostile input, headings, column widths and sorting, choosing a row into the caller, Esc,
 * and the cell limit and database failures. The fixture owns a TelaConsultas that parents every
 * dialog. Tests that drive the dialog directly open it with abre and call cmdConsultar_Click.
 * Tests of the round trip arm quandoAbrir first and then press F2 in tela.txtCEP, so the handler
 * acts inside the open dialog and the checks afterwards see what came back.
 */
#include "TelaConsultas.h"

#include "core/dialogos/frmBuscaCEP.h"
#include "core/servicos/Sessao.h"
#include "support/BancoTeste.h"

#include <QLabel>

using namespace core;
using teste::pad;
using teste::TelaConsultas;
using teste::quandoAbrir;

namespace {

class BuscaCEP : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        gResAjustada = "N";
        // CEPs are stored as integers, so 01310100 is held as 1310100 and the grid shows it
        // without the zero.
        cep(1310100, "Paulista", "Avenida", "- até 610 - lado par", "Bela Vista", "São Paulo", "SP");
        cep(1311000, "Paulista", "Avenida", "- de 612 a 1510 - lado par", "Bela Vista", "São Paulo", "SP");
        cep(1415000, "Augusta", "Rua", "", "Consolação", "São Paulo", "SP");
        cep(13015100, "Barão de Jaguara", "Rua", "", "Centro", "Campinas", "SP");
        cep(20040002, "Rio Branco", "Avenida", "", "Centro", "Rio de Janeiro", "RJ");
        cep(80010000, "XV de Novembro", "Rua", "", "Centro", "Curitiba", "PR");
    }
    void cep(int numero, const char* rua, const char* tipo, const char* compl_, const char* bairro, const char* cidade, const char* uf) {
        // Text columns are padded to fixed widths as a CHAR column would store them, and the grid
        // shows them with that padding.
        executa(QString("INSERT INTO CEP VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                    .arg(numero)
                    .arg(pad(QString::fromUtf8(rua), 80), pad(tipo, 20), pad(QString::fromUtf8(compl_), 60),
                         pad(QString::fromUtf8(bairro), 55), pad(QString::fromUtf8(cidade), 55), uf));
    }
    // The dialog is parented to tela, which owns it. Tests close it but do not delete it.
    frmBuscaCEP* abre() {
        auto* d = new frmBuscaCEP(&tela);
        d->show();
        return d;
    }
    TelaConsultas tela;
};

TEST_F(BuscaCEP, Filters) {
    const struct {
        const char* cep;
        const char* rua;
        const char* bairro;
        const char* cidade;
        const char* uf;
        QStringList esperado;
    } casos[] = {
        {"", "", "", "", "", {"1310100", "1311000", "1415000", "13015100", "20040002", "80010000"}},
        {"1", "P", "C", "S", "S", {"1310100", "1311000", "1415000", "13015100", "20040002", "80010000"}}, // one character each
        {"1310100", "", "", "", "", {"1310100"}},      // seven digits: a leading zero is added
        {"01310100", "", "", "", "", {"1310100"}},
        {"131%", "", "", "", "", {"1310100", "1311000"}},
        {"", "", "", "São Paulo", "SP", {"1310100", "1311000", "1415000"}},
        {"", "", "", "São", "SP", {}},                 // equality, not a prefix
        {"", "%PAULISTA%", "", "", "", {"1310100", "1311000"}},
        {"", "Paulista", "", "", "", {"1310100", "1311000"}},
        {"", "", "Centro", "", "S_", {"13015100"}},
        {"", "", "", "", "MG", {}},
    };
    for (const auto& c : casos) {
        frmBuscaCEP* d = abre();
        d->txtCEP->setText(c.cep);
        d->txtEndereco->setText(QString::fromUtf8(c.rua));
        d->txtBairro->setText(c.bairro);
        d->txtCidade->setText(QString::fromUtf8(c.cidade));
        d->txtUF->setText(c.uf);
        d->cmdConsultar_Click();
        const QStringList achados = teste::coluna(d->grdconsulta, 0);
        // When nothing is found, the grid keeps one blank data row, so an empty expectation is
        // compared as a single empty cell.
        EXPECT_EQ(achados, c.esperado.isEmpty() ? QStringList({""}) : c.esperado) << c.cep << "|" << c.rua << "|" << c.cidade;
        d->close();
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(BuscaCEP, HostileTextFindsNothingAndBreaksNothing) {
    for (const char* h : {"x' OR '1'='1", "\\'", ";--", "%' OR 1=1 --"}) {
        frmBuscaCEP* d = abre();
        // The CEP box gets only the first eight characters. Each string must find nothing and show
        // no message, and the table must still hold six rows afterwards.
        d->txtCEP->setText(QString(h).left(8));
        d->txtEndereco->setText(h);
        d->txtBairro->setText(h);
        d->txtCidade->setText(h);
        d->cmdConsultar_Click();
        EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({""})) << h;
        d->close();
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CEP"), 6);
}

TEST_F(BuscaCEP, GridHeadingsWidthsAndSorting) {
    frmBuscaCEP* d = abre();
    d->cmdConsultar_Click();
    plat::Grade* g = d->grdconsulta;
    const QStringList titulos = {"CEP", "Endereço", "Tipo Logradouro", "Complemento", "Bairro", "Cidade", "UF"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g->TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g->TextMatrix(1, 1), pad("Paulista", 80)) << "values as read";
    int total = 0;
    for (int c = 0; c < 7; ++c)
        total += g->ColWidth(c);
    // Widths are in units of fifteen per pixel, and the columns together fill the grid width less
    // 400.
    EXPECT_EQ(total, g->width() * 15 - 400) << "narrow columns: the district column takes the rest";

    // The first click on the city heading sorts it ascending, and each further click flips the
    // direction.
    teste::cliqueCabecalho(g, 5);
    EXPECT_EQ(teste::coluna(g, 5).first(), pad("Campinas", 55));
    teste::cliqueCabecalho(g, 5);
    EXPECT_EQ(teste::coluna(g, 5).first(), pad("São Paulo", 55));
    teste::cliqueCabecalho(g, 5);
    EXPECT_EQ(teste::coluna(g, 5).first(), pad("Campinas", 55));
    d->close();

    // Wide columns: street, complement and district give up a third of the excess each.
    executa("UPDATE CEP SET Endereco = '" + QString(80, 'W') + "', Complemento = '" + QString(60, 'W') + "', Bairro = '" +
            QString(55, 'W') + "' WHERE CEP = 1415000");
    d = abre();
    d->cmdConsultar_Click();
    g = d->grdconsulta;
    QFont f = d->font();
    // Expected natural width of a column: its text with one space on each side, measured in the
    // dialog's font and scaled by 15.
    const int largura = [&](int n) { return plat::larguraTexto(f, " " + QString(n, 'W') + " ") * 15; }(80);
    const int larguraCompl = plat::larguraTexto(f, " " + QString(60, 'W') + " ") * 15;
    const int larguraBairro = plat::larguraTexto(f, " " + QString(55, 'W') + " ") * 15;
    int outras = 0;
    for (int c : {0, 2, 5, 6})
        outras += g->ColWidth(c);
    // excesso is how far the natural widths overrun the usable width. Each of the three wide
    // columns loses excesso / 3 by integer division, so an excess of 900 takes 300 from each.
    const int excesso = outras + largura + larguraCompl + larguraBairro - (g->width() * 15 - 400);
    ASSERT_GT(excesso, 0);
    EXPECT_EQ(g->ColWidth(1), largura - excesso / 3);
    EXPECT_EQ(g->ColWidth(3), larguraCompl - excesso / 3);
    EXPECT_EQ(g->ColWidth(4), larguraBairro - excesso / 3);
    d->close();
}

TEST_F(BuscaCEP, ChoiceGoesIntoTxtCEPAsShown) {
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtCEP->setFocus();
    bool aberta = false;
    quandoAbrir<frmBuscaCEP>(
        [](frmBuscaCEP* d) {
            EXPECT_EQ(d->windowTitle(), "Consulta para Selecionar CEP");
            d->txtEndereco->setText("%PAULISTA%");
            QTest::keyClick(d->txtEndereco, Qt::Key_Return);
            // Enter in the street box moves focus on to the district box.
            EXPECT_TRUE(esperaAte([&] { return d->txtBairro->hasFocus(); }));
            QTest::keyClick(d->cmdConsultar, Qt::Key_Return);
            // The heading and then the row: only the row chooses.
            teste::duploCliqueCabecalho(d->grdconsulta, 0);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->lblComentario->text(),
                      "Consultando CEP. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção");
            // Row 2 holds 1311000 under the CEP order, and it is written back exactly as shown,
            // without a leading zero.
            teste::duploClique(d->grdconsulta, 2, 4);
        },
        &aberta);
    QTest::keyClick(tela.txtCEP, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(tela.txtCEP->text(), "1311000");
    // The choice then sends one Enter to txtCEP. Waiting until the app is idle makes sure that no
    // second Enter follows.
    EXPECT_TRUE(esperaAte([&] { return !tela.enters.isEmpty(); }));
    EXPECT_TRUE(esperaOcioso());
    EXPECT_EQ(tela.enters, QStringList({"txtCEP=1311000"}));
}

TEST_F(BuscaCEP, EmptyResultAndEscLeaveTheCallerAlone) {
    ASSERT_TRUE(ativaJanela(&tela));
    tela.txtCEP->setText("99999999");
    tela.txtCEP->setFocus();
    bool aberta = false;
    quandoAbrir<frmBuscaCEP>(
        [](frmBuscaCEP* d) {
            // No address is in AM, so the only row is blank, and double-clicking it chooses
            // nothing.
            d->txtUF->setText("AM");
            d->cmdConsultar_Click();
            teste::duploClique(d->grdconsulta, 1);
            EXPECT_TRUE(d->isVisible());
            QTest::keyClick(d->grdconsulta, Qt::Key_Escape);
        },
        &aberta);
    QTest::keyClick(tela.txtCEP, Qt::Key_F2);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(esperaOcioso());
    // Esc closes the dialog without touching the caller's text and without sending an Enter.
    EXPECT_EQ(tela.txtCEP->text(), "99999999");
    EXPECT_TRUE(tela.enters.isEmpty());
}

TEST_F(BuscaCEP, TooManyRowsAndAFailingDatabase) {
    frmBuscaCEP* d = abre();
    // 28 cells are 7 columns times 4 rows including the heading, so three data rows load before
    // the warning.
    d->grdconsulta->setLimiteCelulas(7 * 4);
    d->cmdConsultar_Click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto,
              "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
    EXPECT_EQ(teste::coluna(d->grdconsulta, 0), QStringList({"1310100", "1311000", "1415000"}));
    dialogos.limpa();
    // With the table gone the query fails, and the error box text is shown while the dialog stays
    // open.
    executa("DROP TABLE CEP");
    d->cmdConsultar_Click();
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_TRUE(dialogos.mensagens[0].texto.startsWith("Error #  "));
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    d->close();
}

} // namespace
