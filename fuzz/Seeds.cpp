// Writes the fuzzers' first inputs, one folder per harness, from the game's own content (the
// staged game folder) and from the game's own save functions. Pictures are shrunk and only the
// short sounds taken, so that every run of an input stays quick.
//
//     lapinor_fuzz_seeds GAME_FOLDER SEED_FOLDER

#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <png.h>

#include "SkinInput.h"
#include "app/Application.h"
#include "data/HallOfFameFile.h"
#include "data/SettingsFile.h"
#include "data/WindowFile.h"
#include "platform/Jpeg.h"
#include "platform/desktop/JpegEncoder.h"
#include "platform/headless/HeadlessWindow.h"
#include "render/SkinTiles.h"

namespace lapinor::fuzz {
namespace {

namespace fs = std::filesystem;

// Sounds longer than this are the music tracks: a fuzzer would spend its time decoding them.
constexpr std::uintmax_t kLongestSound = 16 * 1024;

// Reads in binary so that no byte is changed on the way. A file that cannot be opened gives an
// empty string, as the stream is then at its end from the start.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One harness's folder of seeds. Building it makes the folder, parents included, and nothing
// clears it: seeds left by an earlier run stay unless a new one has the same name.
class SeedFolder {
  public:
    // The parameter is moved into `path_` before the body runs, so the body must use `path_`;
    // `path` may be empty by then.
    explicit SeedFolder(fs::path path) : path_(std::move(path)) { fs::create_directories(path_); }

    // A seed of the same name is replaced. A file that cannot be opened leaves the stream failed,
    // which is seen after the write and ends the whole run with 1.
    void Add(const std::string& name, const std::string& bytes) {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (path_ / name).c_str());
            std::exit(1);
        }
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Content that does not load ends the run, so the callers can use the picture without a check. The
// inner call needs its `platform::`, since this function has the same name.
platform::Image LoadJpeg(const fs::path& path) {
    platform::Image image;
    if (!platform::LoadJpeg(path.string(), image)) {
        std::fprintf(stderr, "cannot load %s; is the content generated?\n", path.c_str());
        std::exit(1);
    }
    return image;
}

platform::Image LoadBmp(const fs::path& path) {
    platform::Image image;
    if (!image.LoadBmp(path.string())) {
        std::fprintf(stderr, "cannot load %s; is the content generated?\n", path.c_str());
        std::exit(1);
    }
    return image;
}

// Takes the nearest source pixel, with no averaging, and stretches to the size given whatever the
// proportions. From 600 wide to 60, column 59 reads column 59 * 600 / 60 = 590; as x stays below
// the width, the result stays below the source's width.
platform::Image Shrunk(const platform::Image& from, std::int32_t width, std::int32_t height) {
    platform::Image to;
    to.SetSize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            to.SetPixel(x, y, from.PixelAt(x * from.Width() / width, y * from.Height() / height));
        }
    }
    return to;
}

// Shift 16 gives red, 8 green and 0 blue of a 0x00RRGGBB pixel: 0x102030 with shift 8 gives 0x20.
std::uint8_t Component(std::uint32_t pixel, int shift) {
    return static_cast<std::uint8_t>((pixel >> shift) & 0xFFu);
}

enum class JpegKind { baseline, progressive, grey };

// Baseline with the standard tables, progressive, and grey: the forms of JPEG a player's
// picture may come in, each taking its own path through the decoder.
std::string EncodeJpeg(const platform::Image& image, JpegKind kind) {
    // Baseline has no flag of its own: it is what is left when neither `progressive` nor `grey` is
    // set.
    const platform::JpegForm form{.quality = 80,
                                  .optimalTables = false,
                                  .progressive = kind == JpegKind::progressive,
                                  .grey = kind == JpegKind::grey};
    std::string bytes;
    if (!platform::EncodeJpeg(image, form, bytes)) {
        std::fprintf(stderr, "cannot encode a %dx%d picture\n", image.Width(), image.Height());
        std::exit(1);
    }
    return bytes;
}

