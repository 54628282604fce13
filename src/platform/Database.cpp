#include "platform/Database.h"
#include "platform/Observador.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace plat {

namespace {
std::function<void(const QString&)> gObservador;
} // namespace

void observaInstrucoes(std::function<void(const QString& sql)> observador) { gObservador = std::move(observador); }

Erro::Erro(int n, QString d, QString o)
    : std::runtime_error(d.toStdString()), numero(n), descricao(std::move(d)), origem(std::move(o)) {}

Erro erroConversao(const QString& texto) {
    Q_UNUSED(texto);
    return Erro(ErroTiposIncompativeis, QStringLiteral("Tipos incompatíveis"), QStringLiteral("expedicao"));
}

DbError::DbError(int n, QString d, QString o, QString s, int nat)
    : Erro(n, std::move(d), std::move(o)), sqlState(std::move(s)), nativo(nat) {}

FalhaBanco falhaDoBanco(const std::exception& erro) {
    const auto* e = dynamic_cast<const DbError*>(&erro);
    return e ? e->falha : FalhaBanco::Nenhuma;
}

namespace {

// The embedded engine's own result codes: a file it cannot read as a
// database, a write to a file it opened for reading only, and the other
// failures of the database itself.
constexpr int kMotorCorrompido = 11;
constexpr int kMotorNaoEBanco = 26;
constexpr int kMotorSomenteLeitura = 8;
constexpr int kMotorCheio = 13;
constexpr int kMotorEntradaSaida = 10;
constexpr int kMotorNaoAbre = 14;

// One row per known refusal. `driver` and `texto` match as case-insensitive parts
// of the driver's file name and message; an empty field matches anything, and
// nativo -1 matches any native code.
struct RegraErro {
    const char* driver;
    const char* sqlState;
    int nativo;
    const char* texto;
    int numero;
};

const RegraErro kRegras[] = {
    // SQLite reports nearly everything as HY000 with SQLite's own result code.
    {"sqlite", "", 5, "", ErroRegistroBloqueado},      // SQLITE_BUSY
    {"sqlite", "", 6, "", ErroRegistroBloqueado},      // SQLITE_LOCKED
    {"sqlite", "", 19, "foreign key", ErroRegistrosRelacionados},
    {"sqlite", "", 19, "unique", ErroChaveDuplicada},
    {"sqlite", "", 19, "primary key", ErroChaveDuplicada},
    {"sqlite", "", 1555, "", ErroChaveDuplicada},      // SQLITE_CONSTRAINT_PRIMARYKEY
    {"sqlite", "", 2067, "", ErroChaveDuplicada},      // SQLITE_CONSTRAINT_UNIQUE
    // Microsoft and Sybase servers.
    {"", "", 547, "", ErroRegistrosRelacionados},      // reference constraint conflict
    {"", "", 1205, "", ErroRegistroBloqueado},         // deadlock victim
    {"", "", 1222, "", ErroRegistroBloqueado},         // lock request time-out
    {"", "", 2627, "", ErroChaveDuplicada},            // primary key or unique constraint violated
    {"", "", 2601, "", ErroChaveDuplicada},            // duplicate row in a unique index
    // SQL Anywhere.
    {"", "", -198, "", ErroRegistrosRelacionados},     // primary key referenced
    {"", "", -194, "", ErroRegistrosRelacionados},     // no primary key value for foreign key
    {"", "", -210, "", ErroRegistroBloqueado},         // row locked by another user
    {"", "", -193, "", ErroChaveDuplicada},            // primary key not unique
    {"", "", -196, "", ErroChaveDuplicada},            // index not unique
    // Oracle.
    {"", "", 2292, "", ErroRegistrosRelacionados},     // child record found
    {"", "", 54, "", ErroRegistroBloqueado},           // resource busy
    {"", "", 1, "ORA-00001", ErroChaveDuplicada},      // unique constraint violated
    // Any driver that follows the standard states.
    {"", "40001", -1, "", ErroRegistroBloqueado},
    {"", "HYT00", -1, "", ErroRegistroBloqueado},
    {"", "23000", -1, "foreign", ErroRegistrosRelacionados},
    {"", "23000", -1, "reference", ErroRegistrosRelacionados},
    {"", "23000", -1, "duplicate", ErroChaveDuplicada},
    {"", "23000", -1, "unique", ErroChaveDuplicada},
};

// The embedded engine's result codes for a failure of the database itself.
// The driver may hand over an extended code, whose low byte is the result
// code. The servers' codes are not told apart: their errors stay as they are.
FalhaBanco falhaDriver(const QString& driver, int nativo) {
    if (!driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return FalhaBanco::Nenhuma;
    switch (nativo & 0xff) {
    case kMotorCheio:
        return FalhaBanco::Cheia;
    case kMotorEntradaSaida:
        return FalhaBanco::EntradaSaida;
    case kMotorSomenteLeitura:
        return FalhaBanco::SomenteLeitura;
    case kMotorCorrompido:
    case kMotorNaoEBanco:
        return FalhaBanco::Danificada;
    case kMotorNaoAbre:
        return FalhaBanco::Inacessivel;
    default:
        return FalhaBanco::Nenhuma;
    }
}

bool contem(const QString& onde, const char* parte) {
    return !*parte || onde.contains(QLatin1String(parte), Qt::CaseInsensitive);
}

QString textoDiagnostico(SQLSMALLINT tipo, SQLHANDLE h, QString* estado, int* nativo) {
    QString texto;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR st[6] = {0};
        SQLINTEGER nat = 0;
        SQLCHAR msg[2048] = {0};
        SQLSMALLINT len = 0;
        SQLRETURN r = SQLGetDiagRec(tipo, h, i, st, &nat, msg, sizeof msg, &len);
        if (!SQL_SUCCEEDED(r))
            break;
        if (i == 1) {
            *estado = QString::fromLatin1(reinterpret_cast<char*>(st));
            *nativo = nat;
        }
        if (!texto.isEmpty())
            texto += QLatin1Char(' ');
        texto += QString::fromUtf8(reinterpret_cast<char*>(msg));
    }
    return texto;
}

} // namespace

