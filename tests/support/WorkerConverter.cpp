/*
 * Wraps one memory converter with fixed settings, keeping its last error from the callback and
 * collecting user messages through a notifier scope around each conversion. ConverterFor keeps one
 * per thread and rebuilds it when asked for other settings.
 */
#include "support/WorkerConverter.h"

#include "platform/UserNotifier.h"

namespace qm::test {

TWorkerConverter::TWorkerConverter(const TSettings& settings) : settings_(&settings) {
    converter_.SetSettings(&settings);
    converter_.OnError = [this](const std::string& text) { error_ = text; };
    converter_.OnMessage = [](const std::string&) {};
}

bool TWorkerConverter::Convert(const std::string& file, std::string source, std::string& result,
                               std::string& error, std::vector<std::string>* messages) {
    // Cleared on each call so that nothing from the previous file leaks into this result.
    error_.clear();
    notifier_.messages.clear();
    TNotifierScope scope(notifier_);
    const bool converted = converter_.ConvertText(file, std::move(source), result);
    // The swap hands the collected messages to the caller; the clear drops whatever the caller's
    // vector held before.
    if (messages) messages->swap(notifier_.messages);
    notifier_.messages.clear();
    error = error_;
    return converted;
}

TWorkerConverter& ConverterFor(const TSettings& settings) {
    thread_local std::unique_ptr<TWorkerConverter> converter;
    // Settings are compared by address, so equal settings in a different object still build a new
    // converter.
    if (!converter || converter->Settings() != &settings)
        converter = std::make_unique<TWorkerConverter>(settings);
    return *converter;
}

}  // namespace qm::test
