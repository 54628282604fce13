-- The access administration's own tables: which companies each user may
-- work on, and which document statuses each screen function may show in each
-- company and unit. The function grants and the function catalogue are in
-- 01-nucleo.sql, as the start-up reads them.

CREATE TABLE PERMISSAOVQ (
  CODIGOEMP  CHAR(2)  COLLATE RTRIM NOT NULL,
  MATRICULA  CHAR(15) COLLATE RTRIM NOT NULL,
  DATAATUAL  DATETIME,
  MATRATUAL  CHAR(15) COLLATE RTRIM,
  PRIMARY KEY (CODIGOEMP, MATRICULA)
);
CREATE INDEX PERMISSAOVQ_MATRICULA ON PERMISSAOVQ (MATRICULA);

-- Column order binding: the replication inserts without a column list.
CREATE TABLE PermStatusVQ (
  CODIGOEMP        CHAR(2)  COLLATE RTRIM NOT NULL,
  CODIGOUNIDADE    CHAR(8)  COLLATE RTRIM NOT NULL,
  DOCUMENTO        CHAR(3)  COLLATE RTRIM NOT NULL,
  FUNCAO           CHAR(5)  COLLATE RTRIM NOT NULL,
  STATUS           CHAR(1)  COLLATE RTRIM NOT NULL,
  DATAATUAL        DATETIME,
  CODIGOMATRICULA  CHAR(15) COLLATE RTRIM,
  PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS)
);

-- The suite's view of companies and units, read here for the company check
-- and the replication's target pairs; the master-data file may have created
-- it already.
CREATE TABLE IF NOT EXISTS VIEWEMPUNIDS (
  EMPRESA        CHAR(2)  COLLATE RTRIM NOT NULL,
  UNIDADE        CHAR(8)  COLLATE RTRIM NOT NULL,
  NOME           CHAR(55) COLLATE RTRIM,
  NOMEABREV      CHAR(20) COLLATE RTRIM,
  TIPOEMPRESA    CHAR(1)  COLLATE RTRIM,
  CODIGOEMPRESA  CHAR(5)  COLLATE RTRIM,
  PRIMARY KEY (EMPRESA, UNIDADE)
);
