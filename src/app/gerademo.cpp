// Creates the demo database and its connection file in the program's folder
// when they are missing; an existing database is never touched.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Configuracao.h"
#include "core/servicos/Sessao.h"
#include "core/servicos/Sql.h"
#include "db/demo/CTe.h"
#include "db/Esquema.h"
#include "freight/ImportaCTe.h"
#include "platform/Database.h"
#include "platform/Texto1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <utility>

namespace {

// Declared ahead because importaCTeDemo, defined first, calls both.
bool digitaCTeDemo(plat::Database& b, const QString& pasta);
void freteFilialDemo(plat::Database& b);

// The CT-e of the demo invoices: those of invoices older than a month were
// imported as the clerk does, batch after batch, so the freight screens and
// reports have rows; the recent ones wait in the folder "CTe" beside the
// database, with a few files that the import refuses.
bool importaCTeDemo(const QString& banco, const QString& pasta) {
    // Works on the global connection, opened on the database file it is given. The session globals
    // set next (SQLite server, '.' decimals, user ADMIN padded to 15 characters) are in force for
    // every write that follows.
    plat::Database& b = core::gBancoDados();
    b.open(db::stringConexaoSqlite(banco));
    core::gServidorSQL = QString::fromLatin1(core::kSqlite);
    core::gSeparadorDecimal = QStringLiteral(".");
    core::gMatricula = QStringLiteral("ADMIN          ");
    // escala.ctes = 200 and escala.maxNotas = 4 size the set that ctesDemo builds over what
    // baseCTe reads.
    db::EscalaCTe escala;
    escala.ctes = 200;
    escala.maxNotas = 4;
    const std::vector<db::CTeDemo> ctes = db::ctesDemo(db::baseCTe(b), escala);
    // pasta/CTe holds the recent files and pasta/CTe/importados those imported here; the mkpath
    // below makes both.
    const QString recentes = QDir(pasta).filePath(QStringLiteral("CTe"));
    const QString antigos = QDir(recentes).filePath(QStringLiteral("importados"));
    // What the import of an earlier demo database left there belongs to
    // that database; its folders are named by the minute, so a new database
    // made within the same minute would find them taken.
    QDir(antigos).removeRecursively();
    QDir().mkpath(antigos);
    // A CT-e issued before this date, 30 days back, goes to importados and is imported below; the
    // rest stay in CTe.
    const QDate corte = QDate::currentDate().addDays(-30);
    // True only when the file opens and every byte is written; any failure makes importaCTeDemo
    // return false.
    const auto grava = [](const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    int n = 0;
    for (const db::CTeDemo& c : ctes) {
        // n counts from 1 over the whole list, so two CT-e with the same key still get different
        // names, CTe<key>-1.xml and CTe<key>-2.xml.
        const QString nome = QStringLiteral("CTe%1-%2.xml").arg(c.chave, QString::number(++n));
        if (!grava(QDir(c.emissao.date() < corte ? antigos : recentes).filePath(nome), db::arquivoCTe({c})))
            return false;
    }
    // What the import refuses: no authorisation, an unknown invoice, an empty
    // file, an invoice file, and a CT-e imported before.
    db::CTeDemo semAutorizacao = ctes.back();
    semAutorizacao.autorizado = false;
    semAutorizacao.chave = db::chaveAcesso(35, QDate::currentDate(), semAutorizacao.emitCNPJ, 57, 1, 99901, 1);
    db::CTeDemo notaDesconhecida = ctes.back();
    // The complemented list is emptied and the invoice list holds only the one key built here.
    notaDesconhecida.complementada.clear();
    notaDesconhecida.notas = {db::chaveAcesso(35, QDate::currentDate(), QStringLiteral("43512876000170"), 55, 1, 999999, 7)};
    notaDesconhecida.chave = db::chaveAcesso(35, QDate::currentDate(), notaDesconhecida.emitCNPJ, 57, 1, 99902, 2);
    // These five go to CTe, not importados, so the import below leaves them where they are. The
    // first failed write returns false.
    if (!grava(QDir(recentes).filePath(QStringLiteral("CTE SEM AUTORIZACAO.XML")), db::arquivoCTe({semAutorizacao})) ||
        !grava(QDir(recentes).filePath(QStringLiteral("CTE NOTA DESCONHECIDA.XML")), db::arquivoCTe({notaDesconhecida})) ||
        !grava(QDir(recentes).filePath(QStringLiteral("VAZIO.XML")), QByteArray()) ||
        !grava(QDir(recentes).filePath(QStringLiteral("NFE 10001.XML")),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe1\"/></NFe></nfeProc>") ||
        !grava(QDir(recentes).filePath(QStringLiteral("CTE REPETIDO.XML")), db::arquivoCTe({ctes.front()})))
        return false;
    // Only importados is imported; geraTitulo is set, and the batch time comes from
    // ObtemDataHoraServidor.
    frete::LoteCTe lote;
    lote.pasta = antigos;
    lote.geraTitulo = true;
    lote.hora = core::ObtemDataHoraServidor();
    frete::ImportaPastaCTe(b, lote);
    // The result of digitaCTeDemo is held while freteFilialDemo runs and the connection closes, so
    // the database is closed on either outcome.
    const bool digitados = digitaCTeDemo(b, pasta);
    freteFilialDemo(b);
    b.close();
    return digitados;
}

// Typed CT-e beside imported ones on a few invoices, as the clerk adds them
// on the invoice freight screen: with their components (one of a type
// renamed since, which no expense type matches any more) and, for some, an
// attachment in the folder "Anexos" beside the database.
bool digitaCTeDemo(plat::Database& b, const QString& pasta) {
    const QString anexos = QDir(pasta).filePath(QStringLiteral("Anexos"));
    QDir().mkpath(anexos);
    // The first four invoices with imported freight, in company, unit and number order, each with
    // its earliest receipt date.
    plat::Recordset notas = b.openRecordset(QStringLiteral(
        "SELECT f.EMPRESA, f.UNIDADE, f.NUM_NOTA, MIN(f.DATA_RECEBTO) AS DATA FROM InfoDadosNFCTE f WHERE f.MANUAL = 'N' "
        "GROUP BY f.EMPRESA, f.UNIDADE, f.NUM_NOTA ORDER BY 1, 2, 3 LIMIT 4"));
    plat::Recordset transp = b.openRecordset(QStringLiteral(
        "SELECT AEMPR_CGC, AEMPR_RAZAO_SOCIAL FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND AEMPR_CGC <> '' ORDER BY AEMPR_CODIGO"));
    // With no carrier that has a CNPJ, nothing is typed, and that still counts as success.
    if (transp.eof())
        return true;
    const QString cgc = transp.text(QStringLiteral("AEMPR_CGC")), nome = transp.text(QStringLiteral("AEMPR_RAZAO_SOCIAL"));
    // Name and value pairs, the values already in SQL decimal form.
    const char* const componentes[][2] = {{"PEDAGIO", "35.40"}, {"TAXA DE DESCARGA", "120.00"}, {"TAXA DE COLETA (ANTIGA)", "18.75"}};
    for (int n = 1; !notas.eof(); notas.moveNext(), ++n) {
        const QString empresa = notas.text(QStringLiteral("EMPRESA")), unidade = notas.text(QStringLiteral("UNIDADE")),
                      nf = notas.text(QStringLiteral("NUM_NOTA"));
        // A fixed 25-character prefix plus 900000 + n, zero-padded to 19 digits, gives a
        // 44-character key: for n = 1 it ends in 0000000000000900001.
        const QString chave = QStringLiteral("3599129999999900019957001%1").arg(900000 + n, 19, 10, QLatin1Char('0'));
        QString anexo;
        // Odd passes, the first and third invoices, get a small text file as attachment; its path
        // goes into ANEXO below.
        if (n % 2 == 1) {
            anexo = QDir(anexos).filePath(QStringLiteral("Canhoto NF %1.txt").arg(nf.trimmed()));
            QFile f(anexo);
            if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray("Canhoto assinado da nota ") + nf.toLatin1() + "\n") < 0)
                return false;
        }
        // The typed row has MANUAL 'S', NUM_CTE 7000 + n and 174.15 as both freight values. The
        // first text fills %1 to %9, and the second is formatted on its own, so its %1 to %5 don't
        // take the first one's values. The receipt date, the invoice's earliest, goes from
        // yyyy-MM-dd to ddMMyyyy for FormataDataSQL.
        b.execute(QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
                                 "NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
                                 "OBSERVACAO, ANEXO) VALUES (%1, %2, 'S', %3, 'S', %4, %5, %6, %7, %8, %9, ")
                      .arg(core::literalTexto(empresa, 2), core::literalTexto(unidade, 8), core::literalTexto(nf, 10),
                           core::literalTexto(chave, 44), core::literalTexto(QString::number(7000 + n), 10), core::literalTexto(cgc, 15),
                           core::literalTexto(nome, 55), core::literalTexto(QStringLiteral("REENTREGA"), 50),
                           QStringLiteral("174.15")) +
                  QStringLiteral("174.15, %1, %2, %3, %4, %5)")
                      .arg(core::FormataDataSQL(QDateTime::fromString(notas.text(QStringLiteral("DATA")).left(10), QStringLiteral("yyyy-MM-dd"))
                                                    .toString(QStringLiteral("ddMMyyyy"))),
                           core::literalUsuario(), core::FormataDataSQL(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))),
                           core::literalTexto(QStringLiteral("Reentrega digitada pelo faturamento."), 255),
                           anexo.isEmpty() ? core::literalTexto(QString(), 150) : core::literalCaminho(anexo, 150)));
        // One component row per pair, its values given by position for the same invoice and key.
        for (const auto& c : componentes)
            b.execute(QStringLiteral("INSERT INTO InfoDadosDespNFCTE VALUES (%1, %2, 'S', %3, 'S', %4, %5, %6)")
                          .arg(core::literalTexto(empresa, 2), core::literalTexto(unidade, 8), core::literalTexto(nf, 10),
                               core::literalTexto(chave, 44), core::literalTexto(QString::fromLatin1(c[0]), 50), QString::fromLatin1(c[1])));
    }
    return true;
}

