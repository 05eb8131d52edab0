#include "admin/console/VentanaConsola.h"

#include "admin/console/ContribuyentesAbiertos.h"
#include "admin/RolesUsuarios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/ListUsuario.h"
#include "admin/Region.h"
#include "admin/TipoContribuyente.h"
#include "admin/console/Consola.h"
#include "admin/forms/frmUsuario.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

namespace admin::console {

namespace ventanadetalle {

void advertir(const QString& mensaje) { platform::MsgBox(mensaje, platform::vbExclamation, kTitulo); }
// What a save stored, said once it has been read back.
void confirmar(const QString& mensaje) { platform::MsgBox(mensaje, platform::vbInformation, kTitulo); }

QListWidgetItem* itemDe(QListWidget* lista, qint64 id) {
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toLongLong() == id) return lista->item(i);
    return nullptr;
}

// A list of choices takes the width of the fields' column, not of its longest item (an activity's
// description runs to a hundred letters and would widen the window past a small screen).
// The choice that shows cut in that width is read whole in the box's tooltip.
void anchoDeColumna(QComboBox& c) {
    c.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.setMinimumContentsLength(24);
    QObject::connect(&c, &QComboBox::currentTextChanged, &c,
                     [&c](const QString& texto) { c.setToolTip(texto); });
    c.setToolTip(c.currentText());
}

// Its items open whole all the same: the open list is as wide as the longest.
void listaEntera(QComboBox& c) {
    QAbstractItemView* vista = c.view();
    vista->setMinimumWidth(vista->sizeHintForColumn(0) + 2 * vista->frameWidth() +
                           c.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista));
}

// A tab's fields in a scrolling area: the window can be smaller than its fields (a laptop's screen, a
// panel taking some of it) and Tab scrolls the field it reaches into view. Asked for its size, the area
// asks for its fields' whole, so a window on a screen large enough opens with every field in view.
class PaginaDesplazable final : public QScrollArea {
public:
    PaginaDesplazable(QWidget* pagina, QWidget* padre) : QScrollArea(padre) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(pagina);
        // The fields lie on the tab's own ground, beside the list and above the buttons, not on a panel.
        pagina->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        // The area itself is no stop of Tab: reached from the tab's name it would show no focus and
        // the arrows would scroll the page rather than walk the list of its first field.
        setFocusPolicy(Qt::NoFocus);
        pagina->installEventFilter(this);
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                         [this](int) { enFilasEnteras(anterior_); });
        // Whatever brings a field the focus (Tab from any control of the page, a list's own keys), the
        // field comes into view, after the key's own handling, which scrolls by its own reckoning.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
            if (!ahora || !widget()->isAncestorOf(ahora)) return;
            QTimer::singleShot(0, this, [this, campo = QPointer<QWidget>(ahora)] {
                if (!campo || !campo->hasFocus()) return;
                // The whole field, a list too (which would show only its current row).
                const QRect r(campo->mapTo(widget(), QPoint(0, 0)), campo->size());
                ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 6, r.height() / 2 + 6);
            });
        });
    }
    // With room for the vertical bar beside the page, should the window be too short for it.
    QSize sizeHint() const override {
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return widget()->sizeHint() + QSize(2 * frameWidth() + barra, 2 * frameWidth());
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        enFilasEnteras(verticalScrollBar()->value());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Once the page's layout has taken its new size, not while it takes it.
        if (o == widget() && e->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { enFilasEnteras(verticalScrollBar()->value()); });
        return QScrollArea::eventFilter(o, e);
    }

private:
    // Whether the line y of the page runs between its rows, across no field or caption.
    bool entreFilas(int y) const {
        for (const QWidget* c : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(widget()) && c->y() < y && y < c->y() + c->height()) return false;
        return true;
    }

    // The view shows whole rows only: its top stops between two rows (moved on, the way the page
    // scrolled, past a row it would cut) and its foot too, the room left below the last whole row
    // kept empty. A view cutting the last row it shows in half, the field on a line under it, had the
    // user read the half as the whole.
    void enFilasEnteras(int antes) {
        if (alineando_ || !widget()) return;
        alineando_ = true;
        QScrollBar* barra = verticalScrollBar();
        const int paso = barra->value() >= antes ? 1 : -1;
        const int alto = widget()->height();
        int arriba = barra->value();
        while (arriba > 0 && arriba < alto && !entreFilas(arriba)) arriba += paso;
        const int vista = viewport()->height() + margenPie_;
        // Past the page's end the view keeps only what is left of it, so that its top can stay put.
        int pie = std::min(arriba + vista, alto);
        while (pie > arriba && !entreFilas(pie)) --pie;
        const int margen = pie > arriba && (arriba > 0 || pie < alto) ? arriba + vista - pie : 0;
        if (margen != margenPie_) {
            margenPie_ = margen;
            setViewportMargins(0, 0, 0, margen);
            // The range follows the view's new height at once, so the top can go where it must.
            QEvent ajuste(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &ajuste);
        }
        barra->setValue(arriba);
        anterior_ = barra->value();
        alineando_ = false;
    }

    int margenPie_ = 0;  // the room below the view, under its last whole row
    int anterior_ = 0;   // the top as last aligned, to tell which way the page scrolls
    bool alineando_ = false;
};

