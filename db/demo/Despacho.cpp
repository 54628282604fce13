// The invoice lines behind the demo's outgoing invoices, the items' sales
// data, declared packages on about a quarter of the invoices, and the loads:
// the invoices of the last two weeks have not left yet, and the carrier with
// most of them has two loads, one frozen because one of its invoices has left,
// the other long enough to print over more than a page, with observations.

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QMap>

#include <algorithm>

#include <vector>

namespace db {

namespace {

QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
QString num(double v, int casas) { return QString::number(v, 'f', casas); }

struct Item {
    QString codigo;
    double peso;
};

struct Nota {
    QString empresa, unidade, numero, transp;
};

} // namespace

void geraDemoDespacho(plat::Database& b) {
    Sorteio s(20240611);
    std::vector<Item> itens;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AITCD_COD_ITEM, AITCD_PESO FROM ENGAITCD ORDER BY 1"));
        for (; !rs.eof(); rs.moveNext())
            itens.push_back({rs.text(QStringLiteral("AITCD_COD_ITEM")), rs.field(QStringLiteral("AITCD_PESO")).toDouble()});
    }
    if (itens.empty())
        return;
    {
        // Every fifth item has no sales data: its lines weigh nothing.
        Insercao dfit(b, QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_COD_BARRAS, ADFIT_COD_EXTERNO, ADFIT_FAM_VENDA)"));
        for (size_t i = 0; i < itens.size(); ++i)
            if (i % 5 != 4)
                dfit.linha({lit(itens[i].codigo, 16), num(itens[i].peso * 1.05, 4),
                            lit(QStringLiteral("789%1").arg(1000000 + int(i), 10, 10, QLatin1Char('0')), 16),
                            lit(QStringLiteral("%1").arg(7890000 + int(i)), 16), lit(QStringLiteral("GERAL"), 10)});
    }

