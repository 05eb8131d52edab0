#pragma once
// The FUT register product's tables into the certificates database open as the destination: the
// reinvestment and dividend details, and the partners with their withdrawals and rejected expenses.
// The register's DBF tables are read from gCarpetaFut through the table catalogue; a table that cannot
// be opened raises platform::basic::RuntimeError, so that the transfer ends through its failure text,
// and so does a numeric field that holds no number (its file, record and field named). Each loader
// writes in one transaction: when it raises, the certificates it had cleared are back as they were.
#include <QString>
#include <vector>

namespace transfer {

// The taxpayer-kind flag the FUT loaders read; nothing sets it yet.
extern QString gTipoContribFut;

// One of the register's expense items: its code, description and the position (1-based, as text) of
// the row that holds its description.
struct ItemFut {
    QString codigo;       // 3
    QString descripcion;  // 80
    QString posicion;     // 3
};
// The register's expense items; nothing ships them, so an expense item other than "000", "007" and
// "008" stops the partners' transfer unless the caller supplies them.
extern std::vector<ItemFut> gItemsFut;

// Detail 3: reinvestments; detail 6: dividends and shareholdings; other details do nothing.
void TraspasaDetalleFut(QString& tipoContribuyente, int detalle);
void TraspasaDividendosFut();
void TraspasaReinversionesFut();
// The partners' withdrawals and rejected expenses.
void TraspasaSociosFut(QString& tipoContribuyente);
// The position of an item code among gItemsFut; 0 (after a message) when it is missing.
int PosicionItemFut(const QString& item);
// Rebuilds the register's QNSUMATO.DBF in the folder; not available: False.
bool ObtenerSumatoFut(const QString& carpetaPadre, const QString& carpeta);

}  // namespace transfer
