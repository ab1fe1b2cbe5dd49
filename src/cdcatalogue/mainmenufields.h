#pragma once
// How the main window's fields answer the user. A change marks the record changed while the
// window shows and the page is being edited; the title, artist, conductor, label and track artist
// boxes complete what the user types from the values already catalogued; entering a field selects
// its text and shows its prompt; Enter moves on; leaving the CD number, track time and purchase
// date boxes tidies them, and leaving the track artist box while tracks are being added saves the
// track and starts the next one.
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace zorvaks {

class FieldEventRouter;

class MainMenuFields : public QObject {
    Q_OBJECT
public:
    // The window's own controls beyond its pages that the fields work with.
    struct WindowControls {
        QLineEdit *titleHeader;
        QLineEdit *composerHeader;
        // The type-ahead lists.
        QListWidget *labels;
        QListWidget *titles;
        QListWidget *composers;
        QListWidget *conductors;
        QListWidget *artists;
        // Save and New, which leaving the track artist box of a new track runs.
        QAction *save;
        QAction *newRecord;
    };
    // The type-ahead lists that boxes complete from.
    enum class TypeAhead { Titles, Composers, Conductors, Artists };

    // The pages wire their fields through the window's; the header boxes show their prompts.
    MainMenuFields(QWidget &window, const WindowControls &controls);

    // An input box: its text selected on entry, its prompt, Enter moves on.
    void inputField(QWidget *box, const QString &prompt);
    // An input box whose changes mark the record changed.
    void markingField(QLineEdit *box, const QString &prompt);
    // An input box that completes typing from its list.
    void completingField(QLineEdit *box, TypeAhead list, const QString &prompt);
    // The label box: it completes from the labels and counts its changes whenever it is open for
    // typing.
    void labelField(QLineEdit *box, const QString &prompt);
    void choiceField(QComboBox *combo, const QString &prompt);
    // A control that only shows its prompt when it gets the focus.
    void promptOnly(QWidget *control, const QString &prompt);
    // A box acted on when the user enters it (not when it only gets the keyboard back).
    void onEntering(QWidget *box, std::function<void()> entering);
    // A box tidied (or acted on) when it is left, told how the keyboard arrived where it went.
    void onLeaving(QWidget *box, std::function<void(Qt::FocusReason)> leaving);
    // The change of a field while the page is being edited enables Save.
    void markChanged();
    // Leaving the track artist box while tracks are added saves the track and starts the next.
    void txtArtist_LostFocus();

private:
    // Whether a change now is the user's change of the record: the window shows and the page is
    // neither being browsed nor empty (a display or a load marks nothing).
    bool editing() const;
    QListWidget *list(TypeAhead list) const;

    QWidget &m_window;
    WindowControls m_controls;
    FieldEventRouter *m_router;
};

// The track time as the box keeps it ("03:45"); "" with a beep for an entry that is no time.
QString FormatTrackTime(const QString &text);

} // namespace zorvaks
