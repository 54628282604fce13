/*
 * Backs the invoice-check screen. It validates a typed company, unit and invoice, builds the
 * statements that list the invoice's items and resolve a scanned code, and turns each item into
 * grid cells and print lines. Typed values are first normalised by codigoEmpresa and notaDigitada,
 * then quoted at their column widths by literalTexto in every statement. EmbalagensNota reads the
 * package data of all items at construction, so leItem can fill each row without one query per
 * item. Numeric grid values are kept twice: formatted for display, and as hidden texts that the
 * numeric sort keys of the grid columns point to.
 */
#include "dispatch/VerificaNota.h"

#include "core/servicos/Texto.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"

#include "platform/Database.h"

#include <exception>
#include <tuple>

namespace despacho::verificacao {

using core::literalTexto;

// Blank text is never numeric, whatever numeroLocale would make of it. Otherwise, text is numeric
// exactly when numeroLocale parses it without throwing.
bool numerico(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return false;
    try {
        core::numeroLocale(texto);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Text that cannot be parsed reads as 0, so callers cannot tell it apart from a real zero.
double numero(const QString& texto) {
    try {
        return core::numeroLocale(texto);
    } catch (const std::exception&) {
        return 0;
    }
}

// Keeps the last two characters after prefixing two zeros: "7" gives "07", "123" gives "23", and
// blank gives "00".
QString codigoEmpresa(const QString& digitado) {
    QString t = digitado;
    core::TrocaApostrofos(t);
    return (QStringLiteral("00") + t.trimmed()).right(2);
}

// Trimmed text of up to ten characters is an invoice number, zero-padded to ten ("123" gives
// "0000000123"). Anything longer is taken as an access key and padded with blanks to 44 from the
// untrimmed text.
NotaDigitada notaDigitada(const QString& digitado) {
    QString t = digitado;
    core::TrocaApostrofos(t);
    NotaDigitada n;
    const QString aparado = t.trimmed();
    if (aparado.size() <= 10) {
        n.texto = (QString(10, QLatin1Char('0')) + aparado).right(10);
        return n;
    }
    n.chave = true;
    n.texto = core::completaBrancos(t, 44);
    return n;
}

// The status filter that every invoice statement here appends. It comes from
// core::existeStatusPermitido for the invoice-query permission, applied to the row's company, unit
// and flag columns.
QString condicaoStatusNota() {
    return core::existeStatusPermitido(core::kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                       QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
}

QString sqlUnidadesEmpresa(const QString& empresa) {
    // Throughout this file, company codes are quoted at 2 characters and units at 8, matching the
    // two characters codigoEmpresa produces.
    return QStringLiteral("SELECT UNIDADE FROM VIEWEMPUNIDS WHERE EMPRESA = %1 ORDER BY UNIDADE").arg(literalTexto(empresa, 2));
}

QString sqlPermissaoEmpresa(const QString& empresa) {
    // A row exists only when the current user's matrícula has the company in PERMISSAOVQ. No row
    // means no permission.
    return QStringLiteral("SELECT CODIGOEMP FROM PERMISSAOVQ WHERE CODIGOEMP = %1 AND MATRICULA = %2")
        .arg(literalTexto(empresa, 2), core::literalUsuario());
}

QString sqlExisteUnidade(const QString& empresa, const QString& unidade) {
    return QStringLiteral("SELECT UNIDADE FROM VIEWEMPUNIDS WHERE EMPRESA = %1 AND UNIDADE = %2")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8));
}

// Without a unit the test covers the whole company. recusaEmpresa calls it that way; recusaUnidade
// passes the unit.
QString sqlExistemNotas(const QString& empresa, const std::optional<QString>& unidade) {
    QString s = QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA FROM VNDANFCD WHERE VNDANFCD.ANFCD_EMPRESA = %1 ").arg(literalTexto(empresa, 2));
    if (unidade)
        s += QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE = ") + literalTexto(*unidade, 8);
    return s + QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND ") + condicaoStatusNota();
}

// The column searched follows NotaDigitada::chave: the access key quoted at 44, or the number
// quoted at 10.
QString sqlNota(const QString& empresa, const QString& unidade, const NotaDigitada& nota) {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, "
                          "VNDANFCD.ANFCD_TIPO_TRANSP, VNDANFCD.ANFCD_TRANSP FROM VNDANFCD "
                          "WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          "AND VNDANFCD.%3 = %4 AND %5 "
                          "ORDER BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, VNDANFCD.ANFCD_NUM_NOTA")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8),
             nota.chave ? QStringLiteral("ANFCD_CHAVE_NFE") : QStringLiteral("ANFCD_NUM_NOTA"),
             literalTexto(nota.texto, nota.chave ? 44 : 10), condicaoStatusNota());
}

