/*
 * Builds the postal-code search dialog. The five filter boxes feed MontaConsulta, which turns each
 * filter of two or more characters into a WHERE condition. cmdConsultar_Click runs that statement,
 * rebuilds the grid row by row and sizes its columns through AjustaLarguras. The grid stays hidden
 * until the first search. A heading click sorts by that column. A double-click on a data row
 * writes the row's CEP into the caller's txtCEP, calls EnviaTecla with vbKeyReturn and closes. The
 * caller is held by a QPointer, so a caller destroyed meanwhile is skipped.
 */
#include "core/frmBuscaCEP.h"

#include "core/ConsultasF2.h"
#include "core/Globais.h"
#include "core/ModAjuG.h"
#include "core/ModCMDFoc.h"
#include "core/ModHelp.h"
#include "core/MostraErro.h"
#include "core/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

// Heading titles separated by |, in the order of the SELECT's columns. kColunas must match both
// the number of titles and the number of fields read from each record.
const QString kFormato = QStringLiteral("<CEP|<Endereço|Tipo Logradouro|<Complemento|<Bairro|<Cidade|<UF");
constexpr int kColunas = 7;

TelaBase::Definicao definicaoTela() {
    TelaBase::Definicao d;
    d.nome = QStringLiteral("frmBuscaCEP");
    d.titulo = QStringLiteral("Consulta para Selecionar CEP");
    d.larguraTwips = 12000;
    d.alturaTwips = 7500;
    d.dialogo = true;
    d.legendaSimples = true;
    return d;
}

// One condition of the search: a text with % or _ is a LIKE pattern as typed,
// any other is compared whole, filled to the column's width.
QString condicao(const QString& coluna, const QString& texto, const QString& igualdade) {
    // Example: "01%" gives "CEP LIKE '01%' ", with the pattern passed through textoSeguro. Without
    // a wildcard, the literal the caller built is used as given.
    if (texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_')))
        return coluna + QStringLiteral(" LIKE '") + textoSeguro(texto) + QStringLiteral("' ");
    return coluna + QStringLiteral(" = ") + igualdade + QLatin1Char(' ');
}

} // namespace

frmBuscaCEP::frmBuscaCEP(QWidget* chamador, QWidget* parent)
    : TelaBase(definicaoTela(), parent), chamador_(chamador ? chamador : telaChamadora()) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* moldura = new QGroupBox(QStringLiteral("Selecionar por"), this);
    moldura->setGeometry(twips(120), twips(60), twips(9600), twips(1650));
    const int xr = 300, xc = 1260;
    rotulo(QStringLiteral("CEP"), xr, 390, 900, 285);
    txtCEP = caixa("txtCEP", xc, 345, 1200, 330, QStringLiteral("Escolha o CEP. Use % ou _ para definir filtros"), 8);
    rotulo(QStringLiteral("Endereço"), xr, 780, 900, 285);
    txtEndereco = caixa("txtEndereco", xc, 735, 8280, 330,
                        QStringLiteral("Escolha o Endereço que deseja consultar. Use % ou _ para definir filtros"), 80);
    rotulo(QStringLiteral("Bairro"), xr, 1170, 900, 285);
    txtBairro = caixa("txtBairro", xc, 1125, 3300, 330, QStringLiteral("Escolha o Bairro. Use % ou _ para definir filtros"), 55);
    rotulo(QStringLiteral("Cidade"), 4740, 1170, 700, 285);
    txtCidade = caixa("txtCidade", 5460, 1125, 3000, 330,
                      QStringLiteral("Escolha a Cidade que deseja consultar. Use % ou _ para definir filtros"), 55);
    rotulo(QStringLiteral("UF"), 8640, 1170, 300, 285);
    txtUF = caixa("txtUF", 9000, 1125, 540, 330, QStringLiteral("Escolha a UF que deseja consultar. Use % ou _ para definir filtros"), 2);
    // Puts the group box beneath its sibling labels and boxes, so it does not cover them.
    moldura->lower();

    cmdConsultar = botao("cmdConsultar", QStringLiteral("&Processar"), 9960, 240, 1900, 450, QString());
    cmdFim = botao("cmdFim", QStringLiteral("&Cancelar"), 9960, 840, 1900, 450, QString());

    grdconsulta = new plat::Grade;
    coloca(grdconsulta, "grdconsulta", 120, 1860, 11760, 5220,
           QStringLiteral("Consultando CEP. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção"));
    grdconsulta->setProximaOrdemDescendente(false);
    // Shown again only by cmdConsultar_Click, after a search has filled it.
    grdconsulta->hide();
    lblComentario->setGeometry(0, twips(7200), width(), twips(300));

    cadeia({txtCEP, txtEndereco, txtBairro, txtCidade, txtUF}, cmdConsultar);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmBuscaCEP::cmdConsultar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    aoEnter(cmdConsultar, [this](const QString&) { cmdConsultar_Click(); return true; });
    aoEnter(cmdFim, [this](const QString&) { close(); return true; });
    aoF2(grdconsulta, [this] { CopiaSelecaoGrade(grdconsulta); });
    connect(grdconsulta, &plat::Grade::clique, this, &frmBuscaCEP::grdconsulta_Click);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    centraNaTela(this);
}

