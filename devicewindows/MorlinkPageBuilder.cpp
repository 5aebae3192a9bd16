/*
 * Builds the views of a page by calling functions of the scene's root by name and handing them a
 * map of properties. buildPage first asks the root for the page, then walks the items:
 * rootFunction picks the function from the item's type and itemProperties fills the map, with
 * listChoices supplying a list's entries. The compiler can't check the function names and property
 * keys against the scene, so both sides must change together. The definition is held by reference
 * and must outlive the builder.
 */
#include "devicewindows/MorlinkPageBuilder.h"

#include "core/CString.h"
#include "devices/definitions/DeviceSettings.h"

#include <QLocale>
#include <QObject>

namespace {

constexpr int ChannelCount = 32;

// A text that CString refuses gives 0, so callers can't tell it from an expression whose value is
// 0.
int evaluateText(const DeviceSettings& settings, const QByteArray& expression)
{
    CString text;
    if (text.assign(expression.constData()) != 0)
        return 0;
    return settings.evaluate(text);
}

// One expression field of a label: the value in decimal with its decimals,
// written as numbers are in the language the program speaks.
void appendDecimal(QByteArray& out, int value, int decimals)
{
    CString field;
    field.appendInt(value, quint8(decimals));
    QByteArray text(field.text());
    // The point gives way to the locale's sign in UTF-8, which may take more than one byte: "12.5"
    // becomes "12,5" where a comma is used.
    if (decimals > 0)
        text.replace('.', QString(QLocale().decimalPoint()).toUtf8());
    out += text;
}

// The value in upper-case hexadecimal, cut and filled to that many digits
// (0: as long as it needs).
void appendHex(QByteArray& out, int value, int digits)
{
    // Two digits give the mask 0xFF, so -1 prints as FF. Zero digits keep all 32 bits, and 8 or
    // more are sorted out first because shifting a 32-bit value by 32 or more is undefined.
    const quint32 mask = digits <= 0 || digits >= 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
    CString field;
    field.appendHex(quint32(value) & mask, quint8(qMin(digits, 8)), true);
    out += field.text();
}

// A bitmap item names a file in the program's folder; anything else
// (another folder, a climb out of it) names no image.
QString bitmapName(const char* text)
{
    const QString name = QString::fromUtf8(text);
    const bool plain = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String("..") && name != QLatin1String(".");
    return plain ? name : QString();
}

// The highest of the three bits wins: flags 6 gives "jpg". With none of them set the extension is
// empty.
QString bitmapExtension(quint8 flags)
{
    if (flags & 4)
        return QStringLiteral("jpg");
    if (flags & 2)
        return QStringLiteral("png");
    if (flags & 1)
        return QStringLiteral("bmp");
    return QString();
}

} // namespace

MorlinkPageBuilder::MorlinkPageBuilder(DeviceSettings& settings)
    : settings(settings)
{
}

// Label and the types not listed fall to addLabel; itemProperties has a matching default branch,
// so a new type with its own view needs a case in both.
const char* MorlinkPageBuilder::rootFunction(int itemType)
{
    switch (itemType) {
    case DevPageItem::OpenRow:
        return "addRow";
    case DevPageItem::Link:
        return "addLink";
    case DevPageItem::List:
        return "addSelectbox";
    case DevPageItem::Int:
        return "addIntbox";
    case DevPageItem::Channel:
        return "addChannelbox";
    case DevPageItem::Command:
        return "addCommand";
    case DevPageItem::Button:
        return "addButton";
    case DevPageItem::Time:
        return "addTimebox";
    case DevPageItem::Bitmap:
        return "addBitmap";
    case DevPageItem::Chart:
        return "addChart";
    default:
        return "addLabel";
    }
}

