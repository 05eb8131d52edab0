#pragma once
// The box-to-code bindings of the box forms, written out independently of the forms' own tables, so
// that a round trip through a form checks the form against them: for each box, its index in `linea`,
// the code it shows and whether the user types it.
#include <span>

namespace testsupport {

struct CajaCodigo {
    int indice;
    int codigo;
    bool digitada;
};

// Box 3: everything display-only.
inline constexpr CajaCodigo kCodigosRec3[] = {
    {1, 701, false}, {2, 702, false}, {3, 703, false}, {4, 704, false}, {5, 930, false}, {6, 705, false},
};

// Box 9 (FUR): 1167 and 1174 computed.
inline constexpr CajaCodigo kCodigosRec9[] = {
    {0, 1160, true},  {1, 1161, true},  {2, 1162, true},  {3, 1163, true},   {4, 1164, true},
    {5, 1166, true},  {6, 1167, false}, {7, 1168, true},  {8, 1169, true},   {9, 1170, true},
    {10, 1171, true}, {11, 1172, true}, {12, 1173, true}, {13, 1174, false},
};

// Box 10: 1066 takes typing but is rewritten with the difference at once.
inline constexpr CajaCodigo kCodigosRec10[] = {
    {1, 940, true}, {2, 938, true}, {4, 949, true}, {7, 1158, true}, {8, 950, true}, {9, 1066, false},
};

// Box 11.
inline constexpr CajaCodigo kCodigosRec11[] = {
    {0, 884, true}, {1, 885, true}, {2, 886, true}, {3, 985, true}, {4, 887, true},
};

// The art. 14 G form: boxes 12, 8 and 14. Box 98 shows the used part of credit 15 and stores 841;
// box 163 shows 1672 again and stores nothing.
inline constexpr CajaCodigo kCodigosL51[] = {
    {28, 1657, true},   {29, 1658, true},   {30, 1659, true},   {31, 1660, true},   {32, 1661, true},
    {33, 1662, true},   {34, 1140, true},   {35, 1663, true},   {36, 1664, true},   {37, 1665, true},
    {38, 1666, true},   {39, 1667, true},   {40, 1668, true},   {41, 1141, true},   {42, 1142, true},
    {43, 1669, true},   {44, 1670, true},   {45, 1671, true},   {46, 1672, false},  {47, 1673, true},
    {48, 1674, true},   {49, 1144, true},   {50, 1675, false},  {51, 1175, true},   {52, 1676, true},
    {53, 1677, true},   {54, 1678, true},   {55, 1150, false},  {56, 1147, true},   {57, 1148, true},
    {58, 1149, true},   {59, 1151, true},   {60, 1152, true},   {61, 1176, true},   {62, 1159, true},
    {63, 1679, true},   {64, 1680, true},   {65, 1681, true},   {66, 1682, true},   {67, 1683, true},
    {68, 1684, true},   {69, 1685, true},   {70, 1686, true},   {71, 1183, true},   {72, 1687, true},
    {73, 1688, true},   {74, 1689, true},   {75, 1728, false},  {76, 1154, true},   {77, 1157, true},
    {78, 1690, false},  {79, 1155, true},   {80, 1156, true},   {81, 1143, false},  {82, 830, true},
    {83, 829, false},   {84, 772, true},    {85, 811, true},    {86, 873, true},    {87, 1002, true},
    {88, 1120, true},   {89, 1121, true},   {90, 1122, true},   {91, 1124, true},   {92, 1258, true},
    {93, 1259, true},   {94, 1775, true},   {95, 999, true},    {96, 828, true},    {97, 855, false},
    {98, 841, false},   {99, 742, false},   {100, 741, true},   {101, 390, false},  {102, 815, true},
    {103, 384, false},  {104, 993, true},   {105, 989, true},   {106, 839, false},  {107, 984, false},
    {108, 1153, false}, {109, 994, true},   {110, 876, true},   {111, 898, false},  {112, 986, true},
    {113, 990, true},   {114, 998, true},   {115, 953, false},  {116, 373, false},  {117, 987, true},
    {118, 991, true},   {119, 382, false},  {120, 988, true},   {121, 1001, true},  {122, 761, false},
    {123, 792, true},   {124, 794, true},   {125, 773, false},  {126, 365, false},  {127, 366, false},
    {128, 392, false},  {129, 1145, true},  {130, 1146, true},  {131, 1177, true},  {132, 893, true},
    {133, 894, true},   {134, 1694, false}, {135, 1695, false}, {136, 1696, false}, {137, 1178, true},
    {138, 1179, true},  {139, 1180, true},  {140, 1181, false}, {141, 1182, true},  {142, 1697, true},
    {143, 1186, true},  {144, 1187, true},  {145, 1700, false}, {146, 1188, true},  {147, 1701, false},
    {148, 1702, false}, {149, 1189, true},  {150, 1190, true},  {151, 645, false},  {152, 646, false},
    {163, 1672, false},
};

}  // namespace testsupport
