// Every window as desktops other than a light one at 96 dpi show it. On a dark palette (the
// application's palette from a dark scheme, set before the program starts, as a desktop's
// theme sets it) every text a window draws reads on what it is drawn on: each label, box,
// button, grid heading and cell, measured in the window's own picture; a caption that shows
// a state in a colour of its own reads with its state on, also under the fill of a focused
// box, and keeps that colour on a light desktop; the ring round a picture that has the
// keyboard shows on every side. At a larger desktop
// font (11 points, and the 9 points of a 120-dpi screen) every window opens within a
// 1366 x 768 screen and goes as small as it leaves it, every control whole, in view or in its
// scroll area.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "app/qt_program_start.h"
#include "realtime/screening/window/hit_signals.h"
#include "store/system_tables.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/chartdialogs/fixscale_form.h"
#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"
#include "common/qt_window_helpers.h"
#include "common/qt_colours.h"
#include "platform/qt_frame_place.h"
#include "settings/settings.h"
#include "support/controls_whole.h"
#include "support/dark_palette.h"
#include "support/desktop_font.h"
#include "support/drawn_runs.h"
#include "support/drawn_face.h"
#include "support/journal_file.h"
#include "support/keyboard_in_view.h"
#include "support/window_road.h"

namespace qarn::testing {
namespace {

/// A text a window draws and the place it stands in, in the window's picture.
struct TextPlace {
    std::string name;
    QRect place;
};

/// The colour a place shows most (what a text there is drawn on) and the colour that stands
/// out from it most (the text's ink, where its strokes are solid).
struct SeenColours {
    QColor face;
    QColor ink;
};

SeenColours seenin(const QImage& picture, const QRect& place)
{
    const std::map<QRgb, int> counts = colourcounts(picture, place);
    const QColor face = mostshown(counts);
    QColor ink(face);
    for (const auto& [colour, count] : counts) {
        if (common::contrast(QColor(colour), face) > common::contrast(ink, face)) {
            ink = QColor(colour);
        }
    }
    return {face, ink};
}

QRect inwindow(const QWidget& widget, const QRect& rect, const QWidget& window)
{
    return QRect(widget.mapTo(&window, rect.topLeft()), rect.size());
}

/// The texts of the view's headings and cells that it shows, each in its place.
void itemviewtexts(const QAbstractItemView& view, const QWidget& window, std::vector<TextPlace>& texts)
{
    const QAbstractItemModel* model = view.model();
    if (const auto* heading = qobject_cast<const QHeaderView*>(&view)) {
        for (int section = 0; section < heading->count(); ++section) {
            const QString text = model->headerData(section, heading->orientation(), Qt::DisplayRole).toString();
            if (heading->isSectionHidden(section) || text.trimmed().isEmpty()) {
                continue;
            }
            const int at = heading->sectionViewportPosition(section);
            const int size = heading->sectionSize(section);
            const QRect cell = heading->orientation() == Qt::Horizontal ? QRect(at, 0, size, heading->height())
                                                                         : QRect(0, at, heading->width(), size);
            texts.push_back({"the heading \"" + text.toStdString() + "\"",
                             inwindow(*heading->viewport(), cell.adjusted(2, 2, -2, -2), window)});
        }
        return;
    }
    const QRect shown = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = view.visualRect(index) & shown;
            if (text.trimmed().isEmpty() || cell.width() < 6 || cell.height() < 6) {
                continue;
            }
            texts.push_back({"the cell \"" + text.toStdString() + "\"",
                             inwindow(*view.viewport(), cell.adjusted(2, 2, -2, -2), window)});
        }
    }
}

QRect grouptitleplace(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = group.alignment();
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
}

/// Every text the window shows a user can read, enabled, in its place in the window.
std::vector<TextPlace> textsof(QWidget& window)
{
    std::vector<TextPlace> texts;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->visibleRegion().isEmpty()) {
            continue;
        }
        const std::string name = controllabel(*widget);
        // Only what the widget shows of itself: a scroll area or the window may hide a part.
        const QRect shown = inwindow(*widget, widget->visibleRegion().boundingRect(), window);
        const std::size_t before = texts.size();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().trimmed().isEmpty()) {
                texts.push_back({name, inwindow(*label, label->contentsRect(), window)});
            }
        } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
            texts.push_back({name + " \"" + box->text().toStdString() + "\"",
                             inwindow(*box, box->rect().adjusted(4, 4, -4, -4), window)});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (!button->text().trimmed().isEmpty() && qobject_cast<const QToolButton*>(button) == nullptr) {
                texts.push_back({name, inwindow(*button, buttontextroom(*button).adjusted(2, 2, -2, -2), window)});
            }
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            if (!combo->currentText().trimmed().isEmpty()) {
                texts.push_back({name + " \"" + combo->currentText().toStdString() + "\"",
                                 inwindow(*combo, combo->rect().adjusted(4, 4, -combo->height(), -4), window)});
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            if (!group->title().isEmpty()) {
                texts.push_back({"the frame \"" + group->title().toStdString() + "\"",
                                 inwindow(*group, grouptitleplace(*group), window)});
            }
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabEnabled(tab) && !tabs->tabText(tab).trimmed().isEmpty()) {
                    texts.push_back({"the tab \"" + tabs->tabText(tab).toStdString() + "\"",
                                     inwindow(*tabs, tabs->tabRect(tab).adjusted(4, 4, -4, -4), window)});
                }
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            itemviewtexts(*view, window, texts);
        }
        for (std::size_t k = before; k < texts.size(); ++k) {
            texts[k].place &= shown;
        }
    }
    return texts;
}

