/*
 * Checks LangText's two lookups: operator[] inserts an empty text for an unknown language and
 * returns a reference to the stored text, while the const text() only reads, giving an empty text
 * for an unknown or empty language name.
 */
#include <gtest/gtest.h>

#include "skin/LangText.h"

using namespace talvane68;

TEST(LangText, ReadingAnUnknownLanguageInsertsAnEmptyText) {
    LangText text;
    text.set(u"导出配置", u"Export");
    EXPECT_EQ(text["zh-CN"], u"导出配置");
    EXPECT_FALSE(text.contains("fr-FR"));
    EXPECT_EQ(text["fr-FR"], u"");
    EXPECT_TRUE(text.contains("fr-FR"));
    EXPECT_EQ(text.size(), 3u);
    // The reference is the stored text: filling through it changes the caption.
    text["fr-FR"] = u"Exporter";
    EXPECT_EQ(text["fr-FR"], u"Exporter");
}

TEST(LangText, ConstLookupNeverInserts) {
    LangText text;
    text.set(u"导出配置", u"Export");
    const LangText& shown = text;
    EXPECT_EQ(shown.text("en-US"), u"Export");
    EXPECT_EQ(shown.text("fr-FR"), u"");
    EXPECT_EQ(shown.text(""), u"");
    EXPECT_FALSE(shown.contains("fr-FR"));
    EXPECT_EQ(shown.size(), 2u);
}
