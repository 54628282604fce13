#pragma once
// A small company for the delivery screens: two carriers, two customers, an
// item, and outgoing invoices of company 01 (granted to the user) and 02 (not
// granted), with statuses that the confirmation function may handle or not.

#include "core/aplicacao/Registro.h"
#include "delivery/Registro.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QDate>

namespace teste {

class BaseEntrega : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        empresa("02", "MATRIZ", "Outra");
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        // Status K is granted to the confirmation, C (cancelled) too, X is not.
        for (const char* emp : {"01", "02"})
            for (const char* st : {"K", "C"})
                executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) "
                                       "VALUES ('%1', 'MATRIZ  ', 'NFS', 'ROMNF', '%2')")
                            .arg(QString::fromLatin1(emp), QString::fromLatin1(st)));
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CEP, "
                "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_BAIRRO_DIST) VALUES "
                "('T', '00001', 'RAPIDO', 'Rápido Transportes Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('T', '00002', 'LENTO', 'Lento Cargas Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('C', '00001', 'MERCADO SUL', 'Mercado Sul Ltda.', 'A', '80010000', 'CURITIBA', 'PR', 'CENTRO'), "
                "('C', '00002', 'EMPORIO', 'Empório Paulista Ltda.', 'A', '13010000', 'CAMPINAS', 'SP', 'CAMBUI')");
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_PESO) VALUES ('A', 0.5), ('B', 2)");
    }

    static QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

    // An outgoing invoice with `qtd` of item A (and one line of B when `duas`).
    void nota(int n, const char* emissao, const char* cliente, const char* transp, int qtd, const char* status = "K",
              const char* empresa = "01", bool duas = false) {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                               "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('%5', 'MATRIZ  ', 'S', '%1', '%2', '%2', '00000000', '%6', "
                               "'C', '%3', '00', 'T', '%4')")
                    .arg(nf(n), QString::fromLatin1(emissao), QString::fromLatin1(cliente), QString::fromLatin1(transp),
                         QString::fromLatin1(empresa), QString::fromLatin1(status)));
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                               "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('%3', 'MATRIZ  ', 'S', '%1', '001', 'A', %2, 1)")
                    .arg(nf(n)).arg(qtd).arg(QString::fromLatin1(empresa)));
        if (duas)
            executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                                   "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('%2', 'MATRIZ  ', 'S', '%1', '002', 'B', 1000, 1)")
                        .arg(nf(n), QString::fromLatin1(empresa)));
    }

    // A confirmation as the screen writes it, delivered and confirmed at the
    // moments given ('YYYY-MM-DD HH:MM:SS').
    void confirmada(int n, const char* transp, const char* entrega, const QString& observacao = QString()) {
        executa(QStringLiteral("INSERT INTO InfoEnvioNF VALUES ('01', 'MATRIZ  ', 'S', '%1', 'T', '%2', '%3', '%4', '%3', '%5')")
                    .arg(nf(n), QString::fromLatin1(transp), QString::fromLatin1(entrega), pad("ADMIN", 15), pad(observacao, 255)));
    }

    void ocorrencia(int n, const char* dia = "2024-03-10 00:00:00", const char* hora = "0930") {
        executa(QStringLiteral("INSERT INTO InfoEnvioNFh (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA, STATUS, MATRICULA, MATRCAD, "
                               "DATACAD) VALUES ('01', 'MATRIZ  ', 'S', '%1', '%2', '%3', 'EN', 'ADMIN', 'ADMIN', '%2')")
                    .arg(nf(n), QString::fromLatin1(dia), QString::fromLatin1(hora)));
    }

    // The main window with this subsystem's screens, and a screen of it.
    template <typename T>
    T* abre(const char* item) {
        core::registraTelas();
        entrega::registraTelas();
        return abrePelaPrincipal<T>(principal, QString::fromLatin1(item));
    }

    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }

    std::unique_ptr<core::mdiMain> principal;
};

} // namespace teste
