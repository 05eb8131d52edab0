#pragma once
// The validation rules of the return and the small line computations that go with them.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 863 = code 767 + code 862.
void CalcCod863();
// Line 63: rebates of the additional tax (code 76) need a taxable base (code 32). False after its
// message.
bool val_D7();
