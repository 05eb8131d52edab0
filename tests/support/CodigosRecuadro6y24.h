#pragma once
// The box-to-code bindings of boxes 6 and 24, written out apart from the forms' own tables so that a
// round trip through each form checks the form against them.
#include "support/CodigosRecuadros.h"

namespace testsupport {

// Box 6: index, code, typed by every regime (boxes 21 to 28 and 30 only by regimes 1 and 2; box 31
// never). 1191 and 1192 are the two rates, kept as text codes.
inline constexpr CajaCodigo kCodigosRec6[] = {
    {1, 783, true},    {2, 976, true},    {3, 978, true},    {4, 1020, true},   {5, 1019, true},
    {6, 974, true},    {7, 122, true},    {8, 123, true},    {9, 101, true},    {10, 102, true},
    {11, 784, true},   {12, 129, true},   {13, 648, true},   {14, 647, true},   {15, 1003, true},
    {16, 1004, true},  {17, 843, true},   {18, 1005, true},  {19, 975, true},   {20, 1021, true},
    {21, 1191, false}, {22, 1192, false}, {23, 1193, false}, {24, 1194, false}, {25, 1195, false},
    {26, 1691, false}, {27, 1196, false}, {28, 1197, false}, {29, 1137, true},  {30, 238, false},
    {31, 859, false},  {32, 1586, true},  {33, 1782, true},  {34, 1783, true},  {35, 1823, true},
    {36, 1824, true},  {37, 1825, true},  {38, 1826, true},
};
// The tab of each box of box 6 (index 1 to 38).
inline constexpr int kPestanaRec6[39] = {-1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                         2,  2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 4, 4, 4, 4};

// Box 24: 1785, 1787 and 1797 typed; 1791 and 1792 come from the PPMA worksheet; the rest computed or
// shown.
inline constexpr CajaCodigo kCodigosRec24[] = {
    {0, 1784, false},  {1, 1785, true},   {2, 1786, false}, {3, 1787, true}, {4, 1788, false},
    {5, 1789, false},  {6, 1790, false},  {7, 1791, true},  {8, 1792, true}, {9, 1793, false},
    {10, 1794, false}, {11, 1795, false}, {12, 1797, true},
};

}  // namespace testsupport
