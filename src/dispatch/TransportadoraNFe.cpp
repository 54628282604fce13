/*
 * Finds, registers and rewrites the attachments of an outgoing invoice's NF-e when its carrier
 * changes. AlteraTransportadoraNFe drives the change. It reads the carrier record with
 * LeTransportadora, derives the copy's path with CaminhoCopiaNFe and drops the stale DANFE through
 * BuscaAnexoNF when the copy already exists. It then loads the XML through leArquivo and
 * carregaBytes, rewrites it with ReescreveTransporta, writes it with gravaArquivo and records it
 * with RegistraAnexoAlteracao. Every VNDANFAN statement narrows to one invoice through chaveNota.
 * MesmaTransportadora and MesmaTransportadoraNoArquivo answer the same question about the first
 * child of `transporta`, one over a loaded document and one in a streaming pass.
 */
#include "dispatch/TransportadoraNFe.h"

#include "core/servicos/Texto.h"
#include "core/servicos/BancoDados.h"
#include "core/servicos/MostraErro.h"
#include "core/servicos/Sql.h"
#include "platform/ArquivosArmazenados.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

namespace despacho {

namespace {

// Quotes the attachment kind at width 55, the width at which the kinds are stored, so that the
// kind compares equal to the stored column.
QString descricao(const QString& tipo) { return core::literalTexto(tipo, 55); }

// The WHERE clause that every VNDANFAN statement here starts with: one outgoing ('S') invoice of a
// company and unit. Callers append further AND terms after it, which is why it ends with a blank.
QString chaveNota(const QString& empresa, const QString& unidade, const QString& nota) {
    using core::literalExato;
    return QStringLiteral(" WHERE EMPRESA = %1 AND UNIDADE = %2 AND FLAG_ENT_SAIDA_NFF = 'S' AND NUMERO_NFF = %3 ")
        .arg(literalExato(empresa), literalExato(unidade), literalExato(nota));
}

// The name of an element without its prefix.
QString nomeLocal(const QDomElement& e) {
    const QString n = e.tagName();
    // Only the first colon splits the name: "nfe:CNPJ" gives "CNPJ", and a name with no colon is
    // returned whole.
    const qsizetype dois = n.indexOf(QLatin1Char(':'));
    return dois < 0 ? n : n.mid(dois + 1);
}

// Replaces all children of e with a single text node. An empty text leaves e with no children.
// QDomElement is a shared handle, so the changes reach the document even though e is passed by
// value.
void defineTexto(QDomElement e, const QString& texto) {
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    if (!texto.isEmpty())
        e.appendChild(e.ownerDocument().createTextNode(texto));
}

// Appends exactly the six children CNPJ, xNome, IE, xEnder, xMun and UF, in that order. CPF is not
// among them, so a block built here never carries the carrier's CPF.
void acrescentaSeis(QDomDocument& doc, QDomElement pai, const DadosTransportadora& t) {
    const std::pair<const char*, const QString*> filhos[] = {{"CNPJ", &t.cnpj},       {"xNome", &t.nome},   {"IE", &t.ie},
                                                             {"xEnder", &t.endereco}, {"xMun", &t.cidade}, {"UF", &t.uf}};
    for (const auto& [nome, valor] : filhos) {
        QDomElement e = doc.createElement(QString::fromLatin1(nome));
        defineTexto(e, *valor);
        pai.appendChild(e);
    }
}

} // namespace

// The kind and the AnexosNF field are picked by the same test on codigo. That field is cleared
// first, so a failed or blank lookup never leaves a previous path in it.
bool BuscaAnexoNF(const QString& empresa, const QString& unidade, const QString& nota, const QString& codigo, AnexosNF& anexos) {
    const QString tipo = codigo == QLatin1String("NFE")   ? kAnexoXmlNFe
                         : codigo == QLatin1String("PDF") ? kAnexoPdfDanfe
                                                          : kAnexoAlteracao;
    QString& caminho = codigo == QLatin1String("NFE") ? anexos.nfe : codigo == QLatin1String("PDF") ? anexos.pdf : anexos.alteracao;
    caminho.clear();
    // achou means a row with a non-blank path was found. algum means any row was found, and algum
    // alone decides whether the DANFE rows are deleted.
    bool achou = false, algum = false;
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(QStringLiteral("SELECT ANEXO_NFF FROM VNDANFAN") +
                                                               chaveNota(empresa, unidade, nota) +
                                                               QStringLiteral(" AND DESC_ANEXO_NFF = ") + descricao(tipo));
        // Only the first row returned is read. If several rows match, the one used depends on the
        // order the server returns them in.
        if (!rs.eof()) {
            algum = true;
            const QString lido = core::caminhoLido(rs.text(QStringLiteral("ANEXO_NFF")));
            // The blank test trims both sides, but only trailing blanks are removed from the path
            // that is kept.
            achou = !lido.trimmed().isEmpty();
            if (achou)
                caminho = core::aparaDireita(lido);
        }
    } catch (const std::exception& e) {
        core::MostraErro(e, (codigo == QLatin1String("PDF") ? QStringLiteral("Erro obtendo o Anexo do DANFE da NF-e: ")
                                                            : QStringLiteral("Erro obtendo o Anexo da NF-e: ")) +
                                nota);
        return false;
    }
    // The DANFE delete runs even when the row found has a blank path. It removes every DANFE row
    // of the invoice, not only the row that was read.
    if (codigo == QLatin1String("PDF") && algum) {
        try {
            core::gBancoDados().execute(QStringLiteral("DELETE FROM VNDANFAN") + chaveNota(empresa, unidade, nota) +
                                        QStringLiteral(" AND DESC_ANEXO_NFF = ") + descricao(kAnexoPdfDanfe));
        } catch (const plat::Erro& e) {
            // A locked row is only reported. The function still returns achou, so the caller goes
            // on with the path it found.
            if (e.numero == plat::ErroRegistroBloqueado) {
                plat::MsgBox(QStringLiteral("Não foi possivel excluir o Anexo do DANFE da Nota Fiscal ") + nota +
                                 QStringLiteral(". Registro está bloqueado por outro usuário"),
                             plat::vbExclamation);
            } else {
                core::MostraErro(e, QStringLiteral("Erro obtendo o Anexo do DANFE da NF-e: ") + nota);
                return false;
            }
        }
    }
    return achou;
}

