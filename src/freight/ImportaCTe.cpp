#include "freight/ImportaCTe.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "freight/CompromissoPagar.h"
#include "freight/GravaFrete.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace frete {

namespace {

const QString kCopiado = QStringLiteral(" - Copiado para ");

// A file the batch cannot open or move: the standard error box, and the
// file stays where it is.
void erroArquivo(int numero, const QString& descricao, const QString& caminho) {
    core::MostraErro(numero, descricao + QStringLiteral(": ") + caminho, QStringLiteral("expedicao"), QString());
}

// A database error the batch meets itself: a lock is told, "no current
// record" is nothing, any other error is shown.
void mostraErroBanco(const plat::Erro& e) {
    if (e.numero == plat::ErroRegistroBloqueado)
        core::MostraRegistroBloqueado();
    else if (e.numero != plat::ErroSemRegistroCorrente)
        core::MostraErro(e, QString());
}

// The batch's result folders, made when missing. When one cannot be made (a
// file holds its name, the folder is read-only) the clerk is told once and
// the folders made here are taken away again: no file is taken without a
// folder to file it in.
bool criaPastas(const QStringList& pastas) {
    QStringList feitas;
    for (const QString& p : pastas) {
        if (QFileInfo(p).isDir())
            continue;
        if (!QDir().mkpath(p)) {
            plat::MsgBox(QStringLiteral("Não foi possível criar a pasta ") + p + QStringLiteral(". Nenhum arquivo foi processado"),
                         plat::vbExclamation);
            for (const QString& f : feitas)
                QDir().rmdir(f);
            return false;
        }
        feitas << p;
    }
    return true;
}

// What became of a CT-e's write.
enum class Gravacao {
    Gravada,
    Recusada, // nothing of it stored: the file goes to "erro"
    Adiada,   // another station kept the database past the busy wait:
              // nothing stored, and the file stays for the next batch
};

// The freight rows of an accepted CT-e and, when asked, its title, in one
// transaction: a title the database refuses takes the freight rows back with
// it, so that a later import of the file makes both. The title's lines are
// kept in `linhasTitulo` until the rows are committed. The transaction
// takes the write lock when it begins, so the check for invoices already
// imported and the inserts are one step for every station: a CT-e is never
// stored twice.
Gravacao gravaCTe(plat::Database& banco, const LoteCTe& lote, const RegistroCTe& r, const QString& texto, const QString& caminho,
                  const QDateTime& processamento, bool* titulo, QStringList* linhasTitulo) {
    try {
        plat::Transacao transacao(banco);
        try {
            if (!GravaFreteNotas(banco, r, caminho, processamento, lote.log))
                return Gravacao::Recusada;
            if (lote.geraTitulo)
                *titulo = GeraCompromissoPagar(banco, texto, r, caminho, processamento,
                                               [linhasTitulo](const QString& l) { *linhasTitulo << l; });
        } catch (const plat::Erro&) {
            return Gravacao::Recusada; // shown where it happened
        }
        transacao.commit();
        return Gravacao::Gravada;
    } catch (const plat::Erro& e) {
        // Only its begin or its commit gets here: the lock not had in time.
        mostraErroBanco(e);
        return e.numero == plat::ErroRegistroBloqueado ? Gravacao::Adiada : Gravacao::Recusada;
    }
}

// A file that vanished from the folder after the batch listed it, and now
// lies in one of the folder's result folders: another station's batch took
// it.
bool levadoPorOutroLote(const QString& pasta, const QString& nome) {
    const QDir d(pasta);
    for (const QString& p : d.entryList({QStringLiteral("ok*"), QStringLiteral("erro*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(d.filePath(p) + QLatin1Char('/') + nome))
            return true;
    return false;
}

class Cronometro {
public:
    explicit Cronometro(double& soma) : soma_(soma) { t_.start(); }
    ~Cronometro() { soma_ += double(t_.nsecsElapsed()) / 1e6; }

private:
    double& soma_;
    QElapsedTimer t_;
};

} // namespace

QStringList arquivosCTe(const QString& pasta) {
    QDir d(pasta);
    d.setNameFilters({QStringLiteral("*.xml")}); // any letter case
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name);
    return d.entryList();
}

QString pastaResultado(const QString& pasta, const QString& tipo, const QDateTime& hora) {
    QString base = pasta;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base == QLatin1String("/"))
        base.clear();
    return base + QLatin1Char('/') + tipo + hora.toString(QStringLiteral("yyyyMMddHHmm"));
}

TemposLote ImportaPastaCTe(const LoteCTe& lote) { return ImportaPastaCTe(core::gBancoDados(), lote); }

TemposLote ImportaPastaCTe(plat::Database& banco, const LoteCTe& lote) {
    TemposLote tempos;
    const auto registra = [&](const QString& linha) {
        if (lote.log)
            lote.log(linha);
    };
    const QString pastaOk = pastaResultado(lote.pasta, QStringLiteral("ok"), lote.hora);
    const QString pastaErro = pastaResultado(lote.pasta, QStringLiteral("erro"), lote.hora);
    if (!criaPastas({pastaOk, pastaErro}))
        return tempos;

    std::unique_ptr<ConsultaCTeBanco> consultaBanco;
    ConsultaCTe* consulta = lote.consulta;
    if (!consulta) {
        consultaBanco = std::make_unique<ConsultaCTeBanco>(banco);
        consulta = consultaBanco.get();
    }

    // The list is taken once: a file that cannot be moved is never taken
    // again, and the folder is not read again after every file.
    const QStringList arquivos = arquivosCTe(lote.pasta);
    for (const QString& entrada : arquivos) {
        if (lote.cedeVez)
            lote.cedeVez();
        const QString nome = entrada.toUpper();
        const QString caminho = QDir(lote.pasta).filePath(entrada);
        // Another station's batch on the same folder is importing the file
        // now, or has filed it already: it is that batch's file.
        const plat::ArquivoEmUso emUso(caminho);
        if (emUso.estado() == plat::ArquivoEmUso::OutroUsa ||
            (emUso.estado() == plat::ArquivoEmUso::Ausente && levadoPorOutroLote(lote.pasta, nome)))
            continue;
        ++tempos.arquivos;
        const auto move = [&](const QString& destino) {
            Cronometro c(tempos.movimento);
            const QString alvo = destino + QLatin1Char('/') + nome;
            if (QFileInfo::exists(alvo)) {
                erroArquivo(58, QStringLiteral("Arquivo já existe"), alvo);
                return;
            }
            if (!QFile::rename(caminho, alvo)) {
                erroArquivo(75, QStringLiteral("Erro de acesso ao caminho/arquivo"), caminho);
                return;
            }
            ++(destino == pastaOk ? tempos.ok : tempos.erro);
        };
        try {
            QByteArray bytes;
            {
                Cronometro c(tempos.leitura);
                QFile f(caminho);
                if (!f.open(QIODevice::ReadOnly)) {
                    erroArquivo(f.exists() ? 75 : 53,
                                f.exists() ? QStringLiteral("Erro de acesso ao caminho/arquivo") : QStringLiteral("Arquivo não encontrado"),
                                caminho);
                    continue;
                }
                bytes = f.readAll();
                if (f.error() != QFileDevice::NoError) {
                    erroArquivo(75, QStringLiteral("Erro de acesso ao caminho/arquivo"), caminho);
                    continue;
                }
            }
            std::unique_ptr<LeitorCTe> leitor;
            {
                Cronometro c(tempos.leitura);
                if (!bytes.isEmpty())
                    leitor = std::make_unique<LeitorCTe>(bytes, *consulta, lote.log, pastaErro);
            }
            if (!leitor) {
                registra(QStringLiteral("Erro no arquivo: ") + nome + QStringLiteral(" Formato Inválido - Copiado para ") + pastaErro);
                move(pastaErro);
                continue;
            }
            const QDateTime processamento = core::ObtemDataHoraServidor();
            registra(QStringLiteral("Processando arquivo: ") + nome);
            if (!leitor->possuiCTe()) {
                registra(QStringLiteral("Erro:") + QStringLiteral(" Formato Inválido - Não possui informações de CT-e") + kCopiado + pastaErro);
                move(pastaErro);
                continue;
            }
            // The file goes where its first CT-e sends it; the rows name it
            // as it was read.
            QString destino;
            bool ultimoFalhou = false;
            bool adiado = false;
            RegistroCTe r;
            for (;;) {
                bool ha = false;
                {
                    Cronometro c(tempos.analise);
                    ha = leitor->proximo(r);
                }
                if (!ha)
                    break;
                const QString nota = r.notaPrincipal();
                if (!r.aceito()) {
                    registra(QStringLiteral("Erro:") + QStringLiteral(" Conhecimento de frete para a NF-e: ") + nota +
                             QStringLiteral(" não será considerado") + kCopiado + pastaErro);
                    ultimoFalhou = true;
                    if (destino.isEmpty())
                        destino = pastaErro;
                    continue;
                }
                Cronometro c(tempos.gravacao);
                bool titulo = false;
                QStringList linhasTitulo;
                const Gravacao g = gravaCTe(banco, lote, r, leitor->texto(), caminho, processamento, &titulo, &linhasTitulo);
                if (g == Gravacao::Adiada) {
                    // Its next CT-e would wait as long again.
                    adiado = true;
                    break;
                }
                if (g == Gravacao::Recusada) {
                    registra(QStringLiteral("Erro na gravação do Conhecimento de frete para a NF-e: ") + nota +
                             QStringLiteral(" não será considerado") + kCopiado + pastaErro);
                    ultimoFalhou = true;
                    if (destino.isEmpty())
                        destino = pastaErro;
                    continue;
                }
                ultimoFalhou = false;
                if (destino.isEmpty())
                    destino = pastaOk;
                registra(QStringLiteral("Conhecimento de frete para a NF-e: ") + nota + QStringLiteral(" incluído com sucesso"));
                for (const QString& l : linhasTitulo)
                    registra(l);
                if (lote.geraTitulo) {
                    if (titulo)
                        registra(QStringLiteral("Compromisso no Contas a Pagar para a NF-e: ") + nota + QStringLiteral(" incluído com sucesso"));
                    else
                        registra(QStringLiteral("Erro na criação do Compromisso no Contas a Pagar para a NF-e: ") + nota +
                                 QStringLiteral(" não será considerado"));
                }
            }
            if (adiado)
                continue;
            // Moved once, after its last CT-e.
            move(destino);
            if (!ultimoFalhou)
                registra(QStringLiteral("Arquivo processado com sucesso: ") + nome);
        } catch (const plat::Erro& e) {
            mostraErroBanco(e);
        } catch (const std::exception& e) {
            core::MostraErro(e, QString());
        }
    }
    registra(QStringLiteral("Fim de processamento"));
    return tempos;
}

} // namespace frete
