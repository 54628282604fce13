#include "dispatch/VerificaNota.h"

#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"

#include <exception>

namespace despacho::verificacao {

using core::literalTexto;

bool numerico(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return false;
    try {
        core::numeroLocale(texto);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString codigoEmpresa(const QString& digitado) {
    QString t = digitado;
    core::TrocaApostrofos(t);
    return (QStringLiteral("00") + t.trimmed()).right(2);
}

NotaDigitada notaDigitada(const QString& digitado) {
    QString t = digitado;
    core::TrocaApostrofos(t);
    NotaDigitada n;
    const QString aparado = t.trimmed();
    if (aparado.size() <= 10) {
        n.texto = (QString(10, QLatin1Char('0')) + aparado).right(10);
        return n;
    }
    n.chave = true;
    n.texto = core::completaBrancos(t, 44);
    return n;
}

QString condicaoStatusNota() {
    return core::existeStatusPermitido(core::kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                       QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
}

QString sqlUnidadesEmpresa(const QString& empresa) {
    return QStringLiteral("SELECT UNIDADE FROM VIEWEMPUNIDS WHERE EMPRESA = %1 ORDER BY UNIDADE").arg(literalTexto(empresa, 2));
}

QString sqlPermissaoEmpresa(const QString& empresa) {
    return QStringLiteral("SELECT CODIGOEMP FROM PERMISSAOVQ WHERE CODIGOEMP = %1 AND MATRICULA = %2")
        .arg(literalTexto(empresa, 2), core::literalUsuario());
}

QString sqlExisteUnidade(const QString& empresa, const QString& unidade) {
    return QStringLiteral("SELECT UNIDADE FROM VIEWEMPUNIDS WHERE EMPRESA = %1 AND UNIDADE = %2")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8));
}

QString sqlExistemNotas(const QString& empresa, const std::optional<QString>& unidade) {
    QString s = QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %1 ").arg(literalTexto(empresa, 2));
    if (unidade)
        s += QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE = ") + literalTexto(*unidade, 8);
    return s + QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND ") + condicaoStatusNota();
}

QString sqlNota(const QString& empresa, const QString& unidade, const NotaDigitada& nota) {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, "
                          "VNDANFCD.ANFCD_TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP FROM VNDANFCD "
                          "WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          "AND VNDANFCD.%3 = %4 AND %5 "
                          "ORDER BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, VNDANFCD.ANFCD_NUM_NOTA")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8),
             nota.chave ? QStringLiteral("ANFCD_CHAVE_NFE") : QStringLiteral("ANFCD_NUM_NOTA"),
             literalTexto(nota.texto, nota.chave ? 44 : 10), condicaoStatusNota());
}

QString sqlItens(const QString& empresa, const QString& unidade, const QString& numeroNota) {
    return QStringLiteral(
               "SELECT VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, VNDADFIT.ADFIT_COD_EXTERNO AS COD_EXTERNO, VNDADFIT.ADFIT_COD_BARRAS AS COD_BARRAS, "
               "ENGAITCD.AITCD_DESCRICAO AS DESC_ITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNID_MEDIDA, ENGAITCD.AITCD_PESO AS PESO, "
               "ENGAITCD.AITCD_AREA AS AREA, ENGAITCD.AITCD_VOLUME AS VOLUME, SUM(VNDANFLN.ANFLN_QTD_ENTR) AS QTD_ITEM "
               "FROM VNDANFLN, ENGAITCD, VNDADFIT "
               "WHERE VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
               "AND VNDANFLN.ANFLN_NUM_NOTA = %3 AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM "
               "AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM "
               "GROUP BY VNDANFLN.ANFLN_PRODUTO, VNDADFIT.ADFIT_COD_EXTERNO, VNDADFIT.ADFIT_COD_BARRAS, ENGAITCD.AITCD_DESCRICAO, "
               "ENGAITCD.AITCD_UNID_MEDIDA, ENGAITCD.AITCD_PESO, ENGAITCD.AITCD_AREA, ENGAITCD.AITCD_VOLUME "
               "ORDER BY 4")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numeroNota, 10));
}

QString sqlEmbalagem(const QString& empresa, const QString& unidade, const QString& item) {
    return QStringLiteral("SELECT AVITM_ESPECIE, AVITM_EMBALAGEM FROM VNDAVITM WHERE AVITM_EMPRESA = %1 AND AVITM_UNIDADE = %2 "
                          "AND AVITM_COD_ITEM = %3")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(item, 16));
}

QString sqlCodigoLido(const QString& empresa, const QString& unidade, const QString& numeroNota, const QString& codigo, bool barras) {
    return QStringLiteral("SELECT VNDANFLN.ANFLN_PRODUTO FROM VNDADFIT, VNDANFLN WHERE VNDANFLN.ANFLN_EMPRESA = %1 "
                          "AND VNDANFLN.ANFLN_UNIDADE = %2 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA = %3 "
                          "AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM AND VNDADFIT.%4 = %5")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numeroNota, 10),
             barras ? QStringLiteral("ADFIT_COD_BARRAS") : QStringLiteral("ADFIT_COD_EXTERNO"), literalTexto(codigo, 16));
}

QString sqlConsultaEmpresas() {
    return QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
}

QString sqlConsultaUnidades(const QString& empresa) {
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA = %1 ORDER BY 1")
        .arg(literalTexto(empresa, 2));
}

QString sqlConsultaNotas(const QString& empresa, const QString& unidade) {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD "
                          "WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          "AND %3 ORDER BY 2 DESC, 1 ASC")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), condicaoStatusNota());
}

QString sqlConsultaProdutos(const QString& empresa, const QString& unidade, const QString& numeroNota, bool barras) {
    return QStringLiteral("SELECT DISTINCT VNDADFIT.%1 AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM VNDADFIT, ENGAITCD, VNDANFLN "
                          "WHERE VNDANFLN.ANFLN_EMPRESA = %2 AND VNDANFLN.ANFLN_UNIDADE = %3 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
                          "AND VNDANFLN.ANFLN_NUM_NOTA = %4 AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM "
                          "AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM ORDER BY 2, 1")
        .arg(barras ? QStringLiteral("ADFIT_COD_BARRAS") : QStringLiteral("ADFIT_COD_EXTERNO"), literalTexto(empresa, 2),
             literalTexto(unidade, 8), literalTexto(numeroNota, 10));
}

double quantidadeEmbalagem(const QString& armazenado) {
    const QString t = armazenado.trimmed();
    if (!numerico(t))
        return 0;
    // The driver gives numbers in C notation; a text typed into the column
    // by hand may use the program's.
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : core::numeroLocale(t);
}

QString inteiroOculto(double valor) { return core::formataNumero(valor, 0).remove(QLatin1Char('.')); }

QString decimalOculto(double valor) { return core::formataNumero(valor, 3).remove(QLatin1Char('.')); }

Leitura aplicaLeitura(const QString& qtdNota, double informada, double adiciona) {
    Leitura l;
    l.informada = informada + adiciona;
    l.oculta = core::textoLocale(l.informada);
    l.mostrada = core::formataNumero(l.informada, 0);
    if (l.oculta == qtdNota) {
        l.cor = Cor::Normal;
    } else if (core::ConverteValor(l.oculta) > core::ConverteValor(qtdNota)) {
        l.cor = Cor::Verde;
        l.excede = true;
    }
    return l;
}

QString diferenca(const QString& totalNota, const QString& totalInformado) {
    const auto valor = [](const QString& t) {
        try {
            return core::numeroLocale(t);
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    return core::formataNumero(valor(totalNota) - valor(totalInformado), 3);
}

} // namespace despacho::verificacao
