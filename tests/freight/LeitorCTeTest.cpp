#include "core/servicos/Sessao.h"
#include "freight/Frete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace teste;
using frete::RegistroCTe;

namespace {

std::vector<RegistroCTe> le(const QByteArray& texto, ConsultaMemoria& consulta, LogMemoria& log) {
    return frete::LeCTes(texto, consulta, log.sink(), kPastaErro);
}

std::vector<RegistroCTe> le(const QByteArray& texto, LogMemoria& log) {
    ConsultaMemoria consulta;
    return le(texto, consulta, log);
}

QByteArray texto(const db::CTeDemo& c) { return db::arquivoCTe({c}); }

QByteArray troca(QByteArray t, const QString& de, const QString& para) { return t.replace(de.toUtf8(), para.toUtf8()); }

TEST(LeitorCTe, ReadsEveryFieldOfAnAuthorisedCTe) {
    db::CTeDemo c = cteBase();
    c.componentes.push_back({QStringLiteral("pedágio d'água"), QStringLiteral("12.3456")});
    c.vTPrest = QStringLiteral("162.35");
    c.observacao = QStringLiteral("Entrega\tagendada");
    LogMemoria log;
    const auto lidos = le(texto(c), log);
    ASSERT_EQ(lidos.size(), 1u);
    const RegistroCTe& r = lidos[0];
    EXPECT_TRUE(r.aceito()) << r.rejeicao.toStdString();
    EXPECT_TRUE(log.linhas.isEmpty());
    EXPECT_EQ(r.tomador, "0");
    EXPECT_EQ(r.chaveCTe, c.chave);
    EXPECT_FALSE(r.complementar);
    EXPECT_EQ(r.empresa, "01");
    EXPECT_EQ(r.unidade, "MATRIZ  ");
    EXPECT_EQ(r.cnpjTomador, kCnpjMatriz);
    EXPECT_EQ(r.cnpjTransp, kCnpjTransp);
    EXPECT_EQ(r.cpfTransp, "00000000000");
    EXPECT_EQ(r.nomeTransp, QString("Transportadora Rápido Sul Ltda."));
    EXPECT_EQ(r.natOper, QString("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"));
    EXPECT_EQ(r.numCTe, "4321");
    EXPECT_EQ(r.observacao, "Entrega agendada") << "characters below blank become blanks";
    EXPECT_EQ(r.dataRecebto, "14/03/2024");
    EXPECT_DOUBLE_EQ(r.total, 162.35);
    EXPECT_DOUBLE_EQ(r.receber, 120.0);
    ASSERT_EQ(r.componentes.size(), 3u);
    EXPECT_EQ(r.componentes[0].nome, "FRETE PESO");
    EXPECT_DOUBLE_EQ(r.componentes[1].valor, 50.0);
    EXPECT_EQ(r.componentes[2].nome, QString("PEDÁGIO D ÁGUA"));
    EXPECT_DOUBLE_EQ(r.componentes[2].valor, 12.3456);
    ASSERT_EQ(r.referencias.size(), 1u);
    EXPECT_EQ(r.referencias[0].chave, chaveNota(10001));
    EXPECT_EQ(r.referencias[0].numNota, "0000010001");
    EXPECT_EQ(r.notaPrincipal(), "0000010001");
    EXPECT_TRUE(r.encontrado);
}

struct Rejeicao {
    const char* caso;
    std::function<QByteArray()> texto;
    QString linha;
};

TEST(LeitorCTe, EachRejectionWritesItsExactLine) {
    const QString E = kPastaErro;
    const db::CTeDemo base = cteBase();
    const auto com = [&](std::function<void(db::CTeDemo&)> muda) {
        return [=] {
            db::CTeDemo c = base;
            muda(c);
            return texto(c);
        };
    };
    const auto trocado = [&](const QString& de, const QString& para) { return [=] { return troca(texto(base), de, para); }; };
    const QString desconhecida = chaveNota(20001);
    const Rejeicao casos[] = {
        {"no authorisation block", com([](auto& c) { c.autorizado = false; }),
         "CT-e não possui bloco de confirmação de emissão, não possui chave confirmada - Copiado para " + E},
        {"no end of the CT-e", trocado("</infCte>", ""),
         "CT-e não possui bloco de confirmação de emissão, não possui chave confirmada - Copiado para " + E},
        {"taker in <toma4>", com([](auto& c) { c.tomadorEmToma4 = true; }),
         "Erro: Formato Inválido - Tipo de Conhecimento de frete:  - Copiado para " + E},
        {"tags in capitals", trocado("toma3>", "TOMA3>"), "Erro: Formato Inválido - Tipo de Conhecimento de frete:  - Copiado para " + E},
        {"another taker", com([](auto& c) { c.tomador = "4"; }), "Erro: Formato Inválido - Tipo de Conhecimento de frete: 4 - Copiado para " + E},
        {"empty taker", com([](auto& c) { c.tomador = ""; }), "Erro: Formato Inválido - Tipo de Conhecimento de frete:   - Copiado para " + E},
        {"no recipient block", [=] { return troca(troca(texto(base), "<toma>0<", "<toma>3<"), "dest>", "dst>"); },
         "Erro: Formato Inválido - Não possui bloco de CNPJ de Destinatario - Copiado para " + E},
        {"recipient with a CPF", com([](auto& c) { c.tomador = "3"; c.destCNPJ.clear(); c.destCPF = "11144477735"; }),
         "Erro: Formato Inválido - Não possui bloco de CNPJ de Destinatario - Copiado para " + E},
        {"no sender block", trocado("<rem>", "<remetente>"), "Erro: Formato Inválido - Não possui bloco de CNPJ de Remetente - Copiado para " + E},
        {"sender block not closed", trocado("</rem>", ""), "Erro: Formato Inválido - Não possui bloco de CNPJ de Remetente - Copiado para " + E},
        {"blank sender CNPJ", com([](auto& c) { c.remCNPJ = "  "; }), "CNPJ do remetente inválido " + QString(14, ' ') + " - Copiado para " + E},
        {"blank recipient CNPJ", com([](auto& c) { c.tomador = "3"; c.destCNPJ = " "; }),
         "CNPJ do destinatario inválido " + QString(14, ' ') + " - Copiado para " + E},
        {"unknown unit", com([](auto& c) { c.remCNPJ = "99888777000166"; }), "CNPJ para Empresa\\Unidade inválida: 99888777000166  - Copiado para " + E},
        {"no invoice block", trocado("infNFe>", "infNF>"), "Erro: Formato Inválido - Não possui bloco de informações da NF-e do CT-e - Copiado para " + E},
        {"no invoice key", trocado("chave>", "chv>"), "Erro: Formato Inválido - Não possui chave da NF-e do CT-e - Copiado para " + E},
        {"blank invoice key", com([](auto& c) { c.notas = {"   "}; }), "Erro:Chave da NF-e da CT-e não foi informada - Copiado para " + E},
        {"neither invoices nor complement", trocado("infDoc>", "infDocs>"),
         "Erro: Formato Inválido - Não possui bloco de documento associado - Copiado para " + E},
        {"complement without key", [=] {
             db::CTeDemo c = base;
             c.complementada = chaveNota(30001);
             return troca(troca(texto(c), "<infCteComp><chCTe>", "<infCteComp><chave>"), "</chCTe></infCteComp>", "</chave></infCteComp>");
         },
         "Erro: Formato Inválido - Não possui chave da CT-e da CT-e Complementar - Copiado para " + E},
        {"blank complemented key", com([](auto& c) { c.complementada = "  "; }),
         "Erro:Chave da CT-e da CT-e Complementar não foi informada - Copiado para " + E},
        {"invoice not found", com([&](auto& c) { c.notas = {desconhecida, chaveNota(20002)}; }),
         "Erro:Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NF-e: 01\\MATRIZ\\" + desconhecida + "  - Copiado para " + E},
        {"complemented CT-e not found", com([&](auto& c) { c.complementada = desconhecida; }),
         "Erro:CT-e da CT-e Complementar não existe para a Empresa\\Unidade\\Chave CT-e: 01\\MATRIZ\\" + desconhecida + "  - Copiado para " + E},
        {"no issuer block", trocado("<emit>", "<emitente>"), "Erro: Formato Inválido - Não possui bloco de Emitente - Copiado para " + E},
        {"issuer block not closed", trocado("</emit>", ""), "Erro: Formato Inválido - Não possui bloco de Emitente - Copiado para " + E},
        {"issuer without CNPJ or CPF", trocado("<emit><CNPJ>" + kCnpjTransp + "</CNPJ>", "<emit>"),
         "Erro:Formato Inválido - Não possui bloco de CNPJ/CPF de Emitente - Copiado para " + E},
        {"no receipt date", trocado("<dhRecbto>", "<dhRecebto>"), "Erro:Bloco de Data de Recebimento do CT-e inválido - Copiado para " + E},
        {"invalid receipt date", trocado("2024-03-14T09:15:22", "2024-02-30T09:15:22"),
         "Erro:Data de Recebimento do CT-e inválida 2024-02-30T09:15:22-03:00  - Copiado para " + E},
        {"short receipt date", trocado("2024-03-14T09:15:22-03:00", "2024"), "Erro:Data de Recebimento do CT-e inválida 2024  - Copiado para " + E},
        {"no values block", trocado("vPrest>", "vPrestacao>"), "Erro:Bloco de valores da prestação de serviço inválido - Copiado para " + E},
        {"no components", com([](auto& c) { c.componentes.clear(); }), "Erro:Bloco de Informações de despesas de frete inválido - Copiado para " + E},
    };
    for (const Rejeicao& c : casos) {
        LogMemoria log;
        const auto lidos = le(c.texto(), log);
        ASSERT_EQ(lidos.size(), 1u) << c.caso;
        EXPECT_FALSE(lidos[0].aceito()) << c.caso;
        EXPECT_EQ(lidos[0].rejeicao, c.linha) << c.caso;
        EXPECT_EQ(log.linhas, QStringList{c.linha}) << c.caso;
    }
}

TEST(LeitorCTe, OnlyTheSecondOfThreeInvoicesFound) {
    db::CTeDemo c = cteBase();
    c.notas = {chaveNota(20001), chaveNota(10002), chaveNota(20003)};
    LogMemoria log;
    const auto lidos = le(texto(c), log);
    ASSERT_EQ(lidos.size(), 1u);
    const RegistroCTe& r = lidos[0];
    ASSERT_TRUE(r.aceito()) << r.rejeicao.toStdString();
    ASSERT_EQ(r.referencias.size(), 3u);
    EXPECT_EQ(r.referencias[0].numNota, "");
    EXPECT_EQ(r.referencias[1].numNota, "0000010002");
    EXPECT_DOUBLE_EQ(r.referencias[1].valor, 200.0);
    EXPECT_EQ(r.referencias[2].chave, chaveNota(20003));
    EXPECT_EQ(r.referencias[2].numNota, "");
    EXPECT_EQ(r.notaPrincipal(), "") << "the batch's line then shows an empty invoice number";
}

TEST(LeitorCTe, HundredsOfInvoicesAreAllKept) {
    db::CTeDemo c = cteBase();
    c.notas.clear();
    for (int i = 0; i < 350; ++i)
        c.notas << chaveNota(10001 + i % 9);
    LogMemoria log;
    const auto lidos = le(texto(c), log);
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_EQ(lidos[0].referencias.size(), 350u);
    EXPECT_EQ(lidos[0].referencias[349].numNota, "0000010008");
}

TEST(LeitorCTe, EachCTeOfATextTakesItsOwnValuesAndTheTextsFirstReceiptDate) {
    db::CTeDemo primeiro = cteBase(1001);
    primeiro.vTPrest.clear();
    primeiro.vRec.clear();
    primeiro.observacao.clear();
    db::CTeDemo complementar = cteBase(1003);
    complementar.complementada = primeiro.chave;
    complementar.componentes = {{"FRETE COMPLEMENTAR", "9.90"}};
    complementar.vTPrest = "9.90";
    complementar.vRec.clear();
    complementar.recebimento = QDateTime(QDate(2024, 4, 5), QTime(8, 0, 0));
    db::CTeDemo segundo = cteBase(1002);
    segundo.vTPrest = "80.00";
    segundo.vRec = "70.00";
    segundo.observacao = "Reentrega";
    segundo.notas = {chaveNota(10003)};
    segundo.recebimento = QDateTime(QDate(2024, 4, 2), QTime(17, 0, 0));
    ConsultaMemoria consulta;
    consulta.complementados.insert(primeiro.chave, {"S", "0000010001", 0});
    LogMemoria log;
    const auto lidos = le(db::arquivoCTe({primeiro, complementar, segundo}), consulta, log);
    ASSERT_EQ(lidos.size(), 3u);
    for (const RegistroCTe& r : lidos) {
        EXPECT_TRUE(r.aceito()) << r.rejeicao.toStdString();
        EXPECT_EQ(r.dataRecebto, "14/03/2024") << "the first receipt date of the text";
    }
    EXPECT_EQ(lidos[0].chaveCTe, primeiro.chave);
    EXPECT_DOUBLE_EQ(lidos[0].total, 150.0) << "without <vTPrest> the components add up";
    EXPECT_DOUBLE_EQ(lidos[0].receber, 150.0) << "without <vRec> the total";
    EXPECT_EQ(lidos[0].observacao, "") << "never the next CT-e's";
    EXPECT_TRUE(lidos[1].complementar);
    EXPECT_EQ(lidos[1].chaveCTe, complementar.chave);
    EXPECT_DOUBLE_EQ(lidos[1].total, 9.9);
    EXPECT_DOUBLE_EQ(lidos[1].receber, 9.9);
    ASSERT_EQ(lidos[1].referencias.size(), 1u);
    EXPECT_EQ(lidos[1].referencias[0].chave, primeiro.chave);
    EXPECT_EQ(lidos[1].notaPrincipal(), "0000010001");
    EXPECT_EQ(lidos[2].chaveCTe, segundo.chave);
    EXPECT_DOUBLE_EQ(lidos[2].total, 80.0);
    EXPECT_DOUBLE_EQ(lidos[2].receber, 70.0);
    EXPECT_EQ(lidos[2].observacao, "Reentrega");
    EXPECT_EQ(lidos[2].notaPrincipal(), "0000010003");
    EXPECT_TRUE(log.linhas.isEmpty());
}

TEST(LeitorCTe, ACTeIsReadOnlyWhenAnInvoiceReferenceFollowsTheOneBefore) {
    const db::CTeDemo normal = cteBase(1001);
    db::CTeDemo complementar = cteBase(1002);
    complementar.complementada = normal.chave;
    db::CTeDemo outroNormal = cteBase(1003);
    outroNormal.notas = {chaveNota(10002)};
    struct Caso {
        const char* caso;
        std::vector<db::CTeDemo> ctes;
        QStringList chaves;
    };
    const Caso casos[] = {
        {"a normal CT-e after a complementary one", {complementar, normal}, {complementar.chave, normal.chave}},
        {"a complementary CT-e after the last normal one", {normal, complementar}, {normal.chave}},
        {"a complementary CT-e between two normal ones", {normal, complementar, outroNormal}, {normal.chave, complementar.chave, outroNormal.chave}},
    };
    for (const Caso& c : casos) {
        ConsultaMemoria consulta;
        consulta.complementados.insert(normal.chave, {"S", "0000010001", 0});
        LogMemoria log;
        QStringList chaves;
        for (const RegistroCTe& r : le(db::arquivoCTe(c.ctes), consulta, log))
            chaves << r.chaveCTe;
        EXPECT_EQ(chaves, c.chaves) << c.caso;
    }
}

TEST(LeitorCTe, ACTeWithoutItsAuthorisationNeverTakesTheNextOnesKey) {
    db::CTeDemo primeiro = cteBase(1001);
    primeiro.autorizado = false;
    const db::CTeDemo segundo = cteBase(1002);
    LogMemoria log;
    const auto lidos = le(db::arquivoCTe({primeiro, segundo}), log);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].rejeicao, "CT-e não possui bloco de confirmação de emissão, não possui chave confirmada - Copiado para " + kPastaErro);
    EXPECT_TRUE(lidos[1].aceito());
    EXPECT_EQ(lidos[1].chaveCTe, segundo.chave);
}