/// The window's picture with a figure in every empty box, as a box shows what is typed in it;
/// the boxes are given back their own texts, none of their handlers told.
QImage picturewithfigures(QWidget& window)
{
    std::vector<QLineEdit*> filled;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->isVisible() && box->text().isEmpty()) {
            const QSignalBlocker quiet(box);
            box->setText(QStringLiteral("8,888"));
            filled.push_back(box);
        }
    }
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLineEdit* box : filled) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    return picture;
}

/// Each text of the window reads on what it is drawn on.
void expecttextsread(QWidget& window, const char* picturename)
{
    const QImage picture = picturewithfigures(window);
    lookat(picturename, window);
    for (const TextPlace& text : textsof(window)) {
        if (text.place.width() < 3 || text.place.height() < 3) {
            continue;
        }
        const SeenColours seen = seenin(picture, text.place);
        if (seen.ink == seen.face) {
            continue;  // nothing drawn where the text stands: a blank one
        }
        EXPECT_GE(common::contrast(seen.ink, seen.face), common::readablecontrast)
            << text.name << " at " << rectext(text.place) << ": " << seen.ink.name().toStdString() << " on "
            << seen.face.name().toStdString();
    }
}

/// The colours drawn where the control's caption stands, in its window's picture.
SeenColours captionseen(QWidget& control)
{
    QWidget& window = *control.window();
    QRect room = control.rect();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        room = label->contentsRect();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        room = buttontextroom(*button).adjusted(2, 2, -2, -2);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        room = grouptitleplace(*group);
    }
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return seenin(picture, inwindow(control, room, window));
}

/// Brings the page of every tab set that holds the control to the front.
void pageshow(QWidget& control)
{
    for (QTabWidget* tabs : control.window()->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(&control)) {
                tabs->setCurrentIndex(page);
            }
        }
    }
}

class DesktopLookRoad : public WindowRoad {
protected:
    /// Opens each window of the tables, with a trade in the journal for the trade window's
    /// figures, and checks it by its name before it closes.
    void eachwindow(const std::function<void(QWidget&, const std::string& name)>& check)
    {
        tradejournalwrite(settings::meisai_file, 3000000, {{1, 2, store.date(200), 2, 1000, 1000, 1}});
        const auto checked = [&](const char* name) {
            return [&check, name](QWidget& shown) {
                settle();
                check(shown, name);
                frameof(shown).close();
            };
        };
        for (const WindowRow& row : windowrows) {
            SCOPED_TRACE(row.name);
            visit(row, checked(row.name));
            closesettle();
        }
        for (const InnerWindow& inner : innerwindows()) {
            SCOPED_TRACE(inner.name);
            visit(inner, checked(inner.name));
            closesettle();
        }
    }
};

TEST_F(DesktopLookRoad, OnADarkPaletteEveryTextReadsOnWhatItIsDrawnOn)
{
    const DarkDesktop dark;
    begin();
    eachwindow([&](QWidget& shown, const std::string& name) { expecttextsread(shown, ("dark_" + name).c_str()); });
    expecttextsread(window(), "dark_MainWindow");
    // The desktop's text stands in where it must; the settings hold what they held.
    EXPECT_EQ(settings::mnufixbase_color, -2147483633);
    EXPECT_EQ(settings::mnufixchar_color, 0);
    EXPECT_EQ(settings::chartfixbase_color, -2147483633);
    EXPECT_EQ(settings::chartfixchar_color, 0);
}

/// The runs drawn in the area (all of them without one) read the text, each within what the
/// drawing shows of it.
bool drawnwhole(const std::vector<DrawnRun>& runs, const QString& text, const std::optional<QRectF>& area = std::nullopt)
{
    return drawntext(runs, area) == text &&
           std::all_of(runs.begin(), runs.end(), [&](const DrawnRun& run) { return !runwithin(run, area) || run.whole(); });
}

/// What the drawing reads of the area, and where it cuts its runs: a run's span against the
/// span shown.
std::string drawnread(const std::vector<DrawnRun>& runs, const std::optional<QRectF>& area = std::nullopt)
{
    std::string read = "reads \"" + drawntext(runs, area).toStdString() + "\"";
    for (const DrawnRun& run : runs) {
        if (runwithin(run, area) && !run.whole()) {
            read += " (\"" + run.text.toStdString() + "\" spans " + std::to_string(run.place.left()) + ".." +
                    std::to_string(run.place.right()) + " where " + std::to_string(run.shown.left()) + ".." +
                    std::to_string(run.shown.right()) + " shows)";
        }
    }
    return read;
}

/// The room a text of the view needs in its cell: its advance in the font it is drawn in,
/// and the margin the view keeps on either side of it.
int cellneeds(const QAbstractItemView& view, const QModelIndex& index)
{
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString().trimmed()) + 2 * margin;
}

