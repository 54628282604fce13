// The internal mail of the demo: messages the administrator sent (delivered
// and still waiting) and received from his colleagues, some with files of the
// folder "Email" beside the database attached, one to himself, one message
// between two other users, and one written by another program of the suite
// with a document reference and an apostrophe kept in its subject.

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace db {

namespace {

// Every value goes through literalDemo, with the column width where one is given.
QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }

// Quoted 'yyyy-MM-dd HH:mm:ss' text, ready to be placed in the INSERT.
QString momento(const QDateTime& d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\''); }

} // namespace

// Writes the attachment files into the Email folder under pasta, then the messages. Returns false,
// with nothing inserted, when the folder can't be made or a file can't be written.
bool geraDemoMensagensEmail(plat::Database& b, const QString& pasta) {
    const QString dir = QDir(pasta).absoluteFilePath(QStringLiteral("Email"));
    // mkpath also succeeds when the folder already exists, so a second run can go on.
    if (!QDir().mkpath(dir))
        return false;
    const struct {
        const char* nome;
        const char* conteudo;
    } arquivos[] = {
        {"inventario.txt", "Contagem do inventário: corredores A a F no sábado, G a M no domingo.\n"},
        {"escala-sabado.txt", "Escala de sábado: João, Márcia e Luíza.\n"},
        {"rota-sul.txt", "Rota Sul: Curitiba, Joinville, Florianópolis.\n"},
    };
    for (const auto& a : arquivos) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(a.nome)));
        // WriteOnly overwrites a file left by an earlier run; the file is closed when f leaves
        // scope.
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(a.conteudo)) < 0)
            return false;
    }
    // The attachment is the absolute path in double quotes.
    const auto anexo = [&dir](const char* nome) -> QString { return QLatin1Char('"') + QDir(dir).filePath(QString::fromLatin1(nome)) + QLatin1Char('"'); };

    const QString admin = QStringLiteral("admin@distpaulista.com.br");
    const QString joao = QStringLiteral("joao.conceicao@distpaulista.com.br");
    const QString marcia = QStringLiteral("marcia.antunes@distpaulista.com.br");
    const QString luiza = QStringLiteral("luiza.goncalves@distpaulista.com.br");
    const QDateTime agora = QDateTime::currentDateTime();
    // Dates hang on today, so the mailbox always looks recent: dias(9, 8, 30) is nine days ago at
    // 08:30.
    const auto dias = [&agora](int d, int h, int m) -> QDateTime {
        return QDateTime(agora.date().addDays(-d), QTime(h, m, 0));
    };
    const struct {
        QString de, deNome, para, copia, copiaEsc, assunto, mensagem, anexo1, anexo2, documento, numero;
        QDateTime envio;
        int entregaMinutos; // -1: still waiting
    } mensagens[] = {
        {admin, "Administrador do Sistema", joao, marcia, "", "Inventário geral no sábado",
         "João,\nsegue a contagem do inventário.\nSeparações até sexta às 16h.", anexo("inventario.txt"), "", "", "",
         dias(9, 8, 30), 3},
        {admin, "Administrador do Sistema", marcia + ";" + luiza, "", joao, "Escala de sábado",
         "Márcia e Luíza,\nconfirmem a escala de sábado.", anexo("escala-sabado.txt"), anexo("rota-sul.txt"), "", "",
         dias(6, 14, 10), 12},
        {admin, "Administrador do Sistema", luiza, admin, "", "Senha do sistema",
         "Luíza, troque a senha no primeiro acesso.", "", "", "", "", dias(1, 9, 45), -1},
        {joao, "João Carlos Conceição", admin, "", "", "Conferência da carga 12",
         "A carga 12 foi conferida sem divergências.", "", "", "", "", dias(8, 16, 20), 5},
        {marcia, "Márcia Regina Antunes", joao, admin, "", "Rota Sul sem coleta na segunda",
         "Feriado municipal: a Rápido Sul não coleta na segunda-feira.", anexo("rota-sul.txt"), "", "", "",
         dias(4, 11, 0), 2},
        {luiza, "Luíza Fernandes Gonçalves", "", "", admin, "Acesso ao sistema",
         "Meu acesso ainda pede a troca de senha.", "", "", "", "", dias(0, 8, 5), -1},
        {admin, "Administrador do Sistema", admin, "", "", "Lembrete: fechamento do mês",
         "Fechar o mês das cargas na última sexta-feira.", "", "", "", "", dias(3, 7, 50), 1},
        {joao, "João Carlos Conceição", marcia, "", "", "Troca de turno",
         "Márcia, posso trocar o turno de quarta?", "", "", "", "", dias(2, 13, 15), 4},
        // Queued by the suite's billing program: its document reference, and
        // the apostrophe of the customer's name kept in the subject.
        {QStringLiteral("faturamento@distpaulista.com.br"), "Faturamento", admin, "", "", "NF-e 4512 - Mercado D'Oeste",
         "Nota fiscal 4512 do Mercado D'Oeste autorizada.", "", "", "NFE", "4512", dias(5, 10, 30), 7},
    };
    Insercao ins(b, QStringLiteral("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
                                   "MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE)"));
    // PARANOME is always written empty. DATAEFE is the send time plus the delivery minutes and 17
    // seconds, e.g. 08:30:00 with 3 gives 08:33:17, and NULL when the minutes are negative.
    for (const auto& m : mensagens)
        ins.linha({lit(m.de, 50), lit(m.deNome, 40), lit(m.para, 250), lit(QString(), 40), momento(m.envio), lit(m.copiaEsc, 250),
                   lit(m.copia, 250), lit(m.assunto, 80), lit(m.mensagem, 2000), lit(m.anexo1, 150), lit(m.anexo2, 150),
                   lit(m.documento, 10), lit(m.numero, 10),
                   m.entregaMinutos < 0 ? QStringLiteral("NULL") : momento(m.envio.addSecs(m.entregaMinutos * 60 + 17))});
    // The nine rows stay under the 200-row batch size, so they are written only here, before true
    // is returned.
    ins.descarrega();
    return true;
}

} // namespace db
