#include "dvd/frmvendors.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "dvd/dvdrecord.h"
#include "dvd/storerecord.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/listrows.h"
#include "framework/navigation.h"
#include "framework/recordkeys.h"
#include "framework/refusedwrite.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/values.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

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

frmVendors::frmVendors(QWidget *parent) : MainWindowBase(parent)
{
    setObjectName(QStringLiteral("frmVendors"));
    setWindowTitle(QStringLiteral("Vendor Purchase Information"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame().setAsksAboutChanges(true);
    frame().setCloseBox(WindowFrame::CloseBox::UnloadsAtOnce);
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
    setTabOrder(txtID, txtSource);
    setTabOrder(txtSource, txtUpdateDate);
    setCentralWidget(central);
    addToolbar();
    StatusBar1 = addStatusBar();
    buildMenus();
    resize(twipsToPixels(7290), twipsToPixels(2550));

    m_fields = new FieldEventRouter(this);
    m_fields->setStatusText(txtID, QStringLiteral("Vendor ID"));
    m_fields->setStatusText(txtSource, QStringLiteral("Vendor Description"));
    m_fields->setStatusText(txtUpdateDate, QStringLiteral("Date of Last Update"));
    for (QLineEdit *box : {txtID, txtSource, txtUpdateDate}) {
        m_fields->routeFieldKeys(box);
        m_fields->selectTextOnEntry(box);
        connect(box, &QLineEdit::textChanged, this, &frmVendors::markChanged);
    }
    txtUpdateDate->installEventFilter(this);

    // Form_Load
    try {
        SetHourglass(true);
        gMessageTitle = VendorsTitle;
        LoadFieldsDisabled(this);
        frame().setUp(0, VendorsToolbarMask);
        m_commands = {{QStringLiteral("new"), [this] { mnuNew_Click(); }},
                      {QStringLiteral("modify"), [this] { mnuModify_Click(); }},
                      {QStringLiteral("save"), [this] { mnuSave_Click(); }},
                      {QStringLiteral("cancel"), [this] { mnuCancel_Click(); }},
                      {QStringLiteral("delete"), [this] { mnuDelete_Click(); }},
                      {QStringLiteral("movefirst"), [this] { RecordData(DataActionFirst); }},
                      {QStringLiteral("moveprior"), [this] { RecordData(DataActionPrevious); }},
                      {QStringLiteral("movenext"), [this] { RecordData(DataActionNext); }},
                      {QStringLiteral("movelast"), [this] { RecordData(DataActionLast); }},
                      {QStringLiteral("return"), [this] { Return(); }}};
        connect(WindowToolbar(this), &QToolBar::actionTriggered, this, &frmVendors::toolbarButton);
        LoadFields();
    } catch (const VbError &) {
        ReportFatalError(WindowLocation(this, QStringLiteral("Form_Load")));
    }
    SetHourglass(false);
}

frmVendors::~frmVendors() = default;

void frmVendors::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addItem(file, "mnuNew", "&New Record"), &QAction::triggered, this, &frmVendors::mnuNew_Click);
    connect(addItem(file, "mnuModify", "&Modify Record"), &QAction::triggered, this, &frmVendors::mnuModify_Click);
    QAction *remove = addItem(file, "mnuDelete", "Delete Record");
    remove->setVisible(false);
    connect(remove, &QAction::triggered, this, &frmVendors::mnuDelete_Click);
    connect(addItem(file, "mnuSave", "&Save Record"), &QAction::triggered, this, &frmVendors::mnuSave_Click);
    connect(addItem(file, "mnuCancel", "&Cancel Changes"), &QAction::triggered, this, &frmVendors::mnuCancel_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuD1"));
    connect(addItem(file, "mnuReturn", "&Return"), &QAction::triggered, this, [this] { Return(); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(help, "mnuContents", "Help &Topics"), &QAction::triggered, this,
            [] { rtnHelpContents(QString()); });
    addItem(help, "mnuIndex", "&Index...")->setVisible(false);
    addItem(help, "mnuSearchHelp", "&Search...")->setVisible(false);
    QAction *d30 = help->addSeparator();
    d30->setObjectName(QStringLiteral("mnuD30"));
    d30->setVisible(false);
    connect(addItem(help, "mnuWeb1", ""), &QAction::triggered, this, [this] { OpenWithShell(gWebAddress1, this); });
    connect(addItem(help, "mnuWeb2", ""), &QAction::triggered, this, [this] { OpenWithShell(gWebAddress2, this); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuD31"));
    // The about item has no action in this window.
    addItem(help, "mnuAbout", "&About Program");
}

bool frmVendors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtUpdateDate && event->type() == QEvent::FocusOut) {
        QString entry = txtUpdateDate->text();
        const QString date = ValidateDate(entry);
        if (date != txtUpdateDate->text())
            txtUpdateDate->setText(date);
    }
    return MainWindowBase::eventFilter(watched, event);
}

void frmVendors::markChanged()
{
    const int mode = RecordModeOf(VendorsSlot);
    if (isVisible() && mode != RecordModeView && mode != RecordModeEmpty)
        SetToolbarState(this, true, VendorsSlot);
}

void frmVendors::showEvent(QShowEvent *event)
{
    MainWindowBase::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmVendors::Form_Activate()
{
    gMessageTitle = VendorsTitle;
    gDefaultStatusText.clear();
    LoadFieldsDisabled(this);
    LoadFields();
    SetHourglass(false);
}

void frmVendors::LoadFields()
{
    try {
        rsVendors.Close();
        rsVendors.Open(QStringLiteral("SELECT ID, Description, UpdateDate From CDSTORE ORDER BY Description"),
                       CatalogueConnection(), adOpenKeyset, adLockOptimistic);
        ShowStatus(this, DataControl(DataActionReset, rsVendors, VendorsSlot));
        DisplayFields();
    } catch (const VbError &) {
        ReportFatalError(WindowLocation(this, QStringLiteral("LoadFields")));
    }
}

void frmVendors::DisplayFields()
{
    try {
        ClearFormFields(this, VendorsSlot);
        if (RecordModeOf(VendorsSlot) != RecordModeEmpty) {
            try {
                RecordBookmarkOf(VendorsSlot) = rsVendors.Bookmark();
                txtID->setText(rsVendors.Fields(QStringLiteral("ID")).toString());
                txtSource->setText(rsVendors.Fields(QStringLiteral("Description")).toString());
                const QVariant updated = rsVendors.Fields(QStringLiteral("UpdateDate"));
                txtUpdateDate->setText(updated.isNull() ? QString() : Format(updated, QStringLiteral("MM/DD/YYYY")));
                RecordModeOf(VendorsSlot) = RecordModeView;
            } catch (const VbError &e) {
                if (e.number() != VbErr::NoCurrentRecord)
                    throw;
                if (RecordModeOf(VendorsSlot) == RecordModeModify)
                    ReportFatalError(WindowLocation(this, QStringLiteral("DisplayFields:RecordMode")));
                RecordModeOf(VendorsSlot) = RecordModeEmpty;
            }
        }
        SetToolbarState(this, false, VendorsSlot);
        EnableDisableFormFields(this, false, VendorsSlot, false);
        ShowRecordPosition(this, VendorsSlot);
        SetHourglass(false);
    } catch (const VbError &) {
        ReportRefusalOrFatal(VendorsSlot, WindowLocation(this, QStringLiteral("DisplayFields")));
    }
}

void frmVendors::UpdateFields()
{
    try {
        const bool adding = RecordModeOf(VendorsSlot) == RecordModeNew;
        try {
            WriteRecord(rsVendors, CatalogueConnection(), adding, [&] {
                if (adding) {
                    int dateBased = 0;
                    rsVendors.setField(QStringLiteral("ID"),
                                       GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), dateBased));
                }
                rsVendors.setField(QStringLiteral("Description"), txtSource->text());
                rsVendors.setField(QStringLiteral("UpdateDate"), QDateTime(QDate::currentDate(), QTime(0, 0)));
            });
        } catch (const VbError &e) {
            if (!IsDuplicateStore(e))
                throw;
            DuplicateRecordMessage();
            return;
        }
        if (adding)
            RecordCountOf(VendorsSlot) += 1;
        if (!adding && !RecordBookmarkOf(VendorsSlot).isNull()) {
            rsVendors.setBookmark(RecordBookmarkOf(VendorsSlot));
        } else {
            rsVendors.MoveFirst();
            CountFromFirstRecord(VendorsSlot);
        }
        DisplayFields();
    } catch (const VbError &error) {
        // The edit stays on screen, in its mode, unless the user asks for the stored record.
        if (!IsChangedByAnotherUser(error)) {
            ReportRefusalOrFatal(VendorsSlot, WindowLocation(this, QStringLiteral("UpdateFields")));
        } else if (AskShowStoredRecord(error)) {
            ReloadStoredRecord(rsVendors, VendorsSlot);
            DisplayFields();
        }
    }
}

void frmVendors::toolbarButton(QAction *button)
{
    RunToolbarCommand(this, m_commands, button);
}

void frmVendors::mnuNew_Click()
{
    if (!frame().abandonChanges())
        return;
    ClearFormFields(this, VendorsSlot);
    try {
        RecordBookmarkOf(VendorsSlot) = rsVendors.Bookmark();
    } catch (const VbError &) {
        RecordBookmarkOf(VendorsSlot) = QVariant();
    }
    RecordModeOf(VendorsSlot) = RecordModeNew;
    EnableDisableFormFields(this, true, VendorsSlot, false);
    txtSource->setFocus();
}

void frmVendors::mnuModify_Click()
{
    if (!frame().abandonChanges())
        return;
    txtSource->setFocus();
    RecordModeOf(VendorsSlot) = RecordModeModify;
    EnableDisableFormFields(this, true, VendorsSlot, false);
}

void frmVendors::mnuSave_Click()
{
    if (ValidFields(this, VendorsSlot))
        UpdateFields();
}

void frmVendors::mnuCancel_Click()
{
    if (!frame().abandonChanges())
        return;
    try {
        if (RecordModeOf(VendorsSlot) == RecordModeNew && !RecordBookmarkOf(VendorsSlot).isNull())
            rsVendors.setBookmark(RecordBookmarkOf(VendorsSlot));
    } catch (const VbError &) {
        // The store shown before New is gone; the list shows where it stands.
    }
    if (rsVendors.RecordCount() < 1)
        RecordModeOf(VendorsSlot) = RecordModeEmpty;
    DisplayFields();
    ShowRecordPosition(this, VendorsSlot);
}

void frmVendors::mnuDelete_Click()
{
    int slot = VendorsSlot;
    try {
        // A store that purchases or DVDs still name is deleted only with their store numbers
        // cleared, in one transaction, once the user has agreed.
        const QVariant id = rsVendors.Fields(QStringLiteral("ID"));
        const StoreReferences references = CountStoreReferences(CatalogueConnection(), id);
        bool deleted = false;
        if (!references.any()) {
            deleted = rtnDeleteRecord(rsVendors, slot, QString());
        } else {
            ScopedTransaction transaction(CatalogueConnection());
            ClearStoreReferences(CatalogueConnection(), id);
            deleted = rtnDeleteRecord(rsVendors, slot, StoreInUsePrompt(references));
            if (deleted)
                transaction.commit();
        }
        if (deleted)
            CountDeletedRecord(slot);
    } catch (const VbError &e) {
        if (e.number() != VbErr::NoCurrentRecord)
            ReportRefusalOrFatal(VendorsSlot, WindowLocation(this, QStringLiteral("mnuDelete_Click")));
    }
    DisplayFields();
}

void frmVendors::RecordData(int action)
{
    if (!frame().abandonChanges())
        return;
    try {
        const QString position = DataControl(action, rsVendors, VendorsSlot);
        if (!position.isEmpty())
            DisplayFields();
        ShowStatus(this, position);
    } catch (const VbError &) {
        ReportRefusalOrFatal(VendorsSlot, WindowLocation(this, QStringLiteral(" RecordData")));
    }
}

bool frmVendors::returnStep()
{
    SetToolbarState(this, false, VendorsSlot);
    if (MainWindowLoaded())
        MainWindow().widget()->show();
    SetHourglass(false);
    return true;
}

} // namespace zorvaks
