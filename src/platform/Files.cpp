/*
 * Reads whole files up to a size limit and replaces files through a temporary one. The writer puts
 * its process id into the temporary's name; RemoveStaleTemporaries later reads the id back to tell
 * leftovers of ended processes from files still being written. Failures come back as return
 * values, with a reason in why when the caller passes one.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ug {

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested ahead of ec, which may be set for a missing file as well; callers thus get NoSuchFile
  // itself.
  if (status.type() == std::filesystem::file_type::not_found) return refuse(NoSuchFile);
  if (ec) return refuse(ec.message());
  if (status.type() == std::filesystem::file_type::directory) return refuse("it is a folder");
  if (status.type() != std::filesystem::file_type::regular) return refuse("it is not a plain file");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return refuse(ec.message());
  if (size > maxBytes) {
    // Whole mebibytes are shown as such: a limit of 2097152 reads "2 MiB", one of 1000 "1000
    // bytes".
    const bool mebibytes = maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0;
    return refuse("larger than " + std::to_string(mebibytes ? maxBytes >> 20 : maxBytes) + (mebibytes ? " MiB" : " bytes"));
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(std::strerror(errno != 0 ? errno : EIO));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was taken; only the bytes really read are kept.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  // In the same folder as path, so the rename stays within one file system and swaps the file in
  // one step; until then the old content is untouched.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno != 0 ? errno : EIO));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      // Saved first, because close and remove may change errno.
      const int error = errno != 0 ? errno : EIO;  // a full disk says so here
      out.close();
      std::remove(temp.c_str());
      return fail(std::strerror(error));
    }
    out.close();
    if (!out) {
      const int error = errno != 0 ? errno : EIO;
      std::remove(temp.c_str());
      return fail(std::strerror(error));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return fail(ec.message());
  }
  return true;
}

namespace {

// The process id a temporary name of WriteFileAtomically ends with, or 0.
pid_t TemporaryOwner(const std::string& name) {
  // "save.dat.tmp123" gives 123. A name with nothing before ".tmp" has no owner, and the limit of
  // ten digits keeps stoll within range.
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0) return 0;
  const std::string digits = name.substr(at + 4);
  if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const long long pid = std::stoll(digits);
  return pid > std::numeric_limits<pid_t>::max() ? 0 : static_cast<pid_t>(pid);
}

}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = TemporaryOwner(name);
    if (owner <= 0 || owner == ::getpid()) continue;
    struct stat info {};
    // lstat does not follow links, so a symbolic link is passed over, as are other users' files.
    // Below, ESRCH alone proves the process gone; a refusal for lack of permission means it
    // exists.
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) continue;
    // A process of that number still running may be the writer (or a stranger who took
    // its number): its file stays.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code gone;
    if (std::filesystem::remove(it->path(), gone)) removed.push_back(name);
  }
  return removed;
}

std::string NormalizeSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // A path that cannot be examined counts as absent.
  return std::filesystem::exists(path, ec);
}

}  // namespace ug
