#include "delivery/frmMovVQNfEt.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/ModAjuG.h"
#include "core/grade/PreencheGrade.h"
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
#include <QEvent>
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

QString semBrancosFinais(QString t) {
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

constexpr int kLargura = 15120;
constexpr int kAltura = 10350;
constexpr int kMargem = 120;
constexpr int kTopoGrade = 1500;
constexpr int kTopoBotoes = kAltura - kMargem - 450;
constexpr int kTopoComentario = kTopoBotoes - 60 - 300;
constexpr int kAlturaGrade = (kTopoComentario - 80 - kTopoGrade - 80) / 2;
constexpr int kColunas = 22;

ColunaGrade coluna(const QString& titulo, int alinhamento = plat::AlinhaEsquerdaCentro, Medida medida = Medida::Texto) {
    ColunaGrade c;
    c.titulos = {titulo};
    c.alinhamento = plat::Alinhamento(alinhamento);
    c.medida = medida;
    return c;
}

std::vector<ColunaGrade> colunasGrade() {
    const Medida apara = Medida::AparadoDireita;
    std::vector<ColunaGrade> c = {
        coluna(s("Emp")),
        coluna(s("Unidade"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Nº NF")),
        coluna(s("Emissão"), plat::AlinhaCentro),
        coluna(s("Saída"), plat::AlinhaCentro),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Transportadora")),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Cliente"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Município")),
        coluna(s("UF")),
        coluna(s("Nº de Itens"), plat::AlinhaDireitaCentro),
        coluna(s("Peso Est."), plat::AlinhaDireitaCentro),
        coluna(s("Email"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Anexo"), plat::AlinhaEsquerdaCentro, apara),
    };
    c[3].amostra = c[4].amostra = QStringLiteral("99/99/9999");
    while (c.size() < size_t(kColunas)) {
        ColunaGrade o;
        o.titulos = {QString()};
        o.oculta = true;
        c.push_back(o);
    }
    return c;
}

// "1.234,500" without its thousands separators: the hidden sort keys.
QString semMilhar(QString t) { return t.remove(QLatin1Char('.')); }

// A stored "YYYYMMDD" as "DD/MM/YYYY".
QString dataTela(const QString& d) { return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4); }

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
    return (semBrancosFinais(razaoEmpresa) + QStringLiteral(" NF-e: ") + nota).left(kLarguraAssunto);
}

QString CorpoEmailNFe(const DadosCorpoNFe& d) {
    return QStringList{QString(),
                       QStringLiteral("Enviando em anexo o xml da NF-e: ") + d.nota,
                       QString(),
                       QStringLiteral("Destinatario: ") + semBrancosFinais(d.destinatario) + QStringLiteral(" Município: ") +
                           semBrancosFinais(d.cidade) + QStringLiteral(" UF: ") + d.uf,
                       QStringLiteral("Data de Emissão: ") + d.emissao,
                       QStringLiteral("Nro. de Itens: ") + core::AlinhaDireita(d.itens, 17),
                       QStringLiteral("Peso Estimado: ") + core::AlinhaDireita(d.peso, 17) + QLatin1Char(' ')}
        .join(QLatin1Char('\n'));
}

frmMovVQNfEt::frmMovVQNfEt()
    : FrameSelecao([] {
          Definicao d;
          d.nome = QStringLiteral("frmMovVQNfEt");
          d.titulo = QStringLiteral("Envio de Nota Fiscal para Transportadora");
          d.funcao = QStringLiteral("29");
          d.larguraTwips = kLargura;
          d.alturaTwips = kAltura;
          return d;
      }()) {
    colocaFiltros(filtrosDeclarados(), kMargem, {390, 630, 990, 100, 150});
    caixasDosFiltros({&txtEmpresaInicial, &txtEmpresaFinal, &txtUnidadeInicial, &txtUnidadeFinal, &txtInicial, &txtFinal,
                      &txtSaidaInicial, &txtSaidaFinal, &txtTipoEmpresaInicial, &txtTipoEmpresaFinal, &txtCodigoEmpresaInicial,
                      &txtCodigoEmpresaFinal, &txtNFInicial, &txtNFFinal});

    grdconsulta = criaGrade("grdconsulta", kMargem, kTopoGrade + 80, kLargura - 2 * kMargem, kAlturaGrade,
                            s("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para ordenação, duplo "
                              "click para selecionar. F2-Copia seleção"));
    grdconsultaT = criaGrade("grdconsultaT", kMargem, kTopoGrade + 80 + kAlturaGrade + 80, kLargura - 2 * kMargem, kAlturaGrade,
                             s("Selecione a coluna para ordenação, duplo click para retirar da seleção. F2-Copia seleção"));
    lblComentario->setGeometry(core::twips(kMargem), core::twips(kTopoComentario), core::twips(kLargura - 2 * kMargem), core::twips(300));

    colocaBotoesLinha({
                          {&cmdConsultar, "cmdConsultar", "&Consultar", 1250, "Inicia a consulta com os parâmetros solicitados"},
                          {&cmdTodos, "cmdTodos", "Seleciona &Todos", 1550, "Incluir todas as Notas Fiscais na seleção"},
                          {&cmdCancela, "cmdCancela", "C&ancela Seleção", 1600, ""},
                          {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
                          {&cmdGeraEmail, "cmdGeraEmail", "&Envia Email", 1400, ""},
                          {&cmdLimpar, "cmdLimpar", "&Limpar", 1250, "Cancelar a operação em andamento"},
                          {&cmdFim, "cmdFim", "&Fim", 1250, "Termina o programa"},
                      },
                      kLargura - kMargem, kTopoBotoes);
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
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovVQNfEt::cmdLimpar_Click);
    connect(cmdGeraEmail, &QPushButton::clicked, this, &frmMovVQNfEt::cmdGeraEmail_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQNfEt::cmdImprimir_Click);
    // A double-click on the heading removes nothing.
    connect(grdconsultaT, &plat::Grade::duploClique, this, [this](int linha, int) {
        if (linha >= grdconsultaT->FixedRows())
            grdconsultaT_DblClick();
    });
    aoF2(grdconsultaT, [this] { core::CopiaSelecaoGrade(grdconsultaT); });

    cadeiaFiltros();
    aoEnter(txtNFFinal, [this](const QString& modo) {
        if (modo != core::kModoVerifica)
            consultaDoFim(txtInicial);
        return true;
    });

    try {
        remetente_ = LeRemetente();
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
    limpaFiltros();
    DesabilitaAcoes();
    cmdConsultar->setEnabled(true);
}

bool frmMovVQNfEt::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && !cmdConsultar->isEnabled()) {
        // While an action runs or after a selection found nothing, the company
        // and unit boxes keep out.
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return FrameSelecao::eventFilter(o, e);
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
    using core::literalTexto;
    QString sql = colunasConsulta(QStringLiteral("VNDANFCD")) +
                  QStringLiteral(" FROM VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ")
               .arg(literalTexto(txtEmpresaInicial->text()), literalTexto(txtEmpresaFinal->text()), literalTexto(txtUnidadeInicial->text()),
                    literalTexto(txtUnidadeFinal->text()), literalTexto(txtNFInicial->text()), literalTexto(txtNFFinal->text()));
    // The dates are the suite's text dates: no dialect literal.
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao) +
           faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), kSaida);
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= %1 AND VNDANFCD.ANFCD_TRANSP >= %2 "
                          " AND VNDANFCD.ANFCD_TIPO_TRANSP <= %3 AND VNDANFCD.ANFCD_TRANSP <= %4 ")
               .arg(literalTexto(txtTipoEmpresaInicial->text()), literalTexto(txtCodigoEmpresaInicial->text()),
                    literalTexto(txtTipoEmpresaFinal->text()), literalTexto(txtCodigoEmpresaFinal->text()));
    sql += juncoes();
    sql += QStringLiteral(" AND NOT EXISTS (SELECT * FROM AuxEnvioENF WHERE AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");
    return sql + agrupa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                        QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"));
}

