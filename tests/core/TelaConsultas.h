/*
 * Builds a test screen with nine text fields and a Consultar button, and chains the fields so that
 * Enter moves along them towards the button. Each field's Enter handler appends "objectName=text"
 * to enters, so a test can see whether a lookup sent an Enter back after filling a field, and how
 * many times. After that, the shared F2 lookups are attached: a code query on the company field, a
 * calendar on the date, the partner search over three type and code pairs opened for carriers, and
 * the CEP search. Dialog tests use this screen as the parent and caller of each lookup.
 */
#pragma once
// A screen that declares every shared lookup on its fields, as later screens
// do, and records the Enter key strokes its fields receive.

#include "core/dialogos/ConsultasF2.h"
#include "core/frames/TelaBase.h"
#include "support/Janelas.h"
#include "support/LeGrade.h"

#include <QLineEdit>
#include <QPushButton>

namespace teste {

class TelaConsultas : public core::TelaBase {
public:
    TelaConsultas() : TelaBase({"frmTesteConsultas", "Tela de Teste", "", 12000, 6000}) {
        txtEmpresaIni = caixa("txtEmpresaIni", 120, 120, 600, 300, "Empresa inicial", 2);
        txtDataIni = caixaData("txtDataIni", 120, 520, 1400, 300, "Data inicial");
        txtTipoEmpresaInicial = caixa("txtTipoEmpresaInicial", 120, 920, 400, 300, "Tipo inicial", 1);
        // The object name has an accent that the member name lacks, so entries recorded in enters
        // carry the accented name.
        txtCodigoEmpresaInicial = caixa("txtCódigoEmpresaInicial", 600, 920, 900, 300, "Código inicial", 5);
        txtTipoEmpresaFinal = caixa("txtTipoEmpresaFinal", 120, 1320, 400, 300, "Tipo final", 1);
        txtCodigoEmpresaFinal = caixa("txtCódigoEmpresaFinal", 600, 1320, 900, 300, "Código final", 5);
        txtTipoEmpresa = caixa("txtTipoEmpresa", 120, 1720, 400, 300, "Tipo", 1);
        txtCodigoEmpresa = caixa("txtCódigoEmpresa", 600, 1720, 900, 300, "Código", 5);
        txtCEP = caixa("txtCEP", 120, 2120, 1200, 300, "CEP", 8);
        cmdConsultar = botao("cmdConsultar", "&Consultar", 120, 4000, 1200, 400, "");
        const std::vector<QWidget*> campos = {txtEmpresaIni, txtDataIni, txtTipoEmpresaInicial, txtCodigoEmpresaInicial,
                                              txtTipoEmpresaFinal, txtCodigoEmpresaFinal, txtTipoEmpresa, txtCodigoEmpresa, txtCEP};
        cadeia(campos, cmdConsultar);
        for (QWidget* c : campos) {
            // The static_cast relies on every entry of campos being a QLineEdit, which holds
            // because each one was stored in a QLineEdit pointer above. Returning true marks the
            // Enter as handled.
            aoEnter(c, [this, c](const QString& modo) {
                enters << c->objectName() + "=" + static_cast<QLineEdit*>(c)->text();
                // In kModoVerifica the Enter is still recorded, but focus stays in the field.
                if (modo != core::kModoVerifica)
                    avanca(c);
                return true;
            });
        }
        core::consultaCodigoF2(*this, txtEmpresaIni, "Selecione um código de Empresa",
                               "SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
        core::calendarioF2(*this, txtDataIni);
        // The six fields form three type and code pairs, and a choice made in the search fills
        // both fields of the pair whose field had focus. BuscaTransportadoras makes the search
        // open with carriers ticked.
        core::buscaParceiroF2(*this,
                              {txtTipoEmpresaInicial, txtCodigoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaFinal,
                               txtTipoEmpresa, txtCodigoEmpresa},
                              core::BuscaTransportadoras);
        core::buscaCEPF2(*this, txtCEP);
    }
    QLineEdit *txtEmpresaIni, *txtDataIni, *txtTipoEmpresaInicial, *txtCodigoEmpresaInicial, *txtTipoEmpresaFinal,
        *txtCodigoEmpresaFinal, *txtTipoEmpresa, *txtCodigoEmpresa, *txtCEP;
    QPushButton* cmdConsultar;
    QStringList enters; // "field=text" for each Enter a field handled
};

} // namespace teste