// Made right after the page's list and before its fields: Tab goes from the list to the fields and on
// to the buttons.
PaginaDesplazable* areaDeCampos(QWidget* pagina) {
    auto* area = new PaginaDesplazable(new QWidget, pagina);
    // As tall as its fields and no taller (the buttons follow them), shorter when the window is.
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return area;
}

// Only the fields scroll: the list and the buttons stay whole in view on a short screen, where a page
// scrolling as one cut the buttons below and the list's first row above.
void armarPagina(QWidget* pagina, QListWidget* lista, PaginaDesplazable* area, QFormLayout* form,
                 QHBoxLayout* botones) {
    form->setContentsMargins(0, 0, 0, 0);
    area->widget()->setLayout(form);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(area);
    derecha->addLayout(botones);
    derecha->addStretch();
    auto* layout = new QHBoxLayout(pagina);
    layout->addWidget(lista, 1);
    layout->addLayout(derecha, 2);
}

// The field a refused save names, given the focus before the message (which gives it back) with its
// text selected, so the correction is typed where it goes rather than on the button that saved.
void alCampo(QWidget* campo) {
    if (!campo) return;
    campo->setFocus(Qt::OtherFocusReason);
    if (auto* linea = qobject_cast<QLineEdit*>(campo)) linea->selectAll();
}

QWidget* campoNombrado(const QString& mensaje,
                       std::initializer_list<std::pair<const char*, QWidget*>> campos) {
    for (const auto& [inicio, campo] : campos)
        if (mensaje.startsWith(QString::fromUtf8(inicio))) return campo;
    return nullptr;
}

}  // namespace ventanadetalle

using namespace ventanadetalle;

VentanaConsola::VentanaConsola(qint64 idUsuario, qint64 idContribuyente, QWidget* parent, qint64 idAdministrador)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("%1 - Año tributario %2").arg(kTitulo).arg(gAnioTributario));
    idConsola_ = idAdministrador > 0 ? idAdministrador : idUsuario > 0 ? idUsuario : admin::console::idAdministrador();
    tabs = new QTabWidget(this);
    tabs->addTab(crearPestanaUsuarios(), QStringLiteral("Usuarios"));
    tabs->addTab(crearPestanaContribuyentes(), QStringLiteral("Contribuyentes"));
    tabs->addTab(crearPestanaAbiertos(), QStringLiteral("Abiertos"));
    // Read when shown: a question to the server the other tabs do not need.
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (tabs->widget(i) == listaAbiertos->parentWidget()) cargarAbiertos();
    });
    estadoAnio = new QLabel(this);
    botonPrepararAnio = new QPushButton(QStringLiteral("Marcar año %1 preparado").arg(gAnioTributario), this);
    auto* anio = new QHBoxLayout;
    anio->addWidget(estadoAnio, 1);
    anio->addWidget(botonPrepararAnio);
    QObject::connect(botonPrepararAnio, &QPushButton::clicked, this, [this] { prepararAnio(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(anio);
    mostrarEstadoAnio();

    cargarUsuarios();
    cargarContribuyentes();
    mostrarUsuario(idUsuario);
    mostrarContribuyente(idContribuyente);
    if (idContribuyente > 0) tabs->setCurrentIndex(1);
    // Enter on a button reached by Tab presses it, as Space does: a window, not a dialog, has no
    // default button that would take Enter otherwise.
    for (QPushButton* boton : findChildren<QPushButton*>()) boton->setAutoDefault(true);
}

QWidget* VentanaConsola::crearPestanaUsuarios() {
    auto* pagina = new QWidget;
    listaUsuarios = new QListWidget(pagina);
    PaginaDesplazable* area = areaDeCampos(pagina);
    login = new QLineEdit(pagina);
    clave = new QLineEdit(pagina);
    clave->setEchoMode(QLineEdit::Password);
    nombreUsuario = new QLineEdit(pagina);
    paternoUsuario = new QLineEdit(pagina);
    maternoUsuario = new QLineEdit(pagina);
    activo = new QCheckBox(QStringLiteral("Activo"), pagina);
    derechoProducto = new QCheckBox(
        QStringLiteral("Puede usar %1 %2").arg(QStringLiteral("QN-Formulario 22")).arg(gAnioTributario),
        pagina);
    nuevoUsuario = new QPushButton(QStringLiteral("Nuevo"), pagina);
    botonGuardarUsuario = new QPushButton(QStringLiteral("Guardar"), pagina);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login"), login);
    form->addRow(QStringLiteral("Clave"), clave);
    form->addRow(QStringLiteral("Nombre"), nombreUsuario);
    form->addRow(QStringLiteral("Apellido paterno"), paternoUsuario);
    form->addRow(QStringLiteral("Apellido materno"), maternoUsuario);
    form->addRow(QString(), activo);
    form->addRow(QString(), derechoProducto);
    auto* botones = new QHBoxLayout;
    botones->addWidget(nuevoUsuario);
    botones->addWidget(botonGuardarUsuario);
    botones->addStretch();
    armarPagina(pagina, listaUsuarios, area, form, botones);

    QObject::connect(listaUsuarios, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        mostrarUsuario(item->data(Qt::UserRole).toLongLong());
    });
    // By keys: the arrows choose a row, Enter shows it (moving along the list leaves what is being
    // typed in the fields as it is).
    QObject::connect(listaUsuarios, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        mostrarUsuario(item->data(Qt::UserRole).toLongLong());
    });
    // A new record is typed from its first field: the focus left on "Nuevo" would drop what is typed.
    QObject::connect(nuevoUsuario, &QPushButton::clicked, this, [this] {
        mostrarUsuario(0);
        alCampo(login);
    });
    QObject::connect(botonGuardarUsuario, &QPushButton::clicked, this, [this] { guardarUsuario(); });
    return pagina;
}

