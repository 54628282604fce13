// The label screen from its menu item: the carrier and the button states, the
// label rows numbered over the whole list, the sorts, the label file with its
// batch, the print folder's messages and hostile text.

#include "core/aplicacao/Registro.h"
#include "core/grade/Auxiliares.h"
#include "core/servicos/Sql.h"
#include "dispatch/Etiquetas.h"
#include "dispatch/frmMovVQEtq.h"
#include "dispatch/Registro.h"
#include "platform/Erro.h"
#include "platform/Texto1252.h"
#include "support/ConsultaF2.h"
#include "support/JanelaPrincipal.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using despacho::frmMovVQEtq;
using namespace teste;

namespace {

using core::u;

// Carrier 1 takes invoices 1 and 2 of 01/MATRIZ that have not left. Invoice 1
// (Campinas, SP) has two lines of item A (10 in packages of 4) and one of B
// (package 0); invoice 2 (Niterói, RJ), emitted the day before, has C (no
// package row) and D (2.5 in packages of 1). Invoice 3 has left, 4 is
// delivered, 5 has a status the function may not show, 6 is carrier 2's and
// 7 is of a company the user may not see.
class TelaEtiquetas : public TelaTeste {
protected:
    // Seeds the partners, items, weights, packages and invoices the class comment describes,
    // registers the screens, and opens the label screen from its menu entry.
    void SetUp() override {
        TelaTeste::SetUp();
        empresa("01", "MATRIZ", "Matriz");
        executa("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '" + pad("ADMIN", 15) + "')");
        // Both companies allow status K for ROMNF, but only company 01 has the user's permission
        // row, which keeps invoice 7 out.
        executa("INSERT INTO PermStatusVQ (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
                "('01', 'MATRIZ  ', 'NFS', 'ROMNF', 'K'), ('02', 'MATRIZ  ', 'NFS', 'ROMNF', 'K')");
        // GRLASTEM pairs a partner status with a flag. Carrier 2 carries status 02, the one later
        // reported as inactive.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')");
        const struct {
            const char *tipo, *codigo, *razao, *status, *cidade, *uf;
        } parceiros[] = {{"T", "00001", "Rápido Transportes do Brasil Ltda.", "01", "Santos", "SP"},
                         {"T", "00002", "Lento Fretes", "02", "Santos", "SP"},
                         {"C", "00010", "Padaria São João e Confeitaria Ltda.", "01", "Campinas", "SP"},
                         {"C", "00020", "Mercado Niterói", "01", "Niterói", "RJ"}};
        // Names are padded to 55 characters and cities to 30, which is why the grid shows the
        // client's name padded.
        for (const auto& p : parceiros)
            executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, "
                                   "AEMPR_STATUS, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO) VALUES ('%1', '%2', 'X', '%3', '%4', "
                                   "'13000000', '%5', '%6')")
                        .arg(u(p.tipo), u(p.codigo), pad(u(p.razao), 55), u(p.status), pad(u(p.cidade), 30), u(p.uf)));
        // Item codes are padded to 16 characters and descriptions to 60.
        for (const auto& [item, descricao] : {std::pair{"A", "Arroz 5 kg"}, {"B", "Feijão 1 kg"}, {"C", "Café 500 g"},
                                              {"D", "Queijo muçarela peça"}})
            executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('%1', '%2')")
                        .arg(pad(u(item), 16), pad(u(descricao), 60)));
        // Unit weights are set here. A weighs 5.25 and has a bar code with trailing blanks, which
        // the grid shows trimmed. C weighs 0.5 and has no code, and D weighs 1234.5. B has no row,
        // so it shows weight 0,000 and an empty code.
        executa("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_PESO_BRUTO, ADFIT_COD_EXTERNO) VALUES ('" + pad("A", 16) +
                "', 5.25, '7891000000011   '), ('" + pad("C", 16) + "', 0.5, NULL), ('" + pad("D", 16) + "', 1234.5, '789')");
        // Package sizes per item are A 4, B 0 and D 1; C has no row.
        executa("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, AVITM_EMBALAGEM) VALUES "
                "('01', 'MATRIZ  ', '" + pad("A", 16) + "', 4), ('01', 'MATRIZ  ', '" + pad("B", 16) + "', 0), "
                "('01', 'MATRIZ  ', '" + pad("D", 16) + "', 1)");
        const struct {
            const char *empresa, *numero, *emissao, *saida, *flag, *cliente, *transp;
            std::vector<std::pair<const char*, double>> linhas;
        } notas[] = {
            {"01", "0000000001", "20240301", "00000000", "K", "00010", "00001", {{"A", 6}, {"A", 4}, {"B", 7}}},
            {"01", "0000000002", "20240229", "00000000", "K", "00020", "00001", {{"C", 3}, {"D", 2.5}}},
            {"01", "0000000003", "20240302", "20240310", "K", "00010", "00001", {{"A", 1}}},
            {"01", "0000000004", "20240303", "00000000", "K", "00010", "00001", {{"A", 1}}},
            {"01", "0000000005", "20240304", "00000000", "X", "00010", "00001", {{"A", 1}}},
            {"01", "0000000006", "20240305", "00000000", "K", "00010", "00002", {{"A", 1}}},
            {"02", "0000000007", "20240306", "00000000", "K", "00010", "00001", {{"A", 1}}},
        };
        for (const auto& n : notas) {
            executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                   "ANFCD_DATA_EMISSAO, ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_FLAG_NOTA, ANFCD_TIPO_EMPR, "
                                   "ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP) VALUES ('%1', 'MATRIZ  ', "
                                   "'S', '%2', '%3', '%3', '%4', '%5', 'C', '%6', '00', 'T', '%7')")
                        .arg(u(n.empresa), u(n.numero), u(n.emissao), u(n.saida), u(n.flag), u(n.cliente), u(n.transp)));
            // Line numbers restart at 001 for each invoice and are padded to three digits.
            int l = 0;
            // The quantity goes in through a second arg call as a number, after the four strings.
            for (const auto& [item, qtd] : n.linhas)
                executa(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, ANFLN_NUM_NOTA, "
                                       "ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, ANFLN_VALOR_LINHA) VALUES ('%1', "
                                       "'MATRIZ  ', 'S', '%2', '%3', '%4', %5, 1)")
                            .arg(u(n.empresa), u(n.numero), QStringLiteral("%1").arg(++l, 3, 10, QLatin1Char('0')),
                                 pad(u(item), 16))
                            .arg(qtd));
        }
        // A single InfoEnvioNF row for invoice 4 with carrier 1 keeps invoice 4 out of the label
        // query.
        executa("INSERT INTO InfoEnvioNF (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, TIPO_TRANSP, TRANSP) "
                "VALUES ('01', 'MATRIZ  ', 'S', '0000000004', 'T', '00001')");

        core::registraTelas();
        despacho::registraTelas();
        tela = abrePelaPrincipal<frmMovVQEtq>(principal, QStringLiteral("mnuMovVqEtq"));
        ASSERT_NE(tela, nullptr);
    }
    void TearDown() override {
        // The main window goes first, before the base teardown.
        principal.reset();
        TelaTeste::TearDown();
    }

    // Looks a filter box up by object name through the screen's filtro.
    QLineEdit* caixa(const char* nome) const { return tela->filtro(u(nome)); }
    // Carrier 1 confirmed, then the query.
    void consulta() {
        // informa confirms the code, because the query needs a confirmed carrier.
        informa(tela->txtCodigoEmpresa, "1");
        tela->cmdConsultar->click();
    }
    QStringList etiquetas() const { return coluna(tela->grdconsulta, frmMovVQEtq::ColEtiqueta); }

    // A print folder with blanks in its path, named by the print parameters,
    // with the template and a batch that records its argument.
    QString pastaImpressao(bool modelo = true, bool lote = true) {
        // The folder name holds a blank and an accented letter, so both the file writer and the
        // batch must carry such a path whole.
        const QString p = QDir(pasta.path()).filePath(u("impressão de etiquetas"));
        QDir().mkpath(p);
        // Keeps a single parameter row, so each call replaces the folder the screen reads.
        executa("DELETE FROM PARAMVQIMP");
        executa("INSERT INTO PARAMVQIMP VALUES (" + core::literalCaminho(p, 80) + ")");
        if (modelo) {
            QFile f(p + "/MODETIQE.TXT");
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // Writes template lines with four placeholders, each ending in CRLF. The label test
            // builds its expected bytes from these same lines.
            f.write("VOL %TOTALVOLUMES_RO%\r\nNF %NUMERO_NFF%\r\nIT %COD_PRODUTO%|\r\n[%DESCTRANSP%]\r\n");
        }
        if (lote) {
            QFile f(p + "/ORVVQCOPY.BAT");
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The batch writes each argument, followed by '|', to a temporary file and then
            // renames it. This way argumento.txt appears complete, never half-written, for the
            // tests that poll for it.
            f.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/arg.tmp\"\n"
                    "mv \"$(dirname \"$0\")/arg.tmp\" \"$(dirname \"$0\")/argumento.txt\"\n");
            // Makes the file executable for its owner so the screen can run it.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return p;
    }
    // The label files of the folder.
    static QStringList arquivosEtiquetas(const QString& p) {
        // Only files matching ET*.TXT count as label files; the template, the batch and
        // argumento.txt are ignored.
        return QDir(p).entryList({QStringLiteral("ET*.TXT")}, QDir::Files);
    }
    static QByteArray conteudo(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    std::unique_ptr<core::mdiMain> principal;
    frmMovVQEtq* tela = nullptr;
};

