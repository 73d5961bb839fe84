#pragma once

// Replacing a file whole: the new content goes to a file of our own beside
// the target, which is then renamed over it, so the old file stays whole when
// anything fails. Used for profile files.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace talvane68 {

// Why a file could not be written.
struct FileWriteFailure {
    enum class Kind {
        None,
        System,         // a system call failed: systemError holds errno
        LinkRefused,    // component is another user's link in a folder others can write to
        FolderRefused,  // component is another user's folder in a folder others can write to
        Replaced,       // our temporary file was swapped for something else before the rename
        NotRegular,     // the target is a device, a FIFO or a socket, which a file would replace
    };
    Kind kind = Kind::None;
    int systemError = 0;
    // The path the failure is about when it is not the target itself: a
    // folder on the way, or the refused link.
    std::string component;
};

// The failure as a short text in "zh-CN" or (any other code) English, with
// the system's reason: "no space left on device", "/tmp/x is another user's
// symbolic link in a folder others can write to".
std::u16string fileWriteFailureText(const FileWriteFailure& failure, std::string_view language);

// Whether a symbolic link may be followed by the user follower: in a folder
// that others may write to (its group or everyone, sticky or not), only a
// link owned by the follower, by root or by the folder's owner; elsewhere
// always. The kernel's protected links cover only sticky folders that
// everyone writes to.
bool mayFollowLink(const struct stat& folder, const struct stat& link, uid_t follower);

// Whether name is one of the temporary files replaceFile makes for a target
// named targetName: "." + targetName + ".talvane68-save-" and eight letters
// or digits, a name nobody picks by hand.
bool isTemporaryNameFor(std::string_view name, std::string_view targetName);

// Writes the content into fd, a new empty file; false with errno set when it
// cannot.
using FileContentWriter = std::function<bool(int fd)>;

// Replaces the file at path with what write puts into a new file. The path is
// walked a folder at a time without following links; a link on the way (or
// at path itself) is followed unless mayFollowLink refuses it, and a folder
// on the way is entered only when mayFollowLink would follow a link of its
// owner there; either refusal fails the whole save. The content is written only through the descriptor of a
// file this call created (unnamed where the file system allows, else under a
// temporary name taken with O_EXCL), synced, and renamed over the target; no
// name is opened again. Temporary files of earlier saves of the same target
// that were cut short (ours by name and owner, unlocked, and an hour old) are
// removed first. Only a regular file is replaced (a device, a FIFO or a
// socket at path is refused). A new file gets the permissions the umask
// allows, a replaced one keeps its own. False on any failure, with failure (when given)
// saying why and nothing left behind.
bool replaceFile(const std::string& path, const FileContentWriter& write, FileWriteFailure* failure = nullptr);

// For tests: called with the temporary file's path as soon as it has a name
// in the folder, before it is renamed; and whether unnamed files are tried.
struct ReplaceFileHooks {
    std::function<void(const std::string& temporary)> named;
    bool unnamedFiles = true;
};
void setReplaceFileHooks(ReplaceFileHooks hooks);

}  // namespace talvane68
