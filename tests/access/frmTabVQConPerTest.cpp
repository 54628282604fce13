/*
 * Checks the grant query screen frmTabVQConPer, which lists function grants by user and company
 * within three ranges. The fixture fills users, company units, catalogue functions and grants in
 * SetUp. Each test opens the window, sets range boxes, clicks Consultar and checks the grid,
 * messages, focus, buttons or printed pages. Grid rows go user, then company, then its grants,
 * then a count row, with a blank row between users. The report test adds extra grants before
 * building the window, so the query already sees them.
 */
#include "access/frmTabVQConPer.h"
#include "core/servicos/BancoDados.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using acesso::frmTabVQConPer;
using namespace teste;

namespace {

// Text expected when no grant falls inside the ranges; compared through mensagens() in the
// empty-range case.
const QString kSemInformacao = QStringLiteral("Não existe informação para os parâmetros informados.");

class frmTabVQConPerTest : public teste::TelaTeste {
protected:
    // The report heading prints this full company name, while the window title test expects only
    // "Distribuidora A".
    frmTabVQConPerTest() : TelaTeste({.nomeEmpresa = QStringLiteral("Distribuidora Ação Ltda")}) {}
    // The base SetUp must run first so that the helpers' executa calls have a database to write
    // to.
    void SetUp() override {
        TelaTeste::SetUp();
        usuario("ANA", "Ana Souza");
        usuario("BRUNO", "Bruno Lima");
        // Company 01 has three units, all with its short name.
        for (const char* u : {"MATRIZ", "DEP1", "DEP2"})
            unidade("01", u, "MATRIZ SP");
        unidade("02", "FILIAL", "FILIAL RJ");
        funcao("1", "1-. &Tabelas", "mnuTabVQ");
        funcao("111", "1.1.1-. Funções", "mnuTabVQFun");
        funcao("114", "1.1.4-. Consulta Permissões a Funções", "mnuTabVQConPer");
        concede("01", "ANA", "1", "");
        concede("01", "ANA", "111", "Liberada pelo gerente");
        // Function 999 has a grant but no ORVVQMENUSEL row, so its grid and report lines carry no
        // description or module.
        concede("01", "ANA", "999", ""); // no catalogue row
        concede("02", "ANA", "111", "");
        concede("01", "BRUNO", "114", "");
        // Left out: a user without a user row, a company without a view row.
        concede("01", "ZECA", "1", "");
        concede("03", "ANA", "1", "");
    }

    // Inserts an active user; the matrícula is padded to 15 characters, the width the grid and
    // filters compare against.
    void usuario(const char* m, const char* nome) {
        executa(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('%1', '%2', 'S')")
                    .arg(pad(m, 15), QString::fromUtf8(nome)));
    }
    // The unit is padded to 8. Company 01 gets three units sharing one short name, yet the grid
    // shows "01||MATRIZ SP" only once per user.
    void unidade(const char* e, const char* u, const char* nome) {
        executa(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOMEABREV) VALUES ('%1', '%2', '%3')")
                    .arg(QString::fromLatin1(e), pad(u, 8), QString::fromUtf8(nome)));
    }
    // Code padded to 8, description and name to 80, and the module is always "Expedição", which
    // every grant row in the grid repeats.
    void funcao(const char* f, const char* descricao, const char* nome) {
        executa(QStringLiteral("INSERT INTO ORVVQMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('%1', '%2', '%3', '%4')")
                    .arg(pad(f, 8), pad(QString::fromUtf8(descricao), 80), pad(nome, 80), pad("Expedição", 80)));
    }
    // No column list, so the values follow the table's own order: company, user, function,
    // observation (padded to 30), a fixed timestamp, then the updating user ADMIN.
    void concede(const char* e, const char* m, const char* f, const char* obs) {
        executa(QStringLiteral("INSERT INTO AUTORIZAMATVQ VALUES ('%1', '%2', '%3', '%4', '2024-03-05 00:00:00', '%5')")
                    .arg(QString::fromLatin1(e), pad(m, 15), pad(f, 8), pad(QString::fromUtf8(obs), 30),
                         pad("ADMIN", 15)));
    }
};

