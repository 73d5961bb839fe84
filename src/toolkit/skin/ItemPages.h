#pragma once

// Pages of a skinned window: items below 100 belong to every page, the
// others to page id / 100 (ids 1xx page 1, 2xx page 2, ...).

namespace talvane68 {

// The page an item belongs to, 0 for items shown on every page.
constexpr int pageOfItem(int id) {
    return id < 100 ? 0 : id / 100;
}

// Whether an item is shown on the page (page 0: a window without pages).
constexpr bool itemOnPage(int id, int page) {
    return page == 0 || pageOfItem(id) == 0 || pageOfItem(id) == page;
}

}  // namespace talvane68
