/*
 * Searches the function catalogue table by description and lists the matches in menu-tree form,
 * optionally with the headings above them. The constructor builds the description box, the check
 * box and two hidden boxes that hold the catalogue and grant table names derived from
 * kCodigoAplicativo. IniciaConsulta works out once per query whether the user has grants in the
 * current company, and SqlConsulta uses that result to restrict the rows. MontaConsulta indents
 * each description by the length of its code and underlines headings. Double-clicking an
 * underlined row finds the main-window action with the same object name and pops up its menu.
 */
#include "access/frmGridConFun.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace acesso {

using namespace core;

namespace {

DefinicaoConsulta declaraFuncoes() {
    DefinicaoConsulta d;
    // No screen code, and a size of 11400 by 8100 twips.
    d.tela = {QStringLiteral("frmGridConFun"), QStringLiteral("Consulta Funções"), QString(), 11400, 8100};
    d.itemMenu = QStringLiteral("mnuGridConFun");
    constexpr auto esquerda = plat::AlinhaEsquerdaCentro;
    // Only description and module are visible. The two hidden columns keep the function code and
    // the control name, and the control name is what a double-click looks up.
    d.colunas = {
        {.titulos = {QStringLiteral("Descrição")}, .alinhamento = esquerda, .larguraFixa = 5750},
        {.titulos = {QStringLiteral("Módulo")}, .alinhamento = esquerda, .larguraFixa = 2750},
        {.titulos = {QString()}, .alinhamento = esquerda, .oculta = true, .larguraFixa = 0},
        {.titulos = {QString()}, .alinhamento = esquerda, .oculta = true, .larguraFixa = 0},
    };
    // File generation is switched off for this screen, and the frame gets its own tooltip texts
    // instead of the default ones.
    d.geraArquivo = false;
    d.dicaConsultar = QStringLiteral("Iniciar a consulta conforme os parâmetros informados");
    d.dicaGrade = QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a opção de menu para abrir um "
                                 "programa. F2-Copia seleção");
    // The grid starts at 1260, below the check box, which ends at 800 + 300 = 1100.
    d.topoGrade = 1260;
    return d;
}

} // namespace

frmGridConFun::frmGridConFun(QWidget* parent) : FrameConsulta(declaraFuncoes(), parent) {
    rotulo(QStringLiteral("Descrição da Função"), 120, 120, 3000, 255);
    txtFuncaoInicial = caixa("txtFuncaoInicial", 120, 400, 7800, 315,
                             QStringLiteral("Informe a descrição da função que deseja consultar. Use % ou _ para "
                                            "definir filtros. F2 - Consulta Funções"),
                             80);
    chkTodos = marca("chkTodos", QStringLiteral("Mostar os menus independente da pesquisa"), 120, 800, 5200, 300,
                     QStringLiteral("Selecione caso deseje consultar os menus independente da pesquisa."));
    // The box starts checked, and LimpaExtras restores this state.
    chkTodos->setChecked(true);

    // The catalogue and the grants of this module, named after its code.
    const QString codigo = QString::fromLatin1(kCodigoAplicativo);
    txtArqMatr = caixa("txtArqMatr", 0, 0, 100, 100, QString());
    txtArqMenu = caixa("txtArqMenu", 0, 0, 100, 100, QString());
    // The character at index 3 of the code is dropped in both names. For example, a code "ABC.DE"
    // would give AUTORIZAMATDE and ABCDEMENUSEL.
    txtArqMatr->setText(QStringLiteral("AUTORIZAMAT") + codigo.mid(4));
    txtArqMenu->setText(codigo.left(3) + codigo.mid(4) + QStringLiteral("MENUSEL"));
    // These boxes only carry table names to the SQL builders, so they are hidden and can never
    // take focus.
    for (QLineEdit* oculta : {txtArqMatr, txtArqMenu}) {
        oculta->hide();
        oculta->setFocusPolicy(Qt::NoFocus);
    }

    defineCadeia({txtFuncaoInicial});
    // Enter on the check box acts like a click.
    aoEnter(chkTodos, [this](const QString&) {
        chkTodos_Click();
        return true;
    });
    connect(chkTodos, &QCheckBox::clicked, this, &frmGridConFun::chkTodos_Click);
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    recusaFocoOcupado(txtFuncaoInicial);
    recusaFocoOcupado(chkTodos);
    trocaApostrofosAoSair(txtFuncaoInicial);
    // The table name is read each time F2 is pressed, not when the lookup is set up.
    consultaF2(txtFuncaoInicial, QStringLiteral("Selecione uma Função"), [this] {
        return QStringLiteral("SELECT DISTINCT DESCRICAO AS CODIGO, MODULO AS NOME FROM ") + txtArqMenu->text() +
               QStringLiteral(" ORDER BY 1 ");
    });
}

