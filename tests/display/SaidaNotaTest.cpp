// The invoice exit worked with the keyboard alone on the demo database:
// opened from menu 2.5, the Enter chain over the filters, whose last Enter
// fills both grids; every candidate given today's exit date by Alt+T, the
// clearing of the lower grid answered No, and Alt+F. The exit detail opened
// by a double-click on a candidate, its Enter chain to "&Alterar" and back.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

int conta(ProgramaReal& p, const QString& sql) { return p.banco().openRecordset(sql).field(0).toInt(); }

TEST(SaidaNotaReal, FiltersQuerySetAllAndClearByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString hoje = QDate::currentDate().toString("yyyyMMdd");
    const QString deHoje = "SELECT COUNT(*) FROM VNDANFCD WHERE ANFCD_DATA_ENT_SAI = '" + hoje + "'";
    const QString desiguais = "SELECT COUNT(*) FROM VNDANFCD, LVFARSHD WHERE ARSHD_EMPRESA = ANFCD_EMPRESA AND ARSHD_UNIDADE = ANFCD_UNIDADE "
                              "AND ARSHD_TIPO_NF = ANFCD_TIPO_NF AND ARSHD_SERIE_NF = ANFCD_SERIE_NF AND ARSHD_NUM_NF = ANFCD_NUM_NOTA "
                              "AND ARSHD_DATA_SAI <> ANFCD_DATA_ENT_SAI";
    const int antes = conta(p, deHoje);
    // 2-. &Movimento, its fifth item (2.5).
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }))
        << p.janelas().value("popup").toString().toStdString();
    for (int i = 0; i < 4; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNfE");
    EXPECT_TRUE(p.menu("mnuMovVqNfE").value("marcado").toBool()) << "ticked while open";

    for (const char* proximo : {"txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal",
                                "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
    }
    // The last Enter queries; the focus goes back to the first date.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    EXPECT_EQ(p.texto("txtNFInicial"), "0000000000");
    const int candidatas = p.controle("frmMovVQNfE.grdconsulta").value("linhas").toInt() - 1;
    EXPECT_GT(candidatas, 1);
    EXPECT_GT(p.controle("frmMovVQNfE.grdconsultaT").value("linhas").toInt(), 2);
    ASSERT_TRUE(p.habilitado("cmdTodos"));
    ASSERT_TRUE(p.habilitado("cmdCancela"));
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNfE.png")));

    // Alt+T: every candidate leaves today, in its header and its register row.
    p.tecla("alt+t");
    ASSERT_TRUE(p.espera([&] { return conta(p, deHoje) == antes + candidatas; })) << conta(p, deHoje);
    ASSERT_TRUE(p.espera([&] { return !p.habilitado("cmdTodos"); }));
    EXPECT_EQ(conta(p, desiguais), 0);

    // Alt+A is "C&ancela Seleção": it asks, No is preselected.
    p.tecla("alt+a");
    QString pergunta;
    ASSERT_TRUE(p.esperaMensagem(&pergunta)) << p.ultimo();
    EXPECT_TRUE(pergunta.contains("A data de saída das Notas Fiscais selecionadas séra excluida.")) << pergunta.toStdString();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    EXPECT_EQ(conta(p, deHoje), antes + candidatas);

    p.tecla("alt+f");
    ASSERT_TRUE(p.espera([&] { return p.filhas().isEmpty(); }));
    EXPECT_FALSE(p.menu("mnuMovVqNfE").value("marcado").toBool());
}

TEST(SaidaNotaReal, DetailFromTheCandidatesByEnterAndVoltar) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    const QString comPlaca = "SELECT COUNT(*) FROM VNDANFCD WHERE ANFCD_OBS_TRNS LIKE 'QWE1R23 SPDoca 1%'";
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    for (int i = 0; i < 4; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    for (int i = 0; i < 10; ++i)
        p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    ASSERT_GT(p.controle("frmMovVQNfE.grdconsulta").value("linhas").toInt(), 1);

    // A double-click on the first candidate opens the detail on its carrier.
    const QJsonArray g = p.controle("frmMovVQNfE.grdconsulta").value("geometria").toArray();
    ASSERT_EQ(g.size(), 4);
    p.duploClica(g[0].toInt() + 60, g[1].toInt() + 28);
    ASSERT_TRUE(p.esperaFoco("txtCódigoEmpresa")) << p.ultimo();
    EXPECT_EQ(p.foco().value("tela").toString(), "frmMovVQNfEDet");
    EXPECT_EQ(p.texto("txtCadastro"), "00000000");
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNfEDet.png")));
    // The demo's last carrier is inactive: its warning is answered and the
    // walk goes on.
    const auto modal = [&] { return !p.janelas().value("classeModal").toString().isEmpty(); };
    const auto ate = [&](const std::function<bool()>& pronto) {
        for (int avisos = 0; avisos < 3; ++avisos) {
            if (!p.espera([&] { return pronto() || modal(); }))
                return false;
            if (pronto())
                return true;
            p.tecla("Return");
            if (!p.espera([&] { return !modal(); }))
                return false;
        }
        return pronto();
    };
    // Its own carrier and no date pass; plate, UF and note; Enter on Alterar.
    for (const auto& [texto, proximo] : {std::pair{"", "txtCadastro"}, std::pair{"", "txtPlaca"}, std::pair{"QWE1R23", "txtUF"},
                                         std::pair{"SP", "txtHistorico"}, std::pair{"Doca 1", "cmdAlterar"}}) {
        if (*texto)
            p.digita(QString::fromUtf8(texto));
        p.tecla("Return");
        ASSERT_TRUE(ate([&] { return p.nomeFoco() == QString::fromUtf8(proximo); })) << proximo << " " << p.ultimo();
    }
    p.tecla("Return");
    ASSERT_TRUE(ate([&] { return conta(p, comPlaca) == 1 && p.nomeFoco() == "cmdFim"; })) << p.ultimo();

    // "&Voltar" hands back: the exit screen queries again.
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQNfE"; })) << p.ultimo();
    EXPECT_TRUE(p.menu("mnuMovVqNfE").value("habilitado").toBool());
    EXPECT_GT(p.controle("frmMovVQNfE.grdconsulta").value("linhas").toInt(), 1);
}

} // namespace
