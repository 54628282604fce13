/*
 * Reads the logged-in user's sender row, takes the queuing moment from the server clock, and
 * builds and runs the INSERT of one outbox row. A caller fills a MensagemSaida, usually with
 * LeRemetente's address and name, takes MomentoEnvio once, and hands both to Enfileira. Enfileira
 * runs exactly the text sqlEnfileira composes, so the statement can be built and checked without
 * the database.
 */
#include "delivery/CaixaSaida.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"

#include <QStringList>

namespace entrega {

Remetente LeRemetente() {
    Remetente r;
    // Only the first row is read; with no row, achado stays false and both texts stay empty.
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = %1 ORDER BY AMATR_MATRICULA").arg(core::literalUsuario()));
    if (!rs.eof()) {
        r.achado = true;
        r.email = rs.text(QStringLiteral("AMATR_EMAIL"));
        r.nome = rs.text(QStringLiteral("AMATR_NOME"));
    }
    return r;
}

QString MomentoEnvio() {
    // Minutes come from the clock and the seconds are written as "00": a server clock at 14:37:52
    // gives a text ending in 143700.
    return core::ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmm")) + QStringLiteral("00");
}

QString sqlEnfileira(const MensagemSaida& m, const QString& momento) {
    using core::literalExato;
    // Stored values go back exactly as they are: a name with an apostrophe is
    // queued as read, not refused by the server.
    QString nome = m.deNome;
    // Only trailing blanks are cut from the sender name, so inner and leading blanks stay; the
    // other fields go as given.
    while (nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    // The literals follow the column list position by position, so a new column needs its literal
    // at the same place. Both attachments go through the path literal, not the text one. DATAEFE
    // is written as NULL.
    return QStringLiteral("INSERT INTO GRLAEVML( DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, MENSAGEM, ANEXO1, "
                          "ANEXO2, DOCUMENTO, NUMERO, DATAEFE) VALUES ( ") +
           QStringList{literalExato(m.de, kLarguraDe),
                       literalExato(nome, kLarguraDeNome),
                       literalExato(m.para, kLarguraPara),
                       literalExato(m.paraNome, kLarguraParaNome),
                       core::FormataDataHoraSQL(momento),
                       literalExato(m.copiaEsc, kLarguraCopia),
                       literalExato(m.copia, kLarguraCopia),
                       literalExato(m.assunto, kLarguraAssunto),
                       literalExato(m.mensagem, kLarguraMensagem),
                       core::literalCaminho(m.anexo1, kLarguraAnexo),
                       core::literalCaminho(m.anexo2, kLarguraAnexo),
                       literalExato(m.documento, kLarguraDocumento),
                       literalExato(m.numero, kLarguraDocumento),
                       QStringLiteral("NULL")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" )");
}

void Enfileira(const MensagemSaida& m, const QString& momento) { core::gBancoDados().execute(sqlEnfileira(m, momento)); }

} // namespace entrega
