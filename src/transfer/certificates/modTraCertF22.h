#pragma once
// The certificates of the issuing companies into the F22 worksheet tables: the row records and their
// writers (company pick-list EDA99, fee rows EDA11, wage rows EDA15), the fee and wage loaders and the
// sworn-statement loaders of forms 1948, 1909, 1943 and 1947.
//
// Every loader walks gEmpresasCert, opens each company's database for reading and writes through
// gConexionF22 (the caller's transaction). Each amount of a company's file is read row by row through
// the transfers' amount check (transfer/MontosTraspaso.h) and each month must be a whole month of its
// table (fees and wages 1 to 12: a month 0 would reach no month of the worksheet; form 1909 1 to 12;
// form 1948 1 to 13, 13 the balance before January): a
// value that is neither, or a failing statement on the F22 side, raises platform::basic::RuntimeError;
// a table or column the company's file lacks reads as no rows.
#include <QString>
#include <array>

namespace transfer {

struct EmpresaEda99 {
    QString Tratmpre;  // 4: "EMP5" fees, "EMP6" other second-category income, "EMP7" wages
    QString Numitem;   // 3
    QString RutEmpre;  // 9
    QString Nombrela;  // 25
};

struct FilaEda11 {
    QString TIPOITEM, NUMITEM, VARIANTE, NUMCERTI, TVALOR;  // 4, 3, 1, 6, 1
    std::array<double, 12> RENTA{}, IMPUES{}, PRESTA{};
    int DETALLE = 0;
};

struct FilaEda15 {
    QString TIPOITEM, NUMITEM, NUMCERTI, TVALOR;  // 4, 3, 6, 1
    std::array<double, 12> RENIMPO{}, IMPDETE{}, IMPRETE{}, MAYOR{}, PRESTA{};
    int DETALLE = 0;
};

extern EmpresaEda99 gEmpresaEda99;
extern FilaEda11 gFilaEda11;
extern FilaEda15 gFilaEda15;

// A text fitted to a fixed width: cut when longer, padded with blanks when shorter.
QString ajustarAncho(const QString& texto, int ancho);

void InicializaFilaEda11();  // texts blank, amounts 0; DETALLE kept
void InicializaFilaEda15();
void GrabaEmpresaEda99();    // replaces the company's row of the same kind
void GrabaFilaEda11();
void GrabaFilaEda15();

// Fillers from the company database open for reading; the fee ones answer whether rows were found.
bool TraeHonorariosTipo1();
bool TraeHonorariosOtrosTipos();
void TraeSueldosCertificado();

// The loaders of the certificates details (the origin's entry points call them).
void cargarHonorariosCert();
void cargarSueldosCert();
void cargarF1948Cert(int detalle);  // 1 withdrawals ("01"), 2 dividends ("02")
void cargarF1909Cert();
void cargarF1943Cert58();
void cargarF1943Cert57();
void cargarF1947Cert();

// One company's form 1948 sums into EDAXX2018 (IDU "01" or "02").
void CargaF1948EDAXX2018(const QString& nombre, const QString& rut, int n, const QString& idu);

}  // namespace transfer
