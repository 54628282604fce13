/*
 * Implements the partner search over SUPAEMPR. The constructor builds the type boxes
 * CheckTipo[1..5], the filter boxes and two status boxes. It then declares the grid columns, two
 * of them hidden numeric sort keys, and hands them to montaBusca. MontaConsulta builds the WHERE
 * clause from the ticked types, the LIKE filters and the status boxes. Escolhe writes the row's
 * type and code into the pair of the calling screen, picked by the name of its focused field. An
 * event filter zero-pads txtCodigo to five characters when it loses focus, and MontaConsulta
 * treats the resulting "00000" as empty.
 */
#include "core/dialogos/frmBuscaCFT.h"

#include "core/frames/JanelaSimples.h"
#include "core/dialogos/ConsultasF2.h"
#include "core/dialogos/FiltrosBusca.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/ModHelp.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

namespace {

const QString kTitulo = QStringLiteral("Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante");

TelaBase::Definicao definicaoTela() { return dialogoSimples(QStringLiteral("frmBuscaCFT"), kTitulo, 12000, 7620); }

QGroupBox* moldura(QWidget* tela, const QString& titulo, int x, int y, int l, int a) {
    // The geometry is given in twips. Lowering the group box keeps it behind the boxes placed over
    // it.
    auto* g = new QGroupBox(titulo, tela);
    g->setGeometry(twips(x), twips(y), twips(l), twips(a));
    g->lower();
    return g;
}

// A LIKE filter of the search: only a text longer than one character counts.
QString filtro(const QString& coluna, const QString& texto, const QString& prefixo = QString()) {
    // An empty result lets callers append the filter unconditionally.
    if (texto.size() <= 1)
        return QString();
    // Each filter starts with "AND " and ends with a space, so the filters chain after the WHERE
    // clause. prefixo goes before the text: the CNPJ "123%" becomes the pattern "0123%" before
    // literalLike quotes it.
    return QStringLiteral("AND ") + coluna + QStringLiteral(" LIKE ") + literalLike(prefixo + texto) + QLatin1Char(' ');
}

// "The number formed by" the first characters of a document, zero-filled, so
// that the hidden sort columns order documents as numbers.
QString chaveNumerica(const QString& documento, int digitos) {
    bool ok = false;
    // With 10 digits, "12345678000190" gives "1234567800" and "123" gives "0000000123". Text that
    // is not a number, such as "ABC", gives all zeros.
    const qlonglong n = documento.left(digitos).trimmed().toLongLong(&ok);
    return QStringLiteral("%1").arg(ok ? n : 0, digitos, 10, QLatin1Char('0'));
}

// Cells hold the values as read; widths grow to the trimmed values.
std::vector<ColunaGrade> colunas() {
    const auto lido = [](const char* titulo, const char* campo) {
        return ColunaGrade{.titulos = {QString::fromUtf8(titulo)}, .medida = Medida::Aparado, .campo = QString::fromLatin1(campo)};
    };
    // The shown text is the raw field passed through formata. chaveOrdem names the column whose
    // value is sorted, with numeric ordering.
    const auto documento = [](const char* titulo, int chave, QString (*formata)(const QString&), const char* campo) {
        return ColunaGrade{.titulos = {QString::fromLatin1(titulo)}, .chaveOrdem = chave, .tipoOrdem = plat::TipoOrdem::Numero,
                           .medida = Medida::Aparado,
                           .valor = [formata, campo](const plat::Recordset& rs) { return formata(rs.text(QString::fromLatin1(campo))); }};
    };
    const auto chave = [](const char* campo, int digitos) {
        // The key column is hidden and marked with SentidoOrdem::Nenhum. Its value is computed
        // from the record, not read.
        return ColunaGrade{.oculta = true, .sentido = SentidoOrdem::Nenhum, .valor = [campo, digitos](const plat::Recordset& rs) {
                               return chaveNumerica(rs.text(QString::fromLatin1(campo)), digitos);
                           }};
    };
    // The visible columns 0..8 follow the SELECT's column order. The CNPJ column's key index 11
    // and the CPF column's key index 12 point at the two key columns at the end.
    std::vector<ColunaGrade> c = {lido("Tipo", "AEMPR_TIPO"),
                                  lido("Código", "AEMPR_CODIGO"),
                                  lido("Nome Abreviado", "AEMPR_NOME_ABREV"),
                                  lido("Razão Social", "AEMPR_RAZAO_SOCIAL"),
                                  lido("Status", "AEMPR_STATUS"),
                                  lido("Contato", "AEMPR_NOME_CONT1"),
                                  lido("Telefone", "AEMPR_FONE_CONT1"),
                                  lido("Celular", "AEMPR_TELEX_CONT1"),
                                  lido("FAX", "AEMPR_FAX_CONT1"),
                                  // Sorted as numbers by their hidden keys.
                                  documento("CNPJ", 11, FormataCNPJ, "AEMPR_CGC"),
                                  documento("CPF", 12, FormataCPF, "AEMPR_CPF"),
                                  chave("AEMPR_CGC", 10),
                                  chave("AEMPR_CPF", 9)};
    // Column 4 is the status, shown centred.
    c[4].alinhamento = plat::AlinhaCentro;
    return c;
}

} // namespace

