/*
 * Reads whole files and replaces them so that the target path does not show a half-written file. A
 * write goes to a uniquely named temporary beside the target, which is then renamed over it; Copy
 * is a read followed by such a write. The marker in the temporary's name lets
 * RemoveStaleTemporaries find what an interrupted write left. Failures come back as false or an
 * empty optional.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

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

std::string TimestampNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

bool AtomicFile::WriteAtomic(const std::string& path, std::string_view bytes, bool durable) {
    const fs::path target(path);
    const std::string dir = DirOf(path);
    // For save.json, process 1234 and counter 0 the name is save.json.tmp-1234-0. The process id
    // and counter keep parallel writers apart; the same folder is used because rename cannot cross
    // file systems.
    const std::string temp =
        (fs::path(dir) /
         (target.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
          std::to_string(g_tempCounter.fetch_add(1))))
            .string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the target name
    // on incomplete contents.
    bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("could not save " + path + ": " + std::strerror(err));
        return false;
    }
    // Helps the rename itself survive a power cut.
    if (durable) SyncDir(dir);
    return true;
}

std::optional<std::string> AtomicFile::ReadFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // A folder can be opened for reading too, so the type is checked here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the buffer; the loop reads until end of file, even if the file
    // has grown.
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
    }
    ::close(fd);
    return out;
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
    if (!Exists(path)) return std::nullopt;
    const std::string base = path + "." + std::string(tag) + "-" + TimestampNow();
    // Count on until a name is free: stopping at some limit would rename over, and so lose,
    // a copy kept earlier in the same second.
    std::string dest = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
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
