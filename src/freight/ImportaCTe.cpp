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
#include <optional>
#include <utility>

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
    Recusada,     // nothing of it stored: the file goes to "erro"
    Adiada,       // nothing of the file stored, and it stays for the next batch
    Bloqueada,    // the same, because another station kept the database past
                  // the busy wait
    Interrompida, // a fatal error box was shown: nothing of the file stored,
                  // and the batch ends
};

// The writes of one file's CT-e. Where the server marks points inside a
// transaction, the file's CT-e share one transaction, each from a point of
// its own: a CT-e the database refuses takes back only its own rows, while a
// lock past the busy wait or a failure of the database takes back the whole
// file, which stays in the folder as it came. A file left half stored would
// have its first CT-e refused as already imported by the next batch, and be
// filed in "erro" with every CT-e of it stored. Elsewhere each CT-e is a
// transaction of its own: those servers wait for a row's lock as they write
// it, never at a transaction's begin, so no file is postponed part-way.
// The transaction takes the write lock when it begins, so the check for
// invoices already imported and the inserts are one step for every station:
// a CT-e is never stored twice.
class GravacaoArquivo {
public:
    explicit GravacaoArquivo(plat::Database& banco) : banco_(banco), dialeto_(core::dialeto()) {}

    // Before a CT-e's rows: the transaction begins (the lock is waited for
    // here) or, when it holds stored CT-e already, a point is marked.
    void iniciaCTe() {
        if (!transacao_)
            transacao_.emplace(banco_);
        else if (guardada_) {
            ponto(dialeto_.marcaPonto);
            emPonto_ = true;
        }
    }
    // The CT-e's rows stand: committed, or kept for the file's commit.
    void confirmaCTe() {
        if (!dialeto_.marcaPonto) {
            fecha(true);
            return;
        }
        soltaPonto();
        guardada_ = true;
    }
    // The CT-e's rows taken back, and only them.
    void desfazCTe() {
        if (!emPonto_) {
            if (!guardada_)
                fecha(false);
            return;
        }
        ponto(dialeto_.voltaPonto);
        soltaPonto();
    }
    // After the file's last CT-e.
    void confirmaArquivo() { fecha(true); }
    void desfazArquivo() { fecha(false); }
    // The transaction holds CT-e stored but not committed yet.
    bool guardada() const { return guardada_; }

private:
    void ponto(const char* padrao) { banco_.execute(QString::fromLatin1(padrao).arg(QStringLiteral("cte"))); }
    void soltaPonto() {
        if (emPonto_ && dialeto_.liberaPonto)
            ponto(dialeto_.liberaPonto);
        emPonto_ = false;
    }
    // A commit refused leaves `guardada_` telling that CT-e were lost.
    void fecha(bool confirma) {
        emPonto_ = false;
        if (transacao_ && confirma) {
            try {
                transacao_->commit();
            } catch (...) {
                transacao_.reset();
                throw;
            }
        }
        transacao_.reset();
        guardada_ = false;
    }

    plat::Database& banco_;
    const core::Dialeto& dialeto_;
    std::optional<plat::Transacao> transacao_;
    bool guardada_ = false;
    bool emPonto_ = false;
};

// A statement of the file's transaction (its begin, a point, a commit) the
// database refused for a reason other than a failure of its own. The file's
// transaction is taken back: a lock, or an error once CT-e of the file were
// waiting for the commit, leaves the file for the next batch; any other
// error refuses the CT-e.
Gravacao recusaTransacao(GravacaoArquivo& arquivo, const plat::Erro& e) {
    const bool guardada = arquivo.guardada();
    arquivo.desfazArquivo();
    mostraErroBanco(e);
    if (e.numero == plat::ErroRegistroBloqueado)
        return Gravacao::Bloqueada;
    return guardada ? Gravacao::Adiada : Gravacao::Recusada;
}

