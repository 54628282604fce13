/*
 * Lists packing orders so their carrier can be changed. The filters, grid columns and print layout
 * form a declaration handed to FrameConsulta. MontaConsulta runs one grouped query and folds its
 * item records into one grid row per packing order and delivery address. A double-click opens
 * "frmMovVQOeTDet" filled from the chosen row, the transfer button opens "frmMovVQOeTTra", and
 * Acompanhamento follows the frame's query cycle.
 */
#include "picking/frmMovVQOeT.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Parceiros.h"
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

// The order of this list matters. faixaSql and resumoFiltro address filters by position: 0
// company, 1 unit, 2 emission, 3 carrier type, 4 carrier, 5 packing order, 6 route.
std::vector<ParFiltro> filtros() {
    ParFiltro tipo = core::parTipoTransportadora();
    tipo.buscaParceiro = core::BuscaTransportadoras;
    ParFiltro oe = core::declaraPar("Ordem de Empacotamento", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "",
                                    "9999999999", "Ordem de Empacotamento inicial deve ser menor ou igual a final.", true,
                                    "Informe o Nº da Ordem de Empacotamento Inicial. F2 - Consulta Ordens de Empacotamento",
                                    "Informe o Nº da Ordem de Empacotamento Final. F2 - Consulta Ordens de Empacotamento",
                                    "ORDEM DE EMPACOTAMENTO");
    oe.tituloConsulta = QStringLiteral("Selecione um Nº de Ordem de Empacotamento");
    oe.sqlConsulta = [](const core::FrameConsulta& f) {
        // Lists packing orders in status ' ' or 'I' of companies the user may access, within the
        // frame's company and unit ranges, highest number first.
        return QStringLiteral("SELECT DISTINCT VNDAOECD.NUMERO_OE AS CODIGO, VNDAOECD.DATA_EMISSAO_OE AS NOME FROM VNDAOECD, PERMISSAOVQ "
                              "WHERE %1 AND VNDAOECD.STATUS_OE IN (' ', 'I') "
                              "AND VNDAOECD.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %2 ORDER BY 1 DESC")
            .arg(f.faixaEmpresaUnidadeSql(QStringLiteral("VNDAOECD.")), core::literalUsuario());
    };
    return {core::parEmpresa(), core::parUnidade(), core::parEmissao(), tipo, core::parTransportadora(), oe, core::parRota()};
}

// Every column measured without its trailing blanks; an order prints three
// lines, its carrier and customer each as type-code - name.
ColunaGrade coluna(const char* titulo, plat::Alinhamento a = plat::AlinhaEsquerdaCentro) {
    return core::coluna(u(titulo), a, core::Medida::AparadoDireita);
}

// A figure sorting as a number through its hidden key.
ColunaGrade figura(const char* titulo, int chave, int decimais) {
    // The column shows the formatted figure but sorts on hidden column `chave` as a number, so 10
    // sorts after 9.
    ColunaGrade c = coluna(titulo, plat::AlinhaDireitaCentro).ordenaPor(chave, plat::TipoOrdem::Numero);
    c.formato = core::Formato::Numero;
    c.decimais = decimais;
    return c;
}

// Columns 0 to 15 are visible, written by MontaConsulta, and four hidden columns 16 to 19 follow
// as sort keys: emission uses 16, and the three figures use 17, 18 and 19.
std::vector<ColunaGrade> colunas() {
    ColunaGrade emissao = coluna("Emissão", plat::AlinhaCentro).ordenaPor(16, plat::TipoOrdem::Numero).imprime(24);
    emissao.amostra = QStringLiteral("99/99/9999");
    emissao.formato = core::Formato::Data;
    // Columns 5, 6 and 7 are the carrier's type, code and name, and 8, 9 and 10 are the
    // customer's, in the same order MontaConsulta's text list uses.
    std::vector<ColunaGrade> c = {
        coluna("Emp").imprime(1),
        coluna("Unidade").imprime(4),
        coluna("Pedido").imprime(13),
        emissao,
        coluna("Rota Entr.").imprime(101),
        coluna("", plat::AlinhaCentro),
        coluna("").depoisDe(5),
        coluna("Transportadora").imprime(35).depoisDe(6, QStringLiteral(" - ")),
        coluna("", plat::AlinhaCentro),
        coluna("").depoisDe(8),
        coluna("Cliente").imprime(35, 0, 1).depoisDe(9, QStringLiteral(" - ")),
        coluna("Município").imprime(101, 0, 1),
        coluna("UF").imprime(132, 0, 1),
        figura("Nº de Itens", 17, 0).imprime(112, 11),
        figura("Peso Est.", 18, 3).imprime(125, 15),
        figura("Volume Est.", 19, 3).imprime(141, 15),
    };
    for (int i = 16; i < 20; ++i)
        c.push_back(core::colunaOculta());
    return c;
}

