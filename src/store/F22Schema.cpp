#include "store/F22Schema.h"


#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <array>

#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace f22_schema {

int gAperturas = 0;

// A table as created: its name and its columns in order, in the Jet form ("IDU TEXT(2)",
// "OTRO{1..5} DOUBLE" for a numbered run, the digits written as in the bounds: MES{00..13}).
struct Tabla {
    const char* nombre;
    const char* columnas;
};

const Tabla kDetalle57Bis = {
    "Detalle_57Bis",
    "ID_Entrada TEXT(5), TIPOITEM TEXT(4), NUMITEM TEXT(4), MES INT, DEPOSITO DOUBLE, "
    "GIRO DOUBLE"};
const Tabla kDetalleCod = {"DetalleCod", "IDDetalle DOUBLE, NOMBRE TEXT(100), VALOR TEXT(255), TIPO INTEGER"};
const Tabla kEdaxx = {"EDAXX",
                      "IDU TEXT(2), CODIGOF22 TEXT(5), NUMITEM TEXT(3), NOMBRELA TEXT(100), RUT TEXT(9), "
                      "RENTAC DOUBLE, RENTAP DOUBLE, PORCREDI DOUBLE, MONCREDI DOUBLE, MONCREDISD DOUBLE, "
                      "MONIPE DOUBLE, TIPO TEXT(50), OTRO{1..5} DOUBLE"};
const Tabla kEdaxx2018 = {"EDAXX2018",
                          "IDU TEXT(2), CODIGOF22 TEXT(5), NUMITEM TEXT(3), NOMBRELA TEXT(100), RUT TEXT(9), "
                          "TIPO1 TEXT(50), TIPO2 TEXT(50), C{1..24} DOUBLE, C{26..33} DOUBLE"};
const Tabla kEda07 = {"EDA07",
                      "IDU TEXT(2), TIPOPROP TEXT(5), NUMITEM TEXT(3), PAGADA TEXT(1), CORRELAT TEXT(3), "
                      "ANOCUOTA INTEGER, NUMCUOTA INTEGER, ANOPAGO INTEGER, MESPAGO INTEGER, MONTO DOUBLE"};
const Tabla kEnajenaciones = {
    "ENAJENACIONES",
    "TENAJ INTEGER, NACC INTEGER, RELA TEXT(2), FEC TEXT(10), DPRECIO DOUBLE, "
    "DCOSTO DOUBLE, DMMVALOR DOUBLE, VPRECIO DOUBLE, VCOSTO DOUBLE, VMMVALOR DOUBLE, "
    "PORSMVC DOUBLE, MVCDMV DOUBLE, MONTOP DOUBLE, MVCP DOUBLE, MVCDAS DOUBLE, "
    "ID COUNTER"};

