/*
 * Fills lines greedily, word by word, measuring each candidate line whole. With every character 10
 * wide and a width of 30, "AAAA B" gives "AAA" and "A B": the rest of a split word can share its
 * line with the next.
 */
#include "toolkit/qt/caption_wrap.h"

namespace toolkit::qt {

namespace {

// Length in code units of the longest start of `text` that fits, at least one character.
qsizetype FittingPrefix(const QString& text, qreal width, const QFontMetricsF& metrics)
{
    qsizetype fit = 0;
    qsizetype next = 0;
    while (next < text.size()) {
        qsizetype end = next + 1;
        // A surrogate pair is one character and must not be split between lines.
        if (text.at(next).isHighSurrogate() && end < text.size())
            ++end;
        // The first character is taken even when too wide, so the caller's loop always shortens
        // its line.
        if (fit > 0 && metrics.horizontalAdvance(text.left(end)) > width)
            break;
        fit = next = end;
    }
    return fit;
}

}  // namespace

QStringList WrapCaption(const QString& caption, qreal width, const QFontMetricsF& metrics)
{
    QStringList lines;
    QString line;
    bool started = false;
    const QStringList words = caption.split(QLatin1Char(' '));
    for (const QString& word : words) {
        if (started) {
            const QString joined = line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(joined) <= width) {
                line = joined;
                continue;
            }
            lines << line;
        }
        line = word;
        started = true;
        while (metrics.horizontalAdvance(line) > width) {
            const qsizetype fit = FittingPrefix(line, width, metrics);
            lines << line.left(fit);
            line = line.mid(fit);
        }
    }
    lines << line;
    return lines;
}

}  // namespace toolkit::qt
