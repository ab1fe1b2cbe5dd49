#pragma once
// A dialog the program shows modally, shown for real (its own loop, its own widgets) and left by
// the user without a choice as soon as it is up: its Cancel button clicked, or Escape pressed where
// the keyboard is. For a window service's onShowModal.
#include "platform/windowservice.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMetaType>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace zorvaks::test {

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
        QTimer::singleShot(0, dialog, [this, dialog] {
            // Closed all the same should the user's way fail, so that the test goes on to see it.
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            if (!QTest::qWaitForWindowActive(dialog))
                return;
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
        return QtWindowService().showModal(dialog);
    }
};

} // namespace zorvaks::test

Q_DECLARE_METATYPE(zorvaks::test::DialogLeft)
