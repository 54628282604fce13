#pragma once
// The freight of one carrier, chosen by the leading digits of its CNPJ, read
// through the freight views: the statements of its report (the expense rows
// summed per group and type, the CT-e count and freight of one group, the
// carrier check and list) and the printed lines of the report's grid rows.

#include "core/frames/ModImpressao.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace plat { class Database; }

namespace frete {

// The grouping of the carrier report.
enum ModoResumo { PorNota = 0, PorUF = 1, PorMunicipio = 2, PorRota = 3 };

// The report's filters as the screen's validation left them: texts padded to
// their widths, invoice numbers zero-filled, dates DDMMYYYY or empty.
struct FiltroFreteTransp {
    QString cnpj; // the digits typed, without blanks
    int modo = PorNota;
    QString empresaIni, empresaFin, unidadeIni, unidadeFin, notaIni, notaFin;
    QString ufIni, ufFin, cidadeIni, cidadeFin, rotaIni, rotaFin;
    QString dataIni, dataFin;
};

// The carriers of the user's companies for F2: the 14 digits after the
// leading "0" and the name.
QString sqlListaTransportadoras();
// The CT-e rows of the carriers whose CNPJ begins with the digits.
QString sqlVerificaTransportadora(const QString& digitos);
// The expense rows summed per group and expense type, in the grouping's order.
QString sqlGradeFreteTransp(const FiltroFreteTransp& f);
// The CT-e of one group, with their freight. The group's values are read back
// from the grid statement; those its grouping does not use are ignored.
QString sqlTotalizaCTeGrupo(const FiltroFreteTransp& f, const QString& empresa, const QString& unidade,
                            const QString& numNota, const QString& uf, const QString& cidade, const QString& rota);

struct FiguraGrupo {
    int qtde = 0;
    double frete = 0;
};
// The number of CT-e of a group and their freight. An error stops the count
// where it stood, without a message.
FiguraGrupo TotalizaCTeGrupo(plat::Database& banco, const FiltroFreteTransp& f, const QString& empresa,
                             const QString& unidade, const QString& numNota, const QString& uf, const QString& cidade,
                             const QString& rota);

// The same rows for every group of the report in one statement: the group's
// columns (EMPRESA, UNIDADE and the grouping's own) before them.
QString sqlTotalizaCTeGrupos(const FiltroFreteTransp& f);
// The figures of every group read at once: for each group what
// `TotalizaCTeGrupo` gives it, the group found as its own statement finds its
// rows (core::juntaChave). A failing read leaves every group at zero.
class FigurasPorGrupo {
public:
    FigurasPorGrupo(plat::Database& banco, const FiltroFreteTransp& f);
    FiguraGrupo busca(const QString& empresa, const QString& unidade, const QString& numNota, const QString& uf, const QString& cidade,
                      const QString& rota) const;

private:
    int modo_;
    QHash<QString, FiguraGrupo> grupos_;
};

// The group key of a grid statement row's values.
QString chaveGrupo(int modo, const QString& empresa, const QString& unidade, const QString& numNota, const QString& uf,
                   const QString& cidade, const QString& rota);

// --- The printout ------------------------------------------------------------------
QString tituloFreteTransp(int modo);
core::LinhasImpressao titulosColunasFreteTransp(int modo);
// The carrier's 14 mask positions (blanks where nothing was typed) laid out
// as a CNPJ.
QString cnpjImpresso(const QString& posicoes14);
// The printed line of a grid row from its twelve used cells: a group row, an
// expense row, or an empty line.
core::LinhaImpressao linhaFreteTransp(int modo, const QStringList& celulas);

} // namespace frete
