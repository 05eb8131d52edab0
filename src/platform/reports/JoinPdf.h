#pragma once
// Joins PDF files into one: the inputs' pages in list order. The result is written to a temporary
// file beside the output and renamed over it only once complete; the inputs are closed on return and
// never changed. A failure (an input missing or unreadable, an output that cannot be written) answers
// false with a description naming the file (for the output, the checked writer's reason: "No queda
// espacio en el disco: <output>"), leaves an earlier output as it was and no temporary file.
#include <QString>
#include <QStringList>

namespace platform::reports {

bool joinPdf(const QStringList& inputs, const QString& output, QString* error = nullptr);

}  // namespace platform::reports
