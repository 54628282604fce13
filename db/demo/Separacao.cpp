// The demo company's sales orders and stock. The company distributes food
// and household goods from the head office (São Paulo), a distribution centre
// in Campinas for the interior, and a second company in Curitiba for the
// South. Everything is drawn from fixed tables and a fixed seed; dates are
// counted back from the day the database is built.

#include "db/demo/Separacao.h"

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace db {

namespace {

// Shorthand for literalDemo; calls without a second argument pass -1, as the notes' descriptions
// below do.
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
// The tables hold UTF-8 text with accents, so names and cities pass through here before they are
// compared or quoted.
QString u(const char* t) { return QString::fromUtf8(t); }
// Fixed notation with casas decimals: num(24.9, 4) gives 24.9000 and num(2.5, 3) gives 2.500.
QString num(double v, int casas) { return QString::number(v, 'f', casas); }

// A product template; geraSeparacao turns each one into several items, one per brand.
struct Produto {
    const char* descricao;
    const char* medida;
    double peso;    // kg per unit
    double volume;  // m³ per unit
    double preco;   // R$ per unit
    // Also the rounding step for stock lots and the choice of species per unit (the measure, or UN
    // at 0); the sliced cheese and ham use 2.5 and 3.5.
    double embalagem; // units per package; 0 = sold loose
};

// An item code's first three digits are this table's index plus one, so reordering the table
// renumbers every item.
const Produto kProdutos[] = {
    {"Arroz agulhinha tipo 1 5 kg", "FD", 5.0, 0.0068, 24.90, 6},
    {"Feijão carioca tipo 1 1 kg", "PCT", 1.0, 0.0014, 8.49, 10},
    {"Feijão preto tipo 1 1 kg", "PCT", 1.0, 0.0014, 8.99, 10},
    {"Açúcar refinado 1 kg", "PCT", 1.0, 0.0012, 4.79, 10},
    {"Açúcar cristal 5 kg", "FD", 5.0, 0.0060, 19.90, 6},
    {"Café torrado e moído 500 g", "UN", 0.5, 0.0011, 17.90, 20},
    {"Óleo de soja 900 ml", "CX", 0.92, 0.0011, 7.49, 20},
    {"Azeite de oliva extra virgem 500 ml", "CX", 0.5, 0.0007, 32.90, 12},
    {"Farinha de trigo tipo 1 1 kg", "PCT", 1.0, 0.0015, 5.29, 10},
    {"Macarrão espaguete 500 g", "PCT", 0.5, 0.0009, 4.19, 24},
    {"Molho de tomate tradicional 340 g", "CX", 0.34, 0.0004, 2.99, 24},
    {"Leite UHT integral 1 l", "CX", 1.03, 0.0011, 5.49, 12},
    {"Leite em pó integral 400 g", "UN", 0.4, 0.0012, 19.90, 24},
    {"Achocolatado em pó 400 g", "UN", 0.4, 0.0010, 9.90, 24},
    {"Biscoito cream cracker 400 g", "PCT", 0.4, 0.0016, 6.49, 20},
    {"Sal refinado iodado 1 kg", "PCT", 1.0, 0.0009, 2.49, 10},
    {"Vinagre de álcool 750 ml", "CX", 0.77, 0.0009, 3.29, 12},
    {"Sardinha em óleo 125 g", "CX", 0.125, 0.0002, 5.99, 50},
    {"Milho verde em conserva 200 g", "CX", 0.2, 0.0003, 3.79, 24},
    {"Queijo muçarela peça", "KG", 1.0, 0.0011, 42.90, 2.5},
    {"Presunto cozido peça", "KG", 1.0, 0.0011, 36.90, 3.5},
    {"Margarina com sal 500 g", "CX", 0.5, 0.0008, 8.90, 12},
    {"Detergente líquido 500 ml", "CX", 0.52, 0.0006, 2.49, 24},
    {"Sabão em pó 1 kg", "CX", 1.0, 0.0025, 14.90, 12},
    {"Amaciante de roupas 2 l", "CX", 2.05, 0.0024, 15.90, 6},
    {"Água sanitária 2 l", "CX", 2.1, 0.0023, 6.90, 6},
    {"Papel higiênico folha dupla 12 rolos", "FD", 1.2, 0.0160, 19.90, 4},
    {"Papel toalha 2 rolos", "FD", 0.3, 0.0050, 6.90, 12},
    {"Creme dental 90 g", "CX", 0.12, 0.0002, 4.49, 72},
    {"Sabonete em barra 85 g", "CX", 0.09, 0.0001, 2.29, 144},
    {"Refrigerante de cola 2 l", "FD", 2.1, 0.0032, 9.49, 6},
    {"Água mineral sem gás 500 ml", "FD", 0.52, 0.0006, 1.79, 12},
    {"Batata congelada pré-frita 2 kg", "CX", 2.0, 0.0060, 27.90, 6},
    {"Carvão vegetal 5 kg", "UN", 5.0, 0.0200, 24.90, 0},
    {"Ovos brancos grandes 30 unidades", "UN", 1.8, 0.0080, 21.90, 0},
    {"Banana prata a granel", "KG", 1.0, 0.0020, 6.49, 0},
};

// The brand is the item index divided by the product count, modulo the brand count, so each full
// pass over the products moves to the next brand.
const char* const kMarcas[] = {"Bom Grão", "Serra Azul", "Vale Verde", "Dona Benta", "Tio Zé", "Sabor do Campo", "Campestre",
                               "Estrela", "Primor"};

struct Unidade {
    const char* empresa;
    const char* unidade;
    // Unused slots stay null and are skipped where the locations are inserted; only CURITIBA lists
    // locations of its own.
    const char* locais[8]; // locations added here (the others come with the master data)
};
// Order matters: Destino::unidade, the demand map and the location map use these indices, and
// orders switch between 0 and 1 with 1 - un, so company 01's two units must stay first.
const Unidade kUnidades[] = {
    {"01", "MATRIZ", {}},
    {"01", "CDCAMPIN", {}},
    {"02", "CURITIBA", {"R1-01", "R1-02", "R1-03", "R2-01", "R2-02", "R2-03", "DOCA", "AVARIA"}},
};

// The route and the unit that serve a customer's city.
struct Destino {
    QString rota;
    int unidade; // index in kUnidades
};

// Cities are checked before states, so Ribeirão Preto gets SPINT-RP and Guarulhos SPGRANDE before
// the general SP rule; any state not listed falls through to NORDESTE at the head office.
Destino destinoDe(Sorteio& s, const QString& cidade, const QString& uf) {
    static const char* const capital[] = {"SPCAP-N", "SPCAP-S", "SPCAP-L", "SPCAP-O"};
    if (cidade == u("São Paulo"))
        return {u(s.de(capital)), 0};
    if (cidade == u("Guarulhos"))
        return {QStringLiteral("SPGRANDE"), 0};
    if (cidade == u("Santos"))
        return {QStringLiteral("SPLITORAL"), 0};
    if (cidade == u("Ribeirão Preto"))
        return {QStringLiteral("SPINT-RP"), 1};
    if (uf == QLatin1String("SP"))
        return {QStringLiteral("SPINT-CAMP"), 1};
    if (uf == QLatin1String("RJ") || uf == QLatin1String("ES"))
        return {QStringLiteral("RJ"), 0};
    if (uf == QLatin1String("MG"))
        return {QStringLiteral("MG"), 0};
    // The southern states go to index 2, Curitiba, the only unit of company 02.
    if (uf == QLatin1String("PR") || uf == QLatin1String("SC") || uf == QLatin1String("RS"))
        return {QStringLiteral("SUL"), 2};
    if (uf == QLatin1String("AM") || uf == QLatin1String("PA"))
        return {QStringLiteral("NORTE"), 0};
    if (uf == QLatin1String("GO") || uf == QLatin1String("DF") || uf == QLatin1String("MS") || uf == QLatin1String("MT"))
        return {QStringLiteral("CENTROESTE"), 0};
    return {QStringLiteral("NORDESTE"), 0};
}

// Only customers kept after the skip draw get one, and only these receive orders.
struct Cliente {
    QString codigo;
    bool temEntrega; // has the numbered delivery address "01"
    Destino destino;
};

struct Item {
    QString codigo;
    // Index into kProdutos, used later for package size, measure and weight.
    int produto;
    double preco;
};

// Dates in these tables are eight-character yyyyMMdd text.
QString dia(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// An ordered quantity: usually whole packages, now and then a part of one.
double quantidadePedida(Sorteio& s, const Produto& p) {
    // Loose goods: KG products get tenths (a draw of 125 gives 12.5 kg), the others whole units.
    if (p.embalagem <= 0)
        return qstrcmp(p.medida, "KG") == 0 ? s.faixa(20, 600) / 10.0 : s.faixa(1, 60);
    // Whole packages first: a draw of 3 for a six-unit bundle gives 18.
    const double pacotes = s.faixa(1, 12) * p.embalagem;
    if (s.chance(70))
        return pacotes;
    // Packages of 4 or more add a whole count drawn with faixa(1, embalagem - 1); the 2.5 and 3.5
    // kg pieces add 0.5, so two 2.5 kg pieces become 5.5.
    const double parte = p.embalagem >= 4 ? s.faixa(1, int(p.embalagem) - 1) : 0.5;
    return pacotes + parte;
}

} // namespace

// The steps run in this order because the stock is sized from the open demand the orders leave,
// and placed in the locations read back after Curitiba's are inserted.
void geraSeparacao(plat::Database& b, const EscalaSeparacao& escala) {
    // Fixed seed: adding, removing or reordering any draw shifts all the data drawn after it.
    Sorteio s(20260915);
    const QDate hoje = QDate::currentDate();

    for (const Unidade& un : kUnidades)
        for (const char* local : un.locais) {
            if (!local)
                continue;
            const bool avaria = qstrcmp(local, "AVARIA") == 0;
            const bool doca = qstrcmp(local, "DOCA") == 0;
            // AVARIA gets "S" in the first flag and DOCA "N" in the second; every other location
            // gets "N" and "S".
            b.execute(QStringLiteral("INSERT INTO GRLALOCA VALUES (%1, %2, %3, %4, %5, 'A', %6)")
                          .arg(lit(u(un.empresa), 2), lit(u(un.unidade), 8), lit(u(local), 10),
                               lit(avaria ? u("Avarias e devoluções") : doca ? u("Doca de expedição") : u("Porta-paletes ") + u(local), 80),
                               lit(avaria ? QStringLiteral("S") : QStringLiteral("N"), 1), lit(doca ? QStringLiteral("N") : QStringLiteral("S"), 1)));
        }

    // Items: every product under several brands.
    std::vector<Item> itens;
    {
        // For each item, one item-master row plus a package row for each unit that registers it.
        Insercao cad(b, QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                                       "AITCD_VOLUME, AITCD_AREA)"));
        Insercao vit(b, QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM, "
                                       "AVITM_ESPECIE)"));
        const int nProdutos = int(std::size(kProdutos));
        // With 36 products and 9 brands, i = 40 is product 5 with the second brand and code
        // 005.00041; the product cycles faster than the brand.
        for (int i = 0; i < escala.itens; ++i) {
            const int p = i % nProdutos;
            const Produto& pr = kProdutos[p];
            const int marca = (i / nProdutos) % int(std::size(kMarcas));
            const QString codigo = QStringLiteral("%1.%2").arg(p + 1, 3, 10, QLatin1Char('0')).arg(i + 1, 5, 10, QLatin1Char('0'));
            QString descricao = u(pr.descricao) + QStringLiteral(" ") + u(kMarcas[marca]);
            // From the second full pass of 324 items the description gets a suffix, lote 2 from i
            // = 324 on, so descriptions stay distinct.
            if (i >= nProdutos * int(std::size(kMarcas)))
                descricao += QStringLiteral(" lote %1").arg(i / (nProdutos * int(std::size(kMarcas))) + 1);
            cad.linha({lit(codigo, 16), lit(descricao, 60), lit(u(pr.medida), 3), num(pr.peso, 4), num(pr.volume, 4), lit(QStringLiteral("0"))});
            for (const Unidade& un : kUnidades) {
                // Curitiba has not registered every item yet: those are picked
                // without a package size there.
                if (qstrcmp(un.unidade, "CURITIBA") == 0 && s.chance(8))
                    continue;
                // Loose products are registered with package 0.0000 and species UN.
                vit.linha({lit(u(un.empresa), 2), lit(u(un.unidade), 8), lit(codigo, 16), num(pr.embalagem, 4),
                           lit(pr.embalagem > 0 ? u(pr.medida) : QStringLiteral("UN"), 10)});
            }
            // The item's price is the product's times 0.9 plus a drawn hundredth: a draw of 15
            // turns 24.90 into 26.145.
            itens.push_back({codigo, p, pr.preco * (0.9 + s.faixa(0, 20) / 100.0)});
        }
    }

    // Customers with their shipping data; a few have none and never show up
    // for picking.
    std::vector<Cliente> clientes;
    {
        // Customers that have numbered address 01; codes are trimmed on both sides so the two
        // queries' values match.
        QHash<QString, bool> entrega;
        plat::Recordset en = b.openRecordset(QStringLiteral("SELECT AENDR_CODIGO FROM SUPAENDR WHERE AENDR_TIPO_EMPR = 'C' AND AENDR_NUM_ENDER = '01'"));
        for (; !en.eof(); en.moveNext())
            entrega.insert(en.field(0).toString().trimmed(), true);
        Insercao emdf(b, QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA, AEMDF_OBS_ENTR)"));
        static const char* const observacoes[] = {"", "", "", "Receber das 8h às 16h", "Agendar entrega por telefone",
                                                  "Descarga por conta do cliente", "Não entregar aos sábados"};
        // Ordered by code so the same draws fall to the same customers on every build.
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AEMPR_CODIGO, AEMPR_CIDADE, AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = 'C' ORDER BY AEMPR_CODIGO"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.field(0).toString().trimmed();
            const Destino d = destinoDe(s, rs.field(1).toString().trimmed(), rs.field(2).toString().trimmed());
            // A skipped customer gets no shipping row and never enters clientes, so it receives no
            // orders.
            if (s.chance(3))
                continue;
            // Three of the seven note entries are blank.
            emdf.linha({lit(QStringLiteral("C"), 1), lit(codigo, 5), lit(d.rota, 10), lit(u(s.de(observacoes)), 80)});
            clientes.push_back({codigo, entrega.contains(codigo), d});
        }
    }
    // The order loop indexes into both vectors and cannot pick from an empty one.
    if (clientes.empty() || itens.empty())
        return;

    // Orders until the wanted number of pickable delivery lines exists. The
    // demand per company, unit and item decides the stock afterwards.
    std::map<std::pair<int, int>, double> demanda; // (unit, item) -> open quantity
    {
        // Header, item line and installment rows of each order are written together.
        Insercao cab(b, QStringLiteral("INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_DATA_EMISSAO, "
                                       "APECD_TIPO_TRANS, APECD_TRANSP, APECD_TIPO_CLI, APECD_CLIENTE)"));
        Insercao its(b, QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM)"));
        Insercao pcs(b, QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
                                       "APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_STATUS, APEPC_DATA_PREV, APEPC_LOC_ENTREGA, "
                                       "APEPC_MOEDA, APEPC_VALOR_ENC, APEPC_VLR_DESCONTO)"));
        // Counts installments still open and pickable: quantity left and status blank or L; the
        // loop runs until this reaches escala.linhasAbertas, so the number of orders depends on
        // the draws.
        int abertas = 0;
        // Pre-incremented, so the first order is 0000104501.
        int numero = 104500;
        while (abertas < escala.linhasAbertas) {
            const Cliente& c = clientes[size_t(s.faixa(0, int(clientes.size()) - 1))];
            // Now and then an order goes out from another unit of the company.
            int un = c.destino.unidade;
            // Only units 0 and 1 of company 01 swap with each other; Curitiba's orders always stay
            // in Curitiba.
            if (un < 2 && s.chance(10))
                un = 1 - un;
            const Unidade& unidade = kUnidades[un];
            const QString emp = lit(u(unidade.empresa), 2);
            const QString uni = lit(u(unidade.unidade), 8);
            const QString pedido = lit(QStringLiteral("%1").arg(++numero, 10, 10, QLatin1Char('0')), 10);
            const QDate emissao = hoje.addDays(-s.faixa(0, 45));
            cab.linha({emp, uni, pedido, lit(dia(emissao), 8), lit(QStringLiteral("T"), 1),
                       lit(QStringLiteral("%1").arg(s.faixa(1, 20), 5, 10, QLatin1Char('0')), 5), lit(QStringLiteral("C"), 1),
                       lit(c.codigo, 5)});
            const bool exportacao = s.chance(4);
            const bool duasMoedas = !exportacao && s.chance(2);
            // Only customers with address 01 can have two; their even lines then go to 01 and
            // their odd lines to the order's own address.
            const bool doisEnderecos = c.temEntrega && s.chance(8);
            const QString endereco = c.temEntrega && s.chance(40) ? QStringLiteral("01") : QStringLiteral("00");
            // Capped by the item count so the search for a distinct item below always finds one.
            const int nLinhas = std::min(s.faixa(1, 8), int(itens.size()));
            std::vector<int> escolhidos;
            for (int l = 1; l <= nLinhas; ++l) {
                // If the drawn item is already in the order, step forward, wrapping, to the first
                // one not taken: with items 3 and 4 chosen, a draw of 3 lands on 5.
                int it = s.faixa(0, int(itens.size()) - 1);
                while (std::find(escolhidos.begin(), escolhidos.end(), it) != escolhidos.end())
                    it = (it + 1) % int(itens.size());
                escolhidos.push_back(it);
                const Item& item = itens[size_t(it)];
                const QString linha = lit(QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')), 3);
                its.linha({emp, uni, pedido, linha, lit(item.codigo, 16)});
                // The second installment adds 15 days on top of its own drawn offset from the
                // issue date.
                const int parcelas = s.chance(15) ? 2 : 1;
                for (int p = 1; p <= parcelas; ++p) {
                    const Produto& pr = kProdutos[item.produto];
                    const double pedida = quantidadePedida(s, pr);
                    double entregue = 0;
                    // A draw up to 5 delivers the whole installment, up to 13 half rounded down,
                    // above that nothing: 7.5 ordered with a draw of 10 leaves 3 delivered and 4.5
                    // open.
                    const int sorte = s.faixa(1, 100);
                    if (sorte <= 5)
                        entregue = pedida;
                    else if (sorte <= 13)
                        entregue = std::floor(pedida / 2);
                    // Weighted by repetition: nine blanks and eight L among twenty slots, with one
                    // each of S, C and E, which never count as open.
                    static const char* const status[] = {" ", " ", " ", " ", " ", " ", " ", "L", "L", "L", "L", "L",
                                                         "L", "S", "C", "E", " ", "L", " ", "L"};
                    const QString st = u(s.de(status));
                    if (pedida - entregue > 0 && (st == QLatin1String(" ") || st == QLatin1String("L")))
                        ++abertas;
                    // An export order is all in US$; a two-currency order puts only its last line
                    // in US$.
                    const QString moeda = exportacao || (duasMoedas && l == nLinhas) ? QStringLiteral("US$") : QStringLiteral("R$");
                    // US$ prices divide the item price by 5.3: 26.145 becomes 4.9330 once printed.
                    const double preco = moeda == QLatin1String("US$") ? item.preco / 5.3 : item.preco;
                    // When drawn, the discount is a whole percentage of the unit price: 3 of 8.49
                    // gives 0.2547.
                    const double desconto = s.chance(30) ? preco * s.faixa(2, 5) / 100.0 : 0.0;
                    const QString end = doisEnderecos && l % 2 == 0 ? QStringLiteral("01") : endereco;
                    pcs.linha({emp, uni, pedido, linha, lit(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), 2), num(pedida, 3),
                               num(entregue, 3), lit(st, 1), lit(dia(emissao.addDays(s.faixa(2, 30) + (p - 1) * 15)), 8),
                               lit(end, 2), lit(moeda, 5), num(preco, 4), num(desconto, 4)});
                    // Every installment with a quantity left adds to the demand whatever its
                    // status, so S, C and E lines also get stock.
                    if (pedida > entregue)
                        demanda[{un, it}] += pedida - entregue;
                }
            }
        }
    }

    // Stock: lots received over the last year and a bit, spread over the
    // unit's locations (a lot may sit in two), enough for most items; some
    // items run short and a few have no stock at all.
    std::map<int, QStringList> locais;
    {
        // Reads back all locations, master data and Curitiba's alike, keyed by kUnidades index;
        // rows of units not in the table match none and are dropped.
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO FROM GRLALOCA ORDER BY 1, 2, 3"));
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < int(std::size(kUnidades)); ++i)
                if (rs.field(0).toString().trimmed() == u(kUnidades[i].empresa) &&
                    rs.field(1).toString().trimmed() == u(kUnidades[i].unidade))
                    locais[i] << rs.field(2).toString().trimmed();
    }
    Insercao est(b, QStringLiteral("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, AESTQ_LOTE, "
                                   "AESTQ_QTD_ESTOQUE, AESTQ_DATA_ENTRADA)"));
    // Lots per unit-and-item pair, at least 1: 1200 lots over 400 pairs gives 3.
    const int porPar = std::max(1, escala.lotes / std::max<int>(1, int(demanda.size())));
    // The map iterates in key order, unit then item, so the draws fall in the same order on every
    // build.
    for (const auto& [chave, quantidade] : demanda) {
        const auto [un, it] = chave;
        const QStringList& ondeGuardar = locais[un];
        // A pair in a unit without locations, or hit by chance(4), gets no stock at all.
        if (ondeGuardar.isEmpty() || s.chance(4))
            continue;
        const Produto& pr = kProdutos[itens[size_t(it)].produto];
        const bool falta = s.chance(12);
        // A short item gets less than its demand, the others more: demand 40 with a draw of 50
        // gives 20, with 150 gives 60.
        double total = quantidade * (falta ? s.faixa(20, 80) / 100.0 : s.faixa(120, 300) / 100.0);
        // porPar 3 gives 1 plus faixa(0, 3) lots.
        const int n = std::max(1, porPar / 2 + s.faixa(0, porPar));
        const QString emp = lit(u(kUnidades[un].empresa), 2);
        const QString uni = lit(u(kUnidades[un].unidade), 8);
        const QString item = lit(itens[size_t(it)].codigo, 16);
        // Entry dates start at a drawn day in the past and only move forward, capped at yesterday,
        // so a pair's lots are in date order and none is dated today.
        QDate entrada = hoje.addDays(-s.faixa(30, 420));
        int seq = 0;
        for (int k = 0; k < n; ++k) {
            entrada = std::min(hoje.addDays(-1), entrada.addDays(s.faixa(0, 25)));
            // Each lot takes a rounded share of what remains, and the last one takes the rest.
            double q = k == n - 1 ? total : std::round(total * s.faixa(10, 60) / 100.0);
            // Lots larger than a package are cut to whole packages: 20 units of a six-pack become
            // 18, and the 2 left pass to later lots.
            if (pr.embalagem > 0 && q > pr.embalagem)
                q = std::floor(q / pr.embalagem) * pr.embalagem;
            // The lot is clamped to what remains, and total falls before the negative replacement
            // below, so a replaced lot still counts as placed.
            q = std::max(0.0, std::min(q, total));
            total -= q;
            // A count not yet corrected leaves a negative row now and then.
            if (s.chance(2))
                q = -s.faixa(1, 10);
            // Lot code is L, the entry date as yyMMdd and a per-pair sequence, so a pair's third
            // lot ends in -0003.
            const QString lote = QStringLiteral("L%1-%2").arg(entrada.toString(QStringLiteral("yyMMdd"))).arg(++seq, 4, 10, QLatin1Char('0'));
            const QString local = ondeGuardar[s.faixa(0, int(ondeGuardar.size()) - 1)];
            // Some lots of more than one unit go to two locations: half rounded down to a second
            // one, the rest to the first, so 7 becomes 3 and 4.
            if (q > 1 && s.chance(20) && ondeGuardar.size() > 1) {
                const double metade = std::floor(q / 2);
                QString outro = ondeGuardar[s.faixa(0, int(ondeGuardar.size()) - 1)];
                // A repeated draw takes the next location in the list instead, wrapping around.
                if (outro == local)
                    outro = ondeGuardar[(ondeGuardar.indexOf(local) + 1) % ondeGuardar.size()];
                est.linha({emp, uni, item, lit(outro, 10), lit(lote, 12), num(metade, 3), lit(dia(entrada), 8)});
                q -= metade;
            }
            est.linha({emp, uni, item, lit(local, 10), lit(lote, 12), num(q, 3), lit(dia(entrada), 8)});
        }
    }
}

