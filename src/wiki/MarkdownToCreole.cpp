/*
 * Converts Markdown note text to Creole wiki text. MarkdownToCreole first rewrites "![[...]]"
 * embeds into forms md4c reads. It then runs md4c's callback parser with a CreoleWriter as
 * userdata, and five lambdas forward every block, span and text event to the writer, which appends
 * Creole to its out string. The writer carries nesting state from one event to the next (list
 * markers, quote, table and picture depths, a stack of open links, code flags), so it relies on
 * md4c's properly nested enter and leave order. WithoutFrontMatter and NoteTitleOfLink also serve
 * callers directly, and NoteTitleOfLink turns link hrefs into page titles here.
 */
#include "wiki/MarkdownToCreole.h"

#include <QRegularExpression>
#include <QUrl>

#include <md4c.h>

#include <string>
#include <vector>

namespace quorvel {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The suffix is compared ignoring case: "Cat.PNG" is a picture, "cat.png.txt" is not.
bool IsPictureName(const QString& name)
{
    static const char* const kExtensions[] = {".png", ".jpg", ".jpeg", ".gif", ".bmp",
                                              ".svg", ".webp"};
    for (const char* extension : kExtensions)
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

std::string AttributeText(const MD_ATTRIBUTE& attribute)
{
    return std::string(attribute.text, attribute.size);
}

// Decodes the entities md4c hands over as they were written.
std::string DecodeEntity(const std::string& entity)
{
    static const struct {
        const char* name;
        const char* text;
    } kNamed[] = {{"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},
                  {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    for (const auto& named : kNamed)
        if (entity == named.name)
            return named.text;
    // A numeric entity has its digits cut from between "&#" (or "&#x") and ";". "&#65;" reads "65"
    // in decimal and "&#x41;" reads "41" in hex, both giving "A". Code 0, codes above 0x10FFFF and
    // unreadable digits leave the entity as written.
    if (entity.size() > 3 && entity[1] == '#') {
        const bool hex = entity[2] == 'x' || entity[2] == 'X';
        bool ok = false;
        const uint code = QString::fromLatin1(entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)))
                              .toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10FFFF)
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toStdString();
    }
    return entity;
}

class CreoleWriter {
public:
    explicit CreoleWriter(const PictureSourceMap& pictureSource) : pictureSource_(pictureSource) {}

    std::string out;

    int enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        switch (type) {
        case MD_BLOCK_QUOTE: ++quoteDepth_; break;
        // markers_ holds one Creole list character per open list, so a numbered list inside a
        // bulleted one gives items starting "*# ".
        case MD_BLOCK_UL: openList('*'); break;
        case MD_BLOCK_OL: openList('#'); break;
        case MD_BLOCK_LI: {
            startLine();
            out.append(markers_);
            out += ' ';
            itemHasText_ = false;
            const auto* item = static_cast<const MD_BLOCK_LI_DETAIL*>(detail);
            // "- [x] done" becomes "* [x] done"; any mark other than a space is written as "[x]".
            if (item && item->is_task)
                out += (item->task_mark == ' ' ? "[ ] " : "[x] ");
            break;
        }
        case MD_BLOCK_HR:
            startBlock();
            out += "----";
            out += kLineEnd;
            break;
        case MD_BLOCK_H:
            startBlock();
            // "## Title" opens as "== " here, and leaveBlock closes it with the same number of
            // "=".
            headingLevel_ = int(static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level);
            out.append(size_t(headingLevel_), '=');
            out += ' ';
            break;
        case MD_BLOCK_CODE:
        // HTML blocks become preformatted text, so their markup shows literally instead of being
        // read.
        case MD_BLOCK_HTML:
            startBlock();
            out += "{{{";
            out += kLineEnd;
            inCodeBlock_ = true;
            break;
        case MD_BLOCK_P:
            // Inside a list item no new block is opened. A second paragraph joins the item after a
            // Creole line break, and only if the item already has text.
            if (!markers_.empty()) {
                // A second paragraph of a list item stays in the item.
                if (itemHasText_)
                    out += " \\\\ ";
            } else if (tableDepth_ == 0) {
                startBlock();
                // A quoted paragraph gets one ":" per quote level; ">> text" becomes ":: text".
                if (quoteDepth_ > 0) {
                    out.append(size_t(quoteDepth_), ':');
                    out += ' ';
                }
            }
            break;
        case MD_BLOCK_TABLE:
            startBlock();
            ++tableDepth_;
            break;
        case MD_BLOCK_TR: startLine(); break;
        case MD_BLOCK_TH: out += "|="; break;
        case MD_BLOCK_TD: out += '|'; break;
        default: break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE: --quoteDepth_; break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            // Only leaving the outermost list ends the block; leaving an inner list keeps the
            // outer item's line going.
            markers_.pop_back();
            if (markers_.empty())
                endBlock();
            break;
        case MD_BLOCK_H:
            out += ' ';
            out.append(size_t(headingLevel_), '=');
            headingLevel_ = 0;
            endBlock();
            break;
        case MD_BLOCK_CODE:
        case MD_BLOCK_HTML:
            inCodeBlock_ = false;
            // startLine puts the closing "}}}" on a line of its own even when the code did not end
            // with a line break.
            startLine();
            out += "}}}";
            endBlock();
            break;
        case MD_BLOCK_P:
            if (markers_.empty() && tableDepth_ == 0)
                endBlock();
            break;
        case MD_BLOCK_TABLE:
            --tableDepth_;
            endBlock();
            break;
        default: break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type, void* detail)
    {
        // Inside a picture, spans write nothing. Nested pictures are still counted, so that
        // leaveSpan closes only the outermost one.
        if (imageDepth_ > 0) {
            if (type == MD_SPAN_IMG)
                ++imageDepth_;
            return 0;  // a picture's text is plain
        }
        switch (type) {
        case MD_SPAN_EM: out += "//"; break;
        case MD_SPAN_STRONG: out += "**"; break;
        case MD_SPAN_U: out += "__"; break;
        case MD_SPAN_CODE: out += "{{{"; inCodeSpan_ = true; break;
        case MD_SPAN_A: {
            const std::string href = AttributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href);
            // A link to another note, such as "Other%20Note.md", becomes a wiki link to "Other
            // Note". Other hrefs stay the target as written, and the label is settled in
            // closeLink.
            const QString title = NoteTitleOfLink(QString::fromStdString(href));
            openLink("[[", title.isEmpty() ? href : title.toStdString(), href);
            break;
        }
        case MD_SPAN_WIKILINK: {
            const std::string written =
                AttributeText(static_cast<MD_SPAN_WIKILINK_DETAIL*>(detail)->target);
            // "[[Page#Part]]" links to "Page"; written keeps the whole text so that closeLink can
            // compare the label with it.
            std::string target = written.substr(0, written.find('#'));
            // A "!" written just before a picture link is taken back and the link becomes
            // "{{picture}}". The raised imageDepth_ makes spans inside it write nothing.
            const bool embedded = !out.empty() && out.back() == '!' &&
                                  IsPictureName(QString::fromStdString(target));
            if (embedded) {
                out.pop_back();
                ++imageDepth_;
                embedded_ = true;
            }
            openLink(embedded ? "{{" : "[[", embedded ? picture(target) : target, written);
            break;
        }
        case MD_SPAN_IMG:
            out += "{{";
            // The source goes through pictureSource_. The "|" waits for alternative text and is
            // removed on leaving if none follows: "![](a.png)" gives "{{a.png}}", "![cat](a.png)"
            // gives "{{a.png|cat}}".
            out += picture(AttributeText(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->src));
            out += '|';
            ++imageDepth_;
            break;
        default: break;
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type)
    {
        // Inside a picture only the picture's own end and an embedded wiki link's end are written;
        // all other span ends are skipped, matching enterSpan.
        if (imageDepth_ > 0 && type != MD_SPAN_IMG && !(type == MD_SPAN_WIKILINK && embedded_))
            return 0;
        switch (type) {
        case MD_SPAN_EM: out += "//"; break;
        case MD_SPAN_STRONG: out += "**"; break;
        case MD_SPAN_U: out += "__"; break;
        case MD_SPAN_CODE: out += "}}}"; inCodeSpan_ = false; break;
        case MD_SPAN_A: closeLink("]]"); break;
        case MD_SPAN_WIKILINK:
            if (embedded_) {
                --imageDepth_;
                embedded_ = false;
                closeLink("}}");
            } else {
                closeLink("]]");
            }
            break;
        case MD_SPAN_IMG:
            if (--imageDepth_ == 0) {
                if (out.back() == '|')
                    out.pop_back();  // no alternative text
                out += "}}";
            }
            break;
        default: break;
        }
        return 0;
    }

    int text(MD_TEXTTYPE type, const char* text, size_t size)
    {
        const std::string piece(text, size);
        // Any text, even a line break, marks the current list item as having text, which decides
        // whether a second paragraph gets a line break.
        itemHasText_ = true;
        switch (type) {
        case MD_TEXT_NULLCHAR: out += "\xEF\xBF\xBD"; break;
        // A table row is one line, so a hard break inside a cell becomes a plain space.
        case MD_TEXT_BR: out += tableDepth_ > 0 ? " " : " \\\\ "; break;
        case MD_TEXT_SOFTBR: out += ' '; break;
        case MD_TEXT_ENTITY: writeEscaped(DecodeEntity(piece)); break;
        case MD_TEXT_CODE:
            if (inCodeBlock_)
                writeCodeLines(piece);
            else
                writeCodeSpan(piece);
            break;
        case MD_TEXT_HTML:
            if (inCodeBlock_)
                writeCodeLines(piece);
            else
                writeEscaped(piece);
            break;
        default: writeEscaped(piece); break;
        }
        return 0;
    }

private:
    struct OpenLink {
        // The offset in out just after the target, where the label's text begins.
        size_t labelStart;
        std::string target;   // as written into the page
        std::string written;  // as the note wrote it
    };

    bool atLineStart() const { return out.empty() || out.back() == '\n'; }

    std::string picture(const std::string& written) const
    {
        if (!pictureSource_)
            return written;
        return pictureSource_(QString::fromStdString(written)).toStdString();
    }

    void startLine()
    {
        if (!atLineStart())
            out += kLineEnd;
    }

    // A block starts on a line of its own after a blank line.
    void startBlock()
    {
        startLine();
        // A blank line is added unless out already ends in one. Output shorter than four
        // characters gets none, so a first block starts at the very top.
        if (!out.empty() && out.size() >= 4 && out.compare(out.size() - 4, 4, "\r\n\r\n") != 0)
            out += kLineEnd;
    }

    void endBlock()
    {
        startLine();
        out += kLineEnd;
    }

    void openList(char marker)
    {
        if (markers_.empty())
            startBlock();
        markers_ += marker;
    }

    void openLink(const char* open, const std::string& target, const std::string& written)
    {
        out += open;
        out += target;
        links_.push_back({out.size(), target, written});
    }

    // "[[target|label]]", or "[[target]]" when the label only repeats the
    // target as written, so that the page finds its parent by the link.
    void closeLink(const char* close)
    {
        // Labels are compared without their "~" escapes. "[Other](Other.md)" gives "[[Other]]",
        // "[see](Other.md)" gives "[[Other|see]]", and an empty label gives "[[Other]]".
        const OpenLink link = links_.back();
        links_.pop_back();
        const std::string label = out.substr(link.labelStart);
        const std::string plain = Unescaped(label);
        if (label.empty() || plain == link.written || plain == link.target)
            out.resize(link.labelStart);
        else
            out.insert(link.labelStart, 1, '|');
        out += close;
    }

    static std::string Unescaped(const std::string& text)
    {
        std::string plain;
        for (size_t k = 0; k < text.size(); ++k) {
            // Each "~" is dropped and the character after it kept as it is.
            if (text[k] == '~' && k + 1 < text.size())
                ++k;
            plain += text[k];
        }
        return plain;
    }

    void writeEscaped(const std::string& text)
    {
        // kDoubled holds characters whose pair is Creole markup; the first of a pair gets a "~",
        // so "**" is written "~**". kLineStarts holds characters that are markup only at the start
        // of a line.
        static const std::string kDoubled = "*/_#^,[]{}\\<";
        static const std::string kLineStarts = "=*#|:;";
        for (size_t k = 0; k < text.size(); ++k) {
            const char c = text[k];
            const bool markupChar = kDoubled.find(c) != std::string::npos;
            const bool doubled = markupChar && k + 1 < text.size() && text[k + 1] == c;
            // md4c hands text over in pieces (around escapes and entities):
            // a pair split between two pieces is escaped here.
            if (markupChar && out.size() == textEnd_ && !out.empty() && out.back() == c &&
                !(out.size() >= 2 && out[out.size() - 2] == '~'))
                out.insert(out.size() - 1, 1, '~');
            const bool lineStart = atLineStart() && (kLineStarts.find(c) != std::string::npos ||
                                                     text.compare(k, 4, "----") == 0);
            // "~" always gets escaped. "|" is escaped inside a table cell or a link label, and "="
            // inside a heading, where either would end the construct.
            if (c == '~' || doubled || lineStart || (c == '|' && tableDepth_ > 0) ||
                (c == '=' && headingLevel_ > 0) || (c == '|' && !links_.empty()))
                out += '~';
            out += c;
            textEnd_ = out.size();
        }
    }

    // Lines of a code block; a line that starts with "}}}" gets a space
    // before it, so it does not end the block.
    void writeCodeLines(const std::string& text)
    {
        for (size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\n') {
                out += kLineEnd;
                continue;
            }
            // md4c's "\n" becomes CR LF, and a code line starting "}}}" gets a leading space so
            // the block stays open.
            if (atLineStart() && text.compare(k, 3, "}}}") == 0)
                out += ' ';
            out += text[k];
        }
    }

    void writeCodeSpan(const std::string& text)
    {
        for (char c : text) {
            if (c == '\n')
                c = ' ';
            // "}}}" inside the span would end it early.
            if (c == '}' && out.size() >= 2 && out.compare(out.size() - 2, 2, "}}") == 0)
                out += ' ';
            out += c;
        }
    }

    std::string markers_;
    // The split-pair test in writeEscaped uses this offset to tell that a new piece continues the
    // last one.
    size_t textEnd_ = 0;  // where the last text written ends
    int quoteDepth_ = 0;
    int tableDepth_ = 0;
    int headingLevel_ = 0;
    int imageDepth_ = 0;
    bool inCodeBlock_ = false;
    bool inCodeSpan_ = false;
    bool embedded_ = false;  // inside "![[picture.png]]"
    bool itemHasText_ = false;
    std::vector<OpenLink> links_;
    const PictureSourceMap& pictureSource_;
};

CreoleWriter& WriterOf(void* userdata)
{
    return *static_cast<CreoleWriter*>(userdata);
}

}  // namespace

