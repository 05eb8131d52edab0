#pragma once
// The program's database access: the shape of ADO over SQLite files. Every ".mdb" of the system is a
// SQLite file under the same name. A Connection opens an existing file only (never creates one), runs
// statements with bound values and gives forward-only record sets read whole at open. Failures never
// throw: the call answers false / -1 / a closed record set and the connection keeps the error's number
// and description for the caller's message box.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {
namespace servidor {
class Sesion;
}

// A forward-only record set, read whole when it is opened.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return open_; }
    bool eof() const { return !open_ || pos_ >= rows_; }
    void moveNext() {
        if (pos_ < rows_) ++pos_;
    }
    void moveFirst() { pos_ = 0; }
    // ADO's forward-only cursor does not know its count: always -1. rows() gives the real count.
    long recordCount() const { return -1; }
    int rows() const { return int(rows_); }

    int fieldCount() const { return columns_ ? int(columns_->names.size()) : 0; }
    // The number of the record set's columns (Columns::id); 0 without columns.
    quint64 columnsId() const { return columns_ ? columns_->id : 0; }
    QString fieldName(int index) const;
    // The table a field is read from and its column there (their names as the schema declares them);
    // empty for a field the statement computes (a sum, an expression, a constant).
    QString fieldTable(int index) const;
    QString fieldColumn(int index) const;
    bool hasField(const QString& name) const;
    // The position of a field by its name (without regard to case); -1 when there is none.
    int fieldIndex(const QString& name) const;
    // Field of the current row by name (without regard to case) or by position. Null is a null
    // QVariant (isNull() true), distinct from 0 and "". An unknown name or a read at EOF gives an
    // invalid QVariant and sets fieldError().
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    bool fieldError() const { return fieldError_; }
    // A field of the current row that SQLite holds as a number (an integer or a real), as a double,
    // without making a QVariant of it; nullopt for Null, a text, a blob, an unknown position or EOF
    // (which the caller reads through field()).
    std::optional<double> fieldNumber(int index) const {
        if (eof() || index < 0 || index >= fieldCount()) return std::nullopt;
        const Cell& c = data_->cells[pos_ * size_t(fieldCount()) + size_t(index)];
        if (c.type == Cell::Integer) return double(c.integer);
        if (c.type == Cell::Real) return c.real;
        return std::nullopt;
    }

    // Whether a field of the current row is Null (false for an unknown position or EOF).
    bool fieldIsNull(int index) const {
        if (eof() || index < 0 || index >= fieldCount()) return false;
        return data_->cells[pos_ * size_t(fieldCount()) + size_t(index)].type == Cell::Null;
    }

    struct Cell;
    // The fields of the current row in order (fieldCount() of them), for a reader of many rows that
    // takes each field's kind and value itself; nullptr at EOF.
    const Cell* rowCells() const {
        return eof() ? nullptr : data_->cells.data() + pos_ * size_t(fieldCount());
    }

    // Filled by Connection.
    struct Cell {
        enum Type : quint8 { Null, Integer, Real, Text, Blob } type = Null;
        union {
            qint64 integer = 0;
            double real;
            qsizetype item;  // a text's or a blob's place in texts / blobs
        };
    };
    struct Data {
        std::vector<Cell> cells;  // row after row, fieldCount() to a row
        std::vector<QString> texts;
        std::vector<QByteArray> blobs;
    };
    // The names of the columns, with what finds one by name quickly.
    struct Columns {
        QStringList names;
        std::vector<size_t> folded;  // a hash of each name with its letters folded
        QStringList tables;          // where each column comes from (fieldTable, fieldColumn)
        QStringList origins;
        // No two names alike without regard to case (their folded hashes differ) and none beyond the first
        // plane: a name spelled as a column is that column, found by plain equality alone.
        bool distinct = true;
        // A number of its own, never given to other columns in the process: what was found of these
        // columns may be kept under it.
        quint64 id = 0;
        static size_t fold(QStringView name);
        explicit Columns(QStringList n, QStringList t = {}, QStringList o = {});
    };
    void setData(std::shared_ptr<const Columns> columns, std::shared_ptr<const Data> data);
    // The columns (names and origins) and every row as bytes, and back: fromBytes gives a closed record
    // set for bytes it cannot read whole (damaged, cut short, of another layout).
    QByteArray toBytes() const;
    static Recordset fromBytes(const QByteArray& bytes);

