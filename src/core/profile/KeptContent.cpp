#include "profile/KeptContent.h"

#include <algorithm>

#include "profile/ProfileData.h"

namespace talvane68 {
namespace {

bool sameContent(const ScrollList& a, const ScrollList& b) {
    return a.Cycles == b.Cycles && a.IsAutoInterval == b.IsAutoInterval && a.Delay == b.Delay &&
           a.PlayMode == b.PlayMode && a.items() == b.items() &&
           std::equal(a.children().begin(), a.children().end(), b.children().begin(), b.children().end(),
                      [](const ScrollList& x, const ScrollList& y) { return sameContent(x, y); });
}

template <std::size_t N>
bool sameContent(const std::array<ScrollList, N>& a, const std::array<ScrollList, N>& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const ScrollList& x, const ScrollList& y) { return sameContent(x, y); });
}

}  // namespace

KeptContent::KeptContent() : m_kept(std::make_unique<ProfileData>()) {}

KeptContent::~KeptContent() = default;

void KeptContent::keep(const KeyboardProfile& profile, Part part) {
    ProfileData& kept = *m_kept;
    if (part == Part::KeyAssignments || part == Part::Everything) {
        kept.keyMode = profile.keyMode;
        kept.keyCode = profile.keyCode;
        kept.keyList = profile.keyList;
    }
    if (part == Part::Colours || part == Part::Everything) {
        kept.keyColor = profile.keyColor;
    }
    if (part == Part::Everything) {
        kept.predefinedMacros = profile.predefinedMacros;
        kept.predefinedCombos = profile.predefinedCombos;
        kept.predefinedEmus = profile.predefinedEmus;
    }
}

bool KeptContent::differsFrom(const KeyboardProfile& profile) const {
    const ProfileData& kept = *m_kept;
    return kept.keyMode != profile.keyMode || kept.keyCode != profile.keyCode ||
           kept.keyColor != profile.keyColor || !sameContent(kept.keyList, profile.keyList) ||
           !sameContent(kept.predefinedMacros, profile.predefinedMacros) ||
           !sameContent(kept.predefinedCombos, profile.predefinedCombos) ||
           !sameContent(kept.predefinedEmus, profile.predefinedEmus);
}

}  // namespace talvane68