int mapeiaErroDriver(const QString& driver, const QString& sqlState, int nativo, const QString& texto) {
    for (const auto& r : kRegras) {
        if (!contem(driver, r.driver))
            continue;
        if (*r.sqlState && sqlState != QLatin1String(r.sqlState))
            continue;
        if (r.nativo != -1 && r.nativo != nativo)
            continue;
        if (*r.driver == 0 && *r.sqlState == 0 && driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
            continue; // native numbers of the servers mean other things to SQLite
        if (!contem(texto, r.texto))
            continue;
        return r.numero;
    }
    return ErroMotorBanco;
}

QString ocultaSegredos(const QString& texto, const QString& stringConexao) {
    QString t = texto;
    if (!stringConexao.isEmpty())
        t.replace(stringConexao, QStringLiteral("***"));
    // Never destroyed: a connection closed as the process ends may still
    // meet an error here.
    static const QRegularExpression* const chave = new QRegularExpression(
        QStringLiteral("(PWD|PASSWORD|PASSWD)\\s*=\\s*([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    auto it = chave->globalMatch(stringConexao);
    while (it.hasNext()) {
        const QString segredo = it.next().captured(2).trimmed();
        if (!segredo.isEmpty())
            t.replace(segredo, QStringLiteral("***"));
    }
    return t;
}

double Campo::toDouble() const {
    if (nulo_ || !bytes_)
        return 0.0;
    bool ok = false;
    double v = QByteArray::fromRawData(bytes_, tamanho_).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

long long Campo::toLongLong() const {
    if (nulo_ || !bytes_)
        return 0;
    const QByteArray t = QByteArray::fromRawData(bytes_, tamanho_).trimmed();
    bool ok = false;
    long long v = t.toLongLong(&ok);
    if (!ok)
        v = static_cast<long long>(t.toDouble());
    return v;
}

// Screens walk rows asking for fields by name; a few columns are searched
// faster in place than through a hash of upper-cased copies.
int Recordset::procura(const QString& nome) const {
    // Computed columns look fields up by name on every row: a literal found
    // before is found again by its address; otherwise names of another
    // length, or whose first ASCII letters differ, are passed over at once.
    const bool literal = !nome.data_ptr().isMutable();
    if (literal)
        for (const Atalho& a : atalhos_)
            if (a.nome == nome.constData() && a.tamanho == nome.size())
                return a.campo;
    const int campo = procuraPorNome(nome);
    if (literal)
        atalhos_[proximoAtalho_++ % atalhos_.size()] = {nome.constData(), nome.size(), campo};
    return campo;
}

int Recordset::procuraPorNome(const QString& nome) const {
    const auto dobrada = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const char16_t primeira = nome.isEmpty() ? 0 : dobrada(nome.front().unicode());
    for (size_t i = 0; i < nomes_.size(); ++i) {
        const QString& n = nomes_[i];
        if (n.size() != nome.size())
            continue;
        if (primeira != 0 && primeira < 0x80 && n.front().unicode() < 0x80 && dobrada(n.front().unicode()) != primeira)
            continue;
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int Recordset::fieldIndex(const QString& nome) const {
    const int i = procura(nome);
    if (i < 0)
        throw DbError(ErroItemNaoEncontrado, QStringLiteral("Item não encontrado nesta coleção: ") + nome, QStringLiteral("DAO.Fields"));
    return i;
}

Campo Recordset::field(int coluna) const {
    if (eof())
        throw DbError(ErroSemRegistroCorrente, QStringLiteral("Nenhum registro corrente."), QStringLiteral("DAO.Field"));
    if (coluna < 0 || size_t(coluna) >= nomes_.size())
        throw DbError(ErroItemNaoEncontrado, QStringLiteral("Item não encontrado nesta coleção."), QStringLiteral("DAO.Fields"));
    if (bloco_) {
        const std::string_view v = bloco_->celula(linha_, coluna);
        return Campo(v.data(), qsizetype(v.size()), bloco_->nulo(linha_, coluna));
    }
    const size_t i = static_cast<size_t>(linha_) * nomes_.size() + static_cast<size_t>(coluna);
    return Campo(bytes_.data() + inicios_[i], qsizetype(inicios_[i + 1] - inicios_[i]), nulos_[i] != 0);
}

Campo Recordset::field(const QString& nome) const {
    return field(fieldIndex(nome));
}

struct Database::Impl {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool aberto = false;
    bool transacao = false;
    // The open transaction was begun by the server's write begin, not by the
    // driver: it ends with COMMIT or ROLLBACK statements.
    bool explicita = false;
    QString driver;
    QString stringConexao;
    // The embedded database's file, while this connection has it open.
    QString arquivoEmbutido;
    long long comandos = 0;
    std::function<UsoServidor()> uso;

    [[noreturn]] void falha(SQLSMALLINT tipo, SQLHANDLE h) {
        QString estado;
        int nativo = 0;
        QString texto = ocultaSegredos(textoDiagnostico(tipo, h, &estado, &nativo), stringConexao);
        const int numero = mapeiaErroDriver(driver, estado, nativo, texto);
        QString descricao = texto.isEmpty() ? QStringLiteral("Falha na chamada ODBC.") : texto;
        if (!estado.isEmpty())
            descricao = QStringLiteral("[%1] %2").arg(estado, descricao);
        // Without a number of ours the engine's own code is what tells the
        // refusal apart; SQLite's driver writes it in its words already.
        const QString codigo = QStringLiteral("(%1)").arg(nativo);
        if (numero == ErroMotorBanco && nativo != 0 && !descricao.contains(codigo))
            descricao += QLatin1Char(' ') + codigo;
        DbError erro(numero, descricao, QStringLiteral("ODBC"), estado, nativo);
        erro.falha = falhaDriver(driver, nativo);
        throw erro;
    }

    void autocommit(bool ligado) {
        SQLRETURN r = SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                        reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(ligado ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                        SQL_IS_UINTEGER);
        if (!SQL_SUCCEEDED(r))
            falha(SQL_HANDLE_DBC, dbc);
    }

    void fimTransacao(bool confirma) {
        SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc, confirma ? SQL_COMMIT : SQL_ROLLBACK);
        if (!SQL_SUCCEEDED(r))
            falha(SQL_HANDLE_DBC, dbc);
    }

    void exige() {
        if (!aberto)
            throw DbError(ErroObjetoInvalido, QStringLiteral("O objeto é inválido ou não está mais definido."), QStringLiteral("DAO.Database"));
    }

    UsoServidor usoServidor() const { return uso ? uso() : UsoServidor{}; }

    // One statement as it stands, in whatever transaction is open; the rows
    // it touched.
    long long executa(const QString& sql);

    // The server's write begin and the statements that end what it began.
    void iniciaEscrita(const QString& inicio) {
        executa(inicio);
        transacao = true;
        explicita = true;
    }
    void confirmaEscrita() {
        try {
            executa(QStringLiteral("COMMIT"));
        } catch (...) {
            // A commit the server refused leaves the transaction open.
            desfazEscrita();
            throw;
        }
        transacao = false;
        explicita = false;
    }
    // Also after an error that already ended the transaction on the server.
    void desfazEscrita() {
        transacao = false;
        explicita = false;
        try {
            executa(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
};

namespace {

struct Stmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(Stmt&& o) noexcept {
        std::swap(h, o.h);
        return *this;
    }
    ~Stmt() {
        if (h != SQL_NULL_HSTMT) {
            SQLFreeStmt(h, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
};

// Room for `mais` further elements, doubling so that a long read copies each
// element a bounded number of times.
template <class V>
void cabe(V& v, size_t mais) {
    const size_t preciso = v.size() + mais;
    if (preciso > v.capacity())
        v.reserve(std::max(preciso, v.capacity() * 2));
}

QByteArray sqlBytes(const QString& sql) { return sql.toUtf8(); }

// INSERT, UPDATE or DELETE: a statement whose first word changes rows.
bool alteraDados(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    for (const char* verbo : {"INSERT", "UPDATE", "DELETE"}) {
        const QLatin1String v(verbo);
        if (QStringView(sql).mid(i, v.size()).compare(v, Qt::CaseInsensitive) == 0 &&
            (i + v.size() == sql.size() || !sql[i + v.size()].isLetterOrNumber()))
            return true;
    }
    return false;
}

constexpr SQLULEN kBloco = 256;
constexpr SQLULEN kMaiorColunaLigada = 2000;

} // namespace

namespace {

// The embedded engine, left as it starts, keeps allocation statistics under a
// process-wide lock taken on every allocation (the driver allocates once per
// value read) and serializes every call on a connection; together they are a
// fifth of a large read. Nothing here reads those statistics and every
// connection is used by one thread at a time, so both go before the engine
// starts. Once started (or when the driver is another engine) this changes
// nothing.
void ajustaMotorEmbutido() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    });
}

} // namespace

namespace {

bool motorEmbutido(const QString& cs);
QString arquivoBanco(const QString& cs);

// One name per open connection to an embedded database. Never destroyed: a
// connection that is itself a static (the program's own) closes as the
// process ends, which may come after any static made later than it.
QStringList& bancosAbertos() {
    static QStringList* const nomes = new QStringList;
    return *nomes;
}

} // namespace

QStringList arquivosBancosAbertos() { return bancosAbertos(); }

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() { close(); }

void Database::open(const QString& stringConexao) {
    close();
    ajustaMotorEmbutido();
    d->stringConexao = stringConexao;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &d->env)))
        throw DbError(ErroConexaoOdbc, QStringLiteral("Falha ao iniciar o gerenciador ODBC."), QStringLiteral("ODBC"));
    SQLSetEnvAttr(d->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, d->env, &d->dbc)))
        d->falha(SQL_HANDLE_ENV, d->env);
    SQLSetConnectAttr(d->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), SQL_IS_UINTEGER);
    QByteArray cs = stringConexao.toUtf8();
    SQLCHAR saida[1024];
    SQLSMALLINT lenSaida = 0;
    SQLRETURN r = SQLDriverConnect(d->dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()), SQL_NTS, saida,
                                   sizeof saida, &lenSaida, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        try {
            d->falha(SQL_HANDLE_DBC, d->dbc);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, d->env);
            d->dbc = SQL_NULL_HDBC;
            d->env = SQL_NULL_HENV;
            throw;
        }
    }
    d->aberto = true;
    SQLCHAR nome[256] = {0};
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(d->dbc, SQL_DRIVER_NAME, nome, sizeof nome, &len)))
        d->driver = QString::fromLatin1(reinterpret_cast<char*>(nome));
    try {
        // SQLite's driver waits for another station's lock twice over: its
        // busy handler, installed in the engine, waits `Timeout` inside each
        // step of a statement, and the driver then retries the refused
        // statement itself until `Timeout` has passed again. With the
        // engine's own wait off, a refused statement waits `Timeout` once.
        if (d->driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
            d->executa(QStringLiteral("PRAGMA busy_timeout = 0"));
        for (const QString& sql : d->usoServidor().aoAbrir)
            d->executa(sql);
    } catch (...) {
        close();
        throw;
    }
    if (const QString arquivo = arquivoBanco(stringConexao);
        motorEmbutido(stringConexao) && !arquivo.isEmpty() && arquivo != QLatin1String(":memory:")) {
        d->arquivoEmbutido = QFileInfo(arquivo).absoluteFilePath();
        bancosAbertos().append(d->arquivoEmbutido);
    }
}