// The tables made sure of after ENAJENACIONES, in this order.
const Tabla kTablasFinales[] = {
    {"EDA04",
     "IDU TEXT(2), TIPOPROP TEXT(4), NUMITEM TEXT(3), NUMEROL TEXT(8), COMUNA TEXT(15), UBICACIO TEXT(20), "
     "CONTRIBU DOUBLE, AVALUO DOUBLE, ARRIPAGO DOUBLE, NMESES DOUBLE, REBAVAL TEXT(2), CUANTOS DOUBLE, "
     "OBLIGADAS DOUBLE, REBAJA TEXT(2), PAR_RELA TEXT(5)"},
    {"EDA21",
     "IDU TEXT(2), TIPOPROP TEXT(4), CON_AANTE DOUBLE, CON_94P94 DOUBLE, CON_94P95 DOUBLE, AVALUO DOUBLE, "
     "AVALUOSD DOUBLE, ARRIENDO DOUBLE, ARRIENDOSD DOUBLE, REBAJA_REN DOUBLE, REBAJA_CDT DOUBLE, "
     "RENAFEC DOUBLE, CRED1A DOUBLE"},
    {"EDA00",
     "TIVALMES TEXT(6), NUMITEM TEXT(3), NUMCERTI TEXT(6), MES{00..13} DOUBLE, TVALOR TEXT(1), "
     "PORCRED1A DOUBLE, PORCRED21 DOUBLE, INC1A DOUBLE, CRED1A DOUBLE, CREDEX21 DOUBLE, INCRET DOUBLE, "
     "PPM{00..13} DOUBLE, TOPE{00..13} DOUBLE, OTRO{00..13} DOUBLE, RETIRO{00..13} DOUBLE, DETALLE DOUBLE, "
     "CREDSINDEV DOUBLE"},
    {"EDA05",
     "IDU TEXT(2), TIPOVEHI TEXT(4), NUMITEM TEXT(3), MARCA TEXT(20), ANIO TEXT(4), INSCRIP TEXT(10), "
     "DESCRIP TEXT(15), TASACION DOUBLE"},
    {"EDA11",
     "TIPOITEM TEXT(4), NUMITEM TEXT(3), VARIANTE TEXT(1), NUMCERTI TEXT(20), RENTA{01..12} DOUBLE, "
     "IMPUES{01..12} DOUBLE, TVALOR TEXT(1), DETALLE DOUBLE"},
    {"EDA06",
     "IDU TEXT(2), NUMITEM TEXT(3), NOMBRELA TEXT(25), RUT TEXT(9), PORPARTI DOUBLE, MONPARTI DOUBLE, "
     "MONFINAL DOUBLE, PORCREDI DOUBLE, MONCREDI DOUBLE, CREDSINDEV DOUBLE"},
    {"EDA31",
     "TIPO TEXT(2), LINEA INTEGER, HMES{01..12} DOUBLE, AMES{01..12} DOUBLE, MAX{01..12} DOUBLE, "
     "REB{01..12} DOUBLE, TOTDIV DOUBLE, TOTREB DOUBLE"},
    {"EDA99",
     "TRATMPRE TEXT(6), NUMITEM TEXT(3), RUTEMPRE TEXT(9), NOMBRELA TEXT(25), NOMBRECO TEXT(25), "
     "ART14BIS TEXT(2), RUT_EXT TEXT(15)"},
    {"EDA02",
     "TIPOITEM TEXT(4), NUMITEM TEXT(3), LINEDETA TEXT(3), MES TEXT(3), TIPGASTO DOUBLE, DESGASTO TEXT(16), "
     "MONGASTO DOUBLE, MONCONDE DOUBLE, MONSINDE DOUBLE, PORCONDE DOUBLE, PORSINDE DOUBLE, CRED1ACAT DOUBLE, "
     "INC DOUBLE, INCRET DOUBLE"},
    {"EDAFONDO",
     "TIPOITEM TEXT(4), NUMITEM TEXT(3), NUMCERTI TEXT(20), INSTITUC TEXT(50), RUT TEXT(9), NETDEPO DOUBLE, "
     "NETGIRO DOUBLE, NETPOSIT DOUBLE, NETNEGAT DOUBLE, LINEA TEXT(2), CREDGLOB DOUBLE"},
    {"EDA63",
     "NUMITEM TEXT(16), TIPOITEM DOUBLE, INSTITUC TEXT(50), NUMCERT DOUBLE, A_POS DOUBLE, A_NEG DOUBLE, "
     "R_POS DOUBLE, R_NEG DOUBLE, O_POS DOUBLE, O_NEG DOUBLE"},
    {"EDA26",
     "NUMITEM TEXT(3), NUMCERTI TEXT(20), INSTITUC TEXT(50), RUT TEXT(9), NETPOSIT DOUBLE, NETNEGAT DOUBLE, "
     "C54BIS TEXT(1), T_CAPMOB DOUBLE"},
    {"EDA42",
     "NUMITEM TEXT(3), NUMCERTI TEXT(20), INSTITUC TEXT(50), RUT TEXT(9), NETPOSIT DOUBLE, NETNEGAT DOUBLE, "
     "ART54BIS TEXT(1), EDA TEXT(2)"},
    {"EDA15",
     "TIPOITEM TEXT(4), NUMITEM TEXT(3), NUMCERTI TEXT(20), TVALOR TEXT(1), RENIMPO{01..12} DOUBLE, "
     "IMPDETE{01..12} DOUBLE, IMPRETE{01..12} DOUBLE, MAYOR{01..12} DOUBLE, DETALLE DOUBLE"},
    {"EDA37",
     "NUMITEM TEXT(3), NUMCERTI TEXT(20), TVALOR TEXT(1), MES{01..13} DOUBLE, ANIO TEXT(4), MES TEXT(2), "
     "LINEA DOUBLE, DETALLE DOUBLE"},
    {"EDA22", "TIPOITEM TEXT(3), NUMITEM TEXT(10), LINEA DOUBLE, MES TEXT(2), DEPOSITO DOUBLE, GIRO DOUBLE"},
    {"EDAGASEDU",
     "ING1 DOUBLE, ING2 DOUBLE, USOEX1 DOUBLE, USOCOM1 DOUBLE, NOMBRE TEXT(100), CUMPLE TEXT(2)"},
    {"EDA19", "CORRELAT TEXT(3), RUTEMSOC TEXT(9), NOMEMPRE TEXT(50), MONTO DOUBLE"},
    {"EDANEW2021",
     "IDU TEXT(2), NUMITEM TEXT(3), NOMBRELA TEXT(25), RUT TEXT(9), MONTO DOUBLE, CRED33 DOUBLE, "
     "CREDRETDIV DOUBLE, CREDINGDIF DOUBLE, PPMDISP DOUBLE"},
};

