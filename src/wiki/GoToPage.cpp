#include "wiki/GoToPage.h"

#include "interaction/Prompter.h"
#include "wiki/WikiWordText.h"

namespace quorvel {

std::optional<QString> AskGoToWord()
{
    QString answer;
    if (!InputBox(QStringLiteral("GoTo WikiWord"), QStringLiteral("Enter page name (WikiWord)"),
                  answer, kWikiWordMaxLength))
        return std::nullopt;
    answer = TrimWikiWord(answer);
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

}  // namespace quorvel
