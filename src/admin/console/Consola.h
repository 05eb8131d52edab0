#pragma once
// The administration console stand-in (QNAdmCtr22EXT): what the family's console does for this
// program, kept to users and taxpayers. It keeps the accounts (login, password, active, the right to
// use this program's product of the tax year) and the taxpayers (RUT, names, address with region and
// commune, type and regime of the tax year, the link to the product and to users) of the
// administration database, through the program's own data classes: it writes exactly the rows the
// login and the taxpayer lists read. The window (VentanaConsola) and the command line (ejecutar) share
// these operations.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QTextStream;

namespace admin::console {

// The title of the console's messages and window.
inline const QString kTitulo = QStringLiteral("Consola de Administración");
// What a RUT with a wrong check digit (or unacceptable characters) gets, as everywhere in the program.
inline const QString kRutInvalido = QStringLiteral("El RUT ingresado es inválido.");

// The outcome of a save: ok, the id of the row, or the message that says why not.
// The characters of a taxpayer's short name that the program's lists and window title show.
constexpr int kLargoNombreCorto = 25;

struct Resultado {
    bool ok = false;
    qint64 id = 0;
    QString mensaje;
};

struct DatosUsuario {
    QString login;
    // A new password. Never loaded (only its hash is kept); empty, a save keeps the account's own.
    QString clave;
    QString nombre;  // given name; a new account without one takes the login
    QString paterno;
    QString materno;
    bool activo = true;
    bool derechoProducto = true;  // may use this program's product of the tax year
};

struct DatosContribuyente {
    QString rut;  // as typed: display form, compact form or number-dash-digit
    QString nombre;
    QString paterno;
    QString materno;
    QString nomCorto;  // empty: the names joined
    QString calle;
    QString numero;
    QString depto;
    QString villa;
    QString ciudad;
    qint64 idRegion = 0;  // ids of the catalogues of the tax year
    qint64 idComuna = 0;
    qint64 idTipo = 0;
    qint64 regimen = 0;      // regime code of the tax year; 0 none
    qint64 idActividad = 0;  // economic activity of the tax year (ADM_ACTIVIDAD id); 0 none
    QString giro;            // the business line (NC_GIRO) the return is filed with
    QList<qint64> usuarios;  // users the taxpayer is assigned to
};

// This program's product of the tax year (code 1); 0 when the database has none.
// Whether a name holds a letter or a digit that is drawn: a name of blanks, invisible marks (a
// zero-width space, a byte-order mark), punctuation or symbols alone (a musical symbol drawn blank, the
// Braille blank) names nobody. The Hangul fillers are letters drawn as nothing.
bool tieneLetraODigito(QStringView texto);

qint64 idProducto();

// The account of a login, compared as the login compares it (0 when none).
qint64 idUsuarioPorLogin(const QString& login);
// The first active administrator (the one the console acts as when nobody is named); 0 when none.
qint64 idAdministrador();
// Inserts (id 0) or updates an account; idAdministrador is recorded as the administering user of a
// new one. The product right is granted or withdrawn as the data say. A new account needs a password;
// an account that exists keeps its own when none is given. A new or changed login holding an invisible
// character (Credenciales.h) is refused, and so is a login another account holds, letter case, width
// and invisible characters aside (the message names that account). The account is read back before
// success is reported: what did not reach the database is a failure.
// With `leido` (the account as the desk read it when the editing began) an update writes only the fields
// that differ from it, and a field another desk changed meanwhile refuses the save, naming the field and
// that value (admin/GuardarCambios.h); a new password is always written.
Resultado guardarUsuario(qint64 id, const DatosUsuario& datos, qint64 idAdministrador,
                         const DatosUsuario* leido = nullptr);
// The account's data as the console shows them; false when there is no such account.
bool cargarUsuario(qint64 id, DatosUsuario& datos);

// The RUT as the taxpayer table holds it (number without leading zeros, a dash, the upper-case check
// digit); "" when the RUT rules refuse it.
QString rutAlmacenado(const QString& rut);
// The live taxpayer of a RUT in any accepted form (0 when none).
qint64 idContribuyentePorRut(const QString& rut);
// Inserts (id 0) or updates a taxpayer, stores its relations of the tax year, links it to the product
// of the tax year and assigns it to the users named. With soloAgregarUsuarios the assignments the
// taxpayer has are kept; otherwise the users not named lose it. Regime 0 or activity 0 removes the
// year's regime or activity row. The taxpayer is read back before success is reported: what did not
// reach the database is a failure (the message names what differs). A short name longer than
// kLargoNombreCorto is stored cut, and the message of a success says what was kept.
// With `leido` (the taxpayer as the desk read it when the editing began) an update writes only the fields
// that differ from it (each user's assignment counting as one), the others keep what the store holds,
// and a field another desk changed meanwhile to another value refuses the save, naming the field and
// that value (admin/GuardarCambios.h); without it every field is written as given.
Resultado guardarContribuyente(qint64 id, const DatosContribuyente& datos, qint64 idAdministrador,
                               bool soloAgregarUsuarios = false, const DatosContribuyente* leido = nullptr);
// Marks the live taxpayer deleted (NC_ESTADO 2): it leaves the lists and the taxpayer dialog, and its rows
// stay stored. Refused while another desk has it open (on a server, that desk's hold on it; the hold is
// taken for the delete) and when the database or the server cannot be asked. Read back before success
// is reported; the message of a success says what was deleted.
Resultado eliminarContribuyente(qint64 id);
// The taxpayer's data of the tax year as the console shows them; false when there is no such taxpayer.
bool cargarContribuyente(qint64 id, DatosContribuyente& datos);

// The certificates product (code 4) of the tax year: the certificates transfer reads the wage, fee and
// sworn-statement certificates of the issuing companies linked to it (ADM_PROD_POR_NCONTRIB, year and
// product), each from its own file RUTS\<first eight digits of its RUT>\CerA2022.mdb. 0 when the
// database has no such product.
constexpr int kCodigoProductoCertificados = 4;
qint64 idProductoCertificados();
// Whether the live taxpayer is an issuer the certificates transfer finds in the tax year.
bool emiteCertificados(qint64 idContrib);
// The issuer's certificates file as the transfer opens it, relative to the installation root
// ("RUTS/07654321/CerA2022.mdb"); "" when the RUT rules refuse the RUT.
QString archivoCertificados(const QString& rut);
// Links (vincular) or unlinks the live taxpayer of a RUT as an issuer of certificates of the tax year.
// A link adds the product's row of the year (code 4) when the database lacks it. One transaction with
// the write lock first; the link is read back as the transfer reads it before success is reported.
// Linking an issuer linked already, or unlinking one that is not, changes nothing and succeeds; the
// message of a success says what was done.
Resultado vincularCertificados(const QString& rut, bool vincular = true);

// Whether a regime code exists in the tax year (0 none, 1 to 7 as the program reads them).
bool esRegimenDelAnio(qint64 codigo);
// The regime codes of the tax year, 0 to 7, each with the name the return's pages give its regime
// ("7 - Sin vínculo con propietarios afectos a IGC o IA (art. 14 G)"): the window's list and --help.
QStringList nombresRegimenes();
// One code's name; "" for a code that is not a regime of the tax year.
QString nombreRegimen(qint64 codigo);

// The legal representative of a taxpayer (a company files with the RUT and names of its
// representative): written through the program's representative records (ADM_REP_LEGAL, its link in
// ADM_REP_CONTRIB and the taxpayer's REPRESENTANTE constants of the tax year's products), and the
// taxpayer's one active link of the tax year in ADM_REP_CONTRIB_LEGAL, which the identification page
// reads.
struct DatosRepresentante {
    QString rut;  // as typed; the display form when loaded
    QString nombre;
    QString paterno;
    QString materno;
};
// The representative the program reads when it opens the taxpayer; false when it has none.
bool cargarRepresentante(qint64 idContrib, DatosRepresentante& datos);
// Makes the representative the only one of the live taxpayer of rutContribuyente: another linked
// before is unlinked (and removed when no taxpayer keeps it); the taxpayer's own record of that RUT
// is reused with the names given (a record shared with another taxpayer is not: the active link
// holds one taxpayer per record, so each taxpayer the person represents has a record of its own). The RUT is
// checked as the filing checks it (check digit; below 50.000.000 and outside 47.000.000 to 47.999.999), a
// given name and the paternal surname are needed. One transaction with the write lock first; read back as the
// program reads it before success is reported; the message of a success says what was stored.
// With `leido` (the representative as the desk read it when the editing began) only the fields that
// differ from it are written, the others keep what the store holds, and a field another desk changed
// meanwhile to another value refuses the save, naming the field and that value (admin/GuardarCambios.h).
Resultado guardarRepresentante(const QString& rutContribuyente, const DatosRepresentante& datos,
                               const DatosRepresentante* leido = nullptr);
// Removes the representative of the live taxpayer of rutContribuyente (a taxpayer without one is
// left as it is, and that succeeds). The same transaction and read-back. With `leido`, a
// representative another desk changed meanwhile is not removed: the refusal names the field.
Resultado quitarRepresentante(const QString& rutContribuyente, const DatosRepresentante* leido = nullptr);

// The taxpayer types of the tax year's catalogue (--tipo), one line each: id|description.
QStringList listaTipos();

// A field of the --list-* output: "\" and "|" get a backslash before them, a newline, a return and
// a tab are written \n, \r and \t, other control characters \uXXXX, so no stored text can
// forge a field or a line.
QString campoLista(const QString& campo);

// For tests: an action run by the saves between the record and its relations (a fault injected
// there must leave nothing written). Empty: nothing.
void alGuardarRegistro(std::function<void()> accion);

// The region of a number ("13" for the Metropolitan region) in the tax year's table; 0 when none.
qint64 idRegionPorNumero(int numero);
// The commune of a name in the tax year; 0 when none.
qint64 idComunaPorNombre(const QString& nombre, qint64* idRegion = nullptr);
// The activity of a code in the tax year's catalogue (ADM_ACTIVIDAD); 0 when none.
qint64 idActividadPorCodigo(const QString& codigo);
// Adds an activity code (six digits) with its description to the tax year's catalogue when the code
// is not there; a code already there is kept as it is (ok, its id, and a message that says so). The
// row is read back before success is reported.
Resultado agregarActividad(const QString& codigo, const QString& glosa);

// What a save confirms, in the window and on the command line alike.
QString textoUsuarioGuardado(const QString& login, qint64 id);
QString textoContribuyenteGuardado(const QString& rut, qint64 id);
QString textoContribuyenteEliminado(const QString& rut, qint64 id);

// The mark with which the console says it has prepared the tax year: the program refuses to start
// until it holds "SI" (section QNACT of Config.ini).
inline const QString kMarcaAnioPreparado = QStringLiteral("QN22R001");
// Whether the tax year is marked prepared.
bool anioPreparado();
// Marks the tax year prepared and reads the mark back.
Resultado marcarAnioPreparado();

// One line per account: id|login|activo or inactivo|producto or sin producto|names.
QStringList listaUsuarios();
// One line per live taxpayer, by RUT: id|RUT (display form)|short name|commune|type|regime|logins.
QStringList listaContribuyentes();

// A row of the window's taxpayer list: the taxpayer and its text ("12.345.678-5 NOMBRE CORTO").
struct FilaLista {
    qint64 id = 0;
    QString texto;
};
// The live taxpayers as the window lists them, by RUT (then id); nothing when the database cannot
// be read (its error said).
QList<FilaLista> filasContribuyentes();
// One taxpayer's row and its place among the rows of filasContribuyentes; false when it is not
// listed (deleted, reserved or missing) or cannot be read.
bool filaContribuyente(qint64 id, FilaLista& fila, int& posicion);

// The argument line the program starts the console with ("<user>|<taxpayer>|1"); false when it is
// not one.
bool leerLineaArgumentos(const QString& linea, qint64& idUsuario, qint64& idContribuyente);

// The program's arguments (without its name) decoded as UTF-8; false with the message when one is
// not valid UTF-8 (nothing is altered to make it fit).
bool leerArgumentos(int argc, char** argv, QStringList& args, QString& error);

// Whether the arguments ask for the command line rather than the window.
bool esLineaDeComandos(const QStringList& args);
// Runs one command-line operation (arguments without the program name); what it prints goes to out,
// errors to err. The exit code: 0 done, 1 refused or failed, 2 wrong arguments.
int ejecutar(const QStringList& args, QTextStream& out, QTextStream& err);
// The usage text.
QString uso();

}  // namespace admin::console

namespace admin::console {
// The command line has no window to show a message in: from here on the messages of the data classes
// go to standard error (and are answered OK), and nothing waits for a user.
void mensajesAErrorEstandar();
}  // namespace admin::console