// Any apostrophes are replaced through TrocaApostrofos before the text goes into SQL. The method
// always returns true, so any text, empty included, is accepted.
bool frmGridConFun::ValidaParametros() {
    QString t = txtFuncaoInicial->text();
    if (t.contains(QLatin1Char('\'')))
        txtFuncaoInicial->setText(TrocaApostrofos(t));
    return true;
}

// Without a wildcard the trimmed text is wrapped in %, so "nota" becomes "%nota%" and an empty box
// becomes "%%", which matches everything. Text that holds % or _ is used exactly as typed, without
// trimming.
QString frmGridConFun::padrao() const {
    const QString d = txtFuncaoInicial->text();
    if (!d.contains(QLatin1Char('%')) && !d.contains(QLatin1Char('_')))
        return QLatin1Char('%') + d.trimmed() + QLatin1Char('%');
    return d;
}

// The query is restricted only when the grant table has at least one row for this company and
// user. A user with no such rows sees the whole catalogue.
void frmGridConFun::IniciaConsulta() {
    // A user with grants in this company sees only the functions granted.
    const QString sql = QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM ") + txtArqMatr->text() +
                        QStringLiteral(" WHERE CODIGOEMP = ") + literalEmpresa() +
                        QStringLiteral("   AND  MATRICULA = ") + literalUsuario() + QLatin1Char(' ');
    restrito_ = !gBancoDados().openRecordset(sql).eof();
}

// The check looks only at the description pattern. It ignores both the check box and the grants.
QString frmGridConFun::SqlVerificacao() {
    const QString menu = txtArqMenu->text();
    return QStringLiteral("SELECT DISTINCT FUNCAO AS EMPRESA FROM ") + menu + QStringLiteral(" WHERE ") + menu +
           QStringLiteral(".DESCRICAO LIKE ") + literalLike(padrao()) + QStringLiteral("  ORDER BY 1 ");
}

