#pragma once
// A file dialog the program shows modally, shown for real (its own loop, its own widgets) and
// answered as a user who knows the file does: once the dialog has the keyboard, the file's name
// typed at a typing pace as the display's input and Return pressed straight after, before the
// dialog's completion list has settled. For a window service's onShowModal.
#include "keyboardtypist.h"
#include "platform/windowservice.h"

#include <QFileDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace zorvaks::test {

struct TypedFileName {
    QString name;
    int spacingMs = 100;
    // Set once a dialog was up and Return closed it with a choice.
    bool chosen = false;

    int operator()(QWidget *shown)
    {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        if (!dialog)
            return 0;
        QTimer::singleShot(0, dialog, [this, dialog] {
            // Closed all the same should the user's way fail, so that the test goes on to see it.
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            if (!QTest::qWaitForWindowActive(dialog))
                return;
            KeyboardTypist::type(name + u'\r', 0, spacingMs);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
            chosen = dialog->result() == QDialog::Accepted;
        });
        return QtWindowService().showModal(dialog);
    }
};

} // namespace zorvaks::test
