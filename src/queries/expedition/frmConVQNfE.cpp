#include "queries/expedition/frmConVQNfE.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/FiltroEndereco.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Volumes.h"
#include "platform/Database.h"

#include <QLabel>

namespace consultaexp {

using namespace core;

namespace {

enum Par { ParEmpresa, ParUnidade, ParEmissao, ParSaida, ParTipoTransp, ParTransp, ParTipoCliente, ParCliente, ParUf,
           ParMunicipio, ParNota };

using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

// A heading click: text columns in the grid's direction, dates and figures
// through their hidden keys the other way.
ColunaGrade data(const char* titulo, int chave) {
    ColunaGrade c = coluna(titulo, AlinhaCentro);
    c.amostra = QStringLiteral("99/99/9999");
    c.chaveOrdem = chave;
    c.tipoOrdem = plat::TipoOrdem::Numero;
    c.sentido = SentidoOrdem::Inverso;
    return c;
}

ColunaGrade figura(const char* titulo, int chave) {
    ColunaGrade c = coluna(titulo, AlinhaDireitaCentro);
    c.chaveOrdem = chave;
    c.tipoOrdem = plat::TipoOrdem::Numero;
    c.sentido = SentidoOrdem::Inverso;
    return c;
}

ColunaGrade oculta() {
    ColunaGrade c;
    c.titulos = {QString()};
    c.oculta = true;
    c.sentido = SentidoOrdem::Nenhum;
    return c;
}

std::vector<ColunaGrade> colunas() {
    using C = frmConVQNfE;
    std::vector<ColunaGrade> c = {
        coluna("Emp", AlinhaEsquerdaCentro),
        coluna("Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("Nº NF", AlinhaEsquerdaCentro),
        data("Emissão", C::ColEmissaoChave),
        data("Saída", C::ColSaidaChave),
        coluna("", AlinhaCentro),
        coluna("", AlinhaEsquerdaCentro),
        coluna("Transportadora", AlinhaEsquerdaCentro),
        coluna("Placa", AlinhaEsquerdaCentro),
        coluna("UF", AlinhaEsquerdaCentro),
        coluna("Observação", AlinhaEsquerdaCentro),
        coluna("", AlinhaCentro),
        coluna("", AlinhaEsquerdaCentro),
        coluna("Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("UF", AlinhaCentro),
        coluna("Municipio", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna("Bairro", AlinhaEsquerdaCentro, Medida::AparadoDireita),
        figura("Quantidade", C::ColQtdeChave),
        figura("Volumes", C::ColVolumesChave),
        figura("Peso Bruto", C::ColPesoChave),
        figura("Cubagem", C::ColCubagemChave),
    };
    while (c.size() < size_t(C::NumColunas))
        c.push_back(oculta());
    return c;
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQNfE"), QStringLiteral("Saída da Nota Fiscal"), QStringLiteral("35"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQNfE");

    ParFiltro emissao = parDatas("Emissão", "txtEmissaoInicial", "txtEmissaoFinal",
                                 "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                                 "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO");
    // The exit date, although the hints speak of the delivery.
    ParFiltro saida = parDatas("Saída", "txtInicial", "txtFinal", "Informe a data de entrega inicial. F2 - Consulta Calendário.",
                               "Informe a data de entrega final. F2 - Consulta Calendário.", "SAÍDA");
    ParFiltro tipoTransp = parTipoOculto("txtTipoTranspInicial", "txtTipoTranspFinal", "T",
                                         "Código de transportadora inicial deve ser menor ou igual a final.",
                                         "txtCódigoTranspInicial");
    ParFiltro transp = declaraPar("Transportadora", "txtCódigoTranspInicial", "txtCódigoTranspFinal", 5,
                                  Preenchimento::Zeros, "00000", "99999",
                                  "Código de transportadora inicial deve ser menor ou igual a final.", true,
                                  "Informe o código inicial da Transportadora. F2 - Consulta Transportadoras em Notas Fiscais",
                                  "Informe o código final da Transportadora. F2 - Consulta Transportadoras em Notas Fiscais",
                                  "TRANSPORTADORA");
    transp.prefixo = QStringLiteral("txtTipoTranspInicial");
    transp.tituloConsulta = QStringLiteral("Selecione uma Transportadora");
    transp.sqlConsulta = [](const FrameConsulta& f) {
        return static_cast<const frmConVQNfE&>(f).sqlConsultaTransportadoras();
    };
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
    ParFiltro nota = declaraPar("Nº Nota Fiscal", "txtNFFInicial", "txtNFFFinal", 10, Preenchimento::Zeros, "",
                                "9999999999", "Nota Fiscal inicial deve ser menor ou igual a final.", true,
                                "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Nota Fiscal",
                                "Informe o Nº da Nota Fiscal Final. F2 - Consulta Nota Fiscal", "NOTA FISCAL");
    nota.tituloConsulta = QStringLiteral("Selecione um Nº de Nota Fiscal");
    nota.sqlConsulta = [](const FrameConsulta& f) { return static_cast<const frmConVQNfE&>(f).sqlConsultaNotas(); };

    d.filtros = {parEmpresa(), parUnidade(), emissao, saida, tipoTransp, transp, tipoCliente, cliente, parUF(),
                 parMunicipio(), nota};
    d.colunas = colunas();
    d.colunasFixas = 3;
    d.ordenaCabecalho = true;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 12;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

QString dataGrade(const QString& aaaammdd) {
    return aaaammdd.mid(6, 2) + QLatin1Char('/') + aaaammdd.mid(4, 2) + QLatin1Char('/') + aaaammdd.left(4);
}

QString chave(double v, int decimais) { return formataNumero(v, decimais).remove(QLatin1Char('.')); }

} // namespace

frmConVQNfE::frmConVQNfE(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The totals take a row under the grid.
    const QRect g = grdconsulta->geometry();
    grdconsulta->setGeometry(g.adjusted(0, 0, 0, -twips(420)));
    totais.coloca(*this, g.x() * plat::kTwipsPorPixel + 6000, (g.bottom() + 1) * plat::kTwipsPorPixel - 390);
}

QString frmConVQNfE::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

QString frmConVQNfE::faixaCliente() const {
    const QString cliente = sqlConcatena(QStringLiteral("SUPAEMPR.AEMPR_TIPO"), QStringLiteral("SUPAEMPR.AEMPR_CODIGO"));
    return QStringLiteral(" AND ") + cliente + QStringLiteral(" >= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaInicial")) + valor(QStringLiteral("txtCódigoEmpresaInicial"))) +
           QStringLiteral(" AND ") + cliente + QStringLiteral(" <= ") +
           literalTexto(valor(QStringLiteral("txtTipoEmpresaFinal")) + valor(QStringLiteral("txtCódigoEmpresaFinal"))) +
           QLatin1Char(' ');
}

namespace {
const QString kSemConfirmacao = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM INFOENVIONF WHERE INFOENVIONF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    " AND INFOENVIONF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND INFOENVIONF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    " AND INFOENVIONF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");
}

QString frmConVQNfE::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_ENTREGA, "
        "VNDANFCD.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
        "VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
        "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
        "VNDANFCD.ANFCD_OBS_TRNS AS OBS_TRANSP "
        " FROM VNDANFCD, VNDANFLN, SUPAEMPR, PERMISSAOVQ ");
    s += QStringLiteral("WHERE VNDANFCD.ANFCD_EMPRESA >= ") + lit("txtEmpresaInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_NUM_NOTA >= ") + lit("txtNFFInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_NUM_NOTA <= ") + lit("txtNFFFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND VNDANFCD.ANFCD_DATA_ENT_SAI <> '00000000' ");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), ParSaida);
    s += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= ") + lit("txtTipoTranspInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP >= ") + lit("txtCódigoTranspInicial") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP <= ") + lit("txtTipoTranspFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP <= ") + lit("txtCódigoTranspFinal") +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO ");
    s += faixaCliente();
    s += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = VNDANFLN.ANFLN_EMPRESA "
                        " AND VNDANFCD.ANFCD_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDANFCD.ANFCD_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA "
                        " AND VNDANFCD.ANFCD_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA AND ") +
         condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"));
    s += kSemConfirmacao;
    s += QStringLiteral(" GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, "
                        "VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, VNDANFCD.ANFCD_TIPO_TRANSP, "
                        "VNDANFCD.ANFCD_TRANSP, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, "
                        "SUPAEMPR.AEMPR_NOME_ABREV, VNDANFCD.ANFCD_END_ENTR, VNDANFCD.ANFCD_OBS_TRNS "
                        " ORDER BY 4,1,2,3 ");
    return s;
}

