/*
 * Edits the expense components of one CT-e of an invoice, on top of FrameCadastro. The constructor
 * declares one key part (the expense code), the grid columns and Grava as the writer. The
 * overridden hooks then supply the key query, the grid query and the checks. ChecaCodigo looks the
 * code up in DespesasVQ and puts the type's name in lblDescDespesa. InfoDadosDespNFCTE stores that
 * name in TIPO_DESPESA, so every query by key needs the code checked first. Each query on the
 * table is narrowed by condicaoCTe, which is built from the invoice and CT-e boxes the parent
 * fills.
 */
#include "freight/frmMovVQFrDd.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "freight/DespesasFrete.h"
#include "freight/frmMovVQFrD.h"
#include "platform/Database.h"
#include "platform/Grade.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace core;

namespace frete {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// True only for the no-current-record error, which SomaDespesas takes as a total of zero instead
// of a fatal error.
bool semRegistro(const plat::Erro& e) { return e.numero == plat::ErroSemRegistroCorrente; }

// A number as the clerk may type it: digits with "." and "," marks, a sign.
bool pareceNumero(const QString& texto) {
    // Only the characters are checked: ASCII digits anywhere, '.' and ',' anywhere, and a sign
    // only as the first character after trimming. " +1.234,56 " passes, while "12a", "1-2" and ""
    // fail; non-ASCII digits fail too because of the code-point test.
    const QString t = texto.trimmed();
    bool digito = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128)
            digito = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(',') && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return false;
    }
    // At least one digit is needed, so ".", ",," or a lone "-" is refused.
    return digito;
}

} // namespace

