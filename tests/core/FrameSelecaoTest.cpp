// The candidates-and-selection frame on a table of its own: a screen whose
// cancel asks first undoes nothing on "No", and everything on "Yes".

#include "core/frames/FrameSelecao.h"
#include "core/servicos/BancoDados.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/TelaTeste.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace teste;

namespace {

class TelaItens : public core::FrameSelecao {
public:
    TelaItens() : FrameSelecao([] {
                      Definicao d;
                      d.nome = QStringLiteral("frmTeste");
                      d.titulo = QStringLiteral("Teste");
                      return d;
                  }()) {
        grdconsulta = criaGrade("grdconsulta", 120, 120, 6000, 2000, QString());
        grdconsultaT = criaGrade("grdconsultaT", 120, 2300, 6000, 2000, QString());
        cmdConsultar = botao("cmdConsultar", QStringLiteral("&Consultar"), 120, 4500, 1200, 450, QString());
        cmdTodos = botao("cmdTodos", QStringLiteral("Seleciona &Todos"), 1400, 4500, 1200, 450, QString());
        cmdCancela = botao("cmdCancela", QStringLiteral("C&ancela Seleção"), 2700, 4500, 1200, 450, QString());
        cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), 4000, 4500, 1200, 450, QString());
        cmdFim = botao("cmdFim", QStringLiteral("&Fim"), 5300, 4500, 1200, 450, QString());
        ligaAcoes({});
    }

protected:
    bool ValidaParametros() override { return true; }
    void MontaGrade(bool selecao) override {
        plat::Grade* g = selecao ? grdconsultaT : grdconsulta;
        monta(g, selecao ? QStringLiteral("EXISTS") : QStringLiteral("NOT EXISTS"));
        (selecao ? cmdCancela : cmdTodos)->setEnabled(!g->TextMatrix(1, 0).isEmpty());
    }
    QStringList SqlSelecionaLinha(int linha) override {
        return {QStringLiteral("INSERT INTO SEL VALUES ('%1')").arg(grdconsulta->TextMatrix(linha, 0))};
    }
    QStringList SqlSelecionaTodos() override { return {QStringLiteral("INSERT INTO SEL SELECT C FROM ITENS WHERE C NOT IN (SELECT C FROM SEL)")}; }
    QString MensagemNadaASelecionar() const override { return QStringLiteral("Nada"); }
    QStringList SqlCancelaSelecao() override { return {QStringLiteral("DELETE FROM SEL")}; }
    QString PerguntaCancela() const override { return QStringLiteral("Os itens serão retirados da seleção.\n\r"); }
    QWidget* primeiroFiltro() const override { return cmdConsultar; }

private:
    void monta(plat::Grade* g, const QString& existe) {
        g->setRows(1);
        g->setCols(1);
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT C FROM ITENS WHERE %1 (SELECT 1 FROM SEL WHERE SEL.C = ITENS.C) ORDER BY C").arg(existe));
        for (; !rs.eof(); rs.moveNext()) {
            g->setRows(g->Rows() + 1);
            g->setTextMatrix(g->Rows() - 1, 0, rs.text(QStringLiteral("C")));
        }
        if (g->Rows() == 1)
            g->setRows(2);
        g->setFixedRows(1);
        g->setEnabled(true);
        g->show();
    }
};

class FrameSelecaoTeste : public TelaTeste {};

TEST_F(FrameSelecaoTeste, CancelAsksFirstWhereTheScreenHasAQuestion) {
    executa(QStringLiteral("CREATE TABLE ITENS (C TEXT)"));
    executa(QStringLiteral("CREATE TABLE SEL (C TEXT)"));
    executa(QStringLiteral("INSERT INTO ITENS VALUES ('A'), ('B')"));
    TelaItens t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdTodos->click();
    EXPECT_EQ(coluna(t.grdconsultaT, 0), (QStringList{"A", "B"}));

    for (const int resposta : {plat::vbNo, plat::vbYes}) {
        dialogos.limpa();
        dialogos.responde(resposta);
        t.cmdCancela->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1u);
        const plat::Mensagem& m = dialogos.mensagens[0];
        EXPECT_EQ(m.texto, QStringLiteral("Os itens serão retirados da seleção.\n\rDeseja prosseguir?"));
        EXPECT_EQ(m.icone(), plat::vbExclamation);
        EXPECT_EQ(m.titulo, QStringLiteral("ATENÇÃO!"));
        EXPECT_EQ(m.botoes(), plat::vbYesNo);
        EXPECT_EQ(m.padrao(), plat::vbDefaultButton2);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SEL")), resposta == plat::vbNo ? 2 : 0);
    }
    EXPECT_EQ(coluna(t.grdconsulta, 0), (QStringList{"A", "B"}));
    EXPECT_FALSE(t.cmdCancela->isEnabled());
}

} // namespace
