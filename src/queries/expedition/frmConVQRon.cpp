/*
 * Counts invoices shipped and cancelled in each calendar month of the chosen basis date, grouped
 * by one of five summaries picked with radio options, into a result grid with a totals grid
 * beneath it, and prints both. MontaConsulta takes the months from meses(), builds the columns and
 * indiceMes_, then runs preencheSecao twice: once for shipped invoices and once for cancelled
 * ones. Each run executes the UNION statement from SqlSecao and merges consecutive records of a
 * group into one row, adding to that section's month totals. When the fill ends,
 * GradeTotais::mostra has preencheTotais write those totals into grdConsultaT. Clicking an option
 * requeries unless verificando_ is set.
 */
#include "queries/expedition/frmConVQRon.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/frames/ParesConsulta.h"
#include "core/grade/ModAjuG.h"
#include "core/grade/PreencheGrade.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace consultaexp {

using namespace core;

namespace {

// Indexes into d.filtros built in declaracao(): this order must match the order of the pairs
// listed there, since faixaDataSql and resumoFiltro are called with these values.
enum Par { ParEmpresa, ParUnidade, ParEmissao, ParCadastro, ParTipoTransp, ParTransp };

constexpr int kRotulo = 35;  // the printed label part
constexpr int kColuna = 15;  // a printed month column
// Printed width in characters at which a heading or row wraps; with a 35-character label and 15
// per month, 35 + 8 × 15 = 155, so eight columns fit on each printed line.
constexpr int kLinha = 155;

DefinicaoConsulta declaracao() {
    DefinicaoConsulta d;
    d.tela = {QStringLiteral("frmConVQRon"), QStringLiteral("Resumo de Operações de Expedição por Nota Fiscal"),
              QStringLiteral("334"), 15240, 9000};
    d.itemMenu = QStringLiteral("mnuConVQRon");
    // A hidden pair for the carrier type, tied to the visible carrier code pair below through
    // transp.prefixo; both look partners up with BuscaTransportadoras.
    ParFiltro tipo = parTipoOculto("txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "T",
                                   "Tipo de transportadora inicial deve ser menor ou igual a final.",
                                   "txtCódigoEmpresaInicial");
    tipo.buscaParceiro = BuscaTransportadoras;
    ParFiltro transp = declaraPar("Transportadora", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal", 5,
                                  Preenchimento::Zeros, "00000", "99999",
                                  "Código de transportadora inicial deve ser menor ou igual a final.", true,
                                  "Informe o código inicial da Transportadora. F2 - Consulta Empresas",
                                  "Informe o código final da Transportadora. F2 - Consulta Empresas", "TRANSPORTADORA");
    transp.prefixo = QStringLiteral("txtTipoEmpresaInicial");
    transp.buscaParceiro = BuscaTransportadoras;
    // The printout's date texts: "EMISSÃO  DE: " with two blanks, "EMISSÃO : TODAS ".
    d.filtros = {parEmpresa(),
                 parUnidade(),
                 parDatas("Emissão", "txtInicial", "txtFinal", "Informe a data de emissão inicial. F2 - Consulta Calendário.",
                          "Informe a data de emissão final. F2 - Consulta Calendário.", "EMISSÃO "),
                 parDatas("Cadastro", "txtCadastroInicial", "txtCadastroFinal",
                          "Informe a data de entrega inicial. F2 - Consulta Calendário.",
                          "Informe a data de entrega final. F2 - Consulta Calendário.", "CADASTRO",
                          "Data de entrega Final deve ser maior ou igual a data de entrega inicial"),
                 tipo,
                 transp};
    // A single placeholder column: MontaConsulta replaces the columns through redefineGrade once
    // the months are known.
    d.colunas = {ColunaGrade{}};
    d.colunasFixas = 1;
    d.medeTituloVazio = false;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.dicaImprimir = QString();
    d.dicaGrade = QStringLiteral("Consultando resumo de notas expedidas conforme parâmetros solicitados. F2-Copia seleção");
    d.linhasCabecalhoRelatorio = 8;
    // The printout neither yields nor shows "Imprimindo...": closing waits for its end.
    d.mostraImprimindo = false;
    d.linhaInterrupcao = false;
    return d;
}

// Turns heading texts into grid columns: the first two (group code and label) are left-aligned,
// and every later one (months, total, average) is right-aligned; none can be sorted.
std::vector<ColunaGrade> colunasDe(const QStringList& titulos) {
    std::vector<ColunaGrade> c;
    for (int k = 0; k < titulos.size(); ++k) {
        ColunaGrade col;
        col.titulos = {titulos[k]};
        col.alinhamento = k < 2 ? plat::AlinhaEsquerdaCentro : plat::AlinhaDireitaCentro;
        col.sentido = SentidoOrdem::Nenhum;
        c.push_back(col);
    }
    return c;
}

// A whole count as "##,###,##0" (thousands by a point): a grid of ten years
// by city writes hundreds of thousands of them.
QString contagemTexto(long long v) {
    // Example: 1234567 gives "1234567"; points go in at index 4, then index 1, giving "1.234.567";
    // -1234 becomes "-1.234". Three digits or fewer get no point.
    QString d = QString::number(v < 0 ? -v : v);
    for (qsizetype i = d.size() - 3; i > 0; i -= 3)
        d.insert(i, QLatin1Char('.'));
    return v < 0 ? QLatin1Char('-') + d : d;
}

// A count's form as contagemTexto writes it, as a bit: its sign and its
// number of digits, which place the thousands' points.
std::uint64_t formaContagem(long long v) {
    int digitos = 1;
    // Counts the magnitude's digits in unsigned arithmetic. Example: 1234 has 4 digits, so bit 4;
    // -5 has 1 digit, so bit 1 + 32 = bit 33. Counts of the same sign and width share one bit.
    for (unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v); a >= 10; a /= 10)
        ++digitos;
    return std::uint64_t(1) << (digitos + (v < 0 ? 32 : 0));
}

