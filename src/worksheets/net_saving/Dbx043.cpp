/*
 * Computes and stores the tax debit for net negative saving over three investment periods. Loading
 * reads the signed amounts and the previous year's rate from the detail store into members, shows
 * the amounts without sign, applies the SI/NO answer and computes. CalcAhoNeg takes its amounts
 * back from the controls, so the boxes and the allowance label must be filled before it runs.
 * Child windows change the stored amounts or the rate, and their callbacks reload or compute
 * again. On acceptance ValidaDatos checks the rate, grabar writes details and codes, and alCerrar
 * recalculates.
 */
#include "worksheets/net_saving/Dbx043.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AhorroNeto.h"
#include "engine/SumasCapitales.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace worksheets::dbx043detail {

// Rows within a period are kPaso apart and start 300 below the period's title: with kF2 = 3000,
// the net amount is at 3300, the allowance at 3660 and the base at 4020.
constexpr int kAlto = 285, kAncho = 1500, kPaso = 360;
constexpr int kCol1 = 3600, kCol2 = 8400;
constexpr int kF1 = 1020, kF2 = 3000, kF3 = 5160, kTot = 6960;

// The name is what poner, mostrar and valorDe use to find the label, so it must match the strings
// in the computation and in grabar.
Etiqueta figura(const char* nombre, int izq, int top) {
    return {nombre, nullptr, {izq, top, kAncho, kAlto}, false, false, vbRightJustify, -1, true};
}
// Captions start 30 lower than the figure of their row and are 255 high, so both end at the same
// height (30 + 255 = 285, kAlto). They have no name because no code here writes to them.
Etiqueta rotulo(const char* texto, int izq, int top, int ancho = 3300, bool negrita = false) {
    return {nullptr, texto, {izq, top + 30, ancho, 255}, false, negrita};
}
// With `hija` left null, as in four of the five boxes, the window to open depends on the period or
// on the stored amounts; abrirHijaCaja decides it by the box's name.
Caja apertura(const char* nombre, int izq, int top, int tab, const char* hija = nullptr) {
    return {.nombre = nombre,
            .indice = -1,
            .lugar = {izq, top, kAncho, kAlto},
            .tipo = TipoCaja::Apertura,
            .tabIndex = tab,
            .hija = hija};
}

// The names of the figures of a period after the first.
struct FigurasPeriodo {
    // The strings are filled by position in kHoja and all have the same type, so two swapped names
    // compile without complaint and send a figure to the wrong row.
    const char *rebaja, *base, *tasa, *debito;  // tasa: nullptr where the period has a fixed rate
};
// Its captions from `f` down: the net amount, the 10 UTA allowance, the base of the debit, the rate
// where it has one, and the debit.
std::vector<Etiqueta> periodo(const char* titulo, int f, const FigurasPeriodo& n) {
    std::vector<Etiqueta> e = {
        rotulo(titulo, 120, f, 6000, true),
        rotulo("Monto Neto Ahorro", 240, f + 300),
        rotulo("Rebaja 10 UTA", 240, f + 300 + kPaso),
        figura(n.rebaja, kCol1, f + 300 + kPaso),
        rotulo("Base Débito fiscal", 240, f + 300 + 2 * kPaso),
        figura(n.base, kCol1, f + 300 + 2 * kPaso),
    };
    // The debit shares the row of the last figure on the left: row 2 (the base) without a rate,
    // row 3 when a rate row is added. For kF2 that is 3000 + 300 + 3 * 360 = 4380, for kF3 5160 +
    // 300 + 2 * 360 = 6180.
    int fila = 2;
    if (n.tasa) {
        fila = 3;
        e.push_back(rotulo("Tasa ", 240, f + 300 + fila * kPaso));
        e.push_back(figura(n.tasa, kCol1, f + 300 + fila * kPaso));
    }
    e.push_back(rotulo("Débito Impuesto ", 5400, f + 300 + fila * kPaso, 2900));
    e.push_back(figura(n.debito, kCol2, f + 300 + fila * kPaso));
    return e;
}

