/*
 * Reads the single e-mail parameter row and returns one of its two folder columns, chosen by kind.
 */
#include "core/servicos/ModAnxEmail.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

namespace core {

QString BuscaDiretorioEmail(const QString& tipo) {
    try {
        // There is no filter, so only the first row found is read.
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM PARAMVQIMPEMAIL"));
        if (rs.eof()) {
            plat::MsgBox(QStringLiteral("Verifique os parâmetros de anexos de Email. Corrija e tente novamente."),
                         plat::vbOKOnly | plat::vbExclamation);
            return QString();
        }
        const QString email = rs.text(QStringLiteral("LocalEmail"));
        const QString anexo = rs.text(QStringLiteral("LocalAnexo"));
        // When both columns are blank, the result is empty without calling caminhoLido. When only
        // the other column is set, the chosen column still passes through caminhoLido and
        // trimming.
        if (email.trimmed().isEmpty() && anexo.trimmed().isEmpty())
            return QString();
        return caminhoLido(tipo == QLatin1String("1") ? email : anexo).trimmed();
    } catch (const std::exception& e) {
        MostraErro(e);
        return QString();
    }
}

} // namespace core
