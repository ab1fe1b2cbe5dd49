#include "framework/fieldkeys.h"
#include "framework/combosearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zorvaks {

namespace {

void sendKey(QWidget *target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Whether the user has marked part of the field's text.
bool hasSelection(QWidget *control)
{
    if (QLineEdit *edit = LineEditOf(control))
        return edit->hasSelectedText();
    if (auto *text = qobject_cast<QTextEdit *>(control))
        return text->textCursor().hasSelection();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->textCursor().hasSelection();
    return false;
}

// The caret position of a field; -1 for a control without a caret.
int caretOf(QWidget *control)
{
    if (QLineEdit *edit = LineEditOf(control))
        return edit->cursorPosition();
    if (auto *text = qobject_cast<QTextEdit *>(control))
        return text->textCursor().position();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->textCursor().position();
    return -1;
}

} // namespace

QLineEdit *LineEditOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return nullptr;
}

int KeyAscii(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    const QString text = event->text();
    return text.size() == 1 ? text.front().unicode() : 0;
}

void ComboKeyPress(QComboBox *combo, int &keyCode)
{
    if (keyCode == 13) {
        keyCode = 0;
        sendKey(combo, Qt::Key_Tab);
        return;
    }
    if (keyCode < 32 || keyCode > 127)
        return;
    int read = 0;
    const int gap = KeyPressTime(read);
    const QString search = ExtendComboSearch(combo, QChar(keyCode), gap);
    const int index = combo->findText(search, Qt::MatchStartsWith);
    if (index >= 0)
        combo->setCurrentIndex(index);
    keyCode = 0;
}

void ListBlankKeyPress(QWidget *control, int &keyCode)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (keyCode != ' ' || !combo || combo->isEditable())
        return;
    keyCode = 0;
    // The list's view keeps the letters typed so far; the search goes on from the selected item,
    // as it does for the other letters.
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex()));
    view->keyboardSearch(QStringLiteral(" "));
    const int found = view->currentIndex().row();
    if (found >= 0 && found != combo->currentIndex())
        combo->setCurrentIndex(found);
}

void FieldKeyPress(int &keyCode, QWidget *control)
{
    // A marked text (the whole text selected on entry, the rest a completion proposes) is left to
    // the field's own Backspace, which deletes it as any editor does: Left would unmark it first,
    // and Delete then take a character the user meant to keep.
    if (keyCode == 13) {
        keyCode = 0;
        sendKey(control, Qt::Key_Tab);
    } else if (keyCode == 8 && control && caretOf(control) > 0 && !hasSelection(control)) {
        keyCode = 0;
        sendKey(control, Qt::Key_Left);
        sendKey(control, Qt::Key_Delete);
    }
}

void SelectFieldText()
{
    QWidget *window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        return;
    QWidget *control = window->focusWidget();
    if (QLineEdit *edit = control ? LineEditOf(control) : nullptr) {
        edit->setSelection(0, int(edit->text().size()));
    } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->selectAll();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
    }
}

bool IsChecked(const QCheckBox *checkBox)
{
    return checkBox->checkState() == Qt::Checked;
}

} // namespace zorvaks
