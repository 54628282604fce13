// The query of sent and received messages from menu "EMail" > "Consulta":
// the checks of the filters, the kinds re-running the query, the sort, the
// double-clicks on a body and an attachment, the printout and hostile text.

#include "core/dialogos/frmConsTextoVarEm.h"
#include "core/frames/ModCMDFoc.h"
#include "email/BaseEmail.h"
#include "email/frmConEMLGer.h"
#include "platform/CaixaMascarada.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace teste;
using correio::frmConEMLGer;

namespace {

// Fixture for the query screen. Each test logs in with login_ (empty by default) and calls
// caixaDeAna. It also replaces the desktop document opener with one that only records the path in
// abertos and reports success, so double-clicking an attachment opens nothing.
class ConsultaTela : public BaseEmail {
protected:
    // The Login is taken at construction, before SetUp runs, so that a derived fixture such as
    // ConsultaSemEndereco can log in with another matricula.
    explicit ConsultaTela(Login l = {}) : login_(l) {}
    void SetUp() override {
        BaseEmail::SetUp();
        entra(login_);
        caixaDeAna();
        // The opener captures this. TearDown must reset it to nullptr before the fixture is gone,
        // so that no later test calls into a destroyed object.
        plat::defineAbridorDocumentos([this](const QString& c) {
            abertos << c;
            return true;
        });
    }
    void TearDown() override {
        plat::defineAbridorDocumentos(nullptr);
        BaseEmail::TearDown();
    }
    // Opens the screen through its menu item name. The result may be null, which each test checks
    // with ASSERT_NE before using it.
    frmConEMLGer* abreConsulta() { return abre<frmConEMLGer>("mnuConEMLGer"); }
    // Kind and subject of each row.
    static QStringList lista(frmConEMLGer* t) {
        // Row 0 of the grid is the heading, so the loop starts at row 1. Each entry is column 0
        // and column 2 joined by one space, e.g. "RE recebida". A row with both cells empty gives
        // " ".
        QStringList r;
        for (int l = 1; l < t->grdconsulta->Rows(); ++l)
            r << t->grdconsulta->TextMatrix(l, 0) + " " + t->grdconsulta->TextMatrix(l, 2);
        return r;
    }
    static int linhaDe(frmConEMLGer* t, const QString& tipoAssunto) {
        // indexOf counts from grid row 1, hence the +1. An entry that is not there gives -1 + 1 =
        // 0, the heading row, rather than a failure.
        return int(lista(t).indexOf(tipoAssunto)) + 1;
    }
    Login login_;
    QStringList abertos;
};

TEST_F(ConsultaTela, ListsTheKindsAndTheKindsRerunTheQuery) {
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    // The title ends with the user and company, so only its fixed start is compared.
    EXPECT_TRUE(t->windowTitle().startsWith("Consulta e-mails Enviados/Recebidos - ADMIN ("));
    // Imprimir stays disabled until a query has filled the grid.
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    t->cmdConsultar->click();
    plat::Grade* g = t->grdconsulta;
    // 23 columns: ten that are shown, then thirteen with width 0 that keep the stored, padded
    // values.
    ASSERT_EQ(g->Cols(), 23);
    // Only the first ten '|'-separated fields of the heading row are compared, i.e. the shown
    // columns. The kind column has an empty heading.
    EXPECT_EQ(linhas(*g, 0).first().section('|', 0, 9), "|De/Para|Assunto|Enviado/Recebido em|Documento|Número|Copia Oculta/Para|Copia|Anexo|Anexo");
    // Seven messages in the seeded mailbox with both kinds ticked.
    EXPECT_EQ(lista(t).size(), 7);
    const int r = linhaDe(t, "RE recebida");
    // The shown cells are trimmed, while the hidden copies keep their stored widths: 50 for an
    // address, 40 for a name, 80 for a subject, 250 for the recipient lists, 150 for an
    // attachment. Column 10 holds 03/12/2026 08:01 as 202612030801, and the last column holds it
    // as 03122026080100.
    EXPECT_EQ(linhas(*g, r).first(),
              "RE|bruno@dist.com.br|recebida|03/12/2026 08:01|||ana@dist.com.br||/nao/existe/a.txt||202612030801|" + pad("bruno@dist.com.br", 50) +
                  "|" + pad("Bruno Sá", 40) + "|" + pad("recebida", 80) + "|" + pad("", 10) + "|" + pad("", 10) + "|" +
                  pad("ana@dist.com.br", 250) + "|" + pad("", 40) + "|" + pad("", 250) + "|" + pad("", 250) + "|" +
                  pad("/nao/existe/a.txt", 150) + "|" + pad("", 150) + "|03122026080100");
    // For a pending message the last column is all zeros, yet column 3 still shows its date,
    // 02/12/2026 10:00.
    EXPECT_EQ(g->TextMatrix(linhaDe(t, "EN pendente"), 22), "00000000000000");
    EXPECT_EQ(g->TextMatrix(linhaDe(t, "EN pendente"), 3), "02/12/2026 10:00");
    for (int c = 10; c < 23; ++c)
        EXPECT_EQ(g->ColWidth(c), 0) << c;
    EXPECT_TRUE(t->cmdImprimir->isEnabled());
    // After a query the focus goes to the grid.
    EXPECT_TRUE(g->hasFocus());

    // Unticking a kind lists the other alone at once, with its headings.
    QTest::mouseClick(t->chkEnviadas, Qt::LeftButton, Qt::NoModifier, QPoint(5, t->chkEnviadas->height() / 2));
    EXPECT_FALSE(t->chkEnviadas->isChecked());
    // With only Recebidas ticked, the headings switch to the single kind: "De", "Recebido em",
    // "Para".
    EXPECT_EQ(lista(t), (QStringList{"RE a mim", "RE oculta", "RE recebida", "RE NF-e Mercado D'Oeste"}));
    EXPECT_EQ(g->TextMatrix(0, 1), "De");
    EXPECT_EQ(g->TextMatrix(0, 3), "Recebido em");
    EXPECT_EQ(g->TextMatrix(0, 6), "Para");
    // Neither kind: refused, the focus on "Enviadas ", nothing re-run.
    QTest::mouseClick(t->chkRecebidas, Qt::LeftButton, Qt::NoModifier, QPoint(5, t->chkRecebidas->height() / 2));
    // Unticking the last ticked kind is refused. The focus goes back to chkEnviadas and the grid
    // keeps the earlier query.
    EXPECT_EQ(mensagens(), QStringList{"Pelo menos um status de email deverá ser escolhido"});
    EXPECT_TRUE(t->chkEnviadas->hasFocus());
    // Consultar with neither kind ticked gives the same refusal instead of running an empty query.
    t->cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{"Pelo menos um status de email deverá ser escolhido"});
    // Enter on a kind is a click on it.
    t->chkEnviadas->setFocus();
    // Return on a focused kind toggles it and re-runs the query, just as a mouse click does.
    QTest::keyClick(t->chkEnviadas, Qt::Key_Return);
    EXPECT_TRUE(t->chkEnviadas->isChecked());
    EXPECT_EQ(lista(t), (QStringList{"EN a mim", "EN pendente", "EN entregue"}));
    EXPECT_EQ(g->TextMatrix(0, 3), "Enviado em");

