#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("株ぽるてむ"));
    window.resize(1024, 768);
    window.show();
    return application.exec();
}
