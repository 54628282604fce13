// The CT-e import screen over temporary folders: the log of a batch line by
// line, the files in the dated folders, the rows naming the moved files, the
// remembered folder, the boxes, and "&Limpar".

#include "core/aplicacao/Registro.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/ModImpIntVQ.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "freight/BaseImportacao.h"
#include "freight/frmMovVQFreteXML.h"
#include "freight/ImportaCTe.h"
#include "freight/Registro.h"
#include "platform/Sistema.h"
#include "support/JanelaPrincipal.h"
#include "support/TelaTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <map>

using namespace teste;
using frete::frmMovVQFreteXML;

namespace {

QStringList itens(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

QStringList com(const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas)
        r << l + ".";
    return r;
}

class TelaImportacao : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        for (const QString& c : comandosBaseImportacao())
            executa(c);
        ASSERT_TRUE(origem.isValid());
    }
    void escreve(const QString& nome, const QByteArray& bytes) {
        QFile f(QDir(origem.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The one result folder of a kind the batches created.
    QString resultado(const QString& tipo) {
        const QStringList l = QDir(origem.path()).entryList({tipo + "2*"}, QDir::Dirs);
        EXPECT_EQ(l.size(), 1) << qPrintable(tipo);
        return l.isEmpty() ? QString() : origem.path() + "/" + l.first();
    }
    static QStringList arquivos(const QString& pasta) { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
    // One batch over the folder, straight through the import; its log lines.
    // `antes` runs before each file is taken.
    QStringList importa(const QDateTime& hora, bool geraTitulo = false, std::function<void()> antes = {},
                        frete::ConsultaCTe* consulta = nullptr) {
        QStringList linhas;
        frete::LoteCTe lote;
        lote.pasta = origem.path();
        lote.geraTitulo = geraTitulo;
        lote.hora = hora;
        lote.log = [&](const QString& l) { linhas << l; };
        lote.cedeVez = std::move(antes);
        lote.consulta = consulta;
        frete::ImportaPastaCTe(lote);
        return linhas;
    }
    static db::CTeDemo cte(int numero, int nota) {
        db::CTeDemo c = cteBase(numero);
        c.chave = db::chaveAcesso(35, QDate(2024, 3, 14), kCnpjTransp, 57, 1, numero, 1234);
        c.notas = {chaveNota(nota)};
        return c;
    }

    QTemporaryDir origem;
};

TEST_F(TelaImportacao, AFolderIsImportedWithItsLogAndDatedFolders) {
    escreve("a_valida.xml", db::arquivoCTe({cte(4321, 10001)}));
    escreve("b_duplicada.XML", db::arquivoCTe({cte(4321, 10001)}));
    escreve("c_vazia.XML", {});
    escreve("d_nfe.Xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe Id=\"NFe1\"/></NFe></nfeProc>");
    escreve("e_rejeitada.XML", db::arquivoCTe({cte(4330, 29999)}));
    escreve("f_duas.XML", db::arquivoCTe({cte(4322, 10002), cte(4323, 10003)}));
    escreve("leia-me.txt", "not a CT-e");

    frmMovVQFreteXML tela;
    tela.definePasta(origem.path());
    ASSERT_TRUE(ativaJanela(&tela));
    EXPECT_EQ(itens(tela.File1), QStringList({"a_valida.xml", "b_duplicada.XML", "c_vazia.XML", "d_nfe.Xml", "e_rejeitada.XML", "f_duas.XML"}));

    tela.cmdProcessar->click();
    const QString ok = resultado("ok"), erro = resultado("erro");
    const QString copiado = " - Copiado para " + erro;
    EXPECT_EQ(itens(tela.lstOcorrencias),
              com({"Processando arquivo: A_VALIDA.XML",
                   "Conhecimento de frete para a NF-e: 0000010001 incluído com sucesso",
                   "Arquivo processado com sucesso: A_VALIDA.XML",
                   "Processando arquivo: B_DUPLICADA.XML",
                   "CT-e para Nota Fiscal já foi importado: S-0000010001 CT-e: " + cte(4321, 10001).chave,
                   "Erro na gravação do Conhecimento de frete para a NF-e: 0000010001 não será considerado" + copiado,
                   "Erro no arquivo: C_VAZIA.XML Formato Inválido" + copiado,
                   "Processando arquivo: D_NFE.XML",
                   "Erro: Formato Inválido - Não possui informações de CT-e" + copiado,
                   "Processando arquivo: E_REJEITADA.XML",
                   "Erro:Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NF-e: 01\\MATRIZ\\" + chaveNota(29999) + "  " +
                       copiado.mid(1),
                   "Erro: Conhecimento de frete para a NF-e:  não será considerado" + copiado,
                   "Processando arquivo: F_DUAS.XML",
                   "Conhecimento de frete para a NF-e: 0000010002 incluído com sucesso",
                   "Conhecimento de frete para a NF-e: 0000010003 incluído com sucesso",
                   "Arquivo processado com sucesso: F_DUAS.XML",
                   "Fim de processamento"}));
    EXPECT_EQ(arquivos(ok), QStringList({"A_VALIDA.XML", "F_DUAS.XML"}));
    EXPECT_EQ(arquivos(erro), QStringList({"B_DUPLICADA.XML", "C_VAZIA.XML", "D_NFE.XML", "E_REJEITADA.XML"}));
    EXPECT_EQ(arquivos(origem.path()), QStringList({"leia-me.txt"}));
    EXPECT_EQ(tela.File1->count(), 0);
    EXPECT_TRUE(mensagens().isEmpty());
    // The rows name the file as it was read, not where it now lies.
    const QString lido = origem.path() + "/";
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRIM(NUM_NOTA) || '=' || TRIM(ANEXO), ';') FROM InfoDadosNFCTE"),
              "0000010001=" + lido + "a_valida.xml;0000010002=" + lido + "f_duas.XML;0000010003=" + lido + "f_duas.XML");
    EXPECT_EQ(valor("SELECT ANEXO FROM InfoDadosNFCTE WHERE NUM_NOTA = '0000010001'"), pad(lido + "a_valida.xml", 150));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), 0) << "no title without the box";
    EXPECT_EQ(core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml), pad(origem.path(), 150));
    EXPECT_TRUE(tela.cmdProcessar->isEnabled() && tela.cmdLimpar->isEnabled() && tela.cmdFim->isEnabled() && tela.lstOcorrencias->isEnabled());

    // A second batch with the title box: its lines follow the first ones.
    QFile::rename(ok + "/A_VALIDA.XML", origem.path() + "/g_d'oeste.xml"); // already imported: refused again
    escreve("h_titulo.XML", db::arquivoCTe({cte(4324, 10004)}));
    db::CTeDemo desconhecido = cte(4325, 10005);
    desconhecido.emitCNPJ = "99888777000166";
    desconhecido.chave = db::chaveAcesso(35, QDate(2024, 3, 14), desconhecido.emitCNPJ, 57, 1, 4325, 1);
    escreve("i_sem_emitente.XML", db::arquivoCTe({desconhecido}));
    tela.definePasta(origem.path());
    tela.chkGeraCPA->click();
    EXPECT_EQ(mensagens(), QStringList({"Esta opção só poderá ser usada por empresas utilizando o módulo do Contas a Pagar devidamente "
                                        "parametrizado para importação de XML."}));
    const int antes = tela.lstOcorrencias->count();
    tela.cmdProcessar->click();
    const QStringList novas = itens(tela.lstOcorrencias).mid(antes);
    const QStringList oks = QDir(origem.path()).entryList({"ok2*"}, QDir::Dirs);
    const QString ok2 = origem.path() + "/" + oks.last();
    const QString erro2 = origem.path() + "/" + QDir(origem.path()).entryList({"erro2*"}, QDir::Dirs).last();
    EXPECT_EQ(novas, com({"Processando arquivo: G_D'OESTE.XML",
                          "CT-e para Nota Fiscal já foi importado: S-0000010001 CT-e: " + cte(4321, 10001).chave,
                          "Erro na gravação do Conhecimento de frete para a NF-e: 0000010001 não será considerado - Copiado para " + erro2,
                          "Processando arquivo: H_TITULO.XML",
                          "Conhecimento de frete para a NF-e: 0000010004 incluído com sucesso",
                          "Compromisso no Contas a Pagar para a NF-e: 0000010004 incluído com sucesso",
                          "Arquivo processado com sucesso: H_TITULO.XML",
                          "Processando arquivo: I_SEM_EMITENTE.XML",
                          "Conhecimento de frete para a NF-e: 0000010005 incluído com sucesso",
                          "Emitente não cadastrado: CNPJ 99.888.777/0001-66 Transportadora Rápido Sul Ltda.",
                          "Erro: do Compromisso no Contas a Pagar:  não será considerado",
                          "Erro na criação do Compromisso no Contas a Pagar para a NF-e: 0000010005 não será considerado",
                          "Arquivo processado com sucesso: I_SEM_EMITENTE.XML",
                          "Fim de processamento"}));
    EXPECT_TRUE(arquivos(ok2).contains("I_SEM_EMITENTE.XML")) << "a failed title keeps the file in ok";
    EXPECT_EQ(valor("SELECT Documento FROM DOCANEXOP"), pad(lido + "h_titulo.XML", 150));
    EXPECT_TRUE(arquivos(ok2).contains("H_TITULO.XML"));

    // "&Limpar" empties the log and keeps the tick, the folder and the list.
    escreve("j_depois.XML", db::arquivoCTe({cte(4326, 10006)}));
    tela.definePasta(origem.path());
    tela.cmdLimpar->click();
    EXPECT_EQ(tela.lstOcorrencias->count(), 0);
    EXPECT_TRUE(tela.chkGeraCPA->isChecked());
    EXPECT_EQ(tela.pasta(), origem.path());
    EXPECT_EQ(itens(tela.File1), QStringList({"j_depois.XML"}));
    EXPECT_TRUE(esperaAte([&] { return tela.Drive1->hasFocus(); }));
}

