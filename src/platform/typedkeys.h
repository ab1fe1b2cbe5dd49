#pragma once
// Keys the user types while the program is busy or a message box opens.
//
// Fields: the program's yields let every waiting event run except the user's input, which Qt
// keeps queued in the order typed and delivers once the handler that yielded has ended. A key
// typed while a field is entered or left, a page switched or a record command runs therefore
// reaches the field that has the keyboard afterwards, never one on the way.
//
// Message boxes: a key that reaches a box answers it unless it was typed for the field under it:
// typed before the box showed, or typing that was under way as the box appeared (letters
// however the keyboard makes them, blanks, Backspace, Tab, Return, typed into a field; a caption's
// Alt+letter that takes the keyboard on to its field, as Tab does) and goes on before the user can
// have read the box (within TypingPauseMs of its appearance) or without a pause of TypingPauseMs.
// A command ends the typing: any other shortcut, a click, a key that goes to a menu, the menu bar
// or a button, the key a box took as its answer. Return, Enter and Escape answer a box at any
// moment after it appeared. The keys kept go to the field under the box once
// it is closed and the handler that asked has ended, in the order typed, before any key typed
// afterwards; a second box of the same handler keeps them on. Keys the display sends to the window
// a box blocks are kept only on the Qt the program was built with (Qt's private interface).
class QString;
class QWidget;

namespace zorvaks {

// A typist who has not typed for this long has stopped, and a box shown for this long has been
// seen: the next key answers it.
constexpr int TypingPauseMs = 1000;

// Whether a key's text puts a character in a field: it begins with one that prints, whatever its
// plane (an emoji arrives as the two halves of one character).
bool TypesACharacter(const QString &keyText);

// Lets waiting events run, except the user's input (the program's DoEvents).
void YieldToEvents();

// Starts watching what the user types, program-wide (when typing stopped, how the display's key
// stamps relate to the program's clock); later calls do nothing.
void WatchTyping();

// Held by the code that shows a message box, around its event loop: judges each key that reaches
// the box and hands the keys typed for the field under it on once the box is closed.
class KeysThroughBox {
public:
    // `windowUnder` is the window the box is asked over, for when no field has the keyboard (a
    // second box straight after the first).
    KeysThroughBox(QWidget *box, QWidget *windowUnder);
    ~KeysThroughBox();
    KeysThroughBox(const KeysThroughBox &) = delete;
    KeysThroughBox &operator=(const KeysThroughBox &) = delete;

private:
    class Judge;
    Judge *m_judge;
};

} // namespace zorvaks
