// The windows' side of a run's hold: the window named by the run, whatever the place of its
// widget among its bases, keeps open while the run works, and its buttons that would close it
// are greyed, whatever their caption; a window the run opens keeps its own.

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/notifier.h"
#include "platform/qt_run_guard.h"
#include "platform/run_hold.h"
#include "support/test_application.h"

namespace qarn::platform {
namespace {

struct Progress {
    virtual ~Progress() = default;
    int shown = 0;
};

/// A window whose widget is not its first base: its address is not its widget's.
class ProgressForm : public Progress, public QDialog {
public:
    ProgressForm()
    {
        cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        closingbutton(*cancel);
        end = new QPushButton(QStringLiteral("終了"), this);
        other = new QPushButton(QStringLiteral("検索..."), this);
    }
    QPushButton* cancel;
    QPushButton* end;
    QPushButton* other;
};

TEST(QtRunGuard, TheRunsWindowStaysAndItsClosingButtonsAreGreyedWhateverTheirCaption)
{
    ::qarn::testing::testApplication();
    ScriptedNotifier notify;
    const NotifierScope scope(notify);
    QMainWindow main;
    const QtRunGuard guard(main);
    ProgressForm form;
    form.show();
    QDialog opened(&form);  // a window the run opens: its close and buttons are its own
    auto* openedend = new QPushButton(QStringLiteral("終了"), &opened);
    opened.show();
    ASSERT_NE(static_cast<const void*>(&form), static_cast<const void*>(static_cast<QWidget*>(&form)));
    {
        const RunHold run(&form, "株価分析", &notify);
        EXPECT_FALSE(form.cancel->isEnabled());
        EXPECT_FALSE(form.end->isEnabled());
        EXPECT_TRUE(form.other->isEnabled());
        EXPECT_TRUE(openedend->isEnabled());
        form.close();
        EXPECT_TRUE(form.isVisible()) << "the run's window closed under it";
        opened.close();
        EXPECT_FALSE(opened.isVisible());
    }
    EXPECT_TRUE(form.cancel->isEnabled());
    EXPECT_TRUE(form.end->isEnabled());
    form.close();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace qarn::platform
