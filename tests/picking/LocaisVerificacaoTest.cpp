// The locations and lots of a verification's items read by one statement give
// each item the rows, in the order, of its own statement.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sql.h"
#include "picking/LocaisVerificacao.h"
#include "platform/Database.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

class LocaisVerificacaoTest : public teste::BancoTeste {};

TEST_F(LocaisVerificacaoTest, EachItemGetsTheRowsOfItsOwnStatement) {
    // Out of order, ties on location and lot, null lots and locations, keys
    // padded otherwise than the caller's, an item of another unit.
    executa("INSERT INTO AuxVDOrvVQPed (EMPRESA, UNIDADE, COD_ITEM, LOCALORIGEM, LOCALEXP, LOTE, QTD_LOCAL_LOTE) VALUES "
            "('01', 'MATRIZ  ', 'B', 'L2', 'X', 'LT1', 5), ('01', 'MATRIZ  ', 'A', 'L9', 'X', NULL, 1.5), "
            "('01', 'MATRIZ', 'A   ', 'L1', 'X', 'LT2', 2), ('01', 'MATRIZ  ', 'A', 'L1', 'Y', 'LT2', 3.25), "
            "('01', 'MATRIZ  ', 'A', 'L1', 'Z', 'LT1', 0.001), ('02', 'MATRIZ  ', 'A', NULL, 'X', 'LT1', 7), "
            "('01', 'FILIAL  ', 'A', 'L1', 'X', 'LT2', 4), ('01', 'MATRIZ  ', 'B', 'L2', 'Y', 'LT1', 6)");
    const separacao::LocaisVerificacao locais;
    const auto sozinho = [](const QString& e, const QString& u, const QString& i) {
        QStringList r;
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QString("SELECT LOCALORIGEM, LOTE, QTD_LOCAL_LOTE FROM AuxVDOrvVQPed WHERE EMPRESA = %1 AND UNIDADE = %2 "
                    "AND COD_ITEM = %3 ORDER BY 1,2")
                .arg(core::literalTexto(e), core::literalTexto(u), core::literalTexto(i)));
        for (; !rs.eof(); rs.moveNext())
            r << rs.text("LOCALORIGEM") + '|' + rs.text("LOTE") + '|' + QString::number(rs.field("QTD_LOCAL_LOTE").toDouble());
        return r;
    };
    const auto juntos = [&](const QString& e, const QString& u, const QString& i) {
        QStringList r;
        for (const separacao::LocalLote& l : locais.de(e, u, i))
            r << l.local + '|' + l.lote + '|' + QString::number(l.quantidade);
        return r;
    };
    const QStringList chaves[] = {{"01", "MATRIZ  ", "A               "}, {"01", "MATRIZ", "A"}, {"01", "MATRIZ  ", "B"},
                                  {"02", "MATRIZ  ", "A"}, {"01", "FILIAL  ", "A"}, {"01", "MATRIZ  ", "C"},
                                  {"01' OR '1'='1", "MATRIZ  ", "A"}};
    for (const QStringList& k : chaves)
        EXPECT_EQ(juntos(k[0], k[1], k[2]), sozinho(k[0], k[1], k[2])) << k.join('/').toStdString();
    EXPECT_EQ(juntos("01", "MATRIZ", "A").size(), 4);
    EXPECT_TRUE(juntos("01", "MATRIZ  ", "C").isEmpty());
}

} // namespace
