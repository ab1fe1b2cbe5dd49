#pragma once
// The freedb site of a test: the installation's machine values name its address (a loopback web
// server of the test) and its request time-out.
#include "core/registry.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zorvaks::test {

// A disc page with the entry of the one-track disc of fakedrives.h (disc identifier 02012c01),
// and the request for it.
inline const QByteArray OneTrackPage =
    "<html><pre>\r\n<!-- FREEDB RAW DATA -->\r\nDisc: Harbour / Tides\r\nTracks: 1\r\nTotal Time: 5:00\r\n"
    "Year: 2001\r\nCategory: rock\r\nDisc-ID: 02012c01\r\nTrack 1: 5:00; Tides\r\n\r\n</pre></html>";
inline const QString OneTrackRequest = QStringLiteral("/freedb_discid_check.php?discid=02012c01");

inline void SetFreedbSite(const QString &freedbAddress, int timeout)
{
    QFile file(RegistryFile(HKEY_LOCAL_MACHINE));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("[" + InstallationKey().toUtf8() + "]\nFreeDB Address=" + freedbAddress.toUtf8() +
               "\nFreeDB Timeout=" + QByteArray::number(timeout) + "\n");
}

} // namespace zorvaks::test
