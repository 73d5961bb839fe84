// The keyboard's types and the reading of interface paths.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "hwi/KeyboardModel.h"

namespace talvane68 {
namespace {

// What every type decides, as the windows, the worker and talvane68ctl saw it
// before they all asked the table: a keyboard of no known type keeps the
// all-bright function and the standard defaults and has no backlight.
TEST(KeyboardModel, WhatEachTypeHas) {
    struct Case {
        int type;
        unsigned productId;
        bool backlight;
        bool allBright;
        DefaultKeySet defaults;
    } cases[] = {
        {1, 0x4025, true, true, DefaultKeySet::Standard},
        {2, 0x4026, false, true, DefaultKeySet::WithoutFnLighting},
        {3, 0x4027, false, false, DefaultKeySet::Standard},
        {0, 0, false, true, DefaultKeySet::Standard},
        {4, 0, false, true, DefaultKeySet::Standard},
        {-1, 0, false, true, DefaultKeySet::Standard},
    };
    for (const Case& c : cases) {
        const KeyboardModel& model = keyboardModel(c.type);
        EXPECT_EQ(model.productId, c.productId) << c.type;
        EXPECT_EQ(model.backlight, c.backlight) << c.type;
        EXPECT_EQ(hasBacklight(c.type), c.backlight) << c.type;
        EXPECT_EQ(model.allBrightFunction, c.allBright) << c.type;
        EXPECT_EQ(model.defaultKeys, c.defaults) << c.type;
        if (c.productId != 0) {
            ASSERT_NE(keyboardModelOfProduct(static_cast<std::uint16_t>(c.productId)), nullptr);
            EXPECT_EQ(keyboardModelOfProduct(static_cast<std::uint16_t>(c.productId))->type, c.type);
        }
    }
    EXPECT_EQ(keyboardModelOfProduct(0x4024), nullptr);
    EXPECT_EQ(keyboardModelOfProduct(0), nullptr);
}

TEST(KeyboardModel, InterfacePathsTakenApart) {
    struct Case {
        const char16_t* path;
        std::u16string vendor, product;
        int interfaceNumber;
        bool configurationMark;
        std::u16string node;
    } cases[] = {
        {u"\\\\?\\hid#vid_0483&pid_4025&mi_01#/dev/hidraw3", u"0483", u"4025", 1, true, u"/dev/hidraw3"},
        // The virtual keyboard: the node ends at the class id.
        {u"\\\\?\\hid#vid_0483&pid_4026&mi_00#sim&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
         u"0483", u"4026", 0, false, u"sim&1a2b3c4d&0&0000"},
        {u"\\\\?\\hid#VID_0483&PID_4025&MI_01#x", u"", u"", -1, false, u""},  // the tokens are lower case
        {u"\\\\?\\hid#vid_048", u"", u"", -1, false, u""},                    // a field cut short
        {u"mi_01#vid_0483&pid_4025", u"0483", u"4025", 1, false, u"vid_0483&pid_4025"},  // mark at 0
        {u"", u"", u"", -1, false, u""},
    };
    for (const Case& c : cases) {
        const InterfacePath parts = readInterfacePath(c.path);
        const std::string what(c.path, c.path + std::char_traits<char16_t>::length(c.path));
        EXPECT_EQ(parts.vendor, c.vendor) << what;
        EXPECT_EQ(parts.product, c.product) << what;
        EXPECT_EQ(parts.interfaceNumber, c.interfaceNumber) << what;
        EXPECT_EQ(parts.configurationMark, c.configurationMark) << what;
        EXPECT_EQ(parts.node, c.node) << what;
    }
}

TEST(KeyboardModel, FieldsAreReadAsTheEnumeratorsWriteThem) {
    EXPECT_TRUE(fieldIs(u"0483", 0x0483));
    EXPECT_TRUE(fieldIs(u"40ab", 0x40AB));
    EXPECT_FALSE(fieldIs(u"40AB", 0x40AB));  // matching is case-sensitive
    EXPECT_FALSE(fieldIs(u"483", 0x0483));
    EXPECT_EQ(hexValue(u"40AB"), 0x40ABu);  // reading numbers is not
    EXPECT_EQ(hexValue(u"4g25"), 4u);
    EXPECT_EQ(hexValue(u""), 0u);
}

std::string packagingFile(const char* name) {
    std::ifstream in(std::string(TALVANE68_PACKAGING_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// The udev rule and the metainfo name the keyboard by its product IDs, which
// a type added to the table needs too: without the rule its owner cannot open
// it, and the software centre does not offer the program for it.
TEST(KeyboardModel, PackagingNamesEveryType) {
    std::set<std::string> products;
    for (const KeyboardModel& model : kKeyboardModels) {
        products.insert(hex4(model.productId));
    }

    const std::string rule = packagingFile("70-talvane68.rules");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        rule, match,
        std::regex(R"re(ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f|]+)")re")));
    EXPECT_EQ(match[1].str(), hex4(kKeyboardVendorId));
    std::set<std::string> ruleProducts;
    std::istringstream alternatives(match[2].str());
    for (std::string product; std::getline(alternatives, product, '|');) {
        ruleProducts.insert(product);
    }
    EXPECT_EQ(ruleProducts, products);

    const std::string metainfo = packagingFile("org.example.talvane68.metainfo.xml");
    std::set<std::string> modaliasProducts;
    const std::regex modalias("<modalias>usb:v" + hex4(kKeyboardVendorId) + "p([0-9a-f]{4})d\\*</modalias>",
                              std::regex::icase);
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), modalias);
         it != std::sregex_iterator(); ++it) {
        std::string product = (*it)[1].str();
        for (char& c : product) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        modaliasProducts.insert(product);
    }
    EXPECT_EQ(modaliasProducts, products);
}

}  // namespace
}  // namespace talvane68
