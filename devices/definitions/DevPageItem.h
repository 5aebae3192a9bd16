#pragma once

#include "core/CString.h"

#include <QtGlobal>

// One item of a configuration page, in file order. The common fields come
// first; each item type uses the fields named beside it below, the others
// keep their defaults.
struct DevPageItem
{
    enum Type : qint32
    {
        OpenRow = 1,
        Label = 2,
        Link = 3,
        List = 4,
        Int = 5,
        Channel = 6,
        Command = 7,
        Button = 8,
        Time = 9,
        Date = 10,
        Input = 11,
        Hidden = 12,
        Bitmap = 13,
        Chart = 14,
        Text = 16
    };
    enum Meaning : qint32
    {
        NoMeaning = 0,
        ChannelMeaning = 1, // "channel"
        FsValue = 2, // "fs-val"
        Reset = 3 // "reset"
    };
    // Longest name of a linked definition file.
    static constexpr int MaxFileName = 7;

    // "width" 0 (automatic) as -1.
    int widthOrAuto() const { return width == 0 ? -1 : width; }
    // The parameter that visibility rules and refresh timers match: paramId
    // for the types that show one parameter (or a row of them), else 0.
    quint16 ruleParam() const;

    CString text;
    CString showIf; // expression; empty: none
    quint8 paramGroup = 0;
    quint8 width = 0;
    quint8 height = 0;
    qint32 font = 0; // 0 to 4
    qint32 meaning = NoMeaning;
    qint16 refreshMs = 0; // re-read period of the item's parameters; 0: none
    qint16 refreshElapsedMs = 0;
    qint32 itemType = 0;
    bool readOnly = false;

    quint8 items = 0; // openRow: 0 to 4
    bool alignRight = false; // label, link, command
    bool dynamic = false; // label
    quint8 page = 0; // link (255 for out-of-range values), command
    quint8 wizard = 255; // link, command
    char file[MaxFileName + 1] = {}; // link: empty = the device's own file
    quint16 paramId = 0; // list, int, channel, button, time, date, hidden, chart, text
    qint16 listId = 0; // list
    bool dispAll = false; // list
    bool confirm = false; // list
    qint32 min = 0; // int; chart (16 bits)
    qint32 max = 0; // int; chart (16 bits)
    quint8 decimals = 0; // int, time, chart: 0 to 10
    qint16 valueId = 0; // channel
    quint8 prop = 1; // channel
    quint16 commandId = 0; // command, input
    qint32 value = 0; // command
    quint8 bitNo = 255; // button
    bool hour = true; // time
    quint8 align = 0; // bitmap
    quint8 ext = 0; // bitmap
    quint8 values = 0; // chart, text: how many parameters from paramId on, in address order
};
