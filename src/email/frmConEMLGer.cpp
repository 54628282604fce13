/*
 * Builds a query screen over the messages that concern the current user: a FrameConsulta declared
 * by declaracao(), plus hour, kind and text filters that the constructor adds beside the declared
 * date pair. A query first reads the user's address, then MontaConsulta fills the grid from
 * SqlConsultaEmails with the visible columns, a hidden numeric key for the moment and hidden key
 * cells taken from each row. The double-click reads those hidden cells back to show a body, or
 * opens an attachment path from a visible cell. Printing reuses the rows of the last query, turned
 * into report lines by LinhasMensagem.
 */
#include "email/frmConEMLGer.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/FormatoGrade.h"
#include "platform/Sistema.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace correio {

using namespace core;

namespace {

// Screen width and height in the layout's units; kLargura also bounds the right-hand text boxes in
// the constructor.
constexpr int kLargura = 15240;
constexpr int kAltura = 9000;
constexpr int kTopoGrade = 1320;

const QString kTituloCorpo = QStringLiteral("Consulte o corpo da mensagem");
const QString kAnexoInvalido = QStringLiteral("Anexo do email se encontra em local inválido, verifique e corrija.");

// Columns 0 to 9 as the format string of the kinds gives them, then the
// hidden sort key of the moment and the values that identify the message.
std::vector<ColunaGrade> colunas(bool enviadas, bool recebidas) {
    std::vector<ColunaGrade> c;
    // Titles and alignments follow the kinds chosen, which is why MontaConsulta rebuilds the
    // columns on each query instead of keeping these.
    for (const plat::ColunaFormato& f : plat::leFormato(FormatoGrade(enviadas, recebidas))) {
        ColunaGrade g;
        g.titulos = {f.titulo};
        g.alinhamento = f.alinhamento;
        c.push_back(g);
    }
    return core::comOcultas(std::move(c), frmConEMLGer::NumColunas);
}

// Declares the frame: registry name and title, one date-pair filter over REGISTRO with its order
// message, columns for both kinds, and report layout values, with no file output.
DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConEMLGer"), QStringLiteral("Consulta e-mails Enviados/Recebidos"), QString(), kLargura,
              kAltura};
    d.itemMenu = QStringLiteral("mnuConEMLGer");
    d.filtros = {parDatas("Registro", "txtInicial", "txtFinal", "Informe a data inicial. F2 - Consulta Calendário.",
                          "Informe a data final. F2 - Consulta Calendário.", "REGISTRO",
                          "Data final deve ser maior ou igual a data inicial")};
    d.colunas = colunas(true, true);
    d.geraArquivo = false;
    d.topoGrade = kTopoGrade;
    d.dicaConsultar = QStringLiteral("Iniciar a consulta com os parâmetros informados");
    d.dicaGrade = QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação, o anexo "
                                 "para consulta ou outros campos para o corpo da mensagem. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 10;
    d.reservaLinhas = 7;
    d.linhaInterrupcao = true;
    d.quebraColunaPassada = true;
    return d;
}

// Trims, then strips one pair of surrounding double quotes, e.g. "x.txt" in quotes becomes x.txt;
// a lone quote stays, since both ends must be quotes and the size at least 2.
QString semAspas(QString t) {
    t = t.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    return t;
}

} // namespace

