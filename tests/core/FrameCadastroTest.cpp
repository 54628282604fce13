/*
 * Tests the record-screen frame through TelaTipos, a screen that only builds its boxes and hands a
 * Declaracao (table, fixed and typed key parts, fields, audit columns, grid columns) to
 * montaCadastro. The frame then lists, steps, inserts, changes and deletes on its own. The fixture
 * creates TIPOTESTE, the grouped-key TIPOGRUPO and USOTESTE, whose foreign key blocks deletes.
 * Helpers insert padded rows, spell the enabled write buttons as a short code, and read a stored
 * row back with its audit columns. Each test drives the screen through clicks and Enter, then
 * checks boxes, buttons, focus, dialogs and the rows stored.
 */
#include "core/frames/FrameCadastro.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using core::FrameCadastro;
using teste::informa;
using teste::pad;

namespace {

// A table of kinds per company, kept by a record screen that declares
// nothing but its record: every statement it runs is the frame's own.
class TelaTipos : public FrameCadastro {
public:
    using Ajuste = std::function<void(Declaracao&)>;

    // Builds the boxes first, then the declaration that points at them. The optional ajuste edits
    // the finished default declaration just before montaCadastro, so a test can swap the table,
    // add key parts or clear fields. botoes defaults to the full seven-button row.
    explicit TelaTipos(const Ajuste& ajuste = {}, std::vector<BotaoLinha> botoes = linhaCompleta())
        : FrameCadastro({"frmTesteTipos", "Tipos de Teste", "", 9000, 7000}) {
        // A group the key starts with where a test declares it so.
        txtGrupo = caixa("txtGrupo", 7000, 120, 600, 285, "Grupo");
        lblCodigo = rotulo("Tipo", 120, 120, 1000, 240);
        // The box's object name keeps the accented spelling while the member is txtCodigo; the
        // tests reach it only through the member.
        txtCodigo = caixa("txtCódigo", 120, 360, 600, 285, "Tipo");
        txtNome = caixa("txtNome", 840, 360, 6000, 285, "Nome");
        chkInativa = marca("chkInativa", "Inativa", 7000, 360, 1500, 285, "");
        colocaBotoes(6000, 450, botoes);
        colocaGrade(120, 840, 8700, 5000);

        Declaracao d;
        d.tabela = "TIPOTESTE";
        // The company is a key part with no box. Rows of another company are neither listed nor
        // loaded: a code that exists only for company 02 is offered for inclusion.
        d.chaveFixa = {empresaLogada()};
        ParteChave codigo;
        codigo.controle = txtCodigo;
        codigo.rotulo = lblCodigo;
        codigo.coluna = "CODIGO";
        // The width caps the box at 2 characters and pads what is typed with blanks on the right:
        // "7" is read as "7 ", and maxLength is checked to be 2.
        codigo.largura = 2;
        codigo.mensagemBranco = "Tipo em branco";
        codigo.recarregaGrade = true;
        d.chave = {codigo};
        CampoDados nome;
        nome.controle = txtNome;
        nome.coluna = "NOME";
        nome.largura = 20;
        CampoDados inativa;
        inativa.controle = chkInativa;
        inativa.coluna = "INATIVA";
        inativa.largura = 1;
        d.campos = {nome, inativa};
        // Audit columns written on insert and change: the tests find today's date here and the
        // session's gMatricula in MATRATUAL ("ADMIN", then "OUTRO" after it is changed).
        d.colunaData = "DATAATUAL";
        d.colunaMatricula = "MATRATUAL";
        // The code cell comes straight from CODIGO; the name goes through aparado, and the tests
        // expect it without its padding blanks ("D água", not 20 characters).
        d.colunas = {{.titulos = {"Tipo"}, .campo = "CODIGO"}, {.titulos = {"Nome"}, .valor = aparado("NOME")}};
        if (ajuste)
            ajuste(d);
        // The declaration is moved into the frame. The last test shows montaCadastro throwing
        // core::ErroDeclaracao when a declared button needs a statement the declaration cannot
        // make.
        montaCadastro(std::move(d));
    }

