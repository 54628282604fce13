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
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/ArquivosArmazenados.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QDomDocument>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace despacho {

namespace {

using core::ColunaGrade;
using core::coluna;
using core::Medida;
using plat::Grade;

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr int kLargura = 15120;
constexpr int kAltura = 10350;
constexpr int kTopoGrade = 1500;
constexpr int kColunas = 17;

std::vector<ColunaGrade> colunasGrade() {
    std::vector<ColunaGrade> c = {
        coluna(s("Emp")),
        coluna(s("Unidade"), plat::AlinhaEsquerdaCentro, Medida::AparadoDireita),
        coluna(s("Nº NF")),
        coluna(s("Emissão"), plat::AlinhaCentro).ordenaPor(13, plat::TipoOrdem::Numero),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Transportadora")),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Cliente")),
        coluna(s("Município")),
        coluna(s("UF")),
        coluna(s("Mesma Transp. na NFe"), plat::AlinhaCentro),
    };
    c[3].amostra = QStringLiteral("99/99/9999");
    return core::comOcultas(std::move(c), kColunas);
}

// The declared filters, in their order.
enum Par { kEmpresa, kUnidade, kEmissao, kTipoTransportadora, kTransportadora, kNota };

std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal(
        "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Informe o Nº do da Nota Fiscal Final. F2 - Consulta Notas Fiscais, F3 - Consulta Notas Fiscais sem confirmação",
        "Selecione um Nº de da Nota Fiscal");
    nota.sqlConsulta = [](const frmMovVQAxl& t) { return t.sqlConsultaNotas(false); };
    return {core::comLargura(core::parEmpresa(), 600), core::comLargura(core::parUnidade(), 1200),
            core::comLargura(core::parEmissao(), 1250), core::parTipoTransportadora(),
            core::comLargura(core::parTransportadora(), 1400), core::comLargura(nota, 1400)};
}

const QString kMsgNadaASelecionar = QStringLiteral("Não há Notas Fiscais para selecionar.");

// Errors of a file that cannot be examined: the invoice is left out.
bool erroDeArquivo(int n) {
    return n == plat::ErroChamadaInvalida || n == plat::ErroArquivoNaoEncontrado || n == 55 || n == 58 ||
           n == plat::ErroCaminhoNaoEncontrado || n == plat::ErroSemRegistroCorrente;
}

} // namespace

QString frmMovVQAxl::mensagemPuladas(const QStringList& notas) {
    return s("Notas Fiscais não alteradas, continuam na seleção: ") + notas.join(QStringLiteral(", "));
}

