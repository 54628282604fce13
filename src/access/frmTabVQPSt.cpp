/*
 * Edits PermStatusVQ, which holds the statuses each document function may work with, for the login
 * company in its default unit. A document option selects PED, NFS or OE, and the kDocumentos table
 * then supplies the function list of the combo and the captions of the status boxes. A save
 * deletes the key's rows when it is a change and inserts one row per ticked box, and
 * ReplicaPermissoesStatus then copies the whole source pair to every other company and unit of the
 * user. documento_ and funcao_ are the key values the generic frame reads; the option,
 * confereFuncao or a loaded record sets them, and montando_ stops option changes made by code from
 * running DocumentoAlterado.
 */
#include "access/frmTabVQPSt.h"

#include "access/AcessoComum.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace core;

namespace acesso {

namespace {

// The documents, in the order of their options, with the functions of their
// list and the statuses of their boxes.
struct Funcao {
    const char* legenda;
    const char* codigo;
};
struct Status {
    const char* legenda;
    const char* valor;
};
struct Documento {
    const char* codigo;
    Funcao funcoes[2];
    int nFuncoes;
    Status status[4];
    int nStatus;
};
// The entries follow the order of optDocumento 0 to 2. The codes are three wide, so OE carries a
// trailing space to fill the DOCUMENTO column. Only the first nFuncoes functions and nStatus
// statuses of an entry are used, and the rest are empty padding. The Novo/Nova box is stored as a
// single space.
const Documento kDocumentos[] = {
    {"PED", {{"Separação de Pedidos", "SEPPV"}, {"Consulta de Pedidos", "CONPV"}}, 2,
     {{"Novo", " "}, {"Liberado", "L"}, {"Suspenso", "S"}, {"", ""}}, 3},
    {"NFS", {{"Romaneio de NFF", "ROMNF"}, {"Consulta de NFF", "CONNF"}}, 2,
     {{"Impressa", "I"}, {"Confirmada", "K"}, {"", ""}, {"", ""}}, 2},
    {"OE ", {{"Consulta de OE", "CONOE"}, {"", ""}}, 1,
     {{"Nova", " "}, {"Impressa", "I"}, {"Liberada", "L"}, {"Confirmada", "F"}}, 4},
};

const Documento* documentoDe(const QString& codigo) {
    // The match is exact, so a DOCUMENTO value must keep the trailing space for OE to be found.
    // Any other code yields nullptr.
    for (const Documento& d : kDocumentos)
        if (codigo == QLatin1String(d.codigo))
            return &d;
    return nullptr;
}

// The function's caption and its place in its document's list.
QString legendaFuncao(const QString& codigo) {
    // The stored code is trimmed before comparing. An unknown code gives an empty caption, which
    // shows as a blank grid cell.
    for (const Documento& d : kDocumentos)
        for (int i = 0; i < d.nFuncoes; ++i)
            if (codigo.trimmed() == QLatin1String(d.funcoes[i].codigo))
                return QString::fromUtf8(d.funcoes[i].legenda);
    return {};
}

int posicaoFuncao(const QString& codigo) {
    const QString c = codigo.trimmed();
    // This hard-codes the combo positions: CONPV and CONNF come second in their lists and every
    // other code comes first, so CONOE, the only OE function, is 0. It has to stay in step with
    // kDocumentos.
    return c == QLatin1String("CONPV") || c == QLatin1String("CONNF") ? 1 : 0;
}

// The box a stored status ticks (-1: none).
int caixaDoStatus(const QString& documento, const QString& status) {
    const bool oe = documento == QLatin1String("OE ");
    if (status == QLatin1String(" ") || status.isEmpty())
        return 0;
    if (status == QLatin1String("L"))
        return oe ? 2 : 1;
    if (status == QLatin1String("S"))
        return 2;
    if (status == QLatin1String("I"))
        return oe ? 1 : 0;
    if (status == QLatin1String("K"))
        return 1;
    if (status == QLatin1String("F"))
        return 3;
    return -1;
}

TelaBase::Definicao definicaoPSt() {
    // Unlike the other access screens, this definition is built directly: "14" and a size of 9240
    // by 7560 twips.
    return {QStringLiteral("frmTabVQPSt"), QStringLiteral("Permissão para status de Documentos"), QStringLiteral("14"), 9240, 7560};
}

} // namespace

frmTabVQPSt::frmTabVQPSt() : FrameCadastro(definicaoPSt()) {
    static const char* const opcoes[] = {"optDocumento(0)", "optDocumento(1)", "optDocumento(2)"};
    static const char* const legendas[] = {"Pedido de Vendas", "Nota Fiscal", "Ordem de Empacotamento"};
    fraDocumento = molduraAcesso(*this, QStringLiteral("Documento"), 120, 60, 3240, 1320);
    fraDocumento->setObjectName(QStringLiteral("fraDocumento"));
    for (int i = 0; i < 3; ++i) {
        optDocumento[i] = opcao(opcoes[i], QString::fromUtf8(legendas[i]), 300, 360 + i * 300, 3000, 270,
                                QStringLiteral("Selecione o tipo de documento"));
        optDocumento[i]->installEventFilter(this);
        // Enter on an option runs the document change, and its result is passed back to the Enter
        // handler.
        aoEnter(optDocumento[i], [this](const QString&) { return DocumentoAlterado(); });
        // toggled fires on both the option that loses its check and the one that gains it, and
        // only the newly checked one acts. montando_ silences checks set by code, as in the
        // constructor and LimpaTela.
        connect(optDocumento[i], &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && !montando_)
                DocumentoAlterado();
        });
        // A click on the option already chosen toggles nothing but starts the
        // document over all the same.
        auto jaMarcada = std::make_shared<bool>(false);
        // pressed comes before the toggle, so the shared flag records whether the option was
        // already checked. clicked then acts only in that case, because a fresh check is already
        // handled by toggled; without the flag a click on a new option would run DocumentoAlterado
        // twice.
        connect(optDocumento[i], &QRadioButton::pressed, this, [this, i, jaMarcada] { *jaMarcada = optDocumento[i]->isChecked(); });
        connect(optDocumento[i], &QRadioButton::clicked, this, [this, jaMarcada] {
            if (*jaMarcada && !montando_)
                DocumentoAlterado();
        });
    }

    lblFuncao = rotulo(QStringLiteral("Função"), 3540, 240, 2640, 240);
    lblFuncao->setObjectName(QStringLiteral("lblFuncao"));
    // Because the combo is editable with NoInsert, typed text never becomes a list item.
    // confereFuncao accepts only text that exactly matches an item.
    txtFuncao = new QComboBox;
    txtFuncao->setEditable(true);
    txtFuncao->setInsertPolicy(QComboBox::NoInsert);
    coloca(txtFuncao, "txtFuncao", 3540, 480, 2640, 315, QStringLiteral("Selecione a função do aplicativo."));

    static const char* const caixas[] = {"chkStatus(0)", "chkStatus(1)", "chkStatus(2)", "chkStatus(3)"};
    fraStatus = molduraAcesso(*this, QStringLiteral("Status"), 6360, 60, 2760, 1320);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    // The boxes start with no caption; preparaDocumento gives them captions and hides the unused
    // ones.
    for (int i = 0; i < 4; ++i)
        chkStatus[i] = marca(caixas[i], QString(), 6540, 330 + i * 255, 2460, 255, QString());

    colocaBotoes(6480, 450, {{Botao::Incluir, 3060, 1380, QStringLiteral("Incluir permissão para status da função selecionada")},
                             {Botao::Alterar, 4560, 1380, QStringLiteral("Alterar permissão para status da função selecionada")},
                             {Botao::Limpar, 6060, 1380},
                             {Botao::Fim, 7560, 1380},
                             {Botao::Anterior, 120, 1380},
                             {Botao::Proximo, 1560, 1380}});
    colocaGrade(120, 1500, 9000, 4860);
    lblComentario->setGeometry(twips(120), twips(7080), twips(9000), twips(285));

    // The source of every permission: the login company in the default
    // unit, and the document of the option chosen.
    Declaracao d;
    d.tabela = QStringLiteral("PermStatusVQ");
    // The fixed key is the login company, then CODIGOUNIDADE and DOCUMENTO, eight and three wide.
    // These are read through lambdas when they are used, so they follow unidade_ and documento_ as
    // those change.
    d.chaveFixa = {empresaLogada(),
                   {QStringLiteral("CODIGOUNIDADE"), 8, [this] { return unidade_; }},
                   {QStringLiteral("DOCUMENTO"), 3, [this] { return documento_; }}};
    // One row per status ticked.
    d.gravacao = [this](Acao acao) {
        // gravaPermissoes does every write itself, replication included, and the lambda always
        // reports success.
        gravaPermissoes(acao);
        return true;
    };
    d.colunaData = QStringLiteral("DATAATUAL");
    d.colunaMatricula = QStringLiteral("CODIGOMATRICULA");
    // The box shows the function's caption; the key is its code.
    d.chave = {{.controle = txtFuncao,
                .rotulo = lblFuncao,
                .coluna = QStringLiteral("FUNCAO"),
                .largura = 5,
                .preenche = [](const QString& legenda) { return legenda; },
                .valor = [this] { return funcao_; },
                .mensagemBranco = QStringLiteral("Função deverá ser informada"),
                .confere = [this](const QString& modo) { return confereFuncao(modo); },
                .recarregaGrade = true}};

    // The columns are: 0 caption, 1 raw STATUS, 2 date, 3 registration number, 4 hidden day key
    // that sorts column 2, and 5 hidden combo position read by CarregaLinha.
    d.colunas = {
        {.titulos = {QStringLiteral("Função")},
         .valor = [](const plat::Recordset& rs) { return legendaFuncao(rs.text(QStringLiteral("FUNCAO"))); }},
        {.titulos = {QStringLiteral("Status")}, .amostra = QStringLiteral("W"), .campo = QStringLiteral("STATUS")},
        // Sorted by the hidden day key: ascending while the text columns descend.
        {.titulos = {QStringLiteral("Ult. Atualização")}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 4,
         .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"),
         .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString()}, .valor = aparado(QStringLiteral("CODIGOMATRICULA"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum,
         .valor = [](const plat::Recordset& rs) { return QString::number(posicaoFuncao(rs.text(QStringLiteral("FUNCAO")))); }},
    };
    // The caption column absorbs the spare width. mensagemCapacidade is the notice used when the
    // rows exceed what the grid can show.
    d.colunaEstica = 0;
    d.mensagemCapacidade =
        QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
    montaCadastro(std::move(d));

    // A double click in the combo's text validates the function key at once.
    aoDuploClique(txtFuncao->lineEdit(), [this] { ValidaChave(0); });

    // The source of every permission: the login company in the default unit.
    unidade_ = BuscaUnidadePadrao();
    // montando_ keeps this check from running DocumentoAlterado, which would also move focus, and
    // preparaDocumento(0) fills the PED lists directly. The first three boxes, the three PED
    // statuses, are ticked as the default for a new permission.
    montando_ = true;
    optDocumento[0]->setChecked(true);
    montando_ = false;
    preparaDocumento(0);
    for (int i = 0; i < 3; ++i)
        chkStatus[i]->setChecked(true);
}