namespace {

// How the embedded engine's driver reads its options: the first pair whose
// key matches without regard to case, neither key nor value trimmed.
bool chaveConexao(const QString& cs, QLatin1String chave, QString* valor = nullptr) {
    for (const QString& par : cs.split(QLatin1Char(';'))) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual >= 0 && par.left(igual).compare(chave, Qt::CaseInsensitive) == 0) {
            if (valor)
                *valor = par.mid(igual + 1);
            return true;
        }
    }
    return false;
}

bool motorEmbutido(const QString& cs) {
    QString driver;
    return chaveConexao(cs, QLatin1String("DRIVER"), &driver) && driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

// The file the embedded engine opens: the Database key, a path or a
// "file:" URI.
QString arquivoBanco(const QString& cs) {
    QString nome;
    chaveConexao(cs, QLatin1String("Database"), &nome);
    if (nome.startsWith(QLatin1String("file:")))
        return QUrl(nome).toLocalFile();
    return nome;
}


} // namespace

QString stringSemCriacao(const QString& stringConexao) {
    if (!motorEmbutido(stringConexao) || chaveConexao(stringConexao, QLatin1String("NoCreat")))
        return stringConexao;
    return stringConexao + (stringConexao.endsWith(QLatin1Char(';')) ? QStringLiteral("NoCreat=1") : QStringLiteral(";NoCreat=1"));
}

