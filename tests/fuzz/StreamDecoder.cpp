// The encoded frames of a shared picture as the watching device decodes them for its stream view. An input is the
// stream's description (two 16-bit big-endian lengths, each before its parameter set) followed by frames, each
// behind a 32-bit big-endian length; fuzz_seeds writes the encoder's own.

#include "tests/fuzz/FuzzInput.h"

#include "streaming/SampleBufferDisplayLayer.h"

#include <memory>
#include <optional>
#include <span>

namespace {
struct Reader {
    std::span<const std::uint8_t> rest;
    std::optional<std::vector<std::uint8_t>> take(int lengthBytes)
    {
        if (rest.size() < std::size_t(lengthBytes))
            return std::nullopt;
        std::size_t length = 0;
        for (int i = 0; i < lengthBytes; ++i)
            length = (length << 8) | rest[std::size_t(i)];
        rest = rest.subspan(std::size_t(lengthBytes));
        if (length > rest.size())
            return std::nullopt;
        std::vector<std::uint8_t> bytes(rest.begin(), rest.begin() + long(length));
        rest = rest.subspan(length);
        return bytes;
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader input { std::span<const std::uint8_t>(data, size) };
    auto sequence = input.take(2);
    auto picture = input.take(2);
    if (!sequence || !picture)
        return 0;
    auto description = std::make_shared<nearcast::VideoFormatDescription>();
    description->sequenceParameterSet = std::move(*sequence);
    description->pictureParameterSet = std::move(*picture);
    nearcast::SampleBufferDisplayLayer layer;
    for (int frames = 0; frames < 16; ++frames) {
        auto frame = input.take(4);
        if (!frame)
            break;
        nearcast::SampleBuffer sample;
        sample.data = std::move(*frame);
        sample.formatDescription = description;
        sample.displayImmediately = true;
        (void)layer.enqueue(sample);
    }
    return 0;
}
