/*
 * Builds the delivery confirmation screen. The left grid lists invoices from sqlCandidatos, and
 * the right grid lists confirmations stored in InfoEnvioNF, from sqlConfirmados. Selecting one
 * candidate, or all candidates in candidatos_, yields sqlConfirma statements stamped with a server
 * moment, and cancelling yields sqlRetiraConfirmacao for each confirmed row. A double-click on a
 * confirmation opens a detail frame, and two buttons open frames that change the delivery date or
 * carrier through the confirmed grid. The two printouts share imprime: the candidates list in the
 * layout chosen in frmSelImpNft, which writes it into the hidden txtParamSel, or the confirmations
 * with their observations.
 */
#include "delivery/frmMovVQNft.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/frames/SelecaoNotas.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "core/servicos/Parceiros.h"
#include "delivery/frmMovVQNftDet.h"
#include "delivery/frmMovVQNftFaixa.h"
#include "delivery/frmSelImpNft.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace entrega {

namespace {

using core::u;
using plat::Grade;

// Candidate columns: shared invoice cells 0–11, items 12, weight 13, then raw emission, the item
// and weight keys, and the address.
constexpr int kColunasCandidatos = 18;
// The confirmed grid adds five columns to the candidate count of 18. Visible delivery moment,
// confirmer and confirmation moment sit at 14–16, and the yyyyMMddHHmm keys for delivery and
// confirmation sit at 20 and 21.
constexpr int kColunasConfirmados = 23;

// Menu item name handed to imprimeGrade for both printouts.
const QString kItemMenu = QStringLiteral("mnuMovVqNft");

std::vector<core::ColunaGrade> colunasGrade(bool confirmados) {
    // Sets the sample text used for a moment column.
    const auto momento = [](core::ColunaGrade c) {
        c.amostra = QStringLiteral("99/99/9999 99:99");
        return c;
    };
    std::vector<core::ColunaGrade> c = core::colunasNota(confirmados ? 17 : 14);
    for (core::ColunaGrade& f : core::colunasItensPeso(confirmados ? 18 : 15))
        c.push_back(f);
    if (confirmados) {
        // Sorts numerically by hidden column 20, the yyyyMMddHHmm key MontaGrade writes, so the
        // order is chronological rather than by the dd/MM text.
        c.push_back(momento(core::coluna(u("Entrega"), plat::AlinhaCentro)).ordenaPor(20, plat::TipoOrdem::Numero));
        c.push_back(core::coluna(u("Confirmação"), plat::AlinhaEsquerdaCentro, core::Medida::AparadoDireita));
        // The confirmation moment has no heading and sorts by key column 21.
        c.push_back(momento(core::coluna(QString(), plat::AlinhaCentro)).ordenaPor(21, plat::TipoOrdem::Numero));
    }
    return core::comOcultas(std::move(c), confirmados ? kColunasConfirmados : kColunasCandidatos);
}

std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal(
        "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Informe o Nº do da Nota Fiscal Final. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Selecione um Nº de da Nota Fiscal");
    // F2 lists every invoice. The F3 statement given to preparaNotas adds the no-confirmation
    // condition.
    nota.sqlConsulta = [](const frmMovVQNft& t) { return t.sqlConsultaNotas(false); };
    return core::filtrosNotas({1100, 1150, 1000, 1300}, nota);
}

// A moment that did not parse gives an empty cell, so both the shown text and its sort key are
// blank.
QString momentoGrade(const QDateTime& m, const QString& formato) { return m.isValid() ? m.toString(formato) : QString(); }

} // namespace

// --- Printed lines ---------------------------------------------------------------

QString dataCabecalho(const QString& caixa) {
    // Keeps the digits only, and toLongLong drops leading zeros. For example, "0305" becomes 305,
    // whose length of 3 gives "//305". "1234567" has length 7, which gives "1/23/4567": all but
    // the last six digits, then two, then the last four.
    const QString d = core::digitos(caixa);
    if (d.isEmpty())
        return QString();
    const QString n = QString::number(d.toLongLong());
    if (n.size() <= 4)
        return QStringLiteral("//") + n;
    if (n.size() <= 6)
        return QStringLiteral("/") + n.left(n.size() - 4) + QLatin1Char('/') + n.right(4);
    return n.left(n.size() - 6) + QLatin1Char('/') + n.mid(n.size() - 6, 2) + QLatin1Char('/') + n.right(4);
}

// --- The screen ----------------------------------------------------------------------

