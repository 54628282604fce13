/*
 * Tests the active-connections query screen. The fixture adds three users and four connections,
 * one of them for a matricula with no user row. Each test drives the screen through its buttons
 * and boxes, then checks the grid rows, the totals, the enabled buttons and the focus. The tests
 * also cover bound checks, apostrophe handling, the printed report with page breaks, the F2
 * lookups and the export to a file.
 */
#include "access/frmConTabCon.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QPushButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using acesso::frmConTabCon;
using namespace teste;

namespace {

class frmConTabConTest : public teste::TelaTeste {
protected:
    // The company name given here shows up in the window title and in the report heading.
    frmConTabConTest() : TelaTeste({.nomeEmpresa = QStringLiteral("Distribuidora Ação Ltda")}) {}
    void SetUp() override {
        TelaTeste::SetUp();
        usuario("ANA", "Ana Souza");
        usuario("BRUNO", "Bruno Lima");
        usuario("CARLA", "Carla Dias");
        // Ana has two applications open, the expedition's the most recent.
        conecta("ANA", "FAT/VQ", "10.0.0.7", "2024-03-05 08:10:00");
        conecta("ANA", "ORV/VQ", "10.0.0.7", "2024-03-05 09:42:00");
        conecta("BRUNO", "ORV/VQ", "10.0.0.9", "2024-03-04 17:05:00");
        // A connection of a user without a user row is not listed.
        conecta("ZECA", "ORV/VQ", "10.0.0.3", "2024-03-05 07:00:00");
    }

