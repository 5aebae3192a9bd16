#pragma once

#include "core/ServerLine.h"

#include <QMetaType>
#include <QString>

// Where a catalogue of the update server puts a file: names separated by
// '/', below the root of the transmitter's disk. It is read where the
// catalogue is read, and says there whether that disk could hold it: the
// transmitter's disk is FAT, which takes no control character, none of
// < > " : \ | ? * and no name longer than 255 UTF-16 units, and drops a
// trailing dot or space, so the file would land under another name; a Linux
// disk standing in for it takes no name longer than 255 bytes. A
// destination that fits is one line of plain names, none of which reads as
// markup, of bounded length. Whatever it holds, lists and messages show it
// as shown(); only the disk is given path().
class Destination
{
public:
    // What keeps the disk from holding it: the first of these, and among
    // the names the first from the left.
    enum Fault
    {
        Fits,
        Missing, // empty
        OutOfTheDisk, // not confined below a root (ConfinedPath::isConfined)
        RefusedCharacter, // one of < > " : \ | ? *
        ControlCharacter, // a control character, a line break or half a character
        LongName, // a name of more than MaxName UTF-16 units
        ManyBytes, // a name of more than MaxName bytes in UTF-8
        TrailingDotOrSpace, // a name that ends in '.' or ' '
        LongPath // more than MaxPath UTF-16 units in all
    };

    static constexpr int MaxName = 255;
    static constexpr int MaxPath = 1024;

    Destination() = default;
    // The catalogue's text, kept as it is, with what keeps the disk from holding it.
    explicit Destination(const QString& fromCatalogue);

    Fault fault() const { return found; }
    bool fits() const { return found == Fits; }
    // It names a place below the root, whether or not the disk could hold it.
    bool isBelowRoot() const { return found != Missing && found != OutOfTheDisk; }
    // What keeps the disk from holding it, for the user: a clause, empty when it fits.
    QString reason() const;

    // As the catalogue gives it, for the disk; a writer still confines it
    // below the folder it writes in.
    const QString& path() const { return exact; }
    // The last name, that of the file itself.
    QString fileName() const;
    // The folders on its way, without the file's own name; empty at the root.
    Destination folder() const;
    // As lists and messages show it, below root when one is given.
    ServerLine shown(const QString& root = QString()) const;

private:
    static Fault faultOfName(const QString& name);

    QString exact;
    Fault found = Missing;
};

Q_DECLARE_METATYPE(Destination)