TEST_F(TelaEtiquetas, TheCarrierIsConfirmedBeforeAnyAction) {
    // The code box starts as "00000", with both the query and printing off.
    EXPECT_EQ(tela->txtCodigoEmpresa->text(), "00000");
    EXPECT_FALSE(tela->cmdConsultar->isEnabled());
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    // The first box has the focus, but neither hint nor highlight while
    // Consultar is off.
    EXPECT_EQ(QApplication::focusWidget(), caixa("txtEmpresaInicial"));
    EXPECT_EQ(tela->lblComentario->text(), "");
    // Each case confirms a code. 00000 has no record, and an empty code or 1A is refused as
    // invalid, with the focus kept on the box. 2 is accepted with a warning and its name shown,
    // and 1 passes with no message.
    const struct {
        const char* texto;
        const char* mensagem;
        const char* foco;
        const char* nome;
    } casos[] = {
        {"00000", "Transportadora não cadastrada. Verifique e corrija", "txtCódigoEmpresa", ""},
        {"", "Código de Transportadora inválido. Deve ser > 0 e < 99999", "txtCódigoEmpresa", ""},
        {"1A", "Código de Transportadora inválido. Deve ser > 0 e < 99999", "txtCódigoEmpresa", ""},
        {"2", "Atenção, Transportadora Inativa.", "txtInicial", "Lento Fretes"},
        {"1", nullptr, "txtInicial", "Rápido Transportes do Brasil Ltda."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        informa(tela->txtCodigoEmpresa, u(c.texto));
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{u(c.mensagem)} : QStringList{});
        EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == caixa(c.foco); }));
        EXPECT_EQ(tela->lblNomeEmpresa->text().trimmed(), u(c.nome));
        // Consultar turns on when no message came or when a name was shown, so the inactive
        // carrier still enables it.
        EXPECT_EQ(tela->cmdConsultar->isEnabled(), c.mensagem == nullptr || c.nome[0] != '\0');
        EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    }
    // Confirming "1" padded the code to five digits.
    EXPECT_EQ(tela->txtCodigoEmpresa->text(), "00001");

    // A partner of another type, as the partner search may write it, passes the
    // code but not the query.
    tela->cmdConsultar->click();
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    // Any change to the carrier fields switches "&Imprimir" off. The grid keeps its heading and
    // eight rows, nine in all.
    tela->txtTipoEmpresa->setText("C");
    EXPECT_FALSE(tela->cmdImprimir->isEnabled()) << "any change of the carrier";
    EXPECT_EQ(tela->grdconsulta->Rows(), 9) << "the old rows stay";
    // Code 10 exists as a client, so the confirmation passes silently, and only the query rejects
    // its type.
    informa(tela->txtCodigoEmpresa, "10");
    EXPECT_TRUE(mensagens().isEmpty());
    tela->cmdConsultar->click();
    EXPECT_EQ(mensagens(), QStringList{u("Tipo da Empresa inválido, deve ser T-Transportadora ")});
    EXPECT_EQ(QApplication::focusWidget(), tela->txtCodigoEmpresa);
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());

    // Limpar empties the code and takes both actions away.
    tela->cmdLimpar->click();
    // Limpar puts the type back to T and empties the code.
    EXPECT_EQ(tela->txtTipoEmpresa->text(), "T");
    EXPECT_EQ(tela->txtCodigoEmpresa->text(), "");
    EXPECT_FALSE(tela->cmdConsultar->isEnabled());
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    EXPECT_FALSE(tela->grdconsulta->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), caixa("txtEmpresaInicial"));
    EXPECT_EQ(tela->lblComentario->text(), "");
    // With Consultar on, the box shows its hint again.
    informa(tela->txtCodigoEmpresa, "1");
    // Once Consultar is on again, moving the focus to the first box brings its hint back.
    caixa("txtEmpresaInicial")->setFocus();
    EXPECT_EQ(tela->lblComentario->text(), u("Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas."));
}

