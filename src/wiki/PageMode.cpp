/*
 * Maps the window's editing flag and page-id text to a mode and its status text. It also decides
 * whether Edit is allowed and how the tool bar's four dual-use buttons look.
 */
#include "wiki/PageMode.h"

#include "wiki/LinkListings.h"

namespace quorvel {

namespace {

// Indexes into the tool-bar image list.
constexpr int kImageExit = 0, kImageHome = 1, kImageEdit = 2, kImageSave = 4, kImageCancel = 5,
              kImageEditingTools = 6, kImagePageHistory = 7, kImageRevert = 8;

}  // namespace

PageMode PageModeOf(bool isEditing, const QString& wikiId)
{
    if (!isEditing)
        return PageMode::Viewing;
    // An empty id means the page has no row yet, so it is being added.
    return wikiId.isEmpty() ? PageMode::Adding : PageMode::Editing;
}

QString PageModeText(PageMode mode)
{
    switch (mode) {
    case PageMode::Editing:
        return QStringLiteral("EDITING");
    case PageMode::Adding:
        return QStringLiteral("ADDING");
    case PageMode::Viewing:
        // Falls through to the VIEWING text, which also covers any value outside the enum.
        break;
    }
    return QStringLiteral("VIEWING");
}

bool CanStartEditing(const QString& wikiId)
{
    // "-2" (page history) is not among the excluded ids.
    return wikiId != QLatin1String("-1") && wikiId != QLatin1String("-3")
           && wikiId != QLatin1String("3") && !IsLinkListingId(wikiId);
}

EditToolBarLook ToolBarLook(bool editing)
{
    EditToolBarLook look;
    if (editing) {
        // While editing, each button takes another role: Edit cancels, History saves, Home reverts
        // and Exit opens the editing tools.
        look.edit = {kImageCancel, QStringLiteral("Cancel edits")};
        look.history = {kImageSave, QStringLiteral("Save edits")};
        look.home = {kImageRevert, QStringLiteral("Revert to original")};
        look.exit = {kImageEditingTools, QStringLiteral("Editing tools")};
        look.navigationEnabled = false;
    } else {
        look.edit = {kImageEdit, QStringLiteral("Edit current page")};
        look.history = {kImagePageHistory, QStringLiteral("Show page history")};
        look.home = {kImageHome, QStringLiteral("Go to Home page")};
        look.exit = {kImageExit, QStringLiteral("Exit program")};
        look.navigationEnabled = true;
    }
    return look;
}

}  // namespace quorvel
