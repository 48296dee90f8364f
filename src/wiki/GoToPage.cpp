/*
 * Shows the GoTo input box through the current prompter and trims the answer. Both public
 * overloads share one helper: one offers no completions, the other completes titles from the
 * database and treats a store error as no suggestions.
 */
#include "wiki/GoToPage.h"

#include "interaction/Prompter.h"
#include "store/StoreError.h"
#include "wiki/FoldedTitles.h"
#include "wiki/WikiWordText.h"

namespace quorvel {

namespace {

std::optional<QString> AskWithCompletions(const InputCompletions& complete)
{
    QString answer;
    if (!CurrentPrompter().inputBoxWithCompletions(QStringLiteral("GoTo WikiWord"),
                                                   QStringLiteral("Enter page name (WikiWord)"), answer,
                                                   kWikiWordMaxLength, complete))
        return std::nullopt;
    // A name of only blanks trims to empty and counts as no answer, just like a cancel.
    answer = TrimWikiWord(answer);
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

}  // namespace

std::optional<QString> AskGoToWord()
{
    return AskWithCompletions({});
}

std::optional<QString> AskGoToWord(Database& db)
{
    return AskWithCompletions([&db](const QString& typed) {
        try {
            return TitleCompletions(db, typed);
        } catch (const StoreError&) {
            return QStringList();  // a busy file offers nothing this keystroke
        }
    });
}

}  // namespace quorvel
