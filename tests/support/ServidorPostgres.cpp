#include "support/ServidorPostgres.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <libpq-fe.h>

#include "platform/db/Db.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

namespace servidor_postgres {

const char* const kPrefijo = "qnf22-pg-";
// The data folder fresh from initdb, made once and copied by every server of the machine's test runs
// (initdb costs seconds of CPU, a copy a few milliseconds). Its name carries a key of what made it.
const char* const kPrefijoPlantilla = "qnf22-pgdatos-";
// The run's server (ctest's fixture) lives in "<prefix><ctest's process>": the entries, ctest's
// children, find it by their parent. Its name falls under kPrefijo, so the clean-up of orphans stops
// the server of a run whose ctest was killed.
const char* const kPrefijoCorrida = "qnf22-pg-corrida-";
// The database the installation's schema is prepared in once, copied by each test's.
const char* const kPlantilla = "qnf22_plantilla";

// Whether this process is an entry of a run on the server, as ctest started it (a test may set the
// variable later for itself: that does not make it one).
const bool gCorridaEnServidor = [] {
    const char* v = std::getenv("QNF22_PRUEBA_SERVIDOR");
    return v && std::strcmp(v, "1") == 0;
}();

// The folder of the servers' folders: the socket's path must stay short (a Unix socket's name has
// ~100 bytes).
QString carpetaTemporal() {
    const QString base = QDir::tempPath();
    return base.size() > 60 ? QStringLiteral("/tmp") : base;
}

// A TCP port of 127.0.0.1 that nothing listens on now (the system's pick), for a server to take.
int puertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    int puerto = 5432;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) == 0)
        puerto = ntohs(a.sin_port);
    if (s >= 0) ::close(s);
    return puerto;
}

QString carpetaDeCorrida(long ctest) {
    return carpetaTemporal() + "/" + kPrefijoCorrida + QString::number(ctest);
}

// PostgreSQL's programs: pg_config's bindir, else Debian's versioned folders (newest first).
QString carpetaProgramas() {
    QStringList candidatas;
    const QString pgConfig = QStandardPaths::findExecutable(QStringLiteral("pg_config"));
    if (!pgConfig.isEmpty()) {
        FILE* f = popen((pgConfig + " --bindir 2>/dev/null").toLocal8Bit().constData(), "r");
        if (f) {
            char buf[4096] = {};
            if (fgets(buf, sizeof buf, f)) candidatas << QString::fromLocal8Bit(buf).trimmed();
            pclose(f);
        }
    }
    QDir debian(QStringLiteral("/usr/lib/postgresql"));
    QStringList versiones = debian.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versiones.begin(), versiones.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versiones) candidatas << debian.filePath(v + "/bin");
    for (const QString& c : candidatas)
        if (QFileInfo(c + "/initdb").isExecutable() && QFileInfo(c + "/pg_ctl").isExecutable() &&
            QFileInfo(c + "/psql").isExecutable())
            return c;
    return {};
}

// The program that runs a command as another user when the test runs as root.
QStringList comoUsuario(const QString& usuario) {
    const QStringList sistema{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                              QStringLiteral("/bin")};
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"), sistema);
    if (!runuser.isEmpty()) return {runuser, QStringLiteral("-u"), usuario, QStringLiteral("--")};
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"), sistema);
    if (!setpriv.isEmpty())
        return {setpriv, "--reuid=" + usuario, "--regid=" + usuario, QStringLiteral("--init-groups"),
                QStringLiteral("--")};
    return {};
}

