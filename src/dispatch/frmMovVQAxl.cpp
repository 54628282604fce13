/*
 * Drives the screen that lists outgoing invoices whose registered NF-e XML is present, lets the
 * clerk move them into a selection kept in AuxGeraXmlNF, and runs the carrier change on that
 * selection. MontaGrade fills the candidate grid from sqlCandidatos and the selection grid from
 * sqlSelecionados. Filling the selection grid also rebuilds selecao_, which cmdAlterar_Click
 * walks, so the change works on what that grid last showed. Selecting turns candidate grid cells
 * into INSERT statements, and removing turns company, unit and number into DELETEs. Invoices
 * changed or found locked leave the selection; the rest stay and are named, and Fim empties the
 * listed selection before closing.
 */
#include "dispatch/frmMovVQAxl.h"

#include "core/servicos/Texto.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/ParesConsulta.h"
#include "core/frames/SelecaoNotas.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Parceiros.h"
#include "platform/ArquivosArmazenados.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace despacho {

namespace {

using core::u;
using plat::Grade;

// Grid width: the cells of core::celulasNota fill columns 0 to 11, then the flag (12), issue date
// (13), address (14), XML path (15) and stored file name (16), which is the layout sqlSeleciona
// reads back.
constexpr int kColunas = 17;

// The shown invoice columns plus a centred flag column, padded with hidden columns up to kColunas
// so that the path and file cells exist but stay out of sight.
std::vector<core::ColunaGrade> colunasGrade() {
    std::vector<core::ColunaGrade> c = core::colunasNota(13);
    c.push_back(core::coluna(u("Mesma Transp. na NFe"), plat::AlinhaCentro));
    return core::comOcultas(std::move(c), kColunas);
}

std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal(
        "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Informe o Nº do da Nota Fiscal Final. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Selecione um Nº de da Nota Fiscal");
    // The invoice box's own lookup passes false, so it also lists invoices already in the
    // selection, unlike the lookup prepared in the constructor.
    nota.sqlConsulta = [](const frmMovVQAxl& t) { return t.sqlConsultaNotas(false); };
    return core::filtrosNotas({1200, 1250, 1400, 1400}, nota);
}

// " AND NOT EXISTS (...)": the invoice is not in the selection.
const QString kForaDaSelecao = QStringLiteral(
    " AND NOT EXISTS (SELECT * FROM AuxGeraXmlNF WHERE AuxGeraXmlNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
    " AND AuxGeraXmlNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxGeraXmlNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
    " AND AuxGeraXmlNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");

// Errors of a file that cannot be examined: the invoice is left out.
bool erroDeArquivo(int n) {
    return n == plat::ErroChamadaInvalida || n == plat::ErroArquivoNaoEncontrado || n == 55 || n == 58 ||
           n == plat::ErroCaminhoNaoEncontrado || n == plat::ErroSemRegistroCorrente;
}

} // namespace

QString frmMovVQAxl::mensagemPuladas(const QStringList& notas) {
    return u("Notas Fiscais não alteradas, continuam na seleção: ") + notas.join(QStringLiteral(", "));
}

