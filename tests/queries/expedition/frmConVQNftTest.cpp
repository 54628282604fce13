/*
 * Tests the carrier delivery-confirmation query screen frmConVQNft against rows that
 * ConfirmacaoTest adds on top of NotasTeste's set-up. Each test opens a fresh window with
 * ativaJanela and drives it with typed text, Enter and button clicks. It then reads back the
 * messages shown through mensagens(), the grid through linhas and coluna, and the printed pages
 * through paginas(). The cases cover the carrier checks on Enter, the buttons' state around a
 * changed carrier, the grid's rows, sort keys and totals, the delivery bounds written for each SQL
 * dialect, the observation dialog, and the printout with and without observations.
 */
#include "queries/expedition/frmConVQNft.h"

#include "core/dialogos/frmConsTextoVar.h"
#include "core/servicos/Sessao.h"
#include "queries/expedition/Notas.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using consultaexp::frmConVQNft;
using namespace teste;

namespace {

// Deliveries confirmed for carrier 00001: two on the same day (morning and a
// second before midnight), one the day before, one without its moment; one
// for an inactive carrier; one confirmed invoice without lines; one of a
// company the user may not see. Observations of 100, 101 and 201 characters
// and one of blanks.
class ConfirmacaoTest : public NotasTeste {
protected:
    // The base set-up runs first, then acesso(), and only then the rows. Statuses 01 and 02 go
    // into GRLASTEM so that carrier 00003 can be the inactive one: its parceiro call passes 02 as
    // the last argument, and the screen warns about it.
    void SetUp() override {
        NotasTeste::SetUp();
        acesso();
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')");
        executa("INSERT INTO GRLASTEM VALUES ('02', 'INATIVA', 'S')");
        parceiro("T", "00001", "RAPIDO", "Rapido Transportes Ltda.", "Santos", "SP");
        parceiro("T", "00003", "LENTO", "Lento Fretes", "Santos", "SP", "CENTRO", "02");
        parceiro("C", "00010", "MERCADO A", "Mercado A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Mercado B", u("Niterói"), "RJ", u("ICARAÍ"));
        // Item A holds 0.01 and 2 per unit, so each invoice's two units give the grid's 0,020 and
        // 4,000, with one volume.
        item("A", 0.01, 2);
        // Every invoice gets departure 20240308 and one line of two units of A, unless linhas is
        // false. It is then confirmed with the given carrier, moment and observation. An empty
        // moment stores none, so the grid's date and key columns stay blank for that invoice.
        const auto entregue = [this](Nota n, const char* transp, const QString& quando, const QString& obs, bool linhas = true) {
            n.saida = "20240308";
            nota(n);
            if (linhas)
                linha(n.empresa, n.unidade, n.numero, 1, "A", 2);
            confirmacao(n.empresa, n.unidade, n.numero, transp, quando, obs);
        };
        entregue({.numero = "0000000001"}, "00001", "2024-03-10 23:59:59", QString(100, 'A'));
        entregue({.numero = "0000000002", .cliente = "00020"}, "00001", "2024-03-10 08:00:00", QString(101, 'B'));
        entregue({.unidade = "FILIAL", .numero = "0000000003"}, "00001", "2024-03-09 17:30:00", QString(201, 'C'));
        entregue({.numero = "0000000004"}, "00001", QString(), QStringLiteral("   "));
        entregue({.numero = "0000000005"}, "00003", "2024-03-08 10:00:00", QString());
        // Confirmed but without lines: the four rows expected for carrier 00001 below leave
        // invoice 6 out.
        entregue({.numero = "0000000006"}, "00001", "2024-03-08 10:00:00", QString(), false);
        // Company 02's invoice is confirmed for carrier 00001 as well, yet it is also missing from
        // those four rows.
        entregue({.empresa = "02", .numero = "0000000007"}, "00001", "2024-03-08 10:00:00", QString());
    }
    // The carrier typed and confirmed, then the query.
    void consulta(frmConVQNft& t, const char* codigo = "1") {
        // informa's Enter also checks the carrier, and the default 1 becomes 00001, the carrier
        // with four listed invoices.
        informa(t.txtCodigoEmpresa, QString::fromLatin1(codigo));
        t.cmdConsultar->click();
    }
};

TEST_F(ConfirmacaoTest, TheCarrierIsCheckedOnEnter) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    // The window opens with the code box holding 00000.
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00000");
    const struct {
        QLineEdit* caixa;
        const char* texto;
        const char* mensagem;
        QWidget* foco;
        const char* nome;
    } casos[] = {
        {t.txtTipoEmpresa, "", "Tipo da Empresa inválido, não pode estar em branco", t.txtTipoEmpresa, ""},
        {t.txtTipoEmpresa, "t", "Tipo da Empresa inválido, deve ser T-Transportadora ", t.txtTipoEmpresa, ""},
        {t.txtTipoEmpresa, "T", nullptr, t.txtCodigoEmpresa, ""},
        {t.txtCodigoEmpresa, "1A", "Código de Transportadora inválido. Deve ser > 0 e < 99999", t.txtCodigoEmpresa, ""},
        {t.txtCodigoEmpresa, "12", "Transportadora não cadastrada. Verifique e corrija", t.txtCodigoEmpresa, ""},
        {t.txtCodigoEmpresa, "3", "Atenção, Transportadora Inativa.", t.filtro("txtInicial"), "Lento Fretes"},
        {t.txtCodigoEmpresa, "1", nullptr, t.filtro("txtInicial"), "Rapido Transportes Ltda."},
    };
    // The cases run in order and build on each other: the type box must hold T before the code box
    // is checked. A failing code keeps the focus, while a code on file moves it to the initial
    // date box and shows the carrier's name.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        informa(c.caixa, u(c.texto));
        // A case without a message expects an empty list, so any stray message fails it.
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{u(c.mensagem)} : QStringList{});
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == c.foco; }));
        EXPECT_EQ(t.lblNomeEmpresa->text().trimmed(), u(c.nome));
    }
    // Typing 1 leaves the box padded to five digits.
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00001");
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
}

