/*
 * Fills a grid with item lines summarised by carrier, document or product, then turns its rows
 * into printed lines. MontaConsulta copies the chosen summary and split and reads the main
 * statement once. It folds consecutive rows of one item key into ItemLido entries that record
 * where group lines and TOTAL rows go, and escreveItens then writes them in order. While writing,
 * an item's detail lines come either from a statement shared by up to 400 items, cached in
 * detalhes_, or from the item's own statement. item_, the running totals, the address filter and
 * the carrier-name cache are fill state that MontaConsulta resets.
 */
#include "queries/orders/ItensAgrupados.h"

#include "queries/orders/ConsultaPedidos.h"

#include "core/grade/Auxiliares.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ModImpressao.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Erro.h"
#include "platform/Grade.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace ordens {

using namespace core;

namespace {

// The grid moves down by this many twips. The band starts 60 twips above the grid's old top and is
// 60 twips shorter, so it ends 120 twips above the grid's new top.
constexpr int kAlturaResumo = 660;
// Rows read between two breaths of the window while a fill runs.
constexpr int kLinhasPorPausa = 256;

// Quantity, weight and volume use three decimals; numero2 serves the summed value in the last
// column.
QString numero3(double v) { return formataNumero(v, 3); }
QString numero2(double v) { return formataNumero(v, 2); }

} // namespace

// montaResumo reads grdconsulta's geometry, so the grid must already exist once the base
// constructor returns.
ItensAgrupados::ItensAgrupados(DefinicaoConsulta definicao, ValoresAgrupados valores, QWidget* parent)
    : FrameConsulta(std::move(definicao), parent), v_(std::move(valores)) {
    montaResumo();
}

ItensAgrupados::~ItensAgrupados() = default;

void ItensAgrupados::montaResumo() {
    // The summary band stands between the filters and the grid.
    const QRect g = grdconsulta->geometry();
    // The geometry is in pixels while the control helpers take twips, so positions are converted
    // to twips here and back with twips() when set.
    const int topo = g.top() * plat::kTwipsPorPixel;
    const int x = g.left() * plat::kTwipsPorPixel;
    fraResumo = new QGroupBox(QStringLiteral("Resumo"), this);
    fraResumo->setObjectName(QStringLiteral("fraResumo"));
    fraResumo->setGeometry(twips(x), twips(topo - 60), twips(5400), twips(kAlturaResumo - 60));
    const QString legendas[3] = {QStringLiteral("Transportadora"), v_.palavraDocumento, QStringLiteral("Produto")};
    // Left edges and widths of the three options, in twips measured from the grid's left.
    const int xs[3] = {x + 150, x + 2000, x + 3600};
    const int ls[3] = {1800, 1550, 1500};
    grupoOpcoes_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const QByteArray nome = QByteArrayLiteral("optResumo") + QByteArray::number(i);
        // An option's index in the array is its ModoResumo value: 0 carrier, 1 document, 2
        // product.
        optResumo[size_t(i)] = opcao(nome.constData(), legendas[i], xs[i], topo + 240, ls[i], 285,
                                     v_.dicasResumo[size_t(i)]);
        optResumo[size_t(i)]->raise();
        // The button id is the summary mode, so aoClicarResumo reads modo_ straight from the
        // checked button.
        grupoOpcoes_->addButton(optResumo[size_t(i)], i);
        // clicked comes only from user action, not from setChecked, so the defaults set below
        // start no query.
        connect(optResumo[size_t(i)], &QRadioButton::clicked, this, [this, i] { aoClicarResumo(i); });
        // Enter on an option chooses it.
        aoEnter(optResumo[size_t(i)], [this, i](const QString& modo) {
            // In check-only mode Enter only reports that it is handled, leaving both the choice
            // and the query untouched.
            if (modo != kModoVerifica) {
                optResumo[size_t(i)]->setChecked(true);
                aoClicarResumo(i);
            }
            return true;
        });
    }
    chkGrupo = marca("chkGrupo", QStringLiteral("Separado por Empresa/Unidade"), x + 5700, topo + 225, 3600, 315,
                     v_.dicaGrupo);
    connect(chkGrupo, &QCheckBox::clicked, this, [this] { reconsultaOuFoca(); });
    optResumo[0]->setChecked(true);
    chkGrupo->setChecked(true);
    // Only the top edge moves, so the grid loses the band's height from its own.
    grdconsulta->setGeometry(g.adjusted(0, twips(kAlturaResumo), 0, 0));
}

