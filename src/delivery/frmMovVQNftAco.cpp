/*
 * Records, changes and deletes the occurrences of an invoice's delivery, stored in InfoEnvioNFh
 * under company, unit, invoice, day and hour with status, responsible, contact, subject, history
 * and an optional attachment path, and lists the invoice's occurrences in a sortable grid. The
 * constructor declares the five key boxes and the fields to FrameCadastro, and the overrides here
 * supply its SQL, its checks and what follows a save. The grid is refilled once the invoice is
 * confirmed, after saves and deletes, and on clear. Opened through abreComoFilha the screen is in
 * child mode: the invoice boxes come filled and read-only, browsing does nothing, and each
 * activation checks the invoice again. emConsulta_ marks that the next activation comes back from
 * a dialog and must be skipped.
 */
#include "delivery/frmMovVQNftAco.h"

#include "delivery/ConfirmacaoEntrega.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace entrega {

namespace {

using core::ColunaGrade;
using core::digitos;
using core::u;

// Screen size in twips, as definicaoAco hands it to the base.
constexpr int kLargura = 14400;
constexpr int kAltura = 9600;
// Eleven visible grid columns plus three hidden sort keys; the row texts in
// CarregaGradeOcorrencias fill exactly this many.
constexpr int kColunas = 14;
// Twips height of a grid row that holds an occurrence, so long texts have room.
constexpr int kAlturaLinha = 800;

// Shown when the platform cannot open an attachment double-clicked in the grid.
const QString kMsgAnexoLocal = QStringLiteral("Anexo do histórico se encontra em local inválido, verifique e corrija.");

// Opened from the delivery detail, closing only enables the detail again.
core::TelaBase::Definicao definicaoAco() {
    return {.nome = QStringLiteral("frmMovVQNftAco"), .titulo = QStringLiteral("Ocorrência da Entrega da Nota Fiscal"),
            .funcao = QStringLiteral("27"), .larguraTwips = kLargura, .alturaTwips = kAltura, .focaLimparDoPai = false};
}

// The stored moment's day "DD/MM/YYYY" or "YYYYMMDD".
QString dia(const QString& armazenado, const char* formato) {
    // A moment that does not parse gives an empty text, so a bad stored value shows as a blank
    // cell or box. The "yyyyMMdd" form serves the hidden columns, whose plain text order is the
    // chronological one.
    const QDateTime m = momentoLido(armazenado);
    return m.isValid() ? m.date().toString(QString::fromLatin1(formato)) : QString();
}

// Visible columns 0 to 10 carry the titles; column 3 holds the status name beside its code and
// column 10 the day the occurrence was stored. The sample texts of 60 and 120 blanks size the
// contact, subject and history columns.
std::vector<ColunaGrade> colunasOcorrencias() {
    const auto c = [](const char* titulo, int alinhamento, const QString& amostra = QString()) {
        ColunaGrade col;
        col.titulos = {QString::fromUtf8(titulo)};
        col.alinhamento = plat::Alinhamento(alinhamento);
        col.amostra = amostra;
        return col;
    };
    std::vector<ColunaGrade> v = {
        c("Registro", plat::AlinhaEsquerdaTopo),
        c("Hora", plat::AlinhaCentroTopo),
        c("Status", plat::AlinhaCentroTopo),
        c("", plat::AlinhaEsquerdaTopo),
        c("Contato", plat::AlinhaEsquerdaTopo, QString(60, QLatin1Char(' '))),
        c("Assunto", plat::AlinhaEsquerdaTopo, QString(60, QLatin1Char(' '))),
        c("Histórico", plat::AlinhaEsquerdaTopo, QString(120, QLatin1Char(' '))),
        c("Anexo", plat::AlinhaEsquerdaTopo),
        c("Responsável", plat::AlinhaEsquerdaTopo),
        c("Cadastrada por", plat::AlinhaEsquerdaTopo),
        c("", plat::AlinhaCentroTopo),
    };
    // Three hidden columns, 11 to 13, hold the stored day, the raw hour and the storing day in
    // sortable form; ordena maps visible columns 0, 1 and 10 onto them.
    for (int i = 0; i < 3; ++i) {
        ColunaGrade o;
        o.titulos = {QString()};
        o.oculta = true;
        v.push_back(o);
    }
    return v;
}

} // namespace