// Delivered quantities are summed per product together with its code and unit data, so several
// lines of one product give a single row. ORDER BY 4 sorts by DESC_ITEM. Only products with both a
// VNDADFIT and an ENGAITCD row appear.
QString sqlItens(const QString& empresa, const QString& unidade, const QString& numeroNota) {
    return QStringLiteral(
               "SELECT VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, VNDADFIT.ADFIT_COD_EXTERNO AS COD_EXTERNO, VNDADFIT.ADFIT_COD_BARRAS AS COD_BARRAS, "
               "ENGAITCD.AITCD_DESCRICAO AS DESC_ITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNID_MEDIDA, ENGAITCD.AITCD_PESO AS PESO, "
               "ENGAITCD.AITCD_AREA AS AREA, ENGAITCD.AITCD_VOLUME AS VOLUME, SUM(VNDANFLN.ANFLN_QTD_ENTR) AS QTD_ITEM "
               "FROM VNDANFLN, ENGAITCD, VNDADFIT "
               "WHERE VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
               "AND VNDANFLN.ANFLN_NUM_NOTA = %3 AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM "
               "AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM "
               "GROUP BY VNDANFLN.ANFLN_PRODUTO, VNDADFIT.ADFIT_COD_EXTERNO, VNDADFIT.ADFIT_COD_BARRAS, ENGAITCD.AITCD_DESCRICAO, "
               "ENGAITCD.AITCD_UNID_MEDIDA, ENGAITCD.AITCD_PESO, ENGAITCD.AITCD_AREA, ENGAITCD.AITCD_VOLUME "
               "ORDER BY 4")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numeroNota, 10));
}

// Item codes are quoted at 16 characters, the same width EmbalagensNota::de cuts codes to.
QString sqlEmbalagem(const QString& empresa, const QString& unidade, const QString& item) {
    return QStringLiteral("SELECT AVITM_ESPECIE, AVITM_EMBALAGEM FROM VNDAVITM WHERE AVITM_EMPRESA = %1 AND AVITM_UNIDADE = %2 "
                          "AND AVITM_COD_ITEM = %3")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(item, 16));
}

// barras chooses between the barcode column and the external-code column. leCodigo tries the
// external code first.
QString sqlCodigoLido(const QString& empresa, const QString& unidade, const QString& numeroNota, const QString& codigo, bool barras) {
    return QStringLiteral("SELECT VNDANFLN.ANFLN_PRODUTO FROM VNDADFIT, VNDANFLN WHERE VNDANFLN.ANFLN_EMPRESA = %1 "
                          "AND VNDANFLN.ANFLN_UNIDADE = %2 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA = %3 "
                          "AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM AND VNDADFIT.%4 = %5")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), literalTexto(numeroNota, 10),
             barras ? QStringLiteral("ADFIT_COD_BARRAS") : QStringLiteral("ADFIT_COD_EXTERNO"), literalTexto(codigo, 16));
}

QString sqlConsultaEmpresas() {
    return QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
}

QString sqlConsultaUnidades(const QString& empresa) {
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA = %1 ORDER BY 1")
        .arg(literalTexto(empresa, 2));
}