// Runs a program with its output appended to `salida` (its errors too, unless `errores` names
// another file; stdin empty) and waits for it: its exit code,
// or -1 when it could not run. Plain fork/exec, usable when the test program's Qt objects are gone
// (the shared server stops at exit). The child gets none of the test's open files (a server started
// while the test held a lock on a file would otherwise keep that lock for its whole life), and the C
// locale of UTF-8 (the test's regional settings name locales the machine may not have).
int correr(const QStringList& argv, const QString& salida, const QString& errores = {}) {
    std::vector<QByteArray> args;
    for (const QString& a : argv) args.push_back(a.toLocal8Bit());
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<QByteArray> entorno;
    for (char** e = environ; *e; ++e) {
        const QByteArray var(*e);
        if (var.startsWith("LC_") || var.startsWith("LANG=") || var.startsWith("LANGUAGE=")) continue;
        entorno.push_back(var);
    }
    entorno.push_back("LC_ALL=C.UTF-8");
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray rutaSalida = salida.toLocal8Bit();
    const QByteArray rutaErrores = (errores.isEmpty() ? salida : errores).toLocal8Bit();

    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int nulo = open("/dev/null", O_RDONLY);
        const int out = open(rutaSalida.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int err = open(rutaErrores.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (nulo < 0 || out < 0 || err < 0) _exit(127);
        dup2(nulo, 0);
        dup2(out, 1);
        dup2(err, 2);
#ifdef SYS_close_range
        if (syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
            for (int fd = 3; fd < 65536; ++fd) close(fd);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

QString cola(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray todo = f.readAll();
    return QString::fromLocal8Bit(todo.right(2000)).trimmed();
}

bool vivo(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Stops the server of a folder and removes the folder.
void desmontar(const QString& bin, const QString& carpeta, bool comoPostgres) {
    if (QFileInfo::exists(carpeta + "/data/postmaster.pid")) {
        QStringList argv = comoPostgres ? comoUsuario(QStringLiteral("postgres")) : QStringList{};
        argv << bin + "/pg_ctl" << QStringLiteral("-D") << carpeta + "/data" << QStringLiteral("-m")
             << QStringLiteral("immediate") << QStringLiteral("-w") << QStringLiteral("stop");
        correr(argv, QStringLiteral("/dev/null"));
    }
    // Another program's clean-up may be removing the same orphan: what it removes while this one walks
    // the folder makes this walk fail before the folder goes, so it walks again.
    for (int vuelta = 0; vuelta < 3 && QFileInfo::exists(carpeta); ++vuelta) QDir(carpeta).removeRecursively();
}

// Servers whose test program died without stopping them (killed at its time limit, a crash), and
// data folders being made for the shared copy by a program that died before it was done.
void limpiarHuerfanos(const QString& base, const QString& bin, bool comoPostgres) {
    const QStringList carpetas = QDir(base).entryList(
        {QString::fromLatin1(kPrefijo) + "*", QString::fromLatin1(kPrefijoPlantilla) + "*.*"},
        QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& nombre : carpetas) {
        const QString carpeta = base + "/" + nombre;
        QFile f(carpeta + "/dueno");
        if (!f.open(QIODevice::ReadOnly)) continue;
        const long pid = f.readAll().trimmed().toLong();
        f.close();
        if (pid > 0 && !vivo(pid)) desmontar(bin, carpeta, comoPostgres);
    }
}

// What the shared data folder depends on: the server's programs (their place, size and date change
// with the installed version), initdb's arguments and the user that owns the folder.
QString clavePlantilla(const QString& bin, const QStringList& argumentos, uid_t usuario) {
    QByteArray texto = bin.toUtf8();
    for (const char* programa : {"initdb", "postgres"}) {
        const QFileInfo fi(bin + "/" + programa);
        texto += '\n' + QByteArray(programa) + ' ' + QByteArray::number(fi.size()) + ' ' +
                 QByteArray::number(fi.lastModified().toMSecsSinceEpoch());
    }
    texto += '\n' + argumentos.join(u' ').toUtf8() + '\n' + QByteArray::number(usuario);
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex().left(16));
}

// Whether a shared data folder was finished: "lista" is written after initdb succeeded, before the
// folder takes its final name.
bool plantillaLista(const QString& plantilla) {
    return QFileInfo::exists(plantilla + "/lista") && QFileInfo::exists(plantilla + "/data/PG_VERSION") &&
           QFileInfo::exists(plantilla + "/data/global/pg_control");
}

// Makes the shared data folder `plantilla` when it is not there: initdb into a folder of its own, then
// a rename to the final name, which only one of several programs racing for it wins (the others throw
// theirs away). A damaged one is moved aside first. False when there is none to copy from.
bool prepararPlantilla(const QString& plantilla, const QStringList& prefijo, const QStringList& initdb,
                       bool comoPostgres, uid_t usuario, gid_t grupo) {
    if (plantillaLista(plantilla)) return true;
    const QByteArray final = plantilla.toLocal8Bit();
    // Looked at again: another program may have just given its finished folder the name.
    if (QFileInfo::exists(plantilla) && !plantillaLista(plantilla)) {
        QByteArray aparte = final + ".XXXXXX";
        if (!mkdtemp(aparte.data())) return false;
        // Renaming onto the empty folder just made replaces it; if another program moved the damaged
        // folder first, this fails and the empty one is just removed.
        if (rename(final.constData(), aparte.constData()) != 0) rmdir(aparte.constData());
        QDir(QString::fromLocal8Bit(aparte)).removeRecursively();
    }
    QByteArray nueva = final + ".XXXXXX";
    if (!mkdtemp(nueva.data())) return false;
    const QString carpeta = QString::fromLocal8Bit(nueva);
    {
        QFile f(carpeta + "/dueno");
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(static_cast<long>(getpid())));
    }
    if (comoPostgres && chown(nueva.constData(), usuario, grupo) != 0) {
        QDir(carpeta).removeRecursively();
        return false;
    }
    chmod(nueva.constData(), 0700);
    bool hecha = correr(prefijo + QStringList{initdb.first(), "-D", carpeta + "/data"} + initdb.mid(1),
                        carpeta + "/salida") == 0;
    if (hecha) {
        QFile f(carpeta + "/lista");
        hecha = f.open(QIODevice::WriteOnly) && f.write("1") == 1;
    }
    QFile::remove(carpeta + "/dueno");  // from here the orphans' clean-up leaves it alone
    if (!hecha || rename(nueva.constData(), final.constData()) != 0) QDir(carpeta).removeRecursively();
    return plantillaLista(plantilla);
}

}  // namespace servidor_postgres

using namespace servidor_postgres;

ServidorPostgres::ServidorPostgres() {
    dueno_ = static_cast<long>(getpid());
    disponible_ = iniciar();
    if (!disponible_ && !carpeta_.isEmpty()) {
        detener();
        carpeta_.clear();
    }
}

ServidorPostgres::ServidorPostgres(Corrida, bool unirse) {
    dueno_ = static_cast<long>(getpid());
    if (!unirse) return;
    disponible_ = unirseALaCorrida() || iniciar();
    if (!disponible_ && !carpeta_.isEmpty()) {
        detener();
        carpeta_.clear();
    }
}

ServidorPostgres::~ServidorPostgres() {
    if (static_cast<long>(getpid()) != dueno_) return;
    // On the run's server, this program's databases go with it (a killed program's stay until the
    // run's end, or until a later process of the same number joins).
    if (deLaCorrida_ && !dejar_) quitarBasesPropias();
    if (sesion_ && duenoSesion_ == dueno_) PQfinish(sesion_);
    sesion_ = nullptr;
    if (deLaCorrida_ || dejar_) return;
    detener();
}

bool ServidorPostgres::unirseALaCorrida() {
    if (!gCorridaEnServidor) return false;
    const QString carpeta = carpetaDeCorrida(static_cast<long>(getppid()));
    if (!QFileInfo::exists(carpeta + "/lista")) return false;
    bin_ = carpetaProgramas();
    if (bin_.isEmpty()) return false;
    comoPostgres_ = geteuid() == 0;
    carpeta_ = carpeta;
    {
        QFile f(carpeta + "/puerto");
        if (f.open(QIODevice::ReadOnly)) puerto_ = f.readAll().trimmed().toInt();
        if (puerto_ <= 0) puerto_ = 5432;
    }
    deLaCorrida_ = true;
    prefijo_ = QStringLiteral("qnf22_p%1_").arg(dueno_);
    principal_ = QStringLiteral("qnf22_p%1").arg(dueno_);
    plantilla_ = QString::fromLatin1(kPlantilla);
    quitarBasesPropias();
    if (ejecutar({"CREATE DATABASE " + principal_})) return true;
    // Not usable: a server of its own instead.
    if (sesion_) PQfinish(sesion_);
    sesion_ = nullptr;
    carpeta_.clear();
    deLaCorrida_ = false;
    prefijo_ = QStringLiteral("qnf22_");
    principal_ = QStringLiteral("qnf22");
    plantilla_.clear();
    return false;
}

void ServidorPostgres::quitarBasesPropias() {
    if (!ejecutar({})) return;
    const QByteArray patron = QString(prefijo_).replace(u'_', QStringLiteral("\\_")).toUtf8() + "%";
    const QByteArray consulta = "SELECT datname FROM pg_database WHERE datname = '" + principal_.toUtf8() +
                                "' OR datname LIKE '" + patron + "'";
    PGresult* r = PQexec(sesion_, consulta.constData());
    QStringList sentencias;
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            sentencias << QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString::fromUtf8(PQgetvalue(r, i, 0)));
    PQclear(r);
    for (const QString& s : sentencias) ejecutar({s});
}

bool ServidorPostgres::iniciar(const QString& fija, long dueno, int conexiones) {
    bin_ = carpetaProgramas();
    if (bin_.isEmpty()) {
        razon_ = QStringLiteral("PostgreSQL's programs (initdb, pg_ctl, psql) are not installed");
        return false;
    }
    uid_t usuario = getuid();
    gid_t grupo = getgid();
    comoPostgres_ = geteuid() == 0;
    if (comoPostgres_) {
        const passwd* pw = getpwnam("postgres");
        if (!pw) {
            razon_ = QStringLiteral("running as root and there is no \"postgres\" user to run the server");
            return false;
        }
        usuario = pw->pw_uid;
        grupo = pw->pw_gid;
        if (comoUsuario(QStringLiteral("postgres")).isEmpty()) {
            razon_ = QStringLiteral("running as root and neither runuser nor setpriv is installed");
            return false;
        }
    }

    const QString base = carpetaTemporal();
    limpiarHuerfanos(base, bin_, comoPostgres_);
    QByteArray plantilla = (fija.isEmpty() ? base + "/" + kPrefijo + "XXXXXX" : fija).toLocal8Bit();
    if (fija.isEmpty() ? !mkdtemp(plantilla.data()) : mkdir(plantilla.constData(), 0700) != 0) {
        razon_ = "cannot create a temporary folder in " + base;
        return false;
    }
    carpeta_ = QString::fromLocal8Bit(plantilla);
    {
        QFile f(carpeta_ + "/dueno");
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(dueno ? dueno : dueno_));
    }
    if (comoPostgres_ && chown(plantilla.constData(), usuario, grupo) != 0) {
        razon_ = "cannot give " + carpeta_ + " to the postgres user";
        return false;
    }
    chmod(plantilla.constData(), 0700);

    const QString salida = carpeta_ + "/salida";
    const QStringList prefijo = comoPostgres_ ? comoUsuario(QStringLiteral("postgres")) : QStringList{};
    const QString datos = carpeta_ + "/data";
    const QStringList initdb{bin_ + "/initdb", "-U",       "postgres",  "-A", "trust", "-E", "UTF8",
                             "--locale=C.UTF-8", "--no-sync", "--no-instructions"};
    // A copy of the shared data folder (as the server's user, so the copy is that user's); initdb of
    // its own when there is none or the copy fails.
    const QString comun = base + "/" + kPrefijoPlantilla + clavePlantilla(bin_, initdb, usuario);
    const QString cp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    const bool copiada = !cp.isEmpty() && prepararPlantilla(comun, prefijo, initdb, comoPostgres_, usuario, grupo) &&
                   correr(prefijo + QStringList{cp, "-a", "--reflink=auto", comun + "/data", datos}, salida) == 0;
    if (!copiada) {
        QDir(datos).removeRecursively();
        if (correr(prefijo + QStringList{initdb.first(), "-D", datos} + initdb.mid(1), salida) != 0) {
            razon_ = "initdb failed: " + cola(salida);
            return false;
        }
    }
    QFile conf(datos + "/postgresql.conf");
    if (!conf.open(QIODevice::Append)) {
        razon_ = "cannot write " + conf.fileName();
        return false;
    }
    // A throw-away server: the socket in its folder, and 127.0.0.1 on a port no other server of the
    // machine took (for the tests of a desk that reaches it over TCP, through a network of the tests' own:
    // ProxyRed.h); nothing waited for on disk, small memory (a machine runs several test programs at once,
    // each with its server; the run's server takes the connections of several).
    puerto_ = puertoLibre();
    {
        QFile f(carpeta_ + "/puerto");
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(puerto_));
    }
    conf.write(QStringLiteral("\n"
                              "listen_addresses = '127.0.0.1'\n"
                              "unix_socket_directories = '%1'\n"
                              "port = %2\n"
                              "fsync = off\n"
                              "synchronous_commit = off\n"
                              "full_page_writes = off\n"
                              "shared_buffers = 16MB\n"
                              "max_connections = %3\n"
                              "max_locks_per_transaction = 256\n")
                   .arg(carpeta_)
                   .arg(puerto_)
                   .arg(conexiones)
                   .toUtf8());
    // QNF22_PG_LOG=<file>: every statement with its time, and the plan of each that took a millisecond or
    // more with the rows each step went through, into that file (which outlives the server; the server's
    // user must be able to write it), for profiling.
    const QString registro = qEnvironmentVariable("QNF22_PG_LOG");
    const QString bitacora = registro.isEmpty() ? carpeta_ + "/log" : registro;
    if (!registro.isEmpty())
        conf.write("log_min_duration_statement = 0\n"
                   "log_line_prefix = '%m [%p] '\n"
                   "session_preload_libraries = 'auto_explain'\n"
                   "auto_explain.log_min_duration = 1\n"
                   "auto_explain.log_analyze = on\n"
                   "auto_explain.log_buffers = on\n"
                   "auto_explain.log_timing = off\n");
    conf.close();
    if (correr(prefijo + QStringList{bin_ + "/pg_ctl", "-D", datos, "-l", bitacora, "-w", "-t", "60",
                                     "start"},
               salida) != 0) {
        razon_ = "the server did not start: " + cola(bitacora);
        return false;
    }
    // The run's server holds no program's database: each program makes its own.
    if (deLaCorrida_) return true;
    QString error;
    if (!ejecutar({"CREATE DATABASE " + principal_}, &error)) {
        razon_ = "cannot create the database " + principal_ + ": " + error;
        return false;
    }
    return true;
}

