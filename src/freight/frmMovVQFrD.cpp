/*
 * Data-entry screen for the CT-e records attached to an outgoing invoice, keyed by company, unit,
 * invoice and CT-e key. The frame's own grid lists the chosen CT-e's expense components.
 * `grdconsultaT` lists every CT-e of the invoice, and a double-click copies one into the boxes.
 * Each key part is checked against the records as it is entered, and ChaveLida sorts the record
 * found into new, imported or typed, which decides which buttons are enabled. Enter on each box
 * checks it and moves to the next box. Grava writes inside one transaction. A double-click on the
 * components opens a child screen, which returns through RetornoDespesas. The state shared across
 * methods is `manual_`, `importado_`, the sort toggle and the remembered attachment folder.
 */
#include "freight/frmMovVQFrD.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/FrameConsulta.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "freight/DespesasFrete.h"
#include "freight/frmMovVQFrDd.h"
#include "freight/ValorFrete.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

using namespace core;

namespace frete {

namespace {

// Decodes literals as UTF-8 so that accented messages keep their characters.
QString s(const char* t) { return QString::fromUtf8(t); }

// Database errors of this number are treated as an empty result in the catch blocks below, not as
// failures.
bool semRegistro(const plat::Erro& e) { return e.numero == plat::ErroSemRegistroCorrente; }

const QString kAvisoImportado = s("Conhecimento de frete importados só permite exclusão para casos de cancelamento.");

// A value as the grids show it, and its hidden sort key.
std::function<QString(const plat::Recordset&)> valorDe(const char* campo) {
    return [c = QString::fromLatin1(campo)](const plat::Recordset& rs) { return valorGravado(rs.text(c)).formatado(); };
}
std::function<QString(const plat::Recordset&)> chaveValorDe(const char* campo) {
    return [c = QString::fromLatin1(campo)](const plat::Recordset& rs) {
        const Valor v = valorGravado(rs.text(c));
        return v.inteiro + QLatin1Char(',') + v.fracao;
    };
}

// The CT-e list: what a double-click copies into the boxes, by column.
std::vector<ColunaGrade> colunasCtes() {
    const auto oculta = [](std::function<QString(const plat::Recordset&)> valor) {
        return ColunaGrade{.titulos = {QString()}, .oculta = true, .valor = std::move(valor)};
    };
    const auto valor = [](const char* titulo, int chave, const char* campo) {
        return ColunaGrade{.titulos = {QString::fromLatin1(titulo)}, .alinhamento = plat::AlinhaDireitaCentro, .chaveOrdem = chave,
                           .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso, .valor = valorDe(campo)};
    };
    const auto texto = [](const QString& titulo, const char* campo) {
        return ColunaGrade{.titulos = {titulo}, .medida = Medida::AparadoDireita, .campo = QString::fromLatin1(campo)};
    };
    return {
        texto(QStringLiteral("Chave"), "CHAVE_CTE"),
        texto(s("Nº Cte"), "NUM_CTE"),
        {.titulos = {s("Emissão")}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 10, .tipoOrdem = plat::TipoOrdem::Numero,
         .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"),
         .valor = FrameCadastro::data(QStringLiteral("DATA_RECEBTO"))},
        {.titulos = {QString()}, .valor = [](const plat::Recordset&) { return QStringLiteral("T"); }},
        {.titulos = {QString()},
         .valor = [](const plat::Recordset& rs) {
             // The carrier code is looked up from the stored document once per row, so loading the
             // list runs one extra query per CT-e.
             return frmMovVQFrD::BuscaCodigoTransportadora(rs.text(QStringLiteral("CNPJTRANSP")));
         }},
        texto(QStringLiteral("Transportadora"), "NOMETRANSP"),
        valor("Vlr. Frete", 11, "VALOR_FRETE"),
        valor("Vlr. Frete Fat.", 12, "VALOR_FAT_FRETE"),
        texto(s("Nat. Operação"), "NAT_OPER"),
        texto(QStringLiteral("Anexo"), "ANEXO"),
        oculta(FrameCadastro::chaveDeData(QStringLiteral("DATA_RECEBTO"))),
        oculta(chaveValorDe("VALOR_FRETE")),
        oculta(chaveValorDe("VALOR_FAT_FRETE")),
    };
}

} // namespace

// The screen's name, title, function code and size in twips.
frmMovVQFrD::frmMovVQFrD()
    : FrameCadastro({.nome = QStringLiteral("frmMovVQFrD"), .titulo = QStringLiteral("Despesas de Frete"), .funcao = QStringLiteral("282"),
                     .larguraTwips = 13785, .alturaTwips = 8670}) {
    constexpr int m = 120;
    using C = Controle;
    colocaControles({
        {C::Rotulo, nullptr, "Empresa", m, 60, 700, 240, &lblEmpresa},
        {C::Rotulo, nullptr, "Unidade", 960, 60, 1200, 240, &lblUnidade},
        {C::Rotulo, nullptr, "Nº da Nota Fiscal", 2280, 60, 1800, 240, &lblNF},
        {C::Caixa, "txtEmpresa", "Informe o código da Empresa. F2 - Consulta Empresas com despesas de frete de Notas Fiscais", m, 300,
         720, 315, &txtEmpresa},
        {C::Caixa, "txtUnidade",
         "Informe o código da Unidade. F2 - Consulta Empresas/Unidade com despesas de frete de Notas Fiscais", 960, 300, 1200, 315,
         &txtUnidade},
        {C::Caixa, "txtNF", "Informe o número da Nota Fiscal. F2- Consulta Notas Fiscais com despesas de frete.", 2280, 300, 1500, 315,
         &txtNF},
        {C::Moldura, "lblDescNFF", nullptr, 3900, 300, 9765, 315, &lblDescNFF},
        {C::Rotulo, nullptr, "Chave do Documento", m, 700, 2400, 240, &lblChaveDoc},
        {C::Rotulo, nullptr, "Nº Documento", 6240, 700, 1500, 240},
        {C::Rotulo, nullptr, "Emissão", 7860, 700, 1400, 240},
        {C::Caixa, "txtChaveDoc", "Informe a chave do documento.", m, 940, 6000, 315, &txtChaveDoc},
        {C::Caixa, "txtNumDoc", "Informe o número do documento de registro das despesas.", 6240, 940, 1500, 315, &txtNumDoc, 55},
        {C::Data, "txtDataIni", "Informe a data de emissão do documento. F2 - Consulta Calendário", 7860, 940, 1400, 315, &txtDataIni},
        {C::Rotulo, nullptr, "Transportadora", m, 1340, 1500, 240},
        {C::Caixa, "txtCódigoEmpresa", "Informe o código da Transportadora. F2- Consulta Empresa ", m, 1580, 900, 315,
         &txtCodigoEmpresa, 5},
        {C::Moldura, "lblNomeEmpresa", nullptr, 1140, 1580, 8120, 315, &lblNomeEmpresa},
    });
    // Hidden holder of the carrier's CPF or CNPJ. ValidaTransportadora fills it, and Grava saves
    // it as the document.
    lblCNPJCPFTransp = new QLabel(this);
    lblCNPJCPFTransp->setObjectName(QStringLiteral("lblCNPJCPFTransp"));
    lblCNPJCPFTransp->hide();
    colocaControles({
        {C::Rotulo, nullptr, "Valor Frete", m, 1980, 2000, 240},
        {C::Rotulo, nullptr, "Valor Frete Faturado", 2460, 1980, 2200, 240},
        {C::Rotulo, nullptr, "Natureza da Operação", 4800, 1980, 3000, 240},
        {C::Caixa, "txtValorFrete", "Informe o valor do frete.", m, 2220, 2220, 315, &txtValorFrete, 23},
        {C::Caixa, "txtValorFreteF", "Informe o valor.", 2460, 2220, 2220, 315, &txtValorFreteF, 23},
        {C::Caixa, "txtNatOper",
         "Informe a natureza de operação do registro das despesas. F2 - Consulta Naturezas de Operação previamente usadas.", 4800,
         2220, 8865, 315, &txtNatOper, 50},
        {C::Rotulo, nullptr, "Observacao", m, 2620, 2000, 240},
        {C::Texto, "txtObservacao", "Informe uma observação se desejado.", m, 2860, 13545, 720, &txtObservacao, 255},
        {C::Rotulo, nullptr, "Nome do Arquivo Anexo", m, 3690, 2200, 240},
        {C::Caixa, "txtArqLog", "Clique duas vezes para selecionar o Documento a anexar.", 2400, 3660, 11265, 315, &txtArqLog},
    });
    // Both values start at "0.00", the same baseline that LimpaTela restores.
    for (QLineEdit* v : {txtValorFrete, txtValorFreteF}) {
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setText(QStringLiteral("0.00"));
    }
    {
        // A grey base colour on the attachment box, whose file is picked through a dialog on Enter
        // or double-click.
        QPalette p = txtArqLog->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        txtArqLog->setPalette(p);
    }

    // Hidden company type "T", passed as `AEMPR_TIPO` in the carrier lookup.
    txtTipoEmpresa = new QLineEdit(QStringLiteral("T"), this);
    txtTipoEmpresa->setObjectName(QStringLiteral("txtTipoEmpresa"));
    txtTipoEmpresa->hide();
    // Hidden flag that RetornoDespesas sets and tests before reloading the components.
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->setMaxLength(10);
    txtPChave->hide();

    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", m, 4080, 13545, 1800,
           s("Selecione para lançar as despesas, selecione a coluna para ordenação. F2-Copia seleção"));
    grdconsultaT = new plat::Grade;
    coloca(grdconsultaT, "grdconsultaT", m, 5940, 13545, 1800,
           s("Selecione para alteração, selecione o anexo para visualização, selecione a coluna para ordenação. F2-Copia seleção"));
    // A heading click on either grid sorts it by the column's declared key; both grids share one
    // direction toggle.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, [this](int c) { OrdenaGrades(grdconsulta, c); });
    connect(grdconsultaT, &plat::Grade::cliqueCabecalho, this, [this](int c) { OrdenaGrades(grdconsultaT, c); });
    // Rows in the fixed heading are ignored.
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) {
        if (linha >= grdconsulta->FixedRows())
            DuploCliqueDespesas();
    });
    connect(grdconsultaT, &plat::Grade::duploClique, this, [this](int linha, int coluna) { DuploCliqueCTe(linha, coluna); });
    lblComentario->setGeometry(twips(m), twips(7800), twips(13545), twips(285));

    QPushButton* excluirImp = nullptr;
    colocaBotoes(8160, 420, {
                                {Botao::Anterior, m, 1100},
                                {Botao::Proximo, 1260, 1100},
                                {Botao::Proprio, 5000, 2200, s("Excluir informações de despesas de frete de CTE Importado"),
                                 &excluirImp, "cmdExcluirImp", s("Excluir &CTE Importado")},
                                {Botao::Incluir, 7320, 1000, s("Incluir informações de despesas de frete")},
                                {Botao::Excluir, 8385, 1000, s("Excluir informações de despesas de frete")},
                                {Botao::Alterar, 9450, 1000, s("Alterar informações de despesas de frete")},
                                {Botao::Limpar, 10515, 1000},
                                {Botao::Fim, 11580, 1000},
                            });
    // The button pointer is kept in a member because DesabilitaAcoes, ChaveLida and DuploCliqueCTe
    // enable or disable it.
    cmdExcluirImp = excluirImp;
    connect(cmdExcluirImp, &QPushButton::clicked, this, [this] { ExcluiImportado(); });

    // The components grid is the frame's grid; the CT-e list is the screen's own.
    colunasT_ = colunasCtes();
    declara();
    ligaCaixas();

    // The folder the clerk attached from last, when it is still there.
    try {
        const QString pasta = aparaDireita(BuscaDiretorioUsuario(gMatricula, kOpcaoDespesasFrete));
        if (!pasta.isEmpty() && QDir::isAbsolutePath(pasta) && ExisteCaminho(pasta))
            pastaLembrada_ = pasta;
    } catch (const std::exception&) {
        // No remembered folder: the dialog opens where the platform chooses.
    }
}

