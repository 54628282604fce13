#include "queries/orders/frmConVQPtr.h"
#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/Registro.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "queries/orders/frmConVQPtrDet.h"
#include "platform/CaixaMascarada.h"
#include "queries/orders/Registro.h"
#include "support/ConsultaF2.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"
#include "support/QtGTest.h"
#include "support/Teclado.h"
#include "support/TelaTeste.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ordens::frmConVQPtr;
using ordens::frmConVQPtrDet;
using namespace teste;

namespace {

using core::u;

// Two carriers. Order 100 (carrier 1, customer 10) has open lines in R$ and
// US$ (P1 in both), a line partly delivered, cancelled and closed schedule
// lines, a status the query is not granted, and a line to the customer's
// address 01 in Niterói. Order 101 (carrier 2) is all R$. Customer 30 has no
// shipping data; company 02 is not the user's. US$ is worth 5 (a rate before
// today), EUR has no rate, R$ is the default currency.
class PtrTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* emp : {"01", "02"})
            for (const char* st : {" ", "L"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('%1', '%2', 'PED', 'CONPV', '%3')")
                            .arg(emp, pad("MATRIZ", 8), st));
        executa("DELETE FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'MOEDA'");
        executa("INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA', 'Moeda', 'R$   ')");
        for (const char* m : {"R$", "US$", "EUR"})
            executa(QStringLiteral("INSERT INTO GRLAMOED VALUES ('%1', 'Moeda %1')").arg(pad(m, 5)));
        executa("INSERT INTO GRLACOTA VALUES ('US$  ', '20240101', 5)");
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "00002", "VELOZ", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", "Curitiba", "PR");
        parceiro("C", "00030", "SEM ROTA", "Campinas", "SP");
        executa("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CIDADE, AENDR_ESTADO) VALUES "
                "('C', '00010', '01', '" + pad(u("Niterói"), 30) + "', 'RJ')");
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00010', 'R1        ')");
        executa("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '00020', 'R2        ')");
        item("P1", "PARAFUSO", 0.5, 0.01);
        item("P2", "PORCA", 0.2, 0.02);
        pedido("01", "0000000100", "20240305", "00001", "00010");
        linha("01", "0000000100", "001", "P1", "01", 10, 4, " ", "00", "R$", 2.5, 0.5);
        linha("01", "0000000100", "002", "P2", "01", 5, 0, "L", "00", "US$", 1, 0);
        linha("01", "0000000100", "003", "P1", "01", 3, 0, "C", "00", "R$", 1, 0);
        linha("01", "0000000100", "003", "P1", "02", 2, 0, "E", "00", "R$", 1, 0);
        linha("01", "0000000100", "004", "P1", "01", 8, 0, " ", "01", "R$", 1, 0);
        linha("01", "0000000100", "005", "P2", "01", 4, 0, "S", "00", "R$", 1, 0);
        linha("01", "0000000100", "006", "P1", "01", 1, 0, " ", "00", "US$", 1, 0);
        linha("01", "0000000100", "007", "P2", "01", 6, 6, " ", "00", "R$", 1, 0);
        pedido("01", "0000000101", "20240306", "00002", "00020");
        linha("01", "0000000101", "001", "P1", "01", 2, 0, " ", "00", "R$", 10, 0);
        pedido("01", "0000000102", "20240306", "00001", "00030");
        linha("01", "0000000102", "001", "P1", "01", 2, 0, " ", "00", "R$", 10, 0);
        pedido("02", "0000000100", "20240305", "00001", "00010");
        linha("02", "0000000100", "001", "P1", "01", 50, 0, " ", "00", "R$", 1, 0);
    }

    void parceiro(const char* tipo, const char* codigo, const char* nome, const QString& cidade, const char* uf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                               "VALUES ('%1', '%2', '%3', '%4', '%5')")
                    .arg(tipo, codigo, nome, pad(cidade, 30), uf));
    }
    void item(const char* codigo, const char* descricao, double peso, double volume) {
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES ('%1', '%2', 'UN', %3, %4)")
                    .arg(pad(codigo, 16), descricao)
                    .arg(peso)
                    .arg(volume));
    }
    void pedido(const char* emp, const char* numero, const char* data, const char* transp, const char* cliente) {
        executa(QStringLiteral("INSERT INTO VNDAPECD VALUES ('%1', 'MATRIZ  ', '%2', '%3', 'T', '%4', 'C', '%5')")
                    .arg(emp, numero, data, transp, cliente));
    }
    void linha(const char* emp, const char* numero, const char* l, const char* produto, const char* parcela, double pedida,
               double entregue, const char* status, const char* endereco, const char* moeda, double preco, double desconto,
               const char* prevista = "20240310") {
        executa(QStringLiteral("INSERT OR IGNORE INTO VNDAPEIT VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4')")
                    .arg(emp, numero, l, pad(produto, 16)));
        executa(QStringLiteral("INSERT INTO VNDAPEPC VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4', %5, %6, '%7', '%8', '%9', "
                               "'%10', %11, %12)")
                    .arg(emp, numero, l, parcela)
                    .arg(pedida)
                    .arg(entregue)
                    .arg(status, prevista, endereco, pad(moeda, 5))
                    .arg(preco)
                    .arg(desconto));
    }

    // The order detail on display, if any.
    static frmConVQPtrDet* aberto() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmConVQPtrDet*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    static void moeda(frmConVQPtr& t, const char* codigo) {
        t.txtMoeda->setText(QString::fromUtf8(codigo));
        t.cmdConsultar->click();
    }
};

