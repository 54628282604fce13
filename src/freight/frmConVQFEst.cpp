/*
 * Shows freight-expense statistics for a range of CT-e emission dates, companies and units in five
 * grids: overall totals, carrier groups, clients, expense types and delivery routes. MontaConsulta
 * reads the filter once, fills each grid from its statements and marks it rebuilt. AposConsulta
 * then sizes, fixes and shows only the rebuilt grids that have data, while IniciaConsulta clears
 * those marks and hides the grids. Each figure column has a hidden twin holding its sort key, and
 * clicks on the first rows of every grid but the totals one sort through one toggle shared by the
 * grids.
 */
#include "freight/frmConVQFEst.h"

#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/ModAjuG.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "freight/EstatisticasFrete.h"
#include "platform/Database.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace frete {

using namespace core;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

constexpr int kLargura = 15135;
constexpr int kAltura = 10080;

// The filters come in the order dates, company, unit, which is also the order the constructor lays
// the pairs out. The company pair keeps parEmpresa's settings except for its initial hint.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQFEst"), u("Estatísticas de Despesas de Frete"), QStringLiteral("394"), kLargura, kAltura};
    d.tela.corteNomeEmpresa = 15;
    d.itemMenu = QStringLiteral("mnuConVQFEst");
    ParFiltro empresa = parEmpresa();
    empresa.dicaInicial = QStringLiteral("Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas.");
    d.filtros = {parDatas("Emissão CTE", "txtEmissaoInicial", "txtEmissaoFinal",
                          "Informe a data de Emissão do CT-e inicial. F2 - Consulta Calendário.",
                          "Informe a data de Emissão do CT-e final. F2 - Consulta Calendário.", "EMISSÃO"),
                 empresa, parUnidade()};
    d.geraArquivo = false;
    d.focoNaGrade = false;
    d.dicaGrade = u("Consultando Estatísticas de Grupo de Transportadoras conforme parâmetros solicitados. Selecione a coluna para "
                    "ordenação. F2-Copia seleção");
    return d;
}

// A column a click sorts: a text, or a figure (right-aligned, sorted as a
// number), by its own cells or by the hidden key `chave`.
ColunaGrade ordenada(const char* titulo, bool figura, int chave = -1) {
    ColunaGrade c;
    c.titulos = {u(titulo)};
    c.alinhamento = figura ? plat::AlinhaDireitaCentro : plat::AlinhaEsquerdaCentro;
    c.chaveOrdem = chave;
    c.tipoOrdem = figura ? plat::TipoOrdem::Numero : plat::TipoOrdem::Texto;
    return c;
}
ColunaGrade texto(const char* titulo, int chave = -1) { return ordenada(titulo, false, chave); }
// This is the filler for sort-key columns: it has no title, is hidden and is never sorted itself.
// declara appends these columns after the visible figures.
ColunaGrade oculta() {
    ColunaGrade c;
    c.titulos = {QString()};
    c.oculta = true;
    c.sentido = SentidoOrdem::Nenhum;
    return c;
}
// Heading cells of hidden columns stay unwritten; sentido Nenhum marks a
// column whose click does nothing.
ColunaGrade semOrdem(ColunaGrade c) {
    c.sentido = SentidoOrdem::Nenhum;
    return c;
}

// A figure of a per-row statement: 0 when it gives no row or a null.
double figura(plat::Database& b, const QString& sql, const char* campo) {
    // Only the first row of the statement is read.
    plat::Recordset rs = b.openRecordset(sql);
    if (rs.eof())
        return 0;
    const auto v = rs.field(QString::fromLatin1(campo));
    return v.isNull() ? 0 : numeroDe(ConverteNumero(v.toDouble()));
}

// A figure of a grouped statement for a row's key: 0 when it gives no row or a null.
double figura(const FigurasPorChave& figuras, const QStringList& chave, const char* campo) {
    return figuras.figura(chave, QString::fromLatin1(campo)).value_or(0);
}

double lido(const plat::Recordset& rs, const char* campo) {
    const auto v = rs.field(QString::fromLatin1(campo));
    return v.isNull() ? 0 : ConverteValor(v.toDouble());
}

// Counts are shown with no decimals and money with two. Their hidden sort keys are written
// separately by Construcao::figuras.
QString contagem(double v) { return formataNumero(v, 0); }
QString dinheiro(double v) { return formataNumero(v, 2); }

} // namespace

