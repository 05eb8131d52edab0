/*
 * Moves a worksheet from one payer or certificate to another without losing typed data, and
 * supplies the reads that summaries of many certificates share. Each move settles pending changes
 * first, then sets the key (payer, number), clears the screen, loads through the worksheet's own
 * virtual steps and marks the result unchanged; that order matters, because the load works from
 * the key and the change state is taken from the filled screen. The summary functions are free
 * functions: payer names come from a fresh read, while month sums and row identities live in
 * static maps reused between calls.
 */
#include "worksheets/framework/Certificado.h"

#include <map>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GLQN32.h"
#include "engine/AccesoMotor.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// The key handlers read DblClick when a key arrives, so keyboard and mouse run the same pick. The
// handler holds `this`, so the frame must live as long as the box can receive events.
void MarcoCertificado::tecladoPagador(platform::forms::TextBox& nombre) {
    nombre.DblClick = [this] { elegirPagador(); };
    teclaComoDobleClic(nombre);
}

void MarcoCertificado::tecladoNumero(platform::forms::ComboBox& numero) {
    // Enter moves on from the number (its question comes as the box is left); it never accepts the
    // window from here.
    numero.setTakesEnter(true);
    numero.KeyPress = [&numero](int& k) {
        EnviarTab(k);
        if (k < 32) return;
        // With six digits present a seventh is refused, but with part of them selected the digit
        // is let in, since it takes the selection's place.
        const bool reemplaza = numero.lineEdit() && numero.lineEdit()->hasSelectedText();
        if (!QChar(k).isDigit() || (numero.Text().size() >= 6 && !reemplaza)) k = 0;
    };
}

// Under the copy comparison, typing a value and then restoring it counts as no change; under the
// flag it still counts as one.
bool MarcoCertificado::cambiado() const {
    if (decl_.deteccion == DeteccionCambios::Bandera) return bandera_;
    return pantallaCertificado() != copia_;
}

bool MarcoCertificado::porGuardar() const {
    if (decl_.deteccion == DeteccionCambios::Bandera) return bandera_ || porGuardar_;
    return cambiado();
}

void MarcoCertificado::sinCambios() {
    bandera_ = false;
    porGuardar_ = false;
    // The copy is whatever the screen shows now, so this must run after the boxes are filled;
    // called earlier, the load itself would look like a user's change.
    copia_ = pantallaCertificado();
}

bool MarcoCertificado::elegirPagador() {
    // The calculator's target month is forgotten even if the pick is then cancelled, until a month
    // box is entered again.
    mesActual = -1;
    // The order of the tests matters: descartarVacio may delete, so it runs only with a payer on
    // screen and changes pending, and its true skips the question.
    if (!nombrePagador.trimmed().isEmpty() && porGuardar() && !descartarVacio()) {
        if (MostrarMensaje(1) == platform::vbYes) {
            if (!guardarCertificado()) return false;
            // Once saved, a cancelled list leaves nothing pending. After No the change state is
            // kept, so cancelling the list leaves the edits on screen still to be asked about.
            sinCambios();
        } else if (!alDescartar()) {
            return false;
        }
    }
    const auto r =
        abrirHoja<ResultadoDbx099>(QStringLiteral("Dbx099"), &hoja_,
                                   {{QStringLiteral("TipoLista"), QString::fromLatin1(decl_.tipoLista)}});
    if (!r.aceptado) return false;
    pagador = r.rut.trimmed();
    nombrePagador = r.nombre.trimmed();
    // The number belonged to the former payer, so the load starts with the new payer and an empty
    // number.
    numero.clear();
    limpiarPantalla();
    cargarCertificado();
    sinCambios();
    return true;
}

QHash<QString, Pagador> pagadoresDeLista(const QString& lista, platform::db::Connection& cn) {
    QHash<QString, Pagador> pagadores;
    for (platform::db::Recordset rs = cn.query(
             QStringLiteral("SELECT NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 WHERE TRATMPRE = ?"), {lista});
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).isNull()) continue;  // no item number equals Null
        const QString clave = claveItemPagador(rs.field(0).toString());
        if (!pagadores.contains(clave)) pagadores.insert(clave, {rs.field(1).toString(), rs.field(2).toString()});
    }
    return pagadores;
}

