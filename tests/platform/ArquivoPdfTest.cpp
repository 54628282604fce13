// A station without printers prints each printout to a PDF file it asks for:
// the question comes every time and never proposes a file that exists, so
// confirming it replaces no earlier printout.

#include "platform/Dialogos.h"
#include "platform/Impressora.h"
#include "support/QtGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers each file question with the file it proposes, as a user who
// confirms the dialog as it opens.
struct ConfirmaProposta : plat::DialogosRoteirizados {
    QString arquivo(const plat::PedidoArquivo& p) override {
        pedidos.push_back(p);
        return QDir(p.pastaInicial).filePath(p.arquivoProposto);
    }
};

TEST(ArquivoPdfTest, EachPrintoutAsksForItsFileProposingANewOneBesideTheLast) {
    plat::DialogosRoteirizados dialogos;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);

    const auto imprime = [&] {
        QFile f(impressora.outputFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(f.fileName());
        f.write("%PDF-1.4\n");
    };

    // The first printout: a new name in the home folder; the user chooses
    // another file, and a name without its extension gets it.
    dialogos.respondeArquivo(pasta.filePath(QStringLiteral("relatorio")));
    ASSERT_TRUE(plat::escolheArquivoPdf(impressora));
    ASSERT_EQ(dialogos.pedidos.size(), 1u);
    const plat::PedidoArquivo& primeiro = dialogos.pedidos.front();
    EXPECT_EQ(primeiro.tipo, plat::PedidoArquivo::Salvar);
    EXPECT_EQ(primeiro.titulo, QStringLiteral("Imprimir em arquivo PDF"));
    EXPECT_EQ(primeiro.pastaInicial, QDir::homePath());
    EXPECT_TRUE(primeiro.arquivoProposto.endsWith(QLatin1String(".pdf"))) << qPrintable(primeiro.arquivoProposto);
    EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath(primeiro.arquivoProposto)));
    EXPECT_FALSE(primeiro.substituiSemPerguntar);
    EXPECT_EQ(impressora.outputFileName(), pasta.filePath(QStringLiteral("relatorio.pdf")));
    imprime();

    // Each next printout is asked for again, beside the last one, under a
    // name no file has, even within the same second; confirmed as proposed
    // it replaces nothing.
    QStringList impressos{impressora.outputFileName()};
    {
        ConfirmaProposta confirma;
        for (size_t i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(plat::escolheArquivoPdf(impressora));
            ASSERT_EQ(confirma.pedidos.size(), i) << "no question for the next printout";
            const plat::PedidoArquivo& p = confirma.pedidos.back();
            EXPECT_EQ(QDir::cleanPath(p.pastaInicial), QDir::cleanPath(pasta.path()));
            EXPECT_TRUE(p.arquivoProposto.endsWith(QLatin1String(".pdf"))) << qPrintable(p.arquivoProposto);
            EXPECT_FALSE(p.substituiSemPerguntar);
            EXPECT_FALSE(impressos.contains(impressora.outputFileName())) << qPrintable(impressora.outputFileName());
            EXPECT_FALSE(QFileInfo::exists(impressora.outputFileName())) << qPrintable(impressora.outputFileName());
            imprime();
            impressos << impressora.outputFileName();
        }
    }

    // Cancelling the question cancels the printout.
    EXPECT_FALSE(plat::escolheArquivoPdf(impressora));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 4);
}

} // namespace