TEST_F(frmTabVQConPerTest, GrantsGroupedByUserAndCompanyWithCountsAndBlankRows) {
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith(QStringLiteral("Consulta Autorizações a Funções - ADMIN (Distribuidora A) - ")));
    // Before any query, printing is off and the grid is hidden.
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.findChild<QLabel*>("lblNumReg")->text(), QStringLiteral("Matrícula"));

    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const plat::Grade& g = *t.grdconsulta;
    const QString ana = pad("ANA", 15);
    const QString bruno = pad("BRUNO", 15);
    // Reading from row 0 includes the heading row. Company 01 of ANA counts 3 functions, 999
    // included, and the "&" of "1-. &Tabelas" is dropped from the shown caption. A blank row
    // separates ANA from BRUNO, with none after the last user.
    EXPECT_EQ(linhas(g, 0), QStringList({
                                "Matr./Empresa|Função|Nome/Descrição|Módulo|Observação|Data Atual.|Matr. Atual.",
                                ana + "||Ana Souza",
                                "01||MATRIZ SP",
                                "|1|1-. Tabelas|Expedição||05/03/2024|ADMIN",
                                "|111|1.1.1-. Funções|Expedição|Liberada pelo gerente|05/03/2024|ADMIN",
                                "|999||||05/03/2024|ADMIN",
                                "||Nº de Funções: 3",
                                "02||FILIAL RJ",
                                "|111|1.1.1-. Funções|Expedição||05/03/2024|ADMIN",
                                "||Nº de Funções: 1",
                                "",
                                bruno + "||Bruno Lima",
                                "01||MATRIZ SP",
                                "|114|1.1.4-. Consulta Permissões a Funções|Expedição||05/03/2024|ADMIN",
                                "||Nº de Funções: 1",
                            }));
    // Row 3 is function 1, whose stored caption had an "&"; row 4 is function 111, whose caption
    // had none.
    EXPECT_TRUE(t.celulaSublinhada(3, 2)) << "a heading's caption is underlined";
    EXPECT_FALSE(t.celulaSublinhada(4, 2));
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.grdconsulta->hasFocus());
    // One fixed heading row, with the cursor on the first data row after the query.
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdLimpar->isEnabled());
    EXPECT_TRUE(t.cmdFim->isEnabled());
    EXPECT_EQ(t.findChild<QPushButton*>("cmdGeraArq"), nullptr) << "this query has no export";
    // Every column must get a positive width after loading.
    for (int c = 0; c < g.Cols(); ++c)
        EXPECT_GT(g.ColWidth(c), 0) << c;

    // The ranges narrow the list; the boxes show the filled values.
    t.txtMatriculaInicial->setText("B");
    t.txtFuncaoFinal->setText("2");
    t.cmdConsultar->click();
    // The query writes back the padded values: 15 wide for matrícula, 8 for function.
    EXPECT_EQ(t.txtMatriculaInicial->text(), pad("B", 15));
    EXPECT_EQ(t.txtFuncaoFinal->text(), pad("2", 8));
    EXPECT_EQ(linhas(g), QStringList({bruno + "||Bruno Lima", "01||MATRIZ SP",
                                      "|114|1.1.4-. Consulta Permissões a Funções|Expedição||05/03/2024|ADMIN",
                                      "||Nº de Funções: 1"}));

    // Limpar: the defaults, the grid hidden, no printing.
    t.cmdLimpar->click();
    // Limpar restores the full ranges: companies 00–99, matrícula and function from empty up to
    // all Z's at field width.
    EXPECT_EQ(t.txtEmpresaInicial->text(), "00");
    EXPECT_EQ(t.txtEmpresaFinal->text(), "99");
    EXPECT_EQ(t.txtMatriculaInicial->text(), "");
    EXPECT_EQ(t.txtMatriculaFinal->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(t.txtFuncaoInicial->text(), "");
    EXPECT_EQ(t.txtFuncaoFinal->text(), "ZZZZZZZZ");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.txtEmpresaInicial->hasFocus());
}

