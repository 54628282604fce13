#pragma once
// One ODBC connection, forward-only read snapshots and writes that each run in
// their own transaction. Everything above this layer sees only these types.

#include "platform/Erro.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A refusal of the database itself, whatever the statement wrote: every
// write meets it again until someone sees to the database.
enum class FalhaBanco {
    Nenhuma,
    Cheia,          // no room left in the file or on its disk
    EntradaSaida,   // the disk would not read or write the file
    SomenteLeitura, // the file takes no writes
    Danificada,     // the file is damaged or no database
    Inacessivel,    // the file cannot be opened
};

class DbError : public Erro {
public:
    DbError(int numero, QString descricao, QString origem, QString sqlState = {}, int nativo = 0);
    QString sqlState;
    int nativo;
    FalhaBanco falha = FalhaBanco::Nenhuma;
};

// The database's own failure behind `erro`; Nenhuma for any other error.
FalhaBanco falhaDoBanco(const std::exception& erro);

// The files of the embedded databases this process has open, by the absolute
// names they were opened with.
QStringList arquivosBancosAbertos();

// Maps a driver's diagnostic to the system's error number, ErroMotorBanco
// when no rule names it. `driver` is the driver's file name as the driver
// manager reports it.
int mapeiaErroDriver(const QString& driver, const QString& sqlState, int nativo, const QString& texto);

class Campo {
public:
    Campo() = default;
    Campo(const char* bytes, qsizetype tamanho, bool nulo) : bytes_(bytes), tamanho_(tamanho), nulo_(nulo) {}
    bool isNull() const { return nulo_; }
    QString toString() const { return nulo_ || !bytes_ ? QString() : QString::fromUtf8(bytes_, tamanho_); }
    // The value as the driver gave it (UTF-8), trailing blanks included.
    std::string_view bytes() const { return nulo_ || !bytes_ ? std::string_view() : std::string_view(bytes_, size_t(tamanho_)); }
    // Numbers come from the driver in C notation ("1234.5").
    double toDouble() const;
    long long toLongLong() const;
    int toInt() const { return static_cast<int>(toLongLong()); }

private:
    const char* bytes_ = nullptr;
    qsizetype tamanho_ = 0;
    bool nulo_ = true;
};

class Database;

// A forward-only read of a SELECT's rows, block by block, for the readers that
// take every row once (a grid fill): the cells of a block are the driver's
// UTF-8 bytes and stay valid until the next block, so no row is copied before
// its reader wants it. The statement ends when the rows end or the read is
// destroyed; a read left open holds SQLite's read lock, so read to the end
// promptly.
class Leitura {
public:
    Leitura(Leitura&&) noexcept;
    Leitura& operator=(Leitura&&) noexcept;
    ~Leitura();

    int colunas() const { return static_cast<int>(nomes_.size()); }
    const QString& nome(int coluna) const { return nomes_[size_t(coluna)]; }
    // The rows the statement will give, when the driver knows it before they
    // are read (SQLite's driver reads them all at once); -1 when it does not.
    long long linhasPrevistas() const { return previstas_; }
    // The next block of rows; false when no row is left.
    bool proximoBloco();
    int linhas() const { return linhas_; }
    bool nulo(int linha, int coluna) const {
        if (ligada_)
            return ind_[size_t(coluna)][linha] < 0;
        return soltas_[size_t(linha) * nomes_.size() + size_t(coluna)].tamanho < 0;
    }
    // The block's column as the driver left it, for readers that walk a whole
    // column: the first value, the step between rows and the lengths
    // (negative: null). Only while `ligada()`; a block read value by value
    // has no such layout.
    bool ligada() const { return ligada_; }
    const char* base(int coluna) const { return base_[size_t(coluna)]; }
    long passo(int coluna) const { return passo_[size_t(coluna)]; }
    const long* tamanhos(int coluna) const { return ind_[size_t(coluna)]; }
    // An empty view for a null.
    std::string_view celula(int linha, int coluna) const {
        if (ligada_) {
            const long n = ind_[size_t(coluna)][linha];
            return n < 0 ? std::string_view() : std::string_view(base_[size_t(coluna)] + passo_[size_t(coluna)] * linha, size_t(n));
        }
        const Solta& s = soltas_[size_t(linha) * nomes_.size() + size_t(coluna)];
        return s.tamanho < 0 ? std::string_view() : std::string_view(arena_.data() + s.inicio, size_t(s.tamanho));
    }

private:
    friend class Database;
    friend class Recordset;
    struct Impl;
    explicit Leitura(std::unique_ptr<Impl> impl);
    void liga();
    void leBlocoPorCampo();

    std::unique_ptr<Impl> d;
    std::vector<QString> nomes_;
    int linhas_ = 0;
    long long previstas_ = -1;
    // Bound block: per column, the first value, the step between rows and the
    // length indicators (negative: null).
    bool ligada_ = true;
    std::vector<const char*> base_;
    std::vector<long> passo_;
    std::vector<const long*> ind_;
    // Block read value by value (columns without a usable size, or a value
    // that did not fit its buffer).
    struct Solta {
        size_t inicio;
        long tamanho;
    };
    std::vector<Solta> soltas_;
    std::string arena_;
};