// Each key part has a box, a label, a column and a width. Its upper and lower bounds default to
// the width filled with 'Z' or with blanks, and the invoice overrides them below.
void frmMovVQFrD::declara() {
    const auto parte = [](QLineEdit* caixa, QLabel* rotulo, const char* coluna, int largura, const char* branco) {
        return ParteChave{.controle = caixa, .rotulo = rotulo, .coluna = QString::fromLatin1(coluna), .largura = largura,
                          .alta = QString(largura, QLatin1Char('Z')), .baixa = QString(largura, QLatin1Char(' ')),
                          .mensagemBranco = s(branco)};
    };
    Declaracao d;
    d.tabela = QStringLiteral("InfoDadosNFCTE");
    d.chave = {parte(txtEmpresa, lblEmpresa, "EMPRESA", 2, "Código de Empresa inválido. Corrija e tente novamente."),
               parte(txtUnidade, lblUnidade, "UNIDADE", 8, "Código de Unidade inválido. Corrija e tente novamente."),
               parte(txtNF, lblNF, "NUM_NOTA", 10, "Nota Fiscal inválida. Corrija e tente novamente."),
               // The steps run over the invoices; the CT-e is the first the server gives.
               {.controle = txtChaveDoc, .rotulo = lblChaveDoc, .coluna = QStringLiteral("CHAVE_CTE"), .largura = 44, .aceitaBranco = true,
                .navega = false}};
    // The company part's typing limit is raised to 8 characters, above its column width of 2.
    d.chave[0].tamanhoMaximo = 8;
    // The first three parts are checked as they are entered: part i calls `ChecaParteNota(i + 1)`,
    // so the company is checked alone, then company with unit, then all three.
    for (int i = 0; i < 3; ++i)
        d.chave[size_t(i)].confere = [this, i](const QString&) { return ChecaParteNota(i + 1); };
    // Pads the invoice with zeros on the left, so "123" becomes "0000000123". That matches the
    // digit bounds set next.
    d.chave[2].preenche = [](const QString& t) { return (QStringLiteral("0000000000") + t).right(10); };
    d.chave[2].descricao = lblDescNFF;
    d.chave[2].alta = QStringLiteral("9999999999");
    d.chave[2].baixa = QStringLiteral("0000000000");
    d.gravacao = [this](Acao acao) { return Grava(acao); };
    // The components grid: the value shows formatted and sorts through the hidden third column,
    // numerically, descending on its first click.
    d.colunas = {
        {.titulos = {QStringLiteral("Tipo de Despesa")}, .medida = Medida::AparadoDireita, .valor = aparado(QStringLiteral("DescDesp"))},
        {.titulos = {QStringLiteral("Valor")}, .alinhamento = plat::AlinhaDireitaCentro, .chaveOrdem = 2,
         .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso, .valor = valorDe("Despesas")},
        {.titulos = {QString()}, .oculta = true, .valor = chaveValorDe("Despesas")},
    };
    d.colunaEstica = 0;
    d.mensagemCapacidade = kMsgCapacidadeParcial;
    d.mensagemBloqueio = kMsgRegistroBloqueado;
    d.mensagemBloqueioExclusao = kMsgRegistroBloqueado + QLatin1Char('.');
    d.mensagemRelacionados = s("Informações não podem ser excluídas, há registros associados a elas.");
    // A deletion that finds no object is not treated as an error.
    d.ignoraObjetoInvalidoNaExclusao = true;
    // A key stored meanwhile by another station is an error like any other.
    d.mensagemDuplicada.clear();
    d.semCaixaControle = true;
    montaCadastro(std::move(d));
}

