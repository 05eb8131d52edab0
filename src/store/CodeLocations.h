#pragma once
// Where the box of each F22 code sits: line, page form and box index, by the page on screen. The
// page loaders fill the entries of their page when its form loads; the code store looks them up at
// every store and writes the three texts into Tablacodigo.
#include <QString>
#include <QtGlobal>

// Fills linea, formulario and indice of the code on the page named by formulario (compared exactly,
// case included). Without an entry the three keep their texts; an empty one becomes "0".
void UbicacionCodigo(double codigo, QString& linea, QString& formulario, QString& indice);

void IniciarCodigosPagina1();
void IniciarCodigosPagina2();
void IniciarCodigosPagina3();
void IniciarCodigosPagina5();
void IniciarCodigosPagina6();
void IniciarCodigosPagina7();

namespace code_locations {
// The page text last asked about, the page it names (-1: none) and a number that moves when the text does.
// The text is known again without comparing it while the one asked about is the very text held: a text
// shared with the copy held here is changed only by being detached from it first.
struct PaginaSabida {
    QString texto;
    int pagina = -1;
    quint32 generacion = 1;
};
extern PaginaSabida gSabida;
// Moves whenever a page's entries are filled or forgotten: every location may then differ.
extern quint32 gCargas;
// gSabida after it has learnt pagina.
const PaginaSabida& aprenderPagina(const QString& pagina);
inline const PaginaSabida& paginaSabida(const QString& pagina) {
    const bool misma =
        pagina.constData() == gSabida.texto.constData() && pagina.size() == gSabida.texto.size();
    return misma ? gSabida : aprenderPagina(pagina);
}
}  // namespace code_locations

namespace store {
// A stamp of what UbicacionCodigo answers for the page named pagina: under the same stamp it gives every
// code the same location. It moves when a page's entries are filled or forgotten and when pagina is another
// text than at the last call; never 0.
inline quint64 selloUbicaciones(const QString& pagina) {
    return quint64(code_locations::paginaSabida(pagina).generacion) << 32 | code_locations::gCargas;
}
// Empties every entry again, as at program start (the state a new run begins with).
void olvidarUbicaciones();
}  // namespace store
