// The two printouts of the separation screen read from the page model: the
// load list with its observations, and the picking list by delivery address
// with a receipt block per customer, items running past the page, totals;
// one rendered to PDF and read back.

#include "core/frames/ModImpressao.h"
#include "core/servicos/Sql.h"
#include "dispatch/CargaTela.h"
#include "dispatch/ImpressaoCarga.h"
#include "platform/Observador.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <map>

using namespace teste;

namespace {

// A printed line with its position on the page, in lines from the top.
struct LinhaPosta {
    double posicao;
    QString texto;
};

class ImpressaoCarga : public CargaTela {
protected:
    std::vector<std::vector<LinhaPosta>> postas() const {
        std::vector<std::vector<LinhaPosta>> r;
        for (const plat::Pagina& p : impressao.documentos.back()->paginas) {
            std::map<long, QString> porLinha;
            for (const plat::TextoPagina& t : p.textos) {
                QString& l = porLinha[std::lround(t.linha * 100)];
                const int inicio = t.coluna - 1;
                if (l.size() < inicio + t.texto.size())
                    l.append(QString(inicio + t.texto.size() - l.size(), ' '));
                l.replace(inicio, t.texto.size(), t.texto);
            }
            std::vector<LinhaPosta> pagina;
            for (const auto& [pos, texto] : porLinha)
                pagina.push_back({pos / 100.0, texto});
            r.push_back(pagina);
        }
        return r;
    }
    // The first line of a page that starts with `inicio` at `coluna` (1-based).
    static int acha(const std::vector<LinhaPosta>& pagina, const QString& inicio, int coluna = 1, int de = 0) {
        for (int i = de; i < int(pagina.size()); ++i)
            if (pagina[i].texto.mid(coluna - 1).startsWith(inicio))
                return i;
        return -1;
    }
    void botoesDepoisDaImpressao() {
        for (QPushButton* b : {tela->cmdImprimir, tela->cmdImprimirSep, tela->cmdCancela, tela->cmdTodos, tela->cmdConsultar})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(esperaAte([this] { return tela->cmdFim->hasFocus(); }));
        EXPECT_NE(tela->lblComentario->text(), "Imprimindo...");
    }
};

// A line made of texts at their columns (1-based), right-trimmed.
QString em(std::initializer_list<std::pair<int, QString>> campos) {
    QString l;
    for (const auto& [coluna, texto] : campos) {
        if (l.size() < coluna - 1 + texto.size())
            l.append(QString(coluna - 1 + texto.size() - l.size(), ' '));
        l.replace(coluna - 1, texto.size(), texto);
    }
    while (l.endsWith(' '))
        l.chop(1);
    return l;
}

const QString obs200 = QString("Entregar pela manhã; portão dos fundos. ").repeated(5);
const QString obs128 = QString("X").repeated(127) + "Y";

TEST_F(ImpressaoCarga, LoadListHeaderBlocksAndObservationSlices) {
    ASSERT_EQ(obs200.size(), 200);
    observacao(1, obs200);
    observacao(2, obs128);
    abre();
    tela->txtInicial->setText("07032024");
    tela->cmdImprimir->click();
    const auto p = postas();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    ASSERT_GE(l.size(), 8u);
    const auto t = [&](int i) { return l.at(i).texto; };
    EXPECT_TRUE(t(0).startsWith("VQ -2.3- Distribuidora Paulista de Alimentos Ltda.")) << t(0).toStdString();
    EXPECT_EQ(t(0).mid(138), "PÁGINA :" + core::AlinhaDireita("1", 9));
    EXPECT_TRUE(t(1).startsWith("NOTAS FISCAIS SELECIONADAS PARA CARGA: " + kCarga)) << t(1).toStdString();
    EXPECT_EQ(t(1).indexOf("DATA :"), 132);
    EXPECT_EQ(t(2).left(88).trimmed(), "TRANSPORTADORA: 00001 Rápido Transportes Ltda.");
    EXPECT_EQ(t(2).mid(88).trimmed(), QStringLiteral("EMISSÃO A PARTIR DE: 7/03/2024")) << "the day's zero goes";
    EXPECT_EQ(t(3), em({{23, "EMPRESA DE: 00 ATÉ 99"}, {50, "UNIDADE DE:          ATÉ ZZZZZZZZ"},
                        {89, "NOTA FISCAL DE: 0000000000 ATÉ 9999999999"}}));
    EXPECT_EQ(t(4).mid(22, 85), "MUNICÍPIO DE: " + QString(30, ' ') + " ATÉ " + QString(30, 'Z') + QString(6, ' '));
    EXPECT_EQ(t(4).mid(107), "UF DE:    ATÉ ZZ");
    // Column titles: the VALOR line closes at column 155; "SELEÇAO" as printed.
    EXPECT_EQ(t(5).size(), 155);
    EXPECT_TRUE(t(5).startsWith("EM UNIDADE  NRO.NF     EMISSÃO    SELEÇAO    MATRÍCULA")) << t(5).toStdString();
    EXPECT_EQ(t(5).indexOf("UNIDADES"), 88);
    EXPECT_EQ(t(5).indexOf("CUBAGEM"), 131);
    EXPECT_TRUE(t(5).endsWith("       VALOR (R$)")) << t(5).toStdString();
    EXPECT_EQ(t(6).indexOf("CLIENTE"), 23);
    EXPECT_EQ(t(6).indexOf("BAIRRO"), 109);
    EXPECT_EQ(t(7).indexOf("OBSERVAÇÃO"), 23);
    // The first block right under the closing rule (each rule moves a tenth
    // of a line down).
    EXPECT_NEAR(l.at(8).posicao, 1 + 0.1 + 10 + 0.1, 0.01);

    // Invoice 1: its two lines, the observation in 128 and 72 characters.
    const int b1 = acha(l, nf(1), 13);
    ASSERT_EQ(b1, 8);
    const QString a = t(b1);
    EXPECT_EQ(a.left(45), "01 MATRIZ   " + nf(1) + " 07/03/2024 08/03/2024 ");
    EXPECT_EQ(a.mid(45, 15).trimmed(), "JOAO");
    EXPECT_EQ(a.mid(83, 13), core::AlinhaDireita(tela->grdconsultaT->TextMatrix(1, 12), 13));
    EXPECT_EQ(a.mid(111, 13), core::AlinhaDireita(tela->grdconsultaT->TextMatrix(1, 14), 13));
    EXPECT_EQ(a.mid(139), core::AlinhaDireita("100,00", 16));
    EXPECT_EQ(t(b1 + 1).trimmed(), em({{24, "C-00001 - MERCADO SUL"}, {55, "SUL"}, {66, "80010-000"}, {76, "PR"}, {79, "CURITIBA"},
                                        {110, "CENTRO"}}).trimmed());
    EXPECT_EQ(t(b1 + 2), QString(23, ' ') + obs200.left(128));
    EXPECT_EQ(t(b1 + 3).trimmed(), obs200.mid(128).trimmed());
    EXPECT_EQ(t(b1 + 3).indexOf(obs200.mid(128, 5)), 23);
    // Invoice 2: exactly 128 characters, one line; invoice 3: none. A blank
    // line closes each block.
    const int b2 = acha(l, nf(2), 13);
    ASSERT_EQ(b2, b1 + 4);
    EXPECT_NEAR(l.at(b2).posicao - l.at(b1).posicao, 2 + 2 + 1, 0.01);
    EXPECT_EQ(t(b2 + 2).trimmed(), obs128);
    const int b3 = acha(l, nf(3), 13);
    ASSERT_EQ(b3, b2 + 3);
    EXPECT_NEAR(l.at(b3).posicao - l.at(b2).posicao, 2 + 1 + 1, 0.01);
    EXPECT_EQ(int(l.size()), b3 + 2);
    botoesDepoisDaImpressao();

    // A load row gone since the query: its grid row prints nothing.
    executa("DELETE FROM InfoSeparaNF WHERE NUM_NOTA = '" + nf(2) + "'");
    tela->cmdImprimir->click();
    const auto q = postas();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(acha(q[0], nf(2), 13), -1);
    EXPECT_EQ(acha(q[0], nf(3), 13), acha(q[0], nf(1), 13) + 4);
}

// The items of a company and unit's invoices are read together, not by one
// statement per invoice; what is printed stays as the test above shows.
TEST_F(ImpressaoCarga, PickingListReadsTheItemsOfAUnitsInvoicesAndTheCompanyNameTogether) {
    abre();
    const std::vector<int> leituras = contaInstrucoes({"AS DESCITEM", "AS DESCEMPRESA"}, [this] { tela->cmdImprimirSep->click(); });
    EXPECT_EQ(notasCarga().size(), 3);
    EXPECT_EQ(leituras, (std::vector<int>{1, 1}));
    ASSERT_EQ(postas().size(), 1u);
    EXPECT_EQ(acha(postas()[0], "TOTAL EM" + nf(1), 23), int(postas()[0].size()) - 3);
}

TEST_F(ImpressaoCarga, PickingListByAddressWithOneReceiptPerCustomer) {
    abre();
    tela->cmdImprimirSep->click();
    // The grid stays in delivery-address order: Campinas before Curitiba.
    EXPECT_EQ(notasCarga(), (QStringList{nf(2), nf(3), nf(1)}));
    const auto p = postas();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    const auto t = [&](int i) { return l.at(i).texto; };
    EXPECT_TRUE(t(1).startsWith("SEPARAÇÃO DE NOTAS FISCAIS PARA CARGA: " + kCarga)) << t(1).toStdString();
    EXPECT_EQ(t(2).trimmed(), "TRANSPORTADORA: 00001 Rápido Transportes Ltda.");
    EXPECT_EQ(t(3).trimmed(), em({{1, "CLIENTE"}, {30, "ROTA ENTR."}, {41, "CEP"}, {51, "UF"}, {54, "CIDADE"}, {85, "BAIRRO"}}));
    EXPECT_EQ(t(4).indexOf("NOTA FISCAL"), 61);
    EXPECT_TRUE(t(4).endsWith("VALOR (R$)"));
    EXPECT_EQ(t(5).indexOf("DESCRIÇÃO"), 22);
    EXPECT_EQ(t(5).indexOf("PESO EST."), 115);
    EXPECT_EQ(t(5).size(), 155);
    EXPECT_NEAR(l.at(6).posicao, 1 + 0.1 + 8 + 0.1, 0.01);

    const auto num = [](const QString& n, int largura = 13) { return core::AlinhaDireita(n, largura); };
    const QString recibo = "DATA/HORA RECEBIMENTO" + QString(36, ' ') + "ASSINATURA";
    const QStringList esperadas = {
        em({{1, "C-00002 EMPORIO"}, {30, "INTERIOR"}, {41, "13010-000"}, {51, "SP"}, {54, "CAMPINAS"}, {85, "CAMBUI"}}),
        em({{41, "Matriz"}, {62, nf(2)}, {73, "06/03/2024"}}),
        em({{6, "A"}, {23, "PARAFUSO SEXTAVADO"}, {79, "UN"}}),
        em({{6, "B"}, {23, "PORCA"}, {79, "UN"}}),
        em({{23, "TOTAL EM" + nf(2)}}),
        em({{41, "Matriz"}, {62, nf(3)}, {73, "05/03/2024"}}),
        em({{6, "B"}, {23, "PORCA"}, {79, "UN"}}),
        em({{23, "TOTAL EM" + nf(3)}}),
        em({{65, QString(91, '_')}}),
        em({{71, recibo}}),
        em({{1, "C-00001 MERCADO SUL"}, {30, "SUL"}, {41, "80010-000"}, {51, "PR"}, {54, "CURITIBA"}, {85, "CENTRO"}}),
        em({{41, "Matriz"}, {62, nf(1)}, {73, "07/03/2024"}}),
        em({{6, "A"}, {23, "PARAFUSO SEXTAVADO"}, {79, "UN"}}),
        em({{23, "TOTAL EM" + nf(1)}}),
        em({{65, QString(91, '_')}}),
        em({{71, recibo}}),
    };
    ASSERT_EQ(int(l.size()), 6 + esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(em({{1, t(6 + i).left(83)}}), em({{1, esperadas[i].left(83)}})) << i;
    // Figures: items rounded by SQL, the invoice line's weight and cubage
    // to whole numbers, totals summed from the items.
    EXPECT_EQ(t(8).mid(78, 3), "UN ");
    EXPECT_EQ(t(8).mid(83), num("20") + " " + num("1") + " " + num("48") + " " + num("10") + " " + num("200,00", 16));
    EXPECT_EQ(t(9).mid(83), num("7") + " " + num("2") + " " + num("2") + " " + num("0") + " " + num("3,50", 16));
    EXPECT_EQ(t(10).mid(83), num("27") + " " + num("3") + " " + num("50") + " " + num("10") + " " + num("203,50", 16));
    const QString peso = tela->grdconsultaT->TextMatrix(1, 14);
    ASSERT_TRUE(peso.contains(',')) << peso.toStdString();
    EXPECT_EQ(t(7).mid(111, 13), num(core::formataNumero(core::numeroLocale(peso), 0)));
    EXPECT_EQ(t(7).mid(83, 13), num(tela->grdconsultaT->TextMatrix(1, 12)));
    EXPECT_EQ(t(7).mid(139), num(tela->grdconsultaT->TextMatrix(1, 16), 16));
    // Blank lines: after a total one; a change of customer brings the
    // receipt with two leading blanks, the last receipt with one.
    const auto distancia = [&](int a, int b) { return l.at(6 + b).posicao - l.at(6 + a).posicao; };
    EXPECT_NEAR(distancia(4, 5), 2, 0.01);
    EXPECT_NEAR(distancia(7, 8), 4, 0.01);
    EXPECT_NEAR(distancia(9, 10), 2, 0.01);
    EXPECT_NEAR(distancia(13, 14), 3, 0.01);
    botoesDepoisDaImpressao();
}

TEST_F(ImpressaoCarga, ItemsPastThePageContinueAfterTheHeaderAndTheRenderedPdfReadsBack) {
    // Invoice 1 (the last customer by address) gets more items than a page holds.
    const int itens = linhasPorPagina();
    ASSERT_GT(itens, 30);
    executa("DELETE FROM VNDANFLN WHERE ANFLN_NUM_NOTA = '" + nf(1) + "'");
    std::vector<Linha> linhas;
    for (int i = 1; i <= itens; ++i) {
        const QString codigo = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
        item(codigo, "ITEM " + codigo, 1, 0);
        linhas.push_back({codigo, 2, 1});
    }
    executa("DELETE FROM VNDANFCD WHERE ANFCD_NUM_NOTA = '" + nf(1) + "'");
    nota(1, "20240307", "00001", linhas);
    abre();
    tela->cmdImprimirSep->click();
    const auto p = postas();
    ASSERT_EQ(p.size(), 2u);
    // Page 2: the header, then the items without customer and invoice lines.
    const auto& seg = p[1];
    ASSERT_GT(seg.size(), 7u);
    EXPECT_TRUE(seg[1].texto.startsWith("SEPARAÇÃO DE NOTAS FISCAIS PARA CARGA: "));
    EXPECT_TRUE(seg[0].texto.endsWith("2"));
    EXPECT_TRUE(seg[6].texto.mid(5).startsWith("I0")) << seg[6].texto.toStdString();
    EXPECT_NEAR(seg[6].posicao, 1 + 0.1 + 8 + 0.1, 0.01);
    EXPECT_EQ(acha(seg, "C-00001"), -1);
    EXPECT_EQ(acha(seg, nf(1), 62), -1);
    int impressos = 0;
    for (const auto& pg : p)
        for (const LinhaPosta& lp : pg)
            impressos += lp.texto.mid(5, 2) == "I0" || lp.texto.mid(5, 2) == "I1";
    EXPECT_EQ(impressos, itens);
    // The first page ends above its last line.
    EXPECT_LT(p[0].back().posicao, linhasPorPagina());
    const int total = acha(seg, "TOTAL EM" + nf(1), 23);
    ASSERT_GE(total, 0);
    const auto num = [](const QString& n, int largura = 13) { return core::AlinhaDireita(n, largura); };
    EXPECT_EQ(seg[total].texto.mid(83), num(core::formataNumero(2 * itens, 0)) + " " + num(QString::number(itens)) + " " +
                                            num(core::formataNumero(2 * itens, 0)) + " " + num("0") + " " +
                                            num(core::formataNumero(itens, 2), 16));
    EXPECT_EQ(acha(seg, "DATA/HORA RECEBIMENTO", 71), total + 2);

    QFile pdf(impressao.arquivoPdf());
    ASSERT_TRUE(pdf.exists());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess proc;
    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), impressao.arquivoPdf(), QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QString texto = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("SEPARAÇÃO DE NOTAS FISCAIS PARA CARGA: " + kCarga));
    EXPECT_TRUE(texto.contains("TOTAL EM" + nf(2)));
    EXPECT_TRUE(texto.contains("DATA/HORA RECEBIMENTO"));
    EXPECT_EQ(texto.count('\f'), 2);
}

} // namespace
