/*
 * Builds a query screen: pairs of initial and final filter boxes, laid out in wrapping rows, above
 * a grid, a status line and a right-aligned row of buttons. Enter moves through the visible boxes
 * in a chain; the last box's Enter focuses Consultar, returns to a filter, or runs the query,
 * depending on fimCadeia. ExecutaConsulta validates the filters through filtros_, resets the
 * ParteConsulta parts, runs an optional check query and then MontaConsulta, which writes rows
 * through a lazily built PreencheGrade, and finishes with ConcluiGrade. Printing walks the grid
 * rows through RelatorioFrame, and the flags consultando_ and imprimindo_ keep a query and a
 * printout from overlapping. Free helpers also format dates read from the database, with a fast
 * path that avoids the Qt date classes.
 */
#include "core/frames/FrameConsulta.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/dialogos/frmTabExpGrid.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/FormatosGerais.h"
#include "core/servicos/Menu.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>

namespace core {

namespace {

// Layout of the screen, in twips of the 1024 x 796 design.
constexpr int kMargem = 120;
constexpr int kAlturaRotulo = 255;
constexpr int kAlturaCaixa = 315;
constexpr int kPassoCaixa = 375;     // from the initial box to the final one
constexpr int kEspacoPares = 180;
// Height of one row band of filter pairs: label, a 25-twip gap, the step down to the final box,
// the final box itself and a margin, so 255 + 25 + 375 + 315 + 120 = 1090 twips.
constexpr int kAlturaFaixaPares = kAlturaRotulo + 25 + kPassoCaixa + kAlturaCaixa + kMargem;
constexpr int kLarguraBotao = 950;
constexpr int kAlturaBotao = 450;
constexpr int kEspacoBotoes = 60;
constexpr int kAlturaComentario = 330;

// Shown when the check query of SqlVerificacao returns no row.
const QString kSemInformacao = QStringLiteral("Não existe informação para os parâmetros informados.");

// A box wide enough for its longest value in the screen's font.
int larguraCaixaDe(const ParFiltro& p, const QFontMetrics& fm) {
    // A width declared on the filter wins. Otherwise a sample is measured: a date uses
    // "00/00/0000", and other boxes use a run of 'Z' as long as tamanho, at least 2. The sample
    // gets 16 pixels of padding, is converted to twips and is capped at 4500 twips; tamanho 1, for
    // example, is still measured as "ZZ".
    if (p.larguraCaixa > 0)
        return p.larguraCaixa;
    const QString amostra = p.tipo == ParFiltro::Tipo::Data ? QStringLiteral("00/00/0000")
                                                            : QString(std::max(p.tamanho, 2), QLatin1Char('Z'));
    return std::min((fm.horizontalAdvance(amostra) + 16) * plat::kTwipsPorPixel, 4500);
}

} // namespace

// Distinct company codes with short names, ordered by code, under the same CODIGO/NOME aliases as
// the units query.
QString sqlConsultaEmpresas() {
    return QStringLiteral(" SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1 ");
}

// Units whose company lies within the typed range, both bounds quoted by literalTexto; here CODIGO
// is the unit and NOME is the company code.
QString sqlConsultaUnidades(const QString& empresaInicial, const QString& empresaFinal) {
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= ") +
           literalTexto(empresaInicial) + QStringLiteral(" AND EMPRESA <= ") + literalTexto(empresaFinal) +
           QStringLiteral(" ORDER BY 1 ");
}

namespace {

// The stored forms read without the date classes: the suite's "YYYYMMDD" and
// the dialect's "YYYY-MM-DD", "YYYY-MM-DD HH:MM" and "YYYY-MM-DD HH:MM:SS"
// (anything after the seconds ignored). A value is shown as stored, with no
// time-zone work. False for any other text (and for years outside 1000 to
// 9999), which the general path reads.
struct DataLida {
    // Filled by leDataDireta; the time fields stay 0 for the date-only forms.
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};

// A code unit of a text read as UTF-16 or as the driver's UTF-8 bytes.
char16_t unidade(QChar c) { return c.unicode(); }
// Goes through unsigned char, so bytes above 0x7F become 128–255 rather than negative values, and
// they fail the digit test like any other non-digit.
char16_t unidade(char c) { return static_cast<unsigned char>(c); }

// Reads n decimal digits starting at `de` into v, for example "2024" gives 2024; on the first
// non-digit it returns false and leaves v holding the partial value.
template <class Vista>
bool digitos(Vista t, qsizetype de, qsizetype n, int& v) {
    v = 0;
    for (qsizetype i = de; i < de + n; ++i) {
        const char16_t c = unidade(t[size_t(i)]);
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    return true;
}

// The length picks the form: 8 is YYYYMMDD, 10 is a date alone, 16 adds hours and minutes, and 19
// or more adds seconds. Lengths 9, 11–15, 17 and 18 are rejected before any character is indexed,
// so every index read stays in range.
template <class Vista>
bool leDataDireta(Vista t, DataLida& d) {
    const auto separador = [&t](qsizetype i, char16_t c) { return unidade(t[size_t(i)]) == c; };
    const qsizetype tamanho = qsizetype(t.size());
    bool ok;
    if (tamanho == 8) {
        ok = digitos(t, 0, 4, d.ano) && digitos(t, 4, 2, d.mes) && digitos(t, 6, 2, d.dia);
    } else if (tamanho == 10 || tamanho == 16 || tamanho >= 19) {
        ok = digitos(t, 0, 4, d.ano) && separador(4, u'-') && digitos(t, 5, 2, d.mes) && separador(7, u'-') && digitos(t, 8, 2, d.dia);
        if (ok && tamanho > 10)
            ok = separador(10, u' ') && digitos(t, 11, 2, d.hora) && separador(13, u':') && digitos(t, 14, 2, d.minuto);
        if (ok && tamanho > 16)
            ok = separador(16, u':') && digitos(t, 17, 2, d.segundo);
    } else {
        return false;
    }
    // QDate::isValid rejects dates that do not exist, such as 2023-02-30. Hours, minutes and
    // seconds need only an upper bound, because digits never produce a negative value.
    return ok && d.ano >= 1000 && QDate::isValid(d.ano, d.mes, d.dia) && d.hora < 24 && d.minuto < 60 && d.segundo < 60;
}

void acrescenta(QString& r, char16_t c) { r += QChar(c); }
// Narrows to char. Only ASCII reaches this overload: the fast path writes digits and '/', and the
// general loop returns false for any non-ASCII format character when writing bytes.
void acrescenta(std::string& r, char16_t c) { r += char(c); }

// The format's day, month, year, hour, minute and second fields (dd, MM,
// yyyy, HH, mm, ss) with any non-letter between them, appended to `r`; false
// for any other format (and, into bytes, for a character outside ASCII),
// which the general path writes.
template <class Saida>
bool escreveDataDireta(const DataLida& d, QStringView formato, Saida& r) {
    // Each recognised field writes as many characters as its letters occupy in the format, so the
    // format's length is the usual output size.
    r.reserve(r.size() + formato.size());
    const auto dois = [&r](int v) {
        acrescenta(r, char16_t(u'0' + v / 10));
        acrescenta(r, char16_t(u'0' + v % 10));
    };
    // The two formats of nearly every date cell and sort key, without
    // reading the format letter by letter.
    const bool tela = formato.size() == 10 && formato == QStringView(u"dd/MM/yyyy", 10);
    if (tela || (formato.size() == 8 && formato == QStringView(u"yyyyMMdd", 8))) {
        // leDataDireta guarantees a year from 1000 to 9999, so four digits always suffice. For
        // example, 2024-03-05 gives "05/03/2024" as text and "20240305" as key.
        const char16_t ano[4] = {char16_t(u'0' + d.ano / 1000), char16_t(u'0' + d.ano / 100 % 10), char16_t(u'0' + d.ano / 10 % 10),
                                 char16_t(u'0' + d.ano % 10)};
        const char16_t mes[2] = {char16_t(u'0' + d.mes / 10), char16_t(u'0' + d.mes % 10)};
        const char16_t dia[2] = {char16_t(u'0' + d.dia / 10), char16_t(u'0' + d.dia % 10)};
        const char16_t texto[10] = {dia[0], dia[1], u'/', mes[0], mes[1], u'/', ano[0], ano[1], ano[2], ano[3]};
        const char16_t chave[8] = {ano[0], ano[1], ano[2], ano[3], mes[0], mes[1], dia[0], dia[1]};
        for (const char16_t c : tela ? std::u16string_view(texto, 10) : std::u16string_view(chave, 8))
            acrescenta(r, c);
        return true;
    }
    // The letter loop. "yyyy" is written as two pairs, so 2024 becomes "20" and then "24".
    for (qsizetype i = 0; i < formato.size();) {
        const QStringView resto = formato.mid(i);
        if (resto.startsWith(u"yyyy")) {
            dois(d.ano / 100);
            dois(d.ano % 100);
            i += 4;
            continue;
        }
        const struct {
            char16_t letra;
            int valor;
        } campos[] = {{u'd', d.dia}, {u'M', d.mes}, {u'H', d.hora}, {u'm', d.minuto}, {u's', d.segundo}};
        bool campo = false;
        // A field matches only when its letter appears exactly twice: "MMM" or "ddd" matches none,
        // reaches the letter check below and returns false, which leaves the general Qt path to
        // handle it. 'M' (month) and 'm' (minute) are told apart by case.
        for (const auto& c : campos)
            if (resto.size() >= 2 && resto[0] == c.letra && resto[1] == c.letra && (resto.size() == 2 || resto[2] != c.letra)) {
                dois(c.valor);
                i += 2;
                campo = true;
                break;
            }
        if (campo)
            continue;
        const QChar c = resto[0];
        // Any other letter, a quote (which Qt formats use for literal text), or a non-ASCII
        // character written as bytes gives up. Any other character is copied as it stands.
        if (c.isLetter() || c == QLatin1Char('\'') || (std::is_same_v<Saida, std::string> && c.unicode() >= 0x80))
            return false;
        acrescenta(r, c.unicode());
        ++i;
    }
    return true;
}

} // namespace

// On false, `texto` may already hold part of the output; formataDataBanco passes a fresh string
// and discards it in that case.
bool formataDataDireta(QStringView valor, QStringView formato, QString& texto) {
    DataLida d;
    return leDataDireta(valor, d) && escreveDataDireta(d, formato, texto);
}

bool formataDataDireta(std::string_view valor, QStringView formato, std::string& texto) {
    DataLida d;
    // The byte version appends to a caller's buffer, so on failure it cuts the buffer back to its
    // earlier size and drops any partial output.
    const size_t antes = texto.size();
    if (leDataDireta(valor, d) && escreveDataDireta(d, formato, texto))
        return true;
    texto.resize(antes);
    return false;
}

QString formataDataBanco(const QString& valor, const QString& formato) {
    // The fast path reads the trimmed value; when it fails, the general path receives the
    // untrimmed value and trims it itself.
    if (QString r; formataDataDireta(QStringView(valor).trimmed(), formato, r))
        return r;
    return formataDataBancoGeral(valor, formato);
}

// Text of 8 characters without '-' is read as yyyyMMdd at midnight. Anything else is tried with
// seconds, then with minutes, then as a date alone, each on its own prefix, so "2024-03-05
// 14:30:59.123" parses through its first 19 characters. Text that fits none of these yields an
// empty string.
QString formataDataBancoGeral(const QString& valor, const QString& formato) {
    const QString t = valor.trimmed();
    QDateTime dh;
    if (t.size() == 8 && !t.contains(QLatin1Char('-'))) {
        dh = QDateTime(QDate::fromString(t, QStringLiteral("yyyyMMdd")), QTime(0, 0));
    } else {
        dh = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dh.isValid())
            dh = QDateTime::fromString(t.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!dh.isValid())
            dh = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    return dh.isValid() ? dh.toString(formato) : QString();
}

// Returns the index of the new sum, which starts at 0; callers use that index to refer to the sum
// later.
int SomasConsulta::adiciona(QLabel* rotulo, int decimais) {
    somas_.push_back({rotulo, decimais, 0});
    return int(somas_.size()) - 1;
}

// Clears the labels as well as the values, so nothing from the previous query stays shown until
// mostra runs.
void SomasConsulta::reinicia() {
    limpa();
    for (Soma& s : somas_)
        s.valor = 0;
}

void SomasConsulta::mostra() {
    for (const Soma& s : somas_)
        s.rotulo->setText(formataNumero(s.valor, s.decimais));
}

void SomasConsulta::limpa() {
    for (const Soma& s : somas_)
        s.rotulo->clear();
}

// Preset for listing screens. Enter on the last box goes to Consultar, or else back to the first
// filter; focus does not go to the grid; the printed header takes 12 lines; the printing dialog is
// shown; and the interruption line is on, which lets podeFechar stop a printout instead of
// deferring the close.
DefinicaoConsulta definicaoListagem(TelaBase::Definicao tela, const QString& itemMenu) {
    DefinicaoConsulta d;
    d.tela = std::move(tela);
    d.itemMenu = itemMenu;
    d.fimCadeia = FimCadeia::ConsultarOuPrimeiro;
    d.focoNaGrade = false;
    d.dicaImprimir = QStringLiteral("Iniciar a impressão");
    d.linhasCabecalhoRelatorio = 12;
    d.mostraImprimindo = true;
    d.linhaInterrupcao = true;
    return d;
}

FrameConsulta::FrameConsulta(DefinicaoConsulta definicao, QWidget* parent)
    : TelaBase(definicao.tela, parent), dc_(std::move(definicao)), filtros_(dc_.filtros) {
    // The filters are laid out first, because their bottom edge is the grid's top unless topoGrade
    // is set.
    const int fimFiltros = montaFiltros();

    grdconsulta = new plat::Grade;
    const int topo = dc_.topoGrade > 0 ? dc_.topoGrade : fimFiltros;
    const int larguraTela = dc_.tela.larguraTwips;
    // The buttons sit at the bottom edge. The status line sits one margin above them, and the grid
    // ends 60 twips above the status line.
    const int yBotoes = dc_.tela.alturaTwips - kMargem - kAlturaBotao;
    const int yComentario = yBotoes - kMargem - kAlturaComentario;
    coloca(grdconsulta, "grdconsulta", kMargem, topo, larguraTela - 2 * kMargem, yComentario - 60 - topo,
           dc_.dicaGrade);
    // Until the first query the grid holds its headings only.
    grdconsulta->setRows(std::max(1, dc_.linhasCabecalho));
    // At least one column, even when no columns are declared.
    grdconsulta->setCols(std::max(1, static_cast<int>(dc_.colunas.size())));
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    // Heading clicks sort only when ordenaCabecalho is set; see ordenaPeloCabecalho.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, &FrameConsulta::ordenaPeloCabecalho);

    // The status line runs under the grid, the buttons stand below it at the right.
    lblComentario->setGeometry(twips(kMargem), twips(yComentario), twips(larguraTela - 2 * kMargem),
                               twips(kAlturaComentario));
    montaBotoes();

    // The chain takes the initial box and then the final box of each visible pair, in declaration
    // order. Hidden pairs are left out, so Enter never lands on a hidden box.
    cadeia_.clear();
    for (size_t i = 0; i < dc_.filtros.size(); ++i) {
        if (!dc_.filtros[i].visivel)
            continue;
        cadeia_.push_back(filtros_.inicial(i));
        cadeia_.push_back(filtros_.final(i));
    }
    defineCadeia(cadeia_);
}

FrameConsulta::~FrameConsulta() = default;

// Pairs are placed left to right, and each column is as wide as the wider of its box and its
// label. A visible pair wraps to a new band when it would pass the right limit, unless it is
// already first on its band. For example, with x = 14000, a 1500-twip column and a limit of 15240,
// 15500 > 15240 sends it to x = 120, one 1090-twip band lower. The return value is the bottom of
// the last band.
int FrameConsulta::montaFiltros() {
    const QFontMetrics fm(font());
    const int limite = dc_.tela.larguraTwips - kMargem;
    int x = kMargem;
    int y = kMargem;
    for (size_t i = 0; i < dc_.filtros.size(); ++i) {
        const ParFiltro& p = dc_.filtros[i];
        const bool data = p.tipo == ParFiltro::Tipo::Data;
        const int l = larguraCaixaDe(p, fm);
        const int coluna = std::max(l, (fm.horizontalAdvance(p.rotulo) + 8) * plat::kTwipsPorPixel);
        if (p.visivel && x + coluna > limite && x > kMargem) {
            x = kMargem;
            y += kAlturaFaixaPares;
        }
        const int yIni = y + kAlturaRotulo + 25;
        // The object names come from the filter definition; filtro() later finds the boxes by
        // these names.
        const QByteArray ni = p.inicial.toUtf8();
        const QByteArray nf = p.final.toUtf8();
        QLineEdit* ini = data ? caixaData(ni.constData(), x, yIni, l, kAlturaCaixa, p.dicaInicial)
                              : caixa(ni.constData(), x, yIni, l, kAlturaCaixa, p.dicaInicial, p.tamanho);
        QLineEdit* fin = data ? caixaData(nf.constData(), x, yIni + kPassoCaixa, l, kAlturaCaixa, p.dicaFinal)
                              : caixa(nf.constData(), x, yIni + kPassoCaixa, l, kAlturaCaixa, p.dicaFinal, p.tamanho);
        // Registered before the visibility test, so hidden pairs still take part in filtros_
        // (values, validation and SQL) by name.
        filtros_.registra(*this, i, ini, fin);
        for (QLineEdit* c : {ini, fin}) {
            if (p.recusaFocoOcupado)
                recusaFocoOcupado(c);
            if (p.trocaApostrofosAoSair)
                trocaApostrofosAoSair(c);
        }
        // Hidden pairs get no label and neither advance x nor force a wrap.
        if (!p.visivel) {
            ini->hide();
            fin->hide();
            continue;
        }
        QLabel* r = rotulo(p.rotulo, x, y, coluna, kAlturaRotulo);
        if (!p.nomeRotulo.isEmpty())
            r->setObjectName(p.nomeRotulo);
        x += coluna + kEspacoPares;
    }
    return y + kAlturaFaixaPares;
}

// The button count n decides where the right-aligned row starts: its leftmost x is width − 120 −
// n·950 − (n−1)·60, for example 4990 twips left of the right margin for five buttons. The buttons
// run in the order Gera Arq., Imprimir, Consultar, Limpar, Fim.
void FrameConsulta::montaBotoes() {
    const int y = dc_.tela.alturaTwips - kMargem - kAlturaBotao;
    const int n = dc_.geraArquivo ? 5 : 4;
    int x = dc_.tela.larguraTwips - kMargem - n * kLarguraBotao - (n - 1) * kEspacoBotoes;
    auto proximo = [&x] {
        const int atual = x;
        x += kLarguraBotao + kEspacoBotoes;
        return atual;
    };
    if (dc_.geraArquivo)
        cmdGeraArq = botao("cmdGeraArq", QStringLiteral("&Gera Arq."), proximo(), y, kLarguraBotao, kAlturaBotao, QString());
    cmdImprimir = botao("cmdImprimir", QStringLiteral("&Imprimir"), proximo(), y, kLarguraBotao, kAlturaBotao,
                        dc_.dicaImprimir);
    cmdConsultar = botao("cmdConsultar", dc_.legendaConsultar, proximo(), y, kLarguraBotao, kAlturaBotao,
                         dc_.dicaConsultar);
    cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"), proximo(), y, kLarguraBotao, kAlturaBotao,
                      QStringLiteral("Cancelar a operação em andamento"));
    cmdFim = botao("cmdFim", QStringLiteral("&Fim"), proximo(), y, kLarguraBotao, kAlturaBotao,
                   QStringLiteral("Termina o programa"));
    // Print and export stay off until a query leaves data, as set at the end of ExecutaConsulta.
    cmdImprimir->setEnabled(false);
    if (cmdGeraArq) {
        cmdGeraArq->setEnabled(false);
        connect(cmdGeraArq, &QPushButton::clicked, this, &FrameConsulta::ExportaGrade);
    }
    connect(cmdConsultar, &QPushButton::clicked, this, &FrameConsulta::ExecutaConsulta);
    connect(cmdLimpar, &QPushButton::clicked, this, &FrameConsulta::LimpaTela);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrameConsulta::ImprimeRelatorio);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

// Looks up the registered filter boxes first, then any QLineEdit child with that name. An empty
// name gives null, which makes the optional focus targets in the definition simply skip.
QLineEdit* FrameConsulta::filtro(const QString& nome) const {
    if (nome.isEmpty())
        return nullptr;
    if (QLineEdit* c = filtros_.caixa(nome))
        return c;
    return findChild<QLineEdit*>(nome);
}

QString FrameConsulta::valor(const QString& nome) const {
    QLineEdit* c = filtro(nome);
    return c ? c->text() : QString();
}

// Skips any control in the chain that is not a line edit, since defineCadeia can put other widgets
// into the chain.
QLineEdit* FrameConsulta::primeiroFiltro() const {
    for (QWidget* w : cadeia_)
        if (auto* c = qobject_cast<QLineEdit*>(w))
            return c;
    return nullptr;
}

// Searches the controlled menu items first, then the free ones, for the one whose control equals
// itemMenu; with no match the legend is empty.
QString FrameConsulta::legendaItemMenu() const {
    for (const auto* lista : {&itensMenuControlados(), &itensMenuLivres()})
        for (const ItemMenu& i : *lista)
            if (dc_.itemMenu == QLatin1String(i.controle))
                return QString::fromUtf8(i.legenda);
    return QString();
}

// --- The Enter chain ---------------------------------------------------------------

void FrameConsulta::defineCadeia(const std::vector<QWidget*>& controles) {
    // Replaces the chain. A chain control that is a date box of a registered pair validates on
    // Enter through ValidaData and stays put on refusal. Any other control just advances; in
    // kModoVerifica mode, where the handler is only asked to check, it does not move focus.
    cadeia_ = controles;
    cadeia(cadeia_, nullptr);
    for (QWidget* w : cadeia_) {
        auto* c = qobject_cast<QLineEdit*>(w);
        const int par = c ? filtros_.parDe(c) : -1;
        if (par >= 0 && filtros_.data(size_t(par))) {
            aoEnter(c, [this, c](const QString& modo) { return ValidaData(c, modo); });
        } else {
            aoEnter(w, [this, w](const QString& modo) {
                if (modo != kModoVerifica)
                    avancaDe(w);
                return true;
            });
        }
    }
}

// Every control except the last of the chain advances in the usual way; what the last one does
// depends on fimCadeia.
void FrameConsulta::avancaDe(QWidget* controle) {
    if (cadeia_.empty() || controle != cadeia_.back()) {
        avanca(controle);
        return;
    }
    const bool consultar = cmdConsultar->isEnabled();
    switch (dc_.fimCadeia) {
    case FimCadeia::ConsultarOuFim:
        if (consultar)
            cmdConsultar->setFocus(Qt::TabFocusReason);
        else if (cmdFim->isEnabled())
            cmdFim->setFocus(Qt::TabFocusReason);
        break;
    case FimCadeia::ConsultarOuPrimeiro:
        if (consultar)
            cmdConsultar->setFocus(Qt::TabFocusReason);
        else if (QLineEdit* r = filtro(dc_.retornoCadeia))
            r->setFocus(Qt::TabFocusReason);
        else if (QLineEdit* p = primeiroFiltro())
            p->setFocus(Qt::TabFocusReason);
        break;
    case FimCadeia::Consulta:
        if (consultar) {
            // ExecutaConsulta yields to the event loop and may end with the screen deleted. On
            // refused parameters, focus stays where confereParametros put it.
            QPointer<FrameConsulta> eu(this);
            cmdConsultar->setFocus(Qt::TabFocusReason);
            ExecutaConsulta();
            if (!eu || parametrosRecusados_)
                return;
            if (QLineEdit* apos = filtro(dc_.focoAposConsultaCadeia))
                apos->setFocus(Qt::TabFocusReason);
        } else if (QLineEdit* p = primeiroFiltro()) {
            p->setFocus(Qt::TabFocusReason);
        }
        break;
    }
}

// These sets are read by eventFilter: refused focus while Consultar is off, apostrophe replacement
// on leaving a box, and the hint shown only while Consultar is enabled.
void FrameConsulta::recusaFocoOcupado(QWidget* controle) { recusamFoco_.insert(controle); }

void FrameConsulta::trocaApostrofosAoSair(QLineEdit* caixa) { trocamApostrofos_.insert(caixa); }

void FrameConsulta::dicaSoComConsulta(QWidget* controle) { dicaSoComConsulta_.insert(controle); }

bool FrameConsulta::eventFilter(QObject* o, QEvent* e) {
    // This screen's filter runs before the hint's (it was installed on each
    // control last), so a refused focus shows no hint.
    if (e->type() == QEvent::FocusIn && recusamFoco_.contains(o) && !cmdConsultar->isEnabled() && !validando_) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (e->type() == QEvent::FocusIn && dicaSoComConsulta_.contains(o) && !cmdConsultar->isEnabled()) {
        // The control takes the focus as usual, but the hint and the
        // highlight, which the next filters give, are left out.
        o->event(e);
        // o->event(e) above delivered the focus-in straight to the control; returning true keeps
        // it from the remaining filters.
        return true;
    }
    // The text is set only when an apostrophe is present, so a box without one is left as it is.
    if (e->type() == QEvent::FocusOut && trocamApostrofos_.contains(o)) {
        auto* c = static_cast<QLineEdit*>(o);
        QString t = c->text();
        if (t.contains(QLatin1Char('\'')))
            c->setText(TrocaApostrofos(t));
    }
    return TelaBase::eventFilter(o, e);
}

// --- Validation ----------------------------------------------------------------------

bool FrameConsulta::ValidaData(QLineEdit* caixa, const QString& modo) {
    // A refused date returns false and leaves the focus where the check put it; an accepted date
    // advances unless the call is only verifying.
    if (!filtros_.validaData(*this, caixa))
        return false;
    if (modo != kModoVerifica)
        avancaDe(caixa);
    return true;
}

// The guard raises validando_ for the whole check and lowers it in its destructor, so it is
// cleared on a normal return and when valida throws.
bool FrameConsulta::ValidaParametros() {
    // Also when a check ends in a database error: the refusal must come back.
    struct Validando {
        bool& b;
        explicit Validando(bool& v) : b(v) { b = true; }
        ~Validando() { b = false; }
    } validando(validando_);
    return filtros_.valida(*this);
}

// Returns true only when a first row exists and was passed to `leitura`. An empty result, and the
// no-current-record error, give false with falhou false. Any other database error is shown, the
// main window is closed through encerraPrincipal and falhou is set, so callers tell "not found"
// from "failed".
bool FrameConsulta::leRegistro(const QString& sql, const std::function<void(const plat::Recordset&)>& leitura, bool& falhou) {
    falhou = false;
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sql);
        if (rs.eof())
            return false;
        leitura(rs);
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero != plat::ErroSemRegistroCorrente) {
            MostraErro(e, QString());
            encerraPrincipal();
            falhou = true;
        }
    }
    return false;
}

