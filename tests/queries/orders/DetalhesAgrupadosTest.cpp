// The detail lines of the grouped item queries read for many items by one
// statement: the grids they fill are the grids that each item's own
// statement fills, on the demo and on rows made to trip the grouping.

#include "queries/orders/frmConVQSepA.h"
#include "queries/orders/frmConVQSepN.h"
#include "queries/orders/frmConVQSepOE.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "NotasSaida.h"
#include "platform/Erro.h"
#include "platform/Observador.h"
#include "support/LeGrade.h"
#include "support/QtGTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <initializer_list>

#include <memory>

using namespace teste;

namespace {

// A fill's grid and the detail statements it ran: read together, or each
// item alone (every statement of several items refused).
struct Preenchimento {
    QStringList grade;
    int agrupadas = 0;
    int sozinhas = 0;
};

Preenchimento preenche(ordens::ItensAgrupados& t, int modo, bool separado, bool porItem) {
    t.optResumo[size_t(modo)]->setChecked(true);
    t.optResumo[size_t(modo)]->click();
    t.chkGrupo->setChecked(separado);
    Preenchimento p;
    plat::observaInstrucoes([&](const QString& sql) {
        if (!sql.contains(QStringLiteral(" AS LOCAL")))
            return;
        if (!sql.contains(QStringLiteral("DET_PRODUTO"))) {
            ++p.sozinhas;
        } else {
            ++p.agrupadas;
            if (porItem)
                throw plat::Erro(3146, QStringLiteral("recusada"), QStringLiteral("teste"));
        }
    });
    t.cmdConsultar->click();
    plat::observaInstrucoes({});
    p.grade = linhas(*t.grdconsulta, 0);
    return p;
}

// Every summary, split or not as `separacoes` asks: the same grid both
// ways; a statement of a few hundred items where each item had its own, but
// for the `sozinhos` items of a summary that are read alone anyway.
template <class Tela>
void comparaResumos(std::initializer_list<bool> separacoes, const std::function<int(int modo)>& sozinhos = {}) {
    Tela t;
    ASSERT_TRUE(ativaJanela(&t));
    for (int modo = 0; modo < 3; ++modo)
        for (bool separado : separacoes) {
            SCOPED_TRACE(testing::Message() << "modo " << modo << " separado " << separado);
            const Preenchimento juntos = preenche(t, modo, separado, false);
            const Preenchimento sos = preenche(t, modo, separado, true);
            EXPECT_EQ(juntos.grade, sos.grade);
            // Refused, the same statements of several items were tried.
            EXPECT_EQ(sos.agrupadas, juntos.agrupadas);
            const int itens = sos.sozinhas;
            const int alone = sozinhos ? sozinhos(modo) : 0;
            ASSERT_GT(itens - alone, 1);
            EXPECT_GE(juntos.agrupadas, 1);
            EXPECT_GE(juntos.sozinhas, alone);
            // A few hundred items a statement; a last one left over is read alone.
            EXPECT_LE(juntos.agrupadas + juntos.sozinhas - alone, (itens - alone + 399) / 400);
        }
}

class DetalhesDemo : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        db::geraDemo(core::gBancoDados());
    }
};

// Without the split: with it, some items' own statements take seconds each
// on the demo; the split keys are compared on the rows below.
TEST_F(DetalhesDemo, EachQueryShowsWhatEachItemsOwnStatementShows) {
    {
        SCOPED_TRACE("frmConVQSepOE");
        comparaResumos<ordens::frmConVQSepOE>({false});
    }
    {
        SCOPED_TRACE("frmConVQSepN");
        comparaResumos<ordens::frmConVQSepN>({false});
    }
    {
        SCOPED_TRACE("frmConVQSepA");
        comparaResumos<ordens::frmConVQSepA>({false});
    }
}

