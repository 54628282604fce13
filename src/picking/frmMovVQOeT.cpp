#include "picking/frmMovVQOeT.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Telas.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace separacao {

namespace {

using core::ColunaGrade;
using core::ParFiltro;
using core::Preenchimento;

using core::u;

// The screen's pairs: the focus goes back to the initial box of a refused
// pair, and apostrophes stay as typed until the check.
ParFiltro par(const char* rotulo, const char* inicial, const char* final, int tamanho, Preenchimento p, const char* padraoInicial,
              const char* padraoFinal, const char* mensagem, const char* dicaInicial, const char* dicaFinal, const char* resumo) {
    ParFiltro f = core::declaraPar(rotulo, inicial, final, tamanho, p, padraoInicial, padraoFinal, mensagem, true, dicaInicial,
                                   dicaFinal, resumo);
    f.trocaApostrofosAoSair = false;
    return f;
}

std::vector<ParFiltro> filtros() {
    ParFiltro empresa = par("Empresa", "txtEmpresaInicial", "txtEmpresaFinal", 2, Preenchimento::Brancos, "00", "99",
                            "Empresa inicial deve ser menor ou igual a final.",
                            "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.",
                            "Informe o código da empresa Final. F2 - Consulta códigos de Empresas.", "EMPRESA");
    empresa.recusaFocoOcupado = true;
    empresa.tituloConsulta = QStringLiteral("Selecione um código de Empresa");
    empresa.sqlConsulta = [](const core::FrameConsulta&) { return core::sqlConsultaEmpresas(); };
    ParFiltro unidade = par("Unidade", "txtUnidadeInicial", "txtUnidadeFinal", 8, Preenchimento::Brancos, "", "ZZZZZZZZ",
                            "Unidade inicial deve ser menor ou igual a final.",
                            "Informe o código da Unidade Inicial. F2 - Consulta códigos de Unidades.",
                            "Informe o código da Unidade Final. F2 - Consulta códigos de Unidades.", "UNIDADE");
    unidade.recusaFocoOcupado = true;
    unidade.tituloConsulta = QStringLiteral("Selecione uma Unidade");
    unidade.sqlConsulta = [](const core::FrameConsulta& f) {
        return core::sqlConsultaUnidades(f.valor(QStringLiteral("txtEmpresaInicial")), f.valor(QStringLiteral("txtEmpresaFinal")));
    };
    ParFiltro emissao;
    emissao.tipo = ParFiltro::Tipo::Data;
    emissao.rotulo = QStringLiteral("Emissão");
    emissao.inicial = QStringLiteral("txtInicial");
    emissao.final = QStringLiteral("txtFinal");
    emissao.tamanho = 10;
    emissao.mensagem = QStringLiteral("Data Final deve ser maior ou igual a data inicial");
    emissao.dicaInicial = QStringLiteral("Informe a data de emissão inicial. F2 - Consulta Calendário.");
    emissao.dicaFinal = QStringLiteral("Informe a data de emissão final. F2 - Consulta Calendário.");
    emissao.resumo = QStringLiteral("EMISSÃO");
    ParFiltro tipo = par("Transportadora", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal", 1, Preenchimento::Brancos, "T", "T",
                         "Tipo de transportadora inicial deve ser menor ou igual a final.", "", "", "");
    tipo.visivel = false;
    tipo.focoRecusa = QStringLiteral("txtCódigoEmpresaInicial");
    tipo.buscaParceiro = core::BuscaTransportadoras;
    ParFiltro transp = par("Transportadora", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", 5, Preenchimento::Zeros, "00000",
                           "99999", "Código de transportadora inicial deve ser menor ou igual a final.",
                           "Informe o código inicial da Transportadora. F2 - Consulta Empresas",
                           "Informe o código final da Transportadora. F2 - Consulta Empresas", "TRANSPORTADORA");
    transp.prefixo = QStringLiteral("txtTipoEmpresaInicial");
    transp.buscaParceiro = core::BuscaTransportadoras;
    ParFiltro oe = par("Ordem de Empacotamento", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                       "Ordem de Empacotamento inicial deve ser menor ou igual a final.",
                       "Informe o Nº da Ordem de Empacotamento Inicial. F2 - Consulta Ordens de Empacotamento",
                       "Informe o Nº da Ordem de Empacotamento Final. F2 - Consulta Ordens de Empacotamento",
                       "ORDEM DE EMPACOTAMENTO");
    oe.tituloConsulta = QStringLiteral("Selecione um Nº de Ordem de Empacotamento");
    oe.sqlConsulta = [](const core::FrameConsulta& f) {
        return QStringLiteral("SELECT DISTINCT VNDAOECD.NUMERO_OE AS CODIGO, VNDAOECD.DATA_EMISSAO_OE AS NOME FROM VNDAOECD, PERMISSAOVQ "
                              "WHERE VNDAOECD.EMPRESA >= %1 AND VNDAOECD.EMPRESA <= %2 AND VNDAOECD.UNIDADE >= %3 "
                              "AND VNDAOECD.UNIDADE <= %4 AND VNDAOECD.STATUS_OE IN (' ', 'I') "
                              "AND VNDAOECD.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %5 ORDER BY 1 DESC")
            .arg(core::literalTexto(f.valor(QStringLiteral("txtEmpresaInicial"))),
                 core::literalTexto(f.valor(QStringLiteral("txtEmpresaFinal"))),
                 core::literalTexto(f.valor(QStringLiteral("txtUnidadeInicial"))),
                 core::literalTexto(f.valor(QStringLiteral("txtUnidadeFinal"))), core::literalUsuario());
    };
    ParFiltro rota = par("Rota de Entrega", "txtRotaInicial", "txtRotaFinal", 10, Preenchimento::Brancos, "", "ZZZZZZZZZZ",
                         "Rota de Entrega inicial deve ser menor ou igual a final.",
                         "Informe o código da rota de entrega Inicial. F2 - Consulta Rota de entrega",
                         "Informe o código da rota de entrega Final. F2 - Consulta Rota de entrega", "ROTA DE ENTREGA");
    rota.tituloConsulta = QStringLiteral("Selecione uma Rota de entrega");
    rota.sqlConsulta = [](const core::FrameConsulta&) {
        return QStringLiteral("SELECT AROTA_CODIGO AS CODIGO, AROTA_DESCRICAO AS NOME FROM GRLAROTA ORDER BY 1 ");
    };
    return {empresa, unidade, emissao, tipo, transp, oe, rota};
}

ColunaGrade coluna(const char* titulo, plat::Alinhamento a = plat::AlinhaEsquerdaCentro, int chave = -1,
                   plat::TipoOrdem tipo = plat::TipoOrdem::Texto) {
    ColunaGrade c;
    c.titulos = {u(titulo)};
    c.alinhamento = a;
    c.chaveOrdem = chave;
    c.tipoOrdem = tipo;
    c.medida = core::Medida::AparadoDireita;
    return c;
}

std::vector<ColunaGrade> colunas() {
    std::vector<ColunaGrade> c = {
        coluna("Emp"),
        coluna("Unidade"),
        coluna("Pedido"),
        coluna("Emissão", plat::AlinhaCentro, 16, plat::TipoOrdem::Numero),
        coluna("Rota Entr."),
        coluna("", plat::AlinhaCentro),
        coluna(""),
        coluna("Transportadora"),
        coluna("", plat::AlinhaCentro),
        coluna(""),
        coluna("Cliente"),
        coluna("Município"),
        coluna("UF"),
        coluna("Nº de Itens", plat::AlinhaDireitaCentro, 17, plat::TipoOrdem::Numero),
        coluna("Peso Est.", plat::AlinhaDireitaCentro, 18, plat::TipoOrdem::Numero),
        coluna("Volume Est.", plat::AlinhaDireitaCentro, 19, plat::TipoOrdem::Numero),
    };
    c[3].amostra = QStringLiteral("99/99/9999");
    for (int i = 16; i < 20; ++i) {
        ColunaGrade o;
        o.titulos = {QString()};
        o.oculta = true;
        o.sentido = core::SentidoOrdem::Nenhum;
        c.push_back(o);
    }
    return c;
}

core::DefinicaoConsulta definicaoLista() {
    core::DefinicaoConsulta d;
    d.tela.nome = QStringLiteral("frmMovVQOeT");
    d.tela.titulo = QStringLiteral("Altera Transportadora na Ordem de Empacotamento");
    d.tela.funcao = QStringLiteral("221");
    d.tela.larguraTwips = 15120;
    d.tela.alturaTwips = 10350;
    d.itemMenu = QStringLiteral("mnuMovVqOeT");
    d.filtros = filtros();
    d.colunas = colunas();
    d.geraArquivo = false;
    d.ordenaCabecalho = true;
    d.fimCadeia = core::FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando Ordens de Empacotamento conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação, duplo click para alterar. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 12;
    d.reservaLinhas = 3;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

QString dataTela(const QString& yyyymmdd) {
    return yyyymmdd.mid(6, 2) + QLatin1Char('/') + yyyymmdd.mid(4, 2) + QLatin1Char('/') + yyyymmdd.left(4);
}

QString semMilhar(QString t) { return t.remove(QLatin1Char('.')); }

} // namespace

frmMovVQOeT::frmMovVQOeT() : FrameConsulta(definicaoLista()) {
    const QRect r = cmdImprimir->geometry();
    cmdAltTransp = botao("cmdAltTransp", QStringLiteral("&Transfere a Transportadora"), 0, 0, 2400, 450, QString());
    cmdAltTransp->setGeometry(r.x() - core::twips(2400 + 60), r.y(), core::twips(2400), r.height());
    cmdAltTransp->setEnabled(false);
    connect(cmdAltTransp, &QPushButton::clicked, this, &frmMovVQOeT::cmdAltTransp_Click);
    aoDuploClique(grdconsulta, [this] { grdconsulta_DblClick(); });
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, [this](int c) {
        // The frame has just sorted; remembered for the queries to come.
        const auto& cols = consulta().colunas;
        if (c < 0 || c >= 16)
            return;
        ordemColuna_ = cols[size_t(c)].chaveOrdem >= 0 ? cols[size_t(c)].chaveOrdem : c;
        ordemTipo_ = cols[size_t(c)].tipoOrdem;
        ordemDescendente_ = !grdconsulta->proximaOrdemDescendente();
    });
}

