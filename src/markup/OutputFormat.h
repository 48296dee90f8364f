// The record that drives all engine output, the function types a format may
// provide, and the writing helpers that format functions call.
//
// The template language. Every template field of OutputFormat is a
// NUL-terminated string that the engine interprets each time it writes it
// (WriteTemplate); '%' below stands for the format's MetaChar.
//
//   "\n"             writes the caller's line end; the next line starts at
//                    column wrapIndent (no indentation is written).
//   %{expr}          writes the expression's value in decimal ("-" before a
//                    negative value).
//   %%{expr}body%%   writes body expr times, at most 100; nothing when expr
//                    is 0 or less. Directives in body are evaluated once.
//                    Serves as the conditional: "%%{s>0} style=...%%".
//   %L               writes one marker per open block level, outermost
//                    first: '*' bullet, '#' number, ';' term, ':' definition
//                    or indentation, '|' table cell.
//   anything else    is written as it is. A directive needs two more bytes
//                    after the meta character; an unclosed %{ or %%{ ends
//                    the template there.
//
// Expressions work on 32-bit integers, left to right, from the lowest
// precedence to the highest:
//   a|b  a if a is non-zero, else b     a&b  b if a is non-zero, else 0
//   a=b a!b a<b a>b  1 or 0 (! is "not equal")
//   a+b a-b          a*b a/b (the quotient truncated toward zero; 0 for /0)
// with parentheses, unsigned decimal literals and the variables
//   l  the level of the element being written     i  its item or heading number
//   s  the font size                             x  1 with OptHeadingAnchors
//   o  the input position                        p  the output length
//   A..Z  the format's VariableHook (0 without one).
// Spaces and tabs are ignored. A malformed expression (any other character,
// nothing at all, a trailing operator, more than 16 pending operators) has
// the value 1. Example: "l=1&3*s|l=2&2*s|5*s/4" is 3s at level 1, 2s at
// level 2 and 5s/4 below.
#pragma once

#include <cstdint>

#include "markup/RenderState.h"

