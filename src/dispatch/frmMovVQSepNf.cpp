#include "dispatch/frmMovVQSepNf.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModMoeda.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Volumes.h"
#include "dispatch/Carga.h"
#include "dispatch/frmMovVQSepNfDet.h"
#include "dispatch/ImpressaoCarga.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace despacho {

namespace {

using core::ColunaGrade;
using core::Medida;
using plat::Grade;

QString s(const char* t) { return QString::fromUtf8(t); }
void cede() { QCoreApplication::processEvents(); }

constexpr int kLargura = 15120;
constexpr int kAltura = 10350;
constexpr int kMargem = 120;
constexpr int kTopoGrade = 1500;
constexpr int kTopoBotoes = kAltura - kMargem - 450;
constexpr int kTopoTotais = kTopoBotoes - 60 - 300;
constexpr int kTopoComentario = kTopoTotais - 60 - 300;
constexpr int kAlturaGrade = (kTopoComentario - 80 - kTopoGrade - 80) / 2;
constexpr int kColunas = 25;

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
        coluna(s("Número NFF")),
        coluna(s("Emissão"), plat::AlinhaCentro),
        coluna(QString(), plat::AlinhaCentro),
        coluna(QString()),
        coluna(s("Cliente"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Rota"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("CEP")),
        coluna(s("UF"), plat::AlinhaCentro),
        coluna(s("Municipio"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Bairro"), plat::AlinhaEsquerdaCentro, apara),
        coluna(s("Qtde"), plat::AlinhaDireitaCentro),
        coluna(s("Volumes"), plat::AlinhaDireitaCentro),
        coluna(s("Peso Bruto"), plat::AlinhaDireitaCentro),
        coluna(s("Cubagem"), plat::AlinhaDireitaCentro),
        coluna(QStringLiteral("Valor (") + core::BuscaMoedaPadrao().trimmed() + QLatin1Char(')'), plat::AlinhaDireitaCentro),
    };
    c[3].amostra = QStringLiteral("99/99/9999");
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

QString digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// The declared filters, in their order.
enum Par { kEmpresa, kUnidade, kEmissao, kUF, kMunicipio, kNota };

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

const QString kMsgNadaASelecionar = QStringLiteral("Não há Notas Fiscais para selecionar.");

} // namespace

frmMovVQSepNf::frmMovVQSepNf()
    : FrameSelecao([] {
          Definicao d;
          d.nome = QStringLiteral("frmMovVQSepNf");
          d.titulo = QStringLiteral("Separação de Nota Fiscal");
          d.funcao = QStringLiteral("23");
          d.larguraTwips = kLargura;
          d.alturaTwips = kAltura;
          return d;
      }()) {
    // The carrier on the first line, the filters under it.
    rotulo(s("Transportadora"), kMargem, 60, 1400, 225);
    txtCodigoEmpresa = caixa("txtCódigoEmpresa", kMargem, 300, 800, 300,
                             s("Informe o código da Transportadora. F2- Consulta Empresa "), 5);
    txtTipoEmpresa = caixa("txtTipoEmpresa", kMargem, 300, 300, 300, QString(), 1);
    txtTipoEmpresa->hide();
    lblNomeEmpresa = rotulo(QString(), kMargem + 900, 300, 6000, 300);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));

    int x = colocaFiltros(filtrosDeclarados(), kMargem, {690, 930, 1230, 100, 100});
    caixasDosFiltros({&txtEmpresaInicial, &txtEmpresaFinal, &txtUnidadeInicial, &txtUnidadeFinal, &txtInicial, &txtFinal, &txtUFInicial,
                      &txtUFFinal, &txtMunicipioInicial, &txtMunicipioFinal, &txtNFInicial, &txtNFFinal});
    // The final boxes sit under the initial ones: the grid starts below.
    lblNroCarga = rotulo(s("Nº da Carga"), x + 200, 690, 1400, 225);
    txtNroCarga = caixa("txtNroCarga", x + 200, 930, 1400, 300,
                        s("Informe o número da carga. F2- Consulta cargas em processo para a Transportadora informada. F3- "
                          "Consulta cargas de transportadoras "),
                        10);

    grdconsulta = criaGrade("grdconsulta", kMargem, kTopoGrade + 80, kLargura - 2 * kMargem, kAlturaGrade,
                            s("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para ordenação, duplo "
                              "click para selecionar. F2-Copia seleção"));
    grdconsultaT = criaGrade("grdconsultaT", kMargem, kTopoGrade + 80 + kAlturaGrade + 80, kLargura - 2 * kMargem, kAlturaGrade,
                             s("Selecione a coluna para ordenação, duplo click para consultar detalhes, alterar ou excluir da "
                               "seleção. F2-Copia seleção"));
    lblComentario->setGeometry(core::twips(kMargem), core::twips(kTopoComentario), core::twips(kLargura - 2 * kMargem), core::twips(300));

    // The load's totals under the lower grid.
    const char* const totais[][2] = {{"Na seleção: Quantidade ", "txtTotalQ"},
                                     {"Volume Estimado", "txtTotalVol"},
                                     {"Peso Estimado", "txtTotalP"},
                                     {"Valor Estimado", "txtTotalValor"}};
    QLabel** valores[] = {&txtTotalQ, &txtTotalVol, &txtTotalP, &txtTotalValor};
    x = kMargem;
    for (int i = 0; i < 4; ++i) {
        QLabel* r = rotulo(s(totais[i][0]), x, kTopoTotais, 2000, 300);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* v = new QLabel;
        coloca(v, totais[i][1], x + 2050, kTopoTotais, 1500, 300, QString());
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        *valores[i] = v;
        x += 3700;
    }

    colocaBotoesLinha({
        {&cmdConsultar, "cmdConsultar", "&Consultar", 1250, "Inicia a consulta com os parâmetros solicitados"},
        {&cmdTodos, "cmdTodos", "Seleciona &Todos", 1550, ""},
        {&cmdCancela, "cmdCancela", "C&ancela Seleção", 1600, ""},
        {&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
        {&cmdImprimirSep, "cmdImprimirSep", "Imprime &Separação", 1650, "Iniciar a impressão"},
        {&cmdLimpar, "cmdLimpar", "&Limpar", 1250, "Cancelar a operação em andamento"},
        {&cmdFim, "cmdFim", "&Fim", 1250, "Termina o programa"},
                      },
                      kLargura - kMargem, kTopoBotoes);
    ligaAcoes({cmdCancela, cmdImprimir, cmdImprimirSep});
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovVQSepNf::cmdLimpar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQSepNf::cmdImprimir_Click);
    connect(cmdImprimirSep, &QPushButton::clicked, this, &frmMovVQSepNf::cmdImprimirSep_Click);
    // A double-click on the heading opens nothing.
    connect(grdconsultaT, &Grade::duploClique, this, [this](int linha, int) {
        if (linha >= grdconsultaT->FixedRows())
            grdconsultaT_DblClick();
    });

    // The Enter chain and the checks.
    cadeiaFiltros({txtNroCarga}, {txtCodigoEmpresa});
    aoEnter(txtTipoEmpresa, [this](const QString& modo) { return ChecaTipo(modo); });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ChecaTransportadora(modo); });
    aoEnter(txtNroCarga, [this](const QString& modo) { return ChecaCarga(modo); });
    // A changed carrier stops every action until Enter confirms it.
    for (QLineEdit* c : {txtTipoEmpresa, txtCodigoEmpresa})
        connect(c, &QLineEdit::textChanged, this, [this] { DesabilitaAcoes(); });

    // F2 lookups.
    core::buscaParceiroF2(*this, {txtCodigoEmpresa, txtTipoEmpresa}, core::BuscaTransportadoras);
    core::consultaCodigoF2(*this, txtNroCarga, QStringLiteral("Selecione um Nº de carga em aberto"), [this] {
        return QStringLiteral("SELECT DISTINCT InfoSeparaNF.NRO_CARGA AS CODIGO, ' ' as NOME FROM InfoSeparaNF, PERMISSAOVQ "
                              " WHERE InfoSeparaNF.TIPO_TRANSP = %1 AND InfoSeparaNF.TRANSP = %2 "
                              " AND InfoSeparaNF.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %3 "
                              " AND EXISTS (SELECT * FROM VNDANFCD WHERE ANFCD_EMPRESA = InfoSeparaNF.EMPRESA "
                              " AND ANFCD_UNIDADE = InfoSeparaNF.UNIDADE AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_NUM_NOTA = InfoSeparaNF.NUM_NOTA "
                              " AND ANFCD_FLAG_NOTA <> 'C' AND ANFCD_DATA_AUTO <> '00000000' AND ANFCD_DATA_ENT_SAI = '00000000') "
                              " ORDER BY 1 desc ")
            .arg(core::literalTexto(txtTipoEmpresa->text()), core::literalTexto(txtCodigoEmpresa->text()),
                 core::literalTexto(core::gMatricula));
    });
    // F3 keeps the invoices already in some load.
    for (QLineEdit* c : {txtNFInicial, txtNFFinal})
        core::consultaCodigoF3(*this, c, QStringLiteral("Selecione um Nº de Nota Fiscal"), [this] { return sqlConsultaNotas(true); });
    core::consultaCodigoF3(*this, txtNroCarga, QStringLiteral("Selecione um Nº de carga"), [] {
        return QStringLiteral("SELECT DISTINCT InfoSeparaNF.NRO_CARGA AS CODIGO, %1 AS NOME FROM InfoSeparaNF, PERMISSAOVQ "
                              " WHERE InfoSeparaNF.EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %2 "
                              " ORDER BY 1 desc ")
            .arg(core::sqlConcatena(core::sqlConcatena(QStringLiteral("InfoSeparaNF.TIPO_TRANSP"), QStringLiteral("'-'")),
                                    QStringLiteral("InfoSeparaNF.TRANSP")),
                 core::literalUsuario());
    });
    // Installed after the hints' filters, so this one runs first: a refused
    // focus shows no hint.
    txtNroCarga->installEventFilter(this);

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
    lblNroCarga->setStyleSheet(QString());
}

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
        return avisa(s("Tipo da Empresa inválido, não pode estar em branco"), txtCodigoEmpresa);
    if (txtTipoEmpresa->text() != QLatin1String("T"))
        return avisa(s("Tipo da Empresa inválido, deve ser T-Transportadora "), txtCodigoEmpresa);
    return true;
}

