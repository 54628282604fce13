/*
 * Shared pieces of the order queries: a four-place fixed-point Decimal, a cache of customers'
 * delivery city and state, common declaration settings and focus steps, and the WHERE clause and
 * printed filter lines built from a frame's filter pairs. DestinosClientes works in two steps.
 * leAntes walks a query's rows once and reads the addresses of every customer in it, in blocks.
 * destino then answers each row from that cache and turns to enderecos_ for customers not read
 * ahead.
 */
#include "queries/orders/ConsultaPedidos.h"

#include "queries/orders/SqlPedidos.h"

#include "core/frames/ModImpressao.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

#include <QLineEdit>
#include <QPushButton>

#include <QMap>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace ordens {

using namespace core;

// Four decimal places held as an integer: 12.34567 becomes 123457 after ConverteValor, and formata
// divides by 10000 again.
Decimal decimal(double v) { return std::llround(ConverteValor(v) * 10000.0); }

QString formata(Decimal v, int casas) { return formataNumero(double(v) / 10000.0, casas); }

namespace {

// Type and right-trimmed code joined by the 0x1f control character, so type "1" with code "23"
// stays apart from type "12" with code "3".
QString chaveCliente(const QString& tipo, const QString& codigo) { return tipo + QLatin1Char('\x1f') + aparaDireita(codigo); }

} // namespace

DestinosClientes::Destino DestinosClientes::destino(const QString& tipo, const QString& cliente, const QString& endereco) {
    const QString k = chaveCliente(tipo, cliente);
    const bool numerado = endereco != QLatin1String("00");
    // The cache answers only for customers read ahead, and for a numbered address only if that
    // customer's numbered addresses were read too.
    if (principaisLidos_.contains(k) && (!numerado || numeradosLidos_.contains(k))) {
        const auto acha = [](const QHash<QString, Lido>& h, const QString& chave) {
            const auto it = h.constFind(chave);
            return it == h.constEnd() ? nullptr : &it.value();
        };
        // A numbered address falls back to the main one when it is not found; with neither, city
        // and state are blank.
        const Lido* achado = numerado ? acha(numerados_, k + QLatin1Char('\x1f') + aparaDireita(endereco)) : nullptr;
        if (!achado)
            achado = acha(principais_, k);
        const Lido e = achado ? *achado : Lido{};
        return {QString(), aparaDireita(e.cidade), aparaDireita(e.uf)};
    }
    // For customers not read ahead, the per-customer lookup in enderecos_ answers.
    enderecos_.aceita(tipo, cliente, endereco);
    return {QString(), aparaDireita(enderecos_.cidade()), aparaDireita(enderecos_.uf())};
}

