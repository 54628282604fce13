#include "queries/expedition/frmConVQAtc.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ParesConsulta.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "queries/expedition/Pontualidade.h"

#include <QLineEdit>

namespace consultaexp {

using namespace core;

namespace {

enum Par { ParEmpresa, ParUnidade, ParTipoCliente, ParCliente, ParPedido, ParTipoTransp, ParTransp, ParEmissao, ParSaida,
           ParRecebimento };

using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

constexpr int kChave = 14; // a visible column's hidden key stands 14 columns to its right
const QString kAmostraData = QStringLiteral("99/99/9999");

std::vector<ColunaGrade> colunas() {
    const auto col = [](const char* t0, const char* t1, plat::Alinhamento a, Medida m = Medida::Texto) {
        ColunaGrade c;
        c.titulos = {QString::fromUtf8(t0), QString::fromUtf8(t1)};
        c.alinhamento = a;
        c.medida = m;
        c.sentido = SentidoOrdem::Nenhum;
        return c;
    };
    // The dates widen to "99/99/9999" as they are written (MontaConsulta), so
    // that a longer heading keeps its own width.
    const auto data = [&col](const char* t1) { return col("", t1, AlinhaCentro); };
    std::vector<ColunaGrade> c = {
        col("", "", AlinhaCentro),
        col("", "", AlinhaEsquerdaCentro),
        col("", "Emp", AlinhaEsquerdaCentro),
        col("", "Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        col("", "", AlinhaCentro),
        col("", "", AlinhaEsquerdaCentro),
        col("Cliente", "Transportadora", AlinhaEsquerdaCentro),
        col("", "Pedido", AlinhaEsquerdaCentro),
        col("", "NF", AlinhaEsquerdaCentro),
        data("Emissão PV"),
        data("Entrega Prev."),
        data("Emissão NF"),
        data("Autorização"),
        data("Saída"),
        data("Recebimento"),
        col("", "OTD", AlinhaDireitaCentro),
    };
    // Columns 2 to 15 sort, always ascending, on their keys: each key starts
    // with the customer, so the groups stay whole.
    for (int k = frmConVQAtc::ColEmpresa; k < frmConVQAtc::NumVisiveis; ++k) {
        c[size_t(k)].chaveOrdem = k + kChave;
        c[size_t(k)].sentido = SentidoOrdem::Ascendente;
    }
    while (c.size() < size_t(frmConVQAtc::NumColunas)) {
        ColunaGrade o = col("", "", AlinhaEsquerdaCentro);
        o.oculta = true;
        c.push_back(o);
    }
    return c;
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQAtc"), QStringLiteral("Performance do Atendimento a Cliente"), QStringLiteral("37"),
              15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQAtc");
    ParFiltro tipoCliente = declaraPar("Tipo", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal", 1, Preenchimento::Brancos,
                                       "C", "C", "Tipo de Empresa inicial deve ser menor ou igual ao final.", true,
                                       "Informe o tipo de Empresa Inicial", "Informe o tipo de Empresa Final", "");
    tipoCliente.recusaFocoOcupado = true;
    tipoCliente.buscaParceiro = BuscaClientes;
    ParFiltro cliente = declaraPar("Empresa", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", 5, Preenchimento::Zeros,
                                   "00000", "99999", "Empresa inicial deve ser menor ou igual ao final.", true,
                                   "Informe o código inicial da Empresa. F2 - Consulta Empresas",
                                   "Informe o código final da Empresa. F2 - Consulta Empresas", "CLIENTE");
    cliente.prefixo = QStringLiteral("txtTipoEmpresaInicial");
    cliente.buscaParceiro = BuscaClientes;
    ParFiltro pedido = declaraPar("Pedido de Venda", "txtPedidoInicial", "txtPedidoFinal", 10, Preenchimento::Zeros, "",
                                  "9999999999", "Pedido inicial deve ser menor ou igual a final.", true,
                                  "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas",
                                  "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas", "PEDIDO DE VENDAS");
    pedido.tituloConsulta = QStringLiteral("Selecione um Nº de Pedido de Vendas");
    pedido.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQAtc&>(f).sqlConsultaPedidos(); };
    ParFiltro tipoTransp = parTipoOculto("txtTipoTranspInicial", "txtTipoTranspFinal", "T",
                                         "Código de transportadora inicial deve ser menor ou igual a final.",
                                         "txtCódigoTranspInicial");
    ParFiltro transp = declaraPar("Transportadora", "txtCódigoTranspInicial", "txtCódigoTranspFinal", 5, Preenchimento::Zeros,
                                  "00000", "99999", "Código de transportadora inicial deve ser menor ou igual a final.", true,
                                  "Informe o código inicial da Transportadora. F2 - Consulta Transportadoras com Confirmações",
                                  "Informe o código final da Transportadora. F2 - Consulta Transportadoras com Confirmações",
                                  "TRANSPORTADORA");
    transp.prefixo = QStringLiteral("txtTipoTranspInicial");
    transp.tituloConsulta = QStringLiteral("Selecione uma Transportadora");
    transp.sqlConsulta = [](const FrameConsulta& f) {
        return static_cast<const frmConVQAtc&>(f).sqlConsultaTransportadoras();
    };
    d.filtros = {parEmpresa(),
                 parUnidade(),
                 tipoCliente,
                 cliente,
                 pedido,
                 tipoTransp,
                 transp,
                 parDatas("Emissão NF", "txtEmissaoInicial", "txtEmissaoFinal",
                          "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO NF",
                          "Data de emissão final deve ser maior ou igual a data inicial"),
                 parDatas("Saída NF", "txtInicial", "txtFinal", "Informe a data de saída inicial. F2 - Consulta Calendário.",
                          "Informe a data de saída final. F2 - Consulta Calendário.", "SAÍDA NF",
                          "Data de saída final deve ser maior ou igual a data inicial"),
                 parDatas("Recebimento", "txtEntregaInicial", "txtEntregaFinal",
                          "Informe a data de Recebimento inicial. F2 - Consulta Calendário.",
                          "Informe a data de Recebimento final. F2 - Consulta Calendário.", "RECEBIMENTO",
                          "Data de Recebimento Final deve ser maior ou igual a data de entrega inicial")};
    d.colunas = colunas();
    d.linhasCabecalho = 2;
    d.colunaElastica = frmConVQAtc::ColNome;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando Clientes conforme parâmetros solicitados. Selecione a coluna para ordenação. "
                                 "F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 12;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

QString dataGrade(const QString& aaaammdd) {
    return aaaammdd.mid(6, 2) + QLatin1Char('/') + aaaammdd.mid(4, 2) + QLatin1Char('/') + aaaammdd.left(4);
}

} // namespace

frmConVQAtc::frmConVQAtc(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmConVQAtc::OrdenaGrade);
}

QString frmConVQAtc::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

void frmConVQAtc::OrdenaGrade(int coluna) {
    if (coluna >= ColEmpresa && coluna < NumVisiveis)
        ordenaPelaColuna(*grdconsulta, consulta().colunas, coluna);
}

QString frmConVQAtc::faixaCliente() const {
    const QString cliente = sqlConcatena(QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR"), QStringLiteral("VNDANFCD.ANFCD_CLIENTE"));
    return QStringLiteral(" AND ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral(" AND ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

QString frmConVQAtc::faixaRecebimento() const {
    QString s;
    const QString ini = digitosData(QStringLiteral("txtEntregaInicial"));
    const QString fin = digitosData(QStringLiteral("txtEntregaFinal"));
    if (!ini.isEmpty())
        s += QStringLiteral(" AND INFOENVIONF.DATA_ENTREGA >= ") + FormataDataHoraSQL(ini + QStringLiteral("000000"));
    if (!fin.isEmpty())
        s += QStringLiteral(" AND INFOENVIONF.DATA_ENTREGA <= ") + FormataDataHoraSQL(fin + QStringLiteral("235959"));
    return s + QLatin1Char(' ');
}

QString frmConVQAtc::sqlConsultaPedidos() const {
    return QStringLiteral("SELECT DISTINCT VNDANFLN.ANFLN_PEDIDO AS CODIGO, VNDANFLN.ANFLN_PRODUTO AS NOME "
                          "FROM VNDANFLN, PERMISSAOVQ WHERE VNDANFLN.ANFLN_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND VNDANFLN.ANFLN_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND VNDANFLN.ANFLN_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND VNDANFLN.ANFLN_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND VNDANFLN.ANFLN_PEDIDO <> ' ' AND VNDANFLN.ANFLN_PEDIDO <> '0000000000' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFLN.ANFLN_EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQAtc::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT InfoEnvioNF.TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM InfoEnvioNF, SUPAEMPR, PERMISSAOVQ WHERE InfoEnvioNF.EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND InfoEnvioNF.EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND InfoEnvioNF.UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND InfoEnvioNF.UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND InfoEnvioNF.TIPO_TRANSP = 'T' AND InfoEnvioNF.TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          " AND InfoEnvioNF.TRANSP = SUPAEMPR.AEMPR_CODIGO AND ") +
           condicaoAcessoEmpresa(QStringLiteral("InfoEnvioNF.EMPRESA")) + QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQAtc::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
        "INFOENVIONF.EMPRESA AS CODIGOEMPRESA, INFOENVIONF.UNIDADE AS CODIGOUNIDADE, INFOENVIONF.NUM_NOTA AS NUM_NOTA, "
        "INFOENVIONF.TIPO_TRANSP AS TIPO_TRANS, INFOENVIONF.TRANSP AS TRANSPORTADORA, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_TRANSP, INFOENVIONF.DATA_ENTREGA AS RECEBIMENTO, "
        "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAONF, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_SAIDA, "
        "VNDANFCD.ANFCD_DATA_AUTO AS DATA_AUTO, VNDANFLN.ANFLN_PEDIDO AS PEDIDO, "
        "VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAOPV, VNDAPEPC.APEPC_DATA_PREV AS DATA_PREV "
        " FROM VNDANFLN, VNDANFCD, VNDAPEPC, VNDAPECD, INFOENVIONF, SUPAEMPR, PERMISSAOVQ ");
    s += QStringLiteral("WHERE INFOENVIONF.EMPRESA >= ") + lit("txtEmpresaInicial") +
         QStringLiteral(" AND INFOENVIONF.EMPRESA <= ") + lit("txtEmpresaFinal") +
         QStringLiteral(" AND INFOENVIONF.UNIDADE >= ") + lit("txtUnidadeInicial") +
         QStringLiteral(" AND INFOENVIONF.UNIDADE <= ") + lit("txtUnidadeFinal") +
         QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP >= ") + lit("txtTipoTranspInicial") +
         QStringLiteral(" AND INFOENVIONF.TRANSP >= ") + lit("txtCódigoTranspInicial") +
         QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP <= ") + lit("txtTipoTranspFinal") +
         QStringLiteral(" AND INFOENVIONF.TRANSP <= ") + lit("txtCódigoTranspFinal");
    s += faixaRecebimento();
    s += QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO AND INFOENVIONF.TRANSP = SUPAEMPR.AEMPR_CODIGO "
                        " AND INFOENVIONF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND INFOENVIONF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                        " AND INFOENVIONF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND INFOENVIONF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), ParSaida);
    s += faixaCliente();
    s += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFCD.ANFCD_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDANFCD.ANFCD_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND VNDANFCD.ANFCD_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA "
                        " AND VNDAPEPC.APEPC_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDAPEPC.APEPC_PEDIDO = VNDANFLN.ANFLN_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDANFLN.ANFLN_LINHA_PED "
                        " AND VNDAPEPC.APEPC_PARCELA = VNDANFLN.ANFLN_ENTRE_PED "
                        " AND VNDAPECD.APECD_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND VNDAPECD.APECD_UNIDADE = VNDAPEPC.APEPC_UNIDADE "
                        " AND VNDAPECD.APECD_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND VNDAPECD.APECD_PEDIDO >= ") +
         lit("txtPedidoInicial") + QStringLiteral(" AND VNDAPECD.APECD_PEDIDO <= ") + lit("txtPedidoFinal") +
         QStringLiteral(" AND ") + condicaoAcessoEmpresa(QStringLiteral("INFOENVIONF.EMPRESA"));
    s += QStringLiteral(" GROUP BY VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, INFOENVIONF.EMPRESA, INFOENVIONF.UNIDADE, "
                        "INFOENVIONF.NUM_NOTA, INFOENVIONF.TIPO_TRANSP, INFOENVIONF.TRANSP, SUPAEMPR.AEMPR_NOME_ABREV, "
                        "INFOENVIONF.DATA_ENTREGA, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, "
                        "VNDANFCD.ANFCD_DATA_AUTO, VNDANFLN.ANFLN_PEDIDO, VNDAPECD.APECD_DATA_EMISSAO, VNDAPEPC.APEPC_DATA_PREV "
                        " ORDER BY 1, 2, 3, 4, 13, 5 ");
    return s;
}

void frmConVQAtc::MontaConsulta() {
    IniciaGrade();
    // Today, once: an undelivered receipt counts against the server's date,
    // in the grid and in its printout.
    hoje_ = ObtemDataHoraServidor().date();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    const auto chaves = [this](int l, const QString& cliente, const QStringList& sufixos) {
        for (int k = 0; k < sufixos.size(); ++k)
            Escreve(l, ColEmpresa + kChave + k, cliente + sufixos[k]);
    };
    const auto altas = [](const QString&) {
        return QStringList{QStringLiteral("ZZ"), QStringLiteral("ZZZZZZZZ"), QStringLiteral("Z"), QStringLiteral("ZZZZZ"),
                           QString(20, QLatin1Char('Z')), QString(10, QLatin1Char('Z')), QString(10, QLatin1Char('Z')),
                           QStringLiteral("99999999"), QStringLiteral("99999999"), QStringLiteral("99999999"),
                           QStringLiteral("99999999"), QStringLiteral("99999999"), QStringLiteral("99999999"),
                           QStringLiteral("99999999")};
    };
    const QStringList brancas{QString(2, ' '), QString(8, ' '), QString(1, ' '), QString(5, ' '), QString(20, ' '),
                              QString(10, ' '), QString(10, ' '), QString(8, ' '), QString(8, ' '), QString(8, ' '),
                              QString(8, ' '), QString(8, ' '), QString(8, ' '), QString(8, ' ')};
    while (!rs.eof()) {
        const QString tipo = rs.text(QStringLiteral("TIPO_CLIENTE"));
        const QString codigo = rs.text(QStringLiteral("CLIENTE"));
        const QString cliente = tipo + codigo;
        const QString nome = aparaDireita(BuscaNomeParceiro(tipo, codigo, QStringLiteral("A")));
        int l = NovaLinha();
        Escreve(l, ColTipoCliente, tipo, Negrito);
        Escreve(l, ColCliente, codigo, Negrito, -1, codigo + QStringLiteral("999"));
        Escreve(l, ColNome, nome, Negrito, -1, nome + QString(10, QLatin1Char(' ')));
        chaves(l, cliente, brancas);
        MediaPontualidade media;
        for (; !rs.eof() && rs.text(QStringLiteral("TIPO_CLIENTE")) + rs.text(QStringLiteral("CLIENTE")) == cliente;
             rs.moveNext()) {
            const QString prevista = rs.text(QStringLiteral("DATA_PREV"));
            const QString recebimento = rs.text(QStringLiteral("RECEBIMENTO"));
            const QString recebido = formataDataBanco(recebimento, QStringLiteral("yyyyMMdd"));
            const QDate dataRecebida = recebido.isEmpty() ? hoje_ : QDate::fromString(recebido, QStringLiteral("yyyyMMdd"));
            // A promise that is no date gives no count, and the fill goes on.
            const Pontualidade p = pontualidade(QDate::fromString(prevista.trimmed(), QStringLiteral("yyyyMMdd")), dataRecebida);
            l = NovaLinha();
            const QString empresa = rs.text(QStringLiteral("CODIGOEMPRESA")), unidade = rs.text(QStringLiteral("CODIGOUNIDADE"));
            const QString tipoTransp = rs.text(QStringLiteral("TIPO_TRANS")), transp = rs.text(QStringLiteral("TRANSPORTADORA"));
            const QString nomeTransp = rs.text(QStringLiteral("NOME_TRANSP"));
            const QString pedido = rs.text(QStringLiteral("PEDIDO")), nota = rs.text(QStringLiteral("NUM_NOTA"));
            const QString emissaoPv = rs.text(QStringLiteral("DATA_EMISSAOPV")), emissaoNf = rs.text(QStringLiteral("DATA_EMISSAONF"));
            const QString autorizacao = rs.text(QStringLiteral("DATA_AUTO")), saida = rs.text(QStringLiteral("DATA_SAIDA"));
            Escreve(l, ColEmpresa, empresa);
            Escreve(l, ColUnidade, unidade);
            Escreve(l, ColTipoTransp, tipoTransp);
            Escreve(l, ColTransp, transp);
            Escreve(l, ColNome, nomeTransp, Normal, -1, aparaDireita(nomeTransp));
            Escreve(l, ColPedido, pedido);
            Escreve(l, ColNota, nota);
            Escreve(l, ColEmissaoPv, dataGrade(emissaoPv), Normal, -1, kAmostraData);
            Escreve(l, ColPrevista, dataGrade(prevista), Normal, -1, kAmostraData);
            Escreve(l, ColEmissaoNf, dataGrade(emissaoNf), Normal, -1, kAmostraData);
            Escreve(l, ColAutorizacao, dataGrade(autorizacao), Normal, -1, kAmostraData);
            Escreve(l, ColSaida, dataGrade(saida), Normal, -1, kAmostraData);
            Escreve(l, ColRecebimento, recebido.isEmpty() ? QString(10, QLatin1Char(' ')) : dataGrade(recebido), Normal,
                    -1, kAmostraData);
            if (p.valida)
                Escreve(l, ColOtd, formataNumero(double(std::abs(p.dias)), 0), p.atrasada() ? Vermelho : Normal);
            chaves(l, cliente,
                   {empresa, unidade, tipoTransp, transp, nomeTransp, pedido, nota, emissaoPv, prevista, emissaoNf,
                    autorizacao, saida, recebido.isEmpty() ? QStringLiteral("00000000") : recebido,
                    p.valida ? QString::number(p.dias) : QString()});
            media.soma(p);
        }
        if (media.mostra()) {
            l = NovaLinha();
            Escreve(l, ColOtd, formataNumero(std::abs(media.media()), 2), media.atrasada() ? Vermelho : Normal);
            chaves(l, cliente, altas(cliente));
        }
        l = NovaLinha();
        chaves(l, cliente, altas(cliente));
    }
    temDados(true);
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQAtc::CabecalhoImpressao() {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("PERFORMANCE DE ATENDIMENTO AO CLIENTE");
    c.filtros = {
        {{1, resumoFiltro(ParEmpresa)},
         {25, resumoFiltro(ParUnidade)},
         {67, QStringLiteral("CLIENTE: ") + v("txtTipoEmpresaInicial") + QLatin1Char('-') + v("txtCódigoEmpresaInicial") +
                  QStringLiteral(" ATÉ ") + v("txtTipoEmpresaFinal") + QLatin1Char('-') + v("txtCódigoEmpresaFinal")},
         {109, resumoFiltro(ParPedido)}},
        {{25, resumoFiltro(ParTransp)}, {67, resumoFiltro(ParEmissao, true)}},
        {{25, resumoFiltro(ParSaida, true)}, {67, resumoFiltro(ParRecebimento, true)}},
    };
    c.titulosColunas = {
        {{1, completaBrancos(QStringLiteral("CLIENTE"), 155)}},
        {{1, QStringLiteral("          EM UNIDADE  TRANSPORTADORA                 PEDIDO     NOTA FISCAL EMISSÃO PV  "
                            "PREVISTA    EMISSÃO NF  AUTORIZAÇÃO  SAÍDA    RECEBIMENTO       OTD")}},
    };
    return c;
}

void frmConVQAtc::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    const auto cel = [&g](int l, int c) { return g.TextMatrix(l, c); };
    const auto vazia = [&cel](int l, int c) { return cel(l, c).trimmed().isEmpty(); };
    const auto data = [&cel](int l, int c) { return QDate::fromString(cel(l, c), QStringLiteral("dd/MM/yyyy")); };
    // The rule again on each row's own dates, as the grid stands after any
    // sort (a customer's rows stay together, its average after them).
    MediaPontualidade media;
    for (int l = 2; l < g.Rows(); ++l)
        r.Passo([&] {
            r.QuebraPagina(2);
            if (!vazia(l, ColCliente) && vazia(l, ColEmpresa)) {
                media = MediaPontualidade();
                r.ImprimeLinha({{1, cel(l, ColTipoCliente) + QLatin1Char('-') + cel(l, ColCliente) + QStringLiteral(" - ") +
                                        cel(l, ColNome)}});
                return;
            }
            if (vazia(l, ColEmpresa) && vazia(l, ColOtd)) {
                r.ImprimeLinha();
                return;
            }
            bool atrasada = false;
            if (vazia(l, ColEmpresa)) {
                atrasada = media.atrasada();
            } else {
                const Pontualidade p = pontualidade(data(l, ColPrevista), vazia(l, ColRecebimento) ? hoje_ : data(l, ColRecebimento));
                media.soma(p);
                atrasada = p.atrasada();
            }
            const QString transp = vazia(l, ColEmpresa) ? QString()
                                                        : cel(l, ColTipoTransp) + QLatin1Char('-') + cel(l, ColTransp) +
                                                              QStringLiteral(" - ") + cel(l, ColNome);
            r.ImprimeLinha({{11, cel(l, ColEmpresa)},
                            {14, cel(l, ColUnidade)},
                            {23, transp},
                            {54, cel(l, ColPedido)},
                            {65, cel(l, ColNota)},
                            {77, cel(l, ColEmissaoPv)},
                            {89, cel(l, ColPrevista)},
                            {101, cel(l, ColEmissaoNf)},
                            {113, cel(l, ColAutorizacao)},
                            {124, cel(l, ColSaida)},
                            {135, cel(l, ColRecebimento)},
                            {146, AlinhaDireita(otdImpresso(cel(l, ColOtd), atrasada), 10)}});
        });
}

} // namespace consultaexp
