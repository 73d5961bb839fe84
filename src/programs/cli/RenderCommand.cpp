/*
 * Implements the render command. It checks the options, gets a profile from a file or from the
 * connected keyboard, and builds a layout sheet from it. The sheet goes to an entry point found in
 * the render module, which is loaded with dlopen at run time. The picture comes back in the reply
 * and is written to standard output or replaces the -o file. The module is loaded only after the
 * profile is read, so argument and profile errors show even where the module is missing.
 */
#include "cli/RenderCommand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "access/AccessProbe.h"
#include "cli/Context.h"
#include "cli/ProfileIo.h"
#include "language/InterfaceLanguage.h"
#include "layout/RenderModule.h"
#include "profile/ReplaceFile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// The module beside talvane68ctl (the build tree), else in the installed
// library folder.
RenderEntry loadRenderModule(std::string& problem) {
    // Candidates are tried in order. The first file that exists decides: if it fails to load or
    // lacks the entry symbol, the search ends with a problem instead of moving to the next path.
    const std::string programDir = access::currentProgramDir();
    const std::string candidates[] = {
        programDir + "/" + kRenderModuleFile,
        programDir + "/../" + TALVANE68_LIBDIR + "/talvane68/" + kRenderModuleFile,
    };
    for (const std::string& path : candidates) {
        // Kept loaded for the rest of the run: Qt inside cannot be unloaded.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror is read right after the failed dlopen so that this call's message is the one
            // kept.
            const char* error = ::dlerror();
            // A module that is there but does not load says why.
            if (::access(path.c_str(), F_OK) == 0) {
                problem = error != nullptr ? error : path + " does not load";
                return nullptr;
            }
            // A candidate file that does not exist just moves the search on.
            continue;
        }
        if (auto* entry = reinterpret_cast<RenderEntry>(::dlsym(module, kRenderEntryName))) {
            return entry;
        }
        problem = path + " is not talvane68ctl's render module";
        return nullptr;
    }
    // Reached only when no candidate file exists at all.
    problem = std::string("render needs ") + kRenderModuleFile + " (beside talvane68ctl or in " +
              TALVANE68_LIBDIR + "/talvane68), which a build without the Qt program does not have";
    return nullptr;
}

// Maps the --layer words, or the digits 0 and 1 for the single layers, to sheet layers. Any other
// word gives nullopt, which render reports as a usage error.
std::optional<SheetLayers> layersOfWord(const std::string& word) {
    if (word == "first" || word == "0") {
        return SheetLayers::First;
    }
    if (word == "fn" || word == "1") {
        return SheetLayers::Fn;
    }
    if (word == "both") {
        return SheetLayers::Both;
    }
    return std::nullopt;
}

int usage(Context& context, const std::string& message) {
    context.err() << "talvane68ctl: " << message << " (see talvane68ctl --help)\n";
    return kExitUsage;
}

int render(Context& context, const Args& args) {
    const bool fromKeyboard = context.flag("--keyboard");
    // Exactly one of a profile argument and --keyboard is required: the two sides are equal when
    // both are given or when neither is.
    if (fromKeyboard == !args.empty()) {
        return usage(context, fromKeyboard ? "render takes a profile or --keyboard, not both"
                                           : "render needs a profile (FILE.prf) or --keyboard");
    }
    const auto layers = layersOfWord(context.value("--layer").value_or("both"));
    if (!layers) {
        return usage(context, "--layer takes first, fn or both");
    }
    const std::optional<std::string> output = context.value("-o");
    // Without -o, or with "-", the picture is SVG on standard output. Otherwise the format is
    // taken from the ending of the output name.
    RenderFormat format = RenderFormat::Svg;
    if (output && *output != "-") {
        const auto chosen = renderFormatOf(*output);
        if (!chosen) {
            return usage(context, *output + ": the picture's name must end in .svg, .png or .pdf");
        }
        format = *chosen;
    }
    double scale = 1.0;
    if (const auto text = context.value("--scale")) {
        char* end = nullptr;
        scale = std::strtod(text->c_str(), &end);
        // strtod must consume the whole text. Empty text, trailing characters such as "2x",
        // infinity, NaN, zero and negatives are refused. For example, "1.5" parses to 1.5 with end
        // on the terminator.
        if (text->empty() || *end != '\0' || !std::isfinite(scale) || scale <= 0) {
            return usage(context, "--scale takes a number above 0, e.g. 2 or 1.5");
        }
        // This is checked after the format is known, so "--scale 2 -o a.svg" is a usage error.
        if (format != RenderFormat::Png) {
            return usage(context, "--scale is for PNG pictures only");
        }
    }

    std::unique_ptr<KeyboardProfile> profile;
    if (fromKeyboard) {
        if (!context.openKeyboard()) {
            return kExitFailure;
        }
        profile = readKeyboardProfile(context, hasBacklight(context.device().DetectDeviceType()));
    } else {
        profile = loadProfileArgument(context, args[0], "nothing was drawn");
    }
    if (!profile) {
        return kExitFailure;
    }
    std::string problem;
    const RenderEntry entry = loadRenderModule(problem);
    if (entry == nullptr) {
        return context.fail(problem);
    }
    // The sheet is always labelled in English.
    const LayoutSheet sheet = buildLayoutSheet(*profile, *layers, kEnglishCode);
    RenderRequest request;
    // The request holds only a pointer to sheet, which outlives the entry call.
    request.sheet = &sheet;
    request.format = format;
    request.scale = scale;
    RenderReply reply;
    if (!entry(kRenderModuleVersion, request, reply)) {
        // On failure the module's own error text from the reply is reported.
        return context.fail("the picture could not be drawn: " + reply.error);
    }
    if (!output || *output == "-") {
        // A failed write there is found where every command's output is checked.
        context.out() << reply.data;
        return kExitSuccess;
    }
    FileWriteFailure failure;
    // The whole picture is handed over at once. The failure text is converted from UTF-16 to UTF-8
    // for the message.
    if (!replaceFileWith(*output, reply.data, &failure)) {
        return context.fail("cannot write " + *output + ": " +
                            TextCodec::utf8FromUtf16(fileWriteFailureText(failure, kEnglishCode)) +
                            " (any file there is unchanged)");
    }
    return kExitSuccess;
}

}  // namespace

void addRenderCommand(CommandTable& table) {
    table.add(
        {"render",
         "[FILE.prf]",
         "draw the keyboard with what every key does and a legend of the lists used, as SVG on standard "
         "output or -o OUT.svg|.png|.pdf (PDF: one A4 page); --layer first|fn|both (both), --scale N for "
         "PNG",
         0,
         1,
         render,
         {},
         {"--keyboard"},
         {"--layer", "--scale", "-o"}});
}

}  // namespace talvane68::cli
