/*
 * Encodes one channel of samples to an Ogg Vorbis file through libvorbis and libogg. Samples go to
 * the analyser in chunks, come back as blocks, become packets, and are gathered into pages that
 * WritePage sends to the file. Encoder owns the library state and frees it on each return path.
 * The order is fixed: settings, file, analysis state, headers, audio, then the end mark.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Synth {

namespace {

struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True once dsp, block and stream are set up, so an early return doesn't clear state that was
    // never initialised.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            // Teardown runs in reverse order of setup, because the block and dsp state depend on
            // the info, which goes last.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's pointers, and both destructors would free them.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
               static_cast<std::size_t>(page.body_len);
}

} // namespace

bool WriteOggVorbis(const std::string& path, const Samples& samples, float quality, std::string& error) {
    Encoder enc;
    // This runs before the file is opened, so refused settings leave an existing file at that path
    // untouched.
    if (vorbis_encode_init_vbr(&enc.info, 1, RATE, quality) != 0) {
        error = "the encoder refused its settings";
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot open the file for writing";
        return false;
    }
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, 0x46545344);
    enc.analysing = true;

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codeHeader);
    ogg_page page;
    bool ok = true;
    // Flushing forces out pages that aren't full, because Vorbis audio must start on a new page
    // after the headers. Each page points into the stream's memory, so it is written before the
    // next call.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        ok = ok && WritePage(file.get(), page);
    }

    // Empties the analyser after each write. After a failed write ok stays false, so later pages
    // are skipped while the encoding still runs to its end.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = ok && WritePage(file.get(), page);
                }
            }
        }
    };
    const std::size_t chunk = 4096;
    // For 10000 samples the counts are 4096, 4096 and 1808. The count can't be 0 here, which
    // matters because 0 would end the stream early. Empty input skips the loop and still gets its
    // end mark.
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        const std::size_t count = std::min(chunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                  samples.begin() + static_cast<std::ptrdiff_t>(at + count), buffer[0]);
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
        drain();
    }
    // A write of nothing marks the end of the stream, so the last samples are flushed too.
    vorbis_analysis_wrote(&enc.dsp, 0);
    drain();
    // Takes out whatever the stream still holds, even if it doesn't fill a page.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        ok = ok && WritePage(file.get(), page);
    }
    if (!ok) {
        error = "writing failed";
    }
    return ok;
}

} // namespace Synth
