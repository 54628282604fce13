#include "picking/CalculoSeparacao.h"

#include "core/frames/ModCMDFoc.h"
#include "core/servicos/Texto.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "picking/SqlSeparacao.h"
#include "platform/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace separacao {

namespace {

// Quantities carry three decimals and package sizes four: sums and rests are
// kept in millionths so that 10 + 0.1 + 0.2 reaches 10.3 exactly.
long long milionesimos(double v) { return std::llround(v * 1000000.0); }
double deMilionesimos(long long m) { return static_cast<double>(m) / 1000000.0; }

const QString kSemFalta = QString(80, QLatin1Char(' '));

using Relogio = std::chrono::steady_clock;
double segundos(Relogio::time_point desde) { return std::chrono::duration<double>(Relogio::now() - desde).count(); }

// Company, unit and item as the server compares them: trailing blanks do
// not count.
QString chaveItem(const QString& empresa, const QString& unidade, const QString& item) {
    return core::aparaDireita(empresa) + QChar(0) + core::aparaDireita(unidade) + QChar(0) + core::aparaDireita(item);
}

QString listaTextos(const QStringList& textos) {
    QStringList literais;
    literais.reserve(textos.size());
    for (const QString& t : textos)
        literais << core::literalTexto(t);
    return literais.join(QStringLiteral(", "));
}

// Items per read: well under the shortest IN list the servers take.
constexpr qsizetype kItensPorLeitura = 400;
// Rows per insert: well under the engine's limit of terms in one compound
// SELECT.
constexpr qsizetype kLinhasPorInsercao = 100;

// Rows of one table written a group at a time, as one INSERT of constant
// rows joined by UNION ALL: a statement per row would cost the server a
// parse and a statement per row.
class InsercaoAgrupada {
public:
    InsercaoAgrupada(plat::Database& b, QString cabecalho)
        : b_(b), cabecalho_(std::move(cabecalho)), deUmaLinha_(core::sqlDeUmaLinha()) {}
    // The row's values, in the order of the header's columns.
    void linha(const QString& valores) {
        linhas_ << QStringLiteral("SELECT ") + valores + deUmaLinha_;
        if (linhas_.size() >= kLinhasPorInsercao)
            descarrega();
    }
    qsizetype pendentes() const { return linhas_.size(); }
    void descarrega() {
        if (linhas_.isEmpty())
            return;
        b_.execute(cabecalho_ + QLatin1Char(' ') + linhas_.join(QStringLiteral(" UNION ALL ")));
        linhas_.clear();
    }

private:
    plat::Database& b_;
    QString cabecalho_;
    QString deUmaLinha_;
    QStringList linhas_;
};

} // namespace

double quantidadeASeparar(double quantidade, double embalagem) {
    if (embalagem <= 0)
        return quantidade;
    if (quantidade <= embalagem)
        return embalagem;
    const double resto = core::CalculaRestoEmbalagem(quantidade, embalagem);
    if (resto == 0)
        return quantidade;
    return deMilionesimos(milionesimos(quantidade) + milionesimos(embalagem) - milionesimos(resto));
}

ResultadoAlocacao alocaPorEntrada(double aSeparar, const std::vector<LinhaEstoque>& estoque) {
    ResultadoAlocacao r;
    const long long alvo = milionesimos(aSeparar);
    long long soma = 0;
    long long alocado = 0;
    bool usavel = false;
    for (const LinhaEstoque& e : estoque) {
        const long long q = milionesimos(e.quantidade);
        if (q < 0)
            continue;
        usavel = true;
        soma += q;
        if (soma < alvo) {
            r.alocacoes.push_back({e.local, e.lote, e.quantidade});
            alocado += q;
            continue;
        }
        r.alocacoes.push_back({e.local, e.lote, deMilionesimos(alvo - alocado)});
        alocado = alvo;
        break;
    }
    r.semEstoque = !usavel;
    r.alocado = deMilionesimos(alocado);
    return r;
}

QString mensagemFalta(double aSeparar, const ResultadoAlocacao& r) {
    QString texto;
    if (r.semEstoque)
        texto = QStringLiteral("PRODUTO SEM ESTOQUE. QUANTIDADE FALTANTE ") + core::formataNumero(aSeparar, 3);
    else if (milionesimos(r.alocado) != milionesimos(aSeparar))
        texto = QStringLiteral("ESTOQUE INSUFICIENTE. QUANTIDADE FALTANTE ") +
                core::formataNumero(deMilionesimos(milionesimos(aSeparar) - milionesimos(r.alocado)), 3);
    else
        return kSemFalta;
    return texto.leftJustified(80, QLatin1Char(' '), true);
}