frmMovVQFrDd::frmMovVQFrDd()
    : FrameCadastro({.nome = QStringLiteral("frmMovVQFrDd"), .titulo = QStringLiteral("Despesas de Frete da Nota Fiscal"),
                     .larguraTwips = 9060, .alturaTwips = 8145}) {
    auto* titulo = rotulo(s("Despesas de Frete da Nota Fiscal "), 120, 60, 8800, 360);
    {
        QFont f = titulo->font();
        f.setBold(true);
        f.setItalic(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        titulo->setFont(f);
        titulo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        auto* regua = new QFrame(this);
        regua->setFrameShape(QFrame::HLine);
        regua->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        regua->setLineWidth(2);
        regua->setGeometry(twips(120), twips(420), twips(8820), twips(30));
    }

    using C = Controle;
    colocaControles({
        {C::Rotulo, nullptr, "Emp.", 120, 480, 600, 240},
        {C::Rotulo, nullptr, "Unidade", 840, 480, 1200, 240},
        {C::Rotulo, nullptr, "Nº da Nota Fiscal", 2160, 480, 1500, 240},
        {C::CaixaFixa, "txtEmpresa", nullptr, 120, 720, 600, 315, &txtEmpresa, 8},
        {C::CaixaFixa, "txtUnidade", nullptr, 840, 720, 1200, 315, &txtUnidade, 8},
        {C::CaixaFixa, "txtNF", nullptr, 2160, 720, 1500, 315, &txtNF, 10},
        {C::Moldura, "lblDescNFF", nullptr, 3780, 720, 5160, 315, &lblDescNFF},
        {C::Rotulo, nullptr, "Chave do Documento", 120, 1140, 3000, 240},
        {C::CaixaFixa, "txtChaveDoc", nullptr, 120, 1380, 6000, 315, &txtChaveDoc, 44},
        {C::Rotulo, nullptr, "Código da despesa", 120, 1800, 2000, 240, &lblCodigoDesp},
        {C::Caixa, "txtCodigoDesp", "Informe o código da despesa. F2 - Consulta Tipos de Despesas.", 120, 2040, 600, 315, &txtCodigoDesp},
        {C::Moldura, "lblDescDespesa", nullptr, 840, 2040, 5280, 315, &lblDescDespesa},
        {C::Rotulo, nullptr, "Valor Despesa", 6240, 1800, 2000, 240},
        // Thirteen typed characters; the checked value shows wider, with its marks.
        {C::Caixa, "txtDespesa", "Informe o valor da despesa.", 6240, 2040, 2700, 315, &txtDespesa},
    });
    // The validator only caps the length at 13 characters of any kind; what they mean is checked
    // by ChecaValor.
    txtDespesa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,13}")), txtDespesa));
    txtDespesa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box starts at "0", which ChecaValor refuses because the value must be above zero.
    txtDespesa->setText(QStringLiteral("0"));

    colocaBotoes(7200, 420, {
                                {Botao::Incluir, 3720, 1000, s("Incluir uma nova despesa.")},
                                {Botao::Excluir, 4785, 1000, s("Excluir uma despesa.")},
                                {Botao::Alterar, 5850, 1000, s("Alterar o valor da despesa.")},
                                {Botao::Limpar, 6915, 1000},
                                {Botao::Fim, 7980, 960},
                            });
    cmdFim->setText(QStringLiteral("&Voltar"));
    // The frame's Fim closes; this one hands back to the parent first.
    cmdFim->disconnect(this);
    // All of cmdFim's links to this form were cut just above, so a click runs Voltar alone.
    connect(cmdFim, &QPushButton::clicked, this, &frmMovVQFrDd::Voltar);

    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", 120, 2520, 8820, 3900,
           s("Selecione o registro para alteração, selecione a coluna para ordenação."));
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &FrameCadastro::OrdenaGrade);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { DuploCliqueComponente(linha); });
    rotulo(s("Total em Despesas"), 4440, 6540, 1700, 240);
    lblTotalDespesas = painelValor("lblTotalDespesas", 6240, 6480, 2700, 315);
    lblTotalDespesas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblComentario->setGeometry(twips(120), twips(6900), twips(8820), twips(285));

    const auto valor = [](const plat::Recordset& rs) { return formataNumero(ConverteValor(rs.text(QStringLiteral("Despesas"))), 2); };
    // The hidden last column holds the same two-decimal text with every '.' removed; the Valor
    // column names it as its sort key (chaveOrdem 3) and sorts it as a number.
    const auto chave = [](const plat::Recordset& rs) {
        return formataNumero(ConverteValor(rs.text(QStringLiteral("Despesas"))), 2).remove(QLatin1Char('.'));
    };
    Declaracao d;
    {
        // The single key part is the code box, width 2, confirmed by ChecaCodigo; its column
        // TIPO_DESPESA holds the type's name, not the code.
        ParteChave p;
        p.controle = txtCodigoDesp;
        p.rotulo = lblCodigoDesp;
        p.descricao = lblDescDespesa;
        p.coluna = QStringLiteral("TIPO_DESPESA");
        p.largura = 2;
        p.mensagemBranco = s("Código de despesa inválido. Não pode estar em branco.");
        p.confere = [this](const QString& modo) { return ChecaCodigo(modo); };
        p.recarregaGrade = true;
        d.chave.push_back(p);
    }
    d.gravacao = [this](Acao acao) { return Grava(acao); };
    // Columns by index are 0 the type name, 1 the value, 2 the hidden code and 3 the hidden sort
    // text; DuploCliqueComponente reads 0, 1 and 2 by these positions.
    d.colunas = {
        {.titulos = {QStringLiteral("Tipo de Despesa")}, .medida = Medida::AparadoDireita, .valor = aparado(QStringLiteral("DescDesp"))},
        {.titulos = {QStringLiteral("Valor")}, .alinhamento = plat::AlinhaDireitaCentro, .chaveOrdem = 3,
         .tipoOrdem = plat::TipoOrdem::Numero, .sentido = SentidoOrdem::Inverso, .valor = valor},
        {.titulos = {QString()}, .oculta = true, .campo = QStringLiteral("CodigoDesp")},
        {.titulos = {QString()}, .oculta = true, .valor = chave},
    };
    d.colunaEstica = 0;
    d.mensagemCapacidade = kMsgCapacidadeParcial;
    d.mensagemDuplicada.clear();
    d.semCaixaControle = true;
    montaCadastro(std::move(d));

    // Enter in the value box runs ChecaValor in the ordinary mode, which moves the focus to the
    // first action when the value is good.
    aoEnter(txtDespesa, [this](const QString& modo) { return ChecaValor(modo); });
    cadeia({txtCodigoDesp, txtDespesa});
    // The F2 list offers only active types; a typed inactive code still passes ChecaCodigo with a
    // warning.
    consultaCodigoF2(*this, txtCodigoDesp, QStringLiteral("Selecione um Tipo de Despesa"),
                     QStringLiteral("SELECT Codigo AS CODIGO, Nome AS NOME FROM DespesasVQ WHERE INATIVA = 'N' ORDER BY CODIGO "));
}

bool frmMovVQFrDd::eventFilter(QObject* o, QEvent* e) {
    // On leaving the value box its text is rewritten by FormataNumeroSQL2_18, and the event still
    // goes on to the base filter at the end.
    if (e->type() == QEvent::FocusOut && o == txtDespesa) {
        // The value leaves the box as the database writes it.
        try {
            txtDespesa->setText(FormataNumeroSQL2_18(txtDespesa->text()));
        } catch (const std::exception&) {
            // A text no literal can hold stays for the check to refuse.
        }
    } else if (e->type() == QEvent::KeyPress) {
        // The base sees each key first; only a key it leaves unhandled reaches the F2 test, and
        // any other key is then let through.
        if (FrameCadastro::eventFilter(o, e))
            return true;
        // F2 never reaches a box, whatever has the focus.
        return static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2;
    }
    return FrameCadastro::eventFilter(o, e);
}