frmMovVQNftAco::frmMovVQNftAco() : FrameCadastro(definicaoAco()) {
    // Every label is 225 twips high and named, so it can be marked or found by name.
    const auto rot = [this](const char* nome, const char* texto, int x, int y, int l) {
        QLabel* r = rotulo(u(texto), x, y, l, 225);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    lblEmpresa = rot("lblEmpresa", "Empresa", 120, 60, 900);
    txtEmpresa = caixa("txtEmpresa", 120, 300, 600, 300,
                       u("Informe o código da Empresa. F2 - Consulta Empresas com dados de Notas Fiscais entregues"), 8);
    lblUnidade = rot("lblUnidade", "Unidade", 900, 60, 1200);
    txtUnidade = caixa("txtUnidade", 900, 300, 1200, 300,
                       u("Informe o código da Unidade. F2 - Consulta Empresas/Unidade com dados de Notas Fiscais entregues"), 8);
    lblNF = rot("lblNF", "Nº da Nota Fiscal", 2280, 60, 1600);
    txtNF = caixa("txtNF", 2280, 300, 1400, 300, u("Informe o número da Nota Fiscal. F2- Consulta Notas Fiscais entregues."), 10);
    lblDataIni = rot("lblDataIni", "Registro", 3900, 60, 1200);
    txtDataIni = caixaData("txtDataIni", 3900, 300, 1250, 300, u("Informe a data de referência. F2 - Consulta Calendário"));
    lblHoraIni = rot("lblHoraIni", "Hora", 5340, 60, 800);
    txtInicio = caixaHora("txtInicio", 5340, 300, 700, 300, u("Informe a hora do registro."));
    rot("lblStatus", "Status", 6240, 60, 800);
    txtStatus = caixa("txtStatus", 6240, 300, 500, 300, u("Informe o status da Ocorrência. F2 - Consulta Status"), 2);
    lblNomeStatus = rot("lblNomeStatus", "", 6800, 300, 3200);
    rot("lblResponsavel", "Responsável", 10200, 60, 1600);
    txtResponsavel = caixa("txtResponsavel", 10200, 300, 1800, 300, u("Informe a matrícula do Responsável. F2 - Consulta Matrículas"), 15);
    rot("lblContato", "Contato", 120, 720, 1600);
    txtContato = caixa("txtContato", 120, 960, 6000, 300, u("Informe o nome do contato no cliente."), 55);
    rot("lblAssunto", "Assunto", 6300, 720, 1600);
    txtAssunto = caixa("txtAssunto", 6300, 960, 6000, 300, u("Informe o assunto tratado."), 55);
    rot("lblHistorico", "Histórico", 120, 1380, 1600);
    txtHistorico = caixa("txtHistorico", 120, 1620, kLargura - 240, 300, u("Informe detalhadamente do assunto tratado."), 250);
    rot("lblArqLog", "Nome do Arquivo Anexo", 120, 2040, 3000);
    txtArqLog = caixa("txtArqLog", 120, 2280, kLargura - 240, 300, u("Clique duas vezes para selecionar o Documento a anexar."));
    txtArqLog->setStyleSheet(QStringLiteral("QLineEdit { background-color: #E0E0E0; }"));
    // Hidden and never focused, this box only carries the marker that modoFilha compares with
    // kChamadaEntrega.
    xChamada = caixa("xChamada", 120, 300, 300, 300, QString());
    xChamada->hide();
    xChamada->setFocusPolicy(Qt::NoFocus);

    // Buttons sit 120 twips above the bottom, 450 high: 9600 - 120 - 450 = 9030.
    const int yBotoes = kAltura - 120 - 450;
    colocaBotoes(yBotoes, 450,
                 {{Botao::Anterior, 120, 1200},
                  {Botao::Proximo, 1440, 1200},
                  {Botao::Incluir, 6600, 1200, u("Incluir uma nova Ocorrência da Entrega da Nota Fiscal")},
                  {Botao::Excluir, 7920, 1200, u("Excluir Ocorrência da Entrega da Nota Fiscal")},
                  {Botao::Alterar, 9240, 1200, u("Alterar Ocorrência da Entrega da Nota Fiscal")},
                  {Botao::Limpar, 10560, 1200},
                  {Botao::Fim, 11880, 1200}});
    // The grid is this screen's own: its fill, sort and double-click differ
    // from a table list's.
    grdconsulta = new plat::Grade;
    // The grid runs from 2700 down to leave a 60 gap, the 300-high comment line and another 60
    // above the buttons: 9030 - 420 - 2700 = 5910 twips high.
    coloca(grdconsulta, "grdconsulta", 120, 2700, kLargura - 240, yBotoes - 60 - 300 - 60 - 2700,
           u("Selecione o registro para alteração, selecione a coluna para ordenação, selecione o anexo para visualização. "
             "F2-Copia seleção"));
    // Kept so a grid without occurrences can get its normal row height back after tall rows were
    // set.
    alturaLinhaNormal_ = grdconsulta->verticalHeader()->defaultSectionSize();
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, [this](int c) { ordena(c); });
    connect(grdconsulta, &plat::Grade::duploClique, this, &frmMovVQNftAco::grdconsulta_DblClick);
    // The comment line goes 360 above the buttons (8670 to 8970), between the grid's end at 8610
    // and the buttons at 9030.
    lblComentario->setGeometry(core::twips(120), core::twips(yBotoes - 360), core::twips(kLargura - 240), core::twips(300));

    using core::literalTexto;
    // Runs an existence query; with no row it warns, focuses the given box and answers false
    // through avisa.
    const auto confirmada = [this](const QString& sql, const char* mensagem, QLineEdit* foco) {
        if (existe(sql))
            return true;
        return avisa(u(mensagem), foco);
    };
    Declaracao d;
    // The key parts keep this order, so ValidaChave(i) addresses them as 0 company, 1 unit, 2
    // invoice, 3 day and 4 hour.
    d.tabela = QStringLiteral("InfoEnvioNFh");
    d.chave = {
        {.controle = txtEmpresa,
         .rotulo = lblEmpresa,
         .coluna = QStringLiteral("EMPRESA"),
         .largura = 2,
         .tamanhoMaximo = 8,
         .mensagemBranco = u("Código de Empresa inválido. Corrija e tente novamente."),
         .confere = [this, confirmada](const QString&) {
             // The company is accepted only if some delivered invoice exists for it.
             return confirmada(sqlConfirmadaEmpresa(txtEmpresa->text()),
                               "Não existem registros de Notas Fiscais entregues na Empresa informada, verifique e corrija", txtEmpresa);
         }},
        {.controle = txtUnidade,
         .rotulo = lblUnidade,
         .coluna = QStringLiteral("UNIDADE"),
         .largura = 8,
         .mensagemBranco = u("Código de Unidade inválido. Corrija e tente novamente."),
         .confere = [this, confirmada](const QString&) {
             return confirmada(sqlConfirmadaUnidade(txtEmpresa->text(), txtUnidade->text()),
                               "Não existem registros de Notas Fiscais entregues na Empresa/Unidade informada, verifique e corrija",
                               txtUnidade);
         }},
        {.controle = txtNF,
         .rotulo = lblNF,
         .coluna = QStringLiteral("NUM_NOTA"),
         .largura = 10,
         .preenche = [](const QString& t) { return (QStringLiteral("0000000000") + t).right(10); },
         .mensagemBranco = u("Nota Fiscal inválida. Corrija e tente novamente."),
         .confere = [this, confirmada](const QString&) {
             if (!confirmada(sqlConfirmadaNota(txtEmpresa->text(), txtUnidade->text(), txtNF->text()),
                             "Não existe registro de entrega para a Empresa/Unidade/Nota Fiscal informada, verifique e corrija", txtNF))
                 return false;
             // Once the invoice is confirmed its occurrences are listed, which is how child mode
             // fills the grid on every activation.
             CarregaGradeOcorrencias();
             return true;
         }},
        {.controle = txtDataIni,
         .rotulo = lblDataIni,
         .coluna = QStringLiteral("REGISTRO"),
         .preenche = [](const QString& t) {
             // The date is reduced to digits and its year completed; a result that is still no
             // valid ddMMyyyy date is kept as typed, so the check that follows refuses it.
             QString v = digitos(t);
             core::CompletaAnoData(v);
             const QDate d = QDate::fromString(v, QStringLiteral("ddMMyyyy"));
             return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : t;
         },
         .mensagemBranco = u("Data inválida. Corrija e tente novamente."),
         .confere = [this](const QString&) {
             const QDate d = QDate::fromString(digitos(txtDataIni->text()), QStringLiteral("ddMMyyyy"));
             if (!d.isValid())
                 return avisa(u("Data inválida. Corrija e tente novamente."), txtDataIni);
             // The limit is the server's day, not the workstation clock.
             if (d > core::ObtemDataHoraServidor().date())
                 return avisa(u("Data futura. Corrija e tente novamente."), txtDataIni);
             return true;
         }},
        {.controle = txtInicio,
         .rotulo = lblHoraIni,
         .coluna = QStringLiteral("HORA"),
         .largura = 4,
         .tamanhoMaximo = 5,
         .preenche = [](const QString& t) {
             // Short entries are left-padded: "9:30" gives the digits "930" and then "0930"; five
             // digits stay as they are and the check refuses them.
             const QString d = digitos(t);
             return d.size() < 4 ? (QStringLiteral("0000") + d).right(4) : d;
         },
         .confere = [this](const QString&) {
             bool ok = false;
             const int h = txtInicio->text().toInt(&ok);
             // The hour must be exactly four digits that, read as one number, lie from 0 to 2399.
             if (!ok || txtInicio->text().size() != 4 || h < 0 || h >= 2400)
                 return avisa(u("Hora inválida. Corrija e tente novamente."), txtInicio);
             return true;
         }},
    };
    // The widths are the padded sizes of the stored columns; the three free texts are the ones
    // ValidaRegistro pads with apostrophes replaced.
    d.campos = {
        {.controle = txtStatus, .coluna = QStringLiteral("STATUS"), .largura = 2},
        {.controle = txtResponsavel, .coluna = QStringLiteral("MATRICULA"), .largura = 15},
        {.controle = txtContato, .coluna = QStringLiteral("CONTATO"), .largura = 55, .textoLivre = true},
        {.controle = txtAssunto, .coluna = QStringLiteral("ASSUNTO"), .largura = 55, .textoLivre = true},
        {.controle = txtHistorico, .coluna = QStringLiteral("HISTORICO"), .largura = 250, .textoLivre = true},
        {.controle = txtArqLog, .naCadeia = false},
    };
    d.mensagemBloqueio = core::kMsgRegistroBloqueado;
    d.mensagemBloqueioExclusao = core::kMsgRegistroBloqueado + QLatin1Char('.');
    d.mensagemRelacionados = u("Ocorrência da Entrega da Nota Fiscal não pode ser excluída, há registros associados a ele.");
    d.mensagemCapacidade = core::kMsgCapacidadeParcial;
    d.ignoraObjetoInvalidoNaExclusao = true;
    montaCadastro(std::move(d));
    // The attachment box takes any length: a long path is refused with its
    // own message, not cut.
    txtArqLog->setMaxLength(32767);

    // Enter in the status and responsible boxes runs their checks, which move the focus on only
    // outside verify mode.
    aoEnter(txtStatus, [this](const QString& modo) { return ChecaStatus(modo); });
    aoEnter(txtResponsavel, [this](const QString& modo) { return ChecaResponsavel(modo); });
    // In verify mode the attachment is passed; otherwise Enter opens the file chooser and then
    // focuses the first action button.
    aoEnter(txtArqLog, [this](const QString& modo) {
        if (modo == core::kModoVerifica)
            return true;
        txtArqLog_DblClick();
        focaPrimeiraAcao();
        return true;
    });
    aoDuploClique(txtArqLog, [this] { txtArqLog_DblClick(); });
    txtArqLog->installEventFilter(this);

    // Anterior and Próximo browse by invoice, and not in child mode.
    for (auto [b, anterior] : {std::pair{cmdAnterior.data(), true}, std::pair{cmdProximo.data(), false}}) {
        // The base's own handlers for these buttons are dropped so only navega runs.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        connect(b, &QPushButton::clicked, this, [this, anterior = anterior] { navega(anterior); });
    }

    // F2 lookups; each one's closing hands the activation back.
    const auto consulta = [this](QLineEdit* caixa, const QString& titulo, std::function<QString()> sql) {
        aoF2(caixa, [this, titulo, sql] {
            // Set before the lookup opens, so aoAtivar skips the activation its closing gives back
            // instead of checking the invoice again.
            emConsulta_ = true;
            consultaCodigo(titulo, sql());
        });
    };
    consulta(txtEmpresa, QStringLiteral("Selecione uma Empresa"), [] {
        return QStringLiteral("SELECT DISTINCT InfoEnvioNF.EMPRESA AS CODIGO, VIEWEMPUNIDS.NomeAbrev AS NOME FROM InfoEnvioNF,VIEWEMPUNIDS "
                              "WHERE InfoEnvioNF.EMPRESA = VIEWEMPUNIDS.EMPRESA ORDER BY 1");
    });
    consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"), [this] {
        // The units offered are those of the company typed, padded to two places.
        return QStringLiteral("SELECT DISTINCT UNIDADE AS CODIGO, ' ' AS NOME FROM InfoEnvioNF WHERE EMPRESA = %1 ORDER BY 1")
            .arg(literalTexto(txtEmpresa->text(), 2));
    });
    consulta(txtNF, QStringLiteral("Selecione uma Nota Fiscal"), [this] {
        // Only invoices of the company and unit typed are offered.
        return QStringLiteral("SELECT NUM_NOTA AS CODIGO, ' ' AS NOME FROM InfoEnvioNF WHERE EMPRESA = %1 AND UNIDADE = %2 ORDER BY 1")
            .arg(literalTexto(txtEmpresa->text(), 2), literalTexto(txtUnidade->text(), 8));
    });
    consulta(txtStatus, QStringLiteral("Selecione um Status"),
             [] { return QStringLiteral("SELECT Codigo AS CODIGO, Descricao AS NOME FROM StatusEnv ORDER BY CODIGO"); });
    consulta(txtResponsavel, u("Selecione uma Matrícula"), [] {
        return QStringLiteral("SELECT AMATR_MATRICULA AS Codigo, AMATR_NOME AS Nome FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' ORDER BY 2");
    });
    // The calendar opens on the server's day when the date box is blank, and the focus returns to
    // the box afterwards.
    aoF2(txtDataIni, [this] {
        emConsulta_ = true;
        if (txtDataIni->text().trimmed().isEmpty())
            txtDataIni->setText(core::ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")));
        core::AbreCalendario(txtDataIni);
        txtDataIni->setFocus(Qt::OtherFocusReason);
    });
    // These boxes have no lookup; F2 is given an empty action in them.
    for (QLineEdit* c : {txtInicio, txtContato, txtAssunto, txtHistorico, txtArqLog})
        aoF2(c, [] {});
    // The key boxes report focus changes to eventFilter, which unmarks labels, completes short
    // dates and rearms actions.
    for (QLineEdit* c : {txtEmpresa, txtUnidade, txtNF, txtDataIni, txtInicio})
        c->installEventFilter(this);

    // At construction the invoice boxes are still empty, even in child mode; a child's invoice is
    // listed when activation checks key part 2.
    pastaInicial_ = pastaAnexosLembrada();
    CarregaGradeOcorrencias();
}

