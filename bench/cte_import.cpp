// The CT-e import of a folder of 3,000 generated files (1 to 5 invoices and
// 2 to 5 components each; some complementary, some refused, a few naming
// hundreds of invoices) on a real SQLite database holding their invoices:
//  - a plain parse: each file read and walked to its end with QXmlStreamReader;
//  - the reader alone over the same files, its lookups answered from memory;
//  - the whole batch with the title box unticked, then ticked;
//  - the unticked batch over the first 1,000 files, for the growth.
// Targets: the reader no slower than the plain parse; the unticked batch at
// most 50 times the parse; 3,000 files at most 3.3 times 1,000. For the
// growth both sizes run pair after pair, the order rotated, so that a change
// in the machine's load or caches falls on both, and the fastest run of
// each size counts: another program on the same core only ever adds time.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/CTe.h"
#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "freight/ImportaCTe.h"
#include "freight/LeitorCTe.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "Alvo.h"
#include "Pares.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Arquivo {
    QString nome;
    QByteArray bytes;
};

// The invoices of the base answered from memory.
class ConsultaMemoria : public frete::ConsultaCTe {
public:
    QHash<QString, std::pair<QString, QString>> unidades;
    QHash<QString, std::pair<QString, double>> notas;
    bool BuscaEmpresaUnidadeCNPJ(const QString& cnpj, QString& empresa, QString& unidade) override {
        const auto i = unidades.constFind(cnpj.trimmed());
        if (i == unidades.constEnd())
            return false;
        empresa = i->first;
        unidade = i->second;
        return true;
    }
    bool BuscaNotaFiscalCTe(const QString&, const QString&, frete::ReferenciaNF& ref) override {
        const auto i = notas.constFind(ref.chave.trimmed());
        if (i == notas.constEnd())
            return false;
        ref.tipoNota = QStringLiteral("S");
        ref.numNota = i->first;
        ref.valor = i->second;
        return true;
    }
    bool BuscaCTeComplementado(const QString&, const QString&, frete::ReferenciaNF& ref) override {
        ref.tipoNota = QStringLiteral("S");
        ref.numNota = QStringLiteral("0000000001");
        return true;
    }
};