private:
    bool open_ = false;
    size_t pos_ = 0;
    size_t rows_ = 0;
    // Shared between copies: a record set is read-only once filled.
    std::shared_ptr<const Columns> columns_;
    std::shared_ptr<const Data> data_;
    mutable bool fieldError_ = false;
};

// A row of a query handed to its reader as it is read (Connection::queryRows), for a reader of many rows
// that keeps only what it takes of each (their identities, sums): no record set of the rows is made.
// Valid only while the call that hands it runs. Over a record set it is the record set's current row.
class QueryRow {
public:
    explicit QueryRow(const Recordset& rs) : rs_(&rs), n_(rs.fieldCount()) {}
    int fieldCount() const { return n_; }
    // The kinds of `count` fields from `from` on, with a number's value (a text or a blob has its kind
    // only: its value is had through field()). The positions must be within fieldCount().
    void cells(int from, int count, Recordset::Cell* out) const;
    // The fields `from` .. `from + count - 1` as numbers into `out`: a stored number as its double, Null
    // as 0; one look at each field and nothing else made, for a reader of many amounts a row. False when
    // one of them is a text or a blob (`out` then partly written: cells() and field() tell that row's
    // fields). The positions must be within fieldCount().
    bool numbers(int from, int count, double* out) const;
    // The field `index` made by NUMEROS_FILA over `count` values (SqlFunctions.h) into `out`: each value as
    // the program reads it as a number, one look at the row. False when the field is no such blob of
    // `count` values (`out` then unwritten). A file's statements only: a server has no such function.
    bool packedNumbers(int index, int count, double* out) const;
    // A field as Recordset::field gives it.
    QVariant field(int index) const;
    // A text field's UTF-8 bytes, valid until the next row (or the next call); empty for any other field.
    // For a reader that compares a text of each row with the row before's without making a QString.
    QByteArrayView utf8(int index) const;

private:
    friend class Connection;
    QueryRow() = default;
    mutable QByteArray utf8_;  // a record set's text, as UTF-8
    sqlite3_stmt* st_ = nullptr;     // a file's statement on its row
    const Recordset* rs_ = nullptr;  // or a record set's current row (a server's answer)
    int n_ = 0;
};

// ADO's number for "operation not allowed when the object is closed".
constexpr int ErrObjectClosed = 3704;

// The number of a table name for Connection::dataMark, the same for every spelling of the name
// (compared without regard to case) in the whole process.
int tableKey(const QString& table);
// The name of a table by its key (in small letters); empty for a key no name was given.
QString tableName(int key);

// A value for a placeholder of Connection::executeValues, of the kinds a load of thousands of rows binds:
// bound as execute() binds a QVariant of the same kind (none: Null; int, qlonglong, double, QString),
// without a variant made, kept and dropped for every value of every row.
struct BoundValue {
    enum Kind : quint8 { Null, Int, LongLong, Double, Text } kind = Null;
    qint64 whole = 0;   // Int, LongLong
    double number = 0;  // Double
    QString text;       // Text
    void set(int v) {
        kind = Int;
        whole = v;
    }
    void set(qlonglong v) {
        kind = LongLong;
        whole = v;
    }
    void set(double v) {
        kind = Double;
        number = v;
    }
    void set(const QString& v) {
        kind = Text;
        text = v;
    }
    // The variant of its kind (a Null one: an invalid variant).
    QVariant variant() const;
};