void DestinosClientes::leAntes(plat::Recordset& rs, const QString& campoEndereco) {
    const int cTipo = rs.fieldIndex(QStringLiteral("TIPO_CLIENTE")), cCliente = rs.fieldIndex(QStringLiteral("CLIENTE")),
              cEndereco = rs.fieldIndex(campoEndereco);
    // By type: every customer, and those asked for a numbered address.
    QMap<QString, QStringList> todos, comNumero;
    QSet<QString> vistos, vistosComNumero;
    // An invoice's lines follow one another: a row naming the previous row's
    // customer and address adds nothing.
    std::string anterior;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const std::string_view t = rs.field(cTipo).bytes(), c = rs.field(cCliente).bytes(), e = rs.field(cEndereco).bytes();
        std::string atual;
        atual.reserve(t.size() + c.size() + e.size() + 2);
        atual.append(t).append(1, '\x1f').append(c).append(1, '\x1f').append(e);
        // Rows are compared as raw bytes before any QString is built, which keeps the repeated
        // lines of one invoice cheap to skip.
        if (rs.row() > 0 && atual == anterior)
            continue;
        anterior = std::move(atual);
        const QString tipo = rs.field(cTipo).toString(), cliente = rs.field(cCliente).toString();
        const QString k = chaveCliente(tipo, cliente);
        if (!vistos.contains(k)) {
            vistos.insert(k);
            todos[tipo] << cliente;
        }
        // A numbered address marks the customer for the SUPAENDR read; the sets keep each customer
        // once per list.
        if (rs.field(cEndereco).toString() != QLatin1String("00") && !vistosComNumero.contains(k)) {
            vistosComNumero.insert(k);
            comNumero[tipo] << cliente;
        }
    }
    // Back to the first row so the caller can walk the rows again, asking destino.
    rs.moveFirst();
    const auto le = [](const QString& sql, const std::function<void(const plat::Recordset&)>& guarda) {
        plat::Recordset r = gBancoDados().openRecordset(sql);
        for (; !r.eof(); r.moveNext())
            guarda(r);
    };
    const auto lido = [](const plat::Recordset& r) { return Lido{r.text(QStringLiteral("Cidade")), r.text(QStringLiteral("UF"))}; };
    for (auto t = todos.cbegin(); t != todos.cend(); ++t) {
        const QString& tipo = t.key();
        // emBlocos splits the codes into lists, each appended as the condition on AEMPR_CODIGO.
        // The codes it returns are marked as read, so one missing from SUPAEMPR later gets a blank
        // city and state instead of a second lookup.
        const QStringList lidos = emBlocos(t.value(), [&](const QString& lista) {
            le(QStringLiteral("SELECT AEMPR_CODIGO AS CODIGO, AEMPR_CIDADE AS Cidade, AEMPR_ESTADO AS UF FROM SUPAEMPR "
                              "WHERE AEMPR_TIPO = ") +
                   literalTexto(tipo) + QStringLiteral(" AND AEMPR_CODIGO ") + lista,
               [&](const plat::Recordset& r) { principais_.insert(chaveCliente(tipo, r.text(QStringLiteral("CODIGO"))), lido(r)); });
        });
        for (const QString& c : lidos)
            principaisLidos_.insert(chaveCliente(tipo, c));
    }
    for (auto t = comNumero.cbegin(); t != comNumero.cend(); ++t) {
        const QString& tipo = t.key();
        const QStringList lidos = emBlocos(t.value(), [&](const QString& lista) {
            // Reads every numbered address of each listed customer, keyed by customer and address
            // number.
            le(QStringLiteral("SELECT AENDR_CODIGO AS CODIGO, AENDR_NUM_ENDER AS NUMERO, AENDR_CIDADE AS Cidade, AENDR_ESTADO AS UF "
                              "FROM SUPAEMPR, SUPAENDR WHERE AEMPR_TIPO = ") +
                   literalTexto(tipo) + QStringLiteral(" AND AEMPR_CODIGO ") + lista +
                   QStringLiteral(" AND AEMPR_TIPO = AENDR_TIPO_EMPR AND AEMPR_CODIGO = AENDR_CODIGO"),
               [&](const plat::Recordset& r) {
                   numerados_.insert(chaveCliente(tipo, r.text(QStringLiteral("CODIGO"))) + QLatin1Char('\x1f') +
                                         aparaDireita(r.text(QStringLiteral("NUMERO"))),
                                     lido(r));
               });
        });
        for (const QString& c : lidos)
            numeradosLidos_.insert(chaveCliente(tipo, c));
    }
}

DestinosClientes::Destino DestinosClientes::destino(const plat::Recordset& rs, const QString& campoEndereco) {
    const QString tipo = rs.text(QStringLiteral("TIPO_CLIENTE"));
    const QString cliente = rs.text(QStringLiteral("CLIENTE"));
    Destino d = destino(tipo, cliente, rs.text(campoEndereco));
    // Adds the customer text, "type-code name", to the destination found for the row's type,
    // customer and address.
    d.cliente = tipo + QLatin1Char('-') + cliente + QLatin1Char(' ') + aparaDireita(rs.text(QStringLiteral("NOME_CLIENTE")));
    return d;
}

