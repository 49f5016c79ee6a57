#pragma once
#include <string>

namespace engine {

// One running copy of the game per data folder. Two copies on one save each keep their own
// view of the balances (the diamonds on screen, the round's takings) and write it back over
// the other's, so purchases get lost whatever the store does per write; the second copy is
// refused instead. The lock is an advisory flock() on a small file in the folder: the system
// drops it when the holder exits in any way, SIGKILL included, so it never goes stale.
class FolderLock {
public:
    enum class State {
        Held,           // this run holds the folder
        HeldElsewhere,  // another process holds it: do not use the folder
        Unavailable,    // no lock file can be made (a read-only folder): nothing to guard
    };

    // Takes the lock on `lockFile` (created when missing) without waiting.
    explicit FolderLock(const std::string& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is HeldElsewhere or Unavailable, for the message.
    const std::string& detail() const { return detail_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string detail_;
};

}  // namespace engine
