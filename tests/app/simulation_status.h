#pragma once
// The simulator's status line as a user reads it, for the road tests that run 売買検証.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QString>

#include <string>

namespace qarn::testing {

/// The status line shows `full` within its width: whole, or its caption (up to the first
/// "：") whole and the start and end of the rest with "…" for the middle.
inline void expectsimulationstatus(const QLabel& label, const std::string& full)
{
    const QString shown = label.text();
    const QString whole = QString::fromStdString(full);
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width()) << full;
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    if (cut < 0) {
        EXPECT_EQ(shown, whole);
        return;
    }
    EXPECT_GT(cut, whole.indexOf(QStringLiteral("：")) + 1) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.left(cut))) << shown.toStdString();
    EXPECT_TRUE(whole.endsWith(shown.mid(cut + 1))) << shown.toStdString();
}

}  // namespace qarn::testing
