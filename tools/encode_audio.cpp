// Compresses one rendered sound into Ogg Vorbis for the program to load, so the spoken lines take
// a tenth of the room of plain WAV.
//
//   encode_audio IN.wav OUT.ogg [QUALITY]   QUALITY from 0 (smallest) to 1, 0.3 by default
//
// The output is written next to OUT and renamed over it, so a half-written file is never loaded.
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "encode_audio: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: encode_audio IN.wav OUT.ogg [QUALITY 0..1]\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2], tmp = out + ".tmp";
    double quality = argc == 4 ? std::atof(argv[3]) : 0.3;
    if (!(quality >= 0 && quality <= 1)) return Fail("the quality must be from 0 to 1");

    SF_INFO info{};
    SNDFILE* src = sf_open(in.c_str(), SFM_READ, &info);
    if (!src) return Fail("cannot read " + in + ": " + sf_strerror(nullptr));
    std::vector<float> pcm(static_cast<size_t>(info.frames) * info.channels);
    sf_count_t got = sf_readf_float(src, pcm.data(), info.frames);
    sf_close(src);
    if (got <= 0) return Fail(in + " holds no samples");

    SF_INFO oinfo{};
    oinfo.samplerate = info.samplerate;
    oinfo.channels = info.channels;
    oinfo.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* dst = sf_open(tmp.c_str(), SFM_WRITE, &oinfo);
    if (!dst) return Fail("cannot write " + tmp + ": " + sf_strerror(nullptr));
    sf_command(dst, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    sf_count_t put = sf_writef_float(dst, pcm.data(), got);
    if (sf_close(dst) != 0 || put != got) {
        std::filesystem::remove(tmp);
        return Fail("cannot finish " + tmp);
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec) return Fail("cannot rename " + tmp + ": " + ec.message());
    return 0;
}
