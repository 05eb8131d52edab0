#pragma once
// The open taxpayer's total of participations in professional partnerships, kept for the whole run
// beside the run state: the taxpayer's closing forgets it.

// The total of the participations in professional partnerships, as the partnerships worksheet last
// accepted it for the open taxpayer. Set it through FijaTotalSociedadesProfesionales; while it is not
// set (a new session, another taxpayer opened), the fees summary takes the stored Parti06 instead.
extern double gTotalSociedadesProfesionales;
extern bool gHayTotalSociedadesProfesionales;
void FijaTotalSociedadesProfesionales(double total);
// Forgets the total: called when a taxpayer is closed, so that none reaches the next one.
void OlvidaTotalSociedadesProfesionales();
