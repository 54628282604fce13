#include "queries/expedition/frmConVQNfP.h"

#include "core/frames/ParesConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace consultaexp {

using namespace core;

namespace {

enum Par { ParEmpresa, ParUnidade, ParExpedicao, ParFamilia, ParProduto, ParLote };

using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

ColunaGrade coluna(const char* titulo, plat::Alinhamento a, Medida m = Medida::Texto, int chave = -1) {
    ColunaGrade c;
    c.titulos = {QString::fromUtf8(titulo)};
    c.alinhamento = a;
    c.medida = m;
    c.chaveOrdem = chave;
    return c;
}

ColunaGrade oculta() {
    ColunaGrade c;
    c.titulos = {QString()};
    c.oculta = true;
    c.sentido = SentidoOrdem::Nenhum;
    return c;
}

// The columns of a fill; the invoice columns keep no heading unless detailed.
std::vector<ColunaGrade> colunas(bool detalhado) {
    using C = frmConVQNfP;
    const auto nota = [detalhado](const char* titulo, plat::Alinhamento a, Medida m, int chave) {
        return coluna(detalhado ? titulo : "", a, m, chave);
    };
    ColunaGrade data = nota("Expedição", AlinhaCentro, Medida::Texto, C::ColChaveData);
    data.amostra = QStringLiteral("99/99/9999");
    ColunaGrade qtde = coluna("Quantidade", AlinhaDireitaCentro, Medida::Texto, C::ColChaveQuantidade);
    qtde.tipoOrdem = plat::TipoOrdem::Numero;
    qtde.sentido = SentidoOrdem::Inverso;
    std::vector<ColunaGrade> c = {
        coluna("Família", AlinhaEsquerdaCentro, Medida::AparadoDireita, C::ColChaveFamilia),
        coluna("Produto", AlinhaEsquerdaCentro, Medida::AparadoDireita, C::ColChaveProduto),
        coluna("Descrição", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("Lote", AlinhaEsquerdaCentro, Medida::AparadoDireita, C::ColChaveLote),
        coluna("", AlinhaCentro),
        coluna("", AlinhaEsquerdaCentro),
        coluna("Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        nota("Emp", AlinhaEsquerdaCentro, Medida::Texto, C::ColChaveEmpresa),
        nota("Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita, C::ColChaveUnidade),
        nota("Nº NF", AlinhaEsquerdaCentro, Medida::Texto, C::ColChaveNota),
        data,
        qtde,
    };
    while (c.size() < size_t(C::NumColunas))
        c.push_back(oculta());
    return c;
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQNfP"), QStringLiteral("Produtos/Lotes Expedidos"), QStringLiteral("38"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQNfP");
    ParFiltro familia = declaraPar("Família de Vendas", "txtFamiliaInicial", "txtFamiliaFinal", 10, Preenchimento::Brancos,
                                   "", "ZZZZZZZZZZ",
                                   "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                                   "Informe o Código da Família inicial. F2 - Consulta Famílias.",
                                   "Informe o Código da Família final. F2 - Consulta Famílias.", "FAMÍLIA");
    familia.tituloConsulta = QStringLiteral("Selecione uma Família");
    familia.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQNfP&>(f).sqlConsultaFamilias(); };
    ParFiltro produto = declaraPar("Produto", "txtProdutoInicial", "txtProdutoFinal", 16, Preenchimento::Brancos, "",
                                   "ZZZZZZZZZZZZZZZZ",
                                   "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                                   "Informe o Código do Produto inicial. F2 - Consulta Produtos.",
                                   "Informe o Código do Produto final. F2 - Consulta Produtos.", "PRODUTO");
    produto.tituloConsulta = QStringLiteral("Selecione um Produto");
    produto.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQNfP&>(f).sqlConsultaProdutos(); };
    ParFiltro lote = declaraPar("Lote", "txtLoteInicial", "txtLoteFinal", 15, Preenchimento::Brancos, "", "ZZZZZZZZZZZZZZZ",
                                "Lote inicial deve ser menor ou igual a final.", true,
                                "Informe o lote Inicial. F2 - Consulta lotes", "Informe o lote Final. F2 - Consulta lotes",
                                "LOTE");
    lote.tituloConsulta = QStringLiteral("Selecione um Lote");
    lote.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQNfP&>(f).sqlConsultaLotes(); };

    d.filtros = {parEmpresa(),
                 parUnidade(),
                 parDatas("Expedição", "txtEmissaoInicial", "txtEmissaoFinal",
                          "Informe a data de expedição inicial. F2 - Consulta Calendário.",
                          "Informe a data de expedição final. F2 - Consulta Calendário.", "EXPEDIÇÃO"),
                 familia,
                 produto,
                 lote};
    d.colunas = colunas(true);
    d.colunaElastica = frmConVQNfP::ColDescricao;
    d.medeTituloVazio = false;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando expedição conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 12;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

QString dataGrade(const QString& aaaammdd) {
    return aaaammdd.mid(6, 2) + QLatin1Char('/') + aaaammdd.mid(4, 2) + QLatin1Char('/') + aaaammdd.left(4);
}

} // namespace

