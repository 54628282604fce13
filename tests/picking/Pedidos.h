/*
 * Seeds the database that picking tests share with one company's permissions, a customer with
 * shipping data, a carrier and a set of stock locations, and offers helpers that write customers,
 * items, order lines and stock. SetUp reopens the shared connection and must run before any
 * helper, since every helper writes through executa on that connection. linha writes an order
 * header once, counts the order's existing item lines to number the new one, then writes the
 * delivery line and, when selected, its row in AUXORVVQPED. Keys are padded to fixed widths
 * (company 2, unit 8, order 10, item 16, location 10, lot 12, currency 5) so that rows written
 * here match keys passed padded the same way.
 */
#pragma once
// Sales orders, items and stock written row by row for the picking tests:
// company 01, units MATRIZ and FILIAL, the user SEPARADOR with access to
// company 01, statuses " " and "L" allowed for picking.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "platform/Observador.h"
#include "support/BancoTeste.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace teste {

class PedidosTeste : public BancoTeste {
protected:
    void SetUp() override {
        // The base SetUp has to run first: the reopen below uses its conexao, and every insert
        // needs the open connection.
        BancoTeste::SetUp();
        // The rows of a test need not survive a power cut: without waiting
        // for the disk at each commit the tests run several times faster.
        core::gBancoDados().close();
        core::gBancoDados().open(conexao + QStringLiteral(";SyncPragma=OFF"));
        // SQLite stops building transient indexes on this connection, so statements run only on
        // the indexes the tables declare.
        executa(QStringLiteral("PRAGMA automatic_index = OFF"));
        // The user code is padded to 15 characters; the same padded value goes into PERMISSAOVQ
        // and is what a selection stamps into MATR_SEL.
        core::gMatricula = pad(QStringLiteral("SEPARADOR"), 15);
        core::gCodigoEmpresa = QStringLiteral("01");
        // Grants the session user company 01, the only company whose lines become candidates.
        executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '%1')").arg(core::gMatricula));
        // Four rows, two units by two statuses; lines of any other status, such as "C", "E" or
        // "S", are not candidates.
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const char* st : {" ", "L"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('01', '%1', 'PED', 'SEPPV', '%2')")
                            .arg(pad(QString::fromLatin1(un), 8), QString::fromLatin1(st)));
        // Customer 00001 with route "SUL" is the one every Linha uses unless told otherwise.
        cliente(QStringLiteral("00001"), QStringLiteral("SUL"));
        // Carrier T/00007, which every header written by linha references; its abbreviated name is
        // what the screen shows.
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('T', '00007', 'RAPIDO SUL')"));
        // Usable, blocked and not generic locations in both units.
        for (const char* un : {"MATRIZ", "FILIAL"})
            for (const auto& l : {std::array<const char*, 4>{"A1", "N", "A", "S"}, {"A2", "N", "A", "S"},
                                  {"BLOQ", "S", "A", "S"}, {"INAT", "N", "I", "S"}, {"GEN", "N", "A", "N"}})
                executa(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_BLOQUEADO, "
                                       "ALOCA_STATUS, ALOCA_GENERICO) VALUES ('01', '%1', '%2', '%3', '%4', '%5')")
                            .arg(pad(QString::fromLatin1(un), 8), pad(QString::fromLatin1(l[0]), 10), QString::fromLatin1(l[1]),
                                 QString::fromLatin1(l[2]), QString::fromLatin1(l[3])));
    }

    // A customer with its main address and, unless said otherwise, its
    // shipping data (route); "01" a numbered delivery address too.
    void cliente(const QString& codigo, const QString& rota, bool dadosEntrega = true) {
        // The customer's own record, type 'C', with the district and city of its main address.
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, "
                               "AEMPR_ESTADO) VALUES ('C', '%1', 'CLIENTE %1', 'Centro', 'Curitiba', 'PR')")
                    .arg(codigo));
        // Delivery address "01" has its own district, so a line sent there shows "Portão" rather
        // than "Centro".
        executa(QStringLiteral("INSERT INTO SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_BAIRRO_DIST, AENDR_CIDADE, "
                               "AENDR_ESTADO) VALUES ('C', '%1', '01', 'Portão', 'Curitiba', 'PR')")
                    .arg(codigo));
        // Without this row the customer has no route, and its lines never become candidates.
        if (dadosEntrega)
            executa(QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) VALUES ('C', '%1', '%2')")
                        .arg(codigo, pad(rota, 10)));
    }

    // An item; `embalagem` below 0 leaves it without a row per unit.
    void item(const QString& codigo, double embalagem, const QString& unidade = QStringLiteral("MATRIZ")) {
        // INSERT OR IGNORE lets the same item be added for several units without failing on the
        // second; only the code is padded, not the description.
        executa(QStringLiteral("INSERT OR IGNORE INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                               "AITCD_VOLUME) VALUES ('%1', 'Item %2', 'UN', 1.5, 0.002)")
                    .arg(pad(codigo, 16), codigo));
        // A packaging of 0 still writes the unit row; only a negative value skips it.
        if (embalagem >= 0)
            executa(QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM) "
                                   "VALUES ('01', '%1', '%2', %3)")
                        .arg(pad(unidade, 8), pad(codigo, 16), QString::number(embalagem)));
    }

    // Only pedido, item and pedida have no default, so {pedido, item, quantity} builds a line and
    // every other field is changed after.
    struct Linha {
        QString pedido;
        QString item;
        double pedida;
        // A line with entregue equal to pedida has nothing open left and is not a candidate.
        double entregue = 0;
        QString status = QStringLiteral(" ");
        // When true the line is written as already selected, at a station other than the
        // session's.
        bool selecionada = true;
        QString unidade = QStringLiteral("MATRIZ");
        QString empresa = QStringLiteral("01");
        QString endereco = QStringLiteral("00");
        QString moeda = QStringLiteral("R$");
        double valor = 10;
        QString cliente = QStringLiteral("00001");
        // Dates are kept as yyyymmdd.
        QString emissao = QStringLiteral("20261001");
        QString entrega = QStringLiteral("20261020");
    };

    // One delivery line (with its order header and item line), selected
    // unless said otherwise. Lines are numbered per order.
    void linha(const Linha& l) {
        const QString emp = pad(l.empresa, 2), uni = pad(l.unidade, 8), ped = pad(l.pedido, 10);
        // INSERT OR IGNORE keeps the first header of an order, so emissao and cliente of later
        // lines of the same order are dropped; the carrier is always T/00007.
        executa(QStringLiteral("INSERT OR IGNORE INTO VNDAPECD VALUES ('%1', '%2', '%3', '%4', 'T', '00007', 'C', '%5')")
                    .arg(emp, uni, ped, l.emissao, l.cliente));
        // Counting the lines already written numbers the new one: the third line of an order gets
        // n = 3.
        const int n = conta(QStringLiteral("SELECT COUNT(*) FROM VNDAPEIT WHERE APEIT_EMPRESA = '%1' AND APEIT_UNIDADE = '%2' "
                                           "AND APEIT_PEDIDO = '%3'")
                                .arg(emp, uni, ped)) + 1;
        // Zero-padded to three digits: n = 4 becomes "004".
        const QString lin = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        executa(QStringLiteral("INSERT INTO VNDAPEIT VALUES ('%1', '%2', '%3', '%4', '%5')").arg(emp, uni, ped, lin, pad(l.item, 16)));
        // A single arg call fills only %1 to %9; the second call then fills %10 with the currency
        // and %11 with the value.
        executa(QStringLiteral("INSERT INTO VNDAPEPC VALUES ('%1', '%2', '%3', '%4', '01', %5, %6, '%7', '%8', '%9', '%10', %11, 0)")
                    .arg(emp, uni, ped, lin, QString::number(l.pedida), QString::number(l.entregue), l.status, l.entrega, l.endereco)
                    .arg(pad(l.moeda, 5), QString::number(l.valor)));
        // The selection row is stamped with user 'OUTRA' and a fixed date, not the session's, so
        // it reads as another station's selection.
        if (l.selecionada)
            executa(QStringLiteral("INSERT INTO AUXORVVQPED VALUES ('%1', '%2', '%3', '%4', '01', 'OUTRA', '20261001')")
                        .arg(emp, uni, ped, lin));
    }

    void estoque(const QString& item, const QString& local, const QString& lote, double quantidade, const QString& entrada,
                 const QString& unidade = QStringLiteral("MATRIZ")) {
        // Location, lot and unit are padded to their column widths; the entry date is yyyymmdd.
        executa(QStringLiteral("INSERT INTO ADMAESTQ VALUES ('01', '%1', '%2', '%3', '%4', %5, '%6')")
                    .arg(pad(unidade, 8), pad(item, 16), pad(local, 10), pad(lote, 12), QString::number(quantidade), entrada));
    }
};

} // namespace teste
