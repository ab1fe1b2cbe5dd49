#pragma once
// The seams between the window subsystems: what one part of the program opens or runs in
// another. Each subsystem calls an entry here and links none of the others; src/app connects every
// entry (ConnectWindowSeams). An entry left empty tells the user that the command is not
// available in this version.
#include "framework/lookuppages.h"

#include <QString>
#include <functional>
#include <utility>

namespace zorvaks {

class IMainWindow;

// The main window's album as the tape window's "Title from CD" buttons put it on a side.
struct TapeAlbum {
    QString title;
    QString artist;
};

extern QString gReportForm; // window whose Print command opened the report menu

struct WindowSeams {
    // The report menu for gReportForm, shown modally; raises error 364 when it unloaded itself
    // while loading (the window has no reports), and the control file's refusal of its rules or
    // reports (ControlFileRefusal), without showing. Opened through ShowReportMenu.
    std::function<void()> reportMenu;
    // Runs report number (1 to 13) under the name as its title, to the output in gReportOutput.
    std::function<void(int &reportNumber, QString &reportName)> printReport;

    // The main window's menus.
    std::function<void()> dvdFile; // "Enter DVD Library Information", modal
    std::function<void()> vendors; // "Maintain Vendor Information", modal
    // The tape and LP copy windows; both hide the main window until they return.
    std::function<void(IMainWindow &, const TapeAlbum &)> createTape;
    std::function<void(IMainWindow &)> createCD;
    // The MP3 folders of an album: its number, title and disc count as the main window shows them.
    std::function<void(const QString &cdNumber, const QString &title, const QString &discs)> mp3Directories;
    // The track import ("Import Titles From Web"), "Record Missing DiscIDs" and "Capture DiscID
    // for current CD"; each returns when its window has closed.
    std::function<void(IMainWindow &)> importTracks;
    std::function<void(IMainWindow &)> recordDiscIDs;
    std::function<void(IMainWindow &)> captureDiscID;

    // The CD page's UPC box: leaving it, a 12-character UPC typed while the page is edited, and
    // the offer to fill the album from the web.
    std::function<void(UPCEntryPage &)> upcLeft;
    std::function<void(UPCEntryPage &, const QString &upcCode)> upcTyped;
    std::function<void(UPCEntryPage &, const QString &upcCode, DiscLookupOffer)> offerDiscLookup;
};

WindowSeams &windowSeams();
// Every entry back to "not available" (for tests; part of ResetFrameworkGlobals).
void ResetWindowSeams();

// Tells the user that what (a quoted command, or "The report menu") is not available.
void TellNotAvailable(const QString &what);

// Runs an entry with its arguments, or tells the user that the command is not available.
template <class Entry, class... Args>
void OpenSeam(const Entry &entry, const QString &command, Args &&...args)
{
    if (entry)
        entry(std::forward<Args>(args)...);
    else
        TellNotAvailable(QStringLiteral("\"") + command + QStringLiteral("\""));
}

// Opens the report menu for the window name; true when it was shown and closed again. A control
// file that keeps the menu from opening is told.
bool ShowReportMenu(QString &windowName);

} // namespace zorvaks
