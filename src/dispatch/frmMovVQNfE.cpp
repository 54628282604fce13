#include "dispatch/frmMovVQNfE.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/ParesConsulta.h"
#include "core/frames/SelecaoNotas.h"
#include "core/grade/Auxiliares.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Parceiros.h"
#include "dispatch/frmMovVQNfEDet.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace despacho {

namespace {

using core::u;
using plat::Grade;

// MontaGrade writes celulasNota's cells, then exit date (12), plate, UF and observation (13–15),
// items and weight (16–17), and five hidden keys (18–22). abreDetalhe and imprimeNota read cells
// 12–17 by these positions.
constexpr int kColunas = 23;

const std::vector<core::ColunaGrade>& colunasGrade() {
    // Built once, on first use, and shared by both grids.
    static const std::vector<core::ColunaGrade> c = [] {
        std::vector<core::ColunaGrade> c = core::colunasNota(18);
        c.insert(c.end(), {core::colunaDataNota(u("Saída"), 19), core::coluna(u("Placa")), core::coluna(u("UF")),
                           core::coluna(u("Observação"), plat::AlinhaEsquerdaCentro, core::Medida::AparadoDireita)});
        for (core::ColunaGrade& f : core::colunasItensPeso(20))
            c.push_back(f);
        return core::comOcultas(std::move(c), kColunas);
    }();
    return c;
}

std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal(
        "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem dados de saída",
        "Informe o Nº da Nota Fiscal Final. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem dados de saída",
        "Selecione um Nº de Nota Fiscal");
    // F2 lists every matching invoice with or without an exit date; F3, set up in the constructor,
    // lists only those still without one.
    nota.sqlConsulta = [](const frmMovVQNfE& t) { return t.sqlConsultaNotas(false); };
    return core::filtrosNotas({1100, 1150, 1000, 1300}, nota);
}

} // namespace