// The indexes on the worksheet tables' key columns: the pass sums and reads their rows by these keys.
// Each holds only columns that every statement reading the table's rows through it compares with one
// value (a sum groups them, or the statement orders them), so that rows read through it come in the
// order they always came: the order they were written in. A statement that compares none of them with a
// value does not read through it (EDA15's NUMITEM: the summary rows looked up among the certificates).
// An index `enOrden` holds the key and the order of a worksheet's rows, for the grids' loads and the
// first row of a key read alone (store::indiceEnOrden): it indexes the rows under store::kFilasEnOrden,
// so no statement that does not name that condition reads through it (its rows would come in its order).
// An index `montos` holds, after its columns (the key, then the order), the amounts a grid's first load
// sums, under store::kFilasConMontos (store::indiceConMontos).
struct Indice {
    const char* tabla;
    std::initializer_list<const char*> columnas;
    bool enOrden = false;
    // On a server, columns the index carries beside its key (PostgreSQL's INCLUDE), so that a read of
    // only those and the key is answered from the index alone.
    std::initializer_list<const char*> incluidas = {};
    std::initializer_list<const char*> montos = {};
};
const Indice kIndices[] = {
    {"EDAXX2018", {"IDU", "TIPO1"}},
    {"EDAXX", {"IDU", "TIPO"}},
    {"EDA00", {"TIVALMES"}},
    {"EDA04", {"IDU", "TIPOPROP", "NUMITEM"}},
    {"EDA05", {"IDU", "TIPOVEHI", "NUMITEM"}},
    {"EDA06", {"IDU"}},
    {"EDA07", {"IDU", "TIPOPROP", "NUMITEM"}},
    {"EDA11", {"TIPOITEM", "VARIANTE"}},
    {"EDA15", {"TIPOITEM"}},
    {"EDA15", {"NUMITEM"}},
    {"EDA21", {"TIPOPROP"}},
    {"EDA31", {"TIPO"}},
    {"EDA42", {"EDA"}},
    {"EDA99", {"TRATMPRE", "NUMITEM"}},
    {"EDAFONDO", {"LINEA"}},
    {"ENAJENACIONES", {"LINEA"}},
    {"Detalle_57Bis", {"ID_Entrada", "NUMITEM", "TIPOITEM"}},
    {"EDAXX", {"IDU", "NUMITEM"}, true},
    {"EDAXX2018", {"IDU", "NUMITEM"}, true},
    {"EDAXX2018", {"IDU", "TIPO1", "NUMITEM"}, true},
    {"EDAXX2018", {"IDU", "CODIGOF22", "NUMITEM"}, true},
    {"EDA06", {"IDU", "NUMITEM"}, true},
    {"EDAFONDO", {"TIPOITEM", "LINEA", "NUMITEM"}, true},
    {"EDA26", {"T_CAPMOB", "NUMITEM"}, true},
    {"EDA42", {"EDA", "NUMITEM"}, true},
    {"EDA63", {"NUMITEM"}, true},
    {"EDA22", {"TIPOITEM", "LINEA", "NUMITEM"}, true},
    {"EDA02", {"TIPOITEM", "NUMITEM"}, true},
    // A payer's month row (its kind and item) found without walking every row of its kind.
    {"EDA00", {"TIVALMES", "NUMITEM"}, true},
    // The partners' credits, read whole in their order: without it every opening sorted them.
    {"EDA19", {"CORRELAT"}, true},
    // The amounts the grids of companies' rows total over every row at their first opening (the
    // attributed items, the taxed withdrawals and others of EDAXX): read from the index in the rows'
    // order, no row looked up in the table, where the kinds' rows lie among each other.
    {"EDAXX",
     {"IDU", "NUMITEM"},
     false,
     {},
     {"RENTAC", "MONCREDI", "MONCREDISD", "OTRO1", "OTRO2", "OTRO3", "OTRO4", "OTRO5", "OTRO6"}},
};

// On a server only: a text there compares through ICU's case-blind order, several times the cost of a
// file's comparison for each row a statement walks, and a fee certificate looked up by its number (a box
// form's row, `TIPOITEM = ? AND NUMITEM = ? AND VARIANTE = ?`) compared every row's number. A statement
// that names no order reads a table's rows there in their numbers' order whatever index it walks, so an
// index there changes no order; it is the server's own (a move to files leaves it behind: see
// ServidorSql's indice()).
const Indice kIndicesServidor[] = {
    {"EDA11", {"TIPOITEM", "VARIANTE", "NUMITEM"}},
    // The provisional payments' months, their identities read in order among every row of their key
    // (`IDU`, `CODIGOF22`): SQLite answers that from its index of the key and the item, which holds each
    // row's number; the server's holds no row number of its own, so it read every row of the key from
    // the table too (and preferred the index of `IDU` and the item, comparing each row's code). This one
    // holds the number: once the server has marked the table's pages all visible (its vacuum) the read
    // touches the index alone. Under the same condition as the program's, it serves what that one does.
    {"EDAXX2018", {"IDU", "CODIGOF22", "NUMITEM"}, true, {"rowid"}},
};

// Columns added to tables of older builds, in this order.
struct Columna {
    const char* nombre;
    const char* tipo;
};
const Columna kColumnasEdaxx[] = {
    {"CODIGOF22", "Text(5)"}, {"OTRO6", "DOUBLE"},     {"OTRO7", "DOUBLE"},    {"OTRO8", "DOUBLE"},
    {"OTRO9", "DOUBLE"},      {"OTRO10", "DOUBLE"},    {"NUMITEM2", "DOUBLE"}, {"NUMEROL", "DOUBLE"},
    {"COMUNA", "DOUBLE"},     {"UBICACION", "DOUBLE"}, {"REBAJA", "DOUBLE"},   {"PAR_RELA", "DOUBLE"},
    {"NMES", "INTEGER"},
};
const Columna kColumnasEnajenaciones[] = {
    {"LINEA", "INTEGER"},    {"TAB", "INTEGER"},   {"MEJOR", "DOUBLE"},    {"MEJOR1", "DOUBLE"},
    {"PORSMVCOM", "DOUBLE"}, {"MVMVAL", "DOUBLE"}, {"MVACOM", "DOUBLE"},   {"MONPER", "DOUBLE"},
    {"PORMPMP", "DOUBLE"},   {"MVCOMP", "DOUBLE"}, {"MVCOMDAS", "DOUBLE"},
};