// The date boxes come from the declared filter, and every added control is placed relative to
// them: hours one column to the right, then the kind boxes, then two columns of text filters.
frmConEMLGer::frmConEMLGer(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    txtInicial = filtro(QStringLiteral("txtInicial"));
    txtFinal = filtro(QStringLiteral("txtFinal"));
    // Widget pixel positions are turned into layout units so that the added controls line up with
    // the declared date rows.
    const int yIni = txtInicial->y() * plat::kTwipsPorPixel;
    const int yFin = txtFinal->y() * plat::kTwipsPorPixel;
    const int x = (txtInicial->geometry().right() + 1) * plat::kTwipsPorPixel + 240;

    rotulo(QStringLiteral("Hora"), x, yIni - 280, 800, 255);
    txtHoraInicio = caixaHora("txtHoraInicio", x, yIni, 800, 315, QStringLiteral("Informe a hora inicial se desejado."));
    txtHoraFinal = caixaHora("txtHoraFinal", x, yFin, 800, 315, QStringLiteral("Informe a hora final se desejado."));

    const int xTipos = x + 1040;
    rotulo(QStringLiteral("Mensagens"), xTipos, yIni - 280, 1400, 255);
    chkEnviadas = marca("chkConcluido0", QStringLiteral("Enviadas "), xTipos, yIni, 1400, 315,
                        QStringLiteral("Selecione o status de email"));
    chkRecebidas = marca("chkConcluido1", QStringLiteral("Recebidas "), xTipos, yFin, 1400, 315,
                         QStringLiteral("Selecione o status de email"));
    chkEnviadas->setChecked(true);
    chkRecebidas->setChecked(true);

    const int xTexto1 = xTipos + 1560;
    const int xCaixa1 = xTexto1 + 1000;
    const int xTexto2 = xCaixa1 + 4000 + 180;
    const int xCaixa2 = xTexto2 + 1200;
    // The right boxes end 120 units before the screen edge; e.g. with xCaixa2 at 12000, lCaixa2
    // would be 15240 - 120 - 12000 = 3120.
    const int lCaixa2 = kLargura - 120 - xCaixa2;
    rotulo(QStringLiteral("Assunto"), xTexto1, yIni + 30, 980, 255);
    txtAssunto = caixa("txtAssunto", xCaixa1, yIni, 4000, 315,
                       QStringLiteral("Informe o texto do assunto a consultar, informar % para determinar a seleção."), 55);
    rotulo(QStringLiteral("Mensagem"), xTexto1, yFin + 30, 980, 255);
    txtMensagem = caixa("txtMensagem", xCaixa1, yFin, 4000, 315,
                        QStringLiteral("Informe o texto da mensagem a consultar, informar % para determinar a seleção."), 250);
    rotulo(QStringLiteral("De"), xTexto2, yIni + 30, 1180, 255);
    txtDe = caixa("txtDe", xCaixa2, yIni, lCaixa2, 315,
                  QStringLiteral("Informe o e-mail de envio, informar % para determinar a seleção."), 55);
    rotulo(QStringLiteral("Para/Cc/Cco"), xTexto2, yFin + 30, 1180, 255);
    txtPara = caixa("txtPara", xCaixa2, yFin, lCaixa2, 315,
                    QStringLiteral("Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção."), 55);
    // Apostrophes in the text filters are swapped when a box is left, and ValidaParametros swaps
    // them again before a query.
    for (QLineEdit* t : {txtAssunto, txtMensagem, txtDe, txtPara})
        trocaApostrofosAoSair(t);
    // The hours show their hints always; the other filters only while a
    // query may be asked for.
    for (QWidget* f : std::initializer_list<QWidget*>{txtInicial, txtFinal, chkEnviadas, chkRecebidas, txtAssunto,
                                                      txtMensagem, txtDe, txtPara})
        dicaSoComConsulta(f);

    // Sets the chain of filters in this order, with the hours between the dates and the kinds.
    defineCadeia({txtInicial, txtFinal, txtHoraInicio, txtHoraFinal, chkEnviadas, chkRecebidas, txtAssunto, txtMensagem,
                  txtDe, txtPara});
    // Enter on an hour box runs ValidaHora, which moves on only when the hour is accepted.
    aoEnter(txtHoraInicio, [this](const QString& modo) { return ValidaHora(txtHoraInicio, modo); });
    aoEnter(txtHoraFinal, [this](const QString& modo) { return ValidaHora(txtHoraFinal, modo); });
    // Enter on a kind is a click on it.
    for (QCheckBox* k : {chkEnviadas, chkRecebidas}) {
        // toggle() runs first, so chkConcluido_Click sees the new state; with an empty modo it may
        // also start a query.
        aoEnter(k, [this, k](const QString&) {
            k->toggle();
            return chkConcluido_Click(QString());
        });
        // The clicked signal arrives after the box has toggled, so no toggle is needed here.
        connect(k, &QCheckBox::clicked, this, [this] { chkConcluido_Click(QString()); });
    }

    // The query and the printout check the user and the parameters first.
    disconnect(cmdConsultar, &QPushButton::clicked, this, nullptr);
    disconnect(cmdImprimir, &QPushButton::clicked, this, nullptr);
    // The disconnects drop every slot of this frame on those two signals, so each button runs only
    // the handler connected here.
    connect(cmdConsultar, &QPushButton::clicked, this, &frmConEMLGer::cmdConsultar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConEMLGer::cmdImprimir_Click);

    // One direction switch for every column, ascending first.
    grdconsulta->setProximaOrdemDescendente(false);
    // Row 0 is the header row, so a double-click there does nothing.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmConEMLGer::ordena);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) {
        if (linha >= 1)
            grdconsulta_DblClick();
    });
}

