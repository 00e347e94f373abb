#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/SaveHealth.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::atomic<unsigned> g_tempCounter{0};

std::string DirOf(const std::string& path) {
    fs::path p(path);
    fs::path dir = p.parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

// write may take only part of the bytes, so the loop goes on from where it stopped; a signal
// (EINTR) just means trying again.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse fsync on folders; the rename itself has happened either way.
    (void)::fsync(fd);
    ::close(fd);
}

// Makes renames durable off the saving thread. The file's own data is synced before its rename,
// so whatever the folder's entry says after a power cut, it names a whole file: the new one
// once the folder is synced, or else the old one, which was whole too. Killing the process
// changes nothing here: the rename is in the kernel's hands the moment it returns. Queued
// folders are synced before the process ends.
class FolderSyncer {
public:
    ~FolderSyncer() {
        {
            std::lock_guard<std::mutex> g(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_ && owner_ == ::getpid())
            thread_->join();
        else
            (void)thread_.release();  // a forked child has the object but not the thread
        for (const std::string& dir : queue_) SyncDir(dir);
    }
    void Add(const std::string& dir) {
        if (thread_ && owner_ != ::getpid()) {
            SyncDir(dir);  // in a forked child: no thread to hand it to
            return;
        }
        {
            std::lock_guard<std::mutex> g(mutex_);
            if (std::find(queue_.begin(), queue_.end(), dir) == queue_.end()) queue_.push_back(dir);
            ++pending_;
            if (!thread_) {
                owner_ = ::getpid();
                thread_ = std::make_unique<std::thread>([this] { Run(); });
            }
        }
        wake_.notify_all();
    }
    void Flush() {
        if (thread_ && owner_ != ::getpid()) return;
        std::unique_lock<std::mutex> g(mutex_);
        idle_.wait(g, [this] { return pending_ == 0 || stop_; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> g(mutex_);
        while (true) {
            wake_.wait(g, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::string dir = std::move(queue_.front());
            queue_.erase(queue_.begin());
            g.unlock();
            SyncDir(dir);
            g.lock();
            // Folders asked for while this one was being synced wait for the next round.
            pending_ = static_cast<int>(queue_.size());
            if (pending_ == 0) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> queue_;
    int pending_ = 0;
    bool stop_ = false;
    pid_t owner_ = 0;
    std::unique_ptr<std::thread> thread_;
};

FolderSyncer& Syncer() {
    static FolderSyncer syncer;
    return syncer;
}

std::string TimestampNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

void AtomicFile::FlushFolderSyncs() { Syncer().Flush(); }

bool AtomicFile::WriteAtomic(const std::string& path, std::string_view bytes, bool durable) {
    const fs::path target(path);
    const std::string dir = DirOf(path);
    const std::string temp =
        (fs::path(dir) /
         (target.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
          std::to_string(g_tempCounter.fetch_add(1))))
            .string();
    // Only durable writes count as saves; a backup that could not be refreshed is not one.
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        const std::string why = err ? std::strerror(err) : "the write was refused";
        if (durable)
            SaveHealth::Failed(path, why);
        else
            Log::Warning("could not save " + path + ": " + why);
        return false;
    };
    if (!SaveHealth::Step(SaveHealth::kWrite, path)) return fail(ENOSPC);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno);
    bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0) {
        if (ok) err = errno;
        ok = false;
    }
    if (!ok) return fail(err);
    if (durable && !SaveHealth::Step(SaveHealth::kSynced, path)) return fail(ENOSPC);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    if (durable) {
        SaveHealth::Step(SaveHealth::kRenamed, path);
        // One sync on the caller's path (the data, above); the folder's follows off it.
        Syncer().Add(dir);
        SaveHealth::Succeeded(path);
    }
    return true;
}

std::optional<std::string> AtomicFile::ReadFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that a FIFO or a device in the file's place cannot stall the game; only
    // regular files are read at all.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 15];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        // A file that grows while it is read is cut off at the cap, not followed.
        if (out.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

AtomicFile::Entry AtomicFile::EntryAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Entry::Missing;
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) return Entry::Dangling;
        st = target;
    }
    if (S_ISREG(st.st_mode)) return Entry::Regular;
    if (S_ISDIR(st.st_mode)) return Entry::Directory;
    return Entry::Special;
}

bool AtomicFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool AtomicFile::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    return errno == ENOENT;
}

bool AtomicFile::Copy(const std::string& from, const std::string& to) {
    auto bytes = ReadFile(from);
    return bytes && WriteAtomic(to, *bytes);
}

std::optional<std::string> AtomicFile::MoveAside(const std::string& path, std::string_view tag) {
    // Whatever sits in the file's place (a file, a folder, a FIFO, a stray link) is moved, so
    // that the name is free for a good copy and nothing of the player's is deleted.
    if (EntryAt(path) == Entry::Missing) return std::nullopt;
    const std::string base = path + "." + std::string(tag) + "-" + TimestampNow();
    // Count on until a name is free: stopping at some limit would rename over, and so lose,
    // a copy kept earlier in the same second.
    std::string dest = base;
    std::error_code ec;
    for (unsigned long n = 1; fs::exists(fs::symlink_status(dest, ec)); ++n)
        dest = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), dest.c_str()) != 0) {
        Log::Error("cannot move " + path + " aside: " + std::strerror(errno));
        return std::nullopt;
    }
    SyncDir(DirOf(path));
    return dest;
}

// Must not run while a WriteAtomic of the same path is under way: the name prefix matches live
// temporaries too.
int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(DirOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace engine
