#include "parameters/ActParamInicio.h"

#include <QDate>
#include <QHash>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "admin/AdminData.h"
#include "parameters/Constante.h"
#include "parameters/DerivaIPC.h"
#include "parameters/Parametro.h"
#include "parameters/TipoParametro.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "store/ActParam.h"
#include "store/Global.h"

namespace parameters::actparaminicio {

// The built-in values of one type and year, January to December as written in the tables the
// maker published ("" where the month has no entry).
struct FilaAnual {
    int tipo;
    int anio;
    std::array<const char*, 12> meses;
};

// clang-format off
const FilaAnual kFilas[] = {
    {1, 2007, {"", "", "", "", "", "", "", "", "", "19391.96", "19494.48", "19622.66"}},
    {1, 2008, {"19737.85", "19766.45", "19822.53", "19956.52", "20061.03", "20252.71", "20541.21", "20790.98", "20988.34", "21208.85", "21410.18", "21452.57"}},
    {1, 2009, {"21263.38", "21073.81", "20959.77", "20993.97", "20989.29", "20933.02", "20958.67", "20917.32", "20834.45", "20956.89", "21017.51", "20942.88"}},
    {1, 2010, {"20867.88", "20920.36", "20998.52", "21031.5", "21112.41", "21202.16", "21227.57", "21317.88", "21339.99", "21394.11", "21433.91", "21455.55"}},
    {1, 2011, {"21477.01", "21526.95", "21578.26", "21711.55", "21809.84", "21889.89", "21947.23", "21975.54", "22012.69", "22103.98", "22213.43", "22294.03"}},
    {1, 2012, {"22408.36", "22462.79", "22533.51", "22591.21", "22620.8", "22627.36", "22579.16", "22559.48", "22591.05", "22732.79", "22881.05", "22840.75"}},
    {1, 2013, {"22807.54", "22838.48", "22869.38", "22940.02", "22885.95", "22852.67", "22949.89", "23038.71", "23091.03", "23186.81", "23236.65", "23309.56"}},
    {1, 2014, {"23435.87", "23508.46", "23606.97", "23773.41", "23931.69", "24023.61", "24062.27", "24103.41", "24168.02", "24326.93", "24553.7", "24627.1"}},
    {1, 2015, {"24557.15", "24545.23", "24622.78", "24754.77", "24904.75", "24982.96", "25086.58", "25194.21", "25346.89", "25490.04", "25598.41", "25629.09"}},
    {1, 2016, {"25629.09", "25717.4", "25812.05", "25906.8", "25993.05", "26052.07", "26141.65", "26209.1", "26224.3", "26261.51", "26313.53", "26347.98"}},
    {1, 2017, {"26318.21", "26392.09", "26471.94", "26561.42", "26630.98", "26665.09", "26597.33", "26604.1", "26656.79", "26363.62", "26731.12", "26798.14"}},
    {1, 2018, {"26824.94", "26923.7", "26966.89", "27004.63", "27078.32", "27158.77", "27202.48", "27287.57", "27357.45", "27432.1", "27532.8", "27565.79"}},
    {1, 2019, {"27546.22", "27556.9", "27565.76", "27662.17", "27762.55", "27903.3", "27953.42", "27993.08", "28048.53", "28065.35", "28222.33", "28309.94"}},
    {1, 2020, {"28338.25", "28463.67", "28597.46", "28690.73", "28716.52", "28696.42", "", "", "", "", "", ""}},
    {2, 2009, {"37614", "37163", "36866", "36719", "36866", "36792", "36682", "36792", "36645", "36498", "36863", "36863"}},
    {2, 2010, {"36679", "36569", "36752", "36862", "36899", "37083", "37231", "37231", "37454", "37417", "37567", "37605"}},
    {2, 2011, {"37643", "37681", "37794", "37870", "38173", "38288", "38441", "38518", "38557", "38634", "38827", "39021"}},
    {2, 2012, {"39138", "39373", "39412", "39570", "39649", "39689", "39689", "39570", "39570", "39649", "39966", "40206"}},
    {2, 2013, {"40005", "40005", "40085", "40125", "40286", "40085", "40085", "40326", "40447", "40528", "40731", "40772"}},
    {2, 2014, {"40935", "41181", "41263", "41469", "41801", "42052", "42178", "42220", "42304", "42431", "42770", "43198"}},
    {2, 2015, {"43198", "43025", "43068", "43240", "43499", "43760", "43848", "44067", "44243", "44553", "44776", "44955"}},
    {2, 2016, {"44955", "44955", "45180", "45316", "45497", "45633", "45724", "45907", "45999", "45999", "46091", "46183"}},
    {2, 2017, {"46229", "46137", "46368", "46461", "46647", "46740", "46787", "46600", "46693", "46786", "46692", "46972"}},
    {2, 2018, {"47019", "47066", "47301", "47301", "47396", "47538", "47681", "47729", "47920", "48016", "48160", "48353"}},
    {2, 2019, {"48353", "48305", "48353", "48353", "48595", "48741", "49033", "49033", "49131", "49229", "49229", "49623"}},
    {2, 2020, {"49673", "49723", "50021", "50221", "50372", "50372", "50322", "50272", "50322", "50372", "50674", "51029"}},
    {3, 2007, {"", "", "", "", "", "", "", "", "", "132.34", "133.34", "133.95"}},
    {3, 2008, {"133.9", "134.44", "135.56", "136.08", "137.65", "139.7", "141.28", "142.59", "144.11", "145.38", "145.19", "143.45"}},
    {3, 2009, {"99.24", "98.88", "99.26", "99.11", "98.86", "99.2", "98.77", "98.41", "99.38", "99.38", "98.92", "98.62"}},
    {3, 2010, {"100.03", "100.31", "100.39", "100.86", "101.22", "101.22", "101.87", "101.77", "102.18", "102.28", "102.35", "102.47"}},
    {3, 2011, {"102.76", "102.98", "103.77", "104.1", "104.52", "104.7", "104.83", "105", "105.52", "106.03", "106.37", "107.02"}},
    {3, 2012, {"97.18", "97.55", "97.71", "97.76", "97.79", "97.5", "97.49", "97.71", "98.46", "99.01", "98.56", "98.53"}},
    {3, 2013, {"98.71", "98.83", "99.21", "98.73", "98.72", "99.35", "99.61", "99.85", "100.38", "100.53", "100.9", "101.51"}},
    {3, 2014, {"101.69", "102.18", "103.04", "103.68", "104.03", "104.08", "104.32", "104.66", "105.54", "106.64", "106.66", "106.22"}},
    {3, 2015, {"106.3", "106.68", "107.35", "107.97", "108.16", "108.68", "109.14", "109.88", "110.44", "110.89", "110.86", "110.87"}},
    {3, 2016, {"111.39", "111.7", "112.13", "112.49", "112.75", "113.25", "113.53", "113.58", "113.86", "114.05", "114.11", "113.88"}},
    {3, 2019, {"100.75", "100.79", "101.27", "101.54", "102.15", "102.2", "102.43", "102.62", "102.63", "103.47", "103.55", "103.66"}},
    {3, 2020, {"104.24", "104.71", "105.06", "105.01", "104.96", "104.89", "", "", "105.8", "106.52", "106.38", "106.74"}},
    {4, 2009, {"1", "1", "1", "1", "1", "1.001", "1", "1.002", "1.005", "1", "1", "1"}},
    {6, 2009, {"1", "1", "1", "1", "1", "1.001", "1", "1.002", "1.005", "1", "1", "1"}},
};
// clang-format on

// Type ids in the order a month's entries are written.
constexpr int kOrdenTipos[] = {1, 3, 2, 4, 6};

// The number of a built-in value text split as the table holds it: integer part and fraction digits.
ValorInicial entrada(int mes, int anio, int tipo, const QString& texto) {
    const qsizetype punto = texto.indexOf(u'.');
    const QString entero = punto < 0 ? texto : texto.left(punto);
    const QString fraccion = punto < 0 ? QString() : texto.mid(punto + 1);
    return {mes, anio, entero.toInt(), fraccion, tipo};
}

std::vector<ValorInicial> construirTabla() {
    std::vector<ValorInicial> out;
    out.reserve(455);
    for (int anio = 2007; anio <= 2020; ++anio) {
        for (int mes = (anio == 2007 ? 10 : 1); mes <= 12; ++mes) {
            if (anio == 2009 && mes == 1) out.push_back({0, 2009, 1, QString(), 4});
            for (int tipo : kOrdenTipos)
                for (const FilaAnual& f : kFilas)
                    if (f.tipo == tipo && f.anio == anio && *f.meses[size_t(mes - 1)] != '\0')
                        out.push_back(
                            entrada(mes, anio, tipo, QString::fromLatin1(f.meses[size_t(mes - 1)])));
        }
    }
    return out;
}

// The IPC (base 2018 = 100) of the last income year the program ships with, January to December, as
// the national statistics institute published it. Unlike the table above it never overwrites: a value
// entered in the editor or received from the on-line update wins.
constexpr int kAnioIpcPosterior = 2021;
constexpr double kIpcPosterior[12] = {107.49, 107.69, 108.09, 108.50, 108.79, 108.88,
                                      109.76, 110.15, 111.45, 112.94, 113.51, 114.39};

// The UF of the last day of each month from July 2020 to December 2021, the months after the table
// above, computed with the Central Bank's rule (from the 10th of a month to the 9th of the next the UF
// moves geometrically by the IPC variation of the month before) from June 2020's value, and checked
// against the published daily values. Like the IPC of 2021 they never overwrite.
struct UfPosterior {
    int anio;
    int mes;
    double valor;
};
constexpr UfPosterior kUfPosterior[] = {
    {2020, 7, 28667.44},  {2020, 8, 28679.45},  {2020, 9, 28707.85}, {2020, 10, 28838.63},
    {2020, 11, 29030.17}, {2020, 12, 29070.33}, {2021, 1, 29123.74}, {2021, 2, 29287.38},
    {2021, 3, 29394.77},  {2021, 4, 29494.13},  {2021, 5, 29613.26}, {2021, 6, 29709.83},
    {2021, 7, 29757.64},  {2021, 8, 29935.08},  {2021, 9, 30088.37}, {2021, 10, 30380.53},
    {2021, 11, 30762.80}, {2021, 12, 30991.74},
};

// The stored rows of ADM_PARAMETRO on the seeding's connection, read in one statement and followed
// through the seeding's own writes: each (type, year, month) by its first row (the lowest id), as a
// statement for the key finds it. A statement per value was some thousand statements at every start,
// each a round trip where the installation is on a server.
class Guardados {
public:
    explicit Guardados(admin::Operacion& op) : op_(op) {
        auto rs = op.query(QStringLiteral(
            "SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR FROM ADM_PARAMETRO ORDER BY ID_PAR"));
        for (; !rs.eof(); rs.moveNext()) {
            // A key that is not three whole numbers is the key of no value the seeding asks for.
            const auto tipo = enteroExacto(rs.field(1));
            const auto anio = enteroExacto(rs.field(2));
            const auto mes = enteroExacto(rs.field(3));
            if (tipo && anio && mes) filas_.try_emplace({*tipo, *anio, *mes}, Fila{rs.field(0), rs.field(4)});
        }
    }

