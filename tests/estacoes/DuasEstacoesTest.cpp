// Several stations on one database file, each a process of its own with the
// program's connection (expedicao-estacao): what two clerks doing the same
// thing at once, or a station killed part-way, leave behind.

#include "core/Globais.h"
#include "core/Sql.h"
#include "db/Esquema.h"
#include "db/demo/Separacao.h"
#include "picking/FiltrosSeparacao.h"
#include "picking/SelecaoSeparacao.h"
#include "support/BancoTeste.h"
#include "support/QtGTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <sys/prctl.h>

#include <csignal>
#include <memory>

using namespace teste;

namespace {

// Long enough for a station that waits for another's lock on a loaded
// machine; a station that takes longer has hung.
constexpr int kLimiteMs = 90000;

// One station: the process and the lines it wrote.
class Estacao {
public:
    Estacao(const QString& cenario, const QString& arquivo, const QStringList& opcoes = {}) {
        // A station outlives no test, not even one that failed.
        processo_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("expedicao-estacao")),
                        QStringList{cenario, arquivo} + opcoes);
    }
    ~Estacao() {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(kLimiteMs);
        }
    }

    // Waits until the station writes `linha` (its start). False when it
    // ended or the time ran out first.
    bool espera(const QString& linha) {
        const QDeadlineTimer prazo(kLimiteMs);
        for (;;) {
            const bool terminou = processo_.state() == QProcess::NotRunning;
            while (processo_.canReadLine() || (terminou && processo_.bytesAvailable() > 0)) {
                const QString l = QString::fromUtf8(processo_.readLine()).trimmed();
                linhas_ << l;
                if (l.startsWith(linha))
                    return true;
            }
            if (terminou || prazo.hasExpired())
                return false;
            processo_.waitForReadyRead(int(std::min<qint64>(prazo.remainingTime(), 1000)));
        }
    }
    void envia(const QString& linha) {
        processo_.write(linha.toUtf8() + '\n');
        processo_.waitForBytesWritten(kLimiteMs);
    }
    // Lets the station begin (or go on after its pause).
    void segue() { envia(QStringLiteral("segue")); }

    // The station's last line ("fim ..."), once it has ended.
    QString fim() {
        if (!espera(QStringLiteral("fim ")))
            return QStringLiteral("no end: ") + linhas_.join(QLatin1Char('/'));
        processo_.waitForFinished(kLimiteMs);
        return linhas_.last();
    }

    // kill -9, and waits until it is gone.
    void mata() {
        processo_.kill();
        processo_.waitForFinished(kLimiteMs);
    }

private:
    QProcess processo_;
    QStringList linhas_;
};

bool ok(const QString& fim) { return fim.startsWith(QStringLiteral("fim ok")); }

class DuasEstacoes : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The demo's picking at its own scale, and everything the clerk
        // sees selected: the stations' starting point.
        plat::Database& b = core::gBancoDados();
        core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
        core::gCodigoEmpresa = QStringLiteral("01");
        plat::Transacao t(b);
        db::geraDemoNucleo(b);
        db::geraDemoCadastros(b);
        db::geraDemoAcesso(b);
        db::geraSeparacao(b, db::EscalaSeparacao{});
        separacao::Caixas c = separacao::filtrosPadrao(QStringLiteral("R$"));
        ASSERT_FALSE(separacao::ValidaParametros(c, [](const QString&) { return true; }));
        const QString hoje = core::ObtemDataHoraServidor().toString(QStringLiteral("yyyyMMdd"));
        for (plat::Recordset rs = b.openRecordset(separacao::sqlCandidatos(c)); !rs.eof(); rs.moveNext())
            b.execute(separacao::sqlSelecionaPedido(c,
                                                    {rs.text(QStringLiteral("CODIGOEMPRESA")), rs.text(QStringLiteral("CODIGOUNIDADE")),
                                                     rs.text(QStringLiteral("PEDIDO")), rs.text(QStringLiteral("END_ENTR_PEDIDO"))},
                                                    hoje, false));
        t.commit();
    }

    // Both pick tables, row by row in one order: a row written twice shows
    // twice.
    QStringList separacao() {
        QStringList r;
        for (const char* sql : {"SELECT 'I', EMPRESA, UNIDADE, COD_ITEM, QUANTIDADE, VOLUMES, MENSAGEM, '' FROM AuxVOrvVQPed",
                                "SELECT 'A', EMPRESA, UNIDADE, COD_ITEM, LOCALORIGEM, LOTE, QTD_LOCAL_LOTE, LOCALEXP FROM AuxVDOrvVQPed"})
            for (plat::Recordset rs = core::gBancoDados().openRecordset(QString::fromLatin1(sql) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7"));
                 !rs.eof(); rs.moveNext()) {
                QStringList campos;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    campos << rs.field(c).toString();
                r << campos.join(QLatin1Char('|'));
            }
        return r;
    }

    // The pick list computed by one station alone.
    QString sozinha(const QStringList& opcoes = {}) {
        Estacao e(QStringLiteral("separacao"), arquivo, opcoes);
        if (!e.espera(QStringLiteral("pronto")))
            return QStringLiteral("did not start");
        e.segue();
        return e.fim();
    }
};