// `guarda` trims or pads the text to the saved width, then moves the focus unless the call is a
// check. Enter therefore leads from the document number to the date, carrier, the two values, the
// nature of operation, the note and finally the first action.
void frmMovVQFrD::ligaCaixas() {
    const auto guarda = [this](QLineEdit* caixa, int largura, QWidget* seguinte) {
        aoEnter(caixa, [this, caixa, largura, seguinte](const QString& modo) {
            caixa->setText(textoGravado(caixa->text(), largura));
            if (modo != kModoVerifica)
                seguinte->setFocus(Qt::OtherFocusReason);
            return true;
        });
    };
    guarda(txtNumDoc, 10, txtDataIni);
    aoEnter(txtDataIni, [this](const QString& modo) { return ChecaData(modo); });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    aoEnter(txtValorFrete, [this](const QString& modo) { return ChecaValor(txtValorFrete, modo); });
    aoEnter(txtValorFreteF, [this](const QString& modo) { return ChecaValor(txtValorFreteF, modo); });
    guarda(txtNatOper, 50, txtObservacao);
    aoEnter(txtObservacao, [this](const QString& modo) {
        if (modo != kModoVerifica)
            FocaAcao();
        return true;
    });
    // Enter on the attachment always opens the dialog and then moves to the action, even when the
    // dialog is cancelled. A double-click moves on only when a file was chosen.
    aoEnter(txtArqLog, [this](const QString&) {
        EscolheAnexo();
        FocaAcao();
        return true;
    });
    aoDuploClique(txtArqLog, [this] {
        if (EscolheAnexo())
            FocaAcao();
    });
    // The attachment box is not in the chain; it is reached through its own Enter and
    // double-click.
    cadeia({txtEmpresa, txtUnidade, txtNF, txtChaveDoc, txtNumDoc, txtDataIni, txtCodigoEmpresa, txtValorFrete, txtValorFreteF,
            txtNatOper, txtObservacao});

    // The lookups take the key boxes blank-padded as typed, the invoice too.
    consultaCodigoF2(*this, txtEmpresa, QStringLiteral("Selecione uma Empresa"),
                     QStringLiteral("SELECT DISTINCT InfoEnvioNF.EMPRESA AS CODIGO, VIEWEMPUNIDS.NomeAbrev AS NOME "
                                    "FROM InfoEnvioNF,VIEWEMPUNIDS WHERE InfoEnvioNF.EMPRESA = VIEWEMPUNIDS.EMPRESA ORDER BY 1 "));
    // The lists are built at F2 time from the boxes above, so the units follow the typed company,
    // and the invoices follow the company and the unit.
    consultaCodigoF2(*this, txtUnidade, QStringLiteral("Selecione uma Unidade"), [this] {
        return QStringLiteral("SELECT DISTINCT UNIDADE AS CODIGO, ' ' AS NOME FROM InfoDadosNFCTE WHERE EMPRESA = %1 ORDER BY 1 ")
            .arg(literalTexto(txtEmpresa->text(), 2));
    });
    consultaCodigoF2(*this, txtNF, QStringLiteral("Selecione uma Nota Fiscal"), [this] {
        return QStringLiteral("SELECT DISTINCT NUM_NOTA AS CODIGO, ' ' AS NOME FROM InfoDadosNFCTE WHERE EMPRESA = %1 AND UNIDADE = %2 "
                              "ORDER BY 1 ")
            .arg(literalTexto(txtEmpresa->text(), 2), literalTexto(txtUnidade->text(), 8));
    });
    consultaCodigoF2(*this, txtChaveDoc, QStringLiteral("Selecione uma Chave de documento"), [this] {
        return QStringLiteral("SELECT DISTINCT CHAVE_CTE AS CODIGO, ' ' AS NOME FROM InfoDadosNFCTE WHERE EMPRESA = %1 AND UNIDADE = %2 "
                              "AND NUM_NOTA = %3 ORDER BY 1 ")
            .arg(literalTexto(txtEmpresa->text(), 2), literalTexto(txtUnidade->text(), 8), literalTexto(txtNF->text(), 10));
    });
    consultaCodigoF2(*this, txtNatOper, s("Selecione uma Natureza de Operação"),
                     QStringLiteral("SELECT DISTINCT NAT_OPER AS CODIGO, ' ' AS NOME FROM InfoDadosNFCTE ORDER BY 1 "));
    buscaParceiroF2(*this, {txtCodigoEmpresa}, BuscaTransportadoras);
    calendarioF2(*this, txtDataIni);
    aoF2(grdconsultaT, [this] { CopiaSelecaoGrade(grdconsultaT); });
}