QString frmBuscaCEP::MontaConsulta() const {
    QStringList condicoes;
    const QString cep = txtCEP->text(), uf = txtUF->text(), cidade = txtCidade->text(), bairro = txtBairro->text(),
                  rua = txtEndereco->text();
    // A filter of zero or one character is ignored, not matched. Example: CEP "1234" gives "CEP =
    // '00001234'". A text longer than eight characters keeps its first eight.
    if (cep.size() > 1)
        condicoes << condicao(QStringLiteral("CEP"), cep,
                              QLatin1Char('\'') + textoSeguro(cep).rightJustified(8, QLatin1Char('0'), true) + QLatin1Char('\''));
    if (uf.size() > 1)
        condicoes << condicao(QStringLiteral("UF"), uf, literalTexto(uf, 2));
    if (cidade.size() > 1)
        condicoes << condicao(QStringLiteral("Cidade"), cidade, literalTexto(cidade, 55));
    if (bairro.size() > 1)
        condicoes << condicao(QStringLiteral("Bairro"), bairro, literalTexto(bairro, 55));
    if (rua.size() > 1)
        condicoes << condicao(QStringLiteral("Endereco"), rua, literalTexto(rua, 80));
    QString sql = QStringLiteral("SELECT CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF FROM CEP ");
    // With no filter, the statement lists every row of the CEP table.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY CEP ");
}

void frmBuscaCEP::cmdConsultar_Click() {
    plat::Ampulheta ampulheta;
    // Lets pending paint events run, such as the hourglass cursor, while clicks and keys stay
    // queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    plat::Grade& g = *grdconsulta;
    try {
        // The statement runs before the grid is touched, so a failing query leaves the previous
        // result on screen.
        plat::Recordset rs = gBancoDados().openRecordset(MontaConsulta());
        g.hide();
        // Keeps only the heading row. Its titles go through AjustaCelulaGradeForm before any data
        // row does.
        g.setRows(1);
        g.setCols(kColunas);
        aplicaFormato(g, kFormato);
        ZeraLargurasGradeForm(GradeConsulta, this, kColunas);
        for (int c = 0; c < kColunas; ++c)
            AjustaCelulaGradeForm(GradeConsulta, this, 0, c, plat::AlinhaEsquerdaCentro, g.TextMatrix(0, c));
        try {
            if (rs.eof()) {
                // An empty result still gets one blank data row, so setFixedRows(1) and setRow(1)
                // below have a row 1. A double-click on it finds a blank CEP and does nothing.
                g.setRows(2);
            } else {
                for (; !rs.eof(); rs.moveNext()) {
                    const int l = g.Rows();
                    g.setRows(l + 1);
                    for (int c = 0; c < kColunas; ++c) {
                        const QString valor = rs.field(c).toString();
                        QString medida = valor;
                        // Trailing blanks of columns after the CEP do not count toward the
                        // column's width. The cell still stores the value as read.
                        if (c > 0)
                            while (medida.endsWith(QLatin1Char(' ')))
                                medida.chop(1);
                        AjustaCelulaGradeForm(GradeConsulta, this, l, c, plat::AlinhaEsquerdaCentro, medida);
                        g.setTextMatrix(l, c, valor);
                    }
                }
            }
        } catch (const plat::Erro& e) {
            // Error number 7 during the fill keeps the rows loaded so far and shows them after the
            // message. Any other error goes to the outer handler.
            if (e.numero != 7)
                throw;
            plat::MsgBox(QStringLiteral("Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros"),
                         plat::vbOKOnly);
        }
        g.setFixedRows(1);
        g.setRow(1);
        g.setCol(0);
        AjustaLarguras();
        g.setEnabled(true);
        g.show();
        g.setFocus(Qt::OtherFocusReason);
    } catch (const plat::Erro& e) {
        // This error leaves silently, without restauraPonteiro or a message.
        if (e.numero == plat::ErroSemRegistroCorrente)
            return;
        plat::restauraPonteiro();
        MostraErro(e);
    } catch (const std::exception& e) {
        plat::restauraPonteiro();
        MostraErro(e);
    }
}

void frmBuscaCEP::AjustaLarguras() {
    plat::Grade& g = *grdconsulta;
    // Example: a grid 11760 twips wide gives util 11360.
    const int util = g.width() * plat::kTwipsPorPixel - 400;
    int total = 0;
    for (int c = 0; c < kColunas; ++c)
        total += g.ColWidth(c);
    if (total < util) {
        // Any shortfall goes entirely to column 4.
        g.setColWidth(4, g.ColWidth(4) + util - total);
    } else if (total > util) {
        // Street, complement and district give up a third of the excess each.
        const int terco = (total - util) / 3;
        // Example: total 12560 and util 11360 give terco 400. Columns 1, 3 and 4 each lose 400 if
        // wider than that. A column no wider keeps its width, so the total can stay above util.
        for (int c : {1, 3, 4})
            if (g.ColWidth(c) > terco)
                g.setColWidth(c, g.ColWidth(c) - terco);
    }
}

void frmBuscaCEP::grdconsulta_Click(int linha, int coluna) {
    // Only a click on the heading row sorts, by text; ordenaAlternando is called on each click.
    if (linha == 0 && coluna >= 0 && coluna < kColunas)
        grdconsulta->ordenaAlternando(coluna, plat::TipoOrdem::Texto);
}

void frmBuscaCEP::grdconsulta_DblClick(int linha) {
    plat::Grade& g = *grdconsulta;
    // Ignores a double-click on the heading, or one while the current row is the heading.
    if (linha < g.FixedRows() || g.Row() < g.FixedRows())
        return;
    const QString cep = g.TextMatrix(g.Row(), 0);
    if (cep.trimmed().isEmpty())
        return;
    if (chamador_) {
        // findChild searches every descendant of the caller and takes the first widget named
        // "txtCEP". If there is none, nothing is written, but the dialog still sends the key and
        // closes.
        if (auto* campo = chamador_->findChild<QLineEdit*>(QStringLiteral("txtCEP")))
            campo->setText(cep);
    }
    EnviaTecla(vbKeyReturn, true);
    close();
}

} // namespace core
