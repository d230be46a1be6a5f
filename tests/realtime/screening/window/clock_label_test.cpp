#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QString>

#include <memory>

#include "realtime/screening/window/qt_clock_label.h"
#include "support/test_application.h"

namespace qarn::realtime {
namespace {

/// The label as the screening window sets its clock: its font without shaping, held at
/// the size of its widest text, its background filled.
void clockset(QLabel& label, const QFont& base)
{
    QFont font = base;
    font.setStyleStrategy(QFont::PreferNoShaping);
    label.setFont(font);
    const QFontMetrics metrics = label.fontMetrics();
    label.setFixedSize(metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 2, metrics.height());
    label.setAutoFillBackground(true);
}

QImage painted(QLabel& label, const QString& text)
{
    label.setText(text);
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The clock draws each text as a plain label with the same font and size draws it: the
// times of day through its own glyph run, other texts as the label draws them; and after
// its font changes, in the new font.
TEST(ClockLabel, PaintsWhatAPlainLabelPaints)
{
    testing::testApplication();
    QFont larger = QLabel().font();
    larger.setPointSizeF(larger.pointSizeF() * 1.7);
    for (const QFont& font : {QLabel().font(), larger}) {
        clocklabel clock;
        QLabel plain;
        clockset(clock, font);
        clockset(plain, font);
        for (const QString& text : {QStringLiteral("13:55:00"), QStringLiteral("09:01:17"), QStringLiteral("88:88:88"),
                                    QStringLiteral("1:2"), QString(), QStringLiteral("休場 --:--")}) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(font.pointSizeF()));
            const QImage expected = painted(plain, text);
            EXPECT_EQ(painted(clock, text), expected);
            if (!text.isEmpty() && text.front().isDigit()) {
                EXPECT_NE(expected, painted(plain, QString())) << "the text shows";
            }
        }
        clock.setEnabled(false);
        plain.setEnabled(false);
        EXPECT_EQ(painted(clock, QStringLiteral("10:20:30")), painted(plain, QStringLiteral("10:20:30")));
    }
}

}  // namespace
}  // namespace qarn::realtime
