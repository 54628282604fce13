/*
 * Checks the grid export: conteudoExportacao turns a plat::Grade and an OpcoesExportacao
 * (delimited or not, separator, accents removed or kept) into single-byte text with CRLF line
 * ends, the same bytes plat::para1252 gives, and exportaGrade writes those bytes to a file or
 * refuses with a reason. Delimited output gets a leading sep= line when the name ends in .csv.
 * Fixed-width output pads or cuts each column to a width taken from its twips. A zero-width column
 * is left out of both layouts. The frmTabExpGrid window, opened by AbreExportacaoGrade on a screen
 * holding a grid, checks the choices, asks for the file through scripted dialogs and reports
 * failures as messages.
 */
#include "core/grade/ExportaGrade.h"
#include "core/aplicacao/mdiMain.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/frames/TelaBase.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Texto.h"
#include "support/BancoTeste.h"
#include "support/Janelas.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sched.h>

using namespace core;

namespace {

// Heading row, then rows: code left in column 0, a description left, a
// hidden sort key, a value right.
void preenche(plat::Grade& g) {
    g.setRows(3);
    g.setCols(4);
    // Widths are in twips. The 0 marks column 2, the sort key, which neither layout writes, so
    // Valor follows Descrição directly.
    const int larguras[] = {1000, 1500, 0, 1000};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, larguras[c]);
    const char* linhas[3][4] = {{"Código", "Descrição", "K", "Valor"},
                                {"00012", "Descrição", "Z", "1.234,56"},
                                {"00013", "ABC", "A", ""}};
    // 0 leaves a cell's alignment as the grid has it. 1 is a left-aligned class and 7 a
    // right-aligned one, as the expected outputs below show.
    const int alinhamentos[3][4] = {{0, 0, 0, 0}, {1, 1, 1, 7}, {1, 1, 1, 0}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c) {
            // setCellAlignment takes no coordinates, so the current row and column are moved to
            // the cell first.
            g.setRow(l);
            g.setCol(c);
            if (alinhamentos[l][c])
                g.setCellAlignment(alinhamentos[l][c]);
            g.setTextMatrix(l, c, QString::fromUtf8(linhas[l][c]));
        }
}

// Bytes are read as Latin-1 so that a byte prefix can be checked as text.
QString texto(const QByteArray& b) { return QString::fromLatin1(b); }

// In delimited output every written cell is followed by the separator. A left-aligned cell outside
// column 0 gets one leading blank, as in ' Descrição', while the heading and column 0 go as they
// are.
TEST(ExportaGrade, DelimitedAndFixedWidthLinesByCellClass) {
    plat::Grade g;
    preenche(g);
    OpcoesExportacao d{true, ";", false};
    EXPECT_EQ(conteudoExportacao(g, d, "/tmp/saida.csv"),
              QByteArray("sep=;\r\nC\xf3" "digo;Descri\xe7\xe3o;Valor;\r\n00012; Descri\xe7\xe3o;1.234,56;\r\n00013; ABC;;\r\n"));
    // The sep= line comes only for a .csv name; the same grid saved as .txt starts with the
    // heading.
    EXPECT_FALSE(texto(conteudoExportacao(g, d, "/tmp/saida.txt")).startsWith("sep="));

    d.semAcentos = true;
    // Only ' Descrição' in row 1 loses its accents; the heading's Código and Descrição keep
    // theirs.
    EXPECT_EQ(conteudoExportacao(g, d, "saida.txt"),
              QByteArray("C\xf3" "digo;Descri\xe7\xe3o;Valor;\r\n00012; Descricao;1.234,56;\r\n00013; ABC;;\r\n"))
        << "accents go except where cells are written as they are";

    // Fixed width: W = twips / 100 + 4, so 14 for 1000 twips and 19 for 1500.
    OpcoesExportacao f{false, "", false};
    const QByteArray fixo = conteudoExportacao(g, f, "saida.csv");
    const QList<QByteArray> linhas = fixo.split('\n');
    // All three lines end in \r\n, so splitting on \n leaves a fourth, empty piece after the last.
    ASSERT_EQ(linhas.size(), 4);
    // Heading cells are padded to W with no leading blank: Código's 6 characters plus 8 blanks
    // make 14, Descrição's 9 plus 10 make 19, and Valor's 5 plus 9 make 14.
    EXPECT_EQ(linhas[0], QByteArray("C\xf3" "digo        Descri\xe7\xe3o" "          Valor         \r"));
    const QByteArray b(30, ' ');
    // A left-aligned cell outside column 0 is one blank plus W characters, so ' Descrição' is 1 +
    // 9 + 10. The right-aligned value gets 6 blanks before its 8 characters to fill 14.
    EXPECT_EQ(linhas[1], "00012" + b.left(9) + " Descri\xe7\xe3o" + b.left(10) + b.left(6) + "1.234,56\r");
    EXPECT_EQ(linhas[2], "00013" + b.left(9) + " ABC" + b.left(16) + b.left(14) + "\r")
        << "an empty cell under a right-aligned row 1 is W blanks";
}

