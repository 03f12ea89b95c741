// stb_vorbis and dr_flac, from Debian's libstb and libsdl2-mixer sources (the web prefix).
#include "platform/browser/sound/sound_decoders.h"

#include <stdlib.h>

#define DR_FLAC_IMPLEMENTATION
#define DR_FLAC_NO_STDIO
#define DR_FLAC_NO_OGG
#include <decoders/dr_flac.h>
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <decoders/stb_vorbis.c>

int DecodeVorbis(const unsigned char* data, size_t size, int* channels, int* rate,
                 short** samples) {
    // stb_vorbis takes the length as an int, and a larger size would not survive the cast.
    if (size > 0x7fffffff) return -1;
    return stb_vorbis_decode_memory(data, (int)size, channels, rate, samples);
}

long long DecodeFlac(const unsigned char* data, size_t size, int* channels, int* rate,
                     unsigned* bitsPerSample, float** samples) {
    drflac* flac = drflac_open_memory(data, size, NULL);
    if (!flac) return -1;
    *channels = flac->channels;
    *rate = (int)flac->sampleRate;
    *bitsPerSample = flac->bitsPerSample;
    const drflac_uint64 total = flac->totalPCMFrameCount;
    // A stream whose header gives no frame count reports 0 and takes the same path as a failed
    // malloc: `out` stays null and `got` is -1.
    float* out = total ? (float*)malloc((size_t)total * flac->channels * sizeof(float)) : NULL;
    // May be less than the total when the data breaks off; the count returned is what was really
    // decoded.
    long long got = out ? (long long)drflac_read_pcm_frames_f32(flac, total, out) : -1;
    drflac_close(flac);
    if (got <= 0) {
        free(out);
        return -1;
    }
    *samples = out;
    return got;
}

// Both decoders' samples come from malloc, so one free serves both.
void FreeDecoded(void* samples) {
    free(samples);
}
