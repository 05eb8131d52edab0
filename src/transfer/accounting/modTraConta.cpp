#include "transfer/accounting/modTraConta.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "boxes/AccesoRecuadro6.h"
#include "engine/RecalculoF22.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "transfer/MontosTraspaso.h"

namespace transfer {

bool ExisteExportacion = false;

namespace modtraconta_detail {

// The codes of the export that reach the return, each under its own number. The export also lists
// codes this return does not take from it (628 to 635, 637 to 641, 644, 651, 758, 760, 812, 851, 853,
// 874): those, like any code not here, are passed over. Sorted, for the search.
constexpr int kCodigosTraspasados[] = {
    101, 102, 122, 123, 129, 636, 642, 643, 645,  646,  647,  648,  741,  759,  772,  783,  784,
    785, 792, 793, 794, 807, 808, 809, 811, 815,  827,  843,  844,  852,  868,  873,  876,  893,
    894, 897, 926, 927, 928, 929, 938, 940, 941,  942,  949,  950,  966,  967,  968,  969,  970,
    971, 972, 973, 974, 975, 976, 977, 978, 1000, 1003, 1004, 1005, 1019, 1020, 1021, 1023,
};
static_assert(std::size(kCodigosTraspasados) == 67);
static_assert(std::is_sorted(std::begin(kCodigosTraspasados), std::end(kCodigosTraspasados)));

const QString kSelectExportacion = QStringLiteral("SELECT codigo,valor from expf22_21 ");
const QString kTablaExportacion = QStringLiteral("expf22_21");

bool seTraspasa(double codigo) {
    if (codigo != std::trunc(codigo)) return false;
    return std::binary_search(std::begin(kCodigosTraspasados), std::end(kCodigosTraspasados), codigo,
                              [](auto a, auto b) { return double(a) < double(b); });
}

// A field as an amount (the accounting product writes "1234,5" under a comma setting). Null, an empty
// text or anything else that is no amount: nullopt.
std::optional<double> numero(const platform::db::Recordset& rs, int campo) { return montoCampo(rs, campo); }

// A record that was not transferred as the closing message names it: its code and its amount as the
// export holds them.
QString registro(const platform::db::Recordset& rs, int campoCodigo, int campoValor) {
    const auto texto = [&rs](int campo) {
        const QVariant v = rs.field(campo);
        return v.isNull() ? QStringLiteral("(nulo)") : QStringLiteral("\"%1\"").arg(v.toString());
    };
    return QStringLiteral("código %1, valor %2").arg(texto(campoCodigo), texto(campoValor));
}

// The records named in the closing message; the count says how many there are in all.
constexpr int kNombrados = 10;

// The export's path, as the program has always built it from its own folder.
QString rutaExportacion() {
    return platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + gRutCarpeta +
           QStringLiteral("\\ImpConta\\F22_21.mdb");
}

// Why the export's records could not be read: the table or a column it must hold is missing, or what
// the database said.
QString causaLectura(platform::db::Connection& cn) {
    const QString descripcion = cn.errorDescription();
    if (cn.errorNumber() != 1) return descripcion;
    const QString archivo = platform::files::nativePath(cn.path());
    if (!cn.hasTable(kTablaExportacion))
        return QStringLiteral("La exportación de ZVContabilidad '%1' no contiene la tabla %2.")
            .arg(archivo, kTablaExportacion);
    for (const QString& columna : {QStringLiteral("codigo"), QStringLiteral("valor")})
        if (!cn.hasColumn(kTablaExportacion, columna))
            return QStringLiteral(
                       "La tabla %1 de la exportación de ZVContabilidad '%2' no tiene la columna %3.")
                .arg(kTablaExportacion, archivo, columna);
    return descripcion;
}

}  // namespace modtraconta_detail

void TraspasoDesdeContabilidad() {
    if (platform::MsgBox(QStringLiteral("Advertencia, se modificaran datos en el Reverso, desea continuar ?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) !=
        platform::vbYes)
        return;
    TraspasaContabilidadF22();
}

QVariant CadenaConexionContabilidad() {
    ExisteExportacion = true;
    const QString ruta = modtraconta_detail::rutaExportacion();
    if (platform::files::fileExists(platform::files::nativePath(ruta))) {
        QString cadena = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ruta +
                         QStringLiteral(" ;Jet OLEDB:Database;");
        return cadena.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    platform::MsgBox(
        QStringLiteral("Para Traspasar los datos desde ZVContabilidad a Quillon recuerde revisar dentro "
                       "ZVContabilidad => Exportar QN F22"),
        platform::vbOKOnly);
    ExisteExportacion = false;
    return {};
}

void TraspasaContabilidadF22() {
    namespace d = modtraconta_detail;
    const QVariant cadena = CadenaConexionContabilidad();
    if (!ExisteExportacion) return;

    // Read whole before anything is stored: an export that cannot be read to its end stores nothing
    // of it, rather than a part the user cannot tell from the rest.
    platform::db::Recordset rs;
    {
        platform::db::Connection cn;
        if (!cn.open(cadena.toString(), platform::db::Connection::OpenMode::ReadOnly)) {
            platform::MsgBox(cn.errorDescription(), platform::vbCritical);
            return;
        }
        rs = cn.query(d::kSelectExportacion);
        if (!rs.isOpen()) {
            platform::MsgBox(d::causaLectura(cn), platform::vbCritical);
            return;
        }
    }

    const int campoCodigo = rs.fieldIndex(QStringLiteral("codigo"));
    const int campoValor = rs.fieldIndex(QStringLiteral("Valor"));
    long fallidos = 0;
    QStringList nombrados;
    const auto fallido = [&] {
        if (++fallidos <= d::kNombrados) nombrados << d::registro(rs, campoCodigo, campoValor);
    };
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<double> codigo = d::numero(rs, campoCodigo);
        if (!codigo) {
            fallido();
            continue;
        }
        if (!d::seTraspasa(*codigo)) continue;
        const std::optional<double> valor = d::numero(rs, campoValor);
        if (!valor || !GuardarCodigo(*codigo, 1, *valor)) fallido();
    }

    if (fallidos == 0) {
        platform::MsgBox(QStringLiteral("Traspaso Exitoso"), platform::vbOKOnly);
    } else {
        QString texto = QStringLiteral(
                            "El traspaso desde ZVContabilidad terminó con %1 registro(s) que no se "
                            "pudieron traspasar:")
                            .arg(fallidos);
        for (const QString& r : std::as_const(nombrados)) texto += QStringLiteral("\n") + r;
        if (fallidos > d::kNombrados) texto += QStringLiteral("\n(y %1 más)").arg(fallidos - d::kNombrados);
        platform::MsgBox(texto, platform::vbExclamation);
    }
    boxes::redesplegarRecuadro6SiVisible();
    RecalculoF22(true, false);
}

}  // namespace transfer
