#pragma once

// Reading a file the user named (a profile, a firmware image) without
// trusting what the name points at: only a regular file of bounded size is
// read, and anything else is refused before a byte is read from it, so a
// FIFO cannot block and a device such as /dev/zero cannot fill memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace talvane68 {

struct FileReadFailure {
    enum class Kind {
        None,
        System,      // open or read failed; systemError holds errno
        NotRegular,  // a FIFO, a device or a socket
        TooLarge,    // over the caller's limit
    };
    Kind kind = Kind::None;
    int systemError = 0;
    std::uint64_t limit = 0;  // the limit, for TooLarge
};

// Opens the regular file at path for reading when it holds at most maxBytes
// and puts its size in size; -1 with the failure otherwise. The caller
// closes the descriptor.
int openRegularFile(const std::string& path, std::uint64_t maxBytes, std::uint64_t& size,
                    FileReadFailure& failure);

// Reads the whole regular file at path, at most maxBytes, into bytes. A
// directory is a System failure with EISDIR. On failure bytes is empty.
bool readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                     FileReadFailure& failure);

// The system's reason for an errno value, short, in "zh-CN" or (any other
// code) English: "no such file", "permission denied", "no space left on
// device"; others as strerror words them, in small letters.
std::u16string systemErrorText(int error, std::string_view language);

// The failure as a short text in "zh-CN" or (any other code) English, as the
// system words it: "no such file", "permission denied", "is a directory".
std::u16string fileReadFailureText(const FileReadFailure& failure, std::string_view language);

}  // namespace talvane68
