/*
 * Turns drawn letters into one string of bytes and back. Writing goes from the list of fonts
 * through DrawGlyphAtlas, which draws all the letters, to AtlasBytes, which lays them out face
 * after face behind a short header. Reading goes through a bounds-checked Reader: IndexAtlas walks
 * the whole string once and notes where each face begins, and ReadAtlasFace later decodes a single
 * face from such a position. Both use ReadFace, so they accept exactly the same layout, and that
 * layout must match AtlasBytes field for field.
 */
#include "platform/GlyphAtlas.h"

#include <cstring>

namespace lapinor::platform {
namespace {

// Eight letters without a closing zero, so it is written and compared by its size and not as a C
// string.
constexpr char kMagic[8] = {'L', 'A', 'P', 'G', 'L', 'Y', 'P', 'H'};
// IndexAtlas refuses any other number. A change to the order or width of the fields needs a new
// one, or old bytes would be read by the new rules.
constexpr std::uint32_t kVersion = 2;
// Bounds a hostile or damaged file is held to before anything is allocated from what it says.
constexpr std::uint32_t kMostFaces = 64;
constexpr std::uint32_t kLongestFaceName = 64;
constexpr std::uint32_t kMostRunsInAGlyph = 4096;
constexpr std::int32_t kLargestMeasure = 1024;

// The sizes the screens use: the frame counter, the board's digits, dialogs, buttons and titles.
constexpr std::int32_t kSizes[] = {8, 9, 10, 12, 14, 16, 18};

// The game's letters are small: every measure of a face fits one signed byte, so a face says
// whether its measures take one byte or two. That keeps the atlas a quarter of what four bytes a
// measure made it, in the page's download and in its memory.
std::int32_t MeasureBytes(const AtlasFace& face) {
    // A single measure out of range decides for the whole face: one advance of 130 among small
    // ones puts all its measures in two bytes.
    const auto fits = [](std::int32_t value) { return value >= -128 && value <= 127; };
    for (const Glyph& glyph : face.glyphs) {
        if (!fits(glyph.advance)) return 2;
        for (const InkRun& run : glyph.ink) {
            if (!fits(run.y) || !fits(run.left) || !fits(run.right)) return 2;
        }
    }
    return 1;
}

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

void PutI32(std::string& out, std::int32_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
}

void PutMeasure(std::string& out, std::int32_t value, std::int32_t bytes) {
    out.push_back(static_cast<char>(value));
    if (bytes == 2) out.push_back(static_cast<char>(value >> 8));
}

// Walks the bytes from a given position. Each read checks what is left before it touches anything
// and moves on by what it took, so callers chain reads with || and stop at the first that fails.
// After a failure the value and the position are not to be relied on.
class Reader {
  public:
    explicit Reader(std::string_view bytes, std::size_t at = 0) : bytes_(bytes), pos_(at) {}