void frmTabVQPSt::primeiraAtivacao() {
    // Focus on the option normally reaches eventFilter, which loads the grid. When the option does
    // not take focus, the grid is loaded here instead so the first view is not left empty.
    optDocumento[0]->setFocus(Qt::OtherFocusReason);
    if (!optDocumento[0]->hasFocus()) {
        DesabilitaAcoes();
        CarregaGrade();
    }
}

bool frmTabVQPSt::eventFilter(QObject* o, QEvent* e) {
    // Each time focus arrives on a document option, except through window activation or a closing
    // popup, actions are disabled and the grid is reloaded for the current document. The event
    // then goes on to the base filter.
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        for (QRadioButton* op : optDocumento)
            if (o == op && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                DesabilitaAcoes();
                CarregaGrade();
            }
    }
    return FrameCadastro::eventFilter(o, e);
}

// --- Document -----------------------------------------------------------------------

void frmTabVQPSt::preparaDocumento(int opcao) {
    // opcao indexes kDocumentos directly, so callers pass 0 to 2.
    const Documento& d = kDocumentos[opcao];
    // Boxes beyond the document's nStatus are unticked, disabled and hidden; for NFS that is boxes
    // 2 and 3. Boxes still in use keep their ticks across a change of document.
    for (int i = 0; i < 4; ++i) {
        const bool usada = i < d.nStatus;
        chkStatus[i]->setText(QString::fromUtf8(d.status[i].legenda));
        if (!usada)
            chkStatus[i]->setChecked(false);
        chkStatus[i]->setEnabled(usada);
        chkStatus[i]->setVisible(usada);
    }
    txtFuncao->clear();
    for (int i = 0; i < d.nFuncoes; ++i)
        txtFuncao->addItem(QString::fromUtf8(d.funcoes[i].legenda));
    // A new list has no function chosen yet.
    txtFuncao->setCurrentIndex(-1);
    txtFuncao->setEditText(QString());
}

