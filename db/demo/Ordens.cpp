/*
 * Builds order shipments (OE) from the sales orders already in the database: reads customer
 * addresses and carriers, groups the order lines joined to their item weight by order, then walks
 * the orders evenly, writing for each an OE header, its lines and, until the cap, reserved stock.
 * Headers, lines and reservations share one running OE number, and invoiced lines share a running
 * invoice number. With no carrier or no order line it returns having written only the extra
 * address of customer 00001. A fixed seed drives every pick; dates move with the current day.
 */
#include "db/demo/Ordens.h"

#include "db/demo/Gerador.h"
#include "db/Esquema.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace db {

namespace {

QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
QString num(double v, int casas) { return QString::number(v, 'f', casas); }
// Zero-pads, e.g. zeros(5001, 10) gives "0000005001".
QString zeros(long long n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// One sales-order line with the customer of its order and the item weight.
struct LinhaPedido {
    QString empresa, unidade, pedido, linha, item, cliente;
    double peso;
};

} // namespace

void geraOrdens(plat::Database& b, const EscalaOrdens& escala) {
    Sorteio s(20261212);
    const QDate hoje = QDate::currentDate();

    // A delivery address in a city whose name begins with an accented letter,
    // numbered 02, for the first customer.
    b.execute(QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_CGC, AENDR_CPF, "
                             "AENDR_CGC_CPF, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, AENDR_CIDADE, "
                             "AENDR_ESTADO) SELECT 'C', AEMPR_CODIGO, '02', AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF, %1, '120', "
                             "%2, %3, '13950000', %4, 'SP' FROM SUPAEMPR WHERE AEMPR_TIPO = 'C' AND AEMPR_CODIGO = '00001'")
                  .arg(lit(QStringLiteral("Avenida das Nações"), 40), lit(QString(), 20), lit(QStringLiteral("Centro"), 30),
                       lit(QStringLiteral("Águas de Lindóia"), 30)));