    // The stored value of a (type, year, month): nullopt when it has no row or its value is Null; a
    // value that is not a number fails the seeding as its reading does.
    std::optional<double> valor(int tipo, int anio, int mes) const {
        const auto f = filas_.find({tipo, anio, mes});
        if (f == filas_.end() || f->second.valor.isNull()) return std::nullopt;
        bool ok = false;
        const double d = f->second.valor.toDouble(&ok);
        if (!ok) throw admin::Error(QStringLiteral("No coinciden los tipos"));
        return d;
    }

    // Stores `valor` as the value of its (type, year, month): the first row's value written when it holds
    // another (an equal number is left as it stands), a row inserted when there is none.
    void escribir(int tipo, int anio, int mes, double valor) {
        const auto f = filas_.find({tipo, anio, mes});
        if (f == filas_.end()) {
            insertar(tipo, anio, mes, valor);
            return;
        }
        const QVariant& v = f->second.valor;
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Int;
        if (numero && v.toDouble() == valor) return;
        op_.execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_PAR = ?"), {valor, f->second.id});
        f->second.valor = valor;
    }

    // A row for the (type, year, month), whatever it holds (a key whose row holds Null gets a second one
    // that its reading does not see, as before).
    void insertar(int tipo, int anio, int mes, double valor) {
        op_.execute(QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                                   "VALUES (?, ?, ?, ?, 1)"),
                    {tipo, anio, mes, valor});
        filas_.try_emplace({tipo, anio, mes}, Fila{op_.lastInsertId(), valor});
    }

private:
    struct Fila {
        QVariant id;
        QVariant valor;
    };
    admin::Operacion& op_;
    std::map<std::tuple<int, int, int>, Fila> filas_;
};

