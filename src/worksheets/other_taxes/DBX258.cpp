#include "worksheets/other_taxes/DBX258.h"

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/SumasHojas.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx258detail {
using platform::forms::vbLeftJustify;

constexpr int kGrupo = 5;  // the detail group of code 113
constexpr long kAzulBloqueado = 0xC00000;
const char* const kTruco2 =
    "Existen datos ingresados mensualmente. Elimínelos primero para poder ingresarlos anualmente.";
const QString kSqlFilasMes = QStringLiteral("SELECT 1 FROM EDA02 WHERE TIPOITEM = ?");

// Items in the order of the declared boxes; A, C, D and F take amounts typed by the user.
enum Item { A, B, C, D, E, F };
constexpr int kIndice[] = {4, 5, 6, 7, 8, 11};
constexpr int kFila[] = {840, 1560, 1980, 2400, 2820, 3300};

// A typed box: Enter and Backspace store every item first, then the key acts (Enter recomputes and
// moves on; Backspace deletes, then the total is recomputed).
Caja tecleada(Item item, int tab) {
    return {.nombre = "Value",
            .indice = kIndice[item],
            .lugar = {7320, kFila[item], 1800, 285},
            .tipo = TipoCaja::Monto,
            .tabIndex = tab,
            .teclado = Teclado::Monto,
            .retrocesoCalcula = true,
            .teclaGuarda = true};
}
// A box that opens the item's own worksheet.
Caja apertura(Item item, int tab, const char* hija) {
    return {.nombre = "Value",
            .indice = kIndice[item],
            .lugar = {7320, kFila[item], 1800, 285},
            .tipo = TipoCaja::Apertura,
            .tabIndex = tab,
            .hija = hija};
}

const DeclaracionCajas kCajas{{
    tecleada(A, 0),
    apertura(B, 3, "DBX259"),
    tecleada(C, 4),
    tecleada(D, 5),
    apertura(E, 6, "Dbx264"),
    tecleada(F, 7),
}};

const DeclaracionHoja kHoja{
    .nombre = "DBX258",
    .caption = "Impuesto Único, Inciso 1° Art. 21",
    .lugar = {0, 0, 9480, 4980},
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {7905, 4080, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Texto",
             "A) Gastos Rechazados",
             {240, kFila[A] + 30, 6900, 255},
             false,
             false,
             vbLeftJustify,
             4},
            {"Texto",
             "B) Tasaciones y Presunciones de Rentas",
             {240, kFila[B] + 30, 6900, 255},
             false,
             false,
             vbLeftJustify,
             5},
            {"Texto",
             "C) Reparto de utilidades desproporcionados (Art 14A n°9 LIR)",
             {240, kFila[C] + 30, 6900, 255},
             false,
             false,
             vbLeftJustify,
             6},
            {"Texto",
             "D) Beneficio por uso habitual de Bs por el Personal",
             {240, kFila[D] + 30, 6900, 255},
             false,
             false,
             vbLeftJustify,
             7},
            {"Texto",
             "E) Excesos de Retiros afectos por cesión de DS y por reorganizaciones empresariales",
             {240, kFila[E] + 30, 6900, 435},
             true,
             false,
             vbLeftJustify,
             8},
            {"Texto",
             "F) Art. 32° transitorio Ley 21.210/2020",
             {240, kFila[F] + 30, 6900, 255},
             false,
             false,
             vbLeftJustify,
             11},
            {"Label1", "TOTAL BASE IMPONIBLE", {240, 3750, 6900, 255}, false, true},
            figura("Valor", {7320, 3720, 1800, 285}, 0),
        },
    // Item A typed as one annual amount or month by month, between its box and the next.
    .elecciones =
        {
            {.nombre = "Mensuales",
             .tipo = TipoEleccion::Opcion,
             .lugar = {600, kFila[A] + 330, 1800, 255},
             .caption = "Valor mensual",
             .tabIndex = 1},
            {.nombre = "Anual",
             .tipo = TipoEleccion::Opcion,
             .lugar = {2640, kFila[A] + 330, 1800, 255},
             .caption = "Valor anual",
             .tabIndex = 2},
        },
};

}  // namespace worksheets::dbx258detail

