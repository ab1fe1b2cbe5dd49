/*
 * Builds the window that turns the tracks of the album the main window shows into a cassette play
 * list. The constructor lays out two side frames and a play-list frame, then connects every
 * field's change signal to markChanged. loadFields puts the window in new-record mode and fills
 * the combos. Choosing a tape mode refills the tape-number list from the new-tape or
 * continued-tape query; picking a number enables Create Playlist and, for a continued tape, shows
 * the stored side rows and keeps them in m_shownSides. cmdCreate_Click runs createPlayList, which
 * checks, reads, builds and writes, then switches to view mode and opens the liner report.
 */
#include "recordings/frmcreatetape.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/controls.h"
#include "framework/dialogresults.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/pagecontrols.h"
#include "framework/refusedwrite.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/values.h"
#include "framework/windowseams.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "recordings/tapestore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <optional>

namespace zorvaks {

namespace {

// The window's design size in twips; the constructor turns it into pixels with twipsToPixels.
constexpr int DesignWidthTwips = 8355;
constexpr int DesignHeightTwips = 5115;
// The format written into the date boxes, both by the title buttons and from stored side rows:
// two-digit month and day, four-digit year.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");

// A named group box whose title a style sheet draws in blue; the two side frames and the play-list
// frame all come from here.
QGroupBox *blueFrame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *frame = NamedControl<QGroupBox>(parent, name);
    frame->setTitle(caption);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    return frame;
}

// CrLf splits the message into a reason line and a cancel line.
QString noTracksText()
{
    return QStringLiteral("There are no CD Titles recorded for this CD.") + CrLf +
           QStringLiteral("Creation of Tape Play List canceled");
}

} // namespace

// The sides and the play-list frame must exist before SetTabSequence and connectFields, which use
// their widgets; array index 0 is side 1 throughout.
frmCreateTape::frmCreateTape(IMainWindow &mainWindow, const TapeAlbum &album, QWidget *parent)
    : RecordingWindow(mainWindow, QStringLiteral("frmCreateTape"), 0, parent), m_album(album)
{
    setWindowTitle(QStringLiteral("Create a Tape from a CD"));
    auto *fields = new FieldEventRouter(this);
    buildSide(0, fields);
    buildSide(1, fields);
    buildPlayListFrame(fields);
    SetTabSequence({txtTitle[0], cmdTitle[0], txtDateRecorded[0], cboNoiseReduction[0], txtTitle[1], cmdTitle[1],
                    txtDateRecorded[1], cboNoiseReduction[1], optTapeMode[0], optTapeMode[1], cboTapeNumber,
                    cmdCreate});
    connectFields();
    resize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));
}

QString frmCreateTape::messageTitle() const
{
    return QStringLiteral("Create a Tape Playlist from a CD");
}