    // The seven buttons in tab order, each 1200 wide and 1260 apart (120, 1380, 2640, …); the
    // order here is the focus chain the first test checks.
    static std::vector<BotaoLinha> linhaCompleta() {
        return {{Botao::Anterior, 120, 1200},      {Botao::Proximo, 1380, 1200}, {Botao::Incluir, 2640, 1200, "Incluir"},
                {Botao::Excluir, 3900, 1200, "Excluir"}, {Botao::Alterar, 5160, 1200, "Alterar"}, {Botao::Limpar, 6420, 1200},
                {Botao::Fim, 7680, 1200}};
    }

    QLabel* lblCodigo;
    QLineEdit* txtGrupo;
    QLineEdit* txtCodigo;
    QLineEdit* txtNome;
    QCheckBox* chkInativa;

protected:
    // The grid's statement: only the logged company's rows, by code. This is why company 02's rows
    // never show.
    QString sqlGrade() const override {
        return "SELECT CODIGO, NOME FROM TIPOTESTE WHERE CODIGOEMP = " + core::literalEmpresa() + " ORDER BY CODIGO";
    }
};

// The key starts with a group in the table TIPOGRUPO.
void comGrupo(FrameCadastro::Declaracao& d) {
    // The key becomes (company, group, code) on TIPOGRUPO: the group part is put in front of the
    // code part declared by TelaTipos.
    d.tabela = "TIPOGRUPO";
    FrameCadastro::ParteChave grupo;
    // The declaration holds boxes only through its parts, so the group box is found by object name
    // under the code box's parent.
    grupo.controle = d.chave[0].controle->parentWidget()->findChild<QLineEdit*>("txtGrupo");
    grupo.coluna = "GRUPO";
    grupo.largura = 2;
    // A number zero-filled on the left, stepping from 00 to 99.
    grupo.preenche = [](const QString& t) { return ("00" + t.trimmed()).right(2); };
    // Wrap values of the group: a step past the last row puts "99" here, a step before the first
    // puts "00"; the preenche above turns "1" into "01" and blank into "00".
    grupo.alta = "99";
    grupo.baixa = "00";
    grupo.mensagemBranco = "Grupo em branco";
    d.chave.insert(d.chave.begin(), grupo);
}

// A group and a code typed (no Enter), then Anterior or Próximo: the
// record whose group and code make `para` is loaded.
struct PassoGrupo {
    const char* grupo;
    const char* codigo;
    bool anterior;
    const char* para;
};
// Types both boxes without Enter, steps once, and identifies the loaded row by its name, which the
// inserts make group plus code.
void anda(TelaTipos& t, const PassoGrupo& p) {
    t.txtGrupo->setText(QString::fromLatin1(p.grupo));
    t.txtCodigo->setText(QString::fromLatin1(p.codigo));
    (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
    EXPECT_EQ(t.txtNome->text(), QString::fromLatin1(p.para)) << p.grupo << "/" << p.codigo << (p.anterior ? " Anterior" : " Próximo");
}

class FrameCadastroTest : public teste::TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // COLLATE RTRIM makes "7" and "7 " compare equal, so padded and unpadded codes meet. The
        // key includes CODIGOEMP, so two companies may hold the same code.
        executa("CREATE TABLE TIPOTESTE (CODIGOEMP CHAR(2) COLLATE RTRIM, CODIGO CHAR(2) COLLATE RTRIM, "
                "NOME CHAR(20) COLLATE RTRIM, INATIVA CHAR(1), DATAATUAL TEXT, MATRATUAL CHAR(15) COLLATE RTRIM, "
                "PRIMARY KEY (CODIGOEMP, CODIGO))");
        // Rows elsewhere that refer to a kind keep it from being deleted.
        executa("CREATE TABLE TIPOGRUPO (CODIGOEMP CHAR(2) COLLATE RTRIM, GRUPO CHAR(2) COLLATE RTRIM, "
                "CODIGO CHAR(2) COLLATE RTRIM, NOME CHAR(20) COLLATE RTRIM, INATIVA CHAR(1), DATAATUAL TEXT, "
                "MATRATUAL CHAR(15) COLLATE RTRIM, PRIMARY KEY (CODIGOEMP, GRUPO, CODIGO))");
        // The foreign key refers to the company and code together; one row here is enough to make
        // deleting that kind fail.
        executa("CREATE TABLE USOTESTE (CODIGOEMP CHAR(2) COLLATE RTRIM, CODIGO CHAR(2) COLLATE RTRIM, "
                "FOREIGN KEY (CODIGOEMP, CODIGO) REFERENCES TIPOTESTE (CODIGOEMP, CODIGO))");
    }
    // Pads code and name the way the screen stores them (2 and 20), INATIVA 'N', no audit columns.
    // registro therefore shows empty matrícula and date for rows made here.
    void tipo(const char* empresa, const char* codigo, const char* nome) {
        executa(QString("INSERT INTO TIPOTESTE (CODIGOEMP, CODIGO, NOME, INATIVA) VALUES ('%1', '%2', '%3', 'N')")
                    .arg(empresa, pad(codigo, 2), pad(QString::fromUtf8(nome), 20)));
    }
    // Incluir, Alterar, Excluir as enabled.
    static QString acoes(const TelaTipos& t) {
        // One letter per write button, "-" when disabled: "I--" a new key that can only be
        // included, "-AE" a loaded record, "---" nothing armed.
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
    // The four buttons every test expects enabled again after any action, whether it succeeded or
    // was refused.
    static bool padraoHabilitado(const TelaTipos& t) {
        return t.cmdLimpar->isEnabled() && t.cmdFim->isEnabled() && t.cmdAnterior->isEnabled() && t.cmdProximo->isEnabled();
    }
    // NOME|INATIVA|MATRATUAL|written today (1) of a company's row.
    QString registro(const char* empresa) {
        // The last field is 1 when DATAATUAL falls on today's local date and empty when it is
        // NULL, e.g. "D água…|S|ADMIN…|1".
        return valor(QString("SELECT NOME || '|' || INATIVA || '|' || ifnull(MATRATUAL, '') || '|' || "
                             "ifnull(date(DATAATUAL) = date('now', 'localtime'), '') FROM TIPOTESTE WHERE CODIGOEMP = '%1'")
                         .arg(empresa));
    }
};

// Names, captions and tab order come from linhaCompleta; the boxes' maxLength comes from the
// declared widths.
TEST_F(FrameCadastroTest, ButtonRowAndBoxesComeFromTheDeclaration) {
    TelaTipos t;
    const struct {
        QPushButton* botao;
        const char* nome;
        const char* legenda;
        const char* dica;
    } botoes[] = {
        {t.cmdAnterior, "cmdAnterior", "A&nterior", "Exibir o registro anterior"},
        {t.cmdProximo, "cmdPróximo", "&Próximo", "Exibir o próximo registro"},
        {t.cmdIncluir, "cmdIncluir", "&Incluir", "Incluir"},
        {t.cmdExcluir, "cmdExcluir", "&Excluir", "Excluir"},
        {t.cmdAlterar, "cmdAlterar", "&Alterar", "Alterar"},
        {t.cmdLimpar, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento"},
        {t.cmdFim, "cmdFim", "&Fim", "Terminar a execução do programa"},
    };
    QWidget* anterior = t.chkInativa;
    for (const auto& b : botoes) {
        ASSERT_NE(b.botao, nullptr) << b.nome;
        EXPECT_EQ(b.botao->objectName(), QString::fromUtf8(b.nome));
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(t.findChild<QPushButton*>(QString::fromUtf8(b.nome)), b.botao);
        // The focus chain runs from the last box, chkInativa, through each button in declared
        // order.
        EXPECT_EQ(anterior->nextInFocusChain(), b.botao) << b.nome << ": the row is in tab order";
        anterior = b.botao;
    }
    EXPECT_EQ(t.findChild<plat::Grade*>("grdconsulta"), t.grdconsulta);
    EXPECT_EQ(t.txtCodigo->maxLength(), 2);
    EXPECT_EQ(t.txtNome->maxLength(), 20);
}

TEST_F(FrameCadastroTest, InsertsAndChangesTheRecordWithItsAuditColumns) {
    tipo("02", "7", "De outra empresa");
    TelaTipos t;
    ASSERT_TRUE(ativaJanela(&t));
    // Only company 02 has a row, and the grid lists company 01.
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), "") << "the other company's rows are not listed";