void ServidorPostgres::detener() {
    if (carpeta_.isEmpty()) return;
    desmontar(bin_, carpeta_, comoPostgres_);
    carpeta_.clear();
    disponible_ = false;
}

QString ServidorPostgres::conninfo(const QString& base) const {
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres")
        .arg(carpeta_)
        .arg(puerto_)
        .arg(base.isEmpty() ? principal_ : base);
}

QString ServidorPostgres::conninfoTcp(int puerto, const QString& base) const {
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=postgres")
        .arg(puerto)
        .arg(base.isEmpty() ? principal_ : base);
}

QString ServidorPostgres::baseNueva() {
    if (!disponible_) return {};
    const QString nombre = nombreBase(QStringLiteral("t%1").arg(++siguienteBase_));
    if (!ejecutar({"CREATE DATABASE " + nombre})) return {};
    return conninfo(nombre);
}

QString ServidorPostgres::plantilla(QString* error) {
    if (!plantilla_.isEmpty()) return plantilla_;
    if (!disponible_) {
        if (error) *error = QStringLiteral("no server");
        return {};
    }
    const QString nombre = QString::fromLatin1(kPlantilla);
    if (ejecutar({"CREATE DATABASE " + nombre}, error) && platform::db::prepararServidor(conninfo(nombre), error))
        plantilla_ = nombre;
    return plantilla_;
}

