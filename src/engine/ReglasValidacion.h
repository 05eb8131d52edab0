#pragma once
// Rules that compare a few F22 codes with each other and tell the user when the return is
// inconsistent (each shows its own message and answers whether it passed), and three small
// computations beside them. The recalculation runs some of them on every pass, the filing checks run
// them one by one before the upload file is written, and pages 4 and 5 run a few.
//
// Each rule of the filing dialog's chain finds (hallazgos...) what its bool form says and answers: the
// filing chain, the review before filing and the pass and the pages read the one check.
#include <vector>

#include "engine/RevisionDeclaracion.h"

// Line 63: code 76 (rebates of the additional tax) needs a positive base (code 32).
std::vector<engine::Hallazgo> hallazgosD7();
bool val_D7();
// Line 39, mining tax: codes 824 and 825; up to two messages in one call.
std::vector<engine::Hallazgo> hallazgosCod824y825();
bool val_Cod824y825();
// Code 827 may not exceed code 825.
bool val_Cod827();
// Holds the place of the check of codes 828 to 830 among the filing checks: always true, finds nothing.
std::vector<engine::Hallazgo> hallazgosCod828a830();
bool val_Cod828a830();
// Box 11: a positive code 824 needs a positive sum of codes 884 to 887.
std::vector<engine::Hallazgo> hallazgosRoyaltyMinero();
bool val_RoyaltyMinero();
// Line 36: the education credit (code 895) needs a positive global complementary tax + code 162.
std::vector<engine::Hallazgo> hallazgosCredEducacion();
bool val_CredEducacion();
// Line 40: a positive code 162 needs a positive code 161.
std::vector<engine::Hallazgo> hallazgosD79();
bool val_D79();
// Code 834 = code 832 + code 833.
void CalcCod834();
// Code 863 = code 767 + code 862.
void CalcCod863();
// The box-4 marks of the taxpayer type: 846 for type 5, 787 for type 6 (the user's ticks are
// overwritten on every pass).
void CalcCod846y787();