TEST_F(DuasEstacoes, PickListByTwoStationsAtOnceIsThePickListOfOne) {
    ASSERT_TRUE(ok(sozinha()));
    const QStringList deUma = separacao();
    ASSERT_GT(deUma.size(), 100);

    // Both started, both ready, then both go: their computations overlap.
    Estacao a(QStringLiteral("separacao"), arquivo), b(QStringLiteral("separacao"), arquivo);
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    ASSERT_TRUE(b.espera(QStringLiteral("pronto")));
    a.segue();
    b.segue();
    const QString fimA = a.fim(), fimB = b.fim();
    EXPECT_TRUE(ok(fimA)) << fimA.toStdString();
    EXPECT_TRUE(ok(fimB)) << fimB.toStdString();
    EXPECT_EQ(separacao(), deUma);
}

TEST_F(DuasEstacoes, StationKeptWaitingPastTheBusyWaitChangesNothingAndSaysSo) {
    ASSERT_TRUE(ok(sozinha()));
    const QStringList antes = separacao();
    executa(QStringLiteral("DELETE FROM AUXORVVQPED WHERE rowid % 2 = 0"));

    // A holds the write lock, paused after its first item; B gives up after
    // its wait with the lock message and writes nothing.
    Estacao a(QStringLiteral("separacao"), arquivo, {QStringLiteral("--pausa"), QStringLiteral("1")});
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    a.segue();
    ASSERT_TRUE(a.espera(QStringLiteral("passo 1")));
    EXPECT_EQ(sozinha({QStringLiteral("--espera"), QStringLiteral("100")}), QStringLiteral("fim bloqueado"));
    EXPECT_EQ(separacao(), antes) << "A's rows are not visible before it commits";

    a.segue();
    const QString fimA = a.fim();
    EXPECT_TRUE(ok(fimA)) << fimA.toStdString();
    const QStringList depois = separacao();
    EXPECT_NE(depois, antes) << "A's pick list, of the smaller selection";
    ASSERT_TRUE(ok(sozinha()));
    EXPECT_EQ(separacao(), depois);
}

TEST_F(DuasEstacoes, PickListKilledPartWayLeavesWhatWasThereAndTheNextRunIsRight) {
    ASSERT_TRUE(ok(sozinha()));
    const QStringList certa = separacao();
    executa(QStringLiteral("DELETE FROM AuxVDOrvVQPed"));
    executa(QStringLiteral("DELETE FROM AuxVOrvVQPed"));

    Estacao a(QStringLiteral("separacao"), arquivo, {QStringLiteral("--pausa"), QStringLiteral("20")});
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    a.segue();
    ASSERT_TRUE(a.espera(QStringLiteral("passo 20")));
    a.mata();
    EXPECT_EQ(separacao(), QStringList()) << "nothing of the computation that was cut off";
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    ASSERT_TRUE(ok(sozinha()));
    EXPECT_EQ(separacao(), certa);
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

} // namespace