TEST_F(ConfirmacaoTest, AChangedCarrierDisablesEverythingUntilConfirmed) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    // The opening code is a code: not on file.
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{u("Transportadora não cadastrada. Verifique e corrija")});
    consulta(t);
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    // digita changes the text without Enter, so the new carrier is not confirmed yet and all three
    // actions go off.
    digita(t.txtCodigoEmpresa, "3");
    for (QPushButton* b : {t.cmdConsultar, t.cmdImprimir, t.cmdGeraArq})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Five rows: one heading row plus the four invoices of carrier 00001 from the previous query.
    EXPECT_EQ(t.grdconsulta->Rows(), 5) << "the old rows stay";
    // The chain's end returns to the carrier while Consultar is off.
    informa(t.filtro("txtNFFFinal"), "9999999999");
    EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.txtCodigoEmpresa; }));
    // Enter confirms carrier 3: the inactive warning shows and Consultar comes back. Imprimir
    // stays off until a query runs for this carrier.
    enter(t.txtCodigoEmpresa);
    EXPECT_EQ(mensagens(), QStringList{u("Atenção, Transportadora Inativa.")});
    EXPECT_TRUE(t.cmdConsultar->isEnabled());
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    // An inactive carrier warns again at the query, which runs.
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{u("Atenção, Transportadora Inativa.")});
    // Only invoice 5 was confirmed for carrier 00003.
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColNota), QStringList{"0000000005"});
    // Limpar empties the code: the query then asks for one.
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), t.txtCodigoEmpresa);
    t.cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{u("Código de Transportadora inválido. Deve ser > 0 e < 99999")});
}

TEST_F(ConfirmacaoTest, DeliveriesByDateAndTimeWithTheLastDayWhole) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t);
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedCols(), 0);
    // A screenshot is saved only when EXPEDICAO_CAPTURAS names a folder.
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        t.grab().save(QDir(pasta).filePath(QStringLiteral("frmConVQNft.png")));
    // Rows from 1 on, leaving out the heading row. The quantities appear twice at the end of each
    // row.
    const QStringList l = linhas(*t.grdconsulta, 1);
    ASSERT_EQ(l.size(), 4);
    // A confirmation without its moment shows none and sorts first.
    EXPECT_EQ(l[0], "01|MATRIZ  |0000000004||C|00010|" + pad("MERCADO A", 20) + "|SP|" + pad("Campinas", 30) + "|" +
                        pad("CENTRO", 30) + "|2|1|4,000|0,020||2|1|4,000|0,020");
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColEntrega),
              QStringList({"", "09/03/2024 17:30", "10/03/2024 08:00", "10/03/2024 23:59"}));
    // The key writes the moment as yyyyMMdd HHmm, so its text sorts by date, then time, and puts
    // the empty key first. The shown column uses dd/MM/yyyy HH:mm.
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColEntregaChave),
              QStringList({"", "20240309 1730", "20240310 0800", "20240310 2359"}));
    // One volume per invoice gives 4, and 4 × 4,000 gives 16,000 of weight.
    EXPECT_EQ(t.totais.lblTotalVolumes->text(), "4");
    EXPECT_EQ(t.totais.lblTotalPeso->text(), "16,000");
    // Time counts within a day: the heading sorts by date and time.
    cliqueCabecalho(t.grdconsulta, frmConVQNft::ColEntrega);
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColNota),
              QStringList({"0000000004", "0000000003", "0000000002", "0000000001"}));
    cliqueCabecalho(t.grdconsulta, frmConVQNft::ColEntrega);
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColNota),
              QStringList({"0000000001", "0000000002", "0000000003", "0000000004"}));
    // The last day of the range is included up to its last second.
    t.filtro("txtInicial")->setText("10032024");
    t.filtro("txtFinal")->setText("10032024");
    t.cmdConsultar->click();
    EXPECT_EQ(coluna(t.grdconsulta, frmConVQNft::ColNota), QStringList({"0000000002", "0000000001"}));
    // Column 6 takes up the rest of the grid's width.
    int soma = 0;
    for (int c = 0; c < frmConVQNft::NumColunas; ++c)
        soma += t.grdconsulta->ColWidth(c);
    // Widths are in twips: the grid's pixel width is converted with plat::kTwipsPorPixel, less
    // 400. The sum may differ from that by at most one pixel's worth.
    EXPECT_NEAR(soma, t.grdconsulta->width() * plat::kTwipsPorPixel - 400, plat::kTwipsPorPixel);
}

