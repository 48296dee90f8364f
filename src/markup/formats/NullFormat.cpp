// The null format: runs the parser and writes nothing at all. Useful for
// measuring the parser alone and for checking that any input converts.
#include "markup/MarkupEngine.h"
#include "markup/formats/FormatSupport.h"

namespace quorvel::markup {

namespace {

// Consumes one text character without writing it.
int32_t SkipCharacter(const char*, int32_t, int32_t* position, FormatData, RenderState*)
{
    ++*position;
    return 0;
}

// Link targets and image sources are dropped like text.
int32_t SkipVerbatim(const char*, int32_t, RenderState*, FormatData)
{
    return 0;
}

// Every template is null and so writes nothing.
const OutputFormat nullFormat = {
    .DefaultFontSize = 10,
    .VerbatimWriter = SkipVerbatim,
    .CharWriter = SkipCharacter,
    .PreCharWriter = SkipCharacter,
    .WrapColumn = -1,
};

}  // namespace

const OutputFormat* NullOutputFormat()
{
    return &nullFormat;
}

}  // namespace quorvel::markup
