#pragma once
// The fully populated return on the open taxpayer's F22 database: every code of the form with a value,
// every detail value present, and `filas` rows (200 unless told) in each worksheet table the pass reads
// most (attributed income, capital income, wage certificates, fees, properties, dividend rebates). The
// tests of the pass and its benchmarks work on it; the benchmarks also on a firm's 10.000 rows. Written
// in one transaction; false when a statement failed.
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "platform/db/Transaccion.h"
#include "store/GlobalF22.h"

namespace testsupport {

// What every registered window needs to open on the open taxpayer's F22 database: a payer in each
// certificate list ("Pagador Uno", item 001: a wage, fee or withholding certificate opens on a payer,
// without one it says so and closes) and a mortgage bank's stored row (the interest worksheet opens on
// it). False when a statement failed.
inline bool filasParaAbrirHojas() {
    bool bien = gConexionF22.execute(QStringLiteral("INSERT INTO EDA37 (NUMITEM, LINEA) VALUES ('001', 37)")) >= 0;
    for (const char* lista : {"EMP7", "EMP5", "EM10", "C740", "C750"})
        bien = bien && gConexionF22.execute(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES "
                                                           "(?, '001', 'Pagador Uno')"),
                                            {QString::fromLatin1(lista)}) >= 0;
    return bien;
}

inline bool llenarDeclaracionCompleta(int filas = 200) {
    // Joins a transaction already open (a benchmark database's row function runs inside one).
    platform::db::Transaccion t(gConexionF22);
    if (!gConexionF22.isOpen() || !t.abierta()) return false;
    const auto ejecutar = [](const QString& sql, const QVariantList& p = {}) {
        return gConexionF22.execute(sql, p) >= 0;
    };
    bool bien = true;
    for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, (c % 97) * 1000 + 1);
    bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = '1000'"));
    // The rows of a table a few hundred to a statement, in the order they always had: a statement is a
    // round trip to a server, and the rows' triggers fire for each row as they would row by row.
    const auto filasDe = [&](const QString& insercion, const QString& fila, const QList<QVariantList>& valores) {
        for (qsizetype desde = 0; desde < valores.size(); desde += 500) {
            QStringList filasTexto;
            QVariantList todos;
            for (qsizetype i = desde; i < valores.size() && i < desde + 500; ++i) {
                filasTexto << fila;
                todos += valores[i];
            }
            bien = bien && ejecutar(insercion + filasTexto.join(u", "), todos);
        }
    };
    const auto numero = [](int i) { return QVariant(QString::number(i).rightJustified(3, QLatin1Char('0'))); };
    QList<QVariantList> edaxx, edaxx2018, eda11, eda15, eda21, eda31;
    for (int i = 0; i < filas; ++i) {
        for (const char* idu : {"RA", "EX", "RD", "49", "03"}) edaxx << QVariantList{QString::fromLatin1(idu), numero(i)};
        for (const char* idu : {"01", "02", "24"}) edaxx2018 << QVariantList{QString::fromLatin1(idu), numero(i)};
        eda11 << QVariantList{numero(i)};
        // A certificate's NUMITEM is its payer, numbered from 1 as the wages worksheet numbers them:
        // "000" is the month-totals row the pass keeps.
        eda15 << QVariantList{numero(i + 1)};
        eda21 << QVariantList{};
        eda31 << QVariantList{i};
    }
    filasDe(QStringLiteral("insert into EDAXX (IDU, NUMITEM, RENTAC, RENTAP, PORCREDI, MONCREDI, MONCREDISD, MONIPE, "
                           "OTRO1, OTRO2, OTRO3, OTRO4, OTRO5) values "),
            QStringLiteral("(?, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)"), edaxx);
    filasDe(QStringLiteral("insert into EDAXX2018 (IDU, NUMITEM, TIPO1, CODIGOF22, C1, C3, C5, C7, C9, C11, C13, C15, "
                           "C17, C19, C21) values "),
            QStringLiteral("(?, ?, 'DIV', '1791', 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21)"), edaxx2018);
    filasDe(QStringLiteral("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, DETALLE) values "),
            QStringLiteral("('EMP5', ?, '1', 0)"), eda11);
    filasDe(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values "),
            QStringLiteral("('EMP7', ?, 'C', 1000)"), eda15);
    filasDe(QStringLiteral("insert into EDA21 (IDU, TIPOPROP, AVALUO) values "), QStringLiteral("('04', 'PROP', 5)"),
            eda21);
    filasDe(QStringLiteral("insert into EDA31 (TIPO, LINEA) values "), QStringLiteral("('99', ?)"), eda31);
    return t.commit() && bien;
}

}  // namespace testsupport