TEST_F(PtrTest, RowsPerCarrierOrderAndAddressWithTheValueConverted) {
    frmConVQPtr t;
    ASSERT_TRUE(ativaJanela(&t));
    EXPECT_EQ(t.txtMoeda->text().trimmed(), "R$");
    t.cmdConsultar->click();
    EXPECT_TRUE(mensagens().isEmpty());
    ASSERT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->FixedRows(), 2);
    // Order 100 to its main address: R$ 6 × 2,00 and US$ (5 + 1) × 5; P1 in
    // both currencies counts twice. Its address 01 is a row of its own.
    EXPECT_EQ(linhas(*t.grdconsulta, 0),
              QStringList({"|||||||Transportadora",
                           u("Emp|Unidade|Pedido|Emissão|Rota Entr.|||Cliente|Município|UF|Nº de Itens|Qtd.|Peso Est.|"
                             "Volume Est.|Valor Est."),
                           "T|00001||||||RAPIDO",
                           "01|MATRIZ  |0000000100|05/03/2024|R1        |C|00010|MERCADO A|Campinas|SP|3|12,000|4,500|0,170|42,00|00",
                           u("01|MATRIZ  |0000000100|05/03/2024|R1        |C|00010|MERCADO A|Niterói|RJ|1|8,000|4,000|0,080|8,00|01"),
                           "|TOTAL|2|||||RAPIDO|||4|20,000|8,500|0,250|50,00",
                           "",
                           "T|00002||||||VELOZ",
                           "01|MATRIZ  |0000000101|06/03/2024|R2        |C|00020|MERCADO B|Curitiba|PR|1|2,000|1,000|0,020|20,00|00",
                           "|TOTAL|1|||||VELOZ|||1|2,000|1,000|0,020|20,00",
                           ""}));
    EXPECT_TRUE(t.cmdImprimir->isEnabled());
    EXPECT_EQ(t.grdconsulta->ColWidth(frmConVQPtr::ColEndereco), 0);

    // Into US$: R$ has no rate (1) and is divided by 5; US$ rows stay as they are.
    // Into EUR, which has no rate: R$ stays, US$ is multiplied by its rate.
    const struct {
        const char* moeda;
        QStringList valores;
    } casos[] = {{"US$", {"8,40", "1,60", "10,00", "4,00", "4,00"}}, {"EUR", {"42,00", "8,00", "50,00", "20,00", "20,00"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.moeda);
        moeda(t, c.moeda);
        EXPECT_TRUE(mensagens().isEmpty());
        QStringList v = coluna(t.grdconsulta, frmConVQPtr::ColValor);
        v.removeAll(QString());
        EXPECT_EQ(v, c.valores);
    }
}

