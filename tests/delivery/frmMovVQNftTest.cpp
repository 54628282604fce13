// The delivery confirmation screen from its menu item: the two grids and what
// they list, confirming one and all, withdrawing, width and sort across
// refills, a locked row, both printouts, the filters' checks and hostile text.

#include "core/servicos/MostraErro.h"
#include "delivery/BaseEntrega.h"
#include "delivery/frmMovVQNft.h"
#include "delivery/frmSelImpNft.h"
#include "platform/CaixaMascarada.h"
#include "support/ConsultaF2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace teste;

namespace {

class ConfirmacaoTela : public BaseEntrega {
protected:
    void SetUp() override {
        BaseEntrega::SetUp();
        nota(1, "20240301", "00001", "00001", 10);
        nota(2, "20240302", "00002", "00002", 20, "K", "01", true);
        nota(3, "20240303", "00001", "00001", 30, "C"); // cancelled, its status granted
        nota(4, "20240304", "00001", "00001", 40, "X"); // status not granted
        nota(5, "20240305", "00001", "00001", 50, "K", "02"); // company not granted
        tela = abre<entrega::frmMovVQNft>("mnuMovVqNft");
        ASSERT_NE(tela, nullptr);
    }
    QStringList notas(plat::Grade* g) const { return coluna(g, 2); }
    void consulta() { tela->cmdConsultar->click(); }
    QString hoje(const char* hora = "00:00") const {
        return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy ")) + QString::fromLatin1(hora);
    }

    entrega::frmMovVQNft* tela = nullptr;
};

TEST_F(ConfirmacaoTela, ConfirmOneThenTheLastQuerysCandidatesThenWithdraw) {
    EXPECT_TRUE(tela->grdconsulta->isHidden());
    consulta();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(3)}));
    EXPECT_EQ(linhas(*tela->grdconsulta, 1).value(1),
              "01|MATRIZ  |" + nf(2) + "|02/03/2024|T|00002|LENTO|C|00002|EMPORIO|CAMPINAS|SP|2|2.010,000|20240302|2|2010,000|00");
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{""});
    EXPECT_TRUE(tela->cmdTodos->isEnabled());
    for (QPushButton* b : {tela->cmdImprimir, tela->cmdVerificar, tela->cmdCancela, tela->cmdAltTransp, tela->cmdAltEntrega})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    duploClique(tela->grdconsulta, 2);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(3)}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{nf(2)});
    // A new confirmation is delivered on its day at 00:00, by this user.
    const QStringList t = linhas(*tela->grdconsultaT, 1).first().split('|');
    EXPECT_EQ(t.mid(4, 3), (QStringList{"T", "00002", "LENTO"}));
    EXPECT_EQ(t[14], hoje());
    EXPECT_EQ(t[15], pad("ADMIN", 15));
    EXPECT_EQ(t[20], QDate::currentDate().toString("yyyyMMdd") + "0000");
    for (QPushButton* b : {tela->cmdImprimir, tela->cmdVerificar, tela->cmdCancela, tela->cmdAltTransp, tela->cmdAltEntrega})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The boxes now name invoice 1 alone: "Seleciona Todos" still confirms
    // the candidates the last query listed, with one server moment.
    tela->txtNFFinal->setText("1");
    tela->cmdTodos->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT DATA_CONFIRMACAO) FROM InfoEnvioNF WHERE NUM_NOTA <> '" + nf(2) + "'"), 1);
    EXPECT_EQ(tela->txtNFFinal->text(), nf(1));
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{""});
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{nf(1)});
    EXPECT_FALSE(tela->cmdTodos->isEnabled());
    tela->cmdTodos->setEnabled(true);
    tela->cmdTodos->click();
    EXPECT_EQ(mensagens(), QStringList{"Não há Notas Fiscais para selecionar."});

    // Withdrawing: No keeps everything; Yes takes every listed confirmation
    // without occurrences, silently keeping the one that has some.
    tela->txtNFFinal->setText("9999999999");
    consulta();
    ocorrencia(3);
    dialogos.responde(plat::vbNo);
    tela->cmdCancela->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    ASSERT_FALSE(dialogos.mensagens.empty());
    EXPECT_EQ(dialogos.mensagens.back().texto,
              "As informações de entrega das Notas Fiscais selecionadas serão excluidas.\n\rDeseja prosseguir?");
    EXPECT_EQ(dialogos.mensagens.back().titulo, "ATENÇÃO!");
    EXPECT_EQ(dialogos.mensagens.back().padrao(), plat::vbDefaultButton2);
    dialogos.responde(plat::vbYes);
    tela->cmdCancela->click();
    EXPECT_EQ(valor("SELECT group_concat(NUM_NOTA) FROM InfoEnvioNF"), nf(3));
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2)}));
    EXPECT_EQ(notas(tela->grdconsultaT), QStringList{nf(3)});
    EXPECT_EQ(mensagens().size(), 2);

    // A blank confirmed row opens nothing and says so.
    tela->cmdLimpar->click();
    EXPECT_TRUE(tela->grdconsultaT->isHidden());
    EXPECT_EQ(tela->txtNFFinal->text(), "9999999999");
    tela->txtNFInicial->setText("4");
    consulta();
    duploClique(tela->grdconsultaT, 1);
    EXPECT_EQ(mensagens(), QStringList{"Não há informações de entrega para alterar ou excluir da seleção."});
    duploClique(tela->grdconsulta, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 1) << "the empty candidate row confirms nothing";
}

