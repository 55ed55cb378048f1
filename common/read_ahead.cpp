#include "common/read_ahead.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/diagnostics.hpp"

namespace meridox {

namespace {
constexpr std::size_t kBufferBytes = std::size_t{1} << 21;
}

ReadAhead::ReadAhead(std::FILE* stream, std::string name, DecoderMaker decoders) {
  source_.reset(stream, std::move(name), decoders);
  for (Buffer& b : buffers_) b.bytes.resize(kBufferBytes);
  reader_ = std::thread([this] { read_all(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (reader_.joinable()) reader_.join();
}

void ReadAhead::read_all() {
  for (long n = 0;; ++n) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || n - taken_ < kBuffers; });
      if (stop_) return;
    }
    Buffer& b = buffers_[n % kBuffers];
    b.size = 0;
    b.error.clear();
    // Fill the buffer whole, so that the using side wakes up seldom.
    while (b.size < b.bytes.size()) {
      std::size_t got = 0;
      if (!source_.read_or_error(b.bytes.data() + b.size, b.bytes.size() - b.size, got, b.error)) break;
      if (got == 0) break;
      b.size += got;
    }
    b.last = b.size < b.bytes.size();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      filled_ = n + 1;
    }
    changed_.notify_all();
    if (b.last) return;
  }
}

std::size_t ReadAhead::read(char* dst, std::size_t size) {
  while (!ended_) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return filled_ > taken_; });
    }
    Buffer& b = buffers_[taken_ % kBuffers];
    if (used_ < b.size) {
      const std::size_t n = std::min(size, b.size - used_);
      std::memcpy(dst, b.bytes.data() + used_, n);
      used_ += n;
      return n;
    }
    if (!b.error.empty()) {
      // The reader stops after the buffer that holds an error: wait for it,
      // so that the run ends with no thread of its own still alive.
      reader_.join();
      fail(b.error);
    }
    if (b.last) {
      ended_ = true;
      break;
    }
    used_ = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++taken_;
    }
    changed_.notify_all();
  }
  return 0;
}

}  // namespace meridox
