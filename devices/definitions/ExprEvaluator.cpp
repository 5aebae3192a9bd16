/*
 * Evaluates integer expressions of 32 bits by recursive descent, reading the text once with a
 * single token of look-ahead. evaluate() loads the first token, then each level from logical()
 * down to primary() parses the tighter-binding level first and loops over its own operators,
 * leaving token on the first one it does not handle. Names are resolved by call() through the
 * callback given to setCallback(). The first error is kept: fail() turns the current token into
 * the end token, so every level returns without reading on. A result counts only if hasError() is
 * false.
 */
#include "devices/definitions/ExprEvaluator.h"

#include "core/CString.h"

#include <QByteArray>

#include <climits>

namespace {

// Only ASCII letters count, independent of the locale; an underscore or an accented letter cannot
// be part of a name.
bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(int c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Two's-complement results of the 32-bit operations, without signed overflow.
qint32 wrap(quint32 value)
{
    return qint32(value);
}

} // namespace

// The user pointer is stored as given and handed to the resolver at each call, so it must stay
// valid for as long as expressions are evaluated.
void ExprEvaluator::setCallback(ExprIdentifierCallback resolver, void* user)
{
    callback = resolver;
    userData = user;
    reset();
}

void ExprEvaluator::reset()
{
    error = false;
    pushedBack = false;
    currentChar = -1;
    depth = 0;
    readerCursor = 0;
    token = ExprToken();
}

// The text is read in place, not copied, so it must not change during the call.
int ExprEvaluator::evaluate(const CString& text)
{
    reader = text.text();
    readerLength = text.length();
    reset();
    nextToken();
    const qint32 value = logical();
    // Anything left after a complete expression is an error: "1 2" stops at the second number. The
    // value 1 is still returned, so callers must check the error state.
    if (!isOperator(End))
        fail();
    return value;
}

void ExprEvaluator::fail()
{
    error = true;
    // Nothing more is read: the parse winds down at this end token.
    token = ExprToken();
    token.value = End;
    // With the cursor at the end and no character pushed back, no further text can enter the
    // parse; nextToken() also returns at once and so keeps the end token in place.
    readerCursor = readerLength;
    pushedBack = false;
}

int ExprEvaluator::readChar()
{
    // One character can be handed back, which is enough because the token readers look at most one
    // character beyond their token.
    if (pushedBack) {
        pushedBack = false;
        return currentChar;
    }
    currentChar = CString::nextCharAt(reader, readerLength, readerCursor);
    return currentChar;
}

bool ExprEvaluator::appendText(int c)
{
    // The limit holds for numbers as well as names, so leading zeros use up room too. The text is
    // terminated after each character and can be read at any time.
    if (token.textLength >= ExprToken::MaxText) {
        fail();
        return false;
    }
    token.text[token.textLength++] = char(c);
    token.text[token.textLength] = '\0';
    return true;
}

void ExprEvaluator::nextToken()
{
    if (error)
        return;
    int c = readChar();
    while (isSpace(c))
        c = readChar();
    // A fresh token is what readOperator() builds on: it sets only the value and leaves the class
    // at its default.
    token = ExprToken();
    if (c < 0) {
        token.value = End;
    } else if (isLetter(c)) {
        readName(c);
    } else if (isDigit(c)) {
        readNumber(c);
    } else {
        readOperator(c);
    }
}

void ExprEvaluator::readName(int first)
{
    token.tokenClass = ExprToken::Name;
    int c = first;
    while (isLetter(c) || isDigit(c)) {
        if (!appendText(c))
            return;
        c = readChar();
    }
    unreadChar();
}

void ExprEvaluator::readNumber(int first)
{
    token.tokenClass = ExprToken::Integer;
    if (!appendText(first))
        return;
    int c = readChar();
    if (first == '0' && (c == 'x' || c == 'X')) {
        // The "x" is not kept: the leading "0" and the digits count.
        quint32 value = 0;
        int digits = 0;
        // 0x1F gives 1, then 1 * 16 + 15 = 31. Beyond eight significant digits the highest bits
        // are shifted out, and 0xFFFFFFFF becomes -1.
        for (c = readChar(); hexDigitValue(c) >= 0; c = readChar()) {
            if (!appendText(c))
                return;
            value = value << 4 | quint32(hexDigitValue(c));
            ++digits;
        }
        // Refuses a bare "0x" and a number that runs into a letter, such as 0x1G.
        if (digits == 0 || isLetter(c))
            return fail();
        unreadChar();
        token.value = wrap(value);
        return;
    }
    if (first == '0' && (c == 'b' || c == 'B')) {
        quint32 value = 0;
        for (c = readChar(); c == '0' || c == '1'; c = readChar()) {
            if (!appendText(c))
                return;
            value = value << 1 | quint32(c - '0');
        }
        unreadChar();
        token.value = wrap(value);
        return;
    }

    // The first digit is already taken and c holds the character after it, so the loop continues
    // from there. Only the low 32 bits are kept at the end: 4294967295 becomes -1.
    quint64 value = quint64(first - '0');
    for (; isDigit(c); c = readChar()) {
        if (!appendText(c))
            return;
        value = value * 10 + quint64(c - '0');
    }
    bool isFloat = false;
    if (c == '.') {
        int digits = 0;
        if (!appendText(c))
            return;
        for (c = readChar(); isDigit(c); c = readChar()) {
            if (!appendText(c))
                return;
            ++digits;
        }
        // A dot needs at least one digit after it, and a second dot is refused: "1." and "1.2.3"
        // both fail.
        if (digits == 0 || c == '.')
            return fail();
        isFloat = true;
    }
    if (c == 'e' || c == 'E') {
        if (!appendText(c))
            return;
        c = readChar();
        if (c == '+' || c == '-') {
            if (!appendText(c))
                return;
            c = readChar();
        }
        int digits = 0;
        for (; isDigit(c); c = readChar()) {
            if (!appendText(c))
                return;
            ++digits;
        }
        if (digits == 0)
            return fail();
        isFloat = true;
    }
    // Without this, "12ab" would be split into a number and a name.
    if (isLetter(c) || c == '.')
        return fail();
    unreadChar();
    if (isFloat) {
        // Floats are recognised so that they can be refused as values.
        token.tokenClass = ExprToken::Float;
        return;
    }
    token.value = wrap(quint32(value));
}

void ExprEvaluator::readOperator(int first)
{
    struct Pair
    {
        char first;
        char second;
        Op single;
        Op twice;
    };
    // Operators of one character and those of two that begin with it
    // (End where the character cannot begin one of that length).
    static constexpr Pair operators[] = {
        { ',', 0, Comma, End },
        { '(', 0, OpenParen, End },
        { ')', 0, CloseParen, End },
        { '+', 0, Plus, End },
        { '-', 0, Minus, End },
        { '*', 0, Times, End },
        { '/', 0, Divide, End },
        { '=', '=', Assign, Equal },
        { '!', '=', Not, NotEqual },
        { '&', '&', BitAnd, LogicalAnd },
        { '|', '|', BitOr, LogicalOr },
    };
    for (const Pair& op : operators) {
        if (first != op.first)
            continue;
        // A single "=" becomes Assign, which no level accepts, so "p(1) = 2" is reported as an
        // error and not taken for a comparison.
        token.value = op.single;
        if (op.second) {
            if (readChar() == op.second)
                token.value = op.twice;
            else
                unreadChar();
        }
        return;
    }
    // Handled apart from the table because each of these can be followed by either of two
    // characters: "=" or itself.
    if (first == '<' || first == '>') {
        const bool less = first == '<';
        const int c = readChar();
        if (c == '=') {
            token.value = less ? LessEqual : GreaterEqual;
        } else if (c == first) {
            token.value = less ? ShiftLeft : ShiftRight;
        } else {
            unreadChar();
            token.value = less ? Less : Greater;
        }
        return;
    }
    fail();
}

// "||" and "&&" share one level and group from the left: 1 || 0 && 0 is (1 || 0) && 0 = 0. A value
// without such an operator passes through unchanged; otherwise the result is 0 or 1.
qint32 ExprEvaluator::logical()
{
    if (error)
        return 0;
    qint32 value = bitwise();
    while (isOperator(LogicalOr) || isOperator(LogicalAnd)) {
        const bool isOr = isOperator(LogicalOr);
        nextToken();
        // Both sides are always evaluated.
        const qint32 right = bitwise();
        value = isOr ? (value || right) : (value && right);
    }
    return value;
}

// Binds looser than the comparisons, so 6 & 2 == 2 is 6 & 1 = 0. "&" and "|" share this level and
// group from the left: 1 | 2 & 2 gives 3 & 2 = 2.
qint32 ExprEvaluator::bitwise()
{
    if (error)
        return 0;
    qint32 value = comparison();
    while (isOperator(BitAnd) || isOperator(BitOr)) {
        const bool isAnd = isOperator(BitAnd);
        nextToken();
        const qint32 right = comparison();
        value = isAnd ? (value & right) : (value | right);
    }
    return value;
}

qint32 ExprEvaluator::comparison()
{
    if (error)
        return 0;
    qint32 value = shift();
    for (;;) {
        if (token.tokenClass != ExprToken::Operator)
            return value;
        // The operator is remembered before nextToken() replaces the token. Chains compare the
        // previous 0 or 1: 3 > 2 > 1 becomes 1 > 1, which is 0.
        const qint32 op = token.value;
        if (op != Equal && op != NotEqual && op != Less && op != LessEqual && op != Greater
            && op != GreaterEqual)
            return value;
        nextToken();
        const qint32 right = shift();
        switch (op) {
        case Equal:
            value = value == right;
            break;
        case NotEqual:
            value = value != right;
            break;
        case Less:
            value = value < right;
            break;
        case LessEqual:
            value = value <= right;
            break;
        case Greater:
            value = value > right;
            break;
        default:
            value = value >= right;
            break;
        }
    }
}

qint32 ExprEvaluator::shift()
{
    if (error)
        return 0;
    qint32 value = additive();
    while (isOperator(ShiftLeft) || isOperator(ShiftRight)) {
        const bool left = isOperator(ShiftLeft);
        nextToken();
        // Keeps the count within 0 to 31, as shifting a 32-bit value further is undefined in C++;
        // 1 << 33 shifts by 1 and gives 2.
        const int count = additive() & 31;
        // Right shifts keep the sign.
        value = left ? wrap(quint32(value) << count) : value >> count;
    }
    return value;
}

qint32 ExprEvaluator::additive()
{
    if (error)
        return 0;
    qint32 value = multiplicative();
    while (isOperator(Plus) || isOperator(Minus)) {
        const bool plus = isOperator(Plus);
        nextToken();
        // Calculated unsigned, where overflow is defined: 2147483647 + 1 becomes -2147483648.
        const quint32 right = quint32(multiplicative());
        value = wrap(plus ? quint32(value) + right : quint32(value) - right);
    }
    return value;
}

qint32 ExprEvaluator::multiplicative()
{
    if (error)
        return 0;
    qint32 value = primary();
    while (isOperator(Times) || isOperator(Divide)) {
        const bool times = isOperator(Times);
        nextToken();
        const qint32 right = primary();
        if (times) {
            value = wrap(quint32(value) * quint32(right));
        } else if (right == 0) {
            // Division by zero is an error, not a value; the end token set by fail() then also
            // ends this loop.
            fail();
        } else if (value == INT_MIN && right == -1) {
            // The one quotient beyond 32 bits wraps like every other result.
            value = INT_MIN;
        } else {
            value /= right;
        }
    }
    return value;
}

qint32 ExprEvaluator::nested()
{
    // Parentheses, unary operators and call arguments all recurse through here, so this bound
    // keeps a deeply nested text from exhausting the stack.
    if (depth >= MaxDepth) {
        fail();
        return 0;
    }
    ++depth;
    const qint32 value = logical();
    --depth;
    return value;
}

qint32 ExprEvaluator::primary()
{
    if (error)
        return 0;
    if (token.tokenClass == ExprToken::Integer) {
        const qint32 value = token.value;
        nextToken();
        return value;
    }
    if (token.tokenClass == ExprToken::Name)
        return call();
    if (isOperator(OpenParen)) {
        nextToken();
        const qint32 value = nested();
        // A missing closing parenthesis is an error even at the end of the text.
        if (!isOperator(CloseParen)) {
            fail();
            return 0;
        }
        nextToken();
        return value;
    }
    if (isOperator(Minus)) {
        nextToken();
        return wrap(0u - quint32(nested()));
    }
    if (isOperator(Not)) {
        nextToken();
        return !nested();
    }
    fail();
    return 0;
}

qint32 ExprEvaluator::call()
{
    char name[ExprToken::MaxText + 1];
    // The name has to be copied before nextToken(), which overwrites the token's text.
    qstrncpy(name, token.text, sizeof name);
    nextToken();
    // Names exist only as calls: "ver" without parentheses is an error, "ver()" is not.
    if (!isOperator(OpenParen)) {
        fail();
        return 0;
    }
    nextToken();
    int arguments[MaxArguments];
    int count = 0;
    if (isOperator(CloseParen)) {
        nextToken();
    } else {
        for (;;) {
            if (count == MaxArguments) {
                fail();
                return 0;
            }
            arguments[count++] = nested();
            // Leaving here keeps the callback from being run with arguments of a failed parse.
            if (error)
                return 0;
            if (isOperator(Comma)) {
                nextToken();
                // A comma right before the closing parenthesis is accepted.
                if (!isOperator(CloseParen))
                    continue;
            }
            if (!isOperator(CloseParen)) {
                fail();
                return 0;
            }
            nextToken();
            break;
        }
    }
    bool found = false;
    // The resolver must set found to accept the name and its arguments; without a callback, every
    // name is an error.
    const int value = callback ? callback(name, count, arguments, &found, userData) : 0;
    if (!found)
        fail();
    return value;
}
