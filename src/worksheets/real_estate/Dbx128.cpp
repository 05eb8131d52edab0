#include "worksheets/real_estate/Dbx128.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/GlobalF22Mensual.h"
#include "common/SumasReajustadas.h"
#include "engine/RebajasAPV.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Certificado.h"

namespace worksheets::dbx128detail {

enum Col { kNombre = 0, kRut = 1, kCertif = 2, kMonto = 3 };
// Up to this many institutions are written into the grid at once; more are written when looked at.
constexpr int kFilasEscritasAlLeer = 128;

const DeclaracionHoja kHoja{
    .nombre = "Dbx128",
    .caption = "Depósito de Ahorro Previsional y Cotizaciones Voluntarias",
    .lugar = {0, 0, 6570, 4965},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2400, 3960, 1215, 375}, RolBoton::AceptarCierra, true}},
    .etiquetas = {{"Label", "Total :", {2400, 3690, 1200, 255}, false, true, vbRightJustify, 0},
                  {"Total", "0 ", {4440, 3690, 1705, 255}, false, false, vbRightJustify, -1, true},
                  // The month chosen is kept, never shown.
                  {.nombre = "Mes", .caption = nullptr, .lugar = {120, 3690, 1500, 255}, .visible = false}},
    // The kind of institution shows in the deposits views, the month in the dividends view.
    .elecciones =
        {
            {.nombre = "cmbTipo",
             .tipo = TipoEleccion::Combo,
             // Clear of the end of the heading "Resumen anual por :" beside it.
             .lugar = {1800, 540, 1800, 315},
             .visible = false,
             .items = {"Empresa", "Institución"}},
            {.nombre = "cmbMes",
             .tipo = TipoEleccion::Combo,
             .lugar = {2700, 540, 1800, 315},
             .items = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                       "Octubre", "Noviembre", "Diciembre"}},
        },
};

DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"               Institución", "", 2165, TipoColumna::Texto},
        {"       RUT", "", 1035, TipoColumna::Texto},
        {" No. Certif.", "", 1000, TipoColumna::Texto},
        {"Intereses Act.     ", "", 1705, TipoColumna::MontoSoloLectura},
    };
    // Wide enough for the four columns without a sideways scroll.
    g.grilla = {120, 945, 6090, 2715};
    g.soloMostrar = true;
    g.titulo = {120, 600, 3000, 255};
    g.variantes = {
        {"740", "Dividendos Hipotecarios por Mes", "Dividendos Pagados en el Mes de :", {}},
        {"750", "Intereses Pagados", "Resumen Anual por Institución :", {}},
        {"110", "Ahorro Previsional Voluntario [APV]", "Resumen Anual por Institución :", {}},
        {"17SC", "Depósito de Ahorro Previsional y Cotizaciones Voluntarias", "Resumen anual por :", {}},
        {"SLSC", "Depósito de Ahorro Previsional y Cotizaciones Voluntarias", "Resumen anual por :", {}},
    };
    return g;
}

struct Vista {
    const char* nombre;
    const char* titulo;  // the amount column's heading
    int ayuda;
};
const Vista kVistas[] = {{"740", "Dividendos Act.     ", 980},
                         {"750", "Intereses Act.     ", 410},
                         {"110", "Ahorro en PESOS ", 15},
                         {"17SC", "Ahorro en Pesos  ", 15},
                         {"SLSC", "Ahorro en Pesos  ", 15}};

// An institution's row of the year: its item and certificate (trimmed) and its months' amount; the rows
// above 0 in the rows' order, the total shown and whether there was any row at all. The deposits views
// list them as the pass keeps them.
using Fila = engine::FilaDepositosAnual;
using Lectura = engine::DepositosAnuales;

const QString kMeses = columnasMes(QStringLiteral("MES")).join(u',');

