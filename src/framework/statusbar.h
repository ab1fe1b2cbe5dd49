#pragma once
// The five-panel status bar of the data windows: the status text, the Num Lock and Caps Lock
// states, the date and the time. A window creates one (it names itself "StatusBar1") and the
// window set-up lays it out.
#include <QStatusBar>
#include <array>

class QLabel;
class QTimer;

namespace zorvaks {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 5;

    explicit StatusBar(QWidget *parent = nullptr);

    int panelCount() const { return PanelCount; }
    // Panels are numbered 1 to 5.
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    // Widths in twips; the first panel takes what the others leave.
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int twips);
    // A window whose bar has fewer panels hides the others.
    void setPanelVisible(int panel, bool visible);

private:
    void refreshIndicators();
    void fitPanel(int panel);

    std::array<QLabel *, PanelCount> m_panels{};
    std::array<int, PanelCount> m_widths{};
    QTimer *m_clock = nullptr;
};

} // namespace zorvaks
