#pragma once
// A question about what a window shows must not hide it: while a MensajeAparte stands, a message box
// that appears is placed right below the control it names, else right above it, where the screen holds
// the box whole; where neither fits it stays where it would have stood. Only its height moves: it keeps
// its place across, over its window as always.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::forms {

class MensajeAparte final : public QObject {
public:
    explicit MensajeAparte(QWidget* aVer);
    ~MensajeAparte() override;
    MensajeAparte(const MensajeAparte&) = delete;
    MensajeAparte& operator=(const MensajeAparte&) = delete;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> aVer_;
};

}  // namespace platform::forms
