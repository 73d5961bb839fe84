/*
 * Plays the configuration side of the keyboard over 65-byte reports: write() checks a report, logs
 * it and hands its 64-byte payload to handle(), which dispatches on payload byte 1. Handlers
 * either queue replies in m_replies or gather a key table, light table or firmware image across
 * several reports. read() pops one queued reply, or waits out the timeout when the queue is empty.
 * Key and light writes are bracketed by a begin and an end report and reach KeyboardMemory only on
 * the end report. The fault switches in the folder are reread on every report, so another process
 * can flip them mid-session.
 */
#include "sim/SimChannel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <thread>

namespace talvane68::sim {

namespace {

constexpr std::uint8_t kVersion = 0xF9;
constexpr std::uint8_t kKeyBegin = 0xF1;
constexpr std::uint8_t kKeyRecord = 0xF0;
constexpr std::uint8_t kKeyEnd = 0xF6;
constexpr std::uint8_t kKeyRequest = 0xF2;
constexpr std::uint8_t kLightBegin = 0xE1;
constexpr std::uint8_t kLightChunk = 0xE0;
constexpr std::uint8_t kLightEnd = 0xE6;
constexpr std::uint8_t kLightRequest = 0xE2;
constexpr std::uint8_t kFirmwareLine = 0x3A;

// Macro stream bytes carried per 64-byte block; a 120-byte stream takes (120 + 52) / 53 = 3
// blocks.
constexpr std::size_t kMacroStreamPerBlock = 53;
// Room for light data in one chunk: 64 payload bytes less header bytes 0..2.
constexpr std::size_t kMaxLightChunk = 61;
// The keyboard answers a light request in chunks of its own sizes.
constexpr std::size_t kLightReplyChunks[] = {50, 50, 50, 50, 7};
// A negative timeout would wait for a reply that nobody else can produce.
constexpr int kLongestWaitMs = 100000;
// How often an idle read checks the unplugged switch, so an unplug ends the wait within about 10
// ms rather than at the timeout.
constexpr auto kPollStep = std::chrono::milliseconds(10);

}  // namespace

// m_dir is declared before m_memory, so it copies dir before dir is moved into m_memory. A denied
// channel reports EACCES and has no lock. A non-configuration channel is dead with openError 0, so
// its writes fail with ENODEV. Only the configuration channel creates the folder and builds a lock
// on its lock file.
SimChannel::SimChannel(SimDirectory dir, bool configInterface) : m_dir(dir), m_memory(std::move(dir)) {
    if (m_dir.exists("denied")) {
        m_openError = EACCES;
        m_dead = true;
        return;
    }
    if (!configInterface) {
        m_dead = true;
        return;
    }
    m_dir.create();
    m_lock = std::make_unique<DeviceLock>(DeviceLock::File{m_dir.path(), "lock"});
}

SimChannel::~SimChannel() = default;

LockHolder SimChannel::lockHolder() const {
    // A channel without a lock object, denied or non-configuration, reports an empty holder.
    return m_lock != nullptr ? m_lock->holder() : LockHolder{};
}

bool SimChannel::gone() {
    // Checked on every write, read and poll step, so an unplug made by another process is noticed
    // at the next call; queued replies are discarded so a later read cannot return them.
    if (!m_dead && m_dir.exists("unplugged")) {
        // A handle to a removed device stays dead even if it comes back, and
        // no longer stands in the way of a new opener.
        m_dead = true;
        m_replies.clear();
        if (m_lock != nullptr) {
            m_lock->release();
        }
    }
    return m_dead;
}

bool SimChannel::write(const std::uint8_t* report, std::size_t length) {
    // The payload is bytes 1..64 of the report; byte 0, the report id, must be zero.
    if (report == nullptr || length != kReportSize || report[0] != 0x00) {
        m_lastError = EINVAL;
        return false;
    }
    if (gone() || !holdsLock()) {
        // A dead channel gives its open error (EACCES when denied) or ENODEV; a live channel that
        // did not get the lock gives EBUSY.
        m_lastError = m_dead ? (m_openError != 0 ? m_openError : ENODEV) : EBUSY;
        return false;
    }
    // The switch counts down across processes: holding 3, the first two writes rewrite it to 2 and
    // then 1, and the third fails and removes it. An empty or unparsable file counts as 1 and
    // fails the next write.
    if (const auto countdown = m_dir.readNumber("fail-write", 1)) {
        if (*countdown <= 1) {
            m_dir.remove("fail-write");
            m_lastError = EIO;  // as a device that stops taking reports
            return false;
        }
        m_dir.writeText("fail-write", std::to_string(*countdown - 1) + "\n");
    }
    Payload payload;
    std::copy(report + 1, report + kReportSize, payload.begin());
    // Logged before handling, so a report's line always precedes the replies it causes in
    // reports.log.
    m_dir.logReport('>', payload.data());
    handle(payload);
    // Only accepted reports count toward unplug-after; a rejected or failed write does not.
    countReport();
    return true;
}

int SimChannel::read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
    if (buffer == nullptr || capacity == 0 || gone()) {
        m_lastError = m_dead ? ENODEV : EINVAL;
        return -1;
    }
    if (m_replies.empty()) {
        // Nothing will arrive: the keyboard only answers requests. Wait the
        // timeout out all the same, as a silent device would make us.
        const auto wait = std::chrono::milliseconds(timeoutMs < 0 ? kLongestWaitMs : timeoutMs);
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                kPollStep, deadline - std::chrono::steady_clock::now()));
            if (gone()) {
                m_lastError = ENODEV;
                return -1;
            }
        }
        return 0;
    }
    // Replies leave in the order they were queued.
    const Payload payload = m_replies.front();
    m_replies.pop_front();
    m_dir.logReport('<', payload.data());
    countReport();
    // Report id 0 first, then payload bytes from index 0. stored includes the id byte, so capacity
    // 65 or more returns 65 with the whole payload, and capacity 10 returns 10 with the first 9
    // payload bytes.
    buffer[0] = 0x00;
    const std::size_t stored = std::min(capacity, kReportSize);
    std::copy(payload.begin(), payload.begin() + (stored - 1), buffer + 1);
    return static_cast<int>(stored);
}

