#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "toolkit/qt/graphic_item.h"

namespace toolkit::qt {

class ButtonWidget;
class CheckWidget;
class TextWidget;
class ComboWidget;
class CanvasWidget;
class StatusObject;

// The top-level window: its client area paints the background and the
// form's graphic items; every control is registered under its name.
class FormWidget : public QWidget {
    Q_OBJECT

public:
    explicit FormWidget(QColor back);

    ItemLayer& items() { return items_; }
    // The size the layout gives the client area.
    void setLayoutSize(QSize size) { layoutSize_ = size; }
    QSize layoutSize() const { return layoutSize_; }
    // Where the layout's origin lies in the widget: its top left, but in
    // full screen, where the window is larger than the layout, so placed
    // that the layout lies centred on the screen.
    QPoint origin() const { return origin_; }
    void onClose(std::function<void()> handler) { onClose_ = std::move(handler); }

    // Every control under its name (toolkit/control_names.h).
    std::map<std::string, ButtonWidget*, std::less<>> buttons;
    std::map<std::string, CheckWidget*, std::less<>> checks;
    std::map<std::string, TextWidget*, std::less<>> texts;
    std::map<std::string, ComboWidget*, std::less<>> combos;
    std::map<std::string, CanvasWidget*, std::less<>> pictures;
    std::map<std::string, LineItem*, std::less<>> lines;
    std::map<std::string, ShapeItem*, std::less<>> shapes;
    QWidget* firstFocus = nullptr;
    StatusObject* status = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The background and the items in one rectangle, clipped to it.
    void paintArea(QPainter& p, const QRect& r);

    void placeOrigin();

    QColor back_;
    QSize layoutSize_;
    QPoint origin_;
    ItemLayer items_;
    std::function<void()> onClose_;
};

// The origin of the layout's coordinates in a container: the form's
// origin, and the container's own top left in any other.
QPoint LayoutOrigin(const QWidget* container);

}  // namespace toolkit::qt
