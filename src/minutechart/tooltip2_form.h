#pragma once
// Tooltip2_Form: the minute-bar information pop-up, a modeless window with a title bar of
// 13 stacked one-line labels Label1 to Label13, row k the chart's line k. It stays shown
// and where the user puts it; the real-time windows refill it after their chart redraws.

#include <QWidget>
#include <array>

#include "minutechart/minute_info_popup.h"

class QLabel;

namespace qarn::minutechart {

class Tooltip2_Form : public QWidget {
    Q_OBJECT
public:
    explicit Tooltip2_Form(QWidget* owner);

    QLabel* label(int number) const { return labels_.at(static_cast<std::size_t>(number - 1)); }
    /// The load's layout: the rows the line flags leave unused collapse, the others stack
    /// one line high from the top.
    void Form_Load();
    /// Row k's background in the colour setting of its line, for the rows 1 to count.
    void setbackgrounds(const chart::legendlines& lines, int count);
    /// Rows 1 to 12 get their texts in the chart's background colour and the place's sizes
    /// (twips), the window the common width.
    void showrows(const chart::legendlines& lines, const minuteinfoplace& place);

protected:
    /// The window's closing unloads it: the real-time windows stop filling it and the
    /// screening's pop-up is no longer always shown.
    void closeEvent(QCloseEvent* event) override;

private:
    void place(const minuteinfoplace& place);

    std::array<QLabel*, 13> labels_{};
};

/// Fills the pop-up from what the last minute drawing left, measuring the rows in the
/// caller's font, and shows it in front; the first call that has lines to show loads it.
/// A chart kind other than the minute charts only clears the line flags; a chart with no
/// line checked sets the flags and the rows' colours and leaves the window as it was.
void minuteinfopopup(QWidget& caller);

/// The loaded pop-up; nullptr while it is not loaded.
Tooltip2_Form* minuteinfopopupwindow();
/// Closes the pop-up when it is loaded (a real-time window closing).
void minuteinfopopupunload();

}  // namespace qarn::minutechart