    // Keys are customer code plus address number, e.g. "00001" and "02" give "0000102".
    QHash<QString, bool> numerado;
    {
        plat::Recordset rs = b.openRecordset(
            QStringLiteral("SELECT AENDR_CODIGO, AENDR_NUM_ENDER FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C'"));
        for (; !rs.eof(); rs.moveNext())
            numerado.insert(rs.field(0).toString().trimmed() + rs.field(1).toString().trimmed(), true);
    }
    QStringList transportadoras;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AEMPR_CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' ORDER BY 1"));
        for (; !rs.eof(); rs.moveNext())
            transportadoras << rs.field(0).toString().trimmed();
    }
    if (transportadoras.isEmpty())
        return;

    // The sales-order lines, order by order.
    std::vector<std::vector<LinhaPedido>> pedidos;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APECD_CLIENTE, AITCD_PESO "
            "FROM VNDAPEIT, VNDAPECD, ENGAITCD WHERE APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE "
            "AND APECD_PEDIDO = APEIT_PEDIDO AND AITCD_COD_ITEM = APEIT_COD_ITEM ORDER BY 1, 2, 3, 4"));
        QString anterior;
        for (; !rs.eof(); rs.moveNext()) {
            LinhaPedido l{rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(), rs.field(2).toString().trimmed(),
                          rs.field(3).toString().trimmed(), rs.field(4).toString().trimmed(), rs.field(5).toString().trimmed(),
                          rs.field(6).toDouble()};
            const QString chave = l.empresa + l.unidade + l.pedido;
            // Relies on the ORDER BY: rows of one order arrive together, so a key change starts a
            // new group.
            if (chave != anterior)
                pedidos.emplace_back();
            anterior = chave;
            pedidos.back().push_back(l);
        }
    }
    if (pedidos.empty())
        return;

    Insercao cab(b, QStringLiteral("INSERT INTO VNDAOECD (EMPRESA, UNIDADE, NUMERO_OE, DATA_EMISSAO_OE, TIPO_EMPRESA, "
                                   "COD_EMPRESA, END_ENTR_PEDIDO, TIPO_TRANS, TRANSPORTADORA, STATUS_OE)"));
    Insercao lin(b, QStringLiteral("INSERT INTO VNDAOEPC (EMPRESA, UNIDADE, NUMERO_OE, NUMERO_PEDIDO, LINHA_PEDIDO, "
                                   "QUANTIDADE_OE, PESO_LIQ_ITEM, NUMERO_NFF)"));
    Insercao res(b, QStringLiteral("INSERT INTO VNDAOERE (AOERE_EMPRESA, AOERE_UNIDADE, AOERE_NUMERO_OE, AOERE_COD_ITEM, "
                                   "AOERE_LOCALIZACAO, AOERE_LOTE, AOERE_QTD_RESERVA)"));
    static const char* const locais[] = {"A01-01", "A01-02", "A02-01", "B01-03", "B02-02", "PULMAO", "DOCA"};
    // Statuses the queries show, and now and then a cancelled order that no
    // screen function is granted.
    static const char* const status[] = {" ", " ", " ", "I", "I", "L", "L", "F", "C"};
    int linhas = 0;
    int reservas = 0;
    long long numero = 5000;
    long long nota = 88000;
    size_t total = 0;
    for (const auto& p : pedidos)
        total += p.size();
    // Orders taken evenly over every company and unit.
    const double media = double(total) / double(pedidos.size());
    // passo is total lines over wanted lines: 300 orders with 1200 lines and 600 wanted give passo
    // 2, so OE k takes order 2k and about 150 OE spread over the list. Below 1 orders repeat; 0.01
    // is the floor.
    const double passo = std::max(0.01, double(pedidos.size()) * media / std::max(1, escala.linhas));
    // The test runs per OE, so the last one can pass escala.linhas by the rest of its order.
    for (int k = 0; linhas < escala.linhas; ++k) {
        const std::vector<LinhaPedido>& pedido = pedidos[size_t(k * passo) % pedidos.size()];
        const LinhaPedido& primeira = pedido.front();
        // Pre-increment: the first OE is 5001.
        const QString oe = zeros(++numero, 10);
        QString cliente = primeira.cliente;
        QString endereco = QStringLiteral("00");
        // Every eleventh number (5005, 5016, ...) goes to customer 00001 at the address 02
        // inserted above.
        if (numero % 11 == 0) {
            cliente = QStringLiteral("00001");
            endereco = QStringLiteral("02");
        }
        else if (numerado.contains(cliente + QStringLiteral("01")) && s.chance(60))
            endereco = QStringLiteral("01");
        else if (s.chance(3))
            endereco = QStringLiteral("03"); // no such address: the main one is used
        if (numero == 5013)
            cliente = QStringLiteral("99990"); // not in the partner table
        // Carriers come from the first escala.transportadoras codes in code order.
        const QString transp = transportadoras[s.faixa(0, int(std::min<qsizetype>(transportadoras.size(), escala.transportadoras)) - 1)];
        cab.linha({lit(primeira.empresa, 2), lit(primeira.unidade, 8), lit(oe, 10),
                   lit(hoje.addDays(-s.faixa(0, 40)).toString(QStringLiteral("yyyyMMdd")), 8), lit(QStringLiteral("C"), 1),
                   lit(cliente, 5), lit(endereco, 2), lit(QStringLiteral("T"), 1), lit(transp, 5),
                   lit(QString::fromLatin1(s.de(status)), 1)});
        // A fully invoiced OE gives all its lines the current invoice number; otherwise about one
        // line in ten gets a number 1 to 9 above it.
        const bool faturada = s.chance(25);
        for (const LinhaPedido& l : pedido) {
            // 1 to 40, times 12 for about 30% of lines.
            const double qtd = s.faixa(1, 40) * (s.chance(30) ? 12 : 1);
            // Part of an order may already be invoiced.
            const bool temNota = faturada || s.chance(10);
            lin.linha({lit(l.empresa, 2), lit(l.unidade, 8), lit(oe, 10), lit(l.pedido, 10), lit(l.linha, 3), num(qtd, 3),
                       num(l.peso, 4), lit(temNota ? zeros(nota + (faturada ? 0 : s.faixa(1, 9)), 10) : QString(), 10)});
            ++linhas;
            // Invoiced lines get no reservation. The cap is checked per line, so a line can add up
            // to three reservations beyond it.
            if (temNota || reservas >= escala.reservas)
                continue;
            // The reserved stock, split over one to three locations and lots.
            const int n = s.faixa(1, 3);
            double resta = qtd;
            for (int k = 0; k < n && resta > 0; ++k) {
                // Halving split that sums to the quantity: 40 over 3 parts gives 20, 10 and 10.
                const double q = k == n - 1 ? resta : std::max(1.0, std::floor(resta / 2));
                resta -= q;
                // The lot is named from an entry date 20 to 300 days ago plus a digit 1 to 9.
                const QDate entrada = hoje.addDays(-s.faixa(20, 300));
                res.linha({lit(l.empresa, 2), lit(l.unidade, 8), lit(oe, 10), lit(l.item, 16),
                           lit(QString::fromLatin1(s.de(locais)), 10),
                           lit(QStringLiteral("L%1-%2").arg(entrada.toString(QStringLiteral("yyMMdd"))).arg(s.faixa(1, 9)), 12),
                           num(q, 3)});
                ++reservas;
            }
        }
        // The invoice number moves on only after a fully invoiced OE, so partial numbers point at
        // it or ahead of it.
        if (faturada)
            ++nota;
    }
}

// Default EscalaOrdens values.
void geraDemoOrdens(plat::Database& b) { geraOrdens(b, EscalaOrdens{}); }

} // namespace db