frmConVQFEst::frmConVQFEst(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // Once CustomizeWindowHint is set, Qt shows only the title-bar hints named with it, so the
    // window keeps its title without the default buttons.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The layout of the design, in twips.
    const auto poe = [this](QWidget* w, int x, int y, int l, int a) {
        // A null widget is skipped rather than placed.
        if (w)
            w->setGeometry(twips(x), twips(y), twips(l), twips(a));
    };
    const struct {
        const char* ini;
        const char* fin;
        const char* rotulo;
        int x, l;
    } pares[] = {{"txtEmissaoInicial", "txtEmissaoFinal", "Emissão CTE", 120, 1095},
                 {"txtEmpresaInicial", "txtEmpresaFinal", "Empresa", 1410, 450},
                 {"txtUnidadeInicial", "txtUnidadeFinal", "Unidade", 2160, 1095}};
    // Each pair puts its initial box at y 280, its final box at y 600 and its label at y 50. The
    // label is made at least 1200 wide, even over the 450-wide company boxes.
    for (const auto& p : pares) {
        poe(filtro(u(p.ini)), p.x, 280, p.l, 285);
        poe(filtro(u(p.fin)), p.x, 600, p.l, 285);
        // Labels are matched by exact text among direct children only. A label whose text differs
        // from rotulo keeps the frame's placement.
        for (QLabel* r : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (r->text() == u(p.rotulo))
                poe(r, p.x, 50, std::max(p.l, 1200), 225);
    }
    poe(lblComentario, 90, 9150, 14955, 300);
    poe(cmdConsultar, 11685, 9550, 950, 450);
    poe(cmdLimpar, 12795, 9550, 950, 450);
    poe(cmdFim, 13920, 9550, 950, 450);
    cmdImprimir->hide();
    cmdImprimir->setEnabled(false);

    grdconsultaN = new plat::Grade;
    coloca(grdconsultaN, "grdconsultaN", 7440, 225, 7575, 720,
           u("Consultando totais para Estatísticas conforme parâmetros solicitados. F2-Copia seleção"));
    // grdconsulta is the frame's own grid and becomes the carrier-group grid; the other three
    // grids are created here.
    poe(grdconsulta, 120, 960, 14895, 2040);
    grdconsultaT = new plat::Grade;
    coloca(grdconsultaT, "grdconsultaT", 120, 3000, 14895, 2040,
           u("Consultando Estatísticas de Clientes conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção"));
    grdconsultaD = new plat::Grade;
    coloca(grdconsultaD, "grdconsultaD", 120, 5050, 14895, 2040,
           u("Consultando Estatísticas de Despesa de Frete conforme parâmetros solicitados. Selecione a coluna para ordenação. "
             "F2-Copia seleção"));
    grdconsultaR = new plat::Grade;
    coloca(grdconsultaR, "grdconsultaR", 120, 7100, 14895, 2040,
           u("Consultando Estatísticas de Rota de Entrega conforme parâmetros solicitados. Selecione a coluna para ordenação. "
             "F2-Copia seleção"));

    // Columns: number columns sort by their hidden key as numbers.
    GradeEstat& n = grades_[GradeN];
    // The totals grid has six figures and no key columns. Every column is marked unsortable, and
    // the grid gets no click handler below. primeiroNumero 0 to ultimoNumero 5 lets conclui align
    // all six widths.
    n.grade = grdconsultaN;
    for (const char* t : {"Nº Transp.", "Clientes Atend.", "Nº NF-e", "Nº CT-e", "Total Frete", "Total Despesas"})
        n.colunas.push_back(semOrdem(ordenada(t, true)));
    n.primeiroNumero = 0, n.ultimoNumero = 5, n.estica = 0, n.fixas = 0;
    // Carrier groups: CNPJ and name, then figures in columns 2 to 7 keyed by hidden columns 9 to
    // 14. Column 8, the CNPJ's sort key, receives the raw group text. The name column stretches
    // and the CNPJ column stays fixed.
    grades_[GradeG].declara(grdconsulta, {texto("CNPJ", 8), texto("Transportadora")},
                            {"Nº Transp.", "Clientes Atend.", "Nº NF-e", "Nº CT-e", "Total Frete", "Total Despesas"}, 9, 1, 1);
    // Clients and routes share montaComCubagem. Both have four text columns and figures from
    // column 4. Keys start at 10 for clients (six figures) or 11 for routes (seven figures),
    // matching 4 plus the figure count used there.
    grades_[GradeT].declara(grdconsultaT, {texto(""), texto("Cliente"), texto("UF"), texto("Município")},
                            {"Nº Transp.", "Nº NF-e", "Média Cubagem", "Nº CT-e", "Total Frete", "Total Despesas"}, 10, 3, 1);
    // Expense types: one text column, figures in columns 1 to 6 with keys in 7 to 12, no fixed
    // column, and the type column stretches.
    grades_[GradeD].declara(grdconsultaD, {texto("Tipo de Despesa")},
                            {"Nº Transp.", "Clientes Atend.", "Nº NF-e", "Nº CT-e", "Total Frete", "Total Despesas"}, 7, 0, 0);
    grades_[GradeR].declara(grdconsultaR, {texto(""), texto("Rota de Entrega"), texto("UF"), texto("Município")},
                            {"Nº Transp.", "Nº Clientes", "Nº NF-e", "Média Cubagem", "Nº CT-e", "Total Frete", "Total Despesas"}, 11, 3, 1);

    for (GradeEstat& e : grades_) {
        plat::Grade* grade = e.grade;
        aoF2(grade, [grade] { CopiaSelecaoGrade(grade); });
        // The lambda keeps the element's address, which stays valid only while grades_ does not
        // move its elements.
        if (&e != &grades_[GradeN])
            connect(grade, &plat::Grade::clique, this, [this, &e](int linha, int coluna) { clique(e, linha, coluna); });
        // Shown empty until the first query.
        grade->setRows(1);
        grade->setCols(1);
        grade->setEnabled(false);
        grade->show();
    }
    // The frame sorts its own grid on a heading click; here a click on the
    // first row sorts as well, through the screen's one toggle.
    disconnect(grdconsulta, &plat::Grade::cliqueCabecalho, nullptr, nullptr);
}

void frmConVQFEst::GradeEstat::declara(plat::Grade* g, std::vector<ColunaGrade> textos, std::initializer_list<const char*> figuras,
                                       int primeiraChave, int elastica, int fixasAEsquerda) {
    // Example: grades_[GradeG] gets two text columns and figures in columns 2 to 7 with keys 9 to
    // 14, so ultimoNumero is 7. Hidden fillers then take columns 8 to 14, so every key named has a
    // column.
    grade = g;
    colunas = std::move(textos);
    primeiroNumero = int(colunas.size());
    int chave = primeiraChave;
    for (const char* t : figuras)
        colunas.push_back(ordenada(t, true, chave++));
    ultimoNumero = int(colunas.size()) - 1;
    while (int(colunas.size()) < chave)
        colunas.push_back(oculta());
    estica = elastica;
    fixas = fixasAEsquerda;
}

// The company and unit bounds are passed as typed; the emission dates are reduced to their digits.
FiltroEstatFrete frmConVQFEst::filtroAtual() const {
    FiltroEstatFrete f;
    f.empresaIni = valor(QStringLiteral("txtEmpresaInicial"));
    f.empresaFin = valor(QStringLiteral("txtEmpresaFinal"));
    f.unidadeIni = valor(QStringLiteral("txtUnidadeInicial"));
    f.unidadeFin = valor(QStringLiteral("txtUnidadeFinal"));
    f.dataIni = digitosData(QStringLiteral("txtEmissaoInicial"));
    f.dataFin = digitosData(QStringLiteral("txtEmissaoFinal"));
    return f;
}

void frmConVQFEst::IniciaConsulta() {
    // Clearing reconstruida lets conclui skip any grid this query does not rebuild.
    for (GradeEstat& e : grades_) {
        e.reconstruida = false;
        e.grade->setEnabled(false);
        e.grade->hide();
    }
}

void frmConVQFEst::MontaConsulta() {
    // The grids are filled in this fixed order from one filter read. temDados(true) is called
    // whatever rows came back.
    const FiltroEstatFrete f = filtroAtual();
    montaTotais(f);
    montaGrupos(f);
    montaClientes(f);
    montaTipos(f);
    montaRotas(f);
    temDados(true);
}

namespace {
// A grid's filler and its data rows, built the same way for the five grids.
struct Construcao {
    // The filler starts with one heading row, so a grid with data has at least two rows; conclui
    // and clique test for that.
    Construcao(plat::Grade& g, const QFont& fonte, const std::vector<ColunaGrade>& colunas) : p(g, fonte, colunas), colunas_(colunas) {
        p.inicia({.linhasCabecalho = 1});
    }
    int nova() { return linha = p.novaLinha(); }
    void escreve(int coluna, const QString& texto, bool negrito = false, const QString& medida = QString()) {
        if (!medida.isNull())
            p.ajusta(linha, coluna, colunas_[size_t(coluna)].alinhamento, medida);
        p.escreve(linha, coluna, texto, {.negrito = negrito});
    }
    // The figures from column `primeira`, the first `contagens` as counts and
    // the rest as money, and their hidden sort keys from column `chaves`.
    void figuras(const std::vector<double>& v, int contagens, int primeira, int chaves) {
        // Example: six values with contagens 4, primeira 2 and chaves 9 write counts to columns 2
        // to 5 and money to 6 to 7. Keys go to 9 to 14, as integer keys for the counts and value
        // keys for the money.
        int i = 0;
        for (const double x : v) {
            escreve(primeira + i, i < contagens ? contagem(x) : dinheiro(x));
            escreve(chaves + i, i < contagens ? chaveInteira(x) : chaveValor(x));
            ++i;
        }
    }
    PreencheGrade p;
    const std::vector<ColunaGrade>& colunas_;
    int linha = 0;
};
} // namespace

void frmConVQFEst::montaTotais(const FiltroEstatFrete& f) {
    GradeEstat& e = grades_[GradeN];
    e.reconstruida = true;
    Construcao c(*e.grade, font(), e.colunas);
    plat::Database& b = gBancoDados();
    plat::Recordset rs = b.openRecordset(sqlTotaisFrete(f));
    // Both per-row statements run again on every row of the totals statement, with the same filter
    // each time.
    for (; !rs.eof(); rs.moveNext()) {
        const double clientes = figura(b, sqlClientesAtendidos(f), "CLIENTES");
        const double despesas = figura(b, sqlDespesasGrupo(f), "VALOR_DESPESA");
        c.nova();
        c.escreve(0, contagem(lido(rs, "TOTCNPJTRANSP")));
        c.escreve(1, contagem(clientes));
        c.escreve(2, contagem(lido(rs, "TOTNOTA")));
        c.escreve(3, contagem(lido(rs, "TOTCTE")));
        c.escreve(4, dinheiro(lido(rs, "VALOR_FRETE")));
        c.escreve(5, dinheiro(despesas));
    }
}

void frmConVQFEst::montaGrupos(const FiltroEstatFrete& f) {
    GradeEstat& e = grades_[GradeG];
    e.reconstruida = true;
    Construcao c(*e.grade, font(), e.colunas);
    plat::Database& b = gBancoDados();
    plat::Recordset rs = b.openRecordset(sqlGruposTransp(f));
    // An empty result leaves only the heading row, which conclui then skips, and the keyed figure
    // sets are never built.
    if (rs.eof())
        return;
    // The group key is a computed text, compared exactly.
    const FigurasPorChave porClientes(b, sqlClientesPorGrupo(f), 1, 1), porDespesas(b, sqlDespesasPorGrupo(f), 1, 1);
    for (; !rs.eof(); rs.moveNext()) {
        const QString grupo = rs.text(QStringLiteral("CNPJTRANSPG"));
        const double clientes = figura(porClientes, {grupo}, "CLIENTES");
        const double despesas = figura(porDespesas, {grupo}, "VALOR_DESPESA");
        const QString nome = rs.text(QStringLiteral("NOMETRANSP"));
        const std::vector<double> v = {lido(rs, "TOTCNPJTRANSP"), clientes, lido(rs, "TOTNOTA"), lido(rs, "TOTCTE"), lido(rs, "VALOR_FRETE"), despesas};
        c.nova();
        // The formatted CNPJ is displayed, while the raw group text goes to column 8, the CNPJ
        // column's sort key.
        c.escreve(0, FormataCNPJ(grupo), true, QStringLiteral("999.999.999999"));
        c.escreve(1, nome, true, aparaDireita(nome) + QStringLiteral("WWWWW"));
        c.escreve(8, grupo);
        c.figuras(v, 4, 2, 9);
    }
}

void frmConVQFEst::montaComCubagem(GradeEstat& e, const GradeComCubagem& g) {
    e.reconstruida = true;
    Construcao c(*e.grade, font(), e.colunas);
    plat::Database& b = gBancoDados();
    plat::Recordset rs = b.openRecordset(g.sql);
    if (rs.eof())
        return;
    // The volume and expense sets are keyed by as many parts as g.chave names, read in that order
    // from each row.
    const int partes = int(g.chave.size());
    const FigurasPorChave porCubagem(b, g.sqlCubagem, partes), porDespesas(b, g.sqlDespesas, partes);
    QStringList chave;
    for (; !rs.eof(); rs.moveNext()) {
        chave.clear();
        for (const char* k : g.chave)
            chave << rs.text(QLatin1String(k));
        const double cubagem = figura(porCubagem, chave, "VOLEST");
        const double despesas = figura(porDespesas, chave, "VALOR_DESPESA");
        const double notas = lido(rs, "TOTNOTA");
        // The average volume is rounded to a whole number because it is then shown and keyed as a
        // count.
        const double media = std::round(mediaCubagem(cubagem, notas));
        const QString nome = rs.text(QLatin1String(g.nome)), uf = rs.text(QStringLiteral("UF")), cidade = rs.text(QStringLiteral("CIDADE"));
        const auto [texto, medida] = g.primeira(chave);
        c.nova();
        c.escreve(0, texto, true, medida);
        c.escreve(1, nome, true, aparaDireita(nome) + g.folgaNome);
        c.escreve(2, uf, false, aparaDireita(uf));
        c.escreve(3, cidade, false, aparaDireita(cidade));
        std::vector<double> v;
        for (const char* campo : g.antes)
            v.push_back(lido(rs, campo));
        // Figure order is the antes fields, notes, average volume, CT-e count, freight, expenses.
        // The first antes + 3 are counts and the last two are money, with keys after the last
        // figure column. For clients this puts counts in 4 to 7, money in 8 to 9 and keys in 10 to
        // 15.
        v.insert(v.end(), {notas, media, lido(rs, "TOTCTE"), lido(rs, "VALOR_FRETE"), despesas});
        c.figuras(v, int(g.antes.size()) + 3, 4, 4 + int(v.size()));
    }
}

void frmConVQFEst::montaClientes(const FiltroEstatFrete& f) {
    // Clients are keyed by TIPOEMPRESA and CODIGOEMPRESA. The first column shows the two joined,
    // and its measure text has "99" appended.
    montaComCubagem(grades_[GradeT], {sqlClientesFrete(f), sqlCubagemPorCliente(f), sqlDespesasPorCliente(f), {"TIPOEMPRESA", "CODIGOEMPRESA"},
                                      [](const QStringList& k) { return std::pair{k[0] + k[1], k[0] + k[1] + QStringLiteral("99")}; },
                                      "NOMEEMPRESA", QStringLiteral("WWWWW"), {"NUMTRANSP"}});
}

void frmConVQFEst::montaRotas(const FiltroEstatFrete& f) {
    // Routes are keyed by route, UF and city. The first column shows the route alone, and the grid
    // has two antes counts, carriers and clients.
    montaComCubagem(grades_[GradeR], {sqlRotasFrete(f), sqlCubagemPorRota(f), sqlDespesasPorRota(f), {"ROTA", "UF", "CIDADE"},
                                      [](const QStringList& k) { return std::pair{k[0], aparaDireita(k[0]) + QStringLiteral("WWW")}; },
                                      "NOMEROTA", QStringLiteral("WWW"), {"NUMTRANSP", "NUMCLIENTES"}});
}

void frmConVQFEst::montaTipos(const FiltroEstatFrete& f) {
    GradeEstat& e = grades_[GradeD];
    e.reconstruida = true;
    Construcao c(*e.grade, font(), e.colunas);
    plat::Database& b = gBancoDados();
    plat::Recordset rs = b.openRecordset(sqlTiposDespesa(f));
    if (rs.eof())
        return;
    // Clients and freight are looked up by the type text alone.
    const FigurasPorChave porClientes(b, sqlClientesPorTipo(f), 1), porFrete(b, sqlTranspFretePorTipo(f), 1);
    for (; !rs.eof(); rs.moveNext()) {
        const QString tipo = rs.text(QStringLiteral("TIPODESPESA"));
        const double clientes = figura(porClientes, {tipo}, "CLIENTES");
        // Both figures only where the freight is not null.
        double transp = 0, frete = 0;
        if (const auto v = porFrete.figura({tipo}, QStringLiteral("VALOR_FRETE"))) {
            frete = *v;
            transp = figura(porFrete, {tipo}, "TOTCNPJTRANSP");
        }
        // Carriers, clients, notes and CT-e are counts; freight and VALORDESP are money. The keys
        // start at column 7.
        const std::vector<double> v = {transp, clientes, lido(rs, "TOTNOTA"), lido(rs, "TOTCTE"), frete, lido(rs, "VALORDESP")};
        c.nova();
        c.escreve(0, tipo, true, aparaDireita(tipo) + QStringLiteral("WWWWW"));
        c.figuras(v, 4, 1, 7);
    }
}

void frmConVQFEst::conclui(GradeEstat& e, int& larguraNumeros) {
    plat::Grade& g = *e.grade;
    // A grid not rebuilt by this query, or holding only its heading row, stays hidden.
    if (!e.reconstruida || g.Rows() < 2)
        return;
    // One width for the number columns of every grid of this query.
    for (int k = e.primeiroNumero; k <= e.ultimoNumero; ++k)
        larguraNumeros = std::max(larguraNumeros, g.ColWidth(k));
    // Each grid's number columns take the widest one met so far, which larguraNumeros carries from
    // grid to grid in grades_ order.
    for (int k = e.primeiroNumero; k <= e.ultimoNumero; ++k)
        g.setColWidth(k, larguraNumeros);
    int soma = 0;
    for (int k = 0; k < g.Cols(); ++k)
        if (!e.colunas[size_t(k)].oculta)
            soma += g.ColWidth(k);
    // The usable width is the grid's pixel width in twips less 400, and only the stretch column
    // changes. Example: columns summing 16000 with 14500 usable shrink a 3000-wide stretch column
    // to 1500. A 1000-wide one is left as is, because it would not stay positive.
    const int util = g.width() * plat::kTwipsPorPixel - 400;
    const int elastica = g.ColWidth(e.estica);
    if (soma < util)
        g.setColWidth(e.estica, elastica + util - soma);
    else if (soma > util && elastica - (soma - util) > 0)
        g.setColWidth(e.estica, elastica - (soma - util));
    // The heading row and the e.fixas left columns stay fixed, and the cursor starts on row 1,
    // column 0.
    g.setFixedRows(1);
    g.setFixedCols(e.fixas);
    g.setRow(1);
    g.setCol(0);
    g.setEnabled(true);
    g.show();
}

void frmConVQFEst::AposConsulta() {
    int larguraNumeros = 0;
    plat::Grade* ultima = nullptr;
    for (GradeEstat& e : grades_) {
        conclui(e, larguraNumeros);
        // The last grid visible in grades_ order receives the focus.
        if (e.grade->isVisibleTo(this))
            ultima = e.grade;
    }
    // The frame puts the focus on Consultar as the query ends; the last grid
    // shown takes it from there.
    if (ultima)
        QTimer::singleShot(0, ultima, [ultima] { ultima->setFocus(Qt::OtherFocusReason); });
}

void frmConVQFEst::LimpaExtras() {
    for (GradeEstat& e : grades_) {
        e.grade->setEnabled(false);
        e.grade->hide();
    }
}

void frmConVQFEst::clique(GradeEstat& e, int linha, int coluna) {
    plat::Grade& g = *e.grade;
    // Only clicks on rows 0 and 1 of a grid with data rows sort; other rows and out-of-range
    // columns are ignored.
    if (linha > 1 || g.Rows() < 2 || coluna < 0 || coluna >= int(e.colunas.size()))
        return;
    const ColunaGrade& c = e.colunas[size_t(coluna)];
    if (c.oculta || c.sentido == SentidoOrdem::Nenhum)
        return;
    // A column with a hidden key sorts by that key, so a figure sorts by its number and the CNPJ
    // by its raw text.
    const int chave = c.chaveOrdem >= 0 ? c.chaveOrdem : coluna;
    // Text descends first, numbers ascend first.
    const bool numero = c.tipoOrdem == plat::TipoOrdem::Numero;
    // Number columns get the toggle and text columns its negation. The toggle is shared by all
    // grids and flips after every sort, so the next click on any grid reverses the direction.
    g.ordena(chave, numero ? OrdemInvertida : !OrdemInvertida, c.tipoOrdem);
    OrdemInvertida = !OrdemInvertida;
}

} // namespace frete
