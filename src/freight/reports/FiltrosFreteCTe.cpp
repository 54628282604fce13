/*
 * Declares the filter pairs of the two freight-expense queries, gives some of them a code list for
 * their F2 key, and reads the typed filters back into a FiltrosFrete. Each list's statement is
 * built only when asked for, from the company and unit boxes as they stand then. It lists only
 * freight rows of 'S' invoices of companies the access condition admits. filtrosFrete reads the
 * CT-e key boxes only on a screen that declared that pair.
 */
#include "freight/reports/FiltrosFreteCTe.h"

#include "core/frames/ParesConsulta.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"


namespace frete {

using namespace core;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// A code list of the freight rows of the typed company and unit ranges, as
// the boxes stand.
QString sqlListaFrete(const FrameConsulta& f, const QString& tabela, const QString& codigo, const QString& nome,
                      const QString& ordem) {
    // Each box value goes in as a text literal, so the list follows the range the user has typed
    // at that moment.
    const auto v = [&f](const char* caixa) { return literalTexto(f.valor(QString::fromLatin1(caixa))); };
    return QStringLiteral("SELECT DISTINCT %1 AS CODIGO, %2 AS NOME FROM %3, ").arg(codigo, nome, tabela) +
           QLatin1String(kTabelaAcessoEmpresa) + QStringLiteral(" WHERE %1.EMPRESA >= ").arg(tabela) + v("txtEmpresaInicial") +
           QStringLiteral(" AND %1.EMPRESA <= ").arg(tabela) + v("txtEmpresaFinal") +
           QStringLiteral(" AND %1.UNIDADE >= ").arg(tabela) + v("txtUnidadeInicial") +
           QStringLiteral(" AND %1.UNIDADE <= ").arg(tabela) + v("txtUnidadeFinal") +
           QStringLiteral(" AND %1.TIPO_NOTA = 'S' AND ").arg(tabela) + condicaoAcessoEmpresa(tabela + QStringLiteral(".EMPRESA")) +
           QStringLiteral(" ORDER BY ") + ordem;
}

// The list behind a pair's F2 key: a column of a freight view, its carrier
// name beside it where there is one.
void lista(ParFiltro& p, const char* titulo, const char* tabela, const char* coluna, const char* nome, const char* ordem) {
    p.tituloConsulta = u(titulo);
    const QString t = QString::fromLatin1(tabela);
    const QString c = t + QLatin1Char('.') + QString::fromLatin1(coluna);
    // Without a name column a blank literal fills NOME, so every list has the same two columns.
    const QString n = nome ? t + QLatin1Char('.') + QString::fromLatin1(nome) : QStringLiteral("' '");
    const QString o = QString::fromLatin1(ordem);
    // The captured values are QStrings made here from the given pointers; the statement itself is
    // built each time the list is opened.
    p.sqlConsulta = [t, c, n, o](const FrameConsulta& f) { return sqlListaFrete(f, t, c, n, o); };
}

// A long code typed in full: a wide box, refused while a query runs.
void longo(ParFiltro& p) {
    p.recusaFocoOcupado = true;
    p.larguraCaixa = 4200;
}

} // namespace