void SimChannel::countReport() {
    // Same countdown as fail-write: holding 2, the next counted report rewrites it to 1 and the
    // one after creates unplugged, which gone() sees at its next call. Accepted writes and
    // delivered replies both count.
    if (const auto countdown = m_dir.readNumber("unplug-after", 1)) {
        if (*countdown <= 1) {
            m_dir.remove("unplug-after");
            m_dir.writeText("unplugged", "");
        } else {
            m_dir.writeText("unplug-after", std::to_string(*countdown - 1) + "\n");
        }
    }
}

void SimChannel::reply(const Payload& payload) {
    // An empty file counts as 0. Each block of a key table is one reply, so silent 5 lets only the
    // first five blocks through; replies already queued stay queued.
    if (const auto allowed = m_dir.readNumber("silent", 0)) {
        if (*allowed <= 0) {
            return;
        }
        m_dir.writeText("silent", std::to_string(*allowed - 1) + "\n");
    }
    m_replies.push_back(payload);
}

void SimChannel::handle(const Payload& payload) {
    // While a long macro is being gathered, each report is first tested as its next block.
    if (m_macroBlocksLeft > 0) {
        // The further blocks of a long macro repeat its header.
        if (payload[1] == kKeyRecord && payload[2] == m_macro.layer && payload[3] == m_macro.key) {
            // Whole 64-byte blocks are appended, header included, so the stored record keeps its
            // blocks exactly as they arrived.
            m_macro.blocks.insert(m_macro.blocks.end(), payload.begin(), payload.end());
            if (--m_macroBlocksLeft == 0) {
                m_pendingKeys.push_back(std::move(m_macro));
            }
            return;
        }
        // The interrupting report is then handled normally by the switch below.
        m_macroBlocksLeft = 0;  // broken off: the partial macro is dropped
    }
    switch (payload[1]) {
        case kVersion:
            answerVersion();
            break;
        case kKeyBegin:
            // A key write starts from an empty table; storeKeys later replaces the whole stored
            // table with it, so keys not sent are erased.
            m_keyWriteOpen = true;
            m_pendingKeys.clear();
            break;
        case kKeyRecord:
            keyRecord(payload);
            break;
        case kKeyEnd:
            keyTableEnd();
            break;
        case kKeyRequest:
            sendKeyTable();
            break;
        case kLightBegin:
            m_lightWriteOpen = true;
            // Starting from the stored table means a write that sends fewer than 207 bytes leaves
            // the rest unchanged.
            m_pendingLights = m_memory.lights();
            m_lightFill = 0;
            break;
        case kLightChunk:
            lightChunk(payload);
            break;
        case kLightEnd:
            // An end with no begin is ignored.
            if (m_lightWriteOpen) {
                m_memory.storeLights(m_pendingLights);
                m_lightWriteOpen = false;
            }
            break;
        case kLightRequest:
            sendLightTable();
            break;
        case kFirmwareLine:
            firmwareLine(payload);
            break;
        default:
            break;  // unknown commands are ignored, as the keyboard does
    }
}

void SimChannel::answerVersion() {
    // Byte 1 echoes the command and bytes 2..63 carry at most 62 bytes of version text; a longer
    // text is cut off and the rest stays zero.
    Payload answer{};
    answer[1] = kVersion;
    const std::string text = m_dir.versionText();
    const std::size_t length = std::min<std::size_t>(text.size(), kBlockSize - 2);
    std::copy(text.begin(), text.begin() + length, answer.begin() + 2);
    reply(answer);
}