bool frmMovVQOeT::ValidaParametros() {
    // An empty initial packing order counts from "0000000000".
    if (QLineEdit* oe = filtro(QStringLiteral("txtNFInicial")); oe && oe->text().trimmed().isEmpty())
        oe->setText(QStringLiteral("0000000000"));
    return FrameConsulta::ValidaParametros();
}

void frmMovVQOeT::LimpaExtras() {
    cmdAltTransp->setEnabled(false);
    ordemColuna_ = -1;
}

void frmMovVQOeT::MontaConsulta() {
    cmdAltTransp->setEnabled(false);
    IniciaGrade();
    const QString sql =
        QStringLiteral("SELECT VNDAOECD.EMPRESA AS CODIGOEMPRESA, VNDAOECD.UNIDADE AS CODIGOUNIDADE, VNDAOECD.NUMERO_OE AS PEDIDO, "
                       "VNDAOECD.DATA_EMISSAO_OE AS DATA_EMISSAO, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA, VNDAOECD.TIPO_TRANS AS TIPO_TRANS, "
                       "VNDAOECD.TRANSPORTADORA AS TRANSPORTADORA, VNDAOECD.TIPO_EMPRESA AS TIPO_CLIENTE, VNDAOECD.COD_EMPRESA AS CLIENTE, "
                       "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAOECD.END_ENTR_PEDIDO AS END_ENTR_PEDIDO, "
                       "VNDAPEIT.APEIT_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM, SUM(VNDAOEPC.QUANTIDADE_OE) AS QTDPEDIDA, "
                       "SUM(VNDAOEPC.QUANTIDADE_OE * VNDAOEPC.PESO_LIQ_ITEM) AS PESOEST, "
                       "SUM(VNDAOEPC.QUANTIDADE_OE * ENGAITCD.AITCD_VOLUME) AS VOLEST "
                       "FROM VNDAOECD, VNDAOEPC, VNDAPEIT, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ WHERE ") +
        faixaSql(QStringLiteral("VNDAOECD.EMPRESA"), 0) + QStringLiteral(" AND ") + faixaSql(QStringLiteral("VNDAOECD.UNIDADE"), 1) +
        QStringLiteral(" AND ") + faixaSql(QStringLiteral("VNDAOECD.NUMERO_OE"), 5) + faixaDataSql(QStringLiteral("VNDAOECD.DATA_EMISSAO_OE"), 2) +
        QStringLiteral(" AND VNDAOECD.TIPO_TRANS >= %1 AND VNDAOECD.TRANSPORTADORA >= %2 AND VNDAOECD.TIPO_TRANS <= %3 "
                       "AND VNDAOECD.TRANSPORTADORA <= %4 AND VNDAOECD.STATUS_OE IN (' ', 'I') "
                       "AND VNDAOECD.TIPO_EMPRESA = SUPAEMPR.AEMPR_TIPO AND VNDAOECD.COD_EMPRESA = SUPAEMPR.AEMPR_CODIGO "
                       "AND SUPAEMPR.AEMPR_TIPO = VNDAEMDF.AEMDF_TIPO AND SUPAEMPR.AEMPR_CODIGO = VNDAEMDF.AEMDF_CODIGO AND ")
            .arg(core::literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")), 1),
                 core::literalTexto(valor(QStringLiteral("txtCódigoEmpresaInicial")), 5),
                 core::literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")), 1),
                 core::literalTexto(valor(QStringLiteral("txtCódigoEmpresaFinal")), 5)) +
        faixaSql(QStringLiteral("VNDAEMDF.AEMDF_ROTA_ENTREGA"), 6) + QStringLiteral(" AND ") +
        core::condicaoAcessoEmpresa(QStringLiteral("VNDAOECD.EMPRESA")) +
        QStringLiteral(" AND VNDAOEPC.EMPRESA = VNDAOECD.EMPRESA AND VNDAOEPC.UNIDADE = VNDAOECD.UNIDADE "
                       "AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE AND VNDAPEIT.APEIT_EMPRESA = VNDAOEPC.EMPRESA "
                       "AND VNDAPEIT.APEIT_UNIDADE = VNDAOEPC.UNIDADE AND VNDAPEIT.APEIT_PEDIDO = VNDAOEPC.NUMERO_PEDIDO "
                       "AND VNDAPEIT.APEIT_LINHA = VNDAOEPC.LINHA_PEDIDO AND VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                       "GROUP BY VNDAOECD.EMPRESA, VNDAOECD.UNIDADE, VNDAOECD.NUMERO_OE, VNDAOECD.DATA_EMISSAO_OE, "
                       "VNDAEMDF.AEMDF_ROTA_ENTREGA, VNDAOECD.TIPO_TRANS, VNDAOECD.TRANSPORTADORA, VNDAOECD.TIPO_EMPRESA, "
                       "VNDAOECD.COD_EMPRESA, SUPAEMPR.AEMPR_NOME_ABREV, VNDAOECD.END_ENTR_PEDIDO, VNDAPEIT.APEIT_COD_ITEM, "
                       "ENGAITCD.AITCD_UNID_MEDIDA ORDER BY 1, 2, 3");
    registros_ = core::gBancoDados().openRecordset(sql);
    plat::Recordset& rs = registros_;
    auto t = [&rs](const char* c) { return rs.text(QString::fromLatin1(c)); };
    while (!rs.eof()) {
        const QString chave = t("CODIGOEMPRESA") + t("CODIGOUNIDADE") + t("PEDIDO") + t("END_ENTR_PEDIDO");
        const QString emissao = t("DATA_EMISSAO");
        const QStringList textos = {t("CODIGOEMPRESA"), t("CODIGOUNIDADE"), t("PEDIDO"), dataTela(emissao), t("ROTA"), t("TIPO_TRANS"),
                                    t("TRANSPORTADORA"),
                                    core::aparaDireita(core::BuscaNomeParceiro(t("TIPO_TRANS"), t("TRANSPORTADORA"), QStringLiteral("A"))),
                                    t("TIPO_CLIENTE"), t("CLIENTE"), core::aparaDireita(t("NOME_CLIENTE"))};
        core::BuscaEndereco(t("TIPO_CLIENTE"), t("CLIENTE"), t("END_ENTR_PEDIDO"));
        const QString cidade = core::gCidade, uf = core::gUf;
        double qtd = 0, peso = 0, volume = 0;
        for (; !rs.eof() && t("CODIGOEMPRESA") + t("CODIGOUNIDADE") + t("PEDIDO") + t("END_ENTR_PEDIDO") == chave; rs.moveNext()) {
            qtd += std::round(rs.field(QStringLiteral("QTDPEDIDA")).toDouble() * 1e4) / 1e4;
            peso += std::round(rs.field(QStringLiteral("PESOEST")).toDouble() * 1e4) / 1e4;
            volume += std::round(rs.field(QStringLiteral("VOLEST")).toDouble() * 1e4) / 1e4;
        }
        const int l = NovaLinha();
        for (int c = 0; c < textos.size(); ++c)
            Escreve(l, c, textos[c]);
        Escreve(l, 11, cidade);
        Escreve(l, 12, uf);
        Escreve(l, 13, core::formataNumero(qtd, 0));
        Escreve(l, 14, core::formataNumero(peso, 3));
        Escreve(l, 15, core::formataNumero(volume, 3));
        Escreve(l, 16, emissao);
        Escreve(l, 17, semMilhar(core::formataNumero(qtd, 0)));
        Escreve(l, 18, semMilhar(core::formataNumero(peso, 3)));
        Escreve(l, 19, semMilhar(core::formataNumero(volume, 3)));
        temDados(true);
    }
    if (rs.recordCount() == 0)
        NovaLinha();
    rs.moveFirst();
}