TEST_F(TelaImportacao, BoxesRefuseABatchWithNothingToTake) {
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, "/lembrada/antes");
    struct Caso {
        const char* caso;
        bool comArquivo;
        bool apagaPasta;
        QString caixa;
    };
    const Caso casos[] = {
        {"empty folder", false, false, "Não existem arquivos para processar no local selecionado, verifique e corrija"},
        {"folder gone since it was listed", true, true, "Diretório inválido. Verifique e corrija"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir pasta;
        if (c.comArquivo)
            QFile(pasta.filePath("X.XML")).open(QIODevice::WriteOnly);
        frmMovVQFreteXML tela;
        tela.definePasta(pasta.path());
        if (c.apagaPasta)
            pasta.remove();
        tela.cmdProcessar->click();
        EXPECT_EQ(mensagens(), QStringList({c.caixa})) << c.caso;
        EXPECT_EQ(tela.lstOcorrencias->count(), 0) << c.caso;
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << c.caso;
        EXPECT_EQ(core::BuscaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml).trimmed(), "/lembrada/antes") << c.caso;
        EXPECT_TRUE(tela.cmdLimpar->isEnabled() && tela.cmdFim->isEnabled()) << c.caso;
    }
}

TEST_F(TelaImportacao, OpensOnTheRememberedFolderWhenItStillExists) {
    escreve("A.XML", "x");
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, origem.path());
    {
        frmMovVQFreteXML tela;
        EXPECT_EQ(tela.pasta(), origem.path());
        EXPECT_EQ(itens(tela.File1), QStringList({"A.XML"}));
        EXPECT_FALSE(tela.chkGeraCPA->isChecked());
        // Unticking says nothing.
        tela.chkGeraCPA->click();
        mensagens();
        tela.chkGeraCPA->click();
        EXPECT_TRUE(mensagens().isEmpty());
    }
    for (const QString& lembrada : {QString("/nao/existe"), QString("relativa/pasta")}) {
        core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, lembrada);
        frmMovVQFreteXML tela;
        EXPECT_EQ(tela.pasta(), QDir::currentPath()) << qPrintable(lembrada);
    }
}

} // namespace