// A statement as a connection ran it (see Connection::setStatementObserver).
struct StatementRun {
    QString text;         // the text prepared
    QVariantList values;  // the values as bound: a number for a numeric column, -1 / 0 for a boolean
    QStringList reads;    // the tables it reads, in small letters
    QStringList writes;   // the tables it writes (by itself or through triggers), in small letters
    bool ok = false;      // it ran to its end
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file named by "Data Source=" of an ADO/Jet connection text (the password and the
    // other keys are ignored), or a plain path. Windows-style paths are accepted. The file must exist
    // and be a SQLite database. A file the user cannot write, or in a folder the user cannot write,
    // opens read-only (its writes then fail as read-only). On every writable open: WAL journalling,
    // synchronous=NORMAL. On every open: a busy timeout,
    // the Unicode NOCASE collation, like(), UCASE/upper and the Jet functions the statements use.
    bool open(const QString& connectionText);
    // How open(text, mode) treats the file: Default as open(text); ReadOnly opens it for reading only
    // (mode=ro), its writes fail as read-only; KeepJournal opens it writable without switching its
    // journal mode (a file another program keeps in its own mode stays in it).
    // Create: on a server, the schema is made (it must not exist); a file is never created.
    enum class OpenMode { Default, ReadOnly, KeepJournal, Create };
    bool open(const QString& connectionText, OpenMode mode);
    // Opens a schema of a PostgreSQL database (libpq): conninfo is a libpq connection string or
    // "service=NAME"; schema must exist (as a file must exist for open()), except with OpenMode::Create.
    // Every call then runs on the server with the same contract as on a file: the statements as the
    // program writes them, the same values, record sets, errors and transactions. A connection lost
    // (the server restarted, the network dropped) fails the running call, and the transaction open
    // with it; the next call after the transaction's end connects again.
    bool openServer(const QString& conninfo, const QString& schema, OpenMode mode = OpenMode::Default);
    bool isServer() const;
    // On a server: this connection's session pointed at another schema of the same server (made first
    // with OpenMode::Create), as openServer would open it but without a new connection; the marks move as
    // at an open. False (the connection left on its schema) on a file or when the schema cannot be had.
    bool openSchema(const QString& schema, OpenMode mode = OpenMode::Default);
    // The server's session of this connection, for this layer's own bulk work (nullptr on a file).
    servidor::Sesion* serverSession() const;
    // Whether the database cannot be written through this connection (opened read-only, a file
    // without write permission, a server whose schema a newer program made).
    bool isReadOnly() const;
    // Why a server connection cannot write when its cause is not the connection's mode (the server's
    // schema is newer than this program's); empty otherwise.
    QString readOnlyCause() const;
    // Whether a write could begin now: no other connection holds the database's write lock (a file);
    // the server always answers true while reachable. The error is kept when not.
    bool canBeginWrite();
    void close();
    // How long a statement waits for a lock held by another connection before it fails (milliseconds;
    // applies now and at later opens).
    void setBusyTimeout(int milliseconds);
    static constexpr int DefaultBusyTimeoutMs = 5000;
    bool isOpen() const;
    int state() const { return isOpen() ? 1 : 0; }  // adStateClosed 0 / adStateOpen 1
    QString path() const;

    // Runs one statement with values bound to its "?" placeholders. Returns the rows affected
    // (0 for statements that change none), or -1 on failure. A text holding a second statement is
    // refused. Values: a null QVariant binds Null, QDate / QDateTime bind ISO text
    // ("yyyy-mm-dd hh:mm:ss", a date alone at midnight), bool binds Jet's -1 / 0 (True / False in the
    // statement text mean the same). A text bound for a numeric column (by its declared type, or in
    // CAST(? AS <number type>)) is read with the regional number reading and bound as that number; a
    // text that is not a number is refused with an error naming the column. Jet-only constructs that
    // SQLite would read otherwise ("&" or "+" joining texts, LIKE with a "[...]" list) are refused.
    // Statements are kept prepared by their text.
    long long execute(const QString& sql, const QVariantList& params = {});
    // execute() with each value given by its kind: the same statement run with the same values, the same
    // answer and the same errors as execute() with the variant of each (BoundValue::variant).
    long long executeValues(const QString& sql, std::span<const BoundValue> values);
    // A write whose rows the caller knows from what it read under the connection's marks: it changes
    // exactly `rows` rows (at least that many with orMore). On a file, and outside a transaction, it runs
    // as execute() and answers as it does. Inside a transaction on a server it goes without waiting for
    // the server's answer and answers `rows`: the answer is read with the next one the connection waits
    // for (a query, the commit), and should the statement have failed or changed other rows, the whole
    // transaction fails there (every later statement and the commit fail with that cause; nothing of it
    // is kept).
    long long executeAhead(const QString& sql, const QVariantList& params, long long rows, bool orMore = false);
    // A store of rows the caller holds, outside a transaction, sent right after it took the marks as the
    // last look left them (tableMarkKnown): the update sql, which finds one row or more, then insertSql
    // when it finds none (another connection deleted them). The rows updated, 0 when the row was inserted,
    // -1 with the error set. On a server it may go without waiting for its answer, answering 1: the answer
    // is read at the connection's next use. A transaction trusting the marks that begins next sends its
    // statements behind it and reads it before its commit goes (the store failed: the transaction fails
    // whole with the store's cause, its commit a rollback; the row was gone: it fails as when another desk
    // committed, and the insert runs before anything else); any other use reads it first and fails with
    // the store's cause when it failed (settleAhead reads it alone). Elsewhere it runs as execute().
    long long storeAhead(const QString& sql, const QVariantList& params, const QString& insertSql,
                         const QVariantList& insertParams);
    // Outside a transaction, reads the answer of a store sent ahead (storeAhead) now and runs its insert
    // when its row was gone: false with the store's cause when it failed. True when none waits.
    bool settleAhead();
    // Runs a query; the record set is closed (isOpen() false) on failure.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // Runs a query as query() does, each row handed to `row` as it is read instead of a record set of
    // them all; false (the error kept as query() keeps it) on failure, after the rows read before it.
    // The reader must not use the connection while it is handed rows. On a server the answer comes
    // whole: its rows are handed from the record set.
    bool queryRows(const QString& sql, const QVariantList& params, const std::function<void(const QueryRow&)>& row);
    long long lastInsertId() const;

    // Jet's "IN '<file>'": makes another existing database file reachable as alias.table on this
    // connection (never creates the file). alias is a plain identifier chosen by the program.
    bool attach(const QString& path, const QString& alias);
    bool detach(const QString& alias);

    bool beginTrans();
    // beginTrans for work that is done again whole when its reads were stale: on a server it trusts the
    // marks as this connection's last look left them (with its own writes counted since) instead of
    // waiting for a look of its own. BEGIN and a check that no mark has moved go without waiting, read
    // with the transaction's first wait (a query, the commit). Should another connection have committed
    // since that look, the check fails the whole transaction there (every later statement and the commit
    // fail, nothing of it is kept) and knownMarksFailed() answers true until the next transaction
    // begins: the caller rolls back and does its work again, the transaction then beginning with a look.
    // Where no sound look stands to trust, and on a file, it is beginTrans.
    // While such a transaction is open, another connection of this thread to the same server database
    // asked for a mark outside a transaction (tableMark) answers it from its own last look without a
    // round trip, and this transaction checks that its marks still stand, with its own check: should they
    // have moved, it fails whole the same way (knownMarksFailed), and that connection looks next time.
    bool beginTransOnKnownMarks();
    // Whether the transaction begun by beginTransOnKnownMarks (open or just ended) failed its check.
    bool knownMarksFailed() const;
    // Whether beginTransOnKnownMarks would now trust the last look, which found the database's tables: its
    // check then fails too when the database is gone or changed since, so that work done again after a
    // failed check may take the database as there without a look of its own. False on a file.
    bool knownMarksHoldTables() const;
    // Reads the check's answer of the open transaction when it has not come yet (a round trip only then):
    // false when it failed. True on a file and after beginTrans.
    bool checkKnownMarks();
    bool commitTrans();
    bool rollbackTrans();
    bool inTransaction() const;

    // A mark of one table's rows as this connection sees them, for a cache of values read through it:
    // it moves whenever a statement that writes the table runs here, the schema changes, a
    // transaction ends (committed or rolled back, by the program or by SQLite) and the connection
    // opens or closes. Outside a transaction it is 0: another connection may write between two
    // statements, so nothing read then may be kept. A value kept with the mark it was read under is
    // what the database holds while the mark stays the same.
    quint64 dataMark(int tableKey) const;
    // The same mark kept from one transaction to the next: it moves whenever a statement that writes the
    // table runs here, a transaction is rolled back, the schema changes, a pragma runs, the connection
    // opens or closes, and when another connection (of this process or another) committed a change to
    // the file since the last look (SQLite's data_version): for a table the stamps follow (see
    // setTableStamps) only when that commit moved its stamp, for every other table at every such commit.
    // tableMark(-1), the connection's own mark, moves at every commit of another connection. 0 while
    // closed. A value read under it is what the database holds while it stays the same, inside a
    // transaction or not.
    quint64 tableMark(int tableKey) const;
    // tableMark as the last look at other connections left it, without a new look: on a server outside
    // a transaction each look is a round trip of its own, and a caller that writes whatever a look would
    // say takes the look with its write instead (the write's own marks, asked next, come from it). Where
    // no look stands, and on a file, tableMark itself.
    quint64 tableMarkKnown(int tableKey) const;
    // A number that stays the same while no mark of the connection can move, read without a call: not 0
    // only inside a transaction begun by beginTrans once tableMark has taken its look at other
    // connections' commits, and never the same again once a statement writes a table, the transaction
    // ends, the stamps or the schema are read anew or the connection closes. A caller that found a mark
    // unchanged while markSerial() gave a number (not 0) may take it as unchanged while it gives the
    // same number.
    quint64 markSerial() const { return markSerial_; }
    // A mark that moves only when what the file holds may have changed other than by rows written: the
    // connection opened or closed, a transaction (or a savepoint) was rolled back, the schema changed, a
    // pragma ran, another connection committed a change the stamps cannot account for. Rows this
    // connection writes and commits of other connections that the stamps follow leave it where it is:
    // a record of the rows written, kept in the file by its own triggers, then tells what changed
    // between two looks taken under the same mark. 0 while closed.
    quint64 historyMark() const;
    // The table of the connection's file that holds a stamp of each table whose every write moves it:
    // one row to a table, the table's name in its first column and an integer stamp in its second, set
    // anew to a number that never repeats (random()) by the file's own triggers at every insert, update
    // and delete of the table, whoever writes it. A table counts as stamped while the file holds, for
    // each of the three, a trigger without a WHEN condition (an UPDATE one for every column) whose body
    // writes the stamps table, and the stamps table holds one stamp for it. A commit of another
    // connection then moves the kept marks of only the stamped tables whose stamp changed (and those of
    // every other table); a stamps table missing or unreadable, or a changed schema, moves them all.
    // Applies now and at later opens; empty (the default): every mark moves at another connection's
    // commit.
    void setTableStamps(const QString& table);
    // The stamps the file holds now of the tables that count as stamped (see setTableStamps), by table
    // key, and the file's schema version, read in one snapshot; false (and no stamps) when there is no
    // stamps table or it cannot be read.
    bool currentStamps(std::unordered_map<int, qint64>& stamps, int& schemaVersion);
    // The work SQLite did for the last query run (its virtual machine's steps; on a server, its time in
    // such steps): how much reading the answer again would cost, which grows with the rows it went through.
    long long lastQuerySteps() const;
    // Whether the last query's answer came back over a round trip to a server (every statement there
    // waits for one): an answer kept in the return saves it however little the query cost, the kept
    // answers being read all in one statement.
    bool lastQueryRoundTrip() const;
    // Whether the query just run may be kept under the marks of the tables it read (filled into
    // tables): it succeeded, wrote nothing, began or ended no transaction, read only tables of the
    // connection's own file and called no function whose answer changes by itself (the time, a random
    // number).
    bool lastQueryKeepable(std::vector<int>* tables = nullptr) const;

    // Told each statement this connection runs, after it ran (benchmarks and tests; empty: nobody).
    using StatementObserver = std::function<void(const StatementRun&)>;
    void setStatementObserver(StatementObserver observer);
    // Told before the rows this connection reads may change: before each statement execute() runs and
    // before the connection closes (or opens another file). A reader that shows rows it reads later,
    // as they are looked at, reads the rest of them here. The listener is called while its owner
    // keeps it alive; it may read through the connection (never write).
    void addWriteListener(std::weak_ptr<const std::function<void()>> listener);

    // The last failure of this connection: a number (0 none) and its description. The number is
    // ErrObjectClosed for an operation on a closed connection, otherwise SQLite's primary result code
    // (SQLITE_CANTOPEN 14 for a missing file, SQLITE_NOTADB 26, SQLITE_BUSY 5, SQLITE_ERROR 1 ...).
    int errorNumber() const;
    QString errorDescription() const;
    void clearError();

    // Schema queries: tables of type TABLE with their stored names (no sqlite_ tables), the columns
    // of a table, whether a table has a column (names compared without regard to case).
    QStringList tables();
    QStringList columns(const QString& table);
    // On a server, every table's columns read in one question, ahead of a read of every table (each
    // table's would otherwise be asked on its own); nothing to do on files.
    void loadCatalog();
    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

    // SQLite's handle of a file connection; nullptr on a server.
    sqlite3* handle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    mutable quint64 markSerial_ = 0;
};

// True when the text is a literal of the program (QStringLiteral): its characters never move nor change
// while the program runs, so its address stands for it (kept statements and answers are found by it
// without hashing the whole text).
inline bool isLiteralText(const QString& text) {
    return !text.isNull() && !const_cast<QString&>(text).data_ptr().d_ptr();
}

// The file path inside an ADO/Jet connection text ("...;Data Source=C:\x\y.mdb;..."), or the text
// itself when it has no "Data Source=" key.
QString dataSourceOf(const QString& connectionText);

// Whether the database a path (or a connection text's "Data Source=") names exists: on the
// installation's server its schema, else its file. For the program's questions about another
// database of the installation (a taxpayer's return), which is a file on one store and not on the other.
bool databaseExists(const QString& path);

// Creates a new database file from SQL statements, written with journal_mode=DELETE (for blank
// databases shipped in install/). Each text may hold several statements separated by ";" (a whole
// script). Fails when the file exists; a failed creation leaves no file behind. Uses the same NOCASE
// collation as Connection, so indexes over text columns are built in the order the program reads.
bool createDatabase(const QString& path, const QStringList& statements, QString* error = nullptr);
// Folds the log of every Connection of this process open on the file back into the file
// (wal_checkpoint(TRUNCATE)), so that a copy of the file alone holds every committed row.
void checkpointConnections(const QString& path);
// Replaces a database file with the content of another through a temporary copy beside it and a
// rename. Every Connection of this process open on the target is closed first (its owner reopens it);
// a target still in use by another process is refused. The original stays when anything fails.
bool replaceDatabase(const QString& target, const QString& source, QString* error = nullptr);

// Creates a schema on the server from SQL statements as createDatabase does a file: fails when it
// exists; a failed creation leaves nothing behind.
bool createSchema(const QString& conninfo, const QString& schema, const QStringList& statements,
                  QString* error = nullptr);
// Creates the installation's own schema and functions on the server when missing (idempotent), and
// records in qnf22.instalacion the version of that schema this program makes. A server recorded by a
// newer program is left as it is (its functions are not replaced by older ones): false, and *error says so.
bool prepararServidor(const QString& conninfo, QString* error = nullptr);
// The round trips this process made to the installation's server so far: each statement, or flight of
// statements, whose answer it waited for (what sets a desk's time there more than the statements' work).
quint64 vueltasServidor();
// The statements this process sent to the installation's server so far (a run of one of the program's
// statements, a look, a transaction's word; the writes of a transaction sent as one statement count once).
quint64 sentenciasServidor();
// The version of the installation's schema on the server this program makes and knows. A server whose
// qnf22.instalacion records a higher one was prepared by a newer program: this one does not write there.
inline constexpr int kVersionEsquemaServidor = 1;
// What a desk whose program is older than the server's schema is told (the server at `direccion`
// records `version`).
QString textoVersionServidor(const QString& direccion, int version);

}  // namespace platform::db