// Heading for a "YYYYMM" key: the name ObtemNomeMes gives for day 1 of that month, a slash and the
// year. For example, "202403" gives March's name followed by "/2024".
QString mesDe(const QString& aaaamm) {
    const QDate d(aaaamm.left(4).toInt(), aaaamm.mid(4, 2).toInt(), 1);
    return ObtemNomeMes(d) + QLatin1Char('/') + aaaamm.left(4);
}

} // namespace

// Builds the totals grid under the result grid, the two option frames and their handlers; the
// defaults are the emission basis and the route summary.
frmConVQRon::frmConVQRon(QWidget* parent) : FrameConsulta(declaracao(), parent) {
    // The totals grid takes the lower part of the result grid's room.
    const QRect g = grdconsulta->geometry();
    const int altoT = twips(1080);
    // Sizes are in twips. The result grid gives up 1080 for the totals grid plus a 60 gap, and the
    // totals grid takes the bottom of the original rectangle at the same x and width, so both
    // grids start their columns at the same left edge.
    grdconsulta->setGeometry(g.adjusted(0, 0, 0, -(altoT + twips(60))));
    grdConsultaT = new plat::Grade;
    coloca(grdConsultaT, "grdConsultaT", g.x() * plat::kTwipsPorPixel, (g.bottom() + 1) * plat::kTwipsPorPixel - 1080,
           g.width() * plat::kTwipsPorPixel, 1080, QStringLiteral("F2-Copia seleção"));
    // F2 on the totals grid copies its selection, as on the result grid.
    aoF2(grdConsultaT, [this] { CopiaSelecaoGrade(grdConsultaT); });
    // Months stay under one another: the totals follow the result sideways.
    connect(grdconsulta->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { grdConsultaT->horizontalScrollBar()->setValue(v); });
    // Unlike the other queries, both grids stand (empty) from the start.
    grdconsulta->show();
    // Stays disabled until GradeTotais::mostra enables it after a fill.
    grdConsultaT->setEnabled(false);
    // Hands gradeTotais_ to the frame so that its reinicia, mostra and limpa follow the query's
    // own fill and clear.
    acompanha(gradeTotais_);

    // The two option frames beside the carrier pair.
    const QRect u = filtro(QStringLiteral("txtCódigoEmpresaInicial"))->geometry();
    // The frames start 480 twips right of the carrier code box, at a fixed top of 60 twips; the
    // summary frame sits 1620 twips further right.
    const int x = (u.right() + 1) * plat::kTwipsPorPixel + 480, y = 60;
    auto* valor = new QGroupBox(QStringLiteral("Resumo por"), this);
    valor->setGeometry(twips(x), twips(y), twips(1500), twips(1000));
    auto* resumo = new QGroupBox(QStringLiteral("Resumo"), this);
    resumo->setGeometry(twips(x + 1620), twips(y), twips(3900), twips(1000));
    auto* grupoValor = new QButtonGroup(this);
    auto* grupoResumo = new QButtonGroup(this);
    const char* nomesValor[] = {"optValor(0)", "optValor(1)"};
    const char* legendasValor[] = {"Emissão", "Cadastro"};
    for (int i = 0; i < 2; ++i) {
        optValor[size_t(i)] = opcao(nomesValor[i], QString::fromUtf8(legendasValor[i]), x + 150, y + 270 + i * 330, 1250,
                                    285, QString());
        grupoValor->addButton(optValor[size_t(i)], i);
    }
    const char* nomesResumo[] = {"optResumo(0)", "optResumo(1)", "optResumo(2)", "optResumo(3)", "optResumo(4)"};
    const char* legendasResumo[] = {"UF", "UF/Zona", "UF/Município", "Transportadora", "Rota de Entrega"};
    const char* dicas[] = {"Notas Expedidas resumido por UF.", "Notas Expedidas resumido por UF/Zona.",
                           "Notas Expedidas resumido por UF/Município.", "Notas Expedidas resumido por Transportadora.",
                           "Notas Expedidas resumido por Rota de Entrega."};
    for (int i = 0; i < 5; ++i) {
        // Five options in columns of three: i / 3 picks the column and i % 3 the row. For example,
        // option 4 (route) lands at x + 1770 + 1850, y + 240 + 240.
        optResumo[size_t(i)] = opcao(nomesResumo[i], QString::fromUtf8(legendasResumo[i]), x + 1770 + (i / 3) * 1850,
                                     y + 240 + (i % 3) * 240, 1800, 255, QString::fromUtf8(dicas[i]));
        grupoResumo->addButton(optResumo[size_t(i)], i);
        // An option's index equals its Resumo value, so it goes straight into TipoResumo before
        // the requery.
        connect(optResumo[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            TipoResumo = i;
            opcaoClicada();
        });
    }
    for (QRadioButton* o : optValor)
        connect(o, &QRadioButton::clicked, this, [this] { opcaoClicada(); });
    // Enter on an option clicks it, running the same handlers as a mouse click.
    for (QRadioButton* o : optValor)
        aoEnter(o, [o](const QString&) { o->click(); return true; });
    for (QRadioButton* o : optResumo)
        aoEnter(o, [o](const QString&) { o->click(); return true; });
    // setChecked does not emit clicked, so setting the defaults starts no query.
    optValor[0]->setChecked(true);
    optResumo[PorRota]->setChecked(true);
}

