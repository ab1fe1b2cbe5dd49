#pragma once
// The window shown while the program starts: its title, the maker and a picture.
#include <QWidget>

class QLabel;

namespace zorvaks {

class StatusBar;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    QLabel *SubTitle = nullptr;
    QLabel *CompanyName = nullptr;
    QLabel *imgBackground = nullptr;
    StatusBar *StatusBar1 = nullptr;

private:
    void formLoad();
};

// The maker field as the splash window shows it: " *" in place of every ";".
QString SplashCompanyText(const QString &companyField);

} // namespace zorvaks
