/*
 * Writes the SQL for the two permission filters: a join condition tying the company access table
 * to the logged-in registration, and an EXISTS subquery over PermStatusVQ keyed by the outer row's
 * company, unit and status.
 */
#include "core/servicos/Permissoes.h"

#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"

namespace core {

QString condicaoAcessoEmpresa(const QString& colunaEmpresa) {
    const QString t = QString::fromLatin1(kTabelaAcessoEmpresa);
    // The registration is quoted padded to 15 characters, as literalUsuario writes it.
    return t + QStringLiteral(".CODIGOEMP = ") + colunaEmpresa + QStringLiteral(" AND ") + t +
           QStringLiteral(".MATRICULA = ") + literalTexto(gMatricula, 15);
}

QString existeStatusPermitido(FuncaoStatus f, const QString& colunaEmpresa, const QString& colunaUnidade,
                              const QString& colunaStatus) {
    return QStringLiteral("EXISTS (SELECT 1 FROM PermStatusVQ WHERE PermStatusVQ.CodigoEmp = ") + colunaEmpresa +
           QStringLiteral(" AND PermStatusVQ.CodigoUnidade = ") + colunaUnidade +
           QStringLiteral(" AND PermStatusVQ.Documento = ") + literalTexto(QString::fromLatin1(f.documento), 3) +
           QStringLiteral(" AND PermStatusVQ.Funcao = ") + literalTexto(QString::fromLatin1(f.funcao), 5) +
           QStringLiteral(" AND PermStatusVQ.Status = ") + colunaStatus + QLatin1Char(')');
}

} // namespace core
