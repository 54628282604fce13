/*
 * Tests for the carrier-by-delivery-route screen and its range child screen, run against a test
 * database that each test seeds with carriers, statuses and routes. The fixture's helpers insert
 * links between a carrier and a route and read them back as flat strings, so checks compare plain
 * text. Each test drives the widgets the way a user would: it types, presses Enter, moves focus
 * and clicks. It then checks three kinds of state: the dialogs captured in `dialogos`, the rows in
 * TranspRotaVQ, and focus with the enabled-button mask. The later tests add a second connection to
 * the same file to act as another station that locks or stores rows first.
 */
#include "reference/frmTabVQTRota.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "platform/Grade.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using referencia::frmTabVQTRota;
using referencia::frmTabVQTRotaC;
using namespace teste;

namespace {

// Shown by the range screen both when Incluir finds nothing to add and when Excluir finds nothing
// to remove.
const QString kSemInformacao = "Não existe informação para a faixa informada.";

// Fixture that seeds the screen's lookup tables before each test. Link rows are added per test
// through `rota`, so every test starts with an empty TranspRotaVQ.
class RotaTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // Status '01' marks the active carriers; status '02' carries the 'S' flag and belongs to
        // 00008, the carrier the tests expect to be warned about as inactive.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')");
        transportadora("00007", "Expresso Sete Ltda.", "01");
        transportadora("00008", "Cargas Oito S.A.", "02");
        transportadora("00009", "Aviação Nove", "01");
        // Client 00010 exists in SUPAEMPR with type 'C', so the carrier check must refuse a code
        // that is present but is not a carrier.
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) "
                "VALUES ('C', '00010', 'Cliente Dez', '01')");
        // Each code is padded to 10 and each description to 80, as fixed-width columns. Because
        // "Centro" sorts first by description, the F3 list later comes out as R3, R2, R1, R5.
        for (const auto& [codigo, nome] : {std::pair{"R1", "Rota um"}, {"R2", "Rota dois"}, {"R3", "Centro"}, {"R5", "Zona cinco"}})
            executa(QString("INSERT INTO GRLAROTA VALUES ('%1', '%2', '')").arg(pad(codigo, 10), pad(nome, 80)));
    }
    void transportadora(const char* codigo, const char* nome, const char* status) {
        // The name is padded to 55 columns; `pad` also truncates anything longer.
        executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES ('T', '%1', '%2', '%3')")
                    .arg(codigo, pad(QString::fromUtf8(nome), 55), status));
    }
    // Adds one carrier/route link dated at midnight on `data`, always written by "ADMIN". The
    // default date is never today, so a write by the screen shows up as a change in `registro`'s
    // last field.
    void rota(const char* transp, const char* rota, const char* obs = "", const char* data = "2026-01-10") {
        executa(QString("INSERT INTO TranspRotaVQ VALUES ('T', '%1', '%2', '%3', '%4', '%5 00:00:00')")
                    .arg(transp, pad(rota, 10), pad(QString::fromUtf8(obs), 80), pad("ADMIN", 15), data));
    }
    // OBSERVACAO|MATRATUAL|written today (1).
    QString registro(const char* transp, const char* rota) {
        // The third field is 1 only when DATAATUAL equals today's date followed by " 00:00:00",
        // and 0 otherwise. When no row matches, `valor` hits eof and returns an empty string.
        return valor(QString("SELECT OBSERVACAO || '|' || MATRATUAL || '|' || (DATAATUAL = date('now', 'localtime') || ' 00:00:00') "
                             "FROM TranspRotaVQ WHERE TIPO_TRANSP = 'T' AND TRANSP = '%1' AND ROTA_ENTREGA = '%2'")
                         .arg(transp, rota));
    }
    // Each carrier's routes: "00007:R1,R3;00009:R2".
    QString rotas() {
        // The inner ORDER BY feeds group_concat in order, and RTRIM removes the 10-column padding.
        // For example, rows 00007/R3, 00007/R1 and 00009/R2 give "00007:R1,R3;00009:R2".
        return valor("SELECT group_concat(t || ':' || r, ';') FROM (SELECT TRANSP AS t, group_concat(RTRIM(ROTA_ENTREGA), ',') AS r "
                     "FROM (SELECT * FROM TranspRotaVQ ORDER BY TRANSP, ROTA_ENTREGA) GROUP BY TRANSP ORDER BY TRANSP)");
    }
    // A four-letter mask of the enabled buttons, with '-' for each disabled one. "I---" means the
    // pair is not stored yet; "-AEC" means the pair is loaded.
    static QString acoes(const frmTabVQTRota& t) {
        return QString("%1%2%3%4").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                       t.cmdExcluir->isEnabled() ? "E" : "-", t.cmdCopia->isEnabled() ? "C" : "-");
    }
    // Only exact red counts; the screen paints a field's label red once that field has been
    // accepted.
    static bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
};