// The stamps of the worksheet tables: one row to a table, its stamp set anew (random(), which no copy
// of the file repeats) by the table's triggers at every row any program inserts, updates or deletes.
// A connection of this program told of it reads it after another connection's commit (a transfer,
// another instance) and reads again only the worksheet tables whose stamp moved. The code table and
// the detail values have none: every pass writes them by the thousand.
const char* const kTablaSellos = store::kTablaSellosF22;
const char* const kSucesos[][2] = {{"Alta", "INSERT"}, {"Cambio", "UPDATE"}, {"Baja", "DELETE"}};

// The detail groups of the codes, in the order they are assigned, with the codes given a row first
// so that the assignment finds one. 958 and 959 pass from group 1 to group 11 at every upgrade; code
// 110 keeps group 3 (no statement gives it another group).
struct Grupo {
    int grupo;
    std::initializer_list<const char*> codigos;
    std::initializer_list<const char*> asegurar;
};
const Grupo kGrupos[] = {
    {1, {"958", "959"}, {"958", "959"}},
    {2, {"912"}, {"912"}},
    {3, {"110"}, {"110"}},
    {4, {"605", "155"}, {}},
    {5, {"113"}, {"113"}},
    {6, {"1040", "1041"}, {"1040"}},
    {7, {"1045", "1046", "1047"}, {"1045"}},
    {8, {"18", "19", "20"}, {"18"}},
    {9, {"1028", "1029"}, {"1028"}},
    {10, {"963", "964", "965"}, {"963"}},
    {11, {"958", "959"}, {"958"}},
    {12, {"1037", "1038", "1039"}, {}},
    {13, {"954", "955"}, {}},
    {14, {"610"}, {}},
    {15, {"1103", "1104"}, {}},
    {16, {"176"}, {}},
    {17, {"746"}, {}},
    {18, {"833"}, {}},
    {19, {"166"}, {}},
    {20, {"32", "76", "34"}, {}},
    {21, {"159", "748"}, {}},
    {22, {"1052"}, {}},
    {23, {"1032", "1031"}, {}},
    {24, {"603", "108"}, {}},
    {26, {"201", "174"}, {}},
    {27, {"606", "152"}, {}},
    {28, {"1098", "1030", "161"}, {}},
    {29, {"822"}, {}},
    {45, {"2223"}, {"2223"}},
};

// The SQLite declaration of one Jet column type: text compares without regard to case, COUNTER
// numbers rows by itself and never reuses a number.
QString tipoSqlite(const QString& tipoJet) {
    static const QRegularExpression texto(QStringLiteral("^\\s*TEXT\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = texto.match(tipoJet);
    if (m.hasMatch()) return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(m.captured(1));
    const QString t = tipoJet.trimmed().toUpper();
    if (t == u"DOUBLE") return QStringLiteral("DOUBLE");
    if (t == u"INTEGER" || t == u"INT") return QStringLiteral("INTEGER");
    if (t == u"COUNTER") return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    return QString();
}

bool esIdentificador(const QString& s) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return id.match(s).hasMatch();
}

// The column definitions of a table, runs expanded.
QStringList columnas(const char* lista) {
    static const QRegularExpression run(QStringLiteral("^(\\w*)\\{(\\d+)\\.\\.(\\d+)\\}$"));
    QStringList out;
    for (const QString& item : QString::fromLatin1(lista).split(QLatin1Char(','))) {
        const QString s = item.trimmed();
        const int sp = s.indexOf(QLatin1Char(' '));
        const QString nombre = s.left(sp);
        const QString tipo = tipoSqlite(s.mid(sp + 1));
        const QRegularExpressionMatch m = run.match(nombre);
        if (!m.hasMatch()) {
            out << nombre + QLatin1Char(' ') + tipo;
            continue;
        }
        const int ancho = int(m.captured(2).size());
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
            out << m.captured(1) + QStringLiteral("%1").arg(i, ancho, 10, QLatin1Char('0')) +
                       QLatin1Char(' ') + tipo;
    }
    return out;
}

QString createTable(const Tabla& t) {
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(t.nombre), columnas(t.columnas).join(u", "));
}

// Creates the table when the database lacks it. A failure is skipped.
void asegurarTabla(const Tabla& t) {
    if (!ExisteTabla(QLatin1String(t.nombre))) gConexionF22.execute(createTable(t));
}

// What the schema table says at the opening's check, read once for the whole check (on a server each
// question is a round trip): the indexes' names, the first entry under each name and the triggers' texts,
// all by name in small letters. An entry the check drops or makes sends the next question to a new read.
struct EsquemaLeido {
    bool leido = false;
    QSet<QString> indices;
    QHash<QString, std::array<QString, 3>> porNombre;  // type, name, sql
    QHash<QString, QString> disparadores;
};
EsquemaLeido gEsquemaLeido;

const EsquemaLeido& esquemaLeido() {
    if (gEsquemaLeido.leido) return gEsquemaLeido;
    gEsquemaLeido = {};
    gEsquemaLeido.leido = true;
    for (platform::db::Recordset rs = gConexionF22.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
         !rs.eof(); rs.moveNext()) {
        const QString tipo = rs.field(0).toString(), nombre = rs.field(1).toString(), bajo = nombre.toLower();
        if (tipo == u"index") gEsquemaLeido.indices.insert(bajo);
        if (tipo == u"trigger") gEsquemaLeido.disparadores.insert(bajo, rs.field(2).toString());
        if (!gEsquemaLeido.porNombre.contains(bajo)) gEsquemaLeido.porNombre.insert(bajo, {tipo, nombre, rs.field(2).toString()});
    }
    gConexionF22.clearError();
    return gEsquemaLeido;
}

