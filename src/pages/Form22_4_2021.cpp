#include "pages/Form22_4_2021.h"

#include <QPointer>
#include <QTimer>

#include "admin/CargaDatosContribuyente.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "engine/LineasDigitadas.h"
#include "engine/ReglasValidacion.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Guardado.h"
#include "transfer/BusquedasTraspaso.h"

namespace pages::form22_4detail {
using enum Entrada;

const Apertura kRec14D3{"Form22_Rec14D3_2021"};
const Apertura kRec14A{"Form22_Rec14A_2021"};
const Apertura kL51{"Form22_L51_2021"};
const Apertura kDbx055{"Dbx055"};
const Apertura kDbx056{"Dbx056"};
const Apertura kDbx057{"Dbx057"};
const Apertura kDbx271{"Dbx271"};
const Apertura kDbx060{"Dbx060"};
const Apertura kDbx253{"Dbx253"};
const Apertura kDbx283{"Dbx283"};
const Apertura kDbx258{"DBX258"};
const Apertura kDbx062{"Dbx062"};
const Apertura kDbx179{"Dbx179"};
const Apertura kDbx249{"Dbx249"};
const Apertura kDbx066{"Dbx066"};
constexpr int kNo = kSinCambio;
enum Columna { B, R, T };

// index, code, line, entry (what a key does), opens, code set, help key, row, column, caption, takes no
// negative
const Casilla kCasillas[] = {
    {0, 31, 50, Mostrada, nullptr, kNo, nullptr, 0, T},
    {1, 18, 51, Calculada, &kRec14D3, kNo, nullptr, 1, B},
    {2, 19, 51, Calculada, &kRec14D3, kNo, nullptr, 1, R},
    {3, 20, 51, Calculada, &kRec14D3, kNo, nullptr, 1, T},
    {4, 1109, 52, Calculada, &kRec14A, kNo, nullptr, 2, B},
    {5, 1111, 52, Calculada, &kRec14A, kNo, nullptr, 2, R},
    {6, 1113, 52, Calculada, &kRec14A, kNo, nullptr, 2, T},
    {7, 1640, 53, Digitada, &kL51, kNo, nullptr, 3, B},
    {8, 1641, 53, Digitada, &kL51, kNo, nullptr, 3, R},
    {9, 1642, 53, Mostrada, &kL51, kNo, nullptr, 3, T},
    {10, 187, 54, Calculada, &kDbx055, 187, nullptr, 4, B},
    {11, 188, 54, Calculada, &kDbx056, 188, nullptr, 4, R},
    {12, 189, 54, Calculada, &kDbx057, 189, nullptr, 4, T},
    {13, 1037, 55, Calculada, &kDbx271, kNo, nullptr, 5, B},
    {14, 1038, 55, Calculada, &kDbx271, kNo, nullptr, 5, R},
    {15, 1039, 55, Calculada, &kDbx271, kNo, nullptr, 5, T},
    {16, 77, 56, Digitada, nullptr, kNo, nullptr, 6, B},
    {17, 74, 56, Digitada, nullptr, kNo, nullptr, 6, R},
    {18, 79, 56, Calculada, &kDbx060, 79, nullptr, 6, T},
    {19, 1040, 57, Calculada, &kDbx253, kNo, nullptr, 7, B},
    {20, 1041, 57, Calculada, &kDbx253, kNo, nullptr, 7, T},
    {21, 1042, 58, Digitada, nullptr, kNo, nullptr, 8, T},
    {22, 824, 59, Digitada, nullptr, kNo, nullptr, 9, B, nullptr, true},
    {23, 825, 59, Digitada, nullptr, kNo, nullptr, 9, T, nullptr, true},
    {24, 1043, 60, Calculada, &kDbx283, 1043, nullptr, 10, B},
    {25, 1102, 60, Digitada, &kDbx283, 1102, nullptr, 10, R},
    {26, 1044, 60, Calculada, &kDbx283, 1044, nullptr, 10, T},
    {27, 113, 61, Calculada, &kDbx258, 113, nullptr, 11, B},
    {28, 1007, 61, Mostrada, nullptr, kNo, nullptr, 11, R},
    {29, 114, 61, Calculada, &kDbx062, 114, nullptr, 11, T},
    {30, 908, 62, Digitada, nullptr, kNo, nullptr, 12, B},
    {31, 909, 62, Mostrada, nullptr, kNo, nullptr, 12, T},
    {32, 951, 63, Digitada, nullptr, kNo, nullptr, 13, B},
    {33, 952, 63, Digitada, nullptr, kNo, nullptr, 13, T},
    {34, 753, 64, Digitada, nullptr, kNo, nullptr, 14, B},
    {35, 754, 64, Digitada, nullptr, kNo, nullptr, 14, R},
    {36, 755, 64, Calculada, &kDbx179, 755, nullptr, 14, T},
    {37, 133, 65, Mostrada, nullptr, kNo, nullptr, 15, B},
    {38, 138, 65, Mostrada, nullptr, kNo, nullptr, 15, R},
    {39, 134, 65, Calculada, &kDbx249, kNo, nullptr, 15, T},
    {40, 32, 66, Calculada, &kDbx066, 32, nullptr, 16, B},
    {41, 76, 66, Calculada, &kDbx066, 76, nullptr, 16, R},
    {42, 34, 66, Calculada, &kDbx066, 34, nullptr, 16, T},
    {43, 1643, 67, SoloDigitos, nullptr, kNo, nullptr, 17, B, nullptr, true},
    {44, 1644, 67, Mostrada, nullptr, kNo, nullptr, 17, T},
    {45, 1133, 66, Mostrada, nullptr, kNo, nullptr, 18, B},
    {46, 1135, 66, Mostrada, nullptr, kNo, nullptr, 18, T},
    {47, 1134, 67, Mostrada, nullptr, kNo, nullptr, 19, B},
    {48, 1136, 67, Mostrada, nullptr, kNo, nullptr, 19, T},
};

#define R(n, texto) \
    { n, texto, "+", 450 }
const Renglon kRenglones[] = {
    {"50", "IMPUESTOS", "+", 330, true},
    R("51", "IDPC de empresas acogidas al régimen Pro Pyme, según art. 14 letra D) N° 3 LIR"),
    R("52",
      "IDPC de empresas acogidas al régimen de imputación parcial de créditos, según art. 14 letra A) LIR"),
    R("53",
      "IDPC contribuyentes  o entidades sin vínculo directo o indirecto con propietarios afectos a IGC o IA, "
      "según art. 14 G) LIR"),
    R("54", "IDPC sobre rentas presuntas, según art. 34 LIR"),
    R("55", "IDPC sobre rentas efectivas determinadas sin contabilidad completa"),
    R("56", "Impuesto de 40% empresas del Estado, según art. 2º D.L. N° 2.398 de 1978"),
    R("57", "Pago voluntario a título de IDPC, según art. 14 letra A) N° 6 LIR"),
    R("58",
      "Diferencia de créditos por IDPC otorgados en forma indebida o en exceso, según art. 14 letra A) N° 7 "
      "LIR"),
    R("59", "Impuesto Específico a la Actividad Minera, según art. 64 bis LIR"),
    R("60",
      "Impuesto Único de 10% por enajenación de bienes raíces, según art. 17 N° 8 letra b) LIR y/o art. 4 "
      "Ley "
      "N° 21.078"),
    R("61",
      "Impuesto Único de 40% sobre gastos rechazados y otras partidas de acuerdo al art. 21 inc. 1°, art. 14 "
      "letra A) N° 9 LIR"),
    R("62", "IA en carácter de único (activos subyacentes), según art. 58 N° 3 LIR"),
    R("63", "Impuesto Único de 10%, según art. 82 del art. 1° Ley N° 20.712"),
    R("64", "Impuesto Único por exceso de endeudamiento, según art. 41 F LIR"),
    R("65", "IA según ex D.L. N° 600 de 1974"),
    R("66", "IA según arts. 58 N° 1 y 2 y 60 inc. 1° LIR"),
    R("67",
      "Impuesto Único tasa 25% por distribuciones desproporcionadas, según artículo 39 transitorio Ley N° "
      "21.210"),
    {"66",
     "IDPC sobre diferencia positiva de renta líquida imponible por rectificación del capital propio "
     "tributario, según art. 32° transitorio Ley N° 21.210",
     "+", 450, false, true},
    {"67",
     "Impuesto Único y Sustitutivo de 20% sobre diferencia de capital propio tributario, según art. 32° "
     "transitorio Ley N° 21.210",
     "+", 450, false, true},
};
#undef R

const int kColumnas[] = {5520, 7380, 9240};
const Rotulo kRotulos[] = {
    {5520, 120, 1800, 315, "BASE IMPONIBLE"},
    {7380, 120, 1800, 315, "REBAJAS AL IMPUESTO"},
    {9240, 120, 1800, 315, "IMPUESTO"},
};
const Diseno kDiseno{11400, 8760, 480, 360, 5100, 0, 450, 1350, kColumnas, 11100, 7};

// Line 62's base refusing a text that is not an amount (or one too long to be one): a beep and one
// message.
void rechazarBase(const QString& texto) {
    platform::Beep();
    platform::MsgBox(montoExcedido(texto) ? mensajeNumeroInvalido(texto)
                                          : QStringLiteral("Debe ingresar un valor numerico"),
                     platform::vbOKOnly);
}

// The amount of a box when its text is a number, else 0.
double montoSiNumero(const platform::forms::TextBox& caja) {
    return platform::basic::readRegionalNumber(caja.Text()) ? ValorMonto(caja.Text()) : 0.0;
}

}  // namespace pages::form22_4detail