// Only exactly "T" passes; the text is not trimmed, so " T" is refused. On refusal, focus goes to
// the screen first, so focoTipo receives a fresh focus-in even if it already had the focus.
bool FrameConsulta::ValidaTipoTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLineEdit* focoTipo, const QString& modo) {
    const QString t = tipo->text();
    QString msg;
    if (t.trimmed().isEmpty())
        msg = QStringLiteral("Tipo da Empresa inválido, não pode estar em branco");
    else if (t != QLatin1String("T"))
        msg = QStringLiteral("Tipo da Empresa inválido, deve ser T-Transportadora ");
    if (!msg.isEmpty()) {
        plat::MsgBox(msg, plat::vbExclamation);
        setFocus(Qt::OtherFocusReason);
        focoTipo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (modo != kModoVerifica)
        codigo->setFocus(Qt::TabFocusReason);
    return true;
}

// The code must be non-empty and all digits. It is then padded on the left to five characters
// ("42" becomes "00042"); right(5) keeps the last five, so "123456" becomes "23456". The padded
// code is looked up together with the type. A missing record is refused; an inactive one only
// warns, is still accepted and enables Consultar.
bool FrameConsulta::ValidaCodigoTransportadora(QLineEdit* tipo, QLineEdit* codigo, QLabel* nome, const QString& modo) {
    nome->clear();
    const auto recusa = [this, codigo](const QString& msg) {
        plat::MsgBox(msg, plat::vbExclamation);
        setFocus(Qt::OtherFocusReason);
        codigo->setFocus(Qt::OtherFocusReason);
        return false;
    };
    QString v = codigo->text();
    TrocaApostrofos(v);
    v = v.trimmed();
    const bool soDigitos = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!soDigitos)
        return recusa(QStringLiteral("Código de Transportadora inválido. Deve ser > 0 e < 99999"));
    v = (QStringLiteral("00000") + v).right(5);
    // The box is rewritten only when padding changed it.
    if (codigo->text() != v)
        codigo->setText(v);
    QString status;
    bool falhou = false;
    const bool achou = leRegistro(
        QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
            literalTexto(tipo->text(), 1) + QStringLiteral(" AND AEMPR_CODIGO = ") + literalTexto(v, 5),
        [&](const plat::Recordset& rs) {
            nome->setText(rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")));
            status = rs.text(QStringLiteral("AEMPR_STATUS"));
        },
        falhou);
    if (falhou)
        return false;
    if (!achou)
        return recusa(QStringLiteral("Transportadora não cadastrada. Verifique e corrija"));
    if (VerificaEmpresaInativa(status))
        plat::MsgBox(QStringLiteral("Atenção, Transportadora Inativa."), plat::vbExclamation);
    cmdConsultar->setEnabled(true);
    if (modo != kModoVerifica)
        avancaDe(codigo);
    return true;
}

// --- SQL and report values -------------------------------------------------------

Faixa FrameConsulta::faixa(int par) const { return filtros_.faixa(size_t(par)); }

QString FrameConsulta::faixaSql(const QString& coluna, int par) const { return filtros_.faixaSql(coluna, size_t(par)); }

QString FrameConsulta::digitosData(const QString& nome) const {
    QLineEdit* c = filtro(nome);
    return c ? digitosDeData(c->text()) : QString();
}

QString FrameConsulta::faixaDataSql(const QString& coluna, int par) const { return filtros_.faixaDataSql(coluna, size_t(par)); }

QString FrameConsulta::resumoFiltro(int par, bool mascaraDigitos) const { return filtros_.resumo(size_t(par), mascaraDigitos); }

QString FrameConsulta::literal(const QString& nome) const { return literalTexto(valor(nome)); }

// Both names are box names, and their values are quoted by literalTexto. The result is "col >= a
// AND col <= b", with no leading AND, unlike the date and partner ranges below.
QString FrameConsulta::faixaDigitadaSql(const QString& coluna, const QString& inicial, const QString& final) const {
    return coluna + QStringLiteral(" >= ") + literal(inicial) + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") +
           literal(final);
}

// `prefixo` is put before the column names, so one call yields the company range AND the unit
// range of the standard boxes.
QString FrameConsulta::faixaEmpresaUnidadeSql(const QString& prefixo) const {
    return faixaDigitadaSql(prefixo + QStringLiteral("EMPRESA"), QStringLiteral("txtEmpresaInicial"), QStringLiteral("txtEmpresaFinal")) +
           QStringLiteral(" AND ") +
           faixaDigitadaSql(prefixo + QStringLiteral("UNIDADE"), QStringLiteral("txtUnidadeInicial"), QStringLiteral("txtUnidadeFinal"));
}

// Each bound is optional, and an empty box adds nothing. The start gets 000000 and the end 235959,
// so a range of one day covers that day's whole span of hours. The result always ends in a space
// and is just " " when both boxes are empty.
QString FrameConsulta::faixaDataHoraSql(const QString& coluna, int par) const {
    QString s;
    const ParFiltro& p = dc_.filtros[size_t(par)];
    if (const QString ini = digitosData(p.inicial); !ini.isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + FormataDataHoraSQL(ini + QStringLiteral("000000"));
    if (const QString fin = digitosData(p.final); !fin.isEmpty())
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + FormataDataHoraSQL(fin + QStringLiteral("235959"));
    return s + QLatin1Char(' ');
}

// Type and code are joined in SQL and compared with the joined box values; type "T" with code
// "00042", for example, is compared as "T00042".
QString FrameConsulta::faixaParceiroSql(const QString& tipo, const QString& codigo, int parTipo, int parCodigo) const {
    const QString parceiro = sqlConcatena(tipo, codigo);
    const ParFiltro& t = dc_.filtros[size_t(parTipo)];
    const ParFiltro& c = dc_.filtros[size_t(parCodigo)];
    return QStringLiteral(" AND ") + parceiro + QStringLiteral(" >= ") + literalTexto(valor(t.inicial) + valor(c.inicial)) +
           QStringLiteral(" AND ") + parceiro + QStringLiteral(" <= ") + literalTexto(valor(t.final) + valor(c.final)) +
           QLatin1Char(' ');
}

// For example inicio followed by "T-00042 ATÉ T-00099".
QString FrameConsulta::resumoParceiro(const QString& inicio, int parTipo, int parCodigo) const {
    const ParFiltro& t = dc_.filtros[size_t(parTipo)];
    const ParFiltro& c = dc_.filtros[size_t(parCodigo)];
    return inicio + valor(t.inicial) + QLatin1Char('-') + valor(c.inicial) + QStringLiteral(" ATÉ ") + valor(t.final) +
           QLatin1Char('-') + valor(c.final);
}

// --- The query -----------------------------------------------------------------------

void FrameConsulta::desabilitaAcoes() {
    // cmdGeraArq is null when geraArquivo is off, hence the null test.
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq})
        if (b)
            b->setEnabled(false);
}

