/*
 * Holds the menu tree as two static tables and answers lookups over them. In the gated table each
 * item has a dotted caption and a code made of the same digits without dots ("1.5.3" gives "153"),
 * and each child names its parent by the parent's control name. The free table is built the same
 * way but with empty codes. itemMenu and ehSubmenu both walk the gated table first and the free
 * one after. codigoFuncao turns an item's code into the fixed-width key of the grant tables.
 */
#include "core/servicos/Menu.h"

#include <cstring>

namespace core {

// Built once, on the first call, as a function-local static. The returned reference therefore
// lives as long as the program, which is what lets itemMenu hand out pointers into it. In this
// table a parent item has an empty screen, and each child comes after the parent it names in pai.
const std::vector<ItemMenu>& itensMenuControlados() {
    // Trailing fields left out take the struct defaults: no behaviour flags and AcaoMenu::Tela.
    // Only item 2.7 empties the caller box (LimpaChamada), and only item 4 opens without a tick
    // (SemMarca). Item 4 is a top-level entry with its own screen, so it is an action and not a
    // menu.
    static const std::vector<ItemMenu> itens = {
        {"mnuTabVQ", "1-. &Tabelas", "1", "", "", true},
        {"mnuTabVQUtl", "1.1-. &Utilitários", "11", "", "mnuTabVQ", true},
        {"mnuTabVQFun", "1.1.1-. Funções", "111", "frmTabVQFun", "mnuTabVQUtl", false},
        {"mnuTabVQPer", "1.1.2-. Permissões a Funções", "112", "frmTabVQPer", "mnuTabVQUtl", false},
        {"mnuTabVQPerEmp", "1.1.3-. Permissões a Empresas", "113", "frmTabVQPerEmp", "mnuTabVQUtl", false},
        {"mnuTabVQConPer", "1.1.4-. Consulta Permissões a Funções", "114", "frmTabVQConPer", "mnuTabVQUtl", false},
        {"mnuConTabCon", "1.1.5-. Consulta conexões ativas", "115", "frmConTabCon", "mnuTabVQUtl", false},
        {"mnuTabVQImp", "1.2-. Param. Impressão", "12", "frmTabVQImp", "mnuTabVQ", false},
        {"mnuTabVQCB", "1.3-. Param. Impressão Código de Barras", "13", "frmTabVQCB", "mnuTabVQ", false},
        {"mnuTabVQPSt", "1.4-. Permissão para status de Documentos", "14", "frmTabVQPSt", "mnuTabVQ", false},
        {"mnuTabVQTransp", "1.5-. &Transportadoras", "15", "", "mnuTabVQ", true},
        {"mnuTabVQTDesp", "1.5.1-. Tipos de Despesas de frete", "151", "frmTabVQTDesp", "mnuTabVQTransp", false},
        {"mnuTabVQTRota", "1.5.2-. Transportadora x Rota de Entrega", "152", "frmTabVQTRota", "mnuTabVQTransp", false},
        {"mnuTabVQTCEP", "1.5.3-. Transportadora x CEP", "153", "frmTabVQTCEP", "mnuTabVQTransp", false},
        {"mnuTabVQTDest", "1.5.4-. Destinos para Transportadora", "154", "frmTabVQTDest", "mnuTabVQTransp", false},
        {"mnuTabVQTInfo", "1.5.5-. Informações para Transportadora", "155", "frmTabVQTInfo", "mnuTabVQTransp", false},
        {"mnuTabVQImpEmail", "1.6-. Parâmetros para anexos de Emails", "16", "frmTabVqImpEmail", "mnuTabVQ", false},
        {"mnuTabVQSto", "1.7-. Status de Ocorrência de Entrega de NFe", "17", "frmTabVQSto", "mnuTabVQ", false},
        {"mnuMovVQ", "2-. &Movimento", "2", "", "", true},
        {"mnuMovVqSepP", "2.1-. Separação de Pedidos de Vendas", "21", "frmMovVQSepP", "mnuMovVQ", false},
        {"mnuMovVqTR", "2.2-. Altera Transportadora", "22", "", "mnuMovVQ", true},
        {"mnuMovVqOeT", "2.2.1-. Altera Transportadora em OE", "221", "frmMovVQOeT", "mnuMovVqTR", false},
        {"mnuMovVqAxl", "2.2.2-. Altera Transportadora em NF-e", "222", "frmMovVQAxl", "mnuMovVqTR", false},
        {"mnuMovVqSepNF", "2.3-. Separação de NF-e", "23", "frmMovVQSepNf", "mnuMovVQ", false},
        {"mnuMovVqEtq", "2.4-. Imprime Etiquetas do Romaneio de NFF", "24", "frmMovVQEtq", "mnuMovVQ", false},
        {"mnuMovVqNfE", "2.5-. Saída da Nota Fiscal", "25", "frmMovVQNfE", "mnuMovVQ", false},
        {"mnuMovVqNft", "2.6-. Confirmação da entrega da Nota Fiscal", "26", "frmMovVQNft", "mnuMovVQ", false},
        {"mnuMovVqNftAco", "2.7-. Ocorrência da entrega da Nota Fiscal", "27", "frmMovVQNftAco", "mnuMovVQ", false, LimpaChamada},
        {"mnuMovVQFr", "2.8-. Despesas de Frete", "28", "", "mnuMovVQ", true},
        {"mnuMovVQFreteXML", "2.8.1-. Importação de Despesas de Frete da NF-e - Arquivos XML", "281", "frmMovVQFreteXML", "mnuMovVQFr", false},
        {"mnuMovVQFrD", "2.8.2-. Despesas de Frete da NF-e", "282", "frmMovVQFrD", "mnuMovVQFr", false},
        {"mnuMovVqNfEt", "2.9-. Envio de Notas Fiscais a Transportadora", "29", "frmMovVQNfEt", "mnuMovVQ", false},
        {"mnuConVQ", "3-. &Consultas", "3", "", "", true},
        {"mnuConVQP", "3.1-. Pedidos de Venda", "31", "", "mnuConVQ", true},
        {"mnuConVQPTr", "3.1.1-. Pedidos de Venda por Transportadora", "311", "frmConVQPtr", "mnuConVQP", false},
        {"mnuConVQPDp", "3.1.2-. Pedidos de Venda por Data de Entrega/Produto", "312", "frmConVQPdp", "mnuConVQP", false},
        {"mnuConVQPEs", "3.1.3-. Pedidos de Venda com disponibilidade no estoque", "313", "frmConVQPEs", "mnuConVQP", false},
        {"mnuConVQSepOE", "3.2-. Itens em Ordens de Empacotamento", "32", "frmConVQSepOE", "mnuConVQ", false},
        {"mnuConVQNP", "3.3-. &Notas Fiscais Pendentes de Expedição", "33", "", "mnuConVQ", true},
        {"mnuConVQNDp", "3.3.1-. Notas Fiscais Pendentes de Expedição", "331", "frmConVQNdp", "mnuConVQNP", false},
        {"mnuConVQSepN", "3.3.2-. Separação de NFF com Reserva de Material", "332", "frmConVQSepN", "mnuConVQNP", false},
        {"mnuConVQSepA", "3.3.3-. Separação de NFF Autorizadas", "333", "frmConVQSepA", "mnuConVQNP", false},
        {"mnuConVQRon", "3.3.4-. Resumo de Operações de Expedição por Nota Fiscal", "334", "frmConVQRon", "mnuConVQNP", false},
        {"mnuConVQRom", "3.4-. Romaneio de Carga de NFF por Transportadora", "34", "frmConVQRom", "mnuConVQ", false},
        {"mnuConVQNfE", "3.5-. Saída da Nota Fiscal", "35", "frmConVQNfE", "mnuConVQ", false},
        {"mnuConVQNft", "3.6-. Confirmação de Entrega de NF por Transportadora", "36", "frmConVQNft", "mnuConVQ", false},
        {"mnuConVQAtc", "3.7-. Performance do Atendimento a Cliente", "37", "frmConVQAtc", "mnuConVQ", false},
        {"mnuConVQNfP", "3.8-. Produtos/Lotes Expedidos", "38", "frmConVQNfP", "mnuConVQ", false},
        {"mnuConVQDF", "3.9-. &Despesas de Frete", "39", "", "mnuConVQ", true},
        {"mnuConVQNdf", "3.9.1-. Despesas de Frete de NF por CT-e", "391", "frmConVQNdf", "mnuConVQDF", false},
        {"mnuConVQNdft", "3.9.2-. Despesas de Frete por Transportadora", "392", "frmConVQNdft", "mnuConVQDF", false},
        {"mnuConVQNdfC", "3.9.3-. Despesas de Frete de CT-e por NF", "393", "frmConVQNdfC", "mnuConVQDF", false},
        {"mnuConVQFEst", "3.9.4-. Estatísticas de Despesas de Frete", "394", "frmConVQFEst", "mnuConVQDF", false},
        {"mnuMovVqVNf", "4-. Verifica Nota Fiscal", "4", "frmMovVQVNf", "", false, SemMarca},
    };
    return itens;
}

// Items outside the gate carry an empty code, so no grant key is built from them. An entry here
// without a screen either has a special action (Calculadora, Cascata, Ajuda, Volta, Sair) or is
// the parent of other entries (mnuEml, mnuJan, mnuAjuda). Only the Sobre entry opens modally.
const std::vector<ItemMenu>& itensMenuLivres() {
    // The 0 written in the flags position means no ComportamentoItem flag; it is written out only
    // so that the AcaoMenu value can follow it in the initializer.
    static const std::vector<ItemMenu> itens = {
        {"mnuCalculadora", "C&alculadora", "", "", "", false, 0, AcaoMenu::Calculadora},
        {"mnuEml", "&EMail", "", "", "", false},
        {"mnuMovEmlEn", "Novo", "", "frmMovEMLEn", "mnuEml", false},
        {"mnuConEMLGer", "Consulta", "", "frmConEMLGer", "mnuEml", false},
        {"mnuJan", "&Janela", "", "", "", false},
        {"mnuJanCas", "&Cascata", "", "", "mnuJan", false, 0, AcaoMenu::Cascata},
        {"mnuTabAmb", "Parâmetros de Telas", "", "frmTabAmb", "mnuJan", false},
        {"mnuAjuda", "&?", "", "", "", true},
        {"mnuAjudaAjuda", "Ajuda", "", "", "mnuAjuda", false, 0, AcaoMenu::Ajuda},
        {"mnuAjudaSobre", "Sobre", "", "frmSobre", "mnuAjuda", false, Modal},
        {"mnuGridConFun", "Consulta Funções", "", "frmGridConFun", "mnuAjuda", false},
        {"mnuVolta", "&Volta", "", "", "", false, 0, AcaoMenu::Volta},
        {"mnuSai", "&Sair", "", "", "", false, 0, AcaoMenu::Sair},
    };
    return itens;
}

// A linear search by exact, case-sensitive comparison of the control name. The pointer returned
// points into one of the static tables, so it stays valid after the call. For example, "mnuJanCas"
// is not in the gated table; it is found as the sixth free item.
const ItemMenu* itemMenu(const QString& controle) {
    // The braced list of the two table addresses lets one loop serve both tables, the gated one
    // first. A name present in both would therefore resolve to its gated entry.
    for (const auto* lista : {&itensMenuControlados(), &itensMenuLivres()})
        for (const ItemMenu& i : *lista)
            if (controle == QLatin1String(i.controle))
                return &i;
    return nullptr;
}

// An item counts as a submenu exactly when some entry in either table names it as its parent; the
// answer does not depend on the item's own screen field. For example, mnuMovVqTR is a submenu
// because items 2.2.1 and 2.2.2 point to it, while mnuMovVqVNf is not.
bool ehSubmenu(const ItemMenu& item) {
    for (const auto* lista : {&itensMenuControlados(), &itensMenuLivres()})
        for (const ItemMenu& i : *lista)
            if (std::strcmp(i.pai, item.controle) == 0)
                return true;
    return false;
}

// The code is padded on the right with blanks to 8 characters, and the truncate flag of
// leftJustified cuts anything longer to its first 8, so the key always has width 8. For example,
// "115" becomes "115" followed by five blanks.
QString codigoFuncao(const char* codigo) {
    return QString::fromLatin1(codigo).leftJustified(8, QLatin1Char(' '), true);
}

} // namespace core
