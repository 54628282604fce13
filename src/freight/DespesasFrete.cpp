/*
 * Builds the SQL text of the invoice freight screens and a few display helpers. Every statement is
 * assembled with QString::arg over literals from the Sql module, and most calls give literalTexto
 * the column's width. condicaoCte is shared by the component query and the update, so both address
 * a CT-e by the same five key columns. Navigation compares one concatenation of the key columns
 * with one literal, so it depends on every key part having a fixed width.
 */
#include "freight/DespesasFrete.h"

#include "core/servicos/Sql.h"

namespace frete {

using core::literalTexto;

// The arguments fill %1 to %6 in order, so the prefix is passed last. With "InfoDadosDespNFCTE."
// the clause reads " WHERE InfoDadosDespNFCTE.EMPRESA = ... AND InfoDadosDespNFCTE.CHAVE_CTE =
// ...".
QString condicaoCte(const NotaCte& n, const QString& p) {
    return QStringLiteral(" WHERE %6EMPRESA = %1 AND %6UNIDADE = %2 AND %6TIPO_NOTA = 'S' AND %6NUM_NOTA = %3 AND %6MANUAL = %4 "
                          "AND %6CHAVE_CTE = %5 ")
        .arg(literalTexto(n.empresa, 2), literalTexto(n.unidade, 8), literalTexto(n.nf, 10), literalTexto(n.manual, 1),
             literalTexto(n.chave, 44), p);
}

// Each part narrows the filter. With 1 only the company is filtered, 2 adds the unit, and 3 adds
// note type 'S' and the invoice number. Any value below 2 behaves as 1.
QString sqlFretesDaNota(const NotaCte& n, int partes) {
    QString sql = QStringLiteral("SELECT * FROM InfoDadosNFCTE WHERE EMPRESA = %1 ").arg(literalTexto(n.empresa, 2));
    if (partes > 1)
        sql += QStringLiteral("AND UNIDADE = %1 ").arg(literalTexto(n.unidade, 8));
    if (partes > 2)
        sql += QStringLiteral("AND TIPO_NOTA = 'S' AND NUM_NOTA = %1 ").arg(literalTexto(n.nf, 10));
    return sql;
}

// The join keeps only CT-e rows whose invoice is in VNDANFCD and whose customer is in SUPAEMPR.
// ORDER BY 8, 15 sorts by CHAVE_CTE, then DATA_RECEBTO.
QString sqlCtesDaNota(const NotaCte& n) {
    return QStringLiteral("SELECT        InfoDadosNFCTE.EMPRESA         AS EMPRESA,  InfoDadosNFCTE.UNIDADE         AS UNIDADE, "
                          " InfoDadosNFCTE.NUM_NOTA        AS NUM_NOTA,  VNDANFCD.ANFCD_DATA_EMISSAO    AS DATA_EMISSAO,"
                          " VNDANFCD.ANFCD_TIPO_EMPR       AS TIPO_CLIENTE,  VNDANFCD.ANFCD_CLIENTE         AS CLIENTE, "
                          " SUPAEMPR.AEMPR_NOME_ABREV      AS NOME_CLIENTE,  InfoDadosNFCTE.CHAVE_CTE       AS CHAVE_CTE, "
                          " InfoDadosNFCTE.NUM_CTE         AS NUM_CTE,  InfoDadosNFCTE.CNPJTRANSP      AS CNPJTRANSP, "
                          " InfoDadosNFCTE.NOMETRANSP      AS NOMETRANSP,  InfoDadosNFCTE.NAT_OPER        AS NAT_OPER, "
                          " InfoDadosNFCTE.VALOR_FRETE     AS VALOR_FRETE,  InfoDadosNFCTE.VALOR_FAT_FRETE AS VALOR_FAT_FRETE, "
                          " InfoDadosNFCTE.DATA_RECEBTO    AS DATA_RECEBTO,  InfoDadosNFCTE.ANEXO           AS ANEXO "
                          " FROM InfoDadosNFCTE, VNDANFCD, SUPAEMPR "
                          "WHERE InfoDadosNFCTE.EMPRESA    = %1  AND  InfoDadosNFCTE.UNIDADE    = %2 "
                          " AND  InfoDadosNFCTE.TIPO_NOTA  = 'S'  AND  InfoDadosNFCTE.NUM_NOTA   = %3 "
                          " AND  InfoDadosNFCTE.EMPRESA   = VNDANFCD.ANFCD_EMPRESA  AND  InfoDadosNFCTE.UNIDADE   = VNDANFCD.ANFCD_UNIDADE "
                          " AND  InfoDadosNFCTE.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA  AND  InfoDadosNFCTE.NUM_NOTA  = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND  VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO  AND  VNDANFCD.ANFCD_CLIENTE   = SUPAEMPR.AEMPR_CODIGO "
                          " ORDER BY 8, 15 ")
        .arg(literalTexto(n.empresa), literalTexto(n.unidade), literalTexto(n.nf));
}

QString sqlComponentes(const NotaCte& n) {
    return QStringLiteral("SELECT InfoDadosDespNFCTE.TIPO_DESPESA AS DescDesp, InfoDadosDespNFCTE.VALOR_DESPESA AS Despesas "
                          "FROM InfoDadosDespNFCTE") +
           condicaoCte(n, QStringLiteral("InfoDadosDespNFCTE."));
}

// The second template is filled separately and then appended, so its %1 to %7 never meet text
// already substituted by the first pass. The literal* fields go in as given, unquoted, so they
// must already be valid SQL literals.
QString sqlIncluiCte(const CteGravado& c) {
    const NotaCte& n = c.nota;
    return QStringLiteral("INSERT INTO InfoDadosNFCTE ( EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, "
                          "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, "
                          "DATA_IMPORTACAO, OBSERVACAO, ANEXO)   VALUES ( %1, %2, 'S', %3, %4, %5, %6, %7, %8, %9, ")
               .arg(literalTexto(n.empresa, 2), literalTexto(n.unidade, 8), literalTexto(n.nf, 10), literalTexto(n.manual, 1),
                    literalTexto(n.chave, 44), literalTexto(c.numero, 10), literalTexto(c.documentoTransportadora, 15),
                    literalTexto(c.nomeTransportadora, 55), literalTexto(c.natureza, 50)) +
           QStringLiteral("%1, %2, %3, %4, %5, %6, %7) ")
               .arg(c.literalValor, c.literalValorFaturado, c.literalData, c.literalUsuario, c.literalHoje,
                    literalTexto(c.observacao, 255), c.literalAnexo);
}

// The key columns are never set here, only matched through condicaoCte with no prefix, so an
// update cannot move a row to another invoice or key.
QString sqlAlteraCte(const CteGravado& c) {
    return QStringLiteral("UPDATE InfoDadosNFCTE SET NUM_CTE = %1,     CNPJTRANSP      = %2,     NOMETRANSP      = %3, "
                          "    NAT_OPER        = %4,     VALOR_FRETE     = %5,    VALOR_FAT_FRETE = %6, ")
               .arg(literalTexto(c.numero, 10), literalTexto(c.documentoTransportadora, 15), literalTexto(c.nomeTransportadora, 55),
                    literalTexto(c.natureza, 50), c.literalValor, c.literalValorFaturado) +
           QStringLiteral("    DATA_RECEBTO    = %1,     MATR_IMPORTACAO = %2,     DATA_IMPORTACAO = %3, "
                          "    OBSERVACAO      = %4,    ANEXO = %5 ")
               .arg(c.literalData, c.literalUsuario, c.literalHoje, literalTexto(c.observacao, 255), c.literalAnexo) +
           condicaoCte(c.nota);
}

// A trimmed document of 11 characters is taken as a CPF and matched with no wildcard. Anything
// else is taken as the start of a CNPJ, with '%' appended to the untrimmed text. For example,
// "12345678" matches every CNPJ that begins with it. Only carrier rows ('T') are searched.
QString sqlTransportadoraDoDocumento(const QString& documento) {
    const QString doc = documento.trimmed();
    const QString filtro = doc.size() == 11 ? QStringLiteral("  AND  AEMPR_CPF LIKE %1 ").arg(core::literalLike(doc))
                                            : QStringLiteral("  AND  AEMPR_CGC LIKE %1 ").arg(core::literalLike(documento + QLatin1Char('%')));
    return QStringLiteral(" SELECT AEMPR_TIPO AS TIPO, AEMPR_CODIGO AS CODIGO  FROM SUPAEMPR  WHERE AEMPR_TIPO   = 'T' ") + filtro;
}

// A CPF of eleven zeros counts as blank, so the CNPJ is returned.
QString documentoTransportadora(const QString& cpf, const QString& cnpj) {
    return cpf.trimmed().isEmpty() || cpf.trimmed() == QLatin1String("00000000000") ? cnpj : cpf;
}

// A key with fewer than three parts is replaced by a boundary. Going back, the boundary is above
// "ZZ", "ZZZZZZZZ", "9999999999"; going forward, it is below blanks and zeros. The first step
// therefore lands on the last or the first invoice.
QString sqlNavegacaoNotas(bool anterior, const QStringList& chave) {
    const QStringList k = chave.size() >= 3 ? chave
                          : anterior        ? QStringList{QStringLiteral("ZZ"), QStringLiteral("ZZZZZZZZ"), QStringLiteral("9999999999")}
                                            : QStringList{QStringLiteral("  "), QString(8, QLatin1Char(' ')), QStringLiteral("0000000000")};
    using core::sqlConcatena;
    const QString expressao = sqlConcatena(sqlConcatena(sqlConcatena(QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE")),
                                                        QStringLiteral("TIPO_NOTA")),
                                           QStringLiteral("NUM_NOTA"));
    const QString d = anterior ? QStringLiteral(" DESC") : QString();
    // The literal has 2+8+1+10 = 21 characters: company, unit, "S" and number, in the same order
    // as the concatenated columns. "<" with DESC finds the previous invoice, and ">" ascending
    // finds the next.
    return QStringLiteral("SELECT * FROM InfoDadosNFCTE  WHERE %1 %2 %3  ORDER BY EMPRESA%4, UNIDADE%4, TIPO_NOTA%4, NUM_NOTA%4 ")
        .arg(expressao, anterior ? QStringLiteral("<") : QStringLiteral(">"), literalTexto(k[0] + k[1] + QStringLiteral("S") + k[2], 21),
             d);
}

// Any stored value other than "N", blank included, counts as a typed CT-e.
EstadoCte estadoCte(bool existe, const QString& manual) {
    if (!existe)
        return EstadoCte::Novo;
    return manual == QLatin1String("N") ? EstadoCte::Importado : EstadoCte::Digitado;
}

QString descricaoNota(const QString& emissaoAAAAMMDD, const QString& tipoCliente, const QString& cliente, const QString& nome) {
    const QString e = emissaoAAAAMMDD.trimmed();
    QString n = nome;
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    // The date is rearranged from AAAAMMDD: mid(6,2) is the day, mid(4,2) the month and left(4)
    // the year. No separator precedes "Cliente:". Only trailing blanks of the name are removed.
    return QString::fromUtf8("Emissão: ") + e.mid(6, 2) + QLatin1Char('/') + e.mid(4, 2) + QLatin1Char('/') + e.left(4) +
           QStringLiteral("Cliente: ") + tipoCliente + QLatin1Char('-') + cliente + QLatin1Char(' ') + n;
}

QString textoGravado(QString texto, int largura) {
    // Apostrophes are replaced before padding, so the result still has exactly `largura`
    // characters.
    core::TrocaApostrofos(texto);
    return core::completaBrancos(texto, largura);
}

QString pastaDe(const QString& caminho) {
    // Only '/' counts as a separator: "a/b/c.xml" gives "a/b/", and a name without '/' gives an
    // empty string.
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : caminho.left(barra + 1);
}

} // namespace frete
