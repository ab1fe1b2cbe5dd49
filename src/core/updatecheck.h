#pragma once
// The program update check against the update site: on demand from the Help menu, and silently
// at start when the automatic checks are on and due.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

namespace zorvaks {

// The check; silent leaves out the no-connection and no-update messages. A refusal of the
// catalogue at its version gate (IsCatalogueRefusal) goes on to the caller, as it does from the
// two routines below: the command that asked for the check tells it.
void mnuUpdateCheck_Click(bool silent);

// The menu item that switches the automatic checks, as the check sees it: its caption and its
// visibility. Empty (false) when the window has no such item.
struct MenuItemHook {
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
    std::function<void(bool)> setVisible;
    explicit operator bool() const { return bool(text); }
};

// Switches the automatic checks over and saves the new state; returns it.
bool rtnSetAutoUpdates(const MenuItemHook &item);

// Captions the menu item after the setting and runs a silent check when one is due. A missing
// item switches the automatic checks off.
bool rtnCheckAutoUpdates(const MenuItemHook &item);

// Downloads one file; true when the file exists at the local path afterwards. Never raises.
bool InternetGetFile(const QString &address, const QString &localPath, bool deleteFirst);

// Hands an address to the desktop (the browser for a web address); above 32 means success.
int LaunchURL(const QString &address);

// The automatic checks are due: never checked, or the interval has passed since the last check.
bool AutomaticCheckDue(const QDate &lastCheck, int intervalDays, const QDate &today);

// The publisher's public key of update downloads, a value of the installation; empty when the
// installation has none (then nothing downloaded is ever started).
QByteArray UpdatePublicKey();

} // namespace zorvaks