double msDesde(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void escreve(const QString& pasta, const std::vector<Arquivo>& arquivos, size_t quantos) {
    QDir().mkpath(pasta);
    for (size_t i = 0; i < quantos && i < arquivos.size(); ++i) {
        QFile f(pasta + QLatin1Char('/') + arquivos[i].nome);
        f.open(QIODevice::WriteOnly);
        f.write(arquivos[i].bytes);
    }
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

double parse(const QString& pasta, const QStringList& nomes) {
    QElapsedTimer t;
    t.start();
    long long elementos = 0;
    for (const QString& n : nomes) {
        QXmlStreamReader x(le(pasta + QLatin1Char('/') + n));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement)
                ++elementos;
    }
    const double ms = msDesde(t);
    if (elementos == 0)
        std::printf("no element parsed\n");
    return ms;
}

double leitor(const QString& pasta, const QStringList& nomes, ConsultaMemoria& consulta) {
    QElapsedTimer t;
    t.start();
    long long aceitos = 0;
    for (const QString& n : nomes) {
        frete::LeitorCTe l(le(pasta + QLatin1Char('/') + n), consulta, {}, QStringLiteral("/erro"));
        frete::RegistroCTe r;
        while (l.proximo(r))
            aceitos += r.aceito() ? 1 : 0;
    }
    const double ms = msDesde(t);
    if (aceitos == 0)
        std::printf("no CT-e accepted\n");
    return ms;
}

void limpa(plat::Database& b) {
    for (const char* t : {"InfoDadosNFCTE", "InfoDadosDespNFCTE", "DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
        b.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

struct Lote {
    double ms;
    frete::TemposLote tempos;
    int linhas = 0; // freight and component rows written
};

Lote lote(const QString& pasta, const std::vector<Arquivo>& arquivos, size_t quantos, bool titulo, int rodada) {
    plat::Database& b = core::gBancoDados();
    limpa(b);
    const QString p = pasta + QStringLiteral("/lote%1").arg(rodada);
    escreve(p, arquivos, quantos);
    frete::LoteCTe l;
    l.pasta = p;
    l.geraTitulo = titulo;
    l.hora = QDateTime(QDate(2024, 7, 1), QTime(12, rodada % 60));
    // Each batch starts with every page of the log moved into the database
    // and pays for moving its own: without the checkpoints the emptying of
    // the tables, three times larger after a batch of 3,000, would be moved
    // by whichever batch comes next, and the batch's own last pages by the
    // one after it. RESTART keeps the log's file at its full size.
    b.openRecordset(QStringLiteral("PRAGMA wal_checkpoint(RESTART)"));
    QElapsedTimer t;
    t.start();
    frete::TemposLote tempos = frete::ImportaPastaCTe(l);
    {
        QElapsedTimer c;
        c.start();
        b.openRecordset(QStringLiteral("PRAGMA wal_checkpoint(RESTART)"));
        tempos.gravacao += msDesde(c);
    }
    const double ms = msDesde(t);
    plat::Recordset linhas = b.openRecordset(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM InfoDadosNFCTE) + (SELECT COUNT(*) FROM InfoDadosDespNFCTE)"));
    return {ms, tempos, linhas.field(0).toInt()};
}

void mostra(const char* nome, const Lote& l) {
    const auto& t = l.tempos;
    std::printf("%-28s %7.1f files/s  (%d files: %d ok, %d erro, %d rows; read %.0f ms, reader+lookups %.0f ms, database %.0f ms, "
                "move %.0f ms, total %.0f ms)\n",
                nome, t.arquivos * 1000.0 / l.ms, t.arquivos, t.ok, t.erro, l.linhas, t.leitura, t.analise, t.gravacao, t.movimento, l.ms);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    plat::Database& b = core::gBancoDados();
    // The write-ahead log: a CT-e's commit appends to the log instead of
    // rewriting a journal, each CT-e still atomic.
    b.open(db::stringConexaoSqlite(pasta.filePath(QStringLiteral("cte.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = QStringLiteral("BENCH          ");
    db::criaEsquema(b);

    // The base: two units, 9,500 invoices, the carriers and the title's parameters.
    const db::BaseCTe base = db::baseCTeSintetica(9500, 11);
    ConsultaMemoria memoria;
    {
        plat::Transacao t(b);
        const char* const unidades[] = {"MATRIZ", "FILIAL"};
        for (size_t u = 0; u < base.unidades.size(); ++u) {
            const QString cnpj = base.unidades[u].cnpj;
            b.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS, AEMPR_CGC) VALUES ('O', '9000%1', '01', '0%2')")
                          .arg(u + 1)
                          .arg(cnpj));
            b.execute(QStringLiteral("INSERT INTO VIEWEMPUNIDS VALUES ('01', '%1', 'x', 'x', 'O', '9000%2')").arg(QString::fromLatin1(unidades[u])).arg(u + 1));
            b.execute(QStringLiteral("INSERT INTO UNIDADE VALUES ('01', '%1', '%2')").arg(QString::fromLatin1(unidades[u]), cnpj));
            b.execute(QStringLiteral("INSERT INTO PARAMPAGIXML (CODIGOEMP, CODIGOUNIDADE, CodigoDocumento1, CodigoAplicacao1, CodigoCategoria1, "
                                     "CodigoDocumento2, CodigoAplicacao2, CodigoCategoria2) VALUES ('01', '%1', 'CTE', '4.1.05', '415', 'CTES', "
                                     "'4.1.06', '416')")
                          .arg(QString::fromLatin1(unidades[u])));
            memoria.unidades.insert(cnpj, {QStringLiteral("01"), QString::fromLatin1(unidades[u]).leftJustified(8)});
        }
        b.execute(QStringLiteral("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')"));
        b.execute(QStringLiteral("INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA', 'Moeda', 'R$   ')"));
        b.execute(QStringLiteral("INSERT INTO Empresa VALUES ('01', '00')"));
        for (size_t i = 0; i < base.transportadoras.size(); ++i)
            b.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_STATUS, AEMPR_CGC) VALUES ('T', '0000%1', '01', '0%2')")
                          .arg(i + 1)
                          .arg(base.transportadoras[i].cnpj));
        db::Sorteio s(5);
        for (size_t i = 0; i < base.notas.size(); ++i) {
            const auto& n = base.notas[i];
            const QString numero = QStringLiteral("%1").arg(10001 + int(i), 10, 10, QLatin1Char('0'));
            const double valor = s.faixa(1000, 900000) / 100.0;
            b.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_CHAVE_NFE, "
                                     "ANFCD_TOT_PRODUT) VALUES ('01', '%1', 'S', '%2', '%3', %4)")
                          .arg(QString::fromLatin1(unidades[size_t(n.unidade)]).leftJustified(8), numero, n.chave)
                          .arg(valor, 0, 'f', 2));
            memoria.notas.insert(n.chave, {numero, valor});
        }
        t.commit();
    }
    // No statistics: the program never gathers them, so the import's lookups
    // must find their indexes without them, as on the clerk's database.

    // The files: one CT-e each; every 25th refused (no authorisation block),
    // three naming 300 invoices.
    db::EscalaCTe escala;
    escala.ctes = 3000;
    escala.maxNotas = 5;
    escala.semente = 99;
    std::vector<db::CTeDemo> ctes = db::ctesDemo(base, escala);
    // One of the three in each thousand files, so that the first thousand
    // holds a third of the folder's work: the first authorised CT-e of its
    // own from the middle of the thousand on (a complementary one names
    // none).
    size_t grande = 500;
    for (size_t i = 0; i < ctes.size(); ++i) {
        if (i % 25 == 7)
            ctes[i].autorizado = false;
        if (i >= grande && ctes[i].autorizado && ctes[i].complementada.isEmpty()) {
            for (int k = 0; k < 300; ++k)
                ctes[i].notas << base.notas[size_t((int(i) + k * 7) % int(base.notas.size()))].chave;
            grande = (i / 1000 + 1) * 1000 + 500;
        }
    }
    std::vector<Arquivo> arquivos;
    for (size_t i = 0; i < ctes.size(); ++i)
        arquivos.push_back({QStringLiteral("CTE%1.XML").arg(i, 5, 10, QLatin1Char('0')), db::arquivoCTe({ctes[i]})});
    std::printf("%zu CT-e files generated\n", arquivos.size());

    const QString fixos = pasta.filePath(QStringLiteral("fixos"));
    escreve(fixos, arquivos, arquivos.size());
    const QStringList nomes = QDir(fixos).entryList(QDir::Files, QDir::Name);

    // Parse and reader alternately; the best of three each.
    double melhorParse = 1e18, melhorLeitor = 1e18;
    for (int r = 0; r < 3; ++r) {
        melhorParse = std::min(melhorParse, parse(fixos, nomes));
        melhorLeitor = std::min(melhorLeitor, leitor(fixos, nomes, memoria));
    }
    const double n = double(nomes.size());
    std::printf("%-28s %7.1f files/s\n", "plain parse", n * 1000.0 / melhorParse);
    std::printf("%-28s %7.1f files/s\n", "reader, lookups in memory", n * 1000.0 / melhorLeitor);

    // The ticked batch first: it also grows the database and its log to their
    // full size, which neither side of the growth then pays.
    const Lote comTitulo = lote(pasta.path(), arquivos, 3000, true, 30);

    // The two sizes on an emptied database, pair after pair with the order
    // rotated; the fastest of each size counts. Seven pairs: on a loaded
    // machine a third of the pairs' ratios stray by a quarter either way.
    constexpr int kPares = 7;
    Pares crescimento;
    Lote semTitulo{1e18, {}, 0}, mil{1e18, {}, 0};
    const auto umLote = [&](size_t quantos, int rodada) {
        const Lote l = lote(pasta.path(), arquivos, quantos, false, rodada);
        Lote& melhor = quantos == 1000 ? mil : semTitulo;
        if (l.ms < melhor.ms)
            melhor = l;
        (quantos == 1000 ? crescimento.piso : crescimento.nosso).push_back(l.ms);
    };
    for (int r = 0; r < kPares; ++r) {
        umLote(r % 2 == 0 ? 1000 : 3000, 10 + 2 * r);
        umLote(r % 2 == 0 ? 3000 : 1000, 11 + 2 * r);
    }
    mostra("batch, no title", semTitulo);
    mostra("batch, no title, 1,000", mil);
    mostra("batch, with title", comTitulo);
    std::printf("3,000 vs 1,000: fastest of %d each %.3f, median of the pairs' ratios %.3f (pairs:", kPares, semTitulo.ms / mil.ms,
                crescimento.razao());
    for (size_t i = 0; i < crescimento.piso.size(); ++i)
        std::printf(" %.2f", crescimento.nosso[i] / crescimento.piso[i]);
    std::printf(")\n");

    plat::Recordset j = b.openRecordset(QStringLiteral("PRAGMA journal_mode"));
    plat::Recordset sy = b.openRecordset(QStringLiteral("PRAGMA synchronous"));
    std::printf("journal_mode=%s synchronous=%s\n", qPrintable(j.field(0).toString()), qPrintable(sy.field(0).toString()));

    alvo("cte_read_vs_parse", melhorLeitor / melhorParse, 1);
    alvo("cte_import_vs_parse", semTitulo.ms / melhorParse, 50);
    alvo("cte_import_3000_vs_1000", semTitulo.ms / mil.ms, 3.3);
    return 0;
}
