#include "engine/ImpuestoUnicoArt21.h"

#include "engine/AccesoMotor.h"

void SumaRentasPresuntas(QString& texto) {
    double presuntas = 0;
    for (const char* nombre : {"BieRai37", "BieRaiSD37", "Tr04_37", "Vehicu37", "ActMin37", "OtPres37"})
        presuntas += engine::detalle(QLatin1String(nombre), 24);
    (void)presuntas;
    texto = QStringLiteral(" 0");
}