// Appends the low `count` bytes, lowest first, and drops the rest: 2835 is 0x0B13, so four bytes
// come out as 13 0B 00 00. A count above 4 would shift past the 32 bits of the value.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// An uncompressed Windows bitmap of 8 (a 3-3-2 palette), 24 or 32 bits a pixel.
std::string EncodeBmp(const platform::Image& image, int bits, bool topDown) {
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    // Rows of a bitmap are padded to a multiple of four bytes. Five pixels of 24 bits take 15
    // bytes, and (15 + 3) / 4 * 4 gives 16.
    const std::uint32_t stride = (width * static_cast<std::uint32_t>(bits) / 8 + 3) / 4 * 4;
    const std::uint32_t paletteSize = bits == 8 ? 256 * 4 : 0;
    // The pixels start after the 14-byte file header, the 40-byte info header and the palette: at
    // 54 for 24 and 32 bits, at 1078 for 8. The fields below must be written in exactly this order
    // and with these widths, or the offset no longer holds.
    const std::uint32_t offset = 14 + 40 + paletteSize;
    std::string bytes = "BM";
    PutLittleEndian(bytes, offset + stride * height, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, offset, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    // A negative height marks rows stored from the top down. The unsigned subtraction wraps to the
    // same bits: for a height of 20 it gives 0xFFFFFFEC, which reads as -20.
    PutLittleEndian(bytes, topDown ? 0u - height : height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(bits), 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, stride * height, 4);
    // The resolution across and down, in pixels per metre; 2835 is about 72 to the inch.
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, bits == 8 ? 256 : 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // Spreads the index's bits, three of red, three of green and two of blue, to the top of each
    // component. The low bits stay zero, so the last entry, 255, is 0xE0E0C0 and not full white.
    for (std::uint32_t i = 0; i < paletteSize / 4; ++i) {
        PutLittleEndian(bytes, ((i & 0xE0u) << 16) | ((i & 0x1Cu) << 11) | ((i & 0x03u) << 6), 4);
    }
    for (std::uint32_t row = 0; row < height; ++row) {
        // The usual bitmap holds its bottom row first: with a height of 4, row 0 of the file is
        // row 3 of the image.
        const std::uint32_t y = topDown ? row : height - 1 - row;
        std::string line;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = image.Pixels()[y * width + x];
            if (bits == 8) {
                // The reverse of the palette above, keeping the top bits of each component:
                // 0xFF8040 becomes index 0xE0 | 0x10 | 0x01 = 0xF1, whose entry is 0xE08040. The
                // two formulas must change together.
                line += static_cast<char>((p >> 16 & 0xE0u) | (p >> 11 & 0x1Cu) | (p >> 6 & 0x03u));
            } else {
                // Low byte first puts the components in a bitmap's order of blue, green, red. At
                // 24 bits the top byte is dropped; at 32 it is written as the fourth.
                PutLittleEndian(line, p, bits / 8);
            }
        }
        line.resize(stride, '\0');
        bytes += line;
    }
    return bytes;
}