frmMovVQAxl::frmMovVQAxl()
    : FrameSelecao(definicaoTela("frmMovVQAxl", QStringLiteral("Altera Transportadora na NF-e"), "222"),
                   {core::kNadaASelecionarNotas, u("As NFe selecionadas serão excluidas.\n\r"), true}) {
    // The filter boxes go in before the grids and buttons are placed.
    colocaFiltros(filtrosDeclarados(), kMargem, {390, 630, 990, 100, 150});
    colocaGrades(1580, core::kDicaCandidatasNotas,
                 u("Selecione a coluna para ordenação, duplo click para excluir da seleção. F2-Copia seleção"));

    colocaBotoes({.antes = {{&cmdAlterar, "cmdAlterar", "&Alterar", 1250, "Confirmar alteração da transportadora para Notas Fiscais na seleção"},
                            {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"}},
                  .dicaTodos = "Confirmar todas as Notas Fiscais na seleção",
                  .larguras = kBotoesLargos});
    ligaAcoes({cmdCancela, cmdImprimir, cmdAlterar});
    // "&Fim" empties the listed selection before the screen closes.
    disconnect(cmdFim, &QPushButton::clicked, this, nullptr);
    connect(cmdFim, &QPushButton::clicked, this, &frmMovVQAxl::cmdFim_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQAxl::cmdAlterar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQAxl::cmdImprimir_Click);
    // A double click on the selection grid takes that row out of the selection.
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    // This lookup passes true, so invoices already in AuxGeraXmlNF are left out of it.
    preparaNotas(QStringLiteral("Selecione um Nº de da Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
}

QString frmMovVQAxl::sqlConsultaNotas(bool foraDaSelecao) const {
    // Same leave and status rules as condicoes but without the range boxes; kForaDaSelecao is
    // appended only when asked.
    return core::sqlConsultaNotas(*this, QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' ") + core::statusRomaneioSql() +
                                             core::kSemEntregaSql + (foraDaSelecao ? kForaDaSelecao : QString()));
}

// --- Queries -----------------------------------------------------------------------

namespace {

// The boxes' ranges, the permissions and the invoices still to leave and
// without delivery confirmation.
QString condicoes(const frmMovVQAxl& t) {
    return QLatin1Char(' ') + t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), core::kParEmpresa) + QStringLiteral(" AND ") +
           t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), core::kParUnidade) + QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND ") +
           t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"), core::kParNota) +
           QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' ") + core::statusRomaneioSql() +
           t.faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), core::kParEmissao) + core::faixaTransportadoraSql(t) +
           core::kClienteNotaSql + core::empresaPermitidaSql() + core::kSemEntregaSql;
}

} // namespace

QString frmMovVQAxl::sqlCandidatos() const {
    // Candidates meet every box condition and are not yet in AuxGeraXmlNF; rows come ordered by
    // the first three selected columns.
    return QStringLiteral("SELECT ") + core::kColunasNotaSql + QStringLiteral(" FROM VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE ") +
           condicoes(*this) + kForaDaSelecao + QStringLiteral(" ORDER BY 1, 2, 3");
}

