/*
 * Builds the screen that sends each invoice's NF-e XML to its carrier. The left grid holds
 * candidate invoices from sqlCandidatos, and the right grid holds the invoices keyed in the
 * AuxEnvioENF table, from sqlSelecionados. MontaGrade refills either grid. Selecting inserts an
 * AuxEnvioENF row, and removing deletes it. cmdGeraEmail_Click checks the sender, then
 * enfileiraSelecao queues one message per selected row and deletes the invoice's AuxEnvioENF row
 * in the same transaction. The e-mail and print code read cells by index, so they depend on the
 * column order that colunasGrade and MontaGrade build.
 */
#include "delivery/frmMovVQNfEt.h"

#include "core/servicos/Texto.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/ParesConsulta.h"
#include "core/frames/SelecaoNotas.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Parceiros.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace entrega {

namespace {

using core::u;
using plat::Grade;

// Total of visible and hidden columns. MontaGrade writes cells 0 to 21 of each row from its textos
// list, so that list must reach this length.
constexpr int kColunas = 22;

// Starts from the shared invoice columns and puts the exit date at index 4, which moves every
// shared column from there on one place right. It then appends the item and weight columns, e-mail
// and attachment, and comOcultas completes the list to kColunas.
std::vector<core::ColunaGrade> colunasGrade() {
    std::vector<core::ColunaGrade> c = core::colunasNota(17);
    // Index 4 here and textos.insert(4, ...) in MontaGrade must stay equal, or headings and cells
    // drift apart.
    c.insert(c.begin() + 4, core::colunaDataNota(u("Saída"), 18));
    c[10].medida = core::Medida::AparadoDireita; // the client
    for (core::ColunaGrade& f : core::colunasItensPeso(19))
        c.push_back(f);
    c.push_back(core::coluna(u("Email"), plat::AlinhaEsquerdaCentro, core::Medida::AparadoDireita));
    c.push_back(core::coluna(u("Anexo"), plat::AlinhaEsquerdaCentro, core::Medida::AparadoDireita));
    return core::comOcultas(std::move(c), kColunas);
}

// The declared filters, in their order.
enum Par { kEmpresa, kUnidade, kEmissao, kSaida, kTipoTransportadora, kTransportadora, kNota };

// The invoice pair's F2 lookup runs this screen's sqlConsultaNotas, so it lists the same invoices
// the grid statements filter on ANFCD_DATA_AUTO.
std::vector<core::ParFiltro> filtrosDeclarados() {
    core::ParFiltro nota = core::parNotaFiscal("Informe o Nº da Nota Fiscal Inicial. F2 - Consulta Notas Fiscais",
                                               "Informe o Nº do da Nota Fiscal Final. F2 - Consulta Notas Fiscais",
                                               "Selecione um Nº de da Nota Fiscal");
    nota.sqlConsulta = [](const frmMovVQNfEt& t) { return t.sqlConsultaNotas(); };
    std::vector<core::ParFiltro> f = core::filtrosNotas({1200, 1250, 1400, 1400}, nota);
    // Inserting at kSaida (3) moves what filtrosNotas put at index 3 and after one place on, which
    // is the order the Par enum gives to carrier type, carrier and invoice.
    f.insert(f.begin() + kSaida, core::comLargura(core::parDatas("Saída", "txtSaidaInicial", "txtSaidaFinal",
                                                                 "Informe a data de saída inicial. F2 - Consulta Calendário.",
                                                                 "Informe a data de saída final. F2 - Consulta Calendário.", "SAÍDA"),
                                                  1250));
    return f;
}

// Description a VNDANFAN row must carry for its invoice to appear in either grid; juncoes compares
// it with width 55 given to literalTexto.
const QString kAnexoNFe = QStringLiteral("ARQUIVO DA NFE DE RETORNO");
// SUPAMAIL identification of the carrier address that receives the XML; juncoes passes it with
// width 20.
const QString kIdentificaNFe = QStringLiteral("NFE-ENVIO01");

} // namespace

