/*
 * Drives frmTabVQTInfo, the screen of volume, weight and value limits per carrier in TranspInfoVQ,
 * through the TelaTeste fixture. SetUp seeds two active carriers, and limites writes rows
 * directly. figuras reads the six stored numbers back and caixas joins the six boxes' texts, so
 * each test can compare what was typed, what is shown and what is stored. The tests cover parsing
 * and range checks per box, minimum/maximum pairs, writes and their carry-over to another carrier,
 * and the grid's columns, numeric sorting and steps.
 */
#include "reference/frmTabVQTInfo.h"
#include "platform/Grade.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using referencia::frmTabVQTInfo;
using namespace teste;

namespace {

class InfoTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')");
        for (const auto& [codigo, nome] : {std::pair{"00007", "Expresso Sete Ltda."}, {"00009", "Aviação Nove"}})
            executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES ('T', '%1', '%2', '01')")
                        .arg(codigo, pad(QString::fromUtf8(nome), 55)));
    }
    // numeros goes into the SQL as written: six comma-separated figures in column order. obs is
    // padded to 80.
    void limites(const char* transp, const char* numeros, const char* obs = "") {
        executa(QString("INSERT INTO TranspInfoVQ VALUES ('T', '%1', %2, '%3', 'ADMIN', '2026-01-10 00:00:00')")
                    .arg(transp, numeros, pad(obs, 80)));
    }
    // The six figures as stored: "1500|2000|0|0|2.5|10".
    QString figuras(const char* transp) {
        // Figures come back as SQLite text with "." as the decimal point, e.g. "2000.5" for a box
        // that shows "2.000,500".
        return valor(QString("SELECT VOLUME_MINIMO || '|' || VOLUME_MAXIMO || '|' || PESO_MINIMO || '|' || PESO_MAXIMO || '|' || "
                             "VALOR_MINIMO || '|' || VALOR_MAXIMO FROM TranspInfoVQ WHERE TIPO_TRANSP = 'T' AND TRANSP = '%1'")
                         .arg(transp));
    }
    static QString acoes(const frmTabVQTInfo& t) {
        return QString("%1%2%3").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                     t.cmdExcluir->isEnabled() ? "E" : "-");
    }
    // Boxes in the order volume, weight, value, each minimum before its maximum; volumes and
    // weights show three decimals and values two.
    static QString caixas(const frmTabVQTInfo& t) {
        return QStringList({t.txtVolumeMinimo->text(), t.txtVolumeMaximo->text(), t.txtPesoMinimo->text(), t.txtPesoMaximo->text(),
                            t.txtValorMinimo->text(), t.txtValorMaximo->text()})
            .join(" ");
    }
};

