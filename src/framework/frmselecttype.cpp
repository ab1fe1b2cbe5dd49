/*
 * Builds the category picker from a TypeList; CDTypeList supplies the album categories in use. The
 * constructor lays out the prompt, combo and OK button and fills the combo at once through
 * LoadFiles, so a refused query throws out of the constructor. When the query yields nothing, the
 * user is told and showEvent queues a reject. OK copies the chosen key and text into
 * gSelectedTypeID and gSelectedTypeDescription and accepts.
 */
#include "framework/frmselecttype.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "framework/cdlookups.h"
#include "framework/dialogresults.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

TypeList CDTypeList()
{
    // The values fill the TypeList fields in declaration order: caption, prompt, query, key
    // column, display column, first item, and the text shown when there are none.
    return {QStringLiteral("Select CD Type"),
            QStringLiteral("Select a Category of CDs to View:"),
            UsedCDTypesQuery(),
            QStringLiteral("Type"),
            QStringLiteral("Description"),
            QStringLiteral("<All CD's>"),
            QStringLiteral("No CD Types have been used!")};
}

frmSelectType::frmSelectType(QWidget *parent, const TypeList &list)
    : CallerOwnedDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_list(list)
{
    setObjectName(QStringLiteral("frmSelectType"));
    setWindowTitle(m_list.caption);
    setFixedSize(twipsToPixels(4680), twipsToPixels(1200));

    lblSelect = new QLabel(m_list.prompt, this);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    // Named by its prompt before anything is chosen, not by the item it shows.
    lblSelect->setBuddy(cboType);
    // The trailing colon is dropped for screen readers; "Select a Category of CDs to View:"
    // becomes "Select a Category of CDs to View".
    QString name = m_list.prompt;
    if (name.endsWith(u':'))
        name.chop(1);
    cboType->setAccessibleName(name);
    cmdOkay = new QPushButton(QStringLiteral("OK"), this);
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    // Keeps OK from becoming the dialog's default button when it takes the focus, so Return in the
    // combo does not press it that way.
    cmdOkay->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(cboType, 1);
    row->addWidget(cmdOkay);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSelect);
    layout->addLayout(row);

    auto *fields = new FieldEventRouter(this);
    fields->routeFieldKeys(cboType);
    connect(cmdOkay, &QPushButton::clicked, this, &frmSelectType::cmdOkay_Click);

    CenterForm(this);
    LoadFiles();
}

void frmSelectType::LoadFiles()
{
    // A catalogue that refuses the categories is no catalogue without any: the refusal goes on to
    // the window that opens the picker.
    const int result = LoadComboBox(cboType, m_list.sql, m_list.keyColumn, m_list.displayColumn, m_list.firstItem,
                                    ComboRefusal::PassedOn);
    // Nothing is selected after loading. OK without a choice therefore leaves gSelectedTypeID
    // unchanged and sets an empty description.
    cboType->setCurrentIndex(-1);
    if (result == -1) {
        Tell(m_list.noneText, vbInformation);
        m_noCategories = true;
    }
}

void frmSelectType::showEvent(QShowEvent *event)
{
    CallerOwnedDialog::showEvent(event);
    // Nothing to choose from: the showing ends as if the user had closed the window.
    if (m_noCategories)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void frmSelectType::cmdOkay_Click()
{
    const QVariant type = GetComboValue(cboType);
    if (type.isValid())
        gSelectedTypeID = type.toInt();
    gSelectedTypeDescription = cboType->currentIndex() < 0 ? QString() : cboType->currentText();
    SetHourglass(false);
    accept();
}

} // namespace zorvaks
