/*
 * Keeps one row per carrier holding a minimum and a maximum volume, weight and value plus an
 * observation, with the carrier as the only key. The constructor builds the six number boxes from
 * kNumeros, declares the table's fields and grid columns, and ties each box's Enter to
 * ValidaNumero, which reads, bounds, pair-checks and rewrites the typed figure. ValidaRegistro
 * pads the observation, then reruns the key check and all six number checks in check-only mode.
 * CarregaRegistro and limpaEntradas refill the boxes from a record or with zeros, and every part
 * indexes boxes and table rows by the same position i.
 */
#include "reference/frmTabVQTInfo.h"

#include "core/frames/ModCMDFoc.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;

namespace referencia {

const QString frmTabVQTInfo::kMsgValorInvalido = QStringLiteral("Valor inválido, verifique e corrija");

namespace {

TelaBase::Definicao definicaoInfo() {
    return {QStringLiteral("frmTabVQTInfo"), QStringLiteral("Informações da Transportadora"),
            QStringLiteral("155"), 12000, 9000};
}

// `casas` chooses both the zero text a box starts with and which SQL literal formatter its field
// uses.
struct Numero {
    const char* caixa;
    const char* legenda;
    const char* coluna;
    const char* apelido; // in the grid's read
    int casas;
    int largura;         // of the literal, thousands separators counted
};
// Volume, weight and value, each minimum before its maximum.
const Numero kNumeros[6] = {
    {"txtVolumeMinimo", "Volume Mínimo", "VOLUME_MINIMO", "VOLMIN", 3, 18},
    {"txtVolumeMaximo", "Volume Máximo", "VOLUME_MAXIMO", "VOLMAX", 3, 18},
    {"txtPesoMinimo", "Peso Mínimo", "PESO_MINIMO", "PESMIN", 3, 18},
    {"txtPesoMaximo", "Peso Máximo", "PESO_MAXIMO", "PESMAX", 3, 18},
    {"txtValorMinimo", "Valor Mínimo", "VALOR_MINIMO", "VALMIN", 2, 13},
    {"txtValorMaximo", "Valor Máximo", "VALOR_MAXIMO", "VALMAX", 2, 13},
};
// Indexed by pair, i / 2: box 1 (volume maximum) gives entry 0, box 3 gives 1, box 5 gives 2.
const char* const kParMaior[3] = {"Volume mínimo maior que Volume máximo, verifique e corrija",
                                  "Peso mínimo maior que Peso máximo, verifique e corrija",
                                  "Valor mínimo maior que Valor máximo, verifique e corrija"};
// Any figure above this is refused as invalid before it is formatted.
constexpr double kMaiorValor = 922337203685477.0;

// A number typed in the station's notation, read as the system reads it.
bool leNumero(const QString& texto, double* valor) {
    // On text numeroValido refuses, *valor is left as it was and the result is false.
    if (!numeroValido(texto))
        return false;
    *valor = numeroDe(ConverteNumero(texto));
    return true;
}

// Only 3 gives three decimals; every other count, 2 included, gets two.
QString zeros(int casas) { return casas == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"); }

// A stored figure, exact as the driver writes it, in the station's notation.
QString formatado(const plat::Recordset& rs, const char* campo, int casas, bool milhares) {
    QString t = formataNumero(rs.field(QString::fromLatin1(campo)).toDouble(), casas);
    // Without milhares every '.' is dropped from the formatted text; the hidden key columns use
    // that form, the visible columns and the boxes keep it.
    if (!milhares)
        t.remove(QLatin1Char('.'));
    return t;
}

} // namespace

frmTabVQTInfo::frmTabVQTInfo() : FrameTransportadora(definicaoInfo()) {
    colocaTransportadora(120, 120, QStringLiteral("Informe o código da Transportadora. F2- Consulta Empresa "));
    // The boxes are stored through these addresses in kNumeros order, so caixaNumero(i) and
    // kNumeros[i] always name the same box.
    QLineEdit** caixas[6] = {&txtVolumeMinimo, &txtVolumeMaximo, &txtPesoMinimo, &txtPesoMaximo, &txtValorMinimo, &txtValorMaximo};
    for (int i = 0; i < 6; ++i) {
        // Each pair takes a column with its minimum above its maximum: i = 3 (weight maximum)
        // gives x = 120 + 1 * 2520 = 2640 and y = 720 + 600 = 1320.
        const int x = 120 + (i / 2) * 2520, y = 720 + (i % 2) * 600;
        rotulo(QString::fromUtf8(kNumeros[i].legenda), x, y, 2300, 240);
        QLineEdit* c = caixa(kNumeros[i].caixa, x, y + 240, 2300, 285, QStringLiteral("Informe o valor."), 23);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The same zero text limpaEntradas restores.
        c->setText(zeros(kNumeros[i].casas));
        *caixas[i] = c;
    }
    colocaObservacao(120, 1920, 8000);

    colocaBotoes(8280, 450,
                 {{Botao::Incluir, 2040, 950, QStringLiteral("Incluir informações para Transportadora")},
                  {Botao::Excluir, 3060, 950, QStringLiteral("Excluir informaçoes da Transportadora")},
                  {Botao::Alterar, 4080, 950, QStringLiteral("Alterar parâmetros uma Transportadora")},
                  {Botao::Limpar, 5100, 950},
                  {Botao::Fim, 6120, 950},
                  {Botao::Anterior, 120, 950},
                  {Botao::Proximo, 1080, 950}});
    colocaGrade(120, 2580, 11700, 5400);
    lblComentario->setGeometry(twips(120), twips(8760) - 2, twips(11700), twips(240));

    Declaracao d;
    d.tabela = QStringLiteral("TranspInfoVQ");
    ParteChave transp = parteTransportadora();
    // The carrier part of the key is tied to grid cell 0, the TRANSP column declared first below.
    transp.celula = 0;
    d.chave = {transp};
    for (int i = 0; i < 6; ++i) {
        const Numero& n = kNumeros[i];
        QLineEdit* c = caixaNumero(i);
        // The literal is rebuilt from the box text at write time: formatted to the box's decimals,
        // then handed to the SQL formatter for three decimals (FormataNumeroSQL3_18) or two
        // (FormataNumeroSQL2_13). The lambda holds the box pointer and its own copy of the table
        // row.
        d.campos.push_back({.controle = c, .coluna = QString::fromLatin1(n.coluna), .literal = [c, n] {
                                const QString t = formataNumero(numeroDe(ConverteNumero(c->text())), n.casas);
                                return n.casas == 3 ? FormataNumeroSQL3_18(t) : FormataNumeroSQL2_13(t);
                            }});
    }
    d.campos.push_back(campoObservacao());

    // A visible, right-aligned figure sorted numerically and in reverse by column `chave`.
    // Counting from 0, the six chave() columns at the end sit at 12 to 17, matching the keys
    // passed below, just as the date sorts by its hidden key at 11.
    const auto numero = [](const char* titulo, const char* campo, int casas, int chave) {
        return ColunaGrade{.titulos = {QString::fromUtf8(titulo)}, .alinhamento = plat::AlinhaDireitaCentro, .chaveOrdem = chave,
                           .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso,
                           .valor = [campo, casas](const plat::Recordset& rs) { return formatado(rs, campo, casas, true); }};
    };
    // A hidden, unsorted column holding the figure without '.', the form the numeric sort keys
    // above read.
    const auto chave = [](const char* campo, int casas) {
        return ColunaGrade{.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum,
                           .valor = [campo, casas](const plat::Recordset& rs) { return formatado(rs, campo, casas, false); }};
    };
    d.colunas = {
        {.titulos = {QString()}, .campo = QStringLiteral("TRANSP")},
        {.titulos = {QStringLiteral("Transportadora")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("DESCTRANSP")},
        numero("Volume Mínimo", "VOLMIN", 3, 12),
        numero("Volume Máximo", "VOLMAX", 3, 13),
        numero("Peso Mínimo", "PESMIN", 3, 14),
        numero("Peso Máximo", "PESMAX", 3, 15),
        numero("Valor Mínimo", "VALMIN", 2, 16),
        numero("Valor Máximo", "VALMAX", 2, 17),
        {.titulos = {QStringLiteral("Observação")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("OBSERVACAO")},
        {.titulos = {QStringLiteral("Ult. Atual.")}, .medida = Medida::AparadoDireita, .campo = QStringLiteral("MATRATUAL")},
        {.titulos = {QString()}, .alinhamento = plat::AlinhaCentro, .chaveOrdem = 11, .tipoOrdem = plat::TipoOrdem::Numero,
         .sentido = SentidoOrdem::Inverso, .amostra = QStringLiteral("99/99/9999"), .valor = data(QStringLiteral("DATAATUAL"))},
        {.titulos = {QString()}, .oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = chaveDeData(QStringLiteral("DATAATUAL"))},
        chave("VOLMIN", 3),
        chave("VOLMAX", 3),
        chave("PESMIN", 3),
        chave("PESMAX", 3),
        chave("VALMIN", 2),
        chave("VALMAX", 2),
    };
    d.colunaEstica = -1;
    d.colunasFixas = 1;
    montaTransportadora(std::move(d), QString());

    // Capturing i by value ties each box's Enter to its own check.
    for (int i = 0; i < 6; ++i)
        aoEnter(caixaNumero(i), [this, i](const QString& modo) { return ValidaNumero(i, modo); });
}

// i must be 0 to 5, in kNumeros order.
QLineEdit* frmTabVQTInfo::caixaNumero(int i) const {
    QLineEdit* const caixas[6] = {txtVolumeMinimo, txtVolumeMaximo, txtPesoMinimo, txtPesoMaximo, txtValorMinimo, txtValorMaximo};
    return caixas[i];
}

bool frmTabVQTInfo::ValidaNumero(int i, const QString& modo) {
    const Numero& n = kNumeros[i];
    QLineEdit* c = caixaNumero(i);
    // Every refusal puts the focus on box i, so a pair error lands on the maximum, not on the
    // minimum it was compared with.
    const auto recusa = [&](const QString& mensagem) {
        plat::MsgBox(mensagem, plat::vbOKOnly);
        c->setFocus(Qt::OtherFocusReason);
        return false;
    };
    double valor = 0;
    // Unreadable text, negatives and figures above kMaiorValor are refused, in that order, with
    // the same message.
    if (!leNumero(c->text(), &valor) || valor < 0 || valor > kMaiorValor)
        return recusa(kMsgValorInvalido);
    const QString texto = formataNumero(valor, n.casas);
    // A figure its literal cannot hold is refused, never written cut.
    if (texto.size() > n.largura)
        return recusa(kMsgValorInvalido);
    // Odd i is a maximum, compared with the minimum box just before it. An unreadable minimum
    // skips the comparison; in ValidaRegistro the minimum's own check runs first and reports it.
    if (i % 2 == 1) {
        double minimo = 0;
        if (leNumero(caixaNumero(i - 1)->text(), &minimo) && minimo > valor)
            return recusa(QString::fromUtf8(kParMaior[i / 2]));
    }
    // The box keeps the normalized text from here on, in check-only mode as well.
    c->setText(texto);
    // The focus moves to the next box, or after the value maximum (i = 5) to the observation; in
    // check-only mode it stays.
    if (modo != kModoVerifica)
        (i < 5 ? caixaNumero(i + 1) : txtObservacao)->setFocus(Qt::OtherFocusReason);
    return true;
}

// The observation is normalized before any check: apostrophes become blanks and it is padded to
// 80.
bool frmTabVQTInfo::ValidaRegistro() {
    QString obs = txtObservacao->text();
    TrocaApostrofos(obs);
    txtObservacao->setText(completaBrancos(obs, 80));
    // Checks stop at the first failure, so only one message shows; the carrier comes first, then
    // the six figures in kNumeros order.
    if (!ValidaChave(0, kModoVerifica))
        return false;
    for (int i = 0; i < 6; ++i)
        if (!ValidaNumero(i, kModoVerifica))
            return false;
    return true;
}

// The figures are read under the table's own column names (VOLUME_MINIMO and the rest), not the
// grid's aliases, and shown with separators.
void frmTabVQTInfo::CarregaRegistro(plat::Recordset& rs) {
    FrameTransportadora::CarregaRegistro(rs);
    for (int i = 0; i < 6; ++i)
        caixaNumero(i)->setText(formatado(rs, kNumeros[i].coluna, kNumeros[i].casas, true));
}

void frmTabVQTInfo::limpaEntradas() {
    for (int i = 0; i < 6; ++i)
        caixaNumero(i)->setText(zeros(kNumeros[i].casas));
    txtObservacao->clear();
}

// Lists every carrier's row, not only the current carrier's, joined to its company by type and
// code and ordered by carrier; the aliases are the names the grid columns and formatado read.
QString frmTabVQTInfo::sqlGrade() const {
    return QStringLiteral("SELECT TranspInfoVQ.TRANSP         AS TRANSP, "
                          "       SUPAEMPR.AEMPR_RAZAO_SOCIAL AS DESCTRANSP, "
                          "       TranspInfoVQ.VOLUME_MINIMO  AS VOLMIN, "
                          "       TranspInfoVQ.VOLUME_MAXIMO  AS VOLMAX, "
                          "       TranspInfoVQ.PESO_MINIMO    AS PESMIN, "
                          "       TranspInfoVQ.PESO_MAXIMO    AS PESMAX, "
                          "       TranspInfoVQ.VALOR_MINIMO   AS VALMIN, "
                          "       TranspInfoVQ.VALOR_MAXIMO   AS VALMAX, "
                          "       TranspInfoVQ.OBSERVACAO     AS OBSERVACAO, "
                          "       TranspInfoVQ.MATRATUAL      AS MATRATUAL, "
                          "       TranspInfoVQ.DATAATUAL      AS DATAATUAL "
                          " FROM TranspInfoVQ, SUPAEMPR "
                          " WHERE TranspInfoVQ.TIPO_TRANSP = SUPAEMPR.AEMPR_TIPO "
                          "  AND  TranspInfoVQ.TRANSP      = SUPAEMPR.AEMPR_CODIGO "
                          " ORDER BY 1 ");
}

} // namespace referencia
