/*
 * Runs a screen's database writes either as one transaction or as a series of statements committed
 * one by one. A locked row, refusals by related rows and other failures become messages, a result,
 * or the fatal error box.
 */
#include "core/servicos/Escritas.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QCoreApplication>

namespace core {

Escrita emTransacao(const std::function<void(plat::Database&)>& escreve) {
    plat::Database& b = gBancoDados();
    try {
        // When escreve throws, t leaves scope without commit, so none of its statements stay.
        plat::Transacao t(b);
        escreve(b);
        t.commit();
        return Escrita::Feita;
    } catch (const plat::Erro& e) {
        if (e.numero == plat::ErroRegistroBloqueado) {
            MostraRegistroBloqueado();
            return Escrita::Bloqueada;
        }
        MostraErroFatal(e);
    } catch (const std::exception& e) {
        MostraErroFatal(e);
    }
    return Escrita::Falhou;
}

bool executaLinhas(int total, const std::function<std::optional<QString>(int)>& comando, const ExecucaoLinhas& como) {
    for (int i = 0; i < total; ++i) {
        // Repaints between statements but not before the first one; user input is held back while
        // this runs.
        if (como.cede && i > 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const std::optional<QString> sql = comando(i);
        if (!sql)
            continue;
        try {
            // execute gives the number of rows touched. Only a run with semLinhas stops at a
            // statement that touched none, and that stop still reports success.
            if (gBancoDados().execute(*sql) == 0 && como.semLinhas && !como.semLinhas(i))
                return true;
        } catch (const plat::Erro& e) {
            const bool relacionados = e.numero == plat::ErroRegistrosRelacionados || e.numero == plat::ErroExclusaoRelacionados;
            if (relacionados && !como.relacionados.isEmpty()) {
                if (como.restauraPonteiro)
                    plat::restauraPonteiro();
                plat::MsgBox(como.relacionados, plat::vbExclamation);
                continue;
            }
            // TrataErroEscrita decides for every other error: true moves on to the next statement
            // and false stops the run.
            if (!TrataErroEscrita(e))
                return false;
        } catch (const std::exception& e) {
            MostraErroFatal(e);
            return false;
        }
    }
    return true;
}

bool executaLinhas(const QStringList& comandos, const ExecucaoLinhas& como) {
    return executaLinhas(int(comandos.size()), [&comandos](int i) -> std::optional<QString> { return comandos[i]; }, como);
}

} // namespace core
