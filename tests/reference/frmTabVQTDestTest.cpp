/*
 * Drives frmTabVQTDest, the carrier destination screen over TranspDestVQ, and its range child
 * frmTabVQTDestC through the TelaTeste fixture. SetUp seeds an active status, two carriers, two
 * UFs and six municipalities, so each key box has rows to check against: carrier, origin UF and
 * municipality, then destination UF and municipality. The tests fill the key boxes in that order
 * because each box passes the focus on only when its value passes. They then check writes, steps
 * that cross carriers, the merged grid and the child screen that adds or deletes a range of
 * destinations for one origin. destinos and acoes reduce the table and the buttons to strings.
 */
#include "reference/frmTabVQTDest.h"
#include "platform/Grade.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using referencia::frmTabVQTDest;
using referencia::frmTabVQTDestC;
using namespace teste;

namespace {

class DestTest : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // Status "01" is the one both carriers below are given.
        executa("INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N')");
        for (const auto& [codigo, nome] : {std::pair{"00007", "Expresso Sete Ltda."}, {"00009", "Aviação Nove"}})
            executa(QString("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS) VALUES ('T', '%1', '%2', '01')")
                        .arg(codigo, pad(QString::fromUtf8(nome), 55)));
        executa("INSERT INTO GRLAUFED VALUES ('SP', 'São Paulo', 'São Paulo'), ('RJ', 'R. de Janeiro', 'Rio de Janeiro')");
        // Each municipality is stored twice, padded to 30 as the municipality boxes show it and
        // plain. NITEROI exists only under RJ, and ÁGUAS DE LINDÓIA brings an accented name.
        for (const auto& [uf, municipio] : {std::pair{"SP", "SAO PAULO"}, {"SP", "CAMPINAS"}, {"SP", "SANTOS"}, {"SP", "ÁGUAS DE LINDÓIA"},
                                            {"RJ", "RIO DE JANEIRO"}, {"RJ", "NITEROI"}})
            executa(QString("INSERT INTO GRLAMUNI VALUES ('%1', '%2', '%3')").arg(uf, pad(QString::fromUtf8(municipio), 30), QString::fromUtf8(municipio)));
    }
    // Inserts a type "T" row with municipalities padded to 30, the observation padded to 80, user
    // ADMIN and a fixed date.
    void destino(const char* transp, const char* ufo, const char* muo, const char* ufd, const char* mud, const char* obs = "") {
        executa(QString("INSERT INTO TranspDestVQ VALUES ('T', '%1', '%2', '%3', '%4', '%5', '%6', 'ADMIN', '2026-01-10 00:00:00')")
                    .arg(transp, ufo, pad(QString::fromUtf8(muo), 30), ufd, pad(QString::fromUtf8(mud), 30), pad(QString::fromUtf8(obs), 80)));
    }
    // Each row: "00007 SP/SANTOS>RJ/RIO DE JANEIRO".
    QString destinos() {
        // Trims the padded columns and sorts the lines, so the result does not depend on insert
        // order.
        return valor("SELECT group_concat(l, ';') FROM (SELECT TRANSP || ' ' || RTRIM(UF_ORI) || '/' || RTRIM(CIDADE_ORI) || '>' || "
                     "RTRIM(UF_DEST) || '/' || RTRIM(CIDADE_DEST) AS l FROM TranspDestVQ ORDER BY 1)");
    }
    // Copia is the fourth letter; the tests expect "C" only while a stored key is loaded.
    static QString acoes(const frmTabVQTDest& t) {
        return QString("%1%2%3%4").arg(t.cmdIncluir->isEnabled() ? "I" : "-", t.cmdAlterar->isEnabled() ? "A" : "-",
                                       t.cmdExcluir->isEnabled() ? "E" : "-", t.cmdCopia->isEnabled() ? "C" : "-");
    }
    static bool vermelho(const QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    // Formats the merged area holding a cell as "row,col rowsxcols", so "2,0 4x1" is a block that
    // starts at row 2, column 0, four rows tall and one column wide.
    static QString area(const plat::Grade& g, int l, int c) {
        const plat::Grade::Area a = g.areaMesclada(l, c);
        return QString("%1,%2 %3x%4").arg(a.linha).arg(a.coluna).arg(a.linhas).arg(a.colunas);
    }
};

