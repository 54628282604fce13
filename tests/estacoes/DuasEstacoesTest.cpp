// Several stations on one database file, each a process of its own with the
// program's connection (expedicao-estacao): what two clerks doing the same
// thing at once, or a station killed part-way, leave behind.

#include "core/aplicacao/Registro.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/CTe.h"
#include "db/demo/Separacao.h"
#include "db/Esquema.h"
#include "dispatch/Carga.h"
#include "dispatch/Registro.h"
#include "dispatch/frmMovVQSepNf.h"
#include "freight/ImportaCTe.h"
#include "picking/FiltrosSeparacao.h"
#include "picking/SelecaoSeparacao.h"
#include "platform/Grade.h"
#include "platform/Observador.h"
#include "support/BancoTeste.h"
#include "support/JanelaPrincipal.h"
#include "support/QtGTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <sqlite3.h>
#include <sys/prctl.h>

#include <csignal>
#include <memory>
#include <utility>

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

// One station alone, from its start to its end: its last line.
QString sozinha(const QString& cenario, const QString& arquivo, const QStringList& opcoes = {}) {
    Estacao e(cenario, arquivo, opcoes);
    if (!e.espera(QStringLiteral("pronto")))
        return QStringLiteral("did not start");
    e.segue();
    return e.fim();
}

// Both started and ready, then both go at once, so that their work
// overlaps: their last lines.
std::pair<QString, QString> juntas(Estacao& a, Estacao& b) {
    if (!a.espera(QStringLiteral("pronto")) || !b.espera(QStringLiteral("pronto")))
        return {QStringLiteral("did not start"), QStringLiteral("did not start")};
    a.segue();
    b.segue();
    const QString fimA = a.fim();
    return {fimA, b.fim()};
}

// A value of a station's last line ("carga=0000000004 ..."), up to the
// next blank.
QString texto(const QString& fim, const QString& nome) {
    return QRegularExpression(QStringLiteral("\\b") + nome + QStringLiteral("=(\\S*)")).match(fim).captured(1);
}

// A count of a station's last line ("arquivos=12 ..."); -1 when missing.
int campo(const QString& fim, const QString& nome) {
    bool numero = false;
    const int n = texto(fim, nome).toInt(&numero);
    return numero ? n : -1;
}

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
    QString sozinha(const QStringList& opcoes = {}) { return ::sozinha(QStringLiteral("separacao"), arquivo, opcoes); }
};

TEST_F(DuasEstacoes, PickListByTwoStationsAtOnceIsThePickListOfOne) {
    ASSERT_TRUE(ok(sozinha()));
    const QStringList deUma = separacao();
    ASSERT_GT(deUma.size(), 100);

    Estacao a(QStringLiteral("separacao"), arquivo), b(QStringLiteral("separacao"), arquivo);
    const auto [fimA, fimB] = juntas(a, b);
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

// The CT-e import by several stations: the demo's CT-e files, one CT-e
// each, written into folders under the test's own; "uma.db", a copy of the
// database taken before any import, is where one station alone shows what
// the stations together must leave.
class DuasEstacoesCTe : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
        db::geraDemo(core::gBancoDados());
        db::EscalaCTe escala;
        escala.ctes = 60;
        escala.maxNotas = 4;
        // One that complements another would be refused when read before
        // it is stored, which depends on who goes first.
        escala.porCentoComplementares = 0;
        ctes = db::ctesDemo(db::baseCTe(core::gBancoDados()), escala);
        ASSERT_EQ(ctes.size(), 60u);
        sozinhaDb = pasta.filePath(QStringLiteral("uma.db"));
        sqlite3* copia = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(arquivo).constData(), &copia), SQLITE_OK);
        const int r = sqlite3_exec(copia, QStringLiteral("VACUUM INTO '%1'").arg(sozinhaDb).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(copia);
        ASSERT_EQ(r, SQLITE_OK);
    }

    // The folder `nome` holding anew, and only, every `cada`-th file from
    // the `de`-th.
    QString escreve(const QString& nome, int de = 0, int cada = 1) {
        const QString p = pasta.filePath(QStringLiteral("cte/") + nome);
        QDir(p).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(p));
        for (size_t i = size_t(de); i < ctes.size(); i += size_t(cada)) {
            QFile f(QDir(p).filePath(QStringLiteral("CTe%1-%2.xml").arg(ctes[i].chave).arg(i)));
            const QByteArray bytes = db::arquivoCTe({ctes[i]});
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        return p;
    }

    static QStringList pastas(const QStringList& p) {
        QStringList r;
        for (const QString& x : p)
            r << QStringLiteral("--pasta") << x;
        return r;
    }

    // One station alone importing `p` into `banco`.
    static QString importa(const QString& banco, const QStringList& p) { return sozinha(QStringLiteral("cte"), banco, pastas(p)); }

    // What the import stores, row by row in one order, without the moment of
    // each import: freight rows, components and the payable titles.
    static QStringList gravados(plat::Database& b) {
        QStringList r;
        for (const char* sql :
             {"SELECT 'F', EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, "
              "VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, OBSERVACAO, ANEXO FROM InfoDadosNFCTE",
              "SELECT 'C', * FROM InfoDadosDespNFCTE",
              "SELECT 'T', CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, EMISSAO, VALORTOTAL, "
              "HISTORICO FROM DOCUMENTOP",
              "SELECT 'P', CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, Vencimento, Valor "
              "FROM PARCELAP",
              "SELECT 'A', CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, CodigoAplicacao, "
              "CodigoCategoria, Valor FROM APLICACAOP",
              "SELECT 'O', * FROM OBSERVACAOP", "SELECT 'D', * FROM DOCANEXOP",
              "SELECT 'L', CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, COUNT(*) FROM LOGTITULO "
              "GROUP BY 2, 3, 4, 5, 6, 7, 8"}) {
            plat::Recordset rs = b.openRecordset(QString::fromLatin1(sql));
            QStringList tabela;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList campos;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    campos << rs.field(c).toString();
                tabela << campos.join(QLatin1Char('|'));
            }
            tabela.sort();
            r << tabela;
        }
        return r;
    }
    QStringList gravadosSozinha() {
        plat::Database b;
        b.open(db::stringConexaoSqlite(sozinhaDb));
        return gravados(b);
    }

    static int arquivosEm(const QString& p) { return int(frete::arquivosCTe(p).size()); }

    std::vector<db::CTeDemo> ctes;
    QString sozinhaDb;
};

