// The lines of the outgoing invoices and the stock reserved for most of them
// by location and lot: some invoices hold lines with and without reservations,
// cancelled ones among them, in every company and unit the invoices have.

#include "db/Esquema.h"
#include "db/demo/Gerador.h"

#include <QStringList>

#include <algorithm>

#include <vector>

namespace db {

void geraDemoNotas(plat::Database& b) {
    Sorteio s(20261213);
    std::vector<QString> itens;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY 1"));
        for (; !rs.eof() && itens.size() < 60; rs.moveNext())
            itens.push_back(rs.field(0).toString().trimmed());
    }
    if (itens.empty())
        return;
    struct Nota {
        QString empresa, unidade, numero;
    };
    std::vector<Nota> notas;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S' ORDER BY 3, 1, 2"));
        for (; !rs.eof() && notas.size() < 400; rs.moveNext())
            notas.push_back({rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(), rs.field(2).toString().trimmed()});
    }
    static const char* const locais[] = {"A01-01", "A01-02", "B02-01", "C03-04", "D01-01"};
    Insercao lin(b, QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                                   "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA)"));
    Insercao res(b, QStringLiteral("INSERT INTO VNDANFRE (ANFRE_EMPRESA, ANFRE_UNIDADE, ANFRE_TIPO_NOTA, ANFRE_NUM_NOTA, "
                                   "ANFRE_LINHA_NOTA, ANFRE_COD_ITEM, ANFRE_LOCALIZACAO, ANFRE_LOTE, ANFRE_QTD_RESERVA)"));
    for (const Nota& n : notas) {
        const int linhas = s.faixa(1, 4);
        for (int k = 1; k <= linhas; ++k) {
            const QString linha = QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
            const QString item = itens[size_t(s.faixa(0, int(itens.size()) - 1))];
            const int qtd = s.faixa(1, 60);
            const QStringList chave{literalDemo(n.empresa, 2), literalDemo(n.unidade, 8), QStringLiteral("'S'"),
                                    literalDemo(n.numero, 10), literalDemo(linha, 3)};
            lin.linha(chave + QStringList{literalDemo(item, 16), QString::number(qtd),
                                          QString::number(qtd * s.faixa(150, 9000) / 100.0, 'f', 2)});
            if (s.chance(30))
                continue; // a line whose stock is not reserved
            const int partes = s.faixa(1, 3);
            int resta = qtd;
            for (int p = 0; p < partes && resta > 0; ++p) {
                const int q = p == partes - 1 ? resta : std::max(1, resta / 2);
                resta -= q;
                res.linha(chave + QStringList{literalDemo(item, 16), literalDemo(QString::fromLatin1(s.de(locais)), 10),
                                              literalDemo(QStringLiteral("L%1").arg(s.faixa(1, 12), 3, 10, QLatin1Char('0')), 12),
                                              QString::number(q)});
            }
        }
    }
}

} // namespace db
