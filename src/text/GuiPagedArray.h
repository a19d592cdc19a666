#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Values by index in pages of 2^PageBits, a page made (every value blank) when one of its
// indices is first asked for: indices that run into the tens of thousands (a CJK font's
// glyphs) cost the pages in use, not everything up to the highest index.
template <class T, unsigned PageBits = 8>
class GuiPagedArray {
public:
    explicit GuiPagedArray(T blank = T{}) : mBlank(blank) {}

    T& operator[](std::size_t index) {
        const std::size_t p = index >> PageBits;
        if (p >= mPages.size()) {
            mPages.resize(p + 1);
        }
        if (!mPages[p]) {
            mPages[p] = std::make_unique<Page>();
            mPages[p]->fill(mBlank);
        }
        return (*mPages[p])[index & ((std::size_t{1} << PageBits) - 1)];
    }

    // f(value) for every value of the pages made, blank ones included.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& page : mPages) {
            if (page) {
                for (const T& value : *page) {
                    f(value);
                }
            }
        }
    }

    void clear() { mPages.clear(); }

private:
    using Page = std::array<T, std::size_t{1} << PageBits>;
    T mBlank;
    std::vector<std::unique_ptr<Page>> mPages;
};