// The settings and the hall of fame as the game itself saves them, written in a scratch game
// folder.
void AddSavedFiles(SeedFolder& settings, SeedFolder& hallOfFame) {
    // `mkdtemp` writes the folder's real name over the six X's, so it needs a string it may
    // change, and `scratch` names the new folder afterwards.
    std::string scratch = (fs::temp_directory_path() / "lapinor-seeds-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) std::exit(1);
    const fs::path previous = fs::current_path();
    // The saved files are read back by relative paths, so the process itself moves into the
    // scratch folder. The seed folders must therefore have absolute paths, which `main` sees to.
    fs::current_path(scratch);
    fs::create_directory("system");
    platform::HeadlessWindow window;
    // Neither `Start` nor `Run` is called: the application only holds the settings and the hall of
    // fame to be saved.
    Application app(window);

    // Must come before the changes below, or "defaults" would hold something else.
    SaveSettings(app.settings, app.folders);
    settings.Add("defaults", ReadFile("system/settings.dat"));
    app.settings.playerName = "\xC8\xE3\xF0\xEE\xEA 2";  // "Игрок 2" in Windows-1251
    app.settings.useSkin = true;
    app.settings.showFps = true;
    app.settings.soundsOn = false;
    app.settings.musicVolume = 250;
    app.settings.soundVolume = 0;
    SaveSettings(app.settings, app.folders);
    settings.Add("changed", ReadFile("system/settings.dat"));

    SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
    hallOfFame.Add("empty", ReadFile("system/hiscores.dat"));
    for (std::int32_t places : {3, 10}) {
        app.hallOfFame.entryCount = places;
        for (std::int32_t i = 1; i <= places; ++i) {
            // Entries count from 1. Names alternate between Latin and Windows-1251 letters, the
            // first number falls by 10 a place, from 91 to 1 over ten places, and the second rises
            // from 30 to 300.
            app.hallOfFame.entries[i] = {i % 2 != 0 ? "Anonimus" : "\xC8\xE3\xF0\xEE\xEA",
                                         101 - 10 * i, 30 * i};
        }
        SaveHallOfFame(app.hallOfFame, app.folders, &app.state.resultAwaitingName);
        hallOfFame.Add(std::to_string(places) + "-places", ReadFile("system/hiscores.dat"));
    }
    // Leaves the scratch folder before deleting it, so that the process is not left in a folder
    // that is gone.
    fs::current_path(previous);
    fs::remove_all(scratch);
}

void AddLevelCounts(SeedFolder& seeds, const fs::path& game) {
    seeds.Add("shipped", ReadFile(game / "levels/levnum.dat"));
    // Besides the plain cases, 2147483647 is the most a signed 32-bit number holds and 99999999999
    // is past it, while "words" has spaces before the number and text after it.
    const std::map<std::string, std::string> counts = {
        {"zero", "0\r\n"},
        {"negative", "-4\r\n"},
        {"largest", "2147483647\r\n"},
        {"too-large", "99999999999\r\n"},
        {"words", "  7 pics\r\nmore\r\n"},
    };
    for (const auto& [name, text] : counts) seeds.Add(name, text);
}

void AddJpegs(SeedFolder& seeds, const fs::path& game) {
    for (const char* level : {"lev01", "lev05", "lev09"}) {
        // The levels' `.res` files are read as JPEGs. They are encoded anew at 60 by 40, so the
        // seeds hold 2400 pixels each.
        const platform::Image picture = LoadJpeg(game / "levels" / (std::string(level) + ".res"));
        seeds.Add(level, EncodeJpeg(Shrunk(picture, 60, 40), JpegKind::baseline));
    }
    // One picture in both forms, so that these two seeds differ only in how they are encoded.
    const platform::Image level = Shrunk(LoadJpeg(game / "levels/lev02.res"), 60, 40);
    seeds.Add("progressive", EncodeJpeg(level, JpegKind::progressive));
    seeds.Add("grey", EncodeJpeg(level, JpegKind::grey));
    const platform::Image grass = LoadJpeg(game / "skins/default/grass.jpg");
    seeds.Add("grass", EncodeJpeg(Shrunk(grass, 32, 32), JpegKind::baseline));
}

enum class PngKind { rgb, rgba, grey16 };

// A PNG of the image through libpng's simplified writer, whose rows come in the kind asked for.
std::string EncodePng(const platform::Image& image, PngKind kind) {
    std::vector<png_byte> rows;
    std::vector<png_uint_16> greys;
    for (std::size_t i = 0; i < static_cast<std::size_t>(image.Width()) * image.Height(); ++i) {
        const std::uint32_t pixel = image.Pixels()[i];
        // Green alone stands for the brightness. Multiplying by 257 stretches 8 bits over 16: 0
        // stays 0 and 255 becomes 65535.
        greys.push_back(static_cast<png_uint_16>(Component(pixel, 8) * 257));
        rows.insert(rows.end(), {Component(pixel, 16), Component(pixel, 8), Component(pixel, 0)});
        // A soft edge of transparency down the left side.
        const std::size_t x = i % static_cast<std::size_t>(image.Width());
        // Follows the pixel's three colours, giving the order RGBA. Column 0 gets 0, column 15
        // gets 240, and from column 16 on the value is held at 255.
        if (kind == PngKind::rgba)
            rows.push_back(static_cast<png_byte>(std::min<std::size_t>(255, x * 16)));
    }
    // libpng wants the structure zeroed and its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = kind == PngKind::rgb    ? PNG_FORMAT_RGB
                 : kind == PngKind::rgba ? PNG_FORMAT_RGBA
                                         : PNG_FORMAT_LINEAR_Y;
    // The linear format is read as 16-bit samples and the other two as bytes, so the buffer must
    // match the format chosen above.
    const void* buffer =
        kind == PngKind::grey16 ? static_cast<const void*>(greys.data()) : rows.data();
    png_alloc_size_t size = 0;
    // With no memory given, this call only works out the size needed; the next one writes. The
    // zero after the size keeps 16-bit samples from being cut to 8, and the one after the buffer
    // means rows without gaps.
    png_image_write_to_memory(&png, nullptr, &size, 0, buffer, 0, nullptr);
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, buffer, 0, nullptr) == 0) {
        std::fprintf(stderr, "cannot encode a PNG: %s\n", png.message);
        std::exit(1);
    }
    // The second call sets `size` to the bytes it really wrote, which may be fewer than were set
    // aside.
    bytes.resize(size);
    return bytes;
}