frmMovVQNfE::frmMovVQNfE()
    : FrameSelecao(definicaoTela("frmMovVQNfE", u("Saída da Nota Fiscal"), "25", 15135, 10080),
                   {core::kNadaASelecionarNotas, u("A data de saída das Notas Fiscais selecionadas séra excluida.\n\r")}) {
    colocaFiltros(filtrosDeclarados(), kMargem, {60, 300, 630, 300, 300});
    colocaGrades(1040, core::kDicaCandidatasNotas, core::kDicaDetalheSelecao);

    colocaBotoes({.antes = {{&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1600, "Iniciar a impressão"}},
                  .dicaTodos = "Atualiza data de saída para todas as Notas Fiscais na seleção",
                  .larguras = kBotoesEstreitos});
    ligaAcoes({cmdCancela, cmdImprimir});
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQNfE::cmdImprimir_Click);
    // Either grid opens the invoice's detail; the frame's own double-click on
    // the candidates selects nothing here (linhaCandidata).
    for (Grade* g : {grdconsulta, grdconsultaT}) {
        // Only rows below the fixed heading rows open the detail.
        connect(g, &Grade::duploClique, this, [this, g](int linha, int) {
            if (linha >= g->FixedRows())
                grdconsulta_DblClick(g);
        });
        aoF2(g, [g] { core::CopiaSelecaoGrade(g); });
    }

    // F3 over the boxes as they stand; every value quoted.
    preparaNotas(u("Selecione um Nº de Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
}

QString frmMovVQNfE::sqlConsultaNotas(bool semSaida) const {
    // Both lookups share the flag and no-delivery conditions; semSaida only adds the zero exit
    // date.
    return core::sqlConsultaNotas(*this, QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' ") + core::kSemEntregaSql +
                                             (semSaida ? QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' ") : QString()));
}

// --- Queries -------------------------------------------------------------------------

QString frmMovVQNfE::sqlNotas(bool selecao) const {
    // The candidates add the register's key.
    const bool fiscal = !selecao;
    // Only the candidates read TIPO_NF and SERIE_NF, and also group by them, because candidatos_
    // carries them into DefineSaidas.
    QString sql = QStringLiteral(" SELECT ") + core::kColunasNotaSql +
                  QStringLiteral(", VNDANFCD.ANFCD_OBS_TRNS AS OBS_TRANSP, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_ENTREGA") +
                  (fiscal ? QStringLiteral(", VNDANFCD.ANFCD_TIPO_NF AS TIPO_NF, VNDANFCD.ANFCD_SERIE_NF AS SERIE_NF") : QString()) +
                  core::kItensPesoSql + QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA = 'K' ");
    // Under the same filters, an invoice matches one grid or the other according to its exit date.
    sql += selecao ? QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI <> '00000000' ")
                   : QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' ");
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), core::kParEmissao);
    sql += core::faixaTransportadoraSql(*this);
    sql += core::kClienteNotaSql + core::kItensNotaSql + core::empresaPermitidaSql() + core::kSemEntregaSql;
    sql += core::kAgrupaNotaSql + QStringLiteral(", VNDANFCD.ANFCD_OBS_TRNS, VNDANFCD.ANFCD_DATA_ENT_SAI") +
           (fiscal ? QStringLiteral(", VNDANFCD.ANFCD_TIPO_NF, VNDANFCD.ANFCD_SERIE_NF") : QString()) + QStringLiteral(" ORDER BY 1, 2, 3 ");
    return sql;
}

QString frmMovVQNfE::sqlCandidatos() const { return sqlNotas(false); }

QString frmMovVQNfE::sqlSelecionados() const { return sqlNotas(true); }

// --- The two grids -------------------------------------------------------------------

void frmMovVQNfE::MontaGrade(bool selecao) {
    // Only a candidates fill rebuilds candidatos_, in query order; a selection fill leaves it
    // untouched.
    if (!selecao)
        candidatos_.clear();
    // One ParceirosLidos serves the whole fill and is passed to every leNota.
    core::ParceirosLidos parceiros;
    const auto linha = [this, selecao, &parceiros](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs, parceiros);
        if (!selecao)
            candidatos_.push_back({n.empresa, n.unidade, n.nota, rs.text(QStringLiteral("TIPO_NF")), rs.text(QStringLiteral("SERIE_NF"))});
        const QString saida = rs.text(QStringLiteral("DATA_ENTREGA"));
        // Padded to 55 characters, so the three slices are always 8, 2 and 45 characters long:
        // plate, UF and observation, as the detail and the printout read them.
        const QString obs = core::completaBrancos(rs.text(QStringLiteral("OBS_TRANSP")), 55);
        const double itens = core::ConverteValor(rs.text(QStringLiteral("NUMITENS")));
        const double peso = core::ConverteValor(rs.text(QStringLiteral("PESOEST")));
        const QStringList textos = core::celulasNota(n) + QStringList{core::dataBarras(saida),
                                                                      obs.left(8),
                                                                      obs.mid(8, 2),
                                                                      obs.mid(10, 45),
                                                                      core::formataNumero(itens, 0),
                                                                      core::formataNumero(peso, 3),
                                                                      n.emissao,
                                                                      saida,
                                                                      core::chaveNumero(itens, 0),
                                                                      core::chaveNumero(peso, 3),
                                                                      n.endereco};
        const int r = p.novaLinha();
        // textos must hold kColunas entries, since the loop reads textos[0] to textos[22].
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
    };
    preencheGrade(selecao ? grdconsultaT : grdconsulta, colunasGrade(), selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 17, .colunas = kColunas});
}

// --- Setting and clearing the exit date -----------------------------------------------

bool frmMovVQNfE::linhaCandidata(int) const { return false; }

QStringList frmMovVQNfE::SqlSelecionaLinha(int) { return {}; }

QStringList frmMovVQNfE::SqlSelecionaTodos() {
    // The candidates the last query read, whatever the boxes hold now; one
    // server date for all of them.
    QStringList comandos;
    if (candidatos_.empty())
        return comandos;
    // Read once, before the loop, so every statement and gravaTodos use the same date, as eight
    // digits: year, month, then day.
    dataSaida_ = core::ObtemDataHoraServidor().date().toString(QStringLiteral("yyyyMMdd"));
    for (const NotaSaida& n : candidatos_)
        comandos << sqlSaidaCabecalho(n, dataSaida_);
    return comandos;
}

