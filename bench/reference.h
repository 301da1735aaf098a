// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The yardstick of the step's cost: the same window as a plain Qt program
// would make it, and the same automatic two-mover run with every box ticked.
// Standard widgets stand at the layout's rectangles (QPushButton, QCheckBox,
// QLineEdit, QComboBox, QLabel, a QFrame around the graph); the lines and
// shapes are painted by their container's paintEvent, each change is an
// update() of the places it touched, and the graph's drawing is a QImage the
// dots are drawn into. Nothing is cached or painted by hand beyond that.

#include <memory>
#include <string>
#include <string_view>

#include "format/int16.h"
#include "run/engine.h"
#include "run/task.h"
#include "toolkit/services.h"

class QImage;
class QWidget;

namespace bench {

class PlainWindow {
public:
    // `grid`: the graph's drawing after a reset, at the screen's resolution.
    explicit PlainWindow(const QImage& grid);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    QWidget* widget() const;
    // A reset, then the run's 277 steps, each followed by the wait the speed
    // gives, waited on a run engine and the toolkit's loop as the program's
    // runs are; returns once the run has ended.
    void Run(toolkit::Services& services, std::string_view speed);
    // The step counter, as the program's form has it.
    format::Int16 i{378};

private:
    run::Task<> Steps(run::Engine& engine, std::string speed);
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace bench