// The names of the database's indexes, in small letters, read once: an index present is not made again
// (a statement that changes the schema, even one that finds it made, sets every connection's statements
// to be prepared anew; on a server it is a round trip). Empty when they could not be read: every index is
// then asked for.
QSet<QString> indicesPresentes() { return esquemaLeido().indices; }

// Creates the index named when the database lacks it.
void asegurarIndice(const QString& nombre, const QString& crear, const QSet<QString>& presentes) {
    if (!presentes.contains(nombre.toLower())) gConexionF22.execute(crear);
}

// Creates the index when the database lacks it, under its name with `prefijo` before it. A failure (a
// table of an older build without the column) is skipped: the statements work without it.
void asegurarIndice(const Indice& i, const QSet<QString>& presentes, const QString& prefijo = QString()) {
    QStringList columnas, incluidas;
    for (const char* c : i.columnas) columnas << QLatin1String(c);
    for (const char* c : i.incluidas) incluidas << QLatin1String(c);
    const bool montos = i.montos.size() > 0;
    // The columns carried are part of the name: an index of the same key that carries other columns is
    // another index, made beside it.
    const QString nombre =
        prefijo + QStringLiteral("IX_%1_%2").arg(QLatin1String(i.tabla),
                                                 columnas.join(u'_') +
                                                     (i.enOrden ? QStringLiteral("_ORDEN")
                                                      : montos  ? QStringLiteral("_MONTOS")
                                                                : QString()) +
                                                     (incluidas.isEmpty() ? QString()
                                                                          : QStringLiteral("_CON_") + incluidas.join(u'_')));
    for (const char* c : i.montos) columnas << QLatin1String(c);
    const char* condicion = i.enOrden ? store::kFilasEnOrden : montos ? store::kFilasConMontos : nullptr;
    asegurarIndice(nombre,
                   QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                           .arg(nombre, QLatin1String(i.tabla), columnas.join(u", ")) +
                       (incluidas.isEmpty() ? QString() : QStringLiteral(" INCLUDE (%1)").arg(incluidas.join(u", "))) +
                       (condicion ? QStringLiteral(" WHERE ") + QLatin1String(condicion) : QString()),
                   presentes);
}

// The table as crear makes it: anything else under its name (a view, a table of another text, an index or a
// trigger made by another program) is dropped first.
void asegurarTabla(const QString& nombre, const QString& crear) {
    const auto hecha = esquemaLeido().porNombre.value(nombre.toLower());
    const QString& tipo = hecha[0];
    bool cambia = false;
    if (!tipo.isEmpty() && !(tipo == u"table" && hecha[2] == crear) &&
        QStringList({QStringLiteral("table"), QStringLiteral("view"), QStringLiteral("index"),
                     QStringLiteral("trigger")})
            .contains(tipo)) {
        gConexionF22.execute(QStringLiteral("DROP %1 \"%2\"")
                                 .arg(tipo.toUpper(), QString(hecha[1]).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
        cambia = true;
    }
    if (!gConexionF22.hasTable(nombre)) {
        gConexionF22.execute(crear);
        cambia = true;
    }
    if (cambia) gEsquemaLeido = {};
}

// The record of written rows numbers its entries on, never reusing a number: its sequence must have room
// for them. A sequence spent or close to it (another program wrote an entry numbered near the largest
// integer, or set the sequence there), one that is no integer, stands below an entry or is written twice
// would make every write of the tables it follows fail, by anyone, as if the disk were full. The record
// is then made anew, empty with no sequence: the opening reads every table whole anyway, and what
// another program kept of the record goes with the schema change. A sequence without a value (a server's,
// before its first entry) numbers on from the largest entry, as none would.
void asegurarSecuenciaFilas(const QString& filas) {
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT (SELECT count(*) FROM sqlite_sequence WHERE name = ?1) <= 1 "
                       "AND coalesce((SELECT max(Orden) FROM %1), 0) < ?2 "
                       "AND coalesce((SELECT CASE WHEN seq IS NULL OR (typeof(seq) = 'integer' AND seq < ?2 AND "
                       "seq >= coalesce((SELECT max(Orden) FROM %1), 0)) THEN 1 ELSE 0 END "
                       "FROM sqlite_sequence WHERE name = ?1), 1) = 1")
            .arg(filas),
        {filas, qint64(1) << 62});
    if (rs.isOpen() && !rs.eof() && rs.fieldNumber(0).value_or(0) == 1) return;
    gConexionF22.clearError();
    gConexionF22.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(filas));
    // What dropping the table leaves of its sequence (a second row another program wrote) goes too.
    gConexionF22.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {filas});
    gConexionF22.execute(store::sqlFilasEscritas());
}

