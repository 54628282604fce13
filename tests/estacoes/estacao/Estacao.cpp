// One station of the program for the tests of several stations on one
// database file: its own process with the program's connection (the embedded
// engine through the connect string the demo writes, its busy timeout
// included), running one write path as the clerk's action runs it. The tests
// start it, several at once, and talk to it through its standard input and
// output:
//
//   expedicao-estacao SCENARIO FILE [--espera MS] [--matricula USER] [--pausa N] [--pasta DIR]...
//                     [--transportadora CODE] [--anexos N]
//
// It opens FILE, writes "pronto" and waits for a line on its input, so that
// stations started together begin together. The scenario writes "passo N" as
// its writes go (with --pausa N it then waits for another line: a test kills
// it there, part-way through a transaction) and the station ends with one
// line: "fim ok ..." (exit 0), "fim bloqueado" when another station kept the
// lock past the busy wait and the screen would show its lock message (exit
// 2), or "fim erro ..." (exit 1).
//
// A scenario that runs a screen runs it offscreen, its message boxes kept
// and counted rather than shown; one that runs the program's main window
// shows them and answers them as a clerk does.
//
// A further write path is one more function and one more row of kCenarios.

#include "core/aplicacao/mdiMain.h"
#include "core/aplicacao/Registro.h"
#include "core/frames/TelaBase.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "dispatch/frmMovVQSepNf.h"
#include "dispatch/TransportadoraNFe.h"
#include "freight/ImportaCTe.h"
#include "freight/Registro.h"
#include "freight/frmMovVQFreteXML.h"
#include "picking/CalculoSeparacao.h"
#include "picking/FiltrosSeparacao.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Grade.h"
#include "platform/Observador.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

struct Estacao {
    int pausa = -1;
    QStringList pastas;
    QString transportadora;
    int anexos = 0;

    void escreve(const QString& linha) const {
        std::printf("%s\n", qPrintable(linha));
        std::fflush(stdout);
    }
    // Waits for the test's next line; an input that ends (the test gone)
    // lets the station go on.
    void aguarda() const {
        std::string linha;
        std::getline(std::cin, linha);
    }
    // One step of the scenario's writes done.
    void passo(int n) const {
        escreve(QStringLiteral("passo %1").arg(n));
        if (n == pausa)
            aguarda();
    }
};

// Menu 2.1, "Imprime Separação": the pick list of the selection in the
// default company and unit ranges of the screen; a step per item written.
QString separacao(const Estacao& e) {
    separacao::Caixas c = separacao::filtrosPadrao(QStringLiteral("R$"));
    if (separacao::ValidaParametros(c, [](const QString&) { return true; }))
        throw std::runtime_error("the screen's default filters were refused");
    const separacao::ResumoSeparacao r =
        separacao::CalculaSeparacao(separacao::faixaDe(c), {}, [&e](int itens) { e.passo(itens); });
    return QStringLiteral("itens=%1 alocacoes=%2").arg(r.itens).arg(r.alocacoes);
}

// Menu 2.8.1, "&Processar" with "Gera Compromisso no Contas a Pagar" ticked,
// over each --pasta in turn; a step per CT-e stored. Every box the batch
// shows goes to the error output, and their count to the last line.
QString cte(const Estacao& e) {
    plat::DialogosRoteirizados caixas;
    int gravados = 0;
    frete::TemposLote soma;
    for (const QString& pasta : e.pastas) {
        frete::LoteCTe lote;
        lote.pasta = pasta;
        lote.geraTitulo = true;
        lote.hora = core::ObtemDataHoraServidor();
        lote.log = [&](const QString& linha) {
            if (linha.startsWith(QStringLiteral("Conhecimento de frete para a NF-e: ")) && linha.endsWith(QStringLiteral(" incluído com sucesso")))
                e.passo(++gravados);
        };
        const frete::TemposLote t = frete::ImportaPastaCTe(lote);
        soma.arquivos += t.arquivos;
        soma.ok += t.ok;
        soma.erro += t.erro;
    }
    for (const QString& c : caixas.textos())
        std::fprintf(stderr, "caixa: %s\n", qPrintable(c));
    return QStringLiteral("arquivos=%1 ok=%2 erro=%3 caixas=%4").arg(soma.arquivos).arg(soma.ok).arg(soma.erro).arg(caixas.mensagens.size());
}

