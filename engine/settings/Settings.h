#pragma once
// The settings object: thirteen sections, read from the per-user store when it is built.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/RegIniFile.h"
#include "settings/SetAlign.h"
#include "settings/SetAnyWordCaps.h"
#include "settings/SetCaps.h"
#include "settings/SetClarify.h"
#include "settings/SetFile.h"
#include "settings/SetIndent.h"
#include "settings/SetLog.h"
#include "settings/SetObfuscate.h"
#include "settings/SetReplace.h"
#include "settings/SetReturns.h"
#include "settings/SetSpaces.h"
#include "settings/SetUi.h"
#include "settings/SetUses.h"
#include "settings/SettingsStream.h"
#include "settings/SetBase.h"

namespace qm {

class TSettings {
  public:
    // Reads the per-user store (UserStoreFile()).
    TSettings();
    // Reads the given store file; a file that does not exist gives all defaults.
    explicit TSettings(const std::string& storeFile);
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // Reads store text held in memory; `origin` names it in error messages.
    static std::unique_ptr<TSettings> FromStoreText(std::string_view text,
                                                    std::string origin = "settings text");
    // Every key at its default, as read from an empty store; touches no file.
    static std::unique_ptr<TSettings> Defaults();
    // The sections created but nothing read: every field zero, false or empty.
    static std::unique_ptr<TSettings> Unread();

    // $QUILLMARK_SETTINGS when set; else $XDG_CONFIG_HOME/quillmark/settings.reg; else
    // ~/.config/quillmark/settings.reg. Empty when no home folder can be found.
    static std::string UserStoreFile();
    // The project's store for a file or directory: the nearest file named quillmark.reg in the
    // file's folder (the directory itself) or a folder above it. Empty when there is none.
    static std::string ProjectStoreFile(const std::string& path);
    static constexpr const char* kProjectStoreName = "quillmark.reg";

    // Reads every section from the store's key \Software.
    void ReadFromRegistry(const TRegStore& store);
    // Reads every section from the source's top-level section "TidewrightSettings". Without
    // it, says "No settings found" and leaves the fields as they are; a missing section is
    // reported and skipped.
    void ReadFromInput(TSettingsInput& source);

    TSetLog& Log() { return *log_; }
    const TSetLog& Log() const { return *log_; }
    TSetFile& File() { return *file_; }
    const TSetFile& File() const { return *file_; }
    TSetObfuscate& Obfuscate() { return *obfuscate_; }
    const TSetObfuscate& Obfuscate() const { return *obfuscate_; }
    TSetClarify& Clarify() { return *clarify_; }
    const TSetClarify& Clarify() const { return *clarify_; }
    TSetIndent& Indent() { return *indent_; }
    const TSetIndent& Indent() const { return *indent_; }
    TSetSpaces& Spaces() { return *spaces_; }
    const TSetSpaces& Spaces() const { return *spaces_; }
    TSetReturns& Returns() { return *returns_; }
    const TSetReturns& Returns() const { return *returns_; }
    TSetCaps& Caps() { return *caps_; }
    const TSetCaps& Caps() const { return *caps_; }
    TSetAnyWordCaps& SpecificWordCaps() { return *specificWordCaps_; }
    const TSetAnyWordCaps& SpecificWordCaps() const { return *specificWordCaps_; }
    TSetAlign& Align() { return *align_; }
    const TSetAlign& Align() const { return *align_; }
    TSetReplace& Replace() { return *replace_; }
    const TSetReplace& Replace() const { return *replace_; }
    TSetUses& Uses() { return *uses_; }
    const TSetUses& Uses() const { return *uses_; }
    TSetUi& UI() { return *ui_; }
    const TSetUi& UI() const { return *ui_; }

    // The sections in reading order: Log, File, Obfuscate, Clarify, Indent, Spaces, Returns,
    // Capitalisation, SpecificWordCaps, Align, Replace, Uses, UI.
    std::array<TSetBase*, 13> Sections();
    std::array<const TSetBase*, 13> Sections() const;
    // By storage name, ignoring case; null when there is none.
    TSetBase* FindSection(std::string_view name);

    // Sets Section.Key from text (see SetKeyFromText); names compare ignoring case. False with
    // a one-line reason naming the setting when the section or key is unknown or the text does
    // not fit the key's kind.
    bool SetValue(std::string_view section, std::string_view key, std::string_view text,
                  std::string& error);
    // The same for "Section.Key=VALUE".
    bool SetValue(std::string_view assignment, std::string& error);

    // The characters every line break is converted to (Returns.ReturnChars), or "" when line
    // endings are kept as in the source (rcLeave, or while obfuscating).
    std::string_view ConvertedLineBreak() const;

    // Every key of every section holds the same value.
    friend bool operator==(const TSettings& a, const TSettings& b);

  private:
    struct TUnread {};
    explicit TSettings(TUnread);
    void ReadSection(TSettingsInput& top, TSetBase* section);

    std::unique_ptr<TSetFile> file_;
    std::unique_ptr<TSetObfuscate> obfuscate_;
    std::unique_ptr<TSetClarify> clarify_;
    std::unique_ptr<TSetIndent> indent_;
    std::unique_ptr<TSetSpaces> spaces_;
    std::unique_ptr<TSetReturns> returns_;
    std::unique_ptr<TSetCaps> caps_;
    std::unique_ptr<TSetAnyWordCaps> specificWordCaps_;
    std::unique_ptr<TSetAlign> align_;
    std::unique_ptr<TSetReplace> replace_;
    std::unique_ptr<TSetUses> uses_;
    std::unique_ptr<TSetLog> log_;
    std::unique_ptr<TSetUi> ui_;
};

}  // namespace qm