TEST_F(TelaEtiquetas, OneRowPerPackageNumberedOverTheWholeList) {
    consulta();
    ASSERT_TRUE(tela->grdconsulta->isVisible());
    // Saves a screenshot only when EXPEDICAO_CAPTURAS names a folder.
    if (const QString p = qEnvironmentVariable("EXPEDICAO_CAPTURAS"); !p.isEmpty())
        tela->grab().save(QDir(p).filePath(QStringLiteral("frmMovVQEtq.png")));
    const QString cliente = pad(u("Padaria São João e Confeitaria Ltda."), 55);
    const QStringList l = linhas(*tela->grdconsulta, 1);
    // There are eight rows. Invoice 1's A lines add up to 10, which packages of 4 split into 4, 4
    // and 2. B's 7 with package 0 stays one row, and so does C's 3 with no package row. D's 2.5 in
    // packages of 1 gives 1, 1 and 0.5.
    ASSERT_EQ(l.size(), 8);
    // A row holds, in order: company, unit, invoice, issue date, client type, code and padded
    // name, item, description and trimmed bar code. Then come the weight, the quantity, the label
    // number, the raw date, the weight and package in raw form, and a key.
    EXPECT_EQ(l[0], "01|MATRIZ  |0000000001|01/03/2024|C|00010|" + cliente + "|" + pad("A", 16) +
                        "|Arroz 5 kg|7891000000011|5,250|4,000|000000000001|20240301|5,25|4|01MATRIZ00000000010000000000");
    EXPECT_EQ(l[3], "01|MATRIZ  |0000000001|01/03/2024|C|00010|" + cliente + "|" + pad("B", 16) + u("|Feijão 1 kg||0,000|7,000|") +
                        "000000000004|20240301|0|7|01MATRIZ00000000010000000003");
    EXPECT_EQ(coluna(tela->grdconsulta, frmMovVQEtq::ColQuantidade),
              QStringList({"4,000", "4,000", "2,000", "7,000", "3,000", "1,000", "1,000", "0,500"}));
    // The weight column repeats the item's unit weight on every row without scaling it by
    // quantity. D's weight shows the thousands separator.
    EXPECT_EQ(coluna(tela->grdconsulta, frmMovVQEtq::ColPeso),
              QStringList({"5,250", "5,250", "5,250", "0,000", "0,500", "1.234,500", "1.234,500", "1.234,500"}));
    EXPECT_EQ(etiquetas(), QStringList({"000000000001", "000000000002", "000000000003", "000000000004", "000000000005",
                                        "000000000006", "000000000007", "000000000008"}));
    EXPECT_EQ(tela->totalEtiquetas(), 8);
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), tela->cmdConsultar);
    EXPECT_EQ(tela->grdconsulta->FixedCols(), 4);
    // The description takes up the rest of the grid's width.
    int soma = 0;
    // The column widths in twips add up to the grid's width, times kTwipsPorPixel, minus 400,
    // within one pixel.
    for (int c = 0; c < frmMovVQEtq::NumColunas; ++c)
        soma += tela->grdconsulta->ColWidth(c);
    EXPECT_NEAR(soma, tela->grdconsulta->width() * plat::kTwipsPorPixel - 400, plat::kTwipsPorPixel);

    // The delivery address's UF keeps invoice 1 only; its labels are 1 to 4.
    caixa("txtUFInicial")->setText("SP");
    // Invoice 1's client is in SP and invoice 2's in RJ, so only invoice 1's four rows, labelled 1
    // to 4, remain.
    caixa("txtUFFinal")->setText("SP");
    tela->cmdConsultar->click();
    EXPECT_EQ(coluna(tela->grdconsulta, frmMovVQEtq::ColNota), QStringList(4, "0000000001"));
    EXPECT_EQ(tela->totalEtiquetas(), 4);
    // No address in range: no row, the grid hidden, and still "&Imprimir".
    caixa("txtUFInicial")->setText("AM");
    caixa("txtUFFinal")->setText("AM");
    tela->cmdConsultar->click();
    EXPECT_FALSE(tela->grdconsulta->isVisible());
    // Rows() of 1 is the heading alone.
    EXPECT_EQ(tela->grdconsulta->Rows(), 1);
    EXPECT_EQ(tela->totalEtiquetas(), 0);
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    // No invoice at all: one empty row, "&Imprimir" off.
    caixa("txtUFInicial")->clear();
    caixa("txtUFFinal")->setText("ZZ");
    caixa("txtNFFInicial")->setText("90");
    caixa("txtNFFFinal")->setText("90");
    // The invoice range 90 to 90 matches nothing. Unlike the address case, the grid stays visible
    // with one empty row and printing goes off.
    tela->cmdConsultar->click();
    EXPECT_TRUE(tela->grdconsulta->isVisible());
    EXPECT_EQ(linhas(*tela->grdconsulta, 1), QStringList{QString()});
    EXPECT_FALSE(tela->cmdImprimir->isEnabled());
    // The emission range, from the day of invoice 1.
    caixa("txtNFFInicial")->clear();
    caixa("txtNFFFinal")->setText("9999999999");
    // Six digits fill the date with the year completed, as the stripped text shows. Invoice 2,
    // issued a day earlier, drops out.
    informa(caixa("txtInicial"), "010324");
    tela->cmdConsultar->click();
    EXPECT_EQ(caixa("txtInicial")->text().remove('/'), "01032024");
    EXPECT_EQ(coluna(tela->grdconsulta, frmMovVQEtq::ColNota), QStringList(4, "0000000001"));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(TelaEtiquetas, AFullGridKeepsItsRowsNumbered) {
    // Room for the heading and four labels.
    tela->grdconsulta->setLimiteCelulas(5 * frmMovVQEtq::NumColunas);
    consulta();
    // The overflow message comes once. The rows that fit keep numbers 1 to 4 and stay printable.
    EXPECT_EQ(mensagens(), QStringList{u("Informação selecionada excede a capacidade da consulta, delimite a seleção através "
                                         "dos parâmetros")});
    EXPECT_EQ(etiquetas(), QStringList({"000000000001", "000000000002", "000000000003", "000000000004"}));
    EXPECT_EQ(tela->totalEtiquetas(), 4);
    EXPECT_TRUE(tela->grdconsulta->isVisible());
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
}

