// The engine's entry: sets up the conversion over the caller's buffer and
// runs the tokenizer and the state machine over the input.
#include <cstring>

#include "markup/EngineInternal.h"

namespace quorvel::markup {

using namespace engine;

namespace {

// Ends whatever is open when the text ends.
int32_t FinishByState(Conversion* st)
{
    // Closes what the current block state leaves open, in order: inline styles first, then the
    // block's own end. Text states also close every block level through EndAll, while preformatted
    // states only write PreEnd. BlockStart has nothing open.
    switch (st->state) {
    case BlockState::InText:
    case BlockState::LineStart: {
        const int32_t result = CloseInline(st);
        return result != MarkupOk ? result : EndAll(st);
    }
    case BlockState::InHeading: {
        const int32_t result = CloseInline(st);
        if (result != MarkupOk)
            return result;
        // Sets template variable l to the heading's level before the notification and HeadingEnd,
        // so a %{l} in that template sees the heading's level.
        st->l = st->headingLevel;
        const int32_t notified = NotifyHeadingEnd(st);
        return notified != MarkupOk ? notified : Put(st, st->format->HeadingEnd);
    }
    case BlockState::InPre:
    case BlockState::PreLineStart: {
        // An unclosed block ends with the text.
        const int32_t notified = NotifyPreEnd(st);
        return notified != MarkupOk ? notified : Put(st, st->format->PreEnd);
    }
    case BlockState::BlockStart:
        break;
    }
    return MarkupOk;
}

// Extensions are handled alike in every state that has them (the tokenizer
// gives none inside preformatted blocks); every other token goes to the
// block state machine.
int32_t HandleToken(Conversion* st)
{
    // The four extension tokens share one handler; every other token kind goes to the block state
    // machine.
    switch (st->token) {
    case TokenKind::TokExt:
    case TokenKind::TokExtBlock:
    case TokenKind::TokExtRaw:
    case TokenKind::TokExtRawBlock:
        return HandleExtension(st);
    default:
        return HandleBlockToken(st);
    }
}

}  // namespace

void engine::StartConversion(Conversion* st, char* output, int32_t capacity, const char* lineEnd,
                             const OutputFormat* format, uint32_t options, int32_t fontSize)
{
    // Zeroing the whole struct starts every counter, depth, stack and cache at zero before the
    // fields below are set.
    std::memset(st, 0, sizeof *st);
    st->format = format;
    st->lineEnd = lineEnd;
    st->lineEndLength = int32_t(std::strlen(lineEnd));
    st->metaChar = uint8_t(format->MetaChar);
    st->options = options;
    // A font size below 1, such as 0 or a negative value, falls back to the format's default.
    st->s = fontSize < 1 ? format->DefaultFontSize : fontSize;
    // Template variable x is 1 only when heading anchors are asked for.
    st->x = (options & OptHeadingAnchors) != 0 ? 1 : 0;
    st->output = output;
    st->capacity = capacity;
    st->state = BlockState::BlockStart;
    st->inlineStack[0] = InlineKind::Bold;
    ForgetBreaks(st);
    ForgetInputSearches(st);
    PreparePlainText(st);
}

int32_t RenderMarkup(const char* input, int32_t inputLength, char* buffer, int32_t bufferSize,
                     uint32_t options, const char* lineEnd, const OutputFormat* format,
                     int32_t fontSize, const char** output, int32_t* outputLength,
                     int32_t* outputChars)
{
    // A null format or line end falls back to plain-text output and "\n".
    if (!format)
        format = TextOutputFormat();
    if (!lineEnd)
        lineEnd = "\n";
    // A negative length, or a positive length with a null input, is treated as empty input.
    if (inputLength < 0 || (inputLength > 0 && !input))
        inputLength = 0;
    // The buffer is split in half. The input is copied to the front and output goes to the back.
    // For example, a buffer of 1001 bytes gives half = 500: input at [0,500), output at
    // [500,1000), and the last byte unused.
    const int32_t half = bufferSize > 0 && buffer ? bufferSize / 2 : 0;
    // Input longer than half fails before anything is written.
    if (inputLength > half)
        return MarkupNoRoom;

    Conversion st;
    StartConversion(&st, buffer + half, half, lineEnd, format, options, fontSize);
    st.buffer = buffer;
    st.half = half;
    if (inputLength > 0)
        std::memcpy(buffer, input, size_t(inputLength));
    st.input = buffer;
    st.inputLength = inputLength;

    if ((options & OptNoFrame) == 0 && Put(&st, format->DocumentBegin) != MarkupOk)
        return MarkupNoRoom;

    const bool hooks = HasTextHooks(format) && (options & OptNoExtensions) == 0;
    while (st.position < st.inputLength) {
        // Each token needs at least three bytes of room left before it is read.
        if (st.outputLength + 2 >= st.capacity)
            return MarkupNoRoom;
        int32_t result = MarkupOk;
        if (hooks && (result = RunTextHooks(&st)) != MarkupOk)
            return result;
        st.tokenStart = st.position;
        NextToken(&st);
        // An end-of-text token stops reading early, but the open blocks are still finished below.
        if (st.token == TokenKind::TokEndOfText)
            break;
        result = HandleToken(&st);
        if (result != MarkupOk)
            return result;
    }

    int32_t result = FinishByState(&st);
    if (result != MarkupOk)
        return result;
    if ((options & OptNoFrame) == 0 && Put(&st, format->DocumentEnd) != MarkupOk)
        return MarkupNoRoom;
    // Keeps one byte for the terminating zero, which is not counted in outputLength.
    if (st.outputLength + 1 >= st.capacity)
        return MarkupNoRoom;
    st.output[st.outputLength] = '\0';
    // Each result pointer is optional and is filled only when given.
    if (output)
        *output = st.output;
    if (outputLength)
        *outputLength = st.outputLength;
    if (outputChars)
        *outputChars = st.outputChars;
    return MarkupOk;
}

}  // namespace quorvel::markup
