#pragma once
// What the freight tests share: a CT-e of known values, an in-memory answer
// to the reader's three questions, and a log that keeps its lines.

#include "db/demo/CTe.h"
#include "freight/LeitorCTe.h"
#include "support/QtGTest.h"

#include <QHash>
#include <QStringList>

namespace teste {

inline const QString kPastaErro = QStringLiteral("/dados/cte/erro202403141200");
inline const QString kCnpjMatriz = QStringLiteral("43512876000170");
inline const QString kCnpjCliente = QStringLiteral("11222333000181");
inline const QString kCnpjTransp = QStringLiteral("12345678000195");

inline QString chaveNota(int numero) {
    return db::chaveAcesso(35, QDate(2024, 3, 10), kCnpjMatriz, 55, 1, numero, 4711 + numero);
}

// A normal CT-e of the main unit (taker "0", the sender) for invoice 10001:
// total 150.00, receivable 120.00, components 100.00 and 50.00.
inline db::CTeDemo cteBase(int numero = 4321) {
    db::CTeDemo c;
    c.chave = db::chaveAcesso(35, QDate(2024, 3, 14), kCnpjTransp, 57, 1, numero, 1234);
    c.numero = QString::number(numero);
    c.observacao = QStringLiteral("Entrega agendada");
    c.emitCNPJ = kCnpjTransp;
    c.emitNome = QStringLiteral("Transportadora Rápido Sul Ltda.");
    c.remCNPJ = kCnpjMatriz;
    c.remNome = QStringLiteral("Distribuidora Paulista de Alimentos Ltda.");
    c.destCNPJ = kCnpjCliente;
    c.destNome = QStringLiteral("Supermercado São Jorge Ltda.");
    c.vTPrest = QStringLiteral("150.00");
    c.vRec = QStringLiteral("120.00");
    c.componentes = {{QStringLiteral("FRETE PESO"), QStringLiteral("100.00")}, {QStringLiteral("GRIS"), QStringLiteral("50.00")}};
    c.notas = {chaveNota(10001)};
    c.emissao = QDateTime(QDate(2024, 3, 14), QTime(9, 12, 0));
    c.recebimento = QDateTime(QDate(2024, 3, 14), QTime(9, 15, 22));
    return c;
}

// The reader's questions answered from tables held in memory.
class ConsultaMemoria : public frete::ConsultaCTe {
public:
    ConsultaMemoria() {
        unidades.insert(kCnpjMatriz, {QStringLiteral("01"), QStringLiteral("MATRIZ  ")});
        for (int n = 10001; n <= 10009; ++n)
            notas.insert(chaveNota(n), {QStringLiteral("S"), QStringLiteral("00000%1").arg(n), 100.0 * (n - 10000)});
    }
    bool BuscaEmpresaUnidadeCNPJ(const QString& cnpj, QString& empresa, QString& unidade) override {
        const auto i = unidades.constFind(cnpj.trimmed());
        if (i == unidades.constEnd())
            return false;
        empresa = i->first;
        unidade = i->second;
        return true;
    }
    bool BuscaNotaFiscalCTe(const QString&, const QString&, frete::ReferenciaNF& ref) override { return busca(notas, ref); }
    bool BuscaCTeComplementado(const QString&, const QString&, frete::ReferenciaNF& ref) override { return busca(complementados, ref); }

    struct Nota {
        QString tipo, numero;
        double valor;
    };
    QHash<QString, std::pair<QString, QString>> unidades;
    QHash<QString, Nota> notas;
    QHash<QString, Nota> complementados;

private:
    static bool busca(const QHash<QString, Nota>& tabela, frete::ReferenciaNF& ref) {
        const auto i = tabela.constFind(ref.chave.trimmed());
        if (i == tabela.constEnd())
            return false;
        ref.tipoNota = i->tipo;
        ref.numNota = i->numero;
        ref.valor = i->valor;
        return true;
    }
};

// Every key is an invoice of the main unit, every CT-e a complemented one:
// as far into the text as a damaged CT-e can go.
class ConsultaTudo : public frete::ConsultaCTe {
public:
    bool BuscaEmpresaUnidadeCNPJ(const QString&, QString& empresa, QString& unidade) override {
        empresa = "01";
        unidade = "MATRIZ  ";
        return true;
    }
    bool BuscaNotaFiscalCTe(const QString&, const QString&, frete::ReferenciaNF& ref) override { return acha(ref); }
    bool BuscaCTeComplementado(const QString&, const QString&, frete::ReferenciaNF& ref) override { return acha(ref); }

private:
    static bool acha(frete::ReferenciaNF& ref) {
        ref.tipoNota = "S";
        ref.numNota = "0000010001";
        ref.valor = 10;
        return true;
    }
};

struct LogMemoria {
    QStringList linhas;
    frete::RegistroLog sink() {
        return [this](const QString& l) { linhas << l; };
    }
};

} // namespace teste
