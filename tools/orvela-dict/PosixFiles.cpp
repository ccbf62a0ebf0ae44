// Whole-file reads and writes with POSIX calls (the host build).

#include "tools/orvela-dict/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvela_dict {
namespace {

FileError Failure(int code, bool temporary = false) {
    using Kind = FileError::Kind;
    FileError error;
    error.code = static_cast<unsigned long>(code);
    error.temporary = temporary;
    switch (code) {
        case ENOENT:
        case ENOTDIR: error.kind = Kind::NotFound; break;
        case EACCES:
        case EPERM:
        case EROFS: error.kind = Kind::AccessDenied; break;
        case EISDIR: error.kind = Kind::IsFolder; break;
        case ETXTBSY:
        case EBUSY: error.kind = Kind::InUse; break;
        case ENOSPC:
        case EDQUOT: error.kind = Kind::DiskFull; break;
        case ENOMEM: error.kind = Kind::NoMemory; break;
        case EFBIG: error.kind = Kind::TooLarge; break;
        case ENAMETOOLONG: error.kind = Kind::NameTooLong; break;
        default: error.kind = Kind::Other; break;
    }
    return error;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    bool Close() { return Reset(-1); }
    bool Reset(int fd) {
        const bool ok = !valid() || ::close(fd_) == 0;
        fd_ = fd;
        return ok;
    }

private:
    int fd_;
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, FileError& error) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0) {
        error = Failure(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = Failure(EISDIR);
        return false;
    }
    bytes.clear();
    if (S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(file.get(), buffer, sizeof buffer);
        if (read < 0) {
            if (errno == EINTR) continue;
            error = Failure(errno);
            return false;
        }
        if (read == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
}

// The folder part of `path`, with its slash; empty for a name in the working folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ResolveLinks(const std::string& path) {
    std::string resolved = path;
    // As many links as the system itself follows; a loop of links stays a name that fails.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return resolved;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(resolved.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return resolved;
        target.resize(static_cast<std::size_t>(length));
        resolved = target.front() == '/' ? target : FolderOf(resolved) + target;
    }
    return resolved;
}

// A rename replaces a file whatever its permissions, so the read-only check is
// made before: convert has already refused a read-only output without --force.
bool WriteWholeFile(const std::string& path, std::string_view bytes, FileError& failure, bool) {
    // A short name of our own beside the target, so that the rename stays on one
    // file system and a legal name never becomes too long; one left over by a run
    // that was killed is stepped over, not reused.
    const std::string folder = FolderOf(path);
    std::string temporary;
    Descriptor file(-1);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = folder + ".orvela-dict-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        file.Reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.valid() && errno != EEXIST) break;
    }
    if (!file.valid()) {
        failure = Failure(errno, true);
        return false;
    }
    int error = 0;
    // The list keeps the permissions it had.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(file.get(), old.st_mode & 07777);
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t written = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR) error = errno;
        if (written > 0) done += static_cast<std::size_t>(written);
    }
    // The data reaches the disk before the rename makes it the dictionary.
    if (error == 0 && ::fsync(file.get()) != 0) error = errno;
    if (!file.Close() && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        failure = Failure(error);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.file = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

namespace {

// CP949 through iconv, so that the host build reads a Korean ANSI list as
// orvela-dict.exe does on a Korean Windows; Shift-JIS as Windows' code page 932.
class Cp949 final : public AnsiCodePage {
public:
    bool DecodeLine(std::string_view line, std::u16string& units) const override {
        return Decode("CP949", line, units);
    }
    bool DecodeShiftJisLine(std::string_view line, std::u16string& units) const override {
        return Decode("CP932", line, units);
    }

private:
    static bool Decode(const char* codePage, std::string_view line, std::u16string& units) {
        const iconv_t converter = ::iconv_open("UTF-16LE", codePage);
        if (converter == reinterpret_cast<iconv_t>(-1)) return false;
        std::string wide(line.size() * 4, '\0');
        char* in = const_cast<char*>(line.data());
        std::size_t inLeft = line.size();
        char* out = wide.data();
        std::size_t outLeft = wide.size();
        const bool read = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                          inLeft == 0;
        ::iconv_close(converter);
        if (!read) return false;
        for (std::size_t i = 0; i + 1 < wide.size() - outLeft; i += 2) {
            units += static_cast<char16_t>(static_cast<unsigned char>(wide[i]) |
                                           (static_cast<unsigned char>(wide[i + 1]) << 8));
        }
        return true;
    }
};

}  // namespace

const AnsiCodePage& SystemCodePage() {
    static const Cp949 codePage;
    return codePage;
}

bool IsOtherThanFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    // The permission bits, not access(): the superuser may write anything, but a
    // file someone made read-only is still meant to stay as it is.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace orvela_dict
