#pragma once
// One ODBC connection, forward-only read snapshots and writes that each run in
// their own transaction. Everything above this layer sees only these types.

#include "platform/Erro.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

class DbError : public Erro {
public:
    DbError(int numero, QString descricao, QString origem, QString sqlState = {}, int nativo = 0);
    QString sqlState;
    int nativo;
};

// Maps a driver's diagnostic to the system's error number. `driver` is the
// driver's file name as the driver manager reports it.
int mapeiaErroDriver(const QString& driver, const QString& sqlState, int nativo, const QString& texto);

class Campo {
public:
    Campo() = default;
    Campo(const QString* texto, bool nulo) : texto_(texto), nulo_(nulo) {}
    bool isNull() const { return nulo_; }
    QString toString() const { return nulo_ || !texto_ ? QString() : *texto_; }
    // Numbers come from the driver in C notation ("1234.5").
    double toDouble() const;
    long long toLongLong() const;
    int toInt() const { return static_cast<int>(toLongLong()); }

private:
    const QString* texto_ = nullptr;
    bool nulo_ = true;
};

// A read-only snapshot: all rows are fetched (in blocks) when it opens, so the
// statement and its read lock end at once.
class Recordset {
public:
    Recordset() = default;
    bool eof() const { return linha_ >= linhas_; }
    bool bof() const { return linhas_ == 0; }
    void moveNext() { if (linha_ < linhas_) ++linha_; }
    void moveFirst() { linha_ = 0; }
    int recordCount() const { return linhas_; }
    int row() const { return linha_; }
    void setRow(int r) { linha_ = r; }
    int fieldCount() const { return static_cast<int>(nomes_.size()); }
    QString fieldName(int i) const { return nomes_.at(i); }
    bool hasField(const QString& nome) const { return indice_.contains(nome.toUpper()); }
    int fieldIndex(const QString& nome) const;
    // Throws error 3021 when there is no current record.
    Campo field(const QString& nome) const;
    Campo field(int coluna) const;
    Campo operator[](const QString& nome) const { return field(nome); }
    QString text(const QString& nome) const { return field(nome).toString(); }

private:
    friend class Database;
    std::vector<QString> nomes_;
    QHash<QString, int> indice_;
    std::vector<QString> celulas_;
    std::vector<unsigned char> nulos_;
    int linhas_ = 0;
    int linha_ = 0;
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
    void close();
    bool isOpen() const;
    QString driverName() const;

    Recordset openRecordset(const QString& sql);
    // One statement in its own transaction (or in the open transaction scope);
    // returns the number of rows touched.
    long long execute(const QString& sql);

    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Number of statements run since opening; tests use it to count queries.
    long long statementCount() const;

private:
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

// Removes secrets (the connect string itself, passwords named in it) from a text
// that is about to be shown.
QString ocultaSegredos(const QString& texto, const QString& stringConexao);

} // namespace plat