QHash<QString, Pagador> pagadoresDeItems(const QString& lista, const QStringList& items,
                                         platform::db::Connection& cn) {
    QStringList claves;
    for (const QString& i : items) {
        // toUpper folds letters beyond ASCII too, so such an item is matched in memory, by key on
        // both sides, instead of in the statement.
        for (const QChar c : i)
            if (c.unicode() > 127) return pagadoresDeLista(lista, cn);
        const QString k = claveItemPagador(i);
        if (!claves.contains(k)) claves << k;
    }
    // The limit counts distinct keys, so items repeated or differing only in case use one place.
    if (claves.size() > 256) return pagadoresDeLista(lista, cn);
    QHash<QString, Pagador> pagadores;
    if (claves.isEmpty()) return pagadores;
    QVariantList valores{lista};
    QString marcas;
    // Marks and values grow together after the list's own value: three keys give "?, ?, ?" and
    // four bound values.
    for (const QString& k : claves) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores << k;
    }
    // The first row of an item is the one the whole list's read keeps: the lowest rowid among the
    // items alike without regard to case.
    for (platform::db::Recordset rs = cn.query(QStringLiteral("SELECT NUMITEM, RUTEMPRE, NOMBRELA FROM EDA99 WHERE "
                                                              "TRATMPRE = ? AND NUMITEM IN (%1) ORDER BY rowid")
                                                   .arg(marcas),
                                               valores);
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(0).isNull()) continue;
        const QString clave = claveItemPagador(rs.field(0).toString());
        if (!pagadores.contains(clave)) pagadores.insert(clave, {rs.field(1).toString(), rs.field(2).toString()});
    }
    return pagadores;
}

std::optional<SumasMeses> sumasMesesGuardadas(const ConsultaMeses& q) {
    // A map's nodes stay where they are, as the kept results ask.
    static std::map<QString, engine::Guardado<std::optional<SumasMeses>>> guardadas;
    QStringList clave{q.tabla, q.filtro, q.reajustar ? QStringLiteral("R") : QStringLiteral("-"), q.columnaTValor,
                      q.columnaItem, q.itemAparte};
    for (const QStringList& g : q.grupos) clave << g.join(u',');
    for (const QVariant& v : q.valores) clave << v.toString();
    // The factors go in with the query's values as what the kept result depends on, so sums
    // readjusted with other factors are not reused.
    QVariantList valores = engine::factoresActualizacion();
    valores << q.valores;
    const int tabla = platform::db::tableKey(q.tabla);
    return engine::guardado(guardadas[clave.join(QChar(0x1f))], {tabla}, valores,
                            [&] { return sumasMesesReajustadas(gConexionF22, q); });
}

std::vector<qint64> identidadesGuardadas(const QString& tabla, const QString& filtro, const QVariantList& valores) {
    static std::map<QString, engine::Guardado<std::optional<std::vector<qint64>>>> guardadas;
    QStringList clave{tabla, filtro};
    for (const QVariant& v : valores) clave << v.toString();
    auto& g = guardadas[clave.join(QChar(0x1f))];
    const auto& ids = engine::guardado(g, {platform::db::tableKey(tabla)}, valores, [&] {
        std::optional<std::vector<qint64>> leidas;
        auto rs = gConexionF22.query(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid").arg(tabla, filtro),
                                     valores);
        // A failed read returns no value, while a table with no matching rows returns an empty
        // list, which is a valid result to keep.
        if (!rs.isOpen()) return leidas;
        leidas.emplace();
        for (; !rs.eof(); rs.moveNext()) leidas->push_back(rs.fieldNumber(0).value_or(rs.field(0).toLongLong()));
        return leidas;
    });
    if (ids) return *ids;
    // Dropping the entry makes the next call read again instead of finding the failure kept.
    g = {};
    return {};
}

