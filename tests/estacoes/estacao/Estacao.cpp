// One station of the program for the tests of several stations on one
// database file: its own process with the program's connection (the embedded
// engine through the connect string the demo writes, its busy timeout
// included), running one write path as the clerk's action runs it. The tests
// start it, several at once, and talk to it through its standard input and
// output:
//
//   expedicao-estacao SCENARIO FILE [--espera MS] [--matricula USER] [--pausa N] [--pasta DIR]...
//
// It opens FILE, writes "pronto" and waits for a line on its input, so that
// stations started together begin together. The scenario writes "passo N" as
// its writes go (with --pausa N it then waits for another line: a test kills
// it there, part-way through a transaction) and the station ends with one
// line: "fim ok ..." (exit 0), "fim bloqueado" when another station kept the
// lock past the busy wait and the screen would show its lock message (exit
// 2), or "fim erro ..." (exit 1).
//
// A further write path is one more function and one more row of kCenarios.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "freight/ImportaCTe.h"
#include "picking/CalculoSeparacao.h"
#include "picking/FiltrosSeparacao.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

struct Estacao {
    int pausa = -1;
    QStringList pastas;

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

struct Cenario {
    const char* nome;
    std::function<QString(const Estacao&)> executa;
};

const Cenario kCenarios[] = {
    {"separacao", separacao},
    {"cte", cte},
};

int uso() {
    std::fprintf(stderr, "uso: expedicao-estacao CENARIO ARQUIVO [--espera MS] [--matricula USUARIO] [--pausa N] [--pasta PASTA]...\n"
                         "cenarios:");
    for (const Cenario& c : kCenarios)
        std::fprintf(stderr, " %s", c.nome);
    std::fprintf(stderr, "\n");
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
