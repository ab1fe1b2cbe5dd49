#include "framework/statusbar.h"
#include "platform/vbformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <optional>

namespace zorvaks {

namespace {

// The keyboard's lock LEDs as the kernel shows them; unknown when no LED of that name exists.
std::optional<bool> lockLedOn(const QString &ledSuffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList({QStringLiteral("*::") + ledSuffix}, QDir::Dirs | QDir::System);
    std::optional<bool> on;
    for (const QString &name : names) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly))
            on = on.value_or(false) || brightness.readAll().trimmed() != "0";
    }
    return on;
}



} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel_%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            addWidget(m_panels[i], 1);
        else
            addPermanentWidget(m_panels[i]);
    }
    for (int panel = 2; panel <= PanelCount; ++panel)
        m_panels[std::size_t(panel - 1)]->setAlignment(Qt::AlignCenter);
    // A long status text is cut at its panel (the whole of it in the tool tip) rather than
    // pushing the lock states, the date and the time out of the window.
    m_panels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_panels[0]->setMinimumWidth(0);
    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &StatusBar::refreshIndicators);
    m_clock->start(1000);
    refreshIndicators();
}

QString StatusBar::panelText(int panel) const
{
    return m_panels.at(std::size_t(panel - 1))->text();
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    QLabel *label = m_panels.at(std::size_t(panel - 1));
    label->setText(text);
    if (panel == 1)
        label->setToolTip(text);
    else
        fitPanel(panel);
}

void StatusBar::fitPanel(int panel)
{
    // The designed width, or what the panel's text needs on this desktop's font where that is more.
    QLabel *label = m_panels.at(std::size_t(panel - 1));
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth() +
                       label->fontMetrics().averageCharWidth() + 2 * label->margin();
    label->setFixedWidth(std::max(twipsToPixels(std::max(0, m_widths.at(std::size_t(panel - 1)))), needed));
}

int StatusBar::panelWidth(int panel) const
{
    return m_widths.at(std::size_t(panel - 1));
}

void StatusBar::setPanelWidth(int panel, int twips)
{
    m_widths.at(std::size_t(panel - 1)) = twips;
    // The text panel stretches over what the others leave, so the window can still be narrowed.
    if (panel > 1)
        fitPanel(panel);
}

void StatusBar::setPanelVisible(int panel, bool visible)
{
    m_panels.at(std::size_t(panel - 1))->setVisible(visible);
}

void StatusBar::refreshIndicators()
{
    setPanelText(2, QStringLiteral("NUM"));
    m_panels[1]->setEnabled(lockLedOn(QStringLiteral("numlock")).value_or(false));
    setPanelText(3, QStringLiteral("CAPS"));
    m_panels[2]->setEnabled(lockLedOn(QStringLiteral("capslock")).value_or(false));
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    setPanelText(4, locale.toString(now.date(), QLocale::ShortFormat));
    setPanelText(5, locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace zorvaks