QString frmGridConFun::SqlConsulta() const {
    const QString menu = txtArqMenu->text();
    const QString grants = txtArqMatr->text();
    const QString like = literalLike(padrao());
    // When restricted, this ties a grant row to the company, the user and the menu row's function.
    // Otherwise it adds nothing.
    const auto concedida = [&](const QString& tabelaGrant, const QString& tabelaMenu) {
        if (!restrito_)
            return QString();
        return QStringLiteral(" AND ") + tabelaGrant + QStringLiteral(".CODIGOEMP = ") + literalEmpresa() +
               QStringLiteral(" AND ") + tabelaGrant + QStringLiteral(".MATRICULA = ") + literalUsuario() +
               QStringLiteral(" AND ") + tabelaGrant + QStringLiteral(".FUNCAO = ") + tabelaMenu +
               QStringLiteral(".FUNCAO");
    };
    // The grant table is joined only when restricted, so an unrestricted query never multiplies
    // rows across the grant table.
    const QString de = QStringLiteral(" FROM ") + menu + (restrito_ ? QStringLiteral(", ") + grants : QString());
    const QString colunas = QStringLiteral("SELECT ") + menu + QStringLiteral(".FUNCAO AS FUNCAO, ") + menu +
                            QStringLiteral(".DESCRICAO AS DESCRICAOF, ") + menu + QStringLiteral(".MODULO AS MODULO, ") +
                            menu + QStringLiteral(".NOME AS NOME") + de;
    const QString ordem = QStringLiteral(" ORDER BY 1,3");
    // With the box unchecked, the list holds only the rows whose description matches.
    if (!chkTodos->isChecked())
        return colunas + QStringLiteral(" WHERE ") + menu + QStringLiteral(".DESCRICAO LIKE ") + like +
               concedida(grants, menu) + ordem;

    // Headings that match themselves or hold a matching option one or two
    // levels below them, then the matching options.
    const QString codigoTitulo = QStringLiteral("RTRIM(") + menu + QStringLiteral(".FUNCAO)");
    // A heading qualifies when some matching non-heading option exists whose code, passed through
    // sqlSemFinal with 1 or 2, equals the heading's trimmed code. When restricted, that option
    // must itself be granted, through the OPCAO and GOPCAO aliases.
    const QString opcaoAbaixo =
        QStringLiteral("EXISTS (SELECT * FROM ") + menu + QStringLiteral(" OPCAO") +
        (restrito_ ? QStringLiteral(", ") + grants + QStringLiteral(" GOPCAO") : QString()) +
        QStringLiteral(" WHERE OPCAO.DESCRICAO LIKE ") + like + QStringLiteral(" AND OPCAO.DESCRICAO NOT LIKE '%&%'") +
        QStringLiteral(" AND (") + sqlSemFinal(QStringLiteral("OPCAO.FUNCAO"), 1) + QStringLiteral(" = ") +
        codigoTitulo + QStringLiteral(" OR ") + sqlSemFinal(QStringLiteral("OPCAO.FUNCAO"), 2) +
        QStringLiteral(" = ") + codigoTitulo + QLatin1Char(')') +
        concedida(QStringLiteral("GOPCAO"), QStringLiteral("OPCAO")) + QLatin1Char(')');
    // The first branch lists headings ('&' in the caption) and the second lists plain options.
    // ORDER BY 1,3 sorts the whole union by function code and then module, so a heading coded "01"
    // sorts ahead of an option coded "011".
    return colunas + QStringLiteral(" WHERE ") + menu + QStringLiteral(".DESCRICAO LIKE '%&%' AND (") + menu +
           QStringLiteral(".DESCRICAO LIKE ") + like + QStringLiteral(" OR ") + opcaoAbaixo + QLatin1Char(')') +
           concedida(grants, menu) + QStringLiteral(" UNION ALL ") + colunas + QStringLiteral(" WHERE ") + menu +
           QStringLiteral(".DESCRICAO NOT LIKE '%&%' AND ") + menu + QStringLiteral(".DESCRICAO LIKE ") + like +
           concedida(grants, menu) + ordem;
}

void frmGridConFun::MontaConsulta() {
    IniciaGrade();
    plat::Recordset rs = gBancoDados().openRecordset(SqlConsulta());
    // The list is printed even when it holds only "Sem movimento".
    temDados(true);
    bool vazia = true;
    for (; !rs.eof(); rs.moveNext()) {
        vazia = false;
        const int l = NovaLinha();
        // The trimmed code length sets the indentation: code "0102" gives "----" before the
        // description, which draws the tree.
        const QString codigo = rs.text(QStringLiteral("FUNCAO")).trimmed();
        QString descricao = aparaDireita(rs.text(QStringLiteral("DESCRICAOF")));
        // A caption with an access key is a menu heading.
        const bool titulo = descricao.contains(QLatin1Char('&'));
        if (titulo)
            RemoveEComercial(descricao);
        Escreve(l, ColDescricao, QString(codigo.size(), QLatin1Char('-')) + descricao, titulo ? Sublinhado : Normal);
        Escreve(l, ColModulo, aparaDireita(rs.text(QStringLiteral("MODULO"))));
        // The hidden cells keep the raw code and the control name. grdconsulta_DblClick reads the
        // control name.
        Escreve(l, ColFuncao, aparaDireita(rs.text(QStringLiteral("FUNCAO"))));
        Escreve(l, ColNome, aparaDireita(rs.text(QStringLiteral("NOME"))));
    }
    // When no row matches, a single sentinel row is written. It has no control name, so
    // double-clicking it does nothing.
    if (vazia)
        Escreve(NovaLinha(), ColDescricao, QStringLiteral("Sem movimento"));
}

