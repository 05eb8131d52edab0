/*
 * Splits the year's free-disposal surplus withdrawals from one institution into an exempt and a
 * taxable part, and carries the taxable total up to a one-box category summary. The summary opens
 * Dbx142 from its box; that window loads its stored rows, recomputes through CalcExencion and, on
 * Ok, writes its rows and two detail values. The two result labels are the shared state:
 * CalcExencion fills them and grabar reads them back without working out the split again, so a
 * recompute has to come before the save. The total travels back in `resultado`, and the summary
 * takes it only with state 1.
 */
#include "worksheets/capital_income/Dbx212.h"

#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "worksheets/capital_income/Veredictos.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx212detail {

// The box is an opening one: its amount comes from the window named in `hija`, the same name
// abrirHijaCaja asks for. Index -1 marks a single box, not a member of an array.
const DeclaracionCajas kCajas212{
    {{.nombre = "Text1", .indice = -1, .lugar = {4560, 1560, 1800, 285}, .tipo = TipoCaja::Apertura, .hija = "Dbx142"}}};

const DeclaracionHoja kHoja212{
    .nombre = "Dbx212",
    .caption = "Retiros Exedentes de Libre Dispisicion",
    .lugar = {0, 0, 6840, 3360},
    .colocacion = Colocacion::Centra,
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Aceptar", "Aceptar", {5280, 2280, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label2", "UTM", {4560, 480, 600, 255}, false, true, vbLeftJustify, 0},
                  {"LblUTM", "0", {5160, 480, 1200, 255}, false, false, vbRightJustify},
                  {"Label1", "Retiros Excedentes Libre Disposicion", {120, 840, 6000, 255}, false, true},
                  {"Label2", "Concepto", {120, 1200, 4380, 255}, false, true, vbCenter, 1, true},
                  {"Label5", "Monto", {4560, 1200, 1800, 255}, false, true, vbCenter, -1, true},
                  {"Label3", "Retiros de Excedente de Libre Disposición", {120, 1590, 4380, 255}},
                  {"Label4", "Totales", {120, 1950, 4380, 255}, false, true},
                  {"Label7", "", {4560, 1920, 1800, 285}, false, true, vbRightJustify, -1, true}},
};

// The tops of the first frame's rows are counted from here, kPaso apart: the boxes fall at 2040
// and 2430. The captions in kHoja142 use the same two constants, so box and caption move together.
constexpr int kTopMontos = 1800;
constexpr int kPaso = 390;

// The four amounts share the name Text1 and differ by index, which is how the class gathers them
// into one array. Their tab positions run from 2 to 5, after the institution (0) and the
// certificate (1).
Caja monto142(int i, int top) {
    return {.nombre = "Text1",
            .indice = i,
            .lugar = {5160, top, 1800, 285},
            .tipo = TipoCaja::Monto,
            .tabIndex = 2 + i,
            .teclado = Teclado::Monto,
            // A click on an amount recomputes the exemption as a choice of option does.
            .clicPulsa = true};
}

// The index of each amount fixes its meaning everywhere else. 0 is the withdrawal under the single
// tax, which enters no total; 1 is the one taxable in full; 2 and 3 are the art. 42 ter and 42
// quater amounts that share the exemption. The same order goes to MES01 to MES04, so reordering
// the boxes would misread stored rows.
const DeclaracionCajas kCajas142{{
    {.nombre = "Institucion", .indice = -1, .lugar = {2040, 840, 4920, 285}, .tipo = TipoCaja::Texto, .tabIndex = 0},
    {.nombre = "Certif", .indice = -1, .lugar = {2040, 1200, 1800, 285}, .tipo = TipoCaja::Texto, .tabIndex = 1},
    monto142(0, kTopMontos + 240),
    monto142(1, kTopMontos + 240 + kPaso),
    monto142(2, 3360),
    monto142(3, 3360 + kPaso),
}};

