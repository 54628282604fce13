#pragma once
// The freight of outgoing invoices by CT-e (menu 3.9.1) without its screen:
// the statement of each of the seven layouts, the CT-e count and freight of a
// group, the carrier partner of a document, the grid rows built from the
// records, and the printed line of each grid row.

#include "core/frames/ModImpressao.h"
#include "core/grade/PreencheGrade.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace plat { class Recordset; }

namespace frete {

// The filters as the screen's validation leaves them: companies padded to 2,
// units to 8, invoices zero-filled to 10, CT-e keys to 44, expenses to 50;
// dates as DDMMYYYY or empty.
struct FiltrosFrete {
    QString empresaIni, empresaFim;
    QString unidadeIni, unidadeFim;
    QString notaIni, notaFim;
    QString emissaoNfIni, emissaoNfFim;
    QString emissaoCteIni, emissaoCteFim;
    QString chaveIni, chaveFim;
    QString despesaIni, despesaFim;
};

// The layouts, by the index of their option button.
enum ModoResumo : int {
    Detalhado = 0,
    ResumoNota,
    ResumoTransportadora,
    ResumoNatureza,
    ResumoMesNota,
    ResumoMesCTe,
    ResumoGrupoTransp,
    NumModos
};

// The conditions both readers of the freight rows share, joined by AND:
// company, unit, invoice ranges, the CT-e moment between 00:00:00 of the first
// day and 23:59:59 of the last, the invoice, its emission range, the customer.
// `semDataCTe`/`semDataNota` leave that range out.
QString condicoesFrete(const FiltrosFrete& f, bool semDataCTe = false, bool semDataNota = false);

// The statement of a layout.
QString sqlFreteCTe(const FiltrosFrete& f, int modo);

// A group of a summary layout (the values as read); a detailed fill asks with
// all of them blank.
struct GrupoFrete {
    QString empresa, unidade, nota, cnpj, nome, natureza, mes;
};
// One row per carrier document and CT-e key of the group, with its freight.
QString sqlTotalizaCTeGrupo(const FiltrosFrete& f, int modo, const GrupoFrete& g);
struct TotalGrupo {
    long long ctes = 0;
    long long freteCentavos = 0;
};
// Runs it; a failing read leaves the figures read so far.
TotalGrupo TotalizaCTeGrupo(const FiltrosFrete& f, int modo, const GrupoFrete& g);
// The same rows for every group of a summary layout in one statement: the
// group's columns (EMPRESA, UNIDADE and the layout's own) before them.
QString sqlTotalizaCTeGrupos(const FiltrosFrete& f, int modo);
// The figures of every group of a summary layout, read at once: for each
// group what `TotalizaCTeGrupo` gives it. A group is found as its own
// statement finds its rows, with the group's values written as literals:
// blank-padded columns compared without their trailing blanks, the computed
// keys (carrier root, month) exactly, a null never. A failing read leaves
// every group at zero.
class TotaisPorGrupo {
public:
    TotaisPorGrupo(const FiltrosFrete& f, int modo);
    TotalGrupo busca(const GrupoFrete& g) const;

private:
    QString chave(const GrupoFrete& g) const;
    int modo_;
    QHash<QString, TotalGrupo> grupos_;
};

// The carrier partner (type "T") of a carrier document: a CPF (11 characters)
// whole, anything else as the start of the CNPJ.
QString sqlTransportadoraDocumento(const QString& documento);
// The partner's type and code, each document read once while it lives; none
// found (or a failing read) gives two empty texts.
class TransportadorasPorDocumento {
public:
    std::pair<QString, QString> busca(const QString& documento);

private:
    QHash<QString, std::pair<QString, QString>> lidos_;
};

enum class TipoLinhaFrete { Nota, CTe, Despesa, Grupo, Branco };

inline constexpr int kColunasFreteCTe = 9;

struct LinhaFrete {
    TipoLinhaFrete tipo = TipoLinhaFrete::Branco;
    std::array<QString, kColunasFreteCTe> celulas;
    // The invoice and CT-e the row was built from (the detailed layout's
    // invoice, CT-e and expense rows).
    QString empresa, unidade, nota, chaveCte;
};

struct TotaisFrete {
    long long ctes = 0;
    long long freteCentavos = 0;
    long long despesasCentavos = 0;
    bool dados = false; // the statement gave at least one record
};

// "##,###,##0" and "##,###,##0.00" in the program's notation.
QString textoContagem(long long n);
QString textoCentavos(long long centavos);
// A money value as read, in cents.
long long centavosDe(double valor);
// The suite's "YYYYMMDD" as "DD/MM/YYYY"; "YYYYMM" as "MM/YYYY".
QString dataMostrada(const QString& aaaammdd);
QString mesMostrado(const QString& aaaamm);

// Reads the records of the statement of `modo` and hands each grid row, in
// order, to `linha`, adding up the three totals in `t` as it goes (a fill cut
// short by the grid's capacity keeps what was added).
void montaLinhasFreteCTe(plat::Recordset& rs, const FiltrosFrete& f, int modo,
                         const std::function<void(const LinhaFrete&)>& linha, TotaisFrete& t);

// The printed line of a grid row, told apart by its blank cells: a group or
// invoice row, a CT-e row, an expense row, or an empty line.
core::LinhaImpressao linhaImpressaFreteCTe(const std::array<QString, kColunasFreteCTe>& celulas, int modo);
// A grid column of these reports: its heading rows (UTF-8), no sort on a
// click, its width measured from `amostra` where given.
core::ColunaGrade colunaFreteCTe(const QStringList& titulos, plat::Alinhamento a, core::Medida m = core::Medida::Texto,
                                 const char* amostra = nullptr);
core::ColunaGrade colunaFreteCTe(std::initializer_list<const char*> titulos, plat::Alinhamento a,
                                 core::Medida m = core::Medida::Texto, const char* amostra = nullptr);
// The grid's columns and heading rows in a layout.
std::vector<core::ColunaGrade> colunasFreteCTe(int modo);
// The mode's part of the title ("DESPESAS DE FRETE" followed by it).
QString sufixoTituloFreteCTe(int modo);
// The column titles of the page header.
core::LinhasImpressao titulosFreteCTe(int modo);

} // namespace frete
