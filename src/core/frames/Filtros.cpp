/*
 * Implements the declared filter pairs of a screen. registra binds each pair's boxes, records
 * which pair owns each box, ties the F2 lookup or calendar to them and puts their defaults in.
 * valida first fills the text boxes to their widths through preenche, then checks each pair in
 * declaration order and stops at the first refusal, which shows a message and moves the focus.
 * faixa, faixaSql and faixaDataSql turn the validated boxes into compared values and SQL
 * fragments, with dates as YYYYMMDD, and resumo builds the printed summary. iniciais_ and finais_
 * are indexed by pair number, and limpa and valida index them directly, so every pair must be
 * registered first.
 */
#include "core/frames/Filtros.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModImpressao.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/Sql.h"
#include "platform/Dialogos.h"

#include <QDate>
#include <QLineEdit>

namespace core {

namespace {

const QString kDataInvalida = QStringLiteral("Data inválida, formato incorreto");

// A typed date read as the number it holds and laid out as "00/00/0000":
// "1012024" is the first of January 2024; anything but digits is no date.
QDate dataDosDigitos(const QString& digitos) {
    // Empty text or more than eight characters cannot be DDMMYYYY, so it is no date.
    if (digitos.isEmpty() || digitos.size() > 8)
        return QDate();
    for (QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QDate();
    // Left zeros restore a dropped leading day digit: "1012024" becomes "01012024", read as day
    // 01, month 01, year 2024. An impossible day or month, such as 31/02, gives a QDate that is
    // not valid.
    const QString v = digitos.rightJustified(8, QLatin1Char('0'));
    return QDate(v.mid(4, 4).toInt(), v.mid(2, 2).toInt(), v.left(2).toInt());
}

// Drops the mask's slashes and blanks, so "05/01/2024" becomes "05012024" and "5 /01/24" becomes
// "50124".
QString semMascara(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char(' '));
    return t;
}

QDate dataDigitada(const QString& texto) {
    QString v = semMascara(texto);
    // The year is completed on the bare digits before they are read as a date.
    CompletaAnoData(v);
    return dataDosDigitos(v);
}

// Shows the warning, brings the screen forward and focuses the refused box. It always returns
// false, so a check can return its result directly.
bool recusa(TelaBase& tela, const QString& mensagem, QLineEdit* foco) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    tela.setFocus(Qt::OtherFocusReason);
    foco->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace

// TrocaApostrofos works on valor in place, so apostrophes are replaced before any filling. A width
// of 0 or less leaves the rest as typed.
QString preenchido(const ParFiltro& p, QString valor) {
    TrocaApostrofos(valor);
    if (p.largura <= 0)
        return valor;
    switch (p.preenchimento) {
    case Preenchimento::Zeros:
        // The value is trimmed and padded on the left. Passing true truncates a longer value to
        // its first characters: with width 3, "12" gives "012" and "1234" gives "123".
        return valor.trimmed().rightJustified(p.largura, QLatin1Char('0'), true);
    case Preenchimento::ZerosFinais:
        valor = valor.trimmed();
        // ZerosFinais keeps the last characters instead: with width 3, "1234" gives "234" and "7"
        // gives "007".
        return valor.size() > p.largura ? valor.right(p.largura) : valor.rightJustified(p.largura, QLatin1Char('0'));
    case Preenchimento::Brancos:
        break;
    }
    // Brancos pads with blanks through completaBrancos.
    return completaBrancos(valor, p.largura);
}

// A blank box and a date that does not parse both give empty, so callers read either one as no
// bound.
QString digitosDeData(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return QString();
    const QDate d = dataDigitada(texto);
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString textoCaixa(const TelaBase& tela, const QString& nome) {
    const auto* c = tela.findChild<QLineEdit*>(nome);
    return c ? c->text() : QString();
}

// Both vectors grow together, so iniciais_ and finais_ keep the same length, with nullptr for
// pairs not yet registered.
void FiltrosDeclarados::registra(TelaBase& tela, size_t par, QLineEdit* inicial, QLineEdit* final) {
    if (iniciais_.size() <= par) {
        iniciais_.resize(par + 1, nullptr);
        finais_.resize(par + 1, nullptr);
    }
    iniciais_[par] = inicial;
    finais_[par] = final;
    const ParFiltro& p = pares_[par];
    const bool ehData = p.tipo == ParFiltro::Tipo::Data;
    for (QLineEdit* c : {inicial, final}) {
        if (!c)
            continue;
        // Each box that is given maps back to its pair, which is how parDe finds the pair of a
        // focused box.
        parDaCaixa_.insert(c, static_cast<int>(par));
        // Date boxes always get the calendar on F2. Text boxes get the code lookup only when both
        // a caption and a statement are declared, and the statement is asked for at each F2
        // through the captured pair index.
        if (ehData)
            calendarioF2(tela, c);
        else if (!p.tituloConsulta.isEmpty() && p.sqlConsulta)
            consultaCodigoF2(tela, c, p.tituloConsulta, [this, &tela, par] { return pares_[par].sqlConsulta(tela); });
    }
    if (p.buscaParceiro > 0)
        for (QLineEdit* c : {inicial, final})
            if (c)
                buscaParceiroF2(tela, {c}, p.buscaParceiro);
    // The initial box is used without a null check, so every pair needs one. Date boxes start
    // empty whatever defaults are declared.
    inicial->setText(ehData ? QString() : p.padraoInicial);
    if (final)
        final->setText(ehData ? QString() : p.padraoFinal);
}

// Initial boxes are searched before final ones, by objectName. An empty name matches nothing, so
// an unnamed box is never returned.
QLineEdit* FiltrosDeclarados::caixa(const QString& nome) const {
    if (nome.isEmpty())
        return nullptr;
    for (auto* lista : {&iniciais_, &finais_})
        for (QLineEdit* c : *lista)
            if (c && c->objectName() == nome)
                return c;
    return nullptr;
}

void FiltrosDeclarados::limpa() {
    for (size_t i = 0; i < pares_.size(); ++i) {
        const bool ehData = data(i);
        iniciais_[i]->setText(ehData ? QString() : pares_[i].padraoInicial);
        if (finais_[i])
            finais_[i]->setText(ehData ? QString() : pares_[i].padraoFinal);
    }
}

// Only text pairs without a screen check of their own are filled. setText runs only when the
// filled value differs from the box's text.
void FiltrosDeclarados::preenche() {
    for (size_t i = 0; i < pares_.size(); ++i) {
        const ParFiltro& p = pares_[i];
        if (p.tipo != ParFiltro::Tipo::Texto || p.valida)
            continue;
        for (QLineEdit* c : {iniciais_[i], finais_[i]}) {
            if (!c)
                continue;
            const QString v = preenchido(p, c->text());
            if (v != c->text())
                c->setText(v);
        }
    }
}

// A non-blank box is rewritten as DDMMYYYY digits, so the comparison below reads clean digits.
bool FiltrosDeclarados::validaData(TelaBase& tela, QLineEdit* caixa) {
    if (!caixa->text().trimmed().isEmpty()) {
        const QDate d = dataDigitada(caixa->text());
        if (!d.isValid())
            return recusa(tela, kDataInvalida, caixa);
        caixa->setText(d.toString(QStringLiteral("ddMMyyyy")));
    }
    const int par = parDe(caixa);
    // The order check runs only from a pair's final box and only when that box holds a date; a
    // blank bound means no limit.
    if (par < 0 || finais_[size_t(par)] != caixa || caixa->text().trimmed().isEmpty())
        return true;
    QLineEdit* inicial = iniciais_[size_t(par)];
    if (inicial->text().trimmed().isEmpty())
        return true;
    // The initial box is checked and normalised first, so a bad initial date is refused at its own
    // box instead of being compared.
    if (!validaData(tela, inicial))
        return false;
    // The dates are compared as QDates: an initial of 10/01/2024 against a final of 05/01/2024 is
    // refused with the pair's message, and the focus goes to the final box.
    if (dataDosDigitos(semMascara(inicial->text())) > dataDosDigitos(semMascara(caixa->text())))
        return recusa(tela, pares_[size_t(par)].mensagem, caixa);
    return true;
}

// A declared screen check replaces everything else for its pair, padding and comparison included.
bool FiltrosDeclarados::validaPar(TelaBase& tela, size_t par) {
    const ParFiltro& p = pares_[par];
    QLineEdit* ini = iniciais_[par];
    QLineEdit* fin = finais_[par];
    if (p.valida)
        return p.valida(tela);
    // The initial box is checked before the final one; && stops at the first refusal.
    if (p.tipo == ParFiltro::Tipo::Data)
        return validaData(tela, ini) && validaData(tela, fin);
    if (!fin)
        return true;
    QString a = ini->text();
    QString b = fin->text();
    // With a prefix, the named pair's values are put in front of this pair's. Type "A"/"B" with
    // codes "9"/"1" then compare "A9" against "B1" and pass.
    if (!p.prefixo.isEmpty()) {
        for (size_t i = 0; i < pares_.size(); ++i)
            if (pares_[i].inicial == p.prefixo && finais_[i]) {
                a.prepend(iniciais_[i]->text());
                b.prepend(finais_[i]->text());
            }
    }
    // This is a plain string comparison, so filling to width matters: "012" <= "100" holds, while
    // unfilled "12" would sort after "100".
    if (a <= b)
        return true;
    // The focus goes to the declared focoRecusa box, looked up among the pairs and then on the
    // screen, and otherwise to the pair's initial or final box.
    QLineEdit* foco = caixa(p.focoRecusa);
    if (!foco && !p.focoRecusa.isEmpty())
        foco = tela.findChild<QLineEdit*>(p.focoRecusa);
    if (!foco)
        foco = p.focoNoInicial ? ini : fin;
    return recusa(tela, p.mensagem, foco);
}

bool FiltrosDeclarados::valida(TelaBase& tela) {
    preenche();
    for (size_t i = 0; i < pares_.size(); ++i)
        if (!validaPar(tela, i))
            return false;
    return true;
}

// Date values are reordered from DDMMYYYY to YYYYMMDD so they sort as dates: "05012024" becomes
// "20240105". A missing box gives an empty value.
Faixa FiltrosDeclarados::faixa(size_t par) const {
    const ParFiltro& p = pares_[par];
    const auto valor = [&](QLineEdit* c) {
        if (!c)
            return QString();
        if (p.tipo == ParFiltro::Tipo::Texto)
            return preenchido(p, c->text());
        const QString d = digitosDeData(c->text());
        return d.isEmpty() ? d : d.mid(4, 4) + d.mid(2, 2) + d.left(2);
    };
    return {valor(iniciais_[par]), valor(finais_[par])};
}

// A pair without a width passes -1 to literalTexto for both bounds.
QString FiltrosDeclarados::faixaSql(const QString& coluna, size_t par) const {
    const int largura = pares_[par].largura > 0 ? pares_[par].largura : -1;
    const Faixa f = faixa(par);
    return coluna + QStringLiteral(" >= ") + literalTexto(f.inicial, largura) + QStringLiteral(" AND ") + coluna +
           QStringLiteral(" <= ") + literalTexto(f.final, largura);
}

// Each bound is added only when given, and each fragment starts with " AND ". A date pair with
// both boxes blank adds nothing to the statement.
QString FiltrosDeclarados::faixaDataSql(const QString& coluna, size_t par) const {
    QString r;
    const auto limite = [&](const QString& data, const char* operador) {
        if (!data.isEmpty())
            r += QStringLiteral(" AND ") + coluna + QLatin1String(operador) + literalTexto(data, 8);
    };
    const Faixa f = faixa(par);
    limite(f.inicial, " >= ");
    limite(f.final, " <= ");
    return r;
}

// Text pairs summarise the boxes' raw text. Date pairs are rebuilt from their digits as
// DD/MM/YYYY, or through DataMascaraDigitos when mascaraDigitos is set.
QString FiltrosDeclarados::resumo(size_t par, bool mascaraDigitos) const {
    const ParFiltro& p = pares_[par];
    QLineEdit* ini = iniciais_[par];
    QLineEdit* fin = finais_[par];
    if (p.tipo == ParFiltro::Tipo::Texto)
        return FiltroFaixa(p.resumo, ini->text(), fin->text());
    const auto formata = [mascaraDigitos](QLineEdit* c) {
        const QString d = digitosDeData(c->text());
        if (d.isEmpty())
            return QString();
        return mascaraDigitos ? DataMascaraDigitos(d)
                              : d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4);
    };
    return FiltroData(p.resumo, formata(ini), formata(fin));
}

} // namespace core