TEST_F(InfoTest, EachFigureIsCheckedForFormRangeAndLength) {
    frmTabVQTInfo t;
    ASSERT_TRUE(ativaJanela(&t));
    // Before any carrier is entered the boxes hold defaults with "." and no thousands mark;
    // entered figures are shown with "," for decimals and "." for thousands.
    EXPECT_EQ(caixas(t), "0.000 0.000 0.000 0.000 0.00 0.00");
    informa(t.txtCodigoEmpresa, "7");
    ASSERT_TRUE(t.txtVolumeMinimo->hasFocus());
    EXPECT_EQ(acoes(t), "I--");

    const QString invalido = frmTabVQTInfo::kMsgValorInvalido;
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* mostrado; // "" when refused
        QLineEdit* depois;
    } casos[] = {
        {t.txtVolumeMinimo, "1500", "1.500,000", t.txtVolumeMaximo},
        {t.txtVolumeMinimo, "1.500", "1,500", t.txtVolumeMaximo}, // "." is the decimal mark configured here
        {t.txtValorMinimo, "2,5", "2,50", t.txtValorMaximo},
        {t.txtVolumeMinimo, "", "", nullptr},
        {t.txtVolumeMinimo, "abc", "", nullptr},
        {t.txtVolumeMinimo, "-1", "", nullptr},
        {t.txtPesoMinimo, "0", "0,000", t.txtPesoMaximo},
        // The largest figures their literals hold, and the first ones past them.
        {t.txtVolumeMinimo, "99999999999,999", "99.999.999.999,999", t.txtVolumeMaximo},
        {t.txtVolumeMinimo, "100000000000", "", nullptr},
        {t.txtValorMinimo, "99999999,99", "99.999.999,99", t.txtValorMaximo},
        {t.txtValorMinimo, "100000000", "", nullptr},
        {t.txtVolumeMinimo, "922337203685477", "", nullptr},
        {t.txtVolumeMinimo, "922337203685478", "", nullptr},
    };
    // Each case types into one box and presses Enter. An accepted figure is reformatted and passes
    // the focus on. A refused one gives a single OK-only box with the invalid-value text and keeps
    // the focus. Empty text, letters and negatives are refused, and so is any figure past
    // 99999999999,999 for volume or 99999999,99 for value.
    for (const auto& c : casos) {
        dialogos.limpa();
        const QString antes = c.caixa->text();
        informa(c.caixa, c.digitado);
        if (*c.mostrado) {
            EXPECT_TRUE(dialogos.mensagens.empty()) << c.digitado;
            EXPECT_EQ(c.caixa->text(), c.mostrado) << c.digitado;
            EXPECT_TRUE(c.depois->hasFocus()) << c.digitado;
        } else {
            ASSERT_EQ(dialogos.mensagens.size(), 1u) << c.digitado;
            EXPECT_EQ(dialogos.mensagens[0].texto, invalido) << c.digitado;
            EXPECT_EQ(dialogos.mensagens[0].flags, plat::vbOKOnly) << "a plain box without icon";
            EXPECT_TRUE(c.caixa->hasFocus()) << c.digitado;
        }
    }
    EXPECT_EQ(acoes(t), "I--") << "the figures leave the buttons alone";

    // A maximum below its minimum keeps the focus; an equal one passes.
    const struct {
        QLineEdit* minimo;
        QLineEdit* maximo;
        const char* mensagem;
        QLineEdit* depois;
    } pares[] = {
        {t.txtVolumeMinimo, t.txtVolumeMaximo, "Volume mínimo maior que Volume máximo, verifique e corrija", t.txtPesoMinimo},
        {t.txtPesoMinimo, t.txtPesoMaximo, "Peso mínimo maior que Peso máximo, verifique e corrija", t.txtValorMinimo},
        {t.txtValorMinimo, t.txtValorMaximo, "Valor mínimo maior que Valor máximo, verifique e corrija", t.txtObservacao},
    };
    // Each pair sets the minimum to 10. A maximum of 9,99 is refused with that pair's message, and
    // 10 is then accepted and moves the focus to the next group.
    for (const auto& p : pares) {
        informa(p.minimo, "10");
        dialogos.limpa();
        informa(p.maximo, "9,99");
        EXPECT_EQ(dialogos.textos(), QStringList({QString::fromUtf8(p.mensagem)}));
        EXPECT_TRUE(p.maximo->hasFocus());
        informa(p.maximo, "10");
        EXPECT_TRUE(p.depois->hasFocus()) << p.mensagem;
    }
}

TEST_F(InfoTest, WritesCarryTheFiguresAsNumbersAndTheRecordStays) {
    frmTabVQTInfo t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    // Six figures entered with Enter, each maximum at or above its minimum.
    for (const auto& [caixa, texto] : {std::pair{t.txtVolumeMinimo, "1500"}, {t.txtVolumeMaximo, "2000,5"}, {t.txtPesoMinimo, "0"},
                                      {t.txtPesoMaximo, "12,345"}, {t.txtValorMinimo, "2,5"}, {t.txtValorMaximo, "1000"}})
        informa(caixa, texto);
    digita(t.txtObservacao, "Só até 2 t");
    // Enter in the observation moves the focus to Incluir.
    enter(t.txtObservacao);
    ASSERT_TRUE(t.cmdIncluir->hasFocus());
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    // Stored as numbers with "." decimals: 2000,5 becomes 2000.5 and 12,345 becomes 12.345.
    EXPECT_EQ(figuras("00007"), "1500|2000.5|0|12.345|2.5|1000");
    EXPECT_EQ(valor("SELECT OBSERVACAO || '|' || MATRATUAL FROM TranspInfoVQ"), pad("Só até 2 t", 80) + "|" + pad("ADMIN", 15));
    EXPECT_EQ(acoes(t), "-AE");
    // After the insert Alterar and Excluir are armed and the focus returns to the first figure.
    EXPECT_TRUE(t.txtVolumeMinimo->hasFocus());
    EXPECT_EQ(caixas(t), "1.500,000 2.000,500 0,000 12,345 2,50 1.000,00");

    // A minimum raised past its maximum without the maximum's Enter: the
    // write's check finds it and nothing is written.
    digita(t.txtPesoMinimo, "13");
    dialogos.limpa();
    // The weight minimum holds 13, above the maximum 12,345, typed without Enter. Alterar's check
    // puts the focus on the maximum and leaves the stored figures unchanged.
    t.cmdAlterar->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Peso mínimo maior que Peso máximo, verifique e corrija"}));
    EXPECT_TRUE(t.txtPesoMaximo->hasFocus());
    EXPECT_EQ(figuras("00007"), "1500|2000.5|0|12.345|2.5|1000");
    informa(t.txtPesoMinimo, "12,3");
    t.cmdAlterar->click();
    EXPECT_EQ(figuras("00007"), "1500|2000.5|12.3|12.345|2.5|1000");

    // Another carrier without a row keeps these figures, and Incluir stores them.
    informa(t.txtCodigoEmpresa, "9");
    // Carrier 9 has no row, so only Incluir is armed and the boxes keep their figures, which
    // Incluir then stores for 00009.
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_EQ(caixas(t), "1.500,000 2.000,500 12,300 12,345 2,50 1.000,00");
    t.cmdIncluir->click();
    EXPECT_EQ(figuras("00009"), "1500|2000.5|12.3|12.345|2.5|1000");

    t.cmdExcluir->click();
    EXPECT_EQ(conta("SELECT count(*) FROM TranspInfoVQ WHERE TRANSP = '00009'"), 0);
    EXPECT_EQ(acoes(t), "I--");
    EXPECT_EQ(caixas(t), "1.500,000 2.000,500 12,300 12,345 2,50 1.000,00") << "the boxes keep the deleted figures";

    // Limpar resets the carrier to 00000 and the boxes to their unformatted defaults.
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00000");
    EXPECT_EQ(caixas(t), "0.000 0.000 0.000 0.000 0.00 0.00");
}