// With 100 twips W is 5. The empty heading row gives 10 blanks. Column 0 keeps the first five
// letters of ABCDEFGH with no leading blank, and the right-aligned column keeps the last five
// digits of 123456789.
TEST(ExportaGrade, LongTextsAreCutOnTheirSide) {
    plat::Grade g;
    g.setRows(2);
    g.setCols(2);
    g.setColWidth(0, 100);
    g.setColWidth(1, 100);
    g.setRow(1);
    g.setCol(1);
    g.setCellAlignment(7);
    g.setTextMatrix(1, 1, "123456789");
    // Only the column changes, so the alignment below goes to row 1, column 0.
    g.setCol(0);
    g.setCellAlignment(1);
    g.setTextMatrix(1, 0, "ABCDEFGH");
    EXPECT_EQ(conteudoExportacao(g, {false, "", false}, "x.txt"), QByteArray("          \r\nABCDE56789\r\n"));
}

// Texts of every length up to past the widest column, with a Latin-1 letter,
// two in a row, or a character outside Latin-1 at every place, each in four
// columns: as it is (column 0), right-aligned in 5 and 14 characters, and
// left-aligned in 5. Every line is what the rules give for that text, in both
// layouts, with and without accents; the last rows' texts end the grid's
// storage.
TEST(ExportaGrade, EveryTextLengthAndAccentPlaceInEveryCellClass) {
    // Each length adds its plain prefix plus four texts for every insert place from 0 to the
    // length. Lengths 0 to 19 therefore give 20 + 4 × 210 = 860 texts, and the grid has 861 rows.
    QStringList textos;
    const QString base = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int tamanho = 0; tamanho < 20; ++tamanho) {
        textos << base.left(tamanho);
        for (int onde = 0; onde <= tamanho; ++onde)
            for (const QString& letra : {QStringLiteral("é"), QStringLiteral("ÃÇ"), QStringLiteral("€"), QStringLiteral("\u0151")})
                textos << base.left(onde) + letra + base.mid(onde, tamanho - onde);
    }
    plat::Grade g;
    g.setRows(int(textos.size()) + 1);
    g.setCols(4);
    const int larguras[] = {1000, 100, 1000, 100};
    const int alinhamentos[] = {1, 7, 7, 1};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, larguras[c]);
    for (int l = 1; l <= textos.size(); ++l)
        for (int c = 0; c < 4; ++c) {
            g.setRow(l);
            g.setCol(c);
            g.setCellAlignment(alinhamentos[c]);
            g.setTextMatrix(l, c, textos[l - 1]);
        }
    for (const bool semAcentos : {false, true}) {
        // Row 0 is never filled, so the heading is four empty cells: ';;;;' when delimited and 14
        // + 5 + 14 + 5 = 38 blanks in fixed width.
        QByteArray delimitado = ";;;;\r\n", fixo = QByteArray(14 + 5 + 14 + 5, ' ') + "\r\n";
        for (const QString& t : textos) {
            QString sem = t;
            RemoveAcentos(sem);
            // b, for column 0, always keeps the accents. s is what the other columns write, with
            // accents removed only when semAcentos is set.
            const QByteArray b = plat::para1252(t), s = plat::para1252(semAcentos ? sem : t);
            delimitado += b + ";" + s + ";" + s + "; " + s + ";\r\n";
            // Widths count bytes after conversion: esquerda keeps the first w and pads on the
            // right, and direita keeps the last w and pads on the left.
            const auto esquerda = [](const QByteArray& x, int w) { return x.left(w) + QByteArray(std::max(0, w - int(x.size())), ' '); };
            const auto direita = [](const QByteArray& x, int w) { return QByteArray(std::max(0, w - int(x.size())), ' ') + x.right(w); };
            // The left-aligned column 3 gets its blank outside the 5 bytes it fills, just as the
            // delimited line gets '; '.
            fixo += esquerda(b, 14) + direita(s, 5) + direita(s, 14) + " " + esquerda(s, 5) + "\r\n";
        }
        EXPECT_EQ(conteudoExportacao(g, {true, ";", semAcentos}, "x.txt"), delimitado) << semAcentos;
        EXPECT_EQ(conteudoExportacao(g, {false, "", semAcentos}, "x.txt"), fixo) << semAcentos;
    }
}