QWidget* VentanaConsola::crearPestanaContribuyentes() {
    auto* pagina = new QWidget;
    listaContribuyentes = new QListWidget(pagina);
    // One line of one font per taxpayer: the list lays out the rows on screen, not every row of an
    // office's thousands.
    listaContribuyentes->setUniformItemSizes(true);
    // A row, a RUT and a short name of up to 25 capitals, shows whole beside the taxpayer's fields,
    // with room for the list's frame, its item margins and its scroll bar.
    listaContribuyentes->setMinimumWidth(
        listaContribuyentes->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999-9 ") +
                                                             QString(25, u'N')) +
        2 * listaContribuyentes->frameWidth() + 12 +
        listaContribuyentes->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listaContribuyentes));
    PaginaDesplazable* area = areaDeCampos(pagina);
    rut = new QLineEdit(pagina);
    nombres = new QLineEdit(pagina);
    paterno = new QLineEdit(pagina);
    materno = new QLineEdit(pagina);
    nombreCorto = new QLineEdit(pagina);
    nombreCorto->setMaxLength(kLargoNombreCorto);
    calle = new QLineEdit(pagina);
    numero = new QLineEdit(pagina);
    depto = new QLineEdit(pagina);
    villa = new QLineEdit(pagina);
    ciudad = new QLineEdit(pagina);
    region = new QComboBox(pagina);
    comuna = new QComboBox(pagina);
    tipo = new QComboBox(pagina);
    regimen = new QComboBox(pagina);
    actividad = new QComboBox(pagina);
    giro = new QLineEdit(pagina);
    usuariosAsignados = new QListWidget(pagina);
    emisorCertificados = new QCheckBox(
        QStringLiteral("Emite certificados %1 (traspaso desde Certificados)").arg(gAnioTributario), pagina);
    rutRepresentante = new QLineEdit(pagina);
    nombreRepresentante = new QLineEdit(pagina);
    paternoRepresentante = new QLineEdit(pagina);
    maternoRepresentante = new QLineEdit(pagina);
    nuevoContribuyente = new QPushButton(QStringLiteral("Nuevo"), pagina);
    botonGuardarContribuyente = new QPushButton(QStringLiteral("Guardar"), pagina);
    botonEliminarContribuyente = new QPushButton(QStringLiteral("Eliminar"), pagina);

    region->addItem(QString(), 0);
    ListRegion regiones;
    regiones.Regiones();
    for (const Region& r : regiones) region->addItem(r.REG_NOMBRE, r.ID_REGION);
    tipo->addItem(QString(), 0);
    ListTipoContrib tipos;
    tipos.TiposContrib(gAnioTributario);
    for (const TipoContribuyente& t : tipos) tipo->addItem(t.TC_DESCRIPCION, t.ID_TIPOCONTRIB);
    const QStringList regimenes = nombresRegimenes();
    for (int codigo = 0; codigo < regimenes.size(); ++codigo) regimen->addItem(regimenes[codigo], codigo);
    actividad->addItem(QString(), 0);
    ListActividad actividades;
    actividades.ActividadesAnio(gAnioTributario);
    for (const auto& a : actividades)
        actividad->addItem(QStringLiteral("%1 - %2").arg(a.ACT_CODIGO.trimmed(), a.ACT_DESCRIPCION.trimmed()),
                           a.ID_ACTIV);
    for (QComboBox* c : {region, comuna, tipo, regimen, actividad}) {
        anchoDeColumna(*c);
        listaEntera(*c);
    }
    llenarComunas(0);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("RUT"), rut);
    form->addRow(QStringLiteral("Nombres"), nombres);
    form->addRow(QStringLiteral("Apellido paterno / razón social"), paterno);
    form->addRow(QStringLiteral("Apellido materno"), materno);
    form->addRow(QStringLiteral("Nombre corto"), nombreCorto);
    form->addRow(QStringLiteral("Calle"), calle);
    form->addRow(QStringLiteral("Número"), numero);
    form->addRow(QStringLiteral("Depto. / oficina"), depto);
    form->addRow(QStringLiteral("Villa / población"), villa);
    form->addRow(QStringLiteral("Ciudad"), ciudad);
    form->addRow(QStringLiteral("Región"), region);
    form->addRow(QStringLiteral("Comuna"), comuna);
    form->addRow(QStringLiteral("Tipo de contribuyente"), tipo);
    form->addRow(QStringLiteral("Régimen %1").arg(gAnioTributario), regimen);
    form->addRow(QStringLiteral("Actividad económica %1").arg(gAnioTributario), actividad);
    form->addRow(QStringLiteral("Giro"), giro);
    form->addRow(QStringLiteral("Usuarios asignados"), usuariosAsignados);
    form->addRow(QString(), emisorCertificados);
    // Two rows, so that the tab still fits a screen 768 pixels high.
    const struct {
        QLineEdit* campo;
        const char* texto;
    } representante[] = {{rutRepresentante, "RUT"},
                         {nombreRepresentante, "Nombres"},
                         {paternoRepresentante, "Apellido paterno"},
                         {maternoRepresentante, "Apellido materno"}};
    for (const auto& r : representante) {
        r.campo->setPlaceholderText(QString::fromUtf8(r.texto));
        r.campo->setAccessibleName(
            QStringLiteral("%1 del representante legal").arg(QString::fromUtf8(r.texto)));
    }
    rutRepresentante->setMaximumWidth(rutRepresentante->fontMetrics().horizontalAdvance(u'0') * 16);
    auto* filaRut = new QHBoxLayout;
    filaRut->addWidget(rutRepresentante);
    filaRut->addWidget(nombreRepresentante, 1);
    auto* filaApellidos = new QHBoxLayout;
    filaApellidos->addWidget(paternoRepresentante);
    filaApellidos->addWidget(maternoRepresentante);
    form->addRow(QStringLiteral("Representante legal"), filaRut);
    form->addRow(QStringLiteral("Apellidos representante"), filaApellidos);
    auto* botones = new QHBoxLayout;
    botones->addWidget(nuevoContribuyente);
    botones->addWidget(botonGuardarContribuyente);
    botones->addWidget(botonEliminarContribuyente);
    botones->addStretch();
    armarPagina(pagina, listaContribuyentes, area, form, botones);

    QObject::connect(listaContribuyentes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        mostrarContribuyente(item->data(Qt::UserRole).toLongLong());
    });
    QObject::connect(listaContribuyentes, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        mostrarContribuyente(item->data(Qt::UserRole).toLongLong());
    });
    QObject::connect(region, &QComboBox::currentIndexChanged, this,
                     [this](int) { llenarComunas(region->currentData().toLongLong()); });
    QObject::connect(nuevoContribuyente, &QPushButton::clicked, this, [this] {
        mostrarContribuyente(0);
        alCampo(rut);
    });
    QObject::connect(botonGuardarContribuyente, &QPushButton::clicked, this,
                     [this] { guardarContribuyente(); });
    QObject::connect(botonEliminarContribuyente, &QPushButton::clicked, this,
                     [this] { eliminarContribuyente(); });
    return pagina;
}

