#pragma once

// A transmitter disk in a temporary folder, zip archives built byte by byte
// (also hostile ones), and a runner that drives a file worker to its end the
// way a wizard page does.

#include "tests/core/TestFiles.h"
#include "tests/storage/TestImages.h"
#include "transmitter/AbstractFileWorker.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/FileOperation.h"
#include "transmitter/HeldFolder.h"
#include "transmitter/TargetDisk.h"
#include "transmitter/TemporaryFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zlib.h>

namespace fixture {

constexpr int LumoHw = 677;
const QByteArray LumoConfig = R"({"hw":677,"version":"4.23","name":"TX"})";

// Writes the file, making its folder first.
inline bool write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::writeFile(path, content);
}

using ::readFile;

// Every file and folder below root: relative name to content, "<folder>" for folders.
inline QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        result.insert(QDir(root).relativeFilePath(path),
            info.isSymLink()   ? "<link>"
                : info.isDir() ? "<folder>"
                               : readFile(path));
    }
    return result;
}

// Every file and folder below folder, each folder directly followed by its
// contents: the order of a backup selection.
inline QStringList preorder(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        paths.append(entry.filePath());
        if (entry.isDir() && !entry.isSymLink())
            paths += preorder(entry.filePath());
    }
    return paths;
}

// The hexadecimal SHA-1 of content, as the catalogues give it.
inline QString sha1(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

// A square PNG image of one colour.
inline QByteArray png(Qt::GlobalColor colour, int side)
{
    return pngImage(colour, side, side);
}

// Bytes that deflate does not shrink.
inline QByteArray noise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Written through the buffer itself: indexing the array checks whether
    // to detach at every byte, which made the large fixtures slow to make.
    char* out = bytes.data();
    quint32 x = seed | 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x);
    }
    return bytes;
}

// A Lumo transmitter's disk with its usual folders.
class Disk
{
public:
    Disk() { fill(); }

    // Writes the disk's usual folders and files, as into a file system mounted at its folder.
    void fill() const
    {
        write(file("Config/Config.jsn"), LumoConfig);
        write(file("Config/radio.bin"), noise(5000, 1));
        write(file("Model/glider.bin"), QByteArray(20000, 'g'));
        write(file("Model/Sub/plane.bin"), noise(70000, 2));
        QDir().mkpath(file("Export"));
        write(file("Apps/Tool/main.lua"), "print('hello')\n");
        write(file("Img/logo.png"), noise(300, 3));
        write(file("Log/20240501/10-00-00.log"), "# log\n");
    }

    bool isValid() const { return dir.isValid(); }
    QString root() const { return dir.filePath(QStringLiteral("disk")); }
    QString file(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    // The absolute paths of the given relative names, in that order.
    QStringList paths(const QStringList& relative) const
    {
        QStringList result;
        for (const QString& name : relative)
            result.append(file(name));
        return result;
    }
    QString outside(const QString& name) const { return dir.filePath(name); }
    // The transmitter in the disk's folder now, as the wizard records it.
    TargetDisk target(int hw = LumoHw) const { return TargetDisk::at(root(), hw); }
    // The program finds the transmitter in the disk's folder now: it takes
    // away what steps left on it, if it is the transmitter they were on.
    void seen() const { TemporaryFiles::program().cleanUp(target()); }
    // A step's guard on the disk, its check passed: its folder is held.
    DiskGuard held() const
    {
        DiskGuard guard(target());
        QString reason;
        if (!guard.check(&reason))
            qWarning().noquote() << reason;
        return guard;
    }
    // A step's guard whose disk has gone: its folder is not held.
    DiskGuard gone() const { return DiskGuard(target()); }

private:
    QTemporaryDir dir;
};

// The program's open descriptors on what lies at root or below it, by
// where they lead: a step that holds one keeps its disk from being unmounted.
inline QStringList descriptorsOn(const QString& root)
{
    const QString folder = QFileInfo(root).canonicalFilePath();
    QStringList open;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : fds) {
        char link[4096];
        const ssize_t length
            = ::readlink(QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd), link, sizeof link);
        if (length <= 0)
            continue;
        const QString target = QFile::decodeName(QByteArray(link, int(length)));
        if (target == folder || target.startsWith(folder + QLatin1Char('/')))
            open.append(target);
    }
    return open;
}