// Covers the carrier box's padding, its refusals and its inactive warning, then the route box, and
// finally what happens when focus returns to the carrier box.
TEST_F(RotaTest, TheCarrierCheckRefusesAcceptsAndWarns) {
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith("Transportadora x Rota de Entrega")) << t.windowTitle().toStdString();
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_EQ(acoes(t), "----");
    // The heading row alone; no carrier is chosen yet.
    EXPECT_EQ(linhas(*t.grdconsulta, 0), QStringList({"RotaEntrega||Observação|Ult. Atual.", ""}));

    // Each case gives what is typed, what the box then shows, the dialogs raised and the expected
    // name. An empty name means the code was refused.
    const struct {
        const char* digitado;
        const char* caixa;
        QStringList mensagens;
        const char* nome;
    } casos[] = {
        {"abc", "abc", {"Código de Transportadora inválido. Deve ser > 0 e < 99999"}, ""},
        {"", "", {"Código de Transportadora inválido. Deve ser > 0 e < 99999"}, ""},
        {"0", "00000", {"Transportadora não cadastrada. Verifique e corrija"}, ""},
        {"10", "00010", {"Transportadora não cadastrada. Verifique e corrija"}, ""}, // a client, not a carrier
        {"7", "00007", {}, "Expresso Sete Ltda."},
        {"8", "00008", {"Atenção, Transportadora Inativa."}, "Cargas Oito S.A."},
    };
    for (const auto& c : casos) {
        // Cleared per case so the comparison sees only this case's dialogs.
        dialogos.limpa();
        informa(t.txtCodigoEmpresa, c.digitado);
        EXPECT_EQ(dialogos.textos(), c.mensagens) << c.digitado;
        EXPECT_EQ(t.txtCodigoEmpresa->text(), c.caixa) << c.digitado;
        EXPECT_EQ(t.lblNomeEmpresa->text(), QString::fromUtf8(c.nome)) << c.digitado;
        // Acceptance is read from the expected name. An accepted code turns its label red and
        // moves focus to the route box; a refused one keeps focus in the carrier box.
        const bool aceito = *c.nome != 0;
        EXPECT_EQ(vermelho(t.lblTransportadora), aceito) << c.digitado;
        EXPECT_EQ(aceito ? t.txtRotaEntrega->hasFocus() : t.txtCodigoEmpresa->hasFocus(), true) << c.digitado;
    }

    // The route: a blank one is looked up as ten blanks; a code is padded.
    dialogos.limpa();
    // At this point the carrier is 00008, the last case accepted.
    informa(t.txtRotaEntrega, "");
    EXPECT_EQ(dialogos.textos(), QStringList({"Rota de Entrega não cadastrada, verifique e corrija"}));
    EXPECT_EQ(t.txtRotaEntrega->text(), QString(10, ' '));
    EXPECT_TRUE(t.txtRotaEntrega->hasFocus());
    dialogos.limpa();
    informa(t.txtRotaEntrega, "R1");
    EXPECT_EQ(t.txtRotaEntrega->text(), pad("R1", 10));
    EXPECT_EQ(t.lblDescRota->text(), "Rota um");
    EXPECT_TRUE(vermelho(t.lblRotaEntrega));
    // Only Incluir is on, because 00008/R1 is not stored yet.
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_TRUE(t.txtObservacao->hasFocus());
    EXPECT_EQ(dialogos.textos(), QStringList()) << "the inactive carrier warns on its own check only";

    // Back in the carrier box: the buttons go, the labels after it return to normal.
    t.txtCodigoEmpresa->setFocus();
    // Leaving for the carrier box undoes the route's acceptance and disables all four buttons.
    EXPECT_FALSE(vermelho(t.lblRotaEntrega));
    EXPECT_EQ(acoes(t), "----");
}

