/*
 * Keeps a voluntary-savings month worksheet tied to one institution of the list. Loading first
 * settles the institution, then empties the months, reads the stored row through the month part
 * and runs Calc. A new pick goes through the `limpiar` and `cargar` callbacks set in the
 * constructor, and the latter ends in the same row load. On the way out, `escribirFila` adds the
 * institution's item, the certificate and the packed days to the row it is handed, and `dias`
 * unpacks them again.
 */
#include "worksheets/pension_savings/HojaInstitucionAPV.h"

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"

namespace worksheets {

using namespace platform::forms;

DeclaracionModoMes modoMesAPV(const char* tituloDiciembre) {
    return modoDetalleEnCero(" Total", kRechazoADetalleValoresEnCero, tituloDiciembre);
}

Caja cajaCertificado(Twips lugar) {
    return {.nombre = "Certif",
            .indice = -1,
            .lugar = lugar,
            .tipo = TipoCaja::Texto,
            .tabIndex = 0,
            .teclado = Teclado::Texto};
}

Caja cajaInstitucionAPV(Twips lugar, int tabIndex, const DeclaracionInstitucion& lista) {
    return {.nombre = "Company",
            .indice = -1,
            .lugar = lugar,
            .tipo = TipoCaja::Texto,
            .tabIndex = tabIndex,
            .hija = lista.lista,
            .teclaEsDobleClic = true};
}

std::vector<Boton> botonesInstitucionAPV(const LugaresBotonesAPV& l) {
    // The names are looked up by the class's button members, and alPulsar compares "Empre", so a
    // rename here has to be made there too.
    return {
        {.nombre = "Ok",
         .caption = "Aceptar",
         .lugar = l.ok,
         .rol = RolBoton::AceptarGuarda,
         .tabIndex = l.tabOk},
        {.nombre = "Empre", .caption = "V", .lugar = l.empre, .aspecto = AspectoBoton::Chico, .estilo = 2},
        botonModoMes(l.detalle),
        botonZK("BtElim", "Eliminar", l.eliminar, 1),
        botonCalculadora(l.calculadora),
    };
}

// `mes.fila` must not be null, because `fila_` is bound to what it points at during construction.
// `lista` and `tipo` are kept by reference and pointer, so both must outlive the worksheet.
HojaInstitucionAPV::HojaInstitucionAPV(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                       const DeclaracionMes& mes, const DeclaracionInstitucion& lista,
                                       const char* tipo, QWidget* owner)
    : HojaMes(hoja, cajas, mes, owner), institucion(lista, *this), lista_(lista), tipo_(tipo) {
    institucion.limpiar = [this] {
        Certif->setText(QString());
        limpiarMeses();
        Calc();
    };
    institucion.cargar = [this] {
        Company->setText(institucion.nombre);
        cargarFilaInstitucion();
    };
}

QString HojaInstitucionAPV::TipoValMes() const { return QString::fromLatin1(tipo_); }

std::optional<FilaMes> HojaInstitucionAPV::leerFila() const {
    return leerFilaMes(gConexionF22, fila_, {TipoValMes()});
}

// The institution's name in blue and the certificate's length, then the institution and its row.
void HojaInstitucionAPV::cargar() {
    Company->setForeColor(0xFF0000);
    Certif->setMaxLength(6);
    IVInstitucion();
}

// The institution the stored row names while the list still holds it, else the list's first; with
// an empty list the message of the summary's kind and the pick.
void HojaInstitucionAPV::IVInstitucion() {
    Company->setText(QString());
    institucion.item.clear();
    institucion.nombre.clear();
    const auto fila = leerFila();
    const QString guardado = fila ? fila->extras.value(kItem).toString().trimmed() : QString();
    // The stored one (its item compared trimmed, to the letter) or else the list's first, asked of SQLite
    // in one statement: a long list is not read to find one of its rows.
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMITEM, NOMBRELA FROM EDA99 WHERE TRATMPRE = ? ORDER BY (coalesce(trim(NUMITEM, "
                       "char(9, 10, 11, 12, 13, 32)), '') = ? COLLATE BINARY) DESC, NUMITEM ASC LIMIT 1"),
        {QString::fromLatin1(lista_.tipoLista), guardado});
    // With items 1, 2 and 3 listed, a stored 2 compares true and sorts first; a stored 9 matches
    // none, the rows tie, and NUMITEM order gives 1.
    if (rs.isOpen() && !rs.eof()) {
        institucion.item = rs.field(0).toString().trimmed();
        institucion.nombre = rs.field(1).toString().trimmed();
    }
    // Also reached when the row found has a blank item. The stored row is not loaded on this path;
    // the `cargar` callback holds that step for a pick.
    if (institucion.item.isEmpty()) {
        if (gTipoAporteAPV == QLatin1String("INSTITUCION"))
            MostrarMensaje(15);
        else if (gTipoAporteAPV == QLatin1String("REMUNERACION"))
            MostrarMensaje(0);
        Company_DblClick();
        return;
    }
    Company->setMaxLength(50);
    Company->setText(institucion.nombre);
    cargarFilaInstitucion();
}

// The row through the month part's load (its layout, then the worksheet's llenarFilaMes), on months
// emptied of the worksheet's own values as well.
void HojaInstitucionAPV::cargarFilaInstitucion() {
    limpiarMeses();
    cargarMes();
    Calc();
}

void HojaInstitucionAPV::Company_DblClick() {
    // Forgotten before the pick, so the calculator does not go back to a month box entered under
    // the former institution.
    MesActual = -1;
    institucion.elegir();
}

void HojaInstitucionAPV::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"Empre")
        Company_DblClick();
    else
        HojaMes::alPulsar(nombre, indice);
}

