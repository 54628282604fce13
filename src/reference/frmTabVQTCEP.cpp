/*
 * Keeps TranspCEPVQ, the postal codes served by each carrier. One screen edits one pair at a time,
 * keyed by carrier type, carrier and an eight-digit code, and shows the code's address from the
 * CEP table. The range screen it creates adds or removes a carrier's codes between two bounds.
 * Free helpers read a masked box as bare digits, zero-fill them, and build the grid's UTF-8 cells
 * straight from record bytes. The single screen declares its key, fields and columns to the
 * carrier base and writes its own SQL for lookup, saving, navigation and the grid. The range
 * screen hands the base a Copia built from its two padded bounds once ValidaParametros has
 * normalised them.
 */
#include "reference/frmTabVQTCEP.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/JanelaSimples.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

using namespace core;

namespace referencia {

namespace {

// Screen definition handed to the FrameTransportadora base; its numbers go through as given.
TelaBase::Definicao definicaoCEP() {
    return {QStringLiteral("frmTabVQTCEP"), QStringLiteral("Transportadora x CEP"), QStringLiteral("153"), 9720, 9000};
}

// Definition of the range screen, built through filhaSimples like the other range screens.
TelaBase::Definicao definicaoCEPC() {
    return filhaSimples(QStringLiteral("frmTabVQTCEPC"), QStringLiteral("Associar CEP a Transportadora por faixa"),
                        7200, 3300);
}

// A field's bytes as read, without trailing blanks.
std::string_view lidoAparado(const plat::Recordset& rs, const QString& campo) {
    std::string_view t = rs.field(campo).bytes();
    // Stored padded to the column's size: blanks eight at a time first.
    while (t.size() >= 8 && std::memcmp(t.data() + t.size() - 8, "        ", 8) == 0)
        t.remove_suffix(8);
    // After the eight-blank runs, at most seven single blanks remain; a field of "SP" plus 38
    // blanks loses 32 in four steps and the last 6 one by one. Only spaces are removed here, not
    // tabs.
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// The code as the grid shows it, "01310-100", appended as UTF-8: straight
// from its bytes when they are ASCII (the grid writes one per row), else
// through the general routines, which give the same.
void cepDaGrade(const plat::Recordset& rs, std::string& destino) {
    const plat::Campo campo = rs.field(QStringLiteral("CEP"));
    std::string_view t = campo.bytes();
    // Blank here means a space or any of tab, line feed, vertical tab, form feed and carriage
    // return, trimmed from both ends.
    const auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!t.empty() && branco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && branco(t.back()))
        t.remove_suffix(1);
    // A single byte at or above 0x80 sends the field down the slower QString path.
    if (!std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        destino += FormataCep(CepOitoDigitos(campo.toString())).toStdString();
        return;
    }
    // Only the last eight characters are kept, zero-filled on the left: "1310100" has n = 7,
    // giving "01310100". Characters are copied as they are, with no digit test.
    char oito[8];
    const size_t n = std::min<size_t>(t.size(), 8);
    std::fill(oito, oito + 8 - n, '0');
    std::copy(t.end() - n, t.end(), oito + 8 - n);
    // The separator goes after the fifth character, so "01310100" becomes "01310-100".
    const char r[9] = {oito[0], oito[1], oito[2], oito[3], oito[4], '-', oito[5], oito[6], oito[7]};
    destino.append(r, 9);
}

// The address put together as read (the grid writes one per row).
void enderecoUtf8(const plat::Recordset& rs, std::string& t) {
    // Parts are joined in this order with the separators written whatever the parts hold, so an
    // empty complement still leaves ", , " between the street and the district.
    t += lidoAparado(rs, QStringLiteral("TipoLogr"));
    t += ' ';
    t += lidoAparado(rs, QStringLiteral("ENDERECO"));
    t += ", ";
    t += lidoAparado(rs, QStringLiteral("COMPLEMENTO"));
    t += ", ";
    t += lidoAparado(rs, QStringLiteral("Bairro"));
    t += ", ";
    t += lidoAparado(rs, QStringLiteral("CIDADE"));
    t += ", ";
    // The state is appended as read, without trimming.
    t += rs.field(QStringLiteral("UF")).bytes();
}

} // namespace

// Every postal-code box on both screens is made here, so all of them share the same size and mask.
QLineEdit* caixaCEP(TelaBase& tela, const char* nome, int x, int y, const QString& dica) {
    QLineEdit* c = tela.caixa(nome, x, y, 1100, 285, dica);
    // Nine positions: "9" accepts an ASCII digit, "-" is a literal, and the part after ";" makes
    // unfilled positions show as a space.
    c->setInputMask(QStringLiteral("99999-999; "));
    // What the box holds is kept as it stands when the box gets the focus.
    c->setProperty("mascarada", true);
    return c;
}

// Keeps only ASCII digits, so the separator and mask blanks drop out: "01310-100" gives "01310100"
// and an empty box gives "". The check against 128 also rejects digits from other scripts, which
// QChar::isDigit accepts.
QString digitosCEP(const QLineEdit* caixa) {
    QString d;
    for (QChar c : caixa->text())
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

QString oitoDigitos(const QString& digitos) {
    return digitos.isEmpty() ? QString() : CepOitoDigitos(digitos);
}

// --- One code at a time ---------------------------------------------------------------

frmTabVQTCEP::frmTabVQTCEP() : FrameTransportadora(definicaoCEP()) {
    // The box comes from caixaCEP, so it carries the postal-code mask and its hint mentions both
    // F2 and F3.
    colocaCodigo({QStringLiteral("CEP"), "lblCEP", 1200, "lblDescCEP", 1320, 8220},
                 [this](int x, int y) {
                     return caixaCEP(*this, "txtCEP", x, y,
                                     QStringLiteral("Informe o Código do CEP. F2 - Consulta CEP, F3 - Consulta CEP com Transportadora"));
                 },
                 lblCEP, txtCEP, lblDescCEP);

    Declaracao d;
    d.tabela = QStringLiteral("TranspCEPVQ");
    // The key is the carrier part followed by the code. tamanhoMaximo is 9 because the box also
    // holds the separator next to the eight digits. carrega is false because CarregaRegistro below
    // sets the box itself. celula 5 points at the hidden raw "CEP" column of the grid.
    d.chave = {parteTransportadora(),
               {.controle = txtCEP,
                .rotulo = lblCEP,
                .coluna = QStringLiteral("CEP"),
                .largura = 8,
                .tamanhoMaximo = 9,
                .carrega = false,
                // Only a number above zero is zero-filled; the check refuses the rest.
                .preenche =
                    [this](const QString&) {
                        const QString d = digitosCEP(txtCEP);
                        // For example, "01310-100" gives 1310100 and is filled to "01310100".
                        // "00000-000" and an empty box give 0, so the raw text goes back unchanged
                        // and confereCEP rejects it.
                        return d.toLongLong() > 0 ? oitoDigitos(d) : txtCEP->text();
                    },
                .alta = QStringLiteral("99999999"),
                .baixa = QStringLiteral("00000000"),
                .aceitaBranco = true,
                .confere = [this](const QString& modo) { return confereCEP(modo); },
                .celula = 5}};
    // celula 2 matches the Observação column, the third entry in d.colunas.
    CampoDados obs = campoObservacao();
    obs.celula = 2;
    d.campos = {obs};
    // One text for the date's two columns: a record remembers the fields of
    // the last few names by their texts' addresses, and the grid's computed
    // columns name eight fields a row.
    const QString dataAtual = QStringLiteral("DATAATUAL");
    // The formatted code in column 0 sorts through the hidden raw code in column 5. The date in
    // column 4 sorts through the hidden date key in column 6. Column 1 has no title and shows the
    // joined address.
    d.colunas = {
        {.titulos = {QStringLiteral("CEP")}, .chaveOrdem = 5, .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso,
         .valorUtf8 = cepDaGrade},
        {.titulos = {QString()}, .valorUtf8 = enderecoUtf8},
        {.titulos = {QStringLiteral("Observação")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("OBSERVACAO")},
        {.titulos = {QStringLiteral("Ult. Atual.")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("MATRATUAL")},
        {.titulos = {QString()}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 6, .tipoOrdem = plat::TipoOrdem::Numero,
         .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"), .valorUtf8 = dataUtf8(dataAtual)},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .campo = QStringLiteral("CEP")},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valorUtf8 = chaveDeDataUtf8(dataAtual)},
    };
    // The Observação column takes the spare width.
    d.colunaEstica = 2;
    // The declaration is moved into the base, so d is not used after this line.
    montaTransportadora(std::move(d), QStringLiteral("TranspCEPVQ "));

    // The search title goes into the shared gTituloConsulta before AbreBuscaCEP runs, and focus
    // then returns to the code box.
    aoF2(txtCEP, [this] {
        gTituloConsulta = QStringLiteral("Selecione um CEP");
        AbreBuscaCEP(this);
        txtCEP->setFocus(Qt::OtherFocusReason);
    });
    // Lists only codes that appear in TranspCEPVQ for any carrier, since the EXISTS has no carrier
    // filter. The state stands in as the name, and rows are ordered by it.
    consultaCodigoF3(*this, txtCEP, QStringLiteral("Selecione um CEP"), [] {
        return QStringLiteral("SELECT CEP as Codigo, UF as Nome FROM CEP "
                              " WHERE EXISTS (SELECT 1 FROM TranspCEPVQ "
                              " WHERE TranspCEPVQ.CEP = CEP.CEP ) "
                              "ORDER BY 2 ");
    });
}

// The address is built in a byte buffer reserved at 256 bytes and decoded from UTF-8 once at the
// end.
QString frmTabVQTCEP::textoEndereco(const plat::Recordset& rs) {
    std::string t;
    t.reserve(256);
    enderecoUtf8(rs, t);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// Only the box's digits reach the statements, unquoted.
QString frmTabVQTCEP::cep() const { return oitoDigitos(digitosCEP(txtCEP)); }

// The steps run in this order: digit test, grid reload (outside verify mode), then lookup in CEP.
// The grid is therefore reloaded even for a code that CEP then rejects. On success the address
// goes into lblDescCEP.
bool frmTabVQTCEP::confereCEP(const QString& modo) {
    if (digitosCEP(txtCEP).toLongLong() <= 0) {
        plat::MsgBox(QStringLiteral("Código inválido, deve ser numérico"), plat::vbExclamation);
        return false;
    }
    // Every Enter that passes the number test shows the carrier's codes again.
    if (modo != kModoVerifica)
        CarregaGrade();
    // cep() gives the zero-filled digits, placed in the statement without quotes.
    plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("SELECT * FROM CEP WHERE CEP =  ") + cep() + QLatin1Char(' '));
    if (rs.eof()) {
        plat::MsgBox(QStringLiteral("CEP não cadastrado, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    lblDescCEP->setText(textoEndereco(rs));
    return true;
}

// Finds the one row for this carrier type, carrier and code.
QString frmTabVQTCEP::sqlChave() const {
    return QStringLiteral("SELECT * FROM TranspCEPVQ  WHERE TIPO_TRANSP  = ") + literalTipo() +
           QStringLiteral("  AND  TRANSP       = ") + literalCodigo() + QStringLiteral("  AND  CEP          =  ") + cep() +
           QLatin1Char(' ');
}

// The base loads the other fields first; the code read from the record is trimmed and zero-filled,
// so a stored "1310100" shows as "01310-100" through the mask.
void frmTabVQTCEP::CarregaRegistro(plat::Recordset& rs) {
    FrameTransportadora::CarregaRegistro(rs);
    txtCEP->setText(oitoDigitos(rs.text(QStringLiteral("CEP")).trimmed()));
}

// Incluir stamps the current user and today's date along with the observation. Alterar changes
// only those three columns for the key. Excluir leaves the switch and ends in the DELETE.
QString frmTabVQTCEP::sqlGravacao(Acao acao) const {
    const QString chave = QStringLiteral(" WHERE TIPO_TRANSP = ") + literalTipo() + QStringLiteral("  AND  TRANSP      = ") +
                          literalCodigo() + QStringLiteral("  AND  CEP         =  ") + cep() + QLatin1Char(' ');
    switch (acao) {
    case Incluir:
        return QStringLiteral("INSERT INTO TranspCEPVQ ( TIPO_TRANSP, TRANSP,  CEP, OBSERVACAO, MATRATUAL, DATAATUAL)   VALUES ( ") +
               literalTipo() + QStringLiteral(",   ") + literalCodigo() + QStringLiteral(",    ") + cep() + QStringLiteral(",   ") +
               literalTexto(txtObservacao->text(), 80) + QStringLiteral(",   ") + literalUsuario() + QStringLiteral(",   ") +
               hojeSQL() + QStringLiteral(") ");
    case Alterar:
        return QStringLiteral("UPDATE TranspCEPVQ SET OBSERVACAO = ") + literalTexto(txtObservacao->text(), 80) +
               QStringLiteral(",           MATRATUAL  = ") + literalUsuario() + QStringLiteral(",           DATAATUAL  = ") +
               hojeSQL() + QLatin1Char(' ') + chave;
    case Excluir:
        break;
    }
    return QStringLiteral("DELETE FROM TranspCEPVQ ") + chave;
}

// With a two-part key, the carrier joined to the zero-filled code is compared with the key's two
// parts joined as a literal of width 13. Previous takes lower values in descending order, so the
// first row returned is the nearest. Next takes higher values in ascending order. Any other key
// size gives the first or last row of the carrier type.
QString frmTabVQTCEP::sqlNavegacao(bool anterior, const QStringList& chave) const {
    QString sql = QStringLiteral("SELECT * FROM TranspCEPVQ  WHERE TIPO_TRANSP = ") + literalTipo();
    // The code written as eight digits keeps the numeric order within a carrier.
    if (chave.size() == 2)
        sql += QStringLiteral("  AND ") + sqlConcatena(QStringLiteral("TRANSP"), sqlZerosEsquerda(QStringLiteral("CEP"), 8)) +
               (anterior ? QStringLiteral(" < ") : QStringLiteral(" > ")) + literalTexto(chave[0] + chave[1], 13);
    return sql + (anterior ? QStringLiteral(" ORDER BY TRANSP DESC, CEP DESC ") : QStringLiteral(" ORDER BY TRANSP, CEP "));
}

// The join with CEP brings in the address parts. A TranspCEPVQ row whose code has no CEP entry
// does not appear in the grid.
QString frmTabVQTCEP::sqlGrade() const {
    return QStringLiteral("SELECT TranspCEPVQ.CEP AS CEP, "
                          "       CEP.Endereco AS Endereco, "
                          "       CEP.TipoLogr AS TipoLogr, "
                          "       CEP.Complemento AS Complemento, "
                          "       CEP.Bairro AS Bairro, "
                          "       CEP.Cidade AS Cidade, "
                          "       CEP.UF AS UF, "
                          "       TranspCEPVQ.OBSERVACAO   AS OBSERVACAO, "
                          "       TranspCEPVQ.MATRATUAL    AS MATRATUAL, "
                          "       TranspCEPVQ.DATAATUAL    AS DATAATUAL "
                          " FROM TranspCEPVQ, CEP "
                          " WHERE TranspCEPVQ.TIPO_TRANSP = ") +
           literalTipo() + QStringLiteral("  AND  TranspCEPVQ.TRANSP      = ") + literalCodigo() +
           QStringLiteral("  AND  TranspCEPVQ.CEP = CEP.CEP "
                          " ORDER BY 1 ");
}

// Gives a new range screen on each call.
core::FrameFaixa* frmTabVQTCEP::criaFaixa() { return new frmTabVQTCEPC; }

// --- The range screen ---------------------------------------------------------------

frmTabVQTCEPC::frmTabVQTCEPC() : FrameFaixa(definicaoCEPC(), Modo::IncluiExclui) {
    // Both boxes come from caixaCEP, so they carry the same mask as the single screen.
    std::tie(txtCEPInicial, txtCEPFinal) = colocaFaixaCodigos(
        QStringLiteral("CEP"), {"txtCEPInicial", QStringLiteral("Informe o CEP inicial para a copia. F2 - Consulta CEP.")},
        {"txtCEPFinal", QStringLiteral("Informe o CEP final para a copia. F2 - Consulta CEP.")},
        [this](const char* nome, int x, int y, const QString& dica) { return caixaCEP(*this, nome, x, y, dica); });
    // Each lambda captures its own box, so F2 returns focus to the box it was pressed in.
    for (QLineEdit* caixa : {txtCEPInicial, txtCEPFinal})
        aoF2(caixa, [this, caixa] {
            gTituloConsulta = QStringLiteral("Selecione um CEP");
            AbreBuscaCEP(this);
            caixa->setFocus(Qt::OtherFocusReason);
        });
}

// With both boxes empty, inicial() and final() both give "00000000".
void frmTabVQTCEPC::valoresIniciais() {
    txtCEPInicial->clear();
    txtCEPFinal->clear();
}

// An empty box is code 0.
QString frmTabVQTCEPC::inicial() const { return (QStringLiteral("00000000") + digitosCEP(txtCEPInicial)).right(8); }
// A zero string is put in front and the last eight characters are kept: "1310100" becomes
// "01310100". More than eight digits keeps only the last eight.
QString frmTabVQTCEPC::final() const { return (QStringLiteral("00000000") + digitosCEP(txtCEPFinal)).right(8); }

// The padded values are written back into the boxes first. Equal-length digit strings then compare
// in numeric order, for example "01310100" < "20000000". A refusal puts focus on the final box.
bool frmTabVQTCEPC::ValidaParametros() {
    txtCEPInicial->setText(inicial());
    txtCEPFinal->setText(final());
    if (inicial() > final())
        return recusa(QStringLiteral("CEP inicial deverá ser menor ou igual a final. Verifique e corrija."), txtCEPFinal);
    return true;
}

// Builds SQL: trimmed Endereco, Bairro and Cidade plus the untrimmed UF, each joined by one blank,
// then the substring from position 1 for 80 characters.
QString frmTabVQTCEPC::expressaoObservacao() {
    const auto apara = [](const char* coluna) { return sqlAparaTexto(QString::fromLatin1(coluna)); };
    const QString branco = QStringLiteral("' '");
    QString e = apara("Endereco");
    for (const QString& parte : {apara("Bairro"), apara("Cidade"), QStringLiteral("UF")})
        e = sqlConcatena(sqlConcatena(e, branco), parte);
    return sqlSubstring(e, 1, 80);
}

// Describes the copy to the FrameFaixa base. The source is the CEP table keyed by CEP between the
// two eight-digit bounds, supplying the code and the observation expression. mesmaLinha pairs a
// TranspCEPVQ row with its CEP row.
core::FrameFaixa::Copia frmTabVQTCEPC::copia() const {
    return {.tabela = QStringLiteral("TranspCEPVQ"),
            .origem = QStringLiteral("CEP"),
            .chaveOrigem = QStringLiteral("CEP"),
            .chaveTabela = QStringLiteral("TranspCEPVQ.CEP"),
            .inicial = inicial(),
            .final_ = final(),
            .colunas = QStringLiteral("CEP, ") + expressaoObservacao(),
            .mesmaLinha = QStringLiteral("TranspCEPVQ.CEP = CEP.CEP")};
}

} // namespace referencia