    informa(t.txtCodigo, "7");
    // informa ends the typing and the key box pads to its width.
    EXPECT_EQ(t.txtCodigo->text(), "7 ");
    EXPECT_EQ(acoes(t), "I--") << "the other company's row is no record of this one";
    // The stored row expects a blank where the apostrophe was typed.
    t.txtNome->setText("D'água");
    t.chkInativa->setChecked(true);
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(registro("01"), pad("D água", 20) + "|S|" + pad("ADMIN", 15) + "|1");
    EXPECT_EQ(t.grdconsulta->TextMatrix(1, 1), "D água");
    EXPECT_TRUE(t.txtCodigo->hasFocus());
    EXPECT_TRUE(padraoHabilitado(t));

    // A new matrícula and a NULL date make the change prove it rewrote both audit columns: "OUTRO"
    // and "1" come from this change alone.
    core::gMatricula = pad("OUTRO", 15);
    executa("UPDATE TIPOTESTE SET DATAATUAL = NULL");
    informa(t.txtCodigo, "7");
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_TRUE(t.chkInativa->isChecked()) << "the record is loaded";
    t.txtNome->setText("Seco");
    t.chkInativa->setChecked(false);
    t.cmdAlterar->click();
    EXPECT_EQ(registro("01"), pad("Seco", 20) + "|N|" + pad("OUTRO", 15) + "|1");
    // Company 02's row under the same code keeps no matrícula and no date.
    EXPECT_EQ(registro("02"), pad("De outra empresa", 20) + "|N||") << "the same code of another company is left alone";
}

