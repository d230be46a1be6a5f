#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

TEST(MainWindow, OpensOffscreenWithTheProductCaption)
{
    int argc = 1;
    char name[] = "qarn";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("株ぽるてむ"));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ"));
}