TEST_F(PtrTest, NoRowsLeaveOneEmptyRowAndPrintingOff) {
    frmConVQPtr t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro("txtPedidoInicial")->setText("0000000500");
    t.cmdConsultar->click();
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_EQ(t.grdconsulta->Rows(), 3);
    EXPECT_FALSE(t.cmdImprimir->isEnabled());
    // Bounds on the delivery date take their schedule lines only.
    t.filtro("txtPedidoInicial")->clear();
    informa(t.filtro("txtEntregaInicial"), "11032024");
    t.cmdConsultar->click();
    EXPECT_EQ(t.grdconsulta->Rows(), 3);
    t.filtro("txtEntregaInicial")->clear();
    informa(t.filtro("txtEntregaFinal"), "10032024");
    t.cmdConsultar->click();
    EXPECT_EQ(t.grdconsulta->Rows(), 11);
}

TEST_F(PtrTest, TheCurrencyBox) {
    frmConVQPtr t;
    ASSERT_TRUE(ativaJanela(&t));
    const struct {
        const char* digitado;
        const char* mensagem;
        const char* fica;
    } recusados[] = {
        {"XYZ", "Moeda não cadastrada. Verifique e corrija", "XYZ"},
        // Not upper-cased: the table holds "US$".
        {"us$", "Moeda não cadastrada. Verifique e corrija", "us$"},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.digitado);
        t.txtMoeda->setFocus();
        t.txtMoeda->setText(QString::fromUtf8(r.digitado));
        enter(t.txtMoeda);
        EXPECT_EQ(mensagens(), QStringList({u(r.mensagem)}));
        EXPECT_EQ(t.txtMoeda->text(), QString::fromUtf8(r.fica));
        EXPECT_TRUE(esperaAte([&] { return t.txtMoeda->hasFocus(); }));
        // Consultar refuses it too, and checks it last: an earlier pair's
        // message comes alone.
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({u(r.mensagem)}));
        EXPECT_FALSE(t.grdconsulta->isVisible());
        EXPECT_TRUE(esperaAte([&] { return t.txtMoeda->hasFocus(); }));
        t.filtro("txtEmpresaInicial")->setText("05");
        t.filtro("txtEmpresaFinal")->setText("03");
        t.cmdConsultar->click();
        EXPECT_EQ(mensagens(), QStringList({u("Empresa inicial deve ser menor ou igual a final.")}));
        t.filtro("txtEmpresaInicial")->setText("00");
        t.filtro("txtEmpresaFinal")->setText("99");
    }
    // A blank box is refused, and takes the default currency as the refusal
    // gives it the focus back; so does an empty box whenever it gets the focus.
    t.txtMoeda->setFocus();
    t.txtMoeda->setText("  ");
    enter(t.txtMoeda);
    EXPECT_EQ(mensagens(), QStringList({u("Moeda inválida, não pode estar em branco")}));
    EXPECT_EQ(t.txtMoeda->text(), "R$");
    t.txtMoeda->clear();
    t.filtro("txtEmpresaInicial")->setFocus();
    t.txtMoeda->setFocus();
    EXPECT_TRUE(esperaAte([&] { return t.txtMoeda->text().trimmed() == QLatin1String("R$"); }));
    // A known code, short: padded to 5; Enter runs the query and goes to the initial date.
    t.txtMoeda->setText("US$");
    enter(t.txtMoeda);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(t.txtMoeda->text(), "US$  ");
    EXPECT_TRUE(t.grdconsulta->isVisible());
    EXPECT_TRUE(esperaAte([&] { return t.filtro("txtInicial")->hasFocus(); }));
    // Limpar puts the default back; F2 lists the currencies.
    t.cmdLimpar->click();
    EXPECT_EQ(t.txtMoeda->text().trimmed(), "R$");
    const Consulta c = consultaF2(t.txtMoeda);
    EXPECT_EQ(c.titulo, "Selecione uma Moeda");
    EXPECT_EQ(c.codigos, QStringList({"EUR", "R$", "US$"}));
}

