/*
 * Runs the CT-e import over the generated demo database and checks its results. The first test
 * reads the demo's CT-e text with LeitorCTe, using the database lookups, and stores each accepted
 * record with GravaFreteNotas. It then sums the stored freight and expense rows back against each
 * CT-e's total. The second test sends one CT-e through LeCTes while its lookups are made to find
 * nothing. The third checks every demo invoice's access key against its own unit.
 */
#include "core/servicos/BancoDados.h"
#include "core/servicos/Sessao.h"
#include "db/Esquema.h"
#include "freight/Frete.h"
#include "freight/GravaFrete.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace teste;

namespace {

class DemoFrete : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        db::geraDemo(core::gBancoDados());
        // The import writes this padded registration into every row it stores, so it is set before
        // any test stores one.
        core::gMatricula = pad("SEPARADOR", 15);
    }
};

double valorTexto(const QString& t) { return t.toDouble(); }

// The demo's CT-e, all in one text, are read one by one and each is stored
// before the next is read, as the import does: every one is accepted and its
// rows add up to its values.
TEST_F(DemoFrete, EveryDemoCTeIsReadAndStored) {
    db::EscalaCTe escala;
    escala.ctes = 35;
    escala.maxNotas = 10;
    escala.porCentoComplementares = 15;
    escala.porCentoCPF = 15;
    const std::vector<db::CTeDemo> ctes = db::ctesDemo(db::baseCTe(core::gBancoDados()), escala);
    ASSERT_EQ(ctes.size(), 35u);
    int complementares = 0, cpfs = 0, referencias = 0;
    for (const db::CTeDemo& c : ctes) {
        complementares += c.complementada.isEmpty() ? 0 : 1;
        cpfs += c.emitCPF.isEmpty() ? 0 : 1;
        // A complementary CT-e stores one row, for the CT-e it complements; any other CT-e stores
        // one row per invoice it lists. The row count at the end is checked against this sum.
        referencias += c.complementada.isEmpty() ? int(c.notas.size()) : 1;
    }
    EXPECT_GT(complementares, 0);
    EXPECT_GT(cpfs, 0);

    LogMemoria log;
    frete::ConsultaCTeBanco consulta;
    frete::LeitorCTe leitor(db::arquivoCTe(ctes), consulta, log.sink(), kPastaErro);
    frete::RegistroCTe r;
    size_t i = 0;
    while (leitor.proximo(r)) {
        ASSERT_LT(i, ctes.size());
        const db::CTeDemo& c = ctes[i++];
        ASSERT_TRUE(r.aceito()) << r.rejeicao.toStdString();
        EXPECT_EQ(r.chaveCTe, c.chave);
        EXPECT_EQ(r.nomeTransp, c.emitNome);
        EXPECT_TRUE(frete::GravaFreteNotas(r, "/dados/cte/" + c.numero + ".XML", QDateTime::currentDateTime(), log.sink()));
        const double total = valorTexto(c.vTPrest);
        const double freteGravado =
            valor("SELECT SUM(VALOR_FRETE) FROM InfoDadosNFCTE WHERE CHAVE_CTE = '" + c.chave + "'").toDouble();
        const double despesas = valor("SELECT SUM(VALOR_DESPESA) FROM InfoDadosDespNFCTE WHERE CHAVE_CTE = '" + c.chave + "'").toDouble();
        // Each share is rounded on its own: a cent per invoice at most.
        const double tolerancia = 0.0051 * double(r.referencias.size()) * double(r.componentes.size() + 1);
        EXPECT_NEAR(freteGravado, total, tolerancia) << c.chave.toStdString();
        EXPECT_NEAR(despesas, total, tolerancia) << c.chave.toStdString();
    }
    EXPECT_EQ(i, ctes.size());
    EXPECT_TRUE(log.linhas.isEmpty()) << log.linhas.join('\n').toStdString();
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM InfoDadosNFCTE"), referencias);
}