void ItensAgrupados::aoClicarResumo(int indice) {
    if (QAbstractButton* b = grupoOpcoes_->checkedButton()) {
        // Ids equal ModoResumo values, so the checked button's id is the mode. Clicking the option
        // that is already checked still calls reconsultaOuFoca.
        modo_ = grupoOpcoes_->id(b);
    } else {
        // After LimpaExtras no option is checked, so the carrier option is forced back on.
        optResumo[0]->setChecked(true);
        modo_ = PorTransportadora;
    }
    // The mode comes from the group, not from indice, so Enter and mouse clicks give the same
    // result.
    Q_UNUSED(indice);
    reconsultaOuFoca();
}

void ItensAgrupados::reconsultaOuFoca() {
    // While LimpaExtras resets the controls, their changes start no query.
    if (verificando_)
        return;
    consultaOuFocaConsultar();
}

bool ItensAgrupados::ValidaParametros() {
    if (!FrameConsulta::ValidaParametros())
        return false;
    // After LimpaExtras no option is checked; validation restores the carrier summary so the fill
    // has a mode.
    if (!grupoOpcoes_->checkedButton()) {
        optResumo[0]->setChecked(true);
        modo_ = PorTransportadora;
    }
    return true;
}

void ItensAgrupados::LimpaExtras() {
    verificando_ = true;
    // An exclusive group keeps one button checked. Exclusivity is lifted for a moment so all three
    // can be cleared.
    grupoOpcoes_->setExclusive(false);
    for (QRadioButton* o : optResumo)
        o->setChecked(false);
    grupoOpcoes_->setExclusive(true);
    modo_ = PorTransportadora;
    // Unlike the constructor's default, clearing leaves the split off.
    chkGrupo->setChecked(false);
    verificando_ = false;
}

// With the default heading counts, the product summary has only two heading rows, so there the
// grid needs at least one data row.
bool ItensAgrupados::gradeMostravel() const {
    // The carrier and document summaries show their three heading rows even
    // when no row was kept.
    return grdconsulta->Rows() > 2;
}

QString ItensAgrupados::tituloImpresso() const {
    // The document entry stays empty because the document suffix comes from the screen's values.
    static const QString sufixos[3] = {QStringLiteral(" POR TRANSPORTADORA"), QString(), QStringLiteral(" POR PRODUTO")};
    // modoGrade_ is used rather than modo_, so the title matches the grid on display even if the
    // option changed after the fill.
    QString t = v_.tituloRelatorio + (modoGrade_ == PorDocumento ? v_.sufixoDocumento : sufixos[modoGrade_]);
    if (separadoGrade_)
        t += QStringLiteral(" SEPARADO POR EMPRESA/UNIDADE");
    return t;
}

// --- The fill ------------------------------------------------------------------------

