#include "freight/EstatisticasFrete.h"

#include "core/Globais.h"
#include "core/Sql.h"

#include <cmath>

namespace frete {

using namespace core;

namespace {

const QString N = QStringLiteral("InfoDadosNFCTE");
const QString DN = QStringLiteral("InfoDadosDespNFCTE");
const QString DET = QStringLiteral("VIEWVQDESPTRANSPDET");
const QString V = QStringLiteral("VIEWVQDESPTRANSP");

QString c(const QString& tabela, const char* coluna) { return tabela + QLatin1Char('.') + QLatin1String(coluna); }

QString permissao(const QString& tabela) {
    return QStringLiteral(" AND ") + c(tabela, "EMPRESA") + QStringLiteral(" = PERMISSAOVQ.CODIGOEMP AND PERMISSAOVQ.MATRICULA = ") +
           literalUsuario() + QLatin1Char(' ');
}

// A value read back from a main statement: kept as read, its apostrophes
// doubled, so that a city such as "SANTA BARBARA D'OESTE" finds its rows.
QString lido(const QString& valor) { return literalExato(valor); }

QString datas(const FiltroEstatFrete& f, const QString& coluna) {
    QString s;
    if (!f.dataIni.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + FormataDataHoraSQL(f.dataIni.trimmed() + QStringLiteral("000000"));
    if (!f.dataFin.trimmed().isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + FormataDataHoraSQL(f.dataFin.trimmed() + QStringLiteral("235959"));
    return s;
}

QString faixas(const FiltroEstatFrete& f, const QString& tabela) {
    return c(tabela, "EMPRESA") + QStringLiteral(" >= ") + literalTexto(f.empresaIni, 2) + QStringLiteral(" AND ") + c(tabela, "EMPRESA") +
           QStringLiteral(" <= ") + literalTexto(f.empresaFin, 2) + QStringLiteral(" AND ") + c(tabela, "UNIDADE") + QStringLiteral(" >= ") +
           literalTexto(f.unidadeIni, 8) + QStringLiteral(" AND ") + c(tabela, "UNIDADE") + QStringLiteral(" <= ") +
           literalTexto(f.unidadeFin, 8) + QStringLiteral(" AND ") + c(tabela, "TIPO_NOTA") + QStringLiteral(" = 'S'");
}

QString grupoDe(const QString& expressao) { return sqlSubstring(expressao, 1, 9); }

// The CT-e row equal to its expense row on the six key columns.
QString seisIgualdades() {
    QString s;
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        s += QStringLiteral(" AND ") + c(N, k) + QStringLiteral(" = ") + c(DN, k);
    return s;
}

QString notaIgual(const QString& tabela) {
    return QStringLiteral(" AND ") + c(tabela, "EMPRESA") + QStringLiteral(" = VNDANFCD.ANFCD_EMPRESA AND ") + c(tabela, "UNIDADE") +
           QStringLiteral(" = VNDANFCD.ANFCD_UNIDADE AND ") + c(tabela, "TIPO_NOTA") + QStringLiteral(" = VNDANFCD.ANFCD_TIPO_NOTA AND ") +
           c(tabela, "NUM_NOTA") + QStringLiteral(" = VNDANFCD.ANFCD_NUM_NOTA");
}

QString clientesDistintos() {
    return QStringLiteral("COUNT(DISTINCT ") + sqlConcatena(QStringLiteral("ANFCD_TIPO_EMPR"), QStringLiteral("ANFCD_CLIENTE")) +
           QStringLiteral(") AS CLIENTES");
}

// The estimated cubage of the invoices that have a detail-view row under
// `condicao`; each invoice line counts once however many CT-e it has.
QString cubagem(const FiltroEstatFrete& f, const QString& condicao) {
    return QStringLiteral("SELECT ROUND(SUM(VNDANFLN.ANFLN_QTD_ENTR * ENGAITCD.AITCD_VOLUME),0) AS VOLEST FROM VNDANFLN, ENGAITCD "
                          "WHERE VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND EXISTS (SELECT * FROM ") +
           DET + QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + condicao +
           QStringLiteral(" AND ") + c(DET, "EMPRESA") + QStringLiteral(" = VNDANFLN.ANFLN_EMPRESA AND ") + c(DET, "UNIDADE") +
           QStringLiteral(" = VNDANFLN.ANFLN_UNIDADE AND ") + c(DET, "TIPO_NOTA") + QStringLiteral(" = VNDANFLN.ANFLN_TIPO_NOTA AND ") +
           c(DET, "NUM_NOTA") + QStringLiteral(" = VNDANFLN.ANFLN_NUM_NOTA") + permissao(DET) + QStringLiteral(") ORDER BY 1 ");
}

QString despesasVisao(const FiltroEstatFrete& f, const QString& condicao) {
    return QStringLiteral("SELECT SUM(") + c(V, "VALOR_DESPESA") + QStringLiteral(") AS VALOR_DESPESA FROM ") + V +
           QStringLiteral(", PERMISSAOVQ WHERE ") + clausulasFiltro(f, V, c(V, "EMISSAO_CTE")) + condicao + permissao(V) +
           QStringLiteral(" ORDER BY 1 ");
}

} // namespace

QString clausulasFiltro(const FiltroEstatFrete& f, const QString& tabela, const QString& colunaData) {
    return faixas(f, tabela) + datas(f, colunaData);
}

QString sqlTotaisFrete(const FiltroEstatFrete& f) {
    return QStringLiteral("SELECT COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS TOTCNPJTRANSP, COUNT(DISTINCT InfoDadosNFCTE.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT InfoDadosNFCTE.CHAVE_CTE) AS TOTCTE, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) + QStringLiteral(" ORDER BY 4 DESC ");
}

QString sqlGruposTransp(const FiltroEstatFrete& f) {
    const QString g = grupoDe(c(N, "CNPJTRANSP"));
    return QStringLiteral("SELECT ") + g +
           QStringLiteral(" AS CNPJTRANSPG, MIN(InfoDadosNFCTE.NOMETRANSP) AS NOMETRANSP, COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS "
                          "TOTCNPJTRANSP, COUNT(DISTINCT InfoDadosNFCTE.NUM_NOTA) AS TOTNOTA, COUNT(DISTINCT InfoDadosNFCTE.CHAVE_CTE) AS "
                          "TOTCTE, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + permissao(N) + QStringLiteral(" GROUP BY ") + g + QStringLiteral(" ORDER BY 6 DESC ");
}

QString sqlClientesAtendidos(const FiltroEstatFrete& f, const QString& grupo) {
    const QString doGrupo =
        grupo.isNull() ? QString() : QStringLiteral(" AND ") + grupoDe(c(N, "CNPJTRANSP")) + QStringLiteral(" = ") + lido(grupo);
    return QStringLiteral("SELECT ") + clientesDistintos() + QStringLiteral(" FROM VNDANFCD WHERE EXISTS (SELECT * FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + doGrupo + notaIgual(N) + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlDespesasGrupo(const FiltroEstatFrete& f, const QString& grupo) {
    const QString doGrupo =
        grupo.isNull() ? QString() : QStringLiteral(" AND ") + grupoDe(c(N, "CNPJTRANSP")) + QStringLiteral(" = ") + lido(grupo);
    return QStringLiteral("SELECT SUM(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALOR_DESPESA FROM InfoDadosDespNFCTE WHERE EXISTS "
                          "(SELECT * FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + doGrupo + seisIgualdades() + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlTiposDespesa(const FiltroEstatFrete& f) {
    QString iguais;
    for (const char* k : {"EMPRESA", "UNIDADE", "TIPO_NOTA", "NUM_NOTA", "MANUAL", "CHAVE_CTE"})
        iguais += (iguais.isEmpty() ? QString() : QStringLiteral(" AND ")) + c(N, k) + QStringLiteral(" = ") + c(DN, k);
    return QStringLiteral("SELECT InfoDadosDespNFCTE.TIPO_DESPESA AS TIPODESPESA, COUNT(DISTINCT InfoDadosDespNFCTE.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT InfoDadosDespNFCTE.CHAVE_CTE) AS TOTCTE, SUM(InfoDadosDespNFCTE.VALOR_DESPESA) AS VALORDESP "
                          "FROM InfoDadosDespNFCTE, PERMISSAOVQ WHERE ") +
           faixas(f, DN) + QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosNFCTE WHERE ") + iguais + datas(f, c(N, "DATA_RECEBTO")) +
           QStringLiteral(")") + permissao(DN) + QStringLiteral(" GROUP BY InfoDadosDespNFCTE.TIPO_DESPESA ORDER BY 4 DESC ");
}

QString sqlClientesTipo(const FiltroEstatFrete& f, const QString& tipo) {
    return QStringLiteral("SELECT ") + clientesDistintos() +
           QStringLiteral(" FROM VNDANFCD WHERE EXISTS (SELECT * FROM InfoDadosDespNFCTE, InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + seisIgualdades() + QStringLiteral(" AND InfoDadosDespNFCTE.TIPO_DESPESA = ") +
           lido(tipo) + notaIgual(N) + permissao(N) + QStringLiteral(") ORDER BY 1 ");
}

QString sqlTranspFreteTipo(const FiltroEstatFrete& f, const QString& tipo) {
    return QStringLiteral("SELECT COUNT(DISTINCT InfoDadosNFCTE.CNPJTRANSP) AS TOTCNPJTRANSP, SUM(InfoDadosNFCTE.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM InfoDadosNFCTE, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, N, c(N, "DATA_RECEBTO")) + QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosDespNFCTE WHERE ") +
           seisIgualdades().mid(5) + QStringLiteral(" AND InfoDadosDespNFCTE.TIPO_DESPESA = ") + lido(tipo) + QStringLiteral(")") +
           permissao(N) + QStringLiteral(" ORDER BY 1 ");
}

QString sqlClientesFrete(const FiltroEstatFrete& f) {
    return QStringLiteral("SELECT VIEWVQDESPTRANSPDET.TIPO_CLIENTE AS TIPOEMPRESA, VIEWVQDESPTRANSPDET.CLIENTE AS CODIGOEMPRESA, "
                          "VIEWVQDESPTRANSPDET.NOME_CLIENTE AS NOMEEMPRESA, VIEWVQDESPTRANSPDET.UF AS UF, VIEWVQDESPTRANSPDET.CIDADE AS CIDADE, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.TRANSPORTADORA) AS NUMTRANSP, COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUM_NOTA) AS TOTNOTA, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUMCTE) AS TOTCTE, SUM(VIEWVQDESPTRANSPDET.VALOR_FRETE) AS VALOR_FRETE "
                          "FROM VIEWVQDESPTRANSPDET, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + permissao(DET) +
           QStringLiteral(" GROUP BY VIEWVQDESPTRANSPDET.TIPO_CLIENTE, VIEWVQDESPTRANSPDET.CLIENTE, VIEWVQDESPTRANSPDET.NOME_CLIENTE, "
                          "VIEWVQDESPTRANSPDET.UF, VIEWVQDESPTRANSPDET.CIDADE ORDER BY 9 DESC ");
}

QString sqlCubagemCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo) {
    return cubagem(f, QStringLiteral(" AND ") + c(DET, "TIPO_CLIENTE") + QStringLiteral(" = ") + lido(tipo) + QStringLiteral(" AND ") +
                          c(DET, "CLIENTE") + QStringLiteral(" = ") + lido(codigo));
}

QString sqlDespesasCliente(const FiltroEstatFrete& f, const QString& tipo, const QString& codigo) {
    return despesasVisao(f, QStringLiteral(" AND ") + c(V, "TIPO_CLIENTE") + QStringLiteral(" = ") + lido(tipo) + QStringLiteral(" AND ") +
                                c(V, "CLIENTE") + QStringLiteral(" = ") + lido(codigo));
}

QString sqlRotasFrete(const FiltroEstatFrete& f) {
    return QStringLiteral("SELECT VIEWVQDESPTRANSPDET.ROTA AS ROTA, GRLAROTA.AROTA_ABREVIADA AS NOMEROTA, VIEWVQDESPTRANSPDET.UF AS UF, "
                          "VIEWVQDESPTRANSPDET.CIDADE AS CIDADE, COUNT(DISTINCT ") +
           sqlConcatena(c(DET, "TIPO_CLIENTE"), c(DET, "CLIENTE")) +
           QStringLiteral(") AS NUMCLIENTES, COUNT(DISTINCT VIEWVQDESPTRANSPDET.TRANSPORTADORA) AS NUMTRANSP, "
                          "COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUM_NOTA) AS TOTNOTA, COUNT(DISTINCT VIEWVQDESPTRANSPDET.NUMCTE) AS TOTCTE, "
                          "SUM(VIEWVQDESPTRANSPDET.VALOR_FRETE) AS VALOR_FRETE FROM VIEWVQDESPTRANSPDET, GRLAROTA, PERMISSAOVQ WHERE ") +
           clausulasFiltro(f, DET, c(DET, "EMISSAO_CTE")) + QStringLiteral(" AND VIEWVQDESPTRANSPDET.ROTA = GRLAROTA.AROTA_CODIGO") +
           permissao(DET) +
           QStringLiteral(" GROUP BY VIEWVQDESPTRANSPDET.ROTA, GRLAROTA.AROTA_ABREVIADA, VIEWVQDESPTRANSPDET.UF, VIEWVQDESPTRANSPDET.CIDADE "
                          "ORDER BY 9 DESC ");
}

QString sqlCubagemRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade) {
    return cubagem(f, QStringLiteral(" AND ") + c(DET, "ROTA") + QStringLiteral(" = ") + lido(rota) + QStringLiteral(" AND ") + c(DET, "UF") +
                          QStringLiteral(" = ") + lido(uf) + QStringLiteral(" AND ") + c(DET, "CIDADE") + QStringLiteral(" = ") + lido(cidade));
}

QString sqlDespesasRota(const FiltroEstatFrete& f, const QString& rota, const QString& uf, const QString& cidade) {
    return despesasVisao(f, QStringLiteral(" AND ") + c(V, "ROTA") + QStringLiteral(" = ") + lido(rota) + QStringLiteral(" AND ") + c(V, "UF") +
                                QStringLiteral(" = ") + lido(uf) + QStringLiteral(" AND ") + c(V, "CIDADE") + QStringLiteral(" = ") +
                                lido(cidade));
}

QString chaveInteira(double v) { return QString::number(std::llround(v)); }

QString chaveValor(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

double mediaCubagem(double cubagem, double notas) { return notas > 0 ? cubagem / notas : 0; }

} // namespace frete
