// The game's music decoded half a second ahead of what plays, a slice of a third of a second at
// a time (the browser's decodeAudioData), instead of whole tracks held decoded: three tracks of a
// minute each would hold 30 MB of samples in a tab. What is decoded is held at 16 bits, as the
// page's other sounds are. The first quarter second of a track stays decoded, so a track that
// starts over plays on at once while what follows is decoded. A track no one has read for a while
// keeps only the quarter second after where it was read to (a paused track may wait for long):
// that plays when it is read again while the next slice is decoded. Each slice starts a few
// frames early, so that its samples are those of the whole track decoded at once. Only MP3 files
// that say how much the encoder added at both ends (the LAME tag every track of the game has) are
// streamed, so that a track starts and ends on the same sample as on the desktop; anything else
// is decoded whole.
#include "platform/web/StreamedMusic.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>

namespace lapinor::platform {
namespace {

// clang-format off
// The MP3 frames of a file whose frames all share one layout and which carries a LAME tag: where
// each frame lies, its rate, channels, samples a frame, and the samples the encoder added before
// and after the music. Nothing when the file is anything else. The file is `size` bytes, read in
// pieces of 2 MB at most from bytesFrom(from, to) (a promise of them), so that a long file the
// browser keeps is never all in the page at once.
EM_JS(void, lapinor_install_music_layout, (), {
    if (Module.lapinorMusicLayout) return;
    Module.lapinorMusicLayout = async (size, bytesFrom) => {
        let piece = new Uint8Array(0);
        let pieceAt = 0;
        // Whether the `length` bytes from `at` are in the file; they are then in `piece`. Only a
        // new piece is waited for, not every frame: each wait for a Blob's bytes costs the game's
        // start some milliseconds, so a track of the game's is laid out from one piece, let go
        // as soon as its frames are found.
        const inPiece = (at, length) => at >= pieceAt && at + length <= pieceAt + piece.length;
        const have = async (at, length) => {
            if (at + length > size) return false;
            if (!inPiece(at, length)) {
                piece = await bytesFrom(at, Math.min(size, at + Math.max(length, 2 << 20)));
                pieceAt = at;
            }
            return inPiece(at, length);
        };
        const byte = at => piece[at - pieceAt];
        const text = (at, length) => String.fromCharCode(...piece.subarray(at - pieceAt, at - pieceAt + length));
        // The frame header at `at`, whose four bytes are in `piece`.
        const header = at => {
            if (byte(at) !== 0xFF || (byte(at + 1) & 0xE0) !== 0xE0) return null;
            const version = (byte(at + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
            const layer = (byte(at + 1) >> 1) & 3;    // 1 Layer III
            const bitrateIndex = byte(at + 2) >> 4;
            const rateIndex = (byte(at + 2) >> 2) & 3;
            if (version === 1 || layer !== 1 || bitrateIndex === 0 || bitrateIndex === 15 || rateIndex === 3) return null;
            const mpeg1 = version === 3;
            const kbps = (mpeg1 ? [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
                                : [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160])[bitrateIndex];
            const rate = [44100, 48000, 32000][rateIndex] >> (mpeg1 ? 0 : version === 2 ? 1 : 2);
            const samples = mpeg1 ? 1152 : 576;
            const mono = (byte(at + 3) >> 6) === 3;
            return {size: Math.floor(samples / 8 * kbps * 1000 / rate) + ((byte(at + 2) >> 1) & 1),
                    rate: rate, channels: mono ? 1 : 2, samples: samples,
                    sideInfo: mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17)};
        };
        let at = 0;
        if ((await have(0, 10)) && text(0, 3) === 'ID3') {
            at = 10 + ((byte(6) & 0x7F) << 21 | (byte(7) & 0x7F) << 14 | (byte(8) & 0x7F) << 7 | (byte(9) & 0x7F));
            if (byte(5) & 0x10) at += 10;
        }
        const first = (await have(at, 4)) ? header(at) : null;
        if (!first || !(await have(at, first.size))) return null;
        // The first frame holds no music but the encoder's notes: a Xing or Info block, then LAME's.
        let tag = at + 4 + first.sideInfo;
        if (text(tag, 4) !== 'Xing' && text(tag, 4) !== 'Info') return null;
        const flags = byte(tag + 7);
        tag += 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        if (tag + 24 > at + first.size || text(tag, 4) !== 'LAME') return null;
        const delay = byte(tag + 21) << 4 | byte(tag + 22) >> 4;
        const padding = (byte(tag + 22) & 0x0F) << 8 | byte(tag + 23);
        const offsets = [];
        const sizes = [];
        for (at += first.size;;) {
            if (!inPiece(at, 4) && !(await have(at, 4))) break;
            const frame = header(at);
            if (!frame || at + frame.size > size) break;
            if (frame.rate !== first.rate || frame.channels !== first.channels || frame.samples !== first.samples) return null;
            offsets.push(at);
            sizes.push(frame.size);
            at += frame.size;
        }
        // The decoder itself lags 529 samples behind what it is given.
        const skip = delay + 529;
        const length = offsets.length * first.samples - delay - padding;
        if (length <= 0) return null;
        // Held for as long as the track is, as a few kilobytes rather than an object a frame.
        return {offsets: Uint32Array.from(offsets), sizes: Uint16Array.from(sizes), rate: first.rate, channels: first.channels,
                samples: first.samples, skip: skip, length: length};
    };
});

// A track of the file's bytes (in the page's memory, or a Blob the browser keeps), read as the page
// reads its sounds: read(first, frames, into) copies up to `frames` frames from frame `first` on
// into `into` and answers how many, 0 at the end, -1 while they are still being decoded. Nothing
// when the browser has no decoder for it or the file is not one to stream.
EM_JS(void, lapinor_install_music_streams, (), {
    if (Module.lapinorStreamMusic) return;
    Module.lapinorStreamMusic = async data => {
        const Context = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
        if (typeof Context !== 'function') return null;
        // The bytes from `from` to `to`, when they come; a Blob's are read only when asked for.
        // Every read of a Blob costs the page buffers of its own (the browser hands the bytes
        // over through a pipe), so the frames decoded at a time come out of a piece of 64 KB,
        // four seconds of a track, read once and kept until frames beyond it are wanted.
        const pieceBytes = 64 << 10;
        let piece = null, pieceAt = 0;
        const readBlob = (from, to) => data.slice(from, to).arrayBuffer().then(bytes => new Uint8Array(bytes));
        const bytesFrom = !(data instanceof Blob) ? (from, to) => Promise.resolve(data.subarray(from, to))
            : (from, to) => {
                if (piece && from >= pieceAt && to <= pieceAt + piece.length) {
                    return Promise.resolve(piece.subarray(from - pieceAt, to - pieceAt));
                }
                if (to - from > pieceBytes) return readBlob(from, to);
                const at = from;
                return readBlob(at, Math.min(data.size, at + pieceBytes)).then(bytes => {
                    piece = bytes;
                    pieceAt = at;
                    return bytes.subarray(0, to - at);
                });
            };
        // A track no one reads lets the piece go.
        const letPieceGo = () => { piece = null; };
        let layout;
        let context;
        try {
            layout = await Module.lapinorMusicLayout(data instanceof Blob ? data.size : data.length, bytesFrom);
            if (!layout) return null;
            // The context the page's sounds of this rate are decoded with (BrowserSounds.cpp).
            const sounds = Module.lapinorSounds;
            context = sounds ? sounds.decoder(layout.rate) : new Context(1, 1, layout.rate);
        } catch (e) {
            return null;
        }
        const channels = layout.channels;
        // A track that starts over has its first quarter second to decode what follows it (a
        // slice takes some milliseconds, some tens on a slow phone); half a second ahead of what
        // plays leaves room for a page busy with something else for as long (a frame of the game
        // takes a few milliseconds). A track left unread keeps a quarter second of what comes
        // next, the time to decode more when it is read again.
        const headLength = Math.min(layout.length, layout.rate >> 2);
        const resumed = layout.rate >> 2;
        // Held samples, as the game reads them.
        const samplesOut = (from, into, at) => {
            for (let i = 0; i < from.length; ++i) into[at + i] = from[i] / 32767;
        };
        const ahead = layout.rate >> 1;
        // How long a track goes unread before all but a quarter second of what it decoded ahead
        // goes, in milliseconds: a playing track is read a buffer at a time, many times a second.
        const idle = 500;
        // The frames decoded at a time: a third of a second. The browser decodes them whole
        // (decodeAudioData), with buffers of its own only for as long as that takes, where a
        // decoder kept open (WebCodecs) holds three megabytes more while it plays; a smaller
        // slice holds less ahead, and less while it is decoded.
        const sliceFrames = 12;
        // A frame's samples come right only after the frames before it: its bits may begin in
        // the frames before (up to 511 bytes back) and its first half is laid over the last
        // frame's second half. What is decoded therefore starts a few frames and at least two
        // kilobytes early; in the browser's decoder two frames are enough. The samples of a
        // slice decoded on its own then match a whole decoding's to the slice's last.
        const firstToFeed = frame => {
            let first = frame, bytes = 0;
            while (first > 0 && (frame - first < 4 || bytes < 2048)) bytes += layout.sizes[--first];
            return first;
        };
        const track = {
            channels: channels, rate: layout.rate, length: layout.length, failed: false,
            head: new Int16Array(headLength * channels), headFilled: 0,
            // Decoded samples after the head, oldest first: {start, frames, data} in track samples.
            chunks: [],
            // Where decoding takes up once the head is whole (where what is held after it ends;
            // -1: nowhere), whether a slice is being decoded, and a count that tells one begun
            // before the track started over.
            resumeAt: -1, decoding: false, turn: 0,
            wanted: 0, lastRead: -Infinity, readTo: 0, sleeping: null,

            // Decoding takes up at `from`; what is held goes unless it ends there.
            decodeFrom(from) {
                ++this.turn;
                this.resumeAt = from;
                if (this.heldEnd() !== from) this.chunks = [];
            },
            // Where the next slice is to begin; -1 when nowhere.
            nextStart() {
                return this.headFilled < headLength ? this.headFilled : this.resumeAt;
            },
            // Where what is held after the head ends; -1 when nothing is.
            heldEnd() {
                const last = this.chunks[this.chunks.length - 1];
                return last ? last.start + last.frames : -1;
            },
            // Once no one has read the track for a while, what was decoded beyond the quarter
            // second that plays while more is decoded goes; it is looked at again when that while
            // is over.
            sleepWhenIdle() {
                if (this.sleeping || this.failed) return;
                const unread = performance.now() - this.lastRead;
                if (unread >= idle) {
                    letPieceGo();
                    const kept = Math.max(this.readTo, headLength) + resumed;
                    while (this.chunks.length > 0 && this.chunks[this.chunks.length - 1].start >= kept) this.chunks.pop();
                    const last = this.chunks[this.chunks.length - 1];
                    if (last && last.start + last.frames > kept) {
                        last.frames = kept - last.start;
                        last.data = last.data.slice(0, last.frames * channels);
                    }
                    this.resumeAt = this.heldEnd();
                    this.wanted = 0;
                    return;
                }
                this.sleeping = setTimeout(() => {
                    this.sleeping = null;
                    this.feed();
                }, idle - unread);
            },
            // Keeps the samples of a slice decoded from track sample `start` on that lie from
            // `from` on: in the head, and after it unless the track started over meanwhile.
            take(buffer, start, from, current) {
                const count = buffer.length;
                const end = Math.min(start + count, this.length);
                if (buffer.numberOfChannels !== channels) {
                    this.failed = true;
                    return;
                }
                if (end <= from) return;
                const planes = [];
                for (let c = 0; c < channels; ++c) planes.push(buffer.getChannelData(c));
                const interleaved = (to, at, first, last) => {
                    for (let i = first; i < last; ++i) {
                        for (let c = 0; c < channels; ++c) {
                            const v = planes[c][i - start];
                            to[(at + i - first) * channels + c] = Math.round(Math.max(-1, Math.min(1, v)) * 32767);
                        }
                    }
                };
                if (from < headLength && from === this.headFilled) {
                    const last = Math.min(end, headLength);
                    interleaved(this.head, from, from, last);
                    this.headFilled = last;
                }
                const kept = Math.max(from, headLength);
                if (current && end > kept && kept === this.resumeAt) {
                    const chunk = {start: kept, frames: end - kept, data: new Int16Array((end - kept) * channels)};
                    interleaved(chunk.data, 0, kept, end);
                    this.chunks.push(chunk);
                    this.resumeAt = end;
                }
            },
            // Decodes slices, one at a time, until what is held reaches `wanted` (the head first).
            feed() {
                if (this.failed || this.decoding) return;
                const from = this.nextStart();
                if (from < 0 || from >= this.length || (from >= headLength && from >= this.wanted)) {
                    this.sleepWhenIdle();
                    return;
                }
                const frame = Math.min(Math.floor((from + layout.skip) / layout.samples), layout.offsets.length - 1);
                const first = firstToFeed(frame);
                const last = Math.min(layout.offsets.length, frame + sliceFrames);
                const start = first * layout.samples - layout.skip;
                const turn = this.turn;
                this.decoding = true;
                bytesFrom(layout.offsets[first], layout.offsets[last - 1] + layout.sizes[last - 1])
                    .then(bytes => context.decodeAudioData(bytes.slice().buffer))
                    .then(buffer => {
                        this.decoding = false;
                        if (this.failed) return;
                        this.take(buffer, start, from, turn === this.turn);
                        this.feed();
                    }, () => {
                        this.decoding = false;
                        this.failed = true;
                    });
            },
            // Whether the samples from `at` on are decoded or on their way.
            coming(at) {
                if (this.chunks.length > 0) return this.chunks[0].start <= at;
                return this.resumeAt >= 0 && this.resumeAt <= at;
            },
            read(first, frames, into) {
                if (this.failed || first >= this.length) return 0;
                this.lastRead = performance.now();
                let count = 0;
                if (first < headLength) {
                    if (first >= this.headFilled) return -1;
                    count = Math.min(frames, this.headFilled - first);
                    samplesOut(this.head.subarray(first * channels, (first + count) * channels), into, 0);
                    if (!this.coming(headLength)) this.decodeFrom(headLength);
                } else {
                    while (this.chunks.length > 0 && this.chunks[0].start + this.chunks[0].frames <= first) this.chunks.shift();
                    for (const chunk of this.chunks) {
                        const at = first + count;
                        if (count === frames || chunk.start > at) break;
                        const n = Math.min(frames - count, chunk.start + chunk.frames - at);
                        const from = (at - chunk.start) * channels;
                        samplesOut(chunk.data.subarray(from, from + n * channels), into, count * channels);
                        count += n;
                    }
                    if (count === 0 && !this.coming(first)) this.decodeFrom(first);
                }
                if (count > 0) this.readTo = first + count;
                this.wanted = Math.max(first + count, headLength) + ahead;
                this.feed();
                return count > 0 ? count : -1;
            },
            // Nothing reads a closed track again; nothing decodes it any more either.
            close() {
                this.failed = true;
                clearTimeout(this.sleeping);
                this.sleeping = null;
            },
        };
        track.decodeFrom(headLength);
        track.feed();
        return track;
    };
});

// A track the site serves, opened before its bytes have come: it says the channels and rate its
// build named and reads as not yet there until its bytes are in and it is streamed (or, where the
// browser cannot stream it, decoded whole); from then on the sound under its handle is that one.
// A track whose bytes never come, are too many, or turn out to hold other than what was named
// ends there, silent, as a broken file does on the desktop.
EM_JS(void, lapinor_install_site_track_openings, (), {
    if (Module.lapinorOpenSiteTrack) return;
    Module.lapinorOpenSiteTrack = (site, most, rate) => {
        const sounds = Module.lapinorSounds;
        const waiting = {
            channels: site.channels, rate: site.rate, failed: false,
            read() { return this.failed ? 0 : -1; },
            close() { this.failed = true; },
        };
        const handle = sounds.add(waiting);
        const arrive = sound => {
            const fits = sound && sound.channels === waiting.channels && (sound.rate || rate) === waiting.rate;
            if (fits && sounds.all.get(handle) === waiting) {
                sounds.all.set(handle, sound);
                return;
            }
            if (sound && sound.close) sound.close();
            waiting.failed = true;
        };
        (async () => {
            const blob = await Module.lapinorSiteTrackBytes(site);
            if (!blob || !(blob.size <= most) || waiting.failed) return null;
            const track = await Module.lapinorStreamMusic(blob);
            if (track) return track;
            // A browser that cannot stream it decodes it whole, as any other long sound.
            return sounds.decodeMeanwhile(new Uint8Array(await blob.arrayBuffer()), rate);
        })().then(arrive, () => arrive(null));
        return handle;
    };
});

// Opens the file open as `descriptor` for streaming among the page's sounds, reading its bytes
// where the page's file system keeps them rather than copying them, or from the site for a track
// it serves: a handle, or 0 when it is not streamed.
EM_ASYNC_JS(int, lapinor_stream_music, (int descriptor, double most, int rate), {
    const sounds = Module.lapinorSounds;
    const stream = FS.getStream(descriptor);
    const node = stream ? stream.node : null;
    if (!sounds || !node) return 0;
    if (node.lapinorTrack) return Module.lapinorOpenSiteTrack(node.lapinorTrack, most, rate);
    if (!(node.contents instanceof Uint8Array) || !(node.usedBytes <= most)) return 0;
    const track = await Module.lapinorStreamMusic(node.contents.subarray(0, node.usedBytes));
    return track ? sounds.add(track) : 0;
});
EM_JS(int, lapinor_served_by_site, (int descriptor), {
    const stream = FS.getStream(descriptor);
    return stream && stream.node.lapinorTrack ? 1 : 0;
});
// clang-format on

}  // namespace

int StreamMusic(int descriptor, std::size_t most, std::int32_t rate) {
    lapinor_install_music_layout();
    lapinor_install_music_streams();
    lapinor_install_site_track_openings();
    return lapinor_stream_music(descriptor, static_cast<double>(most), rate);
}

bool ServedBySite(int descriptor) {
    return lapinor_served_by_site(descriptor) != 0;
}

}  // namespace lapinor::platform
