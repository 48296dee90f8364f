// The BlockState machine: paragraphs, headings, rules, preformatted blocks,
// lists, definition lists, indentation and tables, and the templates written
// for each transition.
#include "markup/EngineInternal.h"

#include <iterator>

namespace quorvel::markup {

namespace engine {

namespace {

const OutputFormat* Format(const Conversion* st)
{
    return st->format;
}

BlockLevel& Top(Conversion* st)
{
    // Precondition: depth > 0. Callers either check depth or have just pushed a level.
    return st->blockStack[st->depth - 1];
}

bool IsCell(LevelKind kind)
{
    return kind == LevelKind::DataCellLevel || kind == LevelKind::HeaderCellLevel;
}

bool TopIsCell(Conversion* st)
{
    // Checks depth first so Top is never read on an empty stack.
    return st->depth > 0 && IsCell(Top(st).kind);
}

LevelKind KindOfMarker(char marker)
{
    switch (marker) {
    case '*': return LevelKind::BulletLevel;
    case '#': return LevelKind::NumberLevel;
    case ';': return LevelKind::TermLevel;
    // Any marker other than '*', '#' and ';' gives IndentLevel.
    default: return LevelKind::IndentLevel;
    }
}

// What each kind of BlockStack level writes, and how notify functions name
// it; indexed by LevelKind. A table cell has no item begin (the cell begin is
// written by the table code) and its item end is the cell end.
struct LevelTemplates {
    const char* levelMarkup;  // the level, as BlockNotify gets it
    const char* itemMarkup;   // an item of it, as ItemNotify gets it
    // Pointers to members of OutputFormat, so one table row picks the templates out of whichever
    // format is in use.
    const char* OutputFormat::*listBegin;
    const char* OutputFormat::*listEnd;
    const char* OutputFormat::*itemBegin;
    const char* OutputFormat::*itemEnd;
};

using F = OutputFormat;
// Rows must follow LevelKind's order; the static_assert below checks the count, not the order.
constexpr LevelTemplates kLevelTemplates[] = {
    // BulletLevel
    {"*", "*", &F::BulletListBegin, &F::BulletListEnd, &F::BulletItemBegin, &F::BulletItemEnd},
    // NumberLevel
    {"#", "#", &F::NumberListBegin, &F::NumberListEnd, &F::NumberItemBegin, &F::NumberItemEnd},
    // TermLevel
    {";", ";", &F::DefListBegin, &F::DefListEnd, &F::TermBegin, &F::TermEnd},
    // DefinitionLevel
    {";", ";:", &F::DefListBegin, &F::DefListEnd, &F::DefinitionBegin, &F::DefinitionEnd},
    // IndentLevel
    {":", ":", &F::IndentBegin, &F::IndentEnd, &F::IndentParBegin, &F::IndentParEnd},
    // DataCellLevel
    {"|", "|", &F::TableBegin, &F::TableEnd, nullptr, &F::CellEnd},
    // HeaderCellLevel
    {"|", "|=", &F::TableBegin, &F::TableEnd, nullptr, &F::HeaderCellEnd},
};
static_assert(std::size(kLevelTemplates) == size_t(LevelKind::HeaderCellLevel) + 1);

const LevelTemplates& Templates(LevelKind kind)
{
    return kLevelTemplates[int(kind)];
}

const char* LevelMarkup(LevelKind kind)
{
    return Templates(kind).levelMarkup;
}

const char* ItemMarkup(LevelKind kind)
{
    return Templates(kind).itemMarkup;
}

int32_t NotifyItem(Conversion* st, bool open, bool atPosition, const char* markup)
{
    // Passes st->l and st->i as they stand, so callers set the level and item number before
    // calling.
    return Notify(st, st->format->ItemNotify, st->l, st->i, open, atPosition, markup);
}

// Writes an item's begin template, announcing the item first.
int32_t OpenItem(Conversion* st, const char* text, LevelKind kind)
{
    // The notify uses the kind's item markup; a definition, for example, announces ";:".
    RETURN_IF_FAILED(NotifyItem(st, true, false, ItemMarkup(kind)));
    return Put(st, text);
}

int32_t Push(Conversion* st, LevelKind kind)
{
    // The new level goes at index depth. A numbered level starts counting at 1, every other kind
    // at 0, and termItem starts cleared. BlockNotify then gets the new depth as its level and 0 as
    // its item.
    st->blockStack[st->depth].kind = kind;
    st->blockStack[st->depth].itemNumber = kind == LevelKind::NumberLevel ? 1 : 0;
    st->blockStack[st->depth].termItem = 0;
    ++st->depth;
    return Notify(st, st->format->BlockNotify, st->depth, 0, true, false, LevelMarkup(kind));
}

const char* ListBegin(const OutputFormat* f, LevelKind kind)
{
    return f->*Templates(kind).listBegin;
}

const char* ListEnd(const OutputFormat* f, LevelKind kind)
{
    return f->*Templates(kind).listEnd;
}

// The item begin written for the newest level of a marker line.
const char* ItemBegin(const OutputFormat* f, LevelKind kind)
{
    const auto field = Templates(kind).itemBegin;
    // Cell kinds have a null itemBegin, so null is returned for them; the table code writes the
    // cell begin itself.
    return field ? f->*field : nullptr;
}

// The item begin written for a level that holds a deeper one.
const char* HolderItemBegin(const OutputFormat* f, LevelKind kind)
{
    // A term level that holds a deeper level opens a definition item for it, so ";*x" puts the
    // bullet list inside a definition.
    return kind == LevelKind::TermLevel ? f->DefinitionBegin : ItemBegin(f, kind);
}

// Ends the item of the (new) top, which held the level just closed. A
// numbered item counts as ended, so the next item gets the next number. A
// term level's item ends as it began: TermEnd for a term (";t" then ";*x"),
// DefinitionEnd for the item that ";*" opens to hold the deeper level.
int32_t ParentItemEnd(Conversion* st, bool wrap)
{
    const OutputFormat* f = Format(st);
    BlockLevel& top = Top(st);
    // l and i are set to the parent's level and item number so the end notify names the parent
    // item.
    st->l = st->depth;
    st->i = top.itemNumber;
    RETURN_IF_FAILED(NotifyItem(st, false, true, ItemMarkup(top.kind)));
    // A cell never holds a deeper level, so there is no cell to end here.
    const char* text = nullptr;
    // A cleared termItem means the item was opened as a holder definition, so DefinitionEnd closes
    // it instead of TermEnd.
    if (top.kind == LevelKind::TermLevel && !top.termItem)
        text = f->DefinitionEnd;
    else if (!IsCell(top.kind))
        text = f->*Templates(top.kind).itemEnd;
    // The counter is raised after the notify, so the notify reports the number of the item that is
    // ending.
    if (top.kind == LevelKind::NumberLevel)
        ++top.itemNumber;
    return wrap ? PutWrap(st, text) : Put(st, text);
}

// Closes the top level (its list end) and, in formats that nest lists in
// items, the item that held it.
int32_t CloseLevel(Conversion* st, bool wrap)
{
    st->l = st->depth;
    st->i = Top(st).itemNumber;
    RETURN_IF_FAILED(Notify(st, Format(st)->BlockNotify, st->l, st->i, false, true,
                            LevelMarkup(Top(st).kind)));
    const char* end = ListEnd(Format(st), Top(st).kind);
    RETURN_IF_FAILED(wrap ? PutWrap(st, end) : Put(st, end));
    --st->depth;
    // Only formats that write a nested list inside an item (NestListsInItems == 1) end the parent
    // item here. Other formats leave it to EndItem.
    if (st->depth > 0 && Format(st)->NestListsInItems == 1)
        return ParentItemEnd(st, wrap);
    return MarkupOk;
}

// Writes the characters of the last TokText token, WrapLine after each when
// wrap is set.
int32_t WriteTextToken(Conversion* st, bool wrap)
{
    // position is just past the token. It is rewound to textStart and the text is written one
    // character at a time, up to the old end.
    const int32_t end = st->position;
    st->position = st->textStart;
    // A do-while, so at least one character is written.
    do {
        RETURN_IF_FAILED(WriteTextChar(st));
        if (wrap)
            RETURN_IF_FAILED(WrapLine(st, Format(st)));
    } while (st->position < end);
    // The plain text after it would come as one-byte tokens that do the same.
    return wrap ? CopyPlainRun(st) : MarkupOk;
}

// Spaces and tabs, then one CR, then one LF.
void SkipRestOfLine(Conversion* st)
{
    // Accepts CR LF, a lone CR or a lone LF as the line end.
    SkipBlanks(st);
    if (st->position < st->inputLength && st->input[st->position] == '\r')
        ++st->position;
    if (st->position < st->inputLength && st->input[st->position] == '\n')
        ++st->position;
}

bool NextIsLineEndOrEnd(const Conversion* st)
{
    // The end of input counts as a line end.
    return st->position >= st->inputLength || IsLineEndChar(st->input[st->position]);
}

int32_t InlineTokenAction(Conversion* st)
{
    switch (st->token) {
    case TokenKind::TokStyle: return Toggle(st, st->styleKind);
    case TokenKind::TokLinkOpen: return OpenLinkOrImage(st, InlineKind::Link);
    case TokenKind::TokLinkClose: return Toggle(st, InlineKind::Link);
    case TokenKind::TokImageOpen: return OpenLinkOrImage(st, InlineKind::Image);
    case TokenKind::TokImageClose: return Toggle(st, InlineKind::Image);
    // Any other token here is an error for the caller to report.
    default: return MarkupBadToken;
    }
}

// TokMarkers at a block start: opens every level of the run.
int32_t OpenLevels(Conversion* st)
{
    const OutputFormat* f = Format(st);
    const int32_t n = st->markerCount;
    const char* markers = st->input + st->tokenStart;
    // Example "#*" (n = 2). At k = 1, NumberLevel is pushed, NumberListBegin written and, since 1
    // < 2, a holder item opened. At k = 2, BulletLevel is pushed and BulletListBegin written. The
    // bullet item itself opens after the loop.
    for (int32_t k = 1; k <= n; ++k) {
        const LevelKind kind = KindOfMarker(markers[k - 1]);
        RETURN_IF_FAILED(Push(st, kind));
        st->l = k;
        RETURN_IF_FAILED(Put(st, ListBegin(f, kind)));
        if (k < n)
            RETURN_IF_FAILED(OpenItem(st, HolderItemBegin(f, kind), kind));
    }
    SkipBlanks(st);
    // The wrap indent grows by WrapIndentStep per open level, e.g. 3 levels × step 2 = 6.
    st->wrapIndent = n * f->WrapIndentStep;
    st->l = n;
    st->i = Top(st).itemNumber;
    // termItem records that the item was opened as a term; ParentItemEnd later reads it to pick
    // TermEnd.
    Top(st).termItem = Top(st).kind == LevelKind::TermLevel;
    RETURN_IF_FAILED(OpenItem(st, ItemBegin(f, Top(st).kind), Top(st).kind));
    // l and i are cleared so later notifies do not carry this item's level and number.
    st->l = st->i = 0;
    return MarkupOk;
}

// TokMarkers at a line start inside a block: moves to the run's levels.
int32_t ChangeLevels(Conversion* st)
{
    const OutputFormat* f = Format(st);
    const int32_t n = st->markerCount;
    const char* markers = st->input + st->tokenStart;
    RETURN_IF_FAILED(CloseInline(st));
    // The current item is kept open only when the format nests lists in items and the run goes
    // deeper. In that case it holds the new level; otherwise it ends here.
    if (st->depth == 0 || f->NestListsInItems == 0 || n <= st->depth)
        RETURN_IF_FAILED(EndItem(st));
    // A shorter run closes levels until the depth equals the number of markers.
    while (st->depth > n)
        RETURN_IF_FAILED(CloseLevel(st, false));
    bool first = true;
    while (st->depth < n) {
        const LevelKind kind = KindOfMarker(markers[st->depth]);
        st->i = 0;
        // A parent opened in this step has no open item yet; its item begin
        // is written with l = the new level's number (at a block start it
        // is the parent's own).
        if (f->NestListsInItems == 1 && !first) {
            st->l = st->depth + 1;
            Top(st).termItem = 0;
            RETURN_IF_FAILED(OpenItem(st, HolderItemBegin(f, Top(st).kind), Top(st).kind));
        }
        RETURN_IF_FAILED(Push(st, kind));
        st->l = st->depth;
        RETURN_IF_FAILED(Put(st, ListBegin(f, kind)));
        first = false;
    }
    st->wrapIndent = st->depth * f->WrapIndentStep;
    SkipBlanks(st);
    // After this, the new item is opened as a term, not a definition.
    if (Top(st).kind == LevelKind::DefinitionLevel)
        Top(st).kind = LevelKind::TermLevel;  // a ';' line after a definition: new term
    st->l = st->depth;
    st->i = Top(st).itemNumber;
    Top(st).termItem = Top(st).kind == LevelKind::TermLevel;
    RETURN_IF_FAILED(OpenItem(st, ItemBegin(f, Top(st).kind), Top(st).kind));
    st->l = st->i = 0;
    return MarkupOk;
}

// TokDefine at a line start: a definition of the term level n.
int32_t DefineAtLineStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    const int32_t n = st->markerCount;
    RETURN_IF_FAILED(CloseInline(st));
    RETURN_IF_FAILED(EndItem(st));
    // Levels deeper than the definition's marker count are closed first.
    while (st->depth > n)
        RETURN_IF_FAILED(CloseLevel(st, false));
    st->l = st->depth;
    // A definition whose level is not a term level gets the format's MissingTerm template.
    if (st->depth > 0 && Top(st).kind != LevelKind::TermLevel)
        RETURN_IF_FAILED(PutWrap(st, f->MissingTerm));
    SkipBlanks(st);
    RETURN_IF_FAILED(OpenItem(st, f->DefinitionBegin, LevelKind::DefinitionLevel));
    RETURN_IF_FAILED(WrapLine(st, f));
    // At depth 0 there is no level to mark, and only the item templates are written.
    if (st->depth > 0)
        Top(st).kind = LevelKind::DefinitionLevel;
    st->l = 0;
    return MarkupOk;
}

// ':' inside a term: the term ends and its definition begins.
int32_t DefineInText(Conversion* st)
{
    st->l = st->depth;
    RETURN_IF_FAILED(CloseInline(st));
    RETURN_IF_FAILED(EndItem(st));
    // Reads Top below, so this needs an open level (depth > 0).
    RETURN_IF_FAILED(OpenItem(st, Format(st)->DefinitionBegin, LevelKind::DefinitionLevel));
    RETURN_IF_FAILED(WrapLine(st, Format(st)));
    Top(st).kind = LevelKind::DefinitionLevel;
    st->l = 0;
    return MarkupOk;
}

const char* CellBegin(const OutputFormat* f, TokenKind token)
{
    return token == TokenKind::TokHeaderCell ? f->HeaderCellBegin : f->CellBegin;
}

LevelKind CellKind(TokenKind token)
{
    return token == TokenKind::TokHeaderCell ? LevelKind::HeaderCellLevel : LevelKind::DataCellLevel;
}

int32_t TableAtBlockStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    // The stack is empty at a block start, so the first cell's level is the only one. The table
    // begin, row begin and cell begin follow it.
    RETURN_IF_FAILED(Push(st, CellKind(st->token)));
    st->wrapIndent = f->WrapIndentStep;
    st->l = 0;
    RETURN_IF_FAILED(Put(st, f->TableBegin));
    RETURN_IF_FAILED(Put(st, f->RowBegin));
    return OpenItem(st, CellBegin(f, st->token), CellKind(st->token));
}

int32_t TableAtLineStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    RETURN_IF_FAILED(CloseInline(st));
    // A row right after a row only ends the last cell, and EndItem also writes RowEnd. Otherwise
    // every open level is closed and a new table starts.
    if (TopIsCell(st)) {
        RETURN_IF_FAILED(EndItem(st));
    } else {
        RETURN_IF_FAILED(EndAll(st));
        st->l = 0;
        RETURN_IF_FAILED(Put(st, f->TableBegin));
        RETURN_IF_FAILED(Push(st, CellKind(st->token)));
    }
    // The previous row may have ended on a cell of the other kind, so the kind is reset to this
    // row's first cell.
    Top(st).kind = CellKind(st->token);
    st->wrapIndent = st->depth * f->WrapIndentStep;
    st->l = st->depth - 1;
    RETURN_IF_FAILED(Put(st, f->RowBegin));
    RETURN_IF_FAILED(OpenItem(st, CellBegin(f, st->token), CellKind(st->token)));
    RETURN_IF_FAILED(WrapLine(st, f));
    st->l = 0;
    return MarkupOk;
}

