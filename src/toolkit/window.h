#pragma once

// A top-level window built from its layout table. Controls are reached by
// name, and an element of a control array by name and index.

#include <functional>
#include <memory>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/layout_rows.h"

namespace toolkit {

class Window {
public:
    explicit Window(const FormLayout& layout);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void UsePixels();  // the layout is in pixels already

    CommandButton Button(std::string_view name) const;
    CheckBox Check(std::string_view name) const;
    TextBox Text(std::string_view name) const;
    ComboBox Combo(std::string_view name) const;
    Canvas Picture(std::string_view name) const;
    LineControl Line(std::string_view name, int index = -1) const;
    ShapeControl Shape(std::string_view name, int index = -1) const;
    StatusLine Status() const;

    // Shows the window at its place on the screen, focus on the control with
    // the lowest tab position.
    void Show();
    // Called when the user closes the window with its close box.
    void OnClose(std::function<void()> handler);

    backend::FormWidget* widget() const { return form_.get(); }

private:
    std::unique_ptr<backend::FormWidget> form_;
};

}  // namespace toolkit
