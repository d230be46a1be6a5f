// The usual wait: a local event loop run until a timer quits it.
#include <QEventLoop>
#include <QTimer>

void timerwait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