QString frmMovVQNfEt::sqlSelecionados() const {
    using core::literalTexto;
    QString sql = colunasConsulta(QStringLiteral("AuxEnvioENF")) +
                  QStringLiteral(" FROM AuxEnvioENF, VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ")
               .arg(literalTexto(txtEmpresaInicial->text()), literalTexto(txtEmpresaFinal->text()), literalTexto(txtUnidadeInicial->text()),
                    literalTexto(txtUnidadeFinal->text()), literalTexto(txtNFInicial->text()), literalTexto(txtNFFinal->text()));
    sql += QStringLiteral(" AND AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");
    sql += juncoes();
    return sql + agrupa(QStringLiteral("AuxEnvioENF.EMPRESA"), QStringLiteral("AuxEnvioENF.UNIDADE"), QStringLiteral("AuxEnvioENF.NUM_NOTA"));
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQNfEt::MontaCandidatos() { montaGrade(false); }
void frmMovVQNfEt::MontaSelecionados() { montaGrade(true); }

void frmMovVQNfEt::montaGrade(bool selecao) {
    Grade* g = selecao ? grdconsultaT : grdconsulta;
    static const std::vector<ColunaGrade> colunas = colunasGrade();
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    cede();
    core::PreencheGrade p(*g, font(), colunas);
    g->setRow(0);
    p.inicia();
    if (!selecao)
        candidatos_.clear();
    bool algum = false;
    const auto arma = [&] {
        if (selecao)
            for (QPushButton* b : acoesSelecao())
                b->setEnabled(true);
        else
            cmdTodos->setEnabled(true);
    };
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(selecao ? sqlSelecionados() : sqlCandidatos());
        for (; !rs.eof(); rs.moveNext()) {
            algum = true;
            const QString empresa = rs.text(QStringLiteral("EMPRESA"));
            const QString unidade = rs.text(QStringLiteral("UNIDADE"));
            const QString nota = rs.text(QStringLiteral("NUM_NOTA"));
            const QString tipoTransp = rs.text(QStringLiteral("TIPO_TRANSP"));
            const QString transp = rs.text(QStringLiteral("TRANSPORTADORA"));
            const QString tipoCli = rs.text(QStringLiteral("TIPO_CLIENTE"));
            const QString cliente = rs.text(QStringLiteral("CLIENTE"));
            const QString nomeTransp = core::BuscaNomeParceiro(tipoTransp, transp, QStringLiteral("A"));
            core::BuscaEndereco(tipoCli, cliente, rs.text(QStringLiteral("END_ENTR_PEDIDO")));
            const double itens = core::ConverteValor(rs.field(QStringLiteral("NUMITENS")).toDouble());
            const double peso = core::ConverteValor(rs.field(QStringLiteral("PESOEST")).toDouble());
            const QString emissao = rs.text(QStringLiteral("DATA_EMISSAO"));
            const QString saida = rs.text(QStringLiteral("DATA_SAIDA"));
            const QString textos[kColunas] = {
                empresa,
                unidade,
                nota,
                dataTela(emissao),
                dataTela(saida),
                tipoTransp,
                transp,
                semBrancosFinais(nomeTransp),
                tipoCli,
                cliente,
                semBrancosFinais(rs.text(QStringLiteral("NOME_CLIENTE"))),
                core::gCidade,
                core::gUf,
                core::formataNumero(itens, 0),
                core::formataNumero(peso, 3),
                rs.text(QStringLiteral("EMAILTRANSP")),
                rs.text(QStringLiteral("ANEXONOTA")),
                emissao,
                saida,
                semMilhar(core::formataNumero(itens, 0)),
                semMilhar(core::formataNumero(peso, 3)),
                rs.text(QStringLiteral("END_ENTR_PEDIDO")),
            };
            const int r = p.novaLinha();
            for (int col = 0; col < kColunas; ++col)
                p.escreve(r, col, textos[col]);
            if (!selecao)
                candidatos_.push_back({empresa, unidade, nota});
        }
    } catch (const plat::Erro& e) {
        if (e.numero == plat::ErroFaltaMemoria)
            arma();
        if (!core::PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeDelimite)) {
            ampulheta.reset();
            core::MostraErroFatal(e);
            return;
        }
    } catch (const std::exception& e) {
        ampulheta.reset();
        core::MostraErroFatal(e);
        return;
    }
    if (algum)
        arma();
    p.conclui({.linhaVazia = true, .colunasFixas = 3, .mostra = false});
    compartilhaLarguras(g, 16, 16);
    g->setRow(1);
    reordena(g);
    g->setCol(1);
    g->setEnabled(true);
    g->show();
    ampulheta.reset();
    cede();
}