QString ServidorPostgres::nombreReceta(const QString& receta) {
    return QString::fromLatin1(kPlantilla) + QLatin1Char('_') + receta;
}

QString ServidorPostgres::plantillaDeReceta(const QString& receta) {
    if (!deLaCorrida_ || !disponible_) return {};
    if (const auto it = recetas_.constFind(receta); it != recetas_.constEnd()) return *it;
    // Asked once: the run's start made it or did not, and nothing drops it before the run's end.
    const QString nombre = nombreReceta(receta);
    QString hallada;
    if (ejecutar({}) && sesion_) {
        const QByteArray n = nombre.toUtf8();
        const char* valores[] = {n.constData()};
        PGresult* r = PQexecParams(sesion_, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, valores,
                                   nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) hallada = nombre;
        PQclear(r);
    }
    recetas_.insert(receta, hallada);
    return hallada;
}

std::optional<QString> ServidorPostgres::psql(const QString& sentencias, const QString& base) const {
    if (carpeta_.isEmpty()) return std::nullopt;
    static int n = 0;
    const QString guion = QStringLiteral("%1/guion-%2-%3.sql").arg(carpeta_).arg(getpid()).arg(++n);
    const QString salida = guion + ".out";
    {
        QFile f(guion);
        if (!f.open(QIODevice::WriteOnly)) return std::nullopt;
        f.write(sentencias.toUtf8());
    }
    const int rc = correr({bin_ + "/psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", conninfo(base),
                           "-f", guion},
                          salida, carpeta_ + "/salida");
    QFile f(salida);
    std::optional<QString> texto;
    if (rc == 0 && f.open(QIODevice::ReadOnly)) texto = QString::fromUtf8(f.readAll()).trimmed();
    f.close();
    QFile::remove(guion);
    QFile::remove(salida);
    return texto;
}