// The named filter box's value as an SQL text literal.
QString frmConVQRon::lit(const char* caixa) const { return literalTexto(valor(QString::fromUtf8(caixa))); }

void frmConVQRon::opcaoClicada() {
    // Set while LimpaExtras restores the defaults, so the reset never starts a query.
    if (verificando_)
        return;
    consultaOuFocaConsultar();
}

QStringList frmConVQRon::meses() const {
    // The basis option picks the box pair: emission dates when optValor[0] is checked, entry dates
    // otherwise.
    const bool emissao = optValor[0]->isChecked();
    const QString ini = digitosData(emissao ? QStringLiteral("txtInicial") : QStringLiteral("txtCadastroInicial"));
    const QString fin = digitosData(emissao ? QStringLiteral("txtFinal") : QStringLiteral("txtCadastroFinal"));
    QStringList r;
    if (ini.isEmpty() || fin.isEmpty())
        return r;
    // Calendar months from the initial to the final one; days play no part.
    int ano = ini.mid(4, 4).toInt(), mes = ini.mid(2, 2).toInt();
    // The final month as a serial number, year × 12 + month, compared with the running month's
    // serial.
    const int fim = fin.mid(4, 4).toInt() * 12 + fin.mid(2, 2).toInt();
    // As a do-while loop, it always lists the first month, even when the final date falls in an
    // earlier month.
    do {
        r << QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    } while (ano * 12 + mes <= fim && r.size() <= kMaximoMeses);
    return r;
}

