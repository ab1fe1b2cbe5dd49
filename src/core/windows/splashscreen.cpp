/*
 * Builds the start-up window: a scaled background picture that fills it, a large right-aligned
 * title and a small maker line laid over the picture in white, and a hidden status bar. The
 * constructor creates the controls and then runs formLoad, which sizes the window and fills the
 * two texts from the program title and the maker field.
 */
#include "core/windows/splashscreen.h"
#include "core/appglobals.h"
#include "platform/vbformat.h"

#include <QLabel>
#include <QPixmap>
#include <QStatusBar>

namespace zorvaks {

namespace {
QRect twips(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}
} // namespace

// Works on a copy, so the caller's field is untouched; "A;B;C" becomes "A *B *C", and text without
// ";" comes back as it was.
QString SplashCompanyText(const QString &companyField)
{
    QString text = companyField;
    return text.replace(u';', QStringLiteral(" *"));
}

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // Closing the window deletes it, so anything holding it should keep it in a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    imgBackground = new QLabel(this);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    imgBackground->setScaledContents(true);
    imgBackground->setPixmap(QPixmap(QStringLiteral(":/splash.svg")));
    // Readable white text even where the picture cannot be loaded.
    imgBackground->setStyleSheet(QStringLiteral("background: #0b1f3a"));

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

    // Both labels lie over the picture, so each gets white text on a see-through background.
    for (QLabel *label : {SubTitle, CompanyName}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->hide();

    formLoad();
}

void SplashScreen::setUpWindow()
{
    // Stands for the framework's window set-up (size class 1) until that is in the build: the
    // caption (no message title is known yet), the window's size and the header controls fitted
    // to it.
    setWindowTitle(gProgramTitle + QStringLiteral(" - "));
    setFixedSize(twipsToPixels(9630), twipsToPixels(7260));
    imgBackground->setGeometry(rect());
    SubTitle->setGeometry(twips(240, 1800, 9015 + 165, 735));
    // The maker line's top is 7260 - 240 - 300 = 6720 twips, so its 255-twip height ends at 6975,
    // which is 285 above the window's 7260-twip bottom.
    CompanyName->setGeometry(twips(55, 7260 - 240 - 300, 9325 + 165, 255));
}

void SplashScreen::formLoad()
{
    setUpWindow();
    SubTitle->setText(gProgramTitle + u' ');
    CompanyName->setText(SplashCompanyText(CompanyField()));
    repaint();
}

} // namespace zorvaks
