/*
 * Keeps the keyboard model's key definitions, one owned pointer per slot, and converts them to and
 * from KeyConfigBlock int arrays. Callers name a slot by layer 0..1 and key 1..69. The definition
 * and its slot index use the wire layer, which is layer + 1. Parsing goes through
 * CKeyDefine::fromBlock and writing through each definition's toBlock.
 */
#include "hwi/CVrel.h"

namespace talvane68 {
namespace {

bool validSlot(int layer, int key) {
    return layer >= 0 && layer < kLayerCount && key >= 1 && key <= kKeyCount;
}

}  // namespace

CVrel::CVrel(CVrelUtil* transport) : m_transport(transport) {}

CVrel::~CVrel() = default;

void CVrel::storeDefinition(int layer, int key, const int* block) {
    if (block == nullptr || !validSlot(layer, key)) {
        return;
    }
    // A null result from fromBlock leaves the old definition in place. For example, layer 1, key 5
    // is stored with wire layer 2 in slot (2 - 1) * 69 + 4 = 73.
    std::unique_ptr<CKeyDefine> def = CKeyDefine::fromBlock(key, layer + 1, block);
    if (def) {
        m_keys[slotIndex(layer + 1, key)] = std::move(def);
    }
}

bool CVrel::fetchDefinition(int layer, int key, int* block, int length) const {
    if (block == nullptr) {
        return false;
    }
    // A slot out of range counts as success and leaves block untouched.
    if (!validSlot(layer, key)) {
        return true;
    }
    const CKeyDefine* def = m_keys[slotIndex(layer + 1, key)].get();
    constexpr int kEmptyLength = 2;
    // The size check comes before any write, so a short buffer is never partly filled.
    if (length < (def == nullptr ? kEmptyLength : def->blockLength())) {
        return false;
    }
    if (def == nullptr) {
        block[0] = 0;
        block[1] = 0;
        return true;
    }
    def->toBlock(block);
    return true;
}

void CVrel::clear() {
    for (auto& def : m_keys) {
        def.reset();
    }
}

const CKeyDefine* CVrel::definition(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_keys[slot].get() : nullptr;
}

void CVrel::setDefinition(int slot, std::unique_ptr<CKeyDefine> definition) {
    if (slot >= 0 && slot < kSlotCount) {
        m_keys[slot] = std::move(definition);
    }
}

}  // namespace talvane68