// One pair runs through insert, change and delete; the test checks that the fields stay filled
// after each step, then covers a double-click load and Limpar.
TEST_F(RotaTest, AddChangeAndDeleteKeepTheRecordOnTheScreen) {
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "8");
    informa(t.txtRotaEntrega, "R1");
    // The apostrophe comes back stored and shown as a space.
    digita(t.txtObservacao, "D'água");
    enter(t.txtObservacao);
    ASSERT_TRUE(t.cmdIncluir->hasFocus());
    dialogos.limpa();
    // Although 00008 was already checked and warned about, the insert repeats both.
    t.cmdIncluir->click();
    // The write checks the carrier again, and warns again.
    EXPECT_EQ(dialogos.textos(), QStringList({"Atenção, Transportadora Inativa."}));
    EXPECT_EQ(registro("00008", "R1"), pad("D água", 80) + "|" + pad("ADMIN", 15) + "|1");
    // The pair now exists, so Incluir turns off and the other three turn on.
    EXPECT_EQ(acoes(t), "-AEC");
    EXPECT_TRUE(t.txtObservacao->hasFocus());
    EXPECT_EQ(t.txtObservacao->text(), "D água");
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // Six cells: route, description, observation, user, date shown as dd/MM/yyyy, and a yyyyMMdd
    // key used for sorting by date.
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({pad("R1", 10) + "|" + pad("Rota um", 80) + "|" + pad("D água", 80) + "|" +
                                                   pad("ADMIN", 15) + "|" + hoje + "|" + QDate::currentDate().toString("yyyyMMdd")}))
        << "cells as stored";

    // The session user is what Alterar stores in MATRATUAL, as the SUPERVISOR value in the next
    // check shows.
    core::gMatricula = pad("SUPERVISOR", 15);
    digita(t.txtObservacao, "Só às terças");
    t.cmdAlterar->click();
    EXPECT_EQ(registro("00008", "R1"), pad("Só às terças", 80) + "|" + pad("SUPERVISOR", 15) + "|1");
    EXPECT_EQ(acoes(t), "-AEC");

    dialogos.limpa();
    t.cmdExcluir->click();
    // Delete runs with no confirmation and no carrier recheck.
    EXPECT_TRUE(dialogos.mensagens.empty()) << "Excluir asks nothing and checks nothing";
    EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 0);
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00008");
    EXPECT_EQ(t.txtRotaEntrega->text(), pad("R1", 10));
    EXPECT_EQ(t.txtObservacao->text(), "Só às terças");
    // The fields keep the deleted values, so a second Incluir would store them again.
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_TRUE(t.txtObservacao->hasFocus());
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({""}));

    // A double-click loads a row of the grid; Limpar shows carrier "00000".
    rota("00008", "R3", "Terceira");
    t.txtCodigoEmpresa->setFocus();
    ASSERT_EQ(coluna(t.grdconsulta, 0).join("|").remove(' '), "R3");
    // Row 1 is the first data row; row 0 is the heading.
    duploClique(t.grdconsulta, 1);
    EXPECT_EQ(t.txtRotaEntrega->text(), pad("R3", 10));
    EXPECT_EQ(t.txtObservacao->text(), "Terceira");
    EXPECT_EQ(acoes(t), "-AEC");
    // Limpar leaves the carrier box showing zero padded to five digits, not empty.
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00000");
    EXPECT_TRUE(t.txtRotaEntrega->text().isEmpty());
    EXPECT_TRUE(t.lblNomeEmpresa->text().isEmpty());
    EXPECT_TRUE(t.lblDescRota->text().isEmpty());
    EXPECT_TRUE(t.txtObservacao->text().isEmpty());
    EXPECT_TRUE(t.txtCodigoEmpresa->hasFocus());
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({""}));
}