namespace quorvel::markup {

// User-data word of format functions: usually the address of a table (the
// EscapeWriter takes its EscapeTable this way). A pointer, so that formats
// stay constant records without start-up code.
typedef const void* FormatData;

// Writes the text character at *position and advances *position past what it
// consumed. Returns 0 or a non-zero result code.
typedef int32_t (*CharWriterFunction)(const char* input, int32_t inputLength, int32_t* position,
                              FormatData data, RenderState* state);

// Writes a link target or image source. Returns 0 or a non-zero result code.
typedef int32_t (*VerbatimWriterFunction)(const char* text, int32_t length, RenderState* state,
                                  FormatData data);

// Decides whether WrapLine may break the output at index:
// 0 no break here, 1 break replacing this byte, 2 break after this byte.
typedef int32_t (*BreakFinderFunction)(const char* output, int32_t outputLength, int32_t index,
                               FormatData data, RenderState* state);

// Called before each text character with its offset in the caller's input.
// Returns 0 or a non-zero result code.
typedef int32_t (*CharNotifyFunction)(int32_t inputOffset, FormatData data, RenderState* state);

// Told when a block level, item or inline element opens (open = 1) or closes
// (open = 0). markup names the construct: "=", "*", "#", ";", ":", ";:", "|",
// "|=", "p", "----", "{{{", "**", "//", "__", "^^", ",,", "##", "[[", "{{".
// Returns 0 or a non-zero result code.
typedef int32_t (*NotifyFunction)(int32_t l, int32_t i, int32_t open, FormatData data,
                                  RenderState* state, int32_t inputOffset, const char* markup);

// Value of an upper-case template variable (A to Z).
typedef int32_t (*VariableHookFunction)(char variable, FormatData data, const OutputFormat* format);

// Handles one "<<name body>>" construct. Writes through WriteTemplate and the
// other helpers; returns 0 or a non-zero result code.
typedef int32_t (*ExtensionFunction)(const char* name, int32_t nameLength, const char* body,
                                     FormatData data, RenderState* state, int32_t bodyLength);

// May replace input text before it is tokenized: returns non-zero when it has
// consumed input (moving *position past it) and written replacement text.
typedef int32_t (*TextHookFunction)(const char* input, int32_t inputLength, int32_t* position,
                                    FormatData data, RenderState* state);

// One character and its replacement template; a table ends with a null
// replacement.
struct EscapeEntry {
    char character;
    const char* replacement;
};

// A link-target prefix and the template written in its place; a table ends
// with a null or empty prefix.
struct VerbatimPrefix {
    const char* prefix;
    const char* replacement;
};

// Flags of an ExtensionEntry.
enum ExtensionFlags : uint8_t {
    ExtPrefixName = 1,  // the entry's name may be a prefix of the written name
    ExtReread = 2,      // the function's output is read again as markup
    ExtBlock = 4,       // the extension is a block of its own
    ExtTriple = 8,      // the entry serves "<<<" (without it, "<<")
};

// One extension; a table ends with an entry whose name is null or empty.
struct ExtensionEntry {
    const char* name;
    uint8_t flags;
    ExtensionFunction function;
    FormatData data;
};

// One text hook; a list ends with an entry whose function is null.
struct TextHook {
    TextHookFunction function;
    FormatData data;
};

// Templates are NUL-terminated strings in the template language; a null
// template writes nothing. Null functions are not called. Every field has a
// default (no template, no function, no wrapping, '%' as meta character,
// headings up to level 6, lists nested in items, plain image text), so a
// format's record names only the fields it sets.
struct OutputFormat {
    const char* WordSeparator = nullptr;
    int32_t WrapIndentStep = 0;
    int32_t DefaultFontSize = 0;
    char MetaChar = '%';
    const char* DocumentBegin = nullptr;
    const char* DocumentEnd = nullptr;
    int32_t MaxHeadingLevel = 6;
    const char* HeadingBegin = nullptr;
    const char* HeadingEnd = nullptr;
    const char* ParagraphBegin = nullptr;
    const char* ParagraphEnd = nullptr;
    const char* LineBreak = nullptr;
    const char* PreBegin = nullptr;
    const char* PreEnd = nullptr;
    const char* PreLineBegin = nullptr;
    const char* PreLineEnd = nullptr;
    int32_t NestListsInItems = 1;
    const char* BulletListBegin = nullptr;
    const char* BulletListEnd = nullptr;
    const char* BulletItemBegin = nullptr;
    const char* BulletItemEnd = nullptr;
    const char* NumberListBegin = nullptr;
    const char* NumberListEnd = nullptr;
    const char* NumberItemBegin = nullptr;
    const char* NumberItemEnd = nullptr;
    const char* DefListBegin = nullptr;
    const char* DefListEnd = nullptr;
    const char* TermBegin = nullptr;
    const char* TermEnd = nullptr;
    const char* MissingTerm = nullptr;
    const char* DefinitionBegin = nullptr;
    const char* DefinitionEnd = nullptr;
    const char* IndentBegin = nullptr;
    const char* IndentEnd = nullptr;
    const char* IndentParBegin = nullptr;
    const char* IndentParEnd = nullptr;
    const char* TableBegin = nullptr;
    const char* TableEnd = nullptr;
    const char* RowBegin = nullptr;
    const char* RowEnd = nullptr;
    const char* HeaderCellBegin = nullptr;
    const char* HeaderCellEnd = nullptr;
    const char* CellBegin = nullptr;
    const char* CellEnd = nullptr;
    const char* Rule = nullptr;
    const char* BoldBegin = nullptr;
    const char* BoldEnd = nullptr;
    const char* ItalicBegin = nullptr;
    const char* ItalicEnd = nullptr;
    const char* UnderlineBegin = nullptr;
    const char* UnderlineEnd = nullptr;
    const char* SuperBegin = nullptr;
    const char* SuperEnd = nullptr;
    const char* SubBegin = nullptr;
    const char* SubEnd = nullptr;
    const char* MonoBegin = nullptr;
    const char* MonoEnd = nullptr;
    const char* LinkBegin = nullptr;
    const char* LinkEnd = nullptr;
    const char* LinkTextSep = nullptr;
    int32_t LinkTargetAtEnd = 0;
    const char* ImageBegin = nullptr;
    const char* ImageEnd = nullptr;
    const char* ImageAltSep = nullptr;
    int32_t ImageTargetAtEnd = 0;
    int32_t PlainImageText = 1;
    const VerbatimPrefix* VerbatimPrefixes = nullptr;
    VerbatimWriterFunction VerbatimWriter = nullptr;
    FormatData VerbatimWriterData = nullptr;
    CharWriterFunction CharWriter = nullptr;
    FormatData CharWriterData = nullptr;
    CharWriterFunction PreCharWriter = nullptr;
    FormatData PreCharWriterData = nullptr;
    int32_t WrapColumn = 0;
    BreakFinderFunction BreakFinder = nullptr;
    FormatData BreakFinderData = nullptr;
    CharNotifyFunction CharNotify = nullptr;
    FormatData CharNotifyData = nullptr;
    NotifyFunction BlockNotify = nullptr;
    NotifyFunction ItemNotify = nullptr;
    NotifyFunction InlineNotify = nullptr;
    FormatData NotifyData = nullptr;
    const ExtensionEntry* Extensions = nullptr;
    const TextHook* TextHooks = nullptr;
    VariableHookFunction VariableHook = nullptr;
    FormatData VariableHookData = nullptr;
};

// Writes a template (length -1: up to its NUL) with the given meta character.
// A null template writes nothing. Returns 0, or 1 when the output area has no
// room (the output is then partly written).
int32_t WriteTemplate(const char* text, int32_t length, char metaChar, RenderState* state);

// Value of a template expression; 1 for a malformed one.
int32_t EvalExpression(const char* text, int32_t length, RenderState* state);

// CharWriter that replaces characters found in the EscapeTable given as data
// (a `const EscapeEntry*`) and writes all others as they
// are.
int32_t EscapeWriter(const char* input, int32_t inputLength, int32_t* position, FormatData data,
                     RenderState* state);

// VerbatimWriter that copies a link target or image source, replacing the
// characters found in the EscapeTable given as data by the replacement bytes
// (copied literally, not read as templates). Bytes count one each in
// outputChars and nothing in column, like an unescaped copy.
int32_t EscapeVerbatimWriter(const char* text, int32_t length, RenderState* state, FormatData data);

// Copies bytes unchanged, each counting one in outputChars and nothing in
// column (how link targets are copied without a VerbatimWriter).
// Returns 0, or 1 when they do not all fit.
int32_t WriteVerbatimBytes(const char* text, int32_t length, RenderState* state);

// Breaks the current output line when the column has reached the format's
// WrapColumn. Returns 0, or 1 when the inserted line end does not fit.
int32_t WrapLine(RenderState* state, const OutputFormat* format);

// True when an inline element of that kind is open.
bool InlineOpen(const RenderState* state, InlineKind kind);

// Tells WrapLine that output it has already read was shortened or rewritten;
// a format function that does so must call it.
void ForgetBreaks(RenderState* state);

// '<' "&lt;", '>' "&gt;", '"' "&quot;", '&' "&amp;"; the apostrophe stays.
extern const EscapeEntry HtmlEscapeTable[];

}  // namespace quorvel::markup
