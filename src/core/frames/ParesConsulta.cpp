#include "core/grade/Auxiliares.h"
#include "core/frames/ParesConsulta.h"

#include "core/dialogos/ConsultasF2.h"

namespace core {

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

ParFiltro parEmpresa() {
    ParFiltro p = declaraPar("Empresa", "txtEmpresaInicial", "txtEmpresaFinal", 2, Preenchimento::Brancos, "00", "99",
                             "Empresa inicial deve ser menor ou igual a final.", true,
                             "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.",
                             "Informe o código da empresa Final. F2 - Consulta códigos de Empresas.", "EMPRESA");
    p.recusaFocoOcupado = true;
    p.tituloConsulta = QStringLiteral("Selecione um código de Empresa");
    p.sqlConsulta = [](const TelaBase&) { return sqlConsultaEmpresas(); };
    return p;
}

ParFiltro parUnidade() {
    ParFiltro p = declaraPar("Unidade", "txtUnidadeInicial", "txtUnidadeFinal", 8, Preenchimento::Brancos, "", "ZZZZZZZZ",
                             "Unidade inicial deve ser menor ou igual a final.", true,
                             "Informe o código da Unidade Inicial. F2 - Consulta códigos de Unidades.",
                             "Informe o código da Unidade Final. F2 - Consulta códigos de Unidades.", "UNIDADE");
    p.recusaFocoOcupado = true;
    p.tituloConsulta = QStringLiteral("Selecione uma Unidade");
    p.sqlConsulta = [](const TelaBase& t) {
        return sqlConsultaUnidades(textoCaixa(t, QStringLiteral("txtEmpresaInicial")), textoCaixa(t, QStringLiteral("txtEmpresaFinal")));
    };
    return p;
}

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

ParFiltro parUF() {
    ParFiltro p = declaraPar("UF", "txtUFInicial", "txtUFFinal", 2, Preenchimento::Brancos, "", "ZZ",
                             "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                             "Informe o Código da UF inicial. F2 - Consulta UF.",
                             "Informe o código da UF Final. F2 - Consulta UF.", "UF");
    p.tituloConsulta = QStringLiteral("Selecione uma UF");
    p.sqlConsulta = [](const FrameConsulta&) { return sqlConsultaUFs(); };
    return p;
}

ParFiltro parMunicipio() {
    ParFiltro p = declaraPar("Município", "txtMunicipioInicial", "txtMunicipioFinal", 30, Preenchimento::Brancos, "",
                             "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
                             "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija", false,
                             "Informe o Código do Município inicial. F2 - Consulta Município.",
                             "Informe o Código do Município final. F2 - Consulta Município.", "MUNICÍPIO");
    p.tituloConsulta = QStringLiteral("Selecione um Município");
    p.sqlConsulta = [](const FrameConsulta&) { return sqlConsultaMunicipios(); };
    p.larguraCaixa = 3300;
    return p;
}

ParFiltro parTipoOculto(const char* inicial, const char* final, const char* padrao, const char* mensagem,
                        const char* focoRecusa) {
    ParFiltro p = declaraPar("", inicial, final, 1, Preenchimento::Brancos, padrao, padrao, mensagem, true, "", "", "");
    p.visivel = false;
    p.focoRecusa = u(focoRecusa);
    return p;
}

ParFiltro parTipoTransportadora() {
    return parTipoOculto("txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "T",
                         "Tipo de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial");
}

ParFiltro parTransportadora() {
    ParFiltro p = declaraPar("Transportadora", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", 5, Preenchimento::Zeros,
                             "00000", "99999", "Código de transportadora inicial deve ser menor ou igual a final.", true,
                             "Informe o código inicial da Transportadora. F2 - Consulta Empresas",
                             "Informe o código final da Transportadora. F2 - Consulta Empresas", "TRANSPORTADORA");
    p.prefixo = QStringLiteral("txtTipoEmpresaInicial");
    p.buscaParceiro = BuscaTransportadoras;
    return p;
}

ParFiltro parNotaFiscal(const char* dicaInicial, const char* dicaFinal, const char* tituloConsulta) {
    ParFiltro p = declaraPar("Nº Nota Fiscal", "txtNFInicial", "txtNFFinal", 10, Preenchimento::Zeros, "", "9999999999",
                             "Nota Fiscal inicial deve ser menor ou igual a final.", true, dicaInicial, dicaFinal, "NOTA FISCAL");
    p.tituloConsulta = u(tituloConsulta);
    return p;
}

ParFiltro parEmissao() {
    return parDatas("Emissão", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                    "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO");
}

ParFiltro comLargura(ParFiltro p, int larguraCaixa) {
    p.larguraCaixa = larguraCaixa;
    return p;
}

QString sqlConsultaUFs() {
    return QStringLiteral(" SELECT DISTINCT AEMPR_ESTADO AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1 ");
}

QString sqlConsultaMunicipios() {
    return QStringLiteral(" SELECT DISTINCT AEMPR_CIDADE AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1 ");
}

} // namespace core
