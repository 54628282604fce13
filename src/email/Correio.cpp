/*
 * Turns the e-mail screens' input into text, with no state of its own. Compose boxes are padded,
 * checked and made into an outbox row. The query filters are checked and built into a UNION ALL of
 * SELECTs over GRLAEVML. The hidden key cells of a chosen row rebuild the WHERE that reads that
 * message's body. Grid rows become printed lines, placed under headings at the same columns (4,
 * 12, 75 and 138). Callers set the order: VerificaHora on each hour before VerificaOrdemHoras, and
 * PreparaComposicao before MensagemComposta.
 */
#include "email/Correio.h"

#include "core/frames/FrameConsulta.h"
#include "core/servicos/Maiusculas.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"

namespace correio {

using namespace core;
using entrega::kLarguraAnexo;
using entrega::kLarguraAssunto;
using entrega::kLarguraCopia;
using entrega::kLarguraDe;
using entrega::kLarguraDocumento;
using entrega::kLarguraMensagem;
using entrega::kLarguraPara;
using entrega::kLarguraParaNome;

namespace {

QString semApostrofos(QString t) { return TrocaApostrofos(t); }

// Apostrophes are replaced before padding, so the width applies to the replaced text; the result
// always has exactly `largura` characters.
QString preparado(const QString& t, int largura) { return completaBrancos(semApostrofos(t), largura); }

// Blank means empty after trimming, so a box that PreparaComposicao padded to a full width of
// spaces still counts as blank in every check here.
bool branco(const QString& t) { return t.trimmed().isEmpty(); }

} // namespace

// --- Compose ------------------------------------------------------------------------

void PreparaComposicao(Composicao& c) {
    c.para = preparado(c.para, kLarguraPara);
    c.cc = preparado(c.cc, kLarguraCopia);
    c.cco = preparado(c.cco, kLarguraCopia);
    c.assunto = preparado(c.assunto, kLarguraAssunto);
    c.mensagem = preparado(c.mensagem, kLarguraMensagem);
    c.anexo1 = preparado(c.anexo1, kLarguraAnexo);
    c.anexo2 = preparado(c.anexo2, kLarguraAnexo);
}

Recusa VerificaComposicao(const Composicao& c) {
    // Any one of To, Cc or Bcc is enough; the refusal comes only when all three are blank, and it
    // is reported before the subject is looked at.
    if (branco(c.para) && branco(c.cc) && branco(c.cco))
        return Recusa::Enderecos;
    if (branco(c.assunto))
        return Recusa::Assunto;
    if (branco(c.mensagem))
        return Recusa::Mensagem;
    return Recusa::Nenhuma;
}

QString MensagemRecusa(Recusa r) {
    switch (r) {
    case Recusa::Enderecos:
        return QStringLiteral("E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)");
    case Recusa::Assunto: return QStringLiteral("Assunto inválido.");
    case Recusa::Mensagem: return QStringLiteral("Mensagem inválida");
    case Recusa::Nenhuma: break;
    }
    return QString();
}

QString CopiaComRemetente(const QString& cc, const QString& remetente) {
    const QString c = cc.trimmed();
    // Both sides are trimmed before joining, e.g. cc "a@x  " and sender " b@y" give "a@x;b@y"; an
    // empty cc gives just "b@y".
    return c.isEmpty() ? remetente.trimmed() : c + QLatin1Char(';') + remetente.trimmed();
}

entrega::MensagemSaida MensagemComposta(const Composicao& c, const entrega::Remetente& remetente) {
    entrega::MensagemSaida m;
    m.de = remetente.email;
    m.deNome = remetente.nome;
    m.para = c.para;
    // The recipient name, document and number are not typed on the compose screen, so they go out
    // as spaces of their column widths rather than empty.
    m.paraNome = QString(kLarguraParaNome, QLatin1Char(' '));
    m.copiaEsc = c.cco;
    m.copia = c.cc;
    m.assunto = c.assunto;
    m.mensagem = c.mensagem;
    // Each backslash of a path is doubled once, by the path literal, on the
    // servers where it escapes.
    m.anexo1 = c.anexo1;
    m.anexo2 = c.anexo2;
    // Document and number share the document width.
    m.documento = QString(kLarguraDocumento, QLatin1Char(' '));
    m.numero = QString(kLarguraDocumento, QLatin1Char(' '));
    return m;
}

// The trimmed path is wrapped in double quotes, so " /tmp/a b.txt " is kept as "/tmp/a b.txt"
// including the quotes, as one value despite its space.
QString AnexoEscolhido(const QString& caminho) { return QLatin1Char('"') + caminho.trimmed() + QLatin1Char('"'); }

QString AcrescentaEndereco(const QString& lista, const QString& endereco) {
    const QString e = endereco.trimmed();
    if (branco(lista))
        return e;
    // Only the new address is trimmed; the list is kept as it stands, e.g. "a@x" plus " b@y "
    // gives "a@x;b@y".
    return lista + QLatin1Char(';') + e;
}

QString SqlCatalogo() {
    return QStringLiteral("SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_EMAIL <> ") + literalTexto(QString(), kLarguraDe);
}

// --- The query ----------------------------------------------------------------------

namespace {

bool soDigitos(const QString& t) {
    // An empty text is not a number here, and any character outside ASCII 0 to 9 fails, so both ""
    // and "09a0" return false.
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

ErroHora VerificaHora(QString& hora, const QString& data) {
    // A blank hour needs nothing and is left untouched, even when its date is blank.
    if (branco(hora))
        return ErroHora::Nenhum;
    if (branco(data))
        return ErroHora::SemData;
    QString h = hora.trimmed();
    // Short hours are zero-filled on the left: "930" becomes "0930" and "5" becomes "0005"; five
    // or more characters are refused below.
    if (h.size() < 4)
        h = QString(4 - h.size(), QLatin1Char('0')) + h;
    // Hours above 23 or minutes above 59 are refused, e.g. "2400" and "1260".
    if (h.size() != 4 || !soDigitos(h) || h.left(2).toInt() > 23 || h.mid(2).toInt() > 59)
        return ErroHora::Invalida;
    // The completed form is written back only on success, so a refused hour keeps its typed text.
    hora = h;
    return ErroHora::Nenhum;
}

ErroHora VerificaOrdemHoras(const QString& horaInicio, const QString& dataInicio, const QString& horaFinal,
                            const QString& dataFinal) {
    // The order is checked only when both hours and the initial date are given and both dates are
    // the same text; on different days any hours are accepted.
    if (branco(horaInicio) || branco(horaFinal) || branco(dataInicio) || dataInicio != dataFinal)
        return ErroHora::Nenhum;
    const auto quatro = [](const QString& h) { return QString(std::max<qsizetype>(0, 4 - h.size()), QLatin1Char('0')) + h; };
    // Four-digit zero-filled strings compare as text in numeric order: start "1030" and end "930"
    // give "0930" < "1030", so InicialMaior.
    return quatro(horaFinal) < quatro(horaInicio) ? ErroHora::InicialMaior : ErroHora::Nenhum;
}

QString MensagemHora(ErroHora e) {
    switch (e) {
    case ErroHora::SemData:
        return QStringLiteral("Para informar a hora deverá ser informada a data. Corrija e tente novamente.");
    case ErroHora::Invalida: return QStringLiteral("Hora inválida. Corrija e tente novamente.");
    case ErroHora::InicialMaior: return QStringLiteral("Hora inicial maior que hora final. Corrija e tente novamente.");
    case ErroHora::Nenhum: break;
    }
    return QString();
}

QString FormatoGrade(bool enviadas, bool recebidas) {
    // Both kinds share columns with slashed headings; with neither kind ticked the sent layout is
    // used.
    if (enviadas && recebidas)
        return QStringLiteral("<|<De/Para|<Assunto|^Enviado/Recebido em|<Documento|<Número|<Copia Oculta/Para|<Copia|<Anexo|<Anexo");
    if (recebidas)
        return QStringLiteral("<|<De|<Assunto|^Recebido em|<Documento|<Número|<Para|<Copia|<Anexo|<Anexo");
    return QStringLiteral("<|<Para|<Assunto|^Enviado em|<Documento|<Número|<Copia Oculta|<Copia|<Anexo|<Anexo");
}

QString SqlEmailUsuario() {
    return QStringLiteral("SELECT AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ") + literalUsuario() +
           QStringLiteral(" ORDER BY AMATR_MATRICULA ");
}

namespace {

// The moment bounds on a date-time column: to the minute with an hour, the
// whole day without one.
QString limites(const FiltrosEmail& f, const QString& coluna) {
    QString s;
    const auto limite = [&](const char* operador, const QString& momento) {
        // Each bound adds one AND on the given column, with the moment written in the DDMMYYYY
        // order of the filters and completed to seconds.
        s += QStringLiteral(" AND ") + coluna + QLatin1String(operador) + FormataDataHoraSQL(momento);
    };
    const bool ini = !branco(f.inicial), fin = !branco(f.final);
    const bool hIni = !branco(f.horaInicio), hFin = !branco(f.horaFinal);
    // With an hour, the lower bound starts at second 00 of that minute, e.g. "1430" gives
    // DDMMYYYY143000.
    if (ini && hIni)
        limite(" >= ", f.inicial + f.horaInicio + QStringLiteral("00"));
    // The upper bound with an hour runs to second 59, so "1745" still takes messages from the
    // whole of that minute.
    if (fin && hFin)
        limite(" <= ", f.final + f.horaFinal + QStringLiteral("59"));
    // Without an hour, a bound covers the whole day, from 000000 to 235959. Each bound is added
    // once at most, because its two cases exclude each other.
    if (ini && !hIni)
        limite(" >= ", f.inicial + QStringLiteral("000000"));
    if (fin && !hFin)
        limite(" <= ", f.final + QStringLiteral("235959"));
    return s;
}

// A typed pattern as typed, in the capitals the server compares with.
QString padrao(const QString& p) { return literalLike(maiusculasDoServidor(p)); }

QString como(const QString& coluna, const QString& p) { return sqlColunaParaPadrao(coluna) + QStringLiteral(" LIKE ") + padrao(p); }

QString assuntoECorpo(const FiltrosEmail& f) {
    QString s;
    if (!branco(f.assunto))
        s += QStringLiteral(" AND ") + como(QStringLiteral("ASSUNTO"), f.assunto);
    if (!branco(f.mensagem))
        s += QStringLiteral(" AND ") + como(QStringLiteral("MENSAGEM"), f.mensagem);
    return s;
}

// A union's columns take their declared sizes from its first select, and the
// reader sizes its buffers by them: chave1 holds the sender (50) in a sent
// row but the Bcc (250) in a received one, so it is an expression, which the
// driver declares at its wider default, instead of the bare 50-character
// column. The texts are the same.
const char* const kCamposEnviadas =
    "SELECT 'EN' AS PARAM, PARA AS PARAM1, ASSUNTO AS ASSUNTO, %1 AS DATA, DOCUMENTO AS DOCUMENTO, NUMERO AS NUMERO, "
    "COPIAESC AS PARAM2, COPIA AS COPIA, ANEXO1 AS ANEXO1, ANEXO2 AS ANEXO2, CAST(DE AS VARCHAR(250)) AS chave1, DENOME AS chave2, "
    "PARANOME AS chave3, '%2' AS chave4, %3 AS chave5 FROM GRLAEVML WHERE ";
const char* const kCamposRecebidas =
    "SELECT 'RE' AS PARAM, DE AS PARAM1, ASSUNTO AS ASSUNTO, %1 AS DATA, DOCUMENTO AS DOCUMENTO, NUMERO AS NUMERO, "
    "PARA AS PARAM2, COPIA AS COPIA, ANEXO1 AS ANEXO1, ANEXO2 AS ANEXO2, COPIAESC AS chave1, DENOME AS chave2, "
    "PARANOME AS chave3, '%2' AS chave4, %3 AS chave5 FROM GRLAEVML WHERE ";

// %1 is the moment shown as DATA (column 4, which the UNION sorts by), %2 tags the row EFE for
// delivered or ENV for pending, and %3 is the other moment, kept in chave5.
QString campos(const char* molde, bool entregue) {
    return entregue ? QString::fromLatin1(molde).arg(QStringLiteral("DATAEFE"), QStringLiteral("EFE"), QStringLiteral("DATAENVIO"))
                    : QString::fromLatin1(molde).arg(QStringLiteral("DATAENVIO"), QStringLiteral("ENV"), QStringLiteral("DATAEFE"));
}

} // namespace

QString SqlConsultaEmails(const FiltrosEmail& f, const QString& email) {
    const QString e = maiusculasDoServidor(email);
    // The user's address is compared in server capitals against the stored sender, at the sender
    // width.
    const QString remetente = sqlMaiusculas(QStringLiteral("DE")) + QStringLiteral(" = ") + literalExato(e, kLarguraDe);
    QStringList selects;
    if (f.enviadas) {
        // Delivered sent mail is bounded by its delivery moment; its recipient filter looks only
        // at PARA.
        QString entregues = campos(kCamposEnviadas, true) + remetente + QStringLiteral(" AND DATAEFE IS NOT NULL") +
                            limites(f, QStringLiteral("DATAEFE"));
        if (!branco(f.para))
            entregues += QStringLiteral(" AND ") + como(QStringLiteral("PARA"), f.para);
        selects << entregues + assuntoECorpo(f);
        // Pending sent mail has no delivery moment, so it is bounded by DATAENVIO, and the
        // recipient filter matches PARA, COPIA or COPIAESC.
        QString pendentes = campos(kCamposEnviadas, false) + remetente + QStringLiteral(" AND DATAEFE IS NULL") +
                            limites(f, QStringLiteral("DATAENVIO"));
        if (!branco(f.para))
            pendentes += QStringLiteral(" AND (") + como(QStringLiteral("PARA"), f.para) + QStringLiteral(" OR ") +
                         como(QStringLiteral("COPIA"), f.para) + QStringLiteral(" OR ") + como(QStringLiteral("COPIAESC"), f.para) +
                         QStringLiteral(")");
        selects << pendentes + assuntoECorpo(f);
    }
    if (f.recebidas) {
        const QString et = e.trimmed();
        QStringList alternativas;
        // Three columns times three patterns give nine LIKE alternatives: starting with,
        // containing, or ending with the trimmed address. Each pattern is passed exactly, not as a
        // typed pattern.
        for (const char* coluna : {"PARA", "COPIA", "COPIAESC"})
            for (const QString& p : {QString(et + QLatin1Char('%')), QString(QLatin1Char('%') + et + QLatin1Char('%')), QString(QLatin1Char('%') + et)})
                alternativas << sqlColunaParaPadrao(QString::fromLatin1(coluna)) + QStringLiteral(" LIKE ") + literalExato(p);
        const QString destinatario = QLatin1Char('(') + alternativas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        QString sender;
        // The sender filter applies to both received SELECTs.
        if (!branco(f.de))
            sender = QStringLiteral(" AND ") + como(QStringLiteral("DE"), f.de);
        selects << campos(kCamposRecebidas, true) + destinatario + QStringLiteral(" AND DATAEFE IS NOT NULL") +
                       limites(f, QStringLiteral("DATAEFE")) + sender + assuntoECorpo(f);
        selects << campos(kCamposRecebidas, false) + destinatario + QStringLiteral(" AND DATAEFE IS NULL") +
                       limites(f, QStringLiteral("DATAENVIO")) + sender + assuntoECorpo(f);
    }
    // With both kinds ticked there are four SELECTs; ORDER BY 4 sorts the combined rows on DATA.
    return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4 DESC ");
}

QString SqlCorpoMensagem(const QStringList& chave) {
    // Stored values go back exactly: a subject with an apostrophe finds its row.
    const auto v = [&chave](int i) { return literalExato(chave.value(i)); };
    // Index 11 is the delivery moment; indexes 0 to 10 follow the column order of the WHERE below,
    // and a missing index reads as an empty text.
    const QString entrega = chave.value(11);
    // Fourteen zeros or an empty value mean not delivered, which can only match DATAEFE IS NULL,
    // since NULL never compares equal.
    const QString d = entrega.isEmpty() || entrega == kSemEntrega ? QStringLiteral("DATAEFE IS NULL")
                                                                   : QStringLiteral("DATAEFE = ") + FormataDataHoraSQL(entrega);
    return QStringLiteral("SELECT MENSAGEM AS OBSERVACAO FROM GRLAEVML WHERE DE = ") + v(0) + QStringLiteral(" AND DENOME = ") +
           v(1) + QStringLiteral(" AND ASSUNTO = ") + v(2) + QStringLiteral(" AND DOCUMENTO = ") + v(3) +
           QStringLiteral(" AND NUMERO = ") + v(4) + QStringLiteral(" AND ") + d + QStringLiteral(" AND PARA = ") + v(5) +
           QStringLiteral(" AND PARANOME = ") + v(6) + QStringLiteral(" AND COPIA = ") + v(7) + QStringLiteral(" AND COPIAESC = ") +
           v(8) + QStringLiteral(" AND ANEXO1 = ") + v(9) + QStringLiteral(" AND ANEXO2 = ") + v(10);
}

// --- The printout -------------------------------------------------------------------

QString TituloRelatorio(bool enviadas, bool recebidas) {
    if (enviadas && recebidas)
        return QStringLiteral("E-MAILS ENVIADOS E RECEBIDOS");
    // With neither kind ticked the title is that of sent mail.
    return recebidas ? QStringLiteral("E-MAILS RECEBIDOS") : QStringLiteral("E-MAILS ENVIADOS");
}

namespace {

QString momento(const QString& data, const QString& hora) {
    // A blank hour reads as midnight; DDMMYYYY with "0930" becomes "DD/MM/YYYY 09:30".
    const QString d = data + (branco(hora) ? QStringLiteral("0000") : hora);
    return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4) + QLatin1Char(' ') + d.mid(8, 2) +
           QLatin1Char(':') + d.mid(10, 2);
}

QString ajusta(const QString& t, int largura) { return completaBrancos(t, largura); }

// A title line of 155 characters with its texts at their columns.
QString linhaTitulos(std::initializer_list<std::pair<int, const char*>> textos) {
    // Columns are 1-based and each text overwrites its own length in place, so {4, "PARA"} fills
    // indexes 3 to 6 and the line stays 155 wide.
    QString l(155, QLatin1Char(' '));
    for (const auto& [coluna, texto] : textos) {
        const QString t = QString::fromUtf8(texto);
        l.replace(coluna - 1, t.size(), t);
    }
    return l;
}

} // namespace

LinhaImpressao LinhaPeriodo(const FiltrosEmail& f) {
    const bool ini = !branco(f.inicial), fin = !branco(f.final);
    QString periodo;
    if (ini && fin)
        periodo = QStringLiteral("REGISTRO DE: ") + momento(f.inicial, f.horaInicio) + QStringLiteral(" ATÉ ") +
                  momento(f.final, f.horaFinal);
    else if (ini)
        periodo = QStringLiteral("REGISTRO A PARTIR DE: ") + momento(f.inicial, f.horaInicio);
    else if (fin)
        periodo = QStringLiteral("REGISTRO ATÉ: ") + momento(f.final, f.horaFinal);
    else
        periodo = QStringLiteral("TODOS OS REGISTRO");
    QString selecao;
    // The words name only the filters that were filled, e.g. de and assunto give "SELECIONADO POR
    // DE  ASSUNTO "; with none, a single blank stands at column 78.
    if (!branco(f.de) || !branco(f.para) || !branco(f.assunto) || !branco(f.mensagem)) {
        selecao = QStringLiteral("SELECIONADO POR");
        if (!branco(f.de))
            selecao += QStringLiteral(" DE ");
        if (!branco(f.para))
            selecao += QStringLiteral(" PARA ");
        if (!branco(f.assunto))
            selecao += QStringLiteral(" ASSUNTO ");
        if (!branco(f.mensagem))
            selecao += QStringLiteral(" MENSAGEM ");
    } else {
        selecao = QStringLiteral(" ");
    }
    // The period goes at column 1 and the selection at column 78.
    return {{1, periodo}, {78, selecao}};
}

LinhasImpressao TitulosColunas(bool enviadas, bool recebidas) {
    // Each layout has two heading lines, which match LinhasMensagem: cell 1 at 4, subject at 75,
    // cell 6 at 12, the moment at 138.
    if (enviadas && recebidas)
        return {{{1, linhaTitulos({{4, "DE/PARA"}, {75, "ASSUNTO"}})}},
                {{1, linhaTitulos({{12, "COPIA OCULTA/PARA"}, {138, "RECEBIDO/ENVIADO"}})}}};
    if (recebidas)
        return {{{1, linhaTitulos({{4, "DE"}, {75, "ASSUNTO"}})}}, {{1, linhaTitulos({{12, "PARA"}, {138, "RECEBIDO"}})}}};
    return {{{1, linhaTitulos({{4, "PARA"}, {75, "ASSUNTO"}})}}, {{1, linhaTitulos({{12, "COPIA OCULTA"}, {138, "ENVIADO"}})}}};
}

std::vector<LinhaMensagem> LinhasMensagem(const QStringList& celulas) {
    const auto c = [&celulas](int i) { return celulas.value(i); };
    bool vazia = true;
    // Only cells 0 to 7 decide blankness; a row with only attachments still prints nothing.
    for (int i = 0; i <= 7; ++i)
        vazia = vazia && branco(c(i));
    if (vazia)
        return {};
    std::vector<LinhaMensagem> r;
    const auto linha = [&r](LinhaImpressao l, bool verifica = false) { r.push_back({std::move(l), verifica}); };
    const QString parte = c(1);
    // Cell 1 is cut to 70 characters on the first line; the rest follows in 70-character pieces,
    // so a 150-character address adds lines with 70..139 and 140..149, each checking for a full
    // page.
    linha({{1, c(0).left(2)}, {4, ajusta(parte, 70)}, {75, ajusta(c(2), 80)}});
    for (int i = 70; i < parte.size(); i += 70)
        linha({{4, parte.mid(i, 70)}}, true);
    linha({{12, ajusta(c(6), 125)}, {138, c(3)}});
    // Cell 6 beyond 125 characters goes on one more line with all the rest, not in pieces.
    if (c(6).size() > 125)
        linha({{12, c(6).mid(125)}}, true);
    if (!branco(c(7))) {
        linha({{1, QStringLiteral("    COPIA  ")}, {12, ajusta(c(7), 125)}});
        if (c(7).size() > 125)
            linha({{12, c(7).mid(125)}}, true);
    }
    // One line serves document and number when either one is filled.
    if (!branco(c(4)) || !branco(c(5)))
        linha({{12, QStringLiteral("DOCUMENTO: ") + c(4) + QStringLiteral(" NÚMERO: ") + c(5)}});
    for (int i : {8, 9})
        if (!branco(c(i)))
            linha({{1, QStringLiteral("    ANEXO  ")}, {12, ajusta(c(i), 144)}});
    // An empty line closes each message, separating it from the next.
    linha({});
    return r;
}

Momento Momento::de(const QString& valor) {
    Momento m;
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return m;
    // The direct cut needs at least 16 characters and these separators; a 'T' between date and
    // time goes to the general reading instead.
    if (t.size() >= 16 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-') && t[10] == QLatin1Char(' ') &&
        t[13] == QLatin1Char(':')) {
        m.a_ = t.mid(0, 4);
        m.me_ = t.mid(5, 2);
        m.d_ = t.mid(8, 2);
        m.h_ = t.mid(11, 2);
        m.mi_ = t.mid(14, 2);
        // Without seconds, e.g. "YYYY-MM-DD 14:30", the seconds become "00".
        m.s_ = t.size() >= 19 ? t.mid(17, 2) : QStringLiteral("00");
        return m;
    }
    const QString d = core::formataDataBanco(t, QStringLiteral("yyyyMMddHHmmss"));
    // Only a full 14-digit result fills the parts; anything else leaves the moment empty, so
    // vazio() is true and the displayed form is blank.
    if (d.size() == 14) {
        m.a_ = d.mid(0, 4);
        m.me_ = d.mid(4, 2);
        m.d_ = d.mid(6, 2);
        m.h_ = d.mid(8, 2);
        m.mi_ = d.mid(10, 2);
        m.s_ = d.mid(12, 2);
    }
    return m;
}

} // namespace correio