frmMovVQNft::frmMovVQNft()
    : FrameSelecao(definicaoTela("frmMovVQNft", QStringLiteral("Confirmação de entrega de Nota Fiscal"), "26"),
                   {core::kNadaASelecionarNotas, u("As informações de entrega das Notas Fiscais selecionadas serão excluidas.\n\r")}) {
    colocaFiltros(filtrosDeclarados(), kMargem, {60, 300, 630, 300, 300});
    // Hidden, unfocusable box where the frmSelImpNft dialog writes the candidate layout.
    // cmdImprimir_Click clears its initial text before each candidate printout.
    txtParamSel = caixa("txtParamSel", kMargem, 300, 300, 300, QString(), 1);
    txtParamSel->setText(QStringLiteral("Text1"));
    txtParamSel->hide();
    txtParamSel->setFocusPolicy(Qt::NoFocus);

    colocaGrades(1040, core::kDicaCandidatasNotas, core::kDicaDetalheSelecao);

    // These four buttons go before the shared selection buttons.
    colocaBotoes({.antes = {{&cmdAltTransp, "cmdAltTransp", "Altera &Transportadora", 1750, ""},
                            {&cmdAltEntrega, "cmdAltEntrega", "Altera Data &Entrega", 1650, ""},
                            {&cmdVerificar, "cmdVerificar", "Imprime &Dados da Entrega", 2150, ""},
                            {&cmdImprimir, "cmdImprimir", "&Imprime a Confirmar", 1700, "Iniciar a impressão"}},
                  .dicaTodos = "Confirmar todas as Notas Fiscais na seleção",
                  .larguras = kBotoesEstreitos});
    ligaAcoes({cmdCancela, cmdImprimir, cmdVerificar, cmdAltTransp, cmdAltEntrega});
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQNft::cmdImprimir_Click);
    connect(cmdVerificar, &QPushButton::clicked, this, &frmMovVQNft::cmdVerificar_Click);
    connect(cmdAltEntrega, &QPushButton::clicked, this, [this] { abreAlteracaoEntrega(); });
    connect(cmdAltTransp, &QPushButton::clicked, this, [this] { abreAlteracaoTransportadora(); });
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    // Sets up the F3 lookup with the statement of invoices without confirmation.
    preparaNotas(QStringLiteral("Selecione um Nº de da Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
}

QString frmMovVQNft::sqlConsultaNotas(bool semConfirmacao) const {
    // The romaneio status condition always applies. kSemEntregaSql is added only for the F3
    // lookup.
    return core::sqlConsultaNotas(*this, core::statusRomaneioSql() + (semConfirmacao ? core::kSemEntregaSql : QString()));
}

// --- Queries -------------------------------------------------------------------------

namespace {

// Matches an InfoEnvioNF row to its invoice by company, unit, note type and number. sqlConfirmados
// puts AND in front.
const QString kDaNota = QStringLiteral(
    " InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");

} // namespace

// Invoices in the note, emission and carrier ranges with the romaneio status. It ends with
// kSemEntregaSql, the same condition the F3 lookup adds.
QString frmMovVQNft::sqlCandidatos() const {
    QString sql = QStringLiteral(" SELECT ") + core::kColunasNotaSql + core::kItensPesoSql +
                  QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + core::statusRomaneioSql();
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), core::kParEmissao);
    sql += core::faixaTransportadoraSql(*this);
    sql += core::kClienteNotaSql + core::kItensNotaSql + core::empresaPermitidaSql() + core::kSemEntregaSql;
    return sql + core::kAgrupaNotaSql + QStringLiteral(" ORDER BY 1, 2, 3 ");
}