// A '|' inside a row: spaces before it are dropped, the cell ends and the
// next begins.
int32_t NextCell(Conversion* st)
{
    const OutputFormat* f = Format(st);
    // Trailing spaces already written are removed, e.g. "a   |" leaves "a" before the cell end.
    int32_t length = st->outputLength;
    while (length > 0 && st->output[length - 1] == ' ')
        --length;
    if (length < st->outputLength)
        TruncateOutput(st, length);
    st->l = st->depth;
    RETURN_IF_FAILED(CloseInline(st));
    const bool header = Top(st).kind == LevelKind::HeaderCellLevel;
    RETURN_IF_FAILED(NotifyItem(st, false, false, ItemMarkup(Top(st).kind)));
    RETURN_IF_FAILED(PutWrap(st, header ? f->HeaderCellEnd : f->CellEnd));
    RETURN_IF_FAILED(OpenItem(st, CellBegin(f, st->token), CellKind(st->token)));
    RETURN_IF_FAILED(WrapLine(st, f));
    // The kind changes only now, because the notify and end template above must use the kind of
    // the cell being ended.
    Top(st).kind = CellKind(st->token);
    st->l = 0;
    return MarkupOk;
}

int32_t OpenPre(Conversion* st, bool wrap)
{
    RETURN_IF_FAILED(NotifyItem(st, true, false, "{{{"));
    RETURN_IF_FAILED(Put(st, Format(st)->PreBegin));
    RETURN_IF_FAILED(Put(st, Format(st)->PreLineBegin));
    if (wrap)
        RETURN_IF_FAILED(WrapLine(st, Format(st)));
    st->wrapIndent = 0;
    // The rest of the "{{{" line is skipped, so the block's content starts on the next line.
    SkipRestOfLine(st);
    st->state = BlockState::PreLineStart;
    return MarkupOk;
}

