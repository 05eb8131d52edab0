-- The help topics database: one row per topic of the help pages kept under HELP\<product><year>\.
-- The program only reads it; the topics are not shipped with the installation.
CREATE TABLE help (
    "ID" INTEGER NOT NULL,
    "URL" TEXT COLLATE NOCASE,
    "MARCA" TEXT COLLATE NOCASE,
    "DESC" TEXT COLLATE NOCASE,
    "Key" TEXT COLLATE NOCASE,
    "PROD" TEXT COLLATE NOCASE,
    "ANIO" TEXT COLLATE NOCASE
);
CREATE INDEX help_id ON help ("ID");
CREATE INDEX help_key ON help ("Key", "PROD", "ANIO");
