#include "core/frames/ModImpressao.h"

#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "core/servicos/Programa.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPrinter>

#include <stdexcept>
#include <utility>

namespace core {

namespace {

// The job in progress: one per program, as there is one printer.
std::unique_ptr<plat::TrabalhoImpressao> gTrabalho;
RelatorioFrame* gFrameAtivo = nullptr;

// Thrown through the report's body once the screen has closed, so that no
// body has to test for it.
struct ImpressaoInterrompida {};

// A long printout lets the window breathe this often.
constexpr qint64 kIntervaloCessaoMs = 50;

void chama(const std::function<void()>& f) {
    if (f)
        f();
}

bool ignoravel(int numero) {
    return numero == plat::ErroSemRegistroCorrente || numero == plat::ErroObjetoDesconectado;
}

} // namespace

QString MontaPrefixoRelatorio(const QString& legenda) {
    // The program's identification from its fifth character on.
    QString prefixo = QString::fromLatin1(kCodigoAplicativo).mid(4, 3) + QStringLiteral(" -");
    const qsizetype traco = legenda.indexOf(QLatin1Char('-'));
    if (traco >= 0)
        prefixo += legenda.left(traco + 1);
    return prefixo + QLatin1Char(' ');
}

bool PreparaImpressao(int orientacao) {
    const int atual = plat::orientacaoImpressora(plat::impressao().impressora());
    if (atual == orientacao)
        return true;
    QString primeira;
    QString segunda;
    if (atual == plat::kRetrato) {
        primeira = QStringLiteral("A impressora esta configurada para imprimir no modo retrato.");
        segunda = QStringLiteral("No entanto é necessário imprimir este relatorio no modo paisagem.");
    } else if (atual == plat::kPaisagem) {
        primeira = QStringLiteral("A impressora esta configurada para imprimir no modo paisagem.");
        segunda = QStringLiteral("No entanto é possível imprimir este relatorio no modo retrato.");
    } else {
        return true;
    }
    const QString quebra = QStringLiteral("\n\r");
    const QString texto = primeira + quebra + segunda + quebra + QStringLiteral("Deseja prosseguir?");
    return plat::MsgBox(texto, plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2,
                        QStringLiteral("ATENÇÃO!"))
        == plat::vbYes;
}

void EncerraImpressao() {
    // The job takes the copies with it when it ends; only then does the
    // dialog go back to one copy for the next printout.
    std::unique_ptr<plat::TrabalhoImpressao> trabalho = std::move(gTrabalho);
    if (trabalho)
        trabalho->encerra();
    plat::impressao().impressora().setCopyCount(1);
}

QString AlinhaDireita(const QString& texto, int largura) {
    return (QString(largura, QLatin1Char(' ')) + texto).right(largura);
}

QString FiltroFaixa(const QString& rotulo, const QString& inicial, const QString& final) {
    return rotulo + QStringLiteral(" DE: ") + inicial + QStringLiteral(" ATÉ ") + final;
}

QString FiltroData(const QString& rotulo, const QString& inicial, const QString& final) {
    const bool temInicial = !inicial.trimmed().isEmpty();
    const bool temFinal = !final.trimmed().isEmpty();
    if (temInicial && temFinal)
        return FiltroFaixa(rotulo, inicial, final);
    if (temInicial)
        return rotulo + QStringLiteral(" A PARTIR DE: ") + inicial;
    if (temFinal)
        return rotulo + QStringLiteral(" ATÉ: ") + final;
    return rotulo + QStringLiteral(": TODAS ");
}

QString DataMascaraDigitos(const QString& ddmmyyyy) {
    QString d = ddmmyyyy.trimmed();
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() <= 4)
        return d;
    if (d.size() <= 6)
        return d.left(d.size() - 4) + QLatin1Char('/') + d.right(4);
    return d.left(d.size() - 6) + QLatin1Char('/') + d.mid(d.size() - 6, 2) + QLatin1Char('/') + d.right(4);
}

RelatorioFrame::RelatorioFrame(DefinicaoRelatorio definicao, TelaImpressao tela)
    : definicao_(std::move(definicao)), tela_(std::move(tela)) {}

RelatorioFrame::~RelatorioFrame() {
    if (gFrameAtivo == this)
        gFrameAtivo = nullptr;
}

int RelatorioFrame::pagina() const { return gTrabalho && iniciado_ && !finalizado_ ? gTrabalho->pagina() : 0; }

plat::TrabalhoImpressao& RelatorioFrame::trabalho() {
    if (interrompido_ || !gTrabalho)
        throw ImpressaoInterrompida{};
    return *gTrabalho;
}