namespace {

// Every seventh order carries notes for the picker, one with a note of a line
// as well (not printed with the order's own).
void geraObservacoes(plat::Database& b) {
    // Picked by (n / 7 + l) % 4, so consecutive noted orders start on different texts.
    static const char* const textos[] = {"Conferir lacres antes do carregamento", "Separar paletes por loja",
                                         "Cliente exige nota impressa junto", "Produtos frágeis: empilhar no máximo 3"};
    Insercao obs(b, QStringLiteral("INSERT INTO VNDAPEOB (APEOB_EMPRESA, APEOB_UNIDADE, APEOB_PEDIDO, APEOB_LINHA_PED, APEOB_LINHA, "
                                   "APEOB_DESCRICAO)"));
    // Ordered by order number only, so n counts orders across every unit and company.
    plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO FROM VNDAPECD ORDER BY 3"));
    for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
        if (n % 7 != 0)
            continue;
        const QStringList chave{lit(rs.field(0).toString(), 2), lit(rs.field(1).toString(), 8), lit(rs.field(2).toString(), 10)};
        // Order n gets (n / 7) % 3 + 1 notes: n = 0 one, n = 7 two, n = 14 three, n = 21 one
        // again.
        for (int l = 0; l <= (n / 7) % 3; ++l)
            obs.linha(chave + QStringList{lit(QStringLiteral("  "), 2), lit(QStringLiteral("%1").arg(l + 1, 3, 10, QLatin1Char('0')), 3),
                                          lit(u(textos[(n / 7 + l) % 4]))});
        if ((n / 7) % 5 == 0)
            obs.linha(chave + QStringList{lit(QStringLiteral("01"), 2), lit(QStringLiteral("001"), 3),
                                          lit(QStringLiteral("Nota da linha 1"))});
    }
}

