#include "worksheets/provisional_payments/Dbx081.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GLQN32.h"
#include "engine/RecuadrosRegimen.h"
#include "engine/ResultadoDeclaracion.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"

namespace worksheets::dbx081detail {

constexpr int kRut = 1, kNombre = 2, kMonto = 3, kRemanente = 4;
// The RUT of a company that makes credits available to a person is above this number.
constexpr double kRutMaximoPersona = 49999999;

const double kSuman[] = {31,  20,  1113, 1642, 189,  1039, 79,  1041, 1042, 825,  1044, 114, 909,  952,
                         755, 134, 34,   1644, 1135, 1136, 914, 925,  1048, 1053, 756,  863, 1649, 900};
const double kRestan[] = {71, 849, 1125, 612, 611, 834, 747, 757, 870, 882, 1645, 1648};

const ConjuntoFilas kFilas{"EDA19", {}, "CORRELAT", Numeracion::Contador, 2};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"       RUT", "", 1235, TipoColumna::Rut, "RUTEMSOC", 0, false, nullptr, true},
        {"                   Nombre", "", 2525, TipoColumna::Texto, "NOMEMPRE", 50},
        {"Monto          ", "", 1455, TipoColumna::Monto, "MONTO", 0, true},
        {"Imp. Remanente  ", "", 1455, TipoColumna::Calculada},
    };
    g.filas = &kFilas;
    g.grilla = {120, 960, 7080, 3000};
    g.editor = {120, 4380, 3000, 285};
    g.rutRechazado = RutRechazado::Restaurar;
    g.mensajeRut = "El RUT ingresado es Inválido.";
    g.rutAceptaTrasRechazo = true;
    g.calculadora = true;
    g.guardarAlAceptarMonto = true;
    g.absolutoAlCargar = {{kMonto}, {kMonto}};
    return g;
}();

const DeclaracionHoja kHoja{
    .nombre = "Dbx081",
    .caption = "Créditos Puesto a Disposición del Socio",
    .lugar = {0, 0, 7500, 5820},
    .colocacion = Colocacion::CentrarModo0YCentra,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {4560, 4800, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5865, 4800, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Saldo a Pagar antes de los creditos a disposición", {120, 480, 4200, 255}},
                  {"Label2", "1) Certificado n°18 y Formulario 1837", {120, 750, 4200, 255}, false, true},
                  {"Label3", "TOTAL ", {2400, 4020, 1400, 255}, false, false, vbRightJustify},
                  Dbx081::kSubTotal},
};

double rutNumero(const QString& rut) { return double(RutANumero(rut.trimmed())); }

}  // namespace worksheets::dbx081detail

namespace worksheets {

using namespace platform::forms;

Dbx081::Dbx081(QWidget* owner) : Dbx081(dbx081detail::kHoja, owner) {}

Dbx081::Dbx081(const DeclaracionHoja& hoja, QWidget* owner) : HojaGrilla(hoja, dbx081detail::kGrilla, owner) {
    SubTotal = etiqueta("SubTotal");
    // Its rows are read whole at the load: with the rows' identities read apart, the amounts the balance
    // needs would be a second pass over the same rows, in an order no index gives (measured slower).
    grillaUnica().cargaCompleta = true;
}

double Dbx081::Saldo() {
    double s = 0;
    // The IDPC line of another regime is kept but not taxed, as the pass's ceiling of code 58 leaves it.
    for (double c : dbx081detail::kSuman)
        if (!CodigoLineaOtroRegimen(int(c))) s += std::fabs(codigoOCero(c));
    for (double c : dbx081detail::kRestan) s -= std::fabs(codigoOCero(c));
    return s > 0 ? s : 0;
}

// The balance is on screen before the rows run it down.
void Dbx081::prepararCarga() {
    mostrarMonto(*SubTotal, subTotal());
    HojaGrilla::prepararCarga();
}

// The balance run down the counted rows (CalcAllRows): a marked row keeps its column. A row as loaded
// is unmarked and runs it down by its amount as loaded; a row still to be written into the grid gets
// its balance when it is.
void Dbx081::trasTotales(Grilla& g) {
    namespace d = dbx081detail;
    const auto& grid = *g.GrPartic;
    if (grid.FilasPorLlenar() && !cargadas_.vigente()) cargadas_.leer(g, {d::kMonto});
    const int fin = filaEntrada();
    restos_.assign(size_t(std::max(fin, 0)), std::nan(""));
    double resto = montoDe(*SubTotal);
    for (int r = 1; r < fin; ++r) {
        const bool cargada = cargadas_.comoCargada(r);
        if (!cargada && filaMarcada(r)) continue;
        resto = std::max(0.0, resto - (cargada ? cargadas_.monto(r, d::kMonto) : monto(r, d::kMonto)));
        restos_[size_t(r)] = resto;
        if (!grid.FilaPorLlenar(r)) ponerMonto(r, d::kRemanente, resto);
    }
}

void Dbx081::filaLeida(Grilla& /*g*/, int fila) {
    if (size_t(fila) < restos_.size() && !std::isnan(restos_[size_t(fila)]))
        ponerMonto(fila, dbx081detail::kRemanente, restos_[size_t(fila)]);
}

// A person's partner companies have RUTs above 49,999,999: warned as accepted, refused at the save.
void Dbx081::pasoFila(Grilla& g, int fila) {
    namespace d = dbx081detail;
    if (g.estado.Columna != d::kRut || !gTributaComoPersona) return;
    const QString rut = GrPartic->TextMatrix(fila, d::kRut);
    if (rut.trimmed().isEmpty() || d::rutNumero(rut) < 0 || d::rutNumero(rut) > d::kRutMaximoPersona) return;
    aviso(QStringLiteral("El RUT debe ser mayor que 49.999.999"));
}

QString Dbx081::mensajeRutInvalido(const Grilla& g, int filaDesde1) const {
    return QStringLiteral("RUT Inválido para la empresa ") +
           g.GrPartic->TextMatrix(filaDesde1, dbx081detail::kNombre).trimmed();
}

// Every counted row is checked before the stored rows are touched.
bool Dbx081::ValidaDatos() {
    namespace d = dbx081detail;
    if (!gTributaComoPersona) return true;
    int n = 0;
    for (int r = 1; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        ++n;
        if (d::rutNumero(GrPartic->TextMatrix(r, d::kRut)) >= 50000000) continue;
        aviso(QStringLiteral("RUT Inválido en la fila %1\n").arg(r) +
              QStringLiteral("Los RUT deben ser mayor que 49.999.999"));
        return false;
    }
    return true;
}

bool Dbx081::GrDbx081() {
    CalcCod58y305();
    return true;
}

}  // namespace worksheets
