/*
 * Unit tests for the text helpers and the error box. They cover search position, cleaning of line
 * breaks and accents, CNPJ and CPF formatting, month names, and path checks against a temporary
 * folder. The error box test routes dialogs through DialogosRoteirizados so the message shown can
 * be read back. It sets gPrograma, a global that MostraErro writes into the text.
 */
#include "core/servicos/MostraErro.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(Texto, SearchLinesAccentsAndTaxNumbers) {
    // Positions are 1-based: "=" is character 18 of "Separador Decimal=.". Zero means not found,
    // and "a" not matching "ABC" shows that the search is case-sensitive.
    EXPECT_EQ(LocalizaTexto("=", "Separador Decimal=."), 18);
    EXPECT_EQ(LocalizaTexto("x", "ABC"), 0);
    EXPECT_EQ(LocalizaTexto("a", "ABC"), 0);

    QString t = "AB\r\nCD\tE";
    EXPECT_EQ(LimpaQuebrasLinha(t), "AB  CD E");
    EXPECT_EQ(t, "AB  CD E");

    QString a = "Ação Única";
    EXPECT_EQ(RemoveAcentos(a), "Acao Unica");
    QString p = "pão~";
    EXPECT_EQ(RemoveAcentos(p), "pao ");
    QString todos = "ãõñÃÕÑáéíóúÁÉÍÓÚâêîôûÂÊÎÔÛàèìòùÀÈÌÒÙäëïöüÄËÏÖÜçÇ~´^`¨";
    EXPECT_EQ(RemoveAcentos(todos), "aonAONaeiouAEIOUaeiouAEIOUaeiouAEIOUaeiouAEIOUcC     ");

    // The 15-digit stored CNPJ loses its leading zero when formatted, and a CPF gets only the dash
    // before its last two digits.
    EXPECT_EQ(FormataCNPJ("012345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormataCPF("12345678909"), "123456789-09");
    EXPECT_EQ(ObtemNomeMes(QDate(2024, 3, 1)), "Março");
    EXPECT_EQ(ObtemNomeMes(QDate(2024, 12, 31)), "Dezembro");
}

TEST(Texto, PathTests) {
    QTemporaryDir d;
    const QString pasta = d.path();
    QFile f(pasta + "/a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A trailing slash on an existing folder still counts as existing but is invalid. Missing
    // files, missing folders and the empty string are both absent and invalid.
    struct Caso {
        QString caminho;
        bool existe;
        bool invalido;
    } casos[] = {
        {pasta + "/", true, true},
        {pasta, true, false},
        {pasta + "/a.txt", true, false},
        {pasta + "/nada.txt", false, true},
        {pasta + "/nada/", false, true},
        {"", false, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ExisteCaminho(c.caminho), c.existe) << qPrintable(c.caminho);
        EXPECT_EQ(VerificaCaminhoInvalido(c.caminho), c.invalido) << qPrintable(c.caminho);
    }
}

TEST(MostraErroBox, LinesEndWithCarriageReturnAndContextIsOptional) {
    plat::DialogosRoteirizados dlg;
    plat::defineTituloPadrao(nomeProduto());
    gPrograma = "frmMovVQSepP";
    // Every part of the text ends with \r, the context line ends with a space before its \r, and
    // this error shows as number 3146.
    const QString t = MostraErro(plat::ErroRegistrosRelacionados, "Falha", "DAO.Database", "Erro obtendo moeda padrão");
    EXPECT_EQ(t, "Error #  3146\r    Falha\r    (Origem : DAO.Database)\r  (Programa : frmMovVQSepP)\r"
                 "  Erro obtendo moeda padrão \r");
    ASSERT_EQ(dlg.mensagens.size(), 1u);
    EXPECT_EQ(dlg.mensagens[0].texto, t);
    // The box is shown once, with OK only, under the product name set as the default title.
    EXPECT_EQ(dlg.mensagens[0].flags, plat::vbOKOnly);
    EXPECT_EQ(dlg.mensagens[0].titulo, nomeProduto());

    gPrograma.clear();
    // With gPrograma cleared, the Programa line stays with an empty name, and a context of only
    // blanks adds no line.
    EXPECT_EQ(MostraErro(plat::DbError(plat::ErroRegistroBloqueado, "Bloqueado", "ODBC"), "   "),
              "Error #  3158\r    Bloqueado\r    (Origem : ODBC)\r  (Programa : )\r");
}

} // namespace