// The legal name passes through core::aparaDireita, then " NF-e: " and the number are appended.
// left(kLarguraAssunto) cuts the whole subject, so a long name can cut into the number.
QString AssuntoEmailNFe(const QString& razaoEmpresa, const QString& nota) {
    return (core::aparaDireita(razaoEmpresa) + QStringLiteral(" NF-e: ") + nota).left(kLarguraAssunto);
}

// Seven lines joined by '\n', with no newline after the last. The body opens with an empty line
// and has another before the recipient line. Item count and weight are aligned to 17 by
// core::AlinhaDireita, and the weight line ends in a space.
QString CorpoEmailNFe(const DadosCorpoNFe& d) {
    return QStringList{QString(),
                       QStringLiteral("Enviando em anexo o xml da NF-e: ") + d.nota,
                       QString(),
                       QStringLiteral("Destinatario: ") + core::aparaDireita(d.destinatario) + QStringLiteral(" Município: ") +
                           core::aparaDireita(d.cidade) + QStringLiteral(" UF: ") + d.uf,
                       QStringLiteral("Data de Emissão: ") + d.emissao,
                       QStringLiteral("Nro. de Itens: ") + core::AlinhaDireita(d.itens, 17),
                       QStringLiteral("Peso Estimado: ") + core::AlinhaDireita(d.peso, 17) + QLatin1Char(' ')}
        .join(QLatin1Char('\n'));
}

// Lays out filters, grids and buttons, wires the actions, and reads the sender once for the life
// of the screen.
frmMovVQNfEt::frmMovVQNfEt()
    : FrameSelecao(definicaoTela("frmMovVQNfEt", QStringLiteral("Envio de Nota Fiscal para Transportadora"), "29"),
                   {.nadaASelecionar = core::kNadaASelecionarNotas, .consultaParaSemNada = true}) {
    colocaFiltros(filtrosDeclarados(), kMargem, {390, 630, 990, 100, 150});
    // Binds the two member pointers to the boxes created under the names that filtrosDeclarados
    // gave to parDatas.
    associaFiltros({{&txtSaidaInicial, "txtSaidaInicial"}, {&txtSaidaFinal, "txtSaidaFinal"}});
    colocaGrades(1580, core::kDicaCandidatasNotas,
                 u("Selecione a coluna para ordenação, duplo click para retirar da seleção. F2-Copia seleção"));

    // The print and e-mail buttons go after the shared selection buttons.
    colocaBotoes({.dicaTodos = "Incluir todas as Notas Fiscais na seleção",
                  .depois = {{&cmdImprimir, "cmdImprimir", "&Imprime Seleção", 1550, "Iniciar a impressão"},
                             {&cmdGeraEmail, "cmdGeraEmail", "&Envia Email", 1400, ""}},
                  .larguras = kBotoesLargos});
    ligaAcoes({cmdCancela, cmdImprimir, cmdGeraEmail});
    connect(cmdGeraEmail, &QPushButton::clicked, this, &frmMovVQNfEt::cmdGeraEmail_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQNfEt::cmdImprimir_Click);
    // A double-click on the heading removes nothing.
    aoDuploCliqueSelecao([this] { grdconsultaT_DblClick(); });

    // If reading the sender fails, a fatal error is shown and construction goes on. remetente_
    // stays default-constructed, and cmdGeraEmail_Click refuses to send while its e-mail is blank.
    try {
        remetente_ = LeRemetente();
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
    }
    // Filters are cleared before preparaNotas sets up the invoice boxes.
    limpaFiltros();
    // While an action runs or after a selection found nothing no box takes
    // the focus.
    preparaNotas();
}

// Adds the same ANFCD_DATA_AUTO condition that both grid statements use, so the lookup offers only
// invoices the grids can show.
QString frmMovVQNfEt::sqlConsultaNotas() const {
    return core::sqlConsultaNotas(*this, QStringLiteral(" AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' "));
}

// --- Queries -----------------------------------------------------------------------

