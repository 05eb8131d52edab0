#pragma once
// The 25 details of the ZOR export (identifiers 11 to 35), as one table that the presence check, the
// transfer of a detail and the reset before it all read: which regimes are offered the detail, the
// query that counts its records, the query the transfer reads, and the accepted codes in the order
// they are tested, each with what it stores. Module modTraFUT.
#include <QString>
#include <vector>

namespace transfer::zor {

// How the transfer walks a detail's query.
enum class Cuerpo : unsigned char {
    Registros,       // every record; the first entry whose code equals the record's code decides
    Creditos,        // detail 28: the same walk, through TraspasaZorCreditos
    PrimerRegistro,  // only the first record, for the detail's one entry
};

// What an accepted record stores.
enum class Accion : unsigned char {
    Monto,             // the amount under the code, unrounded
    MontoAbsoluto,     // the amount without its sign under the code
    Millonesimas,      // the code's text: the amount in millionths, six decimals, "0" when not above 0
    CreditoIdpc,       // the amount's text as the named value of group 8
    BaseExtranjera,    // as CreditoIdpc, "0" for a negative amount
    GastoRechazado,    // Valor6 "1" and GARECH45, the whole amount, in code 113's group
    RetiroVoluntario,  // MONTORETIRO, the whole amount, in code 1040's group; codes 1040 and 1041
                       // grossed up at the regime's rate
    PpmUtilidades,     // PPUASD, the whole amount, in code 912's group; code 912 unrounded
};

struct EntradaZor {
    int codigo = 0;  // the export's code
    Accion accion = Accion::Monto;
    const char16_t* nombre = nullptr;  // the named value of CreditoIdpc and BaseExtranjera
};

struct DetalleZor {
    int id = 0;
    unsigned regimenes = 0;  // bit r set: a taxpayer of regime r is offered the detail
    // The condition that selects a detail's records when its count and its transfer select the same
    // ones ("ilinea in (7)"); nullptr: the two queries below.
    const char16_t* donde = nullptr;
    const char16_t* presencia = nullptr;  // the count query ("contar")
    const char16_t* traspaso = nullptr;   // the query the transfer reads
    Cuerpo cuerpo = Cuerpo::Registros;
    std::vector<EntradaZor> entradas;  // in test order
    // Only for a legal entity (RUT number above 50,000,000) whose taxpayer type is not 10: both the
    // presence check and the transfer look at nothing else.
    bool soloSociedad = false;
    // The box-23 answer REC23 (group 39) becomes "1" when the detail is transferred.
    bool respondeRec23 = false;
    // Named values of group 8 the reset zeroes besides the entries' own.
    std::vector<const char16_t*> limpiezaGrupo8 = {};

    QString consultaPresencia() const;
    QString consultaTraspaso() const;
    bool ofrecido(int regimen) const { return regimen >= 0 && regimen < 32 && (regimenes >> regimen) & 1u; }
};

// The detail with that identifier; nullptr outside 11..35.
const DetalleZor* detalleZor(int id);
// All 25, in identifier order.
const std::vector<DetalleZor>& detallesZor();

// One place the reset of a detail puts back: a code (0, tipo 1), a code's text, or a named value
// of a fixed group or of the group the code store records for a code.
struct ObjetivoZor {
    enum Tipo : unsigned char { Codigo, Texto, Detalle } tipo = Codigo;
    int codigo = 0;       // Codigo and Texto: the code
    int grupo = 0;        // Detalle: the group, or 0 to take codigoGrupo's
    int codigoGrupo = 0;  // Detalle: the code whose group holds the value
    const char16_t* nombre = nullptr;
    const char16_t* valor = u"0";
};

// What the reset before a transfer of the detail puts back: exactly what its transfer can store, in
// the order of its entries. Empty for an identifier outside 11..35.
std::vector<ObjetivoZor> limpiezaZor(int id);

// Whether the open taxpayer may receive a detail reserved for legal entities.
bool esSociedadZor();

}  // namespace transfer::zor
