/*
 * Prints two landscape reports of one load from grid rows, each row a QStringList read through the
 * Coluna indices. The list shows each invoice with its selection date, matricula and observation,
 * taken from the invoice's load row. The picking list groups invoices under their customer, prints
 * each invoice's items, and closes each customer with a receipt block. Every grid row is printed
 * inside its own r.Passo, with QuebraPagina reserving room before each group of lines. Items are
 * read in batches for each company and unit by ItensDasNotas.
 */
#include "dispatch/ImpressaoCarga.h"

#include "core/frames/FrameConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Parceiros.h"
#include "dispatch/Carga.h"
#include "platform/Database.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace despacho {

namespace {

using core::AlinhaDireita;
using core::LinhaImpressao;
using core::literalTexto;

using core::u;

// Shared by both report definitions.
const QString kLegendaMenu = QStringLiteral("2.3-. Separação de NF-e");

// The grid's columns the printouts read.
enum Coluna {
    // The fixed positions of the grid's columns; the grid must keep this order.
    cEmpresa = 0, cUnidade = 1, cNota = 2, cEmissao = 3, cTipoCliente = 4, cCliente = 5, cNomeCliente = 6, cRota = 7,
    cCep = 8, cUf = 9, cCidade = 10, cBairro = 11, cUnidades = 12, cVolumes = 13, cPeso = 14, cCubagem = 15, cValor = 16,
};

// value gives empty text for a column the row does not have, instead of going out of range.
QString cel(const QStringList& linha, int c) { return linha.value(c); }

// A grid number ("1.234,500") for the sums and the whole-number formats.
double numeroGrade(const QString& t) {
    // Text that does not parse counts as zero, so a blank cell adds nothing to a sum.
    try {
        return core::numeroLocale(t.trimmed());
    } catch (const std::exception&) {
        return 0;
    }
}

// Formatted with zero decimals.
QString inteiro(double v) { return core::formataNumero(v, 0); }

// Receipt of one customer's invoices: date, time and signature.
void imprimeRecibo(core::RelatorioFrame& r, bool ultimo) {
    if (!ultimo)
        r.ImprimeLinha();
    r.ImprimeLinha();
    r.ImprimeLinha({{65, QString(91, QLatin1Char('_'))}});
    r.ImprimeLinha({{71, QStringLiteral("DATA/HORA RECEBIMENTO") + QString(36, QLatin1Char(' ')) + QStringLiteral("ASSINATURA")}});
    r.ImprimeLinha();
}

} // namespace

// A blank line of 155 columns, or 138 when a value column follows. Each word overwrites the line
// from its 1-based column: {"EM", 1} fills characters 0–1. Truncating afterwards drops whatever a
// word pushed past the width. The right-aligned 17-column value header then brings the total back
// to 155.
QString linhaTitulos(std::initializer_list<std::pair<const char*, int>> palavras, bool comValor, const QString& moeda) {
    QString l(comValor ? 155 - 17 : 155, QLatin1Char(' '));
    for (const auto& [palavra, coluna] : palavras) {
        const QString p = u(palavra);
        l.replace(coluna - 1, p.size(), p);
    }
    l.truncate(comValor ? 155 - 17 : 155);
    // The currency is trimmed on the right so that trailing blanks stay out of the parentheses.
    if (comValor)
        l += AlinhaDireita(QStringLiteral("VALOR (") + core::aparaDireita(moeda) + QLatin1Char(')'), 17);
    return l;
}

