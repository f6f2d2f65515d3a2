// Property lists (XML and binary) and keyed archives from outside: parse, and write back what was read.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/KeyedArchive.h"
#include "platform/core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    if (auto read = pf::PropertyList::parse(bytes); !read.isError()) {
        for (auto format : { pf::PropertyList::Format::xml, pf::PropertyList::Format::binary })
            if (auto written = read.value().serialize(format); !written.isError())
                (void)pf::PropertyList::parse(std::span<const std::uint8_t>(written.value()));
    }
    (void)pf::unarchiveRootObject(bytes);
    return 0;
}