void ItensAgrupados::cabecalhosGrade() {
    const bool produto = modoGrade_ == PorProduto;
    const int linhas = linhasCabecalhoModo(modoGrade_);
    const bool comDetalhe = tituloDetalhe();
    // Row of the item headings. With three heading rows and a detail row it is 1 (group row 0,
    // detail row 2). By product, with two rows and a detail row, it is 0 (detail row 1). Without a
    // detail row it is the last heading row.
    const int itens = linhas - (comDetalhe ? 2 : 1);
    std::vector<ColunaGrade> colunas(9);
    for (int c = 0; c < 9; ++c) {
        colunas[size_t(c)].titulos = QStringList(linhas, QString());
        // Quantity, weight and volume are right-aligned numbers; the other columns are
        // left-aligned text.
        colunas[size_t(c)].alinhamento = c >= ColQuantidade && c <= ColVolume ? plat::AlinhaDireitaCentro
                                                                              : plat::AlinhaEsquerdaCentro;
    }
    // Without a discriminator the last column holds the summed value, which is a number.
    if (v_.campoDiscriminador.isEmpty())
        colunas[ColExtra].alinhamento = plat::AlinhaDireitaCentro;
    auto titulo = [&](int linha, int coluna, const QString& t) { colunas[size_t(coluna)].titulos[linha] = t; };
    // By product there is no group line, so company and unit are headed on the item row. Otherwise
    // they sit on row 0, above the group line, where AdicionaLinhaGrupo writes them.
    const int linhaEmpresa = produto ? itens : 0;
    if (separadoGrade_) {
        titulo(linhaEmpresa, ColEmpresa, QStringLiteral("Emp"));
        titulo(linhaEmpresa, ColUnidade, QStringLiteral("Unidade"));
    }
    if (modoGrade_ == PorTransportadora) {
        titulo(0, ColDescricao, QStringLiteral("Transportadora"));
    } else if (modoGrade_ == PorDocumento) {
        titulo(0, ColCodigo, v_.tituloDocumento);
        titulo(0, ColDescricao, QStringLiteral("Transp./UF/Município"));
        titulo(0, ColQuantidade, QStringLiteral("Emissão"));
    }
    titulo(itens, ColCodigo, QStringLiteral("Produto"));
    titulo(itens, ColDescricao, QStringLiteral("Descrição"));
    titulo(itens, ColUM, QStringLiteral("U/M"));
    titulo(itens, ColQuantidade, v_.tituloQuantidade);
    titulo(itens, ColPeso, v_.tituloPeso);
    titulo(itens, ColVolume, QStringLiteral("Volume"));
    titulo(itens, ColExtra, v_.tituloExtra);
    // Without a detail row this is the item row, and nothing is written to it in the block below.
    const int detalhe = linhas - 1;
    if (comDetalhe) {
        titulo(detalhe, ColDescricao, v_.tituloDetalhe);
        titulo(detalhe, ColQuantidade, QStringLiteral("Quantidade"));
        titulo(detalhe, ColPeso, QStringLiteral("Peso Est."));
        titulo(detalhe, ColVolume, QStringLiteral("Volume"));
    }

    redefineGrade(std::move(colunas), linhas);
    defineReservaLinhas(linhas);
    IniciaGrade();
    // Headings of their own alignment: centred U/M and emission date, the
    // numbers' titles at the top right, the last column's at the left.
    Escreve(itens, ColUM, QStringLiteral("U/M"), Normal, plat::AlinhaCentro);
    if (modoGrade_ == PorDocumento)
        Escreve(0, ColQuantidade, QStringLiteral("Emissão"), Normal, plat::AlinhaCentro);
    // Covers the item row and, when there is one, the detail row.
    for (int l = itens; l <= detalhe; ++l)
        for (int c = ColQuantidade; c <= ColVolume; ++c)
            Escreve(l, c, consulta().colunas[size_t(c)].titulos[l], Normal, plat::AlinhaDireitaTopo);
    Escreve(itens, ColExtra, v_.tituloExtra, Normal, plat::AlinhaEsquerdaCentro);
}

QString ItensAgrupados::nomeTransportadora(const QString& codigo) {
    // Names are cached for one fill, so each carrier code costs one lookup however many rows carry
    // it.
    auto it = nomes_.constFind(codigo);
    if (it == nomes_.constEnd())
        it = nomes_.insert(codigo, BuscaNomeParceiro(QStringLiteral("T"), codigo, QStringLiteral("A")));
    return it.value();
}

