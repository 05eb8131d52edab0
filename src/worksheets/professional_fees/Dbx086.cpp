#include "worksheets/professional_fees/Dbx086.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "common/SumasReajustadas.h"
#include "worksheets/framework/Certificado.h"

namespace worksheets::dbx086detail {

using enum TipoColumna;

const DeclaracionHoja kHoja{
    .nombre = "Dbx086",
    .caption = "Resumen de Certificados de Retención",
    .lugar = {0, 0, 7260, 5400},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5580, 4380, 1335, 375}, RolBoton::Cancelar, true}},
    .etiquetas = {{"Label1", "Tipo de Renta :", {120, 540, 1500, 255}},
                  {"Label2", "Total :", {120, 4050, 1000, 255}},
                  // The kind of income, named at load.
                  {"TCer", nullptr, {1680, 540, 3600, 255}, false, true}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"       RUT", "", 1035, Texto},
        {"                 Nombre", "", 2115, Texto},
        {"  Cert.", "", 550, Texto},
        {"Honorario Act.    ", "", 1455, MontoSoloLectura, nullptr, 0, true},
        {"Impto. Act.       ", "", 1455, MontoSoloLectura, nullptr, 0, true},
    };
    g.grilla = {120, 900, 6900, 3060};
    g.soloMostrar = true;
    return g;
}();

}  // namespace worksheets::dbx086detail

