/*
 * Builds the SQL for the freight-per-carrier grid in one of four groupings (note, state, state and
 * city, route), totals each group's CT-e count and freight, and lays out the printed report. The
 * grid and the totals share the same filters: a LIKE pattern on the carrier CNPJ, company and unit
 * ranges, emission dates, the other ranges and company access. Totals come either per group, from
 * sqlTotalizaCTeGrupo through TotalizaCTeGrupo, or for all groups at once, from
 * sqlTotalizaCTeGrupos loaded into FigurasPorGrupo and found with busca. Both paths count one row
 * per carrier and CT-e number.
 */
#include "freight/FretePorTransportadora.h"

#include "core/servicos/ChaveGrupo.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

namespace frete {

using namespace core;

namespace {

// Column prefixes, dot included, for the summary and detail expense views.
const QString V = QStringLiteral("VIEWVQDESPTRANSP.");
const QString D = QStringLiteral("VIEWVQDESPTRANSPDET.");

// The carrier's rows: "0" (the CNPJ's place in the stored document), the
// digits and any rest.
QString padraoCnpj(const QString& digitos) { return literalLike(QStringLiteral("0") + digitos.trimmed() + QStringLiteral("%")); }

// The two EMISSAO_CTE bounds, each only when its date is given: the day's
// first second and its last.
QString limitesEmissao(const QString& coluna, const FiltroFreteTransp& f) {
    QString s;
    if (!f.dataIni.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + FormataDataHoraSQL(f.dataIni.trimmed() + QStringLiteral("000000")) +
             QStringLiteral(" ");
    if (!f.dataFin.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + FormataDataHoraSQL(f.dataFin.trimmed() + QStringLiteral("235959")) +
             QStringLiteral("  ");
    return s;
}

// Both bounds are always written, each padded by literalTexto to the column width; a trailing
// blank separates it from the next clause.
QString faixa(const QString& coluna, const QString& ini, const QString& fin, int largura) {
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + literalTexto(ini, largura) + QStringLiteral(" AND ") + coluna +
           QStringLiteral(" <= ") + literalTexto(fin, largura) + QStringLiteral(" ");
}

// A value read back from the grid statement: kept as read, its apostrophes
// doubled ("SANTA BARBARA D'OESTE" must find its own rows).
QString igual(const QString& coluna, const QString& valor, int largura) {
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = ") + literalExato(valor, largura) + QStringLiteral(" ");
}

} // namespace

QString sqlListaTransportadoras() {
    // Drops the CNPJ's first character through sqlSubstring; cnpjImpresso later puts a "0" before
    // the shown positions. DISTINCT gives one row per code and name.
    return QStringLiteral("SELECT DISTINCT ") + sqlSubstring(QStringLiteral("InfoDadosNFCTE.CNPJTRANSP"), 2, 14) +
           QStringLiteral(" AS CODIGO, InfoDadosNFCTE.NOMETRANSP AS NOME FROM InfoDadosNFCTE, PERMISSAOVQ ") +
           QStringLiteral("WHERE ") + condicaoAcessoEmpresa(QStringLiteral("InfoDadosNFCTE.EMPRESA")) + QStringLiteral(" ORDER BY 2 ");
}

QString sqlVerificaTransportadora(const QString& digitos) {
    // Matches any permitted row whose carrier CNPJ fits the typed digits; no row comes back when
    // no such carrier is visible.
    return QStringLiteral("SELECT InfoDadosNFCTE.CNPJTRANSP AS CODIGO, InfoDadosNFCTE.NOMETRANSP AS NOME FROM InfoDadosNFCTE, PERMISSAOVQ ") +
           QStringLiteral("WHERE InfoDadosNFCTE.CNPJTRANSP LIKE ") + padraoCnpj(digitos) + QStringLiteral(" AND ") +
           condicaoAcessoEmpresa(QStringLiteral("InfoDadosNFCTE.EMPRESA"));
}

QString sqlGradeFreteTransp(const FiltroFreteTransp& f) {
    const int m = f.modo;
    // The selected key columns and the GROUP BY below are built by the same mode tests. They must
    // change together, or the statement selects a column it does not group.
    QString s = QStringLiteral("SELECT ") + V + QStringLiteral("EMPRESA AS EMPRESA, ") + V + QStringLiteral("UNIDADE AS UNIDADE, ");
    if (m == PorNota)
        s += V + QStringLiteral("NUM_NOTA AS NUM_NOTA, ") + V + QStringLiteral("TIPO_CLIENTE AS TIPO_CLIENTE, ") + V +
             QStringLiteral("CLIENTE AS CLIENTE, ") + V + QStringLiteral("NOME_CLIENTE AS NOME_CLIENTE, ");
    if (m != PorRota)
        s += V + QStringLiteral("UF AS UF, ");
    if (m == PorNota || m == PorMunicipio)
        s += V + QStringLiteral("CIDADE AS Cidade, ");
    if (m == PorNota)
        s += V + QStringLiteral("BAIRRO AS Bairro, ");
    if (m == PorNota || m == PorRota)
        s += V + QStringLiteral("ROTA AS Rota, ");
    // TIPO_DESPESA is both selected and grouped, so each group yields one row per expense type.
    // WHERE 1 = 1 lets every filter start with AND.
    s += QStringLiteral("SUM(") + V + QStringLiteral("NUMCTE) AS NUMCTE, SUM(") + V + QStringLiteral("VALOR_FRETE) AS VALOR_FRETE, ") + V +
         QStringLiteral("TIPO_DESPESA AS TIPO_DESPESA, SUM(") + V + QStringLiteral("VALOR_DESPESA) AS VALOR_DESPESA ") +
         QStringLiteral(" FROM VIEWVQDESPTRANSP, PERMISSAOVQ WHERE 1 = 1 ");
    s += faixa(V + QStringLiteral("EMPRESA"), f.empresaIni, f.empresaFin, 2);
    s += faixa(V + QStringLiteral("UNIDADE"), f.unidadeIni, f.unidadeFin, 8);
    s += QStringLiteral(" AND ") + V + QStringLiteral("TIPO_NOTA = 'S' ");
    s += faixa(V + QStringLiteral("NUM_NOTA"), f.notaIni, f.notaFin, 10);
    s += QStringLiteral(" AND ") + V + QStringLiteral("TRANSPORTADORA LIKE ") + padraoCnpj(f.cnpj);
    s += limitesEmissao(V + QStringLiteral("EMISSAO_CTE"), f);
    s += faixa(V + QStringLiteral("UF"), f.ufIni, f.ufFin, 2);
    s += faixa(V + QStringLiteral("CIDADE"), f.cidadeIni, f.cidadeFin, 30);
    s += faixa(V + QStringLiteral("ROTA"), f.rotaIni, f.rotaFin, 10);
    s += QStringLiteral(" AND ") + condicaoAcessoEmpresa(V + QStringLiteral("EMPRESA"));
    s += QStringLiteral(" GROUP BY ") + V + QStringLiteral("EMPRESA, ") + V + QStringLiteral("UNIDADE, ");
    if (m == PorNota)
        s += V + QStringLiteral("NUM_NOTA, ") + V + QStringLiteral("TIPO_CLIENTE, ") + V + QStringLiteral("CLIENTE, ") + V +
             QStringLiteral("NOME_CLIENTE, ");
    if (m != PorRota)
        s += V + QStringLiteral("UF, ");
    if (m == PorNota || m == PorMunicipio)
        s += V + QStringLiteral("CIDADE, ");
    if (m == PorNota)
        s += V + QStringLiteral("BAIRRO, ");
    if (m == PorNota || m == PorRota)
        s += V + QStringLiteral("ROTA, ");
    s += V + QStringLiteral("TIPO_DESPESA ");
    // Company, unit and the group's key, then inside a group the expense type
    // whose rows carry the most freight first; the components of one CT-e
    // share its freight, and their names settle the tie, so that a report
    // prints the same way each time.
    static const char* const ordem[] = {" ORDER BY 1,2,3,12 DESC", " ORDER BY 1,2,3,5 DESC", " ORDER BY 1,2,3,4,6 DESC",
                                        " ORDER BY 1,2,3,5 DESC"};
    // Each entry's last position is VALOR_FRETE in one mode's column list: 12 among the note
    // mode's fourteen columns, 5 for state or route, and 6 for state and city. A mode outside 0 to
    // 3 uses the first entry.
    s += QLatin1String(ordem[m >= 0 && m <= 3 ? m : 0]) + QStringLiteral(", TIPO_DESPESA ");
    return s;
}

QString sqlTotalizaCTeGrupo(const FiltroFreteTransp& f, const QString& empresa, const QString& unidade, const QString& numNota,
                            const QString& uf, const QString& cidade, const QString& rota) {
    const int m = f.modo;
    // Gives one row per carrier and CT-e number, so the caller's row count is the group's CT-e
    // count and TOTAL_FRETE is each CT-e's freight.
    QString s = QStringLiteral("SELECT TRANSPORTADORA, NUMCTE, SUM(VALOR_FRETE) AS TOTAL_FRETE ") +
                QStringLiteral(" FROM VIEWVQDESPTRANSPDET, PERMISSAOVQ WHERE 1 = 1 ");
    s += igual(D + QStringLiteral("EMPRESA"), empresa, 2);
    s += igual(D + QStringLiteral("UNIDADE"), unidade, 8);
    s += QStringLiteral(" AND ") + D + QStringLiteral("TIPO_NOTA = 'S' ");
    s += QStringLiteral(" AND ") + D + QStringLiteral("TRANSPORTADORA LIKE ") + padraoCnpj(f.cnpj);
    s += limitesEmissao(D + QStringLiteral("EMISSAO_CTE"), f);
    // The mode's own key columns are compared by equality with the grid row's values, while the
    // other columns keep the filter ranges. In state mode, UF must equal the row's state while
    // note, city and route stay ranges.
    s += m == PorNota ? igual(D + QStringLiteral("NUM_NOTA"), numNota, 10) : faixa(D + QStringLiteral("NUM_NOTA"), f.notaIni, f.notaFin, 10);
    s += m == PorUF || m == PorMunicipio ? igual(D + QStringLiteral("UF"), uf, 2) : faixa(D + QStringLiteral("UF"), f.ufIni, f.ufFin, 2);
    s += m == PorMunicipio ? igual(D + QStringLiteral("CIDADE"), cidade, 30)
                           : faixa(D + QStringLiteral("CIDADE"), f.cidadeIni, f.cidadeFin, 30);
    s += m == PorRota ? igual(D + QStringLiteral("ROTA"), rota, 10) : faixa(D + QStringLiteral("ROTA"), f.rotaIni, f.rotaFin, 10);
    s += QStringLiteral(" AND ") + condicaoAcessoEmpresa(D + QStringLiteral("EMPRESA"));
    s += QStringLiteral(" GROUP BY ") + D + QStringLiteral("TRANSPORTADORA, ") + D + QStringLiteral("NUMCTE ");
    return s;
}

FiguraGrupo TotalizaCTeGrupo(plat::Database& banco, const FiltroFreteTransp& f, const QString& empresa, const QString& unidade,
                             const QString& numNota, const QString& uf, const QString& cidade, const QString& rota) {
    FiguraGrupo r;
    try {
        plat::Recordset rs = banco.openRecordset(sqlTotalizaCTeGrupo(f, empresa, unidade, numNota, uf, cidade, rota));
        for (; !rs.eof(); rs.moveNext()) {
            ++r.qtde;
            r.frete += numeroDe(ConverteNumero(rs.field(QStringLiteral("TOTAL_FRETE")).toDouble()));
        }
    } catch (const plat::Erro&) {
        // The figures keep what they reached; the group row shows them.
    }
    return r;
}

namespace {

// The grouping's own columns of the detail view.
QStringList colunasGrupo(int modo) {
    // Route mode and any other value take the default.
    switch (modo) {
    case PorNota: return {QStringLiteral("NUM_NOTA")};
    case PorUF: return {QStringLiteral("UF")};
    case PorMunicipio: return {QStringLiteral("UF"), QStringLiteral("CIDADE")};
    default: return {QStringLiteral("ROTA")};
    }
}

} // namespace

QString sqlTotalizaCTeGrupos(const FiltroFreteTransp& f) {
    QString colunas, por;
    // Selects EMPRESA, UNIDADE, then the mode's columns first, in this order; FigurasPorGrupo
    // reads its key from these leading positions.
    for (const QString& c : QStringList{QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE")} + colunasGrupo(f.modo)) {
        colunas += D + c + QStringLiteral(" AS ") + c + QStringLiteral(", ");
        por += D + c + QStringLiteral(", ");
    }
    // The ranges every group lies in; its own statement asks for the group's values.
    QString s = QStringLiteral("SELECT ") + colunas + QStringLiteral("TRANSPORTADORA, NUMCTE, SUM(VALOR_FRETE) AS TOTAL_FRETE ") +
                QStringLiteral(" FROM VIEWVQDESPTRANSPDET, PERMISSAOVQ WHERE 1 = 1 ");
    s += faixa(D + QStringLiteral("EMPRESA"), f.empresaIni, f.empresaFin, 2);
    s += faixa(D + QStringLiteral("UNIDADE"), f.unidadeIni, f.unidadeFin, 8);
    s += QStringLiteral(" AND ") + D + QStringLiteral("TIPO_NOTA = 'S' ");
    s += QStringLiteral(" AND ") + D + QStringLiteral("TRANSPORTADORA LIKE ") + padraoCnpj(f.cnpj);
    s += limitesEmissao(D + QStringLiteral("EMISSAO_CTE"), f);
    s += faixa(D + QStringLiteral("NUM_NOTA"), f.notaIni, f.notaFin, 10);
    s += faixa(D + QStringLiteral("UF"), f.ufIni, f.ufFin, 2);
    s += faixa(D + QStringLiteral("CIDADE"), f.cidadeIni, f.cidadeFin, 30);
    s += faixa(D + QStringLiteral("ROTA"), f.rotaIni, f.rotaFin, 10);
    s += QStringLiteral(" AND ") + condicaoAcessoEmpresa(D + QStringLiteral("EMPRESA"));
    // Groups by the key columns, carrier and CT-e number, so each row is one CT-e of one group, as
    // in sqlTotalizaCTeGrupo.
    s += QStringLiteral(" GROUP BY ") + por + D + QStringLiteral("TRANSPORTADORA, ") + D + QStringLiteral("NUMCTE ");
    return s;
}

FigurasPorGrupo::FigurasPorGrupo(plat::Database& banco, const FiltroFreteTransp& f) : modo_(f.modo) {
    // The key spans the first two columns plus the mode's columns, as sqlTotalizaCTeGrupos selects
    // them.
    const int chaves = 2 + int(colunasGrupo(f.modo).size());
    try {
        plat::Recordset rs = banco.openRecordset(sqlTotalizaCTeGrupos(f));
        const int total = rs.fieldIndex(QStringLiteral("TOTAL_FRETE"));
        for (; !rs.eof(); rs.moveNext()) {
            QString k;
            bool nula = false;
            // A row with a null key part is skipped; the loop stops at the first null.
            for (int i = 0; i < chaves && !nula; ++i) {
                nula = rs.field(i).isNull();
                juntaChave(k, rs.field(i).toString());
            }
            if (nula)
                continue;
            // Each row adds one CT-e and its freight to its group, which is created on first use.
            FiguraGrupo& g = grupos_[k];
            ++g.qtde;
            g.frete += numeroDe(ConverteNumero(rs.field(total).toDouble()));
        }
    } catch (const plat::Erro&) {
        // A failed statement leaves no groups rather than partial ones, so busca then gives the
        // default figure for every row.
        grupos_.clear();
    }
}

FiguraGrupo FigurasPorGrupo::busca(const QString& empresa, const QString& unidade, const QString& numNota, const QString& uf,
                                   const QString& cidade, const QString& rota) const {
    // Joins the key in the same order as colunasGrupo for the stored mode; a group that is not
    // found gives a default-constructed FiguraGrupo.
    QString k;
    juntaChave(k, empresa);
    juntaChave(k, unidade);
    switch (modo_) {
    case PorNota: juntaChave(k, numNota); break;
    case PorUF: juntaChave(k, uf); break;
    case PorMunicipio:
        juntaChave(k, uf);
        juntaChave(k, cidade);
        break;
    default: juntaChave(k, rota); break;
    }
    return grupos_.value(k);
}

QString chaveGrupo(int modo, const QString& empresa, const QString& unidade, const QString& numNota, const QString& uf,
                   const QString& cidade, const QString& rota) {
    // Concatenates the values as given, without separators, unlike the juntaChave key of busca.
    switch (modo) {
    case PorNota: return empresa + unidade + numNota;
    case PorUF: return empresa + unidade + uf;
    case PorMunicipio: return empresa + unidade + uf + cidade;
    default: return empresa + unidade + rota;
    }
}

// --- The printout ------------------------------------------------------------------

QString tituloFreteTransp(int modo) {
    static const char* const por[] = {" - AGRUPADO POR NF-e", " - AGRUPADO POR UF", " - AGRUPADO POR UF/MUNICÍPIO",
                                      " - AGRUPADO POR ROTA DE ENTREGA"};
    // fromUtf8 keeps the accented letters; a mode outside 0 to 3 takes the first suffix.
    return QStringLiteral("DESPESAS DE FRETE POR TRANSPORTADORA") + QString::fromUtf8(por[modo >= 0 && modo <= 3 ? modo : 0]);
}

LinhasImpressao titulosColunasFreteTransp(int modo) {
    static const char* const titulos[] = {
        "EM UNIDADE  NF-e       CLIENTE                      UF MUNICÍPIO                      BAIRRO                         ROTA        N° DE CT-e     VALOR FRETE",
        "EM UNIDADE  UF                                                                                                                   N° DE CT-e     VALOR FRETE",
        "EM UNIDADE  UF MUNICÍPIO                                                                                                         N° DE CT-e     VALOR FRETE",
        "EM UNIDADE  ROTA DE ENTREGA                                                                                                      N° DE CT-e     VALOR FRETE"};
    // The second header line puts 150 characters before "VALOR" (90 blanks, DESPESA, 53 blanks),
    // so it ends in column 155. A 14-wide value printed from column 142 on an expense row ends
    // there too.
    return {{{1, QString::fromUtf8(titulos[modo >= 0 && modo <= 3 ? modo : 0])}},
            {{1, QString(90, QLatin1Char(' ')) + QStringLiteral("DESPESA") + QString(53, QLatin1Char(' ')) + QStringLiteral("VALOR")}}};
}

QString cnpjImpresso(const QString& posicoes14) {
    // leftJustified pads to 14 with blanks or cuts longer text to 14, and a "0" goes in front as
    // in padraoCnpj's pattern.
    return FormataCNPJ(QStringLiteral("0") + posicoes14.leftJustified(14, QLatin1Char(' '), true));
}

LinhaImpressao linhaFreteTransp(int modo, const QStringList& celulas) {
    // Missing cells read as empty, so a short row never indexes past its end.
    const auto c = [&celulas](int i) { return i < celulas.size() ? celulas[i] : QString(); };
    const auto vazia = [&](int i) { return c(i).trimmed().isEmpty(); };
    // A group row has company and unit. Its mode columns go to fixed print positions, the CT-e
    // count is right-aligned in 11 at 130 and the freight in 14 at 142; in note mode, cells 3 and
    // 4 print as type-client.
    if (!vazia(0) && !vazia(1)) {
        LinhaImpressao l{{1, c(0)}, {4, c(1)}};
        switch (modo) {
        case PorNota:
            l.push_back({13, c(2)});
            l.push_back({24, c(3) + QStringLiteral("-") + c(4)});
            l.push_back({32, c(5)});
            l.push_back({53, c(6)});
            l.push_back({56, c(7)});
            l.push_back({87, c(8)});
            l.push_back({118, c(9)});
            break;
        case PorMunicipio:
            l.push_back({13, c(2)});
            l.push_back({16, c(3)});
            break;
        default:
            l.push_back({13, c(2)});
            break;
        }
        l.push_back({130, AlinhaDireita(c(10), 11)});
        l.push_back({142, AlinhaDireita(c(11), 14)});
        return l;
    }
    // Reaching here means cell 0 or 1 is empty. An expense row also has an empty cell 3, its type
    // in cell 10 and its value in cell 11; any other row prints nothing.
    if (!vazia(10) && vazia(3) && !vazia(11))
        return {{91, c(10)}, {142, AlinhaDireita(c(11), 14)}};
    return {};
}

} // namespace frete
