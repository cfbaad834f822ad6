#pragma once

#include <cstddef>
#include <cstdint>

namespace lapinor::platform {

// The two inner loops that a busy frame spends its time in: every covered cell and every snake
// segment is an outlined block, every skin tile a keyed copy. Both take rows of 0x00RRGGBB
// pixels that lie wholly inside their images.

// Top and bottom rows of ink, the rows between them ink, fill, ink.
void PaintOutlinedBlock(std::uint32_t* topLeft, std::size_t stride, std::size_t width,
                        std::size_t height, std::uint32_t ink, std::uint32_t fill);

// Copies the block but keeps the target wherever the source has the `key` colour.
void CopyBlockKeyed(const std::uint32_t* from, std::size_t fromStride, std::uint32_t* to,
                    std::size_t toStride, std::size_t width, std::size_t height, std::uint32_t key);

}  // namespace lapinor::platform
