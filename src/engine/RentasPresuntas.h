#pragma once
// Presumed-income lines (codes 187, 188 and 189).

// Code 187 and detail Tr37_38B.
void CalcCod187();

// Code 188.
void CalcCod188();

// Codes 188 and 189.
void CalcCod189();

// Reviews the presumed-income rentals; stores nothing.
void RevisaArriendosPresunta();

// Reviews the exempt presumed income; stores nothing.
void RevisaPresuntaExento();
