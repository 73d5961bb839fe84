#include "profile/ProfileFile.h"

#include <charconv>
#include <utility>

#include "profile/ReplaceFile.h"
#include "xml/XmlDocument.h"

namespace talvane68 {
namespace {

constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr std::u16string_view kRoot = u"Talvane68";

// "%d" of a value, as UTF-16.
class Number {
public:
    explicit Number(std::int64_t value) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        for (char* p = buffer; p != end; ++p) {
            m_text[m_length++] = static_cast<char16_t>(*p);
        }
    }
    operator std::u16string_view() const { return {m_text, m_length}; }

private:
    char16_t m_text[24];
    size_t m_length = 0;
};

class Writer {
public:
    explicit Writer(XmlDocument& doc) : m_doc(doc) {}

    void add(std::u16string_view name) { m_ok = m_doc.appendElement(name) && m_ok; }
    void set(std::u16string_view name, std::u16string_view value) {
        m_ok = m_doc.setAttribute(name, value) && m_ok;
    }
    void set(std::u16string_view name, std::int64_t value) { set(name, Number(value)); }
    void goIn() { m_ok = m_doc.enterElement() && m_ok; }
    void goOut() { m_ok = m_doc.leaveElement() && m_ok; }
    bool ok() const { return m_ok; }

    void writeList(const ScrollList& list) {
        add(u"List");
        set(u"SizeOfView", list.SizeOfView);
        set(u"ViewStartAt", list.ViewStartAt);
        set(u"CursorPos", list.CursorPos);
        set(u"Cycles", list.Cycles);
        set(u"IsAutoInterval", list.IsAutoInterval ? 1 : 0);
        set(u"Delay", list.Delay);
        set(u"PlayMode", list.PlayMode);
        goIn();
        const auto& items = list.items();
        const auto& children = list.children();
        for (size_t i = 0; i < items.size() && m_ok; ++i) {
            add(u"x");
            set(u"ID", static_cast<std::int64_t>(i));
            set(u"t1", items[i]);
            goIn();
            // Two calls: a conditional expression would copy the child list.
            if (i < children.size()) {
                writeList(children[i]);
            } else {
                writeList(ScrollList(list.SizeOfView));
            }
            goOut();
        }
        goOut();
    }

private:
    XmlDocument& m_doc;
    bool m_ok = true;
};

// About how many units a list takes in the file, a little more for the usual
// values: a list tag with its end tag, and each item's tag, text and list.
std::size_t textEstimate(const ScrollList& list) {
    constexpr std::size_t kListTag = 128;
    constexpr std::size_t kItemTag = 32;
    std::size_t units = kListTag;
    const auto& items = list.items();
    const auto& children = list.children();
    for (std::size_t i = 0; i < items.size(); ++i) {
        units += kItemTag + items[i].size() + (i < children.size() ? textEstimate(children[i]) : kListTag);
    }
    return units;
}

// Both the profile and ProfileData hold the fields by the same names.
template <class Fields>
bool buildDocument(XmlDocument& doc, const Fields& p) {
    doc.setText(kDeclaration);
    // A large profile is built without moving its text as it grows.
    std::size_t estimate = 4096 + kKeyRows * 64;
    for (const ScrollList* list : {&p.predefinedCombos, &p.predefinedMacros, &p.predefinedEmus}) {
        estimate += textEstimate(*list);
    }
    for (const ScrollList& list : p.keyList) {
        estimate += 128 + textEstimate(list);
    }
    doc.reserve(estimate);
    Writer w(doc);
    w.add(kRoot);
    w.goIn();
    const std::pair<std::u16string_view, const ScrollList*> sections[] = {
        {u"PredefinedCombo", &p.predefinedCombos},
        {u"PredefinedMacro", &p.predefinedMacros},
        {u"PredefinedEmu", &p.predefinedEmus}};
    for (const auto& [name, list] : sections) {
        w.add(name);
        w.goIn();
        w.writeList(*list);
        w.goOut();
    }
    w.add(u"BackgroundLightSettings");
    w.goIn();
    for (int key = kFirstKeyId; key <= kLastKeyId; ++key) {
        w.add(u"AREA");
        w.set(u"ID", key);
        w.set(u"Red", p.keyColor[key][0]);
        w.set(u"Green", p.keyColor[key][1]);
        w.set(u"Blue", p.keyColor[key][2]);
    }
    w.goOut();
    w.add(u"CurrentSettings");
    w.goIn();
    for (int key = kFirstKeyId; key <= kLastKeyId && w.ok(); ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            w.add(u"KEY");
            w.set(u"ID", key);
            w.set(u"Level", layer);
            w.set(u"Mode", p.keyMode[slot(key, layer)]);
            w.set(u"HWCode", p.keyCode[slot(key, layer)]);
            w.goIn();
            w.add(u"ComboKey");
            w.goIn();
            w.writeList(p.keyList[slot(key, layer)]);
            w.goOut();
            w.goOut();
        }
    }
    w.goOut();
    w.goOut();
    return w.ok();
}

template <class Fields>
bool saveFrom(const Fields& f, const std::string& path) {
    XmlDocument doc;
    return buildDocument(doc, f) &&
           replaceFile(path, [&](const std::string& temporary) { return doc.saveFile(temporary); });
}

}  // namespace

bool saveProfileData(const ProfileData& data, const std::string& path) {
    return saveFrom(data, path);
}

bool saveProfile(const KeyboardProfile& profile, const std::string& path) {
    return saveFrom(profile, path);
}

}  // namespace talvane68
