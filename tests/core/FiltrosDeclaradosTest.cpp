// The declared filters on the selection frame: defaults, the filling before
// the checks, each check's message and the box it focuses, the Enter check of
// a date box, the SQL and printed forms, and an F2 statement written for the
// screen's own class.

#include "core/frames/FrameSelecao.h"
#include "core/frames/ParesConsulta.h"
#include "core/servicos/Sql.h"
#include "support/ConsultaF2.h"
#include "support/TelaTeste.h"

#include <QLineEdit>

#include <memory>

using namespace teste;

namespace {

// A selection frame with five declared filter pairs and empty grid methods, whose protected filter
// calls are made public for the tests.
class TelaFiltros : public core::FrameSelecao {
public:
    TelaFiltros() : FrameSelecao(definicao()) {
        core::ParFiltro nota = core::parNotaFiscal("Nota inicial", "Nota final", "Selecione uma Nota");
        // The note pair's F2 statement is replaced by this screen's own sqlNotas.
        nota.sqlConsulta = [](const TelaFiltros& t) { return t.sqlNotas(); };
        // The pairs are placed in the order kEmpresa, kEmissao, kTipo, kTransportadora, kNota,
        // which are the indexes the tests pass to faixaSql, faixaDataSql, resumo and faixa.
        colocaFiltros({core::comLargura(core::parEmpresa(), 600), core::comLargura(core::parEmissao(), 1150),
                       core::parTipoTransportadora(), core::comLargura(core::parTransportadora(), 1000),
                       core::comLargura(nota, 1300)},
                      120, {60, 300, 630, 100, 100});
        cadeiaFiltros();
    }
    enum Par { kEmpresa, kEmissao, kTipo, kTransportadora, kNota };