bool RelatorioFrame::ExecutaLinhas(const std::function<bool(LinhasImpressao&)>& proximo) {
    return Executa([&proximo](RelatorioFrame& r) {
        for (bool mais = true; mais;)
            r.Passo([&] {
                LinhasImpressao linhas;
                mais = proximo(linhas);
                if (mais)
                    r.ImprimeBloco(linhas);
            });
    });
}

void RelatorioFrame::Passo(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const plat::Erro& e) {
        if (!ignoravel(e.numero))
            throw;
    }
}

bool RelatorioFrame::Executa(const std::function<void(RelatorioFrame&)>& corpo) {
    // The printout yields to the event loop; the end of the program, even its
    // own on a failure, and its screen's close wait for it.
    const AcaoEmCurso acao(tela_.tela, [this] { Interrompe(); });
    // One printer, one printout: another screen's print button waits for the
    // running one instead of mixing its pages into it.
    if (gFrameAtivo || gTrabalho)
        return false;
    gFrameAtivo = this;
    iniciado_ = finalizado_ = interrompido_ = false;
    erroPendente_ = nullptr;
    struct Saida {
        RelatorioFrame* f;
        ~Saida() {
            if (gFrameAtivo == f)
                gFrameAtivo = nullptr;
        }
    } saida{this};

    bool terminou = false;
    std::exception_ptr erro;
    chama(tela_.desabilitaBotoesPadrao);
    try {
        if (tela_.validaParametros && !tela_.validaParametros())
            throw ImpressaoInterrompida{};
        const auto cancelada = [] {
            return plat::Erro(plat::ErroDialogoImpressaoCancelado, QStringLiteral("Impressão cancelada."),
                              QStringLiteral("expedicao"));
        };
        if (!plat::impressao().dialogo())
            throw cancelada();
        if (!PreparaImpressao(definicao_.orientacao))
            throw ImpressaoInterrompida{};
        // The file, when the printer writes one, once nothing else can stop
        // the printout.
        if (!plat::impressao().escolheArquivo())
            throw cancelada();
        Inicia();
        try {
            corpo(*this);
            if (erroPendente_)
                std::rethrow_exception(std::exchange(erroPendente_, nullptr));
        } catch (const plat::Erro& e) {
            // Thrown by the body outside any step: nothing is left to go on
            // with, and the printout is closed as usual.
            if (!ignoravel(e.numero))
                throw;
        }
        terminou = !interrompido_;
    } catch (const ImpressaoInterrompida&) {
    } catch (const plat::Erro& e) {
        // The cancelled print dialog ends the action without a word.
        if (e.numero != plat::ErroDialogoImpressaoCancelado && !ignoravel(e.numero))
            erro = std::current_exception();
    } catch (...) {
        erro = std::current_exception();
    }
    std::exception_ptr erroFinal = Finaliza();
    if (!erro)
        erro = erroFinal;
    if (erro) {
        Falha(erro);
        return false;
    }
    return terminou;
}

void RelatorioFrame::Inicia() {
    if (definicao_.mostraImprimindo && tela_.defineDica)
        tela_.defineDica(QStringLiteral("Imprimindo..."));
    gTrabalho = std::make_unique<plat::TrabalhoImpressao>(plat::impressao());
    documento_ = gTrabalho->documento();
    gTrabalho->defineFonte(plat::Fonte{});
    linhasPorPagina_ = gTrabalho->linhasPorPagina();
    contador_ = 9999;
    ampulheta_ = std::make_unique<plat::Ampulheta>();
    iniciado_ = true;
    if (tela_.defineImprimindo)
        tela_.defineImprimindo(true);
    chama(tela_.desabilitaAcoes);
    desdeCessao_.start();
}

std::exception_ptr RelatorioFrame::Finaliza() {
    std::exception_ptr erro;
    if (finalizado_)
        return erro;
    finalizado_ = true;
    if (iniciado_) {
        if (definicao_.mostraImprimindo && tela_.defineDica)
            tela_.defineDica(QString());
        if (tela_.defineImprimindo)
            tela_.defineImprimindo(false);
        try {
            EncerraImpressao();
        } catch (...) {
            erro = std::current_exception();
        }
        chama(tela_.habilitaAcoes);
        ampulheta_.reset();
    }
    chama(tela_.habilitaBotoesPadrao);
    return erro;
}

void RelatorioFrame::Falha(const std::exception_ptr& erro) {
    // What was printed has been released, as the program would on its way
    // out; then the error box and the end of the program.
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        MostraErro(e, QString());
    } catch (...) {
        MostraErro(std::runtime_error("Erro desconhecido"), QString());
    }
    if (tela_.fechaPrincipal)
        tela_.fechaPrincipal();
    else if (Principal* principal = Principal::instancia())
        principal->janela()->close();
}

