/*
 * Builds the store window, reads the stores from the catalogue and lets the base DataWindow drive
 * the record commands through the overrides below. The constructor lays out the ID, name and
 * update-date boxes with their labels, adds the toolbar, status bar and the File and Help menus,
 * then saves the caller's state of slot 0 and reads the stores. rsVendors is the recordset that
 * showRecord, write and deleteRecord all work on. It is replaced only after a read succeeds. Each
 * activation reads the stores again. Only the name is taken from the screen on a save: the ID
 * comes from GenerateID for a new store, and the update date is always today.
 */
#include "dvd/frmvendors.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "dvd/dvdrecord.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/navigation.h"
#include "framework/recordkeys.h"
#include "framework/refusedwrite.h"
#include "framework/storerecord.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace zorvaks {

namespace {

const QString VendorsTitle = QStringLiteral("Vendor Information");
constexpr int VendorsToolbarMask = 28200; // &H6E28
constexpr int VendorsSlot = 0;

QAction *addItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

frmVendors::frmVendors(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("frmVendors"));
    setWindowTitle(QStringLiteral("Vendor Purchase Information"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Unsaved edits bring up a question before the record is left, rather than being dropped.
    frame().setAsksAboutChanges(true);
    // The close box is Return, as in the other data windows: a store being typed is asked about
    // rather than dropped, and No keeps it on screen. The main window's own state of slot 0 comes
    // back at the unload either way.
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    // The index is set before saveCallerState, so the state saved, and put back at unload, is slot
    // 0's.
    frame().slot().setIndex(VendorsSlot);
    frame().slot().saveCallerState();

    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    txtID = new QLineEdit(central);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setAlignment(Qt::AlignRight);
    txtSource = new QLineEdit(central);
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtUpdateDate = new QLineEdit(central);
    txtUpdateDate->setObjectName(QStringLiteral("txtUpdateDate"));
    txtUpdateDate->setAlignment(Qt::AlignRight);
    // Each label is its box's buddy, so the & key in its caption moves the focus to the box. The
    // accessible name is the caption without & and colon: "&Vendor Name:" gives "Vendor Name".
    int row = 0;
    for (const auto &[caption, field] : {std::pair{"&ID:", txtID}, {"&Vendor Name:", txtSource},
                                         {"&Update Date:", txtUpdateDate}}) {
        auto *label = new QLabel(QString::fromLatin1(caption), central);
        label->setBuddy(field);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setAccessibleName(QString::fromLatin1(caption).remove(u'&').remove(u':'));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The tab order follows the grid rows: ID, name, date.
    setTabOrder(txtID, txtSource);
    setTabOrder(txtSource, txtUpdateDate);
    setCentralWidget(central);
    addToolbar();
    StatusBar1 = addStatusBar();
    buildMenus();
    // The designed size is in twips and is converted to pixels here.
    resize(twipsToPixels(7290), twipsToPixels(2550));

    m_fields = new FieldEventRouter(this);
    m_fields->setStatusText(txtID, QStringLiteral("Vendor ID"));
    m_fields->setStatusText(txtSource, QStringLiteral("Vendor Description"));
    m_fields->setStatusText(txtUpdateDate, QStringLiteral("Date of Last Update"));
    for (QLineEdit *box : {txtID, txtSource, txtUpdateDate}) {
        m_fields->routeFieldKeys(box);
        m_fields->selectTextOnEntry(box);
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
    }
    // The date box is checked only when it loses the focus, not while it is being typed in.
    m_fields->onLostFocus(txtUpdateDate, [this] { ValidateDateBox(txtUpdateDate); });

    // Form_Load
    try {
        SetHourglass(true);
        gMessageTitle = VendorsTitle;
        LoadFieldsDisabled(this);
        // Slot 0 here is the same slot as VendorsSlot.
        frame().setUp(0, VendorsToolbarMask);
        connectToolbarCommands();
        // A catalogue that refuses the stores keeps the window from opening; the window that opens
        // it tells why.
        readStores();
    } catch (const VbError &) {
        // On a failure the hourglass is cleared before the refusal is handed on, so it is not left
        // showing.
        SetHourglass(false);
        PassRefusalOrFatal(WindowLocation(this, QStringLiteral("Form_Load")));
    }
    SetHourglass(false);
}

frmVendors::~frmVendors() = default;

void frmVendors::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addItem(file, "mnuNew", "&New Record"), &QAction::triggered, this, [this] { mnuNew_Click(); });
    connect(addItem(file, "mnuModify", "&Modify Record"), &QAction::triggered, this, [this] { mnuModify_Click(); });
    // Delete Record stays wired to mnuDelete_Click but is hidden from the menu.
    QAction *remove = addItem(file, "mnuDelete", "Delete Record");
    remove->setVisible(false);
    connect(remove, &QAction::triggered, this, [this] { mnuDelete_Click(); });
    connect(addItem(file, "mnuSave", "&Save Record"), &QAction::triggered, this, [this] { mnuSave_Click(); });
    connect(addItem(file, "mnuCancel", "&Cancel Changes"), &QAction::triggered, this, [this] { mnuCancel_Click(); });
    file->addSeparator()->setObjectName(QStringLiteral("mnuD1"));
    connect(addItem(file, "mnuReturn", "&Return"), &QAction::triggered, this, [this] { Return(); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(help, "mnuContents", "Help &Topics"), &QAction::triggered, this,
            [] { rtnHelpContents(QString()); });
    // Index and Search exist only as hidden items, and so does the separator before the web items.
    addItem(help, "mnuIndex", "&Index...")->setVisible(false);
    addItem(help, "mnuSearchHelp", "&Search...")->setVisible(false);
    QAction *d30 = help->addSeparator();
    d30->setObjectName(QStringLiteral("mnuD30"));
    d30->setVisible(false);
    // The web items are created without a caption; each one opens its global address through the
    // shell.
    connect(addItem(help, "mnuWeb1", ""), &QAction::triggered, this, [this] { OpenWithShell(gWebAddress1, this); });
    connect(addItem(help, "mnuWeb2", ""), &QAction::triggered, this, [this] { OpenWithShell(gWebAddress2, this); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuD31"));
    // The about item has no action in this window.
    addItem(help, "mnuAbout", "&About Program");
}

void frmVendors::Form_Activate()
{
    // Restores this window's message title and clears the default status text before the stores
    // are read again, so messages during the read carry this window's title.
    gMessageTitle = VendorsTitle;
    gDefaultStatusText.clear();
    LoadFieldsDisabled(this);
    LoadFields();
    SetHourglass(false);
}

void frmVendors::LoadFields()
{
    // A refusal is told for slot 0. The stores already on screen stay, because readStores replaces
    // rsVendors only after its open has succeeded.
    guardedWithRefusals(this, VendorsSlot, QStringLiteral("LoadFields"), [this] { readStores(); });
}

void frmVendors::readStores()
{
    // The stores are read beside those shown, which stay when the catalogue refuses.
    auto stores = std::make_unique<Recordset>();
    // OpenStores fills a new set. Only if it does not raise does the move replace rsVendors, which
    // frees the old set.
    OpenStores(*stores, CatalogueConnection());
    rsVendors = std::move(stores);
    // The reset's result goes to the status bar, and then DisplayFields shows the current store
    // through showRecord.
    ShowStatus(this, DataControl(DataActionReset, *rsVendors, VendorsSlot));
    DisplayFields();
}

void frmVendors::showRecord(Recordset &records)
{
    txtID->setText(records.Fields(QStringLiteral("ID")).toString());
    txtSource->setText(records.Fields(QStringLiteral("Description")).toString());
    // A Null UpdateDate leaves the date box empty instead of passing Null to Format. Any other
    // value is shown in the MM/DD/YYYY pattern.
    const QVariant updated = records.Fields(QStringLiteral("UpdateDate"));
    txtUpdateDate->setText(updated.isNull() ? QString() : Format(updated, QStringLiteral("MM/DD/YYYY")));
}

void frmVendors::rowMissing()
{
    // A missing row is fatal only while a record is being modified; in any other mode nothing is
    // done here.
    if (frame().slot().mode() == RecordModeModify)
        ReportFatalError(WindowLocation(this, QStringLiteral("DisplayFields:RecordMode")));
}

void frmVendors::displayed(bool)
{
    ShowRecordPosition(this, VendorsSlot);
    SetHourglass(false);
}

bool frmVendors::write()
{
    // Only a new store gets an ID, generated from the ID column of the CDSTORE table.
    const bool isNew = adding();
    return writeRecord(
        isNew,
        [&] {
            if (isNew) {
                int dateBased = 0;
                rsVendors->setField(QStringLiteral("ID"), GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), dateBased));
            }
            // Every save rewrites the name and stamps UpdateDate with today at midnight, so the
            // text in the date box is never written.
            rsVendors->setField(QStringLiteral("Description"), txtSource->text());
            rsVendors->setField(QStringLiteral("UpdateDate"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        },
        {}, IsDuplicateStore, {{QStringLiteral("Description"), txtSource->objectName()}});
}

QWidget *frmVendors::firstField() const
{
    // The focus goes to the name box, because a new store's ID comes from GenerateID in write and
    // is not typed.
    return txtSource;
}

bool frmVendors::deleteRecord()
{
    int slot = VendorsSlot;
    try {
        // A store that purchases or DVDs still name is deleted only with their store numbers
        // cleared, in one transaction, once the user has agreed.
        const QVariant id = rsVendors->Fields(QStringLiteral("ID"));
        const StoreReferences references = CountStoreReferences(CatalogueConnection(), id);
        // With no purchase or DVD naming the store, the plain delete runs with no store-use
        // question.
        if (!references.any())
            return rtnDeleteRecord(*rsVendors, slot, QString());
        // The store numbers are cleared inside the transaction before the user is asked. Only a
        // confirmed delete commits.
        ScopedTransaction transaction(CatalogueConnection());
        ClearStoreReferences(CatalogueConnection(), id);
        const bool deleted = rtnDeleteRecord(*rsVendors, slot, StoreInUsePrompt(references));
        if (deleted)
            transaction.commit();
        return deleted;
    } catch (const VbError &e) {
        // No current record means there is nothing to delete: it returns false without a report.
        // Any other error is reported for slot 0.
        if (e.number() != VbErr::NoCurrentRecord)
            ReportRefusalOrFatal(VendorsSlot, WindowLocation(this, QStringLiteral("mnuDelete_Click")));
    }
    return false;
}

bool frmVendors::returnStep()
{
    // Turns the toolbar off for slot 0 and shows the main window again if it is loaded. Returning
    // true lets the return go on.
    SetToolbarState(this, false, VendorsSlot);
    if (MainWindowLoaded())
        MainWindow().widget()->show();
    SetHourglass(false);
    return true;
}

} // namespace zorvaks