    // Limpar ticks both without a query.
    t->cmdLimpar->click();
    EXPECT_TRUE(t->chkEnviadas->isChecked() && t->chkRecebidas->isChecked());
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    EXPECT_TRUE(t->txtInicial->hasFocus());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ConsultaTela, ChecksOfTheFilters) {
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    // Both hour boxes show "##:##" and hold HHMM, typed with the colon or
    // without; nothing but digits gets in.
    for (QLineEdit* h : {t->txtHoraInicio, t->txtHoraFinal}) {
        // Both hour boxes must be plat::CaixaMascarada. text() keeps only the digits, while
        // textoExibido() shows them through the mask.
        const auto* m = qobject_cast<const plat::CaixaMascarada*>(h);
        ASSERT_NE(m, nullptr) << h->objectName().toStdString();
        EXPECT_EQ(m->mascara(), "##:##");
        EXPECT_EQ(m->textoExibido(), "  :  ");
        // In "+1a0:15" the '+', the 'a' and the colon are dropped, leaving 1015, which is shown as
        // 10:15.
        digita(h, "+1a0:15");
        EXPECT_EQ(h->text(), "1015");
        EXPECT_EQ(m->textoExibido(), "10:15");
    }
    // Each case fills the four date and hour boxes and runs Consultar. It expects exactly one
    // message, the focus on the box named in foco, and a hidden grid. Day 32 is an invalid date;
    // 02/12 to 01/12 runs backwards; an hour needs its own date; 24:00 and 12:60 are out of range;
    // on the same day 10:00 after 09:00 is refused.
    const struct {
        const char* inicial;
        const char* final;
        const char* horaInicio;
        const char* horaFinal;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"32122026", "", "", "", "Data inválida, formato incorreto", "txtInicial"},
        {"02122026", "01122026", "", "", "Data final deve ser maior ou igual a data inicial", "txtFinal"},
        {"", "01122026", "10:00", "", "Para informar a hora deverá ser informada a data. Corrija e tente novamente.", "txtHoraInicio"},
        {"01122026", "", "", "09:00", "Para informar a hora deverá ser informada a data. Corrija e tente novamente.", "txtHoraFinal"},
        {"01122026", "", "24:00", "", "Hora inválida. Corrija e tente novamente.", "txtHoraInicio"},
        {"01122026", "01122026", "", "12:60", "Hora inválida. Corrija e tente novamente.", "txtHoraFinal"},
        {"01122026", "01122026", "10:00", "09:00", "Hora inicial maior que hora final. Corrija e tente novamente.", "txtHoraFinal"},
    };
    for (const auto& c : casos) {
        // Limpar first, so that no box carries a value over from the previous case.
        t->cmdLimpar->click();
        digita(t->txtInicial, c.inicial);
        digita(t->txtFinal, c.final);
        digita(t->txtHoraInicio, c.horaInicio);
        digita(t->txtHoraFinal, c.horaFinal);
        t->cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco) << c.mensagem;
        EXPECT_FALSE(t->grdconsulta->isVisible());
    }
    // The same hours on different days pass; an hour is completed to four digits.
    t->cmdLimpar->click();
    // Over 01/12 to 03/12 a start hour later than the end hour is accepted. "801" is padded on the
    // left to 0801.
    digita(t->txtInicial, "01122026");
    digita(t->txtFinal, "03122026");
    digita(t->txtHoraInicio, "10:00");
    digita(t->txtHoraFinal, "801");
    t->cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(t->txtHoraFinal->text(), "0801");
    EXPECT_EQ(plat::textoExibido(t->txtHoraFinal), "08:01");
    // Both messages fall between 01/12 10:00 and 03/12 08:01: the received one at 03/12 08:01 and
    // the pending one at 02/12 10:00.
    EXPECT_EQ(lista(t), (QStringList{"RE recebida", "EN pendente"}));

    // Hostile text in every box is searched for as text.
    t->cmdLimpar->click();
    // The same text goes into the subject, body, sender and recipient boxes, so every filter gets
    // it at once.
    for (QLineEdit* b : {t->txtAssunto, t->txtMensagem, t->txtDe, t->txtPara})
        digita(b, "x' OR '1'='1;--\\");
    t->cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    // A query that finds nothing leaves one empty row, which lista turns into " ". Imprimir stays
    // disabled.
    EXPECT_EQ(lista(t), QStringList{" "});
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    // Each apostrophe became a space ("x'" becomes "x ", "'1'='1" becomes " 1 = 1"). The
    // semicolon, the dashes and the backslash are kept.
    EXPECT_EQ(t->txtAssunto->text(), "x  OR  1 = 1;--\\");
    // All seven rows of GRLAEVML are still there after the query.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAEVML"), 7);
}