QString frmConVQNfE::sqlConsultaTransportadoras() const {
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_TRANSP AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE VNDANFCD.ANFCD_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP = 'T' AND VNDANFCD.ANFCD_TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          " AND VNDANFCD.ANFCD_TRANSP = SUPAEMPR.AEMPR_CODIGO AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + kSemConfirmacao +
           QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQNfE::sqlConsultaNotas() const {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_ENT_SAI AS NOME "
                          "FROM VNDANFCD, PERMISSAOVQ WHERE VNDANFCD.ANFCD_EMPRESA >= ") +
           lit("txtEmpresaInicial") + QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
           QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
           QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
           QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' AND ") +
           condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA")) + kSemConfirmacao +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

void frmConVQNfE::IniciaConsulta() {
    totais.limpa();
    totais.zera();
}

void frmConVQNfE::MontaConsulta() {
    IniciaGrade();
    FiltroEndereco filtro(valor(QStringLiteral("txtUFInicial")), valor(QStringLiteral("txtUFFinal")),
                          valor(QStringLiteral("txtMunicipioInicial")), valor(QStringLiteral("txtMunicipioFinal")));
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    // Printing and export follow even when the address ranges leave nothing.
    temDados(true);
    const VolumesDasNotas volumesDasNotas(rs);
    for (; !rs.eof(); rs.moveNext()) {
        if (!filtro.aceita(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                           rs.text(QStringLiteral("END_ENTR"))))
            continue;
        const QString tipoTransp = rs.text(QStringLiteral("TIPO_TRANSP"));
        const QString transp = rs.text(QStringLiteral("TRANSPORTADORA"));
        const QString nomeTransp = aparaDireita(BuscaNomeParceiro(tipoTransp, transp, QStringLiteral("A")));
        const QString empresa = rs.text(QStringLiteral("EMPRESA"));
        const QString unidade = rs.text(QStringLiteral("UNIDADE"));
        const QString numero = rs.text(QStringLiteral("NUM_NOTA"));
        const VolumesNota v = volumesDasNotas.de(rs);
        totais.soma(v);
        const QString emissao = rs.text(QStringLiteral("DATA_EMISSAO"));
        const QString saida = rs.text(QStringLiteral("DATA_ENTREGA"));
        const QString obs = rs.text(QStringLiteral("OBS_TRANSP"));
        const int l = NovaLinha();
        Escreve(l, ColEmpresa, empresa);
        Escreve(l, ColUnidade, unidade);
        Escreve(l, ColNota, numero);
        Escreve(l, ColEmissao, dataGrade(emissao));
        Escreve(l, ColSaida, dataGrade(saida));
        Escreve(l, ColTipoTransp, tipoTransp);
        Escreve(l, ColTransp, transp);
        Escreve(l, ColNomeTransp, nomeTransp);
        Escreve(l, ColPlaca, obs.mid(0, 8));
        Escreve(l, ColUfPlaca, obs.mid(8, 2));
        Escreve(l, ColObservacao, aparaDireita(obs.mid(10, 45)));
        Escreve(l, ColTipoCliente, rs.text(QStringLiteral("TIPO_CLIENTE")));
        Escreve(l, ColCliente, rs.text(QStringLiteral("CLIENTE")));
        Escreve(l, ColNomeCliente, rs.text(QStringLiteral("NOME_CLIENTE")));
        Escreve(l, ColUf, filtro.uf());
        Escreve(l, ColCidade, filtro.cidade());
        Escreve(l, ColBairro, filtro.bairro());
        Escreve(l, ColQtde, formataNumero(v.qtde, 0));
        Escreve(l, ColVolumes, formataNumero(v.volumes, 0));
        Escreve(l, ColPeso, formataNumero(v.pesoBruto, 3));
        Escreve(l, ColCubagem, formataNumero(v.cubagem, 3));
        Escreve(l, ColEmissaoChave, emissao);
        Escreve(l, ColSaidaChave, saida);
        Escreve(l, ColQtdeChave, chave(v.qtde, 0));
        Escreve(l, ColVolumesChave, chave(v.volumes, 0));
        Escreve(l, ColPesoChave, chave(v.pesoBruto, 3));
        Escreve(l, ColCubagemChave, chave(v.cubagem, 3));
    }
}

void frmConVQNfE::AposConsulta() { totais.mostra(); }

void frmConVQNfE::LimpaExtras() { totais.limpa(); }

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNfE::CabecalhoImpressao() {
    const auto v = [this](const char* caixa) { return valor(QString::fromUtf8(caixa)); };
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("SAÍDA DE NOTAS FISCAIS");
    c.filtros = {
        {{1, resumoFiltro(ParEmpresa)}, {38, resumoFiltro(ParUnidade)}, {77, resumoFiltro(ParEmissao, true)},
         {120, resumoFiltro(ParSaida, true)}},
        {{1, resumoFiltro(ParTransp)},
         {38, QStringLiteral("CLIENTE DE: ") + v("txtTipoEmpresaInicial") + QLatin1Char('-') + v("txtCódigoEmpresaInicial") +
                  QStringLiteral(" ATÉ ") + v("txtTipoEmpresaFinal") + QLatin1Char('-') + v("txtCódigoEmpresaFinal")},
         {77, resumoFiltro(ParNota)},
         {120, resumoFiltro(ParUf)}},
        {{1, resumoFiltro(ParMunicipio)}},
    };
    c.titulosColunas = {
        {{1, QStringLiteral("EM UNIDADE  NRO.NF     EMISSÃO    SAÍDA                                                  "
                            "QTD. EM PRODUTOS       VOLUMES        PESO BRUTO           CUBAGEM")}},
        {{1, QStringLiteral("                       TRANSPORTADORA               PLACA    UF OBSERVAÇÃO")}},
        {{1, QStringLiteral("                       CLIENTE                      UF CIDADE                         BAIRRO")}},
    };
    return c;
}

void frmConVQNfE::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    const auto cel = [&g](int l, int c) { return g.TextMatrix(l, c); };
    for (int l = 1; l < g.Rows(); ++l)
        r.Passo([&] {
            r.QuebraPagina(4);
            r.ImprimeLinha({{1, cel(l, ColEmpresa)},
                            {4, cel(l, ColUnidade)},
                            {13, cel(l, ColNota)},
                            {24, cel(l, ColEmissao)},
                            {35, cel(l, ColSaida)},
                            {93, AlinhaDireita(cel(l, ColQtde), 13)},
                            {107, AlinhaDireita(cel(l, ColVolumes), 13)},
                            {121, AlinhaDireita(cel(l, ColPeso), 17)},
                            {139, AlinhaDireita(cel(l, ColCubagem), 17)}});
            r.ImprimeLinha({{24, cel(l, ColTipoTransp) + QLatin1Char('-') + cel(l, ColTransp)},
                            {32, cel(l, ColNomeTransp)},
                            {53, cel(l, ColPlaca)},
                            {62, cel(l, ColUfPlaca)},
                            {65, cel(l, ColObservacao)}});
            r.ImprimeLinha({{24, cel(l, ColTipoCliente) + QLatin1Char('-') + cel(l, ColCliente)},
                            {32, cel(l, ColNomeCliente)},
                            {53, cel(l, ColUf)},
                            {56, cel(l, ColCidade)},
                            {87, cel(l, ColBairro)}});
            r.ImprimeLinha();
        });
    r.Passo([&] {
        r.QuebraPagina(2);
        r.ImprimeLinha();
        r.ImprimeLinha(totais.linhaTotal());
    });
}

} // namespace consultaexp
