/*
 * Composes the SQL of the delivery-occurrence screen. It checks for a confirmation at company,
 * unit and invoice level, checks that a status is active, reads, inserts, changes or deletes one
 * occurrence by its full key, lists an invoice's occurrences for the grid, and steps to the
 * neighbouring invoice. Company, unit and invoice are quoted at widths 2, 8 and 10, and the day
 * and hour boxes are reduced to their digits. It also keeps the per-user folder the attachment
 * dialog opens in.
 */
#include "delivery/OcorrenciaEntrega.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QFileInfo>

namespace entrega {

namespace {

using core::digitos;
using core::literalTexto;

// The day's literal; a box that holds no date (a statement composed before
// the checks) matches nothing.
QString diaSQL(const QString& data) {
    // If the digits do not form a date, the exception becomes NULL, and "REGISTRO = NULL" is never
    // true in SQL.
    try {
        return core::FormataDataSQL(digitos(data));
    } catch (const std::exception&) {
        return QStringLiteral("NULL");
    }
}

QString nota(const QString& empresa, const QString& unidade, const QString& numNota) {
    // The leading and trailing blanks let the caller glue this piece between " WHERE" and "AND …".
    return QStringLiteral(" EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3 ")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numNota, 10));
}

QString chaveCompleta(const ChaveOcorrencia& c) {
    // Only the digits of the hour are kept, at width 4: "14:05" becomes 1405.
    return QStringLiteral(" WHERE") + nota(c.empresa, c.unidade, c.numNota) +
           QStringLiteral("AND REGISTRO = %1 AND HORA = %2 ").arg(diaSQL(c.data), literalTexto(digitos(c.hora), 4));
}

} // namespace

QString sqlConfirmadaEmpresa(const QString& empresa) {
    return QStringLiteral("SELECT * FROM InfoEnvioNF WHERE EMPRESA = ") + literalTexto(empresa, 2);
}

QString sqlConfirmadaUnidade(const QString& empresa, const QString& unidade) {
    return QStringLiteral("SELECT * FROM InfoEnvioNF WHERE EMPRESA = %1 AND UNIDADE = %2").arg(literalTexto(empresa, 2), literalTexto(unidade, 8));
}

QString sqlConfirmadaNota(const QString& empresa, const QString& unidade, const QString& numNota) {
    return QStringLiteral("SELECT * FROM InfoEnvioNF WHERE") + nota(empresa, unidade, numNota);
}

QString sqlStatusAtivo(const QString& status) {
    return QStringLiteral("SELECT * FROM StatusEnv WHERE CODIGO = %1 AND ATIVO = 'S'").arg(literalTexto(status, 2));
}

QString sqlOcorrencia(const ChaveOcorrencia& c) { return QStringLiteral("SELECT * FROM InfoEnvioNFh") + chaveCompleta(c); }

QString sqlIncluiOcorrencia(const ChaveOcorrencia& c, const DadosOcorrencia& d, const QDateTime& agora) {
    // Thirteen placeholders are filled in two arg calls. The first replaces %1–%9 and the second
    // fills the remaining %10–%13. MATRICULA takes the chosen responsible, while MATRCAD and
    // DATACAD record the logged-in user and the moment with seconds.
    return QStringLiteral("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS, CONTATO, ASSUNTO, "
                          "HISTORICO, DOCUMENTO, MATRICULA, MATRCAD, DATACAD) VALUES (%1, %2, 'S', %3, %4, %5, %6, %7, %8, %9, %10, "
                          "%11, %12, %13)")
        .arg(literalTexto(c.empresa, 2), literalTexto(c.unidade, 8), literalTexto(c.numNota, 10), diaSQL(c.data),
             literalTexto(digitos(c.hora), 4), literalTexto(d.status, 2), literalTexto(d.contato, 55), literalTexto(d.assunto, 55),
             literalTexto(d.historico, 250))
        .arg(core::literalCaminho(d.documento, 80), literalTexto(d.responsavel, 15), core::literalUsuario(),
             core::FormataDataHoraSQL(agora.toString(QStringLiteral("ddMMyyyyHHmmss"))));
}

QString sqlAlteraOcorrencia(const ChaveOcorrencia& c, const DadosOcorrencia& d) {
    // The key, MATRCAD and DATACAD are not in the SET list, so they keep their inserted values.
    return QStringLiteral("UPDATE InfoEnvioNFh SET HISTORICO = %1, ASSUNTO = %2, CONTATO = %3, STATUS = %4, DOCUMENTO = %5, MATRICULA = %6")
               .arg(literalTexto(d.historico, 250), literalTexto(d.assunto, 55), literalTexto(d.contato, 55), literalTexto(d.status, 2),
                    core::literalCaminho(d.documento, 80), literalTexto(d.responsavel, 15)) +
           chaveCompleta(c);
}

