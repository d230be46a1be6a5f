// A loop that lets events through by itself, past the notifier and any hold.
#include <QApplication>

void plantedwait(const bool& done)
{
    while (!done) {
        QApplication::processEvents();
    }
}