int32_t CloseHeading(Conversion* st)
{
    // Only a closing "=" token has blanks after it skipped; a line end closes the heading as it
    // stands.
    if (st->token == TokenKind::TokHeading)
        SkipBlanks(st);
    st->l = st->headingLevel;
    RETURN_IF_FAILED(CloseInline(st));
    RETURN_IF_FAILED(NotifyHeadingEnd(st));
    RETURN_IF_FAILED(PutWrap(st, Format(st)->HeadingEnd));
    st->l = 0;
    st->state = BlockState::BlockStart;
    return MarkupOk;
}

int32_t OnBlockStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    switch (st->token) {
    // Blanks and empty lines between blocks write nothing.
    case TokenKind::TokSpace:
    case TokenKind::TokTab:
    case TokenKind::TokLineEnd:
        return MarkupOk;
    case TokenKind::TokText:
        RETURN_IF_FAILED(BeginParagraph(st));
        st->state = BlockState::InText;
        return WriteTextToken(st, true);
    case TokenKind::TokBreak:
        RETURN_IF_FAILED(BeginParagraph(st));
        st->state = BlockState::InText;
        return Put(st, f->LineBreak);
    case TokenKind::TokStyle:
    case TokenKind::TokLinkOpen:
    case TokenKind::TokImageOpen:
        RETURN_IF_FAILED(BeginParagraph(st));
        st->state = BlockState::InText;
        return InlineTokenAction(st);
    case TokenKind::TokHeading:
        st->state = BlockState::InHeading;
        return OpenHeading(st);
    case TokenKind::TokMarkers:
        st->state = BlockState::InText;
        return OpenLevels(st);
    case TokenKind::TokCell:
    case TokenKind::TokHeaderCell:
        st->state = BlockState::InText;
        return TableAtBlockStart(st);
    case TokenKind::TokRule:
        // A rule has no content, so it is announced as opened and closed at once.
        RETURN_IF_FAILED(NotifyItem(st, true, false, "----"));
        RETURN_IF_FAILED(NotifyItem(st, false, false, "----"));
        RETURN_IF_FAILED(Put(st, f->Rule));
        st->wrapIndent = 0;
        return MarkupOk;
    case TokenKind::TokPre:
        return OpenPre(st, false);
    default:
        return MarkupBadToken;
    }
}

