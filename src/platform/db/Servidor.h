#pragma once
// A Connection's session on a PostgreSQL server (libpq): this layer's own use. The connection hands
// every call here when it was opened on a schema of the installation's server. The session's code lives
// in the units Servidor*.cpp, one for each part of its work (this folder's README.md names them), and
// what they share in ServidorInterno.h.
#include <QHash>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Db.h"
#include "platform/db/ServidorSql.h"
#include "platform/db/SqlStatement.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace platform::db::servidor {

class Sesion {
public:
    Sesion();
    ~Sesion();
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // Opens the schema (made when crear, which fails when it exists); false with the error set.
    bool abrir(const QString& conninfo, const QString& esquema, bool crear);
    void cerrar();
    // A connection's session to the server is kept open when the connection closes, for the next one
    // to open the same schema: a connection to the server costs its own process there (milliseconds),
    // where a file opens at once, and the program opens a database for each short task. tomar gives
    // such a session, as a new one opened now would be (its statements kept prepared), or null;
    // devolver takes one in (or closes it when it cannot be kept).
    static std::unique_ptr<Sesion> tomar(const QString& conninfo, const QString& esquema);
    static void devolver(std::unique_ptr<Sesion> sesion);
    bool abierta() const { return pg_ != nullptr; }
    QString esquema() const { return esquema_; }
    QString conninfo() const { return conninfo_; }
    // The server's address as a user reads it (host, port, database), never a password.
    QString direccion() const;

    // adelanto >= 0: the caller knows the write changes that many rows (at least that many when oMas), from
    // what it read under the marks. Inside a transaction such a plain write (no rows given back, no schema
    // changed) goes to the server without waiting for its answer and answers adelanto; its answer is read
    // with the next one the session waits for (a read, the commit), and a failure there, or another count,
    // fails the whole transaction: every later statement and the commit fail with that cause, and nothing
    // of it is kept. Outside a transaction, or for another statement, it runs as any other.
    long long ejecutar(const QString& sql, const QVariantList& valores, long long adelanto = -1, bool oMas = false);
    // Connection::storeAhead: the update of rows the caller holds, outside a transaction, right after it took
    // the marks as the last look left them (marcaSabida), and the insert of the row when the update finds
    // none. Where that holds, the update goes to the server without waiting (its own transaction, ended by
    // a sync of its own) and answers 1; its answer is read at the session's next use (a transaction begun
    // trusting the marks sends its statements behind it and reads it before its commit goes). Elsewhere
    // kNoAdelantada, nothing done: the caller runs it as any write.
    static constexpr long long kNoAdelantada = -2;
    long long guardarAdelantado(const QString& sql, const QVariantList& valores, const QString& insertar,
                                const QVariantList& valoresInsertar);
    // Outside a transaction, reads the answer of the store sent ahead and runs its insert when its row was
    // gone: false with the store's cause when it failed (said once). True at once when nothing waits.
    bool asentarTienda();
    Recordset consultar(const QString& sql, const QVariantList& valores);
    long long ultimoId() const { return ultimoId_; }
    // The microseconds the last query took, from sending it to its whole answer (0: none ran): the
    // server tells nothing of the rows it went through.
    long long ultimoCosto() const { return ultimoCosto_; }

    // Reads the answers of the writes sent ahead now (nothing to read: nothing is sent), for a call that
    // waits for the server on its own; false when one of them failed the transaction (the error set).
    bool recogerAdelantadas();