// The stamps table, and for each worksheet table present its stamp and its three triggers, when
// missing (only those are made: the statements made at each opening stay few). A failure is skipped: a
// table without them is read again after every outside commit. The names are compared as written (no
// NOCASE): the triggers name each table as made, and each row written costs one look-up of its stamp.
void asegurarSellos() {
    const QString sellos = QLatin1String(kTablaSellos);
    const QString crear =
        QStringLiteral("CREATE TABLE %1 (Tabla TEXT(64) PRIMARY KEY, Sello INTEGER) WITHOUT ROWID")
            .arg(sellos);
    // Anything else under its name (a view, a table of other columns or without the key, made by another
    // program) would make every write of a worksheet table fail in its triggers, or grow at every opening.
    asegurarTabla(sellos, crear);
    // The record of written rows: the pass takes it only as made here.
    const QString filas = QLatin1String(store::kTablaFilasEscritasF22);
    asegurarTabla(filas, store::sqlFilasEscritas());
    asegurarSecuenciaFilas(filas);
    const QHash<QString, QString> disparadores = esquemaLeido().disparadores;  // by name in small letters: the text
    // The tables that have their stamp's row, read once (a row present is what the insert would keep).
    QSet<QString> sellados;
    bool selladosLeidos = false;
    {
        platform::db::Recordset rs = gConexionF22.query(QStringLiteral("SELECT Tabla FROM %1").arg(sellos));
        selladosLeidos = rs.isOpen();
        for (; !rs.eof(); rs.moveNext())
            if (rs.field(0).typeId() == QMetaType::QString) sellados.insert(rs.field(0).toString());
        gConexionF22.clearError();
    }
    QList<const Tabla*> tablas = {&kDetalle57Bis, &kEdaxx, &kEdaxx2018, &kEda07, &kEnajenaciones};
    for (const Tabla& t : kTablasFinales) tablas << &t;
    for (const Tabla* t : tablas) {
        const QString nombre = QLatin1String(t->nombre);
        if (!ExisteTabla(nombre)) continue;
        if (!selladosLeidos || !sellados.contains(nombre))
            gConexionF22.execute(
                QStringLiteral("INSERT OR IGNORE INTO %1 (Tabla, Sello) VALUES (?, random())").arg(sellos),
                {nombre});
        bool faltaba = false;
        const QStringList textos = store::disparadoresSellos(nombre);
        for (int i = 0; i < textos.size(); ++i) {
            const QString disparador = QStringLiteral("Sello%1_%2").arg(QLatin1String(kSucesos[i][0]), nombre);
            if (disparadores.contains(disparador.toLower())) continue;
            faltaba = true;
            gConexionF22.execute(QString(textos[i]).replace(QStringLiteral("CREATE TRIGGER "),
                                                            QStringLiteral("CREATE TRIGGER IF NOT EXISTS ")));
        }
        // Writes made while a trigger was missing moved no stamp: the table gets a new one, so that
        // nothing known of it under the old stamp (the columns found sound) holds.
        if (faltaba)
            gConexionF22.execute(QStringLiteral("UPDATE %1 SET Sello = random() WHERE Tabla = ?").arg(sellos),
                                 {nombre});
    }
    const QString revisadas = QLatin1String(store::kTablaRevisadasF22);
    if (!gConexionF22.hasTable(revisadas))
        gConexionF22.execute(
            QStringLiteral("CREATE TABLE %1 (Tabla TEXT(64), Columna TEXT(64), Sello INTEGER, "
                           "PRIMARY KEY (Tabla, Columna)) WITHOUT ROWID")
                .arg(revisadas));
    // A trigger of another text under the name of one of the record's is made again.
    for (const QString& tabla : store::tablasConFilasEscritas()) {
        if (!ExisteTabla(tabla)) continue;
        const QStringList textos = store::disparadoresFilasEscritas(tabla);
        for (int i = 0; i < textos.size(); ++i) {
            const QString nombre =
                QStringLiteral("Fila%1_%2").arg(QLatin1String(kSucesos[i][0]), tabla).toLower();
            const auto hay = disparadores.constFind(nombre);
            if (hay != disparadores.cend() && *hay == textos[i]) continue;
            if (hay != disparadores.cend())
                gConexionF22.execute(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(nombre));
            gConexionF22.execute(textos[i]);
        }
    }
    const QString respuestas = QLatin1String(store::kTablaRespuestasF22);
    if (!gConexionF22.hasTable(respuestas))
        gConexionF22.execute(
            QStringLiteral("CREATE TABLE %1 (Clave INTEGER PRIMARY KEY, Datos BLOB)").arg(respuestas));
}

void agregarColumnas(const char* tabla, const Columna* cols, size_t n) {
    for (size_t i = 0; i < n; ++i)
        AgregarColumnaSiFalta(QLatin1String(tabla), QLatin1String(cols[i].nombre),
                              QLatin1String(cols[i].tipo));
}

// Gives each code its detail group. The groups the codes hold are read once: a code whose every row holds
// its group already is not written (at most openings none is).
void asignarGrupos() {
    QHash<QString, int> grupos;  // each code's last group: 958 and 959 end in group 11
    QStringList codigos;
    for (const Grupo& g : kGrupos) {
        for (const char* c : g.asegurar) AsegurarFilaCodigo(QLatin1String(c));
        for (const char* c : g.codigos) {
            if (!grupos.contains(QLatin1String(c))) codigos << QStringLiteral("'%1'").arg(QLatin1String(c));
            grupos.insert(QLatin1String(c), g.grupo);
        }
    }
    QSet<QString> escribir;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT Cod, IDDetalle FROM Tablacodigo WHERE Cod IN (%1)").arg(codigos.join(u", ")));
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) escribir.insert(it.key());
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString cod = rs.field(0).toString();
        if (!grupos.contains(cod) || rs.fieldNumber(1) != std::optional<double>(grupos.value(cod))) escribir.insert(cod);
    }
    for (const Grupo& g : kGrupos)
        for (const char* c : g.codigos)
            if (escribir.contains(QLatin1String(c)))
                gConexionF22.execute(QStringLiteral("UPDATE Tablacodigo SET IDDetalle = ? WHERE Cod = ?"),
                                     {g.grupo, QLatin1String(c)});
}

