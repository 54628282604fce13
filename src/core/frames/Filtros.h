#pragma once
// The filters of a screen declared as data: an Initial/Final pair of boxes
// (or a single box) knows its typing limit, its width and filling, its
// defaults, its date or order check with the message and the box that then
// takes the focus, its F2 lookup, its hints, and its SQL and printed forms.
// The query frame and the selection frame place the boxes each in their own
// layout and hand them to FiltrosDeclarados, which does the rest once.

#include <QHash>
#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

class QLineEdit;
class QObject;

namespace core {

class TelaBase;

// How a filter value is filled to its width before the query.
enum class Preenchimento {
    Brancos, // blanks on the right
    Zeros,   // zeros on the left (document numbers, partner codes)
    // Zeros on the left; a longer value keeps its last characters.
    ZerosFinais,
};

namespace detalhe {
template <typename T>
struct Argumento : Argumento<decltype(&T::operator())> {};
template <typename C, typename R, typename A>
struct Argumento<R (C::*)(A) const> {
    using tipo = A;
};
template <typename C, typename R, typename A>
struct Argumento<R (C::*)(A)> {
    using tipo = A;
};
template <typename R, typename A>
struct Argumento<R (*)(A)> {
    using tipo = A;
};
template <typename T>
struct EhFunction : std::false_type {};
template <typename S>
struct EhFunction<std::function<S>> : std::true_type {};
} // namespace detalhe

// A filter's call back into the screen that declared it. The callable takes
// the screen as its own class or as its frame; it is always called with the
// screen that holds the filter.
template <typename R, typename Tela>
class ChamadaTela {
public:
    ChamadaTela() = default;
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, ChamadaTela> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    ChamadaTela(F f) {
        if constexpr (detalhe::EhFunction<F>::value)
            if (!f)
                return;
        if constexpr (std::is_invocable_r_v<R, F&, Tela&>) {
            f_ = std::move(f);
        } else {
            using A = typename detalhe::Argumento<F>::tipo;
            f_ = [f = std::move(f)](Tela& t) -> R { return f(static_cast<A>(t)); };
        }
    }
    explicit operator bool() const { return static_cast<bool>(f_); }
    R operator()(Tela& tela) const { return f_(tela); }

private:
    std::function<R(Tela&)> f_;
};

// One Initial/Final pair of filter boxes, or a single box (no final name).
struct ParFiltro {
    enum class Tipo { Texto, Data };
    Tipo tipo = Tipo::Texto;
    QString rotulo;          // caption above the two boxes
    QString nomeRotulo;      // objectName of the caption, when it has one
    QString inicial;         // box names, e.g. txtEmpresaInicial
    QString final;           // empty: a single box
    int tamanho = 0;         // typing limit (date boxes: 10)
    int largura = 0;         // filled to this width before the query; 0: as typed
    Preenchimento preenchimento = Preenchimento::Brancos;
    QString padraoInicial;   // defaults of Limpar (date boxes: empty)
    QString padraoFinal;
    // Initial above final (date pairs: final before initial), in a warning box.
    QString mensagem;
    bool focoNoInicial = false; // the refused pair focuses its initial box, else its final one
    QString focoRecusa;         // ... or this box (a hidden pair's visible neighbour)
    // The pair whose values stand before this one's in the comparison, by its
    // initial box's name: type & code against type & code.
    QString prefixo;
    QString dicaInicial;
    QString dicaFinal;
    QString resumo;          // word of the printed filter summary: "EMPRESA", "EMISSÃO"
    // F2 on either box: the code lookup with this caption and statement
    // (CODIGO and NOME); the statement is asked for at each F2.
    QString tituloConsulta;
    ChamadaTela<QString, const TelaBase> sqlConsulta;
    // F2 on either box: the partner search with this type ticked
    // (TipoBuscaParceiro); 0: none. Date boxes always open the calendar.
    int buscaParceiro = 0;
    bool trocaApostrofosAoSair = false; // leaving a box turns its apostrophes into blanks
    bool recusaFocoOcupado = false;     // while a query or printout runs the boxes refuse the focus
    bool visivel = true;                // hidden boxes are validated but never shown nor chained
    int larguraCaixa = 0;               // box width in twips; 0: from the typing limit
    // Boxes that are no Initial/Final range (a partner's type and code, checked
    // against the database): the screen checks them here, in the pair's turn,
    // instead of the padding and the comparison; false stops the validation.
    ChamadaTela<bool, TelaBase> valida;
};

// A pair's two values in the form its statements compare them: a text
// pair's filled to its width, a date pair's as 'YYYYMMDD' (empty: no bound).
// A single box has no final value.
struct Faixa {
    QString inicial, final;
};

// The value a pair's box holds once validated: apostrophes to blanks, filled
// to the pair's width.
QString preenchido(const ParFiltro& p, QString valor);

// A typed date box's value ("05/01/2024", "5 /01/24") as its digits DDMMYYYY
// with the year completed; empty when the box is blank or holds no date.
QString digitosDeData(const QString& texto);

// The text of the screen's box of that name (empty when it has none).
QString textoCaixa(const TelaBase& tela, const QString& nome);

// The declared filters of one screen and their boxes.
class FiltrosDeclarados {
public:
    explicit FiltrosDeclarados(std::vector<ParFiltro> pares = {}) : pares_(std::move(pares)) {}

    const std::vector<ParFiltro>& pares() const { return pares_; }
    size_t quantos() const { return pares_.size(); }
    bool data(size_t par) const { return pares_[par].tipo == ParFiltro::Tipo::Data; }

    // The boxes the frame placed for a pair (a single box has no final one),
    // holding their defaults; F2 and the calendar are tied to them.
    void registra(TelaBase& tela, size_t par, QLineEdit* inicial, QLineEdit* final);
    QLineEdit* inicial(size_t par) const { return iniciais_[par]; }
    QLineEdit* final(size_t par) const { return finais_[par]; }
    // The pair of a box, -1 when it is none of these.
    int parDe(const QObject* caixa) const { return parDaCaixa_.value(caixa, -1); }
    QLineEdit* caixa(const QString& nome) const;

    // Every box back at its default.
    void limpa();
    // The pairs' text boxes filled to their widths.
    void preenche();
    // The pairs' boxes filled to their widths, then checked in their order;
    // the first refusal shows its message, focuses its box and stops.
    bool valida(TelaBase& tela);
    // One pair's check alone (a screen whose checks run in an order of its
    // own fills the pairs first).
    bool validaPar(TelaBase& tela, size_t par);
    // A date box: checks and completes the date, and on the final box of a
    // pair the order of the two. False when it refused (message, focus).
    bool validaData(TelaBase& tela, QLineEdit* caixa);

    // The pair's values as its statements take them.
    Faixa faixa(size_t par) const;
    // "coluna >= 'ini' AND coluna <= 'fin'" with the pair's values quoted and
    // filled to its width.
    QString faixaSql(const QString& coluna, size_t par) const;
    // The bounds of a date pair on a suite date column ('YYYYMMDD'): " AND
    // coluna >= '...'" for each bound given; empty when none is.
    QString faixaDataSql(const QString& coluna, size_t par) const;
    // The printed summary of a pair (FiltroFaixa, or FiltroData for dates;
    // `mascaraDigitos`: DataMascaraDigitos).
    QString resumo(size_t par, bool mascaraDigitos = false) const;

private:

    std::vector<ParFiltro> pares_;
    std::vector<QLineEdit*> iniciais_;
    std::vector<QLineEdit*> finais_;
    QHash<const QObject*, int> parDaCaixa_;
};

} // namespace core
