#pragma once
// Validation rules of the return: each reads a few codes, shows its own message when the return fails
// it and answers false; true when the return passes. Only the line-72 rule writes (it caps detail
// Tasa60). The filing checks run val_E39 to val_C91; the recalculation runs the last four.
//
// The rules of the filing dialog's chain (c.43 to A11) find (hallazgos...) what their bool form says
// and answers: the filing chain and the review before filing read the one check.
#include <vector>

#include "engine/RevisionDeclaracion.h"

// c.43 to c.46: codes 198, 83, 82 and 740 up to $7.700.000.000.
std::vector<engine::Hallazgo> hallazgosC43();
std::vector<engine::Hallazgo> hallazgosC44();
std::vector<engine::Hallazgo> hallazgosC45();
std::vector<engine::Hallazgo> hallazgosC46();
bool val_C43();
bool val_C44();
bool val_C45();
bool val_C46();

// c.49: code 896 at least code 617.
std::vector<engine::Hallazgo> hallazgosC49();
bool val_C49();

// C.91: code 1135 within 10 % and 27 % of code 1133.
std::vector<engine::Hallazgo> hallazgosC91();
bool val_C91();

// e.39: the education credit (895) only with an income up to 792 December UF.
std::vector<engine::Hallazgo> hallazgosE39();
bool val_E39();

// E1: an artisan workshop PPM (21) and a refund (87) with no other amount in the return.
std::vector<engine::Hallazgo> hallazgosE1();
bool val_E1();

// Code 829 not negative.
std::vector<engine::Hallazgo> hallazgosCod829();
bool val_Cod829();

// A11: code 705 at least 704 − 930 when both are given.
std::vector<engine::Hallazgo> hallazgosA11();
bool val_A11();

// Line 72: caps detail Tasa60 at 45, then the three checks of codes 51, 63 and 71 (each with its
// message).
bool val_Linea72();

// a.23: code 868 equals code 883.
bool val_A23();

// The credit control of box 6: 936 + 838 equal to |935 + 625 + 626 + 939 − 627 − 904|.
bool val_ControlCreditosRec6();

// The refundable credit balance of code 838 when codes 854 and 904 are 0.
bool val_SaldoCod838();