// Whether the open F22 database cannot be written: the engine opened it read-only, or the file
// carries no write permission at all (which an administrator's account would otherwise ignore).
bool baseSoloLectura() { return gConexionF22.isReadOnly(); }

}  // namespace f22_schema

bool ExisteTabla(const QString& nombre) {
    // On a closed connection the schema would be empty and every table would look missing.
    if (!gConexionF22.isOpen() && store::contribuyenteAbierto()) AbrirBaseF22();
    const QStringList tablas = gConexionF22.tables();
    return tablas.contains(nombre, Qt::CaseSensitive);
}

bool EXISTECAMPO(const QString& tabla, const QString& campo) {
    if (!gConexionF22.isOpen() && store::contribuyenteAbierto()) AbrirBaseF22();
    gConexionF22.clearError();
    const QStringList cols = gConexionF22.columns(tabla);
    if (gConexionF22.errorNumber() != 0) {
        platform::MsgBox(QStringLiteral("Error %1 (%2) en procedimiento EXISTECAMPO")
                             .arg(gConexionF22.errorNumber())
                             .arg(gConexionF22.errorDescription()),
                         platform::vbOKOnly);
        return false;
    }
    return cols.contains(campo, Qt::CaseSensitive);
}

bool AgregarColumnaSiFalta(const QString& tabla, const QString& columna, const QString& tipo) {
    const QString sqlTipo = f22_schema::tipoSqlite(tipo);
    if (!f22_schema::esIdentificador(tabla) || !f22_schema::esIdentificador(columna) || sqlTipo.isEmpty() ||
        sqlTipo.contains(u"PRIMARY"))
        return false;
    if (!store::asegurarConexionF22()) return false;
    if (gConexionF22.hasColumn(tabla, columna)) return true;
    return gConexionF22.execute(
               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabla, columna, sqlTipo)) >= 0;
}

