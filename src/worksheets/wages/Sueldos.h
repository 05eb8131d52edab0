#pragma once
// What the wage worksheets share: month labels made as an array, an amount shown in a box or label,
// and the registration of the family.
#include <QString>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

// `n` labels named after the array, right-aligned, each `paso` twips under the one before.
void crearEtiquetasMes(platform::forms::ControlArray<platform::forms::Label>& arreglo, QWidget* padre, int n,
                       Twips primera, int paso);
// A column total: a right-aligned label named `nombre` at `lugar`, showing "0 " until computed.
platform::forms::Label* crearTotal(QWidget* padre, const char* nombre, Twips lugar);
// A detail value of group `grupo` as "#,##0;(#,##0)" text (absent: "0").
QString detalleFormateado(const char* nombre, double grupo);
// Stores an amount as a detail value of type 1, rounded to whole units.
bool guardarDetalleMonto(const char* nombre, double grupo, double valor);

// Registers the wage worksheets: the certificates, their summary, the wages line and its credits.
void registrarHojasSueldos();

}  // namespace worksheets
