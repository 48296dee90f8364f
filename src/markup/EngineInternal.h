// The engine's own state of a conversion (Conversion: the RenderState with
// the engine's bookkeeping and caches) and the operations its source files
// share. Not part of the public interface: only the engine's files and its
// tests include it.
#pragma once

#include <cstdint>

#include "markup/MarkupEngine.h"

namespace quorvel::markup {

// Returns a non-zero result code of call from the enclosing function.
#define RETURN_IF_FAILED(call)                 \
    do {                                       \
        const int32_t result_ = (call);        \
        if (result_ != MarkupOk)               \
            return result_;                    \
    } while (0)

namespace engine {

// What Put has learnt about one template of the format.
struct TemplateShape {
    const char* text;  // the template, or null: slot unused
    int32_t literal;   // bytes before its end or a final newline; -1: it holds
                       // directives or other newlines
    int32_t chars;     // characters among those bytes
    int32_t lineEnd;   // 1 when a final newline follows them
};

constexpr int32_t TemplateShapeSlots = 64;

// What a template with directives wrote last time, when its output depends
// only on the variables i, l, s and x and holds no line end.
struct TemplateMemo {
    const char* text;    // the template, or null: slot unused
    int32_t length;      // bytes in bytes
    uint32_t reads;      // the variables it read (TemplateRead* bits)
    int32_t values[4];   // their values then: i, l, s, x
    int32_t chars;       // characters among the bytes
    int32_t room;        // room beyond the output's end it may ask for
    char bytes[48];
};

constexpr int32_t TemplateMemoSlots = 16;

// Bits of Conversion::templateReads.
constexpr uint32_t TemplateReadI = 1;
constexpr uint32_t TemplateReadL = 2;
constexpr uint32_t TemplateReadS = 4;
constexpr uint32_t TemplateReadX = 8;
constexpr uint32_t TemplateReadOther = 16;  // o, p, a format's variable, %L

// One conversion: the RenderState that format functions see, extended by
// the engine's bookkeeping and caches. Lives on the stack of RenderMarkup
// (or of a test) for one conversion; format functions receive it as its
// RenderState base.
struct Conversion : RenderState {
    char* buffer;           // the caller's buffer; each half may hold input or output
    int32_t half;           // half the buffer size
    int32_t lineEndLength;  // bytes in lineEnd
    char markerString[MaxBlockDepth + 1];  // text of the %L directive
    int32_t textStart;      // first byte of the last TokText (after '~', the escaped byte)

    // Bytes that are plain text in running text and that the format writes
    // unchanged, so that runs of them are copied without the tokenizer (the
    // Plain* kinds of EngineInternal.h); all 0 when the format has text
    // hooks, a CharNotify or its own writer.
    uint8_t plainText[256];
    char separatorByte;     // the WordSeparator when it is one plain byte, else 0
    // Bytes of a line of a preformatted block that the format writes
    // unchanged (1), so that runs of them are copied without the tokenizer;
    // all 0 when the format has a CharNotify or a writer of its own there.
    uint8_t preText[256];
    // 1 when every byte outside ASCII punctuation, controls and the space is
    // copied unchanged, so that sixteen bytes at a time can be checked by
    // byte ranges alone (see CopyPlainRun).
    uint8_t plainByRanges;

    // What WrapLine remembers of the current output line, so that it reads
    // every output byte a bounded number of times. Code that shortens or
    // rewrites the output must call ForgetBreaks (see EngineInternal.h).
    int32_t breakScanned;    // output length at the last scan, or -1: unknown
    int32_t breakCandidate;  // last settled break index on the line, or -1
    int32_t breakAnswer;     // its answer (1 or 2)
    int32_t blankUntil;      // the current line holds only blanks before this index, or -1

    // Templates of the format seen so far, by address (the format's
    // templates do not change during a conversion).
    TemplateShape templateShapes[TemplateShapeSlots];
    TemplateMemo templateMemos[TemplateMemoSlots];

    // What the template being written has depended on, so that Put can tell
    // whether its output may be reused: the variables read (TemplateRead*
    // bits), the longest output reached (a repeat that writes its body and
    // takes it back out reaches beyond its end) and the line ends written.
    uint32_t templateReads;
    int32_t templatePeak;
    int32_t lineEndCount;

    // A heading's look-ahead for its closing '=' run failed for every
    // position below this one (reset when a heading opens).
    int32_t headingPlainEnd;

