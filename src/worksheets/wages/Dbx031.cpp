/*
 * Shows the month totals of all wage certificates with their readjusted figures, and keeps one
 * mark per month for a reliquidation already paid. Opening runs cargar, where TVDbx031 reads the
 * marks first, then the historic row, then the readjusted one; the later stages read back marks
 * and amounts the earlier ones put on screen, so their order matters. A click on a mark only
 * raises MarcaCambiada: the marks are read from the check boxes when GrDbx031 replaces their row.
 * If one was clicked, that save also reruns the month and certificate totals.
 */
#include "worksheets/wages/Dbx031.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "engine/CertificadosSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/SueldosMensuales.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

using namespace platform::forms;

namespace dbx031detail {
// Month m sits at kTop_031 + m * kPaso_031, so December (m = 11) is at 1080 + 3135 = 4215.
constexpr int kTop_031 = 1080, kPaso_031 = 285, kAncho_031 = 1380;
// Columns start 1440 apart and are 1380 wide, leaving 60 between them; the last ends at 9780,
// inside the window's 10000.
constexpr int kIzqRImpon_031 = 1200, kIzqImpDet_031 = 2640, kIzqImpRet_031 = 4080, kIzqDifImp_031 = 5520, kIzqImpAct_031 = 6960,
              kIzqRImpAct_031 = 8400;
// 1080 + 3420 + 60 = 4560, below December. The button and the window's height are placed from
// here, so they follow a change of row spacing.
constexpr int kTopTotal_031 = kTop_031 + 12 * kPaso_031 + 60;
const DeclaracionHoja kHoja_031 = [] {
    DeclaracionHoja h{
        .nombre = "Dbx031",
        .caption = "Resumen de Sueldos, Pensiones, etc.",
        .lugar = {0, 0, 10000, kTopTotal_031 + 1500},
        .encabezado = Encabezado::LineaActual,
        .libro = Libro::Deshabilitado,
        .botones = {{"Cancel", "Cerrar", {8400, kTopTotal_031 + 480, 1215, 375}, RolBoton::CancelarGuarda}},
        .etiquetas =
            {{"Label1", "Resume", {5520, 120, 700, 255}},
             {"Label2", "Certificados", {7000, 120, 1200, 255}},
             {"Label3", "R", {720, 720, 300, 255}},
             {"Label4",
              "Renta Imponible",
              {kIzqRImpon_031, 660, kAncho_031, 420},
              true,
              false,
              vbRightJustify},
             {"Label5",
              "Imp. Determinado",
              {kIzqImpDet_031, 660, kAncho_031, 420},
              true,
              false,
              vbRightJustify},
             {"Label6", "Imp. Retenido", {kIzqImpRet_031, 660, kAncho_031, 420}, true, false, vbRightJustify},
             {"Label7",
              "Diferencia Impuesto",
              {kIzqDifImp_031, 660, kAncho_031, 420},
              true,
              false,
              vbRightJustify},
             {"Label8",
              "Imp.  Actualizado",
              {kIzqImpAct_031, 660, kAncho_031, 420},
              true,
              false,
              vbRightJustify},
             {"Label9",
              "Renta Impon. Act.",
              {kIzqRImpAct_031, 660, kAncho_031, 420},
              true,
              false,
              vbRightJustify},
             {"Label10", " Total", {120, kTopTotal_031, 600, 255}},
             {"Label11", "R", {120, kTopTotal_031 + 480, 300, 255}, false, true},
             {"Label12", ": Mes con reliquidación pagada", {420, kTopTotal_031 + 480, 3000, 255}},
             // The number of certificates, counted at load.
             {"NCerts", nullptr, {6240, 120, 700, 255}, false, false, vbRightJustify}},
    };
    // The month captions, one control array.
    for (int m = 0; m < 12; ++m)
        h.etiquetas.push_back({.nombre = "Label13",
                               .caption = kTitulosMeses[m],
                               .lugar = {120, kTop_031 + m * kPaso_031 + 30, 600, 255},
                               .indice = m});
    // The reliquidation-paid mark of each month, one control array, after the window's own controls in
    // the tab order.
    for (int m = 0; m < 12; ++m)
        h.elecciones.push_back({.nombre = "Rel",
                                .tipo = TipoEleccion::Marca,
                                .lugar = {720, kTop_031 + m * kPaso_031, 300, 255},
                                .indice = m});
    return h;
}();
// The value of a summary row's column; Null reads 0.
double campo031(const platform::db::Recordset& rs, const QString& columna) { return rs.field(columna).toDouble(); }
// The month suffix of an EDA15 column, counted from 1: callers hold m from 0 and pass m + 1, so
// March (m = 2) gives "03" and reads RENIMPO03.
QString mes031(int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }
}  // namespace dbx031detail

using namespace dbx031detail;