/// Every heading of the row that the grid shows reads whole as it is drawn: the runs drawn in its
/// section read its text, each within what the heading shows of it, where the grid does not
/// scroll sideways to the rest (where it does, each heading it shows whole).
void expectheadingswhole(QHeaderView& heading, const QAbstractItemView& view, bool scrolls)
{
    const std::vector<DrawnRun> runs = drawnruns(heading);
    const QPoint viewport = heading.viewport()->pos();
    for (int section = 0; section < heading.count(); ++section) {
        const QString text = heading.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        const QRect cell(viewport.x() + heading.sectionViewportPosition(section), 0, heading.sectionSize(section),
                         heading.height());
        const QRect shown = heading.viewport()->geometry();
        if (heading.isSectionHidden(section) || text.isEmpty() || !shown.intersects(cell) ||
            (scrolls && !shown.contains(cell))) {
            continue;
        }
        EXPECT_TRUE(drawnwhole(runs, text, QRectF(cell)))
            << controllabel(view) << ": the heading \"" << text.toStdString() << "\" " << drawnread(runs, QRectF(cell));
    }
}

/// Every heading and cell text of the window's grids stands whole in what its grid shows of
/// its cell: the cell as wide as its text needs, and not cut by the grid's edge where the grid
/// does not scroll sideways to the rest.
void expectgridtextswhole(QWidget& window)
{
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || qobject_cast<QHeaderView*>(view) != nullptr) {
            continue;
        }
        const QAbstractItemModel& model = *view->model();
        const QRect shown = view->viewport()->rect();
        // Past its edge only where a user can scroll to the rest.
        const bool scrolls = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && view->horizontalScrollBar()->maximum() > 0;
        if (auto* table = qobject_cast<QTableView*>(view); table != nullptr && table->horizontalHeader()->isVisible()) {
            expectheadingswhole(*table->horizontalHeader(), *view, scrolls);
        }
        for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
            for (int column = 0; column < model.columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model.index(row, column, view->rootIndex());
                const QRect cell = view->visualRect(index);
                const QString text = index.data(Qt::DisplayRole).toString().trimmed();
                if (text.isEmpty() || cell.isEmpty() || cell.bottom() < 0 || cell.top() > shown.bottom()) {
                    continue;
                }
                const QRect seen = scrolls ? cell : cell & QRect(0, cell.y(), shown.width(), cell.height());
                EXPECT_LE(cellneeds(*view, index), seen.width())
                    << controllabel(*view) << ": the cell \"" << text.toStdString() << "\" at row " << row
                    << ", column " << column << " is cut";
            }
        }
    }
}

/// The longest text a box made for a code, a figure, a date, a time or a short list of them
/// holds: the sound-stop box's "1,2,3,4,5,6,7,8,9,10". A longer one (a path, an address, a
/// formula) scrolls in its box, as in any desktop's.
constexpr qsizetype shorttext = 20;

/// Every shown box of the window that holds a text no longer than `longest` reads it whole, as
/// it draws it.
void expectboxeswhole(QWidget& window, qsizetype longest = shorttext)
{
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        const QString text = box->displayText();
        if (!box->isVisible() || text.isEmpty() || text.size() > longest) {
            continue;
        }
        const std::vector<DrawnRun> runs = drawnruns(*box);
        EXPECT_TRUE(drawnwhole(runs, text)) << controllabel(*box) << " \"" << text.toStdString() << "\" " << drawnread(runs);
    }
}

/// Checks the window on each page of its tabs (given their number from 1 and their caption),
/// or as it opens (page 0) where it has none.
void eachpage(QWidget& window, const std::function<void(int page, const std::string& caption)>& check)
{
    const QList<QTabWidget*> tabs = window.findChildren<QTabWidget*>();
    if (tabs.isEmpty()) {
        check(0, {});
        return;
    }
    QTabWidget& pages = *tabs.front();
    const int opened = pages.currentIndex();
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        WindowRoad::settle();
        check(page + 1, pages.tabText(page).toStdString());
    }
    pages.setCurrentIndex(opened);
}

/// A desktop's font: its size, in points, and its face (a Japanese desktop's, or the
/// application's own); and the screen it is tried on.
struct DesktopFontRow {
    const char* name;
    double points;
    bool japanese;
    QSize screen;
};

class LargerFontRoad : public DesktopLookRoad, public ::testing::WithParamInterface<DesktopFontRow> {};

TEST_P(LargerFontRoad, EveryWindowStandsWholeWithinASmallScreen)
{
    const DesktopFont font(GetParam().points, GetParam().japanese ? japaneseface : QString());
    begin();
    const QRect small(QPoint(0, 0), GetParam().screen);
    constexpr int titlebar = 19;
    window().setGeometry(0, 0, small.width(), small.height() - titlebar);
    settle();
    eachwindow([&](QWidget& shown, const std::string& name) {
        QWidget& frame = frameof(shown);
        const std::string picture = "font" + std::to_string(static_cast<int>(GetParam().points * 4)) + "_" + name;
        if (&frame == &shown) {
            // A window that fits itself to its screen's room may take all of it where that
            // screen is taller than the small one.
            const QSize ownroom = common::windowroom(frame).size();
            const bool fitsown = frame.width() <= ownroom.width() && frame.height() <= ownroom.height();
            EXPECT_TRUE((frame.width() <= small.width() && frame.height() <= small.height()) || fitsown)
                << "opens at " << rectext(frame.geometry()) << ", larger than the small screen";
            // On the small screen it goes as large as that leaves it, or stays smaller.
            const QSize fitted = frame.size().boundedTo(common::roomwithin(frame, small).size());
            frame.resize(fitted);
            settle();
            EXPECT_LE(frame.width(), fitted.width()) << "keeps a width past the small screen's";
            EXPECT_LE(frame.height(), fitted.height()) << "keeps a height past the small screen's";
        }
        eachpage(shown, [&](int page, const std::string& caption) {
            SCOPED_TRACE(caption);
            const std::string pagepicture = page == 0 ? picture : picture + "_page" + std::to_string(page);
            lookat(pagepicture.c_str(), &frame == &shown ? shown : static_cast<QWidget&>(window()));
            expectcontrolswhole(shown, name == "ChartWindow" ? chartcaptionsstacked : StackedPairs{});
            expectgridtextswhole(shown);
            expectboxeswhole(shown);
        });
    });
}

