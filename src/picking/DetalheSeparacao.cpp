#include "picking/DetalheSeparacao.h"

#include "core/servicos/MostraErro.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace separacao {

QLabel* DetalheSeparacao::titulo(const QString& texto, int x, int largura, int altura) {
    QLabel* l = rotulo(texto, x, 60, largura, altura);
    QFont f = l->font();
    f.setBold(true);
    f.setItalic(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); border-bottom: 2px solid rgb(255, 0, 0);"));
    return l;
}

bool DetalheSeparacao::le(std::unique_ptr<plat::Ampulheta>& ampulheta, const std::function<void()>& leitura) {
    try {
        leitura();
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente && !core::PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeParcial)) {
            ampulheta.reset();
            core::MostraErroFatal(e);
            return false;
        }
    } catch (const std::exception& e) {
        ampulheta.reset();
        core::MostraErroFatal(e);
        return false;
    }
    return true;
}

void DetalheSeparacao::conclui(core::PreencheGrade& p, int estica, bool mostraVazia, bool primeiraColuna) {
    const bool linhas = grdconsulta->Rows() > 1;
    p.conclui({.linhaVazia = true, .estica = linhas ? estica : -1, .mostra = linhas || mostraVazia, .foco = false});
    if (!linhas)
        return;
    grdconsulta->setRow(1);
    if (primeiraColuna)
        grdconsulta->setCol(0);
    grdconsulta->setEnabled(true);
    grdconsulta->show();
    grdconsulta->setFocus(Qt::OtherFocusReason);
}

bool DetalheSeparacao::eventFilter(QObject* o, QEvent* e) {
    if (o == cmdLimpar && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            const bool tratado = TelaBase::eventFilter(o, e);
            MontaConsulta();
            return tratado;
        }
    }
    return TelaBase::eventFilter(o, e);
}

} // namespace separacao
