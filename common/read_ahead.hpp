// Reading an input on a second thread, ahead of the thread that uses it.
//
// For compressed input: one core inflates while the other parses. The reading
// thread fills a few large buffers in turn; the using thread takes them in
// the same order, so it sees exactly the bytes that a plain read gives. A
// read error or damaged data is handed over with the bytes before it and
// reported by the using thread, where the error ends the run.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/byte_source.hpp"

namespace meridox {

class ReadAhead {
 public:
  // Starts reading `stream` (plain or compressed data, decoded as
  // ByteSource does with `decoders`; the caller keeps it open until this
  // object is gone); `name` names it in messages.
  ReadAhead(std::FILE* stream, std::string name, DecoderMaker decoders = nullptr);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Fills dst with up to `size` bytes of the input's text; 0 at its end. A
  // read error ends the run with "NAME: ..." and status 1.
  std::size_t read(char* dst, std::size_t size);

 private:
  static constexpr int kBuffers = 4;
  struct Buffer {
    std::vector<char> bytes;  // the text read
    std::size_t size = 0;     // bytes of it that hold text
    bool last = false;        // nothing follows this buffer
    std::string error;        // why reading stopped after it (empty: no error)
  };
  void read_all();

  ByteSource source_;            // the input
  Buffer buffers_[kBuffers];     // filled in turn, 0, 1, ..., kBuffers - 1, 0, ...
  std::mutex mutex_;             // guards filled_, taken_ and stop_
  std::condition_variable changed_;
  long filled_ = 0;              // buffers filled so far
  long taken_ = 0;               // buffers used up so far
  bool stop_ = false;            // the using side has gone: stop reading
  std::size_t used_ = 0;         // bytes of the current buffer already handed out
  bool ended_ = false;           // the last buffer has been used up
  std::thread reader_;           // fills the buffers
};

}  // namespace meridox
