#pragma once
// The main window's status bar: ten panels whose texts, shown panels and font the chart's
// readouts decide (chart::statusbarrecord). Each shown panel is as wide as its text (a blank
// one gives up its room where the bar is short of it). Where
// the bar cannot hold them all at the font given, the font steps down, to the readable floor,
// before any text is cut; the bar never goes narrower than the widest readout needs at that
// floor (a composite chart's lines with their names too), so the main window keeps that
// width at the least where the screen has room for it. Where the screen leaves less, the
// panels that do not fit at the floor go to a second row, which the bar keeps room for
// whenever it is narrower than the widest readout, so that a readout shown does not change
// the bar's height and the workspace above it. The bar goes as low as its rows at the floor:
// in a main window too low for them at the font given, beside the workspace's smallest
// height, the font steps down too.

#include <QFont>
#include <QObject>
#include <QString>

#include <vector>

class QHBoxLayout;
class QLabel;
class QStatusBar;

namespace qarn::chart {
struct statusbarrecord;
}

namespace qarn::app {

class PanelRows;

class StatusPanels : public QObject {
public:
    static constexpr int panelcount = 10;

    /// Makes the panels in the bar, which is the main window's status bar.
    explicit StatusPanels(QStatusBar& bar);

    /// Panel 1 to 10.
    QLabel* panel(int number) const;
    /// Shows the record: its texts, its shown panels, and its font where it gives one.
    void show(const chart::statusbarrecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void settext(QLabel& panel, const QString& text);
    void blankwidths(bool roomy);
    /// The bar's font and rows: the font given, or smaller until the shown panels fit the bar
    /// whole in one row; where they do not at the readable floor, in two rows.
    void fit();
    /// Fits the font to the room from the size the last fit took, or anew from the size given
    /// where `anew`; false where the panels do not fit even at the readable floor.
    bool fontfit(int room, double wanted, bool anew);
    /// Lays the panels from `second` (0 to panelcount, panelcount for none) in the second row.
    void rowsarrange(std::size_t second);
    /// Where the second row begins: at the second half of the shown panels that hold a text.
    std::size_t secondrowstart() const;
    /// Keeps room for a second row where the bar is narrower than the widest readout needs.
    void secondrowkeep(bool kept);
    /// The largest font, down to the readable floor, whose `rows` rows stand in the height the
    /// main window leaves the bar.
    double tallestfont(int rows) const;
    /// The height the main window leaves the panels' rows.
    int heightroom() const;
    /// The height of a row of panels at the font of `points`.
    int rowheight(double points) const;
    QFont fontat(double points) const;
    void setfontsize(double points);
    void heightkeep(double points);
    /// The bar's width that the shown panels need in the bar's font, each as wide as its text.
    int neededwidth();
    /// Keeps the bar's smallest width to the widest readout, as the readouts' names are now,
    /// within the room the screen leaves.
    void smallestwidthkeep();
    /// The width the screen leaves the main window.
    int screenroom() const;
    /// The bar's width each readout needs (the prices' first, then each composite chart's,
    /// its lines named as the settings have them) with its date and every figure as wide as
    /// its field allows, at the readable floor.
    std::vector<int> readoutwidthsmeasure();

    QStatusBar& bar_;
    PanelRows* holder_;  ///< the panels' rows, the bar's one widget
    std::vector<QHBoxLayout*> rows_;
    std::vector<QLabel*> panels_;
    double givensize_ = 0;  ///< the font size the readouts ask for, in points
    double heldsize_ = 0;   ///< the font size whose height the panels keep
    int fittedroom_ = 0;    ///< the bar's width at the last fit
    double fittedwanted_ = 0;  ///< the font size asked for at the last fit
    std::vector<std::vector<QString>> measurednames_;  ///< the readouts' names last measured
    std::vector<int> readoutwidths_;  ///< the widths they need, by readoutwidthsmeasure
};

}  // namespace qarn::app