void ItensAgrupados::MontaConsulta() {
    // The options are copied at the start of the fill. Headings, row builders, title and printout
    // use the copies, so changing an option afterwards does not reinterpret the grid on display.
    modoGrade_ = modo_;
    separadoGrade_ = chkGrupo->isChecked();
    cabecalhosGrade();
    // The filter keeps the four range values for this fill; escreveDetalhe checks the detail rows
    // against it as well.
    filtro_ = std::make_unique<FiltroEndereco>(valor(QStringLiteral("txtUFInicial")), valor(QStringLiteral("txtUFFinal")),
                                               valor(QStringLiteral("txtMunicipioInicial")),
                                               valor(QStringLiteral("txtMunicipioFinal")));
    nomes_.clear();
    item_ = Item{};
    totalPeso_ = totalVolume_ = totalValor_ = 0;
    itens_.clear();
    detalhes_.clear();

    plat::Recordset rs = gBancoDados().openRecordset(SqlPrincipal());
    // An empty result leaves one blank row under the headings and returns before temDados(true).
    if (rs.eof()) {
        AdicionaLinhaBranco();
        return;
    }
    // The items first, their rows afterwards: the details of a run of items
    // are read together.
    const int modo = modoGrade_;
    const bool porDocumento = modo == PorDocumento;
    const QString campoGrupo = modo == PorTransportadora ? QStringLiteral("TRANSPORTADORA")
                               : porDocumento            ? v_.campoDocumento
                                                         : QString();
    // Separator between key parts, the ASCII unit separator, so that parts "AB"+"C" and "A"+"BC"
    // do not make the same key.
    const QChar sep(0x1f);
    bool pendente = false;
    bool novoGrupo = true;
    QString chaveGrupo, chaveItem;
    ItemLido lido;
    int lidas = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // Every 256 rows the window gets to repaint and run pending events. User input stays
        // queued until the fill ends.
        if (++lidas % kLinhasPorPausa == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Rows whose delivery address lies outside the UF and municipality ranges are dropped
        // before they touch any key or sum.
        if (!filtro_->aceita(rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")),
                             rs.text(QStringLiteral("END_ENTR"))))
            continue;
        // uf and cidade are read right after aceita accepted this row; they feed the document
        // label.
        const QString uf = filtro_->uf();
        const QString cidade = filtro_->cidade();
        const QString empresa = rs.text(QStringLiteral("EMPRESA"));
        const QString unidade = rs.text(QStringLiteral("UNIDADE"));
        const QString grupo = campoGrupo.isEmpty() ? QString() : rs.text(campoGrupo);
        const QString produto = rs.text(QStringLiteral("COD_ITEM"));
        const QString discriminador = v_.campoDiscriminador.isEmpty() ? QString() : rs.text(v_.campoDiscriminador);
        // A document is its company, unit and number: documents of different
        // companies sharing a number never fall under one heading.
        QString g = separadoGrade_ || porDocumento ? empresa + sep + unidade + sep : QString();
        g += grupo;
        // Item key: the group key, then the product, then the discriminator. For example, carrier
        // mode without split, carrier "T1", product "P9" and no discriminator give "T1", sep,
        // "P9", sep, and an empty text.
        const QString i = g + sep + produto + sep + discriminador;
        // A changed key closes the pending item. The item is stored before item_ takes this row's
        // texts, so it keeps its own. fechaGrupo compares this row's group key with the previous
        // row's.
        if (pendente && i != chaveItem) {
            lido.item = item_;
            lido.fechaGrupo = g != chaveGrupo;
            // The item built from this row then opens a group line. novoGrupo also starts true, so
            // the first item opens one.
            novoGrupo = novoGrupo || lido.fechaGrupo;
            itens_.push_back(std::move(lido));
            lido = ItemLido{};
            // Only the sums restart; the texts are overwritten just below.
            item_.quantidade = item_.peso = item_.volume = item_.valor = 0;
        }
        // Without the split, company and unit stay empty, so no grid row shows them. The raw pair
        // is kept in empresaDoc and unidadeDoc either way.
        item_.empresa = separadoGrade_ ? aparaDireita(empresa) : QString();
        item_.unidade = separadoGrade_ ? aparaDireita(unidade) : QString();
        item_.empresaDoc = empresa;
        item_.unidadeDoc = unidade;
        item_.grupo = aparaDireita(grupo);
        item_.produto = aparaDireita(produto);
        item_.descricao = aparaDireita(rs.text(QStringLiteral("DESCITEM")));
        item_.unidadeMedida = aparaDireita(rs.text(QStringLiteral("UNIDITEM")));
        item_.discriminador = aparaDireita(discriminador);
        // The label is refreshed on every row but copied into the ItemLido only when a group
        // opens, so a group line shows the values of the group's first row.
        if (modo == PorTransportadora) {
            rotuloGrupo_ = nomeTransportadora(grupo);
        } else if (porDocumento) {
            rotuloGrupo_ = aparaDireita(nomeTransportadora(rs.text(QStringLiteral("TRANSPORTADORA"))) + QLatin1Char('/') +
                                        uf + QLatin1Char('/') + cidade);
            dataGrupo_ = core::dataBarrasLida(rs.text(QStringLiteral("DATA_EMISSAO")));
        } else {
            rotuloGrupo_.clear();
            dataGrupo_.clear();
        }
        // Rows sharing an item key add up: two rows ordering 5 and 3 give one item of 8.
        item_.quantidade += rs.field(QStringLiteral("QTDPEDIDA")).toDouble();
        item_.peso += rs.field(QStringLiteral("PESOEST")).toDouble();
        item_.volume += rs.field(QStringLiteral("VOLEST")).toDouble();
        if (!v_.campoValor.isEmpty())
            item_.valor += rs.field(v_.campoValor).toDouble();
        // By product no group line opens.
        if (novoGrupo && modo != PorProduto) {
            lido.abreGrupo = true;
            lido.rotulo = rotuloGrupo_;
            lido.data = dataGrupo_;
            novoGrupo = false;
        }
        chaveGrupo = g;
        chaveItem = i;
        pendente = true;
    }
    // The last item is stored with fechaGrupo false, so totalAposUltimo decides whether a TOTAL
    // row follows it.
    if (pendente) {
        lido.item = item_;
        itens_.push_back(std::move(lido));
    }
    escreveItens();
    // Set even when every row was filtered out; in that case only the headings remain.
    temDados(true);
}