bool frmMovVQNftAco::modoFilha() const { return xChamada->text() == kChamadaEntrega; }

frmMovVQNftAco* frmMovVQNftAco::abreComoFilha(core::TelaBase* chamador, const QString& empresa, const QString& unidade,
                                              const QString& numNota) {
    // The screen is built first and only then marked, filled and locked, so the constructor runs
    // as for a screen of its own.
    auto* t = new frmMovVQNftAco;
    t->xChamada->setText(kChamadaEntrega);
    t->txtEmpresa->setText(empresa);
    t->txtUnidade->setText(unidade);
    t->txtNF->setText(numNota);
    for (QLineEdit* c : {t->txtEmpresa, t->txtUnidade, t->txtNF})
        c->setReadOnly(true);
    chamador->abreFilha(t);
    // At the caller's top and left.
    QWidget* janelaChamador = qobject_cast<QMdiSubWindow*>(chamador->parentWidget()) ? chamador->parentWidget() : chamador;
    QWidget* janela = qobject_cast<QMdiSubWindow*>(t->parentWidget()) ? t->parentWidget() : t;
    janela->move(janelaChamador->pos());
    if (!janela->isVisible())
        janela->show();
    return t;
}

// Always answers false, so a check can fail with a single return avisa(...); the window is
// activated again because the message box took it.
bool frmMovVQNftAco::avisa(const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmMovVQNftAco::aoAtivar() {
    // Every activation in child mode checks the invoice again (the grid
    // refilled, the focus to the date box), except the one a dialog's
    // closing gives back, which the window system may deliver after the
    // dialog's own Enter has reached its box.
    if (emConsulta_) {
        emConsulta_ = false;
        return;
    }
    // Part 2 is the invoice, whose check refills the grid with the current occurrences.
    if (modoFilha())
        ValidaChave(2);
}

bool frmMovVQNftAco::eventFilter(QObject* o, QEvent* e) {
    // armarAposFoco_ is -1 with nothing pending, else 0 or 1 for not found or found; the base
    // handles the focus first and ArmaAcoes then has the last word.
    if (e->type() == QEvent::FocusIn && o == txtInicio && armarAposFoco_ >= 0) {
        const bool encontrado = armarAposFoco_ == 1;
        armarAposFoco_ = -1;
        const bool r = FrameCadastro::eventFilter(o, e);
        ArmaAcoes(encontrado);
        return r;
    }
    if (e->type() == QEvent::FocusIn) {
        // Focusing an earlier key box unmarks the labels of the later invoice parts.
        if (o == txtEmpresa) {
            marcaRotulo(lblUnidade, false);
            marcaRotulo(lblNF, false);
        } else if (o == txtUnidade) {
            marcaRotulo(lblNF, false);
        }
    } else if (e->type() == QEvent::FocusOut && o == txtDataIni) {
        QString v = digitos(txtDataIni->text());
        // Only a six-digit entry has its year completed on leaving the box.
        if (v.size() == 6) {
            core::CompletaAnoData(v);
            txtDataIni->setText(v);
        }
    }
    return FrameCadastro::eventFilter(o, e);
}

// --- Key and record -----------------------------------------------------------------

ChaveOcorrencia frmMovVQNftAco::chave() const {
    // Same order as the declared key parts.
    return {txtEmpresa->text(), txtUnidade->text(), txtNF->text(), txtDataIni->text(), txtInicio->text()};
}

DadosOcorrencia frmMovVQNftAco::dados() const {
    // Status, contact, subject, history, attachment and responsible, in the order the occurrence
    // statements take them.
    return {txtStatus->text(), txtContato->text(), txtAssunto->text(), txtHistorico->text(), txtArqLog->text(), txtResponsavel->text()};
}

QString frmMovVQNftAco::sqlChave() const { return sqlOcorrencia(chave()); }

QString frmMovVQNftAco::sqlGrade() const { return sqlGradeOcorrencias(txtEmpresa->text(), txtUnidade->text(), txtNF->text()); }

QString frmMovVQNftAco::sqlGravacao(Acao acao) const {
    switch (acao) {
    case Incluir:
        // An inclusion is stamped with the server's moment, read back as DataCad in the grid.
        return sqlIncluiOcorrencia(chave(), dados(), core::ObtemDataHoraServidor());
    case Alterar:
        return sqlAlteraOcorrencia(chave(), dados());
    case Excluir:
        break;
    }
    // Excluir falls through the switch to the delete statement.
    return sqlExcluiOcorrencia(chave());
}

void frmMovVQNftAco::IniciaChave(int parte) {
    // Part 4 is the hour.
    if (parte == 4) {
        // An empty hour is midnight.
        if (txtInicio->text().trimmed().isEmpty())
            txtInicio->setText(QStringLiteral("0000"));
        // The hour as typed, padded to four digits ("930" gives "0930"), so CarregaRegistro can
        // tell when the record read has another hour.
        horaDigitada_ = (QStringLiteral("0000") + digitos(txtInicio->text())).right(4);
    }
}

bool frmMovVQNftAco::ChecaStatus(const QString& modo) {
    // Cleared first, so a failed check leaves no stale status name.
    lblNomeStatus->clear();
    QString t = txtStatus->text();
    core::TrocaApostrofos(t);
    if (t.trimmed().isEmpty())
        return avisa(u("Código de status inválido, não pode ser brancos."), txtStatus);
    // Padded to the two places of the stored code before the lookup.
    txtStatus->setText(core::completaBrancos(t, 2));
    try {
        // Only an active status is accepted; its description fills the label beside the code.
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlStatusAtivo(txtStatus->text()));
        if (rs.eof())
            return avisa(u("Status inválido ou inativo, verifique e corrija."), txtStatus);
        lblNomeStatus->setText(core::aparaDireita(rs.text(QStringLiteral("Descricao"))));
    } catch (const std::exception& e) {
        // A database failure ends the check as refused after the fatal error handling.
        erroFatal(e);
        return false;
    }
    if (modo != core::kModoVerifica)
        txtResponsavel->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQNftAco::ChecaResponsavel(const QString& modo) {
    QString t = txtResponsavel->text();
    core::TrocaApostrofos(t);
    if (t.trimmed().isEmpty())
        return avisa(u("Matrícula inválida. Verifique e corrija"), txtResponsavel);
    // Padded to the fifteen places of the stored registration before VerificaMatricula checks it.
    txtResponsavel->setText(core::completaBrancos(t, 15));
    if (!core::VerificaMatricula(txtResponsavel->text()))
        return avisa(u("Matrícula não cadastrada ou inativada. Verifique e corrija"), txtResponsavel);
    if (modo != core::kModoVerifica)
        txtContato->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmMovVQNftAco::FocaAposChave() { txtStatus->setFocus(Qt::OtherFocusReason); }

void frmMovVQNftAco::CarregaRegistro(plat::Recordset& rs) {
    txtEmpresa->setText(rs.text(QStringLiteral("EMPRESA")));
    txtUnidade->setText(rs.text(QStringLiteral("UNIDADE")));
    txtNF->setText(rs.text(QStringLiteral("NUM_NOTA")));
    // The stored moment becomes the ddMMyyyy digits the date box takes.
    txtDataIni->setText(dia(rs.text(QStringLiteral("REGISTRO")), "ddMMyyyy"));
    txtInicio->setText(rs.text(QStringLiteral("HORA")));
    txtStatus->setText(rs.text(QStringLiteral("STATUS")));
    txtResponsavel->setText(rs.text(QStringLiteral("MATRICULA")));
    txtContato->setText(core::aparaDireita(rs.text(QStringLiteral("CONTATO"))));
    txtAssunto->setText(core::aparaDireita(rs.text(QStringLiteral("ASSUNTO"))));
    txtHistorico->setText(core::aparaDireita(rs.text(QStringLiteral("HISTORICO"))));
    // Setting the path through defineAnexo also remembers its folder for the file chooser.
    defineAnexo(core::aparaDireita(core::caminhoLido(rs.text(QStringLiteral("DOCUMENTO")))));
    // Verifies the invoice again, which relists its occurrences, and fills the status name without
    // moving the focus.
    ValidaChave(2, core::kModoVerifica);
    ChecaStatus(core::kModoVerifica);
    // Only after an hour was typed (navega clears horaDigitada_) does a record with another hour
    // warn; "0930" is shown as 09:30 and the grid relisted.
    if (!horaDigitada_.isEmpty() && txtInicio->text() != horaDigitada_) {
        plat::MsgBox(u("Já existe registro para as ") + horaDigitada_.left(2) + QLatin1Char(':') + horaDigitada_.mid(2) +
                         u(". Corrija e tente novamente."),
                     plat::vbExclamation);
        CarregaGradeOcorrencias();
    }
}

// The folder of a path that exists becomes the file chooser's start.
void frmMovVQNftAco::defineAnexo(const QString& caminho) {
    txtArqLog->setText(caminho);
    if (caminho.trimmed().isEmpty())
        return;
    const QString pasta = plat::pastaDoCaminho(caminho);
    if (!pasta.isEmpty() && core::ExisteCaminho(pasta))
        pastaInicial_ = pasta;
}

bool frmMovVQNftAco::ValidaRegistro() {
    // The free texts are stored padded to their full widths with apostrophes replaced.
    const std::pair<QLineEdit*, int> textos[] = {{txtContato, 55}, {txtAssunto, 55}, {txtHistorico, 250}};
    for (const auto& [c, largura] : textos) {
        QString t = c->text();
        core::TrocaApostrofos(t);
        c->setText(core::completaBrancos(t, largura));
    }
    bool ok = true;
    // The key parts are checked in order, stopping at the first refusal.
    for (int i = 0; i < 5 && ok; ++i)
        ok = ValidaChave(i, core::kModoVerifica);
    if (ok)
        ok = ChecaStatus(core::kModoVerifica) && ChecaResponsavel(core::kModoVerifica);
    // The attachment is looked at, and its folder remembered, whatever the
    // checks above answered.
    const QString anexo = txtArqLog->text().trimmed();
    if (!anexo.isEmpty()) {
        // The box takes any length, but a path over 80 characters is refused here, whatever the
        // other checks said.
        if (txtArqLog->text().size() > 80) {
            plat::MsgBox(u("Tamanho do caminho do anexo excede o permitido. Verifique e corrija"), plat::vbOKOnly);
            txtArqLog->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (core::VerificaCaminhoInvalido(txtArqLog->text())) {
            plat::MsgBox(u("Anexo inválido. Verifique e corrija"), plat::vbExclamation);
            txtArqLog->setFocus(Qt::OtherFocusReason);
            return false;
        }
        lembraPastaAnexo(txtArqLog->text());
    }
    return ok;
}

// gravou_ tells AposGravar whether the save went through.
void frmMovVQNftAco::ExecutaGravacao(Acao acao) {
    gravou_ = false;
    try {
        FrameCadastro::ExecutaGravacao(acao);
    } catch (const plat::Erro& e) {
        // Another station stored this minute since the hour was checked.
        if (acao != Incluir || e.numero != plat::ErroChaveDuplicada)
            throw;
        plat::restauraPonteiro();
        // The hour is shown as HH:MM, "0930" becoming 09:30; returning without rethrowing leaves
        // gravou_ false.
        const QString h = (QStringLiteral("0000") + txtInicio->text()).right(4);
        plat::MsgBox(u("Já existe registro para as ") + h.left(2) + QLatin1Char(':') + h.mid(2) + u(". Corrija e tente novamente."),
                     plat::vbExclamation);
        CarregaGradeOcorrencias();
        return;
    }
    gravou_ = true;
}

void frmMovVQNftAco::AposGravar(Acao acao) {
    plat::restauraPonteiro();
    // A deletion is followed by relisting whether it was refused or done; the focus goes back to
    // the date.
    if (acao == Excluir) {
        // Refused or done, the list shows what is stored.
        CarregaGradeOcorrencias();
        txtDataIni->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Other actions relist only after a successful save, and the focus goes to the hour for the
    // next entry.
    if (gravou_)
        CarregaGradeOcorrencias();
    txtInicio->setFocus(Qt::OtherFocusReason);
}

// --- Browsing -------------------------------------------------------------------------

QString frmMovVQNftAco::sqlNavegacao(bool anterior, const QStringList& k) const {
    // With an invoice key the query starts from it; with none it starts beyond the extremes ("99",
    // "ZZZZZZZZ", nines going back; "00", blanks, zeros going forward), so browsing wraps.
    if (k.size() >= 3)
        return sqlNavegaOcorrencia(anterior, k[0], k[1], k[2]);
    return anterior ? sqlNavegaOcorrencia(true, QStringLiteral("99"), QStringLiteral("ZZZZZZZZ"), QStringLiteral("9999999999"))
                    : sqlNavegaOcorrencia(false, QStringLiteral("00"), QString(8, QLatin1Char(' ')), QStringLiteral("0000000000"));
}

void frmMovVQNftAco::navega(bool anterior) {
    // In child mode the browse buttons do nothing, since the invoice is fixed.
    const core::AcaoEmCurso acao(this);
    if (modoFilha())
        return;
    // The key boxes padded without the apostrophe replacement.
    txtEmpresa->setText(core::completaBrancos(txtEmpresa->text(), 2));
    txtUnidade->setText(core::completaBrancos(txtUnidade->text(), 8));
    txtNF->setText((QStringLiteral("0000000000") + txtNF->text()).right(10));
    // Cleared so a browsed record is never taken for a hour clash.
    horaDigitada_.clear();
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlNavegacao(anterior, {txtEmpresa->text(), txtUnidade->text(), txtNF->text()}));
        // Nothing past the current invoice: the boxes take the extreme key and the query runs from
        // the other end, so Próximo at the last invoice shows the first.
        if (rs.eof()) {
            txtEmpresa->setText(anterior ? QStringLiteral("99") : QStringLiteral("00"));
            txtUnidade->setText(anterior ? QStringLiteral("ZZZZZZZZ") : QString(8, QLatin1Char(' ')));
            txtNF->setText(anterior ? QStringLiteral("9999999999") : QStringLiteral("0000000000"));
            rs = core::gBancoDados().openRecordset(sqlNavegacao(anterior, {}));
        }
        if (!rs.eof())
            CarregaRegistro(rs);
    } catch (const plat::Erro& e) {
        // An empty result is not an error; any other failure stops before AposNavegar.
        if (e.numero != plat::ErroSemRegistroCorrente) {
            erroFatal(e);
            return;
        }
    }
    AposNavegar();
}

void frmMovVQNftAco::AposNavegar() {
    // Actions stay disabled until a row or key is chosen; the focus goes to the hour.
    DesabilitaAcoes();
    txtInicio->setFocus(Qt::OtherFocusReason);
}

// --- Clear ---------------------------------------------------------------------------

void frmMovVQNftAco::LimpaTela() {
    const core::AcaoEmCurso acao(this);
    // In child mode the invoice boxes and their labels are kept.
    if (!modoFilha()) {
        DesabilitaAcoes();
        for (QLabel* r : {lblEmpresa, lblUnidade, lblNF})
            marcaRotulo(r, false);
        for (QLineEdit* c : {txtEmpresa, txtUnidade, txtNF})
            c->clear();
    }
    for (QLabel* r : {lblDataIni, lblHoraIni})
        marcaRotulo(r, false);
    for (QLineEdit* c : {txtDataIni, txtInicio, txtContato, txtStatus, txtAssunto, txtHistorico, txtResponsavel, txtArqLog})
        c->clear();
    lblNomeStatus->clear();
    // 99 means no sort, so the relisted grid keeps the query's order.
    colunaOrdem_ = 99;
    CarregaGradeOcorrencias();
    (modoFilha() ? txtDataIni : txtEmpresa)->setFocus(Qt::OtherFocusReason);
}

// --- The grid -------------------------------------------------------------------------

void frmMovVQNftAco::CarregaGradeOcorrencias() {
    // It ends with a yield to the event loop, also when the screen opens.
    const core::AcaoEmCurso acao(this);
    // Built once and shared by every fill.
    static const std::vector<ColunaGrade> colunas = colunasOcorrencias();
    plat::Grade& g = *grdconsulta;
    core::PreencheGrade p(g, font(), colunas);
    p.inicia();
    int linhas = 0;
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(sqlGrade());
        for (; !rs.eof(); rs.moveNext()) {
            const QString hora = rs.text(QStringLiteral("Hora"));
            const QString documento = core::aparaDireita(rs.text(QStringLiteral("Documento")));
            // Each row gives every column its text: an hour "0930" shows "09:30" in column 1 and
            // stays "0930" in hidden column 12, which the double-click reads back.
            const QString textos[kColunas] = {
                dia(rs.text(QStringLiteral("Registro")), "dd/MM/yyyy"),
                hora.left(2) + QLatin1Char(':') + hora.mid(2, 2),
                rs.text(QStringLiteral("Status")),
                core::aparaDireita(rs.text(QStringLiteral("NomeStatus"))),
                core::aparaDireita(rs.text(QStringLiteral("Contato"))),
                core::aparaDireita(rs.text(QStringLiteral("Assunto"))),
                core::aparaDireita(rs.text(QStringLiteral("Historico"))),
                core::aparaDireita(core::caminhoLido(documento)),
                core::aparaDireita(rs.text(QStringLiteral("Matricula"))),
                core::aparaDireita(rs.text(QStringLiteral("MatrCad"))),
                dia(rs.text(QStringLiteral("DataCad")), "dd/MM/yyyy"),
                dia(rs.text(QStringLiteral("Registro")), "yyyyMMdd"),
                hora,
                dia(rs.text(QStringLiteral("DataCad")), "yyyyMMdd"),
            };
            const int r = p.novaLinha();
            for (int c = 0; c < kColunas; ++c)
                p.escreve(r, c, textos[c]);
            ++linhas;
        }
    } catch (const plat::Erro& e) {
        // A capacity error keeps the rows read so far with a partial-listing message; an empty
        // result is quiet; other errors are shown.
        if (!core::PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeParcial) && e.numero != plat::ErroSemRegistroCorrente)
            core::MostraErro(e);
    } catch (const std::exception& e) {
        core::MostraErro(e);
    }
    // The history takes what the other columns leave of the grid.
    p.conclui({.linhaVazia = true, .colunasFixas = 2, .estica = 6, .mostra = false});
    // Occurrence rows are tall, for their long texts; the blank row of an
    // invoice without any is not.
    g.verticalHeader()->setDefaultSectionSize(linhas > 0 ? core::twips(kAlturaLinha) : alturaLinhaNormal_);
    // With any row past the header the first data row is selected.
    g.setRow(g.Rows() > 1 ? 1 : 0);
    g.setCol(0);
    // The last sort chosen is applied again to the new rows.
    if (linhas > 0)
        reordena();
    g.setEnabled(true);
    g.show();
    plat::restauraPonteiro();
    // Lets the grid paint before the caller goes on.
    QCoreApplication::processEvents();
}