    bool comenzar();
    // comenzar trusting the marks as the last look left them (with this session's own counted writes):
    // BEGIN and a check that the schema's digest and the sum of its marks still read so (kAsercion) go
    // ahead, read with the transaction's first wait, in place of a look waited for. When the check fails (another desk
    // committed since), the transaction fails whole at that wait and confianzaRota() answers true until
    // the next transaction begins; the next look is a real one. Where no sound short look stands: comenzar.
    bool comenzarConfiando();
    bool confianzaRota() const { return confianzaRota_; }
    // Whether comenzarConfiando would now trust the last look, and that look found the schema's tables
    // (read under the digest it read): the transaction's check then answers too whether the schema is
    // still there, so the caller may take it as there without a look of its own.
    bool confiariaConTablas() const;
    // Reads the check's answer when it is still on its way (a round trip only then): false when it failed.
    bool comprobarConfianza();
    bool confirmar();
    bool deshacer();
    bool enTransaccion() const { return transaccion_; }
    // The program's savepoints, as SQLite takes them (a savepoint outside a transaction begins one, whose
    // release commits it); each statement's own savepoint never reaches past them.
    bool guardarPunto(const QString& nombre);
    bool liberarPunto(const QString& nombre);
    bool deshacerHastaPunto(const QString& nombre);

    bool adjuntar(const QString& esquema, const QString& alias);
    bool soltar(const QString& alias);

    // Points the session at another schema of its server (made first when crear), outside a transaction
    // and without attached schemas: one round trip where opening another session costs a server process.
    // What it kept of the schema it leaves (prepared statements, catalogue, marks) goes.
    bool cambiarEsquema(const QString& esquema, bool crear);
    // Rows in COPY's text format into a table of the schema (the columns named as the server keeps them),
    // in one round trip: a move's bulk write, past the translation. A failure inside a transaction dooms
    // it (the caller's whole copy fails). The rows written, or -1 with the error set.
    long long copiar(const QString& tabla, const QStringList& columnas, const QByteArray& filas);
    // Outside a transaction, has the server analyse the tables of the schema whose written rows call for
    // it (see FilasSinAnalizar): one round trip, only after a bulk write. A read outside a transaction
    // asks for it first; a copy asks for it once it committed, for the desks that read what it made.
    void analizarCrecidas();
    // Statements that make tables, views, indexes or triggers (no values), each translated as ejecutar
    // would, sent as one script: one round trip for what a statement a time costs several each. The
    // catalogue is read as it stands before the script (a trigger's translation that needs an index
    // comes in a later script than the index). False with the error set.
    bool guionDeSentencias(const QStringList& sentencias);
    // The session's connection for a reader of many tables at once (queries of its own, outside a
    // transaction, that leave the session as they found it); null inside a transaction or while the
    // server cannot be reached (the error set). A connection lost meanwhile is found at the next call.
    PGconn* conexionLibre();

    // The marks of Connection (dataMark, tableMark, historyMark, markSerial) on the server. Outside a
    // transaction each statement reads its own snapshot, after any other desk's commit: no mark
    // stands (each answer is a number never given before). A transaction begun by comenzar reads one
    // snapshot throughout, and its first statement reads the stamps table and a digest of the schema
    // in that snapshot: a table whose every write moves its stamp (its triggers write the stamps
    // table) keeps its mark from one transaction to the next while its stamp and the schema stay;
    // every other table's mark moves at each transaction. This session's own writes move the marks of
    // the table written and of every table its triggers write. Outside a transaction the marks a caller
    // asks one after the other (a table's, then the connection's own) come from one look, the same
    // instant for all: a look stands for the next mark only while no statement went to the server from
    // this process since, and not beyond a millisecond.
    quint64 marcaDatos(int tabla) const;
    quint64 marcaTabla(int tabla);
    // The mark as the last look left it (this session's own writes since moving it), without a look of
    // its own outside a transaction: 0 never, marcaTabla's answer where no sound look stands.
    quint64 marcaSabida(int tabla);
    quint64 marcaHistoria() const;
    void fijarSellos(const QString& tabla);
    // Connection::currentStamps on the server: the stamps the stamps table holds now (this session's own
    // writes included) of the tables whose every write moves them, and a number that every change of the
    // schema moves (from the digest of the look); false when there is no stamps table or no look.
    bool sellosActuales(std::unordered_map<int, qint64>& sellos, int& version);
    void fijarSerie(quint64* serie) { serie_ = serie; }
    // The tables the last statement read and wrote (by itself or through triggers), in small letters.
    void tablasUltima(QStringList& lee, QStringList& escribe) const;
    // The tables the last query read (their keys), when its answer may be kept under their marks.
    bool ultimaGuardable(std::vector<int>* tablas) const;

