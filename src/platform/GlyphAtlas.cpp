#include "platform/GlyphAtlas.h"

#include <cstring>

namespace lapinor::platform {
namespace {

constexpr char kMagic[8] = {'L', 'A', 'P', 'G', 'L', 'Y', 'P', 'H'};
constexpr std::uint32_t kVersion = 1;
// Bounds a hostile or damaged file is held to before anything is allocated from what it says.
constexpr std::uint32_t kMostFaces = 64;
constexpr std::uint32_t kLongestFaceName = 64;
constexpr std::uint32_t kMostRunsInAGlyph = 4096;
constexpr std::int32_t kLargestMeasure = 1024;
constexpr std::size_t kRunBytes = 12;

// The sizes the screens use: the frame counter, the board's digits, dialogs, buttons and titles.
constexpr std::int32_t kSizes[] = {8, 9, 10, 12, 14, 16, 18};

void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

void PutI32(std::string& out, std::int32_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::uint32_t& value) {
        if (bytes_.size() - pos_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= std::uint32_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
        }
        pos_ += 4;
        return true;
    }
    bool I32(std::int32_t& value, std::int32_t lowest, std::int32_t highest) {
        std::uint32_t raw = 0;
        if (!U32(raw)) return false;
        value = static_cast<std::int32_t>(raw);
        return value >= lowest && value <= highest;
    }
    bool Bytes(std::size_t count, std::string_view& taken) {
        if (bytes_.size() - pos_ < count) return false;
        taken = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool ReadGlyph(Reader& in, Glyph& glyph) {
    std::uint32_t runs = 0;
    if (!in.I32(glyph.advance, -kLargestMeasure, kLargestMeasure) || !in.U32(runs) ||
        runs > kMostRunsInAGlyph || runs > in.Left() / kRunBytes) {
        return false;
    }
    glyph.ink.resize(runs);
    for (InkRun& run : glyph.ink) {
        std::int32_t y = 0, left = 0, right = 0;
        if (!in.I32(y, -kLargestMeasure, kLargestMeasure) ||
            !in.I32(left, -kLargestMeasure, kLargestMeasure) ||
            !in.I32(right, left, kLargestMeasure)) {
            return false;
        }
        run = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
               static_cast<std::int16_t>(right)};
    }
    return true;
}

bool ReadFace(Reader& in, AtlasFace& face) {
    std::uint32_t nameLength = 0, bold = 0;
    std::string_view name;
    if (!in.U32(nameLength) || nameLength > kLongestFaceName || !in.Bytes(nameLength, name) ||
        !in.I32(face.size, 1, kLargestMeasure) || !in.U32(bold) || bold > 1 ||
        !in.I32(face.height, 0, kLargestMeasure)) {
        return false;
    }
    face.face = name;
    face.bold = bold == 1;
    for (Glyph& glyph : face.glyphs) {
        if (!ReadGlyph(in, glyph)) return false;
    }
    return true;
}

}  // namespace

std::vector<AtlasKey> GameFontKeys() {
    std::vector<AtlasKey> keys;
    for (const char* face : {kSansFace, kMonoFace}) {
        for (std::int32_t size : kSizes) {
            for (bool bold : {false, true}) keys.push_back({face, size, bold});
        }
    }
    return keys;
}

std::vector<AtlasFace> DrawGlyphAtlas(Fonts& fonts) {
    std::vector<AtlasFace> faces;
    for (const AtlasKey& key : GameFontKeys()) {
        Font font;
        font.face = key.face;
        font.size = key.size;
        font.bold = key.bold;
        GlyphSet& set = fonts.Get(font);
        AtlasFace& face = faces.emplace_back();
        face.face = key.face;
        face.size = key.size;
        face.bold = key.bold;
        face.height = set.Height();
        for (int ch = 0; ch < 256; ++ch) face.glyphs[ch] = set[static_cast<unsigned char>(ch)];
    }
    return faces;
}

std::string AtlasBytes(const std::vector<AtlasFace>& faces) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(faces.size()));
    for (const AtlasFace& face : faces) {
        PutU32(out, static_cast<std::uint32_t>(face.face.size()));
        out += face.face;
        PutI32(out, face.size);
        PutU32(out, face.bold ? 1 : 0);
        PutI32(out, face.height);
        for (const Glyph& glyph : face.glyphs) {
            PutI32(out, glyph.advance);
            PutU32(out, static_cast<std::uint32_t>(glyph.ink.size()));
            for (const InkRun& run : glyph.ink) {
                PutI32(out, run.y);
                PutI32(out, run.left);
                PutI32(out, run.right);
            }
        }
    }
    return out;
}

bool ReadAtlas(std::string_view bytes, std::vector<AtlasFace>& faces) {
    faces.clear();
    Reader in(bytes);
    std::string_view magic;
    std::uint32_t version = 0, count = 0;
    if (!in.Bytes(sizeof kMagic, magic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0 ||
        !in.U32(version) || version != kVersion || !in.U32(count) || count > kMostFaces) {
        return false;
    }
    std::vector<AtlasFace> read(count);
    for (AtlasFace& face : read) {
        if (!ReadFace(in, face)) return false;
    }
    if (!in.AtEnd()) return false;
    faces = std::move(read);
    return true;
}

}  // namespace lapinor::platform