// Writes the items in read order. In carrier mode, with items A and B of one carrier and C of the
// next, the rows are: group line, A and its details, B and its details, TOTAL, blank, group line,
// C and its details, TOTAL.
void ItensAgrupados::escreveItens() {
    const std::size_t n = itens_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if ((k + 1) % kLinhasPorPausa == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const ItemLido& lido = itens_[k];
        // The row builders read item_, so the stored item is restored before any of them runs.
        item_ = lido.item;
        if (lido.abreGrupo) {
            rotuloGrupo_ = lido.rotulo;
            dataGrupo_ = lido.data;
            AdicionaLinhaGrupo();
        }
        // leDetalhe finds the current entry, and where a batch starts, through itemAtual_.
        itemAtual_ = k;
        DetalhaReservas();
        // The blank and closing rows go between items only; the last item gets at most a TOTAL
        // row.
        if (k + 1 < n) {
            if (modoGrade_ == PorProduto && brancoAposItem())
                AdicionaLinhaBranco();
            if (lido.fechaGrupo) {
                AdicionaLinhaTotal();
                AdicionaLinhaBranco();
            }
        } else if (totalAposUltimo()) {
            AdicionaLinhaTotal();
        }
    }
    // The buffers serve one fill only and are freed once written.
    itens_.clear();
    detalhes_.clear();
}

// Writes the item row, then its detail lines, then adds its weight, volume and value to the group
// totals. Quantity is not totalled.
void ItensAgrupados::DetalhaReservas() {
    const int l = NovaLinha();
    const bool negrito = itemNegrito();
    const auto texto = [&](int c, const QString& t) {
        // Empty texts leave the cell untouched, while numbers are always written, zero included.
        if (t.isEmpty())
            return;
        if (negrito)
            Escreve(l, c, t, Negrito, -1, t + kFolgaTexto);
        else
            Escreve(l, c, t);
    };
    const auto numero = [&](int c, const QString& t) {
        if (negrito)
            Escreve(l, c, t, Negrito, -1, t + kFolgaNumero);
        else
            Escreve(l, c, t);
    };
    // Outside the product summary, company and unit appear on the group line instead.
    if (separadoGrade_ && modoGrade_ == PorProduto) {
        texto(ColEmpresa, item_.empresa);
        texto(ColUnidade, item_.unidade);
    }
    texto(ColCodigo, item_.produto);
    texto(ColDescricao, item_.descricao);
    texto(ColUM, item_.unidadeMedida);
    numero(ColQuantidade, numero3(item_.quantidade));
    numero(ColPeso, numero3(item_.peso));
    numero(ColVolume, numero3(item_.volume));
    // The last column holds the summed value with two decimals, or the discriminator when the
    // screen defines one.
    if (v_.campoDiscriminador.isEmpty())
        numero(ColExtra, numero2(item_.valor));
    else
        texto(ColExtra, item_.discriminador);

    if (temDetalhe(item_)) {
        try {
            leDetalhe();
        } catch (const plat::Erro& e) {
            // Out of memory stops the fill and a missing current record passes silently. Any other
            // failure is shown with the product code, and the next item goes on.
            if (e.numero == plat::ErroFaltaMemoria)
                throw;
            if (e.numero != plat::ErroSemRegistroCorrente)
                MostraErro(e, v_.contextoDetalhe + item_.produto);
        } catch (const std::exception& e) {
            MostraErro(e, v_.contextoDetalhe + item_.produto);
        }
    }
    // The amounts are added after the detail read and then zeroed. The texts stay, because
    // AdicionaLinhaTotal reads item_.grupo.
    totalPeso_ += item_.peso;
    totalVolume_ += item_.volume;
    totalValor_ += item_.valor;
    item_.quantidade = item_.peso = item_.volume = item_.valor = 0;
}

