// The main window as the Qt backend builds it from its definition, off screen:
// what only the toolkit can tell (geometry, fonts, palettes, focus chain).

#include "platform/MessageDialog.h"
#include "platform/qt/testing/QtWidgetOf.h"
#include "support/ExplorerUnderTest.h"
#include "support/TestBench.h"
#include "support/UnexpectedEnd.h"
#include "ui/measure_GPIB.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Builds one explorer window on a test bench and reads the Qt widgets behind it, comparing them
// with fixed expected values. The form is created and shown once, and the slots that follow share
// it, so the size, focus and memo text one slot leaves are what the next one finds. Qt Test runs
// the slots in the order they are declared, which the focus checks depend on. A slot ending in
// _data fills the table from which the slot of the same name is run once per row. Widgets are
// looked up by object name through the small helpers at the end.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The bench is set up before the explorer is created, and
    // the explorer before the first use of Window(), which dereferences Form1. A window not
    // exposed in time fails here, and Qt Test then runs none of the test slots.
    void initTestCase()
    {
        bench_.Use("");
        CreateExplorerUnderTest();
        Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }

    // The place is compared with the frame included and the size without it: the corner (411, 56)
    // is that of the frame, while 638 by 402 is the area the controls lie in.
    void windowPlaceSizeAndTitle()
    {
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Vostrel 2008 - Dalmorrow"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vostrel"));
        QCOMPARE(Window()->frameGeometry().topLeft(), QPoint(411, 56));
        QCOMPARE(Window()->size(), QSize(638, 402));
    }

    // Rectangles are x, y, width, height within the parent widget. The memo starts right below its
    // header, 108 + 20 = 128, while the tree at 64 begins two pixels above the end of its own, 46
    // + 20 = 66. The labels have no row here, since their size depends on the font.
    void controlGeometry_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Button7") << "Button7" << QRect(32, 353, 75, 25);
        QTest::newRow("Memo1") << "Memo1" << QRect(256, 128, 313, 193);
        QTest::newRow("TreeView1") << "TreeView1" << QRect(32, 64, 201, 283);
        QTest::newRow("Button2") << "Button2" << QRect(494, 353, 75, 25);
        QTest::newRow("Panel1") << "Panel1" << QRect(32, 46, 201, 20);
        QTest::newRow("Panel2") << "Panel2" << QRect(256, 108, 313, 20);
    }

    void controlGeometry()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QCOMPARE(Control(control)->geometry(), geometry);
    }

    // The size is in pixels and not in points. The tree has no text of its own, so its row expects
    // an empty one, as does the row of the still empty memo.
    void controlTextsAndFonts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Label1") << "Label1"
                                << "VOSTREL" << 13 << true;
        QTest::newRow("Label2") << "Label2"
                                << "(c) 2008 Dalmorrow" << 11 << false;
        QTest::newRow("Button7") << "Button7"
                                 << "Refresh Tree" << 11 << false;
        QTest::newRow("Button2") << "Button2"
                                 << "Exit" << 11 << false;
        QTest::newRow("Panel1") << "Panel1"
                                << "Configuration Tree" << 11 << true;
        QTest::newRow("Panel2") << "Panel2"
                                << "Device Properties" << 11 << true;
        QTest::newRow("Memo1") << "Memo1"
                               << "" << 11 << false;
        QTest::newRow("TreeView1") << "TreeView1"
                                   << "" << 11 << false;
    }

    // Runs before the slots that write into the memo, whose row expects no text.
    void controlTextsAndFonts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QWidget* widget = Control(control);
        // The editor keeps its text in another property than labels and buttons do. The tree
        // widget has neither, so property() gives an invalid value, which toString() turns into
        // the empty text its row expects.
        QCOMPARE(widget->property(widget->inherits("QPlainTextEdit") ? "plainText" : "text").toString(), text);
        // pixelSize() is -1 for a font set in points, so this also demands a size set in pixels.
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QCOMPARE(widget->font().bold(), bold);
        // QFontInfo tells the face really used after font matching, where font() would just repeat
        // the one asked for. One of these four has to be it, and a failure names the face found
        // instead.
        const QStringList faces{"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"};
        QVERIFY2(faces.contains(QFontInfo(widget->font()).family()),
                 qPrintable("shown in " + QFontInfo(widget->font()).family()));
    }

    // The tree and the memo show no caption themselves, so they are expected to carry the text of
    // the header panel above them. The other controls carry their own text.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Button7") << "Button7"
                                 << "Refresh Tree";
        QTest::newRow("Button2") << "Button2"
                                 << "Exit";
        QTest::newRow("Panel1") << "Panel1"
                                << "Configuration Tree";
        QTest::newRow("Panel2") << "Panel2"
                                << "Device Properties";
        QTest::newRow("TreeView1") << "TreeView1"
                                   << "Configuration Tree";
        QTest::newRow("Memo1") << "Memo1"
                               << "Device Properties";
        QTest::newRow("Label1") << "Label1"
                                << "VOSTREL";
        QTest::newRow("Label2") << "Label2"
                                << "(c) 2008 Dalmorrow";
    }

    // The description has to be there, but its wording is left open.
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(Control(control)->accessibleName(), name);
        QVERIFY(!Control(control)->accessibleDescription().isEmpty());
    }

    // The labels size themselves to their texts from their stored corners.
    void labelSizesItselfToItsText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("Label1") << "Label1" << QPoint(239, 8);
        QTest::newRow("Label2") << "Label2" << QPoint(256, 359);
    }

    // The size is compared with the label's own hint and not with fixed numbers, so the test holds
    // whichever of the accepted faces is in use.
    void labelSizesItselfToItsText()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, corner);
        QWidget* label = Control(control);
        QCOMPARE(label->pos(), corner);
        QCOMPARE(label->size(), label->sizeHint());
    }

    // The heading lets the window show through, while the panels fill their own background. Their
    // colours are checked as palette roles, so the test does not depend on the actual highlight
    // colour.
    void colours()
    {
        QCOMPARE(QtWidgetOf(*Form1->Label1)->palette().color(QPalette::WindowText), QColor(166, 202, 240));
        QVERIFY(!QtWidgetOf(*Form1->Label1)->autoFillBackground());
        for (auto* panel : {As<QLabel>("Panel1"), As<QLabel>("Panel2")}) {
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->backgroundRole(), QPalette::Highlight);
            QCOMPARE(panel->foregroundRole(), QPalette::WindowText);
            QCOMPARE(panel->alignment(), Qt::AlignCenter);
        }
    }

    // Has to run before any slot that moves the focus, as it first checks where the focus went
    // when the window was shown.
    void tabOrderAndFirstFocus()
    {
        QCOMPARE(QApplication::focusWidget(), Control("Button7"));
        QList<QWidget*> order;
        QWidget* w = Control("Button7");
        // The focus chain is a ring that also holds widgets Tab does not stop at, hence the
        // filter. The test comes after the step because the walk starts on the widget that ends
        // it: checked first, the loop would never be entered.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                order << w;
            w = w->nextInFocusChain();
        } while (w != Control("Button7"));
        const QList<QWidget*> expected{Control("Button7"), Control("Memo1"), Control("TreeView1"), Control("Button2")};
        QCOMPARE(order, expected);
        for (const char* still : {"Label1", "Label2", "Panel1", "Panel2"})
            QCOMPARE(Control(still)->focusPolicy(), Qt::NoFocus);
    }

    void treeAndMemoSettings()
    {
        auto* tree = As<QTreeWidget>("TreeView1");
        QCOMPARE(tree->indentation(), 19);
        QVERIFY(tree->rootIsDecorated());
        QVERIFY(tree->isHeaderHidden());
        QVERIFY(!tree->isSortingEnabled());
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(tree->dragDropMode(), QAbstractItemView::NoDragDrop);
        // Tests one flag of the set, so further edit triggers would pass too.
        QVERIFY(tree->editTriggers() & QAbstractItemView::EditKeyPressed);
        auto* memo = As<QPlainTextEdit>("Memo1");
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->tabChangesFocus());
    }

    // Enter presses a button only while it has the focus; neither is the
    // window's default button while the focus is elsewhere.
    void enterPressesOnlyTheFocusedButton()
    {
        // The focus leaves the buttons first, since a push button in a dialog can become the
        // default one merely by having the focus.
        Control("Memo1")->setFocus();
        QVERIFY(!As<QPushButton>("Button7")->isDefault());
        QVERIFY(!As<QPushButton>("Button2")->isDefault());
        Form1->Memo1->ClearLines();
        QTest::keyClick(Control("Memo1"), Qt::Key_Return);
        // One Return in an empty memo makes two empty lines, read back as a single line feed.
        QCOMPARE(As<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("\n"));
        QTest::keyClick(Control("Memo1"), Qt::Key_Escape);
        QVERIFY(Window()->isVisible());
        // Emptied just before the key press, so that an ibfind found in the log can come from this
        // press alone. The line feed typed above is gone afterwards as well.
        bench_.ClearLog();
        Control("Button7")->setFocus();
        QTest::keyClick(Control("Button7"), Qt::Key_Return);
        QVERIFY(!bench_.Calls("ibfind").empty());
        QCOMPARE(As<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    }

    // The window is shared, so its first size is put back at the end. Direct children are enough:
    // what lies inside a control is that control's own affair.
    void resizingMovesNoControl()
    {
        QList<QRect> before;
        const QList<QWidget*> controls = Window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls)
            before << control->geometry();
        Window()->resize(900, 700);
        // Lets a layout request still in the queue take effect before the geometries are compared.
        QCoreApplication::processEvents();
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
        Window()->resize(638, 402);
    }

    // The window's font is the application's, so that no other face is ever
    // loaded; a box shows the toolkit's stock font all the same. Last, as the
    // box takes the focus from the window.
    void boxesKeepTheStockFont()
    {
        QCOMPARE(QApplication::font(), Window()->font());
        QFont shown;
        // Queued before the box opens, as ShowNoticeBox returns only when the box is closed: the
        // timer fires inside the box's own event loop. It copies the font while the label still
        // exists, then presses OK, without which the test would hang.
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
            box->button(QMessageBox::Ok)->click();
        });
        // With an empty presenter the notice opens as a real QMessageBox, which the timer looks
        // for.
        SetMessageBoxPresenter({});
        ShowNoticeBox("No GPIB devices found.");
        FailOnUnexpectedEnd();
        QCOMPARE(shown, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

private:
    static QWidget* Window() { return QtWidgetOf(*Form1); }
    // Searches at any depth by object name and gives null when there is no such widget.
    static QWidget* Control(const QString& name) { return Window()->findChild<QWidget*>(name); }
    // Null for a widget of another class too, so the class is part of what the callers expect.
    template <class Kind> static Kind* As(const char* name) { return qobject_cast<Kind*>(Control(name)); }

    TestBench bench_;
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
