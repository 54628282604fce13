/*
 * Builds loads of outgoing invoices for one carrier. The upper grid lists candidate invoices
 * within the carrier and filter ranges; the lower grid lists the invoices already in the typed
 * load number. One row is added through AdicionaNota, and every row through sqlAdicionaNota
 * commands that gravaTodos runs. Cancelling removes the lower grid's invoices through
 * RetiraSelecao, and MontaGrade fills either grid and totals the lower one. A retyped carrier
 * disables the actions until its Enter check passes, and eventFilter keeps the focus out of the
 * filter boxes meanwhile. tipoConsulta_ and transpConsulta_ hold the carrier of the last validated
 * query for single additions, and the two printouts read the lower grid.
 */
#include "dispatch/frmMovVQSepNf.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/frames/SelecaoNotas.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Escritas.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Volumes.h"
#include "core/servicos/Parceiros.h"
#include "dispatch/Carga.h"
#include "dispatch/frmMovVQSepNfDet.h"
#include "dispatch/ImpressaoCarga.h"
#include "dispatch/SqlCargaNotas.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace despacho {

namespace {

using core::ColunaGrade;
using core::coluna;
using core::digitos;
using core::Medida;
using core::u;

// The 12 text columns plus 5 figures are shown. Hidden after them: raw emission (17), raw CEP
// (18), five numeric keys (19–23) and the address key (24), 25 in all.
constexpr int kColunas = 25;

std::vector<ColunaGrade> colunasGrade() {
    const Medida apara = Medida::AparadoDireita;
    // Numeric columns show formatted figures but sort by their hidden raw key. For example, "Qtde"
    // sorts by column 19.
    const auto numero = [](const char* titulo, int chave) { return coluna(u(titulo), plat::AlinhaDireitaCentro).ordenaPor(chave, plat::TipoOrdem::Numero); };
    std::vector<ColunaGrade> c = {
        coluna(u("Emp")),
        coluna(u("Unidade"), plat::AlinhaEsquerdaCentro, apara),
        coluna(u("Número NFF")),
        coluna(u("Emissão"), plat::AlinhaCentro).ordenaPor(17, plat::TipoOrdem::Numero),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(u("Cliente"), plat::AlinhaEsquerdaCentro, apara),
        coluna(u("Rota"), plat::AlinhaEsquerdaCentro, apara),
        coluna(u("CEP")).ordenaPor(18, plat::TipoOrdem::Numero),
        coluna(u("UF"), plat::AlinhaCentro),
        coluna(u("Municipio"), plat::AlinhaEsquerdaCentro, apara),
        coluna(u("Bairro"), plat::AlinhaEsquerdaCentro, apara),
        numero("Qtde", 19),
        numero("Volumes", 20),
        numero("Peso Bruto", 21),
        numero("Cubagem", 22),
        coluna(QStringLiteral("Valor (") + core::BuscaMoedaPadrao().trimmed() + QLatin1Char(')'), plat::AlinhaDireitaCentro).ordenaPor(23, plat::TipoOrdem::Numero),
    };
    c[3].amostra = QStringLiteral("99/99/9999");
    return core::comOcultas(std::move(c), kColunas);
}

// The declared filters, in their order.
enum Par { kEmpresa, kUnidade, kEmissao, kUF, kMunicipio, kNota };

// The order matches Par, which ValidaParametros uses as indexes; the second number is each pair's
// width in twips.
std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal(
        "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais em separação de carga",
        "Informe o Nº da Nota Fiscal Final. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais em separação de carga",
        "Selecione um Nº de Nota Fiscal");
    // The invoice lookups are not limited to the carrier nor to loads.
    nota.sqlConsulta = [](const frmMovVQSepNf& t) { return t.sqlConsultaNotas(false); };
    return {core::comLargura(core::parEmpresa(), 600), core::comLargura(core::parUnidade(), 1100),
            core::comLargura(core::parEmissao(), 1150), core::comLargura(core::parUF(), 500),
            core::comLargura(core::parMunicipio(), 3400), core::comLargura(nota, 1300)};
}

} // namespace

