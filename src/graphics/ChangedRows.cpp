#include "graphics/ChangedRows.h"

#include <algorithm>
#include <cstring>

namespace lapinor::graphics {
namespace {

// Written so that the compiler compares many pixels at once, without a branch per pixel.
bool SameRow(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < count; ++i) differ |= a[i] ^ b[i];
    return differ == 0;
}

}  // namespace

Rows ChangedRows::Find(const Image& picture, Rows mayDiffer) {
    const auto width = static_cast<std::size_t>(picture.Width());
    const auto height = static_cast<std::size_t>(picture.Height());
    const bool known = last_.size() == width * height && width_ == picture.Width();
    changed_.assign(height, 1);
    width_ = picture.Width();
    if (!known) {
        last_.assign(picture.Pixels(), picture.Pixels() + width * height);
        return {0, picture.Height()};
    }
    Rows rows{picture.Height(), 0};
    const auto first = static_cast<std::size_t>(std::max(mayDiffer.top, 0));
    const auto last = std::min(static_cast<std::size_t>(std::max(mayDiffer.bottom, 0)), height);
    for (std::size_t y = 0; y < height; ++y) {
        if (y < first || y >= last) {
            changed_[y] = 0;
            continue;
        }
        const std::uint32_t* row = picture.Pixels() + y * width;
        std::uint32_t* kept = last_.data() + y * width;
        if (SameRow(row, kept, width)) {
            changed_[y] = 0;
            continue;
        }
        std::memcpy(kept, row, width * sizeof(std::uint32_t));
        if (rows.Empty()) rows.top = static_cast<std::int32_t>(y);
        rows.bottom = static_cast<std::int32_t>(y) + 1;
    }
    return rows.Empty() ? Rows{} : rows;
}

}  // namespace lapinor::graphics
