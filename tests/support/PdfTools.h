#pragma once
// Reads PDF files back with poppler-utils, for tests that check a PDF by its pages and its text.
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs a program and returns its standard output ("" when it cannot run or fails).
QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
int pdfPages(const QString& path);
// "612 x 1008" (points) of the first page.
QString pdfPageSize(const QString& path);
// The text of all pages, or of one page (first = last = page).
QString pdfText(const QString& path, int page = 0);
// The font names pdffonts lists (subset prefix removed) that are embedded.
QStringList pdfEmbeddedFonts(const QString& path);
// Page `page` as a PNG (pdftoppm) at `out`; true when written.
bool pdfPageToPng(const QString& path, int page, const QString& out, int dpi = 72);
// Whether an image has any pixel that is not white.
bool hasInk(const QString& pngPath);

}  // namespace testsupport