namespace {

// A title is asked for the CT-e just stored, never for a refused one nor a
// second time for an earlier one of the same file; two batches in one
// minute share their folders.
TEST_F(TelaImportacao, TitlesOnlyForTheCTeJustStored) {
    db::CTeDemo recusado = cte(4401, 29999);
    recusado.numero = "4401";
    escreve("DUAS.XML", db::arquivoCTe({recusado, cte(4402, 10002), cte(4403, 10003)}));
    const QDateTime hora(QDate(2024, 3, 15), QTime(8, 30));
    const QStringList linhas = importa(hora, true);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUMERO, ',') FROM (SELECT NUMERO FROM DOCUMENTOP ORDER BY NUMERO)"), "00004402,00004403");
    EXPECT_FALSE(linhas.join('\n').contains("já foi importada")) << qPrintable(linhas.join('\n'));
    EXPECT_EQ(linhas.filter("Compromisso no Contas a Pagar para a NF-e").size(), 2);
    EXPECT_TRUE(QFile::exists(frete::pastaResultado(origem.path(), "erro", hora) + "/DUAS.XML")) << "its first CT-e was refused";

    escreve("OUTRA.XML", db::arquivoCTe({cte(4404, 10004)}));
    importa(hora, true);
    EXPECT_EQ(QDir(origem.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_TRUE(QFile::exists(frete::pastaResultado(origem.path(), "ok", hora) + "/OUTRA.XML"));
}

// A file of several CT-e goes where its first CT-e sends it; the later ones
// are still read and stored.
TEST_F(TelaImportacao, AFileOfSeveralCTeGoesWhereItsFirstCTeSendsIt) {
    escreve("A_PRIMEIRO_RECUSADO.XML", db::arquivoCTe({cte(4501, 29999), cte(4502, 10002)}));
    escreve("B_PRIMEIRO_GRAVADO.XML", db::arquivoCTe({cte(4503, 10003), cte(4504, 29998)}));
    const QDateTime hora(QDate(2024, 3, 15), QTime(9, 0));
    const QStringList linhas = importa(hora);
    const QString erro = frete::pastaResultado(origem.path(), "erro", hora);
    EXPECT_EQ(arquivos(erro), QStringList({"A_PRIMEIRO_RECUSADO.XML"}));
    EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "ok", hora)), QStringList({"B_PRIMEIRO_GRAVADO.XML"}));
    EXPECT_EQ(linhas.mid(0, 4), QStringList({"Processando arquivo: A_PRIMEIRO_RECUSADO.XML",
                                             "Erro:Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NF-e: 01\\MATRIZ\\" +
                                                 chaveNota(29999) + "  - Copiado para " + erro,
                                             "Erro: Conhecimento de frete para a NF-e:  não será considerado - Copiado para " + erro,
                                             "Conhecimento de frete para a NF-e: 0000010002 incluído com sucesso"}));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA, ',') FROM (SELECT NUM_NOTA FROM InfoDadosNFCTE ORDER BY NUM_NOTA)"),
              "0000010002,0000010003");
}

// Bytes that do not match their declaration are read one by one, each byte
// one character, and their CT-e stored; only an empty file is refused.
TEST_F(TelaImportacao, AFileWhoseBytesDoNotMatchItsDeclarationIsStillImported) {
    const auto corpo = [&](int numero, int nota) {
        const QByteArray b = db::arquivoCTe({cte(numero, nota)});
        return QString::fromUtf8(b.mid(b.indexOf("?>") + 2));
    };
    const QString nome = "Transportadora Rápido Sul Ltda.";
    struct Caso {
        const char* arquivo;
        QByteArray bytes;
        QString transportadora;
    };
    const Caso casos[] = {
        {"A_LATIN1_COMO_UTF8.XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo(4601, 10001).toLatin1(), nome},
        {"B_MARCA_UTF8_EM_LATIN1.XML", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo(4602, 10002).toLatin1(), nome},
        {"C_DESCONHECIDA.XML", "<?xml version=\"1.0\" encoding=\"X-DESCONHECIDA-9\"?>" + corpo(4603, 10003).toLatin1(), nome},
        {"D_UTF16_EM_UM_BYTE.XML", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + corpo(4604, 10004).toUtf8(),
         "Transportadora RÃ¡pido Sul Ltda."},
    };
    for (const Caso& c : casos)
        escreve(c.arquivo, c.bytes);
    const QDateTime hora(QDate(2024, 3, 15), QTime(9, 30));
    const QStringList linhas = importa(hora);
    EXPECT_TRUE(linhas.filter("Erro").isEmpty()) << qPrintable(linhas.join('\n'));
    QStringList todos;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        todos << casos[i].arquivo;
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(NOMETRANSP) FROM InfoDadosNFCTE WHERE NUM_NOTA = '%1'").arg(10001 + i, 10, 10, QChar('0'))),
                  casos[i].transportadora)
            << casos[i].arquivo;
    }
    EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "ok", hora)), todos);
}

