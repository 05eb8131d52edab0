#include "worksheets/company_grids/Dbx255.h"

#include "common/Conv32.h"
#include "engine/SumasHojas.h"
#include "store/GlobalF22.h"
#include "worksheets/company_grids/TitulosEmpresas.h"

namespace worksheets::dbx255detail {
using enum TipoColumna;

// Withdrawals: every IDU "01" row goes at a save, whatever its TIPO1; the rows go back with TIPO1
// empty. Line 2: the dividends and the fund benefits share IDU "02", kept apart by TIPO1.
const ConjuntoFilas kFilasRetiros{"EDAXX2018", {"IDU"}, "NUMITEM", Numeracion::PorPosicion, 1,
                                  nullptr,     nullptr, nullptr,   {{"TIPO1", ""}}};
const ConjuntoFilas kFilasDividendos{"EDAXX2018", {"IDU", "TIPO1"}, "NUMITEM", Numeracion::PorPosicion};

const char* const kRetiros =
    "Retiros o remesas afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.";
const char* const kDividendos = "Dividendos afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.";
const char* const kFondos =
    "Beneficios distribuidos como dividendos por los Fondos de Inversión o Fondos Mutuos a que se refiere "
    "la Ley N° 20.712";

constexpr int kAnchoGrillas = 34020;

DeclaracionHoja hoja(const char* caption) {
    return DeclaracionHoja{
        .nombre = "Dbx255",
        .caption = caption,
        .lugar = {0, 0, 13080, 6000},
        .colocacion = Colocacion::Centra,
        .botones = {{"Command1", "Aceptar", {4845, 5160, 1215, 375}, RolBoton::AceptarGuarda},
                    {"Command2", "Cancelar", {8070, 5160, 1215, 375}, RolBoton::Cancelar}},
        .etiquetas = {{"Label4", "Total :", {2160, 4065, 1000, 255}}},
        // The grids, their totals and the editor scroll sideways under the two fixed buttons. The
        // content is as high as the editor's row (its V and X buttons stand 360 twips high), which
        // fits above the sideways bar: the area takes no vertical bar.
        .areaDesplazable = {0, 0, 12960, 5040},
        .altoContenido = 4800,
        .anchoContenido = kAnchoGrillas + 240,
    };
}
const DeclaracionHoja kHojaRetiros = hoja(kRetiros);
const DeclaracionHoja kHojaDividendos = hoja(kDividendos);
const DeclaracionHoja kHojaFondos = hoja(kFondos);

// Header rows 1 to 7 go top to bottom, split by "|"; the last text repeats down to row 7.
const char* const kDesde2017 = "                   Créditos acumulados a contar del 01.01.2017";
const char* const kHasta2016 = "                   Créditos acumulados hasta el 31.12.2016";
const char* const kAfecto = "Monto afecto a IGC y/o Impuesto Adicional";

DeclaracionGrilla grilla(const ConjuntoFilas& filas) {
    DeclaracionGrilla g;
    auto monto = [](const char* t0, const char* t1, const char* campo) {
        return Columna{t0, t1, 1455, MontoAlAceptar, campo, 0, true};
    };
    g.columnas = {
        {"INDICE", "", 0, NumItemOculto},
        {"Nombre Empresa", "Nombre Empresa", 2000, Texto, "NOMBRELA", 100},
        {"Rut ", "Rut ", 1200, Rut, "RUT"},
        monto(kAfecto, "Con crédito por IDPC generados a contar del 01.01.2017", "C1"),
        monto(kAfecto, "Con crédito por IDPC acumulados hasta el 31.12.2016", "C2"),
        monto(kAfecto, "Con derecho al crédito a crédito por pago de IDPC Voluntario", "C3"),
        monto(kAfecto, "Sin derecho a crédito", "C4"),
        monto("Rentas Exentas", "Rentas exentas de IGC (Art 11, Ley n° 18.401)", "C5"),
        monto("Rentas Exentas", "Rentas Exentas de IGC", "C6"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|No Sujetos a Restitución|hasta el 31.12.2019|"
              "Sin Derecho a Devolución",
              "C7"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|No Sujetos a Restitución|hasta el 31.12.2019|"
              "Con Derecho a Devolución",
              "C8"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|No Sujetos a Restitución a|contar del 01.01.2020|"
              "Sin Derecho a Devolución",
              "C9"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|No Sujetos a Restitución a|contar del 01.01.2020|"
              "Con Derecho a Devolución",
              "C10"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|Sujetos a Restitución| |Sin Derecho a Devolución", "C11"),
        monto(kDesde2017,
              "       Asociados a rentas afectas|Sujetos a Restitución| |Con Derecho a Devolución", "C12"),
        monto(kDesde2017,
              "Asociados a rentas exentas (artículo 11, Ley 18.401)|Sujetos a Restitución  |  |"
              "Sin Derecho a Devolución",
              "C13"),
        monto(kDesde2017,
              "Asociados a rentas exentas (artículo 11, Ley 18.401)|Sujetos a Restitución  |  |"
              "Con Derecho a Devolución",
              "C14"),
        monto(kDesde2017, "Crédito IPE", "C15"),
        monto(kHasta2016, "Asociados a rentas afectas| |Sin Derecho a Devolución", "C16"),
        monto(kHasta2016, "Asociados a rentas afectas| |Con Derecho a Devolución", "C17"),
        monto(kHasta2016, "Asociados a rentas exentas|(artículo 11, Ley 18.401)|Sin Derecho a Devolución",
              "C18"),
        monto(kHasta2016, "Asociados a rentas exentas|(artículo 11, Ley 18.401)|Con Derecho a Devolución",
              "C19"),
        monto(kHasta2016, "Crédito IPE", "C20"),
        monto("Crédito Impuesto tasa adicional Ex-art. 21 LIR",
              "Crédito Impuesto tasa adicional Ex-art. 21 LIR", "C21"),
    };
    g.filas = &filas;
    g.filasFijas = 8;
    g.grilla = {120, 120, kAnchoGrillas, 3915};
    // The editor's row stands whole between the totals (down to 4320) and the sideways bar.
    g.editor = {120, 4440, 3000, 285};
    // Empty RUTs reach the worksheet's own check, which names the row.
    g.rutVacioPermitido = true;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.titulosAjustados = true;
    // A stored row with a negative C1, C2 or C3 shows its 21 amounts as absolute values.
    std::vector<int> montos;
    for (int c = 3; c <= 23; ++c) montos.push_back(c);
    g.absolutoAlCargar = {{3, 4, 5}, montos};
    return g;
}

const DeclaracionGrilla kGrillaRetiros = grilla(kFilasRetiros);
const DeclaracionGrilla kGrillaDividendos = grilla(kFilasDividendos);

const DeclaracionHoja& hojaDe(const QString& idu, const QString& tipo) {
    if (idu == QLatin1String("01")) return kHojaRetiros;
    return tipo == QLatin1String("FM") ? kHojaFondos : kHojaDividendos;
}

}  // namespace worksheets::dbx255detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx255Retiros() { return dbx255detail::kGrillaRetiros; }
const DeclaracionGrilla& grillaDbx255Dividendos() { return dbx255detail::kGrillaDividendos; }

Dbx255::Dbx255(QWidget* owner, const pages::Propiedades& p)
    : HojaGrilla(dbx255detail::hojaDe(p.value(QStringLiteral("xIDU05")).toString(),
                                      p.value(QStringLiteral("Tipo")).toString()),
                 p.value(QStringLiteral("Tipo")).toString().isEmpty() ? dbx255detail::kGrillaRetiros
                                                                      : dbx255detail::kGrillaDividendos,
                 owner),
      xIDU05_(p.value(QStringLiteral("xIDU05")).toString()),
      tipo_(p.value(QStringLiteral("Tipo")).toString()) {
    marcaEnTodosLosTitulos(*this);
}

QVariantList Dbx255::valoresClave() const {
    if (tipo_.isEmpty()) return {xIDU05_};
    return {xIDU05_, tipo_};
}

// The opening's pass reads these rows for their sums (the codes computed from them) and keeps beside
// them the totals this grid shows (C1 .. C21, a row with C1, C2 or C3 below 0 absolute): while nobody
// wrote EDAXX2018 since, the grid's load reads only which rows there are. The window reads the file the
// pass reads (Hoja::conexionF22).
std::optional<platform::db::TotalesCarga> Dbx255::totalesYaSumados(const Grilla& /*g*/,
                                                                   const QStringList& campos,
                                                                   int deciden) const {
    static const QStringList kMontos = [] {
        QStringList l;
        for (int c = 1; c <= 21; ++c) l << QStringLiteral("C%1").arg(c);
        return l;
    }();
    if (deciden != 3 || campos != kMontos) return std::nullopt;
    return TotalesCargaEDAXX2018(xIDU05_, tipo_);
}

// The frame has built both grids and loaded the mode's rows with their totals.
void Dbx255::TVDbx255() {}

// Every company row kept needs its name and its RUT; the row is named from 1, as the user counts.
bool Dbx255::ValidaDatos() {
    int n = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        ++n;
        if (filaMarcada(r)) continue;
        if (GrPartic->TextMatrix(r, 1).trimmed().isEmpty() ||
            GrPartic->TextMatrix(r, 2).trimmed().isEmpty()) {
            mensaje(QStringLiteral("Ingrese nombre y Rut, fila: ") + QString::number(n) + u' ',
                    platform::vbExclamation);
            return false;
        }
    }
    return true;
}

