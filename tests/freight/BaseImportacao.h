#pragma once
// The rows an import reads, for tests on a real database: the main unit as a
// partner of the companies' view, its invoices 10001 to 10009 (the keys of
// chaveNota, product values 100 to 900), an active carrier, and what a
// payable title needs (currency, statuses, company, unit, parameters,
// payment data, default account).

#include "freight/Frete.h"

#include <QStringList>

namespace teste {

inline QStringList comandosBaseTitulo() {
    return {
        "INSERT INTO GRLATABS VALUES ('PDRA', 'MOEDA', 'Moeda padrão', 'R$   ')",
        "INSERT INTO GRLASTEM VALUES ('01', 'ATIVA', 'N'), ('02', 'INATIVA', 'S')",
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF) VALUES "
        "('T', '00007', 'Rapido Sul', '01', '012345678000195', ''), "
        "('T', '00009', 'Rapido Sul (outra)', '01', '012345678000195', ''), "
        "('C', '00001', 'Cliente de mesmo CNPJ', '01', '012345678000195', '')",
        "INSERT INTO Empresa VALUES ('01', '00')",
        "INSERT INTO UNIDADE VALUES ('01', 'MATRIZ', '43512876000170')",
        "INSERT INTO PARAMPAGIXML (CODIGOEMP, CODIGOUNIDADE, CodigoDocumento, CodigoAplicacao, CodigoCategoria, CodigoDocumento1, "
        "CodigoAplicacao1, CodigoCategoria1, CodigoDocumento2, CodigoAplicacao2, CodigoCategoria2) VALUES "
        "('01', 'MATRIZ', 'NF', '4.1.01', '410', 'CTE', '4.1.05', '415', 'CTES', '4.1.06', '416')",
        "INSERT INTO CPAAEMDF VALUES ('01', 'MATRIZ', 'T', '00007', '237', '1234-5', '0012345-6', 'BO')",
        "INSERT INTO ContaPadrao VALUES ('01', 'CP', '341', '0912      ', '0034567-8   ')",
    };
}

inline QStringList comandosBaseImportacao() {
    QStringList c = comandosBaseTitulo();
    c << "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC) VALUES "
         "('O', '90001', 'Distribuidora Paulista de Alimentos Ltda.', '01', '0" + kCnpjMatriz + "')";
    c << "INSERT INTO VIEWEMPUNIDS VALUES ('01', 'MATRIZ  ', 'Distribuidora Paulista de Alimentos Ltda.', 'DIST PAULISTA', 'O', '90001')";
    for (int n = 10001; n <= 10009; ++n)
        c << QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, ANFCD_CHAVE_NFE, "
                            "ANFCD_TOT_PRODUT) VALUES ('01', 'MATRIZ  ', 'S', '00000%1', '%2', %3)")
                 .arg(n)
                 .arg(chaveNota(n))
                 .arg(100 * (n - 10000));
    return c;
}

} // namespace teste