    QStringList tablas();
    QStringList columnas(const QString& tabla);
    // Reads every table's columns of the schema in one question, which columnas() and the queries' column
    // names would ask table by table (a read of the whole schema asks once).
    void leerCatalogo();
    // Runs a script (statements separated by ";", no values) in the schema; false with the error set. A
    // script that makes a temporary table comes with its translation (the marks it moves).
    bool guion(const QString& texto, const Traduccion* temporal = nullptr);

    // Why this session writes nothing: the server's schema is newer than this program's (empty when not).
    QString causaSoloLectura() const { return soloLectura_; }

    int numeroError() const { return numero_; }
    QString descripcionError() const { return descripcion_; }
    void limpiarError() {
        numero_ = 0;
        descripcion_.clear();
    }
    void fallar(int numero, const QString& descripcion) {
        numero_ = numero;
        descripcion_ = descripcion;
    }

private:
    struct Preparada;
    struct Resultado;
    struct Valores;
    // The values as the server takes them for the prepared statement; false with the error set.
    bool convertir(const Preparada& p, const QVariantList& valores, Valores& v);
    // dejarTienda: the store sent ahead, still unanswered, is left for the caller's own flight to read.
    bool listo(bool dejarTienda = false);
    bool transaccionAbierta();
    bool conectar();
    Preparada* preparar(const QString& sql, const QVariantList& valores);
    // Runs the prepared statement with the values; the result (null with the error set on failure).
    // Outside a transaction, tras (the short look, prepared) is sent after the statement in the same round
    // trip, its answer left in miradaTras_ when both went through.
    std::shared_ptr<Resultado> correr(Preparada& p, const QVariantList& valores, Preparada* tras = nullptr);
    // One run of the statement sent (in the pipeline) or run and waited for: as prepared, or, for one
    // planned for each run's values, its text with the values (the server's unnamed statement).
    bool enviarCorrida(const Preparada& p, const Valores& v);
    PGresult* esperarCorrida(const Preparada& p, const Valores& v);
    std::shared_ptr<Resultado> miradaTras_;
    bool fijo(const char* sql);
    // The writes of the open transaction sent ahead (see ejecutar), in the order sent, whose answers are
    // not read yet: the pipeline stays open, without a sync, until a call waits for an answer.
    struct Adelantada {
        std::shared_ptr<const Preparada> p;  // null: a savepoint's statement (texto)
        QByteArray texto;
        bool asercion = false;  // the check of comenzarConfiando
        bool aval = false;      // the check of another session's marks (avalar)
        bool tienda = false;    // the store sent ahead outside a transaction (guardarAdelantado), a sync after it
    };
    // The store sent ahead (guardarAdelantado). While its answer is unread it stands first in adelantadas_,
    // before whatever the transaction that follows sends behind it.
    struct Tienda {
        bool enCamino = false;  // its answer not read yet
        bool insertar = false;  // its update found no row: the insert is to run, outside a transaction
        int numero = 0;         // it failed, and no call said so yet: the cause the next use fails with
        QString causa;
        QString sqlInsertar;
        QVariantList valoresInsertar;
        std::shared_ptr<const Preparada> p;
    };
    Tienda tienda_;
    // The store failed the open transaction, first: the check's failure after it (the marks counted the
    // store) is not another desk's commit.
    bool tiendaCondeno_ = false;
    bool tiendaPendiente() const { return tienda_.enCamino || tienda_.insertar || tienda_.numero != 0; }
    // Reads the store's answer (the first of the pipeline's still to read), up to its sync.
    void tomarTienda();
    std::vector<Adelantada> adelantadas_;
    // The first of them that failed, or changed other rows than its caller knew: the open transaction
    // fails whole (0: none).
    int numeroAdelantada_ = 0;
    QString causaAdelantada_;
    bool prepararAdelantada(Preparada& p);
    bool adelantar(Preparada& p, const Valores& v, long long filas, bool oMas);
    // Sends one run of the write as adelantar does, without noting it among adelantadas_.
    bool enviarAdelantada(const Preparada& p, const Valores& v, long long filas, bool oMas);
    // The runs of one write sent ahead one after the other (a pass stores hundreds of codes, each a run of
    // the same update) wait here and go as one statement for all their rows: each run a statement costs
    // the server its execution, its trigger and its count for every row. The first few runs of such a
    // series go each alone at once (the server writes them while the desk goes on); the rest wait. The lot
    // stands in adelantadas_ as one write, last, until soltarLote sends it, which every call that sends
    // anything else on the session does first (ending the series); its answer is read as any write's sent
    // ahead.
    struct Lote;
    std::unique_ptr<Lote> lote_;
    // Whether the write can go in a lot (an update of given values by given keys of a table without
    // triggers of its own), and its lot statement prepared: once per prepared statement.
    bool prepararLote(Preparada& p);
    // Ends the savepoint a statement was prepared under, back to it first where the server refused the
    // statement (so the transaction goes on as before it); false where the connection went meanwhile.
    bool soltarPreparar(bool preparada);
    // A statement prepared in one round trip (see prepararEnVuelo): the answers of what went in the flight.
    struct Vuelo {
        bool enviado = false;    // the flight went (false: nothing sent, or its BEGIN or savepoint failed)
        bool resguardo = false;  // the savepoint still stands (the server refused something after it)
        PGresult* consulta = nullptr;     // the question asked under the savepoint before the preparation
        PGresult* preparada = nullptr;    // the preparation's answer
        PGresult* descripcion = nullptr;  // the description of its values' types
        ~Vuelo();
    };
    Vuelo prepararEnVuelo(const char* nombre, const char* sql, int n, const unsigned* tipos, bool describir,
                          const char* consulta = nullptr, const char* valorConsulta = nullptr);
    bool juntarEnLote(Preparada& p, const Valores& v, long long filas, bool oMas);
    // Sends the lot waiting, if any; false when it could not be sent (the transaction fails whole then).
    bool soltarLote();
    // The sync of the pipeline was read before its time (fewer answers than statements): nothing more to read.
    bool sincroniaLeida_ = false;
    bool adelantarFijo(const char* sql);
    void condenar(int numero, const QString& causa);
    // Reads their answers, the pipeline's sync sent after them (and after what goes with them).
    void leerAdelantadas();
    // A statement without values sent behind the writes ahead, with the sync, in one round trip: its result.
    PGresult* trasAdelantadas(const char* sql);
    // Reads up to the pipeline's sync and leaves pipeline mode.
    void hastaSincronia();
    // Ends a transaction that a write sent ahead failed: rolled back, the cause said.
    bool terminarCondenada();
    void olvidarAdelantadas();
    // The session holds no prepared statement of its own any more (closed, or all deallocated).
    void olvidarPreparadas();
    void numeracionTras(const Traduccion& t, const Resultado& r);
    void fallo(PGresult* r);
    void falloConexion();
    // A statement sent ahead that libpq could not send: the connection lost, or the open transaction
    // doomed with libpq's cause.
    void falloEnvio();
    Catalogo catalogo();
    struct ColumnaServidor {
        QString nombre;
        QString tipo;
        bool identidad = false;
    };
    const std::vector<ColumnaServidor>& columnasServidor(const QString& tabla);
    void olvidarCatalogo();
    // The whole catalogue of the schema read at once (leerCatalogo without its checks). The next miss of
    // columnasServidor or ortografiaTabla reads it when leerEntero_ (a session opened, or taken again after
    // the schema changed), else asks for the one table: a session's first statements name one table after
    // another, a question each.
    void leerCatalogoEntero();
    bool leerEntero_ = false;
    QString ortografiaTabla(unsigned oid, QHash<QString, QString>* columnas, QHash<int, QString>* porNumero = nullptr);

