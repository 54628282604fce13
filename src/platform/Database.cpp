#include "platform/Database.h"

#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace plat {

Erro::Erro(int n, QString d, QString o)
    : std::runtime_error(d.toStdString()), numero(n), descricao(std::move(d)), origem(std::move(o)) {}

Erro erroConversao(const QString& texto) {
    Q_UNUSED(texto);
    return Erro(13, QStringLiteral("Tipos incompatíveis"), QStringLiteral("expedicao"));
}

DbError::DbError(int n, QString d, QString o, QString s, int nat)
    : Erro(n, std::move(d), std::move(o)), sqlState(std::move(s)), nativo(nat) {}

namespace {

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
    // Microsoft and Sybase servers.
    {"", "", 547, "", ErroRegistrosRelacionados},      // reference constraint conflict
    {"", "", 1205, "", ErroRegistroBloqueado},         // deadlock victim
    {"", "", 1222, "", ErroRegistroBloqueado},         // lock request time-out
    // SQL Anywhere.
    {"", "", -198, "", ErroRegistrosRelacionados},     // primary key referenced
    {"", "", -194, "", ErroRegistrosRelacionados},     // no primary key value for foreign key
    {"", "", -210, "", ErroRegistroBloqueado},         // row locked by another user
    // Oracle.
    {"", "", 2292, "", ErroRegistrosRelacionados},     // child record found
    {"", "", 54, "", ErroRegistroBloqueado},           // resource busy
    // Any driver that follows the standard states.
    {"", "40001", -1, "", ErroRegistroBloqueado},
    {"", "HYT00", -1, "", ErroRegistroBloqueado},
    {"", "23000", -1, "foreign", ErroRegistrosRelacionados},
    {"", "23000", -1, "reference", ErroRegistrosRelacionados},
};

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
    return nativo;
}

