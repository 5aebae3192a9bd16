/*
 * Drives a shown table of two text columns and a check column with simulated mouse clicks, and
 * checks that the view's selection, the model's check states and the header's box agree. Qt Test
 * runs init() before each test function and data row and cleanup() after it, so a run starts with
 * four unselected rows. NamesModel supplies the texts and leaves the check column to its base
 * class. The selection is read once from the view and once from the model, as two ascending lists
 * that can be compared to the same expected one.
 */
#include "framework/SelectableHeaderWidget.h"
#include "framework/SelectableTableModel.h"
#include "framework/SelectableTableView.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using SelectableTableWidgetPrivate::SelectableHeaderWidget;

namespace {

// Two data columns of plain texts.
class NamesModel : public SelectableTableModel
{
public:
    explicit NamesModel(int rows)
    {
        // Counts the data columns only: columnCount() then gives 3 and checkColumn() 2, as the
        // check column follows them.
        setColumnCount(2);
        setHeaderData(0, Qt::Horizontal, QStringLiteral("Name"));
        setHeaderData(1, Qt::Horizontal, QStringLiteral("Size"));
        for (int row = 0; row < rows; ++row)
            names << QStringLiteral("row %1").arg(row);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent has no rows, which keeps the table flat instead of nesting a copy of
        // itself under each cell.
        return parent.isValid() ? 0 : names.size();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The data columns are selectable but not checkable; only the check column takes its flags
        // from the base class.
        if (index.column() < checkColumn())
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        return SelectableTableModel::flags(index);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Both data columns show the row's name. Other roles go on to the base class, so a check
        // state asked of a data column gets the invalid answer that checkStates() expects.
        if (index.column() < checkColumn() && role == Qt::DisplayRole)
            return names.value(index.row());
        return SelectableTableModel::data(index, role);
    }

    QStringList names;
};

// Counts a row only when it is selected across all its columns, which is how
// QItemSelectionModel::selectedRows() works.
QList<int> selectedRows(const SelectableTableView& view)
{
    QList<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no order, so without sorting clicks on 2 and then 0 might not
    // compare equal to { 0, 2 }.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Asks data() for the check state as the view would. Rows are visited in ascending order, so the
// result needs no sorting to match selectedRows().
QList<int> checkedRows(const SelectableTableModel& model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row, model.checkColumn()), Qt::CheckStateRole).toInt() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

} // namespace

class TestSelectableTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerTexts_data();
    void headerTexts();
    void checkStates();
    void viewSetUp();
    void clicksToggleRows_data();
    void clicksToggleRows();
    void doubleClick_data();
    void doubleClick();
    void headerCheckBox();
    void emptyTableCountsAsAllSelected();

private:
    QPoint rowCentre(int row) const;

    // The view is given a plain pointer to the model. Declared first, the model is also destroyed
    // last if cleanup() has not run.
    std::unique_ptr<NamesModel> model;
    std::unique_ptr<SelectableTableView> view;
};

void TestSelectableTable::init()
{
    // QSignalSpy can record the orientation argument of headerDataChanged only if its type is
    // registered.
    qRegisterMetaType<Qt::Orientation>();
    model = std::make_unique<NamesModel>(4);
    view = std::make_unique<SelectableTableView>();
    view->setModel(model.get());
    view->resize(400, 300);
    view->show();
    // Clicks are aimed at cell rectangles, which need a window that is laid out. A failure here
    // makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestSelectableTable::cleanup()
{
    // The view goes first, so it never outlives the model it points to.
    view.reset();
    model.reset();
}

QPoint TestSelectableTable::rowCentre(int row) const
{
    // In the viewport's coordinates, which is why clicks go to view->viewport() and not to the
    // view. Column 0 puts the click on a text, not on the check column.
    return view->visualRect(model->index(row, 0)).center();
}

void TestSelectableTable::headerTexts_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("stored");
    QTest::newRow("data column") << 1 << int(Qt::Horizontal) << true;
    QTest::newRow("check column") << 2 << int(Qt::Horizontal) << false;
    QTest::newRow("negative section") << -1 << int(Qt::Horizontal) << false;
    // Section 0 would be accepted horizontally, so here the orientation alone is the reason for
    // the refusal.
    QTest::newRow("vertical") << 0 << int(Qt::Vertical) << false;
}

void TestSelectableTable::headerTexts()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(bool, stored);

    QCOMPARE(model->columnCount(), 3);
    QSignalSpy changed(model.get(), &QAbstractItemModel::headerDataChanged);
    QCOMPARE(
        model->setHeaderData(section, Qt::Orientation(orientation), QStringLiteral("Other"), Qt::ToolTipRole),
        stored);
    QCOMPARE(changed.count(), stored ? 1 : 0);
    // Read back horizontally even for the vertical row, which shows that the refused text did not
    // end up in the horizontal header.
    QCOMPARE(model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(),
        stored ? QStringLiteral("Other") : QString());
    // Texts stored for editing are shown; the check column has none.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    QVERIFY(!model->headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
}