void Database::abreExistente(const QString& stringConexao) {
    if (!motorEmbutido(stringConexao)) {
        open(stringConexao);
        return;
    }
    const QString arquivo = arquivoBanco(stringConexao);
    const char* const kVazio = "O arquivo do banco de dados %1 está vazio.";
    const char* const kDanificado = "O arquivo do banco de dados %1 está danificado ou não é um banco de dados.";
    const auto inutilizavel = [&](const char* porque) {
        close();
        QString texto = QString::fromUtf8(porque);
        if (arquivo.isEmpty())
            texto.remove(QStringLiteral(" %1"));
        return DbError(ErroBancoInutilizavel, texto.arg(arquivo), QStringLiteral("ODBC"));
    };
    // What the file itself shows is told before the driver touches it. A
    // connection still open on it goes first: closing our descriptor of the
    // file would drop the engine's locks of that connection.
    close();
    const QFileInfo info(arquivo);
    if (!arquivo.isEmpty()) {
        if (!info.exists())
            throw inutilizavel("O arquivo do banco de dados %1 não existe.");
        if (info.isFile() && info.size() == 0)
            throw inutilizavel(kVazio);
        QFile f(arquivo);
        static const QByteArray kCabecalho("SQLite format 3\0", 16);
        if (info.isFile() && f.open(QIODevice::ReadOnly) && f.read(kCabecalho.size()) != kCabecalho)
            throw inutilizavel(kDanificado);
    }
    try {
        open(stringSemCriacao(stringConexao));
    } catch (const DbError& e) {
        // The driver manager's own refusals (no such driver) say more.
        if (arquivo.isEmpty() || e.sqlState.startsWith(QLatin1String("IM")))
            throw;
        // The statements run as the connection opens read the file first.
        if (e.nativo == kMotorCorrompido || e.nativo == kMotorNaoEBanco)
            throw inutilizavel(kDanificado);
        throw inutilizavel("Não foi possível abrir o arquivo do banco de dados %1.");
    }
    long long objetos = 0;
    try {
        objetos = openRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).field(0).toLongLong();
    } catch (const DbError& e) {
        if (e.nativo == kMotorCorrompido || e.nativo == kMotorNaoEBanco)
            throw inutilizavel(kDanificado);
        close();
        throw;
    }
    if (objetos == 0)
        throw inutilizavel(kVazio);
    // A file the engine could open for reading only takes every read and
    // refuses the first write; a table created and rolled back shows it now.
    try {
        beginTrans();
        execute(QStringLiteral("CREATE TABLE expedicao_prova_gravacao (x)"));
    } catch (const DbError& e) {
        if (e.nativo == kMotorSomenteLeitura)
            throw inutilizavel("O arquivo do banco de dados %1 só permite leitura.");
    }
    rollback();
    d->comandos = 0;
}

