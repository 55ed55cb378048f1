// Asking the kernel to back a large buffer with huge pages.
//
// Large tables that are filled once and read at random (score cells, label
// look-up tables) otherwise take one page fault per 4 KB when first written
// and one address-translation miss per look-up; with 2 MB pages both become
// rare. The advice changes no content: where the kernel has no huge pages
// (or does not know the advice), the buffer works as before.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace meridox {

// Advises huge pages for the whole 2 MB pages inside [data, data + bytes);
// best to call before the buffer is first written.
void prefer_huge_pages(void* data, std::size_t bytes);

// Reserves room for `count` items in `v` and advises huge pages for it.
template <typename T>
void reserve_on_huge_pages(std::vector<T>& v, std::size_t count) {
  v.reserve(count);
  prefer_huge_pages(v.data(), v.capacity() * sizeof(T));
}

// A fixed number of items (trivially copyable) for a table read at random:
// from 1 MB on, on memory aligned to a huge page, so that every byte of it
// lies on huge pages; smaller, aligned to a cache line.
template <typename T>
class HugePageArray {
 public:
  HugePageArray() = default;
  // `count` copies of `fill`.
  HugePageArray(std::size_t count, const T& fill) : count_(count) {
    constexpr std::size_t kHuge = std::size_t{1} << 21;
    const std::size_t align = count * sizeof(T) >= kHuge / 2 ? kHuge : 64;
    const std::size_t bytes = (count * sizeof(T) + align - 1) / align * align;
    void* p = std::aligned_alloc(align, bytes == 0 ? align : bytes);
    if (p == nullptr) throw std::bad_alloc();
    if (align == kHuge) prefer_huge_pages(p, bytes);
    items_.reset(static_cast<T*>(p));
    for (std::size_t i = 0; i < count; ++i) items_[i] = fill;
  }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  std::size_t size() const { return count_; }

 private:
  struct Release {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Release> items_;  // the items
  std::size_t count_ = 0;                // how many
};

}  // namespace meridox