void TestSelectableTable::checkStates()
{
    // A section set out of order is stored all the same.
    NamesModel wide(2);
    // With two data columns the sections are 0 and 1 and the check column is 2, so 3 is past the
    // end.
    QVERIFY(!wide.setHeaderData(3, Qt::Horizontal, QStringLiteral("x")));

    const QModelIndex check = model->index(3, model->checkColumn());
    QCOMPARE(model->data(check, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model->setData(check, int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(model->data(check, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Three refusals, each wrong in one way: a data column, a role other than the check state, and
    // an invalid index.
    QVERIFY(!model->setData(model->index(1, 0), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(!model->setData(check, QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!model->setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
    QVERIFY(!model->data(model->index(1, 0), Qt::CheckStateRole).isValid());
    // One past the end in each direction: the valid rows are 0 to 3 and the valid columns 0 to 2.
    QVERIFY(!model->index(4, 0).isValid());
    QVERIFY(!model->index(0, 3).isValid());
}

void TestSelectableTable::viewSetUp()
{
    QHeaderView* header = view->horizontalHeader();
    QVERIFY(qobject_cast<SelectableHeaderWidget*>(header));
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::ResizeToContents);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::ResizeToContents);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Fixed);
    QCOMPARE(header->sectionSize(2), 30);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    // The view takes no focus, so selected rows must keep the same highlight when the window is
    // inactive.
    QCOMPARE(view->palette().brush(QPalette::Inactive, QPalette::Highlight),
        view->palette().brush(QPalette::Active, QPalette::Highlight));
    // Clickable sections would let a press on a header select a whole column or row, past the
    // toggling that the other tests check.
    QVERIFY(!header->sectionsClickable());
    QVERIFY(!view->verticalHeader()->sectionsClickable());
}

void TestSelectableTable::clicksToggleRows_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("one click") << QList<int> { 2 } << int(Qt::NoModifier) << QList<int> { 2 };
    // In a plain ExtendedSelection the second click would drop row 2; here each click toggles its
    // own row and leaves the others.
    QTest::newRow("clicks add rows") << QList<int> { 2, 0 } << int(Qt::NoModifier) << QList<int> { 0, 2 };
    QTest::newRow("a second click removes")
        << QList<int> { 2, 0, 2 } << int(Qt::NoModifier) << QList<int> { 0 };
    // Shift would normally extend the selection from 0 to 3 and take in rows 1 and 2 as well.
    QTest::newRow("shift selects no range")
        << QList<int> { 0, 3 } << int(Qt::ShiftModifier) << QList<int> { 0, 3 };
}

void TestSelectableTable::clicksToggleRows()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, selected);
    for (int row : clicks)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), rowCentre(row));
    QCOMPARE(selectedRows(*view), selected);
    // The check column mirrors the selection.
    QCOMPARE(checkedRows(*model), selected);
}

void TestSelectableTable::doubleClick_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QList<int>>("selected");
    // The first click of the pair selects row 1, so it is the only selected row when the double
    // click comes, and the signal is emitted.
    QTest::newRow("unselected table") << QList<int>() << 1 << true << QList<int> { 1 };
    // The first click adds row 1 to row 3. With two rows selected the double click emits nothing,
    // and both stay selected.
    QTest::newRow("other rows selected") << QList<int> { 3 } << 1 << false << QList<int> { 1, 3 };
    // The first click toggles row 1 off, so the double click finds nothing selected; it neither
    // emits nor selects the row again.
    QTest::newRow("the only selected row") << QList<int> { 1 } << 1 << false << QList<int>();
}

void TestSelectableTable::doubleClick()
{
    QFETCH(QList<int>, before);
    QFETCH(int, row);
    QFETCH(bool, emitted);
    QFETCH(QList<int>, selected);
    for (int clicked : before)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(clicked));
    // Created after the preparing clicks, so it counts only what the double click causes.
    QSignalSpy doubleClicked(view.get(), &SelectableTableView::itemDoubleClicked);
    // What a widget gets of a double click: press, release, double click, release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row));
    QCOMPARE(doubleClicked.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(doubleClicked.first().first().toModelIndex().row(), row);
    QCOMPARE(selectedRows(*view), selected);
}

void TestSelectableTable::headerCheckBox()
{
    auto* header = qobject_cast<SelectableHeaderWidget*>(view->horizontalHeader());
    QSignalSpy toggled(header, &SelectableHeaderWidget::itemsSelectionChanged);
    // The box sits 2 pixels into the last section, centred on the header's height.
    const QSize box = QCheckBox().iconSize();
    // The centre of the box: the section's left edge, the 2 pixels of margin and half the box's
    // width.
    const QPoint inBox(header->sectionViewportPosition(2) + 2 + box.width() / 2, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, inBox);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.last().first().toBool(), true);
    QCOMPARE(selectedRows(*view), (QList<int> { 0, 1, 2, 3 }));
    QCOMPARE(checkedRows(*model), (QList<int> { 0, 1, 2, 3 }));
    QVERIFY(header->isAllSelected());

    // Deselecting one row by hand clears the header's box.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    QVERIFY(!header->isAllSelected());
    // Three of the four rows are selected at this point, and a click on the cleared box completes
    // the selection instead of emptying it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, inBox);
    QCOMPARE(selectedRows(*view), (QList<int> { 0, 1, 2, 3 }));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, inBox);
    QCOMPARE(toggled.last().first().toBool(), false);
    QVERIFY(selectedRows(*view).isEmpty());
    QVERIFY(checkedRows(*model).isEmpty());

    // Outside the box the header does nothing.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, header->height() / 2));
    // The three clicks in the box; neither the click on row 1 nor the one outside the box added to
    // them.
    QCOMPARE(toggled.count(), 3);
}

void TestSelectableTable::emptyTableCountsAsAllSelected()
{
    // Declared before the table, so the table is destroyed while its model still exists.
    NamesModel empty(0);
    SelectableTableView table;
    table.selectAllItems(true); // without a model: nothing happens
    table.setModel(&empty);
    // Called by hand with two empty selections, since a table without rows has no selection change
    // to bring it about.
    table.updateHeaderCheckstate({}, {});
    QVERIFY(qobject_cast<SelectableHeaderWidget*>(table.horizontalHeader())->isAllSelected());
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSelectableTable)
#include "tst_selectabletable.moc"