// 11 points, a desktop's usual size, and 9 points at 120 dots an inch, as 11.25 points at 96, on
// a small screen; and the larger sizes a desktop offers, in a Japanese desktop's face, on a
// screen that holds the windows they make larger.
INSTANTIATE_TEST_SUITE_P(Desktops, LargerFontRoad,
                         ::testing::Values(DesktopFontRow{"ElevenPoints", 11, false, {1366, 768}},
                                           DesktopFontRow{"At120Dpi", 11.25, false, {1366, 768}},
                                           DesktopFontRow{"ThirteenPointsJapanese", 13, true, {1920, 1080}},
                                           DesktopFontRow{"FifteenPointsJapanese", 15, true, {1920, 1080}},
                                           DesktopFontRow{"SeventeenPointsJapanese", 17, true, {1920, 1080}}),
                         [](const ::testing::TestParamInfo<DesktopFontRow>& info) { return std::string(info.param.name); });

class DrawnValuesRoad : public DesktopLookRoad, public ::testing::WithParamInterface<DesktopFontRow> {
protected:
    /// The box holds the value and draws it whole.
    static void expectboxreads(QWidget& window, const char* name, const QString& value)
    {
        auto* box = window.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        pageshow(*box);
        settle();
        ASSERT_EQ(box->text(), value) << name;
        const std::vector<DrawnRun> runs = drawnruns(*box);
        EXPECT_TRUE(drawnwhole(runs, value)) << name << " \"" << value.toStdString() << "\" " << drawnread(runs);
    }

    /// The box draws whole the widest value a user may type in it (given it, none of its
    /// handlers told, and its own text given back).
    static void expectwidestreads(QWidget& window, const char* name, const QString& widest)
    {
        auto* box = window.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        const QSignalBlocker quiet(box);
        const QString own = box->text();
        box->setText(widest);
        expectboxreads(window, name, widest);
        box->setText(own);
    }
};

// The values a user reads in リアル株価スクリーニング, リアル株価ランキング, 売買シミュレーション
// and 取引明細 stand whole as each window draws them, at the desktop's own font (at the dpi the
// run gives the screen) and at 11, 15 and 17 points: the second stock's codes, the limit price
// and every box of the screening window on each of its pages; the ranking's headings, its last
// 価格変動率 too; the simulation's period, and its second stock and money at their widest;
// the trade's date.
TEST_P(DrawnValuesRoad, TheScreeningRankingSimulationAndTradeValuesReadWholeAsDrawn)
{
    std::optional<DesktopFont> font;
    if (GetParam().points > 0) {
        font.emplace(GetParam().points, GetParam().japanese ? japaneseface : QString());
    }
    begin();
    tradejournalwrite(settings::meisai_file, 3000000, {{1, 2, store.date(200), 2, 1000, 1000, 1}});
    EXPECT_TRUE(visit(windowrow("RealtimeScreening"), [&](QWidget& screening) {
        settle();
        expectboxreads(screening, "analysismeigara_Text", QStringLiteral("1001,1001"));
        expectboxreads(screening, "AnalysisLimitPriceText", QStringLiteral("9999999"));
        eachpage(screening, [&](int, const std::string& caption) {
            SCOPED_TRACE(caption);
            expectboxeswhole(screening, std::numeric_limits<qsizetype>::max());
        });
        screening.close();
    }));
    closesettle();
    EXPECT_TRUE(visit(windowrow("RealtimeRanking"), [&](QWidget& ranking) {
        settle();
        auto* grid = ranking.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
        pageshow(*grid);
        settle();
        ASSERT_EQ(grid->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("価格変動率"));
        expectheadingswhole(*grid->horizontalHeader(), *grid, false);
        ranking.close();
    }));
    closesettle();
    EXPECT_TRUE(visit(windowrow("Simulation"), [&](QWidget& simulation) {
        settle();
        expectboxreads(simulation, "simdate_Text", QStringLiteral("1900/01/01"));
        expectboxreads(simulation, "simdate_Text(1)", QStringLiteral("2100/01/01"));
        // The second stock's code and a sum of money of 32 bits.
        expectwidestreads(simulation, "meigaracode2_Text", QStringLiteral("9999"));
        expectwidestreads(simulation, "Money_Text", QStringLiteral("2147483647"));
        frameof(simulation).close();
    }));
    closesettle();
    EXPECT_TRUE(visit(windowrow("Trades"), [&](QWidget& trades) {
        settle();
        auto* date = trades.findChild<QLineEdit*>(QStringLiteral("kaitxt(0)"));
        ASSERT_NE(date, nullptr);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(date->text()).hasMatch()) << date->text().toStdString();
        expectboxreads(trades, "kaitxt(0)", date->text());
        frameof(trades).close();
    }));
    closesettle();
}