namespace {

// SELECT list shared by both grids. The aliases DATA_SAIDA, EMAILTRANSP and ANEXONOTA are what
// MontaGrade reads by name, and agrupa must group by the same three columns.
QString colunasConsulta() {
    return QStringLiteral(" SELECT ") + core::kColunasNotaSql +
           QStringLiteral(", VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_SAIDA, SUPAMAIL.AMAIL_E_MAIL_WWW AS EMAILTRANSP, VNDANFAN.ANEXO_NFF AS ANEXONOTA") +
           core::kItensPesoSql;
}

// Joins, in the WHERE clause, the carrier address by the invoice's carrier type and code with
// access 'S', and the attachment by company, unit, note type and number. An invoice missing either
// one is absent from both grids. Grouping by address and attachment gives an invoice one row per
// distinct pair, and enfileiraSelecao relies on that.
QString juncoes() {
    return core::kClienteNotaSql + core::kItensNotaSql +
           QStringLiteral(" AND SUPAMAIL.AMAIL_TIPO = VNDANFCD.ANFCD_TIPO_TRANSP AND SUPAMAIL.AMAIL_CODIGO = VNDANFCD.ANFCD_TRANSP "
                          " AND SUPAMAIL.AMAIL_ACESSO = 'S' AND SUPAMAIL.AMAIL_IDENTIFICA = %1 "
                          " AND VNDANFAN.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFAN.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND VNDANFAN.FLAG_ENT_SAIDA_NFF = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFAN.NUMERO_NFF = VNDANFCD.ANFCD_NUM_NOTA "
                          " AND VNDANFAN.DESC_ANEXO_NFF = %2 ")
               .arg(core::literalTexto(kIdentificaNFe, 20), core::literalTexto(kAnexoNFe, 55)) +
           core::empresaPermitidaSql();
}

// Groups by the shared invoice columns plus the three extra ones, and sorts by the first three
// selected columns.
QString agrupa() {
    return core::kAgrupaNotaSql + QStringLiteral(", VNDANFCD.ANFCD_DATA_ENT_SAI, SUPAMAIL.AMAIL_E_MAIL_WWW, VNDANFAN.ANEXO_NFF ORDER BY 1, 2, 3 ");
}

} // namespace

// Candidates are invoices in the note, emission date, exit date and carrier ranges that have an
// address and an attachment. NOT EXISTS keeps any invoice already in AuxEnvioENF out of this grid,
// so an invoice is never on both sides at once.
QString frmMovVQNfEt::sqlCandidatos() const {
    QString sql = colunasConsulta() + QStringLiteral(" FROM VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + QStringLiteral(" AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    // The dates are the suite's text dates: no dialect literal.
    sql += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), kEmissao) +
           faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_ENT_SAI"), kSaida);
    sql += core::faixaTransportadoraSql(*this);
    sql += juncoes();
    sql += QStringLiteral(" AND NOT EXISTS (SELECT * FROM AuxEnvioENF WHERE AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                          " AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                          " AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) ");
    return sql + agrupa();
}

