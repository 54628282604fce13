-- What only the expedition queries read: the sales families of the products
-- shipped.

CREATE TABLE IF NOT EXISTS GRLAFAVE (
  AFAVE_CODIGO     CHAR(10) COLLATE RTRIM NOT NULL PRIMARY KEY,
  AFAVE_DESCRICAO  CHAR(40) COLLATE RTRIM
);