QByteArray WithoutFrontMatter(const QByteArray& markdown)
{
    // A UTF-8 byte order mark is dropped first, so front matter is still found after it.
    QByteArray text = markdown;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (!text.startsWith("---\n") && !text.startsWith("---\r\n"))
        return text;
    // The block is skipped up to a line that reads "---" or "..." after trimming: "---\ntitle:
    // x\n---\nBody" gives "Body". When a closing line has no line break after it, min keeps the
    // cut inside the text.
    qsizetype lineStart = text.indexOf('\n') + 1;
    while (lineStart > 0 && lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QByteArray line = text.mid(lineStart, lineEnd - lineStart).trimmed();
        if (line == "---" || line == "...")
            return text.mid(std::min(lineEnd + 1, text.size()));
        lineStart = lineEnd + 1;
    }
    return text;  // never closed: no front matter after all
}

QString NoteTitleOfLink(const QString& href)
{
    if (href.isEmpty() || href.startsWith(u'#') || href.contains(QLatin1String("://")) ||
        href.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        href.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return {};
    // The href is percent-decoded, cut at "#" and reduced to its last path segment:
    // "notes/My%20Note.md#top" gives "My Note". A name with any other dot is a file and gives
    // nothing; a name without a dot is kept as it is.
    QString path = QUrl::fromPercentEncoding(href.toUtf8());
    path = path.left(path.indexOf(u'#') < 0 ? path.size() : path.indexOf(u'#'));
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (name.endsWith(QLatin1String(".md"), Qt::CaseInsensitive))
        return name.chopped(3);
    if (name.contains(u'.'))
        return {};  // some other file
    return name;
}

namespace {

// "![[name]]" embeds a note or a picture in Obsidian; md4c reads neither.
// A picture becomes a Markdown picture, a note a link to it.
QByteArray WithEmbedsAsMarkdown(const QByteArray& markdown)
{
    if (!markdown.contains("![["))
        return markdown;
    // The name runs up to the first "]", "|", "#" or line break, and the rest up to "]]" is
    // dropped. "![[cat.png|200]]" becomes "![](<cat.png>)", and "![[Note#Part]]" becomes
    // "[[Note]]".
    static const QRegularExpression kEmbed(QStringLiteral("!\\[\\[([^\\]|#\\n]+)[^\\]\\n]*\\]\\]"));
    QString text = QString::fromUtf8(markdown);
    QString result;
    qsizetype from = 0;
    for (auto it = kEmbed.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).trimmed();
        result += text.mid(from, match.capturedStart() - from);
        // The angle brackets let a picture name hold spaces in the Markdown destination.
        result += IsPictureName(name) ? QStringLiteral("![](<%1>)").arg(name)
                                      : QStringLiteral("[[%1]]").arg(name);
        from = match.capturedEnd();
    }
    result += text.mid(from);
    return result.toUtf8();
}

}  // namespace

bool MarkdownToCreole(const QByteArray& source, QByteArray& creole,
                      const PictureSourceMap& pictureSource)
{
    const QByteArray markdown = WithEmbedsAsMarkdown(source);
    MD_PARSER parser{};
    parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS |
                   MD_FLAG_WIKILINKS | MD_FLAG_PERMISSIVEURLAUTOLINKS |
                   MD_FLAG_PERMISSIVEWWWAUTOLINKS;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* data) {
        return WriterOf(data).enterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* data) {
        return WriterOf(data).leaveBlock(type);
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* data) {
        return WriterOf(data).enterSpan(type, detail);
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* data) {
        return WriterOf(data).leaveSpan(type);
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) {
        return WriterOf(data).text(type, text, size);
    };
    CreoleWriter writer(pictureSource);
    // When md4c reports an error, false is returned and creole is left untouched.
    if (md_parse(markdown.constData(), MD_SIZE(markdown.size()), &parser, &writer) != 0)
        return false;
    std::string& out = writer.out;
    // Trailing line ends are stripped and exactly one CR LF is added; an empty result stays empty.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    creole = QByteArray(out.data(), qsizetype(out.size()));
    if (!creole.isEmpty())
        creole += kLineEnd;
    return true;
}

}  // namespace quorvel