bool frmTabVQPSt::DocumentoAlterado(const QString& modo) {
    // A missing selection warns the user, puts focus on the first option and sets erroDocumento_.
    // In kModoVerifica only documento_ is refreshed and lists, ticks and focus stay as they are,
    // so ValidaRegistro can check without wiping the user's choices. In any other mode the lists
    // are rebuilt and focus goes to the function.
    erroDocumento_ = false;
    int opcao = -1;
    for (int i = 0; i < 3; ++i)
        if (optDocumento[i]->isChecked())
            opcao = i;
    if (opcao < 0) {
        plat::MsgBox(QStringLiteral("Tipo de documento inválido, verifique e corrija"), plat::vbExclamation);
        optDocumento[0]->setFocus(Qt::OtherFocusReason);
        erroDocumento_ = true;
        return false;
    }
    documento_ = QString::fromLatin1(kDocumentos[opcao].codigo);
    if (modo != kModoVerifica) {
        preparaDocumento(opcao);
        txtFuncao->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// --- Function ---------------------------------------------------------------------------

bool frmTabVQPSt::confereFuncao(const QString&) {
    // The item's position within the document's nFuncoes entries gives the code. Example: for NFS,
    // "Consulta de NFF" is at position 1, which gives CONNF. A caption from another document is
    // not in the list, so findText returns -1 and the function is refused, as it is when
    // documento_ is unknown.
    const int posicao = txtFuncao->findText(txtFuncao->currentText(), Qt::MatchExactly);
    const Documento* d = documentoDe(documento_);
    if (!d || posicao < 0 || posicao >= d->nFuncoes) {
        plat::MsgBox(QStringLiteral("Função inválida, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    funcao_ = QString::fromLatin1(d->funcoes[posicao].codigo);
    return true;
}

void frmTabVQPSt::CarregaRegistro(plat::Recordset& rs) {
    // rs arrives on the first row of a key. The combo keeps its current list and is set by
    // posicaoFuncao. All boxes are cleared first, so a status missing from the table shows
    // unticked.
    documento_ = rs.text(QStringLiteral("DOCUMENTO"));
    funcao_ = rs.text(QStringLiteral("FUNCAO"));
    txtFuncao->setCurrentIndex(posicaoFuncao(funcao_));
    for (QCheckBox* c : chkStatus)
        c->setChecked(false);
    const QString empresa = rs.text(QStringLiteral("CODIGOEMP"));
    const QString unidade = rs.text(QStringLiteral("CODIGOUNIDADE"));
    const QString documento = documento_;
    const QString funcao = funcao_;
    // The loop walks on while company, unit, document and function equal the first row's, ticking
    // one box per STATUS, so a key spread over several rows shows as one record. It stops on the
    // first row of the next key or at eof.
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("CODIGOEMP")) != empresa || rs.text(QStringLiteral("CODIGOUNIDADE")) != unidade ||
            rs.text(QStringLiteral("DOCUMENTO")) != documento || rs.text(QStringLiteral("FUNCAO")) != funcao)
            break;
        const int caixa = caixaDoStatus(documento, rs.text(QStringLiteral("STATUS")));
        if (caixa >= 0)
            chkStatus[caixa]->setChecked(true);
    }
}

void frmTabVQPSt::FocaAposChave() { chkStatus[0]->setFocus(Qt::OtherFocusReason); }

bool frmTabVQPSt::ValidaRegistro() {
    // Both checks run in verify mode, so nothing on the screen is reset while the record is
    // validated.
    if (!DocumentoAlterado(kModoVerifica))
        return false;
    return ValidaChave(0, kModoVerifica);
}

// --- Writes ---------------------------------------------------------------------------------

void frmTabVQPSt::gravaPermissoes(Acao acao) {
    const Documento* d = documentoDe(documento_);
    // On a change, every row of the full key is deleted first, so statuses unticked since the load
    // disappear. Then one row is inserted per ticked box, with STATUS one wide. Example: PED with
    // Novo and Suspenso ticked inserts " " and "S". If documento_ matches no entry, no row is
    // inserted. Replication follows every save.
    if (acao == Alterar)
        gBancoDados().execute(QStringLiteral("DELETE FROM PermStatusVQ WHERE ") + condicaoChave());
    for (int i = 0; d && i < d->nStatus; ++i) {
        if (!chkStatus[i]->isChecked())
            continue;
        const QString status = QString::fromLatin1(d->status[i].valor);
        gBancoDados().execute(sqlInclusao({{QStringLiteral("STATUS"), 1, [status] { return status; }}}));
    }
    ReplicaPermissoesStatus();
}

void frmTabVQPSt::ReplicaPermissoesStatus() {
    const QString hoje = hojeSQL();
    // The unit is padded to eight, the CODIGOUNIDADE width used in the fixed key.
    const QString unidade = literalTexto(unidade_, 8);
    // Every unit of every company the administrator works on, but the source.
    plat::Recordset pares = gBancoDados().openRecordset(
        QStringLiteral("SELECT VIEWEMPUNIDS.EMPRESA AS EMPRESA, VIEWEMPUNIDS.UNIDADE AS UNIDADE FROM PermissaoVQ, VIEWEMPUNIDS "
                       "WHERE NOT (VIEWEMPUNIDS.EMPRESA = ") +
        literalEmpresa() + QStringLiteral(" AND VIEWEMPUNIDS.UNIDADE = ") + unidade +
        QStringLiteral(") AND VIEWEMPUNIDS.EMPRESA = PermissaoVQ.CodigoEmp AND PermissaoVQ.Matricula = ") +
        literalUsuario() + QStringLiteral(" ORDER BY 1, 2"));
    // With no other pair there is nothing to copy, and no transaction is opened.
    if (pares.eof())
        return;
    // Each pair's old rows and their replacement go together, and only the
    // pairs rewritten here lose their rows: a failure part-way leaves every
    // company and unit with the permissions it had.
    plat::Transacao transacao(gBancoDados());
    // Each target pair loses all of its PermStatusVQ rows, for every document, and receives every
    // row of the source pair, stamped with today's date and the current user. Company literals are
    // two wide and unit literals eight.
    for (; !pares.eof(); pares.moveNext()) {
        const QString alvoEmpresa = literalTexto(pares.text(QStringLiteral("EMPRESA")), 2);
        const QString alvoUnidade = literalTexto(pares.text(QStringLiteral("UNIDADE")), 8);
        gBancoDados().execute(QStringLiteral("DELETE FROM PermStatusVQ WHERE CodigoEmp = ") + alvoEmpresa +
                              QStringLiteral(" AND CodigoUnidade = ") + alvoUnidade);
        gBancoDados().execute(QStringLiteral("INSERT INTO PermStatusVQ SELECT ") + alvoEmpresa + QStringLiteral(", ") + alvoUnidade +
                              QStringLiteral(", DOCUMENTO, FUNCAO, STATUS, ") + hoje + QStringLiteral(", ") +
                              literalUsuario() + QStringLiteral(" FROM PermStatusVQ WHERE CodigoEmp = ") +
                              literalEmpresa() + QStringLiteral(" AND CodigoUnidade = ") + unidade +
                              QStringLiteral(" AND NOT EXISTS (SELECT * FROM PermStatusVQ NOVODOC WHERE NOVODOC.CodigoEmp = ") +
                              alvoEmpresa + QStringLiteral(" AND NOVODOC.CodigoUnidade = ") + alvoUnidade +
                              QStringLiteral(" AND NOVODOC.DOCUMENTO = PermStatusVQ.DOCUMENTO AND NOVODOC.FUNCAO = "
                                             "PermStatusVQ.FUNCAO AND NOVODOC.STATUS = PermStatusVQ.STATUS)"));
    }
    transacao.commit();
}

// --- Grid ------------------------------------------------------------------------------------

QString frmTabVQPSt::sqlGrade() const {
    // condicaoFixa limits the rows to the login company, the source unit and the current document.
    // Rows are ordered by function and then status, one grid row per status.
    return QStringLiteral("SELECT FUNCAO, STATUS, DATAATUAL, CODIGOMATRICULA FROM PermStatusVQ WHERE ") + condicaoFixa() +
           QStringLiteral(" ORDER BY FUNCAO, STATUS");
}

void frmTabVQPSt::CarregaLinha(int linha) {
    // The grid holds the current document's rows only.
    txtFuncao->setCurrentIndex(grdconsulta->TextMatrix(linha, 5).toInt());
}

// --- Navigation ---------------------------------------------------------------------------

QStringList frmTabVQPSt::chaveNavegacao() {
    QString k = funcao_;
    // Apostrophes are handled by TrocaApostrofos and the code is padded to five, the FUNCAO width.
    // funcao_ itself is left in the padded form.
    TrocaApostrofos(k);
    funcao_ = completaBrancos(k, 5);
    return {funcao_};
}

// An empty list gives an empty function code.
void frmTabVQPSt::defineChaveNavegacao(const QStringList& chave) { funcao_ = chave.value(0); }

void frmTabVQPSt::AposNavegar() {
    // The new key is checked in verify mode, so the option and lists are left as they are.
    DesabilitaAcoes();
    ValidaChave(0, kModoVerifica);
}

// --- Clear -------------------------------------------------------------------------------------

void frmTabVQPSt::LimpaTela() {
    // Returns the screen to its starting state. PED is checked without running DocumentoAlterado,
    // the lists are rebuilt, and SEPPV is chosen with funcao_ kept in step. Focus goes to the
    // option, and as in primeiraAtivacao the grid is loaded here only when focus does not land,
    // since otherwise the event filter loads it. Ticks on the PED boxes are kept.
    DesabilitaAcoes();
    marcaRotulo(lblFuncao, false);
    montando_ = true;
    optDocumento[0]->setChecked(true);
    montando_ = false;
    documento_ = QStringLiteral("PED");
    preparaDocumento(0);
    txtFuncao->setCurrentIndex(0);
    funcao_ = QStringLiteral("SEPPV");
    optDocumento[0]->setFocus(Qt::OtherFocusReason);
    if (!optDocumento[0]->hasFocus())
        CarregaGrade();
}

} // namespace acesso
