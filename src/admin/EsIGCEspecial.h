#pragma once
// Whether the open taxpayer is taxed with the special table of the global complementary tax: an
// administration constant of the taxpayer, read beside the other constants (Constante_CP).

// True when the open taxpayer holds the constant IGC_ESP = "1" under product 0 (the constants valid
// for every product): the taxpayer is taxed with the special table. The answer read last is given again
// while the administration database's mark (admin::marcaAdministracion) stays where it was at that read.
bool EsIGCEspecial();

// While one lives, EsIGCEspecial reads the taxpayer's constant once and answers from memory: a
// recalculation pass asks for it dozens of times (every monthly sole tax) and each reading opens the
// administration database. Scopes nest; the last one to end forgets the answer.
class RecuerdaIGCEspecial {
public:
    RecuerdaIGCEspecial();
    ~RecuerdaIGCEspecial();
    RecuerdaIGCEspecial(const RecuerdaIGCEspecial&) = delete;
    RecuerdaIGCEspecial& operator=(const RecuerdaIGCEspecial&) = delete;
};
