#pragma once
// A dialog the program shows modally, shown for real (its own loop, its own widgets) and answered
// by the user as soon as it is up: left without a choice (its Cancel button clicked, or Escape
// pressed where the keyboard is), or, a file dialog, a file's name typed at a typing pace as the
// display's input and Return pressed straight after, before the dialog's completion list has
// settled. For a window service's onShowModal.
#include "keyboardtypist.h"
#include "platform/windowservice.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMetaType>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace zorvaks::test {

// Shows the dialog for real; once it has the keyboard, the user's part runs. Should the user's
// way fail, the dialog is closed all the same, so that the test goes on to see it.
template <typename User> int ShowForUser(QDialog *dialog, User user)
{
    QTimer::singleShot(0, dialog, [dialog, user] {
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        if (QTest::qWaitForWindowActive(dialog))
            user();
    });
    return QtWindowService().showModal(dialog);
}

enum class DialogLeft { CancelButton, Escape };

struct LeftDialog {
    DialogLeft how = DialogLeft::CancelButton;
    // Set once a dialog was up and the user's Cancel or Escape closed it.
    bool left = false;

    int operator()(QWidget *shown)
    {
        auto *dialog = qobject_cast<QDialog *>(shown);
        if (!dialog)
            return 0;
        return ShowForUser(dialog, [this, dialog] {
            if (how == DialogLeft::CancelButton) {
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                if (QPushButton *cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr)
                    QTest::mouseClick(cancel, Qt::LeftButton);
            } else {
                QWidget *keyboard = QApplication::focusWidget();
                QTest::keyClick(keyboard && keyboard->window() == dialog ? keyboard : dialog, Qt::Key_Escape);
            }
            left = !dialog->isVisible() && dialog->result() == QDialog::Rejected;
        });
    }
};

struct TypedFileName {
    QString name;
    int spacingMs = 100;
    // Set once a file dialog was up and the Return typed closed it with a choice.
    bool chosen = false;

    int operator()(QWidget *shown)
    {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        if (!dialog)
            return 0;
        return ShowForUser(dialog, [this, dialog] {
            KeyboardTypist::type(name + u'\r', 0, spacingMs);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
            chosen = dialog->result() == QDialog::Accepted;
        });
    }
};

} // namespace zorvaks::test

Q_DECLARE_METATYPE(zorvaks::test::DialogLeft)
