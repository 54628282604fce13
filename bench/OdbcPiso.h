/*
 * Opens its own ODBC 3 environment and connection from a connection string and ends the process
 * with status 1 if the connection fails. After that it only runs statements directly on that
 * connection. executa runs a statement and discards its result. le binds every result column as
 * character data into column-wise arrays of 256 rows, fetches block by block and returns the sum
 * of the length indicators the driver reports. The column buffers are members that the next call
 * resizes and fills again.
 */
#pragma once
// The floor of the reading benchmarks: a plain ODBC loop on a connection of its
// own, bound columns and block fetch, every byte handed over, nothing converted
// or kept.

#include <QByteArray>
#include <QString>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

struct OdbcPiso {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    explicit OdbcPiso(const QString& conexao) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        QByteArray cs = conexao.toUtf8();
        // With no window handle and SQL_DRIVER_NOPROMPT the driver never asks for anything, so a
        // bad string only fails here instead of waiting on a dialog.
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()), SQL_NTS, nullptr, 0, nullptr,
                                            SQL_DRIVER_NOPROMPT))) {
            std::fprintf(stderr, "ODBC connect failed\n");
            std::exit(1);
        }
    }
    ~OdbcPiso() {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // The destructor frees both handles, so a copy would free them a second time.
    OdbcPiso(const OdbcPiso&) = delete;
    OdbcPiso& operator=(const OdbcPiso&) = delete;

    // A statement whose result is not wanted (the same cache size as the
    // program's connection, say).
    void executa(const QString& comando) {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        QByteArray sql = comando.toUtf8();
        SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }

    // Returns the bytes read; buffers as wide as the columns say (UTF-8).
    long long le(const QString& consulta) {
        constexpr SQLULEN kBloco = 256;
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        // Column-wise binding with an array of kBloco rows, and lidas receives each fetch's row
        // count, which is below 256 only on the last block.
        SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBloco), 0);
        SQLULEN lidas = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &lidas, 0);
        QByteArray sql = consulta.toUtf8();
        SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        SQLSMALLINT nc = 0;
        SQLNumResultCols(st, &nc);
        buffers.resize(size_t(nc));
        inds.resize(size_t(nc));
        larguras.resize(size_t(nc));
        for (SQLSMALLINT c = 0; c < nc; ++c) {
            SQLCHAR nome[128];
            SQLSMALLINT n, tipo, dec, nulo;
            SQLULEN tamanho = 0;
            SQLDescribeCol(st, SQLUSMALLINT(c + 1), nome, sizeof nome, &n, &tipo, &tamanho, &dec, &nulo);
            // Four bytes per character for UTF-8 plus the terminator: a column described as 10
            // wide gets 41 bytes a row, 10,496 bytes for the block.
            larguras[size_t(c)] = SQLLEN(tamanho * 4 + 1);
            buffers[size_t(c)].resize(size_t(larguras[size_t(c)]) * kBloco);
            inds[size_t(c)].resize(kBloco);
            SQLBindCol(st, SQLUSMALLINT(c + 1), SQL_C_CHAR, buffers[size_t(c)].data(), larguras[size_t(c)], inds[size_t(c)].data());
        }
        long long bytes = 0;
        // Stops on the first fetch that doesn't succeed, normally SQL_NO_DATA, and counts only the
        // lidas rows the fetch filled.
        while (SQL_SUCCEEDED(SQLFetchScroll(st, SQL_FETCH_NEXT, 0)))
            for (SQLSMALLINT c = 0; c < nc; ++c)
                for (SQLULEN l = 0; l < lidas; ++l)
                    bytes += inds[size_t(c)][l];
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return bytes;
    }

    // One buffer and one indicator array per column, reused by the next query through resize.
    std::vector<std::vector<char>> buffers;
    std::vector<std::vector<SQLLEN>> inds;
    std::vector<SQLLEN> larguras;
};