using namespace pages;

Form22_4_2021::Form22_4_2021(QWidget* owner)
    : PaginaF22(owner, form22_4detail::kCasillas, form22_4detail::kRenglones, form22_4detail::kDiseno,
                form22_4detail::kRotulos) {
    setObjectName(QStringLiteral("Form22_4_2021"));
    for (int i : {9, 24, 25, 26, 44, 48}) linea(i).setLocked(true);
}

void Form22_4_2021::llenar(std::initializer_list<int> cajas) {
    for (int i : cajas) mostrar(i, valorCodigo(casilla(i)->codigo));
}

void Form22_4_2021::Form_Load() {
    CargaDatosContribuyente();
    TipoRegimenTasa();
    for (int i : {4, 5, 6}) {
        linea(i).setEnabled(false);
        linea(i).setLocked(true);
    }
    for (int i : {19, 20}) linea(i).setEnabled(false);
    if (gTipoRegimen == 1) {
        for (int i : {4, 5, 6}) linea(i).setLocked(false);
        for (int i : {4, 5, 19, 20}) linea(i).setEnabled(true);
    } else if (gTipoRegimen == 2) {
        for (int i : {19, 20}) linea(i).setEnabled(true);
    }
    // Line 53 takes a base and credits only under its own regime: under another its tax is not counted.
    for (int i : {7, 8}) linea(i).setLocked(gTipoRegimen != 7);
    for (int i : {16, 17, 22, 23, 30, 31, 32, 33, 34, 35, 36}) {
        linea(i).setLocked(false);
        linea(i).setEnabled(true);
    }
    // The regime rows open their box form for the taxpayer's own regime only; line 65 with the mark of
    // code 68, the additional tax's lines with that tax.
    for (int i = 1; i <= 9; ++i) marcarQueAbre(i, gTipoRegimen == (i <= 3 ? 2 : i <= 6 ? 1 : 7));
    marcarQueAbre(39, gMarcaCodigo68);
    for (int i : {40, 41, 42}) marcarQueAbre(i, gImpuestoAdicional);
    TvForm22_4();
}

