/*
 * A modal window for browsing and editing the DVD catalogue, one DVD at a time, with its cover
 * picture and viewing dates. The constructor builds the controls, menus and field handlers, then
 * loads the field rules, opens the DVD list and fills the lookup combos. The list is held in the
 * shared rsDVDs recordset, which is reached through dvds(). openList replaces it and showList
 * moves to its first row and displays it. write, clearForNew, beginModify and displayed hold the
 * DVD-specific steps of adding, changing and showing a record. Dialogs opened from the window go
 * through showChildModal, whose activate reads the list again unless a DVD is being added or
 * modified.
 */
#include "dvd/frmdvdfile.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/programend.h"
#include "core/sqldialect.h"
#include "core/tellask.h"
#include "corewindows/frmabout.h"
#include "dvd/dvdrecord.h"
#include "framework/artworkdisplay.h"
#include "framework/dialogresults.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldevents.h"
#include "framework/fieldkeys.h"
#include "framework/fieldrules.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/frmselecttype.h"
#include "framework/handlerguard.h"
#include "framework/listrows.h"
#include "framework/navigation.h"
#include "framework/pagecontrols.h"
#include "framework/refusedwrite.h"
#include "framework/storerecord.h"
#include "framework/toolbar.h"
#include "framework/toolbarcommands.h"
#include "framework/toolbarlogic.h"
#include "framework/upccodes.h"
#include "framework/validation.h"
#include "framework/values.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStackedLayout>
#include <utility>