core::CabecalhoRelatorio cabecalhoListaCarga(const FiltrosCarga& f, const QString& moeda) {
    core::CabecalhoRelatorio c;
    c.titulo = QStringLiteral("NOTAS FISCAIS SELECIONADAS PARA CARGA: ") + f.nroCarga;
    c.tituloComoEscrito = true;
    // A blank date gives an empty bound; any other date is masked by DataMascaraDigitos.
    const auto data = [](const QString& d) { return d.trimmed().isEmpty() ? QString() : core::DataMascaraDigitos(d); };
    c.filtros = {
        {{1, QStringLiteral("TRANSPORTADORA: ") + f.transp + QLatin1Char(' ') + f.nomeTransp},
         {89, core::FiltroData(u("EMISSÃO"), data(f.dataInicial), data(f.dataFinal))}},
        {{23, core::FiltroFaixa(QStringLiteral("EMPRESA"), f.empresaInicial, f.empresaFinal)},
         {50, core::FiltroFaixa(QStringLiteral("UNIDADE"), f.unidadeInicial, f.unidadeFinal)},
         {89, core::FiltroFaixa(QStringLiteral("NOTA FISCAL"), f.nfInicial, f.nfFinal)}},
        {{23, core::FiltroFaixa(u("MUNICÍPIO"), f.municipioInicial, f.municipioFinal)},
         {108, core::FiltroFaixa(QStringLiteral("UF"), f.ufInicial, f.ufFinal)}},
    };
    c.titulosColunas = {
        {{1, linhaTitulos({{"EM", 1}, {"UNIDADE", 4}, {"NRO.NF", 13}, {"EMISSÃO", 24}, {"SELEÇAO", 35}, {"MATRÍCULA", 46},
                           {"UNIDADES", 89}, {"VOLUMES", 104}, {"PESO BRUTO", 115}, {"CUBAGEM", 132}},
                          true, moeda)}},
        {{1, linhaTitulos({{"CLIENTE", 24}, {"ROTA ENTR.", 55}, {"CEP", 66}, {"UF", 76}, {"CIDADE", 79}, {"BAIRRO", 110}})}},
        {{1, linhaTitulos({{"OBSERVAÇÃO", 24}})}},
    };
    c.linhas = 13;
    return c;
}

core::CabecalhoRelatorio cabecalhoSeparacaoCarga(const FiltrosCarga& f, const QString& moeda) {
    core::CabecalhoRelatorio c;
    c.titulo = u("SEPARAÇÃO DE NOTAS FISCAIS PARA CARGA: ") + f.nroCarga;
    c.tituloComoEscrito = true;
    c.filtros = {{{1, QStringLiteral("TRANSPORTADORA: ") + f.transp + QLatin1Char(' ') + f.nomeTransp}}};
    c.titulosColunas = {
        {{1, linhaTitulos({{"CLIENTE", 1}, {"ROTA ENTR.", 30}, {"CEP", 41}, {"UF", 51}, {"CIDADE", 54}, {"BAIRRO", 85}})}},
        {{1, linhaTitulos({{"EMPRESA", 41}, {"NOTA FISCAL", 62}, {"EMISSÃO", 74}, {"UNIDADES", 89}, {"VOLUMES", 104},
                           {"PESO BRUTO", 115}, {"CUBAGEM", 132}},
                          true, moeda)}},
        {{1, linhaTitulos({{"PRODUTO", 6}, {"DESCRIÇÃO", 23}, {"U/M", 79}, {"QUANTIDADE", 87}, {"VOLUMES", 104}, {"PESO EST.", 116},
                           {"CUBAGEM", 132}},
                          true, moeda)}},
    };
    c.linhas = 11;
    return c;
}

namespace {

// Landscape, with the same settings for both reports.
core::DefinicaoRelatorio definicao() {
    core::DefinicaoRelatorio d;
    d.legendaMenu = kLegendaMenu;
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    return d;
}

} // namespace

core::DefinicaoRelatorio definicaoListaCarga() { return definicao(); }
core::DefinicaoRelatorio definicaoSeparacaoCarga() { return definicao(); }

