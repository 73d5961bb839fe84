/*
 * Turns a ProfileFileError into one line of text, with each phrase chosen in Chinese or English by
 * Bilingual for the given language code. describeProfileError puts a line prefix first when the
 * line is known and then picks the message by kind. Syntax errors go through syntaxText, which has
 * its own wording for a few parser event names and otherwise shows the raw event name.
 */
#include "profile/ProfileFileError.h"

#include "language/InterfaceLanguage.h"
#include "xml/ElementRecord.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

std::u16string number(std::int64_t value) {
    return TextCodec::utf16FromUtf8(std::to_string(value));
}

// error.attribute carries the tag name taken from the parser's report, shown here inside angle
// brackets.
std::u16string syntaxText(const ProfileFileError& error, std::string_view language) {
    const auto pick = [&](const char16_t* zh, const char16_t* en) {
        return std::u16string(Bilingual{zh, en}.in(language));
    };
    const std::u16string name = TextCodec::utf16FromUtf8(error.attribute);
    if (error.value == "unended_start_tag") {
        return u"<" + name + u">" +
               pick(u" 没有结束标记（文件不完整?）", u" is never closed (is the file cut short?)");
    }
    if (error.value == "lone_end_tag") {
        return u"</" + name + u">" + pick(u" 没有对应的开始标记", u" has no start tag");
    }
    if (error.value == "unterminated_tag_syntax") {
        return pick(u"标记不完整（文件不完整?）", u"a tag is cut short (is the file cut short?)");
    }
    if (error.value == "start_tag_too_long") {
        const std::u16string limit = number(ElementRecord::kMaxStartTagLength);
        return pick(u"<", u"the start tag <") + name +
               pick(u"> 的开始标记超过 ", u"> is longer than ") + limit +
               pick(u" 个字符（开始标记的上限）", u" characters, the most a start tag may hold");
    }
    if (error.value == "no_root_element") {
        return pick(u"文件中没有任何元素", u"the file holds no element");
    }
    // Any other event is shown by its raw name; the default from locateSyntaxError gives "the XML
    // is not well formed (syntax)".
    return pick(u"XML 格式错误（", u"the XML is not well formed (") + TextCodec::utf16FromUtf8(error.value) +
           pick(u"）", u")");
}

}  // namespace

std::u16string describeProfileError(const ProfileFileError& error, std::string_view language) {
    using Kind = ProfileFileError::Kind;
    const auto pick = [&](const char16_t* zh, const char16_t* en) {
        return std::u16string(Bilingual{zh, en}.in(language));
    };
    std::u16string where;
    if (error.line > 0) {
        where = pick(u"第 ", u"line ") + number(error.line) + pick(u" 行：", u": ");
    }
    // Built for every kind, though only NotANumber, OutOfRange and TooManyItems use it.
    const std::u16string attribute =
        TextCodec::utf16FromUtf8(error.attribute) + u"=\"" + TextCodec::utf16FromUtf8(error.value) + u"\"";
    switch (error.kind) {
        case Kind::None:
            break;
        case Kind::File:
            return fileReadFailureText(error.file, language);
        case Kind::Encoding:
            return where + pick(u"文本不是 UTF-8 编码", u"the text is not UTF-8");
        case Kind::Syntax:
            return where + syntaxText(error, language);
        case Kind::NoRoot:
            return pick(u"没有 \"Talvane68\" 元素", u"no \"Talvane68\" element");
        case Kind::NotANumber:
            return where + attribute + pick(u" 不是数字", u" is not a number");
        case Kind::OutOfRange:
            return where + attribute + pick(u" 超出范围 ", u" is outside ") + number(error.low) + u".." +
                   number(error.high);
        case Kind::TooManyItems:
            return where + attribute + pick(u" 留下的空项过多", u" leaves too many empty items");
        case Kind::TooDeep:
            return where + pick(u"列表嵌套过深", u"lists nest too deep");
    }
    // Kind::None breaks out of the switch and yields an empty string.
    return {};
}

}  // namespace talvane68