// Takes a disk away from its mount path as a user might, and gives it back.
// "removed": the folder goes (unplugged); "emptied": an empty folder stays
// (a fixed mount point once unmounted); "cleared": everything in the folder
// goes, the folder stays; "another model": its
// Config/Config.jsn names another model; "another disk": another model's
// disk, holding the files the disk held when this was made, is mounted in
// its place; "another transmitter": the same, but of the same model. Where
// the disk went, it stays as it was until it is back.
class DiskChange
{
public:
    DiskChange(const Disk& disk, const QString& how)
        : disk(disk)
        , how(how)
        , files(tree(disk.root()))
    {
    }

    // Rows of the ways, in a column "change".
    static void rows(const QStringList& ways = { "removed", "emptied", "another model", "another disk" })
    {
        QTest::addColumn<QString>("change");
        for (const QString& how : ways)
            QTest::newRow(qPrintable(how)) << how;
    }

    bool apply()
    {
        if (how == QLatin1String("another model"))
            return write(disk.file(QStringLiteral("Config/Config.jsn")), OtherConfig);
        if (how == QLatin1String("cleared"))
            return moveEntries(disk.root(), away());
        if (!QDir().rename(disk.root(), away()))
            return false;
        if (how == QLatin1String("emptied"))
            return QDir().mkdir(disk.root());
        if (how == QLatin1String("another disk") || how == QLatin1String("another transmitter")) {
            for (auto it = files.begin(); it != files.end(); ++it) {
                const bool made = it.value() == "<folder>" ? QDir().mkpath(disk.file(it.key()))
                                                           : write(disk.file(it.key()), it.value());
                if (!made)
                    return false;
            }
            return how == QLatin1String("another transmitter")
                || write(disk.file(QStringLiteral("Config/Config.jsn")), OtherConfig);
        }
        return true;
    }
    // The disk is back as it was; false when something was left in its place.
    bool restore()
    {
        if (how == QLatin1String("another model"))
            return write(disk.file(QStringLiteral("Config/Config.jsn")), LumoConfig);
        if (how == QLatin1String("cleared"))
            return QDir(disk.root()).isEmpty() && moveEntries(away(), disk.root()) && QDir().rmdir(away());
        if (how == QLatin1String("emptied") && !QDir().rmdir(disk.root()))
            return false;
        if ((how == QLatin1String("another disk") || how == QLatin1String("another transmitter"))
            && !QDir(disk.root()).removeRecursively())
            return false;
        return QDir().rename(away(), disk.root());
    }
    // Where the disk is while it is away; its own root while it is there.
    QString where() const { return QFileInfo::exists(away()) ? away() : disk.root(); }

private:
    static constexpr const char* OtherConfig = R"({"hw":674,"version":"1.0"})";
    QString away() const { return disk.outside(QStringLiteral("away")); }
    static bool moveEntries(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        const QStringList names
            = QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names) {
            if (!QDir().rename(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }

    const Disk& disk;
    QString how;
    QMap<QString, QByteArray> files;
};

// Every file and folder below root: relative name to the SHA-256 of its
// content, "<folder>" for folders, "<link>" for links.
inline QMap<QString, QByteArray> digests(const QString& root)
{
    QMap<QString, QByteArray> result = tree(root);
    for (auto it = result.begin(); it != result.end(); ++it) {
        if (it.value() != "<folder>" && it.value() != "<link>")
            it.value() = QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex();
    }
    return result;
}

// The line that ends a step's report once another disk is at the folder
// root: that one was not written to.
inline QString writtenElsewhere(const QString& root)
{
    return QStringLiteral("The disk that is at %1 now was not written to.").arg(root);
}

// The first line of a step's last words once its disk went that way
// (DiskChange) while the step held its folder. A stand-in disk moved away
// still answers through the folder held, as one lazily unmounted does.
inline QString departedLine(const QString& how, const QString& root)
{
    if (how.startsWith(QLatin1String("another")))
        return QStringLiteral("The transmitter was replaced: another transmitter's disk is at %1 now.").arg(root);
    if (how == QLatin1String("removed") || how == QLatin1String("emptied"))
        return QStringLiteral("The transmitter's disk was unmounted: it was taken off %1 while the step ran.")
            .arg(root);
    return QStringLiteral("The transmitter was disconnected.");
}

// The line that ends those words: what became of the folder's path.
inline QString departedEnd(const QString& how, const QString& root)
{
    if (how.startsWith(QLatin1String("another")))
        return writtenElsewhere(root);
    if (how == QLatin1String("removed") || how == QLatin1String("emptied"))
        return QStringLiteral("No transmitter is at %1 now, and no other disk was written to.").arg(root);
    return QString();
}

// A step's whole last words once its disk went that way, done what it says it did.
inline QString lastWords(const QString& how, const QString& root, const QString& done)
{
    const QString end = departedEnd(how, root);
    return departedLine(how, root) + QLatin1Char('\n') + done + (end.isEmpty() ? QString() : QLatin1Char('\n') + end);
}

// The one hook told of each file operation (FileOperation), for as long as
// it lives; the hook it replaces is told after it, unless it has the
// operation fail, and is back once it goes. So a test that takes its notes
// off the disk can put a step's obstacle on its way as well.
class OperationHook
{
public:
    explicit OperationHook(FileOperation::Hook hook)
    {
        const std::shared_ptr<FileOperation::Hook> before = std::make_shared<FileOperation::Hook>();
        *before = FileOperation::setHook([hook = std::move(hook), before](const FileOperation& operation) {
            const int answer = hook(operation);
            return answer != FileOperation::Made || !*before ? answer : (*before)(operation);
        });
        previous = before;
    }
    ~OperationHook() { FileOperation::setHook(*previous); }
    OperationHook(const OperationHook&) = delete;
    OperationHook& operator=(const OperationHook&) = delete;

private:
    std::shared_ptr<FileOperation::Hook> previous;
};

// The notes of what steps leave are not forced to the disk while it lives,
// for speed, where their durability is no matter.
inline std::unique_ptr<OperationHook> notesNotWaitedFor()
{
    return std::make_unique<OperationHook>([](const FileOperation& operation) {
        return operation.kind == FileOperation::Sync && !operation.held ? FileOperation::Synced
                                                                        : FileOperation::Made;
    });
}

// cp -a, started without copying this large process first as a fork would.
inline bool copyAll(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    char* const arguments[] = { const_cast<char*>("cp"), const_cast<char*>("-a"),
        const_cast<char*>(source.constData()), const_cast<char*>(target.constData()), nullptr };
    pid_t child = 0;
    int status = 0;
    return ::posix_spawnp(&child, "cp", nullptr, nullptr, arguments, environ) == 0
        && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Replaces the transmitter at the disk's folder by another at the at-th file
// operation that a step makes through a folder it holds (a look that found
// the folder at its path counts as one, the copy coming right after it: the
// moment a step that went by the path would use it), as a user may with
// `mv disk disk.out && cp -a disk.out disk`: the disk itself goes to
// first(), and a copy of it as it is then takes its folder. Or, as leaves
// says, nothing takes it (the disk lazily unmounted: it still answers
// through a folder held), or the disk is deleted (disconnected: nothing of
// it answers any more; first() keeps a copy of it as it was then).
class SwapAtOperation
{
public:
    enum Leaves
    {
        Copy,
        Nothing,
        Deleted
    };

    SwapAtOperation(const Disk& disk, int at, Leaves leaves = Copy)
        : disk(disk)
        , at(at)
        , leaves(leaves)
        , hook([this](const FileOperation& operation) {
            if (operation.held && ++count == this->at)
                swap();
            return FileOperation::Made;
        })
    {
    }
    SwapAtOperation(const SwapAtOperation&) = delete;
    SwapAtOperation& operator=(const SwapAtOperation&) = delete;

    // Called with the copy's folder once it is made, before its files are
    // recorded: for a disk put in place whose files differ from the first's.
    void changeCopy(std::function<void(const QString& root)> change) { changed = std::move(change); }
    // The operations counted so far.
    int operations() const { return count; }
    bool swapped() const { return done; }
    // The copy was put in place after the step's last look at its folder:
    // nothing of the step came after it, and the step may end well.
    bool cameLast() const { return done && count == at; }
    // Where the first disk is once the copy has taken its place.
    QString first() const { return disk.root() + QStringLiteral(".out"); }
    // The copy's files as it was put in place.
    QMap<QString, QByteArray> copy() const { return copied; }

private:
    void swap()
    {
        const QString going = disk.root() + QStringLiteral(".gone");
        done = leaves == Deleted
            ? QDir().rename(disk.root(), going) && copyAll(going, first()) && QDir(going).removeRecursively()
            : QDir().rename(disk.root(), first()) && (leaves == Nothing || copyAll(first(), disk.root()));
        if (done && changed)
            changed(disk.root());
        copied = digests(disk.root());
    }

    const Disk& disk;
    int at;
    Leaves leaves;
    std::atomic_int count { 0 };
    bool done = false;
    std::function<void(const QString&)> changed;
    QMap<QString, QByteArray> copied;
    OperationHook hook;
};

// The tree without those names.
inline QMap<QString, QByteArray> without(QMap<QString, QByteArray> tree, const QStringList& names)
{
    for (const QString& name : names)
        tree.remove(name);
    return tree;
}

// A step run while another disk takes the disk's folder at its at-th file
// operation (SwapAtOperation; at none for 0), and what became of both disks.
struct SwappedRun
{
    int at = 0; // the operation the other disk was put in place at; 0 for none
    QMap<QString, QByteArray> before; // the disk before the step
    QMap<QString, QByteArray> first; // the disk the step began on, after it
    QMap<QString, QByteArray> copy; // the disk put in its place, as it was put there
    QString firstRoot; // where the first is after the step
    int operations = 0;
    bool swapped = false;
    bool last = false; // put in place after the step's last look
    SwapAtOperation::Leaves leaves = SwapAtOperation::Copy; // what takes the first's place

    // Runs the step on the disk as it is now; change, if any, changes the
    // copy's files as it is put in place (SwapAtOperation::changeCopy).
    void record(const Disk& disk, int at, const std::function<void()>& step,
        std::function<void(const QString& root)> change = {})
    {
        this->at = at;
        before = tree(disk.root());
        SwapAtOperation swap(disk, at, leaves);
        swap.changeCopy(std::move(change));
        step();
        operations = swap.operations();
        swapped = swap.swapped();
        last = swap.cameLast();
        copy = swap.copy();
        firstRoot = swapped ? swap.first() : disk.root();
        first = tree(firstRoot);
    }

    // What is wrong with the disk put in place; empty when it was put there
    // and is as it was, also, with lookedAt, once a step has looked at it.
    QString copyFault(const Disk& disk, bool lookedAt) const
    {
        if (!swapped)
            return QStringLiteral("no swap");
        if (digests(disk.root()) != copy)
            return QStringLiteral("the copy changed");
        if (lookedAt) {
            disk.seen();
            if (digests(disk.root()) != copy)
                return QStringLiteral("the copy changed once looked at");
        }
        return QString();
    }
};

// Keeps a file from being deleted for as long as it lives: its folder is
// made read-only, or, for root, whom that does not stop, the file immutable
// where the file system lets it be.
class Undeletable
{
public:
    explicit Undeletable(const QString& path)
        : path(path)
        , folder(QFileInfo(path).absolutePath())
        , permissions(QFile::permissions(folder))
    {
        if (::geteuid() != 0) {
            held = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        held = setImmutable(true);
    }
    ~Undeletable()
    {
        if (!held)
            return;
        if (::geteuid() != 0)
            QFile::setPermissions(folder, permissions);
        else
            setImmutable(false);
    }
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;

    bool isHeld() const { return held; }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString path;
    QString folder;
    QFile::Permissions permissions;
    bool held = false;
};

// A source file whose reads fail once failAfter bytes have been read.
class FailingDevice : public QBuffer
{
public:
    FailingDevice(const QByteArray& content, qint64 failAfter)
        : failAfter(failAfter)
    {
        setData(content);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (pos() >= failAfter) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        return QBuffer::readData(data, qMin(maxSize, failAfter - pos()));
    }

private:
    qint64 failAfter;
};

// Rows of destinations from a catalogue that must never be written: out of
// the disk by "..", absolute (%1 stands for a folder outside the disk), and
// through a link on the disk ("Link") that leads out of it.
inline void hostileDestinations()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("two dots first") << "../evil.bin";
    QTest::newRow("climbing out deeper") << "Model/../../evil.bin";
    QTest::newRow("absolute") << "%1/evil.bin";
    QTest::newRow("through a link") << "Link/evil.bin";
}

// Makes the folder outside the disk and the disk's link to it; returns the
// destination with %1 filled in.
inline QString prepareHostile(const Disk& disk, const QString& destination)
{
    const QString outside = disk.outside(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QFile::link(outside, disk.file(QStringLiteral("Link")));
    return destination.contains(QLatin1String("%1")) ? destination.arg(outside) : destination;
}

struct ZipItem
{
    QByteArray name; // raw bytes, written as they are
    QByteArray data;
    quint32 unixMode = 0; // e.g. 0120777 for a symbolic link
};

// Writes the entries exactly as given: names are not checked or converted.
inline bool writeZip(QIODevice* device, const QList<ZipItem>& items)
{
    QuaZip zip(device);
    // Latin-1 maps every byte to one character and back, so raw names survive.
    zip.setFileNameCodec(QTextCodec::codecForName("ISO-8859-1"));
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipItem& item : items) {
        QuaZipNewInfo info(QString::fromLatin1(item.name));
        if (item.unixMode)
            info.externalAttr = item.unixMode << 16;
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, info) || entry.write(item.data) != item.data.size())
            return false;
        entry.close();
        if (entry.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

inline bool writeZip(const QString& path, const QList<ZipItem>& items)
{
    QFile file(path);
    return writeZip(&file, items);
}

// The fields of a one-entry archive written by hand, so that its headers can
// say what its data does not.
struct RawEntry
{
    QByteArray name;
    QByteArray content; // what the headers describe
    bool deflated = true;
    int flipAt = -1; // a byte of the stored or deflated data to flip; -1 for none
    quint32 crcXor = 0; // changes the declared CRC
    int keep = -1; // the data holds only the first bytes of content; -1 for all
};

inline quint32 crc(const QByteArray& data)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

// A zip archive of that one entry, written field by field.
inline QByteArray rawZip(const RawEntry& entry)
{
    QByteArray data = entry.keep < 0 ? entry.content : entry.content.left(entry.keep);
    if (entry.deflated) {
        // qCompress: a 4-byte length, the zlib header, raw deflate, the Adler-32.
        const QByteArray zlib = qCompress(data);
        data = zlib.mid(6, zlib.size() - 10);
    }
    if (entry.flipAt >= 0)
        data[entry.flipAt] = char(data[entry.flipAt] ^ 0x55);
    const quint16 method = entry.deflated ? 8 : 0;
    const quint32 declaredCrc = crc(entry.content) ^ entry.crcXor;
    const quint32 declaredSize = quint32(entry.content.size());
    const quint16 date = (0 << 9) | (1 << 5) | 1; // 1980-01-01
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto common = [&] {
        out << quint16(20) << quint16(0) << method << quint16(0) << date << declaredCrc
            << quint32(data.size()) << declaredSize << quint16(entry.name.size()) << quint16(0);
    };
    out << quint32(0x04034b50);
    common();
    out.writeRawData(entry.name.constData(), entry.name.size());
    out.writeRawData(data.constData(), data.size());
    const quint32 directory = quint32(bytes.size());
    out << quint32(0x02014b50) << quint16(0x031e);
    common();
    out << quint16(0) << quint16(0) << quint16(0) << quint32(0100644u << 16) << quint32(0);
    out.writeRawData(entry.name.constData(), entry.name.size());
    const quint32 directorySize = quint32(bytes.size()) - directory;
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(1) << quint16(1) << directorySize
        << directory << quint16(0);
    return bytes;
}

// Whether Info-ZIP's unzip finds every entry of the archive intact.
inline bool unzipTests(const QString& archive)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-tqq"), archive });
    return unzip.waitForFinished(20000) && unzip.exitStatus() == QProcess::NormalExit
        && unzip.exitCode() == 0;
}

// Entry names and contents of an archive, in archive order.
inline QList<QPair<QString, QByteArray>> readZip(const QString& path)
{
    QList<QPair<QString, QByteArray>> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile entry(&zip);
        entry.open(QIODevice::ReadOnly);
        entries.append({ zip.getCurrentFileName(), entry.readAll() });
    }
    return entries;
}

// Runs a worker to its end as a page would: its signals arrive queued in
// this thread, and each recoverable error takes the next queued answer
// (Continue when none is left). Errors, and the transmitter found gone, are
// kept as "fatal: ", "recoverable: " or "disconnected: " and the text.
class Run : public QObject
{
public:
    enum Answer
    {
        Continue,
        Retry,
        Abort
    };

    template<typename Worker>
    explicit Run(Worker* worker)
        : worker(worker)
    {
        connect(
            worker, &Worker::error, this, [this](AbstractFileWorker::ErrorType type, const QString& message) {
                errors.append((type == AbstractFileWorker::Fatal ? QStringLiteral("fatal: ")
                                                                 : QStringLiteral("recoverable: "))
                    + message);
                if (type == AbstractFileWorker::Recoverable)
                    answer();
            });
        connect(worker, &AbstractFileWorker::processedFile, this,
            [this](const QString& name) { processed << name; });
        connect(worker, &AbstractFileWorker::progressChanged, this, [this](int value) { progress << value; });
        connect(worker, &AbstractFileWorker::finished, this, [this] { ++finished; });
        connect(worker, &AbstractFileWorker::disconnected, this,
            [this](const QString& reason) { errors.append(QStringLiteral("disconnected: ") + reason); });
        // Queued, so it comes after every signal of the job.
        connect(
            worker->workerThread(), &QThread::finished, this,
            [this] {
                ended = true;
                if (waiting)
                    waiting->quit();
            },
            Qt::QueuedConnection);
    }

    // Starts the worker and waits until its thread has ended and every
    // signal has arrived; false on time-out.
    bool run(int timeoutMs = 20000)
    {
        worker->start();
        return wait(timeoutMs);
    }
    // Runs with every file write of the process limited to bytes: writes
    // past it fail as they would on a full disk.
    bool runWithFileSizeLimit(rlim_t bytes)
    {
        rlimit saved;
        if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
            return false;
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        const bool ended = setrlimit(RLIMIT_FSIZE, &limited) == 0 && run();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        return ended;
    }

    bool wait(int timeoutMs = 20000)
    {
        if (ended)
            return true;
        QEventLoop loop;
        waiting = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        waiting = nullptr;
        return ended;
    }

    // The job ended only because it found its transmitter gone.
    bool endedDisconnected() const
    {
        return finished == 0 && errors.size() == 1
            && errors.first().startsWith(QLatin1String("disconnected: "));
    }

    AbstractFileWorker* worker;
    QList<Answer> answers;
    QStringList processed;
    QList<int> progress;
    QStringList errors;
    int finished = 0;
    bool ended = false;

private:
    QEventLoop* waiting = nullptr;

    void answer()
    {
        const Answer next = answers.isEmpty() ? Continue : answers.takeFirst();
        if (next == Retry)
            worker->Retry();
        else if (next == Abort)
            worker->Abort();
        else
            worker->Continue();
    }
};

// A worker's step so run, as its page hears it.
struct SwappedWork : SwappedRun
{
    bool ended = false;
    QStringList errors; // as Run keeps them
    int finished = 0;
    QString report; // the worker's interruptionReport

    // Runs the worker on the disk, the other put in place at operation at (never for 0).
    template<typename Worker>
    static SwappedWork of(
        Worker* worker, const Disk& disk, int at, std::function<void(const QString& root)> change = {})
    {
        SwappedWork result;
        result.record(
            disk, at,
            [&] {
                Run run(worker);
                result.ended = run.run();
                result.errors = run.errors;
                result.finished = run.finished;
                result.report = worker->interruptionReport();
            },
            std::move(change));
        return result;
    }

    // Makes the disk anew, lets prepare change it (false fails the run) and
    // runs the worker that make gives for it.
    template<typename Worker>
    static SwappedWork run(std::unique_ptr<Disk>& disk, int at, const std::function<bool(const Disk&)>& prepare,
        const std::function<std::unique_ptr<Worker>(const Disk&)>& make)
    {
        disk = std::make_unique<Disk>();
        const bool prepared = prepare(*disk);
        const std::unique_ptr<Worker> worker = make(*disk);
        SwappedWork result = of(worker.get(), *disk, at);
        result.ended = prepared && result.ended;
        return result;
    }

    // What is wrong with this run; empty when nothing is. Without a swap
    // (whole null): it ended, finished without a word, and made operations
    // through the folder it held. Swapped, against the whole run: it ended,
    // neither disk was written to, and it ended as its transmitter was
    // replaced, or finished without a word when that was at its last operation.
    QString fault(const SwappedWork* whole, const Disk& disk) const
    {
        if (!ended)
            return QStringLiteral("the step did not end");
        if (!whole)
            return finished == 1 && errors.isEmpty() && operations > 0
                ? QString()
                : QStringLiteral("%1 operations, the words: %2")
                      .arg(operations)
                      .arg(errors.join(QLatin1Char('\n')));
        const QString copied = copyFault(disk, false);
        if (!copied.isEmpty())
            return copied;
        if (first != whole->first)
            return QStringLiteral("the first changed");
        const QStringList replaced { QStringLiteral("disconnected: Another transmitter is connected at %1 in "
                                                    "place of the one this step was started for.")
                                         .arg(disk.root()) };
        // A look that found the folder lets the operation after it through
        // the folder held, on the first disk; the next look finds the copy.
        if (finished == 1 && operations > at + 1)
            return QStringLiteral("it went on once another transmitter was at its folder");
        if (finished == 1 ? !errors.isEmpty() : errors != replaced)
            return QStringLiteral("the words: ") + errors.join(QLatin1Char('\n'));
        return QString();
    }

    // What must hold of a run whose copy took the folder, against the whole
    // run: empty when all of it holds, else what did not. The copy is as it
    // was put there, also once a step has looked at it. The step ended well
    // only if the copy came after its last look, and the first then holds
    // all of it; otherwise it ended as its disk went, its report ending with
    // the line that says which disk holds what, and the first, put back at
    // its folder and seen again (first holds it then), has each file as it
    // was before the step or as the whole run left it (but for the names in
    // own, which the caller looks at), and nothing of the step's own.
    QString check(Disk& disk, const SwappedWork& whole, const QStringList& own = {})
    {
        if (!ended)
            return QStringLiteral("the step did not end");
        const QString copied = copyFault(disk, true);
        if (!copied.isEmpty())
            return copied;
        if (last && finished == 1 && errors.isEmpty())
            return first == whole.first ? QString() : QStringLiteral("the first is not done");
        const QString lost
            = QStringLiteral("disconnected: Another transmitter is connected at %1 in place of the "
                             "one this step was started for.")
                  .arg(disk.root());
        if (errors != QStringList(lost) || finished != 0)
            return QStringLiteral("it ended with ") + errors.join(QLatin1Char('\n'));
        if (!report.endsWith(QLatin1Char('\n') + writtenElsewhere(disk.root())))
            return QStringLiteral("its report is ") + report;
        if (!QDir(disk.root()).removeRecursively() || !QDir().rename(firstRoot, disk.root()))
            return QStringLiteral("the first cannot be put back");
        disk.seen();
        first = tree(disk.root());
        QStringList names = before.keys() + whole.first.keys() + first.keys();
        names.removeDuplicates();
        const QByteArray absent("<absent>");
        for (const QString& name : qAsConst(names)) {
            const QByteArray now = first.value(name, absent);
            if (!own.contains(name) && now != before.value(name, absent)
                && now != whole.first.value(name, absent))
                return name + QStringLiteral(" on the first is neither old nor new");
        }
        return QString();
    }
};

// Puts something foreign on a step's way at the at-th file operation that
// it makes through a folder it holds (HeldFolder's operation hook), at the
// disk's name relative, in place of what was there: a link to what was
// there moved out of the disk, a pipe, or an empty folder.
class ObstacleAtOperation
{
public:
    enum Kind
    {
        Link,
        Pipe,
        Folder
    };

    ObstacleAtOperation(const Disk& disk, const QString& relative, Kind kind, int at)
        : disk(disk)
        , relative(relative)
        , kind(kind)
        , at(at)
        , hook([this](const FileOperation& operation) {
            if (operation.held && ++count == this->at)
                place();
            return FileOperation::Made;
        })
    {
    }
    ObstacleAtOperation(const ObstacleAtOperation&) = delete;
    ObstacleAtOperation& operator=(const ObstacleAtOperation&) = delete;

    int operations() const { return count; }
    bool isPlaced() const { return placed; }
    // Where the link leads: a folder outside the disk that holds only
    // sentinel() (what was at the name goes elsewhere, with what a step had
    // open there).
    QString beyond() const { return disk.outside(QStringLiteral("beyond")); }
    // What the folder beyond the link holds, as long as nothing goes through the link.
    static QMap<QString, QByteArray> sentinel() { return { { QStringLiteral("sentinel"), "left alone" } }; }

    // Whether a step's words say what it met: the obstacle itself, or that
    // something was put at a name it was about to take.
    static bool tells(Kind kind, const QString& words)
    {
        return words.contains(kind == Link ? QStringLiteral("the path passes through a symbolic link")
                : kind == Pipe             ? QStringLiteral("a pipe, a socket or a device stands where a file should be")
                                           : QStringLiteral("a folder is in its place"))
            || words.contains(QStringLiteral("something else was put at its name meanwhile"))
            || words.contains(QStringLiteral("something else was put in it meanwhile"));
    }

private:
    void place()
    {
        const QString path = disk.file(relative);
        const QFileInfo there(path);
        // Also where the step has just taken its folder away.
        if (!QDir().mkpath(there.absolutePath()))
            return;
        if (kind == Link) {
            placed = (!there.exists() || QDir().rename(path, disk.outside(QStringLiteral("moved"))))
                && QDir().mkpath(beyond()) && write(beyond() + QStringLiteral("/sentinel"), "left alone")
                && QFile::link(beyond(), path);
            return;
        }
        const bool cleared = !there.exists() || (there.isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        placed = cleared
            && (kind == Pipe ? ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 : QDir().mkdir(path));
    }

    const Disk& disk;
    QString relative;
    Kind kind;
    int at;
    std::atomic_int count { 0 };
    bool placed = false;
    OperationHook hook;
};

// The rows of a table of obstacles: a link in place of the folder, and a
// pipe or a folder in place of the file.
inline void obstacles(const QString& folder, const QString& file)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("relative");
    QTest::newRow("a link for a folder") << int(ObstacleAtOperation::Link) << folder;
    QTest::newRow("a link for a file") << int(ObstacleAtOperation::Link) << file;
    QTest::newRow("a pipe for a file") << int(ObstacleAtOperation::Pipe) << file;
    QTest::newRow("a folder for a file") << int(ObstacleAtOperation::Folder) << file;
}

// A worker's step run with an obstacle put on its way (ObstacleAtOperation;
// at none for 0), as its page hears it.
struct ObstacleWork
{
    bool ended = false;
    bool placed = false;
    QStringList errors; // as Run keeps them
    int finished = 0;
    int operations = 0;
    QMap<QString, QByteArray> beyond; // the folder the link leads to, after the step

    // Runs the step with the obstacle put at the disk's name relative at
    // its operation at; the step fills in how it ended.
    void record(const Disk& disk, const QString& relative, ObstacleAtOperation::Kind kind, int at,
        const std::function<void()>& step)
    {
        ObstacleAtOperation obstacle(disk, relative, kind, at);
        step();
        operations = obstacle.operations();
        placed = obstacle.isPlaced();
        if (placed && kind == ObstacleAtOperation::Link)
            beyond = tree(obstacle.beyond());
    }

    // Makes the disk anew, lets prepare change it (false fails the run) and
    // runs the worker that make gives for it, which must end within
    // timeoutMs (a step that spins would never).
    template<typename Worker>
    static ObstacleWork run(std::unique_ptr<Disk>& disk, const QString& relative, ObstacleAtOperation::Kind kind,
        int at, const std::function<bool(const Disk&)>& prepare,
        const std::function<std::unique_ptr<Worker>(const Disk&)>& make, int timeoutMs = 10000)
    {
        ObstacleWork result;
        disk = std::make_unique<Disk>();
        const bool prepared = prepare(*disk);
        const std::unique_ptr<Worker> worker = make(*disk);
        result.record(*disk, relative, kind, at, [&] {
            Run run(worker.get());
            result.ended = prepared && run.run(timeoutMs);
            result.errors = run.errors;
            result.finished = run.finished;
        });
        return result;
    }

    // What is wrong with this run; empty when nothing is: it ended, wrote
    // nothing through a link, and either finished without a word or said
    // what it met.
    QString fault(ObstacleAtOperation::Kind kind) const
    {
        if (!ended)
            return QStringLiteral("the step did not end");
        if (!placed)
            return QStringLiteral("nothing was put on its way");
        if (kind == ObstacleAtOperation::Link && beyond != ObstacleAtOperation::sentinel())
            return QStringLiteral("it changed what is beyond the link: ")
                + QStringList(beyond.keys()).join(QStringLiteral(", "));
        if (finished == 1 && errors.isEmpty())
            return QString();
        if (!ObstacleAtOperation::tells(kind, errors.join(QLatin1Char('\n'))))
            return QStringLiteral("the words: ") + errors.join(QLatin1Char('\n'));
        return QString();
    }
};

} // namespace fixture

Q_DECLARE_METATYPE(fixture::ZipItem)
Q_DECLARE_METATYPE(fixture::RawEntry)
