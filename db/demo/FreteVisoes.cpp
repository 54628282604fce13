/*
 * Fills the freight-view tables at a chosen scale and seed: the grant of company 01 to one user,
 * then routes, customers with their delivery route, items, and last the invoices of unit FRETEVIS
 * with their lines, CT-e rows and expense components. A single Sorteio seeded from the scale
 * drives every random pick, so equal scales give equal rows. The nota and cte lambdas share the
 * invoice and CT-e counters and four Insercao batches, which flush every 200 rows and when the
 * function ends. geraDemoFreteVisoes only edits rows already written, so it runs after a generator
 * has produced customers and invoices.
 */
#include "db/demo/FreteVisoes.h"

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <algorithm>

namespace db {

namespace {

// Every value goes through literalDemo, with the column width where one is given.
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }
// Zero-pads to the width, e.g. num(7, 3) gives "007".
QString num(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// City and state pairs, handed to customers in turn by their index.
const char* const kCidades[][2] = {{"CAMPINAS", "SP"}, {"SANTA BARBARA D'OESTE", "SP"}, {"SOROCABA", "SP"}, {"RIBEIRAO PRETO", "SP"},
                                   {"NITEROI", "RJ"},  {"PETROPOLIS", "RJ"},           {"CURITIBA", "PR"}, {"LONDRINA", "PR"},
                                   {"BELO HORIZONTE", "MG"}, {"UBERLANDIA", "MG"}};
// Fifteen expense names; tiposDespesa picks how many of them are used.
const char* const kDespesas[] = {"FRETE PESO", "FRETE VALOR", "GRIS", "PEDAGIO", "TAXA DE DESCARGA", "TAXA DE COLETA", "TDE", "TRT",
                                 "SEC/CAT", "DESPACHO", "ESCOLTA", "ARMAZENAGEM", "REENTREGA", "DEVOLUCAO", "AGENDAMENTO"};

} // namespace

// Every row uses the fixed company 01; invoices and CT-e are numbered from 1 on each run.
void geraFreteVisoes(plat::Database& b, const EscalaFreteVisoes& e, const char* matricula) {
    Sorteio s(e.semente);
    const QString unidade = QStringLiteral("FRETEVIS");
    // NOT EXISTS lets a second run leave the grant as a single row.
    b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) SELECT '01', %1 WHERE NOT EXISTS "
                             "(SELECT * FROM PERMISSAOVQ WHERE CODIGOEMP = '01' AND MATRICULA = %1)")
                  .arg(lit(QString::fromLatin1(matricula), 15)));
    // Routes: the last one is no longer in the route table.
    {
        Insercao r(b, QStringLiteral("INSERT INTO GRLAROTA (AROTA_CODIGO, AROTA_DESCRICAO, AROTA_ABREVIADA)"));
        // Starting at 1 and stopping before e.rotas writes RV001 up to RV(rotas-1), so the route
        // RV(rotas) that customers also get is absent.
        for (int i = 1; i < e.rotas; ++i)
            r.linha({lit(QStringLiteral("RV%1").arg(num(i, 3)), 10), lit(QStringLiteral("ROTA VISOES %1").arg(i), 80),
                     lit(QStringLiteral("RV %1").arg(i), 20)});
    }
    {
        Insercao c(b, QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                                     "AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO)"));
        Insercao m(b, QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA)"));
        for (int i = 0; i < e.clientes; ++i) {
            // With 10 cities, customers 0, 10, 20 and so on share the first city.
            const auto& cidade = kCidades[i % std::size(kCidades)];
            const QString codigo = lit(num(80000 + i, 5));
            c.linha({QStringLiteral("'C'"), codigo, lit(QStringLiteral("CLIENTE FV %1").arg(i), 20),
                     lit(QStringLiteral("Cliente das vistas de frete %1").arg(i), 55), lit(QStringLiteral("CENTRO"), 30),
                     lit(QString::fromLatin1(cidade[0]), 30), lit(QString::fromLatin1(cidade[1]), 2)});
            // Route 1 + i % rotas: with 40 routes, customer 39 gets RV040, which the route loop
            // never wrote. max(1, ...) keeps a zero route count from dividing by zero.
            m.linha({QStringLiteral("'C'"), codigo, lit(QStringLiteral("RV%1").arg(num(1 + i % std::max(1, e.rotas), 3)), 10)});
        }
    }
    {
        Insercao it(b, QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_VOLUME)"));
        for (int i = 0; i < e.itens; ++i)
            it.linha({lit(QStringLiteral("FV%1").arg(num(i, 6)), 16), lit(QStringLiteral("ITEM FV %1").arg(i), 60),
                      QString::number(0.05 * s.faixa(1, 40), 'f', 2)});
    }
    // Carriers: root 1 with two establishments.
    const auto cnpj = [](int grupo, int filial) {
        // Fifteen characters: a leading zero, an 8-digit root that depends only on the group, a
        // 4-digit establishment and two digits from group and establishment, so both
        // establishments of a group share the root.
        return QStringLiteral("0%1%2%3").arg(num(31000000 + grupo * 7919, 8), num(filial, 4), num((grupo * 13 + filial) % 97, 2));
    };
    Insercao nf(b, QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                  "ANFCD_DATA_EMISSAO, ANFCD_TIPO_EMPR, ANFCD_CLIENTE)"));
    Insercao ln(b, QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                                  "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA)"));
    Insercao ct(b, QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, "
                                  "CNPJTRANSP, NOMETRANSP, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO)"));
    Insercao dp(b, QStringLiteral("INSERT INTO InfoDadosDespNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, "
                                  "TIPO_DESPESA, VALOR_DESPESA)"));
    // Invoice numbers run from 1 through every call of nota, including the extra CT-e of the other
    // carriers.
    int proximaNota = 1;
    const auto nota = [&](int dia) {
        const int n = proximaNota++;
        const QString numero = lit(num(n, 10));
        // Day index to date: dia 30 gives month 1 + 30/28 % 12 = 2 and day 1 + 30 % 28 = 3, so
        // 20260203; months repeat after 336 indices and days stop at 28.
        nf.linha({QStringLiteral("'01'"), lit(unidade, 8), QStringLiteral("'S'"), numero,
                  lit(QStringLiteral("2026%1%2").arg(num(1 + dia / 28 % 12, 2), num(1 + dia % 28, 2))), QStringLiteral("'C'"),
                  lit(num(80000 + s.faixa(0, e.clientes - 1), 5))});
        // Each line takes a random item and quantity 1 to 60, always with line value 10.
        for (int l = 1; l <= e.linhasPorNota; ++l)
            ln.linha({QStringLiteral("'01'"), lit(unidade, 8), QStringLiteral("'S'"), numero, lit(num(l, 3)),
                      lit(QStringLiteral("FV%1").arg(num(s.faixa(0, e.itens - 1), 6)), 16), QString::number(s.faixa(1, 60)),
                      QStringLiteral("10")});
        return numero;
    };
    int chave = 0;
    const auto cte = [&](int grupo, int filial, const QStringList& notas, int dia) {
        // The counter is bumped before use, so every CT-e gets its own 44-character key and its
        // number is the same counter.
        const QString k = lit(QStringLiteral("3526013100000000019557001%1").arg(num(++chave, 19)), 44);
        const QString data = lit(QStringLiteral("2026-%1-%2 00:00:00").arg(num(1 + dia / 28 % 12, 2), num(1 + dia % 28, 2)));
        // Component count and first expense type are drawn once per CT-e, so every invoice of one
        // CT-e gets the same expense types.
        const int tipos = s.faixa(1, 3);
        const int primeiro = s.faixa(0, e.tiposDespesa - 1);
        for (const QString& n : notas) {
            // Drawn in cents, 20.00 to 900.00, per invoice, and written as both freight and billed
            // freight.
            const int frete = s.faixa(2000, 90000);
            ct.linha({QStringLiteral("'01'"), lit(unidade, 8), QStringLiteral("'S'"), n, QStringLiteral("'N'"), k, lit(QString::number(chave), 10),
                      lit(cnpj(grupo, filial), 15), lit(QStringLiteral("TRANSPORTES FV %1").arg(grupo), 55),
                      QString::number(frete / 100.0, 'f', 2), QString::number(frete / 100.0, 'f', 2), data});
            // Each component gets an equal share of the invoice freight; the type index wraps,
            // e.g. first 14 with 3 types and 15 names gives 14, 0, 1.
            for (int t = 0; t < tipos; ++t)
                dp.linha({QStringLiteral("'01'"), lit(unidade, 8), QStringLiteral("'S'"), n, QStringLiteral("'N'"), k,
                          lit(QString::fromLatin1(kDespesas[(primeiro + t) % std::min<int>(e.tiposDespesa, std::size(kDespesas))]), 50),
                          QString::number(frete / 100.0 / tipos, 'f', 2)});
        }
    };
    // The CT-e over the invoices, each invoice in one CT-e.
    for (int i = 0; i < e.ctes; ++i) {
        // Even split of the invoices: 5000 invoices over 2000 CT-e give CT-e 0 invoices 0 to 1 and
        // CT-e 1 invoices 2 to 4, so sizes alternate 2 and 3 and every invoice falls in exactly
        // one CT-e. qint64 keeps i * notas from overflowing int.
        const int de = int(qint64(i) * e.notas / e.ctes), ate = int(qint64(i + 1) * e.notas / e.ctes);
        QStringList notas;
        for (int n = de; n < ate; ++n)
            notas << nota(i);
        const int grupo = e.umaTransportadora ? 0 : i % std::max(1, e.grupos);
        // Group 0 alternates establishments 1 and 2 by CT-e index; other groups always use
        // establishment 1.
        cte(grupo, grupo == 0 ? 1 + i % 2 : 1, notas, i);
    }
    // Only here do groups 1 and up get CT-e, each over one fresh invoice dated by its index i.
    if (e.umaTransportadora)
        for (int g = 1; g < e.grupos; ++g)
            for (int i = 0; i < e.ctesOutras; ++i)
                cte(g, 1, {nota(i)}, i);
}

} // namespace db

