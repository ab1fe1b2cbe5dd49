#include "cdcatalogue/mainmenufields.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "framework/controls.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "platform/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>

namespace zorvaks {

namespace {

// Track times are typed as minutes and seconds, the minutes in two digits.
constexpr int MaxTrackMinutes = 99;

// A menu command's Click, whether or not its item is enabled at the moment.
void runCommand(QAction *item)
{
    emit item->triggered(false);
}

} // namespace

QString FormatTrackTime(const QString &text)
{
    const std::optional<QString> time = TimeEntry(text, MaxTrackMinutes);
    if (time)
        return *time;
    Beep();
    return QString();
}

MainMenuFields::MainMenuFields(MainMenu &window, const WindowControls &controls)
    : QObject(&window), m_window(window), m_controls(controls)
{
    m_router = new FieldEventRouter(&window);
    wireCDPage();
    wireTracksPage();
    wirePurchasePage();
    promptOnly(controls.titleHeader, QStringLiteral("CD Title"));
    promptOnly(controls.composerHeader, QStringLiteral("Composer or Artist"));
}

void MainMenuFields::wireCDPage()
{
    CDPage *cd = m_window.cdInformation();
    markingField(cd->txtUPCCode, QStringLiteral("Please enter the UPC Code"));
    markingField(cd->txtCDNumber, QStringLiteral("Please enter the CD Number"));
    onLeaving(cd->txtCDNumber);
    completingField(cd->txtTitle, m_controls.titles, QStringLiteral("Please enter the CD Title"));
    completingField(cd->txtCompSort, m_controls.composers, QStringLiteral("Please enter the Composer or Artist"));
    completingField(cd->txtConductor, m_controls.conductors, QStringLiteral("Please enter the Conductor"));
    inputField(cd->txtLabelName, QStringLiteral("Please enter the CD Label Name"));
    connect(cd->txtLabelName, &QLineEdit::textChanged, this, &MainMenuFields::txtLabelName_Change);
    connect(cd->txtLabelName, &QLineEdit::textEdited, this,
            [this] { rtnTypeOMatic(m_window.cdInformation()->txtLabelName, m_controls.labels); });
    choiceField(cd->cboType, QStringLiteral("Please select a Music Category"));
    markingField(cd->txtDiscs, QStringLiteral("Please enter the Number of Discs"));
    markingField(cd->txtReleaseDate, QStringLiteral("Please enter the Date Released (MM/YY or YYYY)"));
    choiceField(cd->cboSPAR, QStringLiteral("Please select a SPAR Code"));
    promptOnly(cd->txtTracks, QStringLiteral("Number of Tracks"));
    promptOnly(cd->txtTotalTime, QStringLiteral("Total Disc Play Time"));
    promptOnly(cd->chkMP3, QStringLiteral("Has Disc been ripped to MP3?"));
    for (std::size_t i = 0; i < cd->txtMP3Directory.size(); ++i)
        markingField(cd->txtMP3Directory[i],
                     QStringLiteral("Please enter the MP3 Directory Path for Disc ") + QString::number(i + 1));
    promptOnly(cd->chkMyList, QStringLiteral("In My CD Library"));
    promptOnly(m_controls.labels, QStringLiteral("list of Labels"));
}

void MainMenuFields::wireTracksPage()
{
    TracksPage *tracks = m_window.trackInformation();
    markingField(tracks->txtDisc, QStringLiteral("Please enter the Disc Number"));
    markingField(tracks->txtTrack, QStringLiteral("Please enter the Track Number"));
    markingField(tracks->txtSelection, QStringLiteral("Please enter the Track Title"));
    markingField(tracks->txtTime, QStringLiteral("Please enter the Track Time"));
    onLeaving(tracks->txtTime);
    completingField(tracks->txtArtist, m_controls.artists, QStringLiteral("Please enter the Artist for Track"));
    onLeaving(tracks->txtArtist);
    promptOnly(tracks->grdTracks, QStringLiteral("Track Information"));
    promptOnly(tracks->txtTotalTime, QStringLiteral("Total Disc Play Time"));
}

void MainMenuFields::wirePurchasePage()
{
    PurchasePage *purchase = m_window.myCDs();
    markingField(purchase->txtPurchaseDate, QStringLiteral("Please enter the Date Purchased"));
    onLeaving(purchase->txtPurchaseDate);
    markingField(purchase->txtPrice, QStringLiteral("Please enter the Price Paid"));
    choiceField(purchase->cboStore, QStringLiteral("Please select a Store Purchased"));
    inputField(purchase->txtReview, QStringLiteral("Please enter the Review Information"));
    connect(purchase->txtReview, &QPlainTextEdit::textChanged, this, &MainMenuFields::markChanged);
}

void MainMenuFields::inputField(QWidget *box, const QString &prompt)
{
    m_router->selectTextOnEntry(box);
    m_router->setStatusText(box, prompt);
    m_router->routeFieldKeys(box);
}

void MainMenuFields::markingField(QLineEdit *box, const QString &prompt)
{
    inputField(box, prompt);
    connect(box, &QLineEdit::textChanged, this, &MainMenuFields::markChanged);
}

void MainMenuFields::completingField(QLineEdit *box, QListWidget *list, const QString &prompt)
{
    markingField(box, prompt);
    // Only what the user types is completed: a text the program writes into the box (a display,
    // a title from the web) stays as written.
    connect(box, &QLineEdit::textEdited, this, [this, box, list] {
        if (editing())
            rtnTypeOMatic(box, list);
    });
}

void MainMenuFields::choiceField(QComboBox *combo, const QString &prompt)
{
    m_router->setStatusText(combo, prompt);
    m_router->routeFieldKeys(combo);
    connect(combo, &QComboBox::currentIndexChanged, this, &MainMenuFields::markChanged);
}

void MainMenuFields::promptOnly(QWidget *control, const QString &prompt)
{
    m_router->setStatusText(control, prompt);
}

void MainMenuFields::onLeaving(QWidget *box)
{
    box->installEventFilter(this);
}

bool MainMenuFields::editing() const
{
    const int mode = RecordModeOf(gFormIndex);
    return m_window.isVisible() && mode != RecordModeView && mode != RecordModeEmpty;
}

void MainMenuFields::markChanged()
{
    if (editing())
        SetToolbarState(&m_window, true, gFormIndex);
}

void MainMenuFields::txtLabelName_Change()
{
    if (!IsLocked(m_window.cdInformation()->txtLabelName) && m_window.isVisible())
        SetToolbarState(&m_window, true, gFormIndex);
}

bool MainMenuFields::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // The user going to another program or into a menu does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaving(watched, reason);
    }
    return false;
}

