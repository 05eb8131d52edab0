#pragma once
// The box-to-code bindings of box 5 and of the two back-page forms of the 2018 layout, written out
// independently of the forms' own tables: for each box, its index in `linea`, its code and whether
// the user types it.
#include "support/CodigosRecuadros.h"

namespace testsupport {

// Box 5: the four codes it stores, all computed.
inline constexpr CajaCodigo kCodigosRec5[] = {
    {7, 1651, false},
    {8, 1652, false},
    {10, 1653, false},
    {11, 1654, false},
};

// Boxes 3 to 6 of the 2018 layout, in index order: 31 to 36 locked; 30 (1066) takes typing but is
// rewritten with the difference at once.
inline constexpr CajaCodigo kCodigos22_9_2018[] = {
    {0, 101, true},   {1, 784, true},   {2, 129, true},   {3, 647, true},   {4, 648, true},
    {5, 122, true},   {6, 123, true},   {7, 844, true},   {8, 783, true},   {9, 978, true},
    {10, 815, true},  {11, 741, true},  {12, 1020, true}, {13, 102, true},  {14, 645, true},
    {15, 646, true},  {16, 1021, true}, {17, 1003, true}, {18, 1004, true}, {19, 1005, true},
    {20, 974, true},  {21, 975, true},  {22, 976, true},  {23, 1019, true}, {24, 982, true},
    {25, 940, true},  {26, 938, true},  {27, 942, true},  {28, 949, true},  {29, 950, true},
    {30, 1066, true}, {31, 701, false}, {32, 702, false}, {33, 703, false}, {34, 704, false},
    {35, 930, false}, {36, 705, false}, {37, 843, true},  {38, 893, true},  {39, 894, true},
    {40, 1118, true}, {41, 1119, true}, {42, 1137, true}, {43, 1138, true}, {44, 1139, true},
};

// Donations and deferred income of the 2018 layout: 16 to 24 shown only.
inline constexpr CajaCodigo kCodigos22_12_2018[] = {
    {0, 986, true},    {1, 987, true},    {2, 988, true},    {3, 792, true},    {4, 989, true},
    {5, 772, true},    {6, 990, true},    {7, 991, true},    {8, 1001, true},   {9, 794, true},
    {10, 993, true},   {11, 811, true},   {12, 994, true},   {13, 873, true},   {14, 876, true},
    {15, 1002, true},  {16, 1008, false}, {17, 1009, false}, {18, 1010, false}, {19, 1011, false},
    {20, 1012, false}, {21, 1013, false}, {22, 1096, false}, {23, 1097, false}, {24, 1106, false},
    {25, 1122, true},  {26, 1120, true},  {27, 1124, true},  {28, 1121, true},
};

}  // namespace testsupport
