#include "core/frames/FrameSelecao.h"

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/ModCMDFoc.h"
#include "core/grade/ModAjuG.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Menu.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Principal.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <memory>
#include <QPointer>
#include <QPushButton>

namespace core {

// Processes pending events so the hourglass and disabled buttons show; any handler may run
// meanwhile, including one that closes the screen, hence the QPointer checks after each call.
void FrameSelecao::cede() { QCoreApplication::processEvents(); }

FrameSelecao::FrameSelecao(const Definicao& d, Opcoes opcoes, QWidget* parent) : TelaBase(d, parent), opcoes_(std::move(opcoes)) {}

// A grid starts disabled and hidden; preencheGrade shows it only when it has rows past the
// heading.
plat::Grade* FrameSelecao::criaGrade(const char* nome, int x, int y, int l, int a, const QString& dica) {
    auto* g = new plat::Grade;
    coloca(g, nome, x, y, l, a, dica);
    g->setEnabled(false);
    g->hide();
    return g;
}

void FrameSelecao::colocaGrades(int topo, const QString& dicaCandidatos, const QString& dicaSelecao, int comentario, int folga) {
    // A negative comentario means the comment label's default top.
    if (comentario < 0)
        comentario = topoComentario();
    const int largura = definicao().larguraTwips - 2 * kMargem;
    // Two grids of equal height share the space between topo and the comment, less folga and an
    // 80-twip gap; topo 1000, comentario 6000, folga 120 gives (6000-120-1000-80)/2 = 2400 each,
    // the second grid starting at 3480.
    const int altura = (comentario - folga - topo - 80) / 2;
    grdconsulta = criaGrade("grdconsulta", kMargem, topo, largura, altura, dicaCandidatos);
    grdconsultaT = criaGrade("grdconsultaT", kMargem, topo + altura + 80, largura, altura, dicaSelecao);
    lblComentario->setGeometry(twips(kMargem), twips(comentario), twips(largura), twips(300));
}

void FrameSelecao::colocaTotais(std::initializer_list<Total> totais, const DisposicaoTotais& d) {
    int x = d.x, y = d.y;
    // Each total is a right-aligned caption plus a value label deslocamento to its right;
    // positions step by passoX and passoY, so one loop lays out a row or a column of totals.
    for (const Total& t : totais) {
        QLabel* r = rotulo(QString::fromUtf8(t.rotulo), x, y, d.larguraRotulo, d.altura);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* v = new QLabel;
        coloca(v, t.nome, x + d.deslocamento, y, d.largura, d.altura, QString());
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (d.afundado) {
            v->setFrameShape(QFrame::Panel);
            v->setFrameShadow(QFrame::Sunken);
        }
        *t.valor = v;
        x += d.passoX;
        y += d.passoY;
    }
}

void FrameSelecao::colocaBotoes(const LinhaBotoes& linha) {
    const LargurasPadrao& l = linha.larguras;
    std::vector<BotaoLinha> botoes = linha.antes;
    botoes.insert(botoes.end(), {{&cmdConsultar, "cmdConsultar", "&Consultar", l.consultar, "Inicia a consulta com os parâmetros solicitados"},
                                 {&cmdTodos, "cmdTodos", "Seleciona &Todos", l.todos, linha.dicaTodos},
                                 {&cmdCancela, "cmdCancela", "C&ancela Seleção", l.cancela, ""}});
    botoes.insert(botoes.end(), linha.depois.begin(), linha.depois.end());
    botoes.insert(botoes.end(), {{&cmdLimpar, "cmdLimpar", "&Limpar", l.limpar, "Cancelar a operação em andamento"},
                                 {&cmdFim, "cmdFim", "&Fim", l.fim, "Termina o programa"}});
    // Right-aligns the row: from the right edge R plus one gap, each width plus a 60-twip gap is
    // taken off; two 950 buttons start at R-1960 and R-950, the last ending exactly at R.
    int x = definicao().larguraTwips - kMargem + 60;
    for (const BotaoLinha& b : botoes)
        x -= b.largura + 60;
    for (const BotaoLinha& b : botoes) {
        *b.botao = botao(b.nome, QString::fromUtf8(b.legenda), x, topoBotoes(), b.largura, 450, QString::fromUtf8(b.dica));
        x += b.largura + 60;
    }
}

int FrameSelecao::colocaFiltros(std::vector<ParFiltro> pares, int x, const DisposicaoPares& d) {
    // filtros_ takes ownership of the declared pairs; each pair gets up to two boxes, and an empty
    // box name means no box.
    filtros_ = FiltrosDeclarados(std::move(pares));
    for (size_t i = 0; i < filtros_.quantos(); ++i) {
        const ParFiltro& p = filtros_.pares()[i];
        const QByteArray ni = p.inicial.toUtf8();
        const QByteArray nf = p.final.toUtf8();
        // Hidden pairs still get invisible boxes, so lookups by name keep working, but they take
        // no caption and no horizontal space.
        if (p.visivel)
            rotulo(p.rotulo, x, d.topoRotulo, p.larguraCaixa + d.folgaRotulo, 225);
        const auto cria = [&](const QByteArray& nome, int topo, const QString& dica) -> QLineEdit* {
            if (nome.isEmpty())
                return nullptr;
            // Date pairs get a date box; the others a text box limited to tamanho characters.
            QLineEdit* c = filtros_.data(i) ? caixaData(nome.constData(), x, topo, p.larguraCaixa, 300, dica)
                                            : caixa(nome.constData(), x, topo, p.larguraCaixa, 300, dica, p.tamanho);
            c->setVisible(p.visivel);
            // After the hint's filter, so that a refused focus shows no hint.
            if (p.recusaFocoOcupado)
                c->installEventFilter(this);
            return c;
        };
        QLineEdit* ini = cria(ni, d.topoInicial, p.dicaInicial);
        QLineEdit* fin = cria(nf, d.topoFinal, p.dicaFinal);
        filtros_.registra(*this, i, ini, fin);
        if (p.visivel)
            x += p.larguraCaixa + d.espaco;
    }
    // The common filter members are filled by box name from filtros_, so screens can use them
    // directly.
    associaFiltros({
        {&txtEmpresaInicial, "txtEmpresaInicial"},
        {&txtEmpresaFinal, "txtEmpresaFinal"},
        {&txtUnidadeInicial, "txtUnidadeInicial"},
        {&txtUnidadeFinal, "txtUnidadeFinal"},
        {&txtInicial, "txtInicial"},
        {&txtFinal, "txtFinal"},
        {&txtTipoEmpresaInicial, "txtTipoEmpresaInicial"},
        {&txtTipoEmpresaFinal, "txtTipoEmpresaFinal"},
        {&txtCodigoEmpresaInicial, "txtCódigoEmpresaInicial"},
        {&txtCodigoEmpresaFinal, "txtCódigoEmpresaFinal"},
        {&txtNFInicial, "txtNFInicial"},
        {&txtNFFinal, "txtNFFinal"},
    });
    // The x after the last visible box, for placing further controls to its right.
    return x;
}

void FrameSelecao::associaFiltros(std::initializer_list<std::pair<QLineEdit**, const char*>> membros) {
    for (const auto& [membro, nome] : membros)
        *membro = filtros_.caixa(QString::fromUtf8(nome));
}

void FrameSelecao::preparaNotas(const QString& tituloF3, std::function<QString()> sqlF3) {
    // Sets up a screen filtered by notes: chains the filters, lets Enter on the last note box run
    // the query and then focus txtInicial, and gives both note boxes an F3 lookup when sqlF3 is
    // set.
    cadeiaFiltros();
    consultaNoUltimo(txtNFFinal, txtInicial);
    if (sqlF3)
        for (QLineEdit* c : {txtNFInicial, txtNFFinal})
            consultaCodigoF3(*this, c, tituloF3, sqlF3);
    recusaFocoOcupada();
    DesabilitaAcoes();
    // Of the actions only Consultar starts enabled.
    cmdConsultar->setEnabled(true);
}

void FrameSelecao::consultaNoUltimo(QLineEdit* ultimo, QWidget* focoApos) {
    aoEnter(ultimo, [this, focoApos](const QString& modo) {
        // In check-only mode the query is not run.
        if (modo != kModoVerifica)
            consultaDoFim(focoApos);
        return true;
    });
}

void FrameSelecao::aoDuploCliqueSelecao(std::function<void()> acao, bool copiaF2) {
    connect(grdconsultaT, &plat::Grade::duploClique, this, [this, acao = std::move(acao)](int linha, int) {
        // Heading rows are ignored.
        if (linha >= grdconsultaT->FixedRows())
            acao();
    });
    if (copiaF2)
        aoF2(grdconsultaT, [this] { CopiaSelecaoGrade(grdconsultaT); });
}

TelaBase::Definicao FrameSelecao::definicaoTela(const char* nome, const QString& titulo, const char* funcao, int largura, int altura) {
    // Only name, title, function and size are set; the other fields keep their defaults.
    Definicao d;
    d.nome = QString::fromUtf8(nome);
    d.titulo = titulo;
    d.funcao = QString::fromUtf8(funcao);
    d.larguraTwips = largura;
    d.alturaTwips = altura;
    return d;
}

void FrameSelecao::cadeiaFiltros(std::vector<QWidget*> depois, const std::vector<QWidget*>& antes) {
    // The Enter order is antes, then each visible pair's initial and final boxes, then depois;
    // hidden pairs are left out.
    std::vector<QWidget*> c = antes;
    for (size_t i = 0; i < filtros_.quantos(); ++i) {
        if (!filtros_.pares()[i].visivel)
            continue;
        for (QLineEdit* caixa : {filtros_.inicial(i), filtros_.final(i)}) {
            if (!caixa)
                continue;
            c.push_back(caixa);
            // Date boxes get an Enter check that refuses an invalid date and otherwise advances.
            if (filtros_.data(i))
                aoEnter(caixa, [this, caixa](const QString& modo) {
                    if (!filtros_.validaData(*this, caixa))
                        return false;
                    if (modo != kModoVerifica)
                        avanca(caixa);
                    return true;
                });
        }
    }
    c.insert(c.end(), depois.begin(), depois.end());
    cadeia(c);
}

void FrameSelecao::consultaDoFim(QWidget* focoApos, QWidget* senao) {
    // Consultar off means an action is running or the screen is not ready: the focus goes to senao
    // or the first visible filter and nothing runs.
    if (!cmdConsultar->isEnabled()) {
        if (QWidget* f = senao ? senao : primeiroFiltro())
            f->setFocus(Qt::OtherFocusReason);
        return;
    }
    // cmdConsultar_Click yields to the event loop, so the focus moves only if the screen survived
    // it.
    QPointer<FrameSelecao> eu(this);
    cmdConsultar->setFocus(Qt::OtherFocusReason);
    cmdConsultar_Click();
    if (eu)
        focoApos->setFocus(Qt::OtherFocusReason);
}

bool FrameSelecao::eventFilter(QObject* o, QEvent* e) {
    // While an action runs these boxes keep out.
    if (e->type() == QEvent::FocusIn && cmdConsultar && !cmdConsultar->isEnabled()) {
        // Either every guarded box is refused (recusaFocoOcupada_) or only those of pairs flagged
        // recusaFocoOcupado; the focus goes to the screen itself and the event is consumed.
        if (recusaFocoOcupada_) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        const int par = filtros_.parDe(o);
        if (par >= 0 && filtros_.pares()[size_t(par)].recusaFocoOcupado) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return TelaBase::eventFilter(o, e);
}

void FrameSelecao::ligaAcoes(std::vector<QPushButton*> acoesSelecao) {
    // These act on the selection grid: preencheGrade enables them when the selection has rows, and
    // DesabilitaAcoes turns them off with the rest.
    acoesSelecao_ = std::move(acoesSelecao);
    connect(cmdConsultar, &QPushButton::clicked, this, &FrameSelecao::cmdConsultar_Click);
    connect(cmdTodos, &QPushButton::clicked, this, &FrameSelecao::cmdTodos_Click);
    connect(cmdCancela, &QPushButton::clicked, this, &FrameSelecao::cmdCancela_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdLimpar, &QPushButton::clicked, this, &FrameSelecao::cmdLimpar_Click);
    // A double-click on the heading selects nothing.
    connect(grdconsulta, &plat::Grade::duploClique, this, [this](int linha, int) {
        if (linha >= grdconsulta->FixedRows())
            grdconsulta_DblClick();
    });
    // A heading click sorts that grid, alternating direction on each click.
    connect(grdconsulta, &plat::Grade::cliqueCabecalho, this, [this](int c) { ordenaCabecalho(grdconsulta, c); });
    connect(grdconsultaT, &plat::Grade::cliqueCabecalho, this, [this](int c) { ordenaCabecalho(grdconsultaT, c); });
}

void FrameSelecao::DesabilitaAcoes() {
    // Runs before each query too, so no action can start while the grids refill.
    for (QPushButton* b : {cmdConsultar, cmdTodos, cmdCancela})
        b->setEnabled(false);
    for (QPushButton* b : acoesSelecao_)
        b->setEnabled(false);
}

void FrameSelecao::MontaGrades() {
    MontaCandidatos();
    MontaSelecionados();
}

// Every action yields to the event loop (cede): a close asked meanwhile waits
// until the action has returned.
void FrameSelecao::executaAcao(TelaBase& tela, QPushButton* consultar, const PassosAcao& passos) {
    // AcaoEmCurso marks the action for this whole scope; then validation, antes, the step under
    // the hourglass, rearming Consultar, and finally the standard buttons and the focus.
    const AcaoEmCurso acao(&tela);
    QPointer<TelaBase> eu(&tela);
    DesabilitaBotoesPadrao(&tela, QStringLiteral("N"));
    // A refused validation re-enables the buttons and calls recusada, only while the screen
    // exists.
    if (!passos.valida() || !eu) {
        if (eu) {
            HabilitaBotoesPadrao(&tela, QStringLiteral("N"));
            if (passos.recusada)
                passos.recusada();
        }
        return;
    }
    if (passos.antes)
        passos.antes();
    {
        plat::Ampulheta ampulheta;
        cede();
        if (!eu)
            return;
        // The step may close the screen as well as fail.
        const bool seguiu = passos.passo();
        // A false step returns with the standard buttons still disabled and Consultar untouched.
        if (!seguiu || !eu)
            return;
        // Consultar is turned on while the hourglass is still up, before the second yield.
        consultar->setEnabled(true);
    }
    cede();
    if (!eu)
        return;
    HabilitaBotoesPadrao(&tela, QStringLiteral("N"));
    // passos.foco is not null-checked, so it must always be set.
    passos.foco->setFocus(Qt::OtherFocusReason);
}

void FrameSelecao::consulta(TelaBase& tela, QPushButton* consultar, const std::function<bool()>& valida,
                            const std::function<void()>& desabilitaAcoes, const std::function<void()>& monta) {
    // monta is captured by reference and used only while executaAcao runs, inside this call.
    executaAcao(tela, consultar,
                {.valida = valida,
                 .antes = desabilitaAcoes,
                 .passo =
                     [&monta] {
                         monta();
                         return true;
                     },
                 .foco = consultar});
}

void FrameSelecao::cmdConsultar_Click() {
    consulta(*this, cmdConsultar, [this] { return ValidaParametros(); }, [this] { DesabilitaAcoes(); }, [this] { MontaGrades(); });
}

void FrameSelecao::cmdLimpar_Click() {
    // Limpar hides both grids, clears the filters and forgets the header sort, leaving Consultar
    // as the only enabled action.
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    for (plat::Grade* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->hide();
    }
    LimpaCampos();
    esqueceOrdem();
    cmdConsultar->setEnabled(true);
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
    if (QWidget* f = focoAoLimpar())
        f->setFocus(Qt::OtherFocusReason);
}

FrameSelecao::Preenchida FrameSelecao::preencheGrade(plat::Grade* g, std::span<const ColunaGrade> colunas, const QString& sql,
                                                     const std::function<void(plat::Recordset&, PreencheGrade&)>& linha,
                                                     const FimGrade& fim) {
    (g == grdconsultaT ? colunasT_ : colunas_) = colunas;
    Preenchida r;
    // Held in a unique_ptr so the hourglass can be dropped before an error message and before the
    // final yield.
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    cede();
    PreencheGrade p(*g, font(), colunas);
    g->setRow(0);
    p.inicia();
    bool capacidade = false;
    try {
        plat::Recordset rs = gBancoDados().openRecordset(sql);
        if (fim.aberto)
            fim.aberto(rs);
        r.algum = !rs.eof();
        while (!rs.eof()) {
            linha(rs, p);
            // With fim.linhaAvanca the row callback moves the recordset itself; otherwise each
            // call gets one record.
            if (!fim.linhaAvanca)
                rs.moveNext();
        }
    } catch (const plat::Erro& e) {
        // An error trataCapacidade accepts is handled there and the rows already read stay; any
        // other error is fatal and returns with ok still false.
        if (!PreencheGrade::trataCapacidade(e, kMsgCapacidadeDelimite)) {
            ampulheta.reset();
            MostraErroFatal(e);
            return r;
        }
        capacidade = true;
    } catch (const std::exception& e) {
        ampulheta.reset();
        MostraErroFatal(e);
        return r;
    }
    r.ok = true;
    if (r.algum || (capacidade && fim.armaNaCapacidade)) {
        if (g == grdconsultaT)
            for (QPushButton* b : acoesSelecao_)
                b->setEnabled(true);
        else
            cmdTodos->setEnabled(true);
    }
    // linhaVazia is off only when escondeSemLinhas is set and rows were found; three columns are
    // frozen.
    p.conclui({.linhaVazia = !fim.escondeSemLinhas || !r.algum, .colunasFixas = 3, .mostra = false});
    // More than one row, heading plus any line, shows the grid after sharing widths with the other
    // grid and reapplying the remembered sort.
    if (g->Rows() > 1) {
        compartilhaLarguras(g, fim.ultimaColuna, fim.colunas);
        g->setRow(1);
        reordena(g);
        g->setCol(1);
        g->setEnabled(true);
        g->show();
    } else {
        g->hide();
    }
    ampulheta.reset();
    cede();
    return r;
}

FrameSelecao::ChaveOrdem FrameSelecao::chaveDeclarada(const plat::Grade* g, int c) const {
    const std::span<const ColunaGrade> colunas = g == grdconsultaT ? colunasT_ : colunas_;
    // Without a recorded layout the clicked column is its own key, sorted as text.
    if (colunas.empty())
        return {c, plat::TipoOrdem::Texto};
    // Hidden or out-of-range columns yield a default-constructed key.
    if (c < 0 || size_t(c) >= colunas.size() || colunas[size_t(c)].oculta)
        return {};
    const ColunaGrade& col = colunas[size_t(c)];
    // A column may name another column as its sort key through chaveOrdem.
    return {col.chaveOrdem >= 0 ? col.chaveOrdem : c, col.tipoOrdem};
}

int FrameSelecao::linhaComDados(plat::Grade* g, const QString& mensagem, std::initializer_list<int> colunas) {
    const int linha = g->Row();
    // A heading row returns -1 without a message.
    if (linha < g->FixedRows())
        return -1;
    for (int c : colunas)
        if (linha >= g->Rows() || g->TextMatrix(linha, c).trimmed().isEmpty()) {
            plat::MsgBox(mensagem, plat::vbExclamation);
            if (QWidget* f = primeiroFiltro())
                f->setFocus(Qt::OtherFocusReason);
            return -1;
        }
    return linha;
}

void FrameSelecao::abreEmCascata(TelaBase* filha, bool soTitulo) {
    abreFilha(filha);
    // After abreFilha the child's parent is its MDI subwindow, if it has one.
    auto* janela = qobject_cast<QMdiSubWindow*>(filha->parentWidget());
    if (!janela)
        return;
    if (soTitulo) {
        // Keeps only the title bar; show is needed again because changing window flags hides the
        // widget.
        janela->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->show();
    }
    if (QMdiArea* area = janela->mdiArea())
        area->cascadeSubWindows();
}

TelaImpressao FrameSelecao::telaImpressao(TelaBase& tela, std::function<void()> desabilitaAcoes, std::function<void()> habilitaAcoes,
                                          std::function<void(bool)> defineImprimindo) {
    QPointer<TelaBase> eu(&tela);
    // naTela wraps a callback so it runs, with any arguments, only while the screen exists; the
    // printing code may call them after the screen closed.
    const auto naTela = [eu](auto acao) {
        return [eu, acao](auto... a) {
            if (eu)
                acao(a...);
        };
    };
    TelaImpressao t;
    t.tela = &tela;
    // Calls through eu rather than &tela, so a destroyed screen is never reached.
    t.desabilitaBotoesPadrao = naTela([eu] { DesabilitaBotoesPadrao(eu.data(), QStringLiteral("N")); });
    t.habilitaBotoesPadrao = naTela([eu] { HabilitaBotoesPadrao(eu.data(), QStringLiteral("N")); });
    t.desabilitaAcoes = naTela(std::move(desabilitaAcoes));
    t.habilitaAcoes = naTela(std::move(habilitaAcoes));
    t.defineImprimindo = naTela(std::move(defineImprimindo));
    return t;
}

TelaImpressao FrameSelecao::telaImpressao(std::vector<QPushButton*> armadas, bool focaFim) {
    // armadas, captured by value, are the buttons turned back on after printing.
    TelaImpressao t = telaImpressao(
        *this, [this] { DesabilitaAcoes(); },
        [armadas] {
            for (QPushButton* b : armadas)
                b->setEnabled(true);
        },
        [this](bool sim) { imprimindo_ = sim; });
    QPointer<FrameSelecao> eu(this);
    // focaFim replaces the re-enable step so the focus also lands on Fim.
    if (focaFim)
        t.habilitaBotoesPadrao = [eu] {
            if (!eu)
                return;
            HabilitaBotoesPadrao(eu.data(), QStringLiteral("N"));
            eu->cmdFim->setFocus(Qt::OtherFocusReason);
        };
    // Reports false once the screen is gone.
    t.validaParametros = [eu] { return eu && eu->ValidaParametros(); };
    t.defineDica = [eu](const QString& dica) {
        if (eu)
            eu->lblComentario->setText(dica);
    };
    return t;
}

void FrameSelecao::imprimeGrade(TelaImpressao tela, const QString& itemMenu, plat::Grade* g,
                                const std::function<CabecalhoRelatorio()>& cabecalho,
                                const std::function<void(RelatorioFrame&, int)>& linha) {
    QPointer<FrameSelecao> eu(this);
    DefinicaoRelatorio d;
    // The menu item's caption titles the report when the item is found.
    if (const ItemMenu* item = core::itemMenu(itemMenu))
        d.legendaMenu = QString::fromUtf8(item->legenda);
    d.orientacao = plat::kPaisagem;
    d.quebraColunaPassada = true;
    RelatorioFrame relatorio(std::move(d), std::move(tela));
    relatorio.Executa([&](RelatorioFrame& r) {
        // The header follows the parameters as the validation left them.
        r.cabecalho() = cabecalho();
        setFocus(Qt::OtherFocusReason);
        // Each row past the heading is printed through r.Passo, in the grid's current order.
        for (int l = g->FixedRows(); l < g->Rows(); ++l)
            r.Passo([&] { linha(r, l); });
    });
    // Executa may yield; the printing flag is cleared only if the screen still exists.
    if (eu)
        defineImprimindo(false);
}

void FrameSelecao::concluiImpressao() {
    // Clears the flag podeFechar checks, so a later close no longer interrupts a print.
    imprimindo_ = false;
    plat::restauraPonteiro();
    cmdFim->setFocus(Qt::OtherFocusReason);
}

bool FrameSelecao::podeFechar() {
    // A close during printing interrupts it first; closing is never refused.
    if (imprimindo_)
        InterrompeImpressao();
    return true;
}

QWidget* FrameSelecao::primeiroFiltro() const {
    // The first visible pair's initial box, or null when no pair is visible.
    for (size_t i = 0; i < filtros_.quantos(); ++i)
        if (filtros_.pares()[i].visivel)
            return filtros_.inicial(i);
    return nullptr;
}

bool FrameSelecao::linhaCandidata(int linha) const {
    // Past the heading, inside the grid and non-blank in column 0, so the empty filler line is
    // never a candidate.
    return linha >= grdconsulta->FixedRows() && linha < grdconsulta->Rows() &&
           !grdconsulta->TextMatrix(linha, 0).trimmed().isEmpty();
}

QStringList FrameSelecao::SqlSelecionaTodos() {
    // The command lists of every candidate row, joined in grid order; empty when no row qualifies,
    // which cmdTodos_Click reports as nothing to select.
    QStringList comandos;
    for (int r = grdconsulta->FixedRows(); r < grdconsulta->Rows(); ++r)
        if (FrameSelecao::linhaCandidata(r))
            comandos << SqlSelecionaLinha(r);
    return comandos;
}

void FrameSelecao::grdconsulta_DblClick() {
    const int linha = grdconsulta->Row();
    if (linhaCandidata(linha))
        gravaLinha(grdconsulta, [this, linha] { return SqlSelecionaLinha(linha); });
}

void FrameSelecao::gravaLinha(plat::Grade* g, const std::function<QStringList()>& comandos) {
    const AcaoEmCurso acao(this);
    QPointer<FrameSelecao> eu(this);
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    plat::Ampulheta ampulheta;
    // The commands are built before yielding, while the grid still holds the clicked row.
    const QStringList c = comandos();
    cede();
    if (!eu)
        return;
    g->setEnabled(false);
    DesabilitaAcoes();
    // A failed execution returns with the grid and buttons still disabled.
    if (!executaCadaUm(c))
        return;
    g->setEnabled(true);
    // MontaGrades yields while refilling, so the screen may be gone afterwards.
    MontaGrades();
    if (!eu)
        return;
    cmdConsultar->setEnabled(true);
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

void FrameSelecao::cmdTodos_Click() {
    const AcaoEmCurso acao(this);
    QPointer<FrameSelecao> eu(this);
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    // Order: validate, hourglass and yield, disable both grids and actions, ask
    // podeSelecionarTodos, build the commands, run them through gravaTodos, refill.
    if (!ValidaParametros()) {
        if (eu)
            HabilitaBotoesPadrao(this, QStringLiteral("N"));
        return;
    }
    auto ampulheta = std::make_unique<plat::Ampulheta>();
    cede();
    if (!eu)
        return;
    grdconsulta->setEnabled(false);
    grdconsultaT->setEnabled(false);
    DesabilitaAcoes();
    const bool pode = podeSelecionarTodos();
    if (!eu)
        return;
    // When podeSelecionarTodos refuses, comandos stays empty and still goes to gravaTodos.
    const QStringList comandos = pode ? SqlSelecionaTodos() : QStringList();
    if (pode && comandos.isEmpty()) {
        ampulheta.reset();
        plat::MsgBox(MensagemNadaASelecionar(), plat::vbExclamation);
        if (!eu)
            return;
        grdconsulta->setEnabled(true);
        grdconsultaT->setEnabled(true);
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
        cmdConsultar->setEnabled(true);
        if (QWidget* f = primeiroFiltro())
            f->setFocus(Qt::OtherFocusReason);
        // With consultaParaSemNada Consultar ends off after an empty select-all, though it was
        // just turned on.
        if (opcoes_.consultaParaSemNada)
            cmdConsultar->setEnabled(false);
        return;
    }
    if (!gravaTodos(comandos))
        return;
    grdconsulta->setEnabled(true);
    grdconsultaT->setEnabled(true);
    MontaGrades();
    if (!eu)
        return;
    cmdConsultar->setEnabled(true);
    ampulheta.reset();
    cede();
    if (eu)
        HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

void FrameSelecao::cmdCancela_Click() {
    const AcaoEmCurso acao(this);
    const QString pergunta = PerguntaCancela();
    // An empty question skips confirming; the default button is No, so Enter alone does not cancel
    // the selection.
    if (!pergunta.isEmpty() &&
        plat::MsgBox(pergunta + QStringLiteral("Deseja prosseguir?"), plat::vbYesNo | plat::vbExclamation | plat::vbDefaultButton2,
                     QStringLiteral("ATENÇÃO!")) != plat::vbYes)
        return;
    QPointer<FrameSelecao> eu(this);
    DesabilitaBotoesPadrao(this, QStringLiteral("N"));
    DesabilitaAcoes();
    plat::Ampulheta ampulheta;
    // A false result returns with the buttons still disabled.
    if (!gravaCancela(SqlCancelaSelecao()))
        return;
    MontaGrades();
    if (!eu)
        return;
    cmdConsultar->setEnabled(true);
    HabilitaBotoesPadrao(this, QStringLiteral("N"));
}

// Coming back from a child screen reruns the query, so both grids are refilled.
void FrameSelecao::aoVoltar(const QString&) { cmdConsultar_Click(); }

void FrameSelecao::compartilhaLarguras(plat::Grade* feita, int ultimaColuna, int colunas) {
    plat::Grade* outra = feita == grdconsulta ? grdconsultaT : grdconsulta;
    // Nothing is shared when the other grid has fewer columns than asked, or when the selection
    // was just filled and the candidates have no lines past the heading.
    if (outra->Cols() < colunas || (feita == grdconsultaT && outra->Rows() <= outra->FixedRows()))
        return;
    const auto temDados = [](const plat::Grade* g) {
        return g->Rows() > g->FixedRows() && !g->TextMatrix(g->FixedRows(), 0).trimmed().isEmpty();
    };
    const bool feitaTem = temDados(feita);
    const bool outraTem = temDados(outra);
    // Up to ultimaColuna, a column takes the wider width when both grids hold data (1200 and 900
    // become 1200 in both), else the width of the one holding data; with neither, widths stay.
    for (int c = 0; c <= ultimaColuna && c < feita->Cols() && c < outra->Cols(); ++c) {
        if (feitaTem && outraTem) {
            const int w = std::max(feita->ColWidth(c), outra->ColWidth(c));
            feita->setColWidth(c, w);
            outra->setColWidth(c, w);
        } else if (feitaTem) {
            outra->setColWidth(c, feita->ColWidth(c));
        } else if (outraTem) {
            feita->setColWidth(c, outra->ColWidth(c));
        }
    }
}

void FrameSelecao::esqueceOrdem() {
    // reordena treats a column of 99 or more as no remembered sort.
    ordem_.coluna = 99;
    ordemT_.coluna = 99;
}

void FrameSelecao::ordenaCabecalho(plat::Grade* g, int coluna) {
    const ChaveOrdem chave = chaveOrdem(g, coluna);
    // Keys with a negative column or one beyond the grid are ignored.
    if (chave.coluna < 0 || chave.coluna >= g->Cols())
        return;
    OrdemGrade& o = g == grdconsultaT ? ordemT_ : ordem_;
    g->setCol(chave.coluna);
    g->ordenaAlternando(chave.coluna, chave.tipo);
    // Remembered so reordena can apply the same key after the next refill.
    o.coluna = chave.coluna;
    o.tipo = chave.tipo;
}

void FrameSelecao::reordena(plat::Grade* g) {
    const OrdemGrade& o = ordem(g);
    // Skipped when nothing was sorted or the grid no longer has that column.
    if (o.coluna >= 99 || o.coluna >= g->Cols())
        return;
    g->setCol(o.coluna);
    // The flag already points at the next click's direction.
    g->ordena(o.coluna, !g->proximaOrdemDescendente(), o.tipo);
    // The current column goes back to 1, where preencheGrade also leaves it.
    g->setCol(1);
}

} // namespace core
