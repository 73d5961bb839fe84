// Reading a .prf file: taken whole or refused whole. The file is read into a
// working set first and handed over only when every part of it was
// understood, so a refused file changes nothing.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "profile/ProfileFile.h"
#include "profile/ProfileFileChecks.h"
#include "profile/ProfileLimits.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"
#include "xml/XmlDocument.h"
#include "xml/XmlName.h"

namespace talvane68 {
namespace {

using Kind = ProfileFileError::Kind;

// The attributes the reader asks for, checked when compiled; the reader asks
// for millions of them.
constexpr XmlName kBlue{u"Blue"};
constexpr XmlName kCursorPos{u"CursorPos"};
constexpr XmlName kCycles{u"Cycles"};
constexpr XmlName kDelay{u"Delay"};
constexpr XmlName kGreen{u"Green"};
constexpr XmlName kHWCode{u"HWCode"};
constexpr XmlName kID{u"ID"};
constexpr XmlName kIsAutoInterval{u"IsAutoInterval"};
constexpr XmlName kLevel{u"Level"};
constexpr XmlName kMode{u"Mode"};
constexpr XmlName kPlayMode{u"PlayMode"};
constexpr XmlName kRed{u"Red"};
constexpr XmlName kSizeOfView{u"SizeOfView"};
constexpr XmlName kViewStartAt{u"ViewStartAt"};
constexpr XmlName kT1{u"t1"};
// Element names as views with their length known when compiled, so that
// none is measured each time it is looked for.
using namespace std::string_view_literals;

constexpr std::int64_t kMaxItemIndex = kMaxListItems - 1;
// Empty items created to fill gaps in the "x" ids, for the whole file.
constexpr std::int64_t kMaxGapItems = 65536;

// What the file held; rows and sections it did not hold stay unset and keep
// the profile's values.
struct WorkingSet {
    std::optional<ScrollList> predefinedCombos;
    std::optional<ScrollList> predefinedMacros;
    std::optional<ScrollList> predefinedEmus;
    std::array<std::optional<std::array<std::int32_t, 3>>, kKeyRows> keyColor;
    struct Key {
        std::int32_t mode = 0;
        std::int32_t code = 0;
        std::optional<ScrollList> list;  // the file's "ComboKey" list, when it has one
        // Set when the list was not read under this key's mode (it was kept
        // from before): the "KEY" element, whose line a refusal names.
        std::uint32_t keptListElement = 0;
    };
    std::array<std::optional<Key>, kKeySlots> keys;
};

class Reader {
public:
    explicit Reader(XmlDocument& doc) : m_doc(doc) {}

    const ProfileFileError& error() const { return m_error; }
    bool failed() const { return m_error.kind != Kind::None; }

    // A library section: its entries' steps have the role entryRole.
    void readSection(std::u16string_view name, std::optional<ScrollList>& list, ListRole entryRole) {
        if (!failed() && m_doc.findNext(name) && m_doc.enterElement()) {
            ScrollList read;
            readList(read, 0, ListRole::Other, entryRole);
            list = std::move(read);
            m_doc.leaveElement();
        }
    }

    void readColors(WorkingSet& work) {
        if (failed() || !m_doc.findNext(u"BackgroundLightSettings"sv) || !m_doc.enterElement()) {
            return;
        }
        while (!failed() && m_doc.findNext(u"AREA"sv)) {
            const std::int32_t id = integer(kID, kFirstKeyId, kLastKeyId);
            const std::array<std::int32_t, 3> colour{integer(kRed, kColourRange), integer(kGreen, kColourRange),
                                                     integer(kBlue, kColourRange)};
            if (!failed()) {
                work.keyColor[id] = colour;
            }
        }
        m_doc.leaveElement();
    }

    void readKeys(WorkingSet& work) {
        if (failed() || !m_doc.findNext(u"CurrentSettings"sv) || !m_doc.enterElement()) {
            return;
        }
        while (!failed() && m_doc.findNext(u"KEY"sv)) {
            const std::int32_t id = integer(kID, kFirstKeyId, kLastKeyId);
            const std::int32_t level = integer(kLevel, 0, kLayerCount - 1);
            WorkingSet::Key key;
            key.mode = integer(kMode, kKeyModeRange);
            key.code = integer(kHWCode, kKeyCodeRange);
            if (failed()) {
                break;
            }
            auto& entry = work.keys[slot(id, level)];
            const std::uint32_t element = m_doc.currentPos();
            // A key without its list keeps the list it had, as before.
            if (m_doc.enterElement()) {
                if (m_doc.findNext(u"ComboKey"sv) && m_doc.enterElement()) {
                    key.list.emplace();
                    readList(*key.list, 0, roleOfKeyMode(key.mode));
                    m_doc.leaveElement();
                }
                m_doc.leaveElement();
            }
            if (!key.list) {
                key.keptListElement = element;
                if (entry) {
                    key.list = std::move(entry->list);
                }
            }
            entry = std::move(key);
        }
        m_doc.leaveElement();
    }

private:
    std::int32_t integer(const XmlName& name, ValueRange range) { return integer(name, range.low, range.high); }