// Both grids are loaded before the base activation runs.
void frmMovVQFrD::primeiraAtivacao() {
    CarregaGradeCTe();
    CarregaGradeDespesas();
    FrameCadastro::primeiraAtivacao();
}

// --- Keys --------------------------------------------------------------------------

bool frmMovVQFrD::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // Focus that comes from activating the window or closing a popup is ignored, so only a
        // return by the user resets labels.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // A key box taken again puts its label and those after it back.
            QLabel* const rotulos[] = {lblEmpresa, lblUnidade, lblNF, lblChaveDoc};
            QWidget* const chaves[] = {txtEmpresa, txtUnidade, txtNF, txtChaveDoc};
            // Taking a key box again unmarks its own label and every label after it; for example,
            // the invoice box resets the invoice and CT-e key labels but keeps the company and
            // unit labels.
            for (int i = 0; i < 4; ++i)
                if (o == chaves[i])
                    for (int j = i; j < 4; ++j)
                        marcaRotulo(rotulos[j], false);
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Either form of Ctrl+K in the attachment box skips to the action.
        if (o == txtArqLog && (k->text() == QString(QChar(11)) ||
                               (k->key() == Qt::Key_K && (k->modifiers() & Qt::ControlModifier)))) {
            FocaAcao();
            return true;
        }
        if (FrameCadastro::eventFilter(o, e))
            return true;
        // F2 never reaches a box, whatever has the focus.
        return k->key() == Qt::Key_F2;
    }
    return FrameCadastro::eventFilter(o, e);
}

// `partes` is 1 to 3 and picks both the statement's depth and the message `recusas[partes - 1]`.
// Only a complete invoice reloads the CT-e list.
bool frmMovVQFrD::ChecaParteNota(int partes) {
    const char* const recusas[] = {
        "Não existem registros de despesas de frete de Notas Fiscais na Empresa informada, verifique e corrija",
        "Não existem registros de despesas de frete de Notas Fiscais na Empresa/Unidade informada, verifique e corrija",
        "Não existe registro de despesas de frete para a Empresa/Unidade/Nota Fiscal informada, verifique e corrija",
    };
    if (gBancoDados().openRecordset(sqlFretesDaNota(nota(), partes)).eof()) {
        plat::MsgBox(s(recusas[partes - 1]), plat::vbExclamation);
        return false;
    }
    if (partes == 3)
        CarregaGradeCTe();
    return true;
}

// `manual_` goes into the key so the statements built from it can tell typed CT-es from imported
// ones.
NotaCte frmMovVQFrD::nota() const { return {txtEmpresa->text(), txtUnidade->text(), txtNF->text(), manual_, txtChaveDoc->text()}; }

// The widths 2, 8, 10 and 44 match the key parts declared in `declara()`. Only outgoing invoices
// match.
QString frmMovVQFrD::sqlChave() const {
    return QStringLiteral("SELECT * FROM InfoDadosNFCTE WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3 "
                          "AND CHAVE_CTE = %4 ")
        .arg(literalTexto(txtEmpresa->text(), 2), literalTexto(txtUnidade->text(), 8), literalTexto(txtNF->text(), 10),
             literalTexto(txtChaveDoc->text(), 44));
}