// Company 01's two units share a product and an invoice number; a product
// code holds an apostrophe (its item is read alone); a carrier's code is
// stored short of its width; reservations of a customer outside the typed
// UF range sit beside the item's own.
class DetalhesBorda : public NotasSaida {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* un : {"MATRIZ", "FILIAL"})
            executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                   "VALUES ('01', '%1', 'NFS', 'CONNF', 'K')")
                        .arg(pad(un, 8)));
        moeda("US$");
        parceiro("T", "00001", "RAPIDO", "Santos", "SP");
        parceiro("T", "002", "VELOZ", "Santos", "SP");
        parceiro("C", "00010", "MERCADO A", "Campinas", "SP");
        parceiro("C", "00020", "MERCADO B", u("Niterói"), "RJ");
        item("P1", "PARAFUSO", 0.5, 0.01);
        item("P2", "PORCA", 0.2, 0.02);
        executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES (%1, 'ARRUELA', 'UN', 0.1, 0.01)")
                    .arg(core::literalExato(QStringLiteral("P'3"), 16)));
        nota("01", "MATRIZ", "0000000001", "20240305", "K", "00010", "00001");
        linha("01", "MATRIZ", "0000000001", "001", "P1", 10, 100);
        linha("01", "MATRIZ", "0000000001", "002", "P2", 5, 20);
        reserva("01", "MATRIZ", "0000000001", "001", "P1", "A01", "L1", 6);
        reserva("01", "MATRIZ", "0000000001", "001", "P1", "A02", "L2", 4);
        reserva("01", "MATRIZ", "0000000001", "002", "P2", "A01", "L7", 5);
        nota("01", "FILIAL", "0000000001", "20240307", "K", "00020", "002");
        linha("01", "FILIAL", "0000000001", "001", "P2", 3, 30.5);
        linha("01", "FILIAL", "0000000001", "002", "P1", 2, 8);
        reserva("01", "FILIAL", "0000000001", "001", "P2", "B01", "L9", 3);
        reserva("01", "FILIAL", "0000000001", "002", "P1", "B01", "L1", 2);
        nota("01", "MATRIZ", "0000000002", "20240306", "K", "00020", "00001");
        linha("01", "MATRIZ", "0000000002", "001", "P1", 4, 40);
        reserva("01", "MATRIZ", "0000000002", "001", "P1", "A01", "L1", 4);
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                               "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) "
                               "VALUES ('01', 'MATRIZ  ', 'S', '0000000002', '002', %1, 7, 70)")
                    .arg(core::literalExato(QStringLiteral("P'3"), 16)));
        executa(QStringLiteral("INSERT INTO VNDANFRE VALUES ('01', 'MATRIZ  ', 'S', '0000000002', '002', %1, 'C01       ', "
                               "'L3          ', 7)")
                    .arg(core::literalExato(QStringLiteral("P'3"), 16)));
    }
};

TEST_F(DetalhesBorda, EveryItemsLinesAsItsOwnStatementGivesThem) {
    // The product with the apostrophe is read alone where it is an item: once
    // by carrier and by product, in its one invoice by document.
    comparaResumos<ordens::frmConVQSepN>({true, false}, [](int) { return 1; });
    // Only the customers delivered in SP: Niterói's reservations are dropped
    // from the items' lines whichever way they are read.
    ordens::frmConVQSepN t;
    ASSERT_TRUE(ativaJanela(&t));
    t.filtro(QStringLiteral("txtUFInicial"))->setText(QStringLiteral("SP"));
    t.filtro(QStringLiteral("txtUFFinal"))->setText(QStringLiteral("SP"));
    const Preenchimento juntos = preenche(t, ordens::PorProduto, false, false);
    EXPECT_EQ(juntos.grade, preenche(t, ordens::PorProduto, false, true).grade);
    EXPECT_EQ(juntos.grade.mid(2), QStringList({"||P1|PARAFUSO|UN|10,000|5,000|0,100|100,00", "|||A01/L1||6,000|3,000|0,060",
                                                 "|||A02/L2||4,000|2,000|0,040", "", "||P2|PORCA|UN|5,000|1,000|0,100|20,00",
                                                 "|||A01/L7||5,000|1,000|0,100"}));
}

} // namespace