// Without its result folders the batch takes no file: one message names the
// folder, nothing is stored or moved, and no folder is left behind.
TEST_F(TelaImportacao, ResultFoldersThatCannotBeMadeStopTheBatchBeforeAnyFile) {
    escreve("A.XML", db::arquivoCTe({cte(4701, 10001)}));
    const QDateTime hora(QDate(2024, 3, 15), QTime(10, 0));
    for (const char* tipo : {"ok", "erro"}) {
        // A plain file holds the folder's name: permissions do not stop root.
        const QString tampa = frete::pastaResultado(origem.path(), tipo, hora);
        ASSERT_TRUE(QFile(tampa).open(QIODevice::WriteOnly)) << tipo;
        const QStringList linhas = importa(hora);
        EXPECT_EQ(mensagens(), QStringList({"Não foi possível criar a pasta " + tampa + ". Nenhum arquivo foi processado"})) << tipo;
        EXPECT_TRUE(linhas.isEmpty()) << qPrintable(linhas.join('\n'));
        EXPECT_TRUE(arquivos(origem.path()).contains("A.XML")) << tipo;
        EXPECT_TRUE(QDir(origem.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << tipo;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 0) << tipo;
        QFile::remove(tampa);
    }
}

// A title the database refuses takes the CT-e's freight rows back with it:
// the file goes to "erro", and its next import makes both.
TEST_F(TelaImportacao, ATitleRefusedByTheDatabaseIsMadeWithItsFreightOnTheNextImport) {
    int minuto = 0;
    for (const char* tabela : {"DOCUMENTOP", "OBSERVACAOP"}) {
        for (const char* t : {"InfoDadosNFCTE", "InfoDadosDespNFCTE", "DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
            executa(QStringLiteral("DELETE FROM ") + t);
        escreve("A.XML", db::arquivoCTe({cte(4801, 10001)}));
        const QDateTime hora(QDate(2024, 3, 16), QTime(8, minuto));
        minuto += 2;
        QStringList linhas;
        {
            auto trava = falhaAoInserir(tabela, "1");
            linhas = importa(hora, true);
        }
        executa("DROP TRIGGER FALHA");
        executa("DETACH DATABASE trava");
        QFile::remove(pasta.filePath("trava.db"));
        const QString erro = frete::pastaResultado(origem.path(), "erro", hora);
        EXPECT_EQ(mensagens(), QStringList({core::kMsgRegistroBloqueado})) << tabela;
        EXPECT_EQ(linhas, QStringList({"Processando arquivo: A.XML",
                                       "Erro na gravação do Conhecimento de frete para a NF-e: 0000010001 não será considerado - Copiado para " + erro,
                                       "Fim de processamento"}))
            << tabela;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE") + conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE") +
                      conta("SELECT COUNT(*) FROM DOCUMENTOP") + conta("SELECT COUNT(*) FROM OBSERVACAOP"),
                  0)
            << tabela;

        // The clerk puts the file back and imports it again.
        ASSERT_TRUE(QFile::rename(erro + "/A.XML", origem.path() + "/A.XML")) << tabela;
        const QStringList depois = importa(hora.addSecs(60), true);
        EXPECT_TRUE(depois.contains("Compromisso no Contas a Pagar para a NF-e: 0000010001 incluído com sucesso"))
            << qPrintable(depois.join('\n'));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 1) << tabela;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), 1) << tabela;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM OBSERVACAOP"), 1) << tabela;
        EXPECT_TRUE(mensagens().isEmpty()) << tabela;
    }
}

// Another station kept the database past the busy wait: the lock box, and
// the file stays where it was, nothing of it stored, for the next batch; the
// log names each file left so.
TEST_F(TelaImportacao, AFileWhoseWriteWaitedPastTheBusyWaitStaysForTheNextBatch) {
    escreve("A.XML", db::arquivoCTe({cte(4901, 10001)}));
    escreve("B.XML", db::arquivoCTe({cte(4902, 10002), cte(4903, 10003)}));
    const QDateTime hora(QDate(2024, 3, 17), QTime(8, 0));
    auto outra = outraEstacao();
    outra->beginTrans();
    outra->execute("UPDATE Empresa SET ENDPAGAMENTO = ENDPAGAMENTO");
    const QString ficou = " Registro está bloqueado por outro usuário - Permanece em " + origem.path();
    EXPECT_EQ(importa(hora, true), QStringList({"Processando arquivo: A.XML", "Erro no arquivo: A.XML" + ficou, "Processando arquivo: B.XML",
                                                "Erro no arquivo: B.XML" + ficou, "Fim de processamento"}));
    EXPECT_EQ(mensagens(), QStringList({core::kMsgRegistroBloqueado, core::kMsgRegistroBloqueado})) << "one box a file, not a CT-e";
    EXPECT_EQ(arquivos(origem.path()), QStringList({"A.XML", "B.XML"}));
    EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "erro", hora)), QStringList());
    outra->rollback();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE") + conta("SELECT COUNT(*) FROM DOCUMENTOP"), 0);

    const QDateTime depois = hora.addSecs(60);
    const QStringList linhas = importa(depois, true);
    EXPECT_TRUE(linhas.contains("Arquivo processado com sucesso: B.XML")) << qPrintable(linhas.join('\n'));
    EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "ok", depois)), QStringList({"A.XML", "B.XML"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), 3);
    EXPECT_TRUE(mensagens().isEmpty());
}