    // An integer attribute; an absent one reads as 0. A refusal when the
    // value is not a decimal integer or lies outside lo..hi.
    std::int32_t integer(const XmlName& name, std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                         std::int64_t hi = std::numeric_limits<std::int32_t>::max()) {
        if (failed()) {
            return 0;
        }
        const std::u16string_view raw = m_doc.rawAttribute(name);
        // Plain digits, as the program writes them, are read here without a
        // call: this runs for every attribute of every list and item.
        if (!raw.empty() && raw.size() <= 9) {
            std::int64_t plain = 0;
            std::size_t i = 0;
            for (; i < raw.size(); ++i) {
                const unsigned digit = static_cast<unsigned>(raw[i]) - u'0';
                if (digit > 9) {
                    break;
                }
                plain = plain * 10 + digit;
            }
            if (i == raw.size() && plain >= lo && plain <= hi) {
                return static_cast<std::int32_t>(plain);
            }
        }
        return otherInteger(name, raw, lo, hi);
    }

    // Anything else: references, spaces, signs, and values to refuse.
    [[gnu::noinline]] std::int32_t otherInteger(const XmlName& name, std::u16string_view raw, std::int64_t lo,
                                                std::int64_t hi) {
        std::u16string unescaped;
        if (raw.find(u'&') != std::u16string_view::npos) {
            unescaped = m_doc.attribute(name);
            raw = unescaped;
        }
        const std::optional<std::int64_t> value = strictProfileInteger(raw);
        if (!value) {
            refuse(Kind::NotANumber, name.view(), raw);
            return 0;
        }
        if (*value < lo || *value > hi) {
            refuse(Kind::OutOfRange, name.view(), raw, lo, hi);
            return 0;
        }
        return static_cast<std::int32_t>(*value);
    }

    // Reads the next "List" at the current level into list, whose settings
    // have the role role and whose items' lists have childRole.
    void readList(ScrollList& list, int depth, ListRole role, ListRole childRole = ListRole::Other) {
        list.clear();
        if (failed() || !m_doc.findNext(u"List"sv)) {
            return;
        }
        list.SizeOfView = integer(kSizeOfView);
        list.ViewStartAt = integer(kViewStartAt);
        list.CursorPos = integer(kCursorPos);
        list.Cycles = integer(kCycles);
        list.IsAutoInterval = integer(kIsAutoInterval) != 0;
        list.Delay = integer(kDelay);
        list.PlayMode = integer(kPlayMode);
        // Settings of a list without steps play nothing: only a list with
        // children has its settings checked.
        const bool hasItems = m_doc.index()[m_doc.currentPos()].firstChild != 0;
        if (const auto violation = hasItems ? checkListSettings(list, role) : std::nullopt;
            violation && !failed()) {
            const XmlName& name = violation->what == LimitViolation::What::Cycles     ? kCycles
                                  : violation->what == LimitViolation::What::PlayMode ? kPlayMode
                                                                                       : kDelay;
            refuse(Kind::OutOfRange, name.view(), m_doc.rawAttribute(name), violation->range.low,
                   violation->range.high);
            return;
        }
        if (depth >= kMaxListDepth) {
            refuse(Kind::TooDeep, u"List"sv, {});
            return;
        }
        if (failed() || !m_doc.enterElement()) {
            return;
        }
        std::vector<std::u16string> texts;
        std::vector<ScrollList> children;
        while (!failed() && m_doc.findNext(u"x"sv)) {
            // Every item has a list one level down, which the save writes.
            if (depth + 1 >= kMaxListDepth) {
                refuse(Kind::TooDeep, u"List"sv, {});
                break;
            }
            const auto index = static_cast<std::size_t>(integer(kID, 0, kMaxItemIndex));
            if (failed()) {
                break;
            }
            if (index == texts.size()) {
                texts.emplace_back();  // the next item, as the program writes them
                children.emplace_back();
            } else if (index > texts.size()) {
                const auto gap = static_cast<std::int64_t>(index - texts.size());
                if (gap > m_gapBudget) {
                    refuse(Kind::TooManyItems, u"ID"sv, m_doc.rawAttribute(u"ID"sv));
                    break;
                }
                m_gapBudget -= gap;
                texts.resize(index + 1);
                children.resize(index + 1);
            }
            texts[index] = m_doc.attribute(kT1);
            if (const auto violation = checkListStep(list, role, texts[index], index)) {
                refuse(Kind::OutOfRange, kT1.view(), texts[index], violation->range.low, violation->range.high);
                break;
            }
            ScrollList child;
            if (m_doc.enterElement()) {
                readList(child, depth + 1, childRole);
                m_doc.leaveElement();
            }
            children[index] = std::move(child);
        }
        m_doc.leaveElement();
        list.reserve(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            list.appendItem(std::move(texts[i]), std::move(children[i]));
        }
    }

