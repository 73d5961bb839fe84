/*
 * Saves a profile or ProfileData as an XML document, either replacing a file on disk or handing
 * the bytes to a sink. Each path first runs withinLimits, which walks the three libraries and then
 * every key's colour and each layer's mode, code and list, and records in a ProfileSaveError where
 * the first refused value lies. Only when nothing is refused is the document built. buildDocument
 * reserves an estimated text size and then drives a Writer through a fixed order: the three
 * library sections, BackgroundLightSettings, then CurrentSettings. describeProfileSaveError turns
 * the recorded place and limit into one line of text.
 */
#include "profile/ProfileFile.h"

#include <cerrno>
#include <charconv>
#include <utility>

#include "language/InterfaceLanguage.h"
#include "xml/TextCodec.h"
#include "xml/XmlDocument.h"

namespace talvane68 {
namespace {

// Set as the document text before any element is added, so it comes first in the output; it ends
// with CR LF.
constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// "%d" of a value, as UTF-16.
class Number {
public:
    // 24 units hold any int64: the longest, the minimum, is 19 digits plus a sign, so to_chars
    // never runs out of room. For example, -42 fills three units.
    explicit Number(std::int64_t value) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        for (char* p = buffer; p != end; ++p) {
            m_text[m_length++] = static_cast<char16_t>(*p);
        }
    }
    // The view points into this object, so it must not outlive it; in set(name, Number(value)) the
    // temporary lives until the end of that full expression.
    operator std::u16string_view() const { return {m_text, m_length}; }

private:
    char16_t m_text[24];
    size_t m_length = 0;
};

class Writer {
public:
    explicit Writer(XmlDocument& doc) : m_doc(doc) {}

    // The document call comes before "&& m_ok", so it runs even after an earlier failure; m_ok
    // only remembers that some call failed. One ok() check at the end therefore covers the whole
    // build.
    void add(std::u16string_view name) { m_ok = m_doc.appendElement(name) && m_ok; }
    void set(std::u16string_view name, std::u16string_view value) {
        m_ok = m_doc.setAttribute(name, value) && m_ok;
    }
    void set(std::u16string_view name, std::int64_t value) { set(name, Number(value)); }
    void goIn() { m_ok = m_doc.enterElement() && m_ok; }
    void goOut() { m_ok = m_doc.leaveElement() && m_ok; }
    bool ok() const { return m_ok; }

    // Writes a List element with its seven settings, then, inside it, one x element per item with
    // its index as ID and its text as t1. Each x holds a List one level down: the item's child
    // list, or one made from the parent's SizeOfView when the item has none.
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
        // A failure ends the loop, but the goOut calls that follow still run, so each goIn stays
        // paired with its goOut.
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
    // Worked example: a list whose items are "ab" and "c", with no child lists, gives 128 +
    // (32+2+128) + (32+1+128) = 451 units.
    constexpr std::size_t kListTag = 128;
    constexpr std::size_t kItemTag = 32;
    std::size_t units = kListTag;
    const auto& items = list.items();
    const auto& children = list.children();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An item without a child list is counted as an empty list tag, the same as the one
        // writeList writes for it.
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
    // The 128 per slot cover each KEY element and its ComboKey element.
    for (const ScrollList& list : p.keyList) {
        estimate += 128 + textEstimate(list);
    }
    // Reserving once up front keeps the text from being moved each time it grows.
    doc.reserve(estimate);
    Writer w(doc);
    w.add(kProfileRootElement);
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
    // AREA elements get no goIn, so they stay siblings. Colours are indexed by key id, from
    // kFirstKeyId to kLastKeyId inclusive.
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
    // After a failure the loop stops between keys; the layers of the current key are still
    // finished.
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
    // Closes the root element, balancing the goIn on it.
    w.goOut();
    return w.ok();
}

// The first value the file reader would refuse, and where it lies.
template <class Fields>
bool withinLimits(const Fields& p, ProfileSaveError& error) {
    // Each library is paired with its mode. libraryMode is set before any check, so a refusal
    // names the library.
    const std::pair<std::int32_t, const ScrollList*> libraries[] = {
        {toInt(KeyMode::Combo), &p.predefinedCombos},
        {toInt(KeyMode::Macro), &p.predefinedMacros},
        {toInt(KeyMode::Emulation), &p.predefinedEmus}};
    for (const auto& [mode, library] : libraries) {
        error.libraryMode = mode;
        // The library's own list is checked first, with role Other; entry is still empty here, so
        // a refusal points at the library itself.
        if ((error.limit = checkList(*library, ListRole::Other, 0, false))) {
            return false;
        }
        const auto& children = library->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // entry is set before each child is checked, so a refusal names that entry.
            error.entry = library->items()[i];
            if ((error.limit = checkList(children[i], roleOfKeyMode(mode), 1))) {
                return false;
            }
        }
        // Cleared so that the next library's own-list refusal does not carry this library's last
        // entry name.
        error.entry.clear();
    }
    // Zero makes describeProfileSaveError describe a key rather than a library.
    error.libraryMode = 0;
    for (int key = kFirstKeyId; key <= kLastKeyId; ++key) {
        error.keyId = key;
        // Layer -1 marks a colour value, which belongs to the key and not to a layer.
        error.layer = -1;
        for (const std::int32_t value : p.keyColor[key]) {
            if (!kColourRange.holds(value)) {
                error.limit = LimitViolation{LimitViolation::What::ColourValue, value, kColourRange, 0};
                return false;
            }
        }
        for (int layer = 0; layer < kLayerCount; ++layer) {
            error.layer = layer;
            const std::int32_t mode = p.keyMode[slot(key, layer)];
            const std::int32_t code = p.keyCode[slot(key, layer)];
            if (!kKeyModeRange.holds(mode)) {
                error.limit = LimitViolation{LimitViolation::What::KeyMode, mode, kKeyModeRange, 0};
                return false;
            }
            if (!kKeyCodeRange.holds(code)) {
                error.limit = LimitViolation{LimitViolation::What::KeyCode, code, kKeyCodeRange, 0};
                return false;
            }
            if ((error.limit = checkList(p.keyList[slot(key, layer)], roleOfKeyMode(mode)))) {
                return false;
            }
        }
    }
    // A reset on success, so no place recorded during the checks is left behind.
    error = ProfileSaveError{};
    return true;
}