// Gathers the filters as they stand now: dates and hours reduced to digits, texts as typed, and
// the two kinds; both the query and the print header read them.
FiltrosEmail frmConEMLGer::filtros() const {
    FiltrosEmail f;
    f.inicial = digitosData(QStringLiteral("txtInicial"));
    f.final = digitosData(QStringLiteral("txtFinal"));
    f.horaInicio = digitos(txtHoraInicio->text());
    f.horaFinal = digitos(txtHoraFinal->text());
    f.de = txtDe->text();
    f.para = txtPara->text();
    f.assunto = txtAssunto->text();
    f.mensagem = txtMensagem->text();
    f.enviadas = chkEnviadas->isChecked();
    f.recebidas = chkRecebidas->isChecked();
    return f;
}

// --- Checks ------------------------------------------------------------------------

bool frmConEMLGer::ValidaHora(QLineEdit* caixa, const QString& modo) {
    // The box decides which error flag and which date go with the hour; the flag is cleared first,
    // so only a failure of this call leaves it set.
    const bool inicial = caixa == txtHoraInicio;
    bool& erro = inicial ? erroHoraInicio_ : erroHoraFinal_;
    erro = false;
    QLineEdit* data = inicial ? txtInicial : txtFinal;
    // A box with text but no digits, e.g. "ab", would reduce to an empty hour and pass as no hour;
    // keeping the raw text turns it into a failure.
    QString hora = digitos(caixa->text());
    if (!caixa->text().trimmed().isEmpty() && hora.isEmpty())
        hora = caixa->text().trimmed(); // not a number: refused below
    ErroHora e = VerificaHora(hora, data->text());
    // An accepted hour is written back as digits; the final hour is also checked against the
    // start, using both dates and the start hour.
    if (e == ErroHora::Nenhum && !hora.isEmpty()) {
        caixa->setText(hora);
        if (!inicial)
            e = VerificaOrdemHoras(digitos(txtHoraInicio->text()), digitosData(QStringLiteral("txtInicial")), hora,
                                   digitosData(QStringLiteral("txtFinal")));
    }
    // On failure the frame takes focus before the box, so that focus leaves the box and comes back
    // to it; the caller gets false.
    if (e != ErroHora::Nenhum) {
        plat::MsgBox(MensagemHora(e), plat::vbExclamation);
        erro = true;
        setFocus(Qt::OtherFocusReason);
        caixa->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // kModoVerifica only checks; any other modo also moves focus on from the box.
    if (modo != kModoVerifica)
        avancaDe(caixa);
    return true;
}

// With at least one kind ticked, an interactive call reruns the query when either standard button
// is enabled, while check mode only reports success; with neither ticked it warns and puts focus
// on Enviadas.
bool frmConEMLGer::chkConcluido_Click(const QString& modo) {
    erroTipos_ = false;
    if (chkEnviadas->isChecked() || chkRecebidas->isChecked()) {
        if (modo != kModoVerifica && (cmdImprimir->isEnabled() || cmdConsultar->isEnabled()))
            cmdConsultar_Click();
        return true;
    }
    plat::MsgBox(QStringLiteral("Pelo menos um status de email deverá ser escolhido"), plat::vbExclamation);
    setFocus(Qt::OtherFocusReason);
    erroTipos_ = true;
    chkEnviadas->setFocus(Qt::OtherFocusReason);
    return false;
}

// Before a query: swaps apostrophes in the text filters, checks dates then hours and stops at the
// first failure, then requires a kind; only on success is the grid hidden and disabled.
bool frmConEMLGer::ValidaParametros() {
    for (QLineEdit* t : {txtAssunto, txtMensagem, txtDe, txtPara}) {
        QString v = t->text();
        if (v.contains(QLatin1Char('\'')))
            t->setText(TrocaApostrofos(v));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtInicial, txtFinal, txtHoraInicio, txtHoraFinal})
        if (!verifica(w))
            return false;
    if (!chkConcluido_Click(kModoVerifica))
        return false;
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    return true;
}

// --- The query ---------------------------------------------------------------------

void frmConEMLGer::cmdConsultar_Click() {
    // No query starts while a printout runs.
    if (imprimindo())
        return;
    if (!confereParametros())
        return;
    QString email;
    try {
        // A missing current record is treated as no address; any other database error ends the
        // query after the fatal error is shown.
        plat::Recordset rs = gBancoDados().openRecordset(SqlEmailUsuario());
        if (!rs.eof())
            email = rs.text(QStringLiteral("AMATR_EMAIL"));
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            MostraErroFatal(e);
            return;
        }
    }
    // A blank address would match every message that has a recipient.
    if (email.trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Não existe e-mail cadastrado para o usuário"), plat::vbExclamation);
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    // The address is kept for MontaConsulta, which passes it with the filters to
    // SqlConsultaEmails, so it must be set before ExecutaConsulta.
    email_ = email;
    ExecutaConsulta();
}

