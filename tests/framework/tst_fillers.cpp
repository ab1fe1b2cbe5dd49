/*
 * Exercises LoadComboBox, LoadDistinctList and the frmSelectType category picker against a fresh
 * CatalogueFixture database for each test. A ScriptedMessages object records message boxes and the
 * hourglass state for the tests to inspect. init resets the framework globals and sets the message
 * title before each test, and cleanup destroys the messages before the catalogue. Data-driven rows
 * feed SQL, a key column and an optional first item into LoadComboBox, then compare the return
 * value and the resulting items. The picker tests drive the dialog by mouse, by keyboard or by
 * closing it, and read the outcome from gSelectedTypeID and gSelectedTypeDescription.
 */
#include "cataloguefixture.h"
#include "core/appglobals.h"
#include "framework/fillers.h"
#include "framework/frmselecttype.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "buttonnames.h"
#include "keyboardtypist.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Renders each item as text=data, with the key converted by toString, so one list comparison
// checks both what the box shows and the key behind it; the item Blues with key 1 gives "Blues=1".
QStringList textsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i) + u'=' + combo->itemData(i).toString();
    return texts;
}

// These lists carry no keys, so only each item's text is compared, in list order.
QStringList textsOf(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestFillers : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> m_catalogue;
    // Tests read its recorded boxes, its last box and its hourglass flag to see what the code
    // under test put before the user.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Inserts one album through bound parameters. The label defaults to an invalid QVariant, the
    // same value distinctList passes for album E, next to an empty QString for album D.
    void addAlbum(const QString &cdNumber, const QVariant &type, const QVariant &label = QVariant())
    {
        m_catalogue->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Type, Label) VALUES (?, ?, ?)"),
                          {cdNumber, type, label});
    }