template <class Fields>
bool saveFrom(const Fields& f, const std::string& path, ProfileSaveError* errorOut) {
    ProfileSaveError error;
    // The error is moved out only when the caller asked for it; every failure path ends here.
    const auto failed = [&] {
        if (errorOut != nullptr) {
            *errorOut = std::move(error);
        }
        return false;
    };
    if (!withinLimits(f, error)) {
        return failed();
    }
    XmlDocument doc;
    if (!buildDocument(doc, f)) {
        // A build failure is reported as a system error with ENOMEM.
        error.file.kind = FileWriteFailure::Kind::System;
        error.file.systemError = ENOMEM;
        return failed();
    }
    // replaceFile receives a callback that writes the document to its descriptor; its own failures
    // fill error.file.
    if (!replaceFile(path, [&](int fd) { return doc.saveTo(fd); }, &error.file)) {
        return failed();
    }
    return true;
}

template <class Fields>
bool writeFrom(const Fields& f, const std::function<bool(std::string_view)>& sink, ProfileSaveError* errorOut) {
    ProfileSaveError error;
    XmlDocument doc;
    // Short-circuits: nothing is built when a limit is refused, and nothing is written when the
    // build fails.
    if (withinLimits(f, error) && buildDocument(doc, f) && doc.writeTo(sink)) {
        return true;
    }
    // With no limit recorded, the failure came from the build or the sink, and both are reported
    // as EIO.
    if (!error.limit) {
        error.file.kind = FileWriteFailure::Kind::System;
        error.file.systemError = EIO;
    }
    if (errorOut != nullptr) {
        *errorOut = std::move(error);
    }
    return false;
}

}  // namespace

std::u16string describeProfileSaveError(const ProfileSaveError& error, std::string_view language) {
    // Without a limit the fault lies in writing the file, which has its own text.
    if (!error.limit) {
        return fileWriteFailureText(error.file, language);
    }
    const auto pick = [&](const char16_t* zh, const char16_t* en) {
        return std::u16string(Bilingual{zh, en}.in(language));
    };
    std::u16string where;
    // A nonzero libraryMode selects a library; any mode other than Combo or Macro is named as the
    // emulation library.
    if (error.libraryMode != 0) {
        where = error.libraryMode == toInt(KeyMode::Combo) ? pick(u"组合键库", u"the combination library")
                : error.libraryMode == toInt(KeyMode::Macro) ? pick(u"宏库", u"the macro library")
                                                             : pick(u"模拟击键库", u"the emulation library");
        if (!error.entry.empty()) {
            where += pick(u"中的“", u", entry \"") + error.entry + pick(u"”", u"\"");
        }
    } else {
        where = pick(u"按键 ", u"key ") + TextCodec::utf16FromUtf8(std::to_string(error.keyId));
        // Layer -1, a colour, adds no layer. Layer 0 is the first layer and any other is the Fn
        // layer; e.g. keyId 5, layer 1 in English gives "key 5, Fn layer: ".
        if (error.layer >= 0) {
            where += error.layer == 0 ? pick(u"（第一层）", u", first layer") : pick(u"（Fn 层）", u", Fn layer");
        }
    }
    return where + pick(u"：", u": ") + describeLimitViolation(*error.limit, language);
}

bool writeProfileBytes(const KeyboardProfile& profile, const std::function<bool(std::string_view)>& sink,
                       ProfileSaveError* error) {
    return writeFrom(profile, sink, error);
}

bool writeProfileBytes(const ProfileData& data, const std::function<bool(std::string_view)>& sink,
                       ProfileSaveError* error) {
    return writeFrom(data, sink, error);
}

bool saveProfileData(const ProfileData& data, const std::string& path, ProfileSaveError* error) {
    return saveFrom(data, path, error);
}

bool saveProfile(const KeyboardProfile& profile, const std::string& path, ProfileSaveError* error) {
    return saveFrom(profile, path, error);
}

}  // namespace talvane68
