// "<<" extensions, text hooks, and the splice that hands their output back
// to the tokenizer.
#include <cstring>

#include "markup/EngineInternal.h"

namespace quorvel::markup {

namespace engine {

namespace {

// The first entry in table order wins. Its ExtTriple flag must agree with triple, and its name
// must be a leading part of the written name: the lengths are equal, or the entry has
// ExtPrefixName. Example: an entry "toc" with ExtPrefixName matches a written name "tocdeep" of
// length 7. Without it, only a written "toc" matches. An empty written name matches nothing.
const ExtensionEntry* FindExtension(const Conversion* st, bool triple, const char* name,
                                    int32_t length)
{
    const ExtensionEntry* entry = st->format->Extensions;
    if (!entry || length == 0)
        return nullptr;
    for (; entry->name && entry->name[0]; ++entry) {
        if (((entry->flags & ExtTriple) != 0) != triple)
            continue;
        const int32_t entryLength = int32_t(std::strlen(entry->name));
        if (entryLength > length || std::memcmp(entry->name, name, size_t(entryLength)) != 0)
            continue;
        if (entryLength == length || (entry->flags & ExtPrefixName) != 0)
            return entry;
    }
    return nullptr;
}

// True only when all markerLength '>' bytes from k lie inside the input.
bool MarkerAt(const Conversion* st, int32_t k, int32_t markerLength)
{
    if (k + markerLength > st->inputLength)
        return false;
    for (int32_t j = 0; j < markerLength; ++j)
        if (st->input[k + j] != '>')
            return false;
    return true;
}

// Index of the closing marker from bodyStart, or inputLength.
int32_t FindClose(const Conversion* st, int32_t bodyStart, int32_t markerLength, bool block)
{
    const char* in = st->input;
    const int32_t n = st->inputLength;
    // An inline body ends at the first run of markerLength '>', so with markerLength 2 a written
    // ">>>" closes at its first '>'.
    for (int32_t k = bodyStart; k < n; ++k) {
        if (block) {
            // Only a marker line closes a block body.
            if (k > 0 && IsLineEndChar(in[k - 1]) && MarkerAt(st, k, markerLength) &&
                OnlyBlanksToLineEnd(st, k + markerLength))
                return k;
        } else if (MarkerAt(st, k, markerLength)) {
            return k;
        }
    }
    return n;
}

}  // namespace

int32_t HandleExtension(Conversion* st)
{
    const TokenKind token = st->token;
    // The raw tokens use the triple-marker table entries and a three-byte closing marker; the
    // block tokens close only at a marker line.
    const bool triple = token == TokenKind::TokExtRaw || token == TokenKind::TokExtRawBlock;
    const bool block = token == TokenKind::TokExtBlock || token == TokenKind::TokExtRawBlock;
    const char* in = st->input;
    const int32_t n = st->inputLength;

    SkipBlanks(st);
    const int32_t nameStart = st->position;
    int32_t p = nameStart;
    // The name ends at a blank, a line end or a '>', so "<<name>>" has an empty body.
    while (p < n && !IsBlank(in[p]) && !IsLineEndChar(in[p]) && in[p] != '>')
        ++p;
    const int32_t nameLength = p - nameStart;
    const ExtensionEntry* entry = FindExtension(st, triple, in + nameStart, nameLength);
    const bool blockEntry = entry && (entry->flags & ExtBlock) != 0;

    // An extension that is a block of its own first closes every open inline element and block. An
    // inline one starts a paragraph at a block start, or joins a continuation line with the word
    // separator.
    switch (st->state) {
    case BlockState::BlockStart:
        if (entry && !blockEntry) {
            RETURN_IF_FAILED(BeginParagraph(st));
            st->state = BlockState::InText;
        }
        break;
    case BlockState::LineStart:
        if (blockEntry) {
            RETURN_IF_FAILED(CloseInline(st));
            RETURN_IF_FAILED(EndAll(st));
            st->state = BlockState::BlockStart;
        } else {
            RETURN_IF_FAILED(Put(st, st->format->WordSeparator));
            st->state = BlockState::InText;
        }
        break;
    case BlockState::InText:
        if (blockEntry) {
            RETURN_IF_FAILED(CloseInline(st));
            RETURN_IF_FAILED(EndAll(st));
            st->state = BlockState::BlockStart;
        }
        break;
    default:
        break;
    }

    // Blanks and one line end (CRLF, CR or LF) after the name are skipped, so a block body starts
    // on the next line.
    st->position = p;
    SkipBlanks(st);
    if (st->position < n && in[st->position] == '\r')
        ++st->position;
    if (st->position < n && in[st->position] == '\n')
        ++st->position;
    const int32_t bodyStart = st->position;
    const int32_t markerLength = triple ? 3 : 2;
    const int32_t close = FindClose(st, bodyStart, markerLength, block);
    int32_t bodyEnd = close;
    // An unclosed body runs to the end of the input, and the whole rest of the text is consumed.
    st->position = close < n ? close + markerLength : n;
    // This drops one line end before the marker, the one that ends a block body's last line.
    if (bodyEnd > bodyStart && in[bodyEnd - 1] == '\n')
        --bodyEnd;
    if (bodyEnd > bodyStart && in[bodyEnd - 1] == '\r')
        --bodyEnd;

    // The construct is consumed even when no entry handles it.
    if (!entry)
        return MarkupOk;  // the construct disappears
    // The output length, column and character count from before the call let Splice hand exactly
    // the extension's output back for reading.
    const int32_t mark = st->outputLength;
    const int32_t column = st->column;
    const int32_t chars = st->outputChars;
    RETURN_IF_FAILED(entry->function(in + nameStart, nameLength, in + bodyStart, entry->data, st,
                                     bodyEnd - bodyStart));
    st->extensionReread = (entry->flags & ExtReread) != 0 ? 1 : 0;
    if (st->extensionReread)
        return Splice(st, mark, column, chars);
    return MarkupOk;
}

int32_t RunTextHooks(Conversion* st)
{
    // Hooks are tried in table order, and the first that reports consumed input ends the loop.
    if (st->state == BlockState::InPre || st->state == BlockState::PreLineStart ||
        st->position < st->hookResume || (st->options & OptNoExtensions) != 0 ||
        !st->format->TextHooks)
        return MarkupOk;
    for (const TextHook* hook = st->format->TextHooks; hook->function; ++hook) {
        const int32_t mark = st->outputLength;
        const int32_t column = st->column;
        const int32_t chars = st->outputChars;
        if (hook->function(st->input, st->inputLength, &st->position, hook->data, st) != 0) {
            // Once spliced, the replacement text occupies the same indices in the new input, so
            // hooks pause until reading passes its end and do not rescan their own output.
            st->hookResume = st->outputLength;
            return Splice(st, mark, column, chars);
        }
    }
    return MarkupOk;
}

void ForgetInputSearches(Conversion* st)
{
    // The value -1 marks a search slot as empty, so SearchFrom repeats the search in the new
    // input.
    for (int32_t k = 0; k < 4; ++k) {
        st->searchFrom[k] = -1;
        st->searchFound[k] = -1;
    }
    st->headingPlainEnd = 0;
}

// The output written from m on, followed by the unread input, becomes the
// text to read; the output keeps its first m bytes in the other half of the
// buffer.
int32_t Splice(Conversion* st, int32_t m, int32_t columnAtMark, int32_t charsAtMark)
{
    const int32_t unread = st->inputLength - st->position;
    // The unread input must fit after the output, and the first m bytes must fit in the other
    // half.
    if (st->capacity < st->outputLength + unread || st->capacity < m)
        return MarkupNoRoom;
    std::memcpy(st->output + st->outputLength, st->input + st->position, size_t(unread));
    char* const oldOutput = st->output;
    char* const newOutput = oldOutput == st->buffer ? st->buffer + st->half : st->buffer;
    std::memcpy(newOutput, oldOutput, size_t(m));
    // This keeps inputBase plus index equal to the caller's offset for every unread byte. Example:
    // with position 50 and outputLength 80, the unread byte at 50 moves to index 80, and the base
    // drops by 30.
    st->inputBase += st->position - st->outputLength;
    st->input = oldOutput;
    st->inputLength = st->outputLength + unread;
    st->position = m;
    st->output = newOutput;
    st->outputLength = m;
    // Column and character counts go back to their values at the mark, since the text after it is
    // written again when it is reread.
    st->column = columnAtMark;
    st->outputChars = charsAtMark;
    st->spliceMark = m;
    // Targets read before the splice lie in text that is gone.
    st->verbatimLength = 0;
    ForgetBreaks(st);
    ForgetInputSearches(st);
    return MarkupOk;
}

}  // namespace engine

}  // namespace quorvel::markup
