/*
 * Checks an invoice against the goods actually read. The clerk gives company, unit and invoice (a
 * number or an NF-e access key), and the invoice's items fill the grid. Each product code entered
 * with Enter adds its quantity to that item's informed column. The Enter handlers run in box
 * order: company, unit, invoice, product. A passed invoice fills the grid through MontaConsulta,
 * and aplicaLeitura decides each reading's shown value and cell colour. Hidden boxes hold the
 * resolved invoice number and item code, and the informed totals are reset at each fill, changed
 * by readings and by double-click clears, and printed beside the invoice's own totals.
 */
#include "dispatch/frmMovVQVNf.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/FrameSelecao.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "dispatch/VerificaNota.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Sistema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace despacho {

namespace {

namespace v = verificacao;
using core::ColunaGrade;
using namespace verificacao;

using core::u;

constexpr int kLargura = 15360;
constexpr int kAltura = 10650;
constexpr int kMargem = 120;
constexpr int kTopoGrade = 1900;
constexpr int kTopoBotoes = kAltura - kMargem - 450;
constexpr int kTopoComentario = kTopoBotoes - 60 - 300;

// Red marks an item's informed cell as it starts out; green marks one whose readings went past the
// invoice quantity.
const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 255, 0);

} // namespace

frmMovVQVNf::frmMovVQVNf()
    : TelaBase(core::FrameSelecao::definicaoTela("frmMovVQVNf", QStringLiteral("Verifica Nota Fiscal"), "4", kLargura, kAltura)) {
    rotulo(u("Empresa"), kMargem, 120, 800, 240);
    rotulo(u("Unidade"), 900, 120, 1300, 240);
    rotulo(u("Nº Nota Fiscal / Chave de acesso da Nf-e"), 2400, 120, 5400, 240);
    rotulo(u("Emissão"), 8000, 120, 1300, 240);
    rotulo(u("Produto (Código Externo/EAN)"), kMargem, 780, 2700, 240);

    // Maximum lengths are 2 for the company, 8 for the unit, 16 for the product code, and 44 for
    // the invoice box, which holds a full NF-e access key.
    txtEmpresa = caixa("txtEmpresa", kMargem, 360, 600, 300, u("Informe o código da Empresa. F2- Consulta Empresa "), 2);
    txtUnidade = caixa("txtUnidade", 900, 360, 1300, 300,
                       u("Informe o código da Unidade. F2- Consulta Unidades da Empresa informada "), 8);
    txtNFF = caixa("txtNFF", 2400, 360, 5400, 300,
                   u("Informe o número da Nota Fiscal ou a chave de acesso da NF-e. F2- Consulta Notas Fiscais da "
                     "Empresa/Unidade informada "),
                   44);
    txtProduto = caixa("txtProduto", kMargem, 1020, 2700, 300,
                       u("Informe o código externo ou de barras do produto. F2- Consulta código externo dos produtos na Nota "
                         "Fiscal informada. F3- Consulta código de barras dos produtos na Nota Fiscal informada "),
                       16);

    const auto painel = [this](const char* nome, int x, int y, int l) {
        QLabel* r = rotulo(QString(), x, y, l, 300);
        r->setObjectName(u(nome));
        r->setFrameShape(QFrame::Panel);
        r->setFrameShadow(QFrame::Sunken);
        return r;
    };
    lblDataEmissao = painel("lblDataEmissao", 8000, 360, 1300);
    lblDataEmissao->setAlignment(Qt::AlignCenter);
    lblCliente = painel("lblCliente", 3000, 1020, 7000);
    lblTransportadora = painel("lblTransportadora", 3000, 1380, 7000);

    // The totals block: the invoice's figure left of the informed one.
    const auto total = [this](const char* nome, int x, int y) {
        // Each total is a right-aligned, read-only box 1800 wide that takes no focus and starts at
        // 0.
        auto* c = new QLineEdit(this);
        c->setObjectName(u(nome));
        c->setGeometry(core::twips(x), core::twips(y), core::twips(1800), core::twips(300));
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setText(QStringLiteral("0"));
        return c;
    };
    const struct {
        const char* rotulo;
        QLineEdit** nota;
        const char* nomeNota;
        QLineEdit** informado;
        const char* nomeInformado;
    } totais[] = {
        {"Nº de Itens", &txtTotalQtd, "txtTotalQtd", &txtTotalQtdInfo, "txtTotalQtdInfo"},
        {"Peso", &txtTotalPeso, "txtTotalPeso", &txtTotalPesoInfo, "txtTotalPesoInfo"},
        {"Volume", &txtTotalVolume, "txtTotalVolume", &txtTotalVolumeInfo, "txtTotalVolumeInfo"},
    };
    // Three rows, 360 apart from y 360: the invoice figure at x 11500 and the informed figure at x
    // 13400.
    int y = 360;
    for (const auto& t : totais) {
        rotulo(u(t.rotulo), 10300, y + 30, 1200, 240);
        *t.nota = total(t.nomeNota, 11500, y);
        *t.informado = total(t.nomeInformado, 13400, y);
        y += 360;
    }

    const auto oculta = [this](const char* nome, int tamanho) {
        auto* c = new QLineEdit(this);
        c->hide();
        c->setObjectName(u(nome));
        c->setMaxLength(tamanho);
        return c;
    };
    // Hidden holders for the resolved invoice number (up to 10 characters) and item code (up to
    // 16). The Enter handlers fill them, and the lookups, the product search and the print read
    // them.
    txtNFFReal = oculta("txtNFFReal", 10);
    txtProdutoReal = oculta("txtProdutoReal", 16);

    // The grid stays hidden and disabled until MontaConsulta has a line to show. Its height runs
    // to 80 twips above the comment line: 9720 - 80 - 1900 = 7740.
    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", kMargem, kTopoGrade, kLargura - 2 * kMargem, kTopoComentario - 80 - kTopoGrade,
           u("Consultando Notas Fiscais conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção"));
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    lblComentario->setGeometry(core::twips(kMargem), core::twips(kTopoComentario), core::twips(kLargura - 2 * kMargem),
                               core::twips(300));

    // Four 1250-wide buttons, 60 apart and aligned right: x starts at 15360 - 120 - 5000 - 180 =
    // 10060, and the last button ends at 15240.
    int x = kLargura - kMargem - 4 * 1250 - 3 * 60;
    const auto botaoLinha = [&](const char* nome, const char* legenda, const char* dica) {
        QPushButton* b = botao(nome, u(legenda), x, kTopoBotoes, 1250, 450, u(dica));
        x += 1250 + 60;
        return b;
    };
    cmdConsultar = botaoLinha("cmdConsultar", "&Consultar", "Inicia a consulta com os parâmetros solicitados");
    cmdLimpar = botaoLinha("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdImprimir = botaoLinha("cmdImprimir", "&Imprimir", "Iniciar a impressão das etiquetas");
    cmdFim = botaoLinha("cmdFim", "&Fim", "Termina o programa");

    cadeia({txtEmpresa, txtUnidade, txtNFF, txtProduto});
    aoEnter(txtEmpresa, [this](const QString& modo) { return txtEmpresa_Keypress(modo); });
    aoEnter(txtUnidade, [this](const QString& modo) { return txtUnidade_Keypress(modo); });
    aoEnter(txtNFF, [this](const QString& modo) { return txtNFF_Keypress(modo); });
    aoEnter(txtProduto, [this](const QString&) { return txtProduto_Keypress(); });
    // Editing any key box turns Consultar and Imprimir off, so a changed key must pass its Enter
    // check again before a query or a print.
    for (QLineEdit* c : {txtEmpresa, txtUnidade, txtNFF})
        connect(c, &QLineEdit::textChanged, this, [this] { DesabilitaAcoes(); });

    core::consultaCodigoF2(*this, txtEmpresa, QStringLiteral("Selecione um código de Empresa"), v::sqlConsultaEmpresas());
    core::consultaCodigoF2(*this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                           [this] { return v::sqlConsultaUnidades(txtEmpresa->text()); });
    core::consultaCodigoF2(*this, txtNFF, u("Selecione um Nº de Nota Fiscal"),
                           [this] { return v::sqlConsultaNotas(txtEmpresa->text(), txtUnidade->text()); });
    // F2 and F3 on the product list the invoice's external codes and bar codes. They use the
    // resolved invoice number, which is empty until the invoice has passed.
    core::consultaCodigoF2(*this, txtProduto, u("Selecione um código externo"), [this] {
        return v::sqlConsultaProdutos(txtEmpresa->text(), txtUnidade->text(), txtNFFReal->text(), false);
    });
    core::consultaCodigoF3(*this, txtProduto, u("Selecione um código de barras"), [this] {
        return v::sqlConsultaProdutos(txtEmpresa->text(), txtUnidade->text(), txtNFFReal->text(), true);
    });

    connect(cmdConsultar, &QPushButton::clicked, this, &frmMovVQVNf::cmdConsultar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovVQVNf::cmdLimpar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovVQVNf::cmdImprimir_Click);
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &frmMovVQVNf::grdconsulta_Click);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int coluna) {
        // Double-clicks on the header row are ignored. Otherwise the clicked cell becomes current
        // first, because grdconsulta_DblClick works on the current row.
        if (linha < grdconsulta->FixedRows())
            return;
        // The double-clicked line is the selected one.
        if (grdconsulta->Row() != linha) {
            grdconsulta->setRow(linha);
            grdconsulta->setCol(coluna);
        }
        grdconsulta_DblClick();
    });

    // The screen opens on the session company and its default unit, with the actions off until an
    // Enter check passes.
    txtEmpresa->setText(core::gCodigoEmpresa);
    txtUnidade->setText(core::BuscaUnidadePadrao());
    DesabilitaAcoes();
}