QString frmMovVQAxl::sqlSelecionados() const {
    // Selected rows join their AuxGeraXmlNF record, so the path, file and flag come back as they
    // were stored at selection rather than being worked out again.
    return QStringLiteral("SELECT ") + core::kColunasNotaSql +
           QStringLiteral(", AuxGeraXmlNF.ANEXO AS ANEXO_NFF, AuxGeraXmlNF.ANEXO_ARQ AS ANEXO_NFF_ARQ, AuxGeraXmlNF.TRANSP_IGUAL AS TRANSP_IGUAL "
                          " FROM AuxGeraXmlNF, VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE ") +
           condicoes(*this) +
           QStringLiteral(" AND AuxGeraXmlNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxGeraXmlNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND AuxGeraXmlNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxGeraXmlNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
                          " ORDER BY 1, 2, 3");
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQAxl::MontaGrade(bool selecao) {
    // Built once per program run and shared by both grids.
    static const std::vector<core::ColunaGrade> colunas = colunasGrade();
    // selecao_ mirrors the selection grid, so it is emptied only when that grid is refilled and is
    // pushed to row by row below.
    if (selecao)
        selecao_.clear();
    // One read per carrier and fill: its CNPJ does not change under a fill.
    QHash<QString, QString> cnpjs;
    // Shared by every row of this fill, so each partner is read once.
    core::ParceirosLidos parceiros;
    // Nothing creates or removes an XML file under a fill.
    plat::PastasListadas pastas;
    // Returning early from this lambda drops the record: no row is added and, for the selection,
    // nothing goes into selecao_.
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs, parceiros);
        QString caminho, arquivo, flag;
        if (selecao) {
            // Selection rows reuse what was stored when the invoice was selected; the XML is not
            // examined again.
            caminho = core::aparaDireita(core::caminhoLido(rs.text(QStringLiteral("ANEXO_NFF"))));
            arquivo = core::aparaDireita(core::caminhoLido(rs.text(QStringLiteral("ANEXO_NFF_ARQ"))));
            flag = rs.text(QStringLiteral("TRANSP_IGUAL"));
        } else {
            // Only an XML that is registered, present under its exact name
            // and readable makes a candidate; any other is left out.
            try {
                // BuscaAnexoNF fills the member anexos_, whose nfe path is read on the next line;
                // cmdAlterar_Click passes the same member to AlteraTransportadoraNFe.
                if (!BuscaAnexoNF(n.empresa, n.unidade, n.nota, QStringLiteral("NFE"), anexos_))
                    return;
                caminho = anexos_.nfe;
                arquivo = plat::nomeArquivoArmazenado(caminho);
                if (arquivo.trimmed().isEmpty() || !pastas.existeComNomeExato(caminho))
                    return;
                // Key is carrier type plus code, so the CNPJ is looked up only the first time a
                // carrier appears in this fill.
                const QString chave = n.tipoTransp + n.transp;
                auto cnpj = cnpjs.find(chave);
                if (cnpj == cnpjs.end())
                    cnpj = cnpjs.insert(chave, BuscaDocumentoTransportadora(n.tipoTransp, n.transp, QStringLiteral("CNPJ")));
                flag = MesmaTransportadoraNoArquivo(caminho, *cnpj);
                // An empty answer from the file comparison leaves the invoice out of the
                // candidates.
                if (flag.isEmpty())
                    return;
                // A TRANSP attachment overrides whatever the comparison gave with "A".
                if (BuscaAnexoNF(n.empresa, n.unidade, n.nota, QStringLiteral("TRANSP"), anexos_))
                    flag = QStringLiteral("A");
            } catch (const plat::Erro& e) {
                if (erroDeArquivo(e.numero))
                    return;
                // Any other error stops the fill and reaches preencheGrade's caller.
                throw;
            }
        }
        // Twelve note cells plus five more make exactly kColunas; a different count from
        // celulasNota would index textos out of range in the loop.
        const QStringList textos = core::celulasNota(n) + QStringList{flag, n.emissao, n.endereco, caminho, arquivo};
        const int r = p.novaLinha();
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
        if (selecao)
            selecao_.push_back({n.empresa, n.unidade, n.nota, n.tipoTransp, n.transp, caminho, arquivo});
    };
    // One routine serves both grids: the flag is the last shown column (12).
    preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 12, .colunas = 12});
}

// --- Selecting and removing -----------------------------------------------------------------

bool frmMovVQAxl::linhaCandidata(int linha) const {
    // On refusal the clerk is told there is nothing to select and focus goes back to the screen;
    // the const_cast is needed because setFocus is not const.
    if (FrameSelecao::linhaCandidata(linha))
        return true;
    plat::MsgBox(core::kNadaASelecionarNotas, plat::vbExclamation);
    const_cast<frmMovVQAxl*>(this)->setFocus(Qt::OtherFocusReason);
    return false;
}