// Builds one side's frame and its three captioned fields, and registers status texts,
// select-on-entry and key routing with the shared router.
void frmCreateTape::buildSide(int index, FieldEventRouter *fields)
{
    const auto i = std::size_t(index);
    const QString n = QString::number(index);
    // Alt letters of side 1 and side 2 differ, so each reaches its own field; none is a menu's.
    const bool first = index == 0;
    QGroupBox *box = fraSide[i] =
        blueFrame(centralWidget(), first ? QStringLiteral("fraSide1") : QStringLiteral("fraSide2"),
                  first ? QStringLiteral("Play List, Side 1") : QStringLiteral("Play List, Side 2"));
    txtTitle[i] = NamedControl<QLineEdit>(box, QStringLiteral("txtTitle_") + n);
    cmdTitle[i] = NamedControl<QPushButton>(box, QStringLiteral("cmdTitle_") + n);
    cmdTitle[i]->setText(first ? QStringLiteral("&Title from CD") : QStringLiteral("T&itle from CD"));
    cmdTitle[i]->setAutoDefault(false);
    txtDateRecorded[i] = NamedControl<QLineEdit>(box, QStringLiteral("txtDateRecorded_") + n);
    SetDesignWidth(txtDateRecorded[i], 1335);
    cboNoiseReduction[i] = NamedControl<QComboBox>(box, QStringLiteral("cboNoiseReduction_") + n);
    cboNoiseReduction[i]->setEditable(false);

    // label1 slot 0 holds the tape-number caption; each side takes three slots from 1 + 3 * index,
    // so side index 1 gets label1_4, label1_5 and label1_6, filling all seven.
    const int label = 1 + 3 * index;
    label1[std::size_t(label)] =
        FieldCaption(box, QStringLiteral("label1_%1").arg(label),
                     first ? QStringLiteral("Side &1 Title:") : QStringLiteral("Side &2 Title:"), txtTitle[i]);
    label1[std::size_t(label + 1)] =
        FieldCaption(box, QStringLiteral("label1_%1").arg(label + 1),
                     first ? QStringLiteral("&Date Recorded:") : QStringLiteral("Dat&e Recorded:"), txtDateRecorded[i]);
    label1[std::size_t(label + 2)] = FieldCaption(
        box, QStringLiteral("label1_%1").arg(label + 2),
        first ? QStringLiteral("&Noise Reduction:") : QStringLiteral("Noise Red&uction:"), cboNoiseReduction[i]);
    // The sides' boxes and buttons share their captions: a screen reader names them by side.
    const QString side = QStringLiteral("Side %1 ").arg(index + 1);
    cmdTitle[i]->setAccessibleName(side + QStringLiteral("Title from CD"));
    txtDateRecorded[i]->setAccessibleName(side + QStringLiteral("Date Recorded"));
    cboNoiseReduction[i]->setAccessibleName(side + QStringLiteral("Noise Reduction"));
    auto *grid = new QGridLayout(box);
    AddFieldRow(grid, 0, 0, label1[std::size_t(label)], txtTitle[i]);
    grid->addWidget(cmdTitle[i], 0, 2);
    AddFieldRow(grid, 1, 0, label1[std::size_t(label + 1)], txtDateRecorded[i]);
    AddFieldRow(grid, 2, 0, label1[std::size_t(label + 2)], cboNoiseReduction[i]);
    grid->setColumnStretch(1, 1);
    body()->addWidget(box);

    fields->setStatusText(txtTitle[i], QStringLiteral("Please enter the Tape Title Information"));
    fields->selectTextOnEntry(txtTitle[i]);
    fields->routeFieldKeys(txtTitle[i]);
    fields->setStatusText(txtDateRecorded[i], QStringLiteral("Please enter the Date Recorded"));
    fields->selectTextOnEntry(txtDateRecorded[i]);
    fields->routeFieldKeys(txtDateRecorded[i]);
    // The box pointer is captured by value, so each side's lost-focus check validates its own date
    // box.
    QLineEdit *date = txtDateRecorded[i];
    fields->onLostFocus(date, [date] { ValidateDateBox(date); });
    fields->setStatusText(cboNoiseReduction[i], QStringLiteral("Please select a Noise Reduction Used"));
    fields->routeComboKeys(cboNoiseReduction[i]);
}

// Create Playlist starts disabled; only cboTapeNumber_Click enables it once a tape number is
// chosen.
void frmCreateTape::buildPlayListFrame(FieldEventRouter *fields)
{
    fraCreatePlayList =
        blueFrame(centralWidget(), QStringLiteral("fraCreatePlayList"), QStringLiteral("Create Tape Play List"));
    fraTapeContent = NamedControl<QGroupBox>(fraCreatePlayList, QStringLiteral("fraTapeContent"));
    optTapeMode[0] = NamedControl<QRadioButton>(fraTapeContent, QStringLiteral("optTapeMode_0"));
    optTapeMode[0]->setText(QStringLiteral("Create Ne&w Tape"));
    optTapeMode[1] = NamedControl<QRadioButton>(fraTapeContent, QStringLiteral("optTapeMode_1"));
    optTapeMode[1]->setText(QStringLiteral("&Add to an Existing Tape"));
    auto *modes = new QVBoxLayout(fraTapeContent);
    modes->addWidget(optTapeMode[0]);
    modes->addWidget(optTapeMode[1]);

    cboTapeNumber = NamedControl<QComboBox>(fraCreatePlayList, QStringLiteral("cboTapeNumber"));
    cboTapeNumber->setEditable(false);
    label1[0] = FieldCaption(fraCreatePlayList, QStringLiteral("label1_0"),
                             QStringLiteral("Select a target tape nu&mber:"), cboTapeNumber);
    cmdCreate = NamedControl<QPushButton>(fraCreatePlayList, QStringLiteral("cmdCreate"));
    cmdCreate->setText(QStringLiteral("&Create Playlist"));
    cmdCreate->setAutoDefault(false);
    cmdCreate->setEnabled(false);
    // Twice the usual height, since the button spans the frame's row beside the mode radios.
    cmdCreate->setMinimumHeight(cmdCreate->sizeHint().height() * 2);

    auto *tape = new QVBoxLayout;
    tape->addWidget(label1[0]);
    tape->addWidget(cboTapeNumber);
    auto *row = new QHBoxLayout(fraCreatePlayList);
    row->addWidget(fraTapeContent);
    row->addLayout(tape, 1);
    row->addWidget(cmdCreate);
    body()->addWidget(fraCreatePlayList);

    fields->setStatusText(cboTapeNumber, QStringLiteral("Please select a Select an Available Tape"));
    fields->routeComboKeys(cboTapeNumber);
}