frmMovVQAxl::frmMovVQAxl()
    : FrameSelecao(definicaoTela("frmMovVQAxl", QStringLiteral("Altera Transportadora na NF-e"), "222", kLargura, kAltura)) {
    colocaFiltros(filtrosDeclarados(), kMargem, {390, 630, 990, 100, 150});

    colocaGrades(kTopoGrade + 80, (topoComentario() - 80 - kTopoGrade - 80) / 2, core::kDicaCandidatasNotas,
                 s("Selecione a coluna para ordenação, duplo click para excluir da seleção. F2-Copia seleção"), topoComentario());

    colocaBotoesLinha({
                          {&cmdAlterar, "cmdAlterar", "&Alterar", 1250, "Confirmar alteração da transportadora para Notas Fiscais na seleção"},
                          {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
                          {&cmdConsultar, "cmdConsultar", "&Consultar", 1250, "Inicia a consulta com os parâmetros solicitados"},
                          {&cmdTodos, "cmdTodos", "Seleciona &Todos", 1550, "Confirmar todas as Notas Fiscais na seleção"},
                          {&cmdCancela, "cmdCancela", "C&ancela Seleção", 1600, ""},
                          {&cmdLimpar, "cmdLimpar", "&Limpar", 1250, "Cancelar a operação em andamento"},
                          {&cmdFim, "cmdFim", "&Fim", 1250, "Termina o programa"},
    });
    ligaAcoes({cmdCancela, cmdImprimir, cmdAlterar});
    disconnect(cmdTodos, &QPushButton::clicked, this, nullptr);
    connect(cmdTodos, &QPushButton::clicked, this, [this] {
        QPointer<frmMovVQAxl> eu(this);
        nadaASelecionar_ = false;
        cmdTodos_Click();
        if (eu && nadaASelecionar_)
            cmdConsultar->setEnabled(false);
    });
    // "&Fim" empties the listed selection before the screen closes.
    disconnect(cmdFim, &QPushButton::clicked, this, nullptr);
    connect(cmdFim, &QPushButton::clicked, this, &frmMovVQAxl::cmdFim_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovVQAxl::cmdAlterar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQAxl::cmdImprimir_Click);
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    preparaNotas(QStringLiteral("Selecione um Nº de da Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
}

QString frmMovVQAxl::sqlConsultaNotas(bool foraDaSelecao) const {
    using core::literalTexto;
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 AND VNDANFCD.ANFCD_UNIDADE >= %3 "
                          " AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' "
                          " AND %5 AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %6 "
                          " AND NOT EXISTS (SELECT * FROM InfoEnvioNF E WHERE E.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND E.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND E.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND E.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
               .arg(literalTexto(txtEmpresaInicial->text()), literalTexto(txtEmpresaFinal->text()),
                    literalTexto(txtUnidadeInicial->text()), literalTexto(txtUnidadeFinal->text()),
                    core::existeStatusPermitido(core::kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                                QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")),
                    core::literalUsuario()) +
           (foraDaSelecao ? QStringLiteral(" AND NOT EXISTS (SELECT * FROM AuxGeraXmlNF A WHERE A.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                                           " AND A.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND A.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                                           " AND A.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
                          : QString()) +
           QStringLiteral(" ORDER BY 1 desc");
}

QWidget* frmMovVQAxl::primeiroFiltro() const { return txtEmpresaInicial; }

// --- Queries -----------------------------------------------------------------------

namespace {

QString condicoes(const frmMovVQAxl& t) {
    using core::literalTexto;
    QString sql = QLatin1Char(' ') + t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), kEmpresa) + QStringLiteral(" AND ") +
                  t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), kUnidade) + QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND ") +
                  t.faixaSql(QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"), kNota) +
                  QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' AND ") +
                  core::existeStatusPermitido(core::kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                              QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
                  t.faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao);
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= %1 AND VNDANFCD.ANFCD_TRANSP >= %2 "
                          " AND VNDANFCD.ANFCD_TIPO_TRANSP <= %3 AND VNDANFCD.ANFCD_TRANSP <= %4 "
                          " AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
                          " AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %5 "
                          " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
               .arg(literalTexto(t.txtTipoEmpresaInicial->text()), literalTexto(t.txtCodigoEmpresaInicial->text()),
                    literalTexto(t.txtTipoEmpresaFinal->text()), literalTexto(t.txtCodigoEmpresaFinal->text()), core::literalUsuario());
    return sql;
}

const char* const kColunasComuns =
    " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
    " VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
    " VNDANFCD.ANFCD_END_ENTR AS END_ENTR_PEDIDO ";

} // namespace

QString frmMovVQAxl::sqlCandidatos() const {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, ") +
           QLatin1String(kColunasComuns) + QStringLiteral(" FROM VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE ") + condicoes(*this) +
           QStringLiteral(" AND NOT EXISTS (SELECT * FROM AuxGeraXmlNF WHERE AuxGeraXmlNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND AuxGeraXmlNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxGeraXmlNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND AuxGeraXmlNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ORDER BY 1, 2, 3");
}

QString frmMovVQAxl::sqlSelecionados() const {
    return QStringLiteral("SELECT AuxGeraXmlNF.EMPRESA AS EMPRESA, AuxGeraXmlNF.UNIDADE AS UNIDADE, AuxGeraXmlNF.NUM_NOTA AS NUM_NOTA, ") +
           QLatin1String(kColunasComuns) +
           QStringLiteral(", AuxGeraXmlNF.ANEXO AS ANEXO_NFF, AuxGeraXmlNF.ANEXO_ARQ AS ANEXO_NFF_ARQ, AuxGeraXmlNF.TRANSP_IGUAL AS TRANSP_IGUAL "
                          " FROM AuxGeraXmlNF, VNDANFCD, SUPAEMPR, PERMISSAOVQ WHERE ") +
           condicoes(*this) +
           QStringLiteral(" AND AuxGeraXmlNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxGeraXmlNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND AuxGeraXmlNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxGeraXmlNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
                          " ORDER BY 1, 2, 3");
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQAxl::MontaCandidatos() { montaGrade(false); }
void frmMovVQAxl::MontaSelecionados() { montaGrade(true); }

void frmMovVQAxl::montaGrade(bool selecao) {
    static const std::vector<ColunaGrade> colunas = colunasGrade();
    if (selecao)
        selecao_.clear();
    // One read per carrier and fill: its CNPJ does not change under a fill.
    QHash<QString, QString> cnpjs;
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs);
        QString caminho, arquivo, flag;
        if (selecao) {
            caminho = core::aparaDireita(core::caminhoLido(rs.text(QStringLiteral("ANEXO_NFF"))));
            arquivo = core::aparaDireita(core::caminhoLido(rs.text(QStringLiteral("ANEXO_NFF_ARQ"))));
            flag = rs.text(QStringLiteral("TRANSP_IGUAL"));
        } else {
            // Only an XML that is registered, present under its exact name
            // and readable makes a candidate; any other is left out.
            try {
                if (!BuscaAnexoNF(n.empresa, n.unidade, n.nota, QStringLiteral("NFE"), anexos_))
                    return;
                caminho = anexos_.nfe;
                arquivo = plat::nomeArquivoArmazenado(caminho);
                if (arquivo.trimmed().isEmpty() || !plat::existeComNomeExato(caminho))
                    return;
                QDomDocument doc;
                if (!CarregaXmlNFe(caminho, doc))
                    return;
                const QString chave = n.tipoTransp + n.transp;
                auto cnpj = cnpjs.find(chave);
                if (cnpj == cnpjs.end())
                    cnpj = cnpjs.insert(chave, BuscaDocumentoTransportadora(n.tipoTransp, n.transp, QStringLiteral("CNPJ")));
                flag = MesmaTransportadora(doc, *cnpj);
                if (BuscaAnexoNF(n.empresa, n.unidade, n.nota, QStringLiteral("TRANSP"), anexos_))
                    flag = QStringLiteral("A");
            } catch (const plat::Erro& e) {
                if (erroDeArquivo(e.numero))
                    return;
                throw;
            }
        }
        const QStringList textos = core::celulasNota(n) + QStringList{flag, n.emissao, n.endereco, caminho, arquivo};
        const int r = p.novaLinha();
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
        if (selecao)
            selecao_.push_back({n.empresa, n.unidade, n.nota, n.tipoTransp, n.transp, caminho, arquivo});
    };
    preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 12, .colunas = 12});
}

