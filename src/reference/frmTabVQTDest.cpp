/*
 * Keeps TranspDestVQ, the origin–destination pairs a carrier serves. Each side is a state (UF) and
 * a municipality abbreviation, checked against GRLAUFED and GRLAMUNI. The single screen declares a
 * five-part key to the carrier base: carrier, origin UF and municipality, destination UF and
 * municipality. The base calls confereUF and confereMunicipio through the key's confere callbacks,
 * and the grid merges repeated origins and destinations. The range screen takes one fixed origin,
 * checked field by field with error flags, and a range of destination UF+municipality pairs. It
 * hands the base a Copia that draws the destinations from GRLAMUNI. Both screens share the lookup
 * queries and the padding helper.
 */
#include "reference/frmTabVQTDest.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace referencia {

// Shared by both screens' blank checks: the key parts here and the origin checks on the range
// screen.
const QString kMsgUFBranco = QStringLiteral("Código de Unidade de Federação inválido, deverá ser informado.");
const QString kMsgMunicipioBranco = QStringLiteral("Descrição Abreviada do Município inválida, deverá ser informada.");

namespace {

const QString kLegendaMunicipio = QStringLiteral("Descrição Abreviada do Municipio (Utilizada nos cadastros)");
const QString kTituloUF = QStringLiteral("Selecione uma UF");
const QString kTituloMunicipio = QStringLiteral("Selecione um Município");
// Full state list for F2, ordered by code.
const QString kListaUF =
    QStringLiteral("SELECT UNIDADE_FEDERACAO  as Codigo, DESCRICAO_UF as Nome FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");

TelaBase::Definicao definicaoDest() {
    return {QStringLiteral("frmTabVQTDest"), QStringLiteral("Destinos da Transportadora"),
            QStringLiteral("154"), 9720, 9600};
}

TelaBase::Definicao definicaoDestC() {
    return filhaSimples(QStringLiteral("frmTabVQTDestC"), QStringLiteral("Associar Destinos a Transportadora por faixa"),
                        8400, 4800);
}

// Runs TrocaApostrofos and then completaBrancos to the column's width. At fixed widths of 2 and
// 30, a joined UF+municipality compares state first and municipality second.
QString padronizado(QString t, int largura) {
    TrocaApostrofos(t);
    return completaBrancos(t, largura);
}

// The municipalities of the state in `uf`, as typed (through the quoting helper).
QString listaMunicipios(const QLineEdit* uf) {
    // Called when F2 is pressed, so it uses whatever the UF box holds at that moment.
    return QStringLiteral("SELECT MUNICIPIO as Codigo, DESC_MUNICIPIO as Nome FROM GRLAMUNI WHERE UNIDADE_FEDERACAO  = ") +
           literalTexto(uf->text()) + QStringLiteral(" ORDER BY 1 ");
}

// Bold red heading label used for "Origem" and "Destino".
QLabel* titulo(TelaBase& tela, const QString& texto, int x, int y) {
    QLabel* l = tela.rotulo(texto, x, y, 1500, 240);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    l->setPalette(p);
    return l;
}

// Back to the application's ButtonText colour.
void normal(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ButtonText));
    l->setPalette(p);
}

// On the range screen red marks an origin field that has passed its check.
void vermelho(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    l->setPalette(p);
}

} // namespace

// Looks the box text up as a width-2 literal and shows a message when the state is not found. Only
// a yes or no comes back.
bool confereUF(QLineEdit* uf) {
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ") +
                                                     literalTexto(uf->text(), 2) + QStringLiteral(" ORDER BY UNIDADE_FEDERACAO"));
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("Código de Unidade de Federação não cadastrado, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    return true;
}