TEST_F(DemoFrete, LookupsThatFindNothingRejectTheCTe) {
    const db::BaseCTe base = db::baseCTe(core::gBancoDados());
    ASSERT_FALSE(base.notas.empty());
    db::CTeDemo c = cteBase();
    // The sender's CNPJ becomes that of the unit owning the first demo invoice. The taker lookup
    // then finds that unit, and the invoice lookup finds the invoice.
    c.remCNPJ = base.unidades[size_t(base.notas[0].unidade)].cnpj;
    c.notas = {base.notas[0].chave};
    frete::ConsultaCTeBanco consulta;
    const auto le = [&](const db::CTeDemo& cte) {
        LogMemoria log;
        const auto lidos = frete::LeCTes(db::arquivoCTe({cte}), consulta, log.sink(), kPastaErro);
        EXPECT_EQ(lidos.size(), 1u);
        // An empty record when nothing was read keeps the later checks failing rather than
        // indexing an empty list.
        return lidos.empty() ? frete::RegistroCTe() : lidos[0];
    };

    const frete::RegistroCTe achado = le(c);
    EXPECT_TRUE(achado.aceito()) << achado.rejeicao.toStdString();
    EXPECT_EQ(achado.referencias[0].chave, base.notas[0].chave);
    EXPECT_FALSE(achado.notaPrincipal().isEmpty());
    EXPECT_GT(achado.referencias[0].valor, 0);

    db::CTeDemo hostil = c;
    // A CNPJ with quotes is matched as plain text and finds no unit. The rejection quotes it back,
    // followed by the error folder the file is copied to.
    hostil.remCNPJ = "1' OR '1'='1";
    EXPECT_EQ(le(hostil).rejeicao, "CNPJ para Empresa\\Unidade inválida: 1' OR '1'='1    - Copiado para " + kPastaErro);

    // A database error is shown and counts as "not found".
    executa("DROP TABLE VNDANFCD");
    // With the invoice table gone the lookup fails, so the record is rejected with the not-found
    // text, and the error shows in exactly one dialog.
    const frete::RegistroCTe semTabela = le(c);
    EXPECT_TRUE(semTabela.rejeicao.startsWith("Erro:Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NF-e: "));
    EXPECT_EQ(dialogos.mensagens.size(), 1u);
}

TEST_F(DemoFrete, DemoInvoicesHaveValidKeysOfTheirUnit) {
    EXPECT_GE(conta("SELECT COUNT(*) FROM VNDANFCD WHERE ANFCD_TIPO_NOTA = 'S'"), 200);
    plat::Recordset rs = core::gBancoDados().openRecordset(
        "SELECT n.ANFCD_CHAVE_NFE, n.ANFCD_NUM_NOTA, n.ANFCD_DATA_EMISSAO, p.AEMPR_CGC FROM VNDANFCD n, VIEWEMPUNIDS v, SUPAEMPR p "
        "WHERE v.EMPRESA = n.ANFCD_EMPRESA AND v.UNIDADE = n.ANFCD_UNIDADE AND p.AEMPR_TIPO = v.TIPOEMPRESA "
        "AND p.AEMPR_CODIGO = v.CODIGOEMPRESA");
    int notas = 0;
    for (; !rs.eof(); rs.moveNext(), ++notas) {
        const QString chave = rs.text("ANFCD_CHAVE_NFE");
        ASSERT_EQ(chave.size(), 44);
        // Mod-11 check digit, weights 2 to 9 from the right.
        int soma = 0;
        // Weights run 2 to 9 and then restart at 2, moving left from position 42. A sum of 101
        // leaves 101 % 11 = 2, so the digit must be 9; a remainder of 0 or 1 gives 0.
        for (int k = 42, peso = 2; k >= 0; --k, peso = peso == 9 ? 2 : peso + 1)
            soma += chave[k].digitValue() * peso;
        EXPECT_EQ(chave[43].digitValue(), soma % 11 < 2 ? 0 : 11 - soma % 11) << chave.toStdString();
        // The CNPJ sits at positions 6 to 19 of the key. The company's CGC is compared by its last
        // 14 characters, since it may be stored wider, as 012345678000195 is.
        EXPECT_EQ(chave.mid(6, 14), rs.text("AEMPR_CGC").right(14));
        EXPECT_EQ(chave.mid(20, 2), "55");
        EXPECT_EQ(chave.mid(25, 9).toInt(), rs.text("ANFCD_NUM_NOTA").toInt());
        // An emission date such as 20240310 gives 2403 from its third character on, matching the
        // key's year-and-month field.
        EXPECT_EQ(chave.mid(2, 4), rs.text("ANFCD_DATA_EMISSAO").mid(2, 4));
    }
    // Equal counts mean the join left no invoice out: each one had its unit and company.
    EXPECT_EQ(notas, conta("SELECT COUNT(*) FROM VNDANFCD"));
}

} // namespace