// --- Selecting and removing -----------------------------------------------------------------

bool frmMovVQAxl::linhaCandidata(int linha) const {
    if (FrameSelecao::linhaCandidata(linha))
        return true;
    plat::MsgBox(kMsgNadaASelecionar, plat::vbExclamation);
    const_cast<frmMovVQAxl*>(this)->setFocus(Qt::OtherFocusReason);
    return false;
}

QString frmMovVQAxl::sqlSeleciona(int r, const QString& momento) const {
    using core::literalExato;
    const auto cel = [&](int c) { return grdconsulta->TextMatrix(r, c); };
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
    return QStringLiteral("DELETE FROM AuxGeraXmlNF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

QString agora() { return core::ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmmss")); }

} // namespace

QStringList frmMovVQAxl::SqlSelecionaLinha(int linha) {
    try {
        return {sqlSeleciona(linha, agora())};
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return {};
    }
}

QStringList frmMovVQAxl::SqlSelecionaTodos() {
    QStringList comandos;
    if (grdconsulta->Rows() > 1 && !grdconsulta->TextMatrix(1, 0).trimmed().isEmpty()) {
        // One moment for every row.
        const QString momento = agora();
        for (int r = 1; r < grdconsulta->Rows(); ++r)
            comandos << sqlSeleciona(r, momento);
    }
    nadaASelecionar_ = comandos.isEmpty();
    return comandos;
}

QString frmMovVQAxl::MensagemNadaASelecionar() const { return kMsgNadaASelecionar; }

QString frmMovVQAxl::PerguntaCancela() const { return s("As NFe selecionadas serão excluidas.\n\r"); }

QStringList frmMovVQAxl::SqlCancelaSelecao() {
    QStringList comandos;
    if (!grdconsultaT->isEnabled())
        return comandos;
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        comandos << sqlRetira(grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2));
    return comandos;
}

void frmMovVQAxl::retiraSelecao() { executaCadaUm(SqlCancelaSelecao()); }

void frmMovVQAxl::grdconsultaT_DblClick() {
    const int linha = linhaComDados(grdconsultaT, s("Não há NF-e para excluir da seleção."));
    if (linha < 0)
        return;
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
    QPointer<frmMovVQAxl> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu)
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    grdconsulta->setEnabled(false);
    grdconsultaT->setEnabled(false);
    DesabilitaAcoes();
    if (selecao_.empty()) {
        ampulheta.reset();
        plat::MsgBox(s("Não há Notas Fiscais para alterar."), plat::vbExclamation);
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
                if (AlteraTransportadoraNFe(n, anexos_)) {
                    retira << sqlRetira(n.empresa, n.unidade, n.nota);
                    continue;
                }
            } catch (const plat::Erro& e) {
                if (e.numero != plat::ErroRegistroBloqueado)
                    throw;
                core::MostraRegistroBloqueado();
                retira << sqlRetira(n.empresa, n.unidade, n.nota);
                continue;
            }
            if (!puladas.contains(n.nota))
                puladas << n.nota;
        }
    } catch (const std::exception& e) {
        ampulheta.reset();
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
    retiraSelecao();
    if (eu)
        close();
}

