/*
 * Takes the size from the first 26 bytes, enough for either header form, and rewinds the stream so
 * the picture can then be read from its start.
 */
#include "platform/BmpHeader.h"

namespace lapinor::platform {

bool ReadBmpSize(std::FILE* file, std::int64_t& width, std::int64_t& height) {
    unsigned char head[26];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return false;
    if (head[0] != 'B' || head[1] != 'M') return false;
    auto u16 = [&](int at) { return std::uint32_t{head[at]} | std::uint32_t{head[at + 1]} << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    if (u32(14) == 12) {
        width = u16(18);
        height = u16(20);
    } else {
        width = static_cast<std::int32_t>(u32(18));
        height = static_cast<std::int32_t>(u32(22));
    }
    // Already widened to 64 bits, so even -2147483648 negates without overflow.
    if (height < 0) height = -height;
    return std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace lapinor::platform
