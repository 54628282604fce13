/*
 * Builds the filter pairs that report screens declare: each ParFiltro names an initial and a final
 * box, their width, how they are padded, their default limits, the message shown when the start
 * passes the end, the status-line hints and the label used in the printed filter summary.
 * declaraPar fills the common fields, and small helpers then add the F2 lookup, a box width or
 * hidden-box settings to a copy and return it. Some pairs are meant to go together: a hidden or
 * visible type pair names, in focoRecusa, the code box that takes the focus, and that code pair's
 * prefixo names the type box.
 */
#include "core/grade/Auxiliares.h"
#include "core/frames/ParesConsulta.h"

#include "core/dialogos/ConsultasF2.h"

namespace core {

// Copies each argument into its field; the text arguments all go through u. `largura` starts equal
// to `tamanho`.
ParFiltro declaraPar(const char* rotulo, const char* inicial, const char* final, int tamanho, Preenchimento p,
                     const char* padraoInicial, const char* padraoFinal, const char* mensagem, bool focoNoInicial,
                     const char* dicaInicial, const char* dicaFinal, const char* resumo) {
    ParFiltro f;
    f.rotulo = u(rotulo);
    f.inicial = u(inicial);
    f.final = u(final);
    f.tamanho = tamanho;
    f.largura = tamanho;
    f.preenchimento = p;
    f.padraoInicial = u(padraoInicial);
    f.padraoFinal = u(padraoFinal);
    f.mensagem = u(mensagem);
    f.focoNoInicial = focoNoInicial;
    f.dicaInicial = u(dicaInicial);
    f.dicaFinal = u(dicaFinal);
    f.resumo = u(resumo);
    return f;
}

namespace {
// A pair of the login's places (company, unit): its boxes refuse the focus
// while the screen is busy, F2 opens its code lookup.
ParFiltro parDoLocal(ParFiltro p, const char* titulo, ChamadaTela<QString, const TelaBase> sql) {
    p.recusaFocoOcupado = true;
    p.tituloConsulta = u(titulo);
    p.sqlConsulta = std::move(sql);
    return p;
}
} // namespace

// Two-character codes padded with blanks; when left blank, the range runs from "00" to "99".
ParFiltro parEmpresa() {
    return parDoLocal(declaraPar("Empresa", "txtEmpresaInicial", "txtEmpresaFinal", 2, Preenchimento::Brancos, "00", "99",
                                 "Empresa inicial deve ser menor ou igual a final.", true,
                                 "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.",
                                 "Informe o código da empresa Final. F2 - Consulta códigos de Empresas.", "EMPRESA"),
                      "Selecione um código de Empresa", [](const TelaBase&) { return sqlConsultaEmpresas(); });
}

ParFiltro parUnidade() {
    return parDoLocal(declaraPar("Unidade", "txtUnidadeInicial", "txtUnidadeFinal", 8, Preenchimento::Brancos, "", "ZZZZZZZZ",
                                 "Unidade inicial deve ser menor ou igual a final.", true,
                                 "Informe o código da Unidade Inicial. F2 - Consulta códigos de Unidades.",
                                 "Informe o código da Unidade Final. F2 - Consulta códigos de Unidades.", "UNIDADE"),
                      "Selecione uma Unidade", [](const TelaBase& t) {
                          // Runs each time F2 is pressed, so the unit list follows the company
                          // range as it stands in the screen's company boxes at that moment, not
                          // as it was when the pair was declared.
                          return sqlConsultaUnidades(textoCaixa(t, QStringLiteral("txtEmpresaInicial")),
                                                     textoCaixa(t, QStringLiteral("txtEmpresaFinal")));
                      });
}

// Sets no defaults, padding or lookup. Those fields keep ParFiltro's own defaults, and the box is
// ten characters long.
ParFiltro parDatas(const char* rotulo, const char* inicial, const char* final, const char* dicaInicial,
                   const char* dicaFinal, const char* resumo, const char* mensagem) {
    ParFiltro p;
    p.tipo = ParFiltro::Tipo::Data;
    p.rotulo = u(rotulo);
    p.inicial = u(inicial);
    p.final = u(final);
    p.tamanho = 10;
    p.mensagem = u(mensagem);
    p.dicaInicial = u(dicaInicial);
    p.dicaFinal = u(dicaFinal);
    p.resumo = u(resumo);
    return p;
}

namespace {
// A pair whose F2 opens the code lookup with this caption and statement.
ParFiltro comConsulta(ParFiltro p, const char* titulo, QString (*sql)()) {
    p.tituloConsulta = u(titulo);
    p.sqlConsulta = [sql](const TelaBase&) { return sql(); };
    return p;
}

// Shaped like the other lookups, with the code first and the name second, and ordered by code.
QString sqlConsultaRotas() { return QStringLiteral("SELECT AROTA_CODIGO AS CODIGO, AROTA_DESCRICAO AS NOME FROM GRLAROTA ORDER BY 1 "); }
} // namespace

ParFiltro parUF() {
    // Unlike most pairs, this passes false for focusing the initial box. A blank range runs from
    // "" to "ZZ".
    ParFiltro p = declaraPar("UF", "txtUFInicial", "txtUFFinal", 2, Preenchimento::Brancos, "", "ZZ",
                             "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                             "Informe o Código da UF inicial. F2 - Consulta UF.",
                             "Informe o código da UF Final. F2 - Consulta UF.", "UF");
    return comConsulta(p, "Selecione uma UF", sqlConsultaUFs);
}

ParFiltro parMunicipio() {
    ParFiltro p = declaraPar("Município", "txtMunicipioInicial", "txtMunicipioFinal", 30, Preenchimento::Brancos, "",
                             "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
                             "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                             "Informe o Código do Município inicial. F2 - Consulta Município.",
                             "Informe o Código do Município final. F2 - Consulta Município.", "MUNICÍPIO");
    // Overrides the box width alone; `tamanho` and `largura` stay at 30.
    p.larguraCaixa = 3300;
    return comConsulta(p, "Selecione um Município", sqlConsultaMunicipios);
}

ParFiltro parTipoOculto(const char* inicial, const char* final, const char* padrao, const char* mensagem,
                        const char* focoRecusa) {
    // The label, hints and summary are empty and both defaults are the same value, so the range is
    // fixed to that one value; the pair is never shown.
    ParFiltro p = declaraPar("", inicial, final, 1, Preenchimento::Brancos, padrao, padrao, mensagem, true, "", "", "");
    p.visivel = false;
    p.focoRecusa = u(focoRecusa);
    return p;
}

ParFiltro parTipoTransportadora() {
    // The hidden type "T" pairs with the code boxes that codigoParceiro declares, and those boxes
    // take the focus this pair refuses.
    return parTipoOculto("txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "T",
                         "Tipo de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial");
}

namespace {
// A partner's code pair (txtCódigoEmpresaInicial, txtCódigoEmpresaFinal,
// "00000" to "99999") after its type pair, with the partner search on F2.
ParFiltro codigoParceiro(const char* rotulo, const char* mensagem, const char* quem, const char* resumo, int busca) {
    // These hints depend on `quem`, so declaraPar receives empty hints and they are set right
    // after it.
    const QString ini = u("Informe o código inicial da ") + u(quem) + u(". F2 - Consulta Empresas");
    const QString fin = u("Informe o código final da ") + u(quem) + u(". F2 - Consulta Empresas");
    ParFiltro p = declaraPar(rotulo, "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", 5, Preenchimento::Zeros, "00000",
                             "99999", mensagem, true, "", "", resumo);
    p.dicaInicial = ini;
    p.dicaFinal = fin;
    p.prefixo = QStringLiteral("txtTipoEmpresaInicial");
    p.buscaParceiro = busca;
    return p;
}
} // namespace

ParFiltro parTransportadora() {
    return codigoParceiro("Transportadora", "Código de transportadora inicial deve ser menor ou igual a final.",
                          "Transportadora", "TRANSPORTADORA", BuscaTransportadoras);
}

// A visible type pair, fixed by default to "C". It carries the client search itself and has no
// summary label.
ParFiltro parTipoCliente() {
    ParFiltro p = declaraPar("Tipo", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal", 1, Preenchimento::Brancos, "C", "C",
                             "Tipo de Empresa inicial deve ser menor ou igual ao final.", true,
                             "Informe o tipo de Empresa Inicial", "Informe o tipo de Empresa Final", "");
    p.recusaFocoOcupado = true;
    p.buscaParceiro = BuscaClientes;
    return p;
}

ParFiltro parCliente() {
    return codigoParceiro("Empresa", "Empresa inicial deve ser menor ou igual ao final.", "Empresa", "CLIENTE", BuscaClientes);
}

// Same hidden "T" pair as parTipoTransportadora, but on the boxes that parTranspNota declares.
ParFiltro parTipoTranspNota() {
    return parTipoOculto("txtTipoTranspInicial", "txtTipoTranspFinal", "T",
                         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoTranspInicial");
}

namespace {
// The hints of a pair whose lookup `consulta` the screen names.
ParFiltro comDicas(ParFiltro p, const QString& inicial, const QString& final, const char* consulta) {
    // The screen's lookup name is appended to the fixed start of each hint, e.g. "…F2 - Consulta "
    // + `consulta`.
    p.dicaInicial = inicial + u(consulta);
    p.dicaFinal = final + u(consulta);
    return p;
}
} // namespace

ParFiltro parTranspNota(const char* consulta) {
    // Only the lookup title is set here. No statement is given for F2.
    ParFiltro p = declaraPar("Transportadora", "txtCódigoTranspInicial", "txtCódigoTranspFinal", 5, Preenchimento::Zeros,
                             "00000", "99999", "Código de transportadora inicial deve ser menor ou igual a final.", true, "",
                             "", "TRANSPORTADORA");
    p.prefixo = QStringLiteral("txtTipoTranspInicial");
    p.tituloConsulta = QStringLiteral("Selecione uma Transportadora");
    return comDicas(p, QStringLiteral("Informe o código inicial da Transportadora. F2 - Consulta "),
                    QStringLiteral("Informe o código final da Transportadora. F2 - Consulta "), consulta);
}

ParFiltro parNotaSaida(const char* consulta) {
    // Ten digits padded with zeros. With no initial default, the range runs from blank to
    // "9999999999".
    ParFiltro p = declaraPar("Nº Nota Fiscal", "txtNFFInicial", "txtNFFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                             "Nota Fiscal inicial deve ser menor ou igual a final.", true, "", "", "NOTA FISCAL");
    p.tituloConsulta = u("Selecione um Nº de Nota Fiscal");
    return comDicas(p, u("Informe o Nº da Nota Fiscal Inicial. F2 - "), u("Informe o Nº da Nota Fiscal Final. F2 - "), consulta);
}

ParFiltro parRota() {
    ParFiltro p = declaraPar("Rota de Entrega", "txtRotaInicial", "txtRotaFinal", 10, Preenchimento::Brancos, "", "ZZZZZZZZZZ",
                             "Rota de Entrega inicial deve ser menor ou igual a final.", true,
                             "Informe o código da rota de entrega Inicial. F2 - Consulta Rota de entrega",
                             "Informe o código da rota de entrega Final. F2 - Consulta Rota de entrega", "ROTA DE ENTREGA");
    return comConsulta(p, "Selecione uma Rota de entrega", sqlConsultaRotas);
}

ParFiltro parNotaFiscal(const char* dicaInicial, const char* dicaFinal, const char* tituloConsulta) {
    // The hints and lookup title come from the caller. Like parNotaSaida, it sets no statement.
    ParFiltro p = declaraPar("Nº Nota Fiscal", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                             "Nota Fiscal inicial deve ser menor ou igual a final.", true, dicaInicial, dicaFinal, "NOTA FISCAL");
    p.tituloConsulta = u(tituloConsulta);
    return p;
}

ParFiltro parEmissao() {
    return parDatas("Emissão", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                    "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO");
}

// Returns a copy with only the box width changed.
ParFiltro comLargura(ParFiltro p, int larguraCaixa) {
    p.larguraCaixa = larguraCaixa;
    return p;
}

QString sqlConsultaUFs() {
    // The name column is a single blank, because only the state code is listed. DISTINCT removes
    // the repeats across the SUPAEMPR rows.
    return QStringLiteral(" SELECT DISTINCT AEMPR_ESTADO AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1 ");
}

QString sqlConsultaMunicipios() {
    // The city text itself serves as the code, with a blank name, one row per distinct city in
    // SUPAEMPR.
    return QStringLiteral(" SELECT DISTINCT AEMPR_CIDADE AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1 ");
}

} // namespace core
