#pragma once
// A small company for the invoice exit: carriers, customers, items and
// outgoing invoices of company 01 (granted to the user) and 02 (not), with
// their rows in the fiscal register; and another station that holds the
// register while a write runs.

#include "core/aplicacao/Registro.h"
#include "db/Esquema.h"
#include "dispatch/Registro.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <functional>

namespace teste {

class BaseSaida : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        empresa("02", "MATRIZ", "Outra");
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        executa("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CEP, "
                "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_BAIRRO_DIST) VALUES "
                "('T', '00001', 'RAPIDO', 'Rápido Transportes Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('T', '00002', 'LENTO', 'Lento Cargas Ltda.', 'A', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('T', '00003', 'PARADO', 'Parado Fretes Ltda.', 'I', '01001000', 'SAO PAULO', 'SP', 'SE'), "
                "('C', '00001', 'MERCADO SUL', 'Mercado Sul Ltda.', 'A', '80010000', 'CURITIBA', 'PR', 'CENTRO'), "
                "('C', '00002', 'EMPORIO', 'Empório Paulista Ltda.', 'A', '13010000', 'CAMPINAS', 'SP', 'CAMBUI')");
        executa("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_PESO) VALUES ('A', 0.5), ('B', 2)");
    }

    void TearDown() override {
        principal.reset();
        TelaTeste::TearDown();
    }

    static QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

    struct Nota {
        int numero;
        const char* emissao = "20240301";
        const char* transp = "00001";
        int qtd = 10;               // of item A; 0: no line of A
        const char* saida = "00000000";
        const char* obs = "";
        const char* status = "K";
        const char* empresa = "01";
        const char* tipoTransp = "T";
        const char* itemSemCadastro = nullptr; // one more line of an unknown item
        const char* cliente = "00001";
    };
    // An outgoing invoice of fiscal type 55, series 1.
    void nota(const Nota& n) {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                               "ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_OBS_TRNS, ANFCD_TIPO_NF, ANFCD_SERIE_NF) VALUES "
                               "('%1', 'MATRIZ  ', 'S', '%2', '%3', '%3', '%4', '%5', 'C', '%6', '00', '%7', '%8', '%9', '55 ', '1  ')")
                    .arg(QString::fromLatin1(n.empresa), nf(n.numero), QString::fromLatin1(n.emissao), QString::fromLatin1(n.saida),
                         QString::fromLatin1(n.status), QString::fromLatin1(n.cliente), QString::fromLatin1(n.tipoTransp),
                         QString::fromLatin1(n.transp), pad(QString::fromUtf8(n.obs), 55)));
        if (n.qtd > 0)
            linha(n, "001", "A", n.qtd);
        if (n.itemSemCadastro)
            linha(n, "002", n.itemSemCadastro, 7);
    }
    void linha(const Nota& n, const char* linha, const char* item, int qtd) {
        executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, "
                               "ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('%1', 'MATRIZ  ', 'S', '%2', '%3', '%4', %5, 1)")
                    .arg(QString::fromLatin1(n.empresa), nf(n.numero), QString::fromLatin1(linha), pad(QString::fromLatin1(item), 16))
                    .arg(qtd));
    }
    // The invoice's row in the fiscal register.
    void registro(int n, const char* saida = "00000000", const char* empresa = "01") {
        executa(QStringLiteral("INSERT INTO LVFARSHD VALUES ('%1', 'MATRIZ  ', '55 ', '1  ', '%2', '%3')")
                    .arg(QString::fromLatin1(empresa), nf(n), QString::fromLatin1(saida)));
    }
    void confirmada(int n) {
        executa(QStringLiteral("INSERT INTO InfoEnvioNF VALUES ('01', 'MATRIZ  ', 'S', '%1', 'T', '00001', '2024-03-10 00:00:00', '%2', "
                               "'2024-03-10 00:00:00', '%3')")
                    .arg(nf(n), pad("ADMIN", 15), pad("", 255)));
    }
    QString saidaCabecalho(int n) { return valor("SELECT ANFCD_DATA_ENT_SAI FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(n) + "'"); }
    QString saidaRegistro(int n) { return valor("SELECT ARSHD_DATA_SAI FROM LVFARSHD WHERE ARSHD_NUM_NF = '" + nf(n) + "'"); }
    // Header and register of an invoice, "header/register".
    QString saidas(int n) { return saidaCabecalho(n) + "/" + saidaRegistro(n); }

    // Another station holds the fiscal register: every register update
    // fails as locked until the first message box has been shown, when the
    // station lets go.
    void travaRegistroAteAviso() {
        const QString trava = pasta.filePath(QStringLiteral("trava.db"));
        if (!travaPronta_) {
            executa(QStringLiteral("ATTACH DATABASE '%1' AS trava").arg(trava));
            executa(QStringLiteral("CREATE TABLE trava.TRAVA (X INTEGER)"));
            executa(QStringLiteral("CREATE TEMP TRIGGER FALHA AFTER UPDATE ON LVFARSHD BEGIN INSERT INTO TRAVA VALUES (1); END"));
            travaPronta_ = true;
        }
        travador_ = std::make_unique<plat::Database>();
        travador_->open(db::stringConexaoSqlite(trava, 100));
        travador_->beginTrans();
        travador_->execute(QStringLiteral("INSERT INTO TRAVA VALUES (0)"));
        aoAvisar_ = std::make_unique<AoAvisar>(dialogos, [this] { travador_.reset(); });
    }

    // The main window with the dispatch screens, and a screen of it.
    template <typename T>
    T* abre(const char* item) {
        core::registraTelas();
        despacho::registraTelas();
        return abrePelaPrincipal<T>(principal, QString::fromLatin1(item));
    }

    std::unique_ptr<core::mdiMain> principal;

private:
    // Runs an action once, at the first message box, which then goes to the
    // fixture's record as every other.
    class AoAvisar : public plat::DialogosRoteirizados {
    public:
        AoAvisar(plat::DialogosRoteirizados& destino, std::function<void()> acao) : destino_(destino), acao_(std::move(acao)) {}
        int mensagem(const plat::Mensagem& m) override {
            if (acao_) {
                auto a = std::move(acao_);
                acao_ = nullptr;
                a();
            }
            return destino_.mensagem(m);
        }

    private:
        plat::DialogosRoteirizados& destino_;
        std::function<void()> acao_;
    };
    std::unique_ptr<plat::Database> travador_;
    bool travaPronta_ = false;
    std::unique_ptr<AoAvisar> aoAvisar_;
};

} // namespace teste
