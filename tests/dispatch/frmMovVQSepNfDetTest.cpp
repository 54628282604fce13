// The detail of one load row, opened by a double-click on the load grid: the
// observation written and read back, the freeze of an invoice that has left,
// the removal and its refusals, and the hand-back to the separation screen.

#include "core/servicos/MostraErro.h"
#include "dispatch/Carga.h"
#include "dispatch/CargaTela.h"
#include "dispatch/frmMovVQSepNfDet.h"

#include <QPlainTextEdit>

using namespace teste;

namespace {

class DetalheCarga : public CargaTela {
protected:
    // The detail of the load grid's row `linha` (rows in invoice order).
    despacho::frmMovVQSepNfDet* detalhe(int linha) {
        tela->grdconsultaT->setRow(linha);
        duploClique(tela->grdconsultaT, linha);
        auto* d = qobject_cast<despacho::frmMovVQSepNfDet*>(tela->filha());
        if (d)
            esperaAte([d] { return d->txtHistorico->hasFocus(); });
        return d;
    }
    QString gravada(int n) { return valor("SELECT OBSERVACAO FROM InfoSeparaNF WHERE NUM_NOTA = '" + nf(n) + "'"); }
    bool volta(despacho::frmMovVQSepNfDet* d) {
        QPointer<despacho::frmMovVQSepNfDet> p(d);
        if (p)
            p->cmdFim->click();
        return esperaAte([this, p] { return !p && tela->isEnabled(); });
    }
};

TEST_F(DetalheCarga, ObservationSavedPaddedShownTrimmedAndUnsavedTextDiscarded) {
    abre();
    observacao(2, "Doca 3");
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_EQ(d->windowTitle(), "Detalhe da Separação da Nota Fiscal");
    EXPECT_EQ((QStringList{d->txtEmpresa->text(), d->txtUnidade->text(), d->txtNF->text(), d->txtEmissao->text(),
                           d->txtTipoEmpresa->text(), d->txtCodigoEmpresa->text(), d->lblNomeEmpresa->text(), d->txtCadastro->text(),
                           d->txtMatricula->text().trimmed(), d->txtHistorico->toPlainText()}),
              (QStringList{"01", "MATRIZ  ", nf(2), "06032024", "C", "00002", "EMPORIO", "08032024", "JOAO", "Doca 3"}));
    EXPECT_TRUE(d->cmdAlterar->isEnabled());
    EXPECT_TRUE(d->cmdExcluir->isEnabled());
    EXPECT_EQ(d->lblComentario->text(), "Registre uma observação.");

    // Apostrophes and line breaks become blanks; hostile text is only text.
    const QString digitada = "Fundos' OR '1'='1\nportão;--";
    d->txtHistorico->setPlainText(digitada);
    // Pressed as a clerk does, the button holding the focus.
    d->cmdAlterar->setFocus(Qt::OtherFocusReason);
    d->cmdAlterar->click();
    const QString esperada = "Fundos  OR  1 = 1 portão;--";
    EXPECT_EQ(gravada(2), esperada + QString(255 - esperada.size(), ' '));
    EXPECT_EQ(d->txtHistorico->toPlainText(), esperada);
    EXPECT_EQ(gravada(1).trimmed(), "") << "only this invoice's row";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF"), 3);
    EXPECT_TRUE(esperaAte([d] { return d->cmdFim->hasFocus(); }));
    EXPECT_TRUE(d->cmdAlterar->isEnabled());

    // Text typed and left unsaved is replaced by the stored one when the box
    // takes the focus again, and by Limpar.
    d->txtHistorico->setPlainText("não gravado");
    d->txtHistorico->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(d->txtHistorico->toPlainText(), esperada);
    d->txtHistorico->setPlainText("também não");
    d->cmdLimpar->click();
    EXPECT_EQ(d->txtHistorico->toPlainText(), esperada);
    // At most 255 characters go into the box.
    d->txtHistorico->setPlainText(QString(300, 'x'));
    EXPECT_EQ(d->txtHistorico->toPlainText().size(), 255);

    // Enter in the box goes on to Alterar; Voltar refills the parent.
    d->txtHistorico->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(d->txtHistorico, Qt::Key_Return);
    EXPECT_TRUE(d->cmdAlterar->hasFocus());
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(volta(d));
    EXPECT_EQ(notasCarga(), (QStringList{nf(1), nf(2), nf(3)}));
    EXPECT_TRUE(principal->item("mnuMovVqSepNF")->isEnabled());
}

TEST_F(DetalheCarga, InvoiceThatLeftIsFrozenWhileTheOthersOfItsLoadStayEditable) {
    abre();
    executa("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '20240310' WHERE ANFCD_NUM_NOTA = '" + nf(3) + "'");
    auto* d = detalhe(3);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens.back().icone(), 0);
    EXPECT_EQ(mensagens(), QStringList{despacho::kMsgNotaEntregue});
    EXPECT_FALSE(d->cmdAlterar->isEnabled());
    EXPECT_FALSE(d->cmdExcluir->isEnabled());
    // Enter skips the disabled Alterar.
    QTest::keyClick(d->txtHistorico, Qt::Key_Return);
    EXPECT_TRUE(d->cmdFim->hasFocus());
    ASSERT_TRUE(volta(d));
    // The invoice left the load grid; its row stays and its load is frozen.
    EXPECT_EQ(notasCarga(), (QStringList{nf(1), nf(2)}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF"), 3);

    d = detalhe(1);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(d->cmdAlterar->isEnabled());
    EXPECT_FALSE(principal->item("mnuMovVqSepNF")->isEnabled());
    // A confirmed delivery freezes too.
    executa("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) VALUES ('01', 'MATRIZ  ', 'S', '" + nf(1) + "')");
    d->cmdLimpar->setFocus(Qt::OtherFocusReason);
    d->cmdLimpar->click();
    EXPECT_EQ(mensagens(), QStringList(2, despacho::kMsgNotaEntregue)) << "Limpar, then the box taking the focus";
    EXPECT_FALSE(d->cmdExcluir->isEnabled());
    ASSERT_TRUE(volta(d));
}

TEST_F(DetalheCarga, RemovalPutsTheInvoiceBackAmongTheCandidates) {
    abre();
    EXPECT_EQ(candidatas(), QStringList{""});
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    QPointer<despacho::frmMovVQSepNfDet> p(d);
    d->cmdExcluir->click();
    EXPECT_TRUE(esperaAte([&] { return !p && tela->isEnabled(); }));
    EXPECT_TRUE(mensagens().isEmpty()) << "no question";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF WHERE NUM_NOTA = '" + nf(2) + "'"), 0);
    EXPECT_EQ(notasCarga(), (QStringList{nf(1), nf(3)}));
    EXPECT_EQ(candidatas(), QStringList{nf(2)});
    EXPECT_EQ(tela->txtNroCarga->text(), kCarga);
}

TEST_F(DetalheCarga, RefusedAndLockedWritesChangeNothingAndTheScreenStillCloses) {
    // Another table declares a link to the load row of invoice 2.
    executa("CREATE UNIQUE INDEX InfoSeparaNF_CHAVE ON InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA)");
    executa("CREATE TABLE ROMANEIO_IMPRESSO (EMPRESA CHAR(2) COLLATE RTRIM, UNIDADE CHAR(8) COLLATE RTRIM, TIPO_NOTA CHAR(1) "
            "COLLATE RTRIM, NUM_NOTA CHAR(10) COLLATE RTRIM, FOREIGN KEY (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA) "
            "REFERENCES InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA))");
    executa("INSERT INTO ROMANEIO_IMPRESSO VALUES ('01', 'MATRIZ  ', 'S', '" + nf(2) + "')");
    abre();
    auto* d = detalhe(2);
    ASSERT_NE(d, nullptr);
    QPointer<despacho::frmMovVQSepNfDet> p(d);
    d->cmdExcluir->click();
    EXPECT_TRUE(esperaAte([&] { return !p && tela->isEnabled(); }));
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens.back().icone(), plat::vbExclamation);
    EXPECT_EQ(mensagens(), QStringList{despacho::kMsgExclusaoRelacionados});
    EXPECT_EQ(notasCarga(), (QStringList{nf(1), nf(2), nf(3)}));

    // A second station holds the table: the change is told without the full
    // stop and reloads the stored text; the removal with it, and closes.
    observacao(3, "antes");
    d = detalhe(3);
    ASSERT_NE(d, nullptr);
    p = d;
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE InfoSeparaNF SET OBSERVACAO = OBSERVACAO WHERE NUM_NOTA = '" + nf(1) + "'");
    d->txtHistorico->setPlainText("depois");
    d->cmdAlterar->click();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado});
    EXPECT_EQ(d->txtHistorico->toPlainText(), "antes");
    EXPECT_TRUE(d->cmdFim->isEnabled());
    d->cmdExcluir->click();
    EXPECT_TRUE(esperaAte([&] { return !p && tela->isEnabled(); }));
    outra->rollback();
    EXPECT_EQ(mensagens(), QStringList{core::kMsgRegistroBloqueado + "."});
    EXPECT_EQ(gravada(3).trimmed(), "antes");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoSeparaNF"), 3);
    EXPECT_TRUE(principal->isVisible());
}

TEST_F(DetalheCarga, EmptyLoadRowWarns) {
    // Every invoice of the load has left: the grid shows one empty row.
    executa("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '20240310'");
    abre();
    ASSERT_EQ(notasCarga(), QStringList{""});
    // A double-click on the heading opens nothing and says nothing.
    duploCliqueCabecalho(tela->grdconsultaT, 2);
    EXPECT_EQ(tela->filha(), nullptr);
    EXPECT_TRUE(mensagens().isEmpty());
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há informações de separação da NF para alterar na seleção."});
    EXPECT_EQ(tela->filha(), nullptr);
}

} // namespace
