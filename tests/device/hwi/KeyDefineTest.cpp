/*
 * Checks the three key-definition records against exact report bytes, and the CVrel slot table
 * that stores them as int blocks. Records are built with setters and run through both Encode
 * passes, or filled by Decode from a 64-byte report. Every count that a report or block claims is
 * cut to what a record can carry. The CVrel tests store a block per layer and key, fetch it back
 * into an int array and read the slot through definition(), where layer 0..1 and key 1..69 map to
 * slot layer * 69 + key - 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hwi/CContinousKeyDefine.h"
#include "hwi/CMacroKeyDefine.h"
#include "hwi/CNormalKeyDefine.h"
#include "hwi/CVrel.h"
#include "tests/device/hwi/FakeDevice.h"

using namespace talvane68;
using talvane68::test::Payload;
using talvane68::test::payload;

namespace {

// Both passes of Encode: the size query, then the fill of a zeroed buffer.
std::vector<std::uint8_t> encode(const CKeyDefine& def) {
    int total = -1;
    // With no buffer, Encode reports false and only gives the byte count. The buffer is sized from
    // it and zeroed, so unwritten bytes compare as 0.
    EXPECT_FALSE(def.Encode(nullptr, 64, &total));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(total), 0);
    // A macro with no events gives a total of 0, so the fill pass is skipped and the result is
    // empty.
    if (total > 0) {
        def.Encode(out.data(), 64, &total);
    }
    return out;
}

std::unique_ptr<CMacroKeyDefine> macroWithDelays(int events) {
    auto def = std::make_unique<CMacroKeyDefine>(1, 2, 2);
    std::vector<int> codes, delays;
    for (int i = 0; i < events; ++i) {
        // Event i gets code 0x10 + i and delay 0x0100 + i, so each event's bytes can be told apart
        // in the encoded stream.
        codes.push_back(0x10 + i);
        delays.push_back(0x0100 + i);
    }
    // A first argument of 1 sets the delay flag, header byte 6. Each event but the last then takes
    // four stream bytes (code, 0xC8, delay high, delay low) and the last takes one, so 14 events
    // are 53 bytes and 15 are 57.
    def->setEvents(1, codes, delays);
    return def;
}

}  // namespace

TEST(KeyRecord, NormalAndContinuousRecords) {
    CNormalKeyDefine normal(3, 1);
    normal.setCodes({0x04, 0x05});
    // Normal record: 0x00 0xF0, layer, key, kind 0, code count, then one byte per code.
    EXPECT_EQ(encode(normal), payload({0x00, 0xF0, 0x01, 0x03, 0x00, 0x02, 0x04, 0x05}));

    CContinousKeyDefine repeat(10, 2);
    repeat.setValue(0x1234);
    repeat.setCodes({0x107, 0x08});  // only the low byte of a code travels
    // Continuous record: kind 1, the 16-bit value high byte first, then count and codes; 0x107
    // goes out as 0x07.
    EXPECT_EQ(encode(repeat), payload({0x00, 0xF0, 0x02, 0x0A, 0x01, 0x12, 0x34, 0x02, 0x07, 0x08}));

    // Without codes the value is not written and the fill reports false.
    CContinousKeyDefine empty(10, 2);
    empty.setValue(500);
    std::vector<std::uint8_t> out(64, 0);
    int total = 0;
    EXPECT_FALSE(empty.Encode(out.data(), 64, &total));
    EXPECT_EQ(out, payload({0x00, 0xF0, 0x02, 0x0A, 0x01}));
}

TEST(KeyRecord, MacroStreamIsCutIntoBlocksWithRepeatedHeader) {
    CMacroKeyDefine plain(7, 1, 3);
    // Only the low byte of the cycles, 0x05, reaches byte 5. Byte 6 is the delay flag 0, and the
    // interval 0x0203 follows high byte first, then the stream length 3 and the codes.
    plain.setCycles(0x105);
    plain.setInterval(0x0203);
    plain.setEvents(0, {0x04, 0x05, 0x06}, {});
    EXPECT_EQ(encode(plain),
              payload({0x00, 0xF0, 0x01, 0x07, 0x03, 0x05, 0x00, 0x02, 0x03, 0x00, 0x03, 0x04, 0x05, 0x06}));

    auto fourteen = macroWithDelays(14);
    // After the 11-byte header a 64-byte report holds 53 stream bytes, so 53 still fits one
    // report.
    EXPECT_EQ(fourteen->streamLength(), 53);
    EXPECT_EQ(encode(*fourteen).size(), 64u);

    auto fifteen = macroWithDelays(15);
    const std::vector<std::uint8_t> bytes = encode(*fifteen);
    // 57 stream bytes need two reports. Each opens with the same header, whose last byte carries
    // the whole stream length 57, not the block's share.
    ASSERT_EQ(bytes.size(), 128u);
    const Payload header = {0x00, 0xF0, 0x02, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 57};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin() + 64));
    // Event 0: code, marker, delay big-endian.
    EXPECT_EQ(bytes[11], 0x10);
    EXPECT_EQ(bytes[12], 0xC8);
    EXPECT_EQ(bytes[13], 0x01);
    EXPECT_EQ(bytes[14], 0x00);
    // Stream bytes 53..56 open block 2: the tail of event 13 and event 14's
    // code alone; 49 zeros follow.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 75, bytes.begin() + 79),
              (std::vector<std::uint8_t>{0xC8, 0x01, 0x0D, 0x1E}));
    EXPECT_EQ(std::count(bytes.begin() + 79, bytes.end(), 0), 49);

    CMacroKeyDefine none(1, 1, 2);
    EXPECT_TRUE(encode(none).empty());
}

TEST(KeyRecord, MacroDecodeWithDelays) {
    Payload block = payload({0x00, 0xF0, 0x01, 0x09, 0x04, 0x03, 0x01, 0x00, 0x0A, 0x00, 0x09,  //
                             0x04, 0xC8, 0x00, 0x64, 0x05, 0xC8, 0x01, 0x2C, 0x06});
    CMacroKeyDefine def(9, 1, 4);
    // Header: layer 1, key 9, byte 4 is 0x04, cycles 3, delay flag 1, interval 10, stream length
    // 9. Events 4 and 5 carry delays 100 (0x0064) and 300 (0x012C); the last event, 6, has no
    // delay bytes and reads back as 0.
    EXPECT_TRUE(def.Decode(block.data(), 64, 64));
    EXPECT_EQ(def.codes(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(def.delays(), (std::vector<int>{100, 300, 0}));
    EXPECT_EQ(def.cycles(), 3);
    EXPECT_EQ(def.interval(), 10);
}

TEST(KeyRecord, DecodedCountsAreCutToTheBytesReceived) {
    CNormalKeyDefine normal(1, 1);
    Payload p = payload({0x00, 0xF0, 0x01, 0x01, 0x00, 0xFF});
    normal.Decode(p.data(), 64, 64);
    // The count byte 0xFF is cut to the 58 bytes left after the 6-byte normal header.
    EXPECT_EQ(normal.count(), 58);

    CContinousKeyDefine repeat(1, 1);
    p = payload({0x00, 0xF0, 0x01, 0x01, 0x01, 0x00, 0x10, 0xFF});
    repeat.Decode(p.data(), 64, 64);
    // The continuous header is 8 bytes with the value, leaving room for 56 codes.
    EXPECT_EQ(repeat.count(), 56);

    // A macro header claiming 65535 stream bytes with one block received.
    CMacroKeyDefine macro(1, 1, 2);
    p = payload({0x00, 0xF0, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF});
    macro.Decode(p.data(), 64, 64);
    // Without the delay flag each stream byte is one code, so 53 codes, the stream bytes one
    // report holds.
    EXPECT_EQ(macro.count(), 53);
    p[6] = 1;
    macro.Decode(p.data(), 64, 64);
    EXPECT_EQ(macro.count(), 14);  // (53 - 1) / 4 + 1
}

TEST(KeyConfigBlock, StoreAndFetchRoundTrip) {
    struct Case {
        const char* name;
        std::vector<int> block;
    };
    const std::vector<Case> cases = {
        {"normal", {0, 2, 0x04, 0x05}},
        {"continuous", {1, 250, 3, 7, 8, 9}},
        {"macro without delays", {2, 0, 5, 0, 30, 3, 4, 5, 6}},
        {"macro with delays", {2, 2, 0, 1, 0, 3, 4, 100, 5, 200, 6}},
        {"empty macro", {2, 1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVrel model(nullptr);
        // Block layout by kind: 0 is {kind, count, codes}; 1 is {kind, value, count, codes}; 2 is
        // {kind, play mode, cycles, delay flag, interval, count, events}. With the flag set, each
        // macro event is a code followed by its delay, except the last.
        model.storeDefinition(1, 69, c.block.data());
        std::vector<int> out(c.block.size() + 4, -7);
        model.fetchDefinition(1, 69, out.data(), static_cast<int>(out.size()));
        EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + c.block.size()), c.block);
        // Nothing is written past what the definition needs.
        EXPECT_EQ(std::count(out.begin() + c.block.size(), out.end(), -7), 4);
        // Layer 1, key 69 is the last slot: 1 * 69 + 69 - 1 = 137.
        EXPECT_NE(model.definition(137), nullptr);
    }
}

TEST(KeyConfigBlock, EmptySlotsReplacementAndUnknownKinds) {
    CVrel model(nullptr);
    std::vector<int> out(4, -7);
    model.fetchDefinition(0, 1, out.data(), static_cast<int>(out.size()));
    // An empty slot fetches as {0, 0}, an empty kind-0 definition, and writes nothing past it.
    EXPECT_EQ(out, (std::vector<int>{0, 0, -7, -7}));

    const int first[] = {0, 1, 0x04};
    const int second[] = {1, 10, 1, 0x05};
    model.storeDefinition(0, 1, first);
    model.storeDefinition(0, 1, second);
    EXPECT_EQ(model.definition(0)->kind(), 1);

    // Kind 3 and play mode 3 are not definitions: the slot keeps what it held.
    const int badKind[] = {3, 0};
    const int badPlayMode[] = {2, 3, 0, 0, 0, 1, 4};
    model.storeDefinition(0, 1, badKind);
    model.storeDefinition(0, 1, badPlayMode);
    EXPECT_EQ(model.definition(0)->kind(), 1);

    // Slots outside layer 0..1 and key 1..69 are ignored.
    model.storeDefinition(2, 1, first);
    model.storeDefinition(0, 70, first);
    model.storeDefinition(-1, 1, first);
    model.storeDefinition(0, 0, first);
    // Slot 0 holds the stored definition; none of the rejected calls landed in slots 1..137.
    for (int slot = 1; slot < 138; ++slot) {
        EXPECT_EQ(model.definition(slot), nullptr);
    }
    model.clear();
    EXPECT_EQ(model.definition(0), nullptr);
}

TEST(KeyConfigBlock, DefinitionsBeyondTheRecordLimitsAreCut) {
    CVrel model(nullptr);
    std::vector<int> block(70000, 0x2A);

    block[0] = 0;
    block[1] = 60;
    model.storeDefinition(0, 1, block.data());
    // A count of 60 is cut to 58, as for a decoded normal record.
    EXPECT_EQ(static_cast<const CNormalKeyDefine*>(model.definition(0))->count(), 58);

    block[0] = 1;
    block[2] = 60;
    model.storeDefinition(0, 1, block.data());
    // block[1] (60) is now the value and block[2] the count, cut to 56.
    EXPECT_EQ(static_cast<const CContinousKeyDefine*>(model.definition(0))->count(), 56);

    block = std::vector<int>(70000, 0x2A);
    block[0] = 2, block[1] = 0, block[2] = 0, block[3] = 1, block[4] = 0, block[5] = 20000;
    model.storeDefinition(0, 1, block.data());
    auto* macro = static_cast<const CMacroKeyDefine*>(model.definition(0));
    // With delays, n events take 4n - 3 stream bytes, which must fit the 16-bit length: 16384
    // events give 65533, while 16385 would give 65537.
    EXPECT_EQ(macro->count(), 16384);
    EXPECT_EQ(macro->streamLength(), 65533);
    int total = 0;
    macro->Encode(nullptr, 64, &total);
    // 65533 stream bytes in 53-byte blocks need 1237 reports, since 1236 carry only 65508.
    EXPECT_EQ(total, 64 * 1237);

    block[3] = 0;
    block[5] = 69999;
    model.storeDefinition(0, 1, block.data());
    // Without delays each code is one byte, so 69999 codes are cut to the 65535 the length field
    // holds.
    EXPECT_EQ(static_cast<const CMacroKeyDefine*>(model.definition(0))->streamLength(), 65535);

    // The program's arrays hold 65536 ints; the longest macro stays inside.
    std::vector<int> out(65537, -7);
    model.fetchDefinition(0, 1, out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out[65536], -7);
    // Fetching cuts the count to 65530, so the 6 header ints plus the codes fill exactly 65536
    // ints, with out[65535] the last code.
    EXPECT_EQ(out[5], 65530);
    EXPECT_EQ(out[65535], 0x2A);
}
