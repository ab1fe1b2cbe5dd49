#pragma once
// A data window's surroundings: a fresh program folder with its control database and catalogue
// open, the message boxes and modal windows scripted and a stand-in main window. Kept in a header,
// since it needs the window framework, which the support library does not link.
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/upperlayers.h"
#include "fakemainwindow.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/windowsetup.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <memory>

namespace zorvaks::test {

// The framework's values as a start leaves them, without its pauses, the core's status texts on
// the user's window (as the program connects them), and the folder's control database open.
inline void StartWindowFramework(const TestProgramFolder &folder)
{
    ResetFrameworkGlobals();
    upperLayers().showStatus = ShowStatusOnUsersWindow;
    SetFieldColors();
    gFrameworkPauses = {0, 0};
    gControlDB = std::make_unique<Connection>();
    gControlDB->Open(ControlDatabaseConnectString(folder.filePath("zorvaks.CFG"), ControlDatabasePassword()));
}

struct DataWindowFixture {
    TestProgramFolder folder;
    ScriptedMessages messages;
    RecordingWindows windows;
    FakeMainWindowFactory mainWindow;

    DataWindowFixture()
    {
        StartWindowFramework(folder);
        OpenCatalogue(folder.filePath("ZorvaksDB.mdb"));
    }
    ~DataWindowFixture()
    {
        cnZorvaks.reset();
        gControlDB.reset();
    }
    DataWindowFixture(const DataWindowFixture &) = delete;
    DataWindowFixture &operator=(const DataWindowFixture &) = delete;

    void exec(const QString &sql, const QVariantList &values = {}) { cnZorvaks->Execute(sql, values); }

    // The status texts' pause as delivered, after which waiting events run, as in the program:
    // for typing with real timing.
    void pauseAsDelivered()
    {
        gFrameworkPauses.statusText = FrameworkPauses().statusText;
        messages.yieldsRunEvents = true;
    }
};

} // namespace zorvaks::test