// Inserts an official value where its (type, year, month) has no row; an existing row is left alone.
void insertaSiFalta(Guardados& guardados, int tipo, int anio, int mes, double valor) {
    if (guardados.valor(tipo, anio, mes)) return;
    guardados.insertar(tipo, anio, mes, QString::number(valor, 'g', 15).toDouble());
}

// The one-time fixes run on a connection of the module, made on first use and released at their end.
struct ConexionModulo {
    std::unique_ptr<platform::db::Recordset> rs;
    QString sql;
};
ConexionModulo gModulo;

QString rutaConfig() { return RutaInstalacion() + QStringLiteral("CONFIG\\Config.ini"); }

}  // namespace parameters::actparaminicio

using namespace parameters::actparaminicio;

double parameters::ValorInicial::valor() const { return double(entero) + FraccionDecimal(fraccion); }

const std::vector<parameters::ValorInicial>& parameters::valoresIniciales() {
    static const std::vector<ValorInicial> tabla = construirTabla();
    return tabla;
}

double FraccionDecimal(const QString& digitos) {
    QString texto = digitos.trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("0");
    double divisor = 1;
    for (qsizetype i = 0; i < texto.size(); ++i) divisor *= 10;
    return texto.toInt() / divisor;
}

QString LeeMarcaParametros() {
    const QString clave = gIdProducto == 71 ? QStringLiteral("2022") : QStringLiteral("2021");
    return platform::ini::GetPrivateProfileString(QStringLiteral("PARACT"), clave, QString(), 100,
                                                  rutaConfig())
        .remove(QChar(u'\0'));
}

