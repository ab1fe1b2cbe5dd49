#pragma once
// The window shown while the program starts: its title, the maker and a picture.
#include <QWidget>

class QLabel;
class QStatusBar;

namespace zorvaks {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    QLabel *SubTitle = nullptr;
    QLabel *CompanyName = nullptr;
    QLabel *imgBackground = nullptr;
    QStatusBar *StatusBar1 = nullptr;

private:
    void setUpWindow();
    void formLoad();
};

// The maker field as the splash window shows it: " *" in place of every ";".
QString SplashCompanyText(const QString &companyField);

} // namespace zorvaks
