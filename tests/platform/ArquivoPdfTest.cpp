// A station without printers prints each printout to a PDF file it asks for:
// the question comes every time and never proposes a file that exists, so
// confirming it replaces no earlier printout.

#include "platform/Dialogos.h"
#include "platform/Impressora.h"
#include "support/QtGTest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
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
    EXPECT_TRUE(dialogos.mensagens.empty()) << "a new file needs no question";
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
            EXPECT_TRUE(confirma.mensagens.empty()) << "no question on replacing a file";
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

// Whatever name is typed, the replace question names the file that will be
// written, ".pdf" and all; a No asks for the file again, proposing that name.
TEST(ArquivoPdfTest, TheReplaceQuestionNamesTheFileWritten) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto cria = [&](const char* nome) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome);
    };
    for (const char* nome : {"demo.db", "demo.db.pdf", "antigo.pdf", "relatorio"})
        cria(nome);
    const struct {
        const char* digitado;
        int resposta;        // to the replace question; 0: none is asked
        const char* pergunta; // the file it names
        const char* gravado;  // the printer's file at the end
    } casos[] = {
        {"demo.db", plat::vbYes, "demo.db.pdf", "demo.db.pdf"},
        {"demo.db", plat::vbNo, "demo.db.pdf", "novo.pdf"},
        {"relatorio", 0, "", "relatorio.pdf"},
        {"antigo.pdf", plat::vbYes, "antigo.pdf", "antigo.pdf"},
        {"Novo.PDF", 0, "", "Novo.PDF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        plat::DialogosRoteirizados dialogos;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        dialogos.respondeArquivo(pasta.filePath(QString::fromLatin1(c.digitado)));
        if (c.resposta) {
            dialogos.responde(c.resposta);
            dialogos.respondeArquivo(pasta.filePath(QStringLiteral("novo")));
        }
        ASSERT_TRUE(plat::escolheArquivoPdf(impressora));
        EXPECT_EQ(impressora.outputFileName(), pasta.filePath(QString::fromLatin1(c.gravado)));
        if (!c.resposta) {
            EXPECT_TRUE(dialogos.mensagens.empty()) << qPrintable(dialogos.textos().join('|'));
            continue;
        }
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        const plat::Mensagem& m = dialogos.mensagens.front();
        EXPECT_EQ(m.texto, QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?")
                               .arg(pasta.filePath(QString::fromLatin1(c.pergunta))));
        EXPECT_EQ(m.botoes(), plat::vbYesNo);
        EXPECT_EQ(m.padrao(), plat::vbDefaultButton2) << "No unless the clerk says otherwise";
        const size_t pedidos = c.resposta == plat::vbNo ? 2u : 1u;
        ASSERT_EQ(dialogos.pedidos.size(), pedidos);
        if (c.resposta == plat::vbNo) {
            EXPECT_EQ(QDir(dialogos.pedidos[1].pastaInicial).filePath(dialogos.pedidos[1].arquivoProposto),
                      pasta.filePath(QString::fromLatin1(c.pergunta)));
        }
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 4) << "nothing was written here";
}

// The print dialog clears the printer's file name as it closes; the next
// printout, on any printer object, still proposes the last one's folder while
// that folder exists. A station without printers sees that it prints to a
// file.
TEST(ArquivoPdfTest, TheNextPrintoutProposesTheLastFolderThroughThePrintDialog) {
    plat::DialogosRoteirizados dialogos;
    auto pasta = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(pasta->isValid());
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    dialogos.respondeArquivo(pasta->filePath(QStringLiteral("primeira.pdf")));
    ASSERT_TRUE(plat::escolheArquivoPdf(impressora));
    ASSERT_EQ(impressora.outputFileName(), pasta->filePath(QStringLiteral("primeira.pdf")));

    const auto dialogo = plat::dialogoImpressao(impressora, nullptr);
    auto* impressoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(impressoras, nullptr);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(impressoras->count(), 0);
        EXPECT_EQ(impressoras->placeholderText(), QStringLiteral("Arquivo PDF"));
    }
    dialogo->accept();
    EXPECT_TRUE(impressora.outputFileName().isEmpty()) << "the test stands on the dialog clearing it";
    EXPECT_EQ(impressora.outputFormat(), QPrinter::PdfFormat);

    QPrinter outra(QPrinter::HighResolution);
    outra.setOutputFormat(QPrinter::PdfFormat);
    for (QPrinter* p : {&impressora, &outra}) {
        ASSERT_FALSE(plat::escolheArquivoPdf(*p));
        EXPECT_EQ(QDir::cleanPath(dialogos.pedidos.back().pastaInicial), QDir::cleanPath(pasta->path()));
    }
    pasta.reset();
    ASSERT_FALSE(plat::escolheArquivoPdf(impressora));
    EXPECT_EQ(dialogos.pedidos.back().pastaInicial, QDir::homePath()) << "a folder gone is not proposed";
}

} // namespace