void MorlinkPageBuilder::buildPage(QObject* root, int pageId) const
{
    if (!root)
        return;
    QVariant isNew;
    QMetaObject::invokeMethod(root, "addPage", Q_RETURN_ARG(QVariant, isNew),
        Q_ARG(QVariant, QString::fromUtf8(settings.name.text())), Q_ARG(QVariant, pageId));
    // The answer stays invalid when the call fails, and an invalid QVariant reads as false, so a
    // root without addPage gets no items either.
    if (!isNew.toBool())
        return;
    for (int index = 0; const DevPageItem* item = settings.item(index); ++index) {
        QVariant made;
        QMetaObject::invokeMethod(root, rootFunction(item->itemType), Q_RETURN_ARG(QVariant, made),
            Q_ARG(QVariant, itemProperties(*item)));
    }
}

QVariantMap MorlinkPageBuilder::itemProperties(const DevPageItem& item) const
{
    const bool readOnly = settings.isItemReadOnly(&item);
    QVariantMap properties {
        { QStringLiteral("pFont"), item.font },
        { QStringLiteral("pWidth"), item.widthOrAuto() },
        { QStringLiteral("pHeight"), int(item.height) },
        { QStringLiteral("pReadOnly"), readOnly },
        { QStringLiteral("pMeaning"), item.meaning },
        { QStringLiteral("pGroup"), int(item.paramGroup) },
        { QStringLiteral("pText"), QString::fromUtf8(item.text.text()) },
        { QStringLiteral("visible"), settings.isItemVisible(&item) },
        { QStringLiteral("enabled"), !readOnly },
    };
    // insert() replaces an existing key, which lets the Bitmap and default branches below override
    // the common pText.
    const auto set = [&properties](const char* key, const QVariant& value) {
        properties.insert(QLatin1String(key), value);
    };
    // The parameter an item shows; its value only when the definition has it.
    const auto setParam = [&](quint16 paramId) {
        set("pParam", int(paramId));
        // Without the parameter the map has no pValue key at all, so a missing value differs from
        // a 0.
        if (const DevParamMap* param = settings.findParam(paramId)) {
            set("pValue", param->intValue());
            set("pUnreadable", param->readFailed());
            if (item.itemType == DevPageItem::Int && param->has(DevParamMap::Float))
                set("pFloatValue", param->shownFloat());
        }
    };

    switch (item.itemType) {
    case DevPageItem::OpenRow:
        set("pItems", int(item.items));
        break;
    case DevPageItem::Label:
        set("pAlignRight", item.alignRight);
        set("pDynamic", item.dynamic);
        break;
    // The signed cast makes a wizard byte of 0xFF arrive as -1; pWizard and pBitNo below are
    // treated alike.
    case DevPageItem::Link:
        set("pPage", int(item.page));
        set("pAlignRight", item.alignRight);
        set("pWizardMode", int(qint8(item.wizard)));
        set("pFile", QString::fromLocal8Bit(item.file));
        break;
    case DevPageItem::List:
        setParam(item.paramId);
        set("pKeyValues", listChoices(item));
        break;
    case DevPageItem::Int:
        set("pMin", item.min);
        set("pMax", item.max);
        set("pDecimals", int(item.decimals));
        setParam(item.paramId);
        break;
    case DevPageItem::Channel:
        set("pValueId", int(quint16(item.valueId)));
        set("pProportional", int(item.prop));
        setParam(item.paramId);
        break;
    // pValue is the item's own constant here, not the current value of a parameter, so setParam is
    // not used.
    case DevPageItem::Command:
        set("pCommand", int(item.commandId));
        set("pValue", item.value);
        set("pAlignRight", item.alignRight);
        set("pPage", int(item.page));
        set("pWizard", int(qint8(item.wizard)));
        break;
    case DevPageItem::Button:
        set("pBitNo", int(qint8(item.bitNo)));
        setParam(item.paramId);
        break;
    case DevPageItem::Time:
        set("pAllowHour", item.hour ? 1 : 0);
        set("pDecimals", int(item.decimals));
        setParam(item.paramId);
        break;
    case DevPageItem::Bitmap:
        set("pText", bitmapName(item.text.text()));
        set("pAlign", int(item.align));
        set("pExt", bitmapExtension(item.ext));
        break;
    // The limits are read as signed 16-bit numbers, so 0xFFFF means -1. The chart gets the
    // parameter's id without a current value.
    case DevPageItem::Chart:
        set("pFormat", 0);
        set("pMin", int(qint16(item.min)));
        set("pMax", int(qint16(item.max)));
        set("pDecimals", int(item.decimals));
        set("pParam", int(item.paramId));
        set("pValues", int(item.values));
        break;
    default:
        // Kinds without a view of their own keep their place in the list.
        set("pAlignRight", false);
        set("pText", QStringLiteral("N/A"));
        break;
    }
    return properties;
}

