#include "transfer/tax_planning/modTraVRD.h"

#include <QStringList>
#include <initializer_list>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {
namespace mod_tra_vrd {

namespace files = platform::files;
namespace xb = platform::xbase;

const QString kCrLf = QStringLiteral("\r\n");

// Catalogue numbers of the tax-planning set that the checks read.
constexpr int kForm22 = 12, kEda99 = 13, kIdxEda99 = 556, kEda31 = 68;

// The error number a failed file operation is reported with (the file-access error).
constexpr int kErrorArchivo = 75;

// The folder of one set in the open taxpayer's folder, without a final backslash.
QString carpetaVrd() {
    return gCarpetaContribuyente + QStringLiteral("VRDN22") + gAnioTributarioTxt.mid(2, 2);
}
QString carpetaF22() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioTributarioTxt.mid(2, 2);
}
QString carpetaF22Anterior() {
    return gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioAnteriorTxt.mid(2, 2);
}
bool tieneMarcador(const QString& carpeta) {
    return files::fileExists(carpeta + QStringLiteral("\\Form22.dbf"));
}

bool abierta(int tabla) { return CatalogoDbf.AreaTabla[size_t(tabla)] > 0; }

// An F22 code counts when its value is above 0; a field of the current record likewise.
bool codigoCuenta(double codigo) { return ValorMonto(TraerCodigo(codigo)) > 0; }
bool algunCampoCuenta(std::initializer_list<const char*> campos) {
    bool cuenta = false;
    for (const char* c : campos)
        if (xb::sx_GetDouble(QLatin1String(c)) > 0) cuenta = true;
    return cuenta;
}

// Whether the set's eda99 holds an item of the kind (its index eda99_01 leads with the kind).
bool hayItemEda99(const QString& tipo) {
    AbrirTablaVrdDbf(kEda99);
    bool hay = false;
    if (abierta(kEda99)) {
        AbrirIndiceVrdDbf(kIdxEda99);
        xb::sx_GoTop();
        hay = xb::sx_Seek(tipo) != 0;
    }
    ReabrirTablaVrdDbf(kEda99);
    return hay;
}

// Whether the third record of the set's eda31 holds a positive monthly sum of HMes or of REB.
bool hayMesesEda31() {
    AbrirTablaVrdDbf(kEda31);
    double hmes = 0, reb = 0;
    if (abierta(kEda31)) {
        xb::sx_GoTop();
        xb::sx_Skip(2);
        for (int mes = 1; mes <= 12; ++mes) {
            const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            hmes += xb::sx_GetDouble(QStringLiteral("HMes") + mm);
            reb += xb::sx_GetDouble(QStringLiteral("REB") + mm);
        }
    }
    ReabrirTablaVrdDbf(kEda31);
    return hmes > 0 || reb > 0;
}

// Whether another program holds one of the folder's tables: replacing the set under it would lose
// what it writes.
QString tablaEnUso(const QString& carpeta) {
    for (const QString& f : files::listFiles(carpeta)) {
        const QString ruta = carpeta + QStringLiteral("\\") + f;
        if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && xb::tableInUse(ruta))
            return QStringLiteral("La tabla '%1' está en uso").arg(files::nativePath(ruta));
    }
    return {};
}

struct Copia {
    QString pregunta;
    QString titulo;
    QString destino;
    QString origen;
    bool haciaF22;  // the destination is this year's F22 set, where the F22 database lives
};