// --- The selection printout ------------------------------------------------------------------------

void frmMovVQAxl::cmdImprimir_Click() {
    if (imprimindo())
        return;
    QPointer<frmMovVQAxl> eu(this);
    core::DefinicaoRelatorio d;
    d.legendaMenu = s("2.2.2-. Altera Transportadora em NF-e");
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    d.cabecalho.titulo = QStringLiteral("ALTERA TRANSPORTADORA DA NF-e");
    d.cabecalho.tituloComoEscrito = true;
    d.cabecalho.linhas = 11;
    d.cabecalho.titulosColunas = {
        {{1, core::completaBrancos(s("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA"), 155)}},
        {{1, core::completaBrancos(QString(34, QLatin1Char(' ')) + QStringLiteral("CLIENTE") + QString(59, QLatin1Char(' ')) +
                                       s("MUNICÍPIO") + QString(22, QLatin1Char(' ')) + QStringLiteral("UF"),
                                   155)}},
    };
    core::RelatorioFrame relatorio(std::move(d), telaImpressao({cmdImprimir, cmdCancela, cmdAlterar, cmdTodos, cmdConsultar}));
    relatorio.Executa([this](core::RelatorioFrame& r) {
        const auto resumo = [this](int par) { return filtros().resumo(size_t(par)); };
        r.cabecalho().filtros = {{{1, resumo(kEmpresa)}, {25, resumo(kUnidade)}, {65, resumo(kEmissao)}},
                                 {{25, resumo(kTransportadora)}, {65, resumo(kNota)}}};
        setFocus(Qt::OtherFocusReason);
        for (int l = 1; l < grdconsultaT->Rows(); ++l)
            r.Passo([&] {
                const auto cel = [&](int c) { return grdconsultaT->TextMatrix(l, c); };
                r.ImprimeBloco({
                    {{1, cel(0)}, {4, cel(1)}, {13, cel(2)}, {24, cel(3)}, {35, cel(4) + QLatin1Char('-') + cel(5) + QStringLiteral(" - ") + cel(6)}},
                    {{35, cel(7) + QLatin1Char('-') + cel(8) + QStringLiteral(" - ") + cel(9)}, {101, cel(10)}, {132, cel(11)}},
                    {},
                });
            });
    });
    if (!eu)
        return;
    defineImprimindo(false);
    plat::restauraPonteiro();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

} // namespace despacho
