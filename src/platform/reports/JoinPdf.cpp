/*
 * Joins PDF files in memory and writes the result to disk only once it is complete. Every input is
 * read, parsed and its pages appended to one document, which qpdf then renders into a buffer for
 * FileWriter to store. Failures, including exceptions from qpdf, leave through one lambda that
 * fills the optional error text and returns false.
 */
#include "platform/reports/JoinPdf.h"

#include <QFile>
#include <exception>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "platform/files/FileWriter.h"

namespace platform::reports {

bool joinPdf(const QStringList& inputs, const QString& output, QString* error) {
    auto fail = [&](const QString& description) {
        if (error) *error = description;
        return false;
    };
    if (inputs.isEmpty()) return fail(QStringLiteral("%1: no files to join").arg(output));
    // Declared outside the block because the buffer must outlive the qpdf objects it was made
    // from.
    std::unique_ptr<Buffer> joined;
    {
        // Every input stays open until the output is written, and is closed when this block ends. Each
        // is read whole first and parsed from memory: read from the file, qpdf seeks and reads it a few
        // bytes at a time.
        std::vector<QByteArray> contents;
        // Declared before the output document, so destroyed after it. qpdf neither copies the
        // memory it parses nor is done with a page's source before writing. Growing the outer list
        // moves the byte arrays, but their data stays where it is.
        std::vector<std::unique_ptr<QPDF>> opened;
        QPDF out;
        out.emptyPDF();
        QPDFPageDocumentHelper outPages(out);
        for (const QString& path : inputs) {
            try {
                if (!QFile::exists(path))
                    return fail(QStringLiteral("%1: the file does not exist").arg(path));
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
                contents.push_back(file.readAll());
                if (file.error() != QFileDevice::NoError)
                    return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
                const QByteArray& content = contents.back();
                auto in = std::make_unique<QPDF>();
                in->setSuppressWarnings(true);
                in->processMemoryFile(QFile::encodeName(path).constData(), content.constData(),
                                      size_t(content.size()));
                // False appends the page at the end, which keeps the list order.
                for (auto& page : QPDFPageDocumentHelper(*in).getAllPages()) outPages.addPage(page, false);
                opened.push_back(std::move(in));
            } catch (const std::exception& e) {
                return fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what())));
            }
        }
        try {
            QPDFWriter writer(out);
            writer.setOutputMemory();
            writer.write();
            // getBuffer hands over ownership, and may be called only after write().
            joined.reset(writer.getBuffer());
        } catch (const std::exception& e) {
            return fail(QStringLiteral("%1: %2").arg(output, QString::fromLocal8Bit(e.what())));
        }
    }
    platform::files::FileWriter file(output);
    if (!file.open() ||
        !file.write(reinterpret_cast<const char*>(joined->getBuffer()), qint64(joined->getSize())) ||
        !file.commit()) {
        return fail(file.errorString());
    }
    return true;
}

}  // namespace platform::reports