// The declared names are also the keys abrirHijaCaja compares with objectName(), so renaming a box
// here without changing it there sends the box to no branch.
const DeclaracionCajas kCajas{{
    apertura("CreAhorro", kCol1, kF1 + 300, 2),
    apertura("CreTasProm", kCol1, kF1 + 300 + 3 * kPaso, 3, "Dbx130"),
    apertura("CreAhorro2", kCol1, kF2 + 300, 4),
    apertura("CreAhorro3", kCol1, kF3 + 300, 5),
    apertura("TR09_19", kCol2, kTot + 720, 6),
}};

const DeclaracionHoja kHoja{
    .nombre = "DBX043",
    .caption = "Débito Fiscal por Ahorro Neto Negativo",
    .lugar = {0, 0, 11400, 9300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5040, 8460, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = unirEtiquetas({
        {
            rotulo("¿ Tiene 4 años consecutivos con Ahorro Neto Positivo? ", 240, 540, 5000, true),

            rotulo("ANN por Inv. hasta el 31.07.1998", 120, kF1, 6000, true),
            rotulo("Monto Neto Ahorro", 240, kF1 + 300),
            rotulo("Rebaja 10 UTA", 240, kF1 + 300 + kPaso),
            figura("CreAhoTop", kCol1, kF1 + 300 + kPaso),
            rotulo("Saldo para débito", 240, kF1 + 300 + 2 * kPaso),
            figura("Saldo", kCol1, kF1 + 300 + 2 * kPaso),
            rotulo("Tasa Promedio  [ año anterior ]", 240, kF1 + 300 + 3 * kPaso),
            rotulo("Débito Impuesto ", 5400, kF1 + 300 + 3 * kPaso, 2900),
            figura("CreCredAho", kCol2, kF1 + 300 + 3 * kPaso),
        },
        periodo("ANN por Inv. hasta el 31.12.2014", kF2,
                {"lbl10UTA", "lblBaseDebito", "CreTasProm2", "CreCredAho2"}),
        periodo("ANN por Inv. hasta el 31.12.2016", kF3,
                {"lbl10UTA_2", "lblBaseDebito2", nullptr, "CreCredAho3"}),
        {
            rotulo("Total Débito Impuesto :", 5400, kTot, 2900, true),
            figura("TotalDebito", kCol2, kTot),
            rotulo("Recibe de línea", 5400, kTot + 420, 2900, true),
            rotulo("09: Rentas Artículo 42 N°1", 5400, kTot + 720, 2900),
            rotulo("/ Ahorro", 5400, kTot + 960, 2900),
        },
    }),
    // The answer to the question beside it: "SI" takes the 10 UTA rebate, and the debit is computed again.
    .elecciones = {{.nombre = "SiNo",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {5400, 510, 900, 315},
                    .items = {"SI", "NO"}}},
};

// Val takes only a point as decimal separator, so the stored comma is replaced first: "4,5" gives
// 4.5, where it would otherwise stop at 4. A text with no leading number gives 0.
double numero(const char* nombre, int grupo) {
    return platform::basic::Val(TraerDetalle(QString::fromLatin1(nombre), grupo).replace(u',', u'.'));
}

}  // namespace worksheets::dbx043detail

