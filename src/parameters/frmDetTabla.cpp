/*
 * Builds a fixed-size window in the constructor and fills it at load. Form_Load centres it, writes
 * gValorUta into the locked text box, then has the grid headed and filled with eight rows copied
 * from gTablaIgcPesos. Both globals must hold their values before the window loads, because
 * nothing here computes them. The close button's click unloads the window.
 */
#include "parameters/frmDetTabla.h"

#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "parameters/CalculoIGC.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "store/GlobalF22.h"

using namespace platform::forms;

namespace parameters::detablasdetail {
// The window's inside, in twips.
constexpr int kAnchoDetTabla = 6600;
constexpr int kAltoDetTabla = 3900;
}  // namespace parameters::detablasdetail

frmDetTabla::frmDetTabla(QWidget* owner) : Form(owner) {
    using namespace parameters::detablasdetail;
    setObjectName(QStringLiteral("frmDetTabla"));
    setCaption(QStringLiteral("Tabla Impuesto Global Complementario"));
    resize(toPixels(kAnchoDetTabla), toPixels(kAltoDetTabla));
    setBorderStyle(vbFixedDialog);

    Label4 = new Label(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setCaption(QStringLiteral("UTA"));
    Label4->Move(120, 180, 600, 255);

    auto* uta = new TextBox(this);
    uta->Move(720, 120, 1500, 315);
    uta->setLocked(true);
    uta->setAlignment(vbRightJustify);
    // The box is known by its index from here on: Form_Load reaches it as PAR_Valor(15), so both
    // numbers must change together.
    PAR_Valor.add(15, uta);

    Grilla = new FlexGrid(this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->Move(120, 600, 6360, 2500);

    Command2 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Cerrar"), true, 1});
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->Move(5025, 3240, 1455, 540);
    Command2->Click = [this] { Command2_Click(); };
}

frmDetTabla::~frmDetTabla() = default;

void frmDetTabla::Form_Load() {
    CentraFormulario(*this);
    PAR_Valor(15).setText(textoMonto(gValorUta));
    // titGrilla sets the columns and calls Clear, so it has to run before CargaGrilla writes the
    // rows.
    titGrilla();
    CargaGrilla();
}

void frmDetTabla::titGrilla() {
    struct Columna {
        const char* titulo;
        int alineacion;
        int ancho;
    };
    static const Columna kColumnas[] = {
        {"Tramo", 3, 600}, {"Desde", 6, 1500}, {"Hasta", 6, 1500}, {"Tasa", 3, 1000}, {"Rebaja", 6, 1500}};
    Grilla->setCols(5);
    Grilla->Clear();
    for (int c = 0; c < 5; ++c) {
        Grilla->setTextMatrix(0, c, QString::fromLatin1(kColumnas[c].titulo));
        Grilla->setColAlignment(c, kColumnas[c].alineacion);
        Grilla->setColWidth(c, kColumnas[c].ancho);
    }
}

void frmDetTabla::CargaGrilla() {
    // Nine rows are the heading in row 0 and eight brackets; entry i goes to row i + 1, so entry 7
    // fills row 8 and is numbered "8".
    Grilla->setRows(9);
    for (int i = 0; i <= 7; ++i) {
        const auto& fila = gTablaIgcPesos[size_t(i)];
        Grilla->setTextMatrix(i + 1, 0, QString::number(i + 1));
        Grilla->setTextMatrix(i + 1, 1, fila[0]);
        // An upper limit of "-" marks the bracket without a ceiling and is shown in words.
        Grilla->setTextMatrix(i + 1, 2, fila[1] == QStringLiteral("-") ? QStringLiteral("y más") : fila[1]);
        Grilla->setTextMatrix(i + 1, 3, fila[2]);
        Grilla->setTextMatrix(i + 1, 4, fila[3]);
    }
}

void frmDetTabla::Command2_Click() { Unload(); }