void frmGridConFun::LimpaExtras() {
    chkTodos->setChecked(true);
    txtFuncaoInicial->clear();
}

// The new mode of the check box takes effect through consultaOuFocaConsultar.
void frmGridConFun::chkTodos_Click() {
    consultaOuFocaConsultar();
}

void frmGridConFun::grdconsulta_DblClick(int linha) {
    try {
        plat::Grade& g = *grdconsulta;
        // Header rows and indices outside the grid are ignored.
        if (linha < g.FixedRows() || linha >= g.Rows())
            return;
        // An empty control name, as on the sentinel row, ends the handler quietly.
        const QString controle = aparaDireita(g.TextMatrix(linha, ColNome)).toUpper();
        if (controle.isEmpty())
            return;
        // Only underlined rows, the headings, can be opened.
        if (!celulaSublinhada(linha, ColDescricao)) {
            plat::MsgBox(QStringLiteral("Selecione uma opção de menu (opção sublinhada)"), plat::vbOKOnly);
            return;
        }
        QAction* item = nullptr;
        // Every QAction of the main window is compared by its right-trimmed, upper-cased object
        // name, and the first match wins. Without a Principal instance no action is found.
        if (Principal* principal = Principal::instancia())
            for (QAction* a : principal->janela()->findChildren<QAction*>())
                if (aparaDireita(a->objectName()).toUpper() == controle) {
                    item = a;
                    break;
                }
        // When no action matches, the option is taken to belong to another module, and that module
        // is named to the user.
        if (!item) {
            plat::MsgBox(QStringLiteral("Opção selecionada pertence ao módulo: ") + aparaDireita(g.TextMatrix(linha, ColModulo)),
                         plat::vbOKOnly);
            return;
        }
        // A hidden or disabled action is reported as a lack of permission.
        if (!item->isVisible() || !item->isEnabled()) {
            plat::MsgBox(QStringLiteral("Não tem permissão para a opção selecionada"), plat::vbOKOnly);
            return;
        }
        // The user picks the option in the menu itself, which opens its
        // screen through the permission-gated menu.
        if (QMenu* menu = item->menu())
            menu->popup(QCursor::pos());
    } catch (const std::exception& e) {
        // Any exception is shown to the user and then the screen closes.
        MostraErro(e, QString());
        close();
    }
}

CabecalhoRelatorio frmGridConFun::CabecalhoImpressao() {
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("RELAÇÃO DE FUNÇÕES");
    // The title records which listing mode produced the report.
    if (chkTodos->isChecked())
        c.titulo += QStringLiteral(" MOSTRANDO MENUS INDEPENDENTE DA PESQUISA");
    c.filtros = {{{1, QStringLiteral("DESCRIÇÃO DA FUNÇÃO: ") + txtFuncaoInicial->text()}}};
    c.titulosColunas = {{{1, QStringLiteral("DESCRIÇÃO")}, {102, QStringLiteral("MÓDULO")}}};
    return c;
}

LinhasImpressao frmGridConFun::LinhasImpressas(int linha) {
    // Headings are marked with "* ". The description is padded to 100 characters and the module to
    // 54 starting at column 102, so the line ends at column 155.
    const QString marca = celulaSublinhada(linha, ColDescricao) ? QStringLiteral("* ") : QStringLiteral("  ");
    return {{{1, completaBrancos(marca + grdconsulta->TextMatrix(linha, ColDescricao).trimmed(), 100)},
             {102, completaBrancos(grdconsulta->TextMatrix(linha, ColModulo).trimmed(), 54)}}};
}

} // namespace acesso