    // Inserts only the matricula, padded to 15, and the name.
    void usuario(const char* m, const char* nome) {
        executa(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('%1', '%2')")
                    .arg(pad(m, 15), QString::fromUtf8(nome)));
    }
    // The matricula, application and IP are each padded to 15. The timestamp is stored as text,
    // and the grid shows it as day/month/year hour:minute.
    void conecta(const char* m, const char* aplicacao, const char* ip, const char* quando) {
        executa(QStringLiteral("INSERT INTO InfoConex VALUES ('%1', '%2', '%3', '%4')")
                    .arg(pad(m, 15), pad(aplicacao, 15), pad(ip, 15), QString::fromLatin1(quando)));
    }
};

TEST_F(frmConTabConTest, EachUserOnceWithItsConnectionsNewestFirstAndTheTotals) {
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_TRUE(t.windowTitle().startsWith(QStringLiteral("Consulta Conexões Ativas - ADMIN (Distribuidora Ação Ltda) - ")));
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    // Both final bounds default to fifteen Z's, so the opening ranges cover every stored code.
    EXPECT_EQ(t.txtMatriculaFinal->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(t.txtFuncaoFinal->text(), "ZZZZZZZZZZZZZZZ");

    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const plat::Grade& g = *t.grdconsulta;
    // A user with two connections shows its name only on the first row, which is the newest. The
    // following row leaves the matricula and name empty.
    EXPECT_EQ(linhas(g, 0), QStringList({"Matrícula||Aplicativo|IP de Conexão|Data",
                                         "ANA|Ana Souza|ORV/VQ|10.0.0.7|05/03/2024 09:42",
                                         "||FAT/VQ|10.0.0.7|05/03/2024 08:10",
                                         "BRUNO|Bruno Lima|ORV/VQ|10.0.0.9|04/03/2024 17:05"}));
    // Three connections across two users. The row without a user is not counted.
    EXPECT_EQ(t.lblTotalConexao->text(), "3");
    EXPECT_EQ(t.lblTotalUsuario->text(), "2");
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(t.grdconsulta->hasFocus());
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());

    // The name column takes what the others leave of the grid, less 400 twips.
    int soma = 0;
    for (int c = 0; c < g.Cols(); ++c)
        soma += g.ColWidth(c);
    // The test takes 15 twips per pixel. For a grid 600 pixels wide, which is 9000 twips, the
    // columns add up to 8600.
    EXPECT_EQ(soma, g.width() * 15 - 400);

    // One application only.
    t.txtFuncaoInicial->setText("FAT");
    t.txtFuncaoFinal->setText("FAT/VQ");
    t.cmdConsultar->click();
    EXPECT_EQ(linhas(g), QStringList({"ANA|Ana Souza|FAT/VQ|10.0.0.7|05/03/2024 08:10"}));
    EXPECT_EQ(t.lblTotalConexao->text(), "1");
    EXPECT_EQ(t.lblTotalUsuario->text(), "1");

    t.cmdLimpar->click();
    EXPECT_EQ(t.txtFuncaoInicial->text(), "");
    EXPECT_EQ(t.txtFuncaoFinal->text(), "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(t.lblTotalConexao->text(), "");
    EXPECT_EQ(t.lblTotalUsuario->text(), "");
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    EXPECT_TRUE(t.txtMatriculaInicial->hasFocus());
}

// The bounds are checked matricula first. In case one both ranges are inverted, but only the
// matricula message appears, and focus goes to its final box.
TEST_F(frmConTabConTest, BoundsAreCheckedMatriculaFirstAndEmptyRangesFindNothing) {
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    ASSERT_EQ(t.lblTotalConexao->text(), "3");

    struct Caso {
        const char* matriculaInicial;
        const char* aplicativoInicial;
        const char* mensagem;
        const char* foco;
    };
    // Sixteen Z's sort after the final bound "A", so the range is inverted.
    for (const Caso& c : {Caso{"ZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZ",
                               "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.",
                               "txtMatriculaFinal"},
                          Caso{"", "ZZZZZZZZZZZZZZZZ",
                               "Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija.",
                               "txtFuncaoFinal"}}) {
        SCOPED_TRACE(c.mensagem);
        t.txtMatriculaInicial->setText(c.matriculaInicial);
        t.txtMatriculaFinal->setText("A");
        // With an empty initial matricula, the final bound is reset to the Z's so that only the
        // application range fails.
        if (!*c.matriculaInicial)
            t.txtMatriculaFinal->setText("ZZZZZZZZZZZZZZZ");
        t.txtFuncaoInicial->setText(c.aplicativoInicial);
        t.txtFuncaoFinal->setText("A");
        t.cmdConsultar->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        EXPECT_EQ(dialogos.mensagens[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos.mensagens[0].icone(), plat::vbExclamation);
        dialogos.limpa();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString(c.foco));
        // A refused query leaves the grid and totals as they were.
        EXPECT_EQ(t.lblTotalConexao->text(), "3") << "a refused query leaves the last result";
    }

    // Bounds that match nothing: the totals emptied, nothing to print or export.
    t.txtMatriculaInicial->setText("X");
    t.txtMatriculaFinal->setText("Y");
    t.txtFuncaoInicial->clear();
    t.txtFuncaoFinal->setText("ZZZZZZZZZZZZZZZ");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Não existe informação para os parâmetros informados.")}));
    EXPECT_FALSE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.lblTotalConexao->text(), "");
    EXPECT_EQ(t.lblTotalUsuario->text(), "");
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    EXPECT_FALSE(t.cmdGeraArq->isEnabled());
    EXPECT_TRUE(t.txtMatriculaInicial->hasFocus());
}

// An apostrophe typed into any of the four boxes becomes a blank once focus leaves the box.
TEST_F(frmConTabConTest, ApostrophesBecomeBlanksAndHostileBoundsStayText) {
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    for (QLineEdit* c : {t.txtMatriculaInicial, t.txtMatriculaFinal, t.txtFuncaoInicial, t.txtFuncaoFinal}) {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, "A'B");
        t.cmdFim->setFocus();
        EXPECT_EQ(c->text(), "A B") << c->objectName().toStdString();
    }
    // setText bypasses the typing path, yet the query still turns the apostrophes into blanks and
    // pads the bound to 15. The 11 characters stay 11, followed by four blanks.
    t.txtMatriculaInicial->setText("' OR '1'='1");
    t.txtMatriculaFinal->setText("ZZZZZZZZZZZZZZZ");
    t.txtFuncaoInicial->clear();
    t.txtFuncaoFinal->setText("\\';--");
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList()) << "no database error";
    EXPECT_EQ(t.txtMatriculaInicial->text(), pad("  OR  1 = 1", 15));
    // The bound now starts with a blank, which sorts before capital letters, so both users fall in
    // range. A backslash sorts after capital letters, so both applications do too.
    EXPECT_EQ(t.lblTotalUsuario->text(), "2");
}