// A phone's JPEG: Exif data saying the picture is to be turned a quarter clockwise, in an APP1
// marker right after the start.
std::string WithPhoneExif(std::string jpeg) {
    // The length is given because the data holds zero bytes, at the first of which a plain literal
    // would end.
    const std::string tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes but not the marker: 6 + 26 + 2 = 34,
    // written high byte first as 00 22.
    const std::size_t length = payload.size() + 2;
    const std::string marker = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) +
                               static_cast<char>(length & 0xFF) + payload;
    // Position 2 is just past the two-byte start marker, so the string passed in must be a whole
    // JPEG.
    return jpeg.insert(2, marker);
}

// The same 80 by 60 picture in every form, so the seeds differ in their encoding and not in what
// they show.
void AddPlayerPictures(SeedFolder& seeds, const fs::path& game) {
    const platform::Image photo = Shrunk(LoadJpeg(game / "levels/lev03.res"), 80, 60);
    seeds.Add("photo.jpg", EncodeJpeg(photo, JpegKind::baseline));
    seeds.Add("phone.jpg", WithPhoneExif(EncodeJpeg(photo, JpegKind::baseline)));
    seeds.Add("progressive.jpg", EncodeJpeg(photo, JpegKind::progressive));
    seeds.Add("picture.png", EncodePng(photo, PngKind::rgb));
    seeds.Add("alpha.png", EncodePng(photo, PngKind::rgba));
    seeds.Add("grey16.png", EncodePng(photo, PngKind::grey16));
}

void AddBmps(SeedFolder& seeds, const fs::path& game) {
    for (const char* tile : {"head_u.bmp", "bend_d2l.bmp", "rabbit_white.bmp"}) {
        seeds.Add(tile, ReadFile(game / "skins/default" / tile));
    }
    seeds.Add("icon.bmp", ReadFile(game / "system/icon.bmp"));
    // One tile written in three layouts: with a palette, with its rows from the top down, and with
    // four bytes a pixel.
    const platform::Image tile = LoadBmp(game / "skins/default/tail_l.bmp");
    seeds.Add("palette.bmp", EncodeBmp(tile, 8, false));
    seeds.Add("top-down.bmp", EncodeBmp(tile, 24, true));
    seeds.Add("32-bit.bmp", EncodeBmp(tile, 32, false));
}

void AddSkins(SeedFolder& seeds, const fs::path& game) {
    const fs::path skin = game / "skins/default";
    const platform::Image grass = LoadJpeg(skin / "grass.jpg");
    // The parts must be in the order `SplitSkinInput`'s users count on: name, grass, then the
    // tiles as `kSkinTileFiles` lists them.
    std::vector<std::string> shipped = {"default",
                                        EncodeJpeg(Shrunk(grass, 32, 32), JpegKind::baseline)};
    std::vector<std::string> tiny = {"tiny", EncodeJpeg(Shrunk(grass, 8, 8), JpegKind::grey)};
    for (const char* tile : kSkinTileFiles) {
        shipped.push_back(ReadFile(skin / tile));
        // A tile of 4 by 4 has rows of 12 bytes and comes to 54 + 48 = 102 bytes, which keeps the
        // whole skin small.
        tiny.push_back(EncodeBmp(Shrunk(LoadBmp(skin / tile), 4, 4), 24, false));
    }
    seeds.Add("shipped", JoinSkinInput(shipped));
    seeds.Add("tiny", JoinSkinInput(tiny));
}

