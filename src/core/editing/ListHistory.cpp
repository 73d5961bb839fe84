/*
 * Keeps undo and redo stacks of snapshots of the six working lists, each taken before a change by
 * freezing every list into a shell of texts and settings plus shared pointers to its children.
 * Freezing compares each child with the same list of the newest snapshot and shares it when
 * identical, so an unchanged entry costs one pointer. Undo and redo both go through step, which
 * freezes the current lists onto the other stack before thawing the top snapshot back into them. A
 * remembered merge key lets a run of changes to one setting keep only its first snapshot.
 */
#include "editing/ListHistory.h"

#include <array>

namespace talvane68 {

namespace {

// A list with its children held by shared pointers, so snapshots can share
// the children that are the same.
struct FrozenList {
    ScrollList shell;  // texts, settings and view; no children
    std::vector<std::shared_ptr<const ScrollList>> children;
};

// The child of near at index, or at a neighbouring index after one insert or
// remove, when it is identical to child.
std::shared_ptr<const ScrollList> reuse(const FrozenList* near, std::size_t index, const ScrollList& child) {
    if (near) {
        // At index 0, index - 1 wraps to the largest size_t and fails the bound check, so only 0
        // and 1 are tried.
        for (std::size_t candidate : {index, index - 1, index + 1}) {
            if (candidate < near->children.size() && identicalLists(*near->children[candidate], child)) {
                return near->children[candidate];
            }
        }
    }
    // No identical neighbour: the child gets a copy of its own.
    return std::make_shared<const ScrollList>(child);
}

FrozenList freezeList(const ScrollList& list, const FrozenList* near) {
    FrozenList frozen;
    frozen.shell = ScrollList(list.SizeOfView);
    for (const auto& text : list.items()) {
        frozen.shell.appendItem(text, ScrollList());
    }
    frozen.shell.Cycles = list.Cycles;
    frozen.shell.IsAutoInterval = list.IsAutoInterval;
    frozen.shell.Delay = list.Delay;
    frozen.shell.PlayMode = list.PlayMode;
    // View and cursor are set after the appends, so they hold the list's own values whatever
    // appending did to them.
    frozen.shell.ViewStartAt = list.ViewStartAt;
    frozen.shell.CursorPos = list.CursorPos;
    frozen.children.reserve(list.children().size());
    for (std::size_t i = 0; i < list.children().size(); ++i) {
        frozen.children.push_back(reuse(near, i, list.children()[i]));
    }
    return frozen;
}

ScrollList thaw(const FrozenList& frozen) {
    const ScrollList& shell = frozen.shell;
    ScrollList list(shell.SizeOfView);
    // The shell holds one text per child, as freezeList built it, so items()[i] exists for every
    // i.
    for (std::size_t i = 0; i < frozen.children.size(); ++i) {
        list.appendItem(shell.items()[i], *frozen.children[i]);
    }
    list.Cycles = shell.Cycles;
    list.IsAutoInterval = shell.IsAutoInterval;
    list.Delay = shell.Delay;
    list.PlayMode = shell.PlayMode;
    list.ViewStartAt = shell.ViewStartAt;
    list.CursorPos = shell.CursorPos;
    return list;
}

constexpr std::size_t kListCount = std::tuple_size_v<HistoryLists>;

}  // namespace

struct ListHistory::Snapshot {
    std::array<FrozenList, kListCount> lists;
};

bool identicalLists(const ScrollList& a, const ScrollList& b) {
    if (a.SizeOfView != b.SizeOfView || a.ViewStartAt != b.ViewStartAt || a.CursorPos != b.CursorPos ||
        !a.equals(b) || a.children().size() != b.children().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.children().size(); ++i) {
        if (!identicalLists(a.children()[i], b.children()[i])) {
            return false;
        }
    }
    return true;
}

ListHistory::ListHistory() = default;
ListHistory::~ListHistory() = default;

std::unique_ptr<ListHistory::Snapshot> ListHistory::freeze(const HistoryLists& lists,
                                                           const Snapshot* near) const {
    auto snapshot = std::make_unique<Snapshot>();
    for (std::size_t i = 0; i < kListCount; ++i) {
        snapshot->lists[i] = freezeList(*lists[i], near ? &near->lists[i] : nullptr);
    }
    return snapshot;
}

const ListHistory::Snapshot* ListHistory::newest() const {
    if (!m_undo.empty()) {
        // Snapshots share children with the newest one on either stack; record calls this before
        // it clears the redo stack.
        return m_undo.back().get();
    }
    return m_redo.empty() ? nullptr : m_redo.back().get();
}

void ListHistory::record(const HistoryLists& before, const std::string& mergeKey) {
    // Same key as the last change: the snapshot from the start of that run already holds the state
    // to go back to.
    if (!mergeKey.empty() && mergeKey == m_mergeKey && !m_undo.empty()) {
        return;
    }
    m_mergeKey = mergeKey;
    m_undo.push_back(freeze(before, newest()));
    // Past kDepth the oldest snapshot, at the front, is dropped.
    if (m_undo.size() > kDepth) {
        m_undo.erase(m_undo.begin());
    }
    m_redo.clear();
}

bool ListHistory::step(std::vector<std::unique_ptr<Snapshot>>& from,
                       std::vector<std::unique_ptr<Snapshot>>& to, const HistoryLists& lists) {
    if (from.empty()) {
        return false;
    }
    // The current state goes onto the other stack first, sharing children with the snapshot about
    // to be restored.
    to.push_back(freeze(lists, from.back().get()));
    for (std::size_t i = 0; i < kListCount; ++i) {
        *lists[i] = thaw(from.back()->lists[i]);
    }
    from.pop_back();
    // After an undo or redo the next change never merges into the run before it.
    m_mergeKey.clear();
    return true;
}

bool ListHistory::undo(const HistoryLists& lists) {
    return step(m_undo, m_redo, lists);
}

bool ListHistory::redo(const HistoryLists& lists) {
    return step(m_redo, m_undo, lists);
}

void ListHistory::dropLast() {
    if (!m_undo.empty()) {
        m_undo.pop_back();
    }
    m_mergeKey.clear();
}

void ListHistory::clear() {
    m_undo.clear();
    m_redo.clear();
    m_mergeKey.clear();
}

}  // namespace talvane68
