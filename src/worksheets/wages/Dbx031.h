#pragma once
// The month totals of all wage certificates and their monthly reliquidation. Reads the EDA15
// summary rows "EMP7" "000" (historic), "+00" (readjusted) and "-00" (reliquidation-paid marks) and
// the reliquidation totals; writes only the "-00" row, and when a mark changed reruns both totals.
#include <array>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

class Dbx031 : public Hoja {
public:
    explicit Dbx031(QWidget* owner = nullptr);

    using Etiquetas = platform::forms::ControlArray<platform::forms::Label>;
    // The reliquidation-paid mark of month m (0 = January).
    platform::forms::CheckBox& Rel(int m) const { return *declarado<platform::forms::CheckBox>("Rel", m); }
    Etiquetas RImpon{QStringLiteral("RImpon")};
    Etiquetas ImpDet{QStringLiteral("ImpDet")};
    Etiquetas ImpRet{QStringLiteral("ImpRet")};
    Etiquetas DifImp{QStringLiteral("DifImp")};
    Etiquetas ImpAct{QStringLiteral("ImpAct")};
    Etiquetas RImpAct{QStringLiteral("RImpAct")};
    platform::forms::Label* TotRImpon = nullptr;
    platform::forms::Label* TotImpDet = nullptr;
    platform::forms::Label* TotImpRet = nullptr;
    platform::forms::Label* TotDifImp = nullptr;
    platform::forms::Label* TotImpAct = nullptr;
    platform::forms::Label* TotRImpAct = nullptr;
    platform::forms::Label* NCerts = nullptr;
    bool Cargando = false;
    bool MarcaCambiada = false;

    // The certificate rows (a certificate number, any employer).
    static int CalcNCerts();
    void TVDbx031();
    bool GrDbx031();
    void Rel_Click(int i);

protected:
    void cargar() override;
    bool grabar() override { return GrDbx031(); }
    void alPulsar(const QString& nombre, int indice) override {
        if (nombre == u"Rel") Rel_Click(indice);
    }
};

}  // namespace worksheets
