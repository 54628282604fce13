#include "delivery/frmMovVQNfEt.h"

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
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace entrega {

namespace {

using core::ColunaGrade;
using core::Medida;
using plat::Grade;

QString s(const char* t) { return QString::fromUtf8(t); }
void cede() { QCoreApplication::processEvents(); }
using core::coluna;

constexpr int kLargura = 15120;
constexpr int kAltura = 10350;
constexpr int kTopoGrade = 1500;
constexpr int kColunas = 22;

std::vector<ColunaGrade> colunasGrade() {
    const Medida apara = Medida::AparadoDireita;
    std::vector<ColunaGrade> c = {
        coluna(s("Emp")),
        coluna(s("Unidade"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Nº NF")),
        coluna(s("Emissão"), plat::AlinhaCentro).ordenaPor(17, plat::TipoOrdem::Numero),
        coluna(s("Saída"), plat::AlinhaCentro).ordenaPor(18, plat::TipoOrdem::Numero),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Transportadora")),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Cliente"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Município")),
        coluna(s("UF")),
        coluna(s("Nº de Itens"), plat::AlinhaDireitaCentro).ordenaPor(19, plat::TipoOrdem::Numero),
        coluna(s("Peso Est."), plat::AlinhaDireitaCentro).ordenaPor(20, plat::TipoOrdem::Numero),
        coluna(s("Email"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Anexo"), plat::AlinhaEsquerdaCentro, apara),
    };
    c[3].amostra = c[4].amostra = QStringLiteral("99/99/9999");
    return core::comOcultas(std::move(c), kColunas);
}

// The declared filters, in their order.
enum Par { kEmpresa, kUnidade, kEmissao, kSaida, kTipoTransportadora, kTransportadora, kNota };

std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal("Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais",
                                               "Informe o Nº do da Nota Fiscal Final. F2 - Consulta Notas Fiscais",
                                               "Selecione um Nº de da Nota Fiscal");
    nota.sqlConsulta = [](const frmMovVQNfEt& t) { return t.sqlConsultaNotas(); };
    return {core::comLargura(core::parEmpresa(), 600),
            core::comLargura(core::parUnidade(), 1200),
            core::comLargura(core::parEmissao(), 1250),
            core::comLargura(core::parDatas("Saída", "txtSaidaInicial", "txtSaidaFinal",
                                            "Informe a data de saída inicial. F2 - Consulta Calendário.",
                                            "Informe a data de saída final. F2 - Consulta Calendário.", "SAÍDA"),
                             1250),
            core::parTipoTransportadora(),
            core::comLargura(core::parTransportadora(), 1400),
            core::comLargura(nota, 1400)};
}

const QString kMsgNadaASelecionar = QStringLiteral("Não há Notas Fiscais para selecionar.");
const QString kAnexoNFe = QStringLiteral("ARQUIVO DA NFE DE RETORNO");
const QString kIdentificaNFe = QStringLiteral("NFE-ENVIO01");

} // namespace

QString AssuntoEmailNFe(const QString& razaoEmpresa, const QString& nota) {
    return (core::aparaDireita(razaoEmpresa) + QStringLiteral(" NF-e: ") + nota).left(kLarguraAssunto);
}

QString CorpoEmailNFe(const DadosCorpoNFe& d) {
    return QStringList{QString(),
                       QStringLiteral("Enviando em anexo o xml da NF-e: ") + d.nota,
                       QString(),
                       QStringLiteral("Destinatario: ") + core::aparaDireita(d.destinatario) + QStringLiteral(" Município: ") +
                           core::aparaDireita(d.cidade) + QStringLiteral(" UF: ") + d.uf,
                       QStringLiteral("Data de Emissão: ") + d.emissao,
                       QStringLiteral("Nro. de Itens: ") + core::AlinhaDireita(d.itens, 17),
                       QStringLiteral("Peso Estimado: ") + core::AlinhaDireita(d.peso, 17) + QLatin1Char(' ')}
        .join(QLatin1Char('\n'));
}

frmMovVQNfEt::frmMovVQNfEt()
    : FrameSelecao(definicaoTela("frmMovVQNfEt", QStringLiteral("Envio de Nota Fiscal para Transportadora"), "29", kLargura, kAltura)) {
    colocaFiltros(filtrosDeclarados(), kMargem, {390, 630, 990, 100, 150});
    txtSaidaInicial = filtro(QStringLiteral("txtSaidaInicial"));
    txtSaidaFinal = filtro(QStringLiteral("txtSaidaFinal"));

    colocaGrades(kTopoGrade + 80, (topoComentario() - 80 - kTopoGrade - 80) / 2, core::kDicaCandidatasNotas,
                 s("Selecione a coluna para ordenação, duplo click para retirar da seleção. F2-Copia seleção"), topoComentario());

    colocaBotoesLinha({
                          {&cmdConsultar, "cmdConsultar", "&Consultar", 1250, "Inicia a consulta com os parâmetros solicitados"},
                          {&cmdTodos, "cmdTodos", "Seleciona &Todos", 1550, "Incluir todas as Notas Fiscais na seleção"},
                          {&cmdCancela, "cmdCancela", "C&ancela Seleção", 1600, ""},
                          {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
                          {&cmdGeraEmail, "cmdGeraEmail", "&Envia Email", 1400, ""},
                          {&cmdLimpar, "cmdLimpar", "&Limpar", 1250, "Cancelar a operação em andamento"},
                          {&cmdFim, "cmdFim", "&Fim", 1250, "Termina o programa"},
    });
    ligaAcoes({cmdCancela, cmdImprimir, cmdGeraEmail});
    // With nothing left to select the actions stay off until Limpar.
    disconnect(cmdTodos, &QPushButton::clicked, this, nullptr);
    connect(cmdTodos, &QPushButton::clicked, this, [this] {
        QPointer<frmMovVQNfEt> eu(this);
        nadaASelecionar_ = false;
        cmdTodos_Click();
        if (eu && nadaASelecionar_)
            cmdConsultar->setEnabled(false);
    });
    connect(cmdGeraEmail, &QPushButton::clicked, this, &frmMovVQNfEt::cmdGeraEmail_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQNfEt::cmdImprimir_Click);
    // A double-click on the heading removes nothing.
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    try {
        remetente_ = LeRemetente();
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
    limpaFiltros();
    // While an action runs or after a selection found nothing no box takes
    // the focus.
    preparaNotas();
}

QString frmMovVQNfEt::sqlConsultaNotas() const {
    using core::literalTexto;
    return QStringLiteral("SELECT DISTINCT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 AND VNDANFCD.ANFCD_UNIDADE >= %3 "
                          " AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' "
                          " AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %5 ORDER BY 1 desc")
        .arg(literalTexto(txtEmpresaInicial->text()), literalTexto(txtEmpresaFinal->text()), literalTexto(txtUnidadeInicial->text()),
             literalTexto(txtUnidadeFinal->text()), core::literalUsuario());
}

QWidget* frmMovVQNfEt::primeiroFiltro() const { return txtEmpresaInicial; }

// --- Queries -----------------------------------------------------------------------

namespace {

QString colunasConsulta(const QString& chave) {
    return QStringLiteral(" SELECT %1.%2 AS EMPRESA, %1.%3 AS UNIDADE, %1.%4 AS NUM_NOTA, "
                          " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_SAIDA, "
                          " VNDANFCD.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP AS TRANSPORTADORA, "
                          " VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
                          " SUPAMAIL.AMAIL_E_MAIL_WWW AS EMAILTRANSP, VNDANFAN.ANEXO_NFF AS ANEXONOTA, VNDANFCD.ANFCD_END_ENTR AS END_ENTR_PEDIDO, "
                          " COUNT(DISTINCT VNDANFLN.ANFLN_PRODUTO) AS NUMITENS, SUM(VNDANFLN.ANFLN_QTD_ENTR  * ENGAITCD.AITCD_PESO) AS PESOEST ")
        .arg(chave == QLatin1String("AuxEnvioENF") ? QStringLiteral("AuxEnvioENF") : QStringLiteral("VNDANFCD"),
             chave == QLatin1String("AuxEnvioENF") ? QStringLiteral("EMPRESA") : QStringLiteral("ANFCD_EMPRESA"),
             chave == QLatin1String("AuxEnvioENF") ? QStringLiteral("UNIDADE") : QStringLiteral("ANFCD_UNIDADE"),
             chave == QLatin1String("AuxEnvioENF") ? QStringLiteral("NUM_NOTA") : QStringLiteral("ANFCD_NUM_NOTA"));
}

QString juncoes() {
    return QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
                          " AND SUPAMAIL.AMAIL_TIPO = VNDANFCD.ANFCD_TIPO_TRANSP AND SUPAMAIL.AMAIL_CODIGO = VNDANFCD.ANFCD_TRANSP "
                          " AND SUPAMAIL.AMAIL_ACESSO = 'S' AND SUPAMAIL.AMAIL_IDENTIFICA = %1 "
                          " AND VNDANFAN.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFAN.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND VNDANFAN.FLAG_ENT_SAIDA_NFF = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFAN.NUMERO_NFF = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND VNDANFAN.DESC_ANEXO_NFF = %2 "
                          " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM "
                          " AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %3 ")
        .arg(core::literalTexto(kIdentificaNFe, 20), core::literalTexto(kAnexoNFe, 55), core::literalUsuario());
}

QString agrupa(const QString& empresa, const QString& unidade, const QString& nota) {
    return QStringLiteral(" GROUP BY %1, %2, %3, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, VNDANFCD.ANFCD_TIPO_TRANSP, "
                          " VNDANFCD.ANFCD_TRANSP, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, "
                          " SUPAMAIL.AMAIL_E_MAIL_WWW, VNDANFAN.ANEXO_NFF, VNDANFCD.ANFCD_END_ENTR ORDER BY 1, 2, 3 ")
        .arg(empresa, unidade, nota);
}

} // namespace

QString frmMovVQNfEt::sqlCandidatos() const {
    QString sql = colunasConsulta(QStringLiteral("VNDANFCD")) +
                  QStringLiteral(" FROM VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + QStringLiteral(" AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    // The dates are the suite's text dates: no dialect literal.
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao) +
           faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), kSaida);
    sql += core::faixaTransportadoraSql(*this);
    sql += juncoes();
    sql += QStringLiteral(" AND NOT EXISTS (SELECT * FROM AuxEnvioENF WHERE AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");
    return sql + agrupa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                        QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"));
}

QString frmMovVQNfEt::sqlSelecionados() const {
    QString sql = colunasConsulta(QStringLiteral("AuxEnvioENF")) +
                  QStringLiteral(" FROM AuxEnvioENF, VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + QStringLiteral(" AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    sql += QStringLiteral(" AND AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");
    sql += juncoes();
    return sql + agrupa(QStringLiteral("AuxEnvioENF.EMPRESA"), QStringLiteral("AuxEnvioENF.UNIDADE"), QStringLiteral("AuxEnvioENF.NUM_NOTA"));
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQNfEt::MontaCandidatos() { montaGrade(false); }
void frmMovVQNfEt::MontaSelecionados() { montaGrade(true); }

void frmMovVQNfEt::montaGrade(bool selecao) {
    static const std::vector<ColunaGrade> colunas = colunasGrade();
    if (!selecao)
        candidatos_.clear();
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs);
        const double itens = core::ConverteValor(rs.field(QStringLiteral("NUMITENS")).toDouble());
        const double peso = core::ConverteValor(rs.field(QStringLiteral("PESOEST")).toDouble());
        const QString saida = rs.text(QStringLiteral("DATA_SAIDA"));
        QStringList textos = core::celulasNota(n);
        textos.insert(4, core::dataBarras(saida));
        textos << core::formataNumero(itens, 0) << core::formataNumero(peso, 3) << rs.text(QStringLiteral("EMAILTRANSP"))
               << rs.text(QStringLiteral("ANEXONOTA")) << n.emissao << saida << core::chaveNumero(itens, 0) << core::chaveNumero(peso, 3)
               << n.endereco;
        const int r = p.novaLinha();
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
        if (!selecao)
            candidatos_.push_back({n.empresa, n.unidade, n.nota});
    };
    preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 16, .colunas = 16});
}

// --- Selecting and removing -----------------------------------------------------------------

QString frmMovVQNfEt::sqlSeleciona(const QString& empresa, const QString& unidade, const QString& nota) const {
    using core::literalExato;
    return QStringLiteral("INSERT INTO AuxEnvioENF SELECT VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, "
                          "VNDANFCD.ANFCD_NUM_NOTA FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 "
                          "AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_NUM_NOTA = %3 AND NOT EXISTS (SELECT * FROM AuxEnvioENF "
                          "WHERE AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          "AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

namespace {

QString sqlRetira(const QString& empresa, const QString& unidade, const QString& nota) {
    using core::literalExato;
    return QStringLiteral(" DELETE FROM AuxEnvioENF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

} // namespace

QStringList frmMovVQNfEt::SqlSelecionaLinha(int linha) {
    return {sqlSeleciona(grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2))};
}

QStringList frmMovVQNfEt::SqlSelecionaTodos() {
    QStringList comandos;
    for (const Nota& n : candidatos_)
        comandos << sqlSeleciona(n.empresa, n.unidade, n.nota);
    nadaASelecionar_ = comandos.isEmpty();
    return comandos;
}

QString frmMovVQNfEt::MensagemNadaASelecionar() const { return kMsgNadaASelecionar; }

QStringList frmMovVQNfEt::SqlCancelaSelecao() {
    QStringList comandos;
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 0).trimmed().isEmpty())
            comandos << sqlRetira(grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2));
    return comandos;
}

void frmMovVQNfEt::grdconsultaT_DblClick() {
    const int linha = grdconsultaT->Row();
    if (linha < 1 || linha >= grdconsultaT->Rows() || grdconsultaT->TextMatrix(linha, 0).trimmed().isEmpty()) {
        plat::MsgBox(s("Não há NF a retirar da seleção."), plat::vbExclamation);
        return;
    }
    QPointer<frmMovVQNfEt> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    plat::Ampulheta ampulheta;
    grdconsultaT->setEnabled(false);
    DesabilitaAcoes();
    // A row locked by another station is told and the grids are rebuilt, as
    // for the other selection actions.
    if (!executaCadaUm({sqlRetira(grdconsultaT->TextMatrix(linha, 0), grdconsultaT->TextMatrix(linha, 1),
                                  grdconsultaT->TextMatrix(linha, 2))}) ||
        !eu)
        return;
    grdconsultaT->setEnabled(true);
    MontaGrades();
    if (!eu)
        return;
    cmdConsultar->setEnabled(true);
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

// --- Queuing the e-mails ------------------------------------------------------------------------

void frmMovVQNfEt::cmdGeraEmail_Click() {
    QPointer<frmMovVQNfEt> eu(this);
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (!ValidaParametros()) {
        if (eu) {
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
            cmdFim->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (remetente_.email.trimmed().isEmpty()) {
        plat::MsgBox(s("Usuário não possui email cadastrado, verifique e corrija"), plat::vbOKOnly);
        if (eu)
            core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    {
        plat::Ampulheta ampulheta;
        cede();
        if (!eu)
            return;
        grdconsulta->setEnabled(false);
        grdconsultaT->setEnabled(false);
        DesabilitaAcoes();
        try {
            const QString momento = MomentoEnvio();
            // Another station may send the same selection at the same time:
            // an invoice's messages go out from the station that takes its
            // selected row, each message in one transaction with that
            // taking. The invoices this run took, and those another took
            // first.
            QSet<QString> tomadas, deOutra;
            for (int r = 1; r < grdconsultaT->Rows(); ++r) {
                const auto cel = [&](int c) { return grdconsultaT->TextMatrix(r, c); };
                if (cel(0).trimmed().isEmpty())
                    continue;
                const QString chave = cel(0) + QLatin1Char('|') + cel(1) + QLatin1Char('|') + cel(2);
                if (deOutra.contains(chave))
                    continue;
                MensagemSaida m;
                m.de = remetente_.email;
                m.deNome = remetente_.nome;
                m.para = cel(15);
                m.paraNome = cel(7);
                m.assunto = AssuntoEmailNFe(core::BuscaNomeEmpresa(QStringLiteral("R"), cel(0)), cel(2));
                m.mensagem = CorpoEmailNFe({cel(2), core::BuscaNomeParceiro(cel(8), cel(9), QStringLiteral("R")), cel(11), cel(12), cel(3),
                                            cel(13), cel(14)});
                m.anexo1 = cel(16);
                // Only a committed message takes the invoice out of the
                // selection: an interrupted run leaves the rest selected.
                plat::Transacao t(core::gBancoDados());
                if (!tomadas.contains(chave)) {
                    if (core::gBancoDados().execute(sqlRetira(cel(0), cel(1), cel(2))) == 0) {
                        deOutra.insert(chave);
                        continue;
                    }
                    tomadas.insert(chave);
                }
                Enfileira(m, momento);
                t.commit();
            }
        } catch (const std::exception& e) {
            core::MostraErroFatal(e);
            return;
        }
        MontaGrades();
        if (!eu)
            return;
        cmdConsultar->setEnabled(true);
    }
    cede();
    if (!eu)
        return;
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

// --- The selection printout ------------------------------------------------------------------------

void frmMovVQNfEt::cmdImprimir_Click() {
    if (imprimindo())
        return;
    QPointer<frmMovVQNfEt> eu(this);
    core::DefinicaoRelatorio d;
    d.legendaMenu = s("2.9-. Envio de Notas Fiscais a Transportadora");
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    d.cabecalho.titulo = QStringLiteral("NOTAS FISCAIS SELECIONADAS PARA ENVIO A TRANSPORTADORA");
    d.cabecalho.linhas = 12;
    d.cabecalho.titulosColunas = {
        {{1, QStringLiteral("EM")}, {4, QStringLiteral("UNIDADE")}, {13, QStringLiteral("NRO.NF")}, {24, s("EMISSÃO")}, {35, s("SAÍDA")},
         {46, QStringLiteral("TRANSPORTADORA")}, {77, QStringLiteral("EMAIL")}, {129, QStringLiteral("NRO. ITENS")},
         {143, QStringLiteral("PESO ESTIMADO")}},
        {{46, QStringLiteral("ANEXO DA NF-e")}},
        {{46, QStringLiteral("CLIENTE")}, {112, s("MUNICÍPIO")}, {143, QStringLiteral("UF")}},
    };
    core::RelatorioFrame relatorio(std::move(d), telaImpressao({cmdGeraEmail, cmdImprimir, cmdCancela, cmdTodos, cmdConsultar}));
    relatorio.Executa([this](core::RelatorioFrame& r) {
        const auto resumo = [this](int par) { return filtros().resumo(size_t(par), true); };
        r.cabecalho().filtros = {{{1, resumo(kEmpresa)}, {25, resumo(kUnidade)}, {65, resumo(kEmissao)}, {112, resumo(kSaida)}},
                                 {{25, resumo(kTransportadora)}, {65, resumo(kNota)}}};
        setFocus(Qt::OtherFocusReason);
        for (int l = 1; l < grdconsultaT->Rows(); ++l)
            r.Passo([&] {
                const auto cel = [&](int c) { return grdconsultaT->TextMatrix(l, c); };
                r.ImprimeBloco({
                    {{1, cel(0)},
                     {4, cel(1)},
                     {13, cel(2)},
                     {24, cel(3)},
                     {35, cel(4)},
                     {46, cel(5) + QLatin1Char('-') + cel(6) + QStringLiteral(" - ") + cel(7)},
                     {77, cel(15)},
                     {128, core::AlinhaDireita(cel(13), 11)},
                     {141, core::AlinhaDireita(cel(14), 15)}},
                    {{46, cel(16)}},
                    {{46, cel(8) + QLatin1Char('-') + cel(9) + QStringLiteral(" - ") + cel(10)}, {112, cel(11)}, {143, cel(12)}},
                });
            });
    });
    if (!eu)
        return;
    defineImprimindo(false);
    plat::restauraPonteiro();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void frmMovVQNfEt::LimpaCampos() {
    limpaFiltros();
    candidatos_.clear();
}

} // namespace entrega