// Lists the newest emission date first, and within one date, numbers in ascending order.
QString sqlConsultaNotas(const QString& empresa, const QString& unidade) {
    return QStringLiteral("SELECT VNDANFCD.ANFCD_NUM_NOTA AS CODIGO, VNDANFCD.ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD "
                          "WHERE VNDANFCD.ANFCD_EMPRESA = %1 AND VNDANFCD.ANFCD_UNIDADE = %2 AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                          "AND %3 ORDER BY 2 DESC, 1 ASC")
        .arg(literalTexto(empresa, 2), literalTexto(unidade, 8), condicaoStatusNota());
}

// barras decides which code is offered as CODIGO: the barcode or the external code.
QString sqlConsultaProdutos(const QString& empresa, const QString& unidade, const QString& numeroNota, bool barras) {
    return QStringLiteral("SELECT DISTINCT VNDADFIT.%1 AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM VNDADFIT, ENGAITCD, VNDANFLN "
                          "WHERE VNDANFLN.ANFLN_EMPRESA = %2 AND VNDANFLN.ANFLN_UNIDADE = %3 AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
                          "AND VNDANFLN.ANFLN_NUM_NOTA = %4 AND VNDANFLN.ANFLN_PRODUTO = VNDADFIT.ADFIT_COD_ITEM "
                          "AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM ORDER BY 2, 1")
        .arg(barras ? QStringLiteral("ADFIT_COD_BARRAS") : QStringLiteral("ADFIT_COD_EXTERNO"), literalTexto(empresa, 2),
             literalTexto(unidade, 8), literalTexto(numeroNota, 10));
}

// Blank or non-numeric text gives 0. Valid text is read in C notation first, so "12.5" gives 12.5.
// Only text that fails there, such as "12,5", goes through numeroLocale.
double quantidadeEmbalagem(const QString& armazenado) {
    const QString t = armazenado.trimmed();
    if (!numerico(t))
        return 0;
    // The driver gives numbers in C notation; a text typed into the column
    // by hand may use the program's.
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : core::numeroLocale(t);
}

// The hidden text of a whole number: the value formatted with no decimals, with every '.' the
// formatting adds removed.
QString inteiroOculto(double valor) { return core::formataNumero(valor, 0).remove(QLatin1Char('.')); }

// The same as inteiroOculto, but with three decimals.
QString decimalOculto(double valor) { return core::formataNumero(valor, 3).remove(QLatin1Char('.')); }

// The new informed total is the old one plus the increment. Its hidden text is first compared as
// text with the invoice's hidden quantity; equal texts give Normal. Otherwise both sides are
// converted with ConverteValor, and only an informed total above the invoice's gives Verde and
// excede. Below it, cor keeps Leitura's default.
Leitura aplicaLeitura(const QString& qtdNota, double informada, double adiciona) {
    Leitura l;
    l.informada = informada + adiciona;
    l.oculta = core::textoLocale(l.informada);
    l.mostrada = core::formataNumero(l.informada, 0);
    if (l.oculta == qtdNota) {
        l.cor = Cor::Normal;
    } else if (core::ConverteValor(l.oculta) > core::ConverteValor(qtdNota)) {
        l.cor = Cor::Verde;
        l.excede = true;
    }
    return l;
}

// A total that numeroLocale cannot read counts as 0. The result is signed: the invoice total minus
// the informed total, with three decimals.
QString diferenca(const QString& totalNota, const QString& totalInformado) {
    const auto valor = [](const QString& t) {
        try {
            return core::numeroLocale(t);
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    return core::formataNumero(valor(totalNota) - valor(totalInformado), 3);
}

// Built once, on the first call. Five of the eleven visible columns are tied to a hidden column
// and sort numerically by that hidden key; the other six get no sort key here. comOcultas then
// completes the list up to kColunas.
const std::vector<core::ColunaGrade>& colunas() {
    static const std::vector<core::ColunaGrade> c = [] {
        struct C {
            const char* titulo;
            plat::Alinhamento alinhamento;
            int chave;
        };
        const C visiveis[] = {
            {"Produto", plat::AlinhaEsquerdaCentro, -1},
            {"Código Ext.", plat::AlinhaEsquerdaCentro, -1},
            {"U/M", plat::AlinhaCentro, -1},
            {"Código EAN", plat::AlinhaEsquerdaCentro, -1},
            {"U/M", plat::AlinhaCentro, -1},
            {"Qtd. Emb.", plat::AlinhaDireitaCentro, cEmbalagemOculta},
            {"Descrição", plat::AlinhaEsquerdaCentro, -1},
            {"Qtd. NF", plat::AlinhaDireitaCentro, cQtdNFOculta},
            {"Qtd. Informada", plat::AlinhaDireitaCentro, cInformadaOculta},
            {"Peso", plat::AlinhaDireitaCentro, cPesoOculto},
            {"Volume", plat::AlinhaDireitaCentro, cVolumeOculto},
        };
        std::vector<core::ColunaGrade> v;
        for (const C& c : visiveis) {
            core::ColunaGrade col = core::coluna(core::u(c.titulo), c.alinhamento, core::Medida::AparadoDireita);
            if (c.chave >= 0)
                col = col.ordenaPor(c.chave, plat::TipoOrdem::Numero);
            v.push_back(col);
        }
        return core::comOcultas(std::move(v), kColunas);
    }();
    return c;
}

// Cells come in grid order: the eleven visible cells, then eight hidden ones. The informed
// quantity starts at "0" in both forms. Weight and volume are per line (quantity times the unit
// value), area appears only hidden, and the last two hidden cells keep the unit weight and volume.
QStringList celulasItem(const ItemNota& i) {
    return {i.item,
            i.externo,
            // Centred: their trailing blanks would push them off the column.
            core::aparaDireita(i.unidade),
            i.barras,
            core::aparaDireita(i.especie),
            core::formataNumero(i.embalagem, 0),
            i.descricao,
            core::formataNumero(i.qtd, 0),
            QStringLiteral("0"),
            core::formataNumero(i.qtd * i.peso, 3),
            core::formataNumero(i.qtd * i.volume, 3),
            inteiroOculto(i.embalagem),
            inteiroOculto(i.qtd),
            QStringLiteral("0"),
            decimalOculto(i.qtd * i.peso),
            decimalOculto(i.qtd * i.area),
            decimalOculto(i.qtd * i.volume),
            decimalOculto(i.peso),
            decimalOculto(i.volume)};
}

// Checks, in order, that the company has units, that the user may use it, and that it has outgoing
// invoices passing the status filter. The first failure's message is returned. primeiraUnidade is
// set from the first unit by code even when a later check refuses.
std::optional<QString> recusaEmpresa(const QString& empresa, QString& primeiraUnidade) {
    plat::Database& b = core::gBancoDados();
    plat::Recordset un = b.openRecordset(sqlUnidadesEmpresa(empresa));
    if (un.eof())
        return core::u("Empresa não cadastrada. Verifique e corrija");
    primeiraUnidade = un.text(QStringLiteral("UNIDADE"));
    if (b.openRecordset(sqlPermissaoEmpresa(empresa)).eof())
        return core::u("Matrícula não possui permissão para a Empresa informada. Verifique e corrija");
    if (b.openRecordset(sqlExistemNotas(empresa)).eof())
        return core::u("Não existem Notas Fiscais para a Empresa informada. Verifique e corrija");
    return std::nullopt;
}

// Checks that the unit exists and then that it has outgoing invoices passing the status filter.
// The first failure's message is returned.
std::optional<QString> recusaUnidade(const QString& empresa, const QString& unidade) {
    plat::Database& b = core::gBancoDados();
    if (b.openRecordset(sqlExisteUnidade(empresa, unidade)).eof())
        return core::u("Empresa/Unidade não cadastrada. Verifique e corrija");
    if (b.openRecordset(sqlExistemNotas(empresa, unidade)).eof())
        return core::u("Não existem Notas Fiscais para a Empresa/Unidade informada. Verifique e corrija");
    return std::nullopt;
}

// Returns the invoice number read from the row. A search by access key therefore yields the number
// that the item statements need. The client and carrier lines show type, code and the partner's
// name.
std::optional<NotaVerificada> leNota(const QString& empresa, const QString& unidade, const NotaDigitada& nota) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sqlNota(empresa, unidade, nota));
    if (rs.eof())
        return std::nullopt;
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    return NotaVerificada{core::dataBarras(campo("ANFCD_DATA_EMISSAO")),
                          core::u("Cliente: ") + campo("ANFCD_TIPO_EMPR") + QLatin1Char('-') + campo("ANFCD_CLIENTE") + QLatin1Char(' ') +
                              core::BuscaNomeParceiro(campo("ANFCD_TIPO_EMPR"), campo("ANFCD_CLIENTE"), QStringLiteral("R")),
                          core::u("Transportadora: ") + campo("ANFCD_TIPO_TRANSP") + QLatin1Char('-') + campo("ANFCD_TRANSP") +
                              QLatin1Char(' ') + core::BuscaNomeParceiro(campo("ANFCD_TIPO_TRANSP"), campo("ANFCD_TRANSP"), QString()),
                          campo("ANFCD_NUM_NOTA")};
}

namespace {

// Reads the kind and the quantity of one VNDAVITM row. The quantity goes through
// quantidadeEmbalagem, so a blank or non-numeric column gives 0.
std::pair<QString, double> leEmbalagem(const plat::Recordset& emb) {
    return {emb.text(QStringLiteral("AVITM_ESPECIE")), quantidadeEmbalagem(emb.text(QStringLiteral("AVITM_EMBALAGEM")))};
}

} // namespace

// core::emBlocos splits the item codes into blocks. The text it passes per block supplies the
// comparison appended after AVITM_COD_ITEM, and each row is stored under its right-trimmed code.
// The codes emBlocos returns go into lidos_, which de treats as the codes the batch answered for.
EmbalagensNota::EmbalagensNota(const QString& empresa, const QString& unidade, const QStringList& itens)
    : empresa_(empresa), unidade_(unidade) {
    const QStringList lidos = core::emBlocos(itens, [this](const QString& lista) {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AVITM_COD_ITEM, AVITM_ESPECIE, AVITM_EMBALAGEM FROM VNDAVITM WHERE AVITM_EMPRESA = %1 "
                           "AND AVITM_UNIDADE = %2 AND AVITM_COD_ITEM %3")
                .arg(literalTexto(empresa_, 2), literalTexto(unidade_, 8), lista));
        for (; !rs.eof(); rs.moveNext())
            embalagens_.insert(core::aparaDireita(rs.text(QStringLiteral("AVITM_COD_ITEM"))), leEmbalagem(rs));
    });
    for (const QString& i : lidos)
        lidos_.insert(core::aparaDireita(i));
}

