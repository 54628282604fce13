/*
 * Builds the order, free-stock and package statements from one set of filters and runs the stock
 * allocation over them. alocaEstoque reads the open order items sorted by emission, company, unit,
 * order and item, then reads the free stock once into a hash keyed by chaveEstoque. It then walks
 * the order rows in that order, merging consecutive rows of one item, rounding each need up to
 * packages and promising it against the hash. Quantities pass through quantidadeDe into integer
 * millionths, so sums and comparisons are exact. Package sizes and carrier names are cached per
 * key, and every read adds its time to segundosSql.
 */
#include "queries/orders/EstoquePedidos.h"

#include "queries/orders/SqlPedidos.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <chrono>
#include <cmath>
#include <string_view>

namespace ordens {

using namespace core;

namespace {

using Relogio = std::chrono::steady_clock;
// Uses a steady clock, so a change of the wall clock cannot make an elapsed time negative.
double segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

QString lit(const QString& v) { return literalTexto(v); }

// " AND coluna >= 'ini' " and " AND coluna <= 'fin' ", each bound when given.
QString limitesData(const QString& coluna, const Faixa& f) {
    QString s;
    // A bound of only blanks counts as absent. A pair with just the final date yields only the <=
    // clause, and two empty bounds leave the column unbounded.
    if (!f.inicial.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + lit(f.inicial) + QLatin1Char(' ');
    if (!f.final.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + lit(f.final) + QLatin1Char(' ');
    return s;
}

// "WHERE" and the company and unit ranges over the two columns.
QString ondeEmpresaUnidade(const QString& empresa, const QString& unidade, const FiltrosEstoque& f) {
    // Every fragment appended after this starts with AND, so it depends on this WHERE coming
    // first.
    return QStringLiteral("WHERE ") + entre(empresa, f.empresa) + QStringLiteral(" AND  ") + entre(unidade, f.unidade) +
           QLatin1Char(' ');
}

// Order range to status permission, less the header's company and unit and
// the company permission: what the order query and the stock query's EXISTS
// share.
QString condicoesPedido(const FiltrosEstoque& f) {
    QString s = faixaPedido(f.pedido);
    s += limitesData(QStringLiteral("VNDAPECD.APECD_DATA_EMISSAO"), f.emissao);
    s += faixaTransportadoraPedido(f.tipoTransp, f.transp);
    s += QStringLiteral(" AND  VNDAPECD.APECD_TIPO_CLI    = SUPAEMPR.AEMPR_TIPO "
                        " AND  VNDAPECD.APECD_CLIENTE     = SUPAEMPR.AEMPR_CODIGO ");
    // The customer: its type followed by its code, as one text.
    const QString cliente = sqlConcatena(QStringLiteral("SUPAEMPR.AEMPR_TIPO"), QStringLiteral("SUPAEMPR.AEMPR_CODIGO"));
    // The customer bound compares type and code as one string, so the range is ordered by type and
    // then by code rather than filtering each part on its own. With types A to B and codes 2 to 1
    // the bounds are A2 and B1, and a type-A customer with code 9 still passes.
    s += QStringLiteral("  AND  ") + cliente + QStringLiteral(" >= ") + lit(f.tipoCliente.inicial + f.cliente.inicial) +
         QStringLiteral("  AND  ") + cliente + QStringLiteral(" <= ") + lit(f.tipoCliente.final + f.cliente.final) +
         QLatin1Char(' ');
    s += QStringLiteral(" AND  SUPAEMPR.AEMPR_TIPO        = VNDAEMDF.AEMDF_TIPO "
                        " AND  SUPAEMPR.AEMPR_CODIGO      = VNDAEMDF.AEMDF_CODIGO ");
    s += faixaRota(f.rota);
    s += kJuncaoLinhasPedido;
    return s;
}

QString condicoesParcela(const FiltrosEstoque& f) {
    // Both statements use this, so the stock query's EXISTS matches only the schedule lines whose
    // balance the order query sums.
    return limitesData(QStringLiteral("VNDAPEPC.APEPC_DATA_PREV"), f.entrega) + parcelasAbertasPermitidas();
}

QString acessoEmpresa(const QString& coluna, const QString& matricula) {
    // PERMISSAOVQ is in the FROM list, and this join keeps it from multiplying rows. Each row is
    // kept only where its company is registered under the given matricula.
    return QStringLiteral(" AND  ") + coluna + QStringLiteral(" = PERMISSAOVQ.CODIGOEMP AND  PERMISSAOVQ.MATRICULA = ") +
           lit(matricula) + QLatin1Char(' ');
}

} // namespace

// Reads the driver's text as an optional sign, the integer digits, then up to six decimals added
// at falling scales. The first non-digit ends each part. For example, 12.5 gives 12 × 1000000 +
// 500000 = 12500000, and 0.30000000000000004 keeps 300000 because its seventh digit is 0. The
// value -0.0000005 rounds to -1, since the sign is applied after the magnitude is rounded.
Quantidade quantidadeDe(const plat::Campo& campo) {
    const std::string_view t = campo.bytes();
    if (t.empty())
        return 0;
    // A number in plain notation is read digit by digit, so that a stored
    // 0.1 stays one tenth; an exponent goes through the binary value.
    if (t.find_first_of("eE") != std::string_view::npos)
        return std::llround(campo.toDouble() * double(kUnidade));
    size_t i = 0;
    bool negativo = false;
    if (t[i] == '-' || t[i] == '+') {
        negativo = t[i] == '-';
        ++i;
    }
    Quantidade inteiro = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        inteiro = inteiro * 10 + (t[i] - '0');
    Quantidade fracao = 0;
    Quantidade escala = kUnidade;
    bool sobe = false;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (escala > 1) {
                escala /= 10;
                fracao += (t[i] - '0') * escala;
            } else if (escala == 1) {
                sobe = t[i] >= '5'; // the seventh decimal rounds the sixth, half away from zero
                // With escala at 0, every digit after the seventh has no effect, so 0.00000049
                // gives 0.
                escala = 0;
            }
        }
    }
    const Quantidade v = inteiro * kUnidade + fracao + (sobe ? 1 : 0);
    return negativo ? -v : v;
}

// Used to hand quantities to code that works in doubles, as emEmbalagens does.
double emDouble(Quantidade q) { return double(q) / double(kUnidade); }

Quantidade emEmbalagens(Quantidade necessidade, Quantidade embalagem) {
    // A package of zero or less, including a missing one read as 0, leaves the need as it is.
    if (embalagem <= 0)
        return necessidade;
    // For example, a need of 3 with a package of 10 ships 10.
    if (necessidade <= embalagem)
        return embalagem;
    // The rest comes back as a double and is rounded to millionths before the integer arithmetic.
    // If it is 5 for a need of 25 and a package of 10, the result is 25 + 10 − 5 = 30.
    const Quantidade resto = std::llround(CalculaRestoEmbalagem(emDouble(necessidade), emDouble(embalagem)) * double(kUnidade));
    return resto == 0 ? necessidade : necessidade + embalagem - resto;
}

QString chaveEstoque(const QString& empresa, const QString& unidade, const QString& item) {
    // The separator keeps A|BC|D apart from AB|C|D, which plain concatenation would merge. The
    // same key indexes the stock hash and the package cache.
    return empresa + QLatin1Char('|') + unidade + QLatin1Char('|') + item;
}

QString sqlPedidosEstoque(const FiltrosEstoque& f) {
    // QTDSALDO is the ordered minus delivered quantity, summed over the schedule lines of each
    // group.
    QString s = QStringLiteral(
        "SELECT VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA, "
        "VNDAPECD.APECD_EMPRESA AS EMPRESA, VNDAPECD.APECD_UNIDADE AS UNIDADE, VNDAPECD.APECD_PEDIDO AS PEDIDO, "
        "VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, VNDAPECD.APECD_CLIENTE AS CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAPECD.APECD_TIPO_TRANS AS TIPO_TRANSP, "
        "VNDAPECD.APECD_TRANSP AS TRANSP, VNDAPEIT.APEIT_COD_ITEM AS CODITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, "
        "ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
        "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS QTDSALDO "
        " FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");
    s += ondeEmpresaUnidade(QStringLiteral("VNDAPECD.APECD_EMPRESA"), QStringLiteral("VNDAPECD.APECD_UNIDADE"), f);
    s += condicoesPedido(f);
    s += acessoEmpresa(QStringLiteral("VNDAPECD.APECD_EMPRESA"), f.matricula);
    s += condicoesParcela(f);
    // ORDER BY 1,3,4,5,11 means emission, company, unit, order and item code. alocaEstoque groups
    // consecutive rows by order and then by item, so it needs this order. Emission coming first
    // lets older orders take the stock first.
    s += QStringLiteral(
        " GROUP BY VNDAPECD.APECD_DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA, VNDAPECD.APECD_EMPRESA, "
        "VNDAPECD.APECD_UNIDADE, VNDAPECD.APECD_PEDIDO, VNDAPECD.APECD_TIPO_CLI, VNDAPECD.APECD_CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV, VNDAPECD.APECD_TIPO_TRANS, VNDAPECD.APECD_TRANSP, VNDAPEIT.APEIT_COD_ITEM, "
        "ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA "
        " ORDER BY 1,3,4,5,11 ");
    return s;
}

QString sqlEstoqueLivre(const FiltrosEstoque& f) {
    QString s = QStringLiteral(
        "SELECT AESTQ_EMPRESA AS Empresa, AESTQ_UNIDADE AS Unidade, AESTQ_COD_ITEM AS CodigoItem, "
        "SUM(AESTQ_QTD_ESTOQUE) AS QuantEstq "
        " FROM ADMAESTQ, GRLALOCA, PERMISSAOVQ ");
    s += ondeEmpresaUnidade(QStringLiteral("ADMAESTQ.AESTQ_EMPRESA"), QStringLiteral("ADMAESTQ.AESTQ_UNIDADE"), f);
    s += acessoEmpresa(QStringLiteral("ADMAESTQ.AESTQ_EMPRESA"), f.matricula);
    s += QStringLiteral(" AND  GRLALOCA.ALOCA_EMPRESA     = ADMAESTQ.AESTQ_EMPRESA "
                        " AND  GRLALOCA.ALOCA_UNIDADE     = ADMAESTQ.AESTQ_UNIDADE "
                        " AND  GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO "
                        " AND  GRLALOCA.ALOCA_BLOQUEADO   = 'N' "
                        " AND  GRLALOCA.ALOCA_STATUS      = 'A' "
                        " AND  GRLALOCA.ALOCA_GENERICO    = 'S' ");
    // The EXISTS keeps only the company, unit and item triples that some filtered open order
    // needs, under the same order and schedule conditions as the order query. Its own WHERE holds
    // the correlation, so the leading AND of condicoesPedido fits after it.
    s += QStringLiteral(" AND EXISTS (SELECT '1' FROM VNDAPECD, VNDAPEIT, VNDAPEPC, SUPAEMPR, VNDAEMDF, ENGAITCD "
                        "WHERE VNDAPECD.APECD_EMPRESA  = ADMAESTQ.AESTQ_EMPRESA "
                        " AND  VNDAPECD.APECD_UNIDADE  = ADMAESTQ.AESTQ_UNIDADE "
                        " AND  VNDAPEIT.APEIT_COD_ITEM = ADMAESTQ.AESTQ_COD_ITEM ");
    s += condicoesPedido(f);
    s += condicoesParcela(f);
    s += QStringLiteral(") GROUP BY AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM  ORDER BY 1,2,3 ");
    return s;
}

QString sqlEmbalagem(const QString& empresa, const QString& unidade, const QString& item) {
    // alocaEstoque reads only the first row of this query. When no row matches, the package is 0
    // and the need stays unrounded.
    return QStringLiteral(" SELECT AVITM_EMBALAGEM AS QuantEmb  FROM VNDAVITM WHERE AVITM_EMPRESA  = ") + lit(empresa) +
           QStringLiteral(" AND  AVITM_UNIDADE  = ") + lit(unidade) + QStringLiteral(" AND  AVITM_COD_ITEM = ") + lit(item) +
           QStringLiteral(" ORDER BY AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM ");
}

ResultadoEstoque alocaEstoque(plat::Database& banco, const FiltrosEstoque& f) {
    const auto inicio = Relogio::now();
    ResultadoEstoque r;
    // Every statement goes through this lambda, so its time is added to segundosSql.
    const auto le = [&](const QString& sql) {
        const auto t = Relogio::now();
        plat::Recordset rs = banco.openRecordset(sql);
        r.segundosSql += segundos(t);
        return rs;
    };
    // Every exit goes through this lambda, which stamps the total time and returns r.
    const auto conclui = [&] {
        r.segundosTotal = segundos(inicio);
        return r;
    };

    plat::Recordset rs = le(sqlPedidosEstoque(f));
    // With no open item, situacao keeps its default SemPedidos and no stock is read.
    if (rs.eof())
        return conclui();

    // The free stock, read once: other stations' moves meanwhile are not seen.
    {
        plat::Recordset e = le(sqlEstoqueLivre(f));
        // Only the first stock row's quantity is tested for null. A null on a later row is read by
        // quantidadeDe as 0.
        if (e.eof() || e.field(QStringLiteral("QuantEstq")).isNull()) {
            r.situacao = ResultadoEstoque::SemEstoque;
            return conclui();
        }
        const int cEmp = e.fieldIndex(QStringLiteral("Empresa"));
        const int cUni = e.fieldIndex(QStringLiteral("Unidade"));
        const int cItem = e.fieldIndex(QStringLiteral("CodigoItem"));
        const int cQtd = e.fieldIndex(QStringLiteral("QuantEstq"));
        for (; !e.eof(); e.moveNext())
            r.estoque.insert(chaveEstoque(e.field(cEmp).toString(), e.field(cUni).toString(), e.field(cItem).toString()),
                             {quantidadeDe(e.field(cQtd)), 0});
    }
    r.situacao = ResultadoEstoque::Alocado;

    QHash<QString, Quantidade> embalagens;
    // The package size per company, unit and item is queried on first need and then cached. A
    // missing row is stored as 0.
    const auto embalagem = [&](const QString& empresa, const QString& unidade, const QString& item) {
        const QString chave = chaveEstoque(empresa, unidade, item);
        auto it = embalagens.constFind(chave);
        if (it == embalagens.constEnd()) {
            plat::Recordset e = le(sqlEmbalagem(empresa, unidade, item));
            it = embalagens.insert(chave, e.eof() ? 0 : quantidadeDe(e.field(QStringLiteral("QuantEmb"))));
        }
        return it.value();
    };
    QHash<QString, QString> nomes;
    // Carrier names are cached per type and code. BuscaNomeParceiro does not go through le, so it
    // is timed here by hand.
    const auto nomeTransportadora = [&](const QString& tipo, const QString& codigo) {
        const QString chave = tipo + QLatin1Char('|') + codigo;
        auto it = nomes.constFind(chave);
        if (it == nomes.constEnd()) {
            const auto t = Relogio::now();
            it = nomes.insert(chave, BuscaNomeParceiro(tipo, codigo, QStringLiteral("A")));
            r.segundosSql += segundos(t);
        }
        return it.value();
    };

    const int cEmissao = rs.fieldIndex(QStringLiteral("DATA_EMISSAO"));
    const int cRota = rs.fieldIndex(QStringLiteral("ROTA"));
    const int cEmp = rs.fieldIndex(QStringLiteral("EMPRESA"));
    const int cUni = rs.fieldIndex(QStringLiteral("UNIDADE"));
    const int cPed = rs.fieldIndex(QStringLiteral("PEDIDO"));
    const int cTipoCli = rs.fieldIndex(QStringLiteral("TIPO_CLIENTE"));
    const int cCli = rs.fieldIndex(QStringLiteral("CLIENTE"));
    const int cNomeCli = rs.fieldIndex(QStringLiteral("NOME_CLIENTE"));
    const int cTipoTransp = rs.fieldIndex(QStringLiteral("TIPO_TRANSP"));
    const int cTransp = rs.fieldIndex(QStringLiteral("TRANSP"));
    const int cItem = rs.fieldIndex(QStringLiteral("CODITEM"));
    const int cDesc = rs.fieldIndex(QStringLiteral("DESCITEM"));
    const int cMedida = rs.fieldIndex(QStringLiteral("UNIDITEM"));
    const int cSaldo = rs.fieldIndex(QStringLiteral("QTDSALDO"));
    const auto texto = [&rs](int c) { return rs.field(c).toString(); };
    // Tests the current row of rs against order p. The inner loops advance rs and call this to see
    // whether the order continues.
    const auto mesmoPedido = [&](const PedidoEstoque& p) {
        return texto(cPed) == p.pedido && texto(cEmp) == p.empresa && texto(cUni) == p.unidade;
    };

    // Each pass takes the consecutive rows of one order. An order has a single emission date, so
    // the sort keeps all its rows together.
    while (!rs.eof()) {
        PedidoEstoque p;
        p.empresa = texto(cEmp);
        p.unidade = texto(cUni);
        p.pedido = texto(cPed);
        p.emissao = texto(cEmissao);
        p.tipoCliente = texto(cTipoCli);
        p.cliente = texto(cCli);
        p.nomeCliente = texto(cNomeCli);
        p.tipoTransp = texto(cTipoTransp);
        p.transp = texto(cTransp);
        p.nomeTransp = nomeTransportadora(p.tipoTransp, p.transp);
        p.rota = texto(cRota);
        bool atende = true;
        while (!rs.eof() && mesmoPedido(p)) {
            ++p.numeroItens;
            ItemEstoque item;
            item.codigo = texto(cItem);
            item.descricao = texto(cDesc);
            item.medida = texto(cMedida);
            item.aberto = quantidadeDe(rs.field(cSaldo));
            // Rows of the same order and item make one item.
            for (rs.moveNext(); !rs.eof() && mesmoPedido(p) && texto(cItem) == item.codigo; rs.moveNext())
                item.aberto += quantidadeDe(rs.field(cSaldo));
            item.expedicao = emEmbalagens(item.aberto, embalagem(p.empresa, p.unidade, item.codigo));
            auto saldo = r.estoque.find(chaveEstoque(p.empresa, p.unidade, item.codigo));
            // An item with no stock row fails its order, and its disponivel stays 0.
            if (saldo == r.estoque.end()) {
                atende = false;
            } else {
                // Free stock is what the read gave minus what earlier items of this call promised.
                // For example, with a stock of 100, an order needing 60 takes it, leaving 60
                // promised. A later order needing 50 sees 40 and fails, yet a third order needing
                // 30 still takes it.
                item.disponivel = saldo->disponivel - saldo->prometido;
                if (item.disponivel >= item.expedicao)
                    saldo->prometido += item.expedicao;
                else
                    atende = false;
            }
            // The failing item is itself listed, marked and counted before the rest of the order
            // is skipped.
            item.semEstoque = !atende;
            p.itens.push_back(item);
            if (atende)
                continue;
            // The rest of the order is passed over, each further item counted;
            // what the earlier items took stays promised.
            QString anterior = item.codigo;
            // anterior starts at the failing item, so that item's further rows add nothing, and
            // each later change of code counts as one item.
            for (; !rs.eof() && mesmoPedido(p); rs.moveNext()) {
                const QString codigo = texto(cItem);
                if (codigo != anterior)
                    ++p.numeroItens;
                anterior = codigo;
            }
        }
        r.pedidos.push_back(std::move(p));
    }
    return conclui();
}

} // namespace ordens