void Form22_4_2021::TvForm22_4() {
    // The page shows the taxes as the last pass computed and stored them; it computes none itself.
    llenar({13, 14, 15, 19, 20, 21, 24, 4, 5, 6, 25, 26, 22, 23, 0, 18, 29, 39, 42, 2});
    // Line 54 shows the stored presumed income and its tax for every kind of taxpayer: its amounts come
    // from its worksheets (a company's included), and the header counts what is stored.
    llenar({10, 12, 11});
    llenar({16, 17, 27, 38, 37, 34, 35, 36, 32, 33});
    llenar({28, 3, 1, 16, 17, 18, 30, 31, 34, 38, 40, 41, 45, 47, 46, 48, 7, 8, 9, 43, 44});
    seguirTotales();
}

bool Form22_4_2021::figuraPropia(int indice) const {
    for (int i : {9, 31, 33, 44, 48})
        if (indice == i) return true;
    return false;
}

void Form22_4_2021::linea_Change(int Index) {
    // Line 63's tax follows its base as a preview; the pass computes and stores it.
    if (Index == 32) mostrar(33, ImpuestoLinea63(ValorMonto(linea(32).Text())));
    if (Index != 43 && linea(Index).Text().trimmed().isEmpty()) linea(Index).setText(QStringLiteral("0"));
    switch (Index) {
        case 30:
            calc906();
            break;
        case 47:
            CalcCod1136();
            break;
        case 7:
        case 8:
            CalcCod1642();
            break;
        case 43:
            CalcCod1644();
            break;
        default:
            break;
    }
}

void Form22_4_2021::calc906() {
    platform::forms::TextBox& base = linea(30);
    if (!leerMonto(base.Text())) {
        // Text that is not an amount (set by the program) stores nothing, and the box shows the stored
        // base again, so it never shows what is not kept.
        form22_4detail::rechazarBase(base.Text());
        mostrarCodigo(30);
        return;
    }
    // A preview, by the pass's own rule: the base is stored when its box is left, and the pass computes
    // the tax from it.
    mostrar(31, ImpuestoLinea62(ValorMonto(base.Text())));
}

void Form22_4_2021::CalcCod1642() {
    using form22_4detail::montoSiNumero;
    const double a = montoSiNumero(linea(7));
    const double b = montoSiNumero(linea(8));
    mostrar(9, MaximoDeDos(0, Redondear(a * 0.25 - b, 0)));
}

void Form22_4_2021::CalcCod1644() {
    const double a = form22_4detail::montoSiNumero(linea(43));
    // A preview: the pass computes the tax from the base stored.
    mostrar(44, ImpuestoLinea67(a));
}