void Database::defineUso(std::function<UsoServidor()> uso) { d->uso = std::move(uso); }

void Database::close() {
    if (!d)
        return;
    if (d->aberto) {
        if (d->explicita)
            d->desfazEscrita();
        else if (d->transacao)
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        SQLDisconnect(d->dbc);
    }
    if (d->dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    if (d->env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, d->env);
    d->dbc = SQL_NULL_HDBC;
    d->env = SQL_NULL_HENV;
    if (!d->arquivoEmbutido.isEmpty())
        bancosAbertos().removeOne(std::exchange(d->arquivoEmbutido, QString()));
    d->aberto = false;
    d->transacao = false;
    d->explicita = false;
}

bool Database::isOpen() const { return d->aberto; }
bool Database::inTransaction() const { return d->transacao; }
long long Database::statementCount() const { return d->comandos; }

// --- Reads -----------------------------------------------------------------------

static_assert(sizeof(SQLLEN) == sizeof(long), "length indicators are read as long");

struct Leitura::Impl {
    Database::Impl* banco = nullptr;
    QByteArray sql;
    Stmt st;
    bool porCampo = false;
    bool fim = false;
    size_t nc = 0;
    std::vector<SQLULEN> tamanhos;
    std::vector<SQLLEN> larguras;
    std::vector<std::vector<char>> buffers;
    std::vector<std::vector<SQLLEN>> inds;
    SQLULEN lidas = 0;
    // Rows handed to the reader, so that a read restarted value by value
    // skips them.
    long long entregues = 0;
    std::vector<char> pedaco;

    void executa() {
        Stmt novo;
        st = std::move(novo);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, banco->dbc, &st.h)))
            banco->falha(SQL_HANDLE_DBC, banco->dbc);
        SQLRETURN r = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        if (r == SQL_NO_DATA) {
            fim = true;
            return;
        }
        if (!SQL_SUCCEEDED(r))
            banco->falha(SQL_HANDLE_STMT, st.h);
    }

    void termina() {
        fim = true;
        Stmt vazio;
        st = std::move(vazio);
    }
};