// No record means a new CT-e: it is marked as typed and only Incluir is enabled. An imported CT-e
// is always loaded, with a warning outside check mode, and can only be deleted through its own
// button. A typed CT-e is loaded only outside check mode, and it enables Alterar and Excluir.
void frmMovVQFrD::ChaveLida(plat::Recordset& rs, const QString& modo) {
    const EstadoCte estado = estadoCte(!rs.eof(), rs.eof() ? QString() : rs.text(QStringLiteral("MANUAL")));
    if (estado == EstadoCte::Novo)
        manual_ = QStringLiteral("S");
    else if (modo != kModoVerifica && estado == EstadoCte::Importado)
        plat::MsgBox(kAvisoImportado, plat::vbExclamation);
    if (estado == EstadoCte::Importado || (estado == EstadoCte::Digitado && modo != kModoVerifica))
        CarregaRegistro(rs);
    cmdIncluir->setEnabled(estado == EstadoCte::Novo);
    cmdAlterar->setEnabled(estado == EstadoCte::Digitado);
    cmdExcluir->setEnabled(estado == EstadoCte::Digitado);
    cmdExcluirImp->setEnabled(estado == EstadoCte::Importado);
}

// `cmdExcluirImp` stays null until the constructor stores it, so a call made before that point
// skips it.
void frmMovVQFrD::DesabilitaAcoes() {
    FrameCadastro::DesabilitaAcoes();
    if (cmdExcluirImp)
        cmdExcluirImp->setEnabled(false);
}

void frmMovVQFrD::FocaAposChave() { txtNumDoc->setFocus(Qt::OtherFocusReason); }

void frmMovVQFrD::FocaAcao() { focaPrimeiraAcao(); }

// --- Loading a CT-e --------------------------------------------------------------------

void frmMovVQFrD::MostraAnexo(const QString& gravado) {
    const QString caminho = aparaDireita(caminhoLido(gravado)).trimmed();
    if (caminho.isEmpty()) {
        txtArqLog->clear();
        return;
    }
    txtArqLog->setText(caminho);
    ultimoArquivo_ = caminho;
    const QString pasta = pastaDe(caminho);
    if (pasta.isEmpty())
        return;
    if (ExisteCaminho(pasta))
        pastaLembrada_ = pasta;
    else
        plat::MsgBox(s("Anexo se encontra em local inválido, verifique e corrija."), plat::vbExclamation);
}

// `manual_` is set before the attachment and the grids are used. The code looked up from the
// stored document then goes through the check mode of ValidaTransportadora, which refills the name
// and the document from the carrier's current registration.
void frmMovVQFrD::CarregaRegistro(plat::Recordset& rs) {
    txtEmpresa->setText(rs.text(QStringLiteral("EMPRESA")));
    txtUnidade->setText(rs.text(QStringLiteral("UNIDADE")));
    txtNF->setText(rs.text(QStringLiteral("NUM_NOTA")));
    txtChaveDoc->setText(rs.text(QStringLiteral("CHAVE_CTE")));
    txtDataIni->setText(dataTela(rs.text(QStringLiteral("DATA_RECEBTO"))));
    txtNumDoc->setText(rs.text(QStringLiteral("NUM_CTE")));
    lblCNPJCPFTransp->setText(rs.text(QStringLiteral("CNPJTRANSP")));
    lblNomeEmpresa->setText(rs.text(QStringLiteral("NOMETRANSP")));
    txtNatOper->setText(aparaDireita(rs.text(QStringLiteral("NAT_OPER"))));
    txtValorFrete->setText(valorGravado(rs.text(QStringLiteral("VALOR_FRETE"))).formatado());
    txtValorFreteF->setText(valorGravado(rs.text(QStringLiteral("VALOR_FAT_FRETE"))).formatado());
    txtObservacao->setPlainText(aparaDireita(rs.text(QStringLiteral("OBSERVACAO"))));
    manual_ = rs.text(QStringLiteral("MANUAL"));
    MostraAnexo(rs.text(QStringLiteral("ANEXO")));
    // The carrier as registered now replaces the name and document stored.
    txtCodigoEmpresa->setText(BuscaCodigoTransportadora(lblCNPJCPFTransp->text()));
    ValidaTransportadora(kModoVerifica);
    CarregaGradeDespesas();
}

// Any exception gives an empty code, which the carrier check then refuses as not numeric.
QString frmMovVQFrD::BuscaCodigoTransportadora(const QString& documento) {
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlTransportadoraDoDocumento(documento));
        if (!rs.eof())
            return rs.text(QStringLiteral("CODIGO"));
    } catch (const std::exception&) {
        // The empty code makes the carrier check say what is wrong.
    }
    return {};
}

