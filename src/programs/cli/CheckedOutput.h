#pragma once

// Standard output as the commands write it: a stream buffer over a
// descriptor that remembers the first failed write, so that a command whose
// output did not reach its destination (a full disk, /dev/full, a closed
// descriptor) ends with status 1 and the system's reason instead of 0.

#include <streambuf>
#include <string>
#include <vector>

namespace talvane68::cli {

class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(int fd);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Writes out what is buffered; false once any write has failed.
    bool flushAll();
    // errno of the first failed write; 0 while every write succeeded.
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool writeOut(const char* data, std::size_t size);

    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// Gives the standard descriptors 0, 1 and 2 that the program was started
// without a stand-in that fails every write (/dev/null opened for reading),
// so that no file opened later takes their number and receives the output.
void occupyClosedStandardDescriptors();

// The message for a failed write to standard output: "cannot write to
// standard output: no space left on device".
std::string outputFailureMessage(int error);

}  // namespace talvane68::cli
