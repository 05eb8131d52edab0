#include "admin/QN_Glob.h"

#include <QHash>
#include <QSet>
#include <QVariantList>
#include <memory>
#include <vector>

#include "admin/AdminData.h"
#include "admin/CargaDatosContribuyente.h"
#include "admin/Constante_CP.h"
#include "admin/forms/FrmContrib.h"
#include "common/BtnZK.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/Global.h"

namespace admin::qnglobdetail {

struct Fila {
    QString rut;
    qint64 id = 0;
    QString nomCorto;
};

// The search text taken literally by LIKE ... ESCAPE '\'.
QString literal(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

bool conLogin() { return !gLoginUsuario.trimmed().isEmpty(); }

// Whether the last query of the taxpayer lists failed (its error has been shown).
bool& fallida() {
    static bool f = false;
    return f;
}

// The connection of one filling of the lists, for its rows and their statuses: each connection opened is a
// round trip of its own where the installation is on a server. Null when it could not be opened (its error
// has been shown, and the filling counts as a failed query).
std::unique_ptr<admin::Operacion> abrir() {
    fallida() = false;
    try {
        return std::make_unique<admin::Operacion>();
    } catch (const admin::Error& e) {
        admin::mostrarError(e.description());
        fallida() = true;
        return nullptr;
    }
}

// The taxpayers of the product and year (of the user when one is logged in), optionally those whose
// RUT starts with the search text or whose short name contains it. With limite >= 0 at most
// limite + 1 rows are read: enough to know whether there are more than limite.
std::vector<Fila> consultar(admin::Operacion* op, const QString* buscar, int limite) {
    if (!op) return {};
    // A list of a few rows walks the taxpayers in RUT order and stops at the last it shows (CROSS JOIN
    // keeps the taxpayers the outer table); the whole list is read in the order SQLite finds fastest.
    QString sql = QStringLiteral("SELECT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO FROM ADM_NCONTRIB AS C ") +
                  (limite >= 0 ? QStringLiteral("CROSS") : QStringLiteral("INNER")) +
                  QStringLiteral(" JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB ");
    QVariantList p;
    if (conLogin())
        sql += (limite >= 0 ? QStringLiteral("CROSS") : QStringLiteral("INNER")) +
               QStringLiteral(" JOIN ADM_USUARIO_NCONTRIB AS U ON C.ID_CONTRIB = U.ID_CONTRIB ");
    sql += QStringLiteral("WHERE P.ID_PROD = ? ");
    p << gIdProducto;
    if (conLogin()) {
        sql += QStringLiteral("AND U.ID_USUARIO = ? ");
        p << gIdUsuario;
    }
    sql += QStringLiteral("AND C.ID_CONTRIB <> 2589 AND C.NC_ESTADO = 1 AND P.PPNC_ANIO = ? ");
    p << gAnioTributario;
    if (buscar) {
        sql += QStringLiteral("AND (C.NC_RUT LIKE ? ESCAPE '\\' OR C.NC_NOMCORTO LIKE ? ESCAPE '\\') ");
        // A RUT from its beginning; a name by any part of it (a surname, the words after the first).
        const QString texto = literal(*buscar);
        p << texto + u'%' << u'%' + texto + u'%';
    }
    if (buscar && conLogin())
        sql += QStringLiteral(
            "ORDER BY C.NC_RUT, C.NC_NOMBRE, C.NC_PATERNO, C.NC_MATERNO, C.NC_NOMFANTA, C.ID_CONTRIB");
    else
        sql += QStringLiteral(
            "ORDER BY C.NC_RUT, (C.NC_NOMBRE || C.NC_PATERNO || C.NC_MATERNO || C.NC_NOMFANTA) "
            "COLLATE NOCASE, C.ID_CONTRIB");
    if (limite >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        p << limite + 1;
    }
    std::vector<Fila> filas;
    try {
        auto rs = op->query(sql, p);
        for (; !rs.eof(); rs.moveNext())
            filas.push_back({rs.field(0).toString(), rs.field(1).toLongLong(), rs.field(2).toString()});
    } catch (const admin::Error& e) {
        // The lists stay without new rows, and the user is told the database's own error: an empty
        // list here is not "no taxpayers assigned".
        admin::mostrarError(e.description());
        fallida() = true;
    }
    return filas;
}

// The status text of a taxpayer from its first ESTADO constant as the constant list orders them (the
// product's own row before product 0's, then the lowest id); "" when there is none or its value does
// not convert.
QString estadoDeFila(const Constante_CP& k) {
    if (k.CONST_CP_NOMBRE != QLatin1String("ESTADO")) return QString();
    bool ok = false;
    const QVariant v = k.ComoTipo(&ok);
    if (!ok) return QString();
    return v.toString() + u'\t';
}

QString conDefecto(const QString& estado) {
    return estado.isEmpty() ? QStringLiteral("En Proceso\t") : estado;
}

// The statuses of the first `cuantas` rows, as EstadoContribuyente gives them one by one: one statement
// for a short list (its ids named), one for every status of the product for a longer one (its rows kept
// for the ids listed): each statement is a round trip where the installation is on a server, and a list
// of 10.000 asked in groups of 500 took twenty.
QHash<qint64, QString> estados(admin::Operacion* op, const std::vector<Fila>& filas, size_t cuantas) {
    constexpr size_t kNombradas = 500;
    QHash<qint64, QString> out;
    if (cuantas == 0 || !op) return out;
    try {
        QString sql = QStringLiteral(
            "SELECT ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO FROM "
            "ADM_CONSTANTE_CONTRIB_PROD WHERE (ID_PROD = ? OR ID_PROD = 0) AND CONST_CP_NOMBRE = 'ESTADO' ");
        QVariantList p{gIdProducto};
        QSet<qint64> listadas;
        if (cuantas <= kNombradas) {
            QString marcas;
            for (size_t j = 0; j < cuantas; ++j) {
                marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
                p << filas[j].id;
            }
            sql += QStringLiteral("AND ID_CONTRIB IN (%1) ").arg(marcas);
        } else {
            listadas.reserve(qsizetype(cuantas));
            for (size_t j = 0; j < cuantas; ++j) listadas.insert(filas[j].id);
        }
        auto rs = op->query(sql + QStringLiteral("ORDER BY ID_CONTRIB, ID_PROD DESC, ID_CONST_CP"), p);
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            if (out.contains(id) || (!listadas.isEmpty() && !listadas.contains(id))) continue;
            Constante_CP k;
            k.CONST_CP_NOMBRE = rs.field(2).toString();
            k.Const_CP_Valor = rs.field(3).toString();
            k.Const_CP_Tipo = rs.field(4).toString();
            out.insert(id, estadoDeFila(k));
        }
    } catch (const admin::Error&) {
        // Without the constants every row shows the default status.
    }
    return out;
}

void agregar(admin::Operacion* op, platform::forms::ListBox& List2, platform::forms::ListBox& List1,
             const std::vector<Fila>& filas,
             size_t cuantas) {
    const QHash<qint64, QString> est = estados(op, filas, cuantas);
    QStringList ruts, lineas;
    QList<long> ids;
    ruts.reserve(qsizetype(cuantas));
    lineas.reserve(qsizetype(cuantas));
    ids.reserve(qsizetype(cuantas));
    for (size_t i = 0; i < cuantas; ++i) {
        const Fila& f = filas[i];
        const QString rut = shell::displayRut(f.rut);
        ruts << rut;
        lineas << f.nomCorto.leftJustified(30, u' ', true) + rut + QStringLiteral("       ") +
                      conDefecto(est.value(f.id));
        ids << long(f.id);
    }
    // All rows at once: the lists hear of them once, not once per row.
    List2.AddItems(ruts, ids);
    List1.AddItems(lineas, ids);
}

FrmContrib* dialogo(platform::forms::ListBox& List1) { return dynamic_cast<FrmContrib*>(List1.window()); }

void aviso(platform::forms::ListBox& List1, bool mensaje, bool boton) {
    if (FrmContrib* d = dialogo(List1)) {
        d->LblMsg->setVisible(mensaje);
        d->Command1->setVisible(boton);
    }
}

bool resultado(platform::forms::ListBox& List2, bool conMensaje) {
    if (List2.ListCount() > 0) return true;
    if (fallida()) return false;
    platform::Beep();
    if (conMensaje)
        platform::MsgBox(
            QStringLiteral(
                "No hay Contribuyentes asignados a este Usuario. Use el Administrador para hacerlo."),
            platform::vbExclamation);
    return false;
}

}  // namespace admin::qnglobdetail

