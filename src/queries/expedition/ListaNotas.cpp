#include "queries/expedition/ListaNotas.h"

#include "core/servicos/BancoDados.h"
#include "platform/Database.h"

namespace consultaexp {

using namespace core;

ListaNotas::ListaNotas(DefinicaoConsulta definicao, int colunaUf, int colunaQtde, QWidget* parent)
    : FrameConsulta(std::move(definicao), parent), colunaUf_(colunaUf), colunaQtde_(colunaQtde) {}

void ListaNotas::preencheNotas(const QString& sql, const Extra& extra) {
    IniciaGrade();
    FiltroEndereco endereco = filtroEndereco();
    plat::Recordset rs = gBancoDados().openRecordset(sql);
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    temDados(true);
    const VolumesDasNotas volumesDasNotas(rs);
    for (; !rs.eof(); rs.moveNext()) {
        if (!endereco.aceita(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                             rs.text(QStringLiteral("END_ENTR"))))
            continue;
        const VolumesNota v = volumesDasNotas.de(rs);
        const int l = NovaLinha();
        EscreveCampos(l, rs);
        escreveNota(l, endereco, v);
        extra(l, rs, v);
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