void frmConEMLGer::MontaConsulta() {
    const FiltrosEmail f = filtros();
    // Columns are rebuilt for the ticked kinds before the grid starts, since their titles change
    // with them.
    redefineGrade(colunas(f.enviadas, f.recebidas), 1);
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsultaEmails(f, email_));
    // An empty result still gets one blank row from ColTipo to ColAnexo1, and temDados is not
    // called; grdconsulta_DblClick skips that row because its type cell is blank.
    if (rs.eof()) {
        const int l = NovaLinha();
        for (int c = ColTipo; c <= ColAnexo1; ++c)
            Escreve(l, c, QString());
        return;
    }
    // The fields by position, found once.
    enum { Param, Param1, Assunto, Data, Documento, Numero, Param2, Copia, Anexo1, Anexo2, Chave1, Chave2, Chave3, Chave4, Chave5 };
    static const char* const nomes[] = {"PARAM", "PARAM1", "ASSUNTO", "DATA", "DOCUMENTO", "NUMERO", "PARAM2", "COPIA",
                                        "ANEXO1", "ANEXO2", "chave1", "chave2", "chave3", "chave4", "chave5"};
    // indice maps each enum value to the recordset's column, so campo(Assunto) reads ASSUNTO
    // without a lookup by name on every row.
    int indice[std::size(nomes)];
    for (size_t i = 0; i < std::size(nomes); ++i)
        indice[i] = rs.fieldIndex(QString::fromLatin1(nomes[i]));
    const auto campo = [&rs, &indice](int f) { return rs.field(indice[f]).toString(); };
    for (; !rs.eof(); rs.moveNext()) {
        const QString tipo = campo(Param).trimmed();
        // PARAM holds the kind: "EN" marks a sent message, and any other value is handled as
        // received.
        const bool enviada = tipo == QLatin1String("EN");
        // chave4 equal to "EFE" marks a delivered message, whose delivery moment is its DATA.
        const bool entregue = campo(Chave4) == QLatin1String("EFE");
        const Momento data = Momento::de(campo(Data));
        const QString anexo1 = campo(Anexo1), anexo2 = campo(Anexo2);
        const QString param1 = campo(Param1), param2 = campo(Param2);
        const QString assunto = campo(Assunto), documento = campo(Documento), numero = campo(Numero), copia = campo(Copia);
        const int l = NovaLinha();
        Escreve(l, ColTipo, tipo);
        Escreve(l, ColOutraParte, aparaDireita(param1));
        Escreve(l, ColAssunto, aparaDireita(assunto));
        Escreve(l, ColMomento, data.mostrado());
        Escreve(l, ColDocumento, aparaDireita(documento));
        Escreve(l, ColNumero, aparaDireita(numero));
        Escreve(l, ColCopiaOculta, aparaDireita(param2));
        Escreve(l, ColCopia, aparaDireita(copia));
        // Attachment paths pass through caminhoLido for display, while the key cells below keep
        // the raw values.
        Escreve(l, ColAnexo1, aparaDireita(caminhoLido(anexo1)));
        Escreve(l, ColAnexo2, aparaDireita(caminhoLido(anexo2)));
        // The hidden moment key lets ordena sort ColMomento as a number.
        Escreve(l, ColChaveMomento, data.chave());
        // The key keeps a fixed slot order whatever the kind: for a sent row slot 0 is chave1,
        // slot 5 is PARAM1 and slot 8 is PARAM2; for a received row slot 0 is PARAM1, slot 5 is
        // PARAM2 and slot 8 is chave1. grdconsulta_DblClick reads these cells back in the same
        // order.
        const QString chave[] = {enviada ? campo(Chave1) : param1,
                                 campo(Chave2),
                                 assunto,
                                 documento,
                                 numero,
                                 enviada ? param1 : param2,
                                 campo(Chave3),
                                 copia,
                                 enviada ? param2 : campo(Chave1),
                                 anexo1,
                                 anexo2};
        for (int i = 0; i < int(std::size(chave)); ++i)
            Escreve(l, ColChave + i, chave[i]);
        // Delivered rows use DATA, others chave5; an empty result is stored as kSemEntrega, so the
        // delivery cell is never blank.
        const QString entrega = (entregue ? data : Momento::de(campo(Chave5))).digitos();
        Escreve(l, ColEntrega, entrega.isEmpty() ? kSemEntrega : entrega);
    }
    temDados(true);
}