QString frmMovVQNft::sqlConfirmados() const {
    // Company, unit, number and carrier are taken from INFOENVIONF, so the grid shows what the
    // confirmation stored. The aliases match the names leNota and MontaGrade read.
    QString sql = QStringLiteral(
        " SELECT INFOENVIONF.EMPRESA AS EMPRESA, INFOENVIONF.UNIDADE AS UNIDADE, INFOENVIONF.NUM_NOTA AS NUM_NOTA, "
        " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, INFOENVIONF.TIPO_TRANSP AS TIPO_TRANSP, INFOENVIONF.TRANSP AS TRANSPORTADORA, "
        " VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
        " VNDANFCD.ANFCD_END_ENTR AS END_ENTR_PEDIDO, COUNT(DISTINCT VNDANFLN.ANFLN_PRODUTO) AS NUMITENS, "
        " SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_PESO) AS PESOEST, INFOENVIONF.DATA_ENTREGA AS DATA_ENTREGA, "
        " INFOENVIONF.MATR_CONFIRMACAO AS MATR_CONFIRMACAO, INFOENVIONF.DATA_CONFIRMACAO AS DATA_CONFIRMACAO "
        " FROM INFOENVIONF, VNDANFCD, VNDANFLN, SUPAEMPR, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + core::statusRomaneioSql();
    sql += QStringLiteral(" AND ") + kDaNota;
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), core::kParEmissao);
    // The range is the invoice's own carrier, while the grid shows the one
    // the confirmation stores.
    sql += core::faixaTransportadoraSql(*this);
    sql += core::kClienteNotaSql + core::kItensNotaSql + core::empresaPermitidaSql();
    // Groups by every column that is not aggregated, giving one row per confirmation.
    sql += QStringLiteral(
        " GROUP BY INFOENVIONF.EMPRESA, INFOENVIONF.UNIDADE, INFOENVIONF.NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, INFOENVIONF.TIPO_TRANSP, "
        " INFOENVIONF.TRANSP, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDANFCD.ANFCD_END_ENTR, "
        " INFOENVIONF.DATA_ENTREGA, INFOENVIONF.MATR_CONFIRMACAO, INFOENVIONF.DATA_CONFIRMACAO ORDER BY 1,2,3 ");
    return sql;
}

// --- The two grids -------------------------------------------------------------------

void frmMovVQNft::MontaGrade(bool confirmados) {
    // Both layouts are built once, on the first fill.
    static const std::vector<core::ColunaGrade> colunasC = colunasGrade(false);
    static const std::vector<core::ColunaGrade> colunasT = colunasGrade(true);
    const std::vector<core::ColunaGrade>& colunas = confirmados ? colunasT : colunasC;
    // Rebuilt only on a candidate fill, so candidatos_ follows the left grid's rows in query
    // order. A confirmed fill leaves it as it was.
    if (!confirmados)
        candidatos_.clear();
    core::ParceirosLidos parceiros;
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs, parceiros);
        if (!confirmados)
            candidatos_.push_back({n.empresa, n.unidade, n.nota});
        const double itens = core::ConverteValor(rs.text(QStringLiteral("NUMITENS")));
        const double peso = core::ConverteValor(rs.text(QStringLiteral("PESOEST")));
        QStringList textos = core::celulasNota(n, false) << core::formataNumero(itens, 0) << core::formataNumero(peso, 3);
        if (confirmados) {
            // Moments are parsed from the stored text, and each one gives a shown value and a
            // yyyyMMddHHmm key.
            const QDateTime entregue = momentoLido(rs.text(QStringLiteral("DATA_ENTREGA")));
            const QDateTime confirmada = momentoLido(rs.text(QStringLiteral("DATA_CONFIRMACAO")));
            textos << momentoGrade(entregue, QStringLiteral("dd/MM/yyyy HH:mm")) << rs.text(QStringLiteral("MATR_CONFIRMACAO"))
                   << momentoGrade(confirmada, QStringLiteral("dd/MM/yyyy HH:mm")) << n.emissao << core::chaveNumero(itens, 0)
                   << core::chaveNumero(peso, 3) << momentoGrade(entregue, QStringLiteral("yyyyMMddHHmm"))
                   << momentoGrade(confirmada, QStringLiteral("yyyyMMddHHmm")) << n.endereco;
        } else {
            textos << n.emissao << core::chaveNumero(itens, 0) << core::chaveNumero(peso, 3) << n.endereco;
        }
        const int r = p.novaLinha();
        // Writes 18 or 23 cells, and textos.at throws if the list is shorter.
        for (int col = 0; col < int(colunas.size()); ++col)
            p.escreve(r, col, textos.at(col));
    };
    preencheGrade(confirmados ? grdconsultaT : grdconsulta, colunas, confirmados ? sqlConfirmados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 13, .colunas = 13});
}

// --- Confirming and withdrawing ---------------------------------------------------------

QStringList frmMovVQNft::SqlSelecionaLinha(int linha) {
    // The server clock stamps the confirmation, so every station uses the same time source.
    const QDateTime agora = core::ObtemDataHoraServidor();
    return {sqlConfirma({grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2)}, agora)};
}

QStringList frmMovVQNft::SqlSelecionaTodos() {
    // The candidates the last query read, whatever the boxes hold now; one
    // server moment for all of them.
    QStringList comandos;
    // With no candidates the list stays empty and the server clock is not read.
    if (candidatos_.empty())
        return comandos;
    const QDateTime agora = core::ObtemDataHoraServidor();
    // One moment for every candidate, so a "select all" stamps all rows alike.
    comandos.reserve(qsizetype(candidatos_.size()));
    for (const NotaEntrega& n : candidatos_)
        comandos << sqlConfirma(n, agora);
    return comandos;
}