QVariantList MorlinkPageBuilder::listChoices(const DevPageItem& item) const
{
    const auto choice = [](const QString& text, int value) {
        return QVariantMap { { QStringLiteral("text"), text }, { QStringLiteral("value"), value } };
    };
    QVariantList choices;
    // A channel list ignores listId and gets 33 fixed choices: "..." for 0, then the channels 1 to
    // 32.
    if (item.meaning == DevPageItem::ChannelMeaning) {
        choices.append(choice(QStringLiteral("..."), 0));
        for (int channel = 1; channel <= ChannelCount; ++channel)
            choices.append(choice(tr("Channel %1").arg(channel), channel));
        return choices;
    }
    int count = 0;
    const qint16* values = nullptr;
    // A list without a value table numbers its texts by position, so the third one stands for 2; a
    // list without texts gives no choices.
    const char* const* texts = settings.listEntries(item.listId, &count, &values);
    for (int i = 0; texts && i < count; ++i)
        choices.append(choice(QString::fromUtf8(texts[i]), values ? values[i] : i));
    return choices;
}

bool MorlinkPageBuilder::isComponentVisible(int index) const
{
    const DevPageItem* item = settings.item(index);
    return item && settings.isItemVisible(item);
}

int MorlinkPageBuilder::parseExpr(const QString& expr) const
{
    return evaluateText(settings, expr.toUtf8());
}

// Runs a small state machine over the UTF-8 bytes, which works because no byte of a multi-byte
// character equals an ASCII brace or digit. With a = 235, "T {a}1 C" is evaluated at the closing
// brace, takes 1 as its decimals, writes 23.5 on reaching the blank and then copies the blank.
QString MorlinkPageBuilder::parseExprLabel(const QString& expr) const
{
    enum Reading
    {
        Text,
        Expression,
        Format
    };
    const QByteArray text = expr.toUtf8();
    QByteArray out;
    QByteArray expression;
    Reading reading = Text;
    int value = 0;
    int decimals = 0;
    for (const char c : text) {
        if (reading == Expression) {
            if (c == '}') {
                value = evaluateText(settings, expression);
                decimals = 0;
                reading = Format;
            } else {
                expression += c;
            }
            continue;
        }
        if (reading == Format) {
            if (c >= '0' && c <= '9') {
                // Each further digit replaces the one before: "{a}12" asks for 2 decimals, not 12.
                decimals = c - '0';
                continue;
            }
            reading = Text;
            if (c == 'x' || c == 'X') {
                // The x is consumed, and the digit before it counts hexadecimal places: 255 with
                // "4x" gives 00FF.
                appendHex(out, value, decimals);
                continue;
            }
            // The character that ended the format is still handled below, so "{a}{b}" opens the
            // second field at once.
            appendDecimal(out, value, decimals);
        }
        if (c == '{') {
            expression.clear();
            reading = Expression;
        } else {
            out += c;
        }
    }
    // A text that ends in "}" or its digit has no further character to trigger the output.
    if (reading == Format)
        appendDecimal(out, value, decimals);
    return QString::fromUtf8(out);
}