void VentanaConsola::ajustarAPantalla(const QRect& zona) {
    // The frame and title bar a window manager adds.
    const QSize marco(16, 48);
    resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(zona.size() - marco));
    move(zona.topLeft() + QPoint(std::max(0, (zona.width() - marco.width() - width()) / 2),
                                 std::max(0, (zona.height() - marco.height() - height()) / 2)));
}

void VentanaConsola::llenarComunas(qint64 idRegion) {
    const qint64 anterior = comuna->currentData().toLongLong();
    comuna->clear();
    comuna->addItem(QString(), 0);
    if (idRegion < 1) return;
    ListComuna comunas;
    comunas.ComunasAnio(gAnioTributario, idRegion);
    for (const Comuna& c : comunas) comuna->addItem(c.COM_NOMBRE, c.ID_COMUNA);
    listaEntera(*comuna);
    seleccionar(comuna, anterior);
}

void VentanaConsola::llenarUsuariosAsignados(const QList<qint64>& marcados) {
    usuariosAsignados->clear();
    ListUsuario usuarios;
    usuarios.Usuarios();
    for (const Usuario& u : usuarios) {
        auto* item = new QListWidgetItem(u.USR_LOGIN, usuariosAsignados);
        item->setData(Qt::UserRole, u.Id_Usuario);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(u.Id_Usuario) ? Qt::Checked : Qt::Unchecked);
    }
}

