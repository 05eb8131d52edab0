#pragma once
// The frame of the certificate worksheets: one payer and one certificate of that payer on screen.
// The payer is picked by name in the payer list `Dbx099`; before the screen moves to another payer
// or certificate, changes are saved or dropped as the user answers. A worksheet detects changes by
// a flag its boxes set (`Dbx030`) or by comparing the screen with the copy it loaded (`Dbx020`).
// The calculator writes into the month box that last had the focus and then reruns the leave rule
// chosen by the column mark that box left (a loan box leaves its own mark, mapped to a rule of its
// own).
//
//     class Dbx030 : public worksheets::HojaCajas, public worksheets::MarcoCertificado { ... };
#include <QHash>
#include <QString>
#include <QStringList>

#include "common/SumasReajustadas.h"
#include "platform/db/Db.h"
#include "platform/forms/ControlArray.h"
#include "store/GlobalF22.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

// What the payer list hands back.
struct ResultadoDbx099 {
    bool aceptado = false;
    QString rut;     // the chosen row's item number
    QString nombre;  // the payer's name
};

// A payer of a certificate list (EDA99) as stored: its RUT and name.
struct Pagador {
    QString rut;
    QString nombre;
};
// The payers of a list by item number, read in one statement (a summary of many certificates names
// each one's payer without a statement per row). An item listed twice gives its first row, the one a
// lookup of the item finds. Look an item up with claveItemPagador.
QHash<QString, Pagador> pagadoresDeLista(const QString& lista, platform::db::Connection& cn = gConexionF22);
// The same for the given items only (a summary naming the payers of the rows on screen), in one
// statement for a few hundred items; the whole list beyond that or where an item holds a letter the
// database's comparison would not fold as the key does.
QHash<QString, Pagador> pagadoresDeItems(const QString& lista, const QStringList& items,
                                         platform::db::Connection& cn = gConexionF22);
// sumasMesesReajustadas on the F22 connection, kept with the table's mark and the readjustment
// factors: a summary opened again while its table stays unwritten takes its sums without a read.
std::optional<SumasMeses> sumasMesesGuardadas(const ConsultaMeses& consulta);
// The identities (rowid) of `tabla`'s rows under `filtro` (its values in `valores`), in their order,
// kept with the table's mark: a grid opened again while its table stays unwritten, by this program or
// another, lists its rows without a read (on a server a round trip and every row's number). Empty when
// the read failed, which is not kept.
std::vector<qint64> identidadesGuardadas(const QString& tabla, const QString& filtro, const QVariantList& valores);
// The month sums of the fee rows of a variant (EDA11, 'EMP5'), income first and tax second, readjusted
// or as stored, the receipts' row "000" given apart or added with the others, as sumasMesesGuardadas
// gives them. While the totals the pass keeps of those rows stand and hold these very figures (every
// amount a whole number stored as a number, at most one receipts' row), they are taken from there
// without a read: a summary opened right after the taxpayer reads no amount.
std::optional<SumasMeses> sumasMesesHonorarios(const QString& variante, bool reajustar, bool boletasAparte);
// The key of an item number in pagadoresDeLista: compared without regard to case, as the column is.
inline QString claveItemPagador(const QString& item) { return item.toUpper(); }
// The RUTs a summary shows, as ValidarRut writes them (empty when it cannot), each distinct RUT
// written once: a summary of many certificates names few payers many times.
class RutsMostrados {
public:
    const QString& operator()(const QString& rut);

private:
    QHash<QString, QString> hechos_;
};

enum class DeteccionCambios {
    Bandera,       // a flag set by typing, cleared by a load or a save
    CopiaCargada,  // the screen against the copy last loaded or saved
};