// One step per grid row. A row whose invoice has no load row prints nothing, not even the blank
// separator. Room for three lines is reserved before each invoice.
void ImprimeListaCarga(core::RelatorioFrame& r, const std::vector<QStringList>& linhas) {
    for (const QStringList& l : linhas)
        r.Passo([&] {
            r.QuebraPagina(3);
            const LinhaCarga carga = LeLinhaCarga({cel(l, cEmpresa), cel(l, cUnidade), cel(l, cNota)});
            if (!carga.existe)
                return;
            const QString& d = carga.dataConfirmacao;
            // dataLida gives DDMMYYYY or empty text, so only an eight-character value becomes
            // DD/MM/YYYY; anything else leaves the column blank.
            const QString selecao = d.size() == 8 ? d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.right(4) : QString();
            r.ImprimeLinha({{1, cel(l, cEmpresa)},
                            {4, cel(l, cUnidade)},
                            {13, cel(l, cNota)},
                            {24, cel(l, cEmissao)},
                            {35, selecao},
                            {46, carga.matricula},
                            {84, AlinhaDireita(cel(l, cUnidades), 13)},
                            {98, AlinhaDireita(cel(l, cVolumes), 13)},
                            {112, AlinhaDireita(cel(l, cPeso), 13)},
                            {126, AlinhaDireita(cel(l, cCubagem), 13)},
                            {140, AlinhaDireita(cel(l, cValor), 16)}});
            r.ImprimeLinha({{24, cel(l, cTipoCliente) + QLatin1Char('-') + cel(l, cCliente) + QStringLiteral(" - ") + cel(l, cNomeCliente)},
                            {55, cel(l, cRota)},
                            {66, cel(l, cCep)},
                            {76, cel(l, cUf)},
                            {79, cel(l, cCidade)},
                            {110, cel(l, cBairro)}});
            // The observation in slices of 128 columns, each one with its own
            // page test.
            const QString obs = carga.observacao;
            // The trimmed length decides how many slices print, but the slices themselves are
            // printed untrimmed. A stored observation of 255 characters yields two at most: 128
            // and 127. One of 200 trimmed characters prints both slices, and an all-blank one
            // prints none.
            const qsizetype tamanho = obs.trimmed().size();
            if (tamanho > 0) {
                r.QuebraPagina(1);
                r.ImprimeLinha({{24, obs.left(128)}});
            }
            if (tamanho > 128) {
                r.QuebraPagina(1);
                r.ImprimeLinha({{24, obs.mid(128, 128)}});
            }
            // A blank line separates invoices.
            r.ImprimeLinha();
        });
}

namespace {

// The picking list's items of the invoices `condicaoNota` takes; `porNota`:
// of several, the invoice's number last and the rows by invoice.
QString sqlItens(const QString& empresa, const QString& unidade, const QString& condicaoNota, bool porNota) {
    // Groups invoice lines by product. With porNota the invoice number is the ninth column, so "9,
    // 1" orders by invoice and then by product code. NUMVOLUMES counts the invoice lines of each
    // product. condicaoNota goes in raw, either as "= literal" or as "IN (…)".
    return QStringLiteral(
               "SELECT VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, "
               "ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR),0) AS QTDPEDIDA, "
               "ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO),0) AS PESOEST, "
               "ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME),0) AS VOLEST, "
               "SUM(VNDANFLN.ANFLN_VALOR_LINHA) AS VALORPROD, COUNT(*) AS NUMVOLUMES%4 FROM VNDANFLN, ENGAITCD "
               "WHERE VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
               "AND VNDANFLN.ANFLN_NUM_NOTA %3 AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM "
               "GROUP BY VNDANFLN.ANFLN_PRODUTO, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA%5 ORDER BY %6 ")
        .arg(literalTexto(empresa), literalTexto(unidade), condicaoNota,
             porNota ? QStringLiteral(", VNDANFLN.ANFLN_NUM_NOTA AS NOTA") : QString(),
             porNota ? QStringLiteral(", VNDANFLN.ANFLN_NUM_NOTA") : QString(), porNota ? QStringLiteral("9, 1") : QStringLiteral("1"));
}

// One product of one invoice, its numbers already converted for printing.
struct ItemSeparacao {
    QString codigo, descricao, unidade;
    double quantidade, volumes, peso, cubagem, valor;
};

// Every number goes through ConverteNumero and then numeroDe. Each call appends the current row of
// rs as one item.
void leItens(const plat::Recordset& rs, std::vector<ItemSeparacao>& itens) {
    const auto numero = [&rs](const char* campo) {
        return core::numeroDe(core::ConverteNumero(rs.field(QString::fromLatin1(campo)).toDouble()));
    };
    itens.push_back({rs.text(QStringLiteral("COD_ITEM")), rs.text(QStringLiteral("DESCITEM")), rs.text(QStringLiteral("UNIDITEM")),
                     numero("QTDPEDIDA"), numero("NUMVOLUMES"), numero("PESOEST"), numero("VOLEST"), numero("VALORPROD")});
}

// The items of the printout's invoices, read when the printout first reaches
// an invoice of a company and unit: all of that unit's invoices, a few
// hundred a statement, instead of one statement per invoice. An invoice whose
// statement failed is read alone when it is reached, as it always was.
class ItensDasNotas {
public:
    // Keeps a reference to the rows, so the vector must outlive this object, as it does in
    // ImprimeSeparacaoCarga.
    explicit ItensDasNotas(const std::vector<QStringList>& linhas) : linhas_(linhas) {}

