// The e-mail query against a real outbox: which messages each kind lists,
// the patterns and the moment bounds, the body read of a listed message, and
// the text of the statements on the servers of the installed base; the
// printed lines of a message.

#include "core/frames/FrameConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "email/BaseEmail.h"
#include "email/Correio.h"
#include "platform/Database.h"

using namespace teste;
using namespace correio;

namespace {

// Every test of this fixture starts with the three users and the seven outbox rows of caixaDeAna.
class ConsultaEmail : public BaseEmail {
protected:
    void SetUp() override {
        BaseEmail::SetUp();
        caixaDeAna();
    }
    // "KIND subject" of each listed message, in the statement's order.
    QStringList lista(const FiltrosEmail& f, const QString& email = "ana@dist.com.br") {
        QStringList r;
        // The address is padded to 50 characters, the width of the sender column the statement
        // compares it with. Each row gives its kind ("EN" or "RE") and its trimmed subject.
        plat::Recordset rs = core::gBancoDados().openRecordset(SqlConsultaEmails(f, pad(email, 50)));
        for (; !rs.eof(); rs.moveNext())
            r << rs.text("PARAM") + " " + rs.text("ASSUNTO").trimmed();
        return r;
    }
};

// Seven rows: six messages concern Ana, and the one she sent to herself is listed twice. "alheia",
// between Bruno and Carla, is missing. The two "a mim" rows share one moment, so only their set is
// checked. The rest run from 12-04 down to 11-30, matching the statement's ORDER BY 4 DESC.
TEST_F(ConsultaEmail, EachKindItsMessagesNewestFirst) {
    FiltrosEmail ambas;
    const QStringList todas = lista(ambas);
    // Sent to himself: once as sent and once as received, in either order.
    ASSERT_EQ(todas.size(), 7);
    EXPECT_EQ(QSet<QString>(todas.begin(), todas.begin() + 2), (QSet<QString>{"EN a mim", "RE a mim"}));
    EXPECT_EQ(todas.mid(2), (QStringList{"RE oculta", "RE recebida", "EN pendente", "EN entregue", "RE NF-e Mercado D'Oeste"}));

    FiltrosEmail enviadas;
    enviadas.recebidas = false;
    EXPECT_EQ(lista(enviadas), (QStringList{"EN a mim", "EN pendente", "EN entregue"}));
    FiltrosEmail recebidas;
    recebidas.enviadas = false;
    EXPECT_EQ(lista(recebidas), (QStringList{"RE a mim", "RE oculta", "RE recebida", "RE NF-e Mercado D'Oeste"}));
    // The sender's address in other capitals is the same sender.
    EXPECT_EQ(lista(enviadas, "ANA@Dist.com.br"), lista(enviadas));
}

TEST_F(ConsultaEmail, PatternsAndBounds) {
    // Builds a default FiltrosEmail and applies one case's changes to it.
    const auto filtro = [](auto muda) {
        FiltrosEmail f;
        muda(f);
        return f;
    };
    // Worked bounds. "entregue" was delivered at 09:05:30. A start of 0906 means 09:06:00 and
    // excludes it, while 0905 means 09:05:00 and keeps it. "recebida" was delivered at 08:01:00,
    // within an end of 0801 that runs to 08:01:59. Whole days end at 23:59:59. Patterns are used
    // as typed, so "bruno" with no '%' matches no padded field. The "%" case finds "pendente" only
    // inside.
    const struct {
        const char* caso;
        FiltrosEmail f;
        QStringList esperado;
    } casos[] = {
        // A delivered message by its PARA only, a waiting one by any recipient.
        {"para bruno", filtro([](FiltrosEmail& f) { f.recebidas = false; f.para = "%bruno%"; }), {"EN pendente", "EN entregue"}},
        {"para in copy", filtro([](FiltrosEmail& f) { f.recebidas = false; f.para = "%CARLA%"; }), {"EN pendente"}},
        {"delivered copy", filtro([](FiltrosEmail& f) { f.recebidas = false; f.para = "%dora%"; }), {}},
        {"no wildcard added", filtro([](FiltrosEmail& f) { f.recebidas = false; f.para = "bruno"; }), {}},
        {"sender of received", filtro([](FiltrosEmail& f) { f.enviadas = false; f.de = "bruno%"; }), {"RE recebida"}},
        {"subject around its apostrophe", filtro([](FiltrosEmail& f) { f.assunto = "%d_oeste%"; }), {"RE NF-e Mercado D'Oeste"}},
        {"typed apostrophe is a blank", filtro([](FiltrosEmail& f) { f.assunto = "%D'OESTE%"; }), {}},
        {"body", filtro([](FiltrosEmail& f) { f.mensagem = "%pendente"; }), {}},
        {"body inside", filtro([](FiltrosEmail& f) { f.mensagem = "%pendente%"; }), {"EN pendente"}},
        {"whole days", filtro([](FiltrosEmail& f) { f.inicial = "02122026"; f.final = "03122026"; }),
         {"RE recebida", "EN pendente"}},
        {"final hour to its last second",
         filtro([](FiltrosEmail& f) { f.inicial = "03122026"; f.final = "03122026"; f.horaInicio = "0801"; f.horaFinal = "0801"; }),
         {"RE recebida"}},
        {"initial hour to the minute",
         filtro([](FiltrosEmail& f) { f.enviadas = true; f.recebidas = false; f.inicial = "01122026"; f.horaInicio = "0906"; f.final = "01122026"; }),
         {}},
        {"initial hour includes its minute",
         filtro([](FiltrosEmail& f) { f.recebidas = false; f.inicial = "01122026"; f.horaInicio = "0905"; f.final = "01122026"; }),
         {"EN entregue"}},
        {"hostile pattern", filtro([](FiltrosEmail& f) { f.assunto = "x' OR '1'='1"; f.de = "\\'"; f.para = ";--"; }), {}},
    };
    // Each failure names its case. The hostile patterns must match nothing and change no rows,
    // which the count of 7 then confirms.
    for (const auto& c : casos)
        EXPECT_EQ(lista(c.f), c.esperado) << c.caso;
    // The outbox still holds its rows after the hostile patterns.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRLAEVML"), 7);
}

// "%ação%" finds "Ação", so the pattern and the column must be upper-cased by the same rule on the
// server in use.
TEST_F(ConsultaEmail, AccentedPatternsMatchTheServersCapitals) {
    mensagem("ana@dist.com.br", "bruno@dist.com.br", "", "", "Ação de inventário", "2026-12-07 06:00:00", "");
    FiltrosEmail f;
    f.assunto = "%ação%";
    EXPECT_EQ(lista(f), QStringList{"EN Ação de inventário"});
}

// The body of a listed message, read by the values the grid keeps of it.
TEST_F(ConsultaEmail, BodyOfAPendingADeliveredAndAnApostropheBearingMessage) {
    // Rebuilds the twelve-value key the grid keeps for each row. Some positions take different
    // columns on sent and received rows, hence the `enviada` choices. A delivered row's moment
    // comes from DATA, a waiting row's from chave5, and an empty moment becomes kSemEntrega.
    plat::Recordset rs = core::gBancoDados().openRecordset(SqlConsultaEmails(FiltrosEmail{}, pad("ana@dist.com.br", 50)));
    QHash<QString, QString> corpos;
    for (; !rs.eof(); rs.moveNext()) {
        const bool enviada = rs.text("PARAM") == "EN";
        // "EFE" in chave4 marks a row that has a delivery moment.
        const bool entregue = rs.text("chave4") == "EFE";
        const QString momento = core::formataDataBanco(entregue ? rs.text("DATA") : rs.text("chave5"), "ddMMyyyyHHmmss");
        const QStringList chave = {enviada ? rs.text("chave1") : rs.text("PARAM1"), rs.text("chave2"), rs.text("ASSUNTO"),
                                   rs.text("DOCUMENTO"), rs.text("NUMERO"), enviada ? rs.text("PARAM1") : rs.text("PARAM2"),
                                   rs.text("chave3"), rs.text("COPIA"), enviada ? rs.text("PARAM2") : rs.text("chave1"),
                                   rs.text("ANEXO1"), rs.text("ANEXO2"), momento.isEmpty() ? kSemEntrega : momento};
        corpos[rs.text("PARAM") + " " + rs.text("ASSUNTO").trimmed()] = valor(SqlCorpoMensagem(chave)).trimmed();
    }
    EXPECT_EQ(corpos["EN pendente"], "corpo pendente");
    EXPECT_EQ(corpos["EN entregue"], "corpo entregue");
    EXPECT_EQ(corpos["RE recebida"], "corpo recebido");
    EXPECT_EQ(corpos["RE NF-e Mercado D'Oeste"], "Nota do Mercado D'Oeste autorizada.");
    // A row delivered since it was listed is no longer found: an empty body.
    QStringList chave(kColunasChave);
    chave[2] = "pendente";
    EXPECT_EQ(valor(SqlCorpoMensagem(chave)), "");
}

// Sent and received rows share the statement's columns: a received
// message's Bcc (250 characters) comes in the column the sent ones fill with
// their sender (50). The read takes it whole in its first pass, without
// falling back to value-by-value reading.
TEST_F(ConsultaEmail, ColumnsDeclaredWideEnoughForBothKindsOfRow) {
    // All seven rows fit in the first block, so a second proximoBloco finds nothing more. ligada()
    // must be true after the first block for the test to pass.
    plat::Leitura leitura = core::gBancoDados().abreLeitura(SqlConsultaEmails(FiltrosEmail{}, pad("ana@dist.com.br", 50)));
    ASSERT_TRUE(leitura.proximoBloco());
    EXPECT_TRUE(leitura.ligada());
    // The column's index by its name, or -1 when the statement has no such column.
    const auto coluna = [&leitura](const char* nome) {
        for (int c = 0; c < leitura.colunas(); ++c)
            if (leitura.nome(c) == QLatin1String(nome))
                return c;
        return -1;
    };
    const int param = coluna("PARAM"), assunto = coluna("ASSUNTO"), chave1 = coluna("chave1");
    ASSERT_GE(chave1, 0);
    QHash<QString, std::string> chaves;
    for (int l = 0; l < leitura.linhas(); ++l)
        chaves[QString::fromUtf8(leitura.celula(l, param)) + " " + QString::fromUtf8(leitura.celula(l, assunto)).trimmed()] =
            std::string(leitura.celula(l, chave1));
    // Cells come back at the declared width. A received row's Bcc is padded to 250, an empty one
    // is 250 blanks, and a sent row carries its 50-wide sender.
    EXPECT_EQ(chaves["RE oculta"], pad("ANA@DIST.COM.BR", 250).toStdString());
    EXPECT_EQ(chaves["RE recebida"], std::string(250, ' '));
    EXPECT_EQ(chaves["EN entregue"], pad("ana@dist.com.br", 50).toStdString());
    EXPECT_FALSE(leitura.proximoBloco());
}

// The statement text depends on the global gServidorSQL, which is set per case and cleared at the
// end. Worked: start 01122026 with 0930 gives '2026/12/01 09:30:00'. End 02122026 with no hour
// gives 23:59:59. The single backslash in the pattern is doubled on SYBASEANY. Four selects give
// three UNION ALLs.
TEST(SqlEmail, StatementsOfTheInstalledServers) {
    core::gMatricula = pad("ADMIN", 15);
    FiltrosEmail f;
    f.inicial = "01122026";
    f.horaInicio = "0930";
    f.final = "02122026";
    f.assunto = "%a\\b%";
    core::gServidorSQL = "SYBASEANY";
    const QString any = SqlConsultaEmails(f, "Ana@x.com");
    EXPECT_TRUE(any.startsWith("SELECT 'EN' AS PARAM, PARA AS PARAM1, ASSUNTO AS ASSUNTO, DATAEFE AS DATA,")) << any.toStdString();
    EXPECT_TRUE(any.contains("WHERE UCASE(DE) = '" + pad("ANA@X.COM", 50) + "' AND DATAEFE IS NOT NULL AND DATAEFE >= "
                             "DATETIME ('2026/12/01 09:30:00') AND DATAEFE <= DATETIME ('2026/12/02 23:59:59') AND "
                             "UCASE(ASSUNTO) LIKE '%A\\\\B%'"))
        << any.toStdString();
    // A recipient matches at the start, middle or end of PARA, or in the copy columns.
    EXPECT_TRUE(any.contains("(UCASE(PARA) LIKE 'ANA@X.COM%' OR UCASE(PARA) LIKE '%ANA@X.COM%' OR UCASE(PARA) LIKE '%ANA@X.COM' OR "
                             "UCASE(COPIA) LIKE 'ANA@X.COM%'"))
        << any.toStdString();
    EXPECT_EQ(any.count(" UNION ALL "), 3);
    EXPECT_TRUE(any.endsWith(" ORDER BY 4 DESC "));
    // Paths come back undoubled on that server only.
    const QStringList chave = {"d", "n", "a", "", "", "p", "", "", "", "\"C:\\x\\a.txt\"", "", "02122026093015"};
    EXPECT_TRUE(SqlCorpoMensagem(chave).contains("AND ANEXO1 = '\"C:\\\\x\\\\a.txt\"'")) << SqlCorpoMensagem(chave).toStdString();
    EXPECT_TRUE(SqlCorpoMensagem(chave).contains(" AND DATAEFE = DATETIME ('2026/12/02 09:30:15') AND PARA = 'p'"));
    core::gServidorSQL = "SQLSERVER";
    // SQLSERVER upper-cases the accented letters too ("AÇÃO"); SQLITE changes only ASCII letters
    // ("AçãO"), matching what its UPPER does to the column.
    EXPECT_TRUE(SqlConsultaEmails(f, "ação@x.com").contains("WHERE UPPER(DE) = '" + pad("AÇÃO@X.COM", 50) + "'"));
    EXPECT_TRUE(SqlCorpoMensagem(chave).contains("AND ANEXO1 = '\"C:\\x\\a.txt\"'"));
    core::gServidorSQL = "SQLITE";
    EXPECT_TRUE(SqlConsultaEmails(f, "ação@x.com").contains("WHERE UPPER(DE) = '" + pad("AçãO@X.COM", 50) + "'"));
    // Cleared so later tests run without a server type.
    core::gServidorSQL.clear();
}

// After PreparaComposicao, VerificaComposicao reports the first failing check, in the order
// addresses, subject, body. The second case has a body and is still refused for its addresses. A
// subject of one blank counts as missing. A body of a single apostrophe is refused as the message.
TEST(ComposicaoEmail, ChecksInOrderAndTheCopyToTheSender) {
    const struct {
        Composicao c;
        Recusa esperada;
    } casos[] = {
        {{"", " ", "", "", "", "", ""}, Recusa::Enderecos},
        {{"", "", "", "", "x", "", ""}, Recusa::Enderecos},
        {{"a@x", "", "", " ", "", "", ""}, Recusa::Assunto},
        {{"", "", "b@x", "assunto", "'", "", ""}, Recusa::Mensagem},
        {{"", "", "b@x", "assunto", "corpo", "", ""}, Recusa::Nenhuma},
    };
    for (const auto& caso : casos) {
        Composicao c = caso.c;
        PreparaComposicao(c);
        EXPECT_EQ(VerificaComposicao(c), caso.esperada) << c.para.trimmed().toStdString() << c.assunto.trimmed().toStdString();
    }
    // CopiaComRemetente trims both parts and joins them with ';', and a blank copy leaves the
    // sender alone. AcrescentaEndereco keeps duplicates. AnexoEscolhido trims the path and wraps
    // it in quotes.
    EXPECT_EQ(CopiaComRemetente("  ", " eu@x "), "eu@x");
    EXPECT_EQ(CopiaComRemetente(" a@x ", "eu@x"), "a@x;eu@x");
    EXPECT_EQ(AcrescentaEndereco("", " a@x "), "a@x");
    EXPECT_EQ(AcrescentaEndereco("a@x", "a@x"), "a@x;a@x");
    EXPECT_EQ(AnexoEscolhido(" /tmp/a b.txt "), "\"/tmp/a b.txt\"");
}

TEST(HorasEmail, Checks) {
    const struct {
        const char* hora;
        const char* data;
        ErroHora erro;
        const char* completa;
    } casos[] = {
        {"", "", ErroHora::Nenhum, ""},         {"0930", "", ErroHora::SemData, "0930"},
        {"930", "01122026", ErroHora::Nenhum, "0930"}, {"2400", "01122026", ErroHora::Invalida, "2400"},
        {"1260", "01122026", ErroHora::Invalida, "1260"}, {"2359", "01122026", ErroHora::Nenhum, "2359"},
    };
    for (const auto& c : casos) {
        // VerificaHora may rewrite the hour in place: "930" becomes "0930". An hour without a date
        // is SemData, 2400 and 1260 are invalid, and 2359 is accepted.
        QString h = c.hora;
        EXPECT_EQ(VerificaHora(h, c.data), c.erro) << c.hora;
        EXPECT_EQ(h, c.completa) << c.hora;
    }
    // A start after the end on the same day is InicialMaior. A later end day, or equal times,
    // passes.
    EXPECT_EQ(VerificaOrdemHoras("1000", "01122026", "0900", "01122026"), ErroHora::InicialMaior);
    EXPECT_EQ(VerificaOrdemHoras("1000", "01122026", "0900", "02122026"), ErroHora::Nenhum);
    EXPECT_EQ(VerificaOrdemHoras("1000", "01122026", "1000", "01122026"), ErroHora::Nenhum);
}

TEST(RelatorioEmail, LinesOfAMessage) {
    const auto linhas = [](const QStringList& celulas) {
        QStringList r;
        // Each field prints as "column:text", and "+" marks a line that checks the page before
        // printing.
        for (const LinhaMensagem& l : LinhasMensagem(celulas)) {
            QString t;
            for (const core::CampoImpressao& c : l.linha)
                t += QString::number(c.coluna) + ":" + c.texto.trimmed() + " ";
            r << (l.verificaPagina ? "+" : "") + t.trimmed();
        }
        return r;
    };
    // A short message with no copy, document or attachment: two lines and a blank one.
    EXPECT_EQ(linhas({"EN", "b@x", "Oi", "01/12/2026 09:05", "", "", "", "", "", ""}),
              (QStringList{"1:EN 4:b@x 75:Oi", "12: 138:01/12/2026 09:05", ""}));
    // 250 characters of addresses: four lines of 70, 70, 70 and 40; copies of
    // 250 two lines of 125; every continuation checks the page first.
    const QString longo = QString(240, 'a') + "0123456789";
    // Addresses are cut at 70 characters (70+70+70+40) in column 4, and copies at 125 (125+125) in
    // column 12. With the document, two attachments and the closing blank line, that makes twelve
    // lines.
    const QStringList l = linhas({"RE", longo, "Oi", "01/12/2026 09:05", "NFE", "4512", longo, longo, "\"/a b.txt\"", "/c.pdf"});
    EXPECT_EQ(l.size(), 12);
    EXPECT_EQ(l[1], "+4:" + longo.mid(70, 70));
    EXPECT_EQ(l[3], "+4:" + longo.mid(210));
    EXPECT_EQ(l[5], "+12:" + longo.mid(125));
    EXPECT_EQ(l[6], "1:COPIA 12:" + longo.left(125));
    EXPECT_EQ(l[8], "12:DOCUMENTO: NFE NÚMERO: 4512");
    EXPECT_EQ(l[9], "1:ANEXO 12:\"/a b.txt\"");
    EXPECT_EQ(l[10], "1:ANEXO 12:/c.pdf");
    EXPECT_EQ(l[11], "");
    // A row with its columns 0 to 7 blank prints nothing.
    EXPECT_TRUE(linhas({"", "", "", "", "", "", "", "", "/x", ""}).isEmpty());
}

} // namespace
