/*
 * Rounds wage amounts to whole units before they are kept as details, and ties each wage worksheet
 * class to the name it is registered under.
 */
#include "worksheets/wages/Sueldos.h"

#include <cmath>

#include "common/Conv32.h"
#include "store/DetailValues.h"
#include "worksheets/wages/Dbx029.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/Dbx031.h"
#include "worksheets/wages/HojasCreditoSueldos.h"

namespace worksheets {

using namespace platform::forms;

bool guardarDetalleMonto(const char* nombre, double grupo, double valor) {
    // llround takes halves away from zero: 1234.5 is stored as 1235 and -0.5 as -1.
    return GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::number(std::llround(valor)), 1);
}

void registrarHojasSueldos() {
    registrarHoja<Dbx029>(QStringLiteral("Dbx029"));
    registrarHoja<Dbx030>(QStringLiteral("Dbx030"));
    registrarHoja<Dbx031>(QStringLiteral("Dbx031"));
    registrarHoja<Dbx048>(QStringLiteral("Dbx048"));
    registrarHoja<Dbx068>(QStringLiteral("Dbx068"));
}

}  // namespace worksheets