// A lookup whose error ends the program (the default account's table
// renamed by another connection) while the batch stores a title: its box is
// the batch's only one, the file in hand is taken back, that file and the
// rest stay in the folder, and once the batch has returned the program ends,
// closing once. The file before it is stored and filed as usual.
TEST_F(TelaImportacao, AFatalErrorInsideTheBatchEndsItAtOnceAndThenTheProgram) {
    core::registraTelas();
    frete::registraTelas();
    db::CTeDemo semEmitente = cte(5101, 10001); // its title fails before the default account is read
    semEmitente.emitCNPJ = "99888777000166";
    semEmitente.chave = db::chaveAcesso(35, QDate(2024, 3, 14), semEmitente.emitCNPJ, 57, 1, 5101, 1);
    escreve("A.XML", db::arquivoCTe({semEmitente}));
    escreve("B.XML", db::arquivoCTe({cte(5102, 10002), cte(5103, 10003)}));
    escreve("C.XML", db::arquivoCTe({cte(5104, 10004)}));
    core::GravaDiretorioUsuario(core::gMatricula, core::kOpcaoRetornoXml, origem.path());
    std::unique_ptr<core::mdiMain> principal;
    QPointer<frmMovVQFreteXML> tela = abrePelaPrincipal<frmMovVQFreteXML>(principal, "mnuMovVQFreteXML");
    ASSERT_TRUE(tela);
    ASSERT_EQ(tela->File1->count(), 3);
    int fechou = 0;
    principal->aoFechar = [&] { ++fechou; };
    tela->chkGeraCPA->setChecked(true);
    outraEstacao()->execute("ALTER TABLE ContaPadrao RENAME TO ContaPadraoX");

    tela->cmdProcessar->click();

    const QStringList caixas = mensagens();
    ASSERT_EQ(caixas.size(), 1) << qPrintable(caixas.join('\n'));
    EXPECT_TRUE(caixas[0].startsWith("Error #  3000\r") && caixas[0].contains("no such table: ContaPadrao") &&
                caixas[0].contains("Erro obtendo a Conta Bancária padrão da Empresa"))
        << qPrintable(caixas[0]);
    EXPECT_EQ(arquivos(origem.path()), QStringList({"B.XML", "C.XML"}));
    EXPECT_EQ(arquivos(resultado("ok")), QStringList({"A.XML"}));
    EXPECT_EQ(arquivos(resultado("erro")), QStringList());
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA, ',') FROM InfoDadosNFCTE"), "0000010001");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE WHERE NUM_NOTA <> '0000010001'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP") + conta("SELECT COUNT(*) FROM PARCELAP"), 0);
    ASSERT_TRUE(tela);
    const QStringList linhas = itens(tela->lstOcorrencias);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.mid(linhas.size() - 3),
              com({"Processando arquivo: B.XML", "Processamento interrompido - Arquivos não processados permanecem em " + origem.path(),
                   "Fim de processamento"}))
        << qPrintable(linhas.join('\n'));

    EXPECT_TRUE(esperaAte([&] { return fechou > 0; })) << "the program ends";
    esperaOcioso();
    EXPECT_EQ(fechou, 1);
    EXPECT_TRUE(mensagens().isEmpty());
}

// The database's answers to the reader, with `antes` run once, the first
// time an invoice is asked for: while the CT-e before it in the file are
// written and not yet committed.
struct ConsultaComAviso : frete::ConsultaCTeBanco {
    ConsultaComAviso(int nota, std::function<void()> acao)
        : frete::ConsultaCTeBanco(core::gBancoDados()), chave(chaveNota(nota)), antes(std::move(acao)) {}
    bool BuscaNotaFiscalCTe(const QString& empresa, const QString& unidade, frete::ReferenciaNF& ref) override {
        if (ref.chave.trimmed() == chave && antes)
            std::exchange(antes, {})();
        return frete::ConsultaCTeBanco::BuscaNotaFiscalCTe(empresa, unidade, ref);
    }
    QString chave;
    std::function<void()> antes;
};