// Anterior and Próximo step through pairs in carrier order, then route order, and wrap at both
// ends.
TEST_F(RotaTest, StepsRunAcrossCarriersAndWrapAround) {
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    // An empty table: the wrap values stay and their checks complain (the
    // route box, focused again, shows the blank code without its blanks).
    const struct {
        bool anterior;
        const char* transp;
        QString rota;
    } vazia[] = {{true, "99999", "ZZZZZZZZZZ"}, {false, "00000", ""}};
    // On an empty table both buttons fall back to their wrap values, which then fail both checks.
    // That explains the two messages.
    for (const auto& v : vazia) {
        dialogos.limpa();
        (v.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigoEmpresa->text(), v.transp);
        EXPECT_EQ(t.txtRotaEntrega->text(), v.rota);
        EXPECT_EQ(dialogos.textos(), QStringList({"Transportadora não cadastrada. Verifique e corrija",
                                                  "Rota de Entrega não cadastrada, verifique e corrija"}));
    }

    rota("00007", "R1", "um");
    rota("00007", "R3", "três");
    rota("00009", "R2", "dois");
    dialogos.limpa();
    // Each step gives the raw start texts, the direction, and the expected pair, name and grid.
    // From 00007/R3, Próximo moves to 00009/R2. From 00009/R2, the last pair, it wraps to
    // 00007/R1, and Anterior from 00007/R1 wraps to 00009/R2. Carrier 8, which has no routes,
    // steps to 00009.
    const struct {
        const char* transp;
        const char* rota;
        bool anterior;
        const char* paraTransp;
        const char* paraRota;
        const char* nome;
        QStringList grade;
    } passos[] = {
        {"7", "R1", false, "00007", "R3", "Expresso Sete Ltda.", {"R1", "R3"}},
        {"7", "R3", false, "00009", "R2", "Aviação Nove", {"R2"}},
        {"9", "R2", false, "00007", "R1", "Expresso Sete Ltda.", {"R1", "R3"}},
        {"7", "R1", true, "00009", "R2", "Aviação Nove", {"R2"}},
        {"9", "R2", true, "00007", "R3", "Expresso Sete Ltda.", {"R1", "R3"}},
        {"8", "", false, "00009", "R2", "Aviação Nove", {"R2"}},
    };
    for (const auto& p : passos) {
        // setText skips the checks that `informa` triggers, so the step starts from unpadded text
        // such as "7".
        t.txtCodigoEmpresa->setText(p.transp);
        t.txtRotaEntrega->setText(p.rota);
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        const std::string onde = std::string(p.transp) + p.rota + (p.anterior ? " Anterior" : " Próximo");
        EXPECT_EQ(t.txtCodigoEmpresa->text(), p.paraTransp) << onde;
        EXPECT_EQ(t.txtRotaEntrega->text(), pad(p.paraRota, 10)) << onde;
        EXPECT_EQ(t.lblNomeEmpresa->text(), QString::fromUtf8(p.nome)) << onde;
        QStringList grade;
        for (const QString& r : coluna(t.grdconsulta, 0))
            grade << r.trimmed();
        EXPECT_EQ(grade, p.grade) << onde;
        EXPECT_EQ(acoes(t), "-AEC") << onde;
        EXPECT_TRUE(t.txtObservacao->hasFocus()) << onde;
    }
    // The last step landed on 00009/R2, whose observation is "dois".
    EXPECT_EQ(t.txtObservacao->text(), "dois");
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
}