namespace zorvaks {

namespace {

// The window sets this as gMessageTitle on load and on activation, and activate also shows it as
// the loading status.
const QString DVDFileTitle = QStringLiteral("DVD/Blue Ray Library");
constexpr int DvdToolbarMask = 28344; // &H6EB8

// The type filter offers the DVD classifications in use.
TypeList DvdTypeList()
{
    // These are the captions, prompt, used-types query, column names, all-types entry and
    // empty-case message that openList hands to frmSelectType when viewOption is 4.
    return {QStringLiteral("Select DVD Type"),
            QStringLiteral("Select a Type of DVDs to View:"),
            UsedDvdTypesQuery(),
            QStringLiteral("Type"),
            QStringLiteral("Description"),
            QStringLiteral("<All DVD's>"),
            QStringLiteral("No DVD Types have been used!")};
}

// Creates an empty recordset on first use, so callers always get a reference even before openList
// has succeeded.
Recordset &dvds()
{
    if (!rsDVDs)
        rsDVDs = std::make_unique<Recordset>();
    return *rsDVDs;
}

// Each action gets an object name because buildMenus later finds actions by that name with
// findChild.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

// The object name also lets write focus a box by the control name returned in an EntryProblem.
// Right alignment is used for the number boxes.
QLineEdit *textBox(QWidget *parent, const char *name, bool rightAligned = false)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (rightAligned)
        box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The window keeps asking about unsaved changes, and its close box keeps the window rather than
// destroying it.
frmDVDFile::frmDVDFile(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("frmDVDFile"));
    setWindowTitle(QStringLiteral("DVD Library"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame().setAsksAboutChanges(true);
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    // The main window's page slot is borrowed: it goes back as it was when the window closes.
    frame().slot().saveCallerState();

    // wireFields connects to the controls, and buildMenus looks its actions up by name, so the
    // controls and menus must exist before either does that.
    buildControls();
    buildMenus();
    wireFields();

    // Form_Load
    try {
        SetHourglass(true);
        gMessageTitle = DVDFileTitle;
        LoadRules();
        frame().setUp(1, DvdToolbarMask);
        // The toolbar's search, find-next and print buttons call the same handlers as the menu
        // items.
        connectToolbarCommands({{QStringLiteral("search"), [this] { mnuFindFirst_Click(); }},
                                {QStringLiteral("findnext"), [this] { mnuFindNext_Click(); }},
                                {QStringLiteral("print"), [this] { mnuPrint_Click(); }}});
        // The DVDs are read before the lists: a catalogue that refuses them keeps the window from
        // opening at once, and the window that opens it tells why.
        openList(0);
        // The combos and the distinct labels feeding lstLabel's type-ahead are filled only after
        // the list has opened, so a refused list stops the load before them.
        LoadLookupCombos();
        LoadDistinctList(QStringLiteral("DVDs"), QStringLiteral("Label"), lstLabel);
        // showList moves to the first DVD and displays it. On an empty list showEmptyList stays
        // silent here because the window is not yet visible.
        showList();
    } catch (const VbError &) {
        SetHourglass(false);
        // Any catalogue error from the load steps above is passed on as a refusal or a fatal
        // error, located at Form_Load.
        PassRefusalOrFatal(WindowLocation(this, QStringLiteral("Form_Load")));
    }
    SetHourglass(false);
}

frmDVDFile::~frmDVDFile() = default;

void frmDVDFile::buildControls()
{
    // The frame holds the field grid and the cover box, and becomes the central widget.
    fraDVDs = new QFrame(this);
    fraDVDs->setObjectName(QStringLiteral("fraDVDs"));
    fraDVDs->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(fraDVDs);

    txtUPCCode = textBox(fraDVDs, "txtUPCCode");
    chkBlueRay = new QCheckBox(fraDVDs);
    chkBlueRay->setObjectName(QStringLiteral("chkBlueRay"));
    txtTitle = textBox(fraDVDs, "txtTitle");
    txtStars = textBox(fraDVDs, "txtStars");
    txtLabel = textBox(fraDVDs, "txtLabel");
    lstLabel = new QListWidget(fraDVDs);
    lstLabel->setObjectName(QStringLiteral("lstLabel"));
    lstLabel->setVisible(false);
    cboType = new QComboBox(fraDVDs);
    cboType->setObjectName(QStringLiteral("cboType"));
    // The boxes of text columns that no field rule limits (a limit there would make them required).
    for (QLineEdit *box : {txtStars, txtLabel})
        LimitTextLength(box, 255);
    txtDiscs = textBox(fraDVDs, "txtDiscs", true);
    txtTime = textBox(fraDVDs, "txtTime", true);
    txtTime->setReadOnly(true);
    txtReleaseYear = textBox(fraDVDs, "txtReleaseYear");
    cboRating = new QComboBox(fraDVDs);
    cboRating->setObjectName(QStringLiteral("cboRating"));
    chkWideScreen = new QCheckBox(fraDVDs);
    chkWideScreen->setObjectName(QStringLiteral("chkWideScreen"));
    chkBW = new QCheckBox(fraDVDs);
    chkBW->setObjectName(QStringLiteral("chkBW"));
    txtPurchaseDate = textBox(fraDVDs, "txtPurchaseDate");
    txtPrice = textBox(fraDVDs, "txtPrice", true);
    cboStore = new QComboBox(fraDVDs);
    cboStore->setObjectName(QStringLiteral("cboStore"));
    lstViewDate = new QListWidget(fraDVDs);
    lstViewDate->setObjectName(QStringLiteral("lstViewDate"));
    txtViewDate = textBox(fraDVDs, "txtViewDate");
    txtViewDate->setVisible(false);
    chkMono = new QCheckBox(fraDVDs);
    chkMono->setObjectName(QStringLiteral("chkMono"));
    lblView = new QLabel(fraDVDs);
    lblView->setObjectName(QStringLiteral("lblView"));
    lblView->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // Captions, each the buddy of its field, in the order of the fields.
    const auto caption = [this, grid](const QString &text, QWidget *field, int row, int column,
                                      Qt::Alignment vertical = Qt::AlignVCenter) {
        // Each caption becomes its field's buddy so its mnemonic focuses the field. The field's
        // accessible name is the caption with &, : and ? removed. For example, "&Blue Ray Disc?"
        // gives "Blue Ray Disc".
        auto *label = new QLabel(text, fraDVDs);
        label->setBuddy(field);
        label->setAlignment(Qt::AlignRight | vertical);
        grid->addWidget(label, row, column, vertical);
        field->setAccessibleName(QString(text).remove(u'&').remove(u':').remove(u'?'));
    };
    // Wide enough for a 12-digit code and its check digit.
    txtUPCCode->setMinimumWidth(txtUPCCode->fontMetrics().horizontalAdvance(QString(15, u'0')));
    caption(QStringLiteral("&UPC Code:"), txtUPCCode, 0, 0);
    grid->addWidget(txtUPCCode, 0, 1);
    caption(QStringLiteral("&Blue Ray Disc?"), chkBlueRay, 0, 2);
    grid->addWidget(chkBlueRay, 0, 3);
    caption(QStringLiteral("&Title:"), txtTitle, 1, 0);
    grid->addWidget(txtTitle, 1, 1, 1, 3);
    caption(QStringLiteral("&Stars:"), txtStars, 2, 0);
    grid->addWidget(txtStars, 2, 1, 1, 3);
    caption(QStringLiteral("DVD &Label:"), txtLabel, 3, 0);
    grid->addWidget(txtLabel, 3, 1, 1, 3);
    caption(QStringLiteral("T&ype:"), cboType, 4, 0);
    grid->addWidget(cboType, 4, 1, 1, 3);
    caption(QStringLiteral("Number of &Discs:"), txtDiscs, 5, 0);
    grid->addWidget(txtDiscs, 5, 1);
    caption(QStringLiteral("Total T&ime:"), txtTime, 5, 2);
    grid->addWidget(txtTime, 5, 3);
    caption(QStringLiteral("&Release Year:"), txtReleaseYear, 6, 0);
    grid->addWidget(txtReleaseYear, 6, 1);
    caption(QStringLiteral("R&ating:"), cboRating, 6, 2);
    grid->addWidget(cboRating, 6, 3);
    caption(QStringLiteral("&Wide Screen?"), chkWideScreen, 7, 0);
    grid->addWidget(chkWideScreen, 7, 1);
    caption(QStringLiteral("Blac&k and White Movie?"), chkBW, 7, 2);
    grid->addWidget(chkBW, 7, 3);
    caption(QStringLiteral("&Purchase Date:"), txtPurchaseDate, 8, 0);
    grid->addWidget(txtPurchaseDate, 8, 1);
    caption(QStringLiteral("Purchase Pri&ce:"), txtPrice, 8, 2);
    grid->addWidget(txtPrice, 8, 3);
    caption(QStringLiteral("Purchased Fr&om:"), cboStore, 9, 0);
    grid->addWidget(cboStore, 9, 1, 1, 3);
    // The viewing dates: the list while browsing, the entry box while adding or modifying.
    auto *viewed = new QWidget(fraDVDs);
    auto *viewedLayout = new QVBoxLayout(viewed);
    viewedLayout->setContentsMargins(0, 0, 0, 0);
    viewedLayout->addWidget(lstViewDate);
    viewedLayout->addWidget(txtViewDate);
    viewedLayout->addStretch();
    // Sizes here are given in twips and converted, keeping the designed proportions.
    lstViewDate->setFixedHeight(twipsToPixels(1230));
    // The row is as tall as the list: captions and the check box stand at its top.
    caption(QStringLiteral("Last View&ed:"), lstViewDate, 10, 0, Qt::AlignTop);
    txtViewDate->setAccessibleName(QStringLiteral("Last Viewed"));
    grid->addWidget(viewed, 10, 1);
    caption(QStringLiteral("&Monaural Recording?"), chkMono, 10, 2, Qt::AlignTop);
    grid->addWidget(chkMono, 10, 3, Qt::AlignTop);
    grid->addWidget(lblView, 11, 0, 1, 4);
    grid->addWidget(lstLabel, 12, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The cover box: the picture is placed in it by position, fitted to the designed box.
    auto *cover = new QWidget(fraDVDs);
    // The cover label fills the fixed cover box, so its geometry is the area DisplayGraphicFile
    // fits the picture into.
    cover->setFixedSize(twipsToPixels(3375), twipsToPixels(5055));
    imgFrontCover = new QLabel(cover);
    imgFrontCover->setObjectName(QStringLiteral("imgFrontCover"));
    imgFrontCover->setGeometry(0, 0, cover->width(), cover->height());
    imgFrontCover->setAccessibleName(QStringLiteral("Cover picture"));
    // The extra pictures and their red captions start hidden. clearForNew hides entries 0 and 1,
    // and showRecord hides lblMore[1].
    for (std::size_t i = 0; i < imgMore.size(); ++i) {
        imgMore[i] = new QLabel(cover);
        imgMore[i]->setObjectName(QStringLiteral("imgMore_%1").arg(i));
        imgMore[i]->setVisible(false);
        lblMore[i] = new QLabel(cover);
        lblMore[i]->setObjectName(QStringLiteral("lblMore_%1").arg(i));
        lblMore[i]->setStyleSheet(QStringLiteral("color: red;"));
        lblMore[i]->setVisible(false);
    }
    // The label geometry is converted back to twips because DisplayGraphicFile takes the cover
    // position and size in twips.
    m_coverHeight = pixelsToTwips(imgFrontCover->height());
    m_coverWidth = pixelsToTwips(imgFrontCover->width());
    m_coverLeft = pixelsToTwips(imgFrontCover->x());
    m_coverTop = pixelsToTwips(imgFrontCover->y());
    grid->addWidget(cover, 0, 4, 12, 1, Qt::AlignTop);

    setCentralWidget(fraDVDs);
    addToolbar();
    StatusBar1 = addStatusBar();
    // The window has a fixed size (see the window flags), so this sets its one size.
    resize(twipsToPixels(9570), twipsToPixels(6570));

    // The order of the fields.
    const QList<QWidget *> order{txtUPCCode,      chkBlueRay, txtTitle,       txtStars,    txtLabel,      cboType,
                                 txtDiscs,        txtTime,    txtReleaseYear, cboRating,   chkWideScreen, chkBW,
                                 txtPurchaseDate, txtPrice,   cboStore,       lstViewDate, txtViewDate,   chkMono};
    // Each field is chained to the next: 18 widgets give 17 setTabOrder calls.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void frmDVDFile::buildMenus()
{
    // The record editing items start hidden, as do the separator after them and Return to Main
    // Menu.
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    for (const auto &[name, text] : {std::pair{"mnuNew", "&New Record"},
                                     {"mnuModify", "&Modify Record"},
                                     {"mnuDelete", "&Delete Record"},
                                     {"mnuSave", "&Save Changes"},
                                     {"mnuCancel", "&Cancel Changes"}})
        addItem(mnuFile, QString::fromLatin1(name), QString::fromLatin1(text))->setVisible(false);
    QAction *separator = mnuFile->addSeparator();
    separator->setObjectName(QStringLiteral("mnuD1"));
    separator->setVisible(false);
    addItem(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuD2"));
    addItem(mnuFile, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"))->setVisible(false);
    addItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    // The Find menu heading starts hidden, though its items stay connected below and to the
    // toolbar.
    mnuFind = AddMenuHeading(menuBar(), QStringLiteral("mnuFind"), QStringLiteral("&Find"));
    mnuFindFirst = addItem(mnuFind, QStringLiteral("mnuFindFirst"), QStringLiteral("&Composer"));
    mnuFindNext = addItem(mnuFind, QStringLiteral("mnuFindNext"), QStringLiteral("Find &Next"));
    mnuFind->menuAction()->setVisible(false);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView[1] = addItem(view, QStringLiteral("mnuView_1"), QStringLiteral("Sort by Title"));
    mnuView[2] = addItem(view, QStringLiteral("mnuView_2"), QStringLiteral("Sort by Artist/Composer"));
    mnuView[3] = addItem(view, QStringLiteral("mnuView_3"), QStringLiteral("????"));
    // The three view choices are checkable, but only the first is visible. Each lambda captures
    // its index by value so the click passes 1, 2 or 3.
    for (int i = 1; i <= 3; ++i) {
        mnuView[std::size_t(i)]->setCheckable(true);
        mnuView[std::size_t(i)]->setVisible(i == 1);
        connect(mnuView[std::size_t(i)], &QAction::triggered, this, [this, i] { mnuView_Click(i); });
    }
    // The list starts ordered by title. openList reads this check to choose the order.
    mnuView[1]->setChecked(true);
    view->addSeparator()->setObjectName(QStringLiteral("mnuD5"));
    mnuViewType = addItem(view, QStringLiteral("mnuViewType"), QStringLiteral("View by Type..."));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *contents = addItem(help, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"));
    help->addSeparator()->setObjectName(QStringLiteral("mnuD3"));
    QAction *about = addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About"));

    // Actions are found by the object names given in addItem. A name with no matching action would
    // hand connect a null sender.
    const auto on = [this](const char *name, void (frmDVDFile::*command)()) {
        connect(findChild<QAction *>(QString::fromLatin1(name)), &QAction::triggered, this, command);
    };
    on("mnuNew", &frmDVDFile::mnuNew_Click);
    on("mnuModify", &frmDVDFile::mnuModify_Click);
    on("mnuDelete", &frmDVDFile::mnuDelete_Click);
    on("mnuSave", &frmDVDFile::mnuSave_Click);
    on("mnuCancel", &frmDVDFile::mnuCancel_Click);
    on("mnuPrint", &frmDVDFile::mnuPrint_Click);
    on("mnuExit", &frmDVDFile::mnuExit_Click);
    on("mnuFindFirst", &frmDVDFile::mnuFindFirst_Click);
    on("mnuFindNext", &frmDVDFile::mnuFindNext_Click);
    // Return comes from the base window, so it is wrapped in a lambda.
    connect(findChild<QAction *>(QStringLiteral("mnuReturn")), &QAction::triggered, this, [this] { Return(); });
    connect(mnuViewType, &QAction::triggered, this, &frmDVDFile::mnuViewType_Click);
    connect(contents, &QAction::triggered, this, [] { rtnHelpContents(QString()); });
    connect(about, &QAction::triggered, this, &frmDVDFile::mnuHelpAbout_Click);
}

void frmDVDFile::wireFields()
{
    // The router owns the per-control status texts, key routing, select-on-entry and focus
    // callbacks set up below.
    m_fields = new FieldEventRouter(this);
    const struct {
        QWidget *control;
        const char *status;
    } statusTexts[] = {
        {txtUPCCode, "Please enter the UPC Code"},
        {chkBlueRay, "Is this a Blue Ray Disc?"},
        {txtTitle, "Please enter the DVD Title"},
        {txtStars, "Please enter the List of Actors & Actresses"},
        {txtLabel, "Please enter the DVD Label Name"},
        {lstLabel, "List of DVD Labels"},
        {cboType, "Please select a Movie Classification"},
        {txtDiscs, "Please enter the Number of Discs"},
        {txtTime, "Please enter the Movie Show Time"},
        {txtReleaseYear, "Please enter the Year Released (YYYY)"},
        {cboRating, "Please select a MPAA Rating"},
        {chkWideScreen, "Wide Screen Format"},
        {chkBW, "Black and White Film?"},
        {txtPurchaseDate, "Please enter the Date Purchased"},
        {txtPrice, "Please enter the Price Paid"},
        {cboStore, "Please select a Where Purchased"},
        {lstViewDate, "List of Dates DVD was Viewed"},
        {txtViewDate, "Please enter the Date DVD Was Last Viewed"},
        {chkMono, "Is this a Monaural Recording?"},
    };
    for (const auto &entry : statusTexts)
        m_fields->setStatusText(entry.control, QString::fromLatin1(entry.status));
    // Every text box routes field keys and selects its text on entry. All except txtLabel mark the
    // record changed on each edit.
    for (QLineEdit *box : {txtUPCCode, txtTitle, txtStars, txtLabel, txtDiscs, txtTime, txtReleaseYear, txtPurchaseDate,
                           txtPrice, txtViewDate}) {
        m_fields->routeFieldKeys(box);
        m_fields->selectTextOnEntry(box);
        // txtLabel has its own handler below, which also marks the change, so it is left out here
        // to avoid marking it twice.
        if (box != txtLabel)
            connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
    }
    m_fields->routeFieldKeys(chkBlueRay);
    m_fields->routeFieldKeys(chkMono);
    for (QComboBox *combo : {cboType, cboRating, cboStore}) {
        m_fields->routeComboKeys(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    }
    for (QCheckBox *check : {chkBlueRay, chkWideScreen, chkBW, chkMono})
        connect(check, &QCheckBox::stateChanged, this, [this] { markChanged(); });
    // Type-ahead against lstLabel runs only while marking() holds and the box is editable, so text
    // set by showRecord in view mode does not trigger it.
    connect(txtLabel, &QLineEdit::textChanged, this, [this] {
        if (marking() && !txtLabel->isReadOnly())
            rtnTypeOMatic(txtLabel, lstLabel);
        markChanged();
    });
    // Typing past the full box (a scanner's 48 characters) overflows the entry; see upcCodeLeft.
    connect(txtUPCCode, &QLineEdit::inputRejected, this, [this] {
        // inputRejected also fires for rejected characters. The flag is set only when the box is
        // already at its maxLength, which is the overflow case that takeUpcCode discards.
        if (txtUPCCode->text().size() >= txtUPCCode->maxLength())
            m_upcOverflowed = true;
    });
    // Entering the box clears any overflow left from earlier typing.
    m_fields->onEntry(txtUPCCode, [this] { m_upcOverflowed = false; });
    m_fields->onLostFocus(txtUPCCode, [this] { upcCodeLeft(); });
    m_fields->onLostFocus(txtTime, [this] {
        bool beep = false;
        // FormatTimeEntry returns the reformatted time and sets beep for input it could not take.
        // The text is rewritten only when it differs, so leaving the box unchanged does not mark
        // the record changed.
        const QString time = FormatTimeEntry(txtTime->text(), &beep);
        if (beep)
            Beep();
        if (time != txtTime->text())
            txtTime->setText(time);
    });
    // The purchase and viewing dates are both checked by ValidateDateBox when they lose focus.
    for (QLineEdit *box : {txtPurchaseDate, txtViewDate})
        m_fields->onLostFocus(box, [box] { ValidateDateBox(box); });
    m_fields->onLostFocus(txtPrice, [this] {
        // A text that is no amount stays as typed; the save refuses it.
        if (const auto price = ParsePrice(txtPrice->text()); price && !txtPrice->text().trimmed().isEmpty())
            txtPrice->setText(PriceText(*price));
    });
}

void frmDVDFile::upcCodeLeft()
{
    // The UPC handling runs under the refusal guard, so a catalogue error from the manufacturer
    // lookup is reported against txtUPCCode_LostFocus rather than escaping the focus event.
    guardedWithRefusals(this, slot(), QStringLiteral("txtUPCCode_LostFocus"), [this] { takeUpcCode(); });
}

void frmDVDFile::takeUpcCode()
{
    // A scanner that types its digits arrives here as typed text; no decoder for raw scanner
    // output is part of the program. An entry longer than the box is no code: its beginning,
    // all the box took of it, is not kept.
    if (std::exchange(m_upcOverflowed, false)) {
        txtUPCCode->clear();
        Beep();
        return;
    }
    // UPCOfEAN puts the entered code into UPC form. The box is rewritten only on a difference, to
    // avoid a needless change mark.
    const QString code = UPCOfEAN(txtUPCCode->text());
    if (code != txtUPCCode->text())
        txtUPCCode->setText(code);
    // The manufacturer is filled in as the label only for a new DVD whose label is still empty, so
    // it never overwrites a typed or stored label.
    if (txtLabel->text().isEmpty() && frame().slot().mode() == RecordModeNew)
        txtLabel->setText(GetManufacturer(txtUPCCode->text()));
}

void frmDVDFile::LoadRules()
{
    // The rules name the window's own page 0; the window follows them into whichever page slot
    // of the main window it works in.
    LoadFieldsDisabled(this);
    // The field rules are loaded disabled first, then tied to the slot the window works in, for
    // example page 0 of the rules mapped to the slot returned by slot().
    FollowRulesIntoSlot(this, slot());
}

void frmDVDFile::LoadLookupCombos()
{
    LoadDvdTypeCombo(cboType);
    LoadStoreCombo(cboStore);
    LoadRatingCombo(cboRating);
    // Index -1 leaves each combo with no choice until showRecord or the user sets one.
    for (QComboBox *combo : {cboType, cboStore, cboRating})
        combo->setCurrentIndex(-1);
}

void frmDVDFile::Form_Activate()
{
    // Refusals during reactivation are reported through the guard. The hourglass is cleared
    // whether or not activate finished.
    guardedWithRefusals(this, slot(), QStringLiteral("Form_Activate"), [this] { activate(); });
    SetHourglass(false);
}

void frmDVDFile::activate()
{
    gMessageTitle = DVDFileTitle;
    gDefaultStatusText.clear();
    // A DVD being added or changed stays as it is when a window opened over it closes.
    const int mode = frame().slot().mode();
    if (mode == RecordModeNew || mode == RecordModeModify)
        return;
    // In other modes the window is reset to viewing: the toolbar goes back to its browse state,
    // the rules are reloaded, the list is reread and the fields are locked.
    SetToolbarState(this, false, slot());
    ShowLoadingStatus(this, DVDFileTitle);
    frame().slot().setMode(RecordModeView);
    LoadRules();
    // Rereading the list returns to the full DVD list, so any type filter or search position from
    // before is dropped.
    readList(slot());
    EnableDisableFormFields(this, false, slot(), false);
    SetHourglass(false);
}

void frmDVDFile::showChildModal(QWidget *child)
{
    // Once the child dialog closes, activate rereads and redisplays the list unless a DVD is being
    // added or modified.
    windows().showModal(child);
    activate();
}

bool frmDVDFile::LoadFields(int viewOption)
{
    // read is set only after readList returns, so a refusal caught by the guard leaves it false.
    // mnuView_Click relies on this to restore the order checks.
    bool read = false;
    guardedWithRefusals(this, slot(), QStringLiteral("LoadFields"), [&] {
        readList(viewOption);
        read = true;
    });
    return read;
}

void frmDVDFile::readList(int viewOption)
{
    openList(viewOption);
    showList();
}

void frmDVDFile::openList(int viewOption)
{
    int typeId = 0;
    QString caption;
    // Option 4 first asks for a DVD type. Other values read all DVDs, and only the order check
    // decides the sort.
    if (viewOption == 4) {
        gSelectedTypeDescription.clear();
        frmSelectType picker(this, DvdTypeList());
        showChildModal(&picker);
        // A picker answer of 0 or less keeps typeId 0 and the default caption, which means all
        // types.
        typeId = gSelectedTypeID;
        if (typeId > 0)
            caption = DvdViewCaption(typeId, gSelectedTypeDescription);
    }
    // The list is read beside the one shown, which stays when the catalogue refuses.
    auto records = std::make_unique<Recordset>();
    // The new recordset is opened keyset/optimistic on the catalogue connection. If Open throws,
    // records is discarded and rsDVDs keeps the list already shown.
    records->Open(DvdListQuery(typeId, mnuView[1]->isChecked()), CatalogueConnection(), adOpenKeyset, adLockOptimistic);
    rsDVDs = std::move(records);
    // The label above the list names the type being viewed, or gives the all-types caption when
    // none was picked.
    lblView->setText(caption.isEmpty() ? DvdViewCaption(0, QString()) : caption);
}

void frmDVDFile::showList()
{
    Recordset &records = dvds();
    // An empty list is left as it is. Otherwise the view starts at the first DVD.
    if (!records.Eof())
        records.MoveFirst();
    // DataControl resets the navigation for this recordset and slot, and its result becomes the
    // status bar text.
    ShowStatus(this, DataControl(DataActionReset, records, slot()));
    DisplayFields();
}

void frmDVDFile::showRecord(Recordset &records)
{
    // Columns missing from the catalogue read as a null QVariant. The BlueRay and Mono boxes then
    // show unticked and the other fields empty.
    const auto field = [&records](const char *name) {
        const QString column = QString::fromLatin1(name);
        return records.HasField(column) ? records.Fields(column) : QVariant();
    };
    int slotNumber = slot();
    txtTitle->setText(ArticleTitleText(field("ArticleTitle"), field("Title")));
    txtUPCCode->setText(field("UPCCode").toString());
    txtStars->setText(field("Stars").toString());
    txtLabel->setText(field("Label").toString());
    // The stored IDs are matched against the combo entries through SetComboElement, for the type,
    // rating and store.
    SetComboElement(cboType, field("Type"), slotNumber);
    txtDiscs->setText(field("Discs").toString());
    txtTime->setText(RunningTimeText(field("Time")));
    txtReleaseYear->setText(field("ReleaseYear").toString());
    SetComboElement(cboRating, field("RatingID"), slotNumber);
    const auto tick = [&field](QCheckBox *box, const char *column) { box->setChecked(field(column).toInt() != 0); };
    tick(chkWideScreen, "WideScreen");
    tick(chkBW, "B&W");
    tick(chkBlueRay, "BlueRay");
    tick(chkMono, "Mono");
    const QVariant purchased = field("PurchaseDate");
    // A null purchase date shows as an empty box rather than a formatted null.
    txtPurchaseDate->setText(purchased.isNull() ? QString() : Format(purchased, QStringLiteral("MM/DD/YYYY")));
    txtPrice->setText(PriceText(field("Price")));
    // The price as shown is remembered so that write can tell whether the user edited it.
    m_shownPrice = txtPrice->text();
    SetComboElement(cboStore, field("StoreID"), slotNumber);
    // The cover picture is looked up by the displayed UPC code and fitted into the cover box
    // geometry saved in buildControls.
    DisplayGraphicFile(imgFrontCover, m_coverHeight, m_coverWidth, m_coverLeft, m_coverTop, txtUPCCode->text(),
                       QString());
    lblMore[1]->setVisible(false);
    // The current UPC code is published through gCurrentUPCCode.
    gCurrentUPCCode = txtUPCCode->text();
}

void frmDVDFile::showEmptyList()
{
    // The load before the window shows reads the list once more at its activation: the box comes
    // once.
    if (isVisible())
        NoRecordsMessage();
}

void frmDVDFile::displayed(bool shown)
{
    // Whether or not a record is shown, the entry box is hidden and the date list comes back. The
    // list is reloaded for the current DVD's UPC code, or emptied.
    txtViewDate->setVisible(false);
    if (shown)
        LoadViewDates(dvds().Fields(QStringLiteral("UPCCode")).toString());
    else
        lstViewDate->clear();
    lstViewDate->setVisible(true);
}

void frmDVDFile::LoadViewDates(const QString &upcCode)
{
    lstViewDate->clear();
    // Each stored viewing date for the code is added in MM/DD/YYYY form, and the list is cleared
    // first so dates never pile up across records.
    for (const QVariant &day : ViewDates(CatalogueConnection(), upcCode))
        lstViewDate->addItem(Format(day, QStringLiteral("MM/DD/YYYY")));
}

bool frmDVDFile::write()
{
    Recordset &records = dvds();
    // A new DVD always writes its price, because there is no stored price to keep.
    const bool isNew = adding();
    // The box shows the price to the cent: left as shown, the stored price stays, unchecked.
    const bool writePrice = isNew || txtPrice->text() != m_shownPrice;
    DvdValues values;
    const DvdEntries entries{txtDiscs->text(),
                             txtTime->text(),
                             txtReleaseYear->text(),
                             txtPurchaseDate->text(),
                             writePrice ? txtPrice->text() : QString(),
                             txtViewDate->text()};
    // The title is checked before the other entries, and only the first problem found is reported.
    // On success CheckDvdEntries fills values with the parsed numbers and dates.
    std::optional<EntryProblem> problem = CheckDvdTitle(txtTitle->text());
    if (!problem)
        problem = CheckDvdEntries(entries, &values);
    if (problem) {
        Tell(problem->message, vbExclamation);
        // EntryProblem names the offending control by object name. If no child has that name, only
        // the message is shown.
        if (auto *control = findChild<QWidget *>(problem->control))
            control->setFocus();
        return false;
    }
    DvdFields fields;
    fields.title = txtTitle->text();
    fields.upcCode = txtUPCCode->text();
    fields.stars = txtStars->text();
    fields.label = txtLabel->text();
    fields.type = GetComboValue(cboType);
    fields.rating = GetComboValue(cboRating);
    fields.store = GetComboValue(cboStore);
    fields.wideScreen = IsChecked(chkWideScreen);
    fields.blackAndWhite = IsChecked(chkBW);
    fields.blueRay = IsChecked(chkBlueRay);
    fields.mono = IsChecked(chkMono);
    // The presence of the BlueRay and Mono columns in the open list is passed on, together with
    // the ticks, for DvdRow to build the row.
    fields.hasBlueRayColumn = records.HasField(QStringLiteral("BlueRay"));
    fields.hasMonoColumn = records.HasField(QStringLiteral("Mono"));
    const RowValues row = DvdRow(fields, values, writePrice);
    // writeRow gets the row, the callback that stores an entered view date under the UPC code
    // (setting gReturnCode), and IsDuplicateKey to recognise a duplicate-key refusal.
    const bool saved = writeRow(
        isNew, row,
        [&] {
            if (values.viewDate.isValid())
                gReturnCode = AddViewDate(CatalogueConnection(), txtUPCCode->text(), values.viewDate);
        },
        IsDuplicateKey);
    // The typed view date is cleared only after a successful save, so a refused save keeps it for
    // another try.
    if (saved)
        txtViewDate->clear();
    return saved;
}

Recordset *frmDVDFile::records()
{
    return &dvds();
}

QWidget *frmDVDFile::firstField() const
{
    // The UPC code is the field that editing starts from.
    return txtUPCCode;
}

bool frmDVDFile::clearForNew()
{
    // A new DVD starts with Wide Screen ticked and no pictures. The date list is swapped for the
    // entry box so a viewing date can be typed.
    chkWideScreen->setChecked(true);
    imgMore[0]->setVisible(false);
    imgMore[1]->setVisible(false);
    imgFrontCover->setVisible(false);
    lblMore[0]->clear();
    lblMore[1]->clear();
    lstViewDate->setVisible(false);
    txtViewDate->setVisible(true);
    // Ticking Wide Screen is an edit like any other.
    return true;
}

bool frmDVDFile::beginModify()
{
    // Modifying swaps the date list for the entry box, as adding does, so one new viewing date can
    // be entered.
    lstViewDate->setVisible(false);
    txtViewDate->setVisible(true);
    return true;
}

void frmDVDFile::mnuPrint_Click()
{
    try {
        // The tape number is cleared and the window's object name is passed to the report menu.
        gCurrentTapeNumber.clear();
        QString name = objectName();
        ShowReportMenu(name);
    } catch (const VbError &) {
        // Printing never stops the window.
    }
    // Whether printing succeeded or threw, the window is reactivated.
    Form_Activate();
}

bool frmDVDFile::returnStep()
{
    // Returning only resets the toolbar to its browse state and lets the return proceed.
    SetToolbarState(this, false, slot());
    return true;
}

void frmDVDFile::mnuExit_Click()
{
    // If the user keeps unsaved changes, the program keeps running.
    if (!frame().abandonChanges())
        return;
    // Pending events are processed before the program ends with the user-stop exit code.
    DoEvents();
    windows().endProgram(ExitCodeUserStop);
}

void frmDVDFile::mnuView_Click(int index)
{
    // Qt has already toggled the checked state. If the user keeps the changes, that toggle is
    // undone so the menu still shows the current order.
    if (!frame().abandonChanges()) {
        mnuView[std::size_t(index)]->setChecked(!mnuView[std::size_t(index)]->isChecked());
        return;
    }
    // The checks are saved so a refused reload can put them back.
    const bool byTitle = mnuView[1]->isChecked();
    const bool byArtist = mnuView[2]->isChecked();
    // The checks are set before the reload because openList reads mnuView[1] to choose the order.
    mnuView[1]->setChecked(index == 1);
    mnuView[2]->setChecked(index == 2);
    // A list the catalogue refused leaves the order shown checked.
    if (!LoadFields(index)) {
        mnuView[1]->setChecked(byTitle);
        mnuView[2]->setChecked(byArtist);
    }
}

void frmDVDFile::mnuViewType_Click()
{
    if (!frame().abandonChanges())
        return;
    // View option 4 makes openList show the type picker before reading the list.
    LoadFields(4);
}

void frmDVDFile::mnuFindFirst_Click()
{
    // In view mode nothing is pending; the search goes on whatever the answer.
    frame().abandonChanges();
    try {
        // FindFirst is handed three steps: the dialog, the search and the display of a found DVD.
        FindFirstSteps steps;
        steps.showDialog = [this] {
            frmSearch *search = frmSearch::instance();
            search->cboSearchOption->clear();
            search->cboSearchOption->addItem(QStringLiteral("Search for DVD Title"), int(DvdSearchTitle));
            search->cboSearchOption->addItem(QStringLiteral("Search for Star's Name"), int(DvdSearchStars));
            search->cboSearchOption->addItem(QStringLiteral("Search for UPC Code"), int(DvdSearchUPC));
            // The activation after the dialog reads the full list again, so the search runs over
            // all DVDs.
            showChildModal(search);
        };
        steps.find = [this] {
            // The argument is wrapped in gWildcardMany on both sides, so it matches anywhere in
            // the chosen column.
            gSearchArgument = gWildcardMany + gSearchArgument + gWildcardMany;
            gSearchCriteria = DvdFindCriteria(gSearchOption, gSearchArgument);
            // Only criteria built here count as the window's own search, which mnuFindNext then
            // repeats.
            m_ownSearch = !gSearchCriteria.isEmpty();
            Recordset &records = dvds();
            // The search starts from the first record and goes forward. Reaching Eof means nothing
            // matched.
            if (m_ownSearch)
                records.Find(gSearchCriteria, 0, adSearchForward, int(adBookmarkFirst));
            if (m_ownSearch && !records.Eof())
                return FindOutcome::Found;
            // On no match the wildcards are stripped, leaving gSearchArgument as the user typed
            // it.
            gSearchArgument.remove(gWildcardMany);
            return FindOutcome::NotFound;
        };
        steps.showFound = [this] { DisplayFields(); };
        FindFirst(this, steps);
    } catch (const VbError &) {
        // A list the catalogue refused to read again is not searched.
        SetHourglass(false);
        ReportRefusalOrFatal(slot(), WindowLocation(this, QStringLiteral("mnuFindFirst")));
    }
}

void frmDVDFile::mnuFindNext_Click()
{
    const int s = slot();
    Recordset &records = dvds();
    try {
        // The current position is saved in the slot's bookmark so that falling off the end can go
        // back to it.
        RecordBookmarkOf(s) = records.Bookmark();
        records.MoveNext();
        // Before a search of its own the window shows the next DVD: a criterion the main window
        // left names the album table.
        if (m_ownSearch && !gSearchCriteria.isEmpty() && !records.Eof())
            records.Find(gSearchCriteria);
        // At Eof the saved bookmark is restored and a beep marks that there is no further DVD or
        // match.
        if (!records.Eof()) {
            DisplayFields();
        } else {
            records.setBookmark(RecordBookmarkOf(s));
            Beep();
        }
    } catch (const VbError &e) {
        // Having no current record only beeps. Any other catalogue error is reported for this
        // slot.
        if (e.number() != VbErr::NoCurrentRecord) {
            ReportRefusalOrFatal(slot(), WindowLocation(this, QStringLiteral("mnuFindNext_Click")));
            return;
        }
        Beep();
    }
}

void frmDVDFile::mnuHelpAbout_Click()
{
    frmAbout about(this);
    // The About box goes through showChildModal, so closing it reactivates the window, and any
    // refusal from that reread is reported through the guard.
    guardedWithRefusals(this, slot(), QStringLiteral("mnuHelpAbout_Click"), [&] { showChildModal(&about); });
}

} // namespace zorvaks