// A write the database itself refuses ends the batch with one box and one
// line naming the cause; the files it did not store stay in the folder, none
// half stored and none filed in "erro", and the next batch stores them.
TEST_F(TelaImportacao, AWriteTheDatabaseItselfRefusesEndsTheBatchAndLeavesTheRestForTheNext) {
    struct Caso {
        const char* caso;
        QString causa;
        int nota; // refused from the first time this invoice is asked for
        std::function<void()> recusa, aceita;
        const char* ok; // the files stored before; null: as many as fit
    };
    const Caso casos[] = {
        {"disk full", "Impossível gravar dados, o banco de dados ou o disco está cheio", 10001,
         [&] { executa("PRAGMA max_page_count = " + valor("PRAGMA page_count")); },
         [&] { executa("PRAGMA max_page_count = 1073741823"); }, nullptr},
        {"read-only from the second CT-e of a file", "Impossível gravar dados, o banco de dados só permite leitura", 10004,
         [&] { executa("PRAGMA query_only = 1"); }, [&] { executa("PRAGMA query_only = 0"); }, "F00.XML,F01.XML"},
    };
    int minuto = 0;
    for (const Caso& c : casos) {
        for (const char* t : {"InfoDadosNFCTE", "InfoDadosDespNFCTE", "DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
            executa(QStringLiteral("DELETE FROM ") + t);
        // Enough rows that the database fills up part-way; every fifth file,
        // from the third on, holds two CT-e.
        std::map<QString, int> ctePorArquivo;
        for (int i = 0; i < 40; ++i) {
            const QString nome = QStringLiteral("F%1.XML").arg(i, 2, 10, QChar('0'));
            std::vector<db::CTeDemo> ctes{cte(6000 + 2 * i, 10001 + i % 9)};
            if (i % 5 == 2)
                ctes.push_back(cte(6001 + 2 * i, 10001 + (i + 1) % 9));
            escreve(nome, db::arquivoCTe(ctes));
            ctePorArquivo[nome] = int(ctes.size());
        }
        const QDateTime hora(QDate(2024, 3, 17), QTime(9, minuto));
        minuto += 2;
        ConsultaComAviso consulta(c.nota, c.recusa);
        const QStringList linhas = importa(hora, true, {}, &consulta);
        c.aceita();
        EXPECT_EQ(mensagens(), QStringList({c.causa})) << c.caso;
        ASSERT_GE(linhas.size(), 2) << c.caso;
        EXPECT_EQ(linhas.mid(linhas.size() - 2),
                  QStringList({"Processamento interrompido: " + c.causa + " - Arquivos não processados permanecem em " + origem.path(),
                               "Fim de processamento"}))
            << c.caso << qPrintable(linhas.join('\n'));
        EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "erro", hora)), QStringList()) << c.caso;
        const QStringList ok = arquivos(frete::pastaResultado(origem.path(), "ok", hora));
        if (c.ok) {
            EXPECT_EQ(ok.join(','), c.ok) << c.caso;
        }
        const QStringList ficaram = arquivos(origem.path());
        ASSERT_FALSE(ficaram.isEmpty()) << c.caso;
        EXPECT_EQ(ok.size() + ficaram.size(), int(ctePorArquivo.size())) << c.caso;
        // A file is stored whole or not at all.
        for (const auto& [nome, n] : ctePorArquivo)
            EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE RTRIM(ANEXO) = '" + origem.filePath(nome) + "'"),
                      ok.contains(nome) ? n : 0)
                << c.caso << " " << qPrintable(nome);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), conta("SELECT COUNT(*) FROM InfoDadosNFCTE")) << c.caso;

        const QDateTime depois = hora.addSecs(60);
        const QStringList seguintes = importa(depois, true);
        EXPECT_TRUE(mensagens().isEmpty()) << c.caso;
        EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "ok", depois)), ficaram) << c.caso;
        EXPECT_TRUE(seguintes.filter("já foi importad").isEmpty()) << c.caso << qPrintable(seguintes.join('\n'));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 48) << c.caso;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), 48) << c.caso;
        EXPECT_TRUE(arquivos(origem.path()).isEmpty()) << c.caso;
    }
}

// Overwrites a page of a database file no connection has open with bytes
// that make no page of any kind.
void danificaPagina(const QString& arquivo, int pagina, int tamanho) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << qPrintable(arquivo);
    ASSERT_TRUE(f.seek(qint64(pagina - 1) * tamanho));
    ASSERT_EQ(f.write(QByteArray(tamanho, '\xa5')), tamanho);
}