void frmCreateTape::connectFields()
{
    // Index i is captured by value, so each title button and mode radio reports its own side or
    // mode.
    for (int i = 0; i < 2; ++i) {
        const auto e = std::size_t(i);
        connect(txtTitle[e], &QLineEdit::textChanged, this, [this] { markChanged(); });
        connect(txtDateRecorded[e], &QLineEdit::textChanged, this, [this] { markChanged(); });
        connect(cboNoiseReduction[e], &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
        connect(cmdTitle[e], &QPushButton::clicked, this, [this, i] { cmdTitle_Click(i); });
        // toggled fires for the radio turned off as well as the one turned on; only the one turned
        // on runs the handler.
        connect(optTapeMode[e], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optTapeMode_Click(i);
        });
    }
    // This also fires while fillTapeNumbers refills the list; cboTapeNumber_Click ignores those
    // changes through m_fillingTapeNumbers.
    connect(cboTapeNumber, &QComboBox::currentIndexChanged, this, [this] { cboTapeNumber_Click(); });
    connect(cmdCreate, &QPushButton::clicked, this, &frmCreateTape::cmdCreate_Click);
}

// Edit mode is set first, then the combos are filled.
void frmCreateTape::loadFields()
{
    SetEditMode();
    LoadTapeCombos();
}

void frmCreateTape::Form_Activate()
{
    // The tape combo stays locked until a mode is chosen; optTapeMode_Click unlocks it.
    gMessageTitle = messageTitle();
    SetBackColor(cboTapeNumber, gLockedFieldColor);
    SetLocked(cboTapeNumber, true);
    SetHourglass(false);
}

void frmCreateTape::SetEditMode()
{
    frame().slot().setMode(RecordModeNew);
    EnableDisableFormFields(this, false, recordSlot(), true);
    // Side 2's fields are highlighted because they may be left empty: createPlayList then gives
    // side 2 BlankTapeName and no noise reduction.
    for (QWidget *field : {static_cast<QWidget *>(txtDateRecorded[1]), static_cast<QWidget *>(txtTitle[1]),
                           static_cast<QWidget *>(cboNoiseReduction[1])})
        SetBackColor(field, gHighlightFieldColor);
    enablePrint();
}

void frmCreateTape::LoadTapeCombos()
{
    // The list starts from the new-tape query, matching mNewTape, so it agrees with the default
    // mode before any radio is chosen.
    mNewTape = true;
    fillTapeNumbers(NewTapeNumbersQuery());
    for (QComboBox *combo : cboNoiseReduction) {
        LoadComboBox(combo, NoiseReductionQuery(), QStringLiteral("ID"), QStringLiteral("Method"));
        // Index -1 leaves no method chosen on either side.
        combo->setCurrentIndex(-1);
    }
}

void frmCreateTape::fillTapeNumbers(const QString &query)
{
    // The choice is dropped first, so a refused or refilled list leaves Create disabled and no
    // current tape number.
    cmdCreate->setEnabled(false);
    gCurrentTapeNumber.clear();
    // The flag holds for the whole fill and is restored on every exit, the rethrow included.
    const QScopedValueRollback filling(m_fillingTapeNumbers, true);
    try {
        LoadComboBox(cboTapeNumber, query, QVariant(), QStringLiteral("TapeNumber"), QString(), ComboRefusal::PassedOn);
    } catch (const VbError &) {
        // A catalogue that refuses the tapes leaves none to choose, not those of the other kind.
        cboTapeNumber->clear();
        throw;
    }
    // Still inside the rollback's scope, so this change too is ignored by cboTapeNumber_Click, and
    // the user must pick a number.
    cboTapeNumber->setCurrentIndex(-1);
}

