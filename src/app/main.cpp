// The program: wires the subsystems together and starts.
#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvaks"));
    QApplication::setOrganizationName(QStringLiteral("zorvaks"));
    return zorvaks::RunProgram(app);
}