// A short tone in a layout the game's own sounds do not use.
void AddTone(const SeedFolder& seeds, const char* name, int format, int rate, int channels,
             int frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    // libsndfile writes the file itself, so the tone goes straight to the folder's path and not
    // through `Add`.
    SNDFILE* file = sf_open((seeds.Path() / name).c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s: %s\n", name, sf_strerror(nullptr));
        std::exit(1);
    }
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples of a frame lie side by side, one per channel, and the division gives them all
        // the same frame number: with 6 channels, samples 0 to 5 are frame 0. Every channel thus
        // carries the same 440 Hz tone.
        const auto frame = static_cast<double>(i / static_cast<std::size_t>(channels));
        samples[i] =
            static_cast<float>(0.5 * std::sin(frame * 2 * std::numbers::pi * 440.0 / rate));
    }
    // Counts frames, not samples; passing `samples.size()` would read past the end when there is
    // more than one channel.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

void AddSounds(SeedFolder& seeds, const fs::path& game) {
    for (const fs::directory_entry& entry : fs::directory_iterator(game / "sounds")) {
        if (entry.is_regular_file() && entry.file_size() <= kLongestSound) {
            seeds.Add(entry.path().filename().string(), ReadFile(entry.path()));
        }
    }
    // The last argument is in frames, so each tone lasts a tenth of a second at most: 800 at 8000
    // a second is 0.1 s, 400 at 48000 about 0.008 s.
    AddTone(seeds, "mono-22050.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1100);
    AddTone(seeds, "6-channels-48000.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 6, 400);
    AddTone(seeds, "8000-u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000, 1, 800);
    AddTone(seeds, "96000.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 96000, 2, 960);
    AddTone(seeds, "mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 2205);
}

// The window files the game writes: a window dragged to a size, and one filling the screen.
void AddWindows(SeedFolder& windows) {
    std::string scratch = (fs::temp_directory_path() / "lapinor-seeds-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) std::exit(1);
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    fs::create_directory("system");
    const platform::GameFolders here;
    for (const WindowPlacement& placement :
         {WindowPlacement{{900, 600}, false}, WindowPlacement{{601, 401}, true}}) {
        SaveWindowPlacement(here, placement);
        // Each pass saves over the same file, so it is read back before the next. The seed's name
        // comes from `fullscreen` alone: a second placement with the same flag would replace the
        // first one's seed.
        windows.Add(placement.fullscreen ? "fullscreen" : "window", ReadFile("system/window.dat"));
    }
    fs::current_path(previous);
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace lapinor::fuzz

int main(int argc, char** argv) {
    using namespace lapinor::fuzz;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER SEED_FOLDER\n", argv[0]);
        return 2;
    }
    // Both paths are made absolute before anything else, because `AddSavedFiles` and `AddWindows`
    // change the current folder while they add seeds.
    const fs::path game = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    SeedFolder settings(out / "settings"), hallOfFame(out / "hall_of_fame");
    AddSavedFiles(settings, hallOfFame);
    SeedFolder levelCounts(out / "level_count"), jpegs(out / "jpeg"), bmps(out / "bmp"),
        skins(out / "skin"), sounds(out / "audio"), playerPictures(out / "player_picture");
    AddLevelCounts(levelCounts, game);
    AddJpegs(jpegs, game);
    AddBmps(bmps, game);
    AddSkins(skins, game);
    AddSounds(sounds, game);
    AddPlayerPictures(playerPictures, game);
    SeedFolder windows(out / "window");
    AddWindows(windows);
    return 0;
}