// True when the set was replaced (the success message shown).
bool copiar(const Copia& c) {
    if (platform::MsgBox(c.pregunta, platform::vbYesNo, c.titulo) != platform::vbYes) return false;
    // The taxpayer stays taken: only the set's tables and, for this year's set, its database close.
    CerrarTablasXBaseSalvoBloqueo();
    if (c.haciaF22) CerrarBaseF22();
    QString error = files::folderExists(c.destino) ? tablaEnUso(c.destino) : QString();
    QStringList origenes{c.origen};
    // This year's set must keep what an opening needs: a source without some blank file (the F22
    // database among them) gets it from the installation's blank set.
    if (const QString blancos = gCarpetaBase + QStringLiteral("NEW\\FORM22") + gAnioTributarioTxt.mid(2, 2);
        c.haciaF22 && files::folderExists(blancos))
        origenes << blancos;
    if (error.isEmpty() && !files::replaceFolderFiles(origenes, c.destino, &error) && error.isEmpty())
        error = QStringLiteral("No se pudo reemplazar '%1'").arg(files::nativePath(c.destino));
    if (!error.isEmpty()) {
        platform::MsgBox(
            QStringLiteral("Ha ocurrido un error al traspasar la información desde planificación.") + kCrLf +
                QStringLiteral("Cierre todos los programas Quillon y reingrese a QN-Formulario 22 ") + kCrLf +
                error + QStringLiteral(" ") + QString::number(kErrorArchivo),
            platform::vbExclamation);
        CerrarTablasXBaseSalvoBloqueo();
        return false;
    }
    files::makePrivate(c.destino);  // a taxpayer's folder is its owner's only
    platform::MsgBox(QStringLiteral("Proceso de importación de Datos exitoso."), platform::vbExclamation);
    return true;
}

QString preguntaHaciaF22(const QString& primera) {
    return primera + kCrLf + QStringLiteral(" ¿Desea traspasar la información a QN-Formulario 22?");
}
QString preguntaHaciaVrd(const QString& primera) {
    return primera + kCrLf + QStringLiteral(" ¿Desea traspasar la información a QN-Ventrisa?");
}

}  // namespace mod_tra_vrd

bool DisponibleOrigenVrd(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    namespace d = mod_tra_vrd;
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->disponibleVrd)
        return o->disponibleVrd(destino, rut, mensaje, carpeta);
    mensaje =
        QStringLiteral("No es posible hacer Traspaso de información desde Corvanto para el Contribuyente ") +
        rut + QStringLiteral(" porque :") + d::kCrLf;
    const QString folder = d::files::programFolder() + QStringLiteral("\\..\\RUTS\\") +
                           FormatearRut(gProdDestino().Rut, false).left(8) + QStringLiteral("\\VRDN22") +
                           QStringLiteral("2022").mid(2, 2);
    if (!d::files::fileExists(folder + QStringLiteral(".Tar"))) {
        mensaje += QStringLiteral("- El Contribuyente No tiene datos para traspasar.") + d::kCrLf;
        return false;
    }
    carpeta = folder;
    d::files::makeFolder(folder);  // an existing folder is fine
    const QString tabla = CatalogoDbf.NombreTabla[size_t(d::kForm22)];
    if (!d::files::listFiles(folder).isEmpty()) {
        // This program's own earlier open of the set (an earlier run of the wizard) is no other user.
        CerrarTablaVrdDbf(d::kForm22);
        d::xb::sx_SetErrorHook(-1);
        const int area =
            d::xb::sx_Use(folder + QStringLiteral("\\") + tabla + QStringLiteral(".dbf"),
                          QStringLiteral("ALIAS") + QString::number(d::kForm22), d::xb::OpenExclusive, 2);
        d::xb::takeRaisedError();
        d::xb::sx_SetErrorHook(0);
        if (area < 1) {
            mensaje +=
                QStringLiteral("- Algún usuario ya se encuentra trabajando con el Contribuyente.") + d::kCrLf;
            return false;
        }
        d::xb::sx_Select(area);
        d::xb::sx_Close();
    }
    // An empty folder gets no blank set: the open below then finds no table and says so.
    gCarpetaVrd = folder + QStringLiteral("\\");
    AbrirTablaVrdDbf(d::kForm22);
    if (!d::abierta(d::kForm22)) {
        mensaje += QStringLiteral("- Contribuyente No tiene Base de Datos o estas están en uso.");
        return false;
    }
    return true;
}