// The UF is padded before the lookup, so a municipality is matched under the state typed on its
// own side.
bool confereMunicipio(const QLineEdit* uf, QLineEdit* municipio) {
    plat::Recordset rs = gBancoDados().openRecordset(
        QStringLiteral("SELECT * FROM GRLAMUNI  WHERE UNIDADE_FEDERACAO = ") + literalTexto(padronizado(uf->text(), 2), 2) +
        QStringLiteral("  AND  MUNICIPIO         = ") + literalTexto(municipio->text(), 30) +
        QStringLiteral(" ORDER BY UNIDADE_FEDERACAO, MUNICIPIO"));
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("Descrição Abreviada do Município não cadastrado, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    return true;
}

// --- One pair at a time ----------------------------------------------------------------

frmTabVQTDest::frmTabVQTDest() : FrameTransportadora(definicaoDest()) {
    colocaTransportadora(120, 120, QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa "));
    const QString dicaUF = QStringLiteral("Sigla da Unidade de Federação, F2 - Consulta UF, F3 - Consulta UF com Transportadora");
    const QString dicaMunicipio = QStringLiteral("Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada");
    // Pointers to the member pointers let the one loop below fill both sides' members.
    QLineEdit** ufs[2] = {&txtUFOrigem, &txtUFDestino};
    QLineEdit** municipios[2] = {&txtMunicipioOrigem, &txtMunicipioDestino};
    QLabel** rotulosUF[2] = {&lblUFOrigem, &lblUFDestino};
    QLabel** rotulosMunicipio[2] = {&lblMunicipioOrigem, &lblMunicipioDestino};
    const char* nomes[2][4] = {{"txtUFOrigem", "txtMunicipioOrigem", "lblUFOrigem", "lblMunicipioOrigem"},
                               {"txtUFDestino", "txtMunicipioDestino", "lblUFDestino", "lblMunicipioDestino"}};
    for (int lado = 0; lado < 2; ++lado) {
        // The origin side starts at 720 and the destination side at 1620, 900 below. Each side has
        // a heading, a UF box limited to 2 and a municipality box limited to 30, matching the key
        // widths.
        const int y = 720 + lado * 900;
        titulo(*this, lado == 0 ? QStringLiteral("Origem") : QStringLiteral("Destino"), 120, y);
        *rotulosUF[lado] = rotulo(QStringLiteral("UF"), 120, y + 240, 600, 240);
        (*rotulosUF[lado])->setObjectName(QString::fromLatin1(nomes[lado][2]));
        *ufs[lado] = caixa(nomes[lado][0], 120, y + 480, 500, 285, dicaUF, 2);
        *rotulosMunicipio[lado] = rotulo(kLegendaMunicipio, 840, y + 240, 5000, 240);
        (*rotulosMunicipio[lado])->setObjectName(QString::fromLatin1(nomes[lado][3]));
        *municipios[lado] = caixa(nomes[lado][1], 840, y + 480, 3600, 285, dicaMunicipio, 30);
    }
    // The observation sits below both sides.
    colocaObservacao(120, 2520, 8000);

    colocaBotoesEGrade(QStringLiteral("Destino"), 3180, 5400);

    // The check ignores the mode and only tests that the state exists.
    const auto parteUF = [](QLineEdit* uf, QLabel* rotulo, const char* coluna, int celula) {
        return ParteChave{.controle = uf, .rotulo = rotulo, .coluna = QString::fromLatin1(coluna), .largura = 2,
                          .mensagemBranco = kMsgUFBranco, .confere = [uf](const QString&) { return confereUF(uf); },
                          .celula = celula};
    };
    // The municipality is checked against the UF box of its own side.
    const auto parteMunicipio = [](QLineEdit* uf, QLineEdit* municipio, QLabel* rotulo, const char* coluna, int celula) {
        return ParteChave{.controle = municipio, .rotulo = rotulo, .coluna = QString::fromLatin1(coluna), .largura = 30,
                          .mensagemBranco = kMsgMunicipioBranco,
                          .confere = [uf, municipio](const QString&) { return confereMunicipio(uf, municipio); },
                          .celula = celula};
    };
    Declaracao d;
    d.tabela = QStringLiteral("TranspDestVQ");
    // celula 0 to 3 match grid columns 0 to 3, so a selected row fills the four boxes.
    d.chave = {parteTransportadora(),
               parteUF(txtUFOrigem, lblUFOrigem, "UF_ORI", 0),
               parteMunicipio(txtUFOrigem, txtMunicipioOrigem, lblMunicipioOrigem, "CIDADE_ORI", 1),
               parteUF(txtUFDestino, lblUFDestino, "UF_DEST", 2),
               parteMunicipio(txtUFDestino, txtMunicipioDestino, lblMunicipioDestino, "CIDADE_DEST", 3)};
    CampoDados obs = campoObservacao();
    // Cell 4 is the Observação column.
    obs.celula = 4;
    d.campos = {obs};
    // Builds a right-trimmed text column with two heading rows, the side above and the field
    // below.
    const auto texto = [](const char* origem, const char* titulo, const char* campo) {
        return ColunaGrade{.titulos = {QString::fromUtf8(origem), QString::fromUtf8(titulo)}, .medida = Medida::AparadoDireita,
                           .campo = QString::fromLatin1(campo)};
    };
    // The date column sorts through the hidden key in column 7.
    d.colunas = {
        texto("Origem", "UF", "UF_ORI"),
        texto("Origem", "Municipio", "CIDADE_ORI"),
        texto("Destino", "UF", "UF_DEST"),
        texto("Destino", "Municipio", "CIDADE_DEST"),
        texto("", "Observação", "OBSERVACAO"),
        texto("", "Ult. Atual.", "MATRATUAL"),
        {.titulos = {QString(), QString()}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 7, .tipoOrdem = plat::TipoOrdem::Numero,
         .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"), .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString(), QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum,
         .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
    };
    // The observation column stretches, and the grid has two heading rows.
    d.colunaEstica = 4;
    d.linhasCabecalho = 2;
    montaTransportadora(std::move(d), QStringLiteral("TranspDestVQ "));

    // The headings over two columns, and runs of one origin or destination
    // shown as one cell.
    grdconsulta->setMesclaRestrita(true);
    // Row 0 merges equal neighbouring headings, so "Origem" and "Destino" each span two columns.
    // Columns 0 to 3 merge equal cells down the rows.
    grdconsulta->setMesclaLinha(0, true);
    for (int c = 0; c < 4; ++c)
        grdconsulta->setMesclaColuna(c, true);

    // Both UF boxes list every state. Each municipality box lists the municipalities of the UF
    // typed on its own side.
    for (QLineEdit* uf : {txtUFOrigem, txtUFDestino})
        consultaCodigoF2(*this, uf, kTituloUF, kListaUF);
    consultaCodigoF2(*this, txtMunicipioOrigem, kTituloMunicipio, [this] { return listaMunicipios(txtUFOrigem); });
    consultaCodigoF2(*this, txtMunicipioDestino, kTituloMunicipio, [this] { return listaMunicipios(txtUFDestino); });
    const struct {
        QLineEdit* caixa;
        const char* uf;
        const char* cidade;
    } lados[] = {{txtUFOrigem, "UF_ORI", "CIDADE_ORI"}, {txtUFDestino, "UF_DEST", "CIDADE_DEST"}};
    for (const auto& l : lados) {
        const QString uf = QString::fromLatin1(l.uf);
        // F3 lists states used on this side in any TranspDestVQ row of any carrier, ordered by
        // description.
        consultaCodigoF3(*this, l.caixa, kTituloUF, [uf] {
            return QStringLiteral("SELECT UNIDADE_FEDERACAO  as Codigo, DESCRICAO_UF as Nome FROM GRLAUFED "
                                  " WHERE EXISTS (SELECT 1 FROM TranspDestVQ  WHERE ") +
                   uf + QStringLiteral(" = UNIDADE_FEDERACAO ) ORDER BY 2 ");
        });
    }
    const struct {
        QLineEdit* caixa;
        const char* uf;
        const char* cidade;
    } cidades[] = {{txtMunicipioOrigem, "UF_ORI", "CIDADE_ORI"}, {txtMunicipioDestino, "UF_DEST", "CIDADE_DEST"}};
    for (const auto& l : cidades) {
        const QString uf = QString::fromLatin1(l.uf), cidade = QString::fromLatin1(l.cidade);
        // F3 lists municipalities used on this side in any TranspDestVQ row, matched on both state
        // and municipality. The list is not limited to the UF in the box.
        consultaCodigoF3(*this, l.caixa, kTituloMunicipio, [uf, cidade] {
            return QStringLiteral("SELECT MUNICIPIO as Codigo, DESC_MUNICIPIO as Nome FROM GRLAMUNI "
                                  " WHERE EXISTS (SELECT 1 FROM TranspDestVQ  WHERE ") +
                   uf + QStringLiteral("     = UNIDADE_FEDERACAO   AND  ") + cidade + QStringLiteral(" = MUNICIPIO ) ORDER BY 2 ");
        });
    }
}

// Rows are ordered by origin state and municipality, so the merged cells group them.
QString frmTabVQTDest::sqlGrade() const {
    return QStringLiteral("SELECT UF_ORI AS UF_ORI, CIDADE_ORI AS CIDADE_ORI, UF_DEST AS UF_DEST, CIDADE_DEST AS CIDADE_DEST, "
                          "       OBSERVACAO AS OBSERVACAO, MATRATUAL AS MATRATUAL, DATAATUAL AS DATAATUAL "
                          " FROM TranspDestVQ "
                          " WHERE TranspDestVQ.TIPO_TRANSP = ") +
           literalTipo() + QStringLiteral("  AND  TranspDestVQ.TRANSP      = ") + literalCodigo() + QStringLiteral(" ORDER BY 1, 2 ");
}

// Gives a new range screen on each call.
core::FrameFaixa* frmTabVQTDest::criaFaixa() { return new frmTabVQTDestC; }

// --- The range screen ---------------------------------------------------------------

frmTabVQTDestC::frmTabVQTDestC() : FrameFaixa(definicaoDestC(), Modo::IncluiExclui) {
    // Only the origin labels are kept in members, since only they change colour. The destination
    // headings are plain labels.
    titulo(*this, QStringLiteral("Origem"), 120, 120);
    lblUFOrigem = rotulo(QStringLiteral("UF"), 1080, 120, 600, 240);
    lblUFOrigem->setObjectName(QStringLiteral("lblUFOrigem"));
    lblMunicipioOrigem = rotulo(kLegendaMunicipio, 1800, 120, 5000, 240);
    lblMunicipioOrigem->setObjectName(QStringLiteral("lblMunicipioOrigem"));
    txtUFOrigem = caixa("txtUFOrigem", 1080, 360, 500, 285, QStringLiteral("Sigla da Unidade de Federação, F2 - Consulta UF"), 2);
    txtMunicipioOrigem = caixa("txtMunicipioOrigem", 1800, 360, 3600, 285,
                               QStringLiteral("Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada"), 30);
    titulo(*this, QStringLiteral("Destino"), 120, 780);
    rotulo(QStringLiteral("UF"), 1080, 780, 600, 240);
    rotulo(kLegendaMunicipio, 1800, 780, 5000, 240);
    rotulo(QStringLiteral("Inicial"), 120, 1060, 900, 240);
    txtUFDestinoIni = caixa("txtUFDestinoIni", 1080, 1020, 500, 285,
                            QStringLiteral("Informe a UF destino inicial para a copia. F2 - Consulta UF."), 2);
    txtMunicipioDestinoIni =
        caixa("txtMunicipioDestinoIni", 1800, 1020, 3600, 285,
              QStringLiteral("Informe o Municipio destino inicial para a copia. F2 - Consulta Municipios na UF informada."), 30);
    rotulo(QStringLiteral("Final"), 120, 1420, 900, 240);
    txtUFDestinoFin = caixa("txtUFDestinoFin", 1080, 1380, 500, 285,
                            QStringLiteral("Informe a UF destino final para a copia. F2 - Consulta UF."), 2);
    txtMunicipioDestinoFin =
        caixa("txtMunicipioDestinoFin", 1800, 1380, 3600, 285,
              QStringLiteral("Informe o Municipio destino final para a copia. F2 - Consulta Municipios na UF informada."), 30);
    // Called before the buttons and carrier are placed, so the screen opens with an empty origin
    // and the default destination bounds.
    valoresIniciais();
    colocaBotoes(1080, 1900, 1000, 400, 1100, {Botao::Incluir, Botao::Excluir, Botao::Limpar, Botao::Fim});
    colocaTransportadora(120, 2500);
    lblComentario->setGeometry(twips(120), twips(4200), twips(8160), twips(240));

    // Enter on an origin box runs its check. The four destination boxes are chained by cadeiaFaixa
    // instead.
    aoEnter(txtUFOrigem, [this](const QString& modo) { return ValidaUFOrigem(modo); });
    aoEnter(txtMunicipioOrigem, [this](const QString& modo) { return ValidaMunicipioOrigem(modo); });
    cadeiaFaixa({txtUFDestinoIni, txtMunicipioDestinoIni, txtUFDestinoFin, txtMunicipioDestinoFin});
    for (QLineEdit* uf : {txtUFOrigem, txtUFDestinoIni, txtUFDestinoFin})
        consultaCodigoF2(*this, uf, kTituloUF, kListaUF);
    const std::pair<QLineEdit*, QLineEdit*> municipios[] = {
        {txtMunicipioOrigem, txtUFOrigem}, {txtMunicipioDestinoIni, txtUFDestinoIni}, {txtMunicipioDestinoFin, txtUFDestinoFin}};
    for (const auto& [municipio, uf] : municipios)
        consultaCodigoF2(*this, municipio, kTituloMunicipio, [uf] { return listaMunicipios(uf); });
    // The filter below needs focus events from the two origin boxes.
    txtUFOrigem->installEventFilter(this);
    txtMunicipioOrigem->installEventFilter(this);
}

// Focus coming back on window activation is ignored. Any other entry into the UF box resets both
// labels, and entry into the municipality box resets its own. A red label therefore means that
// field passed its check since it was last entered.
bool frmTabVQTDestC::eventFilter(QObject* o, QEvent* e) {
    // An origin box sends its label and the one after it back to normal.
    if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
        if (o == txtUFOrigem)
            normal(lblUFOrigem);
        if (o == txtUFOrigem || o == txtMunicipioOrigem)
            normal(lblMunicipioOrigem);
    }
    return FrameFaixa::eventFilter(o, e);
}

// erroUF_ is cleared first and set by the local recusa, so ValidaParametros can read the outcome
// afterwards. Focus moves on to the municipality only outside verify mode.
bool frmTabVQTDestC::ValidaUFOrigem(const QString& modo) {
    erroUF_ = false;
    const auto recusa = [this] {
        erroUF_ = true;
        activateWindow();
        txtUFOrigem->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (txtUFOrigem->text().trimmed().isEmpty()) {
        plat::MsgBox(kMsgUFBranco, plat::vbExclamation);
        return recusa();
    }
    // Padded before the lookup so the stored value and the text checked are the same width.
    txtUFOrigem->setText(padronizado(txtUFOrigem->text(), 2));
    if (!confereUF(txtUFOrigem))
        return recusa();
    vermelho(lblUFOrigem);
    if (modo != kModoVerifica)
        txtMunicipioOrigem->setFocus(Qt::OtherFocusReason);
    return true;
}

// Same steps as the UF check, with the municipality checked under the origin UF. On success focus
// moves to the initial destination UF.
bool frmTabVQTDestC::ValidaMunicipioOrigem(const QString& modo) {
    erroMunicipio_ = false;
    const auto recusa = [this] {
        erroMunicipio_ = true;
        activateWindow();
        txtMunicipioOrigem->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (txtMunicipioOrigem->text().trimmed().isEmpty()) {
        plat::MsgBox(kMsgMunicipioBranco, plat::vbExclamation);
        return recusa();
    }
    txtMunicipioOrigem->setText(padronizado(txtMunicipioOrigem->text(), 30));
    if (!confereMunicipio(txtUFOrigem, txtMunicipioOrigem))
        return recusa();
    vermelho(lblMunicipioOrigem);
    if (modo != kModoVerifica)
        txtUFDestinoIni->setFocus(Qt::OtherFocusReason);
    return true;
}

// With the initial boxes empty and the final ones set to "ZZ" and thirty Z's, the default range
// runs from padded blanks up to the Z-filled pair, taking every upper-case name.
void frmTabVQTDestC::valoresIniciais() {
    normal(lblUFOrigem);
    normal(lblMunicipioOrigem);
    for (QLineEdit* c : {txtUFOrigem, txtMunicipioOrigem, txtUFDestinoIni, txtMunicipioDestinoIni})
        c->clear();
    txtUFDestinoFin->setText(QStringLiteral("ZZ"));
    txtMunicipioDestinoFin->setText(QString(30, QLatin1Char('Z')));
}

// All four bounds are padded first, so the joined comparisons work field by field. The origin
// checks run in verify mode, so focus does not move, and their flags are read rather than their
// results. Initial "SP" with final "RJ" is refused at the UF test. "SP"+"SAO PAULO" against
// "SP"+"CAMPINAS" is refused at the joined test.
bool frmTabVQTDestC::ValidaParametros() {
    txtUFDestinoIni->setText(padronizado(txtUFDestinoIni->text(), 2));
    txtMunicipioDestinoIni->setText(padronizado(txtMunicipioDestinoIni->text(), 30));
    txtUFDestinoFin->setText(padronizado(txtUFDestinoFin->text(), 2));
    txtMunicipioDestinoFin->setText(padronizado(txtMunicipioDestinoFin->text(), 30));
    ValidaUFOrigem(kModoVerifica);
    if (erroUF_)
        return false;
    ValidaMunicipioOrigem(kModoVerifica);
    if (erroMunicipio_)
        return false;
    if (txtUFDestinoIni->text() > txtUFDestinoFin->text())
        return recusa(QStringLiteral("UF destino inicial deverá ser menor ou igual a final. Verifique e corrija."), txtUFDestinoFin);
    if (txtUFDestinoIni->text() + txtMunicipioDestinoIni->text() > txtUFDestinoFin->text() + txtMunicipioDestinoFin->text())
        return recusa(QStringLiteral("UF/Municipio destino inicial deverá ser menor ou igual a final. Verifique e corrija."),
                      txtUFDestinoFin);
    return true;
}

// The origin goes in as fixed literal values on each new row. Destinations come from GRLAMUNI rows
// whose UF joined to MUNICIPIO lies between the bounds, given as literals of width 32, the 2 + 30
// of the padded parts. The observation is an empty literal of width 80. fixas limits the matching
// existing rows to this origin.
core::FrameFaixa::Copia frmTabVQTDestC::copia() const {
    const QString ufOrigem = literalTexto(txtUFOrigem->text(), 2), municipioOrigem = literalTexto(txtMunicipioOrigem->text(), 30);
    return {.tabela = QStringLiteral("TranspDestVQ"),
            .origem = QStringLiteral("GRLAMUNI"),
            .chaveOrigem = sqlConcatena(QStringLiteral("UNIDADE_FEDERACAO"), QStringLiteral("MUNICIPIO")),
            .chaveTabela = sqlConcatena(QStringLiteral("TranspDestVQ.UF_DEST"), QStringLiteral("TranspDestVQ.CIDADE_DEST")),
            .inicial = literalTexto(txtUFDestinoIni->text() + txtMunicipioDestinoIni->text(), 32),
            .final_ = literalTexto(txtUFDestinoFin->text() + txtMunicipioDestinoFin->text(), 32),
            .colunas = ufOrigem + QStringLiteral(", ") + municipioOrigem + QStringLiteral(", UNIDADE_FEDERACAO, MUNICIPIO, ") +
                       literalTexto(QString(), 80),
            .mesmaLinha = QStringLiteral("TranspDestVQ.UF_DEST = UNIDADE_FEDERACAO  AND  TranspDestVQ.CIDADE_DEST = MUNICIPIO"),
            .fixas = QStringLiteral("TranspDestVQ.UF_ORI = ") + ufOrigem + QStringLiteral("  AND  TranspDestVQ.CIDADE_ORI = ") +
                     municipioOrigem};
}

} // namespace referencia
