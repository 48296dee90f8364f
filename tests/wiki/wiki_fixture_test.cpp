// The test fixture builder stores what it is given, NULLs included.
#include "support/WikiFixture.h"

namespace quorvel {
namespace {

TEST(WikiFixtureTest, StoresPagesAndHistoryRowsByField)
{
    test::WikiFile wiki;
    // The title carries an accented letter and the text a CR LF pair; the check below reads the
    // title back unchanged through the id that add returned.
    const std::int32_t id = wiki.add(test::PageSeed(QStringLiteral("Caf\u00e9"), QStringLiteral("a\r\nb")));
    EXPECT_EQ(wiki.scalar("SELECT WikiWord FROM WikiPages WHERE wiki_id=" + std::to_string(id)),
              QStringLiteral("Caf\u00e9"));
    // The seed is given no update stamp, so its UpdatedByDate is stored as NULL.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE UpdatedByDate IS NULL"), 1);
    // withId fixes the history row's own id at 7, while its wiki_id is the page id returned above.
    wiki.add(test::HistorySeed(id, QStringLiteral("Caf\u00e9"), QStringLiteral("old")).withId(7));
    EXPECT_EQ(wiki.scalar("SELECT wiki_id FROM WikiPagesHx WHERE id=7").toInt(), id);
}

TEST(WikiFixtureTest, TemplateStartHoldsTheSpecialPages)
{
    test::WikiFile wiki(test::WikiFile::Start::Template);
    EXPECT_EQ(wiki.scalar("SELECT WikiWord FROM WikiPages WHERE wiki_id=2"), QStringLiteral("Sandbox"));
}

}  // namespace
}  // namespace quorvel
