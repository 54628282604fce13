-- The suite's accounts-payable tables that the CT-e import writes a title
-- into, and the company parameters it reads to build one. The payable module
-- owns them; only the columns the import writes or reads are here.

-- Parameters of the imported titles per company and unit: set 1 serves the
-- CT-e taken by the recipient, set 2 those taken by the sender.
CREATE TABLE IF NOT EXISTS PARAMPAGIXML (
  CODIGOEMP         CHAR(2)  COLLATE RTRIM NOT NULL,
  CODIGOUNIDADE     CHAR(8)  COLLATE RTRIM NOT NULL,
  CodigoDocumento   CHAR(5)  COLLATE RTRIM,
  CodigoAplicacao   CHAR(10) COLLATE RTRIM,
  CodigoCategoria   CHAR(10) COLLATE RTRIM,
  CodigoDocumento1  CHAR(5)  COLLATE RTRIM,
  CodigoAplicacao1  CHAR(10) COLLATE RTRIM,
  CodigoCategoria1  CHAR(10) COLLATE RTRIM,
  CodigoDocumento2  CHAR(5)  COLLATE RTRIM,
  CodigoAplicacao2  CHAR(10) COLLATE RTRIM,
  CodigoCategoria2  CHAR(10) COLLATE RTRIM,
  CodigoDocumento3  CHAR(5)  COLLATE RTRIM,
  CodigoAplicacao3  CHAR(10) COLLATE RTRIM,
  CodigoCategoria3  CHAR(10) COLLATE RTRIM,
  CodigoDocumento4  CHAR(5)  COLLATE RTRIM,
  CodigoAplicacao4  CHAR(10) COLLATE RTRIM,
  CodigoCategoria4  CHAR(10) COLLATE RTRIM,
  PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE)
);

-- Supplier payment data per company and unit.
CREATE TABLE IF NOT EXISTS CPAAEMDF (
  AEMDF_EMPRESA     CHAR(2)  COLLATE RTRIM NOT NULL,
  AEMDF_UNIDADE     CHAR(8)  COLLATE RTRIM NOT NULL,
  AEMDF_TIPO        CHAR(1)  COLLATE RTRIM NOT NULL,
  AEMDF_CODIGO      CHAR(5)  COLLATE RTRIM NOT NULL,
  AEMDF_BANCO       CHAR(3)  COLLATE RTRIM,
  AEMDF_AGENCIA     CHAR(10) COLLATE RTRIM,
  AEMDF_CONTA_CORR  CHAR(12) COLLATE RTRIM,
  AEMDF_FORMA_PGTO  CHAR(2)  COLLATE RTRIM,
  PRIMARY KEY (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO)
);

-- The company's default bank account per kind ("CP": payables). The three
-- codes, joined as stored, are cut again into 3, 10 and 12 characters.
CREATE TABLE IF NOT EXISTS ContaPadrao (
  CodigoEmp      CHAR(2)  COLLATE RTRIM NOT NULL,
  Tipo           CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoBanco    CHAR(3)  COLLATE RTRIM,
  CodigoAgencia  CHAR(10) COLLATE RTRIM,
  CodigoConta    CHAR(12) COLLATE RTRIM,
  PRIMARY KEY (CodigoEmp, Tipo)
);

-- Company parameters: the number of the partners' address that payments go to.
CREATE TABLE IF NOT EXISTS Empresa (
  Codigo        CHAR(2) COLLATE RTRIM NOT NULL PRIMARY KEY,
  ENDPAGAMENTO  CHAR(2) COLLATE RTRIM
);

-- Units with their CNPJ (14 digits, without the leading "0" of AEMPR_CGC).
CREATE TABLE IF NOT EXISTS UNIDADE (
  CODIGOEMP  CHAR(2)  COLLATE RTRIM NOT NULL,
  CODIGO     CHAR(8)  COLLATE RTRIM NOT NULL,
  CGC        CHAR(14) COLLATE RTRIM,
  PRIMARY KEY (CODIGOEMP, CODIGO)
);
CREATE INDEX IF NOT EXISTS UNIDADE_CGC ON UNIDADE (CGC);

