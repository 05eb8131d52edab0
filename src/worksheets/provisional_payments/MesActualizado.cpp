#include "worksheets/provisional_payments/MesActualizado.h"

#include <cmath>

#include "common/Gl32.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {

void mostrarMesActualizado(platform::forms::Label& actualizado, const platform::forms::TextBox& historico,
                           double monto, int mes) {
    // An empty month has no readjusted figure; any amount, 0 included, has one.
    if (historico.Text().trimmed().isEmpty()) {
        actualizado.setCaption(QString());
        return;
    }
    mostrarMonto(actualizado, Redondear(std::fabs(monto) * gFactorActualizacion[size_t(mes) + 1], 0));
}

}  // namespace worksheets