// The desktop's own font (CTest runs it again on a 1366 x 768 screen at 120, 144 and 168 dpi),
// 11 points in the application's face, and 15 and 17 in a Japanese desktop's.
INSTANTIATE_TEST_SUITE_P(Desktops, DrawnValuesRoad,
                         ::testing::Values(DesktopFontRow{"DesktopsOwnFont", 0, false, {1366, 768}},
                                           DesktopFontRow{"ElevenPoints", 11, false, {1366, 768}},
                                           DesktopFontRow{"FifteenPointsJapanese", 15, true, {1920, 1080}},
                                           DesktopFontRow{"SeventeenPointsJapanese", 17, true, {1920, 1080}}),
                         [](const ::testing::TestParamInfo<DesktopFontRow>& info) { return std::string(info.param.name); });

// Every window and dialog of its own opens within the room of the screen it is on, at that
// screen's size, scale and dpi, with the program's rules for a window's room and title in
// force: over the window it came from, as Qt or the window manager places it, its frame within
// the screen's available area, and its smallest size too; every
// control whole, in view or in the area its content scrolls in, and every text fitting, a grid's
// and a fixed box's too. Where its content scrolls, each control Tab and Shift+Tab reach stands
// whole in view with its label, and its row of buttons stays in view below what scrolls; the
// note of 銘柄ノート gives room so that the window does not scroll at all. CTest runs this on
// screens of 800 x 600, 1024 x 600, 1366 x 768 at 144 dpi and 1280 x 800 at scale 1.5, and at a
// 13-point desktop font in a Japanese face on 1366 x 768; on Qt's own offscreen screen of the
// other runs it skips itself.
class WindowRoomRoad : public DesktopLookRoad {
protected:
    void SetUp() override
    {
        if (QGuiApplication::primaryScreen()->geometry().size() == QSize(800, 800)) {
            GTEST_SKIP() << "Qt's own offscreen screen: CTest runs this on the screens named";
        }
        DesktopLookRoad::SetUp();
        app::programbehaviourskeep(application);  // as the program's start does
    }

    /// Every page of a window whose pages are chosen by rows of tab buttons (the maintenance
    /// windows'), whole in the room the first page opened in.
    static void eachpagewhole(QWidget& shown)
    {
        const QList<QPushButton*> tabs = shown.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^SSTab1_tab")));
        for (QPushButton* tab : tabs) {
            SCOPED_TRACE(tab->text().toStdString());
            tab->click();
            settle();
            expectcontrolswhole(shown);
        }
        if (!tabs.isEmpty()) {
            tabs.front()->click();
        }
    }

    /// The window opens where Qt or the window manager places it, as far as its room allows: a
    /// dialog centred over the window it came from (within the few tens of pixels Qt's guess of
    /// the frames gives), else moved into its room; a window given no place keeps none of the
    /// program's own (the offscreen screen leaves it at its corner, a window manager places it).
    void expectopensover(const QWidget& shown)
    {
        EXPECT_TRUE(shown.screen()->availableGeometry().contains(shown.frameGeometry()))
            << "opens at " << rectext(shown.frameGeometry());
        if (qobject_cast<const QDialog*>(&shown) == nullptr) {
            EXPECT_FALSE(shown.testAttribute(Qt::WA_Moved)) << "given a place at " << rectext(shown.geometry());
            return;
        }
        const QWidget& from = shown.parentWidget() != nullptr ? *shown.parentWidget()->window() : window();
        const QRect room = common::windowroom(shown);
        QRect centred(QPoint(), shown.size());
        centred.moveCenter(from.geometry().center());
        const auto within = [](int place, int length, int first, int room) {
            return std::max(first, std::min(place, first + room - length));
        };
        centred.moveTo(within(centred.x(), centred.width(), room.x(), room.width()),
                       within(centred.y(), centred.height(), room.y(), room.height()));
        constexpr int qtsguess = 40;
        EXPECT_LE((shown.geometry().topLeft() - centred.topLeft()).manhattanLength(), qtsguess)
            << "opens at " << rectext(shown.geometry()) << ", centred over " << rectext(from.geometry()) << " at "
            << rectext(centred);
    }

    /// On every page, Tab and Shift+Tab walked round the window: the control that has the
    /// keyboard whole in view at every stop, its label beside it.
    static void everystopinview(QWidget& shown)
    {
        eachpage(shown, [&](int, const std::string& caption) {
            SCOPED_TRACE(caption);
            for (const bool forward : {true, false}) {
                SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
                tabwalk(shown, forward, [](QWidget& control) { expectkeyboardinview(control); });
            }
        });
    }

