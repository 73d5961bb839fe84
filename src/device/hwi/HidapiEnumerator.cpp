/*
 * Turns hidapi's device list into prefixed UTF-16 paths that carry the vendor, product and
 * interface numbers followed by the raw hidapi path. When a path is opened, that hidapi path is
 * taken back out and opened as a HidapiChannel.
 */
#include "hwi/HidapiEnumerator.h"

#include <hidapi/hidapi.h>

#include <cstdio>

#include "hwi/HidapiChannel.h"

namespace talvane68 {
namespace {

constexpr std::u16string_view kPrefix = u"\\\\?\\hid#";

}  // namespace

std::vector<std::u16string> HidapiEnumerator::interfacePaths() {
    std::vector<std::u16string> paths;
    // If hidapi cannot start, the list is empty.
    if (hid_init() != 0) {
        return paths;
    }
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* d = list; d != nullptr; d = d->next) {
        if (d->path != nullptr) {
            paths.push_back(interfacePath(d->vendor_id, d->product_id, d->interface_number, d->path));
        }
    }
    hid_free_enumeration(list);
    return paths;
}

std::unique_ptr<DeviceChannel> HidapiEnumerator::open(const std::u16string& path) {
    return std::make_unique<HidapiChannel>(hidapiPathOf(path));
}

std::u16string HidapiEnumerator::interfacePath(unsigned vendorId, unsigned productId, int interfaceNumber,
                                               const std::string& hidapiPath) {
    char numbers[64];
    // Masking keeps four hex digits per id; a negative interface number prints with its sign.
    std::snprintf(numbers, sizeof numbers, "vid_%04x&pid_%04x&mi_%02d#", vendorId & 0xFFFF,
                  productId & 0xFFFF, interfaceNumber);
    std::u16string path(kPrefix);
    for (const char* c = numbers; *c != '\0'; ++c) {
        path += static_cast<char16_t>(*c);
    }
    // hidraw paths are ASCII; other bytes are carried one unit each so the
    // path can be taken back unchanged.
    for (unsigned char c : hidapiPath) {
        path += static_cast<char16_t>(c);
    }
    return path;
}

std::string HidapiEnumerator::hidapiPathOf(const std::u16string& path) {
    if (path.compare(0, kPrefix.size(), kPrefix) != 0) {
        return {};
    }
    // The search starts past the prefix, whose own # is not the separator; everything after the
    // next # is the hidapi path, so a # inside that path is kept.
    const std::size_t hash = path.find(u'#', kPrefix.size());
    if (hash == std::u16string::npos) {
        return {};
    }
    std::string result;
    for (std::size_t i = hash + 1; i < path.size(); ++i) {
        // interfacePath never makes a unit above 0xFF, so such a path has no hidapi path.
        if (path[i] > 0xFF) {
            return {};
        }
        result += static_cast<char>(path[i]);
    }
    return result;
}

}  // namespace talvane68
