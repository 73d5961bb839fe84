#pragma once

// Undo and redo over the key assignment window's working lists (the three
// libraries and the steps of their selected entries): a stack of snapshots
// of all of them, taken before each change. Entries
// whose steps did not change are shared between snapshots, so a history of
// large libraries costs little more than the steps that changed.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "keys/ScrollList.h"

namespace talvane68 {

// The lists a history covers; the same lists in the same order on every call.
using HistoryLists = std::array<ScrollList*, 6>;

class ListHistory {
public:
    // Most snapshots kept on each stack; the oldest go first.
    static constexpr std::size_t kDepth = 100;

    ListHistory();
    ~ListHistory();
    ListHistory(const ListHistory&) = delete;
    ListHistory& operator=(const ListHistory&) = delete;

    // Takes the state before a change and forgets what could be redone. A
    // change with the same non-empty mergeKey as the one before it (typing
    // into one edit box) joins that change instead of taking a snapshot.
    void record(const HistoryLists& before, const std::string& mergeKey = {});
    // Ends merging: the next change is a step of its own.
    void breakMerge() { m_mergeKey.clear(); }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Puts the lists back as they were before the last change; false, and
    // lists untouched, when there is none.
    bool undo(const HistoryLists& lists);
    bool redo(const HistoryLists& lists);
    void clear();
    // Forgets the last change taken, for one that turned out to change nothing.
    void dropLast();

    struct Snapshot;

private:
    bool step(std::vector<std::unique_ptr<Snapshot>>& from, std::vector<std::unique_ptr<Snapshot>>& to,
              const HistoryLists& lists);
    std::unique_ptr<Snapshot> freeze(const HistoryLists& lists, const Snapshot* near) const;
    const Snapshot* newest() const;

    std::vector<std::unique_ptr<Snapshot>> m_undo;
    std::vector<std::unique_ptr<Snapshot>> m_redo;
    std::string m_mergeKey;
};

// Same texts, settings, view and children, all the way down.
bool identicalLists(const ScrollList& a, const ScrollList& b);

}  // namespace talvane68