// Stmt frees itself; moving one hands the handle over.
Leitura::Leitura(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Leitura::Leitura(Leitura&&) noexcept = default;
Leitura& Leitura::operator=(Leitura&&) noexcept = default;
Leitura::~Leitura() = default;

// Bound block fetch is the fast road; a column of unknown or huge size sends
// the read down the value-by-value road.
void Leitura::liga() {
    Impl& i = *d;
    bool ligavel = !i.porCampo;
    for (size_t c = 0; c < i.nc && ligavel; ++c)
        if (i.tamanhos[c] == 0 || i.tamanhos[c] > kMaiorColunaLigada)
            ligavel = false;
    if (ligavel &&
        (!SQL_SUCCEEDED(SQLSetStmtAttr(i.st.h, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0)) ||
         !SQL_SUCCEEDED(SQLSetStmtAttr(i.st.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBloco), 0))))
        ligavel = false;
    ligada_ = ligavel;
    i.porCampo = !ligavel;
    if (!ligavel)
        return;
    i.larguras.assign(i.nc, 0);
    i.buffers.resize(i.nc);
    i.inds.assign(i.nc, std::vector<SQLLEN>(kBloco));
    base_.assign(i.nc, nullptr);
    passo_.assign(i.nc, 0);
    ind_.assign(i.nc, nullptr);
    for (size_t c = 0; c < i.nc; ++c) {
        // UTF-8 takes up to 4 bytes a character.
        i.larguras[c] = static_cast<SQLLEN>(std::max<SQLULEN>(i.tamanhos[c] * 4 + 1, 64));
        i.buffers[c].resize(static_cast<size_t>(i.larguras[c]) * kBloco);
        SQLBindCol(i.st.h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, i.buffers[c].data(), i.larguras[c], i.inds[c].data());
        base_[c] = i.buffers[c].data();
        passo_[c] = i.larguras[c];
        ind_[c] = i.inds[c].data();
    }
    SQLSetStmtAttr(i.st.h, SQL_ATTR_ROWS_FETCHED_PTR, &i.lidas, 0);
}

void Leitura::leBlocoPorCampo() {
    Impl& i = *d;
    soltas_.clear();
    arena_.clear();
    if (i.pedaco.empty())
        i.pedaco.resize(4096);
    while (linhas_ < int(kBloco)) {
        SQLRETURN r = SQLFetch(i.st.h);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r))
            i.banco->falha(SQL_HANDLE_STMT, i.st.h);
        for (size_t c = 0; c < i.nc; ++c) {
            Solta s{arena_.size(), 0};
            for (;;) {
                SQLLEN ind = 0;
                r = SQLGetData(i.st.h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, i.pedaco.data(),
                               static_cast<SQLLEN>(i.pedaco.size()), &ind);
                if (r == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(r))
                    i.banco->falha(SQL_HANDLE_STMT, i.st.h);
                if (ind == SQL_NULL_DATA) {
                    s.tamanho = -1;
                    break;
                }
                const size_t disponivel = i.pedaco.size() - 1;
                if (ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > disponivel) {
                    arena_.append(i.pedaco.data(), disponivel);
                    continue; // more to come
                }
                arena_.append(i.pedaco.data(), static_cast<size_t>(ind));
                break;
            }
            if (s.tamanho >= 0)
                s.tamanho = long(arena_.size() - s.inicio);
            soltas_.push_back(s);
        }
        ++linhas_;
    }
}