frmMovVQSepNf::frmMovVQSepNf()
    : FrameSelecao(definicaoTela("frmMovVQSepNf", QStringLiteral("Separação de Nota Fiscal"), "23"),
                   {core::kNadaASelecionarNotas, u("As Notas Fiscais selecionadas serão excluídas da carga.\n\r")}) {
    // The carrier on the first line, the filters under it.
    rotulo(u("Transportadora"), kMargem, 60, 1400, 225);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", kMargem, 300, 800, 300,
                             u("Informe o código da Transportadora. F2- Consulta Empresa "), 5);
    // Hidden and set to "T" by defaults. ChecaTipo still checks it, since F2 can write it.
    txtTipoEmpresa = caixa("txtTipoEmpresa", kMargem, 300, 300, 300, QString(), 1);
    txtTipoEmpresa->hide();
    lblNomeEmpresa = rotulo(QString(), kMargem + 900, 300, 6000, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));

    // x is where the filters end, so the load number sits to their right.
    int x = colocaFiltros(filtrosDeclarados(), kMargem, {690, 930, 1230, 100, 100});
    associaFiltros({{&txtUFInicial, "txtUFInicial"},
                    {&txtUFFinal, "txtUFFinal"},
                    {&txtMunicipioInicial, "txtMunicipioInicial"},
                    {&txtMunicipioFinal, "txtMunicipioFinal"}});
    // The final boxes sit under the initial ones: the grid starts below.
    lblNroCarga = rotulo(u("Nº da Carga"), x + 200, 690, 1400, 225);
    txtNroCarga = caixa("txtNroCarga", x + 200, 930, 1400, 300,
                        u("Informe o número da carga. F2- Consulta cargas em processo para a Transportadora informada. F3- "
                          "Consulta cargas de transportadoras "),
                        10);

    // The load's totals between the comment line and the buttons.
    const int topoTotais = topoComentario();
    // The grids start at 1580 twips and stop 360 twips above the totals row.
    colocaGrades(1580, core::kDicaCandidatasNotas, core::kDicaDetalheSelecao, topoTotais - 360);

    colocaTotais({{"Na seleção: Quantidade ", "txtTotalQ", &txtTotalQ},
                  {"Volume Estimado", "txtTotalVol", &txtTotalVol},
                  {"Peso Estimado", "txtTotalP", &txtTotalP},
                  {"Valor Estimado", "txtTotalValor", &txtTotalValor}},
                 {kMargem, topoTotais, 2000, 2050, 1500, 300, 3700, 0, true});

    colocaBotoes({.dicaTodos = "",
                  .depois = {{&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
                             {&cmdImprimirSep, "cmdImprimirSep", "Imprime &Separação", 1650, "Iniciar a impressão"}},
                  .larguras = kBotoesLargos});
    ligaAcoes({cmdCancela, cmdImprimir, cmdImprimirSep});
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQSepNf::cmdImprimir_Click);
    connect(cmdImprimirSep, &QPushButton::clicked, this, &frmMovVQSepNf::cmdImprimirSep_Click);
    // A double-click on the heading opens nothing.
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); }, false);

    // The Enter chain and the checks.
    cadeiaFiltros({txtNroCarga}, {txtCodigoEmpresa});
    // A carrier type other than "T" is refused.
    aoEnter(txtTipoEmpresa, [this](const QString& modo) { return ChecaTipo(modo); });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ChecaTransportadora(modo); });
    aoEnter(txtNroCarga, [this](const QString& modo) { return ChecaCarga(modo); });
    // A changed carrier stops every action until Enter confirms it.
    for (QLineEdit* c : {txtTipoEmpresa, txtCodigoEmpresa})
        connect(c, &QLineEdit::textChanged, this, [this] { DesabilitaAcoes(); });

    // F2 lookups.
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    // The open-load list is built from the carrier in the boxes at the moment F2 is pressed.
    core::consultaCodigoF2(*this, txtNroCarga, QStringLiteral("Selecione um Nº de carga em aberto"),
                           [this] { return sqlCargasAbertas(txtTipoEmpresa->text(), txtCodigoEmpresa->text()); });
    // F3 keeps the invoices already in some load.
    for (QLineEdit* c : {txtNFInicial, txtNFFinal})
        core::consultaCodigoF3(*this, c, QStringLiteral("Selecione um Nº de Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
    // F3 lists loads without regard to the carrier.
    core::consultaCodigoF3(*this, txtNroCarga, QStringLiteral("Selecione um Nº de carga"), [] { return sqlCargas(); });
    // Installed after the hints' filters, so this one runs first: a refused
    // focus shows no hint.
    txtNroCarga->installEventFilter(this);

    // The code starts as "00000" and becomes empty on a clear. Consultar alone is enabled, so
    // eventFilter lets the focus into the filters.
    defaults(false);
    DesabilitaAcoes();
    cmdConsultar->setEnabled(true);
}

void frmMovVQSepNf::defaults(bool limpar) {
    const std::pair<QLineEdit*, QString> valores[] = {
        {txtTipoEmpresa, QStringLiteral("T")},
        {txtCodigoEmpresa, limpar ? QString() : QStringLiteral("00000")},
        {txtNroCarga, QString()},
    };
    for (const auto& [c, v] : valores)
        c->setText(v);
    limpaFiltros();
    lblNomeEmpresa->clear();
    // Undoes the red that ChecaCarga gives the load caption.
    lblNroCarga->setStyleSheet(QString());
}

// The frame takes the focus first, so the box gets a fresh focus-in even if it already had it. The
// result is always false, so callers can return it directly.
bool frmMovVQSepNf::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    setFocus(Qt::OtherFocusReason);
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

// --- Enter handlers -------------------------------------------------------------

bool frmMovVQSepNf::ChecaTipo(const QString&) {
    // The type box is never shown: its warnings send the clerk to the code.
    if (txtTipoEmpresa->text().trimmed().isEmpty())
        return avisa(u("Tipo da Empresa inválido, não pode estar em branco"), txtCodigoEmpresa);
    if (txtTipoEmpresa->text() != QLatin1String("T"))
        return avisa(u("Tipo da Empresa inválido, deve ser T-Transportadora "), txtCodigoEmpresa);
    return true;
}

bool frmMovVQSepNf::ChecaTransportadora(const QString& modo) {
    lblNomeEmpresa->clear();
    // codigoTransportadora yields the code to store, or nothing when the code is refused.
    const std::optional<QString> codigo = codigoTransportadora(txtCodigoEmpresa->text());
    if (!codigo)
        return avisa(u("Código de Transportadora inválido. Deve ser > 0 e < 99999"), txtCodigoEmpresa);
    {
        // Writing the confirmed code back is no change of carrier.
        const QSignalBlocker b(txtCodigoEmpresa);
        // textChanged would otherwise disable the actions again right after confirming.
        txtCodigoEmpresa->setText(*codigo);
    }
    try {
        const std::optional<Transportadora> t = leTransportadora(txtTipoEmpresa->text(), *codigo);
        if (!t)
            return avisa(u("Transportadora não cadastrada. Verifique e corrija"), txtCodigoEmpresa);
        lblNomeEmpresa->setText(t->nome);
        if (t->inativa)
            plat::MsgBox(u("Atenção, Transportadora Inativa."), plat::vbExclamation);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // Only a confirmed carrier enables Consultar, which eventFilter tests before letting the focus
    // into the filters.
    cmdConsultar->setEnabled(true);
    if (modo != core::kModoVerifica)
        txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQSepNf::ChecaCarga(const QString& modo) {
    const bool verifica = modo == core::kModoVerifica;
    try {
        // Returns the number to show. In verify mode it is passed true, as ValidaParametros does.
        const QString numero = AceitaNumeroCarga(txtNroCarga->text(), txtTipoEmpresa->text(), txtCodigoEmpresa->text(), verifica);
        txtNroCarga->setText(numero);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // The caption stays red until the focus returns to the load box.
    lblNroCarga->setStyleSheet(QStringLiteral("color: red"));
    if (!verifica)
        consultaDoFim(txtEmpresaInicial, txtCodigoEmpresa);
    return true;
}

// Restricted only by the company and unit ranges.
QString frmMovVQSepNf::sqlConsultaNotas(bool emCarga) const {
    return sqlConsultaNotasCarga(txtEmpresaInicial->text(), txtEmpresaFinal->text(), txtUnidadeInicial->text(), txtUnidadeFinal->text(),
                                 emCarga);
}

bool frmMovVQSepNf::ValidaParametros() {
    // The carrier and the dates first, then the ranges from the address on.
    preencheFiltros();
    if (!verifica(txtTipoEmpresa) || !verifica(txtCodigoEmpresa))
        return false;
    // Each failing pair stops validation at its own message.
    for (int par : {kEmissao, kUF, kMunicipio, kEmpresa, kUnidade, kNota})
        if (!validaFiltro(par))
            return false;
    // A refused load number does not stop the query.
    verifica(txtNroCarga);
    // The carrier validated here is the one SqlSelecionaLinha uses for additions.
    tipoConsulta_ = txtTipoEmpresa->text();
    transpConsulta_ = txtCodigoEmpresa->text();
    return true;
}

bool frmMovVQSepNf::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == txtNroCarga) {
            lblNroCarga->setStyleSheet(QString());
        } else if (!cmdConsultar->isEnabled()) {
            // Until Enter confirms a changed carrier the company and unit
            // boxes keep out.
            setFocus(Qt::OtherFocusReason);
            // Returning true swallows the focus-in after setFocus has moved the focus to the
            // frame.
            return true;
        }
    }
    return FrameSelecao::eventFilter(o, e);
}

// --- Queries -------------------------------------------------------------------------

FiltrosCarga frmMovVQSepNf::filtrosCarga() const {
    // The values follow FiltrosCarga's member order, with emission dates reduced to digits.
    return {txtNroCarga->text(),         txtCodigoEmpresa->text(),    lblNomeEmpresa->text(),      txtEmpresaInicial->text(),
            txtEmpresaFinal->text(),     txtUnidadeInicial->text(),   txtUnidadeFinal->text(),     digitos(txtInicial->text()),
            digitos(txtFinal->text()),   txtUFInicial->text(),        txtUFFinal->text(),          txtMunicipioInicial->text(),
            txtMunicipioFinal->text(),   txtNFInicial->text(),        txtNFFinal->text()};
}

QString frmMovVQSepNf::sqlCandidatos() const {
    return sqlCandidatosCarga(filtrosCarga(), txtTipoEmpresa->text(), faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao));
}

