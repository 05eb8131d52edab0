#include "worksheets/professional_fees/Dbx086.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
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
}

void Dbx086::cargar() {
    const QString variante = propiedad(QStringLiteral("Variante")).toString().trimmed();
    TCer->setCaption(variante == u"1" ? QStringLiteral("Rentas Profesionales")
                                      : QStringLiteral("Otras Rentas de 2a. Categoría"));
    TVDbx086(variante);
    PosicionaGrilla(*GrPartic);
}

std::vector<FilaHonorarios> leerFilasHonorarios(const QString& variante) {
    QStringList columnas;
    for (int m = 1; m <= 12; ++m)
        columnas << QStringLiteral("RENTA%1").arg(m, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
    auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMITEM, NUMCERTI, TVALOR, %1 FROM EDA11 WHERE TIPOITEM = 'EMP5' AND VARIANTE = ?")
            .arg(columnas.join(QStringLiteral(", "))),
        {variante});
    std::vector<FilaHonorarios> filas;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        FilaHonorarios f{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()};
        for (int m = 0; m < 12; ++m) {
            f.renta[size_t(m)] = rs.field(3 + 2 * m).toDouble();
            f.impues[size_t(m)] = rs.field(4 + 2 * m).toDouble();
        }
        filas.push_back(f);
    }
    return filas;
}

// A payer missing from its list shows the receipts row's RUT and name; historic rows ('H') are
// readjusted month by month, any other row is added as stored.
void Dbx086::TVDbx086(const QString& variante) {
    const QString lista = variante == u"1" ? QStringLiteral("EMP5") : QStringLiteral("EMP6");
    double totalHon = 0, totalImp = 0;
    int fila = 0;
    const int fijas = grilla().filasFijas;
    GrPartic->setRows(fijas);
    const QHash<QString, Pagador> pagadores = pagadoresDeLista(lista);
    RutsMostrados ruts;
    for (const FilaHonorarios& f : leerFilasHonorarios(variante)) {
        const QString item = f.numItem;
        QString rut = QStringLiteral("000000000"), nombre = QStringLiteral("Boletas Sin Retención");
        if (const auto p = pagadores.constFind(claveItemPagador(item)); p != pagadores.cend()) {
            rut = p->rut;
            nombre = p->nombre;
        }
        const bool historico = f.historica();
        double hon = 0, imp = 0;
        for (int m = 0; m < 12; ++m) {
            const double r = std::fabs(f.renta[size_t(m)]), t = std::fabs(f.impues[size_t(m)]);
            hon += historico ? ActualizarValor(r, m) : r;
            imp += historico ? ActualizarValor(t, m) : t;
        }
        const QString certificado = f.numCerti.trimmed();
        const int r = fijas + fila++;
        GrPartic->setRows(r + 2);
        const QString celdas[] = {item, ruts(rut.trimmed()).trimmed(), nombre.trimmed(),
                                  certificado.isEmpty() ? QStringLiteral("0") : certificado};
        for (int c = 0; c < 4; ++c) GrPartic->setTextMatrix(r, c, celdas[c]);
        // The amounts' texts are written when their cells are first drawn or read.
        ponerMonto(r, 4, hon);
        ponerMonto(r, 5, imp);
        totalHon += hon;
        totalImp += imp;
    }
    if (fila == 0) GrPartic->setRows(fijas + 1);
    mostrarMonto(*TotHon, totalHon);
    mostrarMonto(*TotImp, totalImp);
}

}  // namespace worksheets