// A grid large enough to be built in several pieces at once: every row of the
// file must be the row a three-row grid (heading, first row, that row) gives,
// in order, for texts in ASCII, in Latin-1, with characters outside it and
// with cells of every alignment; the written file holds the same bytes.
TEST(ExportaGrade, ALargeGridGivesTheSameRowsAsSmallOnesInOrder) {
    // Eight texts mix ASCII, Latin-1 letters, characters outside it, an empty text and leading or
    // trailing blanks. Six alignments, 0 meaning none set, cycle across rows and columns.
    const char* textos[] = {"Rua das Flores", "São João", "Ω e €", "", "1.234,56", "  lead", "ÇÃÕ ÉÊ Ü", "trailing  "};
    const int alinhamentos[] = {0, 1, 4, 7, 9, 3};
    const int linhas = 10'001, colunas = 5;
    // Column 0 names its row, so that every row's place in the file is checked.
    auto celula = [&](int l, int c) {
        // The marks around #l# keep #1# from matching inside #11#. Other cells pick a text by (l*7
        // + c*3) mod 8 and append l mod 97, so cell (1, 1) is textos[10 mod 8], 'Ω e €', followed
        // by 1.
        return l == 0 ? QStringLiteral("Col%1").arg(c)
                      : c == 0 ? QStringLiteral("#%1#").arg(l) : QString::fromUtf8(textos[(l * 7 + c * 3) % 8]) + QString::number(l % 97);
    };
    auto alinhamento = [&](int l, int c) { return l == 0 ? 0 : alinhamentos[(l + c * 5) % 6]; };
    // monta builds a grid from the listed original row numbers, so a row keeps the same texts and
    // alignments whether it sits in the large grid or in a three-row one.
    auto monta = [&](plat::Grade& g, const std::vector<int>& quais) {
        g.setRows(int(quais.size()));
        g.setCols(colunas);
        for (int c = 0; c < colunas; ++c)
            g.setColWidth(c, c == 3 ? 0 : 800 + 300 * c);
        for (int i = 0; i < int(quais.size()); ++i)
            for (int c = 0; c < colunas; ++c) {
                g.setRow(i);
                g.setCol(c);
                if (alinhamento(quais[size_t(i)], c))
                    g.setCellAlignment(alinhamento(quais[size_t(i)], c));
                g.setTextMatrix(i, c, celula(quais[size_t(i)], c));
            }
    };
    std::vector<int> todas(linhas);
    for (int l = 0; l < linhas; ++l)
        todas[size_t(l)] = l;
    plat::Grade grande;
    monta(grande, todas);
    QTemporaryDir pasta;
    // There are three option sets: ';'-delimited, fixed width, and ','-delimited with accents
    // removed.
    for (const OpcoesExportacao& o : {OpcoesExportacao{true, ";", false}, OpcoesExportacao{false, "", false}, OpcoesExportacao{true, ",", true}}) {
        const QByteArray tudo = conteudoExportacao(grande, o, "saida.csv");
        const QList<QByteArray> partes = tudo.split('\n');
        // The .csv name gives delimited output a sep= line before the heading, which shifts every
        // row's piece by one.
        const int cabecalho = o.delimitado ? 1 : 0;
        // There is one piece per row, plus one for sep= when present and the empty piece after the
        // final \r\n.
        ASSERT_EQ(partes.size(), linhas + cabecalho + 1);
        for (int l = 1; l < linhas; ++l)
            ASSERT_TRUE(partes[l + cabecalho].contains(QStringLiteral("#%1#").arg(l).toLatin1())) << "row " << l;
        // Whole rows compared around the pieces' edges and through the grid.
        for (int l = 1; l < linhas; ++l) {
            // The rows kept are those with l mod 4096 at 0, 1, 2, 4094 or 4095, plus every
            // multiple of 211. Examples are 211, 4094 to 4098 and 8190 to 8194.
            if (l % 4096 > 2 && l % 4096 < 4094 && l % 211 != 0)
                continue;
            plat::Grade pequena;
            // Row 1 is kept in the small grid because, as the first test's message says, a
            // right-aligned row 1 decides how an empty cell below it is written.
            monta(pequena, {0, 1, l});
            const QList<QByteArray> esperadas = conteudoExportacao(pequena, o, "saida.csv").split('\n');
            // In the small grid row l is the third row, so its line is piece 2, shifted by the
            // sep= line.
            ASSERT_EQ(partes[l + cabecalho], esperadas[2 + cabecalho]) << "row " << l;
        }
        const QString arquivo = pasta.filePath("saida.csv");
        // The written file must hold exactly the bytes conteudoExportacao returned. A null error
        // pointer is passed because no reason is read.
        ASSERT_TRUE(exportaGrade(grande, o, arquivo, nullptr));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), tudo);
        f.close();
        // On one processor the pieces are built one after the other in one buffer.
        cpu_set_t antes, um;
        ASSERT_EQ(sched_getaffinity(0, sizeof(antes), &antes), 0);
        CPU_ZERO(&um);
        CPU_SET(sched_getcpu(), &um);
        ASSERT_EQ(sched_setaffinity(0, sizeof(um), &um), 0);
        const QByteArray sozinho = conteudoExportacao(grande, o, "saida.csv");
        // This write replaces the file from the earlier write, and the read below checks the
        // replaced content.
        const bool escrito = exportaGrade(grande, o, arquivo, nullptr);
        sched_setaffinity(0, sizeof(antes), &antes);
        EXPECT_EQ(sozinho, tudo);
        ASSERT_TRUE(escrito);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), tudo);
    }
}

