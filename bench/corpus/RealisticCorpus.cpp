// The realistic corpus: one random document model, written block by block as
// Creole and as Markdown, so both texts say the same thing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Corpus.h"

namespace {

// splitmix64: small, fast and the same on every platform.
struct Rng {
    // Seed on construction; each next() advances it by a fixed step, so the same seed always
    // yields the same sequence and hence the same corpus.
    uint64_t state;
    uint64_t next()
    {
        // Advance the state first, then mix the new value with two xor-shift-multiply rounds and a
        // final xor-shift; the output depends only on the advanced state.
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Result lies in 0 to n-1 by taking the remainder; n must be nonzero.
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
    // Inclusive on both ends and requires low <= high: between(2, 6) is 2 + below(5), which gives
    // 2 to 6.
    uint32_t between(uint32_t low, uint32_t high) { return low + below(high - low + 1); }
};

// Every line in both texts, including the blank line that ends a block, ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
// Wrapping happens only between tokens, so a single long token, or a Creole token that may not
// start a line, can leave a line longer than this.
constexpr size_t kWrapWidth = 72;

const char* const kWords[] = {
    "the", "of", "and", "to", "in", "is", "that", "for", "it", "as", "was", "with", "be", "by",
    "on", "not", "this", "are", "or", "from", "at", "which", "but", "have", "an", "they", "more",
    "one", "all", "when", "there", "can", "page", "wiki", "note", "edit", "link", "search",
    "history", "version", "backup", "table", "list", "heading", "paragraph", "markup", "text",
    "window", "button", "change", "keeps", "writes", "reads", "shows", "opens", "daily", "recent",
    "project", "meeting", "agenda", "minutes", "budget", "report", "draft", "review", "release",
    "schedule", "customer", "invoice", "contract", "garden", "recipe", "travel", "journal",
    "library", "reading", "music", "archive", "summary", "question", "answer", "decision",
    "reason", "detail", "example", "simple", "quick", "careful", "useful", "small", "large",
    "every", "never", "always", "before", "after", "during", "while", "because", "although",
    "perhaps", "likely", "probably", "morning", "evening", "weekend", "monday", "friday",
    "database", "folder", "file", "printer", "screen", "keyboard", "colour", "font", "style",
    "bold", "italic", "image", "picture", "photo", "address", "phone", "contact", "friend",
};
// Derived from the array, so the count stays right when words are added or removed.
constexpr uint32_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// Copied unchanged into preformatted blocks of both texts; several lines hold markup, tabs or HTML
// that each language must show literally inside the block.
const char* const kCodeLines[] = {
    "for (int k = 0; k < count; ++k) total += values[k];",
    "if (name.empty() && !force) return false;",
    "SELECT WikiWord, UpdatedByDate FROM WikiPages WHERE wiki_id = ?;",
    "    print(\"<b>\" + title + \"</b>\")",
    "x = a * b + c / 2   # tabs\tand spaces",
    "{ \"key\": \"value\", \"list\": [1, 2, 3] }",
    "git log --oneline | head -20 > recent.txt",
    "    while (node != nullptr) node = node->next;",
    "**not bold** //not italic// [[not a link]]",
    "<html><body>&nbsp;</body></html>",
};
constexpr uint32_t kCodeLineCount = sizeof(kCodeLines) / sizeof(kCodeLines[0]);

// Only an ASCII lowercase first letter is raised; an empty or already capitalised word comes back
// as it was: "page" becomes "Page".
std::string Capitalized(std::string word)
{
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = char(word[0] - 'a' + 'A');
    return word;
}

// One inline piece in both languages. breakAfter ends the line after it
// (a forced line break).
struct Token {
    std::string creole;
    std::string markdown;
    bool breakAfter = false;
};

// What a context allows: table cells avoid anything holding '|'.
enum class InlineContext { Prose, Cell };

// Each block method draws its random choices once and appends the same content to both texts of
// corpus in the same call, so the Creole and Markdown stay aligned block by block.
class Generator {
public:
    explicit Generator(uint64_t seed) : rng_{seed} {}

    // A heading, then 2 to 6 blocks picked by one draw below 100: under 45 a paragraph, 45-57 a
    // bullet list, 58-66 a numbered list, 67-72 a definition list, 73-81 a table, 82-89
    // preformatted text, 90-92 a rule, and 93-99 a paragraph again. Paragraphs therefore take 52
    // of every 100 blocks.
    void Section()
    {
        Heading();
        const uint32_t blocks = rng_.between(2, 6);
        for (uint32_t b = 0; b < blocks; ++b) {
            const uint32_t r = rng_.below(100);
            if (r < 45)
                Paragraph();
            else if (r < 58)
                List(false);
            else if (r < 67)
                List(true);
            else if (r < 73)
                DefinitionList();
            else if (r < 82)
                Table();
            else if (r < 90)
                Preformatted();
            else if (r < 93)
                Rule();
            else
                Paragraph();
        }
    }