    void refuse(Kind kind, std::u16string_view name, std::u16string_view value, std::int64_t lo = 0,
                std::int64_t hi = 0) {
        if (failed()) {
            return;
        }
        m_error.kind = kind;
        m_error.line = lineAt(m_doc.text(), m_doc.index()[m_doc.currentPos()].start);
        m_error.attribute = TextCodec::utf8FromUtf16(name);
        m_error.value = TextCodec::utf8FromUtf16(value.substr(0, 40));
        m_error.low = lo;
        m_error.high = hi;
    }

    XmlDocument& m_doc;
    std::int64_t m_gapBudget = kMaxGapItems;
    ProfileFileError m_error;
};

template <class Fields>
void handOver(WorkingSet& work, Fields& f) {
    for (auto [from, to] : {std::pair{&work.predefinedCombos, &f.predefinedCombos},
                            std::pair{&work.predefinedMacros, &f.predefinedMacros},
                            std::pair{&work.predefinedEmus, &f.predefinedEmus}}) {
        if (*from) {
            *to = std::move(**from);
        }
    }
    for (int row = 0; row < kKeyRows; ++row) {
        if (work.keyColor[row]) {
            f.keyColor[row] = *work.keyColor[row];
        }
    }
    for (int entry = 0; entry < kKeySlots; ++entry) {
        if (auto& key = work.keys[entry]) {
            f.keyMode[entry] = key->mode;
            f.keyCode[entry] = key->code;
            if (key->list) {
                f.keyList[entry] = std::move(*key->list);
            }
        }
    }
}

// Decodes the file a piece at a time, so that its bytes are never held
// whole. True when that gave the whole file and the decode met no byte that
// breaks its encoding: the common case, in which the checks on the bytes have
// nothing to find. Otherwise (a file that cannot be opened, changed while
// being read, or holds such bytes) the caller reads it again the long way.
bool loadClean(XmlDocument& doc, const std::string& path) {
    FileReadFailure failure;
    std::uint64_t size = 0;
    const int fd = openRegularFile(path, kMaxProfileBytes, size, failure);
    if (fd < 0) {
        return false;
    }
    std::FILE* file = size > 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    const bool loaded =
        doc.loadSized(file, static_cast<std::size_t>(size)) == XmlDocument::SizedLoad::kLoaded;
    std::fclose(file);
    const XmlFileCodec::ByteFaults& faults = doc.byteFaults();
    return loaded && faults.firstZero == std::string_view::npos &&
           faults.firstBadUtf8 == std::string_view::npos;
}

template <class Fields>
bool loadInto(Fields& f, const std::string& path, ProfileFileError* errorOut) {
    ProfileFileError error;
    const auto refused = [&] {
        if (errorOut != nullptr) {
            *errorOut = error;
        }
        return false;
    };
    XmlDocument doc;
    if (!loadClean(doc, path)) {
        // Read whole, so that a refusal can name the file's fault and its line.
        std::string bytes;
        if (!readRegularFile(path, kMaxProfileBytes, bytes, error.file)) {
            error.kind = Kind::File;
            return refused();
        }
        if (!doc.loadBytes(bytes)) {
            error.kind = Kind::File;
            error.file.kind = FileReadFailure::Kind::TooLarge;
            return refused();
        }
        if (!checkProfileEncoding(bytes, doc, error)) {
            return refused();
        }
    }
    if (!doc.isWellFormed()) {
        locateSyntaxError(doc, error);
        return refused();
    }
    if (!doc.findNext(kProfileRootElement) || !doc.enterElement()) {
        error.kind = Kind::NoRoot;
        return refused();
    }
    WorkingSet work;
    Reader reader(doc);
    reader.readSection(u"PredefinedCombo"sv, work.predefinedCombos, ListRole::Other);
    reader.readSection(u"PredefinedMacro"sv, work.predefinedMacros, ListRole::Macro);
    reader.readSection(u"PredefinedEmu"sv, work.predefinedEmus, ListRole::Emulation);
    reader.readColors(work);
    reader.readKeys(work);
    if (reader.failed()) {
        error = reader.error();
        return refused();
    }
    // A key that keeps an earlier list under a new mode must fit that mode.
    for (int entry = 0; entry < kKeySlots; ++entry) {
        const auto& key = work.keys[entry];
        if (!key || key->keptListElement == 0) {
            continue;
        }
        const ScrollList& list = key->list ? *key->list : f.keyList[entry];
        if (const auto violation = checkList(list, roleOfKeyMode(key->mode))) {
            error.kind = Kind::OutOfRange;
            error.line = lineAt(doc.text(), doc.index()[key->keptListElement].start);
            error.attribute = limitAttribute(violation->what);
            error.value = std::to_string(violation->value);
            error.low = violation->range.low;
            error.high = violation->range.high;
            return refused();
        }
    }
    handOver(work, f);
    return true;
}

}  // namespace

bool loadProfileData(ProfileData& data, const std::string& path, ProfileFileError* error) {
    return loadInto(data, path, error);
}

bool loadProfile(KeyboardProfile& profile, const std::string& path, ProfileFileError* error) {
    if (!loadInto(profile, path, error)) {
        return false;
    }
    profile.keyTableKnown = true;
    return true;
}

}  // namespace talvane68