struct DeclaracionCertificado {
    DeteccionCambios deteccion = DeteccionCambios::Bandera;
    const char* tipoLista = "EMP7";  // the payer list shown by Dbx099
    // The question before leaving a changed certificate for another one ("%1": its number).
    const char* preguntaCertificado = "¿ Guarda los datos actuales del certificado %1 ?";
    int columnaPrestamo = 4;  // the mark a loan box leaves
    int reglaPrestamo = 2;    // the column whose rule the calculator reruns after a loan box
    // A save refused after Yes stops the move to another certificate: the screen, the number and the
    // change flag stay, so what was typed is not lost. False: the move goes on and drops it.
    bool rechazoDetieneCertificado = false;
};

class MarcoCertificado : public CambiosDeCajas {
public:
    MarcoCertificado(const DeclaracionCertificado& decl, Hoja& hoja) : decl_(decl), hoja_(hoja) {}
    virtual ~MarcoCertificado() = default;

    // The certificate on screen.
    QString pagador;        // the payer's item number; empty when none
    QString nombrePagador;  // shown in `Company`
    QString numero;         // the certificate number, without leading zeros
    int mesActual = -1;     // the month box that last had the focus (-1 none) and its column mark
    int columnaActual = 0;

    // Changes: the flag, or the screen against the loaded copy.
    bool cambiado() const;
    void marcarCambio() override {
        bandera_ = true;
        porGuardar_ = true;
    }
    // With the flag, a month's rule clears it once it recomputed what the change asked for; the change
    // itself still waits to be saved, so the question before leaving the certificate is still asked.
    void cambioAtendido() { bandera_ = false; }
    // Whether anything changed since the last load or save: what the questions before leaving the
    // certificate or the payer ask about.
    bool porGuardar() const;
    // After a load or a save: nothing is changed; the copy is the screen as it stands.
    void sinCambios();

    // The payer pick (Company_DblClick). With a changed screen the user is asked whether to save
    // it: Yes saves (a refused save stops here), No drops the changes. Then the payer list; a choice
    // sets the payer, clears the screen and loads the payer's certificate; any other answer leaves
    // the payer as it was. True when another payer was chosen.
    bool elegirPagador();
    // The opening's payer: the first of the declared list (by item number) becomes the one on
    // screen, its name shown in `nombre`. With none the user is told so and the payer pick runs.
    // True when the first payer was taken (the worksheet then loads its certificate).
    bool tomarPrimerPagador(platform::forms::TextBox& nombre);
    // Another certificate of the payer (a choice in the certificate box). The one shown with no
    // change does nothing; a changed one is saved first when the user answers Yes (a refused save
    // stops the move only where declared). True when the chosen certificate was loaded.
    bool elegirCertificado(const QString& numeroElegido);
    // The calculator into the month box that last had the focus, then the rule of its column mark.
    void usarCalculadora();

    // The keys of the certificate's boxes, declared once the boxes exist (the month boxes are declared
    // boxes: TipoCaja::MontoLibre with their MarcaCambio, Cajas.h).
    // The payer's name: a double click or any key opens the payer pick; nothing is typed.
    void tecladoPagador(platform::forms::TextBox& nombre);
    // The certificate number: digits only, at most six (its stored key) unless they replace a
    // selection; Enter moves on.
    static void tecladoNumero(platform::forms::ComboBox& numero);

protected:
    // The worksheet's own steps.
    virtual QStringList pantallaCertificado() const { return {}; }  // what CopiaCargada compares
    virtual bool guardarCertificado() = 0;                          // false: refused, nothing stored
    virtual void cargarCertificado() = 0;
    virtual void limpiarPantalla() = 0;
    virtual void reglaColumna(int columna, int mes) {
        (void)columna;
        (void)mes;
    }
    // Before the list opens, a changed screen whose amounts are all zero may be deleted instead of
    // asked about (Dbx020); true when it was handled so.
    virtual bool descartarVacio() { return false; }
    // After the user chose not to save before the payer list (No): false stops the pick (a worksheet
    // that asks a second question and saves may refuse there).
    virtual bool alDescartar() { return true; }

private:
    const DeclaracionCertificado& decl_;
    Hoja& hoja_;
    bool bandera_ = false;
    bool porGuardar_ = false;
    QStringList copia_;
};

}  // namespace worksheets