core::DefinicaoConsulta definicaoLista() {
    core::DefinicaoConsulta d = core::definicaoListagem(
        {QStringLiteral("frmMovVQOeT"), QStringLiteral("Altera Transportadora na Ordem de Empacotamento"), QStringLiteral("221"),
         15120, 10350},
        QStringLiteral("mnuMovVqOeT"));
    d.filtros = filtros();
    d.colunas = colunas();
    d.geraArquivo = false;
    d.ordenaCabecalho = true;
    d.fimCadeia = core::FimCadeia::Consulta;
    d.focoAposConsultaCadeia = QStringLiteral("txtInicial");
    d.dicaGrade = QStringLiteral("Consultando Ordens de Empacotamento conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação, duplo click para alterar. F2-Copia seleção");
    d.colunasFixas = 3;
    d.reservaLinhas = 3;
    d.linhasRegistro = 3;
    return d;
}

// The transfer, off while a query runs and after Limpar, on over a list of
// orders; the sort of the last heading click, applied again to each new list
// until Limpar.
class Acompanhamento : public core::ParteConsulta {
public:
    // The heading-click connection uses the frame as its context object, so it ends with the
    // frame.
    Acompanhamento(core::FrameConsulta& tela, QPushButton& transfere) : grade_(*tela.grdconsulta), transfere_(transfere) {
        QObject::connect(&grade_, &plat::Grade::cliqueCabecalho, &tela, [this, &tela](int c) {
            // The frame has just sorted; remembered for the queries to come.
            const auto& cols = tela.consulta().colunas;
            // Only visible columns are remembered. A click on "Emissão" (column 3) records key
            // column 16 and a numeric sort instead.
            if (c < 0 || c >= 16)
                return;
            coluna_ = cols[size_t(c)].chaveOrdem >= 0 ? cols[size_t(c)].chaveOrdem : c;
            tipo_ = cols[size_t(c)].tipoOrdem;
            // The grid's next direction has already moved on, so the direction just applied is its
            // opposite.
            descendente_ = !grade_.proximaOrdemDescendente();
        });
    }
    void reinicia() override { transfere_.setEnabled(false); }
    void mostra() override {
        // Row 0 is the heading. An empty result leaves one blank row, so the button needs a first
        // row with a company in column 0.
        transfere_.setEnabled(grade_.Rows() > 1 && !grade_.TextMatrix(1, 0).trimmed().isEmpty());
        // The sort needs at least two data rows, and it is applied to every new list until limpa
        // forgets it.
        if (coluna_ >= 0 && grade_.Rows() > 2)
            grade_.ordena(coluna_, descendente_, tipo_);
    }
    void limpa() override {
        transfere_.setEnabled(false);
        coluna_ = -1;
    }

private:
    plat::Grade& grade_;
    QPushButton& transfere_;
    int coluna_ = -1; // the key column; -1: none
    plat::TipoOrdem tipo_ = plat::TipoOrdem::Texto;
    bool descendente_ = false;
};

} // namespace

frmMovVQOeT::frmMovVQOeT() : FrameConsulta(definicaoLista()) {
    // Puts the transfer button just left of Imprimir, 60 apart, with the same top and height.
    const QRect r = cmdImprimir->geometry();
    cmdAltTransp = botao("cmdAltTransp", QStringLiteral("&Transfere a Transportadora"), 0, 0, 2400, 450, QString());
    cmdAltTransp->setGeometry(r.x() - core::twips(2400 + 60), r.y(), core::twips(2400), r.height());
    cmdAltTransp->setEnabled(false);
    connect(cmdAltTransp, &QPushButton::clicked, this, &frmMovVQOeT::cmdAltTransp_Click);
    aoDuploClique(grdconsulta, [this] { grdconsulta_DblClick(); });
    acompanhamento_ = std::make_unique<Acompanhamento>(*this, *cmdAltTransp);
    // The frame gets Acompanhamento by reference, and acompanhamento_ keeps it alive for the
    // screen's lifetime.
    acompanha(*acompanhamento_);
}

bool frmMovVQOeT::ValidaParametros() {
    // An empty initial packing order counts from "0000000000".
    if (QLineEdit* oe = filtro(QStringLiteral("txtNFInicial")); oe && oe->text().trimmed().isEmpty())
        oe->setText(QStringLiteral("0000000000"));
    // The frame's own checks then run on the filled value.
    return FrameConsulta::ValidaParametros();
}