bool frmMovVQSepNf::ChecaTransportadora(const QString& modo) {
    lblNomeEmpresa->clear();
    QString texto = txtCodigoEmpresa->text();
    core::TrocaApostrofos(texto);
    bool numerico = !texto.trimmed().isEmpty();
    if (numerico) {
        try {
            core::numeroLocale(texto.trimmed());
        } catch (const std::exception&) {
            numerico = false;
        }
    }
    if (!numerico)
        return avisa(s("Código de Transportadora inválido. Deve ser > 0 e < 99999"), txtCodigoEmpresa);
    const QString codigo = (QStringLiteral("00000") + texto.trimmed()).right(5);
    {
        // Writing the confirmed code back is no change of carrier.
        const QSignalBlocker b(txtCodigoEmpresa);
        txtCodigoEmpresa->setText(codigo);
    }
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = %1 "
                           "AND AEMPR_CODIGO = %2")
                .arg(core::literalTexto(txtTipoEmpresa->text()), core::literalTexto(codigo)));
        if (rs.eof())
            return avisa(s("Transportadora não cadastrada. Verifique e corrija"), txtCodigoEmpresa);
        lblNomeEmpresa->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed());
        if (core::VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
            plat::MsgBox(s("Atenção, Transportadora Inativa."), plat::vbExclamation);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    cmdConsultar->setEnabled(true);
    if (modo != core::kModoVerifica)
        txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQSepNf::ChecaCarga(const QString& modo) {
    const bool verifica = modo == core::kModoVerifica;
    try {
        const QString numero = AceitaNumeroCarga(txtNroCarga->text(), txtTipoEmpresa->text(), txtCodigoEmpresa->text(), verifica);
        txtNroCarga->setText(numero);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    lblNroCarga->setStyleSheet(QStringLiteral("color: red"));
    if (verifica)
        return true;
    if (cmdConsultar->isEnabled()) {
        QPointer<frmMovVQSepNf> eu(this);
        cmdConsultar->setFocus(Qt::OtherFocusReason);
        cmdConsultar_Click();
        if (eu)
            txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
    } else {
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString frmMovVQSepNf::sqlConsultaNotas(bool emCarga) const {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD, PERMISSAOVQ "
                          " WHERE VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = %1 "
                          " AND VNDANFCD.ANFCD_EMPRESA >= %2 AND VNDANFCD.ANFCD_EMPRESA <= %3 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %4 AND VNDANFCD.ANFCD_UNIDADE <= %5 "
                          " AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' "
                          " AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' "
                          " AND NOT EXISTS (SELECT * FROM InfoEnvioNF E WHERE E.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND E.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND E.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND E.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
               .arg(core::literalUsuario(), core::literalTexto(txtEmpresaInicial->text()),
                    core::literalTexto(txtEmpresaFinal->text()), core::literalTexto(txtUnidadeInicial->text()),
                    core::literalTexto(txtUnidadeFinal->text())) +
           (emCarga ? QStringLiteral(" AND EXISTS (SELECT * FROM InfoSeparaNF S WHERE S.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                                     " AND S.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND S.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                                     " AND S.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ")
                    : QString()) +
           QStringLiteral(" ORDER BY 1 desc ");
}

bool frmMovVQSepNf::ValidaParametros() {
    // The carrier and the dates first, then the ranges from the address on.
    preencheFiltros();
    if (!verifica(txtTipoEmpresa) || !verifica(txtCodigoEmpresa))
        return false;
    for (int par : {kEmissao, kUF, kMunicipio, kEmpresa, kUnidade, kNota})
        if (!validaFiltro(par))
            return false;
    verifica(txtNroCarga);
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
            return true;
        }
    }
    return FrameSelecao::eventFilter(o, e);
}

QWidget* frmMovVQSepNf::primeiroFiltro() const { return txtEmpresaInicial; }

// --- Queries -------------------------------------------------------------------------

namespace {

const QString kColunasConsulta = QStringLiteral(
    " SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
    " VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, VNDANFCD.ANFCD_CLIENTE AS CLIENTE, "
    " SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAEMDF.AEMDF_ROTA_ENTREGA AS ROTA_ENTREGA, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
    " SUM(VNDANFLN.ANFLN_VALOR_LINHA) AS VALORMERC ");
const QString kJuncoes = QStringLiteral(
    " AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO "
    " AND SUPAEMPR.AEMPR_TIPO = VNDAEMDF.AEMDF_TIPO AND SUPAEMPR.AEMPR_CODIGO = VNDAEMDF.AEMDF_CODIGO "
    " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "
    " AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
const QString kNotaDe = QStringLiteral(
    " WHERE %1.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND %1.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
    " AND %1.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND %1.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA");
const QString kAgrupa = QStringLiteral(
    " GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, "
    " VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV, VNDAEMDF.AEMDF_ROTA_ENTREGA, "
    " VNDANFCD.ANFCD_END_ENTR ORDER BY 1, 2, 3 ");

} // namespace

QString frmMovVQSepNf::sqlCandidatos() const {
    using core::literalTexto;
    QString sql = kColunasConsulta + QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, VNDAEMDF, ENGAITCD, PERMISSAOVQ ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA >= %1 AND VNDANFCD.ANFCD_EMPRESA <= %2 "
                          " AND VNDANFCD.ANFCD_UNIDADE >= %3 AND VNDANFCD.ANFCD_UNIDADE <= %4 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          " AND VNDANFCD.ANFCD_NUM_NOTA >= %5 AND VNDANFCD.ANFCD_NUM_NOTA <= %6 ")
               .arg(literalTexto(txtEmpresaInicial->text()), literalTexto(txtEmpresaFinal->text()),
                    literalTexto(txtUnidadeInicial->text()), literalTexto(txtUnidadeFinal->text()), literalTexto(txtNFInicial->text()),
                    literalTexto(txtNFFinal->text()));
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' "
                          " AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao);
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP = %1 AND VNDANFCD.ANFCD_TRANSP = %2 ")
               .arg(literalTexto(txtTipoEmpresa->text()), literalTexto(txtCodigoEmpresa->text()));
    sql += kJuncoes;
    sql += QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") +
           literalTexto(core::gMatricula);
    sql += QStringLiteral(" AND NOT EXISTS (SELECT * FROM InfoEnvioNF ") + kNotaDe.arg(QStringLiteral("InfoEnvioNF")) +
           QStringLiteral(") AND NOT EXISTS (SELECT * FROM InfoSeparaNF ") + kNotaDe.arg(QStringLiteral("InfoSeparaNF")) +
           QStringLiteral(") ");
    return sql + kAgrupa;
}

QString frmMovVQSepNf::sqlSelecionados() const {
    QString sql = kColunasConsulta + QStringLiteral(" FROM VNDANFCD, VNDANFLN, SUPAEMPR, VNDAEMDF, ENGAITCD ");
    sql += QStringLiteral(" WHERE VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA <> 'C' "
                          " AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000' AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    sql += kJuncoes;
    sql += QStringLiteral(" AND EXISTS (SELECT * FROM InfoSeparaNF ") + kNotaDe.arg(QStringLiteral("InfoSeparaNF")) +
           QStringLiteral(" AND InfoSeparaNF.NRO_CARGA = ") + core::literalTexto(txtNroCarga->text()) + QStringLiteral(") ");
    return sql + kAgrupa;
}

// --- The two grids -------------------------------------------------------------------

void frmMovVQSepNf::MontaCandidatos() { montaGrade(false); }
void frmMovVQSepNf::MontaSelecionados() { montaGrade(true); }

void frmMovVQSepNf::montaGrade(bool selecao) {
    Grade* g = selecao ? grdconsultaT : grdconsulta;
    static const std::vector<ColunaGrade> colunas = colunasGrade();
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    cede();
    core::PreencheGrade p(*g, font(), colunas);
    g->setRow(0);
    p.inicia();
    if (selecao)
        for (QLabel* t : {txtTotalQ, txtTotalVol, txtTotalP, txtTotalValor})
            t->clear();
    const QString ufIni = txtUFInicial->text(), ufFim = txtUFFinal->text();
    const QString cidIni = txtMunicipioInicial->text(), cidFim = txtMunicipioFinal->text();
    int notas = 0;
    double volumes = 0, peso = 0, valor = 0;
    bool algum = false;
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(selecao ? sqlSelecionados() : sqlCandidatos());
        algum = !rs.eof();
        const core::VolumesDasNotas volumesDasNotas(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const QString empresa = rs.text(QStringLiteral("EMPRESA"));
            const QString unidade = rs.text(QStringLiteral("UNIDADE"));
            const QString nota = rs.text(QStringLiteral("NUM_NOTA"));
            const QString tipoCli = rs.text(QStringLiteral("TIPO_CLIENTE"));
            const QString cliente = rs.text(QStringLiteral("CLIENTE"));
            core::BuscaEndereco(tipoCli, cliente, rs.text(QStringLiteral("END_ENTR")));
            const QString uf = core::gUf, cidade = core::gCidade, bairro = core::gBairro, cep = core::gCep;
            if (!selecao) {
                const QString u = core::completaBrancos(uf, 2), c = core::completaBrancos(cidade, 30);
                if (u < ufIni || u > ufFim || c < cidIni || c > cidFim)
                    continue;
            }
            const core::VolumesNota v = volumesDasNotas.de(rs);
            const double merc = core::numeroDe(core::ConverteNumero(rs.field(QStringLiteral("VALORMERC")).toDouble()));
            if (selecao) {
                ++notas;
                volumes += v.volumes;
                peso += v.pesoBruto;
                valor += merc;
            }
            const QString emissao = rs.text(QStringLiteral("DATA_EMISSAO"));
            const QString chave = cep + bairro + cidade + tipoCli + cliente;
            const QString textos[kColunas] = {
                empresa,
                unidade,
                nota,
                emissao.mid(6, 2) + QLatin1Char('/') + emissao.mid(4, 2) + QLatin1Char('/') + emissao.left(4),
                tipoCli,
                cliente,
                rs.text(QStringLiteral("NOME_CLIENTE")),
                rs.text(QStringLiteral("ROTA_ENTREGA")),
                core::FormataCep(cep),
                uf,
                cidade,
                bairro,
                core::formataNumero(v.qtde, 0),
                core::formataNumero(v.volumes, 0),
                core::formataNumero(v.pesoBruto, 3),
                core::formataNumero(v.cubagem, 3),
                core::formataNumero(merc, 2),
                emissao,
                cep,
                semMilhar(core::formataNumero(v.qtde, 0)),
                semMilhar(core::formataNumero(v.volumes, 0)),
                semMilhar(core::formataNumero(v.pesoBruto, 3)),
                semMilhar(core::formataNumero(v.cubagem, 3)),
                semMilhar(core::formataNumero(merc, 2)),
                selecao ? chave + empresa + unidade + nota : chave,
            };
            const int r = p.novaLinha();
            for (int col = 0; col < kColunas; ++col)
                p.escreve(r, col, textos[col]);
        }
    } catch (const plat::Erro& e) {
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
    if (algum) {
        if (selecao)
            for (QPushButton* b : acoesSelecao())
                b->setEnabled(true);
        else
            cmdTodos->setEnabled(true);
    }
    // An empty result shows one empty row; rows that all failed the address
    // test leave the grid hidden.
    const bool linhaVazia = !algum;
    p.conclui({.linhaVazia = linhaVazia, .colunasFixas = 3, .mostra = false});
    if (g->Rows() > 1) {
        compartilhaLarguras(g, 17, kColunas);
        g->setRow(1);
        reordena(g);
        g->setCol(1);
        g->setEnabled(true);
        g->show();
    } else {
        g->hide();
    }
    if (selecao) {
        txtTotalQ->setText(core::formataNumero(notas, 0));
        txtTotalVol->setText(core::formataNumero(volumes, 3));
        txtTotalP->setText(core::formataNumero(peso, 3));
        txtTotalValor->setText(core::formataNumero(valor, 2));
    }
}

frmMovVQSepNf::ChaveOrdem frmMovVQSepNf::chaveOrdem(const Grade*, int c) const {
    if (c == 3)
        return {17, plat::TipoOrdem::Numero};
    if (c == 8)
        return {18, plat::TipoOrdem::Numero};
    if (c >= 12 && c <= 16)
        return {c + 7, plat::TipoOrdem::Numero};
    if (c >= 0 && c <= 11)
        return {c, plat::TipoOrdem::Texto};
    return {};
}

// --- Adding and removing ------------------------------------------------------------------

QStringList frmMovVQSepNf::SqlSelecionaLinha(int linha) {
    // The load number and carrier are settled again first: a box emptied or
    // a carrier retyped since the query never writes an empty number or
    // another carrier into a load. The candidates belong to the carrier of
    // the last query.
    try {
        const QString tipo = tipoConsulta_.isEmpty() ? txtTipoEmpresa->text() : tipoConsulta_;
        const QString transp = transpConsulta_.isEmpty() ? txtCodigoEmpresa->text() : transpConsulta_;
        txtNroCarga->setText(AceitaNumeroCarga(txtNroCarga->text(), tipo, transp, true));
        if (VerificaCargaEntregue(txtNroCarga->text())) {
            plat::MsgBox(kMsgCargaEntregue, plat::vbOKOnly);
            return {};
        }
        const NotaCarga nota{grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2)};
        if (AdicionaNota(nota, tipo, transp, txtNroCarga->text()) == Adicao::OutraTransportadora) {
            // Another station started this number for another carrier.
            plat::MsgBox(kMsgOutraTransportadora, plat::vbExclamation);
            txtNroCarga->setText(GeraNumeroCarga());
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
    return {};
}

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
    const QString hoje = dataServidorSQL();
    for (int r = 1; r < grdconsulta->Rows(); ++r) {
        if (grdconsulta->TextMatrix(r, 0).trimmed().isEmpty())
            return {};
        comandos << sqlAdicionaNota({grdconsulta->TextMatrix(r, 0), grdconsulta->TextMatrix(r, 1), grdconsulta->TextMatrix(r, 2)},
                                    txtTipoEmpresa->text(), txtCodigoEmpresa->text(), txtNroCarga->text(), hoje);
    }
    return comandos;
}

QString frmMovVQSepNf::MensagemNadaASelecionar() const { return kMsgNadaASelecionar; }

QString frmMovVQSepNf::PerguntaCancela() const { return s("As Notas Fiscais selecionadas serão excluídas da carga.\n\r"); }

QStringList frmMovVQSepNf::SqlCancelaSelecao() {
    QList<NotaCarga> notas;
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 0).trimmed().isEmpty())
            notas.push_back({grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2)});
    RetiraSelecao(notas);
    return {};
}

void frmMovVQSepNf::cmdLimpar_Click() {
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    for (Grade* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->hide();
    }
    for (QLabel* t : {txtTotalQ, txtTotalVol, txtTotalP, txtTotalValor})
        t->clear();
    defaults(true);
    tipoConsulta_.clear();
    transpConsulta_.clear();
    esqueceOrdem();
    cmdConsultar->setEnabled(true);
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
}

// --- The load row's detail ---------------------------------------------------------------

void frmMovVQSepNf::grdconsultaT_DblClick() {
    const int linha = grdconsultaT->Row();
    if (linha < grdconsultaT->FixedRows())
        return;
    if (grdconsultaT->TextMatrix(linha, 0).trimmed().isEmpty()) {
        plat::MsgBox(s("Não há informações de separação da NF para alterar na seleção."), plat::vbExclamation);
        txtEmpresaInicial->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto cel = [this, linha](int c) { return grdconsultaT->TextMatrix(linha, c); };
    auto* d = new frmMovVQSepNfDet;
    d->txtEmpresa->setText(cel(0));
    d->txtUnidade->setText(cel(1));
    d->txtNF->setText(cel(2));
    d->txtEmissao->setText(digitos(cel(3)));
    d->txtTipoEmpresa->setText(cel(4));
    d->txtCodigoEmpresa->setText(cel(5));
    d->lblNomeEmpresa->setText(cel(6));
    for (QPushButton* b : {d->cmdAlterar, d->cmdExcluir, d->cmdLimpar})
        b->setEnabled(true);
    // The menu item waits for the child as the screen does.
    if (core::Principal* principal = core::Principal::instancia())
        defineItemMenu(principal->item(QStringLiteral("mnuMovVqSepNF")));
    abreFilha(d);
    if (auto* janela = qobject_cast<QMdiSubWindow*>(d->parentWidget()))
        if (QMdiArea* area = janela->mdiArea())
            area->cascadeSubWindows();
    // The observation box reads the load row as it takes the focus.
    d->txtHistorico->setFocus(Qt::OtherFocusReason);
}

// --- The two printouts --------------------------------------------------------------------

void frmMovVQSepNf::cmdImprimir_Click() { imprime(false); }

void frmMovVQSepNf::cmdImprimirSep_Click() { imprime(true); }

void frmMovVQSepNf::imprime(bool separacao) {
    if (imprimindo_)
        return;
    QPointer<frmMovVQSepNf> eu(this);
    const auto naTela = [eu](auto acao) {
        return [eu, acao](auto... a) {
            if (eu)
                acao(eu.data(), a...);
        };
    };
    core::TelaImpressao t;
    t.desabilitaBotoesPadrao = naTela([](frmMovVQSepNf* f) { core::DesabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.habilitaBotoesPadrao = naTela([](frmMovVQSepNf* f) { core::HabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.desabilitaAcoes = naTela([](frmMovVQSepNf* f) { f->DesabilitaAcoes(); });
    t.habilitaAcoes = naTela([](frmMovVQSepNf* f) {
        for (QPushButton* b : {f->cmdImprimir, f->cmdImprimirSep, f->cmdCancela, f->cmdTodos, f->cmdConsultar})
            b->setEnabled(true);
    });
    t.validaParametros = [this, eu] { return eu && ValidaParametros(); };
    t.defineDica = naTela([](frmMovVQSepNf* f, const QString& dica) { f->lblComentario->setText(dica); });
    t.defineImprimindo = naTela([](frmMovVQSepNf* f, bool sim) { f->imprimindo_ = sim; });

    core::RelatorioFrame relatorio(separacao ? definicaoSeparacaoCarga() : definicaoListaCarga(), std::move(t));
    relatorio.Executa([this, separacao](core::RelatorioFrame& r) {
        // The boxes as the validation has just left them.
        const FiltrosCarga f{txtNroCarga->text(),         txtCodigoEmpresa->text(),    lblNomeEmpresa->text(),
                             txtEmpresaInicial->text(),   txtEmpresaFinal->text(),     txtUnidadeInicial->text(),
                             txtUnidadeFinal->text(),     digitos(txtInicial->text()), digitos(txtFinal->text()),
                             txtUFInicial->text(),        txtUFFinal->text(),          txtMunicipioInicial->text(),
                             txtMunicipioFinal->text(),   txtNFInicial->text(),        txtNFFinal->text()};
        const QString moeda = core::BuscaMoedaPadrao();
        r.cabecalho() = separacao ? cabecalhoSeparacaoCarga(f, moeda) : cabecalhoListaCarga(f, moeda);
        setFocus(Qt::OtherFocusReason);
        // The picking list goes by delivery address, and the grid keeps that
        // order.
        if (separacao)
            grdconsultaT->ordena(24, false, plat::TipoOrdem::Texto);
        std::vector<QStringList> linhas;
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
    if (!eu)
        return;
    imprimindo_ = false;
    plat::restauraPonteiro();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

bool frmMovVQSepNf::podeFechar() {
    if (imprimindo_)
        core::InterrompeImpressao();
    return true;
}

} // namespace despacho
