/*
 * Each run goes through create, then write_level once per k, then commit, and every step returns
 * false with a message on failure. Files are written under staging_, while messages name target_,
 * the path the user knows. The hidden folder is also registered with the interrupt code, so either
 * the destructor or a signal can remove it until the rename succeeds.
 */
#include "finder/community_output.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "finder/interrupt_cleanup.hpp"

namespace finder {

namespace fs = std::filesystem;

namespace {

// Permissions that mkdir would give a new folder under the process's umask.
fs::perms default_folder_perms() {
  // The umask can only be read by setting it, so it is 0 for a moment for the whole process. A
  // mask of 022 gives 0755.
  mode_t mask = umask(0);
  umask(mask);
  return static_cast<fs::perms>(0777 & ~mask);
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};

}  // namespace

OutputFolder::~OutputFolder() {
  if (staging_.empty()) return;
  std::error_code ec;
  fs::remove_all(staging_, ec);
  interrupts::set_folder_to_remove("");
}

bool OutputFolder::create(const std::string& target, std::string& error) {
  target_ = target;
  while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
  fs::path path(target_);
  std::string base = path.filename().string();
  if (base.empty() || base == "." || base == "..") {
    error = "cannot create output folder " + target + ": not a folder name";
    return false;
  }
  std::error_code ec;
  // The link itself is examined, so a symbolic link is refused even when it leads to an empty
  // folder.
  fs::file_status status = fs::symlink_status(path, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status) || !fs::is_empty(path, ec)) {
      error = "cannot create output folder " + target + ": it already exists";
      return false;
    }
  }
  fs::path parent = path.parent_path();
  std::string pattern = (parent / ("." + base + ".partial-XXXXXX")).string();
  int error_number = 0;
  auto make = [&] {
    if (mkdtemp(pattern.data()) != nullptr) return pattern;
    error_number = errno;
    return std::string();
  };
  // mkdtemp fills in the X's within `pattern` itself, which is why `pattern` names the real folder
  // afterwards.
  if (!interrupts::create_folder_to_remove(make)) {
    error = "cannot create output folder " + target + ": " + std::strerror(error_number);
    return false;
  }
  staging_ = pattern;
  // mkdtemp makes the folder private to its owner, and the rename would carry that over to the
  // target.
  fs::permissions(staging_, default_folder_perms(), ec);
  return true;
}

bool OutputFolder::write_level(int32_t k, const Communities& communities, const Graph& graph,
                               const std::vector<std::string>& comments, std::string& error) {
  fs::path folder = fs::path(staging_) / ("k=" + std::to_string(k));
  std::error_code ec;
  fs::create_directory(folder, ec);
  std::string file = (folder / "communities").string();
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "w"));
  auto failed = [&] {
    error = "cannot write " + target_ + "/k=" + std::to_string(k) + "/communities: " +
            std::strerror(errno);
    return false;
  };
  if (ec || out == nullptr) return failed();
  std::string text;
  for (const std::string& comment : comments) text += "# " + comment + "\n";
  for (std::size_t c = 0; c < communities.size(); ++c) {
    text += std::to_string(c);
    text += ": ";
    for (int32_t p : communities[c]) {
      text += graph.name(p);
      text += ' ';
    }
    text += '\n';
    if (text.size() >= (std::size_t{1} << 20)) {
      if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) return failed();
      text.clear();
    }
  }
  if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) return failed();
  // Buffered text may reach the disk only on closing, so the file is released from its owner and
  // the result of fclose is checked.
  if (std::fclose(out.release()) != 0) return failed();
  return true;
}

bool OutputFolder::commit(std::string& error) {
  // rename replaces an empty folder but fails on one filled since create looked.
  if (!interrupts::commit_folder(
          [&] { return std::rename(staging_.c_str(), target_.c_str()) == 0; })) {
    error = "cannot create output folder " + target_ + ": " + std::strerror(errno);
    return false;
  }
  staging_.clear();
  return true;
}

}  // namespace finder