    PGconn* pg_ = nullptr;
    QString conninfo_;
    QString esquema_;
    QHash<QString, QString> alias_;  // alias in small letters -> schema
    QHash<QString, std::shared_ptr<Preparada>> preparadas_;
    // The statements the server refused to prepare: for the generation and the schema's digest then, the
    // error it gave.
    struct Rechazo {
        unsigned generacion = 0;
        QString resumen;
        int numero = 0;
        QString descripcion;
    };
    QHash<QString, Rechazo> rechazadas_;
    int siguiente_ = 0;
    bool transaccion_ = false;
    bool pasoPreparado_ = false;  // the statements of each statement's savepoint are prepared on pg_
    bool tablasPreparada_ = false;  // the question of tablas() is prepared on pg_
    bool sirvePreparada_ = false;   // the question of tomar() is prepared on pg_
    bool asercionPreparada_ = false;  // the check of comenzarConfiando is prepared on pg_
    bool avalPreparado_ = false;  // the check of avalar is prepared on pg_
    bool asercionAvalPreparada_ = false;  // both checks in one statement are prepared on pg_
    // The check of the transaction begun by comenzarConfiando failed: marks it trusted had moved.
    bool confianzaRota_ = false;
    // The check cannot be had on this server (it failed otherwise than by moved marks): comenzar.
    bool sinAsercion_ = false;
    // The last look was the short one, answered with the schema's digest unchanged: what the check compares.
    bool breveVista_ = false;
    bool puedeConfiar() const;
    // While a transaction begun by comenzarConfiando is open, another session of the same database asked
    // for a mark outside a transaction answers it from its own last look, unchanged, instead of a look
    // waited for: the open transaction checks in its snapshot (with its own check, read at its first
    // wait, the commit at the latest) that the other schema's digest and marks still read as that look
    // left them (avalar). Should they not, the transaction fails whole as when its own marks moved
    // (confianzaRota), and the sessions so answered take a real look next. avalada_: the number of the
    // vouching under which this session last answered so; avaladas_: the sessions this one vouched for
    // in its open transaction.
    // The writes of this process's other sessions to this session's schema since its last look: the server's
    // marks count them as another desk's, which a check would find moved (the work done twice), so that a
    // look then is taken instead of trusting. escritasPropias_: this session's own writes there, counted
    // into the process's (see anotarEscrita); ajenasAlMirar_: the others' at its last look.
    QString claveEscritas_;
    quint64 escritasPropias_ = 0;
    quint64 ajenasAlMirar_ = 0;
    void anotarEscrita();
    quint64 escritasAjenas() const;
    quint64 avalada_ = 0;
    std::vector<Sesion*> avaladas_;
    bool sinAval_ = false;  // a check of another session's marks failed otherwise than by moved marks
    bool avalar(Sesion& otra);
    bool avaladaAhora();
    // Ends the vouching of this session's transaction; what it answered for others without a look, when
    // the transaction did not commit, is looked at again.
    void soltarAval(bool confirmada);
    // The program's savepoints open in the transaction, the oldest first, and whether the first one began it.
    std::vector<QString> puntos_;
    bool transaccionDePunto_ = false;
    bool esquemaEnTransaccion_ = false;  // the open transaction changed the schema
    bool perdida_ = false;
    QString soloLectura_;
    // soloLectura_ came with a transaction that found the installation's version moved: the session is set
    // to read only once that transaction ended (see listo).
    bool soloLecturaPendiente_ = false;
    // The installation's version was read when the session connected (its table is there): each
    // transaction checks it again, at its beginning when it trusts the marks (versionEnComienzo_), with
    // its commit otherwise.
    bool versionComprobada_ = false;
    bool versionEnComienzo_ = false;
    // Sends the check of the installation's version ahead of the commit (versionVigente).
    void adelantarVersion();
    // Whether the session's schema was there when it connected (the count of the first round trip; -1: not asked).
    int esquemaContado_ = -1;
    // The session ran a statement that may leave a temporary table or a setting behind (notarAjuste).
    bool ajustada_ = false;
    void notarAjuste(const Traduccion& t);
    long long ultimoId_ = 0;
    long long ultimoCosto_ = 0;
    int numero_ = 0;
    QString descripcion_;
    quint64 epoca_ = 0;
    QHash<QString, std::vector<ColumnaServidor>> columnas_;
    QHash<QString, unsigned> oids_;  // each table of columnas_ by its number on the server
    QHash<QString, QStringList> claves_;
    struct TablaServidor {
        QString nombre;
        QHash<QString, QString> columnas;
        QHash<int, QString> porNumero;  // every column's name (in small letters) by its number
    };
    QHash<unsigned, TablaServidor> tablasPorOid_;
    // What tablas() and columnas() answered in the open transaction, which reads one snapshot of the
    // catalogue throughout: asked again, they answer the same until the transaction ends or its own
    // statements may have changed the schema (a statement that changes it, a script, a savepoint's end).
    struct CatalogoTransaccion {
        bool tablasSabidas = false;
        QStringList tablas;
        QHash<QString, QStringList> columnas;  // by table, in small letters
    };
    CatalogoTransaccion catalogoTx_;
    // What tablas() read last, under the schema's digest then (see resumenCatalogo_): given again while a
    // look that stands reads the same digest.
    struct TablasSabidas {
        bool leidas = false;
        QString resumen;
        QStringList tablas;
    };
    TablasSabidas tablasSabidas_;
    // The answers of reads of the schema's catalogue view alone (sqlite_master), by text and values, under
    // the digest they were read at, as tablas() keeps its answer: given again while a look that stands
    // reads that digest (any change of the schema, by anyone, moves it; one of this process's own drops
    // them). A return's opening reads the view whole twice, each a millisecond or more of the server's.
    struct RespuestaCatalogo {
        QString resumen;
        std::shared_ptr<const Recordset::Columns> columnas;
        std::shared_ptr<const Recordset::Data> datos;
    };
    QHash<QString, RespuestaCatalogo> respuestasCatalogo_;
    static bool leeSoloCatalogo(const Preparada& p);
    const RespuestaCatalogo* respuestaCatalogo(const QString& clave);
    bool catalogoVigente();
    unsigned generacion_ = 0;