void GrabaMarcaParametros() {
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("PARACT"), QStringLiteral("2022"),
                                                  QStringLiteral("si"), rutaConfig()))
        platform::MsgBox(QStringLiteral("No se pudo escribir en el archivo ") + rutaConfig() + u'\n' +
                             platform::ini::lastWriteError(),
                         platform::vbOKOnly);
}

void EliminaParametrosDuplicados() {
    try {
        admin::Operacion op;
        auto rs = op.query(QStringLiteral(
            "Select COUNT(par_mes)as veces,par_mes,par_anio,id_tpa from adm_parametro group by "
            "id_tpa,par_anio,par_mes having count(par_mes) > 1"));
        for (; !rs.eof(); rs.moveNext()) {
            const QVariantList clave{rs.field(QStringLiteral("id_tpa")), rs.field(QStringLiteral("par_anio")),
                                     rs.field(QStringLiteral("par_mes"))};
            try {
                // The row with the lowest id stays: it is the one every reader of the key found first.
                op.execute(QStringLiteral(
                               "DELETE FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ? "
                               "AND ID_PAR <> (SELECT MIN(ID_PAR) FROM ADM_PARAMETRO "
                               "WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?)"),
                           clave + clave);
            } catch (const admin::Error&) {
            }
        }
    } catch (const admin::Error&) {
    }
}

