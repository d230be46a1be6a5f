// The serial display window as a user meets it: opened from the chart window's
// 管理ファイル → 選択 → 連続表示ファイル, closed each way a user closes it, and opened again.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "app/qt_program_start.h"
#include "chart/serial_form.h"
#include "chart/window/chart_form.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

/// What the user sees of the window once it is open.
struct serialwindowseen {
    int width = 0;
    int height = 0;
    int filebox = 0;  // the file box's width
};

class SerialWindowRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        app::programbehaviourskeep(application);  // as the program's start does
        start("/1302/");
        ASSERT_NE(chart(), nullptr);
    }
    /// Opens the window from its item, looks at it, then closes it by `close`.
    serialwindowseen openandclose(const std::string& name, const std::function<void(chart::serial_Form&)>& close)
    {
        serialwindowseen seen;
        onnextmodal([&](QWidget& window) {
            auto& form = dynamic_cast<chart::serial_Form&>(window);
            settle();
            seen = {form.width(), form.height(), form.Text1()->width()};
            look(name.c_str(), &form);
            close(form);
        });
        chart()->findChild<QAction*>("mnu_meigaraserialfile0")->trigger();
        settle();
        return seen;
    }
};

TEST_F(SerialWindowRoad, OpensAtTheSameSizeAfterEachWayOfClosingIt)
{
    const struct {
        const char* way;
        std::function<void(chart::serial_Form&)> close;
    } ways[] = {
        {"end", [](chart::serial_Form& form) { form.Command2()->click(); }},
        {"escape", [](chart::serial_Form& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        {"close", [](chart::serial_Form& form) { form.close(); }},
    };
    const serialwindowseen first = openandclose("serial_window_first", ways[0].close);
    ASSERT_GT(first.filebox, 0);
    for (const auto& way : ways) {
        const serialwindowseen again = openandclose(std::string("serial_window_after_") + way.way, way.close);
        EXPECT_EQ(again.width, first.width) << "after " << way.way;
        EXPECT_EQ(again.height, first.height) << "after " << way.way;
        EXPECT_EQ(again.filebox, first.filebox) << "after " << way.way;
    }
}

}  // namespace
}  // namespace qarn::testing
