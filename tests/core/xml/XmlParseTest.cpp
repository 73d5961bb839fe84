// Parsing never stops on an error: each kind of broken markup is reported and
// the rest of the document is still indexed.
#include <gtest/gtest.h>

#include "xml/XmlDocument.h"

using talvane68::ElementRecord;
using talvane68::XmlDocument;

namespace {

// Copies each UTF-16 code unit into one char, cutting off the high byte, so only ASCII reads back
// intact; used for traces and for searching inside reports.
std::string narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

// One input to setText, whether setText must accept it, and a fragment that its report must
// contain.
struct ParseCase {
    const char16_t* text;
    bool wellFormed;
    const char* report;  // expected fragment of the report ("" = empty report)
};

}  // namespace

// The first case must give an empty report even though it holds a declaration, a DOCTYPE with an
// internal subset, a comment, CDATA, and '>' inside an entity value and an attribute value. Every
// other case breaks one rule, and its report must name that problem with the tag name and offsets.
TEST(XmlParse, ReportsEachKindOfProblem) {
    const ParseCase cases[] = {
        {u"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e 'x>'>]><!-- c --><r a='>' "
         u"b=\"1\"><![CDATA[<x>]]>t</r>",
         true, ""},
        {u"", false, "<no_root_element/>"},
        {u"<a/><b/>", false, "<root_has_sibling tagname=\"b\" offset=\"4\"/>"},
        {u"<a><b></a>", false, "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"6\"/>"},
        {u"<a></b></a>", false, "<lone_end_tag tagname=\"b\" offset=\"3\"/>"},
        {u"<a>", false, "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"3\"/>"},
        {u"<a>< b</a>", false, "<first_tag_syntax offset=\"3\"/>"},
        {u"<a><!-x></a>", false, "<comment_tag_syntax offset=\"3\"/>"},
        {u"<a><![CDAT[x]]></a>", false, "<cdata_section_syntax offset=\"3\"/>"},
        {u"<a><!%></a>", false, "<exclamation_tag_syntax offset=\"3\"/>"},
        {u"<a/><!DOCTYPE a>", false, "<doctype_tag_syntax offset=\"4\"/>"},
        {u"<a/><!-- open", false, "<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>"},
        {u"<a/><![CDATA[", false, "type=\"cdata_section\""},
        {u"<a/><?pi", false, "type=\"processing_instruction\""},
        {u"<!DOCTYPE a [<a/>", false, "type=\"document_type\""},
        {u"<a/><b x='1", false, "type=\"start_tag\""},
        {u"<a/></a", false, "type=\"end_tag\""},
        {u"<a/><", false, "type=\"tag\""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(narrow(c.text));
        XmlDocument doc;
        EXPECT_EQ(doc.setText(c.text), c.wellFormed);
        // An empty fragment is checked as an empty report, because find("") would match any report
        // at all.
        if (*c.report == '\0') {
            EXPECT_EQ(doc.resultReport(), u"");
        } else {
            EXPECT_NE(narrow(doc.resultReport()).find(c.report), std::string::npos)
                << narrow(doc.resultReport());
        }
    }
}

TEST(XmlParse, UnendedElementGivesItsChildrenToItsParent) {
    XmlDocument doc;
    EXPECT_FALSE(doc.setText(u"<r><a><b/><c><d/></c></r>"));
    ASSERT_TRUE(doc.findNext(u"r"));
    doc.enterElement();
    ASSERT_TRUE(doc.findNext(u"a"));
    // "a" has no end tag before r's end, so it is flagged kNotEnded and its length shrinks to its
    // start tag. It also keeps no children, and b and c move up to r.
    const ElementRecord& a = doc.index()[doc.currentPos()];
    EXPECT_NE(a.levelFlags & ElementRecord::kNotEnded, 0u);
    EXPECT_EQ(a.length, a.startTagLength());
    EXPECT_EQ(a.firstChild, 0u);
    ASSERT_TRUE(doc.findNext(u"b"));  // now a sibling of "a"
    ASSERT_TRUE(doc.findNext(u"c"));
    // c is at level 2, one below r, and d inside it is at level 3, so the move left the levels
    // consistent.
    EXPECT_EQ(doc.index()[doc.currentPos()].levelFlags & ElementRecord::kLevelMask, 2u);
    doc.enterElement();
    ASSERT_TRUE(doc.findNext(u"d"));
    EXPECT_EQ(doc.index()[doc.currentPos()].levelFlags & ElementRecord::kLevelMask, 3u);

    // Appending to the unended element gives it an end tag.
    XmlDocument edit;
    edit.setText(u"<r><a><b/><c><d/></c></r>");
    edit.findNext(u"r");
    edit.enterElement();
    edit.findNext(u"a");
    edit.enterElement();
    // Appending into the unended "a" writes its end tag, with CRLF line breaks around the new
    // child. The edited text then parses with no problem.
    ASSERT_TRUE(edit.appendElement(u"n"));
    EXPECT_EQ(edit.text(), u"<r><a>\r\n<n/>\r\n</a><b/><c><d/></c></r>");
    EXPECT_TRUE(XmlDocument().setText(edit.text()));
}

TEST(XmlParse, DeepAndBrokenInputStaysLinear) {
    // 100000 open elements closed by end tags that match none of them.
    std::u16string text;
    for (int i = 0; i < 100000; ++i) {
        text += u"<a>";
    }
    for (int i = 0; i < 100000; ++i) {
        text += u"</b><!--";
    }
    XmlDocument doc;
    // No end tag matches any open "a" and each '<!--' is left open, so setText fails. What matters
    // here is that it still finishes and indexes everything.
    EXPECT_FALSE(doc.setText(text));
    // index()[0] is a record above the elements, whose firstChild is the outermost "a". That makes
    // the count one more than the 100000 elements.
    EXPECT_EQ(doc.index().size(), 100001u);
    EXPECT_LE(doc.resultReport().size(), 1100u);  // the report stops growing at 1000 characters
    ASSERT_TRUE(doc.findNext(u"a"));
    EXPECT_EQ(doc.index()[0].firstChild, doc.currentPos());
}