TEST_F(frmTabVQConPerTest, RangesAreCheckedInOrderAndAnEmptyRangeFindsNothing) {
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    // One out-of-order pair: the two box names, their values and the expected warning.
    struct Caso {
        const char* inicial;
        const char* valorInicial;
        const char* final;
        const char* valorFinal;
        const char* mensagem;
    };
    for (const Caso& c : {
             Caso{"txtEmpresaInicial", "05", "txtEmpresaFinal", "03",
                  "O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."},
             Caso{"txtMatriculaInicial", "B", "txtMatriculaFinal", "A",
                  "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."},
             Caso{"txtFuncaoInicial", "2", "txtFuncaoFinal", "1",
                  "Função inicial deverá ser menor ou igual a final. Verifique e corrija."},
         }) {
        SCOPED_TRACE(c.inicial);
        // Resets to defaults so only this case's pair and the function pair below are out of
        // order.
        t.cmdLimpar->click();
        // A later pair out of order too: only the first failing one speaks.
        t.txtFuncaoInicial->setText("9");
        t.txtFuncaoFinal->setText("1");
        t.findChild<QLineEdit*>(c.inicial)->setText(c.valorInicial);
        t.findChild<QLineEdit*>(c.final)->setText(c.valorFinal);
        // Statement count before the click; it must not change, proving validation stops before
        // any SQL runs.
        const long long consultas = core::gBancoDados().statementCount();
        t.cmdConsultar->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        EXPECT_EQ(dialogos.mensagens[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
        dialogos.limpa();
        // Focus lands on the final box of the failing pair.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString(c.final));
        EXPECT_EQ(core::gBancoDados().statementCount(), consultas) << "nothing is queried";
        EXPECT_TRUE(t.cmdLimpar->isEnabled());
        EXPECT_TRUE(t.cmdFim->isEnabled());
        EXPECT_TRUE(t.cmdConsultar->isEnabled());
    }

    // A range without any grant.
    t.cmdLimpar->click();
    // Companies 50–99 hold no grants (01, 02 and 03 only), so the pre-check finds nothing.
    t.txtEmpresaInicial->setText("50");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList({kSemInformacao}));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    // After the empty result, focus returns to the first box.
    EXPECT_TRUE(t.txtEmpresaInicial->hasFocus());
}

TEST_F(frmTabVQConPerTest, HostileTextBecomesBlanksAndNeverReachesTheSqlAsAQuote) {
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    // Leaving a Matrícula or Função box turns its apostrophes into blanks;
    // the Empresa boxes are left alone until the query.
    t.txtMatriculaInicial->setFocus();
    QTest::keyClicks(t.txtMatriculaInicial, "A'B");
    t.txtEmpresaInicial->setFocus();
    QTest::keyClicks(t.txtEmpresaInicial, "'");
    t.txtFuncaoInicial->setFocus();
    EXPECT_EQ(t.txtMatriculaInicial->text(), "A B");
    EXPECT_EQ(t.txtEmpresaInicial->text(), "'");

    // Each hostile final matrícula is tried after Limpar. The function start "';--" is hostile too
    // and gets the same treatment.
    for (const char* hostil : {"Z' OR '1'='1", "Z\\'; --", "Z;--"}) {
        SCOPED_TRACE(hostil);
        t.cmdLimpar->click();
        t.txtMatriculaFinal->setText(hostil);
        t.txtFuncaoInicial->setText("';--");
        t.cmdConsultar->click();
        // The check's SQL must not carry the injected OR condition as live text.
        EXPECT_FALSE(t.SqlVerificacao().contains("OR '1'"));
        EXPECT_TRUE(mensagens().isEmpty()) << "no database error";
        // The box itself ends up with no apostrophe after the query.
        EXPECT_FALSE(t.txtMatriculaFinal->text().contains('\''));
    }
    // The hostile final bound "Z  OR  1 = 1" still takes in ANA and BRUNO.
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), pad("ANA", 15));
}