bool frmConVQRon::ValidaParametros() {
    // The base checks run first; the basis dates are then required, and only then is the month
    // count checked, so meses() is never empty at that point.
    if (!FrameConsulta::ValidaParametros())
        return false;
    const auto recusa = [this](const QString& msg, const char* foco) {
        plat::MsgBox(msg, plat::vbExclamation);
        if (foco) {
            setFocus(Qt::OtherFocusReason);
            filtro(QString::fromUtf8(foco))->setFocus(Qt::OtherFocusReason);
        }
        return false;
    };
    // Only the pair of the chosen basis must be filled; the other pair may stay blank.
    if (optValor[0]->isChecked() && (digitosData(QStringLiteral("txtInicial")).isEmpty() ||
                                     digitosData(QStringLiteral("txtFinal")).isEmpty()))
        return recusa(QStringLiteral("Para selecionar o resumo por emissão as datas deverão ser informadas."), "txtInicial");
    if (optValor[1]->isChecked() && (digitosData(QStringLiteral("txtCadastroInicial")).isEmpty() ||
                                     digitosData(QStringLiteral("txtCadastroFinal")).isEmpty()))
        return recusa(QStringLiteral("Para selecionar o resumo por cadastro as datas deverão ser informadas."),
                      "txtCadastroInicial");
    // Checked before anything is hidden: a result on screen stays as it was.
    if (meses().size() > kMaximoMeses)
        return recusa(QStringLiteral("O intervalo de meses deverá ser no máximo de 10 anos. Verifique e corrija"), nullptr);
    return true;
}