// Fills the key boxes one by one, checking for each entry the message, the padded text and where
// the focus goes.
TEST_F(DestTest, EachKeyBoxChecksAndPassesTheFocusOnlyWhenItPasses) {
    frmTabVQTDest t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    ASSERT_TRUE(t.txtUFOrigem->hasFocus());
    const QString ufInexistente = "Código de Unidade de Federação não cadastrado, verifique e corrija";
    const QString municipioInexistente = "Descrição Abreviada do Município não cadastrado, verifique e corrija";
    // A UF is padded to 2 and keeps a leading space, so " S" fails the lookup like "S". NITEROI
    // fails under SP. A quote in a municipality becomes a space, so "NITER'OI" shows as "NITER OI"
    // and is not found.
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        QString mensagem;
        const char* caixaDepois;
        QLineEdit* foco;
    } passos[] = {
        {t.txtUFOrigem, " ", referencia::kMsgUFBranco, nullptr, t.txtUFOrigem},
        {t.txtUFOrigem, "S", ufInexistente, "S ", t.txtUFOrigem},
        {t.txtUFOrigem, " S", ufInexistente, " S", t.txtUFOrigem},
        {t.txtUFOrigem, "SP", "", "SP", t.txtMunicipioOrigem},
        {t.txtMunicipioOrigem, "", referencia::kMsgMunicipioBranco, nullptr, t.txtMunicipioOrigem},
        {t.txtMunicipioOrigem, "NITEROI", municipioInexistente, nullptr, t.txtMunicipioOrigem}, // not in SP
        {t.txtMunicipioOrigem, "ÁGUAS DE LINDÓIA", "", nullptr, t.txtUFDestino},
        {t.txtUFDestino, "RJ", "", "RJ", t.txtMunicipioDestino},
        {t.txtMunicipioDestino, "NITER'OI", municipioInexistente, "NITER OI", t.txtMunicipioDestino},
        {t.txtMunicipioDestino, "NITEROI", "", nullptr, t.txtObservacao},
    };
    for (const auto& p : passos) {
        dialogos.limpa();
        informa(p.caixa, QString::fromUtf8(p.digitado));
        EXPECT_EQ(dialogos.textos(), p.mensagem.isEmpty() ? QStringList() : QStringList({p.mensagem})) << p.digitado;
        // Only steps with caixaDepois check the text, padded to 30 for the destination
        // municipality and to 2 for the UF boxes.
        if (p.caixaDepois) {
            EXPECT_EQ(p.caixa->text(), QString::fromUtf8(p.caixaDepois).leftJustified(p.caixa == t.txtMunicipioDestino ? 30 : 2, ' '))
                << p.digitado;
        }
        EXPECT_TRUE(p.foco->hasFocus()) << p.digitado;
    }
    EXPECT_EQ(t.txtMunicipioOrigem->text(), pad("ÁGUAS DE LINDÓIA", 30));
    EXPECT_EQ(acoes(t), "I---") << "a carrier with no such pair: no range screen yet";
    // Once the whole key has passed, all four key labels are red.
    for (const QLabel* l : {t.lblUFOrigem, t.lblMunicipioOrigem, t.lblUFDestino, t.lblMunicipioDestino})
        EXPECT_TRUE(vermelho(l)) << l->objectName().toStdString();

    // A key box's focus takes the buttons away and returns its label and the later ones.
    t.txtMunicipioOrigem->setFocus();
    EXPECT_EQ(acoes(t), "----");
    EXPECT_TRUE(vermelho(t.lblUFOrigem));
    for (const QLabel* l : {t.lblMunicipioOrigem, t.lblUFDestino, t.lblMunicipioDestino})
        EXPECT_FALSE(vermelho(l)) << l->objectName().toStdString();

    // The municipality lists take the UF box as typed, quoted.
    t.txtUFDestino->setText("R'");
    // The UF box gets "R'" without Enter. The lookup's SQL shows the quote turned into a space,
    // and no municipality matches "R ".
    const Consulta f2 = consultaF2(t.txtMunicipioDestino);
    EXPECT_EQ(f2.titulo, "Selecione um Município");
    EXPECT_TRUE(f2.sql.contains("UNIDADE_FEDERACAO  = 'R '")) << f2.sql.toStdString();
    EXPECT_TRUE(f2.codigos.join("").isEmpty()) << f2.codigos.join("|").toStdString();
}