// Covers the grid's sizing, its header sorting, the rows it leaves out, and the F3 and default
// lookup lists.
TEST_F(RotaTest, GridSortsHidesLostRoutesAndTheF3ListsShowWhatIsUsed) {
    rota("00007", "R1", "beta", "2026-03-05");
    rota("00007", "R3", "Alfa", "2025-12-31");
    rota("00007", "R2", "gama", "2026-01-20");
    // R9 is missing from GRLAROTA, and the grid checks below never list it.
    rota("00007", "R9", "rota que saiu da tabela");
    rota("00009", "R5", "outra transportadora");
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    // Refocusing the carrier box loads its grid with 00007's routes.
    t.txtCodigoEmpresa->setFocus();
    const plat::Grade& g = *t.grdconsulta;
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.TextMatrix(0, 0), "RotaEntrega");
    // Widths are in twips, so the measured pixel width is scaled before comparing.
    EXPECT_GE(g.ColWidth(0), plat::larguraTexto(t.font(), u" Rota de Entrega ") * plat::kTwipsPorPixel)
        << "measured on the spelled-out heading";
    const int larguras = g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2) + g.ColWidth(3) + g.ColWidth(4);
    // The five visible columns fill the grid's width less 400 twips, within two pixels. The sixth
    // column, the date key, is left out of the sum.
    EXPECT_NEAR(larguras, g.width() * plat::kTwipsPorPixel - 400, 2 * plat::kTwipsPorPixel) << "the observation takes what is left";

    // The keys are R1 20260305, R2 20260120 and R3 20251231. A date click showing R1|R2|R3 is
    // therefore newest first, and two clicks on column 0 flip between descending and ascending.
    const struct {
        int coluna;
        const char* rotas;
    } cliques[] = {
        {2, "R2|R1|R3"}, // text: descending on the first click
        {4, "R1|R2|R3"}, // the date by its hidden key, against the shared direction
        {0, "R3|R2|R1"},
        {0, "R1|R2|R3"},
    };
    for (const auto& c : cliques) {
        cliqueCabecalho(t.grdconsulta, c.coluna);
        EXPECT_EQ(coluna(t.grdconsulta, 0).join("|").remove(' '), c.rotas) << "column " << c.coluna;
    }

    // Only carriers that have routes are listed, ordered by name: "Aviação Nove" comes before
    // "Expresso Sete", and 00008 is absent.
    const Consulta transportadoras = consultaF2(t.txtCodigoEmpresa, Qt::Key_F3);
    EXPECT_EQ(transportadoras.titulo, "Selecione uma Transportadora");
    EXPECT_EQ(transportadoras.codigos, QStringList({"00009", "00007"})) << "carriers with routes, by name";
    // Waits until the screen is active again after the list closes, before the next key.
    ASSERT_TRUE(esperaAtiva(&t));
    const Consulta usadas = consultaF2(t.txtRotaEntrega, Qt::Key_F3);
    EXPECT_EQ(usadas.titulo, "Selecione uma rota de entrega");
    // Used routes from any carrier appear, ordered by description: Centro, Rota dois, Rota um,
    // Zona cinco. R9 is used but does not appear.
    EXPECT_EQ(usadas.codigos, QStringList({"R3", "R2", "R1", "R5"})) << "by description, any carrier";
    ASSERT_TRUE(esperaAtiva(&t));
    // The default lookup lists every route in GRLAROTA, ordered by code.
    const Consulta todas = consultaF2(t.txtRotaEntrega);
    EXPECT_EQ(todas.codigos, QStringList({"R1", "R2", "R3", "R5"}));
}