    /// The windows whose buttons stand among their controls (placed by hand, or in the real-time
    /// ranking's header beside its boxes): where their content scrolls, the buttons scroll too.
    inline static const std::set<std::string, std::less<>> buttonsamongcontrols = {
        "Accounts",         "CompareFileMake",      "CompareFileRevision", "CompareGroups",
        "PersonalFileMake", "PersonalFileRevision", "RankingStocks",       "RealtimeRanking",
        "SelectedStocks",   "SerialFileMake",       "SerialFileRevision",  "SerialGroups"};

    void eachwindowwithinroom(const std::string& look, bool largerfont = false)
    {
        begin();
        window().showMaximized();
        settle();
        eachwindow([&](QWidget& shown, const std::string& name) {
            // A child of the workspace stands in the room the main window's workspace gives it:
            // maximised, it fills the workspace, larger only where its own smallest size is
            // (when the workspace scrolls to it); a frame left larger cuts the chart's side list.
            if (&frameof(shown) != &shown) {
                if (const auto* frame = qobject_cast<const QMdiSubWindow*>(&frameof(shown)); frame && frame->isMaximized()) {
                    const QSize workspace = frame->mdiArea()->viewport()->size();
                    EXPECT_EQ(frame->size(), workspace.expandedTo(frame->minimumSize()))
                        << "maximised at " << rectext(frame->geometry()) << " in a workspace of " << workspace.width() << "x"
                        << workspace.height();
                }
                return;
            }
            const QRect available = shown.screen()->availableGeometry();
            const QRect framed = shown.frameGeometry();
            expectopensover(shown);
            const QSize smallest = shown.minimumSize() + framed.size() - shown.size();
            EXPECT_TRUE(smallest.width() <= available.width() && smallest.height() <= available.height())
                << "its smallest size " << smallest.width() << "x" << smallest.height() << " is past the room";
            lookat((look + "_" + name).c_str(), shown);
            expectcontrolswhole(shown);
            expectgridtextswhole(shown);
            expectboxeswhole(shown);
            eachpagewhole(shown);
            if (scrollsitscontent(shown)) {
                everystopinview(shown);
            }
            // At the desktop's own font, on a screen 800 wide or more, every window lays its
            // content out as narrow as its room, buttons in view without scrolling sideways;
            // only a larger font or a narrower screen may need more.
            const auto* scroll = shown.findChild<QScrollArea*>(QStringLiteral("qarnRoomScroll"), Qt::FindDirectChildrenOnly);
            EXPECT_TRUE(largerfont || available.width() < 800 || scroll == nullptr || !scroll->horizontalScrollBar()->isVisible())
                << "its content scrolls sideways";
            // 銘柄ノート's note gives the room its buttons need below it.
            EXPECT_TRUE(name != "Note" || scroll == nullptr) << "scrolls where its note could give room";
            // What scrolls stands above a row of buttons that stays in view: in the windows that
            // scroll by themselves, and in every other whose buttons its layout sets apart.
            const bool buttonsapart =
                name == "Trades" || name == "Quotes" || (scroll != nullptr && !buttonsamongcontrols.contains(name));
            if (buttonsapart) {
                for (const QAbstractButton* button : shown.findChildren<QAbstractButton*>()) {
                    if (button->isVisible() && button->text() == QStringLiteral("終了")) {
                        EXPECT_EQ(&scopeof(*button, shown), &shown) << "終了 scrolls with the content";
                    }
                }
            }
        });
    }
};

TEST_F(WindowRoomRoad, EveryWindowOpensWithinItsScreensRoom)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    eachwindowwithinroom("room" + std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
}

// Over a main window restored and moved to the screen's bottom right corner, every window opens
// over it as far as its room allows.
TEST_F(WindowRoomRoad, EveryWindowOpensOverAMainWindowRestoredAndMoved)
{
    begin();
    const QRect available = window().screen()->availableGeometry();
    const QSize size = available.size() * 2 / 3;
    platform::frameplace(window(), QRect(available.bottomRight() - QPoint(size.width(), size.height()), size), available);
    settle();
    ASSERT_FALSE(window().isMaximized());
    eachwindow([&](QWidget& shown, const std::string&) {
        if (&frameof(shown) == &shown) {
            expectopensover(shown);
        }
    });
}

TEST_F(WindowRoomRoad, EveryWindowOpensWithinItsScreensRoomAtALargerDesktopFont)
{
    const DesktopFont font(13, japaneseface);
    eachwindowwithinroom("room13pt", true);
}

// The quote board on the screen the program starts on, at that screen's dpi (its own run is
// a 1366 x 768 screen at 120 dpi): its frame within the screen's room, 実行, 終了 and ヘルプ
// on the screen, every control whole, in view or in the area its pages scroll in.
TEST_F(DesktopLookRoad, TheQuoteBoardStandsWithinItsScreenItsButtonsInView)
{
    begin();
    const bool shown = visit(windowrow("Quotes"), [&](QWidget& board) {
        settle();
        const QRect room = board.screen()->availableGeometry();
        EXPECT_TRUE(room.contains(board.frameGeometry()))
            << "opens at " << rectext(board.frameGeometry()) << " on a screen whose room is " << rectext(room);
        for (const char* name : {"run_cmd", "end_cmd", "help_cmd"}) {
            const auto* button = board.findChild<QWidget*>(name);
            ASSERT_NE(button, nullptr) << name;
            const QRect onscreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(room.contains(onscreen)) << controllabel(*button) << " at " << rectext(onscreen);
        }
        expectcontrolswhole(board);
        board.close();
    });
    EXPECT_TRUE(shown);
    closesettle();
}