Dbx031::Dbx031(QWidget* owner) : Hoja(kHoja_031, owner) {
    crearEtiquetasMes(RImpon, this, 12, {kIzqRImpon_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    crearEtiquetasMes(ImpDet, this, 12, {kIzqImpDet_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    crearEtiquetasMes(ImpRet, this, 12, {kIzqImpRet_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    crearEtiquetasMes(DifImp, this, 12, {kIzqDifImp_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    crearEtiquetasMes(ImpAct, this, 12, {kIzqImpAct_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    crearEtiquetasMes(RImpAct, this, 12, {kIzqRImpAct_031, kTop_031 + 30, kAncho_031, 255}, kPaso_031);
    auto total = [this](const char* nombre, int izq) { return crearTotal(this, nombre, {izq, kTopTotal_031, kAncho_031, 255}); };
    TotRImpon = total("TotRImpon", kIzqRImpon_031);
    TotImpDet = total("TotImpDet", kIzqImpDet_031);
    TotImpRet = total("TotImpRet", kIzqImpRet_031);
    TotDifImp = total("TotDifImp", kIzqDifImp_031);
    TotImpAct = total("TotImpAct", kIzqImpAct_031);
    TotRImpAct = total("TotRImpAct", kIzqRImpAct_031);
    NCerts = etiqueta("NCerts");
}

int Dbx031::CalcNCerts() {
    // The pass counted the certificates as it walked them: while EDA15 stands, that count is this one.
    if (const engine::TotalesCertificados* t = engine::totalesCertificadosGuardados()) return t->certificados;
    // Asking for a certificate number keeps out summary rows such as "-00", which GrDbx031 inserts
    // without one.
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT COUNT(*) FROM EDA15 WHERE TIPOITEM = ? AND NUMCERTI IS NOT NULL"), {QStringLiteral("EMP7")});
    return rs.isOpen() && !rs.eof() ? rs.field(0).toInt() : 0;
}

void Dbx031::cargar() {
    // Rel_Click returns at once while this is set, so putting the stored marks on screen neither
    // shows its message nor counts as a change.
    Cargando = true;
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    TVDbx031();
    MarcaCambiada = false;
    Cargando = false;
}

void Dbx031::TVDbx031() {
    mostrarMonto(*NCerts, CalcNCerts());
    const std::array<int, 12> certificados = CuentaCertifSueldoMeses();
    // Only a month with two certificates or more can be marked. This comes before the marks are
    // read, because the test below asks whether the box is enabled.
    for (int m = 0; m < 12; ++m) Rel(m).setEnabled(certificados[size_t(m)] >= 2);
    auto fila = [](const char* item) {
        return gConexionF22.query(QStringLiteral("SELECT * FROM EDA15 WHERE TIPOITEM = ? AND NUMITEM = ?"),
                                  {QStringLiteral("EMP7"), QString::fromLatin1(item)});
    };
    const auto marcas = fila("-00");
    for (int m = 0; m < 12; ++m) {
        // A stored mark is -1. On a month now disabled it is shown as 0, and the next save stores
        // it as 0 too.
        const bool marcada = marcas.isOpen() && !marcas.eof() && Rel(m).isEnabled() &&
                             campo031(marcas, QStringLiteral("IMPDETE") + mes031(m + 1)) == -1;
        Rel(m).setValue(marcada ? 1 : 0);
    }
    // Without the historic row the month and total labels are left as they are; only the count and
    // the marks have been refreshed.
    const auto hist = fila("000");
    if (!hist.isOpen() || hist.eof()) return;
    double totalDet = 0;
    bool hayDeterminado = false, todosMarcados = true;
    for (int m = 0; m < 12; ++m) {
        const double r = std::fabs(campo031(hist, QStringLiteral("RENIMPO") + mes031(m + 1)));
        // Read with its sign, unlike the other two, because -1 here means that the month has no
        // determined tax.
        const double d = campo031(hist, QStringLiteral("IMPDETE") + mes031(m + 1));
        const double w = std::fabs(campo031(hist, QStringLiteral("IMPRETE") + mes031(m + 1)));
        if (r == 0 && d == 0 && w == 0) continue;
        mostrarMonto(RImpon(m), r);
        if (d != -1) {
            mostrarMonto(ImpDet(m), d);
            totalDet += d;
            hayDeterminado = true;
            // Never below zero: 500 determined and 300 withheld show 200, while 300 determined and
            // 500 withheld show 0.
            mostrarMonto(DifImp(m), std::max(0.0, d - w));
        } else {
            ImpDet(m).setCaption(QString());
            DifImp(m).setCaption(QString());
        }
        mostrarMonto(ImpRet(m), w);
        // Stays true only if each month with tax withheld carries its mark; a month with none
        // withheld does not count against it.
        if (w > 0 && Rel(m).Value() == 0) todosMarcados = false;
    }
    const auto act = fila("+00");
    if (!act.isOpen() || act.eof()) return;
    int mayorRenta = -1, mayorImp = -1;
    double sumaRenta = 0, sumaImp = 0;
    for (int m = 0; m < 12; ++m) {
        const double r = std::fabs(campo031(act, QStringLiteral("RENIMPO") + mes031(m + 1)));
        const double w = std::fabs(campo031(act, QStringLiteral("IMPRETE") + mes031(m + 1)));
        if (r == 0 && w == 0) continue;
        // The difference comes from the label filled in the historic pass, so that pass must run
        // first; the withheld tax is the readjusted one.
        const double imp = montoDe(DifImp(m)) + w;
        mostrarMonto(ImpAct(m), imp);
        mostrarMonto(RImpAct(m), r);
        // The strict comparison keeps the earlier of two equal months, and the index stays at -1
        // when no month is above zero.
        if (r > 0 && (mayorRenta < 0 || r > montoDe(RImpAct(mayorRenta)))) mayorRenta = m;
        if (imp > 0 && (mayorImp < 0 || imp > montoDe(ImpAct(mayorImp)))) mayorImp = m;
        sumaRenta += r;
        sumaImp += imp;
    }
    // The totals come from the reliquidation's globals, except the determined tax, which is summed
    // above. That is why the readjusted columns may not add up to them yet.
    mostrarMonto(*TotRImpon, gRelRentaImponible);
    // Without a determined tax the two columns show no total at all.
    if (hayDeterminado) {
        mostrarMonto(*TotImpDet, totalDet);
        mostrarMonto(*TotDifImp, gRelDiferenciaImpuesto);
    } else {
        TotImpDet->setCaption(QStringLiteral(" "));
        TotDifImp->setCaption(QStringLiteral(" "));
    }
    mostrarMonto(*TotImpRet, gRelImpuestoRetenido);
    mostrarMonto(*TotImpAct, gRelDiferenciaImpuesto + gRelImpuestoActualizado);
    mostrarMonto(*TotRImpAct, gRelRentaActualizada);
    // The difference of rounding goes to the greatest month, so the column adds up to its total.
    const double totRenta = montoDe(*TotRImpAct), totImp = montoDe(*TotImpAct);
    // With months adding up to 999, a total of 1000 and a greatest month of 400, that month shows
    // 400 + 1000 - 999 = 401.
    if (mayorRenta >= 0 && totRenta != sumaRenta)
        mostrarMonto(RImpAct(mayorRenta), montoDe(RImpAct(mayorRenta)) + totRenta - sumaRenta);
    if (mayorImp >= 0 && totImp != sumaImp && todosMarcados)
        mostrarMonto(ImpAct(mayorImp), montoDe(ImpAct(mayorImp)) + totImp - sumaImp);
}

void Dbx031::Rel_Click(int) {
    // After the first click the flag silences the message until cargar clears it; later clicks
    // still count, since the save reads the boxes themselves.
    if (Cargando || MarcaCambiada) return;
    mensaje(QStringLiteral("El efecto en la Reliquidación del cambio que usted hizo se reflejará sólo al cerrar "
                           "este Resumen."),
            platform::vbInformation | platform::vbOKCancel);
    MarcaCambiada = true;
}

bool Dbx031::GrDbx031() {
    const QString emp7 = QStringLiteral("EMP7"), menos = QStringLiteral("-00");
    // The old row goes first, so the insert below leaves a single "-00" row. A negative result is
    // a failure and refuses the save; deleting nothing, as on the first save, is not.
    if (gConexionF22.execute(QStringLiteral("DELETE FROM EDA15 WHERE TIPOITEM = ? AND NUMITEM = ?"), {emp7, menos}) < 0)
        return false;
    QStringList cols{QStringLiteral("TIPOITEM"), QStringLiteral("NUMITEM")};
    QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
    QVariantList valores{emp7, menos};
    for (int m = 0; m < 12; ++m) {
        cols << QStringLiteral("IMPDETE") + mes031(m + 1);
        marcas << QStringLiteral("?");
        // The same -1 that TVDbx031 tests for. Unmarked months are written as 0, so the row always
        // carries all twelve.
        valores << (Rel(m).Value() == 1 ? -1 : 0);
    }
    const QString ins = QStringLiteral("INSERT INTO EDA15 (%1) VALUES (%2)")
                            .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    if (gConexionF22.execute(ins, valores) < 0) return false;
    // The totals run after the insert, with the new marks already in the table, and in the same
    // order as after a certificate's save. Without a click they are not rerun.
    if (MarcaCambiada) {
        TotalizaSueldosMensuales();
        TotalizaCertificadosSueldos(false);
    }
    return true;
}

}  // namespace worksheets
