/*
 * Prints the F22's front and back pages by filling the print menu's report control with numbered
 * entries and having it render. ImprimeAnversoF22 and ImprimeReversoF22 each give imprimePagina a
 * layout and its fillers, which run in the order given. A filler takes names from the constant
 * lists and looks their values up through montos or marca, or reads the taxpayer's globals, and
 * sets each with entrada. Indices are fixed numbers in several places, so the length of each list
 * and the start of the next block must agree. A refusal by the control throws and stops the page.
 */
#include "print/PaginasControl.h"

#include <QHash>
#include <QStringList>

#include "admin/CargaDatosContribuyente.h"
#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/reports/ReportControl.h"
#include "print/CargaParametros.h"
#include "print/PrtMenu.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace print {

namespace paginas_control_detail {

using platform::reports::ReportControl;

constexpr int kErrorControl = 20500;

// Splits on spaces, so the space that ends each piece of a long literal keeps two names apart:
// without it "C_110 " and "C_605" would join into one name and the names after it would all land
// one index early.
QStringList lista(const char* nombres) {
    return QString::fromLatin1(nombres).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// 69 names for indices 0 to 68. CargaParametrosAnverso2 starts at a literal 69, so a name added
// here would share that index with the next filler's first name.
const char* const kAnverso1 =
    "C_1024 C_1025 C_104 C_1026 C_1027 C_105 C_106 C_603 C_108 C_1028 C_1029 C_954 C_955 C_958 C_959 C_110 "
    "C_605 C_155 C_1105 C_606 C_152 C_1031 C_1032 C_1103 C_1104 C_1098 C_1030 C_161 C_159 C_748 C_749 C_166 "
    "C_907 C_764 C_169 C_158 C_111 C_750 C_740 C_751 C_822 C_765 C_766 C_170 C_157 C_1017 C_1033 C_1034 "
    "C_201 C_1035 C_910 C_1036 C_1101 C_135 C_136 C_176 C_752 C_608 C_895 C_867 C_609 C_1018 C_162 C_174 "
    "C_610 C_746 C_866 C_607 C_304";
const char* const kAnverso2Montos =
    "C_18 C_1037 C_963 C_1040 C_824 C_187 C_1043 C_77 C_113 C_1045 C_908 C_951 C_753 C_133 C_32 C_911 C_923 "
    "C_1048 C_1051 C_21 C_767 C_36 C_83 C_198 C_832 C_912 C_119 C_58 C_181 C_51 C_19 C_1038 C_964 C_188 "
    "C_1102 C_74 C_1007 C_1046 C_754 C_138 C_76 C_913 C_924 C_1049 C_1052 C_43 C_862 C_63 C_848 C_173 C_54 "
    "C_833 C_167 C_116 C_870 C_881 C_31 C_20 C_1039 C_965 C_1041 C_1042 C_825 C_189 C_1044 C_79 C_114 C_1074 "
    "C_909 C_952 C_755 C_134 C_34 C_914 C_925 C_1050 C_1053 C_756 C_863 C_71 C_849 C_82 C_612 C_611 C_834 "
    "C_747 C_757 C_871 C_882 C_900 C_305 C_1132 C_1133 C_1134 C_1135 C_1136";
const char* const kAnverso2Finales = "C_1107 C_1109 C_1111 C_1113 C_1123 C_1125";

// 13 marks at indices 0 to 12; kRecuadro1 then covers 13 to 29 without a gap, and kReverso1Montos
// goes on at 30.
const char* const kReversoMarcas = "C_95 C_786 C_787 C_846 C_616 C_68 C_73 C_69 C_72 C_788 C_1054 C_805 C_813";
// Box 1's amounts go to indices of their own, not in the order they are set.
const std::pair<const char*, int> kRecuadro1[] = {
    {"C_461", 13}, {"C_492", 14}, {"C_545", 15}, {"C_547", 17}, {"C_465", 21}, {"C_494", 22},
    {"C_467", 24}, {"C_479", 25}, {"C_491", 28}, {"C_617", 18}, {"C_618", 26}, {"C_619", 29},
    {"C_770", 19}, {"C_856", 16}, {"C_850", 23}, {"C_872", 20}, {"C_896", 27},
};
const char* const kReverso1Montos =
    "C_1055 C_1056 C_1057 C_1058 C_1060 C_1061 C_1062 C_1099 C_1100 C_1063 C_1064 C_1065 C_101 C_784 C_129 "
    "C_647 C_648 C_122 C_123 C_844 C_940 C_938 C_942 C_949 C_1138 C_1139 C_950 C_1066 C_783 C_978 C_815 "
    "C_741 C_1020 C_102 C_645 C_646 C_1021 C_843 C_1003 C_1004 C_1005 C_974 C_975 C_976 C_1019 C_982 C_701 "
    "C_702 C_703 C_704 C_930 C_705 C_1067 C_1068 C_1069 C_1070 C_1071 C_1072 C_1073 C_1074 C_798 C_801 "
    "C_1076 C_1077 C_1078 C_1079 C_1080 C_1081 C_1082 C_1083 C_1084 C_1085 C_1086 C_1087 C_1128 C_1129 "
    "C_1130 C_1131 C_1088 C_1089";
const char* const kReverso2Montos =
    "C_898 C_373 C_1092 C_1093 C_1094 C_1095 C_365 C_382 C_761 C_773 C_366 C_392 C_984 C_839 C_384 C_1022 "
    "C_390 C_742 C_841 C_387 C_855 C_828 C_830 C_829 C_238 C_999 C_998 C_953 C_859 C_884 C_885 C_886 C_985 "
    "C_887 C_986 C_987 C_988 C_792 C_989 C_772 C_990 C_991 C_1001 C_794 C_993 C_811 C_994 C_873 C_876 "
    "C_1002 C_1008 C_1009 C_1010 C_1011 C_1012 C_1013 C_1096 C_1097 C_1106";
const char* const kReverso2Finales = "C_1114 C_893 C_1137 C_894 C_1118 C_1119 C_1122 C_1120 C_1124 C_1121";

const std::pair<const char*, const char*> kComunas[] = {
    {"SN P DE ATACAMA", "SAN PEDRO DE ATACAMA"},
    {"D DE ALMAGRO", "DIEGO DE ALMAGRO"},
    {"SN FCO MOSTAZAL", "SAN FRANCISCO DE MOSTAZAL"},
    {"MARCHIHUE", "MARCHIGÜE"},
    {"SN GREG ÑIQUEN", "ÑIQUEN"},
    {"SN JUAN DE LA C", "SAN JUAN DE LA COSTA"},
    {"EST CENTRAL", "ESTACION CENTRAL"},
    {"P AGUIRRE CERDA", "PEDRO AGUIRRE CERDA"},
    {"PUERTO NATALES", "NATALES"},
};

// Sets one entry; a refusal of the control ends the page there.
void entrada(ReportControl& cry, int indice, const QString& nombre, const QString& valor) {
    if (!cry.setEntry(platform::reports::MemberEntries, indice, nombre + QLatin1Char(';') + valor + QStringLiteral(";true")))
        throw platform::basic::RuntimeError(kErrorControl, cry.errorString());
}

// Drops the two characters "C_" and reads the rest: "C_1024" gives 1024. A name such as "C_06_1"
// is no number after the prefix and would give 0, so those go to entrada directly with their own
// value.
double codigoDe(const QString& nombre) { return nombre.mid(2).toDouble(); }

// Entries of amounts from `indice` on, one per name; answers the next index.
int montos(ReportControl& cry, int indice, const QStringList& nombres) {
    // The index advances once per name, so 59 names from 110 fill 110 to 168 and the answer is
    // 169.
    for (const QString& n : nombres) entrada(cry, indice++, n, textoCodigo(codigoDe(n)));
    return indice;
}

QString marca(double codigo) {
    // An amount that cannot be read and one other than 1 both leave the mark blank.
    const auto v = leerMonto(TraerCodigo(codigo));
    return v && *v == 1 ? QStringLiteral("X") : QString();
}

// The account-type marks: four groups of three indices from `primero`, one group per known letter
// (none, A, C, V or R); an unknown letter sets nothing.
void tipoCuenta(ReportControl& cry, int primero) {
    const QString letra = TraerCodigoTexto(QStringLiteral("TipoCuenta")).trimmed();
    int grupo = -1, marcada = 0;
    if (letra.isEmpty() || letra == QLatin1String("0")) grupo = 0;
    if (letra == QLatin1String("A")) grupo = 1, marcada = 3;
    if (letra == QLatin1String("C")) grupo = 2, marcada = 1;
    if (letra == QLatin1String("V") || letra == QLatin1String("R")) grupo = 3, marcada = 2;
    if (grupo < 0) return;
    // Only the chosen group's three indices are written, under the same three names whatever the
    // group. With primero 172 and letter C, grupo is 2, so 178 to 180 are set and the X goes to
    // C_780_1 at 178.
    for (int k = 1; k <= 3; ++k)
        entrada(cry, primero + 3 * grupo + k - 1, QStringLiteral("C_780_%1").arg(k),
                k == marcada ? QStringLiteral("X") : QString());
}

QString region() { return gNombreRegion.left(20); }

// Works on its own copy, so the global it is given keeps its dashes and dots.
QString rutLimpio(QString rut) { return rut.remove(QLatin1Char('-')).remove(QLatin1Char('.')); }

// The page run on the print menu's Cry(0), taken afresh at every step (the menu loads hidden when it
// is not loaded).
void imprimePagina(const QString& reporte, std::initializer_list<void (*)(ReportControl&)> llenar,
                   bool anverso) {
    using namespace platform::reports;
    const auto paso = [](bool hecho) {
        if (!hecho) throw platform::basic::RuntimeError(kErrorControl, PrtMenu::Cry(0).errorString());
    };
    // Front and back share this control, and the back page's indices reach 233 while the front's
    // stop at 201, so entries from an earlier page have to go first.
    paso(PrtMenu::Cry(0).call(MemberClearEntries));
    paso(PrtMenu::Cry(0).set(MemberFlag125, true));
    paso(PrtMenu::Cry(0).set(MemberLayoutPath, platform::files::programFolder().trimmed() +
                                                   QStringLiteral("\\..\\PAR\\") + reporte));
    for (auto llena : llenar) llena(PrtMenu::Cry(0));
    paso(PrtMenu::Cry(0).set(MemberNumber67, qint32(2)));
    if (anverso) paso(PrtMenu::Cry(0).set(MemberFlag120, true));
    // Rendering comes last because it works with the layout, flags and entries set above.
    paso(PrtMenu::Cry(0).set(MemberRender, qint16(1)));
}

}  // namespace paginas_control_detail
using namespace paginas_control_detail;

QString comunaImpresa(int idComuna, const QString& nombre) {
    if (idComuna <= 0) return QString();
    QString n = nombre;
    // The stored name is compared before it is trimmed, so one with extra spaces keeps its short
    // spelling. The table goes through fromUtf8 because some names hold Ñ or Ü.
    for (const auto& [corto, largo] : kComunas) {
        if (n == QString::fromUtf8(corto)) {
            n = QString::fromUtf8(largo);
            break;
        }
    }
    // Cuts as well as pads: "EST CENTRAL" becomes "ESTACION CENTRAL", 16 characters, plus 14
    // spaces.
    return n.trimmed().leftJustified(30, QLatin1Char(' '), true);
}

void CargaParametrosAnverso1(ReportControl& cry) { montos(cry, 0, lista(kAnverso1)); }

void CargaParametrosAnverso2(ReportControl& cry) {
    // The names as held before the reload below.
    montos(cry, 69, lista(kAnverso2Montos));
    entrada(cry, 165, QStringLiteral("C_03"), gRutContribuyente);
    entrada(cry, 166, QStringLiteral("C_01"), gApellidoPaterno);
    entrada(cry, 167, QStringLiteral("C_02"), gApellidoMaterno);
    entrada(cry, 168, QStringLiteral("C_05"), gNombres);
    entrada(cry, 169, QStringLiteral("C_301"), bancoReembolso());
    entrada(cry, 170, QStringLiteral("C_306"), cuentaReembolso());
    entrada(cry, 171, QStringLiteral("C_87"), textoCodigo(87));
    // Reserves twelve indices, 172 to 183, for its four groups, so the next entry is 184 whichever
    // group is written.
    tipoCuenta(cry, 172);
    entrada(cry, 184, QStringLiteral("C_85"), textoCodigo(85));
    entrada(cry, 185, QStringLiteral("C_86"), textoCodigo(86));
    // The address, phone, mail and activity entries below read the globals after this reload;
    // moving it up could change what the entries above print.
    CargaDatosContribuyente();
    entrada(cry, 186, QStringLiteral("C_06_1"), gCalle);
    entrada(cry, 187, QStringLiteral("C_06_2"), gNumeroCalle);
    entrada(cry, 188, QStringLiteral("C_06_3"), gDepto);
    entrada(cry, 189, QStringLiteral("C_06_4"), gCiudad);
    entrada(cry, 190, QStringLiteral("C_08"), comunaImpresa(gIdComuna, gNombreComuna));
    entrada(cry, 191, QStringLiteral("C_09"), gTelefono);
    entrada(cry, 192, QStringLiteral("C_53"), region());
    entrada(cry, 193, QStringLiteral("C_55"), gCorreo);
    entrada(cry, 194, QStringLiteral("C_13"), gGiro);
    entrada(cry, 195, QStringLiteral("C_14"), gCodActividad);
    montos(cry, 196, lista(kAnverso2Finales));
}

void CargaParametrosReverso1(ReportControl& cry) {
    int i = 0;
    for (const QString& n : lista(kReversoMarcas)) entrada(cry, i++, n, marca(codigoDe(n)));
    for (const auto& [nombre, indice] : kRecuadro1) {
        const QString n = QString::fromLatin1(nombre);
        entrada(cry, indice, n, textoCodigo(codigoDe(n)));
    }
    montos(cry, 30, lista(kReverso1Montos));
}

void CargaParametrosReverso2(ReportControl& cry) {
    int i = montos(cry, 110, lista(kReverso2Montos));
    // Both stripped numbers are spread one character per box from the left: "1.234.567-8" becomes
    // "12345678", so 650_01 gets "1" and 650_08 gets "8". Box 650_09 is then set empty, since mid
    // past the end gives an empty string.
    const QString contador = rutLimpio(gRutContador), representante = rutLimpio(gRutRepresentante);
    for (int k = 1; k <= 9; ++k) entrada(cry, i++, QStringLiteral("650_%1").arg(k, 2, 10, QLatin1Char('0')), contador.mid(k - 1, 1));
    for (int k = 1; k <= 9; ++k)
        entrada(cry, i++, QStringLiteral("903_%1").arg(k, 2, 10, QLatin1Char('0')), representante.mid(k - 1, 1));
    // i is 187 here: 59 amounts from 110, then 9 and 9 characters. The ten names end at 196, just
    // before CargaParametrosReverso3 begins.
    montos(cry, i, lista(kReverso2Finales));
}

void CargaParametrosReverso3(ReportControl& cry) {
    // Comes before the array, which copies the globals' values when it is built.
    CargaDatosContribuyente();
    const std::pair<const char*, QString> identificacion[] = {
        {"C_03", gRutContribuyente}, {"C_01", gApellidoPaterno},
        {"C_02", gApellidoMaterno},  {"C_05", gNombres},
        {"C_06_1", gCalle},          {"C_06_2", gNumeroCalle},
        {"C_06_3", gDepto},          {"C_06_4", gCiudad},
        {"C_08", comunaImpresa(gIdComuna, gNombreComuna)},
        {"C_53", region()},          {"C_09", gTelefono},
        {"C_55", gCorreo},           {"C_13", gGiro},
        {"C_14", gCodActividad},
    };
    int i = 197;
    for (const auto& [nombre, valor] : identificacion) entrada(cry, i++, QString::fromLatin1(nombre), valor);
    i = montos(cry, i, lista("C_92 C_93 C_94 C_90 C_39 C_91"));
    entrada(cry, i++, QStringLiteral("C_301"), bancoReembolso());
    entrada(cry, i++, QStringLiteral("C_306"), cuentaReembolso());
    entrada(cry, i++, QStringLiteral("C_87"), textoCodigo(87));
    // i has reached 220 by now: 14 identification entries from 197, 6 amounts and 3 single ones.
    // The last entries are numbered by hand because the account-type block takes 220 to 231 though
    // at most one group is written.
    tipoCuenta(cry, 220);
    entrada(cry, 232, QStringLiteral("C_85"), textoCodigo(85));
    entrada(cry, 233, QStringLiteral("C_86"), textoCodigo(86));
}

void ImprimeAnversoF22() {
    imprimePagina(QStringLiteral("F22_Anverso_2021.rpt"), {CargaParametrosAnverso1, CargaParametrosAnverso2},
                  true);
}

void ImprimeReversoF22() {
    imprimePagina(QStringLiteral("F22_Reverso_2021.rpt"),
                  {CargaParametrosReverso1, CargaParametrosReverso2, CargaParametrosReverso3}, false);
}

QStringList nombresAnversoControl() {
    QStringList l = lista(kAnverso1) + lista(kAnverso2Montos);
    // The C_780 names stand once although the account-type block has four groups of them, and the
    // order follows the filler's calls.
    l << lista("C_03 C_01 C_02 C_05 C_301 C_306 C_87 C_780_1 C_780_2 C_780_3 C_85 C_86 C_06_1 C_06_2 C_06_3 "
               "C_06_4 C_08 C_09 C_53 C_55 C_13 C_14")
      << lista(kAnverso2Finales);
    return l;
}

QStringList nombresReversoControl() {
    QStringList l = lista(kReversoMarcas);
    for (const auto& [nombre, indice] : kRecuadro1) l << QString::fromLatin1(nombre);
    l << lista(kReverso1Montos) << lista(kReverso2Montos);
    for (int k = 1; k <= 9; ++k) l << QStringLiteral("650_%1").arg(k, 2, 10, QLatin1Char('0'));
    for (int k = 1; k <= 9; ++k) l << QStringLiteral("903_%1").arg(k, 2, 10, QLatin1Char('0'));
    l << lista(kReverso2Finales)
      << lista("C_03 C_01 C_02 C_05 C_06_1 C_06_2 C_06_3 C_06_4 C_08 C_53 C_09 C_55 C_13 C_14 C_92 C_93 C_94 "
               "C_90 C_39 C_91 C_301 C_306 C_87 C_780_1 C_780_2 C_780_3 C_85 C_86");
    return l;
}

}  // namespace print