TEST(ExportaGrade, WindowWritesTheCallersGridAndReportsFailures) {
    plat::DialogosRoteirizados dlg;
    QTemporaryDir pasta;
    TelaBase origem({"frmConsulta", "Consulta", "", 6000, 4000});
    auto* g = new plat::Grade;
    origem.coloca(g, "grdconsulta", 0, 0, 5000, 3000, "");
    // A grid with only a heading row is refused with a message and opens no window.
    g->setRows(1);
    AbreExportacaoGrade(&origem);
    EXPECT_EQ(dlg.textos(), QStringList({"Dados insuficientes para gerar arquivo"}));
    EXPECT_EQ(frmTabExpGrid::instancia(), nullptr);

    preenche(*g);
    AbreExportacaoGrade(&origem);
    frmTabExpGrid* w = frmTabExpGrid::instancia();
    ASSERT_NE(w, nullptr);
    // The calling screen stays enabled while the window is open, and Incluir waits until a file is
    // chosen.
    EXPECT_TRUE(origem.isEnabled());
    EXPECT_FALSE(w->cmdIncluir->isEnabled());

    const QString arq = pasta.filePath("saida.csv");
    // escolheArquivo asks for the file through the scripted dialog, which answers with arq.
    dlg.respondeArquivo(arq);
    w->escolheArquivo();
    ASSERT_TRUE(w->cmdIncluir->isEnabled());
    ASSERT_EQ(dlg.pedidos.size(), 1u);
    EXPECT_EQ(dlg.pedidos[0].filtro, "Todos os Arquivos (*.*);;Arquivos Texto(*.txt);;Arquivos de Troca de Dados(*.csv)");
    EXPECT_EQ(dlg.pedidos[0].filtroSelecionado, "Arquivos Texto(*.txt)");
    // Delimiting checked with an empty separator is refused before anything is written, and Fim
    // stays usable.
    w->chkDelimitar->setChecked(true);
    w->cmdIncluir->click();
    EXPECT_EQ(dlg.textos().last(), "Simbolo delimitador deverá ser informado");
    EXPECT_FALSE(QFile::exists(arq));
    EXPECT_TRUE(w->cmdFim->isEnabled());

    w->txtDelimitador->setText(";");
    w->cmdIncluir->click();
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("sep=;\r\n"));
    f.close();
    EXPECT_FALSE(w->cmdIncluir->isEnabled()) << "a new export needs the file chosen again";
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"saida.csv"}) << "nothing is left beside it";

    // A file replaced keeps who may read it.
    QFile::setPermissions(arq, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    dlg.respondeArquivo(arq);
    w->escolheArquivo();
    w->cmdIncluir->click();
    // The owner-only permissions set above survive the replace: no group or other read bit comes
    // back.
    EXPECT_EQ(QFile::permissions(arq) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"saida.csv"});

    // A folder that does not exist: the failure is told, the old file stays.
    dlg.respondeArquivo(pasta.filePath("nao/existe.txt"));
    w->escolheArquivo();
    const int antes = dlg.textos().size();
    w->cmdIncluir->click();
    // Exactly one message is added, and Limpar stays enabled for another try.
    ASSERT_EQ(dlg.textos().size(), antes + 1);
    EXPECT_TRUE(dlg.textos().last().startsWith("Não foi possível gravar o arquivo "));
    EXPECT_TRUE(w->cmdLimpar->isEnabled());

    // A second screen does not rebind the open window.
    TelaBase outra({"frmOutra", "Outra", "", 6000, 4000});
    auto* g2 = new plat::Grade;
    outra.coloca(g2, "grdconsulta", 0, 0, 5000, 3000, "");
    preenche(*g2);
    AbreExportacaoGrade(&outra);
    EXPECT_EQ(frmTabExpGrid::instancia()->origem(), &origem);
    // The window is deleted by hand so that no window is left open when another test calls
    // AbreExportacaoGrade and checks instancia().
    delete w;
}