int32_t OnInText(Conversion* st)
{
    const OutputFormat* f = Format(st);
    switch (st->token) {
    case TokenKind::TokText:
        return WriteTextToken(st, true);
    case TokenKind::TokSpace:
    case TokenKind::TokTab:
        SkipBlanks(st);
        // Blanks before a line end are dropped. Otherwise one WordSeparator stands for the whole
        // run, e.g. "a   b" gives one separator.
        if (NextIsLineEndOrEnd(st))
            return MarkupOk;
        RETURN_IF_FAILED(PutWrap(st, f->WordSeparator));
        return CopyPlainRun(st);  // the next word, as its one-byte tokens would
    case TokenKind::TokLineEnd:
        st->state = BlockState::LineStart;
        return MarkupOk;
    case TokenKind::TokBreak:
        return PutWrap(st, f->LineBreak);
    case TokenKind::TokDefine:
        return DefineInText(st);
    case TokenKind::TokCell:
    case TokenKind::TokHeaderCell:
        return NextCell(st);
    default:
        return MarkupBadToken;
    }
}

int32_t OnLineStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    switch (st->token) {
    case TokenKind::TokSpace:
    case TokenKind::TokTab:
        return MarkupOk;
    case TokenKind::TokText:
        // With OptLineParagraphs set, or inside a table cell, a text line closes everything open
        // and starts a new paragraph. Otherwise it continues the paragraph after a word separator.
        if ((st->options & OptLineParagraphs) != 0 || TopIsCell(st)) {
            RETURN_IF_FAILED(CloseInline(st));
            RETURN_IF_FAILED(EndAll(st));
            RETURN_IF_FAILED(BeginParagraph(st));
        } else {
            RETURN_IF_FAILED(Put(st, f->WordSeparator));
        }
        st->state = BlockState::InText;
        RETURN_IF_FAILED(WrapLine(st, f));
        return WriteTextToken(st, false);
    case TokenKind::TokLineEnd:
        // An empty line ends the block and every level in it.
        RETURN_IF_FAILED(CloseInline(st));
        st->state = BlockState::BlockStart;
        return EndAll(st);
    case TokenKind::TokBreak:
        return PutWrap(st, f->LineBreak);
    case TokenKind::TokHeading:
        RETURN_IF_FAILED(CloseInline(st));
        RETURN_IF_FAILED(EndAll(st));
        st->state = BlockState::InHeading;
        return OpenHeading(st);
    case TokenKind::TokMarkers:
        st->state = BlockState::InText;
        return ChangeLevels(st);
    case TokenKind::TokDefine:
        st->state = BlockState::InText;
        return DefineAtLineStart(st);
    case TokenKind::TokCell:
    case TokenKind::TokHeaderCell:
        st->state = BlockState::InText;
        return TableAtLineStart(st);
    case TokenKind::TokRule:
        RETURN_IF_FAILED(CloseInline(st));
        RETURN_IF_FAILED(EndAll(st));
        RETURN_IF_FAILED(NotifyItem(st, true, false, "----"));
        RETURN_IF_FAILED(NotifyItem(st, false, false, "----"));
        RETURN_IF_FAILED(PutWrap(st, f->Rule));
        st->wrapIndent = 0;
        st->state = BlockState::BlockStart;
        return MarkupOk;
    case TokenKind::TokPre:
        RETURN_IF_FAILED(CloseInline(st));
        RETURN_IF_FAILED(EndAll(st));
        return OpenPre(st, true);
    // Closing tokens join the previous line through PutWrap; the opening tokens below use Put.
    case TokenKind::TokStyle:
    case TokenKind::TokLinkClose:
    case TokenKind::TokImageClose:
        RETURN_IF_FAILED(PutWrap(st, f->WordSeparator));
        st->state = BlockState::InText;
        return InlineTokenAction(st);
    case TokenKind::TokLinkOpen:
    case TokenKind::TokImageOpen:
        RETURN_IF_FAILED(Put(st, f->WordSeparator));
        st->state = BlockState::InText;
        return InlineTokenAction(st);
    default:
        return MarkupBadToken;
    }
}