void VentanaConsola::seleccionar(QComboBox* combo, qint64 id) {
    const int i = combo->findData(id);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

void VentanaConsola::cargarUsuarios() {
    listaUsuarios->clear();
    ListUsuario usuarios;
    usuarios.Usuarios();
    for (const Usuario& u : usuarios) {
        auto* item = new QListWidgetItem(
            u.USR_ESTADO == 1 ? u.USR_LOGIN : QStringLiteral("%1 (inactivo)").arg(u.USR_LOGIN),
            listaUsuarios);
        item->setData(Qt::UserRole, u.Id_Usuario);
    }
    if (QListWidgetItem* item = itemDe(listaUsuarios, idUsuario_)) listaUsuarios->setCurrentItem(item);
}

void VentanaConsola::cargarContribuyentes() {
    listaContribuyentes->clear();
    filas_.clear();
    const QList<FilaLista> filas = filasContribuyentes();
    QStringList textos;
    textos.reserve(filas.size());
    for (const FilaLista& f : filas) textos << f.texto;
    // The rows go in at once: the list hears of them once, not once per row.
    listaContribuyentes->addItems(textos);
    // The id is not shown: the list, which has the new rows still to lay out, needs no word of it.
    const QSignalBlocker mudo(listaContribuyentes->model());
    for (int i = 0; i < filas.size(); ++i) {
        QListWidgetItem* item = listaContribuyentes->item(i);
        item->setData(Qt::UserRole, filas[i].id);
        filas_.insert(filas[i].id, item);
    }
    if (QListWidgetItem* item = filas_.value(idContribuyente_)) listaContribuyentes->setCurrentItem(item);
}

void VentanaConsola::actualizarContribuyente(qint64 id) {
    if (id < 1) return;
    if (QListWidgetItem* viejo = filas_.take(id))
        delete listaContribuyentes->takeItem(listaContribuyentes->row(viejo));
    FilaLista fila;
    int posicion = 0;
    if (!filaContribuyente(id, fila, posicion)) return;
    auto* item = new QListWidgetItem(fila.texto);
    item->setData(Qt::UserRole, id);
    // Rows another desk added since the list was read are not in it: the place is kept within the list.
    listaContribuyentes->insertItem(std::min(posicion, listaContribuyentes->count()), item);
    filas_.insert(id, item);
}

void VentanaConsola::mostrarUsuario(qint64 id) {
    DatosUsuario d;
    if (id < 1 || !cargarUsuario(id, d)) {
        id = 0;
        d = DatosUsuario();
    }
    idUsuario_ = id;
    usuarioLeido_ = d;
    login->setText(d.login);
    // The password is kept only as its hash: nothing to show; left empty, a save keeps it.
    clave->clear();
    clave->setPlaceholderText(id > 0 ? QStringLiteral("(sin cambios)") : QString());
    nombreUsuario->setText(d.nombre);
    paternoUsuario->setText(d.paterno);
    maternoUsuario->setText(d.materno);
    activo->setChecked(d.activo);
    derechoProducto->setChecked(d.derechoProducto);
    if (QListWidgetItem* item = itemDe(listaUsuarios, id))
        listaUsuarios->setCurrentItem(item);
    else
        listaUsuarios->clearSelection();
}

void VentanaConsola::mostrarContribuyente(qint64 id) {
    DatosContribuyente d;
    if (id < 1 || !cargarContribuyente(id, d)) {
        id = 0;
        d = DatosContribuyente();
        // A new taxpayer goes to the user working in the console.
        if (idConsola_ > 0) d.usuarios << idConsola_;
    }
    idContribuyente_ = id;
    contribuyenteLeido_ = d;
    rut->setText(d.rut);
    nombres->setText(d.nombre);
    paterno->setText(d.paterno);
    materno->setText(d.materno);
    nombreCorto->setText(d.nomCorto);
    calle->setText(d.calle);
    numero->setText(d.numero);
    depto->setText(d.depto);
    villa->setText(d.villa);
    ciudad->setText(d.ciudad);
    seleccionar(region, d.idRegion);
    llenarComunas(d.idRegion);
    seleccionar(comuna, d.idComuna);
    seleccionar(tipo, d.idTipo);
    seleccionar(regimen, d.regimen);
    seleccionar(actividad, d.idActividad);
    giro->setText(d.giro);
    llenarUsuariosAsignados(d.usuarios);
    emisorCertificados->setChecked(emiteCertificados(id));
    representante_ = DatosRepresentante();
    if (id > 0) cargarRepresentante(id, representante_);
    rutRepresentante->setText(representante_.rut);
    nombreRepresentante->setText(representante_.nombre);
    paternoRepresentante->setText(representante_.paterno);
    maternoRepresentante->setText(representante_.materno);
    botonEliminarContribuyente->setEnabled(id > 0);
    if (QListWidgetItem* item = filas_.value(id))
        listaContribuyentes->setCurrentItem(item);
    else
        listaContribuyentes->clearSelection();
}

bool VentanaConsola::guardarUsuario() {
    DatosUsuario d;
    d.login = login->text();
    d.clave = clave->text();
    d.nombre = nombreUsuario->text();
    d.paterno = paternoUsuario->text();
    d.materno = maternoUsuario->text();
    d.activo = activo->isChecked();
    d.derechoProducto = derechoProducto->isChecked();
    const Resultado r =
        admin::console::guardarUsuario(idUsuario_, d, idConsola_, idUsuario_ > 0 ? &usuarioLeido_ : nullptr);
    if (!r.ok) {
        alCampo(campoNombrado(r.mensaje, {{"Ingrese el login", login},
                                          {"Ya existe un usuario con el login", login},
                                          {"El login", login},
                                          {"Ingrese la clave", clave},
                                          {"La clave", clave}}));
        advertir(r.mensaje);
        return false;
    }
    idUsuario_ = r.id;
    // On a server the user's own role follows the account (its name, state, password and rights).
    if (QString causa; !admin::roles::asegurarRolUsuario(r.id, d.clave, &causa))
        advertir(QStringLiteral("No se pudo poner al día el rol del servidor del usuario %1: %2").arg(d.login, causa));
    cargarUsuarios();
    mostrarUsuario(r.id);
    // The assignment list of the taxpayer on screen names every user.
    QList<qint64> marcados;
    for (int i = 0; i < usuariosAsignados->count(); ++i)
        if (usuariosAsignados->item(i)->checkState() == Qt::Checked)
            marcados << usuariosAsignados->item(i)->data(Qt::UserRole).toLongLong();
    llenarUsuariosAsignados(marcados);
    confirmar(textoUsuarioGuardado(d.login, r.id));
    return true;
}

bool VentanaConsola::guardarContribuyente() {
    DatosContribuyente d;
    d.rut = rut->text();
    d.nombre = nombres->text();
    d.paterno = paterno->text();
    d.materno = materno->text();
    d.nomCorto = nombreCorto->text();
    d.calle = calle->text();
    d.numero = numero->text();
    d.depto = depto->text();
    d.villa = villa->text();
    d.ciudad = ciudad->text();
    d.idRegion = region->currentData().toLongLong();
    d.idComuna = comuna->currentData().toLongLong();
    d.idTipo = tipo->currentData().toLongLong();
    d.regimen = regimen->currentData().toLongLong();
    d.idActividad = actividad->currentData().toLongLong();
    d.giro = giro->text();
    for (int i = 0; i < usuariosAsignados->count(); ++i)
        if (usuariosAsignados->item(i)->checkState() == Qt::Checked)
            d.usuarios << usuariosAsignados->item(i)->data(Qt::UserRole).toLongLong();
    const bool emisor = emisorCertificados->isChecked();
    // A name field with no letter or digit (blanks, invisible marks, a symbol drawn blank) is an empty one: all of them so, with no RUT,
    // remove the representative; a RUT with no name is refused for the missing name.
    auto nombre = [](const QLineEdit* campo) {
        return tieneLetraODigito(campo->text()) ? campo->text().trimmed() : QString();
    };
    DatosRepresentante rep;
    rep.rut = rutRepresentante->text().trimmed();
    rep.nombre = nombre(nombreRepresentante);
    rep.paterno = nombre(paternoRepresentante);
    rep.materno = nombre(maternoRepresentante);
    const bool sinRepresentante =
        rep.rut.isEmpty() && rep.nombre.isEmpty() && rep.paterno.isEmpty() && rep.materno.isEmpty();
    const bool representanteCambia =
        rutAlmacenado(rep.rut) != rutAlmacenado(representante_.rut) || rep.nombre != representante_.nombre ||
        rep.paterno != representante_.paterno || rep.materno != representante_.materno ||
        (rep.rut.isEmpty() != representante_.rut.isEmpty());
    const Resultado r = admin::console::guardarContribuyente(
        idContribuyente_, d, idConsola_, false, idContribuyente_ > 0 ? &contribuyenteLeido_ : nullptr);
    if (!r.ok) {
        if (r.mensaje == kRutInvalido) platform::Beep();
        alCampo(campoNombrado(r.mensaje, {{"El RUT", rut},
                                          {"Ya existe un contribuyente con el RUT", rut},
                                          {"Ingrese el nombre", nombres},
                                          {"Seleccione la región", region},
                                          {"Seleccione la comuna", comuna},
                                          {"La comuna", comuna},
                                          {"Seleccione el tipo", tipo},
                                          {"La actividad", actividad}}));
        advertir(r.mensaje);
        return false;
    }
    QString mensaje = textoContribuyenteGuardado(d.rut, r.id) +
                      (r.mensaje.isEmpty() ? QString() : QStringLiteral("\n") + r.mensaje);
    // On a server the users' roles reach the taxpayers assigned to them, and no other.
    if (QString causa; !admin::roles::asegurarAsignaciones(&causa))
        mensaje += QStringLiteral("\nNo se pudieron poner al día los permisos del servidor: ") + causa;
    // The issuer's link is its own save, made once the taxpayer is stored and only when it changes.
    Resultado vinculo{true, r.id, QString()};
    if (emisor != emiteCertificados(r.id)) vinculo = vincularCertificados(d.rut, emisor);
    // So is the representative's, when its fields changed; all of them emptied removes it.
    Resultado representante{true, r.id, QString()};
    if (representanteCambia) {
        // Checked against the representative shown, when one was read for a stored taxpayer.
        const DatosRepresentante* leido = idContribuyente_ > 0 ? &representante_ : nullptr;
        representante =
            sinRepresentante ? quitarRepresentante(d.rut, leido) : guardarRepresentante(d.rut, rep, leido);
    }
    const qint64 anterior = idContribuyente_;
    idContribuyente_ = r.id;
    if (anterior != r.id) actualizarContribuyente(anterior);
    actualizarContribuyente(r.id);
    mostrarContribuyente(r.id);
    for (const Resultado* parte : {&vinculo, &representante})
        if (!parte->mensaje.isEmpty()) mensaje += QStringLiteral("\n") + parte->mensaje;
    if (!representante.ok) {
        // What was typed stays on screen to be corrected.
        rutRepresentante->setText(rep.rut);
        nombreRepresentante->setText(rep.nombre);
        paternoRepresentante->setText(rep.paterno);
        maternoRepresentante->setText(rep.materno);
    }
    if (!vinculo.ok || !representante.ok) {
        if (representante.mensaje == kRutInvalido) platform::Beep();
        advertir(mensaje);
        return false;
    }
    confirmar(mensaje);
    return true;
}

QWidget* VentanaConsola::crearPestanaAbiertos() {
    auto* pagina = new QWidget;
    listaAbiertos = new QListWidget(pagina);
    botonActualizarAbiertos = new QPushButton(QStringLiteral("Actualizar"), pagina);
    botonLiberar = new QPushButton(QStringLiteral("Liberar"), pagina);
    botonLiberar->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(botonActualizarAbiertos);
    botones->addWidget(botonLiberar);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(QStringLiteral("Contribuyentes abiertos en los puestos (RUT, nombre, usuario, puesto, desde):"), pagina));
    layout->addWidget(listaAbiertos, 1);
    layout->addLayout(botones);
    QObject::connect(botonActualizarAbiertos, &QPushButton::clicked, this, [this] { cargarAbiertos(); });
    QObject::connect(botonLiberar, &QPushButton::clicked, this, [this] { liberarAbierto(); });
    QObject::connect(listaAbiertos, &QListWidget::currentRowChanged, this,
                     [this](int fila) { botonLiberar->setEnabled(fila >= 0); });
    return pagina;
}

