/*
 * Builds the carrier label screen on a FrameConsulta declared by declaracao(). The filter pairs
 * are declared in a fixed order that SqlConsulta reads by index. MontaConsulta runs the
 * invoice-line query and drops lines whose delivery address fails the UF and city filter. It
 * splits each remaining line's quantity into packages by the item's package size, writes one grid
 * row per package, and then NumeraEtiquetas numbers the rows. cmdImprimir_Click reads the rows in
 * the grid's current order and writes the label file and its batch in the print folder. Any edit
 * of the carrier boxes calls desabilitaAcoes.
 */
#include "dispatch/frmMovVQEtq.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/FiltroEndereco.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "dispatch/Etiquetas.h"
#include "platform/ArquivoProtegido.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace despacho {

using namespace core;

namespace {

using plat::AlinhaCentro;
using plat::AlinhaDireitaCentro;
using plat::AlinhaEsquerdaCentro;

// Shown when writing fails with error 52 or a missing file; in that case only the print is closed,
// not the application.
const QString kMsgOrientacao = QStringLiteral("Verifique o arquivo de orientação da impressão.");

// A heading click sorts by a hidden key, ascending first.
ColunaGrade porChave(ColunaGrade c, int chave, plat::TipoOrdem tipo) {
    // chaveOrdem names the hidden column whose text a heading click actually sorts, and tipoOrdem
    // says whether that text compares as text or as a number.
    c.chaveOrdem = chave;
    c.tipoOrdem = tipo;
    c.sentido = SentidoOrdem::Inverso;
    return c;
}

// Thirteen visible columns in Coluna order, which completaComOcultas pads to NumColunas with the
// four hidden sort keys. The EAN, weight, quantity and label-number columns read no field:
// MontaConsulta and NumeraEtiquetas write them.
std::vector<ColunaGrade> colunas() {
    using C = frmMovVQEtq;
    using plat::TipoOrdem;
    // The invoice's columns sort by company, unit, number and row as text: the
    // unit code may hold letters.
    ColunaGrade emissao = lidaDe(coluna("Emissão", AlinhaCentro), "DATA_EMISSAO");
    emissao.amostra = QStringLiteral("99/99/9999");
    emissao.formato = Formato::Data;
    // All three invoice columns sort on ColNotaChave, which ends in the fill sequence. A click on
    // any of them therefore keeps each invoice's package rows together and in fill order.
    std::vector<ColunaGrade> c = {
        porChave(lidaDe(coluna("Emp", AlinhaEsquerdaCentro), "EMPRESA"), C::ColNotaChave, TipoOrdem::Texto),
        porChave(lidaDe(coluna("Unidade", AlinhaEsquerdaCentro, Medida::AparadoDireita), "UNIDADE"), C::ColNotaChave,
                 TipoOrdem::Texto),
        porChave(lidaDe(coluna("Número NFF", AlinhaEsquerdaCentro), "NUM_NOTA"), C::ColNotaChave, TipoOrdem::Texto),
        porChave(emissao, C::ColEmissaoChave, TipoOrdem::Numero),
        lidaDe(coluna("", AlinhaCentro), "TIPO_CLIENTE"),
        lidaDe(coluna("", AlinhaEsquerdaCentro), "CLIENTE"),
        lidaDe(coluna("Cliente", AlinhaEsquerdaCentro, Medida::AparadoDireita), "NOME_CLIENTE"),
        lidaDe(coluna("Produto", AlinhaEsquerdaCentro), "COD_ITEM"),
        calculadaPor(coluna("", AlinhaEsquerdaCentro),
                     [](const plat::Recordset& rs) { return aparaDireita(rs.text(QStringLiteral("DESC_ITEM"))); }),
        coluna("Código EAN", AlinhaEsquerdaCentro),
        porChave(coluna("Peso Bruto", AlinhaDireitaCentro), C::ColPesoChave, TipoOrdem::Numero),
        porChave(coluna("Quantidade", AlinhaDireitaCentro), C::ColQuantidadeChave, TipoOrdem::Numero),
        coluna("Nro. Etiqueta", AlinhaDireitaCentro),
    };
    return core::completaComOcultas(std::move(c), C::NumColunas);
}

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmMovVQEtq"), QStringLiteral("Imprime etiquetas do Romaneio de Carga de NFF por Transportadora"),
              QStringLiteral("24"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuMovVqEtq");

    // These boxes keep the focus while the actions are off; they only go
    // without hint and highlight then (dicaSoComConsulta).
    ParFiltro empresa = parEmpresa();
    empresa.recusaFocoOcupado = false;
    ParFiltro unidade = parUnidade();
    unidade.recusaFocoOcupado = false;
    // The carrier: its hidden type above its code, checked against the partners.
    ParFiltro transp = declaraPar("Transportadora", "txtTipoEmpresa", "txtCódigoEmpresa", 5, Preenchimento::Brancos, "T",
                                  "00000", "", false, "Informe o tipo da Transportadora. F2 - Consulta Empresas",
                                  "Informe o código da Transportadora. F2- Consulta Empresa ", "");
    transp.buscaParceiro = BuscaTransportadoras;
    transp.visivel = false; // laid out by the screen
    // The type is checked first and && stops there, so a wrong type never reaches the code check.
    transp.valida = [](FrameConsulta& f) {
        auto& t = static_cast<frmMovVQEtq&>(f);
        return t.ValidaTipo(kModoVerifica) && t.ValidaTransportadora(kModoVerifica);
    };
    ParFiltro nota = parNotaSaida("Consulta Ordens de Expedição");
    nota.sqlConsulta = [](const frmMovVQEtq& f) { return f.sqlConsultaNotas(); };

    // Each pair's position here is its index for faixaSql in SqlConsulta (ParEmpresa = 0 up to
    // ParNota = 6). Reordering this list without that enum makes the query read the wrong boxes.
    d.filtros = {empresa,
                 unidade,
                 transp,
                 parDatas("Emissão", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO"),
                 parUF(),
                 parMunicipio(),
                 nota};
    d.colunas = colunas();
    d.geraArquivo = false;
    d.ordenaCabecalho = true;
    d.colunaElastica = frmMovVQEtq::ColDescricao;
    // Four fixed columns: company, unit, number and emission.
    d.colunasFixas = 4;
    d.medeTituloVazio = false;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão das etiquetas");
    d.dicaGrade = QStringLiteral("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. F2-Copia seleção");
    return d;
}

// Zero-fills to a width: comZeros(42, 12) gives "000000000042", and comZeros(7, 10) gives
// "0000000007".
QString comZeros(qlonglong n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// What the fill reads once per item, and once per company, unit and item.
struct DadosItem {
    // An item missing from VNDADFIT keeps the empty EAN and a zero weight, and the fill caches
    // that miss just like a hit.
    QString ean;
    double peso = 0;
};

} // namespace

frmMovVQEtq::frmMovVQEtq(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The code box's object name carries the accented "Código" of its declaration, and filtro
    // finds a box only by that exact name.
    txtTipoEmpresa = filtro(QStringLiteral("txtTipoEmpresa"));
    txtCodigoEmpresa = filtro(QStringLiteral("txtCódigoEmpresa"));
    txtTipoEmpresa->setMaxLength(1);

    // The carrier stands after the invoice numbers: its caption, its code
    // where an initial box would be and its name below it. The type stays hidden.
    const QRect ini = filtro(QStringLiteral("txtNFFInicial"))->geometry();
    const QRect fin = filtro(QStringLiteral("txtNFFFinal"))->geometry();
    // The layout is worked out in twips. x is one pixel past the right edge of txtNFFInicial,
    // converted, plus a 360-twip gap; at 15 twips per pixel, a box ending at pixel 399 gives 400 ×
    // 15 + 360 = 6360. The caption and the name label run from x to 120 twips short of the
    // screen's width.
    const int x = (ini.right() + 1) * plat::kTwipsPorPixel + 360;
    const int largura = definicao().larguraTwips - 120 - x;
    // The caption sits 280 twips above the initial-box row. The code box then takes that row's y
    // and height, and the name label takes the final-box row's.
    rotulo(QStringLiteral("Transportadora"), x, ini.y() * plat::kTwipsPorPixel - 280, largura, 255);
    txtCodigoEmpresa->setGeometry(twips(x), ini.y(), txtCodigoEmpresa->width(), ini.height());
    txtCodigoEmpresa->show();
    lblNomeEmpresa = rotulo(QString(), x, fin.y() * plat::kTwipsPorPixel, largura, fin.height() * plat::kTwipsPorPixel);
    lblNomeEmpresa->setObjectName(QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);

    // Enter follows this list, not the screen layout: the carrier code comes right after the units
    // although it is drawn after the invoice numbers, and the hidden type box is left out.
    std::vector<QWidget*> cadeia;
    for (const char* nome : {"txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal", "txtCódigoEmpresa",
                             "txtInicial", "txtFinal", "txtUFInicial", "txtUFFinal", "txtMunicipioInicial",
                             "txtMunicipioFinal", "txtNFFInicial", "txtNFFFinal"})
        cadeia.push_back(filtro(QString::fromUtf8(nome)));
    defineCadeia(cadeia);
    aoEnter(txtTipoEmpresa, [this](const QString& modo) { return ValidaTipo(modo); });
    aoEnter(txtCodigoEmpresa, [this](const QString& modo) { return ValidaTransportadora(modo); });
    // Labels always belong to the carrier on the screen: any change of it
    // stops both actions until it is confirmed and queried again.
    for (QLineEdit* c : {txtTipoEmpresa, txtCodigoEmpresa})
        connect(c, &QLineEdit::textChanged, this, [this] { desabilitaAcoes(); });
    for (const char* nome : {"txtEmpresaInicial", "txtEmpresaFinal", "txtUnidadeInicial", "txtUnidadeFinal"})
        dicaSoComConsulta(filtro(QString::fromLatin1(nome)));

    // Every slot this frame has on clicked is dropped before reconnecting, so the frame's own
    // Imprimir and Limpar handlers do not also run.
    disconnect(cmdImprimir, &QPushButton::clicked, this, nullptr);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQEtq::cmdImprimir_Click);
    disconnect(cmdLimpar, &QPushButton::clicked, this, nullptr);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovVQEtq::cmdLimpar_Click);
    desabilitaAcoes();
}