    // Remembered searches of link and image targets: the search for
    // delimiter k started at searchFrom[k] found it first at searchFound[k]
    // (inputLength when absent).
    int32_t searchFrom[4];
    int32_t searchFound[4];
};

// The Conversion behind a RenderState the engine handed to a format
// function (every RenderState is one).
inline Conversion* AsConversion(RenderState* state)
{
    return static_cast<Conversion*>(state);
}

// Sets up a conversion that writes into output (capacity bytes) with the
// format's settings: everything zero, then the format, line end, options,
// font size (below 1: the format's DefaultFontSize), the start state and
// the format's plain-text tables. RenderMarkup adds the input and the
// buffer halves. format must not be null.
void StartConversion(Conversion* st, char* output, int32_t capacity, const char* lineEnd,
                     const OutputFormat* format, uint32_t options, int32_t fontSize);

// --- Output primitives (Put in Template.cpp, the rest in Writer.cpp) ---------------------------------------

// True for bytes that count as one character: ASCII and lead bytes of two- and
// three-byte UTF-8 sequences.
inline bool CountsAsChar(uint8_t b)
{
    return b < 0x80 || (b >= 0xC0 && b < 0xF0);
}

// Writes one byte counted in column and outputChars; 1 when there is no room.
inline int32_t PutByte(Conversion* st, char b)
{
    if (st->outputLength >= st->capacity)
        return MarkupNoRoom;
    st->output[st->outputLength++] = b;
    ++st->column;
    st->outputChars += CountsAsChar(uint8_t(b));
    return MarkupOk;
}

// Writes the line-end string; column becomes wrapIndent. Its room test
// counts the wrap indent as well.
inline int32_t PutLineEnd(Conversion* st)
{
    const int32_t n = st->lineEndLength;
    if (st->outputLength + (n - 1) + st->wrapIndent >= st->capacity)
        return MarkupNoRoom;
    for (int32_t k = 0; k < n; ++k) {
        const char c = st->lineEnd[k];
        st->output[st->outputLength++] = c;
        st->outputChars += CountsAsChar(uint8_t(c));
    }
    st->column = st->wrapIndent;
    ++st->lineEndCount;
    return MarkupOk;
}

// Writes a template of the current format (the field's value). Remembers
// in the state which templates are plain text, so that those are copied
// without reading them for directives again.
int32_t Put(Conversion* st, const char* text);

// Writes the text character at position through the CharWriter (or copies
// it), advancing position; calls CharNotify first.
int32_t WriteTextChar(Conversion* st);

// Writes the byte c as a text character of a preformatted block.
int32_t WritePreChar(Conversion* st, char c);

// Kinds of bytes in plainText (bit flags; 0: the byte ends a plain run).
constexpr uint8_t PlainAlways = 1;  // copied unchanged
constexpr uint8_t PlainAlone = 2;   // copied unless the next byte is the same
constexpr uint8_t PlainWord = PlainAlways | PlainAlone;
constexpr uint8_t PlainBlank = 4;   // space or tab: the one-byte WordSeparator
                                    // in running text before a word byte

// Fills plainText, preText and plainByRanges for the state's format and options.
void PreparePlainText(Conversion* st);

// Copies the run of plain text bytes at position, each followed by WrapLine,
// exactly as tokenizing them one by one would.
int32_t CopyPlainRun(Conversion* st);

// Copies the run of bytes at position in a line of a preformatted block
// that the format writes unchanged, exactly as their one-byte tokens would.
int32_t CopyPreRun(Conversion* st);

// Shortens the output to length bytes (column and outputChars follow).
void TruncateOutput(Conversion* st, int32_t length);

// Writes a template and then calls WrapLine.
int32_t PutWrap(Conversion* st, const char* text);

// Tells the format's notify function fn, if it has one, that a construct
// opens or closes. The offset is that of the token being handled, or of the
// reading position for closings that EndItem and EndAll write.
inline int32_t Notify(Conversion* st, NotifyFunction fn, int32_t l, int32_t i, bool open,
                      bool atPosition, const char* markup)
{
    if (!fn)
        return MarkupOk;
    const int32_t offset = (atPosition ? st->position : st->tokenStart) + st->inputBase;
    return fn(l, i, open ? 1 : 0, st->format->NotifyData, st, offset, markup);
}

// --- Tokenizer (Tokenizer.cpp) ---------------------------------------------

// Reads the next token at position and sets token, advancing position.
void NextToken(Conversion* st);

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsLineEndChar(char c) { return c == '\r' || c == '\n'; }

// Advances position past spaces and tabs.
void SkipBlanks(Conversion* st);

// True when only spaces and tabs follow from index up to a line end or the
// end of the text.
bool OnlyBlanksToLineEnd(const Conversion* st, int32_t index);

inline bool NoWikiOnTop(const Conversion* st)
{
    return st->inlineDepth > 0 && st->inlineStack[st->inlineDepth - 1] == InlineKind::NoWiki;
}

// --- Block structure (Blocks.cpp) -------------------------------------------

// Acts on any token but an extension according to the BlockState.
int32_t HandleBlockToken(Conversion* st);
int32_t EndItem(Conversion* st);
int32_t EndAll(Conversion* st);
int32_t OpenHeading(Conversion* st);
int32_t BeginParagraph(Conversion* st);
int32_t NotifyPreEnd(Conversion* st);
int32_t NotifyHeadingEnd(Conversion* st);

// --- Inline markup (Inline.cpp) ----------------------------------------------

int32_t Toggle(Conversion* st, InlineKind kind);
int32_t OpenLinkOrImage(Conversion* st, InlineKind kind);
int32_t CloseInline(Conversion* st);

// --- Extensions and text hooks (Extensions.cpp) -----------------------------

// Handles TokExt, TokExtBlock, TokExtRaw and TokExtRawBlock in any state.
int32_t HandleExtension(Conversion* st);

// True when the format has hooks to run: a list whose first entry has a
// function (an empty list, as callers without hooks pass, runs none).
inline bool HasTextHooks(const OutputFormat* format)
{
    return format->TextHooks && format->TextHooks->function;
}

// Calls the format's text hooks at the current position.
int32_t RunTextHooks(Conversion* st);

// Makes output written from length m on the next text to read.
int32_t Splice(Conversion* st, int32_t m, int32_t columnAtMark, int32_t charsAtMark);

// Forgets every remembered look-ahead over the input (after a splice).
void ForgetInputSearches(Conversion* st);

}  // namespace engine

}  // namespace quorvel::markup
