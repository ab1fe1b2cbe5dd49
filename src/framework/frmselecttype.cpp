#include "framework/frmselecttype.h"
#include "core/appglobals.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/dialogresults.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

frmSelectType::frmSelectType(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelectType"));
    setWindowTitle(QStringLiteral("Select CD Type"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(1200));

    lblSelect = new QLabel(QStringLiteral("Select a Category of CDs to View:"), this);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cmdOkay = new QPushButton(QStringLiteral("OK"), this);
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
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
    // Table names keep their one spelling: a server may tell "Zorvak" from "ZORVAK".
    const int result = LoadComboBox(
        cboType,
        QStringLiteral("SELECT DISTINCT CDTYPE.Type, CDTYPE.Description ") + QStringLiteral("FROM CDTYPE ") +
            QStringLiteral("LEFT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type ") +
            QStringLiteral("WHERE ZORVAK.Type Is Not Null ") + QStringLiteral("ORDER BY CDTYPE.Description"),
        QStringLiteral("Type"), QStringLiteral("Description"), QStringLiteral("<All CD's>"));
    cboType->setCurrentIndex(-1);
    if (result == -1) {
        gMessageText = QStringLiteral("No CD Types have been used!");
        gReturnCode = MsgBox(gMessageText, vbInformation | vbOKOnly, gMessageTitle);
        m_noCategories = true;
    }
}

void frmSelectType::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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