void SimChannel::keyRecord(const Payload& payload) {
    // Records outside a begin/end pair are ignored, as are those whose layer, key or kind is out
    // of range.
    if (!m_keyWriteOpen) {
        return;
    }
    const int layer = payload[2];
    const int key = payload[3];
    const int kind = payload[4];
    if (layer < 1 || layer > kLayerCount || key < 1 || key > kKeyCount || kind > 4) {
        return;
    }
    KeyRecord record{layer, key, std::vector<std::uint8_t>(payload.begin(), payload.end())};
    if (kind >= 2) {
        // Kinds 2 and up carry a big-endian stream length in payload bytes 9 and 10; a length from
        // 0 to 53 fits this block, so the record is already complete.
        const std::size_t streamLength = payload[9] << 8 | payload[10];
        const std::size_t blocks = (streamLength + kMacroStreamPerBlock - 1) / kMacroStreamPerBlock;
        if (blocks > 1) {
            m_macro = std::move(record);
            // blocks - 1 further reports are expected: 2 for a 120-byte stream.
            m_macroBlocksLeft = blocks - 1;
            return;
        }
    }
    m_pendingKeys.push_back(std::move(record));
}

void SimChannel::keyTableEnd() {
    if (!m_keyWriteOpen) {
        return;
    }
    // The gathered table goes to storage in one call, which drops invalid records and empty normal
    // ones.
    m_memory.storeKeys(m_pendingKeys);
    m_pendingKeys.clear();
    m_keyWriteOpen = false;
}

void SimChannel::sendKeyTable() {
    // keys() holds at most one record per slot, so the map only indexes them by slot for the
    // gap-filling loop below.
    std::map<int, KeyRecord> bySlot;
    for (auto& record : m_memory.keys()) {
        bySlot[record.slot()] = std::move(record);
    }
    // Every slot is answered, unset ones as normal records without codes.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto found = bySlot.find(slot);
        const KeyRecord record = found != bySlot.end()
                                     ? found->second
                                     : emptyKeyRecord(slot / kKeyCount + 1, slot % kKeyCount + 1);
        // Each stored 64-byte block goes out as one reply with byte 0 forced to 0; records are
        // expected to hold whole multiples of 64 bytes.
        for (std::size_t offset = 0; offset < record.blocks.size(); offset += kBlockSize) {
            Payload block;
            std::copy_n(record.blocks.begin() + offset, kBlockSize, block.begin());
            block[0] = 0x00;
            reply(block);
        }
    }
    // At least 138 record replies are followed by one end reply whose 64 bytes are all 0xF6.
    Payload end;
    end.fill(kKeyEnd);
    reply(end);
}

void SimChannel::lightChunk(const Payload& payload) {
    if (!m_lightWriteOpen) {
        return;
    }
    // Clipped to the chunk's own room and to the table: nothing lands beyond.
    std::size_t count = std::min<std::size_t>(payload[2], kMaxLightChunk);
    count = std::min(count, m_pendingLights.size() - m_lightFill);
    std::copy_n(payload.begin() + 3, count, m_pendingLights.begin() + m_lightFill);
    m_lightFill += count;
}

void SimChannel::sendLightTable() {
    const LightTable table = m_memory.lights();
    std::size_t offset = 0;
    // The chunk sizes sum to 4 × 50 + 7 = 207, the whole table, copied in order from offset 0.
    for (const std::size_t size : kLightReplyChunks) {
        Payload chunk{};
        chunk[1] = kLightChunk;
        chunk[2] = static_cast<std::uint8_t>(size);
        std::copy_n(table.begin() + offset, size, chunk.begin() + 3);
        offset += size;
        reply(chunk);
    }
    Payload end;
    end.fill(kLightEnd);
    reply(end);
}

void SimChannel::firmwareLine(const Payload& payload) {
    // Payload bytes 2.. hold one record: count, address (2), type, data, checksum.
    constexpr std::size_t kRoom = kBlockSize - 2;
    // An Intel HEX record is 5 bytes plus the data count in byte 2, so 16 data bytes make 21. All
    // its bytes, checksum included, must sum to 0 mod 256.
    const std::size_t wanted = 5 + std::size_t{payload[2]};
    // A record longer than the 62 bytes of room is cut to fit and marks the image invalid.
    const std::size_t length = std::min(wanted, kRoom);
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += payload[2 + i];
    }
    // The first line after an end-of-file record starts a fresh incoming file, emptying anything
    // left from an unfinished download.
    if (!m_firmwareOpen) {
        m_dir.writeText("firmware-incoming.hex", "");
        m_firmwareOpen = true;
        m_firmwareValid = true;
    }
    if (wanted > kRoom || (sum & 0xFF) != 0) {
        // Once one line fails, the image stays invalid until the next download starts.
        m_firmwareValid = false;
    }
    m_dir.appendText("firmware-incoming.hex", ":" + toHex(payload.data() + 2, length) + "\r\n");
    // Byte 5 is the record type, after the count at byte 2 and the address at bytes 3 and 4.
    if (payload[5] == 0x01) {
        // End-of-file record: a clean image becomes the firmware, a damaged one is set aside.
        m_dir.rename("firmware-incoming.hex", m_firmwareValid ? "firmware.hex" : "firmware-rejected.hex");
        m_firmwareOpen = false;
    }
}

}  // namespace talvane68::sim
