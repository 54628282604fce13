/*
 * Works out, for outgoing ('S') invoices, the item quantity, package count, gross weight and
 * cubage from the invoice lines joined to each item's package volume, then lets packages declared
 * for the invoice replace the estimated count and weight. CalculaVolumes reads one invoice with
 * two statements. VolumesDasNotas walks a recordset of invoices once, reads their figures in
 * batches per company and unit, and puts the recordset back on its starting row. Its method de
 * then maps the recordset's current row to those figures, falling back to CalculaVolumes for an
 * invoice whose batch failed or a row outside the walked range.
 */
#include "core/servicos/Volumes.h"

#include "core/servicos/Texto.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace core {

namespace {

// Numeric fields go through ConverteNumero and numeroDe as doubles, the same path the batch reads
// take, so both give equal values.
double numero(const plat::Recordset& rs, const char* campo) {
    // The driver gives numbers, not texts in the station's notation.
    return numeroDe(ConverteNumero(rs.field(QString::fromLatin1(campo)).toDouble()));
}

// Per item of one invoice; `porNota`: of several, the invoice's number last.
QString linhasDoItem(const QString& chave, bool comDadosVenda, bool porNota = false) {
    // Builds one half of a UNION ALL: with comDadosVenda the items that have a VNDADFIT row,
    // weight summed as unit gross weight times delivered quantity; without it the items with no
    // VNDADFIT row at all, weight 0, so their lines still count.
    QString sql = QStringLiteral(" SELECT VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_VOLUME AS VOLUME, "
                                 " SUM(VNDANFLN.ANFLN_QTD_ENTR) AS QTDNOSVOL, ");
    sql += comDadosVenda ? QStringLiteral(" SUM(VNDADFIT.ADFIT_PESO_BRUTO * VNDANFLN.ANFLN_QTD_ENTR) AS PESOBRUTO, ")
                         : QStringLiteral(" 0 AS PESOBRUTO, ");
    // NUMVOLUMES counts the invoice lines in each product-and-volume group.
    sql += QStringLiteral(" COUNT(*) AS NUMVOLUMES");
    // NOTA comes sixth, the column the batch reads sort by and look invoices up by.
    if (porNota)
        sql += QStringLiteral(", VNDANFLN.ANFLN_NUM_NOTA AS NOTA");
    sql += QStringLiteral(" FROM VNDANFLN, ENGAITCD");
    sql += comDadosVenda ? QStringLiteral(", VNDADFIT ") : QStringLiteral(" ");
    sql += QStringLiteral(" WHERE ") + chave + QStringLiteral(" AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
    sql += comDadosVenda ? QStringLiteral(" AND VNDADFIT.ADFIT_COD_ITEM = VNDANFLN.ANFLN_PRODUTO ")
                         : QStringLiteral(" AND  NOT EXISTS (SELECT * FROM VNDADFIT "
                                          " WHERE VNDADFIT.ADFIT_COD_ITEM = VNDANFLN.ANFLN_PRODUTO) ");
    sql += QStringLiteral(" GROUP BY VNDANFLN.ANFLN_PRODUTO, ENGAITCD.AITCD_VOLUME ");
    if (porNota)
        sql += QStringLiteral(", VNDANFLN.ANFLN_NUM_NOTA ");
    return sql;
}

// An item of an invoice's lines added to its figures, in the order of its
// items, as CalculaVolumes does.
void somaItem(VolumesNota& v, double qtd, double volume, double numVolumes, double peso) {
    v.qtde += qtd;
    v.volumes += numVolumes;
    v.pesoBruto += peso;
    // Items with no positive volume add nothing to cubage: 3 units of volume 0.5 add 1.5, of
    // volume 0 nothing.
    if (volume > 0)
        v.cubagem += qtd * volume;
}

// The declared packages, when there are any, in place of the estimate.
// Packages declared without any weight keep the estimated weight.
void somaDeclarados(VolumesNota& v, const plat::Campo& qtd, const plat::Campo& peso) {
    // A null sum means no declared packages, and the estimate stays.
    if (qtd.isNull())
        return;
    // Replaces rather than adds: the declared sum of package quantities becomes the count.
    v.volumes = numeroDe(ConverteNumero(qtd.toDouble()));
    if (!peso.isNull())
        v.pesoBruto = numeroDe(ConverteNumero(peso.toDouble()));
}

// Each row of a read with its invoice's figures, the invoice found by its
// number: rows of one invoice come together, so it is looked up once.
template <class Soma>
void porNotaLida(plat::Leitura& l, int colunaNota, const QHash<QString, VolumesNota*>& porNumero, Soma soma) {
    std::string atual;
    VolumesNota* v = nullptr;
    bool primeira = true;
    while (l.proximoBloco())
        for (int r = 0; r < l.linhas(); ++r) {
            // The invoice cell is compared without trailing blanks, matching the trimmed keys of
            // porNumero.
            std::string_view nota = l.celula(r, colunaNota);
            while (!nota.empty() && nota.back() == ' ')
                nota.remove_suffix(1);
            // Looks up only when the number changes; rows out of order just cost more lookups.
            if (primeira || nota != atual) {
                primeira = false;
                atual.assign(nota);
                v = porNumero.value(QString::fromUtf8(nota.data(), qsizetype(nota.size())));
            }
            // Rows of invoices outside this batch are skipped.
            if (!v)
                continue;
            // Gives the callback column c of the current row as a field carrying its null flag.
            const auto campo = [&](int c) { return plat::Campo(l.celula(r, c).data(), qsizetype(l.celula(r, c).size()), l.nulo(r, c)); };
            soma(*v, campo);
        }
}

// Shared head of the declared-packages read; the CAST makes the quantity sum a decimal.
const QString kDeclarados = QStringLiteral(" SELECT COUNT(*) AS NUMVOLUMES, SUM(CAST(ANFVO_QTD_VOLUME AS DECIMAL)) AS QTDNOSVOL, "
                                           " SUM(ANFVO_PESO_BRU) AS PESOBRUTO");

QString chaveNota(const QString& empresa, const QString& unidade, const QString& numNota) {
    // The 0x1f separator keeps apart keys that plain joining would merge: company AB with unit C
    // and company A with unit BC differ. Trailing blanks are dropped first.
    return core::aparaDireita(empresa) + QChar(0x1f) + core::aparaDireita(unidade) + QChar(0x1f) + core::aparaDireita(numNota);
}

// Invoice numbers per IN list, so each statement of a batch names at most 400.
constexpr int kNotasPorInstrucao = 400;

} // namespace

VolumesNota CalculaVolumes(const QString& empresa, const QString& unidade, const QString& numNota) {
    VolumesNota v;
    try {
        const QString chave = QStringLiteral(" VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 "
                                             " AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA = %3 ")
                                  .arg(literalTexto(empresa), literalTexto(unidade), literalTexto(numNota));
        // ORDER BY 1 adds the items in item-code order, whichever half they come from.
        plat::Recordset rs = gBancoDados().openRecordset(linhasDoItem(chave, true) + QStringLiteral(" UNION ALL ") +
                                                         linhasDoItem(chave, false) + QStringLiteral(" ORDER BY 1 "));
        for (; !rs.eof(); rs.moveNext())
            somaItem(v, numero(rs, "QTDNOSVOL"), numero(rs, "VOLUME"), numero(rs, "NUMVOLUMES"), numero(rs, "PESOBRUTO"));
        plat::Recordset decl = gBancoDados().openRecordset(
            kDeclarados + QStringLiteral(" FROM VNDANFVO "
                                         " WHERE ANFVO_EMPRESA = %1 AND ANFVO_UNIDADE = %2 AND ANFVO_TIPO_NOTA = 'S' "
                                         " AND ANFVO_NUM_NOTA = %3 ORDER BY 1 ")
                              .arg(literalTexto(empresa), literalTexto(unidade), literalTexto(numNota)));
        // Without GROUP BY the aggregate gives one row even when nothing is declared;
        // somaDeclarados tells that case by the null sum.
        if (!decl.eof())
            somaDeclarados(v, decl.field(QStringLiteral("QTDNOSVOL")), decl.field(QStringLiteral("PESOBRUTO")));
    } catch (const plat::Erro& e) {
        // A missing current row is silent; any other error is shown, and the figures gathered
        // before it are returned.
        if (e.numero != plat::ErroSemRegistroCorrente) {
            QString u = unidade;
            while (u.endsWith(QLatin1Char(' ')))
                u.chop(1);
            MostraErro(e, QStringLiteral("Erro obtendo volumes da nota fiscal: ") + empresa + QLatin1Char('/') + u +
                              QLatin1Char('/') + numNota);
        }
    }
    return v;
}

// Records the starting row, maps each row to its invoice, and leaves the recordset back on that
// row; the caller then moves through it and calls de.
VolumesDasNotas::VolumesDasNotas(plat::Recordset& rs) : inicio_(rs.row()) {
    // Each invoice once, and the invoices of each company and unit, read in
    // statements of a few hundred.
    QHash<QString, int> indice;
    QHash<QString, std::vector<int>> porUnidade;
    std::vector<QString> unidades;
    for (; !rs.eof(); rs.moveNext()) {
        Nota n{rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")), rs.text(QStringLiteral("NUM_NOTA")), {}, false};
        // This company-and-unit key ends in the separator, so appending the trimmed number gives
        // the same key as chaveNota with all three.
        const QString u = chaveNota(n.empresa, n.unidade, QString());
        const QString chave = u + core::aparaDireita(n.numero);
        auto it = indice.constFind(chave);
        if (it == indice.constEnd()) {
            it = indice.insert(chave, int(notas_.size()));
            auto g = porUnidade.find(u);
            if (g == porUnidade.end()) {
                unidades.push_back(u);
                g = porUnidade.insert(u, {});
            }
            g->push_back(int(notas_.size()));
            notas_.push_back(std::move(n));
        }
        // One entry per recordset row in walk order, so row inicio_ + k maps to daLinha_[k], and
        // repeated invoices share one entry of notas_.
        daLinha_.push_back(it.value());
    }
    rs.setRow(inicio_);
    // Batches follow the order in which each company and unit first appeared.
    for (const QString& u : unidades) {
        const std::vector<int>& daUnidade = porUnidade[u];
        for (size_t de = 0; de < daUnidade.size(); de += kNotasPorInstrucao) {
            const size_t ate = std::min(daUnidade.size(), de + kNotasPorInstrucao);
            QStringList numeros;
            // Sized before pointers into it are stored in porNumero and never resized afterwards,
            // so those pointers stay valid for the whole batch.
            std::vector<VolumesNota> somas(ate - de);
            QHash<QString, VolumesNota*> porNumero;
            for (size_t i = de; i < ate; ++i) {
                const Nota& n = notas_[size_t(daUnidade[i])];
                numeros << literalTexto(n.numero);
                porNumero.insert(core::aparaDireita(n.numero), &somas[i - de]);
            }
            // Every invoice of a batch shares the trimmed company and unit, so the first one's
            // values quote the whole batch.
            const Nota& primeira = notas_[size_t(daUnidade[de])];
            const QString empresa = literalTexto(primeira.empresa), unidade = literalTexto(primeira.unidade);
            try {
                const QString onde = QStringLiteral(" VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 "
                                                    " AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA IN (%3) ")
                                         .arg(empresa, unidade, numeros.join(QLatin1Char(',')));
                // Columns by position: COD_ITEM, VOLUME, QTDNOSVOL, PESOBRUTO, NUMVOLUMES, NOTA.
                plat::Leitura linhas = gBancoDados().abreLeitura(linhasDoItem(onde, true, true) + QStringLiteral(" UNION ALL ") +
                                                                linhasDoItem(onde, false, true) + QStringLiteral(" ORDER BY 6, 1 "));
                porNotaLida(linhas, 5, porNumero, [](VolumesNota& v, const auto& campo) {
                    const auto n = [&](int c) { return numeroDe(ConverteNumero(campo(c).toDouble())); };
                    somaItem(v, n(2), n(1), n(4), n(3));
                });
                // NUMVOLUMES, QTDNOSVOL, PESOBRUTO, NOTA.
                plat::Leitura decl = gBancoDados().abreLeitura(
                    kDeclarados + QStringLiteral(", ANFVO_NUM_NOTA AS NOTA FROM VNDANFVO "
                                                 " WHERE ANFVO_EMPRESA = %1 AND ANFVO_UNIDADE = %2 AND ANFVO_TIPO_NOTA = 'S' "
                                                 " AND ANFVO_NUM_NOTA IN (%3) GROUP BY ANFVO_NUM_NOTA ")
                                      .arg(empresa, unidade, numeros.join(QLatin1Char(','))));
                porNotaLida(decl, 3, porNumero, [](VolumesNota& v, const auto& campo) { somaDeclarados(v, campo(1), campo(2)); });
                // The sums are kept only after both reads succeed; invoices with no rows at all
                // get zero figures and still count as read.
                for (size_t i = de; i < ate; ++i) {
                    Nota& n = notas_[size_t(daUnidade[i])];
                    n.volumes = somas[i - de];
                    n.lida = true;
                }
            } catch (const plat::Erro&) {
                // Left out: each is read alone when the fill asks for it.
            }
        }
    }
}

VolumesNota VolumesDasNotas::de(const plat::Recordset& rs) const {
    // Position relative to the walk: started at row 10, row 13 gives linha 3.
    const long long linha = (long long)rs.row() - inicio_;
    if (linha >= 0 && linha < (long long)daLinha_.size()) {
        const Nota& n = notas_[size_t(daLinha_[size_t(linha)])];
        return n.lida ? n.volumes : CalculaVolumes(n.empresa, n.unidade, n.numero);
    }
    // Rows outside the walked range are read alone from the row's own fields.
    return CalculaVolumes(rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")), rs.text(QStringLiteral("NUM_NOTA")));
}

} // namespace core
