// The demo's outgoing invoices and the CT-e texts of their freight. Texts are
// generated from a fixed seed, so the same base always gives the same files.

#include "db/demo/CTe.h"

#include "core/servicos/Texto.h"
#include "db/demo/Cadastros.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QHash>

#include <algorithm>

namespace db {

namespace {

// Converts a UTF-8 literal, so accented demo names survive into QString.
QString u(const char* t) { return QString::fromUtf8(t); }

// splitmix64: the same sequence on every machine and library.
class Sorteio {
public:
    // The whole state is this one word. The same seed always yields the same sequence, and so the
    // same demo texts.
    explicit Sorteio(std::uint64_t semente) : s_(semente) {}
    std::uint64_t proximo() {
        // Each call advances the state by a fixed step, with 64-bit wrap-around, and then mixes
        // it. The result depends only on the seed and the number of earlier calls.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included, and ate must be at least de. For example, faixa(1, 100) chooses
    // among 100 values by taking the mixed word modulo 100.
    int faixa(int de, int ate) { return de + int(proximo() % std::uint64_t(ate - de + 1)); }
    // chance(30) is true when the draw lands in 1 to 30, which is 30 of the 100 values.
    bool chance(int porCento) { return faixa(1, 100) <= porCento; }
    // Every digit takes its own draw, so digitos(9) consumes nine values of the sequence.
    QString digitos(int n) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += QChar(u'0' + faixa(0, 9));
        return t;
    }

private:
    std::uint64_t s_;
};

// The ampersand is escaped first so that the entities added next are not escaped again. Only
// element text goes through here.
QString xml(const QString& t) {
    QString r = t;
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    r.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return r;
}

QString tag(const char* nome, const QString& valor) {
    const QString n = QString::fromLatin1(nome);
    return QLatin1Char('<') + n + QLatin1Char('>') + xml(valor) + QStringLiteral("</") + n + QLatin1Char('>');
}

// Always appends a fixed -03:00 offset, whatever zone dh carries.
QString momento(const QDateTime& dh) { return dh.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00"); }

// A non-empty CNPJ wins. Otherwise a CPF tag is written even when cpf is empty.
QString documento(const QString& cnpj, const QString& cpf) { return cnpj.isEmpty() ? tag("CPF", cpf) : tag("CNPJ", cnpj); }

// Every party gets the same fixed street address; only the enclosing tag name changes.
QString endereco(const char* bloco) {
    return QLatin1Char('<') + QString::fromLatin1(bloco) + QLatin1Char('>') + tag("xLgr", u("Rua Doutor Almeida Lima")) + tag("nro", u("1200")) +
           tag("xBairro", u("Mooca")) + tag("cMun", u("3550308")) + tag("xMun", u("SAO PAULO")) + tag("CEP", u("03164000")) +
           tag("UF", u("SP")) + QStringLiteral("</") + QString::fromLatin1(bloco) + QLatin1Char('>');
}

// A base64-looking text of a given size, for digests and signatures.
QString base64(std::uint64_t semente, int n) {
    // The 64 characters are indexed by faixa(0, 63). Because the text depends only on the seed,
    // xmlCTe's DigestValue and digVal, both drawn with the same seed, come out identical.
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Sorteio s(semente);
    QString t;
    for (int i = 0; i < n; ++i)
        t += QLatin1Char(alfabeto[s.faixa(0, 63)]);
    return t + QLatin1Char('=');
}

// Takes a non-negative amount in cents: 12345 gives "123.45" and 5 gives "0.05".
QString centavos(long long c) { return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); }

QString semAcentos(QString t) { return core::RemoveAcentos(t); }

} // namespace

// Builds the 43 digits of the key: state 2, year and month 4, CNPJ 14, model 2, series 3, number
// 9, a constant 1, and code 8. A CPF is left-padded with zeros to 14, and a longer document keeps
// its last 14.
QString chaveAcesso(int uf, const QDate& data, const QString& cnpj14, int modelo, int serie, int numero, int codigo) {
    const QString base = QStringLiteral("%1%2%3%4%5%6%7%8")
                             .arg(uf, 2, 10, QLatin1Char('0'))
                             .arg(data.toString(QStringLiteral("yyMM")))
                             .arg(cnpj14.rightJustified(14, QLatin1Char('0')).right(14))
                             .arg(modelo, 2, 10, QLatin1Char('0'))
                             .arg(serie, 3, 10, QLatin1Char('0'))
                             .arg(numero, 9, 10, QLatin1Char('0'))
                             .arg(1)
                             .arg(codigo, 8, 10, QLatin1Char('0'));
    // Weights run 2, 3 up to 9 from the rightmost digit, then start again at 2.
    int soma = 0, peso = 2;
    for (int i = int(base.size()) - 1; i >= 0; --i) {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 gives check digit 0. A sum of 105 leaves 105 % 11 = 6, so the check
    // digit is 5.
    const int resto = soma % 11;
    return base + QString::number(resto < 2 ? 0 : 11 - resto);
}

QString xmlCTe(const CTeDemo& c) {
    const bool complementar = !c.complementada.isEmpty();
    // The slices follow the key's layout. Position 35 starts the eight-digit code, the first two
    // characters are the state, and the last one is the check digit.
    QString ide = tag("cUF", c.chave.left(2)) + tag("cCT", c.chave.mid(35, 8)) + tag("CFOP", u("5353")) + tag("natOp", c.natOp) +
                  tag("mod", u("57")) + tag("serie", u("1")) + tag("nCT", c.numero) + tag("dhEmi", momento(c.emissao)) +
                  tag("tpImp", u("1")) + tag("tpEmis", u("1")) + tag("cDV", c.chave.right(1)) + tag("tpAmb", u("1")) +
                  tag("tpCTe", complementar ? u("1") : u("0")) + tag("procEmi", u("0")) + tag("verProc", u("TMS 4.2")) +
                  tag("cMunEnv", u("3550308")) + tag("xMunEnv", u("SAO PAULO")) + tag("UFEnv", u("SP")) + tag("modal", u("01")) +
                  tag("tpServ", u("0")) + tag("indIEToma", u("1"));
    // Decides whether the taker of the service is the sender written out in toma4 or a code in
    // toma3.
    if (c.tomadorEmToma4)
        ide += QStringLiteral("<toma4>") + tag("toma", u("4")) + tag("CNPJ", c.remCNPJ) + tag("xNome", c.remNome) + QStringLiteral("</toma4>");
    else
        ide += QStringLiteral("<toma3>") + tag("toma", c.tomador) + QStringLiteral("</toma3>");

    // One cteProc element per CT-e. The key goes unescaped into the Id attribute, which works
    // because it holds only digits.
    QString t = QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                               "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"
                               "<infCte versao=\"4.00\" Id=\"CTe") +
                c.chave + QStringLiteral("\">") + QStringLiteral("<ide>") + ide + QStringLiteral("</ide>");
    // The optional blocks and values are left out entirely when empty, not written as empty tags.
    if (!c.observacao.isEmpty())
        t += QStringLiteral("<compl>") + tag("xObs", c.observacao) + QStringLiteral("</compl>");
    t += QStringLiteral("<emit>") + documento(c.emitCNPJ, c.emitCPF) + tag("IE", u("110042490114")) + tag("xNome", c.emitNome) +
         endereco("enderEmit") + tag("CRT", u("3")) + QStringLiteral("</emit>");
    t += QStringLiteral("<rem>") + documento(c.remCNPJ, QString()) + tag("IE", u("110482337115")) + tag("xNome", c.remNome) +
         endereco("enderReme") + QStringLiteral("</rem>");
    t += QStringLiteral("<dest>") + documento(c.destCNPJ, c.destCPF) + tag("xNome", c.destNome) + endereco("enderDest") +
         QStringLiteral("</dest>");
    t += QStringLiteral("<vPrest>");
    if (!c.vTPrest.isEmpty())
        t += tag("vTPrest", c.vTPrest);
    if (!c.vRec.isEmpty())
        t += tag("vRec", c.vRec);
    for (const ComponenteDemo& k : c.componentes)
        t += QStringLiteral("<Comp>") + tag("xNome", k.nome) + tag("vComp", k.valor) + QStringLiteral("</Comp>");
    t += QStringLiteral("</vPrest>");
    t += QStringLiteral("<imp><ICMS><ICMS45><CST>40</CST></ICMS45></ICMS></imp>");
    // A complementary CT-e only points to the key it complements. A normal one instead carries the
    // cargo block and one infNFe per invoice key in notas.
    if (complementar) {
        t += QStringLiteral("<infCteComp>") + tag("chCTe", c.complementada) + QStringLiteral("</infCteComp>");
    } else {
        t += QStringLiteral("<infCTeNorm><infCarga>") + tag("vCarga", u("0.00")) + tag("proPred", u("ALIMENTOS")) +
             QStringLiteral("<infQ>") + tag("cUnid", u("01")) + tag("tpMed", u("PESO BRUTO")) + tag("qCarga", u("100.0000")) +
             QStringLiteral("</infQ></infCarga><infDoc>");
        for (const QString& chave : c.notas)
            t += QStringLiteral("<infNFe>") + tag("chave", chave) + QStringLiteral("</infNFe>");
        t += QStringLiteral("</infDoc><infModal versaoModal=\"4.00\"><rodo>") + tag("RNTRC", u("12345678")) +
             QStringLiteral("</rodo></infModal></infCTeNorm>");
    }
    t += QStringLiteral("</infCte>");
    // The last 12 characters of the key hold the final digits of the number, the constant 1, the
    // code and the check digit. That fits in 64 bits and gives each CT-e its own fixed signature
    // texts.
    const std::uint64_t semente = c.chave.right(12).toULongLong();
    t += QStringLiteral("<infCTeSupl>") + tag("qrCodCTe", QStringLiteral("https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=") + c.chave + QStringLiteral("&tpAmb=1")) +
         QStringLiteral("</infCTeSupl>");
    t += QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#CTe") +
         c.chave + QStringLiteral("\"><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>") +
         tag("DigestValue", base64(semente, 27)) + QStringLiteral("</Reference></SignedInfo>") +
         tag("SignatureValue", base64(semente + 1, 171)) + QStringLiteral("</Signature></CTe>");
    // The protocol is written only for authorised CT-e. Its Id and protocol number are slices of
    // the key: mid(25, 15) starts at the document number, and mid(30, 8) takes its last four
    // digits, the constant 1 and three code digits.
    if (c.autorizado)
        t += QStringLiteral("<protCTe versao=\"4.00\"><infProt Id=\"CTe") + c.chave.mid(25, 15) + QStringLiteral("\">") +
             tag("tpAmb", u("1")) + tag("verAplic", u("SP-CTe-2024")) + tag("chCTe", c.chave) + tag("dhRecbto", momento(c.recebimento)) +
             tag("nProt", QStringLiteral("1352400") + c.chave.mid(30, 8)) + tag("digVal", base64(semente, 27)) + tag("cStat", u("100")) +
             tag("xMotivo", u("Autorizado o uso do CT-e")) + QStringLiteral("</infProt></protCTe>");
    t += QStringLiteral("</cteProc>");
    return t;
}

// Writes one XML declaration and then every cteProc back to back, with no common root. An empty
// list gives only the declaration.
QByteArray arquivoCTe(const std::vector<CTeDemo>& ctes) {
    QByteArray b("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    for (const CTeDemo& c : ctes)
        b += xmlCTe(c).toUtf8();
    return b;
}

// Reads three lists: company units, outgoing invoices tied to their unit by position, and
// carriers. Invoices are matched on the untrimmed company and unit text of both queries, so the
// padding must agree.
BaseCTe baseCTe(plat::Database& banco) {
    BaseCTe base;
    QHash<QString, int> indice;
    {
        plat::Recordset rs = banco.openRecordset(QStringLiteral(
            "SELECT v.EMPRESA, v.UNIDADE, p.AEMPR_CGC, p.AEMPR_RAZAO_SOCIAL FROM VIEWEMPUNIDS v, SUPAEMPR p "
            "WHERE p.AEMPR_TIPO = v.TIPOEMPRESA AND p.AEMPR_CODIGO = v.CODIGOEMPRESA ORDER BY v.EMPRESA, v.UNIDADE"));
        for (; !rs.eof(); rs.moveNext()) {
            indice.insert(rs.text(QStringLiteral("EMPRESA")) + rs.text(QStringLiteral("UNIDADE")), int(base.unidades.size()));
            base.unidades.push_back({rs.text(QStringLiteral("AEMPR_CGC")).trimmed().right(14), QString(),
                                     rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed()});
        }
    }
    {
        // Only outgoing invoices ('S') that are not flagged 'C' are read. Ordering by company,
        // unit and number keeps each unit's invoices together, which lets ctesDemo group
        // consecutive invoices of one unit into one CT-e.
        plat::Recordset rs = banco.openRecordset(QStringLiteral(
            "SELECT n.ANFCD_EMPRESA, n.ANFCD_UNIDADE, n.ANFCD_CHAVE_NFE, n.ANFCD_DATA_EMISSAO, c.AEMPR_CGC, c.AEMPR_CPF, "
            "c.AEMPR_CGC_CPF, c.AEMPR_RAZAO_SOCIAL FROM VNDANFCD n, SUPAEMPR c "
            "WHERE c.AEMPR_TIPO = n.ANFCD_TIPO_EMPR AND c.AEMPR_CODIGO = n.ANFCD_CLIENTE AND n.ANFCD_TIPO_NOTA = 'S' "
            "AND n.ANFCD_FLAG_NOTA <> 'C' ORDER BY n.ANFCD_EMPRESA, n.ANFCD_UNIDADE, n.ANFCD_NUM_NOTA"));
        for (; !rs.eof(); rs.moveNext()) {
            const auto i = indice.constFind(rs.text(QStringLiteral("ANFCD_EMPRESA")) + rs.text(QStringLiteral("ANFCD_UNIDADE")));
            // An invoice whose company and unit are not in the view is skipped.
            if (i == indice.constEnd())
                continue;
            BaseCTe::Nota n;
            n.unidade = *i;
            n.chave = rs.text(QStringLiteral("ANFCD_CHAVE_NFE")).trimmed();
            // Text that does not parse as yyyyMMdd gives an invalid date, which ctesDemo later
            // replaces with a fixed day.
            n.emissao = QDate::fromString(rs.text(QStringLiteral("ANFCD_DATA_EMISSAO")), QStringLiteral("yyyyMMdd"));
            // Customer type F keeps the CPF and leaves the CNPJ empty. Any other type keeps the
            // last 14 characters of the CNPJ.
            const bool pessoa = rs.text(QStringLiteral("AEMPR_CGC_CPF")) == QLatin1String("F");
            n.cliente = {pessoa ? QString() : rs.text(QStringLiteral("AEMPR_CGC")).trimmed().right(14),
                         pessoa ? rs.text(QStringLiteral("AEMPR_CPF")).trimmed() : QString(),
                         rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed()};
            base.notas.push_back(n);
        }
    }
    plat::Recordset rs = banco.openRecordset(
        QStringLiteral("SELECT AEMPR_CGC, AEMPR_RAZAO_SOCIAL FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' ORDER BY AEMPR_CODIGO"));
    for (; !rs.eof(); rs.moveNext())
        base.transportadoras.push_back(
            {rs.text(QStringLiteral("AEMPR_CGC")).trimmed().right(14), QString(), rs.text(QStringLiteral("AEMPR_RAZAO_SOCIAL")).trimmed()});
    return base;
}

// Builds the same structure as baseCTe without a database. Two fixed units, three carriers and
// invoices dated up to 60 days before a fixed day are all drawn from the seed.
BaseCTe baseCTeSintetica(int notas, std::uint64_t semente) {
    Sorteio s(semente);
    BaseCTe base;
    base.unidades = {{QStringLiteral("43512876000170"), QString(), u("Distribuidora Paulista de Alimentos Ltda.")},
                     {QStringLiteral("43512876000250"), QString(), u("Distribuidora Paulista de Alimentos Ltda.")}};
    base.transportadoras = {{QStringLiteral("12345678000195"), QString(), u("Transportadora Rápido Sul Ltda.")},
                            {QStringLiteral("98765432000198"), QString(), u("Expresso Araçatuba Transportes Ltda.")},
                            {QStringLiteral("11222333000181"), QString(), u("Transportes Serra Gaúcha Ltda.")}};
    const QDate hoje(2024, 6, 28);
    for (int i = 0; i < notas; ++i) {
        BaseCTe::Nota n;
        // With 10 invoices, i from 0 to 4 gives unit 0 and i from 5 to 9 gives unit 1.
        n.unidade = i * 2 / std::max(1, notas); // the first half from one unit, the rest from the other
        n.emissao = hoje.addDays(-s.faixa(0, 60));
        n.chave = chaveAcesso(35, n.emissao, base.unidades[size_t(n.unidade)].cnpj, 55, 1, 10001 + i, s.faixa(1, 99999999));
        // Eight drawn digits followed by 0001 make the twelve-digit base passed to digitosCNPJ.
        const QString doze = s.digitos(8) + QStringLiteral("0001");
        n.cliente = {doze + digitosCNPJ(doze), QString(), u("Supermercado São Jorge Ltda.")};
        base.notas.push_back(n);
    }
    return base;
}

std::vector<CTeDemo> ctesDemo(const BaseCTe& base, const EscalaCTe& escala) {
    static const char* const nomesComponentes[] = {
        "FRETE PESO", "FRETE VALOR", "GRIS", "PEDÁGIO", "TAXA DE DESPACHO", "SEC/CAT", "TDE - DIFICULDADE DE ENTREGA", "ADICIONAL DE EMERGÊNCIA",
    };
    static const char* const observacoes[] = {
        "Entrega agendada com o recebimento do cliente.",
        "Mercadoria paletizada; descarga por conta do destinatário.",
        "Coleta realizada na doca 3.",
        "Frete CIF conforme tabela vigente.",
    };
    static const char* const autonomos[] = {"José Antônio Conceição", "Márcio Luís Gonçalves", "Sebastião Araújo Neto"};

    // Every draw consumes a value of one shared sequence. Adding, removing or reordering any draw
    // in this loop therefore changes every later CT-e.
    Sorteio s(escala.semente);
    const auto texto = [&](const QString& t) { return escala.acentos ? t : semAcentos(t); };
    std::vector<CTeDemo> ctes;
    std::vector<size_t> normais;
    // One counter per carrier, plus a last slot shared by all self-employed issuers who sign with
    // a CPF. Each counter starts at 1000, so the first number is 1001.
    std::vector<int> numeroPorTransp(base.transportadoras.size() + 1, 1000);
    size_t proxima = 0;
    while (int(ctes.size()) < escala.ctes) {
        CTeDemo c;
        // A complement needs an earlier normal CT-e to point to. When the draw asks for a normal
        // CT-e and no invoices are left, the loop ends even if fewer than escala.ctes were made.
        const bool complementa = !normais.empty() && s.chance(escala.porCentoComplementares);
        if (!complementa && proxima >= base.notas.size())
            break;
        const size_t unidade = complementa ? 0 : size_t(base.notas[proxima].unidade);
        int transp = s.faixa(0, int(base.transportadoras.size()) - 1);
        const bool pessoa = !complementa && s.chance(escala.porCentoCPF);
        c.emitNome = texto(base.transportadoras[size_t(transp)].nome);
        c.emitCNPJ = base.transportadoras[size_t(transp)].cnpj;
        // A self-employed issuer moves the numbering to the shared last slot and replaces the
        // carrier with a CPF and a drawn name.
        if (pessoa) {
            transp = int(base.transportadoras.size());
            c.emitCNPJ.clear();
            const QString nove = s.digitos(9);
            c.emitCPF = nove + digitosCPF(nove);
            c.emitNome = texto(u(autonomos[s.faixa(0, 2)]));
        }
        c.natOp = texto(c.natOp);
        c.tomador = QStringLiteral("0");
        QDate dia;
        long long total = 0;
        if (complementa) {
            // The complement copies the sender, the receiver and the issuer of a random earlier
            // normal CT-e. It is dated 1 to 5 days after it and carries a single component of 5.00
            // to 90.00.
            const CTeDemo& origem = ctes[normais[size_t(s.faixa(0, int(normais.size()) - 1))]];
            c.complementada = origem.chave;
            c.emitCNPJ = origem.emitCNPJ;
            c.emitCPF = origem.emitCPF;
            c.emitNome = origem.emitNome;
            c.remCNPJ = origem.remCNPJ;
            c.remNome = origem.remNome;
            c.destCNPJ = origem.destCNPJ;
            c.destCPF = origem.destCPF;
            c.destNome = origem.destNome;
            dia = origem.emissao.date().addDays(s.faixa(1, 5));
            const long long v = s.faixa(500, 9000);
            c.componentes.push_back({texto(u("FRETE COMPLEMENTAR")), centavos(v)});
            total = v;
            c.observacao = texto(u("Complemento de frete por reentrega."));
        } else {
            const BaseCTe::Participante& un = base.unidades[unidade];
            c.remCNPJ = un.cnpj;
            c.remNome = texto(un.nome);
            // A CT-e takes up to the drawn count of consecutive invoices. It stops early at the
            // end of the list or when the next invoice is from another unit, so one CT-e never
            // mixes units; the first invoice names the receiver.
            const int quantas = s.faixa(1, std::max(1, escala.maxNotas));
            dia = base.notas[proxima].emissao;
            for (int k = 0; k < quantas && proxima < base.notas.size() && size_t(base.notas[proxima].unidade) == unidade; ++k) {
                const BaseCTe::Nota& n = base.notas[proxima++];
                if (k == 0) {
                    c.destCNPJ = n.cliente.cnpj;
                    c.destCPF = n.cliente.cpf;
                    c.destNome = texto(n.cliente.nome);
                }
                c.notas << n.chave;
            }
            // The freight by weight always, and one to four other components.
            std::vector<int> escolhidos{0};
            // The weight component, index 0, is always there, and one to four distinct others are
            // added from indexes 1 to 7. Sorting writes them in catalogue order.
            const int nComp = s.faixa(2, 5);
            while (int(escolhidos.size()) < nComp) {
                const int i = s.faixa(1, int(std::size(nomesComponentes)) - 1);
                if (std::find(escolhidos.begin(), escolhidos.end(), i) == escolhidos.end())
                    escolhidos.push_back(i);
            }
            std::sort(escolhidos.begin(), escolhidos.end());
            for (int i : escolhidos) {
                // Freight by weight is 40.00 to 900.00 for each invoice covered. Every other
                // component is 1.50 to 60.00.
                const long long v = i == 0 ? s.faixa(4000, 90000) * (long long)c.notas.size() : s.faixa(150, 6000);
                c.componentes.push_back({texto(u(nomesComponentes[i])), centavos(v)});
                total += v;
            }
            if (s.chance(40))
                c.observacao = texto(u(observacoes[s.faixa(0, int(std::size(observacoes)) - 1)]));
        }
        // The date can only be invalid here when it came from an unparsable emission date in the
        // database.
        if (!dia.isValid())
            dia = QDate(2024, 6, 1);
        c.numero = QString::number(++numeroPorTransp[size_t(transp)]);
        c.emissao = QDateTime(dia, QTime(s.faixa(7, 18), s.faixa(0, 59), s.faixa(0, 59)));
        c.recebimento = c.emissao.addSecs(s.faixa(20, 900));
        c.chave = chaveAcesso(35, dia, c.emitCNPJ.isEmpty() ? c.emitCPF : c.emitCNPJ, 57, 1, c.numero.toInt(), s.faixa(1, 99999999));
        // A total of 12345 cents gives vTPrest "123.45". With the discount, vRec is 12345 * 97 /
        // 100 = 11974, which is "119.74".
        c.vTPrest = centavos(total);
        // A tenth of the CT-e grant a discount on the amount receivable.
        c.vRec = centavos(s.chance(10) ? total * 97 / 100 : total);
        // Only normal CT-e can later be complemented. The index is taken before the push, so it is
        // this CT-e's position.
        if (!complementa)
            normais.push_back(ctes.size());
        ctes.push_back(c);
    }
    return ctes;
}

// Inserts escala.notas outgoing invoices spread over the units in the view. State PR gives code 41
// and any other state gives 35. Nothing is inserted when there is no unit or no customer.
void geraNotasSaida(plat::Database& b, const EscalaNotas& escala) {
    struct Unidade {
        QString empresa, unidade, cnpj;
        int uf;
    };
    std::vector<Unidade> unidades;
    {
        plat::Recordset rs = b.openRecordset(QStringLiteral(
            "SELECT v.EMPRESA, v.UNIDADE, p.AEMPR_CGC, p.AEMPR_ESTADO FROM VIEWEMPUNIDS v, SUPAEMPR p "
            "WHERE p.AEMPR_TIPO = v.TIPOEMPRESA AND p.AEMPR_CODIGO = v.CODIGOEMPRESA ORDER BY v.EMPRESA, v.UNIDADE"));
        for (; !rs.eof(); rs.moveNext())
            unidades.push_back({rs.text(QStringLiteral("EMPRESA")), rs.text(QStringLiteral("UNIDADE")),
                                rs.text(QStringLiteral("AEMPR_CGC")).trimmed().right(14),
                                rs.text(QStringLiteral("AEMPR_ESTADO")).trimmed() == QLatin1String("PR") ? 41 : 35});
    }
    const auto conta = [&](const char* tipo) {
        plat::Recordset rs = b.openRecordset(QStringLiteral("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO = '%1'").arg(QLatin1String(tipo)));
        return rs.eof() ? 0 : rs.field(0).toInt();
    };
    const int clientes = conta("C"), transportadoras = conta("T"), representantes = conta("R");
    if (unidades.empty() || clientes == 0)
        return;
    // The last unit named MATRIZ is the main one. Without such a unit, the first is used.
    size_t principal = 0;
    for (size_t k = 0; k < unidades.size(); ++k)
        if (unidades[k].unidade.trimmed() == QLatin1String("MATRIZ"))
            principal = k;
    // The seed is fixed, so the same rows come out each time. Dates are counted back from the
    // current day, so they move with the day the data is built.
    Sorteio s(19990301);
    std::vector<int> numero(unidades.size(), 10000);
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < escala.notas; ++i) {
        // Most invoices leave the main unit.
        const size_t k = s.chance(70) ? principal : size_t(s.faixa(0, int(unidades.size()) - 1));
        const Unidade& un = unidades[k];
        const int nf = ++numero[k];
        // Emission dates climb evenly toward today. With 90 days and 300 invoices, invoice 0 is 90
        // days back, invoice 150 is 45 days back and invoice 299 is 1 day back.
        const QDate emissao = hoje.addDays(-escala.dias + escala.dias * i / std::max(1, escala.notas));
        const QString dia = emissao.toString(QStringLiteral("yyyyMMdd"));
        // Invoices more than two days old left on the day after emission. Newer ones get an
        // all-zero exit date.
        const bool saiu = emissao.daysTo(hoje) > 2;
        const QString saida = saiu ? emissao.addDays(1).toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
        const QString chave = chaveAcesso(un.uf, emissao, un.cnpj, 55, 1, nf, s.faixa(1, 99999999));
        const QString valor = centavos(s.faixa(15000, 2500000));
        // The arguments come in two arg calls because QString::arg takes at most nine strings at
        // once. Customer, carrier and representative codes are drawn from 1 up to each count,
        // zero-padded to five, and two percent of invoices get flag C.
        b.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                 "ANFCD_DATA_EMISSAO, ANFCD_DATA_AUTO, ANFCD_DATA_ENT_SAI, ANFCD_DATA_CAD, ANFCD_FLAG_NOTA, "
                                 "ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_END_ENTR, ANFCD_TIPO_TRANSP, ANFCD_TRANSP, ANFCD_OBS_TRNS, "
                                 "ANFCD_TIPO_NF, ANFCD_SERIE_NF, ANFCD_CHAVE_NFE, ANFCD_TOT_PRODUT, ANFCD_TIPO_REPRE, ANFCD_REPRE) "
                                 "VALUES (%1, %2, 'S', %3, %4, %4, %5, %4, %6, 'C', %7, '00', 'T', %8, %9, 'NFE', '1  ', %10, %11, 'R', %12)")
                      .arg(literalDemo(un.empresa, 2), literalDemo(un.unidade, 8),
                           literalDemo(QStringLiteral("%1").arg(nf, 10, 10, QLatin1Char('0')), 10), literalDemo(dia, 8),
                           literalDemo(saida, 8), literalDemo(s.chance(2) ? QStringLiteral("C") : QStringLiteral("K"), 1),
                           literalDemo(QStringLiteral("%1").arg(s.faixa(1, clientes), 5, 10, QLatin1Char('0')), 5),
                           literalDemo(QStringLiteral("%1").arg(s.faixa(1, std::max(1, transportadoras)), 5, 10, QLatin1Char('0')), 5),
                           literalDemo(QString(), 55))
                      .arg(literalDemo(chave, 44), valor,
                           literalDemo(QStringLiteral("%1").arg(s.faixa(1, std::max(1, representantes)), 5, 10, QLatin1Char('0')), 5)));
    }
}

// Uses the default EscalaNotas, so its fields alone fix how many invoices there are and how many
// days back they go.
void geraDemoFrete(plat::Database& b) { geraNotasSaida(b, EscalaNotas{}); }

} // namespace db
