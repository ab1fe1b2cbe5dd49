#pragma once
// The DVD and store windows' surroundings, with a few DVDs and stores in the catalogue.
#include "datawindowfixture.h"

namespace zorvaks::test {

struct DvdFixture : DataWindowFixture {
    ~DvdFixture() { rsDVDs.reset(); }

    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        Recordset rs;
        rs.Open(sql, *cnZorvaks, adOpenStatic, adLockReadOnly, values);
        return rs.Eof() ? QVariant() : rs.Fields(0);
    }

    // Four DVDs; in title order Alien, beautiful mind, Matrix, Zulu. Two stores.
    void addDvds()
    {
        exec("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Video'), (2, 'Mail Order')");
        exec("INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Stars, Label, Type, Discs, Time, ReleaseYear, "
             "RatingID, WideScreen, [B&W], BlueRay, Mono, PurchaseDate, Price, StoreID) VALUES "
             "('111', 2, 'Matrix', 'Keanu Reeves', 'Warner', 14, 1, '02:15:00', 1999, 4, -1, 0, 0, 0, "
             "'2020-03-04', 1234.5, 1),"
             "('222', 1, 'beautiful mind', 'Russell Crowe', 'Universal', 6, 2, '01:30:59', 2001, 3, 0, -1, -1, -1, "
             "NULL, -12, 2),"
             "('333', NULL, 'Alien', 'Sigourney Weaver', 'Fox', 14, 1, '00:45:00', 1979, 4, 0, 0, 0, 0, NULL, "
             "NULL, NULL),"
             "('444', 3, 'Zulu', 'Michael Caine', NULL, 17, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL)");
        exec("INSERT INTO LastViewed (UPCCode, LastViewed) VALUES ('111', '2020-01-05'), ('111', '2021-03-04'), "
             "('222', '2019-07-01')");
    }
};

} // namespace zorvaks::test
