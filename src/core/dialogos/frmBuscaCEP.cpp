/*
 * Implements the postal-code search on top of FrameBusca. The constructor places the filter boxes
 * inside a frame, declares the grid columns and button rectangles, and hands them to montaBusca.
 * The MontaConsulta override turns the filled boxes into a SELECT on the CEP table. The Escolhe
 * override writes the chosen row's code into the calling screen. A caller's box is chosen by the
 * name of its focused field, otherwise its txtCEP is used.
 */
#include "core/dialogos/frmBuscaCEP.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/dialogos/FiltrosBusca.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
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


TelaBase::Definicao definicaoTela() {
    return dialogoSimples(QStringLiteral("frmBuscaCEP"), QStringLiteral("Consulta para Selecionar CEP"), 12000, 7500);
}

// One condition of the search: a text with % or _ is a LIKE pattern as typed,
// any other is compared whole, filled to the column's width.
QString condicao(const QString& coluna, const QString& texto, const QString& igualdade) {
    // For example, "013%" becomes a LIKE pattern, while "01310100" goes to the equality branch.
    if (texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_')))
        return coluna + QStringLiteral(" LIKE ") + literalLike(texto) + QLatin1Char(' ');
    // igualdade arrives already quoted and filled by the caller, so it is appended untouched.
    return coluna + QStringLiteral(" = ") + igualdade + QLatin1Char(' ');
}

// Cells hold the values as read; widths grow to them without their trailing
// blanks, the postal code as read.
std::vector<ColunaGrade> colunas() {
    const auto lido = [](const char* titulo, const char* campo) {
        return ColunaGrade{.titulos = {QString::fromUtf8(titulo)}, .medida = Medida::AparadoDireita, .campo = QString::fromLatin1(campo)};
    };
    std::vector<ColunaGrade> c = {lido("CEP", "CEP"),       lido("Endereço", "Endereco"), lido("Tipo Logradouro", "TipoLogr"),
                                  lido("Complemento", "Complemento"), lido("Bairro", "Bairro"), lido("Cidade", "Cidade"),
                                  lido("UF", "UF")};
    // The postal-code column is measured as read instead of with its trailing blanks trimmed.
    c[0].medida = Medida::Texto;
    return c;
}

} // namespace

frmBuscaCEP::frmBuscaCEP(QWidget* chamador, QWidget* parent) : FrameBusca(definicaoTela(), chamador, parent) {
    auto* moldura = new QGroupBox(QStringLiteral("Selecionar por"), this);
    moldura->setGeometry(twips(120), twips(60), twips(9600), twips(1650));
    // xr is the caption column and xc the box column, both in twips. The third row puts city and
    // state on the same line as the district, further right.
    const int xr = 300, xc = 1260;
    colocaFiltrosBusca(*this, {
        {"CEP", xr, 900, "txtCEP", xc, 345, 1200, "Escolha o CEP. Use % ou _ para definir filtros", 8, &txtCEP},
        {"Endereço", xr, 900, "txtEndereco", xc, 735, 8280, "Escolha o Endereço que deseja consultar. Use % ou _ para definir filtros", 80,
         &txtEndereco},
        {"Bairro", xr, 900, "txtBairro", xc, 1125, 3300, "Escolha o Bairro. Use % ou _ para definir filtros", 55, &txtBairro},
        {"Cidade", 4740, 700, "txtCidade", 5460, 1125, 3000, "Escolha a Cidade que deseja consultar. Use % ou _ para definir filtros", 55,
         &txtCidade},
        {"UF", 8640, 300, "txtUF", 9000, 1125, 540, "Escolha a UF que deseja consultar. Use % ou _ para definir filtros", 2, &txtUF},
    });
    // Lowering the frame keeps it behind the caption and box widgets drawn over it.
    moldura->lower();

    Declaracao d;
    d.colunas = colunas();
    // These rectangles are given unconverted, at the same twip scale as the filter rows.
    d.grade = QRect(120, 1860, 11760, 5220);
    d.consultar = QRect(9960, 240, 1900, 450);
    d.fim = QRect(9960, 840, 1900, 450);
    d.dicaGrade = QStringLiteral("Consultando CEP. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção");
    // Narrow columns widen the district; wide ones take the excess from the
    // street, the complement and the district.
    d.conclusao = {.estica = 4, .cedem = {1, 3, 4}};
    montaBusca(std::move(d));
    // The comment label spans the full width at 7200 twips, just under the grid, which ends at
    // 1860 + 5220 = 7080.
    lblComentario->setGeometry(0, twips(7200), width(), twips(300));

    // The boxes are listed in tab order, ending at cmdConsultar.
    cadeia({txtCEP, txtEndereco, txtBairro, txtCidade, txtUF}, cmdConsultar);
}

QString frmBuscaCEP::MontaConsulta() {
    QStringList condicoes;
    const QString cep = txtCEP->text(), uf = txtUF->text(), cidade = txtCidade->text(), bairro = txtBairro->text(),
                  rua = txtEndereco->text();
    // A single character adds no condition, so "5" is ignored. The same length rule applies to
    // each box below.
    if (cep.size() > 1)
        condicoes << condicao(QStringLiteral("CEP"), cep,
                              QLatin1Char('\'') + textoSeguro(cep).rightJustified(8, QLatin1Char('0'), true) + QLatin1Char('\''));
    // Each text column is filled to its width: 2 for the state, 55 for city and district, and 80
    // for the street.
    if (uf.size() > 1)
        condicoes << condicao(QStringLiteral("UF"), uf, literalTexto(uf, 2));
    if (cidade.size() > 1)
        condicoes << condicao(QStringLiteral("Cidade"), cidade, literalTexto(cidade, 55));
    if (bairro.size() > 1)
        condicoes << condicao(QStringLiteral("Bairro"), bairro, literalTexto(bairro, 55));
    if (rua.size() > 1)
        condicoes << condicao(QStringLiteral("Endereco"), rua, literalTexto(rua, 80));
    QString sql = QStringLiteral("SELECT CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF FROM CEP ");
    // With no conditions, the whole table is read, ordered by code.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY CEP ");
}

bool frmBuscaCEP::Escolhe(int linha) {
    const QString cep = grdconsulta->TextMatrix(linha, 0);
    // Column 0 holds the code. A blank row returns false, so nothing counts as chosen.
    if (cep.trimmed().isEmpty())
        return false;
    if (chamador_) {
        // A range screen takes the code into the box F2 was pressed in.
        auto* ativo = qobject_cast<QLineEdit*>(chamador_->focusWidget());
        const QString nome = ativo ? ativo->objectName() : QString();
        // Any other focused control falls through to a txtCEP found anywhere under the caller. If
        // none exists, nothing is written, yet the row still counts as chosen.
        if (nome == QLatin1String("txtCEPInicial") || nome == QLatin1String("txtCEPFinal"))
            ativo->setText(cep);
        else if (auto* campo = chamador_->findChild<QLineEdit*>(QStringLiteral("txtCEP")))
            campo->setText(cep);
    }
    // This also returns true when there is no caller, so the choice is accepted without being
    // written anywhere.
    return true;
}

} // namespace core
