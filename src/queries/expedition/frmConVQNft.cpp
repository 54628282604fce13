/*
 * Lists the deliveries confirmed in INFOENVIONF for a single carrier, with customer, address and
 * figures, and shows or prints each delivery's observation. The carrier is one type and code pair.
 * It is validated on Enter in each field and again through the pair's valida hook, and editing
 * either field calls desabilitaAcoes. SqlConsulta and the invoice lookup both read the two fields
 * directly. MontaConsulta fills through preencheNotas with totals under the grid. A double click
 * shows a row's observation, and with chkObservacao ticked, ComplementoImpresso prints up to three
 * 100-character lines of it under each invoice.
 */
#include "queries/expedition/frmConVQNft.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace consultaexp {

using namespace core;

namespace {

// Each value is a position in d.filtros, which lists the pairs in the same order: ParEntrega is 1,
// the delivery dates.
enum Par { ParTransp, ParEntrega, ParUf, ParMunicipio, ParEmpresa, ParUnidade, ParNota };

using plat::AlinhaCentro;
using plat::AlinhaEsquerdaCentro;

// Each delivery prints two lines; a heading click sorts text columns in the
// grid's direction, the delivery and figures through their hidden keys the
// other way.
std::vector<ColunaGrade> colunas() {
    using C = frmConVQNft;
    // The delivery's key "YYYYMMDD HHMM" orders by date and time as text: a
    // number read from it would stop at the blank and lose the time.
    ColunaGrade entrega = lidaDe(coluna("Entrega", AlinhaCentro), "DATA_ENTREGA").imprime(24);
    // The sample sets the measured width, and the format turns the stored key into a date and
    // time.
    entrega.amostra = QStringLiteral("99/99/9999 99:99");
    entrega.formato = Formato::DataHora;
    entrega.chaveOrdem = C::ColEntregaChave;
    entrega.sentido = SentidoOrdem::Inverso;
    // This order must match the class's column constants. sqlObservacao reads the key back through
    // ColEmpresa, ColUnidade and ColNota.
    std::vector<ColunaGrade> c = {
        lidaDe(coluna("Emp"), "EMPRESA").imprime(1),
        lidaDe(coluna("Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita), "UNIDADE").imprime(4),
        lidaDe(coluna("Nº NF"), "NUM_NOTA").imprime(13),
        entrega,
        lidaDe(coluna("", AlinhaCentro), "TIPO_CLIENTE"),
        lidaDe(coluna(""), "CLIENTE").imprime(41).depoisDe(C::ColTipoCliente),
        lidaDe(coluna("Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita), "NOME_CLIENTE").imprime(49),
    };
    // The 24 and 1 put the address on the second printed line, where the headings place UF at 24.
    return comEnderecoEVolumes(std::move(c), 24, 1, C::ColQtdeChave, C::NumColunas);
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d = definicaoListagem({QStringLiteral("frmConVQNft"),
                                              QStringLiteral("Confirmação de Entrega de NF por Transportadora"),
                                              QStringLiteral("36"), 15240, 9000},
                                             QStringLiteral("mnuConVQNft"));

    // One carrier: its type above its code, checked against the partners.
    ParFiltro transp = declaraPar("Transportadora", "txtTipoEmpresa", "txtCódigoEmpresa", 5, Preenchimento::Brancos, "T",
                                  "00000", "", false, "Informe o tipo da Transportadora. F2 - Consulta Empresas",
                                  "Informe o código da Transportadora. F2- Consulta Empresa ", "");
    // F2 on the pair opens the carrier search.
    transp.buscaParceiro = BuscaTransportadoras;
    // Both checks run in check mode. && stops at a failed type, so the code is not looked up under
    // an invalid type.
    transp.valida = [](FrameConsulta& f) {
        auto& t = static_cast<frmConVQNft&>(f);
        return t.ValidaTipo(kModoVerifica) && t.ValidaTransportadora(kModoVerifica);
    };
    ParFiltro empresa = parEmpresa();
    ParFiltro unidade = parUnidade();
    ParFiltro nota = parNotaSaida("Consulta Nota Fiscal com informação de entrega");
    nota.sqlConsulta = [](const frmConVQNft& f) { return f.sqlConsultaNotas(); };

    // The order here is the order of Par.
    d.filtros = {transp,
                 parDatas("Entrega", "txtInicial", "txtFinal",
                          "Informe a data de entrega inicial. F2 - Consulta Calendário.",
                          "Informe a data de entrega final. F2 - Consulta Calendário.", "ENTREGA"),
                 parUF(),
                 parMunicipio(),
                 empresa,
                 unidade,
                 nota};
    d.colunas = colunas();
    d.ordenaCabecalho = true;
    d.colunaElastica = frmConVQNft::ColNomeCliente;
    d.retornoCadeia = QStringLiteral("txtCódigoEmpresa");
    // Focus goes back to the code field that LimpaExtras empties.
    d.focoAposLimpar = QStringLiteral("txtCódigoEmpresa");
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. Selecione o registro para consultar a observação. F2-Copia seleção");
    // Three, matching the three heading lines the report prints.
    d.reservaLinhas = 3;
    return d;
}

} // namespace

// Both fields are looked up by name, so the declared names must not change.
frmConVQNft::frmConVQNft(QWidget* parent) : ListaNotas(declaracao(), ColUf, ColQtde, parent) {
    txtTipoEmpresa = filtro(QStringLiteral("txtTipoEmpresa"));
    txtCodigoEmpresa = filtro(QStringLiteral("txtCódigoEmpresa"));
    // Enter in either field runs its validator with the mode the hook supplies.
    aoEnter(txtTipoEmpresa, [this](const QString& modo) { return ValidaTipo(modo); });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    // Another carrier must be confirmed before anything is queried, printed or exported.
    for (QLineEdit* c : {txtTipoEmpresa, txtCodigoEmpresa})
        connect(c, &QLineEdit::textChanged, this, [this] { desabilitaAcoes(); });

    // The carrier's name and the observation choice beside the last pair.
    QLineEdit* ultimo = filtro(QStringLiteral("txtNFFInicial"));
    const QRect u = ultimo->geometry();
    // Converts txtNFFInicial's right edge from pixels to twips and adds 360.
    const int x = (u.right() + 1) * plat::kTwipsPorPixel + 360;
    // The label stretches to 120 twips short of the 15240 form width: with x at 6000 its width is
    // 9120.
    lblNomeEmpresa = rotulo(QString(), x, u.y() * plat::kTwipsPorPixel, 15240 - 120 - x, 315);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    // 375 twips lower: the label's 315 height plus a 60 gap.
    chkObservacao = marca("chkObservacao", QStringLiteral("Imprime Observação"), x, u.y() * plat::kTwipsPorPixel + 375,
                          2400, 315, QString());

    totais.colocaSobGrade(*this);
    // Row 0 is the heading. MostraObservacao reads the current row itself rather than using linha.
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) {
        if (linha >= 1)
            MostraObservacao();
    });
}

bool frmConVQNft::ValidaTipo(const QString& modo) {
    return ValidaTipoTransportadora(txtTipoEmpresa, txtCodigoEmpresa, txtTipoEmpresa, modo);
}

// Unlike the type check, this passes lblNomeEmpresa, whose text the printed header shows after the
// code.
bool frmConVQNft::ValidaTransportadora(const QString& modo) {
    return ValidaCodigoTransportadora(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa, modo);
}

// A date-and-time range, since DATA_ENTREGA holds both.
QString frmConVQNft::faixaEntrega() const { return faixaDataHoraSql(QStringLiteral("INFOENVIONF.DATA_ENTREGA"), ParEntrega); }

// Starts from INFOENVIONF, so only confirmed deliveries appear. The carrier is matched exactly,
// not as a range. VNDANFLN joins both the confirmation and the header, and the GROUP BY merges its
// line duplicates. ORDER BY 4 puts the deliveries in time order.
QString frmConVQNft::SqlConsulta() const {
    QString s = QStringLiteral(
        "SELECT INFOENVIONF.EMPRESA AS EMPRESA, INFOENVIONF.UNIDADE AS UNIDADE, INFOENVIONF.NUM_NOTA AS NUM_NOTA, "
        "INFOENVIONF.DATA_ENTREGA AS DATA_ENTREGA, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR "
        " FROM INFOENVIONF, VNDANFCD, VNDANFLN, SUPAEMPR, PERMISSAOVQ ");
    s += QStringLiteral("WHERE ") + faixaEmpresaUnidadeSql(QStringLiteral("INFOENVIONF.")) +
         QStringLiteral(" AND INFOENVIONF.TIPO_NOTA = 'S' AND INFOENVIONF.NUM_NOTA >= ") + literal("txtNFFInicial") +
         QStringLiteral(" AND INFOENVIONF.NUM_NOTA <= ") + literal("txtNFFFinal") +
         QStringLiteral(" AND INFOENVIONF.TIPO_TRANSP = ") + literalTexto(txtTipoEmpresa->text()) +
         QStringLiteral(" AND INFOENVIONF.TRANSP = ") + literalTexto(txtCodigoEmpresa->text());
    s += faixaEntrega();
    s += QStringLiteral(" AND INFOENVIONF.EMPRESA = VNDANFLN.ANFLN_EMPRESA AND INFOENVIONF.UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND INFOENVIONF.TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND INFOENVIONF.NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA "
                        " AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
                        " AND VNDANFCD.ANFCD_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFCD.ANFCD_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                        " AND VNDANFCD.ANFCD_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA "
                        " AND VNDANFCD.ANFCD_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA AND ") +
         condicaoAcessoEmpresa(QStringLiteral("INFOENVIONF.EMPRESA")) +
         QStringLiteral(" GROUP BY INFOENVIONF.EMPRESA, INFOENVIONF.UNIDADE, INFOENVIONF.NUM_NOTA, INFOENVIONF.DATA_ENTREGA, "
                        "VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDANFCD.ANFCD_END_ENTR "
                        " ORDER BY 4, 1, 2, 3 ");
    return s;
}

// The lookup is limited to the carrier in the fields, and lists the latest deliveries first.
QString frmConVQNft::sqlConsultaNotas() const {
    return QStringLiteral("SELECT INFOENVIONF.NUM_NOTA AS CODIGO, INFOENVIONF.DATA_ENTREGA AS NOME FROM INFOENVIONF, PERMISSAOVQ "
                          "WHERE ") +
           faixaEmpresaUnidadeSql(QStringLiteral("INFOENVIONF.")) + QStringLiteral(" AND INFOENVIONF.TIPO_NOTA = 'S' AND INFOENVIONF.TIPO_TRANSP = ") +
           literalTexto(txtTipoEmpresa->text()) + QStringLiteral(" AND INFOENVIONF.TRANSP = ") +
           literalTexto(txtCodigoEmpresa->text()) + QStringLiteral(" AND ") +
           condicaoAcessoEmpresa(QStringLiteral("INFOENVIONF.EMPRESA")) + QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

// No row callback here: every column is bound to a field or filled by ListaNotas.
void frmConVQNft::MontaConsulta() {
    preencheNotas(SqlConsulta(), totais);
}

// The observation box is unticked, so after Limpar nothing prints observations until it is ticked
// again.
void frmConVQNft::LimpaExtras() {
    // The opening "00000" is a code; after Limpar the carrier is asked for.
    txtCodigoEmpresa->clear();
    lblNomeEmpresa->clear();
    chkObservacao->setChecked(false);
}

// When more than one row matches, observacao takes the first in OBSERVACAO order.
QString frmConVQNft::sqlObservacao(int l) const {
    // The unit as the grid holds it, trailing blanks and all.
    const plat::Grade& g = *grdconsulta;
    return QStringLiteral("SELECT OBSERVACAO FROM INFOENVIONF WHERE EMPRESA = ") + literalTexto(g.TextMatrix(l, ColEmpresa)) +
           QStringLiteral(" AND UNIDADE = ") + literalTexto(g.TextMatrix(l, ColUnidade)) +
           QStringLiteral(" AND TIPO_NOTA = 'S' AND NUM_NOTA = ") + literalTexto(g.TextMatrix(l, ColNota)) +
           QStringLiteral(" ORDER BY 1 ");
}

QString frmConVQNft::observacao(int l) const {
    plat::Recordset rs = gBancoDados().openRecordset(sqlObservacao(l));
    // With no row, the result is empty and ComplementoImpresso prints nothing extra.
    return rs.eof() ? QString() : rs.text(QStringLiteral("OBSERVACAO"));
}

void frmConVQNft::MostraObservacao() {
    plat::Grade& g = *grdconsulta;
    const int l = g.Row();
    // The current row may be the heading or lie past the end after the grid shrank.
    if (l < 1 || l >= g.Rows())
        return;
    // A row with a blank key cell has no invoice to look up.
    for (int c : {ColEmpresa, ColUnidade, ColNota})
        if (g.TextMatrix(l, c).trimmed().isEmpty())
            return;
    // Shows the query and its title through MostraTexto.
    MostraTexto(QStringLiteral("Consulte a Observação da Entrega"), sqlObservacao(l));
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQNft::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("CONFIRMAÇÃO DE ENTREGA DE NF POR TRANSPORTADORA");
    c.filtros = {
        {{1, QStringLiteral("TRANSPORTADORA: ") + txtCodigoEmpresa->text() + QLatin1Char(' ') + lblNomeEmpresa->text()},
         {89, resumoFiltro(ParEntrega, true)}},
        {{23, resumoFiltro(ParEmpresa)}, {50, resumoFiltro(ParUnidade)}, {89, resumoFiltro(ParNota)}},
        {{23, resumoFiltro(ParMunicipio)}, {108, resumoFiltro(ParUf)}},
    };
    // A 155-character blank line, with each label written at its 1-based column. NRO.NF goes to
    // indexes 12 to 17, and the line keeps its length.
    QString titulo(155, QLatin1Char(' '));
    for (const auto& [coluna, texto] : {std::pair{1, "EM UNIDADE"}, {13, "NRO.NF"}, {25, "ENTREGA"}, {41, "CLIENTE"},
                                        {90, "QTD. EM PRODUTOS"}, {113, "VOLUMES"}, {128, "PESO BRUTO"}, {149, "CUBAGEM"}})
        titulo.replace(coluna - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
    // OBSERVAÇÃO stands at 24, the column where ComplementoImpresso prints the observation lines.
    c.titulosColunas = {{{1, titulo}},
                        {{24, QStringLiteral("UF")}, {27, QStringLiteral("CIDADE")}, {58, QStringLiteral("BAIRRO")}},
                        {{24, QStringLiteral("OBSERVAÇÃO")}}};
    return c;
}

void frmConVQNft::ComplementoImpresso(RelatorioFrame& r, int l) {
    if (chkObservacao->isChecked()) {
        const QString obs = aparaDireita(observacao(l));
        if (!obs.isEmpty()) {
            // Up to 100 characters take 1 line, up to 200 take 2, and anything longer takes 3. A
            // 250-character text prints 100, 100 and 50 characters, and text past 300 characters
            // is not printed.
            const int linhas = obs.size() <= 100 ? 1 : obs.size() <= 200 ? 2 : 3;
            r.QuebraPagina(linhas);
            for (int k = 0; k < linhas; ++k)
                r.ImprimeLinha({{24, obs.mid(k * 100, 100)}});
        }
    }
    // Runs for every record, whether the box is ticked or not.
    r.ImprimeLinha();
}

} // namespace consultaexp