bool LlenaListaContribuyentes(platform::forms::ListBox& List2, platform::forms::ListBox& List1) {
    namespace d = admin::qnglobdetail;
    const auto op = d::abrir();
    const auto filas = d::consultar(op.get(), nullptr, 50);
    const bool mas = filas.size() > 50;
    d::aviso(List1, mas, mas);
    d::agregar(op.get(), List2, List1, filas, std::min<size_t>(filas.size(), 50));
    return d::resultado(List2, true);
}

bool LlenaListaContribTodos(platform::forms::ListBox& List2, platform::forms::ListBox& List1) {
    namespace d = admin::qnglobdetail;
    const auto op = d::abrir();
    const auto filas = d::consultar(op.get(), nullptr, -1);
    d::agregar(op.get(), List2, List1, filas, filas.size());
    return d::resultado(List2, true);
}

bool BuscaListaContribuyentes(platform::forms::ListBox& List2, platform::forms::ListBox& List1,
                              const QString& buscar, int n) {
    namespace d = admin::qnglobdetail;
    const int limite = std::max(n, 0);
    const auto op = d::abrir();
    const auto filas = d::consultar(op.get(), &buscar, limite);
    const bool mas = int(filas.size()) > limite;
    d::aviso(List1, mas, mas);
    // Without a login the notice is decided once more by the count the database reports for the
    // query, and it reports none: the notice is hidden once a row was found.
    if (!d::conLogin() && !filas.empty()) {
        if (FrmContrib* f = d::dialogo(List1)) f->LblMsg->setVisible(false);
    }
    d::agregar(op.get(), List2, List1, filas, std::min<size_t>(filas.size(), size_t(limite)));
    return d::resultado(List2, false);
}

QString EstadoContribuyente(qint64 idContrib) {
    QString estado;
    if (idContrib > 0) {
        ListConstante_CP lista;
        lista.Constantes_Contrib_Prod(idContrib, gIdProducto);
        for (const Constante_CP& k : lista) {
            const QString e = admin::qnglobdetail::estadoDeFila(k);
            if (!e.isEmpty()) estado = e;
        }
    }
    return admin::qnglobdetail::conDefecto(estado);
}

QVariant LeeValorIni(const QString& archivo, const QString& seccion, const QString& clave) {
    QString valor = platform::ini::GetPrivateProfileString(seccion, clave, QString(), 100, archivo);
    valor.remove(QChar(u'\0'));
    return valor;
}
