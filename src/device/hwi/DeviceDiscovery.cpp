/*
 * Classifies HID interface paths and picks the keyboard among them. candidateOf is the one rule
 * the public functions share: the vendor plus the configuration mark make a candidate, and its
 * product ID looked up in kKeyboardModels gives the model. DetectDevice and openKeyboard use the
 * first path with a model. DetectDeviceType stops at the first candidate even when its product is
 * unknown, so it can return 0 while DetectDevice returns true.
 */
#include "hwi/DeviceDiscovery.h"

#include <iterator>

#include "hwi/CVrelUtil.h"
#include "hwi/KeyboardModel.h"

namespace talvane68 {
namespace {

struct Candidate {
    bool candidate = false;                // the vendor's configuration interface
    const KeyboardModel* model = nullptr;  // the type its product ID names, if any
};

Candidate candidateOf(const std::u16string& path) {
    const InterfacePath parts = readInterfacePath(path);
    if (!parts.configurationMark || !fieldIs(parts.vendor, kKeyboardVendorId)) {
        return {};
    }
    for (const KeyboardModel& model : kKeyboardModels) {
        if (fieldIs(parts.product, model.productId)) {
            // The pointer refers into the static kKeyboardModels table and stays valid.
            return {true, &model};
        }
    }
    return {true, nullptr};
}

}  // namespace

PathMatch matchPath(const std::u16string& path) {
    const Candidate c = candidateOf(path);
    if (!c.candidate) {
        return PathMatch::None;
    }
    if (c.model == nullptr) {
        return PathMatch::OtherProduct;
    }
    static_assert(std::size(kKeyboardModels) == 3 && kKeyboardModels[0].type == 1 && kKeyboardModels[1].type == 2 &&
                      kKeyboardModels[2].type == 3,
                  "PathMatch::Type1 + n is type n + 1");
    // For example, a model of type 2 gives Type1 + 1 = Type2.
    return static_cast<PathMatch>(static_cast<int>(PathMatch::Type1) + c.model->type - 1);
}

bool DetectDevice(DeviceEnumerator& enumerator) {
    for (const std::u16string& path : enumerator.interfacePaths()) {
        if (candidateOf(path).model != nullptr) {
            return true;
        }
    }
    return false;
}

int DetectDeviceType(DeviceEnumerator& enumerator) {
    for (const std::u16string& path : enumerator.interfacePaths()) {
        const Candidate c = candidateOf(path);
        if (c.candidate) {
            // A candidate with no model ends the search with 0. A later path with a known product
            // is not looked at.
            return c.model != nullptr ? c.model->type : 0;
        }
    }
    return 0;
}

std::unique_ptr<CVrelUtil> openKeyboard(DeviceEnumerator& enumerator) {
    for (const std::u16string& path : enumerator.interfacePaths()) {
        if (candidateOf(path).model != nullptr) {
            // The enumerator never returns null from open, so a matching path always yields a
            // transport.
            return std::make_unique<CVrelUtil>(enumerator.open(path));
        }
    }
    return nullptr;
}

}  // namespace talvane68
