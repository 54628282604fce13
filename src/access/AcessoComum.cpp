/*
 * Builds the controls the access screens share: a sunken, named label, a bold red note and a group
 * frame pushed behind its neighbours. It also checks that a registration number belongs to an
 * active user, asking the shared database and warning through a message box when it does not.
 */
#include "access/AcessoComum.h"

#include "core/frames/ModCMDFoc.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QGroupBox>
#include <QLabel>

namespace acesso {

// The object name is read as UTF-8 so that names such as "txtCódigo" keep their accent when a
// screen looks the label up.
QLabel* rotuloComBorda(core::TelaBase& tela, const char* nome, int x, int y, int l, int a) {
    QLabel* r = tela.rotulo(QString(), x, y, l, a);
    r->setObjectName(QString::fromUtf8(nome));
    r->setFrameShape(QFrame::Panel);
    r->setFrameShadow(QFrame::Sunken);
    return r;
}

// font() and palette() return copies, so each is changed and then set back; editing them in place
// would not show.
QLabel* notaAcesso(core::TelaBase& tela, const QString& texto, int x, int y, int l, int a) {
    QLabel* r = tela.rotulo(texto, x, y, l, a);
    r->setObjectName(QStringLiteral("lblNota"));
    QFont f = r->font();
    f.setBold(true);
    r->setFont(f);
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    r->setPalette(p);
    return r;
}

// Sizes are given in twips and converted. lower() moves the frame below siblings already created,
// which keeps them visible over it.
QGroupBox* molduraAcesso(core::TelaBase& tela, const QString& titulo, int x, int y, int l, int a) {
    auto* m = new QGroupBox(titulo, &tela);
    m->setGeometry(core::twips(x), core::twips(y), core::twips(l), core::twips(a));
    m->lower();
    return m;
}

// Any row with status 'S' counts as active. No row means a warning and false, with nothing else
// changed.
bool usuarioAtivo(const QString& matricula) {
    plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                                                           core::literalTexto(matricula, 15) +
                                                           QStringLiteral(" AND AMATR_STS_ATIVA = 'S'"));
    if (!rs.eof())
        return true;
    plat::MsgBox(QStringLiteral("Usuário não possui permissão para acessar o sistema, verifique e corrija"), plat::vbOKOnly);
    return false;
}

} // namespace acesso