TEST_F(TelaEtiquetas, OneToggleSortsEveryColumn) {
    consulta();
    // Reduces each label to its integer, so an order compares as a short comma list.
    const auto ordem = [this] {
        QStringList n;
        for (const QString& e : etiquetas())
            n << QString::number(e.toInt());
        return n.join(',');
    };
    // Each click flips the one toggle: keys ascend while it is off, the text
    // columns descend.
    const struct {
        int coluna;
        const char* ordem;
    } cliques[] = {
        {frmMovVQEtq::ColEmissao, "5,6,7,8,1,2,3,4"},     // oldest first
        {frmMovVQEtq::ColNomeCliente, "5,6,7,8,1,2,3,4"}, // toggle on: ascending
        {frmMovVQEtq::ColEtiqueta, "8,7,6,5,4,3,2,1"},    // toggle off: descending
        {frmMovVQEtq::ColQuantidade, "4,2,1,5,3,7,6,8"},  // toggle on: the largest first
        {frmMovVQEtq::ColEmpresa, "1,2,3,4,5,6,7,8"},     // the invoice and its rows, ascending
        {frmMovVQEtq::ColNomeCliente, "5,6,7,8,1,2,3,4"}, // toggle on: ascending
        {frmMovVQEtq::ColPeso, "4,5,1,2,3,6,7,8"},        // toggle off: the lightest first
    };
    // The clicks run in this order because the toggle carries from one click to the next, and ties
    // keep the previous order. For example, in the quantity click, rows 2 and 1 both hold 4, so 2
    // stays before 1, as it was after the descending label sort.
    for (const auto& c : cliques) {
        cliqueCabecalho(tela->grdconsulta, c.coluna);
        EXPECT_EQ(ordem(), c.ordem) << c.coluna;
    }
}

