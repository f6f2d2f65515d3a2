/*
 * Answers how wide the kernels may go by taking the lesser of two limits: what the processor
 * offers, found on the first call and kept, and a ceiling shared by the whole process. A
 * VectorsUpTo swaps its own ceiling in and puts the former one back at its end, so nested ones
 * must end in reverse order.
 */
#include "platform/core/Vectors.h"

#include <algorithm>
#include <atomic>
#include <ostream>

namespace pf {

namespace {

// Starts at the widest form, which limits nothing until a VectorsUpTo lowers it.
std::atomic<Vectors> s_widestAllowed { Vectors::avx512 };

}

Vectors vectorsAvailable()
{
#if defined(__x86_64__) || defined(__i386__)
    // The compiler's check asks the system too whether it saves the wider registers.
    static const Vectors have
        = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
        ? Vectors::avx512
        : __builtin_cpu_supports("avx2") ? Vectors::avx2
        : __builtin_cpu_supports("sse2") ? Vectors::sse2
                                         : Vectors::plain;
    return have;
#else
    return Vectors::plain;
#endif
}

Vectors vectors()
{
    // Relies on the enumerators running narrowest first: avx2 available with sse2 allowed gives
    // sse2, while avx512 allowed still gives avx2.
    return std::min(vectorsAvailable(), s_widestAllowed.load(std::memory_order_relaxed));
}

VectorsUpTo::VectorsUpTo(Vectors widest)
    : m_before(s_widestAllowed.exchange(widest, std::memory_order_relaxed))
{
}

VectorsUpTo::~VectorsUpTo()
{
    s_widestAllowed.store(m_before, std::memory_order_relaxed);
}

const char* vectorsName(Vectors vectors)
{
    switch (vectors) {
    case Vectors::plain:
        return "plain";
    case Vectors::sse2:
        return "SSE2";
    case Vectors::avx2:
        return "AVX2";
    case Vectors::avx512:
        return "AVX-512";
    }
    return "unknown";
}

std::ostream& operator<<(std::ostream& out, Vectors vectors)
{
    return out << vectorsName(vectors);
}

}
