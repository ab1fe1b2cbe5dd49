#pragma once
// What the tests of the two windows that read discs start from: a fresh program folder with its
// control database and catalogue, scripted message boxes, recorded modal windows, a main window
// of the test's, two CD drives and a disc reader; and running a window while a script acts on it.
#include "controltables.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/registry.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/lookupservices.h"
#include "fakedrives.h"
#include "fakemainwindow.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <QCoreApplication>
#include <QObject>
#include <functional>
#include <memory>

namespace zorvaks::test {

class DriveWindowTest : public QObject {
protected:
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<RecordingWindows> windowsShown;
    std::unique_ptr<FakeMainWindow> main;
    std::shared_ptr<FakeDrives> drives;
    std::shared_ptr<TocReader> reader;

    void setUpDriveWindows()
    {
        folder = std::make_unique<TestProgramFolder>();
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(ControlDatabaseConnectString(folder->filePath("zorvaks.CFG"), ControlDatabasePassword()));
        ResetFrameworkGlobals();
        ResetDiscLookupGlobals();
        gFrameworkPauses = {0, 0};
        boxes = std::make_unique<ScriptedMessages>();
        windowsShown = std::make_unique<RecordingWindows>();
        SetRegistryFile(HKEY_CURRENT_USER, folder->filePath("registry.ini"));
        OpenCatalogue(folder->filePath("ZorvaksDB.mdb"));
        main = std::make_unique<FakeMainWindow>();
        drives = std::make_shared<FakeDrives>();
        drives->entries = {"/dev/sr0 [Backup]", "/dev/sr1"};
        drives->cdDevices = {"/dev/sr0", "/dev/sr1"};
        reader = std::make_shared<TocReader>();
    }
    void tearDownDriveWindows()
    {
        SetLookupServices({});
        main.reset();
        rsZorvaks.reset();
        cnZorvaks.reset();
        windowsShown.reset();
        boxes.reset();
        gControlDB.reset();
        folder.reset();
    }

    // Runs a main window command that shows a window of class W modally; while it is up, script
    // runs on it.
    template <typename W>
    void runWindow(const std::function<void(IMainWindow &)> &command, const std::function<void(W &)> &script)
    {
        windowsShown->onShowModal = [&script](QWidget *window) {
            window->show();
            script(*qobject_cast<W *>(window));
            return 0;
        };
        command(*main);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : boxes->boxes)
            texts << box.text;
        return texts;
    }
};

} // namespace zorvaks::test