bool Leitura::proximoBloco() {
    Impl& i = *d;
    linhas_ = 0;
    if (i.fim || i.nc == 0)
        return false;
    if (ligada_) {
        const SQLRETURN r = SQLFetchScroll(i.st.h, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA) {
            i.termina();
            return false;
        }
        if (!SQL_SUCCEEDED(r))
            i.banco->falha(SQL_HANDLE_STMT, i.st.h);
        bool truncou = false;
        for (size_t c = 0; c < i.nc && !truncou; ++c)
            for (SQLULEN l = 0; l < i.lidas; ++l) {
                const SQLLEN ind = i.inds[c][l];
                if (ind == SQL_NO_TOTAL || ind >= i.larguras[c]) {
                    truncou = true;
                    break;
                }
            }
        if (!truncou) {
            linhas_ = int(i.lidas);
            i.entregues += linhas_;
            return linhas_ > 0 || proximoBloco();
        }
        // A value longer than its column says (SQLite does not hold texts to
        // their declared size): the same statement again, value by value,
        // from the first row not yet handed over.
        i.porCampo = true;
        ligada_ = false;
        i.executa();
        if (i.fim)
            return false;
        for (long long k = 0; k < i.entregues; ++k) {
            const SQLRETURN p = SQLFetch(i.st.h);
            if (p == SQL_NO_DATA) {
                i.termina();
                return false;
            }
            if (!SQL_SUCCEEDED(p))
                i.banco->falha(SQL_HANDLE_STMT, i.st.h);
        }
    }
    leBlocoPorCampo();
    if (linhas_ == 0) {
        i.termina();
        return false;
    }
    i.entregues += linhas_;
    return true;
}

Leitura Database::abreLeitura(const QString& sql) {
    d->exige();
    ++d->comandos;
    if (gObservador)
        gObservador(sql);
    auto impl = std::make_unique<Leitura::Impl>();
    impl->banco = d.get();
    impl->sql = sqlBytes(sql);
    impl->executa();
    Leitura leitura(std::move(impl));
    Leitura::Impl& i = *leitura.d;
    if (i.fim)
        return leitura;
    SQLSMALLINT ncols = 0;
    SQLNumResultCols(i.st.h, &ncols);
    i.nc = size_t(std::max<SQLSMALLINT>(ncols, 0));
    i.tamanhos.resize(i.nc);
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
        SQLCHAR nome[256] = {0};
        SQLSMALLINT lenNome = 0, tipo = 0, dec = 0, nulavel = 0;
        SQLULEN tam = 0;
        SQLDescribeCol(i.st.h, c, nome, sizeof nome, &lenNome, &tipo, &tam, &dec, &nulavel);
        leitura.nomes_.push_back(QString::fromUtf8(reinterpret_cast<char*>(nome)));
        i.tamanhos[size_t(c - 1)] = tam;
    }
    if (i.nc == 0) {
        i.termina();
        return leitura;
    }
    SQLLEN previstas = -1;
    if (SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, i.st.h, 0, SQL_DIAG_CURSOR_ROW_COUNT, &previstas, 0, nullptr)) && previstas >= 0)
        leitura.previstas_ = previstas;
    leitura.liga();
    return leitura;
}

Recordset Database::openRecordset(const QString& sql) {
    Leitura leitura = abreLeitura(sql);
    return Recordset::de(leitura);
}

Recordset Recordset::doBloco(const Leitura& leitura) {
    Recordset rs;
    rs.nomes_ = leitura.nomes_;
    rs.bloco_ = &leitura;
    rs.linhas_ = leitura.linhas();
    return rs;
}

