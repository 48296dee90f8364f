#include "app/EditorText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quorvel {

namespace {

// The char-format property that marks a stand-in with the character it
// stands for.
constexpr int kStandsForProperty = QTextFormat::UserProperty + 0x2029;
// A document property: stand-ins were put in (the plain read skips the
// walk over fragments otherwise).
constexpr const char* kHasStandIns = "quorvelHasStandIns";

bool BreaksParagraph(QChar c)
{
    return c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// A paragraph separator looks like the line break it is; the frame
// noncharacters show as the replacement character.
QChar StandInFor(QChar c)
{
    return c == QChar::ParagraphSeparator ? QChar(QChar::LineSeparator) : QChar(QChar::ReplacementCharacter);
}

}  // namespace

void PutEditorText(QPlainTextEdit& editor, const QString& text)
{
    QTextDocument* document = editor.document();
    const auto special = std::find_if(text.begin(), text.end(), BreaksParagraph);
    if (special == text.end()) {
        editor.setPlainText(text);
        document->setProperty(kHasStandIns, false);
        return;
    }
    editor.setPlainText(QString());
    document->setProperty(kHasStandIns, true);
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    const QTextCharFormat plain = cursor.charFormat();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!BreaksParagraph(text[i]))
            continue;
        cursor.insertText(text.mid(runStart, i - runStart), plain);
        QTextCharFormat marked = plain;
        marked.setProperty(kStandsForProperty, int(text[i].unicode()));
        cursor.insertText(QString(StandInFor(text[i])), marked);
        runStart = i + 1;
    }
    cursor.insertText(text.mid(runStart), plain);
    document->setUndoRedoEnabled(true);
    editor.moveCursor(QTextCursor::Start);
}

QString EditorRawText(const QTextDocument& document)
{
    if (!document.property(kHasStandIns).toBool()) {
        QString text = document.toRawText();
        text.replace(QChar::ParagraphSeparator, u'\n');
        return text;
    }
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString piece = fragment.text();
            const QVariant standsFor = fragment.charFormat().property(kStandsForProperty);
            if (standsFor.isValid()) {
                // Text typed next to a stand-in takes its format; only the
                // stand-in characters themselves are mapped back.
                const QChar original(char16_t(standsFor.toInt()));
                piece.replace(StandInFor(original), original);
            }
            text += piece;
        }
    }
    return text;
}

}  // namespace quorvel