namespace db {

// The freight reports of the demo meet a customer in a city whose name holds
// an apostrophe, and a few customers on a route the route table no longer
// holds (besides those without a route).
void geraDemoFreteVisoes(plat::Database& b) {
    // Renames the highest-coded SP customer that has an invoice, so the apostrophe city is sure to
    // appear on an invoice.
    b.execute(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_CIDADE = %1 WHERE AEMPR_TIPO = 'C' AND AEMPR_CODIGO = "
                             "(SELECT MAX(c.AEMPR_CODIGO) FROM SUPAEMPR c, VNDANFCD n WHERE c.AEMPR_TIPO = 'C' AND c.AEMPR_ESTADO = 'SP' "
                             "AND n.ANFCD_TIPO_EMPR = c.AEMPR_TIPO AND n.ANFCD_CLIENTE = c.AEMPR_CODIGO)")
                  .arg(literalDemo(QStringLiteral("SANTA BARBARA D'OESTE"), 30)));
    // Picks about one customer in 23 by rowid.
    b.execute(QStringLiteral("UPDATE VNDAEMDF SET AEMDF_ROTA_ENTREGA = %1 WHERE AEMDF_TIPO = 'C' AND rowid % 23 = 5")
                  .arg(literalDemo(QStringLiteral("ROTA VELHA"), 10)));
}

} // namespace db