// Only the note range and the authorisation condition apply here, not the date or carrier ranges,
// so the right grid shows every selected invoice in the note range whatever the date boxes hold.
QString frmMovVQNfEt::sqlSelecionados() const {
    QString sql = colunasConsulta() + QStringLiteral(" FROM AuxEnvioENF, VNDANFLN, VNDANFCD, VNDANFAN, SUPAEMPR, SUPAMAIL, ENGAITCD, PERMISSAOVQ ");
    sql += core::faixaNotasSql(*this) + QStringLiteral(" AND VNDANFCD.ANFCD_DATA_AUTO <> '00000000' ");
    sql += QStringLiteral(" AND AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          " AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA ");
    sql += juncoes();
    return sql + agrupa();
}

// --- The two grids -----------------------------------------------------------------------

void frmMovVQNfEt::MontaGrade(bool selecao) {
    // Built once, on the first fill, and shared by both grids.
    static const std::vector<core::ColunaGrade> colunas = colunasGrade();
    // Partner names read during one fill are cached for the rest of that fill.
    core::ParceirosLidos parceiros;
    // After the insert at 4, the cells run as follows: 3 emission, 4 exit, 5–7 carrier, 8–10
    // client, 11 city, 12 state, 13 items, 14 weight, 15 e-mail and 16 attachment. Then come raw
    // emission, raw exit, the item and weight keys, and the address, up to 21. The e-mail and
    // print code read these indexes.
    const auto linha = [&](plat::Recordset& rs, core::PreencheGrade& p) {
        const core::NotaLida n = core::leNota(rs, parceiros);
        const double itens = core::ConverteValor(rs.field(QStringLiteral("NUMITENS")).toDouble());
        const double peso = core::ConverteValor(rs.field(QStringLiteral("PESOEST")).toDouble());
        const QString saida = rs.text(QStringLiteral("DATA_SAIDA"));
        QStringList textos = core::celulasNota(n);
        // The exit date is shown through dataBarras, and its raw text is kept again at index 18.
        textos.insert(4, core::dataBarras(saida));
        textos << core::formataNumero(itens, 0) << core::formataNumero(peso, 3) << rs.text(QStringLiteral("EMAILTRANSP"))
               << rs.text(QStringLiteral("ANEXONOTA")) << n.emissao << saida << core::chaveNumero(itens, 0) << core::chaveNumero(peso, 3)
               << n.endereco;
        const int r = p.novaLinha();
        for (int col = 0; col < kColunas; ++col)
            p.escreve(r, col, textos[col]);
    };
    // The selection grid grdconsultaT is filled from AuxEnvioENF, and the candidate grid from
    // sqlCandidatos.
    preencheGrade(selecao ? grdconsultaT : grdconsulta, colunas, selecao ? sqlSelecionados() : sqlCandidatos(), linha,
                  {.ultimaColuna = 16, .colunas = 16});
}

// --- Selecting and removing -----------------------------------------------------------------

QString frmMovVQNfEt::sqlSeleciona(const QString& empresa, const QString& unidade, const QString& nota) const {
    using core::literalExato;
    // Copies the key from VNDANFCD only for an outgoing ('S') invoice that is not yet in
    // AuxEnvioENF. If two stations select the same invoice, one row is inserted and the second
    // insert affects none.
    return QStringLiteral("INSERT INTO AuxEnvioENF SELECT VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, "
                          "VNDANFCD.ANFCD_NUM_NOTA FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 "
                          "AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_NUM_NOTA = %3 AND NOT EXISTS (SELECT * FROM AuxEnvioENF "
                          "WHERE AuxEnvioENF.EMPRESA = VNDANFCD.ANFCD_EMPRESA AND AuxEnvioENF.UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                          "AND AuxEnvioENF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND AuxEnvioENF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

namespace {

// Deletes one invoice's key. enfileiraSelecao reads the affected-row count to learn whether this
// station took the invoice.
QString sqlRetira(const QString& empresa, const QString& unidade, const QString& nota) {
    using core::literalExato;
    return QStringLiteral(" DELETE FROM AuxEnvioENF WHERE EMPRESA = %1 AND UNIDADE = %2 AND TIPO_NOTA = 'S' AND NUM_NOTA = %3")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

} // namespace

QStringList frmMovVQNfEt::SqlSelecionaLinha(int linha) {
    // Columns 0, 1 and 2 of the candidate grid are company, unit and invoice number.
    return {sqlSeleciona(grdconsulta->TextMatrix(linha, 0), grdconsulta->TextMatrix(linha, 1), grdconsulta->TextMatrix(linha, 2))};
}

// Builds one DELETE per selection row with a non-blank company, from row 1 on, so the heading row
// and empty rows are skipped.
QStringList frmMovVQNfEt::SqlCancelaSelecao() {
    QStringList comandos;
    for (int r = 1; r < grdconsultaT->Rows(); ++r)
        if (!grdconsultaT->TextMatrix(r, 0).trimmed().isEmpty())
            comandos << sqlRetira(grdconsultaT->TextMatrix(r, 0), grdconsultaT->TextMatrix(r, 1), grdconsultaT->TextMatrix(r, 2));
    return comandos;
}

void frmMovVQNfEt::grdconsultaT_DblClick() {
    const int linha = grdconsultaT->Row();
    // Only a data row with a company can be removed. Row 0 is the heading, and Row() can point
    // past the last row.
    if (linha < 1 || linha >= grdconsultaT->Rows() || grdconsultaT->TextMatrix(linha, 0).trimmed().isEmpty()) {
        plat::MsgBox(u("Não há NF a retirar da seleção."), plat::vbExclamation);
        return;
    }
    // A row locked by another station is told and the grids are rebuilt, as
    // for the other selection actions.
    gravaLinha(grdconsultaT, [this, linha] {
        // The lambda reads the row's cells when gravaLinha runs it, not when it is created.
        return QStringList{sqlRetira(grdconsultaT->TextMatrix(linha, 0), grdconsultaT->TextMatrix(linha, 1), grdconsultaT->TextMatrix(linha, 2))};
    });
}

// --- Queuing the e-mails ------------------------------------------------------------------------

void frmMovVQNfEt::cmdGeraEmail_Click() {
    // eu becomes null if the frame is deleted while ValidaParametros runs. The check stops before
    // remetente_ is touched.
    QPointer<frmMovVQNfEt> eu(this);
    // Shared by valida and recusada. A refusal for a missing sender has already shown its message
    // and leaves focus alone, while a refusal from ValidaParametros moves focus to cmdFim.
    bool semRemetente = false;
    executaAcao(*this, cmdConsultar,
                {.valida =
                     [&] {
                         if (!ValidaParametros() || !eu)
                             return false;
                         semRemetente = remetente_.email.trimmed().isEmpty();
                         if (semRemetente)
                             plat::MsgBox(u("Usuário não possui email cadastrado, verifique e corrija"), plat::vbOKOnly);
                         return !semRemetente;
                     },
                 .recusada =
                     [&] {
                         if (!semRemetente)
                             cmdFim->setFocus(Qt::OtherFocusReason);
                     },
                 .passo =
                     [this] {
                         // Grids and actions are disabled before queuing. On an error the fatal
                         // message is shown and the grids are not rebuilt. On success MontaGrades
                         // rebuilds them, so the sent invoices leave the selection.
                         grdconsulta->setEnabled(false);
                         grdconsultaT->setEnabled(false);
                         DesabilitaAcoes();
                         try {
                             enfileiraSelecao();
                         } catch (const std::exception& e) {
                             core::MostraErroFatal(e);
                             return false;
                         }
                         MontaGrades();
                         return true;
                     },
                 .foco = cmdFim});
}

void frmMovVQNfEt::enfileiraSelecao() {
    // Read once, so every message of this run carries the same moment.
    const QString momento = MomentoEnvio();
    // Another station may send the same selection at the same time: an
    // invoice's messages go out from the station that takes its selected
    // row, each message in one transaction with that taking. The invoices
    // this run took, and those another took first.
    QSet<QString> tomadas, deOutra;
    // Each company's and customer's legal name read once a run.
    QHash<QString, QString> empresas;
    core::ParceirosLidos clientes;
    // Row 0 is the heading, and rows with a blank company are skipped.
    for (int r = 1; r < grdconsultaT->Rows(); ++r) {
        const auto cel = [&](int c) { return grdconsultaT->TextMatrix(r, c); };
        if (cel(0).trimmed().isEmpty())
            continue;
        // Several rows of one invoice, one per address and attachment pair, share this key.
        const QString chave = cel(0) + QLatin1Char('|') + cel(1) + QLatin1Char('|') + cel(2);
        // Once another station has taken an invoice, its remaining rows are skipped too.
        if (deOutra.contains(chave))
            continue;
        MensagemSaida m;
        m.de = remetente_.email;
        m.deNome = remetente_.nome;
        // Column 15 is the carrier address and column 7 the carrier name the grid shows.
        m.para = cel(15);
        m.paraNome = cel(7);
        // Each company's legal name is read on first use and then taken from the empresas hash.
        const QString empresa =
            core::lidoUmaVez(empresas, cel(0), [&] { return core::BuscaNomeEmpresa(QStringLiteral("R"), cel(0)); });
        m.assunto = AssuntoEmailNFe(empresa, cel(2));
        // Client type and code come from columns 8 and 9. City, state, shown emission date, items
        // and weight come from columns 11, 12, 3, 13 and 14.
        m.mensagem = CorpoEmailNFe({cel(2), clientes.nome(cel(8), cel(9), QStringLiteral("R")), cel(11), cel(12), cel(3), cel(13), cel(14)});
        m.anexo1 = cel(16);
        // Only a committed message takes the invoice out of the selection: an
        // interrupted run leaves the rest selected.
        plat::Transacao t(core::gBancoDados());
        // Only an invoice's first row deletes its AuxEnvioENF key. Later rows of an invoice this
        // run already took find the key gone, so they queue their message without deleting.
        if (!tomadas.contains(chave)) {
            // Zero rows deleted means another station took the invoice first. continue leaves t's
            // scope without commit.
            if (core::gBancoDados().execute(sqlRetira(cel(0), cel(1), cel(2))) == 0) {
                deOutra.insert(chave);
                continue;
            }
            tomadas.insert(chave);
        }
        // If Enfileira or commit throws, the exception reaches cmdGeraEmail_Click with t
        // uncommitted. Messages committed for earlier rows stay.
        Enfileira(m, momento);
        t.commit();
    }
}

// --- The selection printout ------------------------------------------------------------------------

void frmMovVQNfEt::cmdImprimir_Click() {
    // A second click while a printout runs does nothing.
    if (imprimindo())
        return;
    // concluiImpressao is called only if the frame still exists after the report has run.
    QPointer<frmMovVQNfEt> eu(this);
    core::DefinicaoRelatorio d;
    d.legendaMenu = u("2.9-. Envio de Notas Fiscais a Transportadora");
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    d.cabecalho.titulo = QStringLiteral("NOTAS FISCAIS SELECIONADAS PARA ENVIO A TRANSPORTADORA");
    d.cabecalho.linhas = 12;
    d.cabecalho.titulosColunas = {
        {{1, QStringLiteral("EM")}, {4, QStringLiteral("UNIDADE")}, {13, QStringLiteral("NRO.NF")}, {24, u("EMISSÃO")}, {35, u("SAÍDA")},
         {46, QStringLiteral("TRANSPORTADORA")}, {77, QStringLiteral("EMAIL")}, {129, QStringLiteral("NRO. ITENS")},
         {143, QStringLiteral("PESO ESTIMADO")}},
        {{46, QStringLiteral("ANEXO DA NF-e")}},
        {{46, QStringLiteral("CLIENTE")}, {112, u("MUNICÍPIO")}, {143, QStringLiteral("UF")}},
    };
    // The listed buttons are the ones telaImpressao is given for the length of the printout.
    core::RelatorioFrame relatorio(std::move(d), telaImpressao({cmdGeraEmail, cmdImprimir, cmdCancela, cmdTodos, cmdConsultar}));
    relatorio.Executa([this](core::RelatorioFrame& r) {
        // Each filter's summary is taken by its Par index, which must match the order of
        // filtrosDeclarados.
        const auto resumo = [this](int par) { return filtros().resumo(size_t(par), true); };
        r.cabecalho().filtros = {{{1, resumo(kEmpresa)}, {25, resumo(kUnidade)}, {65, resumo(kEmissao)}, {112, resumo(kSaida)}},
                                 {{25, resumo(kTransportadora)}, {65, resumo(kNota)}}};
        setFocus(Qt::OtherFocusReason);
        // One three-line block per selection row, from row 1: carrier line, attachment line, then
        // client, city and state.
        for (int l = 1; l < grdconsultaT->Rows(); ++l)
            r.Passo([&] {
                const auto cel = [&](int c) { return grdconsultaT->TextMatrix(l, c); };
                r.ImprimeBloco({
                    {{1, cel(0)},
                     {4, cel(1)},
                     {13, cel(2)},
                     {24, cel(3)},
                     {35, cel(4)},
                     {46, cel(5) + QLatin1Char('-') + cel(6) + QStringLiteral(" - ") + cel(7)},
                     {77, cel(15)},
                     {128, core::AlinhaDireita(cel(13), 11)},
                     {141, core::AlinhaDireita(cel(14), 15)}},
                    {{46, cel(16)}},
                    {{46, cel(8) + QLatin1Char('-') + cel(9) + QStringLiteral(" - ") + cel(10)}, {112, cel(11)}, {143, cel(12)}},
                });
            });
    });
    // The frame may have been deleted during the report, and eu is null then.
    if (eu)
        concluiImpressao();
}

} // namespace entrega
