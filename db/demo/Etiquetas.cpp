// Package labels in the demo: some lines of the invoices still to leave carry
// fractional quantities (items sold by weight), and the print folder holds a
// label template with every placeholder and a batch that "prints" a label
// file by copying it into the folder's "Enviadas".

#include "core/servicos/Sql.h"
#include "db/Esquema.h"
#include "platform/Database.h"
#include "platform/Texto1252.h"

#include <QDir>
#include <QFile>

namespace db {

void geraDemoEtiquetas(plat::Database& b) {
    b.execute(QStringLiteral(
        "UPDATE VNDANFLN SET ANFLN_QTD_ENTR = ANFLN_QTD_ENTR + 0.5 WHERE ANFLN_TIPO_NOTA = 'S' AND rowid % 5 = 0 "
        "AND EXISTS (SELECT * FROM VNDANFCD WHERE ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE "
        "AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA AND ANFCD_DATA_ENT_SAI = '00000000')"));
}

bool geraDemoImpressao(plat::Database& b, const QString& pasta) {
    const QString impressao = QDir(pasta).absoluteFilePath(QStringLiteral("Impressao Etiquetas"));
    if (!QDir().mkpath(impressao))
        return false;
    // One placeholder a line: a second on the same line would stay as written.
    const QStringList modelo = {
        QStringLiteral("^XA"),
        QStringLiteral("^CI27"),
        QStringLiteral("^FO30,20^A0N,28,28^FDVolume para expedição^FS"),
        QStringLiteral("^FO30,60^A0N,26,26^FDNF: %EMPUNINUMERO_NFF%^FS"),
        QStringLiteral("^FO30,95^A0N,26,26^FDNúmero: %NUMERO_NFF%^FS"),
        QStringLiteral("^FO400,95^A0N,26,26^FDEmissão: %DATA_EMISSAO%^FS"),
        QStringLiteral("^FO30,130^A0N,26,26^FDCliente: %DESCCLIENTE%^FS"),
        QStringLiteral("^FO30,165^A0N,22,22^FD%DESCPRODUTO%^FS"),
        QStringLiteral("^FO30,200^A0N,22,22^FDProduto: %COD_PRODUTO%^FS"),
        QStringLiteral("^FO30,235^BY2^BEN,60,Y,N^FD%EAN18PRODUTO%^FS"),
        QStringLiteral("^FO30,335^A0N,26,26^FDTransportadora: %DESCTRANSP%^FS"),
        QStringLiteral("^FO30,370^A0N,34,34^FDVolume: %TOTALVOLUMES_RO%^FS"),
        QStringLiteral("^XZ"),
    };
    if (!plat::gravaLinhas1252(QDir(impressao).filePath(QStringLiteral("MODETIQE.TXT")), modelo))
        return false;
    QFile lote(QDir(impressao).filePath(QStringLiteral("ORVVQCOPY.BAT")));
    const QByteArray script = "#!/bin/sh\n"
                              "# The label printer of the demo: each label file lands in \"Enviadas\".\n"
                              "destino=\"$(dirname \"$0\")/Enviadas\"\n"
                              "mkdir -p \"$destino\" && cp \"$1\" \"$destino/\"\n";
    if (!lote.open(QIODevice::WriteOnly) || lote.write(script) != script.size())
        return false;
    lote.close();
    lote.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther);
    // A folder too long for the parameter column keeps the row as it was.
    if (impressao.size() > 80)
        return true;
    b.execute(QStringLiteral("DELETE FROM PARAMVQIMP"));
    b.execute(QStringLiteral("INSERT INTO PARAMVQIMP VALUES (%1)").arg(core::literalCaminho(impressao, 80)));
    return true;
}

} // namespace db