bool RegistraAnexoAlteracao(const QString& empresa, const QString& unidade, const QString& nota, const QString& caminho) {
    // The path is trimmed and quoted at width 100. The same literal is both inserted and compared
    // in NOT EXISTS, so the duplicate test matches the stored form.
    const QString armazenado = core::literalCaminho(caminho.trimmed(), 100);
    try {
        // The table has no key: the test and the insert are one statement,
        // so that two stations registering the same copy at once store it
        // once (the write lock is taken before the test reads).
        return core::gBancoDados().execute(
                   QStringLiteral("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF) "
                                  "SELECT %1, %2, 'S', %3, %4, %5")
                       .arg(core::literalExato(empresa), core::literalExato(unidade), core::literalExato(nota), armazenado,
                            descricao(kAnexoAlteracao)) +
                   core::sqlDeUmaLinha() + QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM VNDANFAN") + chaveNota(empresa, unidade, nota) +
                   QStringLiteral(" AND ANEXO_NFF = ") + armazenado + QStringLiteral(")")) > 0;
    } catch (const plat::Erro& e) {
        // Both kinds of plat::Erro are shown in a message box and answer false; only the text
        // differs. Exceptions of other types are not caught here and reach the caller.
        if (e.numero == plat::ErroRegistroBloqueado)
            plat::MsgBox(QStringLiteral("Anexo da Nota Fiscal ") + nota + core::kMsgRegistroBloqueado, plat::vbExclamation);
        else
            plat::MsgBox(QStringLiteral("Anexo da Nota Fiscal ") + nota + QStringLiteral(" Erro número: ") + QString::number(e.numero),
                         plat::vbExclamation);
        return false;
    }
}

