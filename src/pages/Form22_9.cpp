/*
 * Shows the identification data of the open taxpayer in locked boxes that are filled by name. The
 * constructor creates captions and boxes from kCampos and registers each box in cajas_, where
 * caja() finds it. TvForm22_9_V2 then rewrites every box from one freshly read record; activation,
 * a mouse release on the page and the button all lead to it, while Form_Load only prepares the
 * window.
 */
#include "pages/Form22_9.h"

#include <QMouseEvent>

#include "admin/Actividad.h"
#include "admin/CargaDatosContribuyente.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "common/ConsolaAdministracion.h"
#include "common/GLQN32.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

namespace pages::form22_9detail {
namespace forms = platform::forms;

constexpr long kGris = 0x808080;
constexpr long k3DClaro = 0x80000016;  // the system's light three-dimensional colour
// Height of a caption and also of the box below it. With the 15 twips between them a field takes
// 585, which fits the 660 between rows of kCampos.
constexpr int kAlto = 285;

// One box of the page: its name, the field number on the printed return ("" none), its caption and
// its place in twips (the caption above the box).
struct Campo {
    const char* nombre;
    const char* numero;
    const char* rotulo;
    int izquierda, arriba, ancho;
};
// The names are the keys of cajas_: renaming one here means changing the caja() calls that use it,
// as an unknown name has no box.
const Campo kCampos[] = {
    {"NC_PATERNO", "01", " Razón Social / Apellido Paterno", 120, 780, 11040},
    {"NC_MATERNO", "02", " Apellido Materno", 120, 1440, 5460},
    {"NC_NOMBRE", "05", " Nombres", 5700, 1440, 5460},
    {"NC_CALLE", "06", "Calle", 120, 2100, 4800},
    {"NC_NRO", "", "Nº", 5040, 2100, 1200},
    {"NC_DEPTO", "", "Of. Depto.", 6360, 2100, 1800},
    {"NC_FONO", "09", "Teléfono", 8280, 2100, 2880},
    {"NC_FAX", "48", " Fax", 120, 2760, 2280},
    {"NC_REGION", "53", "Región (Metropolitana=13)", 2520, 2760, 3240},
    {"NC_COMUNA", "08", "Comuna", 5880, 2760, 2640},
    {"NC_CIUDAD", "", "Ciudad", 8640, 2760, 2520},
    {"NC_ACTIV", "", "Clasificador de Actividades Económicas", 120, 3420, 11040},
    {"NC_GIRO", "13", "Actividad, profesión o giro del negocio", 120, 4080, 8400},
    {"NC_COD_ACTIV", "14", "Código", 8640, 4080, 2520},
    {"NC_DIR_POSTAL", "44", "Domicilio Postal", 120, 4740, 7200},
    {"NC_COMUNA_POSTAL", "726", "Comuna Postal", 7440, 4740, 3720},
    {"NC_CORREO", "55", "Correo Electrónico", 120, 5400, 11040},
    {"NC_RUTCONT", "650", "RUT del Contador", 120, 6060, 2520},
    {"NC_RUTREP", "903", "RUT del Representante", 2760, 6060, 2520},
    {"NC_NOMREP", "", "Nombre Representante Legal", 5400, 6060, 5760},
};

forms::Label* rotulo(QWidget* padre, const QString& texto, int izq, int arriba, int ancho, bool centrado) {
    auto* l = new forms::Label(padre);
    l->Move(izq, arriba, ancho, kAlto);
    l->setCaption(texto);
    l->setBackColor(kGris);
    l->setForeColor(forms::vbWhite);
    l->setAutoFillBackground(true);
    l->QLabel::setAlignment((centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// Only the width and height matter: without rows or cells the base never reads the column list or
// the other measures.
const Diseno kDiseno{11280, 7200, 0, 0, 0, 0, 0, 0, {}, 0, 8};

}  // namespace pages::form22_9detail

using namespace pages;

// The empty cell table leaves linea without boxes, so the base's storing, locking and preview code
// does not touch the boxes created here.
Form22_9::Form22_9(QWidget* owner) : PaginaF22(owner, {}, {}, form22_9detail::kDiseno) {
    namespace forms = platform::forms;
    using namespace form22_9detail;
    setObjectName(QStringLiteral("Form22_9"));
    forms::Label* titulo =
        rotulo(this, QStringLiteral("INDIVIDUALIZACION DEL CONTRIBUYENTE"), 120, 180, 11040, true);
    titulo->setObjectName(QStringLiteral("Panel3D1"));
    titulo->setFontBold(true);
    for (const Campo& c : kCampos) {
        int izq = c.izquierda;
        // An empty number leaves the caption the full width. With one, the caption gives up 480
        // twips: NC_PATERNO has its number at 120 and its caption at 600, 120 + 11040 - 600 =
        // 10560 wide, so both still end level with the box at 11160.
        if (*c.numero) {
            rotulo(this, QString::fromUtf8(c.numero), izq, c.arriba, 450, true);
            izq += 480;
        }
        rotulo(this, QString::fromUtf8(c.rotulo), izq, c.arriba, c.izquierda + c.ancho - izq, false);
        auto* t = new forms::TextBox(this);
        t->setObjectName(QString::fromLatin1(c.nombre));
        t->Move(c.izquierda, c.arriba + kAlto + 15, c.ancho, kAlto);
        t->setLocked(true);
        t->setBackColor(k3DClaro);
        cajas_.insert(QString::fromLatin1(c.nombre), t);
    }
    btnActualizar = new forms::CommandButton(this);
    btnActualizar->setObjectName(QStringLiteral("btnActualizar"));
    btnActualizar->setCaption(QStringLiteral("Actualizar"));
    // Below the representative's name (its box ends at 6645), not over its foot.
    btnActualizar->Move(9720, 6720, 1440, 360);
    btnActualizar->setVisible(false);
    btnActualizar->Click = [this] { btnActualizar_Click(); };
}

// The name must be one from kCampos: for any other the map answers a null pointer, which is
// dereferenced here.
platform::forms::TextBox& Form22_9::caja(const char* nombre) const {
    return *cajas_.value(QString::fromLatin1(nombre));
}

// Reads no taxpayer data; the boxes are filled when the page is activated.
void Form22_9::Form_Load() {
    setCaption(QString());
    btnActualizar->setVisible(true);
    prepararVentana(false);
}

// Acts on any mouse button, after the base class has handled the event.
void Form22_9::mouseReleaseEvent(QMouseEvent* e) {
    PaginaF22::mouseReleaseEvent(e);
    Form_MouseUp();
}

void Form22_9::btnActualizar_Click() {
    AbrirConsolaAdministracion();
    // The console moves the selector to the first section, which unloads this page: reading it again
    // loads it first.
    if (!Loaded()) Load();
    // Needed even when the page has just been loaded again, because Form_Load leaves the boxes
    // unfilled.
    TvForm22_9_V2();
}

QString Form22_9::rutMostrado(const QString& rut) { return shell::displayRut(rut); }

// Each run sets every box, also to empty text, so nothing of a previously shown taxpayer remains.
// The references below point into the local record f and are valid only until the method returns.
void Form22_9::TvForm22_9_V2() {
    // A taxpayer whose record cannot be read (none open, a database error) shows empty boxes.
    const shell::FichaContribuyente f =
        shell::traerFichaContribuyente(gIdContribuyente, 2022).value_or(shell::FichaContribuyente{});
    const Contribuyente& c = f.contribuyente;
    const actividad& a = f.activ;
    const Region& r = f.region;
    const Comuna &comuna = f.comuna, &postal = f.comunaPostal;
    caja("NC_NOMBRE").setText(c.NC_NOMBRE);
    caja("NC_PATERNO").setText(c.NC_PATERNO);
    caja("NC_MATERNO").setText(c.NC_MATERNO);
    caja("NC_CALLE").setText(c.NC_CALLE);
    caja("NC_NRO").setText(c.NC_NRO);
    caja("NC_DEPTO").setText(c.NC_DEPTO);
    caja("NC_FONO").setText(c.NC_FONO);
    caja("NC_FAX").setText(c.NC_FAX);
    caja("NC_GIRO").setText(c.NC_GIRO);
    caja("NC_CIUDAD").setText(c.NC_CIUDAD);
    // rutMostrado pads with zeros, so a blank RUT, or one of spaces only, bypasses it and leaves
    // the box empty.
    caja("NC_RUTCONT").setText(c.NC_RUTCONT.trimmed().isEmpty() ? QString() : rutMostrado(c.NC_RUTCONT));
    caja("NC_CORREO").setText(c.NC_CORREO);
    caja("NC_DIR_POSTAL").setText(c.NC_DIR_POSTAL);

    // Puts the description at a fixed column: a six-character code gets two spaces to fill the
    // eight, a longer one is cut at eight. Codes of two characters or more line up this way.
    caja("NC_ACTIV").setText((a.ACT_CODIGO.trimmed() + QStringLiteral("      ")).left(8) + a.ACT_DESCRIPCION);
    caja("NC_COD_ACTIV").setText(a.ACT_CODIGO);

    caja("NC_REGION").setText(r.REG_NOMBRE);
    caja("NC_COMUNA").setText(comuna.COM_NOMBRE);
    caja("NC_COMUNA_POSTAL").setText(postal.COM_NOMBRE);

    // Stays 0 when the taxpayer has no REPRESENTANTE constant for this product, or when its value
    // is no number. If several match, the last one counts.
    int representante = 0;
    ListConstante_CP constantes;
    constantes.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto);
    for (const Constante_CP& k : constantes)
        if (k.CONST_CP_NOMBRE == QLatin1String("REPRESENTANTE")) representante = k.ComoTipo().toInt();
    // The constant only decides whether a representative is shown; which one comes from
    // representanteActivo. Both boxes are cleared before leaving because they may still hold the
    // representative of an earlier reading.
    if (representante < 1) {
        caja("NC_RUTREP").setText(QString());
        caja("NC_NOMREP").setText(QString());
        return;
    }
    const Rep_Legal rep = shell::representanteActivo(f.representante, gIdContribuyente);
    caja("NC_RUTREP").setText(rutMostrado(rep.REP_RUT));
    caja("NC_NOMREP").setText(rep.REP_Nombre + u' ' + rep.REP_Paterno + u' ' + rep.REP_Materno);
}