void HojaInstitucionAPV::abrirHijaCaja(int i) {
    // Compared by control, ahead of the frame's own opening, so that MesActual is reset here as
    // well.
    if (caja(i) == Company)
        Company_DblClick();
    else
        HojaMes::abrirHijaCaja(i);
}

bool HojaInstitucionAPV::salirCaja(int i) { return caja(i) == Company || HojaMes::salirCaja(i); }

// Only the sign counts: "- 500" is compacted to "-500" and refused, while an empty text reads as 0
// and passes.
bool HojaInstitucionAPV::negativoRechazado(TextBox& t) {
    QString compacto = t.Text();
    compacto.remove(u' ');
    if (platform::basic::Val(compacto) >= 0) return false;
    aviso(QStringLiteral("El valor NO puede ser negativo"));
    t.setText(QString());
    t.setFocus();
    return true;
}

void HojaInstitucionAPV::trasEliminarMes() {
    limpiarMeses();
    Certif->setText(QString());
}

bool HojaInstitucionAPV::escribirFila(FilaMes f, const std::array<int, 12>& d, bool conDias) {
    std::array<int, 6> primeros{}, segundos{};
    for (int i = 0; i < 6; ++i) {
        primeros[size_t(i)] = d[size_t(i)];
        segundos[size_t(i)] = d[size_t(i) + 6];
    }
    // The order must match kItem, kCertif, kInc and kCred. August, d[7], travels as the second day
    // of the CRED1A half.
    f.extras = {institucion.item, Certif->Text().trimmed(),
                conDias ? QVariant(empaquetarDias(primeros)) : QVariant(),
                conDias ? QVariant(empaquetarDias(segundos)) : QVariant()};
    return escribirFilaMes(gConexionF22, fila_, {TipoValMes()}, f);
}

// A missing INC1A or CRED1A reads as 0 before it is unpacked.
std::array<int, 12> HojaInstitucionAPV::dias(const FilaMes& f) {
    std::array<int, 12> d{};
    const auto a = desempaquetarDias(f.extras.value(kInc).toDouble());
    const auto b = desempaquetarDias(f.extras.value(kCred).toDouble());
    for (int i = 0; i < 6; ++i) {
        d[size_t(i)] = a[size_t(i)];
        d[size_t(i) + 6] = b[size_t(i)];
    }
    return d;
}

}  // namespace worksheets