TEST_F(frmTabVQConPerTest, GrantsWithoutUserOrCompanyRowsPrintOnlySemMovimento) {
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    // The pre-check finds company 03, whose grants the main query leaves out.
    t.txtEmpresaInicial->setText("03");
    t.txtEmpresaFinal->setText("03");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // The grid holds a single "Sem movimento" row and stays hidden, yet printing is enabled.
    EXPECT_EQ(linhas(*t.grdconsulta), QStringList({"Sem movimento"}));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());

    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].size(), 6);
    // Empty starts print as blanks at field width: 15 for matrícula, 8 for function.
    EXPECT_EQ(p[0][2], QStringLiteral("EMPRESA DE: 03 ATÉ 03   MATRÍCULA DE:                 ATÉ ZZZZZZZZZZZZZZZ   "
                                      "FUNÇÃO DE:          ATÉ ZZZZZZZZ"));
    EXPECT_EQ(p[0][5], "Sem movimento");
    // After printing, focus goes to Fim.
    EXPECT_TRUE(t.cmdFim->hasFocus());
}

TEST_F(frmTabVQConPerTest, ReportPrintsHeadingsGrantsObservationsAndBreaksPages) {
    // Enough grants of one user to need a second page.
    const int porPagina = linhasPorPagina();
    // porPagina grants for codes 500 onward, none in the catalogue, so BRUNO's list cannot fit on
    // page one.
    for (int i = 0; i < porPagina; ++i)
        concede("02", "BRUNO", QString::number(500 + i).toLatin1().constData(), "");
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // Data rows only; the heading row is excluded.
    const int linhasGrade = t.grdconsulta->Rows() - 1;
    t.cmdImprimir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);

    const QStringList& l = p[0];
    // The company name fills the first 138 columns, with the page number after it.
    EXPECT_EQ(l[0].left(138).trimmed(), QStringLiteral("VQ -1.1.4- Distribuidora Ação Ltda"));
    EXPECT_EQ(l[0].mid(138), QStringLiteral("PÁGINA :        1"));
    EXPECT_EQ(l[1].left(132).trimmed(), QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA"));
    EXPECT_EQ(l[1].mid(132, 7), "DATA : ");
    EXPECT_EQ(l[2], QStringLiteral("EMPRESA DE: 00 ATÉ 99   MATRÍCULA DE:                 ATÉ ZZZZZZZZZZZZZZZ   "
                                   "FUNÇÃO DE:          ATÉ ZZZZZZZZ"));
    EXPECT_EQ(l[3], QStringLiteral("MATR./EMPRESA   FUNÇÃO   DESCRIÇÃO                                                         "
                                   "MÓDULO                               DATA ATUAL. MATR. ATUAL."));
    // The second heading line puts OBSERVAÇÃO at column 25, under the description column.
    EXPECT_EQ(l[4], QString(25, ' ') + QStringLiteral("OBSERVAÇÃO"));
    // The matrícula is padded to 16 columns and the name follows.
    EXPECT_EQ(l[5], "ANA             Ana Souza");
    EXPECT_EQ(l[6], "01              MATRIZ SP");
    const QString tabelas = l[7];
    EXPECT_EQ(tabelas.mid(16, 9), "1        ");
    EXPECT_EQ(tabelas.mid(25, 65).trimmed(), "* 1-. Tabelas");
    EXPECT_EQ(tabelas.mid(91, 37).trimmed(), QStringLiteral("Expedição"));
    EXPECT_EQ(tabelas.mid(129, 10), "05/03/2024");
    EXPECT_EQ(tabelas.mid(140), "ADMIN");
    EXPECT_EQ(l[8].mid(16, 20), "111      1.1.1-. Fun");
    EXPECT_EQ(l[9], QString(25, ' ') + "Liberada pelo gerente") << "the observation under the description";
    // A function without a catalogue row: no description nor module.
    EXPECT_EQ(l[10].mid(16, 3), "999");
    EXPECT_EQ(l[10].mid(19, 110).trimmed(), "");
    EXPECT_EQ(l[10].mid(129), "05/03/2024 ADMIN");
    EXPECT_EQ(l[11].trimmed(), QStringLiteral("Nº de Funções: 3"));

    // The second page starts with the header again; every grid row was
    // printed, the granted observation on a line of its own.
    EXPECT_EQ(p[1][0].mid(138), QStringLiteral("PÁGINA :        2"));
    EXPECT_EQ(p[1][3].left(13), "MATR./EMPRESA");
    // Every page starts with five header lines, so the rest are body lines. They must equal the
    // grid's data rows plus one, the extra being the only observation, printed on its own line.
    int impressas = 0;
    for (const QStringList& pagina : p)
        impressas += pagina.size() - 5;
    EXPECT_EQ(impressas, linhasGrade + 1);
    // The page holds the header's 10 lines and rows while 2 more still fit.
    const auto& doc = *impressao.documentos.back();
    double ultima = 0;
    // The highest line position used on page one must stay within the page's line count.
    for (const plat::TextoPagina& tx : doc.paginas[0].textos)
        ultima = std::max(ultima, tx.linha);
    EXPECT_LE(ultima, porPagina);
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdFim->hasFocus());
}