QString frmMovVQAxl::sqlSeleciona(int r, const QString& momento) const {
    using core::literalExato;
    const auto cel = [&](int c) { return grdconsulta->TextMatrix(r, c); };
    // INSERT ... SELECT takes the key from VNDANFCD itself, and only for type 'S'. The NOT EXISTS
    // check means a row already in the selection adds nothing, so selecting it twice does not
    // duplicate it.
    return QStringLiteral("INSERT INTO AuxGeraXmlNF SELECT VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, "
                          "VNDANFCD.ANFCD_NUM_NOTA, %1, %2, %3, %4, %5 FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %6 "
                          "AND VNDANFCD.ANFCD_UNIDADE = %7 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_NUM_NOTA = %8 "
                          "AND NOT EXISTS (SELECT * FROM AuxGeraXmlNF WHERE AuxGeraXmlNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          "AND AuxGeraXmlNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxGeraXmlNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          "AND AuxGeraXmlNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)")
        .arg(core::literalCaminho(cel(15), 100), core::literalCaminho(cel(16), 100), literalExato(cel(12)), core::literalUsuario(),
             core::FormataDataHoraSQL(momento), literalExato(cel(0)), literalExato(cel(1)), literalExato(cel(2)));
}

namespace {

QString sqlRetira(const QString& empresa, const QString& unidade, const QString& nota) {
    using core::literalExato;
    // Deletes by company, unit and number of an outgoing invoice, whichever station inserted it.
    return QStringLiteral("DELETE FROM AuxGeraXmlNF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

// Server time, not the station's clock, formatted day, month, four-digit year, hour, minute,
// second.
QString agora() { return core::ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmmss")); }

} // namespace

QStringList frmMovVQAxl::SqlSelecionaLinha(int linha) {
    // Any failure while building the statement is shown as fatal and an empty list is returned, so
    // nothing runs.
    try {
        return {sqlSeleciona(linha, agora())};
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return {};
    }
}

QStringList frmMovVQAxl::SqlSelecionaTodos() {
    QStringList comandos;
    // Row 0 is the header; a blank company in row 1 means the candidate grid is empty, and no
    // statement is made.
    if (grdconsulta->Rows() > 1 && !grdconsulta->TextMatrix(1, 0).trimmed().isEmpty()) {
        // One moment for every row.
        const QString momento = agora();
        for (int r = 1; r < grdconsulta->Rows(); ++r)
            comandos << sqlSeleciona(r, momento);
    }
    return comandos;
}

QStringList frmMovVQAxl::SqlCancelaSelecao() {
    QStringList comandos;
    // While the grids are disabled, for example during a change, closing does not remove anything.
    if (!grdconsultaT->isEnabled())
        return comandos;
    // One DELETE per listed row, so only what the grid shows is removed.
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        comandos << sqlRetira(grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2));
    return comandos;
}

void frmMovVQAxl::retiraSelecao() { executaCadaUm(SqlCancelaSelecao()); }

void frmMovVQAxl::grdconsultaT_DblClick() {
    const core::AcaoEmCurso acao(this);
    // A negative row means there is no data row; linhaComDados has already given the message.
    const int linha = linhaComDados(grdconsultaT, u("Não há NF-e para excluir da seleção."));
    if (linha < 0)
        return;
    // Running statements can close the screen, so every later use of the widgets checks eu first.
    QPointer<frmMovVQAxl> eu(this);
    // A row locked by another station is told and both grids are rebuilt.
    if (!executaCadaUm({sqlRetira(grdconsultaT->TextMatrix(linha, 0), grdconsultaT->TextMatrix(linha, 1),
                                  grdconsultaT->TextMatrix(linha, 2))}) ||
        !eu)
        return;
    MontaGrades();
}

// --- The change ---------------------------------------------------------------------------------

void frmMovVQAxl::cmdAlterar_Click() {
    const core::AcaoEmCurso acao(this);
    QPointer<frmMovVQAxl> eu(this);
    // The standard buttons are disabled at once and re-enabled on every path except a fatal error.
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu)
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    // The hourglass is held through the whole loop and is dropped before any message box.
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    grdconsulta->setEnabled(false);
    grdconsultaT->setEnabled(false);
    DesabilitaAcoes();
    if (selecao_.empty()) {
        // With nothing selected, the clerk is told, the grids and buttons come back and focus
        // returns to the first company box.
        ampulheta.reset();
        plat::MsgBox(u("Não há Notas Fiscais para alterar."), plat::vbExclamation);
        if (!eu)
            return;
        grdconsulta->setEnabled(true);
        grdconsultaT->setEnabled(true);
        core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList feitas, puladas;
    QStringList retira;
    try {
        for (const NotaAlteracao& n : selecao_) {
            try {
                // A true result means the invoice was changed, and its DELETE is queued;
                // statements run only after the loop.
                if (AlteraTransportadoraNFe(n, anexos_)) {
                    retira << sqlRetira(n.empresa, n.unidade, n.nota);
                    continue;
                }
            } catch (const plat::Erro& e) {
                // A locked invoice is reported and still leaves the selection; any other error
                // ends the whole loop.
                if (e.numero != plat::ErroRegistroBloqueado)
                    throw;
                core::MostraRegistroBloqueado();
                retira << sqlRetira(n.empresa, n.unidade, n.nota);
                continue;
            }
            // Invoices not changed are gathered by number alone, so each number is listed once.
            if (!puladas.contains(n.nota))
                puladas << n.nota;
        }
    } catch (const std::exception& e) {
        ampulheta.reset();
        // After a fatal error nothing queued is run, so every invoice stays selected.
        core::MostraErroFatal(e);
        return;
    }
    if (!eu)
        return;
    grdconsulta->setEnabled(true);
    grdconsultaT->setEnabled(true);
    cmdConsultar->setEnabled(true);
    // Only the invoices changed leave the selection; the others stay for the
    // clerk to see to, and are named once.
    if (!executaCadaUm(retira) || !eu)
        return;
    // Both grids are rebuilt, which also reloads selecao_ from what is left.
    MontaGrades();
    if (!eu)
        return;
    ampulheta.reset();
    if (!puladas.isEmpty())
        plat::MsgBox(mensagemPuladas(puladas), plat::vbExclamation);
    if (eu)
        core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

void frmMovVQAxl::cmdFim_Click() {
    QPointer<frmMovVQAxl> eu(this);
    // The selection rows are deleted before closing; close runs only if the screen survived the
    // statements.
    retiraSelecao();
    if (eu)
        close();
}

// --- The selection printout ------------------------------------------------------------------------

void frmMovVQAxl::cmdImprimir_Click() {
    // A print already in progress makes a second click do nothing.
    if (imprimindo())
        return;
    QPointer<frmMovVQAxl> eu(this);
    core::DefinicaoRelatorio d;
    d.legendaMenu = u("2.2.2-. Altera Transportadora em NF-e");
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    d.cabecalho.titulo = QStringLiteral("ALTERA TRANSPORTADORA DA NF-e");
    d.cabecalho.tituloComoEscrito = true;
    // Eleven header lines; the first column title is blank-padded to 155 characters.
    d.cabecalho.linhas = 11;
    d.cabecalho.titulosColunas = {
        {{1, core::completaBrancos(u("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA"), 155)}},
        {{1, core::kTituloClienteImpresso}},
    };
    core::RelatorioFrame relatorio(std::move(d), telaImpressao({cmdImprimir, cmdCancela, cmdAlterar, cmdTodos, cmdConsultar}));
    relatorio.Executa([this](core::RelatorioFrame& r) {
        // The header's filter lines summarise the boxes, with the issue-date range summarised on
        // its own.
        r.cabecalho().filtros = core::filtrosNotasImpressos(filtros(), filtros().resumo(core::kParEmissao));
        setFocus(Qt::OtherFocusReason);
        // Each selection row prints as one block: the invoice line, the client line and an empty
        // third line, each as one step of the report.
        for (int l = 1; l < grdconsultaT->Rows(); ++l)
            r.Passo([&] { r.ImprimeBloco({core::notaImpressa(*grdconsultaT, l), core::clienteImpresso(*grdconsultaT, l), {}}); });
    });
    // The print is wrapped up only if the screen still exists.
    if (eu)
        concluiImpressao();
}

} // namespace despacho
