#include "freight/ImportaCTe.h"

#include "core/Globais.h"
#include "core/MostraErro.h"
#include "core/Sql.h"
#include "core/Texto.h"
#include "freight/CompromissoPagar.h"
#include "freight/GravaFrete.h"
#include "platform/Database.h"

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
    for (const QString& p : {pastaOk, pastaErro})
        if (!core::ExisteCaminho(p))
            QDir().mkpath(p);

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
        ++tempos.arquivos;
        const QString nome = entrada.toUpper();
        const QString caminho = QDir(lote.pasta).filePath(entrada);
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
            // An empty text and one that is not valid in its own encoding
            // hold nothing to read.
            if (!leitor || !leitor->legivel()) {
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
            // The rows name the file where it ends: a stored CT-e sends it
            // to "ok".
            const QString guardado = pastaOk + QLatin1Char('/') + nome;
            bool algumGravado = false;
            bool ultimoFalhou = false;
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
                    continue;
                }
                Cronometro c(tempos.gravacao);
                if (!GravaFreteNotas(banco, r, guardado, processamento, lote.log)) {
                    registra(QStringLiteral("Erro na gravação do Conhecimento de frete para a NF-e: ") + nota +
                             QStringLiteral(" não será considerado") + kCopiado + pastaErro);
                    ultimoFalhou = true;
                    continue;
                }
                algumGravado = true;
                ultimoFalhou = false;
                registra(QStringLiteral("Conhecimento de frete para a NF-e: ") + nota + QStringLiteral(" incluído com sucesso"));
                if (lote.geraTitulo) {
                    if (GeraCompromissoPagar(banco, leitor->texto(), r, guardado, processamento, lote.log))
                        registra(QStringLiteral("Compromisso no Contas a Pagar para a NF-e: ") + nota + QStringLiteral(" incluído com sucesso"));
                    else
                        registra(QStringLiteral("Erro na criação do Compromisso no Contas a Pagar para a NF-e: ") + nota +
                                 QStringLiteral(" não será considerado"));
                }
            }
            // Moved once, after its last CT-e.
            move(algumGravado ? pastaOk : pastaErro);
            if (!ultimoFalhou)
                registra(QStringLiteral("Arquivo processado com sucesso: ") + nome);
        } catch (const plat::Erro& e) {
            if (e.numero == plat::ErroRegistroBloqueado)
                core::MostraRegistroBloqueado();
            else if (e.numero != plat::ErroSemRegistroCorrente)
                core::MostraErro(e, QString());
        } catch (const std::exception& e) {
            core::MostraErro(e, QString());
        }
    }
    registra(QStringLiteral("Fim de processamento"));
    return tempos;
}

} // namespace frete