// The client and address fields let escreveDetalhe apply the address filter to each detail row.
ItensAgrupados::LinhaDetalhe ItensAgrupados::linhaDetalhe(const plat::Recordset& rs) {
    return {rs.text(QStringLiteral("TIPO_CLIENTE")), rs.text(QStringLiteral("CLIENTE")), rs.text(QStringLiteral("END_ENTR")),
            rs.text(QStringLiteral("LOCAL")),        rs.text(QStringLiteral("LOTE")),    rs.field(QStringLiteral("QTD")).toDouble(),
            rs.field(QStringLiteral("PESOEST")).toDouble(), rs.field(QStringLiteral("VOLEST")).toDouble()};
}

// Trailing blanks are cut from each part before joining, so "E1  " from one statement and "E1"
// from another give the same key.
QString ItensAgrupados::chaveDasPartes(const QString& empresa, const QString& unidade, const QString& grupo,
                                       const QString& produto) {
    const QChar sep(0x1f);
    return aparaDireita(empresa) + sep + aparaDireita(unidade) + sep + aparaDireita(grupo) + sep + aparaDireita(produto);
}

// Gathers, from primeiro on, items not yet read that have details, and stops once 400 distinct
// keys are held; items sharing a key count once. With 1000 distinct keys, the first call takes
// items 0 to 399, and item 400 starts the next batch when it is reached.
void ItensAgrupados::leDetalhesAPartirDe(std::size_t primeiro) {
    // Up to a few hundred keys a statement: the items from this one on that
    // have details and a key.
    constexpr qsizetype kChavesPorInstrucao = 400;
    std::vector<std::size_t> indices;
    std::vector<Item> bloco;
    QSet<QString> chaves;
    for (std::size_t k = primeiro; k < itens_.size() && chaves.size() < kChavesPorInstrucao; ++k) {
        ItemLido& lido = itens_[k];
        if (lido.detalhe != ItemLido::NaoLido || !temDetalhe(lido.item))
            continue;
        const QString chave = chaveDetalhe(lido.item);
        // An empty key cannot be matched to rows, so the item gets its own statement.
        if (chave.isEmpty()) {
            lido.detalhe = ItemLido::Sozinho;
            continue;
        }
        chaves.insert(chave);
        indices.push_back(k);
        bloco.push_back(lido.item);
    }
    const auto marca = [&](auto estado) {
        for (std::size_t k : indices)
            itens_[k].detalhe = estado;
    };
    // With zero or one item gathered, each uses its own statement instead of a joint one.
    if (bloco.size() < 2) {
        marca(ItemLido::Sozinho);
        return;
    }
    // The items before this one are written: their rows are done with.
    detalhes_.clear();
    QHash<QString, std::vector<LinhaDetalhe>> lidas;
    try {
        plat::Recordset rs = gBancoDados().openRecordset(SqlDetalhe(bloco));
        for (; !rs.eof(); rs.moveNext()) {
            const QString chave = chaveDasPartes(rs.text(QStringLiteral("DET_EMPRESA")), rs.text(QStringLiteral("DET_UNIDADE")),
                                               rs.text(QStringLiteral("DET_GRUPO")), rs.text(QStringLiteral("DET_PRODUTO")));
            // Rows whose rebuilt key matches no item's chaveDetalhe are kept but never looked up.
            lidas[chave].push_back(linhaDetalhe(rs));
        }
    } catch (const plat::Erro& e) {
        if (e.numero == plat::ErroFaltaMemoria)
            throw;
        // Each item read alone when reached, its error shown there.
        marca(ItemLido::Sozinho);
        return;
    } catch (const std::exception&) {
        marca(ItemLido::Sozinho);
        return;
    }
    // Replaced only after a full read, so a failed statement leaves no partial rows. Items whose
    // key got no rows still count as Agrupado and later find none.
    detalhes_ = std::move(lidas);
    marca(ItemLido::Agrupado);
}

