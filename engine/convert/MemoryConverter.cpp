#include "convert/MemoryConverter.h"

#include "platform/Assert.h"

namespace qm {

TMemoryConverter::TMemoryConverter(std::unique_ptr<TPipeline> pipeline) {
    Build(std::move(pipeline));
}

std::unique_ptr<TCodeReader> TMemoryConverter::CreateReader() {
    return std::make_unique<TStringReader>();
}

std::unique_ptr<TCodeWriter> TMemoryConverter::CreateWriter() {
    return std::make_unique<TStringWriter>();
}

void TMemoryConverter::Convert() {
    StartRun();
    Aborted = false;
    ConvertedCount = 0;
    FailedCount = 0;
    Pipeline->UpdateEnabledAll();
    Result.clear();
    Converted = Source.empty();
    if (!Converted) {
        static_cast<TStringReader&>(*Reader).SetText(std::move(Source));
        auto& writer = static_cast<TStringWriter&>(*Writer);
        writer.HasResult = false;
        Converted = ConvertUnit();
        Result = std::move(writer.Result);
        writer.Result.clear();
        ++ConvertedCount;
    }
    Source.clear();
    FinishRun();
    LogSink->CloseLog();
}

bool TMemoryConverter::ConvertText(const std::string& name, std::string source,
                                   std::string& result) {
    Name = name;
    Source = std::move(source);
    Convert();
    result = std::move(Result);
    Result.clear();
    return Converted;
}

}  // namespace qm