TEST_F(ConfirmacaoTela, ConfirmedGridShowsTheStoredCarrierButFiltersOnTheInvoices) {
    // Invoice 1 went by carrier 2 after all; invoice 2 is confirmed as is.
    confirmada(1, "00002", "2024-03-10 14:30:00", "Entregue na portaria");
    confirmada(2, "00002", "2024-03-11");
    confirmada(4, "00001", "2024-03-11 00:00:00"); // status not granted
    tela->txtCodigoEmpresaInicial->setText("1");
    tela->txtCodigoEmpresaFinal->setText("1");
    consulta();
    EXPECT_EQ(tela->txtCodigoEmpresaInicial->text(), "00001");
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{nf(3)});
    ASSERT_EQ(notas(tela->grdconsultaT), QStringList{nf(1)});
    const QStringList t = linhas(*tela->grdconsultaT, 1).first().split('|');
    EXPECT_EQ(t.mid(4, 3), (QStringList{"T", "00002", "LENTO"}));
    EXPECT_EQ(t[14], "10/03/2024 14:30");
    EXPECT_EQ(t[20], "202403101430");

    tela->txtCodigoEmpresaInicial->setText("2");
    tela->txtCodigoEmpresaFinal->setText("2");
    consulta();
    ASSERT_EQ(notas(tela->grdconsultaT), QStringList{nf(2)});
    // A delivery stored as a day shows at 00:00.
    EXPECT_EQ(linhas(*tela->grdconsultaT, 1).first().split('|')[14], "11/03/2024 00:00");
}

TEST_F(ConfirmacaoTela, WidthsFollowTheGridThatHoldsDataAndSortsSurviveRefills) {
    consulta();
    // Only the candidates hold data: the confirmed grid takes their widths.
    for (int c = 0; c <= 13; ++c)
        EXPECT_EQ(tela->grdconsultaT->ColWidth(c), tela->grdconsulta->ColWidth(c)) << c;
    EXPECT_EQ(tela->grdconsulta->ColWidth(14), 0);

    // Emission descending first, then ascending, through the hidden key.
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(3), nf(2), nf(1)}));
    cliqueCabecalho(tela->grdconsulta, 3);
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(3)}));
    cliqueCabecalho(tela->grdconsulta, 3);
    // The lower grid keeps a direction of its own: its first sort descends.
    duploClique(tela->grdconsulta, 1); // invoice 3
    duploClique(tela->grdconsulta, 2); // invoice 1, after the refill kept the order
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{nf(2)});
    cliqueCabecalho(tela->grdconsultaT, 2);
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(3), nf(1)}));
    consulta();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(3), nf(1)}));
    // Both hold data: each shared column takes the wider width.
    for (int c = 0; c <= 13; ++c)
        EXPECT_EQ(tela->grdconsultaT->ColWidth(c), tela->grdconsulta->ColWidth(c)) << c;
    EXPECT_GT(tela->grdconsultaT->ColWidth(14), 0);

    tela->cmdLimpar->click();
    consulta();
    EXPECT_EQ(notas(tela->grdconsultaT), (QStringList{nf(1), nf(3)}));
}