int32_t OnInHeading(Conversion* st)
{
    const OutputFormat* f = Format(st);
    switch (st->token) {
    case TokenKind::TokText:
        return WriteTextToken(st, true);
    case TokenKind::TokSpace:
    case TokenKind::TokTab:
        // A blank just before the line end is dropped from the heading.
        if (NextIsLineEndOrEnd(st))
            return MarkupOk;
        return PutWrap(st, f->WordSeparator);
    case TokenKind::TokBreak:
        return PutWrap(st, f->LineBreak);
    case TokenKind::TokLineEnd:
    case TokenKind::TokHeading:
        return CloseHeading(st);
    default:
        return MarkupBadToken;
    }
}

int32_t OnInPre(Conversion* st)
{
    const OutputFormat* f = Format(st);
    switch (st->token) {
    case TokenKind::TokText: {
        const int32_t end = st->position;
        st->position = st->textStart;
        // CharNotify gets the absolute position: the token's offset plus inputBase.
        if (f->CharNotify)
            RETURN_IF_FAILED(f->CharNotify(st->position + st->inputBase, f->CharNotifyData, st));
        // Without a PreCharWriter, one byte is copied. With one, the writer moves position itself,
        // and position is then forced to at least the token's end.
        if (!f->PreCharWriter) {
            RETURN_IF_FAILED(PutByte(st, st->input[st->position++]));
        } else {
            RETURN_IF_FAILED(f->PreCharWriter(st->input, st->inputLength, &st->position,
                                              f->PreCharWriterData, st));
            if (st->position < end)
                st->position = end;
        }
        return CopyPreRun(st);
    }
    case TokenKind::TokSpace:
        RETURN_IF_FAILED(WritePreChar(st, ' '));
        return CopyPreRun(st);
    case TokenKind::TokTab:
        // Spaces up to the next multiple of 4 (at most 4, should a writer
        // not move the column).
        for (int32_t k = 0; k < 4; ++k) {
            RETURN_IF_FAILED(WritePreChar(st, ' '));
            if (st->column % 4 == 0)
                break;
        }
        return MarkupOk;
    case TokenKind::TokLineEnd:
        st->state = BlockState::PreLineStart;
        return Put(st, f->PreLineEnd);
    default:
        return MarkupBadToken;
    }
}