void frmMovVQOeT::AposConsulta() {
    cmdAltTransp->setEnabled(grdconsulta->Rows() > 1 && !grdconsulta->TextMatrix(1, 0).trimmed().isEmpty());
    grdconsulta->setFixedCols(grdconsulta->Rows() > 1 ? 3 : 0);
    if (ordemColuna_ >= 0 && grdconsulta->Rows() > 2)
        grdconsulta->ordena(ordemColuna_, ordemDescendente_, ordemTipo_);
}

void frmMovVQOeT::grdconsulta_DblClick() {
    const int l = grdconsulta->Row();
    if (l < 1)
        return;
    if (grdconsulta->TextMatrix(l, 0).trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Não há informações para alterar na seleção."), plat::vbExclamation);
        filtro(QStringLiteral("txtEmpresaInicial"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* filha = qobject_cast<core::TelaBase*>(core::criaTela(QStringLiteral("frmMovVQOeTDet")));
    if (!filha)
        return;
    abreFilha(filha);
    const std::pair<const char*, int> campos[] = {{"txtEmpresa", 0},     {"txtUnidade", 1},       {"txtNF", 2},
                                                   {"txtEmissão", 3},     {"txtTipoEmpresa", 5},   {"txtCódigoEmpresa", 6},
                                                   {"lblNomeEmpresa", 7}};
    for (const auto& [nome, c] : campos) {
        const QString texto = grdconsulta->TextMatrix(l, c);
        if (auto* caixa = filha->findChild<QLineEdit*>(QString::fromUtf8(nome)))
            caixa->setText(texto);
        else if (auto* r = filha->findChild<QLabel*>(QString::fromUtf8(nome)))
            r->setText(texto);
    }
    for (const char* b : {"cmdAlterar", "cmdLimpar"})
        if (auto* botao = filha->findChild<QPushButton*>(QString::fromLatin1(b)))
            botao->setEnabled(true);
    if (auto* c = filha->findChild<QLineEdit*>(QStringLiteral("txtCódigoEmpresa")))
        c->setFocus(Qt::OtherFocusReason);
}

void frmMovVQOeT::cmdAltTransp_Click() {
    if (auto* filha = qobject_cast<core::TelaBase*>(core::criaTela(QStringLiteral("frmMovVQOeTTra"))))
        abreFilha(filha);
}

core::CabecalhoRelatorio frmMovVQOeT::CabecalhoImpressao() {
    core::CabecalhoRelatorio c;
    c.titulo = QStringLiteral("ORDENS DE EMPACOTAMENTO - ALTERAÇÃO DE TRANSPORTADORA");
    c.filtros = {{{1, resumoFiltro(0)}, {25, resumoFiltro(1)}, {65, resumoFiltro(2)}, {109, resumoFiltro(4)}},
                 {{25, resumoFiltro(5)}, {109, resumoFiltro(6)}}};
    c.titulosColunas = {
        {{1, QStringLiteral("EM UNIDADE  NRO.OE     EMISSÃO    TRANSPORTADORA                                                    ROTA ENT.   "
                            "NRO. ITENS    PESO ESTIMADO VOLUME ESTIMADO")}},
        {{1, QStringLiteral("                                  CLIENTE                                                           MUNICÍPIO    "
                            "                  UF                      ")}}};
    return c;
}

void frmMovVQOeT::CorpoRelatorio(core::RelatorioFrame& r) {
    plat::Grade* g = grdconsulta;
    for (int l = 1; l < g->Rows(); ++l)
        r.Passo([&] {
            r.QuebraPagina(3);
            r.ImprimeLinha({{1, g->TextMatrix(l, 0)},
                            {4, g->TextMatrix(l, 1)},
                            {13, g->TextMatrix(l, 2)},
                            {24, g->TextMatrix(l, 3)},
                            {35, g->TextMatrix(l, 5) + QLatin1Char('-') + g->TextMatrix(l, 6) + QStringLiteral(" - ") + g->TextMatrix(l, 7)},
                            {101, g->TextMatrix(l, 4)},
                            {112, core::AlinhaDireita(g->TextMatrix(l, 13), 11)},
                            {125, core::AlinhaDireita(g->TextMatrix(l, 14), 15)},
                            {141, core::AlinhaDireita(g->TextMatrix(l, 15), 15)}});
            r.ImprimeLinha({{35, g->TextMatrix(l, 8) + QLatin1Char('-') + g->TextMatrix(l, 9) + QStringLiteral(" - ") + g->TextMatrix(l, 10)},
                            {101, g->TextMatrix(l, 11)},
                            {132, g->TextMatrix(l, 12)}});
            r.ImprimeLinha();
        });
}

} // namespace separacao