TEST_F(DestTest, AddChangeDeleteAndStepsAcrossCarriers) {
    // A row for carrier 00009 gives the steps a second carrier to cross into.
    destino("00009", "RJ", "NITEROI", "SP", "SANTOS", "da nove");
    frmTabVQTDest t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    informa(t.txtUFOrigem, "SP");
    informa(t.txtMunicipioOrigem, "SANTOS");
    informa(t.txtUFDestino, "RJ");
    informa(t.txtMunicipioDestino, "RIO DE JANEIRO");
    digita(t.txtObservacao, "D'água");
    // Incluir stores the row with the apostrophe as a space, arms Alterar, Excluir and Copia and
    // leaves the focus on the observation.
    t.cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(destinos(), "00007 SP/SANTOS>RJ/RIO DE JANEIRO;00009 RJ/NITEROI>SP/SANTOS");
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspDestVQ WHERE TRANSP = '00007'"), pad("D água", 80));
    EXPECT_EQ(acoes(t), "-AEC");
    EXPECT_TRUE(t.txtObservacao->hasFocus());
    digita(t.txtObservacao, "outra");
    t.cmdAlterar->click();
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspDestVQ WHERE TRANSP = '00007'"), pad("outra", 80));

    // Steps run over the whole key, from one carrier to the next, and wrap.
    const struct {
        // The key order starts with the carrier. From 00007, Próximo reaches 00009 and then wraps
        // to 00007, and Anterior wraps back to 00009. Each step loads that carrier's name and its
        // one row.
        bool anterior;
        const char* transp;
        const char* nome;
        const char* cidade;
    } passos[] = {{false, "00009", "Aviação Nove", "SANTOS"}, {false, "00007", "Expresso Sete Ltda.", "RIO DE JANEIRO"},
                  {true, "00009", "Aviação Nove", "SANTOS"}};
    for (const auto& p : passos) {
        (p.anterior ? t.cmdAnterior : t.cmdProximo)->click();
        EXPECT_EQ(t.txtCodigoEmpresa->text(), p.transp);
        EXPECT_EQ(t.lblNomeEmpresa->text(), QString::fromUtf8(p.nome));
        EXPECT_EQ(t.txtMunicipioDestino->text(), pad(p.cidade, 30));
        EXPECT_EQ(acoes(t), "-AEC");
        EXPECT_EQ(t.grdconsulta->Rows(), 3) << "the loaded carrier's one row under the two headings";
    }
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();

    // Excluir removes 00009's row. With no row left for that key only Incluir stays armed, and the
    // observation box keeps the deleted "da nove", trimmed.
    t.cmdExcluir->click();
    EXPECT_EQ(destinos(), "00007 SP/SANTOS>RJ/RIO DE JANEIRO");
    EXPECT_EQ(acoes(t), "I---");
    EXPECT_EQ(t.txtObservacao->text(), "da nove");
}