    // The key joins the trimmed company and unit with 0x1f, so "1"+"23" and "12"+"3" do not
    // collide. An invoice missing from the cache is read alone and is not stored, so each time
    // such an invoice is reached it is read again.
    std::vector<ItemSeparacao> de(const QStringList& linha) {
        const QString empresa = cel(linha, cEmpresa), unidade = cel(linha, cUnidade), nota = cel(linha, cNota);
        const QString u = core::aparaDireita(empresa) + QChar(0x1f) + core::aparaDireita(unidade) + QChar(0x1f);
        // The unit is marked before its batches run, so a failed batch is never retried for that
        // unit.
        if (!lidas_.contains(u)) {
            lidas_.insert(u);
            leUnidade(empresa, unidade, u);
        }
        const auto it = itens_.constFind(u + core::aparaDireita(nota));
        if (it != itens_.constEnd())
            return it.value();
        std::vector<ItemSeparacao> itens;
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlItensSeparacao(empresa, unidade, nota));
        for (; !rs.eof(); rs.moveNext())
            leItens(rs, itens);
        return itens;
    }

private:
    // Collects the unit's distinct invoice numbers in grid order: duplicates are judged on trimmed
    // text, but literals are built from the text as read. They are then read in IN lists of up to
    // 400 numbers.
    void leUnidade(const QString& empresa, const QString& unidade, const QString& u) {
        QStringList notas;
        QSet<QString> vistas;
        for (const QStringList& l : linhas_) {
            const QString n = core::aparaDireita(cel(l, cNota));
            if (core::aparaDireita(cel(l, cEmpresa)) + QChar(0x1f) + core::aparaDireita(cel(l, cUnidade)) + QChar(0x1f) == u &&
                !vistas.contains(n)) {
                vistas.insert(n);
                notas << cel(l, cNota);
            }
        }
        constexpr int kNotasPorInstrucao = 400;
        for (qsizetype de = 0; de < notas.size(); de += kNotasPorInstrucao) {
            QStringList literais;
            for (const QString& n : notas.mid(de, kNotasPorInstrucao))
                literais << literalTexto(n);
            try {
                QHash<QString, std::vector<ItemSeparacao>> lidos;
                plat::Recordset rs = core::gBancoDados().openRecordset(
                    sqlItens(empresa, unidade, QStringLiteral("IN (") + literais.join(QLatin1Char(',')) + QLatin1Char(')'), true));
                for (; !rs.eof(); rs.moveNext())
                    leItens(rs, lidos[u + core::aparaDireita(rs.text(QStringLiteral("NOTA")))]);
                for (const QString& n : notas.mid(de, kNotasPorInstrucao))
                    itens_.insert(u + core::aparaDireita(n), lidos.value(u + core::aparaDireita(n)));
            } catch (const plat::Erro&) {
                // Left out: read alone when reached.
            }
        }
    }

    const std::vector<QStringList>& linhas_;
    QSet<QString> lidas_;
    QHash<QString, std::vector<ItemSeparacao>> itens_;
};

} // namespace

// The single-invoice form: no NOTA column, ordered by product only.
QString sqlItensSeparacao(const QString& empresa, const QString& unidade, const QString& numNota) {
    return sqlItens(empresa, unidade, QStringLiteral("= ") + literalTexto(numNota), false);
}

