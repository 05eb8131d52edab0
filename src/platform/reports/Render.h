#pragma once
// Draws a layout with parameter values as one document on a drawing printer. SECTION HEADER opens
// every page; the other sections follow in file order, each below the previous one. A section with
// newpage starts a page; one without it moves to a new page when it does not fit above the bottom
// margin; a section whose condition parameter is not "1" is left out and takes no space. A field
// prints its value on one line inside its rectangle: a value wider than the field keeps the
// characters that fit. A wrapped text or field breaks at blanks and prints smaller rather than cut;
// a blankzero field prints nothing for "0", a hidden one nothing at all; PAGENO prints the number of
// the page in this document. A field's fill is drawn before its text.
#include <QString>
#include <map>

#include "platform/reports/Layout.h"

namespace platform::printing {
class Printer;
}

namespace platform::reports {

bool renderLayout(const Layout& layout, const std::map<QString, QString>& values,
                  platform::printing::Printer& printer, QString* error);

// Draws the layout the same way as the next pages of the document under way on the printer, and leaves
// that document open: its first page is a new one when the printer has a page already, its page numbers
// count from 1, and its paper and orientation apply from its first page. Several layouts drawn one after
// another so make one document, which the caller ends with EndDoc.
void renderLayoutPages(const Layout& layout, const std::map<QString, QString>& values,
                       platform::printing::Printer& printer);

}  // namespace platform::reports