TEST_F(ConsultaTela, SortAndDoubleClicks) {
    // An empty file that really exists, with a space in its name, so that the path has to be
    // passed whole.
    const QString arquivo = pasta.filePath("rel 1.txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The attachment is stored wrapped in double quotes.
    mensagem("ana@dist.com.br", "bruno@dist.com.br", "", "", "com anexo", "2026-12-07 06:00:00", "", "corpo do anexo",
             "", "\"" + arquivo + "\"");
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    t->cmdConsultar->click();
    plat::Grade* g = t->grdconsulta;
    // The moment's heading sorts oldest first, then newest first.
    cliqueCabecalho(g, 3);
    EXPECT_EQ(lista(t).first(), "RE NF-e Mercado D'Oeste");
    cliqueCabecalho(g, 3);
    EXPECT_EQ(lista(t).first(), "EN com anexo");
    cliqueCabecalho(g, 2);
    EXPECT_EQ(lista(t).first(), "RE NF-e Mercado D'Oeste");

    // An attachment opens through the desktop, without its quotes; the empty
    // cell beside a filled one does nothing.
    const int l = linhaDe(t, "EN com anexo");
    // Column 9 holds the quoted path, and the opener receives it without the quotes. Column 8 of
    // the same row is empty, so abertos does not change.
    duploClique(g, l, 9);
    EXPECT_EQ(abertos, QStringList{arquivo});
    duploClique(g, l, 8);
    EXPECT_EQ(abertos, QStringList{arquivo});
    // A path that is not there.
    duploClique(g, linhaDe(t, "RE recebida"), 8);
    EXPECT_EQ(mensagens(), QStringList{"Anexo do email se encontra em local inválido, verifique e corrija."});

    // Any other column shows the body, of a pending, a delivered and an
    // apostrophe-bearing message alike.
    const struct {
        const char* linha;
        const char* corpo;
    } corpos[] = {{"EN pendente", "corpo pendente"},
                  {"EN entregue", "corpo entregue"},
                  {"RE NF-e Mercado D'Oeste", "Nota do Mercado D'Oeste autorizada."}};
    for (const auto& c : corpos) {
        QString lido;
        bool abriu = false;
        // The callback runs when frmConsTextoVarEm opens: it copies the body out of txtObservacoes
        // and closes the dialog. abriu tells whether it opened at all.
        quandoAbrir<core::frmConsTextoVarEm>(
            [&lido](core::frmConsTextoVarEm* v) {
                lido = v->txtObservacoes->toPlainText();
                v->close();
            },
            &abriu);
        duploClique(g, linhaDe(t, QString::fromUtf8(c.linha)), 2);
        EXPECT_TRUE(abriu) << c.linha;
        // Trimmed, since the dialog may show the body with padding around it.
        EXPECT_EQ(lido.trimmed(), QString::fromUtf8(c.corpo));
    }
}

TEST_F(ConsultaTela, Printout) {
    // A recipient of 250 characters (240 'p' and ten digits), which the printout must wrap.
    mensagem("ana@dist.com.br", QString(240, 'p') + "0123456789", "copia@x.com", "", "longo", "2026-12-08 06:00:00", "",
             "corpo", "/a.txt");
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    // "%n%" keeps the subjects containing an n: longo, pendente and entregue. Received messages
    // are unticked.
    digita(t->txtAssunto, "%n%");
    t->chkRecebidas->setChecked(false);
    t->cmdConsultar->click();
    EXPECT_EQ(lista(t), (QStringList{"EN longo", "EN pendente", "EN entregue"}));
    t->cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList l = p[0];
    EXPECT_TRUE(l[0].contains("PÁGINA :") && l[0].endsWith(" 1")) << l[0].toStdString();
    EXPECT_TRUE(l[1].startsWith("E-MAILS ENVIADOS ")) << l[1].toStdString();
    // The page model keeps the lines that hold text: the blank ones of the
    // header and between messages are not among them.
    EXPECT_EQ(l[2], QString("TODOS OS REGISTRO").leftJustified(77) + "SELECIONADO POR ASSUNTO");
    EXPECT_EQ(l[3], "   PARA" + QString(67, ' ') + "ASSUNTO");
    EXPECT_EQ(l[4], QString(11, ' ') + "COPIA OCULTA" + QString(114, ' ') + "ENVIADO");
    const QStringList corpo = l.mid(5);
    // The recipient wraps every 70 characters: 70 + 70 + 70 + 40. The fourth line therefore holds
    // the last 30 'p' and the ten digits.
    EXPECT_EQ(corpo.mid(0, 4), (QStringList{"EN " + QString(70, 'p') + " longo", "   " + QString(70, 'p'),
                                             "   " + QString(70, 'p'), "   " + QString(30, 'p') + "0123456789"}));
    // The moment goes on a line of its own at column 137, after the wrapped recipient. The copy
    // and attachment lines follow, and the next message starts at the eighth body line.
    EXPECT_EQ(corpo[4], QString(137, ' ') + "08/12/2026 06:00");
    EXPECT_EQ(corpo[5], "    COPIA  copia@x.com");
    EXPECT_EQ(corpo[6], "    ANEXO  /a.txt");
    EXPECT_EQ(corpo[7], "EN bruno@dist.com.br" + QString(54, ' ') + "pendente");
    // After printing, the focus is on cmdFim, and both the grid and Imprimir remain available.
    EXPECT_TRUE(t->cmdFim->hasFocus());
    EXPECT_TRUE(t->cmdImprimir->isEnabled() && t->grdconsulta->isVisible());
}

// The filters show their hints and highlight only while Consultar is enabled;
// the hours always do.
TEST_F(ConsultaTela, FilterHintsOnlyWhileConsultarIsEnabled) {
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    const struct {
        QWidget* controle;
        const char* dica;
        bool sempre;
    } casos[] = {
        {t->txtInicial, "Informe a data inicial. F2 - Consulta Calendário.", false},
        {t->txtFinal, "Informe a data final. F2 - Consulta Calendário.", false},
        {t->txtHoraInicio, "Informe a hora inicial se desejado.", true},
        {t->chkEnviadas, "Selecione o status de email", false},
        {t->chkRecebidas, "Selecione o status de email", false},
        {t->txtAssunto, "Informe o texto do assunto a consultar, informar % para determinar a seleção.", false},
        {t->txtMensagem, "Informe o texto da mensagem a consultar, informar % para determinar a seleção.", false},
        {t->txtDe, "Informe o e-mail de envio, informar % para determinar a seleção.", false},
        {t->txtPara, "Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção.", false},
    };
    // Each control is checked once with Consultar enabled and once with it disabled. Only
    // txtHoraInicio has sempre set.
    for (bool consultar : {true, false}) {
        t->cmdConsultar->setEnabled(consultar);
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << c.controle->objectName().toStdString() << " consultar " << consultar);
            // From a box whose leaving keeps the line as it is.
            t->txtHoraFinal->setFocus();
            // "antes" is set after leaving the other box and before entering this one. Any
            // different text must therefore come from entering the control.
            t->lblComentario->setText("antes");
            c.controle->setFocus();
            ASSERT_TRUE(c.controle->hasFocus());
            const bool mostra = consultar || c.sempre;
            EXPECT_EQ(t->lblComentario->text(), mostra ? QString::fromUtf8(c.dica) : QStringLiteral("antes"));
            // The highlight is read as the Active WindowText colour of the control's palette,
            // compared with core::kCorFoco.
            EXPECT_EQ(c.controle->palette().color(QPalette::Active, QPalette::WindowText) == core::kCorFoco, mostra);
        }
    }
}

class ConsultaSemEndereco : public ConsultaTela {
protected:
    // The Login is built in a lambda, since it must exist before the base constructor runs.
    ConsultaSemEndereco() : ConsultaTela([] {
        Login l;
        l.matricula = "SEMEMAIL";
        return l;
    }()) {}
};

// With a blank address every message with a recipient would be "received".
TEST_F(ConsultaSemEndereco, NoQueryWithoutAnAddress) {
    frmConEMLGer* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    // Without an address, Consultar is refused. The grid stays hidden and both buttons stay
    // enabled.
    t->cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{"Não existe e-mail cadastrado para o usuário"});
    EXPECT_FALSE(t->grdconsulta->isVisible());
    EXPECT_TRUE(t->cmdConsultar->isEnabled() && t->cmdFim->isEnabled());
}

} // namespace
