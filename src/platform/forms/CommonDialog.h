#pragma once
// The common dialogs (open file, save file, printer, font) under the program's property names. The
// dialogs block on the user, so they go through an injectable service: the program's service shows
// Qt's dialogs (through platform::services().showModal, so even it never blocks a test); tests install
// their own that answers at once.
//
//     CommonDialog1.setInitDir(folder);
//     if (CommonDialog1.ShowOpen()) use(CommonDialog1.FileName());
#include <QString>
#include <stdexcept>

namespace platform::forms {

// Raised by a Show method when the user cancels and CancelError is set.
class CommonDialogCancelled : public std::runtime_error {
public:
    CommonDialogCancelled() : std::runtime_error("Cancel was selected.") {}
};

class CommonDialog {
public:
    // Each returns true when the user confirmed; on cancel false, or CommonDialogCancelled when
    // CancelError is set. The properties hold what the user chose.
    bool ShowOpen();
    bool ShowSave();
    bool ShowPrinter();
    bool ShowFont();

    // Files. Filter: "Description|pattern[;pattern]|Description|pattern..."; FilterIndex counts from 1.
    QString DialogTitle, FileName, FileTitle, Filter, InitDir, DefaultExt;
    int FilterIndex = 1;
    long Flags = 0;
    bool CancelError = false;
    // Font.
    QString FontName;
    double FontSize = 0;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
    // Printer: the copies and page range asked for and the printer chosen.
    int Copies = 1, FromPage = 0, ToPage = 0, Min = 0, Max = 0;
    QString PrinterName;

    // Program-side setters under the program's names.
    void setInitDir(const QString& d) { InitDir = d; }
    void setFilter(const QString& f) { Filter = f; }
    void setFileName(const QString& f) { FileName = f; }
    void setDialogTitle(const QString& t) { DialogTitle = t; }
    void setCancelError(bool b) { CancelError = b; }

    // The Qt form of Filter ("Description (*.txt);;..."), and the file name without its folder.
    QString qtFilter() const;
    static QString titleOf(const QString& path);

private:
    bool finish(bool ok);
};

class CommonDialogService {
public:
    virtual ~CommonDialogService() = default;
    // Each shows its dialog with the dialog's properties, writes back what the user chose, and returns
    // false when the user cancelled.
    virtual bool showOpen(CommonDialog& d) = 0;
    virtual bool showSave(CommonDialog& d) = 0;
    virtual bool showPrinter(CommonDialog& d) = 0;
    virtual bool showFont(CommonDialog& d) = 0;
};

CommonDialogService& commonDialogService();
// Installs a service (not owned); nullptr restores the Qt one.
void setCommonDialogService(CommonDialogService* s);

}  // namespace platform::forms
