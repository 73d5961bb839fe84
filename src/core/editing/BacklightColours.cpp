/*
 * Holds one colour table, a per-row selection array and two stacks of whole-table snapshots. Every
 * colour change runs remember(), then the change, then commit(). remember pushes the old table;
 * commit pops that snapshot again when the table is unchanged, and otherwise clears redo. undo and
 * redo move whole tables between the two stacks.
 */
#include "editing/BacklightColours.h"

namespace talvane68 {
namespace {

bool isKeyId(int keyId) {
    return keyId >= kFirstKeyId && keyId <= kLastKeyId;
}

std::array<std::int32_t, 3> row(Rgb c) {
    return {c.red, c.green, c.blue};
}

}  // namespace

BacklightColours::BacklightColours(const ColourTable& start) : m_colours(start) {}

Rgb BacklightColours::colour(int keyId) const {
    // Any row of the table can be read here, including rows outside kFirstKeyId..kLastKeyId; an
    // index outside the table gives black.
    if (keyId < 0 || keyId >= kKeyRows) {
        return {};
    }
    const auto& c = m_colours[keyId];
    return {c[0], c[1], c[2]};
}

bool BacklightColours::isSelected(int keyId) const {
    return isKeyId(keyId) && m_selected[keyId];
}

bool BacklightColours::toggle(int keyId) {
    if (!isKeyId(keyId)) {
        return false;
    }
    m_selected[keyId] = !m_selected[keyId];
    return m_selected[keyId];
}

void BacklightColours::select(int keyId) {
    if (isKeyId(keyId)) {
        m_selected[keyId] = true;
    }
}

void BacklightColours::clearSelection() {
    m_selected.fill(false);
}

bool BacklightColours::hasSelection() const {
    for (bool s : m_selected) {
        if (s) {
            return true;
        }
    }
    return false;
}

void BacklightColours::setAll(Rgb colour) {
    remember();
    m_colours.fill(row(colour));
    commit();
}

void BacklightColours::colourSelection(Rgb colour) {
    remember();
    for (int k = 0; k < kKeyRows; ++k) {
        if (m_selected[k]) {
            m_colours[k] = row(colour);
        }
    }
    commit();
    clearSelection();
}

bool BacklightColours::setKey(int keyId, Rgb colour) {
    if (!isKeyId(keyId)) {
        return false;
    }
    // The key leaves the selection even when its colour turns out unchanged and false is returned.
    m_selected[keyId] = false;
    if (this->colour(keyId) == colour) {
        return false;
    }
    remember();
    m_colours[keyId] = row(colour);
    commit();
    return true;
}

void BacklightColours::replaceAll(const ColourTable& colours) {
    remember();
    m_colours = colours;
    commit();
}

bool BacklightColours::undo() {
    if (m_undo.empty()) {
        return false;
    }
    m_redo.push_back(m_colours);
    m_colours = m_undo.back();
    m_undo.pop_back();
    return true;
}

bool BacklightColours::redo() {
    if (m_redo.empty()) {
        return false;
    }
    m_undo.push_back(m_colours);
    m_colours = m_redo.back();
    m_redo.pop_back();
    return true;
}

void BacklightColours::remember() {
    m_undo.push_back(m_colours);
}

void BacklightColours::commit() {
    // Must follow remember(), which keeps m_undo from being empty here. Example: colourSelection
    // with nothing selected pushes a snapshot equal to the table, so the snapshot is popped and
    // redo survives.
    if (m_undo.back() == m_colours) {
        m_undo.pop_back();  // nothing changed: no step to undo
        return;
    }
    // A real change makes the old redo steps unreachable, so they are dropped.
    m_redo.clear();
}

}  // namespace talvane68