QString frmMovVQFrDd::condicaoCTe(const QString& prefixo) const {
    // The parent's invoice boxes, a fixed 'S' and the CT-e key; the prefix qualifies the columns
    // when sqlGrade joins two tables.
    return condicaoCte({txtEmpresa->text(), txtUnidade->text(), txtNF->text(), QStringLiteral("S"), txtChaveDoc->text()}, prefixo);
}

bool frmMovVQFrDd::ChecaCodigo(const QString&) {
    // The mode is ignored: every call runs the lookup, with the code quoted at width 2.
    plat::Recordset rs =
        gBancoDados().openRecordset(QStringLiteral(" SELECT * FROM DespesasVQ WHERE CODIGO = %1 ").arg(literalTexto(txtCodigoDesp->text(), 2)));
    if (rs.eof()) {
        // An unknown code stops the key with false; lblDescDespesa keeps whatever it held.
        plat::MsgBox(s("Código de despesa não cadastrada, verifique e corrija"), plat::vbExclamation);
        return false;
    }
    lblDescDespesa->setText(rs.text(QStringLiteral("NOME")));
    // An inactive type only warns: the name is set and true is still returned.
    if (rs.text(QStringLiteral("INATIVA")) == QLatin1String("S"))
        plat::MsgBox(s("Código de despesa inativa!"), plat::vbExclamation);
    return true;
}

QString frmMovVQFrDd::sqlChave() const {
    // The record is matched by the type's name from lblDescDespesa, quoted at width 50, so
    // ChecaCodigo must have filled the label first; there is one row per name and CT-e.
    return QStringLiteral("SELECT * FROM InfoDadosDespNFCTE ") + condicaoCTe() +
           QStringLiteral(" AND  TIPO_DESPESA = %1 ").arg(literalTexto(lblDescDespesa->text(), 50));
}

void frmMovVQFrDd::ChaveLida(plat::Recordset& rs, const QString& modo) {
    const bool achou = !rs.eof();
    // In verify mode a found record leaves the typed value alone, so validation before a save does
    // not overwrite it with the stored one.
    if (achou && modo != kModoVerifica)
        txtDespesa->setText(rs.text(QStringLiteral("VALOR_DESPESA")));
    ArmaAcoes(achou);
}

void frmMovVQFrDd::FocaAposChave() { txtDespesa->setFocus(Qt::OtherFocusReason); }

