#pragma once
// A control array (`Hist(i)`): controls sharing one name, found by index, whose events reach one set of
// handlers with the element's index first. The controls belong to their Qt parent; the array only
// refers to them.
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

template <class T>
class ControlArray {
public:
    explicit ControlArray(const QString& name) : name_(name) {}
    ~ControlArray() {
        for (auto& [i, c] : items_)
            if (c) c->clearHandlers();
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Events, with the index of the element that raised them.
    std::function<void(int Index)> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int Index, int& KeyAscii)> KeyPress;
    std::function<void(int Index, int&KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int Index, bool& Cancel)> Validate;
    std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseDown, MouseUp;

    // Adds an element (already placed on its container); returns it.
    T* add(int index, T* control) {
        control->setObjectName(name_);
        control->setIndex(index);
        wire(index, control);
        items_[index] = control;
        return control;
    }
    // Creates a new element like the lowest one (same container, size, font and colours), hidden.
    T& Load(int index) {
        if (exists(index)) throw std::invalid_argument("Object already loaded");
        T& first = (*this)(LBound());
        auto* c = new T(first.parentWidget());
        c->Move(first.Left(), first.Top(), first.Width(), first.Height());
        c->setFont(first.font());
        c->setBackColor(first.BackColor());
        c->setForeColor(first.ForeColor());
        c->setVisible(false);
        return *add(index, c);
    }
    void Unload(int index) {
        auto it = items_.find(index);
        if (it == items_.end()) return;
        if (it->second) delete it->second.data();
        items_.erase(it);
    }

    T& operator()(int index) const {
        auto it = items_.find(index);
        if (it == items_.end() || !it->second)
            throw std::out_of_range("Control array element '" + std::to_string(index) + "' doesn't exist");
        return *it->second;
    }
    T* at(int index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second.data();
    }
    bool exists(int index) const { return at(index) != nullptr; }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indexes() const {
        std::vector<int> out;
        for (const auto& [i, c] : items_) out.push_back(i);
        return out;
    }
    QString Name() const { return name_; }

private:
    void wire(int i, T* c) {
        c->Click = [this, i] {
            if (Click) Click(i);
        };
        c->DblClick = [this, i] {
            if (DblClick) DblClick(i);
        };
        c->Change = [this, i] {
            if (Change) Change(i);
        };
        c->GotFocus = [this, i] {
            if (GotFocus) GotFocus(i);
        };
        c->LostFocus = [this, i] {
            if (LostFocus) LostFocus(i);
        };
        c->KeyPress = [this, i](int& k) {
            if (KeyPress) KeyPress(i, k);
        };
        c->KeyDown = [this, i](int& k, int s) {
            if (KeyDown) KeyDown(i, k, s);
        };
        c->KeyUp = [this, i](int& k, int s) {
            if (KeyUp) KeyUp(i, k, s);
        };
        // Validate is only raised for elements whose array has a handler.
        c->Validate = [this, i](bool& cancel) {
            if (Validate) Validate(i, cancel);
        };
        c->MouseDown = [this, i](int b, int s, float x, float y) {
            if (MouseDown) MouseDown(i, b, s, x, y);
        };
        c->MouseUp = [this, i](int b, int s, float x, float y) {
            if (MouseUp) MouseUp(i, b, s, x, y);
        };
    }

    QString name_;
    std::map<int, QPointer<T>> items_;
};

}  // namespace platform::forms
