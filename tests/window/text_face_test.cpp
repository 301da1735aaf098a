// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An unfocused text box paints its face itself, from a cache: it must look
// exactly as Qt's own line edit draws the same text, and a click into it must
// land where it would in Qt's. In a window on the screen its container paints
// that face for it: the same pixels at the same place, and the mouse on the
// face finds the box.

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "support/form_fixture.h"
#include "toolkit/qt/bevel.h"
#include "toolkit/qt/widgets.h"

using testing::FormFixture;
using toolkit::qt::TextWidget;

namespace {

constexpr const char* kBoxes[] = {"Text1", "Text2", "Text3"};

TextWidget* Box(FormFixture& t, const char* name)
{
    auto* box = t.widget()->findChild<TextWidget*>(QString::fromLatin1(name));
    Q_ASSERT(box);
    return box;
}

// A plain line edit set up as the box is, left to Qt to paint.
std::unique_ptr<QLineEdit> QtsOwn(TextWidget* box)
{
    auto ref = std::make_unique<QLineEdit>(box->parentWidget());
    ref->setFrame(false);
    ref->setTextMargins(box->textMargins());
    ref->setFont(box->font());
    ref->setAlignment(box->alignment());
    ref->setPalette(box->palette());
    ref->setStyle(box->style());
    ref->setEnabled(box->isEnabled());
    ref->setGeometry(box->place());
    ref->setEchoMode(box->echoMode());
    ref->setPlaceholderText(box->placeholderText());
    ref->setText(box->shownText());
    // The box shows a text QLineEdit has not been given yet from its start.
    ref->setCursorPosition(box->shownText() == box->text() ? box->cursorPosition() : 0);
    ref->lower();
    return ref;
}

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What Qt's line edit shows under the box's sunken border.
QImage QtsFace(TextWidget* box)
{
    const auto ref = QtsOwn(box);
    QImage image = Grab(ref.get());
    QPainter p(&image);
    toolkit::qt::PaintSunkenBorder(p, image.rect());
    return image;
}

QString Compare(TextWidget* box)
{
    const QImage mine = Grab(box);
    const QImage qts = QtsFace(box);
    if (mine == qts)
        return {};
    return QStringLiteral("%1 showing \"%2\" differs from Qt's line edit").arg(box->objectName(), box->shownText());
}

}  // namespace

