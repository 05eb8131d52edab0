#pragma once
// The twenty kinds of credit against the first-category tax (IDPC), as Dbx267 and Dbx268 list them,
// one row each: its caption and the index of that caption in their control array Label1.
namespace worksheets::creditosidpc {

inline constexpr const char* kCaptions[20] = {
    "Donaciones al FNR según Art. 4°, Ley N°20.444.",
    "Donaciones para fines culturales.",
    "Créditos recibidos por otras empresas régimen A",
    "Créditos sin restitución recibidos por otras empresas régimen B",
    "Créditos con restitución recibidos por otras empresas régimen B",
    "Créditos por IDPC Voluntario recibidos por otras empresas régimen A o B",
    "Contribuciones de bienes raíces.",
    "Donaciones para fines educacionales.",
    "Donaciones para fines deportivos.",
    "Donaciones para fines sociales.",
    "Bienes físicos del activo inmovilizado del ejercicio.",
    "Crédito por rentas de zonas francas.",
    "Otras rebajas especiales.",
    "Remanente de crédito por bienes del A.F. (AT 1999-2002)",
    "Donaciones Universidades e Inst. Profesionales.",
    "Crédito por inversiones Ley Arica.",
    "Crédito por inversiones Ley Austral.",
    "Crédito por IPE, según Arts. 41 A letra A y 41 C.",
    "Crédito por IPE, según Arts. 41 A letra B y C y 41 C.",
    "Crédito por inversión privada en actividades de I + D",
};

// The caption of kind k (1 to 20) is Label1(5) to Label1(9) for kinds 1 to 5, Label1(14) to
// Label1(28) for the rest.
constexpr int indiceCaption(int k) { return k <= 5 ? k + 4 : k + 8; }

}  // namespace worksheets::creditosidpc