-- Title header, keyed on its seven title columns.
CREATE TABLE IF NOT EXISTS DOCUMENTOP (
  CODIGOEMP        CHAR(2)  COLLATE RTRIM NOT NULL,
  CODIGOUNIDADE    CHAR(8)  COLLATE RTRIM NOT NULL,
  TIPOEMPRESA      CHAR(1)  COLLATE RTRIM NOT NULL,
  CODIGOEMPRESA    CHAR(5)  COLLATE RTRIM NOT NULL,
  CODIGODOCUMENTO  CHAR(5)  COLLATE RTRIM NOT NULL,
  SERIE            CHAR(3)  COLLATE RTRIM NOT NULL,
  NUMERO           CHAR(8)  COLLATE RTRIM NOT NULL,
  EMISSAO          DATETIME,
  VALORTOTAL       DECIMAL(15,2),
  CODIGOMATRICULA  CHAR(15) COLLATE RTRIM,
  MOEDA            CHAR(5)  COLLATE RTRIM,
  DOCREF           CHAR(10) COLLATE RTRIM,
  NUMREF           CHAR(20) COLLATE RTRIM,
  HISTORICO        CHAR(55) COLLATE RTRIM,
  STATUS           CHAR(2)  COLLATE RTRIM,
  MATRMOV          CHAR(15) COLLATE RTRIM,
  MATREFE          CHAR(15) COLLATE RTRIM,
  MANUAL           CHAR(1)  COLLATE RTRIM,
  DOCUMENTOORIGEM  CHAR(10) COLLATE RTRIM,
  CADASTRO         DATETIME,
  CHEGADA          DATETIME,
  COMPETENCIA      DATETIME,
  MATRCAD          CHAR(15) COLLATE RTRIM,
  AUTORIZACAO      DATETIME,
  ULTALTERACAO     DATETIME,
  ULTEFETIVACAO    DATETIME,
  PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO)
);
-- A supplier's latest title is looked up per company (and unit).
CREATE INDEX IF NOT EXISTS DOCUMENTOP_FORNECEDOR ON DOCUMENTOP (CODIGOEMP, TIPOEMPRESA, CODIGOEMPRESA, EMISSAO);

CREATE TABLE IF NOT EXISTS DOCANEXOP (
  CodigoEmp        CHAR(2)   COLLATE RTRIM NOT NULL,
  CodigoUnidade    CHAR(8)   COLLATE RTRIM NOT NULL,
  TipoEmpresa      CHAR(1)   COLLATE RTRIM NOT NULL,
  CodigoEmpresa    CHAR(5)   COLLATE RTRIM NOT NULL,
  CodigoDocumento  CHAR(5)   COLLATE RTRIM NOT NULL,
  Serie            CHAR(3)   COLLATE RTRIM NOT NULL,
  Numero           CHAR(8)   COLLATE RTRIM NOT NULL,
  Sequencia        CHAR(5)   COLLATE RTRIM NOT NULL,
  Documento        CHAR(150) COLLATE RTRIM,
  PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Sequencia)
);

CREATE TABLE IF NOT EXISTS PARCELAP (
  CodigoEmp           CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoUnidade       CHAR(8)  COLLATE RTRIM NOT NULL,
  TipoEmpresa         CHAR(1)  COLLATE RTRIM NOT NULL,
  CodigoEmpresa       CHAR(5)  COLLATE RTRIM NOT NULL,
  CodigoDocumento     CHAR(5)  COLLATE RTRIM NOT NULL,
  Serie               CHAR(3)  COLLATE RTRIM NOT NULL,
  Numero              CHAR(8)  COLLATE RTRIM NOT NULL,
  Parcela             CHAR(2)  COLLATE RTRIM NOT NULL,
  Emissao             DATETIME,
  Vencimento          DATETIME,
  BancoCobranca       CHAR(3)  COLLATE RTRIM,
  AgenciaCobranca     CHAR(10) COLLATE RTRIM,
  ContaCobranca       CHAR(12) COLLATE RTRIM,
  Valor               DECIMAL(15,2),
  PercentualMultaP    DECIMAL(15,2),
  ValorMultaP         DECIMAL(15,2),
  PercentualJurosP    DECIMAL(15,2),
  PercentualDesctP    DECIMAL(15,2),
  ValorDescontoP      DECIMAL(15,2),
  IDBancaria          CHAR(20) COLLATE RTRIM,
  RefBancaria         CHAR(10) COLLATE RTRIM,
  BancoRecebimento    CHAR(3)  COLLATE RTRIM,
  AgenciaRecebimento  CHAR(10) COLLATE RTRIM,
  ContaRecebimento    CHAR(12) COLLATE RTRIM,
  Recebimento         DATETIME,
  ValorDesconto       DECIMAL(15,2),
  ValorMulta          DECIMAL(15,2),
  ValorJuros          DECIMAL(15,2),
  ValorIRRF           DECIMAL(15,2),
  ValorINSS           DECIMAL(15,2),
  ValorCSLL           DECIMAL(15,2),
  ValorCOFINS         DECIMAL(15,2),
  ValorPIS            DECIMAL(15,2),
  ValorISS            DECIMAL(15,2),
  ValorRURAL          DECIMAL(15,2),
  ValorRAT            DECIMAL(15,2),
  ValorSENAR          DECIMAL(15,2),
  ValorOutroD         DECIMAL(15,2),
  ValorOutroC         DECIMAL(15,2),
  DoctoRecebimento    CHAR(10) COLLATE RTRIM,
  NumeroRecebimento   CHAR(10) COLLATE RTRIM,
  CodigoCarteira      CHAR(2)  COLLATE RTRIM,
  Contabilizado       CHAR(1)  COLLATE RTRIM,
  Programada          DATETIME,
  PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela)
);