// The previous customer, the first-row flag and the company-name cache live outside the steps and
// carry across them. A receipt closes a customer whenever the next row's customer differs, so a
// customer split over rows that are not adjacent gets two blocks.
void ImprimeSeparacaoCarga(core::RelatorioFrame& r, const std::vector<QStringList>& linhas) {
    ItensDasNotas itens(linhas);
    QString clienteAnterior;
    bool primeira = true;
    QHash<QString, QString> nomesEmpresa;
    for (const QStringList& l : linhas)
        r.Passo([&] {
            r.QuebraPagina(4);
            // The customer's identity is its type plus its code; the name is left out.
            const QString cliente = cel(l, cTipoCliente) + cel(l, cCliente);
            const LinhaImpressao linhaCliente = {
                {1, cel(l, cTipoCliente) + QLatin1Char('-') + cel(l, cCliente) + QLatin1Char(' ') + cel(l, cNomeCliente)},
                {30, cel(l, cRota)},
                {41, cel(l, cCep)},
                {51, cel(l, cUf)},
                {54, cel(l, cCidade)},
                {85, cel(l, cBairro)}};
            if (primeira) {
                r.ImprimeLinha(linhaCliente);
            } else if (cliente != clienteAnterior) {
                // Reserves room for the receipt and the new customer's line together.
                r.QuebraPagina(6);
                const int antes = r.contador();
                imprimeRecibo(r, false);
                // The block counts one line more than it prints.
                r.defineContador(antes + 6);
                r.QuebraPagina(1);
                r.ImprimeLinha(linhaCliente);
            }
            primeira = false;
            clienteAnterior = cliente;

            const QString nota = cel(l, cNota);
            const QString empresa = cel(l, cEmpresa);
            // nomesEmpresa persists across rows, so each company code's name lookup can be shared
            // among all of its invoices.
            r.ImprimeLinha({{41, core::lidoUmaVez(nomesEmpresa, empresa, [&] { return core::BuscaNomeEmpresa(QString(), empresa); })},
                            {62, nota},
                            {73, cel(l, cEmissao)},
                            {84, AlinhaDireita(cel(l, cUnidades), 13)},
                            {98, AlinhaDireita(cel(l, cVolumes), 13)},
                            {112, AlinhaDireita(inteiro(numeroGrade(cel(l, cPeso))), 13)},
                            {126, AlinhaDireita(inteiro(numeroGrade(cel(l, cCubagem))), 13)},
                            {140, AlinhaDireita(cel(l, cValor), 16)}});

            // Totals of the current invoice only, reset for each row.
            double quantidade = 0, linhasNota = 0, peso = 0, cubagem = 0, valor = 0;
            for (const ItemSeparacao& item : itens.de(l)) {
                r.QuebraPagina(1);
                // n is the count of invoice lines for the product, printed in the volumes column.
                const double q = item.quantidade, n = item.volumes, p = item.peso, c = item.cubagem, v = item.valor;
                quantidade += q;
                linhasNota += n;
                peso += p;
                cubagem += c;
                valor += v;
                // A description is stored blank-padded: its blanks would push
                // the unit of measure onto the next line.
                r.ImprimeLinha({{6, item.codigo},
                                {23, core::aparaDireita(item.descricao)},
                                {79, item.unidade},
                                {84, AlinhaDireita(inteiro(q), 13)},
                                {98, AlinhaDireita(inteiro(n), 13)},
                                {112, AlinhaDireita(inteiro(p), 13)},
                                {126, AlinhaDireita(inteiro(c), 13)},
                                {140, AlinhaDireita(core::formataNumero(v, 2), 16)}});
            }
            // Reserves room for the total line and the blank line after it.
            r.QuebraPagina(2);
            r.ImprimeLinha({{23, QStringLiteral("TOTAL EM") + nota},
                            {84, AlinhaDireita(inteiro(quantidade), 13)},
                            {98, AlinhaDireita(inteiro(linhasNota), 13)},
                            {112, AlinhaDireita(inteiro(peso), 13)},
                            {126, AlinhaDireita(inteiro(cubagem), 13)},
                            {140, AlinhaDireita(core::formataNumero(valor, 2), 16)}});
            r.ImprimeLinha();
        });
    // With no rows there is no customer, so no closing receipt.
    if (primeira)
        return;
    // The last customer's receipt is its own step, with five lines reserved for its four.
    r.Passo([&] {
        r.QuebraPagina(5);
        imprimeRecibo(r, true);
    });
}

} // namespace despacho
