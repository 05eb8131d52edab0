#pragma once
// The window of the administration console stand-in: a tab of users and a tab of taxpayers, each a
// list beside the fields of the selected row, with "Nuevo" to start a new row and "Guardar" to store
// it (and, for a taxpayer, "Eliminar" to delete it) through the console's operations (Consola.h). Refusals (a
// RUT the RUT rules reject, a login in use...) show their message in a warning box; a save says what it
// stored. Below the tabs, the state of the tax year and the button that marks it prepared once regimes and
// activities are checked. A taxpayer may be marked an issuer of certificates of the tax year, which "Guardar"
// links, and given its legal representative, which "Guardar" stores when it changed. Widgets are public so
// that tests drive them.
#include <QHash>
#include <QRect>
#include <QWidget>
#include <QtGlobal>

#include "admin/console/Consola.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace admin::console {

// The window's door, as the program's: its login dialog (frmUsuario) for an active administrator, three
// attempts. The administrator's id; 0 when cancelled, after three rejected attempts or when there is no
// active administrator. *sesion: the user session it opened.
qint64 ingresarAdministrador(qint64* sesion = nullptr);

class VentanaConsola : public QWidget {
public:
    // Opened on the user and the taxpayer the program names (0: none). The administrator who came in
    // (ingresarAdministrador) makes the assignments; without one, the user named, else the first active
    // administrator.
    VentanaConsola(qint64 idUsuario, qint64 idContribuyente, QWidget* parent = nullptr, qint64 idAdministrador = 0);
    // Takes the size its fields ask for, within the screen's area `zona` (its frame counted), and
    // stands in the middle of it; on a smaller screen its tabs' fields scroll, lists and buttons in view.
    void ajustarAPantalla(const QRect& zona);

    // Fill the lists again and show a row (0: empty fields for a new one).
    void cargarUsuarios();
    void cargarContribuyentes();
    // Brings one taxpayer's row of the list up to date with the database: its text and place, or
    // gone when it is no longer listed. A save changes the rows it changed, not the whole list.
    void actualizarContribuyente(qint64 id);
    void mostrarUsuario(qint64 id);
    void mostrarContribuyente(qint64 id);
    // The "Guardar" buttons: true when saved.
    bool guardarUsuario();
    bool guardarContribuyente();
    // The "Eliminar" button: asks first, then marks the taxpayer on screen deleted and takes its row out
    // of the list; true when deleted.
    bool eliminarContribuyente();
    // The button that marks the tax year prepared: true when marked.
    bool prepararAnio();

    qint64 usuarioSeleccionado() const { return idUsuario_; }
    qint64 contribuyenteSeleccionado() const { return idContribuyente_; }

    QTabWidget* tabs = nullptr;
    // Users.
    QListWidget* listaUsuarios = nullptr;
    QLineEdit* login = nullptr;
    QLineEdit* clave = nullptr;
    QLineEdit* nombreUsuario = nullptr;
    QLineEdit* paternoUsuario = nullptr;
    QLineEdit* maternoUsuario = nullptr;
    QCheckBox* activo = nullptr;
    QCheckBox* derechoProducto = nullptr;
    QPushButton* nuevoUsuario = nullptr;
    QPushButton* botonGuardarUsuario = nullptr;
    // Taxpayers.
    QListWidget* listaContribuyentes = nullptr;
    QLineEdit* rut = nullptr;
    QLineEdit* nombres = nullptr;
    QLineEdit* paterno = nullptr;
    QLineEdit* materno = nullptr;
    QLineEdit* nombreCorto = nullptr;
    QLineEdit* calle = nullptr;
    QLineEdit* numero = nullptr;
    QLineEdit* depto = nullptr;
    QLineEdit* villa = nullptr;
    QLineEdit* ciudad = nullptr;
    QComboBox* region = nullptr;
    QComboBox* comuna = nullptr;
    QComboBox* tipo = nullptr;
    QComboBox* regimen = nullptr;
    QComboBox* actividad = nullptr;            // the tax year's catalogue, "code - description"
    QLineEdit* giro = nullptr;                 // the business line
    QListWidget* usuariosAsignados = nullptr;  // checkable, one item per user
    QCheckBox* emisorCertificados = nullptr;   // an issuer the certificates transfer reads
    // The legal representative a company files with; all empty: none.
    QLineEdit* rutRepresentante = nullptr;
    QLineEdit* nombreRepresentante = nullptr;
    QLineEdit* paternoRepresentante = nullptr;
    QLineEdit* maternoRepresentante = nullptr;
    QPushButton* nuevoContribuyente = nullptr;
    QPushButton* botonGuardarContribuyente = nullptr;
    QPushButton* botonEliminarContribuyente = nullptr;  // only with a stored taxpayer on screen
    // The taxpayers open at the desks ("Abiertos"): one row each, who holds it, where and since when.
    QListWidget* listaAbiertos = nullptr;
    QPushButton* botonActualizarAbiertos = nullptr;
    QPushButton* botonLiberar = nullptr;  // frees the hold of the row chosen, after asking
    // Fills the list of holds again.
    void cargarAbiertos();
    // "Liberar": asks first, then frees the chosen row's hold; true when freed.
    bool liberarAbierto();
    // The tax year.
    QLabel* estadoAnio = nullptr;
    QPushButton* botonPrepararAnio = nullptr;

private:
    QWidget* crearPestanaUsuarios();
    QWidget* crearPestanaContribuyentes();
    QWidget* crearPestanaAbiertos();
    void llenarComunas(qint64 idRegion);
    void llenarUsuariosAsignados(const QList<qint64>& marcados);
    void mostrarEstadoAnio();
    static void seleccionar(QComboBox* combo, qint64 id);

    qint64 idConsola_ = 0;              // the user working in the console
    qint64 idUsuario_ = 0;              // the user on screen (0: a new one)
    qint64 idContribuyente_ = 0;        // the taxpayer on screen (0: a new one)
    DatosRepresentante representante_;  // the representative shown, as loaded
    // The user and the taxpayer shown, as loaded: a save writes only what was changed since.
    DatosUsuario usuarioLeido_;
    DatosContribuyente contribuyenteLeido_;
    QHash<qint64, QListWidgetItem*> filas_;  // the taxpayer list's item of each id
};

}  // namespace admin::console
