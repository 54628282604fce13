// The NF-e carrier change on 1,000 candidates whose XML files (about 15 KB
// each) lie on local disk: the candidate fill (each file found by its exact
// name, read and its carrier block compared) and "&Alterar" over 500 selected
// invoices (copy, rewrite, save and register each). Targets: each under 3 s.
//
// Both stay absolute times: most of either is reading, parsing and writing
// XML files, work no statement does, so the same statements run through a
// plain ODBC loop or the sqlite3 shell would be a floor of a small part only,
// and no program outside ours reads and rewrites these files the same way.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "dispatch/frmMovVQAxl.h"
#include "platform/Database.h"
#include "platform/Grade.h"
#include "platform/Sistema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "Alvo.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kNotas = 1000;
constexpr int kSelecionadas = 500;

QString nf(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }

QByteArray xml(int n) {
    QByteArray itens;
    for (int i = 1; itens.size() < 14000; ++i)
        itens += QStringLiteral("<det nItem=\"%1\"><prod><cProd>ITEM%1</cProd><xProd>PRODUTO DE TESTE NUMERO %1</xProd><NCM>84713012</NCM>"
                                "<qCom>1.0000</qCom><vProd>10.00</vProd></prod></det>\n")
                     .arg(i)
                     .toUtf8();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe>" +
           itens + "<transp><modFrete>0</modFrete><transporta><CNPJ>" + (n % 2 ? "12345678000199" : "99999999000199") +
           "</CNPJ><xNome>ANTIGA</xNome><IE>1</IE><xEnder>R</xEnder><xMun>M</xMun><UF>SP</UF></transporta></transp></infNFe></NFe></nfeProc>";
}

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    plat::Database& b = core::gBancoDados();
    // A server commits without waiting for the disk twice per statement:
    // write-ahead log, synchronised at checkpoints, as the other benchmarks.
    b.open(db::stringConexaoSqlite(pasta.filePath(QStringLiteral("axl.db"))) + QStringLiteral(";JournalMode=WAL;SyncPragma=NORMAL"));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gResAjustada = QStringLiteral("N");
    core::gMatricula = QStringLiteral("ADMIN          ");
    db::criaEsquema(b);
    const QString nfe = pasta.filePath(QStringLiteral("nfe"));
    QDir().mkpath(nfe);
    b.beginTrans();
    b.execute(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', 'ADMIN          ')"));
    b.execute(QStringLiteral("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES ('01', 'MATRIZ  ', 'NFS', 'ROMNF', 'K')"));
    b.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_RUA_AV, AEMPR_NRO, "
                             "AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('T', '00009', 'NOVA', 'Nova Ltda.', '012345678000199', 'RUA', '1', "
                             "'CENTRO', 'SAO PAULO', 'SP'), ('C', '00001', 'MERCADO', 'Mercado Ltda.', '', 'RUA', '2', 'VILA', 'CAMPINAS', 'SP')"));
    for (int n = 1; n <= kNotas; ++n) {
        const QString caminho = QDir(nfe).filePath(nf(n) + QStringLiteral("-procNFe.xml"));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml(n)) < 0)
            return 1;
        b.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                                 "ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, "
                                 "ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('01', 'MATRIZ  ', 'S', '%1', '20240101', '20240101', '00000000', 'K', "
                                 "'C', '00001', '00', 'T', '00009')")
                      .arg(nf(n)));
        b.execute(QStringLiteral("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF) VALUES "
                                 "('01', 'MATRIZ  ', 'S', '%1', %2, %3)")
                      .arg(nf(n), core::literalCaminho(caminho, 100), core::literalTexto(QStringLiteral("ARQUIVO DA NFE DE RETORNO"), 55)));
    }
    b.commitTrans();
    b.execute(QStringLiteral("ANALYZE"));

    double candidatos = 0, alteracao = 0;
    int listadas = 0, alteradas = 0;
    {
        despacho::frmMovVQAxl tela;
        tela.show();
        QApplication::processEvents();
        auto inicio = std::chrono::steady_clock::now();
        tela.cmdConsultar_Click();
        candidatos = segundosDesde(inicio);
        listadas = tela.grdconsulta->Rows() - 1;
        // Half of them selected, as "Seleciona &Todos" writes them.
        b.execute(QStringLiteral("INSERT INTO AuxGeraXmlNF SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                 "(SELECT ANEXO_NFF FROM VNDANFAN WHERE NUMERO_NFF = ANFCD_NUM_NOTA), SUBSTR(ANFCD_NUM_NOTA, 1, 10) || '-procNFe.xml', "
                                 "'N', 'ADMIN', '2024-01-01 00:00:00' FROM VNDANFCD WHERE CAST(ANFCD_NUM_NOTA AS INTEGER) <= %1")
                      .arg(kSelecionadas));
        tela.cmdConsultar_Click();
        inicio = std::chrono::steady_clock::now();
        tela.cmdAlterar_Click();
        alteracao = segundosDesde(inicio);
        alteradas = b.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VNDANFAN WHERE DESC_ANEXO_NFF LIKE 'ALTERACAO%'")).field(0).toInt();
    }
    core::gBancoDados().close();
    std::printf("candidates listed: %d of %d in %.3f s; changed %d of %d in %.3f s (the run ends with both grids refilled)\n", listadas, kNotas,
                candidatos, alteradas, kSelecionadas, alteracao);
    std::fflush(stdout);
    alvo("axl_candidates_s", candidatos, 3);
    alvo("axl_change_s", alteracao, 3);
    return 0;
}
