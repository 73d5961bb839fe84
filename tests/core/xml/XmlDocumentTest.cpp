// Navigation and editing: positions, the text each edit produces, and an
// index that stays the same as a fresh parse of the edited text.
#include <gtest/gtest.h>

#include "xml/XmlDocument.h"
#include "xml/XmlName.h"

using talvane68::ElementRecord;
using talvane68::XmlDocument;
using talvane68::XmlName;

namespace {

const std::u16string kDecl = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Every record of the edited document must equal the one a fresh parse of the
// same text builds (records compared in document order).
void expectIndexMatchesReparse(const XmlDocument& doc) {
    XmlDocument fresh;
    fresh.setText(doc.text());
    ASSERT_EQ(doc.index().size(), fresh.index().size());
    std::vector<uint32_t> byStart(doc.index().size());
    for (uint32_t i = 0; i < byStart.size(); ++i) {
        byStart[i] = i;
    }
    std::sort(byStart.begin() + 1, byStart.end(),
              [&](uint32_t a, uint32_t b) { return doc.index()[a].start < doc.index()[b].start; });
    std::vector<uint32_t> toFresh(byStart.size());
    for (uint32_t i = 0; i < byStart.size(); ++i) {
        toFresh[byStart[i]] = i;
    }
    for (uint32_t i = 1; i < doc.index().size(); ++i) {
        const ElementRecord& a = doc.index()[i];
        const ElementRecord& b = fresh.index()[toFresh[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.start, b.start);
        EXPECT_EQ(a.length, b.length);
        EXPECT_EQ(a.tagLengths, b.tagLengths);
        EXPECT_EQ(a.levelFlags & ElementRecord::kLevelMask, b.levelFlags & ElementRecord::kLevelMask);
        EXPECT_EQ(toFresh[a.parent], b.parent);
        EXPECT_EQ(toFresh[a.firstChild], b.firstChild);
        EXPECT_EQ(toFresh[a.nextSibling], b.nextSibling);
        EXPECT_EQ(toFresh[a.prevSibling], b.prevSibling);
    }
    EXPECT_EQ(doc.index()[0].length, doc.text().size());
}

}  // namespace

TEST(XmlDocumentNavigation, FindEnterLeaveMoveOnlyWhenTheyCan) {
    XmlDocument doc;
    ASSERT_TRUE(doc.setText(u"<r><a/><b/><a id='2'/><KEYS/></r>"));
    EXPECT_FALSE(doc.enterElement());  // no current element
    EXPECT_FALSE(doc.leaveElement());  // document level
    EXPECT_EQ(doc.parentPos(), 0u);
    EXPECT_EQ(doc.currentPos(), 0u);

    ASSERT_TRUE(doc.findNext(u"r"));
    ASSERT_TRUE(doc.enterElement());
    EXPECT_EQ(doc.currentPos(), 0u);
    EXPECT_FALSE(doc.findNext(u"KEY"));  // the name must end where "KEY" does
    ASSERT_TRUE(doc.findNext(u"b"));
    uint32_t b = doc.currentPos();
    ASSERT_TRUE(doc.findNext(u"a"));
    EXPECT_EQ(doc.attribute(u"id"), u"2");
    uint32_t second = doc.currentPos();
    EXPECT_FALSE(doc.findNext(u"b"));  // only before the current element
    EXPECT_EQ(doc.currentPos(), second);
    EXPECT_NE(second, b);

    // Leaving remembers the child; entering again makes it current.
    ASSERT_TRUE(doc.leaveElement());
    EXPECT_EQ(doc.childPos(), second);
    ASSERT_TRUE(doc.enterElement());
    EXPECT_EQ(doc.currentPos(), second);
    EXPECT_EQ(doc.childPos(), 0u);

    XmlDocument folded;
    folded.setFlags(XmlDocument::kIgnoreCase);
    folded.setText(u"<Root/>");
    EXPECT_TRUE(folded.findNext(u"rOOT"));
    EXPECT_FALSE(doc.findNext(u"R"));
}

TEST(XmlDocumentEditing, AppendSplitsAnEmptyParent) {
    XmlDocument doc;
    doc.setText(kDecl);
    ASSERT_TRUE(doc.appendElement(u"first"));
    ASSERT_TRUE(doc.enterElement());
    ASSERT_TRUE(doc.appendElement(u"child"));
    ASSERT_TRUE(doc.leaveElement());
    ASSERT_TRUE(doc.appendElement(u"second"));
    EXPECT_EQ(doc.text(), kDecl + u"<first>\r\n<child/>\r\n</first>\r\n<second/>\r\n");
    expectIndexMatchesReparse(doc);

    XmlDocument open;
    open.setText(u"<r><p></p></r>");
    open.findNext(u"r");
    open.enterElement();
    open.findNext(u"p");
    open.enterElement();
    ASSERT_TRUE(open.appendElement(u"c"));
    EXPECT_EQ(open.text(), u"<r><p>\r\n<c/>\r\n</p></r>");
    expectIndexMatchesReparse(open);
}

TEST(XmlDocumentEditing, NestedBuildKeepsTheIndexExact) {
    XmlDocument doc;
    doc.setText(kDecl);
    doc.appendElement(u"Root");
    doc.enterElement();
    for (int i = 0; i < 3; ++i) {
        doc.appendElement(u"List");
        doc.setAttribute(u"n", std::u16string(1, char16_t(u'0' + i)));
        doc.enterElement();
        for (int j = 0; j < i; ++j) {
            doc.appendElement(u"x");
            doc.setAttribute(u"t1", u"<>|");
            doc.enterElement();
            doc.appendElement(u"List");
            doc.leaveElement();
        }
        doc.leaveElement();
    }
    doc.leaveElement();
    expectIndexMatchesReparse(doc);

    // Editing in the middle of a parsed document (not just at its end).
    doc.setText(std::u16string(doc.text()));
    ASSERT_TRUE(doc.findNext(u"Root"));
    doc.enterElement();
    ASSERT_TRUE(doc.findNext(u"List"));
    ASSERT_TRUE(doc.setAttribute(u"extra", u"a much longer value than before"));
    doc.enterElement();
    ASSERT_TRUE(doc.appendElement(u"inserted"));
    ASSERT_TRUE(doc.setAttribute(u"k", u"v"));
    expectIndexMatchesReparse(doc);
    EXPECT_TRUE(XmlDocument().setText(doc.text()));
}

TEST(XmlDocumentEditing, SetAttributeReplacesAndEscapes) {
    XmlDocument doc;
    doc.setText(u"<a b='old' c=bare d/>");
    doc.findNext(u"a");
    ASSERT_TRUE(doc.setAttribute(u"b", u"1"));
    ASSERT_TRUE(doc.setAttribute(u"b", u"2"));
    ASSERT_TRUE(doc.setAttribute(u"c", u"3"));
    ASSERT_TRUE(doc.setAttribute(u"d", u"4"));
    ASSERT_TRUE(doc.setAttribute(u"e", u"&<>\"'"));
    EXPECT_EQ(doc.text(), u"<a b=\"2\" c=\"3\" d=\"4\" e=\"&amp;&lt;&gt;&quot;&apos;\"/>");
    EXPECT_EQ(doc.attribute(u"b"), u"2");
    EXPECT_EQ(doc.attribute(u"e"), u"&<>\"'");
    EXPECT_EQ(doc.attribute(u"missing"), u"");
    expectIndexMatchesReparse(doc);

    EXPECT_FALSE(doc.setAttribute(u"bad name", u"x"));
    EXPECT_FALSE(doc.setAttribute(u"x\"y", u"x"));
    EXPECT_FALSE(doc.appendElement(u"<evil>"));
    doc.leaveElement();  // nothing to leave at the document level
    XmlDocument none;
    EXPECT_FALSE(none.setAttribute(u"a", u"b"));
    EXPECT_EQ(none.attribute(u"a"), u"");
}

// A loaded document reads attributes from positions kept by the parse; after
// an edit they are scanned from the text. Both must see the same attributes.
TEST(XmlDocumentAttributes, ParsedAndEditedDocumentsReadAlike) {
    const std::u16string longValue(70000, u'v');
    const std::u16string text =
        u"<r><b/><a x=1 y = 'q\"w' z=\"&amp;\" n x2=\"2\"/><c big=\"" + longValue + u"\" after=\"ok\"/></r>";
    const std::u16string_view names[] = {u"x", u"y", u"z", u"n", u"x2", u"big", u"after", u"none"};
    // Reads a and c, starting inside r before a.
    auto readAll = [&](XmlDocument& doc) {
        std::vector<std::u16string> values;
        for (std::u16string_view element : {u"a", u"c"}) {
            EXPECT_TRUE(doc.findNext(element));
            for (std::u16string_view name : names) {
                values.push_back(doc.attribute(name));
            }
        }
        return values;
    };
    XmlDocument parsed;
    ASSERT_TRUE(parsed.setText(text));
    ASSERT_TRUE(parsed.findNext(u"r") && parsed.enterElement());
    std::vector<std::u16string> before = readAll(parsed);
    EXPECT_EQ(before[1], u"q\"w");
    EXPECT_EQ(before[2], u"&");
    EXPECT_EQ(before[8 + 6], u"ok");

    XmlDocument edited;
    ASSERT_TRUE(edited.setText(text));
    ASSERT_TRUE(edited.findNext(u"r") && edited.enterElement() && edited.findNext(u"b"));
    ASSERT_TRUE(edited.setAttribute(u"e", u"1"));
    EXPECT_EQ(readAll(edited), before);

    // Replacing a parsed single-quoted value keeps the rest of the tag intact.
    XmlDocument replaced;
    replaced.setText(text);
    ASSERT_TRUE(replaced.findNext(u"r") && replaced.enterElement() && replaced.findNext(u"a"));
    ASSERT_TRUE(replaced.setAttribute(u"y", u"new"));
    EXPECT_EQ(replaced.text().substr(0, 44), u"<r><b/><a x=1 y = \"new\" z=\"&amp;\" n x2=\"2\"/>");
}

// Readers usually ask in written order; any other order, names that are
// prefixes of others and skipped attributes must find the same values.
TEST(XmlDocumentAttributes, LookupOrderDoesNotMatter) {
    const std::u16string text = u"<r><a ID=\"1\" IDX = '2'\r\n t1=\"x&amp;\" t=y/><b ID=\"9\"/></r>";
    const std::vector<std::vector<std::pair<std::u16string_view, std::u16string_view>>> orders = {
        {{u"ID", u"1"}, {u"IDX", u"2"}, {u"t1", u"x&"}, {u"t", u"y"}},
        {{u"t", u"y"}, {u"t1", u"x&"}, {u"IDX", u"2"}, {u"ID", u"1"}, {u"I", u""}},
        {{u"ID", u"1"}, {u"t1", u"x&"}, {u"t1", u"x&"}, {u"IDX", u"2"}, {u"ID", u"1"}},
        {{u"I", u""}, {u"ID", u"1"}, {u"IDX", u"2"}, {u"t11", u""}, {u"t", u"y"}},
    };
    for (const auto& order : orders) {
        XmlDocument doc;
        ASSERT_TRUE(doc.setText(text));
        ASSERT_TRUE(doc.findNext(u"r") && doc.enterElement() && doc.findNext(u"a"));
        for (const auto& [name, value] : order) {
            EXPECT_EQ(doc.attribute(name), value) << std::string(name.begin(), name.end());
        }
        // Moving on starts the next element's attributes from its first.
        ASSERT_TRUE(doc.findNext(u"b"));
        EXPECT_EQ(doc.attribute(u"ID"), u"9");
        EXPECT_EQ(doc.attribute(u"t"), u"");
    }
}

// A name fixed in the program finds exactly what the same name as text finds,
// in any order, near the end of the text, in long tags and ignoring case.
TEST(XmlDocumentAttributes, FixedNamesFindWhatTheirTextFinds) {
    static constexpr XmlName kNames[] = {
        XmlName{u"ID"},
        XmlName{u"IDX"},
        XmlName{u"t1"},
        XmlName{u"t"},
        XmlName{u"a"},
        XmlName{u"a.b"},
        XmlName{u"SizeOfView"},
        XmlName{u"IsAutoInterval"},
        XmlName{u"Sixteen_chars_x"},
        XmlName{u"Sixteen_chars_xy"},
        XmlName{u"id"},
    };
    const std::u16string texts[] = {
        u"<r><e ID=\"1\" IDX = '2'\r\n t1=\"x&amp;\" t=y/></r>",
        u"<r><e a.b=\"1\" a=\"2\" SizeOfView=\"7\" IsAutoInterval=\"0\"/></r>",
        u"<r><e Sixteen_chars_xy=\"long\" Sixteen_chars_x=\"short\" id='low' ID=\"up\"/></r>",
        u"<e t=\"1\" t1='2'/>",  // fewer units after the names than a compare reads
        u"<e t1=v ID=1 a/>",
        u"<r><e IsAutoIntervaX=\"5\" IsAutoInterval=\"0\" Sixteen_chars_y=\"no\" "
        u"Sixteen_chars_x=\"yes\"/></r>",
    };
    // A look-up that misses leaves the walk for a search of the whole tag,
    // so the orders start with each name in turn.
    constexpr int kCount = static_cast<int>(std::size(kNames));
    std::vector<std::vector<int>> orders = {{5, 4, 6, 7, 2, 3, 0, 1, 9, 8, 10, 0}};
    for (int first = 0; first < kCount; ++first) {
        orders.emplace_back();
        for (int k = 0; k < kCount; ++k) {
            orders.back().push_back((first + k) % kCount);
        }
    }
    for (const uint32_t flags : {0u, XmlDocument::kIgnoreCase}) {
        for (const std::u16string& text : texts) {
            for (const auto& order : orders) {
                XmlDocument fixed;
                XmlDocument plain;
                fixed.setFlags(flags);
                plain.setFlags(flags);
                fixed.setText(text);
                plain.setText(text);
                for (XmlDocument* doc : {&fixed, &plain}) {
                    if (doc->findNext(u"r")) {
                        doc->enterElement();
                    }
                    ASSERT_TRUE(doc->findNext(u"e"));
                }
                for (const int i : order) {
                    const std::u16string_view name = kNames[i].view();
                    EXPECT_EQ(fixed.rawAttribute(kNames[i]), plain.rawAttribute(name))
                        << std::string(name.begin(), name.end()) << " in "
                        << std::string(text.begin(), text.end()) << " flags " << flags;
                }
            }
        }
    }
}