void frmMovVQNftAco::ordena(int coluna) {
    int chave = -1;
    bool numerica = false;
    // Registro, Hora and the storing day sort numerically on hidden columns 11, 12 and 13; columns
    // 2 to 9 sort as text on themselves; any other column is ignored.
    if (coluna == 0 || coluna == 1) {
        chave = coluna + 11;
        numerica = true;
    } else if (coluna >= 2 && coluna <= 9) {
        chave = coluna;
    } else if (coluna == 10) {
        chave = 13;
        numerica = true;
    }
    if (chave < 0)
        return;
    // One flag for the whole grid: descending after an ascending sort or none.
    decrescente_ = !(colunaOrdem_ != 99 && decrescente_);
    colunaOrdem_ = chave;
    numerica_ = numerica;
    grdconsulta->setCol(chave);
    grdconsulta->ordena(chave, decrescente_, numerica ? plat::TipoOrdem::Numero : plat::TipoOrdem::Texto);
    grdconsulta->setCol(0);
}

void frmMovVQNftAco::reordena() {
    // Nothing to reapply after a clear or before any sort.
    if (colunaOrdem_ >= 99)
        return;
    grdconsulta->setCol(colunaOrdem_);
    grdconsulta->ordena(colunaOrdem_, decrescente_, numerica_ ? plat::TipoOrdem::Numero : plat::TipoOrdem::Texto);
    grdconsulta->setCol(0);
}

