// Light table read against hostile keyboard replies.

#include "fuzz/device/hwi/ReplayChannel.h"
#include "hwi/CVrel.h"
#include "hwi/CVrelUtil.h"
#include "hwi/LightTableTransfer.h"

using namespace talvane68;

// Each input gets a fresh transport and model, so nothing carries over between runs. The read's
// result is ignored: only a crash counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CVrelUtil transport(std::make_unique<fuzz::ReplayChannel>(data, size));
    CVrel model(&transport);
    LightTableTransfer(model, TransferControl{}).read();
    return 0;
}
