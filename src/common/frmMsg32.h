#pragma once
// The expandable error dialog of the error report (GLMSG32): the short description, the "&Detalle>>"
// button that shows the full report below it, and "&Cerrar".
#include "platform/forms/Forms.h"

class QPlainTextEdit;

class frmMsg32 : public platform::forms::Form {
public:
    explicit frmMsg32(QWidget* owner = nullptr);

    // Collapsed, the buttons keep the windows' clear margin above the foot.
    static constexpr int AltoContraido = 1920;
    static constexpr int AltoExpandido = 4035;

    platform::forms::ControlArray<platform::forms::Image> imgIcon{
        QStringLiteral("imgIcon")};  // 0 info, 1 error, 2 warning
    platform::forms::TextBox* txtDescrip;
    QPlainTextEdit* txtAdv;  // the full report, one line per label (several lines)
    platform::forms::CommandButton* cmdOk;
    platform::forms::CommandButton* cmdAdv;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void cmdOk_Click();
    void cmdAdv_Click();
    // Places a form slightly below the centre of the screen.
    static void fseCenterForm(platform::forms::Form& frm);
};
