#pragma once
// Open orders competing for a little stock, oldest first. Company 01, unit
// MATRIZ; free stock in the good location L1 only: A 30 (two lots), B 5,
// C 100 (and 50 in the blocked L2), E 10, F 0.1 + 0.2; D lies only in the
// blocked, inactive and non-generic locations. Packages: A 12, B 0, C 2.5,
// D 1; E and F have no package row.
//
//   order 1 (1 Mar): A 3, B 5 (exactly B's stock)
//   order 2 (2 Mar): A 10, B 1 (none left), C 1, E 1: fails at its 2nd item
//   order 3 (3 Mar): A 6 (only 6 left of 30)
//   order 4 (4 Mar): C 6, D 1 (no free stock row)
//   order 5 (5 Mar): E 4, F 0.1 + 0.2 (two lines, against F's 0.1 + 0.2)
//   order 6 (6 Mar): D 2 (alone: no free stock at all)

#include "support/TelaTeste.h"

namespace teste {

class PedidosEstoque : public TelaTeste {
protected:
    static QString u(const char* t) { return QString::fromUtf8(t); }

    void SetUp() override {
        TelaTeste::SetUp();
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        for (const char* st : {" ", "L"})
            executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                   "VALUES ('01', '%1', 'PED', 'CONPV', '%2')")
                        .arg(pad("MATRIZ", 8), st));
        parceiro("C", "00010", "MERCADO A");
        parceiro("C", "00100", "MERCADO B");
        parceiro("T", "00001", "RAPIDO");
        parceiro("T", "00002", "PARADO");
        for (const char* c : {"00010", "00100"})
            executa(QStringLiteral("INSERT INTO VNDAEMDF (AEMDF_TIPO, AEMDF_CODIGO, AEMDF_ROTA_ENTREGA) "
                                   "VALUES ('C', '%1', 'R1        ')")
                        .arg(c));
        const struct {
            const char *local, *bloqueado, *status, *generico;
        } locais[] = {{"L1", "N", "A", "S"}, {"L2", "S", "A", "S"}, {"L3", "N", "I", "S"}, {"L4", "N", "A", "N"}};
        for (const auto& l : locais)
            executa(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_BLOQUEADO, "
                                   "ALOCA_STATUS, ALOCA_GENERICO) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4')")
                        .arg(pad(l.local, 10), l.bloqueado, l.status, l.generico));
        for (const char* i : {"A", "B", "C", "D", "E", "F"})
            executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_PESO, "
                                   "AITCD_VOLUME) VALUES ('%1', 'ITEM %2', 'UN', 1, 0)")
                        .arg(pad(i, 16), i));
        embalagem("A", 12);
        embalagem("B", 0);
        embalagem("C", 2.5);
        embalagem("D", 1);
        estoque("A", "L1", "1", 20);
        estoque("A", "L1", "2", 10);
        estoque("B", "L1", "1", 5);
        estoque("C", "L1", "1", 100);
        estoque("C", "L2", "1", 50);
        estoque("D", "L2", "1", 40);
        estoque("D", "L3", "1", 40);
        estoque("D", "L4", "1", 40);
        estoque("E", "L1", "1", 10);
        estoque("F", "L1", "1", 0.1);
        estoque("F", "L1", "2", 0.2);
        pedido("0000000001", "20240301", "00010");
        linha("0000000001", "001", "A", 3);
        linha("0000000001", "002", "B", 5);
        pedido("0000000002", "20240302", "00010");
        linha("0000000002", "001", "E", 1);
        linha("0000000002", "002", "C", 1);
        linha("0000000002", "003", "B", 1);
        linha("0000000002", "004", "A", 10);
        pedido("0000000003", "20240303", "00100");
        linha("0000000003", "001", "A", 6);
        pedido("0000000004", "20240304", "00100");
        linha("0000000004", "001", "D", 1);
        linha("0000000004", "002", "C", 6);
        pedido("0000000005", "20240305", "00010");
        linha("0000000005", "001", "E", 4);
        linha("0000000005", "002", "F", 0.1);
        linha("0000000005", "003", "F", 0.2);
        pedido("0000000006", "20240306", "00010");
        linha("0000000006", "001", "D", 2);
    }

    void parceiro(const char* tipo, const char* codigo, const char* nome) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CIDADE, AEMPR_ESTADO) "
                               "VALUES ('%1', '%2', '%3', '%4', 'SP')")
                    .arg(tipo, codigo, nome, pad("Campinas", 30)));
    }
    void embalagem(const char* item, double tamanho) {
        executa(QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM) "
                               "VALUES ('01', 'MATRIZ  ', '%1', %2)")
                    .arg(pad(item, 16))
                    .arg(tamanho));
    }
    void estoque(const char* item, const char* local, const char* lote, double qtd) {
        executa(QStringLiteral("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
                               "AESTQ_LOTE, AESTQ_QTD_ESTOQUE, AESTQ_DATA_ENTRADA) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', "
                               "%4, '20240101')")
                    .arg(pad(item, 16), pad(local, 10), pad(lote, 12))
                    .arg(qtd));
    }
    void pedido(const char* numero, const char* data, const char* cliente, const char* transp = "00001") {
        executa(QStringLiteral("INSERT INTO VNDAPECD VALUES ('01', 'MATRIZ  ', '%1', '%2', 'T', '%3', 'C', '%4')")
                    .arg(numero, data, transp, cliente));
    }
    void linha(const char* numero, const char* l, const char* item, double aberto, const char* status = " ",
               const char* prevista = "20240310") {
        executa(QStringLiteral("INSERT INTO VNDAPEIT VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3')").arg(numero, l, pad(item, 16)));
        // Two already delivered: the open quantity is what is left.
        executa(QStringLiteral("INSERT INTO VNDAPEPC VALUES ('01', 'MATRIZ  ', '%1', '%2', '01', %3, 2, '%4', '%5', '00', "
                               "'R$   ', 1, 0)")
                    .arg(numero, l)
                    .arg(aberto + 2)
                    .arg(status, prevista));
    }
};

} // namespace teste