void RelatorioFrame::cede() {
    // Time rather than a row count: rows of one report cost a hundred times
    // those of another.
    if (desdeCessao_.elapsed() >= kIntervaloCessaoMs) {
        QCoreApplication::processEvents();
        desdeCessao_.restart();
    }
    if (erroPendente_)
        std::rethrow_exception(std::exchange(erroPendente_, nullptr));
    if (interrompido_)
        throw ImpressaoInterrompida{};
}

LinhasImpressao linhasFisicas(const LinhaImpressao& campos) {
    LinhasImpressao r(1);
    int proxima = 1; // the column after the last text of the printed line
    for (const CampoImpressao& c : campos) {
        if (c.coluna < proxima && !r.back().empty())
            r.emplace_back();
        r.back().push_back(c);
        proxima = c.coluna + static_cast<int>(c.texto.size());
    }
    return r;
}

void RelatorioFrame::escreve(const LinhaImpressao& linha) {
    plat::TrabalhoImpressao& t = trabalho();
    const auto imprime = [&t](const LinhaImpressao& campos) {
        for (const CampoImpressao& c : campos) {
            if (c.fonte) {
                const plat::Fonte anterior = t.fonte();
                t.defineFonte(*c.fonte);
                t.imprime(c.coluna, c.texto);
                t.defineFonte(anterior);
            } else {
                t.imprime(c.coluna, c.texto);
            }
        }
        t.proximaLinha();
    };
    if (!definicao_.quebraColunaPassada) {
        imprime(linha);
        return;
    }
    for (const LinhaImpressao& l : linhasFisicas(linha))
        imprime(l);
}

void RelatorioFrame::ImprimeCabecalho() {
    plat::TrabalhoImpressao& t = trabalho();
    const CabecalhoRelatorio& c = definicao_.cabecalho;
    t.posiciona(1);
    t.regua();
    // "#,###" in five columns; a number too wide for them ends at the
    // frame's edge rather than losing its first digits.
    const QString numero = formataNumero(t.pagina(), 0);
    const int largura = std::max(5, static_cast<int>(numero.size()));
    escreve({{1, MontaPrefixoRelatorio(definicao_.legendaMenu) + gNomeEmpresa},
             {139, QStringLiteral("PÁGINA :")},
             {151 + 5 - largura, AlinhaDireita(numero, largura)}});
    escreve({{1, c.tituloComoEscrito ? c.titulo : c.titulo.toUpper()},
             {133, QStringLiteral("DATA :")},
             {140, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))}});
    escreve({});
    for (const LinhaImpressao& l : c.filtros)
        escreve(l);
    escreve({});
    for (const LinhaImpressao& l : c.titulosColunas)
        escreve(l);
    t.regua();
    contador_ = c.linhas;
}

void RelatorioFrame::QuebraPagina(int linhas) {
    cede();
    if (contador_ + linhas < linhasPorPagina_)
        return;
    plat::TrabalhoImpressao& t = trabalho();
    t.defineFonte(plat::Fonte{});
    if (t.pagina() > 0)
        t.novaPagina();
    ImprimeCabecalho();
}

void RelatorioFrame::NovaPagina() {
    cede();
    plat::TrabalhoImpressao& t = trabalho();
    t.defineFonte(plat::Fonte{});
    t.novaPagina();
    ImprimeCabecalho();
}

void RelatorioFrame::ImprimeLinha(const LinhaImpressao& linha) {
    escreve(linha);
    ++contador_;
    cede();
}

void RelatorioFrame::ImprimeBloco(const LinhasImpressao& linhas) {
    QuebraPagina(static_cast<int>(linhas.size()));
    for (const LinhaImpressao& l : linhas)
        ImprimeLinha(l);
}

void RelatorioFrame::Interrompe() {
    if (!iniciado_ || finalizado_ || interrompido_ || !definicao_.linhaInterrupcao || !gTrabalho)
        return;
    plat::TrabalhoImpressao& t = *gTrabalho;
    t.defineFonte(plat::Fonte{});
    t.imprime(1, QStringLiteral("RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL"));
    t.proximaLinha();
    interrompido_ = true;
    // This runs inside the screen's closing, in the event loop: an error of
    // the printer must not cross it, and goes to the body instead.
    try {
        EncerraImpressao();
    } catch (...) {
        erroPendente_ = std::current_exception();
    }
}

void InterrompeImpressao() {
    if (gFrameAtivo)
        gFrameAtivo->Interrompe();
}

} // namespace core
