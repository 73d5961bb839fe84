/*
 * Registers the commands that talk to the keyboard directly: detect, version, read-lights,
 * write-lights, dump-keys and firmware. Each handler gets the shared Context and its arguments,
 * opens the keyboard with openKeyboard before any exchange (detect only calls DetectDevice), and
 * reports a failure through fail or failExchange, which print it and keep its kind for the JSON
 * output. Input files pass through readFile, which takes a path, or "-" for standard input, under
 * a byte limit. Commands that take a file read and check it before opening the keyboard, so a bad
 * file leaves the keyboard untouched.
 */
#include "cli/DeviceCommands.h"

#include <cstdio>

#include "cli/Context.h"
#include "cli/KeyText.h"
#include "cli/KeyboardTransfers.h"
#include "cli/LightFile.h"
#include "cli/ProfileIo.h"
#include "cli/ProfileOutput.h"
#include "cli/StandardInput.h"
#include "deviceops/FirmwareBackup.h"
#include "deviceops/FirmwareJob.h"
#include "deviceops/FirmwareMessages.h"
#include "hwi/KeyboardModel.h"
#include "language/InterfaceLanguage.h"
#include "profile/JsonWriter.h"
#include "profile/ProfileFileError.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// Reads a file ("-": standard input) of at most maxBytes; false, with the
// message for the user in problem, when it cannot be read.
bool readFile(const std::string& path, std::string& text, std::string& problem,
              std::uint64_t maxBytes = kMaxProfileBytes) {
    if (path == "-") {
        // kFailed leaves the switch and reaches the shared message below, as would any result the
        // switch does not name.
        switch (readStandardInput(maxBytes, text)) {
            case InputRead::kRead:
                return true;
            case InputRead::kTooLarge:
                problem = "standard input: " + tooLargeText(maxBytes);
                return false;
            case InputRead::kFailed:
                break;
        }
        problem = "cannot read standard input";
        return false;
    }
    FileReadFailure failure;
    if (!readRegularFile(path, maxBytes, text, failure)) {
        // fileReadFailureText words the failure in English as UTF-16; it is turned into UTF-8 for
        // the output stream.
        problem = path + ": " + TextCodec::utf8FromUtf16(fileReadFailureText(failure, kEnglishCode));
        return false;
    }
    return true;
}

int detect(Context& context, const Args&) {
    CVrelHWI& device = context.device();
    // detect only looks for a keyboard and does not open it, so no version query is made and a
    // busy keyboard can still be detected.
    if (!device.DetectDevice()) {
        context.fail("no keyboard found", failure::kNoKeyboard);
        // With --json the failure also goes to standard output as {"found": false, "error": ...,
        // "message": ...}; setFailureWritten marks it as printed so it is not written a second
        // time.
        if (context.flag("--json")) {
            JsonWriter json;
            json.beginObject().member("found", false);
            context.writeFailure(json);
            context.out() << json.endObject().text() << "\n";
            context.setFailureWritten();
        }
        return kExitFailure;
    }
    const int type = device.DetectDeviceType();
    // The product ID as the interface path writes it, "4025"; empty for no known type.
    std::string productId;
    // A productId of 0 means keyboardModel knows no model for this type; otherwise %04x gives four
    // lowercase hex digits, so 0x4025 becomes "4025".
    if (const KeyboardModel& model = keyboardModel(type); model.productId != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04x", model.productId);
        productId = digits;
    }
    if (context.flag("--json")) {
        JsonWriter json;
        json.beginObject().member("found", true).member("type", type);
        json.member("productId", productId);
        context.out() << json.endObject().text() << "\n";
        return 0;
    }
    // Prints, for example, "type 2 (product ID 4025)", or "another product ID" when the type has
    // no known model.
    context.out() << "type " << type << " ("
                  << (productId.empty() ? std::string("another product ID") : "product ID " + productId) << ")\n";
    return 0;
}

int version(Context& context, const Args&) {
    if (!context.openKeyboard()) {
        return 1;
    }
    if (context.flag("--json")) {
        JsonWriter json;
        context.out() << json.beginObject().member("version", context.versionText()).endObject().text() << "\n";
        return 0;
    }
    context.out() << context.versionText() << "\n";
    return 0;
}