TEST(LeitorCTe, TheTakersBlockGivesTheOwnUnit) {
    // The sender takes the service in the base CT-e; here the recipient does,
    // and the sender is a stranger.
    db::CTeDemo c = cteBase();
    c.tomador = "3";
    c.destCNPJ = kCnpjMatriz;
    c.remCNPJ = kCnpjCliente;
    LogMemoria log;
    const auto lidos = le(texto(c), log);
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_TRUE(lidos[0].aceito()) << lidos[0].rejeicao.toStdString();
    EXPECT_EQ(lidos[0].tomador, "3");
    EXPECT_EQ(lidos[0].cnpjTomador, kCnpjMatriz);
    EXPECT_EQ(lidos[0].unidade, "MATRIZ  ");
}

TEST(LeitorCTe, AnIssuerWithACPF) {
    db::CTeDemo c = cteBase();
    c.emitCNPJ.clear();
    c.emitCPF = "11144477735";
    c.emitNome = "José Antônio Conceição";
    LogMemoria log;
    const auto lidos = le(texto(c), log);
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_TRUE(lidos[0].aceito());
    EXPECT_EQ(lidos[0].cnpjTransp, "00000000000000");
    EXPECT_EQ(lidos[0].cpfTransp, "11144477735");
    EXPECT_EQ(lidos[0].nomeTransp, QString("José Antônio Conceição"));
}