void MainMenuFields::leaving(QObject *box, Qt::FocusReason reason)
{
    CDPage *cd = m_window.cdInformation();
    TracksPage *tracks = m_window.trackInformation();
    QLineEdit *purchaseDate = m_window.myCDs()->txtPurchaseDate;
    if (box == cd->txtCDNumber) {
        const QString trimmed = cd->txtCDNumber->text().trimmed();
        if (trimmed != cd->txtCDNumber->text())
            cd->txtCDNumber->setText(trimmed);
    } else if (box == purchaseDate) {
        QString entry = purchaseDate->text();
        purchaseDate->setText(ValidateDate(entry));
    } else if (box == tracks->txtTime) {
        tracks->txtTime->setText(FormatTrackTime(tracks->txtTime->text()));
    } else if (box == tracks->txtArtist && reason != Qt::OtherFocusReason) {
        // The track is saved when the user leaves the box (Tab, Enter, a click), not when the
        // program moves the focus: New itself puts it in the fresh track's first field, and
        // would save that empty track.
        txtArtist_LostFocus();
    }
}

void MainMenuFields::txtArtist_LostFocus()
{
    if (RecordModeOf(gFormIndex) != RecordModeNew)
        return;
    // Save leaves 0 exactly when it wrote the track.
    gReturnCode = -1;
    runCommand(m_controls.save);
    if (gReturnCode == 0)
        runCommand(m_controls.newRecord);
}

} // namespace zorvaks