TEST_F(DuasEstacoesCTe, TwoFoldersImportedAtOnceStoreWhatOneStationStoresImportingBoth) {
    const QString fimSo = importa(sozinhaDb, {escreve(QStringLiteral("A"), 0, 2), escreve(QStringLiteral("B"), 1, 2)});
    ASSERT_TRUE(ok(fimSo)) << fimSo.toStdString();
    EXPECT_EQ(campo(fimSo, QStringLiteral("caixas")), 0);
    const QStringList certo = gravadosSozinha();
    ASSERT_GT(certo.size(), 300);

    Estacao a(QStringLiteral("cte"), arquivo, pastas({escreve(QStringLiteral("A"), 0, 2)}));
    Estacao b(QStringLiteral("cte"), arquivo, pastas({escreve(QStringLiteral("B"), 1, 2)}));
    const auto [fimA, fimB] = juntas(a, b);
    ASSERT_TRUE(ok(fimA)) << fimA.toStdString();
    ASSERT_TRUE(ok(fimB)) << fimB.toStdString();
    EXPECT_EQ(campo(fimA, QStringLiteral("caixas")) + campo(fimB, QStringLiteral("caixas")), 0) << "no box on either station";
    EXPECT_EQ(campo(fimA, QStringLiteral("ok")) + campo(fimB, QStringLiteral("ok")), campo(fimSo, QStringLiteral("ok")));
    EXPECT_EQ(gravados(core::gBancoDados()), certo);
}

TEST_F(DuasEstacoesCTe, SameFolderByTwoStationsStoresEachCTeOnceAndFilesEachFileOnce) {
    const QString fimSo = importa(sozinhaDb, {escreve(QStringLiteral("A"))});
    ASSERT_TRUE(ok(fimSo)) << fimSo.toStdString();
    const QStringList certo = gravadosSozinha();
    ASSERT_GT(certo.size(), 300);

    const QString p = escreve(QStringLiteral("A"));
    Estacao a(QStringLiteral("cte"), arquivo, pastas({p})), b(QStringLiteral("cte"), arquivo, pastas({p}));
    const auto [fimA, fimB] = juntas(a, b);
    ASSERT_TRUE(ok(fimA)) << fimA.toStdString();
    ASSERT_TRUE(ok(fimB)) << fimB.toStdString();
    for (const char* c : {"arquivos", "ok", "erro"})
        EXPECT_EQ(campo(fimA, QLatin1String(c)) + campo(fimB, QLatin1String(c)), campo(fimSo, QLatin1String(c)))
            << c << ": " << fimA.toStdString() << " / " << fimB.toStdString();
    EXPECT_EQ(campo(fimA, QStringLiteral("caixas")) + campo(fimB, QStringLiteral("caixas")), 0) << "no box on either station";
    EXPECT_EQ(arquivosEm(p), 0);
    EXPECT_EQ(gravados(core::gBancoDados()), certo);
}