TEST_F(RotaTest, AFullGridKeepsTheRowsItHolds) {
    for (const char* r : {"R1", "R2", "R3", "R5"})
        rota("00007", r);
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    // Two rows of six columns and the heading fit; the third row does not.
    t.grdconsulta->setLimiteCelulas(18);
    dialogos.limpa();
    t.txtCodigoEmpresa->setFocus();
    // `value(0)` yields an empty string rather than failing when no dialog was raised.
    EXPECT_EQ(dialogos.textos().value(0),
              "Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
    EXPECT_EQ(coluna(t.grdconsulta, 0).join("|").remove(' '), "R1|R2");
}

// Runs the range child screen through a bulk insert, refused ranges, a cancelled delete and a
// confirmed one, then closes it.
TEST_F(RotaTest, TheRangeScreenAddsAndRemovesOneCarriersRoutes) {
    rota("00007", "R2", "já estava");
    rota("00009", "R1", "de outra");
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    informa(t.txtRotaEntrega, "R2");
    ASSERT_EQ(acoes(t), "-AEC");
    // The QPointer turns null once the child is deleted, which the wait after Fim relies on.
    QPointer<frmTabVQTRotaC> c = static_cast<frmTabVQTRotaC*>(t.AbreTelaFilha());
    ASSERT_TRUE(c);
    ASSERT_TRUE(ativaJanela(c));
    EXPECT_EQ(c->windowTitle(), "Associar Rotas de Entrega a Transportadora por faixa");
    // The main screen stays disabled while the child is open.
    EXPECT_FALSE(t.isEnabled());
    EXPECT_EQ(c->txtCodigoEmpresa->text(), "00007");
    EXPECT_EQ(c->lblNomeEmpresa->text(), "Expresso Sete Ltda.");
    EXPECT_TRUE(c->txtRotaEntregaInicial->hasFocus());
    // An empty initial value and this final value together span every route code.
    EXPECT_EQ(c->txtRotaEntregaFinal->text(), "ZZZZZZZZZZ");

    // The whole table: every route the carrier lacks, with its description.
    enter(c->txtRotaEntregaInicial);
    enter(c->txtRotaEntregaFinal);
    ASSERT_TRUE(c->cmdIncluir->hasFocus());
    dialogos.limpa();
    c->cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << "nothing says how many were added";
    // R1, R3 and R5 are added, each with its description as the observation. The existing R2 and
    // carrier 00009's row are left as they were.
    EXPECT_EQ(rotas(), "00007:R1,R2,R3,R5;00009:R1");
    EXPECT_EQ(registro("00007", "R5"), pad("Zona cinco", 80) + "|" + pad("ADMIN", 15) + "|1");
    EXPECT_EQ(registro("00007", "R2").left(9), "já estava");
    EXPECT_TRUE(c->cmdFim->hasFocus());
    // A second run finds nothing missing; it adds no row and shows no message.
    c->cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 5);

    // Order refused; then a range with no route.
    const struct {
        const char* inicial;
        const char* final;
        QString mensagem;
        bool armados;
    } faixas[] = {
        {"R5", "R1", "Rota de Entrega inicial deverá ser menor ou igual a final. Verifique e corrija.", true},
        {"S", "SZ", kSemInformacao, false},
    };
    for (const auto& f : faixas) {
        dialogos.limpa();
        c->txtRotaEntregaInicial->setText(f.inicial);
        c->txtRotaEntregaFinal->setText(f.final);
        c->cmdIncluir->click();
        EXPECT_EQ(dialogos.textos(), QStringList({f.mensagem})) << f.inicial;
        EXPECT_EQ(c->cmdIncluir->isEnabled(), f.armados) << f.inicial;
        EXPECT_EQ(c->cmdExcluir->isEnabled(), f.armados) << f.inicial;
        EXPECT_TRUE(c->cmdLimpar->isEnabled() && c->cmdFim->isEnabled());
        EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 5);
    }
    // Incluir is off: Enter in the final box goes to Fim, never to Excluir.
    c->txtRotaEntregaFinal->setFocus();
    enter(c->txtRotaEntregaFinal);
    EXPECT_TRUE(c->cmdFim->hasFocus());

    // Excluir: the question, No, then Yes.
    c->cmdLimpar->click();
    EXPECT_TRUE(c->cmdIncluir->isEnabled() && c->cmdExcluir->isEnabled());
    EXPECT_TRUE(c->txtRotaEntregaInicial->text().isEmpty());
    EXPECT_TRUE(c->txtRotaEntregaInicial->hasFocus());
    c->txtRotaEntregaInicial->setText("R1");
    c->txtRotaEntregaFinal->setText("R3");
    dialogos.limpa();
    // Sets the answer for the next question, so the click below sees No.
    dialogos.responde(plat::vbNo);
    c->cmdExcluir->click();
    ASSERT_EQ(dialogos.mensagens.size(), 2u);
    const plat::Mensagem& pergunta = dialogos.mensagens[0];
    // The 3 counts only 00007's R1, R2 and R3; 00009's R1 lies in the range but is not counted.
    EXPECT_EQ(pergunta.texto, "Existem 3 registros para os parâmetros informados.\n\rDeseja prosseguir com a exclusão?");
    EXPECT_EQ(pergunta.titulo, "ATENÇÃO!");
    EXPECT_EQ(pergunta.botoes(), plat::vbYesNo);
    // No is the default button.
    EXPECT_EQ(pergunta.padrao(), plat::vbDefaultButton2);
    EXPECT_EQ(dialogos.mensagens[1].texto, "Exclusão cancelada pelo usúario.");
    // A cancelled delete turns both actions off, as an empty range does.
    EXPECT_FALSE(c->cmdIncluir->isEnabled() || c->cmdExcluir->isEnabled());
    EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 5);

    c->cmdLimpar->click();
    c->txtRotaEntregaInicial->setText("R1");
    c->txtRotaEntregaFinal->setText("R3");
    dialogos.limpa();
    dialogos.responde(plat::vbYes);
    c->cmdExcluir->click();
    // The only dialog is the question; no count of removed rows follows.
    EXPECT_EQ(dialogos.textos().size(), 1);
    EXPECT_EQ(rotas(), "00007:R5;00009:R1") << "the other carrier keeps its routes";
    EXPECT_TRUE(c->cmdIncluir->isEnabled() && c->cmdExcluir->isEnabled());
    EXPECT_TRUE(c->cmdFim->hasFocus());

    // Nothing left in the range: no question.
    dialogos.limpa();
    // 00007 has only R5 left, which lies outside R1..R3.
    c->cmdExcluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({kSemInformacao}));

    // Closing gives the carrier screen back, with the grid as it is now.
    c->cmdFim->click();
    EXPECT_TRUE(esperaAte([&] { return !c; }));
    EXPECT_TRUE(t.isEnabled());
    // Once the child closes, the main grid is reloaded and shows the single route left.
    EXPECT_TRUE(esperaAte([&] { return coluna(t.grdconsulta, 0).join("|").remove(' ') == "R5"; }))
        << coluna(t.grdconsulta, 0).join("|").toStdString();
}