void VentanaConsola::cargarAbiertos() {
    listaAbiertos->clear();
    QList<Tenencia> lista;
    QString error;
    if (!tenencias(&lista, &error)) {
        advertir(QStringLiteral("No se pudo saber qué contribuyentes están abiertos: %1").arg(error));
        return;
    }
    for (const Tenencia& t : lista) {
        const QString texto = QStringLiteral("%1 %2 — usuario '%3', puesto %4, desde %5")
                                  .arg(t.rut.isEmpty() ? t.carpeta : t.rut, t.nombre, t.usuario,
                                       t.puesto.isEmpty() ? QStringLiteral("?") : t.puesto,
                                       t.desde.isValid() ? t.desde.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QStringLiteral("?"));
        auto* item = new QListWidgetItem(texto, listaAbiertos);
        item->setData(Qt::UserRole, t.carpeta);
    }
    botonLiberar->setEnabled(listaAbiertos->currentRow() >= 0);
}

bool VentanaConsola::liberarAbierto() {
    const QListWidgetItem* item = listaAbiertos->currentItem();
    if (!item) return false;
    if (platform::MsgBox(QStringLiteral("¿Liberar el contribuyente %1? Hágalo solo si ese puesto ya no está: lo que "
                                        "no haya guardado se pierde.")
                             .arg(item->text()),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, kTitulo) != platform::vbYes)
        return false;
    const Liberacion l = liberarTenencia(item->data(Qt::UserRole).toString());
    cargarAbiertos();
    if (!l.ok) {
        advertir(l.mensaje);
        return false;
    }
    confirmar(l.mensaje);
    return true;
}

