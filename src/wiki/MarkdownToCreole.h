// Markdown notes (CommonMark with tables, strikethrough, task lists and
// [[wiki links]], as Obsidian and most Markdown note tools write them)
// turned into the Creole text of a wiki page, through md4c's parser.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorvel {

// Drops a YAML front-matter block: a first line "---" up to the next line
// "---" or "...". Text without one is returned as it is.
QByteArray WithoutFrontMatter(const QByteArray& markdown);

// The page title a Markdown link names, or an empty text when it points
// outside the notes: "Other%20Note.md" and "folder/Other Note.md#part" name
// "Other Note"; web addresses, mail links and other files name no page.
QString NoteTitleOfLink(const QString& href);

// Converts UTF-8 Markdown (front matter already dropped) into Creole with
// CR LF line ends: headings, emphasis, code, lists, links (links to other
// notes become page links), [[wiki links]] (a "#heading" part dropped,
// "![[picture.png]]" embedded as a picture), pictures, code blocks, tables,
// quotes (indented) and rules. Characters that Creole would read as markup
// are escaped with "~". `pictureSource`, when given, tells what to write
// for each picture's source as the note wrote it (the import points it at
// the copy it makes). Returns false when md4c refuses the text.
using PictureSourceMap = std::function<QString(const QString& written)>;
bool MarkdownToCreole(const QByteArray& markdown, QByteArray& creole,
                      const PictureSourceMap& pictureSource = {});

}  // namespace quorvel
