#pragma once
// Monthly tax parameter values (ADM_PARAMETRO): one row per type, year and month. Type ids: 1 UF,
// 2 UTM, 3 IPC, 4 FACTOR, 5 VARIPC, 6 FACTORFUT; month 0 exists only for the factor types 4 and 6 and
// stands for December of the year before.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "admin/AdminData.h"

class Parametro {
public:
    // Loads the row of ID_PAR; false without touching the database when ID_PAR < 1, or when no row.
    bool Traer();
    // Loads a row of PAR_ANIO and PAR_MES of any type (the lowest id).
    bool TraerMesAnio();
    // Writes months 0..12 of one type and year from valor_mes (elements 0..12 are read): each month
    // passing the month rule is inserted (PAR_REAL 1) or, where rows exist, has every one updated.
    // With soloPositivos a value not above 0 (a month the caller could not compute) is skipped.
    // This and Guardar and Actualizar are the editor's saves: each month written is marked as set.
    bool GuardarUTMFACTOR(int Anio, int Tipo, const std::vector<double>& valor_mes,
                          bool soloPositivos = false);
    // Writes one value by type, year and month (the first matching row, else a new official row).
    // Shows nothing: a failure answers false with *error, for the caller to decide. A built-in value's
    // write: the month is not marked as set.
    bool GuardarParametroTipoMesAnio(int Anio, int Tipo, int Mes, double Valor, QString* error = nullptr);
    // Writes the object by its ID_PAR (inserted when 0) and reloads it; true also when the month
    // rule lets nothing be written.
    bool Guardar();
    // Writes the object by type, year and month (inserted when missing) and reloads it.
    bool Actualizar();
    // Guardar and Actualizar of a stored row, with valorLeido: the value is written only when it differs
    // from what was read, after checking under the row's lock that another desk did not change it
    // meanwhile (admin/GuardarCambios.h); such a change refuses the save with its message (false),
    // nothing written.
    // Deletes one row; false without touching the database when the id is below 1.
    bool Eliminar(qint64 id);

    qint64 ID_PAR = 0;
    int ID_TPA = 0;
    int PAR_ANIO = 0;
    int PAR_MES = 0;
    double PAR_Valor = 0;
    int PAR_REAL = 0;
    // The value as the desk read it when the editing began (Traer sets it; Null: the month had no row);
    // nothing: written unchecked.
    std::optional<QVariant> valorLeido;
};

namespace parameters {
// The months whose value the on-line update or the user set (ADM_PARAMETRO_FIJADO, one row per type,
// year and month, made by the first such save): the start-up seeding writes its built-in value over
// none of them, so that a revision of a month the program ships with survives the next start.
void marcarValorFijado(admin::Operacion& op, int tipo, int anio, int mes);
// The (type, year, month) keys marked; none when the table does not exist yet. A row whose type, year or
// month is no whole number, and a table under that name that cannot be read or lacks those columns,
// mark nothing: each is named by a line appended to *avisos.
std::set<std::tuple<int, int, int>> valoresFijados(admin::Operacion& op, QStringList* avisos = nullptr);

// A month or a year as a number: only a whole one is one. Rounded, a month 0.5 would be January and
// 3.5 April, a year 2021.5 would be 2022. Nothing for Null, a text that is no number, a fraction or
// a number beyond an int.
std::optional<int> enteroExacto(const QVariant& v);
// The same for a text in the regional notation (a month kept in a constant).
std::optional<int> enteroExactoTexto(const QString& texto);
}  // namespace parameters

// Whether a value of this type may be stored under this month: months 1..12, month 0 for type 4,
// and any month for type 6.
bool pasaReglaMes(int tipo, int mes);

class ListParametro : public admin::Lista<Parametro> {
public:
    // Each query appends (rows already present by id are skipped). A year and a type both below 1
    // read nothing; a year below 1 drops the period condition, a type below 1 the type condition.
    void Parametros();
    void ParametrosAnioTipo(int Anio, int Tipo);
    void ParIPCOCTNOVDICAnt(int Anio, int Tipo);  // October to December of the year before
    void ParUTMDICAnt(int Anio, int Tipo);        // December of the year before
    void ParUTMDIC(int Anio, int Tipo);           // December of the year
    void ParXAnioTipoy2Ant(int Anio, int Tipo);   // the year, and November and December before it
    void ParXAnioTipoy1Pos(int Anio, int Tipo);   // the year, and January after it
    // A new item; nullptr (and nothing added) when sKey is already present.
    Parametro* Add(qint64 ID_PAR, int ID_TPA, int PAR_ANIO, int PAR_MES, double PAR_Valor, int PAR_REAL,
                   const QString& sKey = QString());
};