void acabaDeclaracao(DefinicaoConsulta& d, const QString& dicaGrade, int linhasRelatorio, int reserva) {
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = dicaGrade;
    d.linhasCabecalhoRelatorio = linhasRelatorio;
    d.reservaLinhas = reserva;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
}

// Reaching the end of the box chain runs the query, and focus then returns to the initial date
// box.
void consultaNoEnter(DefinicaoConsulta& d) {
    d.fimCadeia = FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
}

void consultaAposCaixa(FrameConsulta& f) {
    // With Consultar enabled, it takes focus, the query runs and focus goes to the initial date
    // box; otherwise focus goes to the initial company box.
    if (f.cmdConsultar->isEnabled()) {
        f.cmdConsultar->setFocus(Qt::OtherFocusReason);
        f.ExecutaConsulta();
        f.filtro(QStringLiteral("txtInicial"))->setFocus(Qt::OtherFocusReason);
    } else {
        f.filtro(QStringLiteral("txtEmpresaInicial"))->setFocus(Qt::OtherFocusReason);
    }
}

QString ConsultaPedidos::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

// The position of the pair whose initial box has this name, searched in declaration order; -1 when
// none does.
int indicePar(const FrameConsulta& tela, const char* inicial) {
    const auto& f = tela.consulta().filtros;
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i].inicial == QString::fromUtf8(inicial))
            return int(i);
    return -1;
}

// The index is passed to resumoFiltro as found, -1 included.
QString resumoPar(const FrameConsulta& tela, const char* inicial) { return tela.resumoFiltro(indicePar(tela, inicial)); }

// The WHERE clause of the order queries; emissao is the index of the date pair applied to the
// order's emission date. It joins VNDAPECD, SUPAEMPR and VNDAEMDF, so the caller's FROM must name
// all three.
QString ConsultaPedidos::ondePedidos(int emissao) const {
    const auto faixa = [this](const char* inicial) { return FrameConsulta::faixa(par(inicial)); };
    QString s = QStringLiteral("WHERE ") + entre(QStringLiteral("VNDAPECD.APECD_EMPRESA"), faixa("txtEmpresaInicial")) +
                QStringLiteral(" AND  ") + entre(QStringLiteral("VNDAPECD.APECD_UNIDADE"), faixa("txtUnidadeInicial")) +
                faixaPedido(faixa("txtPedidoInicial"));
    s += faixaDataSql(QStringLiteral("VNDAPECD.APECD_DATA_EMISSAO"), emissao) + QLatin1Char(' ');
    s += faixaTransportadoraPedido(faixa("txtTipoEmpresaInicial"), faixa("txtCódigoEmpresaInicial"));
    s += QStringLiteral(" AND  VNDAPECD.APECD_TIPO_CLI    = SUPAEMPR.AEMPR_TIPO "
                        " AND  VNDAPECD.APECD_CLIENTE     = SUPAEMPR.AEMPR_CODIGO "
                        " AND  SUPAEMPR.AEMPR_TIPO        = VNDAEMDF.AEMDF_TIPO "
                        " AND  SUPAEMPR.AEMPR_CODIGO      = VNDAEMDF.AEMDF_CODIGO ");
    return s + faixaRota(faixa("txtRotaInicial"));
}

// Two printed filter lines with fields at columns 1, 24, 63 and 106; primeira and segunda are the
// pair indexes printed at column 63 on each line.
LinhasImpressao ConsultaPedidos::linhasFiltroPedidos(int primeira, int segunda) const {
    const auto resumo = [this](const char* inicial) { return resumoPar(*this, inicial); };
    return {
        {{1, resumo("txtEmpresaInicial")}, {24, resumo("txtUnidadeInicial")}, {63, resumoFiltro(primeira)}, {106, resumo("txtPedidoInicial")}},
        {{24, resumo("txtCódigoEmpresaInicial")}, {63, resumoFiltro(segunda)}, {106, resumo("txtRotaInicial")}},
    };
}

} // namespace ordens