// Every row walked in its order: each month a stored number as it is, Null 0, a text as its value reads,
// taken absolute; the interest readjusted from its month's whole pesos.
std::optional<Lectura> leerFilas(platform::db::Connection& cn, bool intereses, const QString& tiValMes) {
    auto rs = intereses ? cn.query(QStringLiteral("SELECT NUMITEM, NUMCERTI, %1 FROM EDA37 WHERE LINEA = 37 "
                                                  "ORDER BY rowid")
                                       .arg(kMeses))
                        : cn.query(QStringLiteral("SELECT NUMITEM, NUMCERTI, %1 FROM EDA00 WHERE TIVALMES = ? "
                                                  "ORDER BY rowid")
                                       .arg(kMeses),
                                   {tiValMes});
    if (!rs.isOpen()) return std::nullopt;
    Lectura l;
    l.filas.reserve(size_t(rs.rows()));
    for (; !rs.eof(); rs.moveNext()) {
        l.hubo = true;
        double monto = 0;
        if (intereses) {
            for (int m = 0; m < 12; ++m) {
                const int campo = 2 + m;
                const std::optional<double> v = rs.fieldNumber(campo);
                const double x = std::fabs(v ? *v : rs.fieldIsNull(campo) ? 0.0 : rs.field(campo).toDouble());
                monto += ActualizarValor(platform::basic::amountReadBack(x), m);
            }
        } else {
            monto = engine::montoAnualDepositos(rs, 2);
        }
        if (monto <= 0) continue;
        // Whole pesos in every view, as every window shows its amounts (the cell keeps what it shows).
        l.total += intereses ? platform::basic::amountReadBack(monto) : monto;
        l.filas.push_back({rs.field(0).toString().trimmed(), rs.field(1).toString().trimmed(), monto});
    }
    return l;
}

// The last read, kept while its table stands (store::LecturasGuardadas): the window opened again on the
// same rows reads nothing but the names.
std::shared_ptr<const Lectura> lectura(platform::db::Connection& cn, bool intereses, const QString& tiValMes) {
    // The deposits the pass walked since EDA00 was last written: the list its walk kept.
    if (!intereses && &cn == &gConexionF22)
        if (std::shared_ptr<const Lectura> l = engine::depositosAnualesGuardados(tiValMes)) return l;
    static store::LecturasGuardadas<Lectura> guardada;
    const int tabla = platform::db::tableKey(intereses ? QStringLiteral("EDA37") : QStringLiteral("EDA00"));
    // The interest is readjusted with the months' factors in force.
    QString clave = intereses ? QStringLiteral("750") : QStringLiteral("D") + tiValMes;
    if (intereses)
        for (int m = 0; m < 12; ++m) clave += u'|' + QString::number(store::factorActualizacion(m), 'g', 17);
    return guardada.leer(cn, tabla, clave, [&]() -> std::shared_ptr<const Lectura> {
        std::optional<Lectura> l = leerFilas(cn, intereses, tiValMes);
        if (!l) return nullptr;
        return std::make_shared<const Lectura>(std::move(*l));
    });
}

}  // namespace worksheets::dbx128detail

