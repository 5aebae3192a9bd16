/*
 * Runs a file system model with check boxes on a real folder tree and checks how a state spreads:
 * down to the rows already read, to rows read later, and up to the ancestors, which turn partial
 * when their contents differ. QFileSystemModel reads folders in the background, so a test calls
 * start() and then load() for the folders whose rows it needs. Whether load() comes before or
 * after check() decides which of the two ways down is tested.
 */
#include "tests/transmitter/TransmitterFixture.h"
#include "wizard/CheckableFileSystemModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Files ending in ".skip" have no check box.
class SkippingModel : public CheckableFileSystemModel
{
public:
    using CheckableFileSystemModel::CheckableFileSystemModel;

    // Being virtual, this also answers the base class when it asks for a row's flags, which is how
    // a missing check box can change the row's data and its folder's state.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags result = CheckableFileSystemModel::flags(index);
        if (index.column() == 0 && fileName(index).endsWith(QLatin1String(".skip")))
            result &= ~Qt::ItemIsUserCheckable;
        return result;
    }
};

} // namespace

class TestCheckableFileSystemModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Disk> disk;
    std::unique_ptr<CheckableFileSystemModel> model;

    // Starts the model on the disk and waits for its top level.
    bool start(CheckableFileSystemModel* made)
    {
        // Takes ownership; a model from before is deleted here.
        model.reset(made);
        return load(disk->root(), true);
    }
    // Reads a folder and waits until its rows are in.
    bool load(const QString& folder, bool root = false)
    {
        // The spy has to stand before the reading starts, or the signal could be missed.
        QSignalSpy loaded(model.get(), &QFileSystemModel::directoryLoaded);
        const QModelIndex index
            = root ? model->index(model->setRootPath(folder).data().toString()) : model->index(folder);
        // setRootPath() has already started the reading of the root; other folders are fetched
        // here. One that was read before is not fetched again, so without another signal for it
        // load() gives false after 5 s.
        if (!root && model->canFetchMore(index))
            model->fetchMore(index);
        // directoryLoaded can also come for other folders, so the path is compared. Each signal
        // starts the 5 s anew.
        while (!loaded.contains(QVariantList { folder })) {
            if (!loaded.wait(5000))
                return false;
        }
        return true;
    }
    QModelIndex at(const QString& relative) const { return model->index(disk->file(relative)); }
    // A row without a check box gives an invalid value, which toInt() turns into 0, the same as
    // Qt::Unchecked; such rows are tested with isValid() instead.
    int state(const QString& relative) const { return at(relative).data(Qt::CheckStateRole).toInt(); }
    bool check(const QString& relative, Qt::CheckState value)
    {
        return model->setData(at(relative), value, Qt::CheckStateRole);
    }

private slots:
    void init()
    {
        disk = std::make_unique<fixture::Disk>();
        QVERIFY(disk->isValid());
        // One level more below Model/Sub, for laterRowsInheritTheState().
        QVERIFY(fixture::write(disk->file(QStringLiteral("Model/Sub/Deep/x.bin")), "x"));
    }
    void cleanup()
    {
        model.reset();
        disk.reset();
    }

    void checkingAFolderChecksItsLoadedContents();
    void laterRowsInheritTheState();
    void uncheckingOneMakesAncestorsPartial();
    void uncheckableRowsAreLeftOut();
    void greyedFolder();
    void refusedValues_data();
    void refusedValues();
    void foreignIndexes();
    void unpluggingSignalsOnce();
};

void TestCheckableFileSystemModel::checkingAFolderChecksItsLoadedContents()
{
    QVERIFY(start(new CheckableFileSystemModel));
    QVERIFY(load(disk->file(QStringLiteral("Model"))));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(check(QStringLiteral("Model"), Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model/glider.bin")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model/Sub")), int(Qt::Checked));
    // The other top-level folders stay as they were.
    QCOMPARE(state(QStringLiteral("Config")), int(Qt::Unchecked));
    for (const QList<QVariant>& signal : qAsConst(changed))
        QCOMPARE(signal.at(2).value<QVector<int>>(), QVector<int> { Qt::CheckStateRole });
}

void TestCheckableFileSystemModel::laterRowsInheritTheState()
{
    QVERIFY(start(new CheckableFileSystemModel));
    QVERIFY(check(QStringLiteral("Model"), Qt::Checked));
    // Read after the check: two levels down, everything comes checked.
    QVERIFY(load(disk->file(QStringLiteral("Model"))));
    QVERIFY(load(disk->file(QStringLiteral("Model/Sub"))));
    QCOMPARE(state(QStringLiteral("Model/glider.bin")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model/Sub/plane.bin")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model/Sub/Deep")), int(Qt::Checked));
}

