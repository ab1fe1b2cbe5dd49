/*
 * Builds the splash window. It shows a background picture, then the program title and the maker
 * line in white over a dark fill. It is sized to its design size, then formLoad fills it from
 * gProgramTitle and CompanyField. The window deletes itself when closed. The status bar is created
 * but kept hidden.
 */
#include "corewindows/splashscreen.h"
#include "core/appglobals.h"
#include "framework/statusbar.h"
#include "framework/windowsetup.h"
#include "platform/vbformat.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace zorvaks {

namespace {
// Converts a design rectangle given in twips to pixels, passing each of the four values through
// twipsToPixels.
QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
} // namespace

QString SplashCompanyText(const QString &companyField)
{
    // Works on a copy, so the caller's field is untouched. For example, "A;B" becomes "A *B".
    QString text = companyField;
    return text.replace(u';', QStringLiteral(" *"));
}

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // Qt frees the splash once it is closed, so a kept pointer to it must not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // The picture's own dark blue wherever it does not reach.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x0b, 0x1f, 0x3a));
    setPalette(dark);
    // Without autoFillBackground, the palette's Window colour would not be painted behind the
    // children.
    setAutoFillBackground(true);

    imgBackground = new QLabel(this);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    // Scaled contents stretch the picture to whatever geometry is set for it below.
    imgBackground->setScaledContents(true);
    imgBackground->setPixmap(QPixmap(QStringLiteral(":/splash.svg")));

    SubTitle = new QLabel(this);
    SubTitle->setObjectName(QStringLiteral("SubTitle"));
    QFont titleFont(QStringLiteral("Comic Sans MS"), 24);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    SubTitle->setFont(titleFont);
    SubTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CompanyName = new QLabel(this);
    CompanyName->setObjectName(QStringLiteral("CompanyName"));
    CompanyName->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    // Both labels draw white text with no background of their own, so the picture or the dark fill
    // shows through.
    for (QLabel *label : {SubTitle, CompanyName}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    }

    // As designed; the window set-up fits the header to the window's final size.
    resize(twipsToPixels(9465), twipsToPixels(6720));
    // The negative left edge starts the picture slightly past the window's left border.
    imgBackground->setGeometry(twips(-120, 0, 4560, 3420));
    SubTitle->setGeometry(twips(240, 1800, 9015, 735));
    CompanyName->setGeometry(twips(55, 6480, 9325, 255));

    StatusBar1 = new StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->hide();

    formLoad();
}

void SplashScreen::formLoad()
{
    SetupForm(this, 1);
    // Fixed at the size SetupForm left, so the splash cannot be resized.
    setFixedSize(size());
    SubTitle->setText(gProgramTitle + u' ');
    CompanyName->setText(SplashCompanyText(CompanyField()));
    // repaint paints immediately, rather than queueing a paint the way update does.
    repaint();
}

} // namespace zorvaks