void frmMovVQVNf::DesabilitaAcoes() {
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
}

// Warns, brings the window back after the dialog and returns focus to the refused box. It returns
// false so each handler can return its result directly.
bool frmMovVQVNf::recusa(const QString& mensagem, QLineEdit* caixa) {
    plat::MsgBox(mensagem, plat::vbExclamation);
    activateWindow();
    caixa->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmMovVQVNf::txtEmpresa_Keypress(const QString& modo) {
    const bool verifica = modo == core::kModoVerifica;
    // A non-numeric code is refused before any normalization or database read.
    if (!v::numerico(txtEmpresa->text()))
        return recusa(u("Código de Empresa inválido. Deve ser > 0 e < 99"), txtEmpresa);
    const QString empresa = v::codigoEmpresa(txtEmpresa->text());
    txtEmpresa->setText(empresa);
    try {
        QString primeira;
        const std::optional<QString> recusada = v::recusaEmpresa(empresa, primeira);
        // Outside verify mode, the unit suggested by the company check is written into the unit
        // box even when the company is then refused.
        if (!verifica && !primeira.isNull())
            txtUnidade->setText(primeira);
        if (recusada)
            return recusa(*recusada, txtEmpresa);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // Consultar comes on only for a company that passed. Verify mode accepts the box without
    // moving the focus.
    cmdConsultar->setEnabled(true);
    if (!verifica)
        txtUnidade->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQVNf::txtUnidade_Keypress(const QString& modo) {
    QString unidade = txtUnidade->text();
    // A blank unit is refused. Otherwise apostrophes are swapped and the code is brought to 8
    // characters before the check reads it.
    if (unidade.trimmed().isEmpty())
        return recusa(u("Código de Unidade inválido. Verifique e corrija"), txtUnidade);
    core::TrocaApostrofos(unidade);
    unidade = core::completaBrancos(unidade, 8);
    txtUnidade->setText(unidade);
    try {
        if (const std::optional<QString> recusada = v::recusaUnidade(txtEmpresa->text(), unidade))
            return recusa(*recusada, txtUnidade);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    cmdConsultar->setEnabled(true);
    if (modo != core::kModoVerifica)
        txtNFF->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmMovVQVNf::txtNFF_Keypress(const QString& modo) {
    // Everything shown for a previous invoice is cleared first, so a refused invoice leaves no
    // stale number, date, client or carrier behind.
    txtNFFReal->clear();
    lblDataEmissao->clear();
    lblCliente->clear();
    lblTransportadora->clear();
    if (!v::numerico(txtNFF->text()))
        return recusa(u("Número ou chave de acesso da Nota Fiscal inválido. Verifique e corrija"), txtNFF);
    // notaDigitada normalizes the typed number or key into the text shown back in the box and the
    // value passed to leNota.
    const v::NotaDigitada nota = v::notaDigitada(txtNFF->text());
    txtNFF->setText(nota.texto);
    try {
        const std::optional<v::NotaVerificada> n = v::leNota(txtEmpresa->text(), txtUnidade->text(), nota);
        if (!n)
            return recusa(u("Nota Fiscal não cadastrada ou status não permite consulta. Verifique e corrija"), txtNFF);
        lblDataEmissao->setText(n->emissao);
        lblCliente->setText(n->cliente);
        lblTransportadora->setText(n->transportadora);
        txtNFFReal->setText(n->numero);
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }
    // Only a resolved invoice number enables Consultar. Outside verify mode it also fills the grid
    // at once and moves to the product box.
    if (!txtNFFReal->text().isEmpty()) {
        cmdConsultar->setEnabled(true);
        if (modo != core::kModoVerifica) {
            // MontaConsulta can raise dialogs during which the screen may close; the guard then
            // skips the focus move.
            QPointer<frmMovVQVNf> eu(this);
            MontaConsulta();
            if (eu)
                txtProduto->setFocus(Qt::OtherFocusReason);
        }
    }
    return true;
}

bool frmMovVQVNf::ValidaParametros() {
    txtProduto->clear();
    // Clears the product and checks the three keys in order; && stops at the first one refused.
    return verifica(txtEmpresa) && verifica(txtUnidade) && verifica(txtNFF);
}

void frmMovVQVNf::cmdConsultar_Click() {
    core::FrameSelecao::consulta(*this, cmdConsultar, [this] { return ValidaParametros(); }, [this] { DesabilitaAcoes(); },
                                 [this] { MontaConsulta(); });
}

void frmMovVQVNf::MontaConsulta() {
    plat::Ampulheta ampulheta;
    plat::Grade& g = *grdconsulta;
    // Starts a fresh fill with the column set from colunas(); only the description header is
    // rewritten, centred.
    core::PreencheGrade p(g, font(), v::colunas());
    p.inicia();
    p.escreve(0, cDescricao, u("Descrição"), {.alinhamento = plat::AlinhaCentro});
    // The grid's own text colour, as an enabled grid shows it: the grid is
    // disabled while it fills, and its disabled colour is a grey.
    corNormal_ = g.palette().color(QPalette::Active, QPalette::Text);

    const QString empresa = txtEmpresa->text();
    const QString unidade = txtUnidade->text();
    // The invoice totals count items by quantity, and take weight and volume as quantity times the
    // unit figure; for example, 3 of an item weighing 1.5 add 4.5.
    double totalQtd = 0, totalPeso = 0, totalVolume = 0;
    bool imprime = false;
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(v::sqlItens(empresa, unidade, txtNFFReal->text()));
        // An invoice with no items still gets one blank line, so the grid shows; its empty item
        // cell keeps Imprimir off below.
        if (rs.eof())
            p.novaLinha();
        // The packagings are built from the open recordset before the loop moves through it.
        const v::EmbalagensNota embalagens(empresa, unidade, rs);
        for (; !rs.eof(); rs.moveNext()) {
            const v::ItemNota i = v::leItem(rs, embalagens);
            const int l = p.novaLinha();
            const QStringList textos = v::celulasItem(i);
            // The informed column starts red for every item, since nothing has been read yet.
            for (int c = 0; c < kColunas; ++c)
                p.escreve(l, c, textos[c], c == cInformada ? core::EstiloCelula{.cor = kVermelho} : core::EstiloCelula{});
            totalQtd += i.qtd;
            totalPeso += i.qtd * i.peso;
            totalVolume += i.qtd * i.volume;
        }
        // Printing needs at least one data line that carries an item code.
        imprime = g.Rows() > 1 && !g.TextMatrix(1, cItem).isEmpty();
    } catch (const plat::Erro& e) {
        // When trataCapacidade takes the error, the lines already filled stay and printing is
        // allowed. A no-current-record error falls through with what was filled and printing off.
        // Any other error is fatal and leaves the buttons and totals as they were.
        if (core::PreencheGrade::trataCapacidade(e, core::kMsgCapacidadeDelimite))
            imprime = true;
        else if (e.numero != plat::ErroSemRegistroCorrente) {
            core::MostraErroFatal(e);
            return;
        }
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return;
    }
    cmdImprimir->setEnabled(imprime);

    if (g.Rows() > 1) {
        int largura = 0;
        // Columns cQtdNF to 10 all take the widest of their widths, so those columns come out
        // equally wide.
        for (int c = cQtdNF; c <= 10; ++c)
            largura = std::max(largura, g.ColWidth(c));
        for (int c = cQtdNF; c <= 10; ++c)
            g.setColWidth(c, largura);
        int soma = 0;
        for (int c = 0; c <= 10; ++c)
            if (c != cDescricao)
                soma += g.ColWidth(c);
        // The description takes what is left of the grid width in twips, less 400 and the other
        // columns. A 14000-twip grid whose other columns add up to 10000 gives it 3600; with no
        // room left it keeps its filled width.
        const int resto = g.width() * plat::kTwipsPorPixel - 400 - soma;
        if (resto > 0)
            g.setColWidth(cDescricao, resto);
        // One fixed row and one fixed column, the cursor on the first item, then the grid is
        // enabled and shown.
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setRow(1);
        g.setCol(0);
        g.setEnabled(true);
        g.show();
    }
    txtTotalQtd->setText(core::formataNumero(totalQtd, 0));
    txtTotalPeso->setText(core::formataNumero(totalPeso, 3));
    txtTotalVolume->setText(core::formataNumero(totalVolume, 3));
    // A new fill has no readings, so the informed totals go back to zero.
    informadoQtd_ = informadoPeso_ = informadoVolume_ = 0;
    mostraInformados();
}

void frmMovVQVNf::mostraInformados() {
    txtTotalQtdInfo->setText(core::formataNumero(informadoQtd_, 0));
    txtTotalPesoInfo->setText(core::formataNumero(informadoPeso_, 3));
    txtTotalVolumeInfo->setText(core::formataNumero(informadoVolume_, 3));
}

// Adds a reading to the informed totals using the row's unit weight and volume; 2 read of an item
// weighing 0.5 add 2 to the items and 1 to the weight.
void frmMovVQVNf::somaInformados(double quantidade, int linha) {
    informadoQtd_ += quantidade;
    informadoPeso_ += quantidade * numero(grdconsulta->TextMatrix(linha, cPesoUnitario));
    informadoVolume_ += quantidade * numero(grdconsulta->TextMatrix(linha, cVolumeUnitario));
    mostraInformados();
}

bool frmMovVQVNf::txtProduto_Keypress() {
    // The previous reading is forgotten first, so a refused code leaves no item or quantity
    // behind.
    txtProdutoReal->clear();
    quantidadeLida_ = 0;
    QString codigo = txtProduto->text();
    if (codigo.trimmed().isEmpty())
        return recusa(u("Código para produto inválido. Verifique e corrija"), txtProduto);
    core::TrocaApostrofos(codigo);
    codigo = core::completaBrancos(codigo, 16);
    txtProduto->setText(codigo);
    try {
        // leCodigo resolves the external or bar code to the invoice's item, and to the quantity
        // that one reading of it counts.
        const std::optional<v::CodigoLido> lido = v::leCodigo(txtEmpresa->text(), txtUnidade->text(), txtNFFReal->text(), codigo);
        if (!lido)
            return recusa(u("Código para produto não cadastrado. Verifique e corrija"), txtProduto);
        txtProdutoReal->setText(lido->item);
        quantidadeLida_ = lido->quantidade;
    } catch (const std::exception& e) {
        core::MostraErroFatal(e);
        return false;
    }

    plat::Grade& g = *grdconsulta;
    int linha = -1;
    // The first grid line with that item takes the reading; an item that is not in the grid is
    // accepted with no change.
    for (int l = 1; l < g.Rows() && linha < 0; ++l)
        if (g.TextMatrix(l, cItem) == txtProdutoReal->text())
            linha = l;
    if (linha < 0)
        return true;
    // aplicaLeitura works from the hidden invoice quantity and the hidden informed total. It
    // returns the new hidden and shown values, the cell colour, and whether the invoice quantity
    // is exceeded.
    const v::Leitura r = v::aplicaLeitura(g.TextMatrix(linha, cQtdNFOculta), numero(g.TextMatrix(linha, cInformadaOculta)), quantidadeLida_);
    g.setTextMatrix(linha, cInformadaOculta, r.oculta);
    g.setTextMatrix(linha, cInformada, r.mostrada);
    // The cell is made current because setCellForeColor below works on the current cell. Only the
    // normal colour is applied here; any other colour leaves the cell as it was.
    g.setRow(linha);
    g.setCol(cInformada);
    if (r.cor == v::Cor::Normal)
        g.setCellForeColor(corNormal_);
    if (r.excede) {
        // The message can close the screen. After it, the cell is selected again and turned green,
        // and focus goes back to the product box.
        QPointer<frmMovVQVNf> eu(this);
        plat::MsgBox(u("Quantidade excede a informada na Nota Fiscal"), plat::vbExclamation);
        if (!eu)
            return true;
        g.setRow(linha);
        g.setCol(cInformada);
        g.setCellForeColor(kVerde);
        txtProduto->setFocus(Qt::OtherFocusReason);
    }
    // The reading counts in the informed totals even when it exceeds the invoice quantity.
    somaInformados(quantidadeLida_, linha);
    return true;
}

void frmMovVQVNf::grdconsulta_DblClick() {
    plat::Grade& g = *grdconsulta;
    const int linha = g.Row();
    // A header row, a row past the end, or a row with nothing informed does nothing.
    if (linha < g.FixedRows() || linha >= g.Rows())
        return;
    const double informada = numero(g.TextMatrix(linha, cInformadaOculta));
    if (!(informada > 0))
        return;
    QPointer<frmMovVQVNf> eu(this);
    // The question defaults to No; if the screen closes during it, the handler ends here.
    const int resposta = plat::MsgBox(u("Limpa a quantidade informada para o produto.\n\rDeseja prosseguir?"),
                                      plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2, u("ATENÇÃO!"));
    if (!eu || resposta != plat::vbYes)
        return;
    // The totals drop by the row's whole informed quantity. Then its cells go back to 0 and to
    // red, as at fill.
    informadoQtd_ -= informada;
    informadoPeso_ -= informada * numero(g.TextMatrix(linha, cPesoUnitario));
    informadoVolume_ -= informada * numero(g.TextMatrix(linha, cVolumeUnitario));
    mostraInformados();
    g.setTextMatrix(linha, cInformadaOculta, QStringLiteral("0"));
    g.setTextMatrix(linha, cInformada, QStringLiteral("0"));
    g.setRow(linha);
    g.setCol(cInformada);
    g.setCellForeColor(kVermelho);
}

void frmMovVQVNf::grdconsulta_Click(int coluna) {
    plat::Grade& g = *grdconsulta;
    // Only columns 0 to 10 sort, and only when data rows are present.
    if (coluna < 0 || coluna > 10 || g.Rows() <= g.FixedRows())
        return;
    const ColunaGrade& c = v::colunas()[size_t(coluna)];
    // A column with its own chaveOrdem sorts by that key column; otherwise it sorts by itself.
    // descendente_ flips on each click and is shared by all columns, so the next click on any
    // column reverses the order.
    const int chave = c.chaveOrdem >= 0 ? c.chaveOrdem : coluna;
    g.ordena(chave, descendente_, c.tipoOrdem);
    descendente_ = !descendente_;
}

// Returns the screen to its opening state: default keys, hidden grid, every panel and total
// cleared, and informed totals at zero.
void frmMovVQVNf::cmdLimpar_Click() {
    core::DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    txtEmpresa->setText(core::gCodigoEmpresa);
    txtUnidade->setText(core::BuscaUnidadePadrao());
    for (QLineEdit* c : {txtNFF, txtNFFReal, txtProduto})
        c->clear();
    for (QLabel* r : {lblDataEmissao, lblCliente, lblTransportadora})
        r->clear();
    for (QLineEdit* t : {txtTotalQtd, txtTotalPeso, txtTotalVolume, txtTotalQtdInfo, txtTotalPesoInfo, txtTotalVolumeInfo})
        t->setText(QStringLiteral("0"));
    informadoQtd_ = informadoPeso_ = informadoVolume_ = 0;
    core::HabilitaBotoesPadrao(this, QStringLiteral("N"));
    txtEmpresa->setFocus(Qt::OtherFocusReason);
}

// A running print is interrupted, and the close always goes ahead.
bool frmMovVQVNf::podeFechar() {
    if (imprimindo_)
        core::InterrompeImpressao();
    return true;
}

void frmMovVQVNf::cmdImprimir_Click() {
    // imprimindo_, set through the print frame's callback, blocks a second print while one is
    // running.
    if (imprimindo_)
        return;
    QPointer<frmMovVQVNf> eu(this);
    core::DefinicaoRelatorio d = v::definicaoImpressao(txtNFFReal->text(), lblDataEmissao->text(), txtEmpresa->text(), txtUnidade->text(),
                                                       lblCliente->text(), lblTransportadora->text());
    // Before the print the focus is parked on the screen and both actions go off. Afterwards the
    // comment line is cleared and Imprimir and Consultar come back on.
    core::TelaImpressao t = core::FrameSelecao::telaImpressao(
        *this,
        [this] {
            setFocus(Qt::OtherFocusReason);
            DesabilitaAcoes();
        },
        [this] {
            lblComentario->clear();
            cmdImprimir->setEnabled(true);
            cmdConsultar->setEnabled(true);
        },
        [this](bool sim) { imprimindo_ = sim; });
    core::RelatorioFrame relatorio(std::move(d), std::move(t));
    // One step per grid line, each printing that line's block, then one block with the invoice and
    // informed totals.
    const bool impresso = relatorio.Executa([this](core::RelatorioFrame& r) {
        const plat::Grade& g = *grdconsulta;
        for (int l = 1; l < g.Rows(); ++l)
            r.Passo([&] { r.ImprimeBloco(v::linhasItem([&](int c) { return g.TextMatrix(l, c); })); });
        r.ImprimeBloco(v::linhasTotais({txtTotalQtd->text(), txtTotalPeso->text(), txtTotalVolume->text()},
                                       {txtTotalQtdInfo->text(), txtTotalPesoInfo->text(), txtTotalVolumeInfo->text()}));
    });
    // Focus moves to Fim only when the print ran and the screen still exists.
    if (eu && impresso)
        cmdFim->setFocus(Qt::OtherFocusReason);
}

} // namespace despacho