    bool U32(std::uint32_t& value) {
        if (Left() < 4) return false;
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
    // A signed measure of one byte or two, within the atlas's bounds.
    bool Measure(std::int32_t bytes, std::int32_t& value, std::int32_t lowest) {
        if (Left() < static_cast<std::size_t>(bytes)) return false;
        const auto low = static_cast<unsigned char>(bytes_[pos_]);
        if (bytes == 1) {
            value = static_cast<std::int8_t>(low);
        } else {
            const auto high = static_cast<unsigned char>(bytes_[pos_ + 1]);
            // The two bytes are joined unsigned and only then taken as signed, which brings the
            // sign back: FE FF becomes 0xFFFE, that is -2.
            value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
        }
        pos_ += static_cast<std::size_t>(bytes);
        return value >= lowest && value <= kLargestMeasure;
    }
    bool Bytes(std::size_t count, std::string_view& taken) {
        if (Left() < count) return false;
        taken = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t At() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool ReadGlyph(Reader& in, std::int32_t bytes, Glyph& glyph) {
    std::uint32_t runs = 0;
    // The run count is held against the bytes left before room is made for it. A run is three
    // measures, so with 600 bytes left a face of one-byte measures can have at most 200 more runs,
    // and a larger count is refused without allocating.
    if (!in.Measure(bytes, glyph.advance, -kLargestMeasure) || !in.U32(runs) ||
        runs > kMostRunsInAGlyph || runs > in.Left() / (3 * static_cast<std::size_t>(bytes))) {
        return false;
    }
    glyph.ink.resize(runs);
    for (InkRun& run : glyph.ink) {
        std::int32_t y = 0, left = 0, right = 0;
        // The left edge is the lowest value allowed for the right one, so a run never goes
        // backwards; an empty run, with both equal, passes.
        if (!in.Measure(bytes, y, -kLargestMeasure) || !in.Measure(bytes, left, -kLargestMeasure) ||
            !in.Measure(bytes, right, left)) {
            return false;
        }
        run = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
               static_cast<std::int16_t>(right)};
    }
    return true;
}

// The face's name, size and weight, then (into `face`, when given) its letters.
bool ReadFace(Reader& in, AtlasEntry& entry, AtlasFace* face) {
    std::uint32_t nameLength = 0, bold = 0, bytes = 0;
    std::string_view name;
    std::int32_t height = 0;
    // Noted before the first read, so that it points at the name's length, where ReadAtlasFace has
    // to start.
    entry.at = in.At();
    if (!in.U32(nameLength) || nameLength > kLongestFaceName || !in.Bytes(nameLength, name) ||
        !in.I32(entry.size, 1, kLargestMeasure) || !in.U32(bold) || bold > 1 ||
        !in.I32(height, 0, kLargestMeasure) || !in.U32(bytes) || (bytes != 1 && bytes != 2)) {
        return false;
    }
    entry.face = name;
    entry.bold = bold == 1;
    Glyph scratch;
    for (int ch = 0; ch < 256; ++ch) {
        // Without a face to fill, each letter is read into the same scratch glyph. An index thus
        // checks every run as strictly as a full read but keeps none of them.
        Glyph& glyph = face != nullptr ? face->glyphs[ch] : scratch;
        if (!ReadGlyph(in, static_cast<std::int32_t>(bytes), glyph)) return false;
    }
    if (face != nullptr) {
        face->face = entry.face;
        face->size = entry.size;
        face->bold = entry.bold;
        face->height = height;
    }
    return true;
}

}  // namespace

// Two faces in seven sizes and two weights make 28 keys, within the 64 faces a reader accepts.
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
        // Indexing the set makes it draw a letter it does not have yet; the atlas then keeps its
        // own copy.
        for (int ch = 0; ch < 256; ++ch) face.glyphs[ch] = set[static_cast<unsigned char>(ch)];
    }
    return faces;
}

std::string AtlasBytes(const std::vector<AtlasFace>& faces) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(faces.size()));
    for (const AtlasFace& face : faces) {
        // Chosen for each face and written ahead of its letters, since the reader must know the
        // width before the first measure. The run counts stay four bytes wide either way.
        const std::int32_t bytes = MeasureBytes(face);
        PutU32(out, static_cast<std::uint32_t>(face.face.size()));
        out += face.face;
        PutI32(out, face.size);
        PutU32(out, face.bold ? 1 : 0);
        PutI32(out, face.height);
        PutU32(out, static_cast<std::uint32_t>(bytes));
        for (const Glyph& glyph : face.glyphs) {
            PutMeasure(out, glyph.advance, bytes);
            PutU32(out, static_cast<std::uint32_t>(glyph.ink.size()));
            for (const InkRun& run : glyph.ink) {
                PutMeasure(out, run.y, bytes);
                PutMeasure(out, run.left, bytes);
                PutMeasure(out, run.right, bytes);
            }
        }
    }
    return out;
}

bool IndexAtlas(std::string_view bytes, std::vector<AtlasEntry>& entries) {
    entries.clear();
    Reader in(bytes);
    std::string_view magic;
    std::uint32_t version = 0, count = 0;
    if (!in.Bytes(sizeof kMagic, magic) || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0 ||
        !in.U32(version) || version != kVersion || !in.U32(count) || count > kMostFaces) {
        return false;
    }
    // Read into a list of its own and handed over only at the end, so a face that fails halfway
    // leaves the caller's list empty. The count has already been held to its bound here.
    std::vector<AtlasEntry> read(count);
    for (AtlasEntry& entry : read) {
        if (!ReadFace(in, entry, nullptr)) return false;
    }
    // Bytes left over after the last face make the whole atlas malformed.
    if (!in.AtEnd()) return false;
    entries = std::move(read);
    return true;
}

bool ReadAtlasFace(std::string_view bytes, std::size_t at, AtlasFace& face) {
    // Reader::Left subtracts the position from the size, both unsigned; a position past the end
    // would wrap round to a huge number and pass every later check.
    if (at > bytes.size()) return false;
    Reader in(bytes, at);
    AtlasEntry entry;
    return ReadFace(in, entry, &face);
}

bool ReadAtlas(std::string_view bytes, std::vector<AtlasFace>& faces) {
    faces.clear();
    std::vector<AtlasEntry> entries;
    // The first pass checks everything and finds the positions, the second decodes each face from
    // its own, so the letters are gone through twice.
    if (!IndexAtlas(bytes, entries)) return false;
    std::vector<AtlasFace> read(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!ReadAtlasFace(bytes, entries[i].at, read[i])) return false;
    }
    faces = std::move(read);
    return true;
}

}  // namespace lapinor::platform