TEST(ExportaGrade, WindowOpensASixthOfTheFreeRoomFromTheMainWindowsCorner) {
    plat::DialogosRoteirizados dlg;
    plat::defineTamanhoTela(QSize(1280, 1024));
    mdiMain principal(false);
    principal.aoFechar = [] {};
    principal.resize(1200, 900);
    principal.show();
    auto* origem = new TelaBase({"frmConsulta", "Consulta", "", 6000, 4000});
    auto* g = new plat::Grade;
    origem->coloca(g, "grdconsulta", 0, 0, 5000, 3000, "");
    preenche(*g);
    principal.area()->addSubWindow(origem)->show();
    AbreExportacaoGrade(origem);
    frmTabExpGrid* w = frmTabExpGrid::instancia();
    ASSERT_NE(w, nullptr);
    // The position checked is that of the window's parent widget, not of the window itself.
    const QWidget* j = w->parentWidget();
    // A parent frame 600 pixels wide, for instance, would sit at x = (1280 - 600) / 6 = 113.
    EXPECT_EQ(j->pos(), QPoint((1280 - j->width()) / 6, (1024 - j->height()) / 6));
    // An empty size puts the screen size back so later tests do not see 1280x1024.
    plat::defineTamanhoTela(QSize());
    delete w;
}

// arquivo, pasta, dialogos, mensagens, valor and emOutroProcesso used below all come from
// teste::BancoTeste.
class ExportaSobreBanco : public teste::BancoTeste {};