void ItensAgrupados::leDetalhe() {
    // escreveItens sets itemAtual_. Outside the range, the item's own statement is used.
    if (itemAtual_ < itens_.size()) {
        // The first unread item starts a batch from itself; later items of that batch are already
        // marked.
        if (itens_[itemAtual_].detalhe == ItemLido::NaoLido)
            leDetalhesAPartirDe(itemAtual_);
        if (itens_[itemAtual_].detalhe == ItemLido::Agrupado) {
            // The rows the item's key got from the statement of several items.
            struct Lidas {
                const std::vector<LinhaDetalhe>* linhas;
                std::size_t i = 0;
                bool fim() const { return !linhas || i >= linhas->size(); }
                void avanca() { ++i; }
                const LinhaDetalhe& linha() const { return (*linhas)[i]; }
            };
            const auto it = detalhes_.constFind(chaveDetalhe(item_));
            // A key with no rows gives a null pointer, which fim treats as the end, so
            // textoSemDetalhe applies.
            Lidas fonte{it == detalhes_.constEnd() ? nullptr : &it.value()};
            escreveDetalhe(fonte);
            return;
        }
    }
    // The item's own statement.
    struct DoItem {
        plat::Recordset rs;
        bool fim() const { return rs.eof(); }
        void avanca() { rs.moveNext(); }
        // Returns by value; the const reference in escreveDetalhe keeps the temporary alive
        // through the loop body.
        LinhaDetalhe linha() const { return linhaDetalhe(rs); }
    };
    // Used for Sozinho items; a failure here propagates to the handlers in DetalhaReservas.
    DoItem fonte{gBancoDados().openRecordset(SqlDetalhe({item_}))};
    escreveDetalhe(fonte);
}

// Both sources offer fim, avanca and linha, so one loop serves cached rows and freshly read ones
// alike.
template <class Fonte>
void ItensAgrupados::escreveDetalhe(Fonte& fonte) {
    // Only a source with no rows at all gets the no-detail line. If the filter rejects every row,
    // nothing is written.
    if (fonte.fim()) {
        const QString nada = textoSemDetalhe();
        if (!nada.isEmpty())
            Escreve(NovaLinha(), ColDescricao, nada, Normal, plat::AlinhaEsquerdaCentro, nada);
        return;
    }
    detQtd_ = detPeso_ = detVolume_ = 0;
    bool algum = false;
    for (; !fonte.fim(); fonte.avanca()) {
        const LinhaDetalhe& l = fonte.linha();
        if (!filtro_->aceita(l.tipoCliente, l.cliente, l.enderecoEntrega))
            continue;
        // Consecutive rows with the same location and lot merge into one line. A change writes the
        // sums so far under the previous pair, still held in detalheLocal_ and detalheLote_. Rows
        // (L1,A,2), (L1,A,3), (L2,B,1) give L1/A 5 and L2/B 1; a pair that reappears later gets a
        // line of its own.
        if (algum && (l.local != detalheLocal_ || l.lote != detalheLote_))
            AdicionaLinhaReserva();
        detalheLocal_ = l.local;
        detalheLote_ = l.lote;
        detQtd_ += l.quantidade;
        detPeso_ += l.peso;
        detVolume_ += l.volume;
        algum = true;
    }
    // The last run is written here.
    if (algum)
        AdicionaLinhaReserva();
}

// --- Row builders ---------------------------------------------------------------------

void ItensAgrupados::AdicionaLinhaGrupo() {
    // Runs only when an item opens a group, which never happens by product. item_ is then the
    // group's first item and supplies company, unit and group code.
    const int l = NovaLinha();
    const auto texto = [&](int c, const QString& t, int alinhamento = -1) {
        if (!t.isEmpty())
            Escreve(l, c, t, Negrito, alinhamento, t + kFolgaTexto);
    };
    if (separadoGrade_) {
        texto(ColEmpresa, item_.empresa);
        texto(ColUnidade, item_.unidade);
    }
    texto(ColCodigo, item_.grupo);
    texto(ColDescricao, rotuloGrupo_);
    // The emission date goes in the quantity column, centred like its heading.
    if (modoGrade_ == PorDocumento)
        texto(ColQuantidade, dataGrupo_, plat::AlinhaCentro);
}

