/*
 * Stores an accepted CT-e as freight rows, one per invoice it names. `GravaFreteNotas` gets each
 * invoice's share from `rateiaFrete`, skips any invoice whose row key (company, unit, invoice type
 * and number, MANUAL 'N', CT-e key) is already stored, and inserts one InfoDadosNFCTE row followed
 * by one InfoDadosDespNFCTE row per component. Every text literal goes through `texto`, sized to
 * its column's width. The writes run in a transaction of their own unless the connection is
 * already inside one.
 */
#include "freight/GravaFrete.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "freight/RateioFrete.h"
#include "platform/Database.h"

#include <optional>

namespace frete {

namespace {

// The column width goes both to ajustaLargura and to core::literalTexto, so the value and its
// literal agree on one width.
QString texto(const QString& valor, int largura) { return core::literalTexto(ajustaLargura(valor, largura), largura); }

// ANEXO holds 150 characters of the path as stored.
QString anexo(const QString& caminho) { return core::literalCaminho(caminho, 150); }

// The six key values, in the column order both INSERTs list them; jaImportado matches on the same
// six, so a row written here is what the next check finds.
QString chaveLinha(const RegistroCTe& r, const ReferenciaNF& nota) {
    return texto(r.empresa, 2) + QStringLiteral(", ") + texto(r.unidade, 8) + QStringLiteral(", ") + texto(nota.tipoNota, 1) +
           QStringLiteral(", ") + texto(nota.numNota, 10) + QStringLiteral(", 'N', ") + texto(r.chaveCTe, 44);
}

bool jaImportado(plat::Database& banco, const RegistroCTe& r, const ReferenciaNF& nota) {
    const QString sql = QStringLiteral("SELECT * FROM InfoDadosNFCTE ") +
                        QStringLiteral("WHERE EMPRESA   = ") + texto(r.empresa, 2) + QLatin1Char(' ') +
                        QStringLiteral(" AND  UNIDADE   = ") + texto(r.unidade, 8) + QLatin1Char(' ') +
                        QStringLiteral(" AND  TIPO_NOTA = ") + texto(nota.tipoNota, 1) + QLatin1Char(' ') +
                        QStringLiteral(" AND  NUM_NOTA  = ") + texto(nota.numNota, 10) + QLatin1Char(' ') +
                        QStringLiteral(" AND  MANUAL    = 'N' ") +
                        QStringLiteral(" AND  CHAVE_CTE = ") + texto(r.chaveCTe, 44) + QLatin1Char(' ');
    // Only whether any row matches counts; no column of it is read.
    return !banco.openRecordset(sql).eof();
}

// One component row, keyed like its invoice's freight row, with the component name fitted to 50
// characters and the invoice's share of its value.
QString comandoComponente(const RegistroCTe& r, const ReferenciaNF& nota, const ComponenteCTe& c, double valor) {
    return QStringLiteral("INSERT INTO InfoDadosDespNFCTE ( ") + QStringLiteral(" EMPRESA,") + QStringLiteral(" UNIDADE,") +
           QStringLiteral(" TIPO_NOTA,") + QStringLiteral(" NUM_NOTA,") + QStringLiteral(" MANUAL,") + QStringLiteral(" CHAVE_CTE,") +
           QStringLiteral(" TIPO_DESPESA,") + QStringLiteral(" VALOR_DESPESA ) ") + QStringLiteral("VALUES ( ") + chaveLinha(r, nota) +
           QStringLiteral(", ") + texto(c.nome, 50) + QStringLiteral(", ") + core::FormataNumeroSQL2_13(valor) + QStringLiteral(") ");
}

} // namespace

QString comandoFreteNota(const RegistroCTe& r, const ReferenciaNF& nota, double frete, double receber, const QString& caminho,
                         const QDateTime& processamento) {
    // Trimmed and left-filled with zeros to 15 characters, keeping the last 15: "12345678000199"
    // becomes "012345678000199".
    const QString cnpj = (QStringLiteral("000000000000000") + r.cnpjTransp.trimmed()).right(15);
    // The processing time is passed as ddMMyyyyHHmmss text to FormataDataHoraSQL, and the importer
    // is the session's core::gMatricula.
    return QStringLiteral("INSERT INTO InfoDadosNFCTE ( ") + QStringLiteral(" EMPRESA,") + QStringLiteral(" UNIDADE,") +
           QStringLiteral(" TIPO_NOTA,") + QStringLiteral(" NUM_NOTA,") + QStringLiteral(" MANUAL,") + QStringLiteral(" CHAVE_CTE,") +
           QStringLiteral(" NUM_CTE,") + QStringLiteral(" CNPJTRANSP,") + QStringLiteral(" NOMETRANSP,") + QStringLiteral(" NAT_OPER,") +
           QStringLiteral(" VALOR_FRETE,") + QStringLiteral(" VALOR_FAT_FRETE,") + QStringLiteral(" DATA_RECEBTO,") +
           QStringLiteral(" MATR_IMPORTACAO,") + QStringLiteral(" DATA_IMPORTACAO,") + QStringLiteral(" OBSERVACAO, ") +
           QStringLiteral(" ANEXO ) ") + QStringLiteral("VALUES ( ") + chaveLinha(r, nota) + QStringLiteral(", ") +
           texto(r.numCTe, 10) + QStringLiteral(", ") + texto(cnpj, 15) + QStringLiteral(", ") + texto(r.nomeTransp, 55) +
           QStringLiteral(", ") + texto(r.natOper, 50) + QStringLiteral(", ") + core::FormataNumeroSQL2_13(frete) + QStringLiteral(", ") +
           core::FormataNumeroSQL2_13(receber) + QStringLiteral(", ") + core::FormataDataSQL(r.dataRecebto) + QStringLiteral(", ") +
           core::literalTexto(core::gMatricula, 15) + QStringLiteral(", ") +
           core::FormataDataHoraSQL(processamento.toString(QStringLiteral("ddMMyyyyHHmmss"))) + QStringLiteral(", ") +
           texto(r.observacao, 255) + QStringLiteral(", ") + anexo(caminho) + QStringLiteral(" ) ");
}

bool GravaFreteNotas(const RegistroCTe& r, const QString& caminho, const QDateTime& processamento, const RegistroLog& log) {
    // The same write on the program's own connection.
    return GravaFreteNotas(core::gBancoDados(), r, caminho, processamento, log);
}

bool GravaFreteNotas(plat::Database& banco, const RegistroCTe& r, const QString& caminho, const QDateTime& processamento,
                     const RegistroLog& log) {
    // Inside a transaction the caller holds (the import's, which writes the
    // CT-e's title in the same one) the rows go into that one, and an error,
    // once shown, is thrown on for the caller to roll it all back. A failure
    // of the database itself is thrown on unshown: the caller stops its run
    // and tells it once.
    const bool doChamador = banco.inTransaction();
    // Turns true only after a freight row's insert returned, so a CT-e whose invoices were all
    // imported already gives false without any error.
    bool gravou = false;
    try {
        std::optional<plat::Transacao> propria;
        // An own transaction is opened only when the caller holds none; it is committed only after
        // every invoice's rows were written.
        if (!doChamador)
            propria.emplace(banco);
        // An invoice skipped as already imported still holds its share: the
        // last one written never takes it again.
        for (const ParteNota& p : rateiaFrete(r)) {
            // The check and the insert run in the same transaction, one invoice at a time.
            if (jaImportado(banco, r, *p.nota)) {
                if (log)
                    log(QStringLiteral("CT-e para Nota Fiscal já foi importado: ") + p.nota->tipoNota + QLatin1Char('-') +
                        p.nota->numNota + QStringLiteral(" CT-e: ") + r.chaveCTe);
                continue;
            }
            banco.execute(comandoFreteNota(r, *p.nota, p.frete, p.receber, caminho, processamento));
            gravou = true;
            // Component rows follow their own freight row, inside the same transaction.
            for (const auto& [componente, valor] : p.componentes)
                banco.execute(comandoComponente(r, *p.nota, *componente, valor));
        }
        if (propria)
            propria->commit();
    } catch (const plat::Erro& e) {
        // In the caller's transaction, a failure of the database itself is thrown on before any
        // box is shown.
        if (doChamador && plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
            throw;
        // A lock gets its own box, and "no current record" shows nothing.
        if (e.numero == plat::ErroRegistroBloqueado)
            core::MostraRegistroBloqueado();
        else if (e.numero != plat::ErroSemRegistroCorrente)
            core::MostraErro(e, QString());
        // Shown once here, then thrown on so the caller takes its whole transaction back.
        if (doChamador)
            throw;
        // The own transaction was never committed, so nothing of this CT-e stands.
        return false;
    }
    return gravou;
}

} // namespace frete