// "Gera Arquivo" named as the open database, or as a file of the engine beside
// it: the box names the file, the window keeps the name chosen before, and
// the database keeps every row for this station and for another process.
TEST_F(ExportaSobreBanco, AnExportNamedAsTheOpenDatabaseLeavesItWholeForAnotherProcess) {
    executa(QStringLiteral("CREATE TABLE Registros (Chave INTEGER PRIMARY KEY, Texto TEXT)"));
    // There are 500 rows. As text, 'linha 99' sorts after 'linha 500', so it is the MAX the other
    // process reads at the end.
    executa(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                           "INSERT INTO Registros SELECT i, 'linha ' || i FROM n"));
    const QString simbolico = pasta.filePath(QStringLiteral("atalho.txt"));
    // The link is named like an ordinary text file but points at the open database.
    ASSERT_TRUE(QFile::link(arquivo, simbolico));

    TelaBase origem({"frmConsulta", "Consulta", "", 6000, 4000});
    auto* g = new plat::Grade;
    origem.coloca(g, "grdconsulta", 0, 0, 5000, 3000, "");
    preenche(*g);
    AbreExportacaoGrade(&origem);
    frmTabExpGrid* w = frmTabExpGrid::instancia();
    ASSERT_NE(w, nullptr);
    const QString valido = pasta.filePath(QStringLiteral("saida.txt"));
    dialogos.respondeArquivo(valido);
    w->escolheArquivo();
    ASSERT_TRUE(w->cmdIncluir->isEnabled());

    // The three names are the database itself, its -wal companion and the link to it.
    for (const QString& nome : {arquivo, arquivo + QStringLiteral("-wal"), simbolico}) {
        SCOPED_TRACE(nome.toStdString());
        QString motivo;
        // arquivoDoBanco must recognise each name and give the reason that both the window and the
        // writer then repeat.
        ASSERT_TRUE(plat::arquivoDoBanco(nome, &motivo));
        dialogos.respondeArquivo(nome);
        w->escolheArquivo();
        EXPECT_EQ(mensagens(), QStringList{motivo});
        EXPECT_EQ(w->txtArqLog->text(), valido) << "the name chosen before stays";
        EXPECT_TRUE(w->cmdIncluir->isEnabled());
        // The writer itself refuses it too, whoever calls it.
        QString erro;
        EXPECT_FALSE(exportaGrade(*g, {true, ";", false}, nome, &erro));
        EXPECT_EQ(erro, motivo);
    }
    // After the refusals, the earlier valid name still exports, with no message.
    w->cmdIncluir->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(QFile::exists(valido));
    delete w;

    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Registros")), QStringLiteral("500"));
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(emOutroProcesso(QStringLiteral("SELECT COUNT(*), MAX(Texto) FROM Registros")), QStringLiteral("500|linha 99"));
    EXPECT_EQ(QFileInfo(simbolico).symLinkTarget(), QFileInfo(arquivo).absoluteFilePath());
    // The link still points at the database. The only files matching the patterns are the link,
    // the export, and the database with its -shm and -wal.
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.txt*"), QStringLiteral("teste.db*")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("atalho.txt"), QStringLiteral("saida.txt"), QStringLiteral("teste.db"),
                           QStringLiteral("teste.db-shm"), QStringLiteral("teste.db-wal")}))
        << "nothing was written beside the database";
}

// The file box's hint shows on the status line as it takes the focus.
TEST(ExportaGrade, TheFileBoxShowsItsHint) {
    plat::DialogosRoteirizados dlg;
    TelaBase origem({"frmConsulta", "Consulta", "", 6000, 4000});
    auto* g = new plat::Grade;
    origem.coloca(g, "grdconsulta", 0, 0, 5000, 3000, "");
    preenche(*g);
    AbreExportacaoGrade(&origem);
    // The unique_ptr owns the window, so it is deleted even when an assertion below returns early.
    std::unique_ptr<frmTabExpGrid> w(frmTabExpGrid::instancia());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ativaJanela(w.get()));
    // The delimiter box takes the focus first so that entering the file box is a real focus
    // change; ativaJanela above lets setFocus take effect.
    w->txtDelimitador->setFocus();
    ASSERT_TRUE(esperaAte([&] { return w->txtDelimitador->hasFocus(); }));
    w->txtArqLog->setFocus();
    ASSERT_TRUE(esperaAte([&] { return w->txtArqLog->hasFocus(); }));
    EXPECT_EQ(w->lblComentario->text(),
              QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."));
}

} // namespace