QString frmMovVQSepNf::sqlSelecionados() const { return sqlNotasDaCarga(txtNroCarga->text()); }

// --- The two grids -------------------------------------------------------------------

void frmMovVQSepNf::MontaGrade(bool selecao) {
    // Built once per run, so the currency in the "Valor" heading is read at the first fill.
    static const std::vector<ColunaGrade> colunas = colunasGrade();
    if (selecao)
        for (QLabel* t : {txtTotalQ, txtTotalVol, txtTotalP, txtTotalValor})
            t->clear();
    // Candidates are filtered by UF and municipality here, because the delivery address only
    // exists after parceiros.endereco.
    const QString ufIni = txtUFInicial->text(), ufFim = txtUFFinal->text();
    const QString cidIni = txtMunicipioInicial->text(), cidFim = txtMunicipioFinal->text();
    int notas = 0;
    double volumes = 0, peso = 0, valor = 0;
    std::optional<core::VolumesDasNotas> volumesDasNotas;
    core::ParceirosLidos parceiros;
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const QString empresa = rs.text(QStringLiteral("EMPRESA"));
        const QString unidade = rs.text(QStringLiteral("UNIDADE"));
        const QString nota = rs.text(QStringLiteral("NUM_NOTA"));
        const QString tipoCli = rs.text(QStringLiteral("TIPO_CLIENTE"));
        const QString cliente = rs.text(QStringLiteral("CLIENTE"));
        // Sets core::gUf, gCidade, gBairro and gCep, which the next line copies; that order is
        // required.
        parceiros.endereco(tipoCli, cliente, rs.text(QStringLiteral("END_ENTR")));
        const QString uf = core::gUf, cidade = core::gCidade, bairro = core::gBairro, cep = core::gCep;
        if (!selecao) {
            // Padded to 2 and 30 characters so the comparison matches the filter boxes' values.
            const QString u = core::completaBrancos(uf, 2), c = core::completaBrancos(cidade, 30);
            if (u < ufIni || u > ufFim || c < cidIni || c > cidFim)
                return;
        }
        // volumesDasNotas was emplaced by the .aberto callback when the recordset opened, before
        // the first row.
        const core::VolumesNota v = volumesDasNotas->de(rs);
        const double merc = core::numeroDe(core::ConverteNumero(rs.field(QStringLiteral("VALORMERC")).toDouble()));
        // Only the lower grid is totalled.
        if (selecao) {
            ++notas;
            volumes += v.volumes;
            peso += v.pesoBruto;
            valor += merc;
        }
        const QString emissao = rs.text(QStringLiteral("DATA_EMISSAO"));
        // Delivery address then client. The lower grid adds company, unit and number, so invoices
        // to one address keep a fixed order in column 24.
        const QString chave = cep + bairro + cidade + tipoCli + cliente;
        const std::initializer_list<core::Figura> figuras = {{v.qtde, 0}, {v.volumes, 0}, {v.pesoBruto, 3}, {v.cubagem, 3}, {merc, 2}};
        const QStringList textos =
            QStringList{empresa, unidade, nota, core::dataBarras(emissao), tipoCli, cliente, rs.text(QStringLiteral("NOME_CLIENTE")),
                        rs.text(QStringLiteral("ROTA_ENTREGA")), core::FormataCep(cep), uf, cidade, bairro} +
            core::figurasMostradas(figuras) + QStringList{emissao, cep} + core::figurasChaves(figuras) +
            QStringList{selecao ? chave + empresa + unidade + nota : chave};
        const int r = p.novaLinha();
        // Writes all 25 texts, hidden columns included.
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
    };
    // Rows that all failed the address test leave the grid hidden.
    if (!preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                       {.ultimaColuna = 17, .colunas = kColunas, .armaNaCapacidade = false, .escondeSemLinhas = true,
                        .aberto = [&](plat::Recordset& rs) { volumesDasNotas.emplace(rs); }})
             .ok)
        return;
    // Reached only when preencheGrade reports ok, so a failed fill leaves the totals blank.
    if (selecao) {
        txtTotalQ->setText(core::formataNumero(notas, 0));
        txtTotalVol->setText(core::formataNumero(volumes, 3));
        txtTotalP->setText(core::formataNumero(peso, 3));
        txtTotalValor->setText(core::formataNumero(valor, 2));
    }
}

