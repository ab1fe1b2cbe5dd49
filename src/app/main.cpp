// The program: wires the subsystems together and starts.
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char **argv)
{
    zorvaks::ZorvaksApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvaks"));
    QApplication::setOrganizationName(QStringLiteral("zorvaks"));
    return zorvaks::RunProgram(app);
}
