/*
 * Reads and writes the remembered folder of one user and routine in PARAMIMPINTVQ, whose rows are
 * keyed by registration and routine code. Both calls build the same WHERE clause through chave.
 * The write first checks whether the row exists, then runs a single UPDATE or INSERT inside a
 * transaction.
 */
#include "core/servicos/ModImpIntVQ.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

namespace core {

namespace {

// The leading blank lets the clause be appended directly after the table name.
QString chave(const QString& matricula, const QString& opcao) {
    return QStringLiteral(" WHERE CodigoMatricula = ") + literalTexto(matricula) + QStringLiteral(" AND OPCAO = ") +
           literalTexto(opcao);
}

} // namespace

QString BuscaDiretorioUsuario(const QString& matricula, const QString& opcao) {
    try {
        plat::Recordset rs =
            gBancoDados().openRecordset(QStringLiteral("SELECT LocalAnexo FROM PARAMIMPINTVQ") + chave(matricula, opcao));
        // No row means the user never chose a folder for this routine, so the result is an empty
        // text with no message.
        if (rs.eof())
            return QString();
        return caminhoLido(rs.text(QStringLiteral("LocalAnexo")));
    } catch (const std::exception& e) {
        MostraErro(e, QStringLiteral("Erro na obtenção do Diretório padrão do usuário"));
        return QString();
    }
}

bool GravaDiretorioUsuario(const QString& matricula, const QString& opcao, const QString& pasta) {
    plat::Database& banco = gBancoDados();
    try {
        bool existe = false;
        {
            plat::Recordset rs = banco.openRecordset(QStringLiteral("SELECT * FROM PARAMIMPINTVQ") + chave(matricula, opcao));
            existe = !rs.eof();
        }
        // The path keeps its apostrophes (doubled in the literal): blanking
        // them would store another folder.
        const QString local = literalCaminho(pasta, 150);
        // The same key decides both branches: an existing row gets only its folder replaced, while
        // a new row gets the registration and the routine code as well.
        const QString sql =
            existe ? QStringLiteral("UPDATE PARAMIMPINTVQ SET LOCALANEXO = ") + local + chave(matricula, opcao)
                   : QStringLiteral("INSERT INTO PARAMIMPINTVQ (CodigoMatricula, OPCAO, LOCALANEXO) VALUES (") +
                         literalTexto(matricula, 15) + QStringLiteral(", ") + literalTexto(opcao, 10) + QStringLiteral(", ") + local +
                         QLatin1Char(')');
        // commit is reached only after execute returns. If execute throws, t goes out of scope
        // uncommitted and control passes to the handlers below.
        plat::Transacao t(banco);
        banco.execute(sql);
        t.commit();
        return true;
    } catch (const plat::Erro& e) {
        // The user expects the folder back next time: say that it was not kept.
        if (e.numero == plat::ErroRegistroBloqueado)
            MostraRegistroBloqueado();
        else
            MostraErro(e);
        return false;
    } catch (const std::exception& e) {
        MostraErro(e);
        return false;
    }
}

} // namespace core
