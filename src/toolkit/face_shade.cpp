// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/face_shade.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Channels and hue are worked out in sixteen bits, as the desktop's colours
// keep them, so that the shade comes out to the last bit as Qt's own
// QColor::lighter gives it.
constexpr int kFull = 65535;

int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Rgb InnerLightOf(Rgb face)
{
    const float r = ((face >> 16) & 255) * 257 / float(kFull);
    const float g = ((face >> 8) & 255) * 257 / float(kFull);
    const float b = (face & 255) * 257 / float(kFull);
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
    int value = Round(max * kFull);
    int saturation = 0;
    int hue = -1;  // none: a grey
    if (delta > 0) {
        saturation = Round(delta / max * kFull);
        float h = max == r ? (g - b) / delta : max == g ? 2 + (b - r) / delta : 4 + (r - g) / delta;
        h *= 60;
        if (h < 0)
            h += 360;
        hue = Round(h * 100);
    }
    value = value * 115 / 100;
    if (value > kFull) {
        saturation = std::max(0, saturation - (value - kFull));
        value = kFull;
    }
    float out[3];
    if (saturation == 0 || hue < 0) {
        out[0] = out[1] = out[2] = value / float(kFull);
    } else {
        const float h = hue == 36000 ? 0 : hue / 6000.0f;
        const float s = saturation / float(kFull), v = value / float(kFull);
        const int sector = static_cast<int>(h);
        const float f = h - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        std::copy(table[sector], table[sector] + 3, out);
    }
    // Back to eight bits, the nearest.
    const auto eight = [](float c) {
        const unsigned wide = static_cast<unsigned>(Round(c * kFull));
        return static_cast<Rgb>(std::lround(wide / 257.0));
    };
    return (eight(out[0]) << 16) | (eight(out[1]) << 8) | eight(out[2]);
}

}  // namespace toolkit
