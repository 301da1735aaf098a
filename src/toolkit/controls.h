#pragma once

// Handles to the controls of a window. A handle is a small value that names
// one control; copying it does not copy the control. The window that made a
// handle outlives it.

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

namespace qt {
class ButtonWidget;
class CheckWidget;
class TextWidget;
class ComboWidget;
class LineItem;
class ShapeItem;
}  // namespace qt

class CommandButton {
public:
    explicit CommandButton(qt::ButtonWidget* w = nullptr) : w_(w) {}
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void OnClick(std::function<void()> handler);
    // Delivers a click as the user's would: a disabled button ignores it.
    void Click();

private:
    qt::ButtonWidget* w_;
};

class CheckBox {
public:
    explicit CheckBox(qt::CheckWidget* w = nullptr) : w_(w) {}
    int Value() const;  // 0 not ticked, 1 ticked
    void SetValue(int value);

private:
    qt::CheckWidget* w_;
};

class TextBox {
public:
    explicit TextBox(qt::TextWidget* w = nullptr) : w_(w) {}
    void SetText(std::string_view text);
    std::string Text() const;
    void SetTop(float top);
    void SetLeft(float left);
    float Top() const;
    float Left() const;

private:
    qt::TextWidget* w_;
};

class ComboBox {
public:
    explicit ComboBox(qt::ComboWidget* w = nullptr) : w_(w) {}
    std::string Text() const;  // the edit text
    void SetText(std::string_view text);

private:
    qt::ComboWidget* w_;
};

class LineControl {
public:
    explicit LineControl(qt::LineItem* item = nullptr) : item_(item) {}
    void SetX1(float v);
    void SetY1(float v);
    void SetX2(float v);
    void SetY2(float v);
    float X1() const;
    float Y1() const;
    float X2() const;
    float Y2() const;

private:
    qt::LineItem* item_;
};

class ShapeControl {
public:
    explicit ShapeControl(qt::ShapeItem* item = nullptr) : item_(item) {}
    void SetTop(float top);
    float Top() const;
    float Left() const;

private:
    qt::ShapeItem* item_;
};

}  // namespace toolkit