bool ServidorPostgres::ejecutar(const QStringList& sentencias, QString* error) {
    auto fallo = [error](const QString& texto) {
        if (error) *error = texto;
        return false;
    };
    if (carpeta_.isEmpty()) return fallo(QStringLiteral("no server"));
    const long yo = static_cast<long>(getpid());
    if (sesion_ && (duenoSesion_ != yo || PQstatus(sesion_) != CONNECTION_OK)) {
        // A session inherited through a fork is the parent's: left as it is, never ended from here.
        if (duenoSesion_ == yo) PQfinish(sesion_);
        sesion_ = nullptr;
    }
    if (!sesion_) {
        sesion_ = PQconnectdb(conninfo(QStringLiteral("postgres")).toUtf8().constData());
        duenoSesion_ = yo;
        if (PQstatus(sesion_) != CONNECTION_OK) {
            const QString texto = QString::fromUtf8(PQerrorMessage(sesion_)).trimmed();
            PQfinish(sesion_);
            sesion_ = nullptr;
            return fallo(texto);
        }
    }
    for (const QString& sentencia : sentencias) {
        PGresult* r = PQexec(sesion_, sentencia.toUtf8().constData());
        const ExecStatusType estado = PQresultStatus(r);
        const bool bien = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
        const QString texto = bien ? QString() : sentencia + ": " + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        if (!bien) return fallo(texto);
    }
    return true;
}