bool ExisteDatoDestinoVrd(int destino, int detalle) {
    namespace d = mod_tra_vrd;
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existeDatoVrd)
        return o->existeDatoVrd(destino, detalle);
    if (destino != 1) return false;
    AbrirTablaVrdDbf(d::kForm22);
    if (!d::abierta(d::kForm22)) return false;
    switch (detalle) {
        case 1: {
            const bool codigos = d::codigoCuenta(104) | d::codigoCuenta(106);
            return codigos || d::hayItemEda99(QStringLiteral("EMP1"));
        }
        case 2:
            return d::codigoCuenta(105) || d::hayItemEda99(QStringLiteral("EMP2"));
        case 4:
            return d::codigoCuenta(108);
        case 5:
            return d::codigoCuenta(109);
        case 6: {
            const bool form22 =
                d::codigoCuenta(110) | d::algunCampoCuenta({"SinBru06", "ConBru06", "RenAfe06"});
            // The monthly table is read whatever Form22 gave.
            const bool meses = d::hayMesesEda31();
            return form22 || meses;
        }
        case 7:
            return d::codigoCuenta(155) |
                   d::algunCampoCuenta({"FOMUACP07", "FOMUACN07", "FOMUACC07", "FOMUCD07", "DEPBANP07",
                                        "DEPBANN07", "OTCAMOP07", "OTCAMON07", "MVALSGP07", "MVALSGN07",
                                        "MVALIGP07", "MVALIGA07", "MVALSIP07", "MVALSIN07", "Field6",
                                        "Field10"});
        default:
            return false;
    }
}

bool ExisteVrd() { return mod_tra_vrd::tieneMarcador(mod_tra_vrd::carpetaVrd()); }
bool ExisteF22() { return mod_tra_vrd::tieneMarcador(mod_tra_vrd::carpetaF22()); }
bool ExisteF22ant() { return mod_tra_vrd::tieneMarcador(mod_tra_vrd::carpetaF22Anterior()); }

void CopiaVrd2F22() {
    namespace d = mod_tra_vrd;
    if (!ExisteVrd() || ExisteF22()) return;
    d::copiar({d::preguntaHaciaF22(
                   QStringLiteral("Se han detectado datos en QN-Ventrisa  para este contribuyente.")),
               QString(), d::carpetaF22(), d::carpetaVrd(), true});
}

void CopiaF22ToVrd() {
    namespace d = mod_tra_vrd;
    if (!ExisteF22ant() || ExisteVrd()) return;
    d::copiar({d::preguntaHaciaVrd(QStringLiteral("Se han detectado datos en QN-formulario 22 A.T. ") +
                                   gAnioAnteriorTxt + QStringLiteral("  para este contribuyente.")),
               QString(), d::carpetaVrd(), d::carpetaF22Anterior(), false});
}

void CopiaVrd2F22Post() {
    namespace d = mod_tra_vrd;
    if (!ExisteVrd() || !ExisteF22()) return;
    d::copiar({d::preguntaHaciaF22(QStringLiteral("Si usted obtiene datos desde QN-Ventrisa perderá toda "
                                                  "información ingresada en QN-Formulario 22.")),
               QStringLiteral("QN-Ventrisa"), d::carpetaF22(), d::carpetaVrd(), true});
}

void CopiaF22toVrdPost() {
    namespace d = mod_tra_vrd;
    if (!ExisteF22ant() || !ExisteVrd()) {
        if (ExisteVrd() || !ExisteF22ant())
            platform::MsgBox(QStringLiteral("Usted no presenta información para realizar la importación."),
                             platform::vbExclamation);
        else
            CopiaF22ToVrd();
        return;
    }
    if (d::copiar(
            {d::preguntaHaciaVrd(QStringLiteral("Si usted obtiene datos desde QN-Formulario 22 A.T. ") +
                                 gAnioAnteriorTxt +
                                 QStringLiteral(" perderá toda información ingresada en QN-Ventrisa .")),
             QStringLiteral("QN Corvanto"), d::carpetaVrd(), d::carpetaF22Anterior(), false}))
        platform::MsgBox(QStringLiteral("Realice recalculo para refrescar información."));
}

}  // namespace transfer
