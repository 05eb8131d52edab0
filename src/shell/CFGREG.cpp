/*
 * Builds and runs the modal dialog that shows the stored number notation and saves another. The
 * constructor lays out the controls and wires the two buttons; Form_Load then ticks the option
 * matching the stored setting, and Command1_Click turns the ticked option back into a setting. The
 * three agree on one convention: index 0 is the comma notation, stored as an empty value, and
 * index 1 the point notation, stored as "ENG". Changing the order of the texts means changing all
 * three.
 */
#include "shell/CFGREG.h"

#include "common/CR_PRINT.h"
#include "store/ActParam.h"
#include "platform/ini/Ini.h"

CFGREG::CFGREG(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("CFGREG"));
    setCaption(QStringLiteral("Configuración Regional"));
    setWidth(6600);
    setHeight(4200);
    Label1 = new Label(this);
    Label1->setCaption(QStringLiteral("Configuración Regional"));
    Label1->setFontBold(true);
    Label1->Move(240, 180, 6000, 300);
    Label3 = new Label(this);
    Label3->setWordWrap(true);
    Label3->setCaption(
        QStringLiteral("Seleccione la forma de notación decimal que utiliza su sistema para trabajar."));
    Label3->Move(240, 540, 6000, 480);
    const QString opciones[] = {
        QStringLiteral("Configuración con \".\" como separador de miles y \",\" como separador decimal."),
        QStringLiteral("Configuración con \",\" como separador de miles y \".\" como separador decimal. ")};
    const QString ejemplos[] = {QStringLiteral(" Ejemplo 15.000.000,00"),
                                QStringLiteral(" Ejemplo 15,000,000.00")};
    // Option i and its example share the index i. With a step of 900 the options start at 1140 and
    // 2040, and their examples 330 below, at 1470 and 2370.
    for (int i = 0; i < 2; ++i) {
        auto* rb = RBCFGREG.add(i, new OptionButton(this));
        rb->setCaption(opciones[i]);
        rb->Move(240, 1140 + i * 900, 6000, 300);
        rb->setTabIndex(i);
        auto* ej = Label2.add(i, new Label(this));
        ej->setCaption(ejemplos[i]);
        ej->Move(540, 1470 + i * 900, 5700, 285);
    }
    Command1 = new CommandButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("Aceptar"));
    Command1->Move(3480, 3120, 1335, 420);
    Command1->setTabIndex(2);
    Command1->Click = [this] { Command1_Click(); };
    Command2 = new CommandButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setCaption(QStringLiteral("Cancelar"));
    Command2->Move(4920, 3120, 1335, 420);
    Command2->setTabIndex(3);
    Command2->Click = [this] { Command2_Click(); };
}

void CFGREG::Form_Load() {
    // The comparison is exact: "eng" is not the point notation.
    if (LeeConfigRegional() == QLatin1String("ENG"))
        RBCFGREG(1).setValue(true);
    else
        RBCFGREG(0).setValue(true);
    CentraFormulario(*this);
}

void CFGREG::Command1_Click() {
    if (platform::MsgBox(QStringLiteral("¿Esta seguro de grabar la configuración regional seleccionada?"),
                         platform::vbYesNo, QString()) == platform::vbYes) {
        // An empty value is written as an empty key (a null text would remove the key).
        const QString valor = RBCFGREG(1).Value() ? QStringLiteral("ENG") : QStringLiteral("");
        // Zero is the failure result here, and the cause is taken from the ini layer's last write
        // error.
        if (GrabaConfigRegional(valor) == 0)
            platform::MsgBox(QStringLiteral("No se pudo grabar la configuración regional.\n") +
                                 platform::ini::lastWriteError(),
                             platform::vbCritical);
    }
    // Reached on every path: answering no, or a failed write, also closes the dialog.
    Unload();
}

void CFGREG::Command2_Click() { Unload(); }

void MuestraConfiguracionRegional() {
    CFGREG dlg;
    dlg.Show(platform::forms::vbModal);
    // Both buttons unload the form themselves, so this acts only when the modal loop ended with
    // the form still loaded.
    if (dlg.Loaded()) dlg.Unload();
}
