#include "framework/combosearch.h"
#include "core/registry.h"
#include "platform/serviceslot.h"
#include "platform/vbformat.h"

#include <QElapsedTimer>
#include <cmath>

namespace zorvaks {

namespace {

struct ComboSearchState {
    double lastKeyTime = 0;
    QString text;
    const void *combo = nullptr;
};

ComboSearchState &searchState()
{
    static ComboSearchState state;
    return state;
}

// A steady clock: the time of day would make a search that spans midnight look like one gap.
double steadySeconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return double(timer.nsecsElapsed()) / 1e9;
}

FunctionSlot<double()> g_clock(steadySeconds);

// The installer may set the gap for the machine; the user's own value serves otherwise, and is
// where a gap is written.
bool readInstallationValue(const QString &name, QString &value)
{
    return ReadRegistryValue(HKEY_LOCAL_MACHINE, InstallationKey(), name, value) ||
           ReadRegistryValue(HKEY_CURRENT_USER, InstallationKey(), name, value);
}

bool writeInstallationValue(const QString &name, QString &value)
{
    return WriteRegistryValue(HKEY_CURRENT_USER, InstallationKey(), name, value, REG_SZ);
}

} // namespace

void SetSearchClock(SearchClock clock)
{
    g_clock.install(std::move(clock));
}

QString ExtendComboSearch(const void *combo, QChar typed, int gapSeconds)
{
    ComboSearchState &state = searchState();
    const double time = g_clock();
    if (state.combo != combo || time - state.lastKeyTime >= gapSeconds) {
        state.text = typed;
        state.combo = combo;
    } else {
        state.text += typed;
    }
    state.lastKeyTime = time;
    return state.text;
}

void ResetComboSearch()
{
    searchState() = ComboSearchState();
}

int KeyPressTime(int &value)
{
    static const QString name = QStringLiteral("Key Press Time");
    QString text;
    const bool read = readInstallationValue(name, text);
    if (value != 0) {
        text = QString::number(value);
        writeInstallationValue(name, text);
    } else if (!read) {
        text = QStringLiteral("1");
        // Where the value cannot be stored the gap is still the usual second.
        if (!writeInstallationValue(name, text))
            return 1;
    }
    return int(std::lround(Val(text)));
}

} // namespace zorvaks
