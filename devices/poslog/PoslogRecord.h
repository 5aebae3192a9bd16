#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVector>

// One track of the Poslog logger: where its messages start in the module,
// how many there are, its header fields and start, and the messages
// downloaded so far (one NMEA sentence each, empty until downloaded) with
// their impulse values.
struct PoslogRecord
{
    // A track whose header says more messages is refused: the count comes
    // from the module and sizes the track's lists.
    static constexpr quint32 MaxMessages = 1000000;

    // The header fields of a track header reply (one with the track's first
    // NMEA sentence); false, with nothing stored, for any other reply. The
    // message lists are left empty.
    static bool fromHeader(const QByteArray& reply, PoslogRecord* record);

    // count messages, none downloaded.
    void clearMessages();
    // Stores a message reply (its text and impulse) as the message with that
    // number; a reply that is no message of this track is dropped.
    void store(const QByteArray& reply, quint32 number);
    // Stores a reply to the request for size messages from blockStart where
    // its countdown places it, also behind a lost reply: true when it was
    // the block's last.
    bool placeBlockReply(const QByteArray& reply, quint32 blockStart, int size);
    // The messages not downloaded yet.
    int missingMessages() const;
    // Every one of its messages is downloaded (and it has some).
    bool isComplete() const
    {
        return count > 0 && quint32(messages.size()) == count && missingMessages() == 0;
    }
    // The highest index of a message not downloaded yet, -1 when none.
    int lastMissing() const;
    // The messages in order, without separator.
    QByteArray joinedMessages() const;

    qint32 first = 0;
    quint32 count = 0;
    quint8 kind = 0;
    quint16 trackNumber = 0;
    quint16 headerImpulse = 0;
    QDateTime date;
    QString name;
    QVector<QByteArray> messages;
    QVector<int> impulses;
};

using PoslogRecords = QVector<PoslogRecord>;

Q_DECLARE_METATYPE(PoslogRecord)
Q_DECLARE_METATYPE(PoslogRecords)