frmConVQNfP::frmConVQNfP(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    QLineEdit* ultimo = filtro(QStringLiteral("txtLoteInicial"));
    const QRect u = ultimo->geometry();
    chkTodos = marca("chkTodos", QStringLiteral("Detalhado por Nota Fiscal"), (u.right() + 1) * plat::kTwipsPorPixel + 360,
                     u.y() * plat::kTwipsPorPixel, 2800, 315, QString());
    chkTodos->setChecked(true);
    connect(chkTodos, &QCheckBox::toggled, this, [this] {
        if (verificando_)
            return;
        // A result on screen follows the box at once.
        if (cmdImprimir->isEnabled())
            ExecutaConsulta();
        else if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus(Qt::OtherFocusReason);
    });
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmConVQNfP::OrdenaGrade);
}

QString frmConVQNfP::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

void frmConVQNfP::OrdenaGrade(int coluna) {
    // The invoice columns sort only while they are shown.
    if (coluna >= ColEmpresa && coluna <= ColData && !chkTodos->isChecked())
        return;
    ordenaPelaColuna(*grdconsulta, consulta().colunas, coluna);
}

QString frmConVQNfP::filtroMovimentos() const {
    return QStringLiteral("WHERE VNDANFTR.ANFTR_EMPRESA >= ") + lit("txtEmpresaInicial") +
           QStringLiteral(" AND VNDANFTR.ANFTR_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND VNDANFTR.ANFTR_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND VNDANFTR.ANFTR_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND VNDANFTR.ANFTR_TIPO_NOTA = 'S' ");
}