bool GuardaParametroInicial(int mes, int anio, qint32 entero, const QString& fraccion, int tipo,
                            QString* error, admin::Operacion* op) {
    const double valor = double(entero) + FraccionDecimal(fraccion);
    Parametro p;
    p.PAR_MES = mes;
    p.PAR_ANIO = anio;
    p.ID_TPA = tipo;
    p.PAR_Valor = valor;
    p.PAR_REAL = 1;
    if (!op) return p.GuardarParametroTipoMesAnio(anio, tipo, mes, valor, error);
    // The same statements as the record's own write, on the caller's connection.
    try {
        auto rs =
            op->query(QStringLiteral("SELECT ID_PAR FROM ADM_PARAMETRO "
                                     "WHERE PAR_ANIO = ? AND PAR_MES = ? AND ID_TPA = ? ORDER BY ID_PAR"),
                      {anio, mes, tipo});
        const qint64 id = rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_PAR"));
        if (id != 0)
            op->execute(QStringLiteral("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_PAR = ?"),
                        {valor, id});
        else
            op->execute(
                QStringLiteral("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) "
                               "VALUES (?, ?, ?, ?, 1)"),
                {tipo, anio, mes, valor});
        return true;
    } catch (const admin::Error& e) {
        if (error) *error = e.description();
        return false;
    }
}

bool parameters::guardaValoresIniciales(QString* error, QStringList* avisos) {
    // One connection and one transaction for the whole table: a connection per value costs about
    // half a second at every start. What was written before a failure is committed, as separate
    // writes would have left it.
    try {
        admin::Operacion op;
        platform::db::Connection& cn = op.connection();
        const bool enTransaccion = cn.beginTrans();
        // A month whose value the on-line update or the user set keeps it: a revision of a month the
        // program ships with is no damage to repair. Only a month left without a row gets its value.
        const auto fijados = valoresFijados(op, avisos);
        bool ok = true;
        Guardados guardados(op);
        for (const ValorInicial& v : valoresIniciales()) {
            if (fijados.count({v.tipo, v.anio, v.mes}) && guardados.valor(v.tipo, v.anio, v.mes)) continue;
            try {
                guardados.escribir(v.tipo, v.anio, v.mes, v.valor());
            } catch (const admin::Error& e) {
                if (error) *error = e.description();
                ok = false;
                break;
            }
        }
        if (enTransaccion && !cn.commitTrans()) {
            if (error) *error = cn.errorDescription();
            cn.rollbackTrans();
            return false;
        }
        return ok;
    } catch (const admin::Error& e) {
        if (error) *error = e.description();
        return false;
    }
}