    // The marks (see marcaTabla).
    quint64 epocaGuardada_ = 0;
    quint64 epocaAjena_ = 0;
    std::vector<quint64> ultimaEscritura_;
    quint64* serie_ = nullptr;
    bool miradaHecha_ = false;
    // The last look outside a transaction, while it may answer the next mark too (miradaReciente).
    bool miradaSana_ = false;
    quint64 enviadasMirada_ = 0;
    std::chrono::steady_clock::time_point horaMirada_{};
    bool miradaReciente() const;
    // The count of statements sent (gEnviadas) when marcaSabida last answered from the last look, without a
    // look of its own: while nothing was sent since, the caller works on the marks it knows (a typed box's
    // store of a row it holds), and a write of rows it knows then goes without the look (see ejecutar).
    quint64 sabidaEnviadas_ = ~quint64(0);
    quint64 marcaVista(int tabla) const;  // marcaTabla's answer from the look that stands
    QString miradaBreve() const;  // the short look's statement
    bool esMirada(const QString& sql) const;  // one of the looks' statements, kept across changes of the schema
    // comenzar left BEGIN for the pipeline of the statement that follows (its look): sent before anything else.
    bool comienzoPendiente_ = false;
    // comenzar sent BEGIN and the transaction's look without waiting (the program goes on meanwhile, another
    // session's round trip among it): their answers are read before anything else reaches the server or
    // a mark is given (recibirComienzo).
    bool comienzoEnCamino_ = false;
    bool enviarComienzo();
    void recibirComienzo();
    QString tablaSellos_;
    QString resumen_;                            // the digest of the schema at the last look
    // The digest under which the catalogue read (columns, keys, tables by number) stands: every entry was read
    // at it or later, and a look that finds another one drops them.
    QString resumenCatalogo_;
    std::unordered_map<int, qint64> sellos_;      // by table key
    std::vector<char> sellados_;                  // by key: its stamp follows every write
    std::unordered_map<int, std::vector<int>> escritasPorDisparador_;  // by key: the tables its triggers write
    QString resumenAprendido_;  // the digest sellados_ and escritasPorDisparador_ were learned under
    // By key: the tables its triggers write at every row an insert, an update or a delete changes (a
    // trigger of no condition for each of the three writes them), which a statement that changed a row
    // surely wrote.
    std::unordered_map<int, std::vector<int>> siempreEscritas_;
    // The server's own marks (qnf22.marcas) of the tables that carry them, by key, as the last look read
    // them plus this session's own writes since, once they are committed: a table whose mark reads the
    // same at the next look was written by nobody else meanwhile. Each transaction that writes a table
    // adds one to its mark (its trigger); escritasTx_ holds the tables the open transaction wrote,
    // contadasTx_ those whose count the transaction's last look read already, and cuentaRota_ tells that
    // a savepoint rolled back may have taken a count back (none is applied then).
    std::unordered_map<int, qint64> marcas_;
    // What the last short look read in marks of rows that no table of marcas_ holds (a table the desk does
    // not follow): with marcas_, the sum of the schema's marks the check compares (sumaMarcas).
    qint64 restoMarcas_ = 0;
    qint64 sumaMarcas() const;
    std::unordered_set<int> escritasTx_, contadasTx_;
    bool cuentaRota_ = false;
    void olvidarPropias();
    bool todasMarcadas_ = false;  // every table of the schema carried its mark at the last look
    bool sinVistazo_ = false;  // the server lacks qnf22.vistazo (made by an older program): qnf22.mirada
    bool sinBreve_ = false;    // the short look is not to be had (see mirar): the whole one
    void contarPropias(const Traduccion& t, long long filas);
    // The rows a statement wrote in tables of the schema, toward their next analysis by the server.
    // copiadas: the rows of a table a copy made and filled (copiar), analysed from fewer rows.
    void notarFilas(const QStringList& tablas, long long filas, bool copiadas = false);
    std::shared_ptr<const Preparada> ultima_;
    std::shared_ptr<const Preparada> corrida_;  // the last statement run
    // The read outside a transaction that took the look along in its round trip, and whether a mark was
    // asked of that look before the session sent anything else (see Sesion::consultar).
    std::shared_ptr<Preparada> lecturaConMirada_;
    bool miradaTrasLecturaUsada_ = false;
    const QHash<QString, QString>* deletreo_ = nullptr;  // the names of the statement being run
    void nuevaEpoca();
    void moverTabla(int clave, quint64 sello);
    void escrito(const Traduccion& t);
    // The statement made or dropped only temporary tables, named as no table of the schema: the session
    // alone sees them, and only their own marks move (those of their names).
    bool soloTemporales(const Traduccion& t);
    // Takes a look; breve: the short look's answer, had already.
    void mirar(std::shared_ptr<Resultado> breve = nullptr);
    // The short look's statement as prepared for the schema now, or null.
    Preparada* miradaBrevePreparada();
    // The look that goes with a write outside a transaction (see correr), made from the short one breve:
    // prepared for the schema now, or not yet (nueva: its preparation is to go with it, in the same round
    // trip), or null where it cannot be had (the short one then goes).
    std::shared_ptr<Preparada> miradaSuelta(const Preparada& breve, bool& nueva);
    bool sinSuelta_ = false;  // the server refused to prepare it: the short look goes with the writes
    // Its text and key as last made, and what they were made from (the short look's text, the schema): made
    // again only when either changes, not at every write.
    QByteArray sueltaDe_, sueltaTexto_;
    QString sueltaEsquema_, sueltaClave_;
    void esquemaDeshecho();
    bool aprender();
    void moverMarcas() {
        if (serie_) *serie_ = 0;
    }
    void olvidarMarcas();
};

// The connection text libpq reads from a conninfo as given, with the program's name.
QByteArray conninfoLibpq(const QString& conninfo);

}  // namespace platform::db::servidor