QString sqlItensSelecionados(const FaixaEmpresaUnidade& f) {
    // Only lines that are still selectable count: a line delivered, cancelled
    // or put in a status not allowed for picking since it was selected stays
    // in the selection but is not picked.
    return QStringLiteral("SELECT VNDAPEIT.APEIT_COD_ITEM AS CodigoItem, VNDAPEIT.APEIT_EMPRESA AS CodigoEmpresa, "
                          "VNDAPEIT.APEIT_UNIDADE AS CodigoUnidade, ENGAITCD.AITCD_DESCRICAO AS Descricao, "
                          "ENGAITCD.AITCD_UNID_MEDIDA AS UnidadeMedida, "
                          "SUM(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS Quantidade "
                          "FROM VNDAPECD, VNDAPEIT, VNDAPEPC, ENGAITCD, PERMISSAOVQ WHERE ") +
           condicaoFaixa(QStringLiteral("VNDAPECD.APECD_EMPRESA"), f.empresaInicial, f.empresaFinal) + QStringLiteral(" AND ") +
           condicaoFaixa(QStringLiteral("VNDAPECD.APECD_UNIDADE"), f.unidadeInicial, f.unidadeFinal) +
           QStringLiteral(" AND VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE "
                          " AND VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO "
                          " AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE "
                          " AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA "
                          " AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           condicaoAcessoEmpresa() + condicaoSelecionada(true) + condicaoLinhaAberta() + condicaoStatusPermitido() +
           QStringLiteral(" GROUP BY VNDAPEIT.APEIT_COD_ITEM, VNDAPEIT.APEIT_EMPRESA, VNDAPEIT.APEIT_UNIDADE, "
                          "ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA ORDER BY 1");
}

QString sqlEmbalagens(const QString& empresa, const QString& unidade, const QStringList& itens) {
    return QStringLiteral("SELECT AVITM_COD_ITEM AS CodigoItem, AVITM_EMBALAGEM AS QuantEmb FROM VNDAVITM WHERE AVITM_EMPRESA = %1 "
                          "AND AVITM_UNIDADE = %2 AND AVITM_COD_ITEM IN (%3) ORDER BY AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM")
        .arg(core::literalTexto(empresa), core::literalTexto(unidade), listaTextos(itens));
}

QString sqlEstoques(const QString& empresa, const QString& unidade, const QStringList& itens) {
    return QStringLiteral("SELECT AESTQ_COD_ITEM AS CodigoItem, AESTQ_LOCALIZACAO AS Local, AESTQ_LOTE AS Lote, AESTQ_QTD_ESTOQUE AS QuantEstq "
                          "FROM ADMAESTQ, GRLALOCA WHERE AESTQ_EMPRESA = %1 AND AESTQ_UNIDADE = %2 AND AESTQ_COD_ITEM IN (%3) "
                          "AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE "
                          "AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO "
                          "AND ALOCA_BLOQUEADO = 'N' AND ALOCA_STATUS = 'A' AND ALOCA_GENERICO = 'S' "
                          "ORDER BY AESTQ_COD_ITEM, AESTQ_DATA_ENTRADA, AESTQ_LOTE, AESTQ_LOCALIZACAO")
        .arg(core::literalTexto(empresa), core::literalTexto(unidade), listaTextos(itens));
}

QStringList sqlLimpaSeparacao(const FaixaEmpresaUnidade& f) {
    const QString onde = QStringLiteral(" WHERE ") + condicaoFaixa(QStringLiteral("EMPRESA"), f.empresaInicial, f.empresaFinal) +
                         QStringLiteral(" AND ") + condicaoFaixa(QStringLiteral("UNIDADE"), f.unidadeInicial, f.unidadeFinal);
    return {QStringLiteral("DELETE FROM AuxVDOrvVQPed") + onde, QStringLiteral("DELETE FROM AuxVOrvVQPed") + onde};
}

ResumoSeparacao CalculaSeparacao(const FaixaEmpresaUnidade& f, const std::function<void()>& aoPrimeiroItem,
                                 const std::function<void(int)>& aoGravarItem) {
    plat::Database& b = core::gBancoDados();
    ResumoSeparacao resumo;
    const auto inicio = Relogio::now();
    const auto le = [&](const QString& sql) {
        const auto t = Relogio::now();
        plat::Recordset rs = b.openRecordset(sql);
        resumo.segundosLeitura += segundos(t);
        return rs;
    };

    // One reading of the server's clock dates every row of this computation.
    const auto t = Relogio::now();
    const QString hoje = core::literalTexto(core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd")), 8);
    resumo.segundosLeitura += segundos(t);
    const QString matricula = core::literalTexto(core::gMatricula, 15);
    const QString localExp = core::literalTexto(QString(), 10);

    // Everything is read and computed before anything is written: the write
    // lock, which holds up every other station's writes, lasts only as long
    // as the writes.
    struct ItemLido {
        QString empresa, unidade, item;
        double quantidade;
        size_t grupo = 0;
    };
    std::vector<ItemLido> lidos;
    for (plat::Recordset itens = le(sqlItensSelecionados(f)); !itens.eof(); itens.moveNext()) {
        const double quantidade = itens.field(QStringLiteral("Quantidade")).toDouble();
        // Nothing left to deliver is nothing to pick, not a package for nothing.
        if (milionesimos(quantidade) <= 0)
            continue;
        lidos.push_back({itens.text(QStringLiteral("CodigoEmpresa")), itens.text(QStringLiteral("CodigoUnidade")),
                         itens.text(QStringLiteral("CodigoItem")), quantidade});
    }

    // The package sizes and the stock of the items, read a few hundred items
    // of a company and unit at a time: two statements per item would cost
    // more in statements than in rows.
    struct Grupo {
        QString empresa, unidade;
        QStringList itens;
    };
    std::vector<Grupo> grupos;
    {
        QHash<QString, size_t> grupoDe;
        QSet<QString> pedidos;
        for (ItemLido& i : lidos) {
            auto g = grupoDe.constFind(chaveItem(i.empresa, i.unidade, QString()));
            if (g == grupoDe.constEnd()) {
                g = grupoDe.insert(chaveItem(i.empresa, i.unidade, QString()), grupos.size());
                grupos.push_back({i.empresa, i.unidade, {}});
            }
            i.grupo = *g;
            if (pedidos.contains(chaveItem(i.empresa, i.unidade, i.item)))
                continue;
            pedidos.insert(chaveItem(i.empresa, i.unidade, i.item));
            grupos[*g].itens << i.item;
        }
    }
    QHash<QString, double> embalagens;
    // Each item's stock rows stay in the read, a run of rows, until the item
    // is computed: most rows are never allocated.
    struct Faixa {
        size_t leitura;
        int inicio, fim;
    };
    std::vector<plat::Recordset> leituras;
    QHash<QString, Faixa> estoques;
    for (const Grupo& g : grupos)
        for (qsizetype de = 0; de < g.itens.size(); de += kItensPorLeitura) {
            const QStringList parte = g.itens.mid(de, kItensPorLeitura);
            // The first row of an item counts, as the statement orders them.
            for (plat::Recordset rs = le(sqlEmbalagens(g.empresa, g.unidade, parte)); !rs.eof(); rs.moveNext()) {
                const QString chave = chaveItem(g.empresa, g.unidade, rs.text(QStringLiteral("CodigoItem")));
                if (!embalagens.contains(chave))
                    embalagens.insert(chave, rs.field(QStringLiteral("QuantEmb")).toDouble());
            }
            leituras.push_back(le(sqlEstoques(g.empresa, g.unidade, parte)));
            plat::Recordset& rs = leituras.back();
            Faixa* atual = nullptr;
            QString anterior;
            for (; !rs.eof(); rs.moveNext()) {
                const QString item = rs.text(QStringLiteral("CodigoItem"));
                if (!atual || item != anterior) {
                    atual = &estoques[chaveItem(g.empresa, g.unidade, item)];
                    *atual = {leituras.size() - 1, rs.row(), rs.row()};
                    anterior = item;
                }
                atual->fim = rs.row() + 1;
            }
        }

    struct ItemCalculado {
        QString linhaItem;
        QStringList alocacoes;
    };
    std::vector<ItemCalculado> calculados;
    calculados.reserve(lidos.size());
    // Each company and unit's rows written together, in item order: the
    // tables' key index then grows at one end at a time instead of at every
    // unit's place by turns.
    std::stable_sort(lidos.begin(), lidos.end(), [](const ItemLido& a, const ItemLido& b) { return a.grupo < b.grupo; });
    for (const ItemLido& i : lidos) {
        const QString chave = chaveItem(i.empresa, i.unidade, i.item);
        const double embalagem = embalagens.value(chave, 0.0);
        const double aSeparar = quantidadeASeparar(i.quantidade, embalagem);
        std::vector<LinhaEstoque> estoque;
        if (const auto f = estoques.constFind(chave); f != estoques.constEnd()) {
            plat::Recordset& rs = leituras[f->leitura];
            estoque.reserve(size_t(f->fim - f->inicio));
            for (int linha = f->inicio; linha < f->fim; ++linha) {
                rs.setRow(linha);
                estoque.push_back({rs.text(QStringLiteral("Local")), rs.text(QStringLiteral("Lote")),
                                   rs.field(QStringLiteral("QuantEstq")).toDouble()});
            }
        }
        const ResultadoAlocacao r = alocaPorEntrada(aSeparar, estoque);
        const QString mensagem = mensagemFalta(aSeparar, r);

        const QString valoresChave = QStringLiteral("%1, %2, %3")
                                  .arg(core::literalTexto(i.empresa), core::literalTexto(i.unidade), core::literalTexto(i.item));
        ItemCalculado c;
        // The item row carries its message from the start: the allocation is
        // known before anything is written.
        c.linhaItem = QStringLiteral("%1, %2, %3, %4, %5, %6")
                          .arg(valoresChave, core::FormataNumeroSQL3_12(aSeparar),
                               embalagem > 0 ? core::FormataNumeroSQL2_13(aSeparar / embalagem) : core::FormataNumeroSQL3_12(aSeparar),
                               matricula, hoje, core::literalTexto(mensagem, 80));
        ++resumo.itens;
        if (mensagem != kSemFalta)
            ++resumo.faltas;
        for (const Alocacao& a : r.alocacoes)
            c.alocacoes << QStringLiteral("%1, %2, %3, %4, %5, %6, %7")
                               .arg(valoresChave, core::literalTexto(a.local), localExp, core::literalTexto(a.lote),
                                    core::FormataNumeroSQL3_12(a.quantidade), matricula, hoje);
        resumo.alocacoes += int(c.alocacoes.size());
        calculados.push_back(std::move(c));
        if (resumo.itens == 1 && aoPrimeiroItem)
            aoPrimeiroItem();
    }

    // The ranges' rows and their replacement in one write transaction: a
    // second station computing the same ranges waits for it and then
    // replaces these rows, and a computation cut off part-way leaves the
    // rows it found.
    const auto escrita = Relogio::now();
    plat::Transacao transacao(b);
    for (const QString& sql : sqlLimpaSeparacao(f))
        b.execute(sql);
    InsercaoAgrupada linhasItem(b, QStringLiteral("INSERT INTO AuxVOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, QUANTIDADE, VOLUMES, "
                                                  "MATR_VER, DATA_VER, MENSAGEM)"));
    InsercaoAgrupada linhasAlocacao(b, QStringLiteral("INSERT INTO AuxVDOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, LOCALORIGEM, LOCALEXP, "
                                                      "LOTE, QTD_LOCAL_LOTE, MATR_VER, DATA_VER)"));
    int gravados = 0;
    int prontos = 0;
    const auto descarrega = [&] {
        linhasItem.descarrega();
        linhasAlocacao.descarrega();
        while (gravados < prontos) {
            ++gravados;
            if (aoGravarItem)
                aoGravarItem(gravados);
        }
    };
    for (const ItemCalculado& c : calculados) {
        linhasItem.linha(c.linhaItem);
        for (const QString& valores : c.alocacoes)
            linhasAlocacao.linha(valores);
        ++prontos;
        if (linhasItem.pendentes() + linhasAlocacao.pendentes() >= kLinhasPorInsercao)
            descarrega();
    }
    descarrega();
    transacao.commit();
    resumo.segundosEscrita += segundos(escrita);
    resumo.segundosTotal = segundos(inicio);
    return resumo;
}

} // namespace separacao
