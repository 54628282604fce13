/*
 * Fills the invoice listings that carry a delivery address. preencheNotas runs the statement,
 * skips each invoice whose address the UF and city ranges reject, and adds the rest into the
 * totals. For each accepted invoice it writes the row's declared fields, then the address and four
 * figures through escreveNota. comEnderecoEVolumes builds the columns those writes land in, so the
 * two indexes given to the constructor have to point at the columns it appended.
 */
#include "queries/expedition/ListaNotas.h"

#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "platform/Database.h"

namespace consultaexp {

using namespace core;

// Appends UF, Municipio and Bairro, then the four figures. With `c` holding n columns, the address
// sits at n..n+2 and the figures at n+3..n+6. Print positions step from `impressa` by 3 and 34, so
// impressa 10 puts the city at 13 and the district at 44.
std::vector<ColunaGrade> comEnderecoEVolumes(std::vector<ColunaGrade> c, int impressa, int linha, int chave, size_t total) {
    using plat::AlinhaEsquerdaCentro;
    c.push_back(coluna("UF", plat::AlinhaCentro).imprime(impressa, 0, linha));
    c.push_back(coluna("Municipio", AlinhaEsquerdaCentro, Medida::AparadoDireita).imprime(impressa + 3, 0, linha));
    c.push_back(coluna("Bairro", AlinhaEsquerdaCentro, Medida::AparadoDireita).imprime(impressa + 34, 0, linha));
    for (ColunaGrade& v : colunasVolumes(chave))
        c.push_back(v);
    return completaComOcultas(std::move(c), total);
}

ListaNotas::ListaNotas(DefinicaoConsulta definicao, int colunaUf, int colunaQtde, QWidget* parent)
    : FrameConsulta(std::move(definicao), parent), colunaUf_(colunaUf), colunaQtde_(colunaQtde) {}

void ListaNotas::preencheNotas(const QString& sql, TotaisNotas& totais,
                               const std::function<void(int linha, const plat::Recordset& rs)>& extras) {
    IniciaGrade();
    // Taken once per fill. aceita both tests an invoice and keeps the address it read, and
    // escreveNota writes that address, so aceita must run first for the same row.
    FiltroEndereco endereco = filtroEndereco();
    plat::Recordset rs = gBancoDados().openRecordset(sql);
    // No invoice at all gives one blank row, and temDados(true) is never reached.
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    // Set before any range is applied, so a statement whose invoices the ranges all reject still
    // counts as having data.
    temDados(true);
    // Built once from the open recordset before its rows are walked; each row's figures are then
    // taken with de(rs).
    const VolumesDasNotas volumesDasNotas(rs);
    for (; !rs.eof(); rs.moveNext()) {
        // A rejected invoice adds no row and nothing to the totals.
        if (!endereco.aceita(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                             rs.text(QStringLiteral("END_ENTR"))))
            continue;
        const VolumesNota v = volumesDasNotas.de(rs);
        totais.soma(v);
        const int l = NovaLinha();
        EscreveCampos(l, rs);
        escreveNota(l, endereco, v);
        // extras runs last on each row, after the address and figures.
        if (extras)
            extras(l, rs);
    }
}

void ListaNotas::escreveNota(int linha, const FiltroEndereco& endereco, const VolumesNota& v) {
    Escreve(linha, colunaUf_, endereco.uf());
    Escreve(linha, colunaUf_ + 1, endereco.cidade());
    Escreve(linha, colunaUf_ + 2, endereco.bairro());
    EscreveValor(linha, colunaQtde_, v.qtde);
    EscreveValor(linha, colunaQtde_ + 1, v.volumes);
    EscreveValor(linha, colunaQtde_ + 2, v.pesoBruto);
    EscreveValor(linha, colunaQtde_ + 3, v.cubagem);
}

} // namespace consultaexp