TEST_F(FrameCadastroTest, DeleteRefusedByRelatedRowsKeepsTheRecord) {
    tipo("01", "1", "Usado");
    tipo("01", "2", "Livre");
    // The code is stored padded so it matches the CHAR key of TIPOTESTE.
    executa("INSERT INTO USOTESTE VALUES ('01', '1 ')");
    TelaTipos t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* codigo;
        const char* mensagem; // empty: deleted
        int restam;
    } casos[] = {{"1", "Registro não pode ser excluído, há registros associados a ele", 2}, {"2", "", 1}};
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCodigo, c.codigo);
        ASSERT_EQ(acoes(t), "-AE") << c.codigo;
        t.cmdExcluir->click();
        EXPECT_EQ(dialogos.textos(), *c.mensagem ? QStringList({QString::fromUtf8(c.mensagem)}) : QStringList()) << c.codigo;
        EXPECT_EQ(conta("SELECT count(*) FROM TIPOTESTE"), c.restam) << c.codigo;
        // Neither a refused nor a completed delete may leave a transaction open.
        EXPECT_FALSE(core::gBancoDados().inTransaction());
        EXPECT_TRUE(t.txtCodigo->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
        // After a delete nothing is armed until a key is entered again.
        EXPECT_EQ(acoes(t), "---");
    }
}