std::optional<SumasMeses> sumasMesesHonorarios(const QString& variante, bool reajustar, bool boletasAparte) {
    const ConsultaMeses q{.tabla = QStringLiteral("EDA11"),
                          .filtro = QStringLiteral("TIPOITEM = 'EMP5' AND VARIANTE = ?"),
                          .valores = {variante},
                          .grupos = {columnasMes(QStringLiteral("RENTA")), columnasMes(QStringLiteral("IMPUES"))},
                          .reajustar = reajustar,
                          .columnaItem = boletasAparte ? QStringLiteral("NUMITEM") : QString(),
                          .itemAparte = boletasAparte ? QStringLiteral("000") : QString()};
    const std::optional<engine::TotalesHonorarios> t = engine::totalesHonorariosGuardados(variante);
    // Whole amounts add up to the same sums in any order; the last receipts' row is the only one.
    if (!t || t->exacta != 1 || t->filasDudosas != 0 || t->filasBoletas > 1) return sumasMesesGuardadas(q);
    SumasMeses s;
    // Index 0 is income and 1 is tax, in the order of the query's groups, so both paths give the
    // same layout.
    s.meses = {reajustar ? t->brutoMesA : t->brutoMesH, reajustar ? t->retenidoMesA : t->retenidoMesH};
    const MesesReajustados boletas[] = {reajustar ? t->boletasMesA : t->boletasMesH,
                                        reajustar ? t->boletasImpMesA : t->boletasImpMesH};
    s.aparte.assign(2, {});
    s.porFilas.assign(2, 0);
    s.filas = t->filas;
    for (size_t g = 0; g < 2; ++g) {
        if (boletasAparte)
            s.aparte[g] = boletas[g];
        // With 100 in the other rows and 30 in the receipts for a month, apart gives 100 here and
        // 30 in `aparte`; together gives 130. The group's total follows the same choice, as does
        // the row count below.
        for (size_t m = 0; m < 12; ++m) {
            if (!boletasAparte) s.meses[g][m] += boletas[g][m];
            s.porFilas[g] += s.meses[g][m];
        }
    }
    if (boletasAparte) s.filas -= t->filasBoletas;
    return s;
}

// The reference points into the hash, and a later call may insert and move its entries, so use or
// copy the text before asking for another RUT.
const QString& RutsMostrados::operator()(const QString& rut) {
    auto it = hechos_.find(rut);
    if (it == hechos_.end()) {
        QString formateado;
        ValidarRut(rut, formateado);
        it = hechos_.insert(rut, formateado);
    }
    return *it;
}

bool MarcoCertificado::tomarPrimerPagador(platform::forms::TextBox& nombre) {
    // Cleared first, so a failed read, an empty list or a blank item number all end in the payer
    // pick.
    pagador.clear();
    // Only the first payer is shown: a list of thousands is not read to take it.
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMITEM, NOMBRELA FROM EDA99 WHERE TRATMPRE = ? ORDER BY NUMITEM ASC LIMIT 1"),
        {QString::fromLatin1(decl_.tipoLista)});
    if (rs.isOpen() && !rs.eof()) {
        nombrePagador = rs.field(1).toString().trimmed();
        nombre.setText(nombrePagador);
        // Trimmed as the payer pick hands it, so either way the certificate's rows share one key.
        pagador = rs.field(0).toString().trimmed();
    }
    if (!pagador.isEmpty()) return true;
    MostrarMensaje(0);
    elegirPagador();
    // False even when the pick succeeded: elegirPagador has then loaded the certificate itself,
    // and the caller must not load it again.
    return false;
}

bool MarcoCertificado::elegirCertificado(const QString& numeroElegido) {
    const QString elegido = QString::number(platform::basic::clampedInt64(ValorMonto(numeroElegido)));
    // Choosing the number already shown while changes are pending goes on: after No, the stored
    // certificate is loaded again over the edits.
    if (elegido == numero && !porGuardar()) return false;
    mesActual = -1;
    if (!nombrePagador.trimmed().isEmpty() && porGuardar()) {
        const QString pregunta = QString::fromUtf8(decl_.preguntaCertificado).arg(numero);
        // The save runs only after Yes. Where a refusal stops the move, number, screen and change
        // state are left as they were.
        if (platform::MsgBox(pregunta, platform::vbQuestion | platform::vbYesNo) == platform::vbYes &&
            !guardarCertificado() && decl_.rechazoDetieneCertificado)
            return false;
    }
    numero = elegido;
    limpiarPantalla();
    // Without a payer there is nothing to load: the screen stays cleared under the new number, and
    // the result is still true.
    if (!pagador.isEmpty()) cargarCertificado();
    sinCambios();
    return true;
}

void MarcoCertificado::usarCalculadora() {
    // With the default declaration, mark 4 reruns rule 2, while mark 1 reruns rule 1.
    calculadoraSobreMes(hoja_, mesActual, [this](int m) {
        reglaColumna(columnaActual == decl_.columnaPrestamo ? decl_.reglaPrestamo : columnaActual, m);
    });
}

}  // namespace worksheets
