#pragma once
// The freight rows both CT-e reports read, on a real database: carriers with a
// CNPJ, a branch sharing its root, a carrier with a CPF, customers, invoices of
// March and April and their CT-e rows with components.

#include "platform/Grade.h"
#include "support/QtGTest.h"
#include "support/TelaTeste.h"

#include "platform/Pagina.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace teste {

// A 44-character CT-e key ending in `n`.
inline QString chaveFrete(int n) { return QStringLiteral("3524031234567800019557001%1").arg(n, 19, 10, QLatin1Char('0')); }

class FreteRelatorioTeste : public TelaTeste {
protected:
    static QString u(const char* t) { return QString::fromUtf8(t); }

    void SetUp() override {
        TelaTeste::SetUp();
        executa(QStringLiteral("INSERT INTO PERMISSAOVQ (CODIGOEMP, MATRICULA) VALUES ('01', '%1')").arg(pad("ADMIN", 15)));
        parceiro("T", "00007", "RAPIDO", "012345678000195", "");
        parceiro("T", "00008", "JOSE", "", "12345678901");
        parceiro("T", "00010", "RAPIDO FILIAL", "012345678000276", "");
        parceiro("C", "00002", "MERCADO SJ", "011222333000181", "");
        parceiro("C", "00003", "ANA", "", "98765432100");
    }

