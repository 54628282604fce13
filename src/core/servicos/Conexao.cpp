/*
 * Keeps the station's row in InfoConex, keyed by the user's registration and the application code,
 * reads the user's notices into one message, and builds the parameter string for the calling
 * module. RegistraConexao and RemoveConexao share the WHERE clause from chaveUsuario, so the row
 * one writes is the row the other deletes.
 */
#include "core/servicos/Conexao.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

namespace core {

namespace {
QString aplicacao() { return literalTexto(QString::fromLatin1(kCodigoAplicativo), 15); }
// The clause both the update and the delete use, so they touch only this user's row for this
// application.
QString chaveUsuario() {
    return QStringLiteral(" WHERE CodigoMatricula = ") + literalTexto(gMatricula, 15) +
           QStringLiteral(" AND Aplicacao = ") + aplicacao();
}
} // namespace

QString FormataEnderecoIP(const unsigned char b[4]) {
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

// The first IPv4 address that is not the loopback one, in the order the platform lists them; empty
// when there is none.
QString ObtemIPEstacao() {
    for (const QString& e : plat::enderecosIPv4())
        if (e != QLatin1String("127.0.0.1"))
            return e;
    return QString();
}

void RegistraConexao(const QString& endereco) {
    // The server's clock, not the station's, to the minute; the seconds are always written as
    // "00".
    const QString quando = FormataDataHoraSQL(ObtemDataHoraServidor().toString(QStringLiteral("ddMMyyyyHHmm")) +
                                              QStringLiteral("00"));
    const QString ip = literalTexto(endereco, 15);
    // Bookkeeping of every activation: another station's lock refuses it at
    // once (3158) rather than freezing the window for the busy wait again,
    // and a later activation registers the row.
    gBancoDados().semEspera([&](plat::Database& banco) {
        // Read first so that a second activation updates the user's row instead of inserting
        // another one.
        plat::Recordset rs = banco.openRecordset(QStringLiteral("SELECT * FROM InfoConex") + chaveUsuario());
        if (!rs.eof())
            banco.execute(QStringLiteral("UPDATE InfoConex SET Conexao = ") + ip + QStringLiteral(", DataAtual = ") + quando +
                          chaveUsuario());
        else
            banco.execute(QStringLiteral("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES (") +
                          literalTexto(gMatricula, 15) + QStringLiteral(", ") + aplicacao() + QStringLiteral(", ") + ip +
                          QStringLiteral(", ") + quando + QStringLiteral(")"));
    });
}

void RemoveConexao() { gBancoDados().execute(QStringLiteral("DELETE FROM InfoConex") + chaveUsuario()); }

QString textoNotificacoes() {
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT NOTIFICACAO FROM NOTIFICACOES WHERE Matricula = ") +
                                                     literalTexto(gMatricula, 15));
    QString texto;
    for (; !rs.eof(); rs.moveNext()) {
        QString n = rs.text(QStringLiteral("NOTIFICACAO"));
        while (n.endsWith(QLatin1Char(' ')))
            n.chop(1);
        texto += n + QStringLiteral("\n\r");
        // Checked after appending, so the text can pass 1010 characters by up to one notice and
        // its line break.
        if (texto.size() > 1010)
            break;
    }
    return texto;
}

void MostraNotificacoes() {
    const QString t = textoNotificacoes();
    if (!t.isEmpty())
        plat::MsgBox(t, plat::vbExclamation);
}

QString montaParametrosVolta() {
    // Each field is padded with blanks or cut to exactly n characters, so the receiver can read
    // the fields by position.
    auto campo = [](const QString& v, int n) { return v.leftJustified(n, QLatin1Char(' '), true); };
    // The company code becomes two characters: "5" gives "05" and "123" gives "23". The decimal
    // separator is added as it stands, without padding.
    return campo(gStringConexao, 60) + campo(gArquivoConfiguracao, 15) + (QStringLiteral("00") + gCodigoEmpresa).right(2) +
           campo(gMatricula, 15) + campo(gServidorSQL, 15) + gSeparadorDecimal + campo(gChamadaModulo, 8);
}

} // namespace core