TEST_F(ConfirmacaoTela, ALockedRowIsToldAndTheOthersAreConfirmed) {
    consulta();
    {
        // Another station holds the confirmations while all are confirmed.
        auto trava = falhaAoInserir("InfoEnvioNF", "1");
        tela->cmdTodos->click();
        EXPECT_EQ(mensagens(), QStringList(3, core::kMsgRegistroBloqueado));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 0);
        EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(3)}));
        EXPECT_TRUE(tela->cmdLimpar->isEnabled());
    }
    tela->cmdTodos->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ConfirmacaoTela, FiltersArePaddedAndCheckedInOrder) {
    const struct {
        const char* caixa;
        const char* texto;
        const char* outra;
        const char* outroTexto;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"txtEmpresaInicial", "98", "txtEmpresaFinal", "01", "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        // The unit stops it before the dates are looked at.
        {"txtUnidadeInicial", "B", "txtUnidadeFinal", "A", "Unidade inicial deve ser menor ou igual a final.", "txtUnidadeInicial"},
        {"txtFinal", "310299", "txtInicial", "", "Data inválida, formato incorreto", "txtFinal"},
        {"txtInicial", "02032024", "txtFinal", "01032024", "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        {"txtCódigoEmpresaInicial", "3", "txtCódigoEmpresaFinal", "2",
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {"txtNFInicial", "3", "txtNFFinal", "2", "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFInicial"},
    };
    for (const auto& c : casos) {
        tela->cmdLimpar->click();
        for (const auto& [nome, texto] : {std::pair{c.caixa, c.texto}, std::pair{c.outra, c.outroTexto}}) {
            auto* caixa = tela->findChild<QLineEdit*>(QString::fromUtf8(nome));
            ASSERT_NE(caixa, nullptr) << nome;
            caixa->setText(QString::fromUtf8(texto));
        }
        if (QString::fromLatin1(c.caixa) == "txtUnidadeInicial")
            tela->txtFinal->setText("xx");
        consulta();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.caixa;
        EXPECT_TRUE(tela->grdconsulta->isHidden()) << c.caixa;
        EXPECT_TRUE(esperaAte([&] {
            return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QString::fromUtf8(c.foco);
        })) << c.caixa;
    }
    tela->cmdLimpar->click();
    tela->txtNFInicial->setText("12");
    tela->txtCodigoEmpresaInicial->setText("7");
    tela->txtInicial->setText("010324");
    consulta();
    EXPECT_EQ(tela->txtNFInicial->text(), "0000000012");
    EXPECT_EQ(tela->txtCodigoEmpresaInicial->text(), "00007");
    EXPECT_EQ(tela->txtInicial->text(), "01032024");
}

// The emission boxes are masked: empty, a box shows the mask and sets no limit;
// typed digits fill it and bound the candidates.
TEST_F(ConfirmacaoTela, DateBoxesShowTheMaskAndTypedDigitsFillIt) {
    for (QLineEdit* c : {tela->txtInicial, tela->txtFinal})
        EXPECT_EQ(plat::textoExibido(c), "  /  /    ") << c->objectName().toStdString();
    consulta();
    EXPECT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(3)}));
    digita(tela->txtInicial, "02032024");
    EXPECT_EQ(plat::textoExibido(tela->txtInicial), "02/03/2024");
    digita(tela->txtFinal, "0203");
    EXPECT_EQ(plat::textoExibido(tela->txtFinal), "02/03/    ");
    informa(tela->txtFinal, "020324");
    EXPECT_EQ(plat::textoExibido(tela->txtFinal), "02/03/2024");
    consulta();
    EXPECT_EQ(notas(tela->grdconsulta), QStringList{nf(2)});
}

TEST_F(ConfirmacaoTela, LookupsAndHostileTextChangeNothing) {
    confirmada(1, "00001", "2024-03-10 00:00:00");
    const Consulta f2 = consultaF2(tela->txtNFInicial);
    EXPECT_EQ(f2.titulo, "Selecione um Nº de da Nota Fiscal");
    EXPECT_EQ(f2.codigos, (QStringList{nf(3), nf(2), nf(1)}));
    EXPECT_EQ(consultaF2(tela->txtNFFinal, Qt::Key_F3).codigos, (QStringList{nf(3), nf(2)}));

    const QString hostil = "1' OR '1'='1";
    tela->txtEmpresaInicial->setText(hostil);
    EXPECT_TRUE(consultaF2(tela->txtNFInicial).codigos.join(QString()).isEmpty());
    EXPECT_TRUE(consultaF2(tela->txtUnidadeInicial).codigos.join(QString()).isEmpty());
    for (QLineEdit* c : {tela->txtEmpresaInicial, tela->txtUnidadeInicial, tela->txtUnidadeFinal, tela->txtCodigoEmpresaInicial,
                         tela->txtNFInicial, tela->txtNFFinal}) {
        tela->cmdLimpar->click();
        c->setText(hostil);
        consulta();
        mensagens();
        EXPECT_FALSE(notas(tela->grdconsulta).contains(nf(4))) << c->objectName().toStdString();
        EXPECT_FALSE(notas(tela->grdconsulta).contains(nf(5))) << c->objectName().toStdString();
    }
    tela->cmdLimpar->click();
    consulta();
    tela->txtNFInicial->setText(hostil);
    tela->cmdTodos->click();
    tela->cmdCancela->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoEnvioNF"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD"), 5);
}