QString ocultaSegredos(const QString& texto, const QString& stringConexao) {
    QString t = texto;
    if (!stringConexao.isEmpty())
        t.replace(stringConexao, QStringLiteral("***"));
    static const QRegularExpression chave(QStringLiteral("(PWD|PASSWORD|PASSWD)\\s*=\\s*([^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    auto it = chave.globalMatch(stringConexao);
    while (it.hasNext()) {
        const QString segredo = it.next().captured(2).trimmed();
        if (!segredo.isEmpty())
            t.replace(segredo, QStringLiteral("***"));
    }
    return t;
}

double Campo::toDouble() const {
    if (nulo_ || !texto_)
        return 0.0;
    bool ok = false;
    double v = texto_->trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

long long Campo::toLongLong() const {
    if (nulo_ || !texto_)
        return 0;
    const QString t = texto_->trimmed();
    bool ok = false;
    long long v = t.toLongLong(&ok);
    if (!ok)
        v = static_cast<long long>(t.toDouble());
    return v;
}

int Recordset::fieldIndex(const QString& nome) const {
    auto it = indice_.constFind(nome.toUpper());
    if (it == indice_.constEnd())
        throw DbError(3265, QStringLiteral("Item não encontrado nesta coleção: ") + nome, QStringLiteral("DAO.Fields"));
    return it.value();
}

Campo Recordset::field(int coluna) const {
    if (eof())
        throw DbError(ErroSemRegistroCorrente, QStringLiteral("Nenhum registro corrente."), QStringLiteral("DAO.Field"));
    const size_t i = static_cast<size_t>(linha_) * nomes_.size() + static_cast<size_t>(coluna);
    return Campo(&celulas_[i], nulos_[i] != 0);
}

Campo Recordset::field(const QString& nome) const {
    return field(fieldIndex(nome));
}

struct Database::Impl {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool aberto = false;
    bool transacao = false;
    QString driver;
    QString stringConexao;
    long long comandos = 0;

    [[noreturn]] void falha(SQLSMALLINT tipo, SQLHANDLE h) {
        QString estado;
        int nativo = 0;
        QString texto = ocultaSegredos(textoDiagnostico(tipo, h, &estado, &nativo), stringConexao);
        const int numero = mapeiaErroDriver(driver, estado, nativo, texto);
        QString descricao = texto.isEmpty() ? QStringLiteral("Falha na chamada ODBC.") : texto;
        if (!estado.isEmpty())
            descricao = QStringLiteral("[%1] %2").arg(estado, descricao);
        throw DbError(numero, descricao, QStringLiteral("ODBC"), estado, nativo);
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
            throw DbError(3420, QStringLiteral("O objeto é inválido ou não está mais definido."), QStringLiteral("DAO.Database"));
    }
};

namespace {

struct Stmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~Stmt() {
        if (h != SQL_NULL_HSTMT) {
            SQLFreeStmt(h, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
};

QByteArray sqlBytes(const QString& sql) { return sql.toUtf8(); }

constexpr SQLULEN kBloco = 256;
constexpr SQLULEN kMaiorColunaLigada = 2000;

} // namespace

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() { close(); }

void Database::open(const QString& stringConexao) {
    close();
    d->stringConexao = stringConexao;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &d->env)))
        throw DbError(3151, QStringLiteral("Falha ao iniciar o gerenciador ODBC."), QStringLiteral("ODBC"));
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
}

void Database::close() {
    if (!d)
        return;
    if (d->aberto) {
        if (d->transacao)
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        SQLDisconnect(d->dbc);
    }
    if (d->dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    if (d->env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, d->env);
    d->dbc = SQL_NULL_HDBC;
    d->env = SQL_NULL_HENV;
    d->aberto = false;
    d->transacao = false;
}

bool Database::isOpen() const { return d->aberto; }
QString Database::driverName() const { return d->driver; }
bool Database::inTransaction() const { return d->transacao; }
long long Database::statementCount() const { return d->comandos; }

Recordset Database::openRecordset(const QString& sql) {
    d->exige();
    ++d->comandos;
    Recordset rs;
    // Bound block fetch is the fast road; a column of unknown or huge size, or a
    // value that did not fit its buffer, sends the read down the per-field road.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        const bool porCampo = tentativa == 1;
        Stmt st;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, d->dbc, &st.h)))
            d->falha(SQL_HANDLE_DBC, d->dbc);
        QByteArray q = sqlBytes(sql);
        SQLRETURN r = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(q.data()), SQL_NTS);
        if (r == SQL_NO_DATA) {
            return rs;
        }
        if (!SQL_SUCCEEDED(r))
            d->falha(SQL_HANDLE_STMT, st.h);
        SQLSMALLINT ncols = 0;
        SQLNumResultCols(st.h, &ncols);
        rs = Recordset();
        std::vector<SQLULEN> tamanhos(ncols);
        bool ligavel = !porCampo;
        for (SQLSMALLINT c = 1; c <= ncols; ++c) {
            SQLCHAR nome[256] = {0};
            SQLSMALLINT lenNome = 0, tipo = 0, dec = 0, nulavel = 0;
            SQLULEN tam = 0;
            SQLDescribeCol(st.h, c, nome, sizeof nome, &lenNome, &tipo, &tam, &dec, &nulavel);
            QString n = QString::fromUtf8(reinterpret_cast<char*>(nome));
            rs.indice_.insert(n.toUpper(), c - 1);
            rs.nomes_.push_back(n);
            tamanhos[c - 1] = tam;
            if (tam == 0 || tam > kMaiorColunaLigada)
                ligavel = false;
        }
        if (ncols == 0)
            return rs;
        const size_t nc = static_cast<size_t>(ncols);

        if (ligavel) {
            if (!SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0)) ||
                !SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBloco), 0)))
                ligavel = false;
        }
        if (ligavel) {
            std::vector<SQLLEN> larguras(nc);
            std::vector<std::vector<char>> buffers(nc);
            std::vector<std::vector<SQLLEN>> inds(nc, std::vector<SQLLEN>(kBloco));
            for (size_t c = 0; c < nc; ++c) {
                larguras[c] = static_cast<SQLLEN>(std::max<SQLULEN>(tamanhos[c] * 4 + 1, 64));
                buffers[c].resize(static_cast<size_t>(larguras[c]) * kBloco);
                SQLBindCol(st.h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buffers[c].data(), larguras[c], inds[c].data());
            }
            SQLULEN lidas = 0;
            SQLSetStmtAttr(st.h, SQL_ATTR_ROWS_FETCHED_PTR, &lidas, 0);
            bool truncou = false;
            for (;;) {
                r = SQLFetchScroll(st.h, SQL_FETCH_NEXT, 0);
                if (r == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(r))
                    d->falha(SQL_HANDLE_STMT, st.h);
                for (SQLULEN l = 0; l < lidas && !truncou; ++l) {
                    for (size_t c = 0; c < nc; ++c) {
                        const SQLLEN ind = inds[c][l];
                        if (ind == SQL_NULL_DATA) {
                            rs.celulas_.emplace_back();
                            rs.nulos_.push_back(1);
                        } else {
                            if (ind == SQL_NO_TOTAL || ind >= larguras[c]) {
                                truncou = true;
                                break;
                            }
                            const char* p = buffers[c].data() + static_cast<size_t>(larguras[c]) * l;
                            rs.celulas_.push_back(QString::fromUtf8(p, static_cast<qsizetype>(ind)));
                            rs.nulos_.push_back(0);
                        }
                    }
                    if (!truncou)
                        ++rs.linhas_;
                }
                if (truncou)
                    break;
            }
            if (!truncou)
                return rs;
            continue;
        }

        // Per-field road: one row at a time, each value read in pieces.
        std::vector<char> buf(4096);
        for (;;) {
            r = SQLFetch(st.h);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r))
                d->falha(SQL_HANDLE_STMT, st.h);
            for (size_t c = 0; c < nc; ++c) {
                QByteArray valor;
                bool nulo = false;
                for (;;) {
                    SQLLEN ind = 0;
                    r = SQLGetData(st.h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buf.data(),
                                   static_cast<SQLLEN>(buf.size()), &ind);
                    if (r == SQL_NO_DATA)
                        break;
                    if (!SQL_SUCCEEDED(r))
                        d->falha(SQL_HANDLE_STMT, st.h);
                    if (ind == SQL_NULL_DATA) {
                        nulo = true;
                        break;
                    }
                    const size_t disponivel = buf.size() - 1;
                    if (ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > disponivel) {
                        valor.append(buf.data(), static_cast<qsizetype>(disponivel));
                        continue; // more to come
                    }
                    valor.append(buf.data(), static_cast<qsizetype>(ind));
                    break;
                }
                rs.celulas_.push_back(nulo ? QString() : QString::fromUtf8(valor));
                rs.nulos_.push_back(nulo ? 1 : 0);
            }
            ++rs.linhas_;
        }
        return rs;
    }
    return rs;
}