namespace worksheets {

using namespace platform::forms;

const DeclaracionGrilla& Dbx128::declaracionGrilla() {
    static const DeclaracionGrilla g = dbx128detail::grilla();
    return g;
}

Dbx128::Dbx128(QWidget* owner) : HojaGrilla(dbx128detail::kHoja, declaracionGrilla(), owner) {
    cmbTipo = declarado<ComboBox>("cmbTipo");
    cmbMes = declarado<ComboBox>("cmbMes");
    cmbTipo->setEnabled(false);
    // Over the grid's title, as designed.
    cmbTipo->raise();
    cmbMes->raise();
}

QString Dbx128::vistaActual() const {
    const QString v = gVarianteHoja;
    for (const auto& w : dbx128detail::kVistas)
        if (v == QLatin1String(w.nombre)) return v;
    return QStringLiteral("17SC");
}

void Dbx128::cargar() {
    namespace d = dbx128detail;
    const QString v = vistaActual();
    const bool ahorros = v == QLatin1String("17SC") || v == QLatin1String("SLSC");
    for (const auto& w : d::kVistas)
        if (v == QLatin1String(w.nombre)) {
            setProperty("HelpContextID", w.ayuda);
            GrPartic->setTextMatrix(0, d::kMonto, QString::fromLatin1(w.titulo));
        }
    // Any other name is the deposits view, with its caption.
    if (!vista()) {
        setCaption(QStringLiteral("Depósito de Ahorro Previsional y Cotizaciones Voluntarias"));
        if (Titulo) Titulo->setCaption(QStringLiteral("Resumen anual por :"));
    }
    if (v == QLatin1String("740"))
        GrPartic->setTextMatrix(0, d::kNombre, QStringLiteral("            Institución"));
    cmbMes->setVisible(v == QLatin1String("740"));
    cmbMes->setEnabled(v == QLatin1String("740"));
    cmbTipo->setVisible(ahorros);
    cmbTipo->setEnabled(ahorros);
    // One empty row under the headings, as the listing leaves one after its rows.
    GrPartic->setRows(2);
    cmbMes->setListIndex(0);
    cmbMes_Click();
    if (ahorros) {
        cmbTipo->setListIndex(0);
        cmbTipo_Click();
    }
}

void Dbx128::alPulsar(const QString& nombre, int) {
    if (nombre == u"cmbMes")
        cmbMes_Click();
    else if (nombre == u"cmbTipo")
        cmbTipo_Click();
}

void Dbx128::cmbMes_Click() {
    if (vistaActual() == QLatin1String("17SC")) return;
    gMesElegido = cmbMes->ListIndex() + 1;
    TVDbx128();
}

void Dbx128::cmbTipo_Click() {
    namespace d = dbx128detail;
    const bool empresa = cmbTipo->ListIndex() == 0;
    GrPartic->setTextMatrix(0, d::kNombre, empresa ? QStringLiteral("               Empresa")
                                                   : QStringLiteral("               Institución"));
    if (vistaActual() == QLatin1String("17SC")) tiValMesVista_ = empresa ? QStringLiteral("REAPCV") : QStringLiteral("APCVOL");
    GrPartic->setRows(2);
    for (int c = 0; c <= d::kMonto; ++c) GrPartic->setTextMatrix(1, c, QString());
    TVDbx128();
}

void Dbx128::TVDbx128() {
    namespace d = dbx128detail;
    const QString v = vistaActual();
    if (v == QLatin1String("110")) tiValMesVista_ = QStringLiteral("APVOLU");
    if (v == QLatin1String("SLSC")) tiValMesVista_ = QStringLiteral("RETAPV");
    etiqueta("Mes")->setCaption(NombreMes(gMesElegido));
    const bool intereses = v == QLatin1String("750");
    if (v == QLatin1String("740") || (!intereses && tiValMesVista_.isEmpty())) return;
    const QString lista = intereses ? QStringLiteral("C750") : tiValMesVista_.left(4);
    const std::shared_ptr<const d::Lectura> leidas = d::lectura(conexionF22(), intereses, tiValMesVista_);
    if (!leidas) return;
    const auto filas = std::shared_ptr<const std::vector<d::Fila>>(leidas, &leidas->filas);
    const double total = leidas->total;
    const int n = int(filas->size());
    if (n > 0) {
        // The rows as written one after another: the grid cut to the first row's, then one empty row
        // under the last.
        GrPartic->setRows(3);
        GrPartic->setRows(n + 2);
    }
    // Each run of rows written asks the list for its institutions in one statement; each RUT is
    // written once.
    auto ruts = std::make_shared<QHash<QString, QString>>();
    const auto escribir = [this, filas, ruts, lista](int desde, int hasta) {
        QStringList items;
        for (int r = desde; r < hasta; ++r) items << (*filas)[size_t(r - 1)].item;
        const QHash<QString, Pagador> instituciones = pagadoresDeItems(lista, items, conexionF22());
        for (int r = desde; r < hasta; ++r) {
            const d::Fila& f = (*filas)[size_t(r - 1)];
            QString nombre, rut;
            if (const auto p = instituciones.constFind(claveItemPagador(f.item)); p != instituciones.cend()) {
                nombre = p->nombre.trimmed();
                auto i = ruts->find(p->rut);
                if (i == ruts->end())
                    i = ruts->insert(p->rut, FormatearRut(QString(p->rut).remove(u'.').remove(u'-').trimmed()));
                rut = *i;
            }
            GrPartic->setTextMatrix(r, d::kNombre, nombre);
            GrPartic->setTextMatrix(r, d::kRut, rut);
            GrPartic->setTextMatrix(r, d::kCertif, f.certif);
            ponerMonto(r, d::kMonto, f.monto);
        }
    };
    // The first two rows held the rows before; the others, new, are written when first looked at.
    if (n > d::kFilasEscritasAlLeer) {
        escribir(1, std::min(n, 2) + 1);
        GrPartic->setFilasPorLlenar(3, n + 1, escribir);
    } else if (n > 0) {
        escribir(1, n + 1);
    }
    if (intereses && !leidas->hubo) return;
    mostrarMonto(*TotalLbl(), total);
}

}  // namespace worksheets
