// The searches' LIKE 'x%' on names and streets, sent as the dialogs build them,
// is served by an index on the embedded database, not by reading the table.

#include "core/dialogos/frmBuscaCEP.h"
#include "core/dialogos/frmBuscaCFT.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "support/BancoTeste.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace core;

namespace {

// The fixture's plano helper reads the engine's plan for a statement, so each check can look for
// an index name in it.
class IndicesBuscas : public teste::BancoTeste {
protected:
    // The engine's plan for a statement, one step a line.
    QString plano(const QString& sql) {
        // Each row that EXPLAIN QUERY PLAN returns is one step, and its detail column holds text
        // that names any index the step searches; the checks below match on that text.
        plat::Recordset rs = gBancoDados().openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QStringList passos;
        for (; !rs.eof(); rs.moveNext())
            passos << rs.text(QStringLiteral("detail"));
        return passos.join(QLatin1Char('\n'));
    }
};

TEST_F(IndicesBuscas, PrefixSearchesUseAnIndexThatIgnoresCase) {
    gResAjustada = QStringLiteral("N");
    executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')");
    gBancoDados().beginTrans();
    // The 300 rows, written in one transaction, give each search a filled table, so reading the
    // whole table is a real alternative to the index.
    for (int i = 0; i < 300; ++i) {
        executa(QStringLiteral("INSERT INTO CEP VALUES (%1, '%2', 'Rua', '', 'Centro', 'Cidade %3', 'SP')")
                    .arg(1000000 + i)
                    .arg(teste::pad(QStringLiteral("Rua %1").arg(i), 80))
                    .arg(i % 7));
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) "
                               "VALUES ('C', '%1', '%2', '%3', '01')")
                    .arg(i, 5, 10, QLatin1Char('0'))
                    .arg(teste::pad(QStringLiteral("Nome %1").arg(i), 20), teste::pad(QStringLiteral("Razão %1").arg(i), 55)));
    }
    gBancoDados().commitTrans();
    // ANALYZE stores table and index statistics, which the planner uses when it chooses between an
    // index and a full scan.
    executa("ANALYZE");

    frmBuscaCEP cep(nullptr);
    // The text is lowercase while the rows hold 'Rua 12' and the like, so the plan can only name
    // this index if the index ignores case.
    cep.txtEndereco->setText(QStringLiteral("rua 12%"));
    EXPECT_TRUE(plano(cep.MontaConsulta()).contains(QLatin1String("INDEX CEP_ENDERECO_SEM_CAIXA"))) << plano(cep.MontaConsulta()).toStdString();

    frmBuscaCFT parceiro(nullptr);
    parceiro.CheckTipo[2]->setChecked(true);
    parceiro.txtNome->setText(QStringLiteral("NOME 1%"));
    EXPECT_TRUE(plano(parceiro.MontaConsulta()).contains(QLatin1String("INDEX SUPAEMPR_NOME_ABREV_SEM_CAIXA")))
        << plano(parceiro.MontaConsulta()).toStdString();
    // Clearing the name leaves the razão filter alone in the statement, so the plan shows the
    // index for that column.
    parceiro.txtNome->clear();
    parceiro.txtRazao->setText(QStringLiteral("razão 2%"));
    EXPECT_TRUE(plano(parceiro.MontaConsulta()).contains(QLatin1String("INDEX SUPAEMPR_RAZAO_SOCIAL_SEM_CAIXA")))
        << plano(parceiro.MontaConsulta()).toStdString();
}

} // namespace
