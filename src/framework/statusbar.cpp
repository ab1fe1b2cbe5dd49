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

void showIndicator(QLabel *panel, const QString &caption, std::optional<bool> on)
{
    panel->setText(caption);
    panel->setEnabled(on.value_or(false));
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
    m_panels.at(std::size_t(panel - 1))->setText(text);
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
        m_panels.at(std::size_t(panel - 1))->setFixedWidth(twipsToPixels(std::max(0, twips)));
}

void StatusBar::setPanelVisible(int panel, bool visible)
{
    m_panels.at(std::size_t(panel - 1))->setVisible(visible);
}

void StatusBar::refreshIndicators()
{
    showIndicator(m_panels[1], QStringLiteral("NUM"), lockLedOn(QStringLiteral("numlock")));
    showIndicator(m_panels[2], QStringLiteral("CAPS"), lockLedOn(QStringLiteral("capslock")));
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[3]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    m_panels[4]->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace zorvaks