// A damaged database rebuilt as a clerk would: its dump, which reads every
// table without its indexes, loaded into a new file that builds them again.
void reconstroiPeloDump(const QString& danificado, const QString& novo) {
    QProcess dump;
    dump.start("sqlite3", {danificado, ".dump"});
    ASSERT_TRUE(dump.waitForFinished(120000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().constData();
    const QByteArray sql = dump.readAllStandardOutput();
    ASSERT_TRUE(sql.trimmed().endsWith("COMMIT;")) << "the dump met an error: " << sql.right(200).constData();
    QProcess carga;
    carga.start("sqlite3", {"-bail", novo});
    carga.write(sql);
    carga.closeWriteChannel();
    ASSERT_TRUE(carga.waitForFinished(120000));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAllStandardError().constData();
}

// A lookup of the reader that meets a damaged database ends the batch as a
// write the database refuses does: one box and one line name the cause, no
// valid file is refused as naming an unknown invoice, and every file stays
// in the folder. Once the database is rebuilt from its dump, the batch does
// what it does on a database that was never damaged.
TEST_F(TelaImportacao, ALookupTheDatabaseItselfFailsEndsTheBatchOnceAndFilesNothingInErro) {
    const std::map<QString, std::vector<db::CTeDemo>> lote = {
        {"A.XML", {cte(7001, 10001)}},
        {"B.XML", {cte(7002, 10002), cte(7003, 10003)}},
        {"C_SEM_NOTA.XML", {cte(7004, 29999)}}, // content refused: the only file ever filed in "erro"
        {"D.XML", {cte(7005, 10004)}},
        {"E.XML", {cte(7006, 10005), cte(7007, 10006)}},
        {"F.XML", {cte(7008, 10007)}},
    };
    const auto escreveLote = [&] {
        for (const auto& [nome, ctes] : lote)
            escreve(nome, db::arquivoCTe(ctes));
    };
    escreveLote();
    struct Resultado {
        QStringList linhas, caixas, arquivos;
        QString gravado;
        int ctes = 0;
    };
    // One batch on the database `banco`, opened as the program's connection.
    const auto executaLote = [&](const QString& banco, const QDateTime& hora) {
        core::gBancoDados().open(db::stringConexaoSqlite(banco, 100) + ";SyncPragma=OFF");
        executa("PRAGMA automatic_index = OFF");
        Resultado r;
        r.linhas = importa(hora);
        r.caixas = mensagens();
        for (const QString& p : QDir(origem.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString& a : arquivos(origem.filePath(p)))
                r.arquivos << p + "/" + a;
        r.arquivos << arquivos(origem.path());
        // Every stored column but the batch's own time.
        r.gravado =
            valor("SELECT GROUP_CONCAT(l, ';') FROM (SELECT quote(EMPRESA) || quote(UNIDADE) || quote(TIPO_NOTA) || quote(NUM_NOTA) || "
                  "quote(MANUAL) || quote(CHAVE_CTE) || quote(NUM_CTE) || quote(CNPJTRANSP) || quote(NOMETRANSP) || quote(NAT_OPER) || "
                  "quote(VALOR_FRETE) || quote(VALOR_FAT_FRETE) || quote(DATA_RECEBTO) || quote(MATR_IMPORTACAO) || quote(OBSERVACAO) || "
                  "quote(ANEXO) AS l FROM InfoDadosNFCTE ORDER BY 1)") +
            "|" +
            valor("SELECT GROUP_CONCAT(l, ';') FROM (SELECT quote(EMPRESA) || quote(UNIDADE) || quote(TIPO_NOTA) || quote(NUM_NOTA) || "
                  "quote(MANUAL) || quote(CHAVE_CTE) || quote(TIPO_DESPESA) || quote(VALOR_DESPESA) AS l FROM InfoDadosDespNFCTE ORDER BY 1)");
        r.ctes = conta("SELECT COUNT(*) FROM InfoDadosNFCTE");
        core::gBancoDados().close();
        return r;
    };

    // The index the invoice lookup reads, its root page overwritten in a
    // copy of the database.
    const int raiz = conta("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = 'VNDANFCD_CHAVE_NFE'");
    const int tamanho = conta("PRAGMA page_size");
    ASSERT_GT(raiz, 1);
    core::gBancoDados().close();
    const QString danificado = pasta.filePath("danificado.db");
    ASSERT_TRUE(QFile::copy(arquivo, danificado));
    danificaPagina(danificado, raiz, tamanho);

    const QDateTime hora(QDate(2024, 3, 19), QTime(8, 0));
    const Resultado falhou = executaLote(danificado, hora);
    const QString causa = "Impossível gravar dados, o arquivo do banco de dados está danificado";
    EXPECT_EQ(falhou.caixas, QStringList({causa}));
    EXPECT_EQ(falhou.linhas, QStringList({"Processando arquivo: A.XML",
                                          "Processamento interrompido: " + causa + " - Arquivos não processados permanecem em " + origem.path(),
                                          "Fim de processamento"}));
    QStringList todos;
    for (const auto& [nome, ctes] : lote)
        todos << nome;
    EXPECT_EQ(falhou.arquivos, todos) << "nothing filed, in \"erro\" least of all";
    EXPECT_EQ(falhou.gravado, "|");

    // Rebuilt from its dump, the database takes the batch again.
    const QString reconstruido = pasta.filePath("reconstruido.db");
    reconstroiPeloDump(danificado, reconstruido);
    const QDateTime depois = hora.addSecs(60);
    const Resultado refeito = executaLote(reconstruido, depois);

    // The same files on the database as it was before the damage.
    for (const QString& p : QDir(origem.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ASSERT_TRUE(QDir(origem.filePath(p)).removeRecursively());
    escreveLote();
    const Resultado limpo = executaLote(arquivo, depois);
    EXPECT_TRUE(limpo.caixas.isEmpty()) << qPrintable(limpo.caixas.join('\n'));
    const QString ok = QFileInfo(frete::pastaResultado(origem.path(), "ok", depois)).fileName() + "/";
    const QString erro = QFileInfo(frete::pastaResultado(origem.path(), "erro", depois)).fileName() + "/";
    EXPECT_EQ(limpo.arquivos, QStringList({erro + "C_SEM_NOTA.XML", ok + "A.XML", ok + "B.XML", ok + "D.XML", ok + "E.XML", ok + "F.XML"}));
    EXPECT_EQ(refeito.linhas, limpo.linhas);
    EXPECT_EQ(refeito.caixas, limpo.caixas);
    EXPECT_EQ(refeito.arquivos, limpo.arquivos);
    EXPECT_EQ(refeito.gravado, limpo.gravado);
    EXPECT_EQ(refeito.ctes, 7) << "every CT-e of a valid file stored once";
}

// A station that would write between two CT-e of one file waits for the
// file instead: the file is stored whole in one batch, never half stored and
// then refused by the next one as already imported.
TEST_F(TelaImportacao, AFileOfSeveralCTeIsNeverLeftHalfStoredByALock) {
    escreve("A.XML", db::arquivoCTe({cte(6101, 10001), cte(6102, 10002)}));
    std::unique_ptr<plat::Database> outra;
    ConsultaComAviso consulta(10002, [&] {
        outra = outraEstacao();
        try {
            outra->beginTrans();
            outra->execute("UPDATE Empresa SET ENDPAGAMENTO = ENDPAGAMENTO");
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero, plat::ErroRegistroBloqueado); // it waits for the file past its own busy wait
            outra->rollback();
        }
    });
    const QDateTime hora(QDate(2024, 3, 17), QTime(10, 0));
    QStringList linhas = importa(hora, true, {}, &consulta);
    ASSERT_TRUE(outra);
    outra->rollback();
    linhas += importa(hora.addSecs(60), true);
    EXPECT_TRUE(linhas.filter("já foi importad").isEmpty()) << qPrintable(linhas.join('\n'));
    EXPECT_TRUE(arquivos(origem.path()).isEmpty());
    QStringList filados;
    for (const QString& p : QDir(origem.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& a : arquivos(origem.filePath(p)))
            filados << p.left(2) + ":" + a;
    EXPECT_EQ(filados, QStringList({"ok:A.XML"}));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA, ',') FROM (SELECT NUM_NOTA FROM InfoDadosNFCTE ORDER BY NUM_NOTA)"),
              "0000010001,0000010002");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP"), 2);
}

// A CT-e the database refuses inside a file takes back its own rows only:
// the file's other CT-e stay stored, and the file goes where its first CT-e
// sends it.
TEST_F(TelaImportacao, ACTeTheDatabaseRefusesInsideAFileTakesBackOnlyItsOwnRows) {
    db::CTeDemo repetido = cte(6202, 10002);
    repetido.componentes.push_back(repetido.componentes.front()); // the second row of one component breaks the key
    escreve("A.XML", db::arquivoCTe({cte(6201, 10001), repetido, cte(6203, 10003)}));
    const QDateTime hora(QDate(2024, 3, 17), QTime(11, 0));
    const QStringList linhas = importa(hora);
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(linhas.contains("Erro na gravação do Conhecimento de frete para a NF-e: 0000010002 não será considerado - Copiado para " +
                                frete::pastaResultado(origem.path(), "erro", hora)))
        << qPrintable(linhas.join('\n'));
    EXPECT_EQ(arquivos(frete::pastaResultado(origem.path(), "ok", hora)), QStringList({"A.XML"}));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(NUM_NOTA, ',') FROM (SELECT NUM_NOTA FROM InfoDadosNFCTE ORDER BY NUM_NOTA)"),
              "0000010001,0000010003");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE"), 4);
}

// Two stations' batches on one folder: a file the other batch is importing
// now, or has filed in its result folder, is its own; this batch passes it
// by without a word. A file gone from the folder for no batch is still an
// error.
TEST_F(TelaImportacao, AFileAnotherBatchHoldsOrHasFiledIsPassedByQuietly) {
    for (const char* nome : {"A.XML", "B.XML", "C.XML", "D.XML"})
        escreve(nome, db::arquivoCTe({cte(5000 + nome[0], 10001 + nome[0] - 'A')}));
    const QDateTime hora(QDate(2024, 3, 18), QTime(8, 0));
    const QString daOutra = frete::pastaResultado(origem.path(), "ok", hora.addSecs(-60));
    std::unique_ptr<plat::ArquivoEmUso> importando;
    bool primeiro = true;
    const QStringList linhas = importa(hora, false, [&] {
        if (!std::exchange(primeiro, false))
            return;
        ASSERT_TRUE(QDir().mkpath(daOutra));
        ASSERT_TRUE(QFile::rename(origem.filePath("B.XML"), daOutra + "/B.XML"));
        importando = std::make_unique<plat::ArquivoEmUso>(origem.filePath("C.XML"));
        ASSERT_EQ(importando->estado(), plat::ArquivoEmUso::Tomado);
        ASSERT_TRUE(QFile::remove(origem.filePath("D.XML")));
    });
    EXPECT_EQ(linhas, QStringList({"Processando arquivo: A.XML", "Conhecimento de frete para a NF-e: 0000010001 incluído com sucesso",
                                   "Arquivo processado com sucesso: A.XML", "Fim de processamento"}));
    const QStringList caixas = mensagens();
    ASSERT_EQ(caixas.size(), 1) << qPrintable(caixas.join('\n'));
    EXPECT_TRUE(caixas[0].contains("Arquivo não encontrado") && caixas[0].contains("D.XML")) << qPrintable(caixas[0]);
    EXPECT_EQ(arquivos(origem.path()), QStringList({"C.XML"}));
    EXPECT_EQ(arquivos(daOutra), QStringList({"B.XML"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 1);

    // Once the other batch lets go, the file is anyone's.
    importando.reset();
    importa(hora.addSecs(60));
    EXPECT_EQ(arquivos(origem.path()), QStringList());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), 2);
}

TEST_F(TelaImportacao, F2DoesNothingOnAnyControl) {
    escreve("a.xml", db::arquivoCTe({cte(4321, 10001)}));
    frmMovVQFreteXML tela;
    tela.definePasta(origem.path());
    ASSERT_TRUE(ativaJanela(&tela));
    // An item the list would let the clerk rename with F2 keeps its name.
    ASSERT_EQ(tela.File1->count(), 1);
    QListWidgetItem* item = tela.File1->item(0);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    tela.File1->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tela.File1->setCurrentItem(item);
    dialogos.limpa();
    const std::vector<QWidget*> controles{tela.Drive1, tela.Dir1, tela.File1, tela.chkGeraCPA, tela.lstOcorrencias,
                                          tela.cmdProcessar, tela.cmdLimpar, tela.cmdFim};
    for (QWidget* w : controles) {
        w->setFocus();
        ASSERT_TRUE(esperaAte([&] { return w->hasFocus(); })) << qPrintable(w->objectName());
        QTest::keyClick(w, Qt::Key_F2);
        esperaOcioso();
        EXPECT_TRUE(w->hasFocus()) << qPrintable(w->objectName());
    }
    bool editando = false;
    for (QLineEdit* e : tela.File1->findChildren<QLineEdit*>())
        editando = editando || e->isVisible();
    EXPECT_FALSE(editando);
    EXPECT_EQ(item->text(), "a.xml");
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_TRUE(tela.lstOcorrencias->count() == 0);
}

} // namespace
