#pragma once
// A query screen's fill, from Consultar to the shown grid, against its
// statements read by the plain ODBC loop (OdbcPiso) on a connection of its
// own: pair after pair with the order rotated (Pares), a new screen made
// (unmeasured) before each measure. The floor runs outside our code.

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "core/servicos/Sessao.h"
#include "platform/Sistema.h"

#include "OdbcPiso.h"
#include "Pares.h"

#include <cstdio>
#include <functional>
#include <memory>

// Before the application starts: the offscreen platform unless another is
// asked for, freed memory kept for the next read (as the program does), the
// embedded dialect and the administrator.
inline void preparaMedida() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::guardaMemoriaLiberada();
    core::gServidorSQL = QStringLiteral("SQLITE");
    core::gMatricula = QStringLiteral("ADMIN").leftJustified(15);
}

template <class Tela>
Pares medeTela(const char* nome, const QString& conexao, const QString& pragma, int pares,
               const std::function<QStringList(Tela&)>& instrucoes, const std::function<void(Tela&)>& prepara = {}) {
    std::unique_ptr<Tela> tela;
    const auto novaTela = [&] {
        tela.reset();
        tela = std::make_unique<Tela>();
        tela->show();
        if (prepara)
            prepara(*tela);
        QApplication::processEvents();
    };
    int linhas = 0;
    const auto consulta = [&] {
        tela->cmdConsultar->click();
        QApplication::processEvents();
        linhas = tela->grdconsulta->Rows();
    };
    OdbcPiso piso(conexao);
    if (!pragma.isEmpty())
        piso.executa(pragma);
    // A first fill, unmeasured; then the statements it ran.
    novaTela();
    consulta();
    const QStringList sqls = instrucoes(*tela);
    const Pares p = mede(
        pares,
        [&] {
            for (const QString& s : sqls)
                piso.le(s);
        },
        consulta, novaTela);
    tela.reset();
    std::printf("%s: %d grid rows, fill %.1f ms, plain ODBC loop %.1f ms\n", nome, linhas, Pares::mediana(p.nosso) * 1e3,
                Pares::mediana(p.piso) * 1e3);
    return p;
}
