#pragma once
// The certificate grids behind the capital-income summaries: one row per certificate (number,
// institution, the institution's RUT, a positive and a negative net result), the two column totals
// handed back to the summary that opened the grid. Each window is a settings row of one class:
// - Dbx023 "Fondos Mutuos Accionarios": EDAFONDO rows 'FOMU' / line '34';
// - Dbx024FM "Fondos Mutuos art. 54 bis": EDAFONDO rows 'FM54' / line '12';
// - Dbx135 "Otros Capitales Mobiliarios": EDA26 rows of the kind the opener gives in
//   `Tipo_CAPITALMOBILIARio` (1 time deposits, 2 other capital income); an amount accepted in one
//   column zeroes the other;
// - Dbx213 "Retiro de Cuenta de Ahorro Voluntario": EDA42 rows of EDA '42' (the voluntary savings
//   account 2, opened by Dbx206); an amount accepted in one column zeroes the other.
// - Dbx214 "Intereses por Depósitos Bancarios": the APV withdrawals of art. 42 bis second paragraph,
//   EDA42 rows of EDA '43' (opened by Dbx207); an amount accepted in one column zeroes the other.
// They write no F22 code and no detail value. `Ok` rewrites the rows of the window's key (every row
// with a valid RUT, names within their stored length) and hands back result 1 with the totals shown;
// `Cancel` hands back 2; the close box hands back nothing.
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// What sets one certificate window apart from the others.
struct AjustesCertificados {
    const DeclaracionHoja& hoja;
    const DeclaracionGrilla& grilla;
    std::vector<const char*> clave;      // the key values of the rows; none: the opener's kind
    const char* propiedadTipo = nullptr;  // the opener's property naming the kind
    bool totLinPositivo = false;          // TotLin follows the positive total (else the line amount)
    bool montoExclusivo = false;          // an amount accepted in one column zeroes the other
};

class CertificadosCapital : public HojaGrilla {
public:
    static constexpr int kNumCerti = 1, kInstitucion = 2, kRut = 3, kPositivo = 4, kNegativo = 5;

    CertificadosCapital(const AjustesCertificados& ajustes, QWidget* owner);
    QVariantList valoresClave() const override;
    // The two totals (and TotLin where it follows them).
    void Calc() override;
    double totalPositivo() const;
    double totalNegativo() const;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

protected:
    void cargar() override;
    void pasoFila(Grilla& g, int fila) override;
    QString mensajeRutInvalido(const Grilla& g, int filaDesde1) const override;
    bool validarAntesDeGuardar() override;
    // The hand-back: 1 saved (with the totals), 2 cancelled.
    virtual void entregar(int estado, double positivo, double negativo) = 0;

private:
    const AjustesCertificados& a_;
    mutable int filaRutRechazada_ = -1;  // the row whose RUT refused the last save
};

struct ResultadoDbx023 {
    bool aceptado = false;
    int gResultadoFondosAccionarios = 0;
    double gPositivoFondosAccionarios = 0;
    double gNegativoFondosAccionarios = 0;
    double gCreditoConDevolucionFondosAccionarios = 0;  // the grid has no entry for a credit
    double gCreditoSinDevolucionFondosAccionarios = 0;
};

struct ResultadoDbx024FM {
    bool aceptado = false;
    int gResultadoFondos54Bis = 0;
    double gPositivoFondos54Bis = 0;
    double gNegativoFondos54Bis = 0;
};

struct ResultadoDbx135 {
    bool aceptado = false;
    int gResultadoOtrosCapitales = 0;
    double gPositivoOtrosCapitales = 0;
    double gNegativoOtrosCapitales = 0;
};

struct ResultadoDbx213 {
    bool aceptado = false;
    int gResultadoRetiroCav = 0;
    double gPositivoRetiroCav = 0;
    double gNegativoRetiroCav = 0;
};

// A certificate window handing back its typed result: the state and the two totals into the fields
// named after the summary's globals.
template <class R, int R::*Estado, double R::*Positivo, double R::*Negativo>
class CertificadosConResultado : public CertificadosCapital, public ConResultado<R> {
public:
    CertificadosConResultado(const AjustesCertificados& ajustes, QWidget* owner)
        : CertificadosCapital(ajustes, owner) {
        this->valoresTrasCancelar = true;  // Cancel's 2 reaches the opener
    }

protected:
    void entregar(int estado, double positivo, double negativo) override {
        this->resultado.*Estado = estado;
        if (estado != 1) return;
        this->resultado.*Positivo = positivo;
        this->resultado.*Negativo = negativo;
    }
};

class Dbx023 : public CertificadosConResultado<ResultadoDbx023, &ResultadoDbx023::gResultadoFondosAccionarios,
                                               &ResultadoDbx023::gPositivoFondosAccionarios,
                                               &ResultadoDbx023::gNegativoFondosAccionarios> {
public:
    explicit Dbx023(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
};

class Dbx024FM : public CertificadosConResultado<ResultadoDbx024FM, &ResultadoDbx024FM::gResultadoFondos54Bis,
                                                 &ResultadoDbx024FM::gPositivoFondos54Bis,
                                                 &ResultadoDbx024FM::gNegativoFondos54Bis> {
public:
    explicit Dbx024FM(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
};

class Dbx135 : public CertificadosConResultado<ResultadoDbx135, &ResultadoDbx135::gResultadoOtrosCapitales,
                                               &ResultadoDbx135::gPositivoOtrosCapitales,
                                               &ResultadoDbx135::gNegativoOtrosCapitales> {
public:
    explicit Dbx135(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
};

class Dbx213 : public CertificadosConResultado<ResultadoDbx213, &ResultadoDbx213::gResultadoRetiroCav,
                                               &ResultadoDbx213::gPositivoRetiroCav,
                                               &ResultadoDbx213::gNegativoRetiroCav> {
public:
    explicit Dbx213(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
};

struct ResultadoDbx214 {
    bool aceptado = false;
    int gResultadoRetiroApv = 0;
    double gPositivoRetiroApv = 0;
    double gNegativoRetiroApv = 0;
};

class Dbx214 : public CertificadosConResultado<ResultadoDbx214, &ResultadoDbx214::gResultadoRetiroApv,
                                               &ResultadoDbx214::gPositivoRetiroApv,
                                               &ResultadoDbx214::gNegativoRetiroApv> {
public:
    explicit Dbx214(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
};

}  // namespace worksheets