// The hidden type box cannot take the focus: the carrier code does.
bool frmMovVQEtq::ValidaTipo(const QString& modo) {
    return ValidaTipoTransportadora(txtTipoEmpresa, txtCodigoEmpresa, txtCodigoEmpresa, modo);
}

bool frmMovVQEtq::ValidaTransportadora(const QString& modo) {
    return ValidaCodigoTransportadora(txtTipoEmpresa, txtCodigoEmpresa, lblNomeEmpresa, modo);
}

QString frmMovVQEtq::sqlConsultaNotas() const {
    // Quotes the boxes' text as typed through literal, so F2 lists the invoices of whatever
    // carrier is in the boxes, validated or not. It shows the newest emission first and then
    // orders by number. Unlike SqlConsulta, it keeps invoices that have an exit date or an
    // InfoEnvioNF row.
    return QStringLiteral("SELECT ANFCD_NUM_NOTA AS CODIGO, ANFCD_DATA_EMISSAO AS NOME FROM VNDANFCD WHERE ") +
           faixaEmpresaUnidadeSql(QStringLiteral("ANFCD_")) + QStringLiteral(" AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_TIPO_TRANSP = ") +
           literal("txtTipoEmpresa") + QStringLiteral(" AND ANFCD_TRANSP = ") + literal("txtCódigoEmpresa") + QStringLiteral(" AND ") +
           existeStatusPermitido(kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                 QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA")) +
           QStringLiteral(" ORDER BY 2 DESC, 1 ASC ");
}

QString frmMovVQEtq::SqlConsulta() const {
    // Indices into d.filtros as declaracao lists them. ParTransp, ParUf and ParMunicipio are not
    // read here: the carrier comes from the boxes, and the UF and city from filtroEndereco in
    // MontaConsulta.
    enum { ParEmpresa, ParUnidade, ParTransp, ParEmissao, ParUf, ParMunicipio, ParNota };
    // One row per invoice and product: lines of the same product in one invoice add up in QTD_ITEM
    // through the GROUP BY.
    QString s = QStringLiteral(
        "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_TIPO_EMPR AS TIPO_CLIENTE, "
        "VNDANFCD.ANFCD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_RAZAO_SOCIAL AS NOME_CLIENTE, VNDANFCD.ANFCD_END_ENTR AS END_ENTR, "
        "VNDANFLN.ANFLN_PRODUTO AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESC_ITEM, SUM(VNDANFLN.ANFLN_QTD_ENTR) AS QTD_ITEM "
        "FROM VNDANFCD, VNDANFLN, SUPAEMPR, ENGAITCD, ");
    s += QString::fromLatin1(kTabelaAcessoEmpresa);
    // Only invoices whose ANFCD_DATA_ENT_SAI is still '00000000' are listed, for the carrier typed
    // in the two boxes.
    s += QStringLiteral(" WHERE ") + faixaSql(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), ParEmpresa) + QStringLiteral(" AND ") +
         faixaSql(QStringLiteral("VNDANFCD.ANFCD_UNIDADE"), ParUnidade) +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND ") + faixaSql(QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"), ParNota) +
         QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP = ") + literalTexto(txtTipoEmpresa->text(), 1) +
         QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP = ") + literalTexto(txtCodigoEmpresa->text(), 5) +
         QStringLiteral(" AND VNDANFCD.ANFCD_DATA_ENT_SAI = '00000000'");
    s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
    s += QStringLiteral(" AND ") +
         existeStatusPermitido(kRomaneioNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                               QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
    s += QStringLiteral(
        " AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO"
        " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE"
        " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA"
        " AND VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM AND ");
    s += condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"));
    // An invoice with any InfoEnvioNF row is left out. ORDER BY 1,2,3,9 means company, unit,
    // number, then product, and this is the order in which labels get numbered.
    s += QStringLiteral(
        " AND NOT EXISTS (SELECT * FROM InfoEnvioNF WHERE InfoEnvioNF.EMPRESA = VNDANFCD.ANFCD_EMPRESA"
        " AND InfoEnvioNF.UNIDADE = VNDANFCD.ANFCD_UNIDADE AND InfoEnvioNF.TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA"
        " AND InfoEnvioNF.NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA)"
        " GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_DATA_EMISSAO,"
        " VNDANFCD.ANFCD_TIPO_EMPR, VNDANFCD.ANFCD_CLIENTE, SUPAEMPR.AEMPR_RAZAO_SOCIAL, VNDANFCD.ANFCD_END_ENTR,"
        " VNDANFLN.ANFLN_PRODUTO, ENGAITCD.AITCD_DESCRICAO ORDER BY 1,2,3,9 ");
    return s;
}