TEST_F(DestTest, TheGridMergesHeadingsAndRunsOnlyWhereTheColumnsToTheLeftMerge) {
    destino("00007", "SP", "SANTOS", "SP", "SAO PAULO", "d");
    destino("00007", "SP", "CAMPINAS", "RJ", "RIO DE JANEIRO", "b");
    destino("00007", "SP", "SANTOS", "RJ", "RIO DE JANEIRO", "c");
    destino("00007", "SP", "CAMPINAS", "RJ", "NITEROI", "a");
    frmTabVQTDest t;
    ASSERT_TRUE(ativaJanela(&t));
    // Four rows for carrier 00007 fill the grid under two heading rows.
    informa(t.txtCodigoEmpresa, "7");
    t.txtCodigoEmpresa->setFocus();
    const plat::Grade& g = *t.grdconsulta;
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(linhas(g, 0).mid(0, 2), QStringList({"Origem|Origem|Destino|Destino", "UF|Municipio|UF|Municipio|Observação|Ult. Atual."}));
    // Heading row 0 merges the two Origem cells at column 0 and the two Destino cells at column 2.
    EXPECT_EQ(area(g, 0, 1), "0,0 1x2");
    EXPECT_EQ(area(g, 0, 3), "0,2 1x2");
    EXPECT_EQ(area(g, 1, 1), "1,1 1x1") << "the second heading row does not merge";
    // Rows 2-5: CAMPINAS>NITEROI, CAMPINAS>RIO, SANTOS>RIO, SANTOS>SAO PAULO.
    EXPECT_EQ(coluna(&g, 4).join("|").remove(' '), "a|b|c|d");
    // Equal values merge only within a run that the columns to their left also share. SP spans all
    // four rows, and CAMPINAS and SANTOS span two each. RJ in rows 2-3 merges under CAMPINAS, but
    // the RJ in row 4 sits under SANTOS and stands alone. The observation in row 2 stands alone
    // too.
    const struct {
        int linha, coluna;
        const char* area;
    } antes[] = {{5, 0, "2,0 4x1"}, {3, 1, "2,1 2x1"}, {4, 1, "4,1 2x1"}, {3, 2, "2,2 2x1"},
                 {4, 2, "4,2 1x1"}, // RJ below RJ, but under another origin
                 {4, 3, "4,3 1x1"}, // RIO below RIO, likewise
                 {2, 4, "2,4 1x1"}};
    for (const auto& a : antes)
        EXPECT_EQ(area(g, a.linha, a.coluna), a.area) << a.linha << "," << a.coluna;

    // After a sort the runs are worked out again.
    cliqueCabecalho(t.grdconsulta, 3);
    // Sorting by destination municipality gives d, b, c, a (SAO PAULO, RIO, RIO, NITEROI). The
    // origins now interleave, so CAMPINAS in row 3 has no equal neighbour.
    EXPECT_EQ(coluna(&g, 4).join("|").remove(' '), "d|b|c|a");
    EXPECT_EQ(area(g, 2, 0), "2,0 4x1");
    EXPECT_EQ(area(g, 3, 1), "3,1 1x1");
    EXPECT_EQ(area(g, 4, 2), "4,2 1x1") << "equal destinations under two origins stay apart";

    // A double-click loads the row it is on.
    duploClique(t.grdconsulta, 5, 4);
    EXPECT_EQ(t.txtMunicipioOrigem->text(), pad("CAMPINAS", 30));
    EXPECT_EQ(t.txtMunicipioDestino->text(), pad("NITEROI", 30));
    EXPECT_EQ(t.txtObservacao->text(), "a");
    EXPECT_EQ(acoes(t), "-AEC");
}