namespace worksheets {

using namespace platform::forms;

Dbx086::Dbx086(QWidget* owner) : HojaGrilla(dbx086detail::kHoja, dbx086detail::kGrilla, owner) {
    TCer = etiqueta("TCer");
    TotHon = Total[0];
    TotImp = Total[1];
    // A payer's name (up to 25 characters) is wider than its column: it is drawn whole, condensed, as
    // the amounts beside it are, rather than cut where another payer's name begins the same way.
    GrPartic->setColTextoEntero(2, true);
}

void Dbx086::cargar() {
    const QString variante = propiedad(QStringLiteral("Variante")).toString().trimmed();
    TCer->setCaption(variante == u"1" ? QStringLiteral("Rentas Profesionales")
                                      : QStringLiteral("Otras Rentas de 2a. Categoría"));
    TVDbx086(variante);
    PosicionaGrilla(*GrPartic);
}

namespace dbx086detail {

const QString kFiltro = QStringLiteral("TIPOITEM = 'EMP5' AND VARIANTE = ?");

QString camposHonorarios() {
    QStringList columnas{QStringLiteral("NUMITEM"), QStringLiteral("NUMCERTI"), QStringLiteral("TVALOR")};
    for (int m = 1; m <= 12; ++m)
        columnas << QStringLiteral("RENTA%1").arg(m, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
    return columnas.join(QStringLiteral(", "));
}

// A row of the record set from field `base` on (the fields of camposHonorarios).
FilaHonorarios filaLeida(const platform::db::Recordset& rs, int base) {
    FilaHonorarios f{rs.field(base).toString(), rs.field(base + 1).toString(), rs.field(base + 2).toString()};
    for (int m = 0; m < 12; ++m) {
        f.renta[size_t(m)] = rs.field(base + 3 + 2 * m).toDouble();
        f.impues[size_t(m)] = rs.field(base + 4 + 2 * m).toDouble();
    }
    return f;
}

// A row's readjusted income and tax: historic rows ('H') month by month, any other row as stored.
std::pair<double, double> reajustados(const FilaHonorarios& f) {
    const bool historico = f.historica();
    double hon = 0, imp = 0;
    for (int m = 0; m < 12; ++m) {
        const double r = std::fabs(f.renta[size_t(m)]), t = std::fabs(f.impues[size_t(m)]);
        hon += historico ? ActualizarValor(r, m) : r;
        imp += historico ? ActualizarValor(t, m) : t;
    }
    return {hon, imp};
}

}  // namespace dbx086detail

std::vector<FilaHonorarios> leerFilasHonorarios(const QString& variante) {
    namespace d = dbx086detail;
    auto rs = gConexionF22.query(
        QStringLiteral("SELECT %1 FROM EDA11 WHERE %2 ORDER BY rowid").arg(d::camposHonorarios(), d::kFiltro),
        {variante});
    std::vector<FilaHonorarios> filas;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) filas.push_back(d::filaLeida(rs, 0));
    return filas;
}

// The rows of the variant in the table's order, each written when first drawn or read: the load reads
// their identities and the amounts the totals add; the rows' texts and payers are read a block at a
// time.
void Dbx086::TVDbx086(const QString& variante) {
    namespace d = dbx086detail;
    struct Carga {
        QString lista, variante;
        std::vector<qint64> ids;
        RutsMostrados ruts;
    };
    auto carga = std::make_shared<Carga>();
    carga->lista = variante == u"1" ? QStringLiteral("EMP5") : QStringLiteral("EMP6");
    carga->variante = variante;
    const int fijas = grilla().filasFijas;
    GrPartic->setRows(fijas);
    carga->ids = identidadesGuardadas(QStringLiteral("EDA11"), d::kFiltro, {variante});
    const int n = int(carga->ids.size());
    GrPartic->setRows(fijas + n + 1);
    // Rows desde..hasta-1 of the grid from the rows read, by identity.
    const auto escribir = [this, fijas, carga](int desde, int hasta, const QHash<qint64, FilaHonorarios>& leidas) {
        QStringList items;
        for (int r = desde; r < hasta; ++r)
            if (const auto f = leidas.constFind(carga->ids[size_t(r - fijas)]); f != leidas.cend()) items << f->numItem;
        const QHash<QString, Pagador> pagadores = pagadoresDeItems(carga->lista, items);
        for (int r = desde; r < hasta; ++r) {
            const auto f = leidas.constFind(carga->ids[size_t(r - fijas)]);
            if (f == leidas.cend()) continue;
            QString rut = QStringLiteral("000000000"), nombre = QStringLiteral("Boletas Sin Retención");
            if (const auto p = pagadores.constFind(claveItemPagador(f->numItem)); p != pagadores.cend()) {
                rut = p->rut;
                nombre = p->nombre;
            }
            const auto [hon, imp] = d::reajustados(*f);
            const QString certificado = f->numCerti.trimmed();
            const QString celdas[] = {f->numItem, carga->ruts(rut.trimmed()).trimmed(), nombre.trimmed(),
                                      certificado.isEmpty() ? QStringLiteral("0") : certificado};
            for (int c = 0; c < 4; ++c) GrPartic->setTextMatrix(r, c, celdas[c]);
            // The amounts' texts are written when their cells are first drawn or read.
            ponerMonto(r, 4, hon);
            ponerMonto(r, 5, imp);
        }
    };
    const auto leer = [carga, fijas](int desde, int hasta) {
        QHash<qint64, FilaHonorarios> leidas;
        const qint64* ids = carga->ids.data() + (desde - fijas);
        auto rs = filasPorIdentidad(gConexionF22, QStringLiteral("EDA11"), d::camposHonorarios(), d::kFiltro,
                                    {carga->variante}, ids, hasta - desde);
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) leidas.insert(rs.field(0).toLongLong(), d::filaLeida(rs, 1));
        return leidas;
    };
    // The totals the pass keeps, or one read of the amounts alone, in the rows' order.
    const auto sumas = n == 0 ? std::nullopt : sumasMesesHonorarios(variante, true, false);
    const double totalHon = sumas ? sumas->porFilas[0] : 0, totalImp = sumas ? sumas->porFilas[1] : 0;
    GrPartic->setFilasPorLlenar(fijas, fijas + n,
                                [escribir, leer](int desde, int hasta) { escribir(desde, hasta, leer(desde, hasta)); });
    mostrarMonto(*TotHon, totalHon);
    mostrarMonto(*TotImp, totalImp);
}

}  // namespace worksheets