// Two SELECTs joined by UNION ALL. The first covers invoices delivered to the customer's main
// address (END_ENTR '00', with city and state from SUPAEMPR). The second covers invoices delivered
// to a numbered address, with city and state from SUPAENDR.
QString frmConVQRon::SqlSecao(bool canceladas) const {
    const QString coluna = optValor[0]->isChecked() ? QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO")
                                                    : QStringLiteral("VNDANFCD.ANFCD_DATA_CAD");
    // The basis date's first six characters, its YYYYMM, which must match the keys of indiceMes_.
    const QString mes = sqlSubstring(coluna, 1, 6);
    // Invoices, not numbers: two companies or units may share a number.
    const QString nota = sqlConcatena(sqlConcatena(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"), QStringLiteral("VNDANFCD.ANFCD_UNIDADE")),
                                      QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"));
    const auto metade = [&](bool principal) {
        const QString uf = principal ? QStringLiteral("SUPAEMPR.AEMPR_ESTADO") : QStringLiteral("SUPAENDR.AENDR_ESTADO");
        const QString cidade = principal ? QStringLiteral("SUPAEMPR.AEMPR_CIDADE") : QStringLiteral("SUPAENDR.AENDR_CIDADE");
        // Param1 is a blank literal when the summary has no second column, so the key Param +
        // Param1 still names exactly one group.
        QString param, param1 = QStringLiteral("' '"), grupo;
        switch (TipoResumo) {
        case PorUf:
            param = uf;
            grupo = uf;
            break;
        case PorZona:
            param = uf;
            param1 = QStringLiteral("SUPADREP.ADREP_ZONA_ATUA");
            grupo = uf + QStringLiteral(", SUPADREP.ADREP_ZONA_ATUA");
            break;
        case PorMunicipio:
            param = uf;
            param1 = cidade;
            grupo = uf + QStringLiteral(", ") + cidade;
            break;
        case PorTransportadora:
            param = grupo = QStringLiteral("VNDANFCD.ANFCD_TRANSP");
            break;
        default:
            param = grupo = QStringLiteral("VNDAEMDF.AEMDF_ROTA_ENTREGA");
            break;
        }
        QString s = QStringLiteral("SELECT ") + param + QStringLiteral(" AS Param, ") + param1 +
                    QStringLiteral(" AS Param1, VNDANFCD.ANFCD_FLAG_NOTA AS FLAG_NOTA, ") + mes +
                    QStringLiteral(" AS DATA, COUNT(DISTINCT ") + nota + QStringLiteral(") AS NOTAS FROM VNDANFCD, ") +
                    (principal ? QStringLiteral("SUPAEMPR") : QStringLiteral("SUPAENDR")) +
                    QStringLiteral(", VNDAEMDF, SUPADREP, PERMISSAOVQ WHERE VNDANFCD.ANFCD_EMPRESA >= ") +
                    lit("txtEmpresaInicial") + QStringLiteral(" AND VNDANFCD.ANFCD_EMPRESA <= ") + lit("txtEmpresaFinal") +
                    QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE >= ") + lit("txtUnidadeInicial") +
                    QStringLiteral(" AND VNDANFCD.ANFCD_UNIDADE <= ") + lit("txtUnidadeFinal") +
                    QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' ");
        // The cancelled section keeps only flag 'C'; the shipped section instead keeps the flags
        // that existeStatusPermitido allows.
        if (canceladas)
            s += QStringLiteral(" AND VNDANFCD.ANFCD_FLAG_NOTA = 'C' ");
        // Both date ranges filter, whichever is the basis; the basis only decides which date
        // supplies the month.
        s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), ParEmissao);
        s += faixaDataSql(QStringLiteral("VNDANFCD.ANFCD_DATA_CAD"), ParCadastro);
        if (!canceladas)
            s += QStringLiteral(" AND ") + existeStatusPermitido(kConsultaNotas, QStringLiteral("VNDANFCD.ANFCD_EMPRESA"),
                                                                 QStringLiteral("VNDANFCD.ANFCD_UNIDADE"),
                                                                 QStringLiteral("VNDANFCD.ANFCD_FLAG_NOTA"));
        // Carrier type and code are bounded separately, each between its initial and final box.
        s += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP >= ") + lit("txtTipoEmpresaInicial") +
             QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP >= ") + lit("txtCódigoEmpresaInicial") +
             QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_TRANSP <= ") + lit("txtTipoEmpresaFinal") +
             QStringLiteral(" AND VNDANFCD.ANFCD_TRANSP <= ") + lit("txtCódigoEmpresaFinal");
        s += principal ? QStringLiteral(" AND VNDANFCD.ANFCD_END_ENTR = '00' AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
                                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAEMPR.AEMPR_CODIGO ")
                       : QStringLiteral(" AND VNDANFCD.ANFCD_END_ENTR <> '00' AND VNDANFCD.ANFCD_TIPO_EMPR = SUPAENDR.AENDR_TIPO_EMPR "
                                        " AND VNDANFCD.ANFCD_CLIENTE = SUPAENDR.AENDR_CODIGO "
                                        " AND VNDANFCD.ANFCD_END_ENTR = SUPAENDR.AENDR_NUM_ENDER ");
        s += QStringLiteral(" AND VNDANFCD.ANFCD_TIPO_EMPR = VNDAEMDF.AEMDF_TIPO AND VNDANFCD.ANFCD_CLIENTE = VNDAEMDF.AEMDF_CODIGO "
                            " AND VNDANFCD.ANFCD_TIPO_REPRE = SUPADREP.ADREP_TIPO AND VNDANFCD.ANFCD_REPRE = SUPADREP.ADREP_CODIGO AND ") +
             condicaoAcessoEmpresa(QStringLiteral("VNDANFCD.ANFCD_EMPRESA"));
        // Grouped by the note flag as well, so one group and month can yield several rows;
        // preencheSecao adds them together.
        s += QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(", VNDANFCD.ANFCD_FLAG_NOTA, ") + mes;
        return s;
    };
    // ORDER BY Param, Param1, DATA brings all of a group's rows from both halves together.
    // preencheSecao relies on this when it merges consecutive records.
    return metade(true) + QStringLiteral(" UNION ALL ") + metade(false) + QStringLiteral(" ORDER BY 1, 2, 4 ");
}

void frmConVQRon::MontaConsulta() {
    // Order matters: the months and indiceMes_ are set before the sections are read. rotulos_ and
    // the totals are reset, so the two sections share looked-up names but not counts.
    mesesConsulta_ = meses();
    const int n = int(mesesConsulta_.size());
    static const char* const primeira[] = {"UF", "UF", "UF", "Transportadora", "Rota de Entrega"};
    static const char* const segunda[] = {"", "Zona de Atuação", "Município", "", ""};
    QStringList titulos{QString::fromUtf8(primeira[TipoResumo]), QString::fromUtf8(segunda[TipoResumo])};
    indiceMes_.clear();
    for (const QString& m : mesesConsulta_) {
        // Each month's index is its position in the range: the map's size when it is inserted, so
        // the first month is 0.
        indiceMes_.insert(m, int(indiceMes_.size()));
        titulos << mesDe(m);
    }
    titulos << QStringLiteral("Total") << QStringLiteral("Média");
    redefineGrade(colunasDe(titulos), 1);
    IniciaGrade();
    // n + 4 columns: group, label, n months, total and average.
    formas_.assign(size_t(n + 4), 0);
    rotulos_.clear();
    expedidas_.assign(size_t(n), 0);
    canceladas_.assign(size_t(n), 0);
    totalExpedidas_ = totalCanceladas_ = 0;
    // A blank separator row is added only when the shipped section wrote rows; CorpoRelatorio
    // skips it when printing.
    if (preencheSecao(false, expedidas_, totalExpedidas_))
        LinhaEmBranco();
    preencheSecao(true, canceladas_, totalCanceladas_);
    // Row 0 is the heading, so more than one row means there is data.
    temDados(grdconsulta->Rows() > 1);
}

void frmConVQRon::escreveContagem(int linha, int coluna, long long valor) {
    // Digits are as wide as one another: "1.234" measures as "9.999" does, so
    // only a form of number new to the column can widen it. A range of ten
    // years by city writes hundreds of thousands of counts.
    const QString texto = contagemTexto(valor);
    // Example: after 1.234 in a column, a later 5.678 (also positive, four digits) finds its bit
    // set and is written directly; a later 12.345 has a new bit, is recorded and goes through
    // Escreve.
    const std::uint64_t forma = formaContagem(valor);
    // Columns beyond the n + 4 prepared are added on demand with no forms recorded.
    if (size_t(coluna) >= formas_.size())
        formas_.resize(size_t(coluna) + 1, 0);
    if (formas_[size_t(coluna)] & forma) {
        grdconsulta->setTextMatrix(linha, coluna, texto);
        return;
    }
    formas_[size_t(coluna)] |= forma;
    Escreve(linha, coluna, texto);
}

// Reads one section: a heading row, then one row per group, each gathering the consecutive records
// with the same Param + Param1. Counts go into the group's row, into totais by month and into
// total.
bool frmConVQRon::preencheSecao(bool canceladas, std::vector<long long>& totais, long long& total) {
    plat::Recordset rs = gBancoDados().openRecordset(SqlSecao(canceladas));
    // With no records nothing is written, not even the heading, and false tells MontaConsulta to
    // add no separator.
    if (rs.eof())
        return false;
    const int n = int(mesesConsulta_.size());
    int l = NovaLinha();
    Escreve(l, 0, canceladas ? QStringLiteral("Notas Canceladas") : QStringLiteral("Notas Expedidas"));
    while (!rs.eof()) {
        const QString param = rs.text(QStringLiteral("Param"));
        const QString param1 = rs.text(QStringLiteral("Param1"));
        // The group key. The inner loop runs while records keep this key, so SqlSecao's ORDER BY
        // is what puts each group on a single row.
        const QString chave = param + param1;
        std::vector<long long> contagem(size_t(n), 0);
        long long doGrupo = 0;
        for (; !rs.eof() && rs.text(QStringLiteral("Param")) + rs.text(QStringLiteral("Param1")) == chave; rs.moveNext()) {
            // A month outside the range's keys (a date not stored as
            // YYYYMMDD) is left out rather than counted anywhere.
            const int k = indiceMes_.value(rs.text(QStringLiteral("DATA")).trimmed(), -1);
            if (k < 0)
                continue;
            // NOTAS is read as a double through ConverteNumero and numeroDe, then rounded to the
            // nearest whole count.
            const long long notas = std::llround(numeroDe(ConverteNumero(rs.field(QStringLiteral("NOTAS")).toDouble())));
            contagem[size_t(k)] += notas;
            totais[size_t(k)] += notas;
            doGrupo += notas;
            total += notas;
        }
        // For zone and city, the second column is Param1 itself; for the other summaries it is a
        // name looked up by the code in Param.
        QString rotulo = param1;
        if (TipoResumo == PorUf || TipoResumo == PorTransportadora || TipoResumo == PorRota) {
            // Both sections name the same groups: each name is read once a fill.
            auto it = rotulos_.constFind(param);
            if (it == rotulos_.constEnd()) {
                const QString lido =
                    TipoResumo == PorUf ? BuscaSiglaUF(param)
                    : TipoResumo == PorTransportadora
                        ? BuscaNomeParceiro(valor(QStringLiteral("txtTipoEmpresaInicial")), param, QStringLiteral("A"))
                        : BuscaDescricaoTabela(QStringLiteral("ROTA"), param, QStringLiteral("A"));
                // Cached by code, so the cancelled section reuses the names read for the shipped
                // one.
                it = rotulos_.insert(param, lido);
            }
            rotulo = it.value();
        }
        l = NovaLinha();
        Escreve(l, 0, aparaDireita(param));
        Escreve(l, 1, aparaDireita(rotulo));
        for (int k = 0; k < n; ++k)
            escreveContagem(l, k + 2, contagem[size_t(k)]);
        escreveContagem(l, n + 2, doGrupo);
        // The average over every month of the range, empty months included, shown with no
        // decimals: 10 invoices over 3 months shows 3.
        Escreve(l, n + 3, formataNumero(double(doGrupo) / n, 0));
    }
    return true;
}

// Runs when the fill ends. It fills the totals grid, then gives each column of both grids the
// wider of the two widths, so the totals sit under their months while the scroll link keeps them
// aligned.
void frmConVQRon::GradeTotais::mostra() {
    tela.preencheTotais();
    plat::Grade& g = *tela.grdconsulta;
    plat::Grade& t = *tela.grdConsultaT;
    for (int c = 0; c < g.Cols() && c < t.Cols(); ++c) {
        const int w = std::max(g.ColWidth(c), t.ColWidth(c));
        g.setColWidth(c, w);
        t.setColWidth(c, w);
    }
    // One fixed row and one fixed column; the cursor starts on the first data row, in column 0.
    t.setFixedRows(1);
    t.setFixedCols(1);
    t.setRow(1);
    t.setCol(0);
    // Shown only if the result grid is visible within the frame.
    if (g.isVisibleTo(&tela)) {
        t.setEnabled(true);
        t.show();
    }
}

void frmConVQRon::GradeTotais::limpa() {
    // Disabled and hidden while a query runs and after Limpar.
    tela.grdConsultaT->setEnabled(false);
    tela.grdConsultaT->hide();
}

// Rebuilds the totals grid from the section totals. Its headings are "Total", a blank, then the
// result grid's headings from column 2 on, so the column layout matches.
void frmConVQRon::preencheTotais() {
    const int n = int(mesesConsulta_.size());
    QStringList titulos{QStringLiteral("Total"), QString()};
    for (int c = 2; c < grdconsulta->Cols(); ++c)
        titulos << grdconsulta->TextMatrix(0, c);
    const std::vector<ColunaGrade> colunas = colunasDe(titulos);
    PreencheGrade p(*grdConsultaT, font(), colunas);
    p.inicia({.linhasCabecalho = 1, .medeTituloVazio = false});
    // Each column from 2 on is widened to at least the result grid's width before any writing.
    for (int c = 2; c < grdconsulta->Cols(); ++c)
        grdConsultaT->setColWidth(c, std::max(grdConsultaT->ColWidth(c), grdconsulta->ColWidth(c)));
    const auto linha = [&](const QString& rotulo, const std::vector<long long>& contagem, long long total) {
        const int l = p.novaLinha();
        p.escreve(l, 0, rotulo);
        for (int k = 0; k < n; ++k)
            p.escreve(l, k + 2, formataNumero(double(contagem[size_t(k)]), 0));
        p.escreve(l, n + 2, formataNumero(double(total), 0));
        // When n is 0, the average shows 0 rather than dividing by zero.
        p.escreve(l, n + 3, formataNumero(n > 0 ? double(total) / n : 0.0, 0));
    };
    linha(QStringLiteral("Notas Expedidas"), expedidas_, totalExpedidas_);
    linha(QStringLiteral("Notas Canceladas"), canceladas_, totalCanceladas_);
}

// Restores the route summary and the emission basis when the filters are cleared.
void frmConVQRon::LimpaExtras() {
    verificando_ = true;
    optResumo[PorRota]->setChecked(true);
    optValor[0]->setChecked(true);
    TipoResumo = PorRota;
    verificando_ = false;
}

// --- The printout ------------------------------------------------------------------------

CabecalhoRelatorio frmConVQRon::CabecalhoImpressao() {
    static const char* const resumos[] = {" - RESUMO POR UF", " - RESUMO POR UF/ZONA DE ATUAÇÃO", " - RESUMO POR UF/MUNICÍPIO",
                                          " - RESUMO POR TRANSPORTADORA", " - RESUMO POR ROTA DE ENTREGA"};
    // Falls back to the route heading if no option is checked.
    int resumo = PorRota;
    for (int i = 0; i < 5; ++i)
        if (optResumo[size_t(i)]->isChecked())
            resumo = i;
    CabecalhoRelatorio c;
    c.titulo = QStringLiteral("RESUMO DE OPERAÇÕES DE EXPEDIÇÃO POR NOTA FISCAL") + QString::fromUtf8(resumos[resumo]) +
               (optValor[0]->isChecked() ? QStringLiteral(" - DATA DE EMISSÃO") : QStringLiteral(" - DATA DE CADASTRO"));
    // Two filter lines: company, unit, emission range and carrier at columns 1, 29, 65 and 108;
    // the entry range on the second line at 65.
    c.filtros = {{{1, resumoFiltro(ParEmpresa)},
                  {29, resumoFiltro(ParUnidade)},
                  {65, resumoFiltro(ParEmissao, true)},
                  {108, resumoFiltro(ParTransp)}},
                 {{65, resumoFiltro(ParCadastro, true)}}};
    // Column 1's heading is not printed; the month titles wrap as the rows do.
    plat::Grade& g = *grdconsulta;
    QString linha = completaBrancos(g.TextMatrix(0, 0).toUpper(), kRotulo);
    for (int col = 2; col < g.Cols(); ++col) {
        // Hidden columns (width 0) are left out of the printout, in headings and rows alike.
        if (g.ColWidth(col) == 0)
            continue;
        linha += AlinhaDireita(g.TextMatrix(0, col).trimmed().toUpper(), kColuna);
        // At 155 characters the line is closed and the next one starts with 35 blanks, so the
        // continued months sit under the months above, not under the label.
        if (linha.size() >= kLinha) {
            c.titulosColunas.push_back({{1, linha}});
            linha = QString(kRotulo, QLatin1Char(' '));
        }
    }
    if (!linha.trimmed().isEmpty())
        c.titulosColunas.push_back({{1, linha}});
    // Seven header lines plus one per heading line. With 12 months there are 14 columns, split 8
    // and 6 over two lines, giving 9.
    defineLinhasCabecalhoRelatorio(7 + int(c.titulosColunas.size()));
    return c;
}

// Prints each non-blank row of the result grid, then a "Total" heading, then the totals grid's
// rows, with one Passo per row.
void frmConVQRon::CorpoRelatorio(RelatorioFrame& r) {
    const auto imprime = [&r](plat::Grade& g, bool resultado) {
        for (int l = 1; l < g.Rows(); ++l)
            r.Passo([&] {
                // Only the separator row is left out: a group without a label
                // (a customer without a route) still counts in the totals.
                bool vazia = true;
                for (int c = 0; c < g.Cols() && vazia; ++c)
                    vazia = g.TextMatrix(l, c).trimmed().isEmpty();
                if (vazia)
                    return;
                r.QuebraPagina(2);
                QString linha = completaBrancos(
                    resultado ? g.TextMatrix(l, 0) + QLatin1Char(' ') + g.TextMatrix(l, 1) : g.TextMatrix(l, 0), kRotulo);
                for (int c = 2; c < g.Cols(); ++c) {
                    if (g.ColWidth(c) == 0)
                        continue;
                    linha += AlinhaDireita(g.TextMatrix(l, c), kColuna);
                    if (linha.size() >= kLinha) {
                        r.QuebraPagina(1);
                        r.ImprimeLinha({{1, linha}});
                        linha = QString(kRotulo, QLatin1Char(' '));
                    }
                }
                if (!linha.trimmed().isEmpty()) {
                    r.QuebraPagina(1);
                    r.ImprimeLinha({{1, linha}});
                }
                // A blank line follows each printed row.
                r.QuebraPagina(1);
                r.ImprimeLinha();
            });
    };
    imprime(*grdconsulta, true);
    r.Passo([&r] {
        r.QuebraPagina(2);
        r.ImprimeLinha();
        r.ImprimeLinha({{1, QStringLiteral("Total")}});
    });
    imprime(*grdConsultaT, false);
}

} // namespace consultaexp