int readLights(Context& context, const Args&) {
    LightValues values{};
    // openKeyboard runs first and short-circuits, so the light table is read only from a keyboard
    // that answered.
    if (!context.openKeyboard() || !readLightTable(context, values)) {
        return 1;
    }
    if (context.flag("--json")) {
        JsonWriter json;
        json.beginObject().key("colours").beginArray();
        // values holds r, g, b for each key in turn; key index 0 uses values[0..2] and is printed
        // as "key": 1.
        for (int key = 0; key < kLightKeys; ++key) {
            json.beginObject().member("key", key + 1).member("r", values[key * 3]);
            json.member("g", values[key * 3 + 1]).member("b", values[key * 3 + 2]).endObject();
        }
        context.out() << json.endArray().endObject().text() << "\n";
        return 0;
    }
    context.out() << formatLightText(values);
    return 0;
}

int writeLights(Context& context, const Args& args) {
    std::string text;
    std::string problem;
    // The file is read and parsed before the keyboard is opened, so a missing or malformed file
    // never reaches the device.
    if (!readFile(args[0], text, problem)) {
        return context.fail(problem, failure::kFile);
    }
    std::string error;
    const auto values = parseLightText(text, error);
    if (!values) {
        return context.fail(args[0] + ": " + error + "; nothing was written");
    }
    if (!context.openKeyboard() || !writeLightTable(context, *values)) {
        return 1;
    }
    return 0;
}

// The keyboard's keys in the assignment text form (as show prints them), or
// with --raw each key's record kind and codes.
int dumpKeys(Context& context, const Args&) {
    if (!context.openKeyboard()) {
        return 1;
    }
    if (!context.flag("--raw")) {
        const auto profile = readKeyboardProfile(context, false);
        if (!profile) {
            return 1;
        }
        printKeys(context.out(), *profile, context.flag("--json"));
        return 0;
    }
    // With --raw, after readKeyTable succeeds, each key's block is taken from context.device()
    // with getKeyConfiguration.
    if (!readKeyTable(context)) {
        return 1;
    }
    std::vector<int> block(kKeyBlockCapacity);
    for (int layer = 0; layer < 2; ++layer) {
        for (int key = 1; key <= 69; ++key) {
            // The block is zeroed before each key, so a shorter record does not show codes left
            // over from the key before it.
            std::fill(block.begin(), block.end(), 0);
            context.device().getKeyConfiguration(layer, key, block.data(), static_cast<int>(block.size()));
            char head[32];
            // The padding in %2d lines up the output, for example "layer 0 key  5: ".
            std::snprintf(head, sizeof head, "layer %d key %2d: ", layer, key);
            context.out() << head << describeKeyBlock(block.data(), block.size()) << "\n";
        }
    }
    return 0;
}

// A keyboard that is gone is said to be gone; otherwise the read or the save
// that failed, and the way round it.
int backupFailed(Context& context, const std::string& folder, const BackupFailure& why) {
    const std::string head = "the keyboard's keys and lights could not be backed up";
    const std::string noBackup = "; nothing was sent (--no-backup downloads without a backup)";
    // The keyboard is looked for again first, so one that vanished is reported as gone (kind
    // kGone) rather than as a failed read or save.
    if (!context.device().DetectDevice()) {
        return context.fail(head + ": " + context.exchangeFailure() + "; nothing was sent", failure::kGone);
    }
    if (why.readFailed) {
        const std::string reason = context.exchangeFailure();
        // exchangeFailure can return an empty text; then only the head and the --no-backup hint
        // are printed.
        return context.fail(head + (reason.empty() ? "" : ": " + reason) + noBackup);
    }
    // An empty folder means defaultBackupFolder found no place to save the backup.
    if (folder.empty()) {
        return context.fail(head + " to a data folder (neither XDG_DATA_HOME nor HOME is set)" + noBackup);
    }
    return context.fail(head + " to " + folder + ": " +
                        TextCodec::utf8FromUtf16(describeProfileSaveError(why.save, kEnglishCode)) + noBackup);
}

int refused(Context& context, const std::string& path, const FirmwareCheck& check) {
    // firmwareCheckText words the refusal for the "en-US" language as UTF-16; it is converted to
    // UTF-8 for the message.
    const std::string problem = TextCodec::utf8FromUtf16(firmwareCheckText(check, "en-US"));
    return context.fail(path + ": " + problem + "; nothing was sent");
}