frmBuscaCFT::frmBuscaCFT(QWidget* chamador, QWidget* parent) : FrameBusca(definicaoTela(), chamador, parent) {
    moldura(this, QStringLiteral("Tipo de Empresa"), 120, 60, 2520, 2100);
    // Index 0 is blank so that both arrays line up with CheckTipo's 1-based slots and the
    // TipoBuscaParceiro values 1..5.
    static const char* const tipos[] = {"", "Fornecedores", "Clientes", "Transportadoras", "Representantes", "Outros"};
    static const char* const nomesTipo[] = {"", "CheckTipo(1)", "CheckTipo(2)", "CheckTipo(3)", "CheckTipo(4)", "CheckTipo(5)"};
    // The rows step by 345 twips from 330, so type 5 sits at 330 + 4 × 345 = 1710.
    for (int i = 1; i <= 5; ++i)
        CheckTipo[i] = marca(nomesTipo[i], QString::fromUtf8(tipos[i]), 300, 330 + (i - 1) * 345, 2200, 300,
                             QStringLiteral("Escolha o tipo de Empresa que deseja consultar"));

    moldura(this, QStringLiteral("Selecionar por"), 2760, 60, 9120, 2100);
    // xr2 and xc2 form a second column in which CNPJ and CPF share the y of the code and name
    // rows.
    const int xr = 2940, xc = 4620, xr2 = 7980, xc2 = 8700;
    colocaFiltrosBusca(*this, {
        {"Código", xr, 1640, "txtCódigo", xc, 345, 900, "Escolha o código que deseja consultar. Use % ou _ para definir filtros", 5,
         &txtCodigo},
        {"Nome Abreviado", xr, 1640, "txtNome", xc, 735, 3000,
         "Escolha o Nome Abreviado que deseja consultar. Use % ou _ para definir filtros", 20, &txtNome},
        {"Razão Social", xr, 1640, "txtRazão", xc, 1125, 7080, "Escolha a Razão Social que deseja consultar. Use % ou _ para definir filtros",
         55, &txtRazao},
        {"CNPJ", xr2, 700, "txtCGC", xc2, 345, 2100, "Escolha o CNPJ que deseja consultar. Use % ou _ para definir filtros", 14, &txtCGC},
        {"CPF", xr2, 700, "txtCPF", xc2, 735, 1700, "Escolha o CPF que deseja consultar. Use % ou _ para definir filtros", 11, &txtCPF},
    });
    const QString dicaStatus = QStringLiteral("Escolha o status de Empresa que deseja consultar");
    chkStatus[0] = marca("chkStatus(0)", QStringLiteral("Ativas"), xc, 1590, 1300, 300, dicaStatus);
    chkStatus[1] = marca("chkStatus(1)", QStringLiteral("Inativas"), xc + 1500, 1590, 1300, 300, dicaStatus);
    // Both statuses start ticked, which adds no status condition.
    chkStatus[0]->setChecked(true);
    chkStatus[1]->setChecked(true);

    Declaracao d;
    d.colunas = colunas();
    d.grade = QRect(120, 2790, 11760, 4440);
    d.consultar = QRect(8520, 2250, 1600, 420);
    d.fim = QRect(10260, 2250, 1600, 420);
    d.dicaGrade =
        QStringLiteral("Consultando Empresas. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção");
    // Type, code and short name stay in view when the grid scrolls sideways.
    d.conclusao = {.colunasFixas = 3};
    montaBusca(std::move(d));
    // The label sits at 7320 twips, under the grid, which ends at 2790 + 4440 = 7230.
    lblComentario->setGeometry(0, twips(7320), width(), twips(300));

    cadeia({txtCodigo, txtNome, txtRazao, txtCGC, txtCPF}, cmdConsultar);
    // The filter is what triggers the padding on focus-out.
    txtCodigo->installEventFilter(this);
}