TEST_F(InfoTest, TheGridListsKnownCarriersSortsFiguresAsNumbersAndStepsReachEveryRow) {
    limites("00009", "200, 300, 1, 2, 99.5, 100");
    limites("00007", "1500, 2000, 3, 4, 10, 20");
    limites("00005", "1, 2, 3, 4, 5, 6"); // a carrier no longer in the partner table
    frmTabVQTInfo t;
    ASSERT_TRUE(ativaJanela(&t));
    const plat::Grade& g = *t.grdconsulta;
    // There are 18 columns with one fixed column of carrier codes; column 12 holds the volume of
    // column 2 without the thousands mark.
    EXPECT_EQ(g.Cols(), 18);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(linhas(g, 0).value(0), "|Transportadora|Volume Mínimo|Volume Máximo|Peso Mínimo|Peso Máximo|Valor Mínimo|Valor Máximo|"
                                     "Observação|Ult. Atual.");
    // 00005 has no row in SUPAEMPR, so the grid lists only 00007 and 00009.
    EXPECT_EQ(coluna(&g, 0), QStringList({"00007", "00009"}));
    EXPECT_EQ(g.TextMatrix(1, 2), "1.500,000");
    EXPECT_EQ(g.TextMatrix(1, 12), "1500,000");
    EXPECT_EQ(g.TextMatrix(2, 6), "99,50");

    // Figures sort as numbers, ascending first; 1.500 is above 200.
    cliqueCabecalho(t.grdconsulta, 2);
    // Ascending by volume puts 200 before 1.500, the reverse of a text sort of "1.500,000" against
    // "200,000".
    EXPECT_EQ(coluna(&g, 0), QStringList({"00009", "00007"}));
    cliqueCabecalho(t.grdconsulta, 6);
    // Valor Mínimo is 99,50 for 00009 against 10,00, so descending keeps 00009 on top.
    EXPECT_EQ(coluna(&g, 0), QStringList({"00009", "00007"})) << "the next click on a figure descends";

    // After the sorts row 1 is 00009; the double-click loads its figures formatted and arms
    // Alterar and Excluir.
    duploClique(t.grdconsulta, 1);
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00009");
    EXPECT_EQ(t.lblNomeEmpresa->text(), "Aviação Nove");
    EXPECT_EQ(caixas(t), "200,000 300,000 1,000 2,000 99,50 100,00");
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_TRUE(t.txtVolumeMinimo->hasFocus());

    // Steps run over the carrier codes, the unknown carrier's row included.
    dialogos.limpa();
    // From 00009, Próximo wraps to 00005, the lowest stored code. It loads that row's figures and
    // warns that the carrier is unknown. The next step reaches 00007 with both actions armed, and
    // Anterior returns to 00005.
    t.cmdProximo->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00005");
    EXPECT_EQ(caixas(t), "1,000 2,000 3,000 4,000 5,00 6,00");
    EXPECT_EQ(dialogos.textos(), QStringList({"Transportadora não cadastrada. Verifique e corrija"}));
    t.cmdProximo->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00007");
    EXPECT_EQ(caixas(t), "1.500,000 2.000,000 3,000 4,000 10,00 20,00");
    EXPECT_EQ(acoes(t), "-AE");
    EXPECT_TRUE(t.txtVolumeMinimo->hasFocus());
    t.cmdAnterior->click();
    EXPECT_EQ(t.txtCodigoEmpresa->text(), "00005");
}

} // namespace