QStringList frmMovVQNft::SqlCancelaSelecao() {
    QStringList comandos;
    // A confirmed row counts when its invoice number in column 2 is filled.
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 2).trimmed().isEmpty())
            comandos << sqlRetiraConfirmacao({grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2)});
    return comandos;
}

void frmMovVQNft::grdconsultaT_DblClick() {
    // Returns a negative row when there is no row with column 2 filled, and nothing opens then.
    const int linha = linhaComDados(grdconsultaT, u("Não há informações de entrega para alterar ou excluir da seleção."), {2});
    if (linha >= 0)
        abreDetalhe(linha);
}

// Fills the detail frame with the row's invoice cells and with column 14's delivery moment split
// into ddMMyyyy and HHmm. Both boxes are empty when column 14 does not parse.
void frmMovVQNft::abreDetalhe(int linha) {
    const auto cel = [this, linha](int c) { return grdconsultaT->TextMatrix(linha, c); };
    auto* d = new frmMovVQNftDet;
    core::mostraNota(*d, *grdconsultaT, linha);
    const QDateTime entrega = QDateTime::fromString(cel(14), QStringLiteral("dd/MM/yyyy HH:mm"));
    d->txtCadastro->setText(entrega.isValid() ? entrega.toString(QStringLiteral("ddMMyyyy")) : QString());
    d->txtInicio->setText(entrega.isValid() ? entrega.toString(QStringLiteral("HHmm")) : QString());
    // The stored observation is loaded when a record is found. A no-current-record error just
    // leaves it blank, while any other error deletes the frame before it is shown and reports a
    // fatal error.
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlLeConfirmacao({cel(0), cel(1), cel(2)}));
        if (!rs.eof())
            d->txtHistorico->setText(observacaoLida(rs.text(QStringLiteral("OBSERVACAO"))));
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            delete d;
            core::MostraErroFatal(e);
            return;
        }
    }
    abreEmCascata(d);
    d->txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
}

// The frame works on the confirmed grid.
void frmMovVQNft::abreAlteracaoEntrega() { abreEmCascata(new frmMovVQNftEnt(grdconsultaT), true); }

void frmMovVQNft::abreAlteracaoTransportadora() { abreEmCascata(new frmMovVQNftTra(grdconsultaT), true); }

void frmMovVQNft::LimpaCampos() {
    limpaFiltros();
    // Clearing candidatos_ too makes "select all" confirm nothing until the next query.
    candidatos_.clear();
}

// --- Printouts -----------------------------------------------------------------------

core::CabecalhoRelatorio frmMovVQNft::cabecalho(bool entrega) const {
    core::CabecalhoRelatorio c;
    // The header's date range is txtInicial and txtFinal formatted by dataCabecalho.
    const QString ini = txtInicial->text(), fim = txtFinal->text();
    c.titulo = entrega ? u("INFORMAÇÕES DE CONFIRMAÇÃO DE ENVIO DE NOTAS FISCAIS")
                       : u("NOTAS FISCAIS A SELECIONAR PARA CONFIRMAÇÃO DE ENVIO");
    c.filtros = core::filtrosNotasImpressos(filtros(), core::FiltroData(u("EMISSÃO"), dataCabecalho(ini), dataCabecalho(fim)));
    // Three layouts: the delivery printout with three heading lines, the 'R' summary with one, or
    // the shared detailed titles.
    if (entrega) {
        c.titulosColunas = {
            {{1, u("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA                                                    ENTREGA                     NRO. ITENS    PESO ESTIMADO")}},
            {{35, u("CLIENTE")}, {101, u("MUNICÍPIO")}, {132, u("UF")}},
            {{23, u("OBSERVAÇÃO")}},
        };
        c.linhas = 12;
    } else if (txtParamSel->text() == QLatin1String("R")) {
        c.titulosColunas = {{{1, u("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA               CLIENTE                      MUNICÍPIO                      UF   NRO. ITENS    PESO ESTIMADO")}}};
        c.linhas = 10;
    } else {
        c.titulosColunas = core::titulosNotaImpressa();
        c.linhas = 11;
    }
    return c;
}