void frmCreateTape::optTapeMode_Click(int index)
{
    // Mode clicks count only while editing; index 0 is a new tape, 1 an existing one.
    if (!editing())
        return;
    markChanged();
    mNewTape = index == 0;
    SetBackColor(cboTapeNumber, gEditableFieldColor);
    SetLocked(cboTapeNumber, false);
    guardedWithRefusals(this, recordSlot(), QStringLiteral("optTapeMode_Click"),
                        [this] { fillTapeNumbers(mNewTape ? NewTapeNumbersQuery() : ContinuedTapeNumbersQuery()); });
}

void frmCreateTape::cboTapeNumber_Click()
{
    if (m_fillingTapeNumbers || !editing())
        return;
    markChanged();
    // After a refill the index is -1, so chosen is false: Create is disabled and
    // gCurrentTapeNumber is empty.
    const bool chosen = cboTapeNumber->currentIndex() >= 0;
    cmdCreate->setEnabled(chosen);
    gCurrentTapeNumber = chosen ? cboTapeNumber->currentText() : QString();
    // Shown rows are dropped on each choice; a continued tape gets them back from DisplayTape, a
    // new tape writes against none.
    m_shownSides.clear();
    if (!mNewTape)
        DisplayTape();
}

void frmCreateTape::DisplayTape()
{
    guardedWithRefusals(this, recordSlot(), QStringLiteral("DisplayTape"), [&] {
        mTapeNumber = cboTapeNumber->currentText();
        const QVector<TapeSide> sides = LoadTapes(CatalogueConnection(), mTapeNumber);
        // The rows are kept before the fields are filled; the write later compares against exactly
        // these rows.
        m_shownSides = sides;
        int slot = recordSlot();
        for (const TapeSide &side : sides) {
            // The window has fields for sides 1 and 2; the program writes no other side row.
            if (side.side < 1 || side.side > 2)
                continue;
            // A side number of 1 or 2 maps to field index 0 or 1.
            const auto e = std::size_t(side.side - 1);
            txtTitle[e]->setText(side.sideTitle.toString());
            // A null stored date leaves the box empty, not a default date.
            txtDateRecorded[e]->setText(side.dateRecorded.isNull() ? QString()
                                                                   : side.dateRecorded.toDate().toString(DateFormat));
            SetComboElement(cboNoiseReduction[e], side.noiseReduction, slot);
        }
    });
}

void frmCreateTape::cmdTitle_Click(int index)
{
    const auto e = std::size_t(index);
    // For example artist "A" and title "B" give "A: B"; the date box gets today's date in
    // DateFormat.
    txtTitle[e]->setText(m_album.artist + QStringLiteral(": ") + m_album.title);
    txtDateRecorded[e]->setText(QDate::currentDate().toString(DateFormat));
}

void frmCreateTape::cmdCreate_Click()
{
    SetHourglass(true);
    // Stays 0 unless the write itself reached a side row, so earlier failures point at no side
    // field.
    int sideReached = 0;
    try {
        if (!createPlayList(sideReached)) {
            SetHourglass(false);
            return;
        }
        // Reached only after a complete write: view mode, disabled fields, reset toolbar, then the
        // liner report opens through the print seam.
        frame().slot().setMode(RecordModeView);
        EnableDisableFormFields(this, false, recordSlot(), false);
        SetToolbarState(this, false, recordSlot());
        int report = 3;
        QString name = QStringLiteral("Cassette Tape Liner");
        OpenSeam(windowSeams().printReport, name, report, name);
    } catch (const VbError &error) {
        SetHourglass(false);
        // On another user's change the user is asked whether to see the stored record; yes reloads
        // the tape's sides into the fields.
        if (IsChangedByAnotherUser(error)) {
            if (AskShowStoredRecord(error))
                DisplayTape();
            return;
        }
        // A refusal of the catalogue is told (an entry of a side on that side's field); the window
        // keeps the entries, nothing was written.
        TypedFields typed{this, {}};
        // For example sideReached 2 gives index 1, so a refused SideTitle or DateRecorded is shown
        // on side 2's boxes.
        if (sideReached > 0) {
            const auto side = std::size_t(sideReached - 1);
            typed.controls = {{QStringLiteral("SideTitle"), txtTitle[side]->objectName()},
                              {QStringLiteral("DateRecorded"), txtDateRecorded[side]->objectName()}};
        }
        ReportRefusalOrFatal(recordSlot(), WindowLocation(this, QStringLiteral("cmdCreate_Click")), typed);
        return;
    } catch (...) {
        // Any other failure is reported as fatal.
        ReportFatalError(WindowLocation(this, QStringLiteral("cmdCreate_Click")));
    }
    Return();
}

