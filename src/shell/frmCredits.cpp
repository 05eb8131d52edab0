/*
 * Builds the credits window and animates its name labels from one timer. The position in the
 * animation is held in fase_ and indice_, while the font of the current label tells which half of
 * a two-tick effect comes next. The contact line reuses the constants of the About box.
 */
#include "shell/frmCredits.h"

#include "shell/frmAcerca.h"

frmCredits::frmCredits(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("frmCredits"));
    setCaption(QStringLiteral("Créditos"));
    setWidth(6600);
    setHeight(6300);
    Frame1 = new Frame(this);
    Frame1->Move(120, 60, 6240, 5100);
    Picture1 = new PictureBox(this);
    Picture1->Move(240, 240, 960, 960);
    const QString titulos[] = {QStringLiteral("Equipo Tributario :"),
                               QStringLiteral("Equipo de Desarrollo y Control de Calidad :")};
    for (int i = 0; i < 2; ++i) {
        auto* l = lblTexto.add(i, new Label(this));
        l->setCaption(titulos[i]);
        l->setFontBold(true);
        l->Move(1440, 240 + i * 2100, 4800, 285);
    }
    // The persons' names are the maker's data; the labels are kept for them.
    for (int i = 0; i <= 10; ++i) {
        auto* l = lblNombre.add(i, new Label(this));
        l->Move(1680, (i < 5 ? 600 + i * 300 : 2700 + (i - 5) * 300), 4560, 300);
        l->setFontSize(10);
        // They start hidden because the first phase, -1, reveals them one per tick.
        l->setVisible(false);
    }
    const QString datos[] = {QStringLiteral("Fax: ") + shell::acerca::kFax,
                             QStringLiteral("Fono: ") + shell::acerca::kFono, shell::acerca::kDireccion};
    for (int i = 0; i < 3; ++i) {
        auto* l = lblDatos.add(i, new Label(this));
        l->setCaption(datos[i]);
        l->Move(240 + i * 2040, 4680, 2000, 285);
    }
    cmdAcepter = new CommandButton(this);
    cmdAcepter->setObjectName(QStringLiteral("cmdAcepter"));
    cmdAcepter->setCaption(QStringLiteral("&Aceptar"));
    cmdAcepter->Move(5040, 5340, 1335, 420);
    cmdAcepter->Click = [this] { cmdAcepter_Click(); };
    timReloj = new Timer(this);
    timReloj->setInterval(750);
    timReloj->OnTimer = [this] { timReloj_Timer(); };
}

void frmCredits::timReloj_Timer() {
    // Taken before the step, so the tick after label 10 changes only the phase and never asks for
    // a label 11. Showing the names thus takes 12 ticks: eleven labels and one change.
    const bool fin = indice_ > 10;
    switch (fase_) {
        case -1:
            if (fin) {
                fase_ = 0;
                indice_ = 0;
            } else {
                lblNombre(indice_).setVisible(true);
                ++indice_;
            }
            break;
        case 0:
            if (fin) {
                fase_ = 1;
                // Each name takes two ticks here, bold on and then off, and indice_ advances only
                // on the second.
                indice_ = 0;
            } else if (lblNombre(indice_).FontBold()) {
                lblNombre(indice_).setFontBold(false);
                ++indice_;
            } else {
                lblNombre(indice_).setFontBold(true);
            }
            break;
        case 1:
            if (fin) {
                fase_ = 2;
                indice_ = 0;
            } else if (lblNombre(indice_).FontItalic()) {
                auto& l = lblNombre(indice_);
                l.setFontItalic(false);
                l.setFontBold(false);
                l.setFontSize(10);
                ++indice_;
            } else {
                auto& l = lblNombre(indice_);
                l.setFontSize(14);
                l.setFontItalic(true);
                l.setFontBold(true);
            }
            break;
        // Phase 2 hides the names one by one, then -1 starts the round again.
        default:
            if (fin) {
                fase_ = -1;
                indice_ = 0;
            } else {
                lblNombre(indice_).setVisible(false);
                ++indice_;
            }
            break;
    }
}
