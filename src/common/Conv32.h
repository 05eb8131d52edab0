#pragma once
// Amount texts back to numbers and a few small conversions (module Conv32).
#include <QString>
#include <optional>

// The amount text every box, cell and label shows: "#,##0;(#,##0)" under the regional settings
// ("1.234.567", "(5)" under es_CL).
QString textoMonto(double valor);
// The most integer digits an amount may have: the 15 significant digits a double holds exactly.
inline constexpr int kDigitosMonto = 15;
// Every whole number below this one (2^53) a double holds exactly: sums of whole pesos past fifteen
// digits up to it are still the exact sum, shown as such.
inline constexpr double kEnteroExacto = 9007199254740992.0;
// A box's or cell's text read as an amount under the regional settings (grouping accepted,
// parentheses negative, decimals kept): empty text or blanks (spaces, tabs) are 0; nullopt when the text is
// not an amount: not a regional number ("abc", "1 500 000", "$1.500.000", "1,500,000" under es_CL), a number
// written with an exponent ("1e309", "1E+20"), or one of more than 15 integer digits.
std::optional<double> leerMonto(const QString& texto);
// True for a number the amounts refuse for its size alone: more than 15 integer digits or an exponent.
bool montoExcedido(const QString& texto);
// The invalid-number message of an amount box: "Caracter Inválido en el número '<text>'"; a number
// whose only fault is that it has more than 15 integer digits is told so instead (mensajeNumeroLargo).
QString mensajeNumeroInvalido(const QString& texto);
// The message for a number longer than an amount holds (more than 15 digits).
QString mensajeNumeroLargo();
// Why a number montoExcedido refuses is refused: too long (mensajeNumeroLargo) for a number of more than
// 15 digits, the invalid-number message for one written with an exponent.
QString mensajeMontoExcedido(const QString& texto);
// The back colour of a box the program computes (&HE0E0E0), on pages, box forms and worksheets alike.
inline constexpr long kColorCajaCalculada = 0xE0E0E0;

// The number of an amount text, rounded to whole units half away from zero: the text is formatted
// with "#,##0;(#,##0)" and read back with the regional reading. Blank or non-numeric text gives 0;
// nothing fails. ValorMonto("1.234,5") = 1235, ValorMonto("(1.234)") = -1234 under es_CL.
double ValorMonto(const QString& texto);
// A number passed where an amount text is expected: its general form (CStr) read as above.
double ValorMonto(double valor);
// The same with "#,##0.0000;(#,##0.0000)": rounded to four decimals half away from zero.
double FormatoCuatroDecimales(const QString& texto);
// "Exceso Anterior" for 0, "Enero" .. "Diciembre" for 1 .. 12, "" otherwise.
QString NombreMes(int indice);
// The days of month `mes` (1 .. 12) of year `anio`: February has 29 in a year divisible by 4; month 0
// counts 31, as a long month; any other month has none.
int DiasDelMes(int mes, int anio);
// The decimal digits of n, with a leading "-" when negative.
QString EnteroATexto(int n);
// 1 when the RUT number (without check digit) is taxed as a person: below 50,000,000, from
// 59,000,000 to 59,999,999, or any number when gImpuestoAdicional is set; 0 otherwise.
int TributaComoPersona(const QString& rut);
