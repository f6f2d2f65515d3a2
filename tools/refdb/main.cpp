// refdb: builds the reference store from the readable sources of the reference data, for the program's resources.
//   refdb <source folder> <output .sqlite>

#include "app/cameradata/ReferenceImporter.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        pf::console("usage: refdb <source folder> <output .sqlite>");
        return 2;
    }
    auto built = orv::buildReferenceStore(argv[1], argv[2]);
    if (built.isError()) {
        pf::console(fmt::format("refdb: {}", built.error().message));
        return 1;
    }
    return 0;
}