bool frmMovVQFrD::ValidaTransportadora(const QString& modo) {
    erroTransp_ = false;
    lblNomeEmpresa->clear();
    lblCNPJCPFTransp->clear();
    // Reactivates the window before focusing the box, so the focus lands on this screen after the
    // message.
    auto recusa = [this](const QString& texto) {
        plat::MsgBox(texto, plat::vbExclamation);
        erroTransp_ = true;
        activateWindow();
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
        return false;
    };
    QString t = txtCodigoEmpresa->text();
    // Any value that `numeroLocale` parses counts as numeric; blank counts as not numeric.
    bool numerico = !t.trimmed().isEmpty();
    if (numerico) {
        try {
            numeroLocale(t.trimmed());
        } catch (const std::exception&) {
            numerico = false;
        }
    }
    if (!numerico)
        return recusa(s("Código de Transportadora inválido. Deve ser > 0 e < 99999"));
    TrocaApostrofos(t);
    // Pads with zeros on the left and keeps the last five characters, so "42" becomes "00042". The
    // padded code is written back to the box before the lookup.
    const QString codigo = (QStringLiteral("00000") + t.trimmed()).right(5);
    txtCodigoEmpresa->setText(codigo);
    try {
        plat::Recordset rs = gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CPF, AEMPR_CGC FROM SUPAEMPR "
                           "WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
                .arg(literalTexto(txtTipoEmpresa->text(), 1), literalTexto(codigo, 5)));
        if (rs.eof())
            return recusa(s("Transportadora não cadastrada. Verifique e corrija"));
        lblNomeEmpresa->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")));
        lblCNPJCPFTransp->setText(documentoTransportadora(rs.text(QStringLiteral("AEMPR_CPF")), rs.text(QStringLiteral("AEMPR_CGC"))));
        // An inactive carrier only produces a warning and is still accepted.
        if (VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
            plat::MsgBox(s("Atenção, Transportadora Inativa."), plat::vbExclamation);
    } catch (const plat::Erro& e) {
        // A no-record error falls through to acceptance; any other error is fatal and leaves the
        // flag set.
        if (!semRegistro(e)) {
            erroFatal(e);
            erroTransp_ = true;
            return false;
        }
    }
    if (modo != kModoVerifica)
        txtValorFrete->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQFrD::ChecaData(const QString& modo) {
    erroData_ = false;
    auto recusa = [this](const char* texto) {
        plat::MsgBox(s(texto), plat::vbExclamation);
        erroData_ = true;
        activateWindow();
        txtDataIni->setFocus(Qt::OtherFocusReason);
        return false;
    };
    QString digitos;
    // Keeps only ASCII digits, so separators typed in any form are dropped before the year is
    // completed.
    for (QChar c : txtDataIni->text())
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    CompletaAnoData(digitos);
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    // Anything short of eight digits after completion, or an impossible day or month, is refused.
    if (digitos.size() != 8 || !d.isValid())
        return recusa("Data inválida. Corrija e tente novamente.");
    txtDataIni->setText(d.toString(QStringLiteral("ddMMyyyy")));
    // Compared with the server's date, not the workstation's.
    if (d > ObtemDataHoraServidor().date())
        return recusa("Data futura. Corrija e tente novamente.");
    if (modo != kModoVerifica)
        txtCodigoEmpresa->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQFrD::ChecaValor(QLineEdit* caixa, const QString& modo) {
    // Each value box has its own error flag, chosen by which box is passed.
    bool& erro = caixa == txtValorFrete ? erroValor_ : erroValorF_;
    erro = false;
    Valor v;
    // Unreadable text and values above the allowed maximum are refused alike. Accepted values are
    // rewritten in their formatted form.
    if (!leValor(caixa->text(), v) || v.acimaDoMaximo()) {
        plat::MsgBox(s("Valor inválido, verifique e corrija"), plat::vbOKOnly);
        erro = true;
        activateWindow();
        caixa->setFocus(Qt::OtherFocusReason);
        return false;
    }
    caixa->setText(v.formatado());
    if (modo != kModoVerifica)
        (caixa == txtValorFrete ? static_cast<QWidget*>(txtValorFreteF) : txtNatOper)->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- Grids ----------------------------------------------------------------------------

void frmMovVQFrD::CarregaGradeCTe() {
    // The cursor shows a wait state until the grid is finished.
    plat::Ampulheta ampulheta;
    PreencheGrade p(*grdconsultaT, font(), colunasT_);
    p.inicia();
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sqlCtesDaNota(nota()));
        if (!rs.eof()) {
            // The invoice's description comes from the first CT-e row.
            lblDescNFF->setText(descricaoNota(rs.text(QStringLiteral("DATA_EMISSAO")), rs.text(QStringLiteral("TIPO_CLIENTE")),
                                              rs.text(QStringLiteral("CLIENTE")), rs.text(QStringLiteral("NOME_CLIENTE"))));
            p.registros(rs);
        }
    } catch (const plat::Erro& e) {
        // Any error other than no-record stops here, without finishing the grid.
        if (!semRegistro(e)) {
            erroFatal(e);
            return;
        }
    }
    // One fixed column, with the carrier's name column stretching and giving way when space is
    // short.
    p.conclui({.colunasFixas = 1, .estica = 5, .cedem = {5}});
}

QString frmMovVQFrD::sqlGrade() const { return sqlComponentes(nota()); }

// Hidden or out-of-range columns are ignored. A column's sort key, when set, sorts in its place.
void frmMovVQFrD::OrdenaGrades(plat::Grade* grade, int coluna) {
    const std::vector<ColunaGrade>& colunas = grade == grdconsultaT ? colunasT_ : declaracao().colunas;
    if (coluna < 0 || coluna >= int(colunas.size()) || colunas[size_t(coluna)].oculta)
        return;
    const ColunaGrade& c = colunas[size_t(coluna)];
    // Texts descend first, numbers and dates ascend first; one toggle for both grids.
    const bool descendente = c.sentido == SentidoOrdem::Inverso ? ordemInvertida_ : !ordemInvertida_;
    grade->ordena(c.chaveOrdem >= 0 ? c.chaveOrdem : coluna, descendente, c.tipoOrdem);
    ordemInvertida_ = !ordemInvertida_;
}

void frmMovVQFrD::DuploCliqueCTe(int linha, int coluna) {
    plat::Grade& g = *grdconsultaT;
    if (linha < g.FixedRows() || linha >= g.Rows())
        return;
    QLabel* const rotulos[] = {lblEmpresa, lblUnidade, lblNF, lblChaveDoc};
    // An empty first cell stands for a new CT-e: the key labels are unmarked and only Incluir
    // stays enabled.
    if (g.TextMatrix(linha, 0).isEmpty()) {
        for (QLabel* r : rotulos)
            marcaRotulo(r, false);
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        cmdExcluirImp->setEnabled(false);
        txtNumDoc->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString anexo = caminhoLido(g.TextMatrix(linha, 9)).trimmed();
    // The attachment column opens the file instead of copying the row.
    if (coluna == 9) {
        if (anexo.isEmpty()) {
            txtArqLog->clear();
        } else if (!QFileInfo::exists(anexo)) {
            plat::MsgBox(s("Anexo do histórico se encontra em local inválido, verifique e corrija."), plat::vbExclamation);
        } else if (!plat::abreDocumento(anexo)) {
            MostraErro(std::runtime_error(anexo.toStdString()), s("Erro na Instalação do Aplicativo"));
        }
        txtNumDoc->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row's cells into the boxes they came from.
    const std::pair<QLineEdit*, int> celulas[] = {{txtChaveDoc, 0},   {txtNumDoc, 1},      {txtDataIni, 2},       {txtCodigoEmpresa, 4},
                                                  {txtValorFrete, 6}, {txtValorFreteF, 7}, {txtNatOper, 8}};
    for (const auto& [caixa, celula] : celulas)
        caixa->setText(g.TextMatrix(linha, celula));
    lblNomeEmpresa->setText(g.TextMatrix(linha, 5));
    txtArqLog->setText(anexo);
    if (!anexo.isEmpty()) {
        const QString pasta = pastaDe(anexo);
        if (!pasta.isEmpty() && ExisteCaminho(pasta)) {
            pastaLembrada_ = pasta;
            ultimoArquivo_ = anexo;
        } else if (!pasta.isEmpty()) {
            plat::MsgBox(s("Anexo do histórico se encontra em local inválido, verifique e corrija."), plat::vbExclamation);
        }
    }
    // Marks all four key labels as filled before checking the last key part, which loads the CT-e.
    for (QLabel* r : rotulos)
        marcaRotulo(r, true);
    ValidaChave(3);
    txtNumDoc->setFocus(Qt::OtherFocusReason);
}

void frmMovVQFrD::DuploCliqueDespesas() {
    // Alterar is enabled only for a typed CT-e. When `manual_` is "N" (imported) the message says
    // so; otherwise it asks for a CT-e to be chosen.
    if (!cmdAlterar->isEnabled()) {
        plat::MsgBox(manual_ == QLatin1String("N") ? s("Conhecimento de frete importado só permite exclusão por cancelamento.")
                                                   : s("Selecione o conhecimento de frete."),
                     plat::vbExclamation);
        txtChaveDoc->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The child receives the four key parts and the invoice's description before it opens.
    auto* filha = new frmMovVQFrDd;
    filha->txtEmpresa->setText(txtEmpresa->text());
    filha->txtUnidade->setText(txtUnidade->text());
    filha->txtNF->setText(txtNF->text());
    filha->txtChaveDoc->setText(txtChaveDoc->text());
    filha->lblDescNFF->setText(lblDescNFF->text());
    // The menu item waits for the child as the screen does.
    if (core::Principal* principal = core::Principal::instancia())
        defineItemMenu(principal->item(QStringLiteral("mnuMovVQFrD")));
    abreFilha(filha);
    if (auto* janela = qobject_cast<QMdiSubWindow*>(filha->parentWidget())) {
        // The child's window is placed 195 twips from the corner, then the area cascades its
        // windows.
        janela->move(twips(195), twips(195));
        if (QMdiArea* area = janela->mdiArea())
            area->cascadeSubWindows();
    }
    filha->activateWindow();
    filha->FocaChave(0);
}

// Called when the expenses child returns. It re-enables this screen, reloads the components and
// puts the focus on Alterar.
void frmMovVQFrD::RetornoDespesas() {
    txtPChave->setText(QStringLiteral("S"));
    setEnabled(true);
    activateWindow();
    cmdAlterar->setFocus(Qt::OtherFocusReason);
    if (txtPChave->text() == QLatin1String("S")) {
        txtPChave->setText(QStringLiteral("N"));
        CarregaGradeDespesas();
    }
    // The screen's window comes back to the front after the child's has
    // gone; Alterar keeps the focus then.
    QPointer<frmMovVQFrD> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (eu && eu->cmdAlterar && eu->isEnabled())
            eu->cmdAlterar->setFocus(Qt::OtherFocusReason);
    });
}

// --- Attachment ----------------------------------------------------------------------

bool frmMovVQFrD::EscolheAnexo() {
    // The dialog opens in the remembered folder and accepts any file.
    plat::PedidoArquivo p;
    p.tipo = plat::PedidoArquivo::Abrir;
    p.titulo = QStringLiteral("Nome do Arquivo Anexo");
    p.pastaInicial = pastaLembrada_;
    p.filtro = QStringLiteral("Todos os Arquivos (*)");
    p.filtroSelecionado = p.filtro;
    QString escolhido;
    try {
        // A dialog that throws counts as no choice.
        escolhido = plat::dialogos().arquivo(p);
    } catch (const std::exception&) {
        return false;
    }
    if (escolhido.isEmpty())
        return false;
    txtArqLog->setText(escolhido);
    ultimoArquivo_ = escolhido;
    return true;
}

// --- Navigation and clearing ---------------------------------------------------------------

QString frmMovVQFrD::sqlNavegacao(bool anterior, const QStringList& chave) const { return sqlNavegacaoNotas(anterior, chave); }

// After a step, the carrier's name is refreshed in check mode, the CT-e list is reloaded, and the
// focus moves to the CT-e key.
void frmMovVQFrD::AposNavegar() {
    ValidaTransportadora(kModoVerifica);
    CarregaGradeCTe();
    FocaChave(3);
}

// Restores the baselines: carrier "00000", values "0.00", `manual_` empty. Both grids are reloaded
// with the cleared key.
void frmMovVQFrD::LimpaTela() {
    DesabilitaAcoes();
    for (QLabel* r : {lblEmpresa, lblUnidade, lblNF, lblChaveDoc})
        marcaRotulo(r, false);
    for (QLineEdit* c : {txtEmpresa, txtUnidade, txtNF, txtChaveDoc, txtDataIni, txtNumDoc, txtNatOper, txtArqLog})
        c->clear();
    lblDescNFF->clear();
    txtCodigoEmpresa->setText(QStringLiteral("00000"));
    lblNomeEmpresa->clear();
    lblCNPJCPFTransp->clear();
    txtValorFrete->setText(QStringLiteral("0.00"));
    txtValorFreteF->setText(QStringLiteral("0.00"));
    txtObservacao->clear();
    manual_.clear();
    repaint();
    CarregaGradeCTe();
    CarregaGradeDespesas();
    FocaChave(0);
}

// --- Writes ------------------------------------------------------------------------------

bool frmMovVQFrD::ValidaRegistro() {
    // Text boxes are trimmed or padded to their saved widths (10, 50 and 255) before the checks.
    txtNumDoc->setText(textoGravado(txtNumDoc->text(), 10));
    txtNatOper->setText(textoGravado(txtNatOper->text(), 50));
    txtObservacao->setPlainText(textoGravado(txtObservacao->toPlainText(), 255));
    bool ok = true;
    // Each check runs in check mode and stops at the first failure: key parts, date, carrier, then
    // the two values.
    for (int i = 0; ok && i < 4; ++i)
        ok = ValidaChave(i, kModoVerifica);
    ok = ok && ChecaData(kModoVerifica);
    ok = ok && ValidaTransportadora(kModoVerifica);
    ok = ok && ChecaValor(txtValorFrete, kModoVerifica);
    ok = ok && ChecaValor(txtValorFreteF, kModoVerifica);

    const QString anexo = txtArqLog->text().trimmed();
    if (!anexo.isEmpty()) {
        // The 150-character limit matches the width used in `literalAnexo`.
        if (anexo.size() > 150) {
            plat::MsgBox(s("Tamanho do caminho do anexo excede o permitido. Verifique e corrija"), plat::vbOKOnly);
            txtArqLog->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (VerificaCaminhoInvalido(anexo)) {
            plat::MsgBox(s("Anexo inválido. Verifique e corrija"), plat::vbExclamation);
            txtArqLog->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The folder of the last chosen file is stored for the user, or the folder of the typed
        // path when no file was chosen.
        const QString pasta = pastaDe(ultimoArquivo_.isEmpty() ? anexo : ultimoArquivo_);
        if (!pasta.isEmpty())
            GravaDiretorioUsuario(gMatricula, kOpcaoDespesasFrete, pasta);
    }
    return ok;
}

// Raises a conversion error when the text cannot be read as a value. Grava builds its record
// inside the transaction, so such an error reaches it before anything is committed.
QString frmMovVQFrD::literalValor(const QLineEdit* caixa) const {
    Valor v;
    if (!leValor(caixa->text(), v))
        throw plat::erroConversao(caixa->text());
    return v.literal();
}

// An empty attachment is saved as blank text of the same width.
QString frmMovVQFrD::literalAnexo() const {
    const QString anexo = txtArqLog->text().trimmed();
    return anexo.isEmpty() ? literalTexto(QString(), 150) : literalCaminho(anexo, 150);
}


bool frmMovVQFrD::Grava(Acao acao) {
    // The record is built only by the cases that use it, so a deletion never converts the values.
    const auto gravado = [this] {
        return CteGravado{.nota = nota(),
                          .numero = txtNumDoc->text(),
                          .documentoTransportadora = lblCNPJCPFTransp->text(),
                          .nomeTransportadora = lblNomeEmpresa->text(),
                          .natureza = txtNatOper->text(),
                          .observacao = txtObservacao->toPlainText(),
                          .literalValor = literalValor(txtValorFrete),
                          .literalValorFaturado = literalValor(txtValorFreteF),
                          .literalData = FormataDataSQL(txtDataIni->text()),
                          .literalAnexo = literalAnexo(),
                          .literalUsuario = literalUsuario(),
                          .literalHoje = hojeSQL()};
    };
    plat::Database& b = gBancoDados();
    plat::Transacao t(b);
    // Inclusion keeps the count of 1. Change and deletion report success only if the statement
    // touched at least one row.
    long long linhas = 1;
    switch (acao) {
    case Incluir:
        b.execute(sqlIncluiCte(gravado()));
        break;
    case Alterar:
        linhas = b.execute(sqlAlteraCte(gravado()));
        break;
    case Excluir:
        // The components go first; either failing keeps both.
        b.execute(QStringLiteral("DELETE FROM InfoDadosDespNFCTE") + condicaoCte(nota()));
        linhas = b.execute(QStringLiteral("DELETE FROM InfoDadosNFCTE") + condicaoCte(nota()));
        break;
    }
    t.commit();
    return linhas > 0;
}

bool frmMovVQFrD::PodeExcluir() {
    // The question names the imported CT-e while `importado_` is set. The default button is No.
    const QString pergunta = (importado_ ? s("Todas as informações do CTE importado serão excluídas.")
                                         : s("Todas as informações do CTE serão excluídas.")) +
                             QStringLiteral("\n\r") + QStringLiteral("Deseja prosseguir?");
    return plat::MsgBox(pergunta, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2, s("ATENÇÃO!")) == plat::vbYes;
}

// The flag is set only for this deletion, so that PodeExcluir words its question for the imported
// CT-e.
void frmMovVQFrD::ExcluiImportado() {
    importado_ = true;
    GravaRegistro(Excluir);
    importado_ = false;
}

// After an inclusion the focus goes to the CT-e key (part 3); after a change or deletion it goes
// to the invoice (part 2).
void frmMovVQFrD::AposGravar(Acao acao) {
    CarregaGradeCTe();
    FocaChave(acao == Incluir ? 3 : 2);
}

} // namespace frete