// A read-only snapshot: all rows are fetched (in blocks) when it opens, so the
// statement and its read lock end at once. Values are kept as the driver's
// UTF-8 bytes, one buffer for all of them.
class Recordset {
public:
    Recordset() = default;
    // The rows a read has not handed over yet, kept.
    static Recordset de(Leitura& leitura);
    // No copy: a view of the read's current block, for values computed one
    // row at a time while the block is filled in. `linhaDoBloco` makes a row
    // of the block current; the view follows the read to its next block and
    // must not outlive it.
    static Recordset doBloco(const Leitura& leitura);
    void linhaDoBloco(int linha) {
        linhas_ = bloco_->linhas();
        linha_ = linha;
    }
    bool eof() const { return linha_ >= linhas_; }
    void moveNext() { if (linha_ < linhas_) ++linha_; }
    void moveFirst() { linha_ = 0; }
    int recordCount() const { return linhas_; }
    int row() const { return linha_; }
    void setRow(int r) { linha_ = r; }
    int fieldCount() const { return static_cast<int>(nomes_.size()); }
    QString fieldName(int i) const { return nomes_.at(size_t(i)); }
    bool hasField(const QString& nome) const { return procura(nome) >= 0; }
    int fieldIndex(const QString& nome) const;
    // Throws error 3021 when there is no current record.
    Campo field(const QString& nome) const;
    Campo field(int coluna) const;
    Campo operator[](const QString& nome) const { return field(nome); }
    QString text(const QString& nome) const { return field(nome).toString(); }

private:
    friend class Database;
    int procura(const QString& nome) const;
    int procuraPorNome(const QString& nome) const;
    std::vector<QString> nomes_;
    // Cell i holds bytes_[inicios_[i] .. inicios_[i + 1]).
    std::string bytes_;
    std::vector<size_t> inicios_{0};
    std::vector<unsigned char> nulos_;
    int linhas_ = 0;
    int linha_ = 0;
    const Leitura* bloco_ = nullptr;
    // Names given as literals, with the field each named: a literal's text
    // never moves, so its address stands for it.
    struct Atalho {
        const QChar* nome = nullptr;
        qsizetype tamanho = 0;
        int campo = -1;
    };
    mutable std::array<Atalho, 8> atalhos_{};
    mutable unsigned proximoAtalho_ = 0;
};

// What a server needs of a connection beyond its connect string. The layer
// that knows the configured server gives it, and it is asked for whenever it
// is needed, so a server chosen after the connection opened is followed.
struct UsoServidor {
    // Begins a write transaction that takes the write lock at once. A server
    // that takes it only at the first write refuses, without waiting, a
    // transaction that read first when another station holds the lock; begun
    // so, the second station waits for the lock (the busy timeout) instead.
    // Such a transaction ends with COMMIT or ROLLBACK. Empty: the driver
    // begins and ends transactions itself.
    QString inicioEscrita;
    // Run once the connection is open, outside any transaction.
    QStringList aoAbrir;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens with the connect string passed to the driver unchanged. The error
    // thrown never carries the connect string.
    void open(const QString& stringConexao);
    // Opens a database that must exist already and take reads and writes: the
    // program's own connection. For the embedded engine named by the
    // connect string's DRIVER a missing file is not created, and a missing,
    // empty, damaged or read-only file throws ErroBancoInutilizavel with a
    // description that names the file and says which, never the engine's
    // words. Any other connection opens as `open` does.
    void abreExistente(const QString& stringConexao);
    void close();
    void defineUso(std::function<UsoServidor()> uso);
    bool isOpen() const;

    Recordset openRecordset(const QString& sql);
    Leitura abreLeitura(const QString& sql);
    // One statement in its own transaction (or in the open transaction scope);
    // returns the number of rows touched. Outside a scope, a data change
    // (INSERT, UPDATE, DELETE) begins its transaction as a write transaction.
    long long execute(const QString& sql);

    // Runs `acao` on a connection to this database on which a statement that
    // meets another station's lock is refused at once (3158) instead of
    // waiting the busy timeout: for bookkeeping a later turn can do. The
    // embedded engine's driver waits by itself, for its `Timeout`, so for a
    // database file `acao` gets a connection of its own, open while it runs;
    // any other connection (a server, a database in memory) runs `acao`
    // itself, waits unchanged. This connection's own waits never change.
    void semEspera(const std::function<void(Database&)>& acao);

    // A write transaction: with the server's write begin, the write lock is
    // taken here, and a lock still held by another station after the busy
    // timeout is error 3158 before any statement has run.
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Number of statements run since opening; tests use it to count queries.
    long long statementCount() const;

private:
    friend class Leitura;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Transaction scope: rolls back unless committed.
class Transacao {
public:
    explicit Transacao(Database& db) : db_(db) { db_.beginTrans(); }
    ~Transacao() {
        if (!fim_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit() { db_.commitTrans(); fim_ = true; }
    void rollback() { db_.rollback(); fim_ = true; }

private:
    Database& db_;
    bool fim_ = false;
};

// The connect string `abreExistente` hands the driver: for the embedded
// engine the driver's no-create option is added, unless the string sets it
// itself; any other string unchanged.
QString stringSemCriacao(const QString& stringConexao);

// Removes secrets (the connect string itself, passwords named in it) from a text
// that is about to be shown.
QString ocultaSegredos(const QString& texto, const QString& stringConexao);

} // namespace plat
