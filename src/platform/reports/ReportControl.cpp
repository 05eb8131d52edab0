/*
 * Turns numbered member calls into stored state and, when asked, into a printed report. call(),
 * set() and setEntry() first pass the call to called(), then clear error_, so errorString() speaks
 * of the latest of them. Entries are stored by slot but looked up by name, and the order_ counter
 * settles which entry wins, in value() and in render() alike.
 */
#include "platform/reports/ReportControl.h"

#include "platform/files/Files.h"
#include "platform/printing/Printer.h"
#include "platform/reports/Report.h"

namespace platform::reports {

ReportControl::~ReportControl() = default;

bool ReportControl::fail(const QString& description) {
    error_ = description;
    return false;
}

bool ReportControl::call(int member) {
    called(QString::number(member));
    error_.clear();
    if (member != MemberClearEntries)
        return fail(QStringLiteral("The report control has no method %1").arg(member));
    // order_ is not reset, since only the relative order of entries matters.
    entries_.clear();
    return true;
}

bool ReportControl::set(int member, const QVariant& value) {
    called(QStringLiteral("%1 = %2").arg(member).arg(value.toString()));
    error_.clear();
    switch (member) {
        case MemberLayoutPath:
            path_ = value.toString();
            return true;
        case MemberFlag125:
        case MemberFlag120:
        case MemberNumber67:
            kept_[member] = value;
            return true;
        case MemberRender:
            kept_[member] = value;
            // Any number other than 1 is kept and reported as success without rendering.
            return value.toInt() == 1 ? render() : true;
        default:
            return fail(QStringLiteral("The report control has no property %1").arg(member));
    }
}

bool ReportControl::setEntry(int member, int index, const QString& text) {
    called(QStringLiteral("%1(%2) = %3").arg(member).arg(index).arg(text));
    error_.clear();
    if (member != MemberEntries)
        return fail(QStringLiteral("The report control has no indexed property %1").arg(member));
    if (index < 0 || index > 32767) return fail(QStringLiteral("Entry index %1 is out of range").arg(index));
    static const QString kTail = QStringLiteral(";true");
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    // The last test needs two separate semicolons: "a;true" is refused because its only one
    // belongs to the tail, while "a;;true" passes with an empty value.
    if (semicolon <= 0 || !text.endsWith(kTail) || semicolon + 1 > text.size() - kTail.size()) {
        return fail(QStringLiteral("Entry \"%1\" is not \"name;value;true\"").arg(text));
    }
    // "C_1;1.234;true" has 14 characters, so the value starts at 4 and runs 14 - 5 - 3 - 1 = 5
    // characters: "1.234".
    entries_[index] = {text.left(semicolon),
                       text.mid(semicolon + 1, text.size() - kTail.size() - semicolon - 1), ++order_};
    return true;
}

std::optional<QString> ReportControl::value(const QString& name) const {
    const Entry* latest = nullptr;
    for (const auto& [index, e] : entries_) {
        if (e.name == name && (!latest || e.order > latest->order)) latest = &e;
    }
    if (!latest) return std::nullopt;
    return latest->value;
}

QVariant ReportControl::property(int member) const {
    const auto p = kept_.find(member);
    return p == kept_.end() ? QVariant() : p->second;
}

bool ReportControl::render() {
    Application application;
    std::unique_ptr<Report> report = application.OpenReport(platform::files::nativePath(path_));
    if (!report) return fail(application.errorString());
    std::map<QString, const Entry*> latest;
    // If slot 0 is set, then slot 5, then slot 0 again for one name, the orders are 3 and 2 and
    // slot 0 wins.
    for (const auto& [index, e] : entries_) {
        auto& l = latest[e.name];
        if (!l || e.order > l->order) l = &e;
    }
    for (const auto& [name, e] : latest) {
        ParameterFieldDefinition* p = report->ParameterField(name);
        if (!p) return fail(QStringLiteral("%1: the layout has no parameter %2").arg(path_, name));
        p->SetCurrentValue(e->value);
    }
    if (!report->render(platform::printing::current())) return fail(report->errorString());
    return true;
}

bool RecordingReportControl::render() {
    // Counted before the base class runs, so a failed render counts too.
    ++renders_;
    return ReportControl::render();
}

}  // namespace platform::reports