TEST_F(DestTest, TheRangeScreenWorksOnOneOriginOfOneCarrier) {
    destino("00007", "SP", "SANTOS", "SP", "CAMPINAS", "já estava");
    destino("00007", "RJ", "NITEROI", "SP", "SANTOS", "outra origem");
    destino("00009", "SP", "SANTOS", "SP", "SANTOS", "outra transportadora");
    frmTabVQTDest t;
    ASSERT_TRUE(ativaJanela(&t));
    informa(t.txtCodigoEmpresa, "7");
    informa(t.txtUFOrigem, "SP");
    informa(t.txtMunicipioOrigem, "SANTOS");
    informa(t.txtUFDestino, "SP");
    informa(t.txtMunicipioDestino, "CAMPINAS");
    ASSERT_EQ(acoes(t), "-AEC");
    // AbreTelaFilha returns the child screen; the QPointer becomes null once the child is
    // destroyed, which the wait after Fim relies on.
    QPointer<frmTabVQTDestC> c = static_cast<frmTabVQTDestC*>(t.AbreTelaFilha());
    ASSERT_TRUE(ativaJanela(c));
    EXPECT_TRUE(c->txtUFOrigem->hasFocus());
    // The final destination municipality starts as thirty "Z", the default upper bound.
    EXPECT_EQ(c->txtMunicipioDestinoFin->text(), QString(30, 'Z'));

    // An unknown origin stops Incluir.
    informa(c->txtUFOrigem, "SP");
    // The origin municipality is set without Enter, so only Incluir's check finds that NITEROI is
    // not in SP; the focus ends on Fim.
    c->txtMunicipioOrigem->setText("NITEROI");
    dialogos.limpa();
    c->cmdIncluir->click();
    EXPECT_EQ(dialogos.textos(), QStringList({"Descrição Abreviada do Município não cadastrado, verifique e corrija"}));
    EXPECT_TRUE(c->cmdFim->hasFocus());

    // Entered with Enter, SANTOS passes and the focus moves to the initial destination UF.
    informa(c->txtMunicipioOrigem, "SANTOS");
    EXPECT_TRUE(c->txtUFDestinoIni->hasFocus());
    const struct {
        const char* ufIni;
        const char* munIni;
        const char* ufFin;
        const char* munFin;
        QString mensagem;
    } recusas[] = {
        {"SP", "", "RJ", "", "UF destino inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"SP", "SANTOS", "SP", "CAMPINAS", "UF/Municipio destino inicial deverá ser menor ou igual a final. Verifique e corrija."},
    };
    // Both ranges are refused before any write and leave Incluir enabled: the first by UF order
    // (SP above RJ), the second by municipality within equal UFs (SANTOS above CAMPINAS).
    for (const auto& r : recusas) {
        dialogos.limpa();
        c->txtUFDestinoIni->setText(r.ufIni);
        c->txtMunicipioDestinoIni->setText(r.munIni);
        c->txtUFDestinoFin->setText(r.ufFin);
        c->txtMunicipioDestinoFin->setText(r.munFin);
        c->cmdIncluir->click();
        EXPECT_EQ(dialogos.textos(), QStringList({r.mensagem}));
        EXPECT_TRUE(c->cmdIncluir->isEnabled());
    }

    // Every municipality of SP the carrier lacks from this origin; a name
    // sorting above thirty "Z" stays outside the default final.
    c->txtUFDestinoIni->setText("SP");
    c->txtMunicipioDestinoIni->clear();
    c->txtUFDestinoFin->setText("SP");
    c->txtMunicipioDestinoFin->setText(QString(30, 'Z'));
    dialogos.limpa();
    // From SP/SANTOS the carrier had only CAMPINAS in SP, so Incluir adds SANTOS and SAO PAULO
    // without duplicating CAMPINAS. The RJ/NITEROI origin and carrier 00009 are left alone. ÁGUAS
    // DE LINDÓIA sorts above thirty "Z" in byte order and is not added. New rows get an
    // observation of 80 spaces.
    c->cmdIncluir->click();
    EXPECT_TRUE(dialogos.mensagens.empty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(destinos(), "00007 RJ/NITEROI>SP/SANTOS;00007 SP/SANTOS>SP/CAMPINAS;00007 SP/SANTOS>SP/SANTOS;"
                          "00007 SP/SANTOS>SP/SAO PAULO;00009 SP/SANTOS>SP/SANTOS");
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM TranspDestVQ WHERE TRANSP = '00007' AND CIDADE_DEST = 'SAO PAULO'"), QString(80, ' '));

    // Excluir over every destination: only this carrier's rows from this origin.
    c->txtUFDestinoIni->clear();
    c->txtUFDestinoFin->setText("ZZ");
    dialogos.limpa();
    dialogos.responde(plat::vbYes);
    // An empty initial UF and "ZZ" as the final UF cover every destination. The confirmation
    // counts the three rows of 00007 from SP/SANTOS, and the Yes set through responde lets the
    // delete run.
    c->cmdExcluir->click();
    EXPECT_EQ(dialogos.textos().value(0),
              "Existem 3 registros para os parâmetros informados.\n\rDeseja prosseguir com a exclusão?");
    EXPECT_EQ(destinos(), "00007 RJ/NITEROI>SP/SANTOS;00009 SP/SANTOS>SP/SANTOS");
    c->cmdFim->click();
    // Waits first until the child is destroyed, then until the parent grid shows the two headings
    // plus the one row 00007 still has.
    EXPECT_TRUE(esperaAte([&] { return !c; }));
    EXPECT_TRUE(esperaAte([&] { return t.grdconsulta->Rows() == 3; }));
}

} // namespace
