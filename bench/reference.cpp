// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/layout/form1_layout.h"
#include "format/number_text.h"
#include "run/delay.h"
#include "run/step_blocks.h"
#include "run/wait.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/platform.h"

namespace bench {

namespace {

// The length is passed along because a string_view need not end in a null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// kSystemColour marks a row without a colour of its own; the caller gives the one to use in its
// place.
QColor Colour(toolkit::Rgb rgb, QColor system)
{
    return rgb == toolkit::kSystemColour ? system : QColor::fromRgb(static_cast<QRgb>(rgb));
}

// A line or a shape, painted by the widget it lies in.
struct Item {
    // Serves twice: as the stacking order, the highest number lying at the bottom, and as the key
    // that leads from an item back to its layout row.
    int number;
    bool line;
    QLineF at;   // a line's ends
    QRectF box;  // a shape's box
    QColor colour, fill;
    qreal width;
    // dashed counts for lines only, circle and outlined for shapes only.
    bool dashed, circle, outlined;

    // The area to repaint when the item changes. It must cover everything paint() touches, or old
    // pixels stay behind. A line of width 1 from (120, 312) to (144, 312) gets a margin of 1.5 and
    // so covers x 118 to 146 and y 310 to 314.
    QRect bounds() const
    {
        const qreal m = line ? width / 2 + 1 : 1;
        const QRectF r = line ? QRectF(at.p1(), at.p2()).normalized() : box;
        return r.adjusted(-m, -m, m, m).toAlignedRect();
    }
    void paint(QPainter& p) const
    {
        if (line) {
            // The items of a paint event share one painter, and a circle painted earlier leaves
            // antialiasing on.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(colour, width, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
            p.drawLine(at);
            return;
        }
        if (!circle) {
            p.fillRect(box, fill);
            return;
        }
        const qreal d = std::min(box.width(), box.height());
        // The outline is 1 wide and lies half outside the ellipse, so a diameter one less than the
        // shorter side keeps it in the box: a side of 17 gives an ellipse of 16.
        QRectF c(0, 0, d - 1, d - 1);
        c.moveCenter(box.center());
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(fill);
        p.setPen(outlined ? QPen(colour, 1) : QPen(Qt::NoPen));
        p.drawEllipse(c);
    }
};

// The form's client area or the graph: a background (a colour, or the
// graph's drawing) and the items above it, bottom first.
class Surface : public QWidget {
public:
    // With this attribute Qt does not clear the widget before a paint event, so paintEvent has to
    // cover the whole region itself, with the colour or the drawing.
    Surface(QWidget* parent, QColor back) : QWidget(parent), back_(back) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // PlainWindow::Parts points into this vector, so it must not grow or be reordered once those
    // pointers are taken.
    std::vector<Item> items;  // bottom first
    QImage drawing;           // the graph's, when it has one
    std::vector<std::pair<QRectF, QImage>> pictures;

    // Both the old and the new place are marked for repainting; without the first, a moved item
    // would leave its former image standing. Qt joins the marked places into a later paint event,
    // so nothing is painted here.
    void change(Item& item, const auto& set)
    {
        const QRect before = item.bounds();
        set(item);
        update(before);
        update(item.bounds());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        // The event's rect is only the box around its region; the clip keeps the drawing below out
        // of the places between.
        p.setClipRegion(event->region());
        if (drawing.isNull())
            p.fillRect(event->rect(), back_);
        else
            p.drawImage(event->rect().topLeft(), drawing, event->rect());
        for (const auto& [box, image] : pictures)
            p.drawImage(box, image);
        // The order of the vector is the stacking order, so items may be skipped here but not
        // rearranged.
        for (const Item& item : items)
            if (event->region().intersects(item.bounds()))
                item.paint(p);
    }

private:
    QColor back_;
};

}  // namespace

// What the window is made of. The form owns the widgets created under it; gamen, texts and items
// only point at them or into them, and stay valid as long as the form lives.
struct PlainWindow::Parts {
    Parts(QColor back, QImage grid) : form(nullptr, back), grid(std::move(grid)) {}

    Surface form;
    Surface* gamen = nullptr;
    // "Shape1(0)", "Line3(1)", …, with the surface each lies on
    std::map<std::string, std::pair<Surface*, Item*>> items;
    // std::less<> lets a string_view be looked up without making a string of it.
    std::map<std::string, QLineEdit*, std::less<>> texts;
    // The graph without dots, from which each run starts. QImage copies on write, so dots painted
    // into the surface's drawing do not reach this one.
    QImage grid;

