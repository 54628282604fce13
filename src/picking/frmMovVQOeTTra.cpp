/*
 * Changes the carrier of the packing orders listed by the parent frmMovVQOeT's last query, limited
 * to the carrier range typed in the inherited boxes. Grava builds one UPDATE per listed record and
 * passes them all to GravaAlteracoes.
 */
#include "picking/frmMovVQOeTTra.h"

#include "core/servicos/Sql.h"
#include "picking/AlteracaoTransportadora.h"
#include "picking/frmMovVQOeT.h"
#include "platform/Dialogos.h"

#include <QLineEdit>

namespace separacao {

frmMovVQOeTTra::frmMovVQOeTTra()
    : TrocaTransportadora(QStringLiteral("frmMovVQOeTTra"),
                          QStringLiteral("Alterar código de Transportadoras das OEs selecionadas a partir de parâmetros informados")) {}

bool frmMovVQOeTTra::Grava() {
    // With no frmMovVQOeT parent, the record set is empty and the "nothing to select" message is
    // shown.
    auto* lista = qobject_cast<frmMovVQOeT*>(pai());
    plat::Recordset rs = lista ? lista->ultimaConsulta() : plat::Recordset();
    if (rs.recordCount() == 0) {
        plat::MsgBox(QStringLiteral("Não há Ordens de Empacotamento para selecionar."), plat::vbExclamation);
        txtCodigoEmpresaInicial->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const QString inicial = txtCodigoEmpresaInicial->text(), final = txtCodigoEmpresaFinal->text();
    const QString nova = core::literalTexto(txtCodigoEmpresa->text(), 5);
    QStringList comandos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The range is tested on the carrier as the list read it.
        const QString atual = rs.text(QStringLiteral("TRANSPORTADORA"));
        // The comparison is on text, so "100" falls between "1" and "2".
        if (atual < inicial || atual > final)
            continue;
        // A query gives one record per order and item, so one order can produce several identical
        // statements. The TRANSPORTADORA <> new condition makes every one after the first match no
        // row.
        comandos << QStringLiteral("UPDATE VNDAOECD SET TRANSPORTADORA = %1 WHERE VNDAOECD.EMPRESA = %2 AND VNDAOECD.UNIDADE = %3 "
                                   "AND VNDAOECD.NUMERO_OE = %4 AND VNDAOECD.STATUS_OE IN (' ', 'I') AND VNDAOECD.TRANSPORTADORA <> %1")
                        .arg(nova, core::literalTexto(rs.text(QStringLiteral("CODIGOEMPRESA"))),
                             core::literalTexto(rs.text(QStringLiteral("CODIGOUNIDADE"))),
                             core::literalTexto(rs.text(QStringLiteral("PEDIDO"))));
    }
    GravaAlteracoes(comandos);
    // Returns true on both paths.
    return true;
}

} // namespace separacao