bool VentanaConsola::eliminarContribuyente() {
    const qint64 id = idContribuyente_;
    if (id < 1) return false;
    // Named as stored (its row of the list), not as it may have been edited on screen since.
    const QListWidgetItem* fila = filas_.value(id);
    const QString nombre = fila ? fila->text() : rut->text();
    if (platform::MsgBox(QStringLiteral("¿Eliminar el contribuyente %1?").arg(nombre),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         kTitulo) != platform::vbYes)
        return false;
    const Resultado r = admin::console::eliminarContribuyente(id);
    if (!r.ok) {
        advertir(r.mensaje);
        return false;
    }
    actualizarContribuyente(id);
    mostrarContribuyente(0);
    // "Eliminar" is disabled with no taxpayer shown, which would send the focus on to the tabs'
    // bar: it goes to the list, where the next one is chosen, or to the RUT of a new one once the list
    // is empty, before the message, which gives the focus back to it.
    (listaContribuyentes->count() > 0 ? static_cast<QWidget*>(listaContribuyentes) : rut)
        ->setFocus(Qt::OtherFocusReason);
    confirmar(r.mensaje);
    return true;
}

void VentanaConsola::mostrarEstadoAnio() {
    const bool preparado = anioPreparado();
    estadoAnio->setText(preparado ? QStringLiteral("Año tributario %1: preparado.").arg(gAnioTributario)
                                  : QStringLiteral("Año tributario %1: falta verificar la asignación de Tipo "
                                                   "Régimen y Actividades y marcarlo preparado.")
                                        .arg(gAnioTributario));
    botonPrepararAnio->setEnabled(!preparado);
}

