#pragma once
// Converts text held in memory: standard input to standard output, --check, the editor.

#include <optional>
#include <string>

#include "convert/Converter.h"

namespace qm {

class TMemoryConverter : public TConverter {
  public:
    // A pipeline other than the engine's full chain serves tests of single stages.
    explicit TMemoryConverter(std::unique_ptr<TPipeline> pipeline = nullptr);

    std::string OriginalFileName() override { return Name; }
    std::unique_ptr<TCodeReader> CreateReader() override;
    std::unique_ptr<TCodeWriter> CreateWriter() override;
    // Converts Source into Result; Converted tells whether the unit succeeded.
    void Convert() override;

    // Formats one text; false when the unit could not be converted (the reason went to the
    // error callback). An empty text formats to an empty text.
    bool ConvertText(const std::string& name, std::string source, std::string& result);

    // Formats one text as a converter meeting it under that name would, for another converter
    // to replay (see FormattedAhead): the messages, those to this thread's notifier included,
    // are recorded instead of reported. Nothing when formatting asked the user a question,
    // since an answer cannot be recorded.
    std::optional<TFormattedUnit> FormatAhead(const std::string& name, std::string source);

    std::string Name;
    std::string Source;
    std::string Result;
    bool Converted = false;
};

}  // namespace qm
