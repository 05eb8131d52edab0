#pragma once
// Clearing the F22 before a transfer: one routine per pair of origin product and detail that the
// transfer into the F22 fills. They delete worksheet rows of the taxpayer's F22 database (through
// gConexionF22), reset detail values and codes, and for the tax-planning product delete records of the
// taxpayer's F22 DBF tables (opened through the DBF catalogue and closed again before they return).
//
// A database failure raises platform::basic::RuntimeError (number and description of the database),
// except where a routine says it handles it itself.
#include <QString>

namespace transfer {

// Certificates product (origin 2).
void BorraEdaxx2018Idu01();
void BorraEdaxx2018Idu02();
void BorraEdaxxIdu03();
void BorraEdaxxIdu04();
void BorraEdaxxIdu06();
void BorraEdaxxIdu66();
void BorraEdaxxIdu07();
// The fee side: the steps of transfer/LimpiezaTraspaso.h (pasosHonorariosF22), every one run even when
// an earlier one failed; nothing is raised.
void BorraHonorariosF22();
// The fee rows of the certificates (EDA11 of kind EMP5), a conditional delete.
void BorraFilasHonorariosF22();
// The wage side: the employers' list (EDA99 EMP7), then the wage rows (BorraFilasSueldosF22, EDA15 EMP7).
void BorraSueldosF22();
void BorraFilasSueldosF22();
// The withholding detail values of details 28..32; any other detail does nothing.
void BorraDetalleRetencion(int detalle);

// Meridal product (origin 5).
void BorraEdaxx2018Codigo36();
// Zeroes the columns of box 24's rows that the detail loads: 37 code 1791's, 38 code 1792's.
void BorraEdaxx2018Codigo1791(int detalle);

// Tax-planning product (origin 4).
void BorraVrdEmp1();
void BorraVrdEmp2();
void BorraVrdIdu04();
void BorraVrdIdu05();
void BorraVrdLinea07();

// ZOR product (origin 3), details 11..35: puts back exactly what the detail's transfer can store
// (transfer/zor/DetallesZor.h): codes to 0, code 1192 to the text "0", the named values to "0"
// (Valor6 of code 113's group to "1"); a named value of a code without a group is skipped. The first
// failure ends it after "Error al borrar para traspaso para F22 " with the description and the
// number; the caller goes on.
void BorraDetalleZorF22(int detalle);
// Stores a named value (tipo 1) for a transfer or its clearing; a failure raises
// platform::basic::RuntimeError whose description is the store's own message, which is not shown
// here (the caller's handler shows it once).
void GuardarDetalleTraspaso(const QString& nombre, double grupo, const QString& valor);

// Helpers.
void BorraEda99Tipo(const QString& tipo);
void BorraEda00Tipo(const QString& tipo);
void BorraEda00PorIdu(const QString& idu);

}  // namespace transfer