// A branch of the first carrier (its CNPJ root and its name) billed
// transfers on invoices of every month with imported freight, so the freight
// reports group carriers by root and show more than one nature of operation.
void freteFilialDemo(plat::Database& b) {
    // The first carrier of an imported row, in CNPJ order.
    plat::Recordset transp = b.openRecordset(QStringLiteral(
        "SELECT CNPJTRANSP, NOMETRANSP FROM InfoDadosNFCTE WHERE MANUAL = 'N' AND CNPJTRANSP <> '000000000000000' ORDER BY 1 LIMIT 1"));
    if (transp.eof())
        return;
    // The branch keeps the carrier's first nine characters and appends a fixed six-character
    // ending, and it takes the carrier's name.
    const QString filial = transp.text(QStringLiteral("CNPJTRANSP")).left(9) + QStringLiteral("000291");
    const QString nome = transp.text(QStringLiteral("NOMETRANSP"));
    // Every invoice with imported freight, oldest earliest receipt first, so the picks below
    // spread across the months.
    plat::Recordset notas = b.openRecordset(QStringLiteral(
        "SELECT f.EMPRESA, f.UNIDADE, f.NUM_NOTA, MIN(f.DATA_RECEBTO) AS DATA FROM InfoDadosNFCTE f WHERE f.MANUAL = 'N' "
        "GROUP BY f.EMPRESA, f.UNIDADE, f.NUM_NOTA ORDER BY 4, 1, 2, 3"));
    for (int n = 0; !notas.eof(); notas.moveNext(), ++n) {
        // Every ninth invoice from the fifth: n = 4, 13, 22, and so on.
        if (n % 9 != 4)
            continue;
        const QString empresa = notas.text(QStringLiteral("EMPRESA")), unidade = notas.text(QStringLiteral("UNIDADE")),
                      nf = notas.text(QStringLiteral("NUM_NOTA"));
        const QString chave = QStringLiteral("3599129999999900029157001%1").arg(800000 + n, 19, 10, QLatin1Char('0'));
        // Amounts are in cents and vary with n: n = 4 gives frete 4500 + 730*4 = 7420 and pedagio
        // 350 + 10*4 = 390.
        const long long frete = 4500 + 730LL * (n % 17), pedagio = 350 + 10LL * (n % 7);
        // Turns cents into decimal text: 7810 becomes 78.10 and 7805 becomes 78.05, with the
        // remainder padded to two digits.
        const auto valor = [](long long c) { return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); };
        const QString data = core::FormataDataSQL(
            QDateTime::fromString(notas.text(QStringLiteral("DATA")).left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("ddMMyyyy")));
        // MANUAL 'N', NUM_CTE 8000 + n and both freight values set to the sum (78.10 for n = 4);
        // the receipt date also serves as the import date.
        b.execute(QStringLiteral("INSERT INTO InfoDadosNFCTE (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
                                 "NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
                                 "OBSERVACAO, ANEXO) VALUES (%1, %2, 'S', %3, 'N', %4, %5, %6, %7, %8, %9, ")
                      .arg(core::literalTexto(empresa, 2), core::literalTexto(unidade, 8), core::literalTexto(nf, 10),
                           core::literalTexto(chave, 44), core::literalTexto(QString::number(8000 + n), 10), core::literalTexto(filial, 15),
                           core::literalExato(nome, 55), core::literalTexto(QStringLiteral("TRANSFERENCIA"), 50), valor(frete + pedagio)) +
                  QStringLiteral("%1, %2, %3, %4, %5, %6)")
                      .arg(valor(frete + pedagio), data, core::literalUsuario(), data,
                           core::literalTexto(QStringLiteral("Transferência faturada pela filial."), 255), core::literalTexto(QString(), 150)));
        // Two component rows, FRETE PESO and PEDAGIO, whose values add up to the freight written
        // above.
        for (const auto& [tipo, v] : {std::pair{"FRETE PESO", frete}, std::pair{"PEDAGIO", pedagio}})
            b.execute(QStringLiteral("INSERT INTO InfoDadosDespNFCTE VALUES (%1, %2, 'S', %3, 'N', %4, %5, %6)")
                          .arg(core::literalTexto(empresa, 2), core::literalTexto(unidade, 8), core::literalTexto(nf, 10),
                               core::literalTexto(chave, 44), core::literalTexto(QString::fromLatin1(tipo), 50), valor(v)));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument, when given, is the folder; otherwise the program's own folder is used.
    const QString pasta = args.size() > 1 ? args[1] : QCoreApplication::applicationDirPath();
    QDir().mkpath(pasta);
    const QString banco = QDir(pasta).absoluteFilePath(QStringLiteral("demo.db"));
    const QString conexao = db::stringConexaoSqlite(banco);

    // The database is built in demo.db.novo and renamed to demo.db only at the end, so a failed
    // run leaves no partial demo.db. A leftover .novo is removed first.
    if (!QFileInfo::exists(banco)) {
        const QString temporario = banco + QStringLiteral(".novo");
        QFile::remove(temporario);
        try {
            // A local connection builds the schema and the generated data, then closes before
            // importaCTeDemo reopens the same file on the global connection.
            plat::Database b;
            b.open(db::stringConexaoSqlite(temporario));
            db::criaEsquema(b);
            db::geraDemo(b);
            // Each generator's false becomes a plat::Erro with code 75, so every failure takes one
            // path: message on stderr, temporary file removed, exit code 1.
            if (!db::geraDemoEmail(b, pasta))
                throw plat::Erro(75, QStringLiteral("cannot write the demo NF-e files"), QStringLiteral("gerademo"));
            if (!db::geraDemoImpressao(b, pasta))
                throw plat::Erro(75, QStringLiteral("cannot write the demo print folder"), QStringLiteral("gerademo"));
            if (!db::geraDemoMensagensEmail(b, pasta))
                throw plat::Erro(75, QStringLiteral("cannot write the demo e-mail attachments"), QStringLiteral("gerademo"));
            b.close();
            if (!importaCTeDemo(temporario, pasta))
                throw plat::Erro(75, QStringLiteral("cannot write the demo CT-e files"), QStringLiteral("gerademo"));
        } catch (const plat::Erro& e) {
            std::fprintf(stderr, "gerademo: %s\n", qPrintable(e.descricao));
            QFile::remove(temporario);
            return 1;
        }
        // A failed rename also ends with 1, and the temporary file stays.
        if (!QFile::rename(temporario, banco)) {
            std::fprintf(stderr, "gerademo: cannot create %s\n", qPrintable(banco));
            return 1;
        }
        std::printf("demo database created: %s\n", qPrintable(banco));
    }
    // DEMO.INI for the demo database, TREINO.INI a second connection to it, and
    // CONFIG.INI in the configuration mode of the login window.
    const struct {
        const char* nome;
        QString conexao;
    } arquivos[] = {{"DEMO.INI", conexao}, {"TREINO.INI", conexao}, {"CONFIG.INI", QStringLiteral("ORVVQ")}};
    for (const auto& a : arquivos) {
        const QString caminho = QDir(pasta).absoluteFilePath(QString::fromLatin1(a.nome));
        if (QFileInfo::exists(caminho))
            continue;
        QString erro;
        // Each file gets the lines of a SQLITE configuration with its own connection text; a write
        // failure prints the error and exits with 1.
        if (!plat::gravaLinhas1252(caminho, core::linhasConfiguracao(QStringLiteral("SQLITE"), a.conexao, QStringLiteral("."), QString()),
                                   &erro)) {
            std::fprintf(stderr, "gerademo: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("connection file created: %s\n", qPrintable(caminho));
    }
    return 0;
}