// The freight rows of an accepted CT-e and, when asked, its title, together:
// a title the database refuses takes the freight rows back with it, so that
// a later import of the file makes both. The title's lines are kept in
// `linhasTitulo` until the rows stand. A failure of the database itself is
// thrown on. Once a fatal error box was shown on the way, the whole file is
// taken back, before any of it is committed.
Gravacao gravaCTe(GravacaoArquivo& arquivo, plat::Database& banco, const LoteCTe& lote, const core::VigiaErroFatal& fatal,
                  const RegistroCTe& r, const QString& texto, const QString& caminho, const QDateTime& processamento,
                  const RegistroLog& log, bool* titulo, QStringList* linhasTitulo) {
    try {
        arquivo.iniciaCTe();
        bool gravada = false;
        try {
            gravada = GravaFreteNotas(banco, r, caminho, processamento, log);
            if (gravada && lote.geraTitulo)
                *titulo = GeraCompromissoPagar(banco, texto, r, caminho, processamento,
                                               [linhasTitulo](const QString& l) { *linhasTitulo << l; });
        } catch (const plat::Erro& e) {
            if (plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
                throw;
            gravada = false; // the error was shown where it happened
        }
        if (fatal.houve()) {
            arquivo.desfazArquivo();
            return Gravacao::Interrompida;
        }
        if (!gravada) {
            arquivo.desfazCTe();
            return Gravacao::Recusada;
        }
        arquivo.confirmaCTe();
        return Gravacao::Gravada;
    } catch (const plat::Erro& e) {
        if (plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
            throw;
        return recusaTransacao(arquivo, e);
    }
}

// The line of a batch that stops before its last file, before the end's.
void registraInterrupcao(const LoteCTe& lote, const QString& motivo) {
    if (lote.log)
        lote.log(QStringLiteral("Processamento interrompido") + motivo + QStringLiteral(" - Arquivos não processados permanecem em ") +
                 lote.pasta);
}

// A write or a lookup the database itself refused ends the batch: one box
// says why, and the files not stored yet stay in the folder for the next
// batch.
void interrompeLote(plat::FalhaBanco falha, const LoteCTe& lote) {
    QString motivo = QStringLiteral("Impossível gravar dados, ");
    switch (falha) {
    case plat::FalhaBanco::Cheia: motivo += QStringLiteral("o banco de dados ou o disco está cheio"); break;
    case plat::FalhaBanco::EntradaSaida: motivo += QStringLiteral("erro de leitura ou gravação no disco do banco de dados"); break;
    case plat::FalhaBanco::SomenteLeitura: motivo += QStringLiteral("o banco de dados só permite leitura"); break;
    case plat::FalhaBanco::Danificada: motivo += QStringLiteral("o arquivo do banco de dados está danificado"); break;
    case plat::FalhaBanco::Inacessivel:
    case plat::FalhaBanco::Nenhuma: motivo += QStringLiteral("não foi possível abrir o arquivo do banco de dados"); break;
    }
    plat::MsgBox(motivo, plat::vbExclamation);
    registraInterrupcao(lote, QStringLiteral(": ") + motivo);
}

// The line of a file another station's lock kept out of the batch: it
// stays in the folder for the next one.
QString deixadoPeloBloqueio(const QString& nome, const LoteCTe& lote) {
    return QStringLiteral("Erro no arquivo: ") + nome + QStringLiteral(" Registro está bloqueado por outro usuário - Permanece em ") +
           lote.pasta;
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
    // A fatal error box ends the program once the batch has returned: the
    // batch stops at its next step, as on a failure of the database, with
    // that box as its only one.
    const core::VigiaErroFatal fatal;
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
        if (fatal.houve()) {
            registraInterrupcao(lote, QString());
            break;
        }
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
            // The file's lines wait while CT-e of it wait for their commit: a
            // file taken back tells nothing of what it did not store.
            QStringList linhasArquivo;
            const RegistroLog registraArquivo = [&linhasArquivo](const QString& l) { linhasArquivo << l; };
            const auto contaLinhas = [&] {
                for (const QString& l : std::exchange(linhasArquivo, {}))
                    registra(l);
            };
            std::unique_ptr<LeitorCTe> leitor;
            {
                Cronometro c(tempos.leitura);
                if (!bytes.isEmpty())
                    leitor = std::make_unique<LeitorCTe>(bytes, *consulta, registraArquivo, pastaErro);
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
            // Why the file stays in the folder with nothing of it stored;
            // Gravada while it does not.
            Gravacao fica = Gravacao::Gravada;
            GravacaoArquivo arquivo(banco);
            RegistroCTe r;
            for (;;) {
                if (!arquivo.guardada())
                    contaLinhas();
                bool ha = false;
                {
                    Cronometro c(tempos.analise);
                    ha = leitor->proximo(r);
                }
                if (!ha)
                    break;
                const QString nota = r.notaPrincipal();
                if (!r.aceito()) {
                    registraArquivo(QStringLiteral("Erro:") + QStringLiteral(" Conhecimento de frete para a NF-e: ") + nota +
                                    QStringLiteral(" não será considerado") + kCopiado + pastaErro);
                    ultimoFalhou = true;
                    if (destino.isEmpty())
                        destino = pastaErro;
                    continue;
                }
                Cronometro c(tempos.gravacao);
                bool titulo = false;
                QStringList linhasTitulo;
                const Gravacao g = gravaCTe(arquivo, banco, lote, fatal, r, leitor->texto(), caminho, processamento, registraArquivo,
                                            &titulo, &linhasTitulo);
                if (g == Gravacao::Adiada || g == Gravacao::Bloqueada || g == Gravacao::Interrompida) {
                    // The file stays whole: its next CT-e would wait as long
                    // again, or the batch ends.
                    fica = g;
                    break;
                }
                if (g == Gravacao::Recusada) {
                    registraArquivo(QStringLiteral("Erro na gravação do Conhecimento de frete para a NF-e: ") + nota +
                                    QStringLiteral(" não será considerado") + kCopiado + pastaErro);
                    ultimoFalhou = true;
                    if (destino.isEmpty())
                        destino = pastaErro;
                    continue;
                }
                ultimoFalhou = false;
                if (destino.isEmpty())
                    destino = pastaOk;
                registraArquivo(QStringLiteral("Conhecimento de frete para a NF-e: ") + nota + QStringLiteral(" incluído com sucesso"));
                for (const QString& l : linhasTitulo)
                    registraArquivo(l);
                if (lote.geraTitulo) {
                    if (titulo)
                        registraArquivo(QStringLiteral("Compromisso no Contas a Pagar para a NF-e: ") + nota +
                                        QStringLiteral(" incluído com sucesso"));
                    else
                        registraArquivo(QStringLiteral("Erro na criação do Compromisso no Contas a Pagar para a NF-e: ") + nota +
                                        QStringLiteral(" não será considerado"));
                }
            }
            if (fica == Gravacao::Gravada && fatal.houve()) {
                arquivo.desfazArquivo();
                fica = Gravacao::Interrompida;
            }
            if (fica == Gravacao::Gravada) {
                try {
                    arquivo.confirmaArquivo();
                } catch (const plat::Erro& e) {
                    if (plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
                        throw;
                    if (const Gravacao g = recusaTransacao(arquivo, e); g != Gravacao::Recusada)
                        fica = g;
                }
            }
            if (fica == Gravacao::Interrompida) {
                registraInterrupcao(lote, QString());
                break;
            }
            if (fica == Gravacao::Bloqueada)
                registra(deixadoPeloBloqueio(nome, lote));
            if (fica != Gravacao::Gravada)
                continue;
            contaLinhas();
            // Moved once, after its last CT-e.
            move(destino);
            if (!ultimoFalhou)
                registra(QStringLiteral("Arquivo processado com sucesso: ") + nome);
        } catch (const plat::Erro& e) {
            if (const plat::FalhaBanco falha = plat::falhaDoBanco(e); falha != plat::FalhaBanco::Nenhuma) {
                interrompeLote(falha, lote);
                break;
            }
            // The file was not moved: a lock leaves it for the next batch.
            mostraErroBanco(e);
            if (e.numero == plat::ErroRegistroBloqueado)
                registra(deixadoPeloBloqueio(nome, lote));
        } catch (const std::exception& e) {
            core::MostraErro(e, QString());
        }
    }
    registra(QStringLiteral("Fim de processamento"));
    return tempos;
}

} // namespace frete
