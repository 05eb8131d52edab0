#pragma once
// Presumed-income lines (codes 187, 188 and 189). Neither code 68 nor the additional tax changes them.

// Code 187, the presumed income less a business loss (643), and detail Tr37_38B of group 24, the part
// with right to the contributions rebate (the loss charged first to the part without it).
void CalcCod187();

// Code 188, the credits carried to the line up to 25 % of Tr37_38B.
void CalcCod188();

// Code 189 = 25 % of 187 less 188, not below 0.
void CalcCod189();

// Reviews the presumed-income rentals; nothing depends on it, so it stores nothing.
void RevisaArriendosPresunta();

// Reviews the exempt presumed income; nothing depends on it, so it stores nothing.
void RevisaPresuntaExento();
