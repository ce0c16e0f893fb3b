/*
 * Encodes short tones in memory with libvorbis and feeds them to DecodeOggVorbis, so no sound
 * files are needed. EncodeTone builds a complete stream, which the tests use as it is, join to
 * another to form a chained file, or pass through AnnounceLength to falsify its stated length.
 * Refusals are checked by a null clip together with the exact error text.
 */
#include "platform/audio/OggVorbisDecoder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// A short tone in every channel, encoded as one logical stream with its own serial number.
std::vector<unsigned char> EncodeTone(int channels, int serial) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, 22050, 0.3f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, serial);

    std::vector<unsigned char> bytes;
    ogg_page page;
    // A page only points into memory owned by the stream, so its header and body are copied out
    // before the next libogg call can reuse it.
    const auto append = [&bytes](const ogg_page& p) {
        bytes.insert(bytes.end(), p.header, p.header + p.header_len);
        bytes.insert(bytes.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the three header packets out now, because Vorbis in Ogg requires the audio
    // to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    const int frames = 2048;
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int c = 0; c < channels; ++c) {
        for (int f = 0; f < frames; ++f) {
            buffer[c][f] = 0.5f * std::sin(static_cast<float>(f) * 0.1f);
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero marks the end of the input; without it the encoder would hold back the last
    // blocks and never flag the final packet.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // With no packet passed here, the encoded block goes through the bitrate manager, and the
        // inner loop collects its packets from there.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
        }
    }
    // Flushes rather than waits for full pages, since a tone this short may not fill one.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    // Cleared in reverse order of setup; vorbis_info goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// Rewrites the granule position of the last page, the length a player reads before decoding.
void AnnounceLength(std::vector<unsigned char>& bytes, std::int64_t frames) {
    std::size_t last = 0;
    // Walks from page to page. An Ogg page has a 27-byte header whose last byte counts the
    // segments, then one length byte per segment, then the body. Segments of 255 and 10 bytes, for
    // instance, make a page of 27 + 2 + 265 = 294 bytes. When the walk ends, last is the start of
    // the final page.
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        last = at;
        const std::size_t segments = bytes[at + 26];
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) {
            body += bytes[at + 27 + s];
        }
        at += 27 + segments + body;
    }
    // The granule position fills bytes 6 to 13 of the page header, lowest byte first.
    for (int i = 0; i < 8; ++i) {
        bytes[last + 6 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(frames >> (8 * i));
    }
    ogg_page page;
    page.header = bytes.data() + last;
    page.header_len = 27 + bytes[last + 26];
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(bytes.size() - last) - page.header_len;
    // The page checksum covers the header too, so it must be recomputed, or libogg would reject
    // the altered page before its length was ever read.
    ogg_page_checksum_set(&page);
}

TEST(OggVorbisDecoder, DecodesEveryChannel) {
    std::string error;
    const AudioClipPtr clip = DecodeOggVorbis(EncodeTone(2, 1), "tone", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->samples.size() % 2, 0u);
}

TEST(OggVorbisDecoder, ChainedStreamThatChangesItsChannelsIsRefused) {
    // Stereo first: reading a second channel from the mono link would run past its buffers.
    std::vector<unsigned char> chained = EncodeTone(2, 1);
    // A serial number different from the first stream's, as links of a chained Ogg file must have.
    const std::vector<unsigned char> mono = EncodeTone(1, 2);
    chained.insert(chained.end(), mono.begin(), mono.end());
    std::string error;
    EXPECT_EQ(DecodeOggVorbis(chained, "chained", error), nullptr);
    EXPECT_EQ(error, "the stream changes its channel count");
}

TEST(OggVorbisDecoder, AnEmptyFileIsNoStream) {
    std::string error;
    EXPECT_EQ(DecodeOggVorbis({}, "empty", error), nullptr);
    EXPECT_EQ(error, "not an Ogg Vorbis stream");
}

// The announced length is a claim of the file: a small file claiming hours decodes what it holds.
TEST(OggVorbisDecoder, AnEnormousAnnouncedLengthReservesNoMoreThanTheFileCanHold) {
    std::vector<unsigned char> bytes = EncodeTone(1, 1);
    AnnounceLength(bytes, std::int64_t{1} << 62);
    std::string error;
    const AudioClipPtr clip = DecodeOggVorbis(bytes, "liar", error);
    ASSERT_NE(clip, nullptr) << error;
    // Looks at capacity rather than size, because a believed length would show up as reserved
    // memory even if few samples were decoded. The limit is 16 samples per byte of file.
    EXPECT_LE(clip->samples.capacity(), bytes.size() * 16);
    EXPECT_GT(clip->frames(), 0u);
}

} // namespace