bool frmMovVQFrDd::ChecaValor(const QString& modo) {
    const QString t = txtDespesa->text();
    double v = 0;
    // Text that fails pareceNumero, or that ConverteValor cannot read, counts as 0 and is refused
    // like zero or a negative value: "0", "-5" and "abc" all end at the message.
    if (pareceNumero(t)) {
        try {
            v = ConverteValor(t);
        } catch (const std::exception&) {
            v = 0;
        }
    }
    if (v <= 0) {
        plat::MsgBox(s("Valor inválido. Verifique e corrija"), plat::vbExclamation);
        activateWindow();
        txtDespesa->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A good value is rewritten with two decimals; in verify mode the focus stays where it is.
    txtDespesa->setText(formataNumero(numeroDe(ConverteNumero(t)), 2));
    if (modo != kModoVerifica)
        focaPrimeiraAcao();
    return true;
}

// Both checks run in verify mode, so neither moves the focus nor reloads the stored value; the
// value check runs only when the key passes.
bool frmMovVQFrDd::ValidaRegistro() { return ValidaChave(0, kModoVerifica) && ChecaValor(kModoVerifica); }

QString frmMovVQFrDd::literalValor() const {
    // The typed text goes to a number, back to the locale's text and then to the SQL number
    // literal used by the insert and the update.
    return FormataNumeroSQL2_18(textoLocale(numeroDe(ConverteNumero(txtDespesa->text()))));
}

bool frmMovVQFrDd::Grava(Acao acao) {
    plat::Database& b = gBancoDados();
    plat::Transacao t(b);
    // An insert is taken as one row, while update and delete report the rows they touched; Grava
    // therefore returns false when no row matched the CT-e and the type's name.
    long long linhas = 1;
    const QString tipo = literalTexto(lblDescDespesa->text(), 50);
    switch (acao) {
    case Incluir:
        // The row is written with two fixed 'S' values and the type's name, not its code, in
        // TIPO_DESPESA.
        b.execute(QStringLiteral("INSERT INTO InfoDadosDespNFCTE ( EMPRESA,UNIDADE,TIPO_NOTA,NUM_NOTA,MANUAL,CHAVE_CTE,TIPO_DESPESA,VALOR_DESPESA) "
                                 "VALUES  ( %1, %2, 'S', %3,  'S', %4, %5, %6) ")
                      .arg(literalTexto(txtEmpresa->text(), 2), literalTexto(txtUnidade->text(), 8), literalTexto(txtNF->text(), 10),
                           literalTexto(txtChaveDoc->text(), 44), tipo, literalValor()));
        break;
    case Alterar:
        linhas = b.execute(QStringLiteral("UPDATE InfoDadosDespNFCTE SET VALOR_DESPESA = %1 ").arg(literalValor()) + condicaoCTe() +
                  QStringLiteral(" AND  TIPO_DESPESA = %1 ").arg(tipo));
        break;
    case Excluir:
        linhas = b.execute(QStringLiteral("DELETE FROM InfoDadosDespNFCTE ") + condicaoCTe() + QStringLiteral(" AND  TIPO_DESPESA = %1 ").arg(tipo));
        break;
    }
    // The commit runs even when no row was touched; an exception from execute leaves before it.
    t.commit();
    return linhas > 0;
}

QString frmMovVQFrDd::sqlGrade() const {
    // The join on the type's name lists only components whose name is a DespesasVQ.Nome;
    // SomaDespesas has no join, so the total can exceed what the grid rows add up to.
    return QStringLiteral("SELECT InfoDadosDespNFCTE.TIPO_DESPESA      AS DescDesp, "
                          "       InfoDadosDespNFCTE.VALOR_DESPESA     AS Despesas, "
                          "       DespesasVQ.Codigo                    AS CodigoDesp "
                          " FROM InfoDadosDespNFCTE, DespesasVQ ") +
           condicaoCTe(QStringLiteral("InfoDadosDespNFCTE.")) +
           QStringLiteral(" AND  InfoDadosDespNFCTE.TIPO_DESPESA = DespesasVQ.Nome ");
}

double frmMovVQFrDd::SomaDespesas() {
    try {
        plat::Recordset rs =
            gBancoDados().openRecordset(QStringLiteral("SELECT SUM(VALOR_DESPESA) AS TOTAL FROM InfoDadosDespNFCTE ") + condicaoCTe());
        // SUM gives no value when the CT-e has no rows, which is read here as 0.
        if (rs.eof() || rs.text(QStringLiteral("TOTAL")).trimmed().isEmpty())
            return 0;
        return ConverteValor(rs.text(QStringLiteral("TOTAL")));
    } catch (const plat::Erro& e) {
        // Any error other than no-current-record goes to erroFatal; if that returns, the total is
        // 0.
        if (!semRegistro(e))
            erroFatal(e);
    }
    return 0;
}

// Each grid load refreshes the total from the database, not from the grid.
void frmMovVQFrDd::AposCarregarGrade(int) { lblTotalDespesas->setText(formataNumero(SomaDespesas(), 2)); }

void frmMovVQFrDd::DuploCliqueComponente(int linha) {
    // Fixed rows, rows past the end and rows with an empty name are ignored.
    if (linha < grdconsulta->FixedRows() || linha >= grdconsulta->Rows() || grdconsulta->TextMatrix(linha, 0).isEmpty())
        return;
    txtCodigoDesp->setText(grdconsulta->TextMatrix(linha, 2));
    txtDespesa->setText(FormataNumeroSQL2_18(grdconsulta->TextMatrix(linha, 1)));
    // Checking the key in verify mode fills the type's name from the code and keeps the value just
    // copied.
    ValidaChave(0, kModoVerifica);
    txtDespesa->setFocus(Qt::OtherFocusReason);
}

void frmMovVQFrDd::LimpaTela() {
    DesabilitaAcoes();
    marcaRotulo(lblCodigoDesp, false);
    txtCodigoDesp->clear();
    lblDescDespesa->clear();
    txtDespesa->setText(QStringLiteral("0"));
    lblTotalDespesas->setText(formataNumero(0, 2));
    FocaChave(0);
}

void frmMovVQFrDd::Voltar() {
    // The QPointer turns null if the parent is destroyed while this form closes, and is null from
    // the start when the parent is not an frmMovVQFrD; in both cases only the close happens.
    QPointer<frmMovVQFrD> tela(qobject_cast<frmMovVQFrD*>(pai()));
    close();
    if (tela)
        tela->RetornoDespesas();
}

} // namespace frete