TEST_F(PtrTest, TheDoubleClickOpensTheOrderDetailOnOrderRowsOnly) {
    frmConVQPtr t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.filtro("txtEntregaFinal"), "10032024");
    t.cmdConsultar->click();
    // Carrier, TOTAL and empty rows do nothing.
    for (int linha : {2, 5, 6}) {
        SCOPED_TRACE(linha);
        duploClique(t.grdconsulta, linha, 1);
        EXPECT_TRUE(t.isEnabled());
        EXPECT_EQ(aberto(), nullptr);
    }
    // The delivery bounds as they stand at the double-click, not as queried.
    t.filtro("txtEntregaFinal")->setText("09032024");
    duploClique(t.grdconsulta, 3, 1);
    frmConVQPtrDet* d = nullptr;
    ASSERT_TRUE(esperaAte([&] { return (d = aberto()) != nullptr; }));
    EXPECT_FALSE(t.isEnabled());
    EXPECT_EQ(d->txtPedido->text(), "0000000100");
    EXPECT_EQ(d->lblNomeEmpresa->text(), "MERCADO A");
    EXPECT_EQ(d->txtParamEnd->text(), "00");
    EXPECT_EQ(d->txtEntregaFinal->text(), "09032024");
    // The emission date and the hidden bounds are masked date boxes.
    for (QLineEdit* c : {d->txtEmissao, d->txtEntregaInicial, d->txtEntregaFinal}) {
        auto* m = qobject_cast<plat::CaixaMascarada*>(c);
        ASSERT_NE(m, nullptr) << qPrintable(c->objectName());
        EXPECT_EQ(m->mascara(), "##/##/####");
    }
    EXPECT_EQ(plat::textoExibido(d->txtEntregaFinal), "09/03/2024");
    ASSERT_TRUE(ativaJanela(d));
    // Filled on the first focus of Voltar: every line before the 10th is none.
    EXPECT_TRUE(esperaAte([&] { return d->grdconsulta->isVisible(); }));
    EXPECT_EQ(linhas(*d->grdconsulta, 0), QStringList({u("Produto|Descrição|U/M|Quantidade"), ""}));
    d->close();
    EXPECT_TRUE(esperaAte([&] { return t.isEnabled(); }));

    // Without the bound: P1 summed over its currencies, the closed, cancelled
    // and delivered lines left out, the ungranted status counted.
    t.filtro("txtEntregaFinal")->clear();
    duploClique(t.grdconsulta, 3, 1);
    ASSERT_TRUE(esperaAte([&] { return (d = aberto()) != nullptr; }));
    ASSERT_TRUE(ativaJanela(d));
    EXPECT_TRUE(esperaAte([&] { return d->grdconsulta->isVisible(); }));
    EXPECT_EQ(linhas(*d->grdconsulta, 1), QStringList({"P1              |PARAFUSO|UN|7,000", "P2              |PORCA|UN|9,000"}));
    // Back on Voltar: no second fill.
    d->grdconsulta->setFocus();
    executa("DELETE FROM VNDAPEPC");
    d->cmdFim->setFocus();
    EXPECT_EQ(d->grdconsulta->Rows(), 3);
    d->cmdFim->click();
    EXPECT_TRUE(esperaAte([&] { return t.isEnabled(); }));
    EXPECT_EQ(t.grdconsulta->Rows(), 11) << "the parent is not queried again";
}

// The clerk closes the detail with Enter on Voltar and goes on from where the
// list was left: the focus is not handed to Limpar, so the next Enter does
// not clear the list.
TEST_F(PtrTest, ClosingTheDetailMovesNoFocus) {
    core::registraTelas();
    ordens::registraTelas();
    core::mdiMain principal(true);
    principal.resize(1400, 1000);
    ASSERT_TRUE(ativaJanela(&principal));
    auto* t = qobject_cast<frmConVQPtr*>(principal.AbreTela(QStringLiteral("mnuConVQPTr")));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(esperaAtiva(t));
    t->cmdConsultar->click();
    ASSERT_TRUE(t->grdconsulta->isVisible());
    const QStringList lista = linhas(*t->grdconsulta, 2);
    duploClique(t->grdconsulta, 3, 1);
    frmConVQPtrDet* d = nullptr;
    ASSERT_TRUE(esperaAte([&] { return (d = qobject_cast<frmConVQPtrDet*>(t->filha())) != nullptr; }));
    ASSERT_TRUE(esperaAtiva(d));
    // Filled, the detail hands the focus to its grid; the clerk goes to Voltar.
    ASSERT_TRUE(esperaAte([&] { return d->grdconsulta->hasFocus(); }));
    d->cmdFim->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->cmdFim, Qt::Key_Return);
    ASSERT_TRUE(esperaAte([&] {
        QWidget* f = QApplication::focusWidget();
        return t->isEnabled() && f && t->isAncestorOf(f);
    }));
    esperaOcioso();
    QWidget* foco = QApplication::focusWidget();
    EXPECT_EQ(foco, t->grdconsulta) << (foco ? foco->objectName().toStdString() : "nothing");
    QTest::keyClick(foco, Qt::Key_Return);
    esperaOcioso();
    EXPECT_TRUE(t->grdconsulta->isVisible());
    EXPECT_EQ(linhas(*t->grdconsulta, 2), lista);
}

