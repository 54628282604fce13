// The messaging side of the demo: the carriers' addresses for the NF-e XML
// (one with one address, one with two, one whose address is out of use, one
// without any), the authorised XML files of the recent outgoing invoices in
// the folder "NFe" beside the database, registered as their attachments
// (every sixth invoice has none, every eleventh file is missing), their
// carrier blocks in every shape, and a few DANFE PDFs with their rows.

#include "db/demo/Gerador.h"
#include "db/Esquema.h"
#include "platform/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace db {

namespace {

QString lit(const QString& t, int largura = -1) { return literalDemo(t, largura); }

bool grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

QByteArray xmlNFeDemo(const QString& numero, const QString& transporta) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n"
                          "  <NFe>\n    <infNFe Id=\"NFe%1\" versao=\"4.00\">\n"
                          "      <ide><nNF>%2</nNF></ide>\n"
                          "      <transp>\n        <modFrete>0</modFrete>\n%3"
                          "      </transp>\n    </infNFe>\n  </NFe>\n</nfeProc>\n")
        .arg(numero, QString::number(numero.toLongLong()), transporta)
        .toUtf8();
}

bool geraDemoEmail(plat::Database& b, const QString& pasta) {
    const QString nfe = QDir(pasta).absoluteFilePath(QStringLiteral("NFe"));
    if (!QDir().mkpath(nfe))
        return false;
    const struct {
        const char* codigo;
        const char* identifica;
        const char* acesso;
        const char* email;
    } enderecos[] = {
        {"00001", "NFE-ENVIO01", "S", "nfe@rapidosul.com.br"},
        {"00001", "COBRANCA", "S", "cobranca@rapidosul.com.br"},
        {"00002", "NFE-ENVIO01", "S", "xml@exparacatuba.com.br"},
        {"00002", "NFE-ENVIO01", "S", "fiscal@exparacatuba.com.br"},
        {"00003", "NFE-ENVIO01", "N", "antigo@transportadora3.com.br"},
    };
    for (const auto& e : enderecos)
        b.execute(QStringLiteral("INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_IDENTIFICA, AMAIL_ACESSO, AMAIL_E_MAIL_WWW) "
                                 "VALUES ('T', %1, %2, %3, %4)")
                      .arg(lit(QString::fromLatin1(e.codigo), 5), lit(QString::fromLatin1(e.identifica), 20),
                           lit(QString::fromLatin1(e.acesso), 1), lit(QString::fromLatin1(e.email), 100)));

    const QString tresSemanas = QDate::currentDate().addDays(-21).toString(QStringLiteral("yyyyMMdd"));
    plat::Recordset rs = b.openRecordset(
        QStringLiteral("SELECT ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_NUM_NOTA, AEMPR_CGC FROM VNDANFCD LEFT JOIN SUPAEMPR "
                       "ON AEMPR_TIPO = ANFCD_TIPO_TRANSP AND AEMPR_CODIGO = ANFCD_TRANSP WHERE ANFCD_TIPO_NOTA = 'S' "
                       "AND ANFCD_DATA_AUTO <> '00000000' AND ANFCD_DATA_EMISSAO >= %1 ORDER BY 1, 2, 3")
            .arg(lit(tresSemanas)));
    Insercao anexos(b, QStringLiteral("INSERT INTO VNDANFAN (EMPRESA, UNIDADE, FLAG_ENT_SAIDA_NFF, NUMERO_NFF, ANEXO_NFF, DESC_ANEXO_NFF)"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString numero = rs.text(QStringLiteral("ANFCD_NUM_NOTA"));
        const qlonglong n = numero.toLongLong();
        if (n % 6 == 0)
            continue;
        const QString empresa = rs.text(QStringLiteral("ANFCD_EMPRESA"));
        const QString unidade = rs.text(QStringLiteral("ANFCD_UNIDADE"));
        const QString xml = QDir(nfe).filePath(QStringLiteral("%1%2-procNFe.xml").arg(empresa.trimmed(), numero));
        // The carrier block in every shape the carrier change meets: the
        // header's carrier, the carrier before a change, a CPF, an empty
        // block, none under `transp`, and no `transp` at all.
        const QString cnpj = (rs.text(QStringLiteral("AEMPR_CGC")) + QString(15, QLatin1Char(' '))).mid(1, 14);
        const QString fim = QStringLiteral("<xNome>TRANSPORTADORA</xNome>\n          <IE>ISENTO</IE>\n"
                                           "          <xEnder>RUA A, 1</xEnder>\n          <xMun>SAO PAULO</xMun>\n          <UF>SP</UF>\n");
        QString transporta;
        switch (n % 7) {
        case 1:
        case 2: transporta = QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>\n          ") + fim; break;
        case 3: transporta = QStringLiteral("<CNPJ>61198164000160</CNPJ>\n          ") + fim; break;
        case 4: transporta = QStringLiteral("<CPF>12345678909</CPF>\n          ") + fim; break;
        case 5: transporta = QStringLiteral("\n"); break;
        default: break;
        }
        QString bloco;
        if (!transporta.isEmpty())
            bloco = QStringLiteral("        <transporta>") + transporta + QStringLiteral("        </transporta>\n");
        QByteArray conteudo = xmlNFeDemo(numero, bloco);
        if (n % 7 == 0)
            conteudo.replace("<transp>\n        <modFrete>0</modFrete>\n      </transp>\n", "");
        // Every eleventh file was lost from the folder.
        if (n % 11 != 0 && !grava(xml, conteudo))
            return false;
        anexos.linha({lit(empresa, 2), lit(unidade, 8), lit(QStringLiteral("S")), lit(numero, 10), lit(xml, 100),
                      lit(QStringLiteral("ARQUIVO DA NFE DE RETORNO"), 55)});
        if (n % 4 == 0) {
            const QString pdf = QDir(nfe).filePath(QStringLiteral("%1%2.pdf").arg(empresa.trimmed(), numero));
            if (!grava(pdf, "%PDF-1.4\n%%EOF\n"))
                return false;
            anexos.linha({lit(empresa, 2), lit(unidade, 8), lit(QStringLiteral("S")), lit(numero, 10), lit(pdf, 100),
                          lit(QStringLiteral("PDF DO DANFE"), 55)});
        }
    }
    anexos.descarrega();
    // The carrier change and the delivery follow-up handle the invoices
    // issued ("K") as well.
    b.execute(QStringLiteral("INSERT OR IGNORE INTO PermStatusVQ SELECT CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, 'K', DATAATUAL, "
                             "CODIGOMATRICULA FROM PermStatusVQ WHERE DOCUMENTO = 'NFS' AND FUNCAO = 'ROMNF'"));
    return true;
}

} // namespace db