frmMovVQNfEt::ChaveOrdem frmMovVQNfEt::chaveOrdem(const Grade*, int c) const {
    if (c == 3 || c == 4)
        return {c + 14, plat::TipoOrdem::Numero};
    if (c == 13 || c == 14)
        return {c + 6, plat::TipoOrdem::Numero};
    if (c >= 0 && c <= 16)
        return {c, plat::TipoOrdem::Texto};
    return {};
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
    if (imprimindo_)
        return;
    using core::CampoImpressao;
    using core::LinhaImpressao;
    QPointer<frmMovVQNfEt> eu(this);
    const auto naTela = [eu](auto acao) {
        return [eu, acao](auto... a) {
            if (eu)
                acao(eu.data(), a...);
        };
    };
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
    core::TelaImpressao t;
    t.desabilitaBotoesPadrao = naTela([](frmMovVQNfEt* f) { core::DesabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.habilitaBotoesPadrao = naTela([](frmMovVQNfEt* f) { core::HabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.desabilitaAcoes = naTela([](frmMovVQNfEt* f) { f->DesabilitaAcoes(); });
    t.habilitaAcoes = naTela([](frmMovVQNfEt* f) {
        for (QPushButton* b : {f->cmdGeraEmail, f->cmdImprimir, f->cmdCancela, f->cmdTodos, f->cmdConsultar})
            b->setEnabled(true);
    });
    t.validaParametros = [this, eu] {
        if (!eu || !ValidaParametros())
            return false;
        // The summary shows the boxes as the check left them.
        return true;
    };
    t.defineDica = naTela([](frmMovVQNfEt* f, const QString& dica) { f->lblComentario->setText(dica); });
    t.defineImprimindo = naTela([](frmMovVQNfEt* f, bool sim) { f->imprimindo_ = sim; });

    core::RelatorioFrame relatorio(std::move(d), std::move(t));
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
    imprimindo_ = false;
    plat::restauraPonteiro();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

bool frmMovVQNfEt::podeFechar() {
    if (imprimindo_)
        core::InterrompeImpressao();
    return true;
}

void frmMovVQNfEt::cmdLimpar_Click() {
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    for (Grade* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->hide();
    }
    limpaFiltros();
    candidatos_.clear();
    esqueceOrdem();
    cmdConsultar->setEnabled(true);
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
}

} // namespace entrega