long long Database::execute(const QString& sql) {
    d->exige();
    ++d->comandos;
    const bool propria = !d->transacao;
    if (propria)
        d->autocommit(false);
    Stmt st;
    SQLLEN linhas = 0;
    try {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, d->dbc, &st.h)))
            d->falha(SQL_HANDLE_DBC, d->dbc);
        QByteArray q = sqlBytes(sql);
        SQLRETURN r = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(q.data()), SQL_NTS);
        if (r != SQL_NO_DATA && !SQL_SUCCEEDED(r))
            d->falha(SQL_HANDLE_STMT, st.h);
        if (r != SQL_NO_DATA)
            SQLRowCount(st.h, &linhas);
        if (propria) {
            SQLFreeStmt(st.h, SQL_CLOSE);
            d->fimTransacao(true);
            d->autocommit(true);
        }
    } catch (...) {
        if (propria) {
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
            SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        }
        throw;
    }
    return linhas < 0 ? 0 : linhas;
}

void Database::beginTrans() {
    d->exige();
    if (d->transacao)
        throw DbError(3034, QStringLiteral("Uma transação já está aberta."), QStringLiteral("DAO.Workspace"));
    d->autocommit(false);
    d->transacao = true;
}

void Database::commitTrans() {
    d->exige();
    if (!d->transacao)
        throw DbError(3034, QStringLiteral("Você tentou confirmar ou reverter uma transação sem antes iniciá-la."), QStringLiteral("DAO.Workspace"));
    d->fimTransacao(true);
    d->transacao = false;
    d->autocommit(true);
}

void Database::rollback() {
    d->exige();
    if (!d->transacao)
        return;
    d->transacao = false;
    SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    d->autocommit(true);
}

} // namespace plat