void frmMovVQNftAco::grdconsulta_DblClick(int linha, int coluna) {
    plat::Grade& g = *grdconsulta;
    // Header rows and positions past the end are ignored.
    if (linha < g.FixedRows() || linha >= g.Rows())
        return;
    // The blank row of an invoice without occurrences leads to a new entry: key labels unmarked
    // and the actions armed as not found.
    if (g.TextMatrix(linha, 0).trimmed().isEmpty()) {
        for (QLabel* r : {lblEmpresa, lblUnidade, lblNF, lblDataIni, lblHoraIni})
            marcaRotulo(r, false);
        focaHoraArmando(false);
        return;
    }
    // The attachment column opens the file instead of loading the row; an empty cell clears the
    // box.
    if (coluna == 7) {
        const QString caminho = g.TextMatrix(linha, 7);
        if (caminho.trimmed().isEmpty())
            txtArqLog->clear();
        else
            abreAnexo(caminho);
        txtInicio->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "09/03/2024" becomes "09032024"; the hour comes from hidden column 12 in its stored form.
    txtDataIni->setText(digitos(g.TextMatrix(linha, 0)));
    txtInicio->setText(g.TextMatrix(linha, 12));
    txtStatus->setText(g.TextMatrix(linha, 2));
    lblNomeStatus->setText(g.TextMatrix(linha, 3));
    txtContato->setText(g.TextMatrix(linha, 4));
    txtAssunto->setText(g.TextMatrix(linha, 5));
    txtHistorico->setText(g.TextMatrix(linha, 6));
    txtResponsavel->setText(g.TextMatrix(linha, 8));
    defineAnexo(g.TextMatrix(linha, 7));
    for (QLabel* r : {lblEmpresa, lblUnidade, lblNF, lblDataIni, lblHoraIni})
        marcaRotulo(r, true);
    focaHoraArmando(true);
}

void frmMovVQNftAco::focaHoraArmando(bool encontrado) {
    // The focus moved to the hour box by a double-click keeps what the
    // double-click armed.
    armarAposFoco_ = txtInicio->hasFocus() ? -1 : int(encontrado);
    txtInicio->setFocus(Qt::OtherFocusReason);
    ArmaAcoes(encontrado);
}

void frmMovVQNftAco::abreAnexo(const QString& caminho) {
    // Blanks and quote marks are stripped before the platform opens the path.
    QString c = caminho.trimmed();
    c.remove(QLatin1Char('"'));
    if (!plat::abreDocumento(c))
        plat::MsgBox(kMsgAnexoLocal, plat::vbOKOnly);
}

void frmMovVQNftAco::txtArqLog_DblClick() {
    plat::PedidoArquivo p;
    p.tipo = plat::PedidoArquivo::Abrir;
    p.pastaInicial = pastaInicial_;
    p.filtro = QStringLiteral("Todos os Arquivos (*.*)");
    // Set before the dialog so the activation its closing gives back is skipped; a cancelled
    // choice leaves the box unchanged.
    emConsulta_ = true;
    const QString escolhido = plat::dialogos().arquivo(p);
    if (escolhido.isEmpty())
        return;
    txtArqLog->setText(escolhido);
    focaPrimeiraAcao();
}

} // namespace entrega