    const QString tresSemanas = QDate::currentDate().addDays(-21).toString(QStringLiteral("yyyyMMdd"));
    // Four carriers take them, so that each has a list to load.
    b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = '00000000', ANFCD_TIPO_TRANSP = 'T', "
                             "ANFCD_TRANSP = '0000' || (1 + CAST(ANFCD_NUM_NOTA AS INTEGER) % 4) WHERE ANFCD_TIPO_NOTA = 'S' "
                             "AND ANFCD_DATA_EMISSAO >= %1").arg(lit(tresSemanas)));

    // Customers that have numbered delivery addresses get their recent
    // invoices and every other older one delivered to one of them.
    b.execute(QStringLiteral(
        "UPDATE VNDANFCD SET ANFCD_END_ENTR = (SELECT MAX(AENDR_NUM_ENDER) FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ANFCD_TIPO_EMPR "
        "AND AENDR_CODIGO = ANFCD_CLIENTE AND AENDR_NUM_ENDER <> '00') WHERE ANFCD_TIPO_NOTA = 'S' "
        "AND (CAST(ANFCD_NUM_NOTA AS INTEGER) % 2 = 0 OR ANFCD_DATA_ENT_SAI = '00000000') AND EXISTS (SELECT * FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ANFCD_TIPO_EMPR "
        "AND AENDR_CODIGO = ANFCD_CLIENTE AND AENDR_NUM_ENDER <> '00')"));

    std::vector<Nota> notas;
    QMap<QString, int> abertasPorTransp;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA, ANFCD_TRANSP, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA FROM VNDANFCD "
            "WHERE ANFCD_TIPO_NOTA = 'S' ORDER BY ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA"));
        for (; !rs.eof(); rs.moveNext()) {
            notas.push_back({rs.text(QStringLiteral("ANFCD_EMPRESA")), rs.text(QStringLiteral("ANFCD_UNIDADE")),
                             rs.text(QStringLiteral("ANFCD_NUM_NOTA")), rs.text(QStringLiteral("ANFCD_TRANSP"))});
            if (rs.text(QStringLiteral("ANFCD_DATA_ENT_SAI")) == QLatin1String("00000000") &&
                rs.text(QStringLiteral("ANFCD_FLAG_NOTA")) != QLatin1String("C"))
                ++abertasPorTransp[notas.back().transp];
        }
    }
    {
        Insercao ln(b, QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                                      "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA)"));
        Insercao vo(b, QStringLiteral("INSERT INTO VNDANFVO (ANFVO_EMPRESA, ANFVO_UNIDADE, ANFVO_TIPO_NOTA, ANFVO_NUM_NOTA, "
                                      "ANFVO_QTD_VOLUME, ANFVO_PESO_BRU)"));
        for (const Nota& n : notas) {
            const int linhas = s.faixa(1, 8);
            for (int l = 1; l <= linhas; ++l) {
                const Item& it = itens[s.proximo() % itens.size()];
                const int qtd = s.faixa(1, 60);
                ln.linha({lit(n.empresa, 2), lit(n.unidade, 8), QStringLiteral("'S'"), lit(n.numero, 10),
                          lit(QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), 3), lit(it.codigo, 16), num(qtd, 3),
                          num(qtd * s.faixa(250, 9000) / 100.0, 2)});
            }
            if (s.chance(25)) {
                const int caixas = s.faixa(1, 3);
                for (int c = 0; c < caixas; ++c)
                    vo.linha({lit(n.empresa, 2), lit(n.unidade, 8), QStringLiteral("'S'"), lit(n.numero, 10),
                              num(s.faixa(1, 12), 3), num(s.faixa(500, 90000) / 100.0, 3)});
            }
        }
    }

    // Two loads of the carrier with most invoices still to leave.
    QString transp;
    for (auto i = abertasPorTransp.cbegin(); i != abertasPorTransp.cend(); ++i)
        if (transp.isEmpty() || i.value() > abertasPorTransp.value(transp))
            transp = i.key();
    if (transp.isEmpty())
        return;
    // Enough invoices for load 2 to run over a page in the load list as well:
    // the carrier takes over some open invoices of the others.
    if (const int faltam = 28 - abertasPorTransp.value(transp); faltam > 0)
        b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_TRANSP = %1 WHERE rowid IN (SELECT rowid FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' "
                                 "AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_TRANSP <> %1 "
                                 "AND CAST(ANFCD_NUM_NOTA AS INTEGER) % 2 = 1 ORDER BY ANFCD_NUM_NOTA LIMIT %2)")
                      .arg(lit(transp, 5))
                      .arg(faltam));
    std::vector<const Nota*> daTransp;
    std::vector<QString> clientes;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA, ANFCD_CLIENTE FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' AND ANFCD_TRANSP = %1 "
            "AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_FLAG_NOTA <> 'C' ORDER BY ANFCD_DATA_EMISSAO, ANFCD_NUM_NOTA").arg(lit(transp, 5)));
        for (; !rs.eof(); rs.moveNext())
            for (const Nota& n : notas)
                if (n.empresa == rs.text(QStringLiteral("ANFCD_EMPRESA")) && n.unidade == rs.text(QStringLiteral("ANFCD_UNIDADE")) &&
                    n.numero == rs.text(QStringLiteral("ANFCD_NUM_NOTA"))) {
                    daTransp.push_back(&n);
                    clientes.push_back(rs.text(QStringLiteral("ANFCD_CLIENTE")));
                }
    }
    // Load 2 shows the printouts at work: two invoices of one customer come
    // first, it runs over a page, and a few of the carrier's invoices stay
    // out for the screen to offer.
    for (size_t i = 2; i < daTransp.size(); ++i) {
        size_t par = 0;
        for (size_t j = i + 1; j < daTransp.size() && par == 0; ++j)
            if (clientes[j] == clientes[i])
                par = j;
        if (par == 0)
            continue;
        std::vector<size_t> ordem = {i, par};
        for (size_t k = 2; k < daTransp.size(); ++k)
            if (k != i && k != par)
                ordem.push_back(k);
        std::vector<const Nota*> resto;
        for (size_t k : ordem)
            resto.push_back(daTransp[k]);
        std::copy(resto.begin(), resto.end(), daTransp.begin() + 2);
        std::vector<QString> clientesResto;
        for (size_t k : ordem)
            clientesResto.push_back(clientes[k]);
        std::copy(clientesResto.begin(), clientesResto.end(), clientes.begin() + 2);
        break;
    }
    // No customer with two of them: the second goes to the first one's
    // customer and delivery address.
    if (daTransp.size() > 3 && clientes[2] != clientes[3])
        b.execute(QStringLiteral("UPDATE VNDANFCD SET (ANFCD_CLIENTE, ANFCD_END_ENTR) = (SELECT O.ANFCD_CLIENTE, O.ANFCD_END_ENTR FROM VNDANFCD O "
                                 "WHERE O.ANFCD_EMPRESA = %1 AND O.ANFCD_UNIDADE = %2 AND O.ANFCD_TIPO_NOTA = 'S' AND O.ANFCD_NUM_NOTA = %3) "
                                 "WHERE ANFCD_EMPRESA = %4 AND ANFCD_UNIDADE = %5 AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = %6")
                      .arg(lit(daTransp[2]->empresa, 2), lit(daTransp[2]->unidade, 8), lit(daTransp[2]->numero, 10),
                           lit(daTransp[3]->empresa, 2), lit(daTransp[3]->unidade, 8), lit(daTransp[3]->numero, 10)));
    const size_t naCarga2 = daTransp.size() > 10 ? std::min<size_t>(24, daTransp.size() - 4) : std::min<size_t>(6, daTransp.size());
    const QString dia = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Observations of 200 characters, of exactly 128, and blank.
    const QString obs200 = QStringLiteral("Entregar somente no periodo da manha, doca 13; conferir os volumes na presenca do motorista e "
                                          "anotar divergencias no canhoto da nota. Nao aceitar devolucao parcial sem autorizacao do comprador (Lima).");
    const QString obs128 = QStringLiteral("Cliente recebe de segunda a sexta das 8h as 17h; agendar com o setor de compras pelo telefone "
                                          "informado no pedido de venda, obs.");
    Insercao carga(b, QStringLiteral("INSERT INTO InfoSeparaNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP, "
                                     "NRO_CARGA, MATR_CONFIRMACAO, DATA_CONFIRMACAO, OBSERVACAO)"));
    for (size_t k = 0; k < daTransp.size() && k < std::max<size_t>(naCarga2, 2); ++k) {
        const Nota& n = *daTransp[k];
        const QString nro = k < 2 ? QStringLiteral("0000000001") : QStringLiteral("0000000002");
        const QString obs = k == 2 ? obs200 : k == 3 ? obs128 : QString();
        carga.linha({lit(n.empresa, 2), lit(n.unidade, 8), QStringLiteral("'S'"), lit(n.numero, 10), QStringLiteral("'T'"),
                     lit(transp, 5), lit(nro, 10), lit(QStringLiteral("ADMIN"), 15), lit(dia), lit(obs, 255)});
        // The first load froze when one of its invoices left.
        if (k == 0)
            b.execute(QStringLiteral("UPDATE VNDANFCD SET ANFCD_DATA_ENT_SAI = %1 WHERE ANFCD_EMPRESA = %2 AND ANFCD_UNIDADE = %3 "
                                     "AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = %4")
                          .arg(lit(hoje), lit(n.empresa, 2), lit(n.unidade, 8), lit(n.numero, 10)));
    }
}

} // namespace db