/// A desktop's palette: a dark one, or the light one the tests start on.
struct Desktop {
    const char* name;
    QPalette (*palette)();
};

class StateColourRoad : public DesktopLookRoad, public ::testing::WithParamInterface<Desktop> {
protected:
    bool dark() const { return GetParam().palette != nullptr; }

    /// A caption in a state's colour with its state on: on a dark desktop it reads on what it
    /// is drawn on; on a light one it shows the colour itself.
    void expectstatecaption(QWidget& control, const QColor& colour, const char* state)
    {
        const SeenColours seen = captionseen(control);
        const std::string seentext = seen.ink.name().toStdString() + " on " + seen.face.name().toStdString();
        if (dark()) {
            EXPECT_GE(common::contrast(seen.ink, seen.face), common::readablecontrast)
                << controllabel(control) << " " << state << ": " << seentext;
        } else {
            EXPECT_EQ(seen.ink.name(), colour.name()) << controllabel(control) << " " << state << ": " << seentext;
        }
    }

    /// The same caption while its box has the keyboard, under the fill the style lays over it;
    /// `elsewhere` takes the keyboard first, so that the caption is seen without it too.
    void expectstatecheckbox(QAbstractButton& box, QWidget& elsewhere, const QColor& colour)
    {
        elsewhere.setFocus(Qt::TabFocusReason);
        settle();
        expectstatecaption(box, colour, "without the keyboard");
        box.setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(box.hasFocus());
        if (dark()) {
            expectstatecaption(box, colour, "with the keyboard");
        }
    }

    /// Gives the control the keyboard as Tab does, then holds that the ring round it shows on
    /// each side: every pixel of it against the colour the side shows most where the ring
    /// lies and just inside it (a bar of the picture crossing the edge aside).
    void expectringshows(QWidget& control, const char* what)
    {
        const auto picture = [&control] { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        control.clearFocus();
        settle();
        const QImage before = picture();
        control.setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(control.hasFocus()) << what;
        const QImage after = picture();
        lookat((std::string("ring_") + GetParam().name + "_" + what).c_str(), control);
        const int w = after.width();
        const int h = after.height();
        // A side as the point at a distance along it and a depth into the control.
        const std::pair<const char*, std::function<QPoint(int, int)>> sides[] = {
            {"top", [](int along, int depth) { return QPoint(along, depth); }},
            {"bottom", [h](int along, int depth) { return QPoint(along, h - 1 - depth); }},
            {"left", [](int along, int depth) { return QPoint(depth, along); }},
            {"right", [w](int along, int depth) { return QPoint(w - 1 - depth, along); }}};
        for (const auto& [side, at] : sides) {
            const int length = side[0] == 'l' || side[0] == 'r' ? h : w;
            const auto most = [&](const QImage& seen, int depth) {
                std::map<QRgb, int> counts;
                for (int along = 4; along < length - 4; ++along) {
                    ++counts[seen.pixel(at(along, depth))];
                }
                return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                           return a.second < b.second;
                                       })->first);
            };
            const QColor behind[] = {most(before, 0), most(before, 1), most(after, 2)};
            double least = 21;
            std::string where;
            for (int along = 4; along < length - 4; ++along) {
                for (int depth = 0; depth < 2; ++depth) {
                    const QColor ring = after.pixelColor(at(along, depth));
                    for (const QColor& colour : behind) {
                        if (const double seen = common::contrast(ring, colour); seen < least) {
                            least = seen;
                            where = ring.name().toStdString() + " on " + colour.name().toStdString() + " at " +
                                    std::to_string(along);
                        }
                    }
                }
            }
            EXPECT_GE(least, 3.0) << what << ", the ring's " << side << ": " << where;
        }
        if (!dark()) {
            // There the desktop's colour for what is chosen shows on the picture.
            EXPECT_EQ(after.pixelColor(w / 2, 0).name().toStdString(),
                      control.palette().color(QPalette::Highlight).name().toStdString())
                << what;
        }
    }

    std::optional<DarkDesktop> desktop;
};

