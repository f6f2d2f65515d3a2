#pragma once
// ExportChoiceProtocol: what the code-built export panels report to the screen that opened them.

#include <memory>

namespace orv {

class PhotoMetadata;
enum class ExportType;

/// Every operation has an empty default, so a delegate implements only those its panel sends.
class ExportChoiceProtocol {
public:
    virtual ~ExportChoiceProtocol() = default;
    /// A tile of the option panel: its kind and the panel's shot.
    virtual void exportShot(ExportType, const std::shared_ptr<PhotoMetadata>&) { }
    virtual void saveToDropbox() { }
    virtual void saveToPhotos() { }
    virtual void saveToFiles() { }
    /// A PDF tile of the multi-shot panel: `pdfStoryBoard` or `pdfList`.
    virtual void exportPDFs(ExportType) { }
};

}
