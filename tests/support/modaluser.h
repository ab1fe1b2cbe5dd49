#pragma once
// The user at a box or dialog that opens over the window being worked in: the window, shown and
// active, and the user who acts on the box once it shows. Kept in a header, since it needs
// QtWidgets, which the support library does not link.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zorvaks::test {

// A plain window shown, for the user to work in; the caller waits until it is active. Guarded, as
// the program's unload may delete it meanwhile.
inline QPointer<QWidget> ShowWorkingWindow()
{
    QPointer<QWidget> window = new QWidget;
    window->resize(200, 100);
    window->show();
    return window;
}

// Looks for a modal Dialog shown and acts on it, as its user does on seeing it, until the action
// says it is done (returns true).
template <typename Dialog> class ModalUser {
public:
    explicit ModalUser(std::function<bool(Dialog *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_looking, &QTimer::timeout, &m_looking, [this] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible() && m_act(dialog))
                m_looking.stop();
        });
        m_looking.start(20);
    }

private:
    std::function<bool(Dialog *)> m_act;
    QTimer m_looking;
};

} // namespace zorvaks::test
