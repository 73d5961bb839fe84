/*
 * Moves key definitions between the CVrel model and the keyboard through one ReportStream. write
 * walks layers 1..kLayerCount and the keys within each, sending each defined slot's encoded blocks
 * or an empty record. read sends a request and passes each key record to readRecord, which gathers
 * a macro's further blocks, decodes them and replaces the slot in the model. Both post the slot
 * index as progress.
 */
#include "hwi/KeyTableTransfer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "hwi/CMacroKeyDefine.h"
#include "hwi/CVrel.h"
#include "hwi/CVrelUtil.h"
#include "hwi/Protocol.h"
#include "hwi/Talvane68HWI.h"

namespace talvane68 {

KeyTableTransfer::KeyTableTransfer(CVrel& model, const TransferControl& control)
    : m_model(model), m_stream(model.transport(), control) {}

bool KeyTableTransfer::write(WindowHandle window) {
    std::uint8_t payload[kPayloadSize] = {};
    payload[1] = kCmdKeyBegin;
    if (!m_stream.send(payload)) {
        return false;
    }
    std::vector<std::uint8_t> records;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        for (int key = 1; key <= kKeyCount; ++key) {
            const int slot = slotIndex(layer, key);
            const CKeyDefine* def = m_model.definition(slot);
            if (def != nullptr) {
                int total = 0;
                // Encode is called first without a buffer to learn the total, then again into a
                // buffer of that size.
                def->Encode(nullptr, kBlockSize, &total);
                try {
                    records.assign(static_cast<std::size_t>(total), 0);
                } catch (const std::bad_alloc&) {
                    return false;
                }
                def->Encode(records.data(), kBlockSize, &total);
                // Only whole blocks go out; a total of 0 sends no report for the slot.
                for (int offset = 0; offset + kBlockSize <= total; offset += kBlockSize) {
                    if (!m_stream.send(records.data() + offset)) {
                        return false;
                    }
                }
            } else {
                std::uint8_t empty[kPayloadSize] = {};
                // Bytes 2 and 3 name the slot; the kind and every later byte stay zero.
                empty[1] = kCmdKeyRecord;
                empty[2] = static_cast<std::uint8_t>(layer);
                empty[3] = static_cast<std::uint8_t>(key);
                if (!m_stream.send(empty)) {
                    return false;
                }
            }
            postMessage(window, WM_DEVICE_PROGRESS, static_cast<WParam>(slot), 0);
        }
    }
    // Every byte after byte 0 carries the end command.
    std::memset(payload + 1, kCmdKeyEnd, kPayloadSize - 1);
    return m_stream.send(payload);
}

bool KeyTableTransfer::read(WindowHandle window) {
    std::uint8_t payload[kPayloadSize] = {};
    payload[1] = kCmdKeyRequest;
    if (!m_stream.send(payload)) {
        return false;
    }
    // A whole table is at most one record per slot; a keyboard that keeps
    // sending records (or anything else) without the end marker must not keep
    // the read running for ever.
    int records = 0;
    int others = 0;
    for (;;) {
        if (!m_stream.receive(payload)) {
            return false;
        }
        // The end marker is looked for in byte 0, key records in byte 1.
        if (payload[0] == kCmdKeyEnd) {
            return true;
        }
        if (payload[1] == kCmdKeyRecord) {
            // Each counter is bounded by kSlotCount, so the loop ends even if the end marker never
            // comes.
            if (++records > kSlotCount || !readRecord(payload, window)) {
                return false;
            }
        } else if (++others > kSlotCount) {
            return false;
        }
    }
}

// Takes one key record whose first report is first, reading the further
// blocks of a long macro. False only when such a read fails.
bool KeyTableTransfer::readRecord(const std::uint8_t* first, WindowHandle window) {
    const int layer = first[2];
    const int key = first[3];
    const int kind = first[4];
    // Returning true lets read go on without touching the model.
    if (layer < 1 || layer > kLayerCount || key < 1 || key > kKeyCount || kind > CKeyDefine::kMacroLast) {
        return true;
    }
    std::unique_ptr<CKeyDefine> def = CKeyDefine::create(key, layer, kind);
    int blocks = 1;
    if (kind >= CKeyDefine::kMacroFirst) {
        // The macro length is big-endian in bytes 9 and 10, rounded up to whole blocks and at
        // least 1: a length of kStreamPerBlock + 1 needs 2 blocks.
        const int length = first[9] * 256 + first[10];
        blocks =
            std::max(1, (length + CMacroKeyDefine::kStreamPerBlock - 1) / CMacroKeyDefine::kStreamPerBlock);
    }
    // The blocks lie back to back in joined, the first copied from the report that began the
    // record, and Decode gets them all at once.
    std::vector<std::uint8_t> joined(static_cast<std::size_t>(blocks) * kBlockSize);
    std::memcpy(joined.data(), first, kBlockSize);
    for (int b = 1; b < blocks; ++b) {
        if (!m_stream.receive(joined.data() + b * kBlockSize)) {
            return false;
        }
    }
    def->Decode(joined.data(), kBlockSize, static_cast<int>(joined.size()));
    const int slot = slotIndex(layer, key);
    m_model.setDefinition(slot, std::move(def));
    postMessage(window, WM_DEVICE_PROGRESS, static_cast<WParam>(slot), 0);
    return true;
}

}  // namespace talvane68