class TextFaceTest : public QObject {
    Q_OBJECT

private slots:
    // Every text the runs show, in the box that shows it.
    void runTextsLookAsInQtsLineEdit_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::newRow("automatic two movers") << false;
        QTest::newRow("manual two movers") << true;
    }
    void runTextsLookAsInQtsLineEdit()
    {
        QFETCH(bool, manual);
        FormFixture t;
        t.tickAll();
        t.f().Combo1.SetText("01");
        QStringList wrong;
        int last = -1;
        t.onEachStep([&](int i) {
            last = i;
            for (const char* name : kBoxes)
                if (const QString w = Compare(Box(t, name)); !w.isEmpty())
                    wrong << w;
        });
        t.pressNextWhenStopped();
        if (manual)
            t.form->Command5_Click();
        else
            t.form->Command2_Click();
        QCOMPARE(last, 102);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
    }

    void otherTextsLookAsInQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"", "0.0", " 12.5", "-3.5", "Text1", "x\ty", "あいう", "12345678901234567890"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void otherTextsLookAsInQtsLineEdit()
    {
        QFETCH(QString, text);
        FormFixture t;
        for (const char* name : kBoxes) {
            TextWidget* box = Box(t, name);
            box->showText(text);
            QCOMPARE(Compare(box), QString());
        }
    }

    // A box that hides its text or shows a placeholder is left to Qt.
    void hiddenOrPlaceholderLooksAsInQtsLineEdit()
    {
        FormFixture t;
        for (const char* name : kBoxes) {
            TextWidget* box = Box(t, name);
            box->setEchoMode(QLineEdit::Password);
            box->setText(QStringLiteral("12.5"));
            QCOMPARE(Compare(box), QString());
            box->setEchoMode(QLineEdit::Normal);
            box->setText(QString());
            box->setPlaceholderText(QStringLiteral("km"));
            QCOMPARE(Compare(box), QString());
        }
    }

    // QLineEdit works out where its text lies as it paints; a click into a
    // text it never painted must still land between the right characters.
    void clickLandsAsInQtsLineEdit_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* name : kBoxes)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void clickLandsAsInQtsLineEdit()
    {
        QFETCH(QString, box);
        FormFixture t;
        t.form->Show();
        TextWidget* edit = Box(t, qPrintable(box));
        edit->showText(QStringLiteral("0.0"));
        QApplication::processEvents();
        edit->showText(QStringLiteral("12.5"));
        QApplication::processEvents();
        const auto ref = QtsOwn(edit);
        ref->show();
        QApplication::processEvents();
        for (int x = 0; x < edit->width(); x += 3) {
            const QPoint at(x, edit->height() / 2);
            QTest::mouseClick(ref.get(), Qt::LeftButton, {}, at);
            QTest::mouseClick(edit, Qt::LeftButton, {}, at);
            QCOMPARE(edit->cursorPosition(), ref->cursorPosition());
            // Unfocused again, so that the next click lands in a face painted by the box itself.
            t.widget()->setFocus();
            QApplication::processEvents();
        }
    }

    // Each box where the window shows it, with a text of a run.
    void containerPaintsTheBoxsOwnFace_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* name : kBoxes)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void containerPaintsTheBoxsOwnFace()
    {
        QFETCH(QString, box);
        FormFixture t;
        TextWidget* edit = ShownByContainer(t, box);
        QVERIFY(edit);
        QVERIFY(edit->paintedByContainer());
        // Guides across every box: a face lies above the container's items.
        auto across = [](toolkit::LineControl& line, float y) {
            line.SetX1(0);
            line.SetX2(700);
            line.SetY1(y);
            line.SetY2(y);
        };
        across(t.f().Line4[0], 30);
        across(t.f().Line5, 110);
        across(t.f().Line6, 210);
        QApplication::processEvents();
        const QRect inWindow(edit->parentWidget()->mapTo(t.widget(), edit->place().topLeft()), edit->size());
        QCOMPARE(t.grab().copy(inWindow), Grab(edit));
    }

    // A run in a window on the screen: at every step each box the container
    // paints shows there what the box paints itself.
    void runTextsTheContainerShowsAreTheBoxsOwn()
    {
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(t.widget()));
        t.tickAll();
        t.f().Combo1.SetText("01");
        QStringList wrong;
        int byContainer = 0;
        t.onEachStep([&](int i) {
            QApplication::processEvents();
            const QImage window = t.grab();
            for (const char* name : kBoxes) {
                TextWidget* box = Box(t, name);
                if (!box->paintedByContainer())
                    continue;
                ++byContainer;
                const QRect shown = box->place() & box->parentWidget()->rect();
                const QRect inWindow(box->parentWidget()->mapTo(t.widget(), shown.topLeft()), shown.size());
                if (window.copy(inWindow) != Grab(box).copy(shown.translated(-box->place().topLeft())))
                    wrong << QStringLiteral("%1 at i = %2").arg(QString::fromLatin1(name)).arg(i);
            }
        });
        t.form->Command2_Click();
        QVERIFY(byContainer > 3 * 250);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
    }

    // A box keeps the panel its style describes and the faces it has shown
    // until its look changes: after a change, a text shown before and one
    // not shown yet both look as in Qt's line edit, where the window shows them.
    void aChangedLookIsShown_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change : {"font", "palette", "disabled", "wider", "style", "inactive"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void aChangedLookIsShown()
    {
        QFETCH(QString, change);
        FormFixture t;
        for (const char* name : kBoxes)
            QVERIFY(ShownByContainer(t, QString::fromLatin1(name)));
        t.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        for (const char* name : kBoxes) {
            Box(t, name)->showText(QStringLiteral("0.6"));
            QApplication::processEvents();
            Box(t, name)->showText(QStringLiteral("12.5"));
            QApplication::processEvents();
        }
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(style);
        std::unique_ptr<QWidget> other;
        for (const char* name : kBoxes) {
            TextWidget* box = Box(t, name);
            if (change == QLatin1String("font")) {
                QFont font = box->font();
                font.setPixelSize(font.pixelSize() - 3);
                box->setFont(font);
            } else if (change == QLatin1String("palette")) {
                QPalette palette = box->palette();
                palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0xc0));
                palette.setColor(QPalette::Text, QColor(0x80, 0, 0));
                box->setPalette(palette);
            } else if (change == QLatin1String("disabled")) {
                box->setEnabled(false);
            } else if (change == QLatin1String("wider")) {
                box->resize(box->width() + 16, box->height());
            } else if (change == QLatin1String("style")) {
                box->setStyle(style.get());
            }
        }
        if (change == QLatin1String("inactive")) {
            other = std::make_unique<QWidget>();
            other->show();
            other->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(other.get()));
            QVERIFY(!t.widget()->isActiveWindow());
        }
        QApplication::processEvents();
        for (const char* text : {"0.6", "12.5", "3.25"}) {
            for (const char* name : kBoxes) {
                TextWidget* box = Box(t, name);
                box->showText(QString::fromLatin1(text));
                QApplication::processEvents();
                QCOMPARE(Compare(box), QString());
                if (box->paintedByContainer()) {
                    const QRect shown = box->place() & box->parentWidget()->rect();
                    const QRect inWindow(box->parentWidget()->mapTo(t.widget(), shown.topLeft()), shown.size());
                    QCOMPARE(t.grab().copy(inWindow), Grab(box).copy(shown.translated(-box->place().topLeft())));
                }
            }
        }
    }

    // Text3 lies above Text2. With Text2 focused, a widget among widgets,
    // Text3 over it must still show whole.
    void aBoxOverAFocusedOneShowsWhole()
    {
        FormFixture t;
        TextWidget* text3 = ShownByContainer(t, QStringLiteral("Text3"));
        QVERIFY(text3);
        TextWidget* text2 = Box(t, "Text2");
        t.widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        text2->setFocus();
        t.f().Text3.SetTop(110);
        t.f().Text3.SetLeft(40);
        text3->showText(QStringLiteral("0.6"));
        QApplication::processEvents();
        QCOMPARE(t.widget()->focusWidget(), text2);
        QVERIFY(text3->place().intersects(text2->geometry()));
        const QRect inWindow(text3->parentWidget()->mapTo(t.widget(), text3->place().topLeft()), text3->size());
        QCOMPARE(t.grab().copy(inWindow), Grab(text3));
    }

    void mouseOnAFaceFindsTheBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("press");
        for (const char* name : kBoxes) {
            QTest::addRow("%s pressed", name) << QString::fromLatin1(name) << true;
            QTest::addRow("%s passed over", name) << QString::fromLatin1(name) << false;
        }
    }
    void mouseOnAFaceFindsTheBox()
    {
        QFETCH(QString, box);
        QFETCH(bool, press);
        FormFixture t;
        TextWidget* edit = ShownByContainer(t, box);
        QVERIFY(edit);
        const QRect place = edit->place();
        const QPoint inWindow = edit->parentWidget()->mapTo(t.widget(), place.center());
        // Beside the face the box stays where the container paints it.
        QTest::mouseMove(t.widget()->windowHandle(), inWindow + QPoint(place.width(), 0));
        QVERIFY(edit->paintedByContainer());
        if (press)
            QTest::mouseClick(t.widget()->windowHandle(), Qt::LeftButton, {}, inWindow);
        else
            QTest::mouseMove(t.widget()->windowHandle(), inWindow);
        QVERIFY(!edit->paintedByContainer());
        QCOMPARE(edit->geometry(), place);
        QCOMPARE(t.widget()->childAt(inWindow), edit);
        QCOMPARE(t.widget()->focusWidget() == edit, press);
        QCOMPARE(press ? edit->text() : edit->shownText(), QStringLiteral("12.5"));
        // And the window looks as before.
        QApplication::processEvents();
        const QRect shown(edit->mapTo(t.widget(), QPoint()), edit->size());
        if (!press)
            QCOMPARE(t.grab().copy(shown), Grab(edit));
    }

private:
    static TextWidget* ShownByContainer(FormFixture& t, const QString& name)
    {
        t.form->Show();
        if (!QTest::qWaitForWindowExposed(t.widget()))
            return nullptr;
        // Inside gamen, clear of each other and of the graph's edges.
        t.f().Text2.SetTop(100);
        t.f().Text2.SetLeft(20);
        t.f().Text3.SetTop(200);
        t.f().Text3.SetLeft(150.4f);
        TextWidget* edit = Box(t, qPrintable(name));
        edit->showText(QStringLiteral("12.5"));
        QApplication::processEvents();
        return edit;
    }
};

QTEST_MAIN(TextFaceTest)
#include "text_face_test.moc"