bool frmBuscaCFT::eventFilter(QObject* o, QEvent* e) {
    if (o == txtCodigo && e->type() == QEvent::FocusOut)
        txtCodigo_LostFocus();
    // Every event, including the focus-out, still goes on to TelaBase::eventFilter, so the padding
    // consumes nothing.
    return TelaBase::eventFilter(o, e);
}

void frmBuscaCFT::txtCodigo_LostFocus() {
    // Nothing is truncated. "42" becomes "00042" and an empty box becomes "00000".
    txtCodigo->setText(txtCodigo->text().rightJustified(5, QLatin1Char('0')));
}

QString frmBuscaCFT::MontaConsulta() {
    // letras[i] is the type letter stored for box i: 1 gives 'F' and 5 gives 'O'. Index 0 is
    // unused.
    static const char* const letras = " FCTRO";
    QStringList tipos;
    for (int i = 1; i <= 5; ++i)
        if (CheckTipo[i]->isChecked())
            tipos << QStringLiteral("'%1'").arg(QLatin1Char(letras[i]));
    // With no box ticked, every type is searched and every box is shown ticked afterwards.
    if (tipos.isEmpty()) {
        for (int i = 1; i <= 5; ++i) {
            CheckTipo[i]->setChecked(true);
            tipos << QStringLiteral("'%1'").arg(QLatin1Char(letras[i]));
        }
    }
    QString condicao = QStringLiteral("WHERE AEMPR_TIPO IN (") + tipos.join(QLatin1Char(',')) + QStringLiteral(") ");
    // "00000" is what the padding makes of an empty box. Clearing it keeps it from becoming a code
    // filter, and the box is visibly emptied.
    if (txtCodigo->text() == QLatin1String("00000"))
        txtCodigo->clear();
    if (const QString codigo = filtro(QStringLiteral("AEMPR_CODIGO"), txtCodigo->text()); !codigo.isEmpty())
        condicao += QLatin1Char(' ') + codigo;
    condicao += filtro(QStringLiteral("AEMPR_NOME_ABREV"), txtNome->text());
    condicao += filtro(QStringLiteral("AEMPR_RAZAO_SOCIAL"), txtRazao->text());
    // The CNPJ pattern gets a leading "0" prefixed before quoting.
    condicao += filtro(QStringLiteral("AEMPR_CGC"), txtCGC->text(), QStringLiteral("0"));
    condicao += filtro(QStringLiteral("AEMPR_CPF"), txtCPF->text());
    const bool ativas = chkStatus[0]->isChecked(), inativas = chkStatus[1]->isChecked();
    // Only when exactly one status box is ticked is the status checked against GRLASTEM. Both
    // ticked and both unticked return every status.
    if (ativas != inativas)
        condicao += QStringLiteral("AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS  AND ASTEM_INATIVO = '") +
                    (ativas ? QStringLiteral("N") : QStringLiteral("S")) + QStringLiteral("' )");
    // The selected columns feed grid columns 0..10 in order. The hidden keys are computed from
    // AEMPR_CGC and AEMPR_CPF.
    return QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, "
                          "AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF FROM SUPAEMPR ") +
           condicao + QStringLiteral(" ORDER BY AEMPR_TIPO, AEMPR_CODIGO");
}

bool frmBuscaCFT::Escolhe(int linha) {
    const QString tipo = grdconsulta->TextMatrix(linha, 0);
    const QString codigo = grdconsulta->TextMatrix(linha, 1);
    // Columns 0 and 1 hold the type and code. A row missing either one is not chosen.
    if (tipo.trimmed().isEmpty() || codigo.trimmed().isEmpty())
        return false;
    if (chamador_) {
        // The pair is told by the name of the field F2 was pressed in.
        const QWidget* ativo = chamador_->focusWidget();
        const QString nome = ativo ? ativo->objectName() : QString();
        QString sufixo;
        // "Ini" is tested before "Fin". A focused "txtCódigoEmpresaInicial" targets the ...Inicial
        // pair, and any other name targets the pair without a suffix.
        if (nome.contains(QLatin1String("Ini")))
            sufixo = QStringLiteral("Inicial");
        else if (nome.contains(QLatin1String("Fin")))
            sufixo = QStringLiteral("Final");
        // The code is written before the type. A name that matches no box writes nothing, yet the
        // row still counts as chosen.
        if (auto* c = chamador_->findChild<QLineEdit*>(QStringLiteral("txtCódigoEmpresa") + sufixo))
            c->setText(codigo);
        if (auto* t = chamador_->findChild<QLineEdit*>(QStringLiteral("txtTipoEmpresa") + sufixo))
            t->setText(tipo);
    }
    return true;
}

} // namespace core