// --- Printouts -----------------------------------------------------------------------

class ImpressaoConfirmacao : public ConfirmacaoTela {
protected:
    // "&Imprime a Confirmar" with the dialog's option; -1 closes it by Fim
    // with the option it opened with.
    void imprimeAConfirmar(int opcao, bool confirma = true) {
        bool abriu = false;
        quandoAbrir<entrega::frmSelImpNft>(
            [opcao, confirma](entrega::frmSelImpNft* d) {
                if (opcao == 1)
                    d->optImp1->setChecked(true);
                (confirma ? d->cmdConfirma : d->cmdFim)->click();
            },
            &abriu);
        tela->cmdImprimir->click();
        EXPECT_TRUE(abriu);
    }
    // The body of each page: the printed lines below the header's (the
    // page model keeps printed lines only, blank ones leave no trace).
    static QStringList corpo(const QStringList& pagina, int cabecalho) { return pagina.mid(cabecalho); }
};

TEST_F(ImpressaoConfirmacao, SummaryAndDetailedLayouts) {
    // The list to confirm is armed by the confirmed grid's fill.
    confirmada(3, "00001", "2024-03-10 14:30:00");
    tela->txtInicial->setText("01032024");
    consulta();
    imprimeAConfirmar(1);
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][0].left(60).trimmed(), "VQ -2.6- Distribuidora Paulista de Alimentos Ltda.");
    EXPECT_TRUE(p[0][1].startsWith("NOTAS FISCAIS A SELECIONAR PARA CONFIRMAÇÃO DE ENVIO"));
    EXPECT_EQ(p[0][2].mid(64).trimmed(), QString::fromUtf8("EMISSÃO A PARTIR DE: 1/03/2024"));
    EXPECT_EQ(p[0][3].trimmed(), "TRANSPORTADORA DE: 00000 ATÉ 99999      NOTA FISCAL DE: 0000000000 ATÉ 9999999999");
    EXPECT_TRUE(p[0][4].startsWith("EM UNIDADE  NRO.NF     EMISSÃO    TRANSPORTADORA               CLIENTE"));
    QStringList c = corpo(p[0], 5);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[1], "01 MATRIZ   " + nf(2) + " 02/03/2024 T-00002 LENTO                C-00002 EMPORIO              CAMPINAS"
                    "                       SP            2        2.010,000");
    EXPECT_TRUE(tela->cmdTodos->isEnabled());
    EXPECT_TRUE(tela->cmdCancela->isEnabled()) << "every action is armed after a printout";

    // Detailed, through Fim with the option it opened with: registered names.
    imprimeAConfirmar(-1, false);
    p = paginas();
    EXPECT_EQ(p[0][5].trimmed(), "CLIENTE                                                           MUNICÍPIO                      UF");
    c = corpo(p[0], 6);
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0].left(80).trimmed(), "01 MATRIZ   " + nf(1) + " 01/03/2024 T-00001 - Rápido Transportes Ltda.");
    EXPECT_TRUE(c[0].endsWith("1            5,000"));
    EXPECT_EQ(c[1].trimmed(), "C-00001 - Mercado Sul Ltda.                                       CURITIBA                       PR");
    EXPECT_TRUE(c[2].startsWith("01 MATRIZ   " + nf(2)));
}

TEST_F(ImpressaoConfirmacao, ABlankChoiceCancelsAndALongNameTakesALineOfItsOwn) {
    confirmada(3, "00001", "2024-03-10 14:30:00");
    consulta();
    bool abriu = false;
    quandoAbrir<entrega::frmSelImpNft>([](entrega::frmSelImpNft* d) { d->close(); }, &abriu);
    tela->cmdImprimir->click();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(mensagens(), QStringList{"Operação cancelada por usuário"});
    EXPECT_TRUE(paginas().empty());
    EXPECT_TRUE(tela->cmdLimpar->isEnabled());

    // A registered name that runs past the item count pushes the count to a
    // printed line of its own; the page's count does not grow for it.
    executa("UPDATE SUPAEMPR SET AEMPR_RAZAO_SOCIAL = '" + QString(100, 'N') + "' WHERE AEMPR_TIPO = 'T'");
    imprimeAConfirmar(0);
    const QStringList c = corpo(paginas()[0], 6);
    ASSERT_EQ(c.size(), 6);
    EXPECT_TRUE(c[0].endsWith(QString(10, 'N')));
    EXPECT_EQ(c[1].indexOf("1"), 137);
    EXPECT_TRUE(c[1].endsWith(" 5,000"));
    EXPECT_TRUE(c[2].trimmed().startsWith("C-00001 - Mercado Sul Ltda."));
}

