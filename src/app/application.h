#pragma once
// The program's application object: an error that escapes an event handler is reported through
// the fatal-error path instead of unwinding through Qt's event loop.
#include <QApplication>

namespace zorvaks {

class ZorvaksApplication : public QApplication {
public:
    ZorvaksApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// "Window:object" for the object an event went to (its window's name and its own).
QString EventLocation(const QObject *receiver);

} // namespace zorvaks