bool parameters::guardaValoresPosteriores(QString* error) {
    try {
        admin::Operacion op;
        platform::db::Connection& cn = op.connection();
        const bool enTransaccion = cn.beginTrans();
        Guardados guardados(op);
        const auto leerValor = [&guardados](int tipo, int anio, int mes) { return guardados.valor(tipo, anio, mes); };
        const int anio = kAnioIpcPosterior;
        for (int m = 1; m <= 12; ++m) insertaSiFalta(guardados, 3, anio, m, kIpcPosterior[m - 1]);
        for (const UfPosterior& u : kUfPosterior) insertaSiFalta(guardados, 1, u.anio, u.mes, u.valor);

        // The series the editor derives when the year's IPC is saved, from what is stored now.
        EntradaIPC e;
        e.anio = anio;
        e.codigoProducto = 1;
        e.P10 = leerValor(3, anio - 1, 10).value_or(0);
        e.P11 = leerValor(3, anio - 1, 11).value_or(0);
        e.P12 = leerValor(3, anio - 1, 12).value_or(0);
        aplicaIPCFijos(e);
        e.U0 = leerValor(2, anio - 1, 12).value_or(0);
        for (int m = 1; m <= 12; ++m) e.ipc[size_t(m)] = leerValor(3, anio, m);
        const SerieIPC s = derivaSerieIPC(e);
        for (int m = 0; m <= 12; ++m)
            if (s.F[size_t(m)] > 0) insertaSiFalta(guardados, 4, anio, m, s.F[size_t(m)]);
        for (int m = 1; m <= 12; ++m)
            if (s.U[size_t(m)] > 0) insertaSiFalta(guardados, 2, anio, m, s.U[size_t(m)]);
        // January and February of the tax year: from the rows now stored for December, so that a
        // December entered by hand carries on into them.
        if (const auto diciembre = leerValor(2, anio, 12); diciembre && *diciembre > 0) {
            SerieIPC conDiciembre = s;
            conDiciembre.U[12] = *diciembre;
            double enero = 0;
            if (const auto u = utmAnioSiguiente(e, conDiciembre, 1, 0); u && *u > 0) {
                insertaSiFalta(guardados, 2, anio + 1, 1, *u);
                enero = leerValor(2, anio + 1, 1).value_or(0);
            }
            if (enero > 0)
                if (const auto u = utmAnioSiguiente(e, conDiciembre, 2, enero); u && *u > 0)
                    insertaSiFalta(guardados, 2, anio + 1, 2, *u);
        }
        if (enTransaccion && !cn.commitTrans()) {
            if (error) *error = cn.errorDescription();
            cn.rollbackTrans();
            return false;
        }
        return true;
    } catch (const admin::Error& e) {
        // The connection closes with the transaction open: nothing of this step stays.
        if (error) *error = e.description();
        return false;
    } catch (const std::domain_error& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

void GuardaConstante(const QString& nombre, qint32 entero, const QString& fraccion, const QString& tipo) {
    const double valor = double(entero) + FraccionDecimal(fraccion);
    Constante c;
    c.Actualizar(nombre, platform::basic::CStr(valor), tipo);
}

void GuardaTipoParametro(const QString& nombre, int id) {
    TipoParametro t;
    t.Actualizar(nombre, id);
}

namespace {
// The constants' rows as the start's writes find them: for each name (case aside) the value and the exact
// name of its first row by number, the row Constante::Actualizar writes. Empty when the table could not
// be read: then every constant is written, as it always was.
struct ConstanteGuardada {
    QString nombre;
    QString valor;
};
std::optional<QHash<QString, ConstanteGuardada>> constantesGuardadas() {
    // Said nowhere when it fails: the writes that follow say it, as they did.
    QHash<QString, ConstanteGuardada> out;
    try {
        admin::Operacion op;
        auto rs = op.query(QStringLiteral("SELECT CONST_NOMBRE, CONST_VALOR FROM ADM_CONSTANTE ORDER BY ID_CONST"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString nombre = admin::texto(rs, QStringLiteral("CONST_NOMBRE"));
            const QString clave = nombre.toUpper();
            if (!out.contains(clave)) out.insert(clave, {nombre, admin::texto(rs, QStringLiteral("CONST_VALOR"))});
        }
    } catch (const admin::Error&) {
        return std::nullopt;
    }
    return out;
}
}  // namespace

void ActualizaConstantesYTipos() {
    const QString entero = QStringLiteral("INTEGER");
    const QString doble = QStringLiteral("DOUBLE");
    // Read once; a constant whose row holds its value already is not written again, so that a start on a
    // current table sends one statement, not a read and a write for each constant (each a round trip
    // where the installation is on a server, and a write that tells every desk the table changed).
    const std::optional<QHash<QString, ConstanteGuardada>> guardadas = constantesGuardadas();
    auto guarda = [&](const QString& nombre, qint32 parteEntera, const QString& fraccion, const QString& tipo) {
        if (guardadas) {
            const auto it = guardadas->constFind(nombre.toUpper());
            const QString valor = platform::basic::CStr(double(parteEntera) + FraccionDecimal(fraccion));
            if (it != guardadas->cend() && it->nombre == nombre && it->valor == valor) return;
        }
        GuardaConstante(nombre, parteEntera, fraccion, tipo);
    };
    guarda(QStringLiteral("ANIO_TRIBUTARIO"), 2009, QStringLiteral("0"), entero);
    guarda(QStringLiteral("NUM_MAX_CONTRIB"), 10000, QStringLiteral("0"), entero);
    guarda(QStringLiteral("MES_ACTUAL"), platform::basic::Date().month(), QStringLiteral("0"), entero);
    guarda(QStringLiteral("UTA"), 451, QStringLiteral("824"), doble);
    guarda(QStringLiteral("REBAVALIN4"), 20086180, QStringLiteral("0"), entero);

    bool hayReapag = false, hayMesIni = false;
    if (guardadas) {
        // The names as written (the writes above add neither).
        for (const ConstanteGuardada& c : *guardadas) {
            if (c.nombre == QStringLiteral("REAPAG")) hayReapag = true;
            if (c.nombre == QStringLiteral("MESINI_ACT")) hayMesIni = true;
        }
    } else {
        ListConstante constantes;
        constantes.Constantes();
        for (const Constante& c : constantes) {
            if (c.CONST_NOMBRE == QStringLiteral("REAPAG")) hayReapag = true;
            if (c.CONST_NOMBRE == QStringLiteral("MESINI_ACT")) hayMesIni = true;
        }
    }
    if (hayReapag) guarda(QStringLiteral("REAPAG"), 0, QStringLiteral("0"), doble);
    if (hayMesIni) guarda(QStringLiteral("MESINI_ACT"), 1, QStringLiteral("0"), entero);
    guarda(QStringLiteral("MESFIN_ACT"), 12, QStringLiteral("0"), entero);

    static const char* const kTipos[] = {"UF", "UTM", "IPC", "FACTOR", "VARIPC", "FACTORFUT"};
    bool visto[6] = {};
    {
        ListTipoParametro tipos;
        tipos.TiposParam();
        for (const TipoParametro& t : tipos)
            for (int i = 0; i < 6; ++i)
                if (t.TPA_DESCRIPCION == QLatin1String(kTipos[i])) visto[i] = true;
    }
    for (int i = 0; i < 6; ++i)
        if (!visto[i]) GuardaTipoParametro(QString::fromLatin1(kTipos[i]), i + 1);
}

void CorrigeEsquemaAdmin() {
    ConexionModulo& m = gModulo;
    // An operation's connection: on the installation's server the one the start's steps share (a
    // connection of its own would be a server process more at each start).
    std::optional<admin::Operacion> op;
    try {
        op.emplace();
    } catch (const admin::Error&) {
        op.reset();
    }
    if (op) {
        platform::db::Connection& cn = op->connection();
        // Whether the column is there; one row says it as well as a count of an office's taxpayers.
        m.sql = QStringLiteral("SELECT NC_CODAREAFAX FROM ADM_NCONTRIB LIMIT 1");
        m.rs = std::make_unique<platform::db::Recordset>(cn.query(m.sql));
        // The column is added only where that read failed: a change of the schema, even one the database
        // refuses, sets every connection of the process to read the catalogue again.
        const bool falta = !m.rs->isOpen();
        const QString fijos[] = {
            falta ? QStringLiteral("ALTER TABLE ADM_NCONTRIB ADD COLUMN NC_CODAREAFAX CHAR(10) COLLATE NOCASE;")
                  : QString(),
            QStringLiteral("UPDATE ADM_REGION SET REG_NOMBRE='7 Maule' WHERE ID_REGION=8;"),
            QStringLiteral(
                "UPDATE ADM_TIPO_CONTRIB SET TC_DESCRIPCION='Emp. Ind. Responsabilidad ltda. (EIRL)'  "
                "WHERE ID_TIPOCONTRIB=6"),
        };
        // A statement that fails (the column added meanwhile) is skipped: the next one still runs.
        for (const QString& sql : fijos) {
            if (sql.isEmpty()) continue;
            m.sql = sql;
            cn.execute(m.sql);
        }
        m.rs.reset();
    }
    m.sql.clear();
}

bool ActualizaParametrosInicio() {
    const QString marca = LeeMarcaParametros();
    EliminaParametrosDuplicados();
    QString error;
    QStringList avisos;
    const bool iniciales = parameters::guardaValoresIniciales(&error, &avisos);
    // A damaged mark protected nothing: the user learns which, whatever the seeding did next.
    if (!avisos.isEmpty())
        platform::MsgBox(avisos.join(QLatin1Char('\n')), platform::vbExclamation | platform::vbOKOnly);
    if (!iniciales || !parameters::guardaValoresPosteriores(&error)) {
        admin::mostrarError(error);
        return false;
    }
    ActualizaConstantesYTipos();
    if (marca != QStringLiteral("si")) {
        CorrigeEsquemaAdmin();
        GrabaMarcaParametros();
    }
    return true;
}

void parameters::reiniciarConexionModulo() { actparaminicio::gModulo = {}; }