    // Public so GenerateRealisticCorpus can watch its size and move the finished texts out.
    RealisticCorpus corpus;

private:
    std::string Word() { return kWords[rng_.below(kWordCount)]; }

    // The first word is drawn before the count, and the loop adds count minus one more: a count of
    // 3 gives the first word and two more, so at least one word is always returned.
    std::string Words(uint32_t low, uint32_t high)
    {
        std::string text = Word();
        for (uint32_t n = rng_.between(low, high); n > 1; --n) {
            text += ' ';
            text += Word();
        }
        return text;
    }

    // Two capitalised words with no space between them, such as "Garden" and "Recipe" giving
    // "GardenRecipe".
    std::string WikiWord() { return Capitalized(Word()) + Capitalized(Word()); }

    // One draw below 1000 picks the kind by range. Bold, italic, bold italic, code and plain page
    // links (under 105) appear in every context. Labelled links, external links and images
    // (105-132) appear only in prose, because their Creole holds '|'. In a cell those draws fall
    // through to the escaped asterisks: r = 110 there gives "~**word~**".
    Token InlineToken(InlineContext context)
    {
        const uint32_t r = rng_.below(1000);
        if (r < 30) {
            const std::string w = Words(1, 3);
            return {"**" + w + "**", "**" + w + "**"};
        }
        if (r < 60) {
            const std::string w = Words(1, 3);
            // Creole marks italic with //, Markdown with a single *.
            return {"//" + w + "//", "*" + w + "*"};
        }
        if (r < 70) {
            const std::string w = Words(1, 2);
            return {"**//" + w + "//**", "***" + w + "***"};
        }
        if (r < 85) {
            // Two words joined by an underscore, in ## for Creole and backticks for Markdown.
            const std::string w = Word() + "_" + Word();
            return {"##" + w + "##", "`" + w + "`"};
        }
        if (r < 105) {
            const std::string page = WikiWord();
            // The Markdown link uses the page name as both its text and its target.
            return {"[[" + page + "]]", "[" + page + "](" + page + ")"};
        }
        if (context == InlineContext::Prose) {
            if (r < 120) {
                const std::string page = WikiWord(), text = Words(1, 3);
                return {"[[" + page + "|" + text + "]]", "[" + text + "](" + page + ")"};
            }
            if (r < 127) {
                const std::string url = "http://www.example.org/" + Word() + "/" + Word() + ".html";
                const std::string text = Words(1, 3);
                return {"[[" + url + "|" + text + "]]", "[" + text + "](" + url + ")"};
            }
            if (r < 133) {
                // A source like a word plus a number below 100 and ".png"; one time in three there
                // is no alt text, and the Markdown then uses the source as its alt.
                const std::string src = Word() + std::to_string(rng_.below(100)) + ".png";
                if (rng_.below(3) == 0)
                    return {"{{" + src + "}}", "![" + src + "](" + src + ")"};
                const std::string alt = Words(1, 3);
                return {"{{" + src + "|" + alt + "}}", "![" + alt + "](" + src + ")"};
            }
        }
        if (r < 138) {
            const std::string w = Word();
            // Literal asterisks: Creole puts ~ before each pair and Markdown escapes each * with a
            // backslash, so neither text shows bold.
            return {"~**" + w + "~**", "\\*\\*" + w + "\\*\\*"};
        }
        if (r < 143) {
            // A bare URL, written the same in both languages.
            const std::string url = "http://www.example.com/" + Word() + "/index.html";
            return {url, url};
        }
        if (r < 148) {
            // A lone '<' or '&', written the same in both texts.
            const char* symbol = rng_.below(2) ? "<" : "&";
            return {symbol, symbol};
        }
        // Every remaining draw is a plain word, with an 8 in 100 chance of a trailing comma or
        // full stop.
        std::string w = Word();
        if (rng_.below(100) < 8)
            w += rng_.below(2) ? "," : ".";
        // In prose only, draws 148-152 end the word with a forced break, written as two
        // backslashes in Creole and one in Markdown. breakAfter makes EmitWrapped end the line
        // right after it.
        if (context == InlineContext::Prose && r < 153)
            return {w + "\\\\", w + "\\", true};
        return {w, w};
    }

    // Draws between low and high tokens. Every caller passes low >= 1, so back() always has a
    // token to work on.
    std::vector<Token> InlineRun(uint32_t low, uint32_t high, InlineContext context)
    {
        std::vector<Token> tokens;
        for (uint32_t n = rng_.between(low, high); n > 0; --n)
            tokens.push_back(InlineToken(context));
        tokens.back().breakAfter = false;  // a break at the end of a block means nothing
        // The last token may carry a break marker in its text as well: remove the two Creole
        // backslashes and the one Markdown backslash so both texts drop it together.
        if (tokens.back().creole.ends_with("\\\\")) {
            tokens.back().creole.resize(tokens.back().creole.size() - 2);
            tokens.back().markdown.resize(tokens.back().markdown.size() - 1);
        }
        return tokens;
    }