// Folder and name are split so that only the file's name is searched. A folder whose path contains
// "-procNFE" is left unchanged.
QString CaminhoCopiaNFe(const QString& caminho) {
    const QString pasta = plat::pastaArquivoArmazenado(caminho);
    QString nome = plat::nomeArquivoArmazenado(caminho);
    const qsizetype i = nome.indexOf(QLatin1String("-PROCNFE"), 0, Qt::CaseInsensitive);
    if (i < 0)
        return QString();
    // 8 is the length of "-PROCNFE". For example, "NF123-procNFE.xml" becomes "NF123-trannfe.xml".
    nome.replace(i, 8, QStringLiteral("-trannfe"));
    return core::aparaDireita(pasta + nome);
}

// Database errors are not caught here, unlike in BuscaDocumentoTransportadora. The result is none
// when no SUPAEMPR row has that type and code.
std::optional<DadosTransportadora> LeTransportadora(const QString& tipo, const QString& codigo) {
    plat::Recordset rs = core::gBancoDados().openRecordset(
        QStringLiteral("SELECT AEMPR_CGC AS CGC, AEMPR_CPF AS CPF, AEMPR_RAZAO_SOCIAL AS RAZAO_SOCIAL, AEMPR_INSC_EST AS INSC_EST, "
                       "AEMPR_RUA_AV AS Rua, AEMPR_NRO AS Numero, AEMPR_COMPL AS Complemento, AEMPR_BAIRRO_DIST AS Bairro, "
                       "AEMPR_CEP AS Cep, AEMPR_CIDADE AS Cidade, AEMPR_ESTADO AS UF FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
            .arg(core::literalExato(tipo), core::literalExato(codigo)));
    if (rs.eof())
        return std::nullopt;
    const auto campo = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    DadosTransportadora t;
    // A CHAR(15) holds "0" and the 14 digits; a shorter value reads as the
    // server would give it, padded.
    t.cnpj = core::completaBrancos(campo("CGC"), 15).mid(1, 14);
    // The CPF and UF are kept exactly as read, without the right trim applied to the text fields.
    t.cpf = campo("CPF");
    t.nome = core::aparaDireita(campo("RAZAO_SOCIAL"));
    t.ie = core::aparaDireita(campo("INSC_EST"));
    // xEnder joins street, number, complement and district, for example "Rua A, 12 Sala 3 -
    // Centro". The number is not trimmed, and blank parts still leave their separators, as in "Rua
    // A, 12  - Centro".
    t.endereco = core::aparaDireita(campo("Rua")) + QStringLiteral(", ") + campo("Numero") + QLatin1Char(' ') +
                 core::aparaDireita(campo("Complemento")) + QStringLiteral(" - ") + core::aparaDireita(campo("Bairro"));
    t.cidade = core::aparaDireita(campo("Cidade"));
    t.uf = campo("UF");
    return t;
}

QString BuscaDocumentoTransportadora(const QString& tipo, const QString& codigo, const QString& tipoDocumento) {
    try {
        plat::Recordset rs = core::gBancoDados().openRecordset(
            QStringLiteral("SELECT AEMPR_CGC, AEMPR_CPF FROM SUPAEMPR WHERE AEMPR_TIPO = %1 AND AEMPR_CODIGO = %2")
                .arg(core::literalExato(tipo), core::literalExato(codigo)));
        if (rs.eof())
            return QString();
        // Any tipoDocumento other than "CNPJ" reads the CPF column.
        if (tipoDocumento == QLatin1String("CNPJ"))
            return core::completaBrancos(rs.text(QStringLiteral("AEMPR_CGC")), 15).mid(1, 14);
        return rs.text(QStringLiteral("AEMPR_CPF")).trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

namespace {

bool carregaBytes(const QByteArray& bytes, QDomDocument& doc) {
    // An NF-e has no DTD: one that declares entities is not read at all.
    if (bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY"))
        return false;
    // doc is replaced by a fresh document before parsing. The false argument turns namespace
    // processing off, so elements keep their names exactly as written, prefix included.
    doc = QDomDocument();
    return bool(doc.setContent(bytes, false));
}

std::optional<QByteArray> leArquivo(const QString& caminho) {
    // The stored path is resolved by plat::caminhoArmazenado before opening. gravaArquivo, by
    // contrast, opens the path it is given as is.
    QFile f(plat::caminhoArmazenado(caminho));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    // A failed open, a short write and a failed flush all throw the same plat::Erro, carrying the
    // file's error text and the path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw plat::Erro(plat::ErroCaminhoNaoEncontrado, f.errorString() + QStringLiteral(": ") + caminho, QStringLiteral("expedicao"));
}

} // namespace

bool CarregaXmlNFe(const QString& caminho, QDomDocument& doc) {
    const std::optional<QByteArray> bytes = leArquivo(caminho);
    // False both when the file cannot be opened and when carregaBytes refuses it or it does not
    // parse.
    return bytes && carregaBytes(*bytes, doc);
}

CasoTransporta ReescreveTransporta(QDomDocument& doc, const DadosTransportadora& t) {
    // Only the first `transporta` in document order is used. The name is matched as written, since
    // namespace processing is off.
    const QDomNodeList blocos = doc.elementsByTagName(QStringLiteral("transporta"));
    if (!blocos.isEmpty()) {
        QDomElement bloco = blocos.at(0).toElement();
        // A block with any child node takes the rewrite path. Only a block with no children at all
        // gets the six new elements.
        if (bloco.hasChildNodes()) {
            // Children are rewritten in place; none are added or removed. A block holding CNPJ but
            // no xNome therefore stays without xNome. A CPF child gets t.cpf, and children with
            // names not listed are left untouched.
            for (QDomElement c = bloco.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                const QString n = nomeLocal(c);
                const QString* valor = n == QLatin1String("CNPJ")     ? &t.cnpj
                                       : n == QLatin1String("CPF")    ? &t.cpf
                                       : n == QLatin1String("xNome")  ? &t.nome
                                       : n == QLatin1String("IE")     ? &t.ie
                                       : n == QLatin1String("xEnder") ? &t.endereco
                                       : n == QLatin1String("xMun")   ? &t.cidade
                                       : n == QLatin1String("UF")     ? &t.uf
                                                                      : nullptr;
                if (valor)
                    defineTexto(c, *valor);
            }
            return CasoTransporta::Reescrito;
        }
        acrescentaSeis(doc, bloco, t);
        return CasoTransporta::Preenchido;
    }
    // When there is no `transporta`, the new block is appended as the last child of the first
    // `transp`.
    const QDomNodeList transp = doc.elementsByTagName(QStringLiteral("transp"));
    if (transp.isEmpty())
        return CasoTransporta::SemTransp;
    QDomElement bloco = doc.createElement(QStringLiteral("transporta"));
    transp.at(0).appendChild(bloco);
    acrescentaSeis(doc, bloco, t);
    return CasoTransporta::Criado;
}

// Looks at the first child node, not the first element. A comment before CNPJ gives "N", as does a
// block with no children.
QString MesmaTransportadora(const QDomDocument& doc, const QString& cnpj) {
    const QDomNodeList blocos = doc.elementsByTagName(QStringLiteral("transporta"));
    if (blocos.isEmpty())
        return QStringLiteral("N");
    const QDomNode primeiro = blocos.at(0).firstChild();
    if (!primeiro.isElement() || nomeLocal(primeiro.toElement()) != QLatin1String("CNPJ"))
        return QStringLiteral("N");
    // text() is compared untrimmed, so cnpj must match it character for character.
    return primeiro.toElement().text() == cnpj ? QStringLiteral("S") : QStringLiteral("N");
}

// Answers as MesmaTransportadora would, without building a DOM. The same DTD test as carregaBytes
// makes it answer empty exactly where CarregaXmlNFe would refuse the file.
QString MesmaTransportadoraNoArquivo(const QString& caminho, const QString& cnpj) {
    const std::optional<QByteArray> bytes = leArquivo(caminho);
    if (!bytes || bytes->contains("<!DOCTYPE") || bytes->contains("<!ENTITY"))
        return QString();
    QXmlStreamReader xml(*bytes);
    xml.setNamespaceProcessing(false);
    // Before the first `transporta`; inside it, before its first node; then
    // the answer found, the rest read only to know the document is whole.
    enum { Antes, Bloco, Resposta } etapa = Antes;
    // Starts as "N", so a file with no `transporta`, or whose first child is not a matching CNPJ,
    // answers "N" as long as it parses.
    QString resposta = QStringLiteral("N");
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (etapa == Antes) {
            // Only a start tag named exactly "transporta" opens the block, matching the DOM lookup
            // by the name as written.
            if (token == QXmlStreamReader::StartElement && xml.qualifiedName() == QLatin1String("transporta"))
                etapa = Bloco;
            continue;
        }
        // Once the answer is known, the loop still reads to the end. A malformed tail then sets
        // hasError, and the answer becomes empty.
        if (etapa == Resposta)
            continue;
        // The document drops text of blanks alone; any other node is the
        // block's first child.
        if (token == QXmlStreamReader::Characters && xml.isWhitespace() && !xml.isCDATA())
            continue;
        // The first node that survives the whitespace test decides. A comment, non-blank text or
        // the block's own end tag leaves "N".
        etapa = Resposta;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView nome = xml.qualifiedName();
        const qsizetype dois = nome.indexOf(QLatin1Char(':'));
        // With IncludeChildElements, all nested text is collected, as QDomElement::text does in
        // the DOM version.
        if ((dois < 0 ? nome : nome.mid(dois + 1)) == QLatin1String("CNPJ") &&
            xml.readElementText(QXmlStreamReader::IncludeChildElements) == cnpj)
            resposta = QStringLiteral("S");
    }
    // A parse error anywhere, before or after the block, discards the answer.
    return xml.hasError() ? QString() : resposta;
}

// Errors from LeTransportadora's query, from gravaArquivo and from the missing-original case
// propagate to the caller. BuscaAnexoNF reports its own errors.
bool AlteraTransportadoraNFe(const NotaAlteracao& n, AnexosNF& anexos) {
    const std::optional<DadosTransportadora> t = LeTransportadora(n.tipoTransp, n.transp);
    if (!t)
        return false;
    // The copy's path is derived from the resolved stored path, so the copy sits beside the
    // original file.
    const QString copia = CaminhoCopiaNFe(plat::caminhoArmazenado(n.anexo));
    if (copia.isEmpty())
        return false;
    // Whether the copy exists decides two things: which file is read (the original for a new copy,
    // the copy itself otherwise) and whether the old DANFE must go.
    const bool novaCopia = !plat::existeComNomeExato(copia);
    // Calling BuscaAnexoNF with "PDF" also deletes the invoice's DANFE rows.
    if (!novaCopia && BuscaAnexoNF(n.empresa, n.unidade, n.nota, QStringLiteral("PDF"), anexos)) {
        // The DANFE printed from the first change names the old carrier.
        if (!plat::nomeArquivoArmazenado(anexos.pdf).trimmed().isEmpty() && plat::existeComNomeExato(anexos.pdf))
            plat::removeArquivoArmazenado(anexos.pdf);
    }
    // A new copy starts as the authorised file's bytes; it is written once,
    // already rewritten, unless it cannot be read as XML, when it stays as
    // copied.
    const std::optional<QByteArray> bytes = leArquivo(novaCopia ? n.anexo : copia);
    // A missing original throws, while a missing existing copy just skips the invoice.
    if (!bytes) {
        if (novaCopia)
            throw plat::Erro(plat::ErroArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: ") + n.anexo, QStringLiteral("expedicao"));
        return false;
    }
    QDomDocument doc;
    // An XML that does not load still leaves a new copy on disk holding the original's bytes, but
    // nothing is registered.
    if (!carregaBytes(*bytes, doc)) {
        if (novaCopia)
            gravaArquivo(copia, *bytes);
        return false;
    }
    // Only SemTransp leaves the document unchanged. In that case a new copy gets the original
    // bytes rather than the reserialised DOM, and an existing copy is not rewritten.
    // toByteArray(-1) writes without indentation.
    if (ReescreveTransporta(doc, *t) != CasoTransporta::SemTransp)
        gravaArquivo(copia, doc.toByteArray(-1));
    else if (novaCopia)
        gravaArquivo(copia, *bytes);
    // Registration runs on every path that reaches here. Its own false result (a duplicate row or
    // a reported error) does not change what this function returns.
    RegistraAnexoAlteracao(n.empresa, n.unidade, n.nota, copia);
    return true;
}

} // namespace despacho
