#pragma once
// The screening window's clock: a label whose text, the time of day in digits and colons,
// changes every second. Its glyphs are looked up once for its font, and each second's
// text is drawn as a run of those glyphs at their advances, one after another: the
// pixels a plain label lays out and draws for such a text without shaping, where the
// plain label lays the text out anew every second. A text with any other character is
// drawn as a plain label draws it.

#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QString>

#include <array>

namespace qarn::realtime {

class clocklabel : public QLabel {
public:
    explicit clocklabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr std::size_t charactercount = 11;  // 0 .. 9 and ':'
    /// The run of glyphs that shows the text, or none when a character has no glyph here.
    bool glyphrun(const QString& text, QGlyphRun& run) const;
    void glyphslookup();

    QRawFont raw_;
    std::array<quint32, charactercount> glyphs_{};
    std::array<qreal, charactercount> advances_{};
    bool looked_ = false;
};

}  // namespace qarn::realtime