    // A Creole line that starts with one of these would open a list, a
    // heading, a table or a definition instead of continuing the text.
    static bool UnsafeCreoleLineStart(const std::string& token)
    {
        // An empty token counts as unsafe too, so it never opens a new Creole line.
        return token.empty() || std::string_view("*#=|;:<").find(token[0]) != std::string_view::npos;
    }

    // Writes tokens wrapped at kWrapWidth; continuation lines start with
    // contPrefix. Creole never breaks before a token that would read as block
    // markup at a line start.
    static void EmitWrapped(std::string& out, const std::vector<Token>& tokens, bool creole,
                            std::string_view firstPrefix, std::string_view contPrefix)
    {
        // prefixLength follows whichever prefix the line currently starts with, so a line holding
        // only its prefix counts as empty.
        std::string line(firstPrefix);
        size_t prefixLength = firstPrefix.size();
        for (const Token& token : tokens) {
            const std::string& text = creole ? token.creole : token.markdown;
            const bool lineHasText = line.size() > prefixLength;
            // Wrap only when the line already holds text and one space plus the token would pass
            // the width: with a 70-character line, a 4-character word would reach 75, so it starts
            // a new line. In Creole an unsafe token stays on the current line even past the width.
            if (lineHasText && line.size() + 1 + text.size() > kWrapWidth &&
                !(creole && UnsafeCreoleLineStart(text))) {
                out += line;
                out += kLineEnd;
                line = contPrefix;
                prefixLength = contPrefix.size();
            } else if (lineHasText) {
                line += ' ';
            }
            line += text;
            // A forced break ends the line whatever its width, and the next token starts after the
            // continuation prefix.
            if (token.breakAfter) {
                out += line;
                out += kLineEnd;
                line = contPrefix;
                prefixLength = contPrefix.size();
            }
        }
        // A last line holding nothing beyond its prefix is not written, so a trailing forced break
        // adds no empty line.
        if (line.size() > prefixLength) {
            out += line;
            out += kLineEnd;
        }
    }

    // The blank line that separates blocks, added to both texts together.
    void EndBlock()
    {
        corpus.creole += kLineEnd;
        corpus.markdown += kLineEnd;
    }

    // Level 1 for draws under 10, level 2 for 10-64 and level 3 for 65-99. The title is a
    // capitalised word plus 1 to 5 more; Creole puts = marks on both sides and Markdown puts #
    // marks in front.
    void Heading()
    {
        const uint32_t r = rng_.below(100);
        const int level = r < 10 ? 1 : r < 65 ? 2 : 3;
        std::string title = Capitalized(Word());
        for (uint32_t n = rng_.between(1, 5); n > 0; --n) {
            title += ' ';
            title += Word();
        }
        const std::string marks(size_t(level), '=');
        corpus.creole += marks + " " + title + " " + marks;
        corpus.creole += kLineEnd;
        corpus.markdown += std::string(size_t(level), '#') + " " + title;
        corpus.markdown += kLineEnd;
        EndBlock();
    }

    void Paragraph()
    {
        // The same 25 to 110 tokens are wrapped separately for each language, so the lines can
        // break at different places while saying the same thing.
        const std::vector<Token> tokens = InlineRun(25, 110, InlineContext::Prose);
        EmitWrapped(corpus.creole, tokens, true, "", "");
        EmitWrapped(corpus.markdown, tokens, false, "", "");
        EndBlock();
    }

    // Items start at depth 1, and each following depth is drawn between 1 and one level deeper,
    // capped at 3: after depth 2 the next is 1-3. Creole repeats its marker once per level;
    // Markdown indents 3 spaces per level for numbers and 2 for bullets.
    void List(bool numbered)
    {
        int depth = 1;
        for (uint32_t n = rng_.between(3, 12); n > 0; --n) {
            const std::vector<Token> tokens = InlineRun(3, 28, InlineContext::Prose);
            const std::string creoleMarker(size_t(depth), numbered ? '#' : '*');
            // At depth 3 of a numbered list: 6 spaces of indent and the marker "1. ", 9 characters
            // in all, so Markdown continuation lines are indented by 9 spaces.
            const std::string mdIndent(size_t(depth - 1) * (numbered ? 3 : 2), ' ');
            const std::string mdMarker = mdIndent + (numbered ? "1. " : "- ");
            // Creole continuation lines are indented by two spaces.
            EmitWrapped(corpus.creole, tokens, true, creoleMarker + " ", "  ");
            EmitWrapped(corpus.markdown, tokens, false, mdMarker,
                        std::string(mdMarker.size(), ' '));
            depth = int(rng_.between(1, uint32_t(depth < 3 ? depth + 1 : 3)));
        }
        EndBlock();
    }