Recordset Recordset::de(Leitura& leitura) {
    Recordset rs;
    rs.nomes_ = leitura.nomes_;
    const int nc = leitura.colunas();
    if (leitura.linhasPrevistas() > 0) {
        rs.inicios_.reserve(size_t(leitura.linhasPrevistas()) * size_t(nc) + 1);
        rs.nulos_.reserve(size_t(leitura.linhasPrevistas()) * size_t(nc));
    }
    while (leitura.proximoBloco()) {
        const int n = leitura.linhas();
        const size_t celulas = size_t(n) * size_t(nc);
        if (rs.linhas_ == 0 && leitura.linhasPrevistas() > n) {
            // The first block's bytes tell roughly what the rest will take.
            size_t bytes = 0;
            for (int l = 0; l < n; ++l)
                for (int c = 0; c < nc; ++c)
                    bytes += leitura.celula(l, c).size();
            rs.bytes_.reserve(size_t(double(bytes) / n * double(leitura.linhasPrevistas()) * 1.1));
        }
        cabe(rs.inicios_, celulas);
        cabe(rs.nulos_, celulas);
        for (int l = 0; l < n; ++l)
            for (int c = 0; c < nc; ++c) {
                const std::string_view v = leitura.celula(l, c);
                rs.bytes_.append(v);
                rs.inicios_.push_back(rs.bytes_.size());
                rs.nulos_.push_back(leitura.nulo(l, c) ? 1 : 0);
            }
        rs.linhas_ += n;
    }
    return rs;
}

long long Database::Impl::executa(const QString& sql) {
    Stmt st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st.h)))
        falha(SQL_HANDLE_DBC, dbc);
    QByteArray q = sqlBytes(sql);
    SQLRETURN r = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(q.data()), SQL_NTS);
    if (r == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(r))
        falha(SQL_HANDLE_STMT, st.h);
    SQLLEN linhas = 0;
    SQLRowCount(st.h, &linhas);
    return linhas < 0 ? 0 : linhas;
}

long long Database::execute(const QString& sql) {
    d->exige();
    ++d->comandos;
    if (gObservador)
        gObservador(sql);
    if (d->transacao)
        return d->executa(sql);
    const QString inicio = alteraDados(sql) ? d->usoServidor().inicioEscrita : QString();
    if (!inicio.isEmpty()) {
        d->iniciaEscrita(inicio);
        long long linhas = 0;
        try {
            linhas = d->executa(sql);
        } catch (...) {
            d->desfazEscrita();
            throw;
        }
        d->confirmaEscrita();
        return linhas;
    }
    d->autocommit(false);
    long long linhas = 0;
    try {
        linhas = d->executa(sql);
        d->fimTransacao(true);
        d->autocommit(true);
    } catch (...) {
        SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        throw;
    }
    return linhas;
}

void Database::beginTrans() {
    d->exige();
    if (d->transacao)
        throw DbError(ErroTransacao, QStringLiteral("Uma transação já está aberta."), QStringLiteral("DAO.Workspace"));
    const QString inicio = d->usoServidor().inicioEscrita;
    if (!inicio.isEmpty()) {
        d->iniciaEscrita(inicio);
        return;
    }
    d->autocommit(false);
    d->transacao = true;
}

void Database::commitTrans() {
    d->exige();
    if (!d->transacao)
        throw DbError(ErroTransacao, QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la."), QStringLiteral("DAO.Workspace"));
    if (d->explicita) {
        d->confirmaEscrita();
        return;
    }
    d->fimTransacao(true);
    d->transacao = false;
    d->autocommit(true);
}

void Database::rollback() {
    d->exige();
    if (!d->transacao)
        return;
    if (d->explicita) {
        d->desfazEscrita();
        return;
    }
    d->transacao = false;
    SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    d->autocommit(true);
}

namespace {

// The embedded engine's connect string with the driver's own wait for a lock
// cut to the least it takes (its 0 waits for ever) and no file created. The
// driver takes the first pair of a key, so the `Timeout` put first wins over
// any the string holds.
QString stringSemEspera(const QString& cs) { return stringSemCriacao(QStringLiteral("Timeout=1;") + cs); }

} // namespace

void Database::semEspera(const std::function<void(Database&)>& acao) {
    d->exige();
    // The driver retries a refused statement itself until `Timeout` has
    // passed, whatever the statement's own attributes say, so only another
    // connection with a shorter `Timeout` gives up at once. It opens the file
    // through the same engine, which keeps the locks of this connection when
    // it closes.
    if (d->arquivoEmbutido.isEmpty()) {
        acao(*this);
        return;
    }
    Database outra;
    outra.defineUso(d->uso);
    outra.open(stringSemEspera(d->stringConexao));
    acao(outra);
}

} // namespace plat
