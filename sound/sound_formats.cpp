#include "sound/sound_formats.h"

#include <cstring>
#include <string>

namespace {

constexpr char unrecognised[] = "Unrecognized audio format";

uint32_t le16(const unsigned char* at) { return at[0] | at[1] << 8; }
uint32_t le32(const unsigned char* at) { return le16(at) | le16(at + 2) << 16; }

bool startsWith(const unsigned char* bytes, size_t size, const char* tag) {
    const size_t length = std::strlen(tag);
    return size >= length && std::memcmp(bytes, tag, length) == 0;
}

const char* channelsAndRateRefusal(int64_t channels, int64_t rate) {
    if (channels < 1 || channels > maxSoundChannels) return "Unsupported number of audio channels";
    if (rate < minSoundRate || rate > maxSoundRate) return "Unsupported audio sample rate";
    return nullptr;
}

// ---- WAVE ------------------------------------------------------------------

constexpr size_t riffHeaderBytes = 12;  // "RIFF", the length, "WAVE"
constexpr size_t chunkHeaderBytes = 8;  // the chunk's name and length
constexpr size_t waveFormatBytes = 16;  // the fmt chunk's fields that every WAVE file has
constexpr size_t extensibleFormatBytes = 40;
constexpr uint32_t extensibleTag = 0xFFFE;

// The samples that the WAVE loader gives for a format tag and sample size, and
// the most bytes of them that one byte of data becomes: 24-bit samples are
// widened to 32 bits, A-law and mu-law bytes to 16 bits, and ADPCM decodes
// each 4 bits to 16.
struct WaveEncoding {
    uint32_t tag;
    uint32_t bits;  // 0: any
    SDL_AudioFormat format;
    uint64_t growthNumerator, growthDenominator;
};
constexpr WaveEncoding waveEncodings[] = {
    {0x0001, 8, AUDIO_U8, 1, 1},       {0x0001, 16, AUDIO_S16LSB, 1, 1}, {0x0001, 24, AUDIO_S32LSB, 4, 3},
    {0x0001, 32, AUDIO_S32LSB, 1, 1},  {0x0003, 32, AUDIO_F32LSB, 1, 1}, {0x0006, 0, AUDIO_S16LSB, 2, 1},
    {0x0007, 0, AUDIO_S16LSB, 2, 1},   {0x0002, 0, AUDIO_S16LSB, 4, 1},  {0x0011, 0, AUDIO_S16LSB, 4, 1},
};

const char* readWaveFormat(const unsigned char* fmt, size_t length, SoundHeader& header, const WaveEncoding*& encoding) {
    if (length < waveFormatBytes) return "WAVE format chunk too short";
    uint32_t tag = le16(fmt);
    // The extensible form names its real tag at the start of its sub-format.
    if (tag == extensibleTag && length >= extensibleFormatBytes) tag = le16(fmt + 24);
    const uint32_t bits = le16(fmt + 14);
    encoding = nullptr;
    for (const WaveEncoding& e : waveEncodings)
        if (e.tag == tag && (e.bits == 0 || e.bits == bits)) encoding = &e;
    if (!encoding) return "Unsupported WAVE sample encoding";
    header.format = encoding->format;
    header.channels = static_cast<int>(le16(fmt + 2));
    header.rate = static_cast<int>(le32(fmt + 4) & 0x7FFFFFFF);
    return channelsAndRateRefusal(le16(fmt + 2), le32(fmt + 4));
}

// The chunks are walked as the loader walks them, from the first after the
// form type, each padded to an even length; the first fmt chunk counts, and it
// must come before the first data chunk, which ends the walk and must lie in
// the file whole.
const char* readWaveHeader(const unsigned char* bytes, size_t size, SoundHeader& header) {
    if (size < riffHeaderBytes || !startsWith(bytes + 8, size - 8, "WAVE")) return unrecognised;
    header.kind = SoundKind::Wave;
    const WaveEncoding* encoding = nullptr;
    size_t at = riffHeaderBytes;
    while (size - at >= chunkHeaderBytes) {
        const unsigned char* chunk = bytes + at;
        const uint64_t length = le32(chunk + 4);
        const size_t left = size - at - chunkHeaderBytes;
        if (startsWith(chunk, chunkHeaderBytes, "data")) {
            if (!encoding) return "WAVE data chunk before its format chunk";
            if (length > left) return "WAVE data chunk cut short";
            header.decodedBytes = length * encoding->growthNumerator / encoding->growthDenominator +
                                  encoding->growthNumerator;
            return nullptr;
        }
        if (length > left) break;
        if (!encoding && startsWith(chunk, chunkHeaderBytes, "fmt ")) {
            if (const char* refusal = readWaveFormat(chunk + chunkHeaderBytes, length, header, encoding))
                return refusal;
        }
        at += chunkHeaderBytes + length + (length & 1);
        if (at > size) break;
    }
    return encoding ? "WAVE file without its data chunk" : "WAVE file without its format chunk";
}

// ---- Ogg Vorbis -------------------------------------------------------------

constexpr size_t pageHeaderBytes = 27;  // up to the segment count
constexpr unsigned firstPageFlag = 0x02;
constexpr unsigned lastPageFlag = 0x04;
constexpr unsigned pageFlags = 0x07;
constexpr size_t identificationBytes = 30;
// The stream's three header packets come before its audio.
constexpr uint64_t headerPackets = 3;

}  // namespace

