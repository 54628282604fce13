#include "core/servicos/BancoDados.h"
#include "core/servicos/Permissoes.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "support/BancoTeste.h"

using namespace core;

namespace {

class Permissoes : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::BancoTeste::SetUp();
        executa("CREATE TABLE DOC (NUM CHAR(3) COLLATE RTRIM, EMPRESA CHAR(2) COLLATE RTRIM, "
                "UNIDADE CHAR(8) COLLATE RTRIM, STATUS CHAR(1) COLLATE RTRIM)");
        // Two companies, two units in the first; every status of each kind.
        for (const char* d : {"('N1','01','UN1     ','I')", "('N2','01','UN1     ','K')", "('N3','01','UN2     ','I')",
                              "('N4','02','UN1     ','I')", "('P1','01','UN1     ',' ')", "('P2','01','UN1     ','S')"})
            executa(QStringLiteral("INSERT INTO DOC VALUES ") + QLatin1String(d));
        for (const char* p : {"('01','UN1     ','NFS','CONNF','I')", "('01','UN1     ','NFS','ROMNF','K')",
                              "('01','UN2     ','NFS','CONNF','K')", "('02','UN1     ','NFS','CONNF','I')",
                              "('01','UN1     ','PED','CONPV',' ')", "('01','UN1     ','OE ','CONPV','S')"})
            executa(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES ") +
                    QLatin1String(p));
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', " + literalTexto("ANA", 15) + ")");
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('02', " + literalTexto("BETO", 15) + ")");
    }

    // The documents the user sees through one function, in number order.
    QStringList vistos(const QString& matricula, FuncaoStatus funcao) {
        gMatricula = teste::pad(matricula, 15);
        const QString sql = QStringLiteral("SELECT DOC.NUM FROM DOC, ") + QLatin1String(kTabelaAcessoEmpresa) +
                            QStringLiteral(" WHERE ") + condicaoAcessoEmpresa(QStringLiteral("DOC.EMPRESA")) +
                            QStringLiteral(" AND ") +
                            existeStatusPermitido(funcao, QStringLiteral("DOC.EMPRESA"), QStringLiteral("DOC.UNIDADE"),
                                                  QStringLiteral("DOC.STATUS")) +
                            QStringLiteral(" ORDER BY 1");
        QStringList r;
        for (plat::Recordset rs = gBancoDados().openRecordset(sql); !rs.eof(); rs.moveNext())
            r << rs.field(0).toString().trimmed();
        return r;
    }
};

TEST_F(Permissoes, ADocumentNeedsItsCompanyGrantedAndItsStatusPermittedInItsUnit) {
    struct Caso {
        const char* matricula;
        FuncaoStatus funcao;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"ANA", kConsultaNotas, {"N1"}},     // N2: status not permitted; N3: other unit; N4: company not granted
        {"ANA", kRomaneioNotas, {"N2"}},     // each function has its own statuses
        {"BETO", kConsultaNotas, {"N4"}},
        {"ANA", kConsultaPedidos, {"P1"}},   // a blank status is a status; P2's is another document's
        {"ANA", kSeparacaoPedidos, {}},      // a function without rows permits nothing
        {"CARLA", kConsultaNotas, {}},       // a user without any company sees nothing
        {"ANA' OR '1'='1", kConsultaNotas, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.matricula) + " " + c.funcao.funcao);
        EXPECT_EQ(vistos(QString::fromLatin1(c.matricula), c.funcao), c.esperado);
    }
}

} // namespace