TEST_F(DuasEstacoesCTe, ImportKilledPartWayAndRunAgainGivesTheRightTotals) {
    ASSERT_TRUE(ok(importa(sozinhaDb, {escreve(QStringLiteral("A"))})));
    const QStringList certo = gravadosSozinha();

    // Killed once its tenth CT-e is committed, before its file is moved.
    const QString cteGravados = QStringLiteral("SELECT COUNT(DISTINCT CHAVE_CTE) FROM InfoDadosNFCTE");
    const int antes = conta(cteGravados);
    const QString p = escreve(QStringLiteral("A"));
    Estacao a(QStringLiteral("cte"), arquivo, pastas({p}) + QStringList{QStringLiteral("--pausa"), QStringLiteral("10")});
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    a.segue();
    ASSERT_TRUE(a.espera(QStringLiteral("passo 10")));
    a.mata();
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(conta(cteGravados) - antes, 10);
    EXPECT_GT(arquivosEm(p), 40) << "the files after the tenth are still there";

    const QString fim = importa(arquivo, {p});
    ASSERT_TRUE(ok(fim)) << fim.toStdString();
    EXPECT_EQ(arquivosEm(p), 0);
    EXPECT_EQ(gravados(core::gBancoDados()), certo);
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// Another station holds the database past the busy wait (a write transaction
// begun and kept open by this process) while 2.8.1 imports in the program's
// main window: every box's closing activates the main window again, and its
// registration of the connection is refused as well. The program stays up,
// window and screen, the batch leaves every file for the next one with its
// own box, and no engine error is shown.
TEST_F(DuasEstacoesCTe, ImportWhileAnotherStationHoldsTheDatabaseKeepsTheProgramUpAndTheFiles) {
    const QString p = escreve(QStringLiteral("A"), 0, 20);
    const int arquivos = arquivosEm(p);
    ASSERT_EQ(arquivos, 3);
    const QString freteGravado = QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE");
    const int antes = conta(freteGravado);

    Estacao a(QStringLiteral("importacao"), arquivo,
              pastas({p}) + QStringList{QStringLiteral("--pausa"), QStringLiteral("1"), QStringLiteral("--espera"), QStringLiteral("100")});
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    a.segue();
    ASSERT_TRUE(a.espera(QStringLiteral("passo 1")));
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(arquivo).constData(), &outra), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> fecha(outra, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(outra,
                           "BEGIN IMMEDIATE; INSERT INTO PARAMIMPINTVQ (CodigoMatricula, OPCAO, LOCALANEXO) "
                           "VALUES ('OUTRA', 'MOVRETXML', '/tmp')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    a.segue();
    const QString fim = a.fim();
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);

    ASSERT_TRUE(ok(fim)) << fim.toStdString();
    EXPECT_EQ(campo(fim, QStringLiteral("principal")), 1) << fim.toStdString();
    EXPECT_EQ(campo(fim, QStringLiteral("tela")), 1) << fim.toStdString();
    EXPECT_FALSE(fim.contains(QStringLiteral("Error #"))) << fim.toStdString();
    EXPECT_EQ(fim.count(core::kMsgRegistroBloqueado), 1 + arquivos) << "the folder choice, then each file: " << fim.toStdString();
    EXPECT_EQ(campo(fim, QStringLiteral("restantes")), arquivos);
    EXPECT_EQ(conta(freteGravado), antes);
}

// "Seleciona Todos" of the invoice separation by two clerks, each with a
// carrier of the demo that has invoices to load, both on the number each
// settled before either added an invoice.
class DuasEstacoesCarga : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
        db::geraDemo(core::gBancoDados());
        // The two active carriers with most invoices of the clerk's company
        // still to load.
        for (plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral(
                 "SELECT ANFCD_TRANSP, AEMPR_STATUS FROM VNDANFCD JOIN SUPAEMPR ON AEMPR_TIPO = ANFCD_TIPO_TRANSP AND "
                 "AEMPR_CODIGO = ANFCD_TRANSP WHERE ANFCD_EMPRESA = '01' AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_FLAG_NOTA <> 'C' "
                 "AND ANFCD_DATA_AUTO <> '00000000' AND ANFCD_DATA_ENT_SAI = '00000000' AND ANFCD_TIPO_TRANSP = 'T' AND NOT EXISTS "
                 "(SELECT * FROM InfoSeparaNF S WHERE S.EMPRESA = ANFCD_EMPRESA AND S.UNIDADE = ANFCD_UNIDADE AND "
                 "S.NUM_NOTA = ANFCD_NUM_NOTA) GROUP BY 1, 2 ORDER BY COUNT(*) DESC, 1"));
             !rs.eof() && transportadoras.size() < 2; rs.moveNext())
            if (!core::VerificaEmpresaInativa(rs.text(QStringLiteral("AEMPR_STATUS"))))
                transportadoras << rs.text(QStringLiteral("ANFCD_TRANSP"));
        ASSERT_EQ(transportadoras.size(), 2);
    }

    QStringList transportadoras;
};

