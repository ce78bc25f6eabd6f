#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

static double sample(const Tone& tone, long frame) {
    if (static_cast<double>(frame) >= tone.soundingSeconds * tone.rate) return 0;
    return tone.amplitude * std::sin(2 * M_PI * 440.0 * static_cast<double>(frame) / tone.rate);
}

static long frameCount(const Tone& tone) { return std::lround(tone.rate * tone.seconds); }

// Appends the lowest bytes of the value, least significant first: 22050 is 0x5622, so four bytes
// of it are 22 56 00 00.
static void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string waveFile(const Tone& tone) {
    const long frames = frameCount(tone);
    const uint32_t dataBytes = static_cast<uint32_t>(frames * tone.channels * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 8 + 16 for the format chunk and 8 for
    // the data chunk's header make the 36.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, static_cast<uint32_t>(tone.channels), 2);
    putLe(out, static_cast<uint32_t>(tone.rate), 4);
    putLe(out, static_cast<uint32_t>(tone.rate * tone.channels * 2), 4);
    putLe(out, static_cast<uint32_t>(tone.channels * 2), 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    for (long frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < tone.channels; ++channel)
            putLe(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(sample(tone, frame) * 32767))), 2);
    return out;
}

static void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

std::string oggFile(const Tone& tone, size_t damagedFrom) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, tone.channels, tone.rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    std::string out;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    const long frames = frameCount(tone);
    for (long done = 0;;) {
        // All the samples in slices, then the end of the input.
        const long slice = std::min(1024L, frames - done);
        if (slice > 0) {
            float** buffers = vorbis_analysis_buffer(&dsp, static_cast<int>(slice));
            for (long i = 0; i < slice; ++i)
                for (int channel = 0; channel < tone.channels; ++channel)
                    buffers[channel][i] = static_cast<float>(sample(tone, done + i));
            done += slice;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(std::max(slice, 0L)));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) ogg_stream_packetin(&stream, &packet);
        }
        if (slice <= 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) {
        if (damagedFrom > 0 && out.size() >= damagedFrom) {
            for (long i = 0; i < page.body_len; i += 7) page.body[i] ^= 0x5A;
            ogg_page_checksum_set(&page);
        }
        appendPage(out, page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

double peakLevel(const std::string& samples) {
    int peak = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        // Without uint8_t, a low byte of 0x80 or more would spread its sign over the high byte.
        const int16_t value = static_cast<int16_t>(static_cast<uint8_t>(samples[i]) | static_cast<uint8_t>(samples[i + 1]) << 8);
        // Widened to int before abs, so that -32768 counts as 32768 and gives 1.0.
        peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak / 32768.0;
}