    // The statement reads the current text of txtEmpresaInicial each time it is called, not when
    // the pair is declared.
    QString sqlNotas() const {
        return QStringLiteral("SELECT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= ") +
               core::literalTexto(caixa("txtEmpresaInicial")->text());
    }
    // Boxes are looked up by object name. Some names hold accented letters, such as
    // txtCódigoEmpresaInicial, hence the UTF-8 conversion.
    QLineEdit* caixa(const char* nome) const { return filtro(QString::fromUtf8(nome)); }
    using FrameSelecao::faixaDataSql;
    using FrameSelecao::faixaSql;
    using FrameSelecao::filtros;
    using FrameSelecao::limpaFiltros;
    using FrameSelecao::ValidaParametros;

protected:
    // Nothing here selects rows, so the grid and selection statements stay empty.
    void MontaGrade(bool) override {}
    QStringList SqlSelecionaLinha(int) override { return {}; }
    QStringList SqlSelecionaTodos() override { return {}; }
    QString MensagemNadaASelecionar() const override { return {}; }
    QStringList SqlCancelaSelecao() override { return {}; }
    QWidget* primeiroFiltro() const override { return caixa("txtEmpresaInicial"); }

private:
    static Definicao definicao() {
        Definicao d;
        d.nome = QStringLiteral("TelaFiltros");
        d.titulo = QStringLiteral("Filtros");
        d.larguraTwips = 9000;
        d.alturaTwips = 4000;
        return d;
    }
};

class FiltrosSelecao : public TelaTeste {
protected:
    void SetUp() override {
        TelaTeste::SetUp();
        // One company, 01, is created, so the F2 list at the end holds just that code.
        empresa("01", "MATRIZ", "Matriz");
        tela = std::make_unique<TelaFiltros>();
        ativaJanela(tela.get());
    }
    void TearDown() override {
        // The screen is destroyed before the base tear-down runs.
        tela.reset();
        TelaTeste::TearDown();
    }
    std::unique_ptr<TelaFiltros> tela;
};

TEST_F(FiltrosSelecao, EachCheckRefusesWithItsMessageAndFocusesItsBox) {
    // In the last empresa case the note pair is typed first, yet the empresa message comes: the
    // checks run in pair order, not typing order. Codes 9 and 2 compare as 00009 and 00002.
    const struct {
        std::vector<std::pair<const char*, const char*>> digitados;
        const char* mensagem; // null: accepted
        const char* foco;
    } casos[] = {
        {{}, nullptr, nullptr},
        {{{"txtEmpresaInicial", "50"}, {"txtEmpresaFinal", "10"}}, "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {{{"txtInicial", "31022024"}}, "Data inválida, formato incorreto", "txtInicial"},
        {{{"txtInicial", "10012024"}, {"txtFinal", "05012024"}}, "Data Final deve ser maior ou igual a data inicial", "txtFinal"},
        // A blank final date sets no bound, whatever the initial holds.
        {{{"txtInicial", "10012024"}}, nullptr, nullptr},
        // "9" and "10" compare as the zero-filled codes they become.
        {{{"txtCódigoEmpresaInicial", "9"}, {"txtCódigoEmpresaFinal", "10"}}, nullptr, nullptr},
        {{{"txtCódigoEmpresaInicial", "9"}, {"txtCódigoEmpresaFinal", "2"}},
         "Código de transportadora inicial deve ser menor ou igual a final.", "txtCódigoEmpresaInicial"},
        {{{"txtNFInicial", "5"}, {"txtNFFinal", "30"}, {"txtEmpresaInicial", "02"}, {"txtEmpresaFinal", "01"}},
         "Empresa inicial deve ser menor ou igual a final.", "txtEmpresaInicial"},
        {{{"txtNFInicial", "50"}, {"txtNFFinal", "30"}}, "Nota Fiscal inicial deve ser menor ou igual a final.", "txtNFInicial"},
    };
    for (const auto& c : casos) {
        // Every case starts from the defaults, since the cases type into different boxes.
        tela->limpaFiltros();
        for (const auto& [nome, texto] : c.digitados)
            tela->caixa(nome)->setText(QString::fromUtf8(texto));
        // Earlier messages are read off and dropped, so only this check's message is compared.
        mensagens();
        const bool aceito = tela->ValidaParametros();
        const std::string caso = c.digitados.empty() ? "defaults" : c.digitados.front().second;
        EXPECT_EQ(aceito, c.mensagem == nullptr) << caso;
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << caso;
        if (c.foco) {
            EXPECT_EQ(tela->focusWidget(), tela->caixa(c.foco)) << caso;
        }
    }
}

TEST_F(FiltrosSelecao, ValidatedPairsAreFilledAndGoIntoSqlAndPrintQuoted) {
    // The check turns the typed quote into a blank, giving '0 '.
    tela->caixa("txtEmpresaInicial")->setText(QStringLiteral("0'"));
    tela->caixa("txtCódigoEmpresaInicial")->setText(QStringLiteral("5"));
    tela->caixa("txtNFFinal")->setText(QStringLiteral("12"));
    tela->caixa("txtInicial")->setText(QStringLiteral("05012024"));
    ASSERT_TRUE(tela->ValidaParametros());
    EXPECT_EQ(tela->caixa("txtEmpresaInicial")->text(), QStringLiteral("0 "));
    // Codes are zero-filled to 5 digits and notes to 10, so 5 becomes 00005 and 12 becomes
    // 0000000012.
    EXPECT_EQ(tela->caixa("txtCódigoEmpresaInicial")->text(), QStringLiteral("00005"));
    EXPECT_EQ(tela->caixa("txtNFFinal")->text(), QStringLiteral("0000000012"));
    // The type pair, never typed into, is filled with T and kept hidden.
    EXPECT_EQ(tela->caixa("txtTipoEmpresaInicial")->text(), QStringLiteral("T"));
    EXPECT_FALSE(tela->caixa("txtTipoEmpresaInicial")->isVisible());

    // Blank bounds take defaults: empresa up to '99', note from '0000000000', and transportadora
    // up to '99999'.
    EXPECT_EQ(tela->faixaSql(QStringLiteral("E"), TelaFiltros::kEmpresa), QStringLiteral("E >= '0 ' AND E <= '99'"));
    EXPECT_EQ(tela->faixaSql(QStringLiteral("N"), TelaFiltros::kNota), QStringLiteral("N >= '0000000000' AND N <= '0000000012'"));
    // The date 05012024, typed day-month-year, is compared as 20240105. With a blank final date
    // only the lower bound is added, led by ' AND '.
    EXPECT_EQ(tela->faixaDataSql(QStringLiteral("D"), TelaFiltros::kEmissao), QStringLiteral(" AND D >= '20240105'"));
    EXPECT_EQ(tela->filtros().resumo(TelaFiltros::kEmissao), QStringLiteral("EMISSÃO A PARTIR DE: 05/01/2024"));
    // The second form drops the day's leading zero.
    EXPECT_EQ(tela->filtros().resumo(TelaFiltros::kEmissao, true), QStringLiteral("EMISSÃO A PARTIR DE: 5/01/2024"));
    EXPECT_EQ(tela->filtros().resumo(TelaFiltros::kTransportadora), QStringLiteral("TRANSPORTADORA DE: 00005 ATÉ 99999"));
    // The values a statement built by hand compares: filled, the dates as stored.
    const auto valores = [&](TelaFiltros::Par par) {
        const core::Faixa f = tela->filtros().faixa(par);
        return QStringList{f.inicial, f.final};
    };
    EXPECT_EQ(valores(TelaFiltros::kTransportadora), (QStringList{"00005", "99999"}));
    // Dates come back as stored, year first, and a blank final date comes back as an empty string.
    EXPECT_EQ(valores(TelaFiltros::kEmissao), (QStringList{"20240105", ""}));
}

TEST_F(FiltrosSelecao, EnterInADateBoxChecksItAndF2AsksTheScreensOwnStatement) {
    // A valid initial date moves the focus to the final box with no message.
    informa(tela->caixa("txtInicial"), QStringLiteral("10012024"));
    EXPECT_TRUE(mensagens().isEmpty());
    esperaAte([&] { return tela->focusWidget() == tela->caixa("txtFinal"); });
    // 09012024 is before 10012024, so Enter gives the range message and the focus stays in the
    // final box.
    informa(tela->caixa("txtFinal"), QStringLiteral("09012024"));
    EXPECT_EQ(mensagens(), QStringList{"Data Final deve ser maior ou igual a data inicial"});
    EXPECT_EQ(tela->focusWidget(), tela->caixa("txtFinal"));

    // F2 on the final note box uses the title and statement declared for the note pair. Its list
    // holds 01, the only company the fixture made.
    const Consulta c = consultaF2(tela->caixa("txtNFFinal"));
    EXPECT_EQ(c.titulo, QStringLiteral("Selecione uma Nota"));
    EXPECT_EQ(c.sql, tela->sqlNotas());
    EXPECT_EQ(c.codigos, QStringList{"01"});
}

} // namespace