TEST_F(DuasEstacoesCarga, AllSelectedOntoANumberAnotherCarrierTookMeanwhileIsToldAndGetsANewNumber) {
    const QString pausa = QStringLiteral("--pausa"), transp = QStringLiteral("--transportadora");
    Estacao a(QStringLiteral("todos"), arquivo, {transp, transportadoras[0], pausa, QStringLiteral("1")});
    Estacao b(QStringLiteral("todos"), arquivo, {transp, transportadoras[1], pausa, QStringLiteral("1")});
    ASSERT_TRUE(a.espera(QStringLiteral("pronto")));
    ASSERT_TRUE(b.espera(QStringLiteral("pronto")));
    a.segue();
    b.segue();
    // Both settled their number and stand before their first addition; A
    // adds all of its invoices first.
    ASSERT_TRUE(a.espera(QStringLiteral("passo 1")));
    ASSERT_TRUE(b.espera(QStringLiteral("passo 1")));
    a.segue();
    const QString fimA = a.fim();
    b.segue();
    const QString fimB = b.fim();
    ASSERT_TRUE(ok(fimA)) << fimA.toStdString();
    ASSERT_TRUE(ok(fimB)) << fimB.toStdString();
    ASSERT_GT(campo(fimA, QStringLiteral("candidatas")), 1) << fimA.toStdString();
    ASSERT_GT(campo(fimB, QStringLiteral("candidatas")), 1) << fimB.toStdString();

    const QString cargaA = texto(fimA, QStringLiteral("carga"));
    EXPECT_EQ(campo(fimA, QStringLiteral("caixas")), 0) << fimA.toStdString();
    EXPECT_EQ(texto(fimA, QStringLiteral("listadas")).split(QLatin1Char(',')).size(), campo(fimA, QStringLiteral("candidatas")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoSeparaNF WHERE NRO_CARGA = '%1' AND TRANSP = '%2'").arg(cargaA, transportadoras[0])),
              campo(fimA, QStringLiteral("candidatas")));

    // B is told, its box holds the next number, and its load grid lists
    // that load (empty), not A's invoices.
    EXPECT_EQ(campo(fimB, QStringLiteral("caixas")), 1) << fimB.toStdString();
    EXPECT_TRUE(fimB.endsWith(despacho::kMsgOutraTransportadora)) << fimB.toStdString();
    EXPECT_EQ(texto(fimB, QStringLiteral("carga")), QStringLiteral("%1").arg(cargaA.toLongLong() + 1, 10, 10, QLatin1Char('0')));
    EXPECT_EQ(texto(fimB, QStringLiteral("listadas")), QString()) << fimB.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoSeparaNF WHERE TRANSP = '%1' AND NRO_CARGA >= '%2'").arg(transportadoras[1], cargaA)), 0);
}

// The clerk closes 2.3 with its window's button while "Seleciona Todos"
// waits for another station's write lock: the click lands in the action's
// next yield. The action runs to its end over its screen (every invoice
// added, the grids built again), and only then the screen closes, once.
TEST_F(DuasEstacoesCarga, ScreenClosedWhileSelectAllWaitsForAnotherStationClosesOnceTheActionHasReturned) {
    // The program waits for the other station as long as it holds on.
    core::gBancoDados().close();
    core::gBancoDados().open(db::stringConexaoSqlite(arquivo, kLimiteMs));
    core::registraTelas();
    despacho::registraTelas();
    std::unique_ptr<core::mdiMain> principal;
    QPointer<despacho::frmMovVQSepNf> tela = teste::abrePelaPrincipal<despacho::frmMovVQSepNf>(principal, "mnuMovVqSepNF");
    ASSERT_TRUE(tela);
    QPointer<QMdiSubWindow> janela = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    ASSERT_TRUE(janela);
    tela->txtCodigoEmpresa->setText(transportadoras[0]);
    ASSERT_TRUE(tela->ChecaTransportadora(core::kModoVerifica));
    tela->cmdConsultar->click();
    const int candidatas = tela->grdconsulta->Rows() - 1;
    ASSERT_GT(candidatas, 1);
    const QString daCarga = QStringLiteral("SELECT COUNT(*) FROM InfoSeparaNF WHERE TRANSP = '%1'").arg(transportadoras[0]);
    const int antes = conta(daCarga);
    dialogos.mensagens.clear(); // the demo's notifications at the first activation

    Estacao outra(QStringLiteral("trava"), arquivo);
    ASSERT_TRUE(outra.espera(QStringLiteral("pronto")));
    outra.segue();
    ASSERT_TRUE(outra.espera(QStringLiteral("passo 1"))) << "the other station holds the lock";

    // As the first addition goes to wait for the lock, the close button is
    // clicked and the other station lets go.
    bool pedido = false, emAcao = false, fechadaNaAcao = false;
    int fechos = 0;
    QObject::connect(tela, &QObject::destroyed, [&] { fechadaNaAcao = fechadaNaAcao || emAcao; });
    QObject::connect(principal->area(), &QMdiArea::subWindowActivated, [&] {
        if (!janela || !janela->isVisible())
            fechadaNaAcao = fechadaNaAcao || emAcao;
    });
    plat::observaInstrucoes([&](const QString& sql) {
        if (pedido || !sql.startsWith(QLatin1String("INSERT INTO INFOSEPARANF")))
            return;
        pedido = true;
        QTimer::singleShot(0, janela, [&] {
            if (janela && janela->close())
                ++fechos;
        });
        outra.segue();
    });
    emAcao = true;
    tela->cmdTodos->click();
    emAcao = false;
    plat::observaInstrucoes({});

    ASSERT_TRUE(pedido);
    EXPECT_FALSE(fechadaNaAcao) << "the screen went under the running action";
    EXPECT_EQ(fechos, 0) << "the close was refused at once, not done";
    ASSERT_TRUE(tela && janela);
    EXPECT_TRUE(janela->isVisible());
    int listadas = 0;
    for (int r = 1; r < tela->grdconsultaT->Rows(); ++r)
        listadas += tela->grdconsultaT->TextMatrix(r, 2).isEmpty() ? 0 : 1;
    EXPECT_EQ(listadas, candidatas) << "the load grid built again";
    EXPECT_TRUE(esperaAte([&] { return !janela; })) << "closed once the action returned";
    EXPECT_EQ(outra.fim(), QStringLiteral("fim ok solta"));
    EXPECT_EQ(conta(daCarga) - antes, candidatas) << "every invoice added";
    EXPECT_EQ(dialogos.textos(), QStringList());
}

// The changed NF-e copies of the same invoices registered by two stations at
// once, in the same order (the table has no key): each stored once.
using DuasEstacoesAnexos = BancoTeste;

TEST_F(DuasEstacoesAnexos, SameAttachmentsRegisteredByTwoStationsAtOnceAreStoredOnce) {
    const int n = 500;
    const QStringList opcoes{QStringLiteral("--anexos"), QString::number(n)};
    Estacao a(QStringLiteral("anexos"), arquivo, opcoes), b(QStringLiteral("anexos"), arquivo, opcoes);
    const auto [fimA, fimB] = juntas(a, b);
    ASSERT_TRUE(ok(fimA)) << fimA.toStdString();
    ASSERT_TRUE(ok(fimB)) << fimB.toStdString();
    EXPECT_EQ(campo(fimA, QStringLiteral("caixas")) + campo(fimB, QStringLiteral("caixas")), 0) << "no box on either station";
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT EMPRESA, UNIDADE, NUMERO_NFF, ANEXO_NFF FROM VNDANFAN)")), n);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VNDANFAN")), n) << "stored twice";
    EXPECT_EQ(campo(fimA, QStringLiteral("inseridos")) + campo(fimB, QStringLiteral("inseridos")), n) << "each tells what it stored";
}

} // namespace