// The third user gets one connection per report line, so the list needs two pages.
TEST_F(frmConTabConTest, ReportListsEachUserOnceAndBreaksPages) {
    // Enough connections of one user for two pages.
    const int porPagina = linhasPorPagina();
    for (int i = 0; i < porPagina; ++i)
        conecta("CARLA", QStringLiteral("APL%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), "10.0.0.5",
                "2024-03-01 10:00:00");
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    const auto p = paginas();
    ASSERT_EQ(p.size(), 2u);
    const QStringList& l = p[0];
    // Line one holds the title in its first 138 columns and the page number from column 138 on.
    EXPECT_EQ(l[0].left(138).trimmed(), QStringLiteral("VQ -1.1.5- Distribuidora Ação Ltda"));
    EXPECT_EQ(l[0].mid(138), QStringLiteral("PÁGINA :        1"));
    EXPECT_EQ(l[1].left(132).trimmed(), QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA"));
    const QString faixa = QString(15, ' ') + QStringLiteral(" ATÉ ZZZZZZZZZZZZZZZ");
    // The bounds line shows each range padded to 15, with three blanks between them.
    EXPECT_EQ(l[2], QStringLiteral("MATRÍCULA DE: ") + faixa + QString(3, ' ') + QStringLiteral("APLICATIVO DE: ") + faixa);
    EXPECT_EQ(l[3], QStringLiteral("MATRÍCULA       NOME") + QString(77, ' ') +
                        QStringLiteral("APLICATIVO      IP DA CONEXÃO   DATA ATUAL."));
    EXPECT_EQ(l[4], QStringLiteral("ANA             Ana Souza") + QString(72, ' ') +
                        QStringLiteral("ORV/VQ          10.0.0.7        05/03/2024 09:42"));
    // The user's further connections start at column 98.
    EXPECT_EQ(l[5], QString(97, ' ') + QStringLiteral("FAT/VQ          10.0.0.7        05/03/2024 08:10"));
    EXPECT_EQ(l[7].left(26), pad("CARLA", 16) + "Carla Dias");
    EXPECT_EQ(p[1][0].mid(138), QStringLiteral("PÁGINA :        2"));
    // The second page starts straight with continuation rows.
    EXPECT_TRUE(p[1][4].startsWith(QString(97, ' ') + "APL")) << "no user heading repeated on the new page";
    int impressas = 0;
    for (const QStringList& pagina : p)
        impressas += pagina.size() - 4;
    EXPECT_EQ(impressas, t.grdconsulta->Rows() - 1);
    EXPECT_TRUE(t.txtMatriculaInicial->hasFocus());
    EXPECT_TRUE(t.cmdGeraArq->isEnabled());
}

// The F2 lists hold distinct connected users that have a user row, and the distinct applications
// in use, in sorted order.
TEST_F(frmConTabConTest, F2ListsTheConnectedUsersAndTheApplicationsInUse) {
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    struct Caso {
        QLineEdit* caixa;
        QString titulo;
        QStringList codigos;
    };
    for (const Caso& c : {Caso{t.txtMatriculaInicial, QStringLiteral("Selecione uma Matrícula conectada"), {"ANA", "BRUNO"}},
                          Caso{t.txtMatriculaFinal, QStringLiteral("Selecione uma Matrícula conectada"), {"ANA", "BRUNO"}},
                          Caso{t.txtFuncaoInicial, QStringLiteral("Selecione um Aplicativo em uso"), {"FAT/VQ", "ORV/VQ"}},
                          Caso{t.txtFuncaoFinal, QStringLiteral("Selecione um Aplicativo em uso"), {"FAT/VQ", "ORV/VQ"}}}) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        const Consulta f2 = consultaF2(c.caixa);
        EXPECT_EQ(f2.titulo, c.titulo);
        EXPECT_EQ(f2.codigos, c.codigos);
    }
}

TEST_F(frmConTabConTest, TheGridIsExportedToAFile) {
    frmConTabCon t;
    ASSERT_TRUE(ativaJanela(&t));
    // Nothing queried yet: nothing to export.
    t.ExportaGrade();
    EXPECT_EQ(mensagens(), QStringList({"Dados insuficientes para gerar arquivo"}));

    t.cmdConsultar->click();
    t.cmdGeraArq->click();
    // The export window is reached through its static instance. It records the screen as its
    // origin and leaves that screen enabled.
    core::frmTabExpGrid* janela = core::frmTabExpGrid::instancia();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->origem(), &t);
    EXPECT_TRUE(t.isEnabled());

    const QString arquivo = pasta.filePath("conexoes.csv");
    dialogos.respondeArquivo(arquivo);
    janela->escolheArquivo();
    janela->chkDelimitar->setChecked(true);
    janela->txtDelimitador->setText(";");
    janela->cmdIncluir->click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1.
    const QString conteudo = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(conteudo.contains("ANA")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("10.0.0.9")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("05/03/2024 08:10")) << conteudo.toStdString();
    // The test deletes the export window itself once the file has been checked.
    delete janela;
}

} // namespace
