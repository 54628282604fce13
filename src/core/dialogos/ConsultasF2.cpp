/*
 * Opens the lookup dialogs and binds them to keys. Each binding helper registers a handler through
 * TelaBase::aoF2 or aoF3, and the handler calls one of the Abre functions. Those functions build
 * the dialog with the target screen and that screen's top-level window as parent. They then run it
 * through mostra, which shows it modally and afterwards gives activation and focus back to the
 * caller's window. When no caller is passed, telaChamadora picks it. The code lookup and the memo
 * viewers also leave their caption and statement in gTituloConsulta and gSqlConsulta.
 */
#include "core/dialogos/ConsultasF2.h"

#include "core/dialogos/frmBuscaCEP.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/dialogos/frmCalendar.h"
#include "core/dialogos/frmConsTextoVar.h"
#include "core/dialogos/frmConsTextoVarEm.h"
#include "core/dialogos/frmGridAll.h"
#include "core/frames/TelaBase.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace core {

QWidget* telaChamadora() {
    // gTelaAtiva may be empty, and it may return null. Either case falls back to Qt's active
    // window, which can itself be null.
    if (gTelaAtiva)
        if (QWidget* t = gTelaAtiva())
            return t;
    return QApplication::activeWindow();
}

QDate dataDaCaixa(const QString& texto) {
    // Slashes are removed first, so "05/03/2024" becomes "05032024", with day 5, month 3 and year
    // 2024.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    CompletaAnoData(t);
    // Any text that is not exactly 8 characters after completion gives an invalid date, and so
    // does any text with a non-digit.
    if (t.size() != 8)
        return QDate();
    for (QChar c : t)
        if (!c.isDigit())
            return QDate();
    // Impossible parts such as "31022024" make QDate invalid rather than rolling over to a later
    // date.
    return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

void centraNaTela(QWidget* janela) {
    // A widget that has not been shown yet may have no screen, so the primary screen is used. With
    // neither, the window stays where it is.
    const QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // For an available area of 1920x1040 at the origin and an 800x600 window, the window moves to
    // (560, 220).
    janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
}

namespace {

QWidget* janelaDe(QWidget* tela) { return tela ? tela->window() : nullptr; }

// Shows a dialog modally; when it has closed, the caller's window is active
// again with the focus on the field it left, whatever the window system does.
void mostra(TelaBase* dialogo, QWidget* chamador) {
    // QPointer turns null if the caller's window is destroyed while the modal dialog runs. In that
    // case the focus is not restored.
    QPointer<QWidget> janela = janelaDe(chamador);
    dialogo->executaModal();
    if (!janela)
        return;
    janela->activateWindow();
    // focusWidget is the window's last focused child. Re-asserting it undoes any focus change the
    // dialog's closing caused.
    if (QWidget* campo = janela->focusWidget())
        campo->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void AbreConsultaCodigo(const QString& titulo, const QString& sql, QWidget* chamador) {
    // Still set for the screens that read them; the lookup gets its own.
    gTituloConsulta = titulo;
    gSqlConsulta = sql;
    // The target screen decides where the choice is written and also which window parents the
    // dialog.
    if (!chamador)
        chamador = telaChamadora();
    mostra(new frmGridAll(titulo, sql, chamador, janelaDe(chamador)), chamador);
}

bool AbreCalendario(QLineEdit* caixa) {
    if (caixa->text().trimmed().isEmpty())
        caixa->setText(ObtemDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")));
    QString texto = caixa->text();
    // Only the local copy is completed. The box keeps its text unless a date is chosen.
    CompletaAnoData(texto);
    QDate data = dataDaCaixa(texto);
    bool escolhida = false;
    // With an unreadable date the calendar is not shown and false is returned. The focus is still
    // brought back to the box.
    if (data.isValid() && frmCalendar::GetDate(data, caixa->window())) {
        caixa->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
        escolhida = true;
    }
    // This runs whether or not a date was chosen, so the box always ends up with the focus.
    caixa->window()->activateWindow();
    caixa->setFocus(Qt::OtherFocusReason);
    return escolhida;
}

void AbreBuscaParceiro(int tipo, QWidget* chamador) {
    if (!chamador)
        chamador = telaChamadora();
    auto* busca = new frmBuscaCFT(chamador, janelaDe(chamador));
    // A tipo outside 1..5, such as 0, opens the search with no type ticked.
    if (tipo >= BuscaFornecedores && tipo <= BuscaOutros)
        busca->CheckTipo[tipo]->setChecked(true);
    mostra(busca, chamador);
}

void AbreBuscaCEP(QWidget* chamador) {
    if (!chamador)
        chamador = telaChamadora();
    mostra(new frmBuscaCEP(chamador, janelaDe(chamador)), chamador);
}

void MostraTexto(const QString& titulo, const QString& sql) {
    gTituloConsulta = titulo;
    gSqlConsulta = sql;
    // The viewers take no caption or statement argument, so the globals above must be set before
    // construction. The caller is used only for parenting and for restoring the focus.
    QWidget* chamador = telaChamadora();
    mostra(new frmConsTextoVar(janelaDe(chamador)), chamador);
}

void MostraTextoEmail(const QString& titulo, const QString& sql) {
    gTituloConsulta = titulo;
    gSqlConsulta = sql;
    QWidget* chamador = telaChamadora();
    mostra(new frmConsTextoVarEm(janelaDe(chamador)), chamador);
}

void consultaCodigoF2(TelaBase& tela, QLineEdit* campo, const QString& titulo, std::function<QString()> sql) {
    // tela is captured by reference and must outlive the handler. sql() is called at each press,
    // so it reflects the other fields' current values.
    tela.aoF2(campo, [&tela, titulo, sql = std::move(sql)] { AbreConsultaCodigo(titulo, sql(), &tela); });
}

void consultaCodigoF2(TelaBase& tela, QLineEdit* campo, const QString& titulo, const QString& sql) {
    // A fixed statement is wrapped in a function that always returns the same text.
    consultaCodigoF2(tela, campo, titulo, [sql] { return sql; });
}

void consultaCodigoF3(TelaBase& tela, QLineEdit* campo, const QString& titulo, std::function<QString()> sql) {
    tela.aoF3(campo, [&tela, titulo, sql = std::move(sql)] { AbreConsultaCodigo(titulo, sql(), &tela); });
}

void calendarioF2(TelaBase& tela, QLineEdit* caixaData) {
    // The box pointer is captured raw, and F2 acts on that one box.
    tela.aoF2(caixaData, [caixaData] { AbreCalendario(caixaData); });
}

void buscaParceiroF2(TelaBase& tela, std::initializer_list<QWidget*> campos, int tipo) {
    // Each listed widget gets its own handler, all with the same tipo and target screen.
    for (QWidget* c : campos)
        tela.aoF2(c, [&tela, tipo] { AbreBuscaParceiro(tipo, &tela); });
}

void buscaCEPF2(TelaBase& tela, QLineEdit* txtCEP) {
    // txtCEP only chooses which field reacts to F2. The dialog finds the field to fill by its
    // name.
    tela.aoF2(txtCEP, [&tela] { AbreBuscaCEP(&tela); });
}

} // namespace core
