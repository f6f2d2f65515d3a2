#pragma once
// Vectors: the widest vector instructions the processor's kernels use, and the switch that narrows them.

#include <iosfwd>

namespace pf {

/// The forms a kernel may come in, narrowest first: plain loops, 16-byte SSE2, 32-byte AVX2 and 64-byte AVX-512
/// (its foundation, byte-and-word and vector-length parts). A kernel runs its widest form no wider than vectors();
/// one without a form of some width runs the next narrower it has.
enum class Vectors { plain, sse2, avx2, avx512 };

/// The widest this processor has and the system keeps the registers of, found once.
Vectors vectorsAvailable();
/// The widest kernels are to use: what the processor has, no wider than a `VectorsUpTo` in force allows.
/// Thread-safe, and cheap enough to ask once a row.
Vectors vectors();

/// Keeps every kernel of the process to forms no wider than `widest` while it lives, then allows again what was
/// allowed before it: so that a test can run each form in turn and compare what they make. Nothing else narrows
/// them. Confined to the thread that makes it; a kernel running on another thread meanwhile may run either form.
class VectorsUpTo {
public:
    explicit VectorsUpTo(Vectors widest);
    ~VectorsUpTo();
    VectorsUpTo(const VectorsUpTo&) = delete;
    VectorsUpTo& operator=(const VectorsUpTo&) = delete;

private:
    Vectors m_before;
};

const char* vectorsName(Vectors);
std::ostream& operator<<(std::ostream&, Vectors);

}
