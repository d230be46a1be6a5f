// Every menu item reads whole at a desktop's larger font in a Japanese face: the items of the
// main window's own menus and of the chart window's, merged into its bar, submenus too, each
// read from the texts its menu draws.

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <algorithm>
#include <string>
#include <vector>

#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "chart/window/chart_form.h"
#include "support/desktop_font.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

/// A run of text a widget drew, at its baseline's start.
struct DrawnRun {
    QString text;
    QPointF at;
};

/// A paint engine that keeps the runs of text drawn on it and draws nothing.
class TextRunEngine : public QPaintEngine {
public:
    TextRunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawTextItem(const QPointF& at, const QTextItem& run) override { runs.push_back({run.text(), at}); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnRun> runs;
};

/// A 96-dpi device of the widget's size that reads the texts the widget draws.
class TextRunDevice : public QPaintDevice {
public:
    explicit TextRunDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRunEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
};

/// The label a menu item shows: its text before a shortcut, without its access-key markers.
QString shownlabel(const QAction& item)
{
    const QString text = item.text().section(u'\t', 0, 0).trimmed();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

/// The runs the menu drew in the item's row, left to right, as one text.
QString drawnrow(const QMenu& menu, QAction& item, std::vector<DrawnRun> runs)
{
    const QRect row = menu.actionGeometry(&item);
    std::sort(runs.begin(), runs.end(), [](const DrawnRun& a, const DrawnRun& b) { return a.at.x() < b.at.x(); });
    QString text;
    for (const DrawnRun& run : runs) {
        if (row.contains(run.at.toPoint())) {
            text += run.text;
        }
    }
    return text;
}

/// Fails for each shown item of the menu and of its submenus whose label the menu does not
/// draw whole, naming the menus on its way after `where`.
void expectitemswhole(QMenu& menu, const std::string& where)
{
    menu.popup(QPoint(0, 0));
    MainWindowRoad::settle();
    TextRunDevice device(menu.size());
    menu.render(&device);
    const std::vector<DrawnRun> runs = device.engine.runs;
    menu.hide();
    for (QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator()) {
            continue;
        }
        const std::string name = where + " → " + item->text().toStdString();
        EXPECT_TRUE(drawnrow(menu, *item, runs).startsWith(shownlabel(*item)))
            << name << " reads \"" << drawnrow(menu, *item, runs).toStdString() << "\"";
        if (item->menu() != nullptr) {
            expectitemswhole(*item->menu(), name);
        }
    }
}

void expectbarswhole(QMenuBar& bar, const std::string& where)
{
    for (QAction* title : bar.actions()) {
        if (title->isVisible() && title->menu() != nullptr) {
            expectitemswhole(*title->menu(), where + ": " + title->text().toStdString());
        }
    }
}

struct MenuFont {
    const char* name;
    double points;
};

class MenuTextsRoad : public MainWindowRoad, public ::testing::WithParamInterface<MenuFont> {};

TEST_P(MenuTextsRoad, EveryMenuItemOfTheMainAndChartWindowsReadsWhole)
{
    app::programbehaviourskeep(application);  // as the program's start does
    const DesktopFont font(GetParam().points, japaneseface);
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    expectbarswhole(*window().menuBar(), "the chart window's menus");

    chart()->parentWidget()->hide();
    settle();
    expectbarswhole(*window().menuBar(), "the main window's menus");
}

INSTANTIATE_TEST_SUITE_P(Desktops, MenuTextsRoad,
                         ::testing::Values(MenuFont{"ThirteenPointsJapanese", 13}, MenuFont{"FifteenPointsJapanese", 15}),
                         [](const ::testing::TestParamInfo<MenuFont>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::testing
