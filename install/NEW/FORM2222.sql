-- The blank F22 database of a taxpayer: only the code table. The upgrade that runs at the
-- taxpayer's first opening adds the detail group column and builds every other table.
CREATE TABLE Tablacodigo (Cod TEXT(20) COLLATE NOCASE, Descripcion TEXT(100) COLLATE NOCASE, valor TEXT(255) COLLATE NOCASE, tipo INTEGER, linea TEXT(10) COLLATE NOCASE, formulario TEXT(50) COLLATE NOCASE, indice TEXT(10) COLLATE NOCASE);
