// Runs the events posted so far (a close among them) at once.
#include <QCoreApplication>

void postedclose() { QCoreApplication::sendPostedEvents(); }