// Another connection's write lock or earlier insert must raise a message and leave the screen
// open.
TEST_F(RotaTest, OtherStationsLockingOrStoringFirstDoNotEndTheProgram) {
    rota("00007", "R1", "um");
    rota("00007", "R2", "dois");
    frmTabVQTRota t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");

    const struct {
        QPushButton* botao;
        QString mensagem;
    } bloqueios[] = {{t.cmdAlterar, core::kMsgRegistroBloqueado}, {t.cmdExcluir, core::kMsgRegistroBloqueado + "."}};
    for (const auto& b : bloqueios) {
        dialogos.limpa();
        informa(t.txtRotaEntrega, "R2");
        digita(t.txtObservacao, "nova");
        auto outra = outraEstacao();
        outra->beginTrans();
        // A different row is enough, because SQLite's write lock covers the whole database file.
        outra->execute("UPDATE TranspRotaVQ SET MATRATUAL = 'OUTRO' WHERE ROTA_ENTREGA = 'R1'");
        b.botao->click();
        // Rolled back only after the click, so the screen meets the lock; the other station's
        // change never lands.
        outra->rollback();
        EXPECT_EQ(dialogos.textos(), QStringList({b.mensagem})) << b.botao->objectName().toStdString();
        EXPECT_EQ(registro("00007", "R2").left(4), "dois");
        // The screen's own transaction is gone after the failure.
        EXPECT_FALSE(core::gBancoDados().inTransaction());
        EXPECT_EQ(acoes(t), "-AEC") << "the record is read again";
        EXPECT_TRUE(t.txtObservacao->hasFocus());
    }

    // The same pair stored by another station after the check.
    dialogos.limpa();
    informa(t.txtRotaEntrega, "R3");
    ASSERT_EQ(acoes(t), "I---");
    // Stored between the screen's check, which found nothing, and the click.
    outraEstacao()->execute("INSERT INTO TranspRotaVQ VALUES ('T', '00007', 'R3', 'da outra', 'OUTRO', NULL)");
    t.cmdIncluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Registro já cadastrado por outro usuário"}));
    EXPECT_EQ(acoes(t), "-AEC");
    // A duplicate key is reported, the pair is loaded, and the screen stays open.
    EXPECT_TRUE(t.isVisible());

    // A range insert meeting another station's lock: nothing written.
    QPointer<frmTabVQTRotaC> c = static_cast<frmTabVQTRotaC*>(t.AbreTelaFilha());
    ASSERT_TRUE(ativaJanela(c));
    dialogos.limpa();
    {
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("UPDATE TranspRotaVQ SET MATRATUAL = 'OUTRO' WHERE ROTA_ENTREGA = 'R1'");
        c->cmdIncluir->click();
        outra->rollback();
    }
    EXPECT_EQ(dialogos.textos(), QStringList({core::kMsgRegistroBloqueado}));
    // Still the three rows: R1, R2 and the other station's R3. Nothing was added.
    EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 3);
    EXPECT_FALSE(core::gBancoDados().inTransaction());
    EXPECT_TRUE(c->cmdIncluir->isEnabled() && c->cmdFim->hasFocus());
    c->cmdIncluir->click();
    // With the lock gone, a retry adds only R5, the one route 00007 still lacks.
    EXPECT_EQ(conta("SELECT count(*) FROM TranspRotaVQ"), 4);
    c->close();
}

} // namespace
