/*
 * Turns the expense-by-CT-e statement's records into grid rows through the caller's SaidaDespesas
 * callbacks, and gives that layout's columns, headings and printed lines. montaLinhasDespesasCTe
 * needs the records sorted so that each CT-e, and each invoice under it, come as one unbroken run.
 * A CT-e row is written first, and its freight cell is filled only after its run ends. The printed
 * lines are rebuilt from a grid row's cells, which tell the three row kinds apart by the cells
 * that are filled.
 */
#include "freight/reports/DespesasCTe.h"

#include "core/frames/FrameConsulta.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

namespace frete {

using namespace core;

void montaLinhasDespesasCTe(plat::Recordset& rs, const SaidaDespesas& saida, TotaisFrete& t) {
    // The totals restart even when there are no records, so an empty result leaves dados false and
    // every sum at its default.
    t = TotaisFrete{};
    if (rs.eof())
        return;
    t.dados = true;
    const auto ix = [&rs](const char* nome) { return rs.fieldIndex(QString::fromLatin1(nome)); };
    const int cEmp = ix("EMPRESA"), cUn = ix("UNIDADE"), cNota = ix("NUM_NOTA"), cData = ix("DATA_EMISSAO"),
              cTipoCli = ix("TIPO_CLIENTE"), cCli = ix("CLIENTE"), cNomeCli = ix("NOME_CLIENTE"), cChave = ix("CHAVE_CTE"),
              cNumCte = ix("NUM_CTE"), cCnpj = ix("CNPJTRANSP"), cNomeTr = ix("NOMETRANSP"), cNat = ix("NAT_OPER"),
              cFrete = ix("VALOR_FRETE"), cRecebto = ix("DATA_RECEBTO"), cDesp = ix("TIPO_DESPESA"), cValDesp = ix("VALOR_DESPESA");
    const auto tx = [&rs](int c) { return rs.field(c).toString(); };

    TransportadorasPorDocumento transp;
    QString cteAtual, notaAtual;
    int linhaCTe = -1;
    long long freteCTe = 0;
    // linhaCTe below zero means no CT-e row has been written yet, so the call made before the
    // first CT-e row does nothing.
    const auto fechaCTe = [&] {
        if (linhaCTe >= 0)
            saida.freteCTe(linhaCTe, textoCentavos(freteCTe));
    };
    // The key fields are joined with this control character so that differently split values give
    // different keys: 'AB'+'C' and 'A'+'BC' no longer match.
    const QChar sep(0x1f);
    for (; !rs.eof(); rs.moveNext()) {
        const QString emp = tx(cEmp), un = tx(cUn), chave = tx(cChave), cnpj = tx(cCnpj), nota = tx(cNota);
        // A CT-e is told apart by company, unit, key and carrier document; the invoice key adds
        // the invoice number to that.
        const QString chaveCTe = emp + sep + un + sep + chave + sep + cnpj;
        const QString chaveNota = chaveCTe + sep + nota;
        // A new CT-e run first closes the previous CT-e's freight, then writes this CT-e's row
        // with its last cell empty until the run ends.
        if (linhaCTe < 0 || chaveCTe != cteAtual) {
            fechaCTe();
            freteCTe = 0;
            cteAtual = chaveCTe;
            notaAtual.clear();
            ++t.ctes;
            // The carrier's type and code come from its document through one cache per call, so a
            // carrier repeated across CT-es is read once.
            const auto [tipo, codigo] = transp.busca(cnpj);
            linhaCTe = saida.linha(TipoLinhaDespesa::CTe,
                                   {emp, un, chave, tx(cNumCte), formataDataBanco(tx(cRecebto), QStringLiteral("dd/MM/yyyy")), tipo,
                                    codigo, tx(cNomeTr), tx(cNat), QString()});
        }
        // notaAtual is empty only right after a CT-e row, because every key holds separators. Each
        // invoice adds its freight once, however many expense records it has: invoices of 100.00
        // and 50.50 under one CT-e make freteCTe 15050 cents.
        if (notaAtual.isEmpty() || chaveNota != notaAtual) {
            notaAtual = chaveNota;
            const long long v = centavosDe(rs.field(cFrete).toDouble());
            freteCTe += v;
            t.freteCentavos += v;
            saida.linha(TipoLinhaDespesa::Nota, {QString(), QString(), QString(), nota, dataMostrada(tx(cData)), tx(cTipoCli), tx(cCli),
                                                 tx(cNomeCli), QString(), textoCentavos(v)});
        }
        // Every record becomes one expense row with only its type and value cells filled.
        const long long d = centavosDe(rs.field(cValDesp).toDouble());
        t.despesasCentavos += d;
        CelulasDespesas c;
        c[8] = tx(cDesp);
        c[9] = textoCentavos(d);
        saida.linha(TipoLinhaDespesa::Despesa, c);
    }
    // The last CT-e's freight is written here, since no later key change closes it.
    fechaCTe();
}

// A row with company and unit filled is a CT-e row, and its second line holds the nature of
// operation. A row with invoice number and date is an invoice row, and one with expense type and
// value is an expense row.
core::LinhasImpressao linhasImpressasDespesasCTe(const CelulasDespesas& c) {
    const auto cheia = [&c](int i) { return !c[size_t(i)].trimmed().isEmpty(); };
    // Type-code name padded to 53 characters, so it ends at column 132, before the value at 142.
    const auto parceiro = [&c] { return completaBrancos(c[5] + QLatin1Char('-') + c[6] + QLatin1Char(' ') + c[7], 53); };
    if (cheia(0) && cheia(1))
        return {{{1, c[0]}, {4, c[1]}, {13, c[2]}, {58, c[3]}, {69, c[4]}, {80, parceiro()}, {142, AlinhaDireita(c[9], 14)}},
                {{80, c[8]}}};
    if (cheia(3) && cheia(4))
        return {{{58, c[3]}, {69, c[4]}, {80, parceiro()}, {142, AlinhaDireita(c[9], 14)}}};
    if (cheia(8) && cheia(9))
        return {{{91, c[8]}, {142, AlinhaDireita(c[9], 14)}}};
    return {{}};
}

// One column per CelulasDespesas cell; the three titles of each column head the CT-e, invoice and
// expense rows, in that order.
std::vector<ColunaGrade> colunasDespesasCTe() {
    using plat::AlinhaCentro, plat::AlinhaDireitaCentro, plat::AlinhaEsquerdaCentro;
    const auto M = Medida::AparadoDireita;
    return {colunaFreteCTe({"Emp", "", ""}, AlinhaEsquerdaCentro),
            colunaFreteCTe({"Unidade", "", ""}, AlinhaEsquerdaCentro, M),
            colunaFreteCTe({"Chave CTE", "", ""}, AlinhaEsquerdaCentro),
            colunaFreteCTe({"Nº Cte", "Nº NF-e", ""}, AlinhaEsquerdaCentro),
            colunaFreteCTe({"Emissão", "Emissão", ""}, AlinhaCentro, Medida::Texto, "99/99/9999"),
            colunaFreteCTe({"", "", ""}, AlinhaCentro),
            colunaFreteCTe({"", "", ""}, AlinhaEsquerdaCentro),
            colunaFreteCTe({"Transportadora", "Cliente", ""}, AlinhaEsquerdaCentro, M),
            colunaFreteCTe({"Nat. Operação", "", "Despesa"}, AlinhaEsquerdaCentro, M),
            colunaFreteCTe({"Valor Frete", "Valor Frete NF", "Valor Despesa"}, AlinhaDireitaCentro)};
}

core::LinhasImpressao titulosDespesasCTe() {
    const auto linha = [](std::initializer_list<std::pair<int, const char*>> palavras) {
        // Each word overwrites the blanks from its 1-based column: 'VALOR FRETE NF' at 142 has 14
        // characters and fills 142 to 155, the line's last.
        QString l(155, QLatin1Char(' '));
        for (const auto& [coluna, texto] : palavras) {
            const QString t = QString::fromUtf8(texto);
            l.replace(coluna - 1, int(t.size()), t);
        }
        return core::LinhaImpressao{{1, l.left(155)}};
    };
    return {linha({{1, "EM"}, {4, "UNIDADE"}, {13, "CHAVE CTE"}, {58, "CT-e"}, {69, "EMISSÃO"}, {80, "TRANSPORTADORA"}, {145, "VALOR FRETE"}}),
            linha({{80, "NAT. OPERAÇÃO"}}),
            linha({{58, "NF-e"}, {69, "EMISSÃO"}, {80, "CLIENTE"}, {142, "VALOR FRETE NF"}}),
            linha({{91, "DESPESA"}, {151, "VALOR"}})};
}

} // namespace frete
