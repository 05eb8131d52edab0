#pragma once
// Joins PDF files into one: the inputs' pages in list order. The result is written to a temporary
// file beside the output and renamed over it only once complete; the inputs are closed on return and
// never changed. A failure (an input missing or unreadable, an output that cannot be written) answers
// false with a description naming the file and leaves no output and no temporary file.
#include <QString>
#include <QStringList>

namespace platform::reports {

bool joinPdf(const QStringList& inputs, const QString& output, QString* error = nullptr);

}  // namespace platform::reports
