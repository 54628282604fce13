#include "freight/LeitorCTe.h"

#include "freight/TextoCTe.h"

#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "core/servicos/Texto.h"
#include "platform/Database.h"
#include "platform/Texto1252.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include <climits>
#include <optional>

namespace frete {

namespace {

const QString kCopiado = QStringLiteral(" - Copiado para ");
const QString kCopiado2 = QStringLiteral("  - Copiado para ");

QString rtrim(const QString& t) {
    int n = int(t.size());
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// The encoding name of the XML declaration at the start of the bytes.
QString codificacaoDeclarada(const QByteArray& b) {
    if (!b.startsWith("<?xml"))
        return QString();
    const qsizetype fim = b.indexOf("?>");
    if (fim < 0)
        return QString();
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = re.match(QString::fromLatin1(b.left(fim)));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

QString ajustaLargura(const QString& texto, int largura) {
    if (texto.size() <= largura)
        return texto.leftJustified(largura, QLatin1Char(' '));
    int n = largura;
    if (n > 0 && texto.at(n - 1).isHighSurrogate())
        --n;
    return texto.left(n).leftJustified(largura, QLatin1Char(' '));
}

QString RegistroCTe::notaPrincipal() const { return referencias.empty() ? QString() : referencias.front().numNota; }

QString decodificaCTe(const QByteArray& b) {
    std::optional<QStringConverter::Encoding> cod;
    bool contradiz = false;
    if (b.startsWith("\xFF\xFE")) {
        cod = QStringConverter::Utf16LE;
    } else if (b.startsWith("\xFE\xFF")) {
        cod = QStringConverter::Utf16BE;
    } else {
        const bool marcaUtf8 = b.startsWith("\xEF\xBB\xBF");
        const QString nome = codificacaoDeclarada(marcaUtf8 ? b.mid(3) : b).toLower();
        if (nome.isEmpty() || nome == QLatin1String("utf-8") || nome == QLatin1String("utf8"))
            cod = QStringConverter::Utf8;
        else if (marcaUtf8)
            contradiz = true; // the mark says UTF-8, the declaration something else
        else if (nome != QLatin1String("windows-1252") && nome != QLatin1String("cp1252") && nome != QLatin1String("us-ascii") &&
                 nome != QLatin1String("ascii"))
            cod = QStringConverter::encodingForName(nome.toLatin1().constData());
    }
    if (cod && *cod != QStringConverter::System && !contradiz) {
        QStringDecoder dec(*cod);
        QString t = dec.decode(b);
        // A declaration written in single bytes that the decoding does not
        // give back (UTF-16 named over a single-byte text) does not hold.
        const bool declaracao = b.startsWith("<?xml") || b.startsWith("\xEF\xBB\xBF<?xml");
        if (!dec.hasError() && (!declaracao || t.startsWith(QLatin1String("<?xml"))))
            return t;
    }
    // Bytes that do not match their declaration, or a code page nobody
    // decodes: each byte one character, so the tags are still found.
    return plat::de1252(b);
}

// --- Lookups on the database -------------------------------------------------

ConsultaCTeBanco::ConsultaCTeBanco() : banco_(core::gBancoDados()) {}

namespace {

// A database failure other than "no current record" is shown; either way the
// answer is "not found".
bool falhaConsulta(const plat::Erro& e) {
    if (e.numero != plat::ErroSemRegistroCorrente)
        core::MostraErro(e, QString());
    return false;
}

// The first row of `sql` handed to `le`; false when there is none. A failure
// of the database itself is thrown on unshown: every later lookup would meet
// it again, and an answer of "not found" would refuse a valid CT-e.
template <class Leitura>
bool primeiraLinha(plat::Database& banco, const QString& sql, Leitura le) {
    try {
        plat::Recordset rs = banco.openRecordset(sql);
        if (rs.eof())
            return false;
        le(rs);
        return true;
    } catch (const plat::Erro& e) {
        if (plat::falhaDoBanco(e) != plat::FalhaBanco::Nenhuma)
            throw;
        return falhaConsulta(e);
    }
}

} // namespace

bool ConsultaCTeBanco::BuscaEmpresaUnidadeCNPJ(const QString& cnpj, QString& empresa, QString& unidade) {
    empresa.clear();
    unidade.clear();
    const QString sql =
        QStringLiteral("SELECT VIEWEMPUNIDS.EMPRESA AS CODIGOEMP, VIEWEMPUNIDS.UNIDADE AS CODIGOUNIDADE FROM VIEWEMPUNIDS, SUPAEMPR ") +
        QStringLiteral("WHERE VIEWEMPUNIDS.TIPOEMPRESA   = SUPAEMPR.AEMPR_TIPO ") +
        QStringLiteral(" AND  VIEWEMPUNIDS.CODIGOEMPRESA = SUPAEMPR.AEMPR_CODIGO ") +
        QStringLiteral(" AND  SUPAEMPR.AEMPR_CGC         = ") + core::literalTexto(cnpj.trimmed().rightJustified(15, QLatin1Char('0'))) +
        QStringLiteral(" ");
    return primeiraLinha(banco_, sql, [&](plat::Recordset& rs) {
        empresa = rs.text(QStringLiteral("CODIGOEMP"));
        unidade = rs.text(QStringLiteral("CODIGOUNIDADE"));
    });
}

bool ConsultaCTeBanco::BuscaNotaFiscalCTe(const QString& empresa, const QString& unidade, ReferenciaNF& ref) {
    const QString sql =
        QStringLiteral("SELECT ANFCD_TIPO_NOTA AS TIPONOTA, ANFCD_NUM_NOTA AS NUMNOTA, ANFCD_TOT_PRODUT AS VALNOTA FROM VNDANFCD ") +
        QStringLiteral("WHERE ANFCD_EMPRESA   = ") + core::literalTexto(empresa, 2) + QLatin1Char(' ') +
        QStringLiteral(" AND  ANFCD_UNIDADE   = ") + core::literalTexto(unidade, 8) + QLatin1Char(' ') +
        QStringLiteral(" AND  ANFCD_CHAVE_NFE = ") + core::literalTexto(ref.chave, 44) + QLatin1Char(' ');
    return primeiraLinha(banco_, sql, [&](plat::Recordset& rs) {
        ref.tipoNota = rs.text(QStringLiteral("TIPONOTA"));
        ref.numNota = rs.text(QStringLiteral("NUMNOTA"));
        ref.valor = core::ConverteValor(rs.field(QStringLiteral("VALNOTA")).toDouble());
    });
}

bool ConsultaCTeBanco::BuscaCTeComplementado(const QString& empresa, const QString& unidade, ReferenciaNF& ref) {
    const QString sql = QStringLiteral("SELECT TIPO_NOTA, NUM_NOTA FROM InfoDadosNFCTE ") +
                        QStringLiteral("WHERE EMPRESA   = ") + core::literalTexto(empresa, 2) + QLatin1Char(' ') +
                        QStringLiteral(" AND  UNIDADE   = ") + core::literalTexto(unidade, 8) + QLatin1Char(' ') +
                        QStringLiteral(" AND  MANUAL    = 'N' ") +
                        QStringLiteral(" AND  CHAVE_CTE = ") + core::literalTexto(ref.chave, 44) + QLatin1Char(' ');
    return primeiraLinha(banco_, sql, [&](plat::Recordset& rs) {
        ref.tipoNota = rs.text(QStringLiteral("TIPO_NOTA"));
        ref.numNota = rs.text(QStringLiteral("NUM_NOTA"));
        ref.valor = 0;
    });
}

// --- The reader ---------------------------------------------------------------

LeitorCTe::LeitorCTe(const QByteArray& arquivo, ConsultaCTe& consulta, RegistroLog log, QString pastaErro)
    : texto_(decodificaCTe(arquivo)), consulta_(consulta), log_(std::move(log)), pastaErro_(std::move(pastaErro)) {
    inicio_ = Busca(texto_).find(u"<infCte", 1);
}

bool LeitorCTe::possuiCTe() const { return Busca(texto_).find(u"<infCte", 1) > 0; }

bool LeitorCTe::proximo(RegistroCTe& r) {
    r = RegistroCTe();
    if (inicio_ <= 0)
        return false;
    const Busca t(texto_);
    const int s = inicio_;
    const int e = t.find(u"</infCte>", s);
    const int seguinte = e > 0 ? t.find(u"<infCte", e) : 0;
    // The CT-e's own authorisation block lies between its end and the next
    // CT-e: its key is never taken from another one.
    const int fimAutorizacao = seguinte > 0 ? seguinte : t.tamanho() + 1;
    // The scan goes on only while an invoice reference follows this CT-e's
    // end; a CT-e without its end is the last one the text can give.
    inicio_ = e > 0 && t.find(u"<infNFe", e) > 0 ? seguinte : 0;
    r.inicio = s;
    r.fim = e;
    le(r, s, e, fimAutorizacao);
    if (!r.aceito() && log_)
        log_(r.rejeicao);
    return true;
}

void LeitorCTe::le(RegistroCTe& r, int s, int e, int fimAutorizacao) {
    const Busca t(texto_);
    const QString& E = pastaErro_;
    const auto rejeita = [&](const QString& linha) { r.rejeicao = linha; };
    // A fault of the file's form: the line names it and where the file went.
    const auto erro = [&](const QString& motivo) { rejeita(QStringLiteral("Erro:") + motivo + kCopiado + E); };

    // 1-2. The taker, given only in <toma3>, and its block.
    if (const auto toma3 = t.dentro(u"<toma3>", u"</toma3>", s, e); toma3.existe()) {
        const QString v = t.valorOuVazio(u"<toma>", u"</toma>", toma3.inicio);
        r.tomador = v.isEmpty() ? QStringLiteral(" ") : v.left(1);
    }
    Busca::Bloco blocoTomador;
    if (r.tomador == QLatin1String("3"))
        blocoTomador = t.dentro(u"<dest>", u"</dest>", s, e);
    else if (r.tomador == QLatin1String("0"))
        blocoTomador = t.dentro(u"<rem>", u"</rem>", s, e);

    // 3. The key of the authorisation block that follows the CT-e.
    if (e > 0) {
        const QString v = t.valorOuVazio(u"<chCTe>", u"</chCTe>", e, fimAutorizacao);
        if (!emBranco(v))
            r.chaveCTe = ajustaLargura(v, 44);
    }

    // 4. Without the taker's block or the key the CT-e cannot be used.
    if (!blocoTomador.existe() || r.chaveCTe.isEmpty()) {
        if (r.chaveCTe.isEmpty())
            rejeita(QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada") + kCopiado + E);
        else if (r.tomador == QLatin1String("3"))
            erro(QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Destinatario"));
        else if (r.tomador == QLatin1String("0"))
            erro(QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Remetente"));
        else
            erro(QStringLiteral(" Formato Inválido - Tipo de Conhecimento de frete: ") + r.tomador);
        return;
    }

    // 5. The taker's CNPJ, inside its block.
    {
        const int i = t.find(u"<CNPJ>", blocoTomador.inicio);
        const int f = t.find(u"</CNPJ>", blocoTomador.inicio);
        if (!(i > blocoTomador.inicio && f >= i + 6 && f < blocoTomador.fim)) {
            rejeita(QStringLiteral("Erro:") +
                    (r.tomador == QLatin1String("3") ? QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Destinatario")
                                                      : QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Remetente")) +
                    kCopiado + E);
            return;
        }
        r.cnpjTomador = ajustaLargura(t.valorOuVazio(u"<CNPJ>", u"</CNPJ>", blocoTomador.inicio), 14);
        if (emBranco(r.cnpjTomador)) {
            rejeita((r.tomador == QLatin1String("3") ? QStringLiteral("CNPJ do destinatario inválido ")
                                                     : QStringLiteral("CNPJ do remetente inválido ")) +
                    r.cnpjTomador + kCopiado + E);
            return;
        }
    }

    // 6. The own company and unit of that CNPJ.
    if (!consulta_.BuscaEmpresaUnidadeCNPJ(r.cnpjTomador, r.empresa, r.unidade)) {
        rejeita(QStringLiteral("CNPJ para Empresa\\Unidade inválida: ") + r.cnpjTomador + kCopiado2 + E);
        return;
    }

    // 7-8. The invoices named, or the CT-e a complementary one complements;
    // the CT-e is known when any of them is.
    const auto referencia = [&](const QString& chave, bool complementada) {
        ReferenciaNF ref;
        ref.chave = chave;
        if (complementada ? consulta_.BuscaCTeComplementado(r.empresa, r.unidade, ref)
                          : consulta_.BuscaNotaFiscalCTe(r.empresa, r.unidade, ref))
            r.encontrado = true;
        r.referencias.push_back(ref);
    };
    if (const auto infDoc = t.dentro(u"<infDoc>", u"</infDoc>", s, e); infDoc.existe()) {
        const auto nfe = t.dentro(u"<infNFe", u"</infNFe>", infDoc.inicio, infDoc.fim);
        if (!nfe.existe())
            return erro(QStringLiteral(" Formato Inválido - Não possui bloco de informações da NF-e do CT-e"));
        if (!t.dentro(u"<chave>", u"</chave>", nfe.inicio, nfe.fim).existe())
            return erro(QStringLiteral(" Formato Inválido - Não possui chave da NF-e do CT-e"));
        const QString primeira = ajustaLargura(t.valorOuVazio(u"<chave>", u"</chave>", nfe.inicio), 44);
        if (emBranco(primeira))
            return erro(QStringLiteral("Chave da NF-e da CT-e não foi informada"));
        referencia(primeira, false);
        int fimAnterior = nfe.fim;
        for (;;) {
            const int i = t.find(u"<infNFe", fimAnterior);
            if (i == 0 || i >= infDoc.fim)
                break;
            const QString chave = t.valorOuVazio(u"<chave>", u"</chave>", i);
            if (!emBranco(chave))
                referencia(ajustaLargura(chave, 44), false);
            fimAnterior = t.find(u"</infNFe>", i);
            if (fimAnterior == 0)
                break;
        }
    } else {
        const auto comp = t.dentro(u"<infCteComp>", u"</infCteComp>", s, e);
        if (!comp.existe())
            return erro(QStringLiteral(" Formato Inválido - Não possui bloco de documento associado"));
        if (!t.dentro(u"<chCTe>", u"</chCTe>", comp.inicio, comp.fim).existe())
            return erro(QStringLiteral(" Formato Inválido - Não possui chave da CT-e da CT-e Complementar"));
        r.complementar = true;
        const QString chave = ajustaLargura(t.valorOuVazio(u"<chCTe>", u"</chCTe>", comp.inicio), 44);
        if (emBranco(chave))
            return erro(QStringLiteral("Chave da CT-e da CT-e Complementar não foi informada"));
        referencia(chave, true);
    }

    // 9. At least one of them must exist.
    if (!r.encontrado) {
        const QString chave = rtrim(r.empresa) + QLatin1Char('\\') + rtrim(r.unidade) + QLatin1Char('\\') + rtrim(r.referencias.front().chave);
        rejeita(QStringLiteral("Erro:") +
                (r.complementar ? QStringLiteral("CT-e da CT-e Complementar não existe para a Empresa\\Unidade\\Chave CT-e: ")
                                : QStringLiteral("Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NF-e: ")) +
                chave + kCopiado2 + E);
        return;
    }

    // 10. Texts of this CT-e only: a CT-e without an observation never takes
    // the next one's.
    r.natOper = t.valorOuVazio(u"<natOp>", u"</natOp>", s, e);
    r.numCTe = t.valorOuVazio(u"<nCT>", u"</nCT>", s, e);
    r.observacao = t.valorOuVazio(u"<xObs>", u"</xObs>", s, e);

    // 11. The carrier that issued it.
    const int emit = t.find(u"<emit>", s);
    const int fimEmit = t.find(u"</emit>", s);
    if (!(emit > 0 && emit < e && fimEmit > emit))
        return erro(QStringLiteral(" Formato Inválido - Não possui bloco de Emitente"));
    const auto entre = [&](QStringView abre, QStringView fecha) {
        const int i = t.find(abre, emit);
        const int f = t.find(fecha, emit);
        return i > emit && f >= i + int(abre.size()) && f < fimEmit;
    };
    if (entre(u"<CNPJ>", u"</CNPJ>")) {
        r.cnpjTransp = ajustaLargura(t.valorOuVazio(u"<CNPJ>", u"</CNPJ>", emit), 14);
        r.cpfTransp = QStringLiteral("00000000000");
    } else if (entre(u"<CPF>", u"</CPF>")) {
        r.cpfTransp = ajustaLargura(t.valorOuVazio(u"<CPF>", u"</CPF>", emit), 11);
        r.cnpjTransp = QStringLiteral("00000000000000");
    } else {
        erro(QStringLiteral("Formato Inválido - Não possui bloco de CNPJ/CPF de Emitente"));
        return;
    }
    if (entre(u"<xNome>", u"</xNome>"))
        r.nomeTransp = t.valorOuVazio(u"<xNome>", u"</xNome>", emit);

    // 12. The receipt date, searched from the start of the whole text: every
    // CT-e of a text takes the first one.
    const auto recebto = t.valor(u"<dhRecbto>", u"</dhRecbto>", 1);
    if (!recebto)
        return erro(QStringLiteral("Bloco de Data de Recebimento do CT-e inválido"));
    {
        const QString& v = *recebto;
        const QString dia = v.mid(8, 2) + v.mid(5, 2) + v.mid(0, 4);
        static const QRegularExpression oito(QStringLiteral("^\\d{8}$"));
        const QDate d = oito.match(dia).hasMatch() ? QDate(dia.mid(4, 4).toInt(), dia.mid(2, 2).toInt(), dia.mid(0, 2).toInt()) : QDate();
        if (!d.isValid()) {
            rejeita(QStringLiteral("Erro:") + QStringLiteral("Data de Recebimento do CT-e inválida ") + v + kCopiado2 + E);
            return;
        }
        r.dataRecebto = d.toString(QStringLiteral("dd/MM/yyyy"));
    }

    // 13. The values of the service.
    const auto vPrest = t.dentro(u"<vPrest>", u"</vPrest>", s, e);
    if (!vPrest.existe())
        return erro(QStringLiteral("Bloco de valores da prestação de serviço inválido"));
    // A total the block states as a number is taken; otherwise (true) it is
    // the sum of the components.
    const auto totalDoBloco = [&](QStringView abre, QStringView fecha, double& total) {
        if (!t.dentro(abre, fecha, vPrest.inicio, vPrest.fim).existe())
            return true;
        bool numerico = false;
        const double v = numeroCTe(t.valorOuVazio(abre, fecha, vPrest.inicio), &numerico);
        if (numerico)
            total = v;
        return !numerico;
    };
    const bool somaTotal = totalDoBloco(u"<vTPrest>", u"</vTPrest>", r.total);
    const bool recebeTotal = totalDoBloco(u"<vRec>", u"</vRec>", r.receber);

    // 14. The components.
    const auto comp = t.dentro(u"<Comp>", u"</Comp>", vPrest.inicio, vPrest.fim);
    if (!comp.existe())
        return erro(QStringLiteral("Bloco de Informações de despesas de frete inválido"));
    for (int c = comp.inicio; c > 0 && c < vPrest.fim;) {
        ComponenteCTe k;
        k.nome = t.valorOuVazio(u"<xNome>", u"</xNome>", c);
        core::TrocaApostrofos(k.nome);
        k.nome = k.nome.toUpper();
        k.valor = numeroCTe(t.valorOuVazio(u"<vComp>", u"</vComp>", c), nullptr);
        if (somaTotal)
            r.total += k.valor;
        r.componentes.push_back(k);
        const int fim = t.find(u"</Comp>", c);
        if (fim == 0)
            break;
        c = t.find(u"<Comp>", fim);
    }
    if (recebeTotal)
        r.receber = r.total;
}

std::vector<RegistroCTe> LeCTes(const QByteArray& arquivo, ConsultaCTe& consulta, const RegistroLog& log, const QString& pastaErro) {
    LeitorCTe leitor(arquivo, consulta, log, pastaErro);
    std::vector<RegistroCTe> lidos;
    RegistroCTe r;
    while (leitor.proximo(r))
        lidos.push_back(std::move(r));
    return lidos;
}

} // namespace frete
