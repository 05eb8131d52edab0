/*
 * Supports worksheets that take amounts month by month: the switch between monthly detail and one
 * total, the storage of a month row, the packing of days into one number, and the choice of kind
 * and institution. The row functions work from a declaration of table, keys and column families,
 * which they check before building any SQL. ConjuntosMes rests on them: leer fills its memory,
 * mostrar passes a kind between memory and boxes, and escribir stores the memory, not the boxes.
 * The last functions build labels and totals and carry label-based months through the shared
 * projections.
 */
#include "worksheets/framework/Mensual.h"

#include <QRegularExpression>
#include <cmath>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Proyec.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
#include "store/F22Schema.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {
namespace mensual_detail {

using namespace platform::forms;

// Table and column names cannot be bound as parameters and go into the SQL text itself, so only
// letters, digits and underscores pass. A null name fails too.
bool identificador(const char* nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return nombre && re.match(QLatin1String(nombre)).hasMatch();
}

// Every name of the declaration a statement would carry is a plain identifier.
bool declaracionValida(const DeclaracionFilaMes& d) {
    // Without a key, donde() would have no condition that ties a statement to one row's key, and
    // the delete would reach far beyond it.
    if (!identificador(d.tabla) || !identificador(d.columnaModo) || d.claves.empty()) return false;
    for (const char* k : d.claves)
        if (!identificador(k)) return false;
    for (const char* e : d.extras)
        if (!identificador(e)) return false;
    for (const FamiliaMes& f : d.familias)
        if (!identificador(f.prefijo) || (f.primero != 0 && f.primero != 1)) return false;
    if (d.excluirNumItem && !identificador(d.numItem)) return false;
    // columnaAnual() takes the first family's prefix, so one family is the minimum. The bounds on
    // `meses` keep the month loops inside the fixed-size array of a family.
    return !d.familias.empty() && d.columnaAnual >= 0 && d.columnaAnual <= 13 && d.meses >= 12 &&
           d.meses <= kMaxMeses;
}

// The IS NULL branch is needed because in SQL a null compared with <> is not true, which would
// leave out rows without an item number. The placeholders come in the order keys, then item
// number, and parametrosDonde() has to match it.
QString donde(const DeclaracionFilaMes& d) {
    QStringList partes;
    for (const char* k : d.claves) partes << QStringLiteral("%1 = ?").arg(QLatin1String(k));
    if (d.excluirNumItem) partes << QStringLiteral("(%1 IS NULL OR %1 <> ?)").arg(QLatin1String(d.numItem));
    return QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

// Fits the key to the number of placeholders: surplus values are cut off and absent ones filled
// with an empty text.
QVariantList parametrosClave(const DeclaracionFilaMes& d, const QVariantList& clave) {
    QVariantList p = clave.mid(0, qsizetype(d.claves.size()));
    while (p.size() < qsizetype(d.claves.size())) p << QString();
    return p;
}

// The key's values, then the kept-out item number where declared: the parameters of donde().
QVariantList parametrosDonde(const DeclaracionFilaMes& d, const QVariantList& clave) {
    QVariantList p = parametrosClave(d, clave);
    if (d.excluirNumItem) p << QString::fromLatin1(d.excluirNumItem);
    return p;
}

// The yearly amount shares the first family's numbering, so it can be one of that family's month
// columns: with a family starting at 1, column 12 is also December's. Reading and writing both
// have to allow for that.
QString columnaAnual(const DeclaracionFilaMes& d) {
    return QStringLiteral("%1%2")
        .arg(QLatin1String(d.familias.front().prefijo))
        .arg(d.columnaAnual, 2, 10, QLatin1Char('0'));
}

}  // namespace mensual_detail

using namespace platform::forms;

// ---------------------------------------------------------------------------------------------
// The switch.

ModoMes::ModoMes(const DeclaracionModoMes& decl, Hoja& hoja, CommandButton& boton)
    : decl_(decl), hoja_(hoja), boton_(boton) {
    // The button's caption is the only record of the current mode, and modo() compares it with the
    // declared text. Setting the caption anywhere but in disponer() would change the mode without
    // moving the controls.
    boton_.setCaption(QString::fromUtf8(decl_.captionDetalle));
}

// Register the month controls, titles and controls below before the first disponer(): it measures
// their tops once and later looks them up by position, so a last-month control added afterwards
// would have no measured top. Months out of range and null controls are ignored.
void ModoMes::agregarMes(int mes, ControlBase* c) {
    if (mes >= 0 && mes < decl_.meses && c) meses_[size_t(mes)].push_back(c);
}

void ModoMes::setTituloMes(int mes, Label* etiqueta) {
    if (mes >= 0 && mes < decl_.meses) titulos_[size_t(mes)] = etiqueta;
}

void ModoMes::agregarDebajo(ControlBase* c) {
    if (c) debajo_.push_back(c);
}

ModoEntrada ModoMes::modo() const {
    return boton_.Caption() == QString::fromUtf8(decl_.captionTotalizado) ? ModoEntrada::Totalizado
                                                                          : ModoEntrada::Detalle;
}

// Total entry hides the months before the last one and lifts the last row into the first row's
// place, with what lies below following. Every position is worked out from the tops measured on
// the first call, not from the current ones, so repeated switches do not drift.
void ModoMes::disponer(ModoEntrada m) {
    const int ultimo = std::clamp(decl_.meses, 12, kMaxMeses) - 1;
    if (!medido_) {
        // The design is detail entry: the rows, the controls under them and the form as declared.
        medido_ = true;
        // A month without controls of its own is measured by its title, and counts as 0 if it has
        // neither.
        const auto topDe = [](const std::vector<ControlBase*>& fila, Label* titulo) {
            if (!fila.empty()) return fila.front()->Top();
            return titulo ? titulo->Top() : 0;
        };
        topPrimero_ = topDe(meses_[0], titulos_[0]);
        topDiciembre_ = topDe(meses_[size_t(ultimo)], titulos_[size_t(ultimo)]);
        for (ControlBase* c : meses_[size_t(ultimo)]) topDiciembreCtl_.push_back(c->Top());
        for (ControlBase* c : debajo_) topDebajo_.push_back(c->Top());
        altoForm_ = hoja_.Height();
        if (Label* dic = titulos_[size_t(ultimo)]) {
            tituloUltimo_ = dic->Caption();
            topTituloUltimo_ = dic->Top();
        }
    }
    const bool tot = m == ModoEntrada::Totalizado;
    // Hidden months keep their values and still count in the totals.
    for (int mes = 0; mes < ultimo; ++mes) {
        for (ControlBase* c : meses_[size_t(mes)]) c->widget()->setVisible(!tot);
        if (titulos_[size_t(mes)]) titulos_[size_t(mes)]->widget()->setVisible(!tot);
    }
    // With the first row at 600 and the last at 3900, the last row, its title and the controls
    // below rise by 3300 and the form gets 3300 shorter. In detail entry the shift is 0, which
    // restores the design.
    const int subir = tot ? topDiciembre_ - topPrimero_ : 0;
    const auto& fila = meses_[size_t(ultimo)];
    for (size_t i = 0; i < fila.size(); ++i) fila[i]->setTop(topDiciembreCtl_[i] - subir);
    if (Label* dic = titulos_[size_t(ultimo)]) {
        dic->setTop(topTituloUltimo_ - subir);
        // Back in detail entry, the title is the declared one for December or, without it, the
        // caption measured from the design.
        dic->setCaption(tot                     ? QString::fromUtf8(decl_.tituloTotalizado)
                        : decl_.tituloDiciembre ? QString::fromUtf8(decl_.tituloDiciembre)
                                                : tituloUltimo_);
    }
    for (size_t i = 0; i < debajo_.size(); ++i) debajo_[i]->setTop(topDebajo_[i] - subir);
    hoja_.setHeight(altoForm_ - subir);
    boton_.setCaption(QString::fromUtf8(tot ? decl_.captionTotalizado : decl_.captionDetalle));
    for (ControlBase* c : soloDetalle_) c->widget()->setVisible(!tot);
    for (ControlBase* c : soloTotalizado_) c->widget()->setVisible(tot);
}

void ModoMes::agregarSoloDetalle(std::initializer_list<ControlBase*> controles) {
    for (ControlBase* c : controles)
        if (c) soloDetalle_.push_back(c);
}

void ModoMes::agregarSoloTotalizado(std::initializer_list<ControlBase*> controles) {
    for (ControlBase* c : controles)
        if (c) soloTotalizado_.push_back(c);
}

bool ModoMes::cambiar(const std::function<bool()>& bloqueado, const std::function<void()>& aTotalizado,
                      const std::function<void()>& aDetalle) {
    // Read before the switch: afterwards the button's caption has changed and totalizado() would
    // give the opposite answer. The chosen step runs with the new layout already in place, and not
    // at all after a refusal.
    const bool haciaTotalizado = !totalizado();
    if (!cambiar(bloqueado)) return false;
    const auto& paso = haciaTotalizado ? aTotalizado : aDetalle;
    if (paso) paso();
    return true;
}

// The same switch with the worksheet's own hooks: bloqueaCambioDeModo() may refuse it, and
// disponerModo() is told the new mode once the layout is done.
bool ModoMes::cambiar() {
    const bool haciaTotalizado = !totalizado();
    if (!cambiar([this] { return hoja_.bloqueaCambioDeModo(); })) return false;
    hoja_.disponerModo(haciaTotalizado);
    return true;
}

// The basic switch the other two build on. A missing `bloqueado` means nothing blocks it; on a
// refusal the layout and caption stay as they were, and the text shown depends on the mode the
// user was heading for.
bool ModoMes::cambiar(const std::function<bool()>& bloqueado) {
    const bool tot = totalizado();
    if (bloqueado && bloqueado()) {
        const QString texto = QString::fromUtf8(tot ? decl_.rechazoADetalle : decl_.rechazoATotalizado);
        if (decl_.rechazoConAviso) {
            platform::Beep();
            hoja_.mensaje(texto, platform::vbExclamation);
        } else {
            platform::MsgBox(texto, platform::vbOKOnly);
        }
        return false;
    }
    disponer(tot ? ModoEntrada::Detalle : ModoEntrada::Totalizado);
    return true;
}

// Any answer other than No counts as consent. No is the default button, so a bare Enter deletes
// nothing.
bool confirmaEliminarDatos(Hoja& hoja) {
    return hoja.mensaje(QStringLiteral("¿Está seguro que desea eliminar los datos?"),
                        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) !=
           platform::vbNo;
}

// The inner block destroys the calculator before the month's exit procedure runs. A negative month
// means no box to leave, and `salir` is then skipped.
void calculadoraSobreMes(Hoja& hoja, int mes, const std::function<void(int)>& salir) {
    {
        Calcul calc(&hoja);
        calc.Show(platform::forms::vbModal);
    }
    if (mes >= 0 && salir) salir(mes);
}

// A negative month stands for leaving the boxes: the calculator loses its target field and the
// frame has no current month, while the current column stays as it was.
void entrarCajaDeCertificado(MarcoCertificado& marco, int mes, int columna) {
    if (mes < 0) {
        gCampoCalculadora = nullptr;
        marco.mesActual = -1;
        return;
    }
    marco.mesActual = mes;
    marco.columnaActual = columna;
}

bool algunoMayorQueCero(std::initializer_list<double> totales) {
    for (double t : totales)
        if (t > 0) return true;
    return false;
}

// Looks at each total, not at their sum: 5 and -5 give true here. Unlike algunoMayorQueCero, a
// negative total on its own is enough.
bool algunoDistintoDeCero(std::initializer_list<double> totales) {
    for (double t : totales)
        if (t != 0) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The single-row month writer.

QString columnaMes(const FamiliaMes& f, int mes) {
    // Months count from 0, and `primero` shifts them to the table's numbering: January is 00 in a
    // family starting at 0 and 01 in one starting at 1.
    return QStringLiteral("%1%2").arg(QLatin1String(f.prefijo)).arg(mes + f.primero, 2, 10, QLatin1Char('0'));
}

// An invalid declaration, a failed query and a key without a row all give nullopt, so the caller
// cannot tell them apart.
std::optional<FilaMes> leerFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d,
                                   const QVariantList& clave) {
    using namespace mensual_detail;
    if (!declaracionValida(d)) return std::nullopt;
    // The order built here is the one the fields are read in below: mode, TVALOR, months family by
    // family, yearly amount, extras. Access is by position, so a yearly column that repeats a
    // month's column does no harm, but a column added here needs its read in the same place.
    QStringList cols{QLatin1String(d.columnaModo), QStringLiteral("TVALOR")};
    for (const FamiliaMes& f : d.familias)
        for (int m = 0; m < d.meses; ++m) cols << columnaMes(f, m);
    cols << columnaAnual(d);
    for (const char* e : d.extras) cols << QLatin1String(e);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QLatin1String(d.tabla)) +
        donde(d);
    // The first row of the key is the one read: the others are not read at all. Where an index in the
    // rows' order holds the key (a payer's month row by its kind and item), SQLite finds that row through
    // it instead of walking every row of the kind; it is the same row, the first written.
    QStringList iguales;
    for (const char* k : d.claves) iguales << QLatin1String(k);
    const QVariantList valores = parametrosDonde(d, clave);
    platform::db::Recordset rs;
    if (store::indiceEnOrden(QLatin1String(d.tabla), iguales)) {
        rs = cn.query(sql + QStringLiteral(" AND ") + QLatin1String(store::kFilasEnOrden) + QStringLiteral(" LIMIT 1"),
                      valores);
        // A store that cannot name the rows' identity reads the row as the plain statement does.
        if (!rs.isOpen()) cn.clearError();
    }
    if (!rs.isOpen()) rs = cn.query(sql + QStringLiteral(" LIMIT 1"), valores);
    if (!rs.isOpen() || rs.eof()) return std::nullopt;
    // A null mode also reads as detail entry.
    FilaMes f;
    // A mode that is not 0 is detail entry, as the worksheets always read it.
    f.modo =
        rs.field(0).isNull() || rs.field(0).toDouble() != 0 ? ModoEntrada::Detalle : ModoEntrada::Totalizado;
    f.tvalor = rs.field(1).toString();
    int i = 2;
    for (size_t k = 0; k < d.familias.size(); ++k) {
        MesesFamilia meses;
        for (int m = 0; m < d.meses; ++m) meses[size_t(m)] = rs.field(i++).toDouble();
        f.meses.push_back(meses);
    }
    // In a detail row this may be just the amount of the month that shares the column, so it
    // counts as the yearly total only in total entry.
    f.anual = rs.field(i++).toDouble();
    for (size_t k = 0; k < d.extras.size(); ++k) f.extras << rs.field(i++);
    return f;
}