    // The name must be one the constructor entered; map::at throws for any other.
    Item& at(const std::string& name) { return *items.at(name).second; }
    void setLine(const std::string& name, QLineF line)
    {
        const auto [host, item] = items.at(name);
        host->change(*item, [&](Item& it) { it.at = line; });
    }
    void setTop(const std::string& name, qreal top)
    {
        const auto [host, item] = items.at(name);
        host->change(*item, [&](Item& it) { it.box.moveTop(top); });
    }
    // A dot is painted into the graph's image and not kept as an item, so it costs later steps
    // nothing and stays until the next run puts the grid back.
    void dot(QPointF centre, qreal radius, bool filled)
    {
        {
            QPainter p(&gamen->drawing);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            p.drawEllipse(centre, radius, radius);
        }
        // The margin covers the radius, half of the pen's width of 2, and 2 more to spare: radius
        // 2 marks 5 pixels to each side of the centre.
        const qreal m = radius + 3;
        gamen->update(QRectF(centre.x() - m, centre.y() - m, 2 * m, 2 * m).toAlignedRect());
    }
    void showText(std::string_view name, const std::string& text, qreal left, qreal top)
    {
        QLineEdit* box = texts.find(name)->second;
        box->setText(Q(text));
        // setText leaves the cursor at the end, which would scroll a text wider than its box; from
        // 0 it shows its beginning.
        box->setCursorPosition(0);
        box->move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
    }
};

// Builds the window from the program's own layout table, with Qt's stock widgets for the controls.
// The pictures come first, because text boxes and lines may lie in the graph and need k.gamen.
PlainWindow::PlainWindow(const QImage& grid)
    : parts_(std::make_unique<Parts>(Colour(app::Form1Layout().form.back, Qt::white), grid))
{
    Parts& k = *parts_;
    const toolkit::FormLayout& layout = app::Form1Layout();
    const QString face = Q(layout.form.fontFace);
    const auto font = [&](toolkit::FontSpec wanted) { return toolkit::qt::LayoutFont(face, wanted); };
    QWidget* form = &k.form;
    form->setWindowTitle(QStringLiteral("plain reference"));
    form->resize(layout.form.clientWidth, layout.form.clientHeight);
    form->move(layout.form.screenLeft, layout.form.screenTop);

    for (const toolkit::PictureRow& r : layout.pictures) {
        auto* frame = new QFrame(form);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(r.border);
        frame->setGeometry(QRectF(r.left, r.top, r.width, r.height).toRect());
        k.gamen = new Surface(frame, Colour(r.back, Qt::white));
        // The surface fills the frame inside its border, so coordinates in the graph count from
        // the border's inner edge.
        k.gamen->setGeometry(frame->contentsRect());
        k.gamen->drawing = grid;
    }
    for (const toolkit::ButtonRow& r : layout.buttons)
        (new QPushButton(Q(r.caption), form))->setGeometry(QRectF(r.left, r.top, r.width, r.height).toRect());
    for (const toolkit::CheckRow& r : layout.checks)
        (new QCheckBox(form))->setGeometry(QRectF(r.left, r.top, 17, 17).toRect());
    for (const toolkit::LabelRow& r : layout.labels) {
        auto* label = new QLabel(Q(r.caption), form);
        label->setFont(font(r.font));
        // A label does not paint its background by itself; without this the Window colour set
        // below would not show.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Colour(r.back, Qt::white));
        palette.setColor(QPalette::WindowText, Colour(r.fore, Qt::black));
        label->setPalette(palette);
        label->setGeometry(QRectF(r.left, r.top, r.width, r.height).toRect());
    }
    for (const toolkit::TextRow& r : layout.texts) {
        auto* box = new QLineEdit(r.in == toolkit::Container::Form ? form : static_cast<QWidget*>(k.gamen));
        box->setFont(font(r.font));
        box->setText(Q(r.text));
        box->setAlignment((r.align == toolkit::Align::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        box->setGeometry(QRectF(r.left, r.top, r.width, r.height).toRect());
        k.texts.emplace(std::string(r.name), box);
    }
    for (const toolkit::ComboRow& r : layout.combos) {
        auto* combo = new QComboBox(form);
        combo->setEditable(true);
        combo->setFont(font(r.font));
        for (std::string_view item : r.items)
            combo->addItem(Q(item));
        combo->setEditText(Q(r.text));
        combo->setGeometry(QRectF(r.left, r.top, r.width, r.height).toRect());
    }
    for (const toolkit::ImageRow& r : layout.images)
        k.form.pictures.emplace_back(QRectF(r.left, r.top, r.width, r.height), QImage(Q(r.resource)));

    // A negative index marks a row that belongs to no array: "Line5" stays as it is, while "Line3"
    // with index 1 becomes "Line3(1)".
    const auto name = [](std::string_view n, int index) {
        return std::string(n) + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
    };
    // Lines and shapes are gathered in one list first, so that a single sort settles their order
    // among each other before they are dealt out to their surfaces.
    std::vector<std::pair<Surface*, Item>> all;
    for (const toolkit::LineRow& r : layout.lines)
        all.push_back({r.in == toolkit::Container::Form ? &k.form : k.gamen,
                       Item{r.number, true, QLineF(r.x1, r.y1, r.x2, r.y2), {}, Colour(r.colour, Qt::black), {}, r.width,
                            r.style == toolkit::LineStyle::Dashed, false, false}});
    for (const toolkit::ShapeRow& r : layout.shapes)
        all.push_back({&k.form, Item{r.number, false, {}, QRectF(r.left, r.top, r.width, r.height),
                                     Colour(r.outline, Qt::black), Colour(r.fill, Qt::white), 1,
                                     false, r.kind == toolkit::ShapeKind::Circle, r.hasOutline}});
    // Highest number first, as the surfaces paint from the front of the vector: of 7 and 3, item 3
    // ends up on top.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second.number > b.second.number; });
    for (const auto& [host, item] : all)
        host->items.push_back(item);
    // Pointers only once the vectors have stopped growing.
    for (Surface* host : {&k.form, k.gamen})
        for (Item& item : host->items) {
            // The match is by number alone, so a number must not be used by both a line and a
            // shape.
            for (const toolkit::LineRow& r : layout.lines)
                if (r.number == item.number)
                    k.items[name(r.name, r.index)] = {host, &item};
            for (const toolkit::ShapeRow& r : layout.shapes)
                if (r.number == item.number)
                    k.items[name(r.name, r.index)] = {host, &item};
        }
}

// Defined here because Parts, which the unique_ptr destroys, is a complete type only in this file.
PlainWindow::~PlainWindow() = default;

QWidget* PlainWindow::widget() const { return &parts_->form; }

// Returns once the run has ended. The engine and its wake-ups are locals that the coroutine refers
// to, so the loop below must not be left while the run is in progress.
void PlainWindow::Run(toolkit::Services& services, std::string_view speed)
{
    toolkit::qt::ToolkitLoop wakes;
    run::Engine engine([&services] { return services.Counter(); }, [&wakes](std::uint32_t r) { wakes.WakeAt(r); });
    wakes.OnWake([&engine] { engine.Woken(); });
    // The speed is passed as a string of its own, since the coroutine reads it at each step and a
    // view might not last.
    engine.Start([&] { return Steps(engine, std::string(speed)); });
    while (engine.Depth() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

run::Task<> PlainWindow::Steps(run::Engine& engine, std::string speed)
{
    Parts& k = *parts_;
    // The reset: the graph empty, the movers at the start, the guides and labels home.
    k.gamen->drawing = k.grid;
    k.gamen->update();
    k.setTop("Shape1(0)", 378);
    k.setTop("Shape1(1)", 378);
    k.showText("Text1", "0.0", 536, 16);
    k.showText("Text2", "0.0", 168, 384);
    k.showText("Text3", "0.0", 232, 384);
    k.setLine("Line3(0)", QLineF(120, 312, 144, 312));
    k.setLine("Line4(0)", QLineF(120, 328, 144, 328));
    k.setLine("Line3(1)", QLineF(8, 400, 32, 400));
    k.setLine("Line4(1)", QLineF(40, 400, 64, 400));
    k.setLine("Line5", QLineF(72, 400, 96, 400));
    k.setLine("Line6", QLineF(104, 400, 128, 400));

    bool filled = false;
    // 378 down to 102 makes 277 steps, the kSteps by which the measured costs are divided; a
    // change here must be made there too.
    for (i = 378; i >= 102; i = i - 1) {
        // x grows as i falls, from 50 to 326. The bicycle's dot therefore goes from (50, 320) at
        // the first step to (326, 44) at the last.
        const qreal x = 428 - i.value(), bicycle = i.value();
        k.setTop("Shape1(0)", bicycle);
        const std::string time = format::TimeText(run::TimeValue(i));
        k.texts.find("Text1")->second->setText(Q(time));
        const qreal w = run::WalkerTop(i);
        k.setTop("Shape1(1)", w);
        k.dot({x, w - 58}, 1, filled);
        // Set after the first small dot, so that one alone is hollow and each later dot of the run
        // is filled.
        filled = true;
        k.dot({x, bicycle - 58}, 2, filled);
        // The guides start from the movers' boxes, so the left edge is read from the item and not
        // repeated as a number.
        k.setLine("Line3(0)", QLineF(k.at("Shape1(0)").box.left() - 10, bicycle - 1, 390, bicycle - 1));
        k.setLine("Line3(1)", QLineF(0, bicycle - 59, x, bicycle - 59));
        k.setLine("Line4(0)", QLineF(k.at("Shape1(1)").box.left() - 10, w, 390, w));
        k.setLine("Line4(1)", QLineF(0, w - 59, x, w - 59));
        k.setLine("Line5", QLineF(x, bicycle - 58, x, w - 58));
        k.setLine("Line6", QLineF(x, 10, x, 380));
        k.showText("Text2", time, 398 - i.value(), 350);
        // The box moves right and up with the run: left 51 and top 302 at i = 378, left 327 and
        // top 118 at i = 102.
        k.showText("Text3", run::AutomaticDifferenceText(time), 429 - i.value(), (2 * i).toDouble() / 3 + 50);
        // While the run waits, control is back in the loop of Run, which paints what this step has
        // marked. Without the wait the steps would follow each other unseen.
        co_await run::Wait(engine, run::DelayOf(speed));
    }
}

}  // namespace bench
