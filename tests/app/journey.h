#pragma once
// The program as a user starts it, inside the test: a fresh copy of the delivered program folder
// holding the user's collection, opened by the program's own start-up through the stored
// connection (a later start), with message boxes and modal windows scripted. One per test.
#include "cdcatalogue/mainmenu.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <QFileDevice>
#include <memory>

namespace zorvaks::test {

class ProgramJourney {
public:
    ~ProgramJourney();

    // Starts the program on the folder's catalogue file; catalogueModes, when given, are set on
    // the file before the start. False (and a test failure) when the start did not show the
    // main window.
    bool start(QFileDevice::Permissions catalogueModes = {});
    MainMenu &window();
    QString catalogue() const;
    // The connection string the program stored for the catalogue.
    QString connectString() const;

    // Changes the album's title as the user does and saves, answering the disc question No.
    void changeTitleAndSave(const QString &title);

    TestProgramFolder folder;
    ScriptedMessages messages;
    RecordingWindows windows;
};

} // namespace zorvaks::test