void TestCheckableFileSystemModel::uncheckingOneMakesAncestorsPartial()
{
    QVERIFY(start(new CheckableFileSystemModel));
    QVERIFY(load(disk->file(QStringLiteral("Model"))));
    QVERIFY(load(disk->file(QStringLiteral("Model/Sub"))));
    QVERIFY(check(QStringLiteral("Model"), Qt::Checked));
    // Sub now holds an unchecked file beside the checked Deep, so it is partial; Model holds that
    // partial folder beside the checked glider.bin, so it is partial as well. Checking the file
    // again below undoes both.
    QVERIFY(check(QStringLiteral("Model/Sub/plane.bin"), Qt::Unchecked));
    QCOMPARE(state(QStringLiteral("Model/Sub")), int(Qt::PartiallyChecked));
    QCOMPARE(state(QStringLiteral("Model")), int(Qt::PartiallyChecked));
    QCOMPARE(state(QStringLiteral("Model/glider.bin")), int(Qt::Checked));
    // The walk goes above the shown root, too.
    QCOMPARE(model->index(disk->root()).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));

    QVERIFY(check(QStringLiteral("Model/Sub/plane.bin"), Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model/Sub")), int(Qt::Checked));
    QCOMPARE(state(QStringLiteral("Model")), int(Qt::Checked));
}

void TestCheckableFileSystemModel::uncheckableRowsAreLeftOut()
{
    // Written before the model starts, so that the first reading of Model finds it.
    QVERIFY(fixture::write(disk->file(QStringLiteral("Model/notes.skip")), "n"));
    QVERIFY(start(new SkippingModel));
    QVERIFY(load(disk->file(QStringLiteral("Model"))));
    QVERIFY(!model->flags(at(QStringLiteral("Model/notes.skip"))).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!at(QStringLiteral("Model/notes.skip")).data(Qt::CheckStateRole).isValid());
    QVERIFY(check(QStringLiteral("Model"), Qt::Checked));
    QVERIFY(!at(QStringLiteral("Model/notes.skip")).data(Qt::CheckStateRole).isValid());
    // Its state does not count for the folder.
    QVERIFY(check(QStringLiteral("Model/glider.bin"), Qt::Unchecked));
    // With glider.bin and Sub both unchecked the folder is unchecked, whereas counting notes.skip
    // as checked would leave it partial.
    QVERIFY(check(QStringLiteral("Model/Sub"), Qt::Unchecked));
    QCOMPARE(state(QStringLiteral("Model")), int(Qt::Unchecked));
}

void TestCheckableFileSystemModel::greyedFolder()
{
    QVERIFY(start(new CheckableFileSystemModel));
    const QModelIndex config = at(QStringLiteral("Config"));
    model->setItemFlags(config, model->flags(config) & ~Qt::ItemIsEnabled);
    QVERIFY(!model->flags(config).testFlag(Qt::ItemIsEnabled));
    QVERIFY(model->flags(config).testFlag(Qt::ItemIsUserCheckable));
    // The whole row is grey.
    QVERIFY(!model->flags(config.siblingAtColumn(1)).testFlag(Qt::ItemIsEnabled));
    QVERIFY(model->flags(at(QStringLiteral("Model")).siblingAtColumn(1)).testFlag(Qt::ItemIsEnabled));
    // Disabling stops the user in a view, not setData(). Config is read only after this, so its
    // file has to take over both the grey and the check.
    QVERIFY(check(QStringLiteral("Config"), Qt::Checked));
    QVERIFY(load(disk->file(QStringLiteral("Config"))));
    const QModelIndex child = at(QStringLiteral("Config/radio.bin"));
    QVERIFY(!model->flags(child).testFlag(Qt::ItemIsEnabled));
    QCOMPARE(child.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestCheckableFileSystemModel::refusedValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("checked"));
    QTest::newRow("out of range") << QVariant(7);
    QTest::newRow("negative") << QVariant(-1);
    QTest::newRow("nothing") << QVariant();
}

void TestCheckableFileSystemModel::refusedValues()
{
    QFETCH(QVariant, value);
    QVERIFY(start(new CheckableFileSystemModel));
    // Starts from Checked because text and an invalid value both convert to 0, which is Unchecked:
    // a model that took them would show it.
    QVERIFY(check(QStringLiteral("Model"), Qt::Checked));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QVERIFY(!model->setData(at(QStringLiteral("Model")), value, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(state(QStringLiteral("Model")), int(Qt::Checked));
}

void TestCheckableFileSystemModel::foreignIndexes()
{
    QVERIFY(start(new CheckableFileSystemModel));
    QFileSystemModel other;
    // The path is the same, but the index belongs to another model and its internal pointer leads
    // to that model's data, so it must not be read as one of its own.
    const QModelIndex foreign = other.index(disk->root());
    QCOMPARE(model->flags(foreign), Qt::NoItemFlags);
    QVERIFY(!model->data(foreign, Qt::CheckStateRole).isValid());
    QVERIFY(!model->setData(foreign, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model->setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
    // There is no result to compare; the call only has to return.
    model->setItemFlags(QModelIndex(), Qt::NoItemFlags);
}

void TestCheckableFileSystemModel::unpluggingSignalsOnce()
{
    QVERIFY(start(new CheckableFileSystemModel));
    QVERIFY(load(disk->file(QStringLiteral("Model"))));
    QSignalSpy removed(model.get(), &CheckableFileSystemModel::rootPathRemoved);
    QVERIFY(QDir(disk->root()).removeRecursively());
    QVERIFY(removed.wait(10000));
    // A second signal may still be queued; it has to arrive before the count.
    QCoreApplication::processEvents();
    QCOMPARE(removed.count(), 1);
}

QTEST_MAIN(TestCheckableFileSystemModel)
#include "tst_checkablefilesystemmodel.moc"