// --- Adding and removing ------------------------------------------------------------------

QStringList frmMovVQSepNf::SqlSelecionaLinha(int linha) {
    // The load number and carrier are settled again first: a box emptied or
    // a carrier retyped since the query never writes an empty number or
    // another carrier into a load. The candidates belong to the carrier of
    // the last query.
    try {
        // Before any validated query, the boxes supply the carrier.
        const QString tipo = tipoConsulta_.isEmpty() ? txtTipoEmpresa->text() : tipoConsulta_;
        const QString transp = transpConsulta_.isEmpty() ? txtCodigoEmpresa->text() : transpConsulta_;
        txtNroCarga->setText(AceitaNumeroCarga(txtNroCarga->text(), tipo, transp, true));
        // A delivered load accepts no additions.
        if (VerificaCargaEntregue(txtNroCarga->text())) {
            plat::MsgBox(kMsgCargaEntregue, plat::vbOKOnly);
            return {};
        }
        const NotaCarga nota{grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2)};
        // When the number proves to be another carrier's, the box gets a fresh number and the row
        // is not added to that load.
        if (AdicionaNota(nota, tipo, transp, txtNroCarga->text()) == Adicao::OutraTransportadora) {
            // Another station started this number for another carrier.
            plat::MsgBox(kMsgOutraTransportadora, plat::vbExclamation);
            txtNroCarga->setText(GeraNumeroCarga());
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
    // The work is already done here, so the base class gets no commands.
    return {};
}

// Requires at least one data row below the heading and a load not yet delivered. A read error
// counts as no.
bool frmMovVQSepNf::podeSelecionarTodos() {
    try {
        return grdconsulta->Rows() > 1 && !VerificaCargaEntregue(txtNroCarga->text());
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
}

QStringList frmMovVQSepNf::SqlSelecionaTodos() {
    // The rows the grid lists, in their present order; the date read once.
    QStringList comandos;
    // Every command carries the same server date.
    const QString hoje = dataServidorSQL();
    for (int r = 1; r < grdconsulta->Rows(); ++r) {
        // A blank company cell drops the whole batch, not just that row.
        if (grdconsulta->TextMatrix(r, 0).trimmed().isEmpty())
            return {};
        comandos << sqlAdicionaNota({grdconsulta->TextMatrix(r, 0), grdconsulta->TextMatrix(r, 1), grdconsulta->TextMatrix(r, 2)},
                                    txtTipoEmpresa->text(), txtCodigoEmpresa->text(), txtNroCarga->text(), hoje);
    }
    return comandos;
}

bool frmMovVQSepNf::gravaTodos(const QStringList& comandos) {
    // Another station may have started the settled number for its own
    // carrier meanwhile: its rows refuse every addition, and the load grid
    // would list its invoices as this carrier's. As one addition does, the
    // clerk is told and the box gets the next number; an invoice another
    // station took meanwhile is only skipped.
    bool outra = false;
    // Called for a command that touched no rows. outra records whether the load is now another
    // carrier's, and the returned value reports the opposite.
    const auto semLinhas = [&](int) {
        outra = CargaDeOutraTransportadora(txtNroCarga->text(), txtTipoEmpresa->text(), txtCodigoEmpresa->text());
        return !outra;
    };
    const bool seguiu = core::executaLinhas(comandos, {.semLinhas = semLinhas});
    // The message and the new number follow only when executaLinhas went through and a foreign
    // load was found.
    if (seguiu && outra) {
        try {
            plat::MsgBox(kMsgOutraTransportadora, plat::vbExclamation);
            txtNroCarga->setText(GeraNumeroCarga());
        } catch (const std::exception& e) {
            core::MostraErroFatal(e);
            return false;
        }
    }
    return seguiu;
}

// Rows with a blank company are skipped. RetiraSelecao removes the rest directly, so no commands
// are returned.
QStringList frmMovVQSepNf::SqlCancelaSelecao() {
    QList<NotaCarga> notas;
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 0).trimmed().isEmpty())
            notas.push_back({grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2)});
    RetiraSelecao(notas);
    return {};
}

