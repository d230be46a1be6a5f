// A pass of events past the notifier, its call written over two lines.
#include <QApplication>

void splitcallwait(const bool& done)
{
    while (!done) {
        QApplication::processEvents
            ();
    }
}