TEST_F(ConfirmacaoTest, TheDeliveryBoundsInEachDialect) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtInicial")->setText("09032024");
    t.filtro("txtFinal")->setText("10032024");
    const struct {
        const char* dialeto;
        const char* de;
        const char* ate;
    } casos[] = {
        {"SQLSERVER", "'2024/03/09 00:00:00'", "'2024/03/10 23:59:59'"},
        {"SYBASESRV", "'2024/03/09 00:00:00'", "'2024/03/10 23:59:59'"},
        {"SYBASEANY", "DATETIME ('2024/03/09 00:00:00')", "DATETIME ('2024/03/10 23:59:59')"},
        {"ORACLE", "TO_DATE('09032024 000000','DDMMYYYY HH24MISS')", "TO_DATE('10032024 235959','DDMMYYYY HH24MISS')"},
        {"SQLITE", "'2024-03-09 00:00:00'", "'2024-03-10 23:59:59'"},
    };
    for (const auto& c : casos) {
        // faixaEntrega reads the dialect from the global core::gServidorSQL at each call. In every
        // dialect the initial day starts at 00:00:00 and the final day ends at 23:59:59.
        core::gServidorSQL = QString::fromLatin1(c.dialeto);
        EXPECT_EQ(t.faixaEntrega(), QStringLiteral(" AND INFOENVIONF.DATA_ENTREGA >= %1 AND INFOENVIONF.DATA_ENTREGA <= %2 ")
                                        .arg(QLatin1String(c.de), QLatin1String(c.ate)))
            << c.dialeto;
    }
    // The dialect is left as SQLITE. With the initial date cleared, only the upper bound is
    // written.
    core::gServidorSQL = QStringLiteral("SQLITE");
    t.filtro("txtInicial")->clear();
    EXPECT_EQ(t.faixaEntrega(), " AND INFOENVIONF.DATA_ENTREGA <= '2024-03-10 23:59:59' ");
}

TEST_F(ConfirmacaoTest, ADoubleClickShowsTheDeliveryObservation) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t);
    QString texto, titulo;
    bool abriu = false;
    // The handler runs when the dialog opens. It copies the text and the global title, then closes
    // the dialog so the double click returns. abriu records that it ran.
    quandoAbrir<core::frmConsTextoVar>(
        [&](core::frmConsTextoVar* d) {
            texto = d->txtObservacoes->toPlainText();
            titulo = core::gTituloConsulta;
            d->close();
        },
        &abriu);
    // In key order, row 1 holds invoice 4, row 2 invoice 3 and row 3 invoice 2, whose observation
    // is the 101 B's.
    duploClique(t.grdconsulta, 3);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(titulo, u("Consulte a Observação da Entrega"));
    EXPECT_EQ(texto.trimmed(), QString(101, 'B'));
}