TEST_F(FrameCadastroTest, AnteriorAndProximoWrapAroundWithinTheCompany) {
    TelaTipos t;
    ASSERT_TRUE(ativaJanela(&t));
    // Empty table: Anterior writes the high wrap value "ZZ" and, with nothing to load, it stays;
    // Próximo writes the low one, two blanks.
    t.cmdAnterior->click();
    EXPECT_EQ(t.txtCodigo->text(), "ZZ") << "empty table: the wrap value stays";
    t.cmdProximo->click();
    EXPECT_EQ(t.txtCodigo->text(), "  ");

    tipo("01", "10", "Dez");
    tipo("01", "5", "Cinco");
    tipo("01", "B", "Bê");
    // Company 02's rows sort before and after every company 01 code, so a step that left the
    // company would land on them.
    tipo("02", "0", "Outra empresa, antes");
    tipo("02", "Z", "Outra empresa, depois");
    const struct {
        const char* de;
        bool anterior;
        const char* para;
    } passos[] = {{"", false, "10"}, {"10", false, "5"}, {"5", false, "B"}, {"B", false, "10"},
                  {"10", true, "B"}, {"B", true, "5"},   {"7", true, "5"},  {"'", true, "B"}};
    // Codes order as text: "10" < "5" < "B". From "" the next is "10"; after "B" it wraps to "10".
    // From "7", which has no row, the previous is "5"; "'" sorts below every code, so its previous
    // wraps to "B".
    for (const auto& p : passos) {
        t.txtCodigo->setText(QString::fromLatin1(p.de));
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigo->text().trimmed(), p.para) << p.de << (p.anterior ? " Anterior" : " Próximo");
        // A step loads the record but arms nothing; the write buttons wait for Enter.
        EXPECT_EQ(acoes(t), "---") << "armed only after Enter";
        EXPECT_TRUE(t.txtCodigo->hasFocus());
    }
    // The last step loaded B's record, name included.
    EXPECT_EQ(t.txtNome->text(), "Bê");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(FrameCadastroTest, AStepRunsOverTheWholeKeyOfSeveralBoxes) {
    const char* linhas[][3] = {{"01", "01", "B"}, {"01", "02", "A"}, {"01", "01", "A"}, {"02", "01", "C"}};
    for (const auto& l : linhas)
        executa(QString("INSERT INTO TIPOGRUPO (CODIGOEMP, GRUPO, CODIGO, NOME) VALUES ('%1', '%2', '%3', '%2%3')")
                    .arg(l[0], l[1], pad(l[2], 2)));
    // The company 01 rows in key order are 01A, 01B, 02A; the 02/01C row belongs to another
    // company.
    TelaTipos t(comGrupo);
    ASSERT_TRUE(ativaJanela(&t));
    // The typed group is filled before comparing, so "1"/"A" is key 01A, whose next is 01B.
    // "02"/"A" wraps to 01A; previous of "01"/"A" wraps to 02A; "2"/"A" previous is 01B.
    const PassoGrupo passos[] = {{"", "", false, "01A"}, {"1", "A", false, "01B"}, {"01", "B", false, "02A"}, {"02", "A", false, "01A"},
                                 {"01", "A", true, "02A"}, {"2", "A", true, "01B"}};
    for (const PassoGrupo& p : passos) {
        anda(t, p);
        // The whole loaded key is written back padded, e.g. "01A ".
        EXPECT_EQ(t.txtGrupo->text() + t.txtCodigo->text(), pad(p.para, 4)) << "the loaded key is shown";
    }
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(FrameCadastroTest, AKeyBoxThatDoesNotStepIsLeftOutOfTheStepKey) {
    // One row per group: the row a step loads is the group's only one.
    const char* linhas[][2] = {{"01", "B"}, {"02", "A"}, {"03", "A"}};
    for (const auto& l : linhas)
        executa(QString("INSERT INTO TIPOGRUPO (CODIGOEMP, GRUPO, CODIGO, NOME) VALUES ('01', '%1', '%2', '%1%2')").arg(l[0], pad(l[1], 2)));
    TelaTipos t([](FrameCadastro::Declaracao& d) {
        comGrupo(d);
        // chave[1] is the code, since comGrupo put the group at position 0; only the group now
        // steps.
        d.chave[1].navega = false;
    });
    ASSERT_TRUE(ativaJanela(&t));
    // Over the whole key each step would load another row.
    const PassoGrupo passos[] = {{"01", "A", false, "02A"}, {"03", "Z", true, "02A"}, {"01", "X", true, "03A"}};
    // "01" next loads group 02's row whatever code is typed. "03" previous loads 02. "01" previous
    // wraps to the last group, 03.
    for (const PassoGrupo& p : passos)
        anda(t, p);
    // With nothing to step to, the wrap value goes into the group alone.
    executa("DELETE FROM TIPOGRUPO");
    t.txtCodigo->setText("X");
    t.cmdAnterior->click();
    EXPECT_EQ(t.txtGrupo->text() + "|" + t.txtCodigo->text(), "99|X");
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(FrameCadastroTest, AKeyBoxsDescriptionIsEmptiedAsItsCheckStarts) {
    QLabel* descricao = nullptr;
    TelaTipos t([&descricao](FrameCadastro::Declaracao& d) {
        // Parented to the screen's widget, so it is destroyed with the screen.
        descricao = new QLabel(d.chave[0].controle->parentWidget());
        d.chave[0].descricao = descricao;
        // Codes starting with 9 are refused; an accepted one shows itself.
        d.chave[0].confere = [&descricao, caixa = d.chave[0].controle](const QString&) {
            const QString codigo = FrameCadastro::textoDe(caixa);
            if (codigo.startsWith('9'))
                return false;
            descricao->setText("Tipo " + codigo);
            return true;
        };
    });
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* codigo;
        const char* mostra;
    } casos[] = {{"", ""}, {"9", ""}, {"1", "Tipo 1 "}};
    for (const auto& c : casos) {
        descricao->setText("do anterior");
        informa(t.txtCodigo, c.codigo);
        EXPECT_EQ(descricao->text(), QString(c.mostra)) << c.codigo;
    }
}

TEST_F(FrameCadastroTest, LockedRowShowsTheLockMessageAndTheScreenGoesOn) {
    tipo("01", "1", "Um");
    // A delete lock message different from the change one lets each case show which message its
    // action used.
    TelaTipos t([](FrameCadastro::Declaracao& d) { d.mensagemBloqueioExclusao = core::kMsgRegistroBloqueado + "."; });
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        QPushButton* botao;
        QString mensagem;
    } casos[] = {{t.cmdAlterar, core::kMsgRegistroBloqueado}, {t.cmdExcluir, core::kMsgRegistroBloqueado + "."}};
    for (const auto& c : casos) {
        dialogos.limpa();
        informa(t.txtCodigo, "1");
        t.txtNome->setText("Outro");
        // The other station holds a write transaction on the row while the button is clicked and
        // rolls back afterwards, so the click meets a locked row.
        auto outra = outraEstacao();
        outra->beginTrans();
        outra->execute("UPDATE TIPOTESTE SET INATIVA = 'S'");
        c.botao->click();
        outra->rollback();
        EXPECT_EQ(dialogos.textos(), QStringList({c.mensagem})) << c.botao->objectName().toStdString();
        // Neither action changed the stored name.
        EXPECT_EQ(valor("SELECT NOME FROM TIPOTESTE"), pad("Um", 20));
        EXPECT_FALSE(core::gBancoDados().inTransaction());
        EXPECT_TRUE(t.txtCodigo->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
    }
    // With the lock gone the same change is saved without a dialog.
    dialogos.limpa();
    informa(t.txtCodigo, "1");
    t.txtNome->setText("Outro");
    t.cmdAlterar->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(valor("SELECT NOME FROM TIPOTESTE"), pad("Outro", 20));
}

TEST_F(FrameCadastroTest, ARecordDeletedByAnotherStationIsToldNotSavedAsIfItWereThere) {
    TelaTipos t;
    ASSERT_TRUE(ativaJanela(&t));
    for (QPushButton* botao : {t.cmdAlterar.data(), t.cmdExcluir.data()}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        tipo("01", "1", "Um");
        informa(t.txtCodigo, "1");
        ASSERT_EQ(acoes(t), "-AE");
        t.txtNome->setText("Outro");
        // The row disappears after it was loaded and before the click.
        outraEstacao()->execute("DELETE FROM TIPOTESTE");
        dialogos.limpa();
        botao->click();
        EXPECT_EQ(dialogos.textos(), QStringList({core::kMsgRegistroExcluido}));
        EXPECT_EQ(conta("SELECT count(*) FROM TIPOTESTE"), 0);
        // The screen shows what is stored: no row in the list, the typed
        // record ready to be included again.
        EXPECT_EQ(t.grdconsulta->TextMatrix(1, 0), "");
        // The key no longer exists, so only Incluir is armed and the typed name is kept.
        EXPECT_EQ(acoes(t), "I--");
        EXPECT_EQ(t.txtNome->text().trimmed(), "Outro");
        EXPECT_TRUE(t.txtCodigo->hasFocus());
        EXPECT_TRUE(padraoHabilitado(t));
    }
    // Including again stores the typed name with fresh audit columns.
    dialogos.limpa();
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(registro("01"), pad("Outro", 20) + "|N|" + pad("ADMIN", 15) + "|1");
}

TEST_F(FrameCadastroTest, WritesThatCannotBeMadeFailWhenTheScreenIsBuilt) {
    using D = FrameCadastro::Declaracao;
    using B = FrameCadastro::Botao;
    // Alterar without Excluir, so the "nothing to set" case fails on the change alone.
    const std::vector<FrameCadastro::BotaoLinha> semExcluir = {{B::Incluir, 120, 1200}, {B::Alterar, 1380, 1200},
                                                               {B::Limpar, 2640, 1200}, {B::Fim, 3900, 1200}};
    // No write button at all.
    const std::vector<FrameCadastro::BotaoLinha> soConsulta = {{B::Limpar, 120, 1200}, {B::Fim, 1380, 1200}};
    // A missing table fails only when write buttons need it, or when no own gravacao replaces it.
    // A key part without a column fails, and so does no key part, even with no writes. A key-only
    // declaration may still insert and delete.
    const struct {
        const char* caso;
        TelaTipos::Ajuste ajuste;
        std::vector<FrameCadastro::BotaoLinha> botoes;
        bool falha;
    } casos[] = {
        {"no table", [](D& d) { d.tabela.clear(); }, TelaTipos::linhaCompleta(), true},
        {"no table, no write button", [](D& d) { d.tabela.clear(); }, soConsulta, false},
        {"no table, its own writes", [](D& d) { d.tabela.clear(); d.gravacao = [](FrameCadastro::Acao) { return true; }; },
         TelaTipos::linhaCompleta(), false},
        {"a key box without its column", [](D& d) { d.chave[0].coluna.clear(); }, TelaTipos::linhaCompleta(), true},
        {"a change with nothing to set",
         [](D& d) {
             d.campos.clear();
             d.colunaData.clear();
             d.colunaMatricula.clear();
         },
         semExcluir, true},
        {"only the key: insert and delete", [](D& d) {
             d.campos.clear();
             d.colunaData.clear();
             d.colunaMatricula.clear();
         },
         std::vector<FrameCadastro::BotaoLinha>{{B::Incluir, 120, 1200}, {B::Excluir, 1380, 1200}}, false},
        {"no key box", [](D& d) { d.chave.clear(); }, soConsulta, true},
    };
    // Each case builds and destroys a temporary screen; a failing declaration throws during
    // construction.
    for (const auto& c : casos) {
        if (c.falha)
            EXPECT_THROW(TelaTipos(c.ajuste, c.botoes), core::ErroDeclaracao) << c.caso;
        else
            EXPECT_NO_THROW(TelaTipos(c.ajuste, c.botoes)) << c.caso;
    }
}

} // namespace
