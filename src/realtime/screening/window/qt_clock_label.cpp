/*
 * Draws a time text straight from glyph indexes and advances held for the label's current font,
 * and hands any other case to QLabel. paintEvent first renews the held glyphs if a font change
 * marked them stale, then asks glyphrun for a run; when that refuses, the plain label paints. An
 * invalid raw_ is the shared sign that the font cannot serve, so it is tested before glyphs_ or
 * advances_ are read.
 */
#include "realtime/screening/window/qt_clock_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>

#include <optional>

namespace qarn::realtime {

namespace {

// A character's position here is its slot in glyphs_ and advances_, so ':' is slot 10. The length
// must equal charactercount, or glyphslookup turns down every font.
const QString clockcharacters = QStringLiteral("0123456789:");

std::optional<std::size_t> clockcharacter(QChar character)
{
    const auto at = clockcharacters.indexOf(character);
    return at < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(at));
}

}  // namespace

clocklabel::clocklabel(QWidget* parent) : QLabel(parent) {}

void clocklabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        looked_ = false;
    }
    QLabel::changeEvent(event);
}

void clocklabel::glyphslookup()
{
    raw_ = QRawFont::fromFont(font());
    // Set before the checks below, so a font that fails them is not looked up again at each paint.
    looked_ = true;
    const QList<quint32> indexes = raw_.glyphIndexesForString(clockcharacters);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
    if (indexes.size() != static_cast<qsizetype>(charactercount) || advances.size() != indexes.size()) {
        raw_ = QRawFont();
        return;
    }
    for (std::size_t c = 0; c < charactercount; ++c) {
        glyphs_[c] = indexes[static_cast<qsizetype>(c)];
        advances_[c] = advances[static_cast<qsizetype>(c)].x();
        if (glyphs_[c] == 0) {
            raw_ = QRawFont();  // the font draws this character with another font's glyph
            return;
        }
    }
}

bool clocklabel::glyphrun(const QString& text, QGlyphRun& run) const
{
    // The run starts at the left edge with no inset, so other placements are refused. QLabel's
    // default indent of -1 passes: without a frame it adds no space.
    if (!raw_.isValid() || text.isEmpty() || !isEnabled() || alignment() != (Qt::AlignLeft | Qt::AlignVCenter) || margin() != 0 ||
        indent() > 0 || frameWidth() != 0) {
        return false;
    }
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar character : text) {
        const auto c = clockcharacter(character);
        if (!c) {
            return false;
        }
        indexes.append(glyphs_[*c]);
        positions.append(QPointF(x, 0));
        // With advances of 7 for digits and 3 for the colon, "12:3" is placed at 0, 7, 14 and 17.
        x += advances_[*c];
    }
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return true;
}

void clocklabel::paintEvent(QPaintEvent* event)
{
    if (!looked_) {
        glyphslookup();
    }
    QGlyphRun run;
    if (!glyphrun(text(), run)) {
        QLabel::paintEvent(event);
        return;
    }
    // A line as tall as the label's font, centred in it as the plain label centres it.
    const QRectF inside = contentsRect();
    const QFontMetricsF metrics(font());
    const qreal top = inside.top() + (inside.height() - metrics.height()) / 2;
    QPainter painter(this);
    // Glyph positions are on the baseline, hence the ascent: in a height of 20, a font 14 high
    // with an ascent of 11 has its top at 3 and its baseline at 14.
    painter.drawGlyphRun(QPointF(inside.left(), top + metrics.ascent()), run);
}

}  // namespace qarn::realtime
