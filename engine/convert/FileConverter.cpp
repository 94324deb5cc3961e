/*
 * Converts files on disk: either the one file named in the settings, or every source file of a
 * folder, with or without its subfolders. Each file or folder may bring settings of its own
 * through SettingsFor. The backup mode decides where the text goes: rewritten in place through a
 * temporary file, written under the file's name after the source is moved to a backup name, or
 * written to a separate output file. ConvertedCount, FailedCount, YesToAll and Aborted are shared
 * by every file of a run, so one answer of All or Abort holds for the rest of the walk.
 */
#include "convert/FileConverter.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "convert/FileUtils.h"
#include "convert/FileWriter.h"
#include "platform/Assert.h"
#include "platform/CharClass.h"
#include "platform/FileSystem.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"
#include "tokens/FileReader.h"
#include "tokens/StringHelpers.h"

namespace qm {

namespace {

// The name without folder and without extension.
std::string BareName(const std::string& path) {
    std::string name(ExtractFileName(path));
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

TFileConverter::TFileConverter() {
    // Build runs here, where TFileConverter's overrides are dispatched, so the reader and writer
    // it creates are TFileReader and TFileWriter, which the casts below rely on.
    Build();
}

std::unique_ptr<TCodeReader> TFileConverter::CreateReader() {
    return std::make_unique<TFileReader>();
}

std::unique_ptr<TCodeWriter> TFileConverter::CreateWriter() {
    return std::make_unique<TFileWriter>();
}

void TFileConverter::Convert() {
    StartRun();
    const auto started = std::chrono::steady_clock::now();
    Aborted = false;
    ConvertedCount = 0;
    FailedCount = 0;
    Pipeline->UpdateEnabledAll();
    const TSetFile& file = Settings->File();
    // walking_ marks files found by listing a folder; only those are checked against the excluded
    // files, so a file named directly is converted even when it is excluded.
    walking_ = file.SourceMode != smFile;
    recursive_ = file.SourceMode == smDirectoryTree;
    switch (file.SourceMode) {
        case smFile:
            ProcessFile(file.Input);
            break;
        case smDirectory:
        case smDirectoryTree:
            ProcessDirectory(file.Input);
            break;
        default:
            throw EQuillmarkError("TConverter.Convert: Bad file recurse type");
    }
    if (Settings->Log().LogTime) {
        // For example, 1234 ms is logged as 1.234 seconds.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(ms) / 1000.0);
        LogSink->LogHeader("Run took " + std::string(seconds) + " seconds");
    }
    FinishRun();
    LogSink->CloseLog();
    if (Settings->Log().ViewLogAfterRun) Settings->Log().ViewLog();
}

void TFileConverter::UseSettingsFor(const std::string& path) {
    if (!SettingsFor) return;
    const TSettings* own = SettingsFor(path);
    // Null keeps the settings in use, and the same pointer again is skipped so the stages are not
    // enabled again for nothing.
    if (own == nullptr || own == Settings) return;
    SetSettings(own);
    Pipeline->UpdateEnabledAll();
}

void TFileConverter::ProcessFile(const std::string& fileName) {
    if (fileName.empty()) return ShowMessageOrStatus("Select a file");
    if (!fs::FileExists(fileName))
        return ShowMessageOrStatus("The file " + Quoted(fileName) + " does not exist");
    // The file's own settings are taken before they decide exclusion, backup mode and output name.
    UseSettingsFor(fileName);
    const TSetFile& file = Settings->File();
    if (walking_ && file.IsExcludedFile(BareName(fileName)))
        return LogSink->LogMessage("Exluded file: " + fileName);
    CurrentFileName = fileName;  // messages from here on are about this file
    // Through a symbolic link the file it leads to is converted, and the link stays.
    const std::string path = fs::LinkTarget(fileName);
    // A separate output leaves the source untouched, so only in that mode may the source be read
    // only.
    if (file.BackupMode != bmSeparate && IsReadOnly(path)) {
        std::string text = "File: " + fileName + " cannot be processed as it is read only";
        LogSink->LogError(text);
        // Skipping a file is a failure the caller must hear about.
        ++FailedCount;
        return ReportError(text);
    }
    const std::string formatting = "Formatting file " + fileName;
    // Logged only at levels 1 and 2; the status line is sent at every level.
    if (Settings->Log().LogLevel == 1 || Settings->Log().LogLevel == 2)
        LogSink->LogMessage(formatting);
    SendStatusMessage(formatting);

    const std::string outName = file.OutputFileName(path);
    if (file.BackupMode != bmNone) {
        if (outName.empty()) return ShowMessageOrStatus("No output/backup file specifed");
        if (fs::AnythingExists(outName)) {
            // With YesToAll set, the question is not asked and the file is removed.
            TAnswer answer = TAnswer::Yes;
            if (!YesToAll)
                answer = UserNotifier().Ask("Output/backup file " + outName +
                                            " exists already. Remove it?");
            switch (answer) {
                case TAnswer::All:
                    YesToAll = true;
                    // All also removes this file and answers Yes for the rest of the run.
                    [[fallthrough]];
                case TAnswer::Yes:
                    if (!fs::DeleteFile(outName))
                        throw EQuillmarkError("could not delete " +
                                              outName);
                    break;
                case TAnswer::No:
                    return;
                case TAnswer::Abort:
                    Aborted = true;
                    return;
                // Closed removes nothing and goes on to convert.
                case TAnswer::Closed:
                    break;
            }
        }
    }

    // These casts rest on CreateReader and CreateWriter above.
    auto& reader = static_cast<TFileReader&>(*Reader);
    auto& writer = static_cast<TFileWriter&>(*Writer);
    switch (file.BackupMode) {
        case bmNone:
            return ConvertInPlace(path);
        case bmBackup: {
            // The mode is read before the move and set again on the file written under the
            // source's name.
            const int mode = fs::FileMode(path);
            if (!fs::MoveFile(path, outName))
                throw EQuillmarkError("could not rename " + fileName + " to " + outName + ": " +
                                      std::strerror(errno));
            reader.SetFileName(outName, fileName);
            writer.SetFileName(path);
            if (ConvertUnit()) {
                fs::SetFileMode(path, mode);
            } else if (!fs::AnythingExists(path) && fs::MoveFile(outName, path)) {
                // Nothing was written under the file's own name: it goes back there, so that a
                // failure leaves the file where the user knows it.
                ReportError("File " + fileName + " was left unchanged");
            } else {
                ReportError("File " + fileName + " was not converted; its text is kept in " +
                            outName);
            }
            ++ConvertedCount;
            return;
        }
        case bmSeparate:
            reader.SetFileName(path, fileName);
            writer.SetFileName(outName);
            // Reached with an existing output when the question above was closed; the exception
            // leaves Convert and ends the run.
            if (fs::AnythingExists(outName))
                throw EQuillmarkError(outName +
                                      " exists already");
            ConvertUnit();
            ++ConvertedCount;
            return;
        default:
            throw EQuillmarkError("TCodeFormatSettings.Output: bad backup mode ");
    }
}

// The source waits in a temporary file while it is converted back under its own name; if no
// output appears there, the source is moved back, so the file is never lost.
void TFileConverter::ConvertInPlace(const std::string& fileName) {
    // The temporary file is created to get a free name, then deleted so that the move can take
    // that name.
    const std::string temp = fs::CreateTempFile("Con");
    if (temp.empty())
        throw EQuillmarkError("could not create a temporary file for " + fileName + ": " +
                              std::strerror(errno));
    if (fs::AnythingExists(temp) && !fs::DeleteFile(temp))
        throw EQuillmarkError("could not delete the temporary file " + temp);
    const int mode = fs::FileMode(fileName);
    if (!fs::MoveFile(fileName, temp))
        throw EQuillmarkError("could not rename " + fileName + " to " + temp + ": " +
                              std::strerror(errno));
    static_cast<TFileReader&>(*Reader).SetFileName(temp, fileName);
    static_cast<TFileWriter&>(*Writer).SetFileName(fileName);
    const bool converted = ConvertUnit();
    ++ConvertedCount;
    // Success needs both a converted unit and a file written under the original name; the
    // temporary copy is then only removed, and a failure to remove it is logged, not reported.
    if (converted && fs::FileExists(fileName)) {
        fs::SetFileMode(fileName, mode);
        if (!fs::DeleteFile(temp))
            LogSink->LogError("could not delete the temporary file " + temp +
                              " for " + fileName);
        return;
    }
    // A unit that converted yet wrote no file was not counted as failed by ConvertUnit, so it is
    // counted here.
    if (converted) ++FailedCount;  // converted to nothing
    if (fs::MoveFile(temp, fileName))
        ReportError("File " + fileName + " was left unchanged");
    else
        ReportError("File " + fileName + " could not be restored; its text is kept in " + temp);
}

void TFileConverter::ProcessDirectory(const std::string& dirName) {
    if (!fs::DirectoryExists(dirName))
        return ShowMessageOrStatus("The directory " + dirName + " does not exist");
    UseSettingsFor(dirName);
    if (Settings->File().IsExcludedDir(LastFolderName(dirName)))
        return LogSink->LogMessage("Exluded dir: " + dirName);
    // For example, "src" becomes "src/", so names can be appended.
    const std::string dir = dirName.ends_with('/') ? dirName : dirName + "/";
    const std::string processing = "Processing directory " + dir;
    if (Settings->Log().LogLevel == 1 || Settings->Log().LogLevel == 2)
        LogSink->LogMessage(processing);
    SendStatusMessage(processing);
    // The directory's settings choose its files; each file may come with settings of its own.
    const TSettings* own = Settings;
    // Files come before subfolders, and the abort flag is checked before each entry.
    for (const std::string& name : ListSourceFiles(dir, own->File())) {
        if (Aborted) return;
        ProcessFile(dir + name);
    }
    // Subfolders are entered only in tree mode, and each gets its own settings lookup and
    // exclusion check.
    if (!recursive_) return;
    for (const std::string& name : ListSubdirectories(dir)) {
        if (Aborted) return;
        ProcessDirectory(dir + name);
    }
}

std::vector<std::string> TFileConverter::ListSourceFiles(const std::string& dir,
                                                        const TSetFile& file) {
    QM_ASSERT(!dir.empty(), "No directory");
    std::vector<std::string> names;
    // Only names are returned, filtered by the directory's settings; the caller adds the folder in
    // front.
    for (std::string& name : fs::ListDirectory(dir, fs::TEntryKind::File))
        if (file.IsSourceFileName(name)) names.push_back(std::move(name));
    return names;
}

std::vector<std::string> TFileConverter::ListSubdirectories(const std::string& dir) {
    return fs::ListDirectory(dir, fs::TEntryKind::Directory);
}

}  // namespace qm
