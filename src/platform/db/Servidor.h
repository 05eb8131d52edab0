#pragma once
// A Connection's session on a PostgreSQL server (libpq): this layer's own use. The connection hands
// every call here when it was opened on a schema of the installation's server.
#include <QHash>
#include <QString>
#include <QVariantList>
#include <memory>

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
    bool abierta() const { return pg_ != nullptr; }
    QString esquema() const { return esquema_; }
    QString conninfo() const { return conninfo_; }
    // The server's address as a user reads it (host, port, database), never a password.
    QString direccion() const;

    long long ejecutar(const QString& sql, const QVariantList& valores);
    Recordset consultar(const QString& sql, const QVariantList& valores);
    long long ultimoId() const { return ultimoId_; }

    bool comenzar();
    bool confirmar();
    bool deshacer();
    bool enTransaccion() const { return transaccion_; }

    bool adjuntar(const QString& esquema, const QString& alias);
    bool soltar(const QString& alias);

    // A number that moves at every event after which what was read may differ: every write of this
    // session, every end of a transaction, every statement outside one (another desk may commit at
    // any moment between two of them).
    quint64 marca() const;
    quint64 marcaEnTransaccion() const;

    QStringList tablas();
    QStringList columnas(const QString& tabla);
    // Runs a script (statements separated by ";", no values) in the schema; false with the error set.
    bool guion(const QString& texto);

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
    bool listo();
    bool conectar();
    Preparada* preparar(const QString& sql, const QVariantList& valores);
    // Runs the prepared statement with the values; the result (null with the error set on failure).
    std::shared_ptr<Resultado> correr(Preparada& p, const QVariantList& valores);
    bool fijo(const char* sql);
    void fallo(PGresult* r);
    void falloConexion();
    Catalogo catalogo();
    struct ColumnaServidor {
        QString nombre;
        QString tipo;
        bool identidad = false;
    };
    const std::vector<ColumnaServidor>& columnasServidor(const QString& tabla);
    void olvidarCatalogo();
    QString ortografiaTabla(unsigned oid, QHash<QString, QString>* columnas);

    PGconn* pg_ = nullptr;
    QString conninfo_;
    QString esquema_;
    QHash<QString, QString> alias_;  // alias in small letters -> schema
    QHash<QString, std::shared_ptr<Preparada>> preparadas_;
    int siguiente_ = 0;
    bool transaccion_ = false;
    bool perdida_ = false;
    long long ultimoId_ = 0;
    int numero_ = 0;
    QString descripcion_;
    quint64 epoca_ = 0;
    QHash<QString, std::vector<ColumnaServidor>> columnas_;
    QHash<QString, QStringList> claves_;
    struct TablaServidor {
        QString nombre;
        QHash<QString, QString> columnas;
    };
    QHash<unsigned, TablaServidor> tablasPorOid_;
    unsigned generacion_ = 0;
};

// The connection text libpq reads from a conninfo as given, with the program's name.
QByteArray conninfoLibpq(const QString& conninfo);

}  // namespace platform::db::servidor