TEST_P(StateColourRoad, AStatesCaptionReadsOnADarkDesktopAndKeepsItsColourOnALightOne)
{
    if (dark()) {
        desktop.emplace(GetParam().palette());
    }
    begin();
    const QColor blue(0, 0, 255);
    const QColor red(255, 0, 0);
    // The quote board's tick output and its redisplay only on a change, each asked for by a
    // right click with Shift and Ctrl on its caption.
    EXPECT_TRUE(visit(windowrow("Quotes"), [&](QWidget& board) {
        settle();
        auto* tick = board.findChild<QLabel*>("Label1");
        auto* reshow = board.findChild<QLabel*>("RSS_Label(3)");
        ASSERT_TRUE(tick != nullptr && reshow != nullptr);
        pageshow(*tick);
        for (QLabel* caption : {tick, reshow}) {
            notifier.queueAnswer(platform::Answer::Yes);
            QTest::mouseClick(caption, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        }
        settle();
        ASSERT_EQ(tick->text(), QStringLiteral("リアル株価取得＆値動き出力銘柄ファイル"));
        ASSERT_EQ(reshow->text(), QStringLiteral("株価が変更になった場合のみ再表示："));
        lookat((std::string("state_") + GetParam().name + "_Quotes").c_str(), board);
        expectstatecaption(*tick, blue, "on");
        expectstatecaption(*reshow, blue, "on");
        board.close();
    }));
    closesettle();
    // 株価目盛り設定's fixed scale with the minute chart fixed at the present price.
    EXPECT_TRUE(visit(windowrow("PriceScale"), [&](QWidget& modal) {
        auto& form = dynamic_cast<analysis::fixscale_Form&>(modal);
        QTest::mouseClick(form.fixkabukascale_Option[1], Qt::LeftButton);
        QCheckBox* minute = form.fix_chart_Check[4];
        notifier.queueInput("12");
        QTest::mouseClick(minute, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_EQ(minute->text(), QStringLiteral("分足チャート（現在株価で固定）"));
        expectstatecheckbox(*minute, *form.fixkabuka_Text[0], blue);
    }));
    closesettle();
    // The screening's every sound stopped: its sixth click on スクリーニング結果音抑止; and its
    // analysis through the evening for the Dow futures, answered はい.
    EXPECT_TRUE(visit(windowrow("RealtimeScreening"), [&](QWidget& screening) {
        settle();
        auto* evening = screening.findChild<QGroupBox*>("analysis_Frame");
        ASSERT_NE(evening, nullptr);
        pageshow(*evening);
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(evening, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 4));
        EXPECT_EQ(evening->title(), QStringLiteral("スクリーニング情報（ダウ先物分析のために15:15～16:30の間も株価分析）"));
        expectstatecaption(*evening, red, "on");
        auto* stop = screening.findChild<QCheckBox*>("WaveAudioStop_Check");
        ASSERT_NE(stop, nullptr);
        pageshow(*stop);
        for (int click = 0; click < 6; ++click) {
            QTest::mouseClick(stop, Qt::LeftButton);
        }
        ASSERT_TRUE(realtime::hitsignals.allsoundstop);
        // As the clicks leave it: the keyboard on it, and the pointer.
        stop->setFocus(Qt::MouseFocusReason);
        QTest::mouseMove(stop);
        settle();
        ASSERT_TRUE(stop->hasFocus());
        if (dark()) {
            expectstatecaption(*stop, red, "with the pointer on it");
        }
        lookat((std::string("state_") + GetParam().name + "_RealtimeScreening").c_str(), screening);
        expectstatecheckbox(*stop, *screening.findChild<QLineEdit*>("WaveAudioStop_Number"), red);
        screening.close();
    }));
    closesettle();
    // The realtime ranking's chart redisplay stopped, answered いいえ.
    EXPECT_TRUE(visit(windowrow("RealtimeRanking"), [&](QWidget& ranking) {
        settle();
        auto* frame = ranking.findChild<QGroupBox*>("Frame3");
        ASSERT_NE(frame, nullptr);
        pageshow(*frame);
        notifier.queueAnswer(platform::Answer::No);
        QTest::mouseClick(frame, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(20, 4));
        EXPECT_EQ(frame->title(), QStringLiteral("リアル株価ランキング分析間隔（チャート再表示抑止）"));
        expectstatecaption(*frame, blue, "on");
        ranking.close();
    }));
    closesettle();
}

TEST_P(StateColourRoad, TheRingRoundAPictureThatHasTheKeyboardShowsOnEverySide)
{
    if (dark()) {
        desktop.emplace(GetParam().palette());
    }
    begin();
    // The main window's own picture, a fixed navy from top to bottom.
    auto* logo = window().findChild<QWidget*>("logo_Form");
    ASSERT_NE(logo, nullptr);
    expectringshows(*logo, "logo");
    for (const char* graphrow : {"RiseAndFallBySection", "VolumeByIndustry"}) {
        EXPECT_TRUE(visit(windowrow(graphrow), [&](QWidget& graph) {
            settle();
            auto* picture = graph.findChild<QWidget*>("Picture1");
            ASSERT_NE(picture, nullptr);
            expectringshows(*picture, graphrow);
            frameof(graph).close();
        }));
        closesettle();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, StateColourRoad,
                         ::testing::Values(Desktop{"AdwaitaDark", adwaitadarkpalette},
                                           Desktop{"Qt6ctDark", qt6ctdarkpalette},
                                           Desktop{"WhiteOnBlack", whiteonblackpalette}, Desktop{"Light", nullptr}),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

// The side list's title shows the fixed pair it is given, its face and its text both as set,
// where the desktop's own text would read on that face too.
TEST_F(DesktopLookRoad, TheSideListTitleShowsItsFixedPairAsSet)
{
    const DarkDesktop dark;
    begin();
    settings::chartfixbase_color = 0x400000;  // navy, #000040
    settings::chartfixchar_color = 0x00FFFF;  // yellow
    chart()->Form_Resize();
    settle();
    auto* title = chart()->findChild<QLabel*>("Label0");
    ASSERT_TRUE(title != nullptr && title->isVisible());
    const SeenColours seen = captionseen(*title);
    EXPECT_EQ(seen.face.name(), QStringLiteral("#000040"));
    EXPECT_EQ(seen.ink.name(), QStringLiteral("#ffff00"));
}

}  // namespace
}  // namespace qarn::testing
