#pragma once
// Where the box of each F22 code sits: line, page form and box index, by the page on screen. The
// page loaders fill the entries of their page when its form loads; the code store looks them up at
// every store and writes the three texts into Tablacodigo.
#include <QString>

// Fills linea, formulario and indice of the code on the page named by formulario (compared exactly,
// case included). Without an entry the three keep their texts; an empty one becomes "0".
void UbicacionCodigo(double codigo, QString& linea, QString& formulario, QString& indice);

void IniciarCodigosPagina1();
void IniciarCodigosPagina2();
void IniciarCodigosPagina3();
void IniciarCodigosPagina5();
void IniciarCodigosPagina6();
void IniciarCodigosPagina7();

namespace store {
// Empties every entry again, as at program start (the state a new run begins with).
void olvidarUbicaciones();
}  // namespace store
