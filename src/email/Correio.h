#pragma once
// The internal e-mail apart from its screens: a typed message made into an
// outbox row, the address lists the book builds, and the query of the
// messages a user sent and received with the body read and the printed lines
// of a message.

#include "core/frames/ModImpressao.h"
#include "delivery/CaixaSaida.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace correio {

// --- Compose ------------------------------------------------------------------------

// The boxes of the compose screen as typed.
struct Composicao {
    QString para;
    QString cc;
    QString cco;
    QString assunto;
    QString mensagem;
    QString anexo1;
    QString anexo2;
};

enum class Recusa { Nenhuma, Enderecos, Assunto, Mensagem };

// Every box with its apostrophes turned into blanks, padded and cut to its
// width, as the screen shows it afterwards.
void PreparaComposicao(Composicao& c);
// The first check that fails, in the order: an address somewhere, a subject,
// a body.
Recusa VerificaComposicao(const Composicao& c);
QString MensagemRecusa(Recusa r);

// "Com Copia": the sender after the copies, or alone.
QString CopiaComRemetente(const QString& cc, const QString& remetente);
// The outbox row of a prepared message sent by `remetente`.
entrega::MensagemSaida MensagemComposta(const Composicao& c, const entrega::Remetente& remetente);
// A file chosen in the attachment dialog, as its box keeps it.
QString AnexoEscolhido(const QString& caminho);

// An address appended to a list of the book.
QString AcrescentaEndereco(const QString& lista, const QString& endereco);
// The address book: every user with an address, in the server's order.
QString SqlCatalogo();

// --- The query ----------------------------------------------------------------------

struct FiltrosEmail {
    QString inicial;     // DDMMYYYY or empty
    QString final;
    QString horaInicio;  // HHMM or empty
    QString horaFinal;
    QString de;          // LIKE patterns as typed
    QString para;
    QString assunto;
    QString mensagem;
    bool enviadas = true;
    bool recebidas = true;
};

// The hour checks of the filters. `hora` (digits as typed) is completed to
// four digits when its date is given.
enum class ErroHora { Nenhum, SemData, Invalida, InicialMaior };
ErroHora VerificaHora(QString& hora, const QString& data);
// The final hour against the initial one, both complete, on the same day.
ErroHora VerificaOrdemHoras(const QString& horaInicio, const QString& dataInicio, const QString& horaFinal,
                            const QString& dataFinal);
QString MensagemHora(ErroHora e);

// Headings and alignments of the visible columns by the kinds listed.
QString FormatoGrade(bool enviadas, bool recebidas);

// The user's address.
QString SqlEmailUsuario();
// Up to four SELECTs of the kinds ticked, newest first. `email` as stored.
QString SqlConsultaEmails(const FiltrosEmail& f, const QString& email);

// A moment as the driver hands it, read once and written in the grid's three
// forms. The common "YYYY-MM-DD HH:MM:SS" is cut apart directly; any other form
// goes through the general reading.
class Momento {
public:
    static Momento de(const QString& valor);
    bool vazio() const { return a_.isEmpty(); }
    // "DD/MM/YYYY HH:MM"
    QString mostrado() const {
        return vazio() ? QString() : d_ + QLatin1Char('/') + me_ + QLatin1Char('/') + a_ + QLatin1Char(' ') + h_ + QLatin1Char(':') + mi_;
    }
    // "YYYYMMDDHHMM", the sort key.
    QString chave() const { return a_ + me_ + d_ + h_ + mi_; }
    // "DDMMYYYYhhmmss", as the body read takes it.
    QString digitos() const { return vazio() ? QString() : d_ + me_ + a_ + h_ + mi_ + s_; }

private:
    QString a_, me_, d_, h_, mi_, s_;
};

// The hidden grid columns that identify a message: DE, DENOME, ASSUNTO,
// DOCUMENTO, NUMERO, PARA, PARANOME, COPIA, COPIAESC, ANEXO1, ANEXO2 as stored,
// and DATAEFE as DDMMYYYYhhmmss or fourteen zeros.
inline constexpr int kColunasChave = 12;
inline const QString kSemEntrega = QStringLiteral("00000000000000");
// Reads the body of the message those values identify.
QString SqlCorpoMensagem(const QStringList& chave);

// --- The printout -------------------------------------------------------------------

QString TituloRelatorio(bool enviadas, bool recebidas);
// "REGISTRO DE: ..." and "SELECIONADO POR ..." of the page header.
core::LinhaImpressao LinhaPeriodo(const FiltrosEmail& f);
core::LinhasImpressao TitulosColunas(bool enviadas, bool recebidas);

// One printed line of a message; `verificaPagina`: a new page first when the
// page is full.
struct LinhaMensagem {
    core::LinhaImpressao linha;
    bool verificaPagina = false;
};
// The lines of a grid row (its columns 0 to 9); none for a blank row.
std::vector<LinhaMensagem> LinhasMensagem(const QStringList& celulas);

} // namespace correio