void frmMovVQEtq::MontaConsulta() {
    // Reset first, so an empty result or a fill that throws anything but out-of-memory leaves
    // Imprimir with zero labels.
    totalEtiquetas_ = 0;
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    // With no rows, a blank line is written and the method returns before NumeraEtiquetas, so
    // totalEtiquetas_ stays 0.
    if (rs.eof()) {
        LinhaEmBranco();
        return;
    }
    temDados(true);
    FiltroEndereco endereco = filtroEndereco();
    // An item's data and its package size do not change during one fill.
    QHash<QString, DadosItem> itens;
    QHash<QString, double> embalagens;
    // Each item's EAN and gross weight are read from VNDADFIT at most once per fill, misses
    // included; later rows of the same item take the cached value.
    const auto dadosItem = [&itens](const QString& item) {
        auto it = itens.constFind(item);
        if (it != itens.constEnd())
            return it.value();
        DadosItem d;
        plat::Recordset r = gBancoDados().openRecordset(
            QStringLiteral("SELECT ADFIT_COD_EXTERNO, ADFIT_PESO_BRUTO FROM VNDADFIT WHERE ADFIT_COD_ITEM = ") +
            literalExato(item, 16));
        if (!r.eof()) {
            d.ean = aparaDireita(r.text(QStringLiteral("ADFIT_COD_EXTERNO")));
            d.peso = numeroDe(ConverteNumero(r.field(QStringLiteral("ADFIT_PESO_BRUTO")).toDouble()));
        }
        itens.insert(item, d);
        return d;
    };
    const auto embalagem = [&embalagens](const QString& empresa, const QString& unidade, const QString& item) {
        // The \x1f separator keeps keys apart: company "01" with unit "2A" and company "012" with
        // unit "A" would otherwise both start with "012A".
        const QString chave = empresa + QLatin1Char('\x1f') + unidade + QLatin1Char('\x1f') + item;
        auto it = embalagens.constFind(chave);
        if (it != embalagens.constEnd())
            return it.value();
        double p = 0;
        plat::Recordset r = gBancoDados().openRecordset(
            QStringLiteral("SELECT AVITM_EMBALAGEM AS QuantEmb FROM VNDAVITM WHERE AVITM_EMPRESA = ") + literalExato(empresa, 2) +
            QStringLiteral(" AND AVITM_UNIDADE = ") + literalExato(unidade, 8) + QStringLiteral(" AND AVITM_COD_ITEM = ") +
            literalExato(item, 16) + QStringLiteral(" ORDER BY AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM"));
        // When VNDAVITM has no row, a package size of 0 is cached for that key, and that 0 is what
        // DivideEmVolumes then receives.
        if (!r.eof())
            p = numeroDe(ConverteNumero(r.field(QStringLiteral("QuantEmb")).toDouble()));
        embalagens.insert(chave, p);
        return p;
    };

    long long sequencia = 0;
    try {
        for (; !rs.eof(); rs.moveNext()) {
            // UF and city are filtered here on the delivery address, not in SQL. A rejected line
            // writes no rows and uses no sequence number.
            if (!endereco.aceita(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                                 rs.text(QStringLiteral("END_ENTR"))))
                continue;
            const QString empresa = rs.text(QStringLiteral("EMPRESA"));
            const QString unidade = rs.text(QStringLiteral("UNIDADE"));
            const QString numero = rs.text(QStringLiteral("NUM_NOTA"));
            const QString item = rs.text(QStringLiteral("COD_ITEM"));
            const double q = numeroDe(ConverteNumero(rs.field(QStringLiteral("QTD_ITEM")).toDouble()));
            const DadosItem dados = dadosItem(item);
            // divisao.volumes rows are written for this line, each with divisao.quantidade(v) as
            // its quantity.
            const DivisaoVolumes divisao = DivideEmVolumes(q, embalagem(empresa, unidade, item));

            // The same weight goes on every package of the item: shown with three decimals, with a
            // zero-decimal form passed along with the cell, and sorted numerically through the
            // textoLocale key in ColPesoChave.
            const QString peso = formataNumero(dados.peso, 3);
            const QString pesoMedida = formataNumero(dados.peso, 0);
            const QString pesoChave = textoLocale(dados.peso);
            // For example, company "01", unit "SP  " and number "123456" with sequence 7 give
            // "01SP1234560000000007". The unit is trimmed, and the sequence runs over the whole
            // fill, so no two package rows share a key.
            const QString chaveNota = empresa + unidade.trimmed() + numero;
            for (long long v = 0; v < divisao.volumes; ++v) {
                const double qv = divisao.quantidade(v);
                const int l = NovaLinha();
                EscreveCampos(l, rs);
                Escreve(l, ColEan, dados.ean);
                Escreve(l, ColPeso, peso, Normal, -1, pesoMedida);
                Escreve(l, ColQuantidade, formataNumero(qv, 3));
                Escreve(l, ColPesoChave, pesoChave);
                Escreve(l, ColQuantidadeChave, textoLocale(qv));
                Escreve(l, ColNotaChave, chaveNota + comZeros(sequencia++, 10));
            }
        }
    } catch (const plat::Erro& e) {
        // Out of memory keeps the rows loaded so far, numbered as a whole list.
        if (e.numero == plat::ErroFaltaMemoria)
            NumeraEtiquetas();
        // Every error is rethrown. For any error other than out-of-memory, the rows stay
        // unnumbered and totalEtiquetas_ stays 0.
        throw;
    }
    NumeraEtiquetas();
}