void Dbx255::EliminaFila() {
    const int fila = GrPartic->Row();
    if (fila < grilla().filasFijas || fila >= GrPartic->Rows()) return;
    const QString item = GrPartic->TextMatrix(fila, 0).trimmed();
    long long borradas = 0;
    if (!item.isEmpty()) {
        borradas =
            tipo_.isEmpty()
                ? conexionF22().execute(QStringLiteral("DELETE FROM EDAXX2018 WHERE IDU = ? AND NUMITEM = ?"),
                                        {xIDU05_, item})
                : conexionF22().execute(
                      QStringLiteral("DELETE FROM EDAXX2018 WHERE IDU = ? AND NUMITEM = ? AND TIPO1 = ?"),
                      {xIDU05_, item, tipo_});
        if (borradas < 0) {
            mensaje(conexionF22().errorDescription(), platform::vbCritical);
            return;
        }
    }
    if (borradas > 0) {
        // The grid shows the stored rows again; unsaved changes go with the reload.
        cargarFilas();
    } else if (fila == grilla().filasFijas && fila + 1 >= filaEntrada()) {
        for (int c = 0; c < GrPartic->Cols(); ++c) GrPartic->setTextMatrix(fila, c, QString());
    } else {
        for (int r = fila; r + 1 < GrPartic->Rows(); ++r)
            for (int c = 0; c < GrPartic->Cols(); ++c)
                GrPartic->setTextMatrix(r, c, GrPartic->TextMatrix(r + 1, c));
        GrPartic->setRows(GrPartic->Rows() - 1);
    }
    refrescarTotales();
}

// The rows are replaced in this save's transaction; the five codes come from the totals shown.
bool Dbx255::GrDbx255() {
    auto t = [this](int k) { return montoDe(*Total[size_t(k)]); };
    const bool linea1 = xIDU05_ == QLatin1String("01");
    const int codigos[5] = {linea1 ? 1592 : 1594, linea1 ? 1024 : 1026, linea1 ? 1593 : 1595,
                            linea1 ? 1025 : 1027, linea1 ? 104 : 105};
    const double valores[5] = {t(10), t(11), t(6) + t(8) + t(15), t(7) + t(9) + t(16),
                               t(0) + t(1) + t(2) + t(3)};
    for (int i = 0; i < 5; ++i)
        if (!GuardarCodigo(codigos[i], 1, valores[i])) return false;
    return true;
}

}  // namespace worksheets
