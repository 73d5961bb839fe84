/*
 * Moves whole profiles between the commands and files, standard input and output, or the keyboard.
 * Loading always starts from defaultProfile and overlays the file on it. Standard input is first
 * copied into a temporary file, because loadProfile reads from a path. Saving either writes a file
 * by name or streams the bytes to the command's output. Reading from the keyboard overlays each
 * key definition of every layer on the defaults, then optionally the light table. Failures are
 * reported through context with the caller's consequence text, and the functions return nullptr or
 * false.
 */
#include "cli/ProfileIo.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/KeyboardTransfers.h"
#include "cli/StandardInput.h"
#include "deviceops/KeyConfigConversion.h"
#include "language/InterfaceLanguage.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileFileError.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

// A file of our own under TMPDIR, removed when it goes.
class TemporaryFile {
public:
    // mkstemp replaces the XXXXXX and creates the file. If it fails, the path stays empty, and
    // loadProfileArgument treats that as a failed read.
    TemporaryFile() {
        const char* folder = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/talvane68ctl-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            m_path = pattern;
        }
    }
    // Removal errors are swallowed, so a file that is already gone does not throw.
    ~TemporaryFile() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

std::unique_ptr<KeyboardProfile> loadProfileArgument(Context& context, const std::string& path,
                                                     const std::string& consequence) {
    auto profile = defaultProfile();
    // The temporary file lives until the function returns, so it is removed only after loadProfile
    // has read it.
    TemporaryFile input;
    std::string source = path;
    if (path == "-") {
        std::ofstream copy(input.path(), std::ios::binary);
        const auto keep = [&](std::string_view piece) {
            return static_cast<bool>(copy.write(piece.data(), static_cast<std::streamsize>(piece.size())));
        };
        // An empty path, or a copy stream that did not open, counts as a failed read, and standard
        // input is then not read at all.
        const InputRead read =
            input.path().empty() || !copy ? InputRead::kFailed : readStandardInput(kMaxProfileBytes, keep);
        if (read == InputRead::kTooLarge) {
            context.fail("standard input: " + tooLargeText(kMaxProfileBytes) + "; " + consequence, failure::kFile);
            return nullptr;
        }
        // The flush puts every byte into the file before loadProfile opens it by name.
        if (read == InputRead::kFailed || !copy.flush()) {
            context.fail("cannot keep standard input in a temporary file; " + consequence, failure::kFile);
            return nullptr;
        }
        source = input.path();
    }
    ProfileFileError error;
    if (!loadProfile(*profile, source, &error)) {
        const std::string name = path == "-" ? std::string("standard input") : path;
        const std::string reason = TextCodec::utf8FromUtf16(describeProfileError(error, kEnglishCode));
        // A file that could not be read at all gives the system's reason alone.
        context.fail(error.kind == ProfileFileError::Kind::File
                         ? name + ": " + reason + "; " + consequence
                         : name + " cannot be read as a profile (" + reason + "); " + consequence, failure::kFile);
        return nullptr;
    }
    return profile;
}

bool saveProfileArgument(Context& context, const KeyboardProfile& profile, const std::string& path) {
    ProfileSaveError error;
    if (path != "-") {
        if (!saveProfile(profile, path, &error)) {
            context.fail("cannot write " + path + ": " +
                         TextCodec::utf8FromUtf16(describeProfileSaveError(error, kEnglishCode)) +
                         " (any file there is unchanged)", failure::kFile);
            return false;
        }
        return true;
    }
    // Straight to standard output: a failed write there is found where every
    // command's output is checked.
    std::ostream& out = context.out();
    const bool written = writeProfileBytes(profile, [&](std::string_view bytes) {
        return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }, &error);
    // With "-", false comes back only for a limit error. When written is false and limit is not
    // set, the result is still true.
    if (!written && error.limit) {
        context.fail("cannot write the profile: " +
                     TextCodec::utf8FromUtf16(describeProfileSaveError(error, kEnglishCode)));
    }
    return written || !error.limit;
}

std::unique_ptr<KeyboardProfile> readKeyboardProfile(Context& context, bool withLights) {
    auto profile = defaultProfile();
    if (!readKeyTable(context)) {
        return nullptr;
    }
    // One buffer of kKeyBlockCapacity ints is reused for every key.
    std::vector<int> block(kKeyBlockCapacity);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            // Zeroed before each key, so nothing left from a longer earlier definition is read as
            // part of this one.
            std::fill(block.begin(), block.end(), 0);
            context.device().getKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
            applyKeyConfigBlock(*profile, layer, keyId, block);
            // Settings the keyboard does not keep read back as 0; give them
            // their defaults so the key prints as it would from a file.
            ScrollList& list = profile->keyList[slot(keyId, layer)];
            if (profile->keyMode[slot(keyId, layer)] == toInt(KeyMode::Macro)) {
                if (list.PlayMode != 0) {
                    list.Cycles = ScrollList().Cycles;
                }
                if (!list.IsAutoInterval) {
                    list.Delay = ScrollList().Delay;
                }
            }
        }
    }
    // Lights are read after the keys; if the light read fails, the keys already read are dropped
    // as well.
    if (withLights) {
        LightValues lights{};
        if (!readLightTable(context, lights)) {
            return nullptr;
        }
        LightArea area{};
        std::copy(lights.begin(), lights.end(), area.begin());
        applyLightArea(*profile, area);
    }
    return profile;
}

}  // namespace talvane68::cli