TEST_F(frmTabVQConPerTest, F2ListsTheCompaniesUsersAndFunctionsOfEachBox) {
    // The logged-in administrator may work on companies 01 and 02; Bruno on 01.
    for (const auto& [empresa, matricula] : {std::pair{"01", "ADMIN"}, std::pair{"02", "ADMIN"}, std::pair{"01", "BRUNO"}})
        executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('%1', '%2')")
                    .arg(QString::fromLatin1(empresa), pad(matricula, 15)));
    // ADMIN gets a user row too, so the matrícula lookup can list him.
    usuario("ADMIN", "Administrador");
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    struct Caso {
        QLineEdit* caixa;
        QString titulo;
        QStringList codigos;
    };
    // The matrícula lookup lists ADMIN and BRUNO but not ANA, who has grants but no PERMISSAOVQ
    // row. The function lookup includes 999, which has only a grant row. Both boxes of each pair
    // share one list.
    for (const Caso& c : {Caso{t.txtEmpresaInicial, QStringLiteral("Selecione uma Empresa"), {"01", "02"}},
                          Caso{t.txtEmpresaFinal, QStringLiteral("Selecione uma Empresa"), {"01", "02"}},
                          Caso{t.txtMatriculaInicial, QStringLiteral("Selecione uma Matrícula"), {"ADMIN", "BRUNO"}},
                          Caso{t.txtMatriculaFinal, QStringLiteral("Selecione uma Matrícula"), {"ADMIN", "BRUNO"}},
                          Caso{t.txtFuncaoInicial, QStringLiteral("Selecione uma Função"), {"1", "111", "114", "999"}},
                          Caso{t.txtFuncaoFinal, QStringLiteral("Selecione uma Função"), {"1", "111", "114", "999"}}}) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        const Consulta f2 = consultaF2(c.caixa);
        EXPECT_EQ(f2.titulo, c.titulo);
        EXPECT_EQ(f2.codigos, c.codigos);
    }
    // The companies' lookup is the logged-in user's.
    EXPECT_EQ(consultaF2(t.txtEmpresaInicial).sql,
              "SELECT DISTINCT PermissaoVQ.CodigoEmp AS CODIGO, VIEWEMPUNIDS.NomeAbrev AS NOME FROM "
              "PermissaoVQ,VIEWEMPUNIDS WHERE PermissaoVQ.Matricula = '" + pad("ADMIN", 15) +
                  "' AND PermissaoVQ.CodigoEmp = VIEWEMPUNIDS.EMPRESA ORDER BY 1");
}

TEST_F(frmTabVQConPerTest, CancelledPrintDialogPrintsNothingAndGivesTheButtonsBack) {
    frmTabVQConPer t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    // The next print dialog answers with cancel.
    impressao.responde({.cancela = true});
    t.cmdImprimir->click();
    // Cancelling produces no document and no message, and leaves every button enabled.
    EXPECT_TRUE(impressao.documentos.empty());
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(t.cmdLimpar->isEnabled());
    EXPECT_TRUE(t.cmdFim->isEnabled());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
}

} // namespace