TEST(LeitorCTe, ValuesReadTheSameWithACommaSeparator) {
    db::CTeDemo c = cteBase();
    c.componentes = {{"FRETE PESO", "1234.56"}, {"GRIS", "0.4"}};
    c.vTPrest = "1234.96";
    c.vRec = "1000.5";
    for (const char* separador : {".", ","}) {
        core::gSeparadorDecimal = separador;
        LogMemoria log;
        const auto lidos = le(texto(c), log);
        ASSERT_EQ(lidos.size(), 1u);
        EXPECT_DOUBLE_EQ(lidos[0].total, 1234.96) << separador;
        EXPECT_DOUBLE_EQ(lidos[0].receber, 1000.5) << separador;
        EXPECT_DOUBLE_EQ(lidos[0].componentes[0].valor, 1234.56) << separador;
        EXPECT_DOUBLE_EQ(lidos[0].componentes[1].valor, 0.4) << separador;
    }
    core::gSeparadorDecimal = ".";
}

// A text is decoded by its declared encoding when its bytes are valid in it;
// otherwise it is read byte by byte, each byte one character, and its CT-e
// are read all the same.
TEST(LeitorCTe, TheTextIsDecodedByItsDeclaredEncodingOrReadByteByByte) {
    const db::CTeDemo c = cteBase();
    const QByteArray utf8 = texto(c);
    const QString corpo = QString::fromUtf8(utf8.mid(utf8.indexOf("?>") + 2));
    QByteArray utf16("\xFF\xFE");
    const QString inteiro = QString::fromUtf8(utf8);
    utf16.append(reinterpret_cast<const char*>(inteiro.utf16()), inteiro.size() * 2);
    const QString nome = "Transportadora Rápido Sul Ltda.";
    const QString porByte = "Transportadora RÃ¡pido Sul Ltda."; // the two bytes UTF-8 gives "á"
    struct Caso {
        const char* caso;
        QByteArray bytes;
        QString nome;
    };
    const Caso casos[] = {
        {"UTF-8 declared", utf8, nome},
        {"no declaration", corpo.toUtf8(), nome},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, nome},
        {"UTF-16 with its byte-order mark", utf16, nome},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toLatin1(), nome},
        {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?>" + corpo.toLatin1(), nome},
        {"Latin-1 bytes declared as UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo.toLatin1(), nome},
        {"a UTF-8 mark over ISO-8859-1 bytes", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toLatin1(), nome},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"EBCDIC-XYZ\"?>" + corpo.toLatin1(), nome},
        {"UTF-16 declared over single bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + corpo.toUtf8(), porByte},
        {"a UTF-8 mark over UTF-8 declared as ISO-8859-1", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toUtf8(),
         porByte},
    };
    for (const Caso& k : casos) {
        LogMemoria log;
        ConsultaMemoria consulta;
        const auto lidos = le(k.bytes, consulta, log);
        ASSERT_EQ(lidos.size(), 1u) << k.caso;
        EXPECT_TRUE(lidos[0].aceito()) << k.caso << " " << lidos[0].rejeicao.toStdString();
        EXPECT_EQ(lidos[0].nomeTransp, k.nome) << k.caso;
        EXPECT_EQ(lidos[0].chaveCTe, c.chave) << k.caso;
    }
}

