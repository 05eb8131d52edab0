#pragma once
// The report control of the print menu and the print-and-export dialog. Callers reach its members by
// number:
//   112       clears every parameter entry;
//   125, 120  flags, 67 a number: kept, with no effect on the output;
//   3         the layout's path;
//   81        parameter entries at an index, "name;value;true": the name ends at the first ";", the
//             value runs to the final ";true". The index is only a slot: the entry set last for a
//             name gives its value;
//   17        set to 1: renders the layout with those values on the current drawing printer.
// A member the control does not have, or an entry not written that way, fails with a description
// and changes nothing. RecordingReportControl also keeps every call, in order, for tests.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>

namespace platform::reports {

constexpr int MemberClearEntries = 112;
constexpr int MemberFlag125 = 125;
constexpr int MemberFlag120 = 120;
constexpr int MemberNumber67 = 67;
constexpr int MemberLayoutPath = 3;
constexpr int MemberEntries = 81;
constexpr int MemberRender = 17;

class ReportControl {
public:
    virtual ~ReportControl();

    bool call(int member);
    bool set(int member, const QVariant& value);
    bool setEntry(int member, int index, const QString& text);

    QString layoutPath() const { return path_; }
    // The value the entries give a parameter; nothing when no entry names it.
    std::optional<QString> value(const QString& name) const;
    // What a kept member was last set to (an invalid QVariant when never).
    QVariant property(int member) const;
    QString errorString() const { return error_; }

protected:
    // Renders the layout with the entries' values on the current printer.
    virtual bool render();
    // Each call, described as one line, before it acts.
    virtual void called(const QString&) {}

private:
    bool fail(const QString& description);
    QString path_;
    struct Entry {
        QString name, value;
        long order;
    };
    std::map<int, Entry> entries_;  // by index
    long order_ = 0;
    std::map<int, QVariant> kept_;
    QString error_;
};

class RecordingReportControl : public ReportControl {
public:
    // Each call as one line, in order: "112", "3 = /r/x.rpt", "81(0) = C_1;1.234;true", "17 = 1".
    const QStringList& calls() const { return calls_; }
    int renders() const { return renders_; }

protected:
    bool render() override;
    void called(const QString& line) override { calls_ << line; }

private:
    QStringList calls_;
    int renders_ = 0;
};

}  // namespace platform::reports