void Form22_4_2021::CalcCod1136() {
    const std::optional<double> base = platform::basic::readRegionalNumber(linea(47).Text());
    if (!base) return;
    mostrar(48, Impuesto1136(*base));
}

void Form22_4_2021::linea_DblClick(int Index) {
    bool hoja = false;  // a worksheet that recalculates when it closes was shown
    if (Index >= 1 && Index <= 9) {
        // Each regime row opens its box form only for the taxpayer's own regime.
        // Its closing runs the pass, as a worksheet's does, so the header shows what was filled.
        const int regimen = Index <= 3 ? 2 : Index <= 6 ? 1 : 7;
        if (gTipoRegimen == regimen) hoja = abrirCasilla(Index);
    } else if (Index >= 13 && Index <= 15) {
        hoja = abrirCasilla(Index);
    } else if (Index == 19 || Index == 20) {
        abrirCasilla(Index);
    } else if (Index == 39) {
        gLineaActual = 65;
        if (gMarcaCodigo68) hoja = abrirCasilla(Index);
    } else if (Index >= 40 && Index <= 42) {
        if (gImpuestoAdicional) hoja = abrirCasilla(Index);
    } else {
        hoja = abrirCasilla(Index);
    }
    // What the worksheet changed reaches the lines and the taxes through the pass alone.
    if (hoja) {
        gCampoCalculadora = nullptr;
        recalcular(true, true);
    }
    TvForm22_4();
    linea(Index).SetFocus();
}

void Form22_4_2021::linea_KeyPress(int Index, int& KeyAscii) {
    // Line 53 of an art. 14 G taxpayer is the dialog's: Enter opens it from its boxes, as Enter opens
    // the box forms of lines 51 and 52, instead of moving on from a figure the page never stores.
    if ((Index == 7 || Index == 8) && KeyAscii == 13 && gTipoRegimen == 7) {
        KeyAscii = 0;
        linea_DblClick(Index);
        return;
    }
    if (Index == 30) {
        // A key that would leave no amount is refused with one message, and the box keeps its text:
        // the base stored as the text came, key by key.
        if (KeyAscii < 32) return;
        platform::forms::TextBox& base = linea(30);
        const int desde = base.hasSelectedText() ? base.selectionStart() : base.cursorPosition();
        const int largo = base.hasSelectedText() ? int(base.selectedText().size()) : 0;
        const QString nuevo = base.Text().replace(desde, largo, QChar(char16_t(KeyAscii)));
        if (leerMonto(nuevo)) return;
        KeyAscii = 0;
        form22_4detail::rechazarBase(nuevo);
        // The message took the focus away (a box leaving the focus drops its selection); once the
        // focus is back, the selection the key found is there again, so the keys after it replace
        // the amount as they would have.
        const QPointer<platform::forms::TextBox> caja(&base);
        const QString texto = base.Text();
        const auto reponer = [caja, texto, desde, largo] {
            if (!caja || caja->Text() != texto) return;
            caja->setSelStart(desde);
            caja->setSelLength(largo);
        };
        reponer();
        QTimer::singleShot(0, &base, reponer);
        return;
    }
    PaginaF22::linea_KeyPress(Index, KeyAscii);
}

void Form22_4_2021::linea_LostFocus(int Index) {
    (void)Index;
    // Only what was typed is stored; the taxes the page previews (lines 53, 62, 63 and 67) and every
    // other computed line are the pass's, which a change asks for.
    const bool cambio = guardarDigitadas();
    // Their warnings only: these checks store nothing.
    val_Cod824y825();
    val_D7();
    if (cambio) recalcularTrasGuardar(false);
    mostrarGuardado();
}

void Form22_4_2021::GrForm22_4() { guardarDigitadas(); }

bool Form22_4_2021::guardarDigitadas() {
    // Only the typed boxes whose amount changed are stored: text that is not an amount, an amount
    // already stored, or one only shown (another desk may have stored a newer one since) writes nothing;
    // the bases and amounts that cannot be negative store nothing negative.
    bool cambio = false;
    store::enUnaTransaccion([&] {
        for (int i : {23, 22, 43, 16, 17, 34, 35, 32, 21, 30}) {
            if (!tecleada(i) || !cambiada(i) || (casilla(i)->sinNegativo && ValorMonto(linea(i).Text()) < 0)) continue;
            GuardarCodigo(casilla(i)->codigo, 1, ValorMonto(linea(i).Text()));
            cambio = true;
        }
    });
    return cambio;
}

namespace pages {
DeclaracionPagina declaracionForm22_4_2021() {
    return {form22_4detail::kCasillas, form22_4detail::kRenglones, "Form22_4_2021", &form22_4detail::kDiseno,
            form22_4detail::kRotulos};
}
}  // namespace pages
