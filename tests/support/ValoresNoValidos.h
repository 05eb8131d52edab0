#pragma once
// Values another product's database may hold where a transfer reads an amount or a month, and that no
// transfer may take as one: each as the SQL literal that stores it and as the refusal shows it. Every
// loader that reads amounts (or months) from a database runs the same table, so that none of them
// takes a word for 0 while another refuses it.
#include <vector>

namespace testsupport {

struct ValorNoValido {
    const char* literal;  // the value in SQL, as an UPDATE stores it
    const char* motivo;   // the end of the refusal: "<donde> contiene <motivo>"
};

// Stored in a column of numbers (REAL affinity): none of them is an amount.
inline const std::vector<ValorNoValido>& montosNoValidos() {
    static const std::vector<ValorNoValido> v = {
        {"'abc'", "un valor no numérico: abc"},
        {"'NaN'", "un valor no numérico: NaN"},
        {"''", "un valor no numérico: "},
        {"'0x10'", "un valor no numérico: 0x10"},
        {"'12abc'", "un valor no numérico: 12abc"},
        {"x'3132'", "un valor no numérico: 12"},
        {"'inf'", "un valor no numérico: inf"},
        {"9e999", "un valor no numérico: inf"},
        {"1234567890123456", "un monto de más de 15 dígitos: 1234567890123456"},
    };
    return v;
}

// Stored in a column of months (INTEGER affinity): none of them is a month of any table. The bounds
// of each table's months are tried apart, with the loader's own range.
inline const std::vector<ValorNoValido>& mesesNoValidos() {
    static const std::vector<ValorNoValido> v = {
        {"'abc'", "un mes inválido: \"abc\""},
        {"NULL", "un mes inválido: Null"},
        {"''", "un mes inválido: \"\""},
        {"1.5", "un mes inválido: 1.5"},
        {"9e999", "un mes inválido: inf"},
        {"123456789012345", "un mes inválido: 123456789012345"},
        {"2147483648", "un mes inválido: 2147483648"},
        {"-5", "un mes inválido: -5"},
        {"x'33'", "un mes inválido: \"3\""},
    };
    return v;
}

// The text of a numeric field of a DBF table that is no number (dBase writes digits, a sign and a point,
// and asterisks when a number does not fit the field); a field of blanks is 0, dBase's empty value.
inline const std::vector<const char*>& textosDbfNoValidos() {
    static const std::vector<const char*> v = {
        "abc", "***************", "-", "0x10", "1e309", "1,5", "12abc", "inf", "NaN", "+", "1.2.3"};
    return v;
}

}  // namespace testsupport
