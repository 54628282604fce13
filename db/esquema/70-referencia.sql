-- Shipping reference tables kept by their record screens: the freight
-- expense types and the delivery-occurrence statuses. Their codes are primary
-- keys: the database is the only guard against two stations storing the same
-- code at once.
CREATE TABLE DespesasVQ (
  Codigo           CHAR(2)  COLLATE RTRIM NOT NULL PRIMARY KEY,
  Nome             CHAR(50) COLLATE RTRIM,
  Inativa          CHAR(1)  COLLATE RTRIM,
  DataAtual        DATETIME,
  CodigoMatricula  CHAR(15) COLLATE RTRIM
);

CREATE TABLE StatusEnv (
  Codigo     CHAR(2)  COLLATE RTRIM NOT NULL PRIMARY KEY,
  Descricao  CHAR(30) COLLATE RTRIM,
  ATIVO      CHAR(1)  COLLATE RTRIM
);

-- The delivery occurrences of shipped invoices, written by the delivery
-- follow-up; a status is not deleted while an occurrence carries it. No
-- constraint ties STATUS to StatusEnv: the statuses screen counts the rows.
CREATE TABLE IF NOT EXISTS InfoEnvioNFh (
  EMPRESA    CHAR(2)   COLLATE RTRIM NOT NULL,
  UNIDADE    CHAR(8)   COLLATE RTRIM NOT NULL,
  TIPO_NOTA  CHAR(1)   COLLATE RTRIM NOT NULL,
  NUM_NOTA   CHAR(10)  COLLATE RTRIM NOT NULL,
  REGISTRO   DATETIME  NOT NULL,
  HORA       CHAR(4)   COLLATE RTRIM NOT NULL,
  STATUS     CHAR(2)   COLLATE RTRIM,
  CONTATO    CHAR(55)  COLLATE RTRIM,
  ASSUNTO    CHAR(55)  COLLATE RTRIM,
  HISTORICO  CHAR(250) COLLATE RTRIM,
  DOCUMENTO  CHAR(80)  COLLATE RTRIM,
  MATRICULA  CHAR(15)  COLLATE RTRIM,
  MATRCAD    CHAR(15)  COLLATE RTRIM,
  DATACAD    DATETIME,
  PRIMARY KEY (EMPRESA, UNIDADE, TIPO_NOTA, NUM_NOTA, REGISTRO, HORA)
);
CREATE INDEX IF NOT EXISTS InfoEnvioNFh_STATUS ON InfoEnvioNFh (STATUS);
