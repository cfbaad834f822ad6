#pragma once

#include <cstddef>
#include <cstdint>

namespace lapinor::platform {

// The inner loops that a busy frame spends its time in: every snake segment is an outlined
// block, every skin tile a keyed copy, and the skin's grass goes over the picture a row at a
// time. All take rows of 0x00RRGGBB pixels that lie wholly inside their images.

// Top and bottom rows of ink, the rows between them ink, fill, ink.
void PaintOutlinedBlock(std::uint32_t* topLeft, std::size_t stride, std::size_t width,
                        std::size_t height, std::uint32_t ink, std::uint32_t fill);

// Copies the block but keeps the target wherever the source has the `key` colour.
void CopyBlockKeyed(const std::uint32_t* from, std::size_t fromStride, std::uint32_t* to,
                    std::size_t toStride, std::size_t width, std::size_t height, std::uint32_t key);

// Copies a row, but takes the pixel of `under` wherever the source has the `key` colour: what a
// keyed copy over a copy of `under` leaves, in one pass.
void CopyRowKeyedOver(const std::uint32_t* from, const std::uint32_t* under, std::uint32_t* to,
                      std::size_t width, std::uint32_t key);

}  // namespace lapinor::platform