TEST_F(TelaEtiquetas, TheLabelFileFollowsTheGridAndGoesToTheBatch) {
    const QString p = pastaImpressao();
    consulta();
    // Sorting by issue date puts invoice 2's labels 5 to 8 first, and the file follows that grid
    // order.
    cliqueCabecalho(tela->grdconsulta, frmMovVQEtq::ColEmissao);
    tela->cmdImprimir->click();
    EXPECT_EQ(mensagens(), QStringList{u("Etiquetas geradas para os volumes selecionados.")});
    const QStringList arquivos = arquivosEtiquetas(p);
    ASSERT_EQ(arquivos.size(), 1);
    // Day and month of the server (this machine's), then hour and minute.
    const QRegularExpressionMatch m = QRegularExpression("^ET(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)\\.TXT$").match(arquivos[0]);
    ASSERT_TRUE(m.hasMatch()) << arquivos[0].toStdString();
    // The name is ET followed by two digits each for day, month, hour and minute. Only the day and
    // month are checked, because the minute may have moved on.
    EXPECT_EQ(m.captured(1) + m.captured(2), QDate::currentDate().toString("ddMM"));
    const QString arquivo = p + "/" + arquivos[0];

    QByteArray esperado;
    // The carrier's name is cut to 26 characters inside the brackets and encoded in Windows-1252,
    // because the file is compared byte for byte.
    const QByteArray transp = plat::para1252(u("[Rápido Transportes do Bras]\r\n"));
    // Each label renders the whole template. VOL is the label's own number over the total of 8, NF
    // is the ten-digit invoice, and IT is the item padded to 16.
    for (const auto& [n, nota, item] : {std::tuple{5, "2", "C"}, {6, "2", "D"}, {7, "2", "D"}, {8, "2", "D"}, {1, "1", "A"},
                                        {2, "1", "A"}, {3, "1", "A"}, {4, "1", "B"}})
        esperado += "VOL " + QByteArray::number(n) + "/8\r\nNF 000000000" + nota + "\r\nIT " +
                    QByteArray(item).leftJustified(16, ' ') + "|\r\n" + transp;
    EXPECT_EQ(conteudo(arquivo), esperado);
    // The batch took the file's path, blanks and all, as its one argument.
    ASSERT_TRUE(esperaAte([&] { return QFile::exists(p + "/argumento.txt"); }, 10000));
    // The batch runs on its own, so the test waits up to ten seconds. It got one argument: the
    // full path with its blank, followed by the '|' the batch adds.
    EXPECT_EQ(QString::fromUtf8(conteudo(p + "/argumento.txt")), arquivo + "|");
    EXPECT_TRUE(tela->cmdImprimir->isEnabled());
    EXPECT_TRUE(tela->cmdConsultar->isEnabled());
    EXPECT_TRUE(tela->cmdLimpar->isEnabled());
    // After printing, the focus goes to "&Fim" and its hint shows.
    EXPECT_EQ(QApplication::focusWidget(), tela->cmdFim);
    EXPECT_EQ(tela->lblComentario->text(), "Termina o programa");
}

