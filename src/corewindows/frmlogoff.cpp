/*
 * Builds the logoff warning, closes every database as it loads, then counts down: each Timer1 tick
 * adds its interval to ProgressBar1, and when the bar reaches its 30000 maximum logoffStep ends
 * the program. LOGOFF, Escape and the close box reach logoffStep at once. Only a user at level 9
 * sees Use Local DB, which reopens the control database and leaves through accept instead of
 * ending the program.
 */
#include "corewindows/frmlogoff.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/versiongate.h"
#include "framework/windowsetup.h"
#include "platform/vbformat.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zorvaks {

namespace {
// The bar counts in milliseconds, so 30000 is the 30-second countdown; the message gets its
// seconds by dividing by 1000.
constexpr int CountdownMilliseconds = 30000;
// Each tick adds this to the bar, so 30 ticks of 1000 reach the maximum.
constexpr int TickMilliseconds = 1000;
} // namespace

frmLogoff::frmLogoff(QWidget *parent) : DialogBase(parent), Timer1(CreateVbTimer())
{
    setObjectName(QStringLiteral("frmLogoff"));
    setWindowTitle(tr("Logoff Warning"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6960), twipsToPixels(3195));

    lblMessage = new QLabel(tr("message text goes here"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(twipsRect(120, 0, 6735, 2175));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setTextFormat(Qt::PlainText);
    QFont font = lblMessage->font();
    font.setPointSizeF(9.75);
    lblMessage->setFont(font);

    cmdLogoff = new QPushButton(tr("LOGOFF"), this);
    cmdLogoff->setObjectName(QStringLiteral("cmdLogoff"));
    cmdLogoff->setGeometry(twipsRect(2880, 2400, 1215, 375));
    cmdLocalDB = new QPushButton(tr("Use Local DB"), this);
    cmdLocalDB->setObjectName(QStringLiteral("cmdLocalDB"));
    cmdLocalDB->setGeometry(twipsRect(4800, 2400, 1215, 375));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twipsRect(120, 2880, 6735, 255));
    ProgressBar1->setTextVisible(false);

    connect(cmdLogoff, &QPushButton::clicked, this, &frmLogoff::cmdLogoff_Click);
    connect(cmdLocalDB, &QPushButton::clicked, this, &frmLogoff::cmdLocalDB_Click);
    Timer1->onTimer = [this] { Timer1_Timer(); };
    // Form_Load runs last in the constructor because it uses the label, bar, button and timer made
    // above.
    Form_Load();
}

frmLogoff::~frmLogoff() = default;

void frmLogoff::Form_Load()
{
    CenterForm(this);
    ProgressBar1->setMaximum(CountdownMilliseconds);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    Timer1->setInterval(TickMilliseconds);
    // Nobody works on the database while the notice stands.
    CloseAllDatabases();
    // With the maximum at 30000, the text after gMessageText and the title reads " will terminate
    // automatically in 30 seconds."
    lblMessage->setText(gMessageText + gProgramTitle + QStringLiteral(" will terminate automatically in ") +
                        FormatNumber(ProgressBar1->maximum() / 1000, QStringLiteral("#,##0")) +
                        QStringLiteral(" seconds."));
    // Hidden for every other user level, so only level 9 can stay on with the local database.
    cmdLocalDB->setVisible(gUserLevel == 9);
}

void frmLogoff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the base showEvent, activateWindow and setFocus bring the notice to the front as it
    // appears.
    activateWindow();
    setFocus();
}

void frmLogoff::Timer1_Timer()
{
    // The bar advances by the timer's own interval rather than a fixed step; ending at or past the
    // maximum both trigger the logoff.
    ProgressBar1->setValue(ProgressBar1->value() + Timer1->interval());
    if (ProgressBar1->value() >= ProgressBar1->maximum())
        logoffStep();
}

void frmLogoff::cmdLogoff_Click()
{
    logoffStep();
}

void frmLogoff::cmdLocalDB_Click()
{
    // This is the one exit that returns through accept instead of ending the program; the
    // countdown interval is zeroed and the bar cleared first.
    Timer1->setInterval(0);
    ProgressBar1->setValue(0);
    gReturnCode = OpenControlDatabase();
    gReturnCode = -1;
    accept();
}

bool frmLogoff::returnStep()
{
    // Needs no return value: logoffStep is declared noreturn, so control never comes back here.
    logoffStep();
}

void frmLogoff::logoffStep()
{
    // The countdown interval is zeroed before the program is ended, as on the Use Local DB path.
    Timer1->setInterval(0);
    LogoffProgram();
}
} // namespace zorvaks
