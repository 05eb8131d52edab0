#pragma once
// What the rentals window declares and its own steps share: the tabs, the detail group, the rentals
// rows and their instalments, the grid's columns, and the window and boxes it stands on.
#include <QString>
#include <QStringList>

#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets::dbx271detail {

constexpr int kGrupo = 12;
// The tabs, in the order of SSTab1; a tab's frame is its index + 1 in the boxes' declaration.
enum Pestana { kArriendos, kDS344, kRFE, kCSimplificada, kORC, kResumen, kPestanas };
// Grid columns.
constexpr int kTipo = 1, kRol = 2, kRenta = 3, kAnteriores = 4, kDelAnio = 5, kEntre = 6, kRelacionados = 7;

extern const QString kIdu;
extern const ConjuntoFilas kFilas;
// What a rentals row stores, in this order.
extern const QStringList kCampos;
// The instalments of the rentals rows, by kind; the DS 344 tab's ("DSDL") are never touched here.
extern const FilasHijas kCuotasAgri;
extern const FilasHijas kCuotasNoAgri;

extern const DeclaracionHoja kHoja;
extern const DeclaracionCajas kCajas;

}  // namespace worksheets::dbx271detail
