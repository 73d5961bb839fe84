#pragma once

// Replacing a file whole: the new content goes to a temporary file beside the
// target, which is then renamed over it, so the old file stays whole when
// anything fails. Used for profile files.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace talvane68 {

// Whether a symbolic link may be followed by the user follower: in a folder
// that is sticky and writable by everyone (like /tmp), only a link owned by
// the follower or by the folder's owner; elsewhere always. This is the rule
// the kernel applies to protected links, applied by the program whatever the
// system's setting.
bool mayFollowLink(const struct stat& folder, const struct stat& link, uid_t follower);

// Whether name is one of the temporary files replaceFile makes for a target
// named targetName: "." + targetName + "." and six letters or digits.
bool isTemporaryNameFor(std::string_view name, std::string_view targetName);

// Replaces the file at path with what write puts into the temporary file
// whose path it is given. A symbolic link at path is followed (the file it
// points at is replaced and the link kept) unless mayFollowLink refuses it,
// which fails the whole save. Temporary files of earlier saves of the same
// target that were cut short are removed first. A new file gets the
// permissions the umask allows, a replaced one keeps its own. False on any
// failure, with nothing left behind.
bool replaceFile(const std::string& path, const std::function<bool(const std::string& temporary)>& write);

}  // namespace talvane68
