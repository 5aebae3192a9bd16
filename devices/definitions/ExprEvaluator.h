#pragma once

#include <QtGlobal>

class CString;

// One token of an expression; the evaluator keeps exactly one of look-ahead.
struct ExprToken
{
    enum Class : qint32
    {
        Operator = 0,
        Integer = 1,
        Name = 2,
        Float = 3
    };
    static constexpr int MaxText = 16;

    qint32 tokenClass = Operator;
    // The operator's code (ExprEvaluator::Op), the integer, or a float's bits.
    qint32 value = 0;
    // A name, or a literal while it is read.
    char text[MaxText + 1] = {};
    quint8 textLength = 0;
};

// Resolves the names of an expression: every name is a call with 0 to 8
// arguments. Sets *found and returns the value when it knows the name with
// that many arguments; leaving *found false makes the call an error.
using ExprIdentifierCallback
    = int (*)(const char* name, int argumentCount, const int* arguments, bool* found, void* userData);

// Parses and evaluates a small integer expression in one pass by recursive
// descent, with one token of look-ahead and no allocation. All arithmetic is
// 32-bit and wraps around; nothing the text holds can trap or overflow the
// stack. Precedence, loosest first: "||" "&&"; "&" "|"; comparisons; shifts;
// "+" "-"; "*" "/". Unary "-" and "!" take the whole expression that follows
// them, up to the enclosing ")" or ",": -2 + 3 is -5, and !a && b is !(a && b).
// Definition files have always been written for exactly these rules.
class ExprEvaluator
{
public:
    static constexpr int MaxArguments = 8;
    // Deepest nesting of "(", unary operators and calls; deeper is an error.
    static constexpr int MaxDepth = 32;

    enum Op : qint32
    {
        End = 0,
        Comma,
        OpenParen,
        CloseParen,
        Plus,
        Minus,
        Times,
        Divide,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        ShiftLeft,
        Greater,
        GreaterEqual,
        ShiftRight,
        BitAnd,
        LogicalAnd,
        BitOr,
        LogicalOr,
        Not,
        Assign // a single "=", which no rule accepts
    };

    // Sets the resolver of names and resets the evaluator.
    void setCallback(ExprIdentifierCallback callback, void* userData);
    // The value of the whole text; afterwards hasError() tells whether the
    // value is valid. The text itself is not changed.
    int evaluate(const CString& text);
    bool hasError() const { return error; }

private:
    void reset();
    int readChar();
    void unreadChar() { pushedBack = true; }
    void nextToken();
    void readName(int first);
    void readNumber(int first);
    void readOperator(int first);
    void fail();
    bool isOperator(Op op) const { return token.tokenClass == ExprToken::Operator && token.value == op; }
    bool appendText(int c);

    qint32 logical();
    qint32 bitwise();
    qint32 comparison();
    qint32 shift();
    qint32 additive();
    qint32 multiplicative();
    qint32 primary();
    // A logical expression one level deeper, refused past MaxDepth.
    qint32 nested();
    qint32 call();

    qint32 currentChar = -1;
    bool pushedBack = false;
    const char* reader = nullptr;
    quint32 readerLength = 0;
    quint32 readerCursor = 0;
    ExprToken token;
    bool error = false;
    int depth = 0;
    ExprIdentifierCallback callback = nullptr;
    void* userData = nullptr;
};
