/*
 * Builds and shows the suite's error boxes and counts the fatal ones. MostraErro(std::exception)
 * takes a plat::Erro's own number, description and source; any other exception is shown with its
 * what() text under plat::ErroChamadaInvalida. Both paths reach the numbered overload, which lays
 * out the box. MostraErroFatal restores the pointer, bumps the shared counter gErrosFatais, shows
 * the box and asks the main window to close. VigiaErroFatal copies that counter when it is made,
 * so a long action can tell whether a fatal box has appeared since it began.
 */
#include "core/servicos/MostraErro.h"

#include "core/servicos/Principal.h"
#include "core/servicos/Sessao.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

namespace core {

namespace {

// The fatal error boxes shown so far: only ever grows, so that each action
// compares with its own start and nothing needs resetting.
unsigned long long gErrosFatais = 0;

} // namespace

QString MostraErro(int numero, const QString& descricao, const QString& origem, const QString& contexto) {
    // Lines are separated by carriage returns and indented with blanks, and the text returned is
    // exactly the text shown.
    QString texto = QStringLiteral("Error #  ") + QString::number(numero) + QLatin1Char('\r');
    texto += QStringLiteral("    ") + descricao + QLatin1Char('\r');
    texto += QStringLiteral("    (Origem : ") + origem + QStringLiteral(")\r");
    texto += QStringLiteral("  (Programa : ") + gPrograma + QStringLiteral(")\r");
    // A blank or all-space context adds no line at all.
    if (!contexto.trimmed().isEmpty())
        texto += QStringLiteral("  ") + contexto + QStringLiteral(" \r");
    plat::MsgBox(texto, plat::vbOKOnly);
    return texto;
}

void MostraErroFatal(const std::exception& erro, const QString& contexto) {
    plat::restauraPonteiro();
    // Counted before the box: what runs while it is up already sees it.
    ++gErrosFatais;
    MostraErro(erro, contexto);
    encerraPrincipal();
}

VigiaErroFatal::VigiaErroFatal() : mostrados_(gErrosFatais) {}

// Tests for inequality rather than greater-than: the counter only grows, so any difference means a
// box was shown after construction.
bool VigiaErroFatal::houve() const { return gErrosFatais != mostrados_; }

bool TrataErroEscrita(const plat::Erro& erro) {
    plat::restauraPonteiro();
    if (erro.numero == plat::ErroRegistroBloqueado) {
        MostraRegistroBloqueado();
        return true;
    }
    if (erro.numero == plat::ErroSemRegistroCorrente)
        return true;
    MostraErroFatal(erro);
    return false;
}

void MostraRegistroBloqueado() { plat::MsgBox(kMsgRegistroBloqueado, plat::vbExclamation); }

void MostraRegistroExcluido() {
    plat::restauraPonteiro();
    plat::MsgBox(kMsgRegistroExcluido, plat::vbExclamation);
}

QString MostraErro(const std::exception& erro, const QString& contexto) {
    if (const auto* e = dynamic_cast<const plat::Erro*>(&erro))
        return MostraErro(e->numero, e->descricao, e->origem, contexto);
    return MostraErro(plat::ErroChamadaInvalida, QString::fromUtf8(erro.what()), QStringLiteral("expedicao"), contexto);
}

} // namespace core
