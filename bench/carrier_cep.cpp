// A carrier given a range of postal codes at once, over a postal-code
// directory of 500,000 codes built by the demo generator:
//  - the range screen's Incluir of 100,000 codes for one carrier (existence
//    test and the one INSERT ... SELECT), best of three, target under 2 s;
//  - the reload of that carrier's grid on the postal-code screen against the
//    same rows fetched by a plain ODBC loop, alternately, the median of the
//    pairs' ratios; target within 1.5 times.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/Cadastros.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"
#include "reference/frmTabVQTCEP.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "Alvo.h"
#include "OdbcPiso.h"
#include "Pares.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// Codes generated for the directory, and codes the range covers.
constexpr int kCeps = 500'000;
constexpr int kFaixa = 100'000;

// Set by criaDados so the plain loop opens the same database file on a connection of its own.
QString gConexao;

// Builds the schema, a status row and carrier 'T' '00001' for the range, with the codes generated
// inside one transaction; statistics are gathered only after the commit.
void criaDados(QTemporaryDir& pasta) {
    plat::Database& b = core::gBancoDados();
    gConexao = db::stringConexaoSqlite(pasta.filePath(QStringLiteral("ceps.db")));
    b.open(gConexao);
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gResAjustada = QStringLiteral("N");
    core::gMatricula = QStringLiteral("ADMIN          ");
    db::criaEsquema(b);
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')"));
    b.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) "
                             "VALUES ('T', '00001', 'Transportadora da faixa', '01')"));
    db::geraCeps(b, kCeps);
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// First column of the first row, or a null QString when the query returns none.
QString primeiro(const QString& sql) {
    plat::Recordset rs = core::gBancoDados().openRecordset(sql);
    return rs.eof() ? QString() : rs.field(0).toString();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::guardaMemoriaLiberada();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    criaDados(pasta);
    plat::Database& b = core::gBancoDados();

    const QString inicial = primeiro(QStringLiteral("SELECT min(CEP) FROM CEP"));
    // OFFSET kFaixa - 1 = 99,999 picks the 100,000th code in order, so the range from the smallest
    // code spans the first 100,000.
    const QString final = primeiro(QStringLiteral("SELECT CEP FROM CEP ORDER BY CEP LIMIT 1 OFFSET %1").arg(kFaixa - 1));

    double melhor = std::numeric_limits<double>::max();
    long long linhas = 0;
    // Only the click is timed and the fastest of three runs counts; each run starts from an
    // emptied TranspCEPVQ so each Incluir writes the same rows.
    for (int i = 0; i < 3; ++i) {
        b.execute(QStringLiteral("DELETE FROM TranspCEPVQ"));
        referencia::frmTabVQTCEPC c;
        c.txtCodigoEmpresa->setText(QStringLiteral("00001"));
        c.txtCEPInicial->setText(inicial);
        c.txtCEPFinal->setText(final);
        const auto inicio = std::chrono::steady_clock::now();
        c.cmdIncluir->click();
        melhor = std::min(melhor, segundosDesde(inicio));
        // The count is printed with the time to show how many codes the Incluir actually wrote.
        linhas = primeiro(QStringLiteral("SELECT count(*) FROM TranspCEPVQ")).toLongLong();
    }
    std::printf("range insert: %lld codes for one carrier, best %.3f s\n", linhas, melhor);

    // The grid's own read, as the screen sends it.
    const QString leitura = QStringLiteral(
        "SELECT TranspCEPVQ.CEP AS CEP, CEP.Endereco AS Endereco, CEP.TipoLogr AS TipoLogr, CEP.Complemento AS Complemento, "
        "CEP.Bairro AS Bairro, CEP.Cidade AS Cidade, CEP.UF AS UF, TranspCEPVQ.OBSERVACAO AS OBSERVACAO, "
        "TranspCEPVQ.MATRATUAL AS MATRATUAL, TranspCEPVQ.DATAATUAL AS DATAATUAL FROM TranspCEPVQ, CEP "
        "WHERE TranspCEPVQ.TIPO_TRANSP = 'T' AND TranspCEPVQ.TRANSP = '00001' AND TranspCEPVQ.CEP = CEP.CEP ORDER BY 1");
    Pares grade;
    int linhasGrade = 0;
    {
        // The block ends the plain loop's connection and the screen before the program's database
        // is closed.
        OdbcPiso piso(gConexao);
        referencia::frmTabVQTCEP t;
        t.show();
        t.txtCodigoEmpresa->setText(QStringLiteral("00001"));
        QApplication::processEvents();
        const auto recarrega = [&] {
            t.CarregaGrade();
            QApplication::processEvents();
            // One less than Rows(), the count without the grid's first row.
            linhasGrade = t.grdconsulta->Rows() - 1;
        };
        // A first reload, unmeasured, so the first pair doesn't pay for warming up.
        recarrega();
        // Five pairs with no step between measures; both sides read the same joined rows.
        grade = mede(5, [&] { piso.le(leitura); }, recarrega);
    }
    std::printf("carrier grid: %d rows, reload %.1f ms, bare fetch %.1f ms\n", linhasGrade, Pares::mediana(grade.nosso) * 1e3,
                Pares::mediana(grade.piso) * 1e3);
    b.close();
    // The best insert time against 2 s, then the median of the pairs' reload-to-fetch ratios
    // against 1.5.
    alvo("cep_range_insert_s", melhor, 2);
    alvo("cep_grid_vs_fetch", grade.razao(), 1.5);
    return 0;
}