QString sqlExcluiOcorrencia(const ChaveOcorrencia& c) { return QStringLiteral("DELETE FROM InfoEnvioNFh") + chaveCompleta(c); }

QString sqlGradeOcorrencias(const QString& empresa, const QString& unidade, const QString& numNota) {
    // The inner join with StatusEnv leaves out any occurrence whose status has no StatusEnv row.
    return QStringLiteral(
               "SELECT InfoEnvioNFh.REGISTRO as Registro, InfoEnvioNFh.HORA as Hora, InfoEnvioNFh.STATUS as Status, "
               "StatusEnv.DESCRICAO as NomeStatus, InfoEnvioNFh.CONTATO as Contato, InfoEnvioNFh.ASSUNTO as Assunto, "
               "InfoEnvioNFh.HISTORICO as Historico, InfoEnvioNFh.DOCUMENTO as Documento, InfoEnvioNFh.MATRICULA as Matricula, "
               "InfoEnvioNFh.MATRCAD as MatrCad, InfoEnvioNFh.DATACAD as DataCad FROM InfoEnvioNFh, StatusEnv "
               "WHERE InfoEnvioNFh.EMPRESA = %1 AND InfoEnvioNFh.UNIDADE = %2 AND InfoEnvioNFh.TIPO_NOTA = 'S' "
               "AND InfoEnvioNFh.NUM_NOTA = %3 AND InfoEnvioNFh.STATUS = StatusEnv.CODIGO "
               "ORDER BY InfoEnvioNFh.REGISTRO DESC, InfoEnvioNFh.HORA DESC")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numNota, 10));
}

QString sqlNavegaOcorrencia(bool anterior, const QString& empresa, const QString& unidade, const QString& numNota) {
    using core::sqlConcatena;
    // The four key columns are concatenated and compared with the padded key as one string.
    // Padding gives each part its full width, so "01", "SP", "S" and "123" become a 21-character
    // value. The comparison is strict, so the current invoice is excluded, and the ORDER BY puts
    // the nearest invoice's rows first.
    const QString chave = sqlConcatena(sqlConcatena(sqlConcatena(QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE")), QStringLiteral("TIPO_NOTA")),
                                       QStringLiteral("NUM_NOTA"));
    const QString valor = literalTexto(core::completaBrancos(empresa, 2) + core::completaBrancos(unidade, 8) + QStringLiteral("S") +
                                       core::completaBrancos(numNota, 10));
    const QString ordem = anterior ? QStringLiteral(" ORDER BY EMPRESA DESC, UNIDADE DESC, TIPO_NOTA DESC, NUM_NOTA DESC, REGISTRO DESC, HORA DESC")
                                   : QStringLiteral(" ORDER BY EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA");
    return QStringLiteral("SELECT * FROM InfoEnvioNFh WHERE ") + chave + (anterior ? QStringLiteral(" < ") : QStringLiteral(" > ")) + valor +
           QStringLiteral(" AND EXISTS (SELECT * FROM InfoEnvioNF WHERE EMPRESA = InfoEnvioNFh.EMPRESA AND UNIDADE = InfoEnvioNFh.UNIDADE "
                          "AND TIPO_NOTA = InfoEnvioNFh.TIPO_NOTA AND NUM_NOTA = InfoEnvioNFh.NUM_NOTA)") +
           ordem;
}

// Only whether a first row exists is tested; the row is not read.
bool existe(const QString& sql) { return !core::gBancoDados().openRecordset(sql).eof(); }

QString pastaAnexosLembrada() {
    // Trailing blanks of the remembered value are cut before the folder is checked.
    QString pasta = core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoOcorrencias);
    while (pasta.endsWith(QLatin1Char(' ')))
        pasta.chop(1);
    // A drive letter cannot name a folder of this station: an existing
    // absolute folder stands in for it.
    if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta) || !QFileInfo(pasta).isDir())
        return QString();
    return pasta;
}

void lembraPastaAnexo(const QString& caminho) {
    // If the path yields no folder, nothing is written, so the folder remembered earlier stays.
    const QString pasta = plat::pastaDoCaminho(caminho.trimmed());
    if (!pasta.isEmpty())
        core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoOcorrencias, pasta);
}

} // namespace entrega