QString frmConVQNfP::sqlConsultaFamilias() const {
    return QStringLiteral("SELECT DISTINCT VNDADFIT.ADFIT_FAM_VENDA AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME "
                          "FROM VNDANFTR, VNDADFIT, GRLAFAVE, PERMISSAOVQ ") +
           filtroMovimentos() +
           QStringLiteral(" AND VNDANFTR.ANFTR_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM "
                          " AND VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQNfP::sqlConsultaProdutos() const {
    return QStringLiteral("SELECT DISTINCT ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "
                          "FROM VNDANFTR, ENGAITCD, PERMISSAOVQ ") +
           filtroMovimentos() + QStringLiteral(" AND VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQNfP::sqlConsultaLotes() const {
    return QStringLiteral("SELECT DISTINCT VNDANFTR.ANFTR_LOTE AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "
                          "FROM VNDANFTR, ENGAITCD, PERMISSAOVQ ") +
           filtroMovimentos() + QStringLiteral(" AND VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQNfP::SqlConsulta() const {
    const bool detalhado = chkTodos->isChecked();
    QString s = QStringLiteral(
        "SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, ENGAITCD.AITCD_COD_ITEM AS CODITEM, "
        "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, VNDANFTR.ANFTR_LOTE AS LOTE, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, ");
    if (detalhado)
        s += QStringLiteral("VNDANFTR.ANFTR_EMPRESA AS EMPRESA, VNDANFTR.ANFTR_UNIDADE AS UNIDADE, "
                            "VNDANFTR.ANFTR_NUM_NOTA AS NUM_NOTA, VNDANFTR.ANFTR_DATA AS DATAEXP, ");
    s += QStringLiteral("SUM(ANFTR_QTD_ESTOQUE) AS QTDEXP "
                        " FROM VNDANFTR, VNDANFCD, VNDADFIT, ENGAITCD, SUPAEMPR, PERMISSAOVQ ");
    s += filtroMovimentos();
    s += faixaDataSql(QStringLiteral("VNDANFTR.ANFTR_DATA"), ParExpedicao);
    s += QStringLiteral(" AND VNDANFTR.ANFTR_LOTE >= ") + lit("txtLoteInicial") +
         QStringLiteral(" AND VNDANFTR.ANFTR_LOTE <= ") + lit("txtLoteFinal") +
         QStringLiteral(" AND VNDANFTR.ANFTR_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                        " AND VNDANFTR.ANFTR_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                        " AND VNDANFTR.ANFTR_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                        " AND VNDANFTR.ANFTR_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
                        " AND VNDANFTR.ANFTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                        " AND ENGAITCD.AITCD_COD_ITEM >= ") +
         lit("txtProdutoInicial") + QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM <= ") + lit("txtProdutoFinal") +
         QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM AND VNDADFIT.ADFIT_FAM_VENDA >= ") +
         lit("txtFamiliaInicial") + QStringLiteral(" AND VNDADFIT.ADFIT_FAM_VENDA <= ") + lit("txtFamiliaFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO AND ") +
         condicaoAcessoEmpresa(QStringLiteral("VNDANFTR.ANFTR_EMPRESA"));
    s += QStringLiteral(" GROUP BY VNDADFIT.ADFIT_FAM_VENDA, ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                        "VNDANFTR.ANFTR_LOTE, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV ");
    if (detalhado)
        s += QStringLiteral(" , VNDANFTR.ANFTR_EMPRESA, VNDANFTR.ANFTR_UNIDADE, VNDANFTR.ANFTR_NUM_NOTA, VNDANFTR.ANFTR_DATA ");
    s += QStringLiteral(" ORDER BY 1,2,4 ");
    return s;
}

void frmConVQNfP::MontaConsulta() {
    const bool detalhado = chkTodos->isChecked();
    redefineGrade(colunas(detalhado), 1);
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString familia = rs.text(QStringLiteral("FAMILIA"));
        const QString produto = rs.text(QStringLiteral("CODITEM"));
        const QString lote = rs.text(QStringLiteral("LOTE"));
        // Goods leaving are negative movements.
        const double qtde = -numeroDe(ConverteNumero(rs.field(QStringLiteral("QTDEXP")).toDouble()));
        const int l = NovaLinha();
        Escreve(l, ColFamilia, familia);
        Escreve(l, ColProduto, produto);
        Escreve(l, ColDescricao, rs.text(QStringLiteral("DESCITEM")));
        Escreve(l, ColLote, lote);
        Escreve(l, ColTipoCliente, rs.text(QStringLiteral("TIPO_CLIENTE")));
        Escreve(l, ColCliente, rs.text(QStringLiteral("CLIENTE")));
        Escreve(l, ColNomeCliente, rs.text(QStringLiteral("NOME_CLIENTE")));
        Escreve(l, ColQuantidade, formataNumero(qtde, 0));
        Escreve(l, ColChaveFamilia, familia + produto + lote);
        Escreve(l, ColChaveProduto, produto + lote);
        Escreve(l, ColChaveLote, lote + produto + familia);
        Escreve(l, ColChaveQuantidade, formataNumero(qtde, 0).remove(QLatin1Char('.')));
        if (detalhado) {
            const QString emp = rs.text(QStringLiteral("EMPRESA")), un = rs.text(QStringLiteral("UNIDADE"));
            const QString nf = rs.text(QStringLiteral("NUM_NOTA")), data = rs.text(QStringLiteral("DATAEXP"));
            Escreve(l, ColEmpresa, emp);
            Escreve(l, ColUnidade, un);
            Escreve(l, ColNota, nf);
            Escreve(l, ColData, dataGrade(data));
            Escreve(l, ColChaveEmpresa, emp + un + nf);
            Escreve(l, ColChaveUnidade, un + emp + nf);
            Escreve(l, ColChaveNota, nf + emp + un);
            Escreve(l, ColChaveData, data + un + emp + nf);
        }
    }
    temDados(true);
}

void frmConVQNfP::LimpaExtras() {
    // Ticked without a query: its click is in check-only mode.
    verificando_ = true;
    chkTodos->setChecked(true);
    verificando_ = false;
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNfP::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PRODUTOS/LOTES EXPEDIDOS");
    c.filtros = {{{1, resumoFiltro(ParEmpresa)},
                  {24, resumoFiltro(ParUnidade)},
                  {60, resumoFiltro(ParExpedicao, true)},
                  {111, resumoFiltro(ParFamilia)}},
                 {{60, resumoFiltro(ParProduto)}, {111, resumoFiltro(ParLote)}}};
    if (chkTodos->isChecked())
        c.titulosColunas = {{{1, QStringLiteral("FAMÍLIA    PRODUTO                                             LOTE            "
                                                "CLIENTE                      EM UNIDADE  NRO.NF     EXPEDIÇÃO     QUANTIDADE")}},
                            {{1, QStringLiteral("           DESCRIÇÃO")}}};
    else
        c.titulosColunas = {{{1, QStringLiteral("FAMÍLIA    PRODUTO          DESCRIÇÃO                                          "
                                                "LOTE            CLIENTE                                           QUANTIDADE")}}};
    return c;
}

void frmConVQNfP::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    const auto cel = [&g](int l, int c) { return g.TextMatrix(l, c); };
    const bool porNota = chkTodos->isChecked();
    for (int l = 1; l < g.Rows(); ++l)
        r.Passo([&] {
            const QString cliente = cel(l, ColTipoCliente) + QLatin1Char('-') + cel(l, ColCliente);
            const QString qtde = AlinhaDireita(cel(l, ColQuantidade), 13);
            if (!porNota) {
                r.QuebraPagina(1);
                r.ImprimeLinha({{1, cel(l, ColFamilia)},
                                {12, cel(l, ColProduto)},
                                {29, cel(l, ColDescricao)},
                                {80, cel(l, ColLote)},
                                {96, cliente},
                                {104, cel(l, ColNomeCliente)},
                                {143, qtde}});
                return;
            }
            r.QuebraPagina(3);
            r.ImprimeLinha({{1, cel(l, ColFamilia)},
                            {12, cel(l, ColProduto)},
                            {64, cel(l, ColLote)},
                            {80, cliente},
                            {88, cel(l, ColNomeCliente)},
                            {109, cel(l, ColEmpresa)},
                            {112, cel(l, ColUnidade)},
                            {121, cel(l, ColNota)},
                            {132, cel(l, ColData)},
                            {143, qtde}});
            r.ImprimeLinha({{12, cel(l, ColDescricao)}});
            r.ImprimeLinha();
        });
}

} // namespace consultaexp