// Members of Dbx142 find their controls by the names given here, so a rename must be made in both
// places; entries with a null name are captions that no code reads. Limpiar and Calculadora carry
// no role, and alPulsar gives them their action. Option index 0 is 200 UTM and 1 is 800 UTM, an
// order that CalcExencion, the load and the save all count on.
const DeclaracionHoja kHoja142{
    .nombre = "Dbx142",
    .caption = "Retiros de Excedente de Libre Disposición",
    .lugar = {0, 0, 7320, 6720},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    // After the boxes in the tab order: Aceptar, Cancelar, the exemption's options, then Limpiar and
    // the calculator.
    .botones = {{"Ok", "Aceptar", {3480, 5640, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {4800, 5640, 1215, 375}, RolBoton::Cancelar},
                {.nombre = "BtElim",
                 .caption = "Limpiar",
                 .lugar = {2160, 5640, 1215, 375},
                 .aspecto = AspectoBoton::Comun,
                 .tabIndex = tabTrasLoHecho(1)},
                {.nombre = "Calculadora",
                 .caption = "Calculadora",
                 .lugar = {840, 5640, 1215, 375},
                 .aspecto = AspectoBoton::Comun,
                 .tabIndex = tabTrasLoHecho(1)}},
    .etiquetas =
        {{"Label3", "Institución :", {120, 870, 1800, 255}, false, false, vbLeftJustify, 1},
         {"Label3", "Certificado Nº :", {120, 1230, 1800, 255}, false, false, vbLeftJustify, 2},
         {"Frame1", "Opcion Regimen Ex-Art 71 del D.L. 3500/80", {120, 1620, 7035, 1200}, false, true},
         {nullptr, "Retiros afectos al impuesto Unico del Ex", {240, kTopMontos + 150, 4800, 255}},
         {nullptr, "Art. 71 D.L.3500 (Actualizado)", {240, kTopMontos + 360, 4800, 255}},
         {nullptr, "Retiros Afectos al  IGC (Actualizado)", {240, kTopMontos + 270 + kPaso, 4800, 255}},
         {"Frame2", "Exencion Art. 42 Ter", {120, 2940, 7035, 2520}, false, true},
         {nullptr, "Monto retiros acogidos al Art 42 Ter:", {240, 3390, 4800, 255}},
         {nullptr, "Retiros Afectos al Art 42 quater :", {240, 3390 + kPaso, 4800, 255}},
         {nullptr, "Opción de Exención Art. 42 Ter :", {240, 4230, 2880, 255}},
         {nullptr, "Monto Exento IGC:", {240, 4710, 2880, 255}},
         {"montoexcentoIGC", "0", {5160, 4680, 1800, 285}, false, true, vbRightJustify, -1, true},
         {nullptr, "Monto Afecto IGC:", {240, 5070, 2880, 255}},
         {"MontoafectoIGC", "0", {5160, 5040, 1800, 285}, false, true, vbRightJustify, -1, true}},
    .elecciones = {{.nombre = "optExencion",
                    .tipo = TipoEleccion::Opcion,
                    .lugar = {3240, 4200, 1380, 285},
                    .caption = "200 UTM",
                    .indice = 0},
                   {.nombre = "optExencion",
                    .tipo = TipoEleccion::Opcion,
                    .lugar = {4740, 4200, 1380, 285},
                    .caption = "800 UTM",
                    .indice = 1}},
};

}  // namespace worksheets::dbx212detail

