// The delivery-date range change worked with the keyboard alone on the demo
// database: the confirmation screen queried through its Enter chain, Alt+E
// opens the range screen over it, its Enter chain to "&Alterar", Enter
// changes the listed confirmations, Alt+V hands the refilled screen back.

#include "ProgramaReal.h"
#include "support/QtGTest.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using real::ProgramaReal;

// Changes the delivery date of the listed confirmations through the range screen. Success is
// checked as three InfoEnvioNF rows carrying the new date and hour.
TEST(FaixaEntregaReal, NewDeliveryDateForTheListedConfirmationsByKeys) {
    ProgramaReal p(ProgramaReal::linhaComando("ADMIN"));
    ASSERT_TRUE(p.esperaJanelaAtiva("mdiMain")) << p.ultimo();
    // A working day of the demo calendar.
    const QString dia = p.banco()
                            .openRecordset(QStringLiteral("SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000' "
                                                          "AND ACALE_DATA <= '%1'")
                                               .arg(QDate::currentDate().toString("yyyyMMdd")))
                            .field(0)
                            .toString();
    // The latest working day on or before today comes back as yyyyMMdd text. The size check stops
    // an empty result from reaching the mid/left slicing below.
    ASSERT_EQ(dia.size(), 8);
    // The date box takes day, month and year, so the digits are reordered: 12345678 becomes
    // 78561234.
    const QString digitado = dia.mid(6, 2) + dia.mid(4, 2) + dia.left(4);
    p.tecla("alt+m");
    ASSERT_TRUE(p.espera([&] { return p.janelas().value("popup").toString() == "mnuMovVQ_menu"; }));
    // Five Down presses from the menu's first item land on its sixth entry.
    for (int i = 0; i < 5; ++i)
        p.tecla("Down");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaInicial")) << p.ultimo();
    // Only the first invoices of the main unit: company 01, unit MATRIZ.
    p.digita("01");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtEmpresaFinal")) << p.ultimo();
    p.digita("01");
    for (const char* proximo : {"txtUnidadeInicial", "txtUnidadeFinal", "txtInicial", "txtFinal", "txtCódigoEmpresaInicial",
                                "txtCódigoEmpresaFinal", "txtNFInicial", "txtNFFinal"}) {
        p.tecla("Return");
        ASSERT_TRUE(p.esperaFoco(QString::fromUtf8(proximo))) << p.ultimo();
        // Only the two unit boxes and the last invoice box get typed text. They limit the list to
        // unit MATRIZ up to invoice 10003, and every other box keeps its default.
        if (QString::fromUtf8(proximo) == "txtUnidadeInicial" || QString::fromUtf8(proximo) == "txtUnidadeFinal")
            p.digita("MATRIZ");
        if (QString::fromUtf8(proximo) == "txtNFFinal")
            p.digita("10003");
    }
    // Enter in the last invoice box runs the query and sends the focus back to txtInicial. The
    // range button must then be enabled.
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicial")) << p.ultimo();
    ASSERT_TRUE(p.habilitado("cmdAltEntrega"));

    p.tecla("alt+e");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQNftEnt" && p.nomeFoco() == "txtInicial"; }))
        << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtFinal")) << p.ultimo();
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtNovaData")) << p.ultimo();
    p.digita(digitado);
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("txtInicio")) << p.ultimo();
    // 1015 is typed as an hour and minute, and is matched below as 10:15:00.
    p.digita("1015");
    p.tecla("Return");
    ASSERT_TRUE(p.esperaFoco("cmdCalcular")) << p.ultimo();
    if (const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !pasta.isEmpty())
        p.captura().save(QDir(pasta).filePath(QStringLiteral("frmMovVQNftEnt.png")));
    p.tecla("Return");
    // Rebuilds the stored text form of the new date and hour, so 12345678 becomes "1234-56-78
    // 10:15:00".
    const QString momento = dia.left(4) + "-" + dia.mid(4, 2) + "-" + dia.mid(6, 2) + " 10:15:00";
    // The stored columns are fixed width, so the unit is padded to 'MATRIZ  ' and the invoice is
    // compared as ten digits. Exactly three rows must carry the new moment.
    ASSERT_TRUE(p.espera([&] {
        return p.banco()
                   .openRecordset(QStringLiteral("SELECT COUNT(*) FROM InfoEnvioNF WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' "
                                                 "AND NUM_NOTA <= '0000010003' AND DATA_ENTREGA = '%1'")
                                      .arg(momento))
                   .field(0)
                   .toInt() == 3;
    })) << p.ultimo();

    // Alt+V closes the range screen and returns to frmMovVQNft, with the focus on cmdLimpar.
    p.tecla("alt+v");
    ASSERT_TRUE(p.espera([&] { return p.foco().value("tela").toString() == "frmMovVQNft" && p.nomeFoco() == "cmdLimpar"; }))
        << p.ultimo();
    EXPECT_TRUE(p.habilitado("cmdAltEntrega"));
}

} // namespace