// Resets only the filters this frame added: hours, error flags, both kinds ticked, and the text
// boxes.
void frmConEMLGer::LimpaExtras() {
    txtHoraInicio->clear();
    txtHoraFinal->clear();
    erroHoraInicio_ = erroHoraFinal_ = erroTipos_ = false;
    // Ticked without the click, so that no query runs.
    chkEnviadas->setChecked(true);
    chkRecebidas->setChecked(true);
    // In check mode this clears erroTipos_ again and starts no query.
    chkConcluido_Click(kModoVerifica);
    for (QLineEdit* t : {txtDe, txtPara, txtAssunto, txtMensagem})
        t->clear();
}

// Only the visible columns sort, and only when rows exist below the header; ColMomento sorts by
// its hidden numeric key, so the order is by time rather than by the text shown.
void frmConEMLGer::ordena(int coluna) {
    plat::Grade& g = *grdconsulta;
    if (coluna < 0 || coluna > ColAnexo2 || g.Rows() <= 1)
        return;
    if (coluna == ColMomento)
        g.ordenaAlternando(ColChaveMomento, plat::TipoOrdem::Numero);
    else
        g.ordenaAlternando(coluna, plat::TipoOrdem::Texto);
}

// --- The double-click --------------------------------------------------------------

void frmConEMLGer::abreAnexo(const QString& caminho) {
    // A cell may hold a quoted path, which semAspas strips; a blank cell does nothing, a path not
    // on disk gets a warning, and a failure of the system opener shows an installation error.
    const QString c = semAspas(caminho);
    if (c.isEmpty())
        return;
    if (!QFileInfo::exists(c)) {
        plat::MsgBox(kAnexoInvalido, plat::vbOKOnly);
        return;
    }
    if (!plat::abreDocumento(c))
        MostraErro(plat::ErroArquivoNaoEncontrado, c, QStringLiteral("abreDocumento"), QStringLiteral("Erro na Instalação do Aplicativo"));
}

// Works on the selection's row and column; the header row and rows past the end are ignored.
void frmConEMLGer::grdconsulta_DblClick() {
    plat::Grade& g = *grdconsulta;
    const int l = g.RowSel();
    const int c = g.ColSel();
    if (l < 1 || l >= g.Rows())
        return;
    // The blank row of an empty list.
    if (g.TextMatrix(l, ColTipo).trimmed().isEmpty())
        return;
    // An attachment column opens that file; any other column shows the message body.
    if (c == ColAnexo1 || c == ColAnexo2) {
        abreAnexo(g.TextMatrix(l, c));
        return;
    }
    // The body is found from the cells ColChave to ColEntrega, in the order MontaConsulta wrote
    // them.
    QStringList chave;
    for (int i = ColChave; i <= ColEntrega; ++i)
        chave << g.TextMatrix(l, i);
    MostraTextoEmail(kTituloCorpo, SqlCorpoMensagem(chave));
}

// --- The printout ------------------------------------------------------------------

void frmConEMLGer::cmdImprimir_Click() {
    if (imprimindo())
        return;
    if (!confereParametros(cmdFim))
        return;
    // The rows of the last query stay in view while they print.
    grdconsulta->show();
    ImprimeRelatorio();
    // ValidaParametros hid and disabled the grid, so the printout shows it first and enables it
    // again afterwards.
    grdconsulta->setEnabled(true);
}

// The header is built from the filter boxes as they are at print time, giving the kinds and the
// period.
CabecalhoRelatorio frmConEMLGer::CabecalhoImpressao() {
    const FiltrosEmail f = filtros();
    CabecalhoRelatorio c;
    c.titulo = TituloRelatorio(f.enviadas, f.recebidas);
    c.filtros = {LinhaPeriodo(f)};
    c.titulosColunas = TitulosColunas(f.enviadas, f.recebidas);
    return c;
}

// Each grid row is one report step: QuebraPagina(7) uses the same count as reservaLinhas in the
// declaration, then each line from LinhasMensagem prints, checking the page first when it asks for
// that.
void frmConEMLGer::CorpoRelatorio(RelatorioFrame& r) {
    plat::Grade& g = *grdconsulta;
    for (int l = 1; l < g.Rows(); ++l)
        r.Passo([&] {
            r.QuebraPagina(7);
            QStringList celulas;
            for (int c = ColTipo; c <= ColAnexo2; ++c)
                celulas << g.TextMatrix(l, c);
            for (const LinhaMensagem& m : LinhasMensagem(celulas)) {
                if (m.verificaPagina)
                    r.QuebraPagina(1);
                r.ImprimeLinha(m.linha);
            }
        });
}

} // namespace correio