namespace worksheets {

namespace d212 = dbx212detail;

Dbx212::Dbx212(QWidget* owner) : HojaCajas(d212::kHoja212, d212::kCajas212, owner) {}

void Dbx212::cargar() {
    // The UTM is shown for reference only; the exemption limit is worked out in Dbx142 from the
    // same month 12 value.
    mostrarMonto(*LblUTM, store::utmMensual(12), Blanco::Ninguno);
    TVDbx022();
}

// The opening itself stores the category total the summary shows.
void Dbx212::TVDbx022() {
    ponerMonto(Text1, detalleOCero("Field25", 4));
    GuardarDetalle(QStringLiteral("TotalELD"), 4, textoEntero(montoCaja(Text1)), 1);
}

// Both details receive the same amount, read from the box. If the first store fails, the second is
// not tried and the save reports failure.
bool Dbx212::grabar() {
    const QString v = textoEntero(montoCaja(Text1));
    return GuardarDetalle(QStringLiteral("Field25"), 4, v, 1) && GuardarDetalle(QStringLiteral("TotalELD"), 4, v, 1);
}

void Dbx212::abrirHijaCaja(int) {
    // State 1 means Dbx142 saved; with another state the box keeps its amount. By then Dbx142 has
    // already stored `Field25`, while `TotalELD` follows only when this summary is accepted or
    // opened again.
    const auto r = abrirHoja<ResultadoDbx142>(QStringLiteral("Dbx142"), this);
    if (r.gEstadoRetirosELD == 1) ponerMonto(Text1, r.gTotalRetirosELD);
}

Dbx142::Dbx142(QWidget* owner) : HojaCajas(d212::kHoja142, d212::kCajas142, owner) {
    // Their stored columns hold no more.
    Institucion->setMaxLength(25);
    Certif->setMaxLength(6);
    // Cancel hands back 2; the close box leaves the state as the opener last had it.
    valoresTrasCancelar = true;
}

// Clicks on the amounts arrive here because their declaration sets clicPulsa. The index is not
// needed, since CalcExencion reads all its inputs again.
void Dbx142::alPulsar(const QString& nombre, int) {
    if (nombre == u"optExencion" || nombre == u"Text1") {
        CalcExencion();
    } else if (nombre == u"BtElim") {
        BtElim_Click();
    } else if (nombre == u"Calculadora") {
        Calcul calc(this);
        calc.Show(platform::forms::vbModal);
    }
}

// Clearing comes first because TVDbx142 fills the amounts, certificate and options only when a
// stored row exists; without one the window stays at zero with no option chosen.
void Dbx142::cargar() {
    BtElim_Click();
    TVDbx142();
}

// Empties the screen only: stored rows stay as they are until Ok. The recompute comes last so that
// it sees the cleared amounts and options together.
void Dbx142::BtElim_Click() {
    for (auto* t : Text1) ponerMonto(t, 0);
    Certif->setText(QString());
    Institucion->setText(QString());
    for (auto* o : optExencion) o->setValue(false);
    CalcExencion();
}

void Dbx142::TVDbx142() {
    // Starts with the line's amount as the opener left it. The CalcExencion at the end replaces it
    // with the new total, unless it stops for a missing option.
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    Institucion->setText(QString());
    platform::db::Connection& cn = conexionF22();
    const platform::db::Recordset r99 =
        cn.query(QStringLiteral("select * from EDA99 where TRATMPRE = 'REXE' and NUMITEM = '001'"));
    if (!r99.eof()) Institucion->setText(r99.field(QStringLiteral("NOMBRELA")).toString().trimmed());
    const platform::db::Recordset r00 =
        cn.query(QStringLiteral("select * from EDA00 where TIVALMES = 'REXE07' And NumItem = '001'"));
    if (!r00.eof()) {
        Certif->setText(r00.field(QStringLiteral("NumCerti")).toString().trimmed());
        // Box i reads the column numbered i + 1, padded to two digits: 0 gives Mes01 and 3 gives
        // Mes04.
        for (int i = 0; i < 4; ++i)
            ponerMonto(Text1[size_t(i)],
                       r00.field(QStringLiteral("Mes%1").arg(i + 1, 2, 10, QLatin1Char('0'))).toDouble());
        // The option is stored one above its index: 1 is 200 UTM, 2 is 800 UTM, 0 is none. Another
        // value selects nothing.
        const int op = r00.field(QStringLiteral("Mes06")).toInt();
        if (op == 0) {
            for (auto* o : optExencion) o->setValue(false);
        } else if (op == 1 || op == 2) {
            optExencion[size_t(op - 1)]->setValue(true);
        }
    }
    CalcExencion();
}

// Works out the split from what is on screen and writes it to the labels. When it returns false
// the labels keep their earlier figures, so a caller must not go on to save.
bool Dbx142::CalcExencion() {
    const bool ninguna = !optExencion[0]->Value() && !optExencion[1]->Value();
    if (Text1[2]->Text() != QLatin1String("0") && ninguna) {
        mensaje(QStringLiteral("Debe seleccionar una Opción de Exención Art 42 Ter"));
        return false;
    }
    const double utm = std::abs(store::utmMensual(12));
    // Without an option the limit is 0, so nothing is exempt and the whole sum becomes taxable.
    const double limite = optExencion[0]->Value() ? utm * 200 : optExencion[1]->Value() ? utm * 800 : 0;
    const double s = montoCaja(Text1[2]) + montoCaja(Text1[3]);
    // The exempt part is the smaller of sum and limit. With a UTM of 60,000 and the 200 option the
    // limit is 12,000,000: amounts of 10,000,000 and 5,000,000 give 12,000,000 exempt and
    // 3,000,000 taxable, while a sum of 8,000,000 is exempt in full.
    const double exento = s >= limite ? limite : s;
    mostrarMonto(*montoexcentoIGC, exento, Blanco::Ninguno);
    mostrarMonto(*MontoafectoIGC, s - exento, Blanco::Ninguno);
    if (TotLin) mostrarMonto(*TotLin, montoCaja(Text1[1]) + montoDe(*MontoafectoIGC), Blanco::Ninguno);
    return true;
}

// Ok judges the amounts as they stand: an art. 42 ter amount without an option stays open.
bool Dbx142::ValidaDatos() { return CalcExencion(); }

bool Dbx142::grabar() {
    platform::db::Connection& cn = conexionF22();
    const QString institucion = Institucion->Text().trimmed();
    const platform::db::Recordset r99 =
        cn.query(QStringLiteral("select * from EDA99 where TRATMPRE = 'REXE' and NUMITEM = '001'"));
    // The name row is updated in place or created, while the amounts row below is deleted and
    // inserted afresh; either way one save leaves a single amounts row for this key.
    if (r99.eof())
        cn.execute(QStringLiteral("INSERT INTO EDA99 (TratMpre, NumItem, NombreLa) values ('REXE','001',?)"),
                   {institucion});
    else
        cn.execute(QStringLiteral("UPDATE EDA99 set NombreLa = ? where TRATMPRE = 'REXE' and NUMITEM = '001'"),
                   {institucion});
    cn.execute(QStringLiteral("Delete from EDA00 where TIVALMES = 'REXE07' And NumItem = '001'"));
    const int opcion = optExencion[1]->Value() ? 2 : 1;
    // The values must follow the column list of the insert: certificate, the four amounts without
    // sign, then the option. MES05 is not written.
    QVariantList p{Certif->Text().trimmed()};
    for (auto* t : Text1) p << std::abs(montoCaja(t));
    p << opcion;
    cn.execute(QStringLiteral("Insert into EDA00 (TiValMes,NumItem,NumCerti,MES01,MES02,MES03,MES04,MES06) "
                              "values ('REXE07','001',?,?,?,?,?,?)"),
               p);
    // The taxable total is the fully taxable withdrawal plus what exceeds the exemption: 1,000,000
    // in box 1 and 3,000,000 over the limit give 4,000,000.
    const double total = montoCaja(Text1[1]) + montoDe(*MontoafectoIGC);
    if (!GuardarDetalle(QStringLiteral("TR07_08Exc"), 4, textoEntero(montoDe(*montoexcentoIGC)), 1) ||
        !GuardarDetalle(QStringLiteral("Field25"), 4, textoEntero(total), 1))
        return false;
    // Set only after both details are stored, so a failed save hands no new total to the opener.
    resultado.gTotalRetirosELD = total;
    return true;
}

// An accepted close reports 1. Otherwise the state becomes 2, except that a 1 already there is
// kept.
void Dbx142::alCerrar() {
    if (Aceptada())
        resultado.gEstadoRetirosELD = 1;
    else if (resultado.gEstadoRetirosELD != 1)
        resultado.gEstadoRetirosELD = 2;
}

}  // namespace worksheets