namespace {

// Collects every COD_ITEM and then rewinds the recordset, so the caller can walk the same rows
// again for leItem.
QStringList codigosDe(plat::Recordset& rs) {
    QStringList itens;
    for (; !rs.eof(); rs.moveNext())
        itens << rs.text(QStringLiteral("COD_ITEM"));
    rs.moveFirst();
    return itens;
}

} // namespace

// codigosDe runs before the delegated constructor, which queries the packages of the whole item
// list at once and leaves the recordset rewound.
EmbalagensNota::EmbalagensNota(const QString& empresa, const QString& unidade, plat::Recordset& itens)
    : EmbalagensNota(empresa, unidade, codigosDe(itens)) {}

// A code is served from the batch only when the batch covered it and cutting it to 16 leaves it
// unchanged. A covered code with no row gives an empty kind and 0. Any other code costs one
// sqlEmbalagem query; for example, a 20-character code is cut, differs from itself trimmed, and is
// queried alone. No row found gives an empty pair.
std::pair<QString, double> EmbalagensNota::de(const QString& item) const {
    // The code as its own statement compares it: cut to the column.
    const QString chave = core::aparaDireita(core::completaBrancos(item, 16));
    if (lidos_.contains(core::aparaDireita(item)) && chave == core::aparaDireita(item))
        return embalagens_.value(chave, {QString(), 0.0});
    plat::Recordset emb = core::gBancoDados().openRecordset(sqlEmbalagem(empresa_, unidade_, item));
    return emb.eof() ? std::pair<QString, double>{} : leEmbalagem(emb);
}