// Deleting no row is still a success; only a negative result is a failure. The condition is the
// one used for reading, so a row with the kept-out item number survives both this and a save.
bool borrarFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d, const QVariantList& clave) {
    using namespace mensual_detail;
    if (!declaracionValida(d)) return false;
    return cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(d.tabla)) + donde(d),
                      parametrosDonde(d, clave)) >= 0;
}

// Replaces the row instead of updating it. Whatever the old row held in columns the declaration
// does not name is not carried over to the new one.
bool escribirFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d, const QVariantList& clave,
                     const FilaMes& fila) {
    using namespace mensual_detail;
    if (!declaracionValida(d)) return false;
    QStringList cols;
    QVariantList valores;
    for (const char* k : d.claves) cols << QLatin1String(k);
    valores << parametrosClave(d, clave);
    cols << QLatin1String(d.columnaModo);
    valores << (fila.modo == ModoEntrada::Detalle ? 1 : 0);
    // The row's own TVALOR comes before the declared one. With neither, the column is left out of
    // the insert.
    if (d.tvalor || !fila.tvalor.isEmpty()) {
        cols << QStringLiteral("TVALOR");
        valores << (fila.tvalor.isEmpty() ? QString::fromLatin1(d.tvalor) : fila.tvalor);
    }
    const QString anual = columnaAnual(d);
    if (fila.modo == ModoEntrada::Detalle) {
        for (size_t k = 0; k < d.familias.size(); ++k)
            for (int m = 0; m < d.meses; ++m) {
                cols << columnaMes(d.familias[k], m);
                // A family the row has no amounts for is written as zeros, not read past the end.
                valores << (k < fila.meses.size() ? fila.meses[k][size_t(m)] : 0.0);
            }
    } else {
        for (size_t k = 0; k < d.familias.size(); ++k) {
            const FamiliaMes& f = d.familias[k];
            // In total entry a family's months are written if it keeps them in both modes, or as
            // zeros if the declaration asks for them; otherwise its columns are left out.
            if (!f.enAmbosModos && !d.cerosEnTotalizado) continue;
            for (int m = 0; m < d.meses; ++m) {
                const QString c = columnaMes(f, m);
                // The yearly column is added once after the loop. Listing it here as well would
                // name it twice in the insert, and the month's value would compete with the total.
                if (c == anual) continue;
                cols << c;
                valores << (f.enAmbosModos && k < fila.meses.size() ? fila.meses[k][size_t(m)] : 0.0);
            }
        }
        cols << anual;
        valores << fila.anual;
    }
    for (size_t k = 0; k < d.extras.size(); ++k) {
        cols << QLatin1String(d.extras[k]);
        valores << fila.extras.value(qsizetype(k));
    }
    const QString ins = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(d.tabla), cols.join(QStringLiteral(", ")),
                                 QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    platform::db::Transaccion t(cn);
    // The order matters: each step runs only if the one before it worked, so a failed insert leads
    // to the rollback and the deleted row comes back.
    const bool ok = t.abierta() && borrarFilaMes(cn, d, clave) && cn.execute(ins, valores) >= 0 && t.commit();
    if (!ok) t.rollback();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Days and instalment counts: two digits a value, a leading 0 written as 4.

namespace mensual_detail {

// A number drops its leading zeros, which would shift the pairs; writing the first digit as 4
// keeps two digits a value. empaquetarCuotas(3, 12) gives "43" and "12", so 4312. Values are first
// limited to 0 to 99, and one from 0 to 39 reads back unchanged.
template <size_t N>
double empaquetar(const std::array<int, N>& pares) {
    QString t;
    for (int dia : pares) {
        QString par = QStringLiteral("%1").arg(std::clamp(dia, 0, 99), 2, 10, QLatin1Char('0'));
        if (par[0] == u'0') par[0] = u'4';
        t += par;
    }
    return t.toDouble();
}

template <size_t N>
std::array<int, N> desempaquetar(double numero) {
    constexpr int kDigitos = int(N) * 2;
    std::array<int, N> dias{};
    // The sign is dropped and a fraction rounded. A number that is too short is filled with zeros
    // on the left, and of one that is too long the last digits count: for two values, 512 becomes
    // "0512" and gives 5 and 12, and 0 gives 0 and 0.
    QString t = QString::number(std::llround(std::fabs(numero)));
    if (t.size() < kDigitos) t = QString(kDigitos - t.size(), u'0') + t;
    t = t.right(kDigitos);
    for (size_t i = 0; i < N; ++i) {
        const QString par = t.mid(qsizetype(i) * 2, 2);
        // A leading 4 stands for 0, so "43" is 3. A plain leading zero is accepted as well: "05"
        // is 5.
        dias[i] = par[0] == u'4' ? par.mid(1).toInt() : par.toInt();
    }
    return dias;
}

}  // namespace mensual_detail

double empaquetarDias(const std::array<int, 6>& dias) { return mensual_detail::empaquetar(dias); }

std::array<int, 6> desempaquetarDias(double numero) { return mensual_detail::desempaquetar<6>(numero); }

double empaquetarCuotas(int delAnio, int atrasadas) {
    return mensual_detail::empaquetar(std::array<int, 2>{delAnio, atrasadas});
}

std::array<int, 2> desempaquetarCuotas(double codigo) { return mensual_detail::desempaquetar<2>(codigo); }

// ---------------------------------------------------------------------------------------------
// Sets of several kinds.

ConjuntosMes::ConjuntosMes(ComboBox& lista, const CajasDeMes& hist, const CajasDeMes& act)
    : lista_(lista), hist_(hist), act_(act) {
    // enCodigo_ keeps mostrar() from being entered again when it selects the list entry itself.
    // The handler holds `this`, so the object has to stay in place as long as the list can be
    // clicked.
    lista_.Click = [this] {
        if (!enCodigo_ && lista_.ListIndex() >= 0) mostrar(lista_.ListIndex());
    };
}

// A kind and its list entry share one position, which mostrar() relies on, so the list must have
// no entries of its own before the first call.
void ConjuntosMes::agregar(const QString& nombre, const QVariantList& clave) {
    conjuntos_.push_back({nombre, clave});
    lista_.AddItem(nombre);
}

void ConjuntosMes::leer(platform::db::Connection& cn, const DeclaracionFilaMes& d) {
    for (Conjunto& c : conjuntos_) {
        // Reset before reading, so that a kind without a row ends up as historic with zero amounts
        // instead of keeping earlier ones.
        c.historico = true;
        c.meses = {};
        const auto f = leerFilaMes(cn, d, c.clave);
        if (!f || f->meses.empty()) continue;
        // Only "H" marks historic amounts; any other text makes them readjusted ones. The amounts
        // are taken from the first family, without sign.
        c.historico = f->tvalor.trimmed() == QLatin1String("H");
        for (int m = 0; m < 12; ++m) c.meses[size_t(m)] = std::fabs(f->meses[0][size_t(m)]);
    }
}

// Saves the kind being left before filling the boxes, because both share the same twelve pairs.
// Each stored amount is historic or already readjusted, and the other side is worked out from it.
void ConjuntosMes::mostrar(int i) {
    if (i < 0 || i >= cantidad()) return;
    if (cargado_ && actual_ >= 0) {
        // The kind left is kept as the historic amounts its boxes show: a readjusted amount left in
        // place under the historic basis would be readjusted a second time.
        Conjunto& dejado = conjuntos_[size_t(actual_)];
        for (int m = 0; m < 12; ++m) dejado.meses[size_t(m)] = std::fabs(hist_.valor(m));
        dejado.historico = true;
    }
    actual_ = i;
    const Conjunto& c = conjuntos_[size_t(i)];
    for (int m = 0; m < 12; ++m) {
        const double v = c.meses[size_t(m)];
        if (v == 0) {
            // A month without an amount shows nothing on either side.
            hist_(m).setText(QString());
            act_(m).setText(QString());
        } else if (c.historico) {
            hist_.escribir(m, v);
            actualizarMes(m);
        } else {
            // The readjusted box must be filled first, since the historic amount is worked back
            // from what that box then holds.
            ponerActualizado(m, v);
            hist_.escribir(m, DesactualizarValor(std::fabs(act_.valor(m)), m));
        }
    }
    if (lista_.ListIndex() != i) {
        enCodigo_ = true;
        lista_.setListIndex(i);
        enCodigo_ = false;
    }
    if (trasMostrar) trasMostrar();
}

// An empty historic box empties the readjusted one, so a blank month does not turn into a shown
// zero.
void ConjuntosMes::actualizarMes(int m) {
    if (m < 0 || m > 11) return;
    if (hist_(m).Text().isEmpty())
        act_(m).setText(QString());
    else
        ponerActualizado(m, ActualizarValor(std::fabs(hist_.valor(m)), m));
}

void ConjuntosMes::ponerActualizado(int m, double v) {
    // Shown as the month procedures show a readjusted amount, with its blank; the box takes its number
    // from that text.
    act_(m).setText(textoMontoEtiqueta(v));
}

// escribir() stores the memory and does not look at the boxes, so a month edited in its box has to
// pass through here to be saved.
void ConjuntosMes::tomarMes(int m) {
    if (actual_ < 0 || m < 0 || m > 11) return;
    conjuntos_[size_t(actual_)].meses[size_t(m)] = hist_.valor(m);
}

// A kind with twelve zeros has its row deleted, which leer() later reads back as zeros. The first
// failure ends the loop, and nothing here takes back the kinds already written.
bool ConjuntosMes::escribir(platform::db::Connection& cn, const DeclaracionFilaMes& d) const {
    for (const Conjunto& c : conjuntos_) {
        bool alguno = false;
        for (double v : c.meses) alguno = alguno || v != 0;
        if (!alguno) {
            if (!borrarFilaMes(cn, d, c.clave)) return false;
            continue;
        }
        FilaMes f;
        f.tvalor = c.historico ? QStringLiteral("H") : QStringLiteral("A");
        f.meses = {c.meses};
        if (!escribirFilaMes(cn, d, c.clave, f)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The institution.

bool InstitucionMes::elegir() {
    // The institution being left is saved before another is chosen. A failed save stops the choice
    // only where the declaration says so.
    if (!item.isEmpty() && !hoja_.guardar() && decl_.rechazoDetiene) return false;
    const auto r =
        abrirHoja<ResultadoDbx099>(QString::fromLatin1(decl_.lista), &hoja_,
                                   {{QStringLiteral("TipoLista"), QString::fromLatin1(decl_.tipoLista)}});
    if (r.aceptado) {
        // Clearing comes before the new item is set and loading after it, so `cargar` already
        // finds the chosen institution in item and nombre.
        if (limpiar) limpiar();
        item = r.rut.trimmed();
        nombre = r.nombre.trimmed();
    }
    // Without an institution the worksheet has nothing to work on and closes. Cancelling the list
    // with one already chosen keeps it and its data, and still returns false.
    if (item.isEmpty()) {
        hoja_.Unload();
        return false;
    }
    if (r.aceptado && cargar) cargar();
    return r.aceptado;
}

// Label i sits i steps below the first: from a top of 600 with a step of 300, label 3 is at 1500.
void crearEtiquetasMes(ControlArray<Label>& arreglo, QWidget* padre, int n, Twips primera, int paso) {
    for (int i = 0; i < n; ++i) {
        auto* l = new Label(padre);
        l->Move(primera.left, primera.top + i * paso, primera.width, primera.height);
        l->setAlignment(vbRightJustify);
        arreglo.add(i, l);
    }
}

Label* crearTotal(QWidget* padre, const char* nombre, Twips lugar, bool borde) {
    auto* l = platform::forms::poner<Label>(padre, nombre, lugar);
    l->setAlignment(vbRightJustify);
    if (borde) l->setBorderStyle(1);
    mostrarMonto(*l, 0);
    return l;
}

// The result is the sum itself, not a number read back from the label's text.
double totalDeMeses(Label& total, const std::function<double(int)>& valor, int meses) {
    double s = 0;
    for (int m = 0; m < meses; ++m) s += valor(m);
    mostrarMonto(total, s);
    return s;
}

// The hidden boxes stay the source and the labels follow their text. The caption is also set once
// by hand, because textChanged reports only later changes. Geometry is copied a single time, so a
// box moved afterwards leaves its label behind.
void mostrarComoEtiquetas(ControlArray<TextBox>& cajas, ControlArray<Label>& etiquetas, QWidget* padre) {
    for (int i : cajas.indexes()) {
        TextBox* caja = cajas.at(i);
        auto* e = new Label(padre);
        e->setGeometry(caja->geometry());
        e->setAlignment(caja->Alignment());
        // The shared procedures write the carriers as text: the label keeps that text's number.
        e->setCaption(caja->Text(), ValorMonto(caja->Text()));
        caja->widget()->setVisible(false);
        // With the label as context object, the connection ends when the label is destroyed.
        QObject::connect(caja, &QLineEdit::textChanged, e,
                         [e](const QString& t) { e->setCaption(t, ValorMonto(t)); });
        etiquetas.add(i, e);
    }
}

void proyectarMeses(QWidget* owner, const MesesConEtiquetas& meses, int& ultimaCaja,
                    const std::function<void()>& recalcular) {
    // The shared projections work on month boxes: a hidden pair of box arrays carries the months
    // through them, and every step's result is copied back, text and look, before the worksheet
    // recalculates.
    QWidget espejo;
    // The boxes are children of `espejo`, which is not shown, and are deleted with it on return.
    // Bold type is copied along with the text because it marks a projected month.
    ControlArray<TextBox> hist(QStringLiteral("Hist")), act(QStringLiteral("Act"));
    for (int m = 0; m < 12; ++m) {
        TextBox* h = hist.add(m, new TextBox(&espejo));
        TextBox* a = act.add(m, new TextBox(&espejo));
        h->setText(meses.hist[size_t(m)]->Text());
        h->setFontBold(meses.hist[size_t(m)]->FontBold());
        a->setText(meses.act[size_t(m)]->Caption());
        a->setFontBold(meses.act[size_t(m)]->FontBold());
    }
    auto devolver = [&] {
        for (int m = 0; m < 12; ++m) {
            TextBox& h = hist(m);
            TextBox& a = act(m);
            // The look is set again only when the bold mark of either side has changed; the texts
            // are copied back every time.
            if (h.FontBold() != meses.hist[size_t(m)]->FontBold() ||
                a.FontBold() != meses.act[size_t(m)]->FontBold()) {
                h.FontBold() ? FormatoMesProyectado(*meses.hist[size_t(m)])
                             : FormatoMesNormal(*meses.hist[size_t(m)]);
                a.FontBold() ? FormatoMesProyectado(*meses.act[size_t(m)])
                             : FormatoMesNormal(*meses.act[size_t(m)]);
            }
            meses.hist[size_t(m)]->setText(h.Text());
            meses.act[size_t(m)]->setCaption(a.Text(), ValorMonto(a.Text()));
        }
    };
    ProyectarHojaMensual(owner, HojaMensual{hist, act}, ultimaCaja, [&] {
        devolver();
        if (recalcular) recalcular();
    });
    // Copies once more, for changes made after the last step or without any step reported.
    devolver();
}

void limpiarMesesProyectados(const MesesConEtiquetas& meses) {
    for (int m = 0; m < 12; ++m) {
        TextBox& h = *meses.hist[size_t(m)];
        Label& a = *meses.act[size_t(m)];
        // A month counts as projected only when both sides are bold. Any other month keeps its
        // amounts and its look.
        if (!h.FontBold() || !a.FontBold()) continue;
        FormatoMesNormal(h);
        FormatoMesNormal(a);
        h.setText(QString());
        a.setCaption(QString());
    }
}

}  // namespace worksheets
