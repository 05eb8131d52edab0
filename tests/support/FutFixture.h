/*
 * Writes the DBF tables the loaders read and supplies the SQL for the tables they write.
 * tablasFut() holds the one layout that the DBF helpers share: carpetaFut() creates the files from
 * it, registrosFut() then appends records in the same field order, and campoCrudoFut() last
 * overwrites bytes of a record already there. esquemaCertificadosFut() only returns statements,
 * which the caller runs. The helpers that touch files use gtest's fatal assertions, which end the
 * helper but not the calling test, so a test that must stop has to check for them.
 */
#pragma once
// The FUT register product's folder as the transfers into the certificates product read it: its DBF
// tables (the fields the loaders read) with their index files, the table of effective withdrawals
// RetEfeDD with both of its indexes, and QNSUMATO.DBF. Also a certificates database holding the
// tables and columns those loaders write.
#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "platform/db/Db.h"
#include "platform/xbase/Writer.h"
#include "support/TestEnv.h"

namespace testsupport {

// A table's layout kept as data, so that creating it and filling it cannot disagree. In the record
// all of texto comes first, then all of montos, whatever order a caller names them in.
struct TablaFut {
    const char* archivo;  // base name, without ".dbf"
    QStringList texto;    // C fields: "NAME:width"
    QStringList montos;   // N fields (18, 2): room for an amount of more digits than an amount may have
    QList<QPair<const char*, const char*>> indices;  // index base name, key expression
};

// Built once and kept for the whole run, so pointers to its entries stay valid. Field names must
// fit the DBF limit of 10 characters, which many here reach. The index keys join C fields only,
// and their fixed widths make keys of one length: NumSocio+Mes+Dia is 3 + 2 + 2 = 7 characters.
inline const QList<TablaFut>& tablasFut() {
    static const QList<TablaFut> tablas = {
        {"FutSocio",
         {"NumeSocio:3", "NombSocio:40", "TipoSocio:2", "Rut:12", "DL600:2"},
         {"MRetEfeMes", "MRetEfeM00", "MRetPresun", "MRentaPres", "MonGReTot", "MonAppTot", "MonParTot"},
         {{"FutSocio_01", "NumeSocio"}}},
        {"RetEfeDD",
         {"NumSocio:3", "Mes:2", "Dia:2"},
         {"MontoHis", "MonAbFutHA", "MonAbFutHP", "MonAbFutAP", "MonAbFutAA", "MonAbRLIC", "MonAbDevo", "MonAbUtiD",
          "C1aAbFutHA", "C1aAbFutHP", "C1aAbFutAP", "C1aAbFutAA", "C1aAbRLIC", "C1aAbDevo", "C1aAbUtiD", "I1aAbFutHA",
          "I1aAbFutHP", "I1aAbFutAP", "I1aAbFutAA", "I1aAbRLIC", "I1aAbDevo", "I1aAbUtiD", "C2130Absor", "C2115Absor",
          "C2140Absor", "C2140AbUti", "C2130AbUti", "C2115AbUti", "MonAbExenA", "C1aABExenA", "I1aABExenA",
          "MonAbNoReA", "MontoNoAbs"},
         {{"RetDD_01", "NumSocio+Mes+Dia"}, {"RetDD_02", "Mes+Dia"}}},
        {"FutRetPr",
         {"NumeSocio:3", "Mes:2"},
         {"MonAbFutHA", "MonAbFutHP", "MonAbFutAP", "MonAbFutAA", "MonAbRLIC", "MonAbDevo", "MonAbUtiD", "C1aAbFutHA",
          "C1aAbFutHP", "C1aAbFutAP", "C1aAbFutAA", "C1aAbRLIC", "C1aAbDevo", "C1aAbUtiD", "I1aAbFutHA", "I1aAbFutHP",
          "I1aAbFutAP", "I1aAbFutAA", "I1aAbRLIC", "I1aAbDevo", "I1aAbUtiD", "C2130Absor", "C2115Absor", "C2140Absor",
          "C2140AbUti", "C2130AbUti", "C2115AbUti"},
         {{"FutRetPr_01", "NumeSocio+Mes"}}},
        {"FutGasto",
         {"NumeSocio:3", "Item:3", "Tipo:3", "Mes:2", "Glosa:40", "Rut_Emp:12"},
         {"MontoBruto", "CredConDev", "CredSinDev", "Inc_ConDev"},
         {{"FutGasto_01", "NumeSocio"}}},
        {"FutReinv",
         {"cTipo:2", "cRut_I:12", "cMes_Ori:2", "cMes_Abs:2", "cAnio_Ori:4", "cAnio_Abs:4"},
         {"nNroAccion", "nMonAfecto", "nMonExento", "nMonNoRent", "nMonExceso", "nMonInc1a", "nMonCre1a", "nMonCre21"},
         {{"FutReinv_02", "cTipo+cRut_I+cAnio_Ori+cMes_Ori+cAnio_Abs+cMes_Abs"}}},
        {"FutDivid", {"NUMITEM:3", "NroDivid:8", "Serie:6", "Dia:2", "Mes:2"}, {"MonHist"}, {{"FutDivid_01", "NUMITEM"}}},
        {"FutDivAc",
         {"NumItemDiv:3", "cRut:12", "cNombre:40"},
         {"MonTotDiv", "MontoNoAbs", "MonBruAfec", "MonBruExen", "MonBruNoRe", "MonI1aAfec", "MonI1aExen", "MonC1aAfec",
          "MonC1aExen", "MonC21B40", "MonC21B30", "MonC21B15"},
         {{"FutDivAc_01", "NumItemDiv"}}},
        {"FutAccio", {"NUMITEM:3", "Rut:12", "NOMBRES:40"}, {}, {{"FutAccio_01", "NUMITEM"}}},
        {"FutAcc57",
         {"NumItemAcc:3", "NroReg:10"},
         {"NroAcc3112", "NroAcc2907", "MontoInv57"},
         {{"FutAcc57_01", "NumItemAcc"}}},
    };
    return tablas;
}

// Expands the short notation: "Rut:12" becomes a C field Rut of width 12, and each amount an N
// field of width 18 with 2 decimals, which leaves 15 places before the decimal point.
// registrosFut() lines its values up with this order, so a change here moves both the file's
// fields and the values.
inline QList<platform::xbase::FieldDef> camposFut(const TablaFut& t) {
    QList<platform::xbase::FieldDef> campos;
    for (const QString& c : t.texto) campos.append({c.section(':', 0, 0), 'C', c.section(':', 1).toInt(), 0});
    for (const QString& c : t.montos) campos.append({c, 'N', 18, 2});
    return campos;
}

// Creates the register's folder with every table blank, its indexes and QNSUMATO.DBF; the path given
// ends with a separator, as gCarpetaFut holds it.
inline void carpetaFut(const QString& carpeta) {
    QDir().mkpath(carpeta);
    QString error;
    for (const TablaFut& t : tablasFut()) {
        // Names are simply appended to the folder, hence the closing separator: without it "fut"
        // would give "futFutSocio.dbf" beside the folder instead of a file in it.
        const QString base = carpeta + QString::fromLatin1(t.archivo);
        ASSERT_TRUE(platform::xbase::createTable(base + ".dbf", camposFut(t), &error)) << error.toStdString();
        for (const auto& [indice, clave] : t.indices)
            ASSERT_TRUE(platform::xbase::writeIndexFile(carpeta + indice + ".idx", clave, &error)) << error.toStdString();
    }
    // A single byte stands in the file, not a table: it can be found by name but has no DBF header
    // to read.
    ASSERT_TRUE(writeFile(carpeta + "QNSUMATO.DBF", "x"));
}

// Appends records to a register table; each record names its fields, the others stay blank.
inline void registrosFut(const QString& carpeta, const char* tabla, const QList<QVariantMap>& filas) {
    // The table name must match archivo exactly, case included; an unknown one stops here before
    // any file is touched.
    const TablaFut* t = nullptr;
    for (const TablaFut& x : tablasFut())
        if (qstrcmp(x.archivo, tabla) == 0) t = &x;
    ASSERT_NE(t, nullptr) << tabla;
    const QList<platform::xbase::FieldDef> campos = camposFut(*t);
    QList<QVariantList> registros;
    for (const QVariantMap& f : filas) {
        QVariantList r;
        // Values go by position, so each record gets one for every field, in layout order; a field
        // the map lacks yields an invalid QVariant.
        for (const auto& c : campos) r << f.value(c.name);
        // Without this check a misspelled name would be dropped silently and its field left blank.
        // Names are case-sensitive here: "RUT" is reported for FutSocio, whose field is "Rut". The
        // failure is not fatal, so every wrong name is listed and the records are still appended.
        for (auto it = f.begin(); it != f.end(); ++it) {
            bool conocido = false;
            for (const auto& c : campos) conocido = conocido || c.name == it.key();
            EXPECT_TRUE(conocido) << tabla << " has no field " << it.key().toStdString();
        }
        registros << r;
    }
    QString error;
    ASSERT_TRUE(platform::xbase::appendRecords(carpeta + QString::fromLatin1(tabla) + ".dbf", registros, &error))
        << error.toStdString();
}

// Writes a field of a register table's record (from 1) as raw text, right-aligned in the field's width,
// as another program may leave it: what the table writer would refuse (letters, asterisks) included.
inline void campoCrudoFut(const QString& carpeta, const char* tabla, int registro, const char* campo,
                          const QByteArray& texto) {
    // Works on the file's bytes because the field's place has to be found from the DBF header
    // itself. The record must have been appended before.
    const QString ruta = carpeta + QString::fromLatin1(tabla) + ".dbf";
    QByteArray dbf = readFile(ruta);
    ASSERT_GE(dbf.size(), 32);
    // DBF header numbers are little-endian: bytes A1 01 hex read as 161 + 256 = 417.
    const auto u16 = [&](int at) { return int(quint8(dbf[at])) | int(quint8(dbf[at + 1])) << 8; };
    // Bytes 8 and 9 give the header's length, which is also where record 1 begins; bytes 10 and 11
    // give a record's length with its deletion mark.
    const int cabecera = u16(8), largoRegistro = u16(10);
    int desplazamiento = 1;  // the deletion mark
    // Field descriptors take 32 bytes each from byte 32 on, and a carriage return ends them. Byte
    // 16 of a descriptor is the field's width, summed below to find where the next field starts.
    for (int at = 32; at + 32 <= cabecera && dbf[at] != '\r'; at += 32) {
        const int largo = quint8(dbf[at + 16]);
        // A name is padded with zeros to 11 bytes, and the comparison stops at the first zero.
        // Case is ignored here, unlike in registrosFut().
        if (qstricmp(QByteArray(dbf.constData() + at, 11).constData(), campo) == 0) {
            // A longer text would push every later byte out of place; within the width, the
            // replacement is exactly as long as what it replaces.
            ASSERT_LE(texto.size(), largo) << campo;
            // For Rut of record 2 in FutSocio the offset in the record is 1 + 3 + 40 + 2 = 46 and
            // a record is 186 bytes long, so the text goes 186 + 46 = 232 bytes past the header.
            dbf.replace(cabecera + (registro - 1) * largoRegistro + desplazamiento, largo,
                        texto.rightJustified(largo, ' '));
            ASSERT_TRUE(writeFile(ruta, dbf));
            return;
        }
        desplazamiento += largo;
    }
    // Reached only when no descriptor carried the name, with the file left as it was.
    FAIL() << tabla << " has no field " << campo;
}

// The certificates database's tables the FUT loaders write, with the columns they set.
inline QStringList esquemaCertificadosFut() {
    // Shared by the three numbering tables with the same columns; GasRet_cert has one column more,
    // so it is written out in full.
    const QString numeracion = QStringLiteral(" (Rut TEXT(27), Numero INTEGER, Historia INTEGER)");
    // Holds bare columns without parentheses, since Div_detalle puts its own key columns before
    // them and closes the list after.
    const QString montos = QStringLiteral(
        "M_Total DOUBLE, M_Afecto DOUBLE, M_Exento DOUBLE, M_NoRenta DOUBLE, Credito_1a DOUBLE, Credito_1a_A DOUBLE, "
        "Credito_1a_E DOUBLE, Incremento_A DOUBLE, Incremento_E DOUBLE, Credito_21 DOUBLE");
    // The statements do not depend on each other, so their order is free, but each expects its
    // table not to exist yet. No keys or unique constraints are declared, so the database accepts
    // duplicate rows and a test has to count them to notice a repeated load.
    return {
        QStringLiteral("CREATE TABLE parametros (Nombre TEXT(50), Valor TEXT(255), Descripcion TEXT(50))"),
        QStringLiteral("CREATE TABLE Cliente (Rut TEXT(12), Nombre TEXT(60), Contribuyente TEXT(60))"),
        QStringLiteral("CREATE TABLE DIV_GLOBAL (NumDiv TEXT(8), SerieDiv TEXT(6), Fecha TEXT(10))"),
        QStringLiteral("CREATE TABLE Div_detalle (NumDiv TEXT(8), SerieDiv TEXT(6), RUT TEXT(12), ") + montos + ")",
        QStringLiteral("CREATE TABLE DIVIDE_CERT") + numeracion,
        QStringLiteral("CREATE TABLE art_57 (RUT TEXT(12), RegAcc TEXT(10), CantAcc DOUBLE, MonInver DOUBLE, "
                       "Accional31 DOUBLE)"),
        QStringLiteral("CREATE TABLE F1822 (RUT TEXT(12), Mes INTEGER, Fecha TEXT(10), Fecha_A TEXT(10), "
                       "DESTINO_R TEXT(1), Acciones DOUBLE, Precio DOUBLE, Precio_A DOUBLE, Precio_E DOUBLE, "
                       "Precio_NR DOUBLE, Exceso DOUBLE, Credito_1a_A DOUBLE, Credito_1a_E DOUBLE, Credito_1a DOUBLE, "
                       "Incremento DOUBLE, Incremento_A DOUBLE, Incremento_E DOUBLE, Credito_21 DOUBLE)"),
        QStringLiteral("CREATE TABLE F1822_CERT") + numeracion,
        QStringLiteral("CREATE TABLE Retiros (RUT TEXT(12), MES INTEGER, DIARET INTEGER, M_TOTAL DOUBLE, "
                       "M_AFECTO DOUBLE, M_EXENTO DOUBLE, M_NORENTA DOUBLE, M_EXCESO DOUBLE, CREDITO_1a DOUBLE, "
                       "CREDITO_1a_A DOUBLE, CREDITO_1a_E DOUBLE, INCREMENTO_A DOUBLE, INCREMENTO_E DOUBLE, "
                       "CREDITO_21 DOUBLE, REINVERSION DOUBLE)"),
        QStringLiteral("CREATE TABLE Gastos (RUT TEXT(12), MES INTEGER, TIPO TEXT(1), Concepto TEXT(25), "
                       "MonHistorico DOUBLE, Credito_1a_Con DOUBLE, Credito_1a_Sin DOUBLE, Incremento DOUBLE, "
                       "Ruty TEXT(12))"),
        QStringLiteral("CREATE TABLE GasRet_cert (Rut TEXT(12), Numero INTEGER, Historia INTEGER, Numerar BIT)"),
        QStringLiteral("CREATE TABLE Reinversion (Rut TEXT(12), Mes INTEGER, Monto DOUBLE)"),
        QStringLiteral("CREATE TABLE Reinversion_Cert") + numeracion,
    };
}

}  // namespace testsupport