    // Markdown has no definition lists: each entry becomes a paragraph with
    // the term in bold and a forced break before the definition.
    void DefinitionList()
    {
        // Each of 2 to 5 entries has a capitalised term of 1 to 3 words and a definition of 5 to
        // 30 prose tokens.
        for (uint32_t n = rng_.between(2, 5); n > 0; --n) {
            const std::string term = Capitalized(Words(1, 3));
            const std::vector<Token> definition = InlineRun(5, 30, InlineContext::Prose);
            corpus.creole += "; " + term;
            corpus.creole += kLineEnd;
            EmitWrapped(corpus.creole, definition, true, ": ", "  ");
            // The backslash at the end of the bold term is the forced break. The blank line after
            // each definition makes every entry its own Markdown paragraph, while the Creole list
            // ends with a single blank line.
            corpus.markdown += "**" + term + "**\\";
            corpus.markdown += kLineEnd;
            EmitWrapped(corpus.markdown, definition, false, "", "");
            corpus.markdown += kLineEnd;
        }
        corpus.creole += kLineEnd;
    }

    // 3 to 5 columns with 1- or 2-word titles. Creole marks header cells with "|="; Markdown
    // writes a header row and then a "---" separator cell per column. Then come 3 to 12 rows, with
    // every line closed by '|'.
    void Table()
    {
        const uint32_t columns = rng_.between(3, 5);
        std::string creole, markdown = "|", separator = "|";
        for (uint32_t c = 0; c < columns; ++c) {
            const std::string title = Capitalized(Words(1, 2));
            creole += "|=" + title;
            markdown += " " + title + " |";
            separator += " --- |";
        }
        corpus.creole += creole + "|";
        corpus.creole += kLineEnd;
        corpus.markdown += markdown;
        corpus.markdown += kLineEnd;
        corpus.markdown += separator;
        corpus.markdown += kLineEnd;
        for (uint32_t row = rng_.between(3, 12); row > 0; --row) {
            creole.clear();
            markdown = "|";
            for (uint32_t c = 0; c < columns; ++c) {
                std::string creoleCell, markdownCell;
                // Cell context keeps out tokens whose Creole holds '|', so no cell splits; 1 to 5
                // tokens per cell, joined by single spaces.
                for (const Token& token : InlineRun(1, 5, InlineContext::Cell)) {
                    creoleCell += (creoleCell.empty() ? "" : " ") + token.creole;
                    markdownCell += (markdownCell.empty() ? "" : " ") + token.markdown;
                }
                creole += "|" + creoleCell;
                markdown += " " + markdownCell + " |";
            }
            corpus.creole += creole + "|";
            corpus.creole += kLineEnd;
            corpus.markdown += markdown;
            corpus.markdown += kLineEnd;
        }
        EndBlock();
    }

    void Preformatted()
    {
        corpus.creole += "{{{";
        corpus.creole += kLineEnd;
        corpus.markdown += "```";
        corpus.markdown += kLineEnd;
        // 3 to 12 lines drawn from kCodeLines, so a line may repeat.
        for (uint32_t n = rng_.between(3, 12); n > 0; --n) {
            const char* line = kCodeLines[rng_.below(kCodeLineCount)];
            // The same line goes to both texts, so the two blocks match line for line.
            for (std::string* out : {&corpus.creole, &corpus.markdown}) {
                *out += line;
                *out += kLineEnd;
            }
        }
        corpus.creole += "}}}";
        corpus.creole += kLineEnd;
        corpus.markdown += "```";
        corpus.markdown += kLineEnd;
        EndBlock();
    }

    void Rule()
    {
        corpus.creole += "----";
        corpus.creole += kLineEnd;
        corpus.markdown += "---";
        corpus.markdown += kLineEnd;
        EndBlock();
    }

    Rng rng_;
};

}  // namespace

// Whole sections are added until the Creole text reaches targetBytes, so it can end past the
// target by up to one section, and the Markdown size is not checked. A target of 0 gives two empty
// texts. The same seed always gives the same corpus.
RealisticCorpus GenerateRealisticCorpus(size_t targetBytes, uint64_t seed)
{
    Generator generator(seed);
    // The extra 4096 bytes leave room for the last section's overshoot; a longer section can still
    // cause a reallocation.
    generator.corpus.creole.reserve(targetBytes + 4096);
    generator.corpus.markdown.reserve(targetBytes + 4096);
    while (generator.corpus.creole.size() < targetBytes)
        generator.Section();
    return std::move(generator.corpus);
}