ItemNota leItem(const plat::Recordset& rs, const EmbalagensNota& embalagens) {
    const auto num = [&rs](const char* nome) { return rs.field(QString::fromLatin1(nome)).toDouble(); };
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    ItemNota i{campo("COD_ITEM"), campo("COD_EXTERNO"), campo("UNID_MEDIDA"), campo("COD_BARRAS"), {}, campo("DESC_ITEM")};
    std::tie(i.especie, i.embalagem) = embalagens.de(i.item);
    i.qtd = num("QTD_ITEM");
    i.peso = num("PESO");
    i.area = num("AREA");
    i.volume = num("VOLUME");
    return i;
}

// The external code is tried first and counts as one unit per read. Only a barcode match reads the
// package, whose quantity becomes the amount one read adds; it stays 0 when the item has no
// package row.
std::optional<CodigoLido> leCodigo(const QString& empresa, const QString& unidade, const QString& numeroNota, const QString& codigo) {
    plat::Database& b = core::gBancoDados();
    plat::Recordset externo = b.openRecordset(sqlCodigoLido(empresa, unidade, numeroNota, codigo, false));
    if (!externo.eof())
        return CodigoLido{externo.text(QStringLiteral("ANFLN_PRODUTO")), 1};
    plat::Recordset barras = b.openRecordset(sqlCodigoLido(empresa, unidade, numeroNota, codigo, true));
    if (barras.eof())
        return std::nullopt;
    CodigoLido lido{barras.text(QStringLiteral("ANFLN_PRODUTO")), 0};
    plat::Recordset emb = b.openRecordset(sqlEmbalagem(empresa, unidade, lido.item));
    if (!emb.eof())
        lido.quantidade = quantidadeEmbalagem(emb.text(QStringLiteral("AVITM_EMBALAGEM")));
    return lido;
}