// " }}}" (spaces, then "}}}" ending the line) inside a preformatted block.
bool SpacesBeforeClosingBraces(const Conversion* st)
{
    // Example: "  }}}" followed by a line end or the end of input gives true; "  }}}x" gives
    // false.
    int32_t p = st->tokenStart;
    while (p < st->inputLength && st->input[p] == ' ')
        ++p;
    if (p + 3 > st->inputLength || st->input[p] != '}' || st->input[p + 1] != '}' ||
        st->input[p + 2] != '}')
        return false;
    p += 3;
    return p >= st->inputLength || IsLineEndChar(st->input[p]);
}

int32_t OnPreLineStart(Conversion* st)
{
    const OutputFormat* f = Format(st);
    // A "}}}" at a line start ends the block; no PreLineBegin is written for it.
    if (st->token == TokenKind::TokPre) {
        st->state = BlockState::BlockStart;
        RETURN_IF_FAILED(NotifyPreEnd(st));
        return Put(st, f->PreEnd);
    }
    RETURN_IF_FAILED(Put(st, f->PreLineBegin));
    st->state = BlockState::InPre;
    if (st->token == TokenKind::TokSpace && SpacesBeforeClosingBraces(st))
        return MarkupOk;  // the space keeps "}}}" from ending the block
    return OnInPre(st);
}

}  // namespace