bool VentanaConsola::prepararAnio() {
    const Resultado r = marcarAnioPreparado();
    if (!r.ok) advertir(r.mensaje);
    mostrarEstadoAnio();
    // The button, disabled once the year is prepared, hands its focus to the list of the tab on screen
    // rather than on to the tabs' bar.
    if (!botonPrepararAnio->isEnabled())
        (tabs->currentIndex() == 1 ? listaContribuyentes : listaUsuarios)->setFocus(Qt::OtherFocusReason);
    return r.ok;
}

qint64 ingresarAdministrador(qint64* sesion) {
    // Typed already for the server (admin/RolesUsuarios.h): the same login and password, not asked again.
    if (QString login, clave; admin::roles::ingresoTecleado(&login, &clave)) {
        Usuario usuario;
        if (usuario.LoginAdministrador(login, clave)) {
            if (sesion) *sesion = usuario.Id_Sesion_Asignado;
            return usuario.Id_Usuario;
        }
        platform::MsgBox(QStringLiteral("Su usuario y clave NO son válidos, está inactivo o no es administrador."),
                         platform::vbInformation);
        return 0;
    }
    frmUsuario dialogo(nullptr, frmUsuario::Acceso::Administrador);
    dialogo.Show(platform::forms::vbModal);
    if (sesion) *sesion = dialogo.SesionIngresada();
    return dialogo.IdIngresado();
}

}  // namespace admin::console
