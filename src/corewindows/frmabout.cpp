/*
 * Builds and fills the modal about box: a framed picture column, two read-only text boxes for the
 * program and maker lines, a separator, a warning label and three buttons. The constructor fixes
 * the size, builds the controls and runs Form_Load, which centres the window, takes the main
 * window's icon, fills the boxes and shows the licence button only when License.txt exists in the
 * program folder. fitTextBoxes then grows the boxes to fit their text, moves what lies below them
 * and enlarges the fixed window by the same amount.
 */
#include "corewindows/frmabout.h"
#include "core/aboutinfo.h"
#include "core/appglobals.h"
#include "core/mainwindow.h"
#include "core/shell.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace zorvaks {

namespace {
// Read-only, with the vertical scroll bar always on and the button background, at 8.25 points and
// not bold, while the window's own font is bold.
QPlainTextEdit *textBox(QWidget *parent, const QString &name, const QRect &place)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setBackgroundRole(QPalette::Button);
    box->viewport()->setBackgroundRole(QPalette::Button);
    QFont font = box->font();
    font.setPointSizeF(8.25);
    font.setBold(false);
    box->setFont(font);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}
} // namespace

frmAbout::frmAbout(QWidget *parent) : CallerOwnedDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(5685), twipsToPixels(4500));
    QFont font = this->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    buildControls();
    Form_Load();
}

void frmAbout::buildControls()
{
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twipsRect(120, 120, 975, 2655));
    Picture2->setFrameShape(QFrame::Box);
    Picture2->setStyleSheet(QStringLiteral("background: white"));
    // A child of the frame, so its geometry is measured from the frame's corner, not the window's.
    Picture1 = new QLabel(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(240, 120, 495, 495));

    txtAbout = textBox(this, QStringLiteral("txtAbout"), twipsRect(1200, 120, 4335, 495));
    txtCopyright = textBox(this, QStringLiteral("txtCopyright"), twipsRect(1200, 720, 4335, 975));
    // Names for a screen reader, which the boxes and the picture have no caption to give.
    txtAbout->setAccessibleName(QStringLiteral("Program and database"));
    txtCopyright->setAccessibleName(QStringLiteral("Publisher"));
    Picture1->setAccessibleName(QStringLiteral("Program picture"));

    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    Line2->setGeometry(twipsToPixels(120), twipsToPixels(2880), twipsToPixels(5400), 2);

    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setGeometry(twipsRect(120, 3000, 3735, 1335));
    lblWarning->setWordWrap(true);

    cmdOkay = button(this, QStringLiteral("cmdOkay"), tr("O K"), twipsRect(4080, 3120, 1455, 300));
    cmdEULA = button(this, QStringLiteral("cmdEULA"), tr("VIEW EULA"), twipsRect(4080, 3480, 1455, 300));
    // Hidden until Form_Load finds the licence file.
    cmdEULA->hide();
    cmdSystem = button(this, QStringLiteral("cmdSystem"), tr("SYSTEM"), twipsRect(4080, 3840, 1455, 300));
    cmdOkay->setDefault(true);

    connect(cmdOkay, &QPushButton::clicked, this, &frmAbout::cmdOkay_Click);
    connect(cmdEULA, &QPushButton::clicked, this, &frmAbout::cmdEULA_Click);
    connect(cmdSystem, &QPushButton::clicked, this, &frmAbout::cmdSystem_Click);
}

void frmAbout::Form_Load()
{
    // A step that fails leaves the window with what was filled until then.
    try {
        // Without a primary screen the window stays where it was placed.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
        setWindowTitle(QStringLiteral("About ") + gProgramTitle);
        if (MainWindowLoaded())
            Picture1->setPixmap(MainWindow().widget()->windowIcon().pixmap(Picture1->size()));
        txtAbout->setPlainText(AboutProgramText().replace(CrLf, QStringLiteral("\n")));
        txtCopyright->setPlainText(AboutMakerText().replace(CrLf, QStringLiteral("\n")));
        if (QFileInfo::exists(gAppDir + QStringLiteral("License.txt")))
            cmdEULA->show();
    } catch (const VbError &) {
    }
    // Runs after the try, so the boxes are fitted to whatever text they got even when a step
    // threw.
    fitTextBoxes();
}

// Height a read-only box needs to show all of its lines at its width.
static int neededHeight(const QPlainTextEdit *box)
{
    // The usable width is the box width less both frames, the scroll bar's width and both document
    // margins. The text is measured wrapped at that width (at least 1 pixel) in a rectangle 1 <<
    // 20 high, so it is never cut. The frames, the margins and 2 spare pixels are then added back
    // onto the text height.
    const int margin = int(box->document()->documentMargin());
    const int width = box->width() - 2 * box->frameWidth() - box->verticalScrollBar()->sizeHint().width() - 2 * margin;
    const QRect lines = box->fontMetrics().boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                         Qt::TextWordWrap, box->toPlainText());
    return lines.height() + 2 * box->frameWidth() + 2 * margin + 2;
}

void frmAbout::fitTextBoxes()
{
    // The design's boxes hold their lines in the fonts they were drawn with; on this desktop's
    // font a box grows to show all of them, what lies below moves down and the window grows.
    const int aboutGrowth = std::max(0, neededHeight(txtAbout) - txtAbout->height());
    // The program box only grows, never shrinks, and the maker box moves down by that same growth
    // before it is fitted itself.
    txtAbout->resize(txtAbout->width(), txtAbout->height() + aboutGrowth);
    txtCopyright->move(txtCopyright->x(), txtCopyright->y() + aboutGrowth);
    txtCopyright->resize(txtCopyright->width(), std::max(txtCopyright->height(), neededHeight(txtCopyright)));
    // Example: if the maker box now ends at pixel 200, the 120-twip gap comes to 8 pixels and the
    // line sits at 190, then overflow is 200 + 8 - 190 = 18. The picture frame grows by 18, the
    // line, the label and all three buttons move 18 down, and the window grows 18 taller. With no
    // overflow nothing below moves.
    const int overflow = std::max(0, txtCopyright->geometry().bottom() + twipsToPixels(120) - Line2->y());
    if (overflow == 0)
        return;
    Picture2->resize(Picture2->width(), Picture2->height() + overflow);
    for (QWidget *below : {static_cast<QWidget *>(Line2), static_cast<QWidget *>(lblWarning),
                           static_cast<QWidget *>(cmdOkay), static_cast<QWidget *>(cmdEULA),
                           static_cast<QWidget *>(cmdSystem)})
        below->move(below->x(), below->y() + overflow);
    setFixedSize(width(), height() + overflow);
}

void frmAbout::cmdOkay_Click()
{
    accept();
}

void frmAbout::cmdEULA_Click()
{
    // A true result from ShellByAssociation is stored as -1 and a false one as 0.
    gReturnCode = ShellByAssociation(QStringLiteral("TXT"), gAppDir + QStringLiteral("License.txt"), true) ? -1 : 0;
}

void frmAbout::cmdSystem_Click()
{
    StartSysInfo();
}
} // namespace zorvaks