namespace worksheets {

using namespace platform::forms;

DBX258::DBX258(QWidget* owner) : HojaCajas(dbx258detail::kHoja, dbx258detail::kCajas, owner) {
    Mensuales = declarado<OptionButton>("Mensuales");
    Anual = declarado<OptionButton>("Anual");
    Valor0 = etiqueta("Valor", 0);
    Value(4)->DblClick = [this] { Value_DblClick4(); };
    Value(5)->setAlignment(vbRightJustify);
    Value(8)->setAlignment(vbRightJustify);
}

void DBX258::alPulsar(const QString& nombre, int) {
    if (nombre == u"Mensuales") Mensuales_Click();
    if (nombre == u"Anual") Anual_Click();
}

TextBox* DBX258::Value(int indice) const { return caja(indiceDe(QStringLiteral("Value"), indice)); }

void DBX258::aspectoMensual(bool mensual) {
    TextBox& a = *Value(4);
    if (mensual) {
        BloqueaCaja(a);
        a.setForeColor(dbx258detail::kAzulBloqueado);
    } else {
        DesbloqueaCaja(a);
        a.setForeColor(0);
    }
}

// The window opens on its first item, A, in either mode: locked while it is the month grid's total,
// it is still where the user starts (a double click opens the grid; Tab goes on to its mode).
void DBX258::cargar() {
    TVDBX258();
    Value(4)->SetFocus();
}

void DBX258::TVDBX258() {
    const bool mensual = TraerDetalle(QStringLiteral("Valor6"), dbx258detail::kGrupo).trimmed().toInt() == 0;
    suprimir_ = true;
    Mensuales->setValue(mensual);
    Anual->setValue(!mensual);
    suprimir_ = false;
    aspectoMensual(mensual);
    ponerMonto(Value(4), detalleOCero("GARECH45", dbx258detail::kGrupo));
    Value(5)->setText(QString::number(SumaTasacionesArt21(), 'f', 0));
    ponerMonto(Value(6), detalleOCero("ADQUISICION", dbx258detail::kGrupo));
    ponerMonto(Value(7), detalleOCero("BENEFICIO", dbx258detail::kGrupo));
    ponerMonto(Value(11), detalleOCero("ART32", dbx258detail::kGrupo));
    double e = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0;
    SumaEDAXXColumnas(QStringLiteral("EX"), QString(), e, r2, r3, r4, r5, r6, r7, r8, r9);
    ponerMonto(Value(8), e);
    double total = 0;
    for (int i = 0; i < cantidad(); ++i) total += valor(i);
    mostrarMonto(*Valor0, total, Blanco::Ninguno);
    totalDeCarga_ = true;
}

// The total of the boxes as a plain number; an empty box becomes "0". The frame's computation right
// after a load leaves the loaded total as it was shown, formatted.
void DBX258::Calc() {
    if (totalDeCarga_) {
        totalDeCarga_ = false;
        return;
    }
    double total = 0;
    for (int i = 0; i < cantidad(); ++i) {
        if (caja(i)->Text().isEmpty()) escribir(i, 0);
        total += valor(i);
    }
    Valor0->setCaption(QString::number(total, 'f', 0), total);
}

// Code 113 takes the total as last shown. A box whose text is not an amount stores nothing.
bool DBX258::GrDBX258() {
    const auto guardar = [this](const char* nombre, int indice) {
        const auto v = leer(indiceDe(QStringLiteral("Value"), indice));
        return !v || GuardarDetalle(QString::fromLatin1(nombre), dbx258detail::kGrupo,
                                    QString::number(*v, 'f', 0), 1);
    };
    const QString modo = Mensuales->Value() ? QStringLiteral("0") : QStringLiteral("1");
    return GuardarDetalle(QStringLiteral("Valor6"), dbx258detail::kGrupo, modo, 1) &&
           guardar("GARECH45", 4) && guardar("ADQUISICION", 6) && guardar("BENEFICIO", 7) &&
           guardar("ART32", 11) && GuardarCodigo(113, 1, montoDe(*Valor0));
}

bool DBX258::EmptyEda02() {
    platform::db::Recordset rs = conexionF22().query(dbx258detail::kSqlFilasMes, {QStringLiteral("EMP9")});
    return !rs.isOpen() || rs.eof();
}

void DBX258::Mensuales_Click() {
    if (suprimir_) return;
    GuardarDetalle(QStringLiteral("Valor6"), dbx258detail::kGrupo, QStringLiteral("0"), 1);
    ponerMonto(Value(4), 0);
    aspectoMensual(true);
    Calc();
}

void DBX258::Anual_Click() {
    if (suprimir_) return;
    suprimir_ = true;
    if (!EmptyEda02()) {
        Anual->setValue(false);
        platform::Beep();
        // The shell's notice when it is registered; its text in a message box otherwise.
        if (pages::hojaRegistrada(QStringLiteral("Truco2")))
            abrirHija(QStringLiteral("Truco2"), {}, {});
        else
            mensaje(QString::fromUtf8(dbx258detail::kTruco2), platform::vbExclamation);
        Mensuales->setValue(true);
    } else {
        aspectoMensual(false);
    }
    suprimir_ = false;
}

void DBX258::Value_DblClick4() {
    if (!Mensuales->Value()) return;
    const ResultadoDbx090 r = abrirHoja<ResultadoDbx090>(QStringLiteral("Dbx090"), this);
    if (r.aceptado) {
        ponerMonto(Value(4), r.total);
        totalDeCarga_ = false;
        Calc();
        GuardarDetalle(QStringLiteral("GARECH45"), dbx258detail::kGrupo,
                       QString::number(montoCaja(Value(4)), 'f', 0), 1);
    }
    TVDBX258();
    totalDeCarga_ = false;
}

}  // namespace worksheets
