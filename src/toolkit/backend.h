// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The classes behind the handles belong to the toolkit the program is built
// with: the desktop's (toolkit::qt) or the browser's (toolkit::web). The
// headers name them through toolkit::backend.

#ifdef HIREI_TOOLKIT_WEB
#define HIREI_TOOLKIT_NAMESPACE web
#else
#define HIREI_TOOLKIT_NAMESPACE qt
#endif

namespace toolkit {

namespace HIREI_TOOLKIT_NAMESPACE {
class ButtonWidget;
class CheckWidget;
class TextWidget;
class ComboWidget;
class LineItem;
class ShapeItem;
class CanvasWidget;
class FormWidget;
}  // namespace HIREI_TOOLKIT_NAMESPACE

namespace backend = HIREI_TOOLKIT_NAMESPACE;

}  // namespace toolkit

#undef HIREI_TOOLKIT_NAMESPACE