// Ignores the statements and writes through DefineSaidas with candidatos_ and dataSaida_, so it
// depends on SqlSelecionaTodos having just set dataSaida_.
bool frmMovVQNfE::gravaTodos(const QStringList&) {
    // The statements name each header; its register row follows it in the
    // same transaction.
    return DefineSaidas(candidatos_, dataSaida_);
}

std::vector<NotaSaida> frmMovVQNfE::notasSelecionadas() const {
    std::vector<NotaSaida> notas;
    // Rows with a blank company cell are skipped. Type and series stay empty because the grid does
    // not hold them.
    for (int r = grdconsultaT->FixedRows(); r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 0).trimmed().isEmpty())
            notas.push_back({grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2), {}, {}});
    return notas;
}

QStringList frmMovVQNfE::SqlCancelaSelecao() {
    QStringList comandos;
    for (const NotaSaida& n : notasSelecionadas())
        comandos << sqlSaidaCabecalho(n, kSemSaida);
    return comandos;
}

bool frmMovVQNfE::gravaCancela(const QStringList&) {
    // The rows as the grid shows them now, its sort included.
    return RetiraSaidas(notasSelecionadas());
}

// --- The detail ------------------------------------------------------------------------

void frmMovVQNfE::grdconsulta_DblClick(Grade* g) {
    // A negative row opens nothing.
    const int linha = linhaComDados(g, u("Não há informações de saída da NF para alterar na seleção."));
    if (linha >= 0)
        abreDetalhe(g, linha);
}

void frmMovVQNfE::abreDetalhe(Grade* g, int linha) {
    const auto cel = [g, linha](int c) { return g->TextMatrix(linha, c); };
    auto* d = new frmMovVQNfEDet;
    core::mostraNota(*d, *g, linha);
    // Cells 12–15 hold exit date, plate, UF and observation; the date goes in as digits only.
    d->txtCadastro->setText(core::digitos(cel(12)));
    d->txtPlaca->setText(cel(13));
    d->txtUF->setText(cel(14));
    d->txtHistorico->setText(cel(15));
    // The grid does not carry the register's key: the first save needs it.
    d->LeFiscal();
    d->cmdAlterar->setEnabled(true);
    d->cmdLimpar->setEnabled(true);
    abreEmCascata(d);
    d->txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
}

void frmMovVQNfE::LimpaCampos() {
    limpaFiltros();
    candidatos_.clear();
}

// --- The printout ----------------------------------------------------------------------

core::CabecalhoRelatorio frmMovVQNfE::cabecalho() const {
    core::CabecalhoRelatorio c;
    c.titulo = u("NOTAS FISCAIS SELECIONADAS PARA SAÍDA");
    c.filtros = core::filtrosNotasImpressos(filtros(), filtros().resumo(core::kParEmissao, true));
    c.titulosColunas = core::titulosNotaImpressa(
        {{{1, u("                       SAÍDA      PLACA   UF OBSERVAÇÃO                                                                                                    ")}}});
    c.linhas = 12;
    return c;
}

void frmMovVQNfE::imprimeNota(core::RelatorioFrame& r, int l) {
    const auto cel = [this, l](int c) { return grdconsultaT->TextMatrix(l, c); };
    // Positions 24, 35, 44 and 47 print exit date, plate, UF and observation under the header's
    // captions, so changing one means changing the other. Items and weight (cells 16 and 17) print
    // after the note.
    core::imprimeNota(r, *grdconsultaT, l,
                      {.depois = core::itensPesoImpressos(cel(16), cel(17)), .meio = {{{24, cel(12)}, {35, cel(13)}, {44, cel(14)}, {47, cel(15)}}}});
}

void frmMovVQNfE::cmdImprimir_Click() {
    // The filters as the validation left them.
    imprimeGrade(telaImpressao({cmdImprimir, cmdCancela, cmdTodos, cmdConsultar}, true), QStringLiteral("mnuMovVqNfE"), grdconsultaT,
                 [this] { return cabecalho(); }, [this](core::RelatorioFrame& r, int l) { imprimeNota(r, l); });
}

} // namespace despacho
