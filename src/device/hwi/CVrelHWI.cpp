/*
 * Provides the library's device object. It opens the keyboard on demand, holds the transport and
 * the model built over it, and routes key, light and firmware requests to the model and the
 * transfer classes. Each operation first checks isOpen and returns false (or null) when no device
 * is open. The cancel flag and read timeout are atomics packed into a TransferControl for each
 * transfer.
 */
#include "hwi/CVrel.h"
#include "hwi/CVrelUtil.h"
#include "hwi/DeviceDiscovery.h"
#include "hwi/FirmwareDownload.h"
#include "hwi/FirmwareImage.h"
#include "hwi/KeyTableTransfer.h"
#include "hwi/LightTableTransfer.h"
#include "hwi/Talvane68HWI.h"
#include "hwi/TransferControl.h"

using namespace talvane68;

CVrelHWI::CVrelHWI() = default;

CVrelHWI::~CVrelHWI() {
    __closeDev();
}

// The flag goes by address, so setCancelled during a running transfer reaches it. The timeout goes
// by value, so setReadTimeout affects only later transfers.
TransferControl CVrelHWI::transferControl() const {
    return TransferControl{&m_cancelled, m_readTimeoutMs.load()};
}

bool CVrelHWI::__createDev() {
    if (m_transport) {
        return true;
    }
    std::shared_ptr<DeviceEnumerator> enumerator = deviceEnumerator();
    if (!enumerator) {
        return false;
    }
    // A null result means no interface matched. A keyboard held by another opener still opens here
    // and fails on its first write.
    std::unique_ptr<CVrelUtil> transport = openKeyboard(*enumerator);
    if (!transport) {
        return false;
    }
    transport->setReadTimeout(m_readTimeoutMs.load());
    // The model borrows the raw transport pointer. __closeDev resets the model before the
    // transport, so the model never outlives it.
    m_model = std::make_unique<CVrel>(transport.get());
    m_transport = std::move(transport);
    return true;
}

bool CVrelHWI::__closeDev() {
    m_model.reset();
    m_transport.reset();
    return true;
}

bool CVrelHWI::DetectDevice() {
    std::shared_ptr<DeviceEnumerator> enumerator = deviceEnumerator();
    return enumerator && talvane68::DetectDevice(*enumerator);
}

int CVrelHWI::DetectDeviceType() {
    std::shared_ptr<DeviceEnumerator> enumerator = deviceEnumerator();
    return enumerator ? talvane68::DetectDeviceType(*enumerator) : 0;
}

bool CVrelHWI::ReadKeyboardVersion(char16_t* text) {
    if (!isOpen()) {
        return false;
    }
    // setReadTimeout only stores the value, so it is pushed to the transport before each query.
    m_transport->setReadTimeout(m_readTimeoutMs.load());
    return m_transport->ReadVersion(text);
}

const char16_t* CVrelHWI::getHardwareVersion() {
    if (!isOpen()) {
        return nullptr;
    }
    // The read's result is not checked. Null is returned only when no device is open.
    ReadKeyboardVersion(m_version);
    m_version[62] = 0;  // the reply may fill all 62 units
    return m_version;
}

bool CVrelHWI::prepare() {
    if (!isOpen()) {
        return false;
    }
    // Empties every slot, so the setKeyConfiguration calls that follow build the table from
    // nothing.
    m_model->clear();
    return true;
}

bool CVrelHWI::setKeyConfiguration(int layer, int key, int* block, int /*length*/) {
    if (!isOpen()) {
        return false;
    }
    // length is not passed on. Slots out of range and unknown kinds are ignored by the model, yet
    // true is returned.
    m_model->storeDefinition(layer, key, block);
    return true;
}

bool CVrelHWI::getKeyConfiguration(int layer, int key, int* block, int length) {
    if (!isOpen()) {
        return false;
    }
    return m_model->fetchDefinition(layer, key, block, length);
}

bool CVrelHWI::writeKeyConfigurationToDev(WindowHandle window) {
    if (!isOpen()) {
        return false;
    }
    return KeyTableTransfer(*m_model, transferControl()).write(window);
}

bool CVrelHWI::readKeyDefinationFromDev(WindowHandle window) {
    if (!isOpen()) {
        return false;
    }
    return KeyTableTransfer(*m_model, transferControl()).read(window);
}

bool CVrelHWI::setKeyboardLightArea(int* area) {
    if (!isOpen() || area == nullptr) {
        return false;
    }
    return LightTableTransfer(*m_model, transferControl()).write(area);
}

bool CVrelHWI::getKeyboardLightArea(int* area) {
    if (!isOpen() || area == nullptr) {
        return false;
    }
    // Copies the model's table as last filled, widening each byte to an int. area must hold
    // kLightTableSize (207) ints.
    const auto& table = m_model->lightTable();
    for (int i = 0; i < kLightTableSize; ++i) {
        area[i] = table[i];
    }
    return true;
}

bool CVrelHWI::readKeyLightFromDev() {
    if (!isOpen()) {
        return false;
    }
    return LightTableTransfer(*m_model, transferControl()).read();
}

bool CVrelHWI::WriteFirmwareToKeyboard(const char* text, int size, WindowHandle window) {
    if (!isOpen()) {
        return false;
    }
    return FirmwareDownload(m_transport.get(), transferControl()).run(text, size, window);
}

// Needs no open device: it only parses the text and reports the first problem and its line.
FirmwareCheck CheckFirmwareText(const char* text, int size) {
    FirmwareImage image;
    image.parse(text, size);
    return image.check();
}

void CVrelHWI::setCancelled(bool cancelled) {
    m_cancelled.store(cancelled);
}

bool CVrelHWI::isCancelled() const {
    return m_cancelled.load();
}

void CVrelHWI::setReadTimeout(int milliseconds) {
    m_readTimeoutMs.store(milliseconds);
}

// With no device open this reports Kind::None, as if nothing had failed.
ExchangeFault CVrelHWI::lastExchangeFault() const {
    return isOpen() ? m_transport->lastFault() : ExchangeFault{};
}