// Each title starts at its 1-based column: the line is padded to that column minus one before the
// title is appended. For example, "U/M" at 35 follows 34 characters. The finished line is padded
// to 155.
QString titulosImpressos() {
    const std::pair<int, const char*> titulos[] = {
        {1, "PRODUTO"}, {18, "CÓDIGO EXTERNO"}, {35, "U/M"},  {40, "CÓDIGO EAN"}, {57, "U/M"},
        {62, "QTD.EMBALAGEM"}, {103, "QTD. NF"}, {111, "QTD.INFORMADA"}, {136, "PESO"}, {150, "VOLUME"},
    };
    QString linha;
    for (const auto& [coluna, texto] : titulos)
        linha = core::completaBrancos(linha, coluna - 1) + core::u(texto);
    return core::completaBrancos(linha, 155);
}

// A landscape report. Its title carries the invoice, emission date and company/unit as given. The
// client and carrier become two filter lines at column 13, and the title line from
// titulosImpressos is the only column header.
core::DefinicaoRelatorio definicaoImpressao(const QString& nota, const QString& emissao, const QString& empresa, const QString& unidade,
                                            const QString& cliente, const QString& transportadora) {
    core::DefinicaoRelatorio d;
    d.legendaMenu = core::u("4-. Verifica Nota Fiscal");
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    d.mostraImprimindo = false;
    d.cabecalho.titulo = core::u("PRODUTOS NA NOTA FISCAL Nº ") + nota + core::u(" EMITIDA EM ") + emissao + core::u(" DA EMPRESA/UNIDADE: ") +
                         empresa + QLatin1Char('/') + unidade;
    d.cabecalho.tituloComoEscrito = true;
    d.cabecalho.filtros = {{{13, cliente}}, {{13, transportadora}}};
    d.cabecalho.titulosColunas = {{{1, titulosImpressos()}}};
    d.cabecalho.linhas = 10;
    return d;
}

// Three print lines per item, from the cell getter. The first holds the values, with numeric cells
// right-aligned to 13 or 15 characters; the second holds the description at column 18; the third
// is blank. Cell 8 is the informed quantity.
core::LinhasImpressao linhasItem(const std::function<QString(int)>& cel) {
    const auto direita = [&](int c, int n) { return core::AlinhaDireita(cel(c), n); };
    return {
        {{1, cel(0)}, {18, cel(1)}, {35, cel(2)}, {40, cel(3)}, {57, cel(4)}, {62, direita(5, 13)},
         {97, direita(7, 13)}, {111, direita(8, 13)}, {125, direita(9, 15)}, {141, direita(10, 15)}},
        {{18, cel(6)}},
        {},
    };
}

// nota and informados hold the quantity, weight and volume totals at indexes 0, 1 and 2, so each
// needs at least three entries. A blank line comes first. The difference line is the invoice total
// minus the informed total, aligned under the informed values.
core::LinhasImpressao linhasTotais(const QStringList& nota, const QStringList& informados) {
    const auto direita = [](const QString& t, int n) { return core::AlinhaDireita(t.trimmed(), n); };
    const auto dif = [&](int i, int n) { return core::AlinhaDireita(diferenca(nota[i], informados[i]), n); };
    return {
        {},
        {{18, core::u("TOTAL GERAL NA NOTA FISCAL")}, {97, direita(nota[0], 13)}, {125, direita(nota[1], 15)}, {141, direita(nota[2], 15)}},
        {{18, core::u("TOTAL GERAL INFORMADO     ")}, {111, direita(informados[0], 13)}, {125, direita(informados[1], 15)},
         {141, direita(informados[2], 15)}},
        {{18, core::u("DIFERENÇA                 ")}, {111, dif(0, 13)}, {125, dif(1, 15)}, {141, dif(2, 15)}},
    };
}

} // namespace despacho::verificacao
