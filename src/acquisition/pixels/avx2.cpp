// Splits a block of pixels at a time, each block yielding one vector per plane. Only the functions marked for
// it are compiled for AVX2, so that nothing this file shares with others needs it.
#include "acquisition/pixels/avx2.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <utility>

#include "acquisition/pixels/formats.h"

namespace acq::pixels {
namespace {

using Vector = __m256i;

/// AVX2 shuffles and packs within each half of a vector, never across.
constexpr std::size_t kLaneBytes = sizeof(__m128i);

constexpr std::size_t kCacheLineBytes = 64;
constexpr std::size_t kPrefetchDistance = 3072;

template <class Format>
struct Block {
    static constexpr std::size_t kPixels = sizeof(Vector) / sizeof(typename Format::Sample);
    static constexpr std::size_t kParts = kPixels * Format::kPixelBytes / sizeof(Vector);

    [[gnu::target("avx2")]] explicit Block(const std::uint8_t* source) {
        const auto* lanes = reinterpret_cast<const __m128i_u*>(source);
#pragma GCC unroll 4
        for (std::size_t part = 0; part < kParts; ++part) {
            parts[part] = _mm256_loadu2_m128i(lanes + kParts + part, lanes + part);
        }
    }

    /// The first half of the pixels lies in the low lanes and the second in the high ones, so that no sample
    /// has to change lanes.
    Vector parts[kParts];
};

/// The shuffle that moves a channel's bytes from one part of a block to their places and clears all others.
template <class Format>
constexpr std::array<std::int8_t, sizeof(Vector)> ShuffleFor(std::size_t channel, std::size_t part) {
    constexpr std::int8_t kClear = -1;
    constexpr std::size_t kSampleBytes = sizeof(typename Format::Sample);
    std::array<std::int8_t, sizeof(Vector)> shuffle{};
    for (std::size_t to = 0; to < shuffle.size(); ++to) {
        const std::size_t pixel = to % kLaneBytes / kSampleBytes;
        const std::size_t from =
            pixel * Format::kPixelBytes + Format::PlaceOf(channel) * kSampleBytes + to % kSampleBytes;
        shuffle[to] = from / kLaneBytes == part ? static_cast<std::int8_t>(from % kLaneBytes) : kClear;
    }
    return shuffle;
}

template <std::size_t Channel, std::size_t Part = 0, class Sample, std::size_t Channels>
[[gnu::target("avx2")]] Vector Extract(const Block<Interleaved<Sample, Channels>>& block) {
    static constexpr auto kShuffle = ShuffleFor<Interleaved<Sample, Channels>>(Channel, Part);
    const Vector shuffle = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(kShuffle.data()));
    const Vector samples = _mm256_shuffle_epi8(block.parts[Part], shuffle);
    if constexpr (Part + 1 < Channels) return _mm256_or_si256(samples, Extract<Channel, Part + 1>(block));
    return samples;
}

/// Shifts 32 bits at a time whatever the word's size: the mask drops what comes over from a neighbour.
template <class Word, BitField Field>
[[gnu::target("avx2")]] Vector Isolate(Vector words) {
    constexpr int kDown = Field.first - Field.gain;
    constexpr int kMask = Field.Mask() << Field.gain;
    const Vector shifted = kDown >= 0 ? _mm256_srli_epi32(words, kDown) : _mm256_slli_epi32(words, -kDown);
    return _mm256_and_si256(shifted, sizeof(Word) == 2 ? _mm256_set1_epi16(kMask) : _mm256_set1_epi32(kMask));
}

template <std::size_t Channel, class Word, class Sample, BitField... Fields>
[[gnu::target("avx2")]] Vector Extract(const Block<Packed<Word, Sample, Fields...>>& block) {
    constexpr BitField kField = Packed<Word, Sample, Fields...>::kFields[Channel];
    const Vector first = Isolate<Word, kField>(block.parts[0]);
    const Vector second = Isolate<Word, kField>(block.parts[1]);
    return sizeof(Word) == 2 ? _mm256_packus_epi16(first, second) : _mm256_packus_epi32(first, second);
}

/// Asks for the source ahead of time, which the processor's own prefetcher does too late while it also
/// follows the planes. A hint is not a read: it may point past the frame.
template <std::size_t Bytes>
void PrefetchAhead(const std::uint8_t* source) {
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(source) + kPrefetchDistance;
    for (std::size_t offset = 0; offset < Bytes; offset += kCacheLineBytes) {
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + offset));
    }
}

template <class Format, std::size_t... Channel>
[[gnu::target("avx2")]] void SplitBlock(const std::uint8_t* source, const PlanesOf<Format>& planes,
                                        std::size_t at, std::index_sequence<Channel...>) {
    const Block<Format> block(source);
    PrefetchAhead<sizeof block>(source);
    (_mm256_storeu_si256(reinterpret_cast<__m256i_u*>(planes[Channel] + at), Extract<Channel>(block)), ...);
}

/// The last block ends with the run, and so may do some pixels of its neighbour again.
template <class Format>
struct ByBlock {
    [[gnu::target("avx2"), gnu::flatten]] static void Split(const std::uint8_t* source,
                                                            PlanesOf<Format> planes, std::size_t at,
                                                            std::size_t count) {
        constexpr std::size_t kPixels = Block<Format>::kPixels;
        constexpr auto kChannels = std::make_index_sequence<Format::kChannels>();
        if (count < kPixels) return ByPixel<Format>::Split(source, planes, at, count);

        const std::size_t last = count - kPixels;
        for (std::size_t x = 0; x < last; x += kPixels) {
            SplitBlock<Format>(source + x * Format::kPixelBytes, planes, at + x, kChannels);
        }
        SplitBlock<Format>(source + last * Format::kPixelBytes, planes, at + last, kChannels);
    }
};

constexpr Kernels kKernels = KernelsFrom<ByBlock>();

}  // namespace

const Kernels* Avx2Kernels() { return __builtin_cpu_supports("avx2") ? &kKernels : nullptr; }

}  // namespace acq::pixels

#else

const acq::pixels::Kernels* acq::pixels::Avx2Kernels() { return nullptr; }

#endif