TEST(LeitorCTe, DemoTextsWithOrWithoutAccents) {
    for (const bool acentos : {true, false}) {
        db::EscalaCTe escala;
        escala.ctes = 10;
        escala.acentos = acentos;
        const auto ctes = db::ctesDemo(db::baseCTeSintetica(30), escala);
        const QByteArray bytes = db::arquivoCTe(ctes);
        EXPECT_EQ(std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 128; }), !acentos);
        ConsultaTudo consulta;
        LogMemoria log;
        const auto lidos = frete::LeCTes(bytes, consulta, log.sink(), kPastaErro);
        ASSERT_EQ(lidos.size(), ctes.size());
        for (size_t i = 0; i < ctes.size(); ++i) {
            EXPECT_TRUE(lidos[i].aceito()) << lidos[i].rejeicao.toStdString();
            EXPECT_EQ(lidos[i].nomeTransp, ctes[i].emitNome);
            EXPECT_EQ(lidos[i].natOper, ctes[i].natOp);
        }
    }
}

TEST(LeitorCTe, ATextWithoutCTeGivesNone) {
    ConsultaMemoria consulta;
    LogMemoria log;
    frete::LeitorCTe leitor("<?xml version=\"1.0\"?><nfeProc><NFe><infNFe Id=\"x\"/></NFe></nfeProc>", consulta, log.sink(), kPastaErro);
    EXPECT_FALSE(leitor.possuiCTe());
    RegistroCTe r;
    EXPECT_FALSE(leitor.proximo(r));
    EXPECT_TRUE(log.linhas.isEmpty());
}

} // namespace