bool ServidorPostgres::pedirClaves(const QString& base, bool pedir) {
    if (carpeta_.isEmpty() || base.isEmpty()) return false;
    const QString marca = QStringLiteral("# qnf22 claves ") + base;
    const QString ruta = carpeta_ + "/data/pg_hba.conf";
    {
        // The run's server is shared: one program at a time rewrites its file.
        const int cerrojo = open((carpeta_ + "/pg_hba.cerrojo").toLocal8Bit().constData(), O_RDWR | O_CREAT, 0600);
        if (cerrojo < 0 || flock(cerrojo, LOCK_EX) != 0) {
            if (cerrojo >= 0) close(cerrojo);
            return false;
        }
        QFile f(ruta);
        bool escrito = false;
        if (f.open(QIODevice::ReadOnly)) {
            QStringList lineas;
            for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (!l.endsWith(marca)) lineas << l;
            f.close();
            // The first line that matches decides: these go before the file's trust.
            if (pedir)
                lineas = QStringList{QStringLiteral("local %1 postgres trust %2").arg(base, marca),
                                     QStringLiteral("local %1 all scram-sha-256 %2").arg(base, marca)} +
                         lineas;
            escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(lineas.join(u'\n').toUtf8()) >= 0;
            f.close();
        }
        close(cerrojo);
        if (!escrito || !ejecutar({QStringLiteral("SELECT pg_reload_conf()")})) return false;
    }
    // The server reads the file when it takes the signal: a role it does not know, asked for a password
    // (or no longer), says when.
    for (int i = 0; i < 100; ++i) {
        const QByteArray ci = QStringLiteral("host=%1 port=%2 dbname=%3 user=qnf22_sonda_sin_rol connect_timeout=5")
                                  .arg(carpeta_)
                                  .arg(puerto_)
                                  .arg(base)
                                  .toUtf8();
        PGconn* c = PQconnectdb(ci.constData());
        const bool pide = PQconnectionNeedsPassword(c);
        PQfinish(c);
        if (pide == pedir) return true;
        usleep(50 * 1000);
    }
    return false;
}

QString ServidorPostgres::bitacora() const {
    const QString registro = qEnvironmentVariable("QNF22_PG_LOG");
    return registro.isEmpty() ? carpeta_ + "/log" : registro;
}

std::optional<QByteArray> ServidorPostgres::volcado(const QString& base) const {
    if (carpeta_.isEmpty()) return std::nullopt;
    static int n = 0;
    const QString salida = QStringLiteral("%1/volcado-%2-%3").arg(carpeta_).arg(getpid()).arg(++n);
    const QString errores = carpeta_ + "/salida";
    const bool ok = correr({bin_ + "/pg_dump", "-d", conninfo(base)}, salida, errores) == 0 &&
                    correr({bin_ + "/pg_dumpall", "--roles-only", "-d", conninfo(QStringLiteral("postgres"))}, salida,
                           errores) == 0;
    QFile f(salida);
    std::optional<QByteArray> texto;
    if (ok && f.open(QIODevice::ReadOnly)) texto = f.readAll();
    f.close();
    QFile::remove(salida);
    return texto;
}