TEST_F(PtrTest, ThePrintoutAndTheExport) {
    // Enough orders for a second page.
    for (int i = 0; i < 40; ++i) {
        const QByteArray n = QByteArray::number(200 + i).rightJustified(10, '0');
        pedido("01", n.constData(), "20240307", "00002", "00020");
        linha("01", n.constData(), "001", "P2", "01", 1, 0, " ", "00", "R$", 1, 0);
    }
    frmConVQPtr t;
    ASSERT_TRUE(ativaJanela(&t));
    t.cmdConsultar->click();
    t.cmdImprimir->click();
    const auto p = paginas();
    ASSERT_GE(p.size(), 2u);
    const QStringList l = p[0];
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("PEDIDOS DE VENDAS POR TRANSPORTADORA EM R$ ")));
    EXPECT_EQ(l.mid(2, 13),
              QStringList({u("EMPRESA DE: 00 ATÉ 99  UNIDADE DE:          ATÉ ZZZZZZZZ      EMISSÃO: TODAS                             "
                             "PEDIDO DE VENDAS DE: 0000000000 ATÉ 9999999999"),
                           u("                       TRANSPORTADORA DE: 00000 ATÉ 99999     ENTREGA: TODAS                             "
                             "ROTA DE ENTREGA DE:            ATÉ ZZZZZZZZZZ"),
                           u("TRANSPORTADORA"),
                           u("     EM UNIDADE  NRO.PEDIDO EMISSÃO    CLIENTE                        ROTA ENTR.  NRO. ITENS      "
                             "QUANTIDADE   PESO ESTIMADO VOLUME ESTIMADO VALOR ESTIMADO"),
                           u("                                                 MUNICÍPIO                      UF"),
                           u("T-00001 - RAPIDO"),
                           u("     01 MATRIZ   0000000100 05/03/2024 C-00010 - MERCADO A            R1                   3          "
                             "12,000           4,500           0,170          42,00"),
                           u("                                                 Campinas                       SP"),
                           u("     01 MATRIZ   0000000100 05/03/2024 C-00010 - MERCADO A            R1                   1           "
                             "8,000           4,000           0,080           8,00"),
                           u("                                                 Niterói                        RJ"),
                           u("  TOTAL            2                                                                       4          "
                             "20,000           8,500           0,250          50,00"),
                           // The empty row after the carrier prints as an empty line.
                           u("T-00002 - VELOZ"),
                           u("     01 MATRIZ   0000000101 06/03/2024 C-00020 - MERCADO B            R2                   1           "
                             "2,000           1,000           0,020          20,00")}));
    // An order row never splits over two pages: every page ends on a whole row.
    for (const QStringList& pg : p) {
        ASSERT_FALSE(pg.isEmpty());
        EXPECT_FALSE(pg.last().startsWith(QStringLiteral("     01 "))) << pg.last().toStdString();
    }
    EXPECT_LE(int(p[0].size()), linhasPorPagina());

    t.cmdGeraArq->click();
    core::frmTabExpGrid* e = core::frmTabExpGrid::instancia();
    ASSERT_NE(e, nullptr);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pedidos.txt"));
    e->txtArqLog->setText(arquivo);
    e->Gera();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (const char* parte : {"RAPIDO", "0000000100", "42,00", "TOTAL", "0000000239"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(parte))) << parte;
    delete e;
}

} // namespace