void ItensAgrupados::AdicionaLinhaReserva() {
    // The description holds "local/lot"; the sums are zeroed for the next run.
    const int l = NovaLinha();
    Escreve(l, ColDescricao, textoDetalhe(detalheLocal_, detalheLote_));
    Escreve(l, ColQuantidade, numero3(detQtd_));
    Escreve(l, ColPeso, numero3(detPeso_));
    Escreve(l, ColVolume, numero3(detVolume_));
    detQtd_ = detPeso_ = detVolume_ = 0;
}

// item_ is still the last item of the closing group, so its group code names the TOTAL row. By
// product the row closes a company and unit and shows no code. Weight, volume and value are summed
// over the group; quantity is not.
void ItensAgrupados::AdicionaLinhaTotal() {
    const int l = NovaLinha();
    const QString total = QStringLiteral("TOTAL ") + (modoGrade_ == PorProduto ? QString() : item_.grupo);
    Escreve(l, ColDescricao, total, Negrito, -1, total + kFolgaTexto);
    const QString peso = numero3(totalPeso_);
    const QString volume = numero3(totalVolume_);
    Escreve(l, ColPeso, peso, Negrito, -1, peso + kFolgaNumero);
    Escreve(l, ColVolume, volume, Negrito, -1, volume + kFolgaNumero);
    if (v_.campoDiscriminador.isEmpty()) {
        const QString valor = numero2(totalValor_);
        Escreve(l, ColExtra, valor, Negrito, -1, valor + kFolgaNumero);
    }
    // The totals restart for the next group.
    totalPeso_ = totalVolume_ = totalValor_ = 0;
}

void ItensAgrupados::AdicionaLinhaBranco() { NovaLinha(); }

// For example, local "A1  " and lot "L07" give "A1/L07".
QString ItensAgrupados::textoDetalhe(const QString& local, const QString& lote) const {
    return aparaDireita(local) + QLatin1Char('/') + aparaDireita(lote);
}

// --- The printout ----------------------------------------------------------------------

CabecalhoRelatorio ItensAgrupados::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = tituloImpresso();
    c.filtros = linhasFiltro();
    c.titulosColunas = titulosColunasImpressao();
    return c;
}

// Turns grid row linha into at most one printed line of fields placed at fixed character columns.
// Numbers are right-aligned in 15-character fields, and the summed value in 17. An empty result
// prints nothing for the row.
LinhasImpressao ItensAgrupados::LinhasImpressas(int linha) {
    const plat::Grade& g = *grdconsulta;
    const auto cel = [&](int c) { return g.TextMatrix(linha, c); };
    const auto vazia = [&](int c) { return cel(c).trimmed().isEmpty(); };
    LinhaImpressao l;
    // With the split, company and unit lead every line, even when their cells are empty.
    if (separadoGrade_) {
        l.push_back({1, cel(ColEmpresa)});
        l.push_back({4, cel(ColUnidade)});
    }
    const auto numeros = [&] {
        l.push_back({86, cel(ColUM)});
        l.push_back({91, AlinhaDireita(cel(ColQuantidade), 15)});
        l.push_back({107, AlinhaDireita(cel(ColPeso), 15)});
        l.push_back({123, AlinhaDireita(cel(ColVolume), 15)});
        l.push_back({139, v_.campoDiscriminador.isEmpty() ? AlinhaDireita(cel(ColExtra), 17) : cel(ColExtra)});
    };
    // A row with a code is an item row or a group line. One with no quantity, such as a carrier's
    // group line, prints U/M at column 83 and no numbers. A document group line's date prints in
    // the quantity field.
    if (!vazia(ColCodigo)) {
        l.push_back({13, cel(ColCodigo)});
        l.push_back({30, cel(ColDescricao)});
        if (vazia(ColQuantidade))
            l.push_back({83, cel(ColUM)});
        else
            numeros();
    } else if (!vazia(ColDescricao)) {
        if (!imprimeBrancas() && !cel(ColDescricao).startsWith(QLatin1String("TOTAL")))
            return {};
        l.push_back({30, cel(ColDescricao)});
        numeros();
    } else {
        if (!imprimeBrancas())
            return {};
        // A row with neither code nor text prints as one empty line, without the company and unit
        // fields.
        l.clear();
    }
    return {l};
}

} // namespace ordens