// Checks run in order (field rules, dates, tape make and length, album tracks); each stop tells
// the user and returns false before anything is written.
bool frmCreateTape::createPlayList(int &sideReached)
{
    int slot = recordSlot();
    if (!ValidFields(this, slot))
        return false;
    // A date box the keyboard has not left holds the date as typed: it is read as its leave reads
    // it, and a text that is no date stops the building, before anything is changed.
    std::array<QDate, 2> dates;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const QString typed = txtDateRecorded[i]->text();
        // An empty box leaves that side's date as a null QDate.
        if (typed.trimmed().isEmpty())
            continue;
        const std::optional<QDate> date = DateOfBoxText(typed);
        if (!date) {
            SetHourglass(false);
            Tell(QStringLiteral("The Date Recorded of Side %1 must be a date (MM/DD/YYYY).").arg(i + 1) + CrLf +
                     QStringLiteral("Creation of Tape Play List canceled"),
                 vbExclamation);
            txtDateRecorded[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
        dates[i] = *date;
    }
    // An empty side 2 becomes BlankTapeName with its noise reduction cleared.
    if (txtTitle[1]->text().isEmpty()) {
        txtTitle[1]->setText(BlankTapeName);
        SetComboElement(cboNoiseReduction[1], QVariant(), slot);
    }
    mTapeNumber = cboTapeNumber->currentText();
    const QVector<TapeSide> sides = LoadTapes(CatalogueConnection(), mTapeNumber);
    // Length and make come from the first side row; the emptiness check keeps first() off an empty
    // vector, whose length counts as 0.
    const float minutesPerSide = sides.isEmpty() ? 0.0f : sides.first().minutesSide.toFloat();
    // No rows, no manufacturer, or a length of 0 or less stops the build with a message naming the
    // tape.
    if (sides.isEmpty() || sides.first().tapeManufacturer.isNull() || minutesPerSide <= 0) {
        SetHourglass(false);
        Tell(QStringLiteral("The make or the length of tape ") + mTapeNumber + QStringLiteral(" is not recorded.") +
                 CrLf + QStringLiteral("Creation of Tape Play List canceled"),
             vbExclamation);
        return false;
    }
    const QVector<TapeTrack> tracks = ReadAlbumTracks(CatalogueConnection(), gCurrentCDNumber);
    if (tracks.isEmpty()) {
        SetHourglass(false);
        Tell(noTracksText(), vbExclamation);
        return false;
    }
    const TapeSide &firstSide = sides.first();
    // The first side's counter readings feed both the continuation and the play-list build.
    const CounterReadings readings = CounterReadingsOf(firstSide.counter10MinReading, firstSide.counter20MinReading);

    TapeWrite write;
    write.tapeNumber = mTapeNumber;
    write.continuing = !mNewTape;
    write.sides = sides;
    write.shown = m_shownSides;
    write.tapeManufacturer = firstSide.tapeManufacturer;
    TapePosition start;
    // A continued tape starts where ContinueTape places it after the recorded rows and carries its
    // reindexed rows; a new tape starts at a default TapePosition.
    if (write.continuing) {
        const TapeContinuation continuation =
            ContinueTape(ReadRecordedRows(CatalogueConnection(), mTapeNumber), readings);
        start = continuation.position;
        write.reindexed = continuation.reindexed;
    }
    write.playList = BuildPlayList(start, minutesPerSide, readings, tracks);
    // One entry per side: title, parsed date (null when left empty) and the chosen noise-reduction
    // value.
    for (std::size_t i = 0; i < write.entries.size(); ++i)
        write.entries[i] = {txtTitle[i]->text(), dates[i], GetComboValue(cboNoiseReduction[i])};
    // The write sets sideReached, so a refusal caught in cmdCreate_Click can point at that side's
    // boxes.
    WriteTapePlayList(CatalogueConnection(), write, &sideReached);
    return true;
}

void ShowCreateTape(IMainWindow &mainWindow, const TapeAlbum &album)
{
    // A window whose load the catalogue refused goes again unshown.
    auto window = std::make_unique<frmCreateTape>(mainWindow, album);
    // The unique_ptr destroys the window if Form_Load throws; ownership is given up only after the
    // load returned.
    window->Form_Load();
    window.release()->showWindow();
}

} // namespace zorvaks
