/*
 * Drives the key-table transfer of CVrelHWI against the scripted keyboard of KeyboardFixture,
 * whose log records each report sent and queues the replies to be read. A write sends a begin
 * report and one record per slot for wire layer 1..2 and key 1..69, where a macro may take several
 * reports. It ends with a report of 0xF6 bytes and posts WM_DEVICE_PROGRESS with the slot index
 * per slot. A read sends one request and takes replies until one starting with 0xF6, storing each
 * valid record in its slot. Timeouts taken in slices, cancellation through the window and limits
 * on endless replies are covered too.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/device/hwi/KeyboardFixture.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

using KeyTableTransfer = KeyboardFixture;

Payload emptyKey(int layer, int key) {
    // An empty slot goes out as the record header with only layer and key. Wire layers are 1 and
    // 2, one above the layer given to setKeyConfiguration.
    return payload({0x00, 0xF0, static_cast<std::uint8_t>(layer), static_cast<std::uint8_t>(key)});
}

Payload endReport() {
    // The end report: report id 0, then every byte 0xF6.
    Payload p(64, 0xF6);
    p[0] = 0x00;
    return p;
}

std::vector<WParam> allSlots() {
    // One progress message per slot, slots 0..137 in order.
    std::vector<WParam> slots(138);
    std::iota(slots.begin(), slots.end(), 0);
    return slots;
}

// A macro header on layer 1, key 2, without delays, announcing length L.
Payload macroHeader(int length) {
    // Byte 4 is 0x02. Bytes 5..8 are zero, so cycles, delay flag and interval are 0, and the last
    // two bytes are the stream length, high byte first.
    return payload({0x00, 0xF0, 0x01, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00,
                    static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
}

}  // namespace

TEST_F(KeyTableTransfer, EmptyTableIsBeginEmptyRecordsEnd) {
    ASSERT_TRUE(hwi.prepare());
    EXPECT_TRUE(hwi.writeKeyConfigurationToDev(window.handle()));
    const auto& sent = log().sent;
    // The begin report, 138 slot records and the end report.
    ASSERT_EQ(sent.size(), 140u);
    EXPECT_FALSE(log().badReportId);
    EXPECT_EQ(sent[0], payload({0x00, 0xF1}));
    EXPECT_EQ(sent[1], emptyKey(1, 1));
    EXPECT_EQ(sent[69], emptyKey(1, 69));
    EXPECT_EQ(sent[70], emptyKey(2, 1));
    EXPECT_EQ(sent[138], emptyKey(2, 69));
    EXPECT_EQ(sent[139], endReport());
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), allSlots());
    for (const auto& [m, w, l] : window.messages) {
        // Every progress message carries 0 in lParam.
        EXPECT_EQ(l, 0);
    }
}

TEST_F(KeyTableTransfer, LongMacroSendsAllItsBlocksBeforeItsProgress) {
    // 15 events with delays on the Fn layer, key 1: 57 stream bytes, two blocks.
    std::vector<int> block = {2, 0, 1, 1, 0, 15};
    // {kind 2, play mode 0, cycles 1, delay flag 1, interval 0, count 15}, then each code followed
    // by a delay of 20 except the last: 14 * 4 + 1 = 57 stream bytes, more than the 53 one report
    // holds.
    for (int i = 0; i < 15; ++i) {
        block.push_back(0x04 + i);
        if (i < 14) {
            block.push_back(20);
        }
    }
    hwi.prepare();
    // Layer 1, key 1 is slot 69, sent after the begin report and slots 0..68, so its two reports
    // land at sent[70] and sent[71].
    hwi.setKeyConfiguration(1, 1, block.data(), static_cast<int>(block.size()));
    EXPECT_TRUE(hwi.writeKeyConfigurationToDev(window.handle()));
    const auto& sent = log().sent;
    // One report more than the empty table, for the macro's second block.
    ASSERT_EQ(sent.size(), 141u);
    EXPECT_EQ(sent[69], emptyKey(1, 69));
    const Payload header = {0x00, 0xF0, 0x02, 0x01, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 57};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), sent[70].begin()));
    EXPECT_TRUE(std::equal(header.begin(), header.end(), sent[71].begin()));
    EXPECT_EQ(sent[72], emptyKey(2, 2));
    EXPECT_EQ(sent[140], endReport());
    // The second block adds no progress message.
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), allSlots());
}

TEST_F(KeyTableTransfer, FailedWriteEndsTheTransferWithoutEndReport) {
    // With failWriteAt = 2 the log ends at two reports and only slot 0 posts progress. The
    // transfer returns false, with no later slot and no end report.
    log().failWriteAt = 2;
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(window.handle()));
    EXPECT_EQ(log().sent.size(), 2u);
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), std::vector<WParam>{0});
}

TEST_F(KeyTableTransfer, ReadReplacesReportedSlotsAndIgnoresForeignReports) {
    const int kept[] = {0, 1, 0x29};
    // Slot 0 is filled first to show that a read replaces only the slots it receives.
    hwi.setKeyConfiguration(0, 1, const_cast<int*>(kept), 3);
    reply(payload({0x00, 0xF0, 0x01, 0x05, 0x00, 0x02, 0x04, 0x05}));
    // Byte 1 is 0x12 instead of 0xF0, so this report is no record and is skipped.
    reply(payload({0x00, 0x12, 0x01, 0x06, 0x00, 0x01, 0x09}));
    reply(payload({0xF6}));
    EXPECT_TRUE(hwi.readKeyDefinationFromDev(window.handle()));
    // The read sends nothing but the request {0x00, 0xF2}.
    EXPECT_EQ(log().sent, std::vector<Payload>{payload({0x00, 0xF2})});
    // Wire layer 1, key 5 is slot 4, the only progress posted.
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), std::vector<WParam>{4});

    std::vector<int> out(8, -7);
    hwi.getKeyConfiguration(0, 5, out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out, (std::vector<int>{0, 2, 4, 5, -7, -7, -7, -7}));
    hwi.getKeyConfiguration(0, 6, out.data(), static_cast<int>(out.size()));
    // Key 6 came only in the skipped report, so its slot stays empty.
    EXPECT_EQ(out[1], 0);
    hwi.getKeyConfiguration(0, 1, out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out[2], 0x29);
}

TEST_F(KeyTableTransfer, LongMacroRecordSpansItsBlocks) {
    struct Case {
        int length;
        int reports;
    };
    // Without delays each code is one stream byte and a report carries 53: 53 bytes need 1 report,
    // 106 need 2, and 107 need 3.
    for (const Case c : {Case{53, 1}, Case{106, 2}, Case{107, 3}}) {
        SCOPED_TRACE(c.length);
        log().replies.clear();
        window.messages.clear();
        for (int r = 0; r < c.reports; ++r) {
            Payload block = macroHeader(c.length);
            for (int i = 11; i < 64; ++i) {
                // Every stream byte of report r is r + 1, so the last code tells how many reports
                // were joined.
                block[i] = static_cast<std::uint8_t>(r + 1);
            }
            // A continuation is taken as it comes, even if it looks like an end.
            if (r > 0) {
                block[0] = 0xF6;
            }
            reply(block);
        }
        reply(payload({0xF6}));
        EXPECT_TRUE(hwi.readKeyDefinationFromDev(window.handle()));
        // The read took every queued reply, the 0xF6 end included.
        EXPECT_TRUE(log().replies.empty());
        // Wire layer 1, key 2 is slot 1, reported once however many reports the record took.
        EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), std::vector<WParam>{1});
        std::vector<int> out(6 + c.length, -7);
        hwi.getKeyConfiguration(0, 2, out.data(), static_cast<int>(out.size()));
        // Without delays the code count equals the stream length.
        EXPECT_EQ(out[5], c.length);
        EXPECT_EQ(out[6 + c.length - 1], c.reports);
    }
}

TEST_F(KeyTableTransfer, RecordsForImpossibleSlotsOrKindsAreIgnored) {
    // Each record names a layer outside 1..2, a key outside 1..69 or an unknown byte 4, so none is
    // stored and none posts progress.
    const Payload hostile[] = {
        payload({0x00, 0xF0, 0x00, 0x01, 0x00, 0x01, 0x04}),  // layer 0
        payload({0x00, 0xF0, 0x03, 0x01, 0x00, 0x01, 0x04}),  // layer 3
        payload({0x00, 0xF0, 0x01, 0x00, 0x00, 0x01, 0x04}),  // key 0
        payload({0x00, 0xF0, 0x02, 0x46, 0x00, 0x01, 0x04}),  // key 70
        payload({0x00, 0xF0, 0x01, 0x01, 0x05, 0x01, 0x04}),  // kind 5
        payload({0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
    };
    for (const Payload& p : hostile) {
        reply(p);
    }
    reply(payload({0xF6}));
    EXPECT_TRUE(hwi.readKeyDefinationFromDev(window.handle()));
    EXPECT_TRUE(window.messages.empty());
    std::vector<int> out(2, -7);
    hwi.getKeyConfiguration(0, 1, out.data(), static_cast<int>(out.size()));
    // Layer 0, key 1 still fetches as empty.
    EXPECT_EQ(out, (std::vector<int>{0, 0}));
}

TEST_F(KeyTableTransfer, ReadGivesUpAfterTheTimeout) {
    // This record fills slot 4, then nothing more arrives.
    reply(payload({0x00, 0xF0, 0x01, 0x05, 0x00, 0x01, 0x04}));
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(window.handle()));
    // The wait is taken in short slices (so a cancel gets through) that add
    // up to the whole timeout after the one record that arrived.
    ASSERT_GE(log().readTimeouts.size(), 2u);
    // The first slice returned the record; the slices after it are the silence.
    const int waited = std::accumulate(log().readTimeouts.begin() + 1, log().readTimeouts.end(), 0);
    EXPECT_EQ(waited, kDefaultReadTimeoutMs);
    // The record that arrived before the silence stays.
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), std::vector<WParam>{4});

    // A macro whose continuation never comes.
    log().readTimeouts.clear();
    hwi.setReadTimeout(250);
    reply(macroHeader(60));
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(nullptr));
    // With a 250 ms timeout the silence after the header is sliced into 100, 100 and 50, after the
    // first 100 in which the header came.
    EXPECT_EQ(log().readTimeouts, (std::vector<int>{100, 100, 100, 50}));
}

TEST_F(KeyTableTransfer, CancelStopsBetweenTwoReports) {
    // The window cancels when slot 3 is reported done.
    struct CancellingWindow : MessageSink {
        CVrelHWI* hwi = nullptr;
        void deliver(MessageId, WParam slot, LParam) override {
            // Slot 3's progress comes after its record was sent, so the cancel takes effect before
            // slot 4.
            if (slot == 3) {
                hwi->setCancelled(true);
            }
        }
    } sink;
    sink.hwi = &hwi;
    WindowHandle handle = registerWindow(&sink);
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(handle));
    unregisterWindow(handle);
    EXPECT_EQ(log().sent.size(), 5u);  // begin and slots 0..3
    EXPECT_TRUE(hwi.isCancelled());

    // The flag stays until cleared: nothing goes out.
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(nullptr));
    // A read while cancelled returns false before its request goes out.
    EXPECT_EQ(log().sent.size(), 5u);
    hwi.setCancelled(false);
    reply(payload({0xF6}));
    // Once the flag is cleared, a read runs again and ends on the 0xF6 reply.
    EXPECT_TRUE(hwi.readKeyDefinationFromDev(nullptr));
}

TEST_F(KeyTableTransfer, ReadEndsWhenTheKeyboardNeverStops) {
    // A whole table (every slot once) followed by the end still reads.
    for (int layer = 1; layer <= 2; ++layer) {
        for (int key = 1; key <= 69; ++key) {
            // 138 records, one per slot.
            reply(emptyKey(layer, key));
        }
    }
    reply(payload({0xF6}));
    EXPECT_TRUE(hwi.readKeyDefinationFromDev(nullptr));

    // One record more than a table holds, or as many reports of another
    // kind, fail the read before the rest of the stream is taken.
    for (const Payload& endless : {emptyKey(1, 5), payload({0x00, 0x12})}) {
        log().replies.clear();
        // 400 replies, far more than one read may take.
        for (int i = 0; i < 400; ++i) {
            reply(endless);
        }
        EXPECT_FALSE(hwi.readKeyDefinationFromDev(nullptr));
        // Both kinds stop after 139 replies, one more than the 138 slots of a table.
        EXPECT_EQ(log().replies.size(), 400u - 139u);
    }
}
