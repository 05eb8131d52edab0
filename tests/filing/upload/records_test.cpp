// The record writers and the assembly of the upload file's lines, without a database.
#include <gtest/gtest.h>

#include <functional>

#include "filing/ArchivoUpload.h"
#include "platform/basic/Ansi.h"
#include "platform/basic/Basic.h"

namespace {

using filing::DatosArchivoUpload;
using filing::gRegistrosUpload;

// Returns n blanks, which pad expected records to their 20 characters: a four-character code and
// 16 more. A blank slot is b(20), and a code with nothing after it is the code plus b(16).
QString b(int n) { return QString(n, u' '); }

// A person of region 13 with every identification field short enough for one record.
DatosArchivoUpload persona() {
    DatosArchivoUpload d;
    d.anio = QStringLiteral("2022");
    d.rut = QStringLiteral("12.345.678-5");
    d.tipoEnvio = u'O';
    // Selects the layout with separate names: 0001 for paterno, 0002 for materno, 0005 for
    // nombres. The entity cases set it to false and get one joined name under 0001.
    d.persona = true;
    d.paterno = QStringLiteral("PEREZ");
    d.materno = QStringLiteral("SOTO");
    d.nombres = QStringLiteral("ANA");
    // Both region fields matter. With idRegion 0, or with a codigoRegion that is not a number,
    // record 0053 is still written but carries zero.
    d.idRegion = 13;
    d.codigoRegion = QStringLiteral("13");
    d.texto1191 = d.texto1192 = QStringLiteral("0");  // what the store gives for a code without value
    return d;
}

// The records of the detail lines, in file order.
QStringList registros(const QStringList& lineas) {
    QStringList r;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        for (int k = 0; k < 4; ++k) r.append(lineas[i].mid(1 + 20 * k, 20));
    return r;
}

// The slots and the regional settings are global, so one test's writes would be seen by the next.
// SetUp gives every test empty slots and Chilean settings; tests that loop over cases must clear
// the slots again for each one.
class UploadRecords : public ::testing::Test {
protected:
    void SetUp() override {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        filing::LimpiaRegistrosUpload();
    }
    // Puts back the settings that other tests in the same program would otherwise inherit. The
    // slots are left as they are, since SetUp clears them before the next test.
    void TearDown() override { platform::basic::resetRegionalSettings(); }
};

// Runs each writer against slot 4 and compares the whole 20 characters. A number becomes code,
// sign and 15 zero-padded digits; a text becomes code, blank and 15 characters, trimmed and filled
// with zeros on the left. So " 76543210K " loses its blanks and gets six zeros before its nine
// characters, while a text of 17 loses its first two.
TEST_F(UploadRecords, NumericAndTextRecords) {
    struct Case {
        const char* nombre;
        // A function rather than plain arguments, so that a case can make several writes in a row
        // and show what the second does to the first.
        std::function<void()> escribe;
        QString esperado;  // slot 4 afterwards
    } cases[] = {
        {"positive", [] { filing::RegistroNumerico(4, "0104", 1234, 0); }, "0104+000000000001234"},
        {"negative", [] { filing::RegistroNumerico(4, "0104", -1234, 0); }, "0104-000000000001234"},
        {"zero leaves the slot blank", [] { filing::RegistroNumerico(4, "0104", 0, 0); }, b(20)},
        {"zero forced", [] { filing::RegistroNumerico(4, "0104", 0, 1); }, "0104+000000000000000"},
        {"fifteen digits", [] { filing::RegistroNumerico(4, "0104", 999999999999999.0, 0); },
         "0104+999999999999999"},
        {"a later zero keeps the record",
         [] {
             filing::RegistroNumerico(4, "0104", 1234, 0);
             // An unforced zero returns without touching the slot, so it cannot be used to erase
             // an earlier amount.
             filing::RegistroNumerico(4, "0104", 0, 0);
         },
         "0104+000000000001234"},
        {"a later record replaces",
         [] {
             filing::RegistroNumerico(4, "0104", 1234, 0);
             // A non-zero write takes over the whole slot, code included: 0104 gives way to 0105.
             filing::RegistroNumerico(4, "0105", -7, 0);
         },
         "0105-000000000000007"},
        {"text", [] { filing::RegistroTexto(4, "0003", " 76543210K "); }, "0003 00000076543210K"},
        {"long text keeps its end", [] { filing::RegistroTexto(4, "0003", "ABCDEFGHIJKLMNOPQ"); },
         "0003 CDEFGHIJKLMNOPQ"},
        {"blank text", [] { filing::RegistroTexto(4, "0003", "   "); }, b(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Needed before each case: the two cases that expect b(20) write nothing, and would
        // otherwise find the record of the case before.
        filing::LimpiaRegistrosUpload();
        c.escribe();
        EXPECT_EQ(gRegistrosUpload[4], c.esperado);
    }
    // Zero has a sign of its own here, although a forced zero goes into its record with "+".
    EXPECT_EQ(filing::SignoMonto(0), "*");
    // 1e15 has 16 digits, one more than the record's field; 999999999999999 above is the largest
    // amount that fits.
    EXPECT_THROW(filing::RegistroNumerico(4, "0104", 1e15, 0), filing::ErrorGeneracion);
    // The limit applies to the digits without the sign, so a large negative amount is refused in
    // the same way.
    EXPECT_THROW(filing::RegistroNumerico(4, "0104", -1234567890123456.0, 0), filing::ErrorGeneracion);
    // The last valid slot is 1040, so 1041 is the first one past the end and must be refused
    // instead of written.
    EXPECT_THROW(filing::RegistroNumerico(1041, "0104", 1, 0), filing::ErrorGeneracion);
}

// Each case alters a fresh person, and some also fill slots, then the assembled lines are cut back
// into records. The cases fix the order of the records, how long texts are split into pieces of
// 15, and which records are left out. Control record 0000+000000002000000 stands between the lower
// and the higher codes, and blank 0000 records fill up the last line.
TEST_F(UploadRecords, LinesOfTheFile) {
    struct Case {
        const char* nombre;
        std::function<void(DatosArchivoUpload&)> prepara;
        // The search starts at the first match of the first entry, so that entry should be a
        // record that identifies the place. The rest must follow with nothing in between, which is
        // how a case proves order and absence of extra records.
        QStringList seguidos;       // these records, one after the other
        // Compared as prefixes, so a bare code such as "0002" rules out that record whatever it
        // holds.
        QStringList ausentes = {};  // no record begins with these
        // The count includes the header. The person's minimum has five records, which take two
        // detail lines with three fillers, so it is 3.
        int lineas = 0;             // the header's line count, when not 0
    } cases[] = {
        {"the person's minimum: names, region and control",
         [](DatosArchivoUpload&) {},
         {"0001 PEREZ" + b(10), "0002 SOTO" + b(11), "0005 ANA" + b(12), "0053+000000000000013",
          "0000+000000002000000", "0000" + b(16), "0000" + b(16)},
         {"0006", "0008", "0009", "0013", "0055", "0301", "0780", "1191"},
         3},
        {"twelve records fill three lines without filler",
         [](DatosArchivoUpload& d) {
             // Eight slots plus 0001, 0005, 0053 and the control record make 12, exactly three
             // detail lines. With the header that is 4 lines, and no filler is due.
             for (int s = 0; s < 8; ++s)
                 filing::RegistroNumerico(s, QStringLiteral("%1").arg(1000 + s), 1, 0);
             // Without a maternal name its record 0002 is not written, which brings the total down
             // from 13 to 12.
             d.materno.clear();
         },
         {"1007+000000000000001", "0000+000000002000000"},
         {"0002"},
         4},
        {"thirteen records take a fourth line with three fillers",
         [](DatosArchivoUpload&) {
             // The maternal name stays this time, so there are 13 records. They need four detail
             // lines, or 16 places, and the last three are fillers.
             for (int s = 0; s < 8; ++s)
                 filing::RegistroNumerico(s, QStringLiteral("%1").arg(1000 + s), 1, 0);
         },
         {"0000+000000002000000", "0000" + b(16), "0000" + b(16), "0000" + b(16)},
         {},
         5},
        {"no maternal name, short given names, blank paternal",
         [](DatosArchivoUpload& d) {
             // The two surnames differ when empty: 0001 is still written with a blank text, while
             // 0002 disappears, so 0005 follows 0001 directly.
             d.paterno.clear();
             d.materno.clear();
             d.nombres = QStringLiteral("JUAN ANDRES");
         },
         {"0001" + b(16), "0005 JUAN ANDRES" + b(4), "0053+000000000000013"},
         {"0002"}},
        {"long surnames in two pieces, cut at 30",
         [](DatosArchivoUpload& d) { d.paterno = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"); },
         {"0001 ABCDEFGHIJKLMNO", "0001 PQRSTUVWXYZ0123", "0002 SOTO" + b(11)}},
        {"an entity's name of 100 gives six pieces of its first 90",
         [](DatosArchivoUpload& d) {
             // The three name fields are joined with single blanks: 40 + 1 + 29 + 1 + 29 = 100
             // characters. Six pieces of 15 carry the first 90, so the third piece holds the last
             // ten A, the blank and four B, and the final ten C are dropped.
             d.persona = false;
             d.paterno = QString(40, u'A');
             d.materno = QString(29, u'B');
             d.nombres = QString(29, u'C');
         },
         {"0001 " + QString(15, u'A'), "0001 " + QString(15, u'A'),
          "0001 " + QString(10, u'A') + b(1) + "BBBB", "0001 " + QString(15, u'B'),
          "0001 " + QString(10, u'B') + b(1) + "CCCC", "0001 " + QString(15, u'C'), "0053+000000000000013"},
         {"0002", "0005"}},
        {"address, abbreviated commune, phone, line of business",
         [](DatosArchivoUpload& d) {
             // Street, number and city share one text under 0006, with two blanks before the city.
             // "AV GRECIA 1234" has 14 characters, so the first piece takes one of those blanks
             // and the second piece begins with the other.
             d.calle = QStringLiteral("AV GRECIA");
             d.numero = QStringLiteral("1234");
             d.ciudad = QStringLiteral("SANTIAGO");
             d.idComuna = 5;
             // The abbreviation is expanded before the cut. "ESTACION CENTRAL" has 16 characters,
             // so its final L needs a second 0008 record.
             d.comuna = QStringLiteral("EST CENTRAL");
             d.telefono = QStringLiteral("225551234");
             d.giro = QStringLiteral("VENTA AL POR MENOR");
         },
         {"0006 AV GRECIA 1234 ", "0006  SANTIAGO" + b(6), "0008 ESTACION CENTRA", "0008 L" + b(14),
          "0009 225551234" + b(6), "0013 VENTA AL POR ME", "0013 NOR" + b(12), "0053+000000000000013"}},
        {"a commune outside the table is written as stored; no commune id, none",
         [](DatosArchivoUpload& d) {
             // A commune is written when its id is not zero; the next case has the name without
             // the id and gets no 0008.
             d.idComuna = 7;
             d.comuna = QStringLiteral("SAAVEDRA");
         },
         {"0008 SAAVEDRA" + b(7), "0053+000000000000013"}},
        {"a commune without id is left out",
         [](DatosArchivoUpload& d) { d.comuna = QStringLiteral("SAAVEDRA"); },
         {},
         {"0008"}},
        {"an e-mail of 50 gives its first 45 in three records",
         [](DatosArchivoUpload& d) {
             // The address has 20 + 1 + 29 = 50 characters. Three pieces of 15 take the 20 x, the
             // @ and 24 y, and the last five y are dropped.
             d.correo = QString(20, u'x') + QStringLiteral("@") + QString(29, u'y');
         },
         {"0053+000000000000013", "0055 " + QString(15, u'x'), "0055 xxxxx@" + QString(9, u'y'),
          "0055 " + QString(15, u'y'), "0000+000000002000000"}},
        {"no bank: neither bank nor account type",
         [](DatosArchivoUpload& d) {
             // This text means that no bank was chosen. It suppresses 0301 and also 0780, even
             // though an account type is given on the next line.
             d.banco = QStringLiteral("<Ninguno>");
             d.tipoCuenta = QStringLiteral("C");
         },
         {},
         {"0301", "0780"}},
        {"a bank with an empty account type still gives 0780",
         [](DatosArchivoUpload& d) {
             // The outer blanks are trimmed before the cut; otherwise the first piece would begin
             // with a blank. The 30 characters left fill two records exactly.
             d.banco = QStringLiteral(" BANCO DE CREDITO E INVERSIONES ");
             d.cuenta = QStringLiteral("000123456789");
         },
         {"0301 BANCO DE CREDIT", "0301 O E INVERSIONES", "0306 000123456789" + b(3), "0000+000000002000000",
          "0780" + b(16)}},
        {"flags in their places; 805 wins over 813",
         [](DatosArchivoUpload& d) {
             // The flags are indexed by record code. With both 805 and 813 set, 0813 must be
             // missing; the next case leaves 805 out and gets it.
             for (int c : {68, 95, 616, 786, 788, 805, 813}) d.marcas[c] = true;
             d.banco = QStringLiteral("BANCO");
         },
         {"0053+000000000000013", "0068 X" + b(14), "0095 X" + b(14)},
         {"0069", "0072", "0073", "0813"}},
        {"flags after the control record",
         [](DatosArchivoUpload& d) {
             // Codes 616, 786, 788 and 813 belong after the control record, and the bank's 0780
             // takes its place between 0616 and 0786.
             for (int c : {616, 786, 788, 813}) d.marcas[c] = true;
             d.banco = QStringLiteral("BANCO");
         },
         {"0301 BANCO" + b(10), "0000+000000002000000", "0616 X" + b(14), "0780" + b(16), "0786 X" + b(14),
          "0788 X" + b(14), "0813 X" + b(14)}},
        {"the rate texts: comma to point, \"0\" left out, empty still written",
         [](DatosArchivoUpload& d) {
             // Three outcomes for these texts: "0" from persona() writes no record, a number is
             // written with a decimal point, and an empty text gives the code with blanks.
             d.texto1191 = QStringLiteral("12,5");
             d.texto1192 = QString();
         },
         {"0000+000000002000000", "1191 12.5" + b(11), "1192" + b(16)}},
        {"a region that is not a number is 0",
         [](DatosArchivoUpload& d) { d.codigoRegion = QStringLiteral("XV"); },
         {"0053+000000000000000"}},
        {"a region without id is 0", [](DatosArchivoUpload& d) { d.idRegion = 0; }, {"0053+000000000000000"}},
        {"slots 88 to 90 between 87 and 91; 191-203 and 264-272 never written",
         [](DatosArchivoUpload&) {
             // The writer accepts slots 191, 203, 264 and 272, but the assembly passes over them,
             // so their codes must not show up. The person's own 1191 cannot confuse the check,
             // because its text "0" leaves that record out.
             for (int s : {87, 88, 89, 90, 91, 191, 203, 264, 272})
                 filing::RegistroNumerico(s, QStringLiteral("%1").arg(1000 + s), 5, 0);
         },
         {"1087+000000000000005", "1088+000000000000005", "1089+000000000000005", "1090+000000000000005",
          "1091+000000000000005"},
         {"1191", "1203", "1264", "1272"}},
        {"identification slots after the line of business and before the region",
         [](DatosArchivoUpload& d) {
             d.giro = QStringLiteral("COMERCIO");
             // The slots are filled out of order on purpose: the place in the file comes from the
             // slot, not from the order of the calls. 273, 277 and 278 come out as 0014, 0650 and
             // 0003 ahead of the region, and slot 0 comes after it.
             filing::RegistroTexto(278, "0003", "123456785");
             filing::RegistroTexto(277, "0650", "7654321K");
             filing::RegistroNumerico(273, "0014", 523930, 0);
             filing::RegistroNumerico(1040, "1797", 9, 0);
             filing::RegistroNumerico(0, "1592", -2500, 0);
         },
         {"0013 COMERCIO" + b(7), "0014+000000000523930", "0650 00000007654321K", "0003 000000123456785",
          "0053+000000000000013", "1592-000000000002500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // Must come before prepara, which may itself fill slots; clearing afterwards would wipe
        // the case's own records.
        filing::LimpiaRegistrosUpload();
        DatosArchivoUpload d = persona();
        c.prepara(d);
        const QStringList lineas = filing::LineasArchivoUpload(d);
        for (const QString& l : lineas) EXPECT_EQ(l.size(), 90) << l.toStdString();
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            EXPECT_EQ(lineas[i].front(), u'1');
            EXPECT_EQ(lineas[i].right(9), b(9));
        }
        const QStringList r = registros(lineas);
        if (!c.seguidos.isEmpty()) {
            const qsizetype i = r.indexOf(c.seguidos.first());
            // A failed ASSERT leaves the whole test, so later cases do not run. It is needed
            // because an index of -1 gives no valid start for the comparison below.
            ASSERT_GE(i, 0) << c.seguidos.first().toStdString() << "\n" << r.join("|").toStdString();
            EXPECT_EQ(r.mid(i, c.seguidos.size()), c.seguidos) << r.join("|").toStdString();
        }
        for (const QString& a : c.ausentes)
            for (const QString& reg : r) EXPECT_FALSE(reg.startsWith(a)) << reg.toStdString();
        if (c.lineas) {
            // Characters 18 to 22 of the header hold the number of lines, padded with zeros: 3
            // lines read "00003".
            EXPECT_EQ(lineas.first().mid(18, 5), QStringLiteral("%1").arg(c.lineas, 5, 10, QChar(u'0')));
        }
    }
}

// Compares the whole header of the minimal person, so any shifted field shows up. The RUT loses
// its points and dash and is padded to nine characters: 9.876.543-2 becomes 098765432, the same as
// 09.876.543-2. The submission type is the letter after the "I".
TEST_F(UploadRecords, HeaderLine) {
    struct Case {
        QString rut;
        QChar tipo;
        QString esperado;
    } cases[] = {
        {"12.345.678-9", u'O',
         "020220022123456789000030200000000000000000000000000IO000000000000000000000000031900000000 "},
        {"09.876.543-2", u'R',
         "020220022098765432000030200000000000000000000000000IR000000000000000000000000031900000000 "},
        {"9.876.543-2", u'O',
         "020220022098765432000030200000000000000000000000000IO000000000000000000000000031900000000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut.toStdString());
        DatosArchivoUpload d = persona();
        d.rut = c.rut;
        d.tipoEnvio = c.tipo;
        const QString cabecera = filing::LineasArchivoUpload(d).first();
        EXPECT_EQ(cabecera, c.esperado);
        EXPECT_EQ(cabecera.size(), 90);
    }
}

TEST_F(UploadRecords, MoreRecordsThanTheFileHoldsStopTheGeneration) {
    // 151 lines hold 604 records: besides the slots this person has four (0001, 0005, region, control),
    // so 600 slots still fit and 601 do not.
    DatosArchivoUpload d = persona();
    d.materno.clear();
    // Fills slots 280 to 879. They may share one code, because the assembly takes records by slot.
    for (int s = 280; s < 280 + 600; ++s) filing::RegistroNumerico(s, "1000", 1, 0);
    const QStringList lineas = filing::LineasArchivoUpload(d);
    // 600 + 4 records fill 151 detail lines without a filler, and the header makes 152.
    EXPECT_EQ(lineas.size(), 152);
    EXPECT_EQ(lineas.first().mid(18, 5), "00152");
    EXPECT_EQ(lineas.last().front(), u'1');
    // Adds record 605 to the 600 still in place. This relies on the first generation leaving the
    // slots as they were.
    filing::RegistroNumerico(280 + 600, "1000", 1, 0);
    EXPECT_THROW(filing::LineasArchivoUpload(d), filing::ErrorGeneracion);
}

// Text that would break the file's lines or widths: each variant writes exactly the lines of its clean
// equivalent, and the fields where a character became "?" are named.
TEST_F(UploadRecords, TextFieldsAreWrittenAsTheFileCanCarryThem) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    struct Case {
        const char* nombre;
        std::function<void(DatosArchivoUpload&)> escrito;  // as the user typed it
        std::function<void(DatosArchivoUpload&)> limpio;   // what the file must carry instead
        QStringList campos;                                // fields that lost a character
    } cases[] = {
        {"a line break in the street becomes a blank",
         [](DatosArchivoUpload& d) { d.calle = "LOS\nAROMOS"; },
         [](DatosArchivoUpload& d) { d.calle = "LOS AROMOS"; },
         {}},
        {"CR LF in the bank is one blank",
         [](DatosArchivoUpload& d) { d.banco = "BANCO DEL\r\nESTADO"; },
         [](DatosArchivoUpload& d) { d.banco = "BANCO DEL ESTADO"; },
         {}},
        {"a line break at the cut of a piece",
         [](DatosArchivoUpload& d) { d.giro = "ASESORIAS CON\r\nTABLES Y TRIBUTARIAS"; },
         [](DatosArchivoUpload& d) { d.giro = "ASESORIAS CON TABLES Y TRIBUTARIAS"; },
         {}},
        {"TAB and NUL are removed",
         [](DatosArchivoUpload& d) {
             // The NUL is appended as a character of its own so that it is part of the text's
             // length and really reaches the cleaning.
             d.giro = QStringLiteral("ASESORIAS\tCONTABLES") + QChar(u'\0');
             // The literal is split because a hexadecimal escape takes in every hex digit after
             // it: written in one piece, \x01 would swallow the 555 and \x7F the 1234.
             d.telefono = QStringLiteral(
                 "22\x01"
                 "555\x7F"
                 "1234");
         },
         [](DatosArchivoUpload& d) {
             // A removed TAB leaves no blank, so the two words join, unlike a line break, which
             // becomes a blank.
             d.giro = "ASESORIASCONTABLES";
             d.telefono = "225551234";
         },
         {}},
        {"an emoji is one character and one \"?\"",
         [&](DatosArchivoUpload& d) { d.nombres = "ANA " + emoji + " MARIA"; },
         [](DatosArchivoUpload& d) { d.nombres = "ANA ? MARIA"; },
         {"Nombres"}},
        {"a combining accent is composed",
         [](DatosArchivoUpload& d) { d.nombres = QString::fromUtf8("JOSE\xCC\x81"); },
         [](DatosArchivoUpload& d) { d.nombres = QString::fromUtf8("JOS\xC3\x89"); },
         {}},
        {"100 characters cut at the width written",
         [&](DatosArchivoUpload& d) {
             // 100 characters but 101 UTF-16 units. The emoji must become one "?" before the text
             // is cut, or the pieces would be shifted by one unit against the clean equivalent.
             d.paterno = emoji + QString(99, u'A');
             // The emoji is character 61, beyond the 45 that are written of an e-mail. The field
             // is still expected in the list, so substitutions count over the whole text and not
             // just the part in the file.
             d.correo = QString(60, u'c') + emoji + QString(39, u'd');
             // This letter has no place in Windows-1252, so it becomes "?" although it is a single
             // UTF-16 unit.
             d.cuenta = u'\u0141' + QString(99, u'9');
         },
         [](DatosArchivoUpload& d) {
             d.paterno = u'?' + QString(99, u'A');
             d.correo = QString(60, u'c') + u'?' + QString(39, u'd');
             d.cuenta = u'?' + QString(99, u'9');
         },
         {"Apellido paterno", "Correo electrónico", "Número de cuenta"}},
        {"an entity's name",
         [&](DatosArchivoUpload& d) {
             // The text sits in the same paterno field as a person's surname, but for an entity
             // the field is reported as "Razón social".
             d.persona = false;
             d.paterno = "COMERCIAL\nLOS ANDES " + emoji;
         },
         [](DatosArchivoUpload& d) {
             d.persona = false;
             d.paterno = "COMERCIAL LOS ANDES ?";
         },
         {"Razón social"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        DatosArchivoUpload escrito = persona(), limpio = persona();
        c.escrito(escrito);
        c.limpio(limpio);
        filing::LimpiaRegistrosUpload();
        // The clean person goes first so that the list of substituted fields read below belongs to
        // the typed one. A "?" that is already in the text is not a substitution.
        const QStringList esperadas = filing::LineasArchivoUpload(limpio);
        filing::LimpiaRegistrosUpload();
        const QStringList lineas = filing::LineasArchivoUpload(escrito);
        EXPECT_EQ(lineas, esperadas);
        EXPECT_EQ(filing::CamposConSustitucion(), c.campos);
        for (const QString& l : lineas) {
            const QByteArray bytes = platform::basic::toWindows1252(l);
            // Windows-1252 uses one byte per character, so the 90 characters must also be 90
            // bytes.
            EXPECT_EQ(bytes.size(), 90) << l.toStdString();
            // The cast matters where char is signed: an accented letter such as É is 0xC9, which
            // would compare as negative and fail.
            for (const char ch : bytes) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << l.toStdString();
        }
    }
    // The identification records clean their text too.
    filing::LimpiaRegistrosUpload();
    // Cleaning comes before padding: CR LF turns into one blank and the emoji into "?", which
    // gives "7654321 -K?" with 11 characters, and four zeros fill it to 15.
    filing::RegistroTexto(4, "0650", QStringLiteral("7654321\r\n-K") + emoji);
    EXPECT_EQ(gRegistrosUpload[4], "0650 00007654321 -K?");
    EXPECT_EQ(filing::CamposConSustitucion(), QStringList{"RUT del contador"});
}

}  // namespace
