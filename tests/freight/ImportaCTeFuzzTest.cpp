// The import batch over a seeded mix of valid and damaged or hostile files.
// The batch must end, file every file once, write no row from a refused one,
// write whole rows that fit their columns, and store the valid files exactly
// as a clean run does. CTE_FUZZ_ARQUIVOS and CTE_FUZZ_SEMENTE ("aleatoria"
// for a new seed each run) set a larger count and another seed.

#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "freight/BaseImportacao.h"
#include "freight/ImportaCTe.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

using namespace teste;

namespace {

class Sorteio {
public:
    explicit Sorteio(std::uint64_t s) : s_(s) {}
    int faixa(int de, int ate) {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return ate <= de ? de : de + int(z % std::uint64_t(ate - de + 1));
    }
    bool chance(int porCento) { return faixa(1, 100) <= porCento; }

private:
    std::uint64_t s_;
};

const char* const kFechamentos[] = {"</infCte>", "</toma3>", "</rem>", "</dest>", "</emit>", "</CNPJ>", "</infDoc>", "</infNFe>",
                                    "</chave>", "</vPrest>", "</Comp>", "</vComp>", "</chCTe>", "</dhRecbto>", "</nCT>", "</xNome>"};
const char* const kHostis[] = {"'", "';--", "\\", "\\'", "\x01", "\x1f\x07", "O'Brien ';-- DROP TABLE X",
                               "\t\r\n", "%_", "\"\"", "C:\\\\erro\\"};
const char* const kNumeros[] = {"abc", "1,50", "-10.00", "99999999999999999999.99", "1e308", "NaN", "", " ", "12.3.4", "0x1F"};
const char* const kDatas[] = {"2024-02-30T10:00:00-03:00", "0000-00-00T00:00:00", "2024-13-01T00:00:00", "texto", "", "9999-99-99"};

// The file's text with one kind of damage; `tipo` names it for the message.
QByteArray danifica(const QByteArray& valido, Sorteio& s, QString* tipo) {
    QString t = QString::fromUtf8(valido);
    const int n = int(valido.size());
    static const QRegularExpression valor(QStringLiteral("<(\\w+)>([^<]*)</\\1>"));
    const auto valores = [&](const std::function<QString(const QString&)>& muda, int porCento) {
        QString r;
        int ultimo = 0;
        for (auto it = valor.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            if (!s.chance(porCento))
                continue;
            r += t.mid(ultimo, m.capturedStart(2) - ultimo) + muda(m.captured(1));
            ultimo = int(m.capturedEnd(2));
        }
        return r + t.mid(ultimo);
    };
    switch (s.faixa(0, 12)) {
    case 0:
        *tipo = "truncado";
        return valido.left(s.faixa(0, n - 1));
    case 1: {
        *tipo = "bytes trocados";
        QByteArray b = valido;
        for (int k = s.faixa(1, 20); k > 0; --k)
            b[s.faixa(0, n - 1)] = char(s.faixa(0, 255));
        return b;
    }
    case 2: {
        *tipo = "bytes apagados";
        QByteArray b = valido;
        for (int k = s.faixa(1, 20); k > 0 && !b.isEmpty(); --k)
            b.remove(s.faixa(0, int(b.size()) - 1), s.faixa(1, 8));
        return b;
    }
    case 3: {
        *tipo = "fechamento faltando, repetido ou trocado";
        const QString tag = QString::fromLatin1(kFechamentos[s.faixa(0, int(std::size(kFechamentos)) - 1)]);
        const QString outra = QString::fromLatin1(kFechamentos[s.faixa(0, int(std::size(kFechamentos)) - 1)]);
        const int i = int(t.indexOf(tag, s.faixa(0, int(t.size()) - 1)));
        const int p = i >= 0 ? i : int(t.indexOf(tag));
        if (p >= 0) {
            const int modo = s.faixa(0, 2);
            if (modo == 0)
                t.remove(p, tag.size());
            else if (modo == 1)
                t.insert(p, tag);
            else
                t.replace(p, tag.size(), outra);
        }
        return t.toUtf8();
    }
    case 4:
        *tipo = "tags em outra caixa";
        return valores([&](const QString&) { return QString(); }, 0).toUtf8().replace("<infNFe", "<INFNFE").replace("<vPrest>", "<VPREST>");
    case 5:
        *tipo = "valores vazios";
        return valores([](const QString&) { return QString(); }, 30).toUtf8();
    case 6:
        *tipo = "valores hostis";
        return valores([&](const QString&) { return QString::fromLatin1(kHostis[s.faixa(0, int(std::size(kHostis)) - 1)]); }, 40)
            .toUtf8();
    case 7:
        *tipo = "NUL e controles";
        return valores([&](const QString&) { return QString(QChar(char16_t(s.faixa(0, 31)))) + "x" + QChar(char16_t(0)); }, 30).toUtf8();
    case 8:
        *tipo = "números e datas absurdos";
        return valores(
                   [&](const QString& tag) {
                       if (tag.startsWith("dh"))
                           return QString::fromLatin1(kDatas[s.faixa(0, int(std::size(kDatas)) - 1)]);
                       return QString::fromLatin1(kNumeros[s.faixa(0, int(std::size(kNumeros)) - 1)]);
                   },
                   50)
            .toUtf8();
    case 9: {
        *tipo = "UTF-8 inválido";
        QByteArray b = valido;
        b.insert(s.faixa(60, n - 1), "\xC3\x28\xFF");
        return b;
    }
    case 10: {
        *tipo = "UTF-16";
        QByteArray b("\xFF\xFE");
        const QString u = t;
        b.append(reinterpret_cast<const char*>(u.utf16()), u.size() * 2);
        return b;
    }
    case 11:
        *tipo = "codificação desconhecida";
        return QByteArray(valido).replace("encoding=\"UTF-8\"", "encoding=\"X-KLINGON-9\"");
    default:
        *tipo = "bloco repetido";
        return valido + valido.mid(s.faixa(0, n - 1), s.faixa(1, 400));
    }
}

struct Linha {
    QString chave; // CHAVE_CTE + NUM_NOTA
    QString resto;
};

class ImportaCTeFuzz : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        core::gMatricula = pad("SEPARADOR", 15);
        for (const QString& c : comandosBaseImportacao())
            executa(c);
    }
    void limpaGravados() {
        for (const char* t : {"InfoDadosNFCTE", "InfoDadosDespNFCTE", "DOCUMENTOP", "DOCANEXOP", "PARCELAP", "APLICACAOP", "OBSERVACAOP", "LOGTITULO"})
            executa(QStringLiteral("DELETE FROM ") + t);
    }
    QStringList roda(const QString& pasta, const QDateTime& hora) {
        QStringList linhas;
        frete::LoteCTe lote;
        lote.pasta = pasta;
        lote.geraTitulo = true;
        lote.hora = hora;
        lote.log = [&](const QString& l) { linhas << l; };
        frete::ImportaPastaCTe(lote);
        return linhas;
    }
    // The freight rows and their components, by CT-e key and invoice, with
    // the file path reduced to its name.
    std::map<QString, QString> linhasGravadas() {
        std::map<QString, QString> r;
        plat::Recordset rs = core::gBancoDados().openRecordset(
            "SELECT n.CHAVE_CTE || n.NUM_NOTA, n.NUM_CTE || '|' || n.CNPJTRANSP || '|' || n.NOMETRANSP || '|' || n.VALOR_FRETE || '|' || "
            "n.VALOR_FAT_FRETE || '|' || n.DATA_RECEBTO || '|' || n.OBSERVACAO || '|' || "
            "(SELECT GROUP_CONCAT(d.TIPO_DESPESA || '=' || d.VALOR_DESPESA, ';') FROM InfoDadosDespNFCTE d WHERE d.CHAVE_CTE = n.CHAVE_CTE "
            "AND d.NUM_NOTA = n.NUM_NOTA) || '|' || REPLACE(RTRIM(n.ANEXO), RTRIM(n.ANEXO, REPLACE(RTRIM(n.ANEXO), '/', '')), '') "
            "FROM InfoDadosNFCTE n");
        for (; !rs.eof(); rs.moveNext())
            r[rs.field(0).toString()] = rs.field(1).toString();
        return r;
    }
};