// CRC-32 with the polynomial 0x04C11DB7, not reflected, over the page with its
// own checksum field as zeros.
uint32_t oggPageChecksum(const unsigned char* page, size_t size) {
    static const auto table = [] {
        struct { uint32_t entries[256]; } t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t.entries[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table.entries[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

namespace {

// The identification header, the stream's first packet: channels, rate and
// the two block sizes, of which the larger bounds what one packet decodes to.
const char* readIdentification(const unsigned char* packet, size_t length, SoundHeader& header,
                               uint64_t& longBlock) {
    if (length < identificationBytes || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        return "Ogg stream that is not Vorbis";
    const unsigned shortExponent = packet[28] & 0x0F, longExponent = packet[28] >> 4;
    if (le32(packet + 7) != 0 || shortExponent < 6 || longExponent > 13 || shortExponent > longExponent ||
        !(packet[29] & 1))
        return "Bad Vorbis identification header";
    header.channels = packet[11];
    header.rate = static_cast<int>(le32(packet + 12) & 0x7FFFFFFF);
    longBlock = uint64_t{1} << longExponent;
    return channelsAndRateRefusal(packet[11], le32(packet + 12));
}

// Every packet decodes to at most half a long block of frames; the packets are
// counted by their ends in the pages' segment tables, and one left open at the
// end counts too.
const char* readVorbisHeader(const unsigned char* bytes, size_t size, SoundHeader& header) {
    header.kind = SoundKind::Vorbis;
    header.format = AUDIO_S16LSB;
    uint32_t serial = 0;
    uint64_t packets = 0, longBlock = 0;
    bool packetOpen = false, ended = false;
    std::string headerPacket;  // the identification header, put together from its segments
    for (size_t at = 0; at < size;) {
        const unsigned char* page = bytes + at;
        const size_t left = size - at;
        if (ended) return "Data after the end of the Ogg stream";
        if (left < pageHeaderBytes || !startsWith(page, left, "OggS") || page[4] != 0 || (page[5] & ~pageFlags))
            return at == 0 ? unrecognised : "Ogg page cut short or out of place";
        const size_t segments = page[26];
        if (left < pageHeaderBytes + segments) return "Ogg page cut short or out of place";
        size_t pageBytes = pageHeaderBytes + segments;
        for (size_t i = 0; i < segments; ++i) pageBytes += page[pageHeaderBytes + i];
        if (left < pageBytes) return "Ogg page cut short or out of place";
        if (oggPageChecksum(page, pageBytes) != le32(page + 22)) return "Ogg page with a wrong checksum";
        if (at == 0) serial = le32(page + 14);
        if ((at == 0) != ((page[5] & firstPageFlag) != 0) || le32(page + 14) != serial)
            return "Ogg file with more than one stream";
        const unsigned char* segment = page + pageHeaderBytes + segments;
        for (size_t i = 0; i < segments; ++i) {
            const size_t length = page[pageHeaderBytes + i];
            if (packets == 0) headerPacket.append(reinterpret_cast<const char*>(segment), length);
            segment += length;
            packetOpen = length == 255;
            if (packetOpen) continue;
            const auto* packet = reinterpret_cast<const unsigned char*>(headerPacket.data());
            if (packets == 0) {
                if (const char* refusal = readIdentification(packet, headerPacket.size(), header, longBlock))
                    return refusal;
            }
            headerPacket.clear();
            ++packets;
        }
        ended = (page[5] & lastPageFlag) != 0;
        at += pageBytes;
    }
    if (packets < headerPackets) return packets == 0 ? "Ogg stream that is not Vorbis" : "Vorbis headers cut short";
    if (packetOpen) ++packets;
    header.decodedBytes = (packets - headerPackets) * (longBlock / 2) * static_cast<uint64_t>(header.channels) * 2;
    return nullptr;
}

}  // namespace

const char* readSoundHeader(const unsigned char* bytes, size_t size, SoundHeader& header) {
    if (startsWith(bytes, size, "RIFF")) return readWaveHeader(bytes, size, header);
    if (startsWith(bytes, size, "OggS")) return readVorbisHeader(bytes, size, header);
    return unrecognised;
}