ServidorPostgres& servidorCompartido() {
    static ServidorPostgres servidor{ServidorPostgres::Corrida{}, true};
    return servidor;
}

int servidorDeCorrida(const QString& orden, const Recetas& recetas) {
    const QString carpeta = carpetaDeCorrida(static_cast<long>(getppid()));
    const bool comoPostgres = geteuid() == 0;
    if (orden == QLatin1String("detener")) {
        if (QFileInfo::exists(carpeta)) desmontar(carpetaProgramas(), carpeta, comoPostgres);
        return QFileInfo::exists(carpeta) ? 1 : 0;
    }
    if (orden != QLatin1String("iniciar")) return 2;
    // The folder of an earlier run whose ctest had the same number: its server goes first.
    if (QFileInfo::exists(carpeta)) desmontar(carpetaProgramas(), carpeta, comoPostgres);
    ServidorPostgres servidor{ServidorPostgres::Corrida{}, false};
    servidor.deLaCorrida_ = true;
    // Some programs at once, each with its kept session and its desks' connections.
    servidor.disponible_ = servidor.iniciar(carpeta, static_cast<long>(getppid()), 300);
    QString error;
    if (servidor.disponible_ && servidor.plantilla(&error).isEmpty())
        servidor.razon_ = "cannot prepare the tests' database on the server: " + error;
    if (servidor.razon_.isEmpty() && servidor.disponible_ && recetas && !recetas(servidor, &error))
        servidor.razon_ = "cannot make the tests' installations on the server: " + error;
    QFile lista(carpeta + "/lista");
    if (servidor.razon_.isEmpty() && lista.open(QIODevice::WriteOnly) && lista.write("1") == 1) {
        lista.close();
        servidor.dejar_ = true;
        return 0;
    }
    fprintf(stderr, "The run's PostgreSQL server: %s\n", qPrintable(servidor.razon_));
    if (servidor.bin_.isEmpty() && !servidorObligatorio()) return 0;
    servidor.deLaCorrida_ = false;  // stopped and removed when it goes
    return 1;
}

InstalacionEnServidor::InstalacionEnServidor() {
    if (qEnvironmentVariableIsSet("QNF22_PRUEBA_SERVIDOR")) antes_ = qgetenv("QNF22_PRUEBA_SERVIDOR");
    if (servidorCompartido().disponible()) qputenv("QNF22_PRUEBA_SERVIDOR", "1");
}

InstalacionEnServidor::~InstalacionEnServidor() {
    if (antes_)
        qputenv("QNF22_PRUEBA_SERVIDOR", *antes_);
    else
        qunsetenv("QNF22_PRUEBA_SERVIDOR");
}

bool cortarAlCrearTabla(const QString& base, const QString& tabla) {
    // An event trigger of the database: the session ends itself once the table is made. The sequence
    // counts outside any transaction, so the cut happens once though the transaction cut rolls back.
    const QString t = QString(tabla).replace(u'\'', QStringLiteral("''"));
    return servidorCompartido()
        .psql(QStringLiteral(
                  "DROP EVENT TRIGGER IF EXISTS qnf22_prueba_corte;"
                  "DROP SEQUENCE IF EXISTS public.qnf22_prueba_cortes;"
                  "CREATE SEQUENCE public.qnf22_prueba_cortes;"
                  "CREATE OR REPLACE FUNCTION public.qnf22_prueba_cortar() RETURNS event_trigger LANGUAGE plpgsql AS $$ "
                  "BEGIN IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() WHERE command_tag = 'CREATE TABLE' "
                  "AND object_identity LIKE '%.%1') AND nextval('public.qnf22_prueba_cortes') = 1 THEN "
                  "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; END $$;"
                  "CREATE EVENT TRIGGER qnf22_prueba_corte ON ddl_command_end EXECUTE FUNCTION public.qnf22_prueba_cortar();")
                  .arg(t),
              base)
        .has_value();
}

bool servidorObligatorio() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

}  // namespace testsupport