TEST_F(ConfirmacaoTest, ThePrintoutWithAndWithoutObservations) {
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t);
    t.chkObservacao->setChecked(true);
    t.cmdImprimir->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& a = p[0];
    EXPECT_TRUE(a[1].startsWith(u("CONFIRMAÇÃO DE ENTREGA DE NF POR TRANSPORTADORA")));
    EXPECT_EQ(a[2], impressa({{1, u("TRANSPORTADORA: 00001 Rapido Transportes Ltda.")}, {89, u("ENTREGA: TODAS ")}}).trimmed());
    // Printed lines are 155 characters wide.
    EXPECT_EQ(a[5].size(), 155);
    EXPECT_EQ(a[6], impressa({{24, "UF"}, {27, "CIDADE"}, {58, "BAIRRO"}}));
    EXPECT_EQ(a[7], impressa({{24, u("OBSERVAÇÃO")}}));
    // Blank observations print nothing; 201, 101 and 100 characters take
    // three, two and one lines of 100 at column 24.
    const QStringList corpo = a.mid(8);
    // Invoice 4's blank observation adds nothing after its two lines. So invoice 3 starts at
    // corpo[2], its 201 C's fill corpo[4] to corpo[6], and invoice 2 starts at corpo[7].
    EXPECT_EQ(corpo.mid(0, 2), QStringList({impressa({{1, "01"}, {4, "MATRIZ"}, {13, "0000000004"}, {41, "C-00010"},
                                                       {49, "MERCADO A"}, {93, direita("2", 13)}, {107, direita("1", 13)},
                                                       {121, direita("4,000", 17)}, {139, direita("0,020", 17)}}),
                                             impressa({{24, "SP"}, {27, "Campinas"}, {58, "CENTRO"}})}));
    EXPECT_TRUE(corpo[2].contains("0000000003"));
    EXPECT_EQ(corpo.mid(4, 3), QStringList({impressa({{24, QString(100, 'C')}}), impressa({{24, QString(100, 'C')}}),
                                            impressa({{24, "C"}})}));
    EXPECT_TRUE(corpo[7].contains("0000000002"));
    EXPECT_EQ(corpo.mid(9, 2), QStringList({impressa({{24, QString(100, 'B')}}), impressa({{24, "B"}})}));
    EXPECT_TRUE(corpo[11].contains("0000000001"));
    EXPECT_EQ(corpo[13], impressa({{24, QString(100, 'A')}}));
    // The grand total is 4 volumes, 16,000 of weight and 4 × 0,020 = 0,080 of cubage.
    EXPECT_EQ(corpo.last(), impressa({{76, "TOTAL GERAL:"}, {107, direita("4", 13)}, {121, direita("16,000", 17)},
                                      {139, direita("0,080", 17)}}));
    // The blank after each invoice: its next first line starts 3 + k lines on.
    const plat::Pagina& pg = impressao.documentos.back()->paginas.at(0);
    const auto linhaDe = [&pg](const QString& nota) {
        for (const plat::TextoPagina& x : pg.textos)
            if (x.texto == nota)
                return x.linha;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(linhaDe("0000000003") - linhaDe("0000000004"), 3);
    EXPECT_DOUBLE_EQ(linhaDe("0000000002") - linhaDe("0000000003"), 3 + 3);
    EXPECT_DOUBLE_EQ(linhaDe("0000000001") - linhaDe("0000000002"), 3 + 2);

    // Unticked: two lines and a blank per invoice.
    t.chkObservacao->setChecked(false);
    t.cmdImprimir->click();
    p = paginas();
    // Eight heading lines, two lines for each of four invoices, and the total make 17 text lines;
    // blanks are not counted.
    EXPECT_EQ(p[0].size(), 8 + 4 * 2 + 1);
}

// This printout keeps to its columns: a name running past the figures' column
// is printed over by them, on the same line.
TEST_F(ConfirmacaoTest, ANameRunningPastTheFiguresStaysOnItsLine) {
    // A name wider than its column holds, as another suite's database may give it.
    parceiro("C", "00040", "CURTO", "Nome Longo Ltda.", "Campinas", "SP");
    // The abbreviated name becomes 50 N's, more than the 20 characters the grid column pads it to.
    executa("UPDATE SUPAEMPR SET AEMPR_NOME_ABREV = '" + QString(50, 'N') + "' WHERE AEMPR_CODIGO = '00040'");
    Nota n{.numero = "0000000008", .cliente = "00040"};
    n.saida = "20240308";
    nota(n);
    linha(n.empresa, n.unidade, n.numero, 1, "A", 2);
    confirmacao(n.empresa, n.unidade, n.numero, "00001", "2024-03-11 10:00:00");
    frmConVQNft t;
    ASSERT_TRUE(ativaJanela(&t));
    consulta(t);
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& a = p[0];
    qsizetype i = -1;
    // The invoice line is found by its number at printed column 13, which is index 12.
    for (qsizetype k = 0; k < a.size() && i < 0; ++k)
        if (a[k].mid(12, 10) == "0000000008")
            i = k;
    ASSERT_GE(i, 0) << a.join("\n").toStdString();
    // The name starts at column 49 and shows for 44 characters. At column 93 the right-aligned
    // 13-character quantity overwrites the rest of it on the same line.
    EXPECT_EQ(a[i].mid(48, 44), QString(44, 'N'));
    EXPECT_EQ(a[i].mid(92, 13), direita("2", 13));
    EXPECT_EQ(a[i + 1], impressa({{24, "SP"}, {27, "Campinas"}, {58, "CENTRO"}}));
}

} // namespace
