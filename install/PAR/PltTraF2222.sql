-- The transfer template: which products of the family exist, which of them receive transfers, the
-- kinds of data (details) each receiving product has, and which product can feed which detail.
-- NombresTraspaso names what an origin writes into a detail when that is not what the detail's own
-- name says (one detail id serves different data from different origins).
-- The wizard reads it and never writes it.
CREATE TABLE Productos (IdProd INTEGER PRIMARY KEY, Nombre TEXT(50) COLLATE NOCASE, Ejecutable TEXT(50) COLLATE NOCASE);
CREATE TABLE TiposTraspaso (IdProdOrigen INTEGER, IdProdDestino INTEGER);
CREATE TABLE Detalles (IdProd INTEGER, IdDeta INTEGER, Nombre TEXT(100) COLLATE NOCASE, PRIMARY KEY (IdProd, IdDeta));
CREATE TABLE Traspasos (IdProdOrigen INTEGER, IdProdDestino INTEGER, IdDetaDestino INTEGER);
CREATE INDEX Traspasos_Destino ON Traspasos (IdProdDestino, IdDetaDestino);
CREATE TABLE NombresTraspaso (IdProdOrigen INTEGER, IdProdDestino INTEGER, IdDetaDestino INTEGER, Nombre TEXT(100) COLLATE NOCASE, PRIMARY KEY (IdProdOrigen, IdProdDestino, IdDetaDestino));