// The detailed list prints registered names: each partner's is read once a
// printout, however many of its invoices are listed.
TEST_F(ImpressaoConfirmacao, TheDetailedListReadsEachPartnersNameOnceAPrintout) {
    confirmada(3, "00001", "2024-03-10 14:30:00");
    for (int n : {6, 7, 8})
        nota(n, "20240306", "00001", "00001", 10);
    consulta();
    ASSERT_EQ(notas(tela->grdconsulta), (QStringList{nf(1), nf(2), nf(6), nf(7), nf(8)}));
    for (int vez = 0; vez < 2; ++vez) {
        const std::vector<int> leituras = contaInstrucoes({"AEMPR_RAZAO_SOCIAL AS NOME"}, [this] { imprimeAConfirmar(0); });
        EXPECT_EQ(leituras, std::vector<int>{4}) << vez; // T-00001, C-00001, T-00002, C-00002
        const QStringList c = corpo(paginas()[0], 6);
        ASSERT_EQ(c.size(), 10) << vez;
        EXPECT_EQ(c[8].left(80).trimmed(), "01 MATRIZ   " + nf(8) + " 06/03/2024 T-00001 - Rápido Transportes Ltda.") << vez;
        EXPECT_EQ(c[9].trimmed().left(27), "C-00001 - Mercado Sul Ltda.") << vez;
    }
}

TEST_F(ImpressaoConfirmacao, DeliveryDataWithObservationsAndPageBreaks) {
    const int tamanhos[] = {100, 101, 200, 201, 0};
    for (int i = 0; i < 5; ++i)
        confirmada(10 + i, "00001", "2024-03-10 14:30:00", QString(tamanhos[i], QChar('a' + i)));
    for (int i = 0; i < 5; ++i)
        nota(10 + i, "20240301", "00001", "00001", 1);
    consulta();
    ASSERT_EQ(notas(tela->grdconsultaT).size(), 5);
    tela->cmdVerificar->click();
    auto p = paginas();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0][1].startsWith("INFORMAÇÕES DE CONFIRMAÇÃO DE ENVIO DE NOTAS FISCAIS"));
    EXPECT_EQ(p[0][2].mid(64).trimmed(), QString::fromUtf8("EMISSÃO: TODAS"));
    EXPECT_EQ(p[0][6].trimmed(), "OBSERVAÇÃO");
    const QStringList c = corpo(p[0], 7);
    // Each invoice: two lines, then its observation in 1, 2, 2, 3 and 0 lines.
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c[0].mid(100, 16), "10/03/2024 14:30");
    EXPECT_EQ(c[2], QString(22, ' ') + QString(100, 'a'));
    EXPECT_EQ(c[5], QString(22, ' ') + QString(100, 'b'));
    EXPECT_EQ(c[6], QString(22, ' ') + "b");
    EXPECT_EQ(c[9], QString(22, ' ') + QString(100, 'c'));
    EXPECT_EQ(c[10], QString(22, ' ') + QString(100, 'c'));
    EXPECT_EQ(c[13], QString(22, ' ') + QString(100, 'd'));
    EXPECT_EQ(c[14], QString(22, ' ') + QString(100, 'd'));
    EXPECT_EQ(c[15], QString(22, ' ') + "d");
    EXPECT_TRUE(c[16].startsWith("01 MATRIZ   " + nf(14)));

    // A page that fits the two lines but not the observation: the
    // observation starts the next page, after its header.
    const int L = linhasPorPagina();
    for (int n = 20; n < 20 + L / 5; ++n) {
        nota(n, "20240301", "00001", "00001", 1);
        confirmada(n, "00001", "2024-03-10 14:30:00", QString(201, 'z'));
    }
    consulta();
    tela->cmdVerificar->click();
    p = paginas();
    ASSERT_GE(p.size(), 2u);
    for (const QStringList& pagina : p) {
        EXPECT_TRUE(pagina[1].startsWith("INFORMAÇÕES DE CONFIRMAÇÃO")) << "each page starts with its header";
        EXPECT_LE(pagina.size(), L + 1);
        const QStringList b = corpo(pagina, 7);
        // A page never ends between an invoice's lines and its observation
        // unless the observation starts the next page; no observation is split.
        int z = 0;
        for (const QString& l : b)
            if (l.trimmed().startsWith("z"))
                ++z;
        EXPECT_EQ(z % 3, 0) << "an observation is never split across pages";
    }
}

} // namespace