void frmMovVQSepNf::LimpaCampos() {
    for (QLabel* t : {txtTotalQ, txtTotalVol, txtTotalP, txtTotalValor})
        t->clear();
    // Unlike at start-up, the carrier code is left empty.
    defaults(true);
    tipoConsulta_.clear();
    transpConsulta_.clear();
}

// --- The load row's detail ---------------------------------------------------------------

void frmMovVQSepNf::grdconsultaT_DblClick() {
    // A negative row means there was no data row, and the message has been shown.
    const int linha = linhaComDados(grdconsultaT, u("Não há informações de separação da NF para alterar na seleção."));
    if (linha < 0)
        return;
    const auto cel = [this, linha](int c) { return grdconsultaT->TextMatrix(linha, c); };
    auto* d = new frmMovVQSepNfDet;
    d->txtEmpresa->setText(cel(0));
    d->txtUnidade->setText(cel(1));
    d->txtNF->setText(cel(2));
    // The grid shows the emission with slashes; the detail takes only its digits.
    d->txtEmissao->setText(digitos(cel(3)));
    d->txtTipoEmpresa->setText(cel(4));
    d->txtCodigoEmpresa->setText(cel(5));
    d->lblNomeEmpresa->setText(cel(6));
    for (QPushButton* b : {d->cmdAlterar, d->cmdExcluir, d->cmdLimpar})
        b->setEnabled(true);
    // The menu item waits for the child as the screen does.
    if (core::Principal* principal = core::Principal::instancia())
        defineItemMenu(principal->item(QStringLiteral("mnuMovVqSepNF")));
    abreEmCascata(d);
    // The observation box reads the load row as it takes the focus.
    d->txtHistorico->setFocus(Qt::OtherFocusReason);
}