private slots:
    // Each test gets its own catalogue, so albums inserted by one test never reach the next.
    // gMessageTitle is set after ResetFrameworkGlobals so that noCategoryInUse can expect "CD
    // Catalogue" as its box title.
    void init()
    {
        m_catalogue = std::make_unique<CatalogueFixture>();
        m_messages = std::make_unique<ScriptedMessages>();
        ResetFrameworkGlobals();
        gMessageTitle = QStringLiteral("CD Catalogue");
    }
    void cleanup()
    {
        m_messages.reset();
        m_catalogue.reset();
    }

    // "<All CD's>" as the first item gets key -1, while any other first item, such as "None", gets
    // 0. An empty first item adds nothing, and an invalid key column gives every row key 0. A
    // query that returns no rows, or that fails, returns -1 but still shows the first item.
    void loadComboBox_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("keyColumn");
        QTest::addColumn<QString>("firstItem");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("items");
        // Only categories 1 and 2, in key order, so the expected lists can name Blues=1 and
        // Classical=2 from the fixture.
        const QString blues = QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE Type IN (1, 2) ORDER BY Type");
        QTest::newRow("all first") << blues << QVariant(QStringLiteral("Type")) << "<All CD's>" << 0
                                   << QStringList{"<All CD's>=-1", "Blues=1", "Classical=2"};
        QTest::newRow("plain first") << blues << QVariant(QStringLiteral("Type")) << "None" << 0
                                     << QStringList{"None=0", "Blues=1", "Classical=2"};
        QTest::newRow("no first") << blues << QVariant(QStringLiteral("Type")) << "" << 0
                                  << QStringList{"Blues=1", "Classical=2"};
        QTest::newRow("no keys") << blues << QVariant() << "" << 0 << QStringList{"Blues=0", "Classical=0"};
        QTest::newRow("no rows") << QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE Type < 0")
                                 << QVariant(QStringLiteral("Type")) << "<All CD's>" << -1
                                 << QStringList{"<All CD's>=-1"};
        // A key column holding text that is not a number, here 'x', is stored as key 0.
        QTest::newRow("text key is 0") << QStringLiteral("SELECT 'x' AS Code, 'Shown' AS Description")
                                       << QVariant(QStringLiteral("Code")) << "" << 0 << QStringList{"Shown=0"};
        // ORDER BY 2 sorts by description: First, Second, Third. Second's NULL key is added as
        // Second=0 and loading then stops, so Third never appears and the call returns -1.
        QTest::newRow("null key ends")
            << QStringLiteral("SELECT 1 AS Type, 'First' AS Description UNION ALL SELECT NULL, 'Second' "
                              "UNION ALL SELECT 3, 'Third' ORDER BY 2")
            << QVariant(QStringLiteral("Type")) << "" << -1 << QStringList{"First=1", "Second=0"};
        QTest::newRow("bad query") << QStringLiteral("SELECT Nope FROM Nowhere") << QVariant(QStringLiteral("Type"))
                                   << "<All CD's>" << -1 << QStringList{"<All CD's>=-1"};
    }
    // Each row starts with a box holding "old". No expected list contains it, so LoadComboBox must
    // clear the box before filling it.
    void loadComboBox()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, keyColumn);
        QFETCH(QString, firstItem);
        QFETCH(int, result);
        QFETCH(QStringList, items);
        QComboBox combo;
        combo.addItem(QStringLiteral("old"));
        QCOMPARE(LoadComboBox(&combo, sql, keyColumn, QStringLiteral("Description"), firstItem), result);
        QCOMPARE(textsOf(&combo), items);
        // The hourglass must be off again after every row, including the failing queries.
        QVERIFY(!m_messages->hourglass);
    }

    // A list read again keeps the box's choice: the same key (the same text where the items carry
    // no keys), nothing when nothing was chosen; an item that is gone leaves the box empty, and only
    // that is a change. A box filled for the first time shows the list's first item.
    void refillKeepsChoice_data()
    {
        QTest::addColumn<QVariant>("keyColumn");
        QTest::addColumn<QString>("chosen"); // "" for none
        QTest::addColumn<QString>("renamed"); // the chosen category's new name, "" for deleted
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("changes");
        // Classical keeps its key under its new name, Chamber, so the box follows it without a
        // change signal even though its index moved.
        QTest::newRow("kept by key") << QVariant(QStringLiteral("Type")) << "Classical" << "Chamber" << "Chamber" << 0;
        QTest::newRow("kept by text") << QVariant() << "Classical" << "Classical" << "Classical" << 0;
        QTest::newRow("nothing chosen") << QVariant(QStringLiteral("Type")) << "" << "Chamber" << "" << 0;
        QTest::newRow("chosen item gone") << QVariant(QStringLiteral("Type")) << "Classical" << "" << "" << 1;
        QTest::newRow("text gone") << QVariant() << "Classical" << "Chamber" << "" << 1;
    }
    // Loads the categories sorted by name, picks one, changes the table, then loads again. 'Aaa
    // First' is expected at index 0 and pushes every other item down by one, so a choice kept by
    // index would land on the wrong item.
    void refillKeepsChoice()
    {
        QFETCH(QVariant, keyColumn);
        QFETCH(QString, chosen);
        QFETCH(QString, renamed);
        QFETCH(QString, shown);
        QFETCH(int, changes);
        const QString sql = QStringLiteral("SELECT Type, Description FROM CDTYPE ORDER BY Description");
        QComboBox combo;
        QCOMPARE(LoadComboBox(&combo, sql, keyColumn, QStringLiteral("Description")), 0);
        QCOMPARE(combo.currentIndex(), 0);
        // No item has empty text, so findText("") gives -1 and the "nothing chosen" row starts
        // with no choice.
        combo.setCurrentIndex(combo.findText(chosen));
        m_catalogue->exec(QStringLiteral("INSERT INTO CDTYPE (Description) VALUES ('Aaa First')"));
        if (renamed.isEmpty())
            m_catalogue->exec(QStringLiteral("DELETE FROM CDTYPE WHERE Description = 'Classical'"));
        else
            m_catalogue->exec(QStringLiteral("UPDATE CDTYPE SET Description = ? WHERE Description = 'Classical'"),
                              {renamed});
        int changed = 0;
        // Connected only after the first load and the table edits, so the count holds just the
        // signals the reload emits.
        connect(&combo, &QComboBox::currentIndexChanged, this, [&changed] { ++changed; });
        QCOMPARE(LoadComboBox(&combo, sql, keyColumn, QStringLiteral("Description")), 0);
        QCOMPARE(combo.currentText(), shown);
        QCOMPARE(combo.itemText(0), QStringLiteral("Aaa First"));
        QCOMPARE(changed, changes);
    }

    // A store added while the purchase's box had no store to offer is offered, not chosen.
    void refillOfAnEmptyListChoosesNothing()
    {
        // The LIKE pattern matches no category until the test inserts 'Zz New'.
        const QString sql = QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE Description LIKE 'Zz%'");
        QComboBox combo;
        LoadComboBox(&combo, sql, QStringLiteral("Type"), QStringLiteral("Description")); // no rows
        QCOMPARE(combo.count(), 0);
        m_catalogue->exec(QStringLiteral("INSERT INTO CDTYPE (Description) VALUES ('Zz New')"));
        int changed = 0;
        connect(&combo, &QComboBox::currentIndexChanged, this, [&changed] { ++changed; });
        QCOMPARE(LoadComboBox(&combo, sql, QStringLiteral("Type"), QStringLiteral("Description")), 0);
        QCOMPARE(combo.count(), 1);
        // A first fill shows index 0, but a reload of a box that had no items leaves nothing
        // chosen and emits no change.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(changed, 0);
    }

    // Expects the distinct labels trimmed and sorted, each listed once. The two Verve rows become
    // one item and 'Blue Note ' loses its trailing space. The label with a leading space, the
    // empty string and the NULL label are all left out, and the preset "old" item is cleared.
    void distinctList()
    {
        addAlbum(QStringLiteral("A"), 1, QStringLiteral("Verve"));
        addAlbum(QStringLiteral("B"), 1, QStringLiteral("Blue Note "));
        addAlbum(QStringLiteral("F"), 1, QStringLiteral(" Leading Blank"));
        addAlbum(QStringLiteral("C"), 1, QStringLiteral("Verve"));
        addAlbum(QStringLiteral("D"), 1, QString());
        addAlbum(QStringLiteral("E"), 1, QVariant());
        QListWidget list;
        list.addItem(QStringLiteral("old"));
        LoadDistinctList(QStringLiteral("ZORVAK"), QStringLiteral("Label"), &list);
        QCOMPARE(textsOf(&list), (QStringList{"Blue Note", "Verve"}));
        // A column without a value keeps the list as it was.
        LoadDistinctList(QStringLiteral("ZORVAK"), QStringLiteral("[Artist/Composer]"), &list);
        QCOMPARE(textsOf(&list), (QStringList{"Blue Note", "Verve"}));
    }

    // A column whose name holds a slash is passed in square brackets and still yields its value.
    void bracketedColumn()
    {
        m_catalogue->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, [Artist/Composer]) VALUES (?, ?)"),
                          {QStringLiteral("A"), QStringLiteral("Bach")});
        QListWidget list;
        LoadDistinctList(QStringLiteral("ZORVAK"), QStringLiteral("[Artist/Composer]"), &list);
        QCOMPARE(textsOf(&list), QStringList{"Bach"});
    }

    // Only categories that some album uses are offered, after "<All CD's>=-1" and sorted by name,
    // so Jazz comes before Rock; the album without a type adds nothing. No item is chosen when the
    // dialog opens. Choosing index 2, Rock, and pressing OK stores its key and name without any
    // message box.
    void categoryPickerListsTheUsedCategories()
    {
        // Keys are looked up by name rather than assumed, so the test works with whatever numbers
        // the fixture assigns.
        const QVariant rock = m_catalogue->value(QStringLiteral("SELECT Type FROM CDTYPE WHERE Description = 'Rock'"));
        const QVariant jazz = m_catalogue->value(QStringLiteral("SELECT Type FROM CDTYPE WHERE Description = 'Jazz'"));
        QVERIFY(rock.isValid() && jazz.isValid());
        addAlbum(QStringLiteral("A"), rock);
        addAlbum(QStringLiteral("B"), rock);
        addAlbum(QStringLiteral("C"), jazz);
        addAlbum(QStringLiteral("D"), QVariant());
        frmSelectType dialog;
        QCOMPARE(textsOf(dialog.cboType),
                 (QStringList{"<All CD's>=-1", "Jazz=" + jazz.toString(), "Rock=" + rock.toString()}));
        QCOMPARE(dialog.cboType->currentIndex(), -1);

        dialog.cboType->setCurrentIndex(2);
        QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);
        QCOMPARE(gSelectedTypeID, rock.toInt());
        QCOMPARE(gSelectedTypeDescription, QStringLiteral("Rock"));
        QVERIFY(m_messages->boxes.isEmpty());
    }

    // Named by its prompt before a choice, and worked by keyboard alone: a letter picks the
    // category, Tab goes to OK and Enter presses it.
    void categoryPickerByKeyboard()
    {
        const QVariant rock = m_catalogue->value(QStringLiteral("SELECT Type FROM CDTYPE WHERE Description = 'Rock'"));
        addAlbum(QStringLiteral("A"), rock);
        gSelectedTypeID = 42;
        frmSelectType dialog;
        dialog.show();
        // The dialog must be the active window before typed keys can reach it.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.cboType->currentIndex(), -1);
        QCOMPARE(dialog.cboType->accessibleName(), QStringLiteral("Select a Category of CDs to View"));
        // Joining the names puts any badly named control into the failure message; an empty list
        // joins to an empty string.
        QCOMPARE(BadlyNamedControls(&dialog).join(u'\n'), QString());
        dialog.cboType->setFocus();
        // 'r' moves the combo to Rock, the only offered name starting with that letter. Tab then
        // moves focus to OK, and Enter presses it.
        KeyboardTypist::type(QStringLiteral("r\t\r"), 0, 30);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(gSelectedTypeID, rock.toInt());
        QCOMPARE(gSelectedTypeDescription, QStringLiteral("Rock"));
    }

    void categoryPickerChoices_data()
    {
        // Expected outcomes: OK on index 0 stores -1 and "<All CD's>". Closing the window leaves
        // both globals as they were set before. OK with no item chosen keeps the ID 42 but clears
        // the description.
        QTest::addColumn<int>("index"); // -2: closed from the title bar
        QTest::addColumn<int>("typeID");
        QTest::addColumn<QString>("description");
        QTest::newRow("all") << 0 << -1 << "<All CD's>";
        QTest::newRow("title bar") << -2 << 42 << "before";
        QTest::newRow("nothing selected") << -1 << 42 << "";
    }
    void categoryPickerChoices()
    {
        QFETCH(int, index);
        QFETCH(int, typeID);
        QFETCH(QString, description);
        // One album of type 1 gives the picker a category, so it opens without the no-category
        // message.
        addAlbum(QStringLiteral("A"), 1);
        gSelectedTypeID = 42;
        gSelectedTypeDescription = QStringLiteral("before");
        frmSelectType dialog;
        dialog.show();
        // -2 closes the window instead of choosing an item and pressing OK.
        if (index == -2) {
            dialog.close();
        } else {
            dialog.cboType->setCurrentIndex(index);
            QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(gSelectedTypeID, typeID);
        QCOMPARE(gSelectedTypeDescription, description);
    }

    // With no albums, just constructing the dialog shows one information box. Once shown, the
    // dialog closes itself as rejected and leaves gSelectedTypeID at 5.
    void noCategoryInUse()
    {
        RecordingWindows windows;
        gSelectedTypeID = 5;
        frmSelectType dialog;
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, QStringLiteral("No CD Types have been used!"));
        QCOMPARE(m_messages->last().icon(), int(vbInformation));
        QCOMPARE(m_messages->last().title, QStringLiteral("CD Catalogue"));
        dialog.show();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(gSelectedTypeID, 5);
    }
};

ZV_TEST_MAIN(TestFillers)
#include "tst_fillers.moc"