// Numbers the rows from 1 to Rows()-1 in the grid's order at that moment. For example, 3 package
// rows make Rows() 4, give labels "000000000001" to "000000000003" and set totalEtiquetas_ to 3. A
// later sort moves each number along with its row.
void frmMovVQEtq::NumeraEtiquetas() {
    const int linhas = grdconsulta->Rows();
    for (int l = 1; l < linhas; ++l)
        Escreve(l, ColEtiqueta, comZeros(l, 12));
    totalEtiquetas_ = linhas - 1;
}

void frmMovVQEtq::cmdLimpar_Click() {
    // The default buttons are off during the reset and on again at the end; the grid is disabled
    // and hidden.
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    desabilitaAcoes();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    for (const ParFiltro& p : consulta().filtros) {
        // Date boxes are emptied, and every other box gets its declared default.
        const bool data = p.tipo == ParFiltro::Tipo::Data;
        filtro(p.inicial)->setText(data ? QString() : p.padraoInicial);
        filtro(p.final)->setText(data ? QString() : p.padraoFinal);
    }
    // The opening "00000" is a code; after Limpar the carrier is asked for.
    txtCodigoEmpresa->clear();
    lblNomeEmpresa->clear();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    lblComentario->clear();
    setFocus(Qt::OtherFocusReason);
    primeiroFiltro()->setFocus(Qt::OtherFocusReason);
}

