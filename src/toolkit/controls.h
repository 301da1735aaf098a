#pragma once

// Handles to the controls of a window. A handle is a small value that names
// one control; copying it does not copy the control. The window that made a
// handle outlives it.

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/backend.h"

namespace toolkit {

class CommandButton {
public:
    explicit CommandButton(backend::ButtonWidget* w = nullptr) : w_(w) {}
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void OnClick(std::function<void()> handler);
    // Delivers a click as the user's would: a disabled button ignores it.
    void Click();
    // While on, PageDown and the right arrow (a presenter's remote) click the
    // button wherever the focus is in the window, except in a text box or
    // the speed box; off, every key is the focused control's own.
    void SetPageKeys(bool on);

private:
    backend::ButtonWidget* w_;
};

class CheckBox {
public:
    explicit CheckBox(backend::CheckWidget* w = nullptr) : w_(w) {}
    int Value() const;  // 0 not ticked, 1 ticked
    void SetValue(int value);

private:
    backend::CheckWidget* w_;
};

class TextBox {
public:
    explicit TextBox(backend::TextWidget* w = nullptr) : w_(w) {}
    void SetText(std::string_view text);
    std::string Text() const;
    void SetTop(float top);
    void SetLeft(float left);
    float Top() const;
    float Left() const;

private:
    backend::TextWidget* w_;
};

class ComboBox {
public:
    explicit ComboBox(backend::ComboWidget* w = nullptr) : w_(w) {}
    std::string Text() const;  // the edit text
    void SetText(std::string_view text);

private:
    backend::ComboWidget* w_;
};

class LineControl {
public:
    explicit LineControl(backend::LineItem* item = nullptr) : item_(item) {}
    void SetX1(float v);
    void SetY1(float v);
    void SetX2(float v);
    void SetY2(float v);
    float X1() const;
    float Y1() const;
    float X2() const;
    float Y2() const;

private:
    backend::LineItem* item_;
};

class ShapeControl {
public:
    explicit ShapeControl(backend::ShapeItem* item = nullptr) : item_(item) {}
    void SetTop(float top);
    float Top() const;
    float Left() const;

private:
    backend::ShapeItem* item_;
};

// What a screen reader is told of the window beside its controls: a line of
// text that shows nothing on the screen and is read out whenever it is said.
class StatusLine {
public:
    explicit StatusLine(backend::FormWidget* w = nullptr) : w_(w) {}
    void Say(std::string_view text);

private:
    // The page has one status line, and needs no form to find it.
    [[maybe_unused]] backend::FormWidget* w_;
};

}  // namespace toolkit
