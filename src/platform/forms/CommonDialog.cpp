/*
 * Shows the open, save, printer and font dialogs and carries the choices back into the
 * CommonDialog properties. A Show method passes its own object to the current service, which fills
 * a Qt dialog from the properties, runs it through services().showModal and writes back only after
 * acceptance. The yes or no then goes through finish, which sets FileTitle or deals with a cancel.
 * The installed service pointer is shared by the whole process.
 */
#include "platform/forms/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/files/Files.h"
#include "platform/forms/Services.h"

namespace platform::forms {

namespace commondialog_detail {

// Null means the Qt dialogs. The pointer is not owned, so an installed service must outlive its
// use or be uninstalled first.
CommonDialogService* installed = nullptr;

// Qt's dialogs, shown through the blocking service.
class QtCommonDialogs final : public CommonDialogService {
public:
    bool showOpen(CommonDialog& d) override { return file(d, QFileDialog::AcceptOpen); }
    bool showSave(CommonDialog& d) override { return file(d, QFileDialog::AcceptSave); }

    bool showPrinter(CommonDialog& d) override {
        QPrinter printer;
        printer.setCopyCount(d.Copies);
        // Max doubles as the switch for page ranges: at 0 neither the range nor its limits are
        // handed to Qt.
        if (d.Max > 0) printer.setFromTo(d.FromPage, d.ToPage);
        QPrintDialog dlg(&printer, QApplication::activeWindow());
        if (d.Max > 0) dlg.setMinMax(d.Min, d.Max);
        services().showModal(&dlg);
        // The outcome is read from the dialog itself. Returning before the writes below keeps the
        // caller's properties as they were on a cancel.
        if (dlg.result() != QDialog::Accepted) return false;
        d.Copies = printer.copyCount();
        d.FromPage = printer.fromPage();
        d.ToPage = printer.toPage();
        d.PrinterName = printer.printerName();
        return true;
    }

    bool showFont(CommonDialog& d) override {
        QFont f(d.FontName.isEmpty() ? QApplication::font().family() : d.FontName);
        // A size of 0 means none was asked for, so the font keeps its default size.
        if (d.FontSize > 0) f.setPointSizeF(d.FontSize);
        f.setBold(d.FontBold);
        f.setItalic(d.FontItalic);
        f.setUnderline(d.FontUnderline);
        QFontDialog dlg(f, QApplication::activeWindow());
        dlg.setOption(QFontDialog::DontUseNativeDialog);
        services().showModal(&dlg);
        if (dlg.result() != QDialog::Accepted) return false;
        const QFont chosen = dlg.selectedFont();
        d.FontName = chosen.family();
        d.FontSize = chosen.pointSizeF();
        d.FontBold = chosen.bold();
        d.FontItalic = chosen.italic();
        d.FontUnderline = chosen.underline();
        return true;
    }

private:
    static bool file(CommonDialog& d, QFileDialog::AcceptMode mode) {
        QFileDialog dlg(QApplication::activeWindow(), d.DialogTitle);
        // Qt's own dialog widget: the modal service shows it like any other form.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(mode);
        dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Spanish words even where Qt's translation is not installed.
        dlg.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptOpen ? QStringLiteral("Abrir")
                                                                              : QStringLiteral("Guardar"));
        dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
        dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
        dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre de archivo:"));
        dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
        if (!d.InitDir.isEmpty()) dlg.setDirectory(files::nativePath(d.InitDir));
        const QString filter = d.qtFilter();
        if (!filter.isEmpty()) {
            dlg.setNameFilter(filter);
            const QStringList names = filter.split(QStringLiteral(";;"));
            // FilterIndex counts from 1 and the list from 0: with three filters, 3 selects
            // names[2], while 0 or 4 leaves Qt's own selection.
            if (d.FilterIndex >= 1 && d.FilterIndex <= names.size())
                dlg.selectNameFilter(names[d.FilterIndex - 1]);
        }
        if (!d.DefaultExt.isEmpty()) dlg.setDefaultSuffix(d.DefaultExt);
        // This comes after setDirectory because an absolute file name moves the dialog to that
        // file's folder, which then wins over InitDir.
        if (!d.FileName.isEmpty()) dlg.selectFile(files::nativePath(d.FileName));
        services().showModal(&dlg);
        if (dlg.result() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        d.FileName = dlg.selectedFiles().first();
        const QStringList names = filter.split(QStringLiteral(";;"));
        // The way back to counting from 1: the third filter is found at 2 and stored as 3. A
        // filter that is not found gives -1 + 1 = 0, which the next line raises to 1.
        d.FilterIndex = static_cast<int>(names.indexOf(dlg.selectedNameFilter())) + 1;
        if (d.FilterIndex < 1) d.FilterIndex = 1;
        return true;
    }
};

}  // namespace commondialog_detail

CommonDialogService& commonDialogService() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static commondialog_detail::QtCommonDialogs qt;
    return commondialog_detail::installed ? *commondialog_detail::installed : qt;
}

void setCommonDialogService(CommonDialogService* s) { commondialog_detail::installed = s; }

QString CommonDialog::qtFilter() const {
    if (Filter.isEmpty()) return QString();
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString CommonDialog::titleOf(const QString& path) {
    QString p = path;
    // QFileInfo splits on "/", and outside Windows a backslash is an ordinary character of a name,
    // so "C:\a\b.txt" would otherwise come back whole instead of as "b.txt".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).fileName();
}

// Shared end of the four Show methods. FileTitle is recomputed after printer and font dialogs too,
// from whatever FileName holds. A cancel throws when CancelError is set, so such callers must
// catch CommonDialogCancelled rather than test the result.
bool CommonDialog::finish(bool ok) {
    if (ok) {
        FileTitle = titleOf(FileName);
        return true;
    }
    if (CancelError) throw CommonDialogCancelled();
    return false;
}

bool CommonDialog::ShowOpen() { return finish(commonDialogService().showOpen(*this)); }
bool CommonDialog::ShowSave() { return finish(commonDialogService().showSave(*this)); }
bool CommonDialog::ShowPrinter() { return finish(commonDialogService().showPrinter(*this)); }
bool CommonDialog::ShowFont() { return finish(commonDialogService().showFont(*this)); }

}  // namespace platform::forms
