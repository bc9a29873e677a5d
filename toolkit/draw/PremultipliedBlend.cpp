/*
 * Blends a row of premultiplied pixels source-over into a destination. SSE2 handles four pixels at
 * a time by widening bytes to 16-bit lanes, and the scalar path does the leftovers one by one with
 * the same arithmetic. Blocks of four fully transparent sources are skipped. At full constant
 * alpha, blocks of four opaque sources are copied as they are.
 */
#include "toolkit/draw/PremultipliedBlend.h"

#include <emmintrin.h>

#include <algorithm>

namespace toolkit {
namespace {

// t / 255 rounded to the nearest, exact for 0 <= t <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t t) {
    t += 128;
    // Adding 128, then t >> 8, before the final shift gives the rounded quotient. For t = 65025
    // that is 65153, then 65407, and shifting by 8 gives 255.
    return (t + (t >> 8)) >> 8;
}

// The same division on eight 16-bit lanes. The largest sum, 65407, still fits an unsigned lane,
// and the logical shifts treat the lanes as unsigned.
inline __m128i Div255(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t constant) {
    // The constant scales all four channels, alpha included, so the source stays premultiplied.
    if (constant != 255) {
        src = Div255((src & 0xFF) * constant) | Div255((src >> 8 & 0xFF) * constant) << 8 |
              Div255((src >> 16 & 0xFF) * constant) << 16 | Div255((src >> 24) * constant) << 24;
    }
    // The share of the destination that shows through the scaled source; an opaque source gives 0.
    const std::uint32_t keep = 255 - (src >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel = (src >> shift & 0xFF) + Div255((dst >> shift & 0xFF) * keep);
        // The clamp keeps each sum within its byte, as the saturating pack does in the vector
        // path.
        result |= std::min<std::uint32_t>(channel, 255) << shift;
    }
    return result;
}

// Two pixels as eight 16-bit channels.
inline __m128i BlendHalf(__m128i dst, __m128i src, __m128i constant, bool scaled) {
    // _mm_mullo_epi16 keeps the low 16 bits of each product. Scaling only happens with a constant
    // of 254 or less, so 255 * 254 fits and nothing is lost.
    if (scaled) src = Div255(_mm_mullo_epi16(src, constant));
    // Copies each pixel's lane 3 (its alpha, given B, G, R, A order) into all four of that pixel's
    // lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The sum is not clamped here; _mm_packus_epi16 saturates it to 255 when packing.
    return _mm_add_epi16(src, Div255(_mm_mullo_epi16(dst, keep)));
}

}  // namespace

void BlendPremultipliedRow(std::uint32_t* dst, const std::uint32_t* src, int count, int constantAlpha) {
    // Out-of-range constants are clamped, so -5 acts as 0 and 300 as 255.
    const std::uint32_t constant = static_cast<std::uint32_t>(std::clamp(constantAlpha, 0, 255));
    // A constant of 0 makes every source transparent, so the destination is left unchanged.
    if (constant == 0) return;
    const bool scaled = constant != 255;
    const __m128i zero = _mm_setzero_si128();
    const __m128i constants = _mm_set1_epi16(static_cast<short>(constant));
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    // Loads and stores are unaligned, so the rows need no 16-byte alignment.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alphas = _mm_and_si128(s, alphaBits);
        // Four transparent pixels change nothing; four opaque ones at full strength replace.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
        if (!scaled && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Unpacking against zero splits the four pixels into two halves of two pixels each, with
        // every byte widened to a 16-bit lane.
        const __m128i low = BlendHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), constants, scaled);
        const __m128i high = BlendHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), constants, scaled);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
    // At most three pixels remain. The scalar blend gives the same values the skipped and copied
    // blocks would get.
    for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], constant);
}

}  // namespace toolkit