CREATE TABLE IF NOT EXISTS APLICACAOP (
  CodigoEmp        CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoUnidade    CHAR(8)  COLLATE RTRIM NOT NULL,
  TipoEmpresa      CHAR(1)  COLLATE RTRIM NOT NULL,
  CodigoEmpresa    CHAR(5)  COLLATE RTRIM NOT NULL,
  CodigoDocumento  CHAR(5)  COLLATE RTRIM NOT NULL,
  Serie            CHAR(3)  COLLATE RTRIM NOT NULL,
  Numero           CHAR(8)  COLLATE RTRIM NOT NULL,
  Parcela          CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoAplicacao  CHAR(10) COLLATE RTRIM,
  CodigoCategoria  CHAR(10) COLLATE RTRIM,
  Emissao          DATETIME,
  Vencimento       DATETIME,
  Recebimento      DATETIME,
  Valor            DECIMAL(15,2),
  ValorDesconto    DECIMAL(15,2),
  ValorAcrescimo   DECIMAL(15,2),
  PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela)
);

CREATE TABLE IF NOT EXISTS OBSERVACAOP (
  CodigoEmp        CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoUnidade    CHAR(8)  COLLATE RTRIM NOT NULL,
  TipoEmpresa      CHAR(1)  COLLATE RTRIM NOT NULL,
  CodigoEmpresa    CHAR(5)  COLLATE RTRIM NOT NULL,
  CodigoDocumento  CHAR(5)  COLLATE RTRIM NOT NULL,
  Serie            CHAR(3)  COLLATE RTRIM NOT NULL,
  Numero           CHAR(8)  COLLATE RTRIM NOT NULL,
  Parcela          CHAR(2)  COLLATE RTRIM NOT NULL,
  Linha            CHAR(2)  COLLATE RTRIM NOT NULL,
  Observacao       VARCHAR(55),
  PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, Linha)
);

CREATE TABLE IF NOT EXISTS LOGTITULO (
  CodigoEmp        CHAR(2)  COLLATE RTRIM NOT NULL,
  CodigoUnidade    CHAR(8)  COLLATE RTRIM NOT NULL,
  TipoEmpresa      CHAR(1)  COLLATE RTRIM NOT NULL,
  CodigoEmpresa    CHAR(5)  COLLATE RTRIM NOT NULL,
  CodigoDocumento  CHAR(5)  COLLATE RTRIM NOT NULL,
  Serie            CHAR(3)  COLLATE RTRIM NOT NULL,
  Numero           CHAR(8)  COLLATE RTRIM NOT NULL,
  Parcela          CHAR(2)  COLLATE RTRIM NOT NULL,
  DataLog          DATETIME NOT NULL,
  Sequencia        CHAR(2)  COLLATE RTRIM NOT NULL,
  Operacao         CHAR(30) COLLATE RTRIM,
  Original         CHAR(30) COLLATE RTRIM,
  Novo             CHAR(30) COLLATE RTRIM,
  CodigoMatricula  CHAR(15) COLLATE RTRIM,
  PRIMARY KEY (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, Numero, Parcela, DataLog, Sequencia)
);