// The shared ending for every path past the hourglass: it clears the in-progress flag and the
// comment, enables Imprimir and Consultar again, and moves the focus to Fim.
void frmMovVQEtq::encerraImpressao() {
    plat::restauraPonteiro();
    imprimindoEtiquetas_ = false;
    lblComentario->clear();
    cmdImprimir->setEnabled(true);
    cmdConsultar->setEnabled(true);
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void frmMovVQEtq::cmdImprimir_Click() {
    // A second click while the file is being written, or a call while the button is off, does
    // nothing.
    if (imprimindoEtiquetas_ || !cmdImprimir->isEnabled())
        return;
    if (!confereParametros(cmdFim))
        return;
    if (!BuscaDiretorioImpressao()) {
        plat::MsgBox(QStringLiteral("Diretório padrão de impressão não foi informado ainda. Verifique e corrija"),
                     plat::vbExclamation);
        // Each early return before the hourglass re-enables the default buttons and changes
        // nothing else.
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    const QString pasta = gDiretorioImpressao;
    if (!ExisteCaminho(pasta)) {
        plat::MsgBox(QStringLiteral("Diretório de impressão inválido. Verifique e corrija"), plat::vbExclamation);
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    // Day and month of the server, hour and minute of the station.
    const int dia = ObtemDataHoraServidor().date().day();
    const int mes = ObtemDataHoraServidor().date().month();
    const QString arquivo = arquivoNaPasta(pasta, NomeArquivoEtiquetas(dia, mes, QTime::currentTime()));
    // If recusaArquivoDoBanco refuses the path, nothing has been written yet.
    if (plat::recusaArquivoDoBanco(arquivo)) {
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    plat::mostraAmpulheta();
    // From here on, every exit goes through encerraImpressao.
    desabilitaAcoes();
    imprimindoEtiquetas_ = true;

    // The labels in the grid's current order, after any sort.
    std::vector<DadosEtiqueta> etiquetas;
    const plat::Grade& g = *grdconsulta;
    // When the last fill found no labels, the file is written from an empty list, and the blank
    // line that LinhaEmBranco left is not read.
    if (totalEtiquetas_ > 0) {
        etiquetas.reserve(size_t(g.Rows()));
        for (int l = 1; l < g.Rows(); ++l)
            etiquetas.push_back({g.TextMatrix(l, ColEmpresa), g.TextMatrix(l, ColUnidade), g.TextMatrix(l, ColNota),
                                 g.TextMatrix(l, ColEmissao), g.TextMatrix(l, ColNomeCliente), g.TextMatrix(l, ColItem),
                                 g.TextMatrix(l, ColDescricao), g.TextMatrix(l, ColEan),
                                 g.TextMatrix(l, ColEtiqueta).toLongLong()});
    }
    bool loteIniciado = false;
    try {
        // Both kModeloEtiquetas and kLoteEtiquetas are looked for in the print folder. The carrier
        // name comes from the label that validation filled, and the batch is started with the new
        // label file.
        GravaArquivoEtiquetas(arquivo, arquivoNaPasta(pasta, kModeloEtiquetas), etiquetas, lblNomeEmpresa->text(),
                              totalEtiquetas_);
        IniciaLoteEtiquetas(arquivoNaPasta(pasta, kLoteEtiquetas), arquivo);
        loteIniciado = true;
    } catch (const plat::Erro& e) {
        plat::restauraPonteiro();
        // Error 52 or a missing file shows the orientation message and closes only the print.
        if (e.numero == 52 || e.numero == plat::ErroArquivoNaoEncontrado) {
            plat::MsgBox(kMsgOrientacao, plat::vbExclamation);
            encerraImpressao();
            return;
        }
        // Any other error is shown, the print is closed and encerraPrincipal is called.
        MostraErro(e, QString());
        if (!loteIniciado)
            MostraErro(e, QStringLiteral("Erro na Instalação do Aplicativo"));
        encerraImpressao();
        encerraPrincipal();
        return;
    }
    plat::restauraPonteiro();
    plat::MsgBox(QStringLiteral("Etiquetas geradas para os volumes selecionados."), plat::vbExclamation);
    encerraImpressao();
}

} // namespace despacho
