// The few libsndfile calls the sound clips make, for the browser build: Ogg Vorbis through
// stb_vorbis and FLAC through dr_flac, the two formats the program's sounds come in. The
// values are libsndfile's, so the clip code reads formats as it does on the desktop.
#pragma once
#include <cstdint>

typedef int64_t sf_count_t;

struct SF_INFO {
    sf_count_t frames;
    int samplerate;
    int channels;
    int format;
    int sections;
    int seekable;
};

typedef struct SoundFile SNDFILE;

enum {
    SFM_READ = 0x10,
    SF_FORMAT_SUBMASK = 0x0000FFFF,
    SF_FORMAT_TYPEMASK = 0x0FFF0000,
    SF_FORMAT_PCM_S8 = 0x0001,
    SF_FORMAT_PCM_16 = 0x0002,
    SF_FORMAT_PCM_24 = 0x0003,
    SF_FORMAT_PCM_32 = 0x0004,
    SF_FORMAT_PCM_U8 = 0x0005,
    SF_FORMAT_ULAW = 0x0010,
    SF_FORMAT_ALAW = 0x0011,
    SF_FORMAT_VORBIS = 0x0060,
    SF_FORMAT_OPUS = 0x0064,
    SF_FORMAT_FLAC = 0x170000,
    SF_FORMAT_OGG = 0x200000,
};

// Decodes the whole file at once; null when it cannot be read or is neither format.
SNDFILE* sf_open(const char* path, int mode, SF_INFO* info);
// Why the last sf_open failed (the argument is ignored, as libsndfile does with null).
const char* sf_strerror(SNDFILE* file);
sf_count_t sf_readf_short(SNDFILE* file, short* out, sf_count_t frames);
sf_count_t sf_readf_float(SNDFILE* file, float* out, sf_count_t frames);
int sf_close(SNDFILE* file);