bool ActualizarEstructuraF22() {
    using namespace f22_schema;
    ++gAperturas;
    auto rechazar = [](const QString& causa) {
        platform::MsgBox(
            QStringLiteral("No se puede abrir la base de datos del F22 del contribuyente:\n%1\n\n%2")
                .arg(platform::files::nativePath(store::rutaBaseF22()), causa),
            platform::vbCritical);
        CerrarBaseF22();
        return false;
    };
    gConexionF22.setTableStamps(QLatin1String(kTablaSellos));
    if (!AbrirBaseF22()) return rechazar(gConexionF22.errorDescription());
    // A database every later store would fail on is refused now, while the opening can still say why.
    if (baseSoloLectura()) {
        // On a server the cause is the server's (a schema made by a newer program), not a file's mode.
        const QString causa = gConexionF22.readOnlyCause();
        return rechazar(causa.isEmpty() ? QStringLiteral("El archivo es de sólo lectura.") : causa);
    }
    if (!gConexionF22.hasTable(QStringLiteral("Tablacodigo")))
        return rechazar(
            QStringLiteral("Falta la tabla de códigos (Tablacodigo): la base de datos está dañada."));
    // One transaction: the upgrade is quick and a half-done upgrade never stays behind.
    const bool transaccion = gConexionF22.beginTrans();
    gEsquemaLeido = {};
    const auto olvidar = qScopeGuard([] { gEsquemaLeido = {}; });
    const QSet<QString> indices = indicesPresentes();

    // The code table gets the detail group column.
    for (const QString& t : gConexionF22.tables()) {
        if (t.compare(u"Tablacodigo", Qt::CaseInsensitive) != 0) continue;
        if (!gConexionF22.hasColumn(t, QStringLiteral("IDDetalle")))
            gConexionF22.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN IDDetalle DOUBLE").arg(t));
        asegurarIndice(QStringLiteral("IX_Tablacodigo_Cod"),
                       QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Tablacodigo_Cod ON %1 (Cod)").arg(t), indices);
        asignarGrupos();
    }

    asegurarTabla(kDetalle57Bis);
    asegurarTabla(kDetalleCod);
    asegurarIndice(QStringLiteral("IX_DetalleCod_Nombre"),
                   QStringLiteral("CREATE INDEX IF NOT EXISTS IX_DetalleCod_Nombre ON DetalleCod (IDDetalle, NOMBRE)"),
                   indices);
    SembrarDetalleCod();

    asegurarTabla(kEdaxx);
    agregarColumnas("EDAXX", kColumnasEdaxx, std::size(kColumnasEdaxx));
    asegurarTabla(kEdaxx2018);
    asegurarTabla(kEda07);
    asegurarTabla(kEnajenaciones);
    agregarColumnas("ENAJENACIONES", kColumnasEnajenaciones, std::size(kColumnasEnajenaciones));
    for (const Tabla& t : kTablasFinales) asegurarTabla(t);
    for (const Indice& i : kIndices) asegurarIndice(i, indices);
    if (gConexionF22.isServer())
        for (const Indice& i : kIndicesServidor) asegurarIndice(i, indices, QStringLiteral("qnf22_"));
    asegurarSellos();

    if (transaccion && !gConexionF22.commitTrans()) {
        const QString error = gConexionF22.errorDescription();
        gConexionF22.rollbackTrans();
        platform::MsgBox(
            QStringLiteral("No se pudo actualizar la base de datos del F22 del contribuyente:\n%1")
                .arg(error),
            platform::vbCritical);
        return false;
    }
    return true;
}

namespace store {

QStringList tablasConFilasEscritas() {
    return {QStringLiteral("EDA15"), QStringLiteral("EDA11"), QStringLiteral("EDAXX"), QStringLiteral("EDAXX2018")};
}
QStringList tablasConEspejo() { return {QStringLiteral("EDAXX"), QStringLiteral("EDAXX2018")}; }

QString sqlFilasEscritas() {
    return QStringLiteral("CREATE TABLE %1 (Orden INTEGER PRIMARY KEY AUTOINCREMENT, Tabla TEXT(64), Fila INTEGER, "
                          "Marca INTEGER DEFAULT (random()))")
        .arg(QLatin1String(kTablaFilasEscritasF22));
}

QStringList disparadoresFilasEscritas(const QString& tabla) {
    // An update records the row where it stands and, when it moved it, where it stood.
    const QString anotar = QStringLiteral("INSERT INTO %1 (Tabla, Fila) VALUES ('%2', %3.rowid);")
                               .arg(QLatin1String(kTablaFilasEscritasF22), tabla);
    const QString cuerpos[] = {
        anotar.arg(QStringLiteral("new")),
        anotar.arg(QStringLiteral("new")) +
            QStringLiteral(" INSERT INTO %1 (Tabla, Fila) SELECT '%2', old.rowid WHERE old.rowid IS NOT new.rowid;")
                .arg(QLatin1String(kTablaFilasEscritasF22), tabla),
        anotar.arg(QStringLiteral("old")),
    };
    QStringList textos;
    for (int i = 0; i < 3; ++i)
        textos << QStringLiteral("CREATE TRIGGER Fila%1_%2 AFTER %3 ON %2 BEGIN %4 END")
                      .arg(QLatin1String(f22_schema::kSucesos[i][0]), tabla,
                           QLatin1String(f22_schema::kSucesos[i][1]), cuerpos[i]);
    return textos;
}

QStringList disparadoresSellos(const QString& tabla) {
    QStringList textos;
    for (const auto& [sufijo, suceso] : f22_schema::kSucesos)
        textos << QStringLiteral("CREATE TRIGGER Sello%1_%2 AFTER %3 ON %2 BEGIN UPDATE %4 SET Sello = random() WHERE "
                                 "Tabla = '%2'; END")
                      .arg(QLatin1String(sufijo), tabla, QLatin1String(suceso), QLatin1String(kTablaSellosF22));
    return textos;
}

bool indiceEnOrden(const QString& tabla, const QStringList& iguales) {
    for (const f22_schema::Indice& i : f22_schema::kIndices) {
        if (!i.enOrden || tabla.compare(QLatin1String(i.tabla), Qt::CaseInsensitive) != 0) continue;
        bool todas = true;
        for (const char* c : i.columnas) todas = todas && iguales.contains(QLatin1String(c), Qt::CaseInsensitive);
        if (todas) return true;
    }
    return false;
}

bool indiceConMontos(const QString& tabla, const QStringList& iguales, const QString& orden,
                     const QStringList& campos) {
    for (const f22_schema::Indice& i : f22_schema::kIndices) {
        if (i.montos.size() == 0 || i.columnas.size() != size_t(iguales.size()) + 1 ||
            tabla.compare(QLatin1String(i.tabla), Qt::CaseInsensitive) != 0 ||
            orden.compare(QLatin1String(*(i.columnas.end() - 1)), Qt::CaseInsensitive) != 0)
            continue;
        bool todas = true;
        for (auto c = i.columnas.begin(); c + 1 != i.columnas.end(); ++c)
            todas = todas && iguales.contains(QLatin1String(*c), Qt::CaseInsensitive);
        for (const QString& campo : campos) {
            bool esta = false;
            for (const char* m : i.montos) esta = esta || campo.compare(QLatin1String(m), Qt::CaseInsensitive) == 0;
            todas = todas && esta;
        }
        if (todas) return true;
    }
    return false;
}

int aperturasF22() { return f22_schema::gAperturas; }
void reiniciarAperturasF22() { f22_schema::gAperturas = 0; }

QStringList blankF22Statements() {
    return {QStringLiteral(
        "CREATE TABLE Tablacodigo (Cod TEXT(20) COLLATE NOCASE, Descripcion TEXT(100) COLLATE NOCASE, "
        "valor TEXT(255) COLLATE NOCASE, tipo INTEGER, linea TEXT(10) COLLATE NOCASE, "
        "formulario TEXT(50) COLLATE NOCASE, indice TEXT(10) COLLATE NOCASE)")};
}

bool createBlankF22Database(const QString& mdbPath, QString* error, const QString& sqlPath) {
    QStringList statements = blankF22Statements();
    if (!sqlPath.isEmpty()) {
        QFile f(platform::files::nativePath(sqlPath));
        if (!f.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("cannot read %1: %2").arg(sqlPath, f.errorString());
            return false;
        }
        statements = QStringList{QString::fromUtf8(f.readAll())};
    }
    return platform::db::createDatabase(platform::files::nativePath(mdbPath), statements, error);
}

}  // namespace store
