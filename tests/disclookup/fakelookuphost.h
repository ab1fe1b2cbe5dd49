#pragma once
// The main window as the disc look-up sees it: its transfer control, the album's CD number and UPC
// code, and what the look-up wrote into the album boxes and the category combo.
#include "framework/lookuppages.h"
#include "platform/inet.h"

namespace zorvaks::test {

class FakeLookupHost : public DiscLookupHost {
public:
    FakeLookupHost() { SetDiscLookupHost(this); }
    ~FakeLookupHost() override { SetDiscLookupHost(nullptr); }

    Inet inet1;
    QString cd = QStringLiteral("ALBUM-1");
    QString upc = QStringLiteral("012345678905");
    AlbumBoxes boxes;
    int fills = 0;
    int category = -99; // the key last selected; -99 before any

    Inet &lookupInet() override { return inet1; }
    QString cdNumber() const override { return cd; }
    QString upcCode() const override { return upc; }
    void setAlbumBoxes(const AlbumBoxes &values) override
    {
        boxes = values;
        ++fills;
    }
    int selectCategory(int typeId) override
    {
        category = typeId;
        return typeId == -1 ? -1 : 0;
    }
};

} // namespace zorvaks::test
