// Builds a window from its layout table.

#include "toolkit/window.h"

#include <QAccessible>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "toolkit/check_box.h"
#include "toolkit/control_names.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/device_ratio.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/full_screen.h"
#include "toolkit/qt/screen_fit.h"
#include "toolkit/qt/status_line.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_gone.h"

namespace toolkit {

namespace {

using namespace toolkit::qt;

// Table strings are views with their own length, so they need no terminating zero; the bytes are
// read as UTF-8.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// `system` is used only for the kSystemColour marker. Any other value is read as 0xRRGGBB and
// comes out fully opaque, since fromRgb ignores the alpha byte: 0x00FF0000 gives solid red.
QColor Colour(Rgb rgb, QColor system)
{
    return rgb == kSystemColour ? system : QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Rounds to the nearest pixel where a cast would cut the fraction off: a left of 10.6 becomes 11,
// not 10.
QRect Box(float left, float top, float width, float height)
{
    return QRectF(left, top, width, height).toRect();
}

// Turns the table's rows into widgets and items owned by the form. It holds references only, so
// both must outlive it. `layout` has to stay declared ahead of `face`, whose initialiser reads it.
struct Builder {
    const FormLayout& layout;
    FormWidget& form;
    QString face = Q(layout.form.fontFace);
    // Windowed controls with their layout number and tab position.
    struct Windowed {
        int number;
        int tab;
        QWidget* widget;
    };
    std::vector<Windowed> windowed = {};

    // Any value but Form means the first entry of form.pictures, so a picture box must be there
    // before a row is placed in one. The result is the canvas inside the frame, so positions count
    // from within the border.
    QWidget* container(Container in) const
    {
        if (in == Container::Form)
            return &form;
        return form.pictures.begin()->second;
    }

    ItemLayer& layer(Container in) const
    {
        if (in == Container::Form)
            return form.items();
        return form.pictures.begin()->second->items();
    }

    // Besides naming the control, this queues it for setStackingAndFocusOrder(); a widget that
    // skips this call gets neither a stacking place nor a tab place there. An empty name leaves
    // the accessible name unset.
    void windowedControl(int number, int tab, QWidget* w, std::string_view accessibleName)
    {
        if (!accessibleName.empty())
            w->setAccessibleName(Q(accessibleName));
        windowed.push_back({number, tab, w});
    }

    void build()
    {
        const FormRow& f = layout.form;
        form.setWindowTitle(Q(f.caption));
        // What a task bar or a window list shows for the window.
        form.setWindowIconText(Q(f.caption));
        form.setObjectName(Q(f.name));
        InstallFace(face, f.defaultFont);
        InstallAccessibleNames();
        // Buttons and check boxes get no font of their own below and inherit this one.
        form.setFont(LayoutFont(face, f.defaultFont));
        form.setGeometry(f.screenLeft, f.screenTop, f.clientWidth, f.clientHeight);
        // Must be set before the final pass: keepTabStopInSight() measures text boxes on the form
        // against this size.
        form.setLayoutSize(QSize(f.clientWidth, f.clientHeight));
        form.status = new StatusObject(&form);

        // The picture boxes first: controls are placed inside them.
        for (const PictureRow& r : layout.pictures) {
            auto* frame = new PictureFrame(&form, r.border, Colour(r.back, Qt::white), LayoutFont(face, f.defaultFont));
            frame->setObjectName(Q(r.name));
            frame->setGeometry(Box(r.left, r.top, r.width, r.height));
            // The canvas fills what the border leaves: with a width of 300 and a border of 2 it
            // starts at 2 and is 296 wide.
            frame->canvas()->setGeometry(r.border, r.border, static_cast<int>(r.width) - 2 * r.border,
                                         static_cast<int>(r.height) - 2 * r.border);
            // The map holds the canvas, which becomes the parent of controls inside, while the
            // frame is what gets stacked and takes the focus.
            form.pictures.emplace(std::string(r.name), frame->canvas());
            windowedControl(r.number, r.tab, frame, r.accessibleName);
        }

        for (const ButtonRow& r : layout.buttons) {
            // An invalid colour makes the button use its palette's face colour. That happens for a
            // plain button and also for a graphical one whose row holds the system colour.
            auto* b = new ButtonWidget(&form, Q(r.caption), r.graphical ? Colour(r.back, {}) : QColor());
            b->setObjectName(Q(r.name));
            b->setGeometry(Box(r.left, r.top, r.width, r.height));
            form.buttons.emplace(std::string(r.name), b);
            windowedControl(r.number, r.tab, b, {});
        }

        for (const CheckRow& r : layout.checks) {
            auto* c = new CheckWidget(Q(r.caption), &form);
            c->setObjectName(Q(r.name));
            c->setGeometry(Box(r.left, r.top, kCheckBoxSize, kCheckBoxSize));
            QPalette pal = c->palette();
            // CheckWidget hands this role's colour to its focus ring as the background, so it has
            // to match the form.
            pal.setColor(c->backgroundRole(), Colour(layout.form.back, Qt::green));
            c->setPalette(pal);
            form.checks.emplace(std::string(r.name), c);
            windowedControl(r.number, r.tab, c, r.namedBy);
        }

        for (const TextRow& r : layout.texts) {
            auto* t = new TextWidget(container(r.in));
            t->setObjectName(Q(r.name));
            // Before showText(), which may add a no-shaping flag to the current font for plain
            // numbers; setting the font afterwards would lose that flag.
            t->setFont(LayoutFont(face, r.font));
            t->showText(Q(r.text));
            t->setAlignment((r.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            t->resize(static_cast<int>(r.width), static_cast<int>(r.height));
            // setPlace() rather than setGeometry(), as the box remembers the unrounded place and
            // only shows it at a whole pixel. The size above is cut, not rounded.
            t->setPlace(r.left, r.top);
            form.texts.emplace(std::string(r.name), t);
            windowedControl(r.number, r.tab, t, r.accessibleName);
        }

        for (const ComboRow& r : layout.combos) {
            auto* c = new ComboWidget(&form);
            c->setObjectName(Q(r.name));
            c->setFont(LayoutFont(face, r.font));
            for (std::string_view item : r.items)
                c->addItem(Q(item), 0);
            // The first item added to an empty combo box becomes current. This clears it, so that
            // the text set next stands without a selected item.
            c->setCurrentIndex(-1);
            c->setEditText(Q(r.text));
            c->setGeometry(Box(r.left, r.top, r.width, r.height));
            form.combos.emplace(std::string(r.name), c);
            windowedControl(r.number, r.tab, c, r.accessibleName);
        }

        for (const LabelRow& r : layout.labels) {
            layer(Container::Form).add<LabelItem>(&form, r.number, QRectF(r.left, r.top, r.width, r.height),
                Q(r.caption), Colour(r.back, Qt::white), Colour(r.fore, Qt::black), LayoutFont(face, r.font));
        }

        for (const LineRow& r : layout.lines) {
            auto* item = layer(r.in).add<LineItem>(container(r.in), r.number, QLineF(r.x1, r.y1, r.x2, r.y2),
                Colour(r.colour, Qt::black), r.width, r.style == LineStyle::Dashed);
            form.lines.emplace(ControlKey(r.name, r.index), item);
        }

        for (const ShapeRow& r : layout.shapes) {
            // No outline is passed as an invalid colour, which differs from an outline in the
            // system colour, drawn black.
            auto* item = layer(Container::Form).add<ShapeItem>(&form, r.number, QRectF(r.left, r.top, r.width, r.height),
                r.kind == ShapeKind::Circle, r.hasOutline ? Colour(r.outline, Qt::black) : QColor(),
                Colour(r.fill, Qt::white));
            form.shapes.emplace(ControlKey(r.name, r.index), item);
        }

        for (const ImageRow& r : layout.images)
            layer(Container::Form).add<ImageItem>(&form, r.number, QRectF(r.left, r.top, r.width, r.height),
                QImage(Q(r.resource)));

        setStackingAndFocusOrder();
    }

    // Within a container a control with a smaller layout number lies above
    // one with a larger; focus moves in ascending tab position.
    void setStackingAndFocusOrder()
    {
        // Each raise() puts a widget above its siblings, so the last one raised ends on top:
        // numbers 5, 3, 1 are raised in that order and 1 lies uppermost.
        std::sort(windowed.begin(), windowed.end(), [](auto& a, auto& b) { return a.number > b.number; });
        for (const Windowed& w : windowed)
            w.widget->raise();

        std::vector<Windowed> focusable;
        // Collected before the text boxes are checked for being in sight, so one that starts
        // outside its container still has its place in the chain when it moves in.
        for (const Windowed& w : windowed)
            if (w.widget->focusPolicy() & Qt::TabFocus)
                focusable.push_back(w);
        std::sort(focusable.begin(), focusable.end(), [](auto& a, auto& b) { return a.tab < b.tab; });
        // Links neighbours pairwise, a to b and then b to c; with fewer than two entries nothing
        // is linked.
        for (std::size_t k = 1; k < focusable.size(); ++k)
            QWidget::setTabOrder(focusable[k - 1].widget, focusable[k].widget);
        if (!focusable.empty())
            form.firstFocus = focusable.front().widget;
        for (auto& [name, text] : form.texts)
            text->keepTabStopInSight();
    }
};

}  // namespace

Window::Window(const FormLayout& layout) : form_(std::make_unique<FormWidget>(Colour(layout.form.back, Qt::white)))
{
    Builder{layout, *form_}.build();
    OfferFullScreen(form_.get());
    PaintWindowsAtDeviceRatio();
}

// Defined here, where FormWidget is a complete type, as deleting through the unique_ptr requires.
Window::~Window() = default;

void Window::UsePixels() {}

void Window::Show()
{
    QRect place = form_->geometry();
    // Taken before the place is adjusted to the screen, so KeepFrameOnScreen() gets the place
    // asked for, not the adjusted one.
    const QPoint wanted = place.topLeft();
    // At a scale the screen cannot hold the window at its own place, it
    // comes in as far as it takes to lie on the screen.
    place.moveTopLeft(PlaceWithin(AvailableAt(place.topLeft()), QMargins(), place.size(), place.topLeft()));
    form_->move(place.topLeft());
    form_->show();
    // Some window managers place a new window where they like, and a frame
    // takes room: the client area goes back to its place once it is framed.
    KeepFrameOnScreen(form_.get(), wanted);
    // Null when no control accepts Tab. With this reason a line edit does not select its whole
    // text, as it would when reached by Tab.
    if (form_->firstFocus)
        form_->firstFocus->setFocus(Qt::OtherFocusReason);
}

void Window::OnClose(std::function<void()> handler)
{
    // Copied here and moved only in the next line; the other way round, the watcher would be given
    // a moved-from handler.
    WatchForDestroyedWindow(form_.get(), handler);
    form_->onClose(std::move(handler));
}

}  // namespace toolkit
