#pragma once
// The detail values: named text values of the taxpayer's F22 database (table DetalleCod), each
// addressed by a detail group and a name (names compared without regard to case). Every pair of the
// catalogue is seeded with "0" at each opening of a taxpayer; a pair outside the catalogue is never
// stored and reads "0". Inside a transaction on gConexionF22 each pair is read from the database once,
// as the codes are (store/GlobalF22.h).
#include <QString>
#include <optional>
#include <QStringView>

// The normalised value of the pair; "0" when it is missing, Null or empty. *ok (when given) is false
// when the read failed (the failure is shown once per cause).
QString TraerDetalle(const QString& nombre, double grupo, bool* ok = nullptr);
// Normalises valor (the caller's variable receives the normalised text) and stores it with tipo into
// the pair's row. False, after a message naming the pair, when the database failed or when the pair
// has no row (a value outside the catalogue would be lost).
bool GuardarDetalle(const QString& nombre, double grupo, QString& valor, int tipo);
bool GuardarDetalle(const QString& nombre, double grupo, const QString& valor, int tipo);
// The detail group of an F22 code ("110"); 0 when the code has no row or no group.
double TraerIdDetalleCodigo(const QString& codigo);
// Adds every missing pair of the catalogue with value "0". False when a statement failed (the pairs
// not yet seeded are added at a later opening).
bool SembrarDetalleCod();
// Adds one pair with value "0" and kind 1 when it is missing.
bool AgregarDetalleCod(int grupo, const QString& nombre);

namespace store {
// One pair of the catalogue, in seeding order.
struct DetalleCatalogo {
    int grupo;
    const char16_t* nombre;
};
// The whole catalogue.
const DetalleCatalogo* catalogoDetalles(int* count);
// A detail value as an amount for a computation, in whole units (0 when the pair is missing or its
// value empty). False when the read failed (shown once per cause; *motivo left empty) and when the
// stored value is not a finite number (nothing shown; *motivo names the table and the row).
bool montoDetalle(const QString& nombre, double grupo, double& monto, QString* motivo = nullptr);
// Forgets the detail values the store holds.
void vaciarCacheDetalles();
// The detail group of an F22 code as TraerIdDetalleCodigo gives it, or nothing when the read failed
// (nothing shown: the connection holds the failure).
std::optional<double> grupoDetalleCodigo(const QString& codigo);
// Told by a write of this connection to Tablacodigo that changed no row's detail group (a code's value,
// kind or location; a new row, which holds none), with the table's mark just before it and the mark it
// left (no other connection's commit between them): the groups read under the first stand under the
// second, and the pass that writes the table reads none of them again.
void gruposSiguen(quint64 antes, quint64 despues);
// The value text normalisation: a text without a comma that reads as a number becomes the plain
// digits of its amount (whole units, "-" when negative); any other text is kept as it is.
QString normalizarValorDetalle(const QString& valor);
// The normalisation of the shapes the computations store most (the plain or blank-padded digits Str
// writes, " 1200"; the grouped digits of an amount text, "1.000"), found without reading the number:
// optional blanks, an optional "-", digits with the regional group separator between them, optional
// blanks, at most fifteen digits besides leading zeros; and any text with a comma, kept as it is. The
// normal text goes into texto (room for kLargoNormalComun characters) and its length is answered;
// kNormalEsElTexto when the normal text is the text itself (a comma in it); -1 for any other text, which
// normalizarValorDetalle reads the long way. Where it answers it gives what the long way gives.
inline constexpr qsizetype kLargoNormalComun = 16;
inline constexpr qsizetype kNormalEsElTexto = -2;
qsizetype normalizarComun(QStringView valor, char16_t* texto);
}  // namespace store
