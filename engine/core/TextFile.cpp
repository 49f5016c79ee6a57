#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::optional<std::string> Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes, std::string* why) {
    if (path.empty()) return Fail(why, "is missing");
    // Non-blocking so that opening a pipe cannot hang the game; the type is checked on the
    // opened file itself, so nothing can be swapped in between the check and the read.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Fail(why, "is missing");
        return Fail(why, std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Fail(why, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Fail(why, "is not a regular file");
    const auto tooLarge = [&] { return Fail(why, "is larger than " + std::to_string(maxBytes) + " bytes"); };
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();

    // Read to the end rather than trusting the size: files under /proc say 0 and still
    // hold text, and a file may grow while it is read. One byte past the cap is enough
    // to know it is too large.
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size) < maxBytes ? static_cast<std::size_t>(st.st_size) + 1
                                                                : maxBytes + 1);
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (used > maxBytes) return tooLarge();
            text.resize(std::min(maxBytes + 1, used * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(why, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) return tooLarge();
    text.resize(used);
    return text;
}

}  // namespace engine
