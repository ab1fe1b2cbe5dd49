// The program: wires the subsystems together and starts.
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char **argv)
{
    zorvaks::ZorvaksApplication app(argc, argv);
    zorvaks::NameApplication();
    // Lets the desktop match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZV_DESKTOP_ID));
    return zorvaks::RunProgram(app);
}