void frmMovVQOeT::MontaConsulta() {
    IniciaGrade();
    // Returns one record per packing order, address and item, since APEIT_COD_ITEM and its unit
    // are grouped, sorted by company, unit and packing order. The loop below sums them back into
    // rows.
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
    // Many orders share a carrier and a delivery address.
    core::ParceirosLidos parceiros;
    while (!rs.eof()) {
        // The row key is company, unit, packing order and delivery address joined as text, and
        // consecutive records with the same key become one row.
        const QString chave = t("CODIGOEMPRESA") + t("CODIGOUNIDADE") + t("PEDIDO") + t("END_ENTR_PEDIDO");
        const QString emissao = t("DATA_EMISSAO");
        // Eleven texts for columns 0 to 10. The carrier's name is looked up by type and code, and
        // trailing blanks are cut from both names.
        const QStringList textos = {t("CODIGOEMPRESA"), t("CODIGOUNIDADE"), t("PEDIDO"), emissao, t("ROTA"), t("TIPO_TRANS"),
                                    t("TRANSPORTADORA"),
                                    core::aparaDireita(parceiros.nome(t("TIPO_TRANS"), t("TRANSPORTADORA"), QStringLiteral("A"))),
                                    t("TIPO_CLIENTE"), t("CLIENTE"), core::aparaDireita(t("NOME_CLIENTE"))};
        parceiros.endereco(t("TIPO_CLIENTE"), t("CLIENTE"), t("END_ENTR_PEDIDO"));
        // Read right after parceiros.endereco for this customer and address.
        const QString cidade = core::gCidade, uf = core::gUf;
        double qtd = 0, peso = 0, volume = 0;
        for (; !rs.eof() && t("CODIGOEMPRESA") + t("CODIGOUNIDADE") + t("PEDIDO") + t("END_ENTR_PEDIDO") == chave; rs.moveNext()) {
            // Each record's figure is rounded to four decimals before it is added, so 2.345678
            // adds 2.3457.
            qtd += std::round(rs.field(QStringLiteral("QTDPEDIDA")).toDouble() * 1e4) / 1e4;
            peso += std::round(rs.field(QStringLiteral("PESOEST")).toDouble() * 1e4) / 1e4;
            volume += std::round(rs.field(QStringLiteral("VOLEST")).toDouble() * 1e4) / 1e4;
        }
        // Municipality and state go to columns 11 and 12, and the three sums to 13 to 15, matching
        // colunas().
        const int l = NovaLinha();
        for (int c = 0; c < textos.size(); ++c)
            EscreveValor(l, c, textos[c]);
        Escreve(l, 11, cidade);
        Escreve(l, 12, uf);
        EscreveValor(l, 13, qtd);
        EscreveValor(l, 14, peso);
        EscreveValor(l, 15, volume);
        temDados(true);
    }
    // An empty result still gets one blank row, which mostra and the double-click read as having
    // nothing to change.
    if (rs.recordCount() == 0)
        NovaLinha();
    // Leaves the recordset kept in registros_ back at its first record after the loop has consumed
    // it.
    rs.moveFirst();
}

void frmMovVQOeT::grdconsulta_DblClick() {
    const int l = grdconsulta->Row();
    if (l < 1)
        return;
    // A blank first cell marks the placeholder row of an empty result.
    if (grdconsulta->TextMatrix(l, 0).trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Não há informações para alterar na seleção."), plat::vbExclamation);
        filtro(QStringLiteral("txtEmpresaInicial"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* filha = qobject_cast<core::TelaBase*>(core::criaTela(QStringLiteral("frmMovVQOeTDet")));
    if (!filha)
        return;
    abreFilha(filha);
    // Column 4, the route, is not copied. The packing order number goes to "txtNF", and the
    // carrier's name goes to the label "lblNomeEmpresa".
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
    // A child field or button not found by name is skipped.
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
    // Places filter summaries on two lines at print columns 1, 25, 65 and 109; filter 3, the
    // carrier type, is not summarised.
    c.filtros = {{{1, resumoFiltro(0)}, {25, resumoFiltro(1)}, {65, resumoFiltro(2)}, {109, resumoFiltro(4)}},
                 {{25, resumoFiltro(5)}, {109, resumoFiltro(6)}}};
    c.titulosColunas = {
        {{1, QStringLiteral("EM UNIDADE  NRO.OE     EMISSÃO    TRANSPORTADORA                                                    ROTA ENT.   "
                            "NRO. ITENS    PESO ESTIMADO VOLUME ESTIMADO")}},
        {{1, QStringLiteral("                                  CLIENTE                                                           MUNICÍPIO    "
                            "                  UF                      ")}}};
    return c;
}

} // namespace separacao