// Menu 2.3, "Seleciona Todos" on the invoice separation screen for the
// carrier of --transportadora: the code confirmed, the query (an empty
// number box: the next number), then the button; a step before each
// addition's statement, so that a test can hold both stations after they
// settled their number. The last line gives the number the box ends with,
// the invoices the load grid lists and the boxes shown, their texts last.
QString todos(const Estacao& e) {
    plat::DialogosRoteirizados caixas;
    despacho::frmMovVQSepNf tela;
    tela.show();
    tela.txtCodigoEmpresa->setText(e.transportadora);
    if (!tela.ChecaTransportadora(core::kModoVerifica))
        throw std::runtime_error("the carrier was refused");
    tela.cmdConsultar->click();
    const int candidatas = tela.grdconsulta->Rows() - 1;
    int adicoes = 0;
    plat::observaInstrucoes([&](const QString& sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO INFOSEPARANF")))
            e.passo(++adicoes);
    });
    tela.cmdTodos->click();
    plat::observaInstrucoes({});
    QStringList listadas;
    for (int r = 1; r < tela.grdconsultaT->Rows(); ++r)
        if (!tela.grdconsultaT->TextMatrix(r, 2).isEmpty())
            listadas << tela.grdconsultaT->TextMatrix(r, 2);
    return QStringLiteral("carga=%1 candidatas=%2 adicoes=%3 listadas=%4 caixas=%5 %6")
        .arg(tela.txtNroCarga->text())
        .arg(candidatas)
        .arg(adicoes)
        .arg(listadas.join(QLatin1Char(',')))
        .arg(caixas.mensagens.size())
        .arg(caixas.textos().join(QLatin1Char('/')));
}

// The changed NF-e copy of --anexos invoices registered as their
// attachments (`RegistraAnexoAlteracao`), one after the other, as the carrier
// change registers them. The last line gives how many rows it inserted.
QString anexos(const Estacao& e) {
    plat::DialogosRoteirizados caixas;
    // Every insert is held a moment before it runs, as a busy machine now
    // and then holds it: a registration whose check ran apart from its
    // insert then lets the other station check the same attachment between
    // them, every time rather than now and then.
    plat::observaInstrucoes([](const QString& sql) {
        if (sql.startsWith(QLatin1String("INSERT")))
            QThread::msleep(2);
    });
    int inseridos = 0;
    for (int i = 1; i <= e.anexos; ++i)
        if (despacho::RegistraAnexoAlteracao(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
                                             QStringLiteral("/nfe/%1-trannfe.xml").arg(i)))
            ++inseridos;
    return QStringLiteral("inseridos=%1 caixas=%2").arg(inseridos).arg(caixas.mensagens.size());
}

// The program's own message boxes, each answered with its default button once
// it is the active window, as a clerk answers it on a display. Once it has
// closed, the window below it is activated again, as a window manager does
// (the offscreen platform has none), so the main window's activation steps
// run where they run on a display. Their texts, one line each.
class CaixasReais {
public:
    CaixasReais() {
        relogio_.setInterval(10);
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible() || QApplication::activeWindow() != caixa || caixa == respondida_)
                return;
            respondida_ = caixa;
            textos << caixa->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
            QPointer<QWidget> abaixo = caixa->parentWidget() ? caixa->parentWidget()->window() : nullptr;
            if (QAbstractButton* b = caixa->defaultButton())
                b->click();
            else
                caixa->close();
            if (abaixo)
                abaixo->activateWindow();
        });
        relogio_.start();
    }
    QStringList textos;

private:
    QTimer relogio_;
    QPointer<QMessageBox> respondida_;
};