// The same download as the firmware window: the file checked whole, the
// keyboard's keys and lights saved to a backup profile first (unless
// --no-backup), then the records sent.
int firmware(Context& context, const Args& args) {
    FirmwareJob job;
    job.backup = !context.flag("--no-backup");
    job.backupFolder = defaultBackupFolder();
    // A file that cannot be sent is refused before the keyboard is opened.
    std::string text;
    std::string problem;
    // The read is capped at kMaxFirmwareFileSize, so an oversized file fails here before anything
    // else is done.
    if (!readFile(args[0], text, problem, kMaxFirmwareFileSize)) {
        return context.fail(problem + "; nothing was sent", failure::kFile);
    }
    if (text.size() > kMaxFirmwareFileSize) {
        return context.fail(args[0] + " is larger than 16 MiB; nothing was sent");
    }
    // The whole text is checked before the keyboard is opened, so a refused file leaves the
    // keyboard untouched.
    const FirmwareCheck check = CheckFirmwareText(text.c_str(), static_cast<int>(text.size()));
    if (!check.ok()) {
        return refused(context, args[0], check);
    }
    if (!context.openKeyboard()) {
        return 1;
    }
    // A keyboard without a backlight has no light table to back up; its
    // backup holds black colours.
    if (!hasBacklight(context.device().DetectDeviceType())) {
        job.backupColours = ColourTable{};
    }
    // The backup is made here rather than by the job, so that its failure can say why.
    if (job.backup) {
        // Clearing job.backup keeps sendFirmwareText from making a second backup. backupKeyboard
        // returns the saved path, or an empty string with the cause in why.
        job.backup = false;
        BackupFailure why;
        const std::string backupPath = backupKeyboard(context.device(), job.backupFolder, job.backupColours, &why);
        if (backupPath.empty()) {
            return backupFailed(context, job.backupFolder, why);
        }
        // The backup's path is printed before the download starts, so the user has it even if the
        // download then fails.
        context.out() << "backup: " << backupPath << "\n";
    }
    // Each progress message is shown as "firmware n/150". endProgress follows the send whatever
    // its outcome, so the progress line is always ended.
    job.progressWindow = context.progress("firmware", 150, 0);
    const FirmwareOutcome outcome = sendFirmwareText(context.device(), text, job);
    context.endProgress();
    // BackupFailed and Failed both break out of the switch to failExchange, which adds the reason
    // from exchangeFailure to the message.
    switch (outcome.result) {
        case FirmwareResult::Downloaded:
            return 0;
        case FirmwareResult::BackupFailed:
            break;
        case FirmwareResult::CannotOpen:
            return context.fail("cannot read " + args[0] + "; nothing was sent");
        case FirmwareResult::Refused:
            return refused(context, args[0], outcome.check);
        case FirmwareResult::Failed:
            break;
    }
    return context.failExchange("the firmware download failed");
}

}  // namespace

void addDeviceCommands(CommandTable& table) {
    table.add({"detect", "", "tell whether a keyboard is present and its type (1, 2, 3)", 0, 0, detect, {},
               {"--json"}});
    table.add({"version", "", "print the keyboard's firmware version", 0, 0, version, {}, {"--json"}});
    table.add({"read-lights", "", "print the keyboard's 69 key colours as lines \"r g b\", key 1 first", 0, 0,
               readLights, {}, {"--json"}});
    // A profile (.prf) is left to the profile commands' own write-lights entry.
    table.add({"write-lights", "FILE", "send 69 key colours (lines \"r g b\", key 1 first) to the keyboard",
               1, 1, writeLights, [](const Args& args) { return !hasExtension(args[0], ".prf"); }});
    table.add({"dump-keys", "",
               "print the keyboard's keys as show does (--raw: record kinds and codes in hex)", 0, 0, dumpKeys, {},
               {"--json", "--raw"}});
    table.add({"firmware", "FILE",
               "download an Intel HEX firmware file to the keyboard, after saving its keys and lights to a backup "
               "profile (--no-backup: without)",
               1, 1, firmware, {}, {"--no-backup"}});
}

}  // namespace talvane68::cli