    void parceiro(const char* tipo, const char* codigo, const char* abrev, const char* cgc, const char* cpf) {
        executa(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                               "AEMPR_CGC, AEMPR_CPF) VALUES ('%1', '%2', '%3', '%3', '01', '%4', '%5')")
                    .arg(QLatin1String(tipo), QLatin1String(codigo), pad(abrev, 20), QLatin1String(cgc), QLatin1String(cpf)));
    }
    void nota(const char* emp, const char* un, int nf, const char* emissao, const char* cliente = "00002") {
        executa(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_DATA_EMISSAO, "
                               "ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_TOT_PRODUT) VALUES ('%1', '%2', 'S', '%3', '%4', 'C', '%5', 100)")
                    .arg(pad(emp, 2), pad(un, 8), numero(nf), QLatin1String(emissao), QLatin1String(cliente)));
    }
    // One CT-e row of an invoice; the nature, observation and attachment as given.
    void cte(int nf, const char* manual, const QString& chave, const char* num, const char* cnpj, const char* nome,
             const char* natureza, const char* valor, const char* data, const char* obs = "", const QString& anexo = QString(),
             const char* emp = "01", const char* un = "MATRIZ") {
        executa(QStringLiteral("INSERT INTO InfoDadosNFCTE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', '%7', '%8', '%9', ")
                    .arg(pad(emp, 2), pad(un, 8), numero(nf), QLatin1String(manual), chave, pad(num, 10), pad(cnpj, 15), pad(nome, 55),
                         pad(natureza, 50)) +
                QStringLiteral("%1, %1, '%2', '%3', '%2', '%4', '%5')")
                    .arg(QLatin1String(valor), QLatin1String(data), pad("IMPORTADOR", 15), pad(obs, 255), pad(anexo, 150)));
    }
    void componente(int nf, const char* manual, const QString& chave, const char* tipo, const char* valor, const char* emp = "01",
                    const char* un = "MATRIZ") {
        executa(QStringLiteral("INSERT INTO InfoDadosDespNFCTE VALUES ('%1', '%2', 'S', '%3', '%4', '%5', '%6', %7)")
                    .arg(pad(emp, 2), pad(un, 8), numero(nf), QLatin1String(manual), chave, pad(tipo, 50), QLatin1String(valor)));
    }
    // `n` invoices of April from `primeira` on, each with a CT-e of its own
    // and one or two components.
    void muitas(int n, int primeira = 20001, int componentes = 1) {
        for (int i = 0; i < n; ++i) {
            nota("01", "MATRIZ", primeira + i, "20240415");
            cte(primeira + i, "N", chaveFrete(primeira + i), "9", "012345678000195", "Rapido Sul", "PRESTACAO DE SERVICO", "10.00",
                "2024-04-16 10:00:00");
            componente(primeira + i, "N", chaveFrete(primeira + i), "FRETE PESO", "10.00");
            if (componentes > 1)
                componente(primeira + i, "N", chaveFrete(primeira + i), "GRIS", "1.00");
        }
    }

    // A printout's pages: each opens with its header, none runs past the page
    // and the totals close the last one. Returns whether they stand alone on it.
    static bool totaisSozinhos(const std::vector<QStringList>& p, int linhasPagina, int linhasTitulo) {
        EXPECT_FALSE(p.empty());
        if (p.empty())
            return false;
        for (const QStringList& pg : p) {
            EXPECT_TRUE(!pg.isEmpty() && pg[0].startsWith(QStringLiteral("VQ -3.9.")));
            EXPECT_LE(int(pg.size()), linhasPagina);
        }
        const QStringList& ultima = p.back();
        EXPECT_TRUE(ultima[ultima.size() - 2].contains(QStringLiteral("TOTAL GERAL:")));
        return ultima.size() == linhasTitulo + 3;
    }

    // The printed pages line by line from the first, empty lines included
    // (the page model keeps only lines with text; tenths of a line after the
    // rules are dropped).
    std::vector<QStringList> paginas() const {
        std::vector<QStringList> r;
        if (impressao.documentos.empty())
            return r;
        for (const plat::Pagina& pg : impressao.documentos.back()->paginas) {
            std::map<int, QString> porLinha;
            for (const plat::TextoPagina& t : pg.textos) {
                QString& l = porLinha[int(std::floor(t.linha + 0.001))];
                const int inicio = std::max(t.coluna, 1) - 1;
                if (l.size() < inicio + t.texto.size())
                    l.append(QString(inicio + t.texto.size() - l.size(), QLatin1Char(' ')));
                l.replace(inicio, t.texto.size(), t.texto);
            }
            QStringList linhas;
            if (!porLinha.empty())
                for (int i = porLinha.begin()->first; i <= porLinha.rbegin()->first; ++i) {
                    QString l = porLinha.count(i) ? porLinha[i] : QString();
                    while (l.endsWith(QLatin1Char(' ')))
                        l.chop(1);
                    linhas << l;
                }
            r.push_back(linhas);
        }
        return r;
    }

    static QString numero(int nf) { return QStringLiteral("%1").arg(nf, 10, 10, QLatin1Char('0')); }

    // A column of the grid below its headings, each cell without blanks around it.
    static QStringList colunaAparada(const plat::Grade& g, int c) {
        QStringList r;
        for (int l = g.FixedRows(); l < g.Rows(); ++l)
            r << g.TextMatrix(l, c).trimmed();
        return r;
    }

    // Each case typed after Limpar, then Consultar: the message shown, where
    // the focus went, and nothing queried.
    struct CasoValidacao {
        std::vector<std::pair<const char*, const char*>> caixas;
        const char* mensagem;
        const char* foco;
    };
    template <typename Tela>
    void validacoes(Tela& t, const std::vector<CasoValidacao>& casos) {
        for (const CasoValidacao& c : casos) {
            SCOPED_TRACE(c.mensagem);
            t.cmdLimpar->click();
            for (const auto& [caixa, valor] : c.caixas)
                digita(t.filtro(QString::fromLatin1(caixa)), QString::fromUtf8(valor));
            t.cmdConsultar->click();
            EXPECT_EQ(mensagens(), QStringList{u(c.mensagem)});
            EXPECT_TRUE(esperaAte([&] { return QApplication::focusWidget() == t.filtro(QString::fromLatin1(c.foco)); }));
            EXPECT_FALSE(t.grdconsulta->isVisible());
        }
        t.cmdLimpar->click();
    }

    // The grid's rows from `de`, each cell without blanks around it.
    static QStringList celulas(const plat::Grade& g, int de) {
        QStringList r;
        for (int l = de; l < g.Rows(); ++l) {
            QStringList c;
            for (int k = 0; k < g.Cols(); ++k)
                c << g.TextMatrix(l, k).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
};

} // namespace teste