namespace worksheets {

namespace d043 = dbx043detail;

// SiNo is looked up by the name given in kHoja's choices and kept as a pointer, which the click,
// load and save steps use directly.
DBX043::DBX043(QWidget* owner) : HojaAhorroNeto(d043::kHoja, d043::kCajas, owner) {
    SiNo = declarado<platform::forms::ComboBox>("SiNo");
    // The box received from line 9 opens the wages worksheet, or says where the savings are entered.
    if (platform::forms::TextBox* t = cajaDe("TR09_19", -1))
        t->setToolTipText(QStringLiteral(
            "Enter, F2 o doble clic: abre la hoja de sueldos, o dice dónde se ingresan estos ahorros"));
}

// sinHandler_ holds back the click that setListIndex may raise while seleccionar sets the answer,
// so that SiNo_Click does not run twice.
void DBX043::alPulsar(const QString& nombre, int) {
    if (nombre == u"SiNo" && !sinHandler_) SiNo_Click();
}

// The three savings amounts keep their stored sign here. The boxes show them without it, so a test
// for "negative" must use these members, as ValidaDatos, grabar and abrirHijaCaja do.
void DBX043::IVDbx043() {
    ahorroNeg16_ = d043::numero("AHOneg16", 30);
    hayRentasAfectas_ = HayRentasAfectasGlobal();
    ahorroNeg98_ = d043::numero("valor14", 25);
    ahorroNeg14_ = d043::numero("CAHODES09", 25);
    tasaPromedioAnt_ = d043::numero("CATASA09", 25);
}

// The answer is set without its handler, then the handler's step runs once.
void DBX043::seleccionar(int indice) {
    sinHandler_ = true;
    SiNo->setListIndex(indice);
    sinHandler_ = false;
    SiNo_Click();
}

// Also serves as the reload after a child window has changed stored values: it reads everything
// again, so an answer or rate not yet stored is replaced by the stored one.
void DBX043::TVDbx043() {
    IVDbx043();
    poner("CreCredAho", {});
    poner("CreCredAho2", {});
    mostrar("CreAhorro", std::fabs(ahorroNeg98_));
    CalcAhoNeg();
    const QString respuesta = TraerDetalle(QStringLiteral("NumAP19"), 26).trimmed().toUpper();
    // Only a stored "S" selects SI; an empty or other answer selects NO, which takes no allowance
    // from the two later periods.
    seleccionar(respuesta == QLatin1String("S") ? 0 : 1);
    mostrar("CreAhorro2", std::fabs(ahorroNeg14_));
    mostrar("CreAhorro3", std::fabs(ahorroNeg16_));
    poner("CreTasProm2", QStringLiteral("15 "), 15);
    // The pass run by seleccionar came before the boxes of the two later periods were filled, so
    // the debit is computed again with their new amounts.
    CalcAhoNeg();
}

// Index 0 is "SI" and 1 is "NO", in the order of the items in kHoja. The answer acts through
// lbl10UTA, which CalcAhoNeg subtracts, so the label is written before the computation. With
// nothing selected both labels stay as they are.
void DBX043::SiNo_Click() {
    if (SiNo->ListIndex() == 0) {
        mostrar("lbl10UTA", 10 * gValorUta);
        mostrar("lbl10UTA_2", 10 * gValorUta);
    } else if (SiNo->ListIndex() == 1) {
        poner("lbl10UTA", QStringLiteral("0 "), 0);
        poner("lbl10UTA_2", QStringLiteral("0"), 0);
    }
    CalcAhoNeg();
}

// Each step reads the figures shown by earlier ones, already rounded to whole amounts by mostrar,
// so the total equals the sum of the debits on screen. The order of the steps therefore matters.
void DBX043::CalcAhoNeg() {
    const double d10 = 10 * gValorUta;
    // The rate is shown with one decimal, but the debit uses the member in full: 4.27 shows as
    // 4.3, and on a balance of 2,000,000 the debit is 85,400, not 86,000.
    poner("CreTasProm", platform::basic::Format(tasaPromedioAnt_, u"0.0"), tasaPromedioAnt_);
    mostrar("CreAhoTop", d10);
    // The first period has its 10 UTA taken off whatever the SI/NO answer. With a UTA of 600,000
    // and savings of 8,000,000, the balance is 8,000,000 - 6,000,000 = 2,000,000, and at 5 % the
    // debit is 100,000. Savings below 6,000,000 give 0 instead of a negative debit.
    if (valorDe("CreAhorro") < d10) {
        poner("Saldo", QStringLiteral("0 "), 0);
        poner("CreCredAho", QStringLiteral("0 "), 0);
    } else {
        mostrar("Saldo", valorDe("CreAhorro") - d10);
        mostrar("CreCredAho", (valorDe("CreAhorro") - d10) * (tasaPromedioAnt_ / 100));
    }
    // The later periods are added before the allowance, so it is taken once for both: 4,000,000 +
    // 3,000,000 - 6,000,000 = 1,000,000, and 15 % of that is 150,000. With the answer NO the whole
    // 7,000,000 is the base. A base below zero counts as 0.
    double b = valorDe("CreAhorro2") + valorDe("CreAhorro3") - valorDe("lbl10UTA");
    if (b < 0) b = 0;
    mostrar("CreCredAho2", b * 15 / 100);
    poner("lblBaseDebito", platform::basic::CStr(b), b);
    mostrar("TotalDebito", valorDe("CreCredAho") + valorDe("CreCredAho2"));
}

// A negative period-1 amount needs a rate that is not negative.
bool DBX043::ValidaDatos() {
    // Without a negative first-period amount the rate is not checked, since grabar does not store
    // CATASA09 in that case.
    if (ahorroNeg98_ >= 0 || tasaPromedioAnt_ >= 0) return true;
    // The refused rate is replaced by 0 in the member as well as in the box, so it no longer fails
    // this check at the next acceptance.
    tasaPromedioAnt_ = 0;
    poner("CreTasProm", platform::basic::CStr(Redondear(0, 1)), 0);
    aviso(QStringLiteral("Tasa Promedio inválida."));
    return false;
}

// Writes one value after another and stops with false at the first that fails; the later ones are
// then not attempted.
bool DBX043::grabar() {
    static const std::pair<const char*, const char*> kClaves[] = {
        {"MNA", "CreAhorro"},       {"R10UTA", "CreAhoTop"},  {"SalDeb", "Saldo"},
        {"TasaProm", "CreTasProm"}, {"DebImp", "CreCredAho"}, {"MNA2", "CreAhorro2"},
        {"MNA3", "CreAhorro3"},     {"R10UT", "lbl10UTA"},    {"BDF", "lblBaseDebito"},
        {"TasaL19", "CreTasProm2"}, {"DI", "CreCredAho2"},    {"Total", "TotalDebito"},
    };
    for (const auto& [clave, control] : kClaves)
        if (!GuardarDetalle(QString::fromLatin1(clave), 30, platform::basic::CStr(valorDe(control)), 1))
            return false;
    const auto guardar = [](const char* clave, int grupo, const QString& texto) {
        return GuardarDetalle(QString::fromLatin1(clave), grupo, texto, 1);
    };
    // Taken from the member, which carries the sign, and not from the box, which shows the
    // absolute value. IVDbx043 reads this same key at the next load.
    if (!guardar("CAHODES09", 25, platform::basic::CStr(ValorMonto(ahorroNeg14_)))) return false;
    // The first period's rate and debit are written only when its amount is negative; otherwise
    // the stored ones are left untouched.
    if (ahorroNeg98_ < 0) {
        if (!guardar("CATASA09", 25, platform::basic::CStr(ValorMonto(tasaPromedioAnt_)))) return false;
        if (!guardar("CACDTO09", 25, platform::basic::CStr(valorDe("CreCredAho")))) return false;
    }
    if (!guardar("CACDTODE09", 25, platform::basic::CStr(valorDe("CreCredAho2")))) return false;
    // With no answer selected nothing is written, so the stored answer stays.
    if (SiNo->ListIndex() == 0 || SiNo->ListIndex() == 1)
        if (!guardar("NUMAP19", 26, SiNo->ListIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N")))
            return false;
    if (!guardar("VALORneg2016", 30, platform::basic::CStr(valorDe("CreCredAho3")))) return false;
    // Must come after the details above, because this pass works from the stored values and not
    // from the window.
    CalcAhorroNetoNegativo();
    // The exempt quota as the label shows it, read as an amount.
    return GuardarCodigo(930, 1, valorDe("lbl10UTA"));
}

// The certificates reload the window only when accepted. The box TR09_19 either explains where the
// savings are entered or opens Dbx029.
void DBX043::abrirHijaCaja(int i) {
    const QString nombre = caja(i)->objectName();
    if (nombre == QLatin1String("CreAhorro")) {
        abrirCertificados(0, [this] {
            tasaPromedioAnt_ = d043::numero("CATASA09", 25);
            TVDbx043();
        });
    } else if (nombre == QLatin1String("CreAhorro2") || nombre == QLatin1String("CreAhorro3")) {
        abrirCertificados(nombre == QLatin1String("CreAhorro2") ? 2014 : 2016, [this] { TVDbx043(); });
    } else if (nombre == QLatin1String("CreTasProm")) {
        abrirHija(QStringLiteral("Dbx130"), {}, [this](platform::forms::Form& f) {
            auto* h = dynamic_cast<Hoja*>(&f);
            if (!h || !h->Aceptada()) return;
            // The accepted rate lives only in the member until grabar stores it, so the figures
            // are computed again directly; TVDbx043 would bring back the stored rate.
            tasaPromedioAnt_ = gTasaPromedioFija;
            CalcAhoNeg();
        });
    } else if (nombre == QLatin1String("TR09_19")) {
        // `a` and `c` mean that the first and second periods are not negative. Neither negative
        // gives a message in both cases of hayRentasAfectas_; with it set, each remaining
        // combination has its own text. Only without it, and with at least one of the two
        // negative, does `texto` stay empty and the child open. For example, -500 and 0 without
        // such income opens Dbx029.
        const bool a = ahorroNeg98_ >= 0, c = ahorroNeg14_ >= 0;
        QString texto;
        if (a && c) {
            texto = hayRentasAfectas_
                        ? QStringLiteral(
                              "Para agregar, modificar e eliminar los Ahorros por Inversiones hasta el "
                              "31/07/1998 y desde el 01/08/1998, refiérase a línea 32.")
                        : QStringLiteral(
                              "Para agregar, modificar e eliminar los Ahorros por Inversiones hasta el "
                              "31/07/1998 y desde el 01/08/1998, refiérase a línea 9.");
        } else if (hayRentasAfectas_ && !a && !c) {
            texto = QStringLiteral(
                "Usted tiene Ahorro Neto Negativo por Inversiones hasta el 31/07/1998 y desde el 01/08/1998 y además "
                "tiene rentas en las líneas 1-7. Si desea agregar, modificar o eliminar cualquiera de estos ahorros, "
                "haga Doble Click en el Certificados de Ahorro Neto Negativo correspondiente, en esta misma ventana.");
        } else if (hayRentasAfectas_ && a) {
            texto =
                QStringLiteral(
                    "Para agregar, modificar o eliminar el Ahorro Neto por Inversiones hasta el 31/07/1998, "
                    "refiérase a línea 32.\n\n") +
                QStringLiteral(
                    "Para agregar, modificar o eliminar el Ahorro Neto Negativo por Inversiones desde "
                    "el 01/08/1998, haga Doble Click en el Certificado de Ahorro Neto Negativo por "
                    "Inv. desde el 01/08/1998, en esta misma ventana.");
        } else if (hayRentasAfectas_) {
            texto =
                QStringLiteral(
                    "Para agregar, modificar o eliminar el Ahorro Neto por Inversiones desde el 01/08/1998, "
                    "refiérase a línea 31.\n\n") +
                QStringLiteral(
                    "Para agregar, modificar o eliminar el Ahorro Neto Negativo por Inversiones hasta "
                    "el 31/07/1998, haga Doble Click en el Certificado de Ahorro Neto Negativo por "
                    "Inv. hasta el 31/07/1998, en esta misma ventana.");
        }
        if (!texto.isEmpty()) {
            platform::Beep();
            mensaje(texto, platform::vbInformation);
            return;
        }
        // The reload does not depend on Aceptada(), unlike the certificates: the window reads the
        // store again however Dbx029 was closed.
        abrirHija(QStringLiteral("Dbx029"), {}, [this](platform::forms::Form&) { TVDbx043(); });
    }
}

// The recalculation follows the stored acceptance, outside its transaction.
void DBX043::alCerrar() {
    if (Aceptada()) pages::recalcular(true, true);
}

}  // namespace worksheets