int numeroAmbiente(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariable(nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

TEST_F(ImportaCTeFuzz, DamagedFilesNeverStopTheBatchNorLeavePartOfACTe) {
    const int total = numeroAmbiente("CTE_FUZZ_ARQUIVOS", 240);
    std::uint64_t semente = 20240611;
    if (qEnvironmentVariable("CTE_FUZZ_SEMENTE") == QLatin1String("aleatoria"))
        semente = QRandomGenerator::system()->generate64();
    else if (qEnvironmentVariableIsSet("CTE_FUZZ_SEMENTE"))
        semente = qEnvironmentVariable("CTE_FUZZ_SEMENTE").toULongLong();
    SCOPED_TRACE("semente " + std::to_string(semente));
    Sorteio s(semente);

    // Valid files, and the originals the damaged ones are made from: no CT-e
    // is in both, so a damaged copy never takes a valid file's CT-e.
    const auto cte = [&](int numero) {
        db::CTeDemo c = cteBase(numero);
        c.tomador = s.chance(50) ? "0" : "3";
        if (c.tomador == "3") {
            c.destCNPJ = kCnpjMatriz;
            c.remCNPJ = kCnpjCliente;
        }
        c.notas.clear();
        for (int k = s.faixa(1, 3); k > 0; --k)
            c.notas << chaveNota(s.faixa(10001, 10009));
        return c;
    };
    const int validos = std::max(8, total / 6);
    QTemporaryDir limpa, mista;
    QHash<QString, QByteArray> arquivos;
    std::vector<QString> nomesValidos;
    for (int i = 0; i < validos; ++i) {
        std::vector<db::CTeDemo> ctes{cte(5000 + i)};
        if (s.chance(20))
            ctes.push_back(cte(7000 + i));
        const QString nome = QStringLiteral("VALIDO %1.XML").arg(i, 4, 10, QLatin1Char('0'));
        arquivos[nome] = db::arquivoCTe(ctes);
        nomesValidos.push_back(nome);
    }
    const auto grava = [](const QString& pasta, const QString& nome, const QByteArray& b) {
        QFile f(pasta + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(nome);
        f.write(b);
    };

    // 1. The valid files alone, on a clean database.
    for (const QString& nome : nomesValidos)
        grava(limpa.path(), nome, arquivos[nome]);
    roda(limpa.path(), QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    const auto referencia = linhasGravadas();
    ASSERT_FALSE(referencia.empty());
    limpaGravados();

    // 2. The same valid files among damaged and hostile ones.
    QHash<QString, QString> tipos;
    const char* const nomesEstranhos[] = {"com brancos %1.XML", "ação é %1.xml", "d'oeste %1.XML", "x%1.Xml"};
    for (int i = 0; tipos.size() + validos < total; ++i) {
        const QByteArray original = db::arquivoCTe({cte(9000 + i)});
        QString tipo;
        const QByteArray b = danifica(original, s, &tipo);
        const QString nome = QString::fromUtf8(nomesEstranhos[i % std::size(nomesEstranhos)]).arg(i);
        arquivos[nome] = b;
        tipos[nome.toUpper()] = tipo;
    }
    // One of each extreme.
    {
        db::CTeDemo enorme = cte(8001);
        enorme.emitNome = QString(1 << 20, QLatin1Char('N'));
        arquivos["NOME DE 1 MB.XML"] = db::arquivoCTe({enorme});
        tipos["NOME DE 1 MB.XML"] = "nome de 1 MB";
        db::CTeDemo muitas = cte(8002);
        for (int k = 0; k < 10000; ++k)
            muitas.notas << db::chaveAcesso(35, QDate(2024, 3, 10), kCnpjMatriz, 55, 1, 200000 + k, k);
        arquivos["10000 NOTAS.XML"] = db::arquivoCTe({muitas});
        tipos["10000 NOTAS.XML"] = "10.000 <infNFe>";
        db::CTeDemo grande = cte(8003);
        grande.observacao = QString(3 << 20, QLatin1Char('o'));
        arquivos["MULTIMEGA.XML"] = db::arquivoCTe({grande});
        tipos["MULTIMEGA.XML"] = "vários megabytes";
        arquivos["ZERO.XML"] = QByteArray();
        tipos["ZERO.XML"] = "zero bytes";
    }
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        grava(mista.path(), it.key(), it.value());
    const QDateTime hora(QDate(2024, 6, 2), QTime(11, 30));
    const QStringList linhas = roda(mista.path(), hora);
    const QString ok = frete::pastaResultado(mista.path(), "ok", hora);
    const QString erro = frete::pastaResultado(mista.path(), "erro", hora);

    // The batch ended and filed every file once, with a line naming it.
    ASSERT_EQ(linhas.last(), "Fim de processamento");
    EXPECT_TRUE(frete::arquivosCTe(mista.path()).isEmpty());
    const QStringList listaOk = QDir(ok).entryList(QDir::Files);
    const QSet<QString> emOk(listaOk.begin(), listaOk.end());
    const QStringList listaErro = QDir(erro).entryList(QDir::Files);
    const QSet<QString> emErro(listaErro.begin(), listaErro.end());
    EXPECT_EQ(emOk.size() + emErro.size(), arquivos.size());
    EXPECT_FALSE(emOk.intersects(emErro));
    // The lines of each file, from its first line to the next file's.
    QHash<QString, QStringList> porArquivo;
    QString atual;
    static const QRegularExpression inicio("^(?:Processando arquivo: |Erro no arquivo: )(.*?)(?: Formato Inválido - Copiado para .*)?$");
    for (const QString& l : linhas) {
        const auto m = inicio.match(l);
        if (m.hasMatch())
            atual = m.captured(1);
        porArquivo[atual] << l;
    }
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        const QString nome = it.key().toUpper();
        const QString onde = nome + " (" + tipos.value(nome, "válido") + ")";
        EXPECT_TRUE(emOk.contains(nome) != emErro.contains(nome)) << qPrintable(onde);
        EXPECT_FALSE(porArquivo.value(nome).isEmpty()) << qPrintable(onde);
        if (emErro.contains(nome)) {
            // A refused file says why, and wrote nothing unless a later CT-e
            // of it was stored.
            const QStringList& l = porArquivo.value(nome);
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const QString& x) { return x.startsWith("Erro"); })) << qPrintable(onde);
            if (l.filter(QRegularExpression("^Conhecimento de frete para a NF-e: .* incluído com sucesso$")).isEmpty()) {
                EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE RTRIM(ANEXO) = '" +
                                QString(mista.path() + "/" + it.key()).replace("'", "''") + "'"),
                          0)
                    << qPrintable(onde);
            }
        }
    }
    // Every refused CT-e has its closing line.
    for (const QString& l : linhas) {
        if (l.startsWith("Erro:") && l.contains(" - Copiado para ") && !l.contains("Formato Inválido - Não possui informações de CT-e")) {
            EXPECT_TRUE(l.endsWith(erro)) << qPrintable(l.left(200));
        }
    }

    // Stored rows name the file as it was read, which now lies in "ok" or
    // "erro"; they are whole and fit their columns.
    {
        plat::Recordset rs = core::gBancoDados().openRecordset("SELECT DISTINCT RTRIM(ANEXO) FROM InfoDadosNFCTE");
        for (; !rs.eof(); rs.moveNext()) {
            const QFileInfo lido(rs.field(0).toString());
            EXPECT_EQ(lido.path(), mista.path()) << qPrintable(lido.filePath());
            EXPECT_TRUE(arquivos.contains(lido.fileName())) << qPrintable(lido.filePath());
            EXPECT_TRUE(emOk.contains(lido.fileName().toUpper()) || emErro.contains(lido.fileName().toUpper())) << qPrintable(lido.filePath());
        }
    }
    // Each freight row has every valid component of its CT-e, read again
    // from the file where it now lies.
    {
        frete::ConsultaCTeBanco consulta;
        // A text may hold a CT-e twice: the copy that was stored is one of them.
        QHash<QString, QSet<int>> validosPorChave;
        for (const QString& nome : listaOk + listaErro) {
            QFile f((emOk.contains(nome) ? ok : erro) + "/" + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            frete::LeitorCTe leitor(f.readAll(), consulta, {}, erro);
            frete::RegistroCTe r;
            while (leitor.proximo(r))
                if (r.aceito())
                    validosPorChave[QString(r.chaveCTe).replace(QLatin1Char(0x27), QLatin1Char(0x20))].insert(int(std::count_if(r.componentes.begin(), r.componentes.end(), [](const frete::ComponenteCTe& c) {
                        return !c.nome.trimmed().isEmpty() && c.valor != 0;
                    })));
        }
        plat::Recordset rs = core::gBancoDados().openRecordset(
            "SELECT n.CHAVE_CTE, n.NUM_NOTA, (SELECT COUNT(*) FROM InfoDadosDespNFCTE d WHERE d.CHAVE_CTE = n.CHAVE_CTE AND "
            "d.NUM_NOTA = n.NUM_NOTA) FROM InfoDadosNFCTE n");
        for (; !rs.eof(); rs.moveNext())
            EXPECT_TRUE(validosPorChave.value(rs.field(0).toString()).contains(rs.field(2).toInt()))
                << qPrintable(rs.field(0).toString()) << " " << qPrintable(rs.field(1).toString()) << " " << rs.field(2).toInt();
    }
    const std::pair<const char*, int> larguras[] = {{"NUM_CTE", 10}, {"CNPJTRANSP", 15}, {"NOMETRANSP", 55}, {"NAT_OPER", 50},
                                                    {"OBSERVACAO", 255}, {"ANEXO", 150}, {"CHAVE_CTE", 44}};
    for (const auto& [coluna, largura] : larguras)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNFCTE WHERE LENGTH(%1) > %2").arg(coluna).arg(largura)), 0) << coluna;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosDespNFCTE WHERE LENGTH(TIPO_DESPESA) > 50"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP WHERE LENGTH(HISTORICO) > 55 OR LENGTH(NUMERO) > 8 OR LENGTH(SERIE) > 3"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM OBSERVACAOP WHERE LENGTH(Observacao) > 55"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DOCUMENTOP d WHERE NOT EXISTS (SELECT * FROM PARCELAP p WHERE p.CodigoEmp = d.CODIGOEMP AND "
                    "p.CodigoUnidade = d.CODIGOUNIDADE AND p.TipoEmpresa = d.TIPOEMPRESA AND p.CodigoEmpresa = d.CODIGOEMPRESA AND "
                    "p.CodigoDocumento = d.CODIGODOCUMENTO AND p.Serie = d.SERIE AND p.Numero = d.NUMERO)"),
              0);

    // The valid files gave what they give alone.
    const auto mistas = linhasGravadas();
    for (const auto& [chave, linha] : referencia) {
        const auto i = mistas.find(chave);
        ASSERT_NE(i, mistas.end()) << qPrintable(chave);
        EXPECT_EQ(i->second, linha) << qPrintable(chave);
    }
    for (const QString& nome : nomesValidos)
        EXPECT_TRUE(emOk.contains(nome)) << qPrintable(nome);
}

} // namespace