// When printing is enabled, an earlier query left data, so the query runs again; otherwise only
// Consultar takes the focus.
void FrameConsulta::consultaOuFocaConsultar() {
    if (cmdImprimir->isEnabled())
        ExecutaConsulta();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus(Qt::OtherFocusReason);
}

void FrameConsulta::habilitaAcoes() {
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq})
        if (b)
            b->setEnabled(true);
}

// The standard buttons are off during validation and restored here only on refusal. On success
// they stay off for the caller, which restores them when it finishes.
bool FrameConsulta::confereParametros(QWidget* foco) {
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (ValidaParametros())
        return true;
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
    return false;
}

void FrameConsulta::ExecutaConsulta() {
    // The fill yields to the event loop: a close asked meanwhile waits for it.
    const AcaoEmCurso acao(this);
    // Refuses to start while a query or printout is running, including re-entry through
    // processEvents or the printout's pauses between rows.
    if (consultando_ || imprimindo_)
        return;
    // Kept in a member so that avancaDe, after calling this, can tell a refusal from a query that
    // ran.
    parametrosRecusados_ = !confereParametros();
    if (parametrosRecusados_)
        return;
    consultando_ = true;
    desabilitaAcoes();
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    // Lets the hidden grid and the hourglass repaint, without letting clicks or keys in meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // dados_ starts false. Print and export are enabled at the end only if it becomes true, which
    // the capacity case below does.
    dados_ = false;
    bool encontrou = true;
    bool preenchida = false;
    // Shared failure path: it restores the pointer, shows the error and closes the main window. It
    // re-enables Consultar only, so print and export stay off.
    const auto falha = [&](const std::exception& e) {
        ampulheta.reset();
        plat::restauraPonteiro();
        consultando_ = false;
        MostraErro(e, QString());
        encerraPrincipal();
        cmdConsultar->setEnabled(true);
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
    };
    try {
        for (ParteConsulta* p : partes_)
            p->reinicia();
        IniciaConsulta();
        const QString verificacao = SqlVerificacao();
        // An empty check query skips the check. A check that returns no rows stops before
        // MontaConsulta and shows kSemInformacao.
        if (!verificacao.isEmpty())
            encontrou = !gBancoDados().openRecordset(verificacao).eof();
        if (encontrou) {
            preenchida = true;
            MontaConsulta();
        }
    } catch (const plat::Erro& e) {
        // A capacity error keeps the rows loaded so far. The no-current-record error falls through
        // to the normal end, as if the data simply ran out; any other error goes to the failure
        // path.
        if (PreencheGrade::trataCapacidade(e, dc_.mensagemCapacidade, dc_.flagsCapacidade)) {
            // What was loaded stays, and can be printed and exported.
            ampulheta.reset();
            dados_ = true;
        } else if (e.numero != plat::ErroSemRegistroCorrente) {
            falha(e);
            return;
        }
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    consultando_ = false;

    if (!encontrou) {
        cmdConsultar->setEnabled(true);
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        ampulheta.reset();
        plat::restauraPonteiro();
        plat::MsgBox(kSemInformacao, plat::vbExclamation);
        setFocus(Qt::OtherFocusReason);
        if (QLineEdit* p = primeiroFiltro())
            p->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Runs even when an error cut the fill short. The parts are shown and AposConsulta runs only
    // when MontaConsulta was reached.
    ConcluiGrade();
    if (preenchida) {
        for (ParteConsulta* p : partes_)
            p->mostra();
        AposConsulta();
    }
    cmdConsultar->setEnabled(true);
    cmdImprimir->setEnabled(dados_);
    if (cmdGeraArq)
        cmdGeraArq->setEnabled(dados_);
    ampulheta.reset();
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    // The grid takes the focus only when the definition asks for it and the grid is actually
    // visible; otherwise Consultar does.
    if (dc_.focoNaGrade && grdconsulta->isVisibleTo(this))
        grdconsulta->setFocus(Qt::OtherFocusReason);
    else
        cmdConsultar->setFocus(Qt::OtherFocusReason);
}

// Everything is disabled and cleared first, then Consultar alone is re-enabled. Focus goes to
// focoAposLimpar when that names a box, otherwise to the first control of the chain.
void FrameConsulta::LimpaTela() {
    desabilitaAcoes();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    filtros_.limpa();
    for (ParteConsulta* p : partes_)
        p->limpa();
    LimpaExtras();
    cmdConsultar->setEnabled(true);
    if (QLineEdit* f = filtro(dc_.focoAposLimpar))
        f->setFocus(Qt::OtherFocusReason);
    else if (!cadeia_.empty())
        cadeia_.front()->setFocus(Qt::OtherFocusReason);
}

// Only the keys "Voltar" and "VoltarVer" run the query again; any other key is ignored.
void FrameConsulta::aoVoltar(const QString& chave) {
    if (chave == QLatin1String("Voltar") || chave == QLatin1String("VoltarVer"))
        ExecutaConsulta();
}

// --- The grid ------------------------------------------------------------------------

PreencheGrade& FrameConsulta::preenche() {
    // Built on first use with the current columns. IniciaGrade and redefineGrade replace or drop
    // it, so the next use sees the new font or columns.
    if (!preenche_)
        preenche_ = std::make_unique<PreencheGrade>(*grdconsulta, font(), dc_.colunas);
    return *preenche_;
}

void FrameConsulta::IniciaGrade() {
    // The font of this fill: the screen may have been rescaled since the last.
    preenche_ = std::make_unique<PreencheGrade>(*grdconsulta, font(), dc_.colunas);
    preenche_->inicia({.linhasCabecalho = dc_.linhasCabecalho, .medeTituloVazio = dc_.medeTituloVazio});
}

int FrameConsulta::NovaLinha() { return preenche().novaLinha(); }

void FrameConsulta::redefineGrade(std::vector<ColunaGrade> colunas, int linhasCabecalho) {
    // The filler keeps a view of the columns: it goes with them.
    preenche_.reset();
    dc_.colunas = std::move(colunas);
    dc_.linhasCabecalho = linhasCabecalho;
}

// estilo is a set of bit flags; for example Negrito | Vermelho gives bold red text. A negative
// alinhamento keeps the column's own alignment.
void FrameConsulta::Escreve(int linha, int coluna, const QString& texto, int estilo, int alinhamento) {
    EstiloCelula e;
    e.negrito = estilo & Negrito;
    e.sublinhado = estilo & Sublinhado;
    if (estilo & Vermelho)
        e.cor = QColor(255, 0, 0);
    if (alinhamento >= 0)
        e.alinhamento = plat::Alinhamento(alinhamento);
    preenche().escreve(linha, coluna, texto, e);
}

void FrameConsulta::Escreve(int linha, int coluna, const QString& texto, int estilo, int alinhamento,
                            const QString& medida) {
    // Writing the cell measures with the same alignment: when it measures
    // `medida` too, once is enough.
    if (!preenche().escritaMede(coluna, texto, medida))
        preenche().ajusta(linha, coluna, alinhamento >= 0 ? alinhamento : int(dc_.colunas[size_t(coluna)].alinhamento), medida);
    Escreve(linha, coluna, texto, estilo, alinhamento);
}

// The key is written only when chaveOrdem names a different column and that column is hidden;
// otherwise nothing is written.
void FrameConsulta::escreveChave(int linha, int coluna, const QString& chave) {
    const int k = dc_.colunas[size_t(coluna)].chaveOrdem;
    if (k >= 0 && k != coluna && dc_.colunas[size_t(k)].oculta)
        Escreve(linha, k, chave);
}

namespace {
// A value as its column shows it, and the hidden key it sorts by.
std::pair<QString, QString> textoEChave(const ColunaGrade& c, const QString& valor) {
    // Numbers are formatted with the column's decimals, and the key is that text with every '.'
    // removed. Dates expect YYYYMMDD: "20240305" shows as "05/03/2024" and keeps the stored value
    // as key.
    switch (c.formato) {
    case Formato::Numero: {
        const QString texto = formataNumero(valor.toDouble(), c.decimais);
        return {texto, QString(texto).remove(QLatin1Char('.'))};
    }
    case Formato::Data:
        return {valor.mid(6, 2) + QLatin1Char('/') + valor.mid(4, 2) + QLatin1Char('/') + valor.left(4), valor};
    case Formato::DataHora:
        // Read as a moment, whatever form the driver gives it in; none: empty.
        return {formataDataBanco(valor, QStringLiteral("dd/MM/yyyy HH:mm")),
                formataDataBanco(valor, QStringLiteral("yyyyMMdd HHmm"))};
    case Formato::Texto:
        break;
    }
    return {valor, valor};
}

// A column has a value of its own when it declares a function or a field name.
bool temValorDeclarado(const ColunaGrade& c) { return c.valor || !c.campo.isEmpty(); }
} // namespace

void FrameConsulta::EscreveValor(int linha, int coluna, const QString& valor, int estilo) {
    const auto [texto, chave] = textoEChave(dc_.colunas[size_t(coluna)], valor);
    Escreve(linha, coluna, texto, estilo);
    escreveChave(linha, coluna, chave);
}

void FrameConsulta::EscreveValor(int linha, int coluna, double valor, int estilo) {
    const QString texto = formataNumero(valor, dc_.colunas[size_t(coluna)].decimais);
    Escreve(linha, coluna, texto, estilo);
    escreveChave(linha, coluna, QString(texto).remove(QLatin1Char('.')));
}

// Columns without a declared value are not written here. The value function wins over the field
// name when both are set.
void FrameConsulta::EscreveCampos(int linha, const plat::Recordset& rs) {
    for (size_t c = 0; c < dc_.colunas.size(); ++c) {
        const ColunaGrade& col = dc_.colunas[c];
        if (!temValorDeclarado(col))
            continue;
        // A sort key whose own column declares a value is left to that column's turn in this loop,
        // so the value is not written twice.
        const auto [texto, chave] = textoEChave(col, col.valor ? col.valor(rs) : rs.text(col.campo));
        Escreve(linha, int(c), texto);
        // A key declared with a value of its own is written from it.
        if (col.chaveOrdem < 0 || !temValorDeclarado(dc_.colunas[size_t(col.chaveOrdem)]))
            escreveChave(linha, int(c), chave);
    }
}

FiltroEndereco FrameConsulta::filtroEndereco() const {
    return FiltroEndereco(valor(QStringLiteral("txtUFInicial")), valor(QStringLiteral("txtUFFinal")),
                          valor(QStringLiteral("txtMunicipioInicial")), valor(QStringLiteral("txtMunicipioFinal")));
}

namespace {
// Grade reads cell properties at its current Row and Col, so the cursor is moved to the cell, read
// there and put back. The selection bounds are saved and restored as well, after Row and Col, so
// the reading leaves the user's selection unchanged.
template <typename F>
bool leCelula(plat::Grade& g, int linha, int coluna, F leitura) {
    const int l = g.Row(), c = g.Col(), ls = g.RowSel(), cs = g.ColSel();
    g.setRow(linha);
    g.setCol(coluna);
    const bool r = leitura(g);
    g.setRow(l);
    g.setCol(c);
    g.setRowSel(ls);
    g.setColSel(cs);
    return r;
}
} // namespace

bool FrameConsulta::celulaNegrito(int linha, int coluna) {
    return leCelula(*grdconsulta, linha, coluna, [](plat::Grade& g) { return g.CellFontBold(); });
}

QColor FrameConsulta::corCelula(int linha, int coluna) {
    QColor cor;
    // The lambda returns true only to fit leCelula's bool result.
    leCelula(*grdconsulta, linha, coluna, [&cor](plat::Grade& g) {
        cor = g.CellForeColor();
        return true;
    });
    return cor;
}

bool FrameConsulta::celulaSublinhada(int linha, int coluna) {
    return leCelula(*grdconsulta, linha, coluna, [](plat::Grade& g) { return g.CellFontUnderline(); });
}

// True when the grid holds any row below its headings.
bool FrameConsulta::gradeMostravel() const { return grdconsulta->Rows() > dc_.linhasCabecalho; }

// Fixed widths are applied first. The elastic column is stretched only when there are rows to show
// or gradeMostravel allows headings alone, and the closing step runs only when gradeMostravel
// holds.
void FrameConsulta::ConcluiGrade() {
    plat::Grade& g = *grdconsulta;
    if (g.Cols() != static_cast<int>(dc_.colunas.size()))
        return; // the fill never started
    PreencheGrade& p = preenche();
    p.aplicaLargurasFixas();
    // A screen may show its headings alone (gradeMostravel).
    if (g.Rows() <= dc_.linhasCabecalho && !gradeMostravel())
        return;
    // With elasticaSoAlarga the elastic column is stretched with no extra argument; otherwise the
    // column itself is passed as the second argument.
    if (dc_.elasticaSoAlarga)
        p.estica(dc_.colunaElastica);
    else
        p.estica(dc_.colunaElastica, {dc_.colunaElastica});
    if (!gradeMostravel())
        return;
    p.conclui({.linhaVazia = false, .colunasFixas = dc_.colunasFixas});
}

void FrameConsulta::ordenaPeloCabecalho(int coluna) {
    if (dc_.ordenaCabecalho)
        ordenaPelaColuna(*grdconsulta, dc_.colunas, coluna);
}

void FrameConsulta::consultaF2(QLineEdit* campo, const QString& titulo, std::function<QString()> sql) {
    consultaCodigoF2(*this, campo, titulo, std::move(sql));
}

// --- Printout and export ---------------------------------------------------------------

void FrameConsulta::CorpoRelatorio(RelatorioFrame& r) {
    // One Passo per data row after the headings. Each step reserves room with QuebraPagina before
    // printing that row's lines and complement, and the parts' footer is printed last as one
    // block.
    for (int l = dc_.linhasCabecalho; l < grdconsulta->Rows(); ++l)
        r.Passo([&] {
            const LinhasImpressao linhas = LinhasImpressas(l);
            r.QuebraPagina(dc_.reservaLinhas);
            for (const LinhaImpressao& linha : linhas)
                r.ImprimeLinha(linha);
            ComplementoImpresso(r, l);
        });
    if (const LinhasImpressao rodape = RodapeRelatorio(); !rodape.empty())
        r.Passo([&] { r.ImprimeBloco(rodape); });
}

// Joins each part's footer lines in the order the parts were registered.
LinhasImpressao FrameConsulta::RodapeRelatorio() {
    LinhasImpressao linhas;
    for (const ParteConsulta* p : partes_)
        for (LinhaImpressao& l : p->rodape())
            linhas.push_back(std::move(l));
    return linhas;
}

// A column printed after another (`apos`) is joined to it with `ligacao`, recursively. For
// example, column 3 with apos 2 and ligacao "-" prints "A-B" from cells "A" and "B".
QString FrameConsulta::textoImpresso(int linha, int coluna) const {
    const ImpressaoColuna& i = dc_.colunas[size_t(coluna)].impressa;
    const QString texto = grdconsulta->TextMatrix(linha, coluna);
    return i.apos >= 0 ? textoImpresso(linha, i.apos) + i.ligacao + texto : texto;
}

LinhasImpressao FrameConsulta::LinhasDeclaradas(int linha) const {
    // Starts with linhasRegistro empty lines and grows when a column names a later line. Columns
    // with a print position of 0 or less are not printed.
    LinhasImpressao linhas(size_t(std::max(dc_.linhasRegistro, 0)));
    for (size_t c = 0; c < dc_.colunas.size(); ++c) {
        const ImpressaoColuna& i = dc_.colunas[c].impressa;
        if (i.coluna <= 0)
            continue;
        if (linhas.size() <= size_t(i.linha))
            linhas.resize(size_t(i.linha) + 1);
        const QString texto = textoImpresso(linha, int(c));
        linhas[size_t(i.linha)].push_back({i.coluna, i.largura > 0 ? AlinhaDireita(texto, i.largura) : texto});
    }
    // The stable sort orders the fields by print position and keeps grid order among equal
    // positions.
    for (LinhaImpressao& l : linhas)
        std::stable_sort(l.begin(), l.end(), [](const CampoImpressao& a, const CampoImpressao& b) { return a.coluna < b.coluna; });
    return linhas;
}

// Ignored while a query or another printout is running. The report is printed in landscape with
// the header lines from the definition.
void FrameConsulta::ImprimeRelatorio() {
    if (imprimindo_ || consultando_)
        return;
    DefinicaoRelatorio d;
    d.legendaMenu = legendaItemMenu();
    d.cabecalho = CabecalhoImpressao();
    d.cabecalho.linhas = dc_.linhasCabecalhoRelatorio;
    d.orientacao = plat::kPaisagem;
    d.mostraImprimindo = dc_.mostraImprimindo;
    d.linhaInterrupcao = dc_.linhaInterrupcao;
    d.quebraColunaPassada = dc_.quebraColunaPassada;

    // A screen closed during the printout may be gone before the printout
    // ends: the window breathes between rows and deletes it then.
    QPointer<FrameConsulta> eu(this);
    // Wraps each screen callback so that it does nothing once the screen has been deleted during
    // the printout.
    const auto naTela = [eu](auto acao) {
        return [eu, acao](auto... a) {
            if (eu)
                acao(eu.data(), a...);
        };
    };
    TelaImpressao t;
    t.tela = this;
    t.desabilitaBotoesPadrao = naTela([](FrameConsulta* f) { DesabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.habilitaBotoesPadrao = naTela([](FrameConsulta* f) { HabilitaBotoesPadrao(f, QStringLiteral("N")); });
    t.desabilitaAcoes = naTela([](FrameConsulta* f) { f->desabilitaAcoes(); });
    t.habilitaAcoes = naTela([](FrameConsulta* f) { f->habilitaAcoes(); });
    t.defineDica = naTela([](FrameConsulta* f, const QString& dica) { f->lblComentario->setText(dica); });
    t.defineImprimindo = naTela([](FrameConsulta* f, bool sim) { f->imprimindo_ = sim; });

    // Executa runs the body inside the printout, with the screen's callbacks switching buttons and
    // flags as it goes.
    RelatorioFrame relatorio(std::move(d), std::move(t));
    relatorio.Executa([this](RelatorioFrame& r) {
        setFocus(Qt::OtherFocusReason);
        CorpoRelatorio(r);
    });
    // After the printout the screen may be gone; from here on no member may be touched without
    // this check.
    if (!eu)
        return;
    // Cleared here as well as through the callback, so a printout that ends early does not leave
    // the screen marked as printing.
    imprimindo_ = false;
    if (relatorio.documento()) {
        plat::restauraPonteiro();
        if (auto* alvo = findChild<QWidget*>(dc_.focoAposImprimir))
            alvo->setFocus(Qt::OtherFocusReason);
    }
    // Set by podeFechar when a close was asked during a printout without an interruption line.
    if (fechaAposImprimir_)
        close();
}

// Closing is allowed at once when nothing is printing. With an interruption line, the printout is
// stopped and the close proceeds; otherwise the close is deferred.
bool FrameConsulta::podeFechar() {
    if (!imprimindo_)
        return true;
    if (dc_.linhaInterrupcao) {
        InterrompeImpressao();
        return true;
    }
    // This printout has no closing line: it runs to its end, then the screen
    // closes, so that no row is read from a screen that is gone.
    fechaAposImprimir_ = true;
    return false;
}

// Refuses with a message when the grid has fewer rows than minimoLinhasExportacao, heading rows
// included.
void FrameConsulta::ExportaGrade() {
    if (grdconsulta->Rows() < dc_.minimoLinhasExportacao) {
        plat::MsgBox(QStringLiteral("Dados insuficientes para gerar arquivo"), plat::vbOKOnly);
        return;
    }
    // The menu entry is disabled while the export runs, so it cannot be started again meanwhile. A
    // QPointer is used so a menu action deleted meanwhile is not touched afterwards.
    QPointer<QAction> item;
    if (Principal* m = Principal::instancia())
        item = m->item(dc_.itemMenu);
    if (item)
        item->setEnabled(false);
    AbreExportacaoGrade(this);
    if (item)
        item->setEnabled(true);
}

} // namespace core