int32_t NotifyPreEnd(Conversion* st)
{
    return NotifyItem(st, false, false, "{{{");
}

int32_t NotifyHeadingEnd(Conversion* st)
{
    return NotifyItem(st, false, false, "=");
}

int32_t BeginParagraph(Conversion* st)
{
    RETURN_IF_FAILED(NotifyItem(st, true, false, "p"));
    RETURN_IF_FAILED(Put(st, Format(st)->ParagraphBegin));
    st->wrapIndent = 0;
    return MarkupOk;
}

int32_t OpenHeading(Conversion* st)
{
    const int32_t level = st->headingLevel;
    // A level-1 heading resets the level-2 counter, giving 1, 1.1, 1.2, 2, 2.1. The counters
    // advance either way, but a number is passed as i only when its option is set.
    if (level == 1) {
        ++st->headingCounters[0];
        st->headingCounters[1] = 0;
    } else if (level == 2) {
        ++st->headingCounters[1];
    }
    st->l = level;
    st->i = 0;
    if (level == 1 && (st->options & OptNumberLevel1) != 0)
        st->i = st->headingCounters[0];
    else if (level == 2 && (st->options & OptNumberLevel2) != 0)
        st->i = st->headingCounters[1];
    RETURN_IF_FAILED(NotifyItem(st, true, false, "="));
    RETURN_IF_FAILED(Put(st, Format(st)->HeadingBegin));
    st->l = st->i = 0;
    st->wrapIndent = 0;
    st->headingPlainEnd = 0;
    SkipBlanks(st);
    return MarkupOk;
}