// The production calendar: weekdays worked, weekends and the first Monday
// of each month (a stop for maintenance) not. It covers every day the demo's
// data can carry (the currencies' quotes since 2024, stock entries up to 420
// days back, invoices and their deliveries), so that any of them can be
// changed on a working day, and half a year ahead.
void geraCalendario(plat::Database& b) {
    Insercao cal(b, QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM)"));
    const QDate hoje = QDate::currentDate();
    int seq = 0;
    // Starts at the start of 2024 or 450 days back, whichever is earlier, and ends 180 days ahead.
    for (QDate d = std::min(QDate(2024, 1, 1), hoje.addDays(-450)); d <= hoje.addDays(180); d = d.addDays(1)) {
        // A Monday among the month's first seven days is its first Monday.
        const bool parada = d.dayOfWeek() == 1 && d.day() <= 7;
        const bool trabalha = d.dayOfWeek() <= 5 && !parada;
        // Working days are numbered in turn modulo 1000; the 000 each thousandth working day would
        // get is replaced by 001 below, since 000 marks days not worked.
        const QString prod = trabalha ? QStringLiteral("%1").arg(++seq % 1000, 3, 10, QLatin1Char('0')) : QStringLiteral("000");
        // The administrative sequence marks every weekday, so the maintenance Monday stays an
        // administrative day though production stops.
        cal.linha({lit(dia(d), 8), lit(prod == QLatin1String("000") && trabalha ? QStringLiteral("001") : prod, 3),
                   lit(d.dayOfWeek() <= 5 ? QStringLiteral("001") : QStringLiteral("000"), 3)});
    }
}

} // namespace

// geraObservacoes reads the orders geraSeparacao writes, so it must run after it.
void geraDemoSeparacao(plat::Database& b) {
    geraSeparacao(b, EscalaSeparacao{});
    geraObservacoes(b);
    geraCalendario(b);
}

} // namespace db