// Each case breaks one part of the printing setup. A missing parameter row or folder stops the
// print before any file is written. A missing template leaves an empty label file, and a missing
// batch leaves the labels written.
TEST_F(TelaEtiquetas, ThePrintFolderItsTemplateAndItsBatch) {
    consulta();
    const QString orientacao = u("Verifique o arquivo de orientação da impressão.");
    const struct {
        const char* caso;
        std::function<QString()> prepara; // gives the folder
        QString mensagem;
        bool conteudo; // the label file that stays holds the labels
    } casos[] = {
        {"no parameter row", [this] { executa("DELETE FROM PARAMVQIMP"); return QString(); },
         u("Diretório padrão de impressão não foi informado ainda. Verifique e corrija"), false},
        {"no such folder",
         [this] {
             executa("INSERT INTO PARAMVQIMP VALUES (" + core::literalCaminho(pasta.path() + "/nenhuma", 80) + ")");
             return QString();
         },
         u("Diretório de impressão inválido. Verifique e corrija"), false},
        {"no template", [this] { return pastaImpressao(false, true); }, orientacao, false},
        {"no batch", [this] { return pastaImpressao(true, false); }, orientacao, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString p = c.prepara();
        tela->cmdImprimir->click();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        // The first two cases return no folder, so only the folder cases check the file that
        // stays. Those cases then empty the folder for the next one.
        if (!p.isEmpty()) {
            const QStringList a = arquivosEtiquetas(p);
            ASSERT_EQ(a.size(), 1) << "the file written before the failure stays";
            EXPECT_EQ(conteudo(p + "/" + a[0]).isEmpty(), !c.conteudo);
            QFile::remove(p + "/" + a[0]);
            QFile::remove(p + "/MODETIQE.TXT");
            QFile::remove(p + "/ORVVQCOPY.BAT");
        }
        // Every failure leaves all four buttons usable for another try.
        for (QPushButton* b : {tela->cmdImprimir, tela->cmdConsultar, tela->cmdLimpar, tela->cmdFim})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // The batch never ran.
        EXPECT_FALSE(QFile::exists(p + "/argumento.txt"));
    }

    // No row left by the address test: an empty file, and the batch all the
    // same, even without a template.
    const QString p = pastaImpressao(false, true);
    // With no rows, no template is needed: an empty file is written, handed to the batch, and
    // reported as done.
    caixa("txtUFInicial")->setText("AM");
    caixa("txtUFFinal")->setText("AM");
    tela->cmdConsultar->click();
    tela->cmdImprimir->click();
    EXPECT_EQ(mensagens(), QStringList{u("Etiquetas geradas para os volumes selecionados.")});
    const QStringList a = arquivosEtiquetas(p);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(conteudo(p + "/" + a[0]), QByteArray());
    EXPECT_TRUE(esperaAte([&] { return QFile::exists(p + "/argumento.txt"); }, 10000));
}

// A print folder where the label file's name leads to the open database:
// the box names the file, nothing is written or handed to the batch, and the
// screen stays for another try.
TEST_F(TelaEtiquetas, ALabelFileThatIsTheDatabaseIsRefused) {
    // The labels are printed into a folder where every label-file name points at the database
    // file.
    const QString p = pastaImpressao();
    consulta();
    // The file's name holds the minute: every name of today and tomorrow.
    for (const QDate dia : {QDate::currentDate(), QDate::currentDate().addDays(1)})
        for (int minuto = 0; minuto < 24 * 60; ++minuto)
            ASSERT_TRUE(QFile::link(arquivo, p + "/" + despacho::NomeArquivoEtiquetas(dia.day(), dia.month(), QTime(minuto / 60, minuto % 60))));
    // Every name the writer could choose today or tomorrow points at the database file through a
    // link, so the click meets one whatever the minute.
    tela->cmdImprimir->click();
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    // The message starts with the file's full path under the print folder.
    EXPECT_TRUE(m[0].startsWith("O arquivo " + p + "/ET")) << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(u("pertence ao banco de dados em uso"))) << m[0].toStdString();
    for (QPushButton* b : {tela->cmdImprimir, tela->cmdConsultar, tela->cmdLimpar, tela->cmdFim})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(p + "/argumento.txt"));
    // The writer refuses it too, whoever calls it.
    EXPECT_THROW(despacho::GravaArquivoEtiquetas(arquivo, p + "/MODETIQE.TXT", {}, "", 0), plat::Erro);
    // The database is still intact, and another process still reads all seven invoices.
    EXPECT_EQ(valor("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(emOutroProcesso("SELECT COUNT(*) FROM VNDANFCD"), "7");
}

TEST_F(TelaEtiquetas, TheInvoiceLookupAndHostileText) {
    informa(tela->txtCodigoEmpresa, "1");
    // The lookup lists newest first. Invoices 3, 4 and 7 appear even though the label query drops
    // them, 5 and 6 are absent, and 2 comes last as the oldest.
    const Consulta f2 = consultaF2(caixa("txtNFFInicial"));
    EXPECT_EQ(f2.titulo, u("Selecione um Nº de Nota Fiscal"));
    // Newest first, over the company range as typed (no company access here).
    EXPECT_EQ(f2.codigos, QStringList({"0000000007", "0000000004", "0000000003", "0000000001", "0000000002"}));

    const QString hostil = "1' OR '1'='1";
    // The text is cut to each box's maxLength so it fits. The carrier box is left out here and
    // tried on its own below.
    for (QLineEdit* c : tela->findChildren<QLineEdit*>())
        if (c->isVisible() && c != tela->txtCodigoEmpresa)
            c->setText(hostil.left(c->maxLength()));
    // With the ranges full of quoted text, the lookup finds no invoice.
    EXPECT_TRUE(consultaF2(caixa("txtNFFInicial")).codigos.join(QString()).isEmpty());
    informa(tela->txtCodigoEmpresa, hostil);
    EXPECT_EQ(mensagens(), QStringList{u("Código de Transportadora inválido. Deve ser > 0 e < 99999")});
    informa(tela->txtCodigoEmpresa, "1");
    // With the dates cleared, the query and the print run over the remaining quoted filters.
    caixa("txtInicial")->clear();
    caixa("txtFinal")->clear();
    tela->cmdConsultar->click();
    mensagens();
    pastaImpressao();
    tela->cmdImprimir->click();
    mensagens();
    // The counts still match the seed: seven invoices, ten lines (3 + 2 + one each for invoices 3
    // to 7), and four partners.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFCD"), 7);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VNDANFLN"), 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM SUPAEMPR"), 4);
}

} // namespace
