#pragma once
// The schema upgrade of the catalogue database. Newer program versions need columns that older
// catalogues lack; each upgrade stage probes for its column and is applied only when the probe
// finds it missing, so a current catalogue is left alone and each stage runs once per catalogue.
#include <QString>

namespace zorvaks {

class Connection;

// Stages, in the order they are checked.
enum UpgradeStage : int {
    StageZeroLengthDiscId = 0, // DiskID accepts the empty text (nothing to do on our back ends)
    StageDvdFlags = 1,         // DVDs: BlueRay and Mono, key on UPCCode
    StageArtworkFlag = 2,      // ZORVAK: HasArtwork
    StageStoreUpdateDate = 3,  // CDSTORE: UpdateDate
    StageMp3FolderMark = 4,    // INIFile: MP3Migrated, set once the album table's MP3 folders moved
};

// Checks every stage on the open connection and applies those whose column is missing. Each
// stage is applied in one transaction, once: when it fails, the catalogue is left as it was and
// a VbError says what stopped it (for the DVD key: the UPC codes that are duplicated or empty).
// Any other error of a probe is passed on as it is.
// Then adds the indexes that newer versions keep on the columns of the type-ahead lists, where
// the back end can take them; a catalogue that cannot is used without them (the log says why).
void VerifyDatabase(Connection &connection);

} // namespace zorvaks