void frmMovVQNft::imprimeLinhaGrade(core::RelatorioFrame& r, int l, core::ParceirosLidos& razoes) {
    const auto cel = [this, l](int c) { return grdconsulta->TextMatrix(l, c); };
    // The 'R' layout prints one line per invoice after QuebraPagina(3), with items and weight
    // right-aligned from columns 12 and 13.
    if (txtParamSel->text() == QLatin1String("R")) {
        r.QuebraPagina(3);
        r.ImprimeLinha({{1, cel(0)},
                        {4, cel(1)},
                        {13, cel(2)},
                        {24, cel(3)},
                        {35, cel(4) + QLatin1Char('-') + cel(5) + QLatin1Char(' ') + cel(6)},
                        {64, cel(7) + QLatin1Char('-') + cel(8) + QLatin1Char(' ') + cel(9)},
                        {93, cel(10)},
                        {124, cel(11)},
                        {128, core::AlinhaDireita(cel(12), 11)},
                        {141, core::AlinhaDireita(cel(13), 15)}});
        return;
    }
    // The detailed list prints the partners' registered names, not the grid's.
    core::imprimeNota(r, *grdconsulta, l, {.depois = core::itensPesoImpressos(cel(12), cel(13)), .razoes = &razoes});
}

void frmMovVQNft::imprimeEntrega(core::RelatorioFrame& r, int l) {
    const auto cel = [this, l](int c) { return grdconsultaT->TextMatrix(l, c); };
    // The observation, read once the invoice's lines are out.
    const auto observacao = [&] {
        QString obs;
        // Read once per printed invoice.
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT OBSERVACAO FROM INFOENVIONF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3 ORDER BY 1")
                .arg(core::literalTexto(cel(0)), core::literalTexto(cel(1)), core::literalTexto(cel(2))));
        if (!rs.eof())
            obs = observacaoLida(rs.text(QStringLiteral("OBSERVACAO")));
        core::LinhasImpressao linhas;
        if (!obs.trimmed().isEmpty()) {
            // Prints up to three 100-character lines at column 23. For example, 150 characters
            // give k=2, with lines of 100 and 50, and text beyond 300 characters is not printed.
            const int k = obs.size() > 200 ? 3 : obs.size() > 100 ? 2 : 1;
            for (int i = 0; i < k; ++i)
                linhas.push_back({{23, obs.mid(i * 100, 100)}});
        }
        return linhas;
    };
    // The delivery moment from column 14 prints at position 101, after items and weight, and the
    // observation follows the invoice's lines.
    core::imprimeNota(r, *grdconsultaT, l, {.depois = core::itensPesoImpressos(cel(12), cel(13), {{101, cel(14)}}), .apos = observacao});
}

void frmMovVQNft::imprime(bool entrega) {
    // validaParametros checks eu before and after the modal dialog, since the frame may be gone by
    // then.
    QPointer<frmMovVQNft> eu(this);
    core::TelaImpressao t =
        telaImpressao({cmdVerificar, cmdImprimir, cmdCancela, cmdAltTransp, cmdAltEntrega, cmdTodos, cmdConsultar}, true);
    t.validaParametros = [eu, entrega]() -> bool {
        if (!eu || !eu->ValidaParametros())
            return false;
        // The delivery printout skips the layout dialog.
        if (entrega)
            return true;
        auto* dialogo = new frmSelImpNft(eu->txtParamSel, eu);
        dialogo->setWindowFlags(Qt::Dialog);
        dialogo->executaModal();
        if (!eu)
            return false;
        // The dialog leaves txtParamSel blank when the user cancels.
        if (eu->txtParamSel->text().trimmed().isEmpty()) {
            plat::MsgBox(QStringLiteral("Operação cancelada por usuário"), plat::vbExclamation);
            return false;
        }
        return true;
    };
    // Each partner's registered name read once a printout.
    core::ParceirosLidos razoes;
    imprimeGrade(
        std::move(t), kItemMenu, entrega ? grdconsultaT : grdconsulta,
        // The header follows the layout chosen in the dialog.
        [this, entrega] { return cabecalho(entrega); },
        [this, entrega, &razoes](core::RelatorioFrame& r, int l) {
            // Each line goes to the delivery or the candidate printer, as chosen by entrega.
            if (entrega)
                imprimeEntrega(r, l);
            else
                imprimeLinhaGrade(r, l, razoes);
        });
}

void frmMovVQNft::cmdImprimir_Click() {
    // The dialog's choice is read afresh for every printout.
    txtParamSel->clear();
    // The candidate printout, which asks for its layout in validaParametros.
    imprime(false);
}

// The delivery printout of the confirmed grid, with no layout dialog.
void frmMovVQNft::cmdVerificar_Click() { imprime(true); }

} // namespace entrega