std::vector<ParFiltro> paresFreteCTe(bool comChaveCTe) {
    ParFiltro empresa = parEmpresa();
    empresa.rotulo = QStringLiteral("Emp.");
    ParFiltro nota = declaraPar("Nº Nota Fiscal", "txtNFFInicial", "txtNFFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                                "Nota Fiscal inicial deve ser menor ou igual a final.", true,
                                "Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Nota Fiscal com informação de frete",
                                "Informe o Nº da Nota Fiscal Final. F2 - Consulta Nota Fiscal com informação de frete",
                                "NOTA FISCAL");
    // Ordered by its first column, the invoice number, descending, with the carrier name beside
    // each.
    lista(nota, "Selecione um Nº de Nota Fiscal", "InfoDadosNFCTE", "NUM_NOTA", "NOMETRANSP", "1 DESC");
    // Expense types take 50 characters padded with blanks; longo then widens the box and keeps it
    // out of focus while a query runs.
    ParFiltro despesa = declaraPar("Despesa", "txtTipoDespesaInicial", "txtTipoDespesaFinal", 50, Preenchimento::Brancos, "",
                                   "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
                                   "Tipo de Despesa inicial deve ser menor ou igual a final.", true,
                                   "Informe o Tipo de Despesa inicial. F2 - Consulta Tipos de Despesas.",
                                   "Informe o Tipo de Despesa final. F2 - Consulta Tipos de Despesas.", "DESPESA");
    longo(despesa);
    // Expense types have no carrier, so this list has no name column and is ascending by type.
    lista(despesa, "Selecione um Tipo de Despesa", "InfoDadosDespNFCTE", "TIPO_DESPESA", nullptr, "1");
    std::vector<ParFiltro> pares = {
        empresa,
        parUnidade(),
        nota,
        parDatas("Emissão NFF", "txtInicial", "txtFinal", "Informe a data de Emissão da NF-e inicial. F2 - Consulta Calendário.",
                 "Informe a data de Emissão da NF-e final. F2 - Consulta Calendário.", "EMISSÃO NFF"),
        parDatas("Emissão CTE", "txtEmissaoInicial", "txtEmissaoFinal",
                 "Informe a data de Emissão do CT-e inicial. F2 - Consulta Calendário.",
                 "Informe a data de Emissão do CT-e final. F2 - Consulta Calendário.", "EMISSÃO CTE")};
    // The CT-e key pair goes after both date pairs, so the expense pair is last on both screens.
    if (comChaveCTe) {
        ParFiltro chave = declaraPar("Chave CTE", "txtChaveCTEInicial", "txtChaveCTEFinal", 44, Preenchimento::Brancos, "",
                                     "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
                                     "Chave de CTE inicial deve ser menor ou igual a final.", true,
                                     "Informe a chave do CTE inicial. F2 - Consulta Chave de CTE.",
                                     "Informe a chave do CTE final. F2 - Consulta Chave do CTE.", "CHAVE CTE");
        longo(chave);
        lista(chave, "Selecione uma Chave de CTE", "InfoDadosNFCTE", "CHAVE_CTE", "NOMETRANSP", "1 DESC");
        pares.push_back(chave);
    }
    pares.push_back(despesa);
    return pares;
}

// Date boxes are read through digitosData and all others through valor, each by the box name its
// pair declared.
FiltrosFrete filtrosFrete(const FrameConsulta& t) {
    FiltrosFrete f;
    const auto v = [&t](const char* n) { return t.valor(QString::fromLatin1(n)); };
    const auto d = [&t](const char* n) { return t.digitosData(QString::fromLatin1(n)); };
    f.empresaIni = v("txtEmpresaInicial");
    f.empresaFim = v("txtEmpresaFinal");
    f.unidadeIni = v("txtUnidadeInicial");
    f.unidadeFim = v("txtUnidadeFinal");
    f.notaIni = v("txtNFFInicial");
    f.notaFim = v("txtNFFFinal");
    f.emissaoNfIni = d("txtInicial");
    f.emissaoNfFim = d("txtFinal");
    f.emissaoCteIni = d("txtEmissaoInicial");
    f.emissaoCteFim = d("txtEmissaoFinal");
    // Only a screen with the CT-e key pair sets the key range; elsewhere chaveIni and chaveFim
    // keep FiltrosFrete's defaults.
    if (t.filtro(QStringLiteral("txtChaveCTEInicial"))) {
        f.chaveIni = v("txtChaveCTEInicial");
        f.chaveFim = v("txtChaveCTEFinal");
    }
    f.despesaIni = v("txtTipoDespesaInicial");
    f.despesaFim = v("txtTipoDespesaFinal");
    return f;
}

} // namespace frete