// Menu 2.8.1 through the program's main window, as on a display: the window
// (closed, it goes away with its screens, as the program's does), the screen
// opened on the first --pasta as the clerk's remembered folder; step 1 once
// both stand, and "&Processar" pressed when the test goes on (it takes the
// database meanwhile). The last line gives what is left of the window and
// the screen, the files left in the folder, and the boxes, their texts last.
QString importacao(const Estacao& e) {
    core::registraTelas();
    frete::registraTelas();
    const QString pasta = e.pastas.value(0);
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, pasta);
    CaixasReais caixas;
    QPointer<core::mdiMain> principal = new core::mdiMain(true);
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->resize(1200, 900);
    principal->show();
    principal->activateWindow();
    const QDeadlineTimer prazo(30000);
    while (!principal->isActiveWindow() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QPointer<frete::frmMovVQFreteXML> tela = qobject_cast<frete::frmMovVQFreteXML*>(principal->AbreTela(QStringLiteral("mnuMovVQFreteXML")));
    if (!principal->isActiveWindow() || !tela || tela->File1->count() == 0)
        throw std::runtime_error("the screen did not open on the folder");
    QCoreApplication::processEvents();
    e.passo(1);
    tela->cmdProcessar->click();
    const QString resumo = QStringLiteral("principal=%1 tela=%2 restantes=%3 ocorrencias=%4 caixas=%5 %6")
                               .arg(principal ? 1 : 0)
                               .arg(tela ? 1 : 0)
                               .arg(frete::arquivosCTe(pasta).size())
                               .arg(tela ? tela->lstOcorrencias->count() : -1)
                               .arg(caixas.textos.size())
                               .arg(caixas.textos.join(QLatin1Char('/')));
    delete principal;
    return resumo;
}

// Another station holding the database's write lock: its write transaction
// begun (an insert, never committed), step 1 once it holds it, and rolled
// back when the test goes on.
QString trava(const Estacao& e) {
    plat::Database& b = core::gBancoDados();
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('TRAVA', 'x')"));
    e.passo(1);
    e.aguarda();
    b.rollback();
    return QStringLiteral("solta");
}

struct Cenario {
    const char* nome;
    std::function<QString(const Estacao&)> executa;
};

const Cenario kCenarios[] = {
    {"separacao", separacao},
    {"cte", cte},
    {"todos", todos},
    {"anexos", anexos},
    {"importacao", importacao},
    {"trava", trava},
};

int uso() {
    std::fprintf(stderr, "uso: expedicao-estacao CENARIO ARQUIVO [--espera MS] [--matricula USUARIO] [--pausa N] [--pasta PASTA]...\n"
                         "                         [--transportadora CODIGO] [--anexos N]\n"
                         "cenarios:");
    for (const Cenario& c : kCenarios)
        std::fprintf(stderr, " %s", c.nome);
    std::fprintf(stderr, "\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    // The screens run on no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return uso();
    const Cenario* cenario = nullptr;
    for (const Cenario& c : kCenarios)
        if (args[1] == QLatin1String(c.nome))
            cenario = &c;
    if (!cenario)
        return uso();

    Estacao estacao;
    int esperaMs = 5000;
    QString matricula = QStringLiteral("SEPARADOR");
    for (int i = 3; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--espera"))
            esperaMs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--matricula"))
            matricula = args[i + 1];
        else if (args[i] == QLatin1String("--pausa"))
            estacao.pausa = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--pasta"))
            estacao.pastas << args[i + 1];
        else if (args[i] == QLatin1String("--transportadora"))
            estacao.transportadora = args[i + 1];
        else if (args[i] == QLatin1String("--anexos"))
            estacao.anexos = args[i + 1].toInt();
        else
            return uso();
    }

    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = matricula.leftJustified(15, QLatin1Char(' '), true);
    core::gCodigoEmpresa = QStringLiteral("01");
    core::gStringConexao = db::stringConexaoSqlite(args[2], esperaMs);
    try {
        core::gBancoDados().open(core::gStringConexao);
        estacao.escreve(QStringLiteral("pronto"));
        estacao.aguarda();
        const QString resumo = cenario->executa(estacao);
        core::gBancoDados().close();
        estacao.escreve(QStringLiteral("fim ok ") + resumo);
        return 0;
    } catch (const plat::Erro& e) {
        if (e.numero == plat::ErroRegistroBloqueado) {
            estacao.escreve(QStringLiteral("fim bloqueado"));
            return 2;
        }
        estacao.escreve(QStringLiteral("fim erro %1 %2").arg(e.numero).arg(e.descricao));
    } catch (const std::exception& e) {
        estacao.escreve(QStringLiteral("fim erro ") + QString::fromUtf8(e.what()));
    }
    return 1;
}