int32_t EndItem(Conversion* st)
{
    const OutputFormat* f = Format(st);
    const int32_t savedL = st->l;
    // A negative item number is saved as 0.
    const int32_t savedI = st->i < 0 ? 0 : st->i;
    int32_t result = MarkupOk;
    // At depth 0 the open item is a plain paragraph.
    if (st->depth == 0) {
        result = NotifyItem(st, false, true, "p");
        if (result == MarkupOk)
            result = PutWrap(st, f->ParagraphEnd);
    } else {
        BlockLevel& top = Top(st);
        st->l = st->depth;
        st->i = top.itemNumber;
        result = NotifyItem(st, false, true, ItemMarkup(top.kind));
        if (result == MarkupOk) {
            if (top.kind == LevelKind::NumberLevel)
                ++top.itemNumber;
            result = PutWrap(st, f->*Templates(top.kind).itemEnd);
            // Each cell that ends a row is followed by RowEnd.
            if (result == MarkupOk && IsCell(top.kind))  // a cell ends its row
                result = PutWrap(st, f->RowEnd);
        }
    }
    // The caller's l and i are restored even when a step failed.
    st->l = savedL;
    st->i = savedI;
    return result;
}

int32_t EndAll(Conversion* st)
{
    const int32_t savedL = st->l;
    const int32_t savedI = st->i < 0 ? 0 : st->i;
    int32_t result = EndItem(st);
    // Closes the levels from the top down, wrapping lines, and stops at the first failure.
    while (result == MarkupOk && st->depth > 0)
        result = CloseLevel(st, true);
    st->l = savedL;
    st->i = savedI;
    return result;
}

int32_t HandleBlockToken(Conversion* st)
{
    // Inside running text and headings inline tokens go to the inline stack.
    if (st->state == BlockState::InText || st->state == BlockState::InHeading) {
        switch (st->token) {
        case TokenKind::TokStyle:
        case TokenKind::TokLinkOpen:
        case TokenKind::TokLinkClose:
        case TokenKind::TokImageOpen:
        case TokenKind::TokImageClose:
            return InlineTokenAction(st);
        default:
            break;
        }
    }
    switch (st->state) {
    case BlockState::BlockStart: return OnBlockStart(st);
    case BlockState::InText: return OnInText(st);
    case BlockState::LineStart: return OnLineStart(st);
    case BlockState::InHeading: return OnInHeading(st);
    case BlockState::PreLineStart: return OnPreLineStart(st);
    case BlockState::InPre: return OnInPre(st);
    }
    // Reached only for a state value outside the enumeration.
    return MarkupBadToken;
}

}  // namespace engine

}  // namespace quorvel::markup
