/*
 * Caches partner lookups for one fill or printout in three hashes, each keyed by the request's
 * fields joined by chave. nome goes through lidoUmaVez, so an empty name is never stored. endereco
 * replays a stored address into the address globals of ModVQ; on a miss it runs BuscaEndereco and
 * snapshots those globals only when the partner was found. documento reads SUPAEMPR itself, and
 * leNomes prefills nomes_ in blocks through parceirosEmBlocos so that later nome calls hit the
 * hash.
 */
#include "core/servicos/Parceiros.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"

#include <QMap>

#include <initializer_list>

namespace core {

namespace {

// The globals BuscaEndereco sets, in one order.
const std::initializer_list<QString*> kGlobaisEndereco = {&gCgc,    &gCpf,    &gRua,    &gNumero, &gComplemento,
                                                          &gBairro, &gCep,    &gCidade, &gUf};

// Each part ends with the unit separator 0x1f, so ("A","BC") and ("AB","C") give different keys;
// an empty part still adds its separator.
QString chave(std::initializer_list<QString> partes) {
    QString c;
    for (const QString& p : partes)
        c += p + QChar(0x1f);
    return c;
}

} // namespace

QString ParceirosLidos::nome(const QString& tipo, const QString& codigo, const QString& tipoNome) {
    return lidoUmaVez(nomes_, chave({tipo, codigo, tipoNome}), [&] { return BuscaNomeParceiro(tipo, codigo, tipoNome); });
}

void ParceirosLidos::endereco(const QString& tipo, const QString& codigo, const QString& numero) {
    const QString k = chave({tipo, codigo, numero});
    const auto it = enderecos_.constFind(k);
    if (it != enderecos_.constEnd()) {
        // The stored list holds the globals in kGlobaisEndereco order, so index i copies back into
        // the same global it was taken from.
        qsizetype i = 0;
        for (QString* g : kGlobaisEndereco)
            *g = it.value().at(i++);
        return;
    }
    // A partner not found stores nothing and is read again next time; the globals are left as
    // BuscaEndereco left them.
    if (!BuscaEndereco(tipo, codigo, numero))
        return;
    QStringList valores;
    for (const QString* g : kGlobaisEndereco)
        valores << *g;
    enderecos_.insert(k, valores);
}

QString ParceirosLidos::documento(const QString& tipo, const QString& codigo) {
    const QString k = chave({tipo, codigo});
    const auto it = documentos_.constFind(k);
    if (it != documentos_.constEnd())
        return it.value();
    plat::Recordset rs = gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_CGC, AEMPR_CPF, AEMPR_CGC_CPF FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
            .arg(literalTexto(tipo), literalTexto(codigo)));
    // A missing partner gives an empty text and is not stored, so the next call reads it again.
    if (rs.eof())
        return QString();
    // AEMPR_CGC_CPF "F" selects the CPF column formatted as CPF; any other value selects the CNPJ
    // column formatted as CNPJ.
    const QString d = rs.text(QStringLiteral("AEMPR_CGC_CPF")) == QLatin1String("F") ? FormataCPF(rs.text(QStringLiteral("AEMPR_CPF")))
                                                                                   : FormataCNPJ(rs.text(QStringLiteral("AEMPR_CGC")));
    documentos_.insert(k, d);
    return d;
}

void ParceirosLidos::leNomes(const std::vector<std::pair<QString, QString>>& parceiros, const QString& tipoNome) {
    // Only partners whose key is not already in nomes_ go to the database; emBlocos later drops
    // repeated codes within one type.
    std::vector<std::pair<QString, QString>> novos;
    for (const auto& [tipo, codigo] : parceiros)
        if (!nomes_.contains(chave({tipo, codigo, tipoNome})))
            novos.emplace_back(tipo, codigo);
    // Kind "R" reads the company name column and any other kind the short name, matching the third
    // part of the key.
    const QString coluna = tipoNome == QLatin1String("R") ? QStringLiteral("AEMPR_RAZAO_SOCIAL") : QStringLiteral("AEMPR_NOME_ABREV");
    parceirosEmBlocos(novos, [&](const QString& tipo, const QString& lista) {
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT AEMPR_CODIGO AS CODIGO, ") + coluna +
                                                         QStringLiteral(" AS NOME FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
                                                         literalTexto(tipo) + QStringLiteral(" AND AEMPR_CODIGO ") + lista);
        for (; !rs.eof(); rs.moveNext()) {
            // Kept as nome() keeps them: trimmed, an empty one read again.
            const QString nome = rs.text(QStringLiteral("NOME")).trimmed();
            const QString k = chave({tipo, rs.text(QStringLiteral("CODIGO")), tipoNome});
            // A name already present is kept, so the first one stored wins and nome() answers with
            // it.
            if (!nome.isEmpty() && !nomes_.contains(k))
                nomes_.insert(k, nome);
        }
    });
}

void parceirosEmBlocos(const std::vector<std::pair<QString, QString>>& parceiros,
                       const std::function<void(const QString& tipo, const QString& lista)>& le) {
    // QMap groups the codes by type in sorted type order, so each type gets its own statements
    // with the unquoted type passed to le.
    QMap<QString, QStringList> porTipo;
    for (const auto& [tipo, codigo] : parceiros)
        porTipo[tipo] << codigo;
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        emBlocos(it.value(), [&](const QString& lista) { le(it.key(), lista); });
}

} // namespace core