// --- The two printouts --------------------------------------------------------------------

void frmMovVQSepNf::cmdImprimir_Click() { imprime(false); }

void frmMovVQSepNf::cmdImprimirSep_Click() { imprime(true); }

void frmMovVQSepNf::imprime(bool separacao) {
    // A print already running ignores the second click.
    if (imprimindo())
        return;
    QPointer<frmMovVQSepNf> eu(this);
    core::RelatorioFrame relatorio(separacao ? definicaoSeparacaoCarga() : definicaoListaCarga(),
                                   telaImpressao({cmdImprimir, cmdImprimirSep, cmdCancela, cmdTodos, cmdConsultar}));
    relatorio.Executa([this, separacao](core::RelatorioFrame& r) {
        // The boxes as the validation has just left them.
        const FiltrosCarga f = filtrosCarga();
        const QString moeda = core::BuscaMoedaPadrao();
        r.cabecalho() = separacao ? cabecalhoSeparacaoCarga(f, moeda) : cabecalhoListaCarga(f, moeda);
        setFocus(Qt::OtherFocusReason);
        // The picking list goes by delivery address, and the grid keeps that
        // order.
        if (separacao)
            grdconsultaT->ordena(24, false, plat::TipoOrdem::Texto);
        std::vector<QStringList> linhas;
        // Copies every row below the headings with all columns, hidden keys included.
        for (int l = grdconsultaT->FixedRows(); l < grdconsultaT->Rows(); ++l) {
            QStringList cels;
            for (int c = 0; c < grdconsultaT->Cols(); ++c)
                cels << grdconsultaT->TextMatrix(l, c);
            linhas.push_back(cels);
        }
        if (separacao)
            ImprimeSeparacaoCarga(r, linhas);
        else
            ImprimeListaCarga(r, linhas);
    });
    // The print may outlive the screen, so it is concluded only if the screen still exists.
    if (eu)
        concluiImpressao();
}

} // namespace despacho
