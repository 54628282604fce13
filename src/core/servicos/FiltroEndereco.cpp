/*
 * Filters rows by the range of the partner's delivery address. Each partner and address number is
 * looked up once through BuscaEndereco, and the result, found or not, stays cached for the
 * filter's lifetime. aceita leaves the last address in atual_, which the accessors read.
 */
#include "core/servicos/FiltroEndereco.h"

#include "core/servicos/ModVQ.h"
#include "core/servicos/Sql.h"

namespace core {

namespace {
bool tudoZ(const QString& t) {
    const QString a = t.trimmed();
    return !a.isEmpty() && a.count(QLatin1Char('Z')) == a.size();
}
} // namespace

FiltroEndereco::FiltroEndereco(const QString& ufInicial, const QString& ufFinal, const QString& municipioInicial,
                               const QString& municipioFinal)
    : ufIni_(completaBrancos(ufInicial, kLarguraUf)), ufFim_(completaBrancos(ufFinal, kLarguraUf)),
      munIni_(completaBrancos(municipioInicial, kLarguraMunicipio)),
      munFim_(completaBrancos(municipioFinal, kLarguraMunicipio)),
      semFimUf_(ufFinal.trimmed().size() == kLarguraUf && tudoZ(ufFinal)),
      semFimMun_(municipioFinal.trimmed().size() == kLarguraMunicipio && tudoZ(municipioFinal)) {}

bool FiltroEndereco::aceita(const QString& tipo, const QString& codigo, const QString& numeroEndereco) {
    // The 0x1f between the parts keeps different splits of the same characters from sharing a key.
    const QString chave = tipo + QLatin1Char('\x1f') + codigo + QLatin1Char('\x1f') + numeroEndereco;
    auto it = cache_.constFind(chave);
    if (it == cache_.constEnd()) {
        ++leituras_;
        Endereco e;
        if (BuscaEndereco(tipo, codigo, numeroEndereco)) {
            e.achado = true;
            e.uf = gUf;
            e.cidade = gCidade;
            e.cep = gCep;
            e.bairro = gBairro;
        }
        // A failed lookup is cached too, so it is not read again.
        it = cache_.insert(chave, e);
    }
    atual_ = it.value();
    if (!atual_.achado)
        return false;
    // Stored values are fixed-width texts; a driver may hand them back short.
    const QString uf = completaBrancos(atual_.uf, kLarguraUf);
    const QString cidade = completaBrancos(atual_.cidade, kLarguraMunicipio);
    // The padded texts are compared code unit by code unit, and the lower bounds always apply.
    if (uf < ufIni_ || (!semFimUf_ && uf > ufFim_))
        return false;
    if (cidade < munIni_ || (!semFimMun_ && cidade > munFim_))
        return false;
    return true;
}

} // namespace core
