-- Delivery follow-up: the suite's calendar, which tells the working days a
-- delivery may be dated on. Shared with the invoice exit: another part of
-- the schema may declare it first.
CREATE TABLE IF NOT EXISTS CPRACALE (
  ACALE_DATA      CHAR(8) COLLATE RTRIM NOT NULL PRIMARY KEY,
  ACALE_SEQ_PROD  CHAR(3) COLLATE RTRIM,
  ACALE_SEQ_ADM   CHAR(3) COLLATE RTRIM
);
