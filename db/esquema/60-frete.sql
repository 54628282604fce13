-- Freight that carriers bill for the outgoing invoices, one row per invoice
-- and CT-e, with its expense components; and the invoice header the CT-e
-- import looks invoices up in (the dispatch tables may have created it).

-- The six-column key refuses a second copy of a CT-e row: two stations that
-- import the same CT-e at once both pass the existence check, and the second
-- insert then fails instead of storing the freight twice.
CREATE TABLE InfoDadosNFCTE (
  EMPRESA          CHAR(2)   COLLATE RTRIM NOT NULL,
  UNIDADE          CHAR(8)   COLLATE RTRIM NOT NULL,
  TIPO_NOTA        CHAR(1)   COLLATE RTRIM NOT NULL,
  NUM_NOTA         CHAR(10)  COLLATE RTRIM NOT NULL,
  MANUAL           CHAR(1)   COLLATE RTRIM NOT NULL,
  CHAVE_CTE        CHAR(44)  COLLATE RTRIM NOT NULL,
  NUM_CTE          CHAR(10)  COLLATE RTRIM,
  CNPJTRANSP       CHAR(15)  COLLATE RTRIM,
  NOMETRANSP       CHAR(55)  COLLATE RTRIM,
  NAT_OPER         CHAR(50)  COLLATE RTRIM,
  VALOR_FRETE      DECIMAL(13,2),
  VALOR_FAT_FRETE  DECIMAL(13,2),
  DATA_RECEBTO     DATETIME,
  MATR_IMPORTACAO  CHAR(15)  COLLATE RTRIM,
  DATA_IMPORTACAO  DATETIME,
  OBSERVACAO       CHAR(255) COLLATE RTRIM,
  ANEXO            CHAR(150) COLLATE RTRIM,
  PRIMARY KEY (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE)
);
-- The complement lookup finds rows by company, unit and CT-e key. The key
-- comes first and the index holds every key column, so that the engine, with
-- or without statistics, prefers it to reading all the unit's rows through
-- the primary key: an import would otherwise slow down with every CT-e stored.
CREATE INDEX InfoDadosNFCTE_CHAVE ON InfoDadosNFCTE (CHAVE_CTE, EMPRESA, UNIDADE, MANUAL, TIPO_NOTA, NUM_NOTA);

CREATE TABLE InfoDadosDespNFCTE (
  EMPRESA        CHAR(2)  COLLATE RTRIM NOT NULL,
  UNIDADE        CHAR(8)  COLLATE RTRIM NOT NULL,
  TIPO_NOTA      CHAR(1)  COLLATE RTRIM NOT NULL,
  NUM_NOTA       CHAR(10) COLLATE RTRIM NOT NULL,
  MANUAL         CHAR(1)  COLLATE RTRIM NOT NULL,
  CHAVE_CTE      CHAR(44) COLLATE RTRIM NOT NULL,
  TIPO_DESPESA   CHAR(50) COLLATE RTRIM NOT NULL,
  VALOR_DESPESA  DECIMAL(13,2),
  PRIMARY KEY (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, MANUAL, CHAVE_CTE, TIPO_DESPESA)
);

CREATE TABLE IF NOT EXISTS VNDANFCD (
  ANFCD_EMPRESA       CHAR(2)  COLLATE RTRIM NOT NULL,
  ANFCD_UNIDADE       CHAR(8)  COLLATE RTRIM NOT NULL,
  ANFCD_TIPO_NOTA     CHAR(1)  COLLATE RTRIM NOT NULL,
  ANFCD_NUM_NOTA      CHAR(10) COLLATE RTRIM NOT NULL,
  ANFCD_DATA_EMISSAO  CHAR(8)  COLLATE RTRIM,
  ANFCD_DATA_AUTO     CHAR(8)  COLLATE RTRIM,
  ANFCD_DATA_ENT_SAI  CHAR(8)  COLLATE RTRIM,
  ANFCD_DATA_CAD      CHAR(8)  COLLATE RTRIM,
  ANFCD_FLAG_NOTA     CHAR(1)  COLLATE RTRIM,
  ANFCD_TIPO_EMPR     CHAR(1)  COLLATE RTRIM,
  ANFCD_CLIENTE       CHAR(5)  COLLATE RTRIM,
  ANFCD_END_ENTR      CHAR(2)  COLLATE RTRIM,
  ANFCD_TIPO_TRANSP   CHAR(1)  COLLATE RTRIM,
  ANFCD_TRANSP        CHAR(5)  COLLATE RTRIM,
  ANFCD_OBS_TRNS      CHAR(55) COLLATE RTRIM,
  ANFCD_TIPO_NF       CHAR(3)  COLLATE RTRIM,
  ANFCD_SERIE_NF      CHAR(3)  COLLATE RTRIM,
  ANFCD_CHAVE_NFE     CHAR(44) COLLATE RTRIM,
  ANFCD_TOT_PRODUT    DECIMAL(15,2),
  ANFCD_TIPO_REPRE    CHAR(1)  COLLATE RTRIM,
  ANFCD_REPRE         CHAR(5)  COLLATE RTRIM,
  PRIMARY KEY (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA)
);
-- The CT-e import finds each invoice it names by company, unit and access
-- key. The key comes first and company and unit follow it, so that the engine,
-- with or without statistics, prefers this index to reading all the unit's
-- invoices through the primary key.
CREATE INDEX IF NOT EXISTS VNDANFCD_CHAVE_NFE ON VNDANFCD (ANFCD_CHAVE_NFE, ANFCD_EMPRESA, ANFCD_UNIDADE);
